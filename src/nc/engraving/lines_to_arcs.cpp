/*
 * Replaces runs of short, slightly bent lines in a drawing list by arcs. The search numbers the
 * lines of each run in the source's Ordnung field and keeps copies as chains; the conversion fits
 * circles to these chains, and the assembly puts the results back where the runs stood. Ordnung is
 * the link between the steps, so the source list must not change between search and assembly. The
 * class allows the steps to be run singly and repeated with other values, while
 * GeradenVerrundungEntityListDXF runs them in one go on a list.
 */
#include "nc/engraving/lines_to_arcs.h"

#include <cmath>
#include <memory>
#include <optional>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

namespace veltocam::nc {

namespace geraden_boegen_detail {

struct Pkt {
    Extended X = 0, Y = 0;
};

Pkt Start(const drawing::TIntDxfEntity& E)
{
    Pkt p;
    drawing::EntityStartPunkt(E, p.X, p.Y);
    return p;
}

Pkt Ende(const drawing::TIntDxfEntity& E)
{
    Pkt p;
    drawing::EntityEndPunkt(E, p.X, p.Y);
    return p;
}

Extended Laenge(const drawing::TIntDxfEntity& E)
{
    const Pkt a = Start(E), b = Ende(E);
    return drawing::Abstand(a.X, a.Y, b.X, b.Y);
}

// The end point is passed first and the base point second, the same order in which the arc angles
// further down take point and centre.
Extended Richtung(const drawing::TIntDxfEntity& E)
{
    const Pkt a = Start(E), b = Ende(E);
    return drawing::RichtungsWinkel(b.X, b.Y, a.X, a.Y);
}

// Signed distance of P from the chord A->B (positive on the left).
Extended Abw(const Pkt& A, const Pkt& B, const Pkt& P)
{
    return drawing::AbstandPunktGerade(A.X, A.Y, B.X, B.Y, P.X, P.Y);
}

int Vorzeichen(Extended W)
{
    return W > 0 ? 1 : (W < 0 ? -1 : 0);
}

struct Kreis {
    Extended MX = 0, MY = 0, R = 0;
};

// The circle through three points; none when they are (nearly) collinear.
std::optional<Kreis> KreisDurch(const Pkt& A, const Pkt& B, const Pkt& C)
{
    // d is four times the signed area of the triangle, so it vanishes for points on one line. The
    // limit grows with the square of the length, which makes the test work alike for small and
    // large contours. For (0,0), (5,5), (10,0), d is -100 and the circle has centre (5,0) and
    // radius 5.
    const Extended d = 2 * (A.X * (B.Y - C.Y) + B.X * (C.Y - A.Y) + C.X * (A.Y - B.Y));
    const Extended umfang = drawing::Abstand(A.X, A.Y, B.X, B.Y) + drawing::Abstand(B.X, B.Y, C.X, C.Y);
    if (std::fabs(d) <= 1e-12L * (1 + umfang * umfang))
        return std::nullopt;
    const Extended a2 = A.X * A.X + A.Y * A.Y, b2 = B.X * B.X + B.Y * B.Y, c2 = C.X * C.X + C.Y * C.Y;
    Kreis k;
    k.MX = (a2 * (B.Y - C.Y) + b2 * (C.Y - A.Y) + c2 * (A.Y - B.Y)) / d;
    k.MY = (a2 * (C.X - B.X) + b2 * (A.X - C.X) + c2 * (B.X - A.X)) / d;
    k.R = drawing::Abstand(k.MX, k.MY, A.X, A.Y);
    if (!std::isfinite(static_cast<double>(k.MX)) || !std::isfinite(static_cast<double>(k.MY)))
        return std::nullopt;
    return k;
}

// The lists own their elements, so each list needs its own copy; changing a result then leaves
// source and chains untouched.
std::unique_ptr<drawing::TIntDxfEntity> Kopie(const drawing::TIntDxfEntity& E)
{
    return std::make_unique<drawing::TIntDxfEntity>(E);
}

} // namespace geraden_boegen_detail

// Makes one pass in list order, so only lines that follow each other in the list can form a chain.
// Chains hold copies, while the originals receive the chain number, counted from 1; 0 means the
// line belongs to none. A non-line element breaks a run.
std::vector<TEntityListe> TGeradenInBoegen::SucheGeradenKonturenFuerBoegen(TEntityListe& Liste, Extended MaxWinkel,
                                                                          Extended MaxLaenge)
{
    using namespace geraden_boegen_detail;
    std::vector<TEntityListe> ketten;
    for (auto& e : Liste)
        if (e)
            e->Ordnung = 0;
    drawing::TIntDxfEntity* vorher = nullptr;
    bool neustart = true;
    TEntityListe* kette = nullptr;
    for (auto& e : Liste) {
        if (!e)
            continue;
        if (e->Art != drawing::entity_art::Linie) {
            neustart = true;
            kette = nullptr;
            continue;
        }
        const Extended l = Laenge(*e);
        if (neustart || vorher == nullptr) {
            // A line can open a run only if it is short enough; longer ones are passed over until
            // a fitting one comes.
            if (l <= MaxLaenge) {
                vorher = e.get();
                neustart = false;
            }
            continue;
        }
        const Pkt pe = Ende(*vorher), s = Start(*e);
        const bool verbunden = drawing::PunktGleich(pe.X, pe.Y, s.X, s.Y, 0.1L);
        if (!verbunden)
            neustart = true;
        const Extended t = drawing::BogenOeffnungswinkel(Richtung(*vorher), Richtung(*e));
        // The opening angle covers the full circle, so a bend to the other side shows up near 360.
        // With MaxWinkel 30, both 10 and 350 count as a bend of 10 degrees.
        if (verbunden && (t < MaxWinkel || t > 360 - MaxWinkel) && l <= MaxLaenge) {
            // A chain is created at its first joint and takes the previous line along, so it has
            // at least two lines. The pointer is fetched after emplace_back because growing the
            // vector can move its elements; no older pointer is in use at that time.
            if (kette == nullptr) {
                ketten.emplace_back();
                kette = &ketten.back();
                kette->push_back(Kopie(*vorher));
                vorher->Ordnung = static_cast<std::int32_t>(ketten.size());
                kette->back()->Ordnung = vorher->Ordnung;
            }
            e->Ordnung = static_cast<std::int32_t>(ketten.size());
            kette->push_back(Kopie(*e));
        } else {
            // A sharp corner between short lines ends the chain but leaves this line as a possible
            // start of the next. A line that is too long demands a fresh start.
            kette = nullptr;
            if (l > MaxLaenge)
                neustart = true;
        }
        vorher = e.get();
    }
    return ketten;
}

// Works through the contour in groups, each starting where the last one ended. A group first grows
// until it bends enough to define a circle, then grows on while further end points lie on that
// circle, and finally becomes one arc or line appended to Ziel. Ziel should be empty on entry. A
// null Ziel or fewer than two lines returns true without doing anything.
bool TGeradenInBoegen::ErstelleBoegenAusGeradenKontur(const TEntityListe& Kontur, TEntityListe* Ziel,
                                                      bool Ueberlappung, Extended MinKruemmung)
{
    using namespace geraden_boegen_detail;
    if (Ziel == nullptr || Kontur.size() < 2)
        return true;
    const Extended x = MinKruemmung;
    // With MinKruemmung 0.1, end points may lie 0.05 off the circle, or 0.1 with Ueberlappung.
    const Extended tol = Ueberlappung ? x : x / 2;
    const int n = static_cast<int>(Kontur.size());
    bool ok = true;
    auto S = [&](int i) { return Start(*Kontur[static_cast<std::size_t>(i)]); };
    auto E = [&](int i) { return Ende(*Kontur[static_cast<std::size_t>(i)]); };
    // Whether the joint between line j - 1 and line j bends in the group's sense.
    auto biegtMit = [&](int j, int Sinn) { return Vorzeichen(Abw(S(j - 1), E(j), E(j - 1))) == Sinn; };
    // The direction change at the joint before line j, 0..180 degrees.
    auto Knick = [&](int j) {
        const Extended w = drawing::BogenOeffnungswinkel(Richtung(*Kontur[static_cast<std::size_t>(j - 1)]),
                                                         Richtung(*Kontur[static_cast<std::size_t>(j)]));
        // Folds the angle so that left and right bends measure alike: 350 becomes 10.
        return std::min(w, 360 - w);
    };
    int g = 0;
    while (g < n && ok) {
        // A single line left at the end borrows the line before it, as a circle needs three
        // points. A is then the joint between the two, so the new element covers just the last
        // line.
        const int erste = g < n - 1 ? g : g - 1;
        const Pkt A = g < n - 1 ? S(g) : E(g - 1);
        const Pkt P0 = S(erste);
        Pkt P1 = E(erste);
        Pkt P2 = E(erste + 1);
        int letzte = erste + 1;
        Extended dev = Abw(P0, P2, P1);
        const int sinn = Vorzeichen(dev);
        // The turn of the group so far: a group never turns by more than half a circle, so
        // that a closed chain does not shrink into one element from its start back to it.
        Extended drehung = Knick(erste + 1);
        // The sum is tested before the line is taken. With 25 degrees at each joint, a group stops
        // at 8 lines, because 7 joints make 175 and an eighth would make 200.
        auto passt = [&](int j) { return biegtMit(j, sinn) && drehung + Knick(j) <= 180; };
        auto nimmDazu = [&](int j) {
            drehung += Knick(j);
            P2 = E(j);
            P1 = E(g + (j - g) / 2);
            dev = Abw(P0, P2, P1);
            letzte = j;
        };
        // While the sag is below MinKruemmung, a circle would depend on tiny deviations, so more
        // lines are taken first.
        while (std::fabs(dev) < x && letzte + 1 < n) {
            const int j = letzte + 1;
            if (!passt(j))
                break;
            nimmDazu(j);
        }
        std::optional<Kreis> k = KreisDurch(P0, P1, P2);
        if (k) {
            bool dazu = false;
            // The circle stays fixed during this loop, so errors do not creep along from line to
            // line. It is fitted anew afterwards if the group has grown.
            while (letzte + 1 < n) {
                const int j = letzte + 1;
                const Pkt q = E(j);
                if (std::fabs(drawing::Abstand(q.X, q.Y, k->MX, k->MY) - k->R) > tol || !passt(j))
                    break;
                nimmDazu(j);
                dazu = true;
            }
            if (dazu)
                k = KreisDurch(P0, P1, P2);
        }
        auto neu = Kopie(*Kontur[static_cast<std::size_t>(erste)]);
        neu->Ordnung = 0;
        bool alsLinie = !k;
        if (k) {
            Extended r = k->R, mx = k->MX, my = k->MY;
            drawing::KorrigiereMittelpunktNaechster(r, mx, my, A.X, A.Y, P2.X, P2.Y);
            const Extended sehne = drawing::Abstand(A.X, A.Y, P2.X, P2.Y);
            // One unusable circle or a chord without length gives up the whole contour; the
            // fallback at the end then restores its lines.
            if (!std::isfinite(static_cast<double>(r)) || !std::isfinite(static_cast<double>(mx)) ||
                !std::isfinite(static_cast<double>(my)) || sehne <= 0) {
                ok = false;
                break;
            }
            // At a ratio of 80 the arc rises above its chord by about 1/640 of the chord length,
            // roughly 0.016 for a chord of 10, so a line replaces it.
            if (r / sehne > 80) {
                alsLinie = true;
            } else {
                // A middle point left of the chord means the path turns right. From (0,0) over
                // (5,5) to (10,0) it runs clockwise.
                const bool uhrzeiger = Abw(P0, P2, P1) > 0;
                const Extended wa = drawing::RichtungsWinkel(A.X, A.Y, mx, my);
                const Extended we = drawing::RichtungsWinkel(P2.X, P2.Y, mx, my);
                neu->Art = drawing::entity_art::Bogen;
                neu->P1 = drawing::Punkt3D(mx, my, 0);
                // Angles are stored counterclockwise, so a clockwise arc swaps them and Richtung
                // keeps the real sense. The arc from (0,0) over (5,5) to (10,0) is stored with
                // radius 5 and angles 0 and 180.
                neu->P2 = uhrzeiger ? drawing::Punkt3D(r, we, wa) : drawing::Punkt3D(r, wa, we);
                neu->Richtung = uhrzeiger ? drawing::richtung::Uhrzeiger : drawing::richtung::Gegenuhrzeiger;
                // Keeps the line type's place within its group of three: type 2 becomes 5
                // clockwise or 8 counterclockwise. Types outside 1 to 3 are treated like 1.
                const int komp = neu->Typ >= 1 && neu->Typ <= 3 ? neu->Typ - 1 : 0;
                neu->Typ = static_cast<drawing::CNCEntityType>((uhrzeiger ? 4 : 7) + komp);
            }
        }
        if (alsLinie) {
            neu->Art = drawing::entity_art::Linie;
            neu->Richtung = drawing::richtung::Vorwaerts;
            neu->P1 = drawing::Punkt3D(A.X, A.Y, neu->P1.Z);
            neu->P2 = drawing::Punkt3D(P2.X, P2.Y, neu->P2.Z);
        }
        Ziel->push_back(std::move(neu));
        g = letzte + 1;
    }
    if (ok && !Ziel->empty())
        return true;
    // Throws away the elements built so far and hands back copies of the lines, so Ziel never
    // holds a half-converted contour.
    Ziel->clear();
    for (const auto& e : Kontur)
        Ziel->push_back(Kopie(*e));
    return false;
}

// Fills three lists that share one index per chain. The result list starts with copies of the
// lines, so counts and assembly also work before any conversion. A state of 0 means not tried, 1
// converted and -1 failed.
void TGeradenInBoegen::KonturenSuchen(Extended MaxWinkel, Extended MaxLaenge)
{
    GefundeneGeraden.clear();
    UmgewandelteBoegen.clear();
    Umgewandelt.clear();
    if (QuellListe == nullptr)
        return;
    GefundeneGeraden = SucheGeradenKonturenFuerBoegen(*QuellListe, MaxWinkel, MaxLaenge);
    for (const auto& kette : GefundeneGeraden) {
        TEntityListe kopie;
        for (const auto& e : kette)
            kopie.push_back(geraden_boegen_detail::Kopie(*e));
        UmgewandelteBoegen.push_back(std::move(kopie));
    }
    Umgewandelt.assign(GefundeneGeraden.size(), 0);
}

// A negative Index converts every chain; one past the end matches none and returns true. Each run
// starts from the found lines, not from earlier arcs, so other tolerances can be tried repeatedly.
bool TGeradenInBoegen::Umwandeln(int Index, bool Ueberlappung, Extended MinKruemmung)
{
    bool alle = true;
    for (int i = 0; i < static_cast<int>(GefundeneGeraden.size()); ++i) {
        if (Index >= 0 && i != Index)
            continue;
        auto& ziel = UmgewandelteBoegen[static_cast<std::size_t>(i)];
        // Must be emptied first, since the conversion appends and the list still holds the line
        // copies or an earlier result.
        ziel.clear();
        const bool ok = ErstelleBoegenAusGeradenKontur(GefundeneGeraden[static_cast<std::size_t>(i)], &ziel,
                                                       Ueberlappung, MinKruemmung);
        Umgewandelt[static_cast<std::size_t>(i)] = ok ? 1 : -1;
        alle = alle && ok;
    }
    return alle;
}

// A converted chain of 12 lines may read "0: Lines=12 -> 2 arcs" with those words passed in. The
// second number counts the resulting elements, including groups that stayed lines. An index out of
// range gives empty text.
std::string TGeradenInBoegen::ListenZeile(int Index, const std::string& Geraden, const std::string& Boegen,
                                          const std::string& NichtMoeglich) const
{
    if (Index < 0 || Index >= static_cast<int>(GefundeneGeraden.size()))
        return {};
    const auto i = static_cast<std::size_t>(Index);
    std::string t = std::to_string(Index) + ": " + Geraden + "=" + std::to_string(GefundeneGeraden[i].size());
    if (Umgewandelt[i] > 0)
        t += " -> " + std::to_string(UmgewandelteBoegen[i].size()) + " " + Boegen;
    else if (Umgewandelt[i] < 0)
        t += " -> " + NichtMoeglich;
    return t;
}

int TGeradenInBoegen::AnzahlZuvor() const
{
    std::size_t n = 0;
    for (const auto& k : GefundeneGeraden)
        n += k.size();
    return static_cast<int>(n);
}

int TGeradenInBoegen::AnzahlAktuell() const
{
    std::size_t n = 0;
    for (const auto& k : UmgewandelteBoegen)
        n += k.size();
    return static_cast<int>(n);
}

// With Reset it only zeroes the numbers in the source. Otherwise it builds the result in source
// order and keeps the numbers, so it can run again after another conversion.
void TGeradenInBoegen::ErstelleDxfEntryListGeradenInBoegenErgebnis(bool Reset)
{
    using geraden_boegen_detail::Kopie;
    auto nummernLoeschen = [&] {
        if (QuellListe != nullptr)
            for (auto& e : *QuellListe)
                if (e)
                    e->Ordnung = 0;
    };
    if (Reset) {
        nummernLoeschen();
        return;
    }
    if (!ErgebnisListe)
        ErgebnisListe = std::make_unique<TEntityListe>();
    ErgebnisListe->clear();
    if (QuellListe == nullptr)
        return;
    std::vector<bool> gesetzt(UmgewandelteBoegen.size(), false);
    bool fehler = false;
    for (const auto& e : *QuellListe) {
        if (!e)
            continue;
        const int k = e->Ordnung;
        if (k == 0) {
            ErgebnisListe->push_back(Kopie(*e));
            continue;
        }
        if (k < 0 || k > static_cast<int>(UmgewandelteBoegen.size())) {
            fehler = true;
            break;
        }
        const auto i = static_cast<std::size_t>(k - 1);
        // The first line of a chain brings in its whole result; the remaining lines of that chain
        // add nothing.
        if (gesetzt[i])
            continue;
        gesetzt[i] = true;
        for (const auto& b : UmgewandelteBoegen[i]) {
            ErgebnisListe->push_back(Kopie(*b));
            ErgebnisListe->back()->Ordnung = 0;
        }
    }
    // A number without a matching chain means source and chains no longer belong together. The
    // numbers are cleared before copying, so the plain copies carry 0 as well.
    if (fehler) {
        nummernLoeschen();
        ErgebnisListe->clear();
        for (const auto& e : *QuellListe)
            if (e)
                ErgebnisListe->push_back(Kopie(*e));
    }
}

// Lists with fewer than two elements stay as they are. When no chain is found, the elements remain
// and just their Ordnung is reset.
void GeradenVerrundungEntityListDXF(TEntityListe* Liste, bool Ueberlappung, Extended MinKruemmung, Extended MaxWinkel,
                                    Extended MaxLaenge)
{
    if (Liste == nullptr || Liste->size() < 2)
        return;
    TGeradenInBoegen werkzeug;
    werkzeug.QuellListe = Liste;
    werkzeug.KonturenSuchen(MaxWinkel, MaxLaenge);
    if (werkzeug.GefundeneGeraden.empty()) {
        werkzeug.ErstelleDxfEntryListGeradenInBoegenErgebnis(true);
        return;
    }
    // The return value can be ignored, because a failed chain holds copies of its original lines
    // and goes into the result unchanged.
    werkzeug.Umwandeln(-1, Ueberlappung, MinKruemmung);
    werkzeug.ErstelleDxfEntryListGeradenInBoegenErgebnis(false);
    // Replacing the list destroys the old elements, so pointers into it taken before the call are
    // no longer valid.
    if (werkzeug.ErgebnisListe && !werkzeug.ErgebnisListe->empty())
        *Liste = std::move(*werkzeug.ErgebnisListe);
    else
        werkzeug.ErstelleDxfEntryListGeradenInBoegenErgebnis(true);
}

} // namespace veltocam::nc

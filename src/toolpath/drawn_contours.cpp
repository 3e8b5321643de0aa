#include "toolpath/drawn_contours.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "drawing/dxf_text.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "toolpath/contour_index.h"
#include "toolpath/contour_inside.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/offset_slices.h"

namespace veltocam::toolpath {

namespace gezeichnet_detail {

using drawing::Extended;
using drawing::TIntDxfEntity;
using detail::TOffsetStueck;
using detail::TPunkt2;

// Ends closer than this meet (mm); an element within this of a picked contour lies on it.
constexpr Extended GTreffen = 0.005L;
// Elements whose numbers no machine travels are passed over.
bool GEndlich(const TPunkt2& P) { return drawing::ImMaschinenbereich(P.X) && drawing::ImMaschinenbereich(P.Y); }

bool GLinieOderBogen(const TIntDxfEntity& E)
{
    namespace ea = drawing::entity_art;
    if (E.Art == ea::Linie)
        return !drawing::PunktGleich(E.P1.X, E.P1.Y, E.P2.X, E.P2.Y, 1e-9L);
    return (E.Art == ea::Bogen || E.Art == ea::Kreis) && E.P2.X > 1e-9L;
}

// The piece of a line, arc or circle (a circle as a full arc), when all its numbers are usable.
bool GStueck(const TIntDxfEntity& E, TOffsetStueck& S)
{
    if (E.Art == drawing::entity_art::Kreis) {
        auto bogen = drawing::KopiereDxfEntity(E);
        bogen->Art = drawing::entity_art::Bogen;
        bogen->P2.Y = bogen->P2.Z = 0;
        if (!detail::StueckAusElement(*bogen, S))
            return false;
    } else if (!detail::StueckAusElement(E, S)) {
        return false;
    }
    if (!S.Bogen)
        return GEndlich(S.A) && GEndlich(S.B);
    // An arc by where its line lies: a flat one's centre may lie far off. Most lie within reach with
    // their whole circle.
    if (GEndlich({S.M.X - S.R, S.M.Y - S.R}) && GEndlich({S.M.X + S.R, S.M.Y + S.R}))
        return true;
    const TKonturBox b = steuerung_detail::SStueckBox(S);
    return GEndlich({b.MinX, b.MinY}) && GEndlich({b.MaxX, b.MaxY});
}

// The area the pieces enclose, counter-clockwise positive: an arc's segment from its chord (the
// sine of its sweep read off its ends, which a full turn's reduction would make costly).
Extended GFlaeche(const std::vector<TOffsetStueck>& Kette)
{
    Extended f = 0;
    for (const TOffsetStueck& s : Kette) {
        f += (s.A.X * s.B.Y - s.A.Y * s.B.X) / 2;
        if (s.Bogen)
            f += (s.R * s.R * s.Sweep - ((s.A.X - s.M.X) * (s.B.Y - s.M.Y) - (s.A.Y - s.M.Y) * (s.B.X - s.M.X))) / 2;
    }
    return f;
}

TOffsetStueck GUmgekehrt(TOffsetStueck S)
{
    std::swap(S.A, S.B);
    if (S.Bogen) {
        S.W0 += S.Sweep;
        S.Sweep = -S.Sweep;
    }
    return S;
}

// A line's or arc's ends, in either order, and its middle, to a micrometre: the key a picked copy of
// an element shares with it.
struct TEndenSchluessel {
    long long X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, MX = 0, MY = 0;
    bool operator==(const TEndenSchluessel&) const = default;
};
struct TEndenHash {
    std::size_t operator()(const TEndenSchluessel& S) const
    {
        std::size_t h = std::hash<long long>()(S.X0);
        for (const long long v : {S.Y0, S.X1, S.Y1, S.MX, S.MY})
            h = h * 0x9E3779B97F4A7C15ULL ^ std::hash<long long>()(v);
        return h;
    }
};
TEndenSchluessel GSchluessel(const TOffsetStueck& S)
{
    const auto um = [](Extended V) { return static_cast<long long>(std::llround(V * 1e6L)); };
    const TPunkt2 m = detail::StueckPunkt(S, 0.5L);
    TEndenSchluessel a{um(S.A.X), um(S.A.Y), um(S.B.X), um(S.B.Y), um(m.X), um(m.Y)};
    if (std::tie(a.X1, a.Y1) < std::tie(a.X0, a.Y0)) {
        std::swap(a.X0, a.X1);
        std::swap(a.Y0, a.Y1);
    }
    return a;
}

// The elements the job's selections were picked from, and the picked contours' own copies.
struct TGewaehlt {
    std::unordered_set<const TIntDxfEntity*> Quellen;
    // The keys of the picked copies: an element with the same ends and middle is one of them.
    std::unordered_set<TEndenSchluessel, TEndenHash> Enden;
    TKonturRaster Raster;
    std::vector<TOffsetStueck> Stuecke;
    // The outlines of the picked parts (closed contours cut from outside).
    std::vector<TUmriss> Teile;
    mutable std::vector<int> Kandidaten;
    // The pick's minimum length: an element shorter than it that the pick dropped lies along the
    // copies kept, within that length of them.
    Extended Kuerzer = 0;

    TGewaehlt(const drawing::TEbenenListe& Ebenen, Extended KuerzerAls) : Kuerzer(KuerzerAls)
    {
        std::vector<TKonturBox> boxen;
        for (const auto& eb : Ebenen) {
            if (!eb)
                continue;
            for (const auto& sel : eb->Selektionen) {
                if (!sel || !sel->EntryListe)
                    continue;
                TeilAufnehmen(*sel);
                for (const auto& e : *sel->EntryListe) {
                    if (!e)
                        continue;
                    if (e->Verweis != nullptr)
                        Quellen.insert(e->Verweis);
                    TOffsetStueck s;
                    TKonturBox box;
                    if (GLinieOderBogen(*e) && GStueck(*e, s) && ElementBox(*e, box)) {
                        boxen.push_back(box);
                        Stuecke.push_back(s);
                        Enden.insert(GSchluessel(s));
                    }
                }
            }
        }
        Raster.Aufbauen(boxen);
    }

    // A picked contour with compensation that keeps its inside: its outline among the parts.
    void TeilAufnehmen(const drawing::TSelectListData& Sel)
    {
        namespace kt = drawing::kontur_type;
        if (Sel.Befehlstyp != kt::G41 && Sel.Befehlstyp != kt::G42)
            return;
        std::vector<TOffsetStueck> kette;
        for (const auto& e : *Sel.EntryListe) {
            TOffsetStueck s;
            if (e && (e->Flags & (drawing::entity_flags::Einstieg | drawing::entity_flags::Ausstieg)) == 0 &&
                GLinieOderBogen(*e) && GStueck(*e, s))
                kette.push_back(s);
        }
        if (kette.empty() ||
            (kette.size() > 1 && std::hypot(kette.front().A.X - kette.back().B.X, kette.front().A.Y - kette.back().B.Y) >
                                     KonturPunktToleranz))
            return;
        const bool links = Sel.Befehlstyp == kt::G41;
        if ((GFlaeche(kette) > 0) == links)
            return; // the tool inside: a pocket or hole
        Teile.emplace_back();
        Teile.back().Aufbauen(kette);
    }

    bool InTeil(const TPunkt2& P) const
    {
        return std::any_of(Teile.begin(), Teile.end(), [&](const TUmriss& U) { return U.Innen(P); });
    }

    // Whether the point lies within Naehe of one of the picked pieces among the candidates.
    bool AufKontur(const TPunkt2& P, Extended Naehe) const
    {
        return std::any_of(Kandidaten.begin(), Kandidaten.end(), [&](int i) {
            return detail::AbstandZuStueck(P, Stuecke[static_cast<std::size_t>(i)]) < Naehe;
        });
    }

    // The element was picked, or lies on a picked contour (its ends and its middle do), or is one
    // the pick dropped as too short (its ends and middle lie within the minimum length of it).
    bool Gewaehlt(const TIntDxfEntity& E, const TOffsetStueck& S) const
    {
        if (Quellen.count(&E) != 0)
            return true;
        if (Enden.count(GSchluessel(S)) != 0)
            return true;
        // The picked pieces near any of its points come near its box.
        const TKonturBox box = steuerung_detail::SStueckBox(S);
        const bool kurz = E.Art != drawing::entity_art::Kreis && detail::StueckLaenge(S) < Kuerzer;
        const Extended naehe = kurz ? std::max(Kuerzer, GTreffen) : GTreffen;
        Raster.Kandidaten(box, naehe, Kandidaten);
        const TPunkt2 mitte = detail::StueckPunkt(S, 0.5L);
        if (AufKontur(S.A, GTreffen) && AufKontur(S.B, GTreffen) && AufKontur(mitte, GTreffen) &&
            AufKontur(detail::StueckPunkt(S, 0.25L), GTreffen) && AufKontur(detail::StueckPunkt(S, 0.75L), GTreffen))
            return true;
        return kurz && AufKontur(S.A, naehe) && AufKontur(S.B, naehe) && AufKontur(mitte, naehe);
    }
};

// The points where ends meet, found through a grid of cells of the meeting distance.
class TKnoten {
public:
    explicit TKnoten(Extended Treffen) : treffen_(Treffen) {}
    int Knoten(const TPunkt2& P)
    {
        const TZelle z = Zelle(P);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = zellen_.find({z.X + dx, z.Y + dy});
                if (it == zellen_.end())
                    continue;
                // (of the cell's points that meet it, the first found)
                int erster = -1;
                for (int k = it->second; k >= 0; k = naechster_[static_cast<std::size_t>(k)])
                    if (std::hypot(P.X - punkte_[static_cast<std::size_t>(k)].X,
                                   P.Y - punkte_[static_cast<std::size_t>(k)].Y) <= treffen_)
                        erster = k;
                if (erster >= 0)
                    return erster;
            }
        const int k = static_cast<int>(punkte_.size());
        punkte_.push_back(P);
        // the points of a cell as a chain from the last one
        const auto [it, neu] = zellen_.try_emplace(z, k);
        naechster_.push_back(neu ? -1 : it->second);
        it->second = k;
        return k;
    }
    std::size_t Anzahl() const { return punkte_.size(); }
    const TPunkt2& Punkt(int K) const { return punkte_[static_cast<std::size_t>(K)]; }

private:
    struct TZelle {
        long long X = 0, Y = 0;
        bool operator==(const TZelle& O) const { return X == O.X && Y == O.Y; }
    };
    struct TZellenHash {
        std::size_t operator()(const TZelle& Z) const
        {
            return std::hash<long long>()(Z.X) ^ (std::hash<long long>()(Z.Y) * 0x9E3779B97F4A7C15ULL);
        }
    };
    // Coordinates are within drawing::GroessterMaschinenweg: the cell numbers fit a long long with room to spare.
    TZelle Zelle(const TPunkt2& P) const
    {
        return {static_cast<long long>(std::floor(P.X / treffen_)), static_cast<long long>(std::floor(P.Y / treffen_))};
    }
    Extended treffen_;
    std::vector<TPunkt2> punkte_;
    std::vector<int> naechster_; // per point: the point of its cell before it (-1: none)
    std::unordered_map<TZelle, int, TZellenHash> zellen_; // per cell: its last point
};

int GWurzel(std::vector<int>& Eltern, int K)
{
    while (Eltern[static_cast<std::size_t>(K)] != K) {
        Eltern[static_cast<std::size_t>(K)] = Eltern[static_cast<std::size_t>(Eltern[static_cast<std::size_t>(K)])];
        K = Eltern[static_cast<std::size_t>(K)];
    }
    return K;
}

struct TKante {
    int Element = 0;
    int A = 0, B = 0; // the points its start and its end meet at
    TOffsetStueck S;  // start to end
    bool Da = true;
};

// Loose ends that lie within the picker's closing tolerance of another end are joined to it: the
// nearest, a loose one first.
void GLueckenSchliessen(std::vector<TKante>& Kanten, const TKnoten& Knoten, std::vector<int>& Eltern)
{
    const std::size_t n = Knoten.Anzahl();
    std::vector<int> grad(n, 0);
    std::vector<int> kante(n, -1);
    for (std::size_t k = 0; k < Kanten.size(); ++k)
        for (const int p : {Kanten[k].A, Kanten[k].B}) {
            ++grad[static_cast<std::size_t>(p)];
            kante[static_cast<std::size_t>(p)] = static_cast<int>(k);
        }
    // Every point near a loose end, found by a pass over the points in cells of the tolerance.
    std::unordered_map<long long, std::vector<int>> zellen;
    const auto zelle = [](Extended V) { return static_cast<long long>(std::floor(V / KonturPunktToleranz)); };
    const auto schluessel = [](long long X, long long Y) { return X * 4000000011LL + Y; };
    for (std::size_t p = 0; p < n; ++p) {
        const TPunkt2& q = Knoten.Punkt(static_cast<int>(p));
        zellen[schluessel(zelle(q.X), zelle(q.Y))].push_back(static_cast<int>(p));
    }
    for (std::size_t p = 0; p < n; ++p) {
        if (grad[p] != 1 || GWurzel(Eltern, static_cast<int>(p)) != static_cast<int>(p))
            continue;
        const TPunkt2& q = Knoten.Punkt(static_cast<int>(p));
        const TKante& eigene = Kanten[static_cast<std::size_t>(kante[p])];
        const int anderesEnde = eigene.A == static_cast<int>(p) ? eigene.B : eigene.A;
        int bester = -1;
        Extended besterAbstand = 0;
        bool besterLose = false;
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = zellen.find(schluessel(zelle(q.X) + dx, zelle(q.Y) + dy));
                if (it == zellen.end())
                    continue;
                for (const int o : it->second) {
                    if (o == static_cast<int>(p) || o == anderesEnde ||
                        GWurzel(Eltern, o) == GWurzel(Eltern, anderesEnde))
                        continue;
                    const Extended a = std::hypot(Knoten.Punkt(o).X - q.X, Knoten.Punkt(o).Y - q.Y);
                    const bool istLose = grad[static_cast<std::size_t>(o)] == 1;
                    if (a > KonturPunktToleranz || (bester >= 0 && (besterLose && !istLose)) ||
                        (bester >= 0 && besterLose == istLose && a >= besterAbstand))
                        continue;
                    bester = o;
                    besterAbstand = a;
                    besterLose = istLose;
                }
            }
        if (bester >= 0)
            Eltern[static_cast<std::size_t>(GWurzel(Eltern, static_cast<int>(p)))] = GWurzel(Eltern, bester);
    }
}

// Takes off every line or arc with a loose end, and what hangs only on it, until every end meets
// another.
void GLoseEndenEntfernen(std::vector<TKante>& Kanten, std::size_t Knoten)
{
    std::vector<int> grad(Knoten, 0);
    std::vector<std::vector<int>> anKnoten(Knoten);
    for (std::size_t k = 0; k < Kanten.size(); ++k) {
        if (!Kanten[k].Da)
            continue;
        for (const int p : {Kanten[k].A, Kanten[k].B}) {
            ++grad[static_cast<std::size_t>(p)];
            anKnoten[static_cast<std::size_t>(p)].push_back(static_cast<int>(k));
        }
    }
    std::vector<int> lose;
    for (std::size_t p = 0; p < grad.size(); ++p)
        if (grad[p] == 1)
            lose.push_back(static_cast<int>(p));
    while (!lose.empty()) {
        const auto p = static_cast<std::size_t>(lose.back());
        lose.pop_back();
        for (const int k : anKnoten[p]) {
            TKante& kante = Kanten[static_cast<std::size_t>(k)];
            if (!kante.Da)
                continue;
            kante.Da = false;
            for (const int m : {kante.A, kante.B})
                if (--grad[static_cast<std::size_t>(m)] == 1)
                    lose.push_back(m);
        }
    }
}

// The direction in which a half edge leaves its point: towards a point a little along it, so that
// a line and an arc leaving along the same tangent are told apart by the arc's bend.
Extended GAbgang(const TOffsetStueck& S)
{
    const Extended laenge = detail::StueckLaenge(S);
    const Extended t = laenge > 0 ? std::min<Extended>(0.1L, 0.05L / laenge) : 0.1L;
    const TPunkt2 p = detail::StueckPunkt(S, t);
    return std::atan2(p.Y - S.A.Y, p.X - S.A.X);
}

// The faces the lines and arcs left enclose, each as its half edges (2 k: edge k from its start,
// 2 k + 1 backwards), counter-clockwise.
std::vector<std::vector<int>> GFlaechen(const std::vector<TKante>& Kanten, std::size_t Knoten)
{
    std::vector<std::vector<std::pair<Extended, int>>> ab(Knoten);
    for (std::size_t k = 0; k < Kanten.size(); ++k) {
        if (!Kanten[k].Da)
            continue;
        ab[static_cast<std::size_t>(Kanten[k].A)].push_back({GAbgang(Kanten[k].S), static_cast<int>(2 * k)});
        ab[static_cast<std::size_t>(Kanten[k].B)].push_back({GAbgang(GUmgekehrt(Kanten[k].S)), static_cast<int>(2 * k + 1)});
    }
    std::vector<int> stelle(2 * Kanten.size(), -1);
    for (auto& a : ab) {
        std::sort(a.begin(), a.end());
        for (std::size_t i = 0; i < a.size(); ++i)
            stelle[static_cast<std::size_t>(a[i].second)] = static_cast<int>(i);
    }
    const auto ende = [&](int H) {
        const TKante& k = Kanten[static_cast<std::size_t>(H / 2)];
        return H % 2 == 0 ? k.B : k.A;
    };
    // After arriving at a point, the face on the left goes on along the next half edge clockwise
    // from the one it came back along.
    const auto weiter = [&](int H) {
        const auto& a = ab[static_cast<std::size_t>(ende(H))];
        const int zurueck = stelle[static_cast<std::size_t>(H ^ 1)];
        const std::size_t n = a.size();
        return a[(static_cast<std::size_t>(zurueck) + n - 1) % n].second;
    };
    std::vector<char> besucht(2 * Kanten.size(), 0);
    std::vector<std::vector<int>> flaechen;
    for (std::size_t h = 0; h < besucht.size(); ++h) {
        if (besucht[h] || !Kanten[h / 2].Da)
            continue;
        std::vector<int> kreis;
        int x = static_cast<int>(h);
        while (!besucht[static_cast<std::size_t>(x)] && kreis.size() <= besucht.size()) {
            besucht[static_cast<std::size_t>(x)] = 1;
            kreis.push_back(x);
            x = weiter(x);
        }
        if (x == static_cast<int>(h))
            flaechen.push_back(std::move(kreis));
    }
    return flaechen;
}

} // namespace gezeichnet_detail

std::vector<TGezeichneteKontur> UngewaehlteKonturen(const drawing::TEntityListe& Zeichnung,
                                                    const drawing::TEbenenListe& Ebenen, drawing::Extended KuerzerAls)
{
    using namespace gezeichnet_detail;
    std::vector<TGezeichneteKontur> konturen;
    for (const auto& eb : Ebenen)
        if (eb)
            for (const auto& sel : eb->Selektionen)
                if (sel && sel->NestingZeile > 0)
                    return konturen;
    const TGewaehlt gewaehlt(Ebenen, KuerzerAls);
    // Whether the contour is a picked one, or holds a picked element: then it is none to spare.
    // Whether the drawing's element I (its piece S) was picked, found once.
    std::vector<signed char> istGewaehlt(Zeichnung.size(), -1);
    const auto gewaehltBei = [&](int I, const TOffsetStueck& S) {
        signed char& g = istGewaehlt[static_cast<std::size_t>(I)];
        if (g < 0)
            g = gewaehlt.Gewaehlt(*Zeichnung[static_cast<std::size_t>(I)], S) ? 1 : 0;
        return g != 0;
    };
    const auto ausgenommen = [&](const std::vector<int>& Elemente, const std::vector<TOffsetStueck>& Stuecke) {
        std::size_t anzahlGewaehlt = 0;
        bool freiImTeil = false;
        for (std::size_t i = 0; i < Elemente.size(); ++i) {
            if (gewaehltBei(Elemente[i], Stuecke[i]))
                ++anzahlGewaehlt;
            else
                freiImTeil = freiImTeil || gewaehlt.InTeil(detail::StueckPunkt(Stuecke[i], 0.5L));
        }
        // Every element picked: the picked contour itself. Part of a picked part's outline and the
        // rest inside that part: a piece of the part cut off by a line drawn across it.
        return anzahlGewaehlt == Elemente.size() || (anzahlGewaehlt > 0 && freiImTeil);
    };
    // A drawing whose every line, arc and circle was picked holds no contour but the picked ones.
    {
        bool alle = true;
        for (std::size_t i = 0; i < Zeichnung.size() && alle; ++i) {
            const TIntDxfEntity* e = Zeichnung[i].get();
            TOffsetStueck s;
            if (e != nullptr && GLinieOderBogen(*e) && GStueck(*e, s))
                alle = gewaehltBei(static_cast<int>(i), s);
        }
        if (alle)
            return konturen;
    }
    // The lines and arcs, with the points their ends meet at; circles are contours of their own.
    std::vector<TKante> kanten;
    kanten.reserve(Zeichnung.size());
    TKnoten knoten(GTreffen);
    for (std::size_t i = 0; i < Zeichnung.size(); ++i) {
        const TIntDxfEntity* e = Zeichnung[i].get();
        TOffsetStueck s;
        if (e == nullptr || !GLinieOderBogen(*e) || !GStueck(*e, s))
            continue;
        if (e->Art == drawing::entity_art::Kreis) {
            if (!ausgenommen({static_cast<int>(i)}, {s}))
                konturen.push_back({{e}, static_cast<int>(i) + 1});
            continue;
        }
        TKante k;
        k.Element = static_cast<int>(i);
        k.S = s;
        k.A = knoten.Knoten(s.A);
        k.B = knoten.Knoten(s.B);
        kanten.push_back(k);
    }
    std::vector<int> eltern(knoten.Anzahl());
    std::iota(eltern.begin(), eltern.end(), 0);
    GLueckenSchliessen(kanten, knoten, eltern);
    for (TKante& k : kanten) {
        k.A = GWurzel(eltern, k.A);
        k.B = GWurzel(eltern, k.B);
        if (k.A != k.B)
            continue;
        // Both ends at one point: a closed element of its own, or one too short to count.
        k.Da = false;
        if (detail::StueckLaenge(k.S) > 2 * KonturPunktToleranz) {
            const TIntDxfEntity* e = Zeichnung[static_cast<std::size_t>(k.Element)].get();
            if (!ausgenommen({k.Element}, {k.S}))
                konturen.push_back({{e}, k.Element + 1});
        }
    }
    // A connected piece of the drawing whose every element was picked holds no contour but the
    // picked ones: its faces are not traced.
    {
        std::vector<int> stueck(knoten.Anzahl());
        std::iota(stueck.begin(), stueck.end(), 0);
        for (const TKante& k : kanten)
            if (k.Da)
                stueck[static_cast<std::size_t>(GWurzel(stueck, k.A))] = GWurzel(stueck, k.B);
        std::vector<char> frei(knoten.Anzahl(), 0);
        for (const TKante& k : kanten)
            if (k.Da && frei[static_cast<std::size_t>(GWurzel(stueck, k.A))] == 0 && !gewaehltBei(k.Element, k.S))
                frei[static_cast<std::size_t>(GWurzel(stueck, k.A))] = 1;
        for (TKante& k : kanten)
            if (k.Da && frei[static_cast<std::size_t>(GWurzel(stueck, k.A))] == 0)
                k.Da = false;
    }
    // A line drawn twice between the same points (two parts drawn edge to edge, each with its own
    // line) is one edge of both faces; the one nobody picked stays, so each face names its own.
    {
        std::unordered_map<long long, std::vector<std::size_t>> paare;
        const auto n = static_cast<long long>(knoten.Anzahl());
        for (std::size_t k = 0; k < kanten.size(); ++k)
            if (kanten[k].Da)
                paare[std::min(kanten[k].A, kanten[k].B) * n + std::max(kanten[k].A, kanten[k].B)].push_back(k);
        for (auto& [schluessel, liste] : paare) {
            (void)schluessel;
            std::stable_sort(liste.begin(), liste.end(), [&](std::size_t X, std::size_t Y) {
                return gewaehlt.Quellen.count(Zeichnung[static_cast<std::size_t>(kanten[X].Element)].get()) <
                       gewaehlt.Quellen.count(Zeichnung[static_cast<std::size_t>(kanten[Y].Element)].get());
            });
            for (std::size_t i = 0; i < liste.size(); ++i)
                for (std::size_t j = i + 1; j < liste.size(); ++j) {
                    TKante& a = kanten[liste[i]];
                    TKante& b = kanten[liste[j]];
                    if (a.Da && b.Da &&
                        detail::AbstandZuStueck(detail::StueckPunkt(b.S, 0.5L), a.S) < KonturPunktToleranz)
                        b.Da = false;
                }
        }
    }
    GLoseEndenEntfernen(kanten, knoten.Anzahl());
    for (const std::vector<int>& flaeche : GFlaechen(kanten, knoten.Anzahl())) {
        std::vector<TOffsetStueck> stuecke;
        std::vector<const TIntDxfEntity*> elemente;
        std::vector<int> nummern;
        stuecke.reserve(flaeche.size());
        elemente.reserve(flaeche.size());
        nummern.reserve(flaeche.size());
        int objekt = static_cast<int>(Zeichnung.size()) + 1;
        for (const int h : flaeche) {
            const TKante& k = kanten[static_cast<std::size_t>(h / 2)];
            stuecke.push_back(h % 2 == 0 ? k.S : GUmgekehrt(k.S));
            elemente.push_back(Zeichnung[static_cast<std::size_t>(k.Element)].get());
            nummern.push_back(k.Element);
            objekt = std::min(objekt, k.Element + 1);
        }
        // The outer side of the drawing's pieces runs clockwise round them: no contour.
        if (!(GFlaeche(stuecke) > 1e-6L) || ausgenommen(nummern, stuecke))
            continue;
        konturen.push_back({std::move(elemente), objekt});
    }
    std::sort(konturen.begin(), konturen.end(),
              [](const TGezeichneteKontur& A, const TGezeichneteKontur& B) { return A.Objekt < B.Objekt; });
    return konturen;
}

void SammleUngewaehlteKonturen(const drawing::TEntityListe& Zeichnung, const drawing::TEbenenListe& Ebenen,
                               drawing::Extended KuerzerAls, drawing::Extended Oben, THindernisse& Hindernisse)
{
    for (const TGezeichneteKontur& k : UngewaehlteKonturen(Zeichnung, Ebenen, KuerzerAls))
        Hindernisse.HinzuElemente(k.Elemente, Oben, 0.01L, 0, k.Objekt);
}

} // namespace veltocam::toolpath

#include "toolpath/compensated_leads.h"

#include <algorithm>
#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"
#include "toolpath/contour_index.h"
#include "toolpath/element_points.h"
#include "toolpath/lead_moves.h"
#include "toolpath/offset_slices.h"
#include "toolpath/selection_checks.h"

namespace veltocam::toolpath {

namespace fuehrungen_detail {

namespace kf = detail;
constexpr Extended kf_pi = 3.14159265358979323846264338327950288L;
// The most points a lead's piece is looked at in: a lead or a stray piece of any length costs no more.
constexpr long FuehrungsSchritteHoechstens = 100000;
using drawing::Extended;
using drawing::TIntDxfEntity;

// Unit tangent of an arc in its direction of travel at its start (Ende false) or end.
kf::TPunkt2 BogenTangente(const TIntDxfEntity& B, bool Ende)
{
    if (B.Art == drawing::entity_art::Linie) {
        const kf::TPunkt2 a = kf::StartPunkt(B), e = kf::EndPunkt(B);
        const Extended l = std::max<Extended>(kf::Distanz(a, e), 1e-12L);
        return {(e.X - a.X) / l, (e.Y - a.Y) / l};
    }
    const kf::TPunkt2 p = Ende ? kf::EndPunkt(B) : kf::StartPunkt(B);
    const kf::TPunkt2 m = kf::Mitte(B);
    const Extended r = std::max<Extended>(kf::Distanz(p, m), 1e-12L);
    const Extended ux = (p.X - m.X) / r, uy = (p.Y - m.Y) / r;
    if (B.Richtung == drawing::richtung::Uhrzeiger)
        return {uy, -ux};
    return {-uy, ux};
}

void SetzeLinie(TIntDxfEntity& L, const kf::TPunkt2& Von, const kf::TPunkt2& Nach)
{
    L.P1.X = Von.X;
    L.P1.Y = Von.Y;
    L.P2.X = Nach.X;
    L.P2.Y = Nach.Y;
    L.Richtung = drawing::richtung::Vorwaerts;
}

bool Erreichbar(const TIntDxfEntity& Bogen, drawing::KonturType Kontur, Extended Radius)
{
    return !IstKonkav(Bogen, Kontur) || Bogen.P2.X - Radius > 0.001L;
}

// How far the tool may come nearer to the contour than its radius on a lead (rounding only).
constexpr Extended LeadSpiel = 0.005L;

// The tool circle at P comes no nearer to any element of the contour part than its radius.
bool FreierPunkt(const drawing::TEntityListe& Liste, const kf::TPunkt2& P, Extended Radius)
{
    Extended x = 0, y = 0;
    return !PruefeKonturverletzungMitKreis(&Liste, P.X, P.Y, Radius - LeadSpiel, x, y);
}

// The tool at P, where it touches the contour (the offset of a contour point), keeps its radius from
// every element of the contour part. Measured exactly: the intersection test of FreierPunkt takes a
// circle touching the corner of two elements for one cutting into the element it only touches.
bool FreieKonturStelle(const drawing::TEntityListe& Liste, const kf::TPunkt2& P, Extended Radius)
{
    namespace fl = drawing::entity_flags;
    for (const auto& e : Liste) {
        if (!e || (e->Flags & (fl::Einstieg | fl::Ausstieg)) != 0)
            continue;
        Extended d = 0;
        kf::TOffsetStueck s;
        if (e->Art == drawing::entity_art::Kreis)
            d = std::fabs(kf::Distanz(P, kf::Mitte(*e)) - e->P2.X);
        else if (kf::StueckAusElement(*e, s))
            d = kf::AbstandZuStueck(P, s);
        else
            continue;
        if (d < Radius - LeadSpiel)
            return false;
    }
    return true;
}

kf::TPunkt2 AufKreis(const kf::TPunkt2& M, Extended R, Extended Winkel)
{
    return {M.X + R * std::cos(Winkel), M.Y + R * std::sin(Winkel)};
}

Extended Grad(Extended Bogenmass) { return drawing::NormiereWinkel(Bogenmass * 180 / kf_pi); }

// The path a compensating control gives the tool on a lead: a straight move between the
// uncompensated point Frei and the offset of the lead arc's far end (at angle Fern), the offset
// arc (radius BogenRadius - Radius about Mitte) between Fern and the contour point (at angle
// Kontur). It is free when the tool keeps its radius from the contour all along, up to and with
// the contour point's offset, where the control takes up the contour: points closer together than
// the radius cannot step across a wall unnoticed, so the path stays on the side of that last point,
// the tool's side of the contour. At an inner corner that point lies beyond the wall that ends
// there; at an acute one the points before it may all keep their distance from that wall, the
// whole lead lying in the part: the last point itself decides.
bool FreierWeg(const drawing::TEntityListe& Liste, const kf::TPunkt2& Frei, const kf::TPunkt2& Mitte,
               Extended BogenRadius, Extended Fern, Extended Kontur, Extended Radius)
{
    const Extended schritt = std::max<Extended>(Radius / 4, 0.05L);
    const Extended r = BogenRadius - Radius;
    const kf::TPunkt2 fern = AufKreis(Mitte, r, Fern);
    const Extended l = kf::Distanz(Frei, fern);
    const auto n = static_cast<int>(kf::SchrittZahl(l, schritt, FuehrungsSchritteHoechstens));
    for (int i = 0; i <= n; ++i) {
        const Extended t = static_cast<Extended>(i) / n;
        if (!FreierPunkt(Liste, {Frei.X + t * (fern.X - Frei.X), Frei.Y + t * (fern.Y - Frei.Y)}, Radius))
            return false;
    }
    const auto m = static_cast<int>(kf::SchrittZahl(std::fabs(Kontur - Fern) * r, schritt, FuehrungsSchritteHoechstens));
    for (int i = 1; i < m; ++i)
        if (!FreierPunkt(Liste, AufKreis(Mitte, r, Fern + (Kontur - Fern) * i / m), Radius))
            return false;
    return FreieKonturStelle(Liste, AufKreis(Mitte, r, Kontur), Radius);
}

// One lead: a line, and an arc of radius A and sweep W (radians) tangent to the contour at P,
// its centre towards the tool (N, unit), turning Dreh (1 counter-clockwise, -1 clockwise). For
// the lead-in the arc ends at P and the line of length L runs into its start along its tangent;
// for the lead-out the arc starts at P and the line leaves its end along its tangent.
struct TFuehrung {
    kf::TPunkt2 Mitte;
    Extended Radius = 0;
    Extended WinkelP = 0, WinkelFern = 0; // radians
    kf::TPunkt2 LinieFrei, LinieBogen;    // the line's free end and its end at the arc
};

TFuehrung BaueFuehrung(const kf::TPunkt2& P, const kf::TPunkt2& N, int Dreh, Extended A, Extended W, Extended L,
                       bool Einstieg)
{
    TFuehrung f;
    f.Mitte = {P.X + A * N.X, P.Y + A * N.Y};
    f.Radius = A;
    f.WinkelP = std::atan2(-N.Y, -N.X);
    f.WinkelFern = Einstieg ? f.WinkelP - Dreh * W : f.WinkelP + Dreh * W;
    f.LinieBogen = AufKreis(f.Mitte, A, f.WinkelFern);
    const kf::TPunkt2 t{-Dreh * std::sin(f.WinkelFern), Dreh * std::cos(f.WinkelFern)};
    const Extended s = Einstieg ? -L : L;
    f.LinieFrei = {f.LinieBogen.X + s * t.X, f.LinieBogen.Y + s * t.Y};
    return f;
}

// The arc of the lead written into the element (its direction stays).
void SetzeBogen(TIntDxfEntity& B, const TFuehrung& F, bool Einstieg)
{
    B.P1.X = F.Mitte.X;
    B.P1.Y = F.Mitte.Y;
    B.P2.X = F.Radius;
    const bool ccw = B.Richtung != drawing::richtung::Uhrzeiger;
    // Stored counter-clockwise from P2.Y to P2.Z.
    const Extended von = Einstieg ? F.WinkelFern : F.WinkelP;
    const Extended bis = Einstieg ? F.WinkelP : F.WinkelFern;
    B.P2.Y = Grad(ccw ? von : bis);
    B.P2.Z = Grad(ccw ? bis : von);
}

// A lead the control can follow at contour point P of element Kontur (its start for the
// lead-in, its end for the lead-out); the given arc Bogen and line Linie first, then arcs of other
// radii and sweeps. Changes Bogen and Linie and returns true when one fits.
bool FindeFuehrung(const drawing::TEntityListe& Liste, TIntDxfEntity& Linie, TIntDxfEntity& Bogen,
                   const TIntDxfEntity& Kontur, drawing::KonturType Typ, Extended Radius, bool Einstieg)
{
    const Extended mindestLaenge = Radius + 0.5L;
    const kf::TPunkt2 p = Einstieg ? kf::StartPunkt(Kontur) : kf::EndPunkt(Kontur);
    const kf::TPunkt2 t = BogenTangente(Kontur, !Einstieg);
    const int dreh = Typ == drawing::kontur_type::G42 ? -1 : 1;
    const kf::TPunkt2 n{-dreh * t.Y, dreh * t.X};
    // The given lead as it is drawn: its arc, the line along the arc's tangent.
    const bool gegebenTangential = kf::Gleich(Einstieg ? kf::EndPunkt(Bogen) : kf::StartPunkt(Bogen), p, 0.001L) &&
                                   Bogen.Richtung == (dreh == 1 ? drawing::richtung::Gegenuhrzeiger : drawing::richtung::Uhrzeiger);
    const Extended a0 = Bogen.P2.X;
    const Extended w0 = drawing::BogenOeffnungswinkel(Bogen.P2.Y, Bogen.P2.Z) * kf_pi / 180;
    const Extended l0 = std::max(kf::Distanz(Einstieg ? kf::StartPunkt(Linie) : kf::EndPunkt(Linie),
                                             Einstieg ? kf::StartPunkt(Bogen) : kf::EndPunkt(Bogen)),
                                 mindestLaenge);
    if (gegebenTangential && Erreichbar(Bogen, Typ, Radius)) {
        const kf::TPunkt2 m = kf::Mitte(Bogen);
        const kf::TPunkt2 fern = Einstieg ? kf::StartPunkt(Bogen) : kf::EndPunkt(Bogen);
        const kf::TPunkt2 bt = BogenTangente(Bogen, !Einstieg);
        const kf::TPunkt2 frei = Einstieg ? kf::TPunkt2{fern.X - l0 * bt.X, fern.Y - l0 * bt.Y}
                                          : kf::TPunkt2{fern.X + l0 * bt.X, fern.Y + l0 * bt.Y};
        const Extended wFern = std::atan2(fern.Y - m.Y, fern.X - m.X);
        Extended wP = std::atan2(p.Y - m.Y, p.X - m.X);
        // The arc's own sense of travel from its far end to the contour point.
        const int sinn = Einstieg ? dreh : -dreh;
        while (sinn * (wP - wFern) < 0)
            wP += sinn * 2 * kf_pi;
        if (FreierWeg(Liste, frei, m, a0, wFern, wP, Radius)) {
            if (Einstieg)
                SetzeLinie(Linie, frei, fern);
            else
                SetzeLinie(Linie, fern, frei);
            return true;
        }
    }
    std::vector<Extended> radien{a0};
    for (const Extended f : {2.0L, 1.5L, 1.25L, 1.1L, 1.03L})
        radien.push_back(Radius * f);
    std::vector<Extended> sweeps{w0};
    for (const Extended w : {90.0L, 120.0L, 135.0L, 150.0L, 165.0L, 60.0L, 45.0L, 40.0L, 30.0L, 20.0L, 10.0L})
        sweeps.push_back(w * kf_pi / 180);
    for (const Extended w : sweeps) {
        if (!(w > 1e-4L && w <= kf_pi))
            continue;
        for (const Extended a : radien) {
            if (!(a - Radius > 0.01L))
                continue;
            const TFuehrung f = BaueFuehrung(p, n, dreh, a, w, mindestLaenge, Einstieg);
            const Extended wP = f.WinkelP;
            if (!FreierWeg(Liste, f.LinieFrei, f.Mitte, a, f.WinkelFern, wP, Radius))
                continue;
            Bogen.Richtung = dreh == 1 ? drawing::richtung::Gegenuhrzeiger : drawing::richtung::Uhrzeiger;
            SetzeBogen(Bogen, f, Einstieg);
            if (Einstieg)
                SetzeLinie(Linie, f.LinieFrei, f.LinieBogen);
            else
                SetzeLinie(Linie, f.LinieBogen, f.LinieFrei);
            return true;
        }
    }
    return false;
}

// The straight tangential lead moves the tool above the part and lowers it beside the contour point
// P of element Kontur (its start for the lead-in, its end for the lead-out), where the control
// holds it: that place must leave the tool clear of the rest of the contour. Measured exactly: the
// tool there touches the contour at P, and beside a corner its circle comes within a rounding of the
// next element's line beyond that element's end, which the intersection test takes for a cut.
bool TangentialFrei(const drawing::TEntityListe& Liste, const TIntDxfEntity& Kontur, drawing::KonturType Typ,
                    Extended Radius, bool Einstieg)
{
    const kf::TPunkt2 p = Einstieg ? kf::StartPunkt(Kontur) : kf::EndPunkt(Kontur);
    const kf::TPunkt2 t = BogenTangente(Kontur, !Einstieg);
    const int dreh = Typ == drawing::kontur_type::G42 ? -1 : 1;
    return FreieKonturStelle(Liste, {p.X - dreh * t.Y * Radius, p.Y + dreh * t.X * Radius}, Radius);
}

bool IstKorrigierteLinie(const TIntDxfEntity& E)
{
    return E.Art == drawing::entity_art::Linie &&
           (E.Typ == drawing::cnc_entity_type::LinieG41 || E.Typ == drawing::cnc_entity_type::LinieG42);
}

// The offset a compensating control makes of a contour element: a segment from A to E, or an arc
// about M of radius R from angle A0 over the signed sweep W (radians, positive counter-clockwise).
struct TVersatz {
    bool Bogen = false;
    kf::TPunkt2 A, E, M;
    Extended R = 0, A0 = 0, W = 0;
};

// The offset of a line or arc by Radius to the left (Seite 1) or right (-1); false for an arc whose
// offset keeps no radius.
bool Versatz(const TIntDxfEntity& El, int Seite, Extended Radius, TVersatz& O)
{
    const kf::TPunkt2 a = kf::StartPunkt(El), e = kf::EndPunkt(El);
    if (El.Art == drawing::entity_art::Linie) {
        const kf::TPunkt2 t = BogenTangente(El, false);
        const kf::TPunkt2 n{-t.Y * Seite * Radius, t.X * Seite * Radius};
        O.A = {a.X + n.X, a.Y + n.Y};
        O.E = {e.X + n.X, e.Y + n.Y};
        return true;
    }
    const int dreh = El.Richtung == drawing::richtung::Uhrzeiger ? -1 : 1;
    O.Bogen = true;
    O.M = kf::Mitte(El);
    O.R = El.P2.X - Seite * dreh * Radius;
    if (!(O.R >= 0.001L))
        return false;
    O.A0 = std::atan2(a.Y - O.M.Y, a.X - O.M.X);
    O.W = dreh * drawing::BogenOeffnungswinkel(El.P2.Y, El.P2.Z) * kf_pi / 180;
    O.A = AufKreis(O.M, O.R, O.A0);
    O.E = AufKreis(O.M, O.R, O.A0 + O.W);
    return true;
}

// How far along an offset the point P of it lies: mm from a segment's start, radians from an arc's
// start in its sense of travel (0 .. 2 pi).
Extended Fortschritt(const TVersatz& O, const kf::TPunkt2& P)
{
    if (!O.Bogen) {
        const Extended l = std::max<Extended>(kf::Distanz(O.A, O.E), 1e-12L);
        return ((P.X - O.A.X) * (O.E.X - O.A.X) + (P.Y - O.A.Y) * (O.E.Y - O.A.Y)) / l;
    }
    const Extended w = std::atan2(P.Y - O.M.Y, P.X - O.M.X);
    Extended d = std::fmod(O.W >= 0 ? w - O.A0 : O.A0 - w, 2 * kf_pi);
    if (d < 0)
        d += 2 * kf_pi;
    return d;
}

// Whether a point of the offset's full line or circle lies on the offset itself.
bool AufVersatz(const TVersatz& O, const kf::TPunkt2& P)
{
    constexpr Extended spiel = 1e-6L; // mm
    const Extended f = Fortschritt(O, P);
    if (!O.Bogen)
        return f >= -spiel && f <= kf::Distanz(O.A, O.E) + spiel;
    const Extended w = spiel / O.R;
    return f <= std::fabs(O.W) + w || f >= 2 * kf_pi - w;
}

// The points where an arc's offset P crosses the offset Q of a line or arc.
std::vector<kf::TPunkt2> VersatzKreuzungen(const TVersatz& P, const TVersatz& Q)
{
    std::vector<kf::TPunkt2> kandidaten;
    if (!Q.Bogen) {
        const Extended l = kf::Distanz(Q.A, Q.E);
        if (l > 1e-12L) {
            const kf::TPunkt2 u{(Q.E.X - Q.A.X) / l, (Q.E.Y - Q.A.Y) / l};
            const Extended fx = Q.A.X - P.M.X, fy = Q.A.Y - P.M.Y;
            const Extended b = fx * u.X + fy * u.Y;
            const Extended d = b * b - (fx * fx + fy * fy - P.R * P.R);
            if (d >= -1e-12L) {
                const Extended w = std::sqrt(std::max<Extended>(d, 0));
                for (const Extended t : {-b - w, -b + w})
                    kandidaten.push_back({Q.A.X + t * u.X, Q.A.Y + t * u.Y});
            }
        }
    } else {
        const Extended d = kf::Distanz(P.M, Q.M);
        if (d > 1e-12L && d <= P.R + Q.R + 1e-9L && d >= std::fabs(P.R - Q.R) - 1e-9L) {
            const Extended a = (P.R * P.R - Q.R * Q.R + d * d) / (2 * d);
            const Extended h = std::sqrt(std::max<Extended>(P.R * P.R - a * a, 0));
            const kf::TPunkt2 u{(Q.M.X - P.M.X) / d, (Q.M.Y - P.M.Y) / d};
            const kf::TPunkt2 m{P.M.X + a * u.X, P.M.Y + a * u.Y};
            kandidaten.push_back({m.X - h * u.Y, m.Y + h * u.X});
            kandidaten.push_back({m.X + h * u.Y, m.Y - h * u.X});
        }
    }
    std::vector<kf::TPunkt2> kreuzungen;
    for (const kf::TPunkt2& k : kandidaten)
        if (AufVersatz(P, k) && AufVersatz(Q, k))
            kreuzungen.push_back(k);
    return kreuzungen;
}

// The lines and arcs of a path without its lead moves, with their indices into the path.
struct TKonturTeil {
    std::vector<const TIntDxfEntity*> Elemente;
    std::vector<int> Index;
};

TKonturTeil KonturLinienUndBoegen(const drawing::TEntityListe& Liste)
{
    namespace fl = drawing::entity_flags;
    TKonturTeil t;
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        const TIntDxfEntity& e = *Liste[i];
        if ((e.Flags & (fl::Einstieg | fl::Ausstieg)) != 0 ||
            (e.Art != drawing::entity_art::Linie && e.Art != drawing::entity_art::Bogen))
            continue;
        t.Elemente.push_back(&e);
        t.Index.push_back(static_cast<int>(i));
    }
    return t;
}

} // namespace fuehrungen_detail

TFuehrungsAnpassung MacheFuehrungenErreichbar(drawing::TEntityListe& Liste, drawing::KonturType Kontur,
                                              drawing::Extended Radius)
{
    using namespace fuehrungen_detail;
    namespace fl = drawing::entity_flags;
    const auto fuehrung = [&](std::size_t I, std::uint8_t Bit) {
        return I < Liste.size() && (Liste[I]->Flags & Bit) != 0;
    };
    TFuehrungsAnpassung ergebnis;

    // Lead-in: a line, then an arc, then the contour.
    if (Liste.size() >= 3 && fuehrung(0, fl::Einstieg) && fuehrung(1, fl::Einstieg) && !fuehrung(2, fl::Einstieg) &&
        Liste[0]->Art == drawing::entity_art::Linie && Liste[1]->Art == drawing::entity_art::Bogen) {
        if (!FindeFuehrung(Liste, *Liste[0], *Liste[1], *Liste[2], Kontur, Radius, true))
            ergebnis.Unerreichbar = true;
        ergebnis.Geaendert = true;
    }

    // Lead-out: the contour, then an arc, then a line.
    const std::size_t n = Liste.size();
    if (n >= 3 && fuehrung(n - 1, fl::Ausstieg) && fuehrung(n - 2, fl::Ausstieg) && !fuehrung(n - 3, fl::Ausstieg) &&
        Liste[n - 1]->Art == drawing::entity_art::Linie && Liste[n - 2]->Art == drawing::entity_art::Bogen) {
        if (!FindeFuehrung(Liste, *Liste[n - 1], *Liste[n - 2], *Liste[n - 3], Kontur, Radius, false))
            ergebnis.Unerreichbar = true;
        ergebnis.Geaendert = true;
    }

    // Straight tangential leads: an approach line, then a compensated line along the contour's
    // tangent, then the contour (and the same in reverse at its end).
    if (n >= 3 && fuehrung(0, fl::Einstieg) && fuehrung(1, fl::Einstieg) && !fuehrung(2, fl::Einstieg) &&
        Liste[0]->Art == drawing::entity_art::Linie && IstKorrigierteLinie(*Liste[1]) &&
        !TangentialFrei(Liste, *Liste[2], Kontur, Radius, true))
        ergebnis.Unerreichbar = true;
    if (n >= 3 && fuehrung(n - 1, fl::Ausstieg) && fuehrung(n - 2, fl::Ausstieg) && !fuehrung(n - 3, fl::Ausstieg) &&
        Liste[n - 1]->Art == drawing::entity_art::Linie && IstKorrigierteLinie(*Liste[n - 2]) &&
        !TangentialFrei(Liste, *Liste[n - 3], Kontur, Radius, false))
        ergebnis.Unerreichbar = true;
    return ergebnis;
}

bool ErgaenzeGeradeFuehrungen(drawing::TEntityListe& Liste, drawing::KonturType Kontur)
{
    using namespace fuehrungen_detail;
    namespace fl = drawing::entity_flags;
    const int dreh = Kontur == drawing::kontur_type::G42 ? -1 : 1;
    const auto allein = [&](std::size_t I, std::size_t Nachbar, std::uint8_t Bit) {
        return Liste.size() >= 2 && (Liste[I]->Flags & Bit) != 0 && (Liste[Nachbar]->Flags & Bit) == 0 &&
               Liste[I]->Art == drawing::entity_art::Linie;
    };
    // The quarter arc whose radius is the line's length, tangent to the contour at its start (end);
    // the line runs along the arc's tangent into it (out of it).
    const auto mitBogen = [&](std::size_t Linie, const TIntDxfEntity& Kontur_, bool Einstieg) {
        TIntDxfEntity& l = *Liste[Linie];
        const Extended a = kf::Distanz(kf::StartPunkt(l), kf::EndPunkt(l));
        if (!(a > 0.01L))
            return false;
        const kf::TPunkt2 p = Einstieg ? kf::StartPunkt(Kontur_) : kf::EndPunkt(Kontur_);
        const kf::TPunkt2 t = BogenTangente(Kontur_, !Einstieg);
        // A line along the contour's tangent already brings the tool onto its offset where it starts.
        const kf::TPunkt2 lt = BogenTangente(l, false);
        if (lt.X * t.X + lt.Y * t.Y > 1 - 1e-9L)
            return false;
        const TFuehrung f = BaueFuehrung(p, {-dreh * t.Y, dreh * t.X}, dreh, a, kf_pi / 2, a, Einstieg);
        auto b = drawing::KopiereDxfEntity(l);
        b->Art = drawing::entity_art::Bogen;
        b->Typ = GetEinschwenkBogenTyp(einschwenk::GeradeBogen, Kontur);
        b->Richtung = GetEinschwenkBogenRichtung(einschwenk::GeradeBogen, Kontur);
        b->P1.Z = 0;
        b->EndZ = 0;
        SetzeBogen(*b, f, Einstieg);
        if (Einstieg)
            SetzeLinie(l, f.LinieFrei, f.LinieBogen);
        else
            SetzeLinie(l, f.LinieBogen, f.LinieFrei);
        Liste.insert(Liste.begin() + static_cast<std::ptrdiff_t>(Einstieg ? Linie + 1 : Linie), std::move(b));
        return true;
    };
    bool geaendert = false;
    if (allein(0, 1, fl::Einstieg))
        geaendert = mitBogen(0, *Liste[1], true);
    const std::size_t n = Liste.size();
    if (n >= 2 && allein(n - 1, n - 2, fl::Ausstieg))
        geaendert = mitBogen(n - 1, *Liste[n - 2], false) || geaendert;
    return geaendert;
}

bool ErgaenzeBogenFuehrungen(drawing::TEntityListe& Liste, drawing::KonturType Kontur)
{
    namespace fl = drawing::entity_flags;
    namespace ct = drawing::cnc_entity_type;
    const auto allein = [&](std::size_t I, std::size_t Nachbar, std::uint8_t Bit) {
        return Liste.size() >= 2 && (Liste[I]->Flags & Bit) != 0 && (Liste[Nachbar]->Flags & Bit) == 0 &&
               Liste[I]->Art == drawing::entity_art::Bogen;
    };
    // The arc becomes a compensated move; the compensation word goes on the new line.
    const auto korrigiert = [&](drawing::TIntDxfEntity& B) {
        B.Typ = static_cast<drawing::CNCEntityType>(
            (B.Richtung == drawing::richtung::Uhrzeiger ? ct::BogenG2G40 : ct::BogenG3G40) + Kontur);
    };
    const auto linie = [](const drawing::TIntDxfEntity& B, const detail::TPunkt2& P, std::uint8_t Bit) {
        auto l = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        l->Typ = ct::LinieG40;
        l->Flags = Bit;
        l->P1 = drawing::Punkt3D(P.X, P.Y, B.P1.Z);
        l->P2 = drawing::Punkt3D(P.X, P.Y, B.P1.Z);
        l->Richtung = drawing::richtung::Vorwaerts;
        return l;
    };
    bool geaendert = false;
    if (allein(0, 1, fl::Einstieg)) {
        korrigiert(*Liste[0]);
        auto l = linie(*Liste[0], detail::StartPunkt(*Liste[0]), fl::Einstieg);
        Liste.insert(Liste.begin(), std::move(l));
        geaendert = true;
    }
    const std::size_t n = Liste.size();
    if (n >= 2 && allein(n - 1, n - 2, fl::Ausstieg)) {
        korrigiert(*Liste[n - 1]);
        Liste.push_back(linie(*Liste[n - 1], detail::EndPunkt(*Liste[n - 1]), fl::Ausstieg));
        geaendert = true;
    }
    return geaendert;
}

bool BandFuehrungenFrei(const drawing::TEntityListe& Band, std::size_t Von, std::size_t Bis,
                        const drawing::TEntityListe& Liste, drawing::Extended Radius)
{
    using namespace fuehrungen_detail;
    namespace fl = drawing::entity_flags;
    // How far the tool may come nearer to the contour than its radius (rounding of the band).
    constexpr Extended bandSpiel = 0.01L;
    const auto fuehrung = [](const TIntDxfEntity& E) { return (E.Flags & (fl::Einstieg | fl::Ausstieg)) != 0; };
    // Only the contour's elements whose box comes near the tool's circle can meet it: the raster
    // gives those, and the result is that of testing every element.
    const Extended r = Radius - bandSpiel;
    const TKonturRaster raster(Liste);
    std::vector<int> nahe;
    const auto frei = [&](const kf::TPunkt2& P) {
        Extended x = 0, y = 0;
        if (!(r > 0))
            return !PruefeKonturverletzungMitKreis(&Liste, P.X, P.Y, r, x, y);
        raster.Kandidaten({P.X - r, P.Y - r, P.X + r, P.Y + r}, 0.01L, nahe);
        for (const int i : nahe) {
            const TIntDxfEntity* e = Liste[static_cast<std::size_t>(i)].get();
            if (e != nullptr && !fuehrung(*e) && drawing::SchnittEntityKreis(*e, true, x, y, r, P.X, P.Y))
                return false;
        }
        return true;
    };
    std::size_t erstes = Band.size(), letztes = Band.size();
    for (std::size_t i = 0; i < Band.size(); ++i)
        if (Band[i] && !fuehrung(*Band[i])) {
            if (erstes == Band.size())
                erstes = i;
            letztes = i;
        }
    const Extended schritt = std::max<Extended>(Radius / 4, 0.05L);
    for (std::size_t i = Von; i <= Bis && i < Band.size(); ++i) {
        const TIntDxfEntity* e = Band[i].get();
        if (e == nullptr || (!fuehrung(*e) && i != erstes && i != letztes))
            continue;
        if (e->Art == drawing::entity_art::Linie) {
            const kf::TPunkt2 a = kf::StartPunkt(*e), b = kf::EndPunkt(*e);
            const auto n = static_cast<int>(kf::SchrittZahl(kf::Distanz(a, b), schritt, FuehrungsSchritteHoechstens));
            for (int k = 0; k <= n; ++k) {
                const Extended t = static_cast<Extended>(k) / n;
                if (!frei({a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)}))
                    return false;
            }
        } else if (e->Art == drawing::entity_art::Bogen || e->Art == drawing::entity_art::Kreis) {
            const bool kreis = e->Art == drawing::entity_art::Kreis;
            const Extended sweep = kreis ? 360 : drawing::BogenOeffnungswinkel(e->P2.Y, e->P2.Z);
            const Extended von = kreis ? 0 : e->P2.Y;
            const auto n = static_cast<int>(kf::SchrittZahl(sweep * kf_pi / 180 * e->P2.X, schritt, FuehrungsSchritteHoechstens));
            for (int k = 0; k <= n; ++k)
                if (!frei(AufKreis(kf::Mitte(*e), e->P2.X, (von + sweep * k / n) * kf_pi / 180)))
                    return false;
        }
    }
    return true;
}

std::vector<int> EngeStellen(const drawing::TEntityListe& Liste, drawing::KonturType Kontur, drawing::Extended Radius)
{
    using namespace fuehrungen_detail;
    const auto [teil, index] = KonturLinienUndBoegen(Liste);
    std::vector<int> enge;
    const std::size_t n = teil.size();
    if (n < 3)
        return enge;
    const bool geschlossen = kf::Gleich(kf::StartPunkt(*teil.front()), kf::EndPunkt(*teil.back()), 0.001L);
    // A turn towards the tool: left under G41, right under G42.
    const Extended seite = Kontur == drawing::kontur_type::G41 ? 1 : -1;
    const auto zumWerkzeug = [&](const TIntDxfEntity& A, const TIntDxfEntity& B) {
        const kf::TPunkt2 t1 = BogenTangente(A, true), t2 = BogenTangente(B, false);
        return seite * (t1.X * t2.Y - t1.Y * t2.X) > 1e-6L;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!geschlossen && (i == 0 || i + 1 == n))
            continue;
        const TIntDxfEntity& mitte = *teil[i];
        const TIntDxfEntity& vor = *teil[(i + n - 1) % n];
        const TIntDxfEntity& nach = *teil[(i + 1) % n];
        if (mitte.Art == drawing::entity_art::Linie &&
            kf::Distanz(kf::StartPunkt(mitte), kf::EndPunkt(mitte)) < 2 * Radius - 0.001L && zumWerkzeug(vor, mitte) &&
            zumWerkzeug(mitte, nach))
            enge.push_back(index[i]);
    }
    return enge;
}

std::vector<int> UnerreichbareBoegen(const drawing::TEntityListe& Liste, drawing::KonturType Kontur,
                                     drawing::Extended Radius)
{
    using namespace fuehrungen_detail;
    const auto [teil, index] = KonturLinienUndBoegen(Liste);
    const int seite = Kontur == drawing::kontur_type::G42 ? -1 : 1;
    std::vector<int> unerreichbar;
    for (std::size_t i = 0; i < teil.size(); ++i) {
        const TIntDxfEntity& b = *teil[i];
        TVersatz ob;
        if (b.Art != drawing::entity_art::Bogen || !IstKonkav(b, Kontur) || !Versatz(b, seite, Radius, ob))
            continue;
        // Where the control takes the arc's offset up and leaves it: its start and end, or the
        // crossing with the offset of a neighbour it meets at a turn towards the tool.
        bool erreicht = true;
        Extended von = 0, bis = std::fabs(ob.W);
        for (const bool vorher : {true, false}) {
            if (vorher ? i == 0 : i + 1 == teil.size())
                continue;
            const TIntDxfEntity& n = *teil[vorher ? i - 1 : i + 1];
            TVersatz on;
            if (!kf::Gleich(vorher ? kf::EndPunkt(n) : kf::EndPunkt(b), vorher ? kf::StartPunkt(b) : kf::StartPunkt(n),
                            0.001L) ||
                !Versatz(n, seite, Radius, on))
                continue;
            if (kf::Distanz(vorher ? on.E : ob.E, vorher ? ob.A : on.A) < 1e-4L)
                continue; // the offsets meet where the elements meet
            const kf::TPunkt2 t1 = BogenTangente(vorher ? n : b, true), t2 = BogenTangente(vorher ? b : n, false);
            if (seite * (t1.X * t2.Y - t1.Y * t2.X) < 1e-9L)
                continue; // a turn away from the tool: the control goes round the corner
            const std::vector<kf::TPunkt2> k = VersatzKreuzungen(ob, on);
            if (k.empty()) {
                erreicht = false;
                break;
            }
            Extended f = vorher ? 2 * kf_pi : -1;
            for (const kf::TPunkt2& p : k) {
                Extended g = Fortschritt(ob, p);
                if (g > std::fabs(ob.W) + 1e-9L)
                    g = 0; // just before the arc's start
                f = vorher ? std::min(f, g) : std::max(f, g);
            }
            (vorher ? von : bis) = f;
        }
        if (!erreicht || von > bis + 1e-9L)
            unerreichbar.push_back(index[i]);
    }
    return unerreichbar;
}

std::vector<int> UnerreichbareKanten(const drawing::TEntityListe& Liste, drawing::KonturType Kontur,
                                     drawing::Extended Radius)
{
    using namespace fuehrungen_detail;
    const auto [teil, index] = KonturLinienUndBoegen(Liste);
    const int seite = Kontur == drawing::kontur_type::G42 ? -1 : 1;
    // Whether the element A and the element B after it meet at a turn towards the tool where
    // their offsets do not meet by themselves (an inner corner).
    const auto innenEcke = [&](const TIntDxfEntity& A, const TIntDxfEntity& B) {
        TVersatz oa, ob;
        if (!kf::Gleich(kf::EndPunkt(A), kf::StartPunkt(B), 0.001L) || !Versatz(A, seite, Radius, oa) ||
            !Versatz(B, seite, Radius, ob) || kf::Distanz(oa.E, ob.A) < 1e-4L)
            return false;
        const kf::TPunkt2 t1 = BogenTangente(A, true), t2 = BogenTangente(B, false);
        return seite * (t1.X * t2.Y - t1.Y * t2.X) >= 1e-9L;
    };
    std::vector<int> unerreichbar;
    for (std::size_t i = 0; i < teil.size(); ++i) {
        // The first and the last element meet a lead, whose room the lead checks see to.
        if (i == 0 || i + 1 == teil.size())
            continue;
        const TIntDxfEntity& l = *teil[i];
        TVersatz ol;
        if (l.Art != drawing::entity_art::Linie || kf::Distanz(kf::StartPunkt(l), kf::EndPunkt(l)) < 1e-9L ||
            !Versatz(l, seite, Radius, ol))
            continue;
        const bool innenVorher = innenEcke(*teil[i - 1], l);
        const bool innenNachher = innenEcke(l, *teil[i + 1]);
        // Between two inner corners lies the bottom of a step or slot (EngeStellen).
        if (innenVorher == innenNachher)
            continue;
        const std::size_t j = innenVorher ? i - 1 : i + 1;
        // Beyond the inner corner the first or last element: where the crossing lies past its other
        // end, the lead joined there decides; the lead checks see to it. An arc there is left to them.
        const bool nachbarAnFuehrung = j == 0 || j + 1 == teil.size();
        const TIntDxfEntity& n = *teil[j];
        TVersatz on;
        if (!Versatz(n, seite, Radius, on) || (nachbarAnFuehrung && on.Bogen))
            continue;
        bool erreicht = false;
        if (on.Bogen) {
            erreicht = !VersatzKreuzungen(on, ol).empty();
        } else {
            const Extended rx = ol.E.X - ol.A.X, ry = ol.E.Y - ol.A.Y, sx = on.E.X - on.A.X, sy = on.E.Y - on.A.Y;
            const Extended nenner = rx * sy - ry * sx;
            if (std::fabs(nenner) > 1e-15L) {
                const Extended t = ((on.A.X - ol.A.X) * sy - (on.A.Y - ol.A.Y) * sx) / nenner;
                const kf::TPunkt2 k{ol.A.X + t * rx, ol.A.Y + t * ry};
                erreicht = AufVersatz(ol, k) && (nachbarAnFuehrung || AufVersatz(on, k));
            }
        }
        if (!erreicht)
            unerreichbar.push_back(index[i]);
    }
    return unerreichbar;
}

} // namespace veltocam::toolpath

/*
 * Measures, sorts, rotates, reverses and shifts lists of drawing elements, and appends or prepends
 * an ellipse as a chain of arcs or lines. The list functions accept a null list and pass over
 * empty slots. An element's geometry and its direction of travel are stored separately, so
 * reversing changes flags and list order but no coordinates. For an ellipse, EllipseZuBoegen cuts
 * the parameter range at quarter turns, Stueck grows spans within each stretch, and Teil turns a
 * span into one element or halves it. All of that is computed on the unturned ellipse; the turn by
 * Q is applied just before an element is stored.
 */
#include "drawing/element_lists.h"

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace veltocam::drawing {

// L keeps its previous value for an unknown kind, so callers initialise it. For circles and arcs
// P2 holds no point: P2.X is the radius, and for an arc P2.Y and P2.Z are the angles in degrees.
// Radius 10 with a 90 degree opening gives 10 * pi * 90 / 180, about 15.7. Drillings count as 0.
void EntityLaenge(const TIntDxfEntity& E, Extended& L) noexcept
{
    constexpr Extended pi = std::numbers::pi_v<Extended>;
    switch (E.Art) {
    case entity_art::Linie:
    case entity_art::Text:
        L = Abstand(E.P1.X, E.P1.Y, E.P2.X, E.P2.Y);
        break;
    case entity_art::Kreis:
        L = E.Typ == cnc_entity_type::Bohrung ? 0 : 2 * pi * E.P2.X;
        break;
    case entity_art::Bogen:
        L = E.Typ == cnc_entity_type::Bohrung ? 0
                                              : E.P2.X * pi * BogenOeffnungswinkel(E.P2.Y, E.P2.Z) / 180;
        break;
    case entity_art::Punkt:
        L = 0;
        break;
    default:
        break;
    }
}

// With BisGeschlossen the sum stops once the contour has closed and L has reached MindestLaenge. A
// square of four sides of 10 with MindestLaenge 45 closes at 40, so the following element is still
// added before the return. Without BisGeschlossen the whole list is summed.
void ListeLaenge(const TEntityListe* Liste, Extended& L, bool AlleZaehlen, bool BisGeschlossen,
                 Extended MindestLaenge) noexcept
{
    L = 0;
    if (!Liste)
        return;
    bool erstes = true;
    bool geschlossen = false;
    Extended startX = 0, startY = 0;
    for (const auto& e : *Liste) {
        if (!e)
            continue;
        // Skipped lead-in and lead-out elements also do not count as the first element, so closure
        // is tested against the start of the contour itself.
        if (!AlleZaehlen && (e->Flags & (entity_flags::Einstieg | entity_flags::Ausstieg)))
            continue;
        Extended laenge = 0;
        EntityLaenge(*e, laenge);
        L += laenge;
        if (!BisGeschlossen)
            continue;
        // The first counted element supplies the reference point and is not tested for closure, so
        // a full circle at the head does not end the sum by itself.
        if (erstes) {
            EntityStartPunkt(*e, startX, startY);
            erstes = false;
            continue;
        }
        if (!geschlossen) {
            Extended ex = 0, ey = 0;
            EntityEndPunkt(*e, ex, ey);
            if (PunktGleich(ex, ey, startX, startY, 0.2L)) {
                geschlossen = true;
                if (L >= MindestLaenge)
                    return;
            }
        } else if (L >= MindestLaenge) {
            return;
        }
    }
}

namespace detail {
int Vorzeichen(bool Plus, bool Minus) noexcept
{
    return Plus ? 1 : (Minus ? -1 : 0);
}
} // namespace detail

// A positive result means that A stands before B when sorting with Richtung 2; any other Richtung
// gives the opposite order. With Richtung 2, mode 1 puts Merkmal 1 last and then sorts by
// ascending Art, mode 2 sorts by descending start X and then Y, and mode 3 by ascending Ordnung.
// Other modes treat all elements as equal.
int VergleicheEntities(const TIntDxfEntity& A, const TIntDxfEntity& B, int Modus) noexcept
{
    switch (Modus) {
    case 1: {
        const bool a1 = A.Merkmal == 1;
        const bool b1 = B.Merkmal == 1;
        if (a1 != b1)
            return b1 ? 1 : -1;
        return detail::Vorzeichen(A.Art < B.Art, A.Art > B.Art);
    }
    case 2: {
        Extended ax = 0, ay = 0, bx = 0, by = 0;
        EntityStartPunkt(A, ax, ay);
        EntityStartPunkt(B, bx, by);
        if (ax != bx)
            return detail::Vorzeichen(ax > bx, ax < bx);
        return detail::Vorzeichen(ay > by, ay < by);
    }
    case 3:
        return detail::Vorzeichen(A.Ordnung < B.Ordnung, A.Ordnung > B.Ordnung);
    default:
        return 0;
    }
}

// Sorts in place by swapping over shrinking gaps, so elements that compare equal may change their
// relative order. Mode 0 ignores Richtung and just reverses the list.
void SortiereEntityListe(TEntityListe* Liste, int Richtung, int Modus) noexcept
{
    if (!Liste)
        return;
    if (Modus == 0) {
        std::reverse(Liste->begin(), Liste->end());
        return;
    }
    const std::size_t n = Liste->size();
    if (n < 2)
        return;
    // Strict comparison matters here: equal pairs must report false, or the swap loop below would
    // not end. A pair with an empty slot also reports false, so nothing is swapped with an empty
    // slot.
    auto falsch = [&](std::size_t i, std::size_t j) {
        const auto& a = (*Liste)[i];
        const auto& b = (*Liste)[j];
        if (!a || !b)
            return false;
        const int v = VergleicheEntities(*a, *b, Modus);
        return Richtung == 2 ? v < 0 : v > 0;
    };
    // Ten elements give the gaps 4, 2 and 1. The last pass with gap 1 compares neighbours and
    // settles the order.
    std::size_t gap = std::max<std::size_t>(1, (n - 1) / 2);
    for (;;) {
        for (std::size_t p = 0; p + gap < n; ++p) {
            std::size_t j = p;
            while (falsch(j, j + gap)) {
                std::swap((*Liste)[j], (*Liste)[j + gap]);
                // Follows the swapped element back towards the front. The clamp to 0 keeps the
                // unsigned index from wrapping; at 0 the pair has just been put in order, so the
                // loop ends.
                j = j > gap ? j - gap : 0;
            }
        }
        if (gap == 1)
            break;
        gap /= 2;
    }
}

// Makes the element at Index the first one and keeps the cyclic order. A negative Marke on the
// first element belongs to the position, so it moves on: Marken -1, 2, 3 with Index 1 become -2,
// 3, 1. An index out of range changes nothing.
void ListeAbIndex(TEntityListe* Liste, int Index) noexcept
{
    if (!Liste || Index < 0 || static_cast<std::size_t>(Index) >= Liste->size())
        return;
    // The raw pointer stays valid through the rotation, because that moves the owning pointers and
    // not the elements.
    TIntDxfEntity* alterErster = Liste->front().get();
    const bool markiert = alterErster && alterErster->Marke < 0;
    std::rotate(Liste->begin(), Liste->begin() + Index, Liste->end());
    if (!markiert)
        return;
    alterErster->Marke = std::abs(alterErster->Marke);
    if (TIntDxfEntity* neuerErster = Liste->front().get())
        neuerErster->Marke = -std::abs(neuerErster->Marke);
}

// Both steps are needed to travel the contour backwards: each element's direction is flipped and
// the order is reversed. With MarkeMitnehmen all signs are cleared and the new first element gets
// the negative one, whether or not one was set before. Otherwise a negative Marke stays with its
// element.
void EntityListeUmkehren(TEntityListe* Liste, bool MarkeMitnehmen) noexcept
{
    if (!Liste || Liste->empty())
        return;
    for (auto& e : *Liste) {
        if (!e)
            continue;
        RichtungUmkehren(*e);
        if (MarkeMitnehmen)
            e->Marke = std::abs(e->Marke);
    }
    std::reverse(Liste->begin(), Liste->end());
    if (MarkeMitnehmen && Liste->front())
        Liste->front()->Marke = -std::abs(Liste->front()->Marke);
}

void VerschiebeEntity(TIntDxfEntity& E, Extended DX, Extended DY) noexcept
{
    switch (E.Art) {
    case entity_art::Linie:
    case entity_art::Punkt:
    case entity_art::Text:
        E.P2.X += DX;
        E.P2.Y += DY;
        // Lines, points and texts move both points. Circles and arcs enter below, because their P2
        // holds radius and angles, which a shift must not alter.
        [[fallthrough]];
    case entity_art::Kreis:
    case entity_art::Bogen:
        E.P1.X += DX;
        E.P1.Y += DY;
        break;
    default:
        break;
    }
}

void VerschiebeEntityListe(TEntityListe* Liste, Extended DX, Extended DY) noexcept
{
    if (!Liste)
        return;
    for (auto& e : *Liste)
        if (e)
            VerschiebeEntity(*e, DX, DY);
}

namespace detail {
// The approximation of one piece of an ellipse between two parameters (see EllipseZuBoegen).
struct EllipsenNaeherung {
    TEntityListe& Liste;
    bool AlsBoegen;
    bool Vorwaerts;
    // XM, YM is the centre, A and B are the half axes and Q is the turn in degrees. Schritt is a
    // step of the ellipse parameter in radians.
    Extended XM, YM, A, B, Q, Schritt, MaxAbweichung;
    long Budget; // steps left; ends a run-away approximation quietly

    void Punkt(Extended t, Extended& X, Extended& Y) const noexcept
    {
        X = XM + A * std::cos(t);
        Y = YM + B * std::sin(t);
    }

    // Extends a span from t0 step by step until the curve's middle lies at least MaxAbweichung
    // from the chord's middle, then hands it to Teil. With A = B = 10, 200 steps and a tolerance
    // of 0.01, two steps give 0.005 and three give 0.011, so three steps form a span. False means
    // that the whole approximation must stop; elements already stored remain.
    bool Stueck(Extended t0, Extended T)
    {
        const Extended h = std::min(Schritt / 2, Extended(0.01));
        Extended p0x = 0, p0y = 0;
        Punkt(t0, p0x, p0y);
        Extended t = t0;
        while (t < T) {
            if (--Budget < 0)
                return false;
            // A remainder shorter than h is absorbed into this step, so no sliver is left over.
            // Setting t to exactly T also ends the loop and lets the next quarter join without a
            // gap.
            t += Schritt;
            if (t > T || T - t < h)
                t = T;
            Extended p1x = 0, p1y = 0, pmx = 0, pmy = 0;
            Punkt(t, p1x, p1y);
            const Extended tm = t0 + (t - t0) / 2;
            Punkt(tm, pmx, pmy);
            const Extended cx = (p0x + p1x) / 2;
            const Extended cy = (p0y + p1y) / 2;
            const Extended d = Abstand(cx, cy, pmx, pmy);
            if (!std::isfinite(d))
                return false;
            if (d < MaxAbweichung && t < T)
                continue;
            if (!Teil(t0, p0x, p0y, t, p1x, p1y, 0))
                return false;
            t0 = t;
            p0x = p1x;
            p0y = p1y;
        }
        return true;
    }

    // One arc (or line) from the point of t0 to the point of t1. On a large or slender ellipse a
    // single step can bend away from the piece by more than MaxAbweichung: the span is then halved
    // until the piece keeps to it.
    bool Teil(Extended t0, Extended p0x, Extended p0y, Extended t1, Extended p1x, Extended p1y, int Tiefe)
    {
        const Extended tm = t0 + (t1 - t0) / 2;
        Extended pmx = 0, pmy = 0;
        Punkt(tm, pmx, pmy);
        const Extended cx = (p0x + p1x) / 2;
        const Extended cy = (p0y + p1y) / 2;
        const Extended d = Abstand(cx, cy, pmx, pmy);
        const Extended s = std::sin(tm);
        const Extended c = std::cos(tm);
        // Radius of curvature at the middle parameter. For A = 10, B = 5 and tm = 0 it is 25^1.5 /
        // 50 = 2.5.
        Extended rho = std::pow(A * A * s * s + B * B * c * c, Extended(1.5)) / (A * B);
        const bool kruemmung = std::isfinite(rho);
        if (!kruemmung)
            rho = 1; // a flat ellipse (no minor axis): pieces as ever, not refined
        Extended mx = 0, my = 0;
        // The centre lies on the chord's perpendicular bisector, to the left of increasing t, so
        // both end points are equally far from it. The radius is therefore measured from the
        // centre afterwards and may differ slightly from rho.
        PolarPunkt(RichtungsWinkel(p1x, p1y, p0x, p0y) + 90, rho - d, cx, cy, mx, my);
        const Extended r = Abstand(mx, my, p0x, p0y);
        if (kruemmung && Tiefe < 30 && Abweichung(t0, p0x, p0y, t1, p1x, p1y, mx, my, r) > MaxAbweichung) {
            if (--Budget < 0)
                return false;
            // The first half must come before the second, since elements are stored in the order
            // they are made. Halvings draw on the same Budget as the steps.
            return Teil(t0, p0x, p0y, tm, pmx, pmy, Tiefe + 1) && Teil(tm, pmx, pmy, t1, p1x, p1y, Tiefe + 1);
        }
        // The negated test also sends a radius that is not a number into the line branch.
        if (AlsBoegen && !(r * 1e-3L < Abstand(p0x, p0y, p1x, p1y))) {
            // A nearly flat stretch: the arc's sweep would vanish (it would read as a full circle
            // of a radius without bound); its chord deviates from it by less than a thousandth
            // of the chord.
            Sehne(p0x, p0y, p1x, p1y);
            return true;
        }
        // The angles must be taken before the centre is turned below, because the end points stay
        // unturned. Adding Q turns them to match.
        const Extended start = WinkelSumme(RichtungsWinkel(p0x, p0y, mx, my), Q);
        const Extended ende = WinkelSumme(RichtungsWinkel(p1x, p1y, mx, my), Q);
        if (Q != 0) {
            const Extended dm = Abstand(mx, my, XM, YM);
            const Extended wm = RichtungsWinkelMitAbstand(mx, my, XM, YM, dm);
            PolarPunkt(wm + Q, dm, XM, YM, mx, my);
        }
        if (!std::isfinite(mx) || !std::isfinite(my) || !std::isfinite(r))
            return false;
        Element(mx, my, r, start, ende);
        return true;
    }

    // The largest distance of the curve between t0 and t1 from the piece that would replace it:
    // the arc about (MX, MY) with radius R, or the chord P0 P1 when lines are made.
    Extended Abweichung(Extended t0, Extended p0x, Extended p0y, Extended t1, Extended p1x, Extended p1y,
                        Extended MX, Extended MY, Extended R) const noexcept
    {
        const Extended sehne = Abstand(p0x, p0y, p1x, p1y);
        Extended groesste = 0;
        // Seven inner samples at eighths of the span; the end points lie on the piece anyway.
        for (int k = 1; k < 8; ++k) {
            Extended x = 0, y = 0;
            Punkt(t0 + (t1 - t0) * k / 8, x, y);
            Extended a = 0;
            if (AlsBoegen)
                a = std::fabs(Abstand(x, y, MX, MY) - R);
            else if (sehne > 0)
                a = std::fabs((p1x - p0x) * (y - p0y) - (p1y - p0y) * (x - p0x)) / sehne;
            else
                a = Abstand(x, y, p0x, p0y);
            if (!std::isfinite(a))
                return 0; // measured as a failure below, where the piece is checked
            groesste = std::max(groesste, a);
        }
        return groesste;
    }

    // The line from the point P0 to P1 of the unturned ellipse (turned by Q about the centre).
    void Sehne(Extended P0X, Extended P0Y, Extended P1X, Extended P1Y)
    {
        auto e = NeueDxfEntity(entity_art::Linie);
        const Extended q = Q * std::numbers::pi_v<Extended> / 180;
        const Extended c = std::cos(q), s = std::sin(q);
        auto drehe = [&](Extended X, Extended Y, TPunkt3D& P) {
            P = Punkt3D(XM + (X - XM) * c - (Y - YM) * s, YM + (X - XM) * s + (Y - YM) * c, 0);
        };
        drehe(P0X, P0Y, e->P1);
        drehe(P1X, P1Y, e->P2);
        if (Vorwaerts) {
            Liste.push_back(std::move(e));
        } else {
            // Coordinates remain in order of increasing parameter; the flag reverses the travel.
            // Inserting at the front turns pieces a, b, c into c, b, a, ahead of whatever the list
            // already held.
            e->Richtung = richtung::Rueckwaerts;
            Liste.insert(Liste.begin(), std::move(e));
        }
    }

    void Element(Extended MX, Extended MY, Extended R, Extended Start, Extended Ende)
    {
        std::unique_ptr<TIntDxfEntity> e;
        if (AlsBoegen) {
            e = NeueDxfEntity(entity_art::Bogen);
            e->P1 = Punkt3D(MX, MY, 0);
            e->P2 = Punkt3D(R, Start, Ende);
            if (!Vorwaerts)
                e->Richtung = richtung::Uhrzeiger;
        } else {
            e = NeueDxfEntity(entity_art::Linie);
            // Centre and angles arrive already turned, so these points need no further rotation by
            // Q.
            PolarPunkt(Start, R, MX, MY, e->P1.X, e->P1.Y);
            PolarPunkt(Ende, R, MX, MY, e->P2.X, e->P2.Y);
            if (!Vorwaerts)
                e->Richtung = richtung::Rueckwaerts;
        }
        if (Vorwaerts)
            Liste.push_back(std::move(e));
        else
            Liste.insert(Liste.begin(), std::move(e));
    }
};
} // namespace detail

// XA, YA is the end of the first half axis relative to the centre; its length times Verhaeltnis
// gives the other. Parameters are in radians, and TEnde must exceed TStart or nothing is added.
// From 1 to 4 the stretches are 1 to 1.571, 1.571 to 3.142 and 3.142 to 4.
void EllipseZuBoegen(TEntityListe* Liste, int Schritte, bool AlsBoegen, Extended XM, Extended YM,
                     Extended TStart, Extended TEnde, Extended XA, Extended YA,
                     Extended Verhaeltnis, Extended MaxAbweichung, bool Vorwaerts)
{
    // An infinite TEnde would keep the last stretch stepping until the budget is used up.
    if (!Liste || !std::isfinite(TStart) || !std::isfinite(TEnde))
        return;
    constexpr Extended pi = std::numbers::pi_v<Extended>;
    constexpr Extended e = 0.000001L;
    const Extended a = Abstand(0, 0, XA, YA);
    detail::EllipsenNaeherung n{*Liste,
                                AlsBoegen,
                                Vorwaerts,
                                XM,
                                YM,
                                a,
                                a * Verhaeltnis,
                                RichtungsWinkel(XA, YA, 0, 0),
                                Schritte < 1 ? 2 * pi / 200 : 2 * pi / Schritte,
                                MaxAbweichung,
                                100000};
    Extended start = TStart;
    // Cutting at quarter turns keeps a span from running across an end of an axis there. The
    // margin e drops stretches too short to matter.
    if (start < pi / 2 - e && TEnde - start > e) {
        if (!n.Stueck(start, std::min(pi / 2, TEnde)))
            return;
        start = pi / 2;
    }
    if (start < pi - e && TEnde > pi / 2 + e && TEnde - start > e) {
        if (!n.Stueck(start, std::min(pi, TEnde)))
            return;
        start = pi;
    }
    if (start < 3 * pi / 2 - e && TEnde > pi + e && TEnde - start > e) {
        if (!n.Stueck(start, std::min(3 * pi / 2, TEnde)))
            return;
        start = 3 * pi / 2;
    }
    // This stretch runs to TEnde itself, even beyond 2 pi, without a further cut.
    if (start < 2 * pi - e && TEnde > 3 * pi / 2 + e && TEnde - start > e)
        n.Stueck(start, TEnde);
}

} // namespace veltocam::drawing

/*
 * Measures the boxes of elements, lists, selections and layers, and turns, scales, mirrors or
 * breaks up element lists in place. The box functions all gather their corners through ElementBox
 * into a Box, and they differ in which lists and elements they let in. The transforms rest on one
 * layout: P1 is a point, but P2 of a circle or arc holds radius, start angle and end angle in
 * degrees, so it must not be treated as a point. Null entries are skipped everywhere.
 * ZerlegeListeInStufen replaces slanted lines, arcs and circles by short lines and builds a new
 * list before it refills the old one.
 */
#include "drawing/extents.h"

#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace veltocam::drawing {

namespace detail {
// Starts with the limits that any added point replaces. If nothing is added they come out
// unchanged, and callers recognise an empty box by them.
struct Box {
    Extended MinX = LeereGrenzeMin;
    Extended MinY = LeereGrenzeMin;
    Extended MaxX = LeereGrenzeMax;
    Extended MaxY = LeereGrenzeMax;

    void Add(Extended X, Extended Y) noexcept
    {
        MinX = std::min(MinX, X);
        MinY = std::min(MinY, Y);
        MaxX = std::max(MaxX, X);
        MaxY = std::max(MaxY, Y);
    }
    void Ausgeben(Extended& minX, Extended& minY, Extended& maxX, Extended& maxY) const noexcept
    {
        minX = MinX;
        minY = MinY;
        maxX = MaxX;
        maxY = MaxY;
    }
};

// Both corners of an element's box; false for kinds without one.
bool ElementBox(const TIntDxfEntity& E, Extended& MinX, Extended& MinY, Extended& MaxX,
                Extended& MaxY) noexcept
{
    switch (E.Art) {
    case entity_art::Linie:
        MinX = std::min(E.P1.X, E.P2.X);
        MaxX = std::max(E.P1.X, E.P2.X);
        MinY = std::min(E.P1.Y, E.P2.Y);
        MaxY = std::max(E.P1.Y, E.P2.Y);
        return true;
    case entity_art::Punkt:
        MinX = MaxX = E.P1.X;
        MinY = MaxY = E.P1.Y;
        return true;
    case entity_art::Kreis:
    case entity_art::Bogen: {
        const Extended r = E.P2.X;
        const Extended cx = E.P1.X;
        const Extended cy = E.P1.Y;
        // Equal start and end angles mean a full turn here: an arc from 90 to 90 gets the box of
        // the whole circle.
        const bool voll = E.Art == entity_art::Kreis || InToleranz(E.P2.Y, E.P2.Z, 0.0001L)
            || InToleranz(WinkelDifferenz(E.P2.Z, E.P2.Y), 360, 0.0001L);
        if (voll) {
            MinX = cx - r;
            MaxX = cx + r;
            MinY = cy - r;
            MaxY = cy + r;
            return true;
        }
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        PolarPunkt(E.P2.Y, r, cx, cy, sx, sy);
        PolarPunkt(E.P2.Z, r, cx, cy, ex, ey);
        // 0 and 360 are the same direction, so the rightmost point is asked for under both names.
        auto passiert = [&](Extended w) {
            return WinkelImBogen(w, E.P2.Y, E.P2.Z) || (w == 0 && WinkelImBogen(360, E.P2.Y, E.P2.Z));
        };
        // A side lies on the circle's extreme if the arc passes that direction, else at one of the
        // arc's ends. Radius 10 about (0, 0) from 30 to 120 passes only 90: MaxY is 10, MaxX 8.66,
        // MinX -5 and MinY 5.
        MaxX = passiert(0) ? cx + r : std::max(sx, ex);
        MaxY = passiert(90) ? cy + r : std::max(sy, ey);
        MinX = passiert(180) ? cx - r : std::min(sx, ex);
        MinY = passiert(270) ? cy - r : std::min(sy, ey);
        return true;
    }
    case entity_art::Text: {
        Box b;
        b.Add(E.P1.X, E.P1.Y);
        b.Add(E.P2.X, E.P2.Y);
        Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The second pair of points lies off the base line by the text height, so the box also
        // fits a slanted text.
        BerechneParallelGerade(E, 0, E.TextHoehe, x1, y1, x2, y2);
        b.Add(x1, y1);
        b.Add(x2, y2);
        b.Ausgeben(MinX, MinY, MaxX, MaxY);
        return true;
    }
    default:
        return false;
    }
}

void AddElement(Box& B, const TIntDxfEntity& E, Extended Rand) noexcept
{
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!ElementBox(E, minX, minY, maxX, maxY))
        return;
    // The margin is applied to both corners, so the box grows by Rand on each of its four sides.
    B.Add(minX - Rand, minY - Rand);
    B.Add(maxX + Rand, maxY + Rand);
}

void AddListe(Box& B, const TEntityListe* Liste, bool MitHilfselementen,
              bool MitWerkzeugbreite) noexcept
{
    if (!Liste)
        return;
    for (const auto& e : *Liste) {
        if (!e || (!MitHilfselementen && IstHilfselement(*e)))
            continue;
        // Here the tool width counts for any Typ, unlike in BerechneZeichnungsGrenzen, which takes
        // it for selected ones.
        AddElement(B, *e, MitWerkzeugbreite ? e->WerkzeugBreite : 0);
    }
}

const TEntityListe* SelektionsListe(const TSelectListData& S, int Index) noexcept
{
    // The number runs through the lists of a selection: 2 to 4 are WerkzeugBahnen 0 to 2, 5 to 7
    // are CNCListe 0 to 2, so 6 gives CNCListe[1]. Any other number gives nullptr, which AddListe
    // passes over.
    switch (Index) {
    case 0: return S.EntryListe.get();
    case 1: return S.TaschenListe.get();
    case 2:
    case 3:
    case 4: return S.WerkzeugBahnen[Index - 2].get();
    case 5:
    case 6:
    case 7: return S.CNCListe[Index - 5].get();
    default: return nullptr;
    }
}
} // namespace detail

// X and Y keep their values for a kind without a box, so the caller should set them beforehand.
void EntityMaxPunkt(const TIntDxfEntity& E, Extended& X, Extended& Y) noexcept
{
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (detail::ElementBox(E, minX, minY, maxX, maxY)) {
        X = maxX;
        Y = maxY;
    }
}

void EntityMinPunkt(const TIntDxfEntity& E, Extended& X, Extended& Y) noexcept
{
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (detail::ElementBox(E, minX, minY, maxX, maxY)) {
        X = minX;
        Y = minY;
    }
}

bool IstHilfselement(const TIntDxfEntity& E) noexcept
{
    // Relies on the numeric order of the constants: a Typ value placed between these two counts as
    // an auxiliary element as well.
    return E.Typ >= cnc_entity_type::EilgangG40 && E.Typ <= cnc_entity_type::EilgangM1;
}

// Auxiliary elements are left out and no tool width is added. A missing or empty list gives the
// start limits of Box, which the caller has to test for.
void EntityListeGrenzen(const TEntityListe* Liste, Extended& MinX, Extended& MinY, Extended& MaxX,
                        Extended& MaxY) noexcept
{
    detail::Box b;
    detail::AddListe(b, Liste, false, false);
    b.Ausgeben(MinX, MinY, MaxX, MaxY);
}

// Looks only at the EntryListe of each selection; the other lists are reached through
// EbenenGrenzen.
void SelektionenGrenzen(const TSelektionsListe* Liste, Extended& MinX, Extended& MinY,
                        Extended& MaxX, Extended& MaxY) noexcept
{
    detail::Box b;
    if (Liste) {
        for (const auto& s : *Liste) {
            if (s)
                detail::AddListe(b, s->EntryListe.get(), false, false);
        }
    }
    b.Ausgeben(MinX, MinY, MaxX, MaxY);
}

// ListenIndex picks one list per selection as in SelektionsListe; an unknown number leaves the box
// empty.
void EbenenGrenzen(const TEbenenListe* Liste, int ListenIndex, bool MitHilfselementen,
                   bool MitWerkzeugbreite, Extended& MinX, Extended& MinY, Extended& MaxX,
                   Extended& MaxY) noexcept
{
    detail::Box b;
    if (Liste) {
        for (const auto& ebene : *Liste) {
            if (!ebene)
                continue;
            for (const auto& s : ebene->Selektionen) {
                if (s)
                    detail::AddListe(b, detail::SelektionsListe(*s, ListenIndex), MitHilfselementen,
                                     MitWerkzeugbreite);
            }
        }
    }
    b.Ausgeben(MinX, MinY, MaxX, MaxY);
}

// Meant for showing a drawing: the box never comes out with zero width or height. Without a list
// it returns false and leaves the four limits alone.
bool BerechneZeichnungsGrenzen(const TEntityListe* Liste, bool MitHilfselementen,
                               bool MitWerkzeugbreite, Extended& MinX, Extended& MinY,
                               Extended& MaxX, Extended& MaxY) noexcept
{
    if (!Liste)
        return false;
    detail::Box b;
    for (std::size_t i = 0; i < Liste->size(); ++i) {
        // The bound is checked first, since the last elements have no successor at this distance
        // to prefetch.
        if (i + VorausLadenAbstand < Liste->size())
            ElementVorausLaden((*Liste)[i + VorausLadenAbstand].get());
        const auto& e = (*Liste)[i];
        if (!e || e->AnzeigeFarbe == DuebelFarbe || (!MitHilfselementen && IstHilfselement(*e)))
            continue;
        Extended rand = 0;
        if (MitWerkzeugbreite) {
            switch (e->Typ) {
            // For the remaining Typ values the margin stays 0 even when the tool width is asked
            // for.
            case 1: case 4: case 7: case 10: case 11: case 14:
                rand = e->WerkzeugBreite;
                break;
            default:
                break;
            }
        }
        detail::AddElement(b, *e, rand);
    }
    // A single point or an upright line has no width: X = 5 becomes -15 to 25. Height is treated
    // the same way below.
    if (b.MaxX == b.MinX) {
        b.MaxX += 20;
        b.MinX -= 20;
    }
    if (b.MaxY == b.MinY) {
        b.MaxY += 20;
        b.MinY -= 20;
    }
    // Still the start limits, so no element was counted; the range becomes -20 to 20.
    if (b.MinX == LeereGrenzeMin && b.MaxX == LeereGrenzeMax) {
        b.MinX = -20;
        b.MaxX = 20;
    }
    if (b.MinY == LeereGrenzeMin && b.MaxY == LeereGrenzeMax) {
        b.MinY = -20;
        b.MaxY = 20;
    }
    b.Ausgeben(MinX, MinY, MaxX, MaxY);
    return true;
}

bool ListeGroesserAls(const TEntityListe* Liste1, const TEntityListe* Liste2) noexcept
{
    Extended b1 = 0, h1 = 0, b2 = 0, h2 = 0;
    EntityListeGroesse(Liste1, b1, h1);
    EntityListeGroesse(Liste2, b2, h2);
    // True if the first list is larger in just one direction, so of a 10 x 5 and a 5 x 10 list
    // each is larger than the other.
    return b1 > b2 + Toleranz || h1 > h2 + Toleranz;
}

bool EntityImRechteck(const TIntDxfEntity& E, Extended Links, Extended Oben, Extended Rechts,
                      Extended Unten) noexcept
{
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!detail::ElementBox(E, minX, minY, maxX, maxY))
        return false;
    // The whole box must lie inside, edges included. Y grows upwards, so Oben must be the larger Y
    // value.
    return Links <= minX && maxX <= Rechts && Unten <= minY && maxY <= Oben;
}

void EntityListeMittelpunkt(const TEntityListe* Liste, Extended& X, Extended& Y) noexcept
{
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    EntityListeGrenzen(Liste, minX, minY, maxX, maxY);
    // Testing X is enough, because Box::Add sets X and Y together.
    if (minX == LeereGrenzeMin && maxX == LeereGrenzeMax) {
        X = 0;
        Y = 0;
        return;
    }
    X = (minX + maxX) / 2;
    Y = (minY + maxY) / 2;
}

// For a list without countable elements the result is the difference of the two start limits and
// not 0; test for that case before using it.
void EntityListeGroesse(const TEntityListe* Liste, Extended& Breite, Extended& Hoehe) noexcept
{
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    EntityListeGrenzen(Liste, minX, minY, maxX, maxY);
    Breite = maxX - minX;
    Hoehe = maxY - minY;
}

namespace detail {
// Goes through distance and direction: (10, 0) turned by 90 about (0, 0) has distance 10 and
// direction 0 and lands on (0, 10). Both are taken before P is overwritten. P.Z stays.
void DrehePunkt(TPunkt3D& P, Extended X0, Extended Y0, Extended Winkel) noexcept
{
    const Extended d = Abstand(P.X, P.Y, X0, Y0);
    const Extended w = RichtungsWinkelMitAbstand(P.X, P.Y, X0, Y0, d);
    PolarPunkt(w + Winkel, d, X0, Y0, P.X, P.Y);
}
} // namespace detail

void DreheEntityListe(TEntityListe* Liste, Extended X0, Extended Y0, Extended Winkel) noexcept
{
    if (!Liste)
        return;
    for (auto& e : *Liste) {
        if (!e)
            continue;
        switch (e->Art) {
        case entity_art::Linie:
            detail::DrehePunkt(e->P1, X0, Y0, Winkel);
            detail::DrehePunkt(e->P2, X0, Y0, Winkel);
            break;
        case entity_art::Punkt:
            detail::DrehePunkt(e->P1, X0, Y0, Winkel);
            break;
        case entity_art::Text:
            detail::DrehePunkt(e->P1, X0, Y0, Winkel);
            detail::DrehePunkt(e->P2, X0, Y0, Winkel);
            // Taken afresh from the turned points, so that the stored angle agrees with the base
            // line.
            e->Drehung = RichtungsWinkel(e->P2.X, e->P2.Y, e->P1.X, e->P1.Y);
            break;
        case entity_art::Kreis:
        case entity_art::Bogen:
            detail::DrehePunkt(e->P1, X0, Y0, Winkel);
            // The radius in P2.X stays and both angles move on: 10 to 80 turned by 30 becomes 40
            // to 110. The direction of travel is not affected.
            e->P2.Y = WinkelSumme(e->P2.Y, Winkel);
            e->P2.Z = WinkelSumme(e->P2.Z, Winkel);
            break;
        default:
            break;
        }
    }
}

namespace detail {
// The angles of an arc whose points (cos w, sin w) about its centre are mirrored in X and/or Y;
// a single mirror turns the arc's direction round.
void SpiegeleBogenWinkel(TIntDxfEntity& E, bool InX, bool InY) noexcept
{
    if (!InX && !InY)
        return;
    // Mirroring in X takes 30 to 150, mirroring in Y takes 30 to 330, and both together are a half
    // turn to 210.
    auto bild = [&](Extended W) {
        if (InX && InY)
            return NormiereWinkel(W + 180);
        return NormiereWinkel(InX ? 180 - W : -W);
    };
    // Both angles are saved first because they change places. The range 0 to 90 mirrored in X
    // becomes 90 to 180: the image of the old end is the new start.
    const Extended start = E.P2.Y, ende = E.P2.Z;
    if (InX && InY) {
        E.P2.Y = bild(start);
        E.P2.Z = bild(ende);
        return;
    }
    // The counter-clockwise range start..end becomes image(end)..image(start).
    E.P2.Y = bild(ende);
    E.P2.Z = bild(start);
    if (E.Richtung == richtung::Gegenuhrzeiger)
        E.Richtung = richtung::Uhrzeiger;
    else if (E.Richtung == richtung::Uhrzeiger)
        E.Richtung = richtung::Gegenuhrzeiger;
}
} // namespace detail

// Scales about the origin. With UmMitte the list is moved back afterwards, so that the centre of
// its box stays where it was.
void DehneEntityListe(TEntityListe* Liste, const TPunkt3D& Faktoren, bool UmMitte,
                      bool TexteLassen) noexcept
{
    const Extended fx = Faktoren.X, fy = Faktoren.Y, fz = Faktoren.Z;
    if (!Liste || (fx == 1 && fy == 1 && fz == 1))
        return;
    Extended altX = 0, altY = 0;
    if (UmMitte)
        EntityListeMittelpunkt(Liste, altX, altY);
    // For real points only; the P2 of a circle or arc must not pass through here, as its angles
    // would be scaled.
    auto skaliere = [&](TPunkt3D& p) {
        p.X *= fx;
        p.Y *= fy;
        p.Z *= fz;
    };
    for (auto& e : *Liste) {
        if (!e)
            continue;
        // The depths are scaled for every kind, also for texts that TexteLassen otherwise leaves
        // alone.
        e->EndZ *= fz;
        e->Z2 *= fz;
        e->Z3 *= fz;
        bool breite = false;
        switch (e->Art) {
        case entity_art::Linie:
            skaliere(e->P1);
            skaliere(e->P2);
            breite = true;
            break;
        case entity_art::Punkt:
            e->P1.X *= fx;
            e->P1.Y *= fy;
            breite = true;
            break;
        case entity_art::Kreis:
        case entity_art::Bogen:
            skaliere(e->P1);
            // The radius stays positive; a negative factor mirrors the arc's angles (and turns
            // its direction round when exactly one factor is negative). A circle under unequal
            // factors stays round with the X factor's size: callers that need the ellipse build
            // it themselves.
            e->P2.X *= std::fabs(fx);
            if (e->Art == entity_art::Bogen)
                detail::SpiegeleBogenWinkel(*e, fx < 0, fy < 0);
            breite = true;
            break;
        case entity_art::Text:
            if (!TexteLassen) {
                skaliere(e->P1);
                skaliere(e->P2);
                e->TextHoehe *= fy;
            }
            break;
        default:
            break;
        }
        // The width follows the larger factor by amount: factors 2 and -3 make it three times as
        // wide. A width of 0 stays 0.
        if (breite && e->LinienBreite != 0)
            e->LinienBreite *= std::max(std::fabs(fx), std::fabs(fy));
    }
    // A list centred on (10, 0) and scaled by 2 has its centre at (20, 0), so it is moved by -10
    // in X.
    if (UmMitte) {
        Extended neuX = 0, neuY = 0;
        EntityListeMittelpunkt(Liste, neuX, neuY);
        VerschiebeEntityListe(Liste, altX - neuX, altY - neuY);
    }
}

// InX changes the X values, otherwise the Y values change; the depths are mirrored at Punkt.Z in
// both cases.
void SpiegeleEntityListe(TEntityListe* Liste, const TPunkt3D& Punkt, bool InX) noexcept
{
    if (!Liste)
        return;
    // Mirror image of v about c: 3 about 10 gives 17.
    auto m = [](Extended v, Extended c) { return 2 * c - v; };
    auto spiegele = [&](Extended& X, Extended& Y) {
        if (InX)
            X = m(X, Punkt.X);
        else
            Y = m(Y, Punkt.Y);
    };
    for (auto& e : *Liste) {
        if (!e)
            continue;
        switch (e->Art) {
        case entity_art::Linie:
            spiegele(e->P1.X, e->P1.Y);
            spiegele(e->P2.X, e->P2.Y);
            e->P1.Z = m(e->P1.Z, Punkt.Z);
            e->P2.Z = m(e->P2.Z, Punkt.Z);
            break;
        case entity_art::Punkt:
        case entity_art::Kreis:
            spiegele(e->P1.X, e->P1.Y);
            e->P1.Z = m(e->P1.Z, Punkt.Z);
            e->EndZ = m(e->EndZ, Punkt.Z);
            break;
        case entity_art::Bogen: {
            // Both end points are read while centre and direction are still the old ones. They are
            // written back only after the centre has been mirrored, since the angles are relative
            // to it.
            Extended sx = 0, sy = 0, ex = 0, ey = 0;
            EntityStartPunkt(*e, sx, sy);
            EntityEndPunkt(*e, ex, ey);
            e->Richtung = e->Richtung == richtung::Gegenuhrzeiger ? richtung::Uhrzeiger
                                                                  : richtung::Gegenuhrzeiger;
            spiegele(e->P1.X, e->P1.Y);
            spiegele(sx, sy);
            spiegele(ex, ey);
            SetzeEntityStartPunkt(*e, sx, sy);
            SetzeEntityEndPunkt(*e, ex, ey);
            e->P1.Z = m(e->P1.Z, Punkt.Z);
            e->EndZ = m(e->EndZ, Punkt.Z);
            break;
        }
        case entity_art::Text: {
            if (InX) {
                // Both ends are mirrored and then exchanged, so the text still runs from P1 to P2
                // in its old X direction. With Punkt.X = 10, a text from (0, 0) to (4, 3) becomes
                // (16, 3) to (20, 0).
                const Extended d = e->P2.X - e->P1.X;
                e->P1.X = m(e->P1.X, Punkt.X) - d;
                e->P2.X = e->P1.X + d;
                std::swap(e->P1.Y, e->P2.Y);
            } else {
                const Extended d = e->P2.Y - e->P1.Y;
                e->P1.Y = m(e->P1.Y, Punkt.Y) - d;
                e->P2.Y = e->P1.Y + d;
                std::swap(e->P1.X, e->P2.X);
            }
            e->P1.Z = m(e->P1.Z, Punkt.Z);
            e->P2.Z = m(e->P2.Z, Punkt.Z);
            e->Drehung = RichtungsWinkel(e->P2.X, e->P2.Y, e->P1.X, e->P1.Y);
            break;
        }
        default:
            break;
        }
    }
}

// Finds the corner of a two-line step from P to Q, where W is the direction from P to Q. One line
// follows the next multiple of 45 above W, the other the multiple below it. From (0, 0) to (10, 5)
// W is about 26.6, so the first line rises at 45 to (5, 5) and the second runs level to Q.
void StufenEcke(Extended PX, Extended PY, Extended QX, Extended QY, Extended W, Extended& X,
                Extended& Y) noexcept
{
    // The case from 315 up keeps W = 360 from giving 405.
    const Extended h = W >= 315 ? 360 : (std::floor(W / 45) + 1) * 45;
    // Direction from Q back to the corner: h = 45 gives 180.
    const Extended l = std::fmod(h + 135, Extended(360));
    Extended hx = 0, hy = 0, lx = 0, ly = 0;
    PolarPunkt(h, 1, PX, PY, hx, hy);
    PolarPunkt(l, 1, QX, QY, lx, ly);
    // If no crossing is found, the corner is the middle of the straight line from P to Q.
    if (!SchnittGeradeGerade(PX, PY, hx, hy, QX, QY, lx, ly, false, false, X, Y))
        PolarPunkt(W, Abstand(PX, PY, QX, QY) / 2, PX, PY, X, Y);
}

namespace detail {
bool NaheVielfachemVon45(Extended W, Extended Tol) noexcept
{
    // Runs up to 360, so that an angle just below a full turn counts as close to 0.
    for (int k = 0; k <= 8; ++k) {
        if (InToleranz(W, 45 * k, Tol))
            return true;
    }
    return false;
}

// Appends the line(s) of one stair piece from P (depth ZP) to Q (depth ZQ), made from the
// template record.
void StufenStueck(TEntityListe& Ziel, const TIntDxfEntity& Vorlage, Extended PX, Extended PY,
                  Extended ZP, Extended QX, Extended QY, Extended ZQ, bool Gerade)
{
    auto linie = [&](Extended x1, Extended y1, Extended z1, Extended x2, Extended y2, Extended z2) {
        auto e = KopiereDxfEntity(Vorlage);
        e->P1 = Punkt3D(x1, y1, z1);
        e->P2 = Punkt3D(x2, y2, z2);
        e->Richtung = richtung::Vorwaerts;
        Ziel.push_back(std::move(e));
    };
    if (Gerade) {
        linie(PX, PY, ZP, QX, QY, ZQ);
        return;
    }
    Extended cx = 0, cy = 0;
    StufenEcke(PX, PY, QX, QY, RichtungsWinkel(QX, QY, PX, PY), cx, cy);
    // The corner gets the mean depth, whatever the lengths of the two lines.
    const Extended zc = (ZP + ZQ) / 2;
    linie(PX, PY, ZP, cx, cy, zc);
    linie(cx, cy, zc, QX, QY, ZQ);
}

std::size_t StufenAnzahl(Extended Laenge, Extended Stufe) noexcept
{
    // Rounds down, so a length of 10 with step 3 gives 3 pieces of 3.33 each. A length below one
    // step, or a result that is no finite number, gives one piece; a million is the upper limit.
    const Extended n = std::trunc(Laenge / Stufe);
    if (!(n >= 1) || !std::isfinite(n))
        return 1;
    return static_cast<std::size_t>(std::min(n, Extended(1000000)));
}
} // namespace detail

// Divides each slanted line, arc or circle into n pieces and draws each piece as a step of two
// lines, or as one line where the piece already has a direction that is a multiple of 45.
void ZerlegeListeInStufen(TEntityListe* Liste, Extended Stufe)
{
    if (!Liste || Liste->empty())
        return;
    // Written as a negation so that NaN also becomes 0.1.
    if (!(Stufe >= 0.1L))
        Stufe = 0.1L;
    TEntityListe ergebnis;
    for (auto& eigen : *Liste) {
        if (!eigen)
            continue;
        TIntDxfEntity& e = *eigen;
        const bool linie = e.Art == entity_art::Linie;
        const bool bogen = e.Art == entity_art::Kreis || e.Art == entity_art::Bogen;
        Extended wStart = 0;
        EntityWinkelStart(e, wStart);
        // Lines already along a multiple of 45 and kinds other than line, arc and circle move over
        // as they are.
        if ((!linie && !bogen) || (linie && detail::NaheVielfachemVon45(wStart, 0.01L))) {
            ergebnis.push_back(std::move(eigen));
            continue;
        }
        Extended sx = 0, sy = 0, ex = 0, ey = 0, sz = 0, ez = 0, laenge = 0;
        EntityStartPunkt(e, sx, sy);
        EntityEndPunkt(e, ex, ey);
        EntityStartZ(e, sz);
        EntityEndZ(e, ez);
        EntityLaenge(e, laenge);
        const std::size_t n = detail::StufenAnzahl(laenge, Stufe);
        const std::size_t erstesNeues = ergebnis.size();

        // The record becomes the template of the new lines.
        TIntDxfEntity vorlage = e;
        Extended bogenStart = 0, sweep = 0;
        if (bogen) {
            bogenStart = wStart;
            // The sign carries the direction: positive runs counter-clockwise, and any other
            // Richtung runs the opposite way.
            sweep = BogenOeffnungswinkel(e.P2.Y, e.P2.Z);
            if (e.Richtung != richtung::Gegenuhrzeiger)
                sweep = -sweep;
            vorlage.Art = entity_art::Linie;
            vorlage.Richtung = richtung::Vorwaerts;
            // The copies become lines, so the Typ values 4 to 9 are mapped onto 1 to 3, for
            // example 5 and 8 onto 2.
            switch (vorlage.Typ) {
            case 4: case 7: vorlage.Typ = 1; break;
            case 5: case 8: vorlage.Typ = 2; break;
            case 6: case 9: vorlage.Typ = 3; break;
            default: break;
            }
        }
        Extended px = sx, py = sy, pz = sz;
        for (std::size_t i = 1; i <= n; ++i) {
            const Extended f = Extended(i) / Extended(n);
            // The last piece takes the stored end point and depth instead of computed ones, so
            // that rounding leaves no gap to the next element.
            Extended qx = ex, qy = ey;
            const Extended qz = i == n ? ez : sz + (ez - sz) * f;
            if (i < n) {
                if (linie) {
                    qx = sx + (ex - sx) * f;
                    qy = sy + (ey - sy) * f;
                } else {
                    PolarPunkt(bogenStart + sweep * f, e.P2.X, e.P1.X, e.P1.Y, qx, qy);
                }
            }
            // Asked for arcs only: a line with such a direction was moved over unchanged above,
            // and its pieces all share its direction.
            const bool gerade = bogen
                && detail::NaheVielfachemVon45(RichtungsWinkel(qx, qy, px, py), 0.001L);
            detail::StufenStueck(ergebnis, vorlage, px, py, pz, qx, qy, qz, gerade);
            px = qx;
            py = qy;
            pz = qz;
        }
        // The copies all inherit the template's Marke. A negative value marks the chain start, so
        // it may remain on the first new line alone.
        for (std::size_t k = erstesNeues + 1; k < ergebnis.size(); ++k)
            ergebnis[k]->Marke = std::abs(ergebnis[k]->Marke);
        // Frees the replaced element; e refers to it and must not be used from here on.
        eigen.reset();
    }
    // The list is refilled only now, in the same order but without its null entries.
    Liste->clear();
    for (auto& e : ergebnis)
        Liste->push_back(std::move(e));
}

} // namespace veltocam::drawing

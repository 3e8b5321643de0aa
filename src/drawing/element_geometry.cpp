/*
 * Reads and changes the ends, angles and depths of drawing elements and computes centres,
 * parallels, joints and splits from them. A line keeps two points; an arc or circle keeps its
 * centre in P1 and its radius and two angles, in degrees counter-clockwise, in P2. Richtung
 * decides which stored end counts as the start, and small helpers do that translation for the
 * public functions, so reversing an element leaves its coordinates alone. The readers of end
 * points and angles leave their outputs untouched for kinds they do not handle, so callers preset
 * them. Several centre computations need the old centre to choose between two solutions.
 */
#include "drawing/element_geometry.h"

#include "drawing/geometry_points.h"
#include "drawing/intersections.h"

#include <cmath>

namespace veltocam::drawing {

namespace detail {

bool IstLinie(const TIntDxfEntity& E) noexcept
{
    return E.Art == entity_art::Linie;
}

bool IstKreisOderBogen(const TIntDxfEntity& E) noexcept
{
    return E.Art == entity_art::Kreis || E.Art == entity_art::Bogen;
}

void KreisPunkt(const TIntDxfEntity& E, Extended Winkel, Extended& X, Extended& Y) noexcept
{
    PolarPunkt(Winkel, E.P2.X, E.P1.X, E.P1.Y, X, Y);
}

// The stored line point that traversal starts (Start) or ends at.
TPunkt3D& LinienPunkt(TIntDxfEntity& E, bool Start) noexcept
{
    // Any Richtung other than Vorwaerts counts as backwards: a backwards line stored from (0,0) to
    // (10,0) starts at P2, (10,0).
    const bool vorwaerts = E.Richtung == richtung::Vorwaerts;
    return (vorwaerts == Start) ? E.P1 : E.P2;
}

const TPunkt3D& LinienPunkt(const TIntDxfEntity& E, bool Start) noexcept
{
    const bool vorwaerts = E.Richtung == richtung::Vorwaerts;
    return (vorwaerts == Start) ? E.P1 : E.P2;
}

// The stored arc angle at which traversal starts (Start) or ends.
Extended& BogenWinkel(TIntDxfEntity& E, bool Start) noexcept
{
    // An arc stored from 0 to 90 degrees starts at 0 when it runs counter-clockwise and at 90 when
    // it runs clockwise. The result is a reference, so setters can write through it.
    const bool gegenUhr = E.Richtung == richtung::Gegenuhrzeiger;
    return (gegenUhr == Start) ? E.P2.Y : E.P2.Z;
}

Extended BogenWinkel(const TIntDxfEntity& E, bool Start) noexcept
{
    const bool gegenUhr = E.Richtung == richtung::Gegenuhrzeiger;
    return (gegenUhr == Start) ? E.P2.Y : E.P2.Z;
}

void TextDrehungErneuern(TIntDxfEntity& E) noexcept
{
    // RichtungsWinkel takes the target point first and the base point second, so this is the
    // direction from P1 to P2.
    E.Drehung = RichtungsWinkel(E.P2.X, E.P2.Y, E.P1.X, E.P1.Y);
}

// Result in degrees. A ratio pushed slightly above 1 by rounding, or a division by a zero radius,
// makes acos return NaN; 0 then stands for a centre on the chord.
Extended Arccos(Extended Verhaeltnis) noexcept
{
    const Extended a = BogenmassZuGrad(std::acos(Verhaeltnis));
    return std::isfinite(a) ? a : 0;
}

bool AufKreis(Extended R, Extended MX, Extended MY, Extended X, Extended Y) noexcept
{
    return std::abs(R - Abstand(MX, MY, X, Y)) <= 0.0001L;
}

// Raises R to half the chord c plus 0.00001 when it is too small; false when it was raised.
bool RadiusFuerSehne(Extended& R, Extended c) noexcept
{
    if (R >= c / 2)
        return true;
    // The small surplus keeps the ratio c / (2 * R) below 1 for the arc cosine that follows: a
    // chord of 10 with radius 4 gives 5.00001.
    R = c / 2 + 0.00001L;
    return false;
}

// Outcome of KreisKandidaten: with AufKreis nothing was changed, with KurzeSehne the radius is
// already replaced but no candidate is set, and only with Berechnet are both candidate centres
// valid.
enum class Kandidaten { AufKreis, KurzeSehne, Berechnet };

// Steps shared by the refits of a circle through P and Q: radius := mean distance of the old
// centre, raised to half the chord; the two candidate centres right and left of P->Q.
Kandidaten KreisKandidaten(Extended& R, Extended MX, Extended MY, Extended X1, Extended Y1,
                           Extended X2, Extended Y2, Extended& AX, Extended& AY, Extended& BX,
                           Extended& BY) noexcept
{
    // Both points already fit the circle, so radius and centre stay exactly as they are instead of
    // drifting by rounding with repeated calls.
    if (AufKreis(R, MX, MY, X1, Y1) && AufKreis(R, MX, MY, X2, Y2))
        return Kandidaten::AufKreis;
    R = (Abstand(MX, MY, X1, Y1) + Abstand(MX, MY, X2, Y2)) / 2;
    const Extended c = Abstand(X1, Y1, X2, Y2);
    // Two points this close give no dependable chord direction, so no centre is derived from them.
    if (c < 0.01L)
        return Kandidaten::KurzeSehne;
    if (R < c / 2)
        R = c / 2;
    // Angle at P between the chord and the radius, from cos m = (c / 2) / R: chord 6 and radius 5
    // give 53.13 degrees. When R was raised to c / 2 it is 0 and both candidates fall on the
    // middle of the chord.
    const Extended m = Arccos(c / (2 * R));
    const Extended t = RichtungsWinkel(X2, Y2, X1, Y1);
    PolarPunkt(t - m, R, X1, Y1, AX, AY);
    PolarPunkt(t + m, R, X1, Y1, BX, BY);
    return Kandidaten::Berechnet;
}

// Shared by the whole program part that moves end points; as long as it is null, Piepen stays
// silent.
TSignalton Signalton = nullptr;

void Piepen(bool MitTon) noexcept
{
    if (MitTon && Signalton)
        Signalton();
}

} // namespace detail

namespace detail {
// Start (Start set) or end point in traversal order.
void Endpunkt(const TIntDxfEntity& E, bool Start, Extended& X, Extended& Y) noexcept
{
    switch (E.Art) {
    case entity_art::Linie: {
        const TPunkt3D& p = LinienPunkt(E, Start);
        X = p.X;
        Y = p.Y;
        break;
    }
    case entity_art::Kreis:
    case entity_art::Bogen:
        // With Typ Bohrung the element counts as a single place, its centre, so start and end
        // coincide.
        if (E.Typ == cnc_entity_type::Bohrung) {
            X = E.P1.X;
            Y = E.P1.Y;
        } else {
            KreisPunkt(E, BogenWinkel(E, Start), X, Y);
        }
        break;
    case entity_art::Punkt:
        X = E.P1.X;
        Y = E.P1.Y;
        break;
    // Richtung plays no part for a text: P1 is its start and P2 its end.
    case entity_art::Text: {
        const TPunkt3D& p = Start ? E.P1 : E.P2;
        X = p.X;
        Y = p.Y;
        break;
    }
    default:
        break;
    }
}

// Line and text: the direction from this end towards the other; arc: the angle of this end.
void EndWinkel(const TIntDxfEntity& E, bool Start, Extended& W) noexcept
{
    switch (E.Art) {
    case entity_art::Linie: {
        // At the end this points back along the line: from (0,0) to (10,0) the start angle is 0
        // and the end angle 180. Callers that need the direction of travel at the end must allow
        // for that.
        const TPunkt3D& hier = LinienPunkt(E, Start);
        const TPunkt3D& dort = LinienPunkt(E, !Start);
        W = RichtungsWinkel(dort.X, dort.Y, hier.X, hier.Y);
        break;
    }
    case entity_art::Kreis:
    case entity_art::Bogen:
        // This is the angle seen from the centre, not the tangent.
        W = BogenWinkel(E, Start);
        break;
    case entity_art::Punkt:
        W = 0;
        break;
    case entity_art::Text: {
        const TPunkt3D& hier = Start ? E.P1 : E.P2;
        const TPunkt3D& dort = Start ? E.P2 : E.P1;
        W = RichtungsWinkel(dort.X, dort.Y, hier.X, hier.Y);
        break;
    }
    default:
        break;
    }
}

// Only the named end is changed, except for a text, which moves as a whole, and for Typ Bohrung,
// where the centre moves.
void SetzeEndpunkt(TIntDxfEntity& E, bool Start, Extended X, Extended Y) noexcept
{
    switch (E.Art) {
    case entity_art::Linie: {
        TPunkt3D& p = LinienPunkt(E, Start);
        p.X = X;
        p.Y = Y;
        break;
    }
    case entity_art::Kreis:
    case entity_art::Bogen:
        if (E.Typ == cnc_entity_type::Bohrung) {
            E.P1.X = X;
            E.P1.Y = Y;
        } else {
            // Centre and radius stay, so only the direction of (X, Y) from the centre counts; a
            // point off the circle ends up on it, on the same ray.
            BogenWinkel(E, Start) = RichtungsWinkel(X, Y, E.P1.X, E.P1.Y);
        }
        break;
    case entity_art::Punkt:
        E.P1.X = X;
        E.P1.Y = Y;
        break;
    case entity_art::Text: {
        // The text keeps its length and direction: the other end moves along.
        TPunkt3D& hier = Start ? E.P1 : E.P2;
        TPunkt3D& dort = Start ? E.P2 : E.P1;
        // The offset is taken from the old position of this end, so the other end must move before
        // hier is overwritten.
        dort.X += X - hier.X;
        dort.Y += Y - hier.Y;
        hier.X = X;
        hier.Y = Y;
        TextDrehungErneuern(E);
        break;
    }
    default:
        break;
    }
}

// Line: turned about this end; arc: this end's angle := W; text: the other end moves.
void SetzeEndWinkel(TIntDxfEntity& E, bool Start, Extended W) noexcept
{
    switch (E.Art) {
    case entity_art::Linie: {
        const TPunkt3D& hier = LinienPunkt(E, Start);
        TPunkt3D& dort = LinienPunkt(E, !Start);
        // The length is taken before the other end is overwritten, so turning the line keeps it.
        const Extended l = Abstand(hier.X, hier.Y, dort.X, dort.Y);
        PolarPunkt(W, l, hier.X, hier.Y, dort.X, dort.Y);
        break;
    }
    case entity_art::Kreis:
    case entity_art::Bogen:
        BogenWinkel(E, Start) = W;
        break;
    case entity_art::Text: {
        const TPunkt3D& hier = Start ? E.P1 : E.P2;
        TPunkt3D& dort = Start ? E.P2 : E.P1;
        const Extended l = Abstand(hier.X, hier.Y, dort.X, dort.Y);
        PolarPunkt(W, l, hier.X, hier.Y, dort.X, dort.Y);
        // Seen from P1, W is the text direction itself. Seen from P2 it points backwards, so the
        // rotation is derived anew: W = 180 at the end leaves a rotation of 0.
        if (Start)
            E.Drehung = W;
        else
            TextDrehungErneuern(E);
        break;
    }
    default:
        break;
    }
}
} // namespace detail

void EntityStartPunkt(const TIntDxfEntity& E, Extended& X, Extended& Y) noexcept
{
    detail::Endpunkt(E, true, X, Y);
}

void EntityEndPunkt(const TIntDxfEntity& E, Extended& X, Extended& Y) noexcept
{
    detail::Endpunkt(E, false, X, Y);
}

// The point halfway along the element, not the centre of a circle, except for Typ Bohrung.
void EntityMittelPunkt(const TIntDxfEntity& E, Extended& X, Extended& Y) noexcept
{
    switch (E.Art) {
    case entity_art::Linie:
    case entity_art::Text:
        X = (E.P1.X + E.P2.X) / 2;
        Y = (E.P1.Y + E.P2.Y) / 2;
        break;
    case entity_art::Kreis:
    case entity_art::Bogen:
        if (E.Typ == cnc_entity_type::Bohrung) {
            X = E.P1.X;
            Y = E.P1.Y;
        } else if (E.Art == entity_art::Bogen) {
            // Half the opening is added to the first angle instead of averaging both: for an arc
            // from 350 to 10 degrees the average would be 180, on the far side.
            detail::KreisPunkt(E, E.P2.Y + BogenOeffnungswinkel(E.P2.Y, E.P2.Z) / 2, X, Y);
        } else {
            detail::KreisPunkt(E, 180, X, Y);
        }
        break;
    case entity_art::Punkt:
        // The result lies P2.X to the left of P1, and on P1 itself when P2.X is 0.
        PolarPunkt(180, E.P2.X, E.P1.X, E.P1.Y, X, Y);
        break;
    default:
        break;
    }
}

void EntityWinkelStart(const TIntDxfEntity& E, Extended& W) noexcept
{
    detail::EndWinkel(E, true, W);
}

void EntityWinkelEnde(const TIntDxfEntity& E, Extended& W) noexcept
{
    detail::EndWinkel(E, false, W);
}

namespace detail {
// Points into E, so the pointer is valid only as long as the element. Null means the kind has no
// depth; readers then leave their output alone and setters do nothing.
Extended* StartZFeld(TIntDxfEntity& E) noexcept
{
    switch (E.Art) {
    case entity_art::Linie:
        return &LinienPunkt(E, true).Z;
    case entity_art::Kreis:
    case entity_art::Bogen:
    case entity_art::Punkt:
    case entity_art::Text:
        return &E.P1.Z;
    default:
        return nullptr;
    }
}

Extended* EndZFeld(TIntDxfEntity& E) noexcept
{
    switch (E.Art) {
    case entity_art::Linie:
        return &LinienPunkt(E, false).Z;
    case entity_art::Kreis:
    case entity_art::Bogen:
    case entity_art::Punkt:
        // For an arc P2.Z is an angle and P1 is the centre, so the end depth needs a field of its
        // own.
        return &E.EndZ;
    case entity_art::Text:
        return &E.P2.Z;
    default:
        return nullptr;
    }
}
} // namespace detail

void EntityStartZ(const TIntDxfEntity& E, Extended& Z) noexcept
{
    // The cast only lets the reader share the field lookup with the setter; nothing is written
    // through the pointer.
    if (const Extended* f = detail::StartZFeld(const_cast<TIntDxfEntity&>(E)))
        Z = *f;
}

void EntityEndZ(const TIntDxfEntity& E, Extended& Z) noexcept
{
    if (const Extended* f = detail::EndZFeld(const_cast<TIntDxfEntity&>(E)))
        Z = *f;
}

void SetzeEntityStartZ(TIntDxfEntity& E, Extended Z) noexcept
{
    if (Extended* f = detail::StartZFeld(E))
        *f = Z;
}

void SetzeEntityEndZ(TIntDxfEntity& E, Extended Z) noexcept
{
    if (Extended* f = detail::EndZFeld(E))
        *f = Z;
}

void SetzeEntityStartPunkt(TIntDxfEntity& E, Extended X, Extended Y) noexcept
{
    detail::SetzeEndpunkt(E, true, X, Y);
}

void SetzeEntityEndPunkt(TIntDxfEntity& E, Extended X, Extended Y) noexcept
{
    detail::SetzeEndpunkt(E, false, X, Y);
}

void SetzeEntityWinkelStart(TIntDxfEntity& E, Extended W) noexcept
{
    detail::SetzeEndWinkel(E, true, W);
}

void SetzeEntityWinkelEnde(TIntDxfEntity& E, Extended W) noexcept
{
    detail::SetzeEndWinkel(E, false, W);
}

// The function is called from noexcept code, so it must not throw. Passing null turns the tone
// off.
void SetzeSignalton(TSignalton Ton) noexcept
{
    detail::Signalton = Ton;
}

namespace detail {
// Moves one end of an element to (X, Y); an arc keeps the other end and its radius (raised
// when too small for the new chord, with the beep when asked) and gets a new centre.
void VerschiebeEndpunkt(TIntDxfEntity& E, bool Start, bool MitTon, Extended X, Extended Y) noexcept
{
    if (!IstKreisOderBogen(E)) {
        SetzeEndpunkt(E, Start, X, Y);
        return;
    }
    // The fixed end is read before centre and radius change, since an arc's end points exist only
    // through them.
    Extended ax = 0, ay = 0; // the other end stays
    Endpunkt(E, !Start, ax, ay);
    Extended r = E.P2.X, mx = E.P1.X, my = E.P1.Y;
    const bool ok = Start ? MittelpunktAusRadius(r, mx, my, ax, ay, X, Y)
                          : MittelpunktAusRadius(r, mx, my, X, Y, ax, ay);
    // Not ok means the radius had to be raised; the move is still carried out with the larger one.
    if (!ok)
        Piepen(MitTon);
    E.P1.X = mx;
    E.P1.Y = my;
    E.P2.X = r;
    // Both angles are measured from the centre, so the end that stays in place needs a new angle
    // too.
    SetzeEndpunkt(E, true, Start ? X : ax, Start ? Y : ay);
    SetzeEndpunkt(E, false, Start ? ax : X, Start ? ay : Y);
}
} // namespace detail

void VerschiebeEntityStartPunkt(TIntDxfEntity& E, bool MitTon, Extended X, Extended Y) noexcept
{
    detail::VerschiebeEndpunkt(E, true, MitTon, X, Y);
}

void VerschiebeEntityEndPunkt(TIntDxfEntity& E, bool MitTon, Extended X, Extended Y) noexcept
{
    detail::VerschiebeEndpunkt(E, false, MitTon, X, Y);
}

// P1 stays and P2 moves along the present direction, which must be read before P2 is overwritten.
void SetzeTextLaenge(TIntDxfEntity& E, Extended L) noexcept
{
    if (E.Art != entity_art::Text)
        return;
    const Extended w = RichtungsWinkel(E.P2.X, E.P2.Y, E.P1.X, E.P1.Y);
    PolarPunkt(w, L, E.P1.X, E.P1.Y, E.P2.X, E.P2.Y);
    E.Drehung = w;
}

void SetzeTextLaengeMitBreitenfaktor(TIntDxfEntity& E, Extended L) noexcept
{
    if (E.Art != entity_art::Text)
        return;
    // Length the text would have at width factor 1. Length 20 at factor 2 gives 10; stretched to
    // 30, the new factor is 3. It has to be measured before the text is resized.
    Extended a = Abstand(E.P1.X, E.P1.Y, E.P2.X, E.P2.Y);
    if (E.BreitenFaktor > 0)
        a /= E.BreitenFaktor;
    SetzeTextLaenge(E, L);
    if (a > 0) {
        E.BreitenFaktor = Abstand(E.P1.X, E.P1.Y, E.P2.X, E.P2.Y) / a;
        // The factor must stay positive and finite, as a later call divides by it; a new length of
        // 0 therefore resets it to 1.
        if (!(E.BreitenFaktor > 0) || !std::isfinite(E.BreitenFaktor))
            E.BreitenFaktor = 1;
    }
}

// The stored points and angles stay; start and end swap because the helpers read them through
// Richtung. Other values of Richtung are kept, and the same element is returned so that calls can
// be chained.
TIntDxfEntity& RichtungUmkehren(TIntDxfEntity& E) noexcept
{
    switch (E.Richtung) {
    case richtung::Rueckwaerts: E.Richtung = richtung::Vorwaerts; break;
    case richtung::Vorwaerts: E.Richtung = richtung::Rueckwaerts; break;
    case richtung::Uhrzeiger: E.Richtung = richtung::Gegenuhrzeiger; break;
    case richtung::Gegenuhrzeiger: E.Richtung = richtung::Uhrzeiger; break;
    default: break;
    }
    return E;
}

// A Richtung other than Uhrzeiger asks for counter-clockwise; elements that are neither circle nor
// arc give false.
bool PruefeBogenRichtung(const TIntDxfEntity& E, std::uint8_t Richtung) noexcept
{
    if (!detail::IstKreisOderBogen(E))
        return false;
    return Richtung == richtung::Uhrzeiger ? E.Richtung == richtung::Uhrzeiger
                                           : E.Richtung == richtung::Gegenuhrzeiger;
}

// Refits the circle through both points and takes the candidate centre closer to the old one, the
// second on a tie. R is input and output: for a very short chord it becomes the mean distance
// while the centre stays.
void KorrigiereMittelpunktNaechster(Extended& R, Extended& MX, Extended& MY, Extended X1,
                                    Extended Y1, Extended X2, Extended Y2) noexcept
{
    Extended ax = 0, ay = 0, bx = 0, by = 0;
    if (detail::KreisKandidaten(R, MX, MY, X1, Y1, X2, Y2, ax, ay, bx, by)
        != detail::Kandidaten::Berechnet)
        return;
    if (Abstand(ax, ay, MX, MY) < Abstand(bx, by, MX, MY)) {
        MX = ax;
        MY = ay;
    } else {
        MX = bx;
        MY = by;
    }
}

void KorrigiereMittelpunktSeite(Extended& R, Extended& MX, Extended& MY, Extended X1, Extended Y1,
                                Extended X2, Extended Y2, Extended X3, Extended Y3, Extended X4,
                                Extended Y4) noexcept
{
    Extended ax = 0, ay = 0, bx = 0, by = 0;
    if (detail::KreisKandidaten(R, MX, MY, X1, Y1, X2, Y2, ax, ay, bx, by)
        != detail::Kandidaten::Berechnet)
        return;
    // Finds the side of the line from point 3 to point 4 on which the old centre lies. A
    // difference of 0 to 180 means right: line direction 90 and centre direction 30 give 60. The
    // candidate on the same side of the line from point 1 to point 2 is taken.
    const Extended d = WinkelDifferenz(RichtungsWinkel(X4, Y4, X3, Y3), RichtungsWinkel(MX, MY, X3, Y3));
    if (0 <= d && d <= 180) {
        MX = ax;
        MY = ay;
    } else {
        MX = bx;
        MY = by;
    }
}

// Point 2 becomes the start and point 1 the end in the direction of travel. False means the
// element is unchanged, either because it is no arc or because the refit was undone; a very short
// chord gives true, also without a change.
bool SetzeBogenEndpunkte(TIntDxfEntity& E, Extended X1, Extended Y1, Extended X2,
                         Extended Y2) noexcept
{
    if (E.Art != entity_art::Bogen)
        return false;
    // Works on copies, so leaving early does not touch the element.
    Extended r = E.P2.X, mx = E.P1.X, my = E.P1.Y;
    Extended ax = 0, ay = 0, bx = 0, by = 0;
    const auto k = detail::KreisKandidaten(r, mx, my, X1, Y1, X2, Y2, ax, ay, bx, by);
    if (k == detail::Kandidaten::KurzeSehne)
        return true;
    if (k == detail::Kandidaten::Berechnet) {
        const bool ersterNaeher = Abstand(ax, ay, mx, my) < Abstand(bx, by, mx, my);
        mx = ersterNaeher ? ax : bx;
        my = ersterNaeher ? ay : by;
    }
    const TIntDxfEntity gesichert = E;
    E.P1.X = mx;
    E.P1.Y = my;
    E.P2.X = r;
    SetzeEntityStartPunkt(E, X2, Y2);
    SetzeEntityEndPunkt(E, X1, Y1);
    const Extended alt = BogenOeffnungswinkel(gesichert.P2.Y, gesichert.P2.Z);
    const Extended neu = BogenOeffnungswinkel(E.P2.Y, E.P2.Z);
    // A jump of more than 180 degrees shows that the arc has flipped to its complement, for
    // example from 40 to 320; the saved element is then put back whole.
    if (std::abs(neu - alt) > 180) {
        E = gesichert;
        return false;
    }
    return true;
}

// Keeps the new centre on the side of the chord where the old one lay. Points (0,0) and (6,0),
// radius 5 and old centre (3,3) give 0 + 53.13 degrees and the centre (3,4). False only tells that
// R was raised; the centre is set all the same.
bool MittelpunktAusRadius(Extended& R, Extended& MX, Extended& MY, Extended X1, Extended Y1,
                          Extended X2, Extended Y2) noexcept
{
    if (detail::AufKreis(R, MX, MY, X1, Y1) && detail::AufKreis(R, MX, MY, X2, Y2))
        return true;
    const Extended c = Abstand(X1, Y1, X2, Y2);
    if (c < 0.01L)
        return true;
    const bool ok = detail::RadiusFuerSehne(R, c);
    const Extended r = detail::Arccos(c / (2 * R));
    const Extended l = RichtungsWinkel(X2, Y2, X1, Y1);
    const Extended h = RichtungsWinkel(MX, MY, X1, Y1);
    const Extended d = WinkelDifferenz(l, h);
    PolarPunkt((0 <= d && d <= 180) ? l - r : l + r, R, X1, Y1, MX, MY);
    return ok;
}

// The sign of R selects the other of the two centres, and R comes back positive. Clockwise from
// (0,0) to (6,0), R = 5 gives the centre (3,4) and R = -5 gives (3,-4). As above, false reports a
// raised radius.
bool MittelpunktAusRadiusUndRichtung(std::uint8_t Richtung, Extended& R, Extended& MX,
                                     Extended& MY, Extended X1, Extended Y1, Extended X2,
                                     Extended Y2) noexcept
{
    const bool negativ = R < 0;
    R = std::abs(R);
    const Extended c = Abstand(X1, Y1, X2, Y2);
    if (c < 0.01L)
        return true;
    const bool ok = detail::RadiusFuerSehne(R, c);
    const Extended r = detail::Arccos(c / (2 * R));
    const Extended g = RichtungsWinkel(X2, Y2, X1, Y1);
    const bool plus = (Richtung == richtung::Uhrzeiger) != negativ;
    PolarPunkt(plus ? g + r : g - r, R, X1, Y1, MX, MY);
    return ok;
}

bool MittelpunktAusOeffnungswinkel(Extended& R, Extended& MX, Extended& MY, Extended X1,
                                   Extended Y1, Extended X2, Extended Y2,
                                   Extended Winkel) noexcept
{
    const Extended c = Abstand(X1, Y1, X2, Y2);
    const Extended s = std::sin(GradZuBogenmass(Winkel / 2));
    // A chord near zero or an opening near a full turn does not determine a circle. R and the
    // centre keep their values on this and the next exit.
    if (c < 0.01L || Winkel > 359.9L || Winkel == 0 || s == 0 || !std::isfinite(s))
        return false;
    // From chord = 2 * R * sin(opening / 2): a chord of 10 and 180 degrees give radius 5, 90
    // degrees give 7.071.
    const Extended radius = c / s / 2;
    if (!std::isfinite(radius))
        return false;
    R = radius;
    const Extended l = detail::Arccos(c / (2 * R));
    const Extended h = RichtungsWinkel(X2, Y2, X1, Y1);
    PolarPunkt((0 <= Winkel && Winkel <= 180) ? h - l : h + l, R, X1, Y1, MX, MY);
    return true;
}

void EntityBogenMittelpunkt(const TIntDxfEntity& E, Extended R, Extended& MX,
                            Extended& MY) noexcept
{
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    EntityStartPunkt(E, sx, sy);
    EntityEndPunkt(E, ex, ey);
    const Extended a = Abstand(sx, sy, ex, ey) / 2;
    // No circle of this radius reaches both ends, so the present centre is handed back.
    if (R < a) {
        MX = E.P1.X;
        MY = E.P1.Y;
        return;
    }
    const Extended w = RichtungsWinkel(ex, ey, sx, sy)
        + (E.Richtung == richtung::Uhrzeiger ? -90 : 90);
    // The centre lies on the perpendicular through the middle of the chord, by Pythagoras: half
    // chord 3 and radius 5 give a distance of 4. Left for counter-clockwise and right for
    // clockwise selects the arc of at most 180 degrees.
    PolarPunkt(w, std::sqrt(R * R - a * a), (sx + ex) / 2, (sy + ey) / 2, MX, MY);
}

namespace detail {
// Moves (X, Y) along the circle (MX, MY, R) by the chord length |Laenge|, counter-clockwise
// when GegenUhr is set, else clockwise; stays when the circles do not meet twice.
void VerschiebeAufKreis(Extended& X, Extended& Y, Extended Laenge, bool GegenUhr, Extended MX,
                        Extended MY, Extended R) noexcept
{
    // Written as a negation so that NaN also leaves the point in place.
    if (!(std::abs(Laenge) > 0.0001L))
        return;
    Extended ax = 0, ay = 0, bx = 0, by = 0;
    // A circle of radius |Laenge| around the point cuts the base circle in the two places at that
    // chord length, one ahead and one behind.
    if (SchnittKreisKreis(R, MX, MY, std::abs(Laenge), X, Y, X, Y, ax, ay, bx, by) != 2)
        return;
    const Extended w = RichtungsWinkel(X, Y, MX, MY);
    // A difference below 180 degrees, seen from the centre, means that candidate a lies ahead
    // counter-clockwise.
    const bool aVoraus = WinkelDifferenz(RichtungsWinkel(ax, ay, MX, MY), w) < 180;
    const bool nimmA = aVoraus == GegenUhr;
    X = nimmA ? ax : bx;
    Y = nimmA ? ay : by;
}
} // namespace detail

void VerschiebeBogenEnden(Extended& XA, Extended& YA, Extended& XB, Extended& YB,
                          Extended LaengeA, Extended LaengeB, Extended MX, Extended MY,
                          Extended R) noexcept
{
    detail::VerschiebeAufKreis(XA, YA, LaengeA, LaengeA >= 0, MX, MY, R);
    // The sign test is the reverse of the one for A: a positive length moves A counter-clockwise
    // and B clockwise, so positive lengths lengthen the arc that runs counter-clockwise from B to
    // A.
    detail::VerschiebeAufKreis(XB, YB, LaengeB, LaengeB < 0, MX, MY, R);
}

void VerlaengereStrecke(Extended& X1, Extended& Y1, Extended& X2, Extended& Y2, Extended L1,
                        Extended L2) noexcept
{
    Extended d = Abstand(X1, Y1, X2, Y2);
    if (std::abs(L1) > 0.0001L) {
        PolarPunkt(RichtungsWinkel(X1, Y1, X2, Y2), d + L1, X2, Y2, X1, Y1);
        // The first end has moved, so the second must be placed from the new length: 10 with L1 =
        // 2 and L2 = 3 grows to 12 and then 15. Negative values shorten.
        d += L1;
    }
    if (std::abs(L2) > 0.0001L)
        PolarPunkt(RichtungsWinkel(X2, Y2, X1, Y1), d + L2, X1, Y1, X2, Y2);
}

// Leaves E unchanged and returns only points. For an arc the chord between its ends is extended,
// not the curve.
void VerlaengereEntity(const TIntDxfEntity& E, Extended L1, Extended L2, Extended& X1,
                       Extended& Y1, Extended& X2, Extended& Y2) noexcept
{
    EntityStartPunkt(E, X1, Y1);
    EntityEndPunkt(E, X2, Y2);
    VerlaengereStrecke(X1, Y1, X2, Y2, L1, L2);
}

void BerechneParallelGerade(const TIntDxfEntity& E, std::uint8_t Seite, Extended Abstand,
                            Extended& X1, Extended& Y1, Extended& X2, Extended& Y2) noexcept
{
    Extended sx = 0, sy = 0, ex = 0, ey = 0, w = 0;
    EntityStartPunkt(E, sx, sy);
    EntityEndPunkt(E, ex, ey);
    EntityWinkelEnde(E, w);
    // The end angle points back along the line, so adding 90 leads to the right of travel: (0,0)
    // to (10,0) with Seite 2 and distance 1 gives (0,-1) and (10,-1). Any other Seite lies to the
    // left.
    w += (Seite == 2) ? 90 : -90;
    PolarPunkt(w, Abstand, sx, sy, X1, Y1);
    PolarPunkt(w, Abstand, ex, ey, X2, Y2);
}

void BerechneParallelGeradenBeidseitig(Extended X1, Extended Y1, Extended X2, Extended Y2,
                                       Extended Abstand, Extended& XL1, Extended& YL1,
                                       Extended& XR1, Extended& YR1, Extended& XR2,
                                       Extended& YR2, Extended& XL2, Extended& YL2) noexcept
{
    // This angle points forwards, so here plus 90 is left and minus 90 right. The four points are
    // produced in order around the rectangle.
    const Extended w = RichtungsWinkel(X2, Y2, X1, Y1);
    PolarPunkt(w + 90, Abstand, X1, Y1, XL1, YL1);
    PolarPunkt(w - 90, Abstand, X1, Y1, XR1, YR1);
    PolarPunkt(w - 90, Abstand, X2, Y2, XR2, YR2);
    PolarPunkt(w + 90, Abstand, X2, Y2, XL2, YL2);
}

void ParallelBogenRadius(const TIntDxfEntity& E, std::uint8_t Seite, Extended Abstand,
                         Extended& R) noexcept
{
    const bool uhr = E.Richtung == richtung::Uhrzeiger;
    // Seite 2 is the right side, where the centre of a clockwise arc lies, so the parallel runs
    // inside and its radius shrinks. An inward distance beyond the radius makes R negative, which
    // callers have to expect.
    const bool innen = (Seite == 2) == uhr;
    R = innen ? E.P2.X - Abstand : E.P2.X + Abstand;
}

// Returns 0 for an intersection, 1, 2 or 3 when the start, end or middle of E2 was chosen instead,
// and -1 with the point (0,0) when an element is null.
int BerechneAnschlussPunkt(const TIntDxfEntity* E1, const TIntDxfEntity* E2, Extended& X,
                           Extended& Y) noexcept
{
    if (!E1 || !E2) {
        X = 0;
        Y = 0;
        return -1;
    }
    EntityEndPunkt(*E1, X, Y);
    Extended xa = 0, ya = 0, xb = 0, yb = 0;
    const int n = SchnittEntityEntity(*E2, *E1, 0.1L, 0.1L, xa, ya, xb, yb);
    if (n == 1) {
        X = xa;
        Y = ya;
        return 0;
    }
    if (n >= 2) {
        X = xb;
        Y = yb;
        return 0;
    }
    // Preset with the end of E1, so a kind without such a point counts as distance 0 rather than
    // an undefined value.
    Extended sx = X, sy = Y, ex = X, ey = Y, mx = X, my = Y;
    EntityStartPunkt(*E2, sx, sy);
    EntityEndPunkt(*E2, ex, ey);
    EntityMittelPunkt(*E2, mx, my);
    const Extended ds = Abstand(sx, sy, X, Y);
    const Extended de = Abstand(ex, ey, X, Y);
    const Extended dm = Abstand(mx, my, X, Y);
    // The comparisons are strict, so a tie for the smallest distance falls through to the end
    // point of E2.
    if (dm < ds && dm < de) {
        X = mx;
        Y = my;
        return 3;
    }
    if (ds < de && ds < dm) {
        X = sx;
        Y = sy;
        return 1;
    }
    X = ex;
    Y = ey;
    return 2;
}

// The order of the arguments matters: it is the end of E1 that must meet the start of E2.
bool PruefeAnschluss(const TIntDxfEntity& E1, const TIntDxfEntity& E2, Extended Tol) noexcept
{
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    EntityStartPunkt(E2, sx, sy);
    EntityEndPunkt(E1, ex, ey);
    return PunktGleich(sx, sy, ex, ey, Tol);
}

void TeileEntity(const TIntDxfEntity& E, std::unique_ptr<TIntDxfEntity>& Teil1,
                 std::unique_ptr<TIntDxfEntity>& Teil2, Extended X, Extended Y,
                 Extended MinLaenge)
{
    // Parts that already exist are overwritten in place, missing ones are created as copies. A
    // circle that is cut is open, hence it becomes an arc.
    for (auto* teil : {&Teil1, &Teil2}) {
        if (*teil)
            **teil = E;
        else
            *teil = KopiereDxfEntity(E);
        if ((*teil)->Art == entity_art::Kreis)
            (*teil)->Art = entity_art::Bogen;
    }
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    EntityStartPunkt(E, sx, sy);
    EntityEndPunkt(E, ex, ey);
    // Measured straight from the outer end to the cut. A part shorter than MinLaenge is released,
    // so either pointer may be null afterwards, while a part of exactly that length stays.
    if (MinLaenge > Abstand(sx, sy, X, Y))
        Teil1.reset();
    else
        SetzeEntityEndPunkt(*Teil1, X, Y);
    if (MinLaenge > Abstand(ex, ey, X, Y))
        Teil2.reset();
    else
        SetzeEntityStartPunkt(*Teil2, X, Y);
}

bool PruefeEckwinkel(const TIntDxfEntity& E1, const TIntDxfEntity& E2,
                     std::uint8_t Seite) noexcept
{
    const bool linie1 = detail::IstLinie(E1);
    const bool linie2 = detail::IstLinie(E2);
    if ((!linie1 && !detail::IstKreisOderBogen(E1)) || (!linie2 && !detail::IstKreisOderBogen(E2)))
        return false;
    Extended w1 = 0, w2 = 0;
    if (linie1) {
        EntityWinkelEnde(E1, w1);
    } else {
        Extended sx = 0, sy = 0;
        EntityStartPunkt(E2, sx, sy);
        // Direction from the joint back along E1, matching the end angle of a line: perpendicular
        // to the radius, on the side given by the direction of rotation. The start of E2 serves as
        // the joint, so the elements should already meet.
        w1 = RichtungsWinkel(E1.P1.X, E1.P1.Y, sx, sy)
            + (E1.Richtung == richtung::Uhrzeiger ? -90 : 90);
    }
    if (linie2) {
        EntityWinkelStart(E2, w2);
    } else {
        Extended ex = 0, ey = 0;
        EntityEndPunkt(E1, ex, ey);
        // Direction from the joint forwards along E2; the signs are therefore the reverse of those
        // for E1.
        w2 = RichtungsWinkel(E2.P1.X, E2.P1.Y, ex, ey)
            + (E2.Richtung == richtung::Uhrzeiger ? 90 : -90);
    }
    // Opening of the corner on the chosen side, the right one for Seite 2. Travelling at 0 degrees
    // and going on at 225, it runs from 180 to 225, so 45 on the right and 315 on the left.
    const Extended ecke = (Seite == 2) ? BogenOeffnungswinkel(w1, w2) : BogenOeffnungswinkel(w2, w1);
    // An opening of a full turn means that E2 runs back over E1 and counts as a sharp corner. Two
    // lines get one degree of slack for this; with an arc involved only exactly 360 qualifies.
    if (linie1 && linie2)
        return ecke > 359 || ecke < 90;
    return ecke == 360 || ecke < 90;
}

} // namespace veltocam::drawing

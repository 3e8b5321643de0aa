/*
 * Converts arcs, circles, lines and texts into panel values relative to the offset (OX, OY) and
 * writes one edited field back into the element. BogenWerte and GeradeWerte do the reading,
 * BogenFeldAendern and GeradeFeldAendern the writing. For arcs and circles the options SPE and EPE
 * say whether the start or end point has to stay where it is, and this decides what gives way:
 * centre, radius, sweep or the position of the whole arc. An arc's angles are stored
 * counter-clockwise even when it runs clockwise, so code that means the running start or end has
 * to take Richtung into account.
 */
#include "contour/editing/object_panels.h"

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

#include <cmath>
#include <utility>

namespace veltocam::contour {

using drawing::TIntDxfEntity;
namespace art = drawing::entity_art;
namespace ri = drawing::richtung;

namespace {

bool IstUhrzeiger(const TIntDxfEntity& E) noexcept
{
    return E.Richtung == ri::Uhrzeiger;
}

// Measured from the stored start to the stored end angle and therefore independent of the running
// direction: 270 to 0 is a sweep of 90 either way.
Extended Sweep(const TIntDxfEntity& E) noexcept
{
    return drawing::BogenOeffnungswinkel(E.P2.Y, E.P2.Z);
}

// Keeps the sweep W by moving the running end (AmEnde) or the running start of the arc.
void SweepHalten(TIntDxfEntity& E, Extended W, bool AmEnde) noexcept
{
    // Counter-clockwise the running end is the stored end angle, clockwise the stored start.
    if (AmEnde != IstUhrzeiger(E))
        E.P2.Z = drawing::NormiereWinkel(E.P2.Y + W);
    else
        E.P2.Y = drawing::NormiereWinkel(E.P2.Z - W);
}

// The centre of E at radius R and (MX, MY) that is nearer to the side of (MX, MY), through its
// running start S and end P; both stay. False when the radius had to be raised.
bool DurchPunkte(TIntDxfEntity& E, Extended R, Extended MX, Extended MY, Extended SX, Extended SY, Extended PX,
                 Extended PY) noexcept
{
    // R, MX and MY are local copies that the call adjusts. The adjusted values are written even
    // when it answers false, so the arc still joins both points, with a larger radius than asked
    // for.
    const bool ok = drawing::MittelpunktAusRadius(R, MX, MY, SX, SY, PX, PY);
    E.P1.X = MX;
    E.P1.Y = MY;
    E.P2.X = R;
    drawing::SetzeEntityStartPunkt(E, SX, SY);
    drawing::SetzeEntityEndPunkt(E, PX, PY);
    return ok;
}

// Moves the whole arc by (DX, DY).
void Verschieben(TIntDxfEntity& E, Extended DX, Extended DY) noexcept
{
    E.P1.X += DX;
    E.P1.Y += DY;
}

} // namespace

TBogenWerte BogenWerte(const TIntDxfEntity& E, Extended OX, Extended OY)
{
    TBogenWerte w;
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    drawing::EntityStartPunkt(E, sx, sy);
    drawing::EntityEndPunkt(E, ex, ey);
    const Extended h = Sweep(E);
    // The sign carries the choice between the two arcs of one radius through the same points: a
    // 270 degree arc of radius 10 is shown as -10. A circle stays positive.
    w.Radius = E.Art == art::Bogen && h > 180 ? -E.P2.X : E.P2.X;
    w.SPX = sx - OX;
    w.SPY = sy - OY;
    w.EPX = ex - OX;
    w.EPY = ey - OY;
    w.MPX = E.P1.X - OX;
    w.MPY = E.P1.Y - OY;
    w.MPI = E.P1.X - sx;
    w.MPJ = E.P1.Y - sy;
    drawing::EntityWinkelStart(E, w.SW);
    drawing::EntityWinkelEnde(E, w.EW);
    // A circle's stored angles may be equal, as BogenArtNachAenderung leaves them, so its sweep is
    // given directly instead of being measured.
    w.W = E.Art == art::Kreis ? 360 : h;
    w.Typ = E.Merkmal;
    return w;
}

// Coordinates are taken over in pairs, so Werte must hold the whole panel and not just the edited
// field. False means that the entry could not be met as given.
bool BogenFeldAendern(TIntDxfEntity& E, TBogenFeld Feld, const TBogenWerte& Werte, const TPanelOptionen& O)
{
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    // The end points and the sweep are read before the change, because the cases below restore
    // them after the centre or the radius has moved.
    drawing::EntityStartPunkt(E, sx, sy);
    drawing::EntityEndPunkt(E, ex, ey);
    const bool spe = O.SPE, epe = O.EPE;
    const Extended h = Sweep(E);
    bool ok = true;
    switch (Feld) {
    case TBogenFeld::Radius: {
        const Extended v = Werte.Radius;
        if (spe && epe) {
            // With both points held only the centre can give way. The radius goes in with its
            // sign, and the call hands back the radius and centre to be used.
            Extended r = v, mx = E.P1.X, my = E.P1.Y;
            ok = drawing::MittelpunktAusRadiusUndRichtung(E.Richtung, r, mx, my, ex, ey, sx, sy);
            E.P1.X = mx;
            E.P1.Y = my;
            E.P2.X = r;
            drawing::SetzeEntityStartPunkt(E, sx, sy);
            drawing::SetzeEntityEndPunkt(E, ex, ey);
        } else if (spe || epe) {
            const Extended px = spe ? sx : ex, py = spe ? sy : ey;
            // The centre slides along the line from the held point through the old centre while
            // the angles stay. With the point at (0, 0) and the centre at (5, 0), radius 8 moves
            // the centre to (8, 0). With neither point held the centre stays and only the radius
            // changes.
            const Extended w = drawing::RichtungsWinkel(E.P1.X, E.P1.Y, px, py);
            E.P2.X = std::abs(v);
            drawing::PolarPunkt(w, E.P2.X, px, py, E.P1.X, E.P1.Y);
        } else
            E.P2.X = std::abs(v);
        break;
    }
    case TBogenFeld::MPX:
    case TBogenFeld::MPY:
    case TBogenFeld::MPI:
    case TBogenFeld::MPJ: {
        const bool ij = Feld == TBogenFeld::MPI || Feld == TBogenFeld::MPJ;
        if (spe && epe) {
            const Extended nx = ij ? sx + Werte.MPI : Werte.MPX + O.OX;
            const Extended ny = ij ? sy + Werte.MPJ : Werte.MPY + O.OY;
            const Extended r = ij ? drawing::Abstand(sx, sy, nx, ny)
                                  : (drawing::Abstand(sx, sy, nx, ny) + drawing::Abstand(ex, ey, nx, ny)) / 2;
            ok = DurchPunkte(E, r, nx, ny, sx, sy, ex, ey);
        } else if (spe || epe) {
            // The kept point P stays on the arc: I/J reach the centre from the start, or from
            // the centre to the end; the sweep is kept by moving the other end.
            const Extended px = spe ? sx : ex, py = spe ? sy : ey;
            const Extended vz = spe ? 1 : -1;
            E.P1.X = ij ? px + vz * Werte.MPI : Werte.MPX + O.OX;
            E.P1.Y = ij ? py + vz * Werte.MPJ : Werte.MPY + O.OY;
            E.P2.X = drawing::Abstand(px, py, E.P1.X, E.P1.Y);
            if (spe)
                drawing::SetzeEntityStartPunkt(E, px, py);
            else
                drawing::SetzeEntityEndPunkt(E, px, py);
            SweepHalten(E, h, spe);
        } else if (ij) {
            const Extended nx = E.P1.X - Werte.MPI, ny = E.P1.Y - Werte.MPJ;
            E.P2.X = drawing::Abstand(nx, ny, E.P1.X, E.P1.Y);
            drawing::SetzeEntityStartPunkt(E, nx, ny);
            SweepHalten(E, h, true);
        } else {
            // Radius and angles are untouched, so the whole arc moves along with its centre.
            E.P1.X = Werte.MPX + O.OX;
            E.P1.Y = Werte.MPY + O.OY;
        }
        break;
    }
    case TBogenFeld::SPX:
    case TBogenFeld::SPY: {
        // With the end held, the radius is kept where possible and the old centre picks the side.
        // Otherwise the whole arc is shifted until its start lies on the new point.
        const Extended nx = Werte.SPX + O.OX, ny = Werte.SPY + O.OY;
        if (epe)
            ok = DurchPunkte(E, E.P2.X, E.P1.X, E.P1.Y, nx, ny, ex, ey);
        else
            Verschieben(E, nx - sx, ny - sy);
        break;
    }
    case TBogenFeld::EPX:
    case TBogenFeld::EPY: {
        // Mirrors the start point case: the held start leads to a new centre, otherwise the arc is
        // shifted by its end.
        const Extended nx = Werte.EPX + O.OX, ny = Werte.EPY + O.OY;
        if (spe)
            ok = DurchPunkte(E, E.P2.X, E.P1.X, E.P1.Y, sx, sy, nx, ny);
        else
            Verschieben(E, nx - ex, ny - ey);
        break;
    }
    case TBogenFeld::SW:
        // A value from the mouse arrives as a point in SPX and SPY, so the angle is taken from the
        // centre towards that point and Werte.SW is not read.
        if (O.WertVonMaus)
            drawing::SetzeEntityWinkelStart(
                E, drawing::RichtungsWinkel(Werte.SPX + O.OX, Werte.SPY + O.OY, E.P1.X, E.P1.Y));
        else
            drawing::SetzeEntityWinkelStart(E, drawing::NormiereWinkel(Werte.SW));
        break;
    case TBogenFeld::EW:
        if (O.WertVonMaus)
            drawing::SetzeEntityWinkelEnde(
                E, drawing::RichtungsWinkel(Werte.EPX + O.OX, Werte.EPY + O.OY, E.P1.X, E.P1.Y));
        else
            drawing::SetzeEntityWinkelEnde(E, drawing::NormiereWinkel(Werte.EW));
        break;
    case TBogenFeld::W: {
        const Extended w = Werte.W;
        if (spe && epe) {
            // W runs counter-clockwise from the stored start to the stored end angle: from the
            // running end to the running start of a clockwise arc.
            Extended r = E.P2.X, mx = E.P1.X, my = E.P1.Y;
            ok = IstUhrzeiger(E) ? drawing::MittelpunktAusOeffnungswinkel(r, mx, my, sx, sy, ex, ey, w)
                                 : drawing::MittelpunktAusOeffnungswinkel(r, mx, my, ex, ey, sx, sy, w);
            // The results sit in local variables and are written only on success; otherwise
            // centre, radius and angles stay as they were.
            if (ok) {
                E.P1.X = mx;
                E.P1.Y = my;
                E.P2.X = r;
                drawing::SetzeEntityStartPunkt(E, sx, sy);
                drawing::SetzeEntityEndPunkt(E, ex, ey);
            }
        } else if (spe || epe)
            SweepHalten(E, w, spe);
        else {
            // With no point held the change is split evenly and the middle of the arc stays: 30 to
            // 90 with a new sweep of 100 becomes 10 to 110.
            E.P2.Y = drawing::NormiereWinkel(E.P2.Y - (w - h) / 2);
            E.P2.Z = drawing::NormiereWinkel(E.P2.Z + (w - h) / 2);
        }
        break;
    }
    case TBogenFeld::Typ:
        // A negative Typ is stored as 0, since Merkmal is unsigned.
        E.Merkmal = static_cast<std::uint8_t>(Werte.Typ < 0 ? 0 : Werte.Typ);
        break;
    }
    // Any of the fields may close the arc or open a circle, so the kind is settled once at the
    // end, also when ok is false.
    BogenArtNachAenderung(E);
    return ok;
}

void BogenArtNachAenderung(TIntDxfEntity& E) noexcept
{
    if (E.Art != art::Bogen && E.Art != art::Kreis)
        return;
    const Extended h = Sweep(E);
    // A sweep within 0.0001 of either 0 or 360 counts as a full circle, so a sweep entered as 0
    // gives a circle and not an empty arc. The test is made before P2.Z is changed below.
    const bool null = std::abs(h) < 0.0001L || std::abs(h - 360) < 0.0001L;
    // Removes the tiny remainder, so that start and end angle are exactly equal.
    if (std::abs(h) < 0.0001L)
        E.P2.Z = E.P2.Y;
    // The pair 0 and 360 is the form in which new circles are stored and is accepted as it is.
    const bool voll = (E.P2.Y == 0 && E.P2.Z == 360) || null;
    E.Art = voll ? art::Kreis : art::Bogen;
}

bool BogenMittelpunktSpiegeln(TIntDxfEntity& E) noexcept
{
    if (E.Art != art::Bogen)
        return false;
    Extended sx = 0, sy = 0, ex = 0, ey = 0, mx = 0, my = 0;
    drawing::EntityStartPunkt(E, sx, sy);
    drawing::EntityEndPunkt(E, ex, ey);
    drawing::EntityMittelPunkt(E, mx, my);
    // The chord is passed from the stored start to the stored end in both cases, so e does not
    // depend on the running direction.
    const Extended e = IstUhrzeiger(E) ? drawing::AbstandPunktGerade(ex, ey, sx, sy, E.P1.X, E.P1.Y)
                                       : drawing::AbstandPunktGerade(sx, sy, ex, ey, E.P1.X, E.P1.Y);
    const Extended w = drawing::RichtungsWinkel(mx, my, E.P1.X, E.P1.Y);
    // Twice the distance carries the centre across the chord to its mirror position: a centre 3 in
    // front of the chord ends up 3 behind it.
    drawing::PolarPunkt(w, 2 * e, E.P1.X, E.P1.Y, E.P1.X, E.P1.Y);
    drawing::RichtungUmkehren(E);
    // The old end points are put back after the centre and the direction have changed, so the arc
    // keeps its start and end and only bulges to the other side.
    drawing::SetzeEntityStartPunkt(E, sx, sy);
    drawing::SetzeEntityEndPunkt(E, ex, ey);
    return true;
}

bool BogenWinkelTauschen(TIntDxfEntity& E) noexcept
{
    if (E.Art != art::Bogen)
        return false;
    // Leaves the other part of the same circle: 270 to 0, a sweep of 90, becomes 0 to 270. Running
    // start and end change places as well.
    std::swap(E.P2.Y, E.P2.Z);
    return true;
}

TGeradeWerte GeradeWerte(const TIntDxfEntity& E, Extended OX, Extended OY)
{
    TGeradeWerte w;
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    drawing::EntityStartPunkt(E, sx, sy);
    drawing::EntityEndPunkt(E, ex, ey);
    w.SPX = sx - OX;
    w.SPY = sy - OY;
    w.EPX = ex - OX;
    w.EPY = ey - OY;
    w.L = drawing::Abstand(sx, sy, ex, ey);
    drawing::EntityWinkelStart(E, w.SW);
    drawing::EntityWinkelEnde(E, w.EW);
    // A text's Merkmal is one higher than the panel's Typ, so a stored 1 is shown as 0.
    // GeradeFeldAendern adds the one back.
    w.Typ = E.Art == art::Text ? E.Merkmal - 1 : E.Merkmal;
    w.Text = E.Text;
    w.Hoehe = E.TextHoehe;
    w.Breitenfaktor = E.BreitenFaktor;
    return w;
}

// The length depends on height, width factor, style and wording, so this has to run after the new
// value is in E. Other kinds, and calls without a TextBreite service, are left unchanged.
void TextLaengeNeu(TIntDxfEntity& E, const TTextDienste& Dienste)
{
    if (E.Art == art::Text && Dienste.TextBreite)
        drawing::SetzeTextLaenge(E, Dienste.TextBreite(E));
}

void GeradeFeldAendern(TIntDxfEntity& E, TGeradeFeld Feld, const TGeradeWerte& Werte, const std::string& Schrift,
                       const TPanelOptionen& O, const TTextDienste& Dienste)
{
    const bool text = E.Art == art::Text;
    switch (Feld) {
    case TGeradeFeld::SPX:
    case TGeradeFeld::SPY:
        drawing::SetzeEntityStartPunkt(E, Werte.SPX + O.OX, Werte.SPY + O.OY);
        break;
    case TGeradeFeld::EPX:
    case TGeradeFeld::EPY:
        drawing::SetzeEntityEndPunkt(E, Werte.EPX + O.OX, Werte.EPY + O.OY);
        break;
    case TGeradeFeld::L: {
        // A length of 0 is ignored, because a line with equal end points would have no direction
        // left for a later change of length.
        if (Werte.L == 0)
            break;
        if (text) {
            // A text is stretched or squeezed through its width factor to reach the length, while
            // a line gets a new end point.
            drawing::SetzeTextLaengeMitBreitenfaktor(E, Werte.L);
            break;
        }
        Extended sx = 0, sy = 0, w = 0, x = 0, y = 0;
        drawing::EntityStartPunkt(E, sx, sy);
        drawing::EntityWinkelStart(E, w);
        // Start and direction are kept: from (0, 0) at 90 degrees, a length of 20 puts the end at
        // (0, 20).
        drawing::PolarPunkt(w, Werte.L, sx, sy, x, y);
        drawing::SetzeEntityEndPunkt(E, x, y);
        break;
    }
    case TGeradeFeld::SW:
        drawing::SetzeEntityWinkelStart(E, drawing::NormiereWinkel(Werte.SW));
        break;
    case TGeradeFeld::EW:
        // The end angle looks back along the line, 180 degrees from the start angle. With the
        // start held, or for a text, an entered 270 is therefore set as start angle 90, which
        // leaves the start in place.
        if (O.SPE || text)
            drawing::SetzeEntityWinkelStart(E, drawing::NormiereWinkel(Werte.EW + 180));
        else
            drawing::SetzeEntityWinkelEnde(E, drawing::NormiereWinkel(Werte.EW));
        break;
    case TGeradeFeld::Typ: {
        const int m = (Werte.Typ < 0 ? 0 : Werte.Typ) + (text ? 1 : 0);
        E.Merkmal = static_cast<std::uint8_t>(m);
        break;
    }
    case TGeradeFeld::Breitenfaktor:
        // Values up to 0.1 are ignored, which keeps zero and negative factors out of the text's
        // length. The height below follows the same rule.
        if (text && static_cast<double>(Werte.Breitenfaktor) > 0.1) {
            E.BreitenFaktor = Werte.Breitenfaktor;
            TextLaengeNeu(E, Dienste);
        }
        break;
    case TGeradeFeld::Hoehe:
        if (text && static_cast<double>(Werte.Hoehe) > 0.1) {
            E.TextHoehe = Werte.Hoehe;
            TextLaengeNeu(E, Dienste);
        }
        break;
    case TGeradeFeld::Schrift:
        if (text && Dienste.StyleIndex) {
            // The font name is turned into a style index by the caller's service; without that
            // service the style stays as it is.
            E.StyleIndex = Dienste.StyleIndex(Schrift);
            TextLaengeNeu(E, Dienste);
        }
        break;
    case TGeradeFeld::Text:
        if (text) {
            E.Text = Werte.Text;
            TextLaengeNeu(E, Dienste);
        }
        break;
    }
}

void GeradeWinkelTauschen(TIntDxfEntity& E) noexcept
{
    if (E.Art == art::Text) {
        // A text has no second point to exchange, so it is turned by 180 degrees instead. A line
        // exchanges its points whole, including Z.
        Extended w = 0;
        drawing::EntityWinkelStart(E, w);
        drawing::SetzeEntityWinkelStart(E, drawing::NormiereWinkel(w - 180));
    } else if (E.Art == art::Linie)
        std::swap(E.P1, E.P2);
}

void GeradeDrehe90Rechts(TIntDxfEntity& E, bool UmStart) noexcept
{
    Extended w = 0;
    // UmStart picks the end whose angle is read and set again. Turning right lowers the angle, and
    // normalising brings it back into range: 30 becomes -60 and then 300.
    if (UmStart) {
        drawing::EntityWinkelStart(E, w);
        drawing::SetzeEntityWinkelStart(E, drawing::NormiereWinkel(w - 90));
    } else {
        drawing::EntityWinkelEnde(E, w);
        drawing::SetzeEntityWinkelEnde(E, drawing::NormiereWinkel(w - 90));
    }
}

} // namespace veltocam::contour

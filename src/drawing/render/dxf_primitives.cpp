// Drawing primitives of the renderer: colour with its twin, stipples, lines, points, arcs, bands,
// arrows, start and end circles, element Z and the element dispatch.

#include "drawing/render/dxf_renderer.h"
#include "drawing/render/render_detail.h"

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace veltocam::drawing::render {

namespace primitives_detail {

// Turns drawing elements into OpenGL calls. SetzeElementZ first puts the heights of an element
// into Z, then ZeichneElement picks the primitive by kind and width: thin line or arc, band with
// round caps, point or text. A drawn primitive leaves the pen in Z.StiftPosition, from where
// connecting lines start. SetzeFarbe only works out a colour and its lighter or darker twin;
// Hauptfarbe and Zwillingsfarbe send them when vertices need them. In 3D, walls run between the
// top height and the path, and the two colours set their edges apart.
std::uint8_t Rot(TColor C) { return static_cast<std::uint8_t>(C & 0xFF); }
std::uint8_t Gruen(TColor C) { return static_cast<std::uint8_t>((C >> 8) & 0xFF); }
std::uint8_t Blau(TColor C) { return static_cast<std::uint8_t>((C >> 16) & 0xFF); }

// Hue, luminance and saturation on the 0..240 scale of the class library.
constexpr int HlsMax = 240;
constexpr int RgbMax = 255;

// Integer arithmetic throughout, with half the divisor added so that the divisions round. Pure red
// (255, 0, 0) gives L = 61455 / 510 = 120, S = 61327 / 255 = 240 and H = 0.
void RgbZuHls(int R, int G, int B, int& H, int& L, int& S)
{
    const int mx = std::max({R, G, B}), mn = std::min({R, G, B});
    L = ((mx + mn) * HlsMax + RgbMax) / (2 * RgbMax);
    // Greys have to leave here: d would be 0 below, and for black and white the divisor of the
    // saturation would be 0 as well.
    if (mx == mn) {
        S = 0;
        H = HlsMax * 2 / 3; // undefined hue
        return;
    }
    if (L <= HlsMax / 2)
        S = ((mx - mn) * HlsMax + (mx + mn) / 2) / (mx + mn);
    else
        S = ((mx - mn) * HlsMax + (2 * RgbMax - mx - mn) / 2) / (2 * RgbMax - mx - mn);
    // rd, gd and bd tell how far each channel lies below the largest one, scaled to 0..40, a sixth
    // of the hue circle. The largest channel sets the base hue (red 0, green 80, blue 160) and the
    // difference of the other two shifts it by up to 40 either way.
    const int d = mx - mn;
    const int rd = ((mx - R) * (HlsMax / 6) + d / 2) / d;
    const int gd = ((mx - G) * (HlsMax / 6) + d / 2) / d;
    const int bd = ((mx - B) * (HlsMax / 6) + d / 2) / d;
    if (R == mx)
        H = bd - gd;
    else if (G == mx)
        H = HlsMax / 3 + rd - bd;
    else
        H = 2 * HlsMax / 3 + gd - rd;
    // A red that leans to blue comes out negative: (255, 0, 128) gives 20 - 40 = -20, which wraps
    // to 220.
    if (H < 0)
        H += HlsMax;
    if (H > HlsMax)
        H -= HlsMax;
}

// One colour channel as a function of hue: it rises from N1 to N2 over 0..40, stays at N2 up to
// 120, falls back by 160 and stays at N1 for the rest. Callers pass the hue shifted by 80 for red
// and blue, hence the wrap at both ends.
int HueZuRgb(int N1, int N2, int Hue)
{
    if (Hue < 0)
        Hue += HlsMax;
    if (Hue > HlsMax)
        Hue -= HlsMax;
    if (Hue < HlsMax / 6)
        return N1 + ((N2 - N1) * Hue + HlsMax / 12) / (HlsMax / 6);
    if (Hue < HlsMax / 2)
        return N2;
    if (Hue < HlsMax * 2 / 3)
        return N1 + ((N2 - N1) * (HlsMax * 2 / 3 - Hue) + HlsMax / 12) / (HlsMax / 6);
    return N1;
}

TColor HlsZuRgb(int H, int L, int S)
{
    int r, g, b;
    if (S == 0) {
        r = g = b = L * RgbMax / HlsMax;
    } else {
        // m2 is the highest and m1 the lowest channel value on the 0..240 scale; their mean is L.
        // For H 0, L 120, S 240 they are 240 and 0, which leads back to (255, 0, 0).
        const int m2 = L <= HlsMax / 2 ? (L * (HlsMax + S) + HlsMax / 2) / HlsMax
                                       : L + S - (L * S + HlsMax / 2) / HlsMax;
        const int m1 = 2 * L - m2;
        r = (HueZuRgb(m1, m2, H + HlsMax / 3) * RgbMax + HlsMax / 2) / HlsMax;
        g = (HueZuRgb(m1, m2, H) * RgbMax + HlsMax / 2) / HlsMax;
        b = (HueZuRgb(m1, m2, H - HlsMax / 3) * RgbMax + HlsMax / 2) / HlsMax;
    }
    // Each channel must fit its byte, or it would spill into the neighbouring one when the three
    // are joined.
    auto k = [](int v) { return std::clamp(v, 0, 255); };
    return static_cast<TColor>(k(r) | (k(g) << 8) | (k(b) << 16));
}

} // namespace primitives_detail

using namespace primitives_detail;
using namespace detail;

// Shifts only the luminance, in steps of 1/240, and keeps hue and saturation. Red (255, 0, 0) with
// +50 goes from L 120 to 170 and becomes (255, 106, 106). The clamp makes white stay white when
// brightened and black stay black when darkened.
TColor FarbeHelligkeit(TColor Farbe, int Schritte)
{
    int h = 0, l = 0, s = 0;
    RgbZuHls(Rot(Farbe), Gruen(Farbe), Blau(Farbe), h, l, s);
    l = std::clamp(l + Schritte, 0, HlsMax);
    return HlsZuRgb(h, l, s);
}

// A set bit draws a pixel and a clear one leaves a gap, so 0x0FFF is twelve pixels on and four
// off. Number 6 is the dotted frame pattern that SetzeRahmenMuster uses; 0 and unknown numbers
// give a solid line.
std::uint16_t LinienMusterBits(int Nummer)
{
    switch (Nummer) {
    case 1: return 0x0FFF;
    case 2: return 0x3333;
    case 3: return 0x18FF;
    case 4: return 0x333F;
    case 6: return 0x5555;
    default: return 0xFFFF;
    }
}

// Aims at segments about 1.2 units long on screen, where the radius measures Radius /
// ZoomKehrwert. A screen radius of 10 has a circumference of 62.8 and gives 6.9 degrees; a radius
// of 100 would give 0.69 and is raised to MinWinkel. Nothing is coarser than 60 degrees, which is
// also the answer for a radius of 0. ZoomKehrwert must not be 0; the arc methods check that before
// they call.
Extended BogenSegmentWinkel(Extended Radius, Extended ZoomKehrwert, Extended MinWinkel)
{
    const Extended umfang = Radius / ZoomKehrwert * 2 * Pi;
    Extended w = umfang > 0 ? 360 / (umfang / 1.2L) : 60;
    if (!std::isfinite(static_cast<double>(w)) || w > 60)
        w = 60;
    if (w < MinWinkel)
        w = MinWinkel;
    return w;
}

int BogenSegmentAnzahl(Extended Oeffnung, Extended SegmentWinkel)
{
    const Extended n = std::round(Oeffnung / SegmentWinkel);
    // Written as a negation so that a NaN also ends up at 6. A full circle at 4 degrees gets 90
    // segments, while an arc of 20 degrees would get 5 and is raised to 6.
    if (!(n >= 6))
        return 6;
    // The cap comes before the conversion, because a value beyond the range of int has no defined
    // result.
    return static_cast<int>(std::min<Extended>(n, 100000));
}

// Gives the side in the numbering of kontur_type: 1 left, 2 right, 3 drilling, 0 for everything
// else. An arc of type 5 gives 1, a rapid traverse of type 13 gives 2, and types 11 and 14 give 0.
std::uint8_t SeiteAusTyp(const TIntDxfEntity& E)
{
    switch (E.Typ) {
    case 2: case 5: case 8: case 12: return 1;
    case 3: case 6: case 9: case 13: return 2;
    case 10: return 3;
    default: return 0;
    }
}

// An absent list and an empty one both count as having no lead-in; front() on an empty vector
// would be undefined.
bool BeginntMitEinfahrt(const drawing::TEntityListe* Liste)
{
    return Liste && !Liste->empty() && (Liste->front()->Flags & drawing::entity_flags::Einstieg) != 0;
}

bool EndetMitAusfahrt(const drawing::TEntityListe* Liste)
{
    return Liste && !Liste->empty() && (Liste->back()->Flags & drawing::entity_flags::Ausstieg) != 0;
}

TColor TDxfRenderer::Kontrastfarbe() const
{
    return Z.WeisserHintergrund ? 0x000000 : 0xFFFFFF;
}

// Makes no OpenGL call. Clearing both active flags forces the next Hauptfarbe or Zwillingsfarbe to
// send its colour, so a caller has to use one of them before it issues vertices.
void TDxfRenderer::SetzeFarbe(TColor Farbe)
{
    if (Farbe == Z.LetzteFarbe)
        return;
    Z.LetzteFarbe = Farbe;
    Z.AktFarbe = Farbe;
    Z.FarbeRGB = {Rot(Farbe), Gruen(Farbe), Blau(Farbe)};
    Z.HauptfarbeAktiv = 0;
    Z.ZwillingAktiv = 0;
    // The twin moves away from the background, darker on white and lighter otherwise. The mask
    // drops the top byte, which is not part of the colour.
    Z.AktFarbeZwilling = FarbeHelligkeit(Farbe & 0xFFFFFF, Z.WeisserHintergrund ? -50 : 50);
    Z.ZwillingRGB = {Rot(Z.AktFarbeZwilling), Gruen(Z.AktFarbeZwilling), Blau(Z.AktFarbeZwilling)};
}

void TDxfRenderer::Hauptfarbe()
{
    // At most one of the two flags is set, and it names the colour OpenGL holds now, so repeated
    // calls within a shape cost nothing. Code that sends a colour by another way would leave the
    // flags out of step.
    if (Z.HauptfarbeAktiv)
        return;
    GL->Color3ub(Z.FarbeRGB.R, Z.FarbeRGB.G, Z.FarbeRGB.B);
    Z.HauptfarbeAktiv = 1;
    Z.ZwillingAktiv = 0;
}

void TDxfRenderer::Zwillingsfarbe()
{
    if (Z.ZwillingAktiv)
        return;
    GL->Color3ub(Z.ZwillingRGB.R, Z.ZwillingRGB.G, Z.ZwillingRGB.B);
    Z.ZwillingAktiv = 1;
    Z.HauptfarbeAktiv = 0;
}

void TDxfRenderer::SetzeLoeschfarbe(TColor Farbe)
{
    // Each byte goes over as it is (OpenGL clamps it to 1).
    GL->ClearColor(Rot(Farbe), Gruen(Farbe), Blau(Farbe), 0);
}

void TDxfRenderer::SetzeLinienbreite(Extended Breite)
{
    // OpenGL rejects widths of 0 or less, so anything below 1 is drawn with width 1.
    GL->LineWidth(Breite >= 1 ? F(Breite) : 1.0f);
}

void TDxfRenderer::SetzeLinienMuster(int Nummer)
{
    // Compares with the number set last to save state changes; code that alters the stipple
    // directly has to update AktLinienmuster too.
    if (Nummer == Z.AktLinienmuster)
        return;
    if (Nummer == 0) {
        GL->Disable(GL_LINE_STIPPLE);
        GL->LineStipple(1, 0xFFFF);
    } else if (Nummer >= 1 && Nummer <= 4) {
        GL->Enable(GL_LINE_STIPPLE);
        GL->LineStipple(1, LinienMusterBits(Nummer));
    }
    Z.AktLinienmuster = static_cast<std::uint8_t>(Nummer);
}

void TDxfRenderer::SetzeRahmenMuster()
{
    GL->Enable(GL_LINE_STIPPLE);
    GL->LineStipple(1, 0x5555);
    // Recording 6 lets a later SetzeLinienMuster(0) see a difference and switch the stipple off
    // again.
    Z.AktLinienmuster = 6;
}

void TDxfRenderer::SetzeStift(Extended X, Extended Y, Extended ZWert)
{
    Z.StiftPosition = drawing::Punkt3D(X, Y, ZWert);
}

// Draws from the pen to the given point and leaves the pen there. The pen's Z serves as top and as
// start height, so in 3D a wall appears only if the target lies at a different height.
void TDxfRenderer::LinieZu(bool Mit3D, Extended X, Extended Y, Extended ZWert)
{
    const auto s = Z.StiftPosition;
    ZeichneLinie(3, Mit3D, s.Z, s.Z, ZWert, s.X, s.Y, X, Y);
}

void TDxfRenderer::ZeichneLinie(std::uint8_t Richtung, bool Mit3D, Extended ZOben, Extended ZStart,
                                Extended ZEnde, Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    Z.ZeichenSchritt = 27;
    // A reversed line swaps its heights together with its points, so each Z stays with its own end
    // and the pen finishes at the stored P1.
    if (Richtung == drawing::richtung::Rueckwaerts) {
        std::swap(X1, X2);
        std::swap(Y1, Y2);
        std::swap(ZStart, ZEnde);
    }
    // The window test holds for the flat view only. A skipped line still moves the pen, or the
    // next connecting line would start at the wrong place.
    if (Z.Nur2D && !Z.InPrimitiv && !OhneFenstertest_ && !Z.RechteckImFenster(X1, Y1, X2, Y2)) {
        SetzeStift(X2, Y2, ZEnde);
        return;
    }
    Z.ZeichenSchritt = 28;
    if (Mit3D && Z.Tiefe3D && !Z.Nur2D && (ZOben != ZStart || ZOben != ZEnde)) {
        // The upper edge of the wall must not drop below the path: with ZOben 0, ZStart -5 and
        // ZEnde 2 it runs from 0 to 2.
        const Extended o1 = std::max(ZOben, ZStart), o2 = std::max(ZOben, ZEnde);
        GL->Begin(GL_QUADS);
        Hauptfarbe();
        GL->Vertex3f(F(X1), F(Y1), F(o1));
        GL->Vertex3f(F(X2), F(Y2), F(o2));
        Zwillingsfarbe();
        GL->Vertex3f(F(X2), F(Y2), F(ZEnde));
        GL->Vertex3f(F(X1), F(Y1), F(ZStart));
        GL->End();
        Hauptfarbe();
        GL->Begin(GL_LINES);
        GL->Vertex3f(F(X1), F(Y1), F(o1));
        GL->Vertex3f(F(X2), F(Y2), F(o2));
        GL->End();
    } else {
        Hauptfarbe();
        GL->Begin(GL_LINES);
        GL->Vertex3f(F(X1), F(Y1), F(ZStart));
        GL->Vertex3f(F(X2), F(Y2), F(ZEnde));
        GL->End();
    }
    Z.ZeichenSchritt = 29;
    SammleGLFehler();
    SetzeStift(X2, Y2, ZEnde);
}

void TDxfRenderer::ZeichnePunkt(bool Mit3D, Extended ZOben, Extended ZStart, Extended, Extended X, Extended Y)
{
    Z.ZeichenSchritt = 30;
    // Set before the window test, so that a point outside the window moves the pen as well.
    SetzeStift(X, Y, ZStart);
    if (Z.Nur2D && !Z.InPrimitiv && !OhneFenstertest_ && !Z.KreisImFenster(X, Y, 0.1L))
        return;
    // In 3D the point becomes a vertical line from its top height down to ZStart, with the dot at
    // the top; otherwise there is just a dot at ZStart.
    if (Mit3D && Z.Tiefe3D && !Z.Nur2D && ZOben != ZStart) {
        GL->Begin(GL_LINES);
        Hauptfarbe();
        GL->Vertex3f(F(X), F(Y), F(ZOben));
        Zwillingsfarbe();
        GL->Vertex3f(F(X), F(Y), F(ZStart));
        GL->End();
        Hauptfarbe();
        GL->Begin(GL_POINTS);
        GL->Vertex3f(F(X), F(Y), F(ZOben));
        GL->End();
    } else {
        Hauptfarbe();
        GL->Begin(GL_POINTS);
        GL->Vertex3f(F(X), F(Y), F(ZStart));
        GL->End();
    }
    SammleGLFehler();
}

// Draws Anzahl segments through Anzahl + 1 points. Z changes by the same amount per step, so
// unequal heights give a helix. A negative Schritt runs clockwise.
void TDxfRenderer::Bogenstreifen(Extended MX, Extended MY, Extended Radius, Extended Start, Extended Schritt,
                                 int Anzahl, Extended Z1, Extended Z2)
{
    GL->Begin(GL_LINE_STRIP);
    const double dz = static_cast<double>((Z2 - Z1) / Anzahl);
    const double mx = static_cast<double>(MX), my = static_cast<double>(MY), r = static_cast<double>(Radius),
                 z1 = static_cast<double>(Z1);
    TBogenDrehung d(Start, Schritt);
    for (int i = 0; i <= Anzahl; ++i, d.Weiter())
        GL->Vertex3f(static_cast<float>(mx + r * d.Cos()), static_cast<float>(my + r * d.Sin()),
                     static_cast<float>(z1 + i * dz));
    GL->End();
}

void TDxfRenderer::ZeichneBogen(std::uint8_t Richtung, bool Mit3D, std::uint8_t Seite, Extended ZOben,
                                Extended ZStart, Extended ZEnde, Extended MX, Extended MY, Extended Radius,
                                Extended StartWinkel, Extended EndWinkel)
{
    Z.ZeichenSchritt = 31;
    // ZoomKehrwert is a divisor in the segment calculation. An arc this small is dropped without
    // moving the pen.
    if (Radius < 1e-7L || Z.ZoomKehrwert == 0)
        return;
    const bool uhrzeiger = Richtung == drawing::richtung::Uhrzeiger;
    // Angles are stored counter-clockwise, so an arc traversed clockwise ends at its start angle.
    // In a drilling picture the pen goes to the centre instead, because the travel lines join hole
    // centres.
    auto stiftAmEnde = [&] {
        if (Z.Bohrbild) {
            SetzeStift(MX, MY, ZEnde);
            return;
        }
        const Extended w = Rad(uhrzeiger ? StartWinkel : EndWinkel);
        SetzeStift(MX + Radius * std::cos(w), MY + Radius * std::sin(w), ZEnde);
    };
    if (Z.Nur2D && !Z.InPrimitiv && !OhneFenstertest_ && !Z.KreisImFenster(MX, MY, Radius)) {
        stiftAmEnde();
        return;
    }
    Z.ZeichenSchritt = 32;
    const Extended oeffnung = drawing::BogenOeffnungswinkel(StartWinkel, EndWinkel);
    Extended segment = BogenSegmentWinkel(Radius, Z.ZoomKehrwert, 4);
    const int anzahl = BogenSegmentAnzahl(oeffnung, segment);
    // Fits a whole number of steps into the arc: 90 degrees at 4 per step rounds 22.5 up to 23
    // segments of 3.913 degrees, so the last point falls on the end.
    segment = oeffnung / anzahl;
    // A clockwise arc from 0 to 90 is walked from 90 down to 0. ZStart and ZEnde follow the
    // traversal, so the first point has to be where the tool starts.
    const Extended start = uhrzeiger ? EndWinkel : StartWinkel;
    const Extended schritt = uhrzeiger ? -segment : segment;
    const Extended ende = start + anzahl * schritt;
    // gluPartialDisk measures angles clockwise from the Y axis, hence 90 - EndWinkel: an arc from
    // 0 to 90 begins on the Y axis and sweeps 90 degrees to the X axis. An inner radius equal to
    // the outer one leaves only the rim.
    auto scheibe = [&](Extended Innen, Extended Hoehe) {
        GL->PushMatrix();
        Z.InPrimitiv = 1;
        GL->Translatef(F(MX), F(MY), F(Hoehe));
        GL->QuadrikStil(Quadrik_, GLU_FILL);
        GL->PartialDisk(Quadrik_, static_cast<double>(Innen), static_cast<double>(Radius), anzahl, 1,
                        static_cast<double>(90 - EndWinkel), static_cast<double>(oeffnung));
        GL->PopMatrix();
        Z.InPrimitiv = 0;
    };
    if (Mit3D && Z.Tiefe3D && !Z.Nur2D && (ZOben != ZStart || ZOben != ZEnde)) {
        Z.ZeichenSchritt = 33;
        const Extended o1 = std::max(ZOben, ZStart), o2 = std::max(ZOben, ZEnde);
        GL->Begin(GL_LINES);
        // Side 3, a drilling, gets four vertical lines at 0, 90, 180 and 270 degrees. Other arcs
        // get one at each end, so the wall is hinted at without being filled.
        if (Seite == 3) {
            if (o1 != ZStart)
                for (int k = 0; k < 4; ++k) {
                    const Extended w = Rad(90.0L * k);
                    Hauptfarbe();
                    GL->Vertex3f(F(MX + Radius * std::cos(w)), F(MY + Radius * std::sin(w)), F(o1));
                    Zwillingsfarbe();
                    GL->Vertex3f(F(MX + Radius * std::cos(w)), F(MY + Radius * std::sin(w)), F(ZStart));
                }
        } else {
            const Extended wa = Rad(start), we = Rad(ende);
            Hauptfarbe();
            GL->Vertex3f(F(MX + Radius * std::cos(wa)), F(MY + Radius * std::sin(wa)), F(o1));
            Zwillingsfarbe();
            GL->Vertex3f(F(MX + Radius * std::cos(wa)), F(MY + Radius * std::sin(wa)), F(ZStart));
            Hauptfarbe();
            GL->Vertex3f(F(MX + Radius * std::cos(we)), F(MY + Radius * std::sin(we)), F(o2));
            Zwillingsfarbe();
            GL->Vertex3f(F(MX + Radius * std::cos(we)), F(MY + Radius * std::sin(we)), F(ZEnde));
        }
        GL->End();
        // A filled circle is a disc at the bottom in the twin colour with its rim repeated at the
        // top height; an unfilled one is two outlines, one at path height and one at the top.
        if (Z.GefuellterKreis) {
            Zwillingsfarbe();
            scheibe(0, ZEnde);
            Hauptfarbe();
            scheibe(Radius, o2);
        } else {
            Zwillingsfarbe();
            Bogenstreifen(MX, MY, Radius, start, schritt, anzahl, ZStart, ZEnde);
            Hauptfarbe();
            Bogenstreifen(MX, MY, Radius, start, schritt, anzahl, o1, o2);
        }
    } else {
        Z.ZeichenSchritt = 34;
        Hauptfarbe();
        if (Z.GefuellterKreis)
            scheibe(0, ZEnde);
        else
            Bogenstreifen(MX, MY, Radius, start, schritt, anzahl, ZStart, ZEnde);
    }
    Z.ZeichenSchritt = 35;
    SammleGLFehler();
    stiftAmEnde();
}

void TDxfRenderer::ZeichneBreiteLinie(std::uint8_t Richtung, bool Mit3D, Extended ZOben, Extended ZStart,
                                      Extended ZEnde, Extended X1, Extended Y1, Extended X2, Extended Y2,
                                      Extended Breite)
{
    Z.ZeichenSchritt = 1;
    if (Richtung == drawing::richtung::Rueckwaerts) {
        std::swap(X1, X2);
        std::swap(Y1, Y2);
        std::swap(ZStart, ZEnde);
    }
    const Extended h = Breite / 2;
    Extended xl1, yl1, xr1, yr1, xr2, yr2, xl2, yl2;
    drawing::BerechneParallelGeradenBeidseitig(X1, Y1, X2, Y2, h, xl1, yl1, xr1, yr1, xr2, yr2, xl2, yl2);
    // The direction of travel. For a line towards +X it is 0, so the start cap covers 90 to 270
    // degrees and the end cap -90 to 90. Both caps are bands of radius 0, which makes them half
    // discs of radius Breite / 2.
    const Extended w = drawing::RichtungsWinkel(X2, Y2, X1, Y1);
    Z.ZeichenSchritt = 2;
    // Round caps behind the start and ahead of the end.
    ZeichneBreitenBogen(4, Mit3D, ZOben, ZStart, ZStart, X1, Y1, 0, w + 90, w + 270, Breite, false);
    ZeichneBreitenBogen(4, Mit3D, ZOben, ZEnde, ZEnde, X2, Y2, 0, w - 90, w + 90, Breite, false);
    Z.ZeichenSchritt = 3;
    // This has to follow the caps, because they switch the polygon mode back to outlines when they
    // finish.
    GL->PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (Mit3D && Z.Tiefe3D && !Z.Nur2D && (ZOben != ZStart || ZOben != ZEnde)) {
        Z.ZeichenSchritt = 4;
        const Extended o1 = std::max(ZOben, ZStart), o2 = std::max(ZOben, ZEnde);
        // With culling on, only faces whose corners run counter-clockwise as seen from outside
        // remain. The corner order in the quads below depends on this; reversing one makes that
        // face disappear.
        GL->Enable(GL_CULL_FACE);
        GL->Begin(GL_QUADS);
        // bottom, seen from below
        Zwillingsfarbe();
        GL->Vertex3f(F(xl1), F(yl1), F(ZStart));
        GL->Vertex3f(F(xl2), F(yl2), F(ZEnde));
        GL->Vertex3f(F(xr2), F(yr2), F(ZEnde));
        GL->Vertex3f(F(xr1), F(yr1), F(ZStart));
        // right wall, left wall: twin at the top edge, main colour at the bottom edge
        Hauptfarbe();
        GL->Vertex3f(F(xr1), F(yr1), F(ZStart));
        GL->Vertex3f(F(xr2), F(yr2), F(ZEnde));
        Zwillingsfarbe();
        GL->Vertex3f(F(xr2), F(yr2), F(o2));
        GL->Vertex3f(F(xr1), F(yr1), F(o1));
        Hauptfarbe();
        GL->Vertex3f(F(xl2), F(yl2), F(ZEnde));
        GL->Vertex3f(F(xl1), F(yl1), F(ZStart));
        Zwillingsfarbe();
        GL->Vertex3f(F(xl1), F(yl1), F(o1));
        GL->Vertex3f(F(xl2), F(yl2), F(o2));
        // top
        Hauptfarbe();
        GL->Vertex3f(F(xr1), F(yr1), F(o1));
        GL->Vertex3f(F(xr2), F(yr2), F(o2));
        GL->Vertex3f(F(xl2), F(yl2), F(o2));
        GL->Vertex3f(F(xl1), F(yl1), F(o1));
        GL->End();
        GL->Disable(GL_CULL_FACE);
    } else {
        Z.ZeichenSchritt = 5;
        Hauptfarbe();
        GL->Begin(GL_QUADS);
        GL->Vertex3f(F(xr1), F(yr1), F(ZStart));
        GL->Vertex3f(F(xr2), F(yr2), F(ZEnde));
        GL->Vertex3f(F(xl2), F(yl2), F(ZEnde));
        GL->Vertex3f(F(xl1), F(yl1), F(ZStart));
        GL->End();
    }
    GL->PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    Z.ZeichenSchritt = 7;
    SammleGLFehler();
    SetzeStift(X2, Y2, ZEnde);
}

void TDxfRenderer::ZeichneBreitenBogen(std::uint8_t Richtung, bool Mit3D, Extended ZOben, Extended ZStart,
                                       Extended ZEnde, Extended MX, Extended MY, Extended Radius,
                                       Extended StartWinkel, Extended EndWinkel, Extended Breite, bool MitKappen)
{
    Z.ZeichenSchritt = 8;
    // A band wider than twice its radius becomes a solid sector. Radius 10 with width 4 covers 8
    // to 12; a cap with radius 0 and width 4 covers 0 to 2.
    const Extended innen = std::max<Extended>(0, Radius - Breite / 2);
    const Extended aussen = Radius + Breite / 2;
    if (aussen < 1e-7L || Z.ZoomKehrwert == 0)
        return;
    const bool uhrzeiger = Richtung == drawing::richtung::Uhrzeiger;
    const Extended oeffnung = drawing::BogenOeffnungswinkel(StartWinkel, EndWinkel);
    // Caps are small and numerous, so they get coarser steps: at most 9 segments for a half circle
    // in 3D and 23 in 2D.
    const Extended minWinkel = MitKappen ? 4 : (Mit3D ? 20 : 8);
    Extended segment = BogenSegmentWinkel(aussen, Z.ZoomKehrwert, minWinkel);
    int anzahl = BogenSegmentAnzahl(oeffnung, segment);
    // A cap less than half a unit wide on screen shows no roundness, so two segments are enough.
    if (!MitKappen && Breite / Z.ZoomKehrwert < 0.5L)
        anzahl = 2;
    segment = oeffnung / anzahl;
    Z.ZeichenSchritt = 9;
    // A closed ring at one height has no ends to round off; one that changes height does. The
    // nested calls pass MitKappen false and thus go one level deep only.
    if (MitKappen && (oeffnung < 359.9L || ZStart != ZEnde) && Breite > 0 && Radius > 0) {
        Z.ZeichenSchritt = 10;
        const Extended ws = Rad(StartWinkel), we = Rad(EndWinkel);
        // The heights belong to the traversal, the caps to the stored angles. Clockwise travel
        // begins at EndWinkel, so the cap at StartWinkel takes ZEnde.
        const Extended zs = uhrzeiger ? ZEnde : ZStart, ze = uhrzeiger ? ZStart : ZEnde;
        // Each cap lies outside the band: an arc starting at 0 degrees heads towards +Y there, so
        // its start cap covers 180 to 360, the half behind it.
        ZeichneBreitenBogen(4, Mit3D, ZOben, zs, zs, MX + Radius * std::cos(ws), MY + Radius * std::sin(ws), 0,
                            StartWinkel + 180, StartWinkel + 360, Breite, false);
        ZeichneBreitenBogen(4, Mit3D, ZOben, ze, ze, MX + Radius * std::cos(we), MY + Radius * std::sin(we), 0,
                            EndWinkel, EndWinkel + 180, Breite, false);
        Z.ZeichenSchritt = 11;
    }
    // Z runs along the traversal: from the start angle for counter-clockwise bands, from the end
    // angle for clockwise ones.
    auto zBei = [&](int i) {
        const Extended t = static_cast<Extended>(uhrzeiger ? anzahl - i : i) / anzahl;
        return ZStart + (ZEnde - ZStart) * t;
    };
    // The directions of the vertices 0 .. anzahl, turned on step by step in double precision.
    std::vector<std::pair<double, double>>& richtungen = Richtungen_;
    // The buffer is a member, reused between calls to save allocations. The nested cap calls
    // overwrite it, so it may be filled only after they have returned.
    richtungen.resize(static_cast<std::size_t>(anzahl) + 1);
    {
        TBogenDrehung d(StartWinkel, segment);
        for (auto& r : richtungen) {
            r = {d.Cos(), d.Sin()};
            d.Weiter();
        }
    }
    const double mx = static_cast<double>(MX), my = static_cast<double>(MY);
    auto punkt = [&](Extended R, int i, Extended& X, Extended& Y) {
        const auto& [c, s] = richtungen[static_cast<std::size_t>(i)];
        X = mx + static_cast<double>(R) * c;
        Y = my + static_cast<double>(R) * s;
    };
    GL->PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (Mit3D && Z.Tiefe3D && !Z.Nur2D && (ZOben != ZStart || ZOben != ZEnde)) {
        Z.ZeichenSchritt = 12;
        GL->Enable(GL_CULL_FACE);
        GL->Begin(GL_QUADS);
        for (int i = 0; i < anzahl; ++i) {
            Extended xa1, ya1, xa2, ya2, xi1, yi1, xi2, yi2;
            punkt(aussen, i, xa1, ya1);
            punkt(aussen, i + 1, xa2, ya2);
            punkt(innen, i, xi1, yi1);
            punkt(innen, i + 1, xi2, yi2);
            const Extended z1 = zBei(i), z2 = zBei(i + 1);
            const Extended o1 = std::max(ZOben, z1), o2 = std::max(ZOben, z2);
            const Extended zb = ZStart;
            // outer wall
            Hauptfarbe();
            GL->Vertex3f(F(xa1), F(ya1), F(z1));
            GL->Vertex3f(F(xa2), F(ya2), F(z2));
            Zwillingsfarbe();
            GL->Vertex3f(F(xa2), F(ya2), F(o2));
            GL->Vertex3f(F(xa1), F(ya1), F(o1));
            // With an inner radius of 0 the inner points all fall on the centre and there is no
            // inner wall. Where there is one, its corners run the opposite way to the outer wall,
            // because it faces the centre.
            if (innen > 0) {
                Hauptfarbe();
                GL->Vertex3f(F(xi2), F(yi2), F(z2));
                GL->Vertex3f(F(xi1), F(yi1), F(z1));
                Zwillingsfarbe();
                GL->Vertex3f(F(xi1), F(yi1), F(o1));
                GL->Vertex3f(F(xi2), F(yi2), F(o2));
            }
            // bottom (seen from below) and top
            Zwillingsfarbe();
            GL->Vertex3f(F(xi1), F(yi1), F(zb));
            GL->Vertex3f(F(xi2), F(yi2), F(zb));
            GL->Vertex3f(F(xa2), F(ya2), F(zb));
            GL->Vertex3f(F(xa1), F(ya1), F(zb));
            Hauptfarbe();
            GL->Vertex3f(F(xa1), F(ya1), F(o1));
            GL->Vertex3f(F(xa2), F(ya2), F(o2));
            GL->Vertex3f(F(xi2), F(yi2), F(o2));
            GL->Vertex3f(F(xi1), F(yi1), F(o1));
        }
        GL->End();
        GL->Disable(GL_CULL_FACE);
    } else {
        Z.ZeichenSchritt = 20;
        Hauptfarbe();
        // Each step adds an inner and an outer point, so anzahl quads need anzahl + 1 pairs.
        GL->Begin(GL_QUAD_STRIP);
        for (int i = 0; i <= anzahl; ++i) {
            Extended xa, ya, xi, yi;
            punkt(aussen, i, xa, ya);
            punkt(innen, i, xi, yi);
            const Extended z = zBei(i);
            GL->Vertex3f(F(xi), F(yi), F(z));
            GL->Vertex3f(F(xa), F(ya), F(z));
        }
        GL->End();
    }
    GL->PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    Z.ZeichenSchritt = 23;
    SammleGLFehler();
    if (Z.Bohrbild)
        SetzeStift(MX, MY, ZEnde);
    else {
        const Extended w = Rad(uhrzeiger ? StartWinkel : EndWinkel);
        SetzeStift(MX + Radius * std::cos(w), MY + Radius * std::sin(w), ZEnde);
    }
}

Extended TDxfRenderer::HelixRadius(int Anfahren, Extended Durchmesser, Extended Prozent) const
{
    if (Anfahren == 3)
        return 0;
    if (Prozent > 0.001L)
        return Durchmesser * Prozent / 100;
    if (Z.HelixProzent <= 0.001L)
        return 0;
    return Durchmesser * Z.HelixProzent / 100;
}

// Has to run before ZeichneElement, the arrows and the start and end circles, since they read
// these heights from Z and not from the element. An unknown kind changes the top height only.
void TDxfRenderer::SetzeElementZ(const TIntDxfEntity& E)
{
    Z.ZeichenSchritt = 55;
    Z.ZOben = E.Z2 - Z.ZVersatz;
    if (E.Art > drawing::entity_art::Text)
        return;
    Z.ZStart = E.P1.Z - Z.ZVersatz;
    // Circles and arcs keep radius and angles in P2, so its Z is an angle there; their end height
    // is in EndZ, as it is for points.
    const bool mitP2 = E.Art == drawing::entity_art::Linie || E.Art == drawing::entity_art::Text;
    Z.ZEnde = (mitP2 ? E.P2.Z : E.EndZ) - Z.ZVersatz;
}

// Draws two strokes of length AktPfeilgroesse from the tip. Moving the origin to the tip lets the
// strokes be given by their angles alone.
void TDxfRenderer::Pfeilspitze(Extended TX, Extended TY, Extended TZ, Extended Fluegel1, Extended Fluegel2,
                               Extended Schaft)
{
    const Extended g = Z.AktPfeilgroesse;
    GL->PushMatrix();
    GL->Translatef(F(TX), F(TY), F(TZ));
    GL->Begin(GL_LINES);
    for (Extended w : {Fluegel1, Fluegel2}) {
        GL->Vertex3f(0, 0, 0);
        GL->Vertex3f(F(g * std::cos(Rad(w))), F(g * std::sin(Rad(w))), 0);
    }
    // In a tilted view the flat head could be seen edge-on and vanish, so two more strokes go back
    // along the shaft, one rising and one falling by half the arrow size.
    const bool gedreht = (Z.WinkelX != 0 && Z.WinkelX != 360) || (Z.WinkelY != 0 && Z.WinkelY != 360);
    if (gedreht) {
        const Extended x = 0.8L * g * std::cos(Rad(Schaft)), y = 0.8L * g * std::sin(Rad(Schaft));
        GL->Vertex3f(0, 0, 0);
        GL->Vertex3f(F(x), F(y), F(g / 2));
        GL->Vertex3f(0, 0, 0);
        GL->Vertex3f(F(x), F(y), F(-g / 2));
    }
    GL->End();
    GL->PopMatrix();
}

// Draws the dotted link from the pen to the element and the arrow at its end, then puts the pen at
// the position the caller passes in. The heights must already be set by SetzeElementZ.
void TDxfRenderer::ZeichnePfeil(bool MitPfeil, bool MitVerbindung, int Teil, Extended StiftX, Extended StiftY,
                                Extended StiftZ, TColor Farbe, int Index, const TIntDxfEntity* E,
                                bool AlsBohrung)
{
    Z.ZeichenSchritt = 52;
    if (!E)
        return;
    using namespace drawing;
    if (MitVerbindung && Index >= 0 && E->Art != entity_art::Text) {
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        EntityStartPunkt(*E, sx, sy);
        EntityEndPunkt(*E, ex, ey);
        const auto& s = Z.StiftPosition;
        const bool weitVomStart = std::fabs(s.X - sx) > 0.1L || std::fabs(s.Y - sy) > 0.1L;
        const bool weitVomEnde = std::fabs(s.X - ex) > 0.1L || std::fabs(s.Y - ey) > 0.1L;
        // A link is needed only if the pen is more than 0.1 away from both ends; near either end
        // the element joins on directly.
        if (weitVomStart && weitVomEnde) {
            SetzeLinienMuster(2);
            SetzeFarbe(Z.FarbeVerbindung);
            Hauptfarbe();
            GL->Begin(GL_LINES);
            GL->Vertex3f(F(s.X), F(s.Y), F(s.Z));
            GL->Vertex3f(F(sx), F(sy), F(Z.ZStart));
            GL->End();
            SetzeLinienMuster(0);
        }
    }
    if (MitPfeil && E->Art != entity_art::Punkt && E->Art != entity_art::Text) {
        SetzeFarbe(Farbe);
        Hauptfarbe();
        const Extended g = Z.AktPfeilgroesse;
        Extended tx = 0, ty = 0, tz = Z.ZEnde, f1 = 0, f2 = 0, schaft = 0;
        if (E->Art == entity_art::Linie) {
            Extended x1 = E->P1.X, y1 = E->P1.Y, x2 = E->P2.X, y2 = E->P2.Y;
            Extended z1 = Z.ZStart, z2 = Z.ZEnde;
            if (E->Richtung == richtung::Rueckwaerts) {
                std::swap(x1, x2);
                std::swap(y1, y2);
                std::swap(z1, z2);
            }
            // A move straight up or down has no direction in the plane, so the angle for a flat
            // arrow would mean nothing.
            if (std::fabs(x1 - x2) <= 0.01L && std::fabs(y1 - y2) <= 0.01L && z1 != z2) {
                // a plunge: a cone pointing along the move, its point at the end Z
                GL->PushMatrix();
                if (z2 < z1) {
                    // gluCylinder grows from its wide base towards +Z. For a downward move the
                    // base goes above the target and is turned over: with g 10 and an end at -5 it
                    // sits at 9 and its point reaches -5.
                    GL->Translatef(F(x2), F(y2), F(z2 + 1.4L * g));
                    GL->Rotatef(180, 1, 0, 0);
                } else
                    GL->Translatef(F(x2), F(y2), F(z2 - 1.4L * g));
                GL->Cylinder(Quadrik_, static_cast<double>(g / 2.2L), 0, static_cast<double>(g * 1.4L), 4, 1);
                GL->PopMatrix();
                SetzeStift(StiftX, StiftY, StiftZ);
                SammleGLFehler();
                return;
            }
            const Extended w = RichtungsWinkel(x2, y2, x1, y1);
            tx = x2;
            ty = y2;
            tz = z2;
            // Both strokes lean 30 degrees from the reverse of the travel direction.
            f1 = w + 150;
            f2 = w + 210;
            schaft = w + 180;
        } else {
            const Extended mx = E->P1.X, my = E->P1.Y, r = E->P2.X;
            // A clockwise arc ends at its start angle, so the tip goes there. A drilling uses the
            // same place, but takes the start height unless it is traversed clockwise.
            if (E->Richtung == richtung::Uhrzeiger || AlsBohrung) {
                const Extended s = E->P2.Y;
                tx = mx + r * std::cos(Rad(s));
                ty = my + r * std::sin(Rad(s));
                tz = E->Richtung == richtung::Uhrzeiger ? Z.ZEnde : Z.ZStart;
                // At angle s clockwise travel heads for s - 90, so strokes at s + 65 and s + 125
                // point backwards, bent slightly into the curve. The other branch mirrors this
                // with e - 125, written as e + 235, and e - 65.
                f1 = s + 65;
                f2 = s + 125;
                schaft = s + 80;
            } else {
                const Extended e = E->P2.Z;
                tx = mx + r * std::cos(Rad(e));
                ty = my + r * std::sin(Rad(e));
                f1 = e + 235;
                f2 = e - 65;
                schaft = e - 100;
            }
        }
        Pfeilspitze(tx, ty, tz, f1, f2, schaft);
        if (Teil == 2 && E->Marke != 0 && Z.Tiefe3D && !Z.Nur2D && Z.ZOben != tz)
            Pfeilspitze(tx, ty, Z.ZOben, f1, f2, schaft);
    }
    SammleGLFehler();
    SetzeStift(StiftX, StiftY, StiftZ);
}

namespace primitives_detail {

// The point of a path element where its start or end circles go; false for texts.
bool KreisPunkt(const TIntDxfEntity& E, bool AmStart, Extended& X, Extended& Y)
{
    using namespace drawing;
    if (E.Art == entity_art::Text)
        return false;
    // Points and drilled circles are marked at their centre; the start point of a circle would lie
    // on its rim.
    if (E.Art == entity_art::Punkt || (E.Art == entity_art::Kreis && E.Typ == cnc_entity_type::Bohrung)) {
        X = E.P1.X;
        Y = E.P1.Y;
        return true;
    }
    if (AmStart)
        EntityStartPunkt(E, X, Y);
    else
        EntityEndPunkt(E, X, Y);
    return true;
}

} // namespace primitives_detail

void TDxfRenderer::ZeichneStartKreise(const TIntDxfEntity* E, Extended R1, Extended R2, Extended R3)
{
    Z.ZeichenSchritt = 53;
    if (!E || E->Typ == 0 || E->Richtung == 0 || E->EinstiegTyp != 1)
        return;
    Extended x = 0, y = 0;
    if (!KreisPunkt(*E, true, x, y))
        return;
    // ZeichneBogen moves the pen, but these circles are only markers and must not shift the start
    // of the next connecting line.
    const auto stift = Z.StiftPosition;
    for (Extended r : {R1, R2, R3})
        if (r != 0)
            ZeichneBogen(4, false, 0, Z.ZStart, Z.ZStart, Z.ZStart, x, y, r, 0, 360);
    Z.StiftPosition = stift;
}

void TDxfRenderer::ZeichneEndKreise(const TIntDxfEntity* E, Extended R1, Extended R2, Extended R3)
{
    Z.ZeichenSchritt = 54;
    if (!E || E->Typ == 0 || E->Richtung == 0 || E->EinstiegTyp != 1)
        return;
    Extended x = 0, y = 0;
    if (!KreisPunkt(*E, false, x, y))
        return;
    // The pen is kept here for the same reason as with the start circles; the rings differ in
    // lying at ZEnde, at the end of the element.
    const auto stift = Z.StiftPosition;
    for (Extended r : {R1, R2, R3})
        if (r != 0)
            ZeichneBogen(4, false, 0, Z.ZEnde, Z.ZEnde, Z.ZEnde, x, y, r, 0, 360);
    Z.StiftPosition = stift;
}

void TDxfRenderer::ZeichneElement(bool Mit3D, bool MitHilfselementen, std::uint8_t Seite, Extended Breite)
{
    using namespace drawing;
    const TIntDxfEntity* E = AktElement;
    if (!E)
        return;
    // Rapid traverses, types 11 to 14, are drawn only when auxiliary elements are asked for.
    if (E->Typ >= 11 && E->Typ <= 14 && !MitHilfselementen)
        return;
    // Links the holes of a drilling picture by a travel line from the pen, which the previous hole
    // left at its centre. A MaxBohrRadius of 0 sets no limit; with 5, a circle of radius 6 gets no
    // travel line.
    auto fahrLinie = [&] {
        if (!Z.Bohrbild)
            return;
        if (E->Art == entity_art::Kreis && !(E->P2.X <= Z.MaxBohrRadius || Z.MaxBohrRadius == 0))
            return;
        // Nothing leads to the first hole, so it only sets the pen.
        if (ErstesLoch_) {
            SetzeStift(E->P1.X, E->P1.Y, Z.ZEnde);
            ErstesLoch_ = false;
            return;
        }
        // The hole itself is drawn after the travel line, so its colour has to be put back.
        const TColor alt = Z.AktFarbe;
        SetzeFarbe(Z.FarbePfeil);
        LinieZu(Mit3D, E->P1.X, E->P1.Y, Z.ZEnde);
        SetzeFarbe(alt);
    };
    switch (E->Art) {
    case entity_art::Linie:
        if (Breite != 0)
            ZeichneBreiteLinie(E->Richtung, Mit3D, Z.ZOben, Z.ZStart, Z.ZEnde, E->P1.X, E->P1.Y, E->P2.X, E->P2.Y,
                               Breite);
        else
            ZeichneLinie(E->Richtung, Mit3D, Z.ZOben, Z.ZStart, Z.ZEnde, E->P1.X, E->P1.Y, E->P2.X, E->P2.Y);
        break;
    case entity_art::Bogen:
        if (Breite != 0)
            ZeichneBreitenBogen(E->Richtung, Mit3D, Z.ZOben, Z.ZStart, Z.ZEnde, E->P1.X, E->P1.Y, E->P2.X, E->P2.Y,
                                E->P2.Z, Breite, true);
        else
            ZeichneBogen(E->Richtung, Mit3D, 0, Z.ZOben, Z.ZStart, Z.ZEnde, E->P1.X, E->P1.Y, E->P2.X, E->P2.Y,
                         E->P2.Z);
        break;
    case entity_art::Kreis:
        fahrLinie();
        // A drilling without a radius has no circle to draw. With a width it becomes a line of no
        // length, whose two half-round caps together form a full disc; without one it is a
        // vertical line over its depth.
        if (!(E->Typ == cnc_entity_type::Bohrung && E->P2.X == 0)) {
            if (Breite != 0)
                ZeichneBreitenBogen(E->Richtung, Mit3D, Z.ZOben, Z.ZStart, Z.ZEnde, E->P1.X, E->P1.Y, E->P2.X,
                                    E->P2.Y, E->P2.Z, Breite, true);
            else
                ZeichneBogen(E->Richtung, Mit3D, Seite, Z.ZOben, Z.ZStart, Z.ZEnde, E->P1.X, E->P1.Y, E->P2.X,
                             E->P2.Y, E->P2.Z);
        } else if (Breite != 0) {
            ZeichneBreiteLinie(3, Mit3D, Z.ZOben, Z.ZStart, Z.ZEnde, E->P1.X, E->P1.Y, E->P1.X, E->P1.Y, Breite);
        } else if (!(Z.ZStart == Z.ZEnde && !Mit3D)) {
            Hauptfarbe();
            GL->Begin(GL_LINES);
            GL->Vertex3f(F(E->P1.X), F(E->P1.Y), F(Z.ZStart));
            GL->Vertex3f(F(E->P1.X), F(E->P1.Y), F(Z.ZEnde));
            GL->End();
        }
        break;
    case entity_art::Punkt:
        fahrLinie();
        ZeichnePunkt(Mit3D, Z.ZOben, Z.ZStart, Z.ZEnde, E->P1.X, E->P1.Y);
        break;
    case entity_art::Text:
        ZeichneText(E, E->Richtung, Z.ZOben, Z.ZStart, Z.ZEnde, E->P1.X, E->P1.Y, E->P2.X, E->P2.Y, Mit3D);
        break;
    default:
        break;
    }
}

// Must be called outside Begin and End, where OpenGL does not allow glGetError. Texts are appended
// and shown together at the end of the draw.
void TDxfRenderer::SammleGLFehler()
{
    if (!Z.KontextAktiv)
        return;
    // One call returns one error flag, so it is repeated until none is left; the bound ends the
    // loop if errors keep coming.
    for (int i = 0; i < 11; ++i) {
        const GLenumWert f = GL->GetError();
        if (f == GL_NO_ERROR)
            break;
        Z.GLFehlerText += GL->FehlerText(f) + "\r";
    }
}

} // namespace veltocam::drawing::render

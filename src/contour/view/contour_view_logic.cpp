/*
 * Supplies the calculations and label texts behind a drawing view, working on plain values,
 * element lists and the TDxf object handed in, with no widget involved. Most functions are pure:
 * they take sizes, points or an element and return a number, a string or an index. Those that take
 * a non-const TDxf change its view options, angles or view centre, and after a change of angle or
 * centre they call BerechneAnsichtsRahmen so that the view frame matches again. Label texts go
 * through a lookup passed in by the caller, which receives a text number and the German wording.
 * Searching and snapping work in drawing units, while cursor zones and automatic scrolling start
 * from panel pixels.
 */
#include "contour/view/contour_view_logic.h"

#include "drawing/element_geometry.h"
#include "drawing/extents.h"
#include "drawing/geometry_points.h"
#include "drawing/zoom_steps.h"
#include "platform/qt_text.h"

#include <QRegularExpression>

#include <cmath>

namespace veltocam::contour {

using namespace drawing;

// Stands in as the default TSprachText: it ignores the number and hands back the wording given at
// the call, so every text function works without a language table.
QString DeutscherText(int, const QString& deutsch)
{
    return deutsch;
}

// ---- zoom ----

Extended ZoomSchrittRein(Extended b)
{
    return ZoomStufe(b, zoomstufen::KonturRein);
}

Extended ZoomSchrittRaus(Extended b)
{
    // No clamp is applied here, so the lower limit has to come from the KonturRaus steps
    // themselves.
    return ZoomStufe(b, zoomstufen::KonturRaus);
}

// The box is widened only for the zoom; the centre comes from the true extents. A horizontal line
// from (0,10) to (100,10) gives w = 100 and h = 0, h takes over 100, both grow to 105, and the
// centre stays at (50,10).
std::optional<TZoomZiel> SelektionsZoom(const TEntityListe& liste, int W, int H, int rand, Extended mmProPixel)
{
    if (liste.empty())
        return std::nullopt;
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    EntityListeGrenzen(&liste, minX, minY, maxX, maxY);
    Extended w = maxX - minX;
    Extended h = maxY - minY;
    // A list that is flat in one direction borrows the other extent, so a single horizontal or
    // vertical line can still be fitted. Only when both are zero, as for a single point, does the
    // test below give up.
    if (w == 0)
        w = h;
    if (h == 0)
        h = w;
    if (w == 0 || h == 0)
        return std::nullopt;
    // Five drawing units of air in total, added after the zero test; added earlier they would hide
    // a box without extent.
    w += 5;
    h += 5;
    TZoomZiel z;
    z.MitteX = minX + (maxX - minX) / 2;
    z.MitteY = minY + (maxY - minY) / 2;
    z.Zoom = FensterZoom(W, H, w, h, rand, mmProPixel);
    return z;
}

namespace {

// Fixed notation with two decimals, padded with blanks on the left up to breite characters; longer
// numbers are not cut.
QString Zahl(Extended wert, int breite)
{
    return QStringLiteral("%1").arg(static_cast<double>(wert), breite, 'f', 2);
}

// Two decimals already take at least four characters, so width 3 never pads: the number appears
// without leading blanks.
QString Z3(Extended wert)
{
    return Zahl(wert, 3);
}

// Zero is left alone because negating it would give a negative zero, which could show up with a
// minus sign.
Extended Vorzeichen(bool negativ, Extended wert)
{
    return negativ && wert != 0 ? -wert : wert;
}

} // namespace

QString ZoomLabelText(bool cnc, Extended zoom, const TSprachText& text)
{
    const QString kopf = cnc ? text(432, QStringLiteral("CNC Zoom ")) : text(431, QStringLiteral("DXF Zoom "));
    return kopf + Z3(zoom) + QStringLiteral(" %");
}

// ---- cursor ----

int OrbitCursor(int x, int y, int W, int H)
{
    // The side strips are tested first, so they own the corners. In a 400 x 300 panel, x = 50 lies
    // in the left quarter: y = 150 gives CursorWestOst, y = 50 is above H / 3 = 100 and gives
    // CursorDrehen.
    if (x < W / 4 || x > W - W / 4)
        return (y < H / 3 || y > H - H / 3) ? CursorDrehen : CursorWestOst;
    // Reached only for the middle half of the width. In the same 400 x 300 panel, (200,50) gives
    // CursorNordSued, while (120,50) is left of W / 3 = 133 and gives CursorDrehen.
    if (y < H / 4 || y > H - H / 4)
        return (x < W / 3 || x > W - W / 3) ? CursorDrehen : CursorNordSued;
    return CursorOrbit;
}

bool IstOrbitCursor(int c)
{
    return c == CursorOrbit || c == CursorDrehen || c == CursorWestOst || c == CursorNordSued;
}

// ---- texts ----

QString ElementInfoText(int modus, const TIntDxfEntity& e, Extended offX, Extended offY, Extended offZ,
                        const TAchsenNegativ& achsen, const TSprachText& text)
{
    // Any mode other than 2 counts as the drawing, where the axis signs are ignored.
    const bool cnc = modus == 2;
    // The offset comes off first and the sign is applied to the result. With offX = 10 and a
    // negative X axis, a CNC value of 25 is shown as -15.00.
    auto fx = [&](Extended v) { return Z3(Vorzeichen(cnc && achsen.X, v - offX)); };
    auto fy = [&](Extended v) { return Z3(Vorzeichen(cnc && achsen.Y, v - offY)); };
    auto fz = [&](Extended v) { return Z3(Vorzeichen(cnc && achsen.Z, v - offZ)); };
    Extended xs = 0, ys = 0, xe = 0, ye = 0, zs = 0, ze = 0;
    EntityStartPunkt(e, xs, ys);
    EntityEndPunkt(e, xe, ye);
    EntityStartZ(e, zs);
    EntityEndZ(e, ze);
    // Gives the depth as start minus end, so going from Z 2 to Z -3 shows T=5.00; differences up
    // to 0.0099 yield an empty string. The piece opens with " mm" to close the value before it,
    // and the caller adds the unit for whatever comes last. It captures zs by reference and
    // therefore uses the value zs has at the moment of the call.
    auto tiefe = [&](bool mitVorzeichen) {
        const Extended t = zs - ze;
        if (t > 0.0099 || t < -0.0099)
            return QStringLiteral(" mm  <fc:clBlue>T=") + Z3(mitVorzeichen ? Vorzeichen(cnc && achsen.Z, t) : t) +
                   QStringLiteral("</fc>");
        return QString();
    };
    auto startEnde = [&] {
        QString s = QStringLiteral("  <fc:clRed>XS=") + fx(xs) + QStringLiteral("</fc>  <fc:clGreen>YS=") + fy(ys) +
                    QStringLiteral("</fc>");
        if (cnc)
            s += QStringLiteral("  <fc:clBlue>ZS=") + fz(zs) + QStringLiteral("</fc>");
        s += QStringLiteral(" mm  <fc:clRed>XE=") + fx(xe) + QStringLiteral("</fc>  <fc:clGreen>YE=") + fy(ye) +
             QStringLiteral("</fc>");
        if (cnc)
            s += QStringLiteral("  <fc:clBlue>ZE=") + fz(ze) + QStringLiteral("</fc>");
        return s + tiefe(true);
    };
    // Built before the switch for every element but used only for circles and arcs, where P1 is
    // the centre and P2.X the radius, hence the doubling for the diameter.
    const QString mitte = QStringLiteral("  <fc:clRed>XM=") + fx(e.P1.X) + QStringLiteral("</fc>  <fc:clGreen>YM=") +
                          fy(e.P1.Y) + QStringLiteral("</fc>");
    const QString durchmesser = QStringLiteral("<fc:clPurple>\u00F8=") + Z3(2 * e.P2.X) + QStringLiteral("</fc> mm");
    QString t;
    switch (e.Art) {
    case entity_art::Linie: {
        // Types 11 to 14 are the lines labelled as rapid moves; all other lines are labelled as
        // straight cuts.
        const bool eilgang = e.Typ >= 11 && e.Typ <= 14;
        Extended w = 0;
        EntityWinkelStart(e, w);
        t = (eilgang ? text(338, QStringLiteral("Eilgang")) : text(383, QStringLiteral("Gerade"))) + startEnde() +
            QStringLiteral(" mm  <fc:clPurple>L=") + Z3(Abstand(xs, ys, xe, ye)) +
            QStringLiteral("</fc> mm  <fc:clMaroon>W=") + Z3(w) + QStringLiteral("</fc>\u00B0");
        break;
    }
    case entity_art::Kreis:
        if (cnc) {
            // Type 10 keeps its start height in Z2; the others use the height from EntityStartZ.
            const Extended start = e.Typ == 10 ? e.Z2 : zs;
            t = (e.Zyklus ? text(500, QStringLiteral("Zyklus")) : text(402, QStringLiteral("Z-Zustellung"))) + mitte +
                QStringLiteral("  <fc:clBlue>ZS=") + fz(start) + QStringLiteral("</fc>") +
                QStringLiteral("  <fc:clBlue>ZE=") + fz(ze) + QStringLiteral("</fc>");
            // Must precede the call of tiefe, which reads zs; otherwise T would not match the ZS
            // just printed for type 10. The depth is shown here without the Z axis sign, unlike
            // for lines and arcs.
            zs = start;
            t += tiefe(false) + QStringLiteral(" mm  ") + durchmesser;
        } else {
            t = text(403, QStringLiteral("Kreis")) + QStringLiteral("  <fc:clRed>XS=") + fx(xs) +
                QStringLiteral("</fc>  <fc:clGreen>YS=") + fy(ys) + QStringLiteral("</fc> mm") + mitte +
                QStringLiteral(" mm  ") + durchmesser;
        }
        break;
    case entity_art::Bogen: {
        Extended s = 0, en = 0;
        // The ordered pair serves only the last W, the swept angle en - s. B and E come from
        // EntityWinkelStart and EntityWinkelEnde instead, so they need not differ by that W.
        OrdneBogenWinkel(e.P2.Y, e.P2.Z, s, en);
        Extended ws = 0, we = 0;
        EntityWinkelStart(e, ws);
        EntityWinkelEnde(e, we);
        t = text(393, QStringLiteral("Kreisbogen")) + startEnde() + QStringLiteral(" mm") + mitte +
            QStringLiteral(" mm  ") + durchmesser + QStringLiteral("  <fc:clMaroon>B=") + Z3(ws) +
            QStringLiteral("</fc>\u00B0  <fc:clMaroon>E=") + Z3(we) + QStringLiteral("</fc>\u00B0  <fc:clMaroon>W=") +
            Z3(en - s) + QStringLiteral("</fc>\u00B0");
        break;
    }
    case entity_art::Punkt:
        t = text(406, QStringLiteral("Punkt")) + QStringLiteral("  <fc:clRed>X=") + fx(e.P1.X) +
            QStringLiteral("</fc>  <fc:clGreen>Y=") + fy(e.P1.Y) + QStringLiteral("</fc> mm");
        break;
    case entity_art::Text:
        // Merkmal 1 marks a text that is labelled as a dimension. P2 supplies the XE and YE
        // values, and the stored characters are converted from code page 1252.
        t = (e.Merkmal == 1 ? text(409, QStringLiteral("Mass")) : text(198, QStringLiteral("Text"))) +
            QStringLiteral("  <fc:clRed>XS=") + fx(e.P1.X) + QStringLiteral("</fc>  <fc:clGreen>YS=") + fy(e.P1.Y) +
            QStringLiteral("</fc> mm") + QStringLiteral("  <fc:clRed>XE=") + fx(e.P2.X) +
            QStringLiteral("</fc>  <fc:clGreen>YE=") + fy(e.P2.Y) + QStringLiteral("</fc> mm") +
            QStringLiteral("  <fc:clPurple>H=") + Z3(e.TextHoehe) + QStringLiteral("</fc> mm") +
            QStringLiteral("  <fc:clMaroon>W=") + Z3(e.Drehung) + QStringLiteral("</fc>\u00B0") +
            QStringLiteral("  <fc:clFuchsia>T=") + platform::cp1252ZuQString(e.Text) + QStringLiteral("</fc>");
        break;
    // Kinds without a case of their own still get the layer and, in the CNC picture, the tool and
    // time tail.
    default:
        break;
    }
    // Layer indices count from 0, the display from 1.
    t += text(414, QStringLiteral("  Layer=")) + QString::number(e.Layer + 1);
    if (cnc)
        // The interpreter's time pass leaves each element's machining time (seconds) in
        // BreitenFaktor.
        t += QStringLiteral("  \u00F8Wz=") + Z3(2 * e.WerkzeugBreite) + text(436, QStringLiteral("  B.-Zeit=")) +
             ZeitMinSekMs(e.BreitenFaktor);
    return t;
}

QString ElementInfoKlartext(int modus, const TIntDxfEntity& e, Extended offX, Extended offY, Extended offZ,
                            const TAchsenNegativ& achsen, const TSprachText& text)
{
    // The plain pieces are the mark-up pieces without their tags; the CNC tail is left off.
    QString t = ElementInfoText(modus == 2 ? 2 : 1, e, offX, offY, offZ, achsen, text);
    if (modus == 2) {
        // Searches from the end because a drawing text earlier in the string may contain the same
        // characters; the last match is the tail that ElementInfoText appends in mode 2. The
        // marker must stay identical to the literal written there, or diameter and time would
        // remain in the plain text.
        const int ende = t.lastIndexOf(QStringLiteral("  \u00F8Wz="));
        if (ende >= 0)
            t.truncate(ende);
    }
    // Only the label's own tags go; angle brackets of a drawing text stay.
    static const QRegularExpression tag(QStringLiteral("</?b>|<fc:cl[A-Za-z]+>|</fc>"));
    return t.remove(tag);
}

QString ZeitMinSekMs(Extended sekunden)
{
    // Negative, infinite and not-a-number times are shown as 00:00,000; the test also keeps
    // llround away from values it cannot convert.
    if (!std::isfinite(static_cast<double>(sekunden)) || sekunden < 0)
        sekunden = 0;
    // Rounding to whole milliseconds comes before the split, so carries reach every field: 59.9996
    // s becomes 60000 ms and reads 01:00,000. Likewise 75.25 s reads 01:15,250. Minutes do not
    // roll over into hours, so 3600 s reads 60:00,000.
    const auto ms = static_cast<long long>(std::llround(static_cast<double>(sekunden) * 1000));
    return QStringLiteral("%1:%2,%3")
        .arg(ms / 60000, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString SchriftFehltText(const QString& ersatz, const QString& zeilen, const TSprachText& text)
{
    // The placeholder is replaced in the second sentence alone, before the lines are appended, so
    // a "%s" inside zeilen stays as it is.
    return text(448, QStringLiteral("Folgende Schriftarten k\u00f6nnen nicht richtig dargestellt werden!")) +
           QStringLiteral("\r") +
           text(449, QStringLiteral("Es wird daf\u00fcr die Schriftart \"%s\" verwendet!"))
               .replace(QStringLiteral("%s"), ersatz) +
           QStringLiteral("\r\r") + zeilen;
}

QString PositionsText(Extended x, Extended y, Extended z)
{
    // Width 7 holds values from -999.99 to 999.99 at equal length, for example two blanks before
    // 12.50, which keeps the character count steady while the pointer moves.
    return QStringLiteral("<b><fc:clRed>X= ") + Zahl(x, 7) + QStringLiteral("</fc>   <fc:clGreen>Y= ") + Zahl(y, 7) +
           QStringLiteral("</fc>   <fc:clBlue>Z= ") + Zahl(z, 7) + QStringLiteral("</fc> mm</b>");
}

QString MessHinweis(const TSprachText& text)
{
    return text(442, QStringLiteral("   L\u00e4ngenmessung: Start/Ende mit rechter Maustaste"));
}

QString MessTextVon(Extended sx, Extended sy, Extended sz, Extended px, Extended py, Extended pz,
                    const TSprachText& text)
{
    // L and W are measured in the XY plane only; the height difference appears solely as T. From
    // (0,0,0) to (30,40,-5) the text shows B 30.00, H 40.00, T -5.00 and L 50.00.
    return text(437, QStringLiteral("   L\u00e4ngenmessung:")) + QStringLiteral(" <b><fc:clRed>B= ") + Zahl(px - sx, 7) +
           QStringLiteral("</fc>   <fc:clGreen>H= ") + Zahl(py - sy, 7) + QStringLiteral("</fc>   <fc:clBlue>T= ") +
           Zahl(pz - sz, 7) + QStringLiteral("</fc> mm</b>") + QStringLiteral(" <fc:clPurple>L=") +
           Z3(Abstand(sx, sy, px, py)) + QStringLiteral("</fc> mm  <fc:clMaroon>W=") +
           Z3(RichtungsWinkel(px, py, sx, sy)) + QStringLiteral("</fc>\u00B0");
}

// ---- view options ----

TAnsichtOptionen StandardOptionenDXF()
{
    // The values are positional and follow the order of TAnsichtOption; a new or moved enumerator
    // needs the same change in both default sets.
    return {false, false, false, true, true, true, true, true, true, true};
}

TAnsichtOptionen StandardOptionenCNC()
{
    // Differs from the DXF set only in the first entry: the flow lines start switched on.
    return {true, false, false, true, true, true, true, true, true, true};
}

// The cnc flag decides only whether FarbigNachArt is written; for a drawing that field keeps its
// previous value. The picture is not redrawn here.
void WendeOptionenAn(TDxf& z, const TAnsichtOptionen& o, bool cnc)
{
    auto b = [](bool v) { return static_cast<std::uint8_t>(v ? 1 : 0); };
    // Flow lines are the dotted connections; the rapid moves (auxiliary elements) stay as they are.
    z.AblaufVerbindungen = b(o[OptAblaufLinien]);
    z.AblaufPfeile = b(o[OptAblaufPfeile]);
    z.LinienGlaetten = b(o[OptLinienGlaetten]);
    z.Achsen = b(o[OptAchsen]);
    // One option drives both crosshairs, so they can only be shown or hidden together.
    z.FadenkreuzNullpunkt = b(o[OptNullpunktKreuz]);
    z.FadenkreuzOriginal = b(o[OptNullpunktKreuz]);
    z.Werkstueck = b(o[OptWerkstueck]);
    if (cnc)
        z.FarbigNachArt = b(o[OptLinienBoegenFarbig]);
    z.WerkzeugbahnZeigen = b(o[OptWerkzeugBahn]);
    z.BahnlinieZeigen = b(o[OptWerkzeugBahnLinie]);
    z.TaschenbahnZeigen = b(o[OptTaschenBahn]);
}

// ---- 3D view ----

const std::array<TAnsichtPreset, 10>& AnsichtPresets()
{
    // The position in this table is the preset number, which PresetDraufsicht (0) and
    // PresetLinksUnten (6) rely on, so entries must not be reordered without adjusting them.
    static const std::array<TAnsichtPreset, 10> presets{{
        {"Draufsicht", 0, 0, 0},
        {"Links", 0, 90, 0},
        {"Unten", 270, 0, 0},
        {"Rechts", 0, 270, 0},
        {"Oben", 90, 0, 0},
        {"Untenansicht", 0, 180, 0},
        {"Links - Unten", 305, 45, 39.316L},
        {"Rechts - Unten", 305, 305, 310.5L},
        {"Rechts - Oben", 45, 305, 45.27L},
        {"Links - Oben", 45, 45, 324.73L},
    }};
    return presets;
}

void WendePresetAn(TDxf& z, int preset)
{
    // A number outside the table leaves the view untouched.
    if (preset < 0 || preset >= static_cast<int>(AnsichtPresets().size()))
        return;
    const auto& r = z.AnsichtsRahmen;
    // Tests the angles still in force, because the preset's own are assigned further down; the
    // centring therefore depends on the view being left and reads the frame as it was last
    // computed. Leaving a view with WinkelY 90 moves the centre to the middle of that frame in X,
    // and WinkelX does the same for Y.
    if (z.WinkelY == 90 || z.WinkelY == 270)
        z.AnsichtMitteX = r.Links + (r.Rechts - r.Links) / 2;
    if (z.WinkelX == 90 || z.WinkelX == 270)
        z.AnsichtMitteY = r.Unten + (r.Oben - r.Unten) / 2;
    const auto& p = AnsichtPresets()[static_cast<std::size_t>(preset)];
    z.WinkelX = p.X;
    z.WinkelY = p.Y;
    z.WinkelZ = p.Z;
    z.BerechneAnsichtsRahmen(false);
}

void DreheAnsicht(TDxf& z, Extended grad)
{
    z.WinkelZ = grad;
    z.BerechneAnsichtsRahmen(false);
}

void Setze3DStandard(TDxf& z)
{
    z.WinkelX = z.WinkelY = z.WinkelZ = 0;
    // The frame is needed twice: first for the reset angles, so that its middle can be read, then
    // again at the end because the centre has moved.
    z.BerechneAnsichtsRahmen(false);
    const auto& r = z.AnsichtsRahmen;
    z.AnsichtMitteX = r.Links + (r.Rechts - r.Links) / 2;
    z.AnsichtMitteY = r.Unten + (r.Oben - r.Unten) / 2;
    z.BerechneAnsichtsRahmen(false);
}

// ---- element search ----

Extended ElementAbstand(const TIntDxfEntity& e, Extended x, Extended y)
{
    switch (e.Art) {
    case entity_art::Linie: {
        Extended fx = 0, fy = 0, d = 0;
        // The perpendicular distance counts when LotFusspunkt reports a foot point; otherwise the
        // nearer end point decides.
        if (LotFusspunkt(e.P1.X, e.P1.Y, e.P2.X, e.P2.Y, x, y, fx, fy, d))
            return std::fabs(d);
        return std::min(Abstand(x, y, e.P1.X, e.P1.Y), Abstand(x, y, e.P2.X, e.P2.Y));
    }
    case entity_art::Kreis:
        // Measured to the outline, not the area: with radius 10 a point 12 from the centre and one
        // 8 from it are both at distance 2, and the centre itself is at 10.
        return std::fabs(Abstand(x, y, e.P1.X, e.P1.Y) - e.P2.X);
    case entity_art::Bogen: {
        // Within the arc's angles the distance to the outline counts, as for a circle; beyond them
        // the nearer end point does, so the absent part of the circle is not hit.
        if (WinkelImBogen(RichtungsWinkel(x, y, e.P1.X, e.P1.Y), e.P2.Y, e.P2.Z))
            return std::fabs(Abstand(x, y, e.P1.X, e.P1.Y) - e.P2.X);
        Extended xs = 0, ys = 0, xe = 0, ye = 0;
        EntityStartPunkt(e, xs, ys);
        EntityEndPunkt(e, xe, ye);
        return std::min(Abstand(x, y, xs, ys), Abstand(x, y, xe, ye));
    }
    default:
        return Abstand(x, y, e.P1.X, e.P1.Y);
    }
}

int NaechstesElement(const TDxf& z, Extended x, Extended y, Extended maxAbstand, bool nurAktive)
{
    int beste = -1;
    // Starts as the search limit and shrinks with each hit, so a single comparison handles both
    // the limit and the best candidate.
    Extended besterAbstand = maxAbstand;
    for (std::size_t i = 0; i < z.Elemente.size(); ++i) {
        const TIntDxfEntity& e = *z.Elemente[i];
        if (z.GetLayerStatus(e.Layer) == 1)
            continue;
        if (nurAktive && (e.Art == entity_art::Text || e.AnzeigeFarbe == FarbeDeaktiviert ||
                          e.AnzeigeFarbe == FarbeDeaktiviertAlt))
            continue;
        const Extended d = ElementAbstand(e, x, y);
        // The comparison includes equality: an element exactly at maxAbstand is found, and among
        // equally distant elements the one later in the list wins.
        if (d <= besterAbstand) {
            besterAbstand = d;
            beste = static_cast<int>(i);
        }
    }
    return beste;
}

std::int32_t DeaktiviertUmschalten(std::int32_t farbe)
{
    // Both deactivated colours lead to -1 and everything else to FarbeDeaktiviert. An element that
    // had FarbeDeaktiviertAlt therefore does not get that colour back after two toggles.
    return farbe == FarbeDeaktiviert || farbe == FarbeDeaktiviertAlt ? -1 : FarbeDeaktiviert;
}

// ---- engraving items and object snapping ----

int BeschriftungAmPunkt(const TBeschriftungsListe& liste, Extended x, Extended y)
{
    for (std::size_t i = 0; i < liste.size(); ++i) {
        // Rows without an object are skipped but still counted, so the result remains a valid row
        // of the list.
        const TBeschriftungData* b = liste[i].Objekt;
        if (!b)
            continue;
        const auto& w = b->Werte;
        Extended px = x, py = y;
        // Instead of turning the box, the pointer is turned back and tested against the upright
        // box. Take left 10, top 20, width 30, height 5, text height 5 and rotation 180: the base
        // corner is (10,15), the pointer (-10,13) turns back to (30,17), and that lies between 10
        // and 40 and between 15 and 20. The corner uses the text height w[4], not the box height
        // w[3].
        if (w[7] > 0.0001L) {
            // Turn the pointer back about the item's base corner.
            const Extended bx = w[0], by = w[1] - w[4];
            const Extended d = Abstand(bx, by, x, y);
            const Extended winkel = WinkelDifferenz(RichtungsWinkelMitAbstand(x, y, bx, by, d), w[7]);
            PolarPunkt(winkel, d, bx, by, px, py);
        }
        // Y grows upwards here, so the box reaches from its top w[1] down by w[3].
        if (w[0] < px && px < w[0] + w[2] && w[1] - w[3] < py && py < w[1])
            return static_cast<int>(i);
    }
    return -1;
}

int ObjektFangPunkt(const TIntDxfEntity& h, bool hatStart, Extended startX, Extended startY, Extended px,
                    Extended py, Extended r, Extended& fx, Extended& fy)
{
    auto sonde = NeueDxfEntity(entity_art::Linie);
    if (hatStart) {
        sonde->P1 = Punkt3D(startX, startY, 0);
        sonde->P2 = Punkt3D(px, py, 0);
    } else if (h.Art == entity_art::Kreis || h.Art == entity_art::Bogen) {
        // The probe runs along the ray from the centre through the pointer, from d - r to d + r.
        // With the centre at (0,0), radius 10, the pointer at (9,0) and r = 2 it spans 7 to 11 and
        // so crosses the outline.
        const Extended d = Abstand(h.P1.X, h.P1.Y, px, py);
        const Extended richtung = RichtungsWinkelMitAbstand(px, py, h.P1.X, h.P1.Y, d);
        Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        PolarPunkt(richtung, d - r, h.P1.X, h.P1.Y, x1, y1);
        PolarPunkt(richtung, d + r, h.P1.X, h.P1.Y, x2, y2);
        sonde->P1 = Punkt3D(x1, y1, 0);
        sonde->P2 = Punkt3D(x2, y2, 0);
    } else {
        Extended w = 0;
        EntityWinkelStart(h, w);
        Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        PolarPunkt(WinkelSumme(w, 90), r, px, py, x1, y1);
        PolarPunkt(WinkelSumme(w, 270), r, px, py, x2, y2);
        sonde->P1 = Punkt3D(x1, y1, 0);
        sonde->P2 = Punkt3D(x2, y2, 0);
    }
    // The pointer position goes in as the starting value, since fx and fy are handed to the
    // calculation by reference.
    fx = px;
    fy = py;
    const int art = BerechneAnschlussPunkt(sonde.get(), &h, fx, fy);
    // Restores the pointer position whatever the calculation left in fx and fy, so callers can use
    // the point without checking the result first.
    if (art < 0) {
        fx = px;
        fy = py;
    }
    return art;
}

// ---- pages ----

TSeitenBild SeitenBild(TAnsichtSeite seite, bool zeichnungGeladen)
{
    TSeitenBild b;
    switch (seite) {
    case TAnsichtSeite::DXF:
        // The DXF page has no substitute: without a loaded drawing neither picture is set.
        b.Zeichnung = zeichnungGeladen;
        break;
    case TAnsichtSeite::CNC:
        b.CNCBild = true;
        break;
    default:
        // On the remaining pages exactly one of the two pictures is set.
        b.Zeichnung = zeichnungGeladen;
        b.CNCBild = !zeichnungGeladen;
        break;
    }
    // Depends on the page alone, so it stays off when another page falls back to the CNC picture.
    b.NeuErstellen = seite == TAnsichtSeite::CNC;
    return b;
}

// ---- automatic positioning ----

bool AutoPosNachListe(TDxf& z, const TEntityListe& liste, int W, int H, const TProjektion& projektion,
                      bool mitPosition, Extended x, Extended y)
{
    // Also guards what follows: liste.back() needs an element, and calling an empty projection
    // would throw.
    if (liste.empty() || !projektion)
        return false;
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    EntityListeGrenzen(&liste, minX, minY, maxX, maxY);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    projektion(minX, minY, 0, x1, y1);
    projektion(maxX, maxY, 0, x2, y2);
    // Sorted only after projecting, because window Y runs downwards and the drawing's lower edge
    // usually has the larger pixel value.
    Extended links = std::min(x1, x2), rechts = std::max(x1, x2);
    Extended oben = std::min(y1, y2), unten = std::max(y1, y2);
    // The 20 pixels are the 10-pixel margin on both sides. A box too large for the panel cannot be
    // shown whole, so in each direction that does not fit it shrinks to the end point of the last
    // element, and the view follows the end of the list.
    if (rechts - links + 20 > W || unten - oben + 20 > H) {
        Extended ex = 0, ey = 0;
        EntityEndPunkt(*liste.back(), ex, ey);
        int px = 0, py = 0;
        projektion(ex, ey, 0, px, py);
        if (rechts - links + 20 > W)
            links = rechts = px;
        if (unten - oben + 20 > H)
            oben = unten = py;
    }
    links -= 10;
    rechts += 10;
    oben -= 10;
    unten += 10;
    // Marks an axis that needs no scrolling; it is only compared with itself, never used as a
    // coordinate.
    constexpr Extended KeineAenderung = 99999.99999L;
    Extended neuX = KeineAenderung, neuY = KeineAenderung;
    // Moves the centre by just the pixels that stick out. With W = 800, a left edge at -50 shifts
    // it by -50 pixels, and a box from 700 to 850 shifts it by 850 - 800 = 50. A box beyond the
    // right side that is not narrower than the panel is aligned by its left edge instead.
    if (links < 0)
        neuX = z.AnsichtMitteX + z.PixelZuMm(links);
    else if (links > W)
        neuX = rechts - links < W ? z.AnsichtMitteX + z.PixelZuMm(rechts - W) : z.AnsichtMitteX + z.PixelZuMm(links);
    else if (rechts > W && rechts - links < W)
        neuX = z.AnsichtMitteX + z.PixelZuMm(rechts - W);
    // Same rule with the sign reversed, since pixels count downwards and drawing Y upwards: a top
    // edge at -30 raises the centre by 30 pixels, and a bottom edge at 650 with H = 600 lowers it
    // by 50.
    if (oben < 0)
        neuY = z.AnsichtMitteY + z.PixelZuMm(-oben);
    else if (oben > H)
        neuY = unten - oben < H ? z.AnsichtMitteY + z.PixelZuMm(H - unten) : z.AnsichtMitteY + z.PixelZuMm(-oben);
    else if (unten > H && unten - oben < H)
        neuY = z.AnsichtMitteY + z.PixelZuMm(H - unten);
    if (neuX == KeineAenderung && neuY == KeineAenderung)
        return false;
    // With a given position the calculation above only decides whether to move at all; the centre
    // then jumps to (x, y) on both axes, even if only one was out of view.
    if (mitPosition) {
        z.AnsichtMitteX = x;
        z.AnsichtMitteY = y;
    } else {
        if (neuX != KeineAenderung)
            z.AnsichtMitteX = neuX;
        if (neuY != KeineAenderung)
            z.AnsichtMitteY = neuY;
    }
    z.BerechneAnsichtsRahmen(false);
    return true;
}

} // namespace veltocam::contour

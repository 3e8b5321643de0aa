// Painting of the light DXF picture: extents, scale fitting, colours, pens and texts.

#include "drawing/preview/dxf_canvas.h"

#include "drawing/dxf_reader.h"
#include "drawing/element_geometry.h"
#include "drawing/extents.h"
#include "drawing/font_table.h"
#include "drawing/geometry_points.h"
#include "drawing/tdxf.h"

#include <QCursor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <limits>

namespace veltocam::drawing::preview {

namespace dxf_canvas_detail {

// Changes the ASCII letters a to z and leaves other bytes alone, so an ANSI umlaut keeps its value
// whatever the locale.
std::string Gross(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// TColor holds red in the lowest byte: 0xFB895E becomes red 0x5E, green 0x89, blue 0xFB.
QColor AlsQColor(TColor Farbe)
{
    return QColor(Farbe & 0xFF, (Farbe >> 8) & 0xFF, (Farbe >> 16) & 0xFF);
}

QString AnsiNachQString(const std::string& Text)
{
    QString s;
    s.reserve(static_cast<qsizetype>(Text.size()));
    for (char c : Text) {
        const char32_t u = AnsiNachUnicode(static_cast<std::uint8_t>(c));
        s.append(QString::fromUcs4(&u, 1));
    }
    return s;
}

// The installed font families, read once.
const QStringList& InstallierteFamilien()
{
    // The first call fixes the list; without an application object at that time it stays empty for
    // the rest of the process.
    static const QStringList familien = [] {
        QStringList l;
        if (qGuiApp)
            l = QFontDatabase::families();
        return l;
    }();
    return familien;
}

// The installed family spelt as the font list spells it; empty when the font is not installed.
QString InstallierteFamilie(const std::string& Name)
{
    const QString gesucht = QString::fromUtf8(Name.c_str());
    for (const QString& f : InstallierteFamilien())
        if (f.compare(gesucht, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

// Pen style of a line-type number: solid, dashed, dotted, dash-dot, dash-dot-dot.
Qt::PenStyle StiftStil(std::uint8_t LinienTyp)
{
    switch (LinienTyp) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Non-finite input gives 0, and other values are held to half the int range. With r at most
// 1073741823, the terms 2 * r and cx - r in ZeichneElement still fit in an int.
int Runde(Extended Wert)
{
    if (!std::isfinite(static_cast<double>(Wert)))
        return 0;
    const Extended r = std::round(Wert);
    if (r > std::numeric_limits<int>::max() / 2)
        return std::numeric_limits<int>::max() / 2;
    if (r < std::numeric_limits<int>::min() / 2)
        return std::numeric_limits<int>::min() / 2;
    return static_cast<int>(r);
}

// The sweep of an arc as the preview measures it: a sweep under 1e-11 is a full turn.
Extended OeffnungswinkelCanvas(Extended Start, Extended Ende)
{
    Extended s = 0, e = 0;
    OrdneBogenWinkel(Start, Ende, s, e);
    Extended w = e - s;
    if (w < 0)
        w += 360;
    if (w < 1e-11L)
        w = 360;
    return w;
}

// Restores the cursor that a painting replaced by the hourglass.
struct Sanduhr {
    Sanduhr()
    {
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Sanduhr()
    {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
};

// Holds a flag at 1 for the length of a scope. The destructor writes 0, not the former value, so
// the flag has to be tested before a Merker is made.
struct Merker {
    std::uint8_t& Wert;
    explicit Merker(std::uint8_t& W) : Wert(W) { Wert = 1; }
    ~Merker() { Wert = 0; }
};

} // namespace dxf_canvas_detail

using namespace dxf_canvas_detail;

// Determined once, at the first call; 96 dpi gives 25.4 / 96 = 0.2646 mm. The second fallback
// catches a zero, negative or NaN resolution before the division.
Extended MmProPixelCanvas()
{
    static const Extended wert = [] {
        Extended dpi = 96;
        if (qGuiApp && QGuiApplication::primaryScreen())
            dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        if (!(dpi > 0))
            dpi = 96;
        return 25.4L / dpi;
    }();
    return wert;
}

std::string StandardSchriftartCanvas()
{
    for (const char* name : {"Arial", "Txt", "Monotxt", "Courier New"}) {
        const QString f = InstallierteFamilie(name);
        if (!f.isEmpty())
            return f.toStdString();
    }
    return "Arial";
}

TDxfCanvas::TDxfCanvas()
{
    PixelProMm = 1.0L / MmProPixelCanvas();
    SetzeFarbschema();
}

TDxfCanvas::~TDxfCanvas()
{
    // With the flag set, a Draw or ZeichneElemente that comes in during the clearing returns at
    // once.
    Zeichnet = 1;
    Clear();
}

void TDxfCanvas::SetzeFarbschema()
{
    Palette = PaletteSchwarz();
    FarbeLinie = 0xFB895E;
    FarbeBogen = 0xF284D7;
    FarbeKreis = 0x00B000;
}

void TDxfCanvas::Clear()
{
    Elemente.clear();
    LinienTypen.clear();
    Layer.clear();
    Bloecke.clear();
    Styles.clear();
    Zusatzelemente.clear();
    Leer = 1;
}

void TDxfCanvas::Aenderung()
{
    if (OnAenderung)
        OnAenderung(*this);
}

// The self test must come before Clear, which would otherwise wipe the source. An empty source
// leaves this canvas cleared but with its former extents and scale, and OnAenderung is not called.
void TDxfCanvas::Assign(const TDxfCanvas* Quelle)
{
    if (!Quelle)
        throw TDxfCanvasFehler("TDxf.Assign geht nur mit einen anderen TDxf's");
    if (Quelle == this)
        return;
    Clear();
    if (Quelle->GetEmpty())
        return;
    auto kopiere = [](const auto& Von, auto& Nach) {
        for (const auto& e : Von)
            Nach.push_back(std::make_unique<std::decay_t<decltype(*e)>>(*e));
    };
    for (const auto& e : Quelle->Elemente)
        Elemente.push_back(KopiereDxfEntity(*e));
    for (const auto& e : Quelle->Zusatzelemente)
        Zusatzelemente.push_back(KopiereDxfEntity(*e));
    kopiere(Quelle->LinienTypen, LinienTypen);
    kopiere(Quelle->Layer, Layer);
    kopiere(Quelle->Styles, Styles);
    // A block holds its element list through an owning pointer, so its fields are copied one by
    // one; a new block field has to be added here too.
    for (const auto& b : Quelle->Bloecke) {
        auto neu = std::make_unique<TIntDxfBlocks>();
        neu->Name = b->Name;
        neu->Farbe = b->Farbe;
        neu->Basis = b->Basis;
        neu->Skalierung = b->Skalierung;
        neu->Drehung = b->Drehung;
        neu->Elemente = KopiereEntityListe(b->Elemente.get());
        Bloecke.push_back(std::move(neu));
    }
    FarbeNachArt = Quelle->FarbeNachArt;
    FarbeNachACI = Quelle->FarbeNachACI;
    GrenzeMax = Quelle->GrenzeMax;
    GrenzeMin = Quelle->GrenzeMin;
    PixelProMm = Quelle->PixelProMm;
    SetzeFarbschema();
    Leer = 0;
    AktualisiereGroesse();
    Aenderung();
}

void TDxfCanvas::SaveToStream(std::ostream&) const
{
    throw TDxfCanvasFehler("TDxf unterst\xFCtzt kein kopieren in einem stream");
}

void TDxfCanvas::LoadFromClipboardFormat()
{
    throw TDxfCanvasFehler("TDxf unterst\xFCtzt kein laden von der Zwischenablage");
}

void TDxfCanvas::SaveToClipboardFormat() const
{
    throw TDxfCanvasFehler("TDxf unterst\xFCtzt kein kopieren zur Zwischenablage");
}

// Derives the pixel size from extents and scale, so it must run after either changes. 200 mm at
// 3.78 pixels per mm gives 756; a non-finite or larger result than MaxPixel becomes MaxPixel.
void TDxfCanvas::AktualisiereGroesse()
{
    auto groesse = [this](Extended Ausdehnung) {
        const Extended p = std::fabs(Ausdehnung) * PixelProMm;
        if (!std::isfinite(static_cast<double>(p)) || p > MaxPixel)
            return MaxPixel;
        return static_cast<std::int32_t>(std::round(p));
    };
    PixelBreite = groesse(GrenzeMax.X - GrenzeMin.X);
    PixelHoehe = groesse(GrenzeMax.Y - GrenzeMin.Y);
}

// A fresh object has no extent yet: a size asked for then changes nothing, instead of
// dividing by zero.
void TDxfCanvas::SetWidth(std::int32_t W)
{
    const Extended ausdehnung = std::fabs(GrenzeMax.X - GrenzeMin.X);
    if (!(ausdehnung > 0) || W <= 0)
        return;
    // One scale serves both axes, so the height follows: extents of 200 by 100 with W = 400 give a
    // scale of 2 and a height of 200. A later SetHeight replaces this scale.
    PixelProMm = W / ausdehnung;
    AktualisiereGroesse();
    Aenderung();
}

void TDxfCanvas::SetHeight(std::int32_t H)
{
    const Extended ausdehnung = std::fabs(GrenzeMax.Y - GrenzeMin.Y);
    if (!(ausdehnung > 0) || H <= 0)
        return;
    PixelProMm = H / ausdehnung;
    AktualisiereGroesse();
    Aenderung();
}

// Finds the bounds of Elemente (Zusatzelemente do not count), widens them by RandWert on both
// sides and lowers the scale until the picture fits MaxPixel. The scale is not raised here, and a
// lowered value is the start for the next call.
void TDxfCanvas::BerechneGrenzen(std::int32_t RandWert)
{
    Extended maxX = LeereGrenzeMax, maxY = LeereGrenzeMax;
    Extended minX = LeereGrenzeMin, minY = LeereGrenzeMin;
    for (const auto& e : Elemente) {
        Extended x = maxX, y = maxY;
        EntityMaxPunkt(*e, x, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        x = minX;
        y = minY;
        EntityMinPunkt(*e, x, y);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
    }
    // A drawing without width, such as one vertical line at x = 50, becomes 30 to 70; with a zero
    // extent and no margin ZeichneElemente would paint nothing.
    if (maxX == minX) {
        maxX += 20;
        minX -= 20;
    }
    if (maxY == minY) {
        maxY += 20;
        minY -= 20;
    }
    if (minX == LeereGrenzeMin && maxX == LeereGrenzeMax) {
        maxX = 20;
        minX = -20;
    }
    if (minY == LeereGrenzeMin && maxY == LeereGrenzeMax) {
        maxY = 20;
        minY = -20;
    }
    GrenzeMax.X = maxX + RandWert;
    GrenzeMax.Y = maxY + RandWert;
    GrenzeMin.X = minX - RandWert;
    GrenzeMin.Y = minY - RandWert;

    // Fit the scale: whole steps of one pixel per millimetre while that keeps the factor
    // positive, then the largest factor that fits, so very large drawings end under the limit.
    const Extended dx = std::fabs(GrenzeMax.X - GrenzeMin.X);
    const Extended dy = std::fabs(GrenzeMax.Y - GrenzeMin.Y);
    auto zuGross = [dx, dy](Extended f) {
        return std::round(std::fabs(f * dx)) > MaxPixel || std::round(std::fabs(f * dy)) > MaxPixel;
    };
    Extended f = PixelProMm;
    while (zuGross(f) && f - 1 > 0)
        f -= 1;
    if (zuGross(f)) {
        f = MaxPixel / std::max(dx, dy);
        while (zuGross(f))
            f *= 1 - 1e-9L;
    }
    PixelProMm = f;
    AktualisiereGroesse();
    Aenderung();
}

// Negative numbers take entry 7, the others wrap at 255, so 255 reads entry 0 and 256 entry 1. A
// black entry is replaced by entry 7, as black would vanish on the background that Draw fills in.
TColor TDxfCanvas::AciFarbe(std::int16_t Farbe) const
{
    TColor c = Farbe < 0 ? Palette[7] : Palette[static_cast<std::size_t>(Farbe % 255)];
    if (c == 0)
        c = Palette[7];
    return c;
}

// Paints into an off-screen image that has the picture's proportions and fits the rectangle. In a
// 400 by 300 rectangle, a picture of ratio 4 becomes 400 by 100, one of ratio 0.5 becomes 150 by
// 300.
void TDxfCanvas::Draw(QPainter& Ziel, const QRect& Rechteck)
{
    if (Zeichnet)
        return;
    Sanduhr sanduhr;
    int w = Rechteck.width();
    int h = Rechteck.height();
    double zielVerhaeltnis = h != 0 ? std::fabs(static_cast<double>(w) / h) : 1.0;
    double bildVerhaeltnis = PixelHoehe != 0 ? std::fabs(static_cast<double>(PixelBreite) / PixelHoehe) : 1.0;
    if (!std::isfinite(zielVerhaeltnis))
        zielVerhaeltnis = 1;
    if (!std::isfinite(bildVerhaeltnis) || bildVerhaeltnis == 0)
        bildVerhaeltnis = 1;
    if (zielVerhaeltnis <= bildVerhaeltnis)
        h = static_cast<int>(std::lround(w / bildVerhaeltnis));
    else
        w = static_cast<int>(std::lround(h * bildVerhaeltnis));
    if (w <= 0 || h <= 0) {
        Bild_ = QImage();
        return;
    }
    Bild_ = QImage(w, h, QImage::Format_RGB32);
    Bild_.fill(Qt::black);
    {
        // The block ends this painter before Bild_ serves as the source of drawImage.
        QPainter p(&Bild_);
        ZeichneElemente(p, QRect(0, 0, w, h));
    }
    // The picture goes to the rectangle's corner.
    Ziel.drawImage(Rechteck.topLeft(), Bild_);
}

// Sets the mapping that ZeichneElement and ZeichneText rely on, then paints in list order, later
// elements on top. The scale comes from the width alone, so R needs the proportions of the
// extents, as Draw arranges.
void TDxfCanvas::ZeichneElemente(QPainter& P, const QRect& R)
{
    if (Zeichnet)
        return;
    Merker merker(Zeichnet);
    if (Leer)
        return;
    const Extended L = R.left(), Rt = R.left() + R.width(), B = R.top() + R.height();
    const Extended dx = GrenzeMax.X - GrenzeMin.X;
    if (!(dx != 0))
        return;
    // The least X falls on the first column, the greatest on the last; SkalaY is negative because
    // pixel rows count downwards. With R 401 by 201 at (0,0) and extents 0..200 by 0..100, SkalaX
    // = 2 and OffsetY = 200, so (200,100) lands on (400,0).
    SkalaX = (Rt - L - 1) / dx;
    SkalaY = -SkalaX;
    OffsetX = L - GrenzeMin.X * SkalaX;
    OffsetY = B - GrenzeMin.Y * SkalaY - 1;
    P.setBrush(Qt::NoBrush);
    P.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& e : Elemente) {
        // Precedence: the element's display colour unless it is -1, then the colour number, then
        // the colour by kind, else white. Merkmal 1 gives grey in the last two cases.
        TColor farbe;
        if (e->AnzeigeFarbe != -1)
            farbe = e->AnzeigeFarbe;
        else if (FarbeNachACI)
            farbe = AciFarbe(e->Farbe);
        else if (FarbeNachArt) {
            if (e->Merkmal == 1)
                farbe = 0x7F7F7F;
            else if (e->Art == entity_art::Bogen)
                farbe = FarbeBogen;
            else if (e->Art == entity_art::Kreis)
                farbe = FarbeKreis;
            else
                farbe = FarbeLinie;
        } else
            farbe = e->Merkmal == 1 ? 0x7F7F7F : 0xFFFFFF;
        ZeichneElement(P, *e, farbe);
    }
}

void TDxfCanvas::ZeichneElement(QPainter& P, const TIntDxfEntity& E, TColor Farbe)
{
    const QColor farbe = AlsQColor(Farbe);
    QPen stift(farbe);
    stift.setStyle(StiftStil(E.LinienTyp));
    stift.setWidth(std::max(0, Runde(E.LinienBreite * SkalaX)));
    stift.setCapStyle(Qt::FlatCap);
    P.setPen(stift);
    auto sx = [this](Extended X) { return Runde(X * SkalaX + OffsetX); };
    auto sy = [this](Extended Y) { return Runde(Y * SkalaY + OffsetY); };
    auto pixel = [&](Extended X, Extended Y) { P.fillRect(sx(X), sy(Y), 1, 1, farbe); };
    switch (E.Art) {
    case entity_art::Linie:
        P.drawLine(sx(E.P1.X), sy(E.P1.Y), sx(E.P2.X), sy(E.P2.Y));
        pixel(E.P2.X, E.P2.Y);
        break;
    case entity_art::Kreis:
    case entity_art::Bogen: {
        const int cx = sx(E.P1.X), cy = sy(E.P1.Y);
        const int r = Runde(E.P2.X * SkalaX);
        const Extended sweep = OeffnungswinkelCanvas(E.P2.Y, E.P2.Z);
        // drawArc counts sixteenths of a degree, counter-clockwise from three o'clock, so the
        // angles need no sign change despite the flipped Y axis; a full turn is 5760.
        const int start16 = Runde(E.P2.Y * 16);
        const int sweep16 = Runde(sweep * 16);
        // A radius rounded to 0 or a sweep below 1/32 degree shows as one pixel at the start of
        // the arc.
        if (r <= 0 || sweep16 == 0) {
            Extended x = 0, y = 0;
            PolarPunkt(E.P2.Y, E.P2.X, E.P1.X, E.P1.Y, x, y);
            pixel(x, y);
            break;
        }
        P.drawArc(QRect(cx - r, cy - r, 2 * r, 2 * r), start16, sweep16);
        break;
    }
    case entity_art::Punkt:
        pixel(E.P1.X, E.P1.Y);
        break;
    case entity_art::Text:
        ZeichneText(P, E, Farbe);
        break;
    default:
        break;
    }
}

// Sets the font of a style and keeps its measurements for ZeichneText. An index out of range falls
// back to style 0. When the same font is asked for again, family and HoehenFaktor are reused
// without measuring.
void TDxfCanvas::WaehleSchrift(QPainter& P, std::int32_t StyleIndexWert)
{
    std::string f;
    if (!Styles.empty()) {
        if (StyleIndexWert < 0 || StyleIndexWert >= static_cast<std::int32_t>(Styles.size()))
            StyleIndexWert = 0;
        f = Gross(Styles[static_cast<std::size_t>(StyleIndexWert)]->Schrift);
    }
    if (f == AktSchrift && !AktFamilie_.empty()) {
        P.setFont(QFont(QString::fromStdString(AktFamilie_)));
        return;
    }
    QString familie = InstallierteFamilie(f);
    if (familie.isEmpty())
        familie = QString::fromStdString(StandardSchriftartCanvas());
    AktSchrift = f;
    AktFamilie_ = familie.toStdString();
    QFont schrift(familie);
    schrift.setPixelSize(96);
    P.setFont(schrift);
    const QFontMetricsF fm(schrift);
    const qreal t = fm.ascent() + fm.descent();
    // HoehenFaktor is the height of a capital A over the cell height, for example 69 / 110 = 0.63.
    // ZeichneText divides by it, so a value below 0.1 is replaced by 0.6.
    const qreal b = fm.tightBoundingRect(QStringLiteral("A")).height();
    HoehenFaktor = t > 0 ? b / t : 0;
    if (HoehenFaktor < 0.1L)
        HoehenFaktor = 0.6L;
}

void TDxfCanvas::ZeichneText(QPainter& P, const TIntDxfEntity& E, TColor Farbe)
{
    if (E.Text.empty())
        return;
    WaehleSchrift(P, E.StyleIndex);
    // The text height is that of the capitals: 5 at scale 4 and factor 0.625 gives a cell of 32
    // pixels. The negated test below drops NaN as well as cells under one pixel.
    const Extended zelle = std::round(E.TextHoehe * SkalaX / HoehenFaktor);
    if (!(zelle >= 1) || zelle > 100000)
        return;
    const QString text = AnsiNachQString(E.Text);
    QFont schrift(QString::fromStdString(AktFamilie_));
    // The cell height (ascent plus descent) is what the text height sets.
    schrift.setPixelSize(static_cast<int>(zelle));
    {
        const QFontMetricsF fm(schrift);
        const qreal hoehe = fm.ascent() + fm.descent();
        // A font set to 32 may measure 40 high; 32 * 32 / 40 = 25.6, rounded to 26, brings the
        // cell back to about 32.
        if (hoehe > 0)
            schrift.setPixelSize(std::max(1, static_cast<int>(std::lround(zelle * zelle / hoehe))));
    }
    const bool glatt = Farbe == 0x000000 || Farbe == 0x0000FF || Farbe == 0x008000 || Farbe == 0xFF0000;
    schrift.setStyleStrategy(glatt ? QFont::PreferAntialias : QFont::NoAntialias);
    if (E.BreitenFaktor > 0.01L && E.BreitenFaktor != 1) {
        const QFontMetricsF fm(schrift);
        // Mean character width times the width factor, set against the font's average width: 10 *
        // 0.8 over 10 gives a stretch of 80.
        const qreal mittel = fm.horizontalAdvance(text) / text.size() * static_cast<qreal>(E.BreitenFaktor);
        const qreal eigen = fm.averageCharWidth();
        if (eigen > 0)
            schrift.setStretch(std::clamp(static_cast<int>(std::lround(100 * std::round(mittel) / eigen)), 1, 4000));
    }
    Extended x = E.P1.X * SkalaX + OffsetX;
    Extended y = E.P1.Y * SkalaY + OffsetY;
    // The text is painted downwards from its top, so the origin moves up from P1 by d: 20 / 0.825
    // = 24.2 pixels with a scaled height of 20 and factor 0.625.
    const Extended d = E.TextHoehe * SkalaX / (HoehenFaktor + 0.2L);
    if (E.Drehung != 0) {
        // Drehung + 90 is the upward direction of the turned text; at 90 degrees the shift goes
        // fully to the left.
        const Extended w = GradZuBogenmass(E.Drehung + 90);
        x += d * std::cos(w);
        y -= d * std::sin(w);
    } else
        y -= d;
    P.save();
    P.setFont(schrift);
    P.setPen(AlsQColor(Farbe));
    P.setRenderHint(QPainter::TextAntialiasing, glatt);
    P.translate(Runde(x), Runde(y));
    // QPainter turns clockwise for positive angles, hence the minus sign; 12.34 is rounded to 12.3
    // degrees.
    if (E.Drehung != 0)
        P.rotate(-std::round(static_cast<double>(E.Drehung) * 10) / 10);
    P.drawText(QPointF(0, QFontMetricsF(schrift).ascent()), text);
    P.restore();
}

} // namespace veltocam::drawing::preview

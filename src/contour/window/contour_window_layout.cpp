// The layout of the contour window: the shares of its three splitters, the two arrangements
// of pages and picture, and their storage in the user's settings.
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_layout_buttons.h"

#include "shell/settings_files.h"

#include <QResizeEvent>
#include <QSplitter>

#include <algorithm>
#include <cmath>

namespace veltocam::contour {

namespace {

// Writing and reading share this section; under another name the stored layout would not be found
// and the defaults would apply.
constexpr const char* AufteilungAbschnitt = "Einstellungen-KonvFKontur";

// The first pane's share of a splitter in percent; -1 while the splitter has no room.
double ersterAnteil(const QSplitter* s)
{
    const QList<int> g = s->sizes();
    const int summe = g.value(0) + g.value(1);
    // Sizes of 300 and 700 give 30. Zero in both panes has no share, and -1 lets the caller keep
    // its old value.
    return summe > 0 ? 100.0 * g.value(0) / summe : -1.0;
}

void setzeAnteil(QSplitter* s, double prozent)
{
    const QList<int> g = s->sizes();
    const int summe = g.value(0) + g.value(1);
    if (summe <= 0)
        return;
    // The second pane gets the difference, so rounding loses no pixel: 33.3 percent of 1000 gives
    // 333 and 667.
    const int erster = static_cast<int>(std::lround(summe * std::clamp(prozent, 0.0, 100.0) / 100.0));
    s->setSizes({erster, summe - erster});
}

void setzePixel(QSplitter* s, int pixel)
{
    const QList<int> g = s->sizes();
    const int summe = g.value(0) + g.value(1);
    if (summe <= 0)
        return;
    // A width kept from a larger window is cut to the room there is: 900 pixels in a sum of 700
    // asks for 700 and 0.
    const int erster = std::clamp(pixel, 0, summe);
    s->setSizes({erster, summe - erster});
}

} // namespace

void TVELTOKontur::SetzeDefaultPanelSaveWerte()
{
    SetzePanelGroessen(DefaultPanelGroessen());
}

void TVELTOKontur::SetzePanelGroessen(const TPanelGroessen& g)
{
    groessen_ = g;
    wendeGroessenAn();
}

void TVELTOKontur::SetzeLayout(bool vertikal)
{
    vertikal_ = vertikal;
    // Pages beside the picture need a horizontal splitter. The orientation comes before the sizes,
    // because these are worked out from the splitter's sum along its current direction.
    SplitterMemo->setOrientation(vertikal ? Qt::Horizontal : Qt::Vertical);
    wendeGroessenAn();
    LayoutKnoepfeSetzen(*this);
}

void TVELTOKontur::wendeGroessenAn()
{
    // Marks the moves as the program's own: splitterBewegt returns at once while this is set, so
    // rounded or cut sizes do not replace the kept values.
    wendetAn_ = true;
    // The browser pane takes what PanelErgVor leaves.
    setzeAnteil(SplitterR, 100.0 - groessen_.PanelErgVorWidthSave);
    // Side by side, the pages keep a width in pixels; above the picture, they keep a share of the
    // height.
    setzeAnteil(SplitterLO, groessen_.PanelPVT1HorHeightSave);
    if (vertikal_)
        setzePixel(SplitterMemo, groessen_.PageControlHauptWidthSavePixel);
    else
        setzeAnteil(SplitterMemo, groessen_.PageControlHauptHeightSave);
    wendetAn_ = false;
}

// Takes the sizes of all three splitters, whichever was moved. A splitter without room leaves its
// kept value alone.
void TVELTOKontur::splitterBewegt()
{
    if (wendetAn_)
        return;
    // The kept share belongs to the second pane: a first pane of 25 percent is kept as 75.
    if (const double r = ersterAnteil(SplitterR); r >= 0)
        groessen_.PanelErgVorWidthSave = 100.0 - r;
    if (const double lo = ersterAnteil(SplitterLO); lo >= 0)
        groessen_.PanelPVT1HorHeightSave = lo;
    if (const double memo = ersterAnteil(SplitterMemo); memo >= 0) {
        if (vertikal_) {
            // Share and pixels are both kept, but wendeGroessenAn sets this arrangement from the
            // pixels alone.
            groessen_.PageControlHauptWidthSave = memo;
            groessen_.PageControlHauptWidthSavePixel = SplitterMemo->sizes().value(0);
            groessen_.BreitePixelGesetzt = true;
        } else {
            groessen_.PageControlHauptHeightSave = memo;
        }
    }
}

void TVELTOKontur::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

// Stores the kept values, not the splitters' present sizes, so the values of the arrangement not
// in use are stored too.
void TVELTOKontur::SichereFensterAufteilung() const
{
    auto& ini = shell::UserIni();
    ini.WriteFloat(AufteilungAbschnitt, "PanelPVT1HorHeightSave", groessen_.PanelPVT1HorHeightSave);
    ini.WriteFloat(AufteilungAbschnitt, "PanelErgVorWidthSave", groessen_.PanelErgVorWidthSave);
    ini.WriteFloat(AufteilungAbschnitt, "PageControlHauptHeightSave", groessen_.PageControlHauptHeightSave);
    ini.WriteFloat(AufteilungAbschnitt, "PageControlHauptWidthSave", groessen_.PageControlHauptWidthSave);
    ini.WriteInteger(AufteilungAbschnitt, "PageControlHauptWidthSavePixel", groessen_.PageControlHauptWidthSavePixel);
    ini.WriteBool(AufteilungAbschnitt, "VertikalesLayout", vertikal_);
}

void TVELTOKontur::LeseFensterAufteilung()
{
    const auto& ini = shell::UserIni();
    const TPanelGroessen d = DefaultPanelGroessen();
    // Shares outside 0..100 come from a damaged file: the default stands instead.
    auto anteil = [&ini](const char* name, double vorgabe) {
        const double w = static_cast<double>(ini.ReadFloat(AufteilungAbschnitt, name, vorgabe));
        // A NaN fails both comparisons and so gives the default as well.
        return w >= 0.0 && w <= 100.0 ? w : vorgabe;
    };
    TPanelGroessen g;
    g.PanelPVT1HorHeightSave = anteil("PanelPVT1HorHeightSave", d.PanelPVT1HorHeightSave);
    g.PanelErgVorWidthSave = anteil("PanelErgVorWidthSave", d.PanelErgVorWidthSave);
    g.PageControlHauptHeightSave = anteil("PageControlHauptHeightSave", d.PageControlHauptHeightSave);
    g.PageControlHauptWidthSave = anteil("PageControlHauptWidthSave", d.PageControlHauptWidthSave);
    // Only negative widths are caught here; the upper limit depends on the window and is applied
    // by setzePixel.
    g.PageControlHauptWidthSavePixel = std::max(
        0, ini.ReadInteger(AufteilungAbschnitt, "PageControlHauptWidthSavePixel", d.PageControlHauptWidthSavePixel));
    // Tells a width found in the settings from one filled in by default.
    g.BreitePixelGesetzt = ini.ValueExists(AufteilungAbschnitt, "PageControlHauptWidthSavePixel");
    vertikal_ = ini.ReadBool(AufteilungAbschnitt, "VertikalesLayout", true);
    // Arrangement and orientation must stand before SetzePanelGroessen, which chooses by vertikal_
    // between pixel width and height share.
    SplitterMemo->setOrientation(vertikal_ ? Qt::Horizontal : Qt::Vertical);
    SetzePanelGroessen(g);
    LayoutKnoepfeSetzen(*this);
}

} // namespace veltocam::contour

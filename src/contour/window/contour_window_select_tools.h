#pragma once

// The tools panel of the contour window's "Selektion" page (PanelSelectWerkzeuge). It gathers
// the page's tools in four panels: PanelSW2 the level (its fields and the depth warning), PanelSW4
// the command and selection types, PanelSW5 the selection tool bar ToolBarSS1 with the current
// selection and its options, PanelSW6 the levels tree. The free contour panel
// (PanelSelectFreieKontur) shares its place at the top of the page's scroll box and is shown
// instead of it while the free contour editor is open.

#include <cstddef>

namespace veltocam::contour {

class TVELTOKontur;

// Moves the page's tools into the panels; called once the window's units have built them.
void SelektWerkzeugeEinsetzen(TVELTOKontur& Fenster);

// The height of the tools panel and of the free contour panel: the page's client height - 2 when
// that is at least the four panels' heights + 120, else that sum (the page then scrolls).
int SelektPanelHoehe(int ClientHoehe, int PanelHoehen);

// The page's idle rules run only while its tools are shown (not while the free contour
// panel stands in their place).
bool SelektWerkzeugeGezeigt(const TVELTOKontur& Fenster);
// Whether the page has the tools panel; the panel shown or hidden (the free contour panel stands
// in its place); the height of one of its four parts (0 without it).
bool SelektWerkzeugeDa(const TVELTOKontur& Fenster);
void SelektWerkzeugeZeigen(TVELTOKontur& Fenster, bool Zeigen);
int SelektUnterPanelHoehe(const TVELTOKontur& Fenster, std::size_t Teil);

// The deburring tool's tip depth, shown as "ZE=" beside the chamfer depth ZEditE3: shown while
// the deburring tool is active and named. The tip lies the chamfer depth and the tool's infeed
// depth (column 6 of the tool table) below the start depth, or below the end depth when the start
// lies below it; drilling adds half of the hole diameter less the tool's diameter (column 2).
// Rot: the start is not below the end and the end depth lies above the tip.
struct TEntgratSpitze {
    bool Gezeigt = false;
    double ZE = 0;
    bool Rot = false;
};
TEntgratSpitze EntgratSpitze(bool WerkzeugAktiv, bool Bohren, double Start0, double Ende0, double Fase,
                             double Zustelltiefe, double Durchmesser, double BohrDurchmesser);
// The idle rule of the label LabelEntgratZE and of the colours of ZEditE3.
void EntgratSpitzeRegel(TVELTOKontur& Fenster);

// Lays the page out for its current size (its resize event).
void TabSheetSelektResize(TVELTOKontur& Fenster);

} // namespace veltocam::contour

#pragma once

// The keys of the contour window that reach its other parts: the drawing view's move keys
// (arrows, Page Up/Down, Home, End), Esc ending a frame drag in the view, Esc resetting the
// armed object tool, the help key, and the engraving rebuild after a click on one of the three
// defaults check boxes the strokes depend on.

class QWidget;

namespace veltocam::drawing {
class TDxf;
}

namespace veltocam::contour {

class TVELTOKontur;

// The help topic of the window as a whole.
inline constexpr int KonturHilfeKontext = 5360;
// The topics of its pages: the DXF page (loading), the pages of "Konvertierung" in their order,
// the CNC page (Start and the program).
inline constexpr int KonturHilfeLaden = 5361;
inline constexpr int KonturHilfeSelektion = 5362;
inline constexpr int KonturHilfeVorgaben = 5363;
inline constexpr int KonturHilfeKonfig = 5364;
inline constexpr int KonturHilfeBeschriftung = 5365;
inline constexpr int KonturHilfeObjekte = 5366;
inline constexpr int KonturHilfeMasterlayout = 5367;
inline constexpr int KonturHilfeWerkzeuge = 5368;
inline constexpr int KonturHilfeProgramm = 5369;

// The topic of the saving commands.
inline constexpr int KonturHilfeSpeichern = 5371;

// The help topic of the help command (F1, "Hilfe"): the page holding the focus, else the page on
// show; the window's topic when neither is a page.
int KonturHilfeKontextJetzt(const TVELTOKontur& fenster);
// The topic of the page that holds the control (or is it); 0 when no page holds it.
int KonturSeitenKontext(const TVELTOKontur& fenster, const QWidget* control);

// Moves the view centre of the drawing for a view key. breite and hoehe are the client size of
// the drawing panel in pixels; the steps are converted at the drawing's zoom and follow the
// screen directions of a turned view. Home and End go to the top left and the bottom right
// corner of the view frame. False (nothing changed) for any other key.
bool AnsichtVerschieben(drawing::TDxf& z, int taste, int breite, int hoehe);

// Connects the keys with the drawing view, the help and the engraving page; called once when
// the window is built.
void VerbindeTasten(TVELTOKontur& fenster);

} // namespace veltocam::contour

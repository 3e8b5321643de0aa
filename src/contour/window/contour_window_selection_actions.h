#pragma once

// Selection actions of the contour window that need no functions dialog: the pocket ("Tasche")
// and the pocket leaving islands ("Insel") of the current selection on the selection tool bar,
// and the three transforms of the whole drawing on the "DXF" tab (rotate, stretch, mirror),
// which first delete all selections.

class QWidget;

namespace veltocam::contour {

class TVELTOKontur;

// "Tasche" (Insel false) and "Insel" (true) for the current selection.
void TaschenAktion(TVELTOKontur& Fenster, bool Insel);

// "Parallele Nut mit Tiefenkontur": the current selection is the depth contour of the groove
// selection before it; the passes become levels after the current one.
void NutMitTiefenkonturAktion(TVELTOKontur& Fenster);

// The whole-drawing transforms; Shift turns the other way. Winkel in degrees, Prozent the change
// of size in percent (the fields beside the buttons).
void BitBtnDXFDreheClick(TVELTOKontur& Fenster, bool Shift, double Winkel);
void BitBtnDXFDehnenClick(TVELTOKontur& Fenster, double Prozent);
void BitBtnDXFSpiegelnXClick(TVELTOKontur& Fenster, bool InX);

// Makes the "Tasche" and "Insel" buttons, the drop-down of further actions (PopupMenuSonstigeAktionen) and the transform controls of the "DXF" tab.
void SelektionsAktionenEinsetzen(TVELTOKontur& Fenster);

} // namespace veltocam::contour

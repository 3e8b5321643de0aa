#pragma once

// Smaller rules of the contour window that sit beside its pages: the zero-point buttons of
// the picked element, the Masterlayout head page's focus, the engraving strokes rebuilt when
// the page shows them again, the display of all levels' selections and the visibility of the
// drilling diameter of the deburring tool.

namespace veltocam::contour {

class TVELTOKontur;

// Wires the rules above into the window; called once from the window's construction.
void RestEinsetzen(TVELTOKontur& Fenster);

// Idle rule of the Selektion page: "Bohr Ø" (ZEditE4 with its label) is shown only while the
// deburring tool is active and named and drilling is chosen, and enabled only while neither the
// roughing nor the finishing tool is active. A state is written only when it differs.
void BohrDurchmesserRegel(TVELTOKontur& Fenster);

// Arranges the two memos of the Masterlayout head page after the window's layout: side by
// side while the pages lie above the picture, one above the other while they lie beside it.
void SetzeMemo1KopfWidthHeight(TVELTOKontur& Fenster);

// The Masterlayout's templates open on the head page.
void KopfSeiteZeigen(TVELTOKontur& Fenster);
// "V.-Sichern" is offered while a drawing, a project or a new contour is loaded.
void VarianteKnopfNachLaden(TVELTOKontur& Fenster);

} // namespace veltocam::contour

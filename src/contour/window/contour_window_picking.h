#pragma once

// Chain picking from the contour window's drawing view: a click on the "Selektion" page goes
// to the chain-picking core (TKettenAuswahl) over the window's job and its drawing. The core
// asks through the window's questions (placed beside the selection tool bar) and marks through
// the drawing view; afterwards the labels and the drawing are refreshed. The page's check boxes
// "Mehrfach" and "Sperren" and the command-type and selection-type tool bars, which
// say how a click picks, belong to it.

#include <optional>

class QWidget;

namespace veltocam::contour {

class TVELTOKontur;

// Builds the two check boxes and the two tool bars and sets the drawing view's picking hook.
void KonturPickenEinsetzen(TVELTOKontur& f);

// Shows the job's pressed command-type and selection-type buttons (tool bars ToolBarB1 and
// ToolBarS1 of the page).
void AuswahlKnoepfeZeigen(TVELTOKontur& f);

// Whether the command-type button of the tag is pressed.
bool BefehlsTypGedrueckt(const TVELTOKontur& f, int tag);
// Puts a button at the end of the selection-type bar; false without that bar.
bool InSelektionsTypen(TVELTOKontur& f, QWidget* knopf);
// The top of the selection-type bar in the window's coordinates, when the window has it.
std::optional<int> SelektionsTypenOben(const TVELTOKontur& f);
// "Mehrfach": whether it is checked; checked off.
bool MehrfachGewaehlt(const TVELTOKontur& f);
void MehrfachSelektAus(TVELTOKontur& f);

// The drawing holds dowel-symbol circles (the last drawing report found some): picking and the
// object editor's frame selection pass over elements in the dowel colour.
bool DowelSymbolErkannt(const TVELTOKontur& f);

} // namespace veltocam::contour

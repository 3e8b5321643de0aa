#pragma once

// New objects of the object editor: where a new object enters the main list, the object a
// new-object button places at once (continuing the current object), the raster of mouse
// points, the object under construction of a mouse creation (first point, tracking the
// pointer, its info texts) and the insertion of the finished object with its undo entry.
// Coordinates called "relative" are relative to the general offset (OX, OY); element
// coordinates are drawing coordinates.

#include "contour/editing/edit_history.h"
#include "drawing/records.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltocam::contour {

using drawing::Extended;

// The kinds of the new-object buttons "Neu G", "Neu P", "Neu T", "Neu B" and "Neu K".
enum class TNeuArt : std::uint8_t { Gerade, Punkt, Text, Bogen, Kreis };

// Marks of a new object: its identifier and the colour it is drawn in.
inline constexpr std::int32_t KennungNeuesObjekt = -99;
inline constexpr std::int32_t FarbeNeuesObjekt = 0xFFFF00;

// The element kind of a new-object kind.
std::uint8_t NeuElementArt(TNeuArt Art) noexcept;

// Where a new object enters the list of Anzahl elements: after the last marked row; with no
// marked row at the focused row; with neither at 0 (limited to the list).
int NeuObjektPosition(const std::vector<int>& Markiert, int Fokus, int Anzahl) noexcept;

// The object a button places at once: without a current object (Akt null) at the offset point,
// otherwise continuing Akt at its end (Shift: clockwise arc, line turned the other way). A new
// text carries no text yet.
std::unique_ptr<drawing::TIntDxfEntity> NeuesObjektSofort(TNeuArt Art, const drawing::TIntDxfEntity* Akt,
                                                          Extended OX, Extended OY, bool Shift);

// A relative mouse point rounded to the raster Schritt (0: unchanged).
void RasterPunkt(Extended Schritt, Extended& X, Extended& Y) noexcept;

// The object under construction after the first click at the drawing point (X, Y): a point,
// a text (text and style are the caller's), a line of no length, a circle or an arc of radius 0
// (an arc clockwise when Shift was held).
std::unique_ptr<drawing::TIntDxfEntity> ObjektNeuStartElement(TNeuArt Art, Extended X, Extended Y, bool Shift);

// The start of the object under construction (of a circle or arc: its centre) in drawing units.
void ObjektNeuStartPunkt(const drawing::TIntDxfEntity& E, TNeuArt Art, Extended& X, Extended& Y) noexcept;

// A number of the info texts: at least 4 characters, 3 decimals, "." as separator.
std::string InfoZahl(Extended Wert);

// The info text of a relative point: the prefix, " X:" and X, " Y:" and Y.
std::string ObjektNeuGetInfoText(const std::string& Praefix, Extended X, Extended Y);

// The object under construction follows the relative point (QX, QY): rounded to the raster
// when Raster is set (for a circle its radius is rounded), then the object is changed. Returns
// the info text's tail for the object (" L:.. W:..", " R:.. D:..", ...); (QX, QY) receives the
// point actually used.
std::string ObjektNeuFolgen(drawing::TIntDxfEntity& E, TNeuArt Art, Extended& QX, Extended& QY, bool Raster,
                            Extended Schritt, Extended OX, Extended OY);

// Copies the finished object into Liste at Position with the marks of a new object and records
// the undo entry (one object added, raw-material size recomputed). Returns the new element.
drawing::TIntDxfEntity* FuegeNeuesObjektEin(drawing::TEntityListe& Liste, TVerlaufListen& Verlauf,
                                            const drawing::TIntDxfEntity& Objekt, int Position, std::string Text);

// The rows of the elements whose bounding box lies inside the frame (smaller and larger X and Y),
// in list order. Escape is asked before the elements 0, 1000, 2000, ...; when it answers true
// the scan stops with what it found so far.
std::vector<int> ElementeImRahmen(const drawing::TEntityListe& Liste, Extended X1, Extended X2, Extended Y1,
                                  Extended Y2, const std::function<bool()>& Escape);

// Colours the frame of the Selektion page passes over: dowel symbols (while shown), centre marks,
// switched-off elements.
inline constexpr std::int32_t FarbeDuebelSymbol = 0x007F00;
inline constexpr std::int32_t FarbeMittelMarke = 0x7F7F7F;
inline constexpr std::int32_t FarbeAusgeschaltet = 0x7A7A7A;

// Whether the frame of the Selektion page passes over an element: already in a selection of the
// shown level (unless Mehrfach), a dimension or a text, or one of the colours above.
bool RahmenSelektionUebergehen(const drawing::TIntDxfEntity& E, bool Mehrfach, bool DuebelSymbole) noexcept;

// Copies of the elements of the Selektion page's frame: each with Ausrichtung 0 and its row in
// Ordnung. Escape as in ElementeImRahmen, asked for the elements not passed over.
drawing::TEntityListe RahmenSelektionKopien(const drawing::TEntityListe& Liste, Extended X1, Extended X2, Extended Y1,
                                            Extended Y2, bool Mehrfach, bool DuebelSymbole,
                                            const std::function<bool()>& Escape);

} // namespace veltocam::contour

#pragma once

// The engraving block of an NC program: framed by the two "Beschriftung" templates and, with
// sequence notes, by the begin and end markers; per item its text and parameter comments and
// the milling blocks of its strokes, repeated for every duplication of the grid.

#include <string>
#include <vector>

#include "drawing/tdxf.h"
#include "drawing/ttf_strokes.h"
#include "nc/writer/nc_writer.h"

namespace veltocam::nc {

// The marker and foot comment texts of both program languages (German first).
inline constexpr const char* BeschriftungBeginnTexte[2] = {"Beschriftung Beginn", "Marking begin"};
inline constexpr const char* BeschriftungEndeTexte[2] = {"Beschriftung Ende", "Marking end"};
inline constexpr const char* FussBeginnTexte[2] = {"Fuss Beginn", "Foot begin"};

// The window values the block reads besides the writer's settings.
struct TBeschriftungsNCSchalter {
    bool CheckBoxW5 = false;  // text field milling on
    bool CheckBoxWBZ = false; // "Z Start = höhe Schriftfeld "
    bool CheckBoxW7B = true;  // duplication applies to the engraving
    Extended MmProPixel = 25.4L / 96;
};

// True when at least one source text is not blank.
bool SindBeschriftungDatenFuerCNCVorhanden(const std::vector<std::string>& Quelltexte);

// Appends the engraving block through the writer's line sink. Quelltexte holds the source text
// of every item of the list (the page's or the defaults grid's, as the window decides). The
// writer's settings give the switches, the engraving tool (ComboBoxW[3]) and its depth
// (ZEditW[3]), the duplication and the templates; comment texts go through FreierText.
void BeschriftungCNCErstellen(TNCSchreiber& S, const drawing::TBeschriftungsListe& Liste,
                              const std::vector<std::string>& Quelltexte, const TBeschriftungsNCSchalter& Schalter,
                              drawing::TTTFToVectorConverter& Konverter);

} // namespace veltocam::nc

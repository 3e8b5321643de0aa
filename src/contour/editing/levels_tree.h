#pragma once

// The levels tree of the "Selektion" tab without widgets: the rows that show the job's levels,
// their selections and each selection's CNC lists and pocket, the texts and icons of the rows,
// and the rules of reordering levels and selections by dragging a row onto another. The tree
// holds no data of its own; it is rebuilt from the level list after every change.

#include <array>
#include <string>
#include <vector>

#include "drawing/records.h"

namespace veltocam::job {
class TKonturAuftrag;
} // namespace veltocam::job

namespace veltocam::contour {

using job::TKonturAuftrag;

// Kinds of rows.
namespace baum_art {
inline constexpr int Ebene = 0;
inline constexpr int Selektion = 1;
inline constexpr int Schruppen = 2;  // roughing CNC list
inline constexpr int Schlichten = 3; // finishing CNC list
inline constexpr int Entgraten = 4;  // deburring CNC list
inline constexpr int Tasche = 5;     // pocket list
} // namespace baum_art

// Column count and the German column titles.
inline constexpr int EbenenBaumSpalten = 7;
extern const std::array<const char*, EbenenBaumSpalten> EbenenBaumKopf;

// Where a row stands: its kind, the level index and, below a level, the selection index.
struct TBaumPos {
    int Art = baum_art::Ebene;
    int Ebene = -1;
    int Selektion = -1;
    bool operator==(const TBaumPos&) const = default;
};

struct TBaumZeile {
    TBaumPos Pos;
    std::vector<TBaumZeile> Kinder;
};

// One root row per level; under it one row per selection; under a selection a row for each
// existing roughing, finishing and deburring CNC list and for the pocket, in that order.
std::vector<TBaumZeile> BaueEbenenBaum(const drawing::TEbenenListe& Ebenen);

// The seven column texts of a row (Windows-1252). Level: start and end depth with three
// decimals, the identifiers of the active tools, the number of selections. Selection: its
// element count and, in brackets, the sum of its CNC and pocket lists ("12 (57)"). CNC list and
// pocket: their element count. Column 0 is empty (the window paints the number and title).
std::array<std::string, EbenenBaumSpalten> EbenenBaumTexte(const drawing::TEbenenListe& Ebenen, const TBaumPos& Pos);

// The icon of a row in column 0 (index into the window's image list), -1 for none.
int EbenenBaumIcon(const drawing::TEbenenListe& Ebenen, const TBaumPos& Pos);

// The parent row of a row: none (level index -1) for a level.
TBaumPos ElternPos(const TBaumPos& Pos);

// Where a dragged row is let go: above, on or below the target row, or on no row in particular.
enum class TAblegeArt { Oben, Auf, Unten, Irgendwo };

// Whether a drag of row Gezogen may end on row Ziel: both are levels, or selections of one level,
// they differ, and the drop would move the row (not onto the row directly after it when above or
// on, not below the row directly before it).
bool DarfAblegen(const TBaumPos& Gezogen, const TBaumPos& Ziel, TAblegeArt Art);

// Drops row Gezogen at row Ziel (Art Irgendwo: at the end when UnterKopf, else at the front).
// A moved level has its fields stored first and becomes current at its new index, and the level
// fields then show it; a moved selection becomes its level's current one. Afterwards the tree is
// rebuilt and the labels are refreshed. False (the caller beeps) when the drop is refused.
bool EbenenBaumAblegen(TKonturAuftrag& Auftrag, const TBaumPos& Gezogen, const TBaumPos* Ziel, TAblegeArt Art,
                       bool UnterKopf);

} // namespace veltocam::contour

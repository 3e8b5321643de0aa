#pragma once

// The program picture of the drilling window without widgets: a drilling program text read
// back into a drawing (one circle per hole line, the milled strokes of the engraving labels),
// and the two ways picture and text follow each other (a text line marks its hole, a click on
// a hole or stroke finds its line). The reading depends only on the text and the NC words of
// the settings, so it works for generated, loaded and hand-edited programs.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/tdxf.h"
#include "drill/drill_labels.h"
#include "drill/drill_settings.h"

namespace veltocam::drill {

// One line read with a move word and two address texts.
struct TAdressZeile {
    bool Passt = false;  // the line holds the move word, a blank and the X address
    bool Punkt = false;  // the line yields a point
    Extended X = 0;
    Extended Y = 0;
};

// Reads the value pair of a line: it is of this kind when it holds W + " " + AX; the X value
// follows that AX, the Y value the first AY after it. A run ends before a blank (not a blank
// at the line's end), before AY or at the end of the line. A value with "." is in mm, one
// without in 1/1000 mm; a missing value is 0. Unless ImmerPunkt, the line yields a point only
// when its last value runs to the end of the line ("G0 X1 Y2 M8" yields none).
TAdressZeile LeseAdressZeile(std::string_view Zeile, std::string_view W, std::string_view AX, std::string_view AY,
                             bool ImmerPunkt);

// A hole line of the settings (EditBBohren, EditBBohrenX, EditBBohrenY).
TAdressZeile LeseBohrZeile(std::string_view Zeile, const TBohrEinstellungen& E);
// A positioning line (EditBPos, EditBPosX, EditBPosY); never of this kind while EditBPos is empty.
TAdressZeile LesePositionsZeile(std::string_view Zeile, const TBohrEinstellungen& E);
// A diameter named in a comment ("(/)", "Durchmesser", "Bohrdurchmesser:" followed by the
// number, an optional "\xD8=" in front of it); 0 when the line names none.
Extended LeseDurchmesser(std::string_view Zeile);

// What a read-back found besides the elements.
struct TNCPBildErgebnis {
    std::size_t Bohrungen = 0;                    // circles added
    std::vector<TBohrBeschriftung> Beschriftungen; // the completed labels, in text order
};

// Rebuilds the picture from the program lines: the picture is cleared, its colour scheme and
// display switches set from the settings; Radius (mm) is the hole radius until the text names
// a diameter. The first element, when a circle, is shown green, the last hole teal; a hole
// after a positioning line that follows an earlier hole is shown red. Extents: those of the
// elements with a margin of 20, or +-100 mm at 100 % when nothing was added.
TNCPBildErgebnis ErstelleNCPBild(drawing::TDxf& Bild, const std::vector<std::string>& Zeilen,
                                 const TBohrEinstellungen& E, Extended Radius);

// The first circle of the picture whose square (centre +- radius) holds the point; -1 for none.
std::ptrdiff_t KreisAmPunkt(const drawing::TDxf& Bild, Extended X, Extended Y);

// The hole a program line names (hole line, else positioning line): the first circle around
// its point, -1 when the line yields no point or no circle holds it.
std::ptrdiff_t BohrungDerZeile(const drawing::TDxf& Bild, std::string_view Zeile, const TBohrEinstellungen& E);

// A click into the program picture.
struct TNCPKlick {
    std::ptrdiff_t Element = -1; // the picked circle or stroke, -1 for none
    std::ptrdiff_t Zeile = -1;   // the program line that made it, -1 when none matches
    bool Strich = false;         // the element is a label stroke
};

// Picks the first circle whose square holds the click point, or the first stroke with an end
// within 1 mm in X and Y, and finds its line: for a hole the hole (or positioning) line whose
// point lies within 0.5 mm of the centre, searched backwards from the end when the circle lies
// in the second half of the elements; for a stroke the last label feed move ending within
// 0.5 mm of the stroke's end.
TNCPKlick KlickInNCPBild(const drawing::TDxf& Bild, const std::vector<std::string>& Zeilen,
                         const TBohrEinstellungen& E, Extended X, Extended Y);

} // namespace veltocam::drill

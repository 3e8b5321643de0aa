#pragma once

// The object editor's edits of its current object as document commands: a typed field of the
// arc panel or the line panel (the object recomputed from the panel's fields) and the panels'
// buttons (mirror an arc at its chord, swap angles, turn a line by 90 degrees). A panel builds
// the command from its fields; the command changes the object and hands back the entry that
// holds the object as it was.

#include "contour/document/document_command.h"
#include "contour/editing/object_panels.h"
#include "drawing/records.h"

#include <optional>
#include <string>

namespace veltocam::contour {

// The object an edit changes and its history entry.
struct TObjektBearbeitung {
    drawing::TIntDxfEntity* Objekt = nullptr; // the current object; none: nothing to change
    int Zeile = -1;                           // the row the entry names (the focused row)
    // The entry's text; none: no entry (a further change of a field whose visit already
    // recorded one).
    std::optional<std::string> VerlaufText;
};

// A typed field of the arc panel: BogenFeldAendern with the panel's values. A refused value
// (a radius raised to the chord, a sweep refused) beeps; the object is changed all the same as
// far as it goes.
class TBogenFeldAendern final : public IDokumentBefehl {
public:
    TObjektBearbeitung Bearbeitung;
    TBogenFeld Feld = TBogenFeld::Radius;
    TBogenWerte Werte;
    TPanelOptionen Optionen;
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override;
};

// A typed field of the line panel: GeradeFeldAendern with the panel's values and font; texts
// take their widths and styles from the target's drawing.
class TGeradeFeldAendern final : public IDokumentBefehl {
public:
    TObjektBearbeitung Bearbeitung;
    TGeradeFeld Feld = TGeradeFeld::SPX;
    TGeradeWerte Werte;
    std::string Schrift;
    TPanelOptionen Optionen;
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override;
};

// The panels' buttons.
enum class TObjektKnopf {
    BogenMittelpunktSpiegeln, // "Mittelpunkt Spiegeln" (arcs only)
    BogenWinkelTauschen,      // "Winkel Tauschen" of the arc panel (arcs only)
    GeradeWinkelTauschen,     // "Winkel Tauschen" of the line panel
    GeradeDreheUmStart,       // turn 90 degrees clockwise about the start point
    GeradeDreheUmEnde,        // ... about the end point
};

// A button on the current object. The arc buttons on anything but an arc change nothing and
// beep. The turns recompute the drawing's extents when taken back.
class TObjektKnopfAendern final : public IDokumentBefehl {
public:
    TObjektBearbeitung Bearbeitung;
    TObjektKnopf Knopf = TObjektKnopf::GeradeWinkelTauschen;
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override;
};

} // namespace veltocam::contour

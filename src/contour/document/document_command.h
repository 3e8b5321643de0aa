#pragma once

// The shape of the document's edits of its drawing: a command applies to an edit target and
// hands back what it changed together with the history entries that take it back; whoever runs
// it records those entries. So an edit is one object that can be built from a panel's fields,
// applied headless and undone, and an action of several commands can group their entries into
// one step (TVerlaufAbschnitt).

#include "contour/document/contour_document.h"
#include "contour/editing/edit_history.h"
#include "drawing/records.h"

#include <functional>
#include <vector>

namespace veltocam::drawing {
class TDxf;
}

namespace veltocam::contour {

// What an edit works on: the main element list, its history and the cut of selection links
// before an element changes. A document gives its own (ZielVon); the object editor's tools give
// theirs, which in the window are the document's too.
struct TObjektZiel {
    drawing::TEntityListe& Elemente;
    TVerlaufListen& Verlauf;
    // Called for an element before it changes in place (cuts the links selections hold).
    std::function<void(drawing::TIntDxfEntity*)> VorAenderung;
    // The drawing that holds Elemente (text widths and styles of text edits); may be none.
    drawing::TDxf* Zeichnung = nullptr;
};

// The document's drawing, history and the cut of its job's selection links.
TObjektZiel ZielVon(TKonturDokument& Dokument);

// What a command changed: the result a window shows and the entries that take the change back,
// oldest first (none: nothing to take back; several go back as one step).
struct TBefehlsAenderung {
    TDokumentErgebnis Ergebnis;
    std::vector<TVerlauf> Rueckgaengig;
};

class IDokumentBefehl {
public:
    virtual ~IDokumentBefehl() = default;
    // Changes the target and returns what changed with the entries that take it back; records
    // nothing itself.
    virtual TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) = 0;
};

// Applies the command to the target and records its entries in the target's history (several
// in one section). The result names the history as changed when an entry was recorded.
TDokumentErgebnis BefehlAusfuehren(const TObjektZiel& Ziel, IDokumentBefehl& Befehl);

} // namespace veltocam::contour

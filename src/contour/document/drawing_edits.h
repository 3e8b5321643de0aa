#pragma once

// The object editor's edits of the drawing as document commands: turning, moving, mirroring
// and stretching the marked objects, closing their open ends and inserting new objects (the
// shape tools' N-gons and ellipses). Each records its own undo entry and returns what changed
// with the rows the object table marks afterwards.
//
// The commands work on an edit target: the main element list, its undo lists and the cut of
// selection links before an element changes. A document gives its own (ZielVon); the object
// editor's tools give theirs, which in the window are the document's too.

#include "contour/document/contour_document.h"
#include "contour/editing/edit_history.h"
#include "contour/editing/object_tools_duplicate.h"
#include "contour/editing/object_transforms.h"
#include "drawing/records.h"

#include <functional>
#include <string>
#include <vector>

namespace veltocam::contour {

struct TObjektZiel {
    drawing::TEntityListe& Elemente;
    TVerlaufListen& Verlauf;
    // Called for an element before it changes in place (cuts the links selections hold).
    std::function<void(drawing::TIntDxfEntity*)> VorAenderung;
};

// The document's drawing, undo lists and the cut of its job's selection links.
TObjektZiel ZielVon(TKonturDokument& Dokument);

// Turns, moves, mirrors or stretches the marked rows in place (rows that name no element are
// left out). One undo entry named VerlaufText holding the objects as they were; the focused
// row stays focused when it is marked, else the first marked row is. Nothing marked: nothing
// changes and the result beeps.
TDokumentErgebnis ObjekteTransformieren(const TObjektZiel& Ziel, const std::vector<int>& Markiert, int Fokus,
                                        const TObjektTransform& T, const std::string& VerlaufText);
TDokumentErgebnis ObjekteTransformieren(TKonturDokument& Dokument, const std::vector<int>& Markiert, int Fokus,
                                        const TObjektTransform& T, const std::string& VerlaufText);

// Closes the open ends of the marked rows with lines (SchliesseOffeneEnden). One undo entry
// for the lines inserted; the rows it names are marked and the focused object stays focused.
// Nothing marked: the result beeps; nothing to close: nothing changes.
TDokumentErgebnis ObjekteSchliessen(const TObjektZiel& Ziel, const std::vector<int>& Markiert, int Fokus,
                                    const std::string& VerlaufText);
TDokumentErgebnis ObjekteSchliessen(TKonturDokument& Dokument, const std::vector<int>& Markiert, int Fokus,
                                    const std::string& VerlaufText);

// Inserts new objects at the row (kept within the list), marked as new objects (FormNeuKennung,
// FormNeuFarbe). One undo
// entry; the inserted rows are marked and the first is focused.
TDokumentErgebnis ObjekteHinzufuegen(const TObjektZiel& Ziel, drawing::TEntityListe Neue, int Position,
                                     const std::string& VerlaufText);
TDokumentErgebnis ObjekteHinzufuegen(TKonturDokument& Dokument, drawing::TEntityListe Neue, int Position,
                                     const std::string& VerlaufText);

// A new object of the object editor as drawn (line, arc, circle, point, text): a copy goes in
// at the new-object row of the marks and the focus (NeuObjektPosition) as a new object, with
// one undo entry; its row is the only marked one and focused.
TDokumentErgebnis NeuesObjekt(const TObjektZiel& Ziel, const drawing::TIntDxfEntity& Objekt,
                              const std::vector<int>& Markiert, int Fokus, const std::string& VerlaufText);
TDokumentErgebnis NeuesObjekt(TKonturDokument& Dokument, const drawing::TIntDxfEntity& Objekt,
                              const std::vector<int>& Markiert, int Fokus, const std::string& VerlaufText);

// "Dupliz" on marked objects: Anzahl sets of copies of the marked rows, each set shifted
// further along Richtung (ErstelleDuplizierungObjekte), go in after the last marked row as new
// objects with one undo entry; the copies are marked, the first focused. Nothing marked: the
// result beeps; incomplete values: nothing changes.
TDokumentErgebnis ObjekteDuplizieren(const TObjektZiel& Ziel, const std::vector<int>& Markiert,
                                     const TDuplizierWerte& Werte, const std::string& VerlaufText);
TDokumentErgebnis ObjekteDuplizieren(TKonturDokument& Dokument, const std::vector<int>& Markiert,
                                     const TDuplizierWerte& Werte, const std::string& VerlaufText);

} // namespace veltocam::contour

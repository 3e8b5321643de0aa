#pragma once

// The object editor's edits of the drawing as document commands: turning, moving, mirroring
// and stretching the marked objects, closing their open ends and inserting new objects (the
// shape tools' N-gons and ellipses). Each records its own undo entry and returns what changed
// with the rows the object table marks afterwards.
//
// The commands work on an edit target (TObjektZiel, document_command.h); the functions run
// the command objects below on a target or on a document.

#include "contour/document/contour_document.h"
#include "contour/document/document_command.h"
#include "contour/editing/edit_history.h"
#include "contour/editing/object_tools_duplicate.h"
#include "contour/editing/object_transforms.h"
#include "drawing/records.h"

#include <string>
#include <vector>

namespace veltocam::contour {

// Turning, moving, mirroring or stretching the marked rows (ObjekteTransformieren).
class TObjekteTransformieren final : public IDokumentBefehl {
public:
    std::vector<int> Markiert;
    int Fokus = -1;
    TObjektTransform T;
    std::string VerlaufText;
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override;
};

// Closing the open ends of the marked rows (ObjekteSchliessen).
class TObjekteSchliessen final : public IDokumentBefehl {
public:
    std::vector<int> Markiert;
    int Fokus = -1;
    std::string VerlaufText;
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override;
};

// Inserting new objects at a row (ObjekteHinzufuegen); the objects move into the list.
class TObjekteHinzufuegen final : public IDokumentBefehl {
public:
    drawing::TEntityListe Neue;
    int Position = 0;
    std::string VerlaufText;
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override;
};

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
// FormNeuFarbe). One undo entry; the inserted rows are marked and the first is focused.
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

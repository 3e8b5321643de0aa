#pragma once

// The object table's commands over the document's drawing: copy, cut, delete and paste with
// the object clipboard, sorting, undo and redo, and appending further files (drawings,
// projects, NC programs) as new objects. Each command that changes the drawing records its
// own undo entry and returns what changed, with the rows the table marks afterwards. Rows are
// positions in the drawing's main element list. The functions run the command objects
// (document_command.h) on the document.

#include "contour/document/contour_document.h"
#include "contour/document/document_command.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace veltocam::contour {

// Marks of objects that came in by pasting or appending: their identifier and display colour.
inline constexpr std::int32_t DokumentObjektKennungNeu = -99;
inline constexpr std::int32_t DokumentObjektFarbeNeu = 0xFFFF00;

// Cuts the links that the job's selections hold to the element, before it is overwritten or
// removed.
void TrenneSelektionsVerweise(job::TKonturAuftrag& Auftrag, drawing::TIntDxfEntity* Element);

// The row a paste goes to: after the last marked row, else at the focused row (0 without),
// within the list.
int EinfuegePosition(const std::vector<int>& Markiert, int Fokus, std::size_t Anzahl);

// Copies the marked rows into the clipboard (replacing it), marked as new objects.
TDokumentErgebnis ObjekteKopieren(const TKonturDokument& Dokument, const std::vector<int>& Markiert,
                                  drawing::TEntityListe& Ablage);

// The commands behind ObjekteEntfernen, ObjekteEinfuegen, ObjekteSortieren and DateienAnhaengen.
class TObjekteEntfernen final : public IDokumentBefehl {
public:
    std::vector<int> Markiert;
    int Fokus = -1;
    drawing::TEntityListe* Ablage = nullptr; // cut: the rows go here first
    std::string VerlaufText;
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override;
};

class TObjekteEinfuegen final : public IDokumentBefehl {
public:
    int Position = 0;
    drawing::TEntityListe* Ablage = nullptr;
    std::string VerlaufText;
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override;
};

class TObjekteSortieren final : public IDokumentBefehl {
public:
    int Richtung = 0;
    int Modus = 0;
    std::vector<int> Markiert;
    std::string VerlaufText;
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override;
};

// Removes the marked rows; with Ablage (cut) they go into the clipboard first. One undo entry
// named VerlaufText. Afterwards the row of the first removed one is focused.
TDokumentErgebnis ObjekteEntfernen(TKonturDokument& Dokument, const std::vector<int>& Markiert, int Fokus,
                                   drawing::TEntityListe* Ablage, const std::string& VerlaufText);

// Inserts copies of the clipboard at the row; later pastes of the same clipboard come in
// marked as new. One undo entry; the pasted rows are marked.
TDokumentErgebnis ObjekteEinfuegen(TKonturDokument& Dokument, int Position, drawing::TEntityListe& Ablage,
                                   const std::string& VerlaufText);

// Sorts the elements (drawing::SortiereEntityListe: direction and mode; mode 3 sorts the
// marked rows to the front in their order). One undo entry that gives the order back; the
// marked rows of mode 3 stay marked.
TDokumentErgebnis ObjekteSortieren(TKonturDokument& Dokument, int Richtung, int Modus,
                                   const std::vector<int>& Markiert, const std::string& VerlaufText);

// "Rück" and "Wied": the newest edit taken back or made again.
TDokumentErgebnis VerlaufSchritt(TKonturDokument& Dokument, bool Zurueck);

// The kind of a file to append.
enum class TAnhangArt { DXF, SEL, CNC };

// What appending reads besides the files: an error report for a file that could not be read
// (its text number, the file and the reader's message).
struct TAnhangEingabe {
    std::function<void(int Nummer, const std::filesystem::path& Datei, const std::string& Meldung)> Fehlerbericht;
};

// Reads into the document's drawing with the document's reader settings.
class TDateienAnhaengen final : public IDokumentBefehl {
public:
    explicit TDateienAnhaengen(TKonturDokument& Dokument) : dokument_(Dokument) {}
    std::vector<std::pair<std::filesystem::path, TAnhangArt>> Dateien;
    std::string VerlaufText;
    TAnhangEingabe Eingabe;
    // The target is the document's own.
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override;

private:
    TKonturDokument& dokument_;
};

// Appends the files as new objects: each is read with the drawing's append mode on (also when
// reading fails, the mode ends with the file, and what a failed file left is taken back) and
// moved to the upper left of what was there before. The new objects are marked new and make
// one undo entry; they are the marked rows afterwards. Nothing changes when no file gave an
// object.
TDokumentErgebnis DateienAnhaengen(TKonturDokument& Dokument,
                                   const std::vector<std::pair<std::filesystem::path, TAnhangArt>>& Dateien,
                                   const std::string& VerlaufText, const TAnhangEingabe& Eingabe = {});

} // namespace veltocam::contour

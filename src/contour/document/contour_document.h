#pragma once

// The contour document: what a contour window works on, without any window. It holds the
// drawing and the CNC picture, the machining job with its levels and selections, the tool
// table, the settings record with the NC templates and the variant, the object editor's undo
// and redo lists, the free contour editor, the zero-point offsets and the load state. Its
// commands load and append files, pick chains, run "Start" and save program, drawing and
// project; the drawing's edits (document_command.h, object_commands.h, drawing_edits.h,
// object_panel_edits.h, corner_walk.h) and the nesting hand-over (nesting_handover.h) are
// commands beside it. Each returns what it changed, so that a window over the document knows
// what to refresh. Questions go through the engine's question interface; a window may hand in
// its refreshes and its engraving page.
//
// The document owns its parts; a window builds its services first, then the document over
// them, and works on the document's parts, so that the window and the headless road run the
// very same commands.

#include "contour/document/contour_loading.h"
#include "contour/editing/edit_history.h"
#include "contour/project/sel_settings.h"
#include "contour/project/settings_model.h"
#include "contour/project/template_files.h"
#include "contour/project/variants.h"
#include "drawing/tdxf.h"
#include "job/machining_job.h"
#include "job/tool_table.h"
#include "nc/reader/nc_interpreter.h"
#include "nc/reader/tool_outline.h"
#include "nc/writer/program_start.h"
#include "toolpath/engine_interfaces.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltocam::contour {

class TFreieKontur;
class IDokumentBefehl;

// What the document keeps about its loading besides the loading command's state
// (TLadeZustand: kind, files, captions): the project's variant and offsets, its warnings and
// what changed since.
struct TDokumentLadeZustand {
    std::string SELVariante = "VonSelektionGeladen";
    bool OffsetAusSEL = false;
    bool ZeichnungGeaendert = false;      // elements of the drawing
    bool EbenenGeaendert = false;         // levels and selections
    bool ProgrammGeaendert = false;       // the NC program differs from its file
    std::vector<std::string> Warnungen;   // notes and warnings of the last project reading
};

// What a command changed.
namespace dokument_aenderung {
inline constexpr std::uint32_t Nichts = 0;
inline constexpr std::uint32_t Zeichnung = 1u << 0;     // elements of the drawing
inline constexpr std::uint32_t Grenzen = 1u << 1;       // the drawing's extents or zero point
inline constexpr std::uint32_t Ebenen = 1u << 2;        // levels and selections
inline constexpr std::uint32_t Einstellungen = 1u << 3; // the settings record or templates
inline constexpr std::uint32_t Programm = 1u << 4;      // the NC program lines
inline constexpr std::uint32_t CNCBild = 1u << 5;       // the CNC picture
inline constexpr std::uint32_t Verlauf = 1u << 6;       // the undo and redo lists
inline constexpr std::uint32_t Ablage = 1u << 7;        // the object clipboard
inline constexpr std::uint32_t LadeZustand = 1u << 8;   // loaded file, kind, modified flags
} // namespace dokument_aenderung

struct TDokumentErgebnis {
    std::uint32_t Geaendert = dokument_aenderung::Nichts;
    // Object table rows to mark (in that order) and the focused row, -1 none.
    std::vector<int> Markiert;
    int Fokus = -1;
    // Nothing to do (an empty clipboard, no marked rows): the window beeps.
    bool Signalton = false;
    // A message for the user (an unreadable file and the like), already written to the
    // error report when Fehler is set.
    std::string Fehler;

    bool Hat(std::uint32_t Teil) const { return (Geaendert & Teil) != 0; }
};

// The result of "Start".
struct TDokumentStart {
    TDokumentErgebnis Ergebnis;
    nc::TNCStartErgebnis Lauf; // program lines, machining time, warnings, the reading
    bool RohPlattenStaerkeGeaendert = false;
    // The question about levels below the plate was cancelled, or the user stopped the run at its
    // progress (or the window went while the run showed it): nothing written, the program and its
    // picture stay as they were.
    bool Abgebrochen = false;
};

// The services a window hands to its document: the questions, the window's refreshes the
// engine calls and the drawing view. None of them: questions take their default answers and
// nothing is refreshed.
struct TKonturDokumentDienste {
    toolpath::IRueckfrage* Rueckfrage = nullptr;
    toolpath::IKonturFenster* Fenster = nullptr;
    toolpath::IAnsicht* Ansicht = nullptr;
};

// The engraving page as "Start" sees it: whether it lists items, whether they give anything
// to write and the block they write. A window hands in its page; without one the program has
// no engraving.
class IDokumentGravur : public nc::INCStartFenster {
public:
    virtual bool HatBeschriftungsEintraege() const = 0;
};

// A value of the tool table by the interpreter's column name ("Durchmesser mm",
// "Fräsvorschub mm/min.", ...), 0 when the tool or the column is unknown.
drawing::Extended DokumentWerkzeugWert(const job::TWerkzeugTabelle& Tabelle, const std::string& Werkzeug,
                                       const std::string& Spalte);

class TKonturDokument {
public:
    // Questions go to Rueckfrage (none: every question takes its default answer).
    explicit TKonturDokument(toolpath::IRueckfrage* Rueckfrage = nullptr);
    // A document with a window's services.
    explicit TKonturDokument(const TKonturDokumentDienste& Dienste);
    // The window's question and refresh services go (the window is taken down while its
    // drawing view still holds the document): questions take their default answers from now
    // on, the engine refreshes nothing and "Start" writes no engraving.
    void FensterDiensteLoesen();
    ~TKonturDokument();
    TKonturDokument(const TKonturDokument&) = delete;
    TKonturDokument& operator=(const TKonturDokument&) = delete;

    // ---- the parts ----
    drawing::TDxf& Zeichnung() { return *t_.Zeichnung; }
    const drawing::TDxf& Zeichnung() const { return *t_.Zeichnung; }
    drawing::TDxf& CNCBild() { return *t_.CNCBild; }
    job::TKonturAuftrag& Auftrag() { return *t_.Auftrag; }
    const job::TKonturAuftrag& Auftrag() const { return *t_.Auftrag; }
    job::TWerkzeugTabelle& Werkzeuge() { return *t_.Werkzeuge; }
    const job::TWerkzeugTabelle& Werkzeuge() const { return *t_.Werkzeuge; }
    TKonturEinstellungsModell& Einstellungen() { return *t_.Einstellungen; }
    const TKonturEinstellungsModell& Einstellungen() const { return *t_.Einstellungen; }
    // The NC templates of the variant (Masterlayout) and the current header.
    TVorlagenMemos& Vorlagen() { return *t_.Vorlagen; }
    const TVorlagenMemos& Vorlagen() const { return *t_.Vorlagen; }
    TVariantenListe& Varianten() { return *t_.Varianten; }
    TVerlaufListen& Verlauf() { return *t_.Verlauf; }
    // The settings sections a project file reads and writes (with the defaults page's infeed
    // counts and engraving grid texts).
    TSelEinstellungen& ProjektEinstellungen() { return *t_.Projekt; }

    TDokumentLadeZustand Laden;
    // The zero-point offsets in effect (set by the drawing report and the offset fields).
    double NullpunktOffsetX = 0, NullpunktOffsetY = 0, NullpunktOffsetZ = 0;
    // The NC program: the lines of the last "Start" or of the loaded program.
    std::vector<std::string> Programm;
    // A text file's lines (loaded as text, GeladeneArt 4).
    std::vector<std::string> Text;
    // The line break of the program file last read ("\r\n" by default).
    std::string ZeilenumbruchCNC = "\r\n";
    // The last reading of the program into the CNC picture, with its tool outline.
    nc::TNCLeseErgebnis LetzteLesung;
    nc::TWerkzeugkontur Umriss;

    // ---- settings for the commands ----
    // The question interface of the runs.
    toolpath::IRueckfrage* Rueckfrage = nullptr;
    // The engraving page; none: no engraving.
    IDokumentGravur* Gravur = nullptr;
    // The VORLAGEN folder the variants and their templates are read from.
    std::filesystem::path VorlagenOrdner;
    // The caption error reports name.
    std::string Fenstertitel = "Kontur";

    // The engine settings from the settings record, for the current level.
    toolpath::TKonturEinstellungen KonturEinstellungen() const;
    // The engine's environment with the settings of now.
    toolpath::TWerkzeugbahnUmgebung& WerkzeugbahnUmgebung();
    // The settings records of the NC writer and reader, filled from the record and the
    // templates only.
    nc::TNCAusgabe NCWorte() const;
    nc::TNCSchreibEinstellungen SchreibEinstellungen() const;
    nc::TNCStartEinstellungen StartEinstellungen() const;
    nc::TNCLeseEinstellungen LeseEinstellungen();
    // A reader with these settings that also builds the tool outline.
    // Frage, when given, takes the reader's questions instead of Rueckfrage.
    nc::TNCInterpreter Leser(const nc::TNCAusgabe& Worte, toolpath::IRueckfrage* Frage = nullptr);

    // ---- load ----
    // The loading command as the window runs it ("Laden"): the road by the file's extension
    // (drawing, project or new contour, NC program, a variant's extension, else text), the
    // variant asked for before the load, the question before a large file, the reset first.
    // Questions take their default answers; the variant choice takes the marked variant, and
    // without one opens a file of unknown kind as text. Datei empty: the loaded file again; with Neu a
    // new contour in Ordner. True when a file was loaded.
    bool LadeDatei(const std::filesystem::path& Datei, bool Neu = false, const std::filesystem::path& Ordner = {});
    // The loading command's state (kind of data, loaded file, drawing of a project, memo
    // files, captions) and settings (variants by name, file filters).
    TLadeZustand& LadeZustand() { return *t_.LadeZustand; }
    const TLadeZustand& LadeZustand() const { return *t_.LadeZustand; }
    TLadeVorgaben& LadeVorgaben() { return *t_.LadeVorgaben; }
    // The storage folder, prefix and "SEL im CNC Speicherort sichern" of the load settings as the
    // settings hold them now: every name of a program or project is derived from the fields as
    // they stand, not from the values of an earlier load.
    TLadeVorgaben& SpeicherortVorgaben();

    // Empties the drawing, the picture, the levels, the undo lists and the program; the
    // offsets go back to 0; an open free contour is cancelled first. The settings stay.
    TDokumentErgebnis Zuruecksetzen();
    // Reads a drawing; its report sets the zero point. Throws with the reader's message when
    // the file cannot be read (the document is then reset).
    TDokumentErgebnis LadeDXF(const std::filesystem::path& Datei);
    // Reads a drawing into the drawing as it is (the caller resets first); throws with the
    // reader's message.
    TDokumentErgebnis LeseDXF(const std::filesystem::path& Datei);
    // Reads a project: drawing, levels, settings and templates. Throws with the reader's
    // message (what was read before the failing line stays).
    TDokumentErgebnis LadeProjekt(const std::filesystem::path& Datei);
    // Reads a project into the document as it is (the caller resets first); the load state
    // takes the file's variant, drawing name, offsets and warnings. Throws with the reader's
    // message after taking over what was read.
    TDokumentErgebnis LeseProjekt(const std::filesystem::path& Datei);
    // Reads an NC program into Programm and the CNC picture.
    TDokumentErgebnis LadeNC(const std::filesystem::path& Datei);
    // Reads a text file into Text.
    TDokumentErgebnis LadeText(const std::filesystem::path& Datei);
    // Reads a variant's settings and templates from the VORLAGEN folder; false with the
    // reader's message when the file could not be read.
    bool LeseVariante(const std::string& Name, std::string* Meldung = nullptr);

    // ---- edits of the drawing ----
    // Applies an edit (document_command.h) to the drawing and records its history entries; the
    // drawing counts as changed (and its element indexes are renewed) when the edit changed it.
    TDokumentErgebnis Ausfuehren(IDokumentBefehl& Befehl);

    // ---- the job ----
    // Picks the chain through the point into the current level, as a click on the
    // "Selektion" page does (the contour mode of the selection tool bar).
    TDokumentErgebnis KetteWaehlen(drawing::Extended X, drawing::Extended Y, bool Shift = false);
    // Appends a new machining level after the last one and makes it current.
    TDokumentErgebnis NeueEbene();

    // ---- free contour and face milling ----
    // The editor of the "Selektion" page that defines or changes a selection of the current
    // level point by point, and face mills a rectangle. Its dialogs are the window's (none:
    // the radius query is refused and no n-gon is made); when it writes drawing objects, the
    // document's FreieKonturObjekteGeaendert runs unless a window hooks in its own.
    TFreieKontur& FreieKontur();
    // Before a free contour or face milling opens: the engine settings of now, the job on the
    // document's drawing and the editor's zero point from the record's offsets.
    void FreieKonturVorbereiten();
    // The free contour made or replaced drawing objects outside the undo lists: they are
    // emptied and the drawing counts as changed.
    TDokumentErgebnis FreieKonturObjekteGeaendert();

    // ---- "Start" ----
    // The NC program of the job: program lines, CNC picture and machining time. The raw plate
    // thickness of the record is raised to the plate's when below it.
    TDokumentStart Start();
    // The last check of every contour Start writes with compensation (on unless switched off to
    // measure what it costs or what it changes).
    bool SchlussPruefung = true;
    // Its remedies for a contour left out, tried before they are named (on unless switched off to
    // measure what they cost).
    bool AbhilfenVersuchen = true;
    // Reads Programm into the CNC picture (after a load or an edit of the text).
    TDokumentErgebnis ProgrammLesen();

    // ---- save ----
    // The program with its line break: the variant's after a drawing or project, else the
    // break of the program file read. False when the file is read-only (reported); throws
    // TDateiSichernFehler when it cannot be written (the old file stays).
    bool SpeichereProgramm(const std::filesystem::path& Datei) const;
    bool SpeichereProgramm(const std::filesystem::path& Datei, const std::string& Zeilenumbruch) const;
    // The project (drawing, levels, settings, templates); false after a reported error.
    bool SpeichereProjekt(const std::filesystem::path& Datei);
    // The drawing as DXF.
    void SpeichereZeichnung(const std::filesystem::path& Datei, bool MitSelektionen, bool MitBeschriftungen) const;

private:
    struct TEigen;
    std::unique_ptr<TEigen> eigen_;
    // The owned parts as the accessors above reach them.
    struct TTeile {
        drawing::TDxf* Zeichnung = nullptr;
        drawing::TDxf* CNCBild = nullptr;
        job::TKonturAuftrag* Auftrag = nullptr;
        job::TWerkzeugTabelle* Werkzeuge = nullptr;
        TKonturEinstellungsModell* Einstellungen = nullptr;
        TVorlagenMemos* Vorlagen = nullptr;
        TVariantenListe* Varianten = nullptr;
        TVerlaufListen* Verlauf = nullptr;
        TSelEinstellungen* Projekt = nullptr;
        TLadeZustand* LadeZustand = nullptr;
        TLadeVorgaben* LadeVorgaben = nullptr;
    };
    TTeile t_;
    void verbinden();
};

} // namespace veltocam::contour

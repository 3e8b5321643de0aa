#pragma once

// Loading a file into the contour window: the decisions of the loading command (which file,
// which variant, whether a large file or a changed NC text may be replaced, which reader gets
// the file), the reset that precedes every load, and the file names derived from the loaded
// file. Everything that needs the window's panes goes through ILadeFenster, so the command
// runs without widgets; the window implements the interface and hands the file to the
// drawing pane, the SEL reader and the NC memo from there.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/tdxf.h"

namespace veltocam::contour {

// What GeladeneArt holds after a load.
namespace geladene_art {
inline constexpr int Keine = 0, DXF = 1, SEL = 2, CNC = 3, Text = 4;
}

// The file name the memos carry while they belong to no file.
inline constexpr char MemoOhneDatei[] = "NONAME.TXT";

enum class TVariantenErgebnis { Abbruch, Ok, AlsText };

struct TVariantenWahl {
    TVariantenErgebnis Ergebnis = TVariantenErgebnis::Abbruch;
    int Index = -1;
};

// The window as the loading command sees it.
class ILadeFenster {
public:
    virtual ~ILadeFenster() = default;
    // A question with these buttons; the index of the pressed button (Standard when the dialog
    // was closed otherwise).
    virtual int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int Standard) = 0;
    // An information message with the button OK.
    virtual void Meldung(const std::string& Text) = 0;
    // The variant choice dialog with the list, the marked variant and, when asked, its button
    // "Als Text öffnen".
    virtual TVariantenWahl VariantenAuswahl(const std::vector<std::string>& Varianten, int Index,
                                            bool AlsTextOeffnen) = 0;
    // Makes the variant the current item of the variant box; with Laden its change handler
    // runs (the variant's settings are read), without it the box stays quiet.
    virtual void SetzeVariante(int Index, bool Laden) = 0;
    virtual void FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung) = 0;
    virtual std::string SprachText(int Nummer, const std::string& Deutsch) const
    {
        (void)Nummer;
        return Deutsch;
    }
    // The window's part of the reset: memos, pages, both pictures, levels, engraving items,
    // undo lists and dialogs. May throw; the command reports it.
    virtual void VorschauZuruecksetzen() = 0;
    // The hand-overs of a load. Each may throw; a read error is reported and the load goes on.
    virtual void DXFLaden(const std::string& Datei) = 0;
    virtual void SELLaden(const std::string& Datei) = 0;
    // A new empty contour (see NeueKonturZeichnung) named Datei.
    virtual void NeueKontur(const std::string& Datei) = 0;
    virtual void NCLaden(const std::string& Datei) = 0;
    virtual void TextLaden(const std::string& Datei) = 0;
    // After a drawing or project was read: report and zero point, zoom, head data, redraw.
    virtual void ZeichnungAbschliessen() {}
    // SEL load warnings collected by the reader; the window asks and opens the editor.
    virtual void SELWarnungenZeigen() {}
};

// The settings the loading command reads.
struct TLadeVorgaben {
    std::string FilterDXF = "DXF-Dateien (*.DXF)|*.DXF;";
    std::string FilterSEL = "SEL-Dateien (*.SEL)|*.SEL;";
    std::string CNCFilter = "STANDARD-Dateien (*.NC)|*.NC;";
    // The variants by name, the NC extension of each (upper case, with the point) and those
    // extensions as one filter text (".NC;.H;...").
    std::vector<std::string> Varianten;
    std::vector<std::string> VariantenEndungen;
    std::string VariantenEndungenText;
    int AktVariante = 0;
    bool DialogVariantenauswahlvordemLaden = false;
    std::string EditBSpeicherOrt;
    std::string EditBVorsatz;
    bool CheckBoxBSELimCNCOrtSpeichern = false;
};

// The window state the command reads and sets.
struct TLadeZustand {
    std::string AktDateiName;
    std::string DXFDateiName;
    std::string DXFDateiDatum;
    std::string SELDateiName;
    std::string DXFExportDateiName;
    int GeladeneArt = geladene_art::Keine;
    bool ZeichnungGeladen = false;
    bool ZeichnungAktiv = false;
    bool CNCBildAktiv = false;
    std::int32_t SelektionsZaehler = 1;
    std::string GroupBoxVor; // caption of the page area
    // Memos: their file (hint) and whether they were changed.
    std::string Memo1DXFDatei = MemoOhneDatei;
    std::string Memo1NCPDatei = MemoOhneDatei;
    bool Memo1NCPGeaendert = false;
    // The first save of the NC program asks before it replaces an existing file.
    bool UeberschreibenFragen = false;
    // "Drucken" and "Suchen": enabled once a load got past its questions, disabled by the reset.
    bool DruckUndSucheAktiv = false;
};

// The way a file is loaded.
enum class TLadeWeg { DXF, SEL, NeueKontur, CNC, Variante, Unbekannt };

struct TLadeEntscheidung {
    TLadeWeg Weg = TLadeWeg::Unbekannt;
    int Variante = -1; // for TLadeWeg::Variante: index in VariantenEndungen
};

// The first extension of a filter in the product's form (".SEL" from "SEL-Dateien (*.SEL)|*.SEL;");
// empty when the filter names none or only ".".
std::string FilterErsteEndung(std::string_view Filter);

// By the file's extension; the first match of DXF, SEL (or a new contour), NC, a variant's extension.
TLadeEntscheidung LadeWeg(const std::string& Datei, bool Neu, const TLadeVorgaben& V);

// The NC program file of a source file: the storage folder (when set and existing) or the
// source's folder, the prefix, the source's name and the NC extension.
std::string GetCNCPfadundDateiname(const std::string& Quelle, const TLadeVorgaben& V);
// The SEL file of a source file: in the storage folder when asked and it exists, else beside
// the source; with the SEL extension.
std::string GetSELPfadundDateiname(const std::string& Quelle, const TLadeVorgaben& V);
// The name of a new contour in a folder: NONAME with the SEL extension, placed as
// GetSELPfadundDateiname places it.
std::string NeueKonturDateiName(const std::string& Ordner, const TLadeVorgaben& V);

// Whole megabytes of a size (integer division by 1024 twice).
std::uint64_t GanzeMegabyte(std::uint64_t Bytes);
// Files of this many whole megabytes and more are loaded only after a question.
inline constexpr std::uint64_t GrosseDateiMegabyte = 11;

// The empty drawing of a new contour: one continuous line type, the layer "DefaultLayer", the
// text style "Default" with the given font, margin 20 and the extents -100..100 in X and Y,
// 0..1 in Z.
void NeueKonturZeichnung(drawing::TDxf& Zeichnung, const std::string& Schriftart);

class TKonturLader {
public:
    TKonturLader(ILadeFenster& Fenster, TLadeZustand& Zustand, TLadeVorgaben& Vorgaben)
        : F_(Fenster), Z_(Zustand), V_(Vorgaben)
    {
    }

    // The loading command: Datei is the marked file (a reload of AktDateiName when empty and
    // one was loaded); with Neu a new contour is made in Ordner. True when a file was loaded.
    bool BitBtn9Click(const std::string& Datei, bool Neu, const std::string& Ordner);

    // Resets the window to the state with nothing loaded.
    void SetzeVorschauZurueck();

private:
    ILadeFenster& F_;
    TLadeZustand& Z_;
    TLadeVorgaben& V_;

    std::string Text(int Nummer, const std::string& Deutsch) const { return F_.SprachText(Nummer, Deutsch); }
    bool NCTextAufgeben();
    bool VarianteVorDemLaden(const std::string& Datei, bool Neu);
    bool GrosseDateiLaden(const std::string& Datei);
    bool Zeichnung(bool Neu, bool SEL, const std::string& Datei);
    void NCProgramm(const std::string& Datei);
    bool Laden(const std::string& Datei, bool Neu);
};

} // namespace veltocam::contour

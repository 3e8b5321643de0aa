#pragma once

// The three save buttons of the contour window: "Sichern", "Sichern als" and "Sichern als
// DXF". What they save depends on the active page: the DXF memo text, the SEL project of the
// job, or the NC program (or Hurco program). The window provides its dialogs, memos and file
// writers through ISpeicherFenster; the naming rules live here.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veltocam::contour {

enum class TSpeicherSeite { DXF, Konvertierung, CNC };
enum class TSpeicherMemo { DXF, NCP };
enum class TDreiWegAntwort { Ja, Nein, Abbrechen };

class ISpeicherFenster {
public:
    virtual ~ISpeicherFenster() = default;

    virtual bool SeitenSichtbar() const = 0; // PageControlHaupt
    virtual TSpeicherSeite AktSeite() const = 0;

    // The save dialog with a filter in the product's form and a proposed name; the chosen
    // name, or nothing when cancelled.
    virtual std::optional<std::string> SpeichernDialog(const std::string& Filter, const std::string& Vorschlag) = 0;
    // An error message with the button OK.
    virtual void Fehlermeldung(const std::string& Text) = 0;
    // A confirmation with two buttons; true for the first.
    virtual bool Bestaetigung(const std::string& Text, const std::string& Ja, const std::string& Nein) = 0;
    // A confirmation with Yes, No and Cancel.
    virtual TDreiWegAntwort FrageJaNeinAbbrechen(const std::string& Text) = 0;

    // The memos: their hint (the file they belong to), saving (DateiSichernHex with the line
    // break) and their modified mark.
    virtual std::string MemoDateiName(TSpeicherMemo Memo) const = 0;
    virtual void SetzeMemoDateiName(TSpeicherMemo Memo, const std::string& Name) = 0;
    virtual void MemoSichern(TSpeicherMemo Memo, const std::string& Datei, const std::string& Zeilenumbruch) = 0;
    virtual void MemoUnveraendert(TSpeicherMemo Memo) = 0;
    // The Hurco table saved as a Hurco program.
    virtual void HurcoSichern(const std::string& Datei) = 0;
    // The SEL project (DateiSichernSelektion); false after a reported error.
    virtual bool ProjektSichern(const std::string& Datei) = 0;
    // TDxf::SpeichernAlsDxf of the drawing pane, or of the CNC picture on the CNC page.
    virtual void DxfSichern(const std::string& Datei, bool CNCBild, bool MitSelektionen, bool MitBeschriftungen) = 0;
    virtual bool SindSelektionenVorhanden() const = 0;
    // The CNC file name that belongs to a SEL file name (GetCNCPfadundDateiname).
    virtual std::string CNCDateiNameZuSEL(const std::string& SELDatei) const = 0;

    // Focus moves and refreshes: the drawing view, a memo, the CNC memo's status line (also
    // focusing the memo or the Hurco table), the shortened caption of AktDateiName and the
    // captions and states of the save buttons.
    virtual void FokusZeichnung() {}
    virtual void FokusMemo(TSpeicherMemo) {}
    virtual void CNCStatusAktualisieren() {}
    virtual void ZeigeAktDateiName(const std::string&) {}
    virtual void SetzteVorschauSichernStatus() {}
    // Where the project went when it was saved along with the NC program (its path, and
    // whether it could be written): the user learns it in the status line.
    virtual void ProjektMitNCGesichert(const std::string& /*Datei*/, bool /*Gesichert*/) {}
};

// The window fields the commands read and set.
struct TSpeicherZustand {
    std::string AktDateiName;
    std::string SELDateiName;
    std::string DXFExportDateiName;
    std::string ZeilenumbruchCNC = "\r\n";
    int GeladeneArt = 2; // 1 DXF, 2 SEL or new drawing, 3 CNC program, 4 other text
    bool UeberschreibenFragen = false;
    // Settings of the variant that the commands use.
    std::string EditBZeilenumbruch = "$0D$0A";
    std::string EditBExt = "NC";
    int ComboBoxPostprozessorTyp = 0; // 1 and 2: Hurco formats
    bool CheckBoxBSELAutoSpeichern = false;
    bool CheckBoxBSELimCNCOrtSpeichern = false;
    // File filters in the product's form.
    std::string FilterSEL = "SEL-Dateien (*.SEL)|*.SEL;";
    std::string FilterText = "Text-Dateien (*.TXT)|*.TXT;";
    std::string FilterAlleDateien = "Alle Dateien (*.*)|*.*";
    std::string CNCFilter = "STANDARD-Dateien (*.NC)|*.NC;";
};

// True for the placeholder names of documents without a file.
bool IstNonameDatei(std::string_view Name);
// The SEL extension: the text between the first "*" and the first ")" of the filter.
std::string SELEndung(std::string_view FilterSEL);
// The name with the extension appended when its file name (the part after the last folder
// separator) has no "."; an extension without a leading point gets one.
std::string MitEndungWennOhne(const std::string& Name, std::string_view Endung);

class TSpeicherBefehle {
public:
    TSpeicherBefehle(ISpeicherFenster& Fenster, TSpeicherZustand& Zustand) : F_(Fenster), Z_(Zustand) {}

    void VorschauSichernClick();
    void VorschauSichernAlsClick();
    void AlsDXFSichernClick();

private:
    ISpeicherFenster& F_;
    TSpeicherZustand& Z_;

    bool NonameAbgelehnt(const std::string& Name);
    void SetzeAktDateiName(const std::string& Name);
    void ZeilenumbruchAusVariante();
    void NCSichern(const std::string& Datei);
};

} // namespace veltocam::contour

#pragma once

// The variant list of the contour window and the commands of "V.-Sichern": choosing a
// variant, saving it, saving it as a new variant and deleting it, and the list of the NC
// file extensions of all variants. A variant is the file <name>.CFK in the VORLAGEN folder
// with its template files. Changes that affect everybody ask the administrator lock first.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veltocam::contour {

// The variant the program ships in its VORLAGEN folder, taken when no other is chosen.
inline constexpr const char* StandardVariante = "STANDARD";

// The drop-down list ComboBoxVariante: its items, the chosen one and the refill guard.
struct TVariantenListe {
    std::vector<std::string> Eintraege;
    int ItemIndex = -1;
    int Tag = 0; // 1 while the list is refilled: choosing then reads no variant
    std::string Text() const;
    // Chooses the item that equals the name exactly; no item when none does.
    bool Waehle(const std::string& Name);
};

// Names (without extension) of the files "*.CFK" of the folder, extension compared without
// regard to case, sorted by name as the window lists files.
std::vector<std::string> VariantenNamen(const std::filesystem::path& Vorlagen);

class IVariantenFenster {
public:
    virtual ~IVariantenFenster() = default;
    // The administrator lock (PasswortAdminRechteOK).
    virtual bool AdminRechteOK() = 0;
    // A confirmation with two buttons, the second the default; true for the first.
    virtual bool Bestaetigung(const std::string& Text, const std::string& Ja, const std::string& Nein) = 0;
    // The save dialog (asks before overwriting, demands an existing path and a writable
    // file); the chosen file, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> SpeichernDialog(const std::string& Filter,
                                                                 const std::filesystem::path& Vorschlag) = 0;
    // Reads the variant file into the window's settings; writes them into a variant file.
    virtual void LeseKonverterEinstelungen(const std::filesystem::path& Datei) = 0;
    virtual void SichereKonverterEinstelungen(const std::filesystem::path& Datei, const std::string& Name) = 0;
    // After choosing: the head template for the current file, a redraw, and the default
    // command and selection buttons when no level holds a selection.
    virtual void NachVariantenWahl() {}
    // After "save as": the head template for the current file.
    virtual void SetzeMemoKopfDaten() {}
};

class TVarianten {
public:
    // StandardEndung: the first extension of the program's CNC file filter, for variant files
    // without "EditBExt".
    TVarianten(std::filesystem::path Vorlagen, IVariantenFenster& Fenster, TVariantenListe& Auswahl,
               std::string StandardEndung);

    // Extensions of all variants: ".NC;" per variant in list order, and run together.
    std::vector<std::string> VariantenEndungen;
    std::string VariantenEndungenText;

    std::filesystem::path VariantenDatei(const std::string& Name) const;

    void ComboBoxVarianteDropDown();
    void ComboBoxVarianteChange();
    void VarianteSpeichern1Click();
    void VarianteSpeichernUnterClick();
    void VarianteLoeschen1Click();
    void LeseComboBoxVarianteExt();

private:
    std::filesystem::path Vorlagen_;
    IVariantenFenster& F_;
    TVariantenListe& A_;
    std::string StandardEndung_;

    void NeuFuellen(const std::string& Waehlen);
};

// The storage folder field on leaving it: a trailing separator unless empty.
std::string SpeicherOrtMitTrenner(const std::string& Text);

// The extension field on leaving it: the CNC file filter of the variant and the NC program's
// file name with its extension replaced (or removed when the field is empty); a NONAME name
// stays.
struct TEndungsFeldErgebnis {
    std::string CNCFilter;
    std::string NCDateiName;
};
TEndungsFeldErgebnis EditBExtExit(const std::string& Endung, const std::string& Variante,
                                  const std::string& NCDateiName);

} // namespace veltocam::contour

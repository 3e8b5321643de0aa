#pragma once

// The settings sections 800-840 of a SEL project file over the contour window's settings
// model: NC words and output settings (800), reading NC text (801), the tool rows in use
// (810/811), engraving settings and items (820-822), the defaults page (830/831) and the
// Masterlayout texts (840). Together with the variant list it is the window's side of a
// project (ISelFenster).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "job/tool_table.h"
#include "contour/project/sel_project.h"
#include "contour/project/settings_model.h"
#include "contour/project/template_files.h"
#include "contour/project/text_files.h"
#include "contour/project/variants.h"

namespace veltocam::contour {

// The thirteen Masterlayout template memos in the order of the project file (Memo1Kopf,
// Memo1KopfAktuell, Memo1Haupt, Memo1Fuss, Memo1Werkz, Memo1Planfr, Memo1Schriftfeld,
// Memo1BeschriftungKopf, Memo1BeschriftungFuss, MemoVorG0, MemoNachG0, MemoVorRX, MemoVorRY).
inline constexpr int MasterlayoutAnzahl = 13;
TMemo& MasterlayoutMemo(TVorlagenMemos& Memos, int n);

// The area name of memo n in messages.
std::string MasterlayoutBereich(int n);

class TSelEinstellungen : public ISelFenster {
public:
    TSelEinstellungen(TKonturEinstellungsModell& Modell, TWerkzeugTabelle& Werkzeuge, TVariantenListe& Varianten,
                      TVorlagenMemos& Masterlayout);

    TKonturEinstellungsModell& Modell;
    TWerkzeugTabelle& Werkzeuge;
    TVariantenListe& Varianten;
    TVorlagenMemos& Masterlayout;
    // The VORLAGEN folder: reading the variant of a project loads its file and templates from
    // there (unless VarianteLaden is set). ErsteCNCEndung: what a missing "EditBExt" gives.
    std::filesystem::path VorlagenOrdner;
    std::string ErsteCNCEndung = "CNC";
    // SpinEditW1, SpinEditW2, SpinEditW3 and SpinEditW5 of the defaults page.
    std::array<std::int32_t, 4> SpinEditW{1, 1, 1, 1};
    // Column 1 of the defaults grid StringGridB, rows 1 to the last (index 0 is row 1).
    std::vector<std::string> StringGridB;
    // Where messages 100 and 103 and reports of bad rows go (the project's WarnungsListe).
    std::vector<std::string>* WarnungsListe = nullptr;
    // Levels whose tools count as in use (besides the tools of the defaults page).
    const drawing::TEbenenListe* Ebenen = nullptr;

    // The window's actions: reading a variant in place of the built-in reading, refilling the tool combo boxes after the
    // tool rows (WerkzeugEditSpalte 0 meanwhile), refreshing the engraving fields after the
    // items, and the display after a load.
    std::function<void(const std::string& Name)> VarianteLaden;
    std::function<void()> WerkzeugeComboBoxenSetzen;
    std::function<void()> BeschriftungenGelesen;
    std::function<void()> Anzeigen;
    int WerkzeugEditSpalte = -1;
    bool BeschriftungAenderungAktiv = true;

    std::string VarianteText() const override;
    bool VarianteWaehlen(const std::string& Name) override;
    void VarianteHinzufuegen(const std::string& Name) override;
    void VarianteLesen(const std::string& Name) override;
    bool VarianteDateiVorhanden(const std::string& Name) const override;
    void SchreibeEinstellungen(TSelSchreiber& S) override;
    void EinstellungsMarke(int Code) override;
    void LeseEinstellung(int Abschnitt, int Code, const std::string& Wert, std::size_t ZeilenNr,
                         bool VarianteFehlt) override;
    void NachLaden() override;

    // True when a level (active or not) or a tool box of the defaults page uses the tool.
    bool IstWerkzeugInVerwendung(const std::string& Nummer) const;

private:
    int Zeile_ = -1;            // current row of 810 and 831
    std::string AlteZeile_;     // display text of the current tool row before the file changed it
    std::int32_t Anzahl_ = 0;   // 820 code 11
    TBeschriftungsEintrag* Eintrag_ = nullptr;
    bool VarianteFehlt_ = false;

    void Melde(std::string Text);
    void LeseWert(const std::string& Name, int Art, const std::string& Wert, std::size_t ZeilenNr);
};

} // namespace veltocam::contour

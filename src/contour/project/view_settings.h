#pragma once

// The view settings of the contour window in the user settings file: window bounds, layout,
// the file browser's folder, the view options and the chosen variant, saved in groups on
// demand or at closing and read once when the window is shown. A reset flag in the file
// brings the window back to standard values at its next opening.

#include <map>
#include <string>

#include "contour/project/variants.h"
#include "platform/ini_file.h"

namespace veltocam::contour {

inline constexpr const char* AnsichtAbschnittHaupt = "Einstellungen-HauptF";
inline constexpr const char* AnsichtAbschnittKontur = "Einstellungen-KonvFKontur";

// The groups, as the items of the settings menu name them. VTSonstige and VTFilter are the
// file browser's two "als Standard sichern" buttons.
enum class TAnsichtGruppe { HauptFenster, Alles, Fenster, Aufteilung, Pfad, Grafik, Variante, VTSonstige, VTFilter };

// Normal (restored) bounds and the state "wsNormal", "wsMinimized" or "wsMaximized".
struct TFensterLage {
    int Top = 0, Left = 0, Width = 0, Height = 0;
    std::string WindowState = "wsNormal";
};

// The view options: key and default; keys ending in "2" are those of the CNC picture.
struct TAnsichtOptionSchluessel {
    const char* Schluessel;
    bool Vorgabe;
};
inline constexpr TAnsichtOptionSchluessel AnsichtOptionen[] = {
    {"CheckBoxAblaufV", false},          {"CheckBoxAblaufV2", true},
    {"CheckBoxAblaufP", false},          {"CheckBoxAblaufP2", false},
    {"CheckBoxLineArcColors", true},     {"CheckBoxLineArcColors2", true},
    {"CheckBoxLinienglaetten", false},   {"CheckBoxLinienglaetten2", false},
    {"CheckBoxXYZAchsen", true},         {"CheckBoxXYZAchsen2", true},
    {"CheckBoxWerkstueckeinblenden", true}, {"CheckBoxWerkstueckeinblenden2", true},
    {"CheckBoxNullpunktFadenkreuz", true},  {"CheckBoxNullpunktFadenkreuz2", true},
    {"CheckBoxWerkzeugKonturanzeigen", true}, {"CheckBoxWerkzeugKonturanzeigen2", true},
    // Default: the value just read for the tool path band of the same view.
    {"CheckBoxWerkzeugKonturLinieanzeigen", true}, {"CheckBoxWerkzeugKonturLinieanzeigen2", true},
    {"CheckBoxTaschenKonturanzeigen", true}, {"CheckBoxTaschenKonturanzeigen2", true},
};

struct TAnsichtZustand {
    TFensterLage Fenster;
    TFensterLage HauptFenster;
    bool Minimiert = false;
    // The main window's largest MDI client size and its default child-window size.
    int MaxClientBreite = 1024, MaxClientHoehe = 768;
    int StandardBreite = 800, StandardHoehe = 600;
    bool GrosserBildschirm = false;
    // Layout: percentages, the page area's pixel width and whether it is used.
    double PageControlHauptHeightSave = 50, PageControlHauptWidthSave = 50;
    double PanelPVT1HorHeightSave = 50, PanelErgVorWidthSave = 50;
    int PageControlHauptWidthSavePixel = 445;
    bool BreitePixelGesetzt = false;
    bool ToolButtonHorz = false;
    bool SeitenSichtbar = true; // PanelVorUndKonverter
    std::string AktOrdnerParsing;
    std::map<std::string, bool> Optionen; // by the keys of AnsichtOptionen
    bool CheckBoxFAutoPos = true;
    int Verzoegerungszeit = 20;
    bool ImageBlackOnWhite = true;
    bool CheckBoxSelektionSperren = false;

    TAnsichtZustand();
    // The standard layout: 50 % everywhere, 445 pixels.
    void SetzeDefaultPanelSaveWerte();
};

// The window's side: its file list, its variant list, its questions.
class IAnsichtFenster {
public:
    virtual ~IAnsichtFenster() = default;
    // The file list saves its settings (part 0 all, 1 other, 2 filter) into its own section.
    virtual void DateiListeSichern(int Teil) = 0;
    virtual std::string DateiListeAbschnitt() const = 0;
    // The browser's options panel was opened for this window's file list.
    virtual bool BrowserOptionenHier() const { return true; }
    // Refills the variant list (Part of the variants: ComboBoxVarianteDropDown).
    virtual void VariantenListeFuellen() = 0;
    virtual TVariantenListe& VariantenAuswahl() = 0;
    // A confirmation, the second button the default; true for the first.
    virtual bool Bestaetigung(const std::string& Text, const std::string& Ja, const std::string& Nein) = 0;
    virtual void Information(const std::string& Text) = 0;
};

// Writes one group and flushes the file.
void SichereAnsichtEinstellungen(platform::IniDatei& UserIni, TAnsichtGruppe Gruppe, const TAnsichtZustand& Z,
                                 IAnsichtFenster& F);
// Reads all groups, or resets the window and writes all groups when the file asks for it.
void LeseAnsichtEinstellungen(platform::IniDatei& UserIni, TAnsichtZustand& Z, IAnsichtFenster& F);
// "Ansicht/Einstellungen zurücksetzen": after confirmation, the reset flag for the next opening.
void Ansichtzurcksetzen1Click(platform::IniDatei& UserIni, IAnsichtFenster& F);

// The auto-save switches of the groups and the two plain switches of the settings menu.
enum class TAnsichtMenuePunkt {
    HauptFenster, Alles, Fenster, Aufteilung, Pfad, Grafik, Variante, ExplorerAusblenden, DialogVariantenauswahl
};
struct TAnsichtSchalter {
    std::map<TAnsichtMenuePunkt, bool> An;
};
// A menu item clicked; MausX: the cursor's distance from the tool button's left edge.
// Returns true when the menu is to drop down again (a check mark was flipped).
bool AnsichtSichernClick(TAnsichtMenuePunkt Punkt, int MausX, TAnsichtSchalter& Schalter,
                         platform::IniDatei& UserIni, const TAnsichtZustand& Z, IAnsichtFenster& F);

} // namespace veltocam::contour

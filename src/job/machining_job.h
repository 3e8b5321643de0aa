#pragma once

// The machining job of the contour window: the ordered machining levels with their selections,
// the current level and each level's current selection, the level fields that show the current
// level, and the commands that create, reorder, delete and re-set levels and selections. The
// window shows the fields, labels and enabled states kept here and calls the commands from its
// buttons and menus; the focus it reports decides whether a change came from the user.

#include <array>
#include <cstdint>
#include <string>

#include "job/selection_parameters.h"
#include "job/tool_table.h"
#include "drawing/records.h"
#include "drawing/tdxf.h"
#include "toolpath/engine_interfaces.h"
#include "toolpath/window_services.h"

namespace veltocam::job {

// The controls of the level fields and the level commands, for the input focus and as senders.
enum class TEbenenFeld {
    Keins,
    ZEditStart0, ZEditEnde0, ZEditTiefe0, ZEditStartOben, ZEditEndeOben,
    ComboBoxE1, ComboBoxE2, ComboBoxE3,
    CheckBoxE1, CheckBoxE2, CheckBoxE3,
    ZEditE1, ZEditE2, ZEditE3, ZEditE4,
    SpinEditE1, SpinEditE2,
};

// The level fields of the "Selektion" tab. Tools hold the identifier of the chosen entry
// (empty: none chosen); index 0 roughing, 1 finishing, 2 deburring.
struct TEbenenFelder {
    double ZEditStart0 = 0, ZEditEnde0 = 0, ZEditTiefe0 = 0, ZEditStartOben = 0, ZEditEndeOben = 0;
    std::string CComboBoxEBeschr;
    bool CheckBoxEBeschr = true;
    std::array<std::string, 3> ComboBoxE;
    std::array<bool, 3> CheckBoxE{};
    std::array<double, 3> ZEditE{};   // infeed depths of roughing and finishing, deburring depth
    std::array<int, 2> SpinEditE{1, 1}; // infeed counts
    double ZEditE4 = 0;               // deburring diameter
};

// The defaults page ("Vorgaben"). Tool rows: 0 roughing, 1 finishing, 2 face mill, 3 title
// block, 4 engraving, 5 deburring.
struct TVorgabenSeite {
    double ZEditEndtiefe = 0;
    std::array<std::string, 6> ComboBoxW;
    std::array<bool, 6> CheckBoxW{};
    double ZEditW1 = 0, ZEditW2 = 0, ZEditW6 = 0;
    int SpinEditW1 = 1, SpinEditW2 = 1;
    int ComboBoxEintauchV = 0;
    double ZEditEintauchRueckzugNach = 1.00;
    bool CheckBoxBHelixEndeZ = false;
    bool CheckBoxG41G42AlsG40 = false;
};

// The fields of the current selection shown on the tab.
struct TSelektionsFelder {
    double ZEditSchnittbreite = 50.00;
    std::string CComboBoxSBeschr, CComboBoxSZuvor, CComboBoxSDanach;
    std::array<double, 3> ZEditSO{}; // contour offsets of roughing, finishing, deburring
};

// Buttons of the selection tool bar, index 0 "Früher" (ToolButtonSS1) to 12 "Nesting".
namespace ss_knopf {
inline constexpr int Frueher = 0, Spaeter = 1, Loesche = 2, Tasche = 3, GeBoe = 4, Schliess = 5, Ecken = 6,
                     Dupliz = 7, Setzen = 8, Insel = 9, PBea = 10, Spezial = 11, Nesting = 12;
}

// Deburring helpers: the deburring diameter from the stored value V and depth t, the outer
// radius of a deburring and the depth of the deburring tool's tip below the edge.
double GetEntgratBohrDurchmesser(double V, double t);
double GetEntgratAussenRadius(double t, double r);
double GetEntgrattiefeBisSpitze(double Dw, double De, double z, double t);

// The largest count the infeed-count fields hold.
inline constexpr int MaxZustellungen = 99999;

// Number of infeeds of an infeed depth over a depth range: |ceiling(R / 100)| with
// R = range / infeed x 100 rounded to an integer (halves to even), so that a quotient a
// little above a whole number counts as that number; 0 for an infeed of 0; at most
// MaxZustellungen.
int ZustellAnzahl(double Bereich, double Zustelltiefe);

class TKonturAuftrag {
public:
    // The window's services (refreshes and beep), questions and view; each may be absent.
    explicit TKonturAuftrag(const TWerkzeugTabelle* Werkzeuge = nullptr, toolpath::IKonturFenster* Fenster = nullptr,
                            toolpath::IRueckfrage* Rueckfrage = nullptr, toolpath::IAnsicht* Ansicht = nullptr);
    TKonturAuftrag(const TKonturAuftrag&) = delete;
    TKonturAuftrag& operator=(const TKonturAuftrag&) = delete;

    drawing::TEbenenListe EbenenList;
    drawing::TEbenenListe EbenenListCNC;
    // Settings, tool table and services handed to the engine; Einstellungen.SpinButtonAktEbene
    // is the current level.
    toolpath::TWerkzeugbahnUmgebung Umgebung;
    // Level list, selection counter and refreshes as the engine changes them.
    toolpath::TKonturFenster Fenster;
    const TWerkzeugTabelle* Werkzeuge = nullptr;
    drawing::TDxf* Zeichnung = nullptr;    // the drawing of the drawing view, none when none is loaded
    drawing::TDxf* ZeichnungCNC = nullptr; // the CNC picture

    TEbenenFelder Felder;
    TVorgabenSeite Vorgaben;
    TSelektionsParameter Parameter;
    TSelektionsFelder SelFelder;
    bool CheckBoxAlleEbenenZ = false;
    // The control that has the input focus; change handlers act only for it.
    TEbenenFeld Fokus = TEbenenFeld::Keins;

    std::string LabelAktEbene;
    std::string LabelAktSelektion;
    std::array<bool, 13> SelektionKnoepfe{}; // enabled states of the selection tool bar
    bool SchnittbreiteSichtbar = false;      // Label94, ZEditSchnittbreite, CheckBoxFreiraumenEinzelb
    bool Label94Sichtbar = false;

    int AktEbeneIndex() const { return Umgebung.Einstellungen.SpinButtonAktEbene; }
    drawing::TEbeneData* AktEbene() const { return Fenster.Ebene(AktEbeneIndex()); }

    // Level list and selection lifecycle.
    void ToolButtonE1Click(bool Shift);
    void ToolButtonE2Click();
    void ToolButtonE3Click();
    void ToolButtonE4Click();
    void Ebenedauerhafteinblenden1Click(bool MenuHaken);
    void GebeSpeicherEbenenListFrei(bool MitEinerLeerenEbene);
    void GebeSpeicherEbenenListFreiCNC(bool MitEinerLeerenEbene);

    // Level fields and tools.
    void SetzeVonFeldernEbenenDaten(int Index);
    void SetzeFeldernVonEbenenDaten(int Index);
    void SetzeVonFeldernEbenenDaten0(int Index);
    void SetzeEbene();
    void SetzeImage1SelektionVonEbene(int Index, bool AlleEbenen);
    void SetzeLabelAktEbene();
    void SetzeEbenenDaten0BeiVorgabenAenderung();
    bool SindSelektionenVorhanden() const;
    bool IstWerkzeugInVerwendung(const std::string& Werkzeug, bool AktivIgnorieren) const;
    int GetZustellTiefeEbeneCount(int Index, double Zustelltiefe) const;
    // Roughing (0) or finishing (1) tool chosen; VomBenutzer: the call comes from the combo box.
    void ComboBoxE1Change(int Werkzeug, bool VomBenutzer);
    void ComboBoxE3Change();
    void ZEditE1Change(TEbenenFeld Sender);
    void SpinEditE1Change(TEbenenFeld Sender);
    void ZEditStart0Change(TEbenenFeld Sender);
    void CComboBoxEBeschrChange();
    void CheckBoxE1Click(TEbenenFeld Sender);
    void SpinButtonAktEbeneDownClick();
    void SpinButtonAktEbeneUpClick();
    void CheckBoxAlleEbenenZClick();

    // Current selection, order and re-set.
    void SetzeLabelAktSelektion();
    void SpinButtonAktSelektionDownClick();
    void SpinButtonAktSelektionUpClick();
    void ToolButtonSS1Click();
    void ToolButtonSS2Click();
    void SelektionenSteigendSortieren1Click();
    void ToolButtonSS3Click(bool MitSender);
    void ToolButtonSS9Click();

private:
    bool FuellAktiv_ = false;
    void Signalton() const;
    void Neuzeichnen() const;
    void NodeBaum() const;
    void BerechneZEditStartObenZEditEndeOben();
    void SetzeAktEbene(int Index) { Umgebung.Einstellungen.SpinButtonAktEbene = Index; }
    void UebertrageEinstellungen();
    void SchritteEbene(int Schritt);
    void VerschiebeEbene(int Schritt);
    void SchritteSelektion(int Schritt);
    void VerschiebeSelektion(int Schritt);
    void NeueZustellung(int Werkzeug);
    void BaueCNCListenNeu(bool MitPruefung);
};

} // namespace veltocam::job

namespace veltocam::contour {
// The contour window and its project files work on the job records by their plain names.
using namespace veltocam::job;
} // namespace veltocam::contour

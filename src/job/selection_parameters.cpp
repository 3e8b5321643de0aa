/*
 * Translates the pressed command-type and selection-type buttons into the codes stored with
 * drawing elements and selections, and keeps the two button states consistent. The accessors only
 * read the parameter record, while the click functions go through the two setters, which accept a
 * tag only if the name tables know it. SetSelectionWerteUndButton takes the opposite way and loads
 * an existing selection back into the record. The last functions turn settings indices into
 * default buttons and page names.
 */
#include "job/selection_parameters.h"

#include "toolpath/pocket_prompts.h"

namespace veltocam::job {

using namespace toolpath;
namespace art = toolpath::selektion_art;

namespace {

// The four derived types of a command-type tag: G40, G41 (M and B), G1, otherwise G42.
template <typename T>
T NachKnopf(int Tag, T G40, T G41, T G1, T G42)
{
    if (Tag == knopf::G40)
        return G40;
    if (Tag == knopf::G41M || Tag == knopf::G41B)
        return G41;
    if (Tag == knopf::G1)
        return G1;
    // Reached by G42M and G42B, and also by -1 when no button is down.
    return G42;
}

struct TKnopfName {
    int Tag;
    const char* Name;
};

constexpr TKnopfName B1Knoepfe[] = {{knopf::G40, "G40"},   {knopf::G41M, "G41M"}, {knopf::G42M, "G42M"},
                                    {knopf::G41B, "G41B"}, {knopf::G42B, "G42B"}, {knopf::G1, "G1"}};
constexpr TKnopfName S1Knoepfe[] = {{art::Kontur, "Kontur"},     {art::Einzel, "Einzel"},
                                    {art::Weiter, "Weiter"},     {art::StartEnde, "Start/E."},
                                    {art::Rahmen, "Rahme"},      {art::Schraeg, "Schr\xE4g"},
                                    {art::Mitte, "Mitte"},       {art::Deakti, "Deakti"},
                                    {art::Mark, "Mark"}};

// N is deduced from the array, so a row added to a table is searched without further changes; an
// unknown tag gives an empty string.
template <std::size_t N>
std::string KnopfName(const TKnopfName (&Knoepfe)[N], int Tag)
{
    for (const TKnopfName& k : Knoepfe)
        if (k.Tag == Tag)
            return k.Name;
    return {};
}

} // namespace

drawing::KonturType GetAktSelectWKonturType(const TSelektionsParameter& P)
{
    // The arguments follow the order G40, G41, G1, G42, so the 3 belongs to G1: G41B gives 1, G42B
    // gives 2.
    return NachKnopf<drawing::KonturType>(P.ToolBarB1, 0, 1, 3, 2);
}

drawing::CNCEntityType GetAktSelectWDxfEntityTypeG1(const TSelektionsParameter& P)
{
    // Same button, three code groups: G41M gives 2 here, 5 in the G2 accessor and 8 in the G3
    // accessor. A pressed G1 gives 10 in all three.
    return NachKnopf<drawing::CNCEntityType>(P.ToolBarB1, 1, 2, 10, 3);
}

drawing::CNCEntityType GetAktSelectWDxfEntityTypeG2(const TSelektionsParameter& P)
{
    return NachKnopf<drawing::CNCEntityType>(P.ToolBarB1, 4, 5, 10, 6);
}

drawing::CNCEntityType GetAktSelectWDxfEntityTypeG3(const TSelektionsParameter& P)
{
    return NachKnopf<drawing::CNCEntityType>(P.ToolBarB1, 7, 8, 10, 9);
}

std::uint8_t GetAktSelectWTDxfEntityEntryPointType(const TSelektionsParameter& P)
{
    // Only the two M buttons start in the middle; G40, G1, the B buttons and no button use the
    // start point.
    return (P.ToolBarB1 == knopf::G41M || P.ToolBarB1 == knopf::G42M) ? einstieg::Mitte : einstieg::Start;
}

int GetAktSelectWKonturSelectType(const TSelektionsParameter& P, bool Shift)
{
    switch (P.ToolBarS1) {
    case art::Kontur: return 0;
    case art::Einzel: return Shift ? 2 : 1;
    case art::Weiter: return Shift ? 1 : 2;
    case art::Deakti: return 4;
    case art::Mark: return 5;
    case art::Schraeg: return 3;
    case art::Mitte: return 6;
    case art::StartEnde: return 7;
    case art::Rahmen: return 8;
    // No pressed button (-1) counts as a contour.
    default: return 0;
    }
}

std::string GetSelectToolBarB1ButtonName(int Tag) { return KnopfName(B1Knoepfe, Tag); }
std::string GetSelectToolBarS1ButtonName(int Tag) { return KnopfName(S1Knoepfe, Tag); }

void SetAktSelectToolBarB1ButtonNr(TSelektionsParameter& P, int Tag)
{
    // The name lookup doubles as the validity check, so a tag without a table row releases all
    // buttons.
    P.ToolBarB1 = GetSelectToolBarB1ButtonName(Tag).empty() ? -1 : Tag;
}

void SetAktSelectToolBarS1ButtonNr(TSelektionsParameter& P, int Tag)
{
    P.ToolBarS1 = GetSelectToolBarS1ButtonName(Tag).empty() ? -1 : Tag;
}

void ToolButtonB1Click(TSelektionsParameter& P, int Tag)
{
    SetAktSelectToolBarB1ButtonNr(P, Tag);
    // Uses the setter and not ToolButtonS1Click, so the check for "Schräg" isn't run from here.
    if (Tag == knopf::G1)
        SetAktSelectToolBarS1ButtonNr(P, art::Einzel);
}

void ToolButtonS1Click(TSelektionsParameter& P, int Tag, const TWerkzeugbahnUmgebung& Umgebung)
{
    // The new type is stored before the check. Switching to G40 below leaves it alone, because
    // ToolButtonB1Click changes the selection type only for G1, so "Schräg" stays pressed.
    SetAktSelectToolBarS1ButtonNr(P, Tag);
    if (Tag == art::Schraeg &&
        (P.ToolBarB1 == knopf::G41M || P.ToolBarB1 == knopf::G42M || P.ToolBarB1 == knopf::G1)) {
        TaschenMeldung(Umgebung, "Schr\xE4gen k\xF6nnen nur mit den Befehls-Typen G40 , G41B und G42B erstellt "
                                 "werden!\r\n\r\nEs wird G40 aktiviert!");
        ToolButtonB1Click(P, knopf::G40);
    }
}

void ToolButtonS7Click(drawing::TDxf& Zeichnung)
{
    // Entries may be null and are skipped; elements in another colour keep it.
    for (auto& e : Zeichnung.Elemente)
        if (e && e->AnzeigeFarbe == FarbeDeaktiviert)
            e->AnzeigeFarbe = -1;
}

void SetSelectionWerteUndButton(TSelektionsParameter& P, const drawing::TSelectListData& Selektion)
{
    SetAktSelectToolBarB1ButtonNr(P, Selektion.Knopf);
    SetAktSelectToolBarS1ButtonNr(P, Selektion.Art);
    // Only the first of the three lead-in entries is shown, as the page has one combo box for
    // them.
    P.ComboBoxSSV = Selektion.Anfahren[0];
    P.ComboBoxSEV = Selektion.Eintauchen;
    P.ComboBoxSZyklus = Selektion.Zyklus;
    P.ZEditSVerweilzeit = Selektion.Verweilzeit;
    P.ZEditSRN = Selektion.Rueckzug;
    P.ZEditSHelixR = Selektion.Helix;
    P.CheckBoxEintauchHelix1Mal = Selektion.HelixEinmal != 0;
    P.CheckBoxSelG41G42AlsG40 = Selektion.AlsG40 != 0;
}

int GetStandardToolButtonB(int ComboBoxBBefehlsTyp)
{
    switch (ComboBoxBBefehlsTyp) {
    case 0: return knopf::G40;
    case 2: return knopf::G42M;
    case 3: return knopf::G41B;
    case 4: return knopf::G42B;
    case 5: return knopf::G1;
    // Item 1, and also -1 or an index past the list, gives G41M.
    default: return knopf::G41M;
    }
}

int GetStandardToolButtonS(int ComboBoxBSelektionsArt)
{
    switch (ComboBoxBSelektionsArt) {
    case 1: return art::Einzel;
    case 2: return art::Weiter;
    case 3: return art::Schraeg;
    case 4: return art::Mitte;
    case 5: return art::StartEnde;
    case 6: return art::Rahmen;
    default: return art::Kontur;
    }
}

std::string GetStandardPageControlHaupt(int ComboBoxBHauptRegister)
{
    // Any index other than 0 selects "TabSheetKonv", -1 included.
    return ComboBoxBHauptRegister != 0 ? "TabSheetKonv" : "TabSheetDXF";
}

std::string GetStandardPageControlKonv(int ComboBoxBKonvertierRegister)
{
    switch (ComboBoxBKonvertierRegister) {
    case 1: return "TabSheetSelekt";
    case 2: return "TabSheetObjekte";
    case 3: return "TabSheetBeschr";
    default: return "TabSheetVorg";
    }
}

} // namespace veltocam::job

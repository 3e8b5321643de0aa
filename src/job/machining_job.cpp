/*
 * Manages the job's levels and keeps the edit fields in Felder, the current level and the drawing
 * in step. Input runs from a change handler through SetzeVonFeldernEbenenDaten into the level and,
 * for many fields, on to BaueCNCListenNeu and the pocket calculation. Choosing another level runs
 * the other way, through SetzeFeldernVonEbenenDaten and SetzeImage1SelektionVonEbene. Adding,
 * moving and stepping between levels store the fields first, so that pending input is not lost.
 * Fokus and FuellAktiv_ keep field changes made by code from being taken for input.
 */
#include "job/machining_job.h"

#include <algorithm>
#include <cmath>

#include "platform/language_texts.h"
#include "platform/utilities.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/rebuild_selections.h"
#include "toolpath/selection_memory.h"

namespace veltocam::job {

using namespace drawing;
using namespace toolpath;

// Turns negative once t is greater than V: 6 and 1 give 10, but 1 and 3 give -4. The filling of
// the fields therefore limits the result to 0.
double GetEntgratBohrDurchmesser(double V, double t) { return 2 * (V - t); }
double GetEntgratAussenRadius(double t, double r) { return r + t; }
// Half the difference of the diameters counts one to one as depth, as on a 45 degree flank: Dw 6,
// De 10, z 0.5 and t 1 give 1 + 0.5 + 2 = 3.5.
double GetEntgrattiefeBisSpitze(double Dw, double De, double z, double t) { return t + z + (De - Dw) / 2; }

TKonturAuftrag::TKonturAuftrag(const TWerkzeugTabelle* Werkzeuge_, IKonturFenster* Fenster_, IRueckfrage* Rueckfrage,
                               IAnsicht* Ansicht)
    : Werkzeuge(Werkzeuge_)
{
    // The tool table, query and view are borrowed and must outlive the job. Umgebung and Fenster
    // also keep the address of the member EbenenList, so a copied or moved job would need these
    // links set anew.
    Umgebung.Werkzeuge = Werkzeuge_;
    Umgebung.Rueckfrage = Rueckfrage;
    Umgebung.Ansicht = Ansicht;
    Umgebung.EbenenListe = &EbenenList;
    Fenster.EbenenListe = &EbenenList;
    Fenster.Fenster = Fenster_;
    Fenster.SelektionsZaehler = 1;
    // Needs the links above, because it already refreshes the tree and the labels. Afterwards both
    // lists hold one empty level.
    GebeSpeicherEbenenListFrei(true);
    GebeSpeicherEbenenListFreiCNC(true);
}

void TKonturAuftrag::Signalton() const
{
    if (Fenster.Fenster != nullptr)
        Fenster.Fenster->Signalton();
}

void TKonturAuftrag::Neuzeichnen() const
{
    if (Umgebung.Ansicht != nullptr && Zeichnung != nullptr)
        Umgebung.Ansicht->DrawDXFImage(0);
}

void TKonturAuftrag::NodeBaum() const { Fenster.NodeBaum(); }

// The engine reads the selection parameters from its settings record.
void TKonturAuftrag::UebertrageEinstellungen()
{
    TKonturEinstellungen& e = Umgebung.Einstellungen;
    // An index of -1 would turn into 255 in the narrow unsigned field, so negative values become
    // 0.
    e.ComboBoxSSV = static_cast<std::uint8_t>(std::max(0, Parameter.ComboBoxSSV));
    e.ComboBoxSEV = static_cast<std::uint8_t>(std::max(0, Parameter.ComboBoxSEV));
    e.ZEditSHelixR = Parameter.ZEditSHelixR;
    e.ZEditSO1 = SelFelder.ZEditSO[0];
    e.ZEditSO2 = SelFelder.ZEditSO[1];
    e.ZEditSO3 = SelFelder.ZEditSO[2];
    e.ZEditSchnittbreite = SelFelder.ZEditSchnittbreite;
}

// ---- level list ----

namespace {
// Frees every level from the last to the first with its selections.
void GebeEbenenFrei(TEbenenListe& Liste)
{
    while (!Liste.empty()) {
        if (Liste.back())
            GebeSpeicherSelectListFrei(Liste.back()->Selektionen);
        Liste.pop_back();
    }
}
} // namespace

void TKonturAuftrag::GebeSpeicherEbenenListFrei(bool MitEinerLeerenEbene)
{
    // The drawing refers to the current level by a plain pointer, which would dangle once the
    // levels are gone.
    if (Zeichnung != nullptr)
        Zeichnung->AktEbene = nullptr;
    GebeEbenenFrei(EbenenList);
    NodeBaum();
    if (!MitEinerLeerenEbene)
        return;
    EbenenList.push_back(NeueEbeneData());
    NodeBaum();
    SetzeAktEbene(0);
    SetzeLabelAktEbene();
    SetzeLabelAktSelektion();
}

void TKonturAuftrag::GebeSpeicherEbenenListFreiCNC(bool MitEinerLeerenEbene)
{
    if (ZeichnungCNC != nullptr)
        ZeichnungCNC->AktEbene = nullptr;
    GebeEbenenFrei(EbenenListCNC);
    if (MitEinerLeerenEbene)
        EbenenListCNC.push_back(NeueEbeneData());
}

void TKonturAuftrag::ToolButtonE1Click(bool Shift)
{
    SetzeVonFeldernEbenenDaten(AktEbeneIndex());
    SelFelder.CComboBoxSBeschr.clear();
    const TEbeneData* vorlage = AktEbene();
    if (vorlage == nullptr && !EbenenList.empty())
        vorlage = EbenenList.front().get();
    // The current level, or else the first, serves as template. Selection index and permanent
    // display are set explicitly, so the new level starts without either, whatever the template
    // holds.
    auto neu = NeueEbeneData(vorlage);
    neu->AktSelektion = -1;
    neu->DauerhaftEinblenden = 0;
    EbenenList.push_back(std::move(neu));
    const int index = static_cast<int>(EbenenList.size()) - 1;
    SetzeAktEbene(index);
    // With Shift the new level takes its values from the defaults page; otherwise the fields show
    // what the level was created with.
    if (Shift) {
        SetzeVonFeldernEbenenDaten0(index);
        SetzeEbene();
    } else {
        SetzeFeldernVonEbenenDaten(index);
    }
    SetzeImage1SelektionVonEbene(index, CheckBoxAlleEbenenZ);
    NodeBaum();
    SetzeLabelAktEbene();
    SetzeLabelAktSelektion();
}

void TKonturAuftrag::ToolButtonE2Click()
{
    const int i = AktEbeneIndex();
    TEbeneData* ebene = AktEbene();
    if (i < 0 || ebene == nullptr)
        return;
    if (Zeichnung != nullptr)
        Zeichnung->AktEbene = nullptr; // nothing may paint a freed level
    // The last level is emptied but not removed, so the list keeps at least one entry. Only
    // selections, index and description are reset; heights and tools stay.
    if (EbenenList.size() == 1) {
        GebeSpeicherSelectListFrei(ebene->Selektionen);
        ebene->AktSelektion = -1;
        ebene->Beschreibung.clear();
        NodeBaum();
        SetzeFeldernVonEbenenDaten(0);
        SetzeImage1SelektionVonEbene(0, CheckBoxAlleEbenenZ);
        SetzeLabelAktEbene();
        SetzeLabelAktSelektion();
        return;
    }
    GebeSpeicherSelectListFrei(ebene->Selektionen);
    EbenenList.erase(EbenenList.begin() + i);
    NodeBaum();
    // The level before the deleted one becomes current: deleting index 2 leads to 1, and deleting
    // 0 stays at 0, now the former second level.
    const int neu = i == 0 ? 0 : i - 1;
    SetzeAktEbene(neu);
    SetzeFeldernVonEbenenDaten(neu);
    SetzeImage1SelektionVonEbene(neu, CheckBoxAlleEbenenZ);
    SetzeLabelAktSelektion();
    SetzeLabelAktEbene();
}

// Moves the current level one place up (-1) or down (+1); nothing at either end.
void TKonturAuftrag::VerschiebeEbene(int Schritt)
{
    const int i = AktEbeneIndex(), ziel = i + Schritt;
    const int n = static_cast<int>(EbenenList.size());
    if (n < 2 || i < 0 || i >= n || ziel < 0 || ziel >= n)
        return;
    // Must run before the swap, while index i still names the level the fields belong to. That
    // level stays current, so the fields need no reload.
    SetzeVonFeldernEbenenDaten(i);
    std::swap(EbenenList[static_cast<std::size_t>(i)], EbenenList[static_cast<std::size_t>(ziel)]);
    SetzeAktEbene(ziel);
    NodeBaum();
    SetzeLabelAktSelektion();
    SetzeLabelAktEbene();
    Neuzeichnen();
}

void TKonturAuftrag::ToolButtonE3Click() { VerschiebeEbene(-1); }
void TKonturAuftrag::ToolButtonE4Click() { VerschiebeEbene(1); }

void TKonturAuftrag::Ebenedauerhafteinblenden1Click(bool MenuHaken)
{
    if (TEbeneData* ebene = AktEbene()) {
        ebene->DauerhaftEinblenden = MenuHaken ? 0 : 1;
        Neuzeichnen();
    }
}

// ---- level fields ----

void TKonturAuftrag::SetzeVonFeldernEbenenDaten(int Index)
{
    TEbeneData* ebene = Fenster.Ebene(Index);
    if (ebene == nullptr)
        return;
    ebene->StartZ = Felder.ZEditStart0;
    ebene->EndZ = Felder.ZEditEnde0;
    ebene->Beschreibung = Felder.CComboBoxEBeschr;
    ebene->BeschreibungInCNC = Felder.CheckBoxEBeschr ? 1 : 0;
    ebene->ZustellTiefe = Felder.ZEditE;
    ebene->Werkzeug = Felder.ComboBoxE;
    ebene->Zustellungen = Felder.SpinEditE;
    for (std::size_t w = 0; w < 3; ++w)
        ebene->WerkzeugAktiv[w] = Felder.CheckBoxE[w] ? 1 : 0;
    TEntgratFelder entgrat;
    // The diameter field also shows a calculated value, so it counts as an entry only while it has
    // the focus.
    if (Fokus == TEbenenFeld::ZEditE4)
        entgrat.EingegebenerDurchmesser = Felder.ZEditE4;
    entgrat.TiefeEingabe = Fokus == TEbenenFeld::ZEditE3;
    entgrat.Anzeige = &Felder.ZEditE4;
    if (SetzeEbenenDatenWerkzeugRadius(Umgebung, *ebene, entgrat))
        Neuzeichnen();
}

void TKonturAuftrag::SetzeFeldernVonEbenenDaten(int Index)
{
    const TEbeneData* ebene = Fenster.Ebene(Index);
    if (ebene == nullptr)
        return;
    // FuellAktiv_ makes the change handlers return while the fields are written; otherwise an
    // assignment could store half loaded fields back into the level. The destructor resets the
    // flag on leaving the function, even by an exception. It sets false rather than the former
    // value, so fills must not be nested.
    struct TFuellen {
        bool& Flag;
        explicit TFuellen(bool& F) : Flag(F) { Flag = true; }
        ~TFuellen() { Flag = false; }
    } fuellen(FuellAktiv_);
    Felder.ZEditStart0 = ebene->StartZ;
    Felder.ZEditEnde0 = ebene->EndZ;
    Felder.CComboBoxEBeschr = ebene->Beschreibung;
    Felder.CheckBoxEBeschr = ebene->BeschreibungInCNC != 0;
    Felder.ZEditE = ebene->ZustellTiefe;
    Felder.SpinEditE = ebene->Zustellungen;
    Felder.ZEditE4 = std::max(0.0, GetEntgratBohrDurchmesser(ebene->Durchmesser, ebene->ZustellTiefe[2]));
    const std::vector<std::string> eintraege = Werkzeuge ? Werkzeuge->WerkzeugEintraege() : std::vector<std::string>{};
    for (std::size_t w = 0; w < 3; ++w) {
        Felder.CheckBoxE[w] = ebene->WerkzeugAktiv[w] != 0;
        // A tool id that the lookup does not find is shown as empty. The level keeps its id for
        // now, but the next transfer from the fields replaces it with the empty text.
        Felder.ComboBoxE[w] = SetComboBoxWWerkzeug(eintraege, ebene->Werkzeug[w]) >= 0 ? ebene->Werkzeug[w] : "";
    }
    Felder.ZEditTiefe0 = ebene->StartZ - ebene->EndZ;
    BerechneZEditStartObenZEditEndeOben();
}

// Turns heights into distances from the top of the plate: a thickness of 20 with start 20 and end
// 5 gives 0 and 15. Infinite or undefined results become 0.
void TKonturAuftrag::BerechneZEditStartObenZEditEndeOben()
{
    const double platte = static_cast<double>(Umgebung.Einstellungen.ZEditPlattenStearke);
    const double start = platte - Felder.ZEditStart0, ende = platte - Felder.ZEditEnde0;
    Felder.ZEditStartOben = std::isfinite(start) ? start : 0;
    Felder.ZEditEndeOben = std::isfinite(ende) ? ende : 0;
}

// Fills the level from the defaults page, but takes the description from the fields and starts at
// the full plate thickness. It also overwrites values in Parameter, which belongs to the job and
// not to this level.
void TKonturAuftrag::SetzeVonFeldernEbenenDaten0(int Index)
{
    TEbeneData* ebene = Fenster.Ebene(Index);
    if (ebene == nullptr)
        return;
    const TVorgabenSeite& v = Vorgaben;
    ebene->StartZ = static_cast<double>(Umgebung.Einstellungen.ZEditPlattenStearke);
    ebene->EndZ = v.ZEditEndtiefe;
    ebene->Beschreibung = Felder.CComboBoxEBeschr;
    ebene->BeschreibungInCNC = Felder.CheckBoxEBeschr ? 1 : 0;
    // Entries 1, 2 and 6 of the defaults page go into the level's slots 0, 1 and 2. Depth, tool
    // and activation must use the same mapping.
    ebene->ZustellTiefe = {v.ZEditW1, v.ZEditW2, v.ZEditW6};
    ebene->Werkzeug = {v.ComboBoxW[0], v.ComboBoxW[1], v.ComboBoxW[5]};
    ebene->Zustellungen = {v.SpinEditW1, v.SpinEditW2};
    ebene->WerkzeugAktiv = {static_cast<std::uint8_t>(v.CheckBoxW[0]), static_cast<std::uint8_t>(v.CheckBoxW[1]),
                            static_cast<std::uint8_t>(v.CheckBoxW[5])};
    Parameter.ComboBoxSEV = v.ComboBoxEintauchV;
    Parameter.ZEditSRN = v.ZEditEintauchRueckzugNach;
    Parameter.ZEditSHelixR = static_cast<double>(Umgebung.Einstellungen.ZEditBEinHelix);
    Parameter.CheckBoxEintauchHelix1Mal = v.CheckBoxBHelixEndeZ;
    Parameter.CheckBoxSelG41G42AlsG40 = v.CheckBoxG41G42AlsG40;
    if (SetzeEbenenDatenWerkzeugRadius(Umgebung, *ebene))
        Neuzeichnen();
}

void TKonturAuftrag::SetzeEbene()
{
    const int i = AktEbeneIndex();
    SetzeFeldernVonEbenenDaten(i);
    SetzeImage1SelektionVonEbene(i, CheckBoxAlleEbenenZ);
    if (const TEbeneData* ebene = AktEbene()) {
        const int s = ebene->AktSelektion;
        if (s >= 0 && s < static_cast<int>(ebene->Selektionen.size()) && ebene->Selektionen[static_cast<std::size_t>(s)])
            SetSelectionWerteUndButton(Parameter, *ebene->Selektionen[static_cast<std::size_t>(s)]);
    }
    SetzeLabelAktSelektion();
    SetzeLabelAktEbene();
}

void TKonturAuftrag::SetzeImage1SelektionVonEbene(int Index, bool AlleEbenen)
{
    if (Zeichnung == nullptr)
        return;
    Zeichnung->Ebenen = &EbenenList;
    Zeichnung->AktEbene = nullptr;
    Zeichnung->AlleEbenen = 0;
    // Old references may point to elements of another level or to freed ones, so they are cleared
    // before new ones are set.
    for (auto& e : Zeichnung->Elemente)
        if (e) {
            e->Verweis = nullptr;
            e->Marke = 0;
        }
    if (TEbeneData* ebene = Index >= 0 ? Fenster.Ebene(Index) : nullptr) {
        Zeichnung->AlleEbenen = AlleEbenen ? 1 : 0;
        Zeichnung->AktEbene = ebene;
        // Both loops run backwards so that the first user wins: when two selections share a
        // drawing element, the later one writes first and the earlier one overwrites it.
        for (auto s = ebene->Selektionen.rbegin(); s != ebene->Selektionen.rend(); ++s) {
            if (!*s || !(*s)->EntryListe)
                continue;
            for (auto e = (*s)->EntryListe->rbegin(); e != (*s)->EntryListe->rend(); ++e)
                if (*e && (*e)->Verweis != nullptr) {
                    // The drawing element refers back to the selection element that uses it.
                    (*e)->Verweis->Verweis = e->get();
                    (*e)->Verweis->Marke = (*e)->Marke;
                }
        }
    }
    Neuzeichnen();
}

void TKonturAuftrag::SetzeLabelAktEbene()
{
    LabelAktEbene = platform::GetSprachTextName("VELTOKontur", 903, "Ebene  ") + std::to_string(AktEbeneIndex() + 1) + "/" +
                    std::to_string(EbenenList.size());
}

void TKonturAuftrag::SetzeEbenenDaten0BeiVorgabenAenderung()
{
    // Changed defaults may reach the level only while the job is still blank, with exactly one
    // level and no selections. Otherwise they would overwrite values already in use.
    if (EbenenList.size() > 1 || EbenenList.empty() || !EbenenList.front()->Selektionen.empty())
        return;
    SetzeVonFeldernEbenenDaten0(0);
    SetzeEbene();
}

bool TKonturAuftrag::SindSelektionenVorhanden() const
{
    return std::any_of(EbenenList.begin(), EbenenList.end(),
                       [](const auto& e) { return e && !e->Selektionen.empty(); });
}

// AktivIgnorieren also counts tools in slots that are switched off. On the defaults page a mere
// choice is enough, whatever its check box says.
bool TKonturAuftrag::IstWerkzeugInVerwendung(const std::string& Werkzeug, bool AktivIgnorieren) const
{
    if (Werkzeug.empty())
        return false;
    for (const auto& e : EbenenList)
        for (std::size_t w = 0; e && w < 3; ++w)
            if (e->Werkzeug[w] == Werkzeug && (AktivIgnorieren || e->WerkzeugAktiv[w] != 0))
                return true;
    return std::find(Vorgaben.ComboBoxW.begin(), Vorgaben.ComboBoxW.end(), Werkzeug) != Vorgaben.ComboBoxW.end();
}

int ZustellAnzahl(double Bereich, double Zustelltiefe)
{
    if (Zustelltiefe == 0)
        return 0;
    // Rounding to hundredths before std::ceil keeps a tiny excess from costing an extra pass: 10 /
    // 3.33 = 3.003 becomes 300 and gives 3, while 10 / 3 becomes 333 and gives 4.
    const double r = std::nearbyint(Bereich / Zustelltiefe * 100);
    if (!std::isfinite(r))
        return 0;
    const double n = std::fabs(std::ceil(r / 100));
    // The limit comes before the cast, because a double beyond the range of int must not be
    // converted.
    return n > MaxZustellungen ? MaxZustellungen : static_cast<int>(n);
}

namespace {
// The count of a level's or the defaults page's depth: 1 when that is 0 or the infeed is 0.
int AnzahlZustellungen(double H, double Zustelltiefe)
{
    const int n = ZustellAnzahl(H, Zustelltiefe);
    return n == 0 ? 1 : n;
}
} // namespace

int TKonturAuftrag::GetZustellTiefeEbeneCount(int Index, double Zustelltiefe) const
{
    const TEbeneData* ebene = Index >= 0 ? Fenster.Ebene(Index) : nullptr;
    if (ebene == nullptr)
        return 1;
    return AnzahlZustellungen(ebene->StartZ - ebene->EndZ, Zustelltiefe);
}

// New infeed depth and count of the roughing (0) or finishing (1) tool from the tool table.
void TKonturAuftrag::NeueZustellung(int Werkzeug)
{
    const TEbeneData* ebene = AktEbene();
    if (ebene == nullptr || Werkzeuge == nullptr)
        return;
    const std::string& id = Felder.ComboBoxE[static_cast<std::size_t>(Werkzeug)];
    if (Werkzeuge->GetWerkzeugWert(id, werkzeug_spalte::Nummer).empty())
        return;
    const double zustellung =
        static_cast<double>(platform::StrToFloatSicher(Werkzeuge->GetWerkzeugWert(id, werkzeug_spalte::Zustelltiefe)));
    // The heights come from the level, not from the fields, so changed heights must be stored
    // first.
    const double h = ebene->StartZ - ebene->EndZ;
    const int n = AnzahlZustellungen(h, zustellung);
    Felder.SpinEditE[static_cast<std::size_t>(Werkzeug)] = n;
    // The table value is evened out over the passes: a depth of 10 with infeed 3 gives 4 passes of
    // 2.5. A table value of 0 gives one pass of full depth.
    Felder.ZEditE[static_cast<std::size_t>(Werkzeug)] = zustellung != 0 ? h / n : h;
}

void TKonturAuftrag::BaueCNCListenNeu(bool MitPruefung)
{
    UebertrageEinstellungen();
    ErstelleSelektionEntryListCNCErneutAlleSelektionen(Umgebung, Fenster);
    if (MitPruefung)
        PruefeSelectListDataAufFehlerErneutAlleSelektionen(Umgebung, Fenster);
}

void TKonturAuftrag::ComboBoxE1Change(int Werkzeug, bool VomBenutzer)
{
    if (FuellAktiv_ || AktEbene() == nullptr || Werkzeug < 0 || Werkzeug > 1)
        return;
    const TEbenenFeld combo = Werkzeug == 0 ? TEbenenFeld::ComboBoxE1 : TEbenenFeld::ComboBoxE2;
    // Calls with VomBenutzer false follow a height change: infeed and level are updated without
    // the focus test, and the rebuild is left to the caller.
    if (VomBenutzer && Fokus != combo)
        return;
    NeueZustellung(Werkzeug);
    SetzeVonFeldernEbenenDaten(AktEbeneIndex());
    if (!VomBenutzer)
        return;
    BaueCNCListenNeu(true);
    const std::size_t w = static_cast<std::size_t>(Werkzeug);
    if (Felder.CheckBoxE[w] && !Felder.ComboBoxE[w].empty())
        BerechneSelectArtKonturFreiParallelErneutAlleSelektionen(Umgebung, Fenster);
    NodeBaum();
}

void TKonturAuftrag::ComboBoxE3Change()
{
    if (FuellAktiv_ || AktEbene() == nullptr)
        return;
    // Stored even without the focus; only the rebuild depends on it. This tool has no pass count
    // to work out.
    SetzeVonFeldernEbenenDaten(AktEbeneIndex());
    if (Fokus != TEbenenFeld::ComboBoxE3)
        return;
    BaueCNCListenNeu(true);
    NodeBaum();
}

void TKonturAuftrag::ZEditE1Change(TEbenenFeld Sender)
{
    if (FuellAktiv_ || Fokus != Sender || AktEbene() == nullptr)
        return;
    if (Sender == TEbenenFeld::ZEditE1 || Sender == TEbenenFeld::ZEditE2) {
        // Only the count follows from a typed infeed, which itself stays as entered: 3 for a depth
        // of 10 gives 4 passes without becoming 2.5.
        const std::size_t w = Sender == TEbenenFeld::ZEditE1 ? 0 : 1;
        Felder.SpinEditE[w] = GetZustellTiefeEbeneCount(AktEbeneIndex(), Felder.ZEditE[w]);
    } else if (Sender != TEbenenFeld::ZEditE3 && Sender != TEbenenFeld::ZEditE4) {
        return;
    }
    SetzeVonFeldernEbenenDaten(AktEbeneIndex());
}

void TKonturAuftrag::SpinEditE1Change(TEbenenFeld Sender)
{
    const TEbeneData* ebene = AktEbene();
    if (FuellAktiv_ || Fokus != Sender || ebene == nullptr ||
        (Sender != TEbenenFeld::SpinEditE1 && Sender != TEbenenFeld::SpinEditE2))
        return;
    const std::size_t w = Sender == TEbenenFeld::SpinEditE1 ? 0 : 1;
    const int n = Felder.SpinEditE[w];
    // The opposite way to ZEditE1Change: 4 passes for a depth of 10 set the infeed to 2.5. A count
    // of 0 sets 0 instead of dividing by it.
    Felder.ZEditE[w] = n == 0 ? 0 : (ebene->StartZ - ebene->EndZ) / n;
    SetzeVonFeldernEbenenDaten(AktEbeneIndex());
}

void TKonturAuftrag::ZEditStart0Change(TEbenenFeld Sender)
{
    if (FuellAktiv_ || Fokus != Sender || AktEbene() == nullptr)
        return;
    const double platte = static_cast<double>(Umgebung.Einstellungen.ZEditPlattenStearke);
    const auto endlich = [](double W) { return std::isfinite(W) ? W : 0.0; };
    // The five fields describe the same two heights, and the one being typed in is not rewritten.
    // With a plate of 20 and end 5, a StartOben of 2 gives start 18 and depth 13. A typed depth
    // keeps the start and moves the end, so 4 then gives end 14.
    switch (Sender) {
    case TEbenenFeld::ZEditStart0:
    case TEbenenFeld::ZEditEnde0:
        Felder.ZEditTiefe0 = Felder.ZEditStart0 - Felder.ZEditEnde0;
        BerechneZEditStartObenZEditEndeOben();
        break;
    case TEbenenFeld::ZEditStartOben:
        Felder.ZEditStart0 = endlich(platte - Felder.ZEditStartOben);
        Felder.ZEditTiefe0 = Felder.ZEditStart0 - Felder.ZEditEnde0;
        break;
    case TEbenenFeld::ZEditEndeOben:
        Felder.ZEditEnde0 = endlich(platte - Felder.ZEditEndeOben);
        Felder.ZEditTiefe0 = Felder.ZEditStart0 - Felder.ZEditEnde0;
        break;
    case TEbenenFeld::ZEditTiefe0:
        Felder.ZEditEnde0 = endlich(Felder.ZEditStart0 - Felder.ZEditTiefe0);
        BerechneZEditStartObenZEditEndeOben();
        break;
    default:
        return;
    }
    // The new heights must be in the level before the two calls below, since NeueZustellung reads
    // them there. The CNC lists are then rebuilt once for both tools.
    SetzeVonFeldernEbenenDaten(AktEbeneIndex());
    ComboBoxE1Change(0, false);
    ComboBoxE1Change(1, false);
    BaueCNCListenNeu(false);
}

void TKonturAuftrag::CComboBoxEBeschrChange()
{
    if (!FuellAktiv_)
        SetzeVonFeldernEbenenDaten(AktEbeneIndex());
}

void TKonturAuftrag::CheckBoxE1Click(TEbenenFeld Sender)
{
    if (FuellAktiv_ || Fokus != Sender || AktEbene() == nullptr)
        return;
    SetzeVonFeldernEbenenDaten(AktEbeneIndex());
    BaueCNCListenNeu(true);
    const bool schruppen = !Felder.ComboBoxE[0].empty(), schlichten = !Felder.ComboBoxE[1].empty();
    // Pockets are recalculated when roughing is switched on, when it is switched off while
    // finishing is active, or when finishing is switched on, provided the clicked slot has a tool.
    // Switching finishing off leaves them alone.
    const bool taschen = (Sender == TEbenenFeld::CheckBoxE1 && Felder.CheckBoxE[0] && schruppen) ||
                         (Sender == TEbenenFeld::CheckBoxE1 && !Felder.CheckBoxE[0] && schruppen && Felder.CheckBoxE[1]) ||
                         (Sender == TEbenenFeld::CheckBoxE2 && Felder.CheckBoxE[1] && schlichten);
    if (taschen)
        BerechneSelectArtKonturFreiParallelErneutAlleSelektionen(Umgebung, Fenster);
    NodeBaum();
    Neuzeichnen();
}

// Next (+1) or previous (-1) level, cyclic; beeps with fewer than two levels.
void TKonturAuftrag::SchritteEbene(int Schritt)
{
    const int n = static_cast<int>(EbenenList.size());
    if (n < 2) {
        Signalton();
        return;
    }
    const int i = AktEbeneIndex();
    // The fields still belong to the old level and have to be stored before the index changes;
    // SetzeEbene then loads the new one. With 3 levels, +1 leads from index 2 to 0 and -1 from 0
    // to 2.
    SetzeVonFeldernEbenenDaten(i);
    if (Schritt > 0)
        SetzeAktEbene(i >= n - 1 ? 0 : i + 1);
    else
        SetzeAktEbene(i <= 0 ? n - 1 : i - 1);
    SetzeEbene();
}

void TKonturAuftrag::SpinButtonAktEbeneDownClick() { SchritteEbene(1); }
void TKonturAuftrag::SpinButtonAktEbeneUpClick() { SchritteEbene(-1); }

void TKonturAuftrag::CheckBoxAlleEbenenZClick()
{
    if (Zeichnung == nullptr)
        return;
    // Only the flag changes here; the references from the drawing elements stay bound to the
    // current level.
    Zeichnung->AlleEbenen = CheckBoxAlleEbenenZ ? 1 : 0;
    Neuzeichnen();
}

} // namespace veltocam::job

#include "contour/document/contour_document.h"
#include "contour/document/object_commands.h"

#include "contour/editing/chain_picking.h"
#include "contour/editing/drawing_report.h"
#include "contour/editing/free_contour.h"
#include "contour/project/defaults_page.h"
#include "contour/project/sel_project.h"
#include "contour/project/sel_settings.h"
#include "contour/project/text_files.h"
#include "contour/project/variant_file.h"
#include "drawing/font_table.h"
#include "nc/nc_words.h"
#include "nc/writer/program_start.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"
#include "platform/ini_file.h"
#include "platform/path_utilities.h"
#include "platform/utilities.h"
#include "toolpath/cnc_types.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>

namespace veltocam::contour {

namespace dokument_intern {

// A question interface for a document nobody asked to answer: every question takes its
// default answer, warnings and error reports are kept for the caller.
class TDokumentStilleRueckfrage final : public toolpath::IRueckfrage {
public:
    int Frage(const std::string&, const std::vector<std::string>&, int StandardErgebnis, int, int) override
    {
        return StandardErgebnis;
    }
    void Warnung(toolpath::TWarnungsArt, const std::string&) override {}
    void FehlerProtokollSchreiben(int, const std::string&, const std::string&) override {}
};

// What "Start" asks of the window, passed on to the services the document has at each call. Start
// lets the window repaint at every step of its progress, and the window may be taken down meanwhile
// (FensterDiensteLoesen): from then on the questions take their default answers, the window steps
// are left out, and the next progress step stops the run.
class TStartWeiche final : public toolpath::IRueckfrage, public nc::INCStartFenster {
public:
    explicit TStartWeiche(TKonturDokument& D) : d_(D), anfang_(D.Rueckfrage) {}
    bool FensterDa() const { return d_.Rueckfrage == anfang_; }

    int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int StandardErgebnis, int Links,
              int Oben) override
    {
        return d_.Rueckfrage->Frage(Text, Knoepfe, StandardErgebnis, Links, Oben);
    }
    void Warnung(toolpath::TWarnungsArt Art, const std::string& Text) override { d_.Rueckfrage->Warnung(Art, Text); }
    std::string GetSprachText(int Nummer, const std::string& Deutsch) const override
    {
        return d_.Rueckfrage->GetSprachText(Nummer, Deutsch);
    }
    void FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung) override
    {
        d_.Rueckfrage->FehlerProtokollSchreiben(Nummer, Ort, Meldung);
    }
    void ProcessMessages() override { d_.Rueckfrage->ProcessMessages(); }
    bool Fortschritt(const std::string& Text, int Schritt, int Von) override
    {
        if (!FensterDa())
            return false;
        const bool weiter = d_.Rueckfrage->Fortschritt(Text, Schritt, Von);
        return weiter && FensterDa();
    }
    void FortschrittEnde() override { d_.Rueckfrage->FortschrittEnde(); }
    void VergissMausEingabe() override { d_.Rueckfrage->VergissMausEingabe(); }
    int GetMessageDlgToolBarSS1Left() const override { return d_.Rueckfrage->GetMessageDlgToolBarSS1Left(); }
    int GetMessageDlgToolBarSS1Top() const override { return d_.Rueckfrage->GetMessageDlgToolBarSS1Top(); }

    void Sanduhr(bool An) override
    {
        if (d_.Gravur != nullptr)
            d_.Gravur->Sanduhr(An);
    }
    bool SindBeschriftungDatenFuerCNCVorhanden() const override
    {
        return d_.Gravur != nullptr && d_.Gravur->SindBeschriftungDatenFuerCNCVorhanden();
    }
    void BeschriftungCNCErstellen(nc::TNCSchreiber& Schreiber) override
    {
        if (d_.Gravur != nullptr)
            d_.Gravur->BeschriftungCNCErstellen(Schreiber);
    }
    std::vector<std::string> BeschriftungsZellen() const override
    {
        return d_.Gravur != nullptr ? d_.Gravur->BeschriftungsZellen() : std::vector<std::string>{};
    }
    void WarnungenImEditor(const std::string& Text) override
    {
        if (d_.Gravur != nullptr)
            d_.Gravur->WarnungenImEditor(Text);
    }

private:
    TKonturDokument& d_;
    toolpath::IRueckfrage* anfang_;
};

} // namespace dokument_intern

namespace {

// The tool-table column of a column name the interpreter asks for; both code pages of the
// umlaut are accepted. -1 for an unknown name.
int DokumentWerkzeugSpalte(const job::TWerkzeugTabelle& Tabelle, const std::string& Name)
{
    namespace sp = job::werkzeug_spalte;
    static const std::pair<const char*, int> namen[] = {
        {"Durchmesser mm", sp::Durchmesser},          {"Drehzahl U/min.", sp::Drehzahl},
        {"Eintauchvorschub mm/min.", sp::Eintauchvorschub}, {"Fr\xE4svorschub mm/min.", sp::Fraesvorschub},
        {"Fr\xC3\xA4svorschub mm/min.", sp::Fraesvorschub}, {"Zustelltiefe mm", sp::Zustelltiefe},
        {"Schneiden", sp::Schneiden}};
    for (const auto& [text, spalte] : namen)
        if (Name == text)
            return spalte;
    if (!Tabelle.StringGridW.empty()) {
        const job::TWerkzeugZeile& kopf = Tabelle.StringGridW.front();
        const auto it = std::find(kopf.begin(), kopf.end(), Name);
        if (it != kopf.end())
            return static_cast<int>(it - kopf.begin());
    }
    return -1;
}

std::string DokumentZeilenText(const std::vector<std::string>& Zeilen)
{
    std::string text;
    for (std::size_t i = 0; i < Zeilen.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += Zeilen[i];
    }
    return text;
}

} // namespace

drawing::Extended DokumentWerkzeugWert(const job::TWerkzeugTabelle& Tabelle, const std::string& Werkzeug,
                                       const std::string& Spalte)
{
    const int s = DokumentWerkzeugSpalte(Tabelle, Spalte);
    if (s < 0)
        return 0;
    // A diameter the table gives only as a usable number: the picture's tool is never "nan" wide.
    if (s == job::werkzeug_spalte::Durchmesser)
        return toolpath::GueltigerDurchmesser(Tabelle.GetWerkzeugWert(Werkzeug, s));
    return platform::StrToFloatSicher(Tabelle.GetWerkzeugWert(Werkzeug, s));
}

// ---------------------------------------------------------------------------------------

struct TKonturDokument::TEigen {
    drawing::TDxf Zeichnung;
    drawing::TDxf CNCBild;
    job::TWerkzeugTabelle Werkzeuge;
    TKonturEinstellungsModell Einstellungen;
    TVorlagenMemos Vorlagen;
    TVariantenListe Varianten;
    TVerlaufListen Verlauf;
    dokument_intern::TDokumentStilleRueckfrage Still;
    std::unique_ptr<job::TKonturAuftrag> Auftrag;
    // Works on the job: goes before it.
    std::unique_ptr<TFreieKontur> FreieKontur;
    std::unique_ptr<TSelEinstellungen> Projekt;
    TLadeZustand LadeZustand;
    TLadeVorgaben LadeVorgaben;
};

TKonturDokument::TKonturDokument(toolpath::IRueckfrage* Frage) : TKonturDokument(TKonturDokumentDienste{Frage}) {}

TKonturDokument::TKonturDokument(const TKonturDokumentDienste& Dienste) : eigen_(std::make_unique<TEigen>())
{
    Rueckfrage = Dienste.Rueckfrage != nullptr ? Dienste.Rueckfrage : &eigen_->Still;
    eigen_->Auftrag =
        std::make_unique<job::TKonturAuftrag>(&eigen_->Werkzeuge, Dienste.Fenster, Rueckfrage, Dienste.Ansicht);
    eigen_->FreieKontur = std::make_unique<TFreieKontur>(*eigen_->Auftrag);
    eigen_->FreieKontur->ObjekteGeaendert = [this] { FreieKonturObjekteGeaendert(); };
    t_.Zeichnung = &eigen_->Zeichnung;
    t_.CNCBild = &eigen_->CNCBild;
    t_.Auftrag = eigen_->Auftrag.get();
    t_.Werkzeuge = &eigen_->Werkzeuge;
    t_.Einstellungen = &eigen_->Einstellungen;
    t_.Vorlagen = &eigen_->Vorlagen;
    t_.Varianten = &eigen_->Varianten;
    t_.Verlauf = &eigen_->Verlauf;
    eigen_->Projekt = std::make_unique<TSelEinstellungen>(eigen_->Einstellungen, eigen_->Werkzeuge, eigen_->Varianten,
                                                          eigen_->Vorlagen);
    eigen_->Projekt->VarianteLaden = [this](const std::string& Name) { LeseVariante(Name); };
    t_.Projekt = eigen_->Projekt.get();
    t_.LadeZustand = &eigen_->LadeZustand;
    t_.LadeVorgaben = &eigen_->LadeVorgaben;
    verbinden();
}

TKonturDokument::~TKonturDokument() = default;

void TKonturDokument::FensterDiensteLoesen()
{
    Rueckfrage = &eigen_->Still;
    Auftrag().Umgebung.Rueckfrage = Rueckfrage;
    Auftrag().Fenster.Fenster = nullptr;
    Gravur = nullptr;
}

TFreieKontur& TKonturDokument::FreieKontur()
{
    return *eigen_->FreieKontur;
}

void TKonturDokument::FreieKonturVorbereiten()
{
    WerkzeugbahnUmgebung();
    Auftrag().Zeichnung = &Zeichnung();
    TFreieKontur& k = FreieKontur();
    k.NullpunktX = Einstellungen().GetReal("ZEditOffsetX");
    k.NullpunktY = Einstellungen().GetReal("ZEditOffsetY");
}

TDokumentErgebnis TKonturDokument::FreieKonturObjekteGeaendert()
{
    Verlauf().Leeren();
    Laden.ZeichnungGeaendert = true;
    TDokumentErgebnis r;
    r.Geaendert = dokument_aenderung::Zeichnung | dokument_aenderung::Grenzen | dokument_aenderung::Verlauf;
    return r;
}

void TKonturDokument::verbinden()
{
    // An element about to be overwritten or removed by undo or redo loses its selection links.
    Verlauf().VorAenderung = [this](drawing::TIntDxfEntity* e) { TrenneSelektionsVerweise(Auftrag(), e); };
    job::TKonturAuftrag& a = Auftrag();
    a.Zeichnung = &Zeichnung();
    a.ZeichnungCNC = &CNCBild();
    a.GebeSpeicherEbenenListFrei(true);
    a.GebeSpeicherEbenenListFreiCNC(true);
}

// ---- settings records ----

toolpath::TKonturEinstellungen TKonturDokument::KonturEinstellungen() const
{
    toolpath::TKonturEinstellungen e;
    FuelleKonturEinstellungen(Einstellungen(), e);
    e.SpinButtonAktEbene = Auftrag().AktEbeneIndex();
    return e;
}

toolpath::TWerkzeugbahnUmgebung& TKonturDokument::WerkzeugbahnUmgebung()
{
    job::TKonturAuftrag& a = Auftrag();
    a.Umgebung.Einstellungen = KonturEinstellungen();
    a.Umgebung.Einstellungen.CheckBoxFreiraumenEinzelb = Einstellungen().FreiraumenEinzelb;
    return a.Umgebung;
}

nc::TNCAusgabe TKonturDokument::NCWorte() const
{
    nc::TNCAusgabe worte;
    FuelleNCEinstellungen(Einstellungen(), worte.Einstellungen);
    worte.SetzeEditBTextVariablen(0);
    return worte;
}

nc::TNCSchreibEinstellungen TKonturDokument::SchreibEinstellungen() const
{
    const TKonturEinstellungsModell& e = Einstellungen();
    nc::TNCSchreibEinstellungen s;
    FuelleNCSchreibEinstellungen(e, s);
    // The infeed counts the defaults page shows for the depths set there.
    const auto tiefe = [&](const char* name) { return static_cast<double>(e.GetReal(name)); };
    s.SpinEditW[0] = GetZustellTiefeCount(e, tiefe("ZEditW1"));
    s.SpinEditW[1] = GetZustellTiefeCount(e, tiefe("ZEditW2"));
    s.SpinEditW[2] = GetPlanZustellTiefeCount(e, tiefe("ZEditW3"));
    s.SpinEditW[4] = GetSchriftZustellTiefeCount(e, tiefe("ZEditW5"));
    const TVorlagenMemos& v = Vorlagen();
    const auto vorlage = [&](int n) { return MemoZeilen(v.Vorlagen[static_cast<std::size_t>(n)].Text); };
    s.Memo1KopfAktuell = MemoZeilen(v.Memo1KopfAktuell.Text);
    s.Memo1Haupt = vorlage(vorlage::Haupt);
    s.Memo1Fuss = vorlage(vorlage::Fuss);
    s.Memo1Werkz = vorlage(vorlage::Werkz);
    s.Memo1Planfr = vorlage(vorlage::Planfr);
    s.Memo1Schriftfeld = vorlage(vorlage::Schriftfeld);
    s.Memo1BeschriftungKopf = vorlage(vorlage::BeschriftungKopf);
    s.Memo1BeschriftungFuss = vorlage(vorlage::BeschriftungFuss);
    s.MemoVorG0 = vorlage(vorlage::VorG0);
    s.MemoNachG0 = vorlage(vorlage::NachG0);
    s.MemoVorRX = vorlage(vorlage::VorRX);
    s.MemoVorRY = vorlage(vorlage::VorRY);
    // The cycle names as the selection page lists them in the active language.
    if (e.ZyklusNamen.size() == nc::ZyklusNamenDeutsch().size())
        s.ComboBoxSZyklus = e.ZyklusNamen;
    return s;
}

nc::TNCStartEinstellungen TKonturDokument::StartEinstellungen() const
{
    const TKonturEinstellungsModell& e = Einstellungen();
    nc::TNCStartEinstellungen st;
    st.CheckBoxW3 = e.GetBool("CheckBoxW3");
    st.CheckBoxW5 = e.GetBool("CheckBoxW5");
    st.CheckBoxW4 = e.GetBool("CheckBoxW4");
    st.ListBoxZABHatEintraege = Gravur != nullptr && Gravur->HatBeschriftungsEintraege();
    st.CheckBoxHauptVorSelekt = e.GetBool("CheckBoxHauptVorSelekt");
    st.CheckBoxW7S = e.GetBool("CheckBoxW7S");
    st.CheckBoxZKopfInfo = e.GetBool("CheckBoxZKopfInfo");
    st.CheckBoxSchrittDAlleZ = e.GetBool("CheckBoxSchrittDAlleZ");
    st.EditBAusnahmezeichen = e.GetText("EditBAusnahmezeichen");
    st.CheckBoxCNCAusgabeGross = e.GetBool("CheckBoxCNCAusgabeGross");
    st.ZEditOffsetX = e.GetReal("ZEditOffsetX");
    st.ZEditOffsetY = e.GetReal("ZEditOffsetY");
    st.ZeichnungLeer = Zeichnung().Elemente.empty();
    st.SchlussPruefung = SchlussPruefung;
    st.AbhilfenVersuchen = AbhilfenVersuchen;
    st.Zeichnung = &Zeichnung().Elemente;
    return st;
}

nc::TNCLeseEinstellungen TKonturDokument::LeseEinstellungen()
{
    const TKonturEinstellungsModell& e = Einstellungen();
    nc::TNCLeseEinstellungen l;
    l.PlattenStaerke = e.GetReal("ZEditPlattenStearke");
    l.RohPlattenStaerke = e.GetReal("ZEditRohPlattenStearke");
    l.SichererZOffset = e.GetReal("ZEditSichererZOffset");
    l.OffsetZ = e.GetReal("ZEditOffsetZ");
    // The tool a program starts with: the roughing tool of the first level that is written
    // (not the level shown, so a reading does not change with it), the default roughing tool,
    // the engraving tool, each when switched on and chosen; else "T1".
    const auto gewaehlt = [](bool an, const std::string& wz) { return an && !wz.empty(); };
    std::string start = "T1";
    const drawing::TEbeneData* erste = nullptr;
    for (const auto& eb : Auftrag().EbenenList)
        if (!erste && !eb->Selektionen.empty() && gewaehlt(eb->WerkzeugAktiv[0] != 0, eb->Werkzeug[0]))
            erste = eb.get();
    if (erste)
        start = erste->Werkzeug[0];
    else if (gewaehlt(e.GetBool("CheckBoxW1"), e.GetText("ComboBoxW1")))
        start = e.GetText("ComboBoxW1");
    else if (gewaehlt(e.GetBool("CheckBoxW4"), e.GetText("ComboBoxW4")))
        start = e.GetText("ComboBoxW4");
    l.WerkzeugName = job::GetComboBoxWWerkzeug(start);
    l.BeschriftungsWerkzeug = job::GetComboBoxWWerkzeug(e.GetText("ComboBoxW4"));
    const job::TWerkzeugTabelle* tabelle = &Werkzeuge();
    l.WerkzeugWert = [tabelle](const std::string& werkzeug, const std::string& spalte) {
        return DokumentWerkzeugWert(*tabelle, werkzeug, spalte);
    };
    l.StandardSchriftart = drawing::StandardSchriftartVon(CNCBild().Quelle());
    l.ZeichnungLeer = Zeichnung().Elemente.empty();
    return l;
}

nc::TNCInterpreter TKonturDokument::Leser(const nc::TNCAusgabe& Worte, toolpath::IRueckfrage* Frage)
{
    nc::TNCInterpreter l(Worte, LeseEinstellungen(), Frage != nullptr ? Frage : Rueckfrage);
    Umriss.Umgebung = &WerkzeugbahnUmgebung();
    Umriss.BZOffset = Einstellungen().GetReal("ZEditBZOffset");
    l.Werkzeugkontur = &Umriss;
    return l;
}

// ---- load ----

TDokumentErgebnis TKonturDokument::Zuruecksetzen()
{
    // An open free contour refers to the levels about to be freed.
    if (FreieKontur().Offen)
        FreieKontur().ToolButtonFKAbbruchClick();
    Zeichnung().Clear();
    CNCBild().Clear();
    job::TKonturAuftrag& a = Auftrag();
    a.Zeichnung = &Zeichnung();
    a.ZeichnungCNC = &CNCBild();
    a.GebeSpeicherEbenenListFrei(true);
    a.GebeSpeicherEbenenListFreiCNC(true);
    a.Fenster.SelektionsZaehler = 1;
    Verlauf().Leeren();
    Programm.clear();
    Text.clear();
    LetzteLesung = {};
    Laden = {};
    LadeZustand().GeladeneArt = geladene_art::Keine;
    NullpunktOffsetX = NullpunktOffsetY = NullpunktOffsetZ = 0;
    TKonturEinstellungsModell& e = Einstellungen();
    for (const char* n : {"ZEditOffsetX", "ZEditOffsetY", "ZEditOffsetZ"})
        e.SetReal(n, 0);
    TDokumentErgebnis r;
    r.Geaendert = dokument_aenderung::Zeichnung | dokument_aenderung::Grenzen | dokument_aenderung::Ebenen |
                  dokument_aenderung::Programm | dokument_aenderung::CNCBild | dokument_aenderung::Verlauf |
                  dokument_aenderung::LadeZustand | dokument_aenderung::Einstellungen;
    return r;
}

namespace dokument_intern {

// The drawing report sets the zero point from the settings; its offsets go into the record.
void DokumentNullpunktSetzen(TKonturDokument& D, const std::filesystem::path& Datei)
{
    TKonturEinstellungsModell& e = D.Einstellungen();
    TDxfInfoEingabe ein;
    ein.DateiName = platform::utf8ZuCp1252(Datei.string());
    ein.AutoErkennung = e.GetInteger("ComboBoxNullPunkteAutoErkennen");
    ein.OffsetAusSEL = D.Laden.OffsetAusSEL;
    ein.FeldX = e.GetReal("ZEditOffsetX");
    ein.FeldY = e.GetReal("ZEditOffsetY");
    ein.FeldZ = e.GetReal("ZEditOffsetZ");
    drawing::TEntityListe dowel;
    const TDxfInfo info = SetzeDXFInfo(D.Zeichnung(), dowel, ein);
    e.SetReal("ZEditOffsetX", info.OffsetX);
    e.SetReal("ZEditOffsetY", info.OffsetY);
    e.SetReal("ZEditOffsetZ", info.OffsetZ);
    D.NullpunktOffsetX = static_cast<double>(info.OffsetX);
    D.NullpunktOffsetY = static_cast<double>(info.OffsetY);
    D.NullpunktOffsetZ = static_cast<double>(info.OffsetZ);
}

} // namespace dokument_intern

TDokumentErgebnis TKonturDokument::LeseDXF(const std::filesystem::path& Datei)
{
    std::ifstream ein(Datei, std::ios::binary);
    if (!ein)
        throw std::runtime_error("Die Datei kann nicht ge\xF6" "ffnet werden.");
    Zeichnung().LoadFromStream(ein);
    TDokumentErgebnis r;
    r.Geaendert = dokument_aenderung::Zeichnung | dokument_aenderung::Grenzen | dokument_aenderung::LadeZustand;
    return r;
}

TDokumentErgebnis TKonturDokument::LadeDXF(const std::filesystem::path& Datei)
{
    TDokumentErgebnis r = Zuruecksetzen();
    try {
        LeseDXF(Datei);
    } catch (...) {
        Zuruecksetzen();
        throw;
    }
    TLadeZustand& z = LadeZustand();
    z.GeladeneArt = geladene_art::DXF;
    z.AktDateiName = Datei.string();
    z.DXFDateiName = Datei.string();
    z.DXFDateiDatum = platform::GetDateiDatumText(Datei.string());
    dokument_intern::DokumentNullpunktSetzen(*this, Datei);
    return r;
}

namespace {

// The project's settings sections for one reading or writing: the levels whose tools count,
// the VORLAGEN folder and where warnings go, given back afterwards.
class TDokumentSel {
public:
    TDokumentSel(TKonturDokument& D, std::vector<std::string>* Warnungen) : sel_(D.ProjektEinstellungen())
    {
        if (!D.VorlagenOrdner.empty())
            sel_.VorlagenOrdner = D.VorlagenOrdner;
        sel_.Ebenen = &D.Auftrag().EbenenList;
        sel_.WarnungsListe = Warnungen;
    }
    ~TDokumentSel() { sel_.WarnungsListe = nullptr; }
    TDokumentSel(const TDokumentSel&) = delete;
    TDokumentSel& operator=(const TDokumentSel&) = delete;
    TSelEinstellungen& Sel() { return sel_; }

private:
    TSelEinstellungen& sel_;
};

} // namespace

TDokumentErgebnis TKonturDokument::LadeProjekt(const std::filesystem::path& Datei)
{
    TDokumentErgebnis r = Zuruecksetzen();
    // A file that is not there leaves nothing loaded; a damaged one keeps what was read
    // before its failing line, as the reader does.
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(Datei, fehler))
        throw std::runtime_error("Die Datei kann nicht ge\xF6" "ffnet werden.");
    LadeZustand().GeladeneArt = geladene_art::SEL;
    LadeZustand().AktDateiName = Datei.string();
    LeseProjekt(Datei);
    dokument_intern::DokumentNullpunktSetzen(*this, Datei);
    return r;
}

TDokumentErgebnis TKonturDokument::LeseProjekt(const std::filesystem::path& Datei)
{
    job::TKonturAuftrag& a = Auftrag();
    a.Zeichnung = &Zeichnung();
    TSelProjekt p;
    bool gelesen = false;
    std::string fehler;
    {
        TDokumentSel sel(*this, &p.WarnungsListe);
        p.Zeichnung = &Zeichnung();
        p.Ebenen = &a.EbenenList;
        p.Fenster = &sel.Sel();
        p.SelektionsZaehler = a.Fenster.SelektionsZaehler;
        p.Fenstertitel = Fenstertitel;
        p.FehlerProtokollSchreiben = [&fehler](const std::string&, const std::string& was) { fehler = was; };
        Zeichnung().AktEbene = nullptr;
        gelesen = DateiLadenSelektion(p, Datei);
    }
    Laden.Warnungen = p.WarnungsListe;
    Laden.SELVariante = p.SELVariante;
    TLadeZustand& z = LadeZustand();
    z.DXFDateiName = platform::cp1252ZuUtf8(p.DXFDateiName);
    z.DXFDateiDatum = p.DXFDateiDatum;
    z.SelektionsZaehler = p.SelektionsZaehler;
    a.Fenster.SelektionsZaehler = p.SelektionsZaehler;
    a.Umgebung.Einstellungen.SpinButtonAktEbene = p.AktEbene;
    TKonturEinstellungsModell& e = Einstellungen();
    if (p.OffsetAusSEL) {
        Laden.OffsetAusSEL = true;
        e.SetWertText("ZEditOffsetX", p.ZEditOffsetX);
        e.SetWertText("ZEditOffsetY", p.ZEditOffsetY);
        e.SetWertText("ZEditOffsetZ", p.ZEditOffsetZ);
    }
    a.SetzeFeldernVonEbenenDaten(p.AktEbene);
    if (!gelesen)
        throw std::runtime_error(fehler);
    TDokumentErgebnis r;
    r.Geaendert = dokument_aenderung::Zeichnung | dokument_aenderung::Grenzen | dokument_aenderung::Ebenen |
                  dokument_aenderung::Einstellungen | dokument_aenderung::LadeZustand;
    return r;
}

TDokumentErgebnis TKonturDokument::LadeNC(const std::filesystem::path& Datei)
{
    TDokumentErgebnis r = Zuruecksetzen();
    TMemo memo;
    if (!DateiLadenHex(Datei, memo, ZeilenumbruchCNC))
        throw std::runtime_error("Die Datei kann nicht ge\xF6" "ffnet werden.");
    Programm = MemoZeilen(memo.Text);
    LadeZustand().GeladeneArt = geladene_art::CNC;
    LadeZustand().AktDateiName = Datei.string();
    r.Geaendert |= ProgrammLesen().Geaendert;
    return r;
}

TDokumentErgebnis TKonturDokument::LadeText(const std::filesystem::path& Datei)
{
    TDokumentErgebnis r = Zuruecksetzen();
    TMemo memo;
    std::string umbruch;
    if (!DateiLadenHex(Datei, memo, umbruch))
        throw std::runtime_error("Die Datei kann nicht ge\xF6" "ffnet werden.");
    Text = MemoZeilen(memo.Text);
    LadeZustand().GeladeneArt = geladene_art::Text;
    LadeZustand().AktDateiName = Datei.string();
    return r;
}

namespace dokument_intern {

// The loading command's window without a window: the hand-overs go into the document,
// questions take their default answers, messages and errors go to the question interface.
class TDokumentLadeFenster final : public ILadeFenster {
public:
    explicit TDokumentLadeFenster(TKonturDokument& D) : d_(D) {}
    int Frage(const std::string&, const std::vector<std::string>&, int Standard) override { return Standard; }
    void Meldung(const std::string& Text) override
    {
        if (d_.Rueckfrage)
            d_.Rueckfrage->Frage(Text, {SprachText(171, "OK")}, toolpath::modal_result::Ok, -1, -1);
    }
    // The marked variant; without one, a file of unknown kind is opened as text.
    TVariantenWahl VariantenAuswahl(const std::vector<std::string>& Varianten, int Index, bool AlsText) override
    {
        if ((Index < 0 || static_cast<std::size_t>(Index) >= Varianten.size()) && AlsText)
            return {TVariantenErgebnis::AlsText, -1};
        return {TVariantenErgebnis::Ok, Index};
    }
    void SetzeVariante(int Index, bool Laden) override
    {
        const auto& namen = d_.LadeVorgaben().Varianten;
        if (Index < 0 || static_cast<std::size_t>(Index) >= namen.size())
            return;
        d_.Varianten().Waehle(namen[static_cast<std::size_t>(Index)]);
        if (Laden)
            d_.LeseVariante(namen[static_cast<std::size_t>(Index)]);
    }
    void FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung) override
    {
        if (d_.Rueckfrage)
            d_.Rueckfrage->FehlerProtokollSchreiben(Nummer, Ort, Meldung);
    }
    std::string SprachText(int Nummer, const std::string& Deutsch) const override
    {
        return d_.Rueckfrage ? d_.Rueckfrage->GetSprachText(Nummer, Deutsch) : Deutsch;
    }
    void VorschauZuruecksetzen() override { d_.Zuruecksetzen(); }
    void DXFLaden(const std::string& Datei) override
    {
        datei_ = Datei;
        d_.LeseDXF(Datei);
    }
    void SELLaden(const std::string& Datei) override
    {
        datei_ = Datei;
        d_.LeseProjekt(Datei);
    }
    void NeueKontur(const std::string& Datei) override
    {
        datei_ = Datei;
        NeueKonturZeichnung(d_.Zeichnung(), "Arial");
    }
    void NCLaden(const std::string& Datei) override
    {
        TMemo memo;
        if (!DateiLadenHex(Datei, memo, d_.ZeilenumbruchCNC))
            throw std::runtime_error("Die Datei kann nicht ge\xF6" "ffnet werden.");
        d_.Programm = MemoZeilen(memo.Text);
        d_.ProgrammLesen();
    }
    void TextLaden(const std::string& Datei) override
    {
        TMemo memo;
        std::string umbruch;
        if (!DateiLadenHex(Datei, memo, umbruch))
            throw std::runtime_error("Die Datei kann nicht ge\xF6" "ffnet werden.");
        d_.Text = MemoZeilen(memo.Text);
    }
    void ZeichnungAbschliessen() override { DokumentNullpunktSetzen(d_, datei_); }

private:
    TKonturDokument& d_;
    std::filesystem::path datei_;
};

} // namespace dokument_intern

TLadeVorgaben& TKonturDokument::SpeicherortVorgaben()
{
    // The loader keeps its names in the file system's bytes, the settings in Windows-1252.
    const TKonturEinstellungsModell& e = Einstellungen();
    TLadeVorgaben& v = LadeVorgaben();
    v.EditBSpeicherOrt = platform::cp1252ZuUtf8(e.GetText("EditBSpeicherOrt"));
    v.EditBVorsatz = platform::cp1252ZuUtf8(e.GetText("EditBVorsatz"));
    v.CheckBoxBSELimCNCOrtSpeichern = e.GetBool("CheckBoxBSELimCNCOrtSpeichern");
    return v;
}

bool TKonturDokument::LadeDatei(const std::filesystem::path& Datei, bool Neu, const std::filesystem::path& Ordner)
{
    dokument_intern::TDokumentLadeFenster fenster(*this);
    TKonturLader lader(fenster, LadeZustand(), SpeicherortVorgaben());
    return lader.BitBtn9Click(Datei.string(), Neu, Ordner.string());
}

bool TKonturDokument::LeseVariante(const std::string& Name, std::string* Meldung)
{
    const std::string name = platform::cp1252ZuUtf8(Name) + ".CFK";
    const std::optional<std::filesystem::path> gefunden = platform::FindeImOrdner(VorlagenOrdner, name);
    const platform::IniDatei ini(gefunden ? *gefunden : VorlagenOrdner / name);
    TKonturEinstellungsModell& m = Einstellungen();
    const TVariantenLeseErgebnis e = contour::LeseKonverterEinstelungen(ini, KonverterSektion, m, Werkzeuge());
    if (!e.Meldung.empty()) {
        if (Meldung != nullptr)
            *Meldung = e.Meldung;
        return false;
    }
    // With an automatic zero point the offsets in effect stay in the fields.
    if (m.GetInteger("ComboBoxNullPunkteAutoErkennen") > 0) {
        m.SetReal("ZEditOffsetX", NullpunktOffsetX);
        m.SetReal("ZEditOffsetY", NullpunktOffsetY);
        m.SetReal("ZEditOffsetZ", NullpunktOffsetZ);
    }
    LadeMemoTexte(VorlagenOrdner, Name, Vorlagen());
    Varianten().Waehle(Name);
    return true;
}

// ---- the job ----

TDokumentErgebnis TKonturDokument::KetteWaehlen(drawing::Extended X, drawing::Extended Y, bool Shift)
{
    job::TKonturAuftrag& a = Auftrag();
    a.Zeichnung = &Zeichnung();
    WerkzeugbahnUmgebung();
    a.Parameter.ToolBarS1 = toolpath::selektion_art::Kontur;
    const auto vorher = a.Fenster.SelektionsZaehler;
    TKettenAuswahl(a).Klick(X, Y, Shift);
    TDokumentErgebnis r;
    r.Geaendert = dokument_aenderung::Ebenen;
    if (a.Fenster.SelektionsZaehler != vorher)
        Laden.EbenenGeaendert = true;
    return r;
}

TDokumentErgebnis TKonturDokument::NeueEbene()
{
    job::TKonturAuftrag& a = Auftrag();
    WerkzeugbahnUmgebung();
    a.ToolButtonE1Click(false);
    Laden.EbenenGeaendert = true;
    TDokumentErgebnis r;
    r.Geaendert = dokument_aenderung::Ebenen;
    return r;
}

// ---- "Start" ----

TDokumentStart TKonturDokument::Start()
{
    nc::TNCAusgabe worte = NCWorte();
    const toolpath::TKonturEinstellungen kontur = KonturEinstellungen();
    const nc::TNCSchreibEinstellungen schreib = SchreibEinstellungen();
    const nc::TNCStartEinstellungen st = StartEinstellungen();
    dokument_intern::TStartWeiche weiche(*this);
    nc::TNCStart start(worte, kontur, schreib, st, &Werkzeuge(), &weiche, &weiche);
    nc::TNCInterpreter l = Leser(worte, &weiche);
    TDokumentStart s;
    // A level below the plate's underside is asked about before anything is written.
    const nc::TPlattenPruefung platte = nc::PruefeEbenenUnterPlatte(Auftrag().EbenenList, kontur.ZEditPlattenStearke);
    if (platte.Fragen && Rueckfrage != nullptr &&
        Rueckfrage->Frage(platte.Text,
                          {Rueckfrage->GetSprachText(627, "Fortsetzen"), Rueckfrage->GetSprachText(4, "Abbrechen")},
                          toolpath::modal_result::Zweiter, -1, -1) != toolpath::modal_result::Erster) {
        s.Abgebrochen = true;
        return s;
    }
    s.Lauf = start.DXFnachNCPClick(Auftrag().EbenenList, l, CNCBild());
    // Stopped while it wrote: the program, its picture and the settings stay as they were.
    if (s.Lauf.Abgebrochen) {
        s.Abgebrochen = true;
        return s;
    }
    LetzteLesung = s.Lauf.Bild;
    Programm = s.Lauf.Zeilen;
    Laden.ProgrammGeaendert = true;
    // The program is saved beside the loaded file, or in the storage folder, with the prefix as
    // the fields stand now; so is the project, unless it was given a name of its own.
    if (TLadeZustand& z = LadeZustand(); !z.AktDateiName.empty()) {
        const bool selAbgeleitet = z.SELDateiName == GetSELPfadundDateiname(z.AktDateiName, LadeVorgaben());
        const TLadeVorgaben& v = SpeicherortVorgaben();
        z.Memo1NCPDatei = GetCNCPfadundDateiname(z.AktDateiName, v);
        if (selAbgeleitet)
            z.SELDateiName = GetSELPfadundDateiname(z.AktDateiName, v);
    }
    s.Ergebnis.Geaendert = dokument_aenderung::Programm | dokument_aenderung::CNCBild;
    // The raw plate is at least the plate.
    TKonturEinstellungsModell& e = Einstellungen();
    if (s.Lauf.RohPlattenStaerke != e.GetReal("ZEditRohPlattenStearke")) {
        e.SetReal("ZEditRohPlattenStearke", s.Lauf.RohPlattenStaerke);
        s.RohPlattenStaerkeGeaendert = true;
        s.Ergebnis.Geaendert |= dokument_aenderung::Einstellungen;
    }
    s.Ergebnis.Fehler = s.Lauf.Fehler;
    return s;
}

TDokumentErgebnis TKonturDokument::ProgrammLesen()
{
    nc::TNCInterpreter l = Leser(NCWorte());
    LetzteLesung = nc::ErstelleNCPBild(CNCBild(), Programm, l, true);
    TDokumentErgebnis r;
    r.Geaendert = dokument_aenderung::CNCBild;
    return r;
}

// ---- save ----

bool TKonturDokument::SpeichereProgramm(const std::filesystem::path& Datei) const
{
    const int art = LadeZustand().GeladeneArt;
    const bool zeichnung = art == geladene_art::DXF || art == geladene_art::SEL;
    const std::string umbruch =
        zeichnung ? platform::HexCodeZuText(Einstellungen().GetText("EditBZeilenumbruch")) : ZeilenumbruchCNC;
    return SpeichereProgramm(Datei, umbruch.empty() ? std::string("\r\n") : umbruch);
}

bool TKonturDokument::SpeichereProgramm(const std::filesystem::path& Datei, const std::string& Zeilenumbruch) const
{
    return DateiSichernHex(Datei, DokumentZeilenText(Programm), Zeilenumbruch, Einstellungen().GetBool("CheckBoxBZuLz"));
}

bool TKonturDokument::SpeichereProjekt(const std::filesystem::path& Datei)
{
    const TKonturEinstellungsModell& e = Einstellungen();
    job::TKonturAuftrag& a = Auftrag();
    TSelProjekt p;
    TDokumentSel sel(*this, nullptr);
    p.Zeichnung = &Zeichnung();
    p.Ebenen = &a.EbenenList;
    p.Fenster = &sel.Sel();
    p.DXFDateiName = platform::utf8ZuCp1252(LadeZustand().DXFDateiName);
    p.DXFDateiDatum = LadeZustand().DXFDateiDatum;
    p.SELVariante = Laden.SELVariante;
    p.ZEditOffsetX = e.GetWertText("ZEditOffsetX");
    p.ZEditOffsetY = e.GetWertText("ZEditOffsetY");
    p.ZEditOffsetZ = e.GetWertText("ZEditOffsetZ");
    p.AktEbene = a.AktEbeneIndex();
    p.SelektionsZaehler = a.Fenster.SelektionsZaehler;
    p.Fenstertitel = Fenstertitel;
    const bool gesichert = DateiSichernSelektion(p, Datei);
    if (gesichert)
        Laden.EbenenGeaendert = false;
    return gesichert;
}

void TKonturDokument::SpeichereZeichnung(const std::filesystem::path& Datei, bool MitSelektionen,
                                         bool MitBeschriftungen) const
{
    Zeichnung().SpeichernAlsDxf(Datei.string(), MitSelektionen, MitBeschriftungen);
}

} // namespace veltocam::contour

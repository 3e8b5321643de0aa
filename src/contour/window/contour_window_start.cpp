#include "contour/window/contour_window_start.h"

#include "components/language.h"
#include "job/machining_job.h"
#include "job/tool_table.h"
#include "contour/project/defaults_page.h"
#include "contour/project/settings_model.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_loading.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_layer_links.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/engraving_page.h"
#include "contour/window/hurco_table_view.h"
#include "drawing/font_table.h"
#include "nc/engraving/engraving_nc.h"
#include "platform/utilities.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/window_registry.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <functional>
#include <utility>

namespace veltocam::contour {

using platform::cp1252ZuQString;
using platform::qStringZuCp1252;

namespace {

// The main page shown by the window.
THauptSeite HauptSeiteVon(const QTabWidget* seiten)
{
    const QWidget* w = seiten != nullptr ? seiten->currentWidget() : nullptr;
    const QString name = w != nullptr ? w->objectName() : QString();
    if (name == QLatin1String("TabSheetDXF"))
        return THauptSeite::DXF;
    if (name == QLatin1String("TabSheetKonv"))
        return THauptSeite::Konvertierung;
    if (name == QLatin1String("TabSheetCNC"))
        return THauptSeite::CNC;
    return THauptSeite::Andere;
}

// The tool-table column of a column name the interpreter asks for; both code pages of the
// umlaut are accepted. -1 for an unknown name.
int WerkzeugSpalteVonName(const TWerkzeugTabelle& tabelle, const std::string& name)
{
    namespace sp = werkzeug_spalte;
    static const std::pair<const char*, int> namen[] = {
        {"Durchmesser mm", sp::Durchmesser},          {"Drehzahl U/min.", sp::Drehzahl},
        {"Eintauchvorschub mm/min.", sp::Eintauchvorschub}, {"Fr\xE4svorschub mm/min.", sp::Fraesvorschub},
        {"Fr\xC3\xA4svorschub mm/min.", sp::Fraesvorschub}, {"Zustelltiefe mm", sp::Zustelltiefe},
        {"Schneiden", sp::Schneiden}};
    for (const auto& [text, spalte] : namen)
        if (name == text)
            return spalte;
    if (!tabelle.StringGridW.empty()) {
        const TWerkzeugZeile& kopf = tabelle.StringGridW.front();
        const auto it = std::find(kopf.begin(), kopf.end(), name);
        if (it != kopf.end())
            return static_cast<int>(it - kopf.begin());
    }
    return -1;
}

QString CNCDateiAusBytes(const std::string& datei) { return QFile::decodeName(QByteArray::fromStdString(datei)); }

} // namespace

std::optional<bool> StartKnopfAktiv(int geladeneArt, THauptSeite seite)
{
    const bool zeichnung = geladeneArt == geladene_art::DXF || geladeneArt == geladene_art::SEL;
    if (zeichnung && seite == THauptSeite::Andere)
        return std::nullopt;
    return zeichnung && seite == THauptSeite::Konvertierung;
}

bool StartKnopfSichtbar(int geladeneArt)
{
    return geladeneArt == geladene_art::DXF || geladeneArt == geladene_art::SEL;
}

std::vector<std::string> MemoZeilenCp1252(const QPlainTextEdit& memo)
{
    std::vector<std::string> zeilen;
    const QString text = memo.toPlainText();
    if (text.isEmpty())
        return zeilen;
    for (const QString& z : text.split(QLatin1Char('\n')))
        zeilen.push_back(qStringZuCp1252(z));
    // A closing line break ends the last line; it opens none.
    if (text.endsWith(QLatin1Char('\n')))
        zeilen.pop_back();
    return zeilen;
}

drawing::Extended WerkzeugTabellenWert(const TWerkzeugTabelle& tabelle, const std::string& werkzeug,
                                       const std::string& spalte)
{
    const int s = WerkzeugSpalteVonName(tabelle, spalte);
    if (s < 0)
        return 0;
    return platform::StrToFloatSicher(tabelle.GetWerkzeugWert(werkzeug, s));
}

// ---------------------------------------------------------------------------------------

TKonturStart::TKonturStart(TVELTOKontur& fenster)
    : QObject(&fenster), Rueckfrage(fenster.Rueckfrage.get()), f_(fenster), e_(fenster.Einstellungen())
{
    setObjectName(QStringLiteral("KonturStart"));
}

TKonturStart::~TKonturStart() = default;

TBeschriftungsPanel* TKonturStart::beschriftung() const
{
    return f_.findChild<TBeschriftungsPanel*>(QStringLiteral("PanelBeschriftung"));
}

QPushButton* TKonturStart::startKnopf() const { return knopf_.data(); }

nc::TNCAusgabe TKonturStart::NCWorte() const
{
    nc::TNCAusgabe worte;
    FuelleNCEinstellungen(e_, worte.Einstellungen);
    worte.SetzeEditBTextVariablen(0);
    return worte;
}

nc::TNCSchreibEinstellungen TKonturStart::SchreibEinstellungen() const
{
    nc::TNCSchreibEinstellungen s;
    FuelleNCSchreibEinstellungen(e_, s);
    // The infeed counts the defaults page shows for the depths set there.
    const auto tiefe = [&](const char* name) { return static_cast<double>(e_.GetReal(name)); };
    s.SpinEditW[0] = GetZustellTiefeCount(e_, tiefe("ZEditW1"));
    s.SpinEditW[1] = GetZustellTiefeCount(e_, tiefe("ZEditW2"));
    s.SpinEditW[2] = GetPlanZustellTiefeCount(e_, tiefe("ZEditW3"));
    s.SpinEditW[4] = GetSchriftZustellTiefeCount(e_, tiefe("ZEditW5"));
    const auto memo = [&](const char* name) {
        const auto* m = f_.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
        return m != nullptr ? MemoZeilenCp1252(*m) : std::vector<std::string>{};
    };
    s.Memo1KopfAktuell = memo("Memo1KopfAktuell");
    s.Memo1Haupt = memo("Memo1Haupt");
    s.Memo1Fuss = memo("Memo1Fuss");
    s.Memo1Werkz = memo("Memo1Werkz");
    s.Memo1Planfr = memo("Memo1Planfr");
    s.Memo1Schriftfeld = memo("Memo1Schriftfeld");
    s.Memo1BeschriftungKopf = memo("Memo1BeschriftungKopf");
    s.Memo1BeschriftungFuss = memo("Memo1BeschriftungFuss");
    s.MemoVorG0 = memo("MemoVorG0");
    s.MemoNachG0 = memo("MemoNachG0");
    s.MemoVorRX = memo("MemoVorRX");
    s.MemoVorRY = memo("MemoVorRY");
    // The cycle names as the selection page lists them in the active language.
    if (const auto* zyklen = qobject_cast<const QComboBox*>(f_.ControlVon(QStringLiteral("ComboBoxSZyklus")));
        zyklen != nullptr && zyklen->count() == static_cast<int>(nc::ZyklusNamenDeutsch().size())) {
        s.ComboBoxSZyklus.clear();
        for (int i = 0; i < zyklen->count(); ++i)
            s.ComboBoxSZyklus.push_back(qStringZuCp1252(zyklen->itemText(i)));
    }
    return s;
}

nc::TNCStartEinstellungen TKonturStart::StartEinstellungen() const
{
    nc::TNCStartEinstellungen st;
    st.CheckBoxW3 = e_.GetBool("CheckBoxW3");
    st.CheckBoxW5 = e_.GetBool("CheckBoxW5");
    st.CheckBoxW4 = e_.GetBool("CheckBoxW4");
    TBeschriftungsPanel* p = beschriftung();
    st.ListBoxZABHatEintraege = p != nullptr && p->Modell().Anzahl() > 0;
    st.CheckBoxHauptVorSelekt = e_.GetBool("CheckBoxHauptVorSelekt");
    st.CheckBoxW7S = e_.GetBool("CheckBoxW7S");
    st.CheckBoxZKopfInfo = e_.GetBool("CheckBoxZKopfInfo");
    st.CheckBoxSchrittDAlleZ = e_.GetBool("CheckBoxSchrittDAlleZ");
    st.EditBAusnahmezeichen = e_.GetText("EditBAusnahmezeichen");
    st.CheckBoxCNCAusgabeGross = e_.GetBool("CheckBoxCNCAusgabeGross");
    st.ZEditOffsetX = e_.GetReal("ZEditOffsetX");
    st.ZEditOffsetY = e_.GetReal("ZEditOffsetY");
    st.ZeichnungLeer = f_.ZeichenAnsicht().Zeichnung().Elemente.empty();
    return st;
}

nc::TNCLeseEinstellungen TKonturStart::LeseEinstellungen() const
{
    nc::TNCLeseEinstellungen l;
    l.PlattenStaerke = e_.GetReal("ZEditPlattenStearke");
    l.RohPlattenStaerke = e_.GetReal("ZEditRohPlattenStearke");
    l.SichererZOffset = e_.GetReal("ZEditSichererZOffset");
    l.OffsetZ = e_.GetReal("ZEditOffsetZ");
    // The tool a program starts with: the roughing tool of the first level that is written
    // (not the level shown, so a reading does not change with it), the default roughing tool,
    // the engraving tool, each when switched on and chosen; else "T1".
    const auto gewaehlt = [&](bool an, const std::string& wz) { return an && !wz.empty(); };
    std::string start = "T1";
    const drawing::TEbeneData* erste = nullptr;
    if (f_.Auftrag)
        for (const auto& eb : f_.Auftrag->EbenenList)
            if (!erste && !eb->Selektionen.empty() && gewaehlt(eb->WerkzeugAktiv[0] != 0, eb->Werkzeug[0]))
                erste = eb.get();
    if (erste)
        start = erste->Werkzeug[0];
    else if (gewaehlt(e_.GetBool("CheckBoxW1"), e_.GetText("ComboBoxW1")))
        start = e_.GetText("ComboBoxW1");
    else if (gewaehlt(e_.GetBool("CheckBoxW4"), e_.GetText("ComboBoxW4")))
        start = e_.GetText("ComboBoxW4");
    l.WerkzeugName = GetComboBoxWWerkzeug(start);
    l.BeschriftungsWerkzeug = GetComboBoxWWerkzeug(e_.GetText("ComboBoxW4"));
    const TWerkzeugTabelle* tabelle = &f_.Werkzeuge;
    l.WerkzeugWert = [tabelle](const std::string& werkzeug, const std::string& spalte) {
        return WerkzeugTabellenWert(*tabelle, werkzeug, spalte);
    };
    l.StandardSchriftart = drawing::StandardSchriftartVon(f_.ZeichenAnsicht().CNCBild().Quelle());
    l.ZeichnungLeer = f_.ZeichenAnsicht().Zeichnung().Elemente.empty();
    return l;
}

nc::TNCInterpreter TKonturStart::leser(const nc::TNCAusgabe& worte)
{
    nc::TNCInterpreter l(worte, LeseEinstellungen(), Rueckfrage);
    Umriss.Umgebung = &f_.WerkzeugbahnUmgebung();
    Umriss.BZOffset = e_.GetReal("ZEditBZOffset");
    l.Werkzeugkontur = &Umriss;
    return l;
}

void TKonturStart::bearbeitungszeit(const nc::TNCLeseErgebnis& lesung)
{
    if (f_.Texte == nullptr)
        return;
    // The picture now follows the text.
    f_.Texte->Bearbeitungszeit = static_cast<double>(lesung.Bearbeitungszeit);
    f_.Texte->MemoGeaendert = false;
    f_.Texte->MemoZeigeZeilevonZeilen();
}

void TKonturStart::markiereWarnZeile(int zeile)
{
    if (zeile < 0)
        return;
    const QTextBlock block = f_.Memo1NCP->document()->findBlockByNumber(zeile);
    if (!block.isValid())
        return;
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    f_.Memo1NCP->setTextCursor(c);
}

void TKonturStart::zeigeCNCBild()
{
    TKonturZeichenAnsicht& ansicht = f_.ZeichenAnsicht();
    ansicht.ElementeGeaendert(ansicht.CNCBild());
    ansicht.ZeigeBild(false);
    ansicht.SetzeLastZoom();
    ansicht.DrawDXFImage(false);
}

void TKonturStart::zeigeErsetzen()
{
    if (TBeschriftungsPanel* p = beschriftung())
        p->SetzeErsetzenSichtbar(true);
}

void TKonturStart::NCBildAusMemo()
{
    nc::TNCInterpreter l = leser(NCWorte());
    LetzteLesung = nc::ErstelleNCPBild(f_.ZeichenAnsicht().CNCBild(), MemoZeilenCp1252(*f_.Memo1NCP), l, true);
    TKonturZeichenAnsicht& ansicht = f_.ZeichenAnsicht();
    ansicht.ElementeGeaendert(ansicht.CNCBild());
    EbenenAuswahlNachCNCBild(f_);
    ansicht.DrawDXFImage(false);
    // The time first: it marks the picture as current, so the caret move to the warned line
    // asks for no second picture.
    bearbeitungszeit(LetzteLesung);
    markiereWarnZeile(LetzteLesung.Warnungen.empty() ? -1 : LetzteLesung.WarnZeile);
    nc::ZeigeLeseWarnungen(LetzteLesung, Rueckfrage);
}

void TKonturStart::DXFnachNCPClick()
{
    nc::TNCAusgabe worte = NCWorte();
    const toolpath::TKonturEinstellungen kontur = f_.KonturEinstellungen();
    const nc::TNCSchreibEinstellungen schreib = SchreibEinstellungen();
    const nc::TNCStartEinstellungen st = StartEinstellungen();
    nc::TNCStart start(worte, kontur, schreib, st, &f_.Werkzeuge, Rueckfrage, this);
    nc::TNCInterpreter l = leser(worte);
    static const drawing::TEbenenListe keineEbenen;
    const drawing::TEbenenListe& ebenen = f_.Auftrag ? f_.Auftrag->EbenenList : keineEbenen;
    // A level below the plate's underside is asked about before anything is written.
    const nc::TPlattenPruefung platte = nc::PruefeEbenenUnterPlatte(ebenen, kontur.ZEditPlattenStearke);
    if (platte.Fragen && Rueckfrage != nullptr &&
        Rueckfrage->Frage(platte.Text, {"Fortsetzen", Rueckfrage->GetSprachText(4, "Abbrechen")},
                          toolpath::modal_result::Zweiter, -1, -1) != toolpath::modal_result::Erster)
        return;
    LetzterStart = start.DXFnachNCPClick(ebenen, l, f_.ZeichenAnsicht().CNCBild());
    LetzteLesung = LetzterStart.Bild;
    EbenenAuswahlNachCNCBild(f_);

    // The raw plate is at least the plate.
    if (LetzterStart.RohPlattenStaerke != e_.GetReal("ZEditRohPlattenStearke")) {
        e_.SetReal("ZEditRohPlattenStearke", LetzterStart.RohPlattenStaerke);
        if (auto* feld = qobject_cast<QLineEdit*>(f_.ControlVon(QStringLiteral("ZEditRohPlattenStearke"))))
            feld->setText(cp1252ZuQString(e_.GetWertText("ZEditRohPlattenStearke")));
    }

    // The memo takes the program; filling it does not ask the status line for another picture.
    QStringList zeilen;
    for (const std::string& z : LetzterStart.Zeilen)
        zeilen << cp1252ZuQString(z);
    std::function<void()> neuesBild;
    if (f_.Texte != nullptr)
        std::swap(neuesBild, f_.Texte->BildNeuErstellen);
    f_.Memo1NCP->setPlainText(zeilen.join(QLatin1Char('\n')));
    if (!f_.LadeZustand.AktDateiName.empty())
        f_.Memo1NCP->setToolTip(CNCDateiAusBytes(GetCNCPfadundDateiname(f_.LadeZustand.AktDateiName, f_.LadeVorgaben)));
    f_.Memo1NCP->document()->setModified(true);
    // The program is shown as text, also when the Hurco table was shown.
    if (auto* hurco = f_.findChild<THurcoTabelle*>(QStringLiteral("TabelleH")); hurco && hurco->Baum.SichtbarFlag)
        hurco->BitBtnHurcoTClick();
    f_.Memo1NCP->show();
    QWidget* cnc = f_.Memo1NCP->parentWidget();
    const int seite = f_.PageControlHaupt->indexOf(cnc);
    if (seite >= 0) {
        f_.PageControlHaupt->setTabVisible(seite, true);
        f_.PageControlHaupt->setCurrentIndex(seite);
    }
    f_.PageControlHaupt->setVisible(true);
    bearbeitungszeit(LetzteLesung);
    markiereWarnZeile(LetzteLesung.Warnungen.empty() ? -1 : LetzteLesung.WarnZeile);
    if (f_.Texte != nullptr)
        std::swap(neuesBild, f_.Texte->BildNeuErstellen);
    zeigeCNCBild();
    zeigeErsetzen();
}

void TKonturStart::NachLaden(bool geladen)
{
    art_ = f_.GeladeneArt;
    if (QPushButton* knopf = startKnopf())
        knopf->setVisible(StartKnopfSichtbar(art_));
    if (TBeschriftungsPanel* p = beschriftung())
        p->SetzeErsetzenSichtbar(art_ == geladene_art::CNC);
    SetzeStartStatus();
    if (!geladen || art_ != geladene_art::CNC)
        return;
    NCBildAusMemo();
    TKonturZeichenAnsicht& ansicht = f_.ZeichenAnsicht();
    ansicht.ZoomModusCNC = ZoomOpti;
    zeigeCNCBild();
}

void TKonturStart::SetzeStartStatus()
{
    QPushButton* knopf = startKnopf();
    if (knopf == nullptr)
        return;
    if (const std::optional<bool> an = StartKnopfAktiv(art_, HauptSeiteVon(f_.PageControlHaupt)))
        knopf->setEnabled(*an);
}

std::vector<std::string> TKonturStart::BeschriftungsBlock()
{
    nc::TNCAusgabe worte = NCWorte();
    const toolpath::TKonturEinstellungen kontur = f_.KonturEinstellungen();
    const nc::TNCSchreibEinstellungen schreib = SchreibEinstellungen();
    nc::TNCZeilenListe block;
    nc::TNCSchreiber s(worte, kontur, schreib, &f_.Werkzeuge, Rueckfrage, block);
    s.NeuerLauf();
    BeschriftungCNCErstellen(s);
    const nc::TNCEinstellungen& ne = worte.Einstellungen;
    if (ne.CheckBoxXAchseNegativ || ne.CheckBoxYAchseNegativ || ne.CheckBoxZAchseNegativ)
        worte.SetzeCNCAchsenNegativ(block.Zeilen);
    if (!s.WarnungsListe.empty() && Rueckfrage != nullptr) {
        std::string text;
        for (const std::string& w : s.WarnungsListe)
            text += w;
        Rueckfrage->Frage(text, {Rueckfrage->GetSprachText(171, "OK")}, toolpath::modal_result::Ok, -1, -1);
    }
    return block.Zeilen;
}

// ---- the window steps of the run ----

void TKonturStart::Sanduhr(bool An)
{
    if (f_.FensterDienste)
        f_.FensterDienste->Sanduhr(An);
}

bool TKonturStart::SindBeschriftungDatenFuerCNCVorhanden() const
{
    TBeschriftungsPanel* p = beschriftung();
    return p != nullptr && nc::SindBeschriftungDatenFuerCNCVorhanden(p->Modell().Quelltexte(gravurAusEintraegen()));
}

void TKonturStart::BeschriftungCNCErstellen(nc::TNCSchreiber& Schreiber)
{
    TBeschriftungsPanel* p = beschriftung();
    if (p == nullptr)
        return;
    nc::TBeschriftungsNCSchalter schalter;
    schalter.CheckBoxW5 = e_.GetBool("CheckBoxW5");
    schalter.CheckBoxWBZ = e_.GetBool("CheckBoxWBZ");
    schalter.CheckBoxW7B = e_.GetBool("CheckBoxW7B");
    nc::BeschriftungCNCErstellen(Schreiber, p->Modell().Liste, p->Modell().Quelltexte(gravurAusEintraegen()), schalter,
                                 konverter_);
}

bool TKonturStart::gravurAusEintraegen() const
{
    // The items' own texts while the engraving page and the CNC picture are shown; else the
    // texts of the defaults grid, where they may have been changed without opening the page.
    const QWidget* seite = f_.PageControlKonv != nullptr ? f_.PageControlKonv->currentWidget() : nullptr;
    return seite != nullptr && seite->objectName() == QLatin1String("TabSheetBeschr") &&
           f_.ZeichenAnsicht().CNCBildAktiv;
}

std::vector<std::string> TKonturStart::BeschriftungsZellen() const
{
    std::vector<std::string> zellen;
    if (TBeschriftungsPanel* p = beschriftung()) {
        const auto& raster = p->Modell().StringGridB;
        for (std::size_t r = 1; r < raster.size(); ++r)
            zellen.push_back(raster[r][1]);
    }
    return zellen;
}

void TKonturStart::WarnungenImEditor(const std::string& Text)
{
    const shell::FensterFabriken& fabriken = shell::Fabriken();
    if (!fabriken.TextEditor) {
        shell::NochNichtVerfuegbar(QStringLiteral("Text-Editor"));
        return;
    }
    QWidget* fenster = fabriken.TextEditor();
    auto* editor = dynamic_cast<shell::ITextEditor*>(fenster);
    if (editor == nullptr) {
        delete fenster;
        return;
    }
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    editor->SetzeText(cp1252ZuQString(Text), f_.Memo1DXF->font());
    WarnungsEditor = fenster;
    fenster->show();
}

// ---------------------------------------------------------------------------------------

TKonturStart* StartEinsetzen(TVELTOKontur& f)
{
    auto* start = new TKonturStart(f);
    TKonturEinstellungsModell& e = f.Einstellungen();

    start->knopf_ = f.findChild<QPushButton*>(QStringLiteral("DXFnachNCP"));
    if (QPushButton* knopf = start->knopf_) {
        knopf->setToolTip(QStringLiteral("Geladene Daten in CNC Format Konvertieren"));
        knopf->hide();
        QObject::connect(knopf, &QPushButton::clicked, start,
                         shell::MitBericht(knopf, [start] { start->DXFnachNCPClick(); }));
    }
    // The page change decides whether "Start" can be pressed; it comes also while the window
    // is taken down, so it reads only the part's own state and guarded widgets.
    const QPointer<QTabWidget> seiten = f.PageControlHaupt;
    if (seiten)
        QObject::connect(seiten, &QTabWidget::currentChanged, start, [start, seiten] {
            if (QPushButton* knopf = start->knopf_)
                if (const std::optional<bool> an = StartKnopfAktiv(start->art_, HauptSeiteVon(seiten)))
                    knopf->setEnabled(*an);
        });

    // A changed NC text gets its picture when the status line moves to another line.
    if (f.Texte != nullptr && !f.Texte->BildNeuErstellen)
        f.Texte->BildNeuErstellen = [start] { start->NCBildAusMemo(); };

    // "Ersetzen" on the engraving page: the writer's engraving block into the NC memo.
    if (TBeschriftungsPanel* p = start->beschriftung()) {
        p->NCAusgabe = [start] {
            start->ersetzenWorte_ = start->NCWorte();
            return &start->ersetzenWorte_;
        };
        p->NeuerBlock = [start] { return start->BeschriftungsBlock(); };
        p->InAllenZeilen = [&e] { return e.GetBool("CheckBoxSchrittDAlleZ"); };
        p->NachErsetzen = [start, &f] {
            if (QWidget* cnc = f.Memo1NCP->parentWidget())
                f.PageControlHaupt->setCurrentWidget(cnc);
            start->NCBildAusMemo();
            start->zeigeCNCBild();
        };
    }

    // The Hurco table is built from the CNC picture, the tool table and the settings.
    if (auto* tabelle = f.findChild<THurcoTabelle*>(QStringLiteral("TabelleH"))) {
        tabelle->BauDaten = [start, &f, &e] {
            nc::THurcoBauDaten d;
            const drawing::TDxf& bild = f.ZeichenAnsicht().CNCBild();
            d.Elemente = &bild.Elemente;
            for (std::size_t r = 1; r < f.Werkzeuge.StringGridW.size(); ++r)
                d.WerkzeugTabelle.emplace_back(f.Werkzeuge.StringGridW[r].begin(), f.Werkzeuge.StringGridW[r].end());
            d.WerkzeugWort = e.GetText("EditBT");
            d.SichererZOffset = e.GetReal("ZEditSichererZOffset");
            d.BZOffset = e.GetReal("ZEditBZOffset");
            d.PlattenOben = std::max(bild.ZOben, bild.GrenzeMax.Z);
            d.MaxVerweilzeit = start->LetzteLesung.MaxVerweilzeit;
            d.ZyklusName = [namen = start->SchreibEinstellungen().ComboBoxSZyklus](int zyklus) {
                return nc::GetZyklusNameText(namen, zyklus);
            };
            return d;
        };
        tabelle->CNCStatusNeu = [start, &f] {
            if (f.Texte == nullptr)
                return;
            if (f.Texte->MemoGeaendert)
                start->NCBildAusMemo();
            f.Texte->MemoZeigeZeilevonZeilen();
        };
    }
    start->NachLaden(false);
    return start;
}

TKonturStart* KonturStart(TVELTOKontur& fenster)
{
    return fenster.findChild<TKonturStart*>(QStringLiteral("KonturStart"), Qt::FindDirectChildrenOnly);
}

} // namespace veltocam::contour

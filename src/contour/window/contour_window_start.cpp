/*
 * Turns the loaded drawing into an NC program and its picture, and reads a program text back into
 * a picture. DXFnachNCPClick lets the document do the run and then brings text, pages and picture
 * up to date; NCBildAusMemo does the shorter way after a text was loaded, edited or replaced. Both
 * leave their result in LetzteLesung, which feeds the machining time, the marked warning line and
 * the Hurco table. The same object is the document's Gravur, through which runs get the engraving
 * of this window's page. StartEinsetzen links the engraving page, the status line and the Hurco
 * table only if they exist by then, so it must come after them.
 */
#include "contour/window/contour_window_start.h"

#include "components/language.h"
#include "job/machining_job.h"
#include "job/tool_table.h"
#include "contour/project/defaults_page.h"
#include "contour/project/settings_model.h"
#include "contour/document/contour_document.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/document/contour_loading.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_layer_links.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/engraving_page.h"
#include "contour/window/hurco_table_view.h"
#include "drawing/font_table.h"
#include "nc/engraving/engraving_nc.h"
#include "platform/program_paths.h"
#include "platform/utilities.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/window_registry.h"

#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace veltocam::contour {

using platform::cp1252ZuQString;
using platform::qStringZuCp1252;

namespace {

// The main page shown by the window.
THauptSeite HauptSeiteVon(std::optional<THauptBlatt> blatt)
{
    // No main page is shown at all; this is treated like a page that does not matter for "Start".
    if (!blatt)
        return THauptSeite::Andere;
    switch (*blatt) {
    case THauptBlatt::DXF:
        return THauptSeite::DXF;
    case THauptBlatt::Konvertierung:
        return THauptSeite::Konvertierung;
    case THauptBlatt::CNC:
        return THauptSeite::CNC;
    }
    return THauptSeite::Andere;
}

} // namespace

// The result has three states: true and false set the button, and an empty value tells the callers
// to leave it as it is. A drawing on the conversion page gives true, a drawing on the CNC page
// false, a drawing on some other page empty. With anything else loaded the answer is false on
// every page.
std::optional<bool> StartKnopfAktiv(int geladeneArt, THauptSeite seite)
{
    const bool zeichnung = geladeneArt == geladene_art::DXF || geladeneArt == geladene_art::SEL;
    if (zeichnung && seite == THauptSeite::Andere)
        return std::nullopt;
    return zeichnung && seite == THauptSeite::Konvertierung;
}

// Depends on the loaded kind alone, so on the CNC page a loaded drawing keeps the button visible
// though it cannot be pressed.
bool StartKnopfSichtbar(int geladeneArt)
{
    return geladeneArt == geladene_art::DXF || geladeneArt == geladene_art::SEL;
}

drawing::Extended WerkzeugTabellenWert(const TWerkzeugTabelle& tabelle, const std::string& werkzeug,
                                       const std::string& spalte)
{
    return DokumentWerkzeugWert(tabelle, werkzeug, spalte);
}

// ---------------------------------------------------------------------------------------

TKonturStart::TKonturStart(TVELTOKontur& fenster)
    : QObject(&fenster), Umriss(fenster.Dokument->Umriss), f_(fenster),
      e_(fenster.Einstellungen())
{
    setObjectName(QStringLiteral("KonturStart"));
}

TKonturStart::~TKonturStart() = default;

// Looked up on each call. Null means that the window has no engraving page, and the callers then
// skip their step.
TBeschriftungsPanel* TKonturStart::beschriftung() const
{
    return f_.Teile().Beschriftung;
}

TKonturDokument& TKonturStart::dokument() const
{
    return *f_.Dokument;
}

toolpath::IRueckfrage* TKonturStart::rueckfrage() const
{
    return f_.Dokument->Rueckfrage;
}

// Returned by value, like the three settings records below, so the caller holds an object of its
// own from the moment of the call.
nc::TNCAusgabe TKonturStart::NCWorte() const
{
    return dokument().NCWorte();
}

nc::TNCSchreibEinstellungen TKonturStart::SchreibEinstellungen() const
{
    return dokument().SchreibEinstellungen();
}

nc::TNCStartEinstellungen TKonturStart::StartEinstellungen() const
{
    return dokument().StartEinstellungen();
}

nc::TNCLeseEinstellungen TKonturStart::LeseEinstellungen() const
{
    return dokument().LeseEinstellungen();
}

void TKonturStart::bearbeitungszeit(const nc::TNCLeseErgebnis& lesung)
{
    if (f_.Texte == nullptr)
        return;
    // The picture now follows the text.
    f_.Texte->Bearbeitungszeit = static_cast<double>(lesung.Bearbeitungszeit);
    // Cleared before the status line is refreshed. That refresh may ask for a new picture of a
    // changed text, and BildNeuErstellen would lead through NCBildAusMemo back to this method.
    f_.Texte->MemoGeaendert = false;
    f_.Texte->MemoZeigeZeilevonZeilen();
}

void TKonturStart::markiereWarnZeile(int zeile)
{
    // Callers pass -1 when the reading gave no warnings. Beyond this point the CNC page must
    // exist.
    if (zeile < 0)
        return;
    f_.Teile().CNC->ZeileMarkieren(zeile);
}

// Goes further than the redraw in NCBildAusMemo: it also switches the view to the CNC picture and
// sets the zoom. It is therefore used after a run, a load or a replacement, not after a mere edit
// of the text.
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
    TKonturDokument& d = dokument();
    // The document reads its program and keeps the result; the copy in this object is what the
    // Hurco table later takes the longest dwell from.
    d.ProgrammLesen();
    LetzteLesung = d.LetzteLesung;
    TKonturZeichenAnsicht& ansicht = f_.ZeichenAnsicht();
    ansicht.ElementeGeaendert(ansicht.CNCBild());
    EbenenAuswahlNachCNCBild(f_);
    ansicht.DrawDXFImage(false);
    // The time first: it marks the picture as current, so the caret move to the warned line
    // asks for no second picture.
    bearbeitungszeit(LetzteLesung);
    // WarnZeile counts only when there are warnings, so an empty list is passed on as -1.
    markiereWarnZeile(LetzteLesung.Warnungen.empty() ? -1 : LetzteLesung.WarnZeile);
    // Comes last, so that text, picture and marked line are already in place when the message
    // appears.
    nc::ZeigeLeseWarnungen(LetzteLesung, rueckfrage());
}

void TKonturStart::DXFnachNCPClick()
{
    // Start lets the window repaint at every step of its progress, and the window (with this part)
    // may be taken down meanwhile: the document stays for the run, and once the window is gone
    // nothing of it is touched.
    const QPointer<TVELTOKontur> fenster(&f_);
    const std::shared_ptr<TKonturDokument> d = f_.Dokument;
    const TDokumentStart lauf = d->Start();
    // Only local variables are tested here. The window owns this object, so when fenster is null
    // the members are gone as well, and nothing of them may be read or written before this line is
    // passed.
    if (lauf.Abgebrochen || fenster.isNull())
        return;
    LetzterStart = lauf.Lauf;
    // The run brings its own reading of the new program, so the text is not read a second time.
    LetzteLesung = LetzterStart.Bild;
    EbenenAuswahlNachCNCBild(f_);

    // The raw plate is at least the plate.
    if (lauf.RohPlattenStaerkeGeaendert)
        if (auto* feld = qobject_cast<QLineEdit*>(f_.ControlVon(QStringLiteral("ZEditRohPlattenStearke"))))
            feld->setText(cp1252ZuQString(e_.GetWertText("ZEditRohPlattenStearke")));

    // The CNC page shows the document's new program and the file it goes to, not saved yet.
    if (TCNCSeite* cnc = f_.Teile().CNC) {
        cnc->ProgrammZeigen(true);
        cnc->DateiNameZeigen();
    }
    // The program is shown as text, also when the Hurco table was shown.
    if (THurcoTabelle* hurco = f_.Teile().Hurco; hurco && hurco->Baum.SichtbarFlag)
        hurco->BitBtnHurcoTClick();
    f_.Teile().CNC->MemoZeigen();
    f_.HauptBlattTabZeigen(THauptBlatt::CNC, true);
    // Once the page change is signalled, the handler from StartEinsetzen disables "Start": a
    // drawing is loaded and the page is CNC, for which StartKnopfAktiv gives false.
    f_.HauptBlattZeigen(THauptBlatt::CNC);
    f_.BlaetterZeigen(true);
    // As in NCBildAusMemo, the time goes before the marked line. The reading's warnings are not
    // shown as a message here; only their line is marked.
    bearbeitungszeit(LetzteLesung);
    markiereWarnZeile(LetzteLesung.Warnungen.empty() ? -1 : LetzteLesung.WarnZeile);
    zeigeCNCBild();
    zeigeErsetzen();
}

void TKonturStart::NachLaden(bool geladen)
{
    // Must be stored first, because SetzeStartStatus and the page change handler decide by this
    // remembered kind.
    art_ = f_.GeladeneArt;
    f_.KnopfZeigen(TVorKnopf::Start, StartKnopfSichtbar(art_));
    // "Ersetzen" needs a program to work on, which after loading exists only for an NC file. For a
    // drawing it appears at the end of a run, through zeigeErsetzen.
    if (TBeschriftungsPanel* p = beschriftung())
        p->SetzeErsetzenSichtbar(art_ == geladene_art::CNC);
    SetzeStartStatus();
    // StartEinsetzen calls with false to set the buttons alone; a loaded drawing also ends here,
    // as its program does not exist before "Start".
    if (!geladen || art_ != geladene_art::CNC)
        return;
    NCBildAusMemo();
    TKonturZeichenAnsicht& ansicht = f_.ZeichenAnsicht();
    // Set before zeigeCNCBild, which draws the picture. An edit of the text does not pass here and
    // so leaves the zoom mode alone.
    ansicht.ZoomModusCNC = ZoomOpti;
    zeigeCNCBild();
}

void TKonturStart::SetzeStartStatus()
{
    // An empty answer leaves the button in its present state.
    if (const std::optional<bool> an = StartKnopfAktiv(art_, HauptSeiteVon(f_.GezeigtesHauptBlatt())))
        f_.KnopfFreigeben(TVorKnopf::Start, *an);
}

// Writes the engraving by itself, outside a full run, with a writer of its own and settings
// fetched on the spot. The lines collect in the local block and are returned, so the document's
// program is not touched here.
std::vector<std::string> TKonturStart::BeschriftungsBlock()
{
    TKonturDokument& d = dokument();
    nc::TNCAusgabe worte = d.NCWorte();
    const toolpath::TKonturEinstellungen kontur = d.KonturEinstellungen();
    const nc::TNCSchreibEinstellungen schreib = d.SchreibEinstellungen();
    nc::TNCZeilenListe block;
    nc::TNCSchreiber s(worte, kontur, schreib, &d.Werkzeuge(), rueckfrage(), block);
    s.NeuerLauf();
    BeschriftungCNCErstellen(s);
    const nc::TNCEinstellungen& ne = worte.Einstellungen;
    // The signs are changed in the finished lines, so this has to follow the writing. One negative
    // axis is enough to start it.
    if (ne.CheckBoxXAchseNegativ || ne.CheckBoxYAchseNegativ || ne.CheckBoxZAchseNegativ)
        worte.SetzeCNCAchsenNegativ(block.Zeilen);
    // The warnings are joined into a single message with only an OK button, so the answer is not
    // evaluated. Without someone to ask, the block is returned with no message.
    if (toolpath::IRueckfrage* frage = rueckfrage(); !s.WarnungsListe.empty() && frage != nullptr) {
        std::string text;
        for (const std::string& w : s.WarnungsListe)
            text += w;
        frage->Frage(text, {frage->GetSprachText(171, "OK")}, toolpath::modal_result::Ok, -1, -1);
    }
    return block.Zeilen;
}

// ---- the window steps of the run ----

void TKonturStart::Sanduhr(bool An)
{
    // The window services may be absent; the run then goes on without the wait cursor.
    if (f_.FensterDienste)
        f_.FensterDienste->Sanduhr(An);
}

bool TKonturStart::HatBeschriftungsEintraege() const
{
    TBeschriftungsPanel* p = beschriftung();
    return p != nullptr && p->Modell().Anzahl() > 0;
}

// Looks at the texts, not at the number of entries, and picks their source with
// gravurAusEintraegen just as BeschriftungCNCErstellen does. Both must use the same choice, or the
// test could answer for other texts than those written.
bool TKonturStart::SindBeschriftungDatenFuerCNCVorhanden() const
{
    TBeschriftungsPanel* p = beschriftung();
    return p != nullptr && nc::SindBeschriftungDatenFuerCNCVorhanden(p->Modell().Quelltexte(gravurAusEintraegen()));
}

// Without an engraving page nothing is written. The three switches are read from the settings at
// each call, so a change takes effect at the next writing.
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
    return f_.GezeigteKonvSeite() == TKonvSeite::Beschriftung && f_.ZeichenAnsicht().CNCBildAktiv;
}

// Collects column 1 of the grid and leaves out row 0: a grid of four rows gives three texts, an
// empty grid none. Rows from 1 on must have at least two cells.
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
    // Without an editor in the program this has said "not available yet".
    QWidget* fenster = shell::TextEditorErzeugen();
    auto* editor = dynamic_cast<shell::ITextEditor*>(fenster);
    // The cast also gives null when no window was made at all, and deleting null does nothing. A
    // widget that is no editor is deleted here because nothing else has taken it over.
    if (editor == nullptr) {
        delete fenster;
        return;
    }
    editor->SetzeText(cp1252ZuQString(Text), f_.Teile().DXF->Schrift());
    WarnungsEditor = fenster;
    fenster->show();
}

// ---------------------------------------------------------------------------------------

TKonturStart* StartEinsetzen(TVELTOKontur& f)
{
    // The window is the parent and deletes the object; the pointer stored in Teile() only serves
    // to find it.
    auto* start = new TKonturStart(f);
    f.Teile().Start = start;
    TKonturEinstellungsModell& e = f.Einstellungen();
    // The runs write the engraving of this window's page and name the window in error reports.
    f.Dokument->Gravur = start;
    // The signal connected next reports only later changes, so the present title is copied once
    // here.
    f.Dokument->Fenstertitel = qStringZuCp1252(f.windowTitle());
    QObject::connect(&f, &QWidget::windowTitleChanged, start,
                     [&f](const QString& titel) { f.Dokument->Fenstertitel = qStringZuCp1252(titel); });

    f.KnopfHinweis(TVorKnopf::Start, QStringLiteral("Geladene Daten in CNC Format Konvertieren"));
    f.KnopfZeigen(TVorKnopf::Start, false);
    f.KnopfBefehl(TVorKnopf::Start, start, [start] { start->DXFnachNCPClick(); });
    // The page change decides whether "Start" can be pressed.
    QObject::connect(&f, &TVELTOKontur::HauptBlattGewechselt, start, [start, &f](THauptBlatt blatt) {
        // Takes the page from the signal instead of asking the window, so it does not matter
        // whether the window already reports the new one.
        if (const std::optional<bool> an = StartKnopfAktiv(start->art_, HauptSeiteVon(blatt)))
            f.KnopfFreigeben(TVorKnopf::Start, *an);
    });

    // A changed NC text gets its picture when the status line moves to another line.
    if (f.Texte != nullptr && !f.Texte->BildNeuErstellen)
        f.Texte->BildNeuErstellen = [start] { start->NCBildAusMemo(); };

    // "Ersetzen" on the engraving page: the writer's engraving block into the NC memo.
    if (TBeschriftungsPanel* p = start->beschriftung()) {
        // The page gets a pointer, so the words are kept in a member that outlives this call. The
        // next call overwrites them, and a pointer from an earlier one then shows the new content.
        p->NCAusgabe = [start] {
            start->ersetzenWorte_ = start->NCWorte();
            return &start->ersetzenWorte_;
        };
        p->NeuerBlock = [start] { return start->BeschriftungsBlock(); };
        p->InAllenZeilen = [&e] { return e.GetBool("CheckBoxSchrittDAlleZ"); };
        // The new block has changed the text, so it is read again before the picture is shown
        // afresh.
        p->NachErsetzen = [start, &f] {
            f.HauptBlattZeigen(THauptBlatt::CNC);
            start->NCBildAusMemo();
            start->zeigeCNCBild();
        };
    }

    // The Hurco table is built from the CNC picture, the tool table and the settings.
    if (THurcoTabelle* tabelle = f.Teile().Hurco) {
        // Runs again for each request and reads the picture, tools and settings of that moment.
        // Elemente points into the view's own picture, so the data must be used before that
        // picture is replaced.
        tabelle->BauDaten = [start, &f, &e] {
            nc::THurcoBauDaten d;
            const drawing::TDxf& bild = f.ZeichenAnsicht().CNCBild();
            d.Elemente = &bild.Elemente;
            // Row 0 is left out, so row 1 of the grid becomes element 0 of WerkzeugTabelle.
            for (std::size_t r = 1; r < f.Dokument->Werkzeuge().StringGridW.size(); ++r)
                d.WerkzeugTabelle.emplace_back(f.Dokument->Werkzeuge().StringGridW[r].begin(), f.Dokument->Werkzeuge().StringGridW[r].end());
            d.WerkzeugWort = e.GetText("EditBT");
            d.SichererZOffset = e.GetReal("ZEditSichererZOffset");
            d.BZOffset = e.GetReal("ZEditBZOffset");
            // The higher of the two values counts: with ZOben 0 and a picture reaching up to Z 5,
            // the result is 5.
            d.PlattenOben = std::max(bild.ZOben, bild.GrenzeMax.Z);
            d.MaxVerweilzeit = start->LetzteLesung.MaxVerweilzeit;
            // The names are copied into the function, so it stays usable after this record of
            // settings is gone.
            d.ZyklusName = [namen = start->SchreibEinstellungen().ComboBoxSZyklus](int zyklus) {
                return nc::GetZyklusNameText(namen, zyklus);
            };
            return d;
        };
        tabelle->CNCStatusNeu = [start, &f] {
            if (f.Texte == nullptr)
                return;
            // A text changed since the last picture is read first, so the status line set below
            // belongs to the present text.
            if (f.Texte->MemoGeaendert)
                start->NCBildAusMemo();
            f.Texte->MemoZeigeZeilevonZeilen();
        };
    }
    // Sets the buttons for whatever is loaded at this moment without reading a program. It comes
    // last because it uses the button set up above.
    start->NachLaden(false);
    return start;
}

// Gives the object that StartEinsetzen stored, so it is of use only after that call. The window
// keeps ownership.
TKonturStart* KonturStart(TVELTOKontur& fenster)
{
    return fenster.Teile().Start;
}

} // namespace veltocam::contour

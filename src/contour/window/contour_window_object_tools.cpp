/*
 * Runs the commands that change the current level's selections through the object tools dialog:
 * lines into arcs, closing gaps, corners, duplicating, and new selections between two objects or
 * from a frame. A command fetches the level and mostly its current selection, fills a dialog with
 * pointers to them, shows it modally and then takes over or drops the result. The dialog reaches
 * back through the same class for previews, circles, settings and recalculation while it is open.
 * New selections get their elements and marks first and are then finished in one place, which
 * builds the machine entries and the tool path. The dialogs between two objects and for the frame
 * are kept between calls, the others live for one command only.
 */
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_select_bar.h"
#include "contour/document/contour_document.h"

#include "contour/document/corner_walk.h"

#include "components/language.h"
#include "components/numeric_edit.h"
#include "contour/dialogs/object_tools_settings.h"
#include "job/machining_job.h"
#include "job/new_selection.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_sel.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/render/dxf_gl_widget.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/passwords.h"
#include "toolpath/chain_order.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/selection_checks.h"
#include "toolpath/selection_memory.h"
#include "toolpath/tool_band.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace veltocam::contour {

using namespace drawing;
namespace ergebnis = objekt_werkzeuge_ergebnis;

namespace {

// r_max: the larger of the level's roughing and finishing radius.
Extended GroessererRadius(const TEbeneData& E)
{
    return std::max(E.WerkzeugRadius[werkzeug_index::Schruppen], E.WerkzeugRadius[werkzeug_index::Schlichten]);
}

// r_1.1: 1.1 times the larger radius, 6 when that is not above 0.
Extended EckenRadius(const TEbeneData& E)
{
    // Radii 5 and 3 give 5.5, and two radii of 0 give 6. The callers double the value, so they
    // propose a diameter of 11 or 12.
    const Extended r = 1.1L * GroessererRadius(E);
    return r > 0 ? r : 6;
}

// Finds S by its address, not by its contents, so S must be the very object the level holds. A
// copy gives -1.
int IndexVon(const TEbeneData& E, const TSelectListData& S)
{
    for (std::size_t i = 0; i < E.Selektionen.size(); ++i)
        if (E.Selektionen[i].get() == &S)
            return static_cast<int>(i);
    return -1;
}

// The caption of a corner direction button: whole degrees, degree sign, compass word, two blanks.
QString RichtungsText(const QObject* Fenster, Extended Winkel)
{
    // Only the number is rounded; the compass word comes from the exact angle. 359.7 therefore
    // reads 360 degrees with " Rechts".
    return QString::number(static_cast<long long>(std::llround(static_cast<double>(Winkel)))) + QChar(0x00B0) +
           KompassText(Fenster, Winkel) + QStringLiteral("  ");
}

} // namespace

// Called again for each corner of a run, because one dialog serves them all and the three
// directions depend on the corner.
void EckenSeiteVorbereiten(TObjektWerkzeugeDlg& Dlg, const TEckenBearbeitung& Ecke, const QObject* Fenster)
{
    int n = 1;
    for (QRadioButton* b : {Dlg.RadioButtonEcken1, Dlg.RadioButtonEcken2, Dlg.RadioButtonEcken3}) {
        // The counter goes up after its use, so the three buttons ask for the angles 1, 2 and 3 in
        // their order.
        b->setText(RichtungsText(Fenster, Ecke.RichtungsWinkelKnopf(n++)));
        b->setEnabled(true);
        b->setChecked(false);
    }
    // "Verrunden" is cleared for every corner; the kinds are exclusive, so "Halbkreis" takes over.
    if (Dlg.RadioButtonEArtVerrunden->isChecked())
        Dlg.RadioButtonEArtHalb->setChecked(true);
    Dlg.BitBtnJa->setEnabled(false);
}

// Accepts angles outside one turn. -90 becomes 270, (270 + 22.5) / 45 is 6.5, and sector 6 is "
// Unten". A sector's lower edge belongs to it: 22.5 already gives " Re-Ob".
QString KompassText(const QObject* Fenster, Extended Winkel)
{
    struct Wort {
        int Nummer;
        const char* Deutsch;
    };
    static constexpr Wort worte[] = {{595, " Rechts"}, {596, " Re-Ob"}, {597, " Oben"},  {598, " Li-Ob"},
                                     {599, " Links"},  {600, " Li-Un"}, {601, " Unten"}, {602, " Re-Un"}};
    // fmod keeps the sign of the angle, so a negative remainder has to be lifted by one turn
    // before the sector is calculated.
    double w = std::fmod(static_cast<double>(Winkel), 360.0);
    if (w < 0)
        w += 360;
    // Sectors of 45 degrees centred on 0, 45, ..., 315; 337.5 and 360 belong to " Rechts".
    const int sektor = w >= 337.5 ? 0 : static_cast<int>(std::floor((w + 22.5) / 45.0)) % 8;
    return components::GetSprachText(Fenster, worte[sektor].Nummer, QString::fromLatin1(worte[sektor].Deutsch));
}

// ---- the dialog reference of the program ----

TDialogKonturBezug::TDialogKonturBezug(TVELTOKontur& Fenster) : fenster_(Fenster)
{
    // From here until the destructor this object is the registered reference, so its lifetime must
    // enclose the dialog it serves.
    shell::SetzeDialogKonturFenster(this, &Fenster);
}

TDialogKonturBezug::~TDialogKonturBezug()
{
    // Clears the entry only while it still names this object. A reference registered later by
    // another instance must survive the end of this one.
    if (shell::DialogKonturFenster() == this)
        shell::SetzeDialogKonturFenster(nullptr, nullptr);
}

// Passes wheel turns on to the drawing when the pointer is over it although another object
// received the event. Behandelt is set only after a turn was passed on; the early returns leave it
// as the caller set it.
void TDialogKonturBezug::HandleVeltoDialogBogMessageForm(QObject* Ziel, QEvent* Ereignis, bool& Behandelt)
{
    if (Ereignis->type() != QEvent::Wheel)
        return;
    TKonturZeichenAnsicht& ansicht = fenster_.ZeichenAnsicht();
    QWidget* bild = &ansicht.AktBild();
    // An event already aimed at the picture is left alone, so the copy sent below is not passed on
    // a second time.
    if (Ziel == bild || !bild->isVisible())
        return;
    auto* rad = static_cast<QWheelEvent*>(Ereignis);
    const QPoint lokal = bild->mapFromGlobal(rad->globalPosition().toPoint());
    if (!bild->rect().contains(lokal))
        return;
    // Only where the drawing itself is under the pointer: a dialog lying over the view keeps
    // the turns over its own controls.
    QWidget* unter = QApplication::widgetAt(rad->globalPosition().toPoint());
    // widgetAt gives null where no widget of the program lies under the pointer, for example over
    // another program's window.
    if (unter == nullptr || (unter != bild && !bild->isAncestorOf(unter)))
        return;
    // The event is rebuilt because its local position must be in the picture's coordinates. The
    // global position, deltas, buttons and phase are carried over unchanged.
    QWheelEvent weiter(QPointF(lokal), rad->globalPosition(), rad->pixelDelta(), rad->angleDelta(), rad->buttons(),
                       rad->modifiers(), rad->phase(), rad->inverted());
    QApplication::sendEvent(bild, &weiter);
    Behandelt = true;
}

// Unlike the handler above, this sends the turn to the picture without checking where the pointer
// is, and it reports the event as handled in any case.
bool RadAnAnsicht(TKonturZeichenAnsicht& Ansicht, QWheelEvent* E)
{
    QWidget* bild = &Ansicht.AktBild();
    QWheelEvent weiter(bild->mapFromGlobal(E->globalPosition()), E->globalPosition(), E->pixelDelta(),
                       E->angleDelta(), E->buttons(), E->modifiers(), E->phase(), E->inverted());
    QApplication::sendEvent(bild, &weiter);
    return true;
}

// ---- the window's part ----

TKonturObjektWerkzeuge::TKonturObjektWerkzeuge(TVELTOKontur& Fenster) : fenster_(Fenster) {}

TKonturObjektWerkzeuge::~TKonturObjektWerkzeuge() = default;

void ObjektWerkzeugeEinsetzen(TVELTOKontur& F)
{
    F.ObjektWerkzeuge = std::make_unique<TKonturObjektWerkzeuge>(F);
    TKonturObjektWerkzeuge& o = *F.ObjektWerkzeuge;
    const auto t = [](const char* Cp1252) { return platform::cp1252ZuQString(Cp1252); };
    o.ToolButtonSS5 = SelektionsKnopf(F, 5, t("Ge->B\xF6"),
                                      t("Aktuelle Selektion, Geraden in B\xF6gen umwandeln"));
    // The second text is split after the sharp s because a hex escape takes in all hex digits that
    // follow; the "e" of "en" would otherwise become part of the character code.
    o.ToolButtonSS6 = SelektionsKnopf(F, 6, t("Schlie\xDF"),
                                      t("Aktuelle Selektion, offene Stellen mit einer Geraden schlie\xDF" "en"));
    o.ToolButtonSS7 = SelektionsKnopf(F, 7, t("Ecken"), t("Aktuelle Selektion, Ecken freir\xE4umen/verrunden"));
    o.ToolButtonSS8 = SelektionsKnopf(F, 8, t("Dupliz"), t("Aktuelle Selektion duplizieren"));
    // The handlers and the view's callback hold plain references to the object owned by
    // F.ObjektWerkzeuge. That member must not be replaced or released while they can still fire.
    QObject::connect(o.ToolButtonSS5, &QToolButton::clicked, &F, [&o] { o.ToolButtonSS5Click(); });
    QObject::connect(o.ToolButtonSS6, &QToolButton::clicked, &F, [&o] { o.ToolButtonSS6Click(); });
    QObject::connect(o.ToolButtonSS7, &QToolButton::clicked, &F, [&o] { o.ToolButtonSS7Click(); });
    QObject::connect(o.ToolButtonSS8, &QToolButton::clicked, &F, [&o] { o.ToolButtonSS8Click(); });
    TKonturZeichenAnsicht& ansicht = F.ZeichenAnsicht();
    ansicht.MitteDialog = [&o, &ansicht](const TIntDxfEntity& a, const TIntDxfEntity& b, bool bohren,
                                         bool shift) {
        // The press points of the pair's two clicks, as the view kept them.
        o.KlickPunkt1X = ansicht.MittePunkt1X;
        o.KlickPunkt1Y = ansicht.MittePunkt1Y;
        o.KlickPunkt2X = ansicht.MittePunkt2X;
        o.KlickPunkt2Y = ansicht.MittePunkt2Y;
        if (bohren)
            o.WerkzeugDialogBohr(a, b, shift);
        else
            o.WerkzeugDialogMitte(a, b, shift);
    };
}

TEbeneData* TKonturObjektWerkzeuge::aktEbene() const
{
    return fenster_.Dokument->Auftrag().AktEbene();
}

// Gives null when the stored index is negative or past the end, so callers have to test the result
// even for a level that has selections.
TSelectListData* TKonturObjektWerkzeuge::aktSelektion(TEbeneData& Ebene) const
{
    const int i = Ebene.AktSelektion;
    if (i < 0 || i >= static_cast<int>(Ebene.Selektionen.size()))
        return nullptr;
    return Ebene.Selektionen[static_cast<std::size_t>(i)].get();
}

void TKonturObjektWerkzeuge::signalton() const
{
    if (fenster_.FensterDienste)
        fenster_.FensterDienste->Signalton();
}

// Beeps itself when there is no level or the level has no selections. A caller that gets null just
// returns, or the user would hear two beeps.
TEbeneData* TKonturObjektWerkzeuge::befehlsEbene() const
{
    TEbeneData* ebene = aktEbene();
    if (ebene == nullptr || ebene->Selektionen.empty()) {
        signalton();
        return nullptr;
    }
    return ebene;
}

// Common end of the commands for closing, corners and duplicating. It runs after a cancelled
// dialog too, since steps accepted earlier in the same run may already have changed the selection.
void TKonturObjektWerkzeuge::befehlEnde()
{
    LoescheVorschau();
    fenster_.Dokument->Auftrag().Fenster.NodeBaum();
    fenster_.Dokument->Auftrag().Fenster.LabelAktSelektion();
    ZeichnungGeaendert();
}

std::unique_ptr<TObjektWerkzeugeDlg> TKonturObjektWerkzeuge::neuerDialog(ObjektWerkzeugSeite Seite)
{
    // The window is the Qt parent and the unique_ptr is the owner. The pointer has to release the
    // dialog before the window deletes its children, otherwise it would be deleted twice.
    auto dlg = std::make_unique<TObjektWerkzeugeDlg>(&fenster_);
    dlg->setWindowFlag(Qt::Window);
    dlg->Kontur = this;
    dlg->AktGroupBox = Seite;
    dlg->ObjekteModus = false;
    dlg->BitBtnJa->setEnabled(false);
    return dlg;
}

// Creates the dialog on first use and then hands out the same one, so its entries last from call
// to call. The variant file and the ini values are read only at creation; a variant chosen later
// counts only after DialogeFreigeben.
TObjektWerkzeugeDlg& TKonturObjektWerkzeuge::gehaltenerDialog(std::unique_ptr<TObjektWerkzeugeDlg>& Dlg,
                                                              ObjektWerkzeugSeite Seite)
{
    if (!Dlg) {
        Dlg = neuerDialog(Seite);
        if (const QComboBox* box = fenster_.Sel ? fenster_.Sel->ComboBoxVariante : nullptr) {
            if (const auto datei = WerkzeugDialogVariantenDatei(platform::ProgrammPfadOrdner(platform::PfadVorlagen),
                                                                platform::qStringZuCp1252(box->currentText())))
                Dlg->VariantenDatei = *datei;
        }
        if (Seite == ObjektWerkzeugSeite::Mitte)
            Dlg->WerkzeugDialogMitteIniLesen();
        else if (Seite == ObjektWerkzeugSeite::Bohr)
            Dlg->WerkzeugDialogBohrIniLesen();
    }
    Dlg->AktGroupBox = Seite;
    return *Dlg;
}

int TKonturObjektWerkzeuge::zeigen(TObjektWerkzeugeDlg& Dlg)
{
    // The zero timer fires once the event loop inside exec runs, so the callback meets a dialog
    // already on screen. With the dialog as context the call is dropped if the dialog goes first,
    // and the callback is tested again because it may have been cleared meanwhile.
    if (BeimZeigen)
        QTimer::singleShot(0, &Dlg, [this, &Dlg] {
            if (BeimZeigen)
                BeimZeigen(Dlg);
        });
    return DialogAnSelektionsleisteAusfuehren(fenster_, Dlg);
}

int DialogAnSelektionsleisteAusfuehren(TVELTOKontur& Fenster, QDialog& Dlg)
{
    Fenster.ZeichenAnsicht().LoescheMouseHighlight(false);
    // A negative coordinate means there is no usable position, and the dialog then stays where Qt
    // places it.
    if (Fenster.Rueckfrage) {
        const int links = Fenster.Rueckfrage->GetMessageDlgToolBarSS1Left();
        const int oben = Fenster.Rueckfrage->GetMessageDlgToolBarSS1Top();
        if (links >= 0 && oben >= 0)
            Dlg.move(links, oben);
    }
    // Must be a named local: it has to stay registered for the whole of exec, and a temporary
    // would already be gone when the dialog opens.
    const TDialogKonturBezug bezug(Fenster);
    return Dlg.exec();
}

// The next call for one of these pages builds a new dialog and, for the pages Mitte and Bohr,
// reads the ini values again.
void TKonturObjektWerkzeuge::DialogeFreigeben()
{
    mitte_.reset();
    bohr_.reset();
    rahmen_.reset();
}

// ---- the window's side of the dialog ----

void TKonturObjektWerkzeuge::ZeigeVorschau(const std::vector<const TIntDxfEntity*>& Elemente, std::int32_t Farbe)
{
    TKonturZeichenAnsicht& a = fenster_.ZeichenAnsicht();
    a.DrawEntityImageSpecial(nullptr, 0, 0, 0, 1, 0, 0);
    for (const TIntDxfEntity* e : Elemente)
        a.DrawEntityImageSpecial(e, 0, 0, 0, 0, 1, Farbe);
    a.DrawDXFImage(true);
}

void TKonturObjektWerkzeuge::LoescheVorschau()
{
    fenster_.ZeichenAnsicht().DrawEntityImageSpecial(nullptr, 0, 0, 1, 1, 0, 0);
}

void TKonturObjektWerkzeuge::LoescheMarkierung()
{
    fenster_.ZeichenAnsicht().Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
}

void TKonturObjektWerkzeuge::ZeichnungGeaendert()
{
    TKonturZeichenAnsicht& a = fenster_.ZeichenAnsicht();
    a.ElementeGeaendert(a.Zeichnung());
    a.DrawDXFImage(false);
}

// The short recalculation: machine entries first, then the tool path. The closed flag, the
// optimisation and the error check are left to selektionFertig. Without a current level nothing
// happens.
void TKonturObjektWerkzeuge::SelektionNeuBerechnen(TSelectListData& S)
{
    TEbeneData* ebene = aktEbene();
    if (ebene == nullptr)
        return;
    const toolpath::TWerkzeugbahnUmgebung& u = fenster_.WerkzeugbahnUmgebung();
    toolpath::ErstelleSelektionEntryListCNC(u, *ebene, S);
    toolpath::BerechneWerkzeugKonturParallel(u, S, *ebene, u.Einstellungen.ZEditPlattenStearke);
}

void TKonturObjektWerkzeuge::ZeigeRotenKreis(Extended X, Extended Y, Extended Radius, bool InZeichnungseinheiten)
{
    // The view's unit flag runs the other way round, 0 for drawing units and 1 otherwise, and it
    // takes the radius first, then Y, then X.
    fenster_.ZeichenAnsicht().SetzeAutoposUndZeichenRotenKreis(1, 0, InZeichnungseinheiten ? 0 : 1, 0, 0, Radius, Y,
                                                               X);
}

Extended TKonturObjektWerkzeuge::NullpunktX() const
{
    return fenster_.Einstellungen().GetReal("ZEditOffsetX");
}

Extended TKonturObjektWerkzeuge::NullpunktY() const
{
    return fenster_.Einstellungen().GetReal("ZEditOffsetY");
}

bool TKonturObjektWerkzeuge::StufenAktiv() const
{
    return fenster_.Einstellungen().GetBool("CheckBoxStufen");
}

Extended TKonturObjektWerkzeuge::StufenLaenge() const
{
    return fenster_.Einstellungen().GetReal("ZEditStufenLaenge");
}

bool TKonturObjektWerkzeuge::AdminRechteOK()
{
    return shell::PasswortAdminRechteOK(&fenster_);
}

bool TKonturObjektWerkzeuge::MausRad(QWheelEvent* e)
{
    return RadAnAnsicht(fenster_.ZeichenAnsicht(), e);
}

// ---- selections ----

void TKonturObjektWerkzeuge::selektionFertig(TEbeneData& Ebene, TSelectListData& S)
{
    toolpath::TWerkzeugbahnUmgebung& u = fenster_.WerkzeugbahnUmgebung();
    // The steps depend on their order: the list is optimised before the machine entries are built
    // from it, and the check and the tool path come after those entries. The elements must
    // therefore be complete in EntryListe before this method is called.
    S.Geschlossen = toolpath::IstKonturGeschlossen(S.EntryListe.get()) ? 1 : 0;
    toolpath::OptimiereSelektionEntryList(S);
    toolpath::ErstelleSelektionEntryListCNC(u, Ebene, S);
    toolpath::PruefeSelectListDataAufFehler(u, Ebene, S, fenster_.Dokument->Auftrag().AktEbeneIndex(), IndexVon(Ebene, S));
    toolpath::BerechneWerkzeugKonturParallel(u, S, Ebene, u.Einstellungen.ZEditPlattenStearke);
    fenster_.Dokument->Auftrag().Fenster.NodeBaum();
    fenster_.Dokument->Auftrag().Fenster.LabelAktSelektion();
    // The element information line shows the selection's first element.
    if (S.EntryListe && !S.EntryListe->empty() && S.EntryListe->front()) {
        TKonturZeichenAnsicht& ansicht = fenster_.ZeichenAnsicht();
        ansicht.SetzeDxfEntityInfo(1, *S.EntryListe->front(), ansicht.EntityInformationText);
    }
}

// A new selection of the level with the buttons and parameters of the "Selektion" page, as
// "Setzen" takes them; it becomes the level's current selection.
TSelectListData& TKonturObjektWerkzeuge::neueSelektion(TEbeneData& Ebene)
{
    // Callers read the level's AktSelektion only after this call, because the marks of the new
    // elements are formed from the new index.
    TKonturAuftrag& a = fenster_.Dokument->Auftrag();
    TSelectListData& s = NeueSeitenSelektion(a, Ebene);
    s.Befehlstyp = GetAktSelectWKonturType(a.Parameter);
    s.Befehlstyp2 = s.Befehlstyp;
    s.Knopf = a.Parameter.ToolBarB1;
    s.Art = a.Parameter.ToolBarS1;
    return s;
}

// ---- "Ge->Bö" ----

void TKonturObjektWerkzeuge::ToolButtonSS5Click()
{
    TEbeneData* ebene = aktEbene();
    TSelectListData* s = ebene != nullptr ? aktSelektion(*ebene) : nullptr;
    if (s == nullptr) {
        signalton();
        return;
    }
    // Fewer than two elements end the command without a beep and without a change.
    if (!s->EntryListe || s->EntryListe->size() < 2)
        return;
    auto dlg = neuerDialog(ObjektWerkzeugSeite::GeradenInBoegen);
    dlg->Ebene = ebene;
    dlg->SelectList = s;
    dlg->QuellListe = s->EntryListe.get();
    // While the dialog is open the drawing shows no level's selections, only the page's chains.
    TKonturAuftrag& auftrag = fenster_.Dokument->Auftrag();
    auftrag.SetzeImage1SelektionVonEbene(-1, false);
    const int r = zeigen(*dlg);
    // Done before the result is looked at, so the level's selections show again after a cancel as
    // well.
    auftrag.SetzeImage1SelektionVonEbene(auftrag.AktEbeneIndex(), auftrag.CheckBoxAlleEbenenZ);
    // Takes ownership out of the dialog, so the new elements do not depend on its lifetime.
    TEntityListePtr ergebnis = std::move(dlg->GeradenInBoegen.ErgebnisListe);
    if (r == ergebnis::OK && ergebnis && !ergebnis->empty()) {
        toolpath::GebeSpeicherSelectListDxfEntryListExFrei(*s);
        toolpath::GebeSpeicherSelectListDxfEntryListCNCFrei(*s);
        // The list object is emptied and refilled, not replaced, so the dialog's QuellListe
        // pointer to it stays valid until the dialog is released.
        s->EntryListe->clear();
        for (auto& e : *ergebnis)
            s->EntryListe->push_back(std::move(e));
        // Recalculates without selektionFertig: Geschlossen is not set anew here and the list is
        // not optimised, so the elements keep the order the dialog delivered.
        toolpath::TWerkzeugbahnUmgebung& u = fenster_.WerkzeugbahnUmgebung();
        toolpath::ErstelleSelektionEntryListCNC(u, *ebene, *s);
        toolpath::PruefeSelectListDataAufFehler(u, *ebene, *s, fenster_.Dokument->Auftrag().AktEbeneIndex(),
                                                IndexVon(*ebene, *s));
        toolpath::BerechneWerkzeugKonturParallel(u, *s, *ebene, u.Einstellungen.ZEditPlattenStearke);
        fenster_.Dokument->Auftrag().Fenster.NodeBaum();
    }
    dlg.reset();
    ZeichnungGeaendert();
}

// ---- "Schließ" ----

void TKonturObjektWerkzeuge::markiereOffeneStelle(const TSelectListData& S, int Stelle)
{
    if (!S.EntryListe || Stelle < 0 || Stelle >= static_cast<int>(S.EntryListe->size()))
        return;
    const TEntityListe& l = *S.EntryListe;
    const std::size_t k = static_cast<std::size_t>(Stelle);
    Extended ex = 0, ey = 0, sx = 0, sy = 0;
    EntityEndPunkt(*l[k], ex, ey);
    // The index wraps round. With four elements, spot 3 lies between the end of element 3 and the
    // start of element 0, the gap that keeps the contour open as a whole.
    EntityStartPunkt(*l[(k + 1) % l.size()], sx, sy);
    LoescheVorschau();
    ZeigeRotenKreis(ex, ey, 3, false);
    ZeigeRotenKreis(sx, sy, 3, false);
}

void TKonturObjektWerkzeuge::ToolButtonSS6Click()
{
    TEbeneData* ebene = aktEbene();
    TSelectListData* s = ebene != nullptr ? aktSelektion(*ebene) : nullptr;
    if (s == nullptr) {
        signalton();
        return;
    }
    // An empty or already closed contour has nothing to close; the command ends silently.
    if (!s->EntryListe || s->EntryListe->empty() || toolpath::IstKonturGeschlossen(s->EntryListe.get()))
        return;
    auto dlg = neuerDialog(ObjektWerkzeugSeite::KonturSchliessen);
    const Extended d = 2 * EckenRadius(*ebene);
    dlg->ZEditBogenStartD->SetValueReal(static_cast<double>(d));
    dlg->ZEditBogenEndeD->SetValueReal(static_cast<double>(d));
    dlg->Ebene = ebene;
    dlg->SelectList = s;
    // The run keeps its place between dialogs. OK and Nein both lead to the next open spot it
    // reports, if there is one, while another result ends the loop.
    TKonturSchliessen lauf(*s, s->Befehlstyp);
    dlg->Schliessen = &lauf;
    while (lauf.OffeneStelle() >= 0) {
        markiereOffeneStelle(*s, lauf.OffeneStelle());
        const int r = zeigen(*dlg);
        if (r == ergebnis::OK) {
            lauf.Ja();
            continue;
        }
        if (r == ergebnis::Nein)
            lauf.Nein();
        else
            lauf.Beenden();
        selektionFertig(*ebene, *s);
        if (r != ergebnis::Nein)
            break;
    }
    // The dialog holds a pointer to the local run, which would be destroyed before the dialog at
    // the end of the method. Releasing the dialog here keeps that pointer valid for as long as the
    // dialog exists.
    dlg.reset();
    befehlEnde();
}

// ---- "Ecken" ----

void TKonturObjektWerkzeuge::ToolButtonSS7Click()
{
    TEbeneData* ebene = befehlsEbene();
    if (ebene == nullptr)
        return;
    TSelectListData* s = aktSelektion(*ebene);
    if (s == nullptr) {
        signalton();
        return;
    }
    if (!s->EntryListe)
        return;
    auto dlg = neuerDialog(ObjektWerkzeugSeite::Ecken);
    const Extended x = EckenRadius(*ebene);
    dlg->ZEditEckenD->SetValueReal(static_cast<double>(2 * x));
    dlg->Ebene = ebene;
    dlg->SelectList = s;
    TEntityListe& l = *s->EntryListe;
    // The index the search for the next corner starts from; an empty value ends the loop.
    std::optional<std::size_t> ab = 0;
    while (ab) {
        const std::optional<TEckenStelle> ecke = NaechsteEcke(l, *ab, s->Befehlstyp);
        if (!ecke)
            break;
        // The insertion index lies one behind the corner's own index: a corner at index 2 inserts
        // at 3. The elements are looked up again in each round, because an accepted corner can
        // change the list.
        const TEckenBearbeitung bearbeitung(TEcke{&l, ecke->Entity1, ecke->Entity2, static_cast<int>(ecke->Index) + 1,
                                                  false, s->Befehlstyp});
        EckenSeiteVorbereiten(*dlg, bearbeitung, &fenster_);
        dlg->Entity1 = ecke->Entity1;
        dlg->Entity2 = ecke->Entity2;
        dlg->EinfuegeIndex = static_cast<int>(ecke->Index) + 1;
        LoescheVorschau();
        // The circle is one drawing unit larger than the proposed corner radius: with a tool
        // radius of 5 it is 6.5.
        ZeigeRotenKreis(ecke->X, ecke->Y, x + 1, true);
        const int r = zeigen(*dlg);
        // The answer decides where the search goes on. A result other than OK or Nein counts as
        // ending the run.
        ab = NachEcke(*ecke, r == ergebnis::OK     ? TEckenAntwort::Angenommen
                             : r == ergebnis::Nein ? TEckenAntwort::Uebergangen
                                                   : TEckenAntwort::Beendet);
    }
    dlg.reset();
    befehlEnde();
}

// ---- "Dupliz" ----

void TKonturObjektWerkzeuge::ToolButtonSS8Click()
{
    TEbeneData* ebene = befehlsEbene();
    if (ebene == nullptr)
        return;
    // The marks of all the level's selections are cleared before the current one is checked, so
    // they are gone even when the command then ends without a dialog.
    for (auto& sel : ebene->Selektionen)
        sel->Markiert = 0;
    TSelectListData* s = aktSelektion(*ebene);
    if (s == nullptr || !s->EntryListe || s->EntryListe->empty())
        return;
    auto dlg = neuerDialog(ObjektWerkzeugSeite::Duplizierung);
    const Extended rMax = GroessererRadius(*ebene);
    dlg->Ebene = ebene;
    dlg->SelectList = s;
    dlg->CheckBoxOriginalLoeschen->show();
    dlg->EinElement = s->EntryListe->size() == 1;
    dlg->WerkzeugDurchmesser = 2 * rMax;
    // The group option is offered only for a single element of type G40. For the kind Schraeg the
    // page also starts with the larger tool radius as offset and with both check boxes set.
    if (dlg->EinElement && s->Befehlstyp == kontur_type::G40) {
        dlg->CheckBoxGruppeSelekt->show();
        if (s->Art == toolpath::selektion_art::Schraeg) {
            dlg->ZEditDuplizVeUmE->SetValueReal(static_cast<double>(rMax));
            dlg->CheckBoxOriginalLoeschen->setChecked(true);
            dlg->CheckBoxGruppeSelekt->setChecked(true);
        }
    }
    const int r = zeigen(*dlg);
    if (dlg->DuplizierungSelektion) {
        // The values are read while the dialog still exists. ToolButtonSS3Click follows only when
        // Uebernehmen reports success; with a result other than OK the duplicates are discarded.
        const TDuplizierWerte w = dlg->DuplizierWerte();
        if (r == ergebnis::OK) {
            if (dlg->DuplizierungSelektion->Uebernehmen(w, fenster_.Dokument->Auftrag().Fenster.SelektionsZaehler))
                fenster_.Dokument->Auftrag().ToolButtonSS3Click(w.OriginalLoeschen);
        } else {
            dlg->DuplizierungSelektion->Verwerfen();
        }
        dlg->DuplizierungSelektion.reset();
    }
    dlg.reset();
    befehlEnde();
}

// ---- between two objects ----

int TKonturObjektWerkzeuge::zweiObjekte(TObjektWerkzeugeDlg& Dlg, const TEbeneData& Ebene,
                                        const TIntDxfEntity& Objekt1, const TIntDxfEntity& Objekt2, bool Shift)
{
    // The dialog works on copies that live only for this call, so it cannot alter the caller's two
    // objects.
    auto a = KopiereDxfEntity(Objekt1);
    auto b = KopiereDxfEntity(Objekt2);
    Dlg.Entity1 = a.get();
    Dlg.Entity2 = b.get();
    Dlg.WerkzeugDurchmesser = 2 * GroessererRadius(Ebene);
    // With Shift no dialog appears: the page is calculated at once from the values the kept dialog
    // holds, and the result counts as OK.
    int r = ergebnis::OK;
    if (!Shift)
        r = zeigen(Dlg);
    else if (Dlg.AktGroupBox == ObjektWerkzeugSeite::Bohr)
        Dlg.BerechneBohr();
    else
        Dlg.BerechneMitte();
    LoescheMarkierung();
    // The kept dialog outlives the copies, so its pointers to them must be cleared before they are
    // destroyed here.
    Dlg.Entity1 = nullptr;
    Dlg.Entity2 = nullptr;
    return r;
}

void TKonturObjektWerkzeuge::WerkzeugDialogMitte(const TIntDxfEntity& Objekt1, const TIntDxfEntity& Objekt2,
                                                 bool Shift)
{
    TEbeneData* ebene = aktEbene();
    if (ebene == nullptr) {
        signalton();
        return;
    }
    ZeichnungGeaendert();
    TObjektWerkzeugeDlg& dlg = gehaltenerDialog(mitte_, ObjektWerkzeugSeite::Mitte);
    const int r = zweiObjekte(dlg, *ebene, Objekt1, Objekt2, Shift);
    // Moving the list out also leaves the kept dialog without an old result for the next call.
    TEntityListePtr liste = std::move(dlg.MitteListe);
    if (r == ergebnis::OK && liste && !liste->empty()) {
        TSelectListData& s = neueSelektion(*ebene);
        const int n = ebene->AktSelektion;
        TIntDxfEntity* zeichnungsElement = Objekt1.Verweis;
        for (auto& e : *liste) {
            // Marks hold the selection index plus one, so that selection 0 differs from no mark
            // and can carry a sign. With index 2 the elements get 3 and the first one -3.
            e->Marke = n + 1;
            e->Verweis = nullptr;
            s.EntryListe->push_back(std::move(e));
        }
        TIntDxfEntity& erstes = *s.EntryListe->front();
        erstes.Marke = -(n + 1);
        // Only the first new element is tied to the first object's drawing element, and in both
        // directions. Both sides have to carry the same negative mark.
        if (zeichnungsElement != nullptr) {
            erstes.Verweis = zeichnungsElement;
            zeichnungsElement->Marke = -(n + 1);
            zeichnungsElement->Verweis = &erstes;
        }
        selektionFertig(*ebene, s);
    }
    ZeichnungGeaendert();
}

void TKonturObjektWerkzeuge::WerkzeugDialogBohr(const TIntDxfEntity& Objekt1, const TIntDxfEntity& Objekt2,
                                                bool Shift)
{
    TEbeneData* ebene = aktEbene();
    if (ebene == nullptr) {
        signalton();
        return;
    }
    ZeichnungGeaendert();
    TObjektWerkzeugeDlg& dlg = gehaltenerDialog(bohr_, ObjektWerkzeugSeite::Bohr);
    // The dialog is kept, so a hole left from an earlier call would otherwise pass for the result
    // of this one.
    dlg.EntityBohrung.reset();
    dlg.SelektPunkt1X = KlickPunkt1X;
    dlg.SelektPunkt1Y = KlickPunkt1Y;
    dlg.SelektPunkt2X = KlickPunkt2X;
    dlg.SelektPunkt2Y = KlickPunkt2Y;
    const int r = zweiObjekte(dlg, *ebene, Objekt1, Objekt2, Shift);
    std::unique_ptr<TIntDxfEntity> bohrung = std::move(dlg.EntityBohrung);
    if (r == ergebnis::OK && bohrung) {
        TSelectListData& s = neueSelektion(*ebene);
        // The hole is the first and only element of its selection and so gets the negative mark:
        // index 0 gives -1.
        bohrung->Marke = -(ebene->AktSelektion + 1);
        bohrung->Verweis = nullptr;
        s.EntryListe->push_back(std::move(bohrung));
        selektionFertig(*ebene, s);
    }
    ZeichnungGeaendert();
}

void TKonturObjektWerkzeuge::WerkzeugDialogRahmen(std::vector<TIntDxfEntity*> Kandidaten)
{
    TEbeneData* ebene = aktEbene();
    if (Kandidaten.empty() || ebene == nullptr) {
        signalton();
        return;
    }
    ZeichnungGeaendert();
    TObjektWerkzeugeDlg& dlg = gehaltenerDialog(rahmen_, ObjektWerkzeugSeite::Rahmen);
    dlg.RahmenListe = std::move(Kandidaten);
    dlg.RahmenBefehlstyp = GetAktSelectWKonturType(fenster_.Dokument->Auftrag().Parameter);
    const int r = zeigen(dlg);
    // The selected elements are not owned here. Both lists are then emptied, so the kept dialog
    // holds no pointers to elements that may be gone by its next use.
    const std::vector<TIntDxfEntity*> auswahl = std::move(dlg.RahmenAuswahl);
    dlg.RahmenAuswahl.clear();
    dlg.RahmenListe.clear();
    LoescheMarkierung();
    TDxf* zeichnung = fenster_.Dokument->Auftrag().Zeichnung;
    // A selection is created only while the button G1 is set; otherwise the choice made in the
    // dialog is dropped.
    if (r == ergebnis::OK && !auswahl.empty() && fenster_.Dokument->Auftrag().Parameter.ToolBarB1 == toolpath::knopf::G1) {
        TSelectListData& s = neueSelektion(*ebene);
        const int n = ebene->AktSelektion;
        for (TIntDxfEntity* k : auswahl) {
            auto kopie = KopiereDxfEntity(*k);
            // Decided before the copy is added, so the first one finds the list empty and gets the
            // negative mark.
            const int marke = s.EntryListe->empty() ? -(n + 1) : n + 1;
            kopie->Marke = marke;
            kopie->Verweis = nullptr;
            const auto index = static_cast<std::size_t>(k->Ordnung);
            // Ordnung serves as index into the drawing's elements. The test for a negative value
            // is needed as well, since the cast above turns it into a huge number. An element
            // without a valid index is still selected, but stays without a link.
            if (zeichnung != nullptr && k->Ordnung >= 0 && index < zeichnung->Elemente.size()) {
                TIntDxfEntity& z = *zeichnung->Elemente[index];
                kopie->Ordnung = z.Ordnung;
                kopie->Verweis = &z;
                z.Marke = marke;
                // The link is taken before the copy moves into the list. The move passes on
                // ownership only, so the address stays valid.
                z.Verweis = kopie.get();
            }
            s.EntryListe->push_back(std::move(kopie));
        }
        selektionFertig(*ebene, s);
    }
    ZeichnungGeaendert();
}

} // namespace veltocam::contour

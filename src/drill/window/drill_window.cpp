// The drilling window's frame: panes, button row, commands and the close question.

#include "drill/window/drill_window.h"

#include "components/filebrowser/explorer_actions.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/language.h"
#include "components/number_field_wheel.h"
#include "components/window_teardown.h"
#include "drill/drill_document.h"
#include "drill/drill_find.h"
#include "drill/window/drill_window_explorer.h"
#include "drill/window/drill_window_pages.h"
#include "drill/window/drill_window_picture.h"
#include "drill/window/drill_window_questions.h"
#include "platform/codepage.h"
#include "platform/error_hook.h"
#include "platform/extension_lists.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "platform/utilities.h"
#include "shell/error_report.h"
#include "shell/frame_bounds.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/picture_handover.h"
#include "shell/settings_files.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenu>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QOpenGLWidget>
#include <QScrollBar>
#include <QWheelEvent>
#include <QDialog>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace veltocam::drill::window {

namespace fb = components::filebrowser;

namespace {

// The text goes to the path as the UTF-8 bytes of toStdString. File names picked in the explorer
// or a dialog pass through here on their way to the document, whereas names the document keeps
// itself are CP1252 strings.
std::filesystem::path alsPfad(const QString& datei)
{
    return std::filesystem::path(datei.toStdString());
}

} // namespace

// Builds the window in a fixed order: questions and document, tool bar, explorer, pages and
// picture, then the connections, and last the texts and the first display. The later steps rely on
// the earlier ones, since the connections and sprachTexte use panes and labels without a null
// test. The stored bounds, shares and variant are not read here but in SetzeDaten.
TVELTO::TVELTO(QWidget* Eltern) : QWidget(Eltern)
{
    setObjectName(QStringLiteral("VELTO"));
    setWindowTitle(QStringLiteral("Velto Bohren"));
    setMinimumSize(600, 400);
    resize(905, 705);
    // The question window comes before the document, which is constructed with a reference to it
    // and asks its questions through it.
    fragen_ = std::make_unique<TBohrFragenFenster>(*this);
    d_ = std::make_unique<TBohrDokument>(*fragen_);
    d_->BenutzerIniDatei = std::filesystem::path(shell::UserIni().FileName());
    // The first extension of the CNC filter becomes the default ending of new programs, without
    // its dot: ".NC" is kept as "NC". A filter that yields nothing leaves "CNC", so the ending is
    // never empty.
    d_->ErsteNCEndung = platform::qStringZuCp1252(
        platform::cp1252ZuQString(EndungAusFilter(platform::DateiFilter().FilterCNC)).remove(QLatin1Char('.')));
    if (d_->ErsteNCEndung.empty())
        d_->ErsteNCEndung = "CNC";
    // The rights test and the two file dialogs are replaceable callbacks. Every user of them here
    // tests for an empty one first and then does nothing, and without a main window the rights
    // count as not given.
    AdminRechteOK = [] { return shell::HauptF() && shell::HauptF()->PasswortAdminRechteOK(); };
    // The program's filters separate their parts with "|", the Qt dialog with ";;", so each bar is
    // swapped: "A (*.CFG)|*.CFG" becomes "A (*.CFG);;*.CFG". The copy is needed because replace
    // changes the string in place. A cancelled dialog returns an empty name, which the callers
    // treat as a cancel.
    SpeichernDialog = [this](const QString& filter, const QString& start) {
        QString f = filter;
        return QFileDialog::getSaveFileName(this, QString(), start, f.replace(QLatin1Char('|'), QLatin1String(";;")));
    };

    OeffnenDialog = [this](const QString& filter, const QString& start) {
        QString f = filter;
        return QFileDialog::getOpenFileName(this, QString(), start, f.replace(QLatin1Char('|'), QLatin1String(";;")));
    };

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);
    toolBar_ = new QToolBar;
    toolBar_->setObjectName(QStringLiteral("ToolBarA"));
    haupt->addWidget(toolBar_);
    // Makes one plain tool button. The number in "Tag" is its help context, which HilfeKontextVon
    // reads before it looks at any pane.
    const auto werkzeug = [this](const char* name, const QString& text, const QString& hinweis) {
        auto* b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hinweis);
        b->setProperty("Tag", 5320);
        toolBar_->addWidget(b);
        return b;
    };
    auto* beenden = werkzeug("ABeenden", QStringLiteral("  F6  "), QStringLiteral("Beenden/Fenster schlie\u00DFen (F6)"));
    auto* hilfe = werkzeug("AHilfe", QStringLiteral("  F1  "), QStringLiteral("Hilfestellung (F1)"));
    toolBar_->addSeparator();
    // The explorer's actions: the tool buttons show them, the idle update enables them.
    const auto aktion = [this](const char* name, const char* knopf, const QString& text, const QString& hinweis,
                               void (TVELTO::*ausfuehren)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hinweis);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setEnabled(false);
        // A short cut with widget context works only for an action that belongs to a widget, so
        // the window itself has to own it; the tool button alone would limit the key to the
        // button's focus.
        addAction(a);
        connect(a, &QAction::triggered, this, shell::MitBericht(this, [this, ausfuehren] { (this->*ausfuehren)(); }));
        auto* b = new QToolButton;
        b->setObjectName(QLatin1String(knopf));
        b->setDefaultAction(a);
        b->setProperty("Tag", 5320);
        toolBar_->addWidget(b);
        return a;
    };
    alleAn_ = aktion("AlleAnW1", "AllePosAnwaehlen", QStringLiteral("  F8  "),
                     QStringLiteral("Alle Eintr\u00E4ge anw\u00E4hlen (F8), mit Shift nach Typ anw\u00E4hlen"),
                     &TVELTO::AlleAnW1Execute);
    alleAn_->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::SHIFT | Qt::Key_F8)});
    alleAb_ = aktion("AlleAbW1", "AllePosAbwaehlen", QStringLiteral("Strg+F8"),
                     QStringLiteral("Alle Eintr\u00E4ge abw\u00E4hlen (Strg+F8)"), &TVELTO::AlleAbW1Execute);
    alleAb_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8));
    toolBar_->addSeparator();
    ausschneiden_ = aktion("Ausschneiden", "ToolButton7", QStringLiteral("Ausschneiden"),
                           QStringLiteral("Die markierten Objekte in die Zwischenablage ausschneiden (Strg+X)"),
                           &TVELTO::AusschneidenExecute);
    kopieren_ = aktion("Kopieren", "ToolButton6", QStringLiteral("Kopieren"),
                       QStringLiteral("Die markierten Objekte in die Zwischenablage kopieren (Strg+C)"),
                       &TVELTO::KopierenExecute);
    einfuegen_ = aktion("Einfuegen", "Einfuegen2", QStringLiteral("Einf\u00FCgen"),
                        QStringLiteral("Die Objekte der Zwischenablage einf\u00FCgen (Strg+V)"), &TVELTO::EinfuegenExecute);
    loeschen_ = aktion("Loeschen", "ToolButton12", QStringLiteral("L\u00F6schen"),
                       QStringLiteral("Die markierten Objekte l\u00F6schen (Entf)"), &TVELTO::LoeschenExecute);
    toolBar_->addSeparator();
    auto* vergleichen = werkzeug("VergleichenA", QStringLiteral("Vergleichen"), QStringLiteral("Vergleichen"));
    bauePopupMenuE(werkzeug("Einstellungen", QStringLiteral("Einstellung"), QStringLiteral("Einstellungen")));
    horzKnopf_ = werkzeug("ToolButtonHorz", QStringLiteral("Horizontal"), QStringLiteral("Register \u00FCber dem Bild"));
    vertKnopf_ = werkzeug("ToolButtonVert", QStringLiteral("Vertikal"), QStringLiteral("Register neben dem Bild"));
    // The two arrangement buttons are checkable but form no exclusive group.
    // SetztePanelKonverterPositionen sets both check marks on each click, which also restores the
    // mark when the active button is clicked and Qt has just unchecked it.
    horzKnopf_->setCheckable(true);
    vertKnopf_->setCheckable(true);
    auto* baumKnopf = baumKnopf_ = werkzeug("ToolButtonBaum", QStringLiteral("Explorer"), QStringLiteral("Explorer ein/aus"));
    baumKnopf->setCheckable(true);
    // The check mark is set before toggled is connected. At this point the explorer does not exist
    // yet, and the connected handler would use its pointer.
    baumKnopf->setChecked(true);

    auto* splitter = splitterR_ = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("SplitterR"));
    haupt->addWidget(splitter, 1);
    explorer_ = new TBohrExplorer(this);
    splitter->addWidget(explorer_);

    auto* ergVor = new QWidget;
    ergVor->setObjectName(QStringLiteral("PanelErgVor"));
    auto* el = new QVBoxLayout(ergVor);
    el->setContentsMargins(0, 0, 0, 0);
    groupBoxVor_ = new QGroupBox;
    groupBoxVor_->setObjectName(QStringLiteral("GroupBoxVor"));
    el->addWidget(groupBoxVor_);
    auto* gl = new QVBoxLayout(groupBoxVor_);
    auto* panelVor = new QWidget;
    panelVor->setObjectName(QStringLiteral("PanelVor"));
    auto* pl = new QHBoxLayout(panelVor);
    pl->setContentsMargins(0, 0, 0, 0);
    const auto knopf = [&](const char* name, const QString& text, const QString& hinweis) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hinweis);
        pl->addWidget(b);
        return b;
    };
    laden_ = knopf("BitBtn9", QStringLiteral("Laden"), QStringLiteral("Aktuelles Objekt in Konverter Laden (Leertaste)"));
    bild_ = knopf("BildansichtOeffnen", QStringLiteral("Bild"), QStringLiteral("Aktuelles Objekt in Gro\u00DFformat anzeigen"));
    drucken_ = knopf("DruckAusg", QStringLiteral("Drucken"), QStringLiteral("Objekt auf Drucker ausgeben"));
    suchen_ = knopf("SuchenTextDialog", QStringLiteral("Suchen"), QStringLiteral("Suchen nach Text (Platzhalter ist ?)"));
    sichern_ = knopf("VorschauSichern", QStringLiteral("Sichern"), QStringLiteral("Sichern"));
    sichernAls_ = knopf("VorschauSichernAls", QStringLiteral("Sichern als"), QStringLiteral("Sichern als"));
    labelZeileVon_ = new QLabel;
    labelZeileVon_->setObjectName(QStringLiteral("LabelZeileVon"));
    pl->addWidget(labelZeileVon_);
    pl->addStretch();
    gl->addWidget(panelVor);
    labelKInfo_ = new QLabel;
    labelKInfo_->setObjectName(QStringLiteral("LabelKInfo"));
    labelKInfo_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    gl->addWidget(labelKInfo_, 1);
    panelKonverter_ = new QWidget;
    panelKonverter_->setObjectName(QStringLiteral("PanelKonverter"));
    auto* kl = new QVBoxLayout(panelKonverter_);
    kl->setContentsMargins(0, 0, 0, 0);
    // Pages and picture area are made without a parent and work on the same document. The splitter
    // becomes their parent when they are added, and that settles their ownership.
    seiten_ = new TBohrSeiten(*d_, nullptr);
    // The pages above, the picture below.
    splitterMemo_ = new QSplitter(Qt::Vertical);
    splitterMemo_->setObjectName(QStringLiteral("SplitterMemo"));
    splitterMemo_->addWidget(seiten_);
    bildFlaeche_ = new TBohrBildFlaeche(*d_, nullptr);
    splitterMemo_->addWidget(bildFlaeche_);
    splitterMemo_->setStretchFactor(0, 1);
    splitterMemo_->setStretchFactor(1, 1);
    splitterMemo_->setSizes({400, 400});
    // Sets the orientation and both check marks once, so splitter, pane and buttons must exist by
    // now. The window is not visible yet, so no share is measured or applied in this call.
    SetztePanelKonverterPositionen(true);
    kl->addWidget(splitterMemo_);
    gl->addWidget(panelKonverter_, 1);
    splitter->addWidget(ergVor);
    splitter->setStretchFactor(1, 3);

    connect(beenden, &QAbstractButton::clicked, this, shell::MitBericht(beenden, [this] { close(); }));
    connect(hilfe, &QAbstractButton::clicked, this,
            shell::MitBericht(hilfe, [] { shell::HilfeKontextOeffnen(HilfeKontextFenster); }));
    bindeAktion(vergleichen, &TVELTO::VergleichenClick);
    connect(horzKnopf_, &QToolButton::clicked, this,
            shell::MitBericht(horzKnopf_, [this] { SetztePanelKonverterPositionen(true); }));
    connect(vertKnopf_, &QToolButton::clicked, this,
            shell::MitBericht(vertKnopf_, [this] { SetztePanelKonverterPositionen(false); }));
    // The connection is on toggled, not clicked, because BitBtn9Click and LadeDatei show and hide
    // the explorer by setting the check mark from code, and clicked would not report that.
    connect(baumKnopf, &QToolButton::toggled, this, shell::MitBericht(baumKnopf, [this](bool an) { explorer_->setVisible(an); }));
    bindeAktion(laden_, &TVELTO::BitBtn9Click);
    bindeAktion(suchen_, &TVELTO::SuchenTextDialogClick);
    bindeAktion(drucken_, &TVELTO::DruckAusgClick);
    bindeAktion(bild_, &TVELTO::BildansichtOeffnenClick);
    bindeAktion(sichern_, &TVELTO::VorschauSichernClick);
    bindeAktion(sichernAls_, &TVELTO::VorschauSichernAlsClick);
    connect(explorer_, &TBohrExplorer::LadenGewuenscht, this, shell::MitBericht(explorer_, this, &TVELTO::BitBtn9Click));
    connect(seiten_, &TBohrSeiten::StartGeklickt, this, shell::MitBericht(seiten_, this, &TVELTO::DXFnachNCPClick));
    connect(seiten_, &TBohrSeiten::VorlageLadenGeklickt, this, shell::MitBericht(seiten_, this, &TVELTO::VorlageLaden));
    connect(seiten_, &TBohrSeiten::VarianteSichernGeklickt, this, shell::MitBericht(seiten_, this, &TVELTO::VarianteSichern));
    connect(seiten_, &TBohrSeiten::ErsetzenGeklickt, this, shell::MitBericht(seiten_, this, &TVELTO::SpeedButton10Click));
    // The fields are gathered into the document before the variant is chosen. The other way round,
    // the old contents of the pages would overwrite what the new variant has just brought in.
    connect(seiten_, &TBohrSeiten::VarianteGewaehlt, this, shell::MitBericht(seiten_, [this](const QString& name) {
                seiten_->SammleInsDokument();
                d_->WaehleVariante(platform::qStringZuCp1252(name));
                zeigeDokument();
            }));
    // suchText_ is a copy of the memo text that Suche keeps between calls. Any edit makes its
    // positions wrong, so it is emptied here and fetched again by the next search.
    connect(seiten_, &TBohrSeiten::TextGeaendert, this, shell::MitBericht(seiten_, [this] {
                sichern_->setEnabled(true);
                suchText_.clear();
                suchKlein_ = false;
            }));
    // The search copy belongs to the memo of the page just left and is dropped. The picture is
    // switched before the labels are refreshed, because zeigeBeschriftungen asks which picture is
    // active to decide where the labels stand.
    connect(seiten_, &TBohrSeiten::SeiteGewechselt, this, shell::MitBericht(seiten_, [this] {
                suchText_.clear();
                suchKlein_ = false;
                zeigeZeile();
                zeigeBildDerSeite();
                zeigeSeitenKnoepfe();
                zeigeBeschriftungen();
            }));
    connect(seiten_, &TBohrSeiten::CursorBewegt, this, shell::MitBericht(seiten_, [this] {
                zeigeZeile();
                // The caret's line marks its hole in the program picture.
                if (seiten_->AktSeite() == TBohrSeite::CNC && bildFlaeche_->NCPBildAktiv()) {
                    const int zeile = seiten_->MemoZeile();
                    // Moving the caret within a line changes nothing in the picture, so the pages
                    // are gathered and the hole is looked up only when the line differs from the
                    // last one marked.
                    if (zeile != d_->NCPLetzteZeile) {
                        seiten_->SammleInsDokument();
                        bildFlaeche_->SetzeImage2NachMemo1NCP(zeile);
                    }
                }
            }));
    // The way back of the caret link: a click on a hole or stroke selects the program line that
    // made it.
    connect(bildFlaeche_, &TBohrBildFlaeche::ZeileGewaehlt, this, shell::MitBericht(bildFlaeche_, [this](int zeile) {
                seiten_->WaehleProgrammZeile(zeile);
                zeigeZeile();
            }));
    connect(seiten_, &TBohrSeiten::DrehenGeklickt, this, shell::MitBericht(seiten_, [this](bool uhrzeigersinn) {
                d_->DreheZeichnung(seiten_->DrehWinkel(), uhrzeigersinn);
                zeichnungVeraendert();
            }));
    // A stretch the document refuses returns false, and the picture with its zoom then stays as it
    // is.
    connect(seiten_, &TBohrSeiten::DehnenGeklickt, this, shell::MitBericht(seiten_, [this] {
                if (d_->DehneZeichnung(seiten_->DehnProzent()))
                    zeichnungVeraendert();
            }));
    connect(seiten_, &TBohrSeiten::SpiegelnGeklickt, this, shell::MitBericht(seiten_, [this](bool inX) {
                d_->SpiegeleZeichnung(inX);
                zeichnungVeraendert();
            }));
    // The signal carries the axes as a plain number that is cast to the document's enumeration, so
    // the values the page sends must match its enumerators. When the document cannot set the zero
    // point, fields and picture stay untouched; otherwise the fields are shown again, since the
    // call has changed what they display.
    connect(seiten_, &TBohrSeiten::NullpunktAufObjektGeklickt, this, shell::MitBericht(seiten_, [this](int achsen) {
                if (!d_->SetzeNullpunktAufObjekt(static_cast<TBohrDokument::TNullpunktAchsen>(achsen)))
                    return;
                seiten_->ZeigeFelder();
                bildFlaeche_->BilderGeaendert();
            }));
    // The signal brings no values. They are read from the settings, so the page must have written
    // ZEditOffsetX and ZEditOffsetY there before it emits. The labels are refreshed too, because
    // in the drawing they stand relative to the offset.
    connect(seiten_, &TBohrSeiten::OffsetGeaendert, this, shell::MitBericht(seiten_, [this] {
                d_->SetzeNullpunktOffset(d_->Einstellungen.GetReal("ZEditOffsetX"), d_->Einstellungen.GetReal("ZEditOffsetY"));
                bildFlaeche_->BilderGeaendert();
                zeigeBeschriftungen();
            }));
    connect(seiten_, &TBohrSeiten::DurchmesserGeaendert, this, shell::MitBericht(seiten_, [this] {
                // The drawing marks the holes of the new diameter.
                bildFlaeche_->BilderGeaendert();
            }));
    connect(seiten_, &TBohrSeiten::AblaufGeaendert, this, shell::MitBericht(seiten_, [this](bool an) {
                d_->SetzeAblauf(an);
                bildFlaeche_->BilderGeaendert();
            }));
    connect(seiten_, &TBohrSeiten::BeschriftungenGeaendert, this,
            shell::MitBericht(seiten_, [this] { zeigeBeschriftungen(); }));
    // These callbacks give the picture area what it needs from the pages without knowing them: the
    // current edits, whether labels may be dragged, which coordinates to show, and translated
    // texts.
    bildFlaeche_->Sammeln = [this] { seiten_->SammleInsDokument(); };
    bildFlaeche_->BeschriftungenBeweglich = [this] { return seiten_->AktSeite() != TBohrSeite::CNC; };
    connect(bildFlaeche_, &TBohrBildFlaeche::BeschriftungGewaehlt, this,
            shell::MitBericht(bildFlaeche_, [this](int index) { seiten_->WaehleBeschriftung(index); }));
    connect(bildFlaeche_, &TBohrBildFlaeche::BeschriftungVerschoben, this,
            shell::MitBericht(bildFlaeche_, [this](Extended dx, Extended dy) { seiten_->VerschiebeBeschriftung(dx, dy); }));
    // Coordinates are relative to the zero point on every page except the drawing page, the
    // program page and when no page is active.
    bildFlaeche_->RelativZumNullpunkt = [this] {
        const TBohrSeite s = seiten_->AktSeite();
        return s != TBohrSeite::DXF && s != TBohrSeite::CNC && s != TBohrSeite::Keine;
    };
    bildFlaeche_->Text = [this](int nummer, const QString& deutsch) { return tx(nummer, deutsch); };
    // While the timed run goes on, the controls around the picture are locked, but the picture
    // area itself is not in the list and stays usable. At the end all of them are enabled at once,
    // so zeigeZustand must follow to turn off again what needs a loaded file.
    bildFlaeche_->ZeitLaeuft = [this](bool laeuft) {
        const std::initializer_list<QWidget*> teile = {toolBar_, seiten_, explorer_, laden_, bild_,
                                                       drucken_, suchen_, sichern_, sichernAls_};
        for (QWidget* w : teile)
            w->setEnabled(!laeuft);
        if (!laeuft)
            zeigeZustand();
    };

    // Short cuts of the window: F6 closes, F1 helps, Ctrl+F finds, F3 finds the next.
    const auto kurz = [this](const QKeySequence& taste, const std::function<void()>& aktion) {
        auto* k = new QShortcut(taste, this);
        k->setContext(Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, shell::MitBericht(k, aktion));
    };
    kurz(QKeySequence(Qt::Key_F6), [this] { close(); });
    kurz(QKeySequence(Qt::Key_F1), [] { shell::HilfeKontextOeffnen(HilfeKontextFenster); });
    kurz(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { SuchenTextDialogClick(); });
    // F3 repeats the last search with the options it was made with, whether or not the find dialog
    // is open. Before the first search there is no text and the key does nothing.
    kurz(QKeySequence(Qt::Key_F3), [this] {
        if (!letzteSuche_.isEmpty())
            Suche(letzteSuche_, letzteGrossKlein_, letztesGanzesWort_);
    });

    // Help contexts: the window, the conversion pane, the file list and its options, the folder
    // tree, the turn and stretch fields; a control without its own takes its pane's.
    setProperty("HelpContext", HilfeKontextFenster);
    ergVor->setProperty("HelpContext", 5720);
    explorer_->setProperty("HelpContext", 5420);
    if (QWidget* baum = explorer_->Baum())
        baum->setProperty("HelpContext", 5520);
    // Direct help: a right click on a button or check box offers the help of its context.
    direkthilfeMenue_ = new QMenu(this);
    direkthilfeMenue_->setObjectName(QStringLiteral("PopupMenuDirekthilfe"));
    QAction* direkt = direkthilfeMenue_->addAction(QStringLiteral("&Direkthilfe"));
    direkt->setObjectName(QStringLiteral("Direkthilfe1"));
    connect(direkt, &QAction::triggered, this,
            shell::MitBericht(direkt, [this] { shell::HilfeKontextOeffnen(direkthilfeKontext_); }));

    // The window sees the wheel and the right clicks before its controls do; an unfocused
    // combo box ends the turn here (radUeber).
    qApp->installEventFilter(this);
    components::AuswahlfelderMitEigenerRadRegel(this);

    // Qt has no idle event: the action states follow on a short timer while the window lives.
    auto* leerlauf = new QTimer(this);
    leerlauf->setInterval(50);
    connect(leerlauf, &QTimer::timeout, this, [this] { ActionListAUpdate(); });
    leerlauf->start();

    // The texts come first because the later display steps build on labels and page titles that
    // exist. The variant list is read before zeigeDokument, so the pages already find it when they
    // are filled.
    sprachTexte();
    SetzeEinstellungenNachOptionen();
    d_->LeseVariantenEndungen();
    zeigeDokument();
    components::SpracheBeimErzeugen(this);
}

TVELTO::~TVELTO()
{
    // No filter, field or timer of the window runs on it once it is half gone.
    components::FensterAbbauBeginnen(*this);
    // The picture panes refer to the document's drawings: they go before the document.
    delete bildFlaeche_;
    bildFlaeche_ = nullptr;
}

// Ties a button to a handler without parameters; the checked state that clicked delivers is
// dropped. The wrapper reports exceptions, which must not travel through Qt's signal delivery.
void TVELTO::bindeAktion(QAbstractButton* Knopf, void (TVELTO::*Aktion)())
{
    connect(Knopf, &QAbstractButton::clicked, this, shell::MitBericht(Knopf, [this, Aktion] { (this->*Aktion)(); }));
}

QString TVELTO::tx(int Nummer, const QString& Deutsch) const
{
    return components::GetSprachText(this, Nummer, Deutsch);
}

// Sets every text the window builds itself, at construction and again on each language switch, so
// it must be repeatable: the info text is assembled from nothing each time. The closing
// zeigeZustand renews the title and the line display in the new language.
void TVELTO::sprachTexte()
{
    QString info = tx(7, QStringLiteral("Konverter Bohren")) + QStringLiteral("\r\r");
    info += tx(8, QStringLiteral("Info DXF konvertieren/anzeigen:")) + QStringLiteral("\r \r");
    // These lines hold UTF-8 bytes and are read with fromUtf8. The literal split after \xA4 is
    // necessary, because the "c" that follows is a hex digit and would otherwise be taken into the
    // escape.
    const char* dxf[] = {
        " - auf der linken Seite eine DXF Datei markieren",
        " - mit der Leertaste, rechte Maustaste oder Seiten-Lupe-Symbol, Laden",
        " - im das Register Konvertierung wechseln",
        " - in den Registern Kopf, Hauptteil und Fu\xC3\x9F ihre Einstellungen vornehmen",
        " - mit der Schaltfl\xC3\xA4" "che DXF->CNC die Konvertierung starten",
        " - im Register CNC k\xC3\xB6nnen Sie das Programm noch von Hand nach bearbeiten",
        " - das CNC Programm sichern",
    };
    // The seven lines use the text numbers 9 to 15: i = 0 gives 9, i = 6 gives 15. The next
    // heading has the fixed number 16, so an eighth line here would collide with it.
    for (int i = 0; i < 7; ++i)
        info += tx(9 + i, QString::fromUtf8(dxf[i])) + QLatin1Char('\r');
    info += QStringLiteral("  \r  \r");
    info += tx(16, QStringLiteral("Info CNC bearbeiten/anzeigen:")) + QStringLiteral("\r \r");
    info += tx(17, QStringLiteral(" - auf der linken Seite eine CNC Datei markieren")) + QLatin1Char('\r');
    info += tx(18, QStringLiteral(" - mit der Leertaste, rechte Maustaste oder Seiten-Lupe Symbol, Laden")) + QLatin1Char('\r');
    info += tx(19, QStringLiteral(" - falls ge\u00E4ndert, das CNC Programm sichern")) + QLatin1Char('\r');
    // The text is built with "\r" as line end, as the language texts use it, and turned into "\n"
    // only here, which is what the label breaks lines on.
    labelKInfo_->setText(info.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    seiten_->SonstigeDateiText = tx(49, QStringLiteral("Sonstige Datei"));
    seiten_->ZeigeSeitenTitel();
    zeigeZustand();
}

// The filter sits on the application and sees the events of all its objects, so the type test
// comes first and lets everything but wheel and context menu events through at once. Returning
// false passes an event on, true ends it.
bool TVELTO::eventFilter(QObject* Objekt, QEvent* e)
{
    if (e->type() != QEvent::Wheel && e->type() != QEvent::ContextMenu)
        return QWidget::eventFilter(Objekt, e);
    auto* w = qobject_cast<QWidget*>(Objekt);
    // Objects that are not widgets and widgets outside this window are left alone. isAncestorOf is
    // also false for the window itself, so events aimed directly at its own surface pass through
    // as well.
    if (!w || !isAncestorOf(w))
        return false;
    if (e->type() == QEvent::ContextMenu) {
        // Buttons that bring their own menu keep it.
        auto* knopf = qobject_cast<QAbstractButton*>(w);
        // Only buttons get the direct help menu; a right click on a memo, list or field keeps its
        // own behaviour.
        if (!knopf || knopf->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        return shell::ImEreignis(this, [&] {
            DirektHilfePopup(knopf, static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        });
    }
    return shell::ImEreignis(this, [&] { return radUeber(w, static_cast<QWheelEvent*>(e)); });
}

// Finds the help context from the inside outwards. A tool button of the bar answers 5320 from its
// tag; the load button has no number of its own, so the search climbs through its panes to
// PanelErgVor and returns 5720. An unset property reads as 0 and means "ask the parent".
int TVELTO::HilfeKontextVon(const QWidget* Steuerelement) const
{
    // Tool buttons carry their context in their tag; any other control takes the context of
    // the nearest pane that names one.
    if (qobject_cast<const QToolButton*>(Steuerelement) && Steuerelement->property("Tag").toInt() != 0)
        return Steuerelement->property("Tag").toInt();
    for (const QWidget* w = Steuerelement; w; w = w->parentWidget()) {
        const int kontext = w->property("HelpContext").toInt();
        if (kontext != 0)
            return kontext;
        // The window's own context has been tested just above, so the climb ends here and never
        // picks up a number from the main window.
        if (w == this)
            break;
    }
    return HilfeKontextFenster;
}

// popup returns before the user has chosen anything, so the context is kept in
// direkthilfeKontext_, from which the menu's action reads it when it is triggered.
void TVELTO::DirektHilfePopup(QWidget* Steuerelement, const QPoint& BildschirmPunkt)
{
    direkthilfeKontext_ = HilfeKontextVon(Steuerelement);
    if (shell::HauptF())
        shell::HauptF()->DirektHilfeKontext = direkthilfeKontext_;
    direkthilfeMenue_->popup(BildschirmPunkt);
}

// Decides what a wheel turn does; true means it is used up here. The order of the tests counts: a
// combo box is judged before the scroll areas, otherwise an unfocused one inside a scroll box
// would scroll its surroundings instead of simply ignoring the wheel.
bool TVELTO::radUeber(QWidget* Ziel, QWheelEvent* e)
{
    // A combo box that does not have the focus never changes by the wheel.
    for (QWidget* w = Ziel; w && w != this; w = w->parentWidget())
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return !combo->hasFocus();
    // A number field with the focus takes the wheel itself; one without passes it on to here.
    if (components::ZahlenfeldNimmtRad(Ziel))
        return false;
    // Memos, lists and scroll boxes: Shift scrolls sideways by a line, Ctrl by a page, Alt to
    // the end (down) or the start (up), no key three lines.
    QAbstractScrollArea* flaeche = nullptr;
    // Takes the nearest scroll area above the control under the mouse, so an inner memo scrolls
    // before the box around it. When the mouse is over an OpenGL surface the event passes on, and
    // the picture can use the wheel itself.
    for (QWidget* w = Ziel; w && w != this && !flaeche; w = w->parentWidget())
        flaeche = qobject_cast<QAbstractScrollArea*>(w);
    if (!flaeche || qobject_cast<QOpenGLWidget*>(Ziel))
        return false;
    // With Alt held, Qt can report the turn as horizontal with a y of 0. The x value then stands
    // in, otherwise the Alt case below would never be reached.
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    if (delta == 0)
        return false;
    // Only the direction counts, not the size of the turn: with a single step of 20, any downward
    // event moves the area by 60. The modifiers are tested in order, so Shift wins over Ctrl and
    // Ctrl over Alt. The scroll bars limit the value to their range.
    const bool runter = delta < 0;
    const Qt::KeyboardModifiers m = e->modifiers();
    QScrollBar* senkrecht = flaeche->verticalScrollBar();
    QScrollBar* waagrecht = flaeche->horizontalScrollBar();
    if (m & Qt::ShiftModifier) {
        waagrecht->setValue(waagrecht->value() + (runter ? 1 : -1) * waagrecht->singleStep());
    } else if (m & Qt::ControlModifier) {
        senkrecht->setValue(senkrecht->value() + (runter ? 1 : -1) * senkrecht->pageStep());
    } else if (m & Qt::AltModifier) {
        senkrecht->setValue(runter ? senkrecht->maximum() : senkrecht->minimum());
    } else {
        senkrecht->setValue(senkrecht->value() + (runter ? 3 : -3) * senkrecht->singleStep());
    }
    // The turn counts as used even when the bar already stands at its end, so an outer area does
    // not start to scroll in its place.
    return true;
}

// Language switches arrive as an event of their own type. It is always answered as handled, even
// when the preparation says that nothing is to be done, and the texts are set again only when it
// agrees.
bool TVELTO::event(QEvent* e)
{
    if (auto* s = components::SprachUmschaltenEvent::aus(e)) {
        if (components::SprachUmschaltenVorbereiten(this, *s))
            sprachTexte();
        return true;
    }
    return QWidget::event(e);
}

// Called by the timer. The actions follow the focus between file list and folder tree, and neither
// pane reports its state here, so everything is asked anew each time.
void TVELTO::ActionListAUpdate()
{
    try {
        explorer_->VerlaufKnoepfeSetzen([this](int nummer, const QString& deutsch) { return tx(nummer, deutsch); });
        const fb::TExplorerAktionen a = fb::ExplorerAktionenNachFokus(explorer_->Liste(), explorer_->Baum());
        einfuegen_->setEnabled(a.Einfuegen);
        loeschen_->setEnabled(a.Loeschen);
        kopieren_->setEnabled(a.Kopieren);
        ausschneiden_->setEnabled(a.Ausschneiden);
        alleAn_->setEnabled(a.AlleAnW1);
        alleAb_->setEnabled(a.AlleAbW1);
    } catch (const std::exception&) {
        // The idle update runs many times a second: a lasting failure is reported once.
        platform::AusnahmeEinmalBerichten("TVELTO.ActionListAUpdate");
    }
}

// ---- the explorer's clipboard and selection actions ----

void TVELTO::AusschneidenExecute()
{
    fb::ExplorerBefehlAusfuehren(explorer_->Liste(), explorer_->Baum(), fb::TExplorerBefehl::Ausschneiden);
}

void TVELTO::KopierenExecute()
{
    fb::ExplorerBefehlAusfuehren(explorer_->Liste(), explorer_->Baum(), fb::TExplorerBefehl::Kopieren);
}

void TVELTO::EinfuegenExecute()
{
    fb::ExplorerBefehlAusfuehren(explorer_->Liste(), explorer_->Baum(), fb::TExplorerBefehl::Einfuegen);
}

void TVELTO::LoeschenExecute()
{
    fb::ExplorerBefehlAusfuehren(explorer_->Liste(), explorer_->Baum(), fb::TExplorerBefehl::Loeschen);
}

// The focus is tested again although the action is enabled by it, since its state can be up to one
// timer interval old when the key arrives.
void TVELTO::AlleAnW1Execute()
{
    if (!fb::HatFokus(explorer_->Liste()))
        return;
    shell::TSanduhr sanduhr;
    explorer_->Liste()->selectAll();
}

void TVELTO::AlleAbW1Execute()
{
    if (!fb::HatFokus(explorer_->Liste()))
        return;
    shell::TSanduhr sanduhr;
    explorer_->Liste()->clearSelection();
}

// ---- main window hand-over ----

void TVELTO::FormResize() {}

// Second step after construction. The explorer must be initialised before the view is read,
// because the reading sets the tree's share and, for the standard view, already stores the
// explorer's settings again.
void TVELTO::SetzeDaten(QObject* /*sender*/)
{
    explorer_->Initialisieren();
    LeseAnsichtEinstellungen();
    layoutBereit_ = true;
}

namespace {
constexpr const char* ansichtSektion = "Einstellungen-KonvF";
}

// Returns the widget whose bounds count. The watcher for the normal position is made on the first
// call and stays with the widget found then, so the first call has to come after the window has
// been put into its MDI frame.
QWidget* TVELTO::rahmen()
{
    // The bounds belong to the window's MDI frame; a window without one keeps its own.
    QWidget* r = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!r)
        r = this;
    if (!normalLage_)
        normalLage_ = new shell::TNormalLage(r);
    return r;
}

// Stores one part of the view, or all of them, in the user's ini file and writes the file at the
// end. Values are written only where the window can measure them sensibly at the moment; for the
// others the stored value remains.
void TVELTO::SichereAnsichtEinstellungen(TAnsichtTeil Teil)
{
    platform::IniDatei& ini = shell::UserIni();
    // "Alles" covers the parts of this window only. The main window's place is not included, which
    // is why SichereAnsichtBeimSchliessen stores it separately.
    const bool alles = Teil == TAnsichtTeil::Alles;
    if (Teil == TAnsichtTeil::HauptFenster && shell::HauptF())
        shell::HauptF()->SchreibeFensterPlatz();
    if (alles || Teil == TAnsichtTeil::Fenster) {
        // Storing bounds also ends the standard view: with this switch off,
        // LeseAnsichtEinstellungen takes the stored values the next time.
        ini.WriteBool(ansichtSektion, "AufStandardZurueksetzen", false);
        QWidget* r = rahmen();
        QRect lage = r->geometry();
        // A minimised, maximised or full-screen frame reports the bounds of that state. The last
        // normal bounds are stored instead when they are known, so that restoring the window later
        // gives its former size.
        if (r->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            if (const auto* normal = dynamic_cast<const shell::TNormalLage*>(normalLage_); normal && normal->Lage.isValid())
                lage = normal->Lage;
        ini.WriteInteger(ansichtSektion, "Top", lage.top());
        ini.WriteInteger(ansichtSektion, "Left", lage.left());
        ini.WriteInteger(ansichtSektion, "Width", lage.width());
        ini.WriteInteger(ansichtSektion, "Height", lage.height());
        ini.WriteString(ansichtSektion, "WindowState", shell::FensterZustandText(r->windowState()));
    }
    if (alles || Teil == TAnsichtTeil::Pfad) {
        const QString ordner = explorer_->AktOrdner();
        if (!ordner.isEmpty())
            ini.WriteString(ansichtSektion, "PathExplorerVT1AktFolderPARSING", platform::qStringZuCp1252(ordner));
    }
    if (alles || Teil == TAnsichtTeil::Konverter) {
        ini.WriteString(ansichtSektion, "ComboBoxVariante", d_->Variante);
        // The settings in the document may lag behind the fields on the pages, so these are
        // gathered first; otherwise the last entries would be missing in the file.
        seiten_->SammleInsDokument();
        SichereKonverterEinstelungen(ini, ansichtSektion, d_->Einstellungen);
    }
    if (alles || Teil == TAnsichtTeil::Aufteilung) {
        const QList<int> groessen = splitterR_->sizes();
        const int summe = groessen.value(0) + groessen.value(1);
        // Stored is the share of the right pane in percent: sizes of 300 and 900 give 100 * 900 /
        // 1200 = 75. A hidden explorer counts as 0 and would give 100, so the share is left alone
        // while it is hidden.
        if (summe > 0 && explorer_->isVisible())
            ini.WriteFloat(ansichtSektion, "PanelErgVorWidthSave", 100.0L * groessen.value(1) / summe);
        // The share of the pages beside or above the picture, and the arrangement.
        const QList<int> memo = splitterMemo_->sizes();
        const int summeMemo = memo.value(0) + memo.value(1);
        // Here the share of the first part, the pages, is meant, unlike the right pane's share
        // above. Index 0 belongs to the arrangement one above the other, index 1 to the one side
        // by side; only the active one can be measured, while both are written.
        if (summeMemo > 0 && panelKonverter_->isVisible())
            memoAnteil_[horizontal_ ? 0 : 1] = 100.0L * memo.value(0) / summeMemo;
        ini.WriteFloat(ansichtSektion, "PageControl1HeightSave", memoAnteil_[0]);
        ini.WriteFloat(ansichtSektion, "PageControl1WidthSave", memoAnteil_[1]);
        ini.WriteBool(ansichtSektion, "ToolButtonHorz", horizontal_);
        if (explorer_->isVisible())
            ini.WriteFloat(ansichtSektion, "PanelPVT1HorHeightSave", explorer_->BaumAnteil());
    }
    if (alles && explorer_->Liste())
        explorer_->Liste()->SichereEinstellungen(0);
    ini.UpdateFile();
}

// Builds the settings menu from a table. Each item has two uses, told apart by where it is
// clicked: on the check mark it flips a switch, on the text it stores that part at once
// (AnsichtSichernClick).
void TVELTO::bauePopupMenuE(QToolButton* Knopf)
{
    popupMenuE_ = new QMenu(this);
    popupMenuE_->setObjectName(QStringLiteral("PopupMenuE"));
    // The member pointer names the switch whose state the item shows. AnsichtSichernClick picks
    // the switch to flip by the enumeration value instead, so a new item must name the same switch
    // in both places.
    struct Punkt {
        const char* name;
        const char* text;
        TAnsichtPunkt punkt;
        bool shell::ProgrammEinstellungen::*schalter;
    };
    using E = shell::ProgrammEinstellungen;
    static const Punkt punkte[] = {
        {"AnsichtHauptFensterPosUndGroeseSichern1", "Haupt-Fenster Ansicht Pos und Gr\u00F6\u00DFe sichern",
         TAnsichtPunkt::HauptFenster, &E::AnsichtHauptFensterPosUndGroeseSichern1},
        {"AnsichtAllesSichern1", "Ansicht alles sichern", TAnsichtPunkt::Alles, &E::AnsichtAllesSichern1},
        {"AnsichtFensterPosUndGroeseSichern1", "Ansicht Fenster Pos und Gr\u00F6\u00DFe sichern", TAnsichtPunkt::Fenster,
         &E::AnsichtFensterPosUndGroeseSichern1},
        {"AnsichtFensterAufteilungSichern1", "Ansicht Fenster Aufteilung sichern", TAnsichtPunkt::Aufteilung,
         &E::AnsichtFensterAufteilungSichern1},
        {"AnsichtPfadEinstellungenSichern1", "Ansicht Pfad-Einstellungen sichern", TAnsichtPunkt::Pfad,
         &E::AnsichtPfadEinstellungenSichern1},
        {"AnsichtKonverterEinstelungenSichern1", "Konverter-Variantenauswahl sichern", TAnsichtPunkt::Konverter,
         &E::AnsichtKonverterEinstelungenSichern1},
        {"AnsichtExplorerbeimladenausblenden1", "Explorer beim laden ausblenden", TAnsichtPunkt::ExplorerAusblenden,
         &E::AnsichtExplorerBeimLadenAusblenden1},
    };
    std::vector<std::pair<QAction*, bool E::*>> haken;
    for (const Punkt& p : punkte) {
        QAction* a = popupMenuE_->addAction(QString::fromUtf8(p.text));
        a->setObjectName(QLatin1String(p.name));
        a->setCheckable(true);
        haken.emplace_back(a, p.schalter);
        const TAnsichtPunkt punkt = p.punkt;
        connect(a, &QAction::triggered, this, shell::MitBericht(this, [this, punkt, Knopf] {
                    // The position is taken relative to the menu when the action is triggered,
                    // since the signal itself does not say where the item was hit.
                    const int x = popupMenuE_->mapFromGlobal(QCursor::pos()).x();
                    // A flipped check mark opens the menu again.
                    if (AnsichtSichernClick(punkt, x))
                        QTimer::singleShot(0, Knopf, [Knopf] { Knopf->showMenu(); });
                }));
        if (punkt == TAnsichtPunkt::HauptFenster)
            popupMenuE_->addSeparator();
    }
    popupMenuE_->addSeparator();
    QAction* zurueck = popupMenuE_->addAction(QStringLiteral("Ansicht/Einstellungen zur\u00FCcksetzen"));
    zurueck->setObjectName(QStringLiteral("Ansichtzurcksetzen1"));
    connect(zurueck, &QAction::triggered, this, shell::MitBericht(this, [this] { Ansichtzurcksetzen1Click(); }));
    popupMenuE_->addSeparator();
    popupMenuE_->addAction(QStringLiteral("Abbruch"))->setObjectName(QStringLiteral("MenuItem9"));
    // Before it opens, every item shows its switch.
    connect(popupMenuE_, &QMenu::aboutToShow, this, [haken] {
        for (const auto& [aktion, schalter] : haken)
            aktion->setChecked(shell::Einstellungen().*schalter);
    });
    Knopf->setMenu(popupMenuE_);
    Knopf->setPopupMode(QToolButton::InstantPopup);
}

// Returns true when the menu should open again. A click at x = 12 on the path item flips its
// switch and gives true; a click at x = 80 stores the path now and gives false. The switches
// themselves take effect when the window closes.
bool TVELTO::AnsichtSichernClick(TAnsichtPunkt Punkt, int MausX)
{
    shell::ProgrammEinstellungen& o = shell::Einstellungen();
    bool* schalter = nullptr;
    switch (Punkt) {
    case TAnsichtPunkt::HauptFenster: schalter = &o.AnsichtHauptFensterPosUndGroeseSichern1; break;
    case TAnsichtPunkt::Alles: schalter = &o.AnsichtAllesSichern1; break;
    case TAnsichtPunkt::Fenster: schalter = &o.AnsichtFensterPosUndGroeseSichern1; break;
    case TAnsichtPunkt::Aufteilung: schalter = &o.AnsichtFensterAufteilungSichern1; break;
    case TAnsichtPunkt::Pfad: schalter = &o.AnsichtPfadEinstellungenSichern1; break;
    case TAnsichtPunkt::Konverter: schalter = &o.AnsichtKonverterEinstelungenSichern1; break;
    case TAnsichtPunkt::ExplorerAusblenden: schalter = &o.AnsichtExplorerBeimLadenAusblenden1; break;
    }
    // The check mark column covers x from 6 to 20. The explorer item has nothing to store, so it
    // flips wherever it is clicked, but reopens the menu only for a click in the column.
    const bool hakenSpalte = MausX > 5 && MausX < 21;
    if (Punkt == TAnsichtPunkt::ExplorerAusblenden || hakenSpalte) {
        *schalter = !*schalter;
        return hakenSpalte;
    }
    switch (Punkt) {
    case TAnsichtPunkt::Alles: {
        const std::string frage = platform::qStringZuCp1252(tx(76, QStringLiteral("Einstellungen sichern:")) + QStringLiteral("\r\r")
                                                            + tx(77, QStringLiteral("alle aktuellen Einstellungen sichern?")));
        // The answer is the index of the button, so only 0, "Sichern", stores; every other answer
        // leaves the file as it is.
        if (fragen_->Frage(TFrageArt::Bestaetigung, frage,
                           {platform::qStringZuCp1252(tx(78, QStringLiteral("Sichern"))),
                            platform::qStringZuCp1252(tx(4, QStringLiteral("Abbrechen")))},
                           1) == 0)
            SichereAnsichtEinstellungen(TAnsichtTeil::Alles);
        break;
    }
    case TAnsichtPunkt::HauptFenster: SichereAnsichtEinstellungen(TAnsichtTeil::HauptFenster); break;
    case TAnsichtPunkt::Fenster: SichereAnsichtEinstellungen(TAnsichtTeil::Fenster); break;
    case TAnsichtPunkt::Aufteilung: SichereAnsichtEinstellungen(TAnsichtTeil::Aufteilung); break;
    case TAnsichtPunkt::Pfad: SichereAnsichtEinstellungen(TAnsichtTeil::Pfad); break;
    case TAnsichtPunkt::Konverter: SichereAnsichtEinstellungen(TAnsichtTeil::Konverter); break;
    case TAnsichtPunkt::ExplorerAusblenden: break;
    }
    return false;
}

// Changes nothing in the open window. It only sets the switch that LeseAnsichtEinstellungen tests
// when a window is next opened, writes it to disk at once, and tells the user that the window has
// to be reopened.
void TVELTO::Ansichtzurcksetzen1Click()
{
    const std::string frage = platform::qStringZuCp1252(tx(79, QStringLiteral("Einstellungen zur\u00FCcksetzen:")) + QStringLiteral("\r\r")
                                                        + tx(80, QStringLiteral("alle Einstellungen zur\u00FCcksetzen?")));
    if (fragen_->Frage(TFrageArt::Bestaetigung, frage,
                       {platform::qStringZuCp1252(tx(81, QStringLiteral("Zur\u00FCcks."))),
                        platform::qStringZuCp1252(tx(4, QStringLiteral("Abbrechen")))},
                       1) != 0)
        return;
    platform::IniDatei& ini = shell::UserIni();
    ini.WriteBool(ansichtSektion, "AufStandardZurueksetzen", true);
    ini.UpdateFile();
    fragen_->Frage(TFrageArt::Information,
                   platform::qStringZuCp1252(tx(82, QStringLiteral("Damit die Standard Einstellung wieder aktiv wird, "
                                                                   "m\u00FCssen Sie das Programm/Fenster neu \u00F6ffnen!"))),
                   {"OK"}, 0);
}

// Stores what the user has switched on in the settings menu. The main window's place comes before
// the "all" branch because that branch returns and does not contain it; the return also avoids
// storing the four single parts twice.
void TVELTO::SichereAnsichtBeimSchliessen()
{
    const shell::ProgrammEinstellungen& o = shell::Einstellungen();
    if (o.AnsichtHauptFensterPosUndGroeseSichern1)
        SichereAnsichtEinstellungen(TAnsichtTeil::HauptFenster);
    if (o.AnsichtAllesSichern1) {
        SichereAnsichtEinstellungen(TAnsichtTeil::Alles);
        return;
    }
    const std::pair<bool, TAnsichtTeil> teile[] = {{o.AnsichtFensterPosUndGroeseSichern1, TAnsichtTeil::Fenster},
                                                    {o.AnsichtFensterAufteilungSichern1, TAnsichtTeil::Aufteilung},
                                                    {o.AnsichtPfadEinstellungenSichern1, TAnsichtTeil::Pfad},
                                                    {o.AnsichtKonverterEinstelungenSichern1, TAnsichtTeil::Konverter}};
    for (const auto& [an, teil] : teile)
        if (an)
            SichereAnsichtEinstellungen(teil);
}

// Restores the view in one of two ways, as standard view or from the stored values, and chooses
// the variant last in both. The template paths are set before that, so a variant can replace them
// with its own.
void TVELTO::LeseAnsichtEinstellungen()
{
    platform::IniDatei& ini = shell::UserIni();
    QWidget* r = rahmen();
    shell::THauptF* haupt = shell::HauptF();
    const int breiteMax = haupt ? haupt->GetMDIWidthMax() : r->width();
    const int hoeheMax = haupt ? haupt->GetMDIHeightMax() : r->height();
    // The templates of the VORLAGEN folder until a variant or the stored settings name others.
    d_->SetzeStandardVorlagenPfade();
    // The stored variant. A new user (no variant and no drilling settings of his own stored)
    // gets the shipped one, so that the first program is a whole one; settings a user keeps
    // without a variant stay his.
    const bool eigeneEinstellungen = ini.ValueExists(ansichtSektion, "EditBBohren");
    // A stored variant whose file has gone is treated as none. Without settings of his own the
    // user then gets the shipped one, with them no variant is chosen and the settings stand. The
    // error code keeps an unreadable path from throwing.
    const auto waehleVariante = [&, eigeneEinstellungen] {
        std::string variante = ini.ReadString(ansichtSektion, "ComboBoxVariante", "");
        std::error_code fehler;
        if (!variante.empty() && !std::filesystem::is_regular_file(d_->VariantenDatei(variante), fehler))
            variante.clear();
        if (variante.empty() && !eigeneEinstellungen)
            variante = d_->StandardVariante();
        if (!variante.empty())
            d_->WaehleVariante(variante);
        zeigeDokument();
    };
    // A missing entry counts as true, so the first start takes the standard view. Storing it
    // writes the switch as false, and later starts go on to the stored values.
    if (ini.ReadBool(ansichtSektion, "AufStandardZurueksetzen", true)) {
        // The standard view: at the top left, the usable child size on a large screen (else the
        // main window's default child size), every share 50 %, no stored folder; all of it is
        // stored at once and the file list's columns start anew.
        const Qt::WindowStates art = Qt::WindowMinimized | Qt::WindowMaximized;
        // Remembered before the state is cleared: a window that was minimised gets the default
        // child size even on a large screen.
        const bool minimiert = r->windowState() & Qt::WindowMinimized;
        if (r->windowState() & art)
            r->setWindowState(r->windowState() & ~art);
        const bool gross = shell::GrosserBildschirm && !minimiert;
        r->setGeometry(0, 0, gross ? breiteMax : shell::KindFensterBreite, gross ? hoeheMax : shell::KindFensterHoehe);
        memoAnteil_[0] = memoAnteil_[1] = 50;
        explorer_->SetzeBaumAnteil(50);
        const int breite = std::max(splitterR_->width(), 100);
        // The first pane takes the odd pixel, so both add up to the whole: 905 is split into 453
        // and 452. The lower limit of 100 covers a splitter that has not been laid out yet.
        splitterR_->setSizes({breite - breite / 2, breite / 2});
        SetztePanelKonverterPositionen(horizontal_);
        ini.WriteString(ansichtSektion, "PathExplorerVT1AktFolderPARSING", "");
        SichereAnsichtEinstellungen(TAnsichtTeil::Alles);
        // Emptied a second time on purpose: storing all parts has just written the explorer's
        // current folder into this entry.
        ini.WriteString(ansichtSektion, "PathExplorerVT1AktFolderPARSING", "");
        if (explorer_->Liste())
            ini.EraseSection(platform::qStringZuCp1252(explorer_->Liste()->objectName()));
        ini.UpdateFile();
        waehleVariante();
        return;
    }
    // The stored bounds (a stored size no larger than the usable child size), then the state.
    const QRect jetzt = r->geometry();
    const int oben = ini.ReadInteger(ansichtSektion, "Top", jetzt.top());
    const int links = ini.ReadInteger(ansichtSektion, "Left", jetzt.left());
    // A window stored on a larger screen is cut down: a width of 2000 with 1600 available becomes
    // 1600. Missing entries keep the present position and take the largest size.
    const int breite = std::min(ini.ReadInteger(ansichtSektion, "Width", breiteMax), breiteMax);
    const int hoehe = std::min(ini.ReadInteger(ansichtSektion, "Height", hoeheMax), hoeheMax);
    // The bounds are set before the window state, so they become the normal bounds that a
    // maximised window returns to. Sizes of zero or less are ignored. An unknown state text below
    // leaves the state as it is.
    if (breite > 0 && hoehe > 0)
        r->setGeometry(links, oben, breite, hoehe);
    const std::string zustand = ini.ReadString(ansichtSektion, "WindowState", "");
    if (zustand == "wsMaximized")
        r->setWindowState((r->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    else if (zustand == "wsMinimized")
        r->setWindowState((r->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
    else if (zustand == "wsNormal")
        r->setWindowState(r->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));

    const long double anteil = ini.ReadFloat(ansichtSektion, "PanelErgVorWidthSave", 50);
    // Reverses the stored share: 75 of a width of 1200 gives the right pane 900 and the explorer
    // 300. At 0 or 100 one of the panes would have no width, so such values leave the present
    // division.
    if (anteil > 0 && anteil < 100) {
        const int ganz = std::max(splitterR_->width(), 100);
        const int rechts = static_cast<int>(ganz * anteil / 100);
        splitterR_->setSizes({ganz - rechts, rechts});
    }
    explorer_->SetzeBaumAnteil(ini.ReadFloat(ansichtSektion, "PanelPVT1HorHeightSave", 50));
    const char* anteilSchluessel[2] = {"PageControl1HeightSave", "PageControl1WidthSave"};
    for (int i = 0; i < 2; ++i) {
        const long double a = ini.ReadFloat(ansichtSektion, anteilSchluessel[i], 50);
        // Shares up to 5 or from 95 would leave pages or picture almost invisible and fall back to
        // 50. Both shares are read before the arrangement is set, which may apply one of them.
        memoAnteil_[i] = a > 5 && a < 95 ? a : 50;
    }
    // The pages above the picture unless the user put them beside it: the conversion pane is
    // too narrow for both side by side until it is widened.
    SetztePanelKonverterPositionen(ini.ReadBool(ansichtSektion, "ToolButtonHorz", true));
    waehleVariante();
}

void TVELTO::SetzeEinstellungenNachOptionen()
{
    explorer_->SetzeOptionen(shell::Einstellungen());
}

void TVELTO::SetzePopupMenueDatei(const QPoint& bildschirmPunkt)
{
    explorer_->SetzePopupMenueDatei(bildschirmPunkt);
}

// ---- showing the document ----

void TVELTO::zeigeDokument(bool NachLaden)
{
    seiten_->ZeigeDokument(NachLaden);
    zeigeZustand();
}

// Turns the share of the active arrangement into pixels: a height of 800 and a share of 30 give
// 240 for the pages and 560 for the picture. Below 400 the sizes are computed for 400, and the
// splitter scales them to its real size, so the proportion holds.
void TVELTO::wendeMemoAnteilAn()
{
    const int ganz = std::max(horizontal_ ? splitterMemo_->height() : splitterMemo_->width(), 400);
    const int seiten = static_cast<int>(ganz * memoAnteil_[horizontal_ ? 0 : 1] / 100);
    splitterMemo_->setSizes({seiten, ganz - seiten});
}

void TVELTO::SetztePanelKonverterPositionen(bool Horizontal)
{
    // The share of the arrangement left goes with it.
    const QList<int> memo = splitterMemo_->sizes();
    const int summe = memo.value(0) + memo.value(1);
    // The old share is measured while horizontal_ still names the old arrangement; after the
    // assignment below it would be filed under the wrong index. A hidden pane has no meaningful
    // sizes and is skipped.
    if (summe > 0 && panelKonverter_->isVisible())
        memoAnteil_[horizontal_ ? 0 : 1] = 100.0L * memo.value(0) / summe;
    horizontal_ = Horizontal;
    horzKnopf_->setChecked(Horizontal);
    vertKnopf_->setChecked(!Horizontal);
    // Horizontal: the pages above the picture; else left of it.
    splitterMemo_->setOrientation(Horizontal ? Qt::Vertical : Qt::Horizontal);
    if (panelKonverter_->isVisible())
        wendeMemoAnteilAn();
}

// Brings panes, buttons and title in line with whether a file is loaded. It can be called at any
// time and as often as needed, and the texts, the document and the end of a timed run all come
// through here.
void TVELTO::zeigeZustand()
{
    const bool geladen = d_->Art != TGeladeneArt::Keine;
    // Worked out before the pane is shown, since afterwards its old visibility is lost. isVisible
    // stays false while the window itself is hidden; the flag is then not set and the proportion
    // is applied at a later call.
    const bool ersteMal = geladen && !panelKonverter_->isVisible() && !splitterMemoGesetzt_;
    panelKonverter_->setVisible(geladen);
    if (ersteMal && panelKonverter_->isVisible()) {
        // Pages and picture share the pane by the stored proportion when it first shows.
        splitterMemoGesetzt_ = true;
        wendeMemoAnteilAn();
    }
    labelKInfo_->setVisible(!geladen);
    labelZeileVon_->setVisible(geladen);
    for (QPushButton* b : {bild_, drucken_, suchen_, sichernAls_})
        b->setEnabled(geladen);
    if (!geladen) {
        // The save button is only switched off here. Switching it on belongs to edits, generating
        // and the page change, so a loaded file alone does not enable it.
        sichern_->setEnabled(false);
        groupBoxVor_->setTitle(tx(32, QStringLiteral("Keine Daten geladen")));
    } else {
        const QString pfad = platform::cp1252ZuQString(d_->GeladeneDatei);
        // A path too long for the box loses its middle, so drive and file name stay readable. The
        // 10 pixels leave room at the frame.
        groupBoxVor_->setTitle(groupBoxVor_->fontMetrics().elidedText(pfad, Qt::ElideMiddle, groupBoxVor_->width() - 10));
    }
    zeigeZeile();
}

void TVELTO::zeigeBildDerSeite()
{
    // "DXF" and "Konvertierung" show the drawing once one is loaded, "CNC" (and "Konvertierung"
    // without a drawing) the program picture; "Beschriftung" keeps what is shown.
    const TBohrSeite s = seiten_->AktSeite();
    const bool zeichnung = d_->DXFGeladen && d_->Zeichnung;
    // Both flags start from what is shown now, so every case that assigns nothing keeps the
    // picture: the labels page, and the drawing page without a drawing.
    bool dxf = bildFlaeche_->DXFBildAktiv();
    bool ncp = bildFlaeche_->NCPBildAktiv();
    // With nothing loaded, or a file of another kind, neither picture is shown and the whole area
    // is hidden below.
    if (d_->Art == TGeladeneArt::Keine || d_->Art == TGeladeneArt::Sonstige) {
        dxf = ncp = false;
    } else if (s == TBohrSeite::CNC) {
        dxf = false;
        ncp = true;
    } else if (s == TBohrSeite::DXF) {
        if (zeichnung) {
            dxf = true;
            ncp = false;
        }
    } else if (s != TBohrSeite::Beschriftung) {
        dxf = zeichnung;
        ncp = !zeichnung;
    }
    // Picture and zoom are set only on a real change. Otherwise switching between pages with the
    // same picture would lose the section the user has zoomed into.
    if (dxf != bildFlaeche_->DXFBildAktiv() || ncp != bildFlaeche_->NCPBildAktiv()) {
        bildFlaeche_->ZeigeBild(dxf, ncp);
        bildFlaeche_->SetzeLastZoom();
    }
    bildFlaeche_->setVisible(dxf || ncp);
    if (bildFlaeche_->LabelPos)
        bildFlaeche_->LabelPos->clear();
}

void TVELTO::zeigeSeitenKnoepfe()
{
    // What the save buttons save, and whether there is anything to save, depends on the page.
    struct Hinweise {
        int Sichern;
        const char* SichernDeutsch;
        int Als;
        const char* AlsDeutsch;
    };
    const TBohrSeite s = seiten_->AktSeite();
    const bool sonstige = d_->Art == TGeladeneArt::Sonstige;
    // Stays empty on pages that have no text of their own to save. There both buttons are switched
    // off and lose their hints, while without any active page they are not touched.
    std::optional<Hinweise> h;
    switch (s) {
    case TBohrSeite::DXF:
        h = sonstige ? Hinweise{78, "Sichern", 148, "Sichern als"}
                     : Hinweise{149, "DXF-Info Sichern", 150, "DXF-Info Sichern als"};
        break;
    case TBohrSeite::CNC: h = Hinweise{151, "CNC Sichern", 152, "CNC Sichern als"}; break;
    case TBohrSeite::Kopf: h = Hinweise{153, "Kopf Sichern", 154, "Kopf Sichern als"}; break;
    case TBohrSeite::Haupt: h = Hinweise{155, "Hauptteil Sichern", 156, "Hauptteil Sichern als"}; break;
    case TBohrSeite::Fuss: h = Hinweise{157, "Fuss Sichern", 158, "Fuss Sichern als"}; break;
    default: break;
    }
    if (h) {
        // On a page with its own text, saving depends on whether that text has been changed,
        // whereas "save as" is always possible.
        sichern_->setEnabled(seiten_->MemoGeaendert());
        sichernAls_->setEnabled(true);
        sichern_->setToolTip(tx(h->Sichern, QString::fromLatin1(h->SichernDeutsch)));
        sichernAls_->setToolTip(tx(h->Als, QString::fromLatin1(h->AlsDeutsch)));
    } else if (s != TBohrSeite::Keine) {
        sichern_->setEnabled(false);
        sichernAls_->setEnabled(false);
        sichern_->setToolTip(QString());
        sichernAls_->setToolTip(QString());
    }
    // The picture view shows the drawing, or the program picture on the "CNC" page.
    bild_->setEnabled(s == TBohrSeite::CNC ? true : d_->DXFGeladen && !(s == TBohrSeite::DXF && sonstige));
}

// Rebuilds the label preview, shows the numbers of the chosen label and redraws. It has to run
// after the picture has been chosen, because the active picture decides in which coordinates the
// preview is built.
void TVELTO::zeigeBeschriftungen()
{
    // The labels stand in the drawing at the zero point plus offset, in the program picture
    // (only while the labels page is shown) where the program mills them.
    drawing::TTTFToVectorConverter schrift;
    d_->ErstelleBeschriftungsVorschau(seiten_->BeschriftungsZeile(), bildFlaeche_->DXFBildAktiv(), schrift,
                                      drawing::MmProPixel());
    QString zahlen;
    if (d_->GewaehlteBeschriftungZahlen)
        zahlen = platform::cp1252ZuQString(BeschriftungsObjektText(
            *d_->GewaehlteBeschriftungZahlen, d_->Einstellungen, platform::qStringZuCp1252(tx(206, QStringLiteral("Objekte "))),
            platform::qStringZuCp1252(tx(207, QStringLiteral("  Breite=")))));
    seiten_->ZeigeBeschriftungsZahlen(zahlen, !d_->Beschriftungen.empty());
    // The pictures get a pointer to the document's preview list, not a copy, so they draw whatever
    // the list holds at the time. Passing nullptr is what hides the labels in the program picture
    // on the other pages.
    if (d_->Zeichnung)
        d_->Zeichnung->Beschriftungen = &d_->BeschriftungsVorschau;
    d_->ProgrammBild->Beschriftungen =
        seiten_->AktSeite() == TBohrSeite::Beschriftung ? &d_->BeschriftungsVorschau : nullptr;
    bildFlaeche_->DrawDXFImage(false);
}

// Common end of turning, stretching and mirroring: the extents have changed, so the pictures are
// renewed first and the zoom is set afterwards.
void TVELTO::zeichnungVeraendert()
{
    bildFlaeche_->BilderGeaendert();
    bildFlaeche_->SetzeLastZoom();
}

void TVELTO::zeigeZeile()
{
    labelZeileVon_->setText(seiten_->ZeilenAnzeige(tx(85, QStringLiteral("Zeile "))));
}

// ---- loading and generating ----

void TVELTO::BitBtn9Click()
{
    if (!explorer_->isVisible()) {
        baumKnopf_->setChecked(true);
        return;
    }
    const QString datei = explorer_->ListeGeklickt() ? explorer_->MarkierteDatei()
                                                     : platform::cp1252ZuQString(d_->GeladeneDatei);
    if (datei.isEmpty())
        return;
    LadeDatei(datei);
}

// Loads a file and rebuilds all displays. The order is: gather the edits, release the old drawing,
// load, take up the drawing again, then pages, picture, labels and zoom, each of which builds on
// the one before.
void TVELTO::LadeDatei(const QString& Datei)
{
    // A load that is still processing messages refuses a second one until it ends.
    if (laedt_)
        return;
    laedt_ = true;
    // Resets the flag on every way out, including an exception from the load; otherwise the window
    // would refuse all further files.
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{laedt_};
    shell::TSanduhr sanduhr;
    // Entries on the pages go into the document before the load, because zeigeDokument fills the
    // pages from the document afterwards and would drop them.
    seiten_->SammleInsDokument();
    groupBoxVor_->setTitle(tx(40, QStringLiteral("Lade zum Konvertieren ")) + QFileInfo(Datei).fileName()
                           + QStringLiteral(" ..."));
    // The load replaces the drawing: its pane lets go of it first.
    bildFlaeche_->ZeichnungAbgeben();
    const TLadeErgebnis ergebnis = d_->Lade(alsPfad(Datei));
    bildFlaeche_->ZeichnungAufnehmen();
    // Switching both pictures off makes zeigeBildDerSeite see a change, so the picture that fits
    // the new file is switched on afresh with its zoom, even when it is the same kind as before.
    bildFlaeche_->ZeigeBild(false, false);
    bildFlaeche_->BilderGeaendert();
    zeigeDokument(ergebnis != TLadeErgebnis::Abgebrochen);
    zeigeBildDerSeite();
    zeigeBeschriftungen();
    bildFlaeche_->SetzeLastZoom();
    sichern_->setEnabled(false);
    // The explorer gives way only after a complete load. Unchecking the button hides it through
    // the toggled connection, so button and pane stay in step.
    if (ergebnis == TLadeErgebnis::Geladen && shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1
        && explorer_->isVisible())
        baumKnopf_->setChecked(false);
    explorer_->SetzeLastFocus();
}

// Generates the program from the drawing. Without a drawing it does nothing. The edits are
// gathered first because Erzeuge works on the document alone, and the save button is enabled after
// the program is shown, since a page change on the way may set it differently.
void TVELTO::DXFnachNCPClick()
{
    if (!d_->DXFGeladen)
        return;
    shell::TSanduhr sanduhr;
    seiten_->SammleInsDokument();
    d_->Erzeuge();
    bildFlaeche_->BilderGeaendert();
    seiten_->ZeigeProgramm();
    zeigeBildDerSeite();
    bildFlaeche_->SetzeLastZoom();
    sichern_->setEnabled(true);
    zeigeZeile();
}

// Renews only the labels inside the existing program. Unlike generating, it needs no loaded
// drawing and sets no zoom of its own, so the user can compare the place he is looking at.
void TVELTO::SpeedButton10Click()
{
    shell::TSanduhr sanduhr;
    seiten_->SammleInsDokument();
    drawing::TTTFToVectorConverter schrift;
    d_->ErsetzeBeschriftungen(schrift, drawing::MmProPixel());
    bildFlaeche_->BilderGeaendert();
    seiten_->ZeigeProgramm();
    zeigeBildDerSeite();
    sichern_->setEnabled(true);
    zeigeZeile();
}

// Replaces a template by a file the user picks. Without a template the dialog starts in the
// VORLAGEN folder. The pages are gathered only after the choice, so a cancel changes nothing in
// the document.
void TVELTO::VorlageLaden(TVorlage Vorlage)
{
    if (!AdminRechteOK || !AdminRechteOK() || !OeffnenDialog)
        return;
    QString start = platform::cp1252ZuQString(d_->VorlagenDatei(Vorlage));
    if (start.isEmpty() || start == QLatin1String(KeineDatei))
        start = QString::fromStdString(platform::ProgrammPfadOrdner(platform::PfadVorlagen).string());
    const QString datei = OeffnenDialog(platform::cp1252ZuQString(platform::DateiFilter().FilterText)
                                            + QStringLiteral("|Alle-Dateien (*.*)|*.*"),
                                        start);
    if (datei.isEmpty())
        return;
    seiten_->SammleInsDokument();
    d_->LadeVorlage(Vorlage, alsPfad(datei));
    zeigeDokument();
}

// Saves under the current name, or asks for one when Unter is set or no variant is active.
// Afterwards the variant list is read again, so a new name can be selected at once.
void TVELTO::VarianteSichern(bool Unter)
{
    if (!AdminRechteOK || !AdminRechteOK())
        return;
    seiten_->SammleInsDokument();
    std::string name = d_->Variante;
    if (Unter || name.empty()) {
        if (!SpeichernDialog)
            return;
        const QString vorlagen = QString::fromStdString(platform::ProgrammPfadOrdner(platform::PfadVorlagen).string());
        const QString datei = SpeichernDialog(QStringLiteral("Varianten (*.CFG)|*.CFG"),
                                              QDir(vorlagen).filePath(platform::cp1252ZuQString(name) + ".CFG"));
        // Only the name counts: the variant always goes into the VORLAGEN folder.
        name = platform::qStringZuCp1252(QFileInfo(datei).completeBaseName());
        if (name.empty())
            return;
    }
    d_->SichereVariante(name);
    d_->LeseVariantenEndungen();
    zeigeDokument();
}

// ---- saving ----

void TVELTO::VorschauSichernClick()
{
    if (!panelKonverter_->isVisible())
        return;
    shell::TSanduhr sanduhr;
    seiten_->SammleInsDokument();
    TVorlage vorlage{};
    const TBohrSeite seite = seiten_->AktSeite();
    if (seiten_->VorlageDerSeite(vorlage) || seite == TBohrSeite::Beschriftung) {
        if (!AdminRechteOK || !AdminRechteOK())
            return;
        if (seite == TBohrSeite::Beschriftung && !seiten_->VorlageDerSeite(vorlage))
            return;
        // A template that cannot be stored under its present name goes on to "save as", which asks
        // for the rights again on its own.
        if (!d_->SpeichereVorlage(vorlage)) {
            VorschauSichernAlsClick();
            return;
        }
    } else if (seite == TBohrSeite::CNC) {
        // KeineDatei marks a program that has no file yet. A failed save under a real name just
        // returns, so the save button stays enabled and the user can try again.
        if (d_->ProgrammDatei == KeineDatei) {
            VorschauSichernAlsClick();
            return;
        }
        if (!d_->SpeichereProgramm())
            return;
    } else if (seite == TBohrSeite::DXF) {
        if (!d_->SpeichereDXFText()) {
            VorschauSichernAlsClick();
            return;
        }
    } else {
        return;
    }
    zeigeDokument();
    // Comes after zeigeDokument: refilling the memos may report a text change, and that would
    // enable the button again.
    sichern_->setEnabled(false);
}

void TVELTO::VorschauSichernAlsClick()
{
    if (!panelKonverter_->isVisible() || !SpeichernDialog)
        return;
    seiten_->SammleInsDokument();
    const auto& f = platform::DateiFilter();
    const QString textFilter = platform::cp1252ZuQString(f.FilterText);
    const QString alle = platform::cp1252ZuQString(f.FilterAlleDateien);
    TVorlage vorlage{};
    const TBohrSeite seite = seiten_->AktSeite();
    if (seite == TBohrSeite::CNC) {
        QString filter = platform::cp1252ZuQString(d_->CNCDateiFilter());
        // Without a program extension the filter would end in "*.", which shows only names without
        // one. "CNC|*." therefore becomes "CNC|*.*".
        if (d_->Einstellungen.GetText("EditBExt").empty())
            filter.replace(QLatin1String("|*."), QLatin1String("|*.*"));
        const QString datei = SpeichernDialog(filter + QLatin1Char('|') + textFilter + QLatin1Char('|') + alle,
                                              platform::cp1252ZuQString(d_->ProgrammDatei));
        if (datei.isEmpty())
            return;
        shell::TSanduhr sanduhr;
        d_->SpeichereProgrammAls(alsPfad(datei));
    } else if (seite == TBohrSeite::DXF) {
        const QString datei =
            SpeichernDialog(platform::cp1252ZuQString(d_->DXFFilter) + QLatin1Char('|') + textFilter + QLatin1Char('|') + alle,
                            platform::cp1252ZuQString(d_->DXFDatei));
        if (datei.isEmpty())
            return;
        shell::TSanduhr sanduhr;
        d_->SpeichereDXFTextAls(alsPfad(datei));
        // The saved text file becomes the loaded file, so the title shows the new name and a
        // repeated load takes this file.
        d_->GeladeneDatei = platform::qStringZuCp1252(datei);
    } else if (seiten_->VorlageDerSeite(vorlage)) {
        // A new template file becomes the variant's template path: as much a change of the
        // variant as saving the template itself, so it needs the same rights.
        if (!AdminRechteOK || !AdminRechteOK())
            return;
        QString start = platform::cp1252ZuQString(d_->VorlagenDatei(vorlage));
        if (start == QLatin1String(KeineDatei))
            start = QString::fromStdString((platform::ProgrammPfadOrdner(platform::PfadVorlagen) / KeineDatei).string());
        const QString datei = SpeichernDialog(textFilter + QLatin1Char('|') + alle, start);
        if (datei.isEmpty())
            return;
        shell::TSanduhr sanduhr;
        d_->SpeichereVorlageAls(vorlage, alsPfad(datei));
    } else {
        return;
    }
    zeigeDokument();
    sichern_->setEnabled(false);
}

// ---- finding ----

// The find dialog: its texts come from its own language file, so it speaks the program's
// language when it is made and follows every switch while it is open.
void TVELTO::baueSuchDialog()
{
    suchDialog_ = new QDialog(this);
    suchDialog_->setObjectName(QStringLiteral("FindDialog1"));
    suchDialog_->setWindowTitle(QStringLiteral("Suchen"));
    auto* l = new QVBoxLayout(suchDialog_);
    auto* schild = new QLabel(QStringLiteral("Suchen nach:"));
    schild->setObjectName(QStringLiteral("FindDialog1Label"));
    suchEingabe_ = new QLineEdit;
    suchEingabe_->setObjectName(QStringLiteral("SuchText"));
    schild->setBuddy(suchEingabe_);
    auto* gross = new QCheckBox(QStringLiteral("Gro\u00DF-/Kleinschreibung"));
    gross->setObjectName(QStringLiteral("FindDialog1GrossKlein"));
    auto* wort = new QCheckBox(QStringLiteral("Nur ganzes Wort"));
    wort->setObjectName(QStringLiteral("FindDialog1GanzesWort"));
    auto* weiter = new QPushButton(QStringLiteral("Weitersuchen"));
    weiter->setObjectName(QStringLiteral("FindDialog1Weiter"));
    weiter->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    abbrechen->setObjectName(QStringLiteral("FindDialog1Abbrechen"));
    for (QWidget* w : std::initializer_list<QWidget*>{schild, suchEingabe_, gross, wort, weiter, abbrechen})
        l->addWidget(w);
    connect(weiter, &QPushButton::clicked, this, shell::MitBericht(weiter, [this, gross, wort] {
                Suche(suchEingabe_->text(), gross->isChecked(), wort->isChecked());
            }));
    connect(abbrechen, &QPushButton::clicked, suchDialog_, &QDialog::close);
    // Translated only after all controls exist, since the translation goes through the finished
    // form; a control added later would keep its German text.
    components::SpracheFormUebersetzen(suchDialog_);
}

// The dialog is made on first use, then kept and shown again with its last entries. It is not
// modal, so the user can edit the text between two searches.
void TVELTO::SuchenTextDialogClick()
{
    if (!panelKonverter_->isVisible())
        return;
    if (!suchDialog_)
        baueSuchDialog();
    // The memo's selection is the text to find.
    if (const QString auswahl = seiten_->MemoAuswahl(); !auswahl.isEmpty())
        suchEingabe_->setText(auswahl);
    suchDialog_->show();
    suchDialog_->raise();
    zeigeZeile();
}

// Searches from the caret, and after a question once more from the start. The memo text is kept
// between calls as a CP1252 copy, one byte per character, so the position found can be used
// directly as a position in the memo.
void TVELTO::Suche(const QString& Text, bool GrossKlein, bool GanzesWort)
{
    if (!seiten_->HatMemo() || Text.isEmpty())
        return;
    letzteSuche_ = Text;
    letzteGrossKlein_ = GrossKlein;
    letztesGanzesWort_ = GanzesWort;
    shell::TSanduhr sanduhr;
    // Two rounds at most. If the first finds nothing and the user answers "Ja", the caret goes to
    // 0 and the second searches the whole text; if that fails too, runde > 0 ends the search
    // without asking again.
    for (int runde = 0; runde < 2; ++runde) {
        if (suchText_.empty()) {
            suchText_ = platform::qStringZuCp1252(seiten_->MemoText());
            suchKlein_ = false;
        }
        // Lower case can be made from the copy, but not undone. Searching for "Bohr" first without
        // and then with regard to case therefore fetches the memo text again, while repeated
        // searches of the same kind reuse the copy.
        if (!GrossKlein && !suchKlein_) {
            suchText_ = platform::cp1252Klein(suchText_);
            suchKlein_ = true;
        } else if (GrossKlein && suchKlein_) {
            suchText_ = platform::qStringZuCp1252(seiten_->MemoText());
            suchKlein_ = false;
        }
        std::string such = platform::qStringZuCp1252(Text);
        if (!GrossKlein)
            such = platform::cp1252Klein(such);
        const TBohrFund fund = SucheBohrText(suchText_, such, GanzesWort, seiten_->MemoCursor());
        if (fund.Gefunden()) {
            seiten_->MemoWaehle(fund.Pos, fund.Laenge);
            zeigeZeile();
            return;
        }
        zeigeZeile();
        const std::string frage =
            platform::FormatSicher(fragen_->GetSprachText(83, "Der Suchtext \"%s\" konnte nicht gefunden werden."),
                                   {platform::qStringZuCp1252(Text)})
            + "\r\r" + fragen_->GetSprachText(84, "Soll vom Beginn an weitergesucht werden?");
        if (runde > 0 || fragen_->Frage(TFrageArt::Information, frage, {"Ja", "Nein"}, 0) != 0)
            return;
        seiten_->MemoWaehle(0, 0);
    }
}

// ---- print, picture view, compare ----

void TVELTO::DruckAusgClick()
{
    explorer_->SetzeLastFocus();
    if (!panelKonverter_->isVisible())
        return;
    QString text;
    QString titel;
    const bool mitMemo = seiten_->DruckText(text, titel);
    // The callback refers to the local text and title, so it is valid only while this call is
    // running. The file title is set only when the page has a memo and a title for it.
    shell::DruckEinrichtungZeigen(
        false,
        [&](shell::IBildEinrichten& einrichten) {
            if (mitMemo && !titel.isEmpty())
                einrichten.SetzeDateiTitel(titel);
            einrichten.SetzeText(text);
        },
        "TVELTO.Druckereinrichtung");
}

// An empty program picture is passed over in favour of the drawing, so the large view never opens
// on nothing. Each view is titled with the file its picture belongs to.
void TVELTO::BildansichtOeffnenClick()
{
    // The program picture while the pane shows it, else the drawing.
    if (bildFlaeche_->NCPBildAktiv() && !d_->ProgrammBild->Elemente.empty()) {
        shell::BildAnsichtZeigen(*d_->ProgrammBild, platform::cp1252ZuQString(d_->ProgrammDatei));
        return;
    }
    if (!d_->DXFGeladen || !d_->Zeichnung)
        return;
    shell::BildAnsichtZeigen(*d_->Zeichnung, platform::cp1252ZuQString(d_->GeladeneDatei));
}

// Opens the compare window and fills it from the explorer: two files, one file, or folders after a
// question. A window with nothing suitable selected stays open and empty.
void TVELTO::VergleichenClick()
{
    // The focus is noted first, because showing the new window takes it away from the explorer.
    const bool liste = explorer_->ListeHatFokus();
    const bool baum = explorer_->BaumHatFokus();
    if (!shell::Fabriken().Vergleichen) {
        shell::NochNichtVerfuegbar(QStringLiteral("Vergleichen"));
        return;
    }
    QWidget* fenster = shell::Fabriken().Vergleichen();
    auto* vergleich = dynamic_cast<shell::IVergleichFenster*>(fenster);
    // A window that lacks the compare interface cannot be filled. It has no owner yet, so it is
    // deleted here.
    if (!vergleich) {
        delete fenster;
        return;
    }
    const auto& f = platform::DateiFilter();
    vergleich->SetzeDateiFilter(platform::cp1252ZuQString(f.FilterAlleDateien) + QLatin1Char('|')
                                + platform::cp1252ZuQString(platform::FilterAlleBekannten(f)));
    shell::SetzeFensterTag(fenster, shell::TagVergleichen);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    // Lets the new window appear before the files are read, which can take a while.
    QApplication::processEvents();

    QString standard;
    QString datei[2];
    QString ordner[2];
    if (liste) {
        standard = explorer_->AktOrdner();
        const QStringList auswahl = explorer_->AusgewaehltePfade();
        // Only a selection of exactly two counts as a pair; with one, three or more entries just
        // the first is taken, with none nothing.
        const int anzahl = auswahl.size() == 2 ? 2 : std::min<int>(1, static_cast<int>(auswahl.size()));
        // Each entry keeps its place as folder or file. A file followed by a folder fills datei[0]
        // and ordner[1], and then only the file is loaded.
        for (int i = 0; i < anzahl; ++i)
            (QFileInfo(auswahl[i]).isDir() ? ordner[i] : datei[i]) = auswahl[i];
    } else if (baum) {
        standard = ordner[0] = explorer_->AktOrdner();
    }
    vergleich->SetzeStartOrdner(standard);
    if (!datei[0].isEmpty() && QFileInfo(datei[0]).isFile()) {
        vergleich->LadeDatei(1, datei[0]);
        if (!datei[1].isEmpty() && QFileInfo(datei[1]).isFile())
            vergleich->LadeDatei(2, datei[1]);
        return;
    }
    // Folders are compared only when the first entry is one. The question comes before the reading
    // because whole directories are read.
    if (ordner[0].isEmpty() || !datei[0].isEmpty() || !QFileInfo(ordner[0]).isDir())
        return;
    const std::string frage = fragen_->GetSprachText(90, "Verzeichnisvergleich:") + "\r\r"
                              + fragen_->GetSprachText(91, "Die kompletten Verzeichnisse zum Vergleich einlesen?") + "\r\r"
                              + platform::qStringZuCp1252(ordner[0]) + "\r" + platform::qStringZuCp1252(ordner[1]) + "\r";
    if (fragen_->Frage(TFrageArt::Bestaetigung, frage, {"Ja", "Nein"}, 0) != 0)
        return;
    vergleich->LadeOrdner(1, ordner[0]);
    if (!ordner[1].isEmpty() && QFileInfo(ordner[1]).isDir())
        vergleich->LadeOrdner(2, ordner[1]);
}

// ---- closing ----

bool TVELTO::schliessenErlaubt()
{
    seiten_->SammleInsDokument();
    if (!d_->DXFGeaendert && !d_->ProgrammGeaendert)
        return true;
    const std::string name = d_->ProgrammGeaendert ? d_->ProgrammDatei : d_->DXFDatei;
    const std::string text =
        platform::FormatSicher(fragen_->GetSprachText(1, "Fenster schlie\xDF" "en: %sDie Datei \"%s\" wurde ver\xE4ndert!"),
                               {std::string("\r\r"), name})
        + "\r\r" + fragen_->GetSprachText(2, "Wenn Sie jetzt nicht abbrechen, gehen diese \xC4nderungen verloren!");
    return fragen_->Frage(TFrageArt::Warnung, text, {fragen_->GetSprachText(3, "Beenden"), fragen_->GetSprachText(4, "Abbrechen")},
                          1) == 0;
}

// Asks about unsaved changes first; a refusal ends here and nothing has been stored yet. Only when
// the window really closes are the view settings written and its text in the main window's status
// line cleared.
void TVELTO::closeEvent(QCloseEvent* e)
{
    shell::ImEreignis(this, [&] {
        if (!schliessenErlaubt()) {
            e->ignore();
            return;
        }
        try {
            SichereAnsichtBeimSchliessen();
        } catch (const std::exception& f) {
            // The window closes all the same.
            shell::FehlerProtokollSchreiben(0, tx(5, QStringLiteral("Einstellungen sichern")),
                                            tx(6, QStringLiteral(" Unerwarteter Fehler beim Sichern der Einstellungen!"))
                                                + QLatin1Char(' ') + QString::fromLocal8Bit(f.what()));
        }
        if (shell::HauptF())
            shell::HauptF()->StatusPanel[2]->setText(QString());
        e->accept();
    });
}

} // namespace veltocam::drill::window

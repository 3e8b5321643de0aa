/*
 * Builds the contour window's frame (command bar, browser pane, button row, page area, picture
 * area) and carries out the calls through which other parts reach those widgets. Pages and buttons
 * sit in arrays indexed by enum value, and most access methods quietly do nothing while the widget
 * they need is null. Page changes are reported as signals, after a check that can send a page
 * change back. Construction runs from baueFenster through baueKonverter to the button row and
 * pages; SetzeDaten then reads the stored settings, and FensterBereit lets resizing act on the
 * splitters. DarfSchliessen asks before unsaved texts or levels are lost.
 */
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_cnc_page.h"
#include "platform/error_hook.h"
#include "contour/window/contour_drawing_view.h"

#include "components/filebrowser/explorer_pane.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/language.h"
#include "components/markup_label.h"
#include "components/named_widget.h"
#include "components/numeric_edit.h"
#include "job/machining_job.h"
#include "job/tool_table.h"
#include "contour/document/contour_document.h"
#include "platform/path_utilities.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "platform/utilities.h"
#include "shell/error_report.h"
#include "shell/explorer_options.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace veltocam::contour {

namespace fb = components::filebrowser;
using components::GetSprachText;

namespace {

using components::benannt;

// The panel has no parent yet; adding it to a layout or splitter hands over ownership.
QWidget* kontrollPanel(const char* name)
{
    auto* p = benannt(new QWidget, name);
    // Callers cast this layout back to QVBoxLayout to set stretch factors, so its type must not
    // change.
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    return p;
}

} // namespace

// Works on the text a key press produces, so editing shortcuts arrive here as control codes:
// Ctrl+C is 3, Ctrl+Z is 26.
bool ZeilenumbruchZeichenErlaubt(QChar zeichen)
{
    const char16_t c = zeichen.unicode();
    // Ctrl+C, Backspace, Ctrl+V, Ctrl+X, Ctrl+Z
    if (c == 3 || c == 8 || c == 22 || c == 24 || c == 26)
        return true;
    // Lower-case a to f are refused, not converted: 'F' passes, 'f' does not.
    if (c == u'$' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
        return true;
    // The byte 8A is converted first because QChar holds Unicode: in Windows-1252 it stands for
    // U+0160, so a comparison with the bare number 0x8A would never match the typed character.
    return c == platform::cp1252ZuQString("\x8A").front().unicode();
}

TPanelGroessen DefaultPanelGroessen()
{
    TPanelGroessen g;
    g.PanelPVT1HorHeightSave = 50.0;
    g.PanelErgVorWidthSave = 50.0;
    g.PageControlHauptHeightSave = 50.0;
    g.PageControlHauptWidthSave = 50.0;
    g.PageControlHauptWidthSavePixel = 445;
    g.BreitePixelGesetzt = false;
    return g;
}

// Stacks the command bar above SplitterR, which holds the browser pane at index 0 and the
// converter panel at index 1.
void TVELTOKontur::baueFenster()
{
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    ToolBarA = benannt(new QToolBar, "ToolBarA");
    haupt->addWidget(ToolBarA);

    SplitterR = benannt(new QSplitter(Qt::Horizontal), "SplitterR");
    SplitterR->addWidget(baueBrowser());
    auto* ergVor = kontrollPanel("PanelErgVor");
    GroupBoxVor = benannt(new QGroupBox(QStringLiteral("Konverter Konturen")), "GroupBoxVor");
    auto* vorLayout = new QVBoxLayout(GroupBoxVor);
    vorLayout->setContentsMargins(2, 2, 2, 2);
    vorLayout->addWidget(baueKonverter());
    ergVor->layout()->addWidget(GroupBoxVor);
    SplitterR->addWidget(ergVor);
    // Index 1 is PanelErgVor, so width gained by enlarging the window goes to the converter, not
    // to the browser.
    SplitterR->setStretchFactor(1, 1);
    haupt->addWidget(SplitterR, 1);
    baueBrowserKnopf();
    connect(SplitterR, &QSplitter::splitterMoved, this, [this] { splitterBewegt(); });

    // Takes the focus away from other controls; never seen.
    fokusFalle_ = benannt(new QLineEdit(this), "DummyImageEdit");
    // The field lies wholly outside the window, from -100 to -90 across and -50 to -40 down. It is
    // moved away instead of hidden because a hidden widget cannot take the focus, and it stays out
    // of the layout, which would otherwise move it back into view.
    fokusFalle_->setGeometry(-100, -50, 10, 10);
}

namespace {

// The index of a page in an array of pages, nothing for none.
template <typename Art, std::size_t N>
std::optional<Art> SeiteIn(const std::array<QWidget*, N>& seiten, const QWidget* w)
{
    // Slots of pages that do not exist are null as well; without this check a null widget would
    // match the first empty slot and be reported as that page.
    if (w == nullptr)
        return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (seiten[i] == w)
            return static_cast<Art>(i);
    // The array index is cast straight to the enum, so each page must be stored at the position of
    // its enum value.
    return std::nullopt;
}

// The page of an array of pages that holds a widget, nothing for none.
template <typename Art, std::size_t N>
std::optional<Art> SeiteMit(const std::array<QWidget*, N>& seiten, const QWidget* w)
{
    if (w == nullptr)
        return std::nullopt;
    // isAncestorOf does not count a widget as its own ancestor, so the page itself is compared
    // separately.
    for (std::size_t i = 0; i < N; ++i)
        if (seiten[i] != nullptr && (seiten[i] == w || seiten[i]->isAncestorOf(w)))
            return static_cast<Art>(i);
    return std::nullopt;
}

} // namespace

// Gives nothing before the tab widget exists, and also when the current tab is not one of the
// registered pages.
std::optional<THauptBlatt> TVELTOKontur::GezeigtesHauptBlatt() const
{
    return PageControlHaupt != nullptr ? SeiteIn<THauptBlatt>(hauptSeiten_, PageControlHaupt->currentWidget())
                                       : std::nullopt;
}

std::optional<TKonvSeite> TVELTOKontur::GezeigteKonvSeite() const
{
    return PageControlKonv != nullptr ? SeiteIn<TKonvSeite>(konvSeiten_, PageControlKonv->currentWidget())
                                      : std::nullopt;
}

void TVELTOKontur::HauptBlattZeigen(THauptBlatt blatt)
{
    if (QWidget* seite = hauptSeiten_[static_cast<std::size_t>(blatt)])
        PageControlHaupt->setCurrentWidget(seite);
}

void TVELTOKontur::KonvSeiteZeigen(TKonvSeite seite)
{
    if (QWidget* w = konvSeiten_[static_cast<std::size_t>(seite)])
        PageControlKonv->setCurrentWidget(w);
}

void TVELTOKontur::HauptBlattTabZeigen(THauptBlatt blatt, bool zeigen)
{
    // The tab index is looked up from the page on each call, so the order of the tabs does not
    // have to follow the enum.
    if (QWidget* seite = hauptSeiten_[static_cast<std::size_t>(blatt)])
        PageControlHaupt->setTabVisible(PageControlHaupt->indexOf(seite), zeigen);
}

void TVELTOKontur::KonvSeiteTabZeigen(TKonvSeite seite, bool zeigen)
{
    if (QWidget* w = konvSeiten_[static_cast<std::size_t>(seite)])
        PageControlKonv->setTabVisible(PageControlKonv->indexOf(w), zeigen);
}

void TVELTOKontur::HauptBlattTitelSetzen(THauptBlatt blatt, const QString& titel)
{
    if (QWidget* seite = hauptSeiten_[static_cast<std::size_t>(blatt)])
        PageControlHaupt->setTabText(PageControlHaupt->indexOf(seite), titel);
}

void TVELTOKontur::HauptBlattSymbolSetzen(THauptBlatt blatt, const QIcon& symbol)
{
    if (QWidget* seite = hauptSeiten_[static_cast<std::size_t>(blatt)])
        PageControlHaupt->setTabIcon(PageControlHaupt->indexOf(seite), symbol);
}

bool TVELTOKontur::BlaetterGezeigt() const
{
    // isHidden tells only whether the pages themselves were hidden; isVisible would also be false
    // while the whole window is not on screen.
    return PageControlHaupt != nullptr && !PageControlHaupt->isHidden();
}

void TVELTOKontur::BlaetterZeigen(bool zeigen)
{
    if (PageControlHaupt != nullptr)
        PageControlHaupt->setVisible(zeigen);
}

// Also false while a parent is disabled, since Qt passes the disabled state down to children.
bool TVELTOKontur::BlaetterBedienbar() const
{
    return PageControlHaupt != nullptr && PageControlHaupt->isEnabled();
}

// There is one check at a time: a new one replaces the last, and an empty function lets every page
// change through. konvSeiteGewaehlt calls it with the page being left and takes false as a
// refusal.
void TVELTOKontur::KonvSeiteVerlassenPruefen(std::function<bool(TKonvSeite verlassen)> darfVerlassen)
{
    konvSeiteVerlassen_ = std::move(darfVerlassen);
}

QWidget* TVELTOKontur::HauptBlattZumEinbauen(THauptBlatt blatt) const
{
    return hauptSeiten_[static_cast<std::size_t>(blatt)];
}

QWidget* TVELTOKontur::KonvSeiteZumEinbauen(TKonvSeite seite) const
{
    return konvSeiten_[static_cast<std::size_t>(seite)];
}

std::optional<THauptBlatt> TVELTOKontur::HauptBlattMit(const QWidget* w) const
{
    return SeiteMit<THauptBlatt>(hauptSeiten_, w);
}

std::optional<TKonvSeite> TVELTOKontur::KonvSeiteMit(const QWidget* w) const
{
    return SeiteMit<TKonvSeite>(konvSeiten_, w);
}

void TVELTOKontur::hauptBlattGewaehlt()
{
    if (const std::optional<THauptBlatt> blatt = GezeigtesHauptBlatt())
        emit HauptBlattGewechselt(*blatt);
}

// Runs after the tab has already changed. The first page seen is only recorded, without check or
// signal, because there is no page being left.
void TVELTOKontur::konvSeiteGewaehlt()
{
    // Going back to the refused page's predecessor changes the tab again; this keeps that change
    // from being checked and reported as a new one.
    if (konvSeiteZurueck_)
        return;
    const std::optional<TKonvSeite> neu = GezeigteKonvSeite();
    if (!neu)
        return;
    // The new page is recorded before the check runs, so a refusal has to put the old value back.
    // Leaving page 1 for page 3 stores 3; if refused, 1 is stored again, the tab returns to 1 and
    // no signal is sent.
    const std::optional<TKonvSeite> alt = std::exchange(konvSeiteBisher_, neu);
    if (!alt)
        return;
    // A tab change cannot be vetoed: a refused one goes back to the page that was current.
    if (konvSeiteVerlassen_ && !konvSeiteVerlassen_(*alt)) {
        konvSeiteBisher_ = alt;
        konvSeiteZurueck_ = true;
        KonvSeiteZeigen(*alt);
        konvSeiteZurueck_ = false;
        return;
    }
    emit KonvSeiteGewechselt(*alt, *neu);
}

// Each call adds a further connection and does not replace an earlier command, so call it once per
// command. The connection ends when empfaenger is destroyed, which keeps the command from running
// on a dead receiver.
void TVELTOKontur::KnopfBefehl(TVorKnopf knopf, QObject* empfaenger, std::function<void()> befehl)
{
    if (QPushButton* b = vorKnoepfe_[static_cast<std::size_t>(knopf)])
        connect(b, &QPushButton::clicked, empfaenger, shell::MitBericht(b, [befehl = std::move(befehl)] { befehl(); }));
}

void TVELTOKontur::KnopfFreigeben(TVorKnopf knopf, bool frei)
{
    if (QPushButton* b = vorKnoepfe_[static_cast<std::size_t>(knopf)])
        b->setEnabled(frei);
}

void TVELTOKontur::KnopfZeigen(TVorKnopf knopf, bool zeigen)
{
    if (QPushButton* b = vorKnoepfe_[static_cast<std::size_t>(knopf)])
        b->setVisible(zeigen);
}

void TVELTOKontur::KnopfText(TVorKnopf knopf, const QString& text)
{
    if (QPushButton* b = vorKnoepfe_[static_cast<std::size_t>(knopf)])
        b->setText(text);
}

void TVELTOKontur::KnopfHinweis(TVorKnopf knopf, const QString& hinweis)
{
    if (QPushButton* b = vorKnoepfe_[static_cast<std::size_t>(knopf)])
        b->setToolTip(hinweis);
}

void TVELTOKontur::KnopfHilfeKontext(TVorKnopf knopf, int kontext)
{
    if (QPushButton* b = vorKnoepfe_[static_cast<std::size_t>(knopf)])
        b->setProperty("HelpContext", kontext);
}

void TVELTOKontur::KnopfMenue(TVorKnopf knopf, QMenu* menue)
{
    QPushButton* b = vorKnoepfe_[static_cast<std::size_t>(knopf)];
    if (b == nullptr || menue == nullptr)
        return;
    // The menu is the connection's receiver, so deleting it also ends the connection. The point is
    // in button coordinates: 2 pixels in from the left and just below the lower edge. popup
    // returns at once and does not wait for a choice.
    connect(b, &QPushButton::clicked, menue, [b, menue] { menue->popup(b->mapToGlobal(QPoint(2, b->height() + 1))); });
}

// The hidden field having the focus means that no visible control is using the keyboard, so keys
// can go to the picture. FokusWegnehmen brings this state about.
bool TVELTOKontur::TastenFuerBild() const
{
    return fokusFalle_ != nullptr && fokusFalle_->hasFocus();
}

bool TVELTOKontur::IstFokusFalle(const QObject* w) const
{
    return w != nullptr && w == fokusFalle_;
}

void TVELTOKontur::InKnopfReihe(QWidget* control)
{
    if (knopfReihe_ == nullptr)
        return;
    // Before the closing stretch.
    auto* l = static_cast<QHBoxLayout*>(knopfReihe_->layout());
    // The stretch is the last item, so count() - 1 is its index. With the 11 standard buttons
    // there are 12 items and the control goes in at 11; later ones follow it in call order.
    l->insertWidget(l->count() - 1, control);
}

// Locks whole containers, so the enabled state set on each single button survives and shows again
// after unlocking.
void TVELTOKontur::BedienungSperren(bool gesperrt)
{
    // This button is also switched off by itself, so unlocking the row does not bring it back; it
    // stays off until KnopfFreigeben enables it.
    if (gesperrt)
        if (QPushButton* b = vorKnoepfe_[static_cast<std::size_t>(TVorKnopf::BildNeu)])
            b->setEnabled(false);
    for (QWidget* w : {knopfReihe_, static_cast<QWidget*>(PageControlHaupt), static_cast<QWidget*>(GroupBoxBO),
                       static_cast<QWidget*>(ToolBarA)})
        if (w)
            w->setEnabled(!gesperrt);
}

bool TVELTOKontur::SeitenBereichSichtbar() const
{
    // Before the area is built it counts as visible.
    return seitenBereich_ == nullptr || !seitenBereich_->isHidden();
}

void TVELTOKontur::SeitenBereichZeigen(bool an)
{
    if (seitenBereich_ != nullptr)
        seitenBereich_->setVisible(an);
}

void TVELTOKontur::BildBereichZeigen(bool an)
{
    if (bildBereich_ != nullptr)
        bildBereich_->setVisible(an);
}

void TVELTOKontur::FokusWegnehmen()
{
    if (fokusFalle_)
        fokusFalle_->setFocus();
}

bool TVELTOKontur::BrowserHatFokus() const
{
    // The focus usually lies on a child inside an explorer, so descendants count as well as the
    // explorer itself.
    const QWidget* fokus = QApplication::focusWidget();
    for (const QWidget* browser : {static_cast<QWidget*>(OrdnerExplorerVT1), static_cast<QWidget*>(PathExplorerVT1)})
        if (fokus && browser && (fokus == browser || browser->isAncestorOf(fokus)))
            return true;
    return false;
}

QString TVELTOKontur::BrowserOrdner() const
{
    return PathExplorerVT1 ? PathExplorerVT1->AktOrdner() : QString();
}

void TVELTOKontur::DateilisteSichern(int teil)
{
    if (OrdnerExplorerVT1)
        OrdnerExplorerVT1->SichereEinstellungen(teil);
}

QString TVELTOKontur::DateilisteAbschnitt() const
{
    // The fixed name gives callers a section name even while the file list does not exist.
    return OrdnerExplorerVT1 ? OrdnerExplorerVT1->objectName() : QStringLiteral("OrdnerExplorerVT1");
}

bool TVELTOKontur::BrowserGezeigt() const
{
    return GroupBoxBO && !GroupBoxBO->isHidden();
}

void TVELTOKontur::BrowserZeigen(bool zeigen)
{
    if (!GroupBoxBO)
        return;
    GroupBoxBO->setVisible(zeigen);
    // Keeps the button in step when the pane is switched from code and not by a click.
    if (baumKnopf_)
        baumKnopf_->setChecked(zeigen);
}

// Returns the title as displayed, which may be a shortened path; do not use it to open a file.
QString TVELTOKontur::DateiTitel() const
{
    return GroupBoxVor ? GroupBoxVor->title() : QString();
}

void TVELTOKontur::DateiTitelSetzen(const QString& pfad)
{
    // Leaves 10 pixels of the group box free but never goes below 20, so a box not yet laid out
    // still gets a usable width. A box 300 wide allows 290 pixels of text.
    const int breite = std::max(20, GroupBoxVor->width() - 10);
    // Cutting on the left keeps the file name at the end of the path readable. The text is fitted
    // to the present width only; a later resize does not refit it here.
    GroupBoxVor->setTitle(QFontMetrics(font()).elidedText(pfad, Qt::ElideLeft, breite));
}

QPoint TVELTOKontur::KonverterEcke() const
{
    return GroupBoxVor ? GroupBoxVor->mapToGlobal(QPoint(0, 0)) : QPoint();
}

// stelle counts the actions now in the bar. With three actions, 1 inserts before the second, while
// 3 or a negative value appends.
void TVELTOKontur::InBefehlsleiste(QWidget* control, int stelle)
{
    if (!ToolBarA || !control)
        return;
    // QList::value gives null for an index past the end, which leads to the append branch instead
    // of an invalid access.
    if (QAction* davor = stelle >= 0 ? ToolBarA->actions().value(stelle) : nullptr)
        ToolBarA->insertWidget(davor, control);
    else
        ToolBarA->addWidget(control);
}

bool TVELTOKontur::GehoertZurBefehlsleiste(const QWidget* w) const
{
    return ToolBarA && w && (w == ToolBarA || ToolBarA->isAncestorOf(w));
}

void TVELTOKontur::HilfeKontexteSetzen(int browser, int befehlsleiste)
{
    if (GroupBoxBO)
        GroupBoxBO->setProperty("HelpContext", browser);
    if (ToolBarA)
        ToolBarA->setProperty("HelpContext", befehlsleiste);
}

// Narrower than BedienungSperren: the button row and the pages keep their state.
void TVELTOKontur::BrowserUndBefehlsleisteFreigeben(bool frei)
{
    for (QWidget* w : {static_cast<QWidget*>(GroupBoxBO), static_cast<QWidget*>(ToolBarA)})
        if (w)
            w->setEnabled(frei);
}

QWidget* TVELTOKontur::bauePanelVor()
{
    auto* panelVor = benannt(new QWidget, "PanelVor");
    knopfReihe_ = panelVor;
    auto* l = new QHBoxLayout(panelVor);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    struct Knopf {
        const char* name;
        const char* text;
        const char* hinweis;
    };
    // Row i becomes vorKnoepfe_[i], so the rows must stand in the order of TVorKnopf. A swapped
    // pair would send commands, texts and enabled states to the wrong button.
    static const Knopf knoepfe[] = {
        {"BitBtn9", "Laden", "Markierte Datei in den Konverter laden"},
        {"BitBtn9Neu", "NEU", "Neue Kontur"},
        {"BitBtn4", "", "Bild aus Quelldaten neu erstellen"},
        {"DruckAusg", "Drucken", "Drucken"},
        {"SuchenTextDialog", "Suchen", "Text suchen"},
        {"BildansichtOeffnen", "Bild", "Bildansicht öffnen"},
        {"VorschauSichern", "Sichern", "Sichern"},
        {"VorschauSichernAls", "Sichern als", "Sichern als"},
        {"AlsDXFSichern", "DXF", "Als DXF sichern"},
        {"DXFnachNCP", "Start", "NC-Programm erzeugen"},
        {"BitBtnVarianteSichern", "V.-Sichern", "Variante sichern"},
    };
    // Catches a missing or surplus row at compile time, but not a wrong order.
    static_assert(std::size(knoepfe) == VorKnopfAnzahl);
    for (std::size_t i = 0; i < VorKnopfAnzahl; ++i) {
        const Knopf& k = knoepfe[i];
        auto* b = benannt(new QPushButton(QString::fromUtf8(k.text)), k.name);
        b->setToolTip(QString::fromUtf8(k.hinweis));
        // Every button starts disabled; connecting a command does not enable it, KnopfFreigeben
        // does.
        b->setEnabled(false);
        l->addWidget(b);
        vorKnoepfe_[i] = b;
    }
    // Pushes the buttons to the left and must stay the last item, because InKnopfReihe inserts in
    // front of it.
    l->addStretch(1);
    return panelVor;
}

// Puts the button row above SplitterMemo, which holds the page area first and the picture area
// second, and stores both areas for the methods that show and hide them.
QWidget* TVELTOKontur::baueKonverter()
{
    auto* konverter = kontrollPanel("PanelKonverter");
    konverter->layout()->addWidget(bauePanelVor());

    SplitterMemo = benannt(new QSplitter(Qt::Horizontal), "SplitterMemo");
    auto* vorUndKonv = kontrollPanel("PanelVorUndKonverter");
    seitenBereich_ = vorUndKonv;
    // Lets eventFilter see the area being shown or hidden and pass it on as
    // SeitenBereichUmgeschaltet.
    vorUndKonv->installEventFilter(this);
    kInfo_ = benannt(new components::TMDLabel, "LabelKInfo");
    vorUndKonv->layout()->addWidget(kInfo_);
    PageControlHaupt = benannt(new QTabWidget, "PageControlHaupt");
    vorUndKonv->layout()->addWidget(PageControlHaupt);
    // The info label stands in the pages' place while nothing is loaded.
    PageControlHaupt->installEventFilter(this);
    SplitterMemo->addWidget(vorUndKonv);

    auto* bitMap = kontrollPanel("PanelBitMap");
    bildBereich_ = bitMap;
    bitMap->layout()->addWidget(benannt(new QLabel, "PanelBitMapHeader"));
    // The view shows the document's drawings and keeps them while its widgets live.
    zeichenAnsicht_ = new TKonturZeichenAnsicht(this, std::shared_ptr<drawing::TDxf>(Dokument, &Dokument->Zeichnung()),
                                                std::shared_ptr<drawing::TDxf>(Dokument, &Dokument->CNCBild()));
    zeichenAnsicht_->FokusWegnehmen = [this] { FokusWegnehmen(); };
    // The view gets the address of the window's own counter, so both work on the same pending zoom
    // steps.
    zeichenAnsicht_->ZoomTastenSchritte = &ZoomTastenSchritte;
    ZoomSchritte = [this](int schritte) { zeichenAnsicht_->ZoomSchritte(schritte); };
    bitMap->layout()->addWidget(zeichenAnsicht_->BaueKopfleiste(bitMap));
    bitMap->layout()->addWidget(zeichenAnsicht_->PaintPanel1);
    // Item 2 is PaintPanel1, after the header label and the view's head row; it takes all spare
    // height.
    static_cast<QVBoxLayout*>(bitMap->layout())->setStretch(2, 1);
    SplitterMemo->addWidget(bitMap);
    konverter->layout()->addWidget(SplitterMemo);
    // Item 1 is SplitterMemo; the button row above it keeps its natural height.
    static_cast<QVBoxLayout*>(konverter->layout())->setStretch(1, 1);
    connect(SplitterMemo, &QSplitter::splitterMoved, this, [this] { splitterBewegt(); });

    bauePages();
    return konverter;
}

// ---- IArbeitsFenster ----

void TVELTOKontur::SetzeFensterBereit()
{
    FensterBereit = true;
}

void TVELTOKontur::FormResize()
{
    // Resize calls that come while the window is still being set up are ignored, so the splitter
    // sizes are not applied too early.
    if (FensterBereit)
        wendeGroessenAn();
}

// The order matters: the browser is initialised before it is sent to its start folder, and the
// resulting folder is read back afterwards.
void TVELTOKontur::SetzeDaten(QObject* /*sender*/)
{
    Browser->Initialisieren(&shell::UserIni());
    AutoVorschau = shell::UserIni().ReadBool("Einstellungen-KonvF", "AutoVorschau", true);
    if (vorschauKnopf_)
        vorschauKnopf_->setChecked(AutoVorschau);
    // The settings file delivers Windows-1252 bytes, so the path is converted before Qt uses it;
    // otherwise umlauts in folder names would be garbled.
    const QString gespeichert = platform::cp1252ZuQString(
        shell::UserIni().ReadString("Einstellungen-KonvFKontur", "PathExplorerVT1AktFolderPARSING", ""));
    const QString beispiele = QString::fromStdString((platform::ProgrammOrdner() / "BEISPIELE").string());
    shell::THauptF* haupt = shell::HauptF();
    // Only the first contour window takes the command line's file or folder.
    Browser->GeheZuStart(gespeichert, beispiele, haupt ? haupt->StartDatei : QString(),
                         haupt ? haupt->StartOrdner : QString());
    if (haupt) {
        haupt->StartDatei.clear();
        haupt->StartOrdner.clear();
    }
    // Read from the browser and not taken from the stored setting, since a start file or folder
    // may have led elsewhere.
    OrdnerPfad = Browser->AktOrdnerPfad();
    FensterBereit = true;
}

void TVELTOKontur::SetzeEinstellungenNachOptionen()
{
    shell::SetzeEinstellungenNachOptionen(shell::Einstellungen(), OrdnerExplorerVT1, PathExplorerVT1);
}


void TVELTOKontur::DateiListeMarkiert(bool perTastatur)
{
    // Drops a preview still waiting for an earlier selection, so it cannot appear after the
    // selection has moved on.
    TimerV->stop();
    const QStringList pfade = OrdnerExplorerVT1->AusgewaehltePfade();
    // Only a single marked file qualifies; a folder, several entries or no selection leave the
    // path empty and no preview follows.
    vorschauDatei_ = pfade.size() == 1 && QFileInfo(pfade.front()).isFile() ? pfade.front() : QString();
    if (!AutoVorschau || vorschauDatei_.isEmpty())
        return;
    // Each further key press stops and restarts the timer, so moving quickly through the list does
    // not load every file passed on the way.
    if (perTastatur)
        TimerV->start();
    else if (VorschauZeigen)
        VorschauZeigen(vorschauDatei_);
}

// ---- language, close ----

bool TVELTOKontur::istAktivesKind() const
{
    const shell::THauptF* haupt = shell::HauptF();
    const QMdiArea* mdi = haupt != nullptr ? haupt->MdiArea() : nullptr;
    // With no main window, no MDI area or no active subwindow the window counts as active too.
    return mdi == nullptr || mdi->activeSubWindow() == nullptr || mdi->activeSubWindow()->widget() == this;
}

bool TVELTOKontur::eventFilter(QObject* objekt, QEvent* e)
{
    // The ToParent events come when the area itself is shown or hidden, not when the whole window
    // is, so minimising does not report a switch.
    if (objekt == seitenBereich_ && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        emit SeitenBereichUmgeschaltet(!seitenBereich_->isHidden());
    if (objekt == PageControlHaupt && kInfo_ && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
        kInfo_->setVisible(PageControlHaupt->isHidden());
    if (e->type() == QEvent::KeyPress && objekt == gebunden_.value(QStringLiteral("EditBZeilenumbruch"))) {
        const QString text = static_cast<QKeyEvent*>(e)->text();
        // Keys that produce no text, such as the arrow keys, pass unchecked. Returning true
        // swallows the key, so a refused character never reaches the field.
        if (text.size() == 1 && !ZeilenumbruchZeichenErlaubt(text.front())) {
            QApplication::beep();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

bool TVELTOKontur::DarfSchliessen()
{
    // The texts are format texts in the product's "%s" form (their English wording too).
    auto format = [](const QString& text, std::initializer_list<platform::FormatArgument> argumente) {
        // The formatter works on Windows-1252 bytes, so the text is converted for the call and its
        // result converted back.
        return platform::cp1252ZuQString(platform::FormatSicher(platform::qStringZuCp1252(text), argumente));
    };
    const std::string absatz = "\r\r";
    QString grund;
    // Only one reason is shown. A changed NC text comes before a changed DXF text, so with both
    // changed the message names the NC file; changed levels are mentioned only when neither text
    // was changed.
    if (teile_.CNC->Geaendert() || teile_.DXF->Geaendert()) {
        const TMemoSeite* seite = teile_.CNC->Geaendert() ? static_cast<TMemoSeite*>(teile_.CNC) : teile_.DXF;
        const QString datei = QFileInfo(seite->DateiName()).fileName();
        grund = format(GetSprachText(this, 1, QStringLiteral("Fenster schließen:%sDie Datei \"%s\" wurde verändert!%s")),
                       {absatz, platform::qStringZuCp1252(datei), absatz});
    } else if (Dokument->Laden.EbenenGeaendert) {
        // Unsaved levels and selections would be lost without a word: ask as for the texts.
        grund = format(GetSprachText(this, 7, QStringLiteral("Fenster schließen:%sDie Ebenen und Selektionen wurden "
                                                             "verändert und nicht gesichert!%s")),
                       {absatz, absatz});
    }
    // Without unsaved changes the window may close with no question.
    if (grund.isEmpty())
        return true;
    grund += GetSprachText(this, 2, QStringLiteral("Wenn Sie jetzt nicht abbrechen, gehen diese Änderungen verloren!"));
    bool nichtMehr = false;
    const auto antwort = shell::MeldungMitNichtMehrAnzeigen(
        grund, shell::mtWarning, QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::No,
        {GetSprachText(this, 3, QStringLiteral("Beenden")), GetSprachText(this, 4, QStringLiteral("Abbrechen"))},
        nichtMehr, QString(), QString());
    // Only an explicit Yes, labelled "Beenden", allows closing; any other answer keeps the window
    // open.
    return antwort == QMessageBox::Yes;
}

} // namespace veltocam::contour

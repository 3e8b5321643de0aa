#include "contour/window/contour_window.h"
#include "contour/window/contour_window_cnc_page.h"
#include "contour/window/contour_window_template_page.h"
#include "platform/error_hook.h"
#include "contour/window/contour_window_wiring.h"
#include "contour/window/contour_window_loading.h"
#include "contour/dialogs/file_preview.h"
#include "contour/window/contour_window_nesting.h"
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_window_object_transforms.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_print.h"
#include "contour/window/contour_window_preview.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_levels_tree.h"
#include "contour/window/contour_window_selection_actions.h"
#include "contour/window/contour_window_select_tools.h"
#include "contour/window/contour_window_selection_parameters.h"
#include "contour/window/contour_window_picking.h"
#include "contour/window/contour_window_free_contour.h"
#include "contour/window/contour_window_save.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/contour_window_start.h"
#include "contour/window/contour_window_rest.h"
#include "contour/window/contour_window_frame.h"
#include "contour/window/contour_window_view_settings.h"
#include "contour/window/contour_window_page_fields.h"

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
#include "contour/window/contour_window_engine.h"
#include "contour/window/engraving_page.h"
#include "contour/window/hurco_table_view.h"
#include "platform/path_utilities.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "platform/utilities.h"
#include "shell/error_report.h"
#include "shell/explorer_options.h"
#include "shell/main_window.h"
#include "contour/window/contour_window_template_keys.h"
#include "contour/window/contour_window_storage_folder.h"
#include "contour/window/contour_window_direct_help.h"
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

namespace veltocam::contour {

namespace fb = components::filebrowser;
using components::GetSprachText;

namespace {

using components::benannt;

QWidget* kontrollPanel(const char* name)
{
    auto* p = benannt(new QWidget, name);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    return p;
}

// The page of a settings key: the engraving keys sit between the NC words and the defaults,
// four keys belong to the selection page, the rest before the engraving is the "Kon&fig" page.
const char* seiteVonSchluessel(std::size_t index, std::string_view name)
{
    static const std::size_t ersterGravur = [] {
        const auto& alle = EinstellungsSchluessel();
        for (std::size_t i = 0; i < alle.size(); ++i)
            if (std::string_view(alle[i].Name) == "ZEditZSH")
                return i;
        return alle.size();
    }();
    if (name == "ComboBoxSSV" || name == "ComboBoxSZyklus" || name == "ZEditSVerweilzeit"
        || name == "ZEditSchnittbreite")
        return "TabSheetSelekt";
    if (index >= ErsterVorgabenSchluessel())
        return "TabSheetVorg";
    if (index >= ersterGravur)
        return "TabSheetBeschr";
    return "TabSheetBefehle";
}

} // namespace

bool ZeilenumbruchZeichenErlaubt(QChar zeichen)
{
    const char16_t c = zeichen.unicode();
    // Ctrl+C, Backspace, Ctrl+V, Ctrl+X, Ctrl+Z
    if (c == 3 || c == 8 || c == 22 || c == 24 || c == 26)
        return true;
    if (c == u'$' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
        return true;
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

TVELTOKontur::TVELTOKontur(QWidget* eltern)
    : QWidget(eltern), Rueckfrage(std::make_unique<TKonturRueckfrage>(*this)),
      FensterDienste(std::make_unique<TKonturFensterDienste>(*this)),
      Dokument(std::make_shared<TKonturDokument>(TKonturDokumentDienste{Rueckfrage.get(), FensterDienste.get()})),
      einstellungen_(Dokument->Einstellungen())
{
    Dokument->VorlagenOrdner = platform::ProgrammPfadOrdner(platform::PfadVorlagen);
    setObjectName(QStringLiteral("VELTOKontur"));
    setWindowTitle(QStringLiteral("Velto Kontur"));
    TimerV = new QTimer(this);
    TimerV->setObjectName(QStringLiteral("TimerV"));
    TimerV->setInterval(150);
    TimerV->setSingleShot(true);
    connect(TimerV, &QTimer::timeout, this, [this] {
        if (VorschauZeigen && !vorschauDatei_.isEmpty())
            VorschauZeigen(vorschauDatei_);
    });
    VorschauZeigen = [this](const QString& datei) {
        VorschauFensterZeigen(this, GroupBoxVor, &AutoVorschau, datei, VorschauEinrichten);
    };
    baueFenster();
    baueWerkzeugbahnDienste();
    EbenenSteuerungEinsetzen(*this);
    KonturPickenEinsetzen(*this);
    baueAktionen();
    baueNesting();
    ObjektWerkzeugeEinsetzen(*this);
    SelektionsAktionenEinsetzen(*this);
    EbenenBaumEinsetzen(*this);
    FreieKonturEinsetzen(*this);
    baueLaden();
    BeschriftungsSeiteEinsetzen(*this);
    RahmenTeileEinsetzen(*this);
    HurcoTabelleEinsetzen(*this);
    SelEinsetzen(*this);
    SpeichernEinsetzen(*this);
    SetzeDefaultPanelSaveWerte();
    ControlsAusModell();
    Texte = new TKonturTexte(*this);
    Druck = new TKonturDruck(*this);
    VorlagenSchluessel = new TVorlagenSchluessel(*this);
    SpeicherOrtEinsetzen(*this);
    new TKonturDirektHilfe(*this);
    VerbindeFensterTeile(*this);
    StartEinsetzen(*this);
    Objekte = std::make_unique<TKonturObjekte>(*this);
    ObjektEditorEinsetzen(*this);
    RestEinsetzen(*this);
    SelektionsParameterEinsetzen(*this);
    VorgabenRegelnEinsetzen(*this);
    SelektWerkzeugeEinsetzen(*this);
    SetzeEinstellungenNachOptionen();
    components::SpracheBeimErzeugen(this);
}

TVELTOKontur::~TVELTOKontur()
{
    // Deleting the children moves the focus; the focus watcher of the options panel must not
    // run on a window that is already half gone.
    disconnect(qApp, nullptr, this, nullptr);
    // The drawing view keeps the document until the children go; the question and refresh
    // services go with the members before them.
    Dokument->FensterDiensteLoesen();
    // A bound field that loses the focus while the children go reports no change into the
    // settings, which are gone by then.
    fuelltControls_ = true;
    // Handlers that still run while the children go (page changes) find no part and no piece
    // of the frame any more.
    teile_ = {};
    hauptSeiten_ = {};
    konvSeiten_ = {};
    vorKnoepfe_ = {};
    knopfReihe_ = nullptr;
    seitenBereich_ = nullptr;
    bildBereich_ = nullptr;
    fokusFalle_ = nullptr;
    try {
        if (OrdnerExplorerVT1)
            OrdnerExplorerVT1->GibRessourcenFrei();
        shell::SetzeDialogKonturFenster(nullptr, nullptr);
    } catch (...) {
        platform::AusnahmeBerichten("TVELTOKontur: Browser freigeben");
    }
}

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
    SplitterR->setStretchFactor(1, 1);
    haupt->addWidget(SplitterR, 1);
    baueBrowserKnopf();
    connect(SplitterR, &QSplitter::splitterMoved, this, [this] { splitterBewegt(); });

    // Takes the focus away from other controls; never seen.
    fokusFalle_ = benannt(new QLineEdit(this), "DummyImageEdit");
    fokusFalle_->setGeometry(-100, -50, 10, 10);
}

QWidget* TVELTOKontur::HauptSeite(THauptBlatt seite) const
{
    return hauptSeiten_[static_cast<std::size_t>(seite)];
}

QWidget* TVELTOKontur::KonvSeite(TKonvSeite seite) const
{
    return konvSeiten_[static_cast<std::size_t>(seite)];
}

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
    connect(b, &QPushButton::clicked, menue, [b, menue] { menue->popup(b->mapToGlobal(QPoint(2, b->height() + 1))); });
}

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
    l->insertWidget(l->count() - 1, control);
}

void TVELTOKontur::BedienungSperren(bool gesperrt)
{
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
    if (baumKnopf_)
        baumKnopf_->setChecked(zeigen);
}

QString TVELTOKontur::DateiTitel() const
{
    return GroupBoxVor ? GroupBoxVor->title() : QString();
}

void TVELTOKontur::DateiTitelSetzen(const QString& pfad)
{
    const int breite = std::max(20, GroupBoxVor->width() - 10);
    GroupBoxVor->setTitle(QFontMetrics(font()).elidedText(pfad, Qt::ElideLeft, breite));
}

QPoint TVELTOKontur::KonverterEcke() const
{
    return GroupBoxVor ? GroupBoxVor->mapToGlobal(QPoint(0, 0)) : QPoint();
}

void TVELTOKontur::InBefehlsleiste(QWidget* control, int stelle)
{
    if (!ToolBarA || !control)
        return;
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

void TVELTOKontur::BrowserUndBefehlsleisteFreigeben(bool frei)
{
    for (QWidget* w : {static_cast<QWidget*>(GroupBoxBO), static_cast<QWidget*>(ToolBarA)})
        if (w)
            w->setEnabled(frei);
}

void TVELTOKontur::baueBrowserKnopf()
{
    // "Explorer" leads the command bar.
    baumKnopf_ = benannt(new QToolButton, "ToolButtonBaum");
    baumKnopf_->setText(QStringLiteral("Explorer"));
    baumKnopf_->setToolTip(QStringLiteral("Datei Explorer ein oder ausblenden"));
    baumKnopf_->setCheckable(true);
    baumKnopf_->setChecked(BrowserGezeigt());
    connect(baumKnopf_, &QToolButton::clicked, this, [this] { ToolButtonBaumClick(*this); });
    InBefehlsleiste(baumKnopf_, 0);
}

QWidget* TVELTOKontur::baueBrowser()
{
    fb::TExplorerTexte texte;
    texte.Objekte = 202;
    texte.ZeileOrdnerZurueck = 203;
    texte.ZeileHauptebeneZurueck = 204;
    texte.Von = 205;
    texte.Markiert = 206;
    texte.Objekt = 207;
    texte.DateienOrdner = 208;
    texte.ZurueckZu = 125;
    texte.VorZu = 127;
    Browser = new fb::TExplorerBereich(this, texte);
    Browser->FilterMaske = FilterStringVT;
    GroupBoxBO = Browser;
    PathExplorerVT1 = Browser->Baum();
    OrdnerExplorerVT1 = Browser->Liste();
    SplitterLO = Browser->Splitter();
    vorschauKnopf_ = Browser->NeuerKopfKnopf("ToolButtonVorschau", QStringLiteral("Vorschau"),
                                             QStringLiteral("Automatische Vorschau"));
    vorschauKnopf_->setCheckable(true);
    connect(vorschauKnopf_, &QToolButton::toggled, this, [this](bool an) { AutoVorschau = an; });
    connect(SplitterLO, &QSplitter::splitterMoved, this, [this] { splitterBewegt(); });
    connect(Browser, &fb::TExplorerBereich::OrdnerGewechselt, this, [this](const QString& ordner) { OrdnerPfad = ordner; });
    connect(Browser, &fb::TExplorerBereich::StatusGeaendert, this, [this](const QString& text) {
        if (Texte != nullptr && istAktivesKind())
            Texte->SetzeHauptFStatusBarPanels2Text(text);
    });
    connect(Browser, &fb::TExplorerBereich::ListeKlick, this, [this](bool mitSender) {
        TimerV->stop();
        if (mitSender)
            DateiListeMarkiert(false);
    });
    // A file the folder tree marks previews a full timer interval later.
    connect(Browser, &fb::TExplorerBereich::DateiMarkiert, this, [this] { DateiListeMarkiert(true); });
    connect(Browser, &fb::TExplorerBereich::LadenGewuenscht, this,
            shell::MitBericht(Browser, [this](const QString& datei) { DateiLaden(datei, false); }));
    return GroupBoxBO;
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
    static_assert(std::size(knoepfe) == VorKnopfAnzahl);
    for (std::size_t i = 0; i < VorKnopfAnzahl; ++i) {
        const Knopf& k = knoepfe[i];
        auto* b = benannt(new QPushButton(QString::fromUtf8(k.text)), k.name);
        b->setToolTip(QString::fromUtf8(k.hinweis));
        b->setEnabled(false);
        l->addWidget(b);
        vorKnoepfe_[i] = b;
    }
    l->addStretch(1);
    return panelVor;
}

QWidget* TVELTOKontur::baueKonverter()
{
    auto* konverter = kontrollPanel("PanelKonverter");
    konverter->layout()->addWidget(bauePanelVor());

    SplitterMemo = benannt(new QSplitter(Qt::Horizontal), "SplitterMemo");
    auto* vorUndKonv = kontrollPanel("PanelVorUndKonverter");
    seitenBereich_ = vorUndKonv;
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
    zeichenAnsicht_->ZoomTastenSchritte = &ZoomTastenSchritte;
    ZoomSchritte = [this](int schritte) { zeichenAnsicht_->ZoomSchritte(schritte); };
    bitMap->layout()->addWidget(zeichenAnsicht_->BaueKopfleiste(bitMap));
    bitMap->layout()->addWidget(zeichenAnsicht_->PaintPanel1);
    static_cast<QVBoxLayout*>(bitMap->layout())->setStretch(2, 1);
    SplitterMemo->addWidget(bitMap);
    konverter->layout()->addWidget(SplitterMemo);
    static_cast<QVBoxLayout*>(konverter->layout())->setStretch(1, 1);
    connect(SplitterMemo, &QSplitter::splitterMoved, this, [this] { splitterBewegt(); });

    bauePages();
    return konverter;
}

void TVELTOKontur::bauePages()
{
    auto* dxfSeite = new TDXFSeite(this);
    teile_.DXF = dxfSeite;
    QWidget* dxf = dxfSeite->Seite();
    PageControlHaupt->addTab(dxf, QStringLiteral("&DXF"));
    hauptSeiten_[static_cast<std::size_t>(THauptBlatt::DXF)] = dxf;

    auto* konv = benannt(new QWidget, "TabSheetKonv");
    auto* konvLayout = new QVBoxLayout(konv);
    PageControlKonv = benannt(new QTabWidget, "PageControlKonv");
    konvLayout->addWidget(PageControlKonv);
    PageControlHaupt->addTab(konv, QStringLiteral("&Konvertierung"));
    hauptSeiten_[static_cast<std::size_t>(THauptBlatt::Konvertierung)] = konv;

    auto* cncSeite = new TCNCSeite(*Dokument, this);
    teile_.CNC = cncSeite;
    QWidget* cnc = cncSeite->Seite();
    PageControlHaupt->addTab(cnc, QStringLiteral("&CNC"));
    hauptSeiten_[static_cast<std::size_t>(THauptBlatt::CNC)] = cnc;

    // The pages of "Konvertierung"; the settings pages scroll.
    QHash<QString, QFormLayout*> formen;
    auto seite = [&](TKonvSeite art, const char* name, const char* text, bool mitForm) {
        auto* s = benannt(new QWidget, name);
        auto* l = new QVBoxLayout(s);
        l->setContentsMargins(0, 0, 0, 0);
        if (mitForm) {
            auto* box = new QScrollArea;
            box->setWidgetResizable(true);
            auto* inhalt = new QWidget;
            formen.insert(QString::fromLatin1(name), new QFormLayout(inhalt));
            box->setWidget(inhalt);
            l->addWidget(box);
        }
        PageControlKonv->addTab(s, QString::fromUtf8(text));
        konvSeiten_[static_cast<std::size_t>(art)] = s;
        return s;
    };
    seite(TKonvSeite::Vorgaben, "TabSheetVorg", "&Vorgaben", true);
    auto* selekt = seite(TKonvSeite::Selektion, "TabSheetSelekt", "&Selektion", true);
    // The depth warning of the current level.
    LabelWarnungEndtiefe = benannt(new QLabel, "LabelWarnungEndtiefe");
    LabelWarnungEndtiefe->setStyleSheet(QStringLiteral("color: red"));
    LabelWarnungEndtiefe->hide();
    selekt->layout()->addWidget(LabelWarnungEndtiefe);
    seite(TKonvSeite::Objekte, "TabSheetObjekte", "&Objekte", false);
    seite(TKonvSeite::Beschriftung, "TabSheetBeschr", "&Beschriftung", true);
    auto* textBlock = seite(TKonvSeite::Masterlayout, "TabSheetTextBlock", "&Masterlayout", false);
    auto* werkz = seite(TKonvSeite::Werkzeuge, "TabSheetWerkz", "&Werkz.", false);
    seite(TKonvSeite::Konfig, "TabSheetBefehle", "Kon&fig", true);

    teile_.Vorlagen = new TTextVorlagen(textBlock, this);
    ComboBoxTV = benannt(new QComboBox, "ComboBoxTV");
    textBlock->layout()->addWidget(ComboBoxTV);
    werkz->layout()->addWidget(baueWerkzeugGitter());

    const auto& alle = EinstellungsSchluessel();
    for (std::size_t i = 0; i < alle.size(); ++i) {
        const QString seitenName = QString::fromLatin1(seiteVonSchluessel(i, alle[i].Name));
        auto* form = formen.value(seitenName);
        bindeControl(form->parentWidget(), alle[i]);
        QWidget* w = gebunden_.value(QString::fromLatin1(alle[i].Name));
        if (w)
            SeitenZeileEinfuegen(*form, alle[i], w);
    }
    PageControlHaupt->setVisible(false);
}

void TVELTOKontur::bindeControl(QWidget* seite, const TEinstellungsSchluessel& s)
{
    const QString name = QString::fromLatin1(s.Name);
    QWidget* w = NeuesSeitenControl(s, seite);
    const auto geaendert = [this, name] { controlGeaendert(name); };
    if (auto* box = qobject_cast<QCheckBox*>(w))
        connect(box, &QCheckBox::toggled, this, geaendert);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        connect(combo, &QComboBox::currentIndexChanged, this, geaendert);
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        connect(spin, &QSpinBox::valueChanged, this, geaendert);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        connect(edit, &QLineEdit::editingFinished, this, geaendert);
    w->setObjectName(name);
    gebunden_.insert(name, w);
    if (const auto ring = RingVonSchluessel(s.Name))
        feldRinge_.Ring(ring->first).Aufnehmen(w, ring->second);
    if (name == QLatin1String("EditBZeilenumbruch"))
        w->installEventFilter(this);
}

void TVELTOKontur::controlGeaendert(const QString& schluessel)
{
    if (fuelltControls_)
        return;
    const std::string name = schluessel.toStdString();
    QWidget* w = gebunden_.value(schluessel);
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        einstellungen_.SetBool(name, box->isChecked());
    } else if (auto* werkzeug = qobject_cast<QComboBox*>(w); werkzeug && werkzeug->property("WerkzeugListe").toBool()) {
        // A tool box: its identifier; no entry chosen keeps the identifier it had.
        if (werkzeug->currentIndex() >= 0)
            einstellungen_.SetText(name, GetComboBoxWWerkzeug(platform::qStringZuCp1252(werkzeug->currentText())));
        werkzeug->setToolTip(werkzeug->currentText());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        einstellungen_.SetInteger(name, combo->currentIndex());
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        einstellungen_.SetInteger(name, spin->value());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // A text that does not read as the key's form leaves the value as it was.
        if (!einstellungen_.SetWertText(name, platform::qStringZuCp1252(edit->text()))) {
            const bool alt = fuelltControls_;
            fuelltControls_ = true;
            edit->setText(platform::cp1252ZuQString(einstellungen_.GetWertText(name)));
            fuelltControls_ = alt;
        }
    }
    VorgabenFeldGeaendert(*this, name);
}

void TVELTOKontur::ControlsAusModell()
{
    fuelltControls_ = true;
    for (auto it = gebunden_.cbegin(); it != gebunden_.cend(); ++it) {
        const std::string name = it.key().toStdString();
        if (auto* box = qobject_cast<QCheckBox*>(it.value()))
            box->setChecked(einstellungen_.GetBool(name));
        else if (auto* combo = qobject_cast<QComboBox*>(it.value())) {
            if (!combo->property("WerkzeugListe").toBool())
                combo->setCurrentIndex(einstellungen_.GetInteger(name));
        } else if (auto* spin = qobject_cast<QSpinBox*>(it.value()))
            spin->setValue(einstellungen_.GetInteger(name));
        else if (auto* edit = qobject_cast<QLineEdit*>(it.value()))
            edit->setText(platform::cp1252ZuQString(einstellungen_.GetWertText(name)));
    }
    VorgabenWerkzeugListenFuellen(*this);
    fuelltControls_ = false;
}

// ---- IArbeitsFenster ----

void TVELTOKontur::SetzeFensterBereit()
{
    FensterBereit = true;
}

void TVELTOKontur::FormResize()
{
    if (FensterBereit)
        wendeGroessenAn();
}

void TVELTOKontur::SetzeDaten(QObject* /*sender*/)
{
    Browser->Initialisieren(&shell::UserIni());
    AutoVorschau = shell::UserIni().ReadBool("Einstellungen-KonvF", "AutoVorschau", true);
    if (vorschauKnopf_)
        vorschauKnopf_->setChecked(AutoVorschau);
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
    OrdnerPfad = Browser->AktOrdnerPfad();
    FensterBereit = true;
}

void TVELTOKontur::SetzeEinstellungenNachOptionen()
{
    shell::SetzeEinstellungenNachOptionen(shell::Einstellungen(), OrdnerExplorerVT1, PathExplorerVT1);
}


void TVELTOKontur::DateiListeMarkiert(bool perTastatur)
{
    TimerV->stop();
    const QStringList pfade = OrdnerExplorerVT1->AusgewaehltePfade();
    vorschauDatei_ = pfade.size() == 1 && QFileInfo(pfade.front()).isFile() ? pfade.front() : QString();
    if (!AutoVorschau || vorschauDatei_.isEmpty())
        return;
    if (perTastatur)
        TimerV->start();
    else if (VorschauZeigen)
        VorschauZeigen(vorschauDatei_);
}

// ---- language, close ----

bool TVELTOKontur::event(QEvent* e)
{
    if (auto* s = components::SprachUmschaltenEvent::aus(e)) {
        if (components::SprachUmschaltenVorbereiten(this, *s))
            sprachTexte();
        return true;
    }
    if (e->type() == QEvent::Show && Ansicht)
        Ansicht->LeseBeimZeigen();
    return QWidget::event(e);
}

bool TVELTOKontur::istAktivesKind() const
{
    const shell::THauptF* haupt = shell::HauptF();
    const QMdiArea* mdi = haupt != nullptr ? haupt->MdiArea() : nullptr;
    return mdi == nullptr || mdi->activeSubWindow() == nullptr || mdi->activeSubWindow()->widget() == this;
}

void TVELTOKontur::sprachTexte()
{
    // The main window's status panel in the new language: the line of the memo in charge (the
    // explorer pane has put its file list's text there already).
    if (Texte != nullptr && Texte->MemoImEinsatz() != nullptr && istAktivesKind())
        Texte->MemoZeigeZeilevonZeilen();
    if (kInfo_)
        kInfo_->SetCaption(KInfoText(this));
    FuelleComboBoxTV();
    WerkzeugKoepfeSetzen();
    VorgabenGitterKoepfeSetzen(*this);
    VorgabenSprachTexte(*this);
    // The level and selection counters of the selection page.
    {
        TKonturAuftrag& auftrag = Dokument->Auftrag();
        auftrag.SetzeLabelAktEbene();
        auftrag.SetzeLabelAktSelektion();
        EbenenFelderZeigen(*this);
    }
    SelektionsParameterRegeln(*this);
    SetzeMemo1KopfWidthHeight(*this);
    if (Objekte && Objekte->Transforme)
        Objekte->Transforme->SprachTexte();
    if (GeladeneArt == 0)
        GroupBoxVor->setTitle(GetSprachText(this, 149, QStringLiteral("Keine Daten geladen")));
    if (LadeFenster)
        LadeFenster->SeitenTitelSetzen(GeladeneArt);
    if (TEbenenBaum* baum = EbenenBaumVon(*this))
        baum->TabelleEbenenTexteAuffrischen();
    if (Objekte && Objekte->EbenenWahl)
        Objekte->EbenenWahl->FuelleComboBoxSSEbeneE();
}

bool TVELTOKontur::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == seitenBereich_ && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        emit SeitenBereichUmgeschaltet(!seitenBereich_->isHidden());
    if (objekt == PageControlHaupt && kInfo_ && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
        kInfo_->setVisible(PageControlHaupt->isHidden());
    if (e->type() == QEvent::KeyPress && objekt == gebunden_.value(QStringLiteral("EditBZeilenumbruch"))) {
        const QString text = static_cast<QKeyEvent*>(e)->text();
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
        return platform::cp1252ZuQString(platform::FormatSicher(platform::qStringZuCp1252(text), argumente));
    };
    const std::string absatz = "\r\r";
    QString grund;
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
    if (grund.isEmpty())
        return true;
    grund += GetSprachText(this, 2, QStringLiteral("Wenn Sie jetzt nicht abbrechen, gehen diese Änderungen verloren!"));
    bool nichtMehr = false;
    const auto antwort = shell::MeldungMitNichtMehrAnzeigen(
        grund, shell::mtWarning, QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::No,
        {GetSprachText(this, 3, QStringLiteral("Beenden")), GetSprachText(this, 4, QStringLiteral("Abbrechen"))},
        nichtMehr, QString(), QString());
    return antwort == QMessageBox::Yes;
}

void TVELTOKontur::closeEvent(QCloseEvent* e)
{
    if (NestingLaeuft(Nesting.get()) || !DarfSchliessen()) {
        e->ignore();
        return;
    }
    try {
        SichereAnsichtBeimSchliessen();
    } catch (const std::exception& fehler) {
        shell::FehlerProtokollSchreiben(
            0, GetSprachText(this, 5, QStringLiteral("Einstellungen sichern")),
            GetSprachText(this, 6, QStringLiteral("Unerwarteter Fehler beim Sichern der Einstellungen!"))
                + QStringLiteral("\r\n") + QString::fromUtf8(fehler.what()));
    }
    e->accept();
}

} // namespace veltocam::contour

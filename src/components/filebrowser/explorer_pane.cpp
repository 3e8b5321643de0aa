// The explorer pane shared by the contour and the drilling window.

#include "components/filebrowser/explorer_pane.h"

#include "components/filebrowser/context_menu_file_list.h"
#include "components/filebrowser/explorer_actions.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/font_combo.h"
#include "components/language.h"
#include "components/named_widget.h"
#include "platform/ini_file.h"
#include "platform/path_utilities.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veltocam::components::filebrowser {

namespace {

// A path without a last component, such as a root, has no directory name and is shown whole;
// "/teile/neu" gives "neu".
QString VerlaufAnzeigeName(const QString& pfad)
{
    const QString name = QDir(pfad).dirName();
    return name.isEmpty() ? pfad : name;
}

// The characters a file extension cannot hold: the extension box beeps and drops them.
bool EndungsZeichenVerboten(const QString& text)
{
    // The size test has to come first, since front() needs a non-empty string. Keys such as Shift
    // deliver no text and so do not count as forbidden.
    return text.size() == 1 && QStringLiteral("./:<>\\|").contains(text.front());
}

// The panel is created without a parent: the caller must put it into a layout or splitter, which
// then owns it. The cast gives both branches of the conditional the common type QBoxLayout.
QWidget* LeeresPanel(const char* name, bool senkrecht)
{
    auto* p = benannt(new QWidget, name);
    QBoxLayout* l = senkrecht ? static_cast<QBoxLayout*>(new QVBoxLayout(p)) : new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    return p;
}

} // namespace

// Puts the line together from a prefix, position and anzahl. The model is taken to start with two
// navigation rows, so row 2 is object 1. With 12 rows and only row 4 selected and current, the
// German texts give "Objekt 3 von 10" followed by the row's details; with rows 2 to 4 selected and
// row 4 current they give "Objekt 3 von 10  (3 markiert)".
QString DateiListenStatusText(const OrdnerExplorerVT& Liste, const std::function<QString(int, const char*)>& Text,
                              const TExplorerTexte& Nummern)
{
    auto& modell = const_cast<OrdnerExplorerVT&>(Liste).Modell();
    // Clamped at 0, because a model that has not been filled yet may hold fewer than the two
    // navigation rows.
    const int n = std::max(0, modell.rowCount() - 2);
    const QItemSelectionModel* auswahl = Liste.selectionModel();
    const QModelIndex fokus = Liste.currentIndex();
    const QModelIndexList zeilen = auswahl ? auswahl->selectedRows() : QModelIndexList();
    QString position;
    QString anzahl;
    if (fokus.isValid() && !zeilen.isEmpty()) {
        int navigation = 0;
        for (const QModelIndex& z : zeilen) {
            const int art = modell.Zeile(z.row()).Art;
            if (art != ArtHoch && art != ArtHauptebene)
                continue;
            // Each selected navigation row is counted, to be taken off the marked total later, but
            // only the one that is also the current row decides the position text.
            ++navigation;
            if (z.row() != fokus.row())
                continue;
            position = QString::number(n)
                       + (art == ArtHoch ? Text(Nummern.ZeileOrdnerZurueck, " Objekt(e) | Zeile: Ordner zurück")
                                         : Text(Nummern.ZeileHauptebeneZurueck, " Objekt(e) | Zeile: Hauptebene zurück"));
        }
        // An empty position means that the current row is not a selected navigation row. Only then
        // does " von n" follow, because the navigation texts already begin with the count.
        if (position.isEmpty())
            anzahl = Text(Nummern.Von, " von ") + QString::number(n);
        // Navigation rows are no objects: selecting one of them together with two files reports 2
        // marked, and a single file reports no marked count at all.
        const int markiert = static_cast<int>(zeilen.size()) - navigation;
        if (markiert > 1)
            anzahl += QStringLiteral("  (") + QString::number(markiert) + Text(Nummern.Markiert, " markiert)");
        if (zeilen.size() == 1 && navigation == 0) {
            // modified, size, created, type
            for (const int spalte : {3, 1, 5, 2}) {
                const QString wert = modell.data(modell.index(fokus.row(), spalte), Qt::DisplayRole).toString();
                if (!wert.isEmpty())
                    anzahl += QStringLiteral(" | ") + wert;
            }
        }
        if (position.isEmpty())
            position = Text(Nummern.Objekt, "Objekt ") + QString::number(fokus.row() - 1);
    } else {
        position = QString::number(n) + Text(Nummern.Objekte, " Objekt(e)");
        const QString ordner = Liste.AktOrdner();
        // Free space is asked for only when the folder is a real directory, not inside an archive
        // or at a place outside the file system.
        if (!ordner.isEmpty() && Liste.ImDateiSystem && !Liste.ImArchiv && QFileInfo(ordner).isDir()) {
            const QString frei =
                platform::cp1252ZuQString(platform::FreierSpeicherText(QFile::encodeName(ordner).toStdString()));
            if (!frei.isEmpty())
                position += QStringLiteral("  ") + frei;
        }
    }
    return Text(Nummern.DateienOrdner, "Dateien/Ordner(1): ") + position + anzahl;
}

// The order of construction matters. listenPanel_ must exist before baueKopf() puts the head row
// into it, and the head row goes in before the list so that it sits above it. baueKopf() also
// creates adresse_, which the tree receives afterwards. The filter on the host window comes last,
// because a language event leads to SprachTexte(), which uses the tree, the list and the buttons.
TExplorerBereich::TExplorerBereich(QWidget* Fenster, const TExplorerTexte& Texte)
    : QGroupBox(QStringLiteral("Dateien/Ordner")), fenster_(Fenster), nummern_(Texte)
{
    setObjectName(QStringLiteral("GroupBoxBO"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* panelLO = LeeresPanel("PanelLO", true);
    l->addWidget(panelLO);
    splitterLO_ = benannt(new QSplitter(Qt::Vertical), "SplitterLO");
    panelLO->layout()->addWidget(splitterLO_);

    auto* pvt1 = LeeresPanel("PanelPVT1", true);
    baum_ = benannt(new TPathExplorerVT, "PathExplorerVT1", pvt1->layout());
    splitterLO_->addWidget(pvt1);

    listenPanel_ = LeeresPanel("PanelOVT1", true);
    baueKopf();
    liste_ = benannt(new OrdnerExplorerVT, "OrdnerExplorerVT1", listenPanel_->layout());
    splitterLO_->addWidget(listenPanel_);
    // Index 1 is the list: the tree stays at stretch 0, so the list takes the extra height when
    // the pane grows.
    splitterLO_->setStretchFactor(1, 2);
    baum_->AdressListe = adresse_;

    connect(baum_, &TPathExplorerVT::OnChange, this, [this](const QString& ordner) {
        // PathExplorerVT1Change
        aktOrdnerPfad_ = ordner;
        // Both flags are set before the folder is shown and before the status text is built, since
        // DateiListenStatusText() reads them to decide about the free space.
        liste_->ImDateiSystem = baum_->ImDateiSystem();
        liste_->ImArchiv = baum_->ImArchiv();
        // A list that already shows this folder is not filled again; the status and the signal
        // still follow.
        if (liste_->AktOrdner() != ordner)
            liste_->ZeigeOrdner(ordner);
        OrdnerExplorerVT1Click(false);
        emit OrdnerGewechselt(ordner);
    });
    connect(baum_, &TPathExplorerVT::OnFokusDatei, this, [this](const QString& name) {
        // SetzeFocusDateiOrdnerExplorerVT
        if (liste_->MarkiereDatei(name))
            emit DateiMarkiert();
    });
    connect(liste_, &OrdnerExplorerVT::Klick, this, [this] { OrdnerExplorerVT1Click(true); });
    // Double clicks on files do not get this far: eventFilter() sees them first on the viewport
    // and consumes them once dateiLaden() has accepted the file.
    connect(liste_, &OrdnerExplorerVT::DoppelKlick, this, [this] { doppelKlick(); });
    // Key and focus events arrive at the list itself, mouse events at its viewport, so both need
    // the filter.
    liste_->installEventFilter(this);
    liste_->viewport()->installEventFilter(this);
    baueOptionen();
    // The host's language switch reaches the pane through the host window.
    if (fenster_ != nullptr)
        fenster_->installEventFilter(this);
}

TExplorerBereich::~TExplorerBereich()
{
    // An exception leaving a destructor would end the program. The list still exists here, because
    // child widgets are deleted only later, in the QWidget destructor.
    try {
        liste_->GibRessourcenFrei();
    } catch (...) {
        // the window is going away: a list that cannot release its watchers loses them with it
    }
}

// The literals are UTF-8, so fromUtf8 is needed for umlauts such as the one in "Zurück zu ".
QString TExplorerBereich::text(int nummer, const char* deutsch) const
{
    return GetSprachText(fenster_, nummer, QString::fromUtf8(deutsch));
}

void TExplorerBereich::baueKopf()
{
    kopf_ = LeeresPanel("PanelO1Kopf", false);
    auto* leiste = benannt(new QToolBar, "ToolBarVT1");
    leiste->setIconSize(QSize(16, 16));
    kopfLeiste_ = leiste;
    const auto knopf = [leiste](const char* name, const QString& text, const QString& hinweis) {
        auto* b = benannt(new QToolButton, name);
        b->setText(text);
        b->setToolTip(hinweis);
        b->setAutoRaise(true);
        leiste->addWidget(b);
        return b;
    };
    zurueck_ = knopf("VerlaufZurueckVT1", QStringLiteral("<"), QStringLiteral("Zurück"));
    vor_ = knopf("VerlaufVorVT1", QStringLiteral(">"), QStringLiteral("Vor"));
    // The same entry numbers as in the click handlers below: one step back is entry 1, since entry
    // 0 is the current folder, and one step forward is entry 0.
    zurueck_->setProperty("tag", 1);
    vor_->setProperty("tag", 0);
    filterKnopf_ = knopf("FilterVT1", QStringLiteral("Filter"), QStringLiteral("Filter und Optionen"));
    // A checkable button flips its own state on a click. filterKnopfSetzen() sets it again
    // afterwards, because the pressed look stands for an active filter and not for an open panel.
    filterKnopf_->setCheckable(true);
    // The head row's buttons stay whole; the address box takes what is left.
    leiste->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    kopf_->layout()->addWidget(leiste);

    // The history drop-downs: built again each time they open.
    for (QToolButton* b : {zurueck_, vor_}) {
        const bool zurueck = b == zurueck_;
        auto* menue = benannt(new QMenu(b), zurueck ? "PopupMenuZurueckVT1" : "PopupMenuVorVT1");
        b->setMenu(menue);
        // The button's main part emits clicked() and goes one step; only the arrow part opens the
        // menu.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        connect(menue, &QMenu::aboutToShow, this, [this, menue, zurueck] { fuelleVerlaufMenue(menue, zurueck); });
        connect(b, &QToolButton::clicked, this, [this, zurueck] {
            OrdnerExplorerVT1Click(false);
            if (zurueck)
                baum_->VerlaufZurueck(1);
            else
                baum_->VerlaufVor(0);
        });
    }
    connect(filterKnopf_, &QToolButton::clicked, this, [this] { FilterVT1Click(); });

    adresse_ = benannt(new TCComboboxDraw, "ComboBoxVT1");
    adresse_->setEditable(true);
    adresse_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    adresse_->setMinimumContentsLength(8);
    // The edit part shows the icon of the current folder.
    adresse_->OnDrawEditBmp = [this](TCComboboxDraw* box, QPainter& p, const QRect& r) {
        const QIcon symbol = box->EintragBild(box->currentIndex());
        const QIcon bild = symbol.isNull() ? QFileIconProvider().icon(QFileIconProvider::Folder) : symbol;
        // Centres the 16 pixel icon vertically: a rectangle 22 pixels high leaves 3 pixels above
        // it.
        bild.paint(&p, QRect(r.left() + 1, r.top() + (r.height() - 16) / 2, 16, 16));
    };
    // eventFilter() handles focus events of the box and of its line edit alike, so it is installed
    // on both.
    adresse_->installEventFilter(this);
    if (adresse_->lineEdit())
        adresse_->lineEdit()->installEventFilter(this);
    kopf_->layout()->addWidget(adresse_);
    listenPanel_->layout()->addWidget(kopf_);
}

// Lets the host window add its own button behind the built-in ones. The tool bar takes ownership;
// the caller only connects the returned button and must not delete it.
QToolButton* TExplorerBereich::NeuerKopfKnopf(const char* Name, const QString& Text, const QString& Hinweis)
{
    auto* b = benannt(new QToolButton, Name);
    b->setText(Text);
    b->setToolTip(Hinweis);
    b->setAutoRaise(true);
    static_cast<QToolBar*>(kopfLeiste_)->addWidget(b);
    return b;
}

void TExplorerBereich::baueOptionen()
{
    // As a child of the host window the panel can lie over the neighbouring controls instead of
    // being clipped to the pane. Its lifetime therefore follows the window, not the pane. Without
    // a host window the pane itself is the parent.
    auto* panel = new QFrame(fenster_ ? fenster_ : this);
    optionen_ = panel;
    panel->setObjectName(QStringLiteral("PanelOptionenVT"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto* aussen = new QVBoxLayout(panel);
    aussen->setContentsMargins(1, 1, 1, 1);
    scrollBox_ = benannt(new QScrollArea, "ScrollBox2", aussen);
    scrollBox_->setWidgetResizable(true);
    scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBox_->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget;
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(0);
    scrollBox_->setWidget(inhalt);

    auto* sonstige = benannt(new QFrame, "PanelSonstigeOptVT", l);
    auto* ls = new QVBoxLayout(sonstige);
    ls->setContentsMargins(2, 2, 2, 2);
    auto* titelZeile = new QHBoxLayout;
    titelZeile->addWidget(benannt(new QLabel(QStringLiteral("Sonstige Optionen")), "LabelSonstigeOptVT"), 1);
    auto* zu = benannt(new QToolButton, "SpeedButton7");
    zu->setText(QStringLiteral("X"));
    zu->setToolTip(QStringLiteral("Erweiterte Optionen Schließen"));
    zu->setAutoRaise(true);
    titelZeile->addWidget(zu);
    ls->addLayout(titelZeile);
    ordnerOben_ = benannt(new QCheckBox(QStringLiteral("Ordner oben listen")), "OrdnerObenListenVT", ls);
    auto* modi = new QButtonGroup(panel);
    beide_ = benannt(new QRadioButton(QStringLiteral("Ordner und Dateien listen")), "OrdnerUndDateienListenVT", ls);
    nurDateien_ = benannt(new QRadioButton(QStringLiteral("Nur Dateien listen")), "NurDateienListenVT", ls);
    nurOrdner_ = benannt(new QRadioButton(QStringLiteral("Nur Ordner listen")), "NurOrdnerListenVT", ls);
    for (QRadioButton* r : {beide_, nurDateien_, nurOrdner_})
        modi->addButton(r);
    auto* sonstigeSichern =
        benannt(new QPushButton(QStringLiteral("als Standard sichern")), "VTSonstigeEinstellungenSichern1", ls);

    filterPanel_ = benannt(new QFrame, "PanelVTFilter", l);
    auto* lf = new QVBoxLayout(filterPanel_);
    lf->setContentsMargins(2, 2, 2, 2);
    typFilter_ = benannt(new QCheckBox(QStringLiteral("Datei-Typ Filter")), "CheckBoxDateiTypFilterVT", lf);
    struct Wahl {
        const char* name;
        const char* text;
    };
    // The index is shared: entry i belongs to wahl_[i] and to DateiTypFilterAngewaehlt[i] of the
    // list, so the order cannot be changed here alone, and the table needs as many entries as
    // wahl_. Entries 0 and 1 are the two exclusive modes, entries 2 to 8 the kinds that can be
    // combined.
    static const Wahl wahlen[] = {
        {"VTFilterAlleBekanntenDateien1", "alle bekannten Dateienendungen"},
        {"VTFilterAlleMarkiertenTypen1", "alle markierten Dateiendungen"},
        {"VTFilterAlleTextDateien1", "alle Text Dateien"},
        {"VTFilterAlleBildDateien1", "alle Bild Dateien"},
        {"VTFilterAllePDFDateien1", "alle PDF Dateien"},
        {"VTFilterAlleOLEDateien1", "alle OLE (Office) Dateien"},
        {"VTFilterAlleMediaDateien1", "alle Media Dateien"},
        {"VTFilterAlleZipDateien1", "alle ZIP Dateien"},
        {"VTFilterAlleAngegebenDateien1", "alle angegebenen Dateiendungen"},
    };
    auto* wahlGruppe = new QButtonGroup(panel);
    for (std::size_t i = 0; i < wahl_.size(); ++i) {
        QAbstractButton* b = i < 2 ? static_cast<QAbstractButton*>(new QRadioButton(QString::fromUtf8(wahlen[i].text)))
                                   : new QCheckBox(QString::fromUtf8(wahlen[i].text));
        // Only the two radio buttons join the group. It is exclusive, so check boxes in it could
        // no longer be ticked together.
        if (i < 2)
            wahlGruppe->addButton(b);
        else
            b->setContentsMargins(12, 0, 0, 0);
        wahl_[i] = benannt(b, wahlen[i].name, lf);
    }
    endungen_ = benannt(new QLineEdit, "VTFilterEditAngegebeneDateien1", lf);
    endungen_->setToolTip(QStringLiteral("Dateiendungen mit Komma getrennt, z.B. TXT,DOC"));
    endungen_->installEventFilter(this);
    filterSichern_ =
        benannt(new QPushButton(QStringLiteral("als Standard sichern")), "VTFilterEinstellungenSichern1", lf);
    l->addStretch(1);
    panel->hide();

    connect(zu, &QToolButton::clicked, this, [this] { SchliesseOptionen(); });
    // "als Standard sichern": the listing options, respectively the filters, become the list's defaults.
    for (const auto& [knopf, teil] : {std::pair<QAbstractButton*, int>{sonstigeSichern, 1},
                                      std::pair<QAbstractButton*, int>{filterSichern_, 2}})
        connect(knopf, &QAbstractButton::clicked, this, [this, teil = teil] {
            // Until FilterVT1Click() has run once, the controls have not been filled from the
            // list, so there is nothing to save as a default.
            if (!geoeffnet_)
                return;
            liste_->SichereEinstellungen(teil);
            if (liste_->IniDatei)
                liste_->IniDatei->UpdateFile();
        });
    // clicked() comes from the user and not from setChecked(), so filling the controls from the
    // list does not start a new listing.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(ordnerOben_), static_cast<QAbstractButton*>(beide_),
                               static_cast<QAbstractButton*>(nurDateien_), static_cast<QAbstractButton*>(nurOrdner_)})
        connect(b, &QAbstractButton::clicked, this, [this] { setzeFilterVT(); });
    // Switching the type filter shows or hides the choices below it, so the panel has to be
    // measured again before the filter is applied.
    connect(typFilter_, &QAbstractButton::clicked, this, [this] {
        PlatziereOptionen();
        setzeFilterVT();
    });
    // No direct call of setzeFilterVT() is needed here, because artenSetzen() ends with it.
    for (QAbstractButton* b : wahl_)
        connect(b, &QAbstractButton::clicked, this, [this] { artenSetzen(); });
    // textEdited() is not emitted for setText(), so only typing changes the filter, and each
    // change refills the list at once.
    connect(endungen_, &QLineEdit::textEdited, this, [this] { setzeFilterVT(); });
    // Leaving the panel closes it (PanelOptionenVTExit).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        // A null neu means that no widget of the application has the focus, for example after
        // switching to another program; the panel then stays open. The Filter button is left out
        // because its click toggles the panel: closing it here first would make the click open it
        // again.
        if (optionen_ && optionen_->isVisible() && neu != nullptr && !optionen_->isAncestorOf(neu) && neu != filterKnopf_)
            SchliesseOptionen();
    });
}

// The list gets the ini file before its own Initialisieren(). The extension mask is worked out
// after that, from the filter choices the list then holds, and is skipped if the host has set no
// FilterMaske. SprachTexte() comes last, because it refreshes texts of both list and tree.
void TExplorerBereich::Initialisieren(platform::IniDatei* Ini)
{
    liste_->IniDatei = Ini;
    liste_->Initialisieren();
    if (FilterMaske)
        liste_->FilterEndungen = FilterMaske(liste_->DateiTypFilterAngewaehlt, liste_->FilterText);
    filterKnopfSetzen();
    baum_->Initialisieren();
    SprachTexte();
}

// Chooses the first folder. A start file or start folder wins, with the file before the folder,
// but the saved folder is still opened ahead of it. Without either, the saved folder is used, or
// Standard if none was saved. For the start file "/teile/a.dxf" the tree goes to "/teile" and the
// list then marks "a.dxf".
void TExplorerBereich::GeheZuStart(const QString& Gespeichert, const QString& Standard, const QString& StartDatei,
                                   const QString& StartOrdner)
{
    const auto oeffne = [this](const QString& ordner) {
        const auto vorhanden = platform::GetVorhandenenOrdner(QFile::encodeName(ordner).toStdString());
        // With no existing folder found the tree stays where it is, so the next call or the
        // fallback below works from the old position.
        if (!vorhanden.empty())
            baum_->GeheZuPfad(QFile::decodeName(vorhanden.string().c_str()));
    };
    if (!StartDatei.isEmpty() || !StartOrdner.isEmpty()) {
        if (!Gespeichert.isEmpty())
            oeffne(Gespeichert);
        if (!StartDatei.isEmpty()) {
            const QFileInfo info(StartDatei);
            oeffne(info.absolutePath());
            // The list is filled here directly, so that the rows are there for MarkiereDatei()
            // whether or not the tree has reported a change.
            liste_->ZeigeOrdner(baum_->AktOrdner());
            liste_->MarkiereDatei(info.fileName());
        } else {
            oeffne(StartOrdner);
        }
    } else {
        const QString ordner = Gespeichert.isEmpty() ? Standard : Gespeichert;
        // Compared in cleaned form, so that "/teile/" and "/teile" count as the same folder and it
        // is not opened twice.
        if (QDir::cleanPath(ordner) != QDir::cleanPath(baum_->AktOrdner()))
            oeffne(ordner);
    }
    // If the tree already stood on the folder, no change was reported and the list may still be
    // empty.
    if (liste_->AktOrdner().isEmpty() && !baum_->AktOrdner().isEmpty())
        liste_->ZeigeOrdner(baum_->AktOrdner());
    aktOrdnerPfad_ = baum_->AktOrdner();
    OrdnerExplorerVT1Click(false);
}

// The list follows the folder the tree really reached, not the one asked for, so the two agree
// even when the tree could not go to Ordner.
void TExplorerBereich::GeheZuOrdner(const QString& Ordner)
{
    baum_->GeheZuPfad(Ordner);
    if (liste_->AktOrdner() != baum_->AktOrdner())
        liste_->ZeigeOrdner(baum_->AktOrdner());
}

// Empty until the list has been used, so a row that is merely current after the start does not
// pass for the user's choice. A folder or a navigation row gives an empty result as well.
QString TExplorerBereich::MarkierteDatei() const
{
    if (!listeGeklickt_)
        return {};
    const QString pfad = liste_->fokusPfad();
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

QStringList TExplorerBereich::AusgewaehltePfade() const
{
    return liste_->AusgewaehltePfade();
}

// The common refresh after nearly every action in the pane: it hands the archive setting to the
// commands, rebuilds the status text and emits both signals. MitSender is true when the list
// itself was used, which also makes it the target of SetzeLastFocus(). With false only the display
// is refreshed, but ListeKlick is still emitted, so receivers have to look at its argument.
void TExplorerBereich::OrdnerExplorerVT1Click(bool MitSender)
{
    if (MitSender)
        listeGeklickt_ = true;
    liste_->Befehle().ZipEintraegeSichtbar = liste_->ZipEintraegeSichtbar;
    statusText_ = DateiListenStatusText(
        *liste_, [this](int n, const char* deutsch) { return text(n, deutsch); }, nummern_);
    emit StatusGeaendert(statusText_);
    emit ListeKlick(MitSender);
}

// Uses the same focus test as the clipboard commands; with the focus in neither control no menu is
// opened.
void TExplorerBereich::SetzePopupMenueDatei(const QPoint& BildschirmPunkt)
{
    // A failure goes on to the window's action, which reports it with its place.
    if (HatFokus(baum_))
        baum_->SetzeDateiMenue(BildschirmPunkt);
    else if (HatFokus(liste_))
        liste_->SetzeDateiMenue(BildschirmPunkt);
}

// Does nothing before the list was first used or while its panel is hidden. Setting the focus
// brings a FocusIn event to eventFilter(), which refreshes the status as for a click.
void TExplorerBereich::SetzeLastFocus()
{
    if (listeGeklickt_ && listenPanel_->isVisible())
        liste_->setFocus(Qt::OtherFocusReason);
}

void TExplorerBereich::fuelleVerlaufMenue(QMenu* menue, bool zurueck)
{
    // clear() also deletes the actions the menu owns, and with them their connections from the
    // last opening.
    menue->clear();
    OrdnerExplorerVT1Click(false);
    const auto& verlauf = baum_->verlauf();
    const QStringList& liste = zurueck ? verlauf.zurueckListe() : verlauf.vorListe();
    const QIcon symbol = QFileIconProvider().icon(QFileIconProvider::Folder);
    // The back list's entry 0 is the current folder; an empty entry keeps its position.
    for (int i = zurueck ? 1 : 0; i < liste.size(); ++i) {
        if (liste[i].isEmpty())
            continue;
        QAction* a = menue->addAction(symbol, VerlaufAnzeigeName(liste[i]));
        a->setData(i);
        a->setToolTip(liste[i]);
        // i is captured by value as the position in the history list, not in the menu. For a back
        // list of current, "/a", empty, "/b" the menu has two entries, which go to positions 1 and
        // 3.
        connect(a, &QAction::triggered, this, [this, zurueck, i] {
            OrdnerExplorerVT1Click(false);
            if (zurueck)
                baum_->VerlaufZurueck(i);
            else
                baum_->VerlaufVor(i);
        });
    }
}

void TExplorerBereich::VerlaufKnoepfeSetzen()
{
    const auto& verlauf = baum_->verlauf();
    // liste is a reference into the tree's history, so the array must not outlive this call.
    struct Knopf {
        QToolButton* knopf;
        int mit;
        int ohne;
        const char* deutsch;
        const QStringList& liste;
        int eintrag;
    };
    // Back needs an entry before the current folder (entry 0), forward any entry.
    const Knopf knoepfe[] = {
        {zurueck_, nummern_.ZurueckZu, nummern_.ZurueckOhne, "Zurück zu ", verlauf.zurueckListe(), 1},
        {vor_, nummern_.VorZu, nummern_.VorOhne, "Vorwärts zu ", verlauf.vorListe(), 0}};
    for (const Knopf& k : knoepfe) {
        // With "/teile/neu" and "/teile" in the back list the size 2 is above 1: Back is enabled
        // and its hint reads "Zurück zu teile". With the current folder alone it is disabled.
        const bool an = k.liste.size() > k.eintrag;
        QString hinweis;
        if (an)
            hinweis = text(k.mit, k.deutsch) + VerlaufAnzeigeName(k.liste[k.eintrag]);
        else if (k.ohne != 0)
            hinweis = text(k.ohne, k.deutsch).trimmed();
        else
            hinweis = text(k.mit, k.deutsch);
        // Only real changes are set, so repeated calls cause no needless updates of the buttons.
        if (k.knopf->isEnabled() != an)
            k.knopf->setEnabled(an);
        if (k.knopf->toolTip() != hinweis)
            k.knopf->setToolTip(hinweis);
    }
}

// May be called again, for example with texts in another language. Without a "Vorschau" entry in
// the list's menu it does nothing.
void TExplorerBereich::SetzeLadeEintrag(const QString& Titel, const QString& Hinweis)
{
    QAction* laden = liste_->Befehle().eintrag("Vorschau");
    if (laden == nullptr)
        return;
    laden->setText(Titel);
    laden->setToolTip(Hinweis);
    laden->setStatusTip(Hinweis);
    laden->setVisible(true);
    // The property on the action remembers that it is connected. Without it a second call would
    // add a second connection, and one click would load the file twice.
    if (!laden->property("ExplorerLaedt").toBool()) {
        laden->setProperty("ExplorerLaedt", true);
        connect(laden, &QAction::triggered, this, [this] {
            listeGeklickt_ = true;
            dateiLaden();
        });
    }
}

// Returns true only if a file was handed to LadenGewuenscht. eventFilter() passes this on as its
// own result: true consumes the double click or Enter, false leaves it to the list, which is how
// folders get opened.
bool TExplorerBereich::dateiLaden()
{
    const QString pfad = liste_->fokusPfad();
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return false;
    // Set before the signal, so that a receiver asking MarkierteDatei() already gets the file.
    listeGeklickt_ = true;
    emit LadenGewuenscht(pfad);
    return true;
}

void TExplorerBereich::doppelKlick()
{
    // OrdnerExplorerVT1DblClick: folders, links to folders and the navigation rows go through the tree.
    const QModelIndex fokus = liste_->currentIndex();
    if (!fokus.isValid() || !liste_->selectionModel()->hasSelection())
        return;
    const TShellItem& zeile = liste_->Modell().Zeile(fokus.row());
    if (zeile.Art == ArtHoch || zeile.Art == ArtHauptebene) {
        const QModelIndex knoten = baum_->currentIndex();
        baum_->collapse(knoten);
        // "." one folder up; ".." up to the top level of the tree (a place).
        QModelIndex eltern = knoten.parent();
        // The node is already at the top level, so there is no folder above it to go to.
        if (!eltern.isValid())
            return;
        // Climbs until the node has no parent. From a node three levels below a place, ArtHoch
        // stops at the direct parent, while ArtHauptebene goes on up to the place.
        if (zeile.Art == ArtHauptebene)
            while (eltern.parent().isValid())
                eltern = eltern.parent();
        baum_->setCurrentIndex(eltern);
        baum_->scrollTo(eltern);
        return;
    }
    const QFileInfo info(liste_->Modell().VollerPfad(fokus.row()));
    const QString ziel = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    // Files end here, since only a directory is opened. If the tree cannot find the folder at
    // first, its current node is refreshed and the way is tried once more; a second failure leaves
    // the tree as it is.
    if (QFileInfo(ziel).isDir() && !baum_->GeheZuPfad(ziel)) {
        baum_->aktualisiereAktuellen();
        baum_->GeheZuPfad(ziel);
    }
}

// Watches the host window, the extension box, the list with its viewport, and the address box.
// True consumes the event, false lets the target handle it.
bool TExplorerBereich::eventFilter(QObject* Objekt, QEvent* Ereignis)
{
    const QEvent::Type typ = Ereignis->type();
    // The window's events are only observed: false is returned even for a language event, so the
    // window still handles it itself.
    if (Objekt == fenster_) {
        if (const auto* sprache = SprachUmschaltenEvent::aus(Ereignis);
            sprache != nullptr
            && (sprache->WParam() == SprachWParamUmgeschaltet || sprache->WParam() == SprachWParamErzeugt))
            SprachTexte();
        return false;
    }
    if (Objekt == endungen_ && typ == QEvent::KeyPress) {
        // FilterEditAngegebeneDateienDurchsuchen1KeyPress
        const auto* taste = static_cast<QKeyEvent*>(Ereignis);
        // Consumed here so that these keys do not travel on to the host, where Enter could press a
        // default button and Escape could close a dialog.
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter || taste->key() == Qt::Key_Escape)
            return true;
        if (EndungsZeichenVerboten(taste->text())) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    // While a name is being edited, Enter and double clicks belong to the editor and must not load
    // a file. The null test matters because the address box gets this filter before the list is
    // created.
    if (liste_ != nullptr && (Objekt == liste_ || Objekt == liste_->viewport()) && !liste_->BearbeitetGerade()) {
        // A double click or Enter on a file loads it.
        const bool enter = typ == QEvent::KeyPress
                           && (static_cast<QKeyEvent*>(Ereignis)->key() == Qt::Key_Return
                               || static_cast<QKeyEvent*>(Ereignis)->key() == Qt::Key_Enter)
                           && static_cast<QKeyEvent*>(Ereignis)->modifiers() == Qt::NoModifier;
        if (typ == QEvent::MouseButtonDblClick && Objekt == liste_->viewport()) {
            // the row under the pointer, also when the first click did not reach the list
            const QModelIndex zeile = liste_->indexAt(static_cast<QMouseEvent*>(Ereignis)->position().toPoint());
            // dateiLaden() takes the path of the current row, so the row under the pointer has to
            // become current first.
            if (zeile.isValid() && zeile.row() != liste_->currentIndex().row())
                liste_->selectionModel()->setCurrentIndex(
                    zeile, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return dateiLaden();
        }
        if (enter)
            return dateiLaden();
        if (Objekt == liste_ && typ == QEvent::FocusIn)
            OrdnerExplorerVT1Click(true);
        // On release the key has already moved the selection, so the status text shows the new
        // row.
        if (Objekt == liste_ && typ == QEvent::KeyRelease)
            OrdnerExplorerVT1Click(false);
        return false;
    }
    if (adresse_ != nullptr && (Objekt == adresse_ || Objekt == adresse_->lineEdit())) {
        // ComboBoxVT1Enter, ComboBoxVT1Exit
        if (typ == QEvent::FocusIn)
            OrdnerExplorerVT1Click(false);
        else if (typ == QEvent::FocusOut && !adresse_->hasFocus() && !adresse_->lineEdit()->hasFocus()) {
            // Reached only when neither the box nor its line edit has the focus any more, so
            // moving between the two does not count as leaving. The entries are then built again
            // and the colours go back to the application's palette.
            baum_->FuelleAdressListe();
            adresse_->setPalette(QApplication::palette(adresse_));
        }
    }
    return QGroupBox::eventFilter(Objekt, Ereignis);
}

// ---------------------------------------------------------------------------- options panel

bool TExplorerBereich::OptionenOffen() const
{
    return optionen_ && optionen_->isVisible();
}

// The button looks pressed while something limits the listing: ListenModus 1 or 2, or the type
// filter. Mode 0 without the type filter leaves it up, even with the panel open.
void TExplorerBereich::filterKnopfSetzen()
{
    filterKnopf_->setChecked(liste_->ListenModus > 0 || liste_->DateiTypFilter);
}

// Toggles the panel. On opening, the controls are first filled from the list, then the panel is
// shown and placed, and only then artenSetzen() runs, because setzeFilterVT() at its end ignores
// calls while the panel is hidden.
void TExplorerBereich::FilterVT1Click()
{
    geoeffnet_ = true;
    // the list's enter handling: the list is the explorer used last
    listeGeklickt_ = true;
    if (optionen_ && optionen_->isVisible()) {
        SchliesseOptionen();
        return;
    }
    // Keeps setzeFilterVT() from writing half-filled controls back to the list until all of them
    // are set.
    fuellt_ = true;
    ordnerOben_->setChecked(liste_->OrdnerOben);
    (liste_->ListenModus == 1 ? nurDateien_ : liste_->ListenModus == 2 ? nurOrdner_ : beide_)->setChecked(true);
    typFilter_->setChecked(liste_->DateiTypFilter);
    for (std::size_t i = 0; i < wahl_.size(); ++i)
        wahl_[i]->setChecked(liste_->DateiTypFilterAngewaehlt[i]);
    // One of the two modes must be chosen; if the list holds neither, all known extensions is
    // taken.
    if (!wahl_[0]->isChecked() && !wahl_[1]->isChecked())
        wahl_[0]->setChecked(true);
    endungen_->setText(liste_->FilterText);
    fuellt_ = false;
    OrdnerExplorerVT1Click(false);
    // Done while the panel is still hidden, so the focusChanged handler does not close it. The
    // focus enters the panel only at the end, and leaving it then closes it.
    liste_->setFocus(Qt::OtherFocusReason);
    filterKnopfSetzen();
    optionen_->show();
    optionen_->raise();
    PlatziereOptionen();
    artenSetzen();
    ordnerOben_->setFocus(Qt::OtherFocusReason);
}

void TExplorerBereich::PlatziereOptionen()
{
    if (!geoeffnet_ || !optionen_)
        return;
    // The type filter's part shows only while the filter is on.
    const bool filter = typFilter_->isChecked();
    for (QAbstractButton* b : wahl_)
        b->setVisible(filter);
    endungen_->setVisible(filter);
    QWidget* bezug = optionen_->parentWidget();
    // mapTo() needs bezug to be an ancestor of the button, so the pane has to lie inside the host
    // window.
    const QPoint unten = filterKnopf_->mapTo(bezug, QPoint(0, filterKnopf_->height()));
    QWidget* inhalt = scrollBox_->widget();
    // Measured after the choices were shown or hidden, so that the size hint fits what is visible
    // now.
    inhalt->adjustSize();
    const int rand = 2 * static_cast<QFrame*>(optionen_.data())->frameWidth() + 2;
    const int gewuenscht = inhalt->sizeHint().height() + rand + 5;
    // The height is the content's, capped at 375 and at the room below the button less 15, but
    // never under 60. With a frame width of 1 a content of 420 asks for 420 + 4 + 5 = 429. In a
    // window 700 high with the button ending at 80 the cap of 375 applies; at a height of 300 only
    // 205 is left.
    const int hoehe = std::max(60, std::min({gewuenscht, 375, bezug->height() - unten.y() - 15}));
    // Room for the vertical scroll bar is always included, because there is no horizontal one to
    // reach covered content.
    const int breite = std::max(inhalt->sizeHint().width() + scrollBox_->verticalScrollBar()->sizeHint().width() + rand,
                                240);
    optionen_->setGeometry(unten.x() + 4, unten.y(), breite, hoehe);
    // The filter's save button in view.
    if (optionen_->isVisible())
        scrollBox_->ensureWidgetVisible(filterSichern_, 0, 0);
}

void TExplorerBereich::artenSetzen()
{
    // VTFilterAlleBekanntenDateien1Click: the seven kinds and the extension box count only with
    // "alle markierten Dateiendungen"; its caption is red while none of the seven is ticked.
    const bool markierte = wahl_[1]->isChecked();
    bool eine = false;
    for (std::size_t i = 2; i < wahl_.size(); ++i) {
        // Disabled boxes keep their ticks, so going back to the marked extensions brings the
        // earlier choice back.
        wahl_[i]->setEnabled(markierte);
        eine = eine || wahl_[i]->isChecked();
    }
    endungen_->setEnabled(markierte);
    wahl_[1]->setStyleSheet(markierte && !eine ? QStringLiteral("color: red") : QString());
    setzeFilterVT();
}

void TExplorerBereich::setzeFilterVT()
{
    // SetzeFilterVTClick: only while the panel is open.
    if (fuellt_ || !geoeffnet_ || !optionen_ || !optionen_->isVisible())
        return;
    liste_->OrdnerOben = ordnerOben_->isChecked();
    // The same numbers FilterVT1Click() reads back: 0 both, 1 files only, 2 folders only.
    liste_->ListenModus = nurOrdner_->isChecked() ? 2 : nurDateien_->isChecked() ? 1 : 0;
    liste_->DateiTypFilter = typFilter_->isChecked();
    for (std::size_t i = 0; i < wahl_.size(); ++i)
        liste_->DateiTypFilterAngewaehlt[i] = wahl_[i]->isChecked();
    liste_->FilterText = endungen_->text();
    // Worked out from the values stored just above, so it has to follow them, and it must come
    // before FuelleListe() fills the list with the new mask.
    if (FilterMaske)
        liste_->FilterEndungen = FilterMaske(liste_->DateiTypFilterAngewaehlt, liste_->FilterText);
    filterKnopfSetzen();
    if (!liste_->AktOrdner().isEmpty())
        liste_->FuelleListe();
    OrdnerExplorerVT1Click(false);
}

// Moving the focus to the list while the panel is visible can make the focusChanged handler call
// this method a second time. The inner call finds the focus already set and hides the panel;
// hiding it again here then has no effect.
void TExplorerBereich::SchliesseOptionen()
{
    // SpeedButton7Click, PanelOptionenVTExit
    SetzeLastFocus();
    if (!optionen_)
        return;
    if (geoeffnet_)
        filterKnopfSetzen();
    optionen_->hide();
}

// ---------------------------------------------------------------------------- proportions, language

long double TExplorerBereich::BaumAnteil() const
{
    // value() gives 0 for a missing entry, so a splitter not laid out yet has the sum 0 and yields
    // the even 50. Sizes of 150 and 450 give 25.
    const QList<int> g = splitterLO_->sizes();
    const int summe = g.value(0) + g.value(1);
    return summe > 0 ? 100.0L * g.value(0) / summe : 50;
}

void TExplorerBereich::SetzeBaumAnteil(long double Anteil)
{
    // Written as a negated range so that NaN, for which each comparison is false, is rejected too.
    // 0 and 100 are also refused and leave the splitter unchanged.
    if (!(Anteil > 0 && Anteil < 100))
        return;
    // Before the first layout the height may be tiny; 400 then serves as the base, and the
    // splitter spreads the sizes in proportion over its real height. At 600 pixels, 25 percent
    // gives 150 and 450, while 10 percent gives 60, which is raised to 105.
    const int ganz = std::max(splitterLO_->height(), 400);
    // The tree keeps at least 105 pixels, and so does the list.
    const int baum = std::clamp(static_cast<int>(ganz * Anteil / 100), 105, std::max(105, ganz - 105));
    splitterLO_->setSizes({baum, ganz - baum});
}

// Runs at the end of Initialisieren() and on each language event of the host. The list and the
// tree's place names are renewed first, then the button hints and the status text, which are built
// from them and from the language texts.
void TExplorerBereich::SprachTexte()
{
    liste_->SprachTexte();
    baum_->modell().OrtNamenNeu();
    VerlaufKnoepfeSetzen();
    OrdnerExplorerVT1Click(false);
}

} // namespace veltocam::components::filebrowser

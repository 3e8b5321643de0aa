#include "components/filebrowser/file_list_view.h"

#include "components/language.h"

#include "platform/error_hook.h"
#include "platform/ini_file.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace veltocam::components::filebrowser {

using platform::cp1252ZuQString;
using platform::qStringZuCp1252;

namespace {

// Selects whole rows in one step, neighbouring rows as one range. Selecting row by row
// merges each row with everything selected so far: thousands of files arriving at once
// would freeze the window for seconds.
void waehleListenZeilen(QItemSelectionModel& auswahl, const QAbstractItemModel& modell, std::vector<int> zeilen)
{
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    QItemSelection bereiche;
    for (std::size_t i = 0; i < zeilen.size();) {
        std::size_t j = i;
        while (j + 1 < zeilen.size() && zeilen[j + 1] == zeilen[j] + 1)
            ++j;
        bereiche.append(QItemSelectionRange(modell.index(zeilen[i], 0), modell.index(zeilen[j], 0)));
        i = j + 1;
    }
    if (!bereiche.isEmpty())
        auswahl.select(bereiche, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Choice numbers of the header menu.
enum KopfWahl : int {
    WahlSteigend = 1,
    WahlFallend = 2,
    WahlNichtSortieren = 3,
    WahlLayoutSichern = 4,
    WahlLayoutStandard = 5,
    WahlOptimaleBreite = 6,
    WahlStandardBreite = 7,
};

const char* const SpaltenHinweis = "Spalte anzeigen oder ausblenden";

// The number between two markers of a layout text; 0 when unreadable.
int zwischen(const QString& text, const char* von, const char* bis)
{
    const auto a = text.indexOf(QLatin1String(von));
    const auto b = text.indexOf(QLatin1String(bis));
    if (a < 0 || b < 0 || b < a)
        return 0;
    return text.mid(a + 2, b - a - 2).toInt();
}

} // namespace

OrdnerExplorerVT::OrdnerExplorerVT(QWidget* parent) : QTreeView(parent), modell_(new OrdnerListeModell(this))
{
    setObjectName(QStringLiteral("OrdnerExplorerVT1"));
    setProperty(EigeneSpaltenTitelEigenschaft, true);
    setModel(modell_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true); // big folders scroll without measuring every row
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setAllColumnsShowFocus(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    befehle_ = std::make_unique<DateiListeBefehle>(*this, this);
    // selected rows: light blue while the list has the focus, light grey otherwise
    QPalette farben = palette();
    farben.setColor(QPalette::Active, QPalette::Highlight, QColor(168, 211, 255));
    farben.setColor(QPalette::Inactive, QPalette::Highlight, QColor(230, 230, 230));
    for (auto gruppe : {QPalette::Active, QPalette::Inactive})
        farben.setColor(gruppe, QPalette::HighlightedText, farben.color(gruppe, QPalette::Text));
    setPalette(farben);
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int i = 0; i < DesignSpalten; ++i)
        header()->resizeSection(i, modell_->Spalten()[static_cast<std::size_t>(i)].Breite);
    header()->setSectionHidden(SpalteZugriff, true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        KopfKlick(spalte, QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    connect(header(), &QHeaderView::customContextMenuRequested, this, &OrdnerExplorerVT::zeigeKopfMenue);
    connect(header(), &QHeaderView::sectionResized, this, [this](int spalte, int, int neu) {
        if (neu > 0 && spalte < static_cast<int>(modell_->Spalten().size()))
            modell_->Spalten()[static_cast<std::size_t>(spalte)].Breite = neu;
    });
    // check boxes: ticked while their row is selected; ticking one selects its row
    modell_->IstAusgewaehlt = [this](int zeile) { return selectionModel()->isRowSelected(zeile, {}); };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& dazu, const QItemSelection& weg) {
                for (const QItemSelection* auswahl : {&dazu, &weg})
                    for (const QItemSelectionRange& r : *auswahl)
                        modell_->HakenGeaendert(r.top(), r.bottom());
            });
    connect(modell_, &OrdnerListeModell::HakenGesetzt, this, [this](int zeile, bool an) {
        selectionModel()->select(modell_->index(zeile, 0), (an ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                              QItemSelectionModel::Rows);
    });
    SetzeCheckBoxen(true);
    connect(modell_, &OrdnerListeModell::UmbenennenFehlgeschlagen, this, [this](const QString& meldung) {
        QMessageBox::warning(this, QStringLiteral("VELTOCAM"), meldung);
    });
    Hinweis = [this](const QString& text) { QMessageBox::information(this, QStringLiteral("VELTOCAM"), text); };

    // the header menu; captions and hints are German in both languages
    kopfMenue_ = new QMenu(this);
    auto eintrag = [](QMenu* m, const char* caption, const char* hint, int wahl) {
        QAction* a = m->addAction(QString::fromUtf8(caption));
        a->setToolTip(QString::fromUtf8(hint));
        a->setStatusTip(a->toolTip());
        a->setData(wahl);
        return a;
    };
    eintrag(kopfMenue_, "Steigend Sortieren", "Sortiert die angeklickte Spalte Steigend", WahlSteigend);
    eintrag(kopfMenue_, "Fallend Sortieren", "Sortiert die angeklickte Spalte Fallend", WahlFallend);
    eintrag(kopfMenue_, "Nicht Sortieren", "Sortiert keine Spalte", WahlNichtSortieren);
    datumMenue_ = kopfMenue_->addMenu(QStringLiteral("Sortieren Datum Spezial"));
    datumMenue_->menuAction()->setToolTip(QStringLiteral("Datum nach Monat oder Tag sortieren"));
    eintrag(datumMenue_, "Steigend Monat", "Sortiert das Datum nach dem Monat steigend", DatumMonatSteigend);
    eintrag(datumMenue_, "Fallend Monat", "Sortiert das Datum nach dem Monat fallend", DatumMonatFallend);
    eintrag(datumMenue_, "Steigend Tag", "Sortiert das Datum nach dem Tag steigend", DatumTagSteigend);
    eintrag(datumMenue_, "Fallend Tag", "Sortiert das Datum nach dem Tag fallend", DatumTagFallend);
    kopfMenue_->addSeparator();
    kopfMenue_->addSeparator();
    weitereSpalten_ = eintrag(kopfMenue_, "Weitere Spalten....", "Spalten aus Liste auswählen", 0);
    kopfMenue_->addSeparator();
    auto* breiten = new QActionGroup(kopfMenue_);
    optimaleBreite_ = eintrag(kopfMenue_, "Optimale Spaltenbreite", "Passt die breite der Spalten nach dem Inhalt an",
                              WahlOptimaleBreite);
    optimaleBreite_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    standardBreite_ = eintrag(kopfMenue_, "Standard Spaltenbreite", "Stellt wieder die Ursprüngliche breite wieder her",
                              WahlStandardBreite);
    standardBreite_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    for (QAction* a : {optimaleBreite_, standardBreite_}) {
        a->setCheckable(true);
        breiten->addAction(a);
    }
    kopfMenue_->addSeparator();
    eintrag(kopfMenue_, "Spaltenbreite und Anordnung sichern",
            "Sichert die derzeitige Spaltenbreiten und Anordnung (ist dann Standard)", WahlLayoutSichern);
    eintrag(kopfMenue_, "Spaltenbreite und Anordnung Standard", "Setzt wieder die Standard Spaltenbreiten und Anordnung",
            WahlLayoutStandard);
    kopfMenue_->addSeparator();
    eintrag(kopfMenue_, "Abbruch", "Popup schließen ohne Aktion", 0);

    // change handling: only the shown folder, every event up to neUpdateItem
    notify_.SetNotifyEvents(NotifyBereich(neAssocChanged, neUpdateItem));
    notify_.OnNotify = [this](TShellNotifyEvent e, const QString& p1, const QString& p2) { ShellNotifyAenderung(e, p1, p2); };
    aenderungsTimer_.setSingleShot(true);
    aenderungsTimer_.setInterval(300);
    connect(&aenderungsTimer_, &QTimer::timeout, this, &OrdnerExplorerVT::markiereNeueObjekte);
    nachlaufTimer_.setSingleShot(true);
    connect(&nachlaufTimer_, &QTimer::timeout, this, &OrdnerExplorerVT::aktualisiereNachAenderung);
    uhr_.start();
}

OrdnerExplorerVT::~OrdnerExplorerVT()
{
    GibRessourcenFrei();
}

void OrdnerExplorerVT::SetzeCheckBoxen(bool an)
{
    modell_->CheckBoxen = an;
    if (modell_->ZeilenZahl() > 0)
        emit modell_->dataChanged(modell_->index(0, 0), modell_->index(modell_->ZeilenZahl() - 1, 0));
}

QString OrdnerExplorerVT::abschnitt() const
{
    return objectName();
}

void OrdnerExplorerVT::Initialisieren()
{
    auto& spalten = modell_->Spalten();
    for (int a = 0; a < DesignSpalten; ++a) {
        auto& s = spalten[static_cast<std::size_t>(a)];
        s.ShellSpalte = -1;
        s.Status = a;
        s.Sichtbar = a == SpalteName || !header()->isSectionHidden(a);
        s.ImMenue = true;
        s.Anzeigen = false;
        s.Quelle = 0;
    }
    if (IniDatei) {
        try {
            LeseLayout();
        } catch (...) {
            // a damaged layout leaves the columns read so far
            platform::AusnahmeBerichten("Dateiliste: Spaltenlayout lesen");
        }
    }
    // place the columns at their saved positions
    const int n = modell_->columnCount();
    for (int v = n - 1; v >= 0; --v)
        for (int a = 0; a < n; ++a)
            if (spalten[static_cast<std::size_t>(a)].Status == v)
                header()->moveSection(header()->visualIndex(a), v);
    for (auto& s : spalten)
        s.Status = 0;
}

void OrdnerExplorerVT::ZeigeOrdner(const QString& ordner)
{
    notify_.SetActive(false);
    nachlaufTimer_.stop();
    aktOrdner_ = ordner;
    if (!aktOrdner_.endsWith('/'))
        aktOrdner_ += '/';
    FuelleListe();
    notify_.UeberwachePfad(aktOrdner_, false);
    notify_.SetActive(true);
}

void OrdnerExplorerVT::setzeSpaltenNachOrdner()
{
    // no details columns here: the design columns by the user's choice
    auto& spalten = modell_->Spalten();
    for (int i = 0; i < static_cast<int>(spalten.size()); ++i) {
        auto& s = spalten[static_cast<std::size_t>(i)];
        if (i == SpalteName)
            s.Sichtbar = true;
        s.ShellSpalte = -1;
        s.ImMenue = i < DesignSpalten;
        setColumnHidden(i, !(i < DesignSpalten && s.Sichtbar));
    }
}

void OrdnerExplorerVT::FuelleListe()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    nachlaufTimer_.stop();
    setzeSpaltenNachOrdner();
    uebernehmeEinstellungen();
    modell_->FuelleListe(aktOrdner_);
    setzeSortAnzeige();
    if (AutoBreite && modell_->ZeilenZahl() > 2)
        passeBreitenAn();
    const QModelIndex erste = modell_->index(0, 0);
    if (hasFocus())
        selectionModel()->setCurrentIndex(erste, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->setCurrentIndex(erste, QItemSelectionModel::NoUpdate);
    QApplication::restoreOverrideCursor();
    if (hasFocus())
        emit Klick();
}

void OrdnerExplorerVT::uebernehmeEinstellungen()
{
    modell_->OrdnerOben = OrdnerOben;
    modell_->ImArchiv = ImArchiv;
    modell_->Filter.listenModus = ListenModus;
    modell_->Filter.dateiTypFilter = DateiTypFilter;
    modell_->Filter.filterEndungen = qStringZuCp1252(FilterEndungen);
    modell_->Filter.versteckteAusblenden = VersteckteOrdnerAusblenden;
}

void OrdnerExplorerVT::passeBreitenAn()
{
    for (int spalte : {SpalteName, SpaltePfad}) {
        if (!isColumnHidden(spalte)) {
            breitenVorAnpassung_[spalte] = columnWidth(spalte);
            resizeColumnToContents(spalte);
        }
    }
}

void OrdnerExplorerVT::AktualisiereListe(bool neuLesen)
{
    const bool keineAuswahl = !selectionModel()->hasSelection();
    uebernehmeEinstellungen();
    const QStringList neu = modell_->AktualisiereListe(neuLesen);
    if (keineAuswahl) {
        std::vector<int> zeilen;
        for (const QString& name : neu)
            if (const int zeile = modell_->ZeileVon(name); zeile >= 0)
                zeilen.push_back(zeile);
        waehleListenZeilen(*selectionModel(), *modell_, std::move(zeilen));
    }
    if (state() == QAbstractItemView::EditingState)
        return;
    if (AutoBreite && modell_->ZeilenZahl() > 2)
        passeBreitenAn();
    if (hasFocus())
        emit Klick();
    const QModelIndexList gewaehlt = selectionModel()->selectedRows();
    if (hasFocus() && gewaehlt.size() == 1)
        scrollTo(gewaehlt.first(), QAbstractItemView::PositionAtCenter);
    if (!keineAuswahl || gewaehlt.isEmpty())
        return;
    const QModelIndex erste = *std::min_element(gewaehlt.begin(), gewaehlt.end(),
                                                [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    selectionModel()->setCurrentIndex(erste, QItemSelectionModel::NoUpdate);
    scrollTo(erste);
    if (!hasFocus() || gewaehlt.size() != 1 || neu.isEmpty())
        return;
    const QString zuletzt = neu.last().toUpper();
    if (zuletzt.startsWith("NEU") || zuletzt.startsWith("NEW") || zuletzt.contains("(NEU)") || zuletzt.contains("(NEW)")) {
        const int zeile = modell_->ZeileVon(neu.last());
        if (zeile >= 0 && selectionModel()->isRowSelected(zeile, {}))
            edit(modell_->index(zeile, SpalteName)); // a folder just made is ready for its name
    }
}

bool OrdnerExplorerVT::MarkiereDatei(const QString& name)
{
    for (int i = 0; i < modell_->ZeilenZahl(); ++i) {
        if (modell_->Zeile(i).Name.compare(name, Qt::CaseInsensitive) == 0) {
            selectionModel()->setCurrentIndex(modell_->index(i, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(modell_->index(i, 0));
            return true;
        }
    }
    return false;
}

QStringList OrdnerExplorerVT::AusgewaehltePfade() const
{
    QModelIndexList zeilen = selectionModel()->selectedRows();
    std::sort(zeilen.begin(), zeilen.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList pfade;
    for (const QModelIndex& i : zeilen)
        if (modell_->Zeile(i.row()).Art <= ArtOrdnerDatei)
            pfade.append(modell_->VollerPfad(i.row()));
    return pfade;
}

void OrdnerExplorerVT::GibRessourcenFrei()
{
    aenderungsTimer_.stop();
    nachlaufTimer_.stop();
    notify_.SetActive(false);
    modell_->StoppeThreads();
}

// --- settings -------------------------------------------------------------------------

void OrdnerExplorerVT::SichereEinstellungen(int teil)
{
    if (!IniDatei)
        return;
    const std::string a = qStringZuCp1252(abschnitt());
    if (teil == 0 || teil == 1) {
        IniDatei->WriteBool(a, "OrdnerObenListenVT", OrdnerOben);
        IniDatei->WriteInteger(a, "OrdnerUndDateienListenVT", ListenModus);
    }
    if (teil == 0 || teil == 2) {
        IniDatei->WriteBool(a, "DateiTypFilter", DateiTypFilter);
        std::string wahl = "NNNNNNNNN";
        for (std::size_t k = 0; k < DateiTypFilterAngewaehlt.size(); ++k)
            if (DateiTypFilterAngewaehlt[k])
                wahl[k] = 'J';
        IniDatei->WriteString(a, "DateiTypFilterAngewaehlt", wahl);
        IniDatei->WriteString(a, "VTFilterEditAngegebeneDateien", qStringZuCp1252(FilterText));
    }
}

void OrdnerExplorerVT::LeseEinstellungen()
{
    if (!IniDatei)
        return;
    const std::string a = qStringZuCp1252(abschnitt());
    OrdnerOben = IniDatei->ReadBool(a, "OrdnerObenListenVT", OrdnerOben);
    ListenModus = IniDatei->ReadInteger(a, "OrdnerUndDateienListenVT", ListenModus);
    DateiTypFilter = IniDatei->ReadBool(a, "DateiTypFilter", DateiTypFilter);
    const std::string wahl = IniDatei->ReadString(a, "DateiTypFilterAngewaehlt", "JNNNNNNNN");
    for (std::size_t k = 0; k < DateiTypFilterAngewaehlt.size() && k < wahl.size(); ++k)
        DateiTypFilterAngewaehlt[k] = wahl[k] == 'J';
    FilterText = cp1252ZuQString(IniDatei->ReadString(a, "VTFilterEditAngegebeneDateien", qStringZuCp1252(FilterText)));
}

QString OrdnerExplorerVT::LayoutText(int spalte) const
{
    const auto& s = modell_->Spalten()[static_cast<std::size_t>(spalte)];
    const int breite = isColumnHidden(spalte) ? s.Breite : columnWidth(spalte);
    const bool sichtbar = spalte < DesignSpalten ? (spalte == SpalteName || s.Sichtbar) : s.Sichtbar;
    return QStringLiteral("%1#P%2#B%3#T%4#V%5#D%6#E")
        .arg(s.Titel)
        .arg(header()->visualIndex(spalte))
        .arg(breite)
        .arg(s.Quelle)
        .arg(sichtbar ? 1 : 0)
        .arg(s.Anzeigen ? 1 : 0);
}

void OrdnerExplorerVT::SichereLayout()
{
    if (!IniDatei)
        return;
    const std::string a = qStringZuCp1252(abschnitt());
    for (int i = 0; i < modell_->columnCount(); ++i) {
        IniDatei->WriteString(a, "Nr " + std::to_string(i), qStringZuCp1252(LayoutText(i)));
        IniDatei->WriteBool(a, "AutoBreite", AutoBreite);
    }
}

void OrdnerExplorerVT::LeseLayout()
{
    if (!IniDatei)
        return;
    const std::string a = qStringZuCp1252(abschnitt());
    auto& spalten = modell_->Spalten();
    for (int i = 0;; ++i) {
        const std::string wert = IniDatei->ReadString(a, "Nr " + std::to_string(i), "-2");
        if (wert == "-2")
            break;
        const QString text = cp1252ZuQString(wert);
        const auto p = text.indexOf(QLatin1String("#P"));
        const QString titel = p < 0 ? text : text.left(p);
        const int pos = zwischen(text, "#P", "#B"), breite = zwischen(text, "#B", "#T"),
                  quelle = zwischen(text, "#T", "#V"), v = zwischen(text, "#V", "#D"), d = zwischen(text, "#D", "#E");
        if (i < DesignSpalten) {
            auto& s = spalten[static_cast<std::size_t>(i)];
            if (breite > 0) {
                s.Breite = breite;
                header()->resizeSection(i, breite);
            }
            if (i > 0) {
                s.Sichtbar = v == 1;
                setColumnHidden(i, !s.Sichtbar);
            }
            s.Status = pos;
        } else {
            TColumnExtInfo s;
            s.Titel = titel;
            s.Status = pos;
            s.Art = 0;
            s.ImMenue = false;
            s.Quelle = quelle;
            s.Sichtbar = v == 1;
            s.Anzeigen = d == 1;
            s.Breite = breite;
            modell_->FuegeSpalteHinzu(s);
            header()->resizeSection(i, std::max(breite, 10));
            setColumnHidden(i, true); // until a folder offers it
        }
    }
    AutoBreite = IniDatei->ReadBool(a, "AutoBreite", AutoBreite);
    LeseEinstellungen();
}

// --- sorting and the header menu -------------------------------------------------------

void OrdnerExplorerVT::setzeSortAnzeige()
{
    const int spalte = modell_->SortSpalte();
    header()->setSortIndicatorShown(spalte >= 0);
    if (spalte >= 0)
        header()->setSortIndicator(spalte, modell_->SortAbsteigend() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void OrdnerExplorerVT::KopfKlick(int spalte, bool shift, int datumModus)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (spalte != letzteSortSpalte_)
        naechsterKlick_ = 1;
    if (shift)
        naechsterKlick_ = 2;
    letzteSortSpalte_ = spalte;
    if (naechsterKlick_ == 3)
        modell_->Sortiere(-1, false);
    else
        modell_->Sortiere(spalte, naechsterKlick_ == 2, datumModus);
    setzeSortAnzeige();
    naechsterKlick_ = naechsterKlick_ == 1 ? 2 : 1;
    QApplication::restoreOverrideCursor();
    if (hasFocus())
        emit Klick();
}

QMenu* OrdnerExplorerVT::BereiteKopfMenueVor(int spalte)
{
    const bool datum = spalte >= 0 && spalte < modell_->columnCount() &&
                       modell_->Spalten()[static_cast<std::size_t>(spalte)].Art == 3;
    datumMenue_->menuAction()->setVisible(datum);
    // the column entries of the last opening go, with the separator above them
    for (QAction* a : spaltenEintraege_) {
        kopfMenue_->removeAction(a);
        a->deleteLater();
    }
    spaltenEintraege_.clear();
    const auto aktionen = kopfMenue_->actions();
    const auto weitere = aktionen.indexOf(weitereSpalten_);
    QAction* trenner = aktionen.at(weitere - 1); // the separator before "Weitere Spalten...."
    auto* oben = new QAction(kopfMenue_);
    oben->setSeparator(true);
    kopfMenue_->insertAction(trenner, oben);
    spaltenEintraege_.append(oben);
    for (int i = 0; i < modell_->columnCount(); ++i) {
        const auto& s = modell_->Spalten()[static_cast<std::size_t>(i)];
        if (!s.ImMenue)
            continue;
        QString caption = modell_->SpaltenText(i);
        if (s.Quelle == 2)
            caption += QStringLiteral(" (Ansichtsbezogen)");
        auto* a = new QAction(caption, kopfMenue_);
        a->setToolTip(QString::fromUtf8(SpaltenHinweis));
        a->setCheckable(true);
        a->setChecked(!isColumnHidden(i));
        a->setEnabled(i != SpalteName);
        connect(a, &QAction::toggled, this, [this, i](bool an) {
            auto& s = modell_->Spalten()[static_cast<std::size_t>(i)];
            (s.Quelle == 2 ? s.Anzeigen : s.Sichtbar) = an;
            setColumnHidden(i, !an);
        });
        kopfMenue_->insertAction(trenner, a);
        spaltenEintraege_.append(a);
    }
    optimaleBreite_->setChecked(AutoBreite);
    standardBreite_->setChecked(!AutoBreite);
    return kopfMenue_;
}

void OrdnerExplorerVT::zeigeKopfMenue(const QPoint& pos)
{
    const int spalte = header()->logicalIndexAt(pos);
    if (!hasFocus()) {
        emit Klick();
        setFocus();
    }
    QAction* a = BereiteKopfMenueVor(spalte)->exec(header()->mapToGlobal(pos));
    const int wahl = a ? a->data().toInt() : 0;
    if (wahl != 0)
        KopfMenueWahl(wahl, spalte);
}

void OrdnerExplorerVT::KopfMenueWahl(int wahl, int spalte)
{
    switch (wahl) {
    case WahlSteigend:
    case DatumMonatSteigend:
    case DatumTagSteigend:
    case WahlFallend:
    case DatumMonatFallend:
    case DatumTagFallend:
    case WahlNichtSortieren:
        if (spalte < 0)
            return;
        naechsterKlick_ = wahl == WahlNichtSortieren ? 3
                          : (wahl == WahlSteigend || wahl == DatumMonatSteigend || wahl == DatumTagSteigend) ? 1
                                                                                                               : 2;
        letzteSortSpalte_ = spalte;
        KopfKlick(spalte, false, wahl > 10 ? wahl : DatumNormal);
        break;
    case WahlLayoutSichern:
        SichereLayout();
        break;
    case WahlLayoutStandard:
        if (IniDatei) {
            IniDatei->EraseSection(qStringZuCp1252(abschnitt()));
            if (Hinweis)
                Hinweis(QString::fromUtf8("Damit die Standard Anordnung/Breite wieder aktiv wird, müssen Sie das "
                                          "Fenster/Programm neu starten!"));
        }
        break;
    case WahlOptimaleBreite:
        for (int i = 0; i < modell_->columnCount(); ++i) {
            if (!isColumnHidden(i)) {
                breitenVorAnpassung_[i] = columnWidth(i);
                resizeColumnToContents(i);
            }
        }
        AutoBreite = true;
        break;
    case WahlStandardBreite:
        for (const auto& [i, breite] : breitenVorAnpassung_)
            if (!isColumnHidden(i))
                setColumnWidth(i, breite);
        AutoBreite = false;
        break;
    default: break;
    }
}

// --- folder sizes and keys ---------------------------------------------------------------

void OrdnerExplorerVT::BerechneOrdnerGroessen(bool nurAusgewaehlte)
{
    std::vector<int> zeilen;
    if (nurAusgewaehlte) {
        for (const QModelIndex& i : selectionModel()->selectedRows())
            zeilen.push_back(i.row());
        std::sort(zeilen.begin(), zeilen.end());
    } else {
        for (int i = 0; i < modell_->ZeilenZahl(); ++i)
            zeilen.push_back(i);
    }
    modell_->BerechneOrdnerGroessen(zeilen, !isColumnHidden(SpalteGroesse));
}

void OrdnerExplorerVT::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers tasten = e->modifiers() & ~Qt::KeypadModifier;
    const bool strg = tasten == Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DoppelKlickAktion();
        return;
    case Qt::Key_Backspace:
        // one folder up: the row "." alone, then the host
        selectionModel()->setCurrentIndex(modell_->index(0, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        DoppelKlickAktion();
        return;
    case Qt::Key_Space:
        if ((tasten == Qt::NoModifier || tasten == Qt::ShiftModifier) && selectionModel()->hasSelection()) {
            befehle_->eintrag("Vorschau")->trigger();
            return;
        }
        break;
    case Qt::Key_C:
        if (strg) {
            befehle_->Kopieren();
            return;
        }
        break;
    case Qt::Key_X:
        if (strg) {
            befehle_->Ausschneiden();
            return;
        }
        break;
    case Qt::Key_V:
        if (strg) {
            befehle_->TasteEinfuegen();
            return;
        }
        break;
    case Qt::Key_A:
        if (strg) {
            waehleAlle(false);
            return;
        }
        break;
    case Qt::Key_Delete:
        if (tasten == Qt::NoModifier || strg) {
            befehle_->Loeschen();
            return;
        }
        break;
    default: break;
    }
    if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::ControlModifier) {
        BerechneOrdnerGroessen(true);
        return;
    }
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        FuelleListe();
        return;
    }
    if (e->modifiers() == Qt::ControlModifier && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus)) {
        KopfMenueWahl(e->key() == Qt::Key_Plus ? WahlOptimaleBreite : WahlStandardBreite, -1);
        return;
    }
    QTreeView::keyPressEvent(e);
    // the host follows the focused row (its preview)
    const int taste = e->key();
    if (!(tasten & Qt::AltModifier) && taste != Qt::Key_Shift && taste != Qt::Key_Control && taste != Qt::Key_Alt &&
        taste != Qt::Key_Escape && taste != Qt::Key_F2)
        emit Klick();
}

// --- commands, context menu, double click, drag and drop ----------------------------------

int OrdnerExplorerVT::anzahlAusgewaehlt() const
{
    return static_cast<int>(selectionModel()->selectedRows().size());
}

QString OrdnerExplorerVT::fokusPfad() const
{
    const QModelIndex fokus = currentIndex();
    return fokus.isValid() ? modell_->VollerPfad(fokus.row()) : QString();
}

void OrdnerExplorerVT::starteUmbenennen()
{
    const QModelIndex fokus = currentIndex();
    if (fokus.isValid())
        edit(modell_->index(fokus.row(), SpalteName));
}

void OrdnerExplorerVT::waehleAlle(bool nachTyp)
{
    SanduhrCursor sanduhr;
    QSet<QString> typen;
    if (nachTyp)
        for (const QModelIndex& i : selectionModel()->selectedRows())
            typen.insert(modell_->Zeile(i.row()).Typ);
    if (typen.isEmpty()) {
        selectAll();
    } else {
        QItemSelection auswahl;
        for (int i = 0; i < modell_->ZeilenZahl(); ++i)
            if (typen.contains(modell_->Zeile(i).Typ))
                auswahl.select(modell_->index(i, 0), modell_->index(i, 0));
        selectionModel()->select(auswahl, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    emit Klick();
}

void OrdnerExplorerVT::waehleKeine()
{
    SanduhrCursor sanduhr;
    clearSelection();
    emit Klick();
}

void OrdnerExplorerVT::kehreAuswahlUm()
{
    SanduhrCursor sanduhr;
    if (modell_->ZeilenZahl() > 0) {
        const QItemSelection alle(modell_->index(0, 0), modell_->index(modell_->ZeilenZahl() - 1, 0));
        selectionModel()->select(alle, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    }
    emit Klick();
}

int OrdnerExplorerVT::zeileImNamen(const QPoint& punkt) const
{
    const QModelIndex i = indexAt(punkt);
    if (!i.isValid() || !visualRect(modell_->index(i.row(), SpalteName)).contains(punkt))
        return -1;
    return i.row();
}

void OrdnerExplorerVT::mousePressEvent(QMouseEvent* e)
{
    rechts_.Druck(e->button());
    QTreeView::mousePressEvent(e);
}

void OrdnerExplorerVT::mouseReleaseEvent(QMouseEvent* e)
{
    const bool menue = rechts_.Loslassen(e->button());
    QTreeView::mouseReleaseEvent(e);
    // OnClick: the host follows the clicked row (status text, preview).
    if (e->button() == Qt::LeftButton && state() != QAbstractItemView::EditingState)
        emit Klick();
    if (menue) {
        QContextMenuEvent kontext(QContextMenuEvent::Mouse, e->position().toPoint(), e->globalPosition().toPoint(),
                                  e->modifiers());
        contextMenuEvent(&kontext);
    }
}

void OrdnerExplorerVT::contextMenuEvent(QContextMenuEvent* e)
{
    if (rechts_.MenueWartet(e->reason() == QContextMenuEvent::Mouse)) {
        e->accept(); // shown at the release, unless the press turns into a drag
        return;
    }
    QPoint punkt = e->globalPos();
    if (e->reason() == QContextMenuEvent::Mouse) {
        if (!hasFocus())
            setFocus();
        const QModelIndex unter = indexAt(e->pos());
        const int zeile = zeileImNamen(e->pos());
        if (unter.isValid() && zeile < 0) {
            // right of the name: the folder's background
            clearSelection();
        } else if (zeile >= 0 && !selectionModel()->isRowSelected(zeile, {})) {
            selectionModel()->setCurrentIndex(modell_->index(zeile, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    } else {
        // by keyboard: at the bottom right of the first selected row's name
        QModelIndexList gewaehlt = selectionModel()->selectedRows();
        if (!gewaehlt.isEmpty()) {
            const auto erste = *std::min_element(gewaehlt.begin(), gewaehlt.end(), [](const QModelIndex& a, const QModelIndex& b) {
                return a.row() < b.row();
            });
            punkt = viewport()->mapToGlobal(visualRect(modell_->index(erste.row(), SpalteName)).bottomRight());
        }
    }
    emit Klick();
    SetzeDateiMenue(punkt);
    e->accept();
}

void OrdnerExplorerVT::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QTreeView::mouseDoubleClickEvent(e);
        return;
    }
    DoppelKlickAktion();
    e->accept();
}

void OrdnerExplorerVT::DoppelKlickAktion()
{
    QModelIndexList gewaehlt = selectionModel()->selectedRows();
    if (gewaehlt.isEmpty()) {
        SetzeDateiMenue(QCursor::pos());
        setFocus();
        return;
    }
    std::sort(gewaehlt.begin(), gewaehlt.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const Qt::KeyboardModifiers tasten = QApplication::keyboardModifiers();
    const bool altShift = tasten & (Qt::AltModifier | Qt::ShiftModifier);
    const QModelIndex fokus = currentIndex();
    if (fokus.isValid() && !altShift && gewaehlt.size() == 1 && modell_->Zeile(fokus.row()).Art == ArtDatei) {
        // a link to a folder goes to the host like the folder itself
        const QFileInfo info(modell_->VollerPfad(fokus.row()));
        if (info.isSymLink() && info.isDir()) {
            emit DoppelKlick();
            return;
        }
    }
    QStringList objekte;
    for (const QModelIndex& i : gewaehlt) {
        const int art = modell_->Zeile(i.row()).Art;
        if (art == ArtDatei || art == ArtOrdnerDatei || (altShift && art == ArtOrdner))
            objekte << modell_->VollerPfad(i.row());
    }
    if (objekte.isEmpty()) {
        emit DoppelKlick();
        return;
    }
    MenuContext& menue = befehle_->menuContext();
    bool ok = false;
    if (tasten & Qt::AltModifier) {
        ok = menue.KontextMenueBefehl(QString::fromLatin1(verbEigenschaften), aktOrdner_, objekte, this);
    } else {
        if (ImDateiSystem)
            menue.StandardAktionOrdner = aktOrdner_;
        ok = menue.KontextMenueStandardAktion(aktOrdner_, objekte, this);
    }
    if (!ok)
        menue.piep();
}

void OrdnerExplorerVT::startDrag(Qt::DropActions erlaubt)
{
    const QStringList pfade = AusgewaehltePfade();
    if (pfade.isEmpty())
        return;
    rechts_.ZiehenBegonnen();
    auto* drag = new QDrag(this);
    drag->setMimeData(erzeugeDateiMimeDaten(pfade, false));
    drag->exec(erlaubt | Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

QString OrdnerExplorerVT::ablageZiel(const QPoint& punkt) const
{
    const int zeile = zeileImNamen(punkt);
    if (zeile < 0)
        return aktOrdner_;
    const int art = modell_->Zeile(zeile).Art;
    if (art > ArtOrdnerDatei)
        return {};
    return art == ArtOrdner ? modell_->VollerPfad(zeile) : aktOrdner_;
}

void OrdnerExplorerVT::dragEnterEvent(QDragEnterEvent* e)
{
    if (dateienAusMimeDaten(e->mimeData()).isEmpty()) {
        e->ignore();
        return;
    }
    rechts_.Ziehen(e->buttons(), e->modifiers(), true);
    e->accept();
}

void OrdnerExplorerVT::dragMoveEvent(QDragMoveEvent* e)
{
    if (aktOrdner_.isEmpty() || ablageZiel(e->position().toPoint()).isEmpty() ||
        dateienAusMimeDaten(e->mimeData()).isEmpty()) {
        e->ignore();
        return;
    }
    e->setDropAction(rechts_.Ziehen(e->buttons(), e->modifiers(), false));
    e->accept();
}

void OrdnerExplorerVT::dropEvent(QDropEvent* e)
{
    const QString ziel = aktOrdner_.isEmpty() ? QString() : ablageZiel(e->position().toPoint());
    if (ziel.isEmpty() || dateienAusMimeDaten(e->mimeData()).isEmpty()) {
        rechts_.Ziehen(Qt::NoButton, {}, true);
        e->ignore();
        return;
    }
    const Qt::DropAction aktion =
        rechts_.Ablage(this, viewport()->mapToGlobal(e->position().toPoint()), e->buttons(), e->modifiers());
    if (aktion == Qt::IgnoreAction || LegeAb(e->mimeData(), ziel, aktion) == Qt::IgnoreAction) {
        e->ignore();
        return;
    }
    // the items are in place already: the source must not remove anything itself
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

Qt::DropAction OrdnerExplorerVT::LegeAb(const QMimeData* daten, const QString& zielOrdner, bool kopieren)
{
    return LegeAb(daten, zielOrdner, kopieren ? Qt::CopyAction : Qt::MoveAction);
}

Qt::DropAction OrdnerExplorerVT::LegeAb(const QMimeData* daten, const QString& zielOrdner, Qt::DropAction aktion)
{
    const QStringList quellen = dateienAusMimeDaten(daten);
    if (quellen.isEmpty() || zielOrdner.isEmpty())
        return Qt::IgnoreAction;
    MenuContext& menue = befehle_->menuContext();
    if (aktion != Qt::LinkAction && liegtInOrdnern(zielOrdner, befehle_->AutoUmbenennenOrdner)) {
        const DateiOperationErgebnis umbenannt = benenneVorhandeneUm(quellen, zielOrdner, befehle_->uhr());
        for (qsizetype i = 0; i < umbenannt.fehler.size(); ++i)
            menue.piep();
    }
    const DateiOperationErgebnis ergebnis = aktion == Qt::LinkAction   ? verknuepfeObjekte(quellen, zielOrdner)
                                            : aktion == Qt::CopyAction ? kopiereObjekte(quellen, zielOrdner)
                                                                       : verschiebeObjekte(quellen, zielOrdner);
    for (qsizetype i = 0; i < ergebnis.fehler.size(); ++i)
        menue.piep();
    AktualisiereListe(true);
    if (ergebnis.neuePfade.isEmpty())
        return Qt::IgnoreAction;
    return aktion;
}

// --- change handling -------------------------------------------------------------------

void OrdnerExplorerVT::ShellNotifyAenderung(TShellNotifyEvent e, const QString& path1, const QString&)
{
    try {
        const bool neuesObjekt = e == neCreate || e == neMkDir;
        if (neuesObjekt) {
            if (!aenderungsTimer_.isActive() && !selectionModel()->hasSelection())
                neueMarkieren_ = true;
            if (neueMarkieren_)
                aenderungsTimer_.stop();
        }
        if (e < neFreeSpace) {
            const bool ohneNeuLesen = e == neDelete || e == neDriveAdd || e == neDriveAddGUI || e == neDriveRemoved ||
                                      e == neNetShare || e == neNetUnshare || e == neRmDir || e == neServerDisconnect;
            ausstehendNeuLesen_ = ausstehendNeuLesen_ || !ohneNeuLesen;
            // a change within 200 ms of the last refresh waits for the end of that pause
            // instead of being dropped, so the last change of a burst always shows
            const qint64 jetzt = uhr_.elapsed();
            if (jetzt >= sperreBis_)
                aktualisiereNachAenderung();
            else if (!nachlaufTimer_.isActive())
                nachlaufTimer_.start(static_cast<int>(sperreBis_ - jetzt));
        }
        if (neuesObjekt && neueMarkieren_) {
            neuePfade_.append(path1);
            aenderungsTimer_.start();
        }
    } catch (...) {
        // a failed refresh leaves the list as it is; the next change tries again
        platform::AusnahmeEinmalBerichten("Dateiliste: nach Aenderung auffrischen");
    }
}

void OrdnerExplorerVT::aktualisiereNachAenderung()
{
    nachlaufTimer_.stop();
    const bool neuLesen = ausstehendNeuLesen_;
    ausstehendNeuLesen_ = false;
    const qint64 beginn = uhr_.elapsed();
    AktualisiereListe(neuLesen);
    // the pause is at least twice the refresh itself: in a very big folder a burst of
    // changes still leaves the window most of its time for the user
    const qint64 ende = uhr_.elapsed();
    sperreBis_ = ende + std::max<qint64>(200, 2 * (ende - beginn));
}

void OrdnerExplorerVT::markiereNeueObjekte()
{
    aenderungsTimer_.stop();
    neueMarkieren_ = false;
    // paths are compared as the file system does, with case
    std::vector<int> zeilen;
    for (const QString& pfad : neuePfade_) {
        const int i = pfad.startsWith(aktOrdner_) ? modell_->ZeileVon(pfad.mid(aktOrdner_.size())) : -1;
        if (i >= 0)
            zeilen.push_back(i);
    }
    waehleListenZeilen(*selectionModel(), *modell_, std::move(zeilen));
    neuePfade_.clear();
}

} // namespace veltocam::components::filebrowser

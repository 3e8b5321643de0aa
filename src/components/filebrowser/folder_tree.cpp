#include "components/filebrowser/folder_tree.h"

#include "components/font_combo.h"
#include "components/language.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

namespace veltocam::components {

namespace {

QString sauberePfad(const QString& pfad)
{
    if (pfad.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
}

QString elternPfad(const QString& pfad)
{
    if (pfad == QLatin1String("/"))
        return pfad;
    return QFileInfo(pfad).absolutePath();
}

QString kindPfad(const QString& ordner, const QString& name)
{
    return ordner == QLatin1String("/") ? ordner + name : ordner + QLatin1Char('/') + name;
}

bool kommtVor(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void fuerTeilbaum(OrdnerKnoten* knoten, const std::function<void(OrdnerKnoten*)>& tu)
{
    tu(knoten);
    for (const auto& kind : knoten->Kinder)
        fuerTeilbaum(kind.get(), tu);
}

// How many nodes "alle Knoten erweitern" reads at most, so that opening a large tree such
// as the file-system root does not freeze the window.
constexpr int maxErweiterteKnoten = 2000;

} // namespace

// ---------------------------------------------------------------------------- model

PathExplorerModell::PathExplorerModell(QObject* eltern) : QAbstractItemModel(eltern)
{
    connect(&waechter_, &QFileSystemWatcher::directoryChanged, this, &PathExplorerModell::ordnerGeaendert);
    setzeOrte({QDir::homePath(), QStringLiteral("/")});
}

void PathExplorerModell::setzeOrte(const QStringList& pfade)
{
    beginResetModel();
    orte_.clear();
    const QStringList beobachtet = waechter_.directories();
    if (!beobachtet.isEmpty())
        waechter_.removePaths(beobachtet);
    for (const QString& roh : pfade) {
        const QString pfad = sauberePfad(roh);
        if (pfad.isEmpty())
            continue;
        auto ort = std::make_unique<OrdnerKnoten>();
        ort->Pfad = pfad;
        ort->Name = ortName(pfad);
        orte_.push_back(std::move(ort));
    }
    endResetModel();
}

QString PathExplorerModell::ortName(const QString& pfad)
{
    if (pfad == QLatin1String("/"))
        return GetSprachTextUnit(QStringLiteral("Komponenten"), 6, QStringLiteral("Dateisystem"));
    if (pfad == sauberePfad(QDir::homePath()))
        return GetSprachTextUnit(QStringLiteral("Komponenten"), 7, QStringLiteral("Persönlicher Ordner"));
    return QFileInfo(pfad).fileName();
}

void PathExplorerModell::OrtNamenNeu()
{
    for (std::size_t i = 0; i < orte_.size(); ++i) {
        const QString name = ortName(orte_[i]->Pfad);
        if (name == orte_[i]->Name)
            continue;
        orte_[i]->Name = name;
        const QModelIndex zeile = createIndex(static_cast<int>(i), 0, orte_[i].get());
        emit dataChanged(zeile, zeile, {Qt::DisplayRole, Qt::EditRole});
    }
}

OrdnerKnoten* PathExplorerModell::knoten(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<OrdnerKnoten*>(index.internalPointer()) : nullptr;
}

QModelIndex PathExplorerModell::index(const OrdnerKnoten* knoten) const
{
    if (knoten == nullptr)
        return {};
    const auto& geschwister = knoten->Eltern != nullptr ? knoten->Eltern->Kinder : orte_;
    for (std::size_t i = 0; i < geschwister.size(); ++i) {
        if (geschwister[i].get() == knoten)
            return createIndex(static_cast<int>(i), 0, const_cast<OrdnerKnoten*>(knoten));
    }
    return {};
}

QModelIndex PathExplorerModell::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const auto& liste = parent.isValid() ? knoten(parent)->Kinder : orte_;
    if (row >= static_cast<int>(liste.size()))
        return {};
    return createIndex(row, 0, liste[static_cast<std::size_t>(row)].get());
}

QModelIndex PathExplorerModell::parent(const QModelIndex& child) const
{
    const OrdnerKnoten* k = knoten(child);
    return k != nullptr ? index(k->Eltern) : QModelIndex();
}

int PathExplorerModell::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(parent.isValid() ? knoten(parent)->Kinder.size() : orte_.size());
}

int PathExplorerModell::columnCount(const QModelIndex&) const
{
    return 1;
}

bool PathExplorerModell::hasChildren(const QModelIndex& parent) const
{
    const OrdnerKnoten* k = knoten(parent);
    if (k == nullptr)
        return !orte_.empty();
    if (k->KinderGelesen || !k->Kinder.empty())
        return !k->Kinder.empty();
    QDir::Filters filter = QDir::Dirs | QDir::NoDotAndDotDot;
    if (!VersteckteOrdnerAusblenden)
        filter |= QDir::Hidden | QDir::System;
    return QDirIterator(k->Pfad, filter).hasNext();
}

bool PathExplorerModell::canFetchMore(const QModelIndex& parent) const
{
    const OrdnerKnoten* k = knoten(parent);
    return k != nullptr && !k->KinderGelesen;
}

void PathExplorerModell::fetchMore(const QModelIndex& parent)
{
    if (OrdnerKnoten* k = knoten(parent))
        leseKinder(k);
}

QStringList PathExplorerModell::unterordner(const QString& pfad) const
{
    QDir::Filters filter = QDir::Dirs | QDir::NoDotAndDotDot;
    if (!VersteckteOrdnerAusblenden)
        filter |= QDir::Hidden | QDir::System;
    QStringList namen = QDir(pfad).entryList(filter, QDir::NoSort);
    std::sort(namen.begin(), namen.end(), kommtVor);
    return namen;
}

void PathExplorerModell::leseKinder(OrdnerKnoten* knoten)
{
    if (knoten->KinderGelesen)
        return;
    if (!knoten->Kinder.empty()) {
        // Nodes added on the way to a path stay; the rest are read around them.
        aktualisiereKnoten(knoten, false);
        return;
    }
    const QStringList namen = unterordner(knoten->Pfad);
    knoten->KinderGelesen = true;
    if (!namen.isEmpty()) {
        beginInsertRows(index(knoten), 0, static_cast<int>(namen.size()) - 1);
        for (const QString& name : namen) {
            auto kind = std::make_unique<OrdnerKnoten>();
            kind->Pfad = kindPfad(knoten->Pfad, name);
            kind->Name = name;
            kind->Eltern = knoten;
            knoten->Kinder.push_back(std::move(kind));
        }
        endInsertRows();
    }
    beobachte(knoten->Pfad);
}

OrdnerKnoten* PathExplorerModell::fuegeKindEin(OrdnerKnoten* eltern, const QString& name, bool behalten)
{
    auto& kinder = eltern->Kinder;
    const auto stelle = std::find_if(kinder.begin(), kinder.end(),
                                     [&](const auto& kind) { return kommtVor(name, kind->Name); });
    const int zeile = static_cast<int>(stelle - kinder.begin());
    auto kind = std::make_unique<OrdnerKnoten>();
    kind->Pfad = kindPfad(eltern->Pfad, name);
    kind->Name = name;
    kind->Eltern = eltern;
    kind->Behalten = behalten;
    OrdnerKnoten* neu = kind.get();
    beginInsertRows(index(eltern), zeile, zeile);
    kinder.insert(kinder.begin() + zeile, std::move(kind));
    endInsertRows();
    return neu;
}

void PathExplorerModell::entferneKind(OrdnerKnoten* eltern, std::size_t position)
{
    OrdnerKnoten* kind = eltern->Kinder[position].get();
    emit knotenEntfernt(kind->Pfad);
    QStringList beobachtet;
    fuerTeilbaum(kind, [&](OrdnerKnoten* k) {
        if (k->KinderGelesen)
            beobachtet << k->Pfad;
    });
    if (!beobachtet.isEmpty())
        waechter_.removePaths(beobachtet);
    const int zeile = static_cast<int>(position);
    beginRemoveRows(index(eltern), zeile, zeile);
    eltern->Kinder.erase(eltern->Kinder.begin() + zeile);
    endRemoveRows();
}

void PathExplorerModell::aktualisiereKnoten(OrdnerKnoten* knoten, bool rekursiv)
{
    if (knoten == nullptr)
        return;
    const QStringList namen = unterordner(knoten->Pfad);
    knoten->KinderGelesen = true;
    for (std::size_t i = knoten->Kinder.size(); i-- > 0;) {
        OrdnerKnoten* kind = knoten->Kinder[i].get();
        const bool gesehen = namen.contains(kind->Name);
        if (gesehen)
            kind->Behalten = false;
        else if (!(kind->Behalten && QFileInfo(kind->Pfad).isDir()))
            entferneKind(knoten, i);
    }
    for (const QString& name : namen) {
        const bool vorhanden = std::any_of(knoten->Kinder.begin(), knoten->Kinder.end(),
                                           [&](const auto& kind) { return kind->Name == name; });
        if (!vorhanden)
            fuegeKindEin(knoten, name, false);
    }
    if (rekursiv) {
        for (const auto& kind : knoten->Kinder) {
            if (kind->KinderGelesen)
                aktualisiereKnoten(kind.get(), true);
        }
    }
    beobachte(knoten->Pfad);
}

OrdnerKnoten* PathExplorerModell::findeKnoten(const QString& roh, bool hinzufuegen)
{
    const QString pfad = sauberePfad(roh);
    if (pfad.isEmpty() || (hinzufuegen && !QFileInfo(pfad).isDir()))
        return nullptr;
    OrdnerKnoten* ort = nullptr;
    for (const auto& kandidat : orte_) {
        if (istGleichOderDarunter(pfad, kandidat->Pfad)
            && (ort == nullptr || kandidat->Pfad.size() > ort->Pfad.size()))
            ort = kandidat.get();
    }
    if (ort == nullptr)
        return nullptr;
    OrdnerKnoten* k = ort;
    const QStringList teile = pfad.mid(ort->Pfad.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& teil : teile) {
        if (hinzufuegen && !k->KinderGelesen)
            leseKinder(k);
        const auto treffer = std::find_if(k->Kinder.begin(), k->Kinder.end(),
                                          [&](const auto& kind) { return kind->Name == teil; });
        if (treffer != k->Kinder.end()) {
            k = treffer->get();
            continue;
        }
        if (!hinzufuegen || !QFileInfo(kindPfad(k->Pfad, teil)).isDir())
            return nullptr;
        k = fuegeKindEin(k, teil, true);
    }
    return k;
}

void PathExplorerModell::benenneKnoten(OrdnerKnoten* knoten, const QString& neuerPfad)
{
    const QString alt = knoten->Pfad;
    QStringList altBeobachtet;
    QStringList neuBeobachtet;
    fuerTeilbaum(knoten, [&](OrdnerKnoten* k) {
        if (k->KinderGelesen)
            altBeobachtet << k->Pfad;
        k->Pfad = neuerPfad + k->Pfad.mid(alt.size());
        if (k->KinderGelesen)
            neuBeobachtet << k->Pfad;
    });
    knoten->Name = QFileInfo(neuerPfad).fileName();
    if (!altBeobachtet.isEmpty())
        waechter_.removePaths(altBeobachtet);
    if (!neuBeobachtet.isEmpty())
        waechter_.addPaths(neuBeobachtet);
    const QModelIndex i = index(knoten);
    emit dataChanged(i, i);
    emit knotenBenannt(alt, neuerPfad);
}

void PathExplorerModell::beobachte(const QString& pfad)
{
    if (!waechter_.directories().contains(pfad))
        waechter_.addPath(pfad);
}

void PathExplorerModell::ordnerGeaendert(const QString& pfad)
{
    OrdnerKnoten* k = findeKnoten(pfad, false);
    if (k == nullptr)
        return;
    if (QFileInfo(pfad).isDir()) {
        aktualisiereKnoten(k, false);
        return;
    }
    // The folder itself is gone: it leaves the tree (a place stays).
    if (OrdnerKnoten* eltern = k->Eltern) {
        for (std::size_t i = 0; i < eltern->Kinder.size(); ++i) {
            if (eltern->Kinder[i].get() == k) {
                entferneKind(eltern, i);
                break;
            }
        }
    }
}

QVariant PathExplorerModell::data(const QModelIndex& index, int role) const
{
    const OrdnerKnoten* k = knoten(index);
    if (k == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return k->Name;
    case Qt::ToolTipRole: return k->Pfad;
    case Qt::DecorationRole: return icons_.icon(QFileIconProvider::Folder);
    case Qt::ForegroundRole: {
        const QFileInfo info(k->Pfad);
        if (info.isHidden())
            return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
        if (!info.isWritable())
            return QColor(128, 0, 0);
        return {};
    }
    default: return {};
    }
}

bool PathExplorerModell::setData(const QModelIndex& index, const QVariant& value, int role)
{
    OrdnerKnoten* k = knoten(index);
    if (k == nullptr || role != Qt::EditRole || k->Eltern == nullptr)
        return false;
    const QString name = value.toString();
    if (name.isEmpty() || name == k->Name)
        return false;
    const DateiOperationErgebnis ergebnis = benenneUm(k->Pfad, name);
    if (!ergebnis.ok()) {
        emit operationFehlgeschlagen(ergebnis.fehler);
        return false;
    }
    benenneKnoten(k, ergebnis.neuePfade.first());
    return true;
}

Qt::ItemFlags PathExplorerModell::flags(const QModelIndex& index) const
{
    const OrdnerKnoten* k = knoten(index);
    if (k == nullptr)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (k->Eltern != nullptr)
        f |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return f;
}

QStringList PathExplorerModell::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* PathExplorerModell::mimeData(const QModelIndexList& indexes) const
{
    QStringList pfade;
    for (const QModelIndex& i : indexes) {
        if (const OrdnerKnoten* k = knoten(i); k != nullptr && !pfade.contains(k->Pfad))
            pfade << k->Pfad;
    }
    return pfade.isEmpty() ? nullptr : erzeugeDateiMimeDaten(pfade, false);
}

Qt::DropActions PathExplorerModell::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

Qt::DropActions PathExplorerModell::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

bool PathExplorerModell::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                         const QModelIndex& parent) const
{
    const OrdnerKnoten* ziel = knoten(parent);
    if (ziel == nullptr || (action != Qt::CopyAction && action != Qt::MoveAction && action != Qt::LinkAction))
        return false;
    const QStringList quellen = dateienAusMimeDaten(data);
    if (quellen.isEmpty())
        return false;
    return std::none_of(quellen.begin(), quellen.end(),
                        [&](const QString& quelle) { return istGleichOderDarunter(ziel->Pfad, sauberePfad(quelle)); });
}

bool PathExplorerModell::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                      const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    OrdnerKnoten* ziel = knoten(parent);
    const QString zielPfad = ziel->Pfad;
    const QStringList quellen = dateienAusMimeDaten(data);
    QStringList fehler;
    if (action != Qt::LinkAction && liegtInOrdnern(zielPfad, AutoUmbenennenOrdner))
        fehler << benenneVorhandeneUm(quellen, zielPfad, uhr()).fehler;
    const DateiOperationErgebnis ergebnis = action == Qt::MoveAction   ? verschiebeObjekte(quellen, zielPfad)
                                            : action == Qt::LinkAction ? verknuepfeObjekte(quellen, zielPfad)
                                                                       : kopiereObjekte(quellen, zielPfad);
    fehler << ergebnis.fehler;
    if (action == Qt::MoveAction) {
        for (const QString& quelle : quellen)
            aktualisiereKnoten(findeKnoten(elternPfad(sauberePfad(quelle)), false), false);
    }
    aktualisiereKnoten(findeKnoten(zielPfad, false), false);
    if (!fehler.isEmpty())
        emit operationFehlgeschlagen(fehler);
    // The tree has been brought up to date here; the view must not remove the dragged rows.
    return false;
}

// ---------------------------------------------------------------------------- view

TPathExplorerVT::TPathExplorerVT(QWidget* eltern) : QTreeView(eltern)
{
    setProperty(EigeneSpaltenTitelEigenschaft, true);
    setModel(&modell_);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    connect(&modell_, &PathExplorerModell::knotenEntfernt, this, [this](const QString& pfad) {
        OrdnerKnoten* akt = aktuell();
        if (akt != nullptr && istGleichOderDarunter(akt->Pfad, pfad)) {
            OrdnerKnoten* k = akt;
            while (k != nullptr && istGleichOderDarunter(k->Pfad, pfad))
                k = k->Eltern;
            macheAktuell(k);
        }
        verlauf_.entferne(pfad);
    });
    connect(&modell_, &PathExplorerModell::knotenBenannt, this, [this](const QString& alt, const QString& neu) {
        verlauf_.benannt(alt, neu);
        OrdnerKnoten* akt = aktuell();
        if (akt != nullptr && istGleichOderDarunter(akt->Pfad, neu)) {
            letzterAktueller_ = akt->Pfad;
            if (initialisiert_)
                emit OnChange(AktOrdner());
            FuelleAdressListe();
        }
    });
    connect(&modell_, &PathExplorerModell::operationFehlgeschlagen, this, [this](const QStringList& fehler) {
        if (isVisible())
            QMessageBox::warning(this, QApplication::applicationDisplayName(), fehler.join(QLatin1Char('\n')));
        else
            menue_.piep();
    });
    baueKnotenMenue();
}

void TPathExplorerVT::Initialisieren()
{
    modell_.VersteckteOrdnerAusblenden = VersteckteOrdnerAusblenden;
    modell_.AutoUmbenennenOrdner = AutoUmbenennenOrdner;
    if (AdressListe != nullptr) {
        AdressListe->setEditable(true);
        AdressListe->setInsertPolicy(QComboBox::NoInsert);
        AdressListe->installEventFilter(this);
        AdressListe->lineEdit()->installEventFilter(this);
        // While the completer's list is open it hands Return straight to the line (past the
        // event filter): the line's own signal takes the address then.
        connect(AdressListe->lineEdit(), &QLineEdit::returnPressed, this, [this] {
            if (AdressListe != nullptr)
                adresseEingegeben(AdressListe->currentText());
        });
        connect(AdressListe, &QObject::destroyed, this, [this] { AdressListe = nullptr; });
        auto* dateien = new QFileSystemModel(AdressListe);
        dateien->setRootPath(QString());
        auto* ergaenzung = new QCompleter(dateien, AdressListe);
        AdressListe->setCompleter(ergaenzung);
        connect(AdressListe, &QComboBox::activated, this, [this](int i) {
            if (fuelltAdressen_ || i < 0)
                return;
            const QString pfad = AdressListe->itemData(i).toString();
            const OrdnerKnoten* akt = aktuell();
            if (akt == nullptr || akt->Pfad != pfad)
                GeheZuPfad(pfad);
        });
    }
    if (!modell_.orte().empty())
        macheAktuell(modell_.orte().front().get());
    initialisiert_ = true;
    FuelleAdressListe();
}

OrdnerKnoten* TPathExplorerVT::aktuell() const
{
    return modell_.knoten(currentIndex());
}

void TPathExplorerVT::macheAktuell(OrdnerKnoten* knoten)
{
    const QModelIndex i = modell_.index(knoten);
    if (!i.isValid())
        return;
    setCurrentIndex(i);
    scrollTo(i);
}

bool TPathExplorerVT::GeheZuPfad(const QString& pfad)
{
    SanduhrCursor warten;
    OrdnerKnoten* k = modell_.findeKnoten(pfad, true);
    if (k == nullptr)
        return false;
    macheAktuell(k);
    return true;
}

QString TPathExplorerVT::AktOrdner() const
{
    const OrdnerKnoten* k = aktuell();
    if (k == nullptr)
        return {};
    return k->Pfad.endsWith(QLatin1Char('/')) ? k->Pfad : k->Pfad + QLatin1Char('/');
}

QString TPathExplorerVT::AktOrdnerName() const
{
    const OrdnerKnoten* k = aktuell();
    return k != nullptr ? k->Name : QString();
}

void TPathExplorerVT::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    const OrdnerKnoten* k = modell_.knoten(current);
    if (k == nullptr || k->Pfad == letzterAktueller_)
        return;
    if (OrdnerAutoExpand)
        expand(current);
    letzterAktueller_ = k->Pfad;
    if (!imVerlauf_)
        verlauf_.besucht(k->Pfad);
    if (initialisiert_)
        emit OnChange(AktOrdner());
    FuelleAdressListe();
}

void TPathExplorerVT::VerlaufZurueck(int i)
{
    geheImVerlauf(verlauf_.zurueck(i));
}

void TPathExplorerVT::VerlaufVor(int i)
{
    geheImVerlauf(verlauf_.vor(i));
}

void TPathExplorerVT::geheImVerlauf(const std::optional<QString>& ziel)
{
    if (!ziel)
        return;
    imVerlauf_ = true;
    macheAktuell(modell_.findeKnoten(*ziel, true));
    imVerlauf_ = false;
}

void TPathExplorerVT::FuelleAdressListe()
{
    if (AdressListe == nullptr || !initialisiert_)
        return;
    fuelltAdressen_ = true;
    const QSignalBlocker blocker(AdressListe);
    AdressListe->clear();
    const OrdnerKnoten* akt = aktuell();
    if (akt != nullptr) {
        std::vector<const OrdnerKnoten*> kette;
        for (const OrdnerKnoten* k = akt; k != nullptr; k = k->Eltern)
            kette.insert(kette.begin(), k);
        const QIcon symbol = modell_.data(modell_.index(akt), Qt::DecorationRole).value<QIcon>();
        int auswahl = -1;
        // The picture goes with each entry for the drop-down list; the edit part draws its own.
        const auto eintrag = [&](const QString& pfad) {
            AdressListe->addItem(pfad, pfad);
            AdressListe->setItemData(AdressListe->count() - 1, symbol, TCComboboxDraw::BildRolle);
        };
        for (const auto& ort : modell_.orte()) {
            if (ort.get() != kette.front()) {
                eintrag(ort->Pfad);
                continue;
            }
            for (const OrdnerKnoten* k : kette) {
                eintrag(k->Pfad);
                if (k == akt)
                    auswahl = AdressListe->count() - 1;
            }
        }
        AdressListe->setCurrentIndex(auswahl);
        AdressListe->setEditText(akt->Pfad);
    }
    fuelltAdressen_ = false;
}

void TPathExplorerVT::adresseEingegeben(const QString& roh)
{
    const QString text = roh.trimmed();
    const int eintrag = AdressListe != nullptr ? AdressListe->findData(text) : -1;
    if (eintrag >= 0) {
        GeheZuPfad(text);
        return;
    }
    const QFileInfo info(text);
    if (info.isFile()) {
        if (GeheZuPfad(info.absolutePath()))
            emit OnFokusDatei(info.fileName());
        return;
    }
    if (!GeheZuPfad(text))
        menue_.piep();
}

bool TPathExplorerVT::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The event type first: while the address box is being destroyed it is no combo box any more.
    if (ereignis->type() == QEvent::KeyPress && AdressListe != nullptr
        && (objekt == AdressListe || objekt == AdressListe->lineEdit())) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            adresseEingegeben(AdressListe->currentText());
            return true;
        }
    }
    return QTreeView::eventFilter(objekt, ereignis);
}

// ---------------------------------------------------------------------------- menu and commands

void TPathExplorerVT::baueKnotenMenue()
{
    auto neu = [this](const char* name, const QString& text, const QString& hinweis) {
        QAction* aktion = knotenMenue_.addAction(text);
        aktion->setObjectName(QString::fromLatin1(name));
        aktion->setStatusTip(hinweis);
        return aktion;
    };
    auto trenner = [this](const char* name) { knotenMenue_.addSeparator()->setObjectName(QString::fromLatin1(name)); };
    // Opens (or closes) the node and every node below it.
    auto alle = [this](bool oeffnen) {
        SanduhrCursor warten;
        const QModelIndex start = currentIndex();
        if (!start.isValid())
            return;
        if (!oeffnen) {
            collapse(start);
            std::function<void(const QModelIndex&)> zu = [&](const QModelIndex& i) {
                for (int r = 0; r < modell_.rowCount(i); ++r) {
                    const QModelIndex kind = modell_.index(r, 0, i);
                    zu(kind);
                    collapse(kind);
                }
            };
            zu(start);
            return;
        }
        int gelesen = 0;
        std::function<void(const QModelIndex&)> auf = [&](const QModelIndex& i) {
            if (gelesen++ > maxErweiterteKnoten)
                return;
            if (modell_.canFetchMore(i))
                modell_.fetchMore(i);
            expand(i);
            for (int r = 0; r < modell_.rowCount(i); ++r)
                auf(modell_.index(r, 0, i));
        };
        auf(start);
    };
    connect(neu("EinfuegenAutoUmbenennen", QStringLiteral("Einfügen Auto Umbenennen"),
                QStringLiteral("Objekte einfügen und Automatisch vorhandene Umbenennen")),
            &QAction::triggered, this, [this] { EinfuegenAutoUmbenennen(true); });
    trenner("Trenner1");
    connect(neu("KnotenReduzieren", QStringLiteral("Knoten reduzieren"), QStringLiteral("aktuellen Knoten reduzieren")),
            &QAction::triggered, this, [this] { collapse(currentIndex()); });
    connect(neu("KnotenErweitern", QStringLiteral("Knoten erweitern"), QStringLiteral("aktuellen Knoten erweitern")),
            &QAction::triggered, this, [this] { expand(currentIndex()); });
    connect(neu("AlleKnotenReduzieren", QStringLiteral("alle Knoten reduzieren"),
                QStringLiteral("alle erweiterten Knoten reduzieren")),
            &QAction::triggered, this, [alle] { alle(false); });
    connect(neu("AlleKnotenErweitern", QStringLiteral("alle Knoten erweitern"),
                QStringLiteral("alle reduzierten Knoten erweitern")),
            &QAction::triggered, this, [alle] { alle(true); });
    trenner("Trenner2");
    connect(neu("DateinamenKopieren", QStringLiteral("Dateiname/n kopieren"),
                QStringLiteral("Kopiert die Dateiname/n in die Zwischenablage")),
            &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(AktOrdnerName()); });
    connect(neu("PfadDateinamenKopieren", QStringLiteral("Pfad+Dateiname/n kopieren"),
                QStringLiteral("Kopiert den Pfad+Dateiname/n in die Zwischenablage")),
            &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(AktOrdner()); });
    trenner("Trenner3");
    neu("Abbruch", QStringLiteral("Abbruch"), QStringLiteral("Popup schließen ohne Aktion"));
}

QAction* TPathExplorerVT::knotenEintrag(const char* name) const
{
    return menueEintrag(knotenMenue_, name);
}

bool TPathExplorerVT::verbAufKnoten(const char* verb)
{
    const OrdnerKnoten* k = aktuell();
    if (k == nullptr || state() == QAbstractItemView::EditingState)
        return false;
    if (menue_.KontextMenueBefehl(QString::fromLatin1(verb), elternPfad(k->Pfad), {k->Pfad}, this))
        return true;
    menue_.piep();
    return false;
}

bool TPathExplorerVT::bereiteMenueVor()
{
    if (state() == QAbstractItemView::EditingState)
        return false;
    const QModelIndex i = currentIndex();
    if (!i.isValid())
        return true;
    const bool knopf = modell_.hasChildren(i);
    const bool offen = isExpanded(i);
    knotenEintrag("AlleKnotenErweitern")->setVisible(knopf);
    knotenEintrag("KnotenReduzieren")->setVisible(offen);
    knotenEintrag("AlleKnotenReduzieren")->setVisible(offen);
    knotenEintrag("KnotenErweitern")->setVisible(!offen && knopf);
    knotenEintrag("Trenner2")->setVisible(knopf || offen);
    knotenEintrag("EinfuegenAutoUmbenennen")->setVisible(zwischenablageHatDateien() && ImDateiSystem());
    return true;
}

bool TPathExplorerVT::SetzeDateiMenue(const QPoint& globalerPunkt)
{
    if (!bereiteMenueVor())
        return false;
    const OrdnerKnoten* k = aktuell();
    if (k == nullptr)
        return true;
    menue_.KontextMenuePopup = &knotenMenue_;
    menue_.KontextMenueVerbFilter = [this](const QString& verb) { return verbFilter(verb); };
    if (menue_.ZeigeShellKontextMenue(elternPfad(k->Pfad), {k->Pfad}, globalerPunkt, this))
        aktualisiereAktuellen();
    return true;
}

void TPathExplorerVT::Kopieren()
{
    verbAufKnoten(verbKopieren);
}

void TPathExplorerVT::Ausschneiden()
{
    verbAufKnoten(verbAusschneiden);
}

void TPathExplorerVT::Einfuegen()
{
    verbAufKnoten(verbEinfuegen);
    if (OrdnerKnoten* k = aktuell())
        modell_.aktualisiereKnoten(k, false);
}

void TPathExplorerVT::Loeschen()
{
    OrdnerKnoten* k = aktuell();
    if (k == nullptr || k->Eltern == nullptr)
        return;
    OrdnerKnoten* eltern = k->Eltern;
    verbAufKnoten(verbLoeschen);
    modell_.aktualisiereKnoten(eltern, false);
}

void TPathExplorerVT::EinfuegenAutoUmbenennen(bool mitSender)
{
    OrdnerKnoten* k = aktuell();
    if (k == nullptr || !zwischenablageHatDateien())
        return;
    const QStringList quellen = dateienAusMimeDaten(QGuiApplication::clipboard()->mimeData());
    const DateiOperationErgebnis ergebnis = benenneVorhandeneUm(quellen, k->Pfad, modell_.uhr());
    for (qsizetype i = 0; i < ergebnis.fehler.size(); ++i)
        menue_.piep();
    if (mitSender)
        Einfuegen();
    else
        modell_.aktualisiereKnoten(k, false);
}

bool TPathExplorerVT::verbFilter(const QString& verb)
{
    if (verb != QLatin1String(verbUmbenennen))
        return false;
    edit(currentIndex());
    return true;
}

void TPathExplorerVT::aktualisiereAktuellen()
{
    SanduhrCursor warten;
    if (OrdnerKnoten* k = aktuell())
        modell_.aktualisiereKnoten(k, true);
}

void TPathExplorerVT::keyPressEvent(QKeyEvent* ereignis)
{
    if (state() != QAbstractItemView::EditingState) {
        const bool strg = ereignis->modifiers() & Qt::ControlModifier;
        switch (ereignis->key()) {
        case Qt::Key_F5: aktualisiereAktuellen(); return;
        case Qt::Key_Delete: Loeschen(); return;
        case Qt::Key_C:
            if (strg) {
                Kopieren();
                return;
            }
            break;
        case Qt::Key_X:
            if (strg) {
                Ausschneiden();
                return;
            }
            break;
        case Qt::Key_V:
            if (strg) {
                if (liegtInOrdnern(AktOrdner(), AutoUmbenennenOrdner))
                    EinfuegenAutoUmbenennen(false);
                Einfuegen();
                return;
            }
            break;
        default: break;
        }
    }
    QTreeView::keyPressEvent(ereignis);
}

void TPathExplorerVT::mousePressEvent(QMouseEvent* ereignis)
{
    rechts_.Druck(ereignis->button());
    QTreeView::mousePressEvent(ereignis);
}

void TPathExplorerVT::mouseReleaseEvent(QMouseEvent* ereignis)
{
    const bool menue = rechts_.Loslassen(ereignis->button());
    QTreeView::mouseReleaseEvent(ereignis);
    if (menue) {
        QContextMenuEvent kontext(QContextMenuEvent::Mouse, ereignis->position().toPoint(),
                                  ereignis->globalPosition().toPoint(), ereignis->modifiers());
        contextMenuEvent(&kontext);
    }
}

void TPathExplorerVT::startDrag(Qt::DropActions erlaubt)
{
    rechts_.ZiehenBegonnen();
    QTreeView::startDrag(erlaubt);
}

void TPathExplorerVT::dragEnterEvent(QDragEnterEvent* ereignis)
{
    rechts_.Ziehen(ereignis->buttons(), ereignis->modifiers(), true);
    QTreeView::dragEnterEvent(ereignis);
}

void TPathExplorerVT::dragMoveEvent(QDragMoveEvent* ereignis)
{
    const Qt::DropAction aktion = rechts_.Ziehen(ereignis->buttons(), ereignis->modifiers(), false);
    ereignis->setDropAction(aktion);
    QTreeView::dragMoveEvent(ereignis);
    // The view proposes its default action; the keys decide.
    if (ereignis->isAccepted())
        ereignis->setDropAction(aktion);
}

void TPathExplorerVT::dropEvent(QDropEvent* ereignis)
{
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    const QModelIndex ziel = indexAt(ereignis->position().toPoint());
    if (!ziel.isValid()) {
        rechts_.Ziehen(Qt::NoButton, {}, true);
        ereignis->ignore();
        return;
    }
    const Qt::DropAction aktion = rechts_.Ablage(this, viewport()->mapToGlobal(ereignis->position().toPoint()),
                                                 ereignis->buttons(), ereignis->modifiers());
    if (aktion == Qt::IgnoreAction || !modell_.canDropMimeData(ereignis->mimeData(), aktion, -1, -1, ziel)) {
        ereignis->ignore();
        return;
    }
    modell_.dropMimeData(ereignis->mimeData(), aktion, -1, -1, ziel);
    // the items are in place already: the source must not remove anything itself
    ereignis->setDropAction(Qt::CopyAction);
    ereignis->accept();
}

void TPathExplorerVT::contextMenuEvent(QContextMenuEvent* ereignis)
{
    if (rechts_.MenueWartet(ereignis->reason() == QContextMenuEvent::Mouse)) {
        ereignis->accept(); // shown at the release, unless the press turns into a drag
        return;
    }
    QPoint punkt = ereignis->globalPos();
    if (ereignis->reason() == QContextMenuEvent::Keyboard) {
        punkt = viewport()->mapToGlobal(visualRect(currentIndex()).bottomRight());
    } else {
        const QModelIndex unterMaus = indexAt(ereignis->pos());
        if (unterMaus.isValid() && unterMaus != currentIndex())
            setCurrentIndex(unterMaus);
    }
    SetzeDateiMenue(punkt);
}

} // namespace veltocam::components

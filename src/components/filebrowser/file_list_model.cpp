#include "components/filebrowser/file_list_model.h"

#include "components/filebrowser/file_operations.h"
#include "components/language.h"
#include "platform/date_utilities.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QPalette>
#include <QStyle>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

namespace veltocam::components::filebrowser {

namespace {

QString ausUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Position of a row's group in either direction: ".", "..", then folders and files.
int gruppe(int art, bool ordnerOben)
{
    switch (art) {
    case ArtHoch: return 0;
    case ArtHauptebene: return 1;
    case ArtOrdner: return ordnerOben ? 2 : 3;
    default: return ordnerOben ? 3 : 2;
    }
}

int vorzeichen(long long d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

std::tm lokal(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

} // namespace

struct OrdnerListeModell::Hintergrund {
    std::thread icons;
    std::atomic<bool> iconsAbbruch{false};
    std::atomic<bool> iconsLaeuft{false};
    unsigned iconGeneration = 0;
    std::thread groessen;
    std::atomic<bool> groessenAbbruch{false};
    std::atomic<bool> groessenLaeuft{false};
    unsigned groessenGeneration = 0;

    void stoppeIcons()
    {
        iconsAbbruch = true;
        if (icons.joinable())
            icons.join();
        iconsLaeuft = false;
        ++iconGeneration; // results still queued for the user-interface thread are dropped
    }
    void stoppeGroessen()
    {
        groessenAbbruch = true;
        if (groessen.joinable())
            groessen.join();
        groessenLaeuft = false;
        ++groessenGeneration;
    }
};

OrdnerListeModell::OrdnerListeModell(QObject* parent)
    : QAbstractTableModel(parent), hintergrund_(std::make_unique<Hintergrund>())
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    struct Design {
        int art;
        bool sichtbar;
    };
    static constexpr Design design[DesignSpalten] = {{1, true}, {0, true}, {4, true}, {3, true},
                                                     {0, true}, {3, true}, {3, false}, {1, true}};
    static constexpr int breiten[DesignSpalten] = {250, 70, 120, 100, 35, 100, 100, 500};
    for (int i = 0; i < DesignSpalten; ++i) {
        TColumnExtInfo s;
        s.Titel = DesignSpaltenTitel(i);
        s.Art = design[i].art;
        s.Sichtbar = design[i].sichtbar;
        s.Breite = breiten[i];
        s.Status = i;
        spalten_.push_back(s);
    }
}

OrdnerListeModell::~OrdnerListeModell()
{
    StoppeThreads();
}

QString OrdnerListeModell::typText(const OrdnerEintrag& e) const
{
    static const QMimeDatabase db;
    if (e.art == ArtOrdner) {
        auto it = typNachEndung_.find(QStringLiteral("/"));
        if (it == typNachEndung_.end())
            it = typNachEndung_.insert(QStringLiteral("/"), db.mimeTypeForName(QStringLiteral("inode/directory")).comment());
        return *it;
    }
    const auto punkt = e.name.rfind('.');
    const QString endung = (punkt == std::string::npos || punkt == 0) ? QString() : ausUtf8(e.name.substr(punkt)).toLower();
    auto it = typNachEndung_.find(endung);
    if (it == typNachEndung_.end())
        it = typNachEndung_.insert(
            endung, db.mimeTypeForFile(QStringLiteral("x") + endung, QMimeDatabase::MatchExtension).comment());
    return *it;
}

void OrdnerListeModell::fuelleZeile(TShellItem& z, const OrdnerEintrag& e) const
{
    if (z.Art != e.art)
        z.IconName.clear();
    z.Name = ausUtf8(e.name);
    z.Art = e.art;
    z.Pfad = aktOrdner_ + z.Name + (e.art == ArtOrdner ? QStringLiteral("/") : QString());
    z.Typ = typText(e);
    z.GroessenText.clear();
    z.Attribute = e.attribute;
    z.Groesse = e.groesse;
    z.Geaendert = e.geaendert;
    z.Erstellt = e.erstellt;
    z.Zugriff = e.zugriff;
}

std::unique_ptr<TShellItem> OrdnerListeModell::neueZeile(const OrdnerEintrag& e) const
{
    auto z = std::make_unique<TShellItem>();
    fuelleZeile(*z, e);
    return z;
}

void OrdnerListeModell::baueIndex()
{
    nachName_.clear();
    nachName_.reserve(static_cast<qsizetype>(zeilen_.size()));
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        if (zeilen_[i]->Art <= ArtOrdnerDatei)
            nachName_.insert(zeilen_[i]->Name, static_cast<int>(i));
}

int OrdnerListeModell::ZeileVon(const QString& name) const
{
    return nachName_.value(name, -1);
}

QString OrdnerListeModell::VollerPfad(int zeile) const
{
    if (zeile < 0 || zeile >= ZeilenZahl())
        return {};
    QString p = Zeile(zeile).Pfad;
    if (p.endsWith('/') && p.size() > 1)
        p.chop(1);
    return p;
}

int OrdnerListeModell::FuelleListe(const QString& ordner)
{
    StoppeThreads();
    beginResetModel();
    zeilen_.clear();
    aktOrdner_ = ordner;
    if (!aktOrdner_.isEmpty() && !aktOrdner_.endsWith('/'))
        aktOrdner_ += '/';
    naechsteNr_ = 0;
    auto nav = [this](const char* name, const QString& typ, int art) {
        auto z = std::make_unique<TShellItem>();
        z->Name = QString::fromLatin1(name);
        z->Typ = typ;
        z->Art = art;
        z->Nr = naechsteNr_++;
        zeilen_.push_back(std::move(z));
    };
    nav(".", NavigationsText(ArtHoch), ArtHoch);
    nav("..", NavigationsText(ArtHauptebene), ArtHauptebene);
    const auto eintraege = LeseOrdnerEintraege(QFile::encodeName(aktOrdner_).toStdString(), Filter);
    zeilen_.reserve(eintraege.size() + 2);
    int dateien = 0;
    // the listing's own order: folders right after "..", files after them (the other
    // way round with OrdnerOben off), each in the order the folder gives them
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        const bool ordnerJetzt = (durchgang == 0) == OrdnerOben;
        for (const auto& e : eintraege) {
            if ((e.art == ArtOrdner) != ordnerJetzt)
                continue;
            auto z = neueZeile(e);
            z->Nr = naechsteNr_++;
            if (e.art != ArtOrdner)
                ++dateien;
            zeilen_.push_back(std::move(z));
        }
    }
    sortiereZeilen();
    baueIndex();
    endResetModel();
    if (dateien > 0 && !ImArchiv)
        StarteIconThread();
    return dateien;
}

QStringList OrdnerListeModell::AktualisiereListe(bool neuLesen)
{
    StoppeThreads();
    QStringList neu;
    if (aktOrdner_.isEmpty())
        return neu;
    const auto eintraege = LeseOrdnerEintraege(QFile::encodeName(aktOrdner_).toStdString(), Filter);
    for (auto& z : zeilen_)
        z->Marke = 0;
    std::vector<std::unique_ptr<TShellItem>> dazu;
    for (const auto& e : eintraege) {
        const QString name = ausUtf8(e.name);
        const int gefunden = ZeileVon(name);
        if (gefunden >= 0 && zeilen_[static_cast<std::size_t>(gefunden)]->Marke == 0) {
            TShellItem& z = *zeilen_[static_cast<std::size_t>(gefunden)];
            z.Marke = 1;
            if (neuLesen || z.Art != e.art)
                fuelleZeile(z, e);
            continue;
        }
        auto z = neueZeile(e);
        z->Nr = naechsteNr_++;
        z->Marke = 2;
        neu.append(z->Name);
        dazu.push_back(std::move(z));
    }
    // drop vanished and filtered rows, as runs of neighbouring rows from the end
    int ende = ZeilenZahl();
    while (ende > 0) {
        if (zeilen_[static_cast<std::size_t>(ende - 1)]->Marke != 0 ||
            zeilen_[static_cast<std::size_t>(ende - 1)]->Art > ArtOrdnerDatei) {
            --ende;
            continue;
        }
        int anfang = ende - 1;
        while (anfang > 0 && zeilen_[static_cast<std::size_t>(anfang - 1)]->Marke == 0 &&
               zeilen_[static_cast<std::size_t>(anfang - 1)]->Art <= ArtOrdnerDatei)
            --anfang;
        beginRemoveRows({}, anfang, ende - 1);
        zeilen_.erase(zeilen_.begin() + anfang, zeilen_.begin() + ende);
        endRemoveRows();
        ende = anfang;
    }
    if (!dazu.empty()) {
        const int erste = ZeilenZahl();
        beginInsertRows({}, erste, erste + static_cast<int>(dazu.size()) - 1);
        for (auto& z : dazu)
            zeilen_.push_back(std::move(z));
        endInsertRows();
    }
    if (neuLesen && ZeilenZahl() > 0)
        emit dataChanged(index(0, 0), index(ZeilenZahl() - 1, columnCount() - 1));
    neuSortieren();
    for (auto& z : zeilen_)
        z->Marke = 0;
    if (!ImArchiv)
        StarteIconThread();
    return neu;
}

void OrdnerListeModell::sortiereZeilen()
{
    std::stable_sort(zeilen_.begin(), zeilen_.end(), [this](const auto& a, const auto& b) {
        const int ga = gruppe(a->Art, OrdnerOben), gb = gruppe(b->Art, OrdnerOben);
        if (ga != gb)
            return ga < gb;
        int c = sortSpalte_ < 0 ? 0 : VergleicheZeilen(*a, *b, sortSpalte_, datumModus_);
        if (absteigend_)
            c = -c;
        if (c != 0)
            return c < 0;
        return a->Nr < b->Nr;
    });
}

void OrdnerListeModell::Sortiere(int spalte, bool absteigend, int datumModus)
{
    sortSpalte_ = (spalte >= 0 && spalte < columnCount()) ? spalte : -1;
    absteigend_ = absteigend;
    datumModus_ = datumModus;
    neuSortieren();
    // a date mode applies only to the sort it was chosen for
    datumModus_ = DatumNormal;
}

void OrdnerListeModell::neuSortieren()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList alt = persistentIndexList();
    std::vector<const TShellItem*> altZeilen;
    for (const QModelIndex& i : alt)
        altZeilen.push_back(zeilen_[static_cast<std::size_t>(i.row())].get());
    sortiereZeilen();
    QHash<const TShellItem*, int> position;
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        position.insert(zeilen_[i].get(), static_cast<int>(i));
    QModelIndexList neuIndizes;
    for (qsizetype i = 0; i < alt.size(); ++i)
        neuIndizes.append(index(position.value(altZeilen[static_cast<std::size_t>(i)]), alt[i].column()));
    changePersistentIndexList(alt, neuIndizes);
    baueIndex();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int OrdnerListeModell::VergleicheZeilen(const TShellItem& a, const TShellItem& b, int spalte, int datumModus) const
{
    const int ga = gruppe(a.Art, OrdnerOben), gb = gruppe(b.Art, OrdnerOben);
    if (ga != gb)
        return ga < gb ? -1 : 1;
    if (a.Art > ArtOrdnerDatei)
        return 0;
    auto namen = [&] { return vorzeichen(collator_.compare(a.Name, b.Name)); };
    auto oderNamen = [&](int c) { return c != 0 ? c : namen(); };
    switch (spalte) {
    case -1: return vorzeichen(a.Nr - b.Nr);
    case SpalteName: return namen();
    case SpalteGroesse: return oderNamen(vorzeichen(a.Groesse - b.Groesse));
    case SpalteTyp: {
        int c = vorzeichen(collator_.compare(a.Typ, b.Typ));
        if (c == 0) {
            const auto endung = [](const QString& p) {
                const auto punkt = p.lastIndexOf('.');
                return punkt > p.lastIndexOf('/') ? p.mid(punkt) : QString();
            };
            c = vorzeichen(collator_.compare(endung(a.Pfad), endung(b.Pfad)));
        }
        return oderNamen(c);
    }
    case SpalteAttribute: {
        const std::string la = AttributBuchstaben(a.Attribute), lb = AttributBuchstaben(b.Attribute);
        if (la == lb)
            return namen();
        return AttributWert(la) > AttributWert(lb) ? 1 : -1;
    }
    case SpaltePfad: return oderNamen(vorzeichen(collator_.compare(a.Pfad, b.Pfad)));
    case SpalteGeaendert:
    case SpalteErstellt:
    case SpalteZugriff: {
        const std::time_t ta = spalte == SpalteGeaendert ? a.Geaendert : spalte == SpalteErstellt ? a.Erstellt : a.Zugriff;
        const std::time_t tb = spalte == SpalteGeaendert ? b.Geaendert : spalte == SpalteErstellt ? b.Erstellt : b.Zugriff;
        if (ta == 0 || tb == 0) {
            if (ta == 0 && tb == 0)
                return namen();
            return tb == 0 ? 1 : -1;
        }
        int c = 0;
        if (datumModus == DatumMonatSteigend || datumModus == DatumMonatFallend || datumModus == DatumTagSteigend ||
            datumModus == DatumTagFallend) {
            const std::tm ma = lokal(ta), mb = lokal(tb);
            const int monat = vorzeichen(ma.tm_mon - mb.tm_mon), tag = vorzeichen(ma.tm_mday - mb.tm_mday);
            const bool nachMonat = datumModus == DatumMonatSteigend || datumModus == DatumMonatFallend;
            c = nachMonat ? (monat != 0 ? monat : tag) : (tag != 0 ? tag : monat);
        }
        if (c == 0)
            c = vorzeichen(static_cast<long long>(ta) - static_cast<long long>(tb));
        return oderNamen(c);
    }
    default: return namen(); // added columns hold no texts here
    }
}

void OrdnerListeModell::FuegeSpalteHinzu(const TColumnExtInfo& s)
{
    const int n = columnCount();
    beginInsertColumns({}, n, n);
    spalten_.push_back(s);
    endInsertColumns();
}

QString DesignSpaltenTitel(int spalte)
{
    static const char* const deutsch[DesignSpalten] = {"Dateiname", "Größe",    "Typ",             "Geändert",
                                                       "Attribute", "Erstellt", "Letzter Zugriff", "Pfad+Name"};
    if (spalte < 0 || spalte >= DesignSpalten)
        return {};
    return GetSprachTextUnit(QStringLiteral("Komponenten"), 20 + spalte, QString::fromUtf8(deutsch[spalte]));
}

QString NavigationsText(int art)
{
    return art == ArtHoch ? GetSprachTextUnit(QStringLiteral("Komponenten"), 28, QStringLiteral("Ordner zurück"))
                          : GetSprachTextUnit(QStringLiteral("Komponenten"), 29, QStringLiteral("Hauptebene zurück"));
}

void OrdnerListeModell::SprachTexte()
{
    for (int i = 0; i < DesignSpalten && i < static_cast<int>(spalten_.size()); ++i)
        spalten_[static_cast<std::size_t>(i)].Titel = DesignSpaltenTitel(i);
    if (!spalten_.empty())
        emit headerDataChanged(Qt::Horizontal, 0, DesignSpalten - 1);
    for (std::size_t z = 0; z < zeilen_.size(); ++z) {
        TShellItem& zeile = *zeilen_[z];
        if (zeile.Art != ArtHoch && zeile.Art != ArtHauptebene)
            continue;
        zeile.Typ = NavigationsText(zeile.Art);
        const int i = static_cast<int>(z);
        emit dataChanged(index(i, 0), index(i, columnCount() - 1));
    }
}

QString OrdnerListeModell::SpaltenText(int spalte) const
{
    if (spalte < 0 || spalte >= columnCount())
        return {};
    if (spalte == SpalteAttribute)
        return QStringLiteral("Attr.");
    return spalten_[static_cast<std::size_t>(spalte)].Titel;
}

int OrdnerListeModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ZeilenZahl();
}

int OrdnerListeModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(spalten_.size());
}

QIcon OrdnerListeModell::icon(const TShellItem& z) const
{
    auto gecacht = [this](const QString& schluessel, auto erzeugen) {
        auto it = iconCache_.find(schluessel);
        if (it == iconCache_.end())
            it = iconCache_.insert(schluessel, erzeugen());
        return *it;
    };
    static const QFileIconProvider anbieter;
    switch (z.Art) {
    case ArtHoch:
        return gecacht(QStringLiteral(":hoch"), [] { return QApplication::style()->standardIcon(QStyle::SP_FileDialogToParent); });
    case ArtHauptebene:
        return gecacht(QStringLiteral(":haupt"), [] { return QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon); });
    case ArtOrdner:
        return gecacht(QStringLiteral(":ordner"), [] { return anbieter.icon(QFileIconProvider::Folder); });
    default: {
        const QIcon allgemein = gecacht(QStringLiteral(":datei"), [] { return anbieter.icon(QFileIconProvider::File); });
        if (z.IconName.isEmpty())
            return allgemein;
        return gecacht(z.IconName, [&] { return QIcon::fromTheme(z.IconName, allgemein); });
    }
    }
}

QVariant OrdnerListeModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= ZeilenZahl())
        return {};
    const TShellItem& z = Zeile(index.row());
    const int spalte = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (spalte) {
        case SpalteName: return z.Name;
        case SpaltePfad: return z.Pfad;
        case SpalteGroesse:
            if (z.Art == ArtDatei || z.Art == ArtOrdnerDatei)
                return QString::fromStdString(KbText(z.Groesse));
            return z.GroessenText;
        case SpalteTyp: return z.Typ;
        case SpalteGeaendert:
        case SpalteErstellt:
        case SpalteZugriff: {
            const std::time_t t = spalte == SpalteGeaendert ? z.Geaendert : spalte == SpalteErstellt ? z.Erstellt : z.Zugriff;
            return t == 0 || z.Art > ArtOrdnerDatei ? QString() : QString::fromStdString(platform::DatumZeitText(t));
        }
        case SpalteAttribute: return QString::fromStdString(AttributBuchstaben(z.Attribute));
        default: return QString();
        }
    case Qt::DecorationRole:
        if (spalte == SpalteName)
            return icon(z);
        return {};
    case Qt::CheckStateRole:
        if (spalte != SpalteName || !CheckBoxen)
            return {};
        return (IstAusgewaehlt && IstAusgewaehlt(index.row())) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (spalte == SpalteGroesse)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        if (spalte != SpalteName)
            return {};
        if (z.Ausgeschnitten) // cut rows are drawn ghosted
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        // the last matching letter wins: read-only, hidden, system, encrypted
        QVariant farbe;
        if (z.Attribute & AttrSchreibgeschuetzt)
            farbe = QColor(128, 0, 0);
        if (z.Attribute & AttrVersteckt)
            farbe = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        if (z.Attribute & AttrSystem)
            farbe = QApplication::palette().color(QPalette::Highlight);
        if (z.Attribute & AttrVerschluesselt)
            farbe = QColor(0, 128, 0);
        return farbe;
    }
    default: return {};
    }
}

Qt::ItemFlags OrdnerListeModell::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == SpalteName && CheckBoxen)
        f |= Qt::ItemIsUserCheckable;
    if (Zeile(index.row()).Art <= ArtOrdnerDatei)
        f |= Qt::ItemIsDragEnabled;
    if (index.column() == SpalteName && Zeile(index.row()).Art <= ArtOrdnerDatei && !ImArchiv)
        f |= Qt::ItemIsEditable;
    return f;
}

void OrdnerListeModell::entferneZeile(const QString& name)
{
    const int zeile = ZeileVon(name);
    if (zeile < 0)
        return;
    beginRemoveRows({}, zeile, zeile);
    zeilen_.erase(zeilen_.begin() + zeile);
    baueIndex();
    endRemoveRows();
}

void OrdnerListeModell::MarkiereAusgeschnitten(const QStringList& pfade)
{
    for (int i = 0; i < ZeilenZahl(); ++i) {
        TShellItem& z = *zeilen_[static_cast<std::size_t>(i)];
        const bool cut = z.Art <= ArtOrdnerDatei && pfade.contains(VollerPfad(i));
        if (cut != z.Ausgeschnitten) {
            z.Ausgeschnitten = cut;
            emit dataChanged(index(i, SpalteName), index(i, SpalteName), {Qt::ForegroundRole});
        }
    }
}

void OrdnerListeModell::HakenGeaendert(int von, int bis)
{
    if (CheckBoxen && von <= bis)
        emit dataChanged(index(von, SpalteName), index(bis, SpalteName), {Qt::CheckStateRole});
}

bool OrdnerListeModell::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == SpalteName && CheckBoxen) {
        emit HakenGesetzt(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole || !index.isValid() || index.column() != SpalteName)
        return false;
    TShellItem& z = *zeilen_[static_cast<std::size_t>(index.row())];
    if (z.Art > ArtOrdnerDatei)
        return false;
    const QString neu = value.toString();
    if (neu == z.Name)
        return true;
    // the file operations' rename: never over an existing item, refuses bad names
    const DateiOperationErgebnis ergebnis = benenneUm(aktOrdner_ + z.Name, neu);
    if (!ergebnis.ok()) {
        emit UmbenennenFehlgeschlagen(ergebnis.fehler.join(QLatin1Char('\n')));
        return false;
    }
    nachName_.remove(z.Name);
    OrdnerEintrag e;
    const bool gelesen = LeseEintrag(QFile::encodeName(aktOrdner_ + neu).toStdString(), e);
    if (gelesen) {
        fuelleZeile(z, e);
    } else {
        z.Name = neu;
        z.Pfad = aktOrdner_ + neu + (z.Art == ArtOrdner ? QStringLiteral("/") : QString());
    }
    nachName_.insert(z.Name, index.row());
    if (gelesen && !EintragPasstFilter(e, Filter)) {
        // the filters reject the new name: the row goes once the editor has closed
        QMetaObject::invokeMethod(
            this, [this, name = z.Name] { entferneZeile(name); }, Qt::QueuedConnection);
    }
    emit dataChanged(index, this->index(index.row(), columnCount() - 1));
    return true;
}

QVariant OrdnerListeModell::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return SpaltenText(section);
    if (role == Qt::ToolTipRole)
        return spalten_[static_cast<std::size_t>(section)].Titel;
    if (role == Qt::TextAlignmentRole && section == SpalteGroesse)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool OrdnerListeModell::setHeaderData(int section, Qt::Orientation o, const QVariant& value, int role)
{
    if (o != Qt::Horizontal || section < 0 || section >= columnCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    spalten_[static_cast<std::size_t>(section)].Titel = value.toString();
    emit headerDataChanged(o, section, section);
    return true;
}

void OrdnerListeModell::StoppeThreads()
{
    hintergrund_->stoppeIcons();
    hintergrund_->stoppeGroessen();
}

bool OrdnerListeModell::IconThreadLaeuft() const
{
    return hintergrund_->iconsLaeuft;
}

bool OrdnerListeModell::GroessenThreadLaeuft() const
{
    return hintergrund_->groessenLaeuft;
}

void OrdnerListeModell::StarteIconThread()
{
    Hintergrund& h = *hintergrund_;
    h.stoppeIcons();
    // name and path of every file without an icon; programs and links last
    std::vector<std::pair<QString, QString>> arbeit, spaeter;
    for (const auto& z : zeilen_) {
        if (z->Art != ArtDatei || !z->IconName.isEmpty())
            continue;
        const QString gross = z->Name.toUpper();
        auto& liste = (gross.contains(".EXE") || gross.contains(".LNK") || gross.contains(".DESKTOP")) ? spaeter : arbeit;
        liste.emplace_back(z->Name, z->Pfad);
    }
    arbeit.insert(arbeit.end(), std::make_move_iterator(spaeter.begin()), std::make_move_iterator(spaeter.end()));
    if (arbeit.empty())
        return;
    const unsigned generation = h.iconGeneration;
    h.iconsAbbruch = false;
    h.iconsLaeuft = true;
    h.icons = std::thread([this, &h, generation, arbeit = std::move(arbeit)] {
        const QMimeDatabase db;
        std::vector<std::pair<QString, QString>> stapel;
        auto abgeben = [&] {
            if (stapel.empty())
                return;
            QMetaObject::invokeMethod(this, [this, generation, s = std::move(stapel)] { iconsUebernehmen(generation, s); },
                                      Qt::QueuedConnection);
            stapel.clear();
        };
        for (std::size_t i = 0; i < arbeit.size() && !h.iconsAbbruch; ++i) {
            const QMimeType typ = db.mimeTypeForFile(arbeit[i].second);
            stapel.emplace_back(arbeit[i].first, typ.iconName());
            if ((i + 1) % 10 == 0)
                abgeben(); // repaints come in batches of ten rows
        }
        abgeben();
        QMetaObject::invokeMethod(this, [this, &h, generation] {
            if (generation == h.iconGeneration) {
                h.iconsLaeuft = false;
                emit IconsGeladen();
            }
        }, Qt::QueuedConnection);
    });
}

void OrdnerListeModell::iconsUebernehmen(unsigned generation, const std::vector<std::pair<QString, QString>>& icons)
{
    if (generation != hintergrund_->iconGeneration)
        return;
    int erste = ZeilenZahl(), letzte = -1;
    for (const auto& [name, iconName] : icons) {
        const int zeile = ZeileVon(name);
        if (zeile < 0)
            continue;
        zeilen_[static_cast<std::size_t>(zeile)]->IconName = iconName.isEmpty() ? QStringLiteral("-") : iconName;
        erste = std::min(erste, zeile);
        letzte = std::max(letzte, zeile);
    }
    if (letzte >= 0)
        emit dataChanged(index(erste, SpalteName), index(letzte, SpalteName), {Qt::DecorationRole});
}

void OrdnerListeModell::BerechneOrdnerGroessen(const std::vector<int>& zeilenNummern, bool groessenSpalteSichtbar)
{
    Hintergrund& h = *hintergrund_;
    h.stoppeIcons();
    h.stoppeGroessen();
    if (!groessenSpalteSichtbar)
        return;
    std::vector<std::pair<QString, QString>> arbeit;
    for (int i : zeilenNummern) {
        if (i < 0 || i >= ZeilenZahl())
            continue;
        TShellItem& z = *zeilen_[static_cast<std::size_t>(i)];
        if (z.Art != ArtOrdner)
            continue;
        z.GroessenText = QStringLiteral("???");
        arbeit.emplace_back(z.Name, z.Pfad);
        emit dataChanged(index(i, SpalteGroesse), index(i, SpalteGroesse));
    }
    if (arbeit.empty())
        return;
    const unsigned generation = h.groessenGeneration;
    h.groessenAbbruch = false;
    h.groessenLaeuft = true;
    h.groessen = std::thread([this, &h, generation, arbeit = std::move(arbeit)] {
        for (const auto& [name, pfad] : arbeit) {
            if (h.groessenAbbruch)
                break;
            QMetaObject::invokeMethod(this, [this, generation, name] {
                groesseUebernehmen(generation, name, QStringLiteral("berechne..."), -1);
            }, Qt::QueuedConnection);
            const std::uint64_t bytes = OrdnerGesamtGroesse(QFile::encodeName(pfad).toStdString(), h.groessenAbbruch);
            if (h.groessenAbbruch)
                break;
            const QString text = QString::fromStdString(OrdnerGroessenText(bytes));
            QMetaObject::invokeMethod(this, [this, generation, name, text, bytes] {
                groesseUebernehmen(generation, name, text, static_cast<std::int64_t>(bytes));
            }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(this, [this, &h, generation] {
            if (generation == h.groessenGeneration) {
                h.groessenLaeuft = false;
                emit OrdnerGroessenFertig();
            }
        }, Qt::QueuedConnection);
    });
}

void OrdnerListeModell::groesseUebernehmen(unsigned generation, const QString& name, const QString& text, std::int64_t bytes)
{
    if (generation != hintergrund_->groessenGeneration)
        return;
    const int zeile = ZeileVon(name);
    if (zeile < 0)
        return;
    TShellItem& z = *zeilen_[static_cast<std::size_t>(zeile)];
    z.GroessenText = text;
    if (bytes >= 0)
        z.Groesse = bytes;
    emit dataChanged(index(zeile, SpalteGroesse), index(zeile, SpalteGroesse));
}

} // namespace veltocam::components::filebrowser

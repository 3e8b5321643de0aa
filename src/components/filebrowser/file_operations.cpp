#include "components/filebrowser/file_operations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QSaveFile>
#include <QUrl>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace veltocam::components {

namespace fs = std::filesystem;

namespace {

fs::path zuFsPfad(const QString& pfad)
{
    return fs::path(QFile::encodeName(pfad).toStdString());
}

QString ohneSchlussStrich(QString pfad)
{
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    return pfad;
}

QString mitSchlussStrich(const QString& pfad)
{
    const QString ohne = ohneSchlussStrich(pfad);
    return ohne.endsWith(QLatin1Char('/')) ? ohne : ohne + QLatin1Char('/');
}

QString fehlerText(const QString& pfad, const QString& grund)
{
    return pfad + QStringLiteral(": ") + grund;
}

QString systemFehler(int nummer)
{
    return QString::fromLocal8Bit(std::strerror(nummer));
}

// Rename that never replaces: the kernel refuses when the new name is taken. File systems
// without that flag get a check right before the plain rename.
int umbenennenOhneErsetzen(const QString& alt, const QString& neu)
{
    const QByteArray a = QFile::encodeName(alt);
    const QByteArray n = QFile::encodeName(neu);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, n.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    std::error_code ec;
    if (fs::symlink_status(zuFsPfad(neu), ec).type() != fs::file_type::not_found)
        return EEXIST;
    return std::rename(a.constData(), n.constData()) == 0 ? 0 : errno;
}

bool existiert(const QString& pfad)
{
    std::error_code ec;
    return fs::symlink_status(zuFsPfad(pfad), ec).type() != fs::file_type::not_found;
}

// True when the folder b is a or lies below a, also when links lead from one into the other.
bool liegtUnter(const QString& a, const QString& b)
{
    if (mitSchlussStrich(b).startsWith(mitSchlussStrich(a)))
        return true;
    const QString echtA = QFileInfo(a).canonicalFilePath(), echtB = QFileInfo(b).canonicalFilePath();
    return !echtA.isEmpty() && !echtB.isEmpty() && mitSchlussStrich(echtB).startsWith(mitSchlussStrich(echtA));
}

// Copies one item (a folder with all it holds; links as links) to a name that must be free.
bool kopiereEinzeln(const fs::path& quelle, const fs::path& ziel, std::error_code& ec)
{
    const fs::file_status status = fs::symlink_status(quelle, ec);
    if (ec)
        return false;
    if (fs::is_symlink(status)) {
        fs::copy_symlink(quelle, ziel, ec);
        return !ec;
    }
    if (fs::is_directory(status)) {
        if (!fs::create_directory(ziel, ec) || ec) {
            if (!ec)
                ec = std::make_error_code(std::errc::file_exists);
            return false;
        }
        for (const fs::directory_entry& eintrag : fs::directory_iterator(quelle, ec)) {
            if (!kopiereEinzeln(eintrag.path(), ziel / eintrag.path().filename(), ec))
                return false;
        }
        return !ec;
    }
    fs::copy_file(quelle, ziel, fs::copy_options::none, ec);
    return !ec;
}

// The trash entry's restore path must be percent-encoded, as the desktop's trash decodes
// it; Qt's own trash writes it as it is on some versions, so a name with "%" or a blank
// would be restored elsewhere. A path Qt wrote plainly is encoded here.
void kodiereWiederherstellPfad(const QString& imPapierkorb, const QString& original)
{
    const QFileInfo datei(imPapierkorb);
    const QString infoPfad = datei.dir().absolutePath() + QStringLiteral("/../info/") + datei.fileName()
                             + QStringLiteral(".trashinfo");
    QFile info(infoPfad);
    if (!info.open(QIODevice::ReadOnly))
        return;
    QList<QByteArray> zeilen = info.readAll().split('\n');
    info.close();
    const QByteArray roh = QFile::encodeName(QFileInfo(original).absoluteFilePath());
    bool geaendert = false;
    for (QByteArray& zeile : zeilen) {
        if (!zeile.startsWith("Path="))
            continue;
        const QByteArray wert = zeile.mid(5);
        const QByteArray kodiert = QUrl::toPercentEncoding(QString::fromUtf8(wert), "/");
        // only a plain path (the original, or its end for a trash on another volume)
        if (kodiert != wert && !wert.isEmpty() && roh.endsWith(wert)) {
            zeile = "Path=" + kodiert;
            geaendert = true;
        }
    }
    if (!geaendert)
        return;
    QSaveFile neu(infoPfad);
    if (neu.open(QIODevice::WriteOnly) && neu.write(zeilen.join('\n')) >= 0)
        neu.commit();
}

enum class Uebertragung { kopieren, verschieben, verknuepfen };

DateiOperationErgebnis uebertrage(const QStringList& quellen, const QString& zielOrdner,
                                  Uebertragung art)
{
    DateiOperationErgebnis ergebnis;
    const QString ziel = ohneSchlussStrich(zielOrdner);
    if (ziel.isEmpty() || !QFileInfo(ziel).isDir()) {
        ergebnis.fehler << fehlerText(zielOrdner, QStringLiteral("Das Zielverzeichnis existiert nicht"));
        return ergebnis;
    }
    for (const QString& roh : quellen) {
        const QString quelle = ohneSchlussStrich(roh);
        const QFileInfo info(quelle);
        if (!existiert(quelle)) {
            ergebnis.fehler << fehlerText(quelle, QStringLiteral("Nicht vorhanden"));
            continue;
        }
        if (art == Uebertragung::verknuepfen) {
            // A link to the absolute path under a free name; the item stays where it is.
            const QString neu = ziel + QLatin1Char('/') + freierName(ziel, info.fileName());
            std::error_code ec;
            fs::create_symlink(zuFsPfad(info.absoluteFilePath()), zuFsPfad(neu), ec);
            if (ec)
                ergebnis.fehler << fehlerText(quelle, QString::fromStdString(ec.message()));
            else
                ergebnis.neuePfade << neu;
            continue;
        }
        if (info.isDir() && !info.isSymLink() && liegtUnter(quelle, ziel)) {
            ergebnis.fehler << fehlerText(quelle, QStringLiteral("Ein Ordner kann nicht in sich selbst kopiert werden"));
            continue;
        }
        if (art == Uebertragung::verschieben && ohneSchlussStrich(info.absolutePath()) == ziel) {
            ergebnis.neuePfade << quelle; // already there
            continue;
        }
        const QString neu = ziel + QLatin1Char('/') + freierName(ziel, info.fileName());
        if (art == Uebertragung::verschieben) {
            const int nummer = umbenennenOhneErsetzen(quelle, neu);
            if (nummer == 0) {
                ergebnis.neuePfade << neu;
                continue;
            }
            if (nummer != EXDEV) {
                ergebnis.fehler << fehlerText(quelle, systemFehler(nummer));
                continue;
            }
        }
        std::error_code ec;
        if (!kopiereEinzeln(zuFsPfad(quelle), zuFsPfad(neu), ec)) {
            // A half copy is removed again; the source is untouched.
            std::error_code ignoriert;
            fs::remove_all(zuFsPfad(neu), ignoriert);
            ergebnis.fehler << fehlerText(quelle, QString::fromStdString(ec.message()));
            continue;
        }
        if (art == Uebertragung::verschieben) {
            fs::remove_all(zuFsPfad(quelle), ec);
            if (ec)
                ergebnis.fehler << fehlerText(quelle, QString::fromStdString(ec.message()));
        }
        ergebnis.neuePfade << neu;
    }
    return ergebnis;
}

} // namespace

QString autoUmbenennenSuffix(const QDateTime& zeit)
{
    return QStringLiteral("-bis") + zeit.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString datierterName(const QString& name, bool istOrdner, const QString& suffix)
{
    if (istOrdner)
        return name + suffix;
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    if (punkt < 0)
        return name + suffix;
    return name.left(punkt) + suffix + name.mid(punkt);
}

DateiOperationErgebnis benenneVorhandeneUm(const QStringList& quellen, const QString& zielOrdner,
                                           const QDateTime& zeit)
{
    DateiOperationErgebnis ergebnis;
    const QString ziel = ohneSchlussStrich(zielOrdner);
    const QString suffix = autoUmbenennenSuffix(zeit);
    for (const QString& roh : quellen) {
        const QFileInfo quelle(ohneSchlussStrich(roh));
        if (ohneSchlussStrich(quelle.absolutePath()) == ziel)
            continue;
        const QString vorhanden = ziel + QLatin1Char('/') + quelle.fileName();
        const QFileInfo info(vorhanden);
        if (!existiert(vorhanden))
            continue;
        const QString neu = ziel + QLatin1Char('/')
                            + datierterName(quelle.fileName(), info.isDir(), suffix);
        const int nummer = umbenennenOhneErsetzen(vorhanden, neu);
        if (nummer != 0)
            ergebnis.fehler << fehlerText(vorhanden, systemFehler(nummer));
        else
            ergebnis.neuePfade << neu;
    }
    return ergebnis;
}

QString freierName(const QString& ordner, const QString& name)
{
    const QString basis = ohneSchlussStrich(ordner) + QLatin1Char('/');
    if (!existiert(basis + name))
        return name;
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    const bool mitEndung = punkt > 0 && !QFileInfo(basis + name).isDir();
    const QString stamm = mitEndung ? name.left(punkt) : name;
    const QString endung = mitEndung ? name.mid(punkt) : QString();
    for (int n = 2;; ++n) {
        const QString kandidat = stamm + QStringLiteral(" (%1)").arg(n) + endung;
        if (!existiert(basis + kandidat))
            return kandidat;
    }
}

DateiOperationErgebnis kopiereObjekte(const QStringList& quellen, const QString& zielOrdner)
{
    return uebertrage(quellen, zielOrdner, Uebertragung::kopieren);
}

DateiOperationErgebnis verschiebeObjekte(const QStringList& quellen, const QString& zielOrdner)
{
    return uebertrage(quellen, zielOrdner, Uebertragung::verschieben);
}

DateiOperationErgebnis verknuepfeObjekte(const QStringList& quellen, const QString& zielOrdner)
{
    return uebertrage(quellen, zielOrdner, Uebertragung::verknuepfen);
}

DateiOperationErgebnis loescheInPapierkorb(const QStringList& pfade)
{
    DateiOperationErgebnis ergebnis;
    for (const QString& roh : pfade) {
        const QString pfad = ohneSchlussStrich(roh);
        if (!existiert(pfad)) {
            ergebnis.fehler << fehlerText(pfad, QStringLiteral("Nicht vorhanden"));
            continue;
        }
        QString imPapierkorb;
        if (QFile::moveToTrash(pfad, &imPapierkorb)) {
            kodiereWiederherstellPfad(imPapierkorb, pfad);
            ergebnis.neuePfade << imPapierkorb;
        }
        else
            ergebnis.fehler << fehlerText(pfad, QStringLiteral("Konnte nicht in den Papierkorb verschoben werden"));
    }
    return ergebnis;
}

DateiOperationErgebnis benenneUm(const QString& pfad, const QString& neuerName)
{
    DateiOperationErgebnis ergebnis;
    const QString alt = ohneSchlussStrich(pfad);
    if (neuerName.isEmpty() || neuerName == QLatin1String(".") || neuerName == QLatin1String("..")
        || neuerName.contains(QLatin1Char('/')) || neuerName.contains(QChar(0))) {
        ergebnis.fehler << fehlerText(alt, QStringLiteral("Ungültiger Name: ") + neuerName);
        return ergebnis;
    }
    const QString neu = QFileInfo(alt).absolutePath() + QLatin1Char('/') + neuerName;
    if (neu == alt) {
        ergebnis.neuePfade << neu;
        return ergebnis;
    }
    const int nummer = umbenennenOhneErsetzen(alt, neu);
    if (nummer == 0)
        ergebnis.neuePfade << neu;
    else
        ergebnis.fehler << fehlerText(alt, systemFehler(nummer));
    return ergebnis;
}

bool liegtInOrdnern(const QString& pfad, const QStringList& ordner)
{
    const QString mit = mitSchlussStrich(pfad);
    for (const QString& eintrag : ordner) {
        if (!eintrag.isEmpty() && mit.startsWith(mitSchlussStrich(eintrag)))
            return true;
    }
    return false;
}

QMimeData* erzeugeDateiMimeDaten(const QStringList& pfade, bool ausschneiden)
{
    auto* daten = new QMimeData;
    QList<QUrl> urls;
    QByteArray gnome = ausschneiden ? QByteArrayLiteral("cut") : QByteArrayLiteral("copy");
    for (const QString& pfad : pfade) {
        const QUrl url = QUrl::fromLocalFile(pfad);
        urls << url;
        gnome += '\n' + url.toEncoded();
    }
    daten->setUrls(urls);
    daten->setText(pfade.join(QLatin1Char('\n')));
    daten->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    return daten;
}

QStringList dateienAusMimeDaten(const QMimeData* daten)
{
    QStringList pfade;
    if (daten == nullptr || !daten->hasUrls())
        return pfade;
    for (const QUrl& url : daten->urls()) {
        if (url.isLocalFile())
            pfade << url.toLocalFile();
    }
    return pfade;
}

bool istAusgeschnitten(const QMimeData* daten)
{
    return daten != nullptr
           && daten->data(QStringLiteral("x-special/gnome-copied-files")).startsWith("cut");
}

} // namespace veltocam::components

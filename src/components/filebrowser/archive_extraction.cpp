/*
 * Unpacks an archive into a target folder with libarchive, choosing the reader by the file's
 * extension. Entpacken prepares the target, opens the archive and walks its entries: a stored name
 * or link has to stay inside the target and must not exist there yet before its data is copied
 * block by block. Refused, existing and unwritable entries are collected and reported together at
 * the end, while a read error stops the run at once. Questions and messages go through
 * ArchivNachfrage, so the extraction itself does not depend on dialogs.
 */
#include "components/filebrowser/archive_extraction.h"

#include "components/filebrowser/context_menu.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace veltocam::components {

namespace fs = std::filesystem;

namespace {

struct EndungFormat {
    const char* endungen;
    ArchivFormat format;
};

// Upper-cased extensions with their dot, each list ended by ";".
constexpr EndungFormat archivEndungen[] = {
    {".ZIP;.JAR;.XPI;", ArchivFormat::Zip},
    {".BZ2;.BZIP2;.TBZ2;.TBZ;", ArchivFormat::BZip2},
    {".RAR;", ArchivFormat::Rar},
    {".ARJ;", ArchivFormat::Arj},
    {".Z;.TAZ;", ArchivFormat::Z},
    {".LZH;.LHA;", ArchivFormat::Lzh},
    {".7Z;", ArchivFormat::SiebenZip},
    {".CAB;", ArchivFormat::Cab},
    {".LZMA;", ArchivFormat::Lzma},
    {".XZ;", ArchivFormat::Xz},
    {".PPMD;", ArchivFormat::Ppmd},
    {".SWF;", ArchivFormat::Swf},
    {".VHD;", ArchivFormat::Vhd},
    {".XAR;", ArchivFormat::Xar},
    {".DMG;", ArchivFormat::Dmg},
    {".MSI;.DOC;.XLS;.PPT;", ArchivFormat::Compound},
    {".WIM;.SWM;", ArchivFormat::Wim},
    {".ISO;", ArchivFormat::Iso},
    {".CHM;.CHI;.CHQ;.CHW;.HXS;.HXI;.HXR;.HXQ;.HXW;.LIT;", ArchivFormat::Chm},
    {".RPM;", ArchivFormat::Rpm},
    {".DEB;", ArchivFormat::Deb},
    {".CPIO;", ArchivFormat::Cpio},
    {".TAR;", ArchivFormat::Tar},
    {".GZ;.GZIP;.TGZ;.TPZ;", ArchivFormat::GZip},
};

const QString fehlerKopf = QStringLiteral("Fehler beim Entpacken des Archivs\r\n");

// Owns the read handle, so that each early return of its users frees it. It must not be copied, as
// both copies would free the same handle.
struct ArchivLeser {
    archive* a = archive_read_new();
    ~ArchivLeser()
    {
        archive_read_close(a); // errors while closing are ignored
        archive_read_free(a);
    }
};

// Owns the write handle in the same way. Closing it is also the moment when libarchive sets folder
// times that it had put off until the files were inside.
struct ArchivSchreiber {
    archive* a = archive_write_disk_new();
    ~ArchivSchreiber()
    {
        archive_write_close(a);
        archive_write_free(a);
    }
};

// Formats read through a compression filter alone: one item, the uncompressed data.
int filterDesFormats(ArchivFormat format)
{
    switch (format) {
    case ArchivFormat::GZip: return ARCHIVE_FILTER_GZIP;
    case ArchivFormat::BZip2: return ARCHIVE_FILTER_BZIP2;
    case ArchivFormat::Z: return ARCHIVE_FILTER_COMPRESS;
    case ArchivFormat::Lzma: return ARCHIVE_FILTER_LZMA;
    case ArchivFormat::Xz: return ARCHIVE_FILTER_XZ;
    // Stands for a container that has entries with names of its own. Entpacken uses this result
    // too, to decide where an entry's name comes from.
    default: return ARCHIVE_FILTER_NONE;
    }
}

// Sets the reader up for the format; false when libarchive does not read it.
bool waehleFormat(archive* a, ArchivFormat format)
{
    // Only the reader belonging to the extension is switched on, so libarchive does not try the
    // other formats on a misnamed file.
    switch (format) {
    case ArchivFormat::Zip: archive_read_support_format_zip(a); return true;
    case ArchivFormat::Rar:
        archive_read_support_format_rar(a);
        archive_read_support_format_rar5(a);
        return true;
    case ArchivFormat::Lzh: archive_read_support_format_lha(a); return true;
    case ArchivFormat::SiebenZip: archive_read_support_format_7zip(a); return true;
    case ArchivFormat::Cab: archive_read_support_format_cab(a); return true;
    case ArchivFormat::Xar: archive_read_support_format_xar(a); return true;
    case ArchivFormat::Iso: archive_read_support_format_iso9660(a); return true;
    // An RPM is a cpio archive, usually compressed, behind a header of its own: the rpm filter
    // strips the header, another filter unpacks the payload, and the cpio reader lists the files.
    case ArchivFormat::Rpm:
        archive_read_support_filter_rpm(a);
        archive_read_support_filter_all(a);
        archive_read_support_format_cpio(a);
        return true;
    case ArchivFormat::Deb: archive_read_support_format_ar(a); return true;
    case ArchivFormat::Cpio: archive_read_support_format_cpio(a); return true;
    case ArchivFormat::Tar: archive_read_support_format_tar(a); return true;
    case ArchivFormat::GZip: archive_read_support_filter_gzip(a); break;
    case ArchivFormat::BZip2: archive_read_support_filter_bzip2(a); break;
    case ArchivFormat::Z: archive_read_support_filter_compress(a); break;
    case ArchivFormat::Lzma: archive_read_support_filter_lzma(a); break;
    case ArchivFormat::Xz: archive_read_support_filter_xz(a); break;
    default: return false;
    }
    // Reached by the pure compression formats. The raw reader hands out the unpacked stream as one
    // entry, so a .tgz gives its .tar and not the files in it.
    archive_read_support_format_raw(a);
    return true;
}

// Opens the archive in the format of its extension; the error text when that fails.
QString oeffne(ArchivLeser& leser, const QString& datei, ArchivFormat format)
{
    if (!waehleFormat(leser.a, format))
        return QStringLiteral("Das Archivformat wird nicht unterstützt");
    if (archive_read_open_filename(leser.a, QFile::encodeName(datei).constData(), 16384) != ARCHIVE_OK) {
        const char* text = archive_error_string(leser.a);
        return text != nullptr ? QString::fromLocal8Bit(text) : QStringLiteral("Das Archiv kann nicht geöffnet werden");
    }
    const int filter = filterDesFormats(format);
    // The raw reader accepts any bytes, so only the detected filter tells a real .gz from a text
    // file with that extension. Without the test such a file would be copied out as if it had been
    // unpacked.
    if (filter != ARCHIVE_FILTER_NONE && archive_filter_code(leser.a, 0) != filter)
        return QStringLiteral("Die Datei ist kein Archiv dieses Formats");
    return {};
}

// The stored name as a path below the target, or none when it would leave the target
// (absolute, or with a ".." part).
std::optional<fs::path> sichererRelativerPfad(const std::string& gespeichert)
{
    if (gespeichert.empty() || gespeichert.front() == '/')
        return std::nullopt;
    fs::path ergebnis;
    // Rebuilds the path part by part, so "./a//b/" becomes a/b. A ".." is refused wherever it
    // stands, even in "a/../b", which would end inside the target.
    for (const fs::path& teil : fs::path(gespeichert)) {
        const std::string s = teil.string();
        if (s == "..")
            return std::nullopt;
        if (s.empty() || s == "." || s == "/")
            continue;
        ergebnis /= teil;
    }
    if (ergebnis.empty())
        return std::nullopt;
    return ergebnis;
}

// Whether a symbolic link stored at `relativ` below `ziel` with the link text `verweis`
// points inside `ziel`. A ".." that would step back out of a link already on disk is
// refused, since the link's own target decides where it leads.
bool verweisBleibtInnen(const fs::path& ziel, const fs::path& relativ, const std::string& verweis)
{
    if (verweis.empty() || verweis.front() == '/')
        return false;
    // Holds the folders below ziel that the link text has reached so far, starting in the folder
    // of the link itself.
    std::vector<fs::path> stapel;
    for (const fs::path& teil : relativ.parent_path())
        stapel.push_back(teil);
    for (const fs::path& teil : fs::path(verweis)) {
        const std::string s = teil.string();
        if (s.empty() || s == ".")
            continue;
        if (s == "..") {
            // For a link at a/b/l, "../c" drops b and reaches a/c. "../../../c" drops b and a,
            // then finds the stack empty and is refused.
            if (stapel.empty())
                return false;
            fs::path bisher = ziel;
            for (const fs::path& p : stapel)
                bisher /= p;
            std::error_code ec;
            // symlink_status looks at the link itself, where status would follow it. A folder that
            // does not exist yet is no link and passes.
            if (fs::is_symlink(fs::symlink_status(bisher, ec)))
                return false;
            stapel.pop_back();
            continue;
        }
        stapel.push_back(teil);
    }
    return true;
}

std::string gespeicherterName(archive_entry* eintrag)
{
    // Null here means that the stored name cannot be converted to UTF-8; the raw bytes are taken
    // then.
    if (const char* utf8 = archive_entry_pathname_utf8(eintrag))
        return utf8;
    if (const char* roh = archive_entry_pathname(eintrag))
        return roh;
    return {};
}

// The name of the single item of a compressed file: the archive's name without its
// extension; ".tgz", ".tpz", ".taz", ".tbz" and ".tbz2" give the inner ".tar".
std::string nameDesInhalts(const QString& archiv)
{
    const QFileInfo info(archiv);
    const QString endung = info.suffix().toUpper();
    QString name = info.completeBaseName();
    if (endung == QLatin1String("TGZ") || endung == QLatin1String("TPZ") || endung == QLatin1String("TAZ")
        || endung == QLatin1String("TBZ") || endung == QLatin1String("TBZ2"))
        name += QStringLiteral(".tar");
    // "photo.svg.gz" gives photo.svg and "x.tgz" gives x.tar. A file called just ".gz" has nothing
    // before its extension and needs this substitute.
    if (name.isEmpty())
        name = QStringLiteral("data");
    return name.toUtf8().toStdString();
}

// State of the password questions for one archive. versuche counts over the whole extraction, not
// per entry, and letztes is offered again as the default of the next question.
struct PasswortAnfrage {
    ArchivNachfrage* nachfrage = nullptr;
    std::string letztes;
    int versuche = 0;
};

const char* passwortRueckruf(archive*, void* daten)
{
    auto* anfrage = static_cast<PasswortAnfrage*>(daten);
    if (anfrage->versuche >= 3)
        return nullptr; // three wrong passwords end the asking
    ++anfrage->versuche;
    const std::optional<QString> antwort =
        anfrage->nachfrage->passwort(QString::fromUtf8(anfrage->letztes));
    if (!antwort)
        return nullptr;
    // libarchive uses the returned pointer after this function has ended, so the bytes have to
    // live in anfrage and not in a local string.
    anfrage->letztes = antwort->toUtf8().toStdString();
    return anfrage->letztes.c_str();
}

QString zielOhneSchlussStrich(QString ziel)
{
    // A bare "/" stays, since cutting it would leave an empty text, which Entpacken reports as a
    // missing target.
    while (ziel.size() > 1 && (ziel.endsWith(QLatin1Char('/')) || ziel.endsWith(QLatin1Char('\\'))))
        ziel.chop(1);
    return ziel;
}

} // namespace

ArchivFormat GetArchivFormat(const QString& datei)
{
    // For "a.Z" the search text is ".Z;". The dot keeps it from matching the end of ".7Z;", the
    // semicolon from matching the start of ".ZIP;".
    const QString endung = QLatin1Char('.') + QFileInfo(datei).suffix().toUpper() + QLatin1Char(';');
    // A file without extension gives ".;", which is two characters long, and is treated as Zip
    // like any unknown extension.
    if (endung.size() > 2) {
        for (const EndungFormat& eintrag : archivEndungen) {
            if (QString::fromLatin1(eintrag.endungen).contains(endung))
                return eintrag.format;
        }
    }
    return ArchivFormat::Zip;
}

QString archivFormatKennung(ArchivFormat format)
{
    // The number behind the format becomes two hex digits, so 10 would appear as 0A. Renumbering
    // ArchivFormat would therefore change the identifiers.
    return QStringLiteral("{23170F69-40C1-278A-1000-000110%1%2}")
        .arg(static_cast<int>(format), 2, 16, QLatin1Char('0'))
        .arg(QStringLiteral("0000"))
        .toUpper();
}

bool TZip::IstArchiv(const QString& datei)
{
    if (!QFileInfo(datei).isFile())
        return false;
    ArchivLeser leser;
    // Reads no entry: a true result means that the extension's format is supported and the file
    // could be opened with it.
    return oeffne(leser, datei, GetArchivFormat(datei)).isEmpty();
}

// Each false return comes after exactly one call of nachfrage.fehler. What was written before an
// error stays on disk; nothing is rolled back.
bool TZip::Entpacken(ArchivNachfrage& nachfrage)
{
    abgewiesen_.clear();
    if (Archivname.isEmpty()) {
        nachfrage.fehler(fehlerKopf + QStringLiteral("Es ist kein Archiv Name angegeben!"));
        return false;
    }
    const QString ziel = zielOhneSchlussStrich(Zielverzeichnis);
    if (ziel.isEmpty()) {
        nachfrage.fehler(fehlerKopf + QStringLiteral("Es ist kein Zielverzeichnis angegeben!"));
        return false;
    }
    auto melde = [&](const QString& text) {
        nachfrage.fehler(fehlerKopf + Archivname + QStringLiteral("\r\n") + text);
    };
    std::error_code ec;
    fs::path zielPfad = fs::path(QFile::encodeName(ziel).toStdString());
    fs::create_directories(zielPfad, ec);
    // The error of create_directories is not looked at, because this test settles it: it accepts a
    // folder that was there before and refuses a file of the same name.
    if (!fs::is_directory(zielPfad, ec)) {
        melde(QStringLiteral("Das Zielverzeichnis kann nicht angelegt werden: ") + ziel);
        return false;
    }
    // The chosen folder itself may lie behind links (a linked data folder); the writer
    // refuses links only below it, so it gets the folder's real path.
    const fs::path echterZiel = fs::canonical(zielPfad, ec);
    if (!ec)
        zielPfad = echterZiel;

    const ArchivFormat format = GetArchivFormat(Archivname);
    ArchivLeser leser;
    PasswortAnfrage anfrage{&nachfrage, {}, 0};
    archive_read_set_passphrase_callback(leser.a, &anfrage, &passwortRueckruf);
    const QString oeffnungsFehler = oeffne(leser, Archivname, format);
    if (!oeffnungsFehler.isEmpty()) {
        melde(oeffnungsFehler);
        return false;
    }
    const bool nurInhalt = filterDesFormats(format) != ARCHIVE_FILTER_NONE;

    ArchivSchreiber schreiber;
    // These flags repeat while writing what the loop tests beforehand. SECURE_SYMLINKS also stops
    // an entry whose parent folder is a link unpacked a moment ago. The flag against absolute
    // paths cannot be added, since the loop hands over full paths below zielPfad.
    archive_write_disk_set_options(schreiber.a, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS
                                                     | ARCHIVE_EXTRACT_SECURE_NODOTDOT
                                                     | ARCHIVE_EXTRACT_NO_OVERWRITE);
    archive_write_disk_set_standard_lookup(schreiber.a);

    QStringList vorhanden;
    QStringList schreibFehler;
    archive_entry* eintrag = nullptr;
    for (;;) {
        const int r = archive_read_next_header(leser.a, &eintrag);
        if (r == ARCHIVE_EOF)
            break;
        // libarchive's result codes fall as the trouble grows, so a value below ARCHIVE_WARN is a
        // real failure, while an entry with a mere warning is still unpacked.
        if (r < ARCHIVE_WARN) {
            const char* text = archive_error_string(leser.a);
            melde(text != nullptr ? QString::fromLocal8Bit(text) : QStringLiteral("Lesefehler"));
            return false;
        }
        // The raw reader has no stored file name to offer, so the name is derived from the
        // archive's own.
        const std::string name = nurInhalt ? nameDesInhalts(Archivname) : gespeicherterName(eintrag);
        const QString anzeigeName = QString::fromUtf8(name);
        const std::optional<fs::path> relativ = sichererRelativerPfad(name);
        bool sicher = relativ.has_value();
        if (sicher && archive_entry_filetype(eintrag) == AE_IFLNK) {
            const char* verweis = archive_entry_symlink(eintrag);
            // The link's own name has passed already; here the place it points to is tested as
            // well, since later entries could be written through it.
            sicher = verweis != nullptr && verweisBleibtInnen(zielPfad, *relativ, verweis);
        }
        std::optional<fs::path> hartVerweis;
        if (sicher && archive_entry_hardlink(eintrag) != nullptr) {
            // A hard link names its target from the root of the archive, not from the entry's
            // folder, so the same test as for entry names fits.
            hartVerweis = sichererRelativerPfad(archive_entry_hardlink(eintrag));
            sicher = hartVerweis.has_value();
        }
        if (!sicher) {
            abgewiesen_ << anzeigeName;
            // One refused entry does not end the run; the reader moves past its data and the next
            // entry follows.
            archive_read_data_skip(leser.a);
            continue;
        }
        const fs::path vollerPfad = zielPfad / *relativ;
        // Links are not followed, so even a link to a missing target counts as existing and is not
        // replaced.
        const fs::file_status status = fs::symlink_status(vollerPfad, ec);
        if (fs::exists(status)) {
            // A folder that is there already is normal when unpacking into a filled target and is
            // not reported; its contents come as entries of their own.
            if (!(archive_entry_filetype(eintrag) == AE_IFDIR && fs::is_directory(status)))
                vorhanden << anzeigeName;
            archive_read_data_skip(leser.a);
            continue;
        }
        archive_entry_copy_pathname(eintrag, vollerPfad.c_str());
        // Like the entry's name, the link target needs the full path, or it would be looked up
        // from the current directory of the process.
        if (hartVerweis)
            archive_entry_copy_hardlink(eintrag, (zielPfad / *hartVerweis).c_str());
        if (archive_write_header(schreiber.a, eintrag) < ARCHIVE_WARN) {
            schreibFehler << anzeigeName + QStringLiteral(": ")
                                 + QString::fromLocal8Bit(archive_error_string(schreiber.a));
            archive_read_data_skip(leser.a);
            continue;
        }
        const void* block = nullptr;
        size_t groesse = 0;
        la_int64_t versatz = 0;
        for (;;) {
            const int d = archive_read_data_block(leser.a, &block, &groesse, &versatz);
            if (d == ARCHIVE_EOF)
                break;
            if (d < ARCHIVE_WARN) {
                const char* text = archive_error_string(leser.a);
                // Closes the half-written file before the early return.
                archive_write_finish_entry(schreiber.a);
                melde(text != nullptr ? QString::fromLocal8Bit(text) : QStringLiteral("Lesefehler"));
                return false;
            }
            // The offset goes along with each block, so gaps in a sparse file keep their place.
            if (archive_write_data_block(schreiber.a, block, groesse, versatz) < ARCHIVE_WARN) {
                schreibFehler << anzeigeName + QStringLiteral(": ")
                                     + QString::fromLocal8Bit(archive_error_string(schreiber.a));
                // The unread rest of the entry needs no skipping here, because
                // archive_read_next_header passes over it.
                break;
            }
        }
        archive_write_finish_entry(schreiber.a);
    }

    QStringList teile;
    if (!abgewiesen_.isEmpty())
        teile << QStringLiteral("Abgewiesen, da außerhalb des Zielverzeichnisses:\r\n") + abgewiesen_.join(QStringLiteral("\r\n"));
    if (!vorhanden.isEmpty())
        teile << QStringLiteral("Bereits vorhanden, nicht überschrieben:\r\n") + vorhanden.join(QStringLiteral("\r\n"));
    if (!schreibFehler.isEmpty())
        teile << schreibFehler.join(QStringLiteral("\r\n"));
    // Anything in the lists makes the result false, although all other entries have been unpacked.
    if (!teile.isEmpty()) {
        melde(teile.join(QStringLiteral("\r\n")));
        return false;
    }
    return true;
}

std::optional<QString> ArchivDialogNachfrage::passwort(const QString& vorgabe)
{
    bool ok = false;
    const QString text = QInputDialog::getText(eltern_, QStringLiteral("Archiv Passwort..."),
                                               QStringLiteral("Bitte das Passwort eingeben: "),
                                               QLineEdit::Password, vorgabe, &ok);
    // Cancel gives none, which ends the asking in passwortRueckruf; OK with an empty field is an
    // answer like any other.
    if (!ok)
        return std::nullopt;
    return text;
}

void ArchivDialogNachfrage::fehler(const QString& text)
{
    QString anzeige = text;
    // Entpacken joins its texts with "\r\n", while the message box expects a plain "\n".
    anzeige.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox::critical(eltern_, QApplication::applicationDisplayName(), anzeige, QMessageBox::Ok);
}

// Runs the whole extraction before it returns and may open dialogs on the way, so it has to be
// called from the GUI thread.
bool entpackeMitDialogen(const QString& archiv, const QString& ziel, QWidget* eltern)
{
    ArchivDialogNachfrage nachfrage(eltern);
    TZip zip;
    zip.Archivname = archiv;
    zip.Zielverzeichnis = ziel;
    SanduhrCursor sanduhr;
    return zip.Entpacken(nachfrage);
}

} // namespace veltocam::components

/*
 * Writes small archives with libarchive and checks what TZip makes of them. Each extraction test
 * builds its files in a temporary folder, sets the archive name and target folder, calls Entpacken
 * and then compares the files on disk with the messages collected by a scripted Skript. Refused or
 * already existing items make Entpacken return false, yet the remaining items are still extracted.
 * The tests also cover the choice of format by extension, missing names, links and passwords.
 */
#include "components/filebrowser/archive_extraction.h"

#include "file_operations_test_paths.h"
#include "test_folders.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace archive_extraction_test {

using namespace veltocam::components;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;
// A function pointer under a short name, which turns a file system path into the QString that TZip
// takes.
constexpr auto q = veltocam::testing::qPfad;
namespace fs = std::filesystem;

// One item of a test archive: a file with contents, a folder (name ending in "/"), a
// symbolic link (verweis) or a hard link (hart).
struct Eintrag {
    // The tables below fill the four fields by position: name, contents, symbolic link target,
    // hard link target. If several are set, the symbolic link wins over the hard link, and that
    // over the trailing slash.
    std::string name;
    std::string inhalt;
    std::string verweis;
    std::string hart;
};

// Writes an archive through libarchive's writer; false when the writer refuses the format
// or its options.
bool schreibeArchiv(const fs::path& datei, const std::function<void(archive*)>& format,
                    const std::vector<Eintrag>& eintraege, const char* optionen = nullptr,
                    const char* passwort = nullptr)
{
    archive* a = archive_write_new();
    // The format must be chosen before the options, since these are addressed to the chosen
    // format, as in "zip:encryption=zipcrypt".
    format(a);
    // The chain stops at the first call that does not return ARCHIVE_OK, so a mere warning counts
    // as a refusal too.
    bool ok = (optionen == nullptr || archive_write_set_options(a, optionen) == ARCHIVE_OK)
              && (passwort == nullptr || archive_write_set_passphrase(a, passwort) == ARCHIVE_OK)
              && archive_write_open_filename(a, datei.c_str()) == ARCHIVE_OK;
    for (const Eintrag& e : eintraege) {
        // Leaves only the loop, so the archive is still closed and freed below.
        if (!ok)
            break;
        archive_entry* eintrag = archive_entry_new();
        archive_entry_set_pathname(eintrag, e.name.c_str());
        // A fixed time keeps the archives independent of when the tests run.
        archive_entry_set_mtime(eintrag, 1173104581, 0);
        if (!e.verweis.empty()) {
            archive_entry_set_filetype(eintrag, AE_IFLNK);
            archive_entry_set_symlink(eintrag, e.verweis.c_str());
            archive_entry_set_perm(eintrag, 0777);
        } else if (!e.hart.empty()) {
            // A hard link is entered as a regular file that names its target and has neither size
            // nor data of its own.
            archive_entry_set_filetype(eintrag, AE_IFREG);
            archive_entry_set_hardlink(eintrag, e.hart.c_str());
            archive_entry_set_perm(eintrag, 0644);
        } else if (!e.name.empty() && e.name.back() == '/') {
            archive_entry_set_filetype(eintrag, AE_IFDIR);
            archive_entry_set_perm(eintrag, 0755);
        } else {
            archive_entry_set_filetype(eintrag, AE_IFREG);
            archive_entry_set_perm(eintrag, 0644);
            // The size has to be known before the header is written, as tar for example stores it
            // in front of the data.
            archive_entry_set_size(eintrag, static_cast<la_int64_t>(e.inhalt.size()));
        }
        ok = archive_write_header(a, eintrag) == ARCHIVE_OK;
        // archive_write_data returns the number of bytes written, so anything but the full length
        // is a failure. Folders and links have no contents and skip this.
        if (ok && !e.inhalt.empty())
            ok = archive_write_data(a, e.inhalt.data(), e.inhalt.size()) == static_cast<la_ssize_t>(e.inhalt.size());
        archive_entry_free(eintrag);
    }
    // The close stands on the left of && so that it runs even after an earlier failure. It can
    // fail itself, as some formats write their directory only now.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

// Scripted answers: the passwords in order, and the messages shown.
class Skript : public ArchivNachfrage {
public:
    std::vector<QString> passwoerter;
    // Both the index of the next password and the number of answers given. A question after the
    // last password gives nullopt, as if cancelled, and is not counted.
    int gefragt = 0;
    QStringList meldungen;
    std::optional<QString> passwort(const QString&) override
    {
        if (gefragt >= static_cast<int>(passwoerter.size()))
            return std::nullopt;
        return passwoerter[static_cast<std::size_t>(gefragt++)];
    }
    void fehler(const QString& text) override { meldungen << text; }
};

const std::vector<Eintrag> einfacherInhalt{{"Teile/", "", "", ""}, {"Teile/a.dxf", "0\nSECTION\n", "", ""},
                                           {"liesmich.txt", "hallo", "", ""}};

TEST(ArchivFormat, ChosenByTheExtensionWithZipForUnlistedOnes)
{
    struct Fall {
        const char* datei;
        ArchivFormat format;
    };
    // Upper and lower case make no difference for "X.ZIP", an unlisted or absent extension means
    // Zip, and "x.tar.gz" goes by its last extension.
    for (const Fall& f : {Fall{"x.zip", ArchivFormat::Zip}, Fall{"X.ZIP", ArchivFormat::Zip},
                          Fall{"x.abc", ArchivFormat::Zip}, Fall{"ohne", ArchivFormat::Zip},
                          Fall{"x.tgz", ArchivFormat::GZip}, Fall{"x.tar.gz", ArchivFormat::GZip},
                          Fall{"x.7z", ArchivFormat::SiebenZip}, Fall{"x.tbz2", ArchivFormat::BZip2},
                          Fall{"x.Z", ArchivFormat::Z}, Fall{"x.doc", ArchivFormat::Compound},
                          Fall{"x.tar", ArchivFormat::Tar}, Fall{"x.iso", ArchivFormat::Iso}}) {
        EXPECT_EQ(GetArchivFormat(QString::fromLatin1(f.datei)), f.format) << f.datei;
    }
    // The two identifiers differ only in the fourth byte of the last group.
    EXPECT_EQ(archivFormatKennung(ArchivFormat::GZip), QStringLiteral("{23170F69-40C1-278A-1000-000110EF0000}"));
    EXPECT_EQ(archivFormatKennung(ArchivFormat::Zip), QStringLiteral("{23170F69-40C1-278A-1000-000110010000}"));
}

TEST(ArchivExtraktion, ZipAnd7zExtractCompletelyAlsoWithATrailingSlash)
{
    TempFolder ordner("archiv");
    struct Fall {
        const char* name;
        std::function<void(archive*)> format;
    };
    for (const Fall& f : {Fall{"teile.zip", [](archive* a) { archive_write_set_format_zip(a); }},
                          Fall{"teile.7z", [](archive* a) { archive_write_set_format_7zip(a); }}}) {
        const fs::path archiv = ordner.path() / f.name;
        ASSERT_TRUE(schreibeArchiv(archiv, f.format, einfacherInhalt)) << f.name;
        EXPECT_TRUE(TZip::IstArchiv(q(archiv)));
        // The target folder does not exist yet; Entpacken has to create it.
        const fs::path ziel = ordner.path() / (std::string(f.name) + "-aus");
        Skript skript;
        TZip zip;
        zip.Archivname = q(archiv);
        zip.Zielverzeichnis = q(ziel) + QLatin1Char('/');
        EXPECT_TRUE(zip.Entpacken(skript)) << skript.meldungen.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(skript.meldungen.isEmpty());
        EXPECT_EQ(readBytes(ziel / "Teile" / "a.dxf"), "0\nSECTION\n");
        EXPECT_EQ(readBytes(ziel / "liesmich.txt"), "hallo");
    }
}

// A target folder chosen through a symbolic link (a linked data folder) takes the files;
// only links inside the archive are refused.
TEST(ArchivExtraktion, ATargetReachedThroughALinkTakesTheFiles)
{
    TempFolder ordner("archiv");
    const fs::path archiv = ordner.path() / "teile.zip";
    ASSERT_TRUE(schreibeArchiv(archiv, [](archive* a) { archive_write_set_format_zip(a); }, einfacherInhalt));
    // Only "daten" and the link to it exist. "neu" has to be created through the link, and the
    // files are then read back by the real path.
    fs::create_directories(ordner.path() / "daten");
    fs::create_directory_symlink(ordner.path() / "daten", ordner.path() / "verweis");
    Skript skript;
    TZip zip;
    zip.Archivname = q(archiv);
    zip.Zielverzeichnis = q(ordner.path() / "verweis" / "neu");
    EXPECT_TRUE(zip.Entpacken(skript)) << skript.meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readBytes(ordner.path() / "daten" / "neu" / "Teile" / "a.dxf"), "0\nSECTION\n");
    EXPECT_EQ(readBytes(ordner.path() / "daten" / "neu" / "liesmich.txt"), "hallo");
}

TEST(ArchivExtraktion, ATgzOpensAsGZipAndGivesItsInnerTar)
{
    TempFolder ordner("archiv");
    const fs::path archiv = ordner.path() / "paket.tgz";
    ASSERT_TRUE(schreibeArchiv(archiv,
                               [](archive* a) {
                                   // Tar is the format and gzip a filter around it, so the file
                                   // has two layers.
                                   archive_write_set_format_ustar(a);
                                   archive_write_add_filter_gzip(a);
                               },
                               einfacherInhalt));
    EXPECT_TRUE(TZip::IstArchiv(q(archiv)));
    Skript skript;
    TZip zip;
    zip.Archivname = q(archiv);
    zip.Zielverzeichnis = q(ordner.path() / "aus");
    ASSERT_TRUE(zip.Entpacken(skript)) << skript.meldungen.join(QLatin1Char('\n')).toStdString();
    // Only the outer gzip layer is removed, so paket.tgz gives paket.tar, which is an archive
    // again, and the files inside it are not unpacked.
    const fs::path tar = ordner.path() / "aus" / "paket.tar";
    ASSERT_TRUE(fs::exists(tar));
    // A tar file consists of blocks of 512 bytes; another length would mean that it was cut off.
    EXPECT_EQ(fs::file_size(tar) % 512, 0u);
    EXPECT_TRUE(TZip::IstArchiv(q(tar)));
    EXPECT_FALSE(fs::exists(ordner.path() / "aus" / "liesmich.txt"));
}

TEST(ArchivExtraktion, MissingNamesAndUnreadableFilesGiveOneMessage)
{
    TempFolder ordner("archiv");
    const auto text = ordner.write("notiz.TXT", "kein Archiv");
    const auto abc = ordner.write("daten.abc", "auch kein Archiv");
    EXPECT_FALSE(TZip::IstArchiv(q(text)));
    EXPECT_FALSE(TZip::IstArchiv(q(abc)));
    EXPECT_FALSE(TZip::IstArchiv(q(ordner.path() / "fehlt.zip")));

    // One Skript collects the messages of all three calls, so their order below is the order of
    // the calls: no archive name, no target folder, no archive.
    Skript skript;
    TZip zip;
    zip.Zielverzeichnis = q(ordner.path() / "aus");
    EXPECT_FALSE(zip.Entpacken(skript));
    zip.Archivname = q(abc);
    zip.Zielverzeichnis.clear();
    EXPECT_FALSE(zip.Entpacken(skript));
    zip.Zielverzeichnis = q(ordner.path() / "aus");
    EXPECT_FALSE(zip.Entpacken(skript));
    ASSERT_EQ(skript.meldungen.size(), 3);
    EXPECT_EQ(skript.meldungen[0], QStringLiteral("Fehler beim Entpacken des Archivs\r\nEs ist kein Archiv Name angegeben!"));
    EXPECT_EQ(skript.meldungen[1],
              QStringLiteral("Fehler beim Entpacken des Archivs\r\nEs ist kein Zielverzeichnis angegeben!"));
    // Only the heading and the file name are compared; the reason after them is left open.
    EXPECT_TRUE(skript.meldungen[2].startsWith(QStringLiteral("Fehler beim Entpacken des Archivs\r\n") + q(abc)
                                               + QStringLiteral("\r\n")));
}

TEST(ArchivExtraktion, ItemsThatWouldLandOutsideTheTargetAreRefused)
{
    TempFolder ordner("archiv");
    const fs::path archiv = ordner.path() / "boese.tar";
    // The order matters, because a tar is read from front to back. "hier" points to the target
    // itself and is allowed, so it already exists when "zurueck" arrives with "hier/..". Read as
    // plain text that path stays inside the target, but followed through the link it leads to the
    // folder above, so it has to be refused. "unter/../../" climbs one level more than it
    // descends, and "innen" stays inside.
    const std::vector<Eintrag> eintraege{
        {"gut.txt", "gut", "", ""},
        {"../ausserhalb.txt", "boese", "", ""},
        {"/tmp/absolut-veltocam-test.txt", "boese", "", ""},
        {"unter/../../auch-ausserhalb.txt", "boese", "", ""},
        {"verweis", "", "../ausserhalb-verweis", ""},
        {"etc", "", "/etc", ""},
        {"hier", "", ".", ""},
        {"zurueck", "", "hier/..", ""},
        {"innen", "", "gut.txt", ""},
        {"hart", "", "", "../ausserhalb.txt"},
    };
    // A tar format is used because it can hold symbolic and hard links as well as names with ".."
    // or a leading slash.
    ASSERT_TRUE(schreibeArchiv(archiv, [](archive* a) { archive_write_set_format_pax_restricted(a); }, eintraege));
    const fs::path ziel = ordner.path() / "ziel";
    Skript skript;
    TZip zip;
    zip.Archivname = q(archiv);
    zip.Zielverzeichnis = q(ziel);
    EXPECT_FALSE(zip.Entpacken(skript));

    EXPECT_EQ(readBytes(ziel / "gut.txt"), "gut");
    EXPECT_TRUE(fs::is_symlink(ziel / "hier"));
    EXPECT_TRUE(fs::is_symlink(ziel / "innen"));
    // The refused items are listed in archive order under the names they have in the archive, not
    // under resolved paths.
    const QStringList erwartet{QStringLiteral("../ausserhalb.txt"), QStringLiteral("/tmp/absolut-veltocam-test.txt"),
                               QStringLiteral("unter/../../auch-ausserhalb.txt"), QStringLiteral("verweis"),
                               QStringLiteral("etc"), QStringLiteral("zurueck"), QStringLiteral("hart")};
    EXPECT_EQ(zip.abgewiesen(), erwartet);
    // symlink_status looks at the link itself. Plain exists would follow it and miss a link that
    // was created but points to nothing.
    for (const char* name : {"verweis", "etc", "zurueck", "hart"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(ziel / name))) << name;
    // Nothing arrived beside the target folder.
    std::vector<std::string> nebenan;
    for (const auto& e : fs::directory_iterator(ordner.path()))
        nebenan.push_back(e.path().filename().string());
    // The two entries are boese.tar and the target folder.
    EXPECT_EQ(nebenan.size(), 2u);
    EXPECT_FALSE(fs::exists("/tmp/absolut-veltocam-test.txt"));
    // Seven refused items still give a single message.
    ASSERT_EQ(skript.meldungen.size(), 1);
    EXPECT_TRUE(skript.meldungen[0].contains(QStringLiteral("../ausserhalb.txt")));
}

TEST(ArchivExtraktion, ExistingFilesAreKeptAndNamed)
{
    TempFolder ordner("archiv");
    const fs::path archiv = ordner.path() / "teile.zip";
    ASSERT_TRUE(schreibeArchiv(archiv, [](archive* a) { archive_write_set_format_zip(a); }, einfacherInhalt));
    ordner.write("ziel/liesmich.txt", "eigene Notiz");
    Skript skript;
    TZip zip;
    zip.Archivname = q(archiv);
    zip.Zielverzeichnis = q(ordner.path() / "ziel");
    // The existing file makes the result false, although the other file is extracted.
    EXPECT_FALSE(zip.Entpacken(skript));
    EXPECT_EQ(readBytes(ordner.path() / "ziel" / "liesmich.txt"), "eigene Notiz");
    EXPECT_EQ(readBytes(ordner.path() / "ziel" / "Teile" / "a.dxf"), "0\nSECTION\n");
    ASSERT_EQ(skript.meldungen.size(), 1);
    EXPECT_TRUE(skript.meldungen[0].contains(QStringLiteral("liesmich.txt")));
}

TEST(ArchivExtraktion, AnEncryptedZipAsksForThePassword)
{
    TempFolder ordner("archiv");
    const fs::path archiv = ordner.path() / "geheim.zip";
    // Not each build of libarchive can write encrypted zips, so a failure here skips the test.
    if (!schreibeArchiv(archiv, [](archive* a) { archive_write_set_format_zip(a); }, {{"geheim.txt", "inhalt", "", ""}},
                        "zip:encryption=zipcrypt", "sesam"))
        GTEST_SKIP() << "libarchive writes no encrypted zip here";
    {
        Skript falsch;
        // Four wrong passwords are ready although three are expected to be used, so the asking
        // ends by TZip's own limit and not because the script ran out.
        falsch.passwoerter = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
        TZip zip;
        zip.Archivname = q(archiv);
        zip.Zielverzeichnis = q(ordner.path() / "falsch");
        EXPECT_FALSE(zip.Entpacken(falsch));
        EXPECT_EQ(falsch.gefragt, 3); // asking ends after three wrong passwords
        EXPECT_EQ(falsch.meldungen.size(), 1);
    }
    Skript richtig;
    richtig.passwoerter = {QStringLiteral("sesam")};
    TZip zip;
    zip.Archivname = q(archiv);
    zip.Zielverzeichnis = q(ordner.path() / "richtig");
    EXPECT_TRUE(zip.Entpacken(richtig)) << richtig.meldungen.join(QLatin1Char('\n')).toStdString();
    // A right password is asked for once and not again for the contents.
    EXPECT_EQ(richtig.gefragt, 1);
    EXPECT_EQ(readBytes(ordner.path() / "richtig" / "geheim.txt"), "inhalt");
}

} // namespace archive_extraction_test

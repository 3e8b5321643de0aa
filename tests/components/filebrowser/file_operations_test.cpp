/*
 * Tests the file operations behind the list: dated renaming, copy, move, rename, trash and
 * clipboard data. The operations on disk take paths and return a DateiOperationErgebnis, which
 * collects one error per failed item and the resulting paths, so a bad item does not stop the
 * others. The tests therefore check both the result and the file contents on disk, above all that
 * existing files keep their contents.
 */
#include "components/filebrowser/file_operations.h"

#include "file_operations_test_paths.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace file_operations_test {

using namespace veltocam::components;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;
constexpr auto q = veltocam::testing::qPfad;

// A fixed time makes the dated names predictable: 5 March 2007, 14:23:01 becomes 20070305-142301.
const QDateTime fester_zeitpunkt(QDate(2007, 3, 5), QTime(14, 23, 1));

TEST(AutoUmbenennen, DatedNamesKeepTheExtensionAfterTheSuffix)
{
    const QString suffix = autoUmbenennenSuffix(fester_zeitpunkt);
    EXPECT_EQ(suffix, QStringLiteral("-bis20070305-142301"));
    struct Fall {
        const char* name;
        bool ordner;
        const char* erwartet;
    };
    // Files are split at the last dot, so teil.tar.gz keeps only .gz behind the suffix. A folder
    // has no extension: ordner.alt gets the suffix at the very end.
    for (const Fall& f : {Fall{"a.txt", false, "a-bis20070305-142301.txt"},
                          Fall{"Muster", true, "Muster-bis20070305-142301"},
                          Fall{"readme", false, "readme-bis20070305-142301"},
                          Fall{"teil.tar.gz", false, "teil.tar-bis20070305-142301.gz"},
                          Fall{"ordner.alt", true, "ordner.alt-bis20070305-142301"}}) {
        EXPECT_EQ(datierterName(QString::fromLatin1(f.name), f.ordner, suffix), QString::fromLatin1(f.erwartet))
            << f.name;
    }
}

// Clears the way for a later copy: items in the target that share a name with a source get a dated
// name. The sources are not copied here, so afterwards a.txt is missing from the target.
TEST(AutoUmbenennen, ExistingItemsGetDatedNamesAndSourcesInTheTargetAreSkipped)
{
    TempFolder quelle("quelle");
    TempFolder ziel("ziel");
    quelle.write("a.txt", "neu a");
    quelle.write("Muster/teil.dxf", "neu muster");
    quelle.write("readme", "neu readme");
    quelle.write("frei.txt", "frei");
    ziel.write("a.txt", "alt a");
    ziel.write("Muster/teil.dxf", "alt muster");
    ziel.write("readme", "alt readme");
    const auto imZiel = ziel.write("bleibt.txt", "bleibt");

    // Five sources but three renames: frei.txt has no namesake in the target, and bleibt.txt
    // already lies there, so it would only meet itself. The target is given with a closing slash
    // here and without one in the next test; both forms must work.
    const DateiOperationErgebnis ergebnis = benenneVorhandeneUm(
        {q(quelle.path() / "a.txt"), q(quelle.path() / "Muster"), q(quelle.path() / "readme"),
         q(quelle.path() / "frei.txt"), q(imZiel)},
        q(ziel.path()) + QLatin1Char('/'), fester_zeitpunkt);

    EXPECT_TRUE(ergebnis.ok()) << ergebnis.fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ergebnis.neuePfade.size(), 3);
    EXPECT_EQ(readBytes(ziel.path() / "a-bis20070305-142301.txt"), "alt a");
    EXPECT_EQ(readBytes(ziel.path() / "Muster-bis20070305-142301" / "teil.dxf"), "alt muster");
    EXPECT_EQ(readBytes(ziel.path() / "readme-bis20070305-142301"), "alt readme");
    EXPECT_FALSE(std::filesystem::exists(ziel.path() / "a.txt"));
    EXPECT_EQ(readBytes(imZiel), "bleibt");
    EXPECT_FALSE(std::filesystem::exists(ziel.path() / "bleibt-bis20070305-142301.txt"));
}

TEST(AutoUmbenennen, ATakenDatedNameIsReportedAndNothingIsOverwritten)
{
    TempFolder quelle("quelle");
    TempFolder ziel("ziel");
    quelle.write("a.txt", "neu");
    ziel.write("a.txt", "alt");
    ziel.write("a-bis20070305-142301.txt", "vorher umbenannt");
    const DateiOperationErgebnis ergebnis =
        benenneVorhandeneUm({q(quelle.path() / "a.txt")}, q(ziel.path()), fester_zeitpunkt);
    // The item is reported and left under its old name. Trying again with another name or
    // replacing the older dated file would both fail this test.
    EXPECT_EQ(ergebnis.fehler.size(), 1);
    EXPECT_EQ(readBytes(ziel.path() / "a.txt"), "alt");
    EXPECT_EQ(readBytes(ziel.path() / "a-bis20070305-142301.txt"), "vorher umbenannt");
}

TEST(DateiOperationen, CopyTakesFoldersWholeAndGivesTakenNamesAFreeName)
{
    TempFolder quelle("quelle");
    TempFolder ziel("ziel");
    quelle.write("a.txt", "neu");
    quelle.write("Teile/unter/b.dxf", "b");
    ziel.write("a.txt", "alt");

    const DateiOperationErgebnis ergebnis =
        kopiereObjekte({q(quelle.path() / "a.txt"), q(quelle.path() / "Teile")}, q(ziel.path()));
    EXPECT_TRUE(ergebnis.ok());
    EXPECT_EQ(readBytes(ziel.path() / "a.txt"), "alt");
    // The free name gets its number in front of the extension; a folder gets it at the end, as in
    // "Teile (2)" below.
    EXPECT_EQ(readBytes(ziel.path() / "a (2).txt"), "neu");
    EXPECT_EQ(readBytes(ziel.path() / "Teile" / "unter" / "b.dxf"), "b");
    EXPECT_EQ(readBytes(quelle.path() / "a.txt"), "neu");

    // Copying into its own folder makes a second copy; into itself is refused.
    EXPECT_TRUE(kopiereObjekte({q(ziel.path() / "Teile")}, q(ziel.path())).ok());
    EXPECT_EQ(readBytes(ziel.path() / "Teile (2)" / "unter" / "b.dxf"), "b");
    const DateiOperationErgebnis inSich =
        kopiereObjekte({q(ziel.path() / "Teile")}, q(ziel.path() / "Teile" / "unter"));
    // A folder copied into its own subfolder would keep growing while it is being read, so it has
    // to be refused before anything is created.
    EXPECT_EQ(inSich.fehler.size(), 1);
    EXPECT_FALSE(std::filesystem::exists(ziel.path() / "Teile" / "unter" / "Teile"));
    // Also when the target is named through a link that leads into the folder.
    std::filesystem::create_directory_symlink(ziel.path() / "Teile" / "unter", ziel.path() / "verweis");
    // Comparing path texts would not notice this case, since "verweis" does not begin with
    // "Teile"; the link has to be resolved first. Both operations run while the list is built,
    // before the first check in the loop.
    for (const auto& ergebnis : {kopiereObjekte({q(ziel.path() / "Teile")}, q(ziel.path() / "verweis")),
                                 verschiebeObjekte({q(ziel.path() / "Teile")}, q(ziel.path() / "verweis"))}) {
        ASSERT_EQ(ergebnis.fehler.size(), 1);
        EXPECT_TRUE(ergebnis.fehler.first().contains(QStringLiteral("in sich selbst"))) << ergebnis.fehler.first().toStdString();
    }
    // A refusal must leave nothing behind, not even an empty folder.
    EXPECT_FALSE(std::filesystem::exists(ziel.path() / "Teile" / "unter" / "Teile"));
    EXPECT_EQ(readBytes(ziel.path() / "Teile" / "unter" / "b.dxf"), "b");
}

TEST(DateiOperationen, MoveRenamesIntoTheTargetAndNeverReplaces)
{
    TempFolder quelle("quelle");
    TempFolder ziel("ziel");
    quelle.write("a.txt", "neu");
    quelle.write("Muster/x.txt", "x");
    ziel.write("a.txt", "alt");

    const DateiOperationErgebnis ergebnis =
        verschiebeObjekte({q(quelle.path() / "a.txt"), q(quelle.path() / "Muster"), q(quelle.path() / "fehlt")},
                          q(ziel.path()));
    // The missing source comes last and costs one error, while the two items before it are moved.
    // The move uses the same free-name rule as the copy, so the old a.txt survives.
    EXPECT_EQ(ergebnis.fehler.size(), 1); // the missing one
    EXPECT_EQ(readBytes(ziel.path() / "a.txt"), "alt");
    EXPECT_EQ(readBytes(ziel.path() / "a (2).txt"), "neu");
    EXPECT_EQ(readBytes(ziel.path() / "Muster" / "x.txt"), "x");
    EXPECT_FALSE(std::filesystem::exists(quelle.path() / "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(quelle.path() / "Muster"));
}

TEST(DateiOperationen, RenameFailsOnATakenOrInvalidName)
{
    TempFolder ordner("ordner");
    const auto a = ordner.write("a.txt", "a");
    ordner.write("b.txt", "b");

    EXPECT_FALSE(benenneUm(q(a), QStringLiteral("b.txt")).ok());
    EXPECT_EQ(readBytes(ordner.path() / "b.txt"), "b");
    EXPECT_EQ(readBytes(a), "a");
    // None of these can name a new item in the same folder: the first is empty, the dots mean
    // folders, and the slash would lead into a subfolder. The file must still be called a.txt
    // afterwards for the last rename to work.
    for (const char* falsch : {"", ".", "..", "x/y.txt"})
        EXPECT_FALSE(benenneUm(q(a), QString::fromLatin1(falsch)).ok()) << falsch;

    const DateiOperationErgebnis ok = benenneUm(q(a), QStringLiteral("c.txt"));
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.neuePfade.first(), q(ordner.path() / "c.txt"));
    EXPECT_EQ(readBytes(ordner.path() / "c.txt"), "a");
}

TEST(DateiOperationen, DeleteMovesFilesAndFoldersToTheDesktopTrash)
{
    TempFolder ordner("ordner");
    const auto datei = ordner.write("weg.txt", "inhalt");
    ordner.write("WegOrdner/x.txt", "x");
    const DateiOperationErgebnis ergebnis =
        loescheInPapierkorb({q(datei), q(ordner.path() / "WegOrdner"), q(ordner.path() / "fehlt")});
    EXPECT_EQ(ergebnis.fehler.size(), 1);
    // The result lists only the items that were moved, in the order given: the file first, the
    // folder second. An ASSERT, because both are accessed by position below.
    ASSERT_EQ(ergebnis.neuePfade.size(), 2);
    EXPECT_FALSE(std::filesystem::exists(datei));
    EXPECT_FALSE(std::filesystem::exists(ordner.path() / "WegOrdner"));

    // The trash of the sandbox's data folder holds the items with their .trashinfo entries.
    const QString papierkorb = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/Trash");
    const QString imKorb = ergebnis.neuePfade.first();
    EXPECT_TRUE(imKorb.startsWith(papierkorb)) << imKorb.toStdString();
    EXPECT_EQ(readBytes(imKorb.toStdString()), "inhalt");
    // The info entry is named after the item as it is called in the trash, which can differ from
    // its old name if that was already taken there.
    const QString info = papierkorb + QStringLiteral("/info/") + QFileInfo(imKorb).fileName()
                         + QStringLiteral(".trashinfo");
    const std::string eintrag = readBytes(info.toStdString());
    EXPECT_NE(eintrag.find("[Trash Info]"), std::string::npos);
    EXPECT_NE(eintrag.find("Path="), std::string::npos);
    EXPECT_NE(eintrag.find("weg.txt"), std::string::npos);
    EXPECT_NE(eintrag.find("DeletionDate="), std::string::npos);
    // The restore path is percent-encoded (a blank, "%" and an umlaut) and the date has
    // the form YYYY-MM-DDThh:mm:ss, as the desktop's trash reads them.
    const auto seltsam = ordner.write("weg ä%.txt", "s");
    const DateiOperationErgebnis zweites = loescheInPapierkorb({q(seltsam)});
    ASSERT_EQ(zweites.neuePfade.size(), 1);
    const std::string zweiteInfo = readBytes((papierkorb + QStringLiteral("/info/")
                                              + QFileInfo(zweites.neuePfade.first()).fileName()
                                              + QStringLiteral(".trashinfo")).toStdString());
    // The blank becomes %20, the umlaut its two UTF-8 bytes %C3%A4, and the percent sign %25,
    // without which decoding would be ambiguous. The slash stays as it is, and the line break
    // shows that nothing follows the name.
    EXPECT_NE(zweiteInfo.find("/weg%20%C3%A4%25.txt\n"), std::string::npos) << zweiteInfo;
    // The line breaks on both sides make the pattern cover the whole line, so fractions of a
    // second or a time zone would fail.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n"))
                    .match(QString::fromStdString(zweiteInfo))
                    .hasMatch())
        << zweiteInfo;
    // A folder goes to the trash with its contents.
    EXPECT_EQ(readBytes(ergebnis.neuePfade.at(1).toStdString() + "/x.txt"), "x");
}

// Checks that paths survive the round trip through clipboard data, including a blank and an
// umlaut. The files need not exist, as only the paths are carried.
TEST(DateiOperationen, ClipboardDataCarriesTheFilesAndTheCutMark)
{
    const QStringList pfade{QStringLiteral("/tmp/ä b.txt"), QStringLiteral("/tmp/Ordner")};
    // The data is not handed to a clipboard here, so the test owns both objects and has to delete
    // them.
    std::unique_ptr<QMimeData> kopiert(erzeugeDateiMimeDaten(pfade, false));
    std::unique_ptr<QMimeData> geschnitten(erzeugeDateiMimeDaten(pfade, true));
    EXPECT_EQ(dateienAusMimeDaten(kopiert.get()), pfade);
    // Copied and cut data carry the same paths and differ in the mark, which tells a paste whether
    // to copy or to move.
    EXPECT_FALSE(istAusgeschnitten(kopiert.get()));
    EXPECT_TRUE(istAusgeschnitten(geschnitten.get()));
    EXPECT_TRUE(dateienAusMimeDaten(nullptr).isEmpty());

    // A path counts as inside when it is the folder itself or lies below it, with or without a
    // closing slash. The match ends at a whole path part, so /datenbank is not in /daten although
    // the text begins the same.
    EXPECT_TRUE(liegtInOrdnern(QStringLiteral("/daten/teil/"), {QStringLiteral("/daten")}));
    EXPECT_TRUE(liegtInOrdnern(QStringLiteral("/daten"), {QStringLiteral("/daten/")}));
    EXPECT_FALSE(liegtInOrdnern(QStringLiteral("/datenbank"), {QStringLiteral("/daten")}));
    EXPECT_FALSE(liegtInOrdnern(QStringLiteral("/daten"), {}));
}

} // namespace file_operations_test

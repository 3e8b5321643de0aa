/*
 * Runs the context menu and the file list commands on real temporary files, with a stub in place
 * of the list widget. A test puts folder, selection and focus into the stub, calls a command and
 * then checks the files, the clipboard and the counters. DateiListeBefehle reads the stub anew for
 * each command, so a test can copy in one folder, switch the stub to another and paste there.
 * Beep, delete confirmation and clock are replaceable hooks, which keeps the runs free of dialogs
 * and the dated names predictable.
 */
#include "components/filebrowser/context_menu.h"
#include "components/filebrowser/context_menu_file_list.h"

#include "file_operations_test_paths.h"
#include "test_folders.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <gtest/gtest.h>

#include <filesystem>

#include <archive.h>
#include <archive_entry.h>

namespace context_menu_test {

using namespace veltocam::components;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;
constexpr auto q = veltocam::testing::qPfad;

// The file list as the commands see it: a folder, a selection and a focused row.
class ListenAttrappe : public DateiListeAnbindung {
public:
    QString ordner;
    QStringList auswahl;
    QString fokus;
    bool umbenennen = false;
    // The two counters and the list of cut paths record what the commands ask of the view. Nothing
    // is redrawn and no editor opens.
    int aktualisiert = 0;
    int umbenennenGestartet = 0;
    QStringList ausgeschnitten;

    QString aktOrdner() const override { return ordner; }
    QStringList ausgewaehltePfade() const override { return auswahl; }
    int anzahlAusgewaehlt() const override { return static_cast<int>(auswahl.size()); }
    QString fokusPfad() const override { return fokus; }
    bool wirdUmbenannt() const override { return umbenennen; }
    void aktualisiere() override { ++aktualisiert; }
    void starteUmbenennen() override { ++umbenennenGestartet; }
    void markiereAusgeschnitten(const QStringList& pfade) override { ausgeschnitten = pfade; }
    // The selection commands do nothing here, as the tests set auswahl directly.
    void waehleAlle(bool) override {}
    void waehleKeine() override {}
    void kehreAuswahlUm() override {}
};

// Every pair of neighbouring actions, and the first and last, checked for separators.
bool zweiTrennerHintereinander(const QMenu& menue)
{
    // Starts as true so that a separator at the very top counts as a pair with the menu's edge.
    bool letzter = true;
    for (const QAction* a : menue.actions()) {
        if (a->isSeparator() && letzter)
            return true;
        letzter = a->isSeparator();
    }
    // A separator left at the bottom counts too. An empty menu has none and passes, although the
    // flag is still true.
    return letzter && !menue.actions().isEmpty();
}

TEST(KontextMenue, TheMergedHostMenuNeverShowsTwoSeparatorsInARow)
{
    // The layout is separator, A, two separators, hidden B, separator, C, separator. With B left
    // out, three separators meet between A and C, and one stands at each end; merging has to cope
    // with all of these.
    QMenu host;
    host.addSeparator();
    QAction* a = host.addAction(QStringLiteral("A"));
    host.addSeparator();
    host.addSeparator();
    QAction* unsichtbar = host.addAction(QStringLiteral("B"));
    unsichtbar->setVisible(false);
    host.addSeparator();
    QAction* c = host.addAction(QStringLiteral("C"));
    host.addSeparator();

    MenuContext menue;
    menue.KontextMenuePopup = &host;
    TempFolder ordner("menue");
    const auto datei = ordner.write("a.txt", "a");
    // Built once for a selected file and once for the folder background, where no objects are
    // given.
    for (const QStringList& objekte : {QStringList{q(datei)}, QStringList{}}) {
        std::unique_ptr<QMenu> gebaut = menue.baueMenue(q(ordner.path()), objekte, nullptr);
        EXPECT_FALSE(zweiTrennerHintereinander(*gebaut));
        EXPECT_TRUE(gebaut->actions().contains(a));
        EXPECT_TRUE(gebaut->actions().contains(c));
        EXPECT_FALSE(gebaut->actions().contains(unsichtbar));
        // Unset data would read as 0, so -1 shows that the merge marked the entry it left out.
        EXPECT_EQ(unsichtbar->data().toInt(), -1);
        // A and C belong to the host menu and are only shared with the built one. They are taken
        // out again before the next round merges the same host. The loop runs over the list
        // returned by actions(), which removing does not change.
        for (QAction* aktion : gebaut->actions())
            gebaut->removeAction(aktion);
    }
}

TEST(KontextMenue, OnlyExecutableBinariesAndScriptsCountAsPrograms)
{
    // Media formatted FAT or NTFS show every file as executable: a drawing there must open as a
    // document, never be started.
    TempFolder ordner("programm");
    // Gets the executable bit below but starts with plain drawing text, so the bit alone must not
    // be enough. The script differs by its "#!" line.
    const auto zeichnung = ordner.write("teil.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
    const auto skript = ordner.write("start", "#!/bin/sh\nexit 0\n");
    const auto text = ordner.write("liesmich.txt", "Hallo\n");
    for (const auto& pfad : {zeichnung, skript})
        std::filesystem::permissions(pfad, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    EXPECT_FALSE(IstStartbaresProgramm(QFileInfo(q(zeichnung))));
    EXPECT_TRUE(IstStartbaresProgramm(QFileInfo(q(skript))));
    EXPECT_FALSE(IstStartbaresProgramm(QFileInfo(q(text)))) << "not executable";
    EXPECT_FALSE(IstStartbaresProgramm(QFileInfo(q(ordner.path())))) << "a folder";
}

TEST(KontextMenue, TheRenameVerbGoesToTheFilterAndStartsInPlaceEditing)
{
    TempFolder ordner("menue");
    const auto datei = ordner.write("a.txt", "a");
    ListenAttrappe liste;
    liste.ordner = q(ordner.path());
    liste.auswahl = {q(datei)};
    liste.fokus = q(datei);
    DateiListeBefehle befehle(liste, nullptr);
    MenuContext& menue = befehle.menuContext();
    // The commands' own menu serves as the host menu, as in the test above, and the filter below
    // gets each verb before the built-in action runs.
    menue.KontextMenuePopup = &befehle.kontextMenue();
    menue.KontextMenueVerbFilter = [&](const QString& verb) { return befehle.verbFilter(verb); };
    std::unique_ptr<QMenu> gebaut = menue.baueMenue(liste.ordner, liste.auswahl, nullptr);
    QAction* umbenennen = gebaut->findChild<QAction*>(QStringLiteral("rename"));
    ASSERT_NE(umbenennen, nullptr);
    umbenennen->trigger(); // without the filter a name dialog would block here
    EXPECT_EQ(liste.umbenennenGestartet, 1);
    // Triggering the entry only starts the editing; the file itself is untouched.
    EXPECT_EQ(readBytes(datei), "a");

    // "cut" sets the cut marks and still puts the files on the clipboard.
    gebaut->findChild<QAction*>(QStringLiteral("cut"))->trigger();
    EXPECT_EQ(liste.ausgeschnitten, liste.auswahl);
    EXPECT_TRUE(istAusgeschnitten(QGuiApplication::clipboard()->mimeData()));
    for (QAction* aktion : gebaut->actions())
        gebaut->removeAction(aktion);
}

// Gives each test a source and a target folder, with the stub showing the target. The hooks are
// replaced before any command runs.
class DateiListeBefehleTest : public ::testing::Test {
protected:
    TempFolder quelle{"quelle"};
    TempFolder ziel{"ziel"};
    ListenAttrappe liste;
    // Keeps a reference to the stub and so has to be declared after it.
    DateiListeBefehle befehle{liste, nullptr};
    int gepiept = 0;

    void SetUp() override
    {
        liste.ordner = q(ziel.path()) + QLatin1Char('/');
        befehle.menuContext().piep = [this] { ++gepiept; };
        // Answers yes in place of the question, which would otherwise wait for a user.
        befehle.menuContext().loeschenBestaetigen = [](const QStringList&, QWidget*) { return true; };
        // A fixed time makes the dated name checkable: 5 March 2007, 14:23:01 becomes
        // "20070305-142301".
        befehle.uhr = [] { return QDateTime(QDate(2007, 3, 5), QTime(14, 23, 1)); };
    }
    void legeInAblage(const QStringList& pfade, bool ausschneiden = false)
    {
        // The clipboard takes ownership of the data. The flag decides whether a later paste copies
        // or moves.
        QGuiApplication::clipboard()->setMimeData(erzeugeDateiMimeDaten(pfade, ausschneiden));
    }
};

TEST_F(DateiListeBefehleTest, PasteWithAutoRenameKeepsTheOldFileUnderADatedName)
{
    const auto neu = quelle.write("a.txt", "neu");
    ziel.write("a.txt", "alt");
    legeInAblage({q(neu)});
    befehle.EinfuegenAutoUmbenennen(true);
    EXPECT_EQ(gepiept, 0);
    // The old a.txt moves aside to the dated name and the pasted file takes over a.txt. The source
    // stays, since it was copied and not cut.
    EXPECT_EQ(readBytes(ziel.path() / "a-bis20070305-142301.txt"), "alt");
    EXPECT_EQ(readBytes(ziel.path() / "a.txt"), "neu");
    EXPECT_EQ(readBytes(neu), "neu");
}

TEST_F(DateiListeBefehleTest, PasteWithAutoRenameOnTwoSelectedRowsBeepsAndDoesNothing)
{
    const auto neu = quelle.write("a.txt", "neu");
    ziel.write("a.txt", "alt");
    const auto zwei = ziel.write("b.txt", "b");
    // With two rows selected the command has to refuse before it touches anything: one beep, the
    // old contents in place and no dated file.
    liste.auswahl = {q(ziel.path() / "a.txt"), q(zwei)};
    liste.fokus = q(zwei);
    legeInAblage({q(neu)});
    befehle.EinfuegenAutoUmbenennen(true);
    EXPECT_EQ(gepiept, 1);
    EXPECT_EQ(readBytes(ziel.path() / "a.txt"), "alt");
    EXPECT_FALSE(std::filesystem::exists(ziel.path() / "a-bis20070305-142301.txt"));
}

TEST_F(DateiListeBefehleTest, CopyCutPasteAndDeleteWorkOnTheSelection)
{
    const auto a = quelle.write("a.txt", "a");
    quelle.write("Ordner/x.txt", "x");
    liste.ordner = q(quelle.path());
    liste.auswahl = {q(a), q(quelle.path() / "Ordner")};
    befehle.Kopieren();
    EXPECT_EQ(dateienAusMimeDaten(QGuiApplication::clipboard()->mimeData()), liste.auswahl);
    // Paste goes to the folder the list shows at that moment, not to the one the files were copied
    // from.
    liste.ordner = q(ziel.path());
    liste.auswahl.clear();
    befehle.Einfuegen();
    EXPECT_EQ(readBytes(ziel.path() / "a.txt"), "a");
    EXPECT_EQ(readBytes(ziel.path() / "Ordner" / "x.txt"), "x");
    EXPECT_EQ(readBytes(a), "a");

    // Cut and paste moves; a name already taken gets a free name.
    liste.ordner = q(quelle.path());
    liste.auswahl = {q(a)};
    befehle.Ausschneiden();
    EXPECT_EQ(liste.ausgeschnitten, liste.auswahl);
    liste.ordner = q(ziel.path());
    liste.auswahl.clear();
    befehle.Einfuegen();
    EXPECT_FALSE(std::filesystem::exists(a));
    // The earlier paste already put an a.txt here, so the moved file becomes "a (2).txt" and the
    // first one is not overwritten.
    EXPECT_EQ(readBytes(ziel.path() / "a (2).txt"), "a");

    liste.auswahl = {q(ziel.path() / "a.txt"), q(ziel.path() / "Ordner")};
    befehle.Loeschen();
    EXPECT_FALSE(std::filesystem::exists(ziel.path() / "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(ziel.path() / "Ordner"));
    EXPECT_EQ(gepiept, 0);

    // Nothing happens while a name is edited.
    liste.umbenennen = true;
    // The selection is valid and the confirmation says yes, so the editing flag is all that holds
    // the deletion back.
    liste.auswahl = {q(ziel.path() / "a (2).txt")};
    befehle.Loeschen();
    EXPECT_TRUE(std::filesystem::exists(ziel.path() / "a (2).txt"));
    EXPECT_FALSE(befehle.bereiteMenueVor());
}

TEST_F(DateiListeBefehleTest, NamesGoToTheClipboardOnePerLine)
{
    // Neither file exists on disk; the names come from the selected paths alone. The line break
    // stands between the names, with none after the last.
    liste.auswahl = {q(ziel.path() / "a.txt"), q(ziel.path() / "b.dxf")};
    befehle.DateinamenKopieren();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a.txt\r\nb.dxf"));
    befehle.PfadDateinamenKopieren();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), liste.auswahl.join(QStringLiteral("\r\n")));
}

TEST_F(DateiListeBefehleTest, TheExtractionEntriesShowForOneArchiveOnly)
{
    const auto zipPfad = ziel.path() / "teile.zip";
    // Writes a zip without any entries, which is enough for it to count as an archive. Closing
    // finishes the file before the menu looks at it.
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, zipPfad.c_str()), ARCHIVE_OK);
    archive_write_close(a);
    archive_write_free(a);
    const auto text = ziel.write("notiz.txt", "text");

    liste.auswahl = {q(zipPfad)};
    liste.fokus = q(zipPfad);
    // Visibility is worked out in this call, so it has to be repeated after every change of
    // selection, focus or clipboard.
    ASSERT_TRUE(befehle.bereiteMenueVor());
    EXPECT_TRUE(befehle.eintrag("ExtrahiereHierher")->isVisible());
    EXPECT_TRUE(befehle.eintrag("ExtrahiereInOrdner")->text().startsWith(QStringLiteral("Extrahiere in den Ordner ")));
    // The target is the archive's path without its ending and with a slash added: teile.zip goes
    // to teile/.
    EXPECT_EQ(extrahiereInOrdnerZiel(q(zipPfad)), q(ziel.path() / "teile") + QLatin1Char('/'));
    EXPECT_FALSE(befehle.eintrag("Einfuegen")->isVisible());

    liste.auswahl = {q(text)};
    liste.fokus = q(text);
    befehle.bereiteMenueVor();
    EXPECT_FALSE(befehle.eintrag("ExtrahiereHierher")->isVisible());

    // The background: paste offered when the clipboard holds files.
    liste.auswahl.clear();
    liste.fokus.clear();
    legeInAblage({q(text)});
    befehle.bereiteMenueVor();
    EXPECT_TRUE(befehle.eintrag("Einfuegen")->isVisible());
    EXPECT_TRUE(befehle.eintrag("EinfuegenAutoUmbenennen")->isVisible());
    // With nothing selected there is nothing to deselect, so that entry is hidden.
    EXPECT_FALSE(befehle.eintrag("AlleAbwaehlen")->isVisible());
}

} // namespace context_menu_test

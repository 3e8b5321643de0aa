/*
 * Drives the uninstall wizard the way a user would, with clicks on its widgets, and compares the
 * dialog texts, the pages reached and what is left on disk. The fixture builds an installation,
 * copies its uninstall data to a private folder and opens the window on that copy. From there a
 * test chooses a language, queues an answer for the warning and clicks "Weiter" once to reach the
 * summary and once more to uninstall. Message dialogs are answered from a timer, so an answer has
 * to be queued before the click that opens the dialog. The language is global state, which is why
 * the tests set it back to German after use.
 */
#include "components/language.h"
#include "install/items/installed_items.h"
#include "install/wizard/uninstall_window.h"
#include "install_test_helpers.h"
#include "platform/ini_file.h"
#include "qtry_gtest.h"
#include "wizard_test_helpers.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;

// An English installation (help and uninstall links with English names, a desktop link, no
// autostart link) and the uninstaller's second run in a folder of its own, working from its
// copy of UNINSTALL.DAT.
class DeinstallFenster : public ::testing::Test {
protected:
    testhilfe::Installation inst;
    // The initializer reads `inst`, so this member has to stay declared after it.
    fs::path kopie = inst.tmp.path() / "privat";
    std::unique_ptr<TUninstall2> w;

    void SetUp() override
    {
        // The window works from a copy because a successful run deletes the installation folder
        // together with the original UNINSTALL.DAT.
        fs::create_directories(kopie);
        fs::copy_file(inst.f / "UNINSTALL.DAT", kopie / "UNINSTALL.DAT");
        w = std::make_unique<TUninstall2>(kopie, inst.orte);
        w->show();
        // The tests send real mouse clicks, so the window has to be on the screen first. A failed
        // ASSERT here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override
    {
        // The window goes before the language changes and before `inst` with its folders is
        // destroyed. Language 1 is German, which the next test expects because `welcomeWeiter` may
        // have switched to 2.
        w.reset();
        components::SetzeSprache(1);
    }
    // Looks the button up in the current `w` at the time of the call, so it keeps working in tests
    // that replace the window.
    QPushButton* knopf(const char* name) const { return testhilfe::Kind<QPushButton>(w.get(), name); }
    // The same button carries the whole wizard: it leaves the welcome page, starts the removal as
    // "&Deinstallieren" and closes the window as "&Beenden".
    void weiter() { testhilfe::Klick(knopf("Weiter")); }
    // Asks the window's document for the page, so the check does not depend on which widgets
    // happen to be visible.
    DeinstallSeite seite() const { return w->Dokument().Seite(); }
    QString zusammenfassung() const
    {
        return testhilfe::Kind<QPlainTextEdit>(w.get(), "Zusammenfassung")->toPlainText();
    }
    // The language chosen (German unless told), the warning answered with `antwort`.
    void welcomeWeiter(testhilfe::Antworter& antworter, QMessageBox::StandardButton antwort, int sprache = 1)
    {
        // Languages count from 1 and list rows from 0: language 2 (English) is row 1.
        testhilfe::ZeileKlicken(testhilfe::Kind<QListWidget>(w.get(), "ListBoxSprache"), sprache - 1);
        // Queued before the click, because the dialog is answered while the click is still being
        // handled. With an empty queue the answerer would press the dialog's first button instead.
        antworter.antworten.push_back(antwort);
        weiter();
    }
};

// Walks from the welcome page to the summary, back, and forward again. Answering the warning with
// No has to leave the wizard where it was.
TEST_F(DeinstallFenster, TheSummaryListsWhatWillGoAndLeavesOutWhatWasNotChosen)
{
    // No language has been clicked yet, and without one the wizard does not go on.
    EXPECT_FALSE(knopf("Weiter")->isEnabled());
    EXPECT_EQ(w->windowTitle(), "Deinstallation - Velto");
    testhilfe::Antworter antworter;
    welcomeWeiter(antworter, QMessageBox::No);
    ASSERT_EQ(antworter.texte.size(), 1);
    EXPECT_EQ(antworter.texte[0], "Achtung! Es wird der komplette Programmordner gelöscht!!!\n\nVon Ihnen erstellte Daten "
                                  "und Einstellungen gehen auch Verloren!\n\nFortsetzen?");
    EXPECT_EQ(seite(), DeinstallSeite::Willkommen);

    // The language is still selected from the first attempt, so the answer and the click are
    // enough this time.
    antworter.antworten.push_back(QMessageBox::Yes);
    weiter();
    ASSERT_EQ(seite(), DeinstallSeite::Zusammenfassung);
    EXPECT_EQ(knopf("Weiter")->text(), "&Deinstallieren");
    EXPECT_TRUE(knopf("Zurueck")->isVisible());
    const QString acht(8, QChar(' '));
    const auto p = [](const fs::path& pfad) { return QString::fromStdString(pfad.string()); };
    // The full text of the summary, line by line. The installation folder is shown with a closing
    // slash, the two user folders without one. The fixture has no autostart link, so the last
    // group holds the desktop link alone.
    const QStringList erwartet = {
        "Zusammenfassung:", "", "    Installationsverzeichnis entfernen:", acht + p(inst.f) + "/", "",
        "    User-Einstellungsverzeichnis entfernen:", acht + p(inst.orte.einstellungsOrdner),
        acht + p(inst.orte.datenOrdner), "", "    Startmenüordner entfernen:", acht + p(inst.daten.programmLink),
        acht + p(inst.daten.hilfeLink), acht + p(inst.daten.deinstallLink), "", "    Sonstige Einstellungen:",
        "        Desktop Verknüpfung entfernen", QString(10, QChar(' ')) + p(inst.daten.desktopLink)};
    // Comparing lists of lines makes a failure show which line differs, and also catches an extra
    // or a missing group.
    EXPECT_EQ(zusammenfassung().split('\n'), erwartet);

    // back to the welcome page; without user folders their group is left out
    testhilfe::Klick(knopf("Zurueck"));
    EXPECT_EQ(seite(), DeinstallSeite::Willkommen);
    EXPECT_FALSE(knopf("Zurueck")->isVisible());
    // The folders disappear while the wizard is open. The summary made on the second way forward
    // has to reflect that, so it cannot be the text built the first time.
    fs::remove_all(inst.orte.einstellungsOrdner);
    fs::remove_all(inst.orte.datenOrdner);
    antworter.antworten.push_back(QMessageBox::Yes);
    weiter();
    EXPECT_FALSE(zusammenfassung().contains("User-Einstellungsverzeichnis"));
}

// The links to remove come from the uninstall data, not from names in the wizard's language: a
// German run has to find links with English names. The start menu folder holds a foreign file and
// therefore survives.
TEST_F(DeinstallFenster, AGermanUninstallRemovesTheEnglishInstallationAndKeepsAStartMenuFolderInUse)
{
    // Something the uninstaller did not create, placed in the folder it would otherwise remove.
    testhilfe::SchreibeDatei(inst.menue / "eigener.desktop", "des Benutzers");
    testhilfe::Antworter antworter;
    welcomeWeiter(antworter, QMessageBox::Yes);
    // The first click, inside `welcomeWeiter`, led to the summary; this second one does the
    // removal and shows the closing message. The queue is empty by then, so the answerer presses
    // that dialog's first button.
    weiter();
    EXPECT_EQ(antworter.texte.last(), "Uninstall hat alle Dateien erfolgreich entfernt!");
    ASSERT_EQ(seite(), DeinstallSeite::Ende);
    EXPECT_EQ(knopf("Weiter")->text(), "&Beenden");
    EXPECT_FALSE(knopf("Abbrechen")->isVisible());

    EXPECT_FALSE(fs::exists(inst.f));
    for (const fs::path& link : {inst.daten.programmLink, inst.daten.hilfeLink, inst.daten.deinstallLink, inst.daten.desktopLink})
        EXPECT_FALSE(fs::exists(link)) << link;
    EXPECT_EQ(readBytes(inst.menue / "eigener.desktop"), "des Benutzers");
    // An empty uninstall string means that the entry is gone from the registry file.
    EXPECT_TRUE(LeseDeinstallString(inst.orte.registry).empty());
    EXPECT_FALSE(fs::exists(inst.orte.einstellungsOrdner));
    EXPECT_FALSE(fs::exists(inst.orte.datenOrdner));

    // On the last page the button closes the window.
    weiter();
    EXPECT_FALSE(w->isVisible());
}

// The installation folder is the first thing that has to go. When that fails the run stops, so the
// uninstall entry and the user's folders are still there for another attempt.
TEST_F(DeinstallFenster, AnInstallFolderThatCannotBeDeletedClosesTheWindowAndKeepsEntryAndUserFolders)
{
    // An immutable file cannot be deleted even by its owner, which makes the removal of the folder
    // around it fail.
    const fs::path gesperrt = inst.tmp.write("home/VELTOCAM/HILFE/gesperrt.html", "x");
    if (!testhilfe::setzeUnveraenderlich(gesperrt, true))
        GTEST_SKIP() << "the file system cannot make a file immutable";
    testhilfe::Antworter antworter;
    welcomeWeiter(antworter, QMessageBox::Yes);
    weiter();
    // Cleared before the first check: a failing ASSERT leaves the test at once, and a file still
    // immutable would then block the removal of the temporary folder.
    testhilfe::setzeUnveraenderlich(gesperrt, false);
    ASSERT_EQ(antworter.texte.size(), 2);
    // Text 0 is the warning, text 1 the report. The report names the installation folder, not the
    // locked file in it. The system's own wording of the error is fetched at run time because it
    // differs between systems.
    EXPECT_EQ(antworter.texte[1],
              "Unerwarteter Fehler, die Installationsdateien konnten nicht gelöscht werden!\n"
              "Unerwarteter Fehler beim Entfernen:\n    " +
                  QString::fromStdString(inst.f.string()) + ": Fehler des Systems (" +
                  QString::fromStdString(std::make_error_code(std::errc::operation_not_permitted).message()) +
                  ")\n\r\n\rUninstall wird abgebrochen!");
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(LeseDeinstallString(inst.orte.registry).empty());
    EXPECT_TRUE(fs::exists(inst.orte.einstellungsOrdner / "VELTOCAMUSER.INI"));
    EXPECT_TRUE(fs::exists(inst.orte.datenOrdner / "daten.txt"));
}

// The window was built while the data still existed and complains all the same, so the data has to
// be read when the welcome page is left. Nothing may be removed without it.
TEST_F(DeinstallFenster, UnreadableUninstallDataEndsTheWizard)
{
    fs::remove(kopie / "UNINSTALL.DAT");
    testhilfe::Antworter antworter;
    welcomeWeiter(antworter, QMessageBox::Yes);
    // Both dialogs, the warning and the error, come from the single click in `welcomeWeiter`; the
    // summary page is not reached.
    ASSERT_EQ(antworter.texte.size(), 2);
    EXPECT_EQ(antworter.texte[1], "Unerwarteter Fehler, die Deinstallations- Informationen konnten nicht gelesen werden!");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(fs::exists(inst.f / "veltocam"));
}

// Every item left is named with its reason, wholly in the language chosen: uninstall data
// naming "/" (nothing goes: the folder and every link are named), and a link line naming a file
// of the user's and a file where the data folder should be (both left, the installation goes).
TEST_F(DeinstallFenster, TheReportNamesEveryItemLeftBecauseItFailedACheckInTheLanguageChosen)
{
    const auto p = [](const fs::path& pfad) { return QString::fromStdString(pfad.string()); };
    // Lies in the fixture's temporary folder and not in that of the installation made in the loop,
    // so one file serves both languages.
    const fs::path brief = inst.tmp.write("home/brief.txt", "bleibt");
    const struct {
        int sprache;
        QString kopfWurzel;    // nothing went: the message up to the folder's line
        QString wurzel;        // the folder's reason
        QString mitDemOrdner;  // each link's reason
        // Follows the last link's line. The unusual "\n\r" order belongs to the text being
        // compared.
        QString endeWurzel;
        QString keinLink;      // the installation went: the whole message, %1 the file, %2 the data "folder"
    } faelle[] = {
        {1,
         "Unerwarteter Fehler, die Installationsdateien konnten nicht gelöscht werden!\n"
         "Nicht entfernt, weil es nicht zu dieser Installation gehört:\n    /: ",
         "ein Ordner, der keine Installation aufnehmen kann, belassen", ": mit dem Installationsordner belassen",
         "\n\r\n\rUninstall wird abgebrochen!",
         "Uninstall wurde mit Fehlern beendet! Nicht alles konnte entfernt werden.\n\n"
         "Nicht entfernt, weil es nicht zu dieser Installation gehört:\n    %1: keine Verknüpfung dieser Installation, "
         "belassen\n    %2: kein Ordner, belassen"},
        {2,
         "Unexpected error, the installation files could not be deleted!\n"
         "Not removed, because it does not belong to this installation:\n    /: ",
         "a folder that cannot hold an installation, left", ": left with the installation folder",
         "\n\r\n\rUninstall is cancelled!",
         "Uninstall has ended with errors! Not everything could be removed.\n\n"
         "Not removed, because it does not belong to this installation:\n    %1: not a link of this installation, left"
         "\n    %2: not a folder, left"},
    };
    // Two uninstalls run per language: one that has to refuse everything, and one that succeeds
    // apart from two items.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.sprache);
        // uninstall data naming "/": nothing goes, and the report names the folder and every link
        {
            // Only the folder is changed. The links stay correct, yet they have to be left as
            // well, since they belong to an installation that is not removed.
            DeinstallDaten boese = inst.daten;
            boese.ordner = "/";
            // The result tests true on failure, hence ASSERT_FALSE. The file is written before the
            // new window is opened on it.
            ASSERT_FALSE(SchreibeDeinstallDaten(kopie / "UNINSTALL.DAT", boese));
            // The assignment builds the new window first and then destroys the previous one.
            w = std::make_unique<TUninstall2>(kopie, inst.orte);
            w->show();
            testhilfe::Antworter antworter;
            welcomeWeiter(antworter, QMessageBox::Yes, fall.sprache);
            weiter();
            ASSERT_EQ(antworter.texte.size(), 2);
            // `kopfWurzel` already ends in "/: ", so the reason follows directly. Each link then
            // adds a line such as "\n    <path>: left with the installation folder", and the
            // cancelling sentence closes the message.
            QString erwartet = fall.kopfWurzel + fall.wurzel;
            // The order matters, because the report lists the links in this sequence: program,
            // help, uninstall, desktop.
            for (const fs::path& link : {inst.daten.programmLink, inst.daten.hilfeLink, inst.daten.deinstallLink,
                                         inst.daten.desktopLink}) {
                erwartet += "\n    " + p(link) + fall.mitDemOrdner;
                EXPECT_TRUE(fs::exists(link)) << link;
            }
            EXPECT_EQ(antworter.texte[1], erwartet + fall.endeWurzel);
            EXPECT_FALSE(w->isVisible());
            // The refused run leaves `inst` complete, which also lets the next language use it
            // again.
            EXPECT_TRUE(fs::exists(inst.f / "veltocam"));
        }
        // the installation goes; a line naming a file of the user's is left and named, and so is a
        // file where the data folder should be
        testhilfe::Installation i;
        // The folder has to go first so that a plain file can take its name. A successful run uses
        // up its installation, so each language gets a new one.
        fs::remove_all(i.orte.datenOrdner);
        const fs::path datenDatei = i.tmp.write("home/.local/share/VELTOCAM", "keine Daten");
        // Guards the literal path above: if the layout of the test installation changes, the test
        // stops here instead of checking a file that nobody looks at.
        ASSERT_EQ(datenDatei, i.orte.datenOrdner);
        const fs::path privat = i.tmp.path() / "privat";
        fs::create_directories(privat);
        DeinstallDaten daten = i.daten;
        // The data claims the user's letter as the autostart link. It has to be marked as chosen
        // too, since this installation has no autostart link of its own.
        daten.autostartLink = brief;
        daten.autostartGewaehlt = true;
        ASSERT_FALSE(SchreibeDeinstallDaten(privat / "UNINSTALL.DAT", daten));
        w = std::make_unique<TUninstall2>(privat, i.orte);
        w->show();
        testhilfe::Antworter antworter;
        welcomeWeiter(antworter, QMessageBox::Yes, fall.sprache);
        weiter();
        ASSERT_EQ(antworter.texte.size(), 2);
        // The `arg` call with two arguments replaces both markers in one go, so a percent sign
        // inside the first path cannot be taken for a marker.
        EXPECT_EQ(antworter.texte[1], fall.keinLink.arg(p(brief), p(datenDatei)));
        // Leftover items do not cancel the run: the wizard reaches its last page, unlike the
        // refused run above, where the window closes.
        EXPECT_EQ(seite(), DeinstallSeite::Ende);
        EXPECT_FALSE(fs::exists(i.f));
        EXPECT_EQ(readBytes(brief), "bleibt");
        EXPECT_EQ(readBytes(datenDatei), "keine Daten");
        // The window was opened on the paths of `i`, which ends with this pass of the loop, so the
        // window has to go first. The next pass then starts in German again.
        w.reset();
        components::SetzeSprache(1);
    }
}

// The user keeps the settings folder elsewhere and put a link in its place: the removal takes
// the link, and the final message says where the user's settings stay instead of claiming every
// file gone, in the language chosen.
TEST_F(DeinstallFenster, ALinkedSettingsFolderIsNamedWithTheFolderWhereTheSettingsStay)
{
    // The window opened by SetUp belongs to `inst`. This test makes its own installation for each
    // language.
    w.reset();
    const auto p = [](const fs::path& pfad) { return QString::fromStdString(pfad.string()); };
    const struct {
        int sprache;
        const char* meldung; // %1 the link, %2 its target
    } faelle[] = {
        {1, "Uninstall hat die Installation erfolgreich entfernt.\n\nNur die symbolische Verknüpfung entfernt:\n"
            "    %1: die Dateien bleiben in %2"},
        {2, "Uninstall has removed the installation successfully.\n\nOnly the symbolic link removed:\n"
            "    %1: the files stay in %2"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.sprache);
        testhilfe::Installation i;
        // no uninstall entry in the settings folder: nothing of the installation stays in it
        platform::IniDatei(i.orte.registry).EraseSection(DeinstallEintragAbschnitt());
        const fs::path ziel = i.tmp.path() / "sync/veltocam";
        testhilfe::EinstellungsOrdnerVerlinken(i.orte.einstellungsOrdner, ziel);
        // Taken after the folder was moved and before the uninstall, so that it can be compared
        // with the tree at the end.
        const testhilfe::Baum vorher = testhilfe::BaumVon(ziel);
        const fs::path privat = i.tmp.path() / "privat";
        fs::create_directories(privat);
        fs::copy_file(i.f / "UNINSTALL.DAT", privat / "UNINSTALL.DAT");
        w = std::make_unique<TUninstall2>(privat, i.orte);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        testhilfe::Antworter antworter;
        welcomeWeiter(antworter, QMessageBox::Yes, fall.sprache);
        weiter();
        ASSERT_EQ(antworter.texte.size(), 2);
        // The message gives the resolved target. `canonical` removes links from the expected path
        // as well, in case the temporary folder is itself reached through one.
        EXPECT_EQ(antworter.texte[1],
                  QString::fromUtf8(fall.meldung).arg(p(i.orte.einstellungsOrdner), p(fs::canonical(ziel))));
        EXPECT_EQ(seite(), DeinstallSeite::Ende);
        EXPECT_FALSE(fs::exists(i.f));
        // Asks about the link itself. `exists` would follow it to the target, which is meant to
        // stay.
        EXPECT_FALSE(fs::is_symlink(i.orte.einstellungsOrdner));
        EXPECT_EQ(testhilfe::BaumVon(ziel), vorher);
        w.reset();
        components::SetzeSprache(1);
    }
}

// Written while the settings folder was real: the entry, and a registration of the
// installation's library beside it; then the user moved the folder and linked it. The final
// message names both where they really lie, wholly in the language chosen, also an entry that
// names no uninstaller.
TEST_F(DeinstallFenster, EntriesLeftInALinkedSettingsFolderAreNamedWhereTheyReallyLie)
{
    // As in the test before, the window from SetUp is not used.
    w.reset();
    const struct {
        // Labels the case in failure output; the language number alone would fit two of the four.
        const char* wie;
        int sprache;
        bool mitProgramm; // the entry names the uninstaller
        const char* kopf; // the message up to the list
        const char* registrierung; // %1 the file, %2 the library, %3 the link
        // Without an uninstaller the text has one marker less, and the link moves from %3 to %2.
        const char* eintrag;       // %1 the file, %2 the uninstaller (when named), then the link
        const char* verknuepfung;  // the linked folder: %1 the link, %2 its target
    } faelle[] = {
        {"German", 1, true,
         "Uninstall wurde mit Fehlern beendet! Nicht alles konnte entfernt werden.\n\nNicht entfernt, weil der "
         "Einstellungsordner eine symbolische Verknüpfung ist (ihr Ziel bleibt, wie es ist):",
         "%1: die Registrierung von %2, im Ziel der Verknüpfung %3 belassen",
         "%1: der Deinstallationseintrag für %2, im Ziel der Verknüpfung %3 belassen",
         "Nur die symbolische Verknüpfung entfernt:\n    %1: die Dateien bleiben in %2"},
        {"English", 2, true,
         "Uninstall has ended with errors! Not everything could be removed.\n\nNot removed, because the settings "
         "folder is a symbolic link (its target is left as it is):",
         "%1: the registration of %2, left in the target of the link %3",
         "%1: the uninstall entry naming %2, left in the target of the link %3",
         "Only the symbolic link removed:\n    %1: the files stay in %2"},
        {"German, the entry naming no uninstaller", 1, false,
         "Uninstall wurde mit Fehlern beendet! Nicht alles konnte entfernt werden.\n\nNicht entfernt, weil der "
         "Einstellungsordner eine symbolische Verknüpfung ist (ihr Ziel bleibt, wie es ist):",
         "%1: die Registrierung von %2, im Ziel der Verknüpfung %3 belassen",
         "%1: der Deinstallationseintrag, im Ziel der Verknüpfung %2 belassen",
         "Nur die symbolische Verknüpfung entfernt:\n    %1: die Dateien bleiben in %2"},
        {"English, the entry naming no uninstaller", 2, false,
         "Uninstall has ended with errors! Not everything could be removed.\n\nNot removed, because the settings "
         "folder is a symbolic link (its target is left as it is):",
         "%1: the registration of %2, left in the target of the link %3",
         "%1: the uninstall entry, left in the target of the link %2",
         "Only the symbolic link removed:\n    %1: the files stay in %2"},
    };
    const auto p = [](const fs::path& pfad) { return QString::fromStdString(pfad.string()); };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        testhilfe::Installation i;
        // Puts the component registrations into the settings folder, so they move with it behind
        // the link. This has to happen before the window receives `i.orte`.
        i.orte.komponenten = i.orte.einstellungsOrdner / "components.ini";
        // Written while the folder is still real. The library path lies below `i.f`, which makes
        // the registration one of this installation.
        testhilfe::SchreibeDatei(i.orte.komponenten,
                                 "[CLSID\\{1}\\InprocServer32]\n@=" + (i.f / "libplazor.so").string() + "\n");
        // Removes the single key and leaves its section, so there is still an entry to report, but
        // no program to name in it.
        if (!fall.mitProgramm)
            platform::IniDatei(i.orte.registry).DeleteKey(DeinstallEintragAbschnitt(), "UninstallString");
        const fs::path ziel = i.tmp.path() / "sync/veltocam";
        testhilfe::EinstellungsOrdnerVerlinken(i.orte.einstellungsOrdner, ziel);
        const testhilfe::Baum vorher = testhilfe::BaumVon(ziel);
        const fs::path privat = i.tmp.path() / "privat";
        fs::create_directories(privat);
        fs::copy_file(i.f / "UNINSTALL.DAT", privat / "UNINSTALL.DAT");
        w = std::make_unique<TUninstall2>(privat, i.orte);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));

        testhilfe::Antworter antworter;
        welcomeWeiter(antworter, QMessageBox::Yes, fall.sprache);
        weiter();
        ASSERT_EQ(antworter.texte.size(), 2);
        // `canonical` throws for a path that does not exist, so this line also relies on the
        // target having survived the uninstall.
        const fs::path echt = fs::canonical(ziel);
        const QString link = p(i.orte.einstellungsOrdner);
        // The number of arguments has to match the markers of the chosen text: three with an
        // uninstaller, two without.
        const QString eintrag = fall.mitProgramm
            ? QString::fromUtf8(fall.eintrag).arg(p(echt / "registry.ini"), p(i.f / "tamouninstall"), link)
            : QString::fromUtf8(fall.eintrag).arg(p(echt / "registry.ini"), link);
        // The expected order is the heading, the registration, the entry and then the paragraph on
        // the link. One line break, not two, separates the entry from that paragraph.
        EXPECT_EQ(antworter.texte[1],
                  QString::fromUtf8(fall.kopf) + "\n    " +
                      QString::fromUtf8(fall.registrierung)
                          .arg(p(echt / "components.ini"), p(i.f / "libplazor.so"), link) +
                      "\n    " + eintrag + "\n" + QString::fromUtf8(fall.verknuepfung).arg(link, p(echt)));
        // the installation went, the link as the link; its target is as it was
        EXPECT_EQ(seite(), DeinstallSeite::Ende);
        EXPECT_FALSE(fs::exists(i.f));
        EXPECT_FALSE(fs::is_symlink(i.orte.einstellungsOrdner));
        // Neither the registration nor the entry may have been edited out of the target: the tree
        // has to equal the snapshot.
        EXPECT_EQ(testhilfe::BaumVon(ziel), vorher);
        w.reset();
        components::SetzeSprache(1);
    }
}

} // namespace
} // namespace veltocam::install

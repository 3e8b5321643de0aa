/*
 * Runs the real setup window through whole installations into a temporary home, clicking and
 * typing as a user would, and then compares the texts shown with the files, links and registry
 * entries written. A shared fixture builds the window, replaces its hooks for finding link
 * folders, starting the program and opening the help, and offers helpers that walk from page to
 * page. Message boxes are answered by an Antworter, which has to exist before the click that
 * raises the message and keeps the texts for comparison. The language and the registry file
 * outlive a single window, so the fixture resets both between tests.
 */
#include "components/language.h"
#include "install/items/installed_items.h"
#include "install/items/uninstall_data.h"
#include "install/wizard/setup_window.h"
#include "install_test_helpers.h"
#include "platform/ini_file.h"
#include "qtry_gtest.h"
#include "wizard_test_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::readBytes;

// Members are initialised in the order they are declared, and exe, home and links are built from
// tmp, so tmp has to stay first. The hooks of the window capture this fixture, which is why
// TearDown destroys the window while the members they use are still alive.
class SetupFenster : public ::testing::Test {
protected:
    TempFolder tmp{"setup"};
    fs::path exe = tmp.path() / "bin";
    fs::path home = tmp.path() / "home";
    // In order: start menu, desktop and autostart. Tests change this member to redirect or block a
    // link folder.
    LinkOrdner links{home / ".local/share/applications", home / "Desktop", home / ".config/autostart"};
    std::unique_ptr<TSetup2> w;
    std::vector<fs::path> gestartet, hilfe;

    void SetUp() override
    {
        // Fills the installation source that the window reads; the tests reach it as
        // exe/Setup-Files.
        testhilfe::SchreibeQuelle(exe);
        // Only the desktop folder is made beforehand, because setup does not create a missing one
        // but reports it, as the tests of failed steps show.
        fs::create_directories(links.desktop);
        // An entry left by an earlier test could make the window propose that installation's
        // folder instead of the default below home.
        fs::remove(RegistryDatei());
        neu();
    }
    void TearDown() override
    {
        schliessen();
        // The language is global to the process. Without this, a test that chose English would
        // leave the next one starting in English.
        components::SetzeSprache(1);
    }
    void schliessen() { w.reset(); }
    void neu()
    {
        // Destroys the old window first, so that two of them never exist side by side.
        schliessen();
        w = std::make_unique<TSetup2>(exe, home);
        // Reads links when it is called and ignores its flag, so a change made to links later
        // still takes effect, and both values of the flag lead into the temporary home.
        w->Dokument().LinkOrdnerSuchen = [this](bool) { return links; };
        // Records the path instead of starting anything, as the next hook does for the help.
        w->Dokument().ProgrammStarten = [this](const fs::path& p) { gestartet.push_back(p); };
        w->Dokument().HilfeOeffnen = [this](const fs::path& p) { hilfe.push_back(p); };
        w->show();
        // A failed ASSERT leaves only this helper, not the test that called it. The same holds for
        // the other helpers with an ASSERT.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    SetupSeite seite() const { return w->Dokument().Ablauf().Seite(); }
    template <typename T = QWidget>
    T* kind(const char* name) const
    {
        return testhilfe::Kind<T>(w.get(), name);
    }
    QPushButton* knopf(const char* name) const { return kind<QPushButton>(name); }
    void weiter() { testhilfe::Klick(knopf("Weiter")); }
    void zurueck() { testhilfe::Klick(knopf("Zurueck")); }
    // From the language page to the folder page.
    void bisOrdner(int sprache)
    {
        // Rows count from 0 and languages from 1: German is language 1 in row 0, English is
        // language 2 in row 1.
        testhilfe::ZeileKlicken(kind<QListWidget>("ListBoxSprache"), sprache - 1);
        // The three steps forward pass the language, the agreement and the information page. The
        // agreement lets the second one through only after "Ja".
        weiter();
        testhilfe::Klick(kind("RadioButtonJa"));
        weiter();
        weiter();
        ASSERT_EQ(seite(), SetupSeite::Ordner);
    }
    // From the folder page through the installation (answer the messages while it runs).
    void installiereIn(const fs::path& ordner, bool desktop, bool autostart)
    {
        // Typing replaces whatever folder was proposed, so the result does not depend on an
        // earlier installation.
        testhilfe::Eintippen(kind<QLineEdit>("Edit1"), QString::fromStdString(ordner.string()));
        weiter();
        ASSERT_EQ(seite(), SetupSeite::Optionen);
        testhilfe::Ankreuzen(kind<QCheckBox>("CheckBox4"), false); // ticked when the tests run as root
        testhilfe::Ankreuzen(kind<QCheckBox>("CheckBox1"), desktop);
        testhilfe::Ankreuzen(kind<QCheckBox>("CheckBox5"), autostart);
        // Twice forward: from the options to the start menu, whose proposed name is kept, and from
        // there to the summary.
        weiter();
        weiter();
        ASSERT_EQ(seite(), SetupSeite::Zusammenfassung);
        EXPECT_EQ(knopf("Weiter")->text(), components::AktSprache == 2 ? "&Install" : "&Installieren");
        // Runs the installation before it returns, so callers can look at the files and messages
        // right after this helper. Their Antworter must already exist by then.
        weiter();
    }
};

TEST_F(SetupFenster, ForwardNeedsALanguageAndTheAgreementAndGoingBackAsksForItAgain)
{
    EXPECT_EQ(seite(), SetupSeite::Sprache);
    EXPECT_FALSE(knopf("Weiter")->isEnabled());
    EXPECT_FALSE(knopf("Zurueck")->isVisible());
    // A click on the disabled button must change nothing.
    weiter();
    EXPECT_EQ(seite(), SetupSeite::Sprache);

    // Selecting the row is enough to switch the language. The texts follow at once, even on pages
    // not yet reached: CheckBox2 belongs to the last page.
    testhilfe::ZeileKlicken(kind<QListWidget>("ListBoxSprache"), 1);
    EXPECT_TRUE(knopf("Weiter")->isEnabled());
    EXPECT_EQ(components::AktSprache, 2);
    EXPECT_EQ(w->windowTitle(), "Setup - Velto");
    EXPECT_EQ(kind<QLabel>("LabelWillkommen")->text(), "Welcome to the installation wizard of \"Velto\"");
    EXPECT_EQ(knopf("Weiter")->text(), "&Next");
    EXPECT_EQ(kind<QCheckBox>("CheckBox2")->text(), "&Start Velto now");

    weiter();
    EXPECT_EQ(seite(), SetupSeite::Lizenz);
    EXPECT_FALSE(knopf("Weiter")->isEnabled());
    EXPECT_TRUE(kind<QRadioButton>("RadioButtonNein")->isChecked());
    // the English agreement, read through the RTF reader
    EXPECT_TRUE(kind<QTextEdit>("RichEdit1")->toPlainText().contains("license agreed with your supplier"));
    testhilfe::Klick(kind("RadioButtonJa"));
    EXPECT_TRUE(knopf("Weiter")->isEnabled());
    testhilfe::Klick(kind("RadioButtonNein"));
    EXPECT_FALSE(knopf("Weiter")->isEnabled());
    testhilfe::Klick(kind("RadioButtonJa"));
    weiter();
    EXPECT_EQ(seite(), SetupSeite::Information);
    EXPECT_FALSE(kind<QTextEdit>("RichEdit2")->toPlainText().isEmpty());

    // Going back to the agreement withdraws the consent, so "Nein" is ticked again and forward is
    // barred. The language, in contrast, stays chosen, which is why forward remains possible on
    // the first page.
    zurueck();
    EXPECT_EQ(seite(), SetupSeite::Lizenz);
    EXPECT_FALSE(knopf("Weiter")->isEnabled());
    EXPECT_TRUE(kind<QRadioButton>("RadioButtonNein")->isChecked());
    zurueck();
    EXPECT_EQ(seite(), SetupSeite::Sprache);
    EXPECT_FALSE(knopf("Zurueck")->isVisible());
    EXPECT_TRUE(knopf("Weiter")->isEnabled());
}

TEST_F(SetupFenster, TheFolderPageProposesTheHomeFolderAndRefusesFoldersThatCannotTakeAnInstallation)
{
    bisOrdner(1);
    const QString standard = QString::fromStdString((home / "VELTOCAM").string());
    EXPECT_EQ(kind<QLineEdit>("Edit1")->text(), standard);
    EXPECT_EQ(kind<QLabel>("LabelStandartOrdner")->text(), "Der Standard Pfad ist : " + standard + " (Empfohlen)");

    fs::create_directories(home / "vorhanden");
    struct Fall {
        fs::path ordner;
        QMessageBox::StandardButton antwort; // NoButton: no question expected
        const char* meldung;                 // part of the message, or nullptr
        SetupSeite danach;
    };
    // The cases run in this order on one window. The first five stay on the folder page, where the
    // next one types its folder; the last one moves on to the options and so has to remain last.
    // "Ja" to the question means going back, "Nein" means installing into the existing folder.
    const Fall faelle[] = {
        {"/", QMessageBox::Ok, "ist nicht erlaubt!", SetupSeite::Ordner},
        {home, QMessageBox::Ok, "ist nicht erlaubt!", SetupSeite::Ordner},
        {"/usr/lib", QMessageBox::Ok, "ist nicht erlaubt!", SetupSeite::Ordner},
        {"relativ/VELTOCAM", QMessageBox::Ok, "ist nicht erlaubt!", SetupSeite::Ordner},
        {home / "vorhanden", QMessageBox::Yes, "ist bereits vorhanden!", SetupSeite::Ordner},
        {home / "vorhanden", QMessageBox::No, "ist bereits vorhanden!", SetupSeite::Optionen},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.ordner.string() + " " + std::to_string(fall.antwort));
        // A new Antworter for each case, so that texte holds only this case's message.
        testhilfe::Antworter antworter;
        antworter.antworten = {fall.antwort};
        testhilfe::Eintippen(kind<QLineEdit>("Edit1"), QString::fromStdString(fall.ordner.string()));
        weiter();
        ASSERT_EQ(antworter.texte.size(), 1);
        EXPECT_TRUE(antworter.texte[0].contains(fall.meldung)) << antworter.texte[0].toStdString();
        EXPECT_EQ(seite(), fall.danach);
    }
    // installing over an existing folder writes the desktop and autostart links unnumbered
    EXPECT_FALSE(w->Dokument().Ablauf().Nummerieren());
    // The proposed start-menu name is the last part of the chosen folder: home/vorhanden gives
    // "vorhanden".
    EXPECT_EQ(kind<QLineEdit>("Edit2")->text(), "vorhanden");
    EXPECT_EQ(kind<QLabel>("LabelStandartVerkn")->text(), "Der Standard Ordner ist : vorhanden");

    // a new folder goes on without a question and numbers the links
    neu();
    bisOrdner(1);
    // No answer is prepared, since none should be needed; a question would show up in texte.
    testhilfe::Antworter antworter;
    testhilfe::Eintippen(kind<QLineEdit>("Edit1"), QString::fromStdString((home / "neu/VELTOCAM").string()));
    weiter();
    EXPECT_TRUE(antworter.texte.isEmpty());
    EXPECT_EQ(seite(), SetupSeite::Optionen);
    EXPECT_TRUE(w->Dokument().Ablauf().Nummerieren());
}

TEST_F(SetupFenster, AGermanInstallationWritesItsItemsAndTheUninstallDataLineByLine)
{
    // This folder is the single row expected in the start-menu list further down.
    fs::create_directories(links.startmenue / "Werkzeuge");
    bisOrdner(1);
    const fs::path f = home / "Programme/VELTOCAM";
    testhilfe::Antworter antworter;
    testhilfe::Eintippen(kind<QLineEdit>("Edit1"), QString::fromStdString(f.string()));
    weiter();
    // The option is ticked and can be changed only when the tests run as root. It is then cleared,
    // so that the rest of the test runs alike for every user.
    EXPECT_EQ(kind<QCheckBox>("CheckBox4")->isChecked(), ::geteuid() == 0);
    EXPECT_EQ(kind<QCheckBox>("CheckBox4")->isEnabled(), ::geteuid() == 0);
    testhilfe::Ankreuzen(kind<QCheckBox>("CheckBox4"), false);
    testhilfe::Ankreuzen(kind<QCheckBox>("CheckBox1"), true);
    testhilfe::Ankreuzen(kind<QCheckBox>("CheckBox5"), false);
    weiter();
    ASSERT_EQ(seite(), SetupSeite::Startmenue);
    EXPECT_EQ(kind<QListWidget>("ListBoxStartMenue")->count(), 1);
    EXPECT_EQ(kind<QLineEdit>("Edit2")->text(), "VELTOCAM");
    weiter();
    const QString s = QString::fromStdString((links.startmenue / "VELTOCAM").string());
    // Only chosen options are listed: the desktop link appears, the unticked autostart does not.
    EXPECT_EQ(kind<QPlainTextEdit>("Zusammenfassung")->toPlainText(),
              "Zusammenfassung:\n\n    Installationsverzeichnis:\n        " + QString::fromStdString(f.string()) +
                  "\n\n    Startmenüordner:\n        " + s +
                  "\n\n    Sonstige Einstellungen:\n        Desktop Verknüpfung erstellen");
    weiter();

    // A run without errors shows exactly one message, the final one.
    EXPECT_EQ(antworter.texte, QStringList{"Setup hat alle Dateien erfolgreich installiert!"});
    ASSERT_EQ(seite(), SetupSeite::Abschluss);
    EXPECT_FALSE(knopf("Abbrechen")->isVisible());
    EXPECT_FALSE(knopf("Zurueck")->isVisible());
    EXPECT_TRUE(kind<QTextEdit>("RichEdit3")->toPlainText().contains("VELTOCAM"));

    const std::string m = (links.startmenue / "VELTOCAM").string();
    // Compares bytes, so line order, CRLF ends and spaces all count. \xFC is the ü in code page
    // 1252, while the sources are in UTF-8. The lines are the folder with a closing slash, then
    // the links for program, help, uninstaller, desktop and autostart. A link that was not chosen
    // keeps its line and holds a single space after the usual separator, so the position of the
    // others does not shift.
    EXPECT_EQ(readBytes(f / "UNINSTALL.DAT"),
              "Ordner: " + f.string() + "/\r\n" +                                   //
                  "Verkn\xFC: " + m + "/Velto.desktop\r\n" +                        //
                  "Verkn\xFC: " + m + "/Velto Hilfe.desktop\r\n" +                  //
                  "Verkn\xFC: " + m + "/Deinstallation Velto.desktop\r\n" +         //
                  "Verkn\xFC: " + (links.desktop / "Velto.desktop").string() + "\r\n" + //
                  "Verkn\xFC:  \r\n");
    // The .EX_ files of the source must arrive under their plain names, executable for the owner
    // and with no .EX_ copy beside them.
    for (const char* programm : {"veltocam", "tamouninstall"}) {
        EXPECT_TRUE(fs::is_regular_file(f / programm)) << programm;
        EXPECT_NE(fs::status(f / programm).permissions() & fs::perms::owner_exec, fs::perms::none) << programm;
        EXPECT_FALSE(fs::exists(f / (std::string(programm) + ".EX_"))) << programm;
    }
    EXPECT_EQ(platform::IniDatei(f / "VELTOCAM.INI").ReadInteger("Sprache", "SpracheID", 0), 1);
    // The registry entry leads to the uninstaller in the new folder, and a later setup finds this
    // installation through it.
    EXPECT_EQ(LeseDeinstallString(RegistryDatei()), f / "tamouninstall");
    EXPECT_FALSE(fs::exists(links.autostart / "Velto.desktop"));

    // finish: both boxes ticked start the program and open the help; back once and on again
    weiter();
    ASSERT_EQ(seite(), SetupSeite::Ende);
    EXPECT_EQ(knopf("Weiter")->text(), "&Beenden");
    zurueck();
    EXPECT_EQ(seite(), SetupSeite::Abschluss);
    weiter();
    testhilfe::Ankreuzen(kind<QCheckBox>("CheckBox2"), true);
    testhilfe::Ankreuzen(kind<QCheckBox>("CheckBox3"), true);
    weiter();
    // The last page was entered twice, yet each list holds one path: the program and the help are
    // opened by the final click, not on reaching the page.
    EXPECT_EQ(gestartet, std::vector<fs::path>{f / "veltocam"});
    EXPECT_EQ(hilfe, std::vector<fs::path>{f / "HILFE/index.html"});
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(antworter.texte.size() == 1) << "closing after the finish page asks nothing";
}

TEST_F(SetupFenster, AnEnglishInstallationNumbersADesktopLinkOfAnotherInstallationUnlessReinstalling)
{
    // A link of the same name that this installation did not make. Since f is new, setup may not
    // overwrite it and moves on to "Velto - 1.desktop", while the free autostart name stays plain.
    testhilfe::SchreibeDatei(links.desktop / "Velto.desktop", "fremd");
    const fs::path f = home / "VELTOCAM-2";
    {
        bisOrdner(2);
        testhilfe::Antworter antworter;
        installiereIn(f, true, true);
        EXPECT_EQ(antworter.texte, QStringList{"Setup has installed all files successfully!"});
    }
    const auto daten = LeseDeinstallDaten(f / "UNINSTALL.DAT");
    ASSERT_TRUE(daten);
    EXPECT_EQ(daten->desktopLink, links.desktop / "Velto - 1.desktop");
    EXPECT_EQ(daten->autostartLink, links.autostart / "Velto.desktop");
    EXPECT_EQ(daten->hilfeLink.filename(), "Velto Help.desktop");
    EXPECT_EQ(daten->deinstallLink.filename(), "Unistall Velto.desktop");
    EXPECT_EQ(readBytes(links.desktop / "Velto.desktop"), "fremd");
    EXPECT_EQ(platform::IniDatei(f / "VELTOCAM.INI").ReadInteger("Sprache", "SpracheID", 0), 2);
    // desktop-file-validate is the freedesktop.org checker for such files and must be available on
    // the machine running the test; exit status 0 means that the link is valid.
    for (const fs::path& link : {daten->programmLink, daten->hilfeLink, daten->deinstallLink, daten->desktopLink})
        EXPECT_EQ(testhilfe::starteProgramm({"desktop-file-validate", link.string()}), 0) << link;

    // the same folder again ("Nein" to going back): the plain name, overwritten; the settings
    // of the installation stay, with the new language
    platform::IniDatei(f / "VELTOCAM.INI").WriteString("Sonstiges", "Firmenname", "Werkstatt Nord");
    neu();
    bisOrdner(2);
    // the earlier installation is proposed
    EXPECT_EQ(kind<QLineEdit>("Edit1")->text(), QString::fromStdString(f.string()));
    testhilfe::Antworter antworter;
    antworter.antworten = {QMessageBox::No};
    // Because f exists now, the numbering is off. The desktop link takes the plain name and
    // replaces the foreign file, so its target is checked on the next lines.
    installiereIn(f, true, false);
    EXPECT_EQ(LeseDeinstallDaten(f / "UNINSTALL.DAT")->desktopLink, links.desktop / "Velto.desktop");
    EXPECT_EQ(LinkZiel(links.desktop / "Velto.desktop"), f / "veltocam");
    // The company name written between the two runs must survive the second one, so setup may not
    // replace an existing VELTOCAM.INI with the shipped one.
    platform::IniDatei ini(f / "VELTOCAM.INI");
    EXPECT_EQ(ini.ReadString("Sonstiges", "Firmenname", ""), "Werkstatt Nord");
    EXPECT_EQ(ini.ReadInteger("Sprache", "SpracheID", 0), 2);
}

// The text of the last page names the desktop link only when one was made: not when the user
// chose none, nor for a home without a desktop folder; in German and in English.
TEST_F(SetupFenster, TheLastPageNamesTheDesktopLinkOnlyWhenOneWasMade)
{
    struct Fall {
        int sprache;
        bool gewaehlt;
        bool desktopOrdner;
        const char* startSatz;
    };
    const char* const mitLinkDe = "Sie starten VELTOCAM über den Eintrag „Velto“ im Startmenü oder über die Desktop-Verknüpfung.";
    const char* const ohneLinkDe = "Sie starten VELTOCAM über den Eintrag „Velto“ im Startmenü.";
    const char* const mitLinkEn = "Start VELTOCAM from the entry “Velto” in the start menu or from the desktop link.";
    const char* const ohneLinkEn = "Start VELTOCAM from the entry “Velto” in the start menu.";
    // For each language: link made, link not chosen, and link chosen without a desktop folder. The
    // last two must give the same sentence.
    const Fall faelle[] = {
        {1, true, true, mitLinkDe},  {1, false, true, ohneLinkDe}, {1, true, false, ohneLinkDe},
        {2, true, true, mitLinkEn},  {2, false, true, ohneLinkEn}, {2, true, false, ohneLinkEn},
    };
    int nummer = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.sprache) + (fall.gewaehlt ? " chosen" : " not chosen") +
                     (fall.desktopOrdner ? "" : ", no desktop folder"));
        // Starts each case with an empty desktop or none. A Velto.desktop from the case before
        // would push the new link to a numbered name and make the check for the plain name true
        // even where no link was made.
        fs::remove_all(links.desktop);
        if (fall.desktopOrdner)
            fs::create_directories(links.desktop);
        neu();
        bisOrdner(fall.sprache);
        testhilfe::Antworter antworter;
        // A folder of its own for each case, VELTOCAM-1 to VELTOCAM-6, so the question about an
        // existing folder, for which no answer is prepared, does not come up.
        installiereIn(home / ("VELTOCAM-" + std::to_string(++nummer)), fall.gewaehlt, false);
        ASSERT_EQ(seite(), SetupSeite::Abschluss);
        const bool gemacht = fs::exists(links.desktop / "Velto.desktop");
        EXPECT_EQ(gemacht, fall.gewaehlt && fall.desktopOrdner);
        const QString text = kind<QTextEdit>("RichEdit3")->toPlainText();
        // Compares whole lines. The sentence has to stand alone on its line, so additions before
        // or after it are noticed.
        EXPECT_TRUE(text.split(QChar('\n')).contains(QString::fromUtf8(fall.startSatz))) << text.toStdString();
        // Beyond the expected sentence, the word may not turn up anywhere in the text in any
        // spelling of upper and lower case unless the link exists.
        EXPECT_EQ(text.contains(QStringLiteral("desktop"), Qt::CaseInsensitive), gemacht) << text.toStdString();
    }
}

// Every failed step has its message and is named again in the final message, wholly in the
// language chosen: a home without a desktop folder (nothing unexpected, said plainly), a folder
// where the desktop link should go, and a start-menu folder that cannot be made beside a missing
// desktop. The finish page offers only the links that were made.
TEST_F(SetupFenster, AFailedStepIsReportedAndTheEndNamesEveryFailureInTheLanguageChosen)
{
    const fs::path f = home / "VELTOCAM";
    // The folder exists before the first case, so each run begins with the question about it. This
    // also turns the numbering off: setup then insists on the plain name Velto.desktop, and a
    // folder of that name is truly in the way.
    fs::create_directories(f);
    // The last case redirects links.startmenue; this copy brings the original folders back before
    // each case.
    const LinkOrdner vorgabe = links;
    const QString desktop = QString::fromStdString(links.desktop.string());
    const QString link = QString::fromStdString((links.desktop / "Velto.desktop").string());
    const QString programm = QString::fromStdString((f / "veltocam").string());
    const QString versperrt = QString::fromStdString((home / "gesperrt/applications").string());
    // Takes the wording from the system at run time, because it can differ between platforms.
    const QString istOrdner = QString::fromStdString(std::make_error_code(std::errc::is_a_directory).message());
    struct Fall {
        const char* wie;
        int sprache;
        // Called only after the folders have been reset. It captures by reference and so changes
        // the fixture's current links.
        std::function<void()> vorbereiten;
        QStringList meldungen; // the steps' messages and the final one
        QString endeSeite;     // the text of the finish page
    };
    // A missing desktop folder gets a plain sentence, while a failure of the system gets the
    // "unexpected error" text with its cause. The final message repeats each failed step after its
    // label. The finish page then mentions the start menu alone, or, when no link at all was made,
    // the full path of the program.
    const Fall faelle[] = {
        {"no desktop folder", 1, [&] { fs::remove_all(links.desktop); },
         {"Die Desktop-Verknüpfung wurde nicht erstellt: den Ordner " + desktop + " gibt es nicht.",
          "Setup wurde mit Fehlern beendet! Nicht alle Einstellungen konnten vorgenommen werden.\n\n"
          "Nicht vorgenommen:\n    Desktop-Verknüpfung: " + desktop + ": den Ordner gibt es nicht"},
         "Velto wurde auf Ihrem Computer installiert. Das Programm kann über die Verknüpfung im Startmenü gestartet "
         "werden. Klicken Sie auf \"Beenden\", um Setup zu verlassen."},
        {"no desktop folder, English", 2, [&] { fs::remove_all(links.desktop); },
         {"The desktop link was not created: there is no folder " + desktop + ".",
          "Setup has ended with errors! Not every setting could be made.\n\n"
          "Not done:\n    Desktop link: " + desktop + ": the folder does not exist"},
         "Velto has been installed on your computer. The program can be started through its link in the start menu. "
         "Click \"Finish\" to leave Setup."},
        {"a folder in the way of the desktop link", 1, [&] { fs::create_directories(links.desktop / "Velto.desktop"); },
         {"Unerwarteter Fehler, die Desktop-Verknüpfung konnte nicht erstellt werden!\n\r\n\r" + link +
              ": Fehler des Systems (" + istOrdner + ")",
          "Setup wurde mit Fehlern beendet! Nicht alle Einstellungen konnten vorgenommen werden.\n\n"
          "Nicht vorgenommen:\n    Desktop-Verknüpfung: " + link + ": Fehler des Systems (" + istOrdner + ")"},
         "Velto wurde auf Ihrem Computer installiert. Das Programm kann über die Verknüpfung im Startmenü gestartet "
         "werden. Klicken Sie auf \"Beenden\", um Setup zu verlassen."},
        {"a folder in the way of the desktop link, English", 2,
         [&] { fs::create_directories(links.desktop / "Velto.desktop"); },
         {"Unexpected error, the desktop link could not be created!\n\r\n\r" + link + ": system error (" + istOrdner +
              ")",
          "Setup has ended with errors! Not every setting could be made.\n\n"
          "Not done:\n    Desktop link: " + link + ": system error (" + istOrdner + ")"},
         "Velto has been installed on your computer. The program can be started through its link in the start menu. "
         "Click \"Finish\" to leave Setup."},
        {"no start menu and no desktop", 1,
         [&] {
             fs::remove_all(links.desktop);
             // A regular file where a parent folder is needed: gesperrt/applications can then not
             // be created, even by root. All three start-menu links fail on it and name that
             // folder, so this case expects four step messages before the final one.
             testhilfe::SchreibeDatei(home / "gesperrt", "eine Datei, kein Ordner");
             links.startmenue = home / "gesperrt/applications";
         },
         {"Unerwarteter Fehler, die Programm-Verknüpfung konnte nicht erstellt werden!\n\r\n\r" + versperrt +
              ": den Ordner gibt es nicht",
          "Unerwarteter Fehler, die Hilfe-Verknüpfung konnte nicht erstellt werden!\n\r\n\r" + versperrt +
              ": den Ordner gibt es nicht",
          "Unerwarteter Fehler, die Deinstallations-Verknüpfung konnte nicht erstellt werden!\n\r\n\r" + versperrt +
              ": den Ordner gibt es nicht",
          "Die Desktop-Verknüpfung wurde nicht erstellt: den Ordner " + desktop + " gibt es nicht.",
          "Setup wurde mit Fehlern beendet! Nicht alle Einstellungen konnten vorgenommen werden.\n\n"
          "Nicht vorgenommen:\n    Programm-Verknüpfung: " + versperrt + ": den Ordner gibt es nicht\n"
          "    Hilfe-Verknüpfung: " + versperrt + ": den Ordner gibt es nicht\n"
          "    Deinstallations-Verknüpfung: " + versperrt + ": den Ordner gibt es nicht\n"
          "    Desktop-Verknüpfung: " + desktop + ": den Ordner gibt es nicht"},
         "Velto wurde auf Ihrem Computer installiert. Das Programm kann mit " + programm +
             " gestartet werden. Klicken Sie auf \"Beenden\", um Setup zu verlassen."},
    };
    // The order matters at the end: the check of UNINSTALL.DAT after the loop reads what the last
    // case wrote, the one with neither start menu nor desktop.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        links = vorgabe;
        fs::remove_all(links.desktop);
        fs::create_directories(links.desktop);
        fall.vorbereiten();
        neu();
        bisOrdner(fall.sprache);
        testhilfe::Antworter antworter;
        antworter.antworten = {QMessageBox::No}; // install over the existing folder
        installiereIn(f, true, false);
        // Has to stop the test here, because the first text is the question about the existing
        // folder and mid(1) leaves it out of the comparison.
        ASSERT_FALSE(antworter.texte.isEmpty());
        EXPECT_EQ(antworter.texte.mid(1), fall.meldungen);
        // the rest is installed; the wizard goes on to a finish page that says nothing untrue
        EXPECT_EQ(seite(), SetupSeite::Abschluss);
        EXPECT_TRUE(fs::exists(f / "veltocam"));
        EXPECT_EQ(kind<QLabel>("LabelEnde2")->text(), fall.endeSeite);
        // Each case then builds its window from German, whatever language the one before had
        // chosen.
        components::SetzeSprache(1);
    }
    // line 5 empty (chosen, but no folder), line 6 not chosen
    EXPECT_TRUE(readBytes(f / "UNINSTALL.DAT").ends_with("Velto.desktop\r\nVerkn\xFC: \r\nVerkn\xFC:  \r\n"));
    // with every link made the finish page names them all
    links = vorgabe;
    // The repeated runs used the same desktop, so it is emptied once more to let the link be made
    // without hindrance.
    fs::remove_all(links.desktop);
    fs::create_directories(links.desktop);
    neu();
    bisOrdner(1);
    testhilfe::Antworter antworter;
    antworter.antworten = {QMessageBox::No};
    installiereIn(f, true, false);
    // Only the question comes before the success message: no step failed this time.
    EXPECT_EQ(antworter.texte.mid(1), QStringList{"Setup hat alle Dateien erfolgreich installiert!"});
    EXPECT_EQ(kind<QLabel>("LabelEnde2")->text(),
              "Velto wurde auf Ihrem Computer installiert. Das Programm kann über die Verknüpfungen im Startmenü und "
              "auf dem Desktop gestartet werden. Klicken Sie auf \"Beenden\", um Setup zu verlassen.");
}

// The settings folder is a link to a folder of the user's: neither the uninstall entry nor
// the registration of the nesting library is written through it, and the final message names
// both, wholly in the language chosen.
TEST_F(SetupFenster, ASettingsFolderThatIsALinkGetsNoEntryAndTheEndNamesWhatWasNotEntered)
{
    // Places the settings below the temporary home; the messages checked further down name
    // components.ini and registry.ini in that place.
    testhilfe::EinstellungsWurzel wurzel(home / ".config");
    const fs::path einstellungen = home / ".config/VELTOCAM";
    const fs::path ziel = tmp.path() / "sync/veltocam";
    testhilfe::SchreibeDatei(einstellungen / "VELTOCAMUSER.INI", "[Benutzer]\r\nName=Werkstatt\r\n");
    // From here on, einstellungen is a symbolic link to ziel, so a write through it would land in
    // the user's own folder.
    testhilfe::EinstellungsOrdnerVerlinken(einstellungen, ziel);
    // the library is only looked at, never loaded, while its registry lies behind the link
    testhilfe::SchreibeDatei(exe / "Setup-Files/libplazor.so", "bibliothek");
    // Taken before any installation and compared after each, so that a changed or added file in
    // the target is noticed.
    const testhilfe::Baum vorher = testhilfe::BaumVon(ziel);
    // Each language gets its own folder. Neither exists beforehand, so no question precedes the
    // final message.
    const struct {
        int sprache;
        const char* ordner;
        const char* kopf; // the message up to the list
        const char* registrierung; // %1 the file, %2 the library, %3 the link
        const char* eintrag;       // %1 the file, %2 the uninstaller, %3 the link
    } faelle[] = {
        {1, "VELTOCAM",
         "Setup wurde mit Fehlern beendet! Nicht alle Einstellungen konnten vorgenommen werden.\n\nNicht eingetragen, "
         "weil der Einstellungsordner eine symbolische Verknüpfung ist (ihr Ziel bleibt, wie es ist):",
         "%1: die Registrierung von %2, nicht durch die Verknüpfung %3 geschrieben",
         "%1: der Deinstallationseintrag für %2, nicht durch die Verknüpfung %3 geschrieben"},
        {2, "VELTOCAM-EN",
         "Setup has ended with errors! Not every setting could be made.\n\nNot entered, because the settings folder "
         "is a symbolic link (its target is left as it is):",
         "%1: the registration of %2, not written through the link %3",
         "%1: the uninstall entry naming %2, not written through the link %3"},
    };
    const auto p = [](const fs::path& pfad) { return QString::fromStdString(pfad.string()); };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.sprache);
        neu(); // the window takes the registry file of this settings root
        bisOrdner(fall.sprache);
        const fs::path f = home / fall.ordner;
        testhilfe::Antworter antworter;
        installiereIn(f, true, false);

        const QString link = p(einstellungen);
        // The list must hold this one message, with the registration named before the uninstall
        // entry. Calling arg() with three values replaces %1 to %3 in one pass, so a percent sign
        // inside a path would not be taken for another placeholder.
        EXPECT_EQ(antworter.texte,
                  QStringList{QString::fromUtf8(fall.kopf) + "\n    " +
                              QString::fromUtf8(fall.registrierung)
                                  .arg(p(einstellungen / "components.ini"), p(f / "libplazor.so"), link) +
                              "\n    " +
                              QString::fromUtf8(fall.eintrag)
                                  .arg(p(einstellungen / "registry.ini"), p(f / "tamouninstall"), link)});
        // the installation goes on; the link's target is as it was
        EXPECT_EQ(seite(), SetupSeite::Abschluss);
        EXPECT_TRUE(fs::is_regular_file(f / "veltocam"));
        EXPECT_TRUE(fs::is_regular_file(f / "UNINSTALL.DAT"));
        // The link itself must survive too: replacing it with a real folder would leave the target
        // unchanged and still detach the user's settings.
        EXPECT_TRUE(fs::is_symlink(einstellungen));
        EXPECT_EQ(testhilfe::BaumVon(ziel), vorher);
    }
}

TEST_F(SetupFenster, AMissingAgreementEndsTheSetupAndClosingEarlierAsks)
{
    {
        // Closing before the installation asks for confirmation, in German as long as no language
        // has been chosen. "Nein" keeps the window open for the second half of the test.
        testhilfe::Antworter antworter;
        antworter.antworten = {QMessageBox::No};
        w->close();
        EXPECT_EQ(antworter.texte, QStringList{"Das Programm ist noch nicht Installiert!\n\r\n\rSetup wirklich abbrechen?"});
        EXPECT_TRUE(w->isVisible());
    }
    // Removing the file while the window is already open is early enough, since the agreement is
    // loaded only on leaving the language page.
    fs::remove(exe / "Setup-Files/LIZENZ.RTF");
    testhilfe::Antworter antworter;
    testhilfe::ZeileKlicken(kind<QListWidget>("ListBoxSprache"), 0);
    weiter();
    // One text only: when setup gives up by itself, the window closes without the question that an
    // early close raises.
    EXPECT_EQ(antworter.texte, QStringList{"Unerwarteter Fehler, die Lizenzdatei kann nicht geöffnet werden!\n\r\n\r"
                                           "Setup wird abgebrochen!"});
    EXPECT_FALSE(w->isVisible());
}

} // namespace
} // namespace veltocam::install

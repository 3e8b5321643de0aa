/*
 * Drives the main window through complete starts and ends in temporary folders and checks what
 * appears on screen and what is left on disk. LeseUndSetzeDaten performs the start and may open
 * modal dialogs before it returns, so whatever answers them has to be set up before that call.
 * Closing the window writes the final state, which the tests read back from the INI files.
 * Settings, passwords, window factories, language and the open INI files are shared by the whole
 * process, so the fixture resets them and tests with several starts close the files in between
 * where a fresh read matters.
 */
#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "press_control.h"
#include "dialog_helper.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "shell/error_report.h"
#include "shell/help_window.h"
#include "shell/info_windows.h"
#include "shell/instance_folder.h"
#include "shell/main_window.h"
#include "shell/passwords.h"
#include "shell/program_start.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "shell/window_texts.h"
#include "platform/language_texts.h"
#include "test_folders.h"
#include "texttools/error_protocol_window.h"

namespace fs = std::filesystem;
using namespace veltocam::shell;
namespace platform = veltocam::platform;
using shell_test::DialogAntwort;
using veltocam::testing::readBytes;

namespace program_start_test {

// Gives each test folders of its own and resets the process-wide state on both sides of it,
// because a main window leaves its settings, passwords and open INI files behind when it is
// destroyed.
class Programmstart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closed before the program folder changes, so that no INI object of the previous folder
        // is carried into this test.
        SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        Einstellungen() = ProgrammEinstellungen{};
        Passwoerter() = PasswortZustand{};
        // A read error during a start suppresses the backup, so the switch has to be on again for
        // the next test.
        SicherungErlaubt() = true;
        QApplication::setApplicationName("Velto");
        fs::remove_all(platform::AnwendungsDatenOrdner());
    }
    void TearDown() override
    {
        SchliesseIniDateien();
        Passwoerter() = PasswortZustand{};
        // The factories installed by a test create that test's own widgets and would otherwise
        // still be in place for later tests.
        Fabriken() = FensterFabriken{};
        platform::AktSprache = 1;
    }
    fs::path Ini() const { return ordner.programFolder() / "VELTOCAM.INI"; }
    fs::path Sicherung() const { return ordner.programFolder() / "VELTOCAM-Sicherung.INI"; }
    veltocam::testing::TestFolders ordner;
};

class KinderZaehler : public QWidget, public IArbeitsFenster {
public:
    explicit KinderZaehler(const QString& t) { setWindowTitle(t); }
    void SetzeFensterBereit() override {}
    void FormResize() override {}
    void SetzeDaten(QObject*) override {}
    void SetzeEinstellungenNachOptionen() override {}
    void SetzePopupMenueDatei(const QPoint&) override {}
};

} // namespace program_start_test

using shell_test::DrueckeKnopf;
using program_start_test::KinderZaehler;
using program_start_test::Programmstart;

TEST_F(Programmstart, FirstStartCreatesTheSettingsAndTheSecondMakesTheBackup)
{
    // Created before the start so that the error reported there can be recorded; the test later
    // expects four lines for that one message.
    veltocam::texttools::TFehlerP protokoll;
    {
        THauptF haupt;
        QString meldung;
        // Runs inside the message's modal loop, while LeseUndSetzeDaten is still waiting. The text
        // has to be copied before OK ends the dialog.
        DialogAntwort antwort([&](QWidget* d) {
            meldung = static_cast<TMeldungsDialog*>(d)->Text();
            DrueckeKnopf(d, "OK");
        });
        ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
        ASSERT_EQ(antwort.gesehen, 1);
        EXPECT_TRUE(meldung.contains("Fehler (150) Die Programm-Optionen-Datei(INI) ist nicht vorhanden!"));
        EXPECT_TRUE(meldung.contains("Es wird eine neue Datei mit Standardoptionen erstellt!"));
        EXPECT_TRUE(meldung.contains("Lesen Sie die Hilfestellung!!!"));
        EXPECT_EQ(protokoll.ProtokollZeilen().size(), 4);
        EXPECT_TRUE(fs::exists(Ini()));
        // The start that had to create the settings file makes no backup of it.
        EXPECT_FALSE(fs::exists(Sicherung()));
        const std::string ini = readBytes(Ini());
        EXPECT_NE(ini.find("[Sonstiges]"), std::string::npos);
        EXPECT_NE(ini.find("[Sprache]"), std::string::npos);
        EXPECT_NE(ini.find("Status=0"), std::string::npos);  // while running
        EXPECT_TRUE(haupt.Bereit);
        EXPECT_TRUE(haupt.windowTitle().startsWith("Velto        "));
        EXPECT_TRUE(haupt.windowTitle().contains("    KW "));
        haupt.close();
    }
    // Closing turns Status from 0 into 1, so a file still holding 0 tells of a run that did not
    // end properly.
    EXPECT_NE(readBytes(Ini()).find("Status=1"), std::string::npos);
    EXPECT_FALSE(fs::exists(Sicherung()));

    // Closing the files and switching the backup on again puts the process into the state of a new
    // program run, so the second start reads from disk.
    SchliesseIniDateien();
    SicherungErlaubt() = true;
    {
        THauptF haupt;
        DialogAntwort keine([](QWidget* d) { d->close(); });
        ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
        // Gives a message that opens with a delay the chance to appear and be counted.
        QTest::qWait(40);
        EXPECT_EQ(keine.gesehen, 0);
        EXPECT_TRUE(fs::exists(Sicherung()));
        haupt.close();
    }
}

TEST_F(Programmstart, TheSplashNeverCoversTheFirstMessageWhoseHelpOpensAtItsTopic)
{
    const fs::path hilfe = ordner.programFolder() / "HILFE";
    fs::create_directories(hilfe);
    std::ofstream(hilfe / "index.html") << "<h1>Inhalt</h1>";
    std::ofstream(hilfe / "fehler.html") << "<h1>Fehlermeldungen</h1>";
    // Maps a help context number to a page. The message's help button has to end up on this page
    // and not on index.html.
    std::ofstream(hilfe / "kontexte.txt") << "8425=fehler.html\n";
    veltocam::texttools::TFehlerP protokoll;
    THauptF haupt;
    haupt.show();
    TStartBox splash;
    SetzeStartBox(&splash);
    splash.show();
    ASSERT_TRUE(splash.isVisible());

    // Starts as true so that the check below also fails if the handler never ran.
    bool splashWaehrendMeldung = true;
    QString hilfeSeite;
    bool hilfeBedienbar = false;
    DialogAntwort antwort([&](QWidget* d) {
        // Read before any button is pressed, while the message is the only dialog this start has
        // opened.
        splashWaehrendMeldung = splash.isVisible();
        DrueckeKnopf(d, "Hilfe");
        if (THilfeFenster* f = HilfeFenster()) {
            hilfeSeite = f->Browser()->source().fileName();
            // the help can be used while the message is still open: it belongs to the message
            hilfeBedienbar = f->isVisible() && f->parentWidget() == d;
        }
        DrueckeKnopf(d, "OK");
    });
    ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
    ASSERT_EQ(antwort.gesehen, 1);
    EXPECT_FALSE(splashWaehrendMeldung);
    EXPECT_EQ(hilfeSeite, "fehler.html");
    EXPECT_TRUE(hilfeBedienbar);

    // The help stays open after the message as a window of its own; the splash comes back
    // when it is gone too.
    ASSERT_TRUE(HilfeFenster());
    EXPECT_TRUE(HilfeFenster()->isVisible());
    // No parent any more: as a child of the message the help would have been destroyed along with
    // it.
    EXPECT_EQ(HilfeFenster()->parentWidget(), nullptr);
    EXPECT_FALSE(splash.isVisible());
    HilfeFenster()->close();
    // The splash returns through the event loop, not inside close(), so events must run before the
    // check.
    QTest::qWait(20);
    EXPECT_TRUE(splash.isVisible());

    // Hidden by the start while it stands aside, it stays hidden when the other window goes.
    QDialog anderes(&haupt);
    anderes.show();
    QTest::qWait(20);
    EXPECT_FALSE(splash.isVisible());
    // An explicit hide while the splash is already standing aside must cancel its return;
    // otherwise closing the other dialog would show it again.
    splash.hide();
    anderes.close();
    QTest::qWait(20);
    EXPECT_FALSE(splash.isVisible());
    // The splash is a local object, so its registration is withdrawn before it is destroyed.
    SetzeStartBox(nullptr);
    haupt.close();
}

TEST_F(Programmstart, TheMainWindowsPlaceIsSavedAtTheEndAndRestoredAsTheSwitchSays)
{
    veltocam::texttools::TFehlerP protokoll;
    // Shared by both starts. The answering object lives only for the length of the lambda and
    // simply stays idle on the second start, when the settings file exists.
    const auto starte = [](THauptF& haupt) {
        DialogAntwort antwort([](QWidget* d) { DrueckeKnopf(d, "OK"); }); // error 150 on the first start
        haupt.show();
        EXPECT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
        QTest::qWait(20);
    };
    {
        THauptF haupt;
        starte(haupt);
        // The normal state is set first, since the saved values below are those of an unmaximised
        // window.
        haupt.setWindowState(Qt::WindowNoState);
        haupt.setGeometry(130, 110, 900, 640);
        QTest::qWait(20);
        haupt.close();
    }
    const std::string user = readBytes(UserIni().FileName());
    EXPECT_NE(user.find("Width=900\r\n"), std::string::npos) << user;
    EXPECT_NE(user.find("Height=640\r\n"), std::string::npos);
    EXPECT_NE(user.find("WindowState=wsNormal\r\n"), std::string::npos);
    // Makes the second start fetch the place from disk instead of from an INI object that is still
    // open.
    SchliesseIniDateien();
    {
        THauptF haupt;
        starte(haupt);
        QTest::qWait(20);
        EXPECT_EQ(haupt.windowState(), Qt::WindowNoState);
        EXPECT_EQ(haupt.geometry(), QRect(130, 110, 900, 640));
        // Switched off, the end leaves the saved place alone.
        Einstellungen().AnsichtHauptFensterPosUndGroeseSichern1 = false;
        haupt.setGeometry(200, 150, 700, 500);
        QTest::qWait(20);
        haupt.close();
    }
    // Had the place been saved again, the width would now read 700.
    EXPECT_NE(readBytes(UserIni().FileName()).find("Width=900\r\n"), std::string::npos);
}

TEST_F(Programmstart, MissingSettingsMessageIsWhollyTranslated)
{
    veltocam::texttools::TFehlerP protokoll;
    // Set before the main window exists; there is no INI file yet that could bring another
    // language.
    platform::AktSprache = 2;
    QString meldung;
    {
        THauptF haupt;
        DialogAntwort antwort([&](QWidget* d) {
            meldung = static_cast<TMeldungsDialog*>(d)->Text();
            DrueckeKnopf(d, "OK");
        });
        // Kept in a variable and asserted only after the language is German again, because a
        // failing ASSERT leaves the function at once.
        const bool gestartet = haupt.LeseUndSetzeDaten({}, nullptr);
        // the labels are texts of the shared-variables module
        EXPECT_EQ(ModulText("Doku_VAR", 57, "Wann: "), QStringLiteral("When : "));
        platform::AktSprache = 1;
        ASSERT_TRUE(gestartet);
        haupt.close();
    }
    EXPECT_TRUE(meldung.contains("Error (150) The program options file (INI) does not exist!")) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains("Settings... may have other values!"));
    EXPECT_FALSE(meldung.contains("Fehler"));
    // the protocol's labels come in the same language
    ASSERT_EQ(protokoll.ProtokollZeilen().size(), 4);
    EXPECT_TRUE(protokoll.ProtokollZeilen()[0].startsWith("When : "));
    EXPECT_TRUE(protokoll.ProtokollZeilen()[2].startsWith("What : Error (150) "));
}

TEST_F(Programmstart, ReadErrorBeforeTheBackupSuppressesIt)
{
    std::ofstream(Ini(), std::ios::binary) << "[Sprache]\r\nSpracheID=1\r\n";  // no Firmenname
    THauptF haupt;
    DialogAntwort antwort([](QWidget* d) { DrueckeKnopf(d, "OK"); });
    ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
    EXPECT_EQ(antwort.gesehen, 1);
    // The file exists but lacks the company name. Copying it now would put an incomplete file in
    // the place of the backup.
    EXPECT_FALSE(fs::exists(Sicherung()));
    haupt.close();
}

TEST_F(Programmstart, CancelledStartPasswordEndsWithACleanStatus)
{
    // Both password sums are present, which is what makes the start ask. With the administrator's
    // sum alone there is no prompt, as a later test shows.
    std::ofstream(Ini(), std::ios::binary) << "[Sonstiges]\r\nFirmenname=Werkstatt\r\nStandard Zahl="
                                           << PasswortSumme("admin") << "\r\nStandard Zahl1=" << PasswortSumme("user")
                                           << "\r\n";
    THauptF haupt;
    haupt.show();
    // The object name limits the answer to the password dialog, so another dialog would not be
    // cancelled by mistake.
    DialogAntwort antwort([](QWidget* d) { DrueckeKnopf(d, "Abbrechen"); }, "PasswordDlg");
    EXPECT_FALSE(haupt.LeseUndSetzeDaten({}, nullptr));
    EXPECT_EQ(antwort.gesehen, 1);
    EXPECT_FALSE(haupt.isVisible());
    // Refusing the password is a regular end, so Status has to be 1 although the start was never
    // completed.
    EXPECT_NE(readBytes(Ini()).find("Status=1"), std::string::npos);
}

TEST_F(Programmstart, UserPasswordStartsInUserModeAndTheOldSumBecomesAHash)
{
    std::ofstream(Ini(), std::ios::binary) << "[Sonstiges]\r\nFirmenname=Werkstatt\r\nStandard Zahl="
                                           << PasswortSumme("admin") << "\r\nStandard Zahl1=" << PasswortSumme("user")
                                           << "\r\n";
    THauptF haupt;
    DialogAntwort antwort(
        [](QWidget* d) {
            // The password typed here decides the mode: the user's password starts the program
            // without administrator rights.
            d->findChild<QLineEdit*>("Password")->setText("user");
            DrueckeKnopf(d, "OK");
        },
        "PasswordDlg");
    ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
    EXPECT_FALSE(Passwoerter().AdminRechte);
    const std::string ini = readBytes(Ini());
    // The old sum is overwritten with -1 once the password has been verified, and the argon2id
    // hash takes its place under a key of its own.
    EXPECT_NE(ini.find("Standard Zahl1=-1"), std::string::npos);
    EXPECT_NE(ini.find("Standard Hash1=$argon2id$"), std::string::npos);
    EXPECT_EQ(ini.find("Standard Zahl1=" + std::to_string(PasswortSumme("user"))), std::string::npos);
    haupt.close();
}

TEST_F(Programmstart, AdministratorPasswordWithoutUserPasswordStartsWithoutPrompt)
{
    std::ofstream(Ini(), std::ios::binary) << "[Sonstiges]\r\nFirmenname=Werkstatt\r\nStandard Zahl="
                                           << PasswortSumme("admin") << "\r\n";
    THauptF haupt;
    // Closes whatever appears so that an unexpected dialog cannot block the test; the counter then
    // reports it.
    DialogAntwort keine([](QWidget* d) { d->close(); });
    ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
    QTest::qWait(40);
    EXPECT_EQ(keine.gesehen, 0);
    // Starting without a prompt does not grant the rights of the administrator password that has
    // been set.
    EXPECT_FALSE(Passwoerter().AdminRechte);
    haupt.close();
}

TEST_F(Programmstart, CommandLineAndStartWindows)
{
    std::ofstream(Ini(), std::ios::binary) << "[Sonstiges]\r\nFirmenname=Werkstatt\r\n";
    std::ofstream(ordner.userFolder() / "x.txt") << "x";
    Fabriken().Bohren = [] { return new KinderZaehler("Velto Bohren"); };
    Fabriken().Kontur = [] { return new KinderZaehler("Velto Kontur"); };
    // With this value both the drilling and the contour window open, which gives the two
    // subwindows expected below.
    Einstellungen().AutoStartFenster = 3;
    {
        THauptF haupt;
        haupt.show();
        ASSERT_TRUE(haupt.LeseUndSetzeDaten({"Maximize"}, nullptr));
        EXPECT_TRUE(haupt.isMaximized());
        // The start reads settings into this record, so the value is set once more right before it
        // is used.
        Einstellungen().AutoStartFenster = 3;
        // The slot is called directly, so the test does not have to wait for the timer.
        haupt.TimerStartFensterTimer();
        EXPECT_EQ(haupt.MdiArea()->subWindowList().size(), 2);
        haupt.close();
    }
    {
        THauptF haupt;
        const auto datei = QString::fromStdString((ordner.userFolder() / "x.txt").string());
        ASSERT_TRUE(haupt.LeseUndSetzeDaten({datei}, nullptr));
        EXPECT_EQ(haupt.StartDatei, datei);
        Einstellungen().AutoStartFenster = 3;
        haupt.TimerStartFensterTimer();
        // A file on the command line overrides the start windows: despite the value 3 only the
        // contour window opens.
        ASSERT_EQ(haupt.MdiArea()->subWindowList().size(), 1);  // only the contour window
        EXPECT_EQ(haupt.MdiArea()->subWindowList().front()->widget()->windowTitle(), "Velto Kontur 1");
        haupt.close();
    }
    {
        THauptF haupt;
        // The switch is recognised in lower case too. Otherwise the word would be taken for a file
        // or folder and fill one of the two fields.
        ASSERT_TRUE(haupt.LeseUndSetzeDaten({"maximize"}, nullptr));
        EXPECT_TRUE(haupt.StartDatei.isEmpty());
        EXPECT_TRUE(haupt.StartOrdner.isEmpty());
        haupt.close();
    }
}

TEST_F(Programmstart, CleanExitRemovesTheTemporaryArchiveFolder)
{
    std::ofstream(Ini(), std::ios::binary) << "[Sonstiges]\r\nFirmenname=Werkstatt\r\n";
    const fs::path doku = InstanzOrdner() / "DokuZipTemp";
    // A subfolder with a file in it, so the clean-up has to work recursively to succeed.
    fs::create_directories(doku / "entpackt");
    std::ofstream(doku / "entpackt" / "a.dxf") << "0";
    {
        THauptF haupt;
        ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
        haupt.close();
    }
    // Not just the archive folder but the whole instance folder around it has to be gone.
    EXPECT_FALSE(fs::exists(InstanzOrdner()));
    EXPECT_NE(readBytes(Ini()).find("Status=1"), std::string::npos);
}

TEST_F(Programmstart, LanguageChosenInTheMenuIsKeptForTheNextStart)
{
    std::ofstream(Ini(), std::ios::binary) << "[Sonstiges]\r\nFirmenname=Werkstatt\r\n[Sprache]\r\nSpracheID=1\r\n";
    // The order matters: the file starts with 1, so choosing 2 and then 1 is a real change in both
    // rounds.
    for (const int gewaehlt : {2, 1}) {
        SCOPED_TRACE(gewaehlt);
        {
            THauptF haupt;
            ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
            ASSERT_NE(platform::AktSprache, gewaehlt);
            veltocam::testing::WaehleMenuePunkt(&haupt, "SpracheLanguage1", gewaehlt == 2 ? "ENEnglish1" : "DEDeutsch1");
            ASSERT_EQ(platform::AktSprache, gewaehlt);
            haupt.close();
        }
        SchliesseIniDateien();
        // Sets the language that was not chosen (3 - 2 = 1, 3 - 1 = 2), so the check passes only
        // if the value really comes from the file.
        platform::AktSprache = 3 - gewaehlt;
        LeseSpracheAusProgrammIni();
        EXPECT_EQ(platform::AktSprache, gewaehlt);
    }
}

TEST_F(Programmstart, ThirdWrongStartPasswordEndsTheAttemptsForTheRun)
{
    // Set directly in the shared password state, so this test needs neither an INI file nor a main
    // window.
    Passwoerter().Admin.Setzen("admin");
    Passwoerter().Benutzer.Setzen("user");
    int eingaben = 0;
    int meldungen = 0;
    // Password prompts and error messages alternate here, so one repeating timer looks at the
    // current modal dialog and answers by its object name.
    QTimer antworten;
    antworten.setInterval(15);
    QObject::connect(&antworten, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // answered after the timer's slot has returned: a timer does not fire again while
        // its slot still runs, and the answer opens the next modal loop
        if (modal->objectName() == "MessageDlg") {
            ++meldungen;
            // Renaming marks the message as counted; a tick that finds it still open then passes
            // it over.
            modal->setObjectName("beantwortet");
            QTimer::singleShot(0, modal, [modal] { DrueckeKnopf(modal, "OK"); });
        } else if (modal->objectName() == "PasswordDlg") {
            auto* feld = modal->findChild<QLineEdit*>("Password");
            // The empty field plays the same part for the prompt: once the wrong password is in
            // it, further ticks leave the dialog alone until the next attempt.
            if (feld->text().isEmpty()) {
                ++eingaben;
                feld->setText("falsch");
                QTimer::singleShot(0, modal, [modal] { DrueckeKnopf(modal, "OK"); });
            }
        }
    });
    antworten.start();
    EXPECT_FALSE(StartPasswortAbfragen());
    EXPECT_EQ(eingaben, 3);
    EXPECT_EQ(meldungen, 3);
    // a later prompt of the same run closes at its first wrong entry
    eingaben = meldungen = 0;
    // The exhausted attempts are remembered beyond the first prompt, so this one gives a single
    // try instead of three.
    EXPECT_FALSE(PasswortAdminRechteOK());
    EXPECT_EQ(eingaben, 1);
    EXPECT_EQ(meldungen, 1);
}

namespace program_start_test {

// Answers every message of the start with "OK" and keeps its text.
class AlleMeldungen : public QObject {
public:
    AlleMeldungen()
    {
        timer_.setInterval(15);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<TMeldungsDialog*>(QApplication::activeModalWidget());
            // A message that was already answered may still be open at the next tick and must not
            // be recorded twice.
            if (!d || !d->isVisible() || d == letzter_)
                return;
            // Remembered before the button is pressed, since the press may set off further events.
            letzter_ = d;
            texte.push_back(d->Text());
            DrueckeKnopf(d, "OK");
        });
        timer_.start();
    }
    QStringList texte;

private:
    QTimer timer_;
    // Becomes null when the message is destroyed, so a later message at the same address is not
    // mistaken for the one already answered.
    QPointer<TMeldungsDialog> letzter_;
};

} // namespace program_start_test

TEST_F(Programmstart, AnUnreadableOrFaultySettingsFileIsReportedWithItsNameAndTheProgramGoesOnWithDefaults)
{
    // The length is given explicitly because the data contains a zero byte, at which a plain C
    // string would end.
    const std::string zufall("\x8F\x01\xFFZ\x00\x13=q\r\n\x7F\xC3[\x02", 14);
    const std::string programmIni = "[Sonstiges]\r\nFirmenname=Werkstatt\r\n";
    const fs::path userIni = platform::EinstellungsOrdner() / "VELTOCAMUSER.INI";
    enum Fall { ProgrammIniOrdner, UserIniOrdner, UserIniZufall };
    for (const Fall fall : {ProgrammIniOrdner, UserIniOrdner, UserIniZufall}) {
        SCOPED_TRACE(static_cast<int>(fall));
        // Each round is a program start of its own: files are closed before the leftovers of the
        // previous round are deleted.
        SchliesseIniDateien();
        fs::remove_all(Ini());
        fs::remove_all(platform::EinstellungsOrdner());
        fs::create_directories(platform::EinstellungsOrdner());
        // A folder in the place of the INI file makes reading fail, and its content shows
        // afterwards whether the program replaced it.
        if (fall == ProgrammIniOrdner)
            fs::create_directories(Ini() / "drin");
        else
            std::ofstream(Ini(), std::ios::binary) << programmIni;
        if (fall == UserIniOrdner)
            fs::create_directories(userIni / "drin");
        if (fall == UserIniZufall)
            std::ofstream(userIni, std::ios::binary) << zufall;
        // The path that the first message has to name in this round.
        const fs::path kaputt = fall == ProgrammIniOrdner ? Ini() : userIni;

        program_start_test::AlleMeldungen meldungen;
        {
            THauptF haupt;
            ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
            EXPECT_TRUE(haupt.Bereit);
            haupt.close();
        }
        ASSERT_FALSE(meldungen.texte.isEmpty());
        // Only the first message is examined, as further ones may follow in the same start.
        const QString erste = meldungen.texte.front();
        EXPECT_TRUE(erste.contains("Fehler (403)")) << erste.toStdString();
        EXPECT_TRUE(erste.contains(QString::fromStdString(kaputt.string()))) << erste.toStdString();
        EXPECT_TRUE(erste.contains("Es gelten die Standardeinstellungen.")) << erste.toStdString();
        if (fall != UserIniZufall) {
            EXPECT_TRUE(erste.contains("Is a directory")) << erste.toStdString();
            EXPECT_TRUE(fs::is_directory(kaputt / "drin"));  // nothing written over it
        } else {
            // the bytes are kept aside; the new file is a settings file of the program's own
            const fs::path beiseite = platform::EinstellungsOrdner() / "VELTOCAMUSER-Fehlerhaft.INI";
            EXPECT_TRUE(erste.contains(QString::fromStdString(beiseite.string()))) << erste.toStdString();
            EXPECT_EQ(readBytes(beiseite), zufall);
            const std::string neu = readBytes(userIni);
            // The first four bytes of the damaged content must not reappear in the new file.
            EXPECT_EQ(neu.find(zufall.substr(0, 4)), std::string::npos);
            EXPECT_NE(neu.find("[DateienOrdner]"), std::string::npos);
            // Opens the new file through a fresh object, so the verdict does not rest on anything
            // remembered from the start.
            EXPECT_FALSE(platform::IniDatei(userIni).Fehlerhaft());
        }
        if (fall != ProgrammIniOrdner) {
            // Only the beginning is compared, because the program adds entries of its own, such as
            // Status, behind it.
            EXPECT_EQ(readBytes(Ini()).substr(0, programmIni.size()), programmIni);
        }
    }
}

TEST_F(Programmstart, ShuttingTheComputerDownAsksWithNoAsTheDefault)
{
    std::ofstream(Ini(), std::ios::binary) << "[Sonstiges]\r\nFirmenname=Werkstatt\r\n";
    THauptF haupt;
    ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
    haupt.show();
    QAction* aus = nullptr;
    // The action is looked up by object name, which does not change with the language of the menu.
    for (QAction* a : haupt.findChildren<QAction*>())
        if (a->objectName() == "ProgrammundWindowsBeenden1")
            aus = a;
    ASSERT_NE(aus, nullptr);
    QString standard;
    // an Enter typed on the question answers with its default button
    DialogAntwort antwort([&](QWidget* d) {
        // The default button is noted before the key press, and the '&' that marks the shortcut
        // letter is taken out of its text.
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->isDefault())
                standard = b->text().remove('&');
        QTest::keyClick(d, Qt::Key_Return);
    });
    aus->trigger();
    EXPECT_EQ(antwort.gesehen, 1);
    EXPECT_EQ(standard, "Nein");
    // Answering no must leave both the shutdown flag and the main window as they were.
    EXPECT_FALSE(ComputerAusschalten);
    EXPECT_TRUE(haupt.isVisible());
    haupt.close();
}

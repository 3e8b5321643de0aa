/*
 * Works the compare window as a user would: real windows, files in temporary folders, key presses
 * and mouse clicks, with the answers read back from the two panes, the result text and the saved
 * bytes. Files or folders are loaded into side 1 and side 2, F2 compares, F5 and F6 jump between
 * marked rows, F7 copies a row and saving drops the placeholder rows. Dialogs block their caller,
 * so an answer is set up before the call that opens one. Settings, language, key query and main
 * window are shared by the whole process, which is why the fixture resets them around each test.
 */
#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

#include "../../shell/dialog_helper.h"
#include "components/language.h"
#include "platform/held_keys.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "window_activation.h"
#include "texttools/compare/compare_window.h"
#include "texttools/compare/document/compare_document.h"

namespace fs = std::filesystem;
using namespace veltocam;
using shell_test::DialogAntwort;
using texttools::TVergleichen1;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;

namespace compare_window_test {

// Common ground for the window tests: a program folder and a data folder of their own, plus
// helpers that show windows, press keys and read panes. Windows are made inside each test, which
// also decides whether they delete themselves on closing.
class VergleichFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings files are closed before the program folder changes, so that a file opened
        // under an earlier folder isn't carried over. Erasing the section comes after the change
        // for the same reason: it must hit the settings of this test.
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        shell::Einstellungen() = shell::ProgrammEinstellungen{};
        // every test starts without the window's stored settings
        shell::UserIni().EraseSection("Einstellungen-VergleichFenster");
        // The main window makes its compare windows through this factory, so it has to be in place
        // before a menu entry or VergleichNeuOeffnen is used.
        shell::Fabriken().Vergleichen = [] { return new TVergleichen1; };
        // An empty query takes away any replacement a test has put in. One that reports Escape as
        // held would stop later comparisons as well.
        platform::SetzeTastenAbfrage({});
    }
    void TearDown() override
    {
        platform::SetzeTastenAbfrage({});
        // The main windows are local to the tests and already destroyed here, so the registered
        // pointer must not outlive them.
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
        // Language 1 is German, which the expected texts of most tests rely on; tests that switch
        // to 2 may end early on a failed check.
        components::SetzeSprache(1);
    }
    // The main window, shown and known to the dialog placement.
    static bool ZeigeHaupt(shell::THauptF& haupt)
    {
        haupt.setGeometry(0, 0, 1000, 700);
        haupt.show();
        shell::SetzeHauptFormular(&haupt);
        return QTest::qWaitForWindowExposed(&haupt);
    }
    static TVergleichen1* Zeige(TVergleichen1* f)
    {
        f->show();
        // EXPECT rather than ASSERT: the fatal form needs a function returning void, and this one
        // hands the window back so that creating and showing fit in one expression.
        EXPECT_TRUE(Aktiviere(f));
        return f;
    }
    // Without a window manager a window becomes active only when asked.
    static bool Aktiviere(QWidget* f)
    {
        return QTest::qWaitForWindowExposed(f) && veltocam::testing::AktiviereFenster(f);
    }
    static void Taste(QWidget* f, Qt::Key taste)
    {
        // The key goes to the control that has the focus, as from a real keyboard. That matters
        // for F7, which copies from the side the caret is in. The window is the fallback while
        // nothing has the focus. Events are processed afterwards so that follow-up work is done
        // before the next check.
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : f;
        QTest::keyClick(ziel, taste);
        QApplication::processEvents();
    }
    // Answers a file dialog with a file, typed into its name field as a user would.
    static void WaehleDatei(QWidget* d, const fs::path& datei) { shell_test::WaehleDateiImDialog(d, datei); }
    static std::vector<std::string> Zeilen(const TVergleichen1& f, int seite) { return f.SeitenTeil(seite).Zeilen(); }
    static std::string Marken(const TVergleichen1& f, int seite)
    {
        // One marker per row, in row order; blank means unmarked and # stands for the byte 0x87 of
        // a changed row.
        std::string m;
        for (const auto& n : f.SeitenTeil(seite).Nummern())
            m += n[0] == '\x87' ? '#' : n[0];
        return m;
    }
    veltocam::testing::TestFolders ordner;
    TempFolder daten{"vergleich"};
    const std::string P = compare::PlatzhalterDeutsch;
};

// The road of a user: "Vergleichen" with two NC programs, F2, F5/F6, F7, save side 2, close,
// reopen and see the change; then two folders with a file of another date.
TEST_F(VergleichFenster, UsersRoadThroughTheMainWindow)
{
    // Against a.MPF the second program has one changed line, X12 for X10, and one extra line, N35.
    // The row counts below are one higher than the line counts because the final line break opens
    // an empty last row: 4 + 1 = 5 and 5 + 1 = 6.
    const fs::path a = daten.write("a.MPF", "N10 G0 X0\r\nN20 G1 X10\r\nN30 G1 Y10\r\nN40 M30\r\n");
    const fs::path b = daten.write("b.MPF", "N10 G0 X0\r\nN20 G1 X12\r\nN30 G1 Y10\r\nN35 G1 Z5\r\nN40 M30\r\n");
    shell::THauptF haupt;
    haupt.setGeometry(0, 0, 1000, 700);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    shell::SetzeHauptFormular(&haupt);

    // the main menu's "Vergleichen" opens an empty compare window
    QAction* menue = haupt.findChild<QAction*>(QStringLiteral("VergleichenA"));
    ASSERT_TRUE(menue);
    menue->trigger();
    QApplication::processEvents();
    TVergleichen1* leer = nullptr;
    // The registry also holds other kinds of windows, so the cast picks out the compare window.
    for (QWidget* x : haupt.FensterMitTag())
        if (auto* v = qobject_cast<TVergleichen1*>(x))
            leer = v;
    ASSERT_TRUE(leer);
    EXPECT_TRUE(Zeilen(*leer, 1).empty());
    EXPECT_EQ(leer->VergleichsText(), QStringLiteral("Noch kein Vergleich"));
    leer->close();

    // opened with two files, both sides load without asking
    QPointer<QWidget> w = haupt.VergleichNeuOeffnen(QString::fromStdString(a.string()), QString::fromStdString(b.string()));
    auto* f = qobject_cast<TVergleichen1*>(w.data());
    ASSERT_TRUE(f);
    ASSERT_TRUE(Aktiviere(f));
    EXPECT_EQ(shell::FensterTagVon(f), shell::TagVergleichen);
    EXPECT_TRUE(f->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(f->FarbigAktiv());
    EXPECT_EQ(Zeilen(*f, 1).size(), 5u);
    EXPECT_EQ(Zeilen(*f, 2).size(), 6u);
    EXPECT_TRUE(f->SeitenTeil(1).Titel().contains(QStringLiteral("a.MPF")));
    EXPECT_TRUE(f->SeitenTeil(2).Titel().endsWith(QStringLiteral("6 Zeilen)")));
    EXPECT_FALSE(f->Verglichen());

    Taste(f, Qt::Key_F2);
    EXPECT_TRUE(f->Verglichen());
    // Six aligned rows: N20 is changed and N35 has no partner, making 2 unequal. N10, N30, N40 and
    // the empty last row make 4 equal.
    EXPECT_EQ(f->VergleichsText(), QStringLiteral("Vergleich: nicht Identisch, 2 Zeile/n ungleich, 4 gleich, 1 geändert"));
    EXPECT_EQ(f->VergleichsFarbe(), QColor(Qt::red));
    EXPECT_EQ(f->SeitenTeil(1).SeitenVergleich(), QStringLiteral("1 gelöscht"));
    EXPECT_EQ(f->SeitenTeil(2).SeitenVergleich(), QStringLiteral("0 hinzugefügt"));
    // The placeholder stands at row 3, opposite N35, so that N40 and the empty row line up again.
    EXPECT_EQ(Zeilen(*f, 1), (std::vector<std::string>{"N10 G0 X0", "N20 G1 X10", "N30 G1 Y10", P, "N40 M30", ""}));
    EXPECT_EQ(Marken(*f, 1), " # -  ");
    EXPECT_EQ(Marken(*f, 2), " # +  ");

    // F5 and F6 jump between the marked rows; past the last one the caret stays
    EXPECT_EQ(f->SeitenTeil(1).CaretZeile(false), 0);
    Taste(f, Qt::Key_F5);
    EXPECT_EQ(f->SeitenTeil(1).CaretZeile(false), 1);
    Taste(f, Qt::Key_F5);
    EXPECT_EQ(f->SeitenTeil(1).CaretZeile(false), 3);
    Taste(f, Qt::Key_F5);
    EXPECT_EQ(f->SeitenTeil(1).CaretZeile(false), 3);
    Taste(f, Qt::Key_F6);
    EXPECT_EQ(f->SeitenTeil(1).CaretZeile(false), 1);
    // The caret row counts from 0 but the status text from 1, so row 1 of six reads as 2/6.
    EXPECT_EQ(f->SeitenTeil(1).Status(), QStringLiteral("Sp 1 : Ze 2/6"));

    // F7: row 2 of side 1 to side 2; then the placeholder row, which removes N35 there
    Taste(f, Qt::Key_F7);
    EXPECT_EQ(f->SeitenTeil(2).Zeile(1), "N20 G1 X10");
    EXPECT_EQ(f->SeitenTeil(2).Nummern()[1], "  2  ");
    // Row 3 of side 1 is the placeholder. Copying it makes the row a placeholder on both sides,
    // and saving leaves such rows out, which is how N35 gets deleted.
    f->GeheZuZeile(1, 3);
    Taste(f, Qt::Key_F7);
    EXPECT_EQ(f->SeitenTeil(2).Zeile(3), P);

    // save side 2 over b.MPF through the save dialog
    DialogAntwort antwort([&](QWidget* d) { WaehleDatei(d, b); });
    f->Speichern(2);
    EXPECT_EQ(antwort.gesehen, 1);
    // The empty last row brings back the final line break, so the file ends as it began.
    EXPECT_EQ(readBytes(b), "N10 G0 X0\r\nN20 G1 X10\r\nN30 G1 Y10\r\nN40 M30\r\n");
    f->close();
    QApplication::processEvents();
    // Deleting on close runs through a posted event, not inside close(). Waiting gives the event
    // loop the chance to carry it out before w must be null.
    QTest::qWait(20);
    EXPECT_TRUE(w.isNull());

    // reopened: side 1 shows the saved program
    w = haupt.VergleichNeuOeffnen(QString::fromStdString(b.string()), {});
    f = qobject_cast<TVergleichen1*>(w.data());
    ASSERT_TRUE(f);
    ASSERT_TRUE(Aktiviere(f));
    EXPECT_EQ(Zeilen(*f, 1), (std::vector<std::string>{"N10 G0 X0", "N20 G1 X10", "N30 G1 Y10", "N40 M30", ""}));

    // two folders: the file with another date is a changed row
    TempFolder links("links"), rechts("rechts");
    for (const TempFolder* o : {&links, &rechts}) {
        o->write("TEIL1.MPF", "x");
        o->write("TEIL2.MPF", "x");
    }
    // TEIL1.MPF gets one time in both folders and must stay unmarked. The 30 hours for TEIL2.MPF
    // exceed a day, so its listed date changes and not just the hour.
    const auto zeit = fs::last_write_time(links.path() / "TEIL1.MPF");
    for (const TempFolder* o : {&links, &rechts})
        fs::last_write_time(o->path() / "TEIL1.MPF", zeit);
    fs::last_write_time(links.path() / "TEIL2.MPF", zeit - std::chrono::hours(30));
    fs::last_write_time(rechts.path() / "TEIL2.MPF", zeit);
    f->LadeOrdner(1, QString::fromStdString(links.path().string()));
    f->LadeOrdner(2, QString::fromStdString(rechts.path().string()));
    EXPECT_TRUE(f->SeitenTeil(2).Titel().startsWith(QStringLiteral("Verzeichnisvergleich: ")));
    Taste(f, Qt::Key_F2);
    EXPECT_TRUE(f->VergleichsText().startsWith(QStringLiteral("Vergleich: nicht Identisch, 1 Zeile/n ungleich")));
    const auto l = Zeilen(*f, 1);
    const auto m = f->SeitenTeil(1).Nummern();
    // Both directions in one check: a row is marked exactly when it begins with TEIL2.MPF. The
    // listing order therefore doesn't matter.
    for (std::size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(m[i][0] != ' ', l[i].rfind("TEIL2.MPF", 0) == 0) << l[i];
    f->close();
}

TEST_F(VergleichFenster, IdenticalFilesAndEditsAfterAComparison)
{
    // No line break at the end, so there are exactly three rows and no empty fourth one.
    const fs::path a = daten.write("a.MPF", "N10\nN20\nN30");
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->LadeDatei(1, QString::fromStdString(a.string()));
    f->LadeDatei(2, QString::fromStdString(a.string()));
    Taste(f, Qt::Key_F2);
    EXPECT_EQ(f->VergleichsText(), QStringLiteral("Vergleich: Identisch! Zeilen: 3"));
    EXPECT_EQ(f->VergleichsFarbe(), QColor(0, 128, 0));
    EXPECT_EQ(Marken(*f, 1), "   ");

    // a new line typed into side 1: side 2 gets a placeholder row, the result is invalid
    f->GeheZuZeile(1, 1);
    // End and Return open an empty row below N20. Side 2 is evened out at its end at first; the
    // next F2 moves the placeholder to row 2, opposite the empty row.
    Taste(f, Qt::Key_End);
    Taste(f, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(Zeilen(*f, 1).size(), 4u);
    EXPECT_EQ(Zeilen(*f, 2), (std::vector<std::string>{"N10", "N20", "N30", P}));
    EXPECT_EQ(f->SeitenTeil(1).Nummern().size(), 4u);
    EXPECT_EQ(f->SeitenTeil(2).Nummern().size(), 4u);
    EXPECT_EQ(f->VergleichsText(), QStringLiteral("Vergleich ungültig, neue Zeilen wurden eingefügt!"));
    // comparing again removes the placeholders first
    Taste(f, Qt::Key_F2);
    EXPECT_EQ(Zeilen(*f, 2), (std::vector<std::string>{"N10", "N20", P, "N30"}));
    // loading side 1 anew takes the placeholder rows and markers off side 2
    f->LadeDatei(1, QString::fromStdString(a.string()));
    EXPECT_EQ(Zeilen(*f, 2), (std::vector<std::string>{"N10", "N20", "N30"}));
    EXPECT_EQ(Marken(*f, 2), "   ");
    EXPECT_FALSE(f->Verglichen());
    EXPECT_EQ(f->VergleichsText(), QStringLiteral("Noch kein Vergleich"));
    f->close();
}

TEST_F(VergleichFenster, ReadOnlyFileGivesTheMessageAndStays)
{
    const fs::path a = daten.write("fest.MPF", "N10\r\nN20\r\n");
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->LadeDatei(1, QString::fromStdString(a.string()));
    // The file becomes read-only after loading, so reading works and writing is what fails. The
    // result is asserted because with a writable file the save would go through and the test would
    // show nothing.
    ASSERT_EQ(::chmod(a.c_str(), 0444), 0);
    QString meldung;
    DialogAntwort antwort([&](QWidget* d) {
        if (auto* m = dynamic_cast<shell::TMeldungsDialog*>(d))
            meldung = m->Text();
        // Closing the message is part of the answer: SpeichereSeite waits for it and would
        // otherwise not return.
        static_cast<QDialog*>(d)->reject();
    });
    EXPECT_FALSE(f->SpeichereSeite(1, QString::fromStdString(a.string())));
    EXPECT_EQ(antwort.gesehen, 1);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Fehler beim Sichern der Datei, Datei ist Schreibgeschützt! ") +
                                 QString::fromStdString(a.string())))
        << meldung.toStdString();
    EXPECT_EQ(readBytes(a), "N10\r\nN20\r\n");
    f->close();
}

TEST_F(VergleichFenster, PrintsASideIntoAPdf)
{
    const fs::path a = daten.write("druck.MPF", "N10 G0 X0\r\nN20 G1 X25.5\r\n");
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->LadeDatei(1, QString::fromStdString(a.string()));
    const QString pdf = QString::fromStdString((daten.path() / "seite1.pdf").string());
    {
        // The inner block destroys the printer, so the PDF is finished before another program
        // reads it.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        f->DruckeSeite(1, drucker);
    }
    QProcess p;
    // Needs pdftotext on the machine. The last argument sends the text to standard output, and
    // -layout keeps the words of a printed row on one line, which the searches below depend on.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Vergleich 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("N10 G0 X0")));
    EXPECT_TRUE(text.contains(QStringLiteral("N20 G1 X25.5")));
    f->close();
}

TEST_F(VergleichFenster, HeldEscapeStopsALongRun)
{
    std::string l, r;
    // No line has a counterpart on the other side, so nothing shortens the comparison and the run
    // lasts long enough to ask about Escape.
    for (int i = 0; i < 4000; ++i) {
        l += "L" + std::to_string(i) + "\r\n";
        r += "R" + std::to_string(i) + "\r\n";
    }
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->LadeDatei(1, QString::fromStdString(daten.write("l.MPF", l).string()));
    f->LadeDatei(2, QString::fromStdString(daten.write("r.MPF", r).string()));
    // The run asks this query for the physical state of the key. It reports Escape as held the
    // whole time, while F2 arrives as an ordinary key event and still starts the comparison.
    platform::SetzeTastenAbfrage([](platform::TTaste t) { return t == platform::TTaste::Escape; });
    Taste(f, Qt::Key_F2);
    platform::SetzeTastenAbfrage({});
    EXPECT_FALSE(f->Verglichen());
    EXPECT_FALSE(f->Beschaeftigt());
    EXPECT_EQ(f->VergleichsText(), QStringLiteral("Noch kein Vergleich"));
    // A stopped run leaves the panes as loaded: 4000 lines and the empty last row, no
    // placeholders, blank markers.
    EXPECT_EQ(Zeilen(*f, 1).size(), 4001u);
    EXPECT_EQ(Marken(*f, 1).find_first_not_of(' '), std::string::npos);
    // the window stays usable: the next run compares
    Taste(f, Qt::Key_F2);
    EXPECT_TRUE(f->Verglichen());
    // The 4000 pairs are unequal; the empty last row is equal and not counted.
    EXPECT_TRUE(f->VergleichsText().startsWith(QStringLiteral("Vergleich: nicht Identisch, 4000 Zeile/n")));
    f->close();
}

TEST_F(VergleichFenster, ReplaceAllByALongerTextEnds)
{
    const fs::path a = daten.write("a.MPF", "G1 X1\nG1 X2\nG0 Z5\n");
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->LadeDatei(1, QString::fromStdString(a.string()));
    f->GeheZuZeile(1, 0);
    QString meldung;
    DialogAntwort antwort([&](QWidget* d) {
        if (auto* m = dynamic_cast<shell::TMeldungsDialog*>(d))
            meldung = m->Text();
        static_cast<QDialog*>(d)->accept();
    });
    // The new text contains the text searched for. The search has to go on behind each
    // replacement, or it would find the X in XX again and not come to an end. Two hits give the
    // return value 2, and the third line stays as it was.
    EXPECT_EQ(f->Ersetze(QStringLiteral("X"), QStringLiteral("XX"), true, false, true), 2);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Der Suchtext wurde 2 mal ersetzt!"))) << meldung.toStdString();
    EXPECT_EQ(Zeilen(*f, 1), (std::vector<std::string>{"G1 XX1", "G1 XX2", "G0 Z5", ""}));
    // find next from the start: the first "G1", then the second, whole words only
    f->GeheZuZeile(1, 0);
    // With the second argument false, g1 finds G1, so case is ignored. The next call passes true
    // and goes on behind the first hit, which leads to row 1 instead of finding row 0 again.
    EXPECT_TRUE(f->SucheWeiter(QStringLiteral("g1"), false, true));
    EXPECT_EQ(f->SeitenTeil(1).CaretZeile(false), 0);
    EXPECT_TRUE(f->SucheWeiter(QStringLiteral("G1"), true, true));
    EXPECT_EQ(f->SeitenTeil(1).CaretZeile(false), 1);
    f->close();
}

TEST_F(VergleichFenster, SynchronScrollingFollowsTheOtherSide)
{
    std::string text;
    // 400 rows are far more than a window 500 pixels high can show, so going to row 300 must
    // scroll.
    for (int i = 0; i < 400; ++i)
        text += "N" + std::to_string(i * 10) + " G1 X" + std::to_string(i) + "\r\n";
    const fs::path a = daten.write("a.MPF", text);
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->resize(900, 500);
    f->LadeDatei(1, QString::fromStdString(a.string()));
    f->LadeDatei(2, QString::fromStdString(a.string()));
    QApplication::processEvents();
    f->GeheZuZeile(1, 300);
    QApplication::processEvents();
    const int oben = f->SeitenTeil(1).VertikalPosition();
    // Without this lower limit two panes that both stayed at the top would pass as synchronous.
    EXPECT_GT(oben, 200);
    EXPECT_EQ(f->SeitenTeil(2).VertikalPosition(), oben);
    f->close();
}

TEST_F(VergleichFenster, NewWindowFromAFolderRow)
{
    // The files share a name but not their content, so the new window reveals which folder each of
    // its sides was loaded from.
    TempFolder links("links"), rechts("rechts");
    links.write("TEIL.MPF", "N10\r\n");
    rechts.write("TEIL.MPF", "N20\r\n");
    fs::create_directories(links.path() / "SUB");
    shell::THauptF haupt;
    haupt.setGeometry(0, 0, 900, 600);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    shell::SetzeHauptFormular(&haupt);
    QPointer<QWidget> w = haupt.VergleichNeuOeffnen({}, {});
    auto* f = qobject_cast<TVergleichen1*>(w.data());
    ASSERT_TRUE(f);
    ASSERT_TRUE(Aktiviere(f));
    f->SetzeStartOrdner(QString::fromStdString(links.path().string()));
    f->LadeOrdner(1, QString::fromStdString(links.path().string()));
    f->LadeOrdner(2, QString::fromStdString(rechts.path().string()));
    Taste(f, Qt::Key_F2);
    const auto zeilen = Zeilen(*f, 1);
    // A listing row holds the name first and the date behind it, so the row is found by its
    // beginning, and its distance from the start is the row number for GeheZuZeile.
    const auto teil = std::find_if(zeilen.begin(), zeilen.end(), [](const std::string& z) { return z.rfind("TEIL.MPF", 0) == 0; });
    ASSERT_NE(teil, zeilen.end());
    f->GeheZuZeile(1, static_cast<int>(teil - zeilen.begin()));
    const auto vorher = haupt.FensterMitTag().size();
    f->NeuesFensterAusZeile();
    const auto fenster = haupt.FensterMitTag();
    ASSERT_EQ(fenster.size(), vorher + 1);
    TVergleichen1* neu = nullptr;
    // The new window isn't returned; it is the compare window in the registry that isn't f.
    for (QWidget* x : fenster)
        if (x != f && qobject_cast<TVergleichen1*>(x))
            neu = qobject_cast<TVergleichen1*>(x);
    ASSERT_TRUE(neu);
    EXPECT_EQ(Zeilen(*neu, 1), (std::vector<std::string>{"N10", ""}));
    EXPECT_EQ(Zeilen(*neu, 2), (std::vector<std::string>{"N20", ""}));
    neu->close();
    // a folder row names no file
    const auto sub = std::find_if(zeilen.begin(), zeilen.end(), [](const std::string& z) { return z.rfind("SUB\\", 0) == 0; });
    ASSERT_NE(sub, zeilen.end());
    f->GeheZuZeile(1, static_cast<int>(sub - zeilen.begin()));
    QString meldung;
    DialogAntwort antwort([&](QWidget* d) {
        if (auto* m = dynamic_cast<shell::TMeldungsDialog*>(d))
            meldung = m->Text();
        static_cast<QDialog*>(d)->accept();
    });
    f->NeuesFensterAusZeile();
    EXPECT_TRUE(meldung.contains(QStringLiteral("Keine Datei in aktueller Zeile gefunden!")));
    f->close();
}

TEST_F(VergleichFenster, SettingsDefaultsAndBoundsOnClose)
{
    auto* f = Zeige(new TVergleichen1);
    const QRect m = f->screen()->availableGeometry();
    // Dividing comes first in whole numbers, and the expected value has to follow that order: 1366
    // / 4 * 3 is 341 * 3 = 1023, whereas 1366 * 3 / 4 would be 1024.
    EXPECT_EQ(f->width(), m.width() / 4 * 3);
    EXPECT_FALSE(f->FarbigAktiv());
    f->setGeometry(40, 50, 800, 500);
    QApplication::processEvents();
    // The geometry is read back instead of taken from the request, since the window system may
    // adjust it. Closing then writes it to the settings.
    const QRect r = f->geometry();
    f->close();
    // Here the window isn't set to delete itself on closing, so the test has to.
    delete f;
    auto& ini = shell::UserIni();
    EXPECT_EQ(ini.ReadInteger("Einstellungen-VergleichFenster", "Width", 0), r.width());
    EXPECT_EQ(ini.ReadInteger("Einstellungen-VergleichFenster", "Left", -1), r.left());
    EXPECT_EQ(ini.ReadString("Einstellungen-VergleichFenster", "WindowState", ""), "wsNormal");
}

TEST_F(VergleichFenster, TransferBackDiscardAndLanguageSwitch)
{
    const fs::path a = daten.write("a.MPF", "N10\r\nN20\r\nN30");
    const fs::path b = daten.write("b.MPF", "N10\r\nN25\r\nN30\r\nN40");
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->LadeDatei(1, QString::fromStdString(a.string()));
    f->LadeDatei(2, QString::fromStdString(b.string()));
    Taste(f, Qt::Key_F2);
    // N20 and N25 become a changed pair, and N40 has no partner, which puts a placeholder at the
    // end of side 1.
    ASSERT_EQ(Zeilen(*f, 1), (std::vector<std::string>{"N10", "N20", "N30", P}));
    // F7 in side 2 copies to side 1
    f->GeheZuZeile(2, 1);
    // The caret is in side 2 now, so the same key copies the other way. The marker of the copied
    // row goes; the - of the placeholder row stays.
    Taste(f, Qt::Key_F7);
    EXPECT_EQ(f->SeitenTeil(1).Zeile(1), "N25");
    EXPECT_EQ(Marken(*f, 1), "   -");

    // English: the placeholder rows on show follow, and saving still leaves them out
    components::SetzeSprache(2);
    QApplication::processEvents();
    const std::string englisch = "\xABLine does not exist\xBB";
    // The placeholder is real text in the pane, so a language switch has to rewrite it. Had the
    // old wording stayed, saving would look for the new one and write the row into the file.
    EXPECT_EQ(f->SeitenTeil(1).Zeile(3), englisch);
    const fs::path kopie = daten.path() / "kopie.MPF";
    EXPECT_TRUE(f->SpeichereSeite(1, QString::fromStdString(kopie.string())));
    // The source had no final line break, and the copy gets none either, even though a placeholder
    // row was dropped from the end.
    EXPECT_EQ(readBytes(kopie), "N10\r\nN25\r\nN30");
    components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_EQ(f->SeitenTeil(1).Zeile(3), P);

    // discarding side 2 takes the placeholder rows off side 1
    f->Verwerfen(2);
    EXPECT_TRUE(Zeilen(*f, 2).empty());
    EXPECT_EQ(Zeilen(*f, 1), (std::vector<std::string>{"N10", "N25", "N30"}));
    EXPECT_EQ(f->VergleichsText(), QStringLiteral("Noch kein Vergleich"));
    EXPECT_EQ(f->SeitenTeil(2).Titel(), QStringLiteral("Datei 2"));
    f->close();
}

TEST_F(VergleichFenster, OpenDialogAndAutomaticComparison)
{
    // Stored before the window is made, because the constructor reads the settings.
    shell::UserIni().WriteBool("Einstellungen-VergleichFenster", "AutoVergleich", true);
    const fs::path a = daten.write("a.MPF", "N10\r\nN20\r\n");
    const fs::path b = daten.write("b.MPF", "N10\r\nN21\r\n");
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // F3 loads side 1 and F4 side 2. Each pass has its own answer object, so its counter starts
    // anew.
    for (const auto& [taste, datei] : {std::pair{Qt::Key_F3, a}, std::pair{Qt::Key_F4, b}}) {
        // The copy datei = datei is needed because a C++17 lambda can't capture a name from a
        // structured binding directly.
        DialogAntwort antwort([&, datei = datei](QWidget* d) { WaehleDatei(d, datei); });
        Taste(f, taste);
        EXPECT_EQ(antwort.gesehen, 1);
    }
    EXPECT_EQ(Zeilen(*f, 2), (std::vector<std::string>{"N10", "N21", ""}));
    // "Auto Vergl.": the second side's loading compared at once
    EXPECT_TRUE(f->Verglichen());
    // No F2 was pressed; the # at row 1 comes from N20 against N21.
    EXPECT_EQ(Marken(*f, 1), " # ");
    f->close();
}

TEST_F(VergleichFenster, ColoursAndHighlightsOfTheRows)
{
    const fs::path a = daten.write("a.MPF", "G01 X-12.5 Y3\r\nN20\r\n");
    const fs::path b = daten.write("b.MPF", "G01 X-12.7 Y3\r\n");
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // Switched on before loading, so the rows are coloured as they come in.
    f->SchalteFarbigEin();
    f->LadeDatei(1, QString::fromStdString(a.string()));
    f->LadeDatei(2, QString::fromStdString(b.string()));
    Taste(f, Qt::Key_F2);
    QTest::qWait(50);
    const auto& s1 = f->SeitenTeil(1);
    const auto& s2 = f->SeitenTeil(2);
    ASSERT_EQ(s2.Zeile(1), P);
    EXPECT_EQ(s1.SchriftfarbeBei(0, 0), QColor(0, 128, 0));   // G
    EXPECT_EQ(s1.SchriftfarbeBei(0, 1), QColor(0, 0, 255));   // 0
    EXPECT_EQ(s1.SchriftfarbeBei(0, 5), QColor(255, 0, 0));   // -
    EXPECT_EQ(s2.SchriftfarbeBei(1, 3), QColor(128, 128, 128));  // placeholder
    const QColor markiert(147, 255, 255);
    // the one differing character of the changed row, on both sides
    EXPECT_EQ(s1.HintergrundBei(0, 9), markiert);
    EXPECT_EQ(s2.HintergrundBei(0, 9), markiert);
    // An invalid QColor means that the character has no background of its own.
    EXPECT_FALSE(s1.HintergrundBei(0, 8).isValid());
    // the line only on side 1: the whole row on both sides
    EXPECT_EQ(s1.HintergrundBei(1, 0), markiert);
    EXPECT_EQ(s2.HintergrundBei(1, 0), markiert);
    // F7 takes the changed row over to side 2: coloured anew there, its highlight gone on both
    // sides, the other rows as they were
    f->GeheZuZeile(1, 0);
    Taste(f, Qt::Key_F7);
    QTest::qWait(20);
    ASSERT_EQ(s2.Zeile(0), "G01 X-12.5 Y3");
    EXPECT_EQ(s2.SchriftfarbeBei(0, 5), QColor(255, 0, 0));
    EXPECT_FALSE(s1.HintergrundBei(0, 9).isValid());
    EXPECT_FALSE(s2.HintergrundBei(0, 9).isValid());
    EXPECT_EQ(s1.HintergrundBei(1, 0), markiert);
    EXPECT_EQ(s2.SchriftfarbeBei(1, 3), QColor(128, 128, 128));
    // the colouring button switches the colours off
    f->FarbigUmschalten();
    QTest::qWait(20);
    EXPECT_FALSE(s1.SchriftfarbeBei(0, 0).isValid());
    // Text colours and comparison highlights are separate: turning the colours off must leave the
    // highlight of row 1 in place.
    EXPECT_EQ(s1.HintergrundBei(1, 0), markiert);
    f->close();
}

// Screenshots of a comparison in German and English, written when VELTOCAM_SCREENSHOTS names
// a folder.
TEST_F(VergleichFenster, ScreenshotsGermanAndEnglish)
{
    const QString ziel = qEnvironmentVariable("VELTOCAM_SCREENSHOTS");
    if (ziel.isEmpty())
        GTEST_SKIP() << "VELTOCAM_SCREENSHOTS not set";
    const fs::path a = daten.write("TEIL-A.MPF", "%\r\nO1000 (TEIL A)\r\nN10 G90 G54\r\nN20 T1 M6\r\nN30 S2500 M3\r\n"
                                                 "N40 G0 X-12.5 Y3\r\nN50 G1 Z-2 F200\r\nN60 X40\r\nN70 Y30\r\nN80 M30\r\n");
    const fs::path b = daten.write("TEIL-B.MPF", "%\r\nO1000 (TEIL B)\r\nN10 G90 G54\r\nN20 T1 M6\r\nN30 S2800 M3\r\n"
                                                 "N40 G0 X-12.5 Y3\r\nN45 G0 Z2\r\nN50 G1 Z-2 F200\r\nN60 X42.5\r\nN80 M30\r\n");
    // The language is set before each window is created, so one pass shows a window built in
    // German and the next one built in English.
    for (int sprache : {1, 2}) {
        components::SetzeSprache(sprache);
        auto* f = Zeige(new TVergleichen1);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->resize(1100, 560);
        f->SchalteFarbigEin();
        f->LadeDatei(1, QString::fromStdString(a.string()));
        f->LadeDatei(2, QString::fromStdString(b.string()));
        Taste(f, Qt::Key_F2);
        // Moves the caret to a marked row, so the picture shows a found difference and not just
        // the start of the file.
        Taste(f, Qt::Key_F5);
        QTest::qWait(100);
        EXPECT_TRUE(f->grab().save(QDir(ziel).filePath(sprache == 1 ? "vergleich_de.png" : "vergleich_en.png")));
        f->close();
    }
}

// A right click on a button, a check box, a number column or a group box offers the direct
// help of that control and hands its context to the main window's direct help.
TEST_F(VergleichFenster, DirectHelpOnButtonsCheckBoxesAndPanes)
{
    shell::THauptF haupt;
    ASSERT_TRUE(ZeigeHaupt(haupt));
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    const struct {
        const char* name;
        int kontext;
    } faelle[] = {{"BitBtn21", 6852}, {"BitBtn8", 6851}, {"BitBtn20", 6854}, {"CheckBox1", 6854}, {"CheckBox7", 6854},
                  {"RichEdit2", 6853}, {"RichEdit4", 6853}, {"GroupBox3", 6853}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto* feld = f->findChild<QWidget*>(QString::fromLatin1(fall.name));
        ASSERT_TRUE(feld);
        // Several controls share a context. Without this reset the value of the pass before could
        // satisfy the check although nothing was handed over.
        haupt.DirektHilfeKontext = 0;
        // the right click as the innermost control under the mouse gets it
        const QPoint wo(6, feld->height() / 2);
        // childAt names the control inside the pane that would really be hit, and mapFrom converts
        // the point into its coordinates. A control without children gets the event itself.
        QWidget* ziel = feld->childAt(wo) ? feld->childAt(wo) : feld;
        QContextMenuEvent klick(QContextMenuEvent::Mouse, ziel->mapFrom(feld, wo), feld->mapToGlobal(wo));
        QApplication::sendEvent(ziel, &klick);
        EXPECT_EQ(f->DirekthilfeKontext(), fall.kontext);
        EXPECT_EQ(haupt.DirektHilfeKontext, fall.kontext);
        ASSERT_TRUE(f->DirekthilfeMenue()->isVisible());
        // A menu left open would make the visibility check of the next pass succeed by itself.
        f->DirekthilfeMenue()->hide();
    }
    // nothing is offered on a label
    f->DirekthilfeMenue()->hide();
    auto* label = f->findChild<QLabel*>(QStringLiteral("LabelVergl"));
    ASSERT_TRUE(label);
    QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &klick);
    EXPECT_FALSE(f->DirekthilfeMenue()->isVisible());
    f->close();
}

// "Font-Color" holds a colour as the class library writes it: a name or a number; the
// settings button writes the name where the colour has one.
TEST_F(VergleichFenster, FontColourByNameOrNumber)
{
    // The default text colour is taken from the palette, so the table holds under any desktop
    // theme.
    const QColor fenster = QApplication::palette().color(QPalette::Text);
    // In a number the lowest byte is red: 255 gives pure red, and $00008000 has 128 in the middle
    // byte, which is green. Names are read without regard to case, and a word that is no colour
    // name, such as rot, falls back to the default text colour.
    const struct {
        const char* text;
        QColor farbe;
    } faelle[] = {{"clRed", QColor(255, 0, 0)}, {"CLBLUE", QColor(0, 0, 255)}, {"$00008000", QColor(0, 128, 0)},
                  {"255", QColor(255, 0, 0)}, {"clWindowText", fenster}, {"-2147483640", fenster},
                  {"rot", fenster}};
    auto& ini = shell::UserIni();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        ini.WriteString("Einstellungen-VergleichFenster", "Font-Color", fall.text);
        // The window is neither shown nor closed here; constructing it is enough to read the
        // colour.
        TVergleichen1 f;
        auto* text = f.findChild<QWidget*>(QStringLiteral("RichEdit1"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->palette().color(QPalette::Text), fall.farbe);
    }
    ini.WriteString("Einstellungen-VergleichFenster", "Font-Color", "clRed");
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);
    DialogAntwort ja([](QWidget* d) { shell_test::DrueckeKnopf(d, QStringLiteral("Ja")); });
    // The button asks first. After Ja the colour is stored as clRed and not as 255, since this
    // value has a name.
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BitBtn19")), Qt::LeftButton);
    EXPECT_EQ(ja.gesehen, 1);
    EXPECT_EQ(ini.ReadString("Einstellungen-VergleichFenster", "Font-Color", ""), "clRed");
    f->close();
}

// The two size questions: a file above 10000000 bytes asks before it is read (Yes keeps the
// pane empty), sides more than 3000 lines apart ask before comparing (Yes compares nothing);
// while a comparison and a colouring run, the program's hint line says how to stop them.
TEST_F(VergleichFenster, SizeQuestionsAndHintsWhileRunning)
{
    shell::THauptF haupt;
    ASSERT_TRUE(ZeigeHaupt(haupt));
    auto* f = Zeige(new TVergleichen1);
    f->setAttribute(Qt::WA_DeleteOnClose);

    std::string gross;
    // A line has 33 bytes, so the loop ends after 303031 lines with 10000023 bytes, just above the
    // limit.
    while (gross.size() <= 10000000)
        gross += "N10000 G01 X123.456 Y-78.9 F500\r\n";
    const fs::path grosseDatei = daten.write("GROSS.NC", gross);
    // Ja comes first, while the pane is still empty, so a full pane in the second pass can come
    // from nothing but the answer Nein.
    for (const bool abbrechen : {true, false}) {
        SCOPED_TRACE(abbrechen);
        QString frage;
        DialogAntwort antwort(shell_test::LiesUndDruecke(frage, abbrechen ? QStringLiteral("Ja") : QStringLiteral("Nein")));
        f->LadeDatei(1, QString::fromStdString(grosseDatei.string()));
        EXPECT_EQ(antwort.gesehen, 1);
        EXPECT_TRUE(frage.contains(QStringLiteral("Die Datei ist relativ groß! ")));
        EXPECT_TRUE(frage.contains(QStringLiteral("Das öffnen Abrechen?")));
        // One comparison covers both answers: over 1000 lines after Nein, and not after Ja.
        EXPECT_EQ(f->SeitenTeil(1).Zeilenzahl() > 1000, !abbrechen);
    }

    f->Verwerfen(1);

    // sides 3001 lines apart
    std::string lang, kurz;
    // With the empty last row these are 3501 and 500 rows, 3001 apart and thus just over the
    // limit. Both loops use the same formula, so the first 499 lines are equal.
    for (int i = 0; i < 3500; ++i)
        lang += "N" + std::to_string(i) + " G01 X" + std::to_string(i % 97) + "\r\n";
    for (int i = 0; i < 499; ++i)
        kurz += "N" + std::to_string(i) + " G01 X" + std::to_string(i % 97) + "\r\n";
    f->LadeDatei(1, QString::fromStdString(daten.write("LANG.NC", lang).string()));
    f->LadeDatei(2, QString::fromStdString(daten.write("KURZ.NC", kurz).string()));
    ASSERT_GT(std::abs(f->SeitenTeil(1).Zeilenzahl() - f->SeitenTeil(2).Zeilenzahl()), 3000);
    {
        QString frage;
        DialogAntwort antwort(shell_test::LiesUndDruecke(frage, QStringLiteral("Ja")));
        auto* vergleichen = f->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        ASSERT_TRUE(vergleichen && vergleichen->isVisible() && vergleichen->isEnabled());
        QTest::mouseClick(vergleichen, Qt::LeftButton);
        EXPECT_EQ(antwort.gesehen, 1);
        EXPECT_TRUE(frage.contains(QStringLiteral("Die Dateien sind sehr unterschiedlich!")));
        // Ja agrees to breaking off, so no result may exist.
        EXPECT_FALSE(f->Verglichen());
    }
    {
        QString frage, hinweis;
        DialogAntwort antwort([&](QWidget* d) {
            shell_test::LiesUndDruecke(frage, QStringLiteral("Nein"))(d);
            // read while the run lets the program breathe
            QTimer::singleShot(0, [&] { hinweis = haupt.statusBar()->currentMessage(); });
        });
        auto* vergleichen = f->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        ASSERT_TRUE(vergleichen && vergleichen->isVisible() && vergleichen->isEnabled());
        QTest::mouseClick(vergleichen, Qt::LeftButton);
        EXPECT_EQ(antwort.gesehen, 1);
        EXPECT_TRUE(f->Verglichen());
        EXPECT_EQ(hinweis, QStringLiteral("Vergleichen, Abbruch mit Esc"));
        EXPECT_TRUE(haupt.statusBar()->currentMessage().isEmpty());
    }
    f->Verwerfen(1);
    f->Verwerfen(2);
    f->LadeDatei(1, QString::fromStdString(daten.write("a.NC", "N10 G0 X0\r\n").string()));
    QString hinweis;
    // The same approach without a dialog: the timer waits in the queue and fires once the
    // colouring lets events through. An empty hinweis would mean that it didn't, or that no hint
    // was set.
    QTimer::singleShot(0, [&] { hinweis = haupt.statusBar()->currentMessage(); });
    f->FarbigUmschalten();
    EXPECT_EQ(hinweis, QStringLiteral("Farbig Formatieren, Abbruch mit Esc"));
    EXPECT_TRUE(haupt.statusBar()->currentMessage().isEmpty());
    f->close();
}

} // namespace compare_window_test

// The text editor window's tools as the user meets them: the spell check of a long NC program
// with its progress and its stop, the hand-overs to the word processor and the mail program
// when no such program answers, the name "print to file" offers, and the font box for a text
// in a font that is not installed.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QUrl>
#include <QWindow>

#include <cstring>
#include <fstream>
#include <vector>

#include "components/font_combo.h"
#include "editor_window_support.h"
#include "platform/held_keys.h"
#include "platform/qt_text.h"
#include "shell/mail_handover.h"
#include "shell/spell_check_window.h"

namespace editor_window_test {

namespace {

// Answers the spell check while it runs: its dialog through `Antwort` (the word asked, the
// dialog), every message with its first button; notes the words asked, the messages and
// whether the check's progress stood under the dialog.
class RechtschreibAntworten : public QObject {
public:
    std::function<void(const QString& wort, shell::TRechtSchreib& dialog)> Antwort;
    QStringList Worte, Meldungen;
    int MitFortschritt = 0;
    // The window each message belonged to, and the window it was kept above.
    QList<QWidget*> MeldungsFenster;
    QList<QWindow*> MeldungUeber;

    RechtschreibAntworten()
    {
        takt_.setInterval(10);
        connect(&takt_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* d = qobject_cast<shell::TRechtSchreib*>(modal)) {
                Worte << d->Edit1->text();
                if (Fortschritt())
                    ++MitFortschritt;
                Antwort(d->Edit1->text(), *d);
            } else if (auto* m = qobject_cast<shell::TMeldungsDialog*>(modal)) {
                Meldungen << m->Text();
                MeldungsFenster << m->parentWidget();
                MeldungUeber << (m->windowHandle() ? m->windowHandle()->transientParent() : nullptr);
                m->Knoepfe().front()->click();
            }
        });
        takt_.start();
    }
    // The check's progress, when it shows.
    static QProgressDialog* Fortschritt()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<QProgressDialog*>(w);
                f && f->isVisible() && f->objectName() == QStringLiteral("RechtschreibFortschritt"))
                return f;
        return nullptr;
    }
    // The user presses "Abbrechen" of the progress as soon as the dialog just answered is gone.
    static void GleichAbbrechen()
    {
        QMetaObject::invokeMethod(
            qApp,
            [] {
                QProgressDialog* f = Fortschritt();
                ASSERT_TRUE(f);
                const auto knoepfe = f->findChildren<QPushButton*>();
                ASSERT_EQ(knoepfe.size(), 1);
                ASSERT_TRUE(knoepfe[0]->isVisible() && knoepfe[0]->isEnabled());
                QTest::mouseClick(knoepfe[0], Qt::LeftButton);
            },
            Qt::QueuedConnection);
    }

private:
    QTimer takt_;
};

// The message of an error dialog, answered with OK.
std::function<void(QWidget*)> LiesMeldung(QString& text)
{
    return [&text](QWidget* d) {
        text = static_cast<shell::TMeldungsDialog*>(d)->Text();
        DrueckeKnopf(d, QStringLiteral("OK"));
    };
}

} // namespace

class EditorWerkzeuge : public EditorFenster {
protected:
    // The window wide enough for every tool button.
    static bool ZeigeBreit(TNotizE& f)
    {
        f.resize(1300, 650);
        return Zeige(&f);
    }
};

// F7 on an NC program of 12,000 lines with two misspelled comments: the progress shows while
// the check runs, both words are asked and changed, the check ends with its message. A second
// check stopped with the progress's "Abbrechen" right after the first change keeps that change,
// asks nothing more, and the text saved holds it.
TEST_F(EditorWerkzeuge, SpellCheckOfALongProgramShowsItsProgressAndKeepsWhatWasChanged)
{
    std::string programm = GeradenProgramm(12000, " F1200");
    programm.insert(programm.find("\r\n") + 2, "(Tets)\r\n");
    programm.insert(programm.rfind("N", programm.size() - 3), "(Hauss)\r\n");
    const fs::path nc = daten.write("LANG.NC", programm);
    const auto ersetzt = [](std::string text, const char* alt, const char* neu) {
        text.replace(text.find(alt), std::strlen(alt), neu);
        return text;
    };
    TNotizE f;
    ASSERT_TRUE(ZeigeBreit(f));
    FensterWache wache(60);
    const auto oeffne = [&] {
        f.DateiOeffnen(QString::fromStdString(nc.string()));
        QTRY_VERIFY_WITH_TIMEOUT(!f.LaedtNoch(), 60000);
    };
    oeffne();

    RechtschreibAntworten antworten;
    antworten.Antwort = [](const QString& wort, shell::TRechtSchreib& d) {
        d.Edit2->setText(wort == QStringLiteral("Tets") ? QStringLiteral("Test") : QStringLiteral("Haus"));
        d.Button2->click(); // "Än&dern"
    };
    ASSERT_TRUE(Druecke(f, "WordSp"));
    EXPECT_EQ(antworten.Worte, (QStringList{"Tets", "Hauss"}));
    EXPECT_EQ(antworten.MitFortschritt, 2) << "the progress shows under the dialog";
    EXPECT_EQ(antworten.Meldungen, QStringList{QStringLiteral("Die Rechtschreibprüfung  ist beendet!")});
    const std::string beide = ersetzt(ersetzt(OhneCr(programm), "(Tets)", "(Test)"), "(Hauss)", "(Haus)");
    EXPECT_TRUE(f.Dokument().Text().Klartext() == beide) << ersterUnterschied(f.Dokument().Text().Klartext(), beide);
    EXPECT_TRUE(platform::qStringZuCp1252(f.Text()->toPlainText()) == beide);
    EXPECT_TRUE(f.Geaendert());
    EXPECT_FALSE(RechtschreibAntworten::Fortschritt());

    // again from the file: stopped right after the first change
    oeffne();
    antworten.Worte.clear();
    antworten.Meldungen.clear();
    antworten.Antwort = [](const QString&, shell::TRechtSchreib& d) {
        d.Edit2->setText(QStringLiteral("Test"));
        d.Button2->click();
        RechtschreibAntworten::GleichAbbrechen();
    };
    ASSERT_TRUE(Druecke(f, "WordSp"));
    EXPECT_EQ(antworten.Worte, QStringList{"Tets"});
    EXPECT_EQ(antworten.Meldungen,
              QStringList{QStringLiteral("Die Rechtschreibprüfung wurde frühzeitig durch Sie abgebrochen!")});
    const std::string eine = ersetzt(OhneCr(programm), "(Tets)", "(Test)");
    EXPECT_TRUE(f.Dokument().Text().Klartext() == eine) << ersterUnterschied(f.Dokument().Text().Klartext(), eine);
    ASSERT_TRUE(f.Geaendert());
    ASSERT_TRUE(Speichere(f));
    EXPECT_TRUE(OhneCr(readBytes(nc)) == eine) << ersterUnterschied(OhneCr(readBytes(nc)), eine);
}

// F7 in an editor opened over the main window and another work window: the check's end message
// and, when it is stopped with Escape, its stop message belong to the editor. They open over it,
// and once answered the editor is the active window, not the main window or the window behind.
TEST_F(EditorWerkzeuge, TheSpellChecksMessagesBelongToTheEditorWhichStaysActive)
{
    QWidget haupt; // the main window, which a message without an owner goes to
    haupt.setObjectName(QStringLiteral("HauptF"));
    haupt.setGeometry(0, 0, 1000, 700);
    ASSERT_TRUE(Zeige(&haupt));
    shell::SetzeHauptFormular(&haupt);
    QWidget anderes; // the work window the editor was opened from
    anderes.setObjectName(QStringLiteral("VELTOKontur"));
    anderes.setGeometry(60, 60, 900, 600);
    ASSERT_TRUE(Zeige(&anderes));
    TNotizE f;
    f.SetzeText(QStringLiteral("(Tets) N10 G0 X0\n(Hauss) N20 M30"), QFont(QStringLiteral("Courier New")));
    ASSERT_TRUE(ZeigeBreit(f));

    struct Fall {
        const char* name;
        bool escape;
        QStringList worte;
        QString meldung;
    };
    const Fall faelle[] = {
        {"to its end", false, {"Tets", "Hauss"}, QStringLiteral("Die Rechtschreibprüfung  ist beendet!")},
        {"stopped with Escape", true, {"Tets"}, QStringLiteral("Die Rechtschreibprüfung wurde frühzeitig durch Sie abgebrochen!")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
        platform::SetzeTastenAbfrage([&fall](platform::TTaste t) { return fall.escape && t == platform::TTaste::Escape; });
        RechtschreibAntworten antworten;
        antworten.Antwort = [](const QString&, shell::TRechtSchreib& d) { d.Button1->click(); }; // "I&gnorieren"
        QTest::keyClick(f.Text(), Qt::Key_F7);
        platform::SetzeTastenAbfrage({});
        EXPECT_EQ(antworten.Worte, fall.worte);
        ASSERT_EQ(antworten.Meldungen, QStringList{fall.meldung});
        EXPECT_EQ(antworten.MeldungsFenster.front(), &f);
        EXPECT_EQ(antworten.MeldungUeber.front(), f.windowHandle()) << "the message stays above the editor";
        // The window the user meets next: the X server reports the change of focus when it comes,
        // which on a busy machine may be after the message is gone.
        QGuiApplication::sync();
        EXPECT_TRUE(QTest::qWaitFor([&f] { return QApplication::activeWindow() == &f; }, 5000))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        EXPECT_FALSE(haupt.isActiveWindow());
        EXPECT_FALSE(anderes.isActiveWindow());
    }
}

// "Word" when no program opens the document: at once (xdg-open cannot be started) or later
// (the handler fails after a while), the user reads what failed and where the document is;
// the real opener reports a handler that finds no program as well.
TEST_F(EditorWerkzeuge, AWordProcessorHandOverThatFailsSaysWhatAndWhere)
{
    TNotizE f;
    ASSERT_TRUE(ZeigeBreit(f));
    f.SetzeText(QStringLiteral("Brief an die Werkstatt"), QFont(QStringLiteral("Courier New")));
    std::vector<QUrl> geoeffnet;
    std::function<void(int)> spaeter;
    TNotizE::SetzeDokumentOeffner([&](const QUrl& url, const std::function<void(int)>& gescheitert) {
        geoeffnet.push_back(url);
        if (geoeffnet.size() == 1)
            gescheitert(-1);
        else
            spaeter = gescheitert;
    });
    const auto pruefeMeldung = [&](const QString& meldung, const char* grund) {
        SCOPED_TRACE(grund);
        ASSERT_FALSE(geoeffnet.empty());
        const QString datei = geoeffnet.back().toLocalFile();
        EXPECT_TRUE(QFile::exists(datei));
        EXPECT_TRUE(meldung.startsWith(QStringLiteral("Fehler! Microsoft WORD konnte nicht gestartet werden!\r\r")))
            << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QString::fromUtf8(grund))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QStringLiteral("Das Dokument wurde gespeichert unter:\r") + datei + QLatin1Char('\r')))
            << meldung.toStdString();
    };
    QString meldung;
    {
        DialogAntwort fehler(LiesMeldung(meldung));
        ASSERT_TRUE(Druecke(f, "Word"));
        EXPECT_EQ(fehler.gesehen, 1);
    }
    pruefeMeldung(meldung, "Das Programm xdg-open ist nicht installiert oder konnte nicht gestartet werden.");

    ASSERT_TRUE(Druecke(f, "Word"));
    ASSERT_TRUE(spaeter);
    {
        DialogAntwort fehler(LiesMeldung(meldung));
        spaeter(4);
        EXPECT_EQ(fehler.gesehen, 1);
    }
    pruefeMeldung(meldung, "xdg-open meldet einen Fehler (Rückgabewert 4).");
    // the editor closed before its handler failed: the program's error report says it
    {
        auto zweiter = std::make_unique<TNotizE>();
        ASSERT_TRUE(ZeigeBreit(*zweiter));
        spaeter = nullptr;
        ASSERT_TRUE(Druecke(*zweiter, "Word"));
        ASSERT_TRUE(spaeter);
        zweiter.reset();
        DialogAntwort fehler(LiesMeldung(meldung));
        spaeter(3);
        EXPECT_EQ(fehler.gesehen, 1);
    }
    EXPECT_TRUE(meldung.contains(QStringLiteral("xdg-open: 3"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(geoeffnet.back().toLocalFile())) << meldung.toStdString();

    // the real opener: an xdg-open that finds no program for the file
    TNotizE::SetzeDokumentOeffner({});
    const fs::path bin = daten.path() / "bin";
    fs::create_directories(bin);
    {
        std::ofstream skript(bin / "xdg-open");
        skript << "#!/bin/sh\necho \"$1\" > \"" << (daten.path() / "geoeffnet.txt").string()
               << "\"\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const QByteArray pfad = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(bin.string()) + ':' + pfad);
    {
        DialogAntwort fehler(LiesMeldung(meldung));
        ASSERT_TRUE(Druecke(f, "Word"));
        QTRY_VERIFY_WITH_TIMEOUT(fehler.gesehen == 1, 20000);
    }
    qputenv("PATH", pfad);
    geoeffnet.push_back(QUrl::fromLocalFile(QString::fromStdString(f.LetzteUebergabe().string())));
    EXPECT_EQ(readBytes(daten.path() / "geoeffnet.txt"), f.LetzteUebergabe().string() + "\n");
    pruefeMeldung(meldung, "Es ist kein Programm für RTF-Dokumente eingerichtet (xdg-open findet keines).");
}

// "E-Mail" when xdg-email finds no mail program: the desktop is not asked again (it would start
// a handler that fails without a word), and the user reads what failed, also after the note
// that the text waits on the clipboard; without xdg-email and a desktop that takes no address,
// the user reads that the program is missing.
TEST_F(EditorWerkzeuge, AMailHandOverThatFailsSaysWhat)
{
    int code = 3;
    bool desktopGefragt = false;
    bool desktopNimmt = true;
    shell::SetzeMailStarter([&](const QString&, const QStringList&) { return code; },
                            [&](const QUrl&) {
                                desktopGefragt = true;
                                return desktopNimmt;
                            });
    TNotizE f;
    ASSERT_TRUE(ZeigeBreit(f));
    f.SetzeText(QStringLiteral("N10 G01 X0.5 F1200"), QFont(QStringLiteral("Courier New")));
    QStringList meldungen;
    const auto sende = [&](const char* knopf) {
        meldungen.clear();
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] {
            if (auto* m = qobject_cast<shell::TMeldungsDialog*>(QApplication::activeModalWidget())) {
                meldungen << m->Text();
                m->Knoepfe().front()->click();
            }
        });
        takt.start(10);
        EXPECT_TRUE(Druecke(f, knopf));
    };
    // the text on the clipboard only (the setting of a new program): the note, then the failure
    sende("EMailS");
    ASSERT_EQ(meldungen.size(), 2) << meldungen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Info: Der Email-Text wurde in die Zwischenablage kopiert")));
    EXPECT_EQ(meldungen[1], QStringLiteral("Fehler beim Versenden über E-Mail (Nr: 4)\r\r"
                                           "Es ist kein Mail-Programm eingerichtet (xdg-email findet keines)."));
    EXPECT_FALSE(desktopGefragt);

    // no xdg-email and no desktop handler for the address: "Outlook" says so too
    code = -1;
    desktopNimmt = false;
    sende("Outlook");
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1], QStringLiteral("Fehler! Microsoft Outlook konnte nicht oder nur teilweise gestartet werden!\r\r"
                                           "Das Programm xdg-email ist nicht installiert oder konnte nicht gestartet werden."));
    EXPECT_TRUE(desktopGefragt);
    shell::SetzeMailStarter({}, {});
}

// The print dialog's "print to file" offers the text's name with ".pdf" in its folder, and
// keeping it prints there; a new text offers "NoName.pdf" in the home folder.
TEST_F(EditorWerkzeuge, PrintToFileOffersTheTextsNameInItsFolder)
{
    const fs::path nc = daten.write("big.NC", GeradenProgramm(300, " F1200"));
    TNotizE f;
    ASSERT_TRUE(ZeigeBreit(f));
    f.DateiOeffnen(QString::fromStdString(nc.string()));
    QTRY_VERIFY_WITH_TIMEOUT(!f.LaedtNoch(), 60000);
    QString name;
    DialogAntwort druck(
        [&](QWidget* d) {
            auto* dialog = static_cast<QPrintDialog*>(d);
            auto* drucker = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* datei = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (!drucker || !datei) {
                ADD_FAILURE() << "no printer list or file name in the print dialog";
                dialog->reject();
                return;
            }
            name = datei->text();
            // a name that cannot be written would end in an error report: not printed then
            if (name.toStdString() != (daten.path() / "big.pdf").string()) {
                dialog->reject();
                return;
            }
            drucker->setCurrentIndex(drucker->findText(QStringLiteral("Print to File (PDF)")));
            dialog->accept();
        },
        QStringLiteral("Druckdialog"));
    ASSERT_TRUE(Druecke(f, "ToolButton3"));
    QTRY_VERIFY_WITH_TIMEOUT(druck.gesehen == 1, 20000);
    ASSERT_EQ(name.toStdString(), (daten.path() / "big.pdf").string());
    EXPECT_TRUE(PdfInfo(name).contains(QRegularExpression(QStringLiteral("Pages:\\s+\\d+\\n")))) << PdfInfo(name).toStdString();
    EXPECT_TRUE(PdfText(name).contains(QStringLiteral("N2990 G01 X299.5 F1200")));

    ASSERT_TRUE(Druecke(f, "ToolButton14")); // "Neu"
    DialogAntwort neu(
        [&](QWidget* d) {
            auto* datei = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            name = datei ? datei->text() : QStringLiteral("(no file name)");
            static_cast<QDialog*>(d)->reject();
        },
        QStringLiteral("Druckdialog"));
    ASSERT_TRUE(Druecke(f, "ToolButton3"));
    QTRY_VERIFY_WITH_TIMEOUT(neu.gesehen == 1, 20000);
    EXPECT_EQ(name, QDir::homePath() + QStringLiteral("/NoName.pdf"));
}

// The font box and the status line name the text's font alike: an installed font by its name,
// chosen in the box; one that is not installed (a new text's "Courier New" here, a text
// opened with it, a made-up one) with the installed font the text is drawn with in its place.
TEST_F(EditorWerkzeuge, TheFontBoxNamesTheFontTheTextIsDrawnWith)
{
    TNotizE f;
    ASSERT_TRUE(ZeigeBreit(f));
    auto* kasten = f.findChild<components::TFontComboBox*>(QStringLiteral("FontComboBox1"));
    ASSERT_TRUE(kasten && kasten->isVisible());
    ASSERT_GT(kasten->count(), 0);
    // What the box shows: its entry, or without one the text standing in it.
    const auto imKasten = [kasten] {
        return kasten->currentIndex() >= 0 ? kasten->currentText() : kasten->placeholderText();
    };
    const auto pruefe = [&](const QString& familie) {
        SCOPED_TRACE(familie.toStdString());
        const QString gezeigt = imKasten();
        EXPECT_EQ(f.StatusSchrift(), gezeigt + QStringLiteral("  Größe: 11"));
        if (kasten->findText(familie, Qt::MatchFixedString) >= 0) {
            EXPECT_EQ(kasten->currentText().compare(familie, Qt::CaseInsensitive), 0);
            return;
        }
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(.*) \\(Ersatz: (.+)\\)$")).match(gezeigt);
        ASSERT_TRUE(m.hasMatch()) << gezeigt.toStdString();
        EXPECT_EQ(m.captured(1), familie);
        EXPECT_GE(kasten->findText(m.captured(2), Qt::MatchFixedString), 0) << "the substitute is an installed font";
        EXPECT_EQ(kasten->currentIndex(), -1);
    };
    // a new text: the standard font
    pruefe(QStringLiteral("Courier New"));
    // an RTF file written in it
    const fs::path rtf = daten.write("Eigene-Info.RTF", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fmodern Courier New;}}"
                                                        "\\f0\\fs22 Willkommen\\par}");
    f.DateiOeffnen(QString::fromStdString(rtf.string()));
    ASSERT_TRUE(f.Text()->toPlainText().startsWith(QStringLiteral("Willkommen")));
    pruefe(QStringLiteral("Courier New"));
    // a font nobody has, and one the box lists
    for (const QString& familie : {QStringLiteral("Velto Werkstatt Grotesk"), kasten->itemText(kasten->count() - 1)}) {
        f.SetzeText(QStringLiteral("Hallo"), QFont(familie, 11));
        f.Text()->moveCursor(QTextCursor::End);
        pruefe(familie);
    }
}

} // namespace editor_window_test

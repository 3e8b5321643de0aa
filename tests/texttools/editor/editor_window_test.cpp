#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTableWidget>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QCalendarWidget>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QPointer>
#include <QTest>
#include <QFontComboBox>
#include <QFontDialog>
#include <QTextBrowser>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QTimer>
#include <QLabel>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QWindow>
#include <QProgressBar>
#include <QScreen>
#include <QRegularExpression>
#include <QUrl>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "press_control.h"
#include "qtry_gtest.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>
#include <memory>
#include <iostream>
#include <pwd.h>
#include <unistd.h>

#include "../../shell/dialog_helper.h"
#include "../../shell/editor_opener_check.h"
#include "components/font_combo.h"
#include "components/language.h"
#include "platform/program_paths.h"
#include "shell/instance_folder.h"
#include "shell/mail_handover.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/spell_check_window.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "texttools/editor/character_table.h"
#include "texttools/editor/editor_parts.h"
#include "texttools/editor/editor_preview.h"
#include "texttools/editor/editor_window.h"
#include "texttools/editor/options_dialog.h"
#include "texttools/editor/page_dialog.h"
#include "texttools/error_protocol_window.h"

#include "editor_window_support.h"

namespace editor_window_test {

TEST_F(EditorFenster, TypeBoldSaveAsRtfCloseAndReopen)
{
    QPointer<TNotizE> f = new TNotizE;
    f->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(Zeige(f));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Neu: NoName"));
    QTest::keyClicks(f->Text(), QStringLiteral("Hallo Welt"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Geändert: NoName"));
    // "Welt" bold through its short cut
    QTextCursor c = f->Text()->textCursor();
    c.setPosition(6);
    c.setPosition(10, QTextCursor::KeepAnchor);
    f->Text()->setTextCursor(c);
    QTest::keySequence(f, QKeySequence(Qt::CTRL | Qt::Key_F));
    ASSERT_TRUE(f->Text()->textCursor().charFormat().font().bold());

    const fs::path x = daten.path() / "x.rtf";
    DialogAntwort speichern([&](QWidget* d) { WaehleDatei(d, x); }, QStringLiteral("SaveDialog1"));
    QTest::keyClick(f, Qt::Key_F2);
    Warte(speichern);
    QApplication::processEvents();
    ASSERT_TRUE(fs::exists(x));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesichert: x.rtf"));
    EXPECT_FALSE(f->Geaendert());
    const std::string inhalt = readBytes(x);
    EXPECT_NE(inhalt.find("\\paperw11906\\paperh16838\\margl850\\margr850\\margt567\\margb567"), std::string::npos);
    f->close();
    QApplication::processEvents();
    QTest::qWait(20);
    EXPECT_TRUE(f.isNull());

    QPointer<TNotizE> g = new TNotizE;
    g->setAttribute(Qt::WA_DeleteOnClose);
    g->DateiOeffnen(QString::fromStdString(x.string()));
    ASSERT_TRUE(Zeige(g));
    EXPECT_EQ(g->Text()->toPlainText(), QStringLiteral("Hallo Welt"));
    QTextCursor h(g->Text()->document());
    h.setPosition(3);
    EXPECT_FALSE(h.charFormat().font().bold());
    h.setPosition(8);
    EXPECT_TRUE(h.charFormat().font().bold());
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Gesichert: x.rtf"));
    EXPECT_FALSE(g->Geaendert());
    EXPECT_EQ(g->DialogOrdner(), QString::fromStdString(daten.path().string()));
    g->close();
}

TEST_F(EditorFenster, CancelledSaveWhileClosingKeepsTheWindowAndText)
{
    QPointer<TNotizE> f = new TNotizE;
    f->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(Zeige(f));
    QTest::keyClicks(f->Text(), QStringLiteral("Brief"));
    DialogAntwort frage([](QWidget* d) { DrueckeKnopf(d, QStringLiteral("Ja")); });
    DialogAntwort abbruch([](QWidget* d) { static_cast<QDialog*>(d)->reject(); }, QStringLiteral("SaveDialog1"));
    f->close();
    QApplication::processEvents();
    EXPECT_EQ(frage.gesehen, 1);
    EXPECT_EQ(abbruch.gesehen, 1);
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Text()->toPlainText(), QStringLiteral("Brief"));
    EXPECT_TRUE(f->Geaendert());
    // "No" closes without saving.
    DialogAntwort nein([](QWidget* d) { DrueckeKnopf(d, QStringLiteral("Nein")); });
    f->close();
    QApplication::processEvents();
    QTest::qWait(20);
    EXPECT_TRUE(f.isNull());
}

TEST_F(EditorFenster, PlainTextFilesAndTheOutsideChangeWarning)
{
    const fs::path txt = daten.write("x.TXT", "{\\rtf1 \\b roh}\r\nZeile 2");
    auto f = std::make_unique<TNotizE>();
    f->DateiOeffnen(QString::fromStdString(txt.string()));
    ASSERT_TRUE(Zeige(f.get()));
    EXPECT_EQ(f->Text()->toPlainText(), QStringLiteral("{\\rtf1 \\b roh}\nZeile 2"));

    QTest::keyClicks(f->Text(), QStringLiteral("neu "));
    fs::last_write_time(txt, fs::last_write_time(txt) - std::chrono::seconds(10));
    // "Yes" cancels the save: the file stays, the text stays modified.
    DialogAntwort ja([](QWidget* d) { DrueckeKnopf(d, QStringLiteral("Ja")); });
    EXPECT_FALSE(Speichere(*f));
    EXPECT_EQ(ja.gesehen, 1);
    EXPECT_EQ(readBytes(txt), "{\\rtf1 \\b roh}\r\nZeile 2");
    EXPECT_TRUE(f->Geaendert());
    // "No" saves over it, as plain text with CR LF.
    DialogAntwort nein([](QWidget* d) { DrueckeKnopf(d, QStringLiteral("Nein")); });
    EXPECT_TRUE(Speichere(*f));
    EXPECT_EQ(nein.gesehen, 1);
    EXPECT_EQ(readBytes(txt), "neu {\\rtf1 \\b roh}\r\nZeile 2");
    EXPECT_FALSE(f->Geaendert());
}

TEST_F(EditorFenster, MainWindowOpensTheEditorAndEigeneInfo)
{
    shell::THauptF haupt;
    haupt.setGeometry(0, 0, 900, 600);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    shell::SetzeHauptFormular(&haupt);

    // Without Eigene-Info.RTF the editor names it as the file still to be written; its
    // empty text shows as new.
    fs::create_directories(platform::ProgrammPfadOrdner(platform::PfadTexte));
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&haupt, QStringLiteral("EditiorInfo")));
    QApplication::processEvents();
    QPointer<TNotizE> info;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<TNotizE*>(w); e && e->isVisible())
            info = e;
    ASSERT_TRUE(info);
    EXPECT_EQ(shell::FensterTagVon(info), shell::TagTextEditor);
    EXPECT_TRUE(info->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(info->windowTitle(), QStringLiteral("Neu: Eigene-Info.RTF"));
    EXPECT_EQ(info->Dokument().DateiName().filename(), "Eigene-Info.RTF");
    QTest::keyClicks(info->Text(), QStringLiteral("Meine Firma"));
    ASSERT_TRUE(Speichere(*info));
    const fs::path geschrieben = info->Dokument().DateiName();
    EXPECT_NE(readBytes(geschrieben).find("Meine Firma"), std::string::npos);
    info->close();
    QApplication::processEvents();
    QTest::qWait(20);
    EXPECT_TRUE(info.isNull());

    // Now it is there and opens with its text.
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&haupt, QStringLiteral("EditiorInfo")));
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<TNotizE*>(w); e && e->isVisible())
            info = e;
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Text()->toPlainText(), QStringLiteral("Meine Firma"));
    info->close();
}

TEST_F(EditorFenster, EveryOpenerMakesTheSameEditorOrSaysNotAvailable)
{
    shell::THauptF haupt;
    haupt.setGeometry(0, 0, 900, 600);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    shell::SetzeHauptFormular(&haupt);
    texttools::TFehlerP protokoll;
    protokoll.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&protokoll));
    const struct {
        const char* name;
        std::function<void()> oeffne;
    } oeffner[] = {
        {"Text-Editor", [&] { veltocam::testing::WaehleMenuePunkt(&haupt, "Sonstiges1", "TextEditor1"); }},
        {"Editior Info", [&] { veltocam::testing::KlickeKnopf(&haupt, QStringLiteral("EditiorInfo")); }},
        {"Zum Drucken/Text-Editor", [&] { veltocam::testing::KlickeKnopf(&protokoll, QStringLiteral("BitBtn2")); }},
    };
    const auto offene = [] {
        QList<QWidget*> liste;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TNotizE*>(w); e && e->isVisible())
                liste.append(e);
        return liste;
    };
    for (const auto& o : oeffner) {
        SCOPED_TRACE(o.name);
        shell_test::PruefeEditorOeffner(o.oeffne, [] { return new TNotizE; }, offene);
    }
}

TEST_F(EditorFenster, PageDialogFormatsOrientationAndMargins)
{
    editor::TNotizS seite;
    seite.Links = 12.5L;
    seite.Rechts = 13.5L;
    texttools::TNotSeite d(seite);
    auto* format = d.findChild<QComboBox*>(QStringLiteral("REdit9"));
    auto* hoehe = d.findChild<QLineEdit*>(QStringLiteral("REdit1"));
    auto* breite = d.findChild<QLineEdit*>(QStringLiteral("REdit2"));
    auto* quer = d.findChild<QRadioButton*>(QStringLiteral("RadioButtonR5"));
    auto* hoch = d.findChild<QRadioButton*>(QStringLiteral("RadioButtonR4"));
    ASSERT_TRUE(format && hoehe && breite && quer && hoch);
    EXPECT_EQ(format->currentText(), QStringLiteral("A4 297*210 mm"));
    EXPECT_EQ(hoehe->text(), QStringLiteral("297"));
    EXPECT_FALSE(hoehe->isEnabled());
    EXPECT_EQ(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->value(), 12);
    EXPECT_EQ(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit2"))->value(), 14);

    // Letter swapped by the orientation buttons.
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_TRUE(veltocam::testing::WaehleEintrag(format, 8));
    EXPECT_EQ(hoehe->text(), QStringLiteral("279.4"));
    EXPECT_EQ(breite->text(), QStringLiteral("215.9"));
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&d, QStringLiteral("RadioButtonR5")));
    EXPECT_EQ(hoehe->text(), QStringLiteral("215.9"));
    EXPECT_EQ(breite->text(), QStringLiteral("279.4"));
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&d, QStringLiteral("RadioButtonR4")));
    EXPECT_EQ(hoehe->text(), QStringLiteral("279.4"));

    // The custom size enables the fields and keeps their text.
    ASSERT_TRUE(veltocam::testing::WaehleEintrag(format, format->count() - 1));
    EXPECT_TRUE(hoehe->isEnabled());
    EXPECT_EQ(hoehe->text(), QStringLiteral("279.4"));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    hoehe->setFocus();
    hoehe->selectAll();
    QTest::keyClicks(hoehe, QStringLiteral("1x00,5"));
    EXPECT_EQ(hoehe->text(), QStringLiteral("100.5"));
    QTest::keyClick(hoehe, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&d, QStringLiteral("BitBtn1")));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(static_cast<double>(d.Seite().Laenge), 100.5);
    EXPECT_EQ(d.Seite().BlattFormat, "Benutzerdefiniertes Format");
    // Without "Einstellungen=Standard" nothing is stored.
    EXPECT_FALSE(shell::ProgrammIni().ValueExists(editor::NotizOptionenBereich, "B-Format"));
}

TEST_F(EditorFenster, A4LandscapeSetUpSavedAndReopened)
{
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    QTest::keyClicks(f->Text(), QStringLiteral("Quer"));
    DialogAntwort seite([](QWidget* d) {
        d->findChild<QRadioButton*>(QStringLiteral("RadioButtonR5"))->click();
        d->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
        veltocam::testing::KlickeKnopf(d, QStringLiteral("BitBtn1"));
    }, QStringLiteral("NotSeite"));
    Waehle(*f, "Datei1", "Seiteeinrichten1");
    EXPECT_EQ(seite.gesehen, 1);
    EXPECT_TRUE(f->Dokument().Seite().Quer);
    EXPECT_DOUBLE_EQ(static_cast<double>(f->Dokument().Seite().Laenge), 210.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(f->Dokument().Seite().Breite), 297.0);
    // Stored as the standard: a new text starts landscape.
    EXPECT_EQ(shell::ProgrammIni().ReadString(editor::NotizOptionenBereich, "Druck-HochQuer", ""), "Quer");

    const fs::path x = daten.path() / "quer.rtf";
    DialogAntwort speichern([&](QWidget* d) { WaehleDatei(d, x); }, QStringLiteral("SaveDialog1"));
    ASSERT_TRUE(Speichere(*f));
    EXPECT_NE(readBytes(x).find("\\lndscpsxn"), std::string::npos);

    shell::ProgrammIni().EraseSection(editor::NotizOptionenBereich);
    TNotizE g;
    g.DateiOeffnen(QString::fromStdString(x.string()));
    EXPECT_TRUE(g.Dokument().Seite().Quer);
    EXPECT_DOUBLE_EQ(static_cast<double>(g.Dokument().Seite().Breite), 297.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(g.Dokument().Seite().Laenge), 210.01);
    EXPECT_EQ(g.Text()->toPlainText(), QStringLiteral("Quer"));
}

TEST_F(EditorFenster, OptionsDialogStoresAndTheEditorTakesWordWrap)
{
    TNotizE f;
    ASSERT_TRUE(Zeige(&f));
    EXPECT_EQ(f.Text()->lineWrapMode(), QTextEdit::WidgetWidth);
    DialogAntwort optionen([](QWidget* d) {
        d->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
        d->findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->setChecked(false);
        veltocam::testing::KlickeKnopf(d, QStringLiteral("BitBtn1"));
    }, QStringLiteral("NotOpti"));
    Waehle(f, "Optionen1", "Sonstiges1");
    EXPECT_EQ(optionen.gesehen, 1);
    EXPECT_EQ(f.Text()->lineWrapMode(), QTextEdit::NoWrap);
    const auto o = editor::LeseNotizOptionen(shell::ProgrammIni());
    EXPECT_FALSE(o.Zeilenumbruch);
    EXPECT_FALSE(o.EMail);
    EXPECT_TRUE(o.Rechnung);
    EXPECT_EQ(o.ZuHaenden, "z.Hd.");
    // Cancel changes nothing.
    DialogAntwort abbruch([](QWidget* d) { static_cast<QDialog*>(d)->reject(); }, QStringLiteral("NotOpti"));
    Waehle(f, "Optionen1", "Sonstiges1");
    EXPECT_EQ(abbruch.gesehen, 1);
    EXPECT_FALSE(editor::LeseNotizOptionen(shell::ProgrammIni()).Zeilenumbruch);
}

TEST_F(EditorFenster, CharacterTableKeyCombinationsAndCopy)
{
    const struct {
        int spalte, zeile, code;
        const char* taste;
    } zellen[] = {{0, 0, 32, "Alt+0032"}, {15, 13, 255, "Alt+0255"}, {4, 4, 100, "Alt+0100"}, {3, 4, 99, "Alt+0099"}};
    texttools::TZeichenT t;
    auto* gitter = t.findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    ASSERT_TRUE(gitter);
    for (const auto& z : zellen) {
        EXPECT_EQ(texttools::ZeichenCodeDerZelle(z.spalte, z.zeile), z.code);
        gitter->setCurrentCell(z.zeile, z.spalte);
        EXPECT_EQ(t.Tastenkombination(), QString::fromLatin1(z.taste));
    }
    // Code 128 is the euro sign in Windows-1252.
    EXPECT_EQ(gitter->item(6, 0)->text(), QString(QChar(0x20AC)));
    // "Kopieren" with nothing collected copies the current character alone.
    gitter->setCurrentCell(4, 4);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&t, QStringLiteral("OKDatenImp")));
    EXPECT_EQ(t.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("d"));
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasHtml());

    texttools::TZeichenT zwei;
    auto* g2 = zwei.findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    zwei.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zwei));
    g2->setCurrentCell(2, 1);
    EXPECT_TRUE(veltocam::testing::KlickeKnopf(&zwei, QStringLiteral("Hinzufuegen")));
    g2->setCurrentCell(2, 2);
    EXPECT_TRUE(veltocam::testing::KlickeKnopf(&zwei, QStringLiteral("Hinzufuegen")));
    EXPECT_EQ(zwei.Gesammelt(), QStringLiteral("AB"));
}

TEST_F(EditorFenster, PageViewScrollsOrCentresAndTheStatusLineFollows)
{
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    // An empty text: column 1, line 1 of one line; the standard font and its size.
    EXPECT_EQ(f->StatusPosition(), QStringLiteral("Sp 1 : Ze 1/1"));
    EXPECT_TRUE(f->StatusSchrift().startsWith(QStringLiteral("Courier New")) &&
                f->StatusSchrift().endsWith(QStringLiteral("  Größe: 11")))
        << f->StatusSchrift().toStdString(); // the substitute named where it is not installed
    QTest::keyClicks(f->Text(), QStringLiteral("ab"));
    QTest::keyClick(f->Text(), Qt::Key_Return);
    QTest::keyClicks(f->Text(), QStringLiteral("cde"));
    EXPECT_EQ(f->StatusPosition(), QStringLiteral("Sp 4 : Ze 2/2"));

    // A4 with 15 mm margins: 180 mm of text, floor(180 * 3.779) = 680 pixels, the page area
    // 20 pixels wider. Landscape: 267 mm, 1008 pixels.
    const struct {
        const char* name;
        bool quer;
        int breite;       // window width
        bool rollbalken;
        int seitenLinks;  // page area left at scroll position 0
        int maximum;
    } faelle[] = {
        {"wide window centres the page", false, 1200, false, (1192 - 700) / 2, 0},
        {"narrow window scrolls", true, 900, true, 10, (1028 - 900 + 10) / 10 + 2},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DialogAntwort seite([&](QWidget* d) {
            d->findChild<QRadioButton*>(QString::fromLatin1(fall.quer ? "RadioButtonR5" : "RadioButtonR4"))->click();
            veltocam::testing::KlickeKnopf(d, QStringLiteral("BitBtn1"));
        }, QStringLiteral("NotSeite"));
        Waehle(*f, "Datei1", "Seiteeinrichten1");
        f->resize(fall.breite, 500);
        QApplication::processEvents();
        ASSERT_EQ(f->width(), fall.breite);
        EXPECT_EQ(f->SeitenFlaeche()->width(), fall.quer ? 1028 : 700);
        EXPECT_EQ(f->Rollbalken()->isVisible(), fall.rollbalken);
        EXPECT_EQ(f->SeitenFlaeche()->x(), fall.seitenLinks);
        EXPECT_EQ(f->Rollbalken()->maximum(), fall.maximum);
        // The ruler picture starts at floor((10 - left margin) * 3.779) + page left - 38.
        EXPECT_EQ(f->Lineal()->BildLinks(), -19 + fall.seitenLinks - 38);
    }
    // Each scroll step moves the page 10 pixels, the ruler with it.
    f->Rollbalken()->setValue(3);
    EXPECT_EQ(f->SeitenFlaeche()->x(), -20);
    EXPECT_EQ(f->Lineal()->BildLinks(), -19 - 20 - 38);
}

TEST_F(EditorFenster, FindAndReplaceStartWhereTheUserExpects)
{
    TNotizE f;
    f.SetzeText(QStringLiteral("ab cd ab cd ab"), QFont(QStringLiteral("Courier New")));
    const auto waehle = [&f](int a, int b) {
        QTextCursor c = f.Text()->textCursor();
        c.setPosition(a);
        c.setPosition(b, QTextCursor::KeepAnchor);
        f.Text()->setTextCursor(c);
    };
    // Caret in the middle, no selection: find starts at the text's beginning, then behind
    // each match.
    waehle(7, 7);
    ASSERT_TRUE(f.SucheWeiter(QStringLiteral("ab"), {}));
    EXPECT_EQ(f.Text()->textCursor().selectionStart(), 0);
    ASSERT_TRUE(f.SucheWeiter(QStringLiteral("AB"), {}));
    EXPECT_EQ(f.Text()->textCursor().selectionStart(), 6);
    QString meldung;
    DialogAntwort nicht([&](QWidget* d) {
        meldung = static_cast<shell::TMeldungsDialog*>(d)->Text();
        DrueckeKnopf(d, QStringLiteral("OK"));
    });
    EXPECT_FALSE(f.SucheWeiter(QStringLiteral("AB"), QTextDocument::FindCaseSensitively));
    EXPECT_EQ(meldung, QStringLiteral("Der Suchtext \"AB\" konnte nicht gefunden werden."));

    // Replace all, from the start and with replacements that hold the search text.
    const struct {
        const char* such;
        const char* ersatz;
        int anzahl;
        const char* text;
    } faelle[] = {
        {"ab", "xaby", 3, "xaby cd xaby cd xaby"},
        {"cd", "cdcd", 2, "xaby cdcd xaby cdcd xaby"},
        {"zz", "y", 0, "xaby cdcd xaby cdcd xaby"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.such);
        waehle(0, 0);
        QString summe;
        DialogAntwort ende([&](QWidget* d) {
            summe = static_cast<shell::TMeldungsDialog*>(d)->Text();
            DrueckeKnopf(d, QStringLiteral("OK"));
        });
        EXPECT_EQ(f.Ersetze(QString::fromLatin1(fall.such), QString::fromLatin1(fall.ersatz), {}, true), fall.anzahl);
        EXPECT_EQ(f.Text()->toPlainText(), QString::fromLatin1(fall.text));
        EXPECT_EQ(summe, QStringLiteral("Das Dateiende ist erreicht!\rDer Suchtext wurde %1 mal ersetzt!").arg(fall.anzahl));
    }

    // The replace dialog: find next, then replace takes that very match.
    ASSERT_TRUE(Zeige(&f));
    f.SetzeText(QStringLiteral("eins zwei eins zwei"), QFont(QStringLiteral("Courier New")));
    waehle(0, 0);
    ASSERT_TRUE(Druecke(f, "Ersetzen1"));
    ASSERT_TRUE(f.SuchDialog());
    f.SuchDialog()->SetzeSuchText(QStringLiteral("zwei"));
    f.SuchDialog()->SetzeErsatzText(QStringLiteral("drei"));
    f.SuchDialog()->WeiterKnopf()->click();
    f.SuchDialog()->ErsetzenKnopf()->click();
    EXPECT_EQ(f.Text()->toPlainText(), QStringLiteral("eins drei eins zwei"));
    // A selected word is replaced itself, once.
    waehle(0, 4);
    ASSERT_TRUE(Druecke(f, "Ersetzen1"));
    EXPECT_EQ(f.SuchDialog()->SuchText(), QStringLiteral("eins"));
    f.SuchDialog()->SetzeErsatzText(QStringLiteral("1"));
    f.SuchDialog()->ErsetzenKnopf()->click();
    EXPECT_EQ(f.Text()->toPlainText(), QStringLiteral("1 drei eins zwei"));
    f.SuchDialog()->close();

    // In English the dialog speaks English.
    components::SetzeSprache(2);
    TNotizE englisch;
    ASSERT_TRUE(Zeige(&englisch));
    ASSERT_TRUE(Druecke(englisch, "Ersetzen1"));
    EXPECT_EQ(englisch.SuchDialog()->windowTitle(), QStringLiteral("Replace"));
    EXPECT_EQ(englisch.SuchDialog()->AlleKnopf()->text(), QStringLiteral("Replace &all"));
    englisch.SuchDialog()->close();
    components::SetzeSprache(1);
}

TEST_F(EditorFenster, AlignmentBulletsAndOneStepUndoSurviveASave)
{
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    QTest::keyClicks(f->Text(), QStringLiteral("Titel"));
    QTest::keySequence(f.get(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(f->Text()->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(f->Eintrag("Zentriert1")->isChecked());
    EXPECT_FALSE(f->Eintrag("Links1")->isChecked());
    QTest::keyClick(f->Text(), Qt::Key_Return);
    QTest::keySequence(f.get(), QKeySequence(Qt::CTRL | Qt::Key_L));
    QTest::keySequence(f.get(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QTest::keyClicks(f->Text(), QStringLiteral("Punkt"));
    EXPECT_TRUE(f->Text()->textCursor().currentList());
    EXPECT_TRUE(f->Eintrag("AbsatzPunkte1")->isChecked());

    const fs::path x = daten.path() / "absatz.rtf";
    DialogAntwort speichern([&](QWidget* d) { WaehleDatei(d, x); }, QStringLiteral("SaveDialog1"));
    ASSERT_TRUE(Speichere(*f));
    TNotizE g;
    g.DateiOeffnen(QString::fromStdString(x.string()));
    const QTextBlock erster = g.Text()->document()->firstBlock();
    EXPECT_EQ(erster.text(), QStringLiteral("Titel"));
    EXPECT_EQ(erster.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(erster.next().text(), QStringLiteral("Punkt"));
    EXPECT_TRUE(erster.next().textList());
    // Bullets off again.
    ASSERT_TRUE(Druecke(*f, "AbPunkte"));
    EXPECT_FALSE(f->Text()->textCursor().currentList());

    // Undo goes one step back, and no further.
    f->SetzeText(QString(), QFont(QStringLiteral("Courier New")));
    QTest::keyClicks(f->Text(), QStringLiteral("eins"));
    QTest::keyClick(f->Text(), Qt::Key_Return);
    QTest::keyClicks(f->Text(), QStringLiteral("zwei"));
    ASSERT_TRUE(f->Eintrag("Rckgngig1")->isEnabled());
    ASSERT_TRUE(Druecke(*f, "Rueckgaengig"));
    const QString nachUndo = f->Text()->toPlainText();
    EXPECT_NE(nachUndo, QStringLiteral("eins\nzwei"));
    EXPECT_FALSE(f->Eintrag("Rckgngig1")->isEnabled());
    // The disabled button takes no click.
    QToolButton* rueck = nullptr;
    for (QToolBar* leiste : f->findChildren<QToolBar*>())
        for (QAction* a : leiste->actions())
            if (a->objectName() == QLatin1String("Rueckgaengig"))
                rueck = qobject_cast<QToolButton*>(leiste->widgetForAction(a));
    ASSERT_TRUE(rueck);
    EXPECT_FALSE(rueck->isEnabled());
    QTest::mouseClick(rueck, Qt::LeftButton);
    EXPECT_EQ(f->Text()->toPlainText(), nachUndo);

    // Without word wrap the alignment commands are off.
    Waehle(*f, "Zeichen1", "Zeilenumbruch1");
    EXPECT_FALSE(f->Eintrag("Links1")->isEnabled());
    EXPECT_FALSE(f->Eintrag("Zentriert1")->isEnabled());
    Waehle(*f, "Zeichen1", "Zeilenumbruch1");
    EXPECT_TRUE(f->Eintrag("Rechts1")->isEnabled());
}

TEST_F(EditorFenster, DateEntriesCalendarAndCharacterTableInsertAtTheCaret)
{
    const QDateTime zeit(QDate(2024, 5, 3), QTime(9, 7, 5));
    EXPECT_EQ(texttools::DatumZeitEintraege(zeit, QLocale(QLocale::German, QLocale::Germany)),
              QStringList({" 03.05.24 ", " 03.05.2024 ", " 03.Mai.2024 ", " 03.Mai 2024 ", " Freitag, 03.Mai 2024 ",
                           " 9:07:05 ", " 09:07:05 ", " 9:07 Uhr "}));
    EXPECT_EQ(texttools::DatumZeitEintraege(QDateTime(QDate(2024, 1, 9), QTime(14, 0, 0)), QLocale(QLocale::German))[2],
              QStringLiteral(" 09.Jan.2024 "));

    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    QTest::keyClicks(f->Text(), QStringLiteral("Am:"));
    ASSERT_TRUE(Druecke(*f, "DatumZeit"));
    ASSERT_TRUE(f->DatumZeitListe()->isVisible());
    ASSERT_EQ(f->DatumZeitListe()->count(), 8);
    const QString zweiter = f->DatumZeitListe()->item(1)->text();
    // Chosen with a click and Return.
    QListWidget* liste = f->DatumZeitListe();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1)).center());
    EXPECT_EQ(liste->currentRow(), 1);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_FALSE(f->DatumZeitListe()->isVisible());
    EXPECT_EQ(f->Text()->toPlainText(), QStringLiteral("Am:") + zweiter);
    ASSERT_TRUE(Druecke(*f, "DatumZeit"));
    ASSERT_TRUE(f->DatumZeitListe()->isVisible());
    ASSERT_TRUE(Druecke(*f, "DatumZeit"));  // closed again, nothing chosen: nothing inserted
    EXPECT_FALSE(f->DatumZeitListe()->isVisible());
    EXPECT_EQ(f->Text()->toPlainText(), QStringLiteral("Am:") + zweiter);

    // Leaving the calendar asks; No inserts nothing, Yes the date with its blanks at the caret
    // (where the click into the text put it).
    for (const QString& antwort : {QStringLiteral("No"), QStringLiteral("Yes")}) {
        SCOPED_TRACE(antwort.toStdString());
        // Without a window manager a closed message may leave the window inactive.
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
        f->Text()->setPlainText(QStringLiteral("X"));
        f->Text()->moveCursor(QTextCursor::End);
        ASSERT_TRUE(Druecke(*f, "ToolButton13"));
        ASSERT_TRUE(f->Kalender()->isVisible());
        f->Kalender()->setSelectedDate(QDate(2024, 5, 3));
        QString frage;
        DialogAntwort d([&](QWidget* w) {
            frage = static_cast<shell::TMeldungsDialog*>(w)->Text();
            DrueckeKnopf(w, antwort == QStringLiteral("Yes") ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        });
        // Left by F5 again, or by a click into the text.
        if (antwort == QStringLiteral("Yes"))
            QTest::mouseClick(f->Text()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(f.get(), Qt::Key_F5);
        Warte(d);
        EXPECT_EQ(d.gesehen, 1);
        EXPECT_EQ(frage, QStringLiteral("Datum einfügen ?"));
        EXPECT_FALSE(f->Kalender()->isVisible());
        if (antwort == QStringLiteral("Yes"))
            EXPECT_TRUE(f->Text()->toPlainText() == QStringLiteral("X 03.05.2024 ") ||
                        f->Text()->toPlainText() == QStringLiteral(" 03.05.2024 X"))
                << f->Text()->toPlainText().toStdString();
        else
            EXPECT_EQ(f->Text()->toPlainText(), QStringLiteral("X"));
    }

    // The character table opened from the editor: "Einfügen", pasted at the caret in its font.
    f->Text()->setPlainText(QStringLiteral("ab"));
    QTextCursor c = f->Text()->textCursor();
    c.setPosition(1);
    f->Text()->setTextCursor(c);
    QString knopf;
    DialogAntwort tabelle([&](QWidget* d) {
        auto* t = static_cast<texttools::TZeichenT*>(d);
        knopf = t->KopierKnopf()->text();
        t->findChild<QTableWidget*>(QStringLiteral("StringGrid1"))->setCurrentCell(4, 4);
        EXPECT_EQ(t->Tastenkombination(), QStringLiteral("Alt+0100"));
        t->KopierKnopf()->click();
    }, QStringLiteral("ZeichenT"));
    ASSERT_TRUE(Druecke(*f, "ZeichenT1"));
    EXPECT_EQ(tabelle.gesehen, 1);
    EXPECT_EQ(knopf, QStringLiteral("Einfügen"));
    EXPECT_EQ(f->Text()->toPlainText(), QStringLiteral("adb"));
}

TEST_F(EditorFenster, PrintsIntoAPdfWithThePageSetUp)
{
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    DialogAntwort seite([](QWidget* d) {
        d->findChild<QRadioButton*>(QStringLiteral("RadioButtonR5"))->click();
        veltocam::testing::KlickeKnopf(d, QStringLiteral("BitBtn1"));
    }, QStringLiteral("NotSeite"));
    Waehle(*f, "Datei1", "Seiteeinrichten1");
    // Enough lines for a second landscape page.
    QString text = QStringLiteral("Sehr geehrte Damen und Herren,\n");
    for (int i = 1; i <= 60; ++i)
        text += QStringLiteral("Zeile %1 der Bestellung\n").arg(i);
    text += QStringLiteral("Ende des Briefes");
    f->SetzeText(text, QFont(QStringLiteral("Courier New"), 11));
    const QString pdf = QString::fromStdString((daten.path() / "brief.pdf").string());
    {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        f->SeiteAufDrucker(drucker);
        f->DruckeText(drucker);
    }
    const QString gelesen = PdfText(pdf);
    EXPECT_TRUE(gelesen.contains(QStringLiteral("Sehr geehrte Damen und Herren,"))) << gelesen.toStdString();
    EXPECT_TRUE(gelesen.contains(QStringLiteral("Zeile 60 der Bestellung")));
    EXPECT_TRUE(gelesen.contains(QStringLiteral("Ende des Briefes")));
    const QString info = PdfInfo(pdf);
    // A4 landscape: 297 x 210 mm = 842 x 595 points, on more than one page.
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts"))) << info.toStdString();
    EXPECT_FALSE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
}

TEST_F(EditorFenster, PrintsToTheCupsPdfQueue)
{
    QString queue;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (name.contains(QStringLiteral("PDF"), Qt::CaseInsensitive))
            queue = name;
    if (queue.isEmpty())
        GTEST_SKIP() << "no CUPS-PDF queue on this machine (CI starts one); the PDF file test covers the text";
    // CUPS-PDF writes into the PDF folder of the job owner's real home (the tests' HOME is a
    // sandbox) or into its spool folder for anonymous jobs; the job title is the file name.
    const QString heim = QString::fromLocal8Bit(::getpwuid(::getuid())->pw_dir);
    const QStringList ordner{heim + QStringLiteral("/PDF"), QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")};
    const auto pdfs = [&] {
        QStringList liste;
        for (const QString& o : ordner)
            for (const QFileInfo& i : QDir(o).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
                liste << i.absoluteFilePath();
        return liste;
    };
    const QStringList vorher = pdfs();
    TNotizE f;
    const QString marke = QStringLiteral("Warteschlange%1").arg(QDateTime::currentMSecsSinceEpoch());
    f.SetzeDateiName(QString::fromStdString((daten.path() / (marke.toStdString() + ".rtf")).string()));
    f.SetzeText(QStringLiteral("Brief an die Warteschlange"), QFont(QStringLiteral("Courier New"), 11));
    {
        QPrinter drucker(QPrinter::HighResolution);
        f.SeiteAufDrucker(drucker);
        drucker.setPrinterName(queue);
        f.DruckeText(drucker);
    }
    QString gefunden, info;
    for (int i = 0; i < 300 && gefunden.isEmpty(); ++i) {
        QTest::qWait(100);
        for (const QString& p : pdfs())
            if (!vorher.contains(p) && (info = PdfInfo(p)).contains(marke))
                gefunden = p;
    }
    ASSERT_FALSE(gefunden.isEmpty()) << "no new PDF titled " << marke.toStdString() << " in "
                                     << ordner.join(QLatin1Char(' ')).toStdString();
    // The page set-up's A4 portrait page, one page; the text where the queue's converter keeps
    // the fonts' character map.
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QString text = PdfText(gefunden);
    if (!text.contains(QStringLiteral("Brief an die Warteschlange")))
        std::cout << "note: pdftotext cannot map the queue's converted fonts back to characters: "
                  << text.left(40).toStdString() << '\n';
    QFile::remove(gefunden);
}

TEST_F(EditorFenster, MailAndWordProcessorHandOvers)
{
    struct Aufruf {
        QString programm;
        QStringList argumente;
    };
    std::vector<Aufruf> aufrufe;
    int code = 0;
    shell::SetzeMailStarter(
        [&](const QString& programm, const QStringList& argumente) {
            aufrufe.push_back({programm, argumente});
            return code;
        },
        [](const QUrl&) { return false; });
    TNotizE f;
    ASSERT_TRUE(Zeige(&f));
    const auto mitOption = [&f](const char* wert) {
        // A new text takes the options anew.
        shell::ProgrammIni().WriteString(editor::NotizOptionenBereich, "E-Mail", wert);
        EXPECT_TRUE(Druecke(f, "ToolButton14"));
        f.SetzeText(QStringLiteral("Hallo Welt\nZweite Zeile"), QFont(QStringLiteral("Courier New")));
    };

    // Mail option off ("E-Mail" = 0): the text is the body; Outlook's button adds the name.
    mitOption("0");
    ASSERT_TRUE(Druecke(f, "EMailS"));
    ASSERT_TRUE(Druecke(f, "Outlook"));
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0].programm, QStringLiteral("xdg-email"));
    EXPECT_EQ(aufrufe[0].argumente, QStringList({"--utf8", "--body", "Hallo Welt\r\nZweite Zeile"}));
    EXPECT_EQ(aufrufe[1].argumente,
              QStringList({"--utf8", "--subject", "NoName", "--body", "Hallo Welt\r\nZweite Zeile"}));

    // Clipboard only: the message says so, no body, the text waits on the clipboard.
    mitOption("1");
    QString meldung;
    DialogAntwort info([&](QWidget* d) {
        meldung = static_cast<shell::TMeldungsDialog*>(d)->Text();
        DrueckeKnopf(d, QStringLiteral("OK"));
    });
    ASSERT_TRUE(Druecke(f, "EMailS"));
    EXPECT_EQ(info.gesehen, 1);
    ASSERT_EQ(aufrufe.size(), 3u);
    EXPECT_EQ(aufrufe[2].argumente, QStringList({"--utf8"}));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Hallo Welt\nZweite Zeile"));
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Info: Der Email-Text wurde in die Zwischenablage kopiert")))
        << meldung.toStdString();

    // A mail program that fails is named with its number.
    mitOption("0");
    code = 3;
    DialogAntwort fehler([&](QWidget* d) {
        meldung = static_cast<shell::TMeldungsDialog*>(d)->Text();
        DrueckeKnopf(d, QStringLiteral("OK"));
    });
    ASSERT_TRUE(Druecke(f, "EMailS"));
    EXPECT_EQ(fehler.gesehen, 1);
    EXPECT_EQ(meldung, QStringLiteral("Fehler beim Versenden über E-Mail (Nr: 4)\r\r"
                                      "Es ist kein Mail-Programm eingerichtet (xdg-email findet keines)."));
    shell::SetzeMailStarter({}, {});

    // The word processor gets an RTF file with the page set-up in the program's own folder;
    // trailing line breaks stay behind, a selection of only line breaks keeps the text.
    std::vector<QUrl> geoeffnet;
    TNotizE::SetzeDokumentOeffner([&](const QUrl& url, const std::function<void(int)>&) { geoeffnet.push_back(url); });
    const QString original = QStringLiteral("Brief\n\n\nGruß\n\n");
    const struct {
        const char* name;
        int von, bis;  // selection; equal: none
        const char* uebergeben;
    } faelle[] = {
        {"whole text", 0, 0, "Brief\r\n\r\n\r\nGruß"},
        {"selection", 8, 12, "Gruß"},
        {"only line breaks", 5, 8, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        f.SetzeText(original, QFont(QStringLiteral("Courier New")));
        QTextCursor c = f.Text()->textCursor();
        c.setPosition(fall.von);
        c.setPosition(fall.bis, QTextCursor::KeepAnchor);
        f.Text()->setTextCursor(c);
        geoeffnet.clear();
        ASSERT_TRUE(Druecke(f, "Word"));
        ASSERT_EQ(geoeffnet.size(), 1u);
        const fs::path datei = geoeffnet[0].toLocalFile().toStdString();
        EXPECT_EQ(datei, f.LetzteUebergabe());
        EXPECT_EQ(datei.parent_path(), shell::InstanzOrdner());
        const std::string rtf = readBytes(datei);
        EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margl850\\margr850\\margt567\\margb567"), std::string::npos);
        EXPECT_EQ(editor::LeseRtf(rtf).Klartext("\r\n"), platform::qStringZuCp1252(QString::fromUtf8(fall.uebergeben)));
        EXPECT_EQ(f.Text()->toPlainText(), original);
        EXPECT_FALSE(f.Text()->textCursor().hasSelection());
    }
    TNotizE::SetzeDokumentOeffner({});
}

TEST_F(EditorFenster, SpellCheckMarksMisspellingsAndAsksForTheCapital)
{
    // Answers the check dialog through `antwort`, every message with its first button.
    struct Frage {
        QString art, wort;
    };
    std::vector<Frage> fragen;
    QStringList meldungen;
    std::function<void(shell::TRechtSchreib&)> antwort;
    QTimer takt;
    takt.setInterval(10);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* d = qobject_cast<shell::TRechtSchreib*>(modal)) {
            fragen.push_back({d->Label2->text(), d->Edit1->text()});
            antwort(*d);
        } else if (auto* m = qobject_cast<shell::TMeldungsDialog*>(modal)) {
            meldungen << m->Text();
            m->Knoepfe().front()->click();
        }
    });
    takt.start();

    TNotizE f;
    f.resize(1200, 600);  // the spell check button at the end of its tool bar shows
    ASSERT_TRUE(Zeige(&f));
    f.SetzeText(QStringLiteral("Das ist ein Fehlr. dann geht es weiter."), QFont(QStringLiteral("Courier New")));
    // "Fehlr." bold: the correction keeps its format.
    QTextCursor c = f.Text()->textCursor();
    c.setPosition(12);
    c.setPosition(18, QTextCursor::KeepAnchor);
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    c.mergeCharFormat(fett);
    antwort = [](shell::TRechtSchreib& d) {
        if (d.Edit1->text() == QStringLiteral("Fehlr."))
            d.Edit2->setText(QStringLiteral("Fehler."));
        d.Button2->click();  // "Än&dern"
    };
    ASSERT_TRUE(Druecke(f, "WordSp"));
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0].wort, QStringLiteral("Fehlr."));
    EXPECT_NE(fragen[0].art, QStringLiteral("Großschreibung"));
    EXPECT_EQ(fragen[1].art, QStringLiteral("Großschreibung"));
    EXPECT_EQ(fragen[1].wort, QStringLiteral("dann"));
    EXPECT_EQ(f.Text()->toPlainText(), QStringLiteral("Das ist ein Fehler. Dann geht es weiter."));
    QTextCursor h(f.Text()->document());
    h.setPosition(14);
    EXPECT_TRUE(h.charFormat().font().bold());
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Die Rechtschreibprüfung  ist beendet!")});

    // "All&e Ignorieren" holds for this text only: a new text asks again.
    const auto pruefeText = [&](bool neu) {
        fragen.clear();
        if (neu) {
            EXPECT_TRUE(Druecke(f, "ToolButton14"));
        }
        f.SetzeText(QStringLiteral("Ein Fehlr"), QFont(QStringLiteral("Courier New")));
        EXPECT_TRUE(Druecke(f, "WordSp"));
        return fragen.size();
    };
    antwort = [](shell::TRechtSchreib& d) { d.Button4->click(); };
    EXPECT_EQ(pruefeText(false), 1u);
    EXPECT_EQ(pruefeText(false), 0u);
    EXPECT_EQ(pruefeText(true), 1u);
}

TEST_F(EditorFenster, RulerMarkersSetTheIndents)
{
    auto f = std::make_unique<TNotizE>();
    f->resize(1000, 500);
    ASSERT_TRUE(Zeige(f.get()));
    QTest::keyClicks(f->Text(), QStringLiteral("Ein Absatz mit Einzug"));
    QApplication::processEvents();
    texttools::TNotizLineal* lineal = f->Lineal();
    const int l = f->SeitenFlaeche()->x();
    const int w = f->SeitenFlaeche()->contentsRect().width();
    // No indents: first-line and left marker at the page's left, the right one 23 pixels
    // inside its right edge.
    ASSERT_EQ(lineal->ErsteMarke(), l - 2);
    ASSERT_EQ(lineal->LinkeMarke(), l - 2);
    ASSERT_EQ(lineal->RechteMarke(), w + l - 8 - 15);
    const auto ziehe = [&](int von, int y, int nach) {
        QTest::mousePress(lineal, Qt::LeftButton, {}, QPoint(von + 4, y));
        QMouseEvent bewegung(QEvent::MouseMove, QPointF(nach + 4, y), lineal->mapToGlobal(QPointF(nach + 4, y)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lineal, &bewegung);
        QTest::mouseRelease(lineal, Qt::LeftButton, {}, QPoint(nach + 4, y));
    };
    const auto absatz = [&] { return f->Text()->textCursor().blockFormat(); };
    // First line 40 pixels in = 30 points; the left marker follows while it has no indent.
    ziehe(lineal->ErsteMarke(), 3, l + 38);
    EXPECT_DOUBLE_EQ(absatz().leftMargin(), 40.0);
    EXPECT_DOUBLE_EQ(absatz().textIndent(), 0.0);
    EXPECT_EQ(lineal->LinkeMarke(), lineal->ErsteMarke());
    // The further lines 20 pixels more: 45 points from the margin, 15 behind the first line.
    ziehe(lineal->LinkeMarke(), 20, l + 58);
    EXPECT_DOUBLE_EQ(absatz().leftMargin(), 60.0);
    EXPECT_DOUBLE_EQ(absatz().textIndent(), -20.0);
    // Right marker 30 pixels in: trunc(47 * 3/4) - 12 = 23 points.
    ziehe(lineal->RechteMarke(), 20, lineal->RechteMarke() - 30);
    EXPECT_NEAR(absatz().rightMargin(), 23 / 0.75, 1e-9);
    // Beyond the page's right edge less 22 pixels the marker stays where it was.
    const int vorher = lineal->ErsteMarke();
    QTest::mousePress(lineal, Qt::LeftButton, {}, QPoint(vorher + 4, 3));
    QMouseEvent weit(QEvent::MouseMove, QPointF(l + f->SeitenFlaeche()->width(), 3),
                     lineal->mapToGlobal(QPointF(l + f->SeitenFlaeche()->width(), 3)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(lineal, &weit);
    QTest::mouseRelease(lineal, Qt::LeftButton, {}, QPoint(vorher + 4, 3));
    EXPECT_EQ(lineal->ErsteMarke(), vorher);
    EXPECT_DOUBLE_EQ(absatz().leftMargin(), 60.0);
}

TEST_F(EditorFenster, RightClickOnAToolButtonOffersItsDirectHelp)
{
    auto f = std::make_unique<TNotizE>();
    f->resize(1000, 500);
    ASSERT_TRUE(Zeige(f.get()));
    const struct {
        int reihe;
        const char* knopf;
        int kontext;
    } faelle[] = {{1, "ToolButton14", 9702}, {1, "ToolButton2", 9704}, {1, "WordSp", 9749}, {2, "Word", 9747},
                  {2, "Fett", 9729}, {2, "AbPunkte", 9745}, {2, "TextGroese", 9732}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        QToolBar* reihe = f->Werkzeuge(fall.reihe);
        QWidget* ziel = nullptr;
        for (QAction* a : reihe->actions())
            if (a->objectName() == QString::fromLatin1(fall.knopf))
                ziel = reihe->widgetForAction(a);
        if (ziel == nullptr)
            ziel = reihe->findChild<QWidget*>(QString::fromLatin1(fall.knopf));
        ASSERT_TRUE(ziel);
        const QPoint p = ziel->mapTo(reihe, ziel->rect().center());
        emit reihe->customContextMenuRequested(p);
        EXPECT_EQ(f->DirekthilfeKontext(), fall.kontext);
        EXPECT_TRUE(f->DirekthilfeMenue()->isVisible());
        f->DirekthilfeMenue()->hide();
    }
    // Tool button hints name their command in the active language.
    const auto hinweis = [](TNotizE& e) {
        for (QAction* a : e.Werkzeuge(1)->actions())
            if (a->objectName() == QStringLiteral("ToolButton14"))
                return a->toolTip();
        return QString();
    };
    EXPECT_EQ(hinweis(*f), QStringLiteral("Neu"));
    components::SetzeSprache(2);
    {
        TNotizE englisch;
        EXPECT_EQ(hinweis(englisch), QStringLiteral("New"));
    }
    components::SetzeSprache(1);

    // "Direkthilfe" opens the help page of the recorded context; F1 in an open menu the page
    // of the highlighted entry.
    shell::SetzeHilfeOrdner(QString::fromStdString(veltocam::testing::sourcePath("resources/help").string()));
    emit f->Werkzeuge(2)->customContextMenuRequested(
        f->Werkzeuge(2)->widgetForAction(f->Werkzeuge(2)->actions().front())->geometry().center());
    ASSERT_EQ(f->DirekthilfeKontext(), 9710);
    f->DirekthilfeMenue()->actions().front()->trigger();
    ASSERT_NE(shell::HilfeFenster(), nullptr);
    EXPECT_TRUE(shell::HilfeFenster()->Browser()->source().toString().endsWith(QStringLiteral("editor.html#weitergabe")))
        << shell::HilfeFenster()->Browser()->source().toString().toStdString();
    QAction* drucken = f->Eintrag("Drucken1");
    auto* datei = qobject_cast<QMenu*>(drucken->parent());
    ASSERT_TRUE(datei);
    datei->popup(f->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(datei));
    datei->setActiveAction(drucken);
    QTest::keyClick(datei, Qt::Key_F1);
    EXPECT_FALSE(datei->isVisible());
    EXPECT_TRUE(shell::HilfeFenster()->Browser()->source().toString().endsWith(QStringLiteral("editor.html#datei")))
        << shell::HilfeFenster()->Browser()->source().toString().toStdString();
    shell::HilfeFenster()->close();
    shell::SetzeHilfeOrdner(QString());
}

// F1 opens the page of the focused control (the text 9735, the font box 9733, elsewhere the
// window's 9700); a right click on the calendar, the date list or a ruler marker offers
// "Direkthilfe" at its context. In German and in English.
TEST_F(EditorFenster, HelpOfTheOtherControls)
{
    auto f = std::make_unique<TNotizE>();
    f->resize(1000, 500);
    ASSERT_TRUE(Zeige(f.get()));
    shell::SetzeHilfeOrdner(QString::fromStdString(veltocam::testing::sourcePath("resources/help").string()));
    auto* schrift = f->Werkzeuge(2)->findChild<components::TFontComboBox*>(QStringLiteral("FontComboBox1"));
    ASSERT_TRUE(schrift);
    texttools::TNotizLineal* lineal = f->Lineal();
    const QPoint ersteMarke(lineal->ErsteMarke() + texttools::TNotizLineal::ZiehGriff, 2);
    const QPoint rechteMarke(lineal->RechteMarke() + texttools::TNotizLineal::ZiehGriff, lineal->height() - 2);
    ASSERT_EQ(lineal->MarkeBei(ersteMarke), texttools::TNotizLineal::ErsteZeile);
    ASSERT_EQ(lineal->MarkeBei(rechteMarke), texttools::TNotizLineal::RechterEinzug);
    enum Art { F1, Rechtsklick };
    const struct {
        const char* name;
        QWidget* feld;
        Art art;
        QPoint wo;
        int kontext;
        const char* seite;
    } faelle[] = {{"RichEdit1", f->Text(), F1, {}, 9735, "editor"},
                  {"FontComboBox1", schrift, F1, {}, 9733, "editor#zeichen"},
                  {"ToolBar1", f->Werkzeuge(1), F1, {}, 9700, "editor"},
                  {"MonthCalendar1", f->Kalender(), Rechtsklick, {20, 20}, 9719, "editor#datum"},
                  {"ListBoxDatumZeit", f->DatumZeitListe(), Rechtsklick, {20, 20}, 9720, "editor#datum"},
                  {"Lineal erste Zeile", lineal, Rechtsklick, ersteMarke, 9742, "editor#zeichen"},
                  {"Lineal rechts", lineal, Rechtsklick, rechteMarke, 9744, "editor#zeichen"}};
    for (const int sprache : {1, 2}) {
        components::SetzeSprache(sprache);
        for (const auto& fall : faelle) {
            SCOPED_TRACE(std::string(fall.name) + (sprache == 2 ? " (English)" : ""));
            if (shell::HilfeFenster())
                shell::HilfeFenster()->Browser()->setSource(QUrl());
            if (fall.art == F1) {
                QApplication::setActiveWindow(f.get());
                fall.feld->setFocusPolicy(Qt::StrongFocus);
                fall.feld->setFocus();
                ASSERT_TRUE(QTest::qWaitFor([&] { return fall.feld->hasFocus(); }));
                EXPECT_EQ(f->HilfeKontextImFokus(), fall.kontext);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            } else {
                // the right click as the innermost control under the mouse gets it
                QWidget* ziel = fall.feld->childAt(fall.wo) ? fall.feld->childAt(fall.wo) : fall.feld;
                QContextMenuEvent klick(QContextMenuEvent::Mouse, ziel->mapFrom(fall.feld, fall.wo),
                                        fall.feld->mapToGlobal(fall.wo));
                QApplication::sendEvent(ziel, &klick);
                EXPECT_EQ(f->DirekthilfeKontext(), fall.kontext);
                ASSERT_TRUE(f->DirekthilfeMenue()->isVisible());
                f->DirekthilfeMenue()->hide();
                f->DirekthilfeMenue()->actions().front()->trigger();
            }
            ASSERT_NE(shell::HilfeFenster(), nullptr);
            QString seite = QString::fromLatin1(fall.seite);
            seite.replace(QStringLiteral("editor"), sprache == 2 ? QStringLiteral("editor_en.html")
                                                                 : QStringLiteral("editor.html"));
            const QString offen = shell::HilfeFenster()->Browser()->source().toString();
            EXPECT_TRUE(offen.endsWith(seite)) << offen.toStdString();
        }
    }
    components::SetzeSprache(1);
    // Away from the ruler's markers nothing is offered.
    const QPoint keineMarke((lineal->LinkeMarke() + lineal->RechteMarke()) / 2 + texttools::TNotizLineal::ZiehGriff,
                            lineal->height() - 2);
    ASSERT_EQ(lineal->MarkeBei(keineMarke), texttools::TNotizLineal::KeineMarke);
    emit lineal->customContextMenuRequested(keineMarke);
    EXPECT_EQ(f->DirekthilfeKontext(), 0);
    EXPECT_FALSE(f->DirekthilfeMenue()->isVisible());
    // Entering, clicking or moving over the font box makes its page the direct help's.
    for (const QEvent::Type art : {QEvent::Enter, QEvent::MouseButtonPress, QEvent::MouseMove}) {
        emit f->Werkzeuge(1)->customContextMenuRequested(
            f->Werkzeuge(1)->widgetForAction(f->Werkzeuge(1)->actions().front())->geometry().center());
        ASSERT_EQ(f->DirekthilfeKontext(), 9701);
        f->DirekthilfeMenue()->hide();
        if (art == QEvent::Enter) {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), schrift->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(schrift, &e);
        } else {
            QMouseEvent e(art, QPointF(6, 6), schrift->mapToGlobal(QPointF(6, 6)),
                          art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(schrift, &e);
            schrift->hidePopup();
        }
        EXPECT_EQ(f->DirekthilfeKontext(), 9733) << static_cast<int>(art);
    }
    shell::HilfeFenster()->close();
    shell::SetzeHilfeOrdner(QString());
}

TEST_F(EditorFenster, PreviewPagesAndTheFontBoxes)
{
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    QString text;
    for (int i = 1; i <= 120; ++i)
        text += QStringLiteral("Zeile %1\n").arg(i);
    f->SetzeText(text, QFont(QStringLiteral("Courier New"), 11));
    // The preview lays the text out on the page set-up's pages: 120 lines of 11 points do
    // not fit on one A4 page of 277 mm text height, and fit on three.
    int seiten = 0;
    QString stand;
    DialogAntwort vorschau([&](QWidget* d) {
        auto* v = qobject_cast<texttools::TNotizVorschau*>(d);
        ASSERT_TRUE(v);
        QTRY_VERIFY_WITH_TIMEOUT(v->Fertig(), 10000);
        seiten = v->Seitenzahl();
        v->ZeigeSeite(1);
        stand = v->SeitenText();
        v->reject();
    }, QStringLiteral("Seitenvorschau"));
    ASSERT_TRUE(Druecke(*f, "Seitenvorschau"));
    EXPECT_EQ(vorschau.gesehen, 1);
    EXPECT_GE(seiten, 2);
    EXPECT_LE(seiten, 3);
    EXPECT_EQ(stand, QStringLiteral("2 / %1").arg(seiten));

    // The size box: a whole number above 0 sets the selection's size, anything else leaves it.
    f->Text()->selectAll();
    auto* groesse = f->findChild<QComboBox*>(QStringLiteral("TextGroese"));
    ASSERT_TRUE(groesse);
    for (const auto& [eingabe, erwartet] : {std::pair{"14", 14}, std::pair{"0", 14}, std::pair{"x", 14}, std::pair{"9", 9}}) {
        SCOPED_TRACE(eingabe);
        groesse->setCurrentText(QString::fromLatin1(eingabe));
        QTextCursor c(f->Text()->document());
        c.setPosition(3);
        EXPECT_EQ(c.charFormat().font().pointSize(), erwartet);
    }
    EXPECT_TRUE(f->StatusSchrift().endsWith(QStringLiteral("Größe: 9"))) << f->StatusSchrift().toStdString();
    // The font box names the selection's font.
    auto* schrift = f->findChild<components::TFontComboBox*>(QStringLiteral("FontComboBox1"));
    ASSERT_TRUE(schrift);
    const int dejaVu = schrift->findText(QStringLiteral("DejaVu Sans"));
    ASSERT_GE(dejaVu, 0);
    schrift->setCurrentIndex(dejaVu);
    emit schrift->activated(dejaVu);
    QTextCursor c(f->Text()->document());
    c.setPosition(3);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(schrift->itemText(0), QStringLiteral("DejaVu Sans")) << "the chosen font heads the list";
    f->Text()->document()->setModified(false);
}

// Ctrl+H and Ctrl+I bring the find dialog up with the keyboard in its search field: what the
// user types goes there, Enter finds, and the text stays as it was.
TEST_F(EditorFenster, FindDialogTakesTheKeyboardAfterItsShortcut)
{
    auto f = std::make_unique<TNotizE>();
    f->SetzeText(QStringLiteral("N10 G0 X0\nN20 G1 X110\nN30 M30"), QFont(QStringLiteral("Courier New")));
    ASSERT_TRUE(Zeige(f.get()));
    f->Text()->setFocus();
    for (const Qt::Key taste : {Qt::Key_H, Qt::Key_I}) {
        SCOPED_TRACE(taste == Qt::Key_H ? "Strg+H" : "Strg+I");
        f->Text()->moveCursor(QTextCursor::Start);
        QTest::keyClick(QApplication::focusWidget(), taste, Qt::ControlModifier);
        ASSERT_NE(f->SuchDialog(), nullptr);
        ASSERT_TRUE(f->SuchDialog()->isVisible());
        // the dialog gives the keyboard to its search field; whether the X server has already
        // handed it the focus is the server's timing, so the test takes the dialog as a user would
        QWidget* fokus = f->SuchDialog()->focusWidget();
        ASSERT_NE(fokus, nullptr);
        EXPECT_EQ(fokus->objectName(), QStringLiteral("SuchText"));
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(f->SuchDialog()));
        ASSERT_EQ(QApplication::focusWidget(), fokus);
        QTest::keyClicks(fokus, QStringLiteral("X110"));
        QTest::keyClick(fokus, Qt::Key_Return);
        EXPECT_EQ(f->Text()->textCursor().selectedText(), QStringLiteral("X110"));
        EXPECT_EQ(f->Text()->toPlainText(), QStringLiteral("N10 G0 X0\nN20 G1 X110\nN30 M30"));
        EXPECT_FALSE(f->Geaendert());
        f->SuchDialog()->close();
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
        f->Text()->setFocus();
    }
}

// The editor's messages belong to the editor: over the main window the replace-all result
// opens in front of the editor, and afterwards the editor, not the main window, is active.
TEST_F(EditorFenster, MessagesBelongToTheEditorWhichStaysInFront)
{
    shell::THauptF haupt;
    haupt.setGeometry(0, 0, 900, 600);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    shell::SetzeHauptFormular(&haupt);
    auto f = std::make_unique<TNotizE>();
    f->SetzeText(QStringLiteral("X110 Y5 X110"), QFont(QStringLiteral("Courier New")));
    ASSERT_TRUE(Zeige(f.get()));
    QWidget* eltern = nullptr;
    QWindow* ueber = nullptr;
    QString meldung;
    DialogAntwort ok([&](QWidget* d) {
        eltern = d->parentWidget();
        // the window manager keeps a dialog above the window it belongs to
        ueber = d->windowHandle() ? d->windowHandle()->transientParent() : nullptr;
        meldung = static_cast<shell::TMeldungsDialog*>(d)->Text();
        DrueckeKnopf(d, QStringLiteral("OK"));
    });
    EXPECT_EQ(f->Ersetze(QStringLiteral("X110"), QStringLiteral("X120"), {}, true), 2);
    EXPECT_EQ(ok.gesehen, 1);
    EXPECT_EQ(eltern, f.get());
    EXPECT_EQ(ueber, f->windowHandle());
    EXPECT_TRUE(meldung.endsWith(QStringLiteral("Der Suchtext wurde 2 mal ersetzt!")));
    QTest::qWait(50);
    EXPECT_NE(QApplication::activeWindow(), &haupt);
}

// After a language switch every tool button and the caption speak the new language, and the
// caption still names the file.
TEST_F(EditorFenster, LanguageSwitchTranslatesTheToolBarAndKeepsTheFileName)
{
    const fs::path nc = daten.write("TEIL.NC", "N10 G0 X0\r\n");
    auto f = std::make_unique<TNotizE>();
    f->DateiOeffnen(QString::fromStdString(nc.string()));
    ASSERT_TRUE(Zeige(f.get()));
    const auto knoepfe = [&f] {
        QStringList texte;
        for (int reihe : {1, 2})
            for (QAction* a : f->Werkzeuge(reihe)->actions())
                if (!a->isSeparator() && !a->text().isEmpty())
                    texte << a->text();
        return texte;
    };
    const QStringList deutsch = {"  &Exit  ", "F3", "F4", "F2", "F9", "Strg+S", "Strg+X", "Strg+C", "Strg+V", " Entf ",
                                 "Rück", "Strg+H", "Strg+I", "F5", "F6", "Zeichen", "F7", "E-Mail", "&Word",
                                 "&Outlook", "F", "K", "U", "Li", "Mi", "Re", "Pkt", "Font", "Farbe"};
    const QStringList englisch = {"  &Exit  ", "F3", "F4", "F2", "F9", "Ctrl+S", "Ctrl+X", "Ctrl+C", "Ctrl+V", " Del ",
                                  "Undo", "Ctrl+H", "Ctrl+I", "F5", "F6", "Chars", "F7", "E-mail", "&Word",
                                  "&Outlook", "B", "I", "U", "Le", "Ce", "Ri", "Bul", "Font", "Color"};
    EXPECT_EQ(knoepfe(), deutsch);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesichert: TEIL.NC"));
    components::SetzeSprache(2);
    components::SpracheAlleFormulare();
    EXPECT_EQ(knoepfe(), englisch);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Saved: TEIL.NC"));
    EXPECT_EQ(f->Eintrag("Speichern1")->text(), QStringLiteral("Save"));
    QTest::keyClicks(f->Text(), QStringLiteral("N5 "));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Changed: TEIL.NC"));
    components::SetzeSprache(1);
    components::SpracheAlleFormulare();
    EXPECT_EQ(knoepfe(), deutsch);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Geändert: TEIL.NC"));
    f->Text()->document()->setModified(false);
}

// The warning before saving over a file changed elsewhere shows its whole text: no line runs
// out of the dialog.
TEST_F(EditorFenster, LongMessagesShowWhole)
{
    const fs::path txt = daten.write("alt.TXT", "alt");
    auto f = std::make_unique<TNotizE>();
    f->DateiOeffnen(QString::fromStdString(txt.string()));
    ASSERT_TRUE(Zeige(f.get()));
    QTest::keyClicks(f->Text(), QStringLiteral("neu "));
    fs::last_write_time(txt, fs::last_write_time(txt) - std::chrono::seconds(10));
    bool ganz = false;
    DialogAntwort ja([&](QWidget* d) {
        auto* text = d->findChild<QLabel*>(QStringLiteral("Message"));
        ASSERT_TRUE(text);
        const QFontMetrics fm(text->font());
        // every line of the message fits the label, and the label the dialog
        ganz = text->geometry().right() < d->width();
        if (text->wordWrap()) {
            ganz = ganz && text->heightForWidth(text->width()) <= text->height();
        } else {
            for (const QString& zeile : text->text().split(QRegularExpression(QStringLiteral("[\r\n]"))))
                ganz = ganz && fm.horizontalAdvance(zeile) <= text->width();
        }
        if (const QScreen* s = d->screen())
            ganz = ganz && s->availableGeometry().contains(d->frameGeometry());
        const char* ziel = std::getenv("VELTOCAM_SCREENSHOTS");
        if (ziel)
            d->grab().save(QStringLiteral("%1/editor_warnung.png").arg(QString::fromLocal8Bit(ziel)));
        DrueckeKnopf(d, QStringLiteral("Ja"));
    });
    EXPECT_FALSE(Speichere(*f));
    EXPECT_EQ(ja.gesehen, 1);
    EXPECT_TRUE(ganz);
    f->Text()->document()->setModified(false);
}

// A large plain file shows its first lines at once and the rest piece by piece while the
// window answers; the text takes keys meanwhile (the fill tests). Saved unchanged it is the
// same file.
TEST_F(EditorFenster, LargePlainFileLoadsPieceByPiece)
{
    const int zeilen = LangerText(200000);
    const std::string programm = GeradenProgramm(zeilen, "");
    const fs::path nc = daten.write("GROSS.NC", programm);
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    f->DateiOeffnen(QString::fromStdString(nc.string()));
    EXPECT_TRUE(f->LaedtNoch());
    EXPECT_FALSE(f->Text()->isReadOnly());
    auto* fortschritt = f->findChild<QProgressBar*>(QStringLiteral("LadeFortschritt"));
    ASSERT_TRUE(fortschritt);
    EXPECT_TRUE(fortschritt->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesichert: GROSS.NC"));
    EXPECT_LT(f->Text()->document()->blockCount(), zeilen + 1);
    // the window answers meanwhile: a timer of the event loop runs
    bool geantwortet = false;
    QTimer::singleShot(0, [&] { geantwortet = f->LaedtNoch(); });
    QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 60000);
    EXPECT_TRUE(geantwortet);
    EXPECT_FALSE(fortschritt->isVisible());
    EXPECT_FALSE(f->Text()->isReadOnly());
    EXPECT_EQ(f->Text()->document()->blockCount(), zeilen + 1);
    EXPECT_FALSE(f->Geaendert());
    ASSERT_TRUE(Speichere(*f));
    EXPECT_EQ(readBytes(nc), programm);
    // an edit at the end reaches the document and the file
    f->Text()->moveCursor(QTextCursor::End);
    QTest::keyClicks(f->Text(), QStringLiteral("M30"));
    ASSERT_TRUE(Speichere(*f));
    EXPECT_EQ(readBytes(nc), programm + "M30");
}

// A date put into a large plain file while the file still fills the window stays where it was
// put, the rest of the file follows behind it, and the saved file is the file with the date.
TEST_F(EditorFenster, ADateInsertedWhileALargeFileFillsTheWindowStaysWhereItWasPut)
{
    const std::string programm = GeradenProgramm(LangerText(200000), "");
    const fs::path nc = daten.write("GROSS.NC", programm);
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    f->DateiOeffnen(QString::fromStdString(nc.string()));
    ASSERT_TRUE(f->LaedtNoch());
    f->Text()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QListWidget* liste = f->DatumZeitListe();
    ASSERT_TRUE(liste->isVisible());
    liste->setCurrentRow(1);
    const std::string datum = platform::qStringZuCp1252(liste->item(1)->text());
    QTest::keyClick(liste, Qt::Key_Return);
    ASSERT_TRUE(f->LaedtNoch()) << "the date goes in while the file fills the window";
    QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 60000);
    const std::string mitDatum = datum + programm;
    EXPECT_EQ(f->Text()->toPlainText(),
              platform::cp1252ZuQString(mitDatum).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ASSERT_TRUE(Speichere(*f));
    EXPECT_EQ(readBytes(nc), mitDatum);
}

// "Alle ersetzen" over a long program through the replace dialog, from the top, from a
// selected match and for two matches far apart: the window answers while the replaced text
// goes into the text control, which then shows it from its start; the count is reported, the
// saved file keeps its CR LF and its Windows-1252 characters, and one undo takes the whole
// replace back. A single match near the top is replaced in place and stays selected.
TEST_F(EditorFenster, ReplaceAllOverALongProgramAnswersAndUndoesInOneStep)
{
    const int zeilen = LangerText(40000);
    // the match selected: 10,000 lines before the end, in a shorter text a quarter into it
    const int vonHinten = zeilen - std::min(10000, zeilen * 3 / 4);
    std::string programm = "N0 G90 G00 Z50\r\n";
    for (int i = 1; i < zeilen; ++i) {
        programm += "N" + std::to_string(i * 10);
        programm += i % 100 == 0 ? std::string(" (\xD8 12 Bohrung \xB0)") : " G01 X" + std::to_string(i % 500) + ".5";
        programm += " F1200\r\n";
    }
    programm += "N400000 G00 Z50\r\nM30\r\n";
    // The bytes with every match from `von` on replaced.
    const auto ersetzeAb = [](std::string text, std::size_t von, const std::string& such, const std::string& ersatz) {
        for (std::size_t p = text.find(such, von); p != std::string::npos; p = text.find(such, p + ersatz.size()))
            text.replace(p, such.size(), ersatz);
        return text;
    };
    const auto alsText = [](const std::string& bytes) {
        return platform::cp1252ZuQString(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    const fs::path nc = daten.path() / "LANG.NC";
    const struct {
        const char* name;
        const char* such;
        const char* ersatz;
        int auswahlZeile;   // the match on this line selected before the dialog opens; -1 none
        int anzahl;
        bool ganzNeu;       // the control takes the whole text anew
    } faelle[] = {
        {"from the top", "F1200", "F1500", -1, zeilen - 1, true},
        {"from a selected match", "F1200", "F1500", vonHinten, zeilen - vonHinten, true},
        {"two matches far apart", "Z50", "Z100", -1, 2, true},
        {"one match near the top", "G90", "G91", -1, 1, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::ofstream(nc, std::ios::binary | std::ios::trunc) << programm;
        auto f = std::make_unique<TNotizE>();
        ASSERT_TRUE(Zeige(f.get()));
        f->DateiOeffnen(QString::fromStdString(nc.string()));
        QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 60000);
        ASSERT_EQ(f->Text()->toPlainText(), alsText(programm));
        std::size_t von = 0;
        if (fall.auswahlZeile >= 0) {
            const QTextBlock zeile = f->Text()->document()->findBlockByNumber(fall.auswahlZeile);
            QTextCursor c(zeile);
            c.movePosition(QTextCursor::EndOfBlock);
            c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 5);
            ASSERT_EQ(c.selectedText(), QString::fromLatin1(fall.such));
            f->Text()->setTextCursor(c);
            for (int z = 0; z < fall.auswahlZeile; ++z)
                von = programm.find("\r\n", von) + 2;
        }
        ASSERT_TRUE(Druecke(*f, "Ersetzen1"));
        auto* dialog = f->SuchDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        auto* suchFeld = dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"));
        auto* ersatzFeld = dialog->findChild<QLineEdit*>(QStringLiteral("ErsatzText"));
        ASSERT_TRUE(suchFeld && ersatzFeld);
        if (fall.auswahlZeile < 0) {
            QTest::keyClick(suchFeld, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(suchFeld, QString::fromLatin1(fall.such));
        }
        EXPECT_EQ(suchFeld->text(), QString::fromLatin1(fall.such));
        QTest::keyClick(ersatzFeld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ersatzFeld, QString::fromLatin1(fall.ersatz));

        // While the text goes into the control the window answers and shows its progress.
        const auto antwortetMeanwhile = [&f] {
            auto antwort = std::make_shared<bool>(false);
            QTimer::singleShot(0, f.get(), [antwort, w = f.get()] {
                *antwort = w->LaedtNoch() && w->findChild<QProgressBar*>(QStringLiteral("LadeFortschritt"))->isVisible();
            });
            return antwort;
        };
        QString meldung;
        DialogAntwort ok([&](QWidget* d) {
            meldung = static_cast<shell::TMeldungsDialog*>(d)->Text();
            DrueckeKnopf(d, QStringLiteral("OK"));
        });
        auto antwort = antwortetMeanwhile();
        QTest::mouseClick(dialog->AlleKnopf(), Qt::LeftButton);
        EXPECT_EQ(ok.gesehen, 1);
        EXPECT_EQ(meldung, QStringLiteral("Das Dateiende ist erreicht!\rDer Suchtext wurde %1 mal ersetzt!").arg(fall.anzahl));
        QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 60000);
        EXPECT_EQ(*antwort, fall.ganzNeu);
        EXPECT_FALSE(f->Text()->isReadOnly());
        const std::string ersetzt = ersetzeAb(programm, von, fall.such, fall.ersatz);
        EXPECT_EQ(f->Text()->toPlainText(), alsText(ersetzt));
        if (fall.ganzNeu) {
            EXPECT_EQ(f->Text()->textCursor().position(), 0);
            EXPECT_FALSE(f->Text()->textCursor().hasSelection());
        } else {
            EXPECT_EQ(f->Text()->textCursor().selectedText(), QString::fromLatin1(fall.ersatz));
        }
        EXPECT_TRUE(f->Geaendert());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Geändert: LANG.NC"));
        dialog->close();
        ASSERT_TRUE(Speichere(*f));
        EXPECT_EQ(readBytes(nc), ersetzt);

        // One undo takes the whole replace back, and no further.
        antwort = antwortetMeanwhile();
        ASSERT_TRUE(Druecke(*f, "Rueckgaengig"));
        QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 60000);
        EXPECT_EQ(*antwort, fall.ganzNeu);
        EXPECT_EQ(f->Text()->toPlainText(), alsText(programm));
        EXPECT_FALSE(f->Eintrag("Rckgngig1")->isEnabled());
        EXPECT_TRUE(f->Geaendert());
        ASSERT_TRUE(Speichere(*f));
        EXPECT_EQ(readBytes(nc), programm);
        // The text answers the keyboard again.
        f->Text()->setFocus();
        f->Text()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(f->Text(), QStringLiteral("%"));
        EXPECT_EQ(f->Dokument().Text().Klartext().substr(0, 4), "%N0 ");
        f->Text()->document()->setModified(false);
    }
}

// A program of 950,000 lines opened with "Öffnen": once it is in and the window has been left
// alone for a while, it answers the keyboard and its menus at once, and Ctrl+End shows the last
// line. The window's event loop may stand still for a minute at most before the test gives up.
TEST_F(EditorFenster, AProgramOfNearlyAMillionLinesOpensAndAnswersKeysAndMenus)
{
    const int zeilen = LangerText(950000);
    std::string programm;
    programm.reserve(static_cast<std::size_t>(zeilen) * 40);
    char zeile[64];
    for (int i = 0; i < zeilen; ++i) {
        const int n = std::snprintf(zeile, sizeof zeile, "N%07d G01 X%07.3f Y%06.3f\r\n", i * 10, (i % 20000) * 0.05,
                                    (i / 20000) * 0.5);
        programm.append(zeile, static_cast<std::size_t>(n));
    }
    const fs::path nc = daten.write("RIESIG.NC", programm);
    programm = {};
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    FensterWache wache(60);
    const double vorher = SpeicherJetztMb();
    const bool spitzeGemessen = SpeicherSpitzeNeu();

    wache.Wo("opening");
    DialogAntwort oeffnen([&](QWidget* d) { WaehleDatei(d, nc); }, QStringLiteral("OpenDialog1"));
    ASSERT_TRUE(Druecke(*f, "ToolButton15"));
    EXPECT_EQ(oeffnen.gesehen, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 120000);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesichert: RIESIG.NC"));
    EXPECT_EQ(f->Text()->document()->blockCount(), zeilen + 1);
    // The text shows in the control for plain texts, which lays out only the lines it shows:
    // the window holds the program, its document and the control's lines in about seven times
    // the file's 30 MB (the control for formatted texts would take about twenty times).
    EXPECT_TRUE(f->Text()->KlartextGezeigt());
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(f->Text()->Gezeigt()));
    const double dazu = (spitzeGemessen ? SpeicherSpitzeMb() : SpeicherJetztMb()) - vorher;
    std::cout << "memory for the program: " << dazu << " MB" << (spitzeGemessen ? " (peak)" : " (now)") << '\n';
    EXPECT_LT(dazu, 400.0);
    // The window is left alone for a while, as a user reading the first lines leaves it: what
    // it does with the text meanwhile, it does while it answers.
    wache.Wo("after opening");
    QTest::qWait(10000);

    // A key typed into the focused text.
    wache.Wo("typing");
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    f->Text()->setFocus();
    QTRY_VERIFY(f->Text()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Percent, Qt::NoModifier);
    QTest::qWait(100);
    EXPECT_EQ(f->Dokument().Text().Klartext().substr(0, 11), "%N0000000 G");
    EXPECT_TRUE(f->Text()->document()->firstBlock().text().startsWith(QStringLiteral("%N0000000 G")));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Geändert: RIESIG.NC"));

    // "Datei" opens by its key and by a click on it.
    wache.Wo("the menu");
    auto* leiste = f->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    auto* datei = f->findChild<QMenu*>(QStringLiteral("Datei1"));
    ASSERT_TRUE(leiste && datei);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(datei->isVisible(), 5000);
    QTest::keyClick(datei, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!datei->isVisible(), 5000);
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(datei->menuAction()).center());
    QTRY_VERIFY_WITH_TIMEOUT(datei->isVisible(), 5000);
    QTest::keyClick(datei, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!datei->isVisible(), 5000);

    // Ctrl+End reaches the last line, and the status line says so.
    wache.Wo("Ctrl+End");
    f->Text()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::qWait(100);
    EXPECT_EQ(f->Text()->textCursor().blockNumber(), zeilen);
    const QScrollBar* rollen = f->Text()->verticalScrollBar();
    EXPECT_GT(rollen->maximum(), 0);
    EXPECT_GE(rollen->value(), rollen->maximum() - rollen->pageStep()) << "the last page shows";
    EXPECT_EQ(f->StatusPosition(), QStringLiteral("Sp 1 : Ze %1/%1").arg(zeilen + 1));
    f->Text()->document()->setModified(false);
}

// While a replace of many matches fills the window anew, and while the undo of it does, the
// caption says the text is changed, as it is; closing then asks whether to save.
TEST_F(EditorFenster, CaptionSaysChangedWhileAReplaceFillsTheWindow)
{
    const std::string programm = GeradenProgramm(LangerText(120000), " F1200");
    const fs::path nc = daten.write("LANG.NC", programm);
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    f->DateiOeffnen(QString::fromStdString(nc.string()));
    QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 60000);
    ASSERT_EQ(f->windowTitle(), QStringLiteral("Gesichert: LANG.NC"));

    // The captions the window shows while it fills, seen as the event loop turns.
    QStringList titel;
    int gefragt = 0;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        if (f->LaedtNoch() && (titel.isEmpty() || titel.back() != f->windowTitle()))
            titel << f->windowTitle();
    });
    beobachter.start(5);

    ASSERT_TRUE(Druecke(*f, "Ersetzen1"));
    auto* dialog = f->SuchDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    auto* suchFeld = dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"));
    auto* ersatzFeld = dialog->findChild<QLineEdit*>(QStringLiteral("ErsatzText"));
    ASSERT_TRUE(suchFeld && ersatzFeld);
    QTest::keyClicks(suchFeld, QStringLiteral("F1200"));
    QTest::keyClicks(ersatzFeld, QStringLiteral("F1500"));
    DialogAntwort ok([&](QWidget* d) {
        if (f->LaedtNoch())
            titel << f->windowTitle();
        DrueckeKnopf(d, QStringLiteral("OK"));
    });
    QTest::mouseClick(dialog->AlleKnopf(), Qt::LeftButton);
    EXPECT_EQ(ok.gesehen, 1);
    ASSERT_TRUE(f->LaedtNoch()) << "the replaced text fills the window";
    // closing asks whether to save; cancelled, the window stays
    DialogAntwort frage([&](QWidget* d) {
        ++gefragt;
        DrueckeKnopf(d, QStringLiteral("Abbrechen"));
    });
    f->close();
    EXPECT_EQ(gefragt, 1);
    EXPECT_TRUE(f->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 60000);
    dialog->close();
    EXPECT_FALSE(titel.isEmpty());
    EXPECT_EQ(titel, QStringList(titel.size(), QStringLiteral("Geändert: LANG.NC")));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Geändert: LANG.NC"));

    // the undo fills the window anew too
    titel.clear();
    ASSERT_TRUE(Druecke(*f, "Rueckgaengig"));
    ASSERT_TRUE(f->LaedtNoch());
    QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 60000);
    EXPECT_FALSE(titel.isEmpty());
    EXPECT_EQ(titel, QStringList(titel.size(), QStringLiteral("Geändert: LANG.NC")));
    EXPECT_EQ(f->Text()->document()->firstBlock().text(), QStringLiteral("N0 G01 X0.5 F1200"));
    f->Text()->document()->setModified(false);
}

// Ctrl+Z is "Rückgängig" in a plain and in a formatted text, as in the edit control the window
// stands for: it takes the last step back in the control and in the document, once; Ctrl+Y
// changes nothing (the window has no "Wiederherstellen").
TEST_F(EditorFenster, CtrlZUndoesTheLastStepInPlainAndFormattedTexts)
{
    const fs::path nc = daten.write("KURZ.NC", "N10 G01 X5\r\nN20 M30\r\n");
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    EXPECT_EQ(f->Eintrag("Rckgngig1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    const auto taste = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    for (const bool klar : {true, false}) {
        SCOPED_TRACE(klar ? "plain text" : "text with formats");
        if (klar)
            f->DateiOeffnen(QString::fromStdString(nc.string()));
        else
            f->SetzeText(QStringLiteral("N10 G01 X5\nN20 M30"), QFont(QStringLiteral("Courier New"), 11));
        QTRY_VERIFY(!f->LaedtNoch());
        const editor::TRichText vorher = f->Dokument().Text().AlsRichText({});
        const QString ansicht = f->Text()->toPlainText();
        f->activateWindow();
        QApplication::setActiveWindow(f.get());
        f->Text()->setFocus();
        QTRY_VERIFY(f->Text()->isAncestorOf(QApplication::focusWidget()));
        QTextCursor c = f->Text()->textCursor();
        c.setPosition(3);
        f->Text()->setTextCursor(c);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        ASSERT_EQ(f->Dokument().Text().Zeichen().substr(0, 5), "N100 ");
        taste(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f->Dokument().Text().AlsRichText({}), vorher);
        EXPECT_EQ(f->Text()->toPlainText(), ansicht);
        EXPECT_FALSE(f->Eintrag("Rckgngig1")->isEnabled());
        taste(Qt::Key_Y, Qt::ControlModifier);
        taste(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f->Dokument().Text().AlsRichText({}), vorher) << "one step only";
        EXPECT_EQ(f->Text()->toPlainText(), ansicht);
        if (klar)
            continue;
        // bold through its short cut, and back
        c.setPosition(4);
        c.setPosition(7, QTextCursor::KeepAnchor);
        f->Text()->setTextCursor(c);
        taste(Qt::Key_F, Qt::ControlModifier);
        ASSERT_NE(f->Dokument().Text().AlsRichText({}), vorher);
        taste(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f->Dokument().Text().AlsRichText({}), vorher);
        QTextCursor k(f->Text()->document());
        k.setPosition(6);
        EXPECT_LT(k.charFormat().fontWeight(), QFont::Bold);
    }
}

// The font the text has shows in the status line and in both font boxes, and what the user
// chooses is what the text shows. A plain text has one font: the size box, the font box and
// "Optionen" > "Standard-Font" change it for the whole text, with nothing selected too, and
// leave its characters and its file as they are. In a text with formats the boxes follow the
// caret through the text's fonts.
TEST_F(EditorFenster, TheFontShownIsTheTextsAndTheChoiceIsApplied)
{
    std::string zeilen;
    for (int i = 0; i < 2000; ++i)
        zeilen += "N" + std::to_string(i) + " G01 X5\r\n";
    const fs::path nc = daten.write("ZEILEN.NC", zeilen);
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    f->DateiOeffnen(QString::fromStdString(nc.string()));
    QTRY_VERIFY(!f->LaedtNoch());
    auto* groesse = f->findChild<QComboBox*>(QStringLiteral("TextGroese"));
    auto* schrift = f->findChild<components::TFontComboBox*>(QStringLiteral("FontComboBox1"));
    ASSERT_TRUE(groesse && schrift);
    // The font a character is drawn in.
    const auto gezeigt = [&f](int position) {
        QTextCursor c(f->Text()->document());
        c.setPosition(position);
        return c.charFormat().font().resolve(f->Text()->document()->defaultFont());
    };
    const int weit = f->Text()->document()->findBlockByNumber(1500).position() + 2;
    EXPECT_EQ(gezeigt(weit).pointSize(), 11);
    EXPECT_TRUE(f->StatusSchrift().startsWith(QStringLiteral("Courier New")) &&
                f->StatusSchrift().endsWith(QStringLiteral("  Größe: 11")))
        << f->StatusSchrift().toStdString(); // the substitute named where it is not installed
    EXPECT_EQ(groesse->currentText(), QStringLiteral("11"));

    // size 16 with nothing selected: the whole text
    ASSERT_FALSE(f->Text()->textCursor().hasSelection());
    groesse->setCurrentText(QStringLiteral("16"));
    for (const int stelle : {0, 5, weit})
        EXPECT_EQ(gezeigt(stelle).pointSize(), 16) << stelle;
    EXPECT_TRUE(f->StatusSchrift().startsWith(QStringLiteral("Courier New")) &&
                f->StatusSchrift().endsWith(QStringLiteral("  Größe: 16")))
        << f->StatusSchrift().toStdString(); // the substitute named where it is not installed
    // the font box
    const int dejaVu = schrift->findText(QStringLiteral("DejaVu Sans"));
    ASSERT_GE(dejaVu, 0);
    schrift->setCurrentIndex(dejaVu);
    emit schrift->activated(dejaVu);
    EXPECT_EQ(gezeigt(weit).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(gezeigt(weit).pointSize(), 16);
    EXPECT_EQ(f->StatusSchrift(), QStringLiteral("DejaVu Sans  Größe: 16"));
    // "Standard-Font": stored, and the plain text shows in it
    DialogAntwort standard([](QWidget* d) {
        auto* dialog = qobject_cast<QFontDialog*>(d);
        ASSERT_TRUE(dialog);
        dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        dialog->accept();
    });
    Waehle(*f, "Optionen1", "StandartFont1");
    EXPECT_EQ(standard.gesehen, 1);
    EXPECT_EQ(editor::LeseNotizFont(shell::ProgrammIni()).Name, "DejaVu Serif");
    EXPECT_EQ(gezeigt(weit).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(gezeigt(weit).pointSize(), 14);
    EXPECT_EQ(f->StatusSchrift(), QStringLiteral("DejaVu Serif  Größe: 14"));
    EXPECT_EQ(groesse->currentText(), QStringLiteral("14"));
    EXPECT_EQ(schrift->currentText(), QStringLiteral("DejaVu Serif"));
    // the characters and the file stay
    EXPECT_FALSE(f->Geaendert());
    EXPECT_EQ(f->Dokument().Text().Klartext(), OhneCr(zeilen));

    // an RTF: the boxes follow the caret
    editor::TZeichenFormat klein;
    klein.Schrift = "Courier New";
    klein.Groesse = 10;
    editor::TZeichenFormat gross;
    gross.Schrift = "DejaVu Sans";
    gross.Groesse = 16;
    editor::TRichText brief;
    brief.Absaetze.push_back({{{"Erste Zeile", klein}}});
    brief.Absaetze.push_back({{{"Zweite Zeile", gross}}});
    const fs::path rtf = daten.write("BRIEF.RTF", editor::SchreibeRtf(brief));
    f->DateiOeffnen(QString::fromStdString(rtf.string()));
    QTextCursor c = f->Text()->textCursor();
    c.setPosition(16);
    f->Text()->setTextCursor(c);
    EXPECT_EQ(f->StatusSchrift(), QStringLiteral("DejaVu Sans  Größe: 16"));
    EXPECT_EQ(groesse->currentText(), QStringLiteral("16"));
    EXPECT_EQ(schrift->currentText(), QStringLiteral("DejaVu Sans"));
    c.setPosition(3);
    f->Text()->setTextCursor(c);
    EXPECT_TRUE(f->StatusSchrift().startsWith(QStringLiteral("Courier New")) &&
                f->StatusSchrift().endsWith(QStringLiteral("  Größe: 10")))
        << f->StatusSchrift().toStdString(); // the substitute named where it is not installed
    EXPECT_EQ(groesse->currentText(), QStringLiteral("10"));
    EXPECT_NE(schrift->currentText(), QStringLiteral("DejaVu Sans"));
    // a size chosen for a selection changes that selection alone
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    f->Text()->setTextCursor(c);
    groesse->setCurrentText(QStringLiteral("12"));
    EXPECT_EQ(gezeigt(3).pointSize(), 12);
    EXPECT_EQ(gezeigt(8).pointSize(), 10);
    EXPECT_EQ(gezeigt(16).pointSize(), 16);
    EXPECT_TRUE(f->StatusSchrift().startsWith(QStringLiteral("Courier New")) &&
                f->StatusSchrift().endsWith(QStringLiteral("  Größe: 12")))
        << f->StatusSchrift().toStdString(); // the substitute named where it is not installed
    EXPECT_TRUE(f->Geaendert());
}

// What the user does in the text control reaches the document: typing, formats, the one undo
// step; the document's text is what is saved.
TEST_F(EditorFenster, TheDocumentFollowsTheTextControl)
{
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    QTest::keyClicks(f->Text(), QStringLiteral("Lieber Kunde"));
    QTest::keyClick(f->Text(), Qt::Key_Return);
    QTest::keyClicks(f->Text(), QStringLiteral("Gruss"));
    EXPECT_EQ(f->Dokument().Text().Zeichen(), "Lieber Kunde\nGruss");
    // "Kunde" bold through its short cut
    QTextCursor c = f->Text()->textCursor();
    c.setPosition(7);
    c.setPosition(12, QTextCursor::KeepAnchor);
    f->Text()->setTextCursor(c);
    QTest::keyClick(f->Text(), Qt::Key_F, Qt::ControlModifier);
    const auto& absaetze = f->Dokument().Text().Absaetze();
    ASSERT_EQ(absaetze.size(), 2u);
    ASSERT_EQ(absaetze[0].Laeufe.size(), 2u);
    EXPECT_TRUE(absaetze[0].Laeufe[1].Format.Fett);
    // the one undo step takes the bold back, in the document and in the control
    ASSERT_TRUE(f->Eintrag("Rckgngig1")->isEnabled());
    f->Eintrag("Rckgngig1")->trigger();
    EXPECT_EQ(f->Dokument().Text().Absaetze()[0].Laeufe.size(), 1u);
    EXPECT_EQ(f->Text()->toPlainText(), QStringLiteral("Lieber Kunde\nGruss"));
    QTextCursor k(f->Text()->document());
    k.setPosition(9);
    EXPECT_LT(k.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(f->Eintrag("Rckgngig1")->isEnabled());
    f->Text()->document()->setModified(false);
}

// The character table: a right click on a field, the grid or a button offers its direct help,
// the font box its own entry, a label nothing; the label's "&" is its key to the field below
// (Alt+U), not a character; the font box is the program's font picker.
TEST_F(EditorFenster, CharacterTableDirectHelpLabelKeyAndFontBox)
{
    shell::SetzeHilfeOrdner(QString::fromStdString(veltocam::testing::sourcePath("resources/help").string()));
    texttools::TZeichenT t;
    ASSERT_TRUE(Zeige(&t));
    const struct {
        const char* name;
        int kontext;
    } faelle[] = {{"StringGrid1", 9804}, {"Edit3", 9804}, {"Edit2", 9805}, {"Edit1", 9807}, {"Edit4", 9807},
                  {"Hinzufuegen", 9803}, {"OKDatenImp", 9802}, {"AbbruchDatenImp", 9801}, {"BitBtn1", 9800}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto* feld = t.findChild<QWidget*>(QString::fromLatin1(fall.name));
        ASSERT_TRUE(feld);
        const QPoint wo(5, 5);
        QWidget* ziel = feld->childAt(wo) ? feld->childAt(wo) : feld;
        QContextMenuEvent klick(QContextMenuEvent::Mouse, ziel->mapFrom(feld, wo), feld->mapToGlobal(wo));
        QApplication::sendEvent(ziel, &klick);
        ASSERT_TRUE(t.DirekthilfeMenue()->isVisible());
        EXPECT_EQ(t.DirekthilfeKontext(), fall.kontext);
        t.DirekthilfeMenue()->hide();
    }
    // "Direkthilfe" opens the page of the focused control
    t.DirekthilfeMenue()->actions().front()->trigger();
    ASSERT_NE(shell::HilfeFenster(), nullptr);
    EXPECT_FALSE(shell::HilfeFenster()->Browser()->source().isEmpty());
    shell::HilfeFenster()->close();
    auto* schrift = t.findChild<components::TFontComboBox*>(QStringLiteral("FontComboBox1"));
    ASSERT_TRUE(schrift);
    QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(5, 5), schrift->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(schrift, &klick);
    EXPECT_TRUE(t.SchriftHilfeMenue()->isVisible());
    EXPECT_FALSE(t.DirekthilfeMenue()->isVisible());
    t.SchriftHilfeMenue()->hide();
    for (QLabel* label : t.findChildren<QLabel*>()) {
        QContextMenuEvent aufLabel(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(label, &aufLabel);
        EXPECT_FALSE(t.DirekthilfeMenue()->isVisible() || t.SchriftHilfeMenue()->isVisible())
            << label->text().toStdString();
    }
    // Alt+U: into the collected characters
    auto* gesammelt = t.findChild<QTextEdit*>(QStringLiteral("Edit2"));
    ASSERT_TRUE(gesammelt);
    t.findChild<QWidget*>(QStringLiteral("StringGrid1"))->setFocus();
    QTest::keyClick(&t, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(t.focusWidget(), gesammelt);
    // the font box: a chosen font goes to the grid and moves to the top of the list
    const int dejaVu = schrift->findText(QStringLiteral("DejaVu Sans Mono"));
    ASSERT_GE(dejaVu, 0);
    schrift->setCurrentIndex(dejaVu);
    emit schrift->activated(dejaVu);
    EXPECT_EQ(t.findChild<QWidget*>(QStringLiteral("StringGrid1"))->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(schrift->itemText(0), QStringLiteral("DejaVu Sans Mono"));
    shell::SetzeHilfeOrdner(QString());
}

// Screenshots of the editor, its character table and options in German and English (only
// with VELTOCAM_SCREENSHOTS set), and the options dialog large enough for its texts.
TEST_F(EditorFenster, ScreenshotsGermanAndEnglishAndTheOptionsDialogSize)
{
    const fs::path nc = daten.write("TEIL-A.MPF", "%\r\nO1000 (TEIL A)\r\nN10 G90 G54\r\nN20 T1 M6\r\nN30 S2500 M3\r\n"
                                                  "N40 G0 X-12.5 Y3\r\nN50 G1 Z-2 F200\r\nN60 X40\r\nN70 Y30\r\nN80 M30\r\n");
    const char* ziel = std::getenv("VELTOCAM_SCREENSHOTS");
    for (const int sprache : {1, 2}) {
        SCOPED_TRACE(sprache);
        components::SetzeSprache(sprache);
        const QString endung = sprache == 1 ? QStringLiteral("de") : QStringLiteral("en");
        auto f = std::make_unique<TNotizE>();
        f->DateiOeffnen(QString::fromStdString(nc.string()));
        ASSERT_TRUE(Zeige(f.get()));
        QTest::qWait(50);
        if (ziel)
            f->grab().save(QStringLiteral("%1/editor_%2.png").arg(QString::fromLocal8Bit(ziel), endung));
        DialogAntwort tabelle([&](QWidget* d) {
            if (ziel)
                d->grab().save(QStringLiteral("%1/zeichentabelle_%2.png").arg(QString::fromLocal8Bit(ziel), endung));
            static_cast<QDialog*>(d)->reject();
        });
        ASSERT_TRUE(Druecke(*f, "ZeichenT1"));
        EXPECT_EQ(tabelle.gesehen, 1);
        DialogAntwort optionen([&](QWidget* d) {
            if (ziel)
                d->grab().save(QStringLiteral("%1/editor_optionen_%2.png").arg(QString::fromLocal8Bit(ziel), endung));
            for (QWidget* w : d->findChildren<QWidget*>()) {
                if (w->isVisible()) {
                    EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
                }
            }
            EXPECT_GE(d->width(), d->sizeHint().width());
            EXPECT_GE(d->height(), d->sizeHint().height());
            static_cast<QDialog*>(d)->reject();
        });
        Waehle(*f, "Optionen1", "Sonstiges1");
        EXPECT_EQ(optionen.gesehen, 1);
    }
}


// The editor taken away while its spell check asks, by a close (the window goes when it is
// closed) or by its deletion, with the word dialog up or with the closing message up: the check
// stops there and touches nothing of the window, and nothing is left over.
TEST_F(EditorFenster, TheSpellCheckStopsWhenItsEditorGoesWhileItAsks)
{
    for (const bool schliessen : {true, false})
        for (const bool beiMeldung : {false, true}) {
            SCOPED_TRACE(std::string(schliessen ? "closed" : "deleted") +
                         (beiMeldung ? " at the closing message" : " at the word dialog"));
            auto* f = new TNotizE;
            f->setAttribute(Qt::WA_DeleteOnClose);
            const QPointer<TNotizE> editor(f);
            f->SetzeText(QStringLiteral("(Tets) N10 G0 X0"), QFont(QStringLiteral("Courier New")));
            ASSERT_TRUE(Zeige(f));
            QStringList gesehen;
            QPointer<QWidget> dialogDerPruefung;
            // the user: "Ignorieren" at the word; the window goes at the chosen one
            QTimer takt;
            takt.setInterval(10);
            QObject::connect(&takt, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || !modal->isVisible() || !editor)
                    return;
                auto* wort = qobject_cast<shell::TRechtSchreib*>(modal);
                auto* meldung = qobject_cast<shell::TMeldungsDialog*>(modal);
                if (!wort && !meldung)
                    return;
                gesehen << (wort ? QStringLiteral("word ") + wort->Edit1->text() : QStringLiteral("message"));
                if (wort)
                    dialogDerPruefung = wort;
                if (beiMeldung == (meldung != nullptr)) {
                    if (schliessen)
                        editor->close();
                    else
                        delete editor.data();
                } else if (wort) {
                    wort->Button1->click();
                }
            });
            takt.start();
            QTest::keyClick(f->Text(), Qt::Key_F7);
            // a close lets the window go once the event loop turns
            QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 10000);
            takt.stop();
            EXPECT_EQ(gesehen, beiMeldung ? QStringList({QStringLiteral("word Tets"), QStringLiteral("message")})
                                          : QStringList({QStringLiteral("word Tets")}));
            QTRY_VERIFY_WITH_TIMEOUT(dialogDerPruefung.isNull(), 10000);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
}

} // namespace editor_window_test

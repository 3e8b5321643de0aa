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
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <chrono>

#include "../../shell/dialog_helper.h"
#include "components/language.h"
#include "platform/program_paths.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "texttools/editor/character_table.h"
#include "texttools/editor/editor_window.h"
#include "texttools/editor/options_dialog.h"
#include "texttools/editor/page_dialog.h"
#include "texttools/error_protocol_window.h"

namespace fs = std::filesystem;
using namespace veltocam;
using shell_test::DialogAntwort;
using shell_test::DrueckeKnopf;
using texttools::TNotizE;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;

namespace editor_window_test {

class EditorFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        shell::Einstellungen() = shell::ProgrammEinstellungen{};
        shell::Fabriken().TextEditor = [] { return new TNotizE; };
    }
    void TearDown() override
    {
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
        components::SetzeSprache(1);
    }
    static bool Zeige(QWidget* f)
    {
        f->show();
        if (!QTest::qWaitForWindowExposed(f))
            return false;
        f->activateWindow();
        QApplication::setActiveWindow(f);
        return QTest::qWaitForWindowActive(f);
    }
    static void WaehleDatei(QWidget* d, const fs::path& datei) { shell_test::WaehleDateiImDialog(d, datei); }
    static void Warte(DialogAntwort& antwort)
    {
        for (int i = 0; i < 200 && antwort.gesehen == 0; ++i)
            QTest::qWait(10);
    }
    veltocam::testing::TestFolders ordner;
    TempFolder daten{"editor"};
};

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
    EXPECT_FALSE(f->Speichern1Click());
    EXPECT_EQ(ja.gesehen, 1);
    EXPECT_EQ(readBytes(txt), "{\\rtf1 \\b roh}\r\nZeile 2");
    EXPECT_TRUE(f->Geaendert());
    // "No" saves over it, as plain text with CR LF.
    DialogAntwort nein([](QWidget* d) { DrueckeKnopf(d, QStringLiteral("Nein")); });
    EXPECT_TRUE(f->Speichern1Click());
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
    haupt.EditiorInfoClick();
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
    ASSERT_TRUE(info->Speichern1Click());
    const fs::path geschrieben = info->Dokument().DateiName();
    EXPECT_NE(readBytes(geschrieben).find("Meine Firma"), std::string::npos);
    info->close();
    QApplication::processEvents();
    QTest::qWait(20);
    EXPECT_TRUE(info.isNull());

    // Now it is there and opens with its text.
    haupt.EditiorInfoClick();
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
    const struct {
        const char* name;
        std::function<void()> oeffne;
    } oeffner[] = {
        {"Text-Editor", [&] { haupt.TextEditor1Click(); }},
        {"Editior Info", [&] { haupt.EditiorInfoClick(); }},
        {"Zum Drucken/Text-Editor", [&] { protokoll.BitBtn2Click(); }},
    };
    const auto offene = [] {
        QList<TNotizE*> liste;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TNotizE*>(w); e && e->isVisible())
                liste.append(e);
        return liste;
    };
    for (const auto& o : oeffner) {
        SCOPED_TRACE(o.name);
        shell::Fabriken().TextEditor = [] { return new TNotizE; };
        o.oeffne();
        QApplication::processEvents();
        const auto liste = offene();
        ASSERT_EQ(liste.size(), 1);
        QPointer<TNotizE> editor = liste.front();
        EXPECT_EQ(shell::FensterTagVon(editor), shell::TagTextEditor);
        EXPECT_FALSE(editor->windowIcon().isNull());
        editor->close();
        QTest::qWait(30);
        EXPECT_TRUE(editor.isNull()) << "still in memory after closing";

        shell::Fabriken().TextEditor = {};
        QString meldung;
        DialogAntwort ok([&](QWidget* d) {
            meldung = static_cast<shell::TMeldungsDialog*>(d)->Text();
            DrueckeKnopf(d, QStringLiteral("OK"));
        });
        o.oeffne();
        Warte(ok);
        EXPECT_EQ(ok.gesehen, 1);
        EXPECT_TRUE(meldung.contains(QStringLiteral("noch nicht verfügbar"))) << meldung.toStdString();
        EXPECT_TRUE(offene().isEmpty());
    }
}

TEST_F(EditorFenster, PageDialogFormatsOrientationAndMargins)
{
    editor::TSeitenEinrichtung seite;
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
    format->setCurrentIndex(8);
    d.REdit9Change(format);
    EXPECT_EQ(hoehe->text(), QStringLiteral("279.4"));
    EXPECT_EQ(breite->text(), QStringLiteral("215.9"));
    quer->setChecked(true);
    d.REdit9Change(quer);
    EXPECT_EQ(hoehe->text(), QStringLiteral("215.9"));
    EXPECT_EQ(breite->text(), QStringLiteral("279.4"));
    hoch->setChecked(true);
    d.REdit9Change(hoch);
    EXPECT_EQ(hoehe->text(), QStringLiteral("279.4"));

    // The custom size enables the fields and keeps their text.
    format->setCurrentIndex(format->count() - 1);
    d.REdit9Change(format);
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
    d.BitBtn1Click();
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
        static_cast<texttools::TNotSeite*>(d)->BitBtn1Click();
    }, QStringLiteral("NotSeite"));
    f->Seiteeinrichten1Click();
    EXPECT_EQ(seite.gesehen, 1);
    EXPECT_TRUE(f->Dokument().Seite().Quer);
    EXPECT_DOUBLE_EQ(static_cast<double>(f->Dokument().Seite().Laenge), 210.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(f->Dokument().Seite().Breite), 297.0);
    // Stored as the standard: a new text starts landscape.
    EXPECT_EQ(shell::ProgrammIni().ReadString(editor::NotizOptionenBereich, "Druck-HochQuer", ""), "Quer");

    const fs::path x = daten.path() / "quer.rtf";
    DialogAntwort speichern([&](QWidget* d) { WaehleDatei(d, x); }, QStringLiteral("SaveDialog1"));
    ASSERT_TRUE(f->Speichern1Click());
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
    EXPECT_EQ(f.Text()->lineWrapMode(), QTextEdit::WidgetWidth);
    DialogAntwort optionen([](QWidget* d) {
        d->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
        d->findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->setChecked(false);
        static_cast<texttools::TNotOpti*>(d)->BitBtn1Click();
    }, QStringLiteral("NotOpti"));
    f.Sonstiges1Click();
    EXPECT_EQ(optionen.gesehen, 1);
    EXPECT_EQ(f.Text()->lineWrapMode(), QTextEdit::NoWrap);
    const auto o = editor::LeseNotizOptionen(shell::ProgrammIni());
    EXPECT_FALSE(o.Zeilenumbruch);
    EXPECT_FALSE(o.EMail);
    EXPECT_TRUE(o.Rechnung);
    EXPECT_EQ(o.ZuHaenden, "z.Hd.");
    // Cancel changes nothing.
    DialogAntwort abbruch([](QWidget* d) { static_cast<QDialog*>(d)->reject(); }, QStringLiteral("NotOpti"));
    f.Sonstiges1Click();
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
    t.OKDatenImpClick();
    EXPECT_EQ(t.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("d"));
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasHtml());

    texttools::TZeichenT zwei;
    auto* g2 = zwei.findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    g2->setCurrentCell(2, 1);
    zwei.HinzufuegenClick();
    g2->setCurrentCell(2, 2);
    zwei.HinzufuegenClick();
    EXPECT_EQ(zwei.Gesammelt(), QStringLiteral("AB"));
}

} // namespace editor_window_test

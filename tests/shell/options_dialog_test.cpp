/*
 * Drives the options dialog through its widgets and checks what reaches the settings, the INI
 * files and other windows. Settings, extension lists, passwords and language are global, so the
 * fixture resets them and points the program folder to a temporary one around each test. "OK" may
 * raise a modal question while the click is still running; a timer-driven helper answers it from
 * inside that question's event loop, and the fixture turns the outcome into a number. Stored
 * values are read back through the INI objects, in one test after closing and reopening the files.
 */
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>

#include "components/filebrowser/context_menu_file_list.h"
#include "components/filebrowser/file_list_model.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/language.h"
#include "dialog_helper.h"
#include "platform/extension_lists.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/explorer_options.h"
#include "shell/main_window.h"
#include "shell/options_dialog.h"
#include "shell/passwords.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "test_folders.h"
#include "window_activation.h"

using namespace veltocam::shell;
namespace platform = veltocam::platform;
namespace components = veltocam::components;
namespace fb = veltocam::components::filebrowser;

namespace options_test {

// Answers the questions of "OK" (text 90 and the master password's refusals) with one button,
// and remembers their texts.
class Antworten : public QObject {
public:
    // "Ja" and "Nein" select their standard buttons; any other text, "Abbrechen" included, selects
    // Cancel.
    explicit Antworten(const QString& knopf)
        : knopf_(knopf == QStringLiteral("Ja")     ? QMessageBox::Yes
                 : knopf == QStringLiteral("Nein") ? QMessageBox::No
                                                   : QMessageBox::Cancel)
    {
        // Polling is needed because the click on "OK" does not return while a modal message is
        // open, so the test body cannot answer it. The timer still fires in the event loop of the
        // message.
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // The cast gives null when no modal widget is active or when it is of another type;
            // the next tick then tries again.
            auto* m = qobject_cast<TMeldungsDialog*>(QApplication::activeModalWidget());
            if (!m || !m->isVisible())
                return;
            Texte << m->Text();
            // the buttons by their result: their captions follow the language
            const QMessageBox::StandardButton gesucht = m->Typ() == mtConfirmation ? knopf_ : QMessageBox::Ok;
            // Messages that are no confirmation, such as a refused master password, are answered
            // with OK whatever knopf_ holds, so a test does not have to name a button for them.
            for (QAbstractButton* b : m->Knoepfe())
                if (b->property("ModalResult").toInt() == static_cast<int>(gesucht)) {
                    b->click();
                    return;
                }
            // After the failure is recorded some button still has to be pressed: with the message
            // left open, the modal loop would go on and the test would hang instead of failing.
            ADD_FAILURE() << "no such button";
            m->Knoepfe().front()->click();
        });
        timer_.start();
    }
    QStringList Texte;

private:
    QMessageBox::StandardButton knopf_;
    QTimer timer_;
};

// Fixture with its own temporary program folder and default global state for each test. The folder
// object is a member, so it is still there while TearDown closes the INI files and is destroyed
// only afterwards.
class Optionen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closed before the program folder changes, so that no INI object stays bound to the
        // folder of an earlier test when SetzeIniDateien sets them up again.
        SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        Einstellungen() = ProgrammEinstellungen{};
        platform::Dateiendungen() = platform::Dateiendungslisten::Startwerte();
        SetzeIniDateien(true);
        Passwoerter() = PasswortZustand{};
        // Language 1 is German and 2 is English. Several tests compare captions and messages word
        // for word and rely on starting in German.
        components::SetzeSprache(1);
    }
    void TearDown() override
    {
        components::SetzeSprache(1);
        Passwoerter() = PasswortZustand{};
        // A main window made in a test body is a local object and already destroyed here, so the
        // global pointer must not keep referring to it.
        SetzeHauptFormular(nullptr);
        SchliesseIniDateien();
    }
    // "OK" answered with a button of the question; the dialog's result (-1: still open).
    static int OK(TOptionen& d, const QString& antwort, QStringList* texte = nullptr)
    {
        d.show();
        // Has to exist before the click, as its timer answers the question during the click. It
        // ends with this function, so no timer is left to answer messages raised later.
        Antworten a(antwort);
        d.BitBtn1->click();
        QApplication::processEvents();
        if (texte)
            *texte = a.Texte;
        // -1 cannot be confused with a real result, since QDialog::Rejected is 0 and
        // QDialog::Accepted is 1.
        return d.isVisible() ? -1 : d.result();
    }
    static void Haken(TOptionen& d, int id, bool an)
    {
        QTreeWidgetItem* k = d.Knoten(id);
        // A fatal assertion in a helper leaves only the helper. The calling test is marked as
        // failed but goes on with its next line.
        ASSERT_TRUE(k) << id;
        k->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
    }
    veltocam::testing::TestFolders ordner;
};

} // namespace options_test

using options_test::Optionen;

// "OK" asks text 90: "Abbrechen" keeps the dialog open, "Nein" closes it and takes the language
// back, "Ja" stores; the settings survive the next reading of the files.
TEST_F(Optionen, OkAsksAndOnlyYesStores)
{
    struct Fall {
        const char* Antwort;
        int Ergebnis;
        bool Gespeichert;
        int Sprache;
    };
    // Sprache is the language directly after the answer: still 2 while the dialog stays open, back
    // to 1 after "Nein", and 2 for good after "Ja".
    const Fall faelle[] = {
        {"Abbrechen", -1, false, 2},
        {"Nein", QDialog::Rejected, false, 1},
        {"Ja", QDialog::Accepted, true, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Antwort);
        // The starting value true is also written to the file, so the reading at the end of the
        // round gives false only if "OK" has stored the cleared tick.
        Einstellungen().ContextMenuZipEntpackVisible = true;
        SichernUserIni();
        components::SetzeSprache(1);
        SichernIni();
        TOptionen d;
        d.show();
        // The click switches the language at once, before anything is stored. That is why the
        // question is expected in English although the dialog was opened in German.
        d.RadioButtonEN->click();
        EXPECT_EQ(components::AktSprache, 2);
        Haken(d, 21, false);
        QStringList texte;
        EXPECT_EQ(OK(d, QString::fromUtf8(f.Antwort), &texte), f.Ergebnis);
        ASSERT_FALSE(texte.isEmpty());
        // the question in the language active at the time
        EXPECT_EQ(texte.front(), QStringLiteral("Save/apply options?"));
        EXPECT_EQ(components::AktSprache, f.Sprache);
        // The value began as true and the tick was cleared, so it is false exactly in the round
        // that stores.
        EXPECT_EQ(Einstellungen().ContextMenuZipEntpackVisible, !f.Gespeichert);
        // After "Abbrechen" the dialog is still open with the tried language active. Rejecting it
        // has to bring back language 1, so both rounds that store nothing end in German.
        if (f.Ergebnis == -1)
            d.reject();
        EXPECT_EQ(components::AktSprache, f.Gespeichert ? 2 : 1);
        // what the files hold after a restart
        SchliesseIniDateien();
        // Memory goes back to the defaults before the files are read, so that values left from the
        // dialog cannot pass for stored ones.
        Einstellungen() = ProgrammEinstellungen{};
        SetzeIniDateien(true);
        LesenIni();
        LesenUserIni();
        EXPECT_EQ(Einstellungen().ContextMenuZipEntpackVisible, !f.Gespeichert);
        EXPECT_EQ(ProgrammIni().ReadInteger("Sprache", "SpracheID", 0), f.Gespeichert ? 2 : 1);
        components::SetzeSprache(1);
    }
}

// The two start-window options add 1 and 2; reopening shows the stored value's ticks.
TEST_F(Optionen, StartWindowsAddUp)
{
    struct Fall {
        bool Bohren, Kontur;
        int Wert;
    };
    for (const Fall f : {Fall{false, false, 0}, Fall{true, false, 1}, Fall{false, true, 2}, Fall{true, true, 3}}) {
        {
            TOptionen d;
            // Both ticks are set outright, on or off, because the dialog opens with the value the
            // previous round stored.
            Haken(d, 13, f.Bohren);
            Haken(d, 18, f.Kontur);
            ASSERT_EQ(OK(d, "Ja"), QDialog::Accepted);
        }
        EXPECT_EQ(Einstellungen().AutoStartFenster, f.Wert);
        EXPECT_EQ(UserIni().ReadInteger("Sonstiges", "AutoStartFenster", -1), f.Wert);
        // Built after the first dialog is gone, so its ticks can come only from the stored value:
        // 3, for instance, has to tick both 13 and 18.
        TOptionen wieder;
        EXPECT_EQ(wieder.Knoten(13)->checkState(0) == Qt::Checked, f.Bohren) << f.Wert;
        EXPECT_EQ(wieder.Knoten(18)->checkState(0) == Qt::Checked, f.Kontur) << f.Wert;
    }
}

// Extension entries: renaming cleans the text, "..." keeps the old caption, "Neu" inserts "XXX"
// after the entry, and the stored list follows the tree; DXF, CNC and SEL take no "Neu" or
// "Löschen".
TEST_F(Optionen, ExtensionListsAreEditedInTheTree)
{
    // The first field is the mark of the group itself; each further field is an entry led by its
    // own mark, F for ticked and 0 for not ticked. This text therefore gives three entries, with
    // INI unticked.
    platform::Dateiendungen().TexteExtSt = "F,FTXT,0INI,FCSV,";
    TOptionen d;
    d.show();
    // it opens large enough to read the names and their descriptions
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* baum = d.findChild<QTreeWidget*>(QStringLiteral("TabelleS"));
    ASSERT_TRUE(baum);
    // The viewport less the first column is the room left for the descriptions.
    EXPECT_GE(baum->viewport()->width() - baum->columnWidth(0), 350);
    QTreeWidgetItem* text = d.Knoten(1100);
    ASSERT_EQ(text->childCount(), 3);
    EXPECT_EQ(text->child(1)->text(0), QStringLiteral("INI"));
    EXPECT_EQ(text->child(1)->checkState(0), Qt::Unchecked);

    struct Umbenennen {
        const char* Neu;
        const char* Bleibt;
    };
    // The cases run one after another on the same entry, so "..." is expected to keep the DWG of
    // the case before it. "a*b?c" loses the two wildcard characters and is put in capitals, which
    // gives ABC.
    for (const auto& u : {Umbenennen{" .dwg ", "DWG"}, Umbenennen{"...", "DWG"}, Umbenennen{"a*b?c", "ABC"},
                          Umbenennen{" dxf", "DXF"}}) {
        // TabelleSNewText returns the cleaned caption and the test sets it on the item, so the
        // next case finds it as the old caption.
        text->child(0)->setText(0, d.TabelleSNewText(text->child(0), QString::fromUtf8(u.Neu)));
        EXPECT_EQ(text->child(0)->text(0), QString::fromUtf8(u.Bleibt)) << u.Neu;
    }
    // the company name is taken as typed
    EXPECT_EQ(d.TabelleSNewText(d.Knoten(14), QStringLiteral(" Muster GmbH.")), QStringLiteral(" Muster GmbH."));

    // a rename typed in place, as the user does it
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&d));
    d.TabelleS->setCurrentItem(text->child(0));
    // Opens the in-place editor on the current entry. The view creates it as a child of its
    // viewport, which is where the next line looks for it.
    d.BitBtn2->click();
    auto* editor = d.TabelleS->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // With the old caption DXF selected, the typed text replaces it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral(" .dwg "));
    // The editor still shows the blanks and small letters as typed; the cleaning takes place only
    // when the view takes the text over.
    EXPECT_EQ(editor->text(), QStringLiteral(" .dwg "));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view takes the text over after the key
    EXPECT_EQ(text->child(0)->text(0), QStringLiteral("DWG"));

    // "Neu" on the first entry inserts after it
    d.TabelleS->setCurrentItem(text->child(0));
    ASSERT_TRUE(d.BitBtn3->isEnabled());
    d.BitBtn3->click();
    // The new entry may still be open for editing. Return ends that and keeps the caption XXX; an
    // editor that is already hidden is left alone.
    if (auto* offen = d.TabelleS->viewport()->findChild<QLineEdit*>(); offen && offen->isVisible())
        QTest::keyClick(offen, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(text->childCount(), 4);
    EXPECT_EQ(text->child(1)->text(0), QStringLiteral("XXX"));
    EXPECT_EQ(d.TabelleS->currentItem(), text->child(1));
    // "Löschen" on the last entry
    d.TabelleS->setCurrentItem(text->child(3));
    d.BitBtn4->click();
    EXPECT_EQ(text->childCount(), 3);
    // Four entries less the last leave indexes 0 to 2, and the selection moves up to the new last
    // one.
    EXPECT_EQ(d.TabelleS->currentItem(), text->child(2));

    struct Knoepfe {
        int Gruppe;
        bool Veraenderbar;
    };
    // Group rows can be neither renamed nor deleted. In the three fixed groups an entry can still
    // be renamed, so BitBtn2 is enabled there while BitBtn3 and BitBtn4 are not.
    for (const auto& k : {Knoepfe{1100, true}, Knoepfe{1600, true}, Knoepfe{1700, true}, Knoepfe{1800, false},
                          Knoepfe{1900, false}, Knoepfe{2000, false}}) {
        QTreeWidgetItem* gruppe = d.Knoten(k.Gruppe);
        d.TabelleS->setCurrentItem(gruppe);
        EXPECT_EQ(d.BitBtn3->isEnabled(), k.Veraenderbar) << k.Gruppe;
        EXPECT_FALSE(d.BitBtn4->isEnabled()) << k.Gruppe;
        EXPECT_FALSE(d.BitBtn2->isEnabled()) << k.Gruppe;
        ASSERT_GT(gruppe->childCount(), 0) << k.Gruppe;
        d.TabelleS->setCurrentItem(gruppe->child(0));
        EXPECT_EQ(d.BitBtn3->isEnabled(), k.Veraenderbar) << k.Gruppe;
        EXPECT_EQ(d.BitBtn4->isEnabled(), k.Veraenderbar) << k.Gruppe;
        EXPECT_TRUE(d.BitBtn2->isEnabled()) << k.Gruppe;
    }

    ASSERT_EQ(OK(d, "Ja"), QDialog::Accepted);
    // Follows the edits above: TXT ended as DWG, XXX was inserted after it, INI kept its 0 and CSV
    // was the last entry, which was deleted.
    EXPECT_EQ(platform::Dateiendungen().TexteExtSt, "F,FDWG,FXXX,0INI,");
    EXPECT_EQ(UserIni().ReadString("Dateiendungen", "TexteExtSt", ""), "F,FDWG,FXXX,0INI,");
    // the filters are built anew from the lists
    EXPECT_NE(platform::DateiFilter().FilterText.find("*.DWG;*.XXX;"), std::string::npos) << platform::DateiFilter().FilterText;
    // An unticked entry stays in the stored list but is left out of the filter.
    EXPECT_EQ(platform::DateiFilter().FilterText.find("INI"), std::string::npos);
}

// "EN Englisch" then "Abbrechen": every window German again, the tree's column titles included.
TEST_F(Optionen, ALanguageTriedAndCancelledIsTakenBack)
{
    // Created before the dialog and still open after it is cancelled, so its menu shows whether a
    // change of language reaches windows other than the dialog, in both directions.
    THauptF haupt;
    haupt.show();
    TOptionen d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.PageControlO->setCurrentWidget(d.TabSheet2);
    d.RadioButtonEN->click();
    EXPECT_EQ(components::AktSprache, 2);
    EXPECT_EQ(d.TabelleS->headerItem()->text(1), QStringLiteral("Description"));
    EXPECT_EQ(d.Knoten(60)->text(0), QStringLiteral("Files/Folders"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Program options"));
    // Finds the menu by its object name, since the caption is what changes with the language. If
    // there is no such menu the empty result fails the comparison.
    auto optionenMenue = [&] {
        for (QAction* a : haupt.menuBar()->actions())
            if (a->menu() && a->menu()->objectName() == QStringLiteral("Optionen2"))
                return a->text();
        return QString();
    };
    EXPECT_EQ(optionenMenue(), QStringLiteral("&Options"));
    // Pictures are taken only if this variable names a folder. Without it fotografiere returns
    // before it touches the pages, and the checks are the same either way.
    const QByteArray bilder = qgetenv("VELTOCAM_SCREENSHOT_DIR");
    auto fotografiere = [&](const char* name) {
        if (bilder.isEmpty())
            return;
        d.PageControlO->setCurrentWidget(d.TabSheet1);
        d.TabelleS->expandAll();
        QApplication::processEvents();
        d.grab().save(QString::fromLocal8Bit(bilder) + QLatin1Char('/') + QString::fromLatin1(name));
        d.PageControlO->setCurrentWidget(d.TabSheet2);
        d.grab().save(QString::fromLocal8Bit(bilder) + QStringLiteral("/sprache-") + QString::fromLatin1(name));
        d.PageControlO->setCurrentWidget(d.TabSheet3);
        d.grab().save(QString::fromLocal8Bit(bilder) + QStringLiteral("/master-") + QString::fromLatin1(name));
    };
    fotografiere("optionen-en.png");
    // Cancels the dialog. The object d lives on after closing, so its captions can still be
    // compared once the language is back.
    d.BitBtn7->click();
    EXPECT_EQ(components::AktSprache, 1);
    EXPECT_EQ(d.TabelleS->headerItem()->text(0), QStringLiteral("Option"));
    EXPECT_EQ(d.TabelleS->headerItem()->text(1), QStringLiteral("Beschreibung"));
    EXPECT_EQ(d.Knoten(60)->text(0), QStringLiteral("Dateien/Ordner"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Programm Optionen"));
    EXPECT_EQ(optionenMenue(), QStringLiteral("&Optionen"));
    fotografiere("optionen-de.png");
}

// The master password: set from two equal typed values, refused when short or different,
// nothing stored on "Abbrechen", cleared with its box; never in the clear in a file.
TEST_F(Optionen, MasterPasswordIsKeptAsAHashOnly)
{
    const QString wert = QStringLiteral("Werkstatt-7");
    const auto programmIni = ordner.programFolder() / "VELTOCAM.INI";
    struct Fall {
        const char* Neu;
        const char* Wiederholt;
        bool Loeschen;
        const char* Antwort;
        bool Gesetzt; // a master password is stored afterwards
        const char* Meldung;
    };
    // The rows build on one another: the fourth stores a password, the fifth leaves the fields
    // empty and has to keep it, and the sixth removes it through the box. A null Meldung means
    // that no refusal is expected.
    const Fall faelle[] = {
        {"ab", "ab", false, "Ja", false, "Master-Passwort zu Kurz (min 3 Zeichen) !"},
        {"Werkstatt-7", "Werkstatt-8", false, "Ja", false,
         "Neues Master-Passwort stimmt mit dem wiederholten nicht überein !"},
        {"Werkstatt-7", "Werkstatt-7", false, "Abbrechen", false, nullptr},
        {"Werkstatt-7", "Werkstatt-7", false, "Ja", true, nullptr},
        {"", "", false, "Ja", true, nullptr}, // nothing typed: stays
        {"", "", true, "Ja", false, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.Neu) + "/" + f.Wiederholt + (f.Loeschen ? " clear" : ""));
        TOptionen d;
        // The box can be used only while a hash is stored, so it is disabled in the first four
        // rows and enabled in the last two.
        EXPECT_EQ(d.CheckBoxMasterLoeschen->isEnabled(), !Passwoerter().MasterHash.empty());
        d.EditMaster->setText(QString::fromUtf8(f.Neu));
        d.EditMasterW->setText(QString::fromUtf8(f.Wiederholt));
        d.CheckBoxMasterLoeschen->setChecked(f.Loeschen);
        QStringList texte;
        const int ergebnis = OK(d, QString::fromUtf8(f.Antwort), &texte);
        if (f.Meldung) {
            EXPECT_EQ(ergebnis, -1);
            // Exactly one message: the refusal comes instead of the save question, not in addition
            // to it, and the dialog stays open on the password page.
            ASSERT_EQ(texte.size(), 1);
            EXPECT_EQ(texte.front(), QString::fromUtf8(f.Meldung));
            EXPECT_EQ(d.PageControlO->currentWidget(), d.TabSheet3);
            d.reject();
        } else if (QString::fromUtf8(f.Antwort) == "Abbrechen") {
            d.reject();
        }
        EXPECT_EQ(!Passwoerter().MasterHash.empty(), f.Gesetzt);
        EXPECT_EQ(ProgrammIni().ReadString("Sonstiges", "Master Hash", ""), Passwoerter().MasterHash);
        // Both files are searched as raw bytes. "Werkstatt" is the common start of both long test
        // values, so either of them would be found in any entry.
        for (const auto& datei : {programmIni, std::filesystem::path(UserIni().FileName())})
            EXPECT_EQ(veltocam::testing::readBytes(datei).find("Werkstatt"), std::string::npos) << datei;
        for (const QString& t : texte)
            EXPECT_FALSE(t.contains(QStringLiteral("Werkstatt")));
        if (f.Gesetzt) {
            // the master password passes the administrator prompt; a wrong one does not
            PasswortZustand z = Passwoerter();
            // Works on a copy with another administrator password. Only the master hash can then
            // let the text through, and the rights and wrong entries of the prompt do not touch
            // the global state.
            z.Admin.Setzen("anderes");
            // The prompt check compares byte strings, so the typed text is first converted to code
            // page 1252.
            EXPECT_EQ(PasswortEingabePruefen(z, platform::qStringZuCp1252(wert)), PasswortErgebnis::Administrator);
            EXPECT_EQ(PasswortEingabePruefen(z, "Werkstatt-8"), PasswortErgebnis::Falsch);
        }
    }
}

// The one function over the options and the explorer controls: every switch equals its option.
TEST_F(Optionen, OptionsReachTheExplorerControls)
{
    // RAR is unticked and must be missing from the archive endings in each round, whatever the
    // other switches are.
    platform::Dateiendungen().ZipExtSt = "F,FZIP,0RAR,F7Z,";
    fb::OrdnerExplorerVT liste;
    components::TPathExplorerVT baum;
    struct Fall {
        bool An;
        const char* Archiv;
    };
    // On, off and on again, so that each switch is seen to change in both directions on the same
    // two controls.
    for (const auto& f : {Fall{true, ".ZIP;.7Z;"}, Fall{false, ".ZIP;.7Z;"}, Fall{true, ".ZIP;.7Z;"}}) {
        ProgrammEinstellungen o;
        o.XPStyleAktivieren = f.An;
        o.CheckboxFuerSelektion = f.An;
        o.ContextMenuZipEntpackVisible = f.An;
        o.SystemOrdnerAusblenden = f.An;
        // Set opposite to the system folder option, so that mixing up the two switches fails in
        // each round.
        o.VersteckteOrdnerAusblenden = !f.An;
        o.OrdnerAutoExpand = f.An;
        SetzeEinstellungenNachOptionen(o, &liste, &baum);
        SCOPED_TRACE(f.An);
        EXPECT_EQ(KopfMitStil(liste.header()), f.An);
        EXPECT_EQ(liste.Modell().CheckBoxen, f.An);
        EXPECT_EQ(liste.Befehle().ZipEintraegeSichtbar, f.An);
        EXPECT_EQ(liste.Befehle().ArchivEndungen, QString::fromUtf8(f.Archiv));
        EXPECT_EQ(liste.SystemOrdnerAusblenden, f.An);
        EXPECT_EQ(liste.VersteckteOrdnerAusblenden, !f.An);
        EXPECT_EQ(baum.SystemOrdnerAusblenden, f.An);
        EXPECT_EQ(baum.VersteckteOrdnerAusblenden, !f.An);
        // The tree passes this switch on to its model, so both places are compared.
        EXPECT_EQ(baum.modell().VersteckteOrdnerAusblenden, !f.An);
        EXPECT_EQ(baum.OrdnerAutoExpand, f.An);
    }
    // the archive group switched off: no archive is offered for extraction
    platform::Dateiendungen().ZipExtSt = "0,FZIP,";
    // Null for the tree is accepted; the list alone is then updated.
    SetzeEinstellungenNachOptionen(Einstellungen(), &liste, nullptr);
    EXPECT_TRUE(liste.Befehle().ArchivEndungen.isEmpty());
}

// The company name is stored as typed in the program settings; "Optionen für jeden User
// separat" moves the user settings at once, and what "OK" stores lands in the new file.
TEST_F(Optionen, CompanyNameAndTheUserSettingsPlace)
{
    // Clearing node 16 moves the user settings only if they start out separate for each user, so
    // this is a condition of the test.
    ASSERT_TRUE(Einstellungen().UserOptionenJederUser);
    const auto vorher = UserIni().FileName();
    TOptionen d;
    d.Knoten(14)->setText(0, QStringLiteral("Müller Blechbau"));
    Haken(d, 16, false);
    Haken(d, 62, true);
    ASSERT_EQ(OK(d, "Ja"), QDialog::Accepted);
    // The settings keep text as code page 1252 bytes, where \xFC is the u with two dots. The
    // escape ends there, because l is no hexadecimal digit.
    EXPECT_EQ(Einstellungen().Firmenname, "M\xFCller Blechbau");
    EXPECT_EQ(ProgrammIni().ReadString("Sonstiges", "Firmenname", ""), "M\xFCller Blechbau");
    EXPECT_FALSE(ProgrammIni().ReadBool("Sonstiges", "UserOptionenJederUser", true));
    EXPECT_NE(UserIni().FileName(), vorher);
    EXPECT_EQ(UserIni().FileName(), platform::ProgrammOrdner() / "VELTOCAMUSER.INI");
    // Node 62 was ticked in the same "OK" that moved the file. The default false would show a
    // value that had been written only to the old place.
    EXPECT_TRUE(UserIni().ReadBool("DateienOrdner", "VersteckteOrdnerAusblenden", false));
}

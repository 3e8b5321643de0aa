/*
 * Checks how German design texts turn into English and back, from single lookups by unit name and
 * number up to a language switch that reaches several open windows. TestFenster offers one widget
 * of many kinds, hands itself to the translation at the end of its constructor and records the
 * language events it receives. The tests can therefore compare the shown texts as well as the
 * number of notifications. AktSprache is shared by all of them: 1 is German, 2 is English, and the
 * fixture puts it back to 1 around each test.
 */
#include "components/language.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace veltocam::components;
namespace platform = veltocam::platform;

namespace language_test {

// A window as the product's windows: German design texts and a language handler that
// re-applies one text its code builds.
class TestFenster : public QWidget {
public:
    // The object name decides which texts the window gets, so tests pass variants such as
    // "TestFenster_1" here.
    explicit TestFenster(const QString& name)
    {
        setObjectName(name);
        setWindowTitle("Testfenster");
        auto* layout = new QVBoxLayout(this);
        // Returns the concrete widget type, so the result fits the typed members without a cast.
        // Adding to the layout also makes the window the parent and owner.
        auto neu = [this, layout](auto* w, const char* objektName) {
            w->setObjectName(objektName);
            layout->addWidget(w);
            return w;
        };
        label = neu(new QLabel("Physikalisch verfügbarer Speicher"), "Label1");
        label->setToolTip("Hinweis");
        button = neu(new QPushButton("Schließen"), "Button1");
        leereBox = neu(new QCheckBox(), "CheckBox1");
        liste = neu(new QComboBox(), "ComboBoxListe");
        liste->addItems({"Keine", "Beide"});
        // The second entry is selected so that a test can see the selection survive the
        // replacement of the item texts.
        liste->setCurrentIndex(1);
        liste->setProperty("RemoveItemCaption", "Eintrag entfernen");
        frei = neu(new QComboBox(), "ComboBoxFrei");
        // Holds the same word as liste, but being editable it is expected to keep "Keine" while
        // liste changes to "None".
        frei->setEditable(true);
        frei->addItem("Keine");
        listBox = neu(new QListWidget(), "ListBox1");
        listBox->addItems({"Eins", "Zwei"});
        tabs = neu(new QTabWidget(), "PageControl1");
        auto* seite = new QWidget;
        seite->setObjectName("TabSheet1");
        tabs->addTab(seite, "Allgemein");
        gruppe = neu(new QGroupBox("Gruppe"), "GroupBox1");
        // A child of the group box, not of the window, so translation has to reach nested widgets
        // too.
        edit = new QLineEdit(gruppe);
        edit->setObjectName("Edit1");
        edit->setToolTip("Eingabe");
        bleibt = neu(new QLabel("Bleibt"), "OhneUebersetzung");
        ohneSchluessel = neu(new QLabel("Kein Schlüssel"), "Label99");
        baum = neu(new QTreeWidget(), "Baum");
        baum->setHeaderLabels({"Name", "Größe"});
        // Menu and action stand outside the layout; the window as parent owns them and makes them
        // reachable as its children.
        menue = new QMenu("&Datei", this);
        menue->setObjectName("Datei1");
        aktion = new QAction("Öffnen", this);
        aktion->setObjectName("ActionOeffnen");
        // Has to come last: components are found by object name, so they must exist and be named
        // by now. The language event arrives during this call, and event() below already handles
        // it because the members are constructed before the constructor body runs.
        SpracheBeimErzeugen(this);
    }

    // Counts each language event before asking SprachUmschaltenVorbereiten, so empfangen also
    // shows events for which that returns false. Only on true is the text built by code fetched
    // again. Other events give a null pointer from aus() and go on to QWidget.
    bool event(QEvent* e) override
    {
        if (const auto* s = SprachUmschaltenEvent::aus(e)) {
            empfangen.push_back(s->WParam());
            if (SprachUmschaltenVorbereiten(this, *s))
                codeText = GetSprachText(this, 1, "Datei nicht gefunden");
            return true;
        }
        return QWidget::event(e);
    }

    // The widgets belong to their Qt parents; these pointers only give the tests access.
    QLabel* label;
    QPushButton* button;
    QCheckBox* leereBox;
    QComboBox* liste;
    QComboBox* frei;
    QListWidget* listBox;
    QTabWidget* tabs;
    QGroupBox* gruppe;
    QLineEdit* edit;
    QLabel* bleibt;
    QLabel* ohneSchluessel;
    QTreeWidget* baum;
    QMenu* menue;
    QAction* aktion;
    // WParam of each language event in order of arrival: the tests expect 20 on creation and 10 on
    // a switch.
    std::vector<int> empfangen;
    QString codeText;
};

class Sprache : public ::testing::Test {
protected:
    // Reset before and after, so a test that ends early in English does not change the language
    // for the next one.
    void SetUp() override { AktSprache = 1; }
    void TearDown() override { AktSprache = 1; }
};

} // namespace language_test

using namespace language_test;

TEST_F(Sprache, GermanReturnsTheCallersWordingWithoutReadingAnything)
{
    InitSprachResourcen();
    // Loading another resource first sets a marker: if it is still the last one after the lookup,
    // the German path has loaded nothing.
    platform::LadeSprachResource("ANDERES_PAS");
    EXPECT_EQ(GetSprachTextUnit("TestModul", 3, "Warnung!"), "Warnung!");
    EXPECT_EQ(platform::LetzteSprachResource(), "ANDERES_PAS");
    EXPECT_EQ(GetSprachTextUnit("TestModul", 3, ""), "");
}

TEST_F(Sprache, EnglishLooksUpAndFallsBackToTheGermanWording)
{
    AktSprache = 2;
    EXPECT_EQ(GetSprachTextUnit("TestModul", 3, "Warnung!"), "Warning!");
    EXPECT_EQ(GetSprachTextUnit("TestModul", 5, "Achtung"), "Achtung");       // ''
    EXPECT_EQ(GetSprachTextUnit("TestModul", 6, "x"), "x");                   // empty value
    EXPECT_EQ(GetSprachTextUnit("TestModul", 4, "fehlt"), "fehlt");           // no key
    EXPECT_EQ(GetSprachTextUnit("TestModul", 7, "a"), "klein geschrieben");   // key in lower case
    EXPECT_EQ(GetSprachTextUnit("TestModul", 8, "a"), "ohne Anführung");
    EXPECT_EQ(GetSprachTextUnit("TestModul", 9, "a"), "ohne End");            // last character dropped
    EXPECT_EQ(GetSprachTextUnit("TestModul", 10, "a"), "Größe ' ''doppelt''"); // quotes not undoubled
    EXPECT_EQ(GetSprachTextUnit("TestModul", 3, ""), "");
    // An unknown unit falls back as well, yet its resource name, the unit name plus "_PAS", is
    // still recorded as the last one asked for.
    EXPECT_EQ(GetSprachTextUnit("Unbekannt", 1, "Deutsch"), "Deutsch");
    EXPECT_EQ(platform::LetzteSprachResource(), "Unbekannt_PAS");
    // a further instance of a window reads the texts of the first
    QWidget zweites;
    zweites.setObjectName("TestFenster_1");
    EXPECT_EQ(GetSprachText(&zweites, 1, "Datei nicht gefunden"), "File not found");
}

TEST_F(Sprache, TheProgramCarriesTheSharedModulesTexts)
{
    AktSprache = 2;
    // The wording passed in differs from the expected text, so a mere fallback would fail here.
    EXPECT_EQ(GetSprachTextUnit("Doku_VAR", 24, "Alle-Dateien"), "All files");
    EXPECT_EQ(GetSprachTextUnit("Optionen", 98, "DXF-Dateien"), "DXF files");
}

TEST_F(Sprache, WindowTranslatesItsComponentsByName)
{
    // Built while German is active, so the English texts below come from the explicit call and not
    // from the constructor.
    TestFenster f("TestFenster");
    AktSprache = 2;
    SpracheFormUebersetzen(&f);
    EXPECT_EQ(f.windowTitle(), "Test window");
    EXPECT_EQ(f.label->text(), "Physically available memory");
    EXPECT_EQ(f.label->toolTip(), "Hint");
    EXPECT_EQ(f.button->text(), "Close");
    EXPECT_EQ(f.leereBox->text(), "");             // an empty caption stays empty
    EXPECT_EQ(f.liste->itemText(0), "None");
    EXPECT_EQ(f.liste->itemText(1), "Both");
    EXPECT_EQ(f.liste->currentIndex(), 1);
    EXPECT_EQ(f.liste->property("RemoveItemCaption").toString(), "Remove entry");
    EXPECT_EQ(f.frei->itemText(0), "Keine");       // an editable combo box keeps its items
    EXPECT_EQ(f.listBox->item(0)->text(), "One");
    // Entries are translated one by one: the first changes while the second keeps its German text
    // in the same pass.
    EXPECT_EQ(f.listBox->item(1)->text(), "Zwei");
    EXPECT_EQ(f.tabs->tabText(0), "General");
    EXPECT_EQ(f.gruppe->title(), "Group");
    EXPECT_EQ(f.edit->toolTip(), "Input");
    EXPECT_EQ(f.bleibt->text(), "Bleibt");
    EXPECT_EQ(f.ohneSchluessel->text(), "Kein Schlüssel");
    EXPECT_EQ(f.baum->headerItem()->text(0), "Name");
    // Column 0 reads "Name" in both languages, so only this column shows that headers are
    // translated.
    EXPECT_EQ(f.baum->headerItem()->text(1), "Size");
    EXPECT_EQ(f.menue->title(), "&File");
    EXPECT_EQ(f.aktion->text(), "Open");

    AktSprache = 1; // back to German from the _DE lines
    SpracheFormUebersetzen(&f);
    EXPECT_EQ(f.windowTitle(), "Testfenster");
    EXPECT_EQ(f.button->text(), "Schließen");
    EXPECT_EQ(f.liste->itemText(1), "Beide");
    EXPECT_EQ(f.baum->headerItem()->text(1), "Größe");
}

TEST_F(Sprache, AFurtherInstanceKeepsItsCaptionButTranslatesItsComponents)
{
    // With the suffix "_1" the components still use the texts of "TestFenster", but the window
    // keeps its own title.
    TestFenster f("TestFenster_1");
    AktSprache = 2;
    SpracheFormUebersetzen(&f);
    EXPECT_EQ(f.windowTitle(), "Testfenster");
    EXPECT_EQ(f.button->text(), "Close");

    TestFenster g("TestFenster_12"); // two digits: not an instance suffix, stays German
    SpracheFormUebersetzen(&g);
    EXPECT_EQ(g.button->text(), "Schließen");
}

TEST_F(Sprache, CreationInEnglishTranslatesTheWindowAndItsCodeTexts)
{
    // Set before construction, so SpracheBeimErzeugen alone must do the translation; no further
    // call follows.
    AktSprache = 2;
    TestFenster f("TestFenster");
    // The braces make a list with the single element 20, so this also checks that creation sends
    // just one event.
    EXPECT_EQ(f.empfangen, std::vector<int>{20});
    EXPECT_EQ(f.button->text(), "Close");
    EXPECT_EQ(f.codeText, "File not found");

    AktSprache = 1;
    TestFenster g("TestFenster");
    EXPECT_EQ(g.button->text(), "Schließen");
    EXPECT_EQ(g.codeText, "Datei nicht gefunden");
}

TEST_F(Sprache, SwitchRetranslatesEveryOpenWindowOnce)
{
    // One window stands alone and the other sits inside an MDI area, so the switch has to find
    // both kinds.
    TestFenster oben("TestFenster");
    QMainWindow haupt;
    haupt.setObjectName("HauptF");
    auto* mdi = new QMdiArea(&haupt);
    haupt.setCentralWidget(mdi);
    auto* kind = new TestFenster("TestFenster_1");
    // The MDI area takes ownership through its subwindow, so kind is freed together with haupt.
    mdi->addSubWindow(kind);
    // Construction has already recorded an event in each window; clearing leaves only those of the
    // switches.
    oben.empfangen.clear();
    kind->empfangen.clear();

    SetzeSprache(1); // already active
    SetzeSprache(3); // no language
    EXPECT_TRUE(oben.empfangen.empty());
    EXPECT_EQ(oben.button->text(), "Schließen");

    SetzeSprache(2);
    EXPECT_EQ(AktSprache, 2);
    EXPECT_EQ(oben.empfangen, std::vector<int>{10});
    EXPECT_EQ(kind->empfangen, std::vector<int>{10});
    EXPECT_EQ(oben.button->text(), "Close");
    EXPECT_EQ(kind->button->text(), "Close");
    EXPECT_EQ(oben.codeText, "File not found");

    // Asking for the active language again sends nothing, so the count stays at 1.
    SetzeSprache(2);
    EXPECT_EQ(oben.empfangen.size(), 1u);
    SetzeSprache(1);
    EXPECT_EQ(oben.button->text(), "Schließen");
    EXPECT_EQ(oben.codeText, "Datei nicht gefunden");
    // Two real changes, 1 to 2 and 2 to 1, give one entry each. The extra parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ(kind->empfangen, (std::vector<int>{10, 10}));
}

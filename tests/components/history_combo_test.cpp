/*
 * Checks the combo box that remembers typed texts in an ini file, which stands in for the
 * registry. The fixture shows the box beside a second field, since leaving the box with Tab is
 * what stores a text. The tests type, move the focus and then read the file through an object of
 * their own, so that list and file can be compared separately. They also cover loading, removing
 * entries, typing limited to the items, and two boxes on one history.
 */
#include "components/history_combo.h"

#include "components/language.h"
#include "gui_helpers.h"
#include "platform/ini_file.h"
#include "test_folders.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include "qtry_gtest.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using veltocam::components::TCComboBox;
using veltocam::components::TMruRegIniFile;
using veltocam::platform::IniDatei;

namespace history_combo_test {

// The section is the box's MruPath and MruSection joined by a backslash. Inside it the keys begin
// with MruID, followed by _Count or by _Item and the position from 0.
constexpr const char* Abschnitt = "SuchTextPfad\\SuchTexteEbeneB";

class CComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file is the same for all tests, so it is removed first: otherwise old entries would
        // be loaded, and the checks that nothing was written would fail.
        std::filesystem::remove(TMruRegIniFile::RegistryDatei());
        box = neueBox();
        anderes = new QLineEdit;
        // The layout makes the window the owner of both fields; box and anderes are valid as long
        // as it lives.
        fenster = veltocam::testing::aktivesFenster({box, anderes});
    }

    // Every box from here has the same path, section and ID and therefore shares one history,
    // which the test with two boxes relies on.
    static TCComboBox* neueBox()
    {
        auto* b = new TCComboBox;
        b->MruPath = "SuchTextPfad";
        b->MruSection = "SuchTexteEbeneB";
        b->MruID = "SuchTextID";
        return b;
    }

    // Opens the file anew for each question, so a check sees what is stored and not what the box
    // holds in memory.
    static IniDatei registry() { return IniDatei(TMruRegIniFile::RegistryDatei()); }

    void betreten(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        // Waits for the focus to arrive, because loading and storing hang on entering and leaving
        // the box.
        QTRY_VERIFY(w->hasFocus());
    }

    std::unique_ptr<QWidget> fenster;
    TCComboBox* box = nullptr;
    QLineEdit* anderes = nullptr;
};

TEST_F(CComboBoxTest, SpeichernSchreibtHoechstensMaxHistoryEintraege)
{
    for (int i = 0; i < 30; ++i)
        box->addItem(QString("Text %1").arg(i));
    box->SaveMru();
    // Of 30 items the first 25 are stored, at positions 0 to 24, so Item25 must not exist.
    EXPECT_EQ(registry().ReadInteger(Abschnitt, "SuchTextID_Count", -1), 25);
    EXPECT_EQ(registry().ReadString(Abschnitt, "SuchTextID_Item24", ""), "Text 24");
    EXPECT_FALSE(registry().ValueExists(Abschnitt, "SuchTextID_Item25"));

    while (box->count() > 10)
        box->removeItem(box->count() - 1);
    // Saving a shorter list also has to delete the keys it no longer uses: 10 entries remain and
    // Item10 to Item24 of the first save vanish.
    box->SaveMru();
    EXPECT_EQ(registry().ReadInteger(Abschnitt, "SuchTextID_Count", -1), 10);
    EXPECT_EQ(registry().ReadString(Abschnitt, "SuchTextID_Item9", ""), "Text 9");
    for (int i = 10; i < 25; ++i)
        EXPECT_FALSE(registry().ValueExists(Abschnitt, "SuchTextID_Item" + std::to_string(i))) << i;
}

TEST_F(CComboBoxTest, NeuerTextObenUndGespeichertBekannterNurNachOben)
{
    betreten(box);
    QTest::keyClicks(box, "Kontur A");
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(anderes->hasFocus());
    betreten(box);
    // The box still shows the text it was left with; without clearing it, the new keys would be
    // mixed with "Kontur A".
    box->lineEdit()->clear();
    QTest::keyClicks(box, "Kontur B");
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(anderes->hasFocus());
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "Kontur B");
    EXPECT_EQ(registry().ReadString(Abschnitt, "SuchTextID_Item0", ""), "Kontur B");
    EXPECT_EQ(registry().ReadString(Abschnitt, "SuchTextID_Item1", ""), "Kontur A");

    // A known text moves to the top without a write.
    betreten(box);
    box->lineEdit()->clear();
    QTest::keyClicks(box, "Kontur A");
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(anderes->hasFocus());
    EXPECT_EQ(box->itemText(0), "Kontur A");
    EXPECT_EQ(box->count(), 2);
    // The file still has "Kontur B" first while the list now begins with "Kontur A": the new order
    // exists only in the box until something is saved.
    EXPECT_EQ(registry().ReadString(Abschnitt, "SuchTextID_Item0", ""), "Kontur B");
}

TEST_F(CComboBoxTest, LeereEintraegeWerdenBeimLadenUebersprungen)
{
    auto ini = registry();
    // The stored count includes the empty entry, so three positions are read and two items come
    // out, in their old order.
    ini.WriteInteger(Abschnitt, "SuchTextID_Count", 3);
    ini.WriteString(Abschnitt, "SuchTextID_Item0", "Eins");
    ini.WriteString(Abschnitt, "SuchTextID_Item1", "");
    ini.WriteString(Abschnitt, "SuchTextID_Item2", "Drei");
    box->LoadMru(true, true);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "Eins");
    EXPECT_EQ(box->itemText(1), "Drei");
    EXPECT_TRUE(box->HistoryGeladen());
    // Loading offers the entries but selects none: the box keeps its (empty) text.
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->currentText(), "");
    box->SelectFirstItemOnLoad = true;
    box->LoadMru(true, true);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->currentText(), "Eins");
}

TEST_F(CComboBoxTest, EntfernenEintraegeNurMitHistoryImKontextmenue)
{
    box->addItem("Alpha");
    box->setEditText("Alpha");
    // A real right click into the edit part.
    const QPoint mitte = box->lineEdit()->rect().center();
    QContextMenuEvent rechts(QContextMenuEvent::Mouse, mitte, box->lineEdit()->mapToGlobal(mitte));
    // The event is sent directly, and the call has to return while the menu is still open; the
    // menu is then found as the active popup.
    QApplication::sendEvent(box->lineEdit(), &rechts);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    ASSERT_NE(menu->findChild<QAction*>("RemoveItem"), nullptr);
    EXPECT_EQ(menu->findChild<QAction*>("RemoveItem")->text(), "&Eintrag aus Liste entfernen");
    EXPECT_NE(menu->findChild<QAction*>("RemoveAllItems"), nullptr);
    menu->close();

    struct Fall {
        QString text;
        bool mitHistory;
        bool einzeln;
        bool alle;
    };
    // Removing one entry needs a history and a text that is in the list; removing all needs only
    // the history. An empty MruID switches the history off and both entries disappear, even for
    // the known "Alpha".
    for (const Fall& f : {Fall{"Alpha", true, true, true}, Fall{"Neu", true, false, true}, Fall{"Alpha", false, false, false}}) {
        box->MruID = f.mitHistory ? "SuchTextID" : "";
        box->setEditText(f.text);
        // The caller owns the menu it is given, hence the unique_ptr.
        std::unique_ptr<QMenu> m(box->KontextMenuErstellen());
        EXPECT_EQ(m->findChild<QAction*>("RemoveItem") != nullptr, f.einzeln) << f.text.toStdString() << f.mitHistory;
        EXPECT_EQ(m->findChild<QAction*>("RemoveAllItems") != nullptr, f.alle) << f.text.toStdString() << f.mitHistory;
    }
}

TEST_F(CComboBoxTest, EntfernenLeertDenTextUndSchreibtNurBeiEinemEintrag)
{
    box->addItem("Alpha");
    box->addItem("Beta");
    // "Gamma" is not in the list, so RemoveItem only clears the text: both items stay and no file
    // is created.
    box->setEditText("Gamma");
    box->RemoveItem();
    EXPECT_EQ(box->currentText(), "");
    EXPECT_EQ(box->count(), 2);
    EXPECT_FALSE(std::filesystem::exists(TMruRegIniFile::RegistryDatei())) << "nothing written";

    box->setCurrentIndex(0);
    box->RemoveItem();
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(registry().ReadInteger(Abschnitt, "SuchTextID_Count", -1), 1);
    // Emptying the list is stored as well: the count becomes 0 and the key of the last entry goes.
    box->RemoveAllItems();
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(registry().ReadInteger(Abschnitt, "SuchTextID_Count", -1), 0);
    EXPECT_FALSE(registry().ValueExists(Abschnitt, "SuchTextID_Item0"));
}

TEST_F(CComboBoxTest, EingeschraenktesTippen)
{
    box->SetAllowEdit(false);
    box->SetAutoCompleteOptions(0);
    box->addItem("Alpha");
    box->addItem("Beta");
    box->setEditText("");
    betreten(box);
    // B finds "Beta", which is filled in with the rest "eta" selected. The next key continues from
    // "B": "Bx" begins no item and is dropped, "Be" fits and leaves "ta" selected.
    QTest::keyClick(box, Qt::Key_B);
    EXPECT_EQ(box->currentText(), "Beta");
    EXPECT_EQ(box->lineEdit()->selectedText(), "eta");
    EXPECT_EQ(box->currentIndex(), 1);
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(box->currentText(), "Beta") << "x begins no item";
    QTest::keyClick(box, Qt::Key_E);
    EXPECT_EQ(box->lineEdit()->selectedText(), "ta");

    // Leaving with a text that matches no item selects the first item.
    box->lineEdit()->setText("Zeta");
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(anderes->hasFocus());
    EXPECT_EQ(box->currentText(), "Alpha");
}

TEST_F(CComboBoxTest, ZweiBoxenTeilenEineHistory)
{
    auto* zweite = neueBox();
    fenster->layout()->addWidget(zweite);
    // With this set a box reads the history again when it is entered. Leaving box stores "Bohrung
    // 8", which zweite then offers first; leaving zweite puts "Tasche" above it.
    box->MruLoadOnEnter = true;
    zweite->MruLoadOnEnter = true;
    betreten(box);
    QTest::keyClicks(box, "Bohrung 8");
    betreten(zweite);
    EXPECT_EQ(zweite->findText("Bohrung 8"), 0);
    QTest::keyClicks(zweite, "Tasche");
    betreten(box);
    EXPECT_EQ(box->itemText(0), "Tasche");
    EXPECT_EQ(box->itemText(1), "Bohrung 8");
    EXPECT_EQ(box->currentText(), "Bohrung 8") << "the box keeps its text";
}

TEST_F(CComboBoxTest, OhneSpeicherKeineHistory)
{
    // A missing path alone is enough to switch the history off: leaving the box neither adds the
    // text to the list nor creates the file.
    box->MruPath.clear();
    EXPECT_FALSE(box->HistoryKonfiguriert());
    betreten(box);
    QTest::keyClicks(box, "Text");
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(anderes->hasFocus());
    EXPECT_EQ(box->count(), 0);
    EXPECT_FALSE(std::filesystem::exists(TMruRegIniFile::RegistryDatei()));
}

TEST_F(CComboBoxTest, IniFormUndEigenschaftFuerDieSprache)
{
    veltocam::testing::TempFolder ordner("mru");
    TMruRegIniFile speicher;
    speicher.SetPath(QString::fromStdString((ordner.path() / "liste.ini").string()));
    box->MruRegIniFile = &speicher;
    box->MruSection = "Filter";
    box->addItem("*.dxf");
    box->SaveMru();
    // With an ini file of its own the section is just "Filter"; MruPath, still set by neueBox,
    // does not appear in it.
    EXPECT_EQ(IniDatei(ordner.path() / "liste.ini").ReadString("Filter", "SuchTextID_Item0", ""), "*.dxf");
    EXPECT_EQ(box->property("RemoveItemCaption").toString(), "&Eintrag aus Liste entfernen");
    // The caption can be reached by its name as a Qt property, and the getter returns what was set
    // that way.
    box->setProperty("RemoveItemCaption", "Weg");
    EXPECT_EQ(box->RemoveItemCaption(), "Weg");
}

} // namespace history_combo_test

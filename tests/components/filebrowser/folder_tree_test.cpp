/*
 * Drives the folder tree widget against real temporary folders and checks what it does to the
 * disk, to its nodes and to its history. The fixture builds one place with a few subfolders, ties
 * an address box to the tree and counts the beeps. Most tests move with GeheZuPfad and then
 * compare the current folder, the back and forward lists and the OnChange signal. Others work on
 * the model directly to rename or drop, or change the disk from outside and wait for the tree to
 * follow.
 */
#include "components/filebrowser/folder_tree.h"

#include "drop_menu_answer.h"
#include "file_operations_test_paths.h"
#include "test_folders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include "qtry_gtest.h"
#include <gtest/gtest.h>

#include <memory>

namespace folder_tree_test {

using namespace veltocam::components;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;
constexpr auto q = veltocam::testing::qPfad;

// A tree whose only place is a fresh folder holding A, B, C, D and a hidden .versteckt.
class OrdnerBaumTest : public ::testing::Test {
protected:
    TempFolder wurzel{"baum"};
    // Declared before baum because members are destroyed in reverse order: the tree holds a raw
    // pointer to this box in AdressListe and so goes first. The folder, declared above both,
    // outlives them.
    std::unique_ptr<QComboBox> adressen = std::make_unique<QComboBox>();
    std::unique_ptr<TPathExplorerVT> baum = std::make_unique<TPathExplorerVT>();
    int gepiept = 0;

    void SetUp() override
    {
        // create_directories makes the levels in between too, so A/unter/tief gives three nested
        // folders.
        for (const char* name : {"A/unter/tief", "B", "C", "D", ".versteckt/innen"})
            std::filesystem::create_directories(wurzel.path() / name);
        wurzel.write("B/teil.dxf", "0\nEOF\n");
        baum->modell().setzeOrte({q(wurzel.path())});
        baum->AdressListe = adressen.get();
        baum->menuContext().piep = [this] { ++gepiept; };
        baum->Initialisieren();
    }
    // pfad gives a path without a closing slash, as the history lists hold it; ordner adds the
    // slash that AktOrdner and OnChange report. Mixing the two up makes a comparison fail although
    // the folder is right.
    QString pfad(const char* relativ) const { return q(wurzel.path() / relativ); }
    QString ordner(const char* relativ) const { return pfad(relativ) + QLatin1Char('/'); }
};

TEST_F(OrdnerBaumTest, HistoryFollowsVisitsBackAndForward)
{
    for (const char* name : {"A", "B", "C", "D"})
        ASSERT_TRUE(baum->GeheZuPfad(pfad(name)));
    EXPECT_EQ(baum->AktOrdner(), ordner("D"));
    // The number is a position in the back list, which starts with the current folder: D, C, B, A,
    // so 2 picks B and 1 would be a single step back.
    baum->VerlaufZurueck(2);
    EXPECT_EQ(baum->AktOrdner(), ordner("B"));
    EXPECT_EQ(baum->verlauf().zurueckListe().mid(0, 2), (QStringList{pfad("B"), pfad("A")}));
    EXPECT_EQ(baum->verlauf().vorListe(), (QStringList{pfad("C"), pfad("D")}));
    // The forward list starts with the next folder instead, so in C, D the position 1 picks D and
    // skips C. That empties the forward list.
    baum->VerlaufVor(1);
    EXPECT_EQ(baum->AktOrdner(), ordner("D"));
    EXPECT_TRUE(baum->verlauf().vorListe().isEmpty());

    // The address box lists the place and the current folder's path and selects it.
    EXPECT_EQ(adressen->currentText(), pfad("D"));
    EXPECT_GE(adressen->findData(q(wurzel.path())), 0);
}

TEST_F(OrdnerBaumTest, GoingToAPathOpensTheTreeAndRefusesMissingPaths)
{
    // A jump over three levels reports one change, for the last folder, and none for the folders
    // opened on the way.
    QSignalSpy wechsel(baum.get(), &TPathExplorerVT::OnChange);
    EXPECT_TRUE(baum->GeheZuPfad(pfad("A/unter/tief")));
    EXPECT_EQ(baum->AktOrdner(), ordner("A/unter/tief"));
    EXPECT_EQ(baum->AktOrdnerName(), QStringLiteral("tief"));
    ASSERT_EQ(wechsel.count(), 1);
    EXPECT_EQ(wechsel.at(0).at(0).toString(), ordner("A/unter/tief"));
    EXPECT_TRUE(baum->isExpanded(baum->modell().index(baum->modell().findeKnoten(pfad("A/unter"), false))));

    // A missing folder, an existing file and an empty path are refused alike, and the current
    // folder stays. A file path is accepted only through the address box, as a later test shows.
    EXPECT_FALSE(baum->GeheZuPfad(pfad("fehlt")));
    EXPECT_FALSE(baum->GeheZuPfad(pfad("B/teil.dxf")));
    EXPECT_FALSE(baum->GeheZuPfad(QString()));
    EXPECT_EQ(baum->AktOrdner(), ordner("A/unter/tief"));
}

// Builds its own tree instead of using the fixture, so that hiding is switched on before
// Initialisieren; the fixture has already called that in SetUp.
TEST(OrdnerBaum, AHiddenFolderReachedByPathIsAddedAndKeptByRefreshes)
{
    TempFolder wurzel("baum");
    std::filesystem::create_directories(wurzel.path() / ".versteckt" / "innen");
    std::filesystem::create_directories(wurzel.path() / "sichtbar");
    TPathExplorerVT baum;
    baum.VersteckteOrdnerAusblenden = true;
    baum.modell().setzeOrte({q(wurzel.path())});
    baum.Initialisieren();
    PathExplorerModell& m = baum.modell();
    OrdnerKnoten* ort = m.orte().front().get();
    m.fetchMore(m.index(ort));
    ASSERT_EQ(ort->Kinder.size(), 1u); // hidden folders are left out

    // Going there by path adds the hidden folder beside "sichtbar", so the count rises from 1 to
    // 2. The refresh that follows must not drop it again, since the current folder lies inside it.
    ASSERT_TRUE(baum.GeheZuPfad(q(wurzel.path() / ".versteckt" / "innen")));
    EXPECT_EQ(ort->Kinder.size(), 2u);
    m.aktualisiereKnoten(ort, true);
    ASSERT_NE(m.findeKnoten(q(wurzel.path() / ".versteckt"), false), nullptr);
    EXPECT_EQ(baum.AktOrdnerName(), QStringLiteral("innen"));
}

TEST_F(OrdnerBaumTest, AFolderDeletedFromOutsideLeavesTheTreeAndBothHistories)
{
    for (const char* name : {"A/unter", "B", "C", "A"})
        ASSERT_TRUE(baum->GeheZuPfad(pfad(name)));
    baum->VerlaufZurueck(1); // C current, A forward
    ASSERT_TRUE(baum->verlauf().vorListe().contains(pfad("A")));
    std::filesystem::remove_all(wurzel.path() / "A");
    // The wait keeps the event loop running, so that the tree can learn of the deletion; a plain
    // check right after remove_all would come too early.
    QTRY_VERIFY_WITH_TIMEOUT(baum->modell().findeKnoten(pfad("A"), false) == nullptr, 5000);
    // The prefix also catches A/unter, visited first and now only in the back list, while A itself
    // stood in the forward list. Both must go, and C stays current.
    for (const QString& eintrag : baum->verlauf().zurueckListe() + baum->verlauf().vorListe())
        EXPECT_FALSE(eintrag.startsWith(pfad("A"))) << eintrag.toStdString();
    EXPECT_EQ(baum->AktOrdner(), ordner("C"));

    // A folder made from outside appears in an open folder.
    std::filesystem::create_directories(wurzel.path() / "Neu");
    QTRY_VERIFY_WITH_TIMEOUT(baum->modell().findeKnoten(pfad("Neu"), false) != nullptr, 5000);
}

TEST_F(OrdnerBaumTest, EnterOnAFilePathInTheAddressBoxOpensItsFolderAndMarksTheFile)
{
    // The signal carries the bare file name, because the folder part has already become the
    // current folder by AktOrdner.
    QSignalSpy datei(baum.get(), &TPathExplorerVT::OnFokusDatei);
    adressen->setEditText(pfad("B/teil.dxf"));
    QTest::keyClick(adressen->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(baum->AktOrdner(), ordner("B"));
    ASSERT_EQ(datei.count(), 1);
    EXPECT_EQ(datei.at(0).at(0).toString(), QStringLiteral("teil.dxf"));

    adressen->setEditText(pfad("C"));
    QTest::keyClick(adressen->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(baum->AktOrdner(), ordner("C"));
    // A path that does not exist leaves C current and beeps. The total of one beep also proves
    // that the two valid entries before it made none.
    adressen->setEditText(pfad("gibt-es-nicht"));
    QTest::keyClick(adressen->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(baum->AktOrdner(), ordner("C"));
    EXPECT_EQ(gepiept, 1);
}

TEST_F(OrdnerBaumTest, RenamingANodeRenamesTheFolderAndReportsTheCurrentFolderAgain)
{
    ASSERT_TRUE(baum->GeheZuPfad(pfad("A/unter")));
    // Created after the visit, so the spy counts only what the renaming causes: one OnChange,
    // because the current folder A/unter lies below the renamed node and its path changes with it.
    QSignalSpy wechsel(baum.get(), &TPathExplorerVT::OnChange);
    PathExplorerModell& m = baum->modell();
    const QModelIndex a = m.index(m.findeKnoten(pfad("A"), false));
    EXPECT_FALSE(m.setData(a, QStringLiteral("B"), Qt::EditRole)); // taken: nothing replaced
    EXPECT_TRUE(std::filesystem::exists(wurzel.path() / "B" / "teil.dxf"));
    ASSERT_TRUE(m.setData(a, QStringLiteral("Neu"), Qt::EditRole));
    EXPECT_TRUE(std::filesystem::is_directory(wurzel.path() / "Neu" / "unter"));
    EXPECT_EQ(baum->AktOrdner(), ordner("Neu/unter"));
    ASSERT_EQ(wechsel.count(), 1);
    EXPECT_EQ(wechsel.at(0).at(0).toString(), ordner("Neu/unter"));
    // The history entry is rewritten to the new path rather than dropped, so going back still
    // works after a renaming.
    EXPECT_TRUE(baum->verlauf().zurueckListe().contains(pfad("Neu/unter")));
    EXPECT_FALSE(baum->verlauf().zurueckListe().contains(pfad("A/unter")));
}

TEST_F(OrdnerBaumTest, DroppingCopiesOrMovesIntoTheNode)
{
    TempFolder quelle("quelle");
    const auto datei = quelle.write("x.txt", "x");
    quelle.write("Muster/y.txt", "y");
    PathExplorerModell& m = baum->modell();
    const QModelIndex c = m.index(m.findeKnoten(pfad("C"), true));
    std::unique_ptr<QMimeData> daten(erzeugeDateiMimeDaten({q(datei), q(quelle.path() / "Muster")}, false));
    // Row and column -1 with a valid parent is Qt's form for a drop on the item itself, not
    // between its children.
    ASSERT_TRUE(m.canDropMimeData(daten.get(), Qt::CopyAction, -1, -1, c));
    m.dropMimeData(daten.get(), Qt::CopyAction, -1, -1, c);
    EXPECT_EQ(readBytes(wurzel.path() / "C" / "x.txt"), "x");
    EXPECT_EQ(readBytes(datei), "x");
    EXPECT_NE(m.findeKnoten(pfad("C/Muster"), false), nullptr);

    // The same data serves again for the move, which works because the copy left the sources in
    // place. Only now does x.txt vanish from its old folder.
    m.dropMimeData(daten.get(), Qt::MoveAction, -1, -1, m.index(m.findeKnoten(pfad("D"), true)));
    EXPECT_EQ(readBytes(wurzel.path() / "D" / "Muster" / "y.txt"), "y");
    EXPECT_FALSE(std::filesystem::exists(datei));

    // A folder cannot be dropped into itself or below itself.
    std::unique_ptr<QMimeData> selbst(erzeugeDateiMimeDaten({pfad("A")}, false));
    EXPECT_FALSE(m.canDropMimeData(selbst.get(), Qt::MoveAction, -1, -1,
                                   m.index(m.findeKnoten(pfad("A/unter"), true))));
}

TEST_F(OrdnerBaumTest, DraggingOntoANodeWithTheRightButtonAsksAndCtrlShiftLinks)
{
    namespace fs = std::filesystem;
    TempFolder quelle("quelle");
    baum->resize(400, 500);
    baum->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(baum.get()));
    PathExplorerModell& m = baum->modell();
    const QModelIndex c = m.index(m.findeKnoten(pfad("C"), true));
    baum->scrollTo(c);
    // visualRect counts in viewport coordinates, which is why the drop below goes to the viewport
    // and not to the tree widget.
    const QPoint punkt = baum->visualRect(c).center();
    const auto lasseFallen = [&](const fs::path& datei, Qt::MouseButton knopf, Qt::KeyboardModifiers tasten) {
        return veltocam::testing::LasseFallen(baum->viewport(), {q(datei)}, punkt, tasten, knopf);
    };
    struct Fall {
        const char* Datei;
        Qt::MouseButton Knopf;
        Qt::KeyboardModifiers Tasten;
        const char* Wahl;
        bool Angekommen, QuelleBleibt, Verknuepfung;
    };
    // The right button lets the menu decide: copy, link or cancel. The left button never shows it:
    // Ctrl+Shift links, and no key moves, so weg.txt is the one source that disappears.
    const Fall faelle[] = {
        {"kopie.txt", Qt::RightButton, {}, "AblageKopieren", true, true, false},
        {"link.txt", Qt::RightButton, {}, "AblageVerknuepfen", true, true, true},
        {"nichts.txt", Qt::RightButton, {}, "AblageAbbrechen", false, true, false},
        {"strg.txt", Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, nullptr, true, true, true},
        {"weg.txt", Qt::LeftButton, {}, nullptr, true, false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Datei);
        const auto datei = quelle.write(fall.Datei, fall.Datei);
        // Has to exist before the drop, since the menu opens and is answered while the drop is
        // still running.
        veltocam::testing::AblageMenueAntwort menue(QString::fromLatin1(fall.Wahl ? fall.Wahl : ""));
        EXPECT_EQ(lasseFallen(datei, fall.Knopf, fall.Tasten), fall.Angekommen);
        EXPECT_EQ(menue.gezeigt, fall.Wahl ? 1 : 0);
        const fs::path ziel = wurzel.path() / "C" / fall.Datei;
        // symlink_status looks at the link itself, so even a link to nothing would count as
        // arrived. For the cancelled drop this proves that no trace is left in C.
        EXPECT_EQ(fs::exists(fs::symlink_status(ziel)), fall.Angekommen);
        EXPECT_EQ(fs::exists(datei), fall.QuelleBleibt);
        EXPECT_EQ(fs::is_symlink(ziel), fall.Verknuepfung);
        if (fall.Angekommen) {
            // Each file holds its own name as content, so reading through the link also shows that
            // it points to the right source.
            EXPECT_EQ(readBytes(ziel), fall.Datei);
        }
    }
    EXPECT_EQ(gepiept, 0);
}

TEST_F(OrdnerBaumTest, TheNodeMenuOffersOpeningOrClosingByTheNodesState)
{
    ASSERT_TRUE(baum->GeheZuPfad(pfad("A")));
    baum->collapse(baum->currentIndex());
    ASSERT_TRUE(baum->bereiteMenueVor());
    EXPECT_TRUE(baum->knotenEintrag("KnotenErweitern")->isVisible());
    EXPECT_FALSE(baum->knotenEintrag("KnotenReduzieren")->isVisible());
    baum->knotenEintrag("AlleKnotenErweitern")->trigger();
    EXPECT_TRUE(baum->isExpanded(baum->modell().index(baum->modell().findeKnoten(pfad("A/unter"), false))));
    // The entries are shown or hidden when the menu is prepared, so it is prepared again after
    // each change of the node. A is now open and the offer turns from opening to closing.
    baum->bereiteMenueVor();
    EXPECT_FALSE(baum->knotenEintrag("KnotenErweitern")->isVisible());
    EXPECT_TRUE(baum->knotenEintrag("KnotenReduzieren")->isVisible());

    // D has no subfolders: there is nothing to open, and the separator goes with the entries.
    ASSERT_TRUE(baum->GeheZuPfad(pfad("D")));
    baum->bereiteMenueVor();
    EXPECT_FALSE(baum->knotenEintrag("KnotenErweitern")->isVisible());
    EXPECT_FALSE(baum->knotenEintrag("AlleKnotenErweitern")->isVisible());
    EXPECT_FALSE(baum->knotenEintrag("Trenner2")->isVisible());
}

TEST_F(OrdnerBaumTest, CopyAndPasteOfTheFocusedFolderAndDeleteToTheTrash)
{
    // Answers the question before deleting, which would otherwise wait for a user.
    baum->menuContext().loeschenBestaetigen = [](const QStringList&, QWidget*) { return true; };
    ASSERT_TRUE(baum->GeheZuPfad(pfad("B")));
    baum->Kopieren();
    ASSERT_TRUE(baum->GeheZuPfad(pfad("C")));
    baum->Einfuegen();
    EXPECT_EQ(readBytes(wurzel.path() / "C" / "B" / "teil.dxf"), "0\nEOF\n");
    EXPECT_NE(baum->modell().findeKnoten(pfad("C/B"), false), nullptr);

    ASSERT_TRUE(baum->GeheZuPfad(pfad("C/B")));
    baum->Loeschen();
    EXPECT_FALSE(std::filesystem::exists(wurzel.path() / "C" / "B"));
    EXPECT_EQ(baum->modell().findeKnoten(pfad("C/B"), false), nullptr);
    // With the current folder gone, the tree falls back to its parent C.
    EXPECT_EQ(baum->AktOrdner(), ordner("C"));
    EXPECT_EQ(gepiept, 0);
}

// "OrdnerAutoExpand": a folder that becomes the current one opens to its subfolders.
TEST_F(OrdnerBaumTest, AutoExpandOpensTheCurrentFolder)
{
    for (bool auf : {false, true}) {
        baum->OrdnerAutoExpand = auf;
        // Closes what the pass before left open. The visit to C then makes A a real change of
        // folder in the second pass too, where A is already current from the first.
        baum->collapseAll();
        ASSERT_TRUE(baum->GeheZuPfad(pfad("C")));
        ASSERT_TRUE(baum->GeheZuPfad(pfad("A")));
        EXPECT_EQ(baum->AktOrdner(), ordner("A"));
        EXPECT_EQ(baum->isExpanded(baum->currentIndex()), auf) << auf;
    }
}

} // namespace folder_tree_test

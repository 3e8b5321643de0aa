// The file list with its commands, context menu, in-place rename, drag and drop, and a host
// that joins it to the folder tree, all with real widgets.

#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"

#include "drop_menu_answer.h"
#include "file_operations_test_paths.h"
#include "test_folders.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include "qtry_gtest.h"
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace file_list_commands_test {

using namespace veltocam::components;
namespace fb = veltocam::components::filebrowser;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;
constexpr auto q = veltocam::testing::qPfad;

class DateiListeAngebunden : public ::testing::Test {
protected:
    TempFolder ordner{"liste"};
    QWidget fenster;
    fb::OrdnerExplorerVT* liste = nullptr;
    int gepiept = 0;

    void SetUp() override
    {
        liste = new fb::OrdnerExplorerVT(&fenster);
        (new QVBoxLayout(&fenster))->addWidget(liste);
        fenster.resize(900, 500);
        liste->Befehle().menuContext().piep = [this] { ++gepiept; };
        liste->Befehle().menuContext().loeschenBestaetigen = [](const QStringList&, QWidget*) { return true; };
        liste->Initialisieren();
        QGuiApplication::clipboard()->clear();
    }
    void zeige(const std::filesystem::path& p)
    {
        liste->ZeigeOrdner(q(p));
        liste->Benachrichtigung().SetActive(false); // the commands refresh the list themselves
    }
    int zeile(const QString& name) const { return liste->Modell().ZeileVon(name); }
    void waehle(const QString& name)
    {
        liste->selectionModel()->setCurrentIndex(liste->Modell().index(zeile(name), 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The centre of a row's name cell, and a point right of it in the same row.
    QPoint imNamen(const QString& name) const
    {
        return liste->visualRect(liste->Modell().index(zeile(name), fb::SpalteName)).center();
    }
    QPoint rechtsDavon(const QString& name) const
    {
        return liste->visualRect(liste->Modell().index(zeile(name), fb::SpalteTyp)).center();
    }
    // Drops the files at a point of the list, as a drag from another window ends.
    bool lasseFallen(const QStringList& pfade, const QPoint& punkt, Qt::KeyboardModifiers tasten = {},
                     Qt::MouseButton knopf = Qt::LeftButton)
    {
        return veltocam::testing::LasseFallen(liste->viewport(), pfade, punkt, tasten, knopf);
    }
    // The visible captions of the context menu opened by a right click at the point.
    QStringList menueBeiRechtsklick(const QPoint& punkt, const QString& waehle = {})
    {
        QStringList eintraege;
        QTimer::singleShot(0, [&] {
            auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menue)
                return;
            for (QAction* a : menue->actions())
                if (a->isVisible() && !a->isSeparator())
                    eintraege << a->text();
            for (QAction* a : menue->actions())
                if (!waehle.isEmpty() && a->text() == waehle)
                    menue->setActiveAction(a);
            QTest::keyClick(menue, waehle.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        });
        QContextMenuEvent klick(QContextMenuEvent::Mouse, punkt, liste->viewport()->mapToGlobal(punkt));
        QApplication::sendEvent(liste->viewport(), &klick);
        return eintraege;
    }
};

TEST_F(DateiListeAngebunden, KeysCopyCutPasteDeleteAndSelectThroughTheCommands)
{
    TempFolder ziel("ziel");
    ordner.write("a.txt", "a");
    ordner.write("b.txt", "b");
    zeige(ordner.path());

    // Ctrl+C copies, Ctrl+V pastes into the shown folder and the new row appears.
    waehle("a.txt");
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    zeige(ziel.path());
    QTest::keyClick(liste, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(readBytes(ziel.path() / "a.txt"), "a");
    EXPECT_GE(zeile("a.txt"), 2);

    // Ctrl+X marks the row cut (drawn ghosted); pasting moves the file.
    zeige(ordner.path());
    waehle("b.txt");
    QTest::keyClick(liste, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(liste->Modell().Zeile(zeile("b.txt")).Ausgeschnitten);
    EXPECT_FALSE(liste->Modell().Zeile(zeile("a.txt")).Ausgeschnitten);
    zeige(ziel.path());
    QTest::keyClick(liste, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(readBytes(ziel.path() / "b.txt"), "b");
    EXPECT_FALSE(std::filesystem::exists(ordner.path() / "b.txt"));

    // Delete sends the selected file to the trash and its row goes.
    waehle("b.txt");
    QTest::keyClick(liste, Qt::Key_Delete);
    EXPECT_FALSE(std::filesystem::exists(ziel.path() / "b.txt"));
    EXPECT_EQ(zeile("b.txt"), -1);

    // Only a navigation row selected: copy does nothing and does not beep.
    liste->selectionModel()->setCurrentIndex(liste->Modell().index(1, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(liste, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(liste->anzahlAusgewaehlt(), liste->Modell().ZeilenZahl());
    EXPECT_EQ(gepiept, 0);
}

TEST_F(DateiListeAngebunden, CtrlVInAnAutomaticRenameFolderKeepsTheExistingFileUnderADatedName)
{
    TempFolder quelle("quelle");
    const auto neu = quelle.write("a.txt", "neu");
    ordner.write("a.txt", "alt");
    zeige(ordner.path());
    liste->Befehle().AutoUmbenennenOrdner = {q(ordner.path())};
    liste->Befehle().uhr = [] { return QDateTime(QDate(2007, 3, 5), QTime(14, 23, 1)); };
    QGuiApplication::clipboard()->setMimeData(erzeugeDateiMimeDaten({q(neu)}, false));
    QTest::keyClick(liste, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(readBytes(ordner.path() / "a-bis20070305-142301.txt"), "alt");
    EXPECT_EQ(readBytes(ordner.path() / "a.txt"), "neu");
    EXPECT_GE(zeile("a-bis20070305-142301.txt"), 2);
}

TEST_F(DateiListeAngebunden, RightClickShowsTheMenuOfTheRowOrOfTheBackgroundAndRenameEditsInPlace)
{
    ordner.write("a.txt", "a");
    ordner.write("b.txt", "b");
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    zeige(ordner.path());

    // On an unselected row's name: that row alone is selected; the item menu with ours below.
    waehle("b.txt");
    const QStringList zeilenMenue = menueBeiRechtsklick(imNamen("a.txt"));
    EXPECT_EQ(liste->ausgewaehltePfade(), QStringList{q(ordner.path() / "a.txt")});
    EXPECT_TRUE(zeilenMenue.contains(QStringLiteral("Umbenennen")));
    EXPECT_TRUE(zeilenMenue.contains(QStringLiteral("Dateiname/n kopieren")));
    EXPECT_FALSE(zeilenMenue.contains(QStringLiteral("Einfügen")));

    // Right of the name: nothing selected, the folder's background menu.
    QGuiApplication::clipboard()->setMimeData(erzeugeDateiMimeDaten({q(ordner.path() / "b.txt")}, false));
    const QStringList hintergrund = menueBeiRechtsklick(rechtsDavon("a.txt"));
    EXPECT_EQ(liste->anzahlAusgewaehlt(), 0);
    EXPECT_TRUE(hintergrund.contains(QStringLiteral("Einfügen")));
    EXPECT_FALSE(hintergrund.contains(QStringLiteral("Dateiname/n kopieren")));

    // The menu's "Umbenennen" opens the in-place editor, never a dialog.
    menueBeiRechtsklick(imNamen("a.txt"), QStringLiteral("Umbenennen"));
    EXPECT_TRUE(liste->wirdUmbenannt());
    EXPECT_FALSE(liste->SetzeDateiMenue(QPoint(0, 0))); // no menu while editing
}

TEST_F(DateiListeAngebunden, RenamingInPlaceSoThatTheFilterRejectsTheNameRemovesTheRow)
{
    ordner.write("a.dxf", "a");
    ordner.write("b.dxf", "b");
    ordner.write("c.dxf", "c");
    liste->DateiTypFilter = true;
    liste->FilterEndungen = QStringLiteral(".DXF;");
    zeige(ordner.path());
    fb::OrdnerListeModell& m = liste->Modell();

    // Still passing: the row is read again under its new name.
    ASSERT_TRUE(m.setData(m.index(zeile("a.dxf"), 0), QStringLiteral("d.dxf"), Qt::EditRole));
    EXPECT_GE(zeile("d.dxf"), 2);
    // Rejected by the type filter: the file is renamed and its row goes.
    ASSERT_TRUE(m.setData(m.index(zeile("b.dxf"), 0), QStringLiteral("b.txt"), Qt::EditRole));
    EXPECT_TRUE(std::filesystem::exists(ordner.path() / "b.txt"));
    QTRY_COMPARE(zeile("b.txt"), -1);
    EXPECT_EQ(m.ZeilenZahl(), 4);
    EXPECT_GE(zeile("c.dxf"), 2);
    EXPECT_EQ(m.VollerPfad(zeile("c.dxf")), q(ordner.path() / "c.dxf"));
}

TEST_F(DateiListeAngebunden, DropsMoveOrCopyIntoTheFolderRowOrTheShownFolder)
{
    TempFolder aussen("aussen");
    const auto x = aussen.write("x.txt", "x");
    const auto y = aussen.write("y.txt", "y");
    const auto z = aussen.write("z.txt", "neu");
    std::filesystem::create_directories(ordner.path() / "Ziel");
    ordner.write("z.txt", "alt");
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    zeige(ordner.path());

    // Onto a folder row's name: moved into that folder.
    EXPECT_TRUE(lasseFallen({q(x)}, imNamen("Ziel")));
    EXPECT_EQ(readBytes(ordner.path() / "Ziel" / "x.txt"), "x");
    EXPECT_FALSE(std::filesystem::exists(x));
    // With Ctrl onto the background: copied into the shown folder; the row appears.
    EXPECT_TRUE(lasseFallen({q(y)}, rechtsDavon("Ziel"), Qt::ControlModifier));
    EXPECT_EQ(readBytes(ordner.path() / "y.txt"), "y");
    EXPECT_TRUE(std::filesystem::exists(y));
    EXPECT_GE(zeile("y.txt"), 2);
    // Onto a navigation row: refused.
    EXPECT_FALSE(lasseFallen({q(y)}, liste->visualRect(liste->Modell().index(1, fb::SpalteName)).center()));
    // In an automatic-rename folder the existing file keeps its contents under a dated name.
    liste->Befehle().AutoUmbenennenOrdner = {q(ordner.path())};
    liste->Befehle().uhr = [] { return QDateTime(QDate(2007, 3, 5), QTime(14, 23, 1)); };
    EXPECT_TRUE(lasseFallen({q(z)}, rechtsDavon("Ziel")));
    EXPECT_EQ(readBytes(ordner.path() / "z-bis20070305-142301.txt"), "alt");
    EXPECT_EQ(readBytes(ordner.path() / "z.txt"), "neu");
    EXPECT_EQ(gepiept, 0);
}

TEST_F(DateiListeAngebunden, RightButtonDragAsksWhatToDoAndCtrlShiftLinks)
{
    namespace fs = std::filesystem;
    TempFolder aussen("aussen");
    fs::create_directories(ordner.path() / "Ziel");
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    zeige(ordner.path());
    struct Fall {
        const char* Datei;
        Qt::MouseButton Knopf;
        Qt::KeyboardModifiers Tasten;
        const char* Wahl; // the entry of the drop menu; none: no menu
        bool Angekommen;
        bool QuelleBleibt;
        bool Verknuepfung;
    };
    const Fall faelle[] = {
        {"kopie.txt", Qt::RightButton, {}, "AblageKopieren", true, true, false},
        {"weg.txt", Qt::RightButton, {}, "AblageVerschieben", true, false, false},
        {"link.txt", Qt::RightButton, {}, "AblageVerknuepfen", true, true, true},
        {"nichts.txt", Qt::RightButton, {}, "AblageAbbrechen", false, true, false},
        {"strg.txt", Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, nullptr, true, true, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Datei);
        const auto quelle = aussen.write(fall.Datei, fall.Datei);
        veltocam::testing::AblageMenueAntwort menue(QString::fromLatin1(fall.Wahl ? fall.Wahl : ""));
        EXPECT_EQ(lasseFallen({q(quelle)}, imNamen("Ziel"), fall.Tasten, fall.Knopf), fall.Angekommen);
        EXPECT_EQ(menue.gezeigt, fall.Wahl ? 1 : 0);
        if (fall.Wahl) {
            EXPECT_EQ(menue.eintraege, (QStringList{QStringLiteral("Hierher &verschieben"), QStringLiteral("Hierher &kopieren"),
                                                    QStringLiteral("&Verkn\u00fcpfungen hier erstellen"),
                                                    QStringLiteral("Abbrechen")}));
            EXPECT_EQ(menue.standard, QStringLiteral("AblageVerschieben"));
        }
        const fs::path ziel = ordner.path() / "Ziel" / fall.Datei;
        EXPECT_EQ(fs::exists(fs::symlink_status(ziel)), fall.Angekommen);
        EXPECT_EQ(fs::exists(quelle), fall.QuelleBleibt);
        EXPECT_EQ(fs::is_symlink(ziel), fall.Verknuepfung);
        if (fall.Verknuepfung) {
            EXPECT_EQ(fs::read_symlink(ziel), quelle);
        }
        if (fall.Angekommen) {
            EXPECT_EQ(readBytes(ziel), fall.Datei);
        }
    }
    EXPECT_EQ(gepiept, 0);
}

TEST_F(DateiListeAngebunden, TheContextMenuOfARightPressWaitsForTheRelease)
{
    ordner.write("a.txt", "a");
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    zeige(ordner.path());
    int gezeigt = 0;
    QTimer suche;
    suche.setInterval(10);
    QObject::connect(&suche, &QTimer::timeout, [&] {
        if (auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++gezeigt;
            QTest::keyClick(menue, Qt::Key_Escape);
        }
    });
    suche.start();
    // As the desktop does: the press, then at once its context menu event.
    const QPoint punkt = imNamen("a.txt");
    QTest::mousePress(liste->viewport(), Qt::RightButton, {}, punkt);
    QContextMenuEvent beimDruecken(QContextMenuEvent::Mouse, punkt, liste->viewport()->mapToGlobal(punkt));
    QApplication::sendEvent(liste->viewport(), &beimDruecken);
    QTest::qWait(50);
    EXPECT_EQ(gezeigt, 0) << "no menu while the button is down: it may start a drag";
    QTest::mouseRelease(liste->viewport(), Qt::RightButton, {}, punkt);
    QTRY_COMPARE(gezeigt, 1);
    EXPECT_EQ(liste->ausgewaehltePfade(), QStringList{q(ordner.path() / "a.txt")});
}

TEST_F(DateiListeAngebunden, AHostJoinsTreeAndListBothWays)
{
    std::filesystem::create_directories(ordner.path() / "A" / "unter");
    ordner.write("B/teil.dxf", "0\nEOF\n");
    QComboBox adressen;
    TPathExplorerVT baum;
    baum.modell().setzeOrte({q(ordner.path())});
    baum.AdressListe = &adressen;
    baum.Initialisieren();
    // the host: the tree shows its folder in the list, marks a file named in the address box,
    // and takes the list's double clicks on folders and navigation rows
    QObject::connect(&baum, &TPathExplorerVT::OnChange, liste, &fb::OrdnerExplorerVT::ZeigeOrdner);
    QObject::connect(&baum, &TPathExplorerVT::OnFokusDatei, liste, &fb::OrdnerExplorerVT::MarkiereDatei);
    QObject::connect(liste, &fb::OrdnerExplorerVT::DoppelKlick, [&] {
        const QString pfad = liste->fokusPfad();
        baum.GeheZuPfad(pfad.isEmpty() ? QFileInfo(liste->AktOrdner() + QStringLiteral("..")).canonicalFilePath() : pfad);
    });

    ASSERT_TRUE(baum.GeheZuPfad(q(ordner.path() / "A")));
    EXPECT_EQ(liste->AktOrdner(), q(ordner.path() / "A") + QLatin1Char('/'));
    waehle("unter");
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_EQ(baum.AktOrdner(), q(ordner.path() / "A" / "unter") + QLatin1Char('/'));
    EXPECT_EQ(liste->AktOrdner(), baum.AktOrdner());
    QTest::keyClick(liste, Qt::Key_Backspace);
    EXPECT_EQ(liste->AktOrdner(), q(ordner.path() / "A") + QLatin1Char('/'));

    adressen.setEditText(q(ordner.path() / "B" / "teil.dxf"));
    QTest::keyClick(adressen.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(liste->AktOrdner(), q(ordner.path() / "B") + QLatin1Char('/'));
    EXPECT_EQ(liste->ausgewaehltePfade(), QStringList{q(ordner.path() / "B" / "teil.dxf")});
    EXPECT_EQ(liste->fokusPfad(), q(ordner.path() / "B" / "teil.dxf"));
}

} // namespace file_list_commands_test

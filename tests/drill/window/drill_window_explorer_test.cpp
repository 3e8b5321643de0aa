// The drilling window's explorer pane as a user meets it: the status text of the file list, the
// options panel at 1200 x 750 with its kind boxes, extension box and save buttons, the history
// drop-downs and the navigation rows, and the texts after a language switch.

#include "drill/window/drill_window.h"
#include "drill/window/drill_window_explorer.h"

#include "components/filebrowser/file_list_entries.h"
#include "components/filebrowser/file_list_model.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/font_combo.h"
#include "components/language.h"
#include "platform/extension_lists.h"
#include "platform/ini_file.h"
#include "platform/path_utilities.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "test_folders.h"
#include "window_activation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QStatusBar>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "qtry_gtest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace drill_explorer_test {

namespace platform = veltocam::platform;
namespace shell = veltocam::shell;
namespace fb = veltocam::components::filebrowser;
using veltocam::drill::window::TBohrExplorer;
using veltocam::drill::window::TVELTO;

class BohrExplorer : public ::testing::Test {
protected:
    void SetUp() override
    {
        veltocam::components::SetzeSprache(1);
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");
        std::filesystem::create_directories(ordner.programFolder() / "VORLAGEN");
        shell::UserIni().WriteString("Einstellungen-KonvF", "PathExplorerVT1AktFolderPARSING", "");
        shell::UserIni().WriteBool("Einstellungen-KonvF", "AufStandardZurueksetzen", false);
        shell::UserIni().EraseSection("OrdnerExplorerVT1");
        shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        std::filesystem::create_directories(daten.path() / "PLATTEN" / "UNTER");
        std::ofstream(daten.path() / "PLATTEN" / "a.dxf") << "  0\nEOF\n";
        std::ofstream(daten.path() / "PLATTEN" / "b.txt") << "text\n";
        haupt = std::make_unique<shell::THauptF>();
        f = std::make_unique<TVELTO>();
        f->resize(1200, 750);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        f->activateWindow();
        f->SetzeFensterBereit();
        f->FormResize();
        f->SetzeDaten(nullptr);
        // the stored view may have sized the window: the user's 1200 x 750
        f->resize(1200, 750);
        QApplication::processEvents();
        explorer = f->findChild<TBohrExplorer*>("GroupBoxBO");
        ASSERT_NE(explorer, nullptr);
        explorer->GeheZuOrdner(pfad(daten.path() / "PLATTEN"));
        QApplication::processEvents();
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    }
    void TearDown() override
    {
        veltocam::components::SetzeSprache(1);
        f.reset();
        haupt.reset();
        shell::UserIni().EraseSection("Einstellungen-KonvF");
        shell::UserIni().EraseSection("OrdnerExplorerVT1");
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
    }
    static QString pfad(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }
    template <class T>
    T* control(const char* name)
    {
        T* c = f->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString status() const { return haupt->StatusPanel[2]->text(); }
    fb::OrdnerExplorerVT* liste() const { return explorer->Liste(); }
    int zeileVon(const QString& name) const
    {
        auto& m = liste()->Modell();
        for (int i = 0; i < m.ZeilenZahl(); ++i)
            if (m.Zeile(i).Name.trimmed() == name)
                return i;
        return -1;
    }
    // A real click on the name cell of a row (Ctrl adds it to the selection).
    void klickeZeile(int zeile, Qt::KeyboardModifiers tasten = Qt::NoModifier)
    {
        const QRect r = liste()->visualRect(liste()->model()->index(zeile, 0));
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, tasten, r.center());
        QApplication::processEvents();
    }
    // A real double click: the first click selects the row, the second opens it.
    void doppelKlickeZeile(int zeile)
    {
        const QPoint p = liste()->visualRect(liste()->model()->index(zeile, 0)).center();
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(liste()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QApplication::processEvents();
    }
    // Clicks a control where the user sees it, after scrolling the options box with the wheel
    // until the control is wholly inside its visible part.
    void scrolleUndKlicke(QWidget* ziel)
    {
        auto* box = control<QScrollArea>("ScrollBox2");
        for (int i = 0; i < 40; ++i) {
            const QRect sichtbar = box->viewport()->rect();
            const QRect wo(ziel->mapTo(box->viewport(), QPoint(0, 0)), ziel->size());
            if (sichtbar.contains(wo))
                break;
            const int richtung = wo.top() < sichtbar.top() ? 120 : -120;
            const QPointF p = box->viewport()->rect().center();
            QWheelEvent rad(p, box->viewport()->mapToGlobal(p), QPoint(), QPoint(0, richtung), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box->viewport(), &rad);
            QApplication::processEvents();
        }
        const QRect wo(ziel->mapTo(box->viewport(), QPoint(0, 0)), ziel->size());
        ASSERT_TRUE(box->viewport()->rect().contains(wo)) << ziel->objectName().toStdString() << " cannot be reached";
        // Inside the window, too.
        const QRect imFenster(ziel->mapTo(f.get(), QPoint(0, 0)), ziel->size());
        ASSERT_TRUE(f->rect().contains(imFenster)) << ziel->objectName().toStdString() << " lies outside the window";
        QTest::mouseClick(ziel, Qt::LeftButton, Qt::NoModifier, QPoint(6, ziel->height() / 2));
        QApplication::processEvents();
    }

    veltocam::testing::TestFolders ordner;
    veltocam::testing::TempFolder daten{"bohrexplorer"};
    std::unique_ptr<shell::THauptF> haupt;
    std::unique_ptr<TVELTO> f;
    TBohrExplorer* explorer = nullptr;
};

TEST_F(BohrExplorer, StatusTextCountsTheRowsAndNamesTheFocusedOne)
{
    // Nothing selected: the count and the free space of the folder's file system.
    // A click into the empty part of the list below the rows takes the selection away.
    const int letzte = liste()->model()->rowCount() - 1;
    const QPoint leer(20, liste()->visualRect(liste()->model()->index(letzte, 0)).bottom() + 20);
    ASSERT_LT(leer.y(), liste()->viewport()->height());
    QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, leer);
    QApplication::processEvents();
    EXPECT_FALSE(liste()->selectionModel()->hasSelection());
    const QString frei =
        platform::cp1252ZuQString(platform::FreierSpeicherText(daten.path() / "PLATTEN"));
    ASSERT_FALSE(frei.isEmpty());
    EXPECT_EQ(status(), QStringLiteral("Dateien/Ordner(1): 3 Objekt(e)  ") + frei);

    // One file clicked: its number, the count and its column texts.
    const int a = zeileVon("a.dxf");
    ASSERT_GE(a, 2);
    klickeZeile(a);
    const QString geaendert = liste()->model()->index(a, fb::SpalteGeaendert).data().toString();
    ASSERT_FALSE(geaendert.isEmpty());
    EXPECT_TRUE(status().startsWith(QStringLiteral("Dateien/Ordner(1): Objekt %1 von 3 | ").arg(a - 1)))
        << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral(" | ") + geaendert)) << status().toStdString();

    // A second file with Ctrl: the marked count.
    klickeZeile(zeileVon("b.txt"), Qt::ControlModifier);
    EXPECT_TRUE(status().endsWith(QStringLiteral("von 3  (2 markiert)"))) << status().toStdString();

    // The row "." focused.
    klickeZeile(0);
    EXPECT_EQ(status(), QStringLiteral("Dateien/Ordner(1): 3 Objekt(e) | Zeile: Ordner zur\u00FCck"));

    // English: the drilling window's own texts, "of" for the count.
    veltocam::components::SetzeSprache(2);
    EXPECT_EQ(status(), QStringLiteral("Files/Folders(1): 3 Object(s) | Line: folder back"));
    klickeZeile(a);
    EXPECT_TRUE(status().startsWith(QStringLiteral("Files/Folders(1): Object %1 of 3").arg(a - 1))) << status().toStdString();
    EXPECT_EQ(liste()->model()->headerData(0, Qt::Horizontal).toString(), "Filename");
    EXPECT_EQ(liste()->model()->index(0, fb::SpalteTyp).data().toString(), "Folder back");
    veltocam::components::SetzeSprache(1);
    EXPECT_TRUE(status().startsWith(QStringLiteral("Dateien/Ordner(1): Objekt "))) << status().toStdString();
    EXPECT_EQ(liste()->model()->headerData(0, Qt::Horizontal).toString(), "Dateiname");
    EXPECT_EQ(liste()->model()->index(0, fb::SpalteTyp).data().toString(), QStringLiteral("Ordner zur\u00FCck"));
}

TEST_F(BohrExplorer, OptionsPanelAt1200x750ReachesEveryBoxAndKeepsKindsForMarkedExtensionsOnly)
{
    auto* filter = control<QToolButton>("FilterVT1");
    QTest::mouseClick(filter, Qt::LeftButton);
    auto* panel = control<QWidget>("PanelOptionenVT");
    ASSERT_TRUE(panel->isVisible());
    // Below the filter button, inside the window less 15 pixels, at most 375 high.
    EXPECT_GE(panel->mapTo(f.get(), QPoint(0, 0)).y(), filter->mapTo(f.get(), QPoint(0, filter->height())).y());
    EXPECT_LE(panel->height(), 375);
    EXPECT_LE(panel->mapTo(f.get(), QPoint(0, panel->height())).y(), f->height() - 15);

    // The type filter's part shows only while the filter is on.
    auto* typFilter = control<QCheckBox>("CheckBoxDateiTypFilterVT");
    auto* media = control<QCheckBox>("VTFilterAlleMediaDateien1");
    EXPECT_FALSE(media->isVisible());
    scrolleUndKlicke(typFilter);
    ASSERT_TRUE(typFilter->isChecked());
    EXPECT_TRUE(liste()->DateiTypFilter);
    EXPECT_TRUE(media->isVisible());

    // "alle bekannten": the seven kinds and the extension box are disabled.
    auto* bekannte = control<QRadioButton>("VTFilterAlleBekanntenDateien1");
    auto* markierte = control<QRadioButton>("VTFilterAlleMarkiertenTypen1");
    auto* endungen = control<QLineEdit>("VTFilterEditAngegebeneDateien1");
    scrolleUndKlicke(bekannte);
    ASSERT_TRUE(bekannte->isChecked());
    for (const char* art : {"VTFilterAlleTextDateien1", "VTFilterAlleBildDateien1", "VTFilterAllePDFDateien1",
                            "VTFilterAlleOLEDateien1", "VTFilterAlleMediaDateien1", "VTFilterAlleZipDateien1",
                            "VTFilterAlleAngegebenDateien1"})
        EXPECT_FALSE(control<QCheckBox>(art)->isEnabled()) << art;
    EXPECT_FALSE(endungen->isEnabled());

    // "alle markierten" without a kind: enabled, the caption red, no file listed.
    scrolleUndKlicke(markierte);
    ASSERT_TRUE(markierte->isChecked());
    EXPECT_TRUE(media->isEnabled());
    EXPECT_TRUE(markierte->styleSheet().contains("red"));
    EXPECT_EQ(zeileVon("a.dxf"), -1);

    // The media, archive and extension boxes are reached by scrolling and take their clicks.
    scrolleUndKlicke(media);
    EXPECT_TRUE(media->isChecked());
    EXPECT_FALSE(markierte->styleSheet().contains("red"));
    scrolleUndKlicke(control<QCheckBox>("VTFilterAlleZipDateien1"));
    EXPECT_TRUE(control<QCheckBox>("VTFilterAlleZipDateien1")->isChecked());
    scrolleUndKlicke(control<QCheckBox>("VTFilterAlleAngegebenDateien1"));
    EXPECT_TRUE(liste()->FilterEndungen.startsWith(QString::fromStdString(platform::DateiFilter().FilterMedia)));

    // The extension box refuses . / : < > \ | and swallows Return.
    scrolleUndKlicke(endungen);
    ASSERT_TRUE(endungen->hasFocus());
    QTest::keyClicks(endungen, QStringLiteral("t.x/t:<>\\|"));
    EXPECT_EQ(endungen->text(), "txt");
    QTest::keyClick(endungen, Qt::Key_Return);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(liste()->FilterEndungen.endsWith(QStringLiteral("*.TXT;"))) << liste()->FilterEndungen.toStdString();
    QTRY_VERIFY(zeileVon("b.txt") >= 0);
    EXPECT_EQ(zeileVon("a.dxf"), -1);

    // "als Standard sichern": the filters, then the listing options, on disk.
    auto& ini = shell::UserIni();
    const auto aufPlatte = [&ini] { return platform::IniDatei(ini.FileName()); };
    scrolleUndKlicke(control<QPushButton>("VTFilterEinstellungenSichern1"));
    EXPECT_TRUE(aufPlatte().ReadBool("OrdnerExplorerVT1", "DateiTypFilter", false));
    EXPECT_EQ(aufPlatte().ReadString("OrdnerExplorerVT1", "VTFilterEditAngegebeneDateien", ""), "txt");
    scrolleUndKlicke(control<QRadioButton>("NurDateienListenVT"));
    EXPECT_EQ(liste()->ListenModus, 1);
    scrolleUndKlicke(control<QPushButton>("VTSonstigeEinstellungenSichern1"));
    EXPECT_EQ(aufPlatte().ReadInteger("OrdnerExplorerVT1", "OrdnerUndDateienListenVT", -1), 1);

    // The close button hides the panel; the filter button stays down while a filter is on.
    scrolleUndKlicke(control<QToolButton>("SpeedButton7"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(filter->isChecked());
}

TEST_F(BohrExplorer, HistoryDropDownsAndNavigationRowsGoThroughTheTree)
{
    const QString platten = QDir::cleanPath(pfad(daten.path() / "PLATTEN"));
    explorer->GeheZuOrdner(pfad(daten.path() / "PLATTEN" / "UNTER"));
    explorer->GeheZuOrdner(pfad(daten.path()));
    f->ActionListAUpdate();
    auto* zurueck = control<QToolButton>("VerlaufZurueckVT1");
    ASSERT_NE(zurueck->menu(), nullptr);
    // The back drop-down lists the folders before the current one, the most recent first; its
    // second entry goes two steps back.
    QAction* gewaehlt = nullptr;
    QStringList eintraege;
    QTimer benutzer;
    benutzer.setInterval(20);
    QObject::connect(&benutzer, &QTimer::timeout, [&] {
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menue == nullptr || !menue->isVisible())
            return;
        benutzer.stop();
        for (QAction* a : menue->actions())
            eintraege << a->text();
        if (menue->actions().size() < 2) {
            menue->close();
            return;
        }
        gewaehlt = menue->actions()[1];
        QTest::mouseClick(menue, Qt::LeftButton, Qt::NoModifier, menue->actionGeometry(gewaehlt).center());
    });
    benutzer.start();
    zurueck->showMenu();
    ASSERT_GE(eintraege.size(), 2);
    EXPECT_EQ(eintraege[0], "UNTER");
    EXPECT_EQ(eintraege[1], "PLATTEN");
    ASSERT_NE(gewaehlt, nullptr);
    QTRY_COMPARE(QDir::cleanPath(explorer->AktOrdner()), platten);
    f->ActionListAUpdate();
    auto* vor = control<QToolButton>("VerlaufVorVT1");
    EXPECT_TRUE(vor->isEnabled());
    EXPECT_EQ(vor->toolTip(), QStringLiteral("Vorw\u00E4rts zu UNTER"));

    // A double click on a folder opens it; on "." goes one folder up.
    const int unter = zeileVon("UNTER");
    ASSERT_GE(unter, 0);
    doppelKlickeZeile(unter);
    QTRY_COMPARE(QDir::cleanPath(explorer->AktOrdner()), platten + "/UNTER");
    QTRY_VERIFY(zeileVon(".") == 0 && liste()->Modell().ZeilenZahl() == 2);
    doppelKlickeZeile(0);
    QTRY_COMPARE(QDir::cleanPath(explorer->AktOrdner()), platten);
}

TEST_F(BohrExplorer, AddressBoxDrawsTheFolderIconAndThePaneShowsInBothLanguages)
{
    auto* adresse = dynamic_cast<veltocam::components::TCComboboxDraw*>(control<QComboBox>("ComboBoxVT1"));
    ASSERT_NE(adresse, nullptr) << "the address box is the owner-drawn history box";
    ASSERT_TRUE(adresse->isVisible());
    ASSERT_EQ(f->size(), QSize(1200, 750));
    // The head row's buttons are whole, none in an overflow menu.
    for (const char* name : {"VerlaufZurueckVT1", "VerlaufVorVT1", "FilterVT1"})
        EXPECT_TRUE(control<QToolButton>(name)->isVisible()) << name;
    EXPECT_EQ(QDir::cleanPath(adresse->currentText()), QDir::cleanPath(pfad(daten.path() / "PLATTEN")));
    // The folder icon left of the text: some pixels differ from the edit's background.
    const QImage bild = adresse->lineEdit()->grab().toImage();
    const QColor grund = adresse->lineEdit()->palette().color(QPalette::Base);
    int anders = 0;
    for (int x = 0; x < 18; ++x)
        for (int y = 0; y < bild.height(); ++y)
            anders += bild.pixelColor(x, y) != grund ? 1 : 0;
    EXPECT_GT(anders, 20);
    // Only that one: the box paints no item icon of its own in front of the edit part (the edit
    // starts where the box's edit field starts); the drop-down list shows each folder's icon.
    QStyleOptionComboBox o;
    o.initFrom(adresse);
    o.editable = true;
    o.frame = adresse->hasFrame();
    const QRect feld = adresse->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, adresse);
    EXPECT_LE(adresse->lineEdit()->geometry().left(), feld.left() + 1);
    EXPECT_TRUE(adresse->itemIcon(adresse->currentIndex()).isNull());
    adresse->showPopup();
    QAbstractItemView* auswahl = adresse->view();
    QTRY_VERIFY(auswahl->isVisible());
    const QRect zeile = auswahl->visualRect(auswahl->model()->index(adresse->currentIndex(), 0));
    const QImage liste = auswahl->viewport()->grab(zeile).toImage();
    std::map<QRgb, int> farben; // the row's background: its most frequent colour
    for (int x = 0; x < liste.width(); ++x)
        for (int y = 0; y < liste.height(); ++y)
            ++farben[liste.pixel(x, y)];
    const QColor listenGrund(std::max_element(farben.begin(), farben.end(), [](const auto& a, const auto& b) {
                                 return a.second < b.second;
                             })->first);
    int symbol = 0;
    for (int x = 0; x < 24 && x < liste.width(); ++x)
        for (int y = 0; y < liste.height(); ++y)
            symbol += liste.pixelColor(x, y) != listenGrund ? 1 : 0;
    EXPECT_GT(symbol, 20) << "the entry's folder icon in the list";
    adresse->hidePopup();

    // The options panel open with the type filter on, in German and in English (the pictures go
    // to VELTOCAM_BILDER when it names a folder).
    klickeZeile(zeileVon("a.dxf"));
    QTest::mouseClick(control<QToolButton>("FilterVT1"), Qt::LeftButton);
    scrolleUndKlicke(control<QCheckBox>("CheckBoxDateiTypFilterVT"));
    const QString ordnerBilder = qEnvironmentVariable("VELTOCAM_BILDER");
    for (const int sprache : {1, 2}) {
        veltocam::components::SetzeSprache(sprache);
        QApplication::processEvents();
        EXPECT_EQ(control<QGroupBox>("GroupBoxBO")->title(), sprache == 1 ? "Dateien/Ordner" : "Files/Folders");
        EXPECT_EQ(control<QCheckBox>("VTFilterAlleMediaDateien1")->text(),
                  sprache == 1 ? "alle Media Dateien" : "all media files");
        if (!ordnerBilder.isEmpty()) {
            haupt->resize(1200, 60);
            f->grab().save(ordnerBilder + QStringLiteral("/bohren_explorer_%1.png").arg(sprache == 1 ? "de" : "en"));
            haupt->statusBar()->grab().save(ordnerBilder
                                            + QStringLiteral("/bohren_status_%1.png").arg(sprache == 1 ? "de" : "en"));
        }
    }
}

} // namespace drill_explorer_test

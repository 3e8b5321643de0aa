/*
 * Tests the file list widget together with its model on real temporary folders and a real ini
 * file. The fixture places the list in a window; a test then prepares files or ini keys, calls
 * Initialisieren and ZeigeOrdner, acts through clicks, menu choices, selection or changes on disk,
 * and reads the result back from the model's rows. Folder notification, icon loading and size
 * calculation finish later, so tests of these wait with the QTRY macros, while tests that refresh
 * by hand switch the notification off first.
 */
#include "components/filebrowser/file_list_view.h"

#include "components/language.h"
#include "platform/ini_file.h"
#include "platform/qt_text.h"
#include "test_folders.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include "qtry_gtest.h"
#include "window_activation.h"
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace fb = veltocam::components::filebrowser;
using veltocam::platform::IniDatei;
using veltocam::testing::TempFolder;

namespace {

QString listenPfad(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// Builds a file time from a local calendar date, because the list shows local time. tm counts
// months from 0 and years from 1900, so 5, 3, 2007 becomes tm_mon 2 and tm_year 107. The -1 lets
// mktime find out whether daylight saving time applies, which keeps the hour at 12.
std::filesystem::file_time_type lokaleZeit(int tag, int monat, int jahr)
{
    std::tm tm{};
    tm.tm_mday = tag;
    tm.tm_mon = monat - 1;
    tm.tm_year = jahr - 1900;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const auto sys = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    return std::filesystem::file_time_type::clock::from_sys(sys);
}

} // namespace

namespace veltocam_filebrowser_tests {

// Fixture with one list in one window. It stops short of calling Initialisieren, because some
// tests must put layout keys into the ini file before the list reads them.
class DateiListe : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window is the parent and deletes the list, so the raw pointer must not be deleted
        // here.
        liste = new fb::OrdnerExplorerVT(&fenster);
        fenster.setObjectName("DateiListeTest");
        auto* layout = new QVBoxLayout(&fenster);
        layout->addWidget(liste);
        liste->IniDatei = &ini;
        // Notices are collected, so a test can check their number and wording.
        liste->Hinweis = [this](const QString& t) { hinweise << t; };
    }

    // Returns the names in the model's current row order, including the navigation rows "." and
    // "..", which is why many tests skip two entries with mid(2).
    QStringList namen() const
    {
        QStringList n;
        for (int i = 0; i < liste->Modell().ZeilenZahl(); ++i)
            n << liste->Modell().Zeile(i).Name;
        return n;
    }
    // Returns the display text of a cell found by file name. An unknown name gives row -1, hence
    // an invalid index and an empty string, so an empty result can mean an empty cell or no such
    // row.
    QString text(const QString& name, int spalte) const
    {
        const int zeile = liste->Modell().ZeileVon(name);
        return liste->Modell().data(liste->Modell().index(zeile, spalte), Qt::DisplayRole).toString();
    }
    // Replaces the whole selection with this row. To add a second row, a test has to call select
    // itself without the clear flag.
    void waehle(const QString& name)
    {
        liste->selectionModel()->select(liste->Modell().index(liste->Modell().ZeileVon(name), 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Keyboard focus only arrives in an active window, so activation is awaited before setFocus. A
    // failed ASSERT leaves this helper only; the calling test runs on.
    void zeigeMitFokus()
    {
        fenster.show();
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(&fenster));
        liste->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(liste->hasFocus());
    }

    // Members are destroyed in reverse order: the window with its list goes before the ini file
    // the list points to, and both go before the folders on disk.
    TempFolder ordner{"liste"};
    TempFolder einstellungen{"ini"};
    IniDatei ini{einstellungen.path() / "VELTOCAMUSER.INI"};
    QWidget fenster;
    fb::OrdnerExplorerVT* liste = nullptr;
    QStringList hinweise;
};

} // namespace veltocam_filebrowser_tests

using veltocam_filebrowser_tests::DateiListe;

TEST_F(DateiListe, EmptyFolderShowsOnlyTheNavigationRows)
{
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    EXPECT_EQ(namen(), (QStringList{".", ".."}));
    EXPECT_EQ(liste->currentIndex().row(), 0);
    // With navigation rows alone there are no icons to load, so no thread may be running.
    EXPECT_FALSE(liste->Modell().IconThreadLaeuft());
    EXPECT_EQ(text(".", fb::SpalteTyp), QString()); // navigation rows are not found by name
    EXPECT_EQ(liste->Modell().data(liste->Modell().index(0, fb::SpalteTyp), Qt::DisplayRole).toString(), "Ordner zurück");
    // The current folder is kept with a closing slash, although it was passed without one.
    EXPECT_EQ(liste->AktOrdner(), listenPfad(ordner.path()) + "/");
}

TEST_F(DateiListe, TypeFilterAndListingTexts)
{
    ordner.write("a.dxf", std::string(3'000'000, 'x'));
    ordner.write("a.txt", "x");
    std::filesystem::create_directory(ordner.path() / "Teil1");
    // Set after writing, since writing the file gives it the present time.
    std::filesystem::last_write_time(ordner.path() / "a.dxf", lokaleZeit(5, 3, 2007));
    liste->Initialisieren();
    // The filter is set before ZeigeOrdner so that it applies to this listing. a.txt drops out,
    // while the folder Teil1 passes without a matching extension.
    liste->DateiTypFilter = true;
    liste->FilterEndungen = ".DXF;";
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    EXPECT_EQ(namen(), (QStringList{".", "..", "Teil1", "a.dxf"}));
    EXPECT_EQ(text("a.dxf", fb::SpalteGroesse), "2.930 KB");
    EXPECT_EQ(text("a.dxf", fb::SpalteGeaendert), "05.03.2007 12:00:00");
    EXPECT_EQ(text("Teil1", fb::SpalteGroesse), "");
    EXPECT_EQ(text("Teil1", fb::SpalteAttribute), "D");
    EXPECT_EQ(text("a.dxf", fb::SpaltePfad), listenPfad(ordner.path() / "a.dxf"));
    // Folder paths end with a slash and file paths do not.
    EXPECT_EQ(text("Teil1", fb::SpaltePfad), listenPfad(ordner.path() / "Teil1") + "/");
    EXPECT_FALSE(text("a.dxf", fb::SpalteTyp).isEmpty());
    // The visible header has the short form; the full word "Attribute" comes with the tool tip
    // role.
    EXPECT_EQ(liste->Modell().headerData(fb::SpalteAttribute, Qt::Horizontal, Qt::DisplayRole).toString(), "Attr.");
}

TEST_F(DateiListe, HeaderClicksSortAscendingDescendingAscending)
{
    for (const char* n : {"b.nc", "C.nc", "a.nc"})
        ordner.write(n, "x");
    std::filesystem::create_directory(ordner.path() / "Z");
    std::filesystem::create_directory(ordner.path() / "y");
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    liste->KopfKlick(fb::SpalteName, false);
    // Case is ignored, so b stands before C. Folders and files are sorted as separate groups:
    // descending turns the order round within each group but leaves the folders above the files.
    EXPECT_EQ(namen(), (QStringList{".", "..", "y", "Z", "a.nc", "b.nc", "C.nc"}));
    liste->KopfKlick(fb::SpalteName, false);
    EXPECT_EQ(namen(), (QStringList{".", "..", "Z", "y", "C.nc", "b.nc", "a.nc"}));
    EXPECT_EQ(liste->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    liste->KopfKlick(fb::SpalteName, false);
    EXPECT_EQ(namen(), (QStringList{".", "..", "y", "Z", "a.nc", "b.nc", "C.nc"}));
    liste->KopfKlick(fb::SpalteName, true); // Shift: descending
    EXPECT_EQ(namen(), (QStringList{".", "..", "Z", "y", "C.nc", "b.nc", "a.nc"}));
    liste->KopfKlick(fb::SpaltePfad, false); // another column starts ascending
    EXPECT_FALSE(liste->Modell().SortAbsteigend());

    // files first with OrdnerOben off; the sort stays in force for the next listing
    liste->OrdnerOben = false;
    liste->KopfKlick(fb::SpalteName, false);
    // Reads the folder again; the rows must come back in the order chosen by the click before.
    liste->FuelleListe();
    EXPECT_EQ(namen(), (QStringList{".", "..", "a.nc", "b.nc", "C.nc", "y", "Z"}));
    liste->KopfMenueWahl(3, fb::SpalteName); // "Nicht Sortieren": the listing's order
    // Column -1 stands for "not sorted". Only the two navigation rows are checked after it, as
    // they have to stay on top in this state too.
    EXPECT_EQ(liste->Modell().SortSpalte(), -1);
    EXPECT_EQ(namen().mid(0, 2), (QStringList{".", ".."}));
}

// Compares each row with itself and with the others, for the unsorted state -1 and the design
// columns, with folders above and below. A row must equal itself and swapping the arguments must
// flip the sign; a sort run on a comparison that contradicts itself has undefined behaviour.
TEST_F(DateiListe, ComparisonIsAStrictWeakOrderWithTheGroupsInPlace)
{
    ordner.write("datei.txt", "x");
    ordner.write("b.txt", "xx");
    std::filesystem::create_directory(ordner.path() / "Ordner");
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    auto& m = liste->Modell();
    for (bool oben : {true, false}) {
        m.OrdnerOben = oben;
        for (int spalte = -1; spalte < fb::DesignSpalten; ++spalte) {
            for (int i = 0; i < m.ZeilenZahl(); ++i) {
                EXPECT_EQ(m.VergleicheZeilen(m.Zeile(i), m.Zeile(i), spalte, fb::DatumNormal), 0);
                for (int j = 0; j < m.ZeilenZahl(); ++j) {
                    const int ab = m.VergleicheZeilen(m.Zeile(i), m.Zeile(j), spalte, fb::DatumNormal);
                    EXPECT_EQ(ab, -m.VergleicheZeilen(m.Zeile(j), m.Zeile(i), spalte, fb::DatumNormal))
                        << i << " " << j << " column " << spalte;
                }
            }
            const auto& ordnerZeile = m.Zeile(m.ZeileVon("Ordner"));
            const auto& datei = m.Zeile(m.ZeileVon("datei.txt"));
            // The group decides before the column does: folder against file gives -1 with folders
            // on top and 1 otherwise, even where the column's values would say the opposite.
            EXPECT_EQ(m.VergleicheZeilen(ordnerZeile, datei, spalte, fb::DatumNormal), oben ? -1 : 1);
            // Navigation rows come before folders for both settings of OrdnerOben.
            EXPECT_EQ(m.VergleicheZeilen(m.Zeile(0), ordnerZeile, spalte, fb::DatumNormal), -1);
        }
    }
}

TEST_F(DateiListe, DateSortingNormalByMonthAndByDay)
{
    // The dates are picked so that the sort modes disagree: by whole date the order is 2006, 2007,
    // 2020, but by month it is 1, 3, 4 and by day 1, 5, 12, which both put neu.nc first.
    const struct {
        const char* name;
        int tag, monat, jahr;
    } dateien[] = {{"mitte.nc", 5, 3, 2007}, {"alt.nc", 12, 4, 2006}, {"neu.nc", 1, 1, 2020}};
    for (const auto& d : dateien) {
        ordner.write(d.name, "x");
        std::filesystem::last_write_time(ordner.path() / d.name, lokaleZeit(d.tag, d.monat, d.jahr));
    }
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    liste->KopfKlick(fb::SpalteGeaendert, false);
    EXPECT_EQ(namen().mid(2), (QStringList{"alt.nc", "mitte.nc", "neu.nc"}));
    liste->KopfMenueWahl(fb::DatumMonatSteigend, fb::SpalteGeaendert);
    EXPECT_EQ(namen().mid(2), (QStringList{"neu.nc", "mitte.nc", "alt.nc"}));
    liste->KopfMenueWahl(fb::DatumTagSteigend, fb::SpalteGeaendert);
    EXPECT_EQ(namen().mid(2), (QStringList{"neu.nc", "mitte.nc", "alt.nc"}));
    liste->KopfMenueWahl(fb::DatumTagFallend, fb::SpalteGeaendert);
    EXPECT_EQ(namen().mid(2), (QStringList{"alt.nc", "mitte.nc", "neu.nc"}));
    liste->KopfMenueWahl(fb::DatumMonatFallend, fb::SpalteGeaendert);
    EXPECT_EQ(namen().mid(2), (QStringList{"alt.nc", "mitte.nc", "neu.nc"}));
    // the date mode held only for that sort: a refresh sorts by the whole date again
    std::filesystem::last_write_time(ordner.path() / "neu.nc", lokaleZeit(1, 1, 2005));
    liste->AktualisiereListe(true);
    // The descending direction of the last menu choice is still in force, so the order is 2007,
    // 2006, 2005. Sorting by month descending would have given 4, 3, 1 with alt.nc on top.
    EXPECT_EQ(namen().mid(2), (QStringList{"mitte.nc", "alt.nc", "neu.nc"}));
}

TEST_F(DateiListe, HeaderMenuShowsColumnEntriesOnceAndDateEntriesForDates)
{
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    QMenu* menue = nullptr;
    // Preparing the menu twice must not double its entries; the captions and separators below are
    // counted after the second call.
    for (int mal = 0; mal < 2; ++mal)
        menue = liste->BereiteKopfMenueVor(fb::SpalteName);
    QStringList captions;
    int trenner = 0;
    for (QAction* a : menue->actions()) {
        if (a->isSeparator()) {
            ++trenner;
            continue;
        }
        // Column entries are told apart from the other menu entries by their tool tip.
        if (a->toolTip() == "Spalte anzeigen oder ausblenden")
            captions << a->text();
    }
    EXPECT_EQ(captions, (QStringList{"Dateiname", "Größe", "Typ", "Geändert", "Attr.", "Erstellt", "Letzter Zugriff",
                                     "Pfad+Name"}));
    EXPECT_EQ(trenner, 6);
    QAction* datum = nullptr;
    for (QAction* a : menue->actions())
        if (a->text() == "Sortieren Datum Spezial")
            datum = a;
    ASSERT_NE(datum, nullptr);
    // The date entry stays in the menu for other columns and is only hidden. The same action is
    // looked at again after the next preparation, so the menu has to be reused and not built anew.
    EXPECT_FALSE(datum->isVisible());
    liste->BereiteKopfMenueVor(fb::SpalteErstellt);
    EXPECT_TRUE(datum->isVisible());

    // a column entry shows and hides its column
    for (QAction* a : menue->actions())
        if (a->text() == "Letzter Zugriff")
            a->trigger();
    EXPECT_FALSE(liste->isColumnHidden(fb::SpalteZugriff));
    EXPECT_TRUE(liste->Modell().Spalten()[fb::SpalteZugriff].Sichtbar);
}

TEST_F(DateiListe, LayoutKeysAreWrittenAndRead)
{
    liste->Initialisieren();
    liste->KopfMenueWahl(4, -1); // "Spaltenbreite und Anordnung sichern"
    // One key per column: the title, then among others P for the position, B for the width in
    // pixels and V for visible. Here the name column is at position 0, 250 wide and shown.
    EXPECT_EQ(ini.ReadString("OrdnerExplorerVT1", "Nr 0", ""), "Dateiname#P0#B250#T0#V1#D0#E");
    EXPECT_EQ(ini.ReadString("OrdnerExplorerVT1", "Nr 6", ""), "Letzter Zugriff#P6#B100#T0#V0#D0#E");
    EXPECT_EQ(ini.ReadString("OrdnerExplorerVT1", "AutoBreite", ""), "1");

    // a second list reads it: positions as the design table, column 1 hidden, width of 2,
    // and a saved layout of 10 columns adds two hidden columns
    const char* a = "OrdnerExplorerVT1";
    // Cleared first so that no key from the save above mixes with the layout written next.
    ini.EraseSection(a);
    const char* werte[] = {"Dateiname#P0#B250#T0#V1#D0#E", "Größe#P3#B70#T0#V0#D0#E",  "Typ#P1#B140#T0#V1#D0#E",
                           "Geändert#P2#B100#T0#V1#D0#E",  "Attribute#P4#B35#T0#V1#D0#E", "Erstellt#P5#B100#T0#V1#D0#E",
                           "Letzter Zugriff#P6#B100#T0#V0#D0#E", "Pfad+Name#P7#B500#T0#V1#D0#E",
                           "Abmessungen#P8#B80#T2#V0#D1#E", "Autor#P9#B90#T2#V0#D0#E"};
    // The ini file holds CP1252 text, so the UTF-8 literals with umlauts are converted before
    // writing. Otherwise a title such as "Größe" would be stored with the wrong bytes.
    for (int i = 0; i < 10; ++i)
        ini.WriteString(a, "Nr " + std::to_string(i), veltocam::platform::qStringZuCp1252(QString::fromUtf8(werte[i])));
    ini.WriteBool(a, "AutoBreite", false);
    ini.WriteString(a, "DateiTypFilterAngewaehlt", "JJ");
    fb::OrdnerExplorerVT zweite;
    zweite.IniDatei = &ini;
    // Set before reading, so that the check at the end can tell a choice left alone from one reset
    // to off.
    zweite.DateiTypFilterAngewaehlt[2] = true;
    zweite.Initialisieren();
    // "Größe#P3" puts the size column at visual position 3 and "Typ#P1" the type column at 1. The
    // logical column numbers do not change, so the constants still address the right columns.
    EXPECT_EQ(zweite.header()->visualIndex(fb::SpalteGroesse), 3);
    EXPECT_EQ(zweite.header()->visualIndex(fb::SpalteTyp), 1);
    EXPECT_TRUE(zweite.isColumnHidden(fb::SpalteGroesse));
    EXPECT_EQ(zweite.columnWidth(fb::SpalteTyp), 140);
    EXPECT_FALSE(zweite.AutoBreite);
    // Eight design columns plus the two from the keys "Nr 8" and "Nr 9". An ASSERT, because the
    // next lines index column 8.
    ASSERT_EQ(zweite.Modell().columnCount(), 10);
    EXPECT_EQ(zweite.Modell().Spalten()[8].Titel, "Abmessungen");
    EXPECT_TRUE(zweite.Modell().Spalten()[8].Anzeigen);
    EXPECT_TRUE(zweite.isColumnHidden(8));
    EXPECT_EQ((std::array<bool, 3>{zweite.DateiTypFilterAngewaehlt[0], zweite.DateiTypFilterAngewaehlt[1],
                                   zweite.DateiTypFilterAngewaehlt[2]}),
              (std::array<bool, 3>{true, true, true})); // "JJ" leaves choice 3 as it was
    zweite.GibRessourcenFrei();
}

TEST_F(DateiListe, LayoutReadingStopsAtAMissingKeyAndStandardErasesTheSection)
{
    const char* a = "OrdnerExplorerVT1";
    ini.WriteString(a, "Nr 0", "Dateiname#P0#B200#T0#V1#D0#E");
    ini.WriteString(a, "Nr 1", "Größe#P1#B70#T0#V1#D0#E");
    ini.WriteString(a, "Nr 2", "Typ#P2#B120#T0#V1#D0#E");
    ini.WriteString(a, "Nr 4", "Attribute#P4#B35#T0#V0#D0#E"); // after the gap: not read
    liste->Initialisieren();
    EXPECT_EQ(liste->columnWidth(0), 200);
    // "Nr 3" is missing, so reading ends after "Nr 2". The V0 in "Nr 4" has no effect and the
    // column stays visible.
    EXPECT_FALSE(liste->isColumnHidden(fb::SpalteAttribute));

    liste->SichereEinstellungen(0);
    // One letter per file type choice, J for on and N for off; without a stored value the first
    // choice is on.
    EXPECT_EQ(ini.ReadString(a, "DateiTypFilterAngewaehlt", ""), "JNNNNNNNN");
    EXPECT_EQ(ini.ReadString(a, "OrdnerObenListenVT", ""), "1");
    liste->KopfMenueWahl(5, -1); // "Spaltenbreite und Anordnung Standard"
    EXPECT_FALSE(ini.SectionExists(a));
    // The standard layout is restored by erasing the stored one, and the user gets exactly one
    // notice about it.
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise.first().startsWith("Damit die Standard Anordnung/Breite wieder aktiv wird"));
}

TEST_F(DateiListe, RefreshKeepsNavigationRowsAndDropsVanishedAndFilteredRows)
{
    ordner.write("bleibt.dxf", "x");
    ordner.write("geht.dxf", "x");
    ordner.write("wird.txt", "x");
    liste->Initialisieren();
    // The sort column can be chosen before a folder is shown; the listing that follows then uses
    // it.
    liste->KopfKlick(fb::SpalteName, false);
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    liste->Benachrichtigung().SetActive(false); // this test refreshes by hand
    waehle("bleibt.dxf");
    std::filesystem::remove(ordner.path() / "geht.dxf");
    ordner.write("kommt.dxf", "x");
    liste->DateiTypFilter = true;
    liste->FilterEndungen = ".DXF;";
    // One refresh handles three cases: geht.dxf is gone from disk, wird.txt still exists but no
    // longer passes the filter, and kommt.dxf is new.
    liste->AktualisiereListe(true);
    EXPECT_EQ(namen(), (QStringList{".", "..", "bleibt.dxf", "kommt.dxf"}));
    EXPECT_EQ(liste->AusgewaehltePfade(), (QStringList{listenPfad(ordner.path() / "bleibt.dxf")})); // the selection stays
    // The name is found whatever its case, and the mark replaces the old selection. A name that is
    // not found returns false and leaves the selection as it was.
    EXPECT_TRUE(liste->MarkiereDatei("KOMMT.DXF"));
    EXPECT_EQ(liste->AusgewaehltePfade(), (QStringList{listenPfad(ordner.path() / "kommt.dxf")}));
    EXPECT_FALSE(liste->MarkiereDatei("fehlt.dxf"));
    EXPECT_EQ(liste->AusgewaehltePfade(), (QStringList{listenPfad(ordner.path() / "kommt.dxf")}));
}

TEST_F(DateiListe, ChangesFromOutsideAppearWithoutARefresh)
{
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    QStringList pfade;
    for (int i = 1; i <= 5; ++i)
        pfade << listenPfad(ordner.write("teil" + std::to_string(i) + ".nc", "x"));
    // Two navigation rows plus five files. The macro keeps the event loop running, without which
    // the change notifications would not be delivered.
    QTRY_COMPARE(liste->Modell().ZeilenZahl(), 7);
    // nothing was selected: the five new files become the selection
    QTRY_COMPARE(liste->AusgewaehltePfade().size(), 5);

    std::filesystem::rename(ordner.path() / "teil1.nc", ordner.path() / "umbenannt.nc");
    QTRY_VERIFY(liste->Modell().ZeileVon("umbenannt.nc") >= 0);
    // A rename outside must not leave the old name behind as a second row.
    QTRY_COMPARE(liste->Modell().ZeileVon("teil1.nc"), -1);
    std::filesystem::remove(ordner.path() / "teil2.nc");
    QTRY_COMPARE(liste->Modell().ZeileVon("teil2.nc"), -1);
    // a save right after another change is not lost in the pause between refreshes
    ordner.write("schnell1.nc", "x");
    ordner.write("schnell2.nc", std::string(5000, 'x'));
    QTRY_VERIFY(liste->Modell().ZeileVon("schnell2.nc") >= 0);
    // 5000 / 1024 = 4.9, rounded up to 5 KB. Seeing the row is not enough: its size must match the
    // finished file and not an earlier state.
    QTRY_COMPARE(text("schnell2.nc", fb::SpalteGroesse), QString("5 KB"));
    // a file written again in place shows its new size
    ordner.write("schnell1.nc", std::string(3000, 'x'));
    // The name is already listed with 1 KB, so this passes only if the existing row is read again:
    // 3000 / 1024 = 2.9 gives 3 KB.
    QTRY_COMPARE(text("schnell1.nc", fb::SpalteGroesse), QString("3 KB"));
}

TEST_F(DateiListe, ANewFolderNamedNeuOpensForRenaming)
{
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    // The in-place editor is tested with the list focused and nothing selected, as new items
    // become the selection only when the user has none.
    zeigeMitFokus();
    liste->selectionModel()->clearSelection();
    std::filesystem::create_directory(ordner.path() / "Neuer Ordner");
    QTRY_VERIFY(liste->BearbeitetGerade());
    // The editor must belong to the new folder, so the current row is checked as well.
    EXPECT_EQ(liste->currentIndex().row(), liste->Modell().ZeileVon("Neuer Ordner"));
}

TEST_F(DateiListe, RenameInPlaceRefusesExistingAndBadNames)
{
    ordner.write("a.nc", "1");
    ordner.write("b.nc", "2");
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    // The index taken below is used over several renames. A refresh in between could move the rows
    // and leave it pointing at another file.
    liste->Benachrichtigung().SetActive(false);
    auto& m = liste->Modell();
    // A null receiver removes the connections of this signal, so that a failed rename is only
    // recorded in the list below.
    QObject::disconnect(&m, &fb::OrdnerListeModell::UmbenennenFehlgeschlagen, nullptr, nullptr);
    QStringList fehler;
    QObject::connect(&m, &fb::OrdnerListeModell::UmbenennenFehlgeschlagen, [&](const QString& t) { fehler << t; });
    const QModelIndex a = m.index(m.ZeileVon("a.nc"), 0);
    EXPECT_FALSE(m.setData(a, "b.nc", Qt::EditRole));
    // A name with a path separator would move the file out of the folder, so it is refused like a
    // taken name.
    EXPECT_FALSE(m.setData(a, "../raus.nc", Qt::EditRole));
    EXPECT_EQ(fehler.size(), 2);
    EXPECT_EQ(veltocam::testing::readBytes(ordner.path() / "b.nc"), "2");
    EXPECT_TRUE(m.setData(a, "c.nc", Qt::EditRole));
    EXPECT_TRUE(std::filesystem::exists(ordner.path() / "c.nc"));
    // A successful rename changes the row in place and does not sort it to a new position.
    EXPECT_EQ(m.ZeileVon("c.nc"), a.row());
    EXPECT_FALSE(m.flags(m.index(0, 0)).testFlag(Qt::ItemIsEditable)); // "."
}

TEST_F(DateiListe, FolderSizesOfTheSelectedFolders)
{
    ordner.write("Teil/a.bin", std::string(1000, 'x'));
    ordner.write("Teil/b/c.bin", std::string(536, 'x'));
    ordner.write("Klein/d.bin", std::string(1023, 'x'));
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    liste->Benachrichtigung().SetActive(false);
    liste->BerechneOrdnerGroessen(true); // nothing selected: nothing computed
    EXPECT_EQ(text("Teil", fb::SpalteGroesse), "");
    waehle("Teil");
    // Select without clear adds Klein to the row chosen by waehle, so both sizes are computed in
    // one run.
    liste->selectionModel()->select(liste->Modell().index(liste->Modell().ZeileVon("Klein"), 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(liste, Qt::Key_F9, Qt::ControlModifier);
    // Subfolders count: 1000 + 536 = 1536 bytes, or 1,5 KB. The text is awaited because the sum is
    // worked out in the background.
    QTRY_COMPARE(text("Teil", fb::SpalteGroesse), QString("1,5 KB"));
    QTRY_COMPARE(text("Klein", fb::SpalteGroesse), QString("1.023 Bytes"));
    liste->KopfKlick(fb::SpalteGroesse, false);
    // The sort uses byte counts, 1023 before 1536. Compared as text, "1,5 KB" would stand before
    // "1.023 Bytes".
    EXPECT_EQ(namen().mid(2, 2), (QStringList{"Klein", "Teil"}));
    // with the size column hidden nothing is computed; a new listing shows no "???"
    liste->FuelleListe();
    // The new listing has dropped the computed sizes, so an empty cell afterwards shows that no
    // calculation was started.
    liste->setColumnHidden(fb::SpalteGroesse, true);
    waehle("Teil");
    liste->BerechneOrdnerGroessen(true);
    EXPECT_EQ(text("Teil", fb::SpalteGroesse), "");
    EXPECT_FALSE(liste->Modell().GroessenThreadLaeuft());
}

TEST_F(DateiListe, IconsLoadInTheBackground)
{
    for (int i = 0; i < 25; ++i)
        ordner.write("bild" + std::to_string(i) + ".png", "x");
    ordner.write("programm.desktop", "[Desktop Entry]\n");
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    // The icon names are read only after the thread has ended.
    QTRY_VERIFY(!liste->Modell().IconThreadLaeuft());
    for (int i = 2; i < liste->Modell().ZeilenZahl(); ++i)
        EXPECT_FALSE(liste->Modell().Zeile(i).IconName.isEmpty()) << liste->Modell().Zeile(i).Name.toStdString();
    // The file holds a single "x" and no image data, so this icon name has to follow from the
    // extension.
    EXPECT_EQ(liste->Modell().Zeile(liste->Modell().ZeileVon("bild0.png")).IconName, "image-png");
}

TEST_F(DateiListe, ColumnTitlesFollowTheLanguageBothWays)
{
    liste->Initialisieren();
    const QStringList deutsch{"Dateiname", "Größe", "Typ", "Geändert", "Attribute", "Erstellt", "Letzter Zugriff", "Pfad+Name"};
    const QStringList englisch{"Filename", "Size", "Type", "Modified", "Attributes", "Create", "Last access", "Path+name"};
    auto titel = [this] {
        QStringList t;
        // The tool tip role returns the full titles, also for columns whose header shows a short
        // form.
        for (int i = 0; i < fb::DesignSpalten; ++i)
            t << liste->Modell().headerData(i, Qt::Horizontal, Qt::ToolTipRole).toString();
        return t;
    };
    EXPECT_EQ(titel(), deutsch);
    veltocam::components::SetzeSprache(veltocam::platform::SpracheEnglisch);
    EXPECT_EQ(titel(), englisch);
    EXPECT_EQ(liste->Modell().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Filename");
    // The language is shared by the whole program, so it is set back to German for the tests that
    // run later.
    veltocam::components::SetzeSprache(veltocam::platform::SpracheDeutsch);
    EXPECT_EQ(titel(), deutsch);
}

// The boxes have no state of their own: reading one asks the selection, and setting one changes
// the selection.
TEST_F(DateiListe, CheckBoxesMirrorTheSelection)
{
    ordner.write("a.nc", "1");
    ordner.write("b.nc", "2");
    liste->Initialisieren();
    liste->ZeigeOrdner(listenPfad(ordner.path()));
    auto& m = liste->Modell();
    const QModelIndex a = m.index(m.ZeileVon("a.nc"), 0), b = m.index(m.ZeileVon("b.nc"), 0);
    EXPECT_EQ(m.data(a, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    QSignalSpy geaendert(&m, &QAbstractItemModel::dataChanged);
    waehle("a.nc");
    EXPECT_EQ(m.data(a, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(geaendert.isEmpty()); // the view repaints the box
    EXPECT_TRUE(m.setData(b, Qt::Checked, Qt::CheckStateRole));
    // Ticking a second box adds to the selection, where a plain click would replace it.
    EXPECT_EQ(liste->AusgewaehltePfade().size(), 2);
    EXPECT_TRUE(m.setData(a, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(liste->AusgewaehltePfade(), (QStringList{listenPfad(ordner.path() / "b.nc")}));
    liste->SetzeCheckBoxen(false);
    // With boxes switched off the role must return an invalid value; a valid "unchecked" would
    // still make the view draw a box.
    EXPECT_FALSE(m.data(b, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(m.flags(b).testFlag(Qt::ItemIsUserCheckable));
}

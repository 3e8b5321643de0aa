/*
 * Changes a real temporary folder through std::filesystem and checks which events ShellNotify
 * passes to its OnNotify handler. The fixture appends each report to one list, and the tests
 * search that list for an exact match of kind and paths. Reports arrive through the event loop, so
 * the QTRY macros keep it running until the expected one is there. To show that something is not
 * reported, a test makes the unwanted change first, waits for the report of a later one and then
 * looks for the first.
 */
#include "components/filebrowser/change_notification.h"

#include "test_folders.h"

#include "qtry_gtest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fb = veltocam::components::filebrowser;
using veltocam::testing::TempFolder;

namespace {


QString notifyPfad(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

} // namespace

namespace veltocam_filebrowser_tests {

// One report as the handler received it. The comparison covers the kind and both paths, so an
// event with one path matches only if its second path is empty.
struct Meldung {
    fb::TShellNotifyEvent e;
    QString p1, p2;
    bool operator==(const Meldung&) const = default;
};


// Starts each test with a fresh folder watched without its subfolders and with the notifier
// already active. Tests that need another event set or recursion change it and activate again.
class Benachrichtigung : public ::testing::Test {
protected:
    void SetUp() override
    {
        notify.OnNotify = [this](fb::TShellNotifyEvent e, const QString& p1, const QString& p2) {
            meldungen.push_back({e, p1, p2});
        };
        notify.UeberwachePfad(notifyPfad(ordner.path()), false);
        notify.SetActive(true);
    }
    // Looks through everything collected so far and ignores order and repeats. An old report can
    // satisfy a later check, so clear the list first where that matters.
    bool gemeldet(const Meldung& m) const { return std::find(meldungen.begin(), meldungen.end(), m) != meldungen.end(); }

    // Declared before the notifier and therefore destroyed after it: the watched folder still
    // exists while the watch is taken down.
    TempFolder ordner{"notify"};
    fb::ShellNotify notify;
    std::vector<Meldung> meldungen;
};

} // namespace veltocam_filebrowser_tests

using veltocam_filebrowser_tests::Benachrichtigung;

TEST_F(Benachrichtigung, ReportsCreateMkdirRenameAndDeleteWithTheirPaths)
{
    const auto datei = ordner.write("teil.dxf", "x");
    // Each change is waited for before the next one is made, so every report can be tied to its
    // own step.
    QTRY_VERIFY(gemeldet({fb::neCreate, notifyPfad(datei), {}}));
    std::filesystem::create_directory(ordner.path() / "Unter");
    QTRY_VERIFY(gemeldet({fb::neMkDir, notifyPfad(ordner.path() / "Unter"), {}}));
    std::filesystem::rename(datei, ordner.path() / "neu.dxf");
    // A rename is expected as a single event that carries the old path first and the new one
    // second.
    QTRY_VERIFY(gemeldet({fb::neRenameItem, notifyPfad(datei), notifyPfad(ordner.path() / "neu.dxf")}));
    std::filesystem::rename(ordner.path() / "Unter", ordner.path() / "Anders");
    QTRY_VERIFY(gemeldet({fb::neRenameFolder, notifyPfad(ordner.path() / "Unter"), notifyPfad(ordner.path() / "Anders")}));
    std::filesystem::remove(ordner.path() / "neu.dxf");
    QTRY_VERIFY(gemeldet({fb::neDelete, notifyPfad(ordner.path() / "neu.dxf"), {}}));
    std::filesystem::remove(ordner.path() / "Anders");
    QTRY_VERIFY(gemeldet({fb::neRmDir, notifyPfad(ordner.path() / "Anders"), {}}));
}

TEST_F(Benachrichtigung, EventSetFiltersAndAnEmptySetMeansAll)
{
    notify.SetNotifyEvents(fb::NotifyBit(fb::neMkDir));
    EXPECT_FALSE(notify.Active()); // a different set deactivates
    notify.SetActive(true);
    notify.SetNotifyEvents(fb::NotifyBit(fb::neMkDir));
    EXPECT_TRUE(notify.Active()); // an equal set does not
    // The file is written before the folder, so the report for B marks the point at which a
    // missing report for a.txt counts as filtered out.
    ordner.write("a.txt", "x");
    std::filesystem::create_directory(ordner.path() / "B");
    QTRY_VERIFY(gemeldet({fb::neMkDir, notifyPfad(ordner.path() / "B"), {}}));
    EXPECT_FALSE(gemeldet({fb::neCreate, notifyPfad(ordner.path() / "a.txt"), {}}));

    // Zero differs from the neMkDir set and so deactivates as well, hence the activation that
    // follows.
    notify.SetNotifyEvents(0);
    notify.SetActive(true);
    ordner.write("c.txt", "x");
    QTRY_VERIFY(gemeldet({fb::neCreate, notifyPfad(ordner.path() / "c.txt"), {}}));
}

TEST_F(Benachrichtigung, InactiveReportsNothingAndAFailingHandlerKeepsWatching)
{
    notify.SetActive(false);
    ordner.write("still.txt", "x");
    int aufrufe = 0;
    notify.OnNotify = [&](fb::TShellNotifyEvent e, const QString& p1, const QString& p2) {
        ++aufrufe;
        meldungen.push_back({e, p1, p2});
        // Thrown after the call was counted and recorded. The count can reach 2 only if the
        // notifier survives the exception of the first call.
        throw std::runtime_error("Handler");
    };
    notify.SetActive(true);
    ordner.write("eins.txt", "x");
    QTRY_COMPARE(aufrufe, 1);
    ordner.write("zwei.txt", "x");
    QTRY_COMPARE(aufrufe, 2);
    EXPECT_EQ(meldungen.size(), 2u); // still.txt came while inactive and is never reported
    EXPECT_FALSE(gemeldet({fb::neCreate, notifyPfad(ordner.path() / "still.txt"), {}}));
}

TEST_F(Benachrichtigung, ReportsFilesWrittenInPlaceAndReplacedByRename)
{
    notify.SetNotifyEvents(0);
    notify.SetActive(true);
    const auto datei = ordner.write("teil.nc", "x");
    QTRY_VERIFY(gemeldet({fb::neCreate, notifyPfad(datei), {}}));
    // Drops what the first write produced, so the update found next is not one collected before
    // the second write.
    meldungen.clear();
    // written again in place: same inode, no change of the folder itself
    ordner.write("teil.nc", "G0 X1");
    QTRY_VERIFY(gemeldet({fb::neUpdateItem, notifyPfad(datei), {}}));

    // saved through a temporary file renamed over the old one: the name stays, so no delete
    const auto temp = ordner.write("teil.nc.tmp", "G0 X2");
    QTRY_VERIFY(gemeldet({fb::neCreate, notifyPfad(temp), {}}));
    std::filesystem::rename(temp, datei);
    QTRY_VERIFY(gemeldet({fb::neRenameItem, notifyPfad(temp), notifyPfad(datei)}));
    // Checked after the rename has arrived. Replacing teil.nc must not look like its removal,
    // since a listener would then drop a file that still exists.
    EXPECT_FALSE(gemeldet({fb::neDelete, notifyPfad(datei), {}}));
}

TEST_F(Benachrichtigung, RecursiveWatchesTheSubtreeAndTheFoldersMadeLater)
{
    namespace fs = std::filesystem;
    fs::create_directories(ordner.path() / "A" / "B");
    // Counts equal reports, where gemeldet only tells whether there is one.
    const auto anzahl = [this](const veltocam_filebrowser_tests::Meldung& m) { return std::count(meldungen.begin(), meldungen.end(), m); };
    // Without Recursive a file deep down stays unseen: the marker in the watched folder comes alone.
    ordner.write("A/B/still.dxf", "x");
    const auto marke = ordner.write("marke.txt", "x");
    QTRY_VERIFY(gemeldet({fb::neCreate, notifyPfad(marke), {}}));
    EXPECT_FALSE(gemeldet({fb::neCreate, notifyPfad(ordner.path() / "A/B/still.dxf"), {}}));

    // Recursive takes effect at the next activation (all events, files written in place too).
    notify.SetRecursive(true);
    notify.SetNotifyEvents(0);
    // Switched off and on explicitly, because SetNotifyEvents leaves the watch running when the
    // set is unchanged, and Recursive would then not be applied.
    notify.SetActive(false);
    notify.SetActive(true);
    const auto tief = ordner.write("A/B/teil.dxf", "x");
    QTRY_VERIFY(gemeldet({fb::neCreate, notifyPfad(tief), {}}));
    ordner.write("A/B/teil.dxf", "y");
    QTRY_VERIFY(gemeldet({fb::neUpdateItem, notifyPfad(tief), {}}));
    // A folder made later joins the watch, also under its new name after a rename.
    fs::create_directory(ordner.path() / "A" / "C");
    QTRY_VERIFY(gemeldet({fb::neMkDir, notifyPfad(ordner.path() / "A/C"), {}}));
    // Written only after the folder's own report, when the notifier is known to have noticed A/C.
    const auto neu = ordner.write("A/C/neu.nc", "x");
    QTRY_VERIFY(gemeldet({fb::neCreate, notifyPfad(neu), {}}));
    fs::rename(ordner.path() / "A" / "C", ordner.path() / "A" / "D");
    QTRY_VERIFY(gemeldet({fb::neRenameFolder, notifyPfad(ordner.path() / "A/C"), notifyPfad(ordner.path() / "A/D")}));
    const auto umbenannt = ordner.write("A/D/zwei.nc", "x");
    QTRY_VERIFY(gemeldet({fb::neCreate, notifyPfad(umbenannt), {}}));
    // A removed subfolder is reported once, by its parent.
    fs::remove_all(ordner.path() / "A" / "B");
    const veltocam_filebrowser_tests::Meldung weg{fb::neRmDir, notifyPfad(ordner.path() / "A/B"), {}};
    QTRY_VERIFY(gemeldet(weg));
    // Marks the end of the removal: once this later file is reported, a second neRmDir for A/B
    // would be expected in the list too.
    const auto marke2 = ordner.write("marke2.txt", "x");
    QTRY_VERIFY(gemeldet({fb::neCreate, notifyPfad(marke2), {}}));
    EXPECT_EQ(anzahl(weg), 1);
}

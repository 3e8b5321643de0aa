/*
 * Exercises the local sockets through which a running program announces itself and takes the
 * commands DA, ZEIGEN and BEENDEN. TProgrammAnmeldung owns the listening end and acts on a window,
 * while AngemeldetesProgrammRufen is the calling end. Both live in one process here, so each call
 * goes through rufe, which keeps the event loop turning until the answer is there.
 */
#include "shell/program_announcement.h"
#include "qtry_gtest.h"
#include "test_folders.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <future>

namespace veltocam::shell {
namespace {

namespace fs = std::filesystem;

// Calls the announced programs from a thread of its own while this thread serves them.
bool rufe(const QString& befehl, const fs::path& ordner)
{
    auto antwort = std::async(std::launch::async, [&] { return AngemeldetesProgrammRufen(befehl, ordner); });
    // Blocking on the future alone would stop the event loop that has to answer the call, so
    // events are processed every 5 ms while waiting.
    while (antwort.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QApplication::processEvents();
    return antwort.get();
}

TEST(ProgrammAnmeldung, AnAnnouncedProgramAnswersShowsItsWindowAndClosesOnRequest)
{
    testing::TempFolder tmp("anmeldung");
    EXPECT_FALSE(rufe("DA", tmp.path()));

    QWidget fenster;
    fenster.showMinimized();
    // The window is also the parent, so Qt deletes the announcement together with it.
    auto* anmeldung = new TProgrammAnmeldung(&fenster, AnmeldungsPfad(tmp.path(), 4711), &fenster);
    ASSERT_TRUE(anmeldung->Aktiv());
    EXPECT_EQ(AnmeldungenIn(tmp.path()), std::vector<fs::path>{tmp.path() / "VELTOCAM-4711.anmeldung"});
    // only the user may connect
    EXPECT_EQ(fs::status(tmp.path() / "VELTOCAM-4711.anmeldung").permissions() &
                  (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);

    EXPECT_TRUE(rufe("DA", tmp.path()));
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_TRUE(rufe("ZEIGEN", tmp.path()));
    QTRY_VERIFY(!fenster.isMinimized());
    EXPECT_TRUE(rufe("BEENDEN", tmp.path()));
    // The answer can arrive before the window has closed, hence the repeated check instead of a
    // single one.
    QTRY_VERIFY(!fenster.isVisible());
}

TEST(ProgrammAnmeldung, AProgramStillStartingOrShowingADialogIsNotClosed)
{
    testing::TempFolder tmp("anmeldung");
    QWidget fenster;
    fenster.show();
    bool bereit = false;
    TProgrammAnmeldung anmeldung(&fenster, AnmeldungsPfad(tmp.path(), 1), nullptr, [&] { return bereit; });
    // True only means that a program answered; the refusal shows in the window staying open.
    EXPECT_TRUE(rufe("BEENDEN", tmp.path()));
    // A close carried out late would have to happen within this wait to be noticed.
    QTest::qWait(100);
    EXPECT_TRUE(fenster.isVisible());

    bereit = true;
    QDialog dialog(&fenster);
    dialog.setModal(true);
    dialog.show();
    EXPECT_TRUE(rufe("BEENDEN", tmp.path()));
    QTest::qWait(100);
    EXPECT_TRUE(fenster.isVisible());
    dialog.close();
    EXPECT_TRUE(rufe("BEENDEN", tmp.path()));
    QTRY_VERIFY(!fenster.isVisible());
}

TEST(ProgrammAnmeldung, ASocketLeftByAnEndedProgramAnswersNothingAndIsTakenOver)
{
    testing::TempFolder tmp("anmeldung");
    const fs::path pfad = AnmeldungsPfad(tmp.path(), 99);
    // a socket file nobody listens on any more
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", pfad.c_str());
    // Binding creates the socket file, and closing the descriptor does not remove it, which leaves
    // the same trace as an ended program.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ::close(fd);
    ASSERT_EQ(AnmeldungenIn(tmp.path()).size(), 1);
    EXPECT_FALSE(rufe("DA", tmp.path()));

    QWidget fenster;
    TProgrammAnmeldung anmeldung(&fenster, pfad);
    EXPECT_TRUE(anmeldung.Aktiv());
    EXPECT_TRUE(rufe("DA", tmp.path()));
    // a plain file of the same kind of name is no announcement
    tmp.write("VELTOCAM-1.anmeldung", "");
    // The name fits the pattern, so the listing has to look at the file type as well.
    EXPECT_EQ(AnmeldungenIn(tmp.path()), std::vector<fs::path>{pfad});
}

} // namespace
} // namespace veltocam::shell

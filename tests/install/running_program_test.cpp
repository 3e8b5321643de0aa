/*
 * Checks that the warning about a running program appears only while that program is announced,
 * and that its text is right for both wizards. A helper thread holds the announcement and serves
 * its events while the check blocks the test's thread; two atomic flags carry "ready" and "stop"
 * between them.
 */
#include "install/wizard/wizard_common.h"
#include "shell/instance_folder.h"
#include "shell/program_announcement.h"
#include "qtry_gtest.h"
#include "wizard_test_helpers.h"

#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;

// A running program's announcement in the user's runtime folder, served by a thread of its
// own (as another process would) while the wizard's check blocks this thread.
class FremdeAnmeldung {
public:
    FremdeAnmeldung()
    {
        thread_.reset(QThread::create([this] {
            // Created inside the thread so that its events are handled by the loop below, not by
            // the blocked test thread.
            shell::TProgrammAnmeldung anmeldung(nullptr, shell::AnmeldungsPfad(shell::LaufzeitOrdner(), 123456));
            bereit_ = anmeldung.Aktiv();
            QEventLoop schleife;
            while (!ende_)
                schleife.processEvents(QEventLoop::AllEvents, 20);
        }));
        thread_->start();
    }
    bool Bereit() const { return bereit_; }
    ~FremdeAnmeldung()
    {
        // The flag must be set before waiting, or the loop would not end. Waiting here also keeps
        // the flags alive until the thread has stopped using them.
        ende_ = true;
        thread_->wait();
    }

private:
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> bereit_{false}, ende_{false};
};

TEST(LaufendesProgramm, BothWizardsRefuseToRunWhileTheProgramIsAnnounced)
{
    {
        testhilfe::Antworter antworter;
        EXPECT_FALSE(ProgrammLaeuftMelden("Setup", " a", " b"));
        EXPECT_TRUE(antworter.texte.isEmpty());
    }
    FremdeAnmeldung programm;
    // The thread starts on its own time, so the check must wait until the announcement is active.
    QTRY_VERIFY_WITH_TIMEOUT(programm.Bereit(), 5000);
    struct Fall {
        const char* programm;
        const char* deutsch;
        const char* englisch;
    };
    const Fall faelle[] = {
        {"Setup", " ist noch gestartet! Bitte das Programm beenden und Setup neu starten!",
         " has been started! Please quit the program and restart Setup! "},
        {"Uninstall", " ist noch gestartet! Bitte das Programm beenden und Deinstallation neu starten!",
         " has been started! Please quit the program and restart Uninstall! "},
    };
    for (const Fall& fall : faelle) {
        // A fresh recorder per case, so exactly one text is expected: the German sentence, two
        // carriage returns, then the English one.
        testhilfe::Antworter antworter;
        EXPECT_TRUE(ProgrammLaeuftMelden(fall.programm, fall.deutsch, fall.englisch));
        ASSERT_EQ(antworter.texte.size(), 1);
        EXPECT_EQ(antworter.texte[0], QStringLiteral("Das Programm \"Velto\"") + fall.deutsch + "\r\r" +
                                          "The program \"Velto\"" + fall.englisch);
    }
}

} // namespace
} // namespace veltocam::install

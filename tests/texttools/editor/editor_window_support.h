#pragma once

// What the text editor's window tests share: the fixture with its program folder, pressing
// tool buttons and choosing menu entries as the user does, generated NC programs, PDF text and
// the watch on a window that stops answering.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "qtry_gtest.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "../../shell/dialog_helper.h"
#include "components/language.h"
#include "platform/program_paths.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "texttools/editor/editor_window.h"
#include "window_activation.h"

namespace editor_window_test {

namespace fs = std::filesystem;
using namespace veltocam;
using shell_test::DialogAntwort;
using shell_test::DrueckeKnopf;
using texttools::TNotizE;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;

class EditorFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        shell::Einstellungen() = shell::ProgrammEinstellungen{};
        shell::Fabriken().TextEditor = [] { return new TNotizE; };
    }
    void TearDown() override
    {
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
        components::SetzeSprache(1);
    }
    static bool Zeige(QWidget* f)
    {
        f->show();
        return QTest::qWaitForWindowExposed(f) && veltocam::testing::AktiviereFenster(f);
    }
    static void WaehleDatei(QWidget* d, const fs::path& datei) { shell_test::WaehleDateiImDialog(d, datei); }
    // A tool button pressed with the mouse as the user presses it; false (and a failure) when
    // it does not show or is not enabled.
    static bool Druecke(TNotizE& f, const char* name)
    {
        QToolButton* k = nullptr;
        for (QToolBar* leiste : f.findChildren<QToolBar*>())
            for (QAction* a : leiste->actions())
                if (a->objectName() == QLatin1String(name))
                    k = qobject_cast<QToolButton*>(leiste->widgetForAction(a));
        const bool bereit = k && k->isVisible() && k->isEnabled();
        EXPECT_TRUE(bereit) << name;
        if (bereit)
            QTest::mouseClick(k, Qt::LeftButton);
        return bereit;
    }
    // "Speichern" on its tool button (F2); true when the text is saved now.
    static bool Speichere(TNotizE& f) { return Druecke(f, "ToolButton2") && !f.Geaendert(); }
    // A menu entry chosen as the user chooses it: from its menu in the menu bar, shown and enabled.
    static void Waehle(TNotizE& f, const char* menue, const char* eintrag)
    {
        auto* m = f.findChild<QMenu*>(QString::fromLatin1(menue));
        ASSERT_TRUE(m) << menue;
        ASSERT_TRUE(m->menuAction()->isVisible() && m->menuAction()->isEnabled()) << menue;
        QAction* a = f.Eintrag(eintrag);
        ASSERT_TRUE(a && m->actions().contains(a)) << eintrag;
        ASSERT_TRUE(a->isVisible() && a->isEnabled()) << eintrag;
        a->trigger();
    }
    static void Warte(DialogAntwort& antwort)
    {
        for (int i = 0; i < 200 && antwort.gesehen == 0; ++i)
            QTest::qWait(10);
    }
    veltocam::testing::TestFolders ordner;
    TempFolder daten{"editor"};
};


// A plain NC program of straight moves, CR LF, each line ending in Zusatz.
inline std::string GeradenProgramm(int Zeilen, const char* Zusatz)
{
    std::string programm;
    for (int i = 0; i < Zeilen; ++i)
        programm += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i % 500) + ".5" + Zusatz + "\r\n";
    return programm;
}

inline QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return QStringLiteral("pdftotext did not finish");
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfInfo(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(20000))
        return QStringLiteral("pdfinfo did not finish");
    return QString::fromUtf8(p.readAllStandardOutput());
}


// A program of `Zeilen` lines "N<n> G01 X<x> F1200", CR LF, made as fast as it can be.
inline std::string ProgrammMitVorschub(int Zeilen)
{
    std::string programm;
    programm.reserve(static_cast<std::size_t>(Zeilen) * 32);
    char zeile[64];
    for (int i = 0; i < Zeilen; ++i) {
        const int n = std::snprintf(zeile, sizeof zeile, "N%d G01 X%d.5 F1200\r\n", i * 10, i % 500);
        programm.append(zeile, static_cast<std::size_t>(n));
    }
    return programm;
}

// "\n" line ends as a file written with CR LF has them.
inline std::string MitCrLf(const std::string& text)
{
    std::string aus;
    aus.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            aus += '\r';
        aus += c;
    }
    return aus;
}

// Line breaks of any kind (CR LF, LF, CR) as "\n", as a paste gives them.
inline std::string ZeilenEinheitlich(const std::string& text)
{
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            aus += '\n';
        } else {
            aus += text[i];
        }
    }
    return aus;
}

// Where two long texts first differ, for a failure message that does not print them whole.
inline std::string ersterUnterschied(const std::string& ist, const std::string& soll)
{
    if (ist == soll)
        return {};
    std::size_t i = 0;
    while (i < ist.size() && i < soll.size() && ist[i] == soll[i])
        ++i;
    const std::size_t von = i < 20 ? 0 : i - 20;
    return "at " + std::to_string(i) + " of " + std::to_string(soll.size()) + " (" + std::to_string(ist.size()) +
           " there): \"" + ist.substr(von, 40) + "\" instead of \"" + soll.substr(von, 40) + "\"";
}

// The process's resident memory now and its peak since SpeicherSpitzeNeu, MB (from the
// kernel's figures for this process).
inline double SpeicherMb(const char* schluessel)
{
    std::ifstream status("/proc/self/status");
    std::string wort;
    while (status >> wort)
        if (wort == schluessel) {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    return 0;
}
inline double SpeicherJetztMb() { return SpeicherMb("VmRSS:"); }
inline double SpeicherSpitzeMb() { return SpeicherMb("VmHWM:"); }
// Starts the peak anew from what the process holds now; false when the kernel does not allow it.
inline bool SpeicherSpitzeNeu()
{
    std::ofstream("/proc/self/clear_refs") << "5";
    return SpeicherSpitzeMb() <= SpeicherJetztMb() + 1;
}

// The text as the window's control and the document hold it: "\n" for every line end.
inline std::string OhneCr(std::string text)
{
    std::size_t z = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n')
            text[z++] = text[i];
    text.resize(z);
    return text;
}

// Ends the test program with a message when the window's event loop has not turned for a
// while: a window held by one long step would otherwise hold the whole run until its time-out.
class FensterWache {
public:
    explicit FensterWache(int sekunden) : sekunden_(sekunden)
    {
        lebt();
        QObject::connect(&takt_, &QTimer::timeout, [this] { lebt(); });
        takt_.start(50);
        faden_ = std::thread([this] {
            std::unique_lock<std::mutex> sperre(m_);
            while (!ende_) {
                cv_.wait_for(sperre, std::chrono::milliseconds(200));
                const auto still = std::chrono::steady_clock::now().time_since_epoch().count() - letzter_.load();
                if (!ende_ && still > std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::seconds(sekunden_)).count()) {
                    std::fprintf(stderr, "FAILED: the editor window did not answer for %d s (%s)\n", sekunden_,
                                 wo_.c_str());
                    std::fflush(stderr);
                    std::_Exit(1);
                }
            }
        });
    }
    ~FensterWache()
    {
        takt_.stop();
        {
            std::lock_guard<std::mutex> sperre(m_);
            ende_ = true;
        }
        cv_.notify_all();
        faden_.join();
    }
    FensterWache(const FensterWache&) = delete;
    FensterWache& operator=(const FensterWache&) = delete;
    void Wo(const char* wo)
    {
        std::lock_guard<std::mutex> sperre(m_);
        wo_ = wo;
    }

private:
    void lebt() { letzter_ = std::chrono::steady_clock::now().time_since_epoch().count(); }
    const int sekunden_;
    QTimer takt_;
    std::atomic<std::chrono::steady_clock::rep> letzter_{0};
    std::string wo_;
    bool ende_ = false;
    std::mutex m_;
    std::condition_variable cv_;
    std::thread faden_;
};

// Answers every modal dialog of the window at once and notes what it showed: a message with the
// next of `antworten` (the save question with `speichern` when that is set; OK when none is
// left), the file dialog "Öffnen" with the file `oeffnen` (noted as "Öffnen"), any other dialog
// (and "Öffnen" without a file) cancelled, its object name noted.
class DialogBeantworter {
public:
    DialogBeantworter()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beantworte(); });
        timer_.start();
    }
    QStringList gesehen;
    std::deque<QString> antworten;
    QString speichern;
    fs::path oeffnen;

private:
    void beantworte()
    {
        QWidget* d = QApplication::activeModalWidget();
        if (d == nullptr || !d->isVisible())
            return;
        if (auto* m = qobject_cast<shell::TMeldungsDialog*>(d)) {
            gesehen << m->Text();
            QString knopf = QStringLiteral("OK");
            if (!speichern.isEmpty() && m->Text().startsWith(QStringLiteral("Änderungen speichern"))) {
                knopf = speichern;
            } else if (!antworten.empty()) {
                knopf = antworten.front();
                antworten.pop_front();
            }
            DrueckeKnopf(d, knopf);
        } else if (d->objectName() == QLatin1String("OpenDialog1") && !oeffnen.empty()) {
            gesehen << QStringLiteral("Öffnen");
            shell_test::WaehleDateiImDialog(d, oeffnen);
        } else {
            gesehen << d->objectName();
            static_cast<QDialog*>(d)->reject();
        }
    }
    QTimer timer_;
};

} // namespace editor_window_test

#pragma once

// What the text editor's benchmarks share besides their Qt application (gui_app.h): a program
// folder with generated NC programs, the beats that tell how long the window did not answer,
// a watchdog for a window that does not answer at all, keys typed as the window system
// delivers them with the program's CPU for each, and the process's peak memory.

#include "platform/program_paths.h"
#include "shell/placement.h"
#include "texttools/editor/editor_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

// The generated programs are large: each run's folder goes at the end of the process.
inline void EditorBenchAufraeumen()
{
    std::error_code fehler;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    ("veltocam_bench_editor_" + std::to_string(::getpid())),
                                fehler);
}

// The program folder of the run (settings files) with TEXTE/<Name>, a program of `Zeilen` lines
// "N0000010 G01 X000.050 Y00.000" with CR LF; with `Vorschub` every line but the first and the
// last ends in " F<Vorschub>". Made once per name; the folder goes at the end of the process.
// VELTOCAM_BENCH_ZEILEN: that many lines instead, for a quick look.
inline std::filesystem::path EditorBenchProgramm(const std::string& Name, const char* Vorschub = nullptr,
                                                 long Zeilen = 1000000)
{
    namespace fs = std::filesystem;
    static const fs::path ordner = [] {
        const fs::path o = fs::temp_directory_path() / ("veltocam_bench_editor_" + std::to_string(::getpid()));
        fs::create_directories(o / "TEXTE");
        veltocam::platform::SetzeProgrammOrdner(o);
        std::atexit(EditorBenchAufraeumen);
        return o;
    }();
    const fs::path nc = ordner / "TEXTE" / Name;
    if (fs::exists(nc))
        return nc;
    std::ofstream aus(nc, std::ios::binary);
    char zeile[80];
    const char* anzahl = std::getenv("VELTOCAM_BENCH_ZEILEN");
    const long zeilen = anzahl ? std::atol(anzahl) : Zeilen;
    for (long i = 0; i < zeilen; ++i) {
        int n = std::snprintf(zeile, sizeof zeile, "N%07ld G01 X%07.3f Y%06.3f", i * 10,
                              static_cast<double>(i % 20000) * 0.05, static_cast<double>(i / 20000) * 0.5);
        if (Vorschub != nullptr && i > 0 && i + 1 < zeilen)
            n += std::snprintf(zeile + n, sizeof zeile - static_cast<std::size_t>(n), " F%s", Vorschub);
        aus.write(zeile, n);
        aus.write("\r\n", 2);
    }
    return nc;
}

inline double EditorBenchMbSpitze()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// The process's resident memory now, MB.
inline double EditorBenchMbBelegt()
{
    long seiten = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &seiten, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// The process's CPU time (all threads), milliseconds.
inline double EditorBenchCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Ends the process when the window has not answered for `Geduld` seconds (one step of the
// event loop that does not end), saying in which phase; the phase's figures so far are
// printed with it. Geduld from VELTOCAM_BENCH_GEDULD, else 300 s.
class TEditorWachhund {
public:
    TEditorWachhund()
    {
        const char* geduld = std::getenv("VELTOCAM_BENCH_GEDULD");
        geduld_ = geduld ? std::atoi(geduld) : 300;
        Lebt();
        faden_ = std::thread([this] {
            std::unique_lock<std::mutex> sperre(m_);
            while (!ende_) {
                cv_.wait_for(sperre, std::chrono::seconds(1));
                const auto still = std::chrono::steady_clock::now() - std::chrono::steady_clock::time_point(
                                                                          std::chrono::steady_clock::duration(letzter_.load()));
                if (!ende_ && still > std::chrono::seconds(geduld_)) {
                    std::fprintf(stderr, "\n%s: the window did not answer for %d s; stopped. %s\n", phase_.c_str(),
                                 geduld_, bisher_.c_str());
                    std::fflush(stderr);
                    std::_Exit(3);
                }
            }
        });
    }
    ~TEditorWachhund()
    {
        {
            std::lock_guard<std::mutex> sperre(m_);
            ende_ = true;
        }
        cv_.notify_all();
        faden_.join();
    }
    TEditorWachhund(const TEditorWachhund&) = delete;
    TEditorWachhund& operator=(const TEditorWachhund&) = delete;
    void Lebt() { letzter_ = std::chrono::steady_clock::now().time_since_epoch().count(); }
    void Phase(const std::string& phase, const std::string& bisher = {})
    {
        std::lock_guard<std::mutex> sperre(m_);
        phase_ = phase;
        bisher_ = bisher;
    }

private:
    int geduld_ = 300;
    std::atomic<std::chrono::steady_clock::rep> letzter_{0};
    std::string phase_, bisher_;
    bool ende_ = false;
    std::mutex m_;
    std::condition_variable cv_;
    std::thread faden_;
};

// A text editor window of 900 x 650, shown and active, with a file opened in it (its text begins
// to fill the window); the watchdog in the phase "open" meanwhile.
template <class Fenster = veltocam::texttools::TNotizE>
Fenster* EditorBenchFenster(const std::filesystem::path& Datei, TEditorWachhund& Wachhund)
{
    auto* f = new Fenster;
    f->resize(900, 650);
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    Wachhund.Phase("open");
    f->DateiOeffnen(QString::fromStdString(Datei.string()));
    return f;
}

// The same window returned once the file is wholly in it; the watchdog learns meanwhile that
// the window lives.
template <class Fenster>
Fenster* EditorBenchGeoeffnet(const std::filesystem::path& Datei, TEditorWachhund& Wachhund)
{
    auto* f = EditorBenchFenster<Fenster>(Datei, Wachhund);
    while (f->LaedtNoch()) {
        Wachhund.Lebt();
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return f;
}

// Beats every 10 ms while the event loop turns, also inside a message box; notes the longest
// gap and when a count message showed, which it answers with OK. Each beat tells the watchdog.
class TTaktWaechter : public QObject {
public:
    TTaktWaechter(const QElapsedTimer& uhr, TEditorWachhund* wachhund = nullptr) : uhr_(uhr)
    {
        takt_.setInterval(10);
        connect(&takt_, &QTimer::timeout, this, [this, wachhund] {
            if (wachhund != nullptr)
                wachhund->Lebt();
            const qint64 jetzt = uhr_.elapsed();
            laengsteLuecke = std::max(laengsteLuecke, jetzt - letzter_ - 10);
            letzter_ = jetzt;
            if (auto* meldung = qobject_cast<veltocam::shell::TMeldungsDialog*>(QApplication::activeModalWidget());
                meldung && meldungSek < 0) {
                meldungSek = static_cast<double>(uhr_.nsecsElapsed()) / 1e9;
                meldungText = meldung->Text();
                meldung->accept();
            }
        });
        letzter_ = uhr_.elapsed();
        takt_.start();
    }
    // The longest gap, up to now.
    qint64 LaengsteLuecke() const { return std::max(laengsteLuecke, uhr_.elapsed() - letzter_ - 10); }
    qint64 laengsteLuecke = 0;
    double meldungSek = -1;
    QString meldungText;

private:
    const QElapsedTimer& uhr_;
    QTimer takt_;
    qint64 letzter_ = 0;
};

// Turns the event loop for `ms` milliseconds: what the window does in the background then
// shows in the beats.
inline void EditorBenchLaufen(qint64 ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct TTastenMessung {
    double MsCpuMittel = 0;   // the program's CPU per key, mean
    double MsCpuHoechstens = 0;
    double MsHoechstens = 0;  // wall time per key, longest
};

// Types `Anzahl` characters into the focused control, each pressed and released as the window
// system delivers keys, the event loop turned after each until nothing is left to do (the
// control shown anew); measures the program's CPU for each key.
inline TTastenMessung EditorBenchTippe(int Anzahl)
{
    TTastenMessung m;
    double summe = 0;
    for (int i = 0; i < Anzahl; ++i) {
        QWidget* ziel = QApplication::focusWidget();
        if (ziel == nullptr)
            break;
        const double cpu = EditorBenchCpuMs();
        QElapsedTimer uhr;
        uhr.start();
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(ziel, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(ziel, &los);
        QApplication::processEvents();
        const double ms = EditorBenchCpuMs() - cpu;
        summe += ms;
        m.MsCpuHoechstens = std::max(m.MsCpuHoechstens, ms);
        m.MsHoechstens = std::max(m.MsHoechstens, static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    }
    m.MsCpuMittel = Anzahl > 0 ? summe / Anzahl : 0;
    return m;
}

#pragma once

// Every running VELTOCAM announces itself to the user's other programs: a local socket
// "VELTOCAM-<pid>.anmeldung" in the user's runtime folder (shell::LaufzeitOrdner, mode 0700,
// the socket for the user alone). The installer and the uninstaller find a running program
// through it, bring its window to the front, or ask it to close.
//
// A client writes one line, "ZEIGEN" (show the main window), "BEENDEN" (close it as the
// user would) or anything else (only asks whether it runs), and the program answers with its
// title and a line end. "BEENDEN" closes the window only while no modal dialog is open and
// the program says it may be closed (its start has finished); otherwise it shows the window.

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <vector>

class QLocalServer;
class QWidget;

namespace veltocam::shell {

// The socket file of process `prozess` in `ordner`.
std::filesystem::path AnmeldungsPfad(const std::filesystem::path& ordner, long prozess);

// The socket files in `ordner` that look like announcements (any process).
std::vector<std::filesystem::path> AnmeldungenIn(const std::filesystem::path& ordner);

class TProgrammAnmeldung : public QObject {
public:
    // Listens for the main window `fenster` at `pfad`; a socket file left by a program that
    // ended without removing it is replaced. `schliessbar` says whether the window may be
    // closed now (none: always).
    TProgrammAnmeldung(QWidget* fenster, const std::filesystem::path& pfad, QObject* parent = nullptr,
                       std::function<bool()> schliessbar = {});
    bool Aktiv() const;

private:
    void verbindung();
    QWidget* fenster_;
    QLocalServer* server_;
    std::function<bool()> schliessbar_;
};

// Announces the running program for its main window (in the user's runtime folder); the
// announcement ends with the window.
void ProgrammAnmelden(QWidget* hauptFenster, std::function<bool()> schliessbar);

// Sends `befehl` ("ZEIGEN" or "BEENDEN") to every announced program in `ordner` (the
// user's runtime folder when empty). True when at least one answered with the title.
bool AngemeldetesProgrammRufen(const QString& befehl, const std::filesystem::path& ordner = {});

} // namespace veltocam::shell

/*
 * Lets separate processes of one user reach each other through local sockets, one per process,
 * whose file names carry the process id. The listening side belongs to the main window and answers
 * from the Qt event loop, so callers are served only while events are processed. The calling side
 * blocks: it lists the folder, talks to each socket in turn and compares the answer with the same
 * title the listener sends.
 */
#include "shell/program_announcement.h"

#include "shell/instance_folder.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace veltocam::shell {

namespace fs = std::filesystem;

namespace anmeldung_detail {

constexpr std::string_view Vorsilbe = "VELTOCAM-";
constexpr std::string_view Endung = ".anmeldung";
// Applies to each single wait, for the connection and for every piece of the answer, so a whole
// call may take longer.
constexpr int WarteMs = 2000;

QString Titel()
{
    return QStringLiteral("Velto");
}

} // namespace anmeldung_detail

fs::path AnmeldungsPfad(const fs::path& ordner, long prozess)
{
    // Process 4242 gives VELTOCAM-4242.anmeldung; AnmeldungenIn recognises the file by the same
    // two constants.
    return ordner / (std::string(anmeldung_detail::Vorsilbe) + std::to_string(prozess) +
                     std::string(anmeldung_detail::Endung));
}

std::vector<fs::path> AnmeldungenIn(const fs::path& ordner)
{
    std::vector<fs::path> liste;
    std::error_code fehler;
    if (ordner.empty())
        return liste;
    // A folder that cannot be opened sets fehler instead of throwing and gives an empty list.
    // increment sets fehler anew before the condition is tested, so a failed type query below
    // skips just that entry.
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(anmeldung_detail::Vorsilbe) && name.ends_with(anmeldung_detail::Endung) &&
            it->symlink_status(fehler).type() == fs::file_type::socket)
            liste.push_back(it->path());
    }
    return liste;
}

TProgrammAnmeldung::TProgrammAnmeldung(QWidget* fenster, const fs::path& pfad, QObject* parent,
                                       std::function<bool()> schliessbar)
    : QObject(parent), fenster_(fenster), server_(new QLocalServer(this)), schliessbar_(std::move(schliessbar))
{
    // Takes effect in listen, so it has to be set before.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(pfad.string());
    if (!server_->listen(name)) {
        // a socket left behind by a program that has ended answers nobody: take its place
        QLocalSocket probe;
        probe.connectToServer(name);
        // When a running program does answer, its file stays and this object does not listen,
        // which Aktiv then reports.
        if (!probe.waitForConnected(300)) {
            QLocalServer::removeServer(name);
            server_->listen(name);
        }
    }
    connect(server_, &QLocalServer::newConnection, this, &TProgrammAnmeldung::verbindung);
}

bool TProgrammAnmeldung::Aktiv() const
{
    return server_->isListening();
}

void TProgrammAnmeldung::verbindung()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A line may arrive in pieces; the rest raises readyRead again.
            if (!socket->canReadLine())
                return;
            const QByteArray befehl = socket->readLine().trimmed();
            socket->write(anmeldung_detail::Titel().toUtf8() + '\n');
            socket->flush();
            QWidget* fenster = fenster_;
            if (!fenster)
                return;
            // after the answer, so that the caller is not kept waiting by a question of the window
            const auto zeigen = [fenster] {
                if (fenster->isMinimized())
                    fenster->showNormal();
                fenster->raise();
                fenster->activateWindow();
            };
            if (befehl == "ZEIGEN") {
                // With the window as context, Qt drops the call if the window is destroyed first.
                QTimer::singleShot(0, fenster, zeigen);
            } else if (befehl == "BEENDEN") {
                // Both conditions are tested when the event loop gets here, not when the request
                // came in; an empty schliessbar_ counts as yes.
                QTimer::singleShot(0, fenster, [this, fenster, zeigen] {
                    // a window closed under an open dialog or a running start would end under it
                    if (QApplication::activeModalWidget() == nullptr && (!schliessbar_ || schliessbar_()))
                        fenster->close();
                    else
                        zeigen();
                });
            }
        });
    }
}

void ProgrammAnmelden(QWidget* hauptFenster, std::function<bool()> schliessbar)
{
    const fs::path ordner = LaufzeitOrdner();
    if (ordner.empty() || !hauptFenster)
        return;
    new TProgrammAnmeldung(hauptFenster, AnmeldungsPfad(ordner, static_cast<long>(::getpid())), hauptFenster,
                           std::move(schliessbar));
}

bool AngemeldetesProgrammRufen(const QString& befehl, const fs::path& ordner)
{
    bool gefunden = false;
    // Goes on after a success, so that each program found gets the command. If LaufzeitOrdner is
    // empty too, the list is empty and the result false.
    for (const fs::path& pfad : AnmeldungenIn(ordner.empty() ? LaufzeitOrdner() : ordner)) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(pfad.string()));
        if (!socket.waitForConnected(anmeldung_detail::WarteMs))
            continue;
        socket.write(befehl.toUtf8() + '\n');
        socket.flush();
        QByteArray antwort;
        // Collects pieces up to the line end; a timeout or a closed connection ends the loop as
        // well.
        while (!antwort.contains('\n') && socket.waitForReadyRead(anmeldung_detail::WarteMs))
            antwort += socket.readAll();
        if (antwort.trimmed() == anmeldung_detail::Titel().toUtf8())
            gefunden = true;
        socket.disconnectFromServer();
    }
    return gefunden;
}

} // namespace veltocam::shell

#include "components/filebrowser/change_notification.h"

#include "platform/error_hook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <unordered_set>
#include <utility>
#include <vector>

namespace veltocam::components::filebrowser {

ShellNotify::ShellNotify(QObject* parent) : QObject(parent) {}

ShellNotify::~ShellNotify()
{
    beendeInhaltsWache();
}

void ShellNotify::beendeInhaltsWache()
{
    if (inhaltsMelder_) {
        // may run inside the notifier's own signal (a handler that stops watching)
        inhaltsMelder_->setEnabled(false);
        inhaltsMelder_->deleteLater();
        inhaltsMelder_ = nullptr;
    }
    if (inhaltsWache_ >= 0)
        ::close(inhaltsWache_);
    inhaltsWache_ = -1;
    inhaltsOrdner_.clear();
}

void ShellNotify::SetActive(bool an)
{
    if (an == active_)
        return;
    active_ = an;
    inhalte_.clear();
    watcher_.reset();
    beendeInhaltsWache();
    if (!an)
        return;
    watcher_ = std::make_unique<QFileSystemWatcher>();
    connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, this, &ShellNotify::ordnerGeaendert);
    inhaltsWache_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inhaltsWache_ >= 0) {
        inhaltsMelder_ = new QSocketNotifier(inhaltsWache_, QSocketNotifier::Read, this);
        connect(inhaltsMelder_, &QSocketNotifier::activated, this, &ShellNotify::inhalteGeaendert);
    }
    for (const QString& p : pfade_) {
        if (p.isEmpty() || !QDir(p).exists())
            continue; // the whole namespace cannot be watched here; an unknown folder is left out
        beobachte(p);
    }
}

void ShellNotify::beobachte(const QString& ordner)
{
    if (inhalte_.count(ordner))
        return;
    inhalte_[ordner] = leseInhalt(ordner);
    watcher_->addPath(ordner);
    if (inhaltsWache_ >= 0) {
        const int w = inotify_add_watch(inhaltsWache_, QFile::encodeName(ordner).constData(),
                                        IN_CLOSE_WRITE | IN_ATTRIB | IN_ONLYDIR);
        if (w >= 0)
            inhaltsOrdner_[w] = ordner;
    }
    if (!recursive_)
        return;
    // The whole subtree; linked folders are not followed (a link may lead back up the tree).
    QStringList unterordner;
    for (const auto& [knoten, n] : inhalte_[ordner])
        if (n.ordner)
            unterordner << QDir(ordner).filePath(n.name);
    for (const QString& unter : unterordner)
        if (!QFileInfo(unter).isSymLink() && inhalte_.size() < MaxUnterordner)
            beobachte(unter);
}

void ShellNotify::vergiss(const QString& ordner)
{
    const QString darunter = ordner + QLatin1Char('/');
    for (auto it = inhalte_.begin(); it != inhalte_.end();) {
        if (it->first == ordner || it->first.startsWith(darunter)) {
            if (watcher_)
                watcher_->removePath(it->first);
            it = inhalte_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = inhaltsOrdner_.begin(); it != inhaltsOrdner_.end();) {
        if (it->second == ordner || it->second.startsWith(darunter)) {
            if (inhaltsWache_ >= 0)
                inotify_rm_watch(inhaltsWache_, it->first);
            it = inhaltsOrdner_.erase(it);
        } else {
            ++it;
        }
    }
}

void ShellNotify::SetNotifyEvents(TShellNotifyEvents events)
{
    if (events == events_)
        return;
    SetActive(false);
    events_ = events;
}

void ShellNotify::SetPathList(const QStringList& pfade)
{
    SetActive(false);
    pfade_ = pfade.mid(0, 1024);
}

void ShellNotify::UeberwachePfad(const QString& ordner, bool unterordner)
{
    recursive_ = unterordner;
    pfade_ = QStringList{ordner};
}

ShellNotify::Inhalt ShellNotify::leseInhalt(const QString& ordner)
{
    Inhalt inhalt;
    DIR* d = opendir(QFile::encodeName(ordner).constData());
    if (!d)
        return inhalt;
    while (const dirent* de = readdir(d)) {
        const char* n = de->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        bool ordnerArt = de->d_type == DT_DIR;
        if (de->d_type == DT_UNKNOWN || de->d_type == DT_LNK)
            ordnerArt = QFileInfo(QDir(ordner).filePath(QFile::decodeName(n))).isDir();
        inhalt[de->d_ino] = Bekannt{QFile::decodeName(n), ordnerArt};
    }
    closedir(d);
    return inhalt;
}

void ShellNotify::melde(TShellNotifyEvent e, const QString& p1, const QString& p2)
{
    // an empty set stands for every event
    if (events_ != 0 && !(events_ & NotifyBit(e)))
        return;
    if (!OnNotify || (p1.isEmpty() && p2.isEmpty()))
        return;
    try {
        OnNotify(e, p1, p2);
    } catch (...) {
        // a failing handler drops this notification; watching goes on
        platform::AusnahmeEinmalBerichten("Dateiliste: Ordnerwache meldet Aenderung");
    }
}

void ShellNotify::ordnerGeaendert(const QString& ordner)
{
    auto it = inhalte_.find(ordner);
    if (it == inhalte_.end())
        return;
    const QDir dir(ordner);
    if (!dir.exists()) {
        // A subfolder watched for Recursive is reported by its parent's change.
        const bool gemeldet = !recursive_ || pfade_.contains(ordner);
        inhalte_.erase(it);
        vergiss(ordner);
        if (gemeldet)
            melde(neRmDir, ordner);
        return;
    }
    Inhalt neu = leseInhalt(ordner);
    Inhalt alt = std::move(it->second);
    // a name that is still there was replaced (a file saved through a temporary file renamed
    // over it): its old inode is gone, but the item was updated, not deleted or created
    std::unordered_set<QString> alteNamen, neueNamen;
    for (const auto& [knoten, n] : alt)
        alteNamen.insert(n.name);
    for (const auto& [knoten, n] : neu)
        neueNamen.insert(n.name);
    // With subfolders watched, a folder that went (or was renamed) leaves the watch with its
    // subtree, and a new one joins it with its own.
    std::vector<QString> weg, dazu;
    for (const auto& [knoten, n] : neu) {
        auto a = alt.find(knoten);
        if (a == alt.end()) {
            melde(alteNamen.count(n.name) ? neUpdateItem : n.ordner ? neMkDir : neCreate, dir.filePath(n.name));
            if (n.ordner)
                dazu.push_back(dir.filePath(n.name));
            continue;
        }
        if (a->second.name != n.name) {
            melde(n.ordner ? neRenameFolder : neRenameItem, dir.filePath(a->second.name), dir.filePath(n.name));
            if (n.ordner) {
                weg.push_back(dir.filePath(a->second.name));
                dazu.push_back(dir.filePath(n.name));
            }
        }
        alt.erase(a);
    }
    for (const auto& [knoten, n] : alt)
        if (!neueNamen.count(n.name)) {
            melde(n.ordner ? neRmDir : neDelete, dir.filePath(n.name));
            if (n.ordner)
                weg.push_back(dir.filePath(n.name));
        }
    if (!active_ || !watcher_)
        return; // a handler stopped watching
    // a watcher drops a folder that was replaced; watch it again
    if (!watcher_->directories().contains(ordner))
        watcher_->addPath(ordner);
    inhalte_[ordner] = std::move(neu);
    if (!recursive_)
        return;
    for (const QString& w : weg)
        vergiss(w);
    for (const QString& d : dazu)
        if (!QFileInfo(d).isSymLink() && inhalte_.size() < MaxUnterordner)
            beobachte(d);
}

void ShellNotify::inhalteGeaendert()
{
    // read everything first: a handler may stop watching and close the descriptor
    std::vector<std::pair<TShellNotifyEvent, QString>> gelesen;
    alignas(inotify_event) char puffer[8192];
    for (;;) {
        const ssize_t n = ::read(inhaltsWache_, puffer, sizeof puffer);
        if (n <= 0)
            break;
        for (ssize_t pos = 0; pos < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(puffer + pos);
            pos += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            if (ev->mask & IN_Q_OVERFLOW) {
                // events were lost: every watched folder may have changed
                for (const auto& [w, ordner] : inhaltsOrdner_)
                    gelesen.emplace_back(neUpdateDir, ordner);
                continue;
            }
            const auto ordner = inhaltsOrdner_.find(ev->wd);
            if (ev->len == 0 || ordner == inhaltsOrdner_.end())
                continue; // the folder itself; its own changes come from the folder watch
            gelesen.emplace_back((ev->mask & IN_CLOSE_WRITE) ? neUpdateItem : neAttributes,
                                 QDir(ordner->second).filePath(QFile::decodeName(ev->name)));
        }
    }
    for (const auto& [e, pfad] : gelesen) {
        if (!active_)
            break;
        melde(e, pfad);
    }
}

} // namespace veltocam::components::filebrowser

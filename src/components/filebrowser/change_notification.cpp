#include "components/filebrowser/change_notification.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <dirent.h>

namespace veltocam::components::filebrowser {

ShellNotify::ShellNotify(QObject* parent) : QObject(parent) {}

ShellNotify::~ShellNotify() = default;

void ShellNotify::SetActive(bool an)
{
    if (an == active_)
        return;
    active_ = an;
    inhalte_.clear();
    watcher_.reset();
    if (!an)
        return;
    watcher_ = std::make_unique<QFileSystemWatcher>();
    connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, this, &ShellNotify::ordnerGeaendert);
    for (const QString& p : pfade_) {
        if (p.isEmpty() || !QDir(p).exists())
            continue; // the whole namespace cannot be watched here; an unknown folder is left out
        inhalte_[p] = leseInhalt(p);
        watcher_->addPath(p);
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
    }
}

void ShellNotify::ordnerGeaendert(const QString& ordner)
{
    auto it = inhalte_.find(ordner);
    if (it == inhalte_.end())
        return;
    const QDir dir(ordner);
    if (!dir.exists()) {
        inhalte_.erase(it);
        melde(neRmDir, ordner);
        return;
    }
    Inhalt neu = leseInhalt(ordner);
    Inhalt alt = std::move(it->second);
    for (const auto& [knoten, n] : neu) {
        auto a = alt.find(knoten);
        if (a == alt.end()) {
            melde(n.ordner ? neMkDir : neCreate, dir.filePath(n.name));
            continue;
        }
        if (a->second.name != n.name)
            melde(n.ordner ? neRenameFolder : neRenameItem, dir.filePath(a->second.name), dir.filePath(n.name));
        alt.erase(a);
    }
    for (const auto& [knoten, n] : alt)
        melde(n.ordner ? neRmDir : neDelete, dir.filePath(n.name));
    // a watcher drops a folder that was replaced; watch it again
    if (watcher_ && !watcher_->directories().contains(ordner))
        watcher_->addPath(ordner);
    inhalte_[ordner] = std::move(neu);
}

} // namespace veltocam::components::filebrowser

#pragma once

// Change notification for folders: reports every item created, deleted or renamed and
// every folder made or removed in the watched folders as one event with the paths
// involved. Built on QFileSystemWatcher (inotify): each report of a changed folder is
// compared with the folder's previous contents (names, kinds and inode numbers, as the
// folder itself lists them without reading any item), so an inode that leaves under one
// name and arrives under another is a rename. Everything runs in the thread that owns the
// object (the user-interface thread).
//
// A folder watch of QFileSystemWatcher reports only that the folder's list of names
// changed; a file written again in place (same inode, same name) or given new times or
// permissions leaves that list as it was. A second inotify watch on the same folders
// therefore reports those items: neUpdateItem when a file opened for writing is closed,
// neAttributes when an item's times or permissions change.

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

class QFileSystemWatcher;
class QSocketNotifier;

namespace veltocam::components::filebrowser {

enum TShellNotifyEvent : int {
    neAssocChanged = 0,
    neAttributes,
    neCreate,
    neDelete,
    neDriveAdd,
    neDriveAddGUI,
    neDriveRemoved,
    neMediaInserted,
    neMediaRemoved,
    neMkDir,
    neNetShare,
    neNetUnshare,
    neRenameFolder,
    neRenameItem,
    neRmDir,
    neServerDisconnect,
    neUpdateDir,
    neUpdateImage,
    neUpdateItem,
    neOther,
    neFreeSpace,
    neExtended_Event,
    neExtendet_Event_IE4,
    neDiskEvents,
    neGlobalEvents,
};

// A set of events: bit n stands for the event with ordinal n.
using TShellNotifyEvents = std::uint32_t;
constexpr TShellNotifyEvents NotifyBit(TShellNotifyEvent e) { return TShellNotifyEvents{1} << e; }
// The events from `von` to `bis`, both included.
constexpr TShellNotifyEvents NotifyBereich(TShellNotifyEvent von, TShellNotifyEvent bis)
{
    TShellNotifyEvents s = 0;
    for (int i = von; i <= bis; ++i)
        s |= TShellNotifyEvents{1} << i;
    return s;
}
inline constexpr TShellNotifyEvents NotifyVorgabe = 0x720C; // create, delete, mkdir, renames, rmdir

class ShellNotify : public QObject {
    Q_OBJECT
public:
    // Called with the event and the paths (a rename: old path, new path; else Path2 empty).
    using Handler = std::function<void(TShellNotifyEvent, const QString& path1, const QString& path2)>;

    explicit ShellNotify(QObject* parent = nullptr);
    ~ShellNotify() override;

    bool Active() const { return active_; }
    void SetActive(bool an);
    // Whether the subfolders of every watched folder are watched too (taking effect at the
    // next activation); new subfolders join the watch as they appear.
    bool Recursive() const { return recursive_; }
    void SetRecursive(bool r) { recursive_ = r; }
    // The most folders one notification watches; a deeper tree is watched that far.
    static constexpr std::size_t MaxUnterordner = 4096;
    TShellNotifyEvents NotifyEvents() const { return events_; }
    // A different set deactivates; the host activates again.
    void SetNotifyEvents(TShellNotifyEvents events);
    const QStringList& PathList() const { return pfade_; }
    // Deactivates and watches these folders from the next activation on.
    void SetPathList(const QStringList& pfade);
    // Watches one folder from the next activation on (the host deactivates first).
    void UeberwachePfad(const QString& ordner, bool unterordner);

    Handler OnNotify;

private:
    struct Bekannt {
        QString name;
        bool ordner;
    };
    using Inhalt = std::unordered_map<std::uint64_t, Bekannt>; // by inode number
    static Inhalt leseInhalt(const QString& ordner);
    // Starts watching the folder (and with Recursive its subtree); stops watching it and its subtree.
    void beobachte(const QString& ordner);
    void vergiss(const QString& ordner);
    void ordnerGeaendert(const QString& ordner);
    void inhalteGeaendert();
    void beendeInhaltsWache();
    void melde(TShellNotifyEvent e, const QString& p1, const QString& p2 = {});

    bool active_ = false;
    bool recursive_ = false;
    TShellNotifyEvents events_ = NotifyVorgabe;
    QStringList pfade_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    std::unordered_map<QString, Inhalt> inhalte_;
    int inhaltsWache_ = -1; // inotify descriptor for writes and attribute changes, -1 = none
    QSocketNotifier* inhaltsMelder_ = nullptr;
    std::unordered_map<int, QString> inhaltsOrdner_; // watch descriptor -> folder
};

} // namespace veltocam::components::filebrowser

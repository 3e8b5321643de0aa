#pragma once

// The context menu of files and folders: our own item menu (open, open with, cut, copy,
// paste, delete, rename, properties) with the host's popup menu merged in below, a verb
// filter through which the host takes single verbs over, the default verb (open, or start a
// program with parameters) and named verbs run without a menu. Programs are started with
// an argument vector, never through a shell.

#include "components/filebrowser/file_operations.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QFileInfo;
class QMenu;
class QWidget;

namespace veltocam::components {

// Asked before a verb of the menu runs; true: the host handled it and the menu does nothing.
using KontextMenueVerbFilterTyp = std::function<bool(const QString& verb)>;

// Merges the visible items of `host` into `ziel` behind a separator. A separator that would
// follow a separator (the appended one included) is left out, as is one at the very end.
// Each host action is tagged with data -1 first; the inserted ones are returned.
QList<QAction*> fuegeHostMenueEin(QMenu& ziel, const QMenu& host);

// What a drop does by the keys held: moving, with Ctrl copying, with Ctrl and Shift a link.
Qt::DropAction AblageAktion(Qt::KeyboardModifiers tasten);
// The menu of a drop made with the right mouse button ("what to do here"): move (the default,
// in bold), copy, make links, cancel. The chosen action; IgnoreAction when cancelled.
Qt::DropAction AblageMenue(QWidget* eltern, const QPoint& global);

// The right mouse button of a file view. Its press may start a drag, so the context menu it
// asks for waits for the release; the buttons of a drag over the view are kept while one is
// down, so that the drop knows a right-button drag and asks what to do.
class RechtsZiehen {
public:
    void Druck(Qt::MouseButton knopf);
    // True: the context menu asked for at the press is to be shown now.
    bool Loslassen(Qt::MouseButton knopf);
    // A context menu asked for by the mouse while the button is down: true, it waits.
    bool MenueWartet(bool mitMaus);
    // The press became a drag: no menu at its release.
    void ZiehenBegonnen();
    // A drag entering (Neu) or moving over the view, with its buttons; the action to propose.
    Qt::DropAction Ziehen(Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten, bool Neu);
    // The action of the drop: the menu's choice after a right-button drag, else by the keys.
    Qt::DropAction Ablage(QWidget* eltern, const QPoint& global, Qt::MouseButtons knoepfe,
                          Qt::KeyboardModifiers tasten);

private:
    bool gedrueckt_ = false;
    bool wartet_ = false;
    Qt::MouseButtons knoepfe_;
};

// The entry of a menu by its object name; none when missing.
QAction* menueEintrag(const QMenu& menue, const char* name);

// Whether the file is a program to start rather than a document to open: executable and, by its
// content, a binary or a script. Files on FAT and NTFS media carry the executable bit whatever
// they hold, so the bit alone would start a drawing.
bool IstStartbaresProgramm(const QFileInfo& info);

// The verbs of the item menu.
inline constexpr const char* verbOeffnen = "open";
inline constexpr const char* verbOeffnenMit = "openwith";
inline constexpr const char* verbAusschneiden = "cut";
inline constexpr const char* verbKopieren = "copy";
inline constexpr const char* verbEinfuegen = "paste";
inline constexpr const char* verbLoeschen = "delete";
inline constexpr const char* verbUmbenennen = "rename";
inline constexpr const char* verbEigenschaften = "properties";

class MenuContext {
public:
    // Host settings: set right before ZeigeShellKontextMenue or KontextMenueStandardAktion,
    // cleared by it.
    QMenu* KontextMenuePopup = nullptr;
    KontextMenueVerbFilterTyp KontextMenueVerbFilter;
    QString StandardAktionParameter;
    QString StandardAktionOrdner;

    // Services the verbs use; the defaults are the desktop's (dialogs, clipboard, beep).
    std::function<bool(const QStringList& pfade, QWidget* eigner)> loeschenBestaetigen;
    std::function<void()> piep;

    MenuContext();

    // Builds the menu for the items of `ordner` (none: the folder's background) with the
    // host's menu merged in. Choosing an entry runs it through the verb filter. The menu
    // belongs to the caller; the host settings stay set until the menu is done.
    std::unique_ptr<QMenu> baueMenue(const QString& ordner, const QStringList& objekte, QWidget* eigner);

    // Shows the menu at the screen point and runs the choice; true when a command ran
    // successfully (or the host handled it). The host settings are cleared.
    bool ZeigeShellKontextMenue(const QString& ordner, const QStringList& objekte, const QPoint& punkt,
                                QWidget* eigner);
    // Runs the default verb: opens each item with the desktop's application; a program file
    // is started with StandardAktionParameter split into arguments, in StandardAktionOrdner.
    bool KontextMenueStandardAktion(const QString& ordner, const QStringList& objekte, QWidget* eigner);
    // Runs a named verb without a menu.
    bool KontextMenueBefehl(const QString& verb, const QString& ordner, const QStringList& objekte,
                            QWidget* eigner);

private:
    bool fuehreAus(const QString& verb, const QString& ordner, const QStringList& objekte, QWidget* eigner);
    bool gewaehlt_ = false;
    bool erfolg_ = false;
};

// The hourglass cursor for the lifetime of the object (restored also when an exception passes).
class SanduhrCursor {
public:
    SanduhrCursor();
    ~SanduhrCursor();
    SanduhrCursor(const SanduhrCursor&) = delete;
    SanduhrCursor& operator=(const SanduhrCursor&) = delete;
};

// Pastes the clipboard's files into the folder: moved when they were cut, else copied.
DateiOperationErgebnis fuegeZwischenablageEin(const QString& zielOrdner);

// Whether the clipboard holds local files.
bool zwischenablageHatDateien();

} // namespace veltocam::components

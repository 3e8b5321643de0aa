#pragma once

// The file operations of the file browser without any window: copy, move, delete to the
// desktop trash, rename, the dated names of "Einfügen Auto Umbenennen", and the file list on
// the clipboard. Nothing here ever replaces an existing file or folder; every failure is
// reported per item and the remaining items go on.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QMimeData;

namespace veltocam::components {

// What one call did: the paths that arrived (copies, moves, renames) and one text per item
// that failed, naming the item and the reason.
struct DateiOperationErgebnis {
    QStringList neuePfade;
    QStringList fehler;
    bool ok() const { return fehler.isEmpty(); }
};

// The clock of the dated names; tests give a fixed one.
using DateiUhr = std::function<QDateTime()>;

// "-bis" followed by the date and time as yyyymmdd-hhnnss, e.g. "-bis20070305-142301".
QString autoUmbenennenSuffix(const QDateTime& zeit);

// The dated name of an existing item: for a file the part before the last "." followed by
// the suffix and the extension ("a-bis20070305-142301.txt"), for a folder or a file without
// an extension the name followed by the suffix.
QString datierterName(const QString& name, bool istOrdner, const QString& suffix);

// Step one of pasting with automatic renaming: every item in the target folder that has the
// name of one of the sources gets its dated name, so the sources can then arrive under their
// own names. Sources that already lie in the target folder are skipped. An item whose dated
// name is taken as well is left alone and reported.
DateiOperationErgebnis benenneVorhandeneUm(const QStringList& quellen, const QString& zielOrdner,
                                           const QDateTime& zeit);

// A name inside the folder that nothing uses yet: the name itself when free, else
// "<name> (2)<.ext>", "<name> (3)<.ext>", ...
QString freierName(const QString& ordner, const QString& name);

// Copies files and folders (with everything below them) into the target folder. A name
// that is taken in the target gets a free name (see freierName), so nothing is replaced.
// A folder is never copied into itself or below itself.
DateiOperationErgebnis kopiereObjekte(const QStringList& quellen, const QString& zielOrdner);

// Moves files and folders into the target folder: a rename where the file system allows it,
// else a copy followed by deleting the source once the copy is complete. Items already in
// the target folder stay where they are; taken names get a free name as when copying.
DateiOperationErgebnis verschiebeObjekte(const QStringList& quellen, const QString& zielOrdner);

// Makes a link (a symbolic link to the absolute path) to each item in the target folder,
// under the item's name or, when that is taken, a free one; the items stay where they are.
DateiOperationErgebnis verknuepfeObjekte(const QStringList& quellen, const QString& zielOrdner);

// Moves the items to the desktop trash (freedesktop trash: files/ and info/ with a
// .trashinfo entry), from where the desktop can restore them.
DateiOperationErgebnis loescheInPapierkorb(const QStringList& pfade);

// Gives the item a new name in its folder. Fails, changing nothing, when the name is empty,
// holds a "/" or a NUL, is "." or "..", or when something of that name exists already.
DateiOperationErgebnis benenneUm(const QString& pfad, const QString& neuerName);

// True when the path lies in the folder or one of the folders of the list (compared with a
// trailing "/"; the list's entries are folder paths).
bool liegtInOrdnern(const QString& pfad, const QStringList& ordner);

// The clipboard form of a list of files: file URLs, plain text paths and the desktop's mark
// for copy or cut (x-special/gnome-copied-files).
QMimeData* erzeugeDateiMimeDaten(const QStringList& pfade, bool ausschneiden);
// The local files of clipboard or drop data, in order; empty when it holds none.
QStringList dateienAusMimeDaten(const QMimeData* daten);
// Whether the data marks its files as cut (pasting moves them).
bool istAusgeschnitten(const QMimeData* daten);

} // namespace veltocam::components

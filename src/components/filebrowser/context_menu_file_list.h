#pragma once

// The commands and the context menu of the file list: copy, cut, paste, delete, paste with
// automatic renaming, open with parameters, copying names, the extraction entries of
// archives and the verb filter. The list itself is reached only through
// DateiListeAnbindung, which the file list implements.

#include "components/filebrowser/context_menu.h"
#include "components/filebrowser/file_operations.h"

#include <QMenu>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace veltocam::components {

// What the commands need of the file list.
class DateiListeAnbindung {
public:
    virtual ~DateiListeAnbindung() = default;
    // The shown folder (AktOrdner).
    virtual QString aktOrdner() const = 0;
    // The paths of the selected rows that are not navigation rows, in row order.
    virtual QStringList ausgewaehltePfade() const = 0;
    // The number of selected rows, navigation rows included.
    virtual int anzahlAusgewaehlt() const = 0;
    // The focused row's path; empty when no row has the focus.
    virtual QString fokusPfad() const = 0;
    // Whether a name is being edited in place.
    virtual bool wirdUmbenannt() const = 0;
    // Whether the shown folder is in the file system and not inside an archive.
    virtual bool imDateiSystem() const { return true; }
    virtual bool imArchiv() const { return false; }
    // Reads the folder again (FuelleListe).
    virtual void aktualisiere() = 0;
    // Starts editing the focused row's name in column 0.
    virtual void starteUmbenennen() = 0;
    // Marks these rows cut (drawn ghosted); an empty list clears every mark.
    virtual void markiereAusgeschnitten(const QStringList& pfade) = 0;
    // Selection commands: all (with nachTyp, all rows of the selected rows' types), none,
    // inverted.
    virtual void waehleAlle(bool nachTyp) = 0;
    virtual void waehleKeine() = 0;
    virtual void kehreAuswahlUm() = 0;
};

class DateiListeBefehle {
public:
    DateiListeBefehle(DateiListeAnbindung& liste, QWidget* fenster);

    // Folders (paths) in which Ctrl+V and drops first give existing items dated names.
    QStringList AutoUmbenennenOrdner;
    // Whether the extraction entries may appear, and the extensions they are offered for
    // (upper case with dot, ";" after each).
    bool ZipEintraegeSichtbar = true;
    QString ArchivEndungen = QStringLiteral(".ZIP;.7Z;.RAR;.TAR;.GZ;.TGZ;.BZ2;.XZ;.CAB;.ARJ;.LZH;.ISO;");
    // The clock of the dated names.
    DateiUhr uhr = [] { return QDateTime::currentDateTime(); };

    MenuContext& menuContext() { return menue_; }
    QMenu& kontextMenue() { return kontextMenue_; }
    // An entry of the context menu by its name (Einfuegen, EinfuegenAutoUmbenennen, ...).
    QAction* eintrag(const char* name) const;

    void Kopieren();
    void Ausschneiden();
    void Loeschen();
    void Einfuegen();
    // With sender: the menu entry; without: Ctrl+V or a drop, whose caller pastes afterwards.
    void EinfuegenAutoUmbenennen(bool mitSender);
    void DateinamenKopieren();
    void PfadDateinamenKopieren();
    void OeffnenMitParameter();
    // Ctrl+V: in an automatic-rename folder the existing items get dated names first.
    void TasteEinfuegen();

    // Sets which entries of the context menu show for the current selection; false while a
    // name is being edited (no menu then).
    bool bereiteMenueVor();
    // Shows the context menu at the screen point; false (not handled) while editing.
    bool SetzeDateiMenue(const QPoint& globalerPunkt);

    // The verb filter: "rename" starts in-place editing; "cut" and "copy" set the marks and
    // leave the verb to run.
    bool verbFilter(const QString& verb);

private:
    void baueMenue();
    // Runs the verb on the selected items; beeps when it fails. False also when nothing ran.
    bool verbAufAuswahl(const char* verb);
    DateiListeAnbindung& liste_;
    QWidget* fenster_;
    MenuContext menue_;
    QMenu kontextMenue_;
    QString letzteParameter_;
};

// "Extrahiere hierher " with the archive's folder, "Extrahiere in den Ordner " with the
// archive's path without extension and a slash.
QString extrahiereHierherZiel(const QString& archiv);
QString extrahiereInOrdnerZiel(const QString& archiv);

} // namespace veltocam::components

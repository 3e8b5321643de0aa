#pragma once

// Shared routines on list boxes, combo boxes, file filters and the folder dialog.

#include <QString>
#include <functional>
#include <string_view>

class QComboBox;
class QListWidget;
class QWidget;

namespace veltocam::shell {

// Fills the list with the names of the plain files that match the mask (a folder and a
// wildcard name such as ".../VORLAGEN/*.CFK", matched without regard to case; hidden
// files and folders left out), sorted by name. The list is emptied first.
void FuelleListeMitDateien(const QString& maske, QListWidget* liste);
// The same for a combo box; with `ohneEndung` each name without its extension.
void FuelleComboMitDateien(const QString& maske, QComboBox* combo, bool ohneEndung);

// Sorts the items without regard to case; with the date flag an item beginning with "US"
// sorts by its characters 5 to 8, then 3 and 4 (year after month). The selection stays on
// its item.
void SortiereListe(QListWidget* liste, bool absteigend, bool datum);

// The product's filter form "Caption (*.A,*.B)|*.A;*.B;|..." (Windows-1252) as a Qt file
// dialog filter "Caption (*.A *.a *.B *.b);;...": each pattern also in lower case, since
// the file system tells case apart.
QString QtDateiFilter(std::string_view produktFilter);

// The folder dialog: shows the folder choice with the title, starting at `ordner` (or at
// the root path when `ordner` is empty). Cancel gives false. A choice that is no existing
// folder gives the message "Ungültige Verzeichnis Auswahl!" and the dialog again.
// Otherwise `ordner` becomes the choice with a final "/" and the result is true.
bool VerzeichnisAuswahl(QWidget* besitzer, QString& ordner, const QString& titel, const QString& wurzel = {});

// What VerzeichnisAuswahl shows; tests replace it with scripted answers.
struct OrdnerDialogAnzeige {
    // The chosen folder, or an empty text for cancel.
    std::function<QString(QWidget* besitzer, const QString& titel, const QString& start)> waehle;
    std::function<void(QWidget* besitzer, const QString& meldung)> fehler;
};
// An empty function restores the real dialog or message box.
void SetzeOrdnerDialogAnzeige(OrdnerDialogAnzeige anzeige);

} // namespace veltocam::shell

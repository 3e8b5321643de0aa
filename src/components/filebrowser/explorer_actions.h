#pragma once

// The idle states of a window's explorer actions (paste, delete, copy, cut, select all,
// deselect all) by the control of its explorer pane that has the focus. The contour and the
// drilling window both follow them.

class QWidget;

namespace veltocam::components {
class TPathExplorerVT;
}

namespace veltocam::components::filebrowser {

class OrdnerExplorerVT;

struct TExplorerAktionen {
    bool Einfuegen = false;
    bool Loeschen = false;
    bool Kopieren = false;
    bool Ausschneiden = false;
    bool AlleAnW1 = false;
    bool AlleAbW1 = false;
};

// Focus on the file list: paste while the clipboard holds files and the list shows a folder of
// the file system; select all; deselect all while rows are selected and no name is being
// edited; delete, copy and cut while rows are selected, but not for a single navigation row.
// Focus on the folder tree: paste as for the list, delete, copy and cut. Elsewhere: nothing.
TExplorerAktionen ExplorerAktionenNachFokus(OrdnerExplorerVT* Liste, const QWidget* Baum);

// The clipboard commands of the explorer pane.
enum class TExplorerBefehl { Ausschneiden, Kopieren, Einfuegen, Loeschen };
// Runs the command on the file list or the folder tree, whichever has the focus (neither:
// nothing).
void ExplorerBefehlAusfuehren(OrdnerExplorerVT* Liste, TPathExplorerVT* Baum, TExplorerBefehl Befehl);

// Whether the focus is on the control or inside it.
bool HatFokus(const QWidget* Control);

} // namespace veltocam::components::filebrowser

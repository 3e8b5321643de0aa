/*
 * Decides which clipboard and selection actions the explorer pane offers and sends a clipboard
 * command to the right control, both by where the keyboard focus is at the moment of the call.
 * HatFokus supplies that test, and the file list is asked before the folder tree. With the focus
 * elsewhere no action is enabled and no command runs. Nothing is kept between calls, so a caller
 * has to ask again after the focus, the selection or the clipboard has changed.
 */
#include "components/filebrowser/explorer_actions.h"

#include "components/filebrowser/context_menu.h"
#include "components/filebrowser/file_list_entries.h"
#include "components/filebrowser/file_list_model.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/filebrowser/context_menu_file_list.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace veltocam::components::filebrowser {

bool HatFokus(const QWidget* Control)
{
    const QWidget* fokus = QApplication::focusWidget();
    return Control && fokus && (fokus == Control || Control->isAncestorOf(fokus));
}

TExplorerAktionen ExplorerAktionenNachFokus(OrdnerExplorerVT* Liste, const QWidget* Baum)
{
    TExplorerAktionen a;
    // Also used in the tree branch, where Liste may be null, so the lambda tests it itself.
    const auto einfuegen = [Liste] { return Liste && Liste->ImDateiSystem && zwischenablageHatDateien(); };
    if (Liste && HatFokus(Liste)) {
        a.Einfuegen = einfuegen();
        const QModelIndexList zeilen = Liste->selectionModel()->selectedRows();
        a.AlleAnW1 = true;
        a.AlleAbW1 = !zeilen.isEmpty() && !qobject_cast<QLineEdit*>(QApplication::focusWidget());
        bool erlaubt = !zeilen.isEmpty();
        if (zeilen.size() == 1) {
            const int zeile = zeilen.first().row();
            auto& modell = Liste->Modell();
            // The range test comes before Zeile(), so a row number outside the model is not looked
            // up and leaves the actions enabled.
            if (zeile >= 0 && zeile < modell.ZeilenZahl() && modell.Zeile(zeile).Art > ArtOrdnerDatei)
                erlaubt = false;
        }
        a.Loeschen = a.Kopieren = a.Ausschneiden = erlaubt;
        return a;
    }
    if (HatFokus(Baum)) {
        a.Einfuegen = einfuegen();
        a.Loeschen = a.Kopieren = a.Ausschneiden = true;
    }
    return a;
}

void ExplorerBefehlAusfuehren(OrdnerExplorerVT* Liste, TPathExplorerVT* Baum, TExplorerBefehl Befehl)
{
    if (Liste && HatFokus(Liste)) {
        DateiListeBefehle& b = Liste->Befehle();
        switch (Befehl) {
        case TExplorerBefehl::Ausschneiden: b.Ausschneiden(); break;
        case TExplorerBefehl::Kopieren: b.Kopieren(); break;
        case TExplorerBefehl::Einfuegen: b.Einfuegen(); break;
        case TExplorerBefehl::Loeschen: b.Loeschen(); break;
        }
    } else if (Baum && HatFokus(Baum)) {
        switch (Befehl) {
        case TExplorerBefehl::Ausschneiden: Baum->Ausschneiden(); break;
        case TExplorerBefehl::Kopieren: Baum->Kopieren(); break;
        case TExplorerBefehl::Einfuegen: Baum->Einfuegen(); break;
        case TExplorerBefehl::Loeschen: Baum->Loeschen(); break;
        }
    }
}

} // namespace veltocam::components::filebrowser

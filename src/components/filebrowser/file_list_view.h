#pragma once

// The file list of the browser panes (`TOrdnerExplorerVT`): a report list of one folder
// with the rows "." and "..", the columns of file_list_model.h, sorting by header clicks,
// the header menu, the saved column layout and listing settings, folder sizes (Ctrl+F9)
// and a refresh that follows every change the change notification reports for the shown
// folder.
//
// The host sets the properties, calls Initialisieren once, then ZeigeOrdner for every
// folder it shows. What other parts need: AktOrdner, AusgewaehltePfade, FuelleListe and
// AktualisiereListe, MarkiereDatei.

#include "components/filebrowser/change_notification.h"
#include "components/filebrowser/context_menu_file_list.h"
#include "components/filebrowser/file_list_model.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QMenu;
class QMimeData;

namespace veltocam::platform {
class IniDatei;
}

namespace veltocam::components::filebrowser {

class OrdnerExplorerVT : public QTreeView, public DateiListeAnbindung {
    Q_OBJECT
public:
    explicit OrdnerExplorerVT(QWidget* parent = nullptr);
    ~OrdnerExplorerVT() override;

    // Properties of the host (see the header of this file).
    platform::IniDatei* IniDatei = nullptr; // not owned; settings go to the section named after the list
    bool ImDateiSystem = true;
    bool ImArchiv = false;
    QString ArchivDatei, ArchivUnterOrdner;
    QString ArchivEndungen;
    bool ZipEintraegeSichtbar = false;
    bool SystemOrdnerAusblenden = false;
    bool VersteckteOrdnerAusblenden = false;
    bool OrdnerOben = true;
    int ListenModus = 0;
    bool DateiTypFilter = false;
    std::array<bool, 9> DateiTypFilterAngewaehlt{true, false, false, false, false, false, false, false, false};
    QString FilterEndungen;
    QString FilterText;
    bool HinweiseAnzeigen = true;
    // Check boxes that mirror the selection (the hosts' option "CheckboxFuerSelektion").
    void SetzeCheckBoxen(bool an);
    bool AutoBreite = true;
    // Shows the notice of the header menu's "Spaltenbreite und Anordnung Standard"; a
    // message box unless the host or a test replaces it.
    std::function<void(const QString&)> Hinweis;

    // The shown folder with a trailing "/".
    const QString& AktOrdner() const { return aktOrdner_; }
    // Paths of the selected items (no navigation rows), in row order.
    QStringList AusgewaehltePfade() const;
    OrdnerListeModell& Modell() { return *modell_; }
    ShellNotify& Benachrichtigung() { return notify_; }

    void Initialisieren();
    // Lists a folder and watches it for changes.
    void ZeigeOrdner(const QString& ordner);
    // Lists the current folder again from scratch.
    void FuelleListe();
    // Brings the rows in line with the folder (see OrdnerListeModell::AktualisiereListe);
    // with nothing selected before, the new rows become selected, and a single new row
    // named like a new folder ("NEU...", "NEW...", "(NEU)", "(NEW)") opens for renaming.
    void AktualisiereListe(bool neuLesen);
    // Focuses and selects the first row named so (ignoring case); false when none is.
    bool MarkiereDatei(const QString& name);
    void GibRessourcenFrei();
    // After a language switch: column titles and navigation rows in the active language.
    Q_INVOKABLE void SprachTexte() { modell_->SprachTexte(); }

    // Settings: part 0 all, 1 listing options, 2 filters.
    void SichereEinstellungen(int teil);
    void LeseEinstellungen();
    // The column layout keys "Nr i" and "AutoBreite".
    void SichereLayout();
    void LeseLayout();
    // The layout text of one column ("Dateiname#P0#B250#T0#V1#D0#E").
    QString LayoutText(int spalte) const;

    // A click on a column header (Shift: always descending), as the header itself does.
    void KopfKlick(int spalte, bool shift, int datumModus = DatumNormal);
    // The header menu prepared for a column, as it opens; and carrying out its choice.
    QMenu* BereiteKopfMenueVor(int spalte);
    void KopfMenueWahl(int wahl, int spalte);
    // Folder sizes of the selected folders (Ctrl+F9) or of all folders.
    void BerechneOrdnerGroessen(bool nurAusgewaehlte);

    // Whether a row's name is being edited in place.
    bool BearbeitetGerade() const { return state() == QAbstractItemView::EditingState; }

    // The change notification's handler.
    void ShellNotifyAenderung(TShellNotifyEvent e, const QString& path1, const QString& path2);

    // The commands and the context menu (copy, cut, paste, delete, paste with automatic
    // renaming, names to the clipboard, extraction entries); the hosts call them from their
    // own menus and give "Vorschau" and the extraction entries their actions.
    DateiListeBefehle& Befehle() { return *befehle_; }
    // Shows the context menu at a screen point (the list's right click, the hosts' "Datei"
    // menus); false while a name is being edited.
    bool SetzeDateiMenue(const QPoint& globalerPunkt) { return befehle_->SetzeDateiMenue(globalerPunkt); }
    // Double click, Enter and Backspace: the default verb on the selected files; folders and
    // navigation rows go to the host (DoppelKlick), which shows the folder through the tree.
    void DoppelKlickAktion();
    // Drops files onto a folder row or the background (AktOrdner): moved, with Ctrl
    // copied; in an automatic-rename folder existing items get dated names first.
    // Returns the action carried out (Qt::IgnoreAction when nothing arrived).
    Qt::DropAction LegeAb(const QMimeData* daten, const QString& zielOrdner, bool kopieren);
    // The same with the action given: moved, copied or, for Qt::LinkAction, linked (links
    // need no renaming of what is there: they take a free name).
    Qt::DropAction LegeAb(const QMimeData* daten, const QString& zielOrdner, Qt::DropAction aktion);

    // DateiListeAnbindung
    QString aktOrdner() const override { return aktOrdner_; }
    QStringList ausgewaehltePfade() const override { return AusgewaehltePfade(); }
    int anzahlAusgewaehlt() const override;
    QString fokusPfad() const override;
    bool wirdUmbenannt() const override { return BearbeitetGerade(); }
    bool imDateiSystem() const override { return ImDateiSystem; }
    bool imArchiv() const override { return ImArchiv; }
    void aktualisiere() override { AktualisiereListe(true); }
    void starteUmbenennen() override;
    void markiereAusgeschnitten(const QStringList& pfade) override { modell_->MarkiereAusgeschnitten(pfade); }
    void waehleAlle(bool nachTyp) override;
    void waehleKeine() override;
    void kehreAuswahlUm() override;

signals:
    // OnClick: the focused or selected rows may have changed.
    void Klick();
    // The host's double-click handler: a folder, a link to one, or a navigation row was
    // double-clicked (or Enter/Backspace pressed); the focused row says which.
    void DoppelKlick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // The right button may start a drag: its context menu waits for the release.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void startDrag(Qt::DropActions erlaubt) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void setzeSpaltenNachOrdner();
    // the listing settings of the properties into the model
    void uebernehmeEinstellungen();
    void passeBreitenAn();
    void zeigeKopfMenue(const QPoint& pos);
    void markiereNeueObjekte();
    void aktualisiereNachAenderung();
    void setzeSortAnzeige();
    QString abschnitt() const;
    // The folder a drop at this point goes to: a folder row's path, the shown folder over
    // the background or a file; empty over a navigation row.
    QString ablageZiel(const QPoint& punkt) const;
    // The row whose column-0 cell holds the point; -1 when none does.
    int zeileImNamen(const QPoint& punkt) const;

    OrdnerListeModell* modell_;
    ShellNotify notify_;
    QString aktOrdner_;
    int naechsterKlick_ = 1;
    int letzteSortSpalte_ = 0;
    QMenu* kopfMenue_ = nullptr;
    QMenu* datumMenue_ = nullptr;
    QList<QAction*> spaltenEintraege_;
    QAction* weitereSpalten_ = nullptr;
    QAction* optimaleBreite_ = nullptr;
    QAction* standardBreite_ = nullptr;
    std::map<int, int> breitenVorAnpassung_;
    // change handling
    QTimer aenderungsTimer_;   // 300 ms after the last create: select the new items
    QTimer nachlaufTimer_;     // a refresh held back by the 200 ms pause, done when it ends
    QElapsedTimer uhr_;
    qint64 sperreBis_ = 0;
    bool ausstehendNeuLesen_ = false;
    bool neueMarkieren_ = false;
    RechtsZiehen rechts_;
    QStringList neuePfade_;
    std::unique_ptr<DateiListeBefehle> befehle_;
};

} // namespace veltocam::components::filebrowser

#pragma once

// The folder tree of the file browser: the folders from the top-level places (the home
// folder and the file-system root) down, each folder's subfolders read only when it is
// opened, following changes on disk, with a back and forward history, an address box, the
// folder's context menu, copy, cut, paste, delete, in-place renaming and drag and drop.

#include "components/filebrowser/address_history.h"
#include "components/filebrowser/context_menu.h"
#include "components/filebrowser/file_operations.h"

#include <QAbstractItemModel>
#include <QFileIconProvider>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTreeView>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;

namespace veltocam::components {

// One folder of the tree.
struct OrdnerKnoten {
    QString Pfad;  // absolute, without a trailing slash ("/" for the root)
    QString Name;  // shown name
    OrdnerKnoten* Eltern = nullptr;
    std::vector<std::unique_ptr<OrdnerKnoten>> Kinder;
    bool KinderGelesen = false;
    bool Behalten = false; // added to reach a path; a refresh keeps it while it exists
};

class PathExplorerModell : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit PathExplorerModell(QObject* eltern = nullptr);

    // The top-level places; the default is the home folder and the file-system root.
    void setzeOrte(const QStringList& pfade);
    // The home folder and the file-system root are named in the active language: after a
    // language switch their names are taken again.
    void OrtNamenNeu();
    bool VersteckteOrdnerAusblenden = false;
    QStringList AutoUmbenennenOrdner;
    DateiUhr uhr = [] { return QDateTime::currentDateTime(); };

    OrdnerKnoten* knoten(const QModelIndex& index) const;
    QModelIndex index(const OrdnerKnoten* knoten) const;
    // The node of the path; with hinzufuegen, missing nodes on the way are read or added
    // (and kept). None when the folder does not exist or lies below no place.
    OrdnerKnoten* findeKnoten(const QString& pfad, bool hinzufuegen);
    // Brings the node's subfolders in line with the disk (AktualisiereKnoten).
    void aktualisiereKnoten(OrdnerKnoten* knoten, bool rekursiv);
    // A folder was renamed on disk: the node and its subtree take the new path.
    void benenneKnoten(OrdnerKnoten* knoten, const QString& neuerPfad);
    const std::vector<std::unique_ptr<OrdnerKnoten>>& orte() const { return orte_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // Before a node (and its subtree) leaves the tree.
    void knotenEntfernt(const QString& pfad);
    // A folder got a new name (in place or after a drop).
    void knotenBenannt(const QString& alterPfad, const QString& neuerPfad);
    // A file operation of the tree (rename, drop) failed; one text per item.
    void operationFehlgeschlagen(const QStringList& fehler);

private:
    QStringList unterordner(const QString& pfad) const;
    void leseKinder(OrdnerKnoten* knoten);
    static QString ortName(const QString& pfad);
    OrdnerKnoten* fuegeKindEin(OrdnerKnoten* eltern, const QString& name, bool behalten);
    void entferneKind(OrdnerKnoten* eltern, std::size_t position);
    void beobachte(const QString& pfad);
    void ordnerGeaendert(const QString& pfad);

    std::vector<std::unique_ptr<OrdnerKnoten>> orte_;
    QFileIconProvider icons_;
    QFileSystemWatcher waechter_;
};

class TPathExplorerVT : public QTreeView {
    Q_OBJECT
public:
    explicit TPathExplorerVT(QWidget* eltern = nullptr);

    PathExplorerModell& modell() { return modell_; }

    // The address box; set before Initialisieren.
    QComboBox* AdressListe = nullptr;
    bool VersteckteOrdnerAusblenden = false;
    // The hosts' option "SystemOrdnerAusblenden" (Linux has no protected system folders to hide).
    bool SystemOrdnerAusblenden = false;
    // A folder that becomes the current one opens to its subfolders (option "OrdnerAutoExpand").
    bool OrdnerAutoExpand = false;
    QStringList AutoUmbenennenOrdner;

    // Sets the tree up and opens the top-level places.
    void Initialisieren();

    // Opens the tree along the path and makes its folder current; false when the path
    // does not name an existing folder.
    bool GeheZuPfad(const QString& pfad);

    // The current folder: path with a trailing "/", its name, and always in the file system.
    QString AktOrdner() const;
    QString AktOrdnerName() const;
    bool ImDateiSystem() const { return aktuell() != nullptr; }
    bool ImArchiv() const { return false; }

    // History (entry 0 of the back list is the current folder).
    void VerlaufZurueck(int i);
    void VerlaufVor(int i);
    const OrdnerVerlauf& verlauf() const { return verlauf_; }
    void FuelleAdressListe();

    // The folder's context menu and its commands.
    QMenu& knotenMenue() { return knotenMenue_; }
    QAction* knotenEintrag(const char* name) const;
    MenuContext& menuContext() { return menue_; }
    bool bereiteMenueVor();
    bool SetzeDateiMenue(const QPoint& globalerPunkt);
    void Kopieren();
    void Ausschneiden();
    void Einfuegen();
    void Loeschen();
    void EinfuegenAutoUmbenennen(bool mitSender);
    bool verbFilter(const QString& verb);
    // F5: the current folder's subtree read again.
    void aktualisiereAktuellen();

signals:
    // The current folder changed (the host shows it in the list).
    void OnChange(const QString& aktOrdner);
    // The user typed the path of a file into the address box (the host marks it).
    void OnFokusDatei(const QString& dateiName);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    // The right button may start a drag: its context menu waits for the release.
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void contextMenuEvent(QContextMenuEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void startDrag(Qt::DropActions erlaubt) override;
    // Dropping moves, with Ctrl copies, with Ctrl and Shift links; a drag with the right
    // button asks at the drop what to do.
    void dragEnterEvent(QDragEnterEvent* ereignis) override;
    void dragMoveEvent(QDragMoveEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;

private:
    OrdnerKnoten* aktuell() const;
    void macheAktuell(OrdnerKnoten* knoten);
    void adresseEingegeben(const QString& text);
    // Makes the history's folder current without a new history entry.
    void geheImVerlauf(const std::optional<QString>& ziel);
    void baueKnotenMenue();
    // Runs the verb on the current folder as an item of its parent; beeps when it fails.
    bool verbAufKnoten(const char* verb);

    PathExplorerModell modell_;
    OrdnerVerlauf verlauf_;
    MenuContext menue_;
    QMenu knotenMenue_;
    bool initialisiert_ = false;
    bool imVerlauf_ = false;
    RechtsZiehen rechts_;
    bool fuelltAdressen_ = false;
    QString letzterAktueller_;
};

} // namespace veltocam::components

#pragma once

// The Hurco block table of the CNC page: the tree view "TabelleH" over the block tree with the
// own drawing of column "Daten", the row clicks that mark the CNC picture, the switch between
// NC text and table ("BitBtnHurcoT"), the choice of the default program ("BitBtn13"), and the
// update bracket (hourglass, model reset) around reading, building and saving.

#include <QAbstractItemModel>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

#include "nc/hurco/hurco_builder.h"
#include "nc/hurco/hurco_program.h"
#include "nc/hurco/hurco_table_model.h"
#include "shell/placement.h"

class QLineEdit;
class QPlainTextEdit;

namespace veltocam::contour {

class TVELTOKontur;

// The block tree as a Qt item model; the header data can be set (language switch).
class THurcoItemModell : public QAbstractItemModel {
    Q_OBJECT
public:
    // The static text of a row (grey, after the text of column "Daten").
    static constexpr int StatischRolle = Qt::UserRole + 1;

    explicit THurcoItemModell(nc::THurcoBaum& baum, QObject* eltern = nullptr);

    QModelIndex index(int zeile, int spalte, const QModelIndex& vater = {}) const override;
    QModelIndex parent(const QModelIndex& kind) const override;
    int rowCount(const QModelIndex& vater = {}) const override;
    int columnCount(const QModelIndex& vater = {}) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int spalte, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
    bool setHeaderData(int spalte, Qt::Orientation richtung, const QVariant& wert, int rolle = Qt::EditRole) override;

    const nc::THurcoKnoten* Knoten(const QModelIndex& index) const;
    QModelIndex IndexVon(const nc::THurcoKnoten* knoten, int spalte = 0) const;

    void BeginneAenderung() { beginResetModel(); }
    void BeendeAenderung() { endResetModel(); }

private:
    nc::THurcoBaum& baum_;
    nc::THurcoTabellenModell tabelle_;
};

// Draws column "Daten" character by character: the cell's alignment, vertical centring, lines
// broken at CR/LF, clipping, right-to-left; underlined in the hot-track colour under the
// mouse; the static text follows in grey, at least 170 pixels from the cell's left edge.
class THurcoDatenDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int StatischerAbstand = 170;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The measuring pass: the rectangle the text and the static text need.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QColor HotTrackFarbe = QColor(128, 0, 0); // maroon
    QColor StatischFarbe = Qt::gray;
    bool Abschneiden = true;
};

// The table with its buttons and the steps that fill it. The window's values come in through
// the hooks; without them the steps do nothing and report false.
class THurcoTabelle : public QTreeView {
    Q_OBJECT
public:
    explicit THurcoTabelle(QWidget* eltern = nullptr);
    ~THurcoTabelle() override;

    nc::THurcoBaum Baum;
    nc::THurcoDefinitionen Definitionen;
    THurcoItemModell* Modell() const { return modell_; }

    // The memo the table switches with (Memo1NCP), and the edit of the default program.
    QPlainTextEdit* Memo = nullptr;
    QLineEdit* EditBHurcoDefaultD = nullptr;
    // Both are placed into the window's pages (see HurcoTabelleEinsetzen).
    QPointer<QPushButton> BitBtnHurcoT;
    QPointer<QPushButton> BitBtn13;

    // The window's values for the builder, the CNC file name (the memo's hint), the refresh of
    // the memo's status line (rebuilds the CNC picture from a changed text), the marking of
    // the picture elements of a row, and the file dialog of "Datei auswählen".
    std::function<nc::THurcoBauDaten()> BauDaten;
    std::function<QString()> CNCDateiName;
    std::function<void()> CNCStatusNeu;
    std::function<void(const nc::THurcoKnoten&)> ZeileMarkieren;
    std::function<QString(const QString& filter, const QString& start)> DateiWaehlen;
    // Messages of reading, building and saving (boxes by default).
    nc::IHurcoMeldungen* Meldungen = nullptr;

    // Reads the default program named by EditBHurcoDefaultD with its ".FUN" definitions.
    bool TabelleHDefaultDateiLesen();
    // Builds the program for the CNC file between the default program's markers.
    bool TabelleHErstellenHurco(const QString& cncDatei);
    // Saves as a Hurco file in form 1 or 2 (the post-processor type); false when nothing was written.
    bool TabelleHDateiSichernHurco(const QString& datei, int form);

    void BitBtnHurcoTClick();
    void BitBtn13Click();

    // The column titles ("Zeile", "Daten", "Bemerkung" in the active language).
    void SetzeSpaltenTitel(const QString& zeile, const QString& daten, const QString& bemerkung);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void zeileGewaehlt(const QModelIndex& index);
    THurcoItemModell* modell_ = nullptr;
    std::unique_ptr<nc::IHurcoMeldungen> boxen_;
};

// The update bracket of the table: the model is reset and the hourglass shows until the end of
// the scope, whatever happens inside.
class THurcoAktualisierung {
public:
    explicit THurcoAktualisierung(THurcoTabelle& tabelle);
    ~THurcoAktualisierung();
    THurcoAktualisierung(const THurcoAktualisierung&) = delete;
    THurcoAktualisierung& operator=(const THurcoAktualisierung&) = delete;

private:
    THurcoTabelle& tabelle_;
};

// Puts the table and "BitBtnHurcoT" onto the CNC page beside Memo1NCP and "BitBtn13" below the
// edit of the default program. The table is found later by its name "TabelleH".
THurcoTabelle* HurcoTabelleEinsetzen(TVELTOKontur& fenster);

} // namespace veltocam::contour

#pragma once

// The levels tree TabelleEbenen at the bottom of the "Selektion" tab: one row per level, under
// it one row per selection and under each selection its CNC lists and pocket. A click or a
// navigation key makes the row's level and selection current; a drag reorders levels or the
// selections of one level; the popup menu PopupMenuTEbenen offers the level and selection
// commands. The tree holds no data of its own and follows the job after every change.

#include "contour/editing/levels_tree.h"

#include <QTreeView>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include <string>

class QMenu;
class QStandardItemModel;

namespace veltocam::contour {

class TVELTOKontur;

// Item data roles of the rows: kind, level index and selection index of column 0's item, and
// the icon number of the row.
inline constexpr int BaumRolleArt = Qt::UserRole + 1;
inline constexpr int BaumRolleEbene = Qt::UserRole + 2;
inline constexpr int BaumRolleSelektion = Qt::UserRole + 3;
inline constexpr int BaumRolleIcon = Qt::UserRole + 4;

// What the rows of each selection showed when the model was last brought in line with the
// level list: the values of the selection its rows are made of. A selection whose values are
// the same again keeps its rows as they are, without their texts being made and compared, so
// that a pick among thousands of selections touches only the rows it changed.
struct TEbenenBaumStand {
    struct TSelektion {
        std::int32_t Knopf = 0, Art = 0, Laufnummer = 0;
        std::uint8_t Befehlstyp = 0, TascheBerechnet = 0, Zyklus = 0, Option7 = 0, AlsG40 = 0;
        std::string Beschreibung;
        // Element counts of the entry, pocket and three CNC lists; -1 where a list is missing.
        std::array<std::int64_t, 5> Listen{};
        bool operator==(const TSelektion&) const = default;
    };
    // Values every row depends on: row height, language, the drilling cycles' words.
    struct TAllgemein {
        int ZeilenHoehe = -1;
        int Sprache = -1;
        std::array<std::string, 7> ZyklusWorte;
        bool operator==(const TAllgemein&) const = default;
    };
    TAllgemein Allgemein;
    // Per level, per selection row.
    std::vector<std::vector<TSelektion>> Ebenen;
    void Vergessen() { *this = {}; }
};

// Brings the rows of the model in line with the level list: rows whose texts, data and look
// stay the same are left alone, changed ones are updated in place, rows are added or removed
// only where levels, selections or their lists came or went.
// ZeilenHoehe, when above 0, is given to the rows below the levels as their height. With a
// Stand (kept for this model from one call to the next) only the rows of selections whose
// values changed since the last call are compared and updated.
void EbenenBaumAbgleichen(QStandardItemModel& Modell, const drawing::TEbenenListe& Ebenen,
                          const std::function<std::string(int)>& ZyklusWort, int ZeilenHoehe = 0,
                          TEbenenBaumStand* Stand = nullptr);

class TEbenenBaum final : public QTreeView {
public:
    explicit TEbenenBaum(TVELTOKontur& Fenster);

    // The guard: while 99 the tree does not move its focus to the current position.
    int Tag = 0;
    QMenu* PopupMenuTEbenen = nullptr;
    // The cycle word of drilling cycle 1 to 6 for the command text of a "G1" selection; empty
    // (or unset) shows "G1".
    std::function<std::string(int)> ZyklusWort;

    QStandardItemModel& Modell() const { return *modell_; }
    // The height of a row below the levels as the view's delegate measures it (font and style).
    int ZeilenHoehe();
    void TabelleEbenenSetzeNodeBaum();
    void TabelleEbenenSetAktPos();
    // The column texts of every row read again from the job (depths stored into a level,
    // counts); the rows themselves stay.
    void TabelleEbenenTexteAuffrischen();
    // The focused row becomes current. MausX: the click's x in viewport coordinates; negative
    // when the call comes without a click (keys, popup).
    void TabelleEbenenClick(int MausX);
    // A drop of the dragged row at a target; refused drops beep.
    void TabelleEbenenDragDrop(const TBaumPos& Gezogen, const TBaumPos* Ziel, TAblegeArt Art, bool UnterKopf,
                               bool Kopieren);
    void alleKnotenErweitern1Click();
    void alleKnotenReduzieren1Click();
    // Enables, shows and hides the menu items for the focused row.
    void PopupMenuTEbenenPopup();
    // The row of a position, or an invalid index.
    QModelIndex ZeilenIndex(const TBaumPos& Pos) const;
    static TBaumPos PosVon(const QModelIndex& Index);

protected:
    void mousePressEvent(QMouseEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;
    void keyReleaseEvent(QKeyEvent* E) override;
    void dragMoveEvent(QDragMoveEvent* E) override;
    void dropEvent(QDropEvent* E) override;
    void contextMenuEvent(QContextMenuEvent* E) override;
    void changeEvent(QEvent* E) override;

private:
    void baueMenue();
    void alleKnoten(bool Erweitern);
    void nachBefehl();
    void signalton() const;
    TAblegeArt ablegeArt() const;

    TVELTOKontur& fenster_;
    QStandardItemModel* modell_ = nullptr;
    TEbenenBaumStand stand_;
    int zeilenHoehe_ = 0;
    // The menu's commands in the order of BaumMenue, and "Ebene dauerhaft einblenden".
    std::vector<QAction*> menueBefehle_;
    QAction* dauerhaft_ = nullptr;
    int mausX_ = -1;
    bool klick_ = false;
};

// Builds the tree on the "Selektion" tab and lets the window's services rebuild it.
void EbenenBaumEinsetzen(TVELTOKontur& Fenster);

// The window's levels tree, none before it is built.
TEbenenBaum* EbenenBaumVon(TVELTOKontur& Fenster);

} // namespace veltocam::contour

#pragma once

// The free contour panel of the contour window's "Selektion" page (PanelSelectFreieKontur): the
// point table, the point and radius fields, the description, the three mouse modes, the
// command tool bar ToolBarFK and the face-milling tool bar ToolBarFKPL, over the editor core
// TFreieKontur. The page's buttons "P.-Neu" and "Planen" and the selection bar's "P.-Bea" open
// it; while it is open the drawing view's clicks on the page go to the editor.

#include "contour/editing/free_contour.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QTableView;
class QToolBar;
class QToolButton;

namespace veltocam::components {
class TZEdit;
}

namespace veltocam::contour {

class TKonturDokument;
class TVELTOKontur;
class TObjektWerkzeugeDlg;

// The point table's model: rows and cells from the editor, column titles settable (the
// language switch gives them their texts).
class TFreieKonturModell : public QAbstractTableModel {
public:
    TFreieKonturModell(const TFreieKontur& Editor, QObject* Eltern);
    int rowCount(const QModelIndex& Eltern = {}) const override;
    int columnCount(const QModelIndex& Eltern = {}) const override;
    QVariant data(const QModelIndex& Index, int Rolle) const override;
    QVariant headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const override;
    bool setHeaderData(int Abschnitt, Qt::Orientation Richtung, const QVariant& Wert, int Rolle = Qt::EditRole) override;
    void Neu();

private:
    const TFreieKontur& editor_;
    QStringList koepfe_;
};

class TFreieKonturPanel : public QWidget, public IFreieKonturDialoge {
public:
    explicit TFreieKonturPanel(TVELTOKontur& Fenster);
    ~TFreieKonturPanel() override;

    TFreieKontur& Editor() { return *editor_; }

    QTableView* TabelleSelectFreieKontur = nullptr;
    TFreieKonturModell* Modell = nullptr;
    QLabel* LabelFreieKontur = nullptr;
    QLabel* LabelFKPLSchnittbreite = nullptr;
    QLabel* LabelFKPLSchnittbreiteIst = nullptr;
    QLabel* LabelFKRadius1 = nullptr;
    QLabel* LabelFKRadius2 = nullptr;
    components::TZEdit* ZEditFKX = nullptr;
    components::TZEdit* ZEditFKY = nullptr;
    components::TZEdit* ZEditFKR1 = nullptr;
    components::TZEdit* ZEditFKR2 = nullptr;
    components::TZEdit* ZEditFKPLSchnittbreite = nullptr;
    QComboBox* CComboBoxFKBeschr = nullptr;
    QToolBar* ToolBarFK = nullptr;
    QToolBar* ToolBarFKPL = nullptr;
    QToolButton* ToolButtonFKFertigNeu = nullptr;
    QToolButton* ToolButtonFKTaschen = nullptr;

    // Opening from the page's buttons; the focused row of the levels tree chooses the list of
    // "P.-Bea".
    void ToolButtonS8Click();
    void ToolButtonSS11Click();
    bool ToolButtonS9Click();
    // Cancels an open editing (the window's reset before a load).
    void Abbrechen();
    // Shows the editor's state: panel, table, fields, tool bars.
    void Zeigen();
    // A press in the drawing view (less the zero point) while the panel is open.
    void Maus(drawing::Extended X, drawing::Extended Y, Qt::KeyboardModifiers Tasten);
    // A command of the tool bars by the button's object name, with the Shift state.
    void Befehl(const QString& Knopf, bool Shift);

    // The table's popup menu with the items that apply now.
    QMenu* PopupMenuTFreieKonturPopup();

    // Called once the n-gon dialog is on screen (the tests answer it here).
    std::function<void(TObjektWerkzeugeDlg&)> NEckBeimZeigen;
    // Told by Zeigen whether the editor is open (the page's tools panel gives way to it).
    std::function<void(bool Offen)> OffenGezeigt;
    // The radius query; the program's input box when unset.
    std::function<bool(const std::string& Titel, const std::string& Frage, std::string& Text)> Abfrage;

    // IFreieKonturDialoge
    bool TextAbfrage(const std::string& Titel, const std::string& Frage, std::string& Text) override;
    void NEckDialog(const TFKNEckAufruf& Aufruf) override;

private:
    void baue();
    void oeffnen();
    void klick(bool MitSender);
    void punktFeldGeaendert(components::TZEdit* Feld);
    void radiusFeldGeaendert(components::TZEdit* Feld);
    // Highlights the focused point and its two elements; Scrollen moves the view to the point.
    void markiere(bool Scrollen = false);

    TVELTOKontur& f_;
    // The document (kept while the panel lives: the window's members go before its children)
    // and its editor.
    std::shared_ptr<TKonturDokument> dokument_;
    TFreieKontur* editor_ = nullptr;
    bool zeigt_ = false;
    QWidget* bearbeitet_ = nullptr; // the field the user is typing in
    QMenu* popup_ = nullptr;
    // The command buttons of both tool bars by their command (the name they were made with) and
    // the mouse mode buttons in the order of the modes.
    QHash<QString, QToolButton*> befehlsKnoepfe_;
    std::vector<QToolButton*> modusKnoepfe_;
    // The five checkable planning buttons, in the order of their tags 1..5.
    std::vector<QToolButton*> plKnoepfe_;
    QToolButton* befehlsKnopf(const QString& befehl) const { return befehlsKnoepfe_.value(befehl); }
};

// Makes the panel on the "Selektion" page, its three opening buttons and the view's click hook.
void FreieKonturEinsetzen(TVELTOKontur& Fenster);

// The list "P.-Bea" edits: the tool path or pocket of the levels tree's focused row when that
// row belongs to the current selection, else the selection's elements.
TFKListenWahl BaumListenWahl(TVELTOKontur& Fenster);

// The window's panel; none before FreieKonturEinsetzen.
TFreieKonturPanel* FreieKonturPanel(TVELTOKontur& Fenster);

// Cancels the free contour editing when it is open (the reset before a load).
void FreieKonturAbbrechen(TVELTOKontur& Fenster);

} // namespace veltocam::contour

#pragma once

// The "&Objekte" page of the contour window: the object table (one row per element of the
// drawing's main list), the object clipboard shared by all contour windows, cut, copy, paste
// and delete with their history entries, sorting, "Rück" and "Wied", and loading further DXF,
// SEL and NC files into the open drawing. The page implements IObjektEditor, through which the
// object editor's tools reach the drawing, the table and the history.

#include "contour/window/object_editor.h"
#include "drawing/records.h"

#include <QAbstractTableModel>
#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QScrollArea;
class QTableView;
class QToolButton;
class QWidget;

namespace veltocam::contour {

class TKonfigSelektionsAenderung;
class TKopfleiste;
class TObjektEbenenWahl;
class TObjektFormWerkzeuge;
class TObjektNeu;
class TObjektPanels;
class TObjektTransformPanel;
class TVELTOKontur;
class TKonturDokument;

// The cell text of an element in the object table: column 0 number, 1 type, 2 position
// relative to the offset (OffX, OffY). A cell's second line follows "\n".
QString ObjektZellText(const drawing::TIntDxfEntity& E, int Zeile, int Spalte, double OffX, double OffY);

// The table's status text: "Objekt 8 von 12  (2 markiert)" with a focused row (the marked
// count only when more than one row is marked), "12 Objekt(e)" without.
QString ObjektStatusText(int Fokus, int Zeilen, int Markiert);

// The program's object clipboard: one list shared by all contour windows, kept with the main
// window (freed with it); without a main window it lives with the application.
drawing::TEntityListe& ObjektZwischenablage();

// The object table's model: Zeilen() rows over the drawing's main list, three columns, header
// titles that the language switch may replace.
class TObjektTabellenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    TObjektTabellenModell(std::function<const drawing::TEntityListe*()> Liste,
                          std::function<void(double& X, double& Y)> Offset, QObject* Eltern);

    int rowCount(const QModelIndex& Eltern = {}) const override;
    int columnCount(const QModelIndex& Eltern = {}) const override;
    QVariant data(const QModelIndex& Index, int Rolle) const override;
    QVariant headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const override;
    bool setHeaderData(int Abschnitt, Qt::Orientation Richtung, const QVariant& Wert, int Rolle) override;

    // Row count := n (the model is reset when it changes, else every cell is refreshed).
    void SetzeZeilen(int n);
    int Zeilen() const { return zeilen_; }

private:
    std::function<const drawing::TEntityListe*()> liste_;
    std::function<void(double& X, double& Y)> offset_;
    QStringList koepfe_;
    int zeilen_ = 0;
};

class TKonturObjekte : public QObject, public IObjektEditor {
    Q_OBJECT
public:
    // Builds the page inside the window's TabSheetObjekte.
    explicit TKonturObjekte(TVELTOKontur& Fenster);
    ~TKonturObjekte() override;

    // ---- the page's parts (the editor's tool units place their widgets here) ----
    TKopfleiste* ToolBarSSNeu1() const { return toolBar_; }
    QWidget* PanelSSNeuEdit() const { return panelEdit_; }
    QWidget* PanelSSNeuVerschDrehen() const { return panelVerschDrehen_; }
    QWidget* PanelSWNeu = nullptr;
    QWidget* PanelSSNeuKopf = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QTableView* TabelleSSNeuObjekte = nullptr;
    TObjektTabellenModell* Modell = nullptr;
    QMenu* PopupMenuTabelleObjekte = nullptr;
    QToolButton* Rueckgaengig1 = nullptr;
    QToolButton* Wiederholen1 = nullptr;
    QToolButton* ToolButtonSSNeuStrgX = nullptr;
    QToolButton* ToolButtonSSNeuStrgC = nullptr;
    QToolButton* ToolButtonSSNeuStrgV = nullptr;
    QToolButton* ToolButtonSSNeuDel = nullptr;
    QToolButton* ToolButtonSSNeuGroesse = nullptr;
    QToolButton* ToolButtonSSNeuDateiNachLaden = nullptr;

    // ---- IObjektEditor ----
    drawing::TDxf& Zeichnung() override;
    double OffsetX() const override;
    double OffsetY() const override;
    std::vector<int> MarkierteZeilen() const override;
    int FokusZeile() const override;
    void TabelleZeilenSetzen() override;
    bool TabelleSSNeuObjekteSetAktPos(int Zeile, bool Hinzufuegen, bool Fokus) override;
    void TabelleSSNeuObjekteMarkieren(const std::vector<int>& Zeilen, bool Hinzufuegen) override;
    void TabelleSSNeuObjekteClick() override;
    void TabelleFokussieren() override;
    void DrawSelectedEntityTabelleSSNeuObjekte() override;
    drawing::TIntDxfEntity* AktNewSSEntity() const override { return aktNewSSEntity_; }
    void SetzeAktNewSSEntity(drawing::TIntDxfEntity* Element) override { aktNewSSEntity_ = Element; }
    void SetzeSSNeuPanelundFelderNachAktNewSSEntity(bool Reset) override;
    void SetzeEbeneDataSelectListEntityPointerNIL(drawing::TIntDxfEntity* Element) override;
    void ToolButtonSSNeuGroesseClick() override;
    void ZeichnungGeaendert() override;
    TVerlaufListen& Verlauf() override;

    // ---- the table ----
    // The row the next marking acts on (-1 none).
    int Tag = -1;
    QString TabelleSSNeuObjekteGetText(int Zeile, int Spalte) const;
    // Status text of the table into the main window's status line.
    void TabelleSSNeuObjekteChange();
    // Heights of the page's inner panels.
    void TabSheetObjekteResize();
    // Before another file is loaded: no rows, no current object, Tag -1.
    void TabelleLeeren();
    // The main list was changed outside the object editor (objects made from engraving items or
    // free contours): the history no longer fits it and the table takes the list's rows.
    void ZeichnungAussenGeaendert();
    // The page was shown: status, current object, marks and highlight.
    void SeiteGezeigt();
    // The window's idle update: the clipboard buttons by the active control, the history
    // buttons with their hints.
    void Leerlauf();
    // The short cuts while the table is the active control; true when the key was taken.
    bool TabellenTaste(int Taste, Qt::KeyboardModifiers Tasten);

    // ---- clipboard ----
    void ToolButtonSSNeuStrgXClick();
    void ToolButtonSSNeuStrgCClick();
    void ToolButtonSSNeuStrgVClick();
    void ToolButtonSSNeuDelClick();

    // Sorting (Modus 0 reverse, 1 type, 2 start point, 3 marks; Richtung 1 descending, 2
    // ascending); one history entry gives the order back.
    void ObjekteSortierenClick(int Richtung, int Modus);

    // ---- history ----
    void Rueckgaengig1Click();
    void Wiederholen1Click();

    // ---- loading further files ----
    void ToolButtonSSNeuDateiNachLadenClick();
    // Loads the files in turn (as the dialog's choice); true when objects were added.
    bool DateiNachLaden(const QStringList& Dateien);

    // ---- hooks ----
    // The files chosen in the open dialog (the dialog by default; tests put their own).
    std::function<QStringList(const QString& Filter, const QString& Ordner)> DateiWahl;
    // The error report (number, place, message); the program's by default.
    std::function<void(int Nummer, const QString& Wo, const QString& Was)> Fehlerbericht;
    std::function<void()> Signalton;

    // ---- the editor's tools placed on the page (ObjektEditorEinsetzen) ----
    TObjektNeu* Neu = nullptr;
    TObjektPanels* Panels = nullptr;
    TObjektTransformPanel* Transforme = nullptr;
    TObjektEbenenWahl* EbenenWahl = nullptr;
    TKonfigSelektionsAenderung* KonfigAenderung = nullptr;
    TObjektFormWerkzeuge* Formen = nullptr;

protected:
    bool eventFilter(QObject* Objekt, QEvent* E) override;

private:
    void bauen();
    QToolButton* knopf(const char* Name, const char* Text, const char* Hinweis, void (TKonturObjekte::*Klick)());
    void baueSortierMenue();
    // The steps after cut and delete (also after an error): row count, marks, current object.
    void nachEntfernen(int Erste);
    // Cut (Ausschneiden) or delete the marked rows with their history entry.
    void entferneMarkierte(bool Ausschneiden);
    void zeigeVerlaufErgebnis(const TVerlaufErgebnis& Ergebnis);
    // "Rück" (Zurueck) or "Wied".
    void verlaufSchritt(bool Zurueck);
    // The window's document, which the commands change.
    TKonturDokument& dokument();
    void beep();
    QString sprach(int Nummer, const char* Deutsch) const;
    bool tabelleAktiv() const;

    TVELTOKontur& f_;
    TKopfleiste* toolBar_ = nullptr;
    QWidget* panelEdit_ = nullptr;
    QWidget* panelVerschDrehen_ = nullptr;
    drawing::TIntDxfEntity* aktNewSSEntity_ = nullptr;
};

// Places the object editor's tools on the window's "&Objekte" page and joins them to the page:
// the new-object buttons and the shape tools on ToolBarSSNeu1, the arc and line panels in
// PanelSSNeuEdit, the transforms with the creation options and the level choice in
// PanelSSNeuVerschDrehen, the drawing view's object hooks. Called once by the window.
void ObjektEditorEinsetzen(TVELTOKontur& Fenster);

} // namespace veltocam::contour

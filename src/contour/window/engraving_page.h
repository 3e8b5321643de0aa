#pragma once

// The page "&Beschriftung" of the contour window: the engraving items in ListBoxZAB, the text
// and the fields of the current item, and the commands "Neu", "Neu von Objekt", "Löschen",
// "Objekte", "Ersetzen", "Datum", "Name", "ø", "Kursiv", "Fett" and the font choice. The
// items and their rules live in nc::TBeschriftungsModell; the page shows them and hands the
// window's parts (drawing, marked element, NC program) in through hooks.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contour/window/contour_window_field_rings.h"
#include "drawing/tdxf.h"
#include "nc/engraving/engraving_list.h"
#include "shell/placement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace veltocam::contour {

class TVELTOKontur;

class TBeschriftungsPanel : public QWidget {
    Q_OBJECT
public:
    // The page over the given items, or over items of its own (with the system's fonts).
    explicit TBeschriftungsPanel(nc::TBeschriftungsModell& modell, QWidget* eltern = nullptr);
    explicit TBeschriftungsPanel(QWidget* eltern = nullptr);
    ~TBeschriftungsPanel() override;

    nc::TBeschriftungsModell& Modell() { return m_; }

    // The window's values the stroke rebuild reads (tool table, engraving tool, plate, ...);
    // asked before every rebuild.
    std::function<void(nc::TBeschriftungsUmgebung&)> UmgebungFuellen;
    // The drawing the strokes are shown in and that "Objekte" adds to.
    std::function<drawing::TDxf*()> Zeichnung;
    // The element marked by a click in the drawing view (none: nullptr).
    std::function<const drawing::TIntDxfEntity*()> MarkiertesElement;
    // The font of a text element's style in the drawing's font table (empty: none).
    std::function<std::string(const drawing::TIntDxfEntity&)> SchriftVonStil;
    // Empties undo and redo ("Objekte"); the window's undo lists plug in here.
    std::function<void()> UndoLeeren;
    // Redraws the drawing view; scrolls the view to the current item.
    std::function<void()> Neuzeichnen;
    std::function<void()> ZeigeAktuelleBeschriftung;
    // Engraving on/off on the defaults page follows the list (off once the last item is gone).
    std::function<void(bool)> BeschriftungEin;
    // The name of the file loaded into the window ("Name").
    std::function<QString()> DateiName;
    // "Ersetzen": the NC words, the new engraving block made by the window's writer, the
    // numbering switch "In allen Zeilen", and what follows the change of the program
    // (status line, page CNC, new CNC picture).
    std::function<nc::TNCAusgabe*()> NCAusgabe;
    std::function<std::vector<std::string>()> NeuerBlock;
    std::function<bool()> InAllenZeilen;
    std::function<void()> NachErsetzen;
    QPlainTextEdit* Memo1NCP = nullptr;
    // Message boxes (the program's by default).
    std::function<void(const QString& text, shell::TMsgDlgType typ)> Meldung;

    // Shows the list and the current item as the model has them.
    void Anzeigen();
    // The items as a project or variant file holds them (text, parameter text), rebuilt and
    // shown; the page shows the first one.
    void BeschriftungenSetzen(const std::vector<std::pair<std::string, std::string>>& eintraege);
    // "Ersetzen" is shown once a CNC file is loaded into the window.
    void SetzeErsetzenSichtbar(bool sichtbar);
    // The page icon: a marker while the list has items.
    bool HatIcon() const;
    // Shows or removes the icon of the page holding the panel.
    void SeitenSymbolZeigen();

    void SpeedButton4Click();  // "Neu"
    void SpeedButton11Click(); // "Neu von Objekt"
    void SpeedButton5Click();  // "Löschen"
    void SpeedButton16Click(); // "Objekte"
    void SpeedButton10Click(); // "Ersetzen"
    void SpeedButton1Click();  // "Datum"
    void SpeedButton2Click();  // "Name"
    void SpeedButton3Click();  // "ø"
    void SpeedButton9Click();  // "Kursiv"
    void SpeedButton8Click();  // "Fett"
    void FontComboBox1Change();
    void ListBoxZABClick();
    // The window's fields the strokes depend on changed: every item's strokes are rebuilt and
    // shown.
    void EditZTextChange();
    // The engraving tool of the defaults page changed: the width field takes the tool's groove
    // width and every item is rebuilt.
    void GravurWerkzeugGeaendert();
    // A cell of the defaults page's engraving grid was chosen or edited in the row of item
    // Eintrag: that item becomes current and the engraving is rebuilt; other rows do nothing.
    // The focus stays where it is.
    void GitterZeileGewaehlt(int Eintrag);

    QListWidget* ListBoxZAB = nullptr;
    QPlainTextEdit* EditZText = nullptr;
    QComboBox* FontComboBox1 = nullptr;
    QLineEdit *ZEditZSH = nullptr, *ZEditZLD = nullptr, *ZEditZLinks = nullptr, *ZEditZOben = nullptr,
              *ZEditTRueckzug = nullptr, *ZEditTWinkel = nullptr, *ZEditTOffset = nullptr, *ZEditTStart = nullptr;
    QSpinBox *SpinEditZBV = nullptr, *SpinEditZZA = nullptr, *SpinEditZQ = nullptr;
    QCheckBox *CheckBoxSpiegeln = nullptr, *CheckBoxSchriftinBoegen = nullptr;
    QToolButton *SpeedButton4 = nullptr, *SpeedButton11 = nullptr, *SpeedButton5 = nullptr, *SpeedButton16 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton9 = nullptr, *SpeedButton8 = nullptr;
    QLabel* LabelObjekte = nullptr;
    // The walking ring of the page's own fields (the window hooks it in).
    TFeldRing Ring;

private:
    void feldGeaendert();
    void umgebung();
    void zeigeAktuelle();
    void seiteLesen();
    void seiteZeigen();
    void listeZeigen();
    void nachAenderung();
    // Stores the page, runs a command of the items and shows the result.
    void seiteBefehl(const std::function<void()>& befehl);
    void einfuegen(const QString& text);
    void melde(const QString& text, shell::TMsgDlgType typ);

    void baue();
    std::unique_ptr<drawing::TTTFToVectorConverter> konverter_;
    std::unique_ptr<nc::TBeschriftungsModell> eigenes_;
    nc::TBeschriftungsModell& m_;
    bool fuellt_ = false;
};

// Puts the page onto "TabSheetBeschr" of the window above its settings fields; the page is
// found later by its name "PanelBeschriftung".
TBeschriftungsPanel* BeschriftungsSeiteEinsetzen(TVELTOKontur& fenster);

} // namespace veltocam::contour

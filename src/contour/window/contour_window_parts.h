#pragma once

// What the contour window's frame offers the parts it builds: the pages they fill, the buttons
// of the row above the pages, the NC template memos, the variant box and the focus sink; and
// the directory in which the parts make themselves known to each other. Parts reach the frame's
// controls and each other only through these, never by looking a widget up by its name.

#include <array>
#include <cstddef>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTableView;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace veltocam::components {
class TPathExplorerVT;
class TZEdit;
namespace filebrowser {
class OrdnerExplorerVT;
}
}

namespace veltocam::contour {

class TBeschriftungsPanel;
class THurcoTabelle;
class TKonturStart;
class TCNCSeite;
class TEbenenBaum;
class TFreieKonturPanel;
class TWerkzeugPanel;
namespace ebenen_steuerung {
class TEbenenSteuerung;
}
namespace selektions_parameter {
class TParameterFelder;
}
namespace seiten_felder {
class TVorgabenFelder;
}

// The three main pages (PageControlHaupt).
enum class THauptBlatt { DXF, Konvertierung, CNC };
// The pages of "Konvertierung" (PageControlKonv), in their order.
enum class TKonvSeite { Vorgaben, Selektion, Objekte, Beschriftung, Masterlayout, Werkzeuge, Konfig };
inline constexpr std::size_t KonvSeitenAnzahl = 7;
// The buttons of the row above the pages (PanelVor), in their order.
enum class TVorKnopf {
    Laden,
    Neu,
    BildNeu,
    Drucken,
    Suchen,
    Bildansicht,
    Sichern,
    SichernAls,
    AlsDXF,
    Start,
    VarianteSichern
};
inline constexpr std::size_t VorKnopfAnzahl = 11;
// The memos of the Masterlayout page (PageControlTextblock), in their order.
enum class TTextVorlage {
    KopfAktuell,
    Kopf,
    Haupt,
    Fuss,
    Werkz,
    Planfr,
    Schriftfeld,
    BeschriftungKopf,
    BeschriftungFuss,
    VorRX,
    VorRY,
    VorG0,
    NachG0
};
inline constexpr std::size_t TextVorlagenAnzahl = 13;

// The frame as its parts see it. Every answer is nullptr until the frame has built that piece.
class IKonturRahmen {
public:
    virtual QWidget* HauptSeite(THauptBlatt seite) const = 0;
    virtual QWidget* KonvSeite(TKonvSeite seite) const = 0;
    // A part's own control at the end of the row of buttons above the pages (PanelVor).
    virtual void InKnopfReihe(QWidget* control) = 0;
    // Locks the row of buttons, the pages, the browser and the command bar while a long run
    // goes, and frees them again.
    virtual void BedienungSperren(bool gesperrt) = 0;
    virtual QPushButton* VorKnopf(TVorKnopf knopf) const = 0;
    // The variant choice at the end of that row.
    virtual QComboBox* VariantenWahl() const = 0;
    // The area of the pages and the info label (PanelVorUndKonverter), shown or hidden by the
    // user; the window's signal SeitenBereichUmgeschaltet tells. The area of the picture with
    // its header (PanelBitMap), shown while a drawing or a program is loaded.
    virtual bool SeitenBereichSichtbar() const = 0;
    virtual void SeitenBereichZeigen(bool an) = 0;
    virtual void BildBereichZeigen(bool an) = 0;
    virtual QTabWidget* TextVorlagenSeiten() const = 0;
    virtual QPlainTextEdit* TextVorlage(TTextVorlage vorlage) const = 0;
    // The start and the end depth of the current level (ZEditStart0, ZEditEnde0), made with the
    // selection page; the level fields take them over.
    virtual components::TZEdit* EbenenTiefe(bool ende) const = 0;
    // The tool table's grid on the "&Werkz." page (StringGridW).
    virtual QTableView* WerkzeugTabelle() const = 0;
    // The file browser: the folder tree with its address box and the file list.
    virtual components::TPathExplorerVT* Ordnerbaum() const = 0;
    virtual components::filebrowser::OrdnerExplorerVT* Dateiliste() const = 0;
    // The browser pane (GroupBoxBO) and the frame around the pages and the picture, whose caption
    // names the loaded file (GroupBoxVor).
    virtual QGroupBox* BrowserBereich() const = 0;
    virtual QGroupBox* KonverterRahmen() const = 0;
    // The window's command bar (ToolBarA), the selection tool bar (ToolBarSS1) and the label of
    // the current selection beside it.
    virtual QToolBar* Befehlsleiste() const = 0;
    virtual QToolBar* SelektionsLeiste() const = 0;
    virtual QLabel* SelektionsLabel() const = 0;
    // The tabs of the main pages (PageControlHaupt) and of the "Konvertierung" pages
    // (PageControlKonv); the text of the loaded drawing (Memo1DXF) and the NC program (Memo1NCP).
    virtual QTabWidget* HauptRegister() const = 0;
    virtual QTabWidget* KonvRegister() const = 0;
    virtual QPlainTextEdit* DXFText() const = 0;
    virtual QPlainTextEdit* NCText() const = 0;
    // Takes the focus away from every visible control (a hidden edit field takes it).
    virtual void FokusWegnehmen() = 0;
    // The hidden edit field (DummyImageEdit) that takes it: while it has the focus, keys act on
    // the picture.
    virtual bool TastenFuerBild() const = 0;
    virtual bool IstFokusFalle(const QObject* w) const = 0;

protected:
    ~IKonturRahmen() = default;
};

// The parts of the window that other parts call, as each part registers itself when it is
// built (nullptr before). They live as long as the window; its destructor clears the entries
// first, so that a handler running while the children go finds none.
struct TKonturTeile {
    TBeschriftungsPanel* Beschriftung = nullptr;             // the engraving page
    THurcoTabelle* Hurco = nullptr;                          // the Hurco table of the CNC page
    TKonturStart* Start = nullptr;                           // "Start": program, picture and time
    TCNCSeite* CNC = nullptr;                                // the CNC page: the program as the memo shows it
    ebenen_steuerung::TEbenenSteuerung* Ebenen = nullptr;     // the level fields and commands
    TEbenenBaum* EbenenBaum = nullptr;                       // the level tree of the selection page
    TFreieKonturPanel* FreieKontur = nullptr;                // the free contour editor
    selektions_parameter::TParameterFelder* Parameter = nullptr; // the selection parameter fields
    seiten_felder::TVorgabenFelder* Vorgaben = nullptr;      // the count fields and rules of the defaults page
    QWidget* SelektWerkzeuge = nullptr;                      // the selection tools (PanelSelectWerkzeuge)
    QToolBar* BefehlsTypen = nullptr;                        // the command types (ToolBarB1)
    QToolBar* SelektionsTypen = nullptr;                     // the selection types (ToolBarS1)
    QToolButton* RahmenKnopf = nullptr;                      // selection by frame (ToolButtonS12)
    std::vector<QToolButton*> BefehlsTypKnoepfe;            // the buttons of BefehlsTypen
    std::vector<QToolButton*> SelektionsTypKnoepfe;         // the buttons of SelektionsTypen
    QCheckBox* MehrfachSelekt = nullptr;                     // "Mehrfach" of the selection page
    components::TZEdit* DXFDrehen = nullptr;                 // angle of "Drehen" on the DXF page
    components::TZEdit* DXFDehnen = nullptr;                 // percent of "Dehnen" on the DXF page
    QTableView* VorgabenGitter = nullptr;                    // the engraving grid of the defaults (StringGridB)
    QPushButton* SelNeuBerechnen = nullptr;                  // "Selektionen neu berechnen" of the tool page
    QLabel* SelNeuWarnung = nullptr;                         // its warning
    QLabel* EntgratSpitze = nullptr;                         // the deburring tip depth (LabelEntgratZE)
    QWidget* KopfSeite = nullptr;                            // the head page of the Masterlayout
    QLabel* KopfVorlageLabel = nullptr;                      // its label "Vorlage" (Label20)
    QToolButton* BaumKnopf = nullptr;                        // shows/hides the browser (ToolButtonBaum)
    QToolButton* KonvAusblendenKnopf = nullptr;              // shows/hides the page area (ToolButtonKonvAusblenden)
    QToolButton* HorzKnopf = nullptr;                        // pages above the picture (ToolButtonHorz)
    QToolButton* VertKnopf = nullptr;                        // pages left of the picture (ToolButtonVert)
    QToolButton* TaschenKnopf = nullptr;                     // "Tasche" of the selection tool bar
    TWerkzeugPanel* WerkzeugPanel = nullptr;                 // cutting data and table buttons of the tool page
    QMenu* SonstigeAktionen = nullptr;                       // further selection actions (PopupMenuSonstigeAktionen)
    QWidget* NullpunktZeile = nullptr;                       // the zero point row of the DXF page (Panel8)
    // The four parts of the selection tools (PanelSW2, PanelSW4, PanelSW5, PanelSW6).
    std::array<QWidget*, 4> SelektUnterPanels{};
    QToolButton* PunkteBearbeiten = nullptr;                 // "P.-Bea" of the selection tool bar
    // The numbered buttons of the selection tool bar (ToolButtonSS1 .. ToolButtonSS13), by number - 1.
    std::array<QToolButton*, 13> SelektionsKnoepfe{};
};

} // namespace veltocam::contour

#pragma once

// What the contour window's frame offers the parts it builds: the pages they fill, the buttons
// of the row above the pages and the focus sink; and
// the directory in which the parts make themselves known to each other. Parts reach the frame's
// controls and each other only through these, never by looking a widget up by its name.

#include <QPoint>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

class QIcon;
class QMenu;
class QObject;
class QTabWidget;
class QWidget;

namespace veltocam::contour {

class TBeschriftungsPanel;
class THurcoTabelle;
class TKonturStart;
class TCNCSeite;
class TDXFSeite;
class TTextVorlagen;
class TEbenenBaum;
class TFreieKonturPanel;
class TWerkzeugPanel;
class TSelektLeiste;
namespace ketten_picken {
class TKettenHalter;
}
namespace selekt_werkzeuge {
class TSelektBereich;
}
namespace rahmen_teile {
class TRahmenTeile;
}
namespace rest {
class TKopfSeite;
}
namespace layout_knoepfe {
class TLayoutKnoepfe;
}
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
inline constexpr std::size_t HauptBlaetterAnzahl = 3;
// The pages of "Konvertierung" (PageControlKonv), in their order.
enum class TKonvSeite { Vorgaben, Selektion, Objekte, Beschriftung, Masterlayout, Werkzeuge, Konfig };
inline constexpr std::size_t KonvSeitenAnzahl = 7;
// The pages' object names, in the order of the enums; the settings name the pages a load opens
// on by them.
inline constexpr std::array<const char*, HauptBlaetterAnzahl> HauptBlattNamen = {"TabSheetDXF", "TabSheetKonv",
                                                                                "TabSheetCNC"};
inline constexpr std::array<const char*, KonvSeitenAnzahl> KonvSeitenNamen = {
    "TabSheetVorg", "TabSheetSelekt", "TabSheetObjekte", "TabSheetBeschr", "TabSheetTextBlock", "TabSheetWerkz",
    "TabSheetBefehle"};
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
    // The pages: the main page shown and the page the "Konvertierung" pages show (nothing before
    // the frame built them or while it is taken down), and making one the current page. The
    // window's signals HauptBlattGewechselt and KonvSeiteGewechselt tell every change.
    virtual std::optional<THauptBlatt> GezeigtesHauptBlatt() const = 0;
    virtual std::optional<TKonvSeite> GezeigteKonvSeite() const = 0;
    virtual void HauptBlattZeigen(THauptBlatt blatt) = 0;
    virtual void KonvSeiteZeigen(TKonvSeite seite) = 0;
    // Whether that page is in front: the "Konvertierung" main page shown, with it as its page.
    bool KonvSeiteVorn(TKonvSeite seite) const
    {
        return GezeigtesHauptBlatt() == THauptBlatt::Konvertierung && GezeigteKonvSeite() == seite;
    }
    // A page's tab shown or hidden (the page stays, but the user cannot choose it); a main
    // page's caption and mark on its tab.
    virtual void HauptBlattTabZeigen(THauptBlatt blatt, bool zeigen) = 0;
    virtual void KonvSeiteTabZeigen(TKonvSeite seite, bool zeigen) = 0;
    virtual void HauptBlattTitelSetzen(THauptBlatt blatt, const QString& titel) = 0;
    virtual void HauptBlattSymbolSetzen(THauptBlatt blatt, const QIcon& symbol) = 0;
    // The main pages as a whole (PageControlHaupt): shown while a file is loaded, usable unless
    // a run locks them.
    virtual bool BlaetterGezeigt() const = 0;
    virtual void BlaetterZeigen(bool zeigen) = 0;
    virtual bool BlaetterBedienbar() const = 0;
    // Asked before the "Konvertierung" pages change to another page, with the page being left:
    // false keeps that page (the change is undone and not told). One check; a new one replaces it.
    virtual void KonvSeiteVerlassenPruefen(std::function<bool(TKonvSeite verlassen)> darfVerlassen) = 0;
    // A page as the parent of the controls a part builds on it, with the page's layout.
    virtual QWidget* HauptBlattZumEinbauen(THauptBlatt blatt) const = 0;
    virtual QWidget* KonvSeiteZumEinbauen(TKonvSeite seite) const = 0;
    // The page a widget stands on (a "Konvertierung" page's widgets stand on that main page too).
    virtual std::optional<THauptBlatt> HauptBlattMit(const QWidget* w) const = 0;
    virtual std::optional<TKonvSeite> KonvSeiteMit(const QWidget* w) const = 0;
    // A part's own control at the end of the row of buttons above the pages (PanelVor).
    virtual void InKnopfReihe(QWidget* control) = 0;
    // Locks the row of buttons, the pages, the browser and the command bar while a long run
    // goes, and frees them again.
    virtual void BedienungSperren(bool gesperrt) = 0;
    // The buttons of that row stay the frame's. A part gives a button its command (an error
    // in it is reported, naming the button; the command goes with the receiver), enables,
    // shows, names and explains it, gives it its help topic, or a menu that opens below it.
    virtual void KnopfBefehl(TVorKnopf knopf, QObject* empfaenger, std::function<void()> befehl) = 0;
    virtual void KnopfFreigeben(TVorKnopf knopf, bool frei) = 0;
    virtual void KnopfZeigen(TVorKnopf knopf, bool zeigen) = 0;
    virtual void KnopfText(TVorKnopf knopf, const QString& text) = 0;
    virtual void KnopfHinweis(TVorKnopf knopf, const QString& hinweis) = 0;
    virtual void KnopfHilfeKontext(TVorKnopf knopf, int kontext) = 0;
    virtual void KnopfMenue(TVorKnopf knopf, QMenu* menue) = 0;
    // The area of the pages and the info label (PanelVorUndKonverter), shown or hidden by the
    // user; the window's signal SeitenBereichUmgeschaltet tells. The area of the picture with
    // its header (PanelBitMap), shown while a drawing or a program is loaded.
    virtual bool SeitenBereichSichtbar() const = 0;
    virtual void SeitenBereichZeigen(bool an) = 0;
    virtual void BildBereichZeigen(bool an) = 0;
    // The file browser: whether it holds the focus, its current folder, its file list's column
    // settings saved as part "teil" of the view settings and the section they go to.
    virtual bool BrowserHatFokus() const = 0;
    virtual QString BrowserOrdner() const = 0;
    virtual void DateilisteSichern(int teil) = 0;
    virtual QString DateilisteAbschnitt() const = 0;
    // The browser pane (GroupBoxBO) shown or hidden; the button "Explorer" follows it.
    virtual bool BrowserGezeigt() const = 0;
    virtual void BrowserZeigen(bool zeigen) = 0;
    // The caption of the frame around the pages and the picture (GroupBoxVor), which names the
    // loaded file: read, or set to a path shortened at its left to fit the frame; and the frame's
    // top left corner on the screen, where dialogs of the window open.
    virtual QString DateiTitel() const = 0;
    virtual void DateiTitelSetzen(const QString& pfad) = 0;
    virtual QPoint KonverterEcke() const = 0;
    // The window's command bar (ToolBarA): a control put in at a place of the bar (-1: at its
    // end), whether a widget belongs to the bar, the help topic of the bar and of the browser.
    virtual void InBefehlsleiste(QWidget* control, int stelle = -1) = 0;
    virtual bool GehoertZurBefehlsleiste(const QWidget* w) const = 0;
    virtual void HilfeKontexteSetzen(int browser, int befehlsleiste) = 0;
    // The browser and the command bar locked while a computation runs, and free again.
    virtual void BrowserUndBefehlsleisteFreigeben(bool frei) = 0;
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
    TDXFSeite* DXF = nullptr;                                // the DXF page: a drawing's report or a text file
    TTextVorlagen* Vorlagen = nullptr;                       // the template memos of the Masterlayout page
    ebenen_steuerung::TEbenenSteuerung* Ebenen = nullptr;     // the level fields and commands
    TEbenenBaum* EbenenBaum = nullptr;                       // the level tree of the selection page
    TFreieKonturPanel* FreieKontur = nullptr;                // the free contour editor
    selektions_parameter::TParameterFelder* Parameter = nullptr; // the selection parameter fields
    seiten_felder::TVorgabenFelder* Vorgaben = nullptr;      // the count fields and rules of the defaults page
    TWerkzeugPanel* WerkzeugPanel = nullptr;                 // cutting data, table buttons and grid of the tool page
    TSelektLeiste* SelektLeiste = nullptr;                   // the selection tool bar with its numbered buttons
    ketten_picken::TKettenHalter* Picken = nullptr;          // chain picking with its type bars and switches
    selekt_werkzeuge::TSelektBereich* SelektBereich = nullptr; // the tools panel of the selection page
    rahmen_teile::TRahmenTeile* RahmenTeile = nullptr;       // engraving grid of the defaults, rebuild button of the tools
    rest::TKopfSeite* MasterKopf = nullptr;                  // the head page of the Masterlayout
    layout_knoepfe::TLayoutKnoepfe* LayoutKnoepfe = nullptr; // the layout switches of the command bar
};

} // namespace veltocam::contour

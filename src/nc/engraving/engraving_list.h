#pragma once

// The engraving list of the contour window without its widgets: the items with the page they
// are edited on, the rows of the defaults grid, the commands "Neu", "Neu von Objekt",
// "Löschen", "Objekte", "Kursiv", "Fett" and the font choice, the stroke rebuild, and
// "Ersetzen", which puts a new engraving block into a loaded NC program.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drawing/tdxf.h"
#include "drawing/ttf_strokes.h"
#include "nc/engraving/engraving_items.h"
#include "nc/nc_words.h"

namespace veltocam::nc {

// The window values the stroke rebuild reads.
struct TBeschriftungsUmgebung {
    const toolpath::IWerkzeugTabelle* Werkzeuge = nullptr;
    std::string ComboBoxW4;        // the engraving tool
    bool CheckBoxW5 = false;       // text field milling on
    bool CheckBoxWBZ = false;      // "Z Start = höhe Schriftfeld "
    Extended ZEditPlattenStearke = 0, ZEditW4 = 0;
    bool ZeichnungSichtbar = true; // the drawing view shows the drawing (not the CNC picture)
    bool SeiteBeschriftung = true; // the conversion page shows "Beschriftung"
    Extended ZEditOffsetX = 0, ZEditOffsetY = 0;
    Extended MmProPixel = 25.4L / 96;
};

// Stroke colours of the current and of every other item.
inline constexpr std::int32_t BeschriftungFarbeAktuell = 0x00FF5555;
inline constexpr std::int32_t BeschriftungFarbeAndere = 0x00FF8C8C;

class TBeschriftungsModell {
public:
    explicit TBeschriftungsModell(drawing::TTTFToVectorConverter& Konverter);

    // The list box: one line per item (its text on one line) with the item.
    drawing::TBeschriftungsListe Liste;
    int ItemIndex = -1;
    TBeschriftungsSeite Seite;
    bool BeschriftungAktiv = true;
    bool CheckBoxW4 = false; // engraving on
    // StringGridB: row 0 the header, row n + 1 item n ("Feld n+1", text).
    std::vector<std::array<std::string, 2>> StringGridB{{"", ""}, {"", ""}};
    TBeschriftungsUmgebung U;
    Extended ZEditTStart = 0;
    Extended Breite = 0, Hoehe = 0; // of the current item after a rebuild
    int Eilgaenge = 0, Linien = 0, Boegen = 0;

    drawing::TBeschriftungData* Aktuell() const;
    std::size_t Anzahl() const { return Liste.size(); }

    // The source text of item n: the item's text while the page is shown, else the grid's.
    std::string Quelltext(std::size_t n) const;
    std::vector<std::string> Quelltexte() const;
    // The source texts for the NC output, which has its own rule: the items' texts when
    // AusEintraegen, else the grid's.
    std::vector<std::string> Quelltexte(bool AusEintraegen) const;

    // Stores the page into the current item (creates one when the list is empty).
    void BeschriftungenUebergebenAnListBoxZAB();
    // Fills the page from the current item; with Neuaufbau every item's strokes are rebuilt.
    void ListBoxZABClick(bool Neuaufbau = true);
    void SetzeBeschriftungInVorgaben();
    // A page field changed (MitSender: store the page and rebuild the current item) or the
    // window asks for every item to be rebuilt.
    void EditZTextChange(bool MitSender);

    // "Neu": a new item 2 mm left of and above the current settings. NeuLeer: only an empty
    // item that becomes current (the readers' form).
    void Neu();
    void NeuLeer();
    // The readers' form for a whole list: the items become ones of the given texts and
    // parameter texts, the first one current, the grid is rewritten and every item rebuilt.
    void ListeSetzen(const std::vector<std::pair<std::string, std::string>>& TexteUndParameter);
    // "Neu von Objekt" from the marked element; false (text 461) without one. SchriftVonStil
    // names the font of a text element's style (empty when the drawing has none).
    bool NeuVonObjekt(const drawing::TIntDxfEntity* Markiert,
                      const std::function<std::string(const drawing::TIntDxfEntity&)>& SchriftVonStil = {});
    // "Löschen".
    void Loeschen();
    // "Objekte": the current item's strokes become drawing elements of the list, the item goes
    // and UndoLeeren empties undo and redo. The number of new elements; -1 without a current
    // item (the window beeps), 0 for an item without strokes (nothing changes).
    int Objekte(drawing::TEntityListe& Zeichnung, const std::function<void()>& UndoLeeren);
    void Kursiv();
    void Fett();
    void SchriftartWaehlen(const std::string& Name);

    // The caption of LabelObjekte for the current item: text 802, the count of pen lifts,
    // lines and arcs behind the words of the "Konfig" page, width and height.
    std::string LabelObjekteText(const TNCEinstellungen& Worte,
                                 const std::string& AnzahlObjekte = "Anzahl Objekte:") const;
    // The angle arrows: 5 degrees up or down, within 0..360 (360 becomes 0).
    static Extended SchriftWinkelSchritt(Extended Winkel, bool Auf);

    // The engraving tool's texts for the parameter text.
    TBeschriftungsWerkzeugTexte WerkzeugTexte() const;

private:
    drawing::TTTFToVectorConverter& Konverter_;
    std::vector<std::unique_ptr<drawing::TBeschriftungData>> Daten_;
    void BaueItem(std::size_t n);
};

// The settings of "Ersetzen" besides the NC words.
struct TErsetzenEinstellungen {
    bool CheckBoxSchrittDAlleZ = false; // "In allen Zeilen"
};

// "Ersetzen": the engraving block of the program (between the last begin marker and the first
// end marker below it) is replaced by NeuerBlock; without a block, NeuerBlock goes before the
// foot comment, or after the last line when there is none. Markers and foot comment of both
// program languages are found. A begin marker without an end marker below it is refused:
// false with the message, the program unchanged. New lines are numbered on from the last
// numbered line above when numbering is on. NC's words are used in their raw form.
bool ErsetzeBeschriftungInCNC(std::vector<std::string>& Programm, std::vector<std::string> NeuerBlock, TNCAusgabe& NC,
                              const TErsetzenEinstellungen& Einst, std::string& Meldung);

} // namespace veltocam::nc

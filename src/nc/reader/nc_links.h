#pragma once

// The links between the NC text, the Hurco block table and the CNC picture: picking an element
// selects the NC line that made it (its Kennung) and the table row of that line; moving to a
// line, or focusing a table row, highlights the elements of that line. The picture side and
// the rule are here; the memo, the table and the highlight overlay are the window's, reached
// through small interfaces.

#include <string>
#include <vector>

#include "drawing/records.h"
#include "drawing/tdxf.h"

namespace veltocam::nc {

// The NC memo and the highlight overlay of the CNC picture.
class INCVerweisFenster {
public:
    virtual ~INCVerweisFenster() = default;
    virtual bool MemoSichtbar() const { return true; }
    virtual int MemoZeilenAnzahl() const = 0;
    // Selects the whole line n of the memo (and gives it the focus when its page is active).
    virtual void MemoZeileWaehlen(int Zeile) = 0;
    // Empties the overlay, the coordinate label and the marked position.
    virtual void HervorhebungLeeren() {}
    // Adds a highlighted copy (colour red) of the element; Linienmuster 0 is the element's own.
    virtual void Hervorheben(const drawing::TIntDxfEntity& Element, bool Markiert, int Linienmuster) = 0;
    // Shows the element's coordinates; with Hinbewegen the view moves to it.
    virtual void ZeigeElement(const drawing::TIntDxfEntity& Element, bool Hinbewegen) { (void)Element; (void)Hinbewegen; }
    // Whether the picture draws the tool path line of its bands (menu switch).
    virtual bool WerkzeugKonturLinieAnzeigen() const { return false; }
    // The layer dialog follows the element's layer when it is shown.
    virtual void LayerDialogFolgen(const drawing::TIntDxfEntity& Element) { (void)Element; }
    // Whether the layer dialog exists and is shown: then it decides which layers the picture
    // shows, and a pick leaves the all-levels switch alone.
    virtual bool LayerDialogSichtbar() const { return false; }
    // An unexpected failure (place, message).
    virtual void FehlerMelden(const std::string& Ort, const std::string& Meldung) { (void)Ort; (void)Meldung; }
};

// A row of the Hurco block table: kind 0 value or plain line, 1 block, 2 sub-block.
class IHurcoZeile {
public:
    virtual ~IHurcoZeile() = default;
    virtual bool HatDaten() const { return true; }
    virtual int NCZeile() const = 0; // negative: none
    virtual int Art() const = 0;
    virtual int SatzTyp() const = 0;
    virtual const IHurcoZeile* Eltern() const = 0;
    virtual std::vector<const IHurcoZeile*> Kinder() const = 0;
};

// The Hurco block table (built by the Hurco view).
class IHurcoTabelle {
public:
    virtual ~IHurcoTabelle() = default;
    virtual bool Sichtbar() const = 0;
    // The top-level rows in order.
    virtual std::vector<const IHurcoZeile*> Zeilen() const = 0;
    // Focuses, selects and shows the row.
    virtual void ZeileWaehlen(const IHurcoZeile& Zeile) = 0;
};

// The row of the line n: the first top-level row, else the first direct child row of a
// top-level row (rows in order), whose line link is n; none when no row has it.
const IHurcoZeile* SucheHurcoZeile(const IHurcoTabelle& Tabelle, int NCZeile);

class TNCVerweise {
public:
    TNCVerweise(drawing::TDxf& Bild_, INCVerweisFenster& Fenster_, IHurcoTabelle* Tabelle_ = nullptr,
                const drawing::TEbenenListe* EbenenCNC_ = nullptr)
        : Bild(Bild_), Fenster(Fenster_), Tabelle(Tabelle_), EbenenCNC(EbenenCNC_)
    {
    }

    // Picture to text and table: the element of that index of the picture's main list.
    void SetzeMemo1CNCTabelleHNachEntityNCP(int Index);
    // Line to picture: every element of line n up to the first that is no drilling-cycle rapid.
    void SetzeImage2NachMemo1NCP(int Zeile);
    // Highlights one element with its band element.
    void SetzeImage2AktDxfEntity(const drawing::TIntDxfEntity* Element);
    // Table row to picture.
    void SetzeImage2NachTabelleH(const IHurcoZeile* Zeile);
    // Adds the elements of line n to the highlight.
    void ZeichneNCZeile(int Zeile);

    int Image2SelectedMyColor = -1; // index of the highlighted element, -1 none
    int Image2NCZeile = 0;          // line highlighted last; -2 forces the next highlight

private:
    drawing::TDxf& Bild;
    INCVerweisFenster& Fenster;
    IHurcoTabelle* Tabelle;
    const drawing::TEbenenListe* EbenenCNC;
};

} // namespace veltocam::nc

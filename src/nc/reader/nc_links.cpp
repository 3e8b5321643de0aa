/*
 * Keeps the picture, the program text and the Hurco table on the same NC line. The link is the
 * Kennung of an element, which holds the line it came from: a chosen element leads to its line,
 * and a line or table row leads back to its elements. Image2NCZeile remembers the line last shown,
 * and a request for that same line returns at once. Code that needs a redraw must therefore change
 * it first, as SetzeImage2NachTabelleH does with -2.
 */
#include "nc/reader/nc_links.h"
#include "platform/error_hook.h"

#include <exception>

namespace veltocam::nc {

namespace {

// The two rapids of a drilling point share its line with the circle: they do not end a scan.
bool IstZyklusEilgang(const drawing::TIntDxfEntity& E)
{
    return E.Typ >= drawing::cnc_entity_type::EilgangG40 && E.Typ <= drawing::cnc_entity_type::EilgangG42 &&
           E.Zyklus > 0;
}

// Sub-block types that stand for their block.
bool StehtFuerBlock(int SatzTyp) { return (SatzTyp >= 31 && SatzTyp <= 41) || (SatzTyp >= 45 && SatzTyp <= 48); }

} // namespace

const IHurcoZeile* SucheHurcoZeile(const IHurcoTabelle& Tabelle, int NCZeile)
{
    // Looks at the rows and their direct children, no deeper. A row is tested before its children,
    // and the first match wins.
    for (const IHurcoZeile* z : Tabelle.Zeilen()) {
        if (z->NCZeile() == NCZeile)
            return z;
        for (const IHurcoZeile* k : z->Kinder())
            if (k->NCZeile() == NCZeile)
                return k;
    }
    return nullptr;
}

void TNCVerweise::SetzeMemo1CNCTabelleHNachEntityNCP(int Index)
{
    // Reset first, so that an early return leaves no old line behind that would block a later
    // request for it.
    Image2NCZeile = 0;
    Bild.AktEbene = nullptr;
    if (!Fenster.LayerDialogSichtbar())
        Bild.AlleEbenen = 1;
    Fenster.HervorhebungLeeren();
    Image2SelectedMyColor = Index;
    if (Index < 0 || Index >= static_cast<int>(Bild.Elemente.size()))
        return;
    const drawing::TIntDxfEntity& e = *Bild.Elemente[static_cast<std::size_t>(Index)];
    SetzeImage2AktDxfEntity(&e);
    Fenster.ZeigeElement(e, false);
    // Only lines after the first are followed (line 0 is the program's own start).
    const int n = e.Kennung;
    if (n <= 0)
        return;
    // The line is noted only when a view could select it. A later SetzeImage2NachMemo1NCP for it
    // then returns at once and keeps the chosen element, not the first one of that line.
    if (Fenster.MemoSichtbar() && n < Fenster.MemoZeilenAnzahl()) {
        Fenster.MemoZeileWaehlen(n);
        Image2NCZeile = n;
    }
    if (Tabelle != nullptr && Tabelle->Sichtbar())
        if (const IHurcoZeile* z = SucheHurcoZeile(*Tabelle, n)) {
            Tabelle->ZeileWaehlen(*z);
            Image2NCZeile = n;
        }
}

void TNCVerweise::SetzeImage2NachMemo1NCP(int Zeile)
{
    if (Zeile == Image2NCZeile)
        return;
    // Set before the work, so a line that fails is reported once and not again until another line
    // was asked for.
    Image2NCZeile = Zeile;
    try {
        Bild.AktEbene = nullptr;
        Fenster.HervorhebungLeeren();
        Image2SelectedMyColor = -1;
        for (std::size_t i = 0; i < Bild.Elemente.size(); ++i) {
            const drawing::TIntDxfEntity& e = *Bild.Elemente[i];
            if (e.Kennung != Zeile)
                continue;
            Image2SelectedMyColor = static_cast<int>(i);
            SetzeImage2AktDxfEntity(&e);
            // A drilling point has several elements on one line. Its rapids are highlighted and
            // the loop goes on; the first other element, the circle, is highlighted, shown and
            // ends it. With rapids at 5 and 6 and the circle at 7, the selected index ends as 7.
            if (!IstZyklusEilgang(e)) {
                Fenster.ZeigeElement(e, true);
                break;
            }
        }
    } catch (const std::exception& f) {
        Fenster.FehlerMelden("Bild nach Zeile setzen",
                             std::string("Unerwarteter Fehler beim setzen des Bildes nach der aktuellen Zeile!\r\n") +
                                 f.what());
    }
}

void TNCVerweise::SetzeImage2AktDxfEntity(const drawing::TIntDxfEntity* Element)
{
    if (Element == nullptr)
        return;
    Fenster.LayerDialogFolgen(*Element);
    // With the tool outline shown, Verweis leads from the element to its band, and the band's
    // Ordnung is the index of its CNC level. The range test leaves AktEbene unchanged when there
    // is no such level.
    const drawing::TIntDxfEntity* band = Element->Verweis;
    if (band != nullptr && Fenster.WerkzeugKonturLinieAnzeigen()) {
        if (EbenenCNC != nullptr && band->Ordnung >= 0 && band->Ordnung < static_cast<int>(EbenenCNC->size()))
            Bild.AktEbene = (*EbenenCNC)[static_cast<std::size_t>(band->Ordnung)].get();
        if (band->Verweis != nullptr)
            Fenster.Hervorheben(*band->Verweis, false, 2);
        Fenster.Hervorheben(*band, false, 2);
    }
    Fenster.Hervorheben(*Element, true, 0);
}

// Adds highlights to those already there: it clears nothing and leaves the selection and
// Image2NCZeile alone. An exception ends just this line, so a caller going through several lines
// continues with the next.
void TNCVerweise::ZeichneNCZeile(int Zeile)
{
    try {
        for (const auto& e : Bild.Elemente) {
            if (e->Kennung != Zeile)
                continue;
            Fenster.Hervorheben(*e, false, 0);
            if (!IstZyklusEilgang(*e))
                break;
        }
    } catch (const std::exception&) {
    }
}

void TNCVerweise::SetzeImage2NachTabelleH(const IHurcoZeile* Zeile)
{
    try {
        if (Zeile == nullptr) {
            // No NC line has the number -1, so this clears the highlight and the selection.
            SetzeImage2NachMemo1NCP(-1);
            return;
        }
        if (!Zeile->HatDaten())
            return;
        // A row with a line of its own needs no search through its block.
        if (Zeile->NCZeile() >= 0) {
            SetzeImage2NachMemo1NCP(Zeile->NCZeile());
            return;
        }
        // A row without a line may stand for its block; then the parent is shown in its place.
        const IHurcoZeile* fuer = Zeile;
        if (fuer->Eltern() != nullptr && (fuer->Art() == 0 || (fuer->Art() == 2 && StehtFuerBlock(fuer->SatzTyp()))))
            fuer = fuer->Eltern();
        const std::vector<const IHurcoZeile*> kinder = fuer->Kinder();
        if (fuer->Art() == 1 && !kinder.empty()) {
            for (std::size_t i = 0; i < kinder.size(); ++i) {
                if (kinder[i]->NCZeile() < 0 || kinder[i]->SatzTyp() == 50)
                    continue;
                // Neither a line nor the -1 for "none", so the next call cannot return early and
                // redraws even if this child's line was shown last.
                Image2NCZeile = -2;
                SetzeImage2NachMemo1NCP(kinder[i]->NCZeile());
                for (std::size_t k = i + 1; k < kinder.size(); ++k)
                    if (kinder[k]->NCZeile() >= 0)
                        ZeichneNCZeile(kinder[k]->NCZeile());
                // The picture now shows the whole block, not one line. Without this, choosing the
                // first child's line next would be taken as already shown.
                Image2NCZeile = -2;
                return;
            }
            // No child passed the test above: the last child's line is used, and a negative one
            // clears the highlight.
            SetzeImage2NachMemo1NCP(kinder.back()->NCZeile());
            return;
        }
        SetzeImage2NachMemo1NCP(fuer->NCZeile());
    } catch (...) {
        // the table follows the cursor: a lasting failure is reported once
        platform::AusnahmeEinmalBerichten("TNCVerweise.SetzeImage2NachTabelleH");
    }
}

} // namespace veltocam::nc

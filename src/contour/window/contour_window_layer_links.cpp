/*
 * Passes events of the contour window on to its layer choice. The dialog is looked up afresh on
 * each call, and nothing happens while it does not exist.
 */
#include "contour/window/contour_window_layer_links.h"

#include "contour/window/contour_window.h"
#include "contour/window/contour_window_print.h"
#include "drawing/records.h"

namespace veltocam::contour {

namespace {

ILayerAuswahl* LayerAuswahlVon(const TVELTOKontur& f)
{
    // Two links can be missing, the print part and the dialog in it; both cases end as null.
    return f.Druck ? f.Druck->LayerAuswahlFenster : nullptr;
}

} // namespace

void EbenenAuswahlNachCNCBild(TVELTOKontur& fenster)
{
    if (ILayerAuswahl* l = LayerAuswahlVon(fenster)) {
        l->SetLayerList();
        l->AlleAn();
    }
}

void EbenenAuswahlNachLaden(TVELTOKontur& fenster)
{
    if (ILayerAuswahl* l = LayerAuswahlVon(fenster))
        l->SetLayerList();
}

bool EbenenAuswahlSichtbar(const TVELTOKontur& fenster)
{
    const ILayerAuswahl* l = LayerAuswahlVon(fenster);
    return l && l->Sichtbar();
}

void EbenenAuswahlFolgt(TVELTOKontur& fenster, const drawing::TIntDxfEntity& element)
{
    if (ILayerAuswahl* l = LayerAuswahlVon(fenster); l && l->Sichtbar())
        l->ElementGewaehlt(element.Layer);
}

} // namespace veltocam::contour

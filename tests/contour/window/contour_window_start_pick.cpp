// The chain picking of the start tests, in a file of its own: its headers and those of the
// window's text side both name a TFund.

#include "contour/editing/chain_picking.h"
#include "toolpath/cnc_types.h"

namespace kontur_start_test {

void KonturPicken(veltocam::contour::TKonturAuftrag& auftrag, double x, double y)
{
    auftrag.Parameter.ToolBarS1 = veltocam::toolpath::selektion_art::Kontur;
    veltocam::contour::TKettenAuswahl(auftrag).Klick(x, y, false);
}

} // namespace kontur_start_test

/*
 * Picks a contour for the tests through one click of a temporary chain picker on the job.
 */
#include "contour_window_start_pick.h"

#include "contour/editing/chain_picking.h"
#include "toolpath/cnc_types.h"

namespace kontur_start_test {

void KonturPicken(veltocam::contour::TKonturAuftrag& auftrag, double x, double y)
{
    // Set before the click and not restored here afterwards.
    auftrag.Parameter.ToolBarS1 = veltocam::toolpath::selektion_art::Kontur;
    veltocam::contour::TKettenAuswahl(auftrag).Klick(x, y, false);
}

} // namespace kontur_start_test

// The engine's refreshes that reach the window's parts: the level fields and the selection tool
// bar's buttons after the job changed them, and the place of the checks' prompts beside that bar.

#include "contour/window/contour_window_engine.h"

#include "contour/document/contour_document.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_object_tools.h"
#include "job/machining_job.h"

namespace veltocam::contour {

int TKonturRueckfrage::GetMessageDlgToolBarSS1Left() const
{
    const TSelektLeiste* t = fenster_.Teile().SelektLeiste;
    return t != nullptr ? t->RechtsOben().x() : -1;
}

int TKonturRueckfrage::GetMessageDlgToolBarSS1Top() const
{
    const TSelektLeiste* t = fenster_.Teile().SelektLeiste;
    return t != nullptr ? t->RechtsOben().y() : -1;
}

void TKonturFensterDienste::SetzeLabelAktSelektion()
{
    if (!bereit_)
        return;
    fenster_.Dokument->Auftrag().SetzeLabelAktSelektion();
    EbenenFelderZeigen(fenster_);
    if (TSelektLeiste* leiste = fenster_.Teile().SelektLeiste)
        leiste->KnoepfeFreigeben(fenster_.Dokument->Auftrag().SelektionKnoepfe);
}

void TKonturFensterDienste::SetzeFeldernVonEbenenDaten(int EbenenIndex)
{
    if (!bereit_)
        return;
    fenster_.Dokument->Auftrag().SetzeFeldernVonEbenenDaten(EbenenIndex);
    EbenenFelderZeigen(fenster_);
}

} // namespace veltocam::contour

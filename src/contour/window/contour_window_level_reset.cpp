// The new job a load starts: the levels of the last job go, together with what still refers to
// them (an open free contour, the "Mehrfach" switch of picking). Declared with the level fields.

#include "contour/window/contour_window_levels.h"

#include "contour/document/contour_document.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_free_contour.h"
#include "contour/window/contour_window_picking.h"
#include "job/machining_job.h"
#include "job/selection_parameters.h"

namespace veltocam::contour {

void EbenenZuruecksetzen(TVELTOKontur& f)
{
    // An open free contour refers to the levels about to be freed.
    FreieKonturAbbrechen(f);
    TKonturAuftrag& a = f.Dokument->Auftrag();
    a.Zeichnung = &f.ZeichenAnsicht().Zeichnung();
    a.ZeichnungCNC = &f.ZeichenAnsicht().CNCBild();
    a.Fenster.SelektionsZaehler = 1;
    a.GebeSpeicherEbenenListFrei(true);
    a.GebeSpeicherEbenenListFreiCNC(true);
    a.SetzeFeldernVonEbenenDaten(a.AktEbeneIndex());
    a.SetzeImage1SelektionVonEbene(a.AktEbeneIndex(), a.CheckBoxAlleEbenenZ);
    // The default command-type and selection-type buttons of the settings page.
    ToolButtonB1Click(a.Parameter, GetStandardToolButtonB(f.Einstellungen().GetInteger("ComboBoxBBefehlsTyp")));
    ToolButtonS1Click(a.Parameter, GetStandardToolButtonS(f.Einstellungen().GetInteger("ComboBoxBSelektionsArt")),
                      f.WerkzeugbahnUmgebung());
    MehrfachSelektAus(f);
    EbenenFelderZeigen(f);
}

} // namespace veltocam::contour

#pragma once

// The plate and the first level the start tests set up in the contour window. Apart from
// contour_window_start_pick.h, whose source must not see the window's headers.

#include "contour/project/settings_model.h"
#include "contour/window/contour_window.h"
#include "job/machining_job.h"

#include <QPushButton>

namespace kontur_start_test {

// A new contour on a plate 10 thick, cut down to 8, 5 above it in safety.
inline void NeuePlatte(veltocam::contour::TVELTOKontur& f)
{
    f.findChild<QPushButton*>("BitBtn9Neu")->click();
    veltocam::contour::TKonturEinstellungsModell& e = f.Einstellungen();
    e.SetReal("ZEditPlattenStearke", 10);
    e.SetReal("ZEditEndtiefe", 8);
    e.SetReal("ZEditSichererZOffset", 5);
    f.ControlsAusModell();
}

// Level 1 roughed with the tool from 10 down to 8 in one infeed.
inline void ErsteEbeneMit(veltocam::contour::TVELTOKontur& f, veltocam::job::TKonturAuftrag& a, const char* Werkzeug)
{
    a.Felder.ZEditStart0 = 10;
    a.Felder.ZEditEnde0 = 8;
    a.Felder.ComboBoxE[0] = Werkzeug;
    a.Felder.CheckBoxE[0] = true;
    a.Felder.ZEditE[0] = 2;
    a.Felder.SpinEditE[0] = 1;
    f.WerkzeugbahnUmgebung();
    a.SetzeVonFeldernEbenenDaten(0);
}

} // namespace kontur_start_test

#pragma once

// The start of the document tests that pick, rebuild or edit selections: the plate drawing
// loaded, a roughing tool "T8" (8 mm) in the tool table and the current level cut by it from
// 10 down to 4 in infeeds of 3.

#include "contour/document/contour_document.h"
#include "job/machining_job.h"
#include "test_folders.h"

namespace veltocam::contour::test {

inline void PlatteMitEbene(TKonturDokument& d)
{
    d.LadeDXF(veltocam::testing::fixturePath("dxf/platte.dxf"));
    d.Werkzeuge().StringGridW.push_back({"Schrupp", "T8", "8", "12000", "300", "1200", "3", "2"});
    d.Einstellungen().SetReal("ZEditPlattenStearke", 10);
    auto& a = d.Auftrag();
    a.Felder.ZEditStart0 = 10;
    a.Felder.ZEditEnde0 = 4;
    a.Felder.ComboBoxE[0] = "T8";
    a.Felder.CheckBoxE[0] = true;
    a.Felder.ZEditE[0] = 3;
    a.Felder.SpinEditE[0] = 1;
    a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
}

} // namespace veltocam::contour::test

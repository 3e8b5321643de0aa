#pragma once

// For the window tests of "Start": the program in the window's NC memo read once more by an
// interpreter of the test's own, with the window's NC words, reading settings and tool-path
// surroundings, so a test can compare the window's picture and time with an independent reading.

#include "../../toolpath/tool_path_host.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_start.h"
#include "drawing/tdxf.h"
#include "nc/reader/nc_interpreter.h"
#include "window_widgets.h"

#include <QPlainTextEdit>

namespace contour_window_test_files {

inline veltocam::nc::TNCLeseErgebnis LiesProgrammDesFensters(veltocam::contour::TVELTOKontur& f,
                                                             veltocam::drawing::TDxf& bild)
{
    using namespace veltocam;
    contour::TKonturStart& start = *contour::KonturStart(f);
    toolpath::test::TestRueckfrage host;
    nc::TNCInterpreter leser(start.NCWorte(), start.LeseEinstellungen(), &host);
    nc::TWerkzeugkontur umriss;
    umriss.Umgebung = &f.WerkzeugbahnUmgebung();
    leser.Werkzeugkontur = &umriss;
    return nc::ErstelleNCPBild(bild, contour::MemoZeilenCp1252(*fenster_controls::NCMemoVon(f)), leser, true);
}

} // namespace contour_window_test_files

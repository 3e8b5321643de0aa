// VELTOCAM: the desktop program. The windows of the libraries register with the main window
// here; ProgrammStart runs the start, the message loop and the end.
#include "contour/window/contour_window.h"
#include "drill/window/drill_window.h"
#include "platform/process_memory.h"
#include "print/picture_view.h"
#include "print/print_setup_window.h"
#include "shell/options_dialog.h"
#include "shell/program_start.h"
#include "shell/window_registry.h"
#include "texttools/calculator/calculator_window.h"
#include "texttools/compare/compare_window.h"
#include "texttools/editor/character_table.h"
#include "texttools/editor/editor_window.h"
#include "texttools/error_protocol_window.h"

// Fills the shared table behind shell::Fabriken() with one factory for each window and then hands
// control to ProgrammStart, whose result becomes the exit code. The assignments come before that
// call because the program runs inside it, and an entry set afterwards would come too late.
int main(int argc, char** argv)
{
    using namespace veltocam;
    platform::BehalteGrosseSpeicherBloecke();
    // The lambdas only say how to make a window: each call returns a new object by bare pointer.
    // Nothing is built here, as a Qt widget must not be created before the QApplication exists.
    shell::Fabriken().Bohren = [] { return new drill::window::TVELTO; };
    shell::Fabriken().Kontur = [] { return new contour::TVELTOKontur; };
    shell::Fabriken().FehlerProtokoll = [] { return new texttools::TFehlerP; };
    shell::Fabriken().Vergleichen = [] { return new texttools::TVergleichen1; };
    shell::Fabriken().BildAnsicht = [] { return new print::TBildAnsicht; };
    shell::Fabriken().BildEinrichten = [] { return new print::TBildEinrichten; };
    shell::Fabriken().Taschenrechner = [] { return new texttools::TTRechner; };
    shell::Fabriken().TextEditor = [] { return new texttools::TNotizE; };
    shell::Fabriken().Zeichentabelle = [] { return new texttools::TZeichenT; };
    shell::Fabriken().Optionen = [] { return new shell::TOptionen; };
    return shell::ProgrammStart(argc, argv);
}

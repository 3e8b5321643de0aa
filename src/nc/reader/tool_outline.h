#pragma once

// The tool outline of the CNC picture: the flat element list the interpreter made is turned back
// into CNC levels, one per chain of cutting elements, each with one selection whose command
// type, selection type and lead-in are recognised from the elements; the tool-path engine then
// builds every selection's tool band with the tool's real width at its depth. The same pass
// times the band elements (a tool change whenever the tool name changes) and links every
// picture element with its band element, so that a click on the picture finds its band.

#include <cstdint>

#include "drawing/records.h"
#include "drawing/tdxf.h"
#include "nc/reader/nc_interpreter.h"
#include "toolpath/engine_interfaces.h"

namespace veltocam::nc {

// What the outline reads and writes besides the picture.
struct TWerkzeugkontur {
    // Tool table, questions (error report), safe Z offset.
    const toolpath::TWerkzeugbahnUmgebung* Umgebung = nullptr;
    // The window's CNC levels, rebuilt by every run.
    drawing::TEbenenListe EbenenListCNC;
    // Running number of the next selection.
    std::int32_t SelektionZaehler = 1;
    // "ZEditBZOffset": how far a deburring tool goes below the edge.
    drawing::Extended BZOffset = 0;
};

// Builds the CNC levels and tool bands of the picture and runs the machining-time pass over
// them into Ergebnis (rapids of the picture timed by themselves).
void ErstelleCNCWerkzeugKonturParallel(drawing::TDxf& Bild, TWerkzeugkontur& Kontur, const TNCInterpreter& Leser,
                                       TNCLeseErgebnis& Ergebnis);

} // namespace veltocam::nc

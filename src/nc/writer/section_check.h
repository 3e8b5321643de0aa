#pragma once

// The last check reads what was written: one section of the program (a selection with one tool in
// one duplication copy, its contour or its pocket clearing) is read back from its own lines by the
// program's NC reader, the reader the CNC picture is made with, and its moves become the blocks a
// compensating control runs (toolpath/control_check.h). Whatever made a line (a contour element, a
// plunge, a lead, a template between the rapids), the control model sees it as the machine will,
// with the numbers as they were formatted.

#include <memory>
#include <string>
#include <vector>

#include "nc/reader/nc_interpreter.h"
#include "nc/reader/program_check.h"
#include "nc/writer/nc_writer.h"
#include "toolpath/control_check.h"

namespace veltocam::nc {

class TAbschnittsLeser {
public:
    // Reads with the word set of NC (any mode: the reader takes its own).
    explicit TAbschnittsLeser(const TNCAusgabe& NC);

    // The blocks of the lines as the control runs them, in the drawing's millimetres: X, Y and Z
    // as read less OX, OY and OZ. Quellen holds per line the mark its blocks carry (Quelle). NurXY:
    // the machine has no Z axis, every move cuts at depth.
    std::vector<toolpath::TSteuerungsSatz> Lies(const std::vector<std::string>& Zeilen, const std::vector<int>& Quellen,
                                                Extended OX, Extended OY, Extended OZ, bool NurXY);

private:
    TNCInterpreter Leser_;
};

struct TNCSchreiber::TSchlussErgebnis {
    bool Ok = true;
    toolpath::TSteuerungsFehler Fehler = toolpath::TSteuerungsFehler::Keiner;
    Extended X = 0, Y = 0, Z = 0;
    int Element = -1; // the element written where the control stops
    toolpath::TSchnittInsTeil Schnitt;
    // The path of the tool centre the control makes of the section (in the frame of the drawing).
    toolpath::TSteuerungsBahn Bahn;
};

} // namespace veltocam::nc

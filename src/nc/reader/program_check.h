#pragma once

// The last reading of a whole program, after the reader's own steps (block reading, checks, move
// conversion): the moves as the program's reader makes them become the blocks a control runs, from
// the program's first line to its last and from where the tool really stands, whatever wrote them
// (contour and clearing sections, contours without compensation, drilling, templates and the rapids
// between them). Each run of one tool goes through the control model with that tool's radius, in
// the program's own units and with the control's limits, and the tool is measured against every
// contour that must stay standing. What it knows is the program text, the reader's settings and the
// obstacles; nothing of how the program was written.

#include <functional>
#include <string>
#include <vector>

#include "nc/reader/nc_interpreter.h"
#include "toolpath/control_check.h"

namespace veltocam::nc {

// The moves of lines read by a reader, as blocks of a control (in the drawing's millimetres: X, Y
// and Z as read less OX, OY and OZ), with per block the line it comes from (its index), the tool's
// name and radius as the reader gives them, and whether it stands in the engraving block.
struct TSteuerungsLesung {
    std::vector<toolpath::TSteuerungsSatz> Saetze;
    std::vector<int> Zeilen;
    std::vector<std::string> Werkzeuge;
    std::vector<drawing::Extended> Radien;
    std::vector<char> Gravur;
    // The height the reader starts the tool at (in the drawing's frame).
    drawing::Extended StartZ = 0;
};

// Reads the lines with the reader. Until a block names X or Y, where the tool stands is not known:
// its moves in Z alone are taken as such. NurXY: the machine has no Z axis, every move cuts at depth.
// Weiter, when given, is told every few hundred moves read; when it says false, the reading stops and
// gives nothing.
TSteuerungsLesung LiesSteuerungsSaetze(TNCInterpreter& Leser, const std::vector<std::string>& Zeilen,
                                       drawing::Extended OX, drawing::Extended OY, drawing::Extended OZ, bool NurXY,
                                       bool AchsenNegativ, const std::function<bool(int, int)>& Weiter = {});

struct TProgrammPruefEinstellungen {
    // The general offset the program's numbers carry against the drawing (taken off as in
    // LiesSteuerungsSaetze).
    drawing::Extended OffsetX = 0, OffsetY = 0, OffsetZ = 0;
    bool NurXY = false;
    // The program's numbers are inches: the control's limits are those of an inch program.
    bool Zoll = false;
    // The lines hold the axis negation of the word set.
    bool AchsenNegativ = true;
    // Tools that chamfer drilled holes: they reach beyond a drilled circle by design.
    std::vector<std::string> Senker;
    // Told every few hundred moves how far the reading is (step Schritt of Von: the lines read, then
    // the lines measured); false stops it.
    std::function<bool(int Schritt, int Von)> Weiter;
};

// A contour the program reaches across, where it does so deepest: the place, how far, the tool's
// radius there and the line (index) of that move.
struct TProgrammSchnitt {
    toolpath::TSchnittInsTeil Schnitt;
    drawing::Extended Radius = 0;
    std::string Werkzeug;
    int Zeile = -1;
};

struct TProgrammBefund {
    std::vector<TProgrammSchnitt> Schnitte; // in the order of the contours
    // Where a control stops the program (the first place), with the line (index) of that move.
    toolpath::TSteuerungsFehler Fehler = toolpath::TSteuerungsFehler::Keiner;
    drawing::Extended FehlerX = 0, FehlerY = 0, FehlerZ = 0;
    int FehlerZeile = -1;
    std::string FehlerWerkzeug;
    // Stopped at its progress: nothing else holds.
    bool Abgebrochen = false;
};

// The whole program run as a control runs it and measured against every obstacle. A move the control
// refuses ends that tool's path there; the reading goes on after it as a control restarted there
// would. The moves of the engraving block are not measured: they mark the surface on purpose.
TProgrammBefund PruefeProgramm(const std::vector<std::string>& Zeilen, const TNCInterpreter& Leser,
                               const TProgrammPruefEinstellungen& Einstellungen,
                               const toolpath::THindernisse& Hindernisse);

} // namespace veltocam::nc

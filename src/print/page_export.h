#pragma once

// The export of the print set-up's page into a file: the format is the one the name's extension
// (or the filter entry) selects. Every file is written through the program's safe save.

#include "print/canvas/export_names.h"
#include "print/page_output.h"

#include <string>

class QPagedPaintDevice;

namespace veltocam::print {

struct TExportErgebnis {
    bool Geschrieben = false;
    int Seitenzahl = 0;  // page files of a picture format, else 0
    std::string Fehler;  // why nothing was written (UTF-8)
};

// Writes the page(s) into Name in the format Art. Picture formats write one file per page (the
// second and later with the page number in front of the extension).
TExportErgebnis ExportiereDruck(TExportArt Art, const std::string& Name, const TDruckInhalt& I,
                                TZeichnungsRenderer& Renderer);

// Prints every page onto a paged device (a printer or a PDF writer) whose page layout is already
// set (full page, origin at the paper's corner); false when nothing could be drawn.
bool DruckeSeiten(QPagedPaintDevice& Geraet, double Dpi, const TDruckInhalt& I, TDruckZiel Ziel,
                  TZeichnungsRenderer& Renderer, int* Seiten = nullptr);

// The text of an RTF document with the lines of a text (also the content of a ".DOC").
std::string RtfText(const TDruckInhalt& I);

} // namespace veltocam::print

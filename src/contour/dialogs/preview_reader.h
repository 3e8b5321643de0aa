#pragma once

// The file preview's logic without widgets: the file-kind key that picks a filter, the fit of
// a picture into the preview panel and the reader of the drawing part of a SEL project file
// into a preview drawing.

#include "drawing/preview/dxf_canvas.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace veltocam::contour {

// The key a file's kind is looked up with in the filters: the extension with its point in
// upper case, followed by ";" ("teil.dxf" gives ".DXF;"); a name without extension gives ".;".
// Name and key are Windows-1252.
std::string DateiArtSchluessel(std::string_view Dateiname);
// Whether a filter text holds the key (plain, case-sensitive substring search).
bool FilterEnthaelt(std::string_view Filter, std::string_view Schluessel);

// The size a picture is shown at in the panel's client area: its own size when it fits,
// otherwise scaled to the panel keeping its proportions (rounded to whole pixels).
struct TBildGroesse {
    int Breite = 0;
    int Hoehe = 0;
};
TBildGroesse BildEinpassen(int PanelBreite, int PanelHoehe, int BildBreite, int BildHoehe);

// Reads the drawing sections of a SEL file (header 710, elements 720, line types 730, layers
// 740, blocks 750, the sixth element list 760, text styles 770) into the preview drawing, which
// is emptied first; the levels and selections are skipped. False when the file cannot be read
// or holds a broken line (a value that does not parse, a field before its record marker); the
// drawing then holds what was read up to that line.
bool LeseSelVorschau(const std::filesystem::path& Datei, drawing::preview::TDxfCanvas& Bild);
bool LeseSelVorschauText(std::string_view Inhalt, drawing::preview::TDxfCanvas& Bild);

// The SEL preview as the preview shows it: a new drawing drawn in its plain colour, read from
// the file and fitted to its elements with a margin of 2. False when the file does not exist
// or the reading failed.
bool LadeSelVorschau(const std::filesystem::path& Datei, drawing::preview::TDxfCanvas& Bild);

} // namespace veltocam::contour

#pragma once

// The program's own fonts (resources/fonts/FONT<n>.TTF, compiled in): registered for this
// running program only, with Qt (application fonts) and with fontconfig (application fonts,
// which the drawing's font table lists and opens by path with FreeType). Nothing is installed
// into the user's or the system's font folders, so the fonts neither show in other programs
// nor stay behind when the program is removed.

#include <QString>
#include <filesystem>

namespace veltocam::shell {

// Where the fonts come from: the compiled-in ":/fonts/" unless set (tests set a folder).
void SetzeSchriftQuelle(const QString& ordnerOderPrefix);

// Registers the font <name>.TTF for this process. fontconfig and FreeType need a file: a
// compiled-in font is written to `ordner` first (the program's own temporary folder). False
// when there is no such font or it is no font.
bool RegistriereSchrift(const QString& name, const std::filesystem::path& ordner);

// Registers FONT1, FONT2, ... until one is missing; starts with FONT2 when the single-line
// font "Tamo-SingleLineSmall" is installed on the system already. The files go to "fonts/"
// in the program's temporary folder (InstanzOrdner), which is removed at the end. Every
// failure ends the registration: the program runs without its fonts.
void RegistriereSchriften();

} // namespace veltocam::shell

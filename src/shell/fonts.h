#pragma once

// The program's own fonts (resources/fonts/FONT<n>.TTF, compiled in): copied into the
// user's font folder, registered with fontconfig and added to the running program.

#include <QString>
#include <filesystem>

namespace veltocam::shell {

// Where the fonts come from: the compiled-in ":/fonts/" unless set (tests set a folder).
void SetzeSchriftQuelle(const QString& ordnerOderPrefix);

// The program's font folder: $XDG_DATA_HOME/fonts/VELTOCAM/ (~/.local/share/fonts/...).
std::filesystem::path SchriftOrdner();

// Copies the font <name>.TTF into the folder unless it is already there, then adds it to
// the running program. False when there is no such font or it cannot be added.
bool InstalliereSchrift(const QString& name, const std::filesystem::path& ordner);

// Installs FONT1, FONT2, ... until one is missing; starts with FONT2 when the single-line
// font "Tamo-SingleLineSmall" is already installed. Runs fc-cache (without a shell) when
// a font file was written. Every failure ends the installation silently.
void InstalliereSchriften();

} // namespace veltocam::shell

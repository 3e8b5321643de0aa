#pragma once

// The program folder and the numbered program paths behind the "%PFAD<n>%" placeholders
// of stored paths. Folder texts end with "/".

#include <filesystem>
#include <string>
#include <string_view>

namespace veltocam::platform {

// The program folder: the folder of the running executable unless one was set (tests set
// a folder of their own). Ends with "/".
std::filesystem::path ProgrammOrdner();
void SetzeProgrammOrdner(const std::filesystem::path& ordner);

// The user's application-data folder of the program: $XDG_DATA_HOME/VELTOCAM/ (by default
// ~/.local/share/VELTOCAM/), not created here. Without XDG_DATA_HOME and HOME: VELTOCAM/ in a
// private folder of the user's own in the temporary folder (owner and mode checked).
std::filesystem::path AnwendungsDatenOrdner();

// The user's settings folder of the program: $XDG_CONFIG_HOME/VELTOCAM/ (by default
// ~/.config/VELTOCAM/), where the user settings file and the component registry live; not
// created here. Without XDG_CONFIG_HOME and HOME: the same private folder as above.
std::filesystem::path EinstellungsOrdner();

// The program paths 1 to 6 as Windows-1252 texts, as stored paths hold them:
// 1 the program folder, 2 HILFE/, 3 BEISPIELE/, 4 VORLAGEN/, 5 the program folder,
// 6 TEXTE/. Empty for other numbers. Filled from ProgrammOrdner() on first use and again
// by SetzeProgrammPfade (SetzeProgrammOrdner calls it).
const std::string& ProgrammPfade(int n);
void SetzeProgrammPfade();

inline constexpr int PfadProgramm = 1;
inline constexpr int PfadHilfe = 2;
inline constexpr int PfadBeispiele = 3;
inline constexpr int PfadVorlagen = 4;
inline constexpr int PfadTexte = 6;

// The same program path as a file-system path (found without regard to case when the
// folder exists in another spelling).
std::filesystem::path ProgrammPfadOrdner(int n);

} // namespace veltocam::platform

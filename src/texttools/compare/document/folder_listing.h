#pragma once

// The listing of a folder tree that the compare window shows for a folder: one line per file
// and per subfolder, its path relative to the chosen folder (with "\" between folders), " (",
// its last-change time as "dd.mm.yyyy hh:nn:ss" (no time part at exactly midnight) and ")".

#include <filesystem>
#include <string>
#include <vector>

namespace veltocam::compare {

// The text in place of the date part when a time cannot be read.
inline constexpr const char* DatumUnbekanntDeutsch = "Datum Unbekannt";

// Lists the folder: its files in the order the file system gives them, then each subfolder
// (its own line, then its contents). The chosen folder itself gets no line. Names are
// Windows-1252. Throws std::filesystem::filesystem_error when the folder cannot be read.
std::vector<std::string> OrdnerListe(const std::filesystem::path& ordner, const std::string& datumUnbekannt);

// The part of a listing line before its first " (": the name a folder comparison compares
// (an empty text for a line without it).
std::string ListenName(const std::string& zeile);

} // namespace veltocam::compare

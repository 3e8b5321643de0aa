#pragma once

// The variant file (CFK) of the contour window: an ini file in the VORLAGEN folder whose
// section "Einstellungen-KonvFKontur" holds the settings model, the engraving items and the
// tool table. Writing changes only these keys; every other key and section of the file
// ("Nesting", the tool dialogs' sections) stays as it was.

#include <string>
#include <string_view>

#include "job/tool_table.h"
#include "contour/project/settings_model.h"
#include "platform/ini_file.h"

namespace veltocam::contour {

inline constexpr std::string_view KonverterSektion = "Einstellungen-KonvFKontur";

// Writes every key of the settings model in table order, the engraving items and the tool
// table into the section. The caller saves the template files (SichereMemoTexte) and, with
// an ini file that does not write at once, calls UpdateFile.
void SichereKonverterEinstelungen(platform::IniDatei& Ini, std::string_view Section,
                                  const TKonturEinstellungsModell& Modell, const TWerkzeugTabelle& Werkzeuge);

struct TVariantenLeseErgebnis {
    bool DateiFehlt = false;
    // The message for a missing file (error type, button OK); empty when the file exists.
    std::string Meldung;
};

// Reads the section into the model and the tool table: missing or unreadable values take
// their defaults, keys marked to keep leave the model's value. With an automatic zero-point
// detection (read as above 0) the file's offsets are not read: the window puts its offsets
// in effect into the model. The infeed depths of the defaults page (ZEditW1, W2, W3, W5) are
// not read; they follow from the tool table (see ApplyVorgabenWerkzeuge). ErsteCNCEndung is
// the extension a missing "EditBExt" gives. The whole tool table is replaced.
TVariantenLeseErgebnis LeseKonverterEinstelungen(const platform::IniDatei& Ini, std::string_view Section,
                                                 TKonturEinstellungsModell& Modell, TWerkzeugTabelle& Werkzeuge,
                                                 const std::string& ErsteCNCEndung = "CNC");

// The window's CNC file filter for a variant and its NC extension.
std::string CNCFilterFuerVariante(const std::string& Variante, const std::string& Endung);

} // namespace veltocam::contour

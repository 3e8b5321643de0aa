#pragma once

// The Hurco program builder: reads the default program with its block definitions, turns the
// CNC picture (the elements the NC interpreter made) and the tool table into blocks between
// the default program's two markers, and saves the result as a Hurco Ultimax file.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "drawing/records.h"
#include "nc/hurco/hurco_program.h"

namespace veltocam::nc {

// What a build reads from the window.
struct THurcoBauDaten {
    const drawing::TEntityListe* Elemente = nullptr; // the CNC picture's elements in order
    // Data rows of the tool table: 0 name, 1 "Nr.", 2 diameter, 3 speed, 4 plunge feed,
    // 5 milling feed, 6 infeed, 7 flutes.
    std::vector<std::vector<std::string>> WerkzeugTabelle;
    std::string WerkzeugWort = "T"; // the tool word of the NC words
    drawing::Extended SichererZOffset = 0;
    drawing::Extended BZOffset = 0;
    drawing::Extended PlattenOben = 0;    // the larger of the picture's two top-surface heights
    drawing::Extended MaxVerweilzeit = 0; // longest total dwell of one hole (machining-time pass)
    std::function<std::string(int Zyklus)> ZyklusName; // name text of a drilling cycle
};

// Tool kind from the tool name (1 to 7).
int HurcoWerkzeugArt(const std::string& Name);

// Definitions from the default program's ".FUN" file, then the default program itself.
bool TabelleHDefaultDateiLesen(const std::filesystem::path& DefaultDatei, THurcoBaum& Baum,
                               THurcoDefinitionen& Liste, IHurcoMeldungen& M);
// Builds the program between the markers of the default program in the tree.
bool TabelleHErstellenHurco(THurcoBaum& Baum, const THurcoDefinitionen& Liste, const std::string& CNCDatei,
                            const THurcoBauDaten& Daten, IHurcoMeldungen& M);
// Checks the file name, reads the default program, builds and writes in form 1 or 2. Nothing
// is written when a step fails; a failed write keeps the old file.
bool TabelleHDateiSichernHurco(const std::filesystem::path& Datei, int Form, const std::filesystem::path& DefaultDatei,
                               THurcoBaum& Baum, THurcoDefinitionen& Liste, const THurcoBauDaten& Daten,
                               IHurcoMeldungen& M);

} // namespace veltocam::nc

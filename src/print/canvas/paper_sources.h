#pragma once

// The paper sources ("Papierquelle") of a CUPS printer: the choices of its "InputSlot" option
// as `lpoptions -p <queue> -l` lists them ("InputSlot/Media Source: *Auto Tray1 Manual"; the
// star marks the printer's default).

#include <string>
#include <string_view>
#include <vector>

namespace veltocam::print {

struct TPapierquelle {
    std::string Code;  // the option's value handed to the print job
    bool Vorgabe = false; // the printer's default
};

struct TPapierquellen {
    std::string Bezeichnung; // the option's label ("Media Source"), empty without one
    std::vector<TPapierquelle> Quellen;
};

// Reads the "InputSlot" line of lpoptions' listing; no sources when the printer has none.
TPapierquellen LesePapierquellen(std::string_view LpoptionsAusgabe);

} // namespace veltocam::print

#pragma once

// Finding in the drilling window's texts: a "?" in the find text stands for any run of
// characters within one line, unless the text begins with it (then every "?" is literal).
// Texts are Windows-1252 bytes; without match case the caller hands both texts lower-cased.

#include <string>
#include <string_view>

namespace veltocam::drill {

struct TBohrFund {
    int Pos = -1; // -1: not found
    int Laenge = 0;
    bool Gefunden() const { return Pos >= 0; }
};

// Searches from offset Ab. With GanzesWort a blank must follow the find text; the match of a
// text without placeholder is as long as the find text itself (the blank not included).
TBohrFund SucheBohrText(std::string_view Text, std::string_view SuchText, bool GanzesWort, int Ab);

} // namespace veltocam::drill

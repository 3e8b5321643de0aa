#pragma once

// Date texts of the program: "dd.mm.yyyy", the calendar week "yy/ww" and the texts of
// today that windows show.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace veltocam::platform {

struct DatumsTexte {
    std::string DatumText;         // "dd.mm.yyyy"
    std::string MonatText;         // the month's name
    std::string LangesDatumText;   // "dddd, d.mmmm yyyy"
    std::string KalenderwocheText; // "yy/ww"
};

// The program-wide date texts, set by SetzeDatumTexte.
DatumsTexte& DatumTexte();

// Sets the four date texts from DatumText read back (true) or from today (false). Month
// and day names are German, or English while English is active.
void SetzeDatumTexte(bool ausGespeichertemText);

// ISO 8601 week of a date text "dd.mm.yyyy": the last two digits of the week-based year,
// "/", the week with two digits ("01.01.2021" -> "20/53"); empty for an invalid date.
std::string GetKalenderwocheText(std::string_view datumText);

// "dd.mm.yyyy" of a local time and back (empty result for an invalid text).
std::string DatumText(std::time_t zeit);
std::optional<std::tm> LeseDatumText(std::string_view datumText);
// "dd.mm.yyyy hh:nn:ss", the time part left out at exactly midnight (local time).
std::string DatumZeitText(std::time_t zeit);

} // namespace veltocam::platform

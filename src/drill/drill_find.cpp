#include "drill/drill_find.h"

#include <vector>

#include "platform/utilities.h"

namespace veltocam::drill {

TBohrFund SucheBohrText(std::string_view Text, std::string_view SuchText, bool GanzesWort, int Ab)
{
    TBohrFund fund;
    if (SuchText.empty() || Ab < 0)
        return fund;
    std::string such(SuchText);
    if (GanzesWort)
        such += ' ';
    const auto frage = such.find('?');
    if (frage == std::string::npos || frage == 0) {
        const int p = platform::SucheTextAb(such, Text, Ab);
        if (p >= 0) {
            fund.Pos = p;
            fund.Laenge = static_cast<int>(SuchText.size());
        }
        return fund;
    }
    std::vector<std::string> stuecke;
    std::size_t anfang = 0;
    for (std::size_t q = such.find('?'); q != std::string::npos; q = such.find('?', anfang)) {
        stuecke.push_back(such.substr(anfang, q - anfang));
        anfang = q + 1;
    }
    stuecke.push_back(such.substr(anfang));

    int start = Ab;
    for (;;) {
        const int p = platform::SucheTextAb(stuecke.front(), Text, start);
        if (p < 0)
            return fund;
        int ende = p + static_cast<int>(stuecke.front().size());
        bool alle = true;
        for (std::size_t i = 1; i < stuecke.size(); ++i) {
            const int f = platform::SucheTextAb(stuecke[i], Text, ende);
            const bool umbruch =
                f >= 0 && Text.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(f - p)).find_first_of("\r\n")
                              != std::string_view::npos;
            if (f < 0 || umbruch) {
                // Again from where the failed piece's search began.
                start = ende;
                alle = false;
                break;
            }
            ende = f + static_cast<int>(stuecke[i].size());
        }
        if (alle) {
            fund.Pos = p;
            fund.Laenge = ende - p;
            return fund;
        }
    }
}

} // namespace veltocam::drill

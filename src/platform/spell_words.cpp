#include "platform/spell_words.h"

#include <algorithm>

namespace veltocam::platform {

bool IstTrennerVorWort(unsigned char Zeichen)
{
    switch (Zeichen) {
    case '\t': case '\n': case '\r': case ' ': case '"': case '\'': case '(': case '[': case '{': case 180:
        return true;
    default:
        return false;
    }
}

bool IstTrennerWortEnde(unsigned char Zeichen)
{
    switch (Zeichen) {
    case '\t': case '\n': case '\r': case ' ': case '"': case '\'': case ')': case ']': case '`': case '}':
        return true;
    default:
        return false;
    }
}

std::optional<TPruefWort> NaechstesPruefWort(std::string_view Text, std::size_t Ab, std::size_t Ende)
{
    Ende = std::min(Ende, Text.size());
    std::size_t p = Ab;
    while (p < Ende && IstTrennerVorWort(static_cast<unsigned char>(Text[p])))
        ++p;
    if (p >= Ende)
        return std::nullopt;
    const std::size_t start = p++; // the first character belongs to the word, whatever it is
    while (p < Ende && !IstTrennerWortEnde(static_cast<unsigned char>(Text[p])))
        ++p;
    return TPruefWort{start, p - start};
}

bool EndetSatz(std::string_view Wort)
{
    if (Wort.empty())
        return false;
    const char letztes = Wort.back();
    return letztes == '!' || letztes == '.' || letztes == '?';
}

bool BrauchtGrossAnfang(std::string_view Wort)
{
    if (Wort.empty())
        return false;
    const auto erstes = static_cast<unsigned char>(Wort.front());
    return (erstes >= 'a' && erstes <= 'z') || erstes == 0xE4 || erstes == 0xF6 || erstes == 0xFC; // ä ö ü
}

std::string MitGrossAnfang(std::string_view Wort)
{
    std::string ergebnis(Wort);
    if (!ergebnis.empty() && ergebnis.front() >= 'a' && ergebnis.front() <= 'z')
        ergebnis.front() = static_cast<char>(ergebnis.front() - 'a' + 'A');
    return ergebnis;
}

} // namespace veltocam::platform

#include "platform/ini_text.h"

namespace veltocam::platform {

namespace detail {
constexpr std::string_view lehrMarke = "LEHR";
constexpr char kodiertCR = static_cast<char>(0xD1);
constexpr char kodiertLF = static_cast<char>(0xD0);

bool brauchtLehr(char c, LehrRegel regel)
{
    if (c == ' ')
        return true;
    return regel == LehrRegel::BlankUndAnfuehrungszeichen && (c == '"' || c == '\'');
}

// A text that reading would take for a wrapped one ("LEHR...LEHR", "Lehrstring") is wrapped
// as well, so that it reads back unchanged.
bool siehtGewickeltAus(std::string_view text)
{
    const auto n = lehrMarke.size();
    return text == "Lehrstring"
           || (text.size() >= 2 * n && text.substr(0, n) == lehrMarke && text.substr(text.size() - n) == lehrMarke);
}
} // namespace detail

std::string ErstelleIniTextmitLehrzeichen(std::string_view text, LehrRegel regel)
{
    if (text.empty()
        || !(detail::brauchtLehr(text.front(), regel) || detail::brauchtLehr(text.back(), regel)
             || detail::siehtGewickeltAus(text)))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    out += detail::lehrMarke;
    out += text;
    out += detail::lehrMarke;
    return out;
}

std::string GebeIniTextmitLehrzeichen(std::string_view wert)
{
    if (wert == "Lehrstring")
        return " ";
    const auto n = detail::lehrMarke.size();
    if (wert.size() >= 2 * n && wert.substr(0, n) == detail::lehrMarke && wert.substr(wert.size() - n) == detail::lehrMarke)
        return std::string(wert.substr(n, wert.size() - 2 * n));
    return std::string(wert);
}

std::string ZeilenumbruchKodieren(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == '\r')
            c = detail::kodiertCR;
        else if (c == '\n')
            c = detail::kodiertLF;
    }
    return out;
}

std::string ZeilenumbruchDekodieren(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == detail::kodiertCR)
            c = '\r';
        else if (c == detail::kodiertLF)
            c = '\n';
    }
    return out;
}

std::string ZeilenumbruchEntfernen(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == '\r' || c == '\n' || c == detail::kodiertCR || c == detail::kodiertLF)
            c = ' ';
    }
    return out;
}

} // namespace veltocam::platform

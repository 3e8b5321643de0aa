#include "platform/colour_names.h"

#include <array>
#include <climits>
#include <cstdio>

#include "platform/numbers.h"

namespace veltocam::platform {

namespace {

struct TFarbName {
    std::int32_t Wert;
    const char* Name;
};

// The colour constants of the class library, in the order its colour text looks them up.
constexpr std::array<TFarbName, 22> FarbNamen{{
    {0x000000, "clBlack"},  {0x000080, "clMaroon"}, {0x008000, "clGreen"},     {0x008080, "clOlive"},
    {0x800000, "clNavy"},   {0x800080, "clPurple"}, {0x808000, "clTeal"},      {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"},    {0x00FF00, "clLime"},      {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},   {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},     {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
    {0x1FFFFFFF, "clNone"}, {0x20000000, "clDefault"},
}};

bool farbNameGleich(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (klein(a[i]) != klein(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::string FarbeZuText(std::int32_t farbe)
{
    for (const auto& f : FarbNamen)
        if (f.Wert == farbe)
            return f.Name;
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "$%.8X", static_cast<unsigned>(farbe));
    return puffer;
}

std::optional<std::int32_t> TextZuFarbe(std::string_view text)
{
    for (const auto& f : FarbNamen)
        if (farbNameGleich(text, f.Name))
            return f.Wert;
    const auto w = TextZuGanzzahl(text);
    if (!w || *w < INT32_MIN || *w > static_cast<std::int64_t>(UINT32_MAX))
        return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*w));
}

} // namespace veltocam::platform

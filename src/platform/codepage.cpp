#include "platform/codepage.h"

#include <array>

namespace veltocam::platform {

namespace detail {

// Code points of the bytes 0x80-0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> cp1252Bereich80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

void haengeUtf8An(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at pos; advances pos. Returns -1 for a malformed sequence
// (pos then moves past the bad lead byte only).
long leseUtf8(std::string_view s, std::size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int laenge = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        laenge = 2; cp = b0 & 0x1F; minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        laenge = 3; cp = b0 & 0x0F; minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        laenge = 4; cp = b0 & 0x07; minimum = 0x10000;
    } else {
        ++pos;
        return -1;
    }
    if (pos + laenge > s.size()) {
        ++pos;
        return -1;
    }
    for (int i = 1; i < laenge; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return -1;
    }
    pos += laenge;
    return static_cast<long>(cp);
}

} // namespace detail

char32_t cp1252ZuUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return detail::cp1252Bereich80[byte - 0x80];
    return byte;
}

int unicodeZuCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < detail::cp1252Bereich80.size(); ++i) {
        if (detail::cp1252Bereich80[i] == cp)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

std::string cp1252ZuUtf8(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252)
        detail::haengeUtf8An(out, cp1252ZuUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ZuCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const long cp = detail::leseUtf8(utf8, pos);
        const int byte = cp < 0 ? -1 : unicodeZuCp1252(static_cast<char32_t>(cp));
        out += byte < 0 ? cp1252Ersatzzeichen : static_cast<char>(byte);
    }
    return out;
}

bool istGueltigesUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (detail::leseUtf8(bytes, pos) < 0)
            return false;
    }
    return true;
}

unsigned char cp1252Gross(unsigned char b)
{
    if (b >= 'a' && b <= 'z')
        return b - 0x20;
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return b - 0x20;
    switch (b) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    case 0xFF: return 0x9F; // ÿ
    default: return b;
    }
}

unsigned char cp1252Klein(unsigned char b)
{
    if (b >= 'A' && b <= 'Z')
        return b + 0x20;
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return b + 0x20;
    switch (b) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return b;
    }
}

std::string cp1252Gross(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(cp1252Gross(static_cast<unsigned char>(c)));
    return out;
}

std::string cp1252Klein(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(cp1252Klein(static_cast<unsigned char>(c)));
    return out;
}

bool gleichOhneGrossKlein(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (cp1252Gross(static_cast<unsigned char>(a[i])) != cp1252Gross(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace veltocam::platform

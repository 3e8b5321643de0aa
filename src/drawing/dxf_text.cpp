/*
 * Turns raw DXF value strings into numbers and into Windows-1252 text. Number texts pass through
 * one classifying routine, which the plain and the raising conversion both build on, so they
 * accept the same spellings. Drawing texts pass through the decoder, which converts UTF-8 first
 * and expands control codes and Unicode escapes afterwards, because those later steps insert
 * single bytes that UTF-8 decoding would reject. The only state kept between calls is the
 * decoder's Utf8 flag: once set it stays set, so the order in which texts arrive matters.
 */
#include "drawing/dxf_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace veltocam::drawing {

namespace dxf_text_detail {

// Unicode code points of the Windows-1252 bytes 0x80..0x9F (0 = unassigned).
constexpr std::array<char16_t, 32> Cp1252Oben = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace dxf_text_detail

// Bytes outside 0x80..0x9F equal their code points; for the others the table index gives the byte,
// so U+20AC at index 0 becomes 0x80 and U+0178 at index 31 becomes 0x9F. The code points
// U+0080..U+009F are not in the table and give -1.
int UnicodeNachAnsi(char32_t Zeichen) noexcept
{
    if (Zeichen < 0x80 || (Zeichen >= 0xA0 && Zeichen <= 0xFF))
        return static_cast<int>(Zeichen);
    for (int i = 0; i < 32; ++i)
        if (dxf_text_detail::Cp1252Oben[i] != 0 && dxf_text_detail::Cp1252Oben[i] == Zeichen)
            return 0x80 + i;
    return -1;
}

namespace dxf_text_detail {

// The power of ten of the first significant digit of a decimal number text (its exponent
// included, saturated far beyond any floating type): positive for the numbers from_chars finds
// too large, negative for those it finds too small.
long long ZehnerStelle(std::string_view T) noexcept
{
    // Cap for the digit count and the exponent: a step computes at most ten times the cap plus 9,
    // so long long cannot overflow however long the text is.
    constexpr long long Grenze = 1'000'000'000'000LL;
    std::size_t i = 0;
    if (i < T.size() && (T[i] == '-' || T[i] == '+'))
        ++i;
    long long stelle = 0;
    bool gefunden = false;  // a significant digit was seen
    long long vorKomma = 0; // digits before the point from the first significant one
    long long nullen = 0;   // zeros after the point before the first significant digit
    bool komma = false;
    for (; i < T.size() && T[i] != 'e' && T[i] != 'E'; ++i) {
        const char c = T[i];
        if (c == '.') {
            komma = true;
        } else if (c >= '0' && c <= '9') {
            // Leading zeros are not significant; only those behind the point shift the result, so
            // "0.00123" counts two of them.
            if (!gefunden && c == '0') {
                if (komma)
                    ++nullen;
            } else {
                gefunden = true;
                if (!komma && vorKomma < Grenze)
                    ++vorKomma;
            }
        }
    }
    if (!gefunden)
        return -Grenze; // zero
    // A single digit before the point is power 0: "123.4" gives 2, "0.00123" gives -(2 + 1) = -3.
    stelle = vorKomma > 0 ? vorKomma - 1 : -(nullen + 1);
    long long exponent = 0;
    bool negativ = false;
    if (i < T.size()) {
        ++i;
        if (i < T.size() && (T[i] == '-' || T[i] == '+'))
            negativ = T[i++] == '-';
        for (; i < T.size() && T[i] >= '0' && T[i] <= '9'; ++i)
            exponent = std::min(Grenze, exponent * 10 + (T[i] - '0'));
    }
    return stelle + (negativ ? -exponent : exponent);
}

} // namespace dxf_text_detail

bool ImZahlenbereich(Extended Wert) noexcept
{
    return std::isfinite(Wert) && std::fabs(Wert) <= static_cast<Extended>(std::numeric_limits<double>::max());
}

// NaN fails the comparison, so it needs no check of its own.
bool ImMaschinenbereich(Extended Wert) noexcept
{
    return std::fabs(Wert) <= GroessterMaschinenweg;
}

// Tries double first and the wider type only when that fails. Wert is written only together with
// the result Zahl, so a caller's preset survives the other two results.
DxfZahlArt LeseDxfZahl(std::string_view Text, Extended& Wert) noexcept
{
    std::size_t a = 0;
    std::size_t e = Text.size();
    while (a < e && Text[a] == ' ')
        ++a;
    while (e > a && Text[e - 1] == ' ')
        --e;
    // from_chars accepts a minus sign but no plus, so one plus is skipped by hand.
    if (a < e && Text[a] == '+')
        ++a;
    if (a >= e || Text[a] == '+' || Text[a] == ' ')
        return DxfZahlArt::KeineZahl;
    double d = 0;
    const char* anfang = Text.data() + a;
    const char* ende = Text.data() + e;
    auto [ptr, ec] = std::from_chars(anfang, ende, d, std::chars_format::general);
    // The whole text must be consumed: "12abc" stops early here and again in the second attempt,
    // which then reports no number.
    if (ec == std::errc() && ptr == ende) {
        // "nan" and "inf" are no numbers of a drawing.
        if (!std::isfinite(d))
            return DxfZahlArt::KeineZahl;
        Wert = d;
        return DxfZahlArt::Zahl;
    }
    // Beyond a double (or below its smallest value): the wider type tells which.
    long double ld = 0;
    auto [p2, ec2] = std::from_chars(anfang, ende, ld, std::chars_format::general);
    if (p2 != ende)
        return DxfZahlArt::KeineZahl;
    // from_chars reports overflow and underflow with the same code, so the decimal magnitude
    // decides: "1e5000" is out of range, "1e-5000" becomes 0.
    if (ec2 == std::errc::result_out_of_range) {
        if (dxf_text_detail::ZehnerStelle(std::string_view(anfang, static_cast<std::size_t>(ende - anfang))) > 0)
            return DxfZahlArt::AusserhalbDesBereichs;
        Wert = 0;
        return DxfZahlArt::Zahl;
    }
    if (ec2 != std::errc() || !std::isfinite(ld))
        return DxfZahlArt::KeineZahl;
    // A long double may hold 1e400 where a double cannot, so such a value is turned down although
    // it was parsed.
    if (!ImZahlenbereich(ld))
        return DxfZahlArt::AusserhalbDesBereichs;
    Wert = ld;
    return DxfZahlArt::Zahl;
}

// Folds "no number" and "out of range" into false; callers that must tell them apart use
// LeseDxfZahl.
bool VersucheStrZuExtended(std::string_view Text, Extended& Wert) noexcept
{
    return LeseDxfZahl(Text, Wert) == DxfZahlArt::Zahl;
}

Extended StrZuExtended(std::string_view Text)
{
    Extended w = 0;
    if (!VersucheStrZuExtended(Text, w))
        throw DxfKonvertierungsFehler("Unable to convert string to number: '" + std::string(Text) + "'");
    return w;
}

std::string EntferneLeerzeichen(std::string_view Text)
{
    std::size_t a = Text.find_first_not_of(' ');
    // A text of blanks alone ends here; substr with npos as its start would throw.
    if (a == std::string_view::npos)
        return {};
    std::size_t e = Text.find_last_not_of(' ');
    return std::string(Text.substr(a, e - a + 1));
}

std::string GrossBuchstaben(std::string Text)
{
    for (char& c : Text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return Text;
}

bool IstFormSchriftDatei(std::string_view Datei) noexcept
{
    while (!Datei.empty() && Datei.back() == ' ')
        Datei.remove_suffix(1);
    return Datei.size() >= 4 && GleichOhneGross(Datei.substr(Datei.size() - 4), ".shx");
}

bool GleichOhneGross(std::string_view A, std::string_view B) noexcept
{
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i) {
        char a = A[i], b = B[i];
        if (a >= 'a' && a <= 'z')
            a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z')
            b = static_cast<char>(b - 'a' + 'A');
        if (a != b)
            return false;
    }
    return true;
}

namespace dxf_text_detail {

// Decodes one UTF-8 sequence at i; returns the code point or U+FFFD for a broken sequence and
// advances i past what it consumed.
char32_t NaechstesUtf8Zeichen(std::string_view T, std::size_t& i, bool& Fehler) noexcept
{
    const auto b = static_cast<unsigned char>(T[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    int n = 0;
    char32_t z = 0;
    if ((b & 0xE0) == 0xC0) {
        n = 1;
        z = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 2;
        z = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 3;
        z = b & 0x07;
    } else {
        ++i;
        Fehler = true;
        return 0xFFFD;
    }
    std::size_t j = i + 1;
    for (int k = 0; k < n; ++k, ++j) {
        // The byte that breaks the sequence is not consumed: C3 41 yields one U+FFFD and then "A".
        // The lead byte is always passed, so the callers' loops come to an end.
        if (j >= T.size() || (static_cast<unsigned char>(T[j]) & 0xC0) != 0x80) {
            i = j;
            Fehler = true;
            return 0xFFFD;
        }
        z = (z << 6) | (static_cast<unsigned char>(T[j]) & 0x3F);
    }
    i = j;
    // Overlong forms count as broken: C0 80 would decode to 0, which fits in one byte. The same
    // goes for surrogates and values above U+10FFFF.
    const bool zuLang = (n == 1 && z < 0x80) || (n == 2 && z < 0x800) || (n == 3 && z < 0x10000);
    if (zuLang || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) {
        Fehler = true;
        return 0xFFFD;
    }
    return z;
}

} // namespace dxf_text_detail

std::string Utf8NachAnsi(std::string_view Text)
{
    std::string r;
    r.reserve(Text.size());
    std::size_t i = 0;
    bool fehler = false;
    while (i < Text.size()) {
        char32_t z = dxf_text_detail::NaechstesUtf8Zeichen(Text, i, fehler);
        // U+FFFD from a broken sequence is missing from the code page too, so it takes the same
        // path to "?" and the error flag can be ignored.
        int b = UnicodeNachAnsi(z);
        r.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return r;
}

bool IstUtf8MitSonderzeichen(std::string_view Text) noexcept
{
    std::size_t i = 0;
    bool fehler = false;
    bool sonder = false;
    while (i < Text.size()) {
        if (static_cast<unsigned char>(Text[i]) >= 0x80)
            sonder = true;
        dxf_text_detail::NaechstesUtf8Zeichen(Text, i, fehler);
        // One broken sequence settles it: a Windows-1252 text with E4 before a plain letter fails
        // here and is not mistaken for UTF-8.
        if (fehler)
            return false;
    }
    return sonder;
}

namespace dxf_text_detail {

// Goes on behind the inserted text, so a replacement is not scanned again. With OhneGross only the
// letters of T are folded, so Was must be given in lower case; it must not be empty, or the loop
// would not end.
void ErsetzeAlle(std::string& T, std::string_view Was, std::string_view Durch, bool OhneGross)
{
    std::size_t pos = 0;
    while (pos + Was.size() <= T.size()) {
        bool gleich = true;
        for (std::size_t k = 0; k < Was.size(); ++k) {
            char a = T[pos + k];
            char b = Was[k];
            if (OhneGross && a >= 'A' && a <= 'Z')
                a = static_cast<char>(a - 'A' + 'a');
            if (a != b) {
                gleich = false;
                break;
            }
        }
        if (gleich) {
            T.replace(pos, Was.size(), Durch);
            pos += Durch.size();
        } else {
            ++pos;
        }
    }
}

// These bytes lead the sequences for U+0080..U+00FF, U+0140..U+017F, U+02C0..U+02FF and
// U+2000..U+2FFF. U+0192, with lead byte C6, does not switch the decoder to UTF-8 by itself.
bool HatUtf8Leitbyte(std::string_view T) noexcept
{
    for (char c : T) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0xC2 || b == 0xC3 || b == 0xC5 || b == 0xCB || b == 0xE2)
            return true;
    }
    return false;
}

} // namespace dxf_text_detail

std::string DxfTextDekodierer::Dekodiere(std::string Text)
{
    using namespace dxf_text_detail;
    // 1. UTF-8, decided per file read.
    if (!Utf8 && HatUtf8Leitbyte(Text) && IstUtf8MitSonderzeichen(Text))
        Utf8 = true;
    // With the flag set, later texts are converted without another test; texts decoded earlier are
    // not revisited.
    if (Utf8)
        Text = Utf8NachAnsi(Text);

    // 2. AutoCAD control codes.
    if (Text.find("%%") != std::string::npos) {
        ErsetzeAlle(Text, "%%c", "\xF8", true);
        ErsetzeAlle(Text, "%%d", "\xB0", true);
        ErsetzeAlle(Text, "%%p", "\xB1", true);
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> Umlaute = {{
            {"%%132", "\xE4"}, {"%%148", "\xF6"}, {"%%129", "\xFC"}, {"%%142", "\xC4"},
            {"%%153", "\xD6"}, {"%%154", "\xDC"}, {"%%225", "\xDF"}}};
        for (const auto& [was, durch] : Umlaute)
            ErsetzeAlle(Text, was, durch, false);
        // AutoCAD's switches for underline and overline have no counterpart in a plain string, so
        // they are dropped.
        ErsetzeAlle(Text, "%%u", "", true);
        ErsetzeAlle(Text, "%%o", "", true);
    }

    // 3. Unicode escapes.
    for (;;) {
        // Each pass shrinks seven characters to one, so the loop ends. An escape cut short at the
        // end of the text stays as it is, and a code not listed below becomes the blank preset in
        // z.
        std::size_t p = Text.find("\\U+");
        if (p == std::string::npos || Text.size() - (p + 3) < 4)
            break;
        const std::string code = Text.substr(p + 3, 4);
        char z = ' ';
        if (code == "00B0")
            z = '\xB0';
        else if (code == "00B1")
            z = '\xB1';
        else if (code == "2205")
            z = '\xF8';
        else if (code == "00B2")
            z = '\xB2';
        else if (code == "00B3")
            z = '\xB3';
        else if (code == "2248")
            z = '~';
        Text.replace(p, 7, 1, z);
    }
    return Text;
}

} // namespace veltocam::drawing

/*
 * Finds files whose names differ from the requested ones only in letter case, for file systems
 * that tell case apart. Names are compared in the folded form gefalteterName gives; FindeImOrdner
 * applies it to one folder, and PfadOhneGrossKlein walks a relative path through FindeImOrdner
 * piece by piece.
 */
#include "platform/file_lookup.h"

#include "platform/codepage.h"

#include <system_error>

namespace veltocam::platform {

namespace detail {

// The name as a string of code points folded to upper case where the code page knows the
// letter; the code point itself otherwise.
std::u32string gefalteterName(std::string_view utf8)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // decode one UTF-8 character (malformed bytes stand for themselves)
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b0;
        int laenge = 1;
        if (b0 >= 0xC0 && b0 < 0xE0) laenge = 2, cp = b0 & 0x1F;
        else if (b0 >= 0xE0 && b0 < 0xF0) laenge = 3, cp = b0 & 0x0F;
        else if (b0 >= 0xF0 && b0 < 0xF8) laenge = 4, cp = b0 & 0x07;
        if (laenge > 1) {
            // A sequence cut off by the end of the text uses up just one byte, so the loop still
            // visits the bytes after it.
            if (i + laenge > utf8.size()) {
                laenge = 1;
                cp = b0 | 0x110000u; // keep malformed bytes distinct from real characters
            } else {
                for (int k = 1; k < laenge; ++k)
                    cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            }
        }
        i += static_cast<std::size_t>(laenge);
        // The bytes C3 A4 decode to E4 and fold to C4, whereas a letter outside the code page
        // keeps its case and matches only itself.
        const int byte = unicodeZuCp1252(cp);
        if (byte >= 0)
            cp = cp1252ZuUnicode(cp1252Gross(static_cast<unsigned char>(byte)));
        out += cp;
    }
    return out;
}

} // namespace detail

bool DateinamenGleich(std::string_view a, std::string_view b)
{
    return a == b || detail::gefalteterName(a) == detail::gefalteterName(b);
}

std::optional<std::filesystem::path> FindeImOrdner(const std::filesystem::path& ordner, std::string_view name)
{
    std::error_code fehler;
    const auto genau = ordner / std::filesystem::path(std::string(name));
    // An exact hit wins over other spellings; otherwise the first match in the unspecified
    // directory order is returned.
    if (std::filesystem::exists(genau, fehler))
        return genau;
    const auto gesucht = detail::gefalteterName(name);
    std::filesystem::directory_iterator it(ordner, fehler);
    if (fehler)
        return std::nullopt;
    for (const auto& eintrag : it) {
        if (detail::gefalteterName(eintrag.path().filename().string()) == gesucht)
            return eintrag.path();
    }
    return std::nullopt;
}

std::filesystem::path PfadOhneGrossKlein(const std::filesystem::path& basis, const std::filesystem::path& relativ)
{
    std::filesystem::path ergebnis = basis;
    bool gefunden = true;
    for (const auto& teil : relativ) {
        const auto name = teil.string();
        if (name.empty() || name == ".")
            continue;
        // ".." is appended as it stands and the lookup goes on after it. The first piece not found
        // ends the lookup: with only CAM in basis, "cam/neu/x.dxf" gives CAM/neu/x.dxf.
        if (gefunden && name != "..") {
            if (auto treffer = FindeImOrdner(ergebnis, name)) {
                ergebnis = *treffer;
                continue;
            }
            gefunden = false;
        }
        ergebnis /= teil;
    }
    return ergebnis;
}

} // namespace veltocam::platform

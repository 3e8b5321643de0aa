/*
 * Composes the text of .desktop links and reads the target back out of existing ones. Writing runs
 * from ExecWert or DateiUrl through ProgrammLinkText or HilfeLinkText to SchreibeLink. LinkZiel
 * undoes the same layers in reverse order, and IstLinkIn compares the result with the install
 * folder. Both directions must keep matching: an escape added when writing needs its counterpart
 * when reading, or a link is no longer recognised as belonging to the installation.
 */
#include "install/items/desktop_links.h"

#include "install/items/installed_items.h"
#include "platform/file_save.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace veltocam::install {

namespace fs = std::filesystem;

namespace {

// Escapes of a string value: backslash, and line breaks and tabs as their escapes.
std::string linkStringWert(std::string_view text)
{
    std::string ergebnis;
    for (const char c : text) {
        switch (c) {
        case '\\': ergebnis += "\\\\"; break;
        case '\n': ergebnis += "\\n"; break;
        case '\r': ergebnis += "\\r"; break;
        case '\t': ergebnis += "\\t"; break;
        default: ergebnis += c;
        }
    }
    return ergebnis;
}

// Undoes linkStringWert (and "\s").
std::string linkStringLesen(std::string_view text)
{
    std::string ergebnis;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash as the very last character has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            ergebnis += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
        case 's': ergebnis += ' '; break;
        case 'n': ergebnis += '\n'; break;
        case 'r': ergebnis += '\r'; break;
        case 't': ergebnis += '\t'; break;
        // Covers the doubled backslash, and also unknown escapes, which lose their backslash.
        default: ergebnis += c;
        }
    }
    return ergebnis;
}

bool hatSteuerzeichen(std::string_view text)
{
    for (const char c : text) {
        // The cast matters where char is signed: the bytes of a UTF-8 umlaut would be negative
        // there and count as below 0x20.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

// Returns -1 for a character that is no hex digit; callers test for this before they calculate
// with the value.
int hexWert(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of `key` in the [Desktop Entry] group, still escaped; nullopt when missing.
std::optional<std::string> eintragWert(const std::string& text, std::string_view key)
{
    bool inGruppe = false;
    std::size_t start = 0;
    // After the last line start is text.size() + 1, which ends the loop; a last line without a
    // line break is still examined.
    while (start <= text.size()) {
        std::size_t ende = text.find('\n', start);
        if (ende == std::string::npos)
            ende = text.size();
        std::string zeile = text.substr(start, ende - start);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        start = ende + 1;
        if (!zeile.empty() && zeile.front() == '[') {
            // Any other group header switches reading off again, so an Exec line in a group such
            // as "[Desktop Action x]" is not taken for the link's own.
            inGruppe = zeile == "[Desktop Entry]";
            continue;
        }
        if (!inGruppe)
            continue;
        const std::size_t gleich = zeile.find('=');
        if (gleich == std::string::npos)
            continue;
        std::string name = zeile.substr(0, gleich);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (name != key)
            continue;
        std::size_t wertStart = gleich + 1;
        while (wertStart < zeile.size() && zeile[wertStart] == ' ')
            ++wertStart;
        // The first matching line wins. A key with nothing after "=" gives an empty string, not
        // nullopt.
        return zeile.substr(wertStart);
    }
    return std::nullopt;
}

// The first argument of an Exec value (after the string escapes are undone).
std::string execProgramm(std::string_view exec)
{
    std::string ergebnis;
    std::size_t i = 0;
    if (!exec.empty() && exec.front() == '"') {
        for (i = 1; i < exec.size(); ++i) {
            const char c = exec[i];
            if (c == '"')
                return ergebnis;
            if (c == '\\' && i + 1 < exec.size()) {
                ergebnis += exec[++i];
                continue;
            }
            ergebnis += c;
        }
        return {}; // no closing quote
    }
    for (; i < exec.size() && exec[i] != ' '; ++i)
        ergebnis += exec[i];
    return ergebnis;
}

} // namespace

// Only 2 selects English, every other number gives German. The values stand in the order of the
// fields of LinkTexte, so both lists must follow a change there.
LinkTexte LinkTexteFuer(int sprache)
{
    const std::string basis(LinkBasis);
    if (sprache == 2)
        return {basis, basis + " Help", "Unistall " + basis, "Link to " + basis, "Link to " + basis + " Help",
                "Link to Uninstall " + basis};
    return {basis, basis + " Hilfe", "Deinstallation " + basis, "Verkn\u00fcpfung zu " + basis,
            "Verkn\u00fcpfung zu " + basis + " Hilfe", "Verkn\u00fcpfung zu Deinstallation " + basis};
}

fs::path LinkDatei(const fs::path& ordner, std::string_view basis, bool nummerieren)
{
    const std::string name(basis);
    fs::path datei = ordner / (name + ".desktop");
    if (!nummerieren)
        return datei;
    std::error_code fehler;
    // With "Velto.desktop" and "Velto - 1.desktop" present, the loop tries both names and stops at
    // "Velto - 2.desktop".
    for (int n = 1; fs::symlink_status(datei, fehler).type() != fs::file_type::not_found; ++n)
        datei = ordner / (name + " - " + std::to_string(n) + ".desktop");
    return datei;
}

// Two layers of escapes are applied, the Exec rules first and the string value last. For /opt/a$b
// the quoted form is "/opt/a\$b", and linkStringWert then doubles the backslash: "/opt/a\\$b".
std::optional<std::string> ExecWert(const fs::path& programm)
{
    const std::string pfad = programm.string();
    if (!programm.is_absolute() || hatSteuerzeichen(pfad))
        return std::nullopt;
    std::string zitiert = "\"";
    for (const char c : pfad) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            zitiert += '\\';
        // A single "%" would start a field code in Exec, so it is doubled; LinkZiel halves it
        // again.
        if (c == '%')
            zitiert += '%';
        zitiert += c;
    }
    zitiert += '"';
    return linkStringWert(zitiert);
}

std::string DateiUrl(const fs::path& pfad)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : pfad.string()) {
        // Works on bytes, not characters: a UTF-8 "ü" (C3 BC) becomes "%C3%BC". As an unsigned
        // value, b >> 4 stays within 0 to 15 and is a valid index into hex.
        const auto b = static_cast<unsigned char>(c);
        const bool frei = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
                          b == '.' || b == '_' || b == '~' || b == '/';
        if (frei) {
            url += c;
        } else {
            url += '%';
            url += hex[b >> 4];
            url += hex[b & 0xF];
        }
    }
    return url;
}

std::optional<std::string> ProgrammLinkText(std::string_view name, std::string_view beschreibung,
                                            const fs::path& programm)
{
    const auto exec = ExecWert(programm);
    if (!exec)
        return std::nullopt;
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + linkStringWert(name) + "\n";
    text += "Comment=" + linkStringWert(beschreibung) + "\n";
    text += "Exec=" + *exec + "\n";
    // Path is a plain string value, not an Exec value, so it gets the string escapes but neither
    // quotes nor a doubled "%".
    text += "Path=" + linkStringWert(programm.parent_path().string()) + "\n";
    text += "Terminal=false\n";
    return text;
}

std::optional<std::string> HilfeLinkText(std::string_view name, std::string_view beschreibung, const fs::path& seite)
{
    // Control characters need no check here, unlike in ExecWert: DateiUrl turns a line break into
    // "%0A", so it cannot start a new line in the entry.
    if (!seite.is_absolute())
        return std::nullopt;
    std::string text = "[Desktop Entry]\nType=Link\nVersion=1.0\n";
    text += "Name=" + linkStringWert(name) + "\n";
    text += "Comment=" + linkStringWert(beschreibung) + "\n";
    text += "URL=" + DateiUrl(seite) + "\n";
    return text;
}

std::error_code SchreibeLink(const fs::path& datei, std::string_view text)
{
    if (const auto fehler = platform::DateiSicherSpeichern(datei, text))
        return fehler;
    // The mode is set once the file is in place. If this fails, the error is returned although the
    // link file already exists.
    if (::chmod(datei.c_str(), 0755) != 0)
        return {errno, std::generic_category()};
    return {};
}

fs::path LinkZiel(const fs::path& datei)
{
    std::error_code fehler;
    if (datei.extension() != ".desktop" || !fs::is_regular_file(fs::symlink_status(datei, fehler)))
        return {};
    std::ifstream ein(datei, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    // Exec goes before URL: an entry with both is judged by its program alone, even when that
    // comes out empty.
    if (const auto exec = eintragWert(text, "Exec")) {
        // The string escapes must go first, since they were added last; only then are the quotes
        // and backslashes of the Exec rules visible to execProgramm.
        const std::string programm = execProgramm(linkStringLesen(*exec));
        std::string ohneProzent;
        for (std::size_t i = 0; i < programm.size(); ++i) {
            ohneProzent += programm[i];
            if (programm[i] == '%' && i + 1 < programm.size() && programm[i + 1] == '%')
                ++i;
        }
        return fs::path(ohneProzent);
    }
    if (const auto url = eintragWert(text, "URL")) {
        const std::string wert = linkStringLesen(*url);
        if (wert.rfind("file://", 0) != 0)
            return {};
        std::string pfad;
        for (std::size_t i = 7; i < wert.size(); ++i) {
            // "%C3" becomes 12 * 16 + 3 = 195. A "%" without two hex digits after it is kept as an
            // ordinary character.
            if (wert[i] == '%' && i + 2 < wert.size() && hexWert(wert[i + 1]) >= 0 && hexWert(wert[i + 2]) >= 0) {
                pfad += static_cast<char>(hexWert(wert[i + 1]) * 16 + hexWert(wert[i + 2]));
                i += 2;
            } else {
                pfad += wert[i];
            }
        }
        return fs::path(pfad);
    }
    return {};
}

bool IstLinkIn(const fs::path& datei, const fs::path& installOrdner)
{
    const fs::path ziel = LinkZiel(datei);
    // An unreadable or foreign entry gives an empty target, and a bare command name such as "sh" a
    // relative one. Both are refused before the folder comparison.
    return !ziel.empty() && ziel.is_absolute() && LiegtUnter(ziel, installOrdner);
}

} // namespace veltocam::install

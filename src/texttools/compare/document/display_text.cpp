/*
 * Converts file bytes to display lines and back, and formats line numbers and file sizes. One
 * break is chosen for the whole content, and the caller must pass the same one to loading and
 * saving, since the lines do not contain it. Line length carries meaning too: a line above
 * AnzeigeZeilenGrenze counts as wrapped and is saved without a break after it.
 */
#include "texttools/compare/document/display_text.h"

#include <algorithm>

#include "platform/utilities.h"

namespace veltocam::compare {

std::string ErkenneZeilenumbruch(std::string_view inhalt)
{
    std::string umbruch(KeinZeilenumbruch);
    if (inhalt.find('\r') != std::string_view::npos)
        umbruch = "\r";
    if (inhalt.find('\n') != std::string_view::npos)
        umbruch = "\n";
    // Has to follow the single-character tests, which also match here. For "a\r\nb\nc" the result
    // is CR LF, and the lone LF is later shown as a hex code.
    if (inhalt.find("\r\n") != std::string_view::npos)
        umbruch = "\r\n";
    if (inhalt.find("\n\r\r") != std::string_view::npos)
        umbruch = "\n\r\r";
    return umbruch;
}

std::vector<std::string> DateiZuAnzeigeZeilen(std::string_view inhalt, std::string_view umbruch)
{
    std::vector<std::string> zeilen;
    std::string zeile;
    std::size_t ueberspringen = 0;
    const unsigned char hexMarke = 0x8A;
    for (std::size_t i = 0; i < inhalt.size(); ++i) {
        if (ueberspringen > 0) {
            --ueberspringen;
            continue;
        }
        // Tested before the next byte is looked at, even if that byte starts a break. A line of
        // exactly 2001 characters followed by a break thus gives that line and an empty one, and
        // saving writes the break after the empty one.
        if (zeile.size() > AnzeigeZeilenGrenze) {
            zeilen.push_back(std::move(zeile));
            zeile.clear();
        }
        const auto c = static_cast<unsigned char>(inhalt[i]);
        if ((c >= 32 && c != hexMarke) || c == '\t') {
            // This test comes first, so a blank is always text and KeinZeilenumbruch can never
            // match below. The check for an empty break matters because it would match everywhere
            // and make the skip count wrap around.
            zeile += static_cast<char>(c);
        } else if (!umbruch.empty() && inhalt.substr(i, umbruch.size()) == umbruch) {
            zeilen.push_back(std::move(zeile));
            zeile.clear();
            ueberspringen = umbruch.size() - 1;
        } else {
            zeile += platform::ZeichenZuHexText(c);
        }
    }
    zeilen.push_back(std::move(zeile));
    return zeilen;
}

std::string AnzeigeZeileZurueck(std::string_view zeile)
{
    return platform::HexTextZuSteuerzeichen(zeile);
}

std::string AnzeigeZeilenZuDatei(const std::vector<std::string>& zeilen, std::string_view umbruch,
                                 std::string_view platzhalter)
{
    // The break after the last line kept is left out: a placeholder row at the end must not
    // give the file a final break it did not have.
    std::size_t letzte = zeilen.size();
    while (letzte > 0 && zeilen[letzte - 1] == platzhalter)
        --letzte;
    const bool mitUmbruch = umbruch != KeinZeilenumbruch;
    std::string out;
    for (std::size_t i = 0; i < letzte; ++i) {
        if (zeilen[i] == platzhalter)
            continue;
        out += AnzeigeZeileZurueck(zeilen[i]);
        // With "\n", the lines "a", placeholder, "b", placeholder give "a\nb": letzte is 3, so "b"
        // is the last line kept.
        if (mitUmbruch && zeilen[i].size() <= AnzeigeZeilenGrenze && i + 1 < letzte)
            out += umbruch;
    }
    return out;
}

std::string ZeilenNummerText(std::int64_t i)
{
    std::string text = "  " + std::to_string(i);
    if (i < 10)
        text += "  ";
    else if (i < 100)
        text += " ";
    return text;
}

std::vector<std::string> ZeilenNummern(std::int64_t anzahl)
{
    std::vector<std::string> nummern;
    nummern.reserve(static_cast<std::size_t>(std::max<std::int64_t>(anzahl, 0)));
    for (std::int64_t i = 1; i <= anzahl; ++i)
        nummern.push_back(ZeilenNummerText(i));
    return nummern;
}

void LoescheZeilenNichtVorhanden(std::vector<std::string>& zeilen, std::string_view platzhalter)
{
    zeilen.erase(std::remove(zeilen.begin(), zeilen.end(), platzhalter), zeilen.end());
}

std::string GroessenText(std::uint64_t bytes)
{
    if (bytes <= 1023)
        return std::to_string(bytes) + " Byte";
    // Adding 512 rounds to the nearest KB: 1535 bytes give 1 KB, 1536 give 2 KB.
    const std::string ziffern = std::to_string((bytes + 512) / 1024);
    std::string text;
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && (ziffern.size() - i) % 3 == 0)
            text += '.';
        text += ziffern[i];
    }
    return text + " KB";
}

} // namespace veltocam::compare

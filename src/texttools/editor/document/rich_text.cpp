/*
 * Converts between plain text, paragraphs of formatted runs, and RTF. The writer goes over the
 * document twice, first to number fonts and colours, then to write paragraphs that refer to those
 * numbers; a second writer goes straight from plain text to the same output. The reader makes one
 * pass over the bytes, with a stack of states for nested groups and a single function that decides
 * where each character goes, and afterwards splits paragraphs at soft breaks. Font and colour
 * tables must stand before the text that uses them, because numbers are looked up the moment they
 * are read.
 */
#include "texttools/editor/document/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <map>

namespace veltocam::editor {

std::string TRichText::Klartext(std::string_view umbruch) const
{
    std::string text;
    for (std::size_t i = 0; i < Absaetze.size(); ++i) {
        // The separator goes between paragraphs only, so a single paragraph comes out without a
        // line break and an empty last paragraph shows as a trailing one.
        if (i > 0)
            text += umbruch;
        for (const auto& lauf : Absaetze[i].Laeufe)
            text += lauf.Text;
    }
    return text;
}

TRichText AusKlartext(std::string_view text, const TZeichenFormat& format)
{
    TRichText ergebnis;
    TAbsatz absatz;
    std::string zeile;
    // Ends the current paragraph. An empty line becomes a paragraph without runs, so its format is
    // not kept; the moved-from paragraph is assigned anew before it is filled again.
    auto abschliessen = [&] {
        if (!zeile.empty())
            absatz.Laeufe.push_back({zeile, format});
        ergebnis.Absaetze.push_back(std::move(absatz));
        absatz = {};
        zeile.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break: the LF is stepped over here, otherwise it would add an
            // empty paragraph.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            abschliessen();
        } else {
            zeile += c;
        }
    }
    // What follows the last break is a paragraph too, even when empty: "a\r\n" gives two
    // paragraphs and an empty text gives one.
    abschliessen();
    return ergebnis;
}

namespace {

// Appends text so that RTF syntax cannot arise from it: backslash and braces get a backslash, and
// bytes outside printable ASCII become hex escapes.
void RtfText(std::string& aus, std::string_view text)
{
    for (const char c : text) {
        // Through unsigned char, as a plain char may be negative: byte 0xE4 has to compare as 228
        // and print as \'e4.
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            aus += '\\';
            aus += c;
        } else if (c == '\t') {
            // The space ends the control word and is swallowed by the reader; without it a
            // following letter would become part of the word.
            aus += "\\tab ";
        } else if (b >= 0x80 || b < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", b);
            aus += hex;
        } else {
            aus += c;
        }
    }
}

} // namespace

std::string SchreibeRtf(const TRichText& text)
{
    // The position in these lists is the number written into the runs, so both must be complete
    // before the first run is written.
    std::vector<std::string> schriften;
    std::vector<std::int32_t> farben;
    for (const auto& absatz : text.Absaetze) {
        for (const auto& lauf : absatz.Laeufe) {
            if (std::find(schriften.begin(), schriften.end(), lauf.Format.Schrift) == schriften.end())
                schriften.push_back(lauf.Format.Schrift);
            if (lauf.Format.Farbe != -1 && std::find(farben.begin(), farben.end(), lauf.Format.Farbe) == farben.end())
                farben.push_back(lauf.Format.Farbe);
        }
    }
    // A document without runs still needs font 0, since \deff0 and the bullet text refer to it.
    if (schriften.empty())
        schriften.push_back(TZeichenFormat{}.Schrift);

    std::string aus = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < schriften.size(); ++i) {
        aus += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
        RtfText(aus, schriften[i]);
        aus += ";}";
    }
    aus += "}\r\n";
    if (!farben.empty()) {
        // The semicolon right after \colortbl makes entry 0, the automatic colour; the document's
        // own colours therefore start at 1.
        aus += "{\\colortbl ;";
        // Red is the lowest byte: 0x0000FF is written as \red255\green0\blue0.
        for (const auto f : farben)
            aus += "\\red" + std::to_string(f & 0xFF) + "\\green" + std::to_string((f >> 8) & 0xFF) + "\\blue" +
                   std::to_string((f >> 16) & 0xFF) + ";";
        aus += "}\r\n";
    }
    aus += "\\viewkind4\\uc1";
    for (std::size_t a = 0; a < text.Absaetze.size(); ++a) {
        const TAbsatz& absatz = text.Absaetze[a];
        // \pard takes back the settings of the paragraph before, which is why left alignment needs
        // no word of its own.
        aus += "\\pard";
        if (absatz.Ausrichtung == TAusrichtung::Rechts)
            aus += "\\qr";
        else if (absatz.Ausrichtung == TAusrichtung::Zentriert)
            aus += "\\qc";
        if (absatz.Aufzaehlung)
            aus += "{\\pntext\\f0 \\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200";
        // Ends the last control word, whichever of the optional ones that was; it is not part of
        // the text.
        aus += ' ';
        for (const auto& lauf : absatz.Laeufe) {
            const TZeichenFormat& f = lauf.Format;
            // The search always succeeds, as the first pass has entered the font of every run.
            const auto schrift = std::find(schriften.begin(), schriften.end(), f.Schrift) - schriften.begin();
            const auto farbe = f.Farbe == -1 ? 0 : std::find(farben.begin(), farben.end(), f.Farbe) - farben.begin() + 1;
            // RTF counts sizes in half points, so 11 points become \fs22. The long long keeps the
            // doubling from overflowing an int. Each run is a group of its own, so its format ends
            // with the closing brace.
            aus += "{\\f" + std::to_string(schrift) + "\\fs" + std::to_string(2LL * f.Groesse) + "\\cf" +
                   std::to_string(farbe);
            if (f.Fett)
                aus += "\\b";
            if (f.Kursiv)
                aus += "\\i";
            if (f.Unterstrichen)
                aus += "\\ul";
            if (f.Durchgestrichen)
                aus += "\\strike";
            aus += ' ';
            RtfText(aus, lauf.Text);
            aus += '}';
        }
        // \par separates paragraphs; one after the last would be read back as an additional empty
        // paragraph.
        if (a + 1 < text.Absaetze.size())
            aus += "\\par\r\n";
    }
    aus += "\r\n}\r\n";
    return aus;
}

std::string SchreibeRtfKlartext(std::string_view text, const TZeichenFormat& format)
{
    // A line holds characters when the text has any besides line breaks: only then does the
    // format reach the font and colour tables.
    const bool mitZeichen = text.find_first_not_of("\r\n") != std::string_view::npos;
    // From here on the output has to match SchreibeRtf byte for byte; a change to the header, the
    // order of the format words or the line ends belongs in both.
    std::string aus = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    RtfText(aus, mitZeichen ? format.Schrift : TZeichenFormat{}.Schrift);
    aus += ";}}\r\n";
    const bool farbig = mitZeichen && format.Farbe != -1;
    if (farbig)
        aus += "{\\colortbl ;\\red" + std::to_string(format.Farbe & 0xFF) + "\\green" +
               std::to_string((format.Farbe >> 8) & 0xFF) + "\\blue" + std::to_string((format.Farbe >> 16) & 0xFF) +
               ";}\r\n";
    // The opening of a run is the same for every line, so it is built once. With a single font and
    // at most one colour, the numbers can only be 0 and 1.
    std::string lauf = "{\\f0\\fs" + std::to_string(2LL * format.Groesse) + "\\cf" + (farbig ? "1" : "0");
    if (format.Fett)
        lauf += "\\b";
    if (format.Kursiv)
        lauf += "\\i";
    if (format.Unterstrichen)
        lauf += "\\ul";
    if (format.Durchgestrichen)
        lauf += "\\strike";
    lauf += ' ';
    aus.reserve(aus.size() + text.size() + text.size() / 4 + 64);
    aus += "\\viewkind4\\uc1";
    std::size_t p = 0;
    while (true) {
        std::size_t e = text.find_first_of("\r\n", p);
        const std::string_view zeile = text.substr(p, e == std::string_view::npos ? std::string_view::npos : e - p);
        aus += "\\pard ";
        // An empty line gets no run group, just as AusKlartext gives such a paragraph no run.
        if (!zeile.empty()) {
            aus += lauf;
            RtfText(aus, zeile);
            aus += '}';
        }
        if (e == std::string_view::npos)
            break;
        if (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n')
            ++e;
        // After a break at the very end p equals the text's size, which substr still accepts; the
        // next round then writes the empty last paragraph and leaves the loop.
        p = e + 1;
        aus += "\\par\r\n";
    }
    aus += "\r\n}\r\n";
    return aus;
}

namespace {

// What a brace group encloses: LeseRtf pushes a copy at each opening brace and takes it back at
// the closing one. Alignment and bullet are not in it, so they outlast the group that sets them.
struct RtfZustand {
    TZeichenFormat Format;
    bool Ueberspringen = false;   // inside a group whose text is not the document's
    int Uc = 1;                   // characters that follow \u as its stand-in
};

// Windows-1252 byte of a Unicode code point, '?' when it has none.
char RtfCp1252(long code)
{
    // Codes 0x80 to 0x9F are left out, because Windows-1252 has other characters at those bytes;
    // they find no entry in the table below and give '?'.
    if (code >= 0 && (code < 0x80 || (code >= 0xA0 && code <= 0xFF)))
        return static_cast<char>(code);
    static const std::map<long, unsigned char> tabelle = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
        {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
        {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
        {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};
    const auto fund = tabelle.find(code);
    return fund == tabelle.end() ? '?' : static_cast<char>(fund->second);
}

// Tells whether a control word opens a group whose content is not body text. The whole word must
// match, so "pn" does not catch "pnlvlblt".
bool RtfIstZiel(std::string_view wort)
{
    static const char* const ziele[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                        "footer", "headerl", "headerr", "footerl", "footerr", "pntext",
                                        "pn", "object", "listtable", "listoverridetable", "rsidtbl",
                                        "generator", "xmlnstbl", "themedata", "latentstyles", "datastore"};
    return std::find(std::begin(ziele), std::end(ziele), wort) != std::end(ziele);
}

} // namespace

TRichText LeseRtf(std::string_view rtf, const TZeichenFormat& grundFormat)
{
    if (rtf.substr(0, 5) != "{\\rtf")
        return AusKlartext(rtf, grundFormat);

    TRichText text;
    TAbsatz absatz;
    std::vector<RtfZustand> stapel;
    RtfZustand z;
    z.Format = grundFormat;
    std::map<int, std::string> schriften;
    std::vector<std::int32_t> farben;
    // Font and colour tables are read while their groups are open.
    int schriftNummer = -1;
    std::string schriftName;
    int rot = 0, gruen = 0, blau = 0;
    enum class Tabelle { Keine, Schriften, Farben } tabelle = Tabelle::Keine;
    // Stack depth at which the open table's group closes; groups nested inside it are deeper.
    std::size_t tabellenTiefe = 0;
    int ucRest = 0;

    auto zeichen = [&](char c) {
        if (ucRest > 0) {
            --ucRest;
            return;
        }
        if (tabelle == Tabelle::Schriften) {
            if (c == ';') {
                schriften[schriftNummer] = schriftName;
                schriftName.clear();
            } else {
                schriftName += c;
            }
            return;
        }
        if (tabelle == Tabelle::Farben) {
            if (c == ';') {
                // Each semicolon closes one entry, even an empty one: the leading one in
                // "{\colortbl ;\red255...;}" gives entry 0, and red follows as entry 1.
                farben.push_back(rot | (gruen << 8) | (blau << 16));
                rot = gruen = blau = 0;
            }
            return;
        }
        if (z.Ueberspringen)
            return;
        // Neighbouring characters of equal format share a run, even when group borders lie between
        // them.
        if (!absatz.Laeufe.empty() && absatz.Laeufe.back().Format == z.Format)
            absatz.Laeufe.back().Text += c;
        else
            absatz.Laeufe.push_back({std::string(1, c), z.Format});
    };

    std::size_t i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            stapel.push_back(z);
            ++i;
            continue;
        }
        if (c == '}') {
            // In "{\rtf1{\fonttbl{\f0 Arial;}}" the table's group has depth 2 and the font's has
            // depth 3, so only the second closing brace ends the table.
            if (tabelle != Tabelle::Keine && stapel.size() == tabellenTiefe) {
                // Keeps a last font name that no semicolon closed.
                if (tabelle == Tabelle::Schriften && !schriftName.empty())
                    schriften[schriftNummer] = schriftName;
                tabelle = Tabelle::Keine;
            }
            if (stapel.empty())
                break;
            z = stapel.back();
            stapel.pop_back();
            ucRest = 0;
            ++i;
            continue;
        }
        // Line ends in the source only lay out the file; paragraphs come from \par.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            zeichen(c);
            ++i;
            continue;
        }
        // A control symbol or word.
        ++i;
        if (i >= rtf.size())
            break;
        const char s = rtf[i];
        if (s == '\'') {
            unsigned wert = 0;
            const auto hex = rtf.substr(i + 1, 2);
            const auto [hexEnde, hexFehler] = std::from_chars(hex.data(), hex.data() + hex.size(), wert, 16);
            if (hex.size() == 2 && hexFehler == std::errc() && hexEnde == hex.data() + 2)
                zeichen(static_cast<char>(wert));
            i += 1 + hex.size();
            continue;
        }
        if (s == '*') {
            // Holds until the group closes, and inner groups inherit it. Control words are still
            // evaluated meanwhile.
            z.Ueberspringen = true;
            ++i;
            continue;
        }
        if (s == '\\' || s == '{' || s == '}') {
            zeichen(s);
            ++i;
            continue;
        }
        if (s == '~') {
            zeichen('\xA0');
            ++i;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            ++i;
            continue;
        }
        std::size_t ende = i;
        while (ende < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[ende])))
            ++ende;
        const std::string_view wort = rtf.substr(i, ende - i);
        bool hatZahl = false;
        long zahl = 0;
        std::size_t zahlEnde = ende;
        if (zahlEnde < rtf.size() && (rtf[zahlEnde] == '-' || std::isdigit(static_cast<unsigned char>(rtf[zahlEnde])))) {
            ++zahlEnde;
            while (zahlEnde < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[zahlEnde])))
                ++zahlEnde;
            const std::errc fehler = std::from_chars(rtf.data() + ende, rtf.data() + zahlEnde, zahl).ec;
            // A number out of range still counts as one; from_chars leaves zahl untouched then, so
            // the bound is set by the sign.
            hatZahl = fehler == std::errc() || fehler == std::errc::result_out_of_range;
            if (fehler == std::errc::result_out_of_range)
                zahl = rtf[ende] == '-' ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
        }
        i = zahlEnde;
        // One space belongs to the control word; a second one is already text.
        if (i < rtf.size() && rtf[i] == ' ')
            ++i;

        // Inside the font table \f announces the entry that the next name belongs to, instead of
        // choosing a font. Other words have no effect there.
        if (tabelle == Tabelle::Schriften) {
            if (wort == "f" && hatZahl) {
                schriftNummer = static_cast<int>(zahl);
                schriftName.clear();
            }
            continue;
        }
        if (tabelle == Tabelle::Farben) {
            if (wort == "red")
                rot = static_cast<int>(zahl);
            else if (wort == "green")
                gruen = static_cast<int>(zahl);
            else if (wort == "blue")
                blau = static_cast<int>(zahl);
            continue;
        }
        if (wort == "fonttbl" || wort == "colortbl") {
            tabelle = wort == "fonttbl" ? Tabelle::Schriften : Tabelle::Farben;
            tabellenTiefe = stapel.size();
            continue;
        }
        if (RtfIstZiel(wort)) {
            z.Ueberspringen = true;
            continue;
        }
        // For switches such as \b: without a number or with a nonzero one they turn on, \b0 turns
        // off.
        const bool an = !hatZahl || zahl != 0;
        if (wort == "par") {
            if (!z.Ueberspringen) {
                text.Absaetze.push_back(std::move(absatz));
                absatz = {};
            }
        } else if (wort == "line") {
            // Marks the soft break inside the run; the loop at the end splits the paragraph there.
            zeichen('\v');
        } else if (wort == "tab") {
            zeichen('\t');
        } else if (wort == "pard") {
            absatz.Ausrichtung = TAusrichtung::Links;
            absatz.Aufzaehlung = false;
        } else if (wort == "ql") {
            absatz.Ausrichtung = TAusrichtung::Links;
        } else if (wort == "qr") {
            absatz.Ausrichtung = TAusrichtung::Rechts;
        } else if (wort == "qc") {
            absatz.Ausrichtung = TAusrichtung::Zentriert;
        } else if (wort == "pnlvlblt") {
            // SchreibeRtf puts this word into a \* group, so it has to work even while text is
            // being skipped.
            absatz.Aufzaehlung = true;
        } else if (wort == "plain") {
            z.Format = grundFormat;
        } else if (wort == "b") {
            z.Format.Fett = an;
        } else if (wort == "i") {
            z.Format.Kursiv = an;
        } else if (wort == "ul") {
            z.Format.Unterstrichen = an;
        } else if (wort == "ulnone") {
            z.Format.Unterstrichen = false;
        } else if (wort == "strike") {
            z.Format.Durchgestrichen = an;
        } else if (wort == "fs" && hatZahl) {
            // half points
            z.Format.Groesse = static_cast<int>(std::clamp<long>(zahl, 2L * SchriftGroesseMin, 2L * SchriftGroesseMax) / 2);
        } else if (wort == "f" && hatZahl) {
            const auto fund = schriften.find(static_cast<int>(zahl));
            // A number missing from the font table leaves the font as it is.
            if (fund != schriften.end())
                z.Format.Schrift = fund->second;
        } else if (wort == "cf" && hatZahl) {
            // Entry 0 of the table is the automatic colour.
            z.Format.Farbe = zahl >= 1 && static_cast<std::size_t>(zahl) < farben.size() ? farben[zahl] : -1;
        } else if (wort == "uc" && hatZahl) {
            z.Uc = static_cast<int>(zahl);
        } else if (wort == "u" && hatZahl) {
            zeichen(RtfCp1252(zahl < 0 ? zahl + 65536 : zahl));
            ucRest = z.Uc;
        }
    }
    // The last paragraph has no \par behind it, so it is added here, even if empty.
    text.Absaetze.push_back(std::move(absatz));
    // A \line inside a paragraph ends it as well: the document keeps no soft breaks.
    TRichText ergebnis;
    for (auto& a : text.Absaetze) {
        TAbsatz teil;
        teil.Ausrichtung = a.Ausrichtung;
        teil.Aufzaehlung = a.Aufzaehlung;
        for (auto& lauf : a.Laeufe) {
            std::size_t start = 0;
            // For "a\vb" the break is at 1: "a" closes one paragraph, and "b" from position 2
            // opens the next. The checks on start keep empty runs out.
            for (std::size_t p; (p = lauf.Text.find('\v', start)) != std::string::npos; start = p + 1) {
                if (p > start)
                    teil.Laeufe.push_back({lauf.Text.substr(start, p - start), lauf.Format});
                ergebnis.Absaetze.push_back(std::move(teil));
                teil = {};
                // The part behind the break keeps the alignment but not the bullet, so a list item
                // shows its bullet once.
                teil.Ausrichtung = a.Ausrichtung;
            }
            if (start < lauf.Text.size())
                teil.Laeufe.push_back({lauf.Text.substr(start), lauf.Format});
        }
        ergebnis.Absaetze.push_back(std::move(teil));
    }
    return ergebnis;
}

} // namespace veltocam::editor

/*
 * Carries a print page set-up through an RTF text as one header line, and splits paper format
 * texts into their two sizes. The set-up is held in millimetres and the RTF in whole twips, so
 * both directions pass through the two conversion functions. Saving builds the line and inserts it
 * ahead of the line with the view control word. Loading scans the first lines for the same control
 * words and overwrites only the fields whose values convert.
 */
#include "texttools/editor/document/page_header.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "platform/utilities.h"

namespace veltocam::editor {

TKopfZeit KopfZeitJetzt()
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal {};
    localtime_r(&jetzt, &lokal);
    // tm counts years from 1900 and months from 0.
    return {lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday, lokal.tm_hour, lokal.tm_min};
}

std::int64_t MmZuTwips(long double mm)
{
    return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(mm) * TwipsProMm));
}

long double TwipsZuMm(std::int64_t twips)
{
    // A round trip is not exact: 210 mm is written as 11906 twips, which reads back as about
    // 210.01 mm.
    return platform::RundeAuf2Stellen(static_cast<double>(twips) / TwipsProMm);
}

std::string DateiKopfZeile(const TNotizS& seite, const TKopfZeit& zeit)
{
    const auto t = [](long double mm) { return std::to_string(MmZuTwips(mm)); };
    const std::string w = t(seite.Breite), h = t(seite.Laenge), l = t(seite.Links), r = t(seite.Rechts),
                      o = t(seite.Oben), u = t(seite.Unten);
    std::string z = "{\\info{\\author Tamo-Soft}{\\keywords }{\\doccomm Tamo-Soft (www.tamo-soft.de)}";
    z += "{\\creatim\\yr" + std::to_string(zeit.Jahr) + "\\mo" + std::to_string(zeit.Monat) + "\\dy" +
         std::to_string(zeit.Tag) + "\\hr" + std::to_string(zeit.Stunde) + "\\min" + std::to_string(zeit.Minute) + "}}";
    z += "\\viewkind1";
    // These document words must stay ahead of the section words below. The reader takes the first
    // hit of "\margl", and a hit inside "\marglsxn" would leave "sxn850", which is no number.
    z += "\\paperw" + w + "\\paperh" + h + "\\margl" + l + "\\margr" + r + "\\margt" + o + "\\margb" + u;
    z += "\\headery0\\footery0 \\sectd";
    // Only this word marks landscape; width and height are written as they stand in the set-up.
    if (seite.Quer)
        z += "\\lndscpsxn";
    z += "\\pgwsxn" + w + "\\pghsxn" + h + "\\marglsxn" + l + "\\margrsxn" + r + "\\margtsxn" + o + "\\margbsxn" + u;
    z += "\\headery0\\footery0\\sectdefaultcl\\pgbrdrhead\\pgbrdrfoot";
    return z;
}

std::string SchreibeDateiKopf(std::string_view rtf, const TNotizS& seite, const TKopfZeit& zeit)
{
    const auto fund = rtf.find("\\viewkind");
    if (fund == std::string_view::npos)
        return std::string(rtf);
    const auto vorher = rtf.find_last_of("\r\n", fund);
    // Without an earlier line break the match is in the first line, so the header goes to the very
    // start.
    const std::size_t zeilenAnfang = vorher == std::string_view::npos ? 0 : vorher + 1;
    std::string ergebnis(rtf.substr(0, zeilenAnfang));
    ergebnis += DateiKopfZeile(seite, zeit);
    ergebnis += "\r\n";
    ergebnis += rtf.substr(zeilenAnfang);
    return ergebnis;
}

namespace {

std::string_view KopfTrimme(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The whole number after a control word in a line (see LeseDateiKopf); false when none.
bool KopfZahlNach(std::string_view zeile, std::string_view wort, bool ohneSchluss, std::int64_t& zahl)
{
    const auto pos = zeile.find(wort);
    if (pos == std::string_view::npos)
        return false;
    // The closing backslash must fall within these 10 characters, so at most nine can belong to
    // the number.
    std::string_view fenster = zeile.substr(pos + wort.size(), 10);
    const auto schluss = fenster.find('\\');
    if (schluss != std::string_view::npos)
        fenster = fenster.substr(0, schluss);
    else if (!ohneSchluss)
        return false;
    fenster = KopfTrimme(fenster);
    if (fenster.empty())
        return false;
    std::int64_t wert = 0;
    const auto [ende, fehler] = std::from_chars(fenster.data(), fenster.data() + fenster.size(), wert);
    // The whole window must be a number: "850" passes, "850 x" fails.
    if (fehler != std::errc() || ende != fenster.data() + fenster.size())
        return false;
    zahl = wert;
    return true;
}

} // namespace

bool LeseDateiKopf(std::string_view rtf, TNotizS& seite, std::string_view benutzerFormat)
{
    bool gefunden = false;
    std::size_t anfang = 0;
    // Empty lines count towards the 15. A value found in a later line replaces one from an earlier
    // line.
    for (int zeilen = 0; zeilen < 15 && anfang < rtf.size(); ++zeilen) {
        std::size_t ende = rtf.find_first_of("\r\n", anfang);
        if (ende == std::string_view::npos)
            ende = rtf.size();
        const std::string_view zeile = rtf.substr(anfang, ende - anfang);
        // CR LF is one line break.
        anfang = ende + ((ende + 1 < rtf.size() && rtf[ende] == '\r' && rtf[ende + 1] == '\n') ? 2 : 1);

        std::int64_t z = 0;
        if (KopfZahlNach(zeile, "\\paperw", false, z)) {
            seite.Breite = TwipsZuMm(z);
            seite.BlattFormat = benutzerFormat;
            gefunden = true;
        }
        if (KopfZahlNach(zeile, "\\paperh", false, z)) {
            seite.Laenge = TwipsZuMm(z);
            seite.BlattFormat = benutzerFormat;
            gefunden = true;
        }
        const struct {
            std::string_view wort;
            long double TNotizS::*feld;
        } raender[] = {{"\\margl", &TNotizS::Links},
                       {"\\margr", &TNotizS::Rechts},
                       {"\\margt", &TNotizS::Oben},
                       {"\\margb", &TNotizS::Unten}};
        for (const auto& rand : raender) {
            // Only the bottom margin may end its line without a following control word.
            if (KopfZahlNach(zeile, rand.wort, rand.feld == &TNotizS::Unten, z)) {
                seite.*rand.feld = TwipsZuMm(z);
                gefunden = true;
            }
        }
        if (zeile.find("\\lndscpsxn") != std::string_view::npos) {
            seite.Quer = true;
            gefunden = true;
        }
    }
    // The printer follows the page's orientation as soon as any value was taken, even if that
    // orientation is the caller's own.
    if (gefunden)
        seite.DruckerQuer = seite.Quer;
    return gefunden;
}

} // namespace veltocam::editor

namespace veltocam::editor {

bool BlattFormatGroessen(std::string_view format, std::string& lang, std::string& kurz)
{
    const auto blank = format.find(' ');
    const auto stern = format.find('*');
    const auto mm = format.find("mm");
    // The last test also keeps the unsigned length below from wrapping around.
    if (blank == std::string_view::npos || stern == std::string_view::npos || mm == std::string_view::npos ||
        stern < blank || mm < stern + 2)
        return false;
    // For "A4 297*210 mm" the blank is at 2, the star at 6 and "mm" at 11: three characters from 3
    // give "297", three from 7 give "210".
    lang = std::string(format.substr(blank + 1, stern - blank - 1));
    kurz = std::string(format.substr(stern + 1, mm - stern - 2));
    return !lang.empty() && !kurz.empty();
}

int RandGanzeMm(long double mm)
{
    // In the default rounding mode 12.5 gives 12 and 13.5 gives 14.
    return static_cast<int>(std::nearbyint(static_cast<double>(mm)));
}

} // namespace veltocam::editor

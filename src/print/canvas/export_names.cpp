/*
 * Turns the name and filter number of an export into a target file name and an output format. A
 * name without an extension gets one from the filter table, its upper-cased extension then selects
 * the format, and picture formats get a numbered file name per page. The functions only work on
 * strings and touch no files; the one shared state is the constant filter table.
 */
#include "print/canvas/export_names.h"

#include <cctype>

namespace veltocam::print {

const std::array<TExportFilter, ExportFilterAnzahl>& ExportFilter()
{
    // The position is the meaning: callers pass a 1-based filter number, so entry 4 must stay the
    // plain HTML one and the first 16 must keep a non-empty extension. Reordering entries changes
    // which format a number selects.
    static const std::array<TExportFilter, ExportFilterAnzahl> filter = {{
        {"Adobe PDF Files (*.pdf)", "*.pdf", ".PDF"},
        {"Microsoft Word (*.doc)", "*.doc", ".DOC"},
        {"Rich Text Format (*.rtf)", "*.rtf", ".RTF"},
        {"HyperText Markup Language (*.htm)", "*.htm", ".HTM"},
        {"Extended HyperText M-Language (*.htm)", "*.htm", ".HTM"},
        {"Text Document (*.txt)", "*.txt", ".TXT"},
        {"Microsoft Excel Workbook (*.xls)", "*.xls", ".XLS"},
        {"Data Interchange Format (*.dif)", "*.dif", ".DIF"},
        {"Quattro Pro for Windows (*.wb1)", "*.wb1", ".WB1"},
        {"Lotus 1-2-3 (*.wk2)", "*.wk2", ".WB2"},
        {"Symbolic Link (*.slk)", "*.slk", ".SLK"},
        {"Windows Bitmap (*.bmp)", "*.bmp", ".BMP"},
        {"JPEG File Interchange Format (*.jpg)", "*.jpg", ".JPG"},
        {"Enhanced Metafiles (*.emf)", "*.emf", ".EMF"},
        {"Windows Metafiles (*.wmf)", "*.wmf", ".WMF"},
        {"Durch Kommada getrennt", "*.csv", ".CSV"},
        {"Alle Ausgabe Typen", "*.doc;*.pdf;*.rtf;*.xls;*.txt;*.gif;*.jpg;*.bmp;*.emf;*.wmf;*.csv;*.wb1;*.wb2;*.dif;*.slk", ""},
        {"Alle Dateien", "*.*", ""},
    }};
    return filter;
}

namespace {

// A dot counts only behind the last path separator, so "C:\v1.2\Plan" has no extension although
// its folder holds a dot.
std::size_t exportPunktStelle(const std::string& Name)
{
    const std::size_t punkt = Name.find_last_of('.');
    const std::size_t trenner = Name.find_last_of("/\\");
    if (punkt == std::string::npos || (trenner != std::string::npos && punkt < trenner))
        return std::string::npos;
    return punkt;
}

} // namespace

std::string GrossEndung(const std::string& Name)
{
    const std::size_t punkt = exportPunktStelle(Name);
    // A bare final dot counts as no extension, so "Plan." gives an empty text.
    if (punkt == std::string::npos || punkt + 1 == Name.size())
        return {};
    std::string endung = Name.substr(punkt);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 0x7F have where char is signed.
    for (char& c : endung)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return endung;
}

std::string ExportNameMitEndung(const std::string& Name, int Filter)
{
    if (!GrossEndung(Name).empty() || Filter < 1 || Filter > 16)
        return Name;
    std::string ergebnis = Name;
    // Avoids a double dot, as the table's extensions bring their own: "Plan." with filter 1
    // becomes "Plan.PDF".
    if (!ergebnis.empty() && ergebnis.back() == '.')
        ergebnis.pop_back();
    return ergebnis + ExportFilter()[static_cast<std::size_t>(Filter - 1)].Endung;
}

TExportArt ExportArtNachEndung(const std::string& E, int Filter)
{
    if (Filter == 4)
        return TExportArt::Html;
    struct Paar {
        const char* Endung;
        TExportArt Art;
    };
    static constexpr Paar tabelle[] = {
        {".PDF", TExportArt::Pdf},   {".DOC", TExportArt::Doc},   {".RTF", TExportArt::Rtf},
        {".HTM", TExportArt::Xhtml}, {".TXT", TExportArt::Text},  {".XLS", TExportArt::Excel},
        {".DIF", TExportArt::Dif},   {".WB1", TExportArt::QuattroPro}, {".WB2", TExportArt::Lotus},
        {".WK2", TExportArt::Lotus}, {".SLK", TExportArt::Sylk},  {".BMP", TExportArt::Bmp},
        {".JPG", TExportArt::Jpeg},  {".EMF", TExportArt::Emf},   {".WMF", TExportArt::Wmf},
        {".CSV", TExportArt::Csv},
    };
    // The comparison is exact and case-sensitive, so the extension must come in upper case with
    // its dot, as GrossEndung returns it; ".JPEG" or an empty text gives Keine.
    for (const Paar& p : tabelle)
        if (E == p.Endung)
            return p.Art;
    return TExportArt::Keine;
}

bool ExportSeitenweise(TExportArt Art)
{
    return Art == TExportArt::Bmp || Art == TExportArt::Jpeg || Art == TExportArt::Emf || Art == TExportArt::Wmf;
}

std::string ExportSeitenName(const std::string& Name, int Seite)
{
    if (Seite <= 1)
        return Name;
    const std::size_t punkt = exportPunktStelle(Name);
    if (punkt == std::string::npos)
        return Name + std::to_string(Seite);
    return Name.substr(0, punkt) + std::to_string(Seite) + Name.substr(punkt);
}

std::string ExportVorschlag(const std::string& DokumentName)
{
    // Only the file name part is cut, so that a dot in a folder's name does not cut the path.
    const std::size_t trenner = DokumentName.find_last_of("/\\");
    // The search starts behind the folder part but the result keeps it: "C:\v1.2\Plan.a.b" gives
    // "C:\v1.2\Plan".
    const std::size_t anfang = trenner == std::string::npos ? 0 : trenner + 1;
    const std::size_t punkt = DokumentName.find('.', anfang);
    return punkt == std::string::npos ? DokumentName : DokumentName.substr(0, punkt);
}

} // namespace veltocam::print

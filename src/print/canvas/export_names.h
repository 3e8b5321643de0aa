#pragma once

// The file names of the print set-up's export ("Druck in Datei"): the filter entries of the save
// dialog, the extension added to a name without one, the format chosen by the extension, the
// names of the page files of a picture export and the proposed name.

#include <array>
#include <string>

namespace veltocam::print {

enum class TExportArt {
    Keine, // the extension is not one the export writes
    Pdf,
    Doc,
    Rtf,
    Html,
    Xhtml,
    Text,
    Excel,
    Dif,
    QuattroPro,
    Lotus,
    Sylk,
    Bmp,
    Jpeg,
    Emf,
    Wmf,
    Csv,
};

// One entry of the save dialog's filter (1-based index as the dialog counts).
struct TExportFilter {
    const char* Text;    // "Adobe PDF Files (*.pdf)"; entries 16..18 get their words from the window texts
    const char* Maske;   // "*.pdf"
    const char* Endung;  // ".PDF", empty for entries 17 and 18
};
inline constexpr int ExportFilterAnzahl = 18;
const std::array<TExportFilter, ExportFilterAnzahl>& ExportFilter();

// The extension of a name in upper case with its dot (".PDF"); empty without one.
std::string GrossEndung(const std::string& Name);

// The name with the extension of filter entry Filter (1..16) added when it has none; other
// entries leave it unchanged.
std::string ExportNameMitEndung(const std::string& Name, int Filter);

// The format of an extension (".HTM" gives XHTML unless filter entry 4 is chosen, which always
// gives HTML). ".WK2", the extension of the Lotus filter's mask, is taken as Lotus too.
TExportArt ExportArtNachEndung(const std::string& GrossEndungMitPunkt, int Filter);

// A picture format writes one file per page.
bool ExportSeitenweise(TExportArt Art);

// The file of page n (1-based): the name itself for page 1, else n in front of the extension
// (Plan.BMP, Plan2.BMP, Plan3.BMP).
std::string ExportSeitenName(const std::string& Name, int Seite);

// The name the save dialog proposes: the document's name cut before the first "." of its file
// name part.
std::string ExportVorschlag(const std::string& DokumentName);

} // namespace veltocam::print

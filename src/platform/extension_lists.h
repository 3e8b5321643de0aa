#pragma once

// The program's file-extension lists and the file-dialog filters built from them.
//
// An extension list is a text of comma-terminated entries: first the group switch ("0"
// off, anything else on), then per extension a flag ("F" active, "0" off) followed by the
// extension in upper case without the point: "F,FDXF,0DWG,FSEL,".
// A filter is in the product's form "Caption (*.A,*.B)|*.A;*.B;", several joined by "|".
// Texts are Windows-1252.

#include <string>
#include <string_view>

namespace veltocam::platform {

struct Dateiendungslisten {
    std::string TexteExtSt;
    std::string HEXExtSt;
    std::string OleExtSt;
    std::string ZipExtSt;
    std::string PDFExtSt;
    std::string BilderExtSt;
    std::string MediaExtSt;
    std::string DXFExtSt;
    std::string NCPExtSt;
    std::string SELExtSt;

    static Dateiendungslisten Startwerte();
};

struct Dateifilter {
    std::string FilterText;
    std::string FilterBinaer;
    std::string FilterDokumente;
    std::string FilterArchiv;
    std::string FilterPDF;
    std::string FilterBild;
    std::string FilterMedia;
    std::string FilterDXF;
    std::string FilterCNC;
    std::string FilterSEL;
    std::string FilterDXFSEL;
    std::string FilterAlleBekannten;
    // language-dependent, from SetzeDateiFilter
    std::string FilterAlleDateien;
    std::string FilterBilder;
};

// The entry of FilterBilder for icons without transparency (1-based filter index).
inline constexpr int FilterIndexIcoNichtTransparent = 12;

// The program-wide lists (start values until the user settings are read) and filters.
Dateiendungslisten& Dateiendungen();
Dateifilter& DateiFilter();

// The filter of one list under a caption; empty when the group is off or no entry is on.
std::string DateiendungenZuFilter(std::string_view caption, std::string_view liste);

// Joins FilterText and the non-empty filters of DXF, CNC, SEL, PDF, Bild, Dokumente,
// Media and Archiv with "|".
std::string FilterAlleBekannten(const Dateifilter& filter);

// Rebuilds the list-derived filters of DateiFilter() from Dateiendungen(), with the
// captions of the options texts in the active language.
void FilterAusEndungenBilden();

// Sets the language-dependent filters FilterAlleDateien and FilterBilder.
void SetzeDateiFilter();

// Whether a file's extension (upper-cased, with its point and a ";") occurs in a filter's
// text; how the program tells file kinds apart.
bool EndungImFilter(std::string_view dateiname, std::string_view filter);

} // namespace veltocam::platform

/*
 * Turns the extension lists into file-dialog filters and tests file names against them. Lists and
 * filters live in two shared objects, created on the first call of Dateiendungen and DateiFilter.
 * FilterAusEndungenBilden fills the filters derived from the lists, SetzeDateiFilter the two that
 * depend on the language alone; until then they are empty. Neither notices later changes, so a
 * changed list or language takes effect with the next call. EndungImFilter relies on the semicolon
 * that DateiendungenZuFilter puts after each extension.
 */
#include "platform/extension_lists.h"

#include "platform/codepage.h"
#include "platform/language_texts.h"

namespace veltocam::platform {

Dateiendungslisten Dateiendungslisten::Startwerte()
{
    Dateiendungslisten l;
    // Every group and extension starts switched on. The first letter of an entry is its flag, so
    // FC stands for the extension C and F3GP for 3GP.
    l.TexteExtSt = "F,FDXF,FCNC,FSEL,FTXT,FINI,FLOG,FBAT,FBAK,FINF,FPAS,FDFM,FC,FCPP,FCXX,FH,FHPP,FHXX,";
    l.HEXExtSt = "F,FEXE,FDLL,FBIN,";
    l.OleExtSt = "F,FRTF,FDOC,FDOT,FWPS,FHTM,FHTML,FURL,FMHT,FMHTML,FXML,FXL,FXLS,FXLT,FXML,FXLA,FXLM,FXLC,FXLW,"
                 "FODC,FUXDCPUP,FPPT,FPPS,FPOT,FXSN,FXSF,FMDB,FADB,FMDA,FMDE,FADE,";
    l.ZipExtSt = "F,FZIP,";
    l.PDFExtSt = "F,FPDF,";
    l.BilderExtSt = "F,FBMP,FICO,FWMF,FEMF,FJPG,FJPEG,FRLE,FTGA,FTIFF,FTIF,FFAX,FSCR,FRGB,FPSD,FPIC,FPCD,FGIF,FCUR,"
                    "FJFIF,FJPE,FDIB,FWIN,FVST,FVDA,FICB,FEPS,FPCX,FPCC,FRPF,FRLA,FSGI,FRGBA,FBW,FPHIC,FPDD,FPPM,FPGM,"
                    "FPBM,FHIC,FCEL,FCUT,FPSP,FPNG,FMNG,FJ2C,FJNG,FJ2K,FJP2,FPFM,FRAS,FTARGA,FWBMP,FXBM,FXPM,";
    l.MediaExtSt = "F,FAVI,FMPG,FMPEG,FMPE,FMPV,FMP3,FMP2,FMP1,FM1V,FM2V,FMPV2,FMP2V,FMPA,FM1A,FM2A,FASF,FLSF,FLSX,"
                   "FIVF,FWAV,FMID,FMIDI,FRMI,FKAR,FAIF,FAIFC,"
                   "FAIFF,FAU,FSND,FMOV,FQT,F3GP,F3GP2,F3G2,F3GPP,FRA,FRM,FRAM,FRMVB,FRPM,FRT,FRP,FSMI,FSMIL,FROQ,FASX,"
                   "FM3U,FPLS,FWVX,FWAX,FWMX,FWMV,FWMA,FWMP,FWM,FCDA,FAC3,FDTS,FVOB,FIFO,FD2V,FFLI,FFLC,FDDS,FG3,FEXR,"
                   "FHDR,FLBM,";
    l.DXFExtSt = "F,FDXF,";
    l.NCPExtSt = "F,FCNC,";
    l.SELExtSt = "F,FSEL,";
    return l;
}

Dateiendungslisten& Dateiendungen()
{
    static Dateiendungslisten listen = Dateiendungslisten::Startwerte();
    return listen;
}

Dateifilter& DateiFilter()
{
    static Dateifilter filter;
    return filter;
}

std::string DateiendungenZuFilter(std::string_view caption, std::string_view liste)
{
    if (liste.empty() || liste.front() == '0')
        return {};
    std::string masken;
    std::string muster;
    // Skips the group switch and its comma; the length check keeps substr from throwing on a
    // one-character list.
    std::string_view rest = liste.size() >= 2 ? liste.substr(2) : std::string_view();
    // Takes only entries closed by a comma; text after the last comma is ignored.
    // "F,FDXF,0DWG,FSEL," gives "*.DXF,*.SEL," in masken and "*.DXF;*.SEL;" in muster.
    for (auto komma = rest.find(','); komma != std::string_view::npos; komma = rest.find(',')) {
        const auto eintrag = rest.substr(0, komma);
        if (!eintrag.empty() && eintrag.front() != '0') {
            const auto endung = eintrag.substr(1);
            masken.append("*.").append(endung).append(",");
            muster.append("*.").append(endung).append(";");
        }
        rest.remove_prefix(komma + 1);
    }
    // Only the visible part loses its last separator; muster keeps its semicolon because
    // EndungImFilter looks for it.
    if (!masken.empty())
        masken.pop_back();
    if (masken.empty())
        return {};
    return std::string(caption) + " (" + masken + ")|" + muster;
}

std::string FilterAlleBekannten(const Dateifilter& f)
{
    std::string out;
    for (const std::string* teil : {&f.FilterText, &f.FilterDXF, &f.FilterCNC, &f.FilterSEL, &f.FilterPDF,
                                    &f.FilterBild, &f.FilterDokumente, &f.FilterMedia, &f.FilterArchiv}) {
        // An empty part would leave a stray "|" and upset the pairing of caption and pattern.
        if (!teil->empty())
            out += *teil + "|";
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

void FilterAusEndungenBilden()
{
    const auto& l = Dateiendungen();
    auto& f = DateiFilter();
    auto text = [](int n, const char* deutsch) { return GetSprachTextUnit("Optionen", n, deutsch); };
    f.FilterText = DateiendungenZuFilter(text(92, "Text-Dateien"), l.TexteExtSt);
    f.FilterBinaer = DateiendungenZuFilter(text(2, "Bin\xE4re-Dateien"), l.HEXExtSt);
    f.FilterDokumente = DateiendungenZuFilter(text(93, "Dokumente-Dateien"), l.OleExtSt);
    f.FilterArchiv = DateiendungenZuFilter(text(94, "Archiv-Dateien"), l.ZipExtSt);
    f.FilterPDF = DateiendungenZuFilter(text(95, "PDF-Dateien"), l.PDFExtSt);
    f.FilterBild = DateiendungenZuFilter(text(96, "Bild-Dateien"), l.BilderExtSt);
    f.FilterMedia = DateiendungenZuFilter(text(97, "Media-Dateien"), l.MediaExtSt);
    f.FilterDXF = DateiendungenZuFilter(text(98, "DXF-Dateien"), l.DXFExtSt);
    f.FilterCNC = DateiendungenZuFilter(text(99, "CNC-Dateien"), l.NCPExtSt);
    f.FilterSEL = DateiendungenZuFilter(text(100, "SEL-Dateien"), l.SELExtSt);
    // Drops the switch of the second list so that it is not read as an entry: "F,FDXF," and
    // "F,FSEL," join to "F,FDXF,FSEL,". The DXF switch thus decides for both.
    const std::string selOhneGruppe = l.SELExtSt.size() >= 2 ? l.SELExtSt.substr(2) : std::string();
    f.FilterDXFSEL = DateiendungenZuFilter(text(101, "DXF+SEL-Dateien"), l.DXFExtSt + selOhneGruppe);
    // Comes last because it joins filters set above.
    f.FilterAlleBekannten = FilterAlleBekannten(f);
}

void SetzeDateiFilter()
{
    auto& f = DateiFilter();
    auto text = [](int n, const char* deutsch) { return GetSprachTextUnit("Doku_VAR", n, deutsch); };
    f.FilterAlleDateien = text(24, "Alle-Dateien") + " (*.*)|*.*";
    const std::string b = text(40, "Bilder");
    // FilterIndexIcoNichtTransparent depends on this order: all pictures is 1, the JPEG kinds are
    // 2 to 5, BMP to J2K 6 to 10, the icons 11 and 12. EndungImFilter recognises a kind only
    // through the first entry, where the patterns end in a semicolon.
    f.FilterBilder = text(39, "Alle") +
                     " (*.JPG;*.JPEG;*.JPE;*.JFIF;*.BMP;*.PNG;*.TIF;*.TIFF;*.J2K;*.ICO;)|"
                     "*.JPG;*.JPEG;*.JPE;*.JFIF;*.BMP;*.PNG;*.TIF;*.TIFF;*.J2K;*.ICO;"
                     "|JPEG-" + b + " (*.JPG)|*.JPG|" +
                     "JPEG-" + b + " (*.JPEG)|*.JPEG|" +
                     "JPE-" + b + " (*.JPE)|*.JPE|" +
                     "JFIF-" + b + " (*.JFIF)|*.JFIF" +
                     "|Bitmaps " + b + " (*.BMP)|*.BMP|" +
                     "Portable network graphic " + b + " (*.PNG)|*.PNG|" +
                     "PC TIF " + b + " (*.TIF)|*.TIF" +
                     "|Macintosh TIFF " + b + " (*.TIFF)|*.TIFF|" +
                     "JPEG-2000 codestream (*.J2K)|*.J2K" +
                     "|" + text(42, "Symbole Transparent") + " (*.ICO)|*.ICO|" +
                     text(43, "Symbole nicht Transparent") + " (*.ICO)|*.ICO|";
}

bool EndungImFilter(std::string_view dateiname, std::string_view filter)
{
    const auto punkt = dateiname.rfind('.');
    const auto trenner = dateiname.find_last_of("/\\:");
    // A point before the last separator belongs to a folder, so "v1.2/teil" has no extension.
    if (punkt == std::string_view::npos || (trenner != std::string_view::npos && punkt < trenner))
        return false;
    // Point and semicolon enclose the extension, so ".TIF;" is not found inside "*.TIFF;". The
    // filter itself is not folded and must hold upper case.
    const std::string schluessel = cp1252Gross(dateiname.substr(punkt)) + ";";
    return filter.find(schluessel) != std::string_view::npos;
}

} // namespace veltocam::platform

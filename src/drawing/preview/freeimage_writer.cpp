#include "drawing/preview/freeimage_writer.h"

#include "platform/file_save.h"

#include <FreeImage.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace veltocam::drawing::preview {

namespace freeimage_writer_detail {

struct TSchreibBitmap {
    FIBITMAP* B = nullptr;
    ~TSchreibBitmap()
    {
        if (B)
            FreeImage_Unload(B);
    }
};
struct TSchreibSpeicher {
    FIMEMORY* M = nullptr;
    ~TSchreibSpeicher()
    {
        if (M)
            FreeImage_CloseMemory(M);
    }
};

FREE_IMAGE_FORMAT formatVon(const std::filesystem::path& Datei)
{
    const std::string name = Datei.filename().string();
    if (Datei.extension().string().size() < 2)
        return FIF_UNKNOWN;
    const FREE_IMAGE_FORMAT art = FreeImage_GetFIFFromFilename(name.c_str());
    if (art == FIF_UNKNOWN || !FreeImage_FIFSupportsWriting(art))
        return FIF_UNKNOWN;
    return art;
}

} // namespace freeimage_writer_detail

bool BildFormatSchreibbar(const std::filesystem::path& Datei)
{
    using namespace freeimage_writer_detail;
    const FREE_IMAGE_FORMAT art = formatVon(Datei);
    return art != FIF_UNKNOWN && (FreeImage_FIFSupportsExportBPP(art, 24) || FreeImage_FIFSupportsExportBPP(art, 32));
}

TBildSchreibErgebnis SchreibeBildDatei(const std::filesystem::path& Datei, const TBildPixel& Bild, int JpegQualitaet,
                                       std::string& Fehler)
{
    using namespace freeimage_writer_detail;
    const FREE_IMAGE_FORMAT art = formatVon(Datei);
    if (art == FIF_UNKNOWN) {
        Fehler = "Unbekanntes Bildformat";
        return TBildSchreibErgebnis::FormatUnbekannt;
    }
    if (!Bild.Daten || Bild.Breite <= 0 || Bild.Hoehe <= 0 || Bild.ZeilenBytes < Bild.Breite * 4) {
        Fehler = "Leeres Bild";
        return TBildSchreibErgebnis::Fehler;
    }
    // 24 bits where the format takes them (JPEG needs them); 32 where it takes only those or
    // its writer refuses 24 (icons).
    std::vector<int> tiefen;
    for (int t : {24, 32})
        if (FreeImage_FIFSupportsExportBPP(art, t))
            tiefen.push_back(t);
    if (tiefen.empty()) {
        Fehler = "Bildformat nicht in dieser Farbtiefe schreibbar";
        return TBildSchreibErgebnis::FormatUnbekannt;
    }
    int flags = 0;
    if (art == FIF_JPEG && JpegQualitaet > 0 && JpegQualitaet <= 100)
        flags = JpegQualitaet;
    TSchreibSpeicher speicher;
    bool gesichert = false;
    for (int tiefe : tiefen) {
        TSchreibBitmap bitmap{FreeImage_Allocate(Bild.Breite, Bild.Hoehe, tiefe, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                                 FI_RGBA_BLUE_MASK)};
        if (!bitmap.B) {
            Fehler = "Bild zu gross";
            return TBildSchreibErgebnis::Fehler;
        }
        // FreeImage keeps the rows bottom-up with the bytes blue, green, red (and alpha).
        const int schritt = tiefe / 8;
        for (int y = 0; y < Bild.Hoehe; ++y) {
            const std::uint8_t* quelle = Bild.Daten + static_cast<std::ptrdiff_t>(y) * Bild.ZeilenBytes;
            BYTE* ziel = FreeImage_GetScanLine(bitmap.B, Bild.Hoehe - 1 - y);
            for (int x = 0; x < Bild.Breite; ++x) {
                ziel[x * schritt + FI_RGBA_BLUE] = quelle[x * 4];
                ziel[x * schritt + FI_RGBA_GREEN] = quelle[x * 4 + 1];
                ziel[x * schritt + FI_RGBA_RED] = quelle[x * 4 + 2];
                if (schritt == 4)
                    ziel[x * schritt + FI_RGBA_ALPHA] = 0xFF;
            }
        }
        if (speicher.M)
            FreeImage_CloseMemory(speicher.M);
        speicher.M = FreeImage_OpenMemory();
        if (speicher.M && FreeImage_SaveToMemory(art, bitmap.B, speicher.M, flags)) {
            gesichert = true;
            break;
        }
    }
    if (!gesichert) {
        Fehler = "FreeImage konnte das Bild nicht schreiben";
        return TBildSchreibErgebnis::Fehler;
    }
    BYTE* daten = nullptr;
    DWORD laenge = 0;
    if (!FreeImage_AcquireMemory(speicher.M, &daten, &laenge) || !daten) {
        Fehler = "FreeImage konnte das Bild nicht schreiben";
        return TBildSchreibErgebnis::Fehler;
    }
    const std::error_code fehler =
        platform::DateiSicherSpeichern(Datei, std::string_view(reinterpret_cast<const char*>(daten), laenge));
    if (fehler) {
        Fehler = fehler.message();
        return TBildSchreibErgebnis::Fehler;
    }
    return TBildSchreibErgebnis::Gesichert;
}

} // namespace veltocam::drawing::preview

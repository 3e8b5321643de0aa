// Pictures read through FreeImage: the picture files of the "Bild-Dateien" list, shown by the
// file preview and the print set-up through the picture registry.

#include "drawing/preview/picture_factory.h"

#include "platform/extension_lists.h"

#include <FreeImage.h>

#include <QImage>
#include <QPainter>

#include <cstring>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace veltocam::drawing::preview {

namespace freeimage_picture_detail {

// Frees a FreeImage bitmap or memory stream when it goes out of scope.
struct TBitmapHalter {
    FIBITMAP* B = nullptr;
    ~TBitmapHalter()
    {
        if (B)
            FreeImage_Unload(B);
    }
};
struct TSpeicherHalter {
    FIMEMORY* M = nullptr;
    ~TSpeicherHalter()
    {
        if (M)
            FreeImage_CloseMemory(M);
    }
};

// A picture file as a 32-bit colour image (monochrome and palette pictures become colour).
// The format comes from the file's content; formats without a signature (such as wireless
// bitmaps) are read as the format of the extension the picture was made for.
class TFreeImageGrafik : public TGrafik {
public:
    explicit TFreeImageGrafik(FREE_IMAGE_FORMAT EndungsFormat) : EndungsFormat_(EndungsFormat) {}
    void LoadFromStream(std::istream& Quelle) override
    {
        std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(Quelle), std::istreambuf_iterator<char>()};
        if (bytes.empty())
            throw std::runtime_error("Leere Bilddatei");
        TSpeicherHalter speicher{FreeImage_OpenMemory(bytes.data(), static_cast<DWORD>(bytes.size()))};
        if (!speicher.M)
            throw std::runtime_error("Bilddatei kann nicht gelesen werden");
        FREE_IMAGE_FORMAT art = FreeImage_GetFileTypeFromMemory(speicher.M, 0);
        if (art == FIF_UNKNOWN)
            art = EndungsFormat_;
        if (art == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(art))
            throw std::runtime_error("Unbekanntes Bildformat");
        TBitmapHalter gelesen{FreeImage_LoadFromMemory(art, speicher.M, 0)};
        if (!gelesen.B)
            throw std::runtime_error("Fehlerhafte Bilddatei");
        // Grey pictures of 16 bits and more, and floating-point pictures, become 8-bit pictures
        // first; 16-bit colour pictures go straight to 32 bits, which keeps their alpha.
        const FREE_IMAGE_TYPE typ = FreeImage_GetImageType(gelesen.B);
        TBitmapHalter standard;
        if (typ == FIT_RGBF || typ == FIT_RGBAF)
            standard.B = FreeImage_ToneMapping(gelesen.B, FITMO_DRAGO03);
        else if (typ != FIT_BITMAP && typ != FIT_RGB16 && typ != FIT_RGBA16)
            standard.B = FreeImage_ConvertToStandardType(gelesen.B, TRUE);
        if (typ != FIT_BITMAP && typ != FIT_RGB16 && typ != FIT_RGBA16 && !standard.B)
            throw std::runtime_error("Bild kann nicht umgewandelt werden");
        TBitmapHalter farbig{FreeImage_ConvertTo32Bits(standard.B ? standard.B : gelesen.B)};
        if (!farbig.B)
            throw std::runtime_error("Bild kann nicht umgewandelt werden");
        const int w = static_cast<int>(FreeImage_GetWidth(farbig.B));
        const int h = static_cast<int>(FreeImage_GetHeight(farbig.B));
        QImage bild(w, h, QImage::Format_ARGB32);
        if (bild.isNull())
            throw std::runtime_error("Bild zu gross");
        // FreeImage keeps the rows bottom-up, as BGRA bytes: the memory layout of ARGB32.
        for (int y = 0; y < h; ++y)
            std::memcpy(bild.scanLine(h - 1 - y), FreeImage_GetScanLine(farbig.B, y), static_cast<std::size_t>(w) * 4);
        Bild = std::move(bild);
    }
    void Draw(QPainter& Ziel, const QRect& Rechteck) override { Ziel.drawImage(Rechteck, Bild); }
    bool GetEmpty() const override { return Bild.isNull(); }
    std::int32_t GetWidth() const override { return Bild.width(); }
    std::int32_t GetHeight() const override { return Bild.height(); }
    QImage Bild;

private:
    FREE_IMAGE_FORMAT EndungsFormat_;
};

} // namespace freeimage_picture_detail

void RegistriereBildFormate()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        // The list: group switch, then per extension a flag and the extension ("F,FBMP,0ICO,").
        const std::string liste = platform::Dateiendungslisten::Startwerte().BilderExtSt;
        std::size_t anfang = liste.find(',');
        while (anfang != std::string::npos && anfang + 1 < liste.size()) {
            const std::size_t ende = liste.find(',', anfang + 1);
            const std::string eintrag = liste.substr(anfang + 1, ende == std::string::npos ? std::string::npos : ende - anfang - 1);
            anfang = ende;
            if (eintrag.size() < 2)
                continue;
            const std::string endung = eintrag.substr(1);
            const FREE_IMAGE_FORMAT art = FreeImage_GetFIFFromFilename(("x." + endung).c_str());
            if (art == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(art) || GrafikFormat(endung))
                continue;
            const char* beschreibung = FreeImage_GetFIFDescription(art);
            RegistriereGrafikFormat(endung, beschreibung ? beschreibung : endung,
                                    [art] { return std::make_unique<freeimage_picture_detail::TFreeImageGrafik>(art); });
        }
    });
}

} // namespace veltocam::drawing::preview

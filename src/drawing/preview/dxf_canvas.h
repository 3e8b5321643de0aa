#pragma once

// The light picture class for DXF drawings: it holds a drawing in plain lists and paints it with
// QPainter into an off-screen image that keeps the drawing's proportions. The file preview
// loads ".dxf" files into it (see picture_factory.h); a project preview fills its lists itself.

#include "drawing/records.h"

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QPainter;

namespace veltocam::drawing::preview {

using TColor = std::int32_t; // $00BBGGRR

// The general error kind of the preview (refused operations, Assign from another class).
class TDxfCanvasFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most pixels of the drawing in either direction.
inline constexpr std::int32_t MaxPixel = 30000;

class TDxfCanvas {
public:
    TDxfCanvas();
    ~TDxfCanvas();
    TDxfCanvas(const TDxfCanvas&) = delete;
    TDxfCanvas& operator=(const TDxfCanvas&) = delete;

    // Deep copy; a null source (a picture of another kind) raises
    // "TDxf.Assign geht nur mit einen anderen TDxf's".
    void Assign(const TDxfCanvas* Quelle);
    void Clear();

    // Paints the drawing into the painter's device, at the corner of Rechteck, keeping the
    // drawing's proportions (the picture fills the rectangle in one direction).
    void Draw(QPainter& Ziel, const QRect& Rechteck);
    bool GetEmpty() const { return Leer != 0; }
    std::int32_t GetWidth() const { return PixelBreite; }
    std::int32_t GetHeight() const { return PixelHoehe; }
    void SetWidth(std::int32_t W);
    void SetHeight(std::int32_t H);
    // Reads an ASCII DXF drawing (millimetres as written, header extents ignored); raises
    // "Fehlerhafte DXF Datei" for a broken file.
    void LoadFromStream(std::istream& Quelle);
    [[noreturn]] void SaveToStream(std::ostream& Ziel) const;
    [[noreturn]] void LoadFromClipboardFormat();
    [[noreturn]] void SaveToClipboardFormat() const;

    void BerechneGrenzen(std::int32_t Rand);
    void AktualisiereGroesse();
    void SetzeFarbschema();
    TColor AciFarbe(std::int16_t Farbe) const;

    // Paints the elements into an image of the rectangle R (used by Draw).
    void ZeichneElemente(QPainter& P, const QRect& R);
    // Selects the font of a text style on the painter (and measures its cap-height ratio).
    // A style whose font is not installed is drawn with the default font; the style keeps its
    // own font name.
    void WaehleSchrift(QPainter& P, std::int32_t StyleIndexWert);

    // The picture of the last painting (w x h pixels).
    const QImage& Bild() const { return Bild_; }

    // Called after the size or the drawing changed (the picture's change notification).
    std::function<void(TDxfCanvas&)> OnAenderung;

    Extended SkalaX = 0;
    Extended OffsetX = 0;
    Extended SkalaY = 0;
    Extended OffsetY = 0;
    Extended HoehenFaktor = 0.6L;
    std::uint8_t Zeichnet = 0;
    std::uint8_t Utf8 = 0;
    std::uint8_t ErsteZeile = 1;
    TColor FarbeLinie = 0;
    TColor FarbeBogen = 0;
    TColor FarbeKreis = 0;
    std::uint8_t FarbeNachArt = 1;
    std::uint8_t FarbeNachACI = 1;
    std::string AktSchrift;
    std::array<TColor, 256> Palette{};
    std::int32_t PixelHoehe = 0;
    Extended PixelProMm = 96.0L / 25.4L;
    std::int32_t PixelBreite = 0;
    // The preview keeps the drawing's element record; the tool-path fields stay unused.
    TEntityListe Elemente;
    std::vector<std::unique_ptr<TIntDxfLineType>> LinienTypen;
    std::vector<std::unique_ptr<TIntDxfLayer>> Layer;
    std::vector<std::unique_ptr<TIntDxfBlocks>> Bloecke;
    std::vector<std::unique_ptr<TIntDxfStyle>> Styles;
    TEntityListe Zusatzelemente;
    TPunkt3D GrenzeMax;
    TPunkt3D GrenzeMin;
    std::uint8_t Leer = 1;

private:
    void Aenderung();
    void ZeichneElement(QPainter& P, const TIntDxfEntity& E, TColor Farbe);
    void ZeichneText(QPainter& P, const TIntDxfEntity& E, TColor Farbe);
    QImage Bild_;
    std::string AktFamilie_; // the installed family that AktSchrift is drawn with
};

// The preview's default text font: the first of "Arial", "Txt", "Monotxt" and "Courier New"
// among the installed fonts, spelt as the list spells it; "Arial" when none is installed.
std::string StandardSchriftartCanvas();

// Millimetres per screen pixel as the preview measures texts with.
Extended MmProPixelCanvas();

} // namespace veltocam::drawing::preview

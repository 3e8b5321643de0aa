#pragma once

// TrueType to strokes: the outline of one character (straight pieces and quadratic B-spline
// pieces, as the native TrueType outline holds them) walked into straight strokes for engraving.

#include "drawing/font_table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltocam::drawing {

// One stroke of a character outline.
struct TStroke {
    std::int32_t Kontur = 0; // outline contour, 0 for the first
    std::int32_t Art = 0;    // 1 straight piece, 2 quadratic curve
    double X1 = 0, Y1 = 0;
    double X2 = 0, Y2 = 0;
};

// The strokes of one character in outline order, contour by contour.
class TStrokeCollection {
public:
    void Leeren() { Striche_.clear(); }
    std::int32_t Count() const { return static_cast<std::int32_t>(Striche_.size()); }
    const TStroke& operator[](std::size_t i) const { return Striche_[i]; }
    void Add(const TStroke& S) { Striche_.push_back(S); }
    std::int32_t AnzahlKonturen() const;
    std::int32_t ErsterStrich(std::int32_t k) const;
    std::int32_t AnzahlStriche(std::int32_t k) const;
    void HoleStrich(std::int32_t i, TStroke& S) const;
    void SetzeStrich(std::int32_t i, const TStroke& S);

private:
    std::vector<TStroke> Striche_;
};

// The font whose outlines are taken: family name, size and style. Italic and bold are made
// from the family's regular outlines: italic slants them to the right (as a screen font
// without its own italic is slanted), bold widens every outline by a 24th of the em.
struct TSchriftAngabe {
    std::string Name = "Arial";
    std::int32_t Groesse = 28;
    bool Kursiv = false;
    bool Fett = false;
};

// The glyph metrics of one character (as the outline query reports them), in the units of the
// requested size.
struct TGlyphMetrik {
    std::int32_t SchwarzBreite = 0;
    std::int32_t SchwarzHoehe = 0;
    std::int32_t UrsprungX = 0;
    std::int32_t UrsprungY = 0;
    std::int32_t ZellVorschubX = 0;
    std::int32_t ZellVorschubY = 0;
};

class TTTFToVectorConverter {
public:
    // Fonts are found through the given source (the system's fontconfig when none).
    explicit TTTFToVectorConverter(TSchriftQuelle* Quelle = nullptr);
    virtual ~TTTFToVectorConverter();

    const TSchriftAngabe& Font() const { return Font_; }
    virtual void SetFont(const TSchriftAngabe& Font);
    std::int32_t Precision() const { return Precision_; }
    // Steps per quadratic curve piece, 1..100; other values are ignored.
    void SetPrecision(std::int32_t Wert);
    bool UNICODE = false;

    // The character's outline, scaled by SkalaX/Groesse and SkalaY/Groesse from the outline at
    // the font size Groesse (em square of Groesse units); none when it has no outline.
    std::unique_ptr<TStrokeCollection> GlyphZuStrichen(std::uint32_t Zeichen, std::int32_t Groesse, std::int32_t SkalaX,
                                                       std::int32_t SkalaY, TGlyphMetrik& Metrik);
    // The character's strokes placed for engraving: (X0 + SkalaX·x/100, Y0 + SkalaY·(1024 − y)/100)
    // from its outline at size 1024. UrsprungX and Vorschub are always set.
    std::unique_ptr<TStrokeCollection> TextZeichenZuStrichen(std::uint32_t Zeichen, std::int32_t X0, std::int32_t Y0,
                                                             double SkalaX, double SkalaY, double& UrsprungX,
                                                             double& Vorschub);

private:
    TSchriftFace* Face();
    TSchriftQuelle* Quelle_;
    TSchriftAngabe Font_;
    std::int32_t Precision_ = 1;
    std::unique_ptr<TSchriftFace> Face_;
};

} // namespace veltocam::drawing

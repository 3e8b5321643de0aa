#pragma once

// Font access of the drawing: installed font families and their files come from fontconfig (a
// family counts as installed only when fontconfig holds exactly that family), outlines and
// metrics from FreeType. A TTextFont is one entry of a drawing object's font table.

#include "drawing/records.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace veltocam::drawing {

// The program's single-line engraving font (resource "FONT1"), shipped as
// resources/fonts/Tamo-SingleLineSmall.ttf and made by tools/make_single_line_font.py.
inline constexpr const char* EinstrichSchriftFamilie = "Tamo-SingleLineSmall";
inline constexpr const char* EinstrichSchriftDatei = "Tamo-SingleLineSmall.ttf";
inline constexpr const char* EinstrichSchriftRessource = "FONT1";

// Where font families are looked up.
class TSchriftQuelle {
public:
    virtual ~TSchriftQuelle() = default;
    // The installed font families, each spelt as the font list spells it.
    virtual std::vector<std::string> InstallierteSchriften() = 0;
    // The font file of a family (compared without regard to case); empty when it is not installed.
    virtual std::filesystem::path SchriftDatei(const std::string& Familie) = 0;
    // The file that stands in for a family that is not installed (the system's substitute);
    // by default the exact file or nothing.
    virtual std::filesystem::path ErsatzDatei(const std::string& Familie) { return SchriftDatei(Familie); }
};

// The system's fonts through fontconfig, and the program's own fonts that were registered
// with fontconfig for this process (application fonts).
class TFontconfigQuelle : public TSchriftQuelle {
public:
    std::vector<std::string> InstallierteSchriften() override;
    std::filesystem::path SchriftDatei(const std::string& Familie) override;
    std::filesystem::path ErsatzDatei(const std::string& Familie) override;
    // Forgets the cached font list (after fonts were installed).
    void NeuLaden();

private:
    struct Eintrag {
        std::string Familie;
        std::filesystem::path Datei;
        int Guete = 0;
    };
    void Lade();
    // Adds the families of a fontconfig font set (FcFontSet).
    void NimmAuf(const void* schriften);
    std::mutex Sperre_;
    bool Geladen_ = false;
    std::vector<Eintrag> Eintraege_;
};

// The program-wide default source (fontconfig).
TFontconfigQuelle& StandardSchriftQuelle();

// The default text font among the installed families (see StandardSchriftart).
std::string StandardSchriftartVon(TSchriftQuelle& Quelle);

// One font file opened with FreeType. Character codes are Windows-1252 bytes. Faces may be
// opened, used and closed on several threads at once; one face belongs to one thread at a time.
class TSchriftFace {
public:
    // Opens the file; Gueltig() tells whether that worked.
    explicit TSchriftFace(const std::filesystem::path& Datei);
    ~TSchriftFace();
    TSchriftFace(const TSchriftFace&) = delete;
    TSchriftFace& operator=(const TSchriftFace&) = delete;

    bool Gueltig() const { return Face_ != nullptr; }
    int EinheitenProEm() const;
    // Text height (ascent plus descent as the screen measures it) and black-box height of one
    // character, in font units.
    int TextHoehe() const;
    int SchwarzHoehe(std::uint8_t Zeichen) const;
    // Advance of one character in font units.
    int Vorschub(std::uint8_t Zeichen) const;
    // Sum of the advances of a text, in font units.
    long TextVorschub(std::string_view Text) const;
    // The FreeType face (FT_Face) for outline access.
    void* Face() const { return Face_; }
    // The glyph index of a Windows-1252 byte (0 when the font lacks it).
    unsigned GlyphIndex(std::uint8_t Zeichen) const;
    unsigned GlyphIndexUnicode(char32_t Zeichen) const;

private:
    void* Face_ = nullptr;
};

// Unicode code point of a Windows-1252 byte (unassigned bytes map to themselves).
char32_t AnsiNachUnicode(std::uint8_t Zeichen) noexcept;

// Glyph metrics of one character as the outline-font call returns them.
struct TGlyphMetrikFloat {
    float SchwarzBreite = 0;
    float SchwarzHoehe = 0;
    float UrsprungX = 0;
    float UrsprungY = 0;
    float ZellVorschubX = 0;
    float ZellVorschubY = 0;
};

// One entry of a drawing object's font table.
struct TTextFont {
    std::string Name;           // upper case
    Extended HoehenFaktor = 1;  // black-box height of "A" / text height of "A"
    std::shared_ptr<TSchriftFace> Kanvas; // the font opened for measuring
    std::int32_t ListenBasis = 0;         // first of 256 display lists; 0 or less = not built
    std::array<TGlyphMetrikFloat, 256> Glyphen{};
};

// Pixel size of the measuring font (character height).
inline constexpr int SchriftMessPixel = 96;

} // namespace veltocam::drawing

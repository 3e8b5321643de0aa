/*
 * Looks up font files by family name in a cached list of fontconfig's fonts and measures
 * characters of an opened file in unscaled font units. The first lookup fills the cache under the
 * source's mutex, later ones search it in memory, and NeuLaden empties it so that the next lookup
 * reads again. Measuring goes from a Windows-1252 byte to its code point, a glyph index and that
 * glyph's metrics. A face that could not be opened answers with fixed values instead of an error.
 */
#include "drawing/font_table.h"

#include "drawing/dxf_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace veltocam::drawing {

namespace font_table_detail {

// The one FreeType library of the process. FreeType lets different faces be used on different
// threads at once, but creating and releasing faces changes the library's own lists: those two
// calls take the lock, as the drawing library may read files on a background thread.
struct TFreeType {
    // Stays null when FreeType cannot start; each TSchriftFace is then left without a face.
    FT_Library Bibliothek = nullptr;
    std::mutex Sperre;

    TFreeType()
    {
        if (FT_Init_FreeType(&Bibliothek) != 0)
            Bibliothek = nullptr;
    }
};

TFreeType& FreeType()
{
    static TFreeType ft;
    return ft;
}

} // namespace font_table_detail

// Takes no lock itself: the caller must hold Sperre_, as both lookups that call it do.
void TFontconfigQuelle::Lade()
{
    if (Geladen_)
        return;
    // Set before reading, so a failed load leaves the list as it is and is not repeated until
    // NeuLaden.
    Geladen_ = true;
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (!cfg)
        return;
    FcPattern* pat = FcPatternCreate();
    // NimmAuf reads these four properties; one added there must be requested here too.
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* fs = FcFontList(cfg, pat, os);
    if (fs) {
        NimmAuf(fs);
        FcFontSetDestroy(fs);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    FcConfigDestroy(cfg);
    // The program's own fonts, registered for this process only as application fonts of
    // fontconfig's current configuration (the fresh one above does not hold them).
    if (FcConfig* aktuell = FcConfigGetCurrent()) {
        // This set belongs to the configuration and must not be destroyed, unlike the list above.
        if (FcFontSet* eigene = FcConfigGetFonts(aktuell, FcSetApplication))
            NimmAuf(eigene);
    }
}

// Copies the strings, so the set may be destroyed afterwards. Weight and slant make the score: a
// regular upright face gets 1000, a bold upright one (weight 200 against 80) 880, a regular
// slanted one 500.
void TFontconfigQuelle::NimmAuf(const void* schriften)
{
    const auto* fs = static_cast<const FcFontSet*>(schriften);
    for (int i = 0; i < fs->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fs->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(fs->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(fs->fonts[i], FC_SLANT, 0, &slant);
        // Prefer the regular upright face of a family.
        const int guete = 1000 - std::abs(weight - FC_WEIGHT_REGULAR) - (slant != FC_SLANT_ROMAN ? 500 : 0);
        FcChar8* fam = nullptr;
        // One face can carry several family names; each becomes an entry for the same file.
        for (int n = 0; FcPatternGetString(fs->fonts[i], FC_FAMILY, n, &fam) == FcResultMatch; ++n)
            Eintraege_.push_back({reinterpret_cast<const char*>(fam), reinterpret_cast<const char*>(file), guete});
    }
}

std::vector<std::string> TFontconfigQuelle::InstallierteSchriften()
{
    std::lock_guard<std::mutex> sperre(Sperre_);
    Lade();
    std::vector<std::string> r;
    for (const auto& e : Eintraege_)
        r.push_back(e.Familie);
    // Faces of one family repeat its name, and unique drops only neighbours, so sorting must come
    // first.
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

std::filesystem::path TFontconfigQuelle::SchriftDatei(const std::string& Familie)
{
    std::lock_guard<std::mutex> sperre(Sperre_);
    Lade();
    // Only an exact family counts (without regard to case): fontconfig's substitution is not used.
    const Eintrag* bester = nullptr;
    // The strict comparison keeps the earlier entry on a tie, so system fonts win over equally
    // scored application fonts.
    for (const auto& e : Eintraege_)
        if (GleichOhneGross(e.Familie, Familie) && (!bester || e.Guete > bester->Guete))
            bester = &e;
    return bester ? bester->Datei : std::filesystem::path();
}

std::filesystem::path TFontconfigQuelle::ErsatzDatei(const std::string& Familie)
{
    // No lock is taken here, because SchriftDatei takes Sperre_ itself and the mutex is not
    // recursive.
    std::filesystem::path exakt = SchriftDatei(Familie);
    if (!exakt.empty())
        return exakt;
    std::filesystem::path datei;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(Familie.c_str()));
    if (!pat)
        return datei;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    if (match) {
        FcChar8* file = nullptr;
        // The string belongs to match and has to be copied before match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            datei = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return datei;
}

void TFontconfigQuelle::NeuLaden()
{
    std::lock_guard<std::mutex> sperre(Sperre_);
    Geladen_ = false;
    Eintraege_.clear();
}

TFontconfigQuelle& StandardSchriftQuelle()
{
    static TFontconfigQuelle quelle;
    return quelle;
}

std::string StandardSchriftartVon(TSchriftQuelle& Quelle)
{
    return StandardSchriftart(Quelle.InstallierteSchriften());
}

char32_t AnsiNachUnicode(std::uint8_t Zeichen) noexcept
{
    if (Zeichen < 0x80 || Zeichen >= 0xA0)
        return Zeichen;
    // Tries the code points of the 27 assigned bytes in this range until UnicodeNachAnsi leads
    // back to the byte, so both directions agree.
    for (char32_t u : {0x20ACu, 0x201Au, 0x0192u, 0x201Eu, 0x2026u, 0x2020u, 0x2021u, 0x02C6u, 0x2030u,
                       0x0160u, 0x2039u, 0x0152u, 0x017Du, 0x2018u, 0x2019u, 0x201Cu, 0x201Du,
                       0x2022u, 0x2013u, 0x2014u, 0x02DCu, 0x2122u, 0x0161u, 0x203Au, 0x0153u,
                       0x017Eu, 0x0178u})
        if (UnicodeNachAnsi(u) == Zeichen)
            return u;
    return Zeichen;
}

TSchriftFace::TSchriftFace(const std::filesystem::path& Datei)
{
    auto& ft = font_table_detail::FreeType();
    if (!ft.Bibliothek || Datei.empty())
        return;
    std::lock_guard<std::mutex> sperre(ft.Sperre);
    FT_Face f = nullptr;
    if (FT_New_Face(ft.Bibliothek, Datei.c_str(), 0, &f) == 0)
        Face_ = f;
}

TSchriftFace::~TSchriftFace()
{
    if (!Face_)
        return;
    auto& ft = font_table_detail::FreeType();
    std::lock_guard<std::mutex> sperre(ft.Sperre);
    FT_Done_Face(static_cast<FT_Face>(Face_));
}

// The result is positive in every case, so callers can divide by it; 1000 replaces a face that
// reports no em size.
int TSchriftFace::EinheitenProEm() const
{
    if (!Face_)
        return 1;
    const int e = static_cast<FT_Face>(Face_)->units_per_EM;
    return e > 0 ? e : 1000;
}

int TSchriftFace::TextHoehe() const
{
    if (!Face_)
        return 0;
    auto f = static_cast<FT_Face>(Face_);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    // Version 0xFFFF marks a missing OS/2 table. The descent is a positive amount here but
    // normally negative in the fallback below, hence the sum here and the difference there.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        return os2->usWinAscent + os2->usWinDescent;
    return f->ascender - f->descender;
}

unsigned TSchriftFace::GlyphIndexUnicode(char32_t Zeichen) const
{
    if (!Face_)
        return 0;
    return FT_Get_Char_Index(static_cast<FT_Face>(Face_), Zeichen);
}

unsigned TSchriftFace::GlyphIndex(std::uint8_t Zeichen) const
{
    return GlyphIndexUnicode(AnsiNachUnicode(Zeichen));
}

int TSchriftFace::SchwarzHoehe(std::uint8_t Zeichen) const
{
    if (!Face_)
        return 0;
    auto f = static_cast<FT_Face>(Face_);
    // Loading overwrites the face's single glyph slot, so an outline read earlier through Face()
    // is no longer valid after this call.
    if (FT_Load_Glyph(f, GlyphIndex(Zeichen), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return 0;
    return static_cast<int>(f->glyph->metrics.height);
}

int TSchriftFace::Vorschub(std::uint8_t Zeichen) const
{
    if (!Face_)
        return 0;
    auto f = static_cast<FT_Face>(Face_);
    FT_Fixed adv = 0;
    // Without scaling the advance arrives in whole font units, not as a 16.16 pixel value, so it
    // needs no shift.
    if (FT_Get_Advance(f, GlyphIndex(Zeichen), FT_LOAD_NO_SCALE, &adv) != 0)
        return 0;
    return static_cast<int>(adv);
}

// Kerning is not included, and a character missing from the font adds the advance of glyph 0.
long TSchriftFace::TextVorschub(std::string_view Text) const
{
    long summe = 0;
    for (char c : Text)
        summe += Vorschub(static_cast<std::uint8_t>(c));
    return summe;
}

} // namespace veltocam::drawing

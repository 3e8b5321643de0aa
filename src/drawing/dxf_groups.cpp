/*
 * Turns a byte stream into DXF groups, each a line with a code number followed by a line with its
 * value. LeseGruppe takes both lines from LeseZeile, which refills the block buffer when it runs
 * dry, and the code's range decides which value field is filled. Position, line count and the end
 * flag live in the TIntDxfFile, so calls must run in sequence, and a field not belonging to the
 * current code may hold an older value.
 */
#include "drawing/dxf_groups.h"

#include "drawing/dxf_text.h"

#include <cmath>
#include <cstring>

namespace veltocam::drawing {

// The stream is kept by pointer and must outlive the reader.
TIntDxfFile::TIntDxfFile(std::istream& Quelle, std::int32_t Einheit)
    : Stream(&Quelle), Puffer(DxfPufferGroesse), Masseinheit(Einheit)
{
}

DxfWertArt DxfWertArtVonCode(std::int32_t Code) noexcept
{
    if ((Code >= 0 && Code <= 9) || (Code >= 999 && Code <= 1009))
        return DxfWertArt::Text;
    if ((Code >= 10 && Code <= 59) || (Code >= 140 && Code <= 147) || (Code >= 210 && Code <= 239) ||
        (Code >= 1010 && Code <= 1059))
        return DxfWertArt::Real;
    if ((Code >= 60 && Code <= 79) || (Code >= 170 && Code <= 175) || (Code >= 1060 && Code <= 1075))
        return DxfWertArt::Ganzzahl;
    // Codes outside these ranges, such as 100, give no value, but LeseGruppe still reads their
    // value line so that code and value lines stay paired.
    return DxfWertArt::Keine;
}

namespace dxf_groups_detail {

bool FuellePuffer(TIntDxfFile& D)
{
    D.Stream->read(D.Puffer.data(), static_cast<std::streamsize>(D.Puffer.size()));
    // A short last read sets the stream's fail state yet delivers bytes, so the count decides, not
    // the state.
    D.Fuellung = static_cast<std::size_t>(D.Stream->gcount());
    D.Gelesen += static_cast<std::int64_t>(D.Fuellung);
    D.Position = 0;
    return D.Fuellung > 0;
}

} // namespace dxf_groups_detail

// Ends a line at LF, CR or CR LF. A last line without a terminator is still returned, with Ende
// already set.
void LeseZeile(TIntDxfFile& D, std::string& Zeile)
{
    Zeile.clear();
    for (;;) {
        if (D.Position >= D.Fuellung) {
            if (D.Ende || !dxf_groups_detail::FuellePuffer(D)) {
                D.Ende = true;
                return;
            }
        }
        const char* anfang = D.Puffer.data() + D.Position;
        const std::size_t rest = D.Fuellung - D.Position;
        // The LF of a CR LF is dropped only on the next pass, since it may lie in the next block;
        // otherwise it would count as an empty line.
        if (D.CrOffen) {
            D.CrOffen = false;
            if (*anfang == '\n') {
                ++D.Position;
                continue;
            }
        }
        // Find the next CR or LF in the buffered block.
        const char* p = anfang;
        const char* ende = anfang + rest;
        while (p < ende && *p != '\n' && *p != '\r')
            ++p;
        Zeile.append(anfang, static_cast<std::size_t>(p - anfang));
        if (p == ende) {
            D.Position = D.Fuellung;
            continue;
        }
        D.Position += static_cast<std::size_t>(p - anfang) + 1;
        ++D.Zeile;
        if (*p == '\r')
            D.CrOffen = true;
        return;
    }
}

// Only leading blanks are skipped; any other stray character fails, and Wert then stays unchanged.
bool LeseGanzzahl(std::string_view T, std::int32_t& Wert) noexcept
{
    std::size_t i = 0;
    while (i < T.size() && T[i] == ' ')
        ++i;
    bool negativ = false;
    if (i < T.size() && (T[i] == '-' || T[i] == '+')) {
        negativ = T[i] == '-';
        ++i;
    }
    if (i >= T.size())
        return false;
    std::int64_t w = 0;
    for (; i < T.size(); ++i) {
        const char c = T[i];
        if (c < '0' || c > '9')
            return false;
        w = w * 10 + (c - '0');
        // Lets 2147483648 through for the negative case; the check after the sign refuses it as a
        // positive number.
        if (w > 2147483648LL)
            return false;
    }
    if (negativ)
        w = -w;
    if (w > 2147483647LL)
        return false;
    Wert = static_cast<std::int32_t>(w);
    return true;
}

void LeseGruppe(TIntDxfFile& D)
{
    std::string& zeile = D.Zeilenpuffer;
    D.KeineGruppe = false;
    int versuche = 0;
    for (;;) {
        ++versuche;
        // Up to three lines without a number are skipped before the read fails.
        if (versuche > 3)
            throw DxfLeseFehler(FehlerhafteDxfDatei);
        LeseZeile(D, zeile);
        if (D.ErsteZeile) {
            D.ErsteZeile = false;
            // Left in place, the byte order mark would make the first code unreadable and shift
            // the pairing by a line.
            if (zeile.size() >= 3 && zeile.compare(0, 3, "\xEF\xBB\xBF") == 0) {
                D.Utf8 = true;
                zeile.erase(0, 3);
            }
        }
        if (LeseGanzzahl(zeile, D.Code))
            break;
        // The end of the stream is no error: nothing is left to read.
        if (D.Ende && zeile.find_first_not_of(' ') == std::string::npos) {
            D.KeineGruppe = true;
            return;
        }
    }
    const std::int32_t wertZeile = D.Zeile;
    LeseZeile(D, zeile);
    // A number beyond a double is refused: read as 0 and noted with its line.
    const auto verwerfen = [&] {
        if (D.VerworfeneZahlen.size() < VerworfeneZahlenMax)
            D.VerworfeneZahlen.push_back({wertZeile, EntferneLeerzeichen(zeile)});
        ++D.AnzahlVerworfeneZahlen;
    };
    switch (DxfWertArtVonCode(D.Code)) {
    case DxfWertArt::Text:
        // Swapping hands over the text without copying; LeseZeile clears the buffer it gets back.
        D.Text.swap(zeile);
        break;
    case DxfWertArt::Real: {
        const DxfZahlArt art = LeseDxfZahl(zeile, D.RealWert);
        if (art != DxfZahlArt::Zahl)
            D.RealWert = 0;
        D.MmWert = D.Masseinheit == 1 ? D.RealWert * 25.4L : D.RealWert;
        // Checked again after scaling, as a value in inches can leave the range only once
        // multiplied by 25.4.
        if (art == DxfZahlArt::AusserhalbDesBereichs || !ImZahlenbereich(D.MmWert)) {
            verwerfen();
            D.RealWert = 0;
            D.MmWert = 0;
        }
        break;
    }
    case DxfWertArt::Ganzzahl:
        if (!LeseGanzzahl(zeile, D.IntWert)) {
            const DxfZahlArt art = LeseDxfZahl(zeile, D.RealWert);
            // Accepts integers written as reals: "7.0" gives 7. The bound keeps the rounded value
            // within 32 bits.
            if (art == DxfZahlArt::Zahl && std::fabs(D.RealWert) < 2147483647.0L) {
                D.IntWert = static_cast<std::int32_t>(std::nearbyint(D.RealWert));
            } else {
                if (art == DxfZahlArt::AusserhalbDesBereichs)
                    verwerfen();
                D.IntWert = 0;
            }
        }
        break;
    case DxfWertArt::Keine:
        break;
    }
}

} // namespace veltocam::drawing

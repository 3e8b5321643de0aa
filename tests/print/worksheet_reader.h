#pragma once

// An Excel 4 worksheet read back record by record, independent of the writer: the beginning and
// end, the text cells, and a picture object with its anchor, line and clipboard format followed
// by its picture data (IMDATA with its CONTINUE records joined), the bitmap decoded into pixels.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace veltocam::print_test {

struct TGelesenesBlatt {
    bool Anfang = false; // BOF of a BIFF4 worksheet first
    bool Ende = false;   // EOF last
    std::size_t LaengsterSatz = 0; // the longest record body
    std::vector<std::pair<int, std::string>> Zellen; // row, text
    int StandardZeileTwips = 0;
    int SpaltenBreite = 0; // of column 0, in 1/256 characters
    // the picture object
    int Objekte = 0;
    int ObjektTyp = -1;
    std::array<int, 8> Anker{}; // left column, offset, top row, offset, right column, offset, bottom row, offset
    int LinienArt = -1;
    int ObjektFormat = -1;
    bool DatenFolgen = false; // IMDATA right after the OBJ record
    // its picture data
    int DatenFormat = -1;
    int Umgebung = -1;
    std::uint32_t DatenGroesse = 0;
    std::size_t DatenGelesen = 0;
    int Fortsetzungen = 0;
    int KopfGroesse = 0;
    int Breite = 0;
    int Hoehe = 0;
    int Ebenen = 0;
    int Bits = 0;
    std::vector<std::uint32_t> Pixel; // 0xRRGGBB, rows from the top
};

inline int LiesWort(const std::string& d, std::size_t i)
{
    return i + 2 <= d.size() ? static_cast<unsigned char>(d[i]) | (static_cast<unsigned char>(d[i + 1]) << 8) : -1;
}

inline std::uint32_t LiesDoppelwort(const std::string& d, std::size_t i)
{
    return static_cast<std::uint32_t>(LiesWort(d, i)) | (static_cast<std::uint32_t>(LiesWort(d, i + 2)) << 16);
}

inline void DekodiereBitmap(TGelesenesBlatt& B, const std::string& dib)
{
    if (dib.size() < 12)
        return;
    B.KopfGroesse = static_cast<int>(LiesDoppelwort(dib, 0));
    B.Breite = LiesWort(dib, 4);
    B.Hoehe = LiesWort(dib, 6);
    B.Ebenen = LiesWort(dib, 8);
    B.Bits = LiesWort(dib, 10);
    if (B.KopfGroesse != 12 || B.Bits != 24)
        return;
    const std::size_t zeile = (static_cast<std::size_t>(B.Breite) * 3 + 3) / 4 * 4;
    if (dib.size() < 12 + zeile * static_cast<std::size_t>(B.Hoehe))
        return;
    B.Pixel.assign(static_cast<std::size_t>(B.Breite) * B.Hoehe, 0);
    for (int y = 0; y < B.Hoehe; ++y) {
        const std::size_t q = 12 + zeile * static_cast<std::size_t>(B.Hoehe - 1 - y); // rows from the bottom
        for (int x = 0; x < B.Breite; ++x) {
            const auto b = static_cast<unsigned char>(dib[q + x * 3]);
            const auto g = static_cast<unsigned char>(dib[q + x * 3 + 1]);
            const auto r = static_cast<unsigned char>(dib[q + x * 3 + 2]);
            B.Pixel[static_cast<std::size_t>(y) * B.Breite + x] = (r << 16) | (g << 8) | b;
        }
    }
}

inline TGelesenesBlatt LiesBlatt(const std::string& d)
{
    TGelesenesBlatt B;
    std::vector<std::pair<int, std::string>> saetze;
    for (std::size_t i = 0; i + 4 <= d.size();) {
        const std::size_t n = static_cast<std::size_t>(LiesWort(d, i + 2));
        saetze.emplace_back(LiesWort(d, i), d.substr(i + 4, n));
        B.LaengsterSatz = std::max(B.LaengsterSatz, n);
        i += 4 + n;
    }
    if (saetze.empty())
        return B;
    B.Anfang = saetze.front().first == 0x0409 && LiesWort(saetze.front().second, 2) == 0x0010;
    B.Ende = saetze.back().first == 0x000A;
    for (std::size_t k = 0; k < saetze.size(); ++k) {
        const auto& [typ, s] = saetze[k];
        if (typ == 0x0204 && s.size() >= 8)
            B.Zellen.emplace_back(LiesWort(s, 0), s.substr(8, static_cast<std::size_t>(LiesWort(s, 6))));
        else if (typ == 0x0225)
            B.StandardZeileTwips = LiesWort(s, 2);
        else if (typ == 0x007D && LiesWort(s, 0) == 0)
            B.SpaltenBreite = LiesWort(s, 4);
        else if (typ == 0x005D && s.size() >= 52) {
            ++B.Objekte;
            B.ObjektTyp = LiesWort(s, 4);
            for (std::size_t a = 0; a < 8; ++a)
                B.Anker[a] = LiesWort(s, 10 + 2 * a);
            B.LinienArt = static_cast<unsigned char>(s[35]);
            B.ObjektFormat = LiesWort(s, 40);
            B.DatenFolgen = k + 1 < saetze.size() && saetze[k + 1].first == 0x007F;
        } else if (typ == 0x007F && s.size() >= 8) {
            B.DatenFormat = LiesWort(s, 0);
            B.Umgebung = LiesWort(s, 2);
            B.DatenGroesse = LiesDoppelwort(s, 4);
            std::string dib = s.substr(8);
            while (k + 1 < saetze.size() && saetze[k + 1].first == 0x003C) {
                dib += saetze[++k].second;
                ++B.Fortsetzungen;
            }
            B.DatenGelesen = dib.size();
            DekodiereBitmap(B, dib);
        }
    }
    return B;
}

} // namespace veltocam::print_test

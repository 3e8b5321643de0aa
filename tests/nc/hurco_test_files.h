#pragma once

// Hurco test files: a program with a right check digit and a ".FUN" definition file.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace veltocam::nc::test {

struct THurcoBlock {
    int Typ;
    std::vector<std::string> Werte;
};

// The plain text of a program whose block 255 carries the right check digit: the byte sum of
// the 8-bit form up to the break after "255", ((t - 1) mod 65536) + 1.
inline std::string HurcoTestProgramm(const std::vector<THurcoBlock>& Bloecke, int PruefVersatz = 0)
{
    std::vector<std::string> z{"_ULTIMAX3_"};
    std::size_t ende = 0;
    for (const auto& b : Bloecke) {
        z.push_back(std::to_string(b.Werte.size() + 1));
        z.push_back(std::to_string(b.Typ));
        if (b.Typ == 255)
            ende = z.size();
        for (const auto& w : b.Werte)
            z.push_back(w);
    }
    std::string vor;
    for (std::size_t i = 0; i < ende; ++i)
        vor += z[i] + "\r\n";
    std::uint64_t t = 0;
    for (std::size_t i = 0; i < vor.size(); ++i)
        t += i < 12 ? static_cast<unsigned char>(vor[i]) : (static_cast<unsigned char>(vor[i]) | 0x80);
    if (ende)
        z[ende] = std::to_string((t - 1) % 65536 + 1 + PruefVersatz);
    std::string text;
    for (std::size_t i = 0; i < z.size(); ++i)
        text += (i ? "\r\n" : "") + z[i];
    return text;
}

// Definitions 0..43: 34 of type 49 and 41 of type 69 with one field (so they carry sub-blocks
// 31 and 50), the others of type 100 + position, each with Felder fields.
inline std::string HurcoTestFun(int Felder36 = 25)
{
    std::string t = "FUN\r\n";
    const auto def = [&](const std::string& Typ, int Felder) {
        t += "-02\r\n-01" + Typ + "\r\n000Satz " + Typ + "\r\n";
        for (int f = 0; f < Felder; ++f) {
            const int basis = 8 * f;
            auto code = [](int c) {
                std::string s = std::to_string(c);
                return std::string(3 - s.size(), '0') + s;
            };
            t += code(basis + 1) + "F" + std::to_string(f + 1) + "\r\n" + code(basis + 3) + "0\r\n";
        }
    };
    // sub-blocks of drilling blocks lie in 31..48, those of contour blocks in 50..68
    const std::map<int, int> unter = {{17, 33}, {22, 34}, {23, 35}, {24, 36}, {27, 37}, {32, 38}, {36, 51}, {37, 52}, {39, 53}};
    for (int p = 0; p < 42; ++p) {
        const int typ = p == 34 ? 49 : p == 41 ? 69 : unter.count(p) ? unter.at(p) : 100 + p;
        def(std::to_string(typ), p == 36 ? Felder36 : p == 34 || p == 41 ? 1 : 25);
    }
    def("31", 25);
    def("50", 25);
    return t;
}

} // namespace veltocam::nc::test

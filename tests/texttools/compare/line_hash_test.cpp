/*
 * Holds the CRC-32 against its well-known check value and zlib. The line hash options are checked
 * in pairs: a line hashed with an option on must equal its already folded or stripped form hashed
 * with both off.
 */
#include "texttools/compare/document/line_hash.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <zlib.h>

using namespace veltocam::compare;

TEST(ZeilenHash, Crc32KnownValuesAndZlib)
{
    EXPECT_EQ(BerechneCrc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(BerechneCrc32("", 0), 0u);
    // zlib's crc32 as an independent reference over random buffers
    std::mt19937 rng(7);
    // The lengths run 1, 8, 15 up to 295; a step of 7 reaches every remainder modulo 8.
    for (int n = 1; n < 300; n += 7) {
        std::string puffer(static_cast<std::size_t>(n), '\0');
        for (char& c : puffer)
            c = static_cast<char>(rng());
        const auto erwartet = static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(puffer.data()), static_cast<uInt>(puffer.size())));
        EXPECT_EQ(BerechneCrc32(puffer.data(), puffer.size()), erwartet) << n;
    }
}

TEST(ZeilenHash, Options)
{
    EXPECT_EQ(BerechneZeilenHash("", false, false), 0u);
    // Nothing is left once blanks and tabs are dropped, so the hash is that of an empty line.
    EXPECT_EQ(BerechneZeilenHash(" \t  \t", false, true), 0u);
    EXPECT_EQ(BerechneZeilenHash("G01 X1\tY2", false, true), BerechneZeilenHash("G01X1Y2", false, false));
    EXPECT_NE(BerechneZeilenHash("G01 X1", false, false), BerechneZeilenHash("G01X1", false, false));
    // Windows-1252: "ÄÖÜ" C4 D6 DC folds to "äöü" E4 F6 FC
    EXPECT_EQ(BerechneZeilenHash("GR\xC4\xD6\xDC" "E", true, false), BerechneZeilenHash("gr\xE4\xF6\xFC" "e", false, false));
    EXPECT_NE(BerechneZeilenHash("ABC", false, false), BerechneZeilenHash("abc", false, false));
    // The first flag folds case, the second drops blanks: "A b" becomes "ab".
    EXPECT_EQ(BerechneZeilenHash("A b", true, true), BerechneZeilenHash("ab", false, false));
}

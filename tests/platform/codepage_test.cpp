/*
 * Checks the conversions between Windows-1252 bytes, Unicode code points and UTF-8 in both
 * directions, what replaces text that cannot be converted, and the case mapping done directly on
 * the code page's bytes.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace veltocam::platform;

TEST(Codepage, EveryByteRoundTripsThroughUnicodeAndUtf8)
{
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = cp1252ZuUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(unicodeZuCp1252(cp), b) << b;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(utf8ZuCp1252(cp1252ZuUtf8(byte)), byte) << b;
    }
}

TEST(Codepage, RangeEightyToNinetyFiveDiffersFromLatin1)
{
    EXPECT_EQ(cp1252ZuUnicode(0x80), U'\u20AC'); // euro sign
    EXPECT_EQ(cp1252ZuUnicode(0x8A), U'\u0160'); // Š
    EXPECT_EQ(cp1252ZuUnicode(0x9F), U'\u0178'); // Ÿ
    EXPECT_EQ(cp1252ZuUnicode(0x81), U'\u0081'); // undefined byte keeps its C1 control
    EXPECT_EQ(cp1252ZuUtf8("\x80"), "\u20AC");
    // The expected literal is split after \xDF because a hex escape would otherwise take the
    // following e as another digit.
    EXPECT_EQ(utf8ZuCp1252("Gr\u00F6\u00DFe \u2013 \u20AC"), "Gr\xF6\xDF" "e \x96 \x80");
    EXPECT_EQ(unicodeZuCp1252(0x20AC), 0x80);
}

TEST(Codepage, CharactersOutsideTheCodePageAndBrokenUtf8BecomeQuestionMarks)
{
    EXPECT_EQ(unicodeZuCp1252(0x4E2D), -1);
    // One question mark stands for one whole character, whether it took three or four bytes.
    EXPECT_EQ(utf8ZuCp1252("a\u4E2Db\U0001F600c"), "a?b?c");
    EXPECT_EQ(utf8ZuCp1252("a\xC3"), "a?");        // truncated sequence
    EXPECT_EQ(utf8ZuCp1252("a\xFC" "b"), "a?b");    // Windows-1252 byte, no UTF-8
    EXPECT_EQ(utf8ZuCp1252("\xC0\x80"), "??");      // overlong form
    EXPECT_TRUE(istGueltigesUtf8("abc \u00FC"));
    EXPECT_FALSE(istGueltigesUtf8("ab\xFC"));
}

TEST(Codepage, CaseFoldingCoversTheCodePagesLetters)
{
    // \xFF maps to \x9F, outside the usual distance of 0x20. \xDF has no capital in this code
    // page, and \xF7 is the division sign among the letters, so both stay.
    EXPECT_EQ(cp1252Gross("abc\xE4\xF6\xFC\x9A\xFF\xDF\xF7"), "ABC\xC4\xD6\xDC\x8A\x9F\xDF\xF7");
    EXPECT_EQ(cp1252Klein("VORLAGEN \xC4"), "vorlagen \xE4");
    EXPECT_TRUE(gleichOhneGrossKlein("Einstellungen-KonvF", "EINSTELLUNGEN-konvf"));
    EXPECT_TRUE(gleichOhneGrossKlein("\xC4nderung", "\xE4NDERUNG"));
    EXPECT_FALSE(gleichOhneGrossKlein("abc", "abd"));
    EXPECT_FALSE(gleichOhneGrossKlein("abc", "abcd"));
}

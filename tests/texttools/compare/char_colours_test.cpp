/*
 * Checks FarbBereicheZeile, which splits a line into runs of one colour, each given as start,
 * length and colour with columns counted from 0. Letters come out green, digits and the decimal
 * point blue, a minus red and blanks black; placeholder rows and text from a comment sign on are
 * grey. KommentarAbZeichen finds where such a comment begins.
 */
#include "texttools/compare/document/char_colours.h"
#include "texttools/compare/document/compare_document.h"

#include <gtest/gtest.h>

#include <string>

using namespace veltocam::compare;

namespace {
const TFarbe Gruen = Rgb(0, 128, 0), Blau = Rgb(0, 0, 255), Rot = Rgb(255, 0, 0), Schwarz = 0,
             Grau = Rgb(128, 128, 128);
}

TEST(Zeichenfarben, NcLineByCharacterClass)
{
    const auto farben = StandardZeichenfarben();
    EXPECT_EQ(farben[22], Rgb(255, 255, 255));
    // Neighbours of the same colour share a run: 12.5 is one blue run of four from column 6.
    EXPECT_EQ(FarbBereicheZeile("G01 X-12.5 Y3", "", PlatzhalterDeutsch, farben),
              (std::vector<TFarbBereich>{{0, 1, Gruen}, {1, 2, Blau}, {3, 1, Schwarz}, {4, 1, Gruen}, {5, 1, Rot},
                                         {6, 4, Blau}, {10, 1, Schwarz}, {11, 1, Gruen}, {12, 1, Blau}}));
}

TEST(Zeichenfarben, CommentsPlaceholdersAndTheColumnLimit)
{
    const auto farben = StandardZeichenfarben();
    // a folder listing line: grey from its "(" on
    EXPECT_EQ(FarbBereicheZeile("a.MPF (01.02.2024)", "(", PlatzhalterDeutsch, farben),
              (std::vector<TFarbBereich>{{0, 1, Gruen}, {1, 1, Blau}, {2, 3, Gruen}, {5, 1, Schwarz}, {6, 12, Grau}}));
    // placeholder rows grey whole, in either language
    for (const std::string& p : {std::string(PlatzhalterDeutsch), std::string("\xABLine does not exist\xBB")})
        EXPECT_EQ(FarbBereicheZeile(p, "", p, farben),
                  (std::vector<TFarbBereich>{{0, static_cast<std::int32_t>(p.size()), Grau}}));
    // 400 letters: one run to the end
    EXPECT_EQ(FarbBereicheZeile(std::string(400, 'x'), "", PlatzhalterDeutsch, farben),
              (std::vector<TFarbBereich>{{0, 400, Gruen}}));
    // alternating letters and digits: coloured up to the 300th character only
    std::string wechsel;
    for (int i = 0; i < 200; ++i)
        wechsel += "a1";
    // The 400 characters change colour at each step, so the limit leaves 300 runs of length 1.
    const auto bereiche = FarbBereicheZeile(wechsel, "", PlatzhalterDeutsch, farben);
    EXPECT_EQ(bereiche.size(), 300u);
    EXPECT_EQ(bereiche.back().Start + bereiche.back().Laenge, 300);
    // The ( stands earlier, at 4, yet with ";(" the answer is the ; at 8.
    EXPECT_EQ(KommentarAbZeichen("N10 (X) ;y", ";("), 8);
    EXPECT_EQ(KommentarAbZeichen("N10", ""), -1);
}

#include <gtest/gtest.h>

#include <string>

#include "drill/drill_find.h"

namespace veltocam::drill {
namespace {

struct Fall {
    const char* Text;
    const char* Such;
    bool GanzesWort;
    int Pos;
    int Laenge;
};

TEST(DrillFind, PlaceholderWholeWordAndLiteralQuestionMark)
{
    const Fall faelle[] = {
        {"N10 G0 Y5 X10\r\n", "G0?X1", false, 4, 8},            // from G0 up to X1
        {"N10 G0\r\nN20 X10\r\n", "G0?X1", false, -1, 0},       // not across lines
        {"G0 A\r\nG0 X1\r\n", "G0?X1", false, 6, 5},            // the first G0 fails at the break, the second hits
        {"N10 G12\r\nN20 G1 X5\r\n", "G1", true, 13, 2},        // whole word skips G12, selects two characters
        {"N10 G12\r\n", "G1", true, -1, 0},
        {"A G0 ?G0 B\r\n", "?G0", false, 5, 3},                 // a leading "?" is searched literally
        {"G0 Y5 X10 Z3\r\n", "G0?Y5?Z3", false, 0, 12},         // several pieces
        {"G0 Y5 X10\r\n", "G0?Z", false, -1, 0},
    };
    for (const Fall& f : faelle) {
        const TBohrFund fund = SucheBohrText(f.Text, f.Such, f.GanzesWort, 0);
        EXPECT_EQ(fund.Pos, f.Pos) << f.Text << " / " << f.Such;
        if (f.Pos >= 0) {
            EXPECT_EQ(fund.Laenge, f.Laenge) << f.Text << " / " << f.Such;
        }
    }
    // The start offset: the next hit after the first.
    EXPECT_EQ(SucheBohrText("G0 X1\r\nG0 X1\r\n", "G0?X1", false, 1).Pos, 7);
}

} // namespace
} // namespace veltocam::drill

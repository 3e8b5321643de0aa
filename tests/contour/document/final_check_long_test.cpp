// The last check of a written contour on a contour of many short lines: met where the user meets it,
// through the contour document. Its own program: the document's picking and Start of 20,000 elements
// take their time.

#include "final_check_host.h"

using namespace schluss_pruefung_test;

// A part whose top edge is a wave drawn as 20,000 short lines (0.11 mm each), its troughs concave
// curves of radius 7.9 towards the tool of 6 mm outside it, under G41: the control follows the wave,
// so the part is cut, with at most one warning and none about any of its lines.
TEST(SchlussPruefung, ACurveOfShortLinesWiderThanTheToolIsCutWithoutWarnings)
{
    constexpr int n = 20000;
    constexpr double dx = 0.11, a = 3, b = 4.868; // curvature radius b * b / a = 7.9 at crests and troughs
    const double w = n * dx;
    std::vector<nt::TP> p{{0, 0}, {w, 0}};
    for (int i = n; i >= 0; --i)
        p.push_back({i * dx, 20 + a * std::sin(i * dx / b)});
    TZeichnung z;
    z.Zug(p);
    const TLauf l = Starte({z.Dxf(), {{{w / 2, -0.3}, kn::G41M}}, "T1"});
    ASSERT_EQ(l.Gewaehlt.size(), 1u);
    EXPECT_GT(l.Gewaehlt[0].Kontur.size(), std::size_t(n));
    KeinSchnittInsTeil(l);
    EXPECT_TRUE(Geschnitten(l, 0));
    EXPECT_LE(l.Start.Lauf.Warnungen.size(), 1u);
    EXPECT_TRUE(Ausgelassen(l).empty()) << l.Warnungen.substr(0, 2000);
    EXPECT_EQ(l.Warnungen.find("Stufe oder Nut"), std::string::npos) << l.Warnungen.substr(0, 2000);
}


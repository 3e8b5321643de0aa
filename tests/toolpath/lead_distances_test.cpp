/*
 * Tests the functions that derive lead-in and lead-out distances from the settings, the lead
 * method, the plunge kind, the tool diameter and a helix percentage. A helix plunge takes
 * precedence over the defaults, and the machine function can replace them too. The expected values
 * are worked out for default settings, mostly with a 10 mm tool.
 */
#include <gtest/gtest.h>

#include "toolpath/lead_distances.h"

namespace veltocam::toolpath {
namespace {

double D(Extended V)
{
    return static_cast<double>(V);
}

TEST(LeadDistances, DefaultsScaleWithTheToolDiameter)
{
    const TKonturEinstellungen s;
    // With a 10 mm tool the defaults come to 10 percent for the arc, 20 for X and 5 for Y.
    EXPECT_NEAR(D(GetEinschwenkabstandBogen(s, 0, 0, 10, 0)), 1.0, 1e-12);
    EXPECT_NEAR(D(GetEinschwenkabstandGeradeX(s, 0, 0, 10, 0)), 2.0, 1e-12);
    EXPECT_NEAR(D(GetEinschwenkabstandGeradeY(s, 0, 0, 10, 0)), 0.5, 1e-12);
    // The narrow method takes the millimetre distance and no Y.
    EXPECT_NEAR(D(GetEinschwenkabstandBogen(s, 2, 0, 10, 0)), 0.2, 1e-12);
    // Method 2 gives a fixed 0.2, not a share of the diameter.
    EXPECT_NEAR(D(GetEinschwenkabstandGeradeX(s, 2, 0, 10, 0)), 0.2, 1e-12);
    EXPECT_EQ(D(GetEinschwenkabstandGeradeY(s, 2, 0, 10, 0)), 0);
}

TEST(LeadDistances, HelixPlungeWidensTheStraightLeadIn)
{
    const TKonturEinstellungen s;
    // Default 18 % of 10 mm = 1.8, plus 0.2 clearance.
    EXPECT_NEAR(D(GetEinschwenkabstandGeradeX(s, 0, 3, 10, 0)), 2.0, 1e-12);
    EXPECT_EQ(D(GetEinschwenkabstandGeradeY(s, 0, 3, 10, 0)), 0);
    EXPECT_NEAR(D(GetEinschwenkabstandBogen(s, 1, 4, 10, 0)), 2.0, 1e-12);
    EXPECT_NEAR(D(GetEinschwenkabstandBogen(s, 0, 4, 10, 0)), 1.0, 1e-12) << "only method 1 widens A";
    // An explicit 50 percent replaces the default 18: 5 plus 0.2 clearance.
    EXPECT_NEAR(D(GetEinschwenkabstandGeradeX(s, 0, 4, 10, 50)), 5.2, 1e-12);
    // Tangential method: no helix, but the clearance stays.
    EXPECT_NEAR(D(GetEinschwenkabstandGeradeX(s, 3, 3, 1, 0)), 0.2, 1e-12);
}

TEST(LeadDistances, HelixRadiusUsesTheDefaultUpToAThousandthPercent)
{
    const TKonturEinstellungen s;
    // The percentage comes before the diameter here, the reverse of the distance functions. At
    // 0.001 it still counts as not set and 18 percent of 10 applies; 0.0011 is taken literally.
    EXPECT_NEAR(D(GetEintauchRadiusHelix(s, 0, 1, 0.001, 10)), 1.8, 1e-12);
    EXPECT_NEAR(D(GetEintauchRadiusHelix(s, 0, 1, 0.0011, 10)), 10 * 0.0011 / 100, 1e-15);
    EXPECT_EQ(D(GetEintauchRadiusHelix(s, 3, 1, 20, 10)), 0);
    // Plunge kind 3 widens the distances above but gives no radius here, whereas 1 does.
    EXPECT_EQ(D(GetEintauchRadiusHelix(s, 0, 3, 20, 10)), 0);
}

TEST(LeadDistances, HurcoHD3Rules)
{
    TKonturEinstellungen s;
    s.ComboBoxBMFunktionen = MaschinenFunktionHurcoHD3;
    EXPECT_EQ(D(GetEinschwenkabstandBogen(s, 1, 0, 10, 0)), 0);
    EXPECT_EQ(D(GetEinschwenkabstandGeradeX(s, 1, 0, 10, 0)), 0);
    EXPECT_EQ(D(GetEinschwenkabstandGeradeY(s, 4, 0, 10, 0)), 0);
    // "Gerade + Bogen" with a quarter arc: the straight line continues the arc.
    EXPECT_NEAR(D(GetEinschwenkabstandGeradeX(s, 0, 0, 10, 0)), 1.0, 1e-12);
    EXPECT_NEAR(D(GetEinschwenkabstandGeradeY(s, 0, 0, 10, 0)), 1.0, 1e-12);
    s.ZEditBWinkelBogenEinAus = 30;
    // At 30 degrees the arc is no quarter circle, so Y falls back to its normal 5 percent.
    EXPECT_NEAR(D(GetEinschwenkabstandGeradeY(s, 0, 0, 10, 0)), 0.5, 1e-12);
    // A helix plunge overrides the control's rule.
    EXPECT_NEAR(D(GetEinschwenkabstandBogen(s, 1, 3, 10, 0)), 2.0, 1e-12);
}

TEST(LeadDistances, MaximumReachPerMethod)
{
    const TKonturEinstellungen s;
    // The last argument is the contour kind: 1 and 2 give a reach, while 0 and 3 give none.
    EXPECT_NEAR(D(GetEinschwenkabstandMaxAbstand(s, 0, 0, 10, 0, 1)), 2.0, 1e-12);
    EXPECT_NEAR(D(GetEinschwenkabstandMaxAbstand(s, 1, 0, 10, 0, 2)), 1.0, 1e-12);
    EXPECT_NEAR(D(GetEinschwenkabstandMaxAbstand(s, 4, 0, 10, 0, 2)), 1.0, 1e-12);
    EXPECT_EQ(D(GetEinschwenkabstandMaxAbstand(s, 3, 0, 10, 0, 1)), 0);
    EXPECT_EQ(D(GetEinschwenkabstandMaxAbstand(s, 0, 0, 10, 0, 0)), 0);
    EXPECT_EQ(D(GetEinschwenkabstandMaxAbstand(s, 0, 0, 10, 0, 3)), 0);
}

} // namespace
} // namespace veltocam::toolpath

/*
 * Checks the steps that clean up a contour before it is used: testing whether it is closed,
 * filling gaps, snapping joints, and removing or merging small elements. They work on the list in
 * place and compare the end of one element with the start of the next, and for a closed contour
 * the last end with the first start. Many cases sit just on either side of a tolerance, so a
 * changed limit shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "toolpath/contour_preparation.h"
#include "toolpath_test_support.h"

namespace veltocam::toolpath {
namespace {

using namespace testing;
using drawing::TEntityListe;
namespace art = drawing::entity_art;

TEntityListe QuadratMitLuecke(double DX, double DY)
{
    // Five points give four lines. The first starts at (0, 0) and the last ends at (DX, DY), so
    // these two values are exactly the gap.
    return Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {DX, DY}}, false);
}

TEST(ContourClosed, JointToleranceIsPointOneInXAndY)
{
    // The points are about 0.127 apart, more than 0.1, and still count as closed: the tolerance
    // applies to X and Y separately, not to the distance.
    auto a = QuadratMitLuecke(0.09, 0.09);
    EXPECT_TRUE(IstKonturGeschlossen(&a));
    auto b = QuadratMitLuecke(0.11, 0);
    EXPECT_FALSE(IstKonturGeschlossen(&b));
    auto c = QuadratMitLuecke(0, 0.11);
    EXPECT_FALSE(IstKonturGeschlossen(&c));
    TEntityListe leer;
    EXPECT_FALSE(IstKonturGeschlossen(&leer));
    EXPECT_FALSE(IstKonturGeschlossen(nullptr));
    TEntityListe kreis;
    // A circle is closed by itself, a lone line is not.
    kreis.push_back(Kreis(0, 0, 5));
    EXPECT_TRUE(IstKonturGeschlossen(&kreis));
    TEntityListe linie;
    linie.push_back(Linie(0, 0, 5, 0));
    EXPECT_FALSE(IstKonturGeschlossen(&linie));
}

TEST(ContourClose, GapsGetLinesOfTheGivenType)
{
    TEntityListe l;
    l.push_back(Linie(0, 0, 10, 0));
    // There are two gaps, from (10, 0) to (10, 2) and from the last end (0, 10) back to (0, 0).
    // The new lines land at index 1 and 4.
    l.push_back(Linie(10, 2, 10, 10));
    l.push_back(Linie(10, 10, 0, 10));
    l.front()->Marke = -4;
    KonturSchliessen(&l, 2);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_TRUE(IstKonturGeschlossen(&l));
    EXPECT_EQ(l[1]->Typ, 2);
    EXPECT_EQ(l[4]->Typ, 2);
    EXPECT_EQ(l[1]->Art, art::Linie);
    // A negative mark stands for the chain start, which stays with the first element, so an
    // inserted line must not carry one.
    EXPECT_GE(l[1]->Marke, 0);
    EXPECT_EQ(l[0]->Marke, -4);
    EXPECT_NEAR(Anfang(*l[4]).y, 10, 1e-12);
    EXPECT_NEAR(Ende(*l[4]).y, 0, 1e-12);

    TEntityListe kreis;
    kreis.push_back(Kreis(0, 0, 5));
    KonturSchliessen(&kreis, 1);
    EXPECT_EQ(kreis.size(), 1u);
    TEntityListe linie;
    linie.push_back(Linie(0, 0, 5, 0));
    KonturSchliessen(&linie, 1);
    EXPECT_EQ(linie.size(), 1u);

    TEntityListe bogen;
    // Unlike a lone line, a lone arc is closed: the quarter circle ends at (0, 5) and gets its
    // chord back to (5, 0).
    bogen.push_back(Bogen(0, 0, 5, 0, 90, true));
    KonturSchliessen(&bogen, 1);
    ASSERT_EQ(bogen.size(), 2u);
    EXPECT_NEAR(Anfang(*bogen[1]).x, 0, 1e-12);
    EXPECT_NEAR(Anfang(*bogen[1]).y, 5, 1e-12);
    EXPECT_NEAR(Ende(*bogen[1]).x, 5, 1e-12);
}

TEST(ContourClose, LineInFrontCarriesTheChainStart)
{
    TEntityListe l = Polygon({{0, 0}, {10, 0}, {10, 10}}, false);
    l.front()->Marke = -3;
    KonturAmAnfangGeradeSchliessenG40(&l);
    ASSERT_EQ(l.size(), 3u);
    // The new first line takes over -3, and the element it displaces keeps the number without the
    // sign, so the chain has one start.
    EXPECT_EQ(l[0]->Marke, -3);
    EXPECT_EQ(l[1]->Marke, 3);
    EXPECT_EQ(l[0]->Typ, 1);
    EXPECT_NEAR(Anfang(*l[0]).y, 10, 1e-12);
    EXPECT_NEAR(Ende(*l[0]).x, 0, 1e-12);

    // A gap of 0.05 is within the tolerance, so no line is added. The first start moves to the
    // last end instead, and its mark turns negative.
    TEntityListe m = QuadratMitLuecke(0.05, 0.05);
    m.front()->Marke = 2;
    KonturAmAnfangGeradeSchliessenG40(&m);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0]->Marke, -2);
    EXPECT_NEAR(Anfang(*m[0]).x, 0.05, 1e-12);
}

TEST(ContourSnap, JointsUpToPointTwoAreSnapped)
{
    // A gap of exactly 0.2 is still snapped and the start takes the previous end, 10. At 0.21 the
    // point stays where it was.
    for (const double luecke : {0.2, 0.21}) {
        TEntityListe l;
        l.push_back(Linie(0, 0, 10, 0));
        l.push_back(Linie(10 + luecke, 0, 10 + luecke, 10));
        l.push_back(Bogen(5, 10, 5 + luecke, 0, 180, true));
        KonturStartEndePunkteGenauVerbinden(&l);
        if (luecke <= 0.2) {
            EXPECT_EQ(Anfang(*l[1]).x, 10);
        } else {
            EXPECT_NEAR(Anfang(*l[1]).x, 10.21, 1e-12);
        }
    }
    // An arc successor is refitted through the new start and its own end.
    TEntityListe l;
    l.push_back(Linie(0, 0, 10.1, 0));
    l.push_back(Bogen(5, 0, 5, 0, 180, true));
    KonturStartEndePunkteGenauVerbinden(&l);
    EXPECT_NEAR(Anfang(*l[1]).x, 10.1, 1e-9);
    EXPECT_NEAR(Anfang(*l[1]).y, 0, 1e-9);
    EXPECT_NEAR(Ende(*l[1]).x, 0, 1e-9);
}

TEST(ContourSmallObjects, ShortLineIsRemovedAndTheNextPulledBack)
{
    TKonturEinstellungen einstellungen;
    drawing::TIntDxfEntity zeichnung;
    zeichnung.Marke = 17;
    TEntityListe l;
    l.push_back(Linie(0, 0, 10, 0));
    l.push_back(Linie(10, 0, 10.05, 0));
    l.push_back(Linie(10.05, 0, 20, 0));
    // The two elements point at each other. When the contour element is deleted, the link back
    // from the drawing must be cleared or it would dangle, and the mark 17 is reset too.
    l[1]->Verweis = &zeichnung;
    zeichnung.Verweis = l[1].get();
    // The 2 is the number of elements that must remain, -1 turns merging off, and 0.1 is the size
    // below which an element goes, here the line of 0.05.
    KonturZuKleineObjekteLoeschen(einstellungen, &l, 1, 2, -1, 0.1);
    // Never merged (T negative): the two long collinear lines stay apart.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(Anfang(*l[1]).x, 10);
    EXPECT_EQ(zeichnung.Verweis, nullptr);
    EXPECT_EQ(zeichnung.Marke, 0);
}

TEST(ContourSmallObjects, NearlyCollinearLinesMergeOnlyWithBlockOptimisation)
{
    auto kette = [](double WinkelGrad) {
        const double w = WinkelGrad * 3.14159265358979323846 / 180;
        const double x = 10 + 0.02 * std::cos(w), y = 0.02 * std::sin(w);
        TEntityListe l;
        l.push_back(Linie(0, 0, 10, 0));
        l.push_back(Linie(10, 0, x, y));
        l.push_back(Linie(x, y, 20, 5));
        return l;
    };
    TKonturEinstellungen an;
    TKonturEinstellungen aus;
    aus.CheckBoxSOTI = false;
    auto zehn = kette(10);
    // With 0 as the last argument the middle line of 0.02 is not dropped for its size, so going
    // from three to two elements is the merge. A bend of 10 degrees allows it, 20 does not.
    KonturZuKleineObjekteLoeschen(an, &zehn, 0, 2, 0.2, 0);
    ASSERT_EQ(zehn.size(), 2u);
    EXPECT_EQ(Anfang(*zehn[0]).x, 0);
    auto zwanzig = kette(20);
    KonturZuKleineObjekteLoeschen(an, &zwanzig, 0, 2, 0.2, 0);
    EXPECT_EQ(zwanzig.size(), 3u);
    auto ohne = kette(10);
    KonturZuKleineObjekteLoeschen(aus, &ohne, 0, 2, 0.2, 0);
    EXPECT_EQ(ohne.size(), 3u);
}

TEST(ContourSmallObjects, ArcsOfOneCircleMerge)
{
    TKonturEinstellungen an;
    TEntityListe l;
    l.push_back(Bogen(0, 0, 10, 0, 40, true));
    // Radii of 10 and 10.001 count as the same circle, so 0 to 40 and 40 to 90 become one arc from
    // (10, 0) to (0, 10).
    l.push_back(Bogen(0, 0, 10.001, 40, 90, true));
    l.push_back(Linie(0, 10, -10, 10));
    KonturZuKleineObjekteLoeschen(an, &l, 0, 2, 0.2, 0.1);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NEAR(Anfang(*l[0]).x, 10, 1e-3);
    EXPECT_NEAR(Ende(*l[0]).y, 10, 1e-3);
}

TEST(ContourSmallObjects, CirclesStayNearlyClosedArcsGoAndTheMinimumHolds)
{
    TKonturEinstellungen e;
    TEntityListe kreis;
    // The start and end of a circle coincide, so judged by that distance alone it would be too
    // small. It must be exempt.
    kreis.push_back(Kreis(0, 0, 5));
    kreis.push_back(Linie(5, 0, 10, 0));
    kreis.push_back(Linie(10, 0, 10, 5));
    KonturZuKleineObjekteLoeschen(e, &kreis, 0, 2, -1, 0.1);
    EXPECT_EQ(kreis.size(), 3u);

    TEntityListe bogen;
    // The ends of this arc are only about 0.0017 apart, below 0.1, so it goes although it runs
    // almost all the way round. The next line is pulled back to the arc's start at (10, 0).
    bogen.push_back(Bogen(0, 0, 10, 0, 359.99, true));
    bogen.push_back(Linie(Ende(*bogen[0]).x, Ende(*bogen[0]).y, 20, 0));
    bogen.push_back(Linie(20, 0, 20, 10));
    KonturZuKleineObjekteLoeschen(e, &bogen, 0, 2, -1, 0.1);
    ASSERT_EQ(bogen.size(), 2u);
    EXPECT_EQ(bogen[0]->Art, art::Linie);
    EXPECT_NEAR(Anfang(*bogen[0]).x, 10, 1e-9);

    TEntityListe drei;
    drei.push_back(Linie(0, 0, 0.05, 0));
    drei.push_back(Linie(0.05, 0, 10, 0));
    drei.push_back(Linie(10, 0, 10, 10));
    // The minimum is 3 here and the list has just three elements, so even the line of 0.05 stays.
    KonturZuKleineObjekteLoeschen(e, &drei, 0, 3, -1, 0.1);
    EXPECT_EQ(drei.size(), 3u);
    EXPECT_EQ(Ende(*drei[0]).x, 0.05);
}

} // namespace
} // namespace veltocam::toolpath

namespace veltocam::toolpath {
namespace {

TEST(ContourClose, PointsThatAreNotNumbersDoNotLoopForever)
{
    using namespace testing;
    drawing::TEntityListe l;
    // Comparisons with NaN are false, so this gap never tests as closed, and filling gaps until
    // none is left would not end. The bound of 7 for a list of two shows that the insertion stops.
    l.push_back(Linie(0, 0, std::nan(""), 0));
    l.push_back(Linie(10, 0, 10, 10));
    KonturSchliessen(&l, 1);
    EXPECT_LE(l.size(), 7u);
    EXPECT_FALSE(IstKonturGeschlossen(&l));
}

} // namespace
} // namespace veltocam::toolpath

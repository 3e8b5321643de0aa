/*
 * Pins the placement arithmetic for messages, forms and the file dialog to coordinates worked out
 * by hand. Monitors, reference window and cursor are passed in as arguments, so the results do not
 * depend on a real screen. The last argument of the two position functions chooses the cursor or
 * the reference window as the centre.
 */
#include "shell/placement_rules.h"

#include <gtest/gtest.h>

using namespace veltocam::shell;

namespace {
const QRect links(0, 0, 1920, 1080);
const QRect rechts(1920, 0, 1920, 1080);
const QRect hauptfenster(200, 100, 1200, 800);
}

TEST(PlacementRules, DialogAtCursorNearRightEdgeKeepsMargin)
{
    // cursor 10 px from the right edge of a 1920 px monitor, 400 px dialog: 1920 - 400 - 50
    QPoint p = PositionMeldung(QSize(400, 200), hauptfenster, links, {links}, QPoint(1910, 500), true);
    EXPECT_EQ(p.x(), 1470);
    // Centred on the cursor the top is 500 - 200 / 2 = 400, already inside the margins, so only x
    // is moved.
    EXPECT_EQ(p.y(), 400);
}

TEST(PlacementRules, WithoutMouseTheDialogIsCentredOnTheReference)
{
    QPoint p = PositionMeldung(QSize(400, 200), hauptfenster, links, {links}, QPoint(1910, 500), false);
    EXPECT_EQ(p, QPoint(200 + 400, 100 + 300));
}

TEST(PlacementRules, ClickOnTheRightMonitorPlacesTheDialogThere)
{
    QPoint p = PositionMeldung(QSize(400, 200), hauptfenster, links, {links, rechts}, QPoint(2500, 600), true);
    // The cursor decides, not the monitor passed as the third argument: 2500 - 200 = 2300 and 600
    // - 100 = 500.
    EXPECT_EQ(p, QPoint(2300, 500));
}

TEST(PlacementRules, MonitorIsChosenByBothAxes)
{
    // two monitors stacked: the cursor below lies on the lower one
    const QRect oben(0, 0, 1920, 1080), unten(0, 1080, 1920, 1080);
    EXPECT_EQ(MonitorMitPunkt({oben, unten}, QPoint(100, 1500)), 1);
    EXPECT_EQ(MonitorMitPunkt({oben, unten}, QPoint(100, 500)), 0);
    EXPECT_EQ(MonitorMitPunkt({oben, unten}, QPoint(3000, 500)), -1);
    QPoint p = PositionMeldung(QSize(400, 200), hauptfenster, oben, {oben, unten}, QPoint(960, 2150), true);
    // Centring would give 2150 - 100 = 2050, so the lower monitor's bottom margin limits it to
    // 1910.
    EXPECT_EQ(p.y(), 1080 + 1080 - 200 - 50);
}

TEST(PlacementRules, OversizedWindowKeepsTopLeftInside)
{
    QPoint p = HalteImMonitor(QPoint(-500, -500), QSize(3000, 2000), links, 50);
    EXPECT_EQ(p, QPoint(50, 50));
}

TEST(PlacementRules, OwnDialogsUseTwentyPixelsHorizontallyAndCentreWhenTooBig)
{
    QPoint p = PositionFormular(QSize(400, 200), hauptfenster, links, {links}, QPoint(1910, 1070), true);
    EXPECT_EQ(p.x(), 1920 - 400 - 20);
    EXPECT_EQ(p.y(), 1080 - 200 - 50);
    // taller than the monitor less 100: centred vertically on the monitor
    QPoint hoch = PositionFormular(QSize(400, 1000), hauptfenster, links, {links}, QPoint(0, 0), false);
    // 1000 exceeds 1080 - 100 = 980, so the margin rule gives way to centring at 40.
    EXPECT_EQ(hoch.y(), (1080 - 1000) / 2);
    // wider than the monitor less 40: centred horizontally
    QPoint breit = PositionFormular(QSize(1900, 300), hauptfenster, links, {links}, QPoint(0, 0), false);
    EXPECT_EQ(breit.x(), (1920 - 1900) / 2);
}

TEST(PlacementRules, FileDialogSize)
{
    // That is 70 % of the width and 75 % of the height.
    EXPECT_EQ(DateiDialogGroesse(links), QSize(960 + 384, 540 + 270));
}

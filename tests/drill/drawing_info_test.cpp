#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "drawing/extents.h"
#include "drill/drawing_info.h"
#include "drill_test_support.h"

namespace veltocam::drill {
namespace {

using namespace testhilfe;

bool enthaelt(const std::vector<std::string>& Zeilen, const std::string& Zeile)
{
    return std::find(Zeilen.begin(), Zeilen.end(), Zeile) != Zeilen.end();
}

TEST(DrawingInfo, GroupsDowelSymbolAndCentreMark)
{
    drawing::TDxf z;
    linie(z, 0, 0, 10, 0);
    linie(z, 0, 5, 10, 5);
    z.Elemente.back()->P1.Z = -2;
    z.Elemente.back()->P2.Z = -2;
    kreis(z, 1, 1, 0.5);
    z.Elemente.back()->P1.Z = -3;
    kreis(z, 8, 4, 0.5);
    z.Elemente.back()->P1.Z = -3;
    kreis(z, 30, 30, 4); // the largest circle, far from the dowel
    kreis(z, 5, 5, 1);   // the dowel's circle in the drawing
    for (const char* name : {"DOWELSYMBOL", "CENTERMARKSYMBOL1"}) {
        auto b = std::make_unique<drawing::TIntDxfBlocks>();
        b->Name = name;
        b->Elemente = std::make_unique<drawing::TEntityListe>();
        auto k = std::make_unique<drawing::TIntDxfEntity>();
        k->Art = drawing::entity_art::Kreis;
        k->P1.X = 5;
        k->P1.Y = 5;
        k->P2.X = 1;
        b->Elemente->push_back(std::move(k));
        z.Bloecke.push_back(std::move(b));
    }
    SkriptFragen r;
    const TDXFInfo info = SetzeDXFInfo(z, 1, r);
    const auto& zeilen = info.Zeilen;
    // Lines at Z 0 and Z -2 are two groups; the circles of radius 0.5 at Z -3 one.
    EXPECT_TRUE(enthaelt(zeilen, "  Linien:     1  mit  Z1=   0.00 mm  Z2=  0.00 mm"));
    EXPECT_TRUE(enthaelt(zeilen, "  Linien:     1  mit  Z1=  -2.00 mm  Z2= -2.00 mm"));
    EXPECT_TRUE(enthaelt(zeilen, "  Kreise:     2  mit   \xD8=   1.00 mm   Z= -3.00 mm"));
    EXPECT_TRUE(enthaelt(zeilen, "CENTERMARKSYMBOL erkannt"));
    EXPECT_TRUE(enthaelt(zeilen, "DOWELSYMBOL f\xFCr Nullpunkt Offset erkannt"));
    // The dowel's centre becomes the zero point, though no larger circle surrounds it.
    EXPECT_TRUE(info.OffsetGesetzt);
    EXPECT_EQ(info.OffsetX, 5);
    EXPECT_EQ(info.OffsetY, 5);
    EXPECT_EQ(z.Nullpunkt.X, 5);
    EXPECT_EQ(info.NPK, 3);
    EXPECT_EQ(z.Elemente[5]->AnzeigeFarbe, drawing::DuebelFarbe);
    EXPECT_EQ(zeilen.at(0), "  X Abmessung Min: " + std::string("   0.0000") + " mm");

    // Circles whose only centre is (0, 0) leave the offsets alone.
    drawing::TDxf mitte;
    kreis(mitte, 0, 0, 5);
    kreis(mitte, 0, 0, 0.5);
    const TDXFInfo m = SetzeDXFInfo(mitte, 1, r);
    EXPECT_FALSE(m.OffsetGesetzt);
    EXPECT_TRUE(m.NPKGesetzt);
}

} // namespace
} // namespace veltocam::drill

/*
 * Tests bounding boxes of elements, lists and levels, and the transforms that turn, stretch,
 * mirror or break lists into steps. The box functions write into reference parameters; list and
 * level boxes with nothing to measure come back reversed, as 999999 and -999999. The transforms
 * change the list in place, so coordinates, angles and direction are read from the same list
 * afterwards. For arcs, P1 is the centre and P2 holds radius, start and end angle.
 */
#include "drawing/element_geometry.h"
#include "drawing/extents.h"
#include "drawing/geometry_points.h"
#include "test_elements.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace veltocam::drawing;
using namespace veltocam::drawing::test;

namespace {
const Extended cos10 = std::cos(10 * 3.14159265358979323846264338327950288L / 180);
}

TEST(Extents, ArcBoxes)
{
    Extended x, y;
    // Running through 0 degrees, this arc reaches x = 1 although both ends lie at cos 10, about
    // 0.985. The ends then give the smallest x.
    auto a = Bogen(0, 0, 1, 350, 10);
    EntityMaxPunkt(*a, x, y);
    EXPECT_NEAR(double(x), 1, 1e-12);
    EntityMinPunkt(*a, x, y);
    EXPECT_NEAR(double(x), double(cos10), 1e-12);

    // The complementary arc passes 90, 180 and 270 degrees but not 0, so its largest x stays at
    // the ends.
    auto b = Bogen(0, 0, 1, 10, 350);
    EntityMinPunkt(*b, x, y);
    EXPECT_NEAR(double(x), -1, 1e-12);
    EXPECT_NEAR(double(y), -1, 1e-12);
    EntityMaxPunkt(*b, x, y);
    EXPECT_NEAR(double(x), double(cos10), 1e-12);
    EXPECT_NEAR(double(y), 1, 1e-12);

    auto voll = Bogen(2, 2, 1, 30, 30);
    EntityMaxPunkt(*voll, x, y);
    EXPECT_POINT(x, y, 3, 3);

    auto text = NeueDxfEntity(entity_art::Text);
    text->P2 = Punkt3D(10, 0, 0);
    text->TextHoehe = 3;
    EntityMinPunkt(*text, x, y);
    EXPECT_POINT(x, y, 0, 0);
    EntityMaxPunkt(*text, x, y);
    EXPECT_POINT(x, y, 10, 3);
    // Limits are left, top, right, bottom. Touching an edge still counts as inside, while a top of
    // 2.9 cuts into the text of height 3.
    EXPECT_TRUE(EntityImRechteck(*text, 0, 3, 10, 0));
    EXPECT_FALSE(EntityImRechteck(*text, 0, 2.9L, 10, 0));
}

TEST(Extents, ListBoxesAndEmptySentinels)
{
    Extended minX, minY, maxX, maxY;
    EntityListeGrenzen(nullptr, minX, minY, maxX, maxY);
    EXPECT_EQ(minX, 999999);
    EXPECT_EQ(maxY, -999999);
    Extended b, h;
    EntityListeGroesse(nullptr, b, h);
    // A missing list shows as a negative size, -1999998; the centre still comes out as 0 because
    // the two limits cancel.
    EXPECT_EQ(b, -999999 - 999999);
    EXPECT_EQ(h, -999999 - 999999);
    Extended mx = 5, my = 5;
    EntityListeMittelpunkt(nullptr, mx, my);
    EXPECT_POINT(mx, my, 0, 0);

    TEntityListe l;
    l.push_back(Linie(0, 0, 10, 4));
    l.push_back(Linie(-50, -50, 100, 100));
    l.back()->Typ = cnc_entity_type::EilgangG40; // auxiliary: left out
    EntityListeGrenzen(&l, minX, minY, maxX, maxY);
    EXPECT_POINT(minX, minY, 0, 0);
    EXPECT_POINT(maxX, maxY, 10, 4);
    EntityListeMittelpunkt(&l, mx, my);
    EXPECT_POINT(mx, my, 5, 2);

    TEntityListe klein;
    klein.push_back(Linie(0, 0, 10, 4 - 1e-9L));
    EXPECT_FALSE(ListeGroesserAls(&l, &l));
    EXPECT_FALSE(ListeGroesserAls(&l, &klein)); // within Toleranz
    klein[0]->P2.Y = 3;
    EXPECT_TRUE(ListeGroesserAls(&l, &klein));
}

TEST(Extents, LevelsAndSelections)
{
    TEbenenListe ebenen;
    ebenen.push_back(NeueEbeneData());
    auto sel = NeueSelectListData();
    sel->EntryListe->push_back(Linie(0, 0, 10, 10));
    sel->CNCListe[1] = std::make_unique<EntryListCNC>();
    sel->CNCListe[1]->push_back(Linie(20, 0, 30, 0));
    sel->CNCListe[1]->back()->WerkzeugBreite = 2;
    sel->CNCListe[1]->push_back(Linie(20, 0, 20, 50));
    sel->CNCListe[1]->back()->Typ = cnc_entity_type::EilgangM1;
    ebenen[0]->Selektionen.push_back(std::move(sel));
    ebenen[0]->Selektionen.push_back(NeueSelectListData(ebenen[0]->Selektionen[0].get())); // no lists

    Extended minX, minY, maxX, maxY;
    // Only EntryListe counts here, so the CNC lines reaching x = 30 stay out.
    SelektionenGrenzen(&ebenen[0]->Selektionen, minX, minY, maxX, maxY);
    EXPECT_POINT(maxX, maxY, 10, 10);
    EbenenGrenzen(&ebenen, 6, false, false, minX, minY, maxX, maxY);
    EXPECT_POINT(minX, minY, 20, 0);
    EXPECT_POINT(maxX, maxY, 30, 0);
    // The tool width 2 is added on each side, 20 - 2 = 18 and 30 + 2 = 32, and the EilgangM1 line
    // now counts too. No width was set on it, so the top is 50.
    EbenenGrenzen(&ebenen, 6, true, true, minX, minY, maxX, maxY);
    EXPECT_POINT(minX, minY, 18, -2);
    EXPECT_POINT(maxX, maxY, 32, 50);
    EbenenGrenzen(&ebenen, 8, true, true, minX, minY, maxX, maxY);
    EXPECT_EQ(minX, 999999);
}

TEST(Extents, DrawingExtents)
{
    Extended minX = 1, minY = 1, maxX = 1, maxY = 1;
    // Null gives false and leaves the limits untouched, while an empty list gives true and a box
    // from -20 to 20.
    EXPECT_FALSE(BerechneZeichnungsGrenzen(nullptr, false, false, minX, minY, maxX, maxY));
    EXPECT_EQ(minX, 1);
    TEntityListe l;
    EXPECT_TRUE(BerechneZeichnungsGrenzen(&l, false, false, minX, minY, maxX, maxY));
    EXPECT_POINT(minX, minY, -20, -20);
    EXPECT_POINT(maxX, maxY, 20, 20);
    l.push_back(Linie(5, 0, 5, 10));
    l.push_back(Linie(100, 100, 200, 200));
    l.back()->AnzeigeFarbe = DuebelFarbe;
    // The vertical line has no width, so the box is widened by 20 on both sides of x = 5; the line
    // in DuebelFarbe is left out.
    BerechneZeichnungsGrenzen(&l, false, false, minX, minY, maxX, maxY);
    EXPECT_POINT(minX, minY, -15, 0);
    EXPECT_POINT(maxX, maxY, 25, 10);
}

TEST(Transforms, Turning)
{
    TEntityListe l;
    l.push_back(Linie(1, 0, 2, 0));
    l.push_back(Bogen(0, 0, 1, 0, 90));
    DreheEntityListe(&l, 0, 0, 90);
    EXPECT_POINT(l[0]->P1.X, l[0]->P1.Y, 0, 1);
    EXPECT_POINT(l[0]->P2.X, l[0]->P2.Y, 0, 2);
    EXPECT_EQ(l[1]->P2.Y, 90);
    EXPECT_EQ(l[1]->P2.Z, 180);
}

TEST(Transforms, Stretching)
{
    TEntityListe l;
    l.push_back(Kreis(1, 1, 2));
    DehneEntityListe(&l, Punkt3D(2, 1, 1), false, false);
    EXPECT_EQ(l[0]->P2.X, 4);
    EXPECT_EQ(l[0]->P1.X, 2);
    // The radius follows the X factor alone, so it stays 4 when Y is doubled.
    DehneEntityListe(&l, Punkt3D(1, 2, 1), false, false);
    EXPECT_EQ(l[0]->P2.X, 4);
    EXPECT_EQ(l[0]->P1.Y, 2);

    TEntityListe m;
    m.push_back(Linie(0, 0, 10, 10));
    m.back()->LinienBreite = 1;
    m.push_back(NeueDxfEntity(entity_art::Text));
    m.back()->P1 = Punkt3D(2, 2, 0);
    m.back()->P2 = Punkt3D(4, 2, 0);
    DehneEntityListe(&m, Punkt3D(3, 2, 1), true, true);
    Extended minX, minY, maxX, maxY;
    EntityListeGrenzen(&m, minX, minY, maxX, maxY);
    EXPECT_NEAR(double((minX + maxX) / 2), 5, 1e-12); // centre stays
    EXPECT_NEAR(double(maxX - minX), 30, 1e-12);
    EXPECT_EQ(m[0]->LinienBreite, 3);
    EXPECT_EQ(m[1]->TextHoehe, 8); // texts left as they were (apart from the move)
}

TEST(Transforms, MirroringKeepsTraversalOrder)
{
    TEntityListe l;
    l.push_back(Bogen(0, 0, 1, 0, 90));
    l[0]->P1.Z = 2;
    l[0]->EndZ = 3;
    // Mirroring swaps left and right, so the path from (1, 0) to (0, 1) becomes one from (-1, 0)
    // to (0, 1). It now runs clockwise, and without the new direction start and end would change
    // places.
    SpiegeleEntityListe(&l, Punkt3D(0, 0, 0), true);
    EXPECT_EQ(l[0]->Richtung, richtung::Uhrzeiger);
    Extended x, y;
    EntityStartPunkt(*l[0], x, y);
    EXPECT_POINT(x, y, -1, 0);
    EntityEndPunkt(*l[0], x, y);
    EXPECT_POINT(x, y, 0, 1);
    EXPECT_EQ(l[0]->P1.Z, -2);
    EXPECT_EQ(l[0]->EndZ, -3);

    TEntityListe t;
    t.push_back(NeueDxfEntity(entity_art::Text));
    t[0]->P1 = Punkt3D(1, 0, 0);
    t[0]->P2 = Punkt3D(11, 0, 0);
    SpiegeleEntityListe(&t, Punkt3D(0, 0, 0), true);
    EXPECT_POINT(t[0]->P1.X, t[0]->P1.Y, -11, 0); // still reads left to right
    EXPECT_POINT(t[0]->P2.X, t[0]->P2.Y, -1, 0);
    EXPECT_EQ(t[0]->Drehung, 0);

    TEntityListe g;
    g.push_back(Linie(0, 1, 5, 2));
    // Heights mirror about y = 3 as 6 - y: 1 becomes 5 and 2 becomes 4.
    SpiegeleEntityListe(&g, Punkt3D(0, 3, 0), false);
    EXPECT_POINT(g[0]->P1.X, g[0]->P1.Y, 0, 5);
    EXPECT_POINT(g[0]->P2.X, g[0]->P2.Y, 5, 4);
}

TEST(Transforms, StairSteps)
{
    TEntityListe l;
    l.push_back(Linie(0, 0, 10, 5));
    l[0]->Marke = -4;
    l.push_back(Linie(10, 5, 20, 15)); // 45 degrees: stays
    TIntDxfEntity* schraeg45 = l[1].get();
    // Length 11.18 with step 10 gives one piece: a 45 degree line that takes the whole rise of 5,
    // then a level one for the remaining 5 in X.
    ZerlegeListeInStufen(&l, 10);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_POINT(l[0]->P1.X, l[0]->P1.Y, 0, 0);
    EXPECT_POINT(l[0]->P2.X, l[0]->P2.Y, 5, 5);
    EXPECT_POINT(l[1]->P1.X, l[1]->P1.Y, 5, 5);
    EXPECT_POINT(l[1]->P2.X, l[1]->P2.Y, 10, 5);
    EXPECT_EQ(l[0]->Marke, -4);
    // Only the first piece keeps the minus, or the chain would seem to start twice.
    EXPECT_EQ(l[1]->Marke, 4);
    EXPECT_EQ(l[2].get(), schraeg45);

    // Step 0.05 acts as 0.1: 11.18 / 0.1 = 111 pieces of two lines each.
    TEntityListe f;
    f.push_back(Linie(0, 0, 10, 5));
    ZerlegeListeInStufen(&f, 0.05L);
    EXPECT_EQ(f.size(), 222u);
    EXPECT_POINT(f.back()->P2.X, f.back()->P2.Y, 10, 5);

    // A quarter arc, clockwise G42: lines with G42 line type, ending exactly at its end.
    TEntityListe b;
    b.push_back(Bogen(0, 0, 10, 0, 90, richtung::Uhrzeiger));
    b[0]->Typ = cnc_entity_type::BogenG2G42;
    b[0]->P1.Z = -1;
    b[0]->EndZ = -3;
    ZerlegeListeInStufen(&b, 2);
    // The arc is 15.7 long, and 15.7 / 2 = 7.85, so at least seven lines are expected.
    ASSERT_GE(b.size(), 7u);
    // Clockwise, the arc starts at its end angle, 90 degrees, which is (0, 10).
    EXPECT_POINT(b.front()->P1.X, b.front()->P1.Y, 0, 10);
    EXPECT_POINT(b.back()->P2.X, b.back()->P2.Y, 10, 0);
    EXPECT_EQ(b.front()->P1.Z, -1);
    EXPECT_EQ(b.back()->P2.Z, -3);
    for (std::size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(b[i]->Art, entity_art::Linie);
        EXPECT_EQ(b[i]->Typ, cnc_entity_type::LinieG42);
        Extended w;
        EntityWinkelStart(*b[i], w);
        // remainder rounds to the nearest multiple, so an angle just below 45 gives a tiny
        // negative value, where fmod would give almost 45.
        EXPECT_NEAR(double(std::remainder(w, Extended(45))), 0, 1e-6) << i;
        if (i > 0)
            EXPECT_POINT(b[i]->P1.X, b[i]->P1.Y, b[i - 1]->P2.X, b[i - 1]->P2.Y);
    }

    ZerlegeListeInStufen(nullptr, 1);
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <vector>

#include "drawing/endpoint_index.h"
#include "drawing/geometry_points.h"
#include "drawing/tdxf.h"

using namespace veltocam::drawing;

namespace endpoint_index_test {

std::unique_ptr<TIntDxfEntity> IndexElement(std::uint8_t Art, Extended X1, Extended Y1, Extended X2, Extended Y2,
                                            Extended Z = 0)
{
    auto e = NeueDxfEntity(Art);
    e->P1 = Punkt3D(X1, Y1, 0);
    e->P2 = Punkt3D(X2, Y2, Z);
    return e;
}

// Every element with an end within R of (X, Y) by the straight distance, as the chain search
// measures it: the independent reference the index must cover.
std::vector<int> NaheElemente(const TEntityListe& L, Extended X, Extended Y, Extended R)
{
    std::vector<int> r;
    for (std::size_t i = 0; i < L.size(); ++i) {
        const TIntDxfEntity& e = *L[i];
        Extended ax = e.P1.X, ay = e.P1.Y, bx = e.P2.X, by = e.P2.Y;
        if (e.Art == entity_art::Bogen) {
            // Recomputed here from the angles, not taken from the index.
            const Extended pi = std::acos(-1.0L);
            const Extended s = e.P2.Y * pi / 180, w = e.P2.Z * pi / 180;
            ax = e.P1.X + e.P2.X * std::cos(w);
            ay = e.P1.Y + e.P2.X * std::sin(w);
            bx = e.P1.X + e.P2.X * std::cos(s);
            by = e.P1.Y + e.P2.X * std::sin(s);
        } else if (e.Art != entity_art::Linie) {
            bx = ax;
            by = ay;
        }
        if (Abstand(X, Y, ax, ay) <= R || Abstand(X, Y, bx, by) <= R)
            r.push_back(static_cast<int>(i));
    }
    return r;
}

} // namespace endpoint_index_test

using namespace endpoint_index_test;

// Random lines, arcs, circles and points packed densely around cell borders (also negative
// ones); queries at the elements' ends moved by up to twice the tolerance. The index must name
// every element the full pass finds within the tolerance, and never one twice.
TEST(EndpunktIndex, FindetJedesElementDasDieVollePruefungFindet)
{
    std::mt19937 zufall(63);
    std::uniform_real_distribution<double> ort(-3.0, 3.0), winkel(0.0, 360.0), radius(0.05, 2.0),
        versatz(-0.2, 0.2);
    TEntityListe liste;
    for (int i = 0; i < 400; ++i) {
        switch (i % 4) {
        case 0: liste.push_back(IndexElement(entity_art::Linie, ort(zufall), ort(zufall), ort(zufall), ort(zufall))); break;
        case 1: liste.push_back(IndexElement(entity_art::Bogen, ort(zufall), ort(zufall), radius(zufall), winkel(zufall), winkel(zufall))); break;
        case 2: liste.push_back(IndexElement(entity_art::Kreis, ort(zufall), ort(zufall), radius(zufall), 0, 360)); break;
        default: liste.push_back(IndexElement(entity_art::Punkt, ort(zufall), ort(zufall), 0, 0)); break;
        }
    }
    TEndpunktIndex index;
    index.Aufbauen(liste, 1);
    std::vector<int> kandidaten;
    int gefunden = 0;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const TElementEnden& n = index.Enden(i);
        for (const auto& [px, py] : {std::pair{n.AX, n.AY}, std::pair{n.BX, n.BY}}) {
            const Extended x = px + versatz(zufall), y = py + versatz(zufall);
            for (const Extended tol : {0.1L, 0.11L, 2.5L}) {
                index.Kandidaten(x, y, tol, kandidaten);
                ASSERT_TRUE(std::is_sorted(kandidaten.begin(), kandidaten.end()));
                ASSERT_EQ(std::adjacent_find(kandidaten.begin(), kandidaten.end()), kandidaten.end());
                const std::vector<int> soll = NaheElemente(liste, x, y, tol);
                gefunden += static_cast<int>(soll.size());
                for (const int s : soll)
                    ASSERT_TRUE(std::binary_search(kandidaten.begin(), kandidaten.end(), s))
                        << "element " << s << " at " << double(x) << ", " << double(y) << " tol " << double(tol);
            }
        }
    }
    EXPECT_GT(gefunden, 2000); // the queries really meet elements
}

// Points exactly on a cell border and at the tolerance's edge, far-out and non-number points.
TEST(EndpunktIndex, RaenderUndWeitDraussen)
{
    TEntityListe liste;
    liste.push_back(IndexElement(entity_art::Linie, 1.0L, 0.5L, 5, 5));         // end on a cell border
    liste.push_back(IndexElement(entity_art::Linie, -0.1L, 0, -5, -5));          // exactly 0.1 left of 0
    liste.push_back(IndexElement(entity_art::Punkt, 2e13L, 0, 0, 0));            // beyond the grid
    liste.push_back(IndexElement(entity_art::Kreis, NAN, 0, 1, 0, 360));         // no number at all
    liste.push_back(IndexElement(entity_art::Linie, 5.3L, 5.3L, 5.4L, 5.4L));   // far from the queries
    TEndpunktIndex index;
    index.Aufbauen(liste, 1);
    std::vector<int> k;
    index.Kandidaten(0.95L, 0.5L, 0.1L, k);
    EXPECT_EQ(k, (std::vector<int>{0, 2, 3}));
    index.Kandidaten(0, 0, 0.1L, k);
    EXPECT_EQ(k, (std::vector<int>{1, 2, 3}));
    index.Kandidaten(2e13L + 0.05L, 0, 0.1L, k); // beyond the grid: every element
    EXPECT_EQ(k, (std::vector<int>{0, 1, 2, 3, 4}));
}

// The drawing keeps its index while nothing changes and builds it anew after every change it is
// told of (count, transforms, reading, clearing) and after a change found by the content check.
TEST(EndpunktIndex, ZeichnungBautIhrenIndexNachJederAenderungNeu)
{
    TDxf z;
    z.Elemente.push_back(IndexElement(entity_art::Linie, 0, 0, 10, 0));
    z.Elemente.push_back(IndexElement(entity_art::Bogen, 0, 0, 10, 0, 90));
    std::vector<int> k;
    const auto nahe = [&](Extended X, Extended Y, bool Pruefen) {
        z.Endpunkte(Pruefen).Kandidaten(X, Y, 0.1L, k);
        return k;
    };
    EXPECT_EQ(nahe(10, 0, false), (std::vector<int>{0, 1}));
    const TEndpunktIndex* erster = &z.Endpunkte(false);
    const std::uint64_t stand = z.ElementStand();

    // A move in place, told to the drawing.
    z.Elemente[0]->P2 = Punkt3D(20, 0, 0);
    z.ElementeGeaendert();
    EXPECT_NE(z.ElementStand(), stand);
    EXPECT_EQ(nahe(20, 0, false), (std::vector<int>{0}));
    EXPECT_EQ(&z.Endpunkte(false), erster); // the drawing keeps one index

    // A move nobody announced: found by the content check.
    z.Elemente[1]->P2.Z = 180; // the arc now ends at (-10, 0)
    EXPECT_EQ(nahe(-10, 0, true), (std::vector<int>{1}));

    // Transforms of the whole drawing.
    z.DreheZeichnung(false, 90);
    EXPECT_EQ(nahe(0, 20, false), (std::vector<int>{0}));
    z.SpiegeleZeichnung(Punkt3D(0, 0, 0), true);
    const Extended y = z.Elemente[0]->P2.Y;
    EXPECT_EQ(nahe(z.Elemente[0]->P2.X, y, false), (std::vector<int>{0}));
    z.DehneZeichnung(100, 100, 0);
    EXPECT_EQ(nahe(z.Elemente[0]->P2.X, z.Elemente[0]->P2.Y, false), (std::vector<int>{0}));

    // Reading a drawing and clearing.
    std::istringstream dxf("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n5\n20\n5\n11\n7\n21\n5\n0\nENDSEC\n0\nEOF\n");
    z.LoadFromStream(dxf);
    ASSERT_EQ(z.Elemente.size(), 1u);
    EXPECT_EQ(nahe(7, 5, false), (std::vector<int>{0}));
    z.Clear();
    EXPECT_TRUE(nahe(7, 5, false).empty());
}

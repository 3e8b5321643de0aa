#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "drawing/box_tree.h"
#include "drawing/tdxf.h"
#include "test_elements.h"

using namespace veltocam::drawing;
namespace el = veltocam::drawing::test;

namespace box_tree_test {

// The reference: every line, arc and circle whose box, recomputed here from the element's
// defining values, meets the query box grown by the margin; elements without a box always.
std::vector<int> BoxenVoll(const TEntityListe& L, const TElementBox& Q, Extended Rand)
{
    std::vector<int> r;
    for (std::size_t i = 0; i < L.size(); ++i) {
        const TIntDxfEntity& e = *L[i];
        Extended x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool mitBox = true;
        const auto zahl = [](Extended W) { return std::isfinite(W) && std::fabs(W) < 1e12L; };
        if (e.Art == entity_art::Linie) {
            mitBox = zahl(e.P1.X) && zahl(e.P1.Y) && zahl(e.P2.X) && zahl(e.P2.Y);
            x0 = std::fmin(e.P1.X, e.P2.X);
            x1 = std::fmax(e.P1.X, e.P2.X);
            y0 = std::fmin(e.P1.Y, e.P2.Y);
            y1 = std::fmax(e.P1.Y, e.P2.Y);
        } else if (e.Art == entity_art::Bogen || e.Art == entity_art::Kreis) {
            mitBox = e.P2.X > 0.01L && zahl(e.P1.X) && zahl(e.P1.Y) && zahl(e.P2.X);
            x0 = e.P1.X - e.P2.X;
            x1 = e.P1.X + e.P2.X;
            y0 = e.P1.Y - e.P2.X;
            y1 = e.P1.Y + e.P2.X;
        } else {
            continue;
        }
        for (Extended w : {x0, y0, x1, y1})
            mitBox = mitBox && zahl(w);
        if (!mitBox || (x0 <= Q.X1 + Rand && Q.X0 - Rand <= x1 && y0 <= Q.Y1 + Rand && Q.Y0 - Rand <= y1))
            r.push_back(static_cast<int>(i));
    }
    return r;
}

struct TBoxFall {
    const char* Name;
    int Anzahl;
    std::function<void(std::mt19937&, TEntityListe&)> Element;
};

} // namespace box_tree_test

using namespace box_tree_test;

// Drawings of many small elements with a few long ones, of equal elements at one place, of
// nested circles, and with elements that get no box (tiny radii, non-numbers, far coordinates).
// For boxes of every size around the drawing the tree names exactly the elements the full pass
// names, ascending.
TEST(BoxBaum, NenntDieselbenElementeWieDieVollePruefung)
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const std::vector<TBoxFall> faelle = {
        {"small lines and arcs with a few long lines", 3000,
         [](std::mt19937& G, TEntityListe& L) {
             std::uniform_real_distribution<double> p(-500, 500), d(-3, 3), w(0, 360);
             const double x = p(G), y = p(G);
             switch (G() % 20) {
             case 0: L.push_back(el::Linie(x, y, p(G), p(G))); break;
             case 1: case 2: case 3: case 4: case 5:
                 L.push_back(el::Bogen(x, y, std::fabs(d(G)) + 0.02, w(G), w(G)));
                 break;
             case 6: L.push_back(el::Kreis(x, y, std::fabs(d(G)) + 0.02)); break;
             default: L.push_back(el::Linie(x, y, x + d(G), y + d(G))); break;
             }
         }},
        {"equal elements at one place and nested circles", 400,
         [](std::mt19937& G, TEntityListe& L) {
             if (G() % 2 == 0)
                 L.push_back(el::Linie(1, 1, 2, 2));
             else
                 L.push_back(el::Kreis(0, 0, 1 + static_cast<double>(G() % 200)));
         }},
        {"elements without a box among others", 600,
         [nan](std::mt19937& G, TEntityListe& L) {
             std::uniform_real_distribution<double> p(-50, 50);
             switch (G() % 8) {
             case 0: L.push_back(el::Kreis(p(G), p(G), 0.005)); break;
             case 1: L.push_back(el::Linie(nan, 0, 1, 1)); break;
             case 2: L.push_back(el::Linie(0, 0, 1e13, 1)); break;
             case 3: L.push_back(el::Bogen(p(G), p(G), -2, 0, 90)); break;
             case 4: {
                 auto punkt = NeueDxfEntity(entity_art::Punkt);
                 punkt->P1 = Punkt3D(p(G), p(G), 0);
                 L.push_back(std::move(punkt));
                 break;
             }
             default: L.push_back(el::Linie(p(G), p(G), p(G), p(G))); break;
             }
         }},
    };
    for (const TBoxFall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        std::mt19937 g(63);
        TEntityListe liste;
        for (int i = 0; i < fall.Anzahl; ++i)
            fall.Element(g, liste);
        TBoxBaum baum;
        baum.Aufbauen(liste, 1);
        std::uniform_real_distribution<double> p(-600, 600), groesse(0, 1), exponent(-3, 3);
        std::vector<int> kandidaten;
        int getroffen = 0;
        for (int k = 0; k < 300; ++k) {
            const double x = p(g), y = p(g), b = std::pow(10.0, exponent(g)) * groesse(g);
            const TElementBox q{x, y, x + b, y + b * groesse(g)};
            const Extended rand = k % 3 == 0 ? 0 : 0.61L;
            baum.Kandidaten(q, true, rand, kandidaten);
            const std::vector<int> voll = BoxenVoll(liste, q, rand);
            ASSERT_EQ(kandidaten, voll) << k;
            getroffen += voll.size() > 5 ? 1 : 0;
        }
        EXPECT_GT(getroffen, 10); // the queries really find elements
        // A box that is no box (the current element has none) names every line, arc and circle.
        const TElementBox alles{nan, 0, 0, 0};
        baum.Kandidaten(alles, false, 0.5L, kandidaten);
        EXPECT_EQ(kandidaten, BoxenVoll(liste, {-1e300L, -1e300L, 1e300L, 1e300L}, 0));
        baum.Kandidaten(alles, true, 0.5L, kandidaten);
        EXPECT_EQ(kandidaten, BoxenVoll(liste, {-1e300L, -1e300L, 1e300L, 1e300L}, 0));
    }
}

// The drawing keeps its tree like its end-point index: built anew after an announced change, and
// after an unannounced one when asked to look at the contents.
TEST(BoxBaum, DieZeichnungBautIhnNachAenderungenNeu)
{
    TDxf z;
    z.Elemente.push_back(el::Linie(0, 0, 10, 0));
    z.Elemente.push_back(el::Kreis(50, 0, 5));
    z.ElementeGeaendert();
    std::vector<int> k;
    z.Boxen(false).Kandidaten({49, -1, 51, 1}, true, 0, k);
    EXPECT_EQ(k, (std::vector<int>{1}));
    z.Elemente[1]->P2.X = 0.5L; // the circle shrinks without a notice
    z.Boxen(false).Kandidaten({44, -1, 46, 1}, true, 0, k);
    EXPECT_EQ(k, (std::vector<int>{1})); // the old tree, as asked
    z.Boxen(true).Kandidaten({44, -1, 46, 1}, true, 0, k);
    EXPECT_TRUE(k.empty());
    z.Elemente.push_back(el::Linie(42, -5, 42, 5));
    z.ElementeGeaendert();
    z.Boxen(false).Kandidaten({41, -1, 46, 1}, true, 0, k);
    EXPECT_EQ(k, (std::vector<int>{2}));
}

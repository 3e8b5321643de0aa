// The contours of a drawing nobody picked, found as the picker closes them: faces the drawing's lines
// enclose, a part drawn edge to edge with a picked one whether or not the two share a line, a gap the
// picker closes, no piece of a picked part cut off by a line drawn across it, and elements no machine
// can travel passed over without harm. The expected contours are named by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "drawing/records.h"
#include "toolpath/drawn_contours.h"
#include "toolpath_test_support.h"

namespace gezeichnete_konturen_test {

using veltocam::drawing::TEbenenListe;
using veltocam::drawing::TEntityListe;
namespace tp = veltocam::toolpath::testing;

// A level whose one selection picks the drawing's elements at the given indices (0-based), as copies
// referring to them, with compensation on the side given.
TEbenenListe Gewaehlt(const TEntityListe& Zeichnung, const std::vector<std::size_t>& Elemente,
                      veltocam::drawing::KonturType Typ = veltocam::drawing::kontur_type::G42)
{
    TEbenenListe ebenen;
    ebenen.push_back(std::make_unique<veltocam::drawing::TEbeneData>());
    auto sel = std::make_unique<veltocam::drawing::TSelectListData>();
    sel->Befehlstyp = Typ;
    sel->EntryListe = std::make_unique<TEntityListe>();
    for (const std::size_t i : Elemente) {
        auto kopie = veltocam::drawing::KopiereDxfEntity(*Zeichnung.at(i));
        kopie->Verweis = Zeichnung.at(i).get();
        sel->EntryListe->push_back(std::move(kopie));
    }
    ebenen.back()->Selektionen.push_back(std::move(sel));
    return ebenen;
}

void Dazu(TEntityListe& Zeichnung, TEntityListe Teil)
{
    for (auto& e : Teil)
        Zeichnung.push_back(std::move(e));
}

// The first objects (1-based) of the contours found and how many elements each has.
std::vector<std::pair<int, std::size_t>> Gefunden(const TEntityListe& Zeichnung, const TEbenenListe& Ebenen)
{
    std::vector<std::pair<int, std::size_t>> r;
    for (const auto& k : veltocam::toolpath::UngewaehlteKonturen(Zeichnung, Ebenen))
        r.push_back({k.Objekt, k.Elemente.size()});
    return r;
}

} // namespace gezeichnete_konturen_test

using namespace gezeichnete_konturen_test;

TEST(GezeichneteKonturen, FacesAsThePickerClosesThem)
{
    using V = std::vector<std::pair<int, std::size_t>>;
    {
        // Two squares sharing one line, the left picked: the right is a contour of its own, named by
        // the shared line (object 2), the first of its elements.
        TEntityListe z = tp::Polygon({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, true);
        z.push_back(tp::Linie(40, 0, 80, 0));
        z.push_back(tp::Linie(80, 0, 80, 30));
        z.push_back(tp::Linie(80, 30, 40, 30));
        EXPECT_EQ(Gefunden(z, Gewaehlt(z, {0, 1, 2, 3})), (V{{2, 4}}));
        // Nothing picked: both squares.
        EXPECT_EQ(Gefunden(z, {}), (V{{1, 4}, {2, 4}}));
        // The outline of both picked as one part: the line across it cuts off no contour.
        EXPECT_EQ(Gefunden(z, Gewaehlt(z, {0, 4, 5, 6, 2, 3})), V{});
    }
    {
        // Each square with its own line along the common edge: the right one keeps its own.
        TEntityListe z = tp::Polygon({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, true);
        Dazu(z, tp::Polygon({{40, 0}, {80, 0}, {80, 30}, {40, 30}}, true));
        EXPECT_EQ(Gefunden(z, Gewaehlt(z, {0, 1, 2, 3})), (V{{5, 4}}));
    }
    {
        // Corners 0.014 and 0.09 mm open close as the picker closes them; 0.15 mm does not; a line
        // hanging off a corner belongs to no contour.
        for (const double luecke : {0.014, 0.09, 0.15}) {
            SCOPED_TRACE(luecke);
            TEntityListe z;
            z.push_back(tp::Linie(0, 0, 40, 0));
            z.push_back(tp::Linie(40, luecke, 40, 30));
            z.push_back(tp::Linie(40 - luecke, 30, 0, 30));
            z.push_back(tp::Linie(0, 30 - luecke, 0, luecke));
            z.push_back(tp::Linie(40, 30, 60, 50));
            EXPECT_EQ(Gefunden(z, {}), luecke < 0.1 ? (V{{1, 4}}) : V{});
        }
    }
    {
        // A circle is a contour of its own; picked for drilling it is none.
        TEntityListe z;
        z.push_back(tp::Kreis(10, 10, 2));
        z.push_back(tp::Kreis(20, 10, 2));
        EXPECT_EQ(Gefunden(z, Gewaehlt(z, {0}, veltocam::drawing::kontur_type::Bohren)), (V{{2, 1}}));
    }
    {
        // A sheet drawn round a picked part is a contour like any other (whether it stands follows
        // from what the job frees round the part), and so is a part drawn beside it.
        TEntityListe z = tp::Polygon({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true);
        Dazu(z, tp::Polygon({{10, 10}, {50, 10}, {50, 40}, {10, 40}}, true));
        Dazu(z, tp::Polygon({{60, 10}, {90, 10}, {90, 40}, {60, 40}}, true));
        EXPECT_EQ(Gefunden(z, Gewaehlt(z, {4, 5, 6, 7})), (V{{1, 4}, {9, 4}}));
    }
}

// The pick drops elements shorter than its minimum length and moves the next one's start onto the
// dropped one's start: the elements dropped lie along the copies kept, a little off them, and are
// picked with the rest. Elements as long as the minimum length are not, however near they lie.
TEST(GezeichneteKonturen, ElementsThePickDroppedAsTooShortArePicked)
{
    using V = std::vector<std::pair<int, std::size_t>>;
    for (const double schritt : {0.03, 0.15}) {
        SCOPED_TRACE(schritt);
        TEntityListe z;
        z.push_back(tp::Linie(0, 0, 40, 0));
        z.push_back(tp::Linie(40, 0, 40, 30));
        z.push_back(tp::Linie(40, 30, 40 - schritt, 30.02));
        z.push_back(tp::Linie(40 - schritt, 30.02, 40 - 2 * schritt, 30.03));
        z.push_back(tp::Linie(40 - 2 * schritt, 30.03, 0, 30));
        z.push_back(tp::Linie(0, 30, 0, 0));
        TEbenenListe ebenen = Gewaehlt(z, {0, 1, 4, 5});
        veltocam::drawing::TIntDxfEntity& oben = *(*ebenen[0]->Selektionen[0]->EntryListe)[2];
        oben.P1.X = 40;
        oben.P1.Y = 30;
        const V ganz{{1, 6}};
        EXPECT_EQ(Gefunden(z, ebenen), ganz) << "no minimum length";
        EXPECT_EQ(veltocam::toolpath::UngewaehlteKonturen(z, ebenen, 0.1).size(), schritt < 0.1 ? 0u : 1u);
    }
    // The pick drops no circle, however small and near.
    TEntityListe z = tp::Polygon({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, true);
    z.push_back(tp::Kreis(20, 30.02, 0.01));
    EXPECT_EQ(veltocam::toolpath::UngewaehlteKonturen(z, Gewaehlt(z, {0, 1, 2, 3}), 0.1).size(), 1u);
}

// Numbers far beyond any machine's travel are passed over: no overflow of the grid where ends meet
// (a fault the sanitizers found at 4.6e10 mm), and the rest of the drawing is found as before.
TEST(GezeichneteKonturen, ElementsNoMachineTravelsArePassedOver)
{
    for (const double weit : {4.7e10, 2147483647.0, 1e308, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(weit);
        TEntityListe z = tp::Polygon({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, true);
        z.push_back(tp::Linie(0, weit, 1, 0));
        z.push_back(tp::Linie(weit, weit, -weit, weit));
        z.push_back(tp::Kreis(weit, 0, 5));
        const auto k = veltocam::toolpath::UngewaehlteKonturen(z, {});
        ASSERT_EQ(k.size(), 1u);
        EXPECT_EQ(k[0].Objekt, 1);
    }
}

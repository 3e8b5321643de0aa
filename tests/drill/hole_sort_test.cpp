#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drill/hole_sort.h"
#include "drill_test_support.h"

namespace veltocam::drill {
namespace {

using namespace testhilfe;
using Punkte = std::vector<std::pair<double, double>>;

TEST(HoleSort, RowsOfTheFourHoleExamplesAndTheYTolerance)
{
    struct Fall {
        const char* Name;
        Punkte Eingabe;
        bool YToleranz;
        Punkte Erwartet;
        std::vector<int> Zeilen;
    };
    const std::vector<Fall> faelle = {
        // Left of the split line: from the top down, the second row right to left.
        {"left", {{-10, 10}, {-5, 10}, {-10, 0}, {-5, 0}}, true, {{-10, 10}, {-5, 10}, {-5, 0}, {-10, 0}}, {1, 1, 2, 2}},
        // Right of it: from the bottom up.
        {"right", {{5, 0}, {10, 0}, {5, 10}, {10, 10}}, true, {{5, 0}, {10, 0}, {10, 10}, {5, 10}}, {1, 1, 2, 2}},
        {"left then right", {{5, 0}, {-5, 0}, {10, 5}, {-10, 5}}, true, {{-10, 5}, {-5, 0}, {5, 0}, {10, 5}},
         {1, 2, 1, 2}},
        // A hole on the split line belongs to the left side.
        {"split line", {{5, 0}, {0, 0}}, true, {{5, 0}, {0, 0}}, {1, 1}},
        {"split line of three", {{5, 0}, {6, 0}, {0, 0}}, true, {{0, 0}, {5, 0}, {6, 0}}, {1, 1, 1}},
        // 9.5 lies within 0.6 of the row's 10.0; 9.3 is compared with 10.0 and starts row 2.
        {"Y tolerance", {{-3, 9.3}, {-1, 9.5}, {-2, 10}}, true, {{-2, 10}, {-1, 9.5}, {-3, 9.3}}, {1, 1, 2}},
        {"no Y tolerance", {{-3, 9.3}, {-1, 9.5}, {-2, 10}}, false, {{-2, 10}, {-1, 9.5}, {-3, 9.3}}, {1, 2, 3}},
        // Differences below 0.0005 mm vanish in the rounding.
        {"rounding", {{-1, 5.0002}, {-3, 5}, {-2, 4.9999}}, false, {{-3, 5}, {-2, 5}, {-1, 5}}, {1, 1, 1}},
        // Exactly two holes keep the drawing order.
        {"two", {{-10, 0}, {-5, 10}}, true, {{-10, 0}, {-5, 10}}, {1, 2}},
    };
    for (const auto& f : faelle) {
        drawing::TDxf z;
        for (const auto& [x, y] : f.Eingabe)
            punkt(z, x, y);
        TBohrSortierung s;
        s.YToleranz = f.YToleranz;
        SortiereBohrungen(z.Elemente, s);
        Punkte ist;
        std::vector<int> zeilen;
        for (const auto& e : z.Elemente) {
            ist.emplace_back(static_cast<double>(e->P1.X), static_cast<double>(e->P1.Y));
            zeilen.push_back(e->Kennung);
        }
        EXPECT_EQ(ist, f.Erwartet) << f.Name;
        EXPECT_EQ(zeilen, f.Zeilen) << f.Name;
    }
}

TEST(HoleSort, TooLargeCirclesAndOtherElementsKeepTheirPlace)
{
    drawing::TDxf z;
    punkt(z, -5, 0);
    kreis(z, -20, 50, 3); // too large: row 0, not moved
    punkt(z, -8, 10);
    punkt(z, -6, 10);
    SortiereBohrungen(z.Elemente, TBohrSortierung{});
    EXPECT_EQ(z.Elemente[1]->Art, drawing::entity_art::Kreis);
    EXPECT_EQ(z.Elemente[1]->Kennung, 0);
    // The holes pass it: the upper row first, left to right, then the lower one.
    EXPECT_EQ(z.Elemente[0]->P1.X, -8);
    EXPECT_EQ(z.Elemente[2]->P1.X, -6);
    EXPECT_EQ(z.Elemente[3]->P1.X, -5);
    EXPECT_EQ(z.Elemente[3]->Kennung, 2);

    // An outline drawn first does not break the rows apart either.
    drawing::TDxf mitRahmen;
    linie(mitRahmen, -50, 0, -50, 50);
    linie(mitRahmen, -50, 50, 0, 50);
    kreis(mitRahmen, -40, 5, 3);
    for (const auto& [x, y] : Punkte{{-30, 10}, {-10, 30}, {-20, 10}, {-20, 30}, {-10, 10}, {-30, 30}})
        punkt(mitRahmen, x, y);
    SortiereBohrungen(mitRahmen.Elemente, TBohrSortierung{});
    Punkte ist;
    for (std::size_t i = 3; i < mitRahmen.Elemente.size(); ++i)
        ist.emplace_back(static_cast<double>(mitRahmen.Elemente[i]->P1.X), static_cast<double>(mitRahmen.Elemente[i]->P1.Y));
    EXPECT_EQ(ist, (Punkte{{-30, 30}, {-20, 30}, {-10, 30}, {-10, 10}, {-20, 10}, {-30, 10}}));
    EXPECT_EQ(mitRahmen.Elemente[0]->Art, drawing::entity_art::Linie);
    EXPECT_EQ(mitRahmen.Elemente[2]->Art, drawing::entity_art::Kreis);
}

// The comparisons answer "a after b" (-1) or "keep" (0), never more; lines and marked holes
// are equal to everything.
TEST(HoleSort, ComparisonsOfRowsAndWithinRows)
{
    drawing::TDxf z;
    punkt(z, -5, 0);   // 0: left, low
    punkt(z, -8, 10);  // 1: left, high
    punkt(z, 5, 0);    // 2: right, low
    punkt(z, 7, 10);   // 3: right, high
    linie(z, -9, 20, 9, 20);  // 4
    const TBohrSortierung s;
    const auto zeile = [&](int a, int b) { return VergleicheBohrungZeile(*z.Elemente[a], *z.Elemente[b], s); };
    EXPECT_EQ(zeile(0, 1), -1); // the higher one first on the left
    EXPECT_EQ(zeile(1, 0), 0);
    EXPECT_EQ(zeile(3, 2), -1); // the lower one first on the right
    EXPECT_EQ(zeile(2, 3), 0);
    EXPECT_EQ(zeile(2, 0), -1); // the left side first
    EXPECT_EQ(zeile(0, 2), 0);
    EXPECT_EQ(zeile(0, 4), 0);
    EXPECT_EQ(zeile(4, 0), 0);
    z.Elemente[0]->Kennung = 1;
    EXPECT_EQ(zeile(0, 1), 0);

    // Within a row: odd rows with X rising, even rows with X falling; other rows or sides keep.
    drawing::TDxf r;
    punkt(r, -2, 0);
    punkt(r, -4, 0);
    punkt(r, 4, 0);
    const auto inZeile = [&](int a, int b) { return VergleicheBohrungInZeile(*r.Elemente[a], *r.Elemente[b], s); };
    for (auto& e : r.Elemente)
        e->Kennung = 1;
    EXPECT_EQ(inZeile(0, 1), -1);
    EXPECT_EQ(inZeile(1, 0), 0);
    EXPECT_EQ(inZeile(2, 1), 0);
    for (auto& e : r.Elemente)
        e->Kennung = 2;
    EXPECT_EQ(inZeile(1, 0), -1);
    EXPECT_EQ(inZeile(0, 1), 0);
    r.Elemente[1]->Kennung = 3;
    EXPECT_EQ(inZeile(1, 0), 0);
    for (auto& e : r.Elemente)
        e->Kennung = 0;
    EXPECT_EQ(inZeile(1, 0), 0);
}

} // namespace
} // namespace veltocam::drill

#include "contour/document/corner_walk.h"

#include "../../toolpath/tool_path_host.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tt = veltocam::toolpath::test;
namespace drawing = veltocam::drawing;
using namespace veltocam::contour;

// The walk over a square with a straight joint in its bottom side: the three real corners and
// the closing one are offered in order; an accepted corner's inserted element is passed over;
// "Abbrechen" ends the walk.
TEST(KonturDokumentEcken, TheWalkOffersEachCornerOnceAndPassesOverInsertedElements)
{
    drawing::TEntityListe l;
    l.push_back(tt::Linie(0, 0, 50, 0));
    l.push_back(tt::Linie(50, 0, 100, 0)); // straight on: no corner
    l.push_back(tt::Linie(100, 0, 100, 100));
    l.push_back(tt::Linie(100, 100, 0, 100));
    l.push_back(tt::Linie(0, 100, 0, 0));
    std::vector<std::pair<double, double>> ecken;
    std::optional<std::size_t> ab = 0;
    int runde = 0;
    while (ab) {
        const auto ecke = NaechsteEcke(l, *ab, 1);
        if (!ecke)
            break;
        ecken.emplace_back(static_cast<double>(ecke->X), static_cast<double>(ecke->Y));
        EXPECT_NEAR(static_cast<double>(ecke->Winkel), 90, 1e-6);
        // The first corner is accepted: its corner element comes in after the first line.
        const bool annehmen = runde++ == 0;
        if (annehmen)
            l.insert(l.begin() + static_cast<std::ptrdiff_t>(ecke->Index) + 1, tt::Bogen(95, 5, 5, 270, 0));
        ab = NachEcke(*ecke, annehmen ? TEckenAntwort::Angenommen : TEckenAntwort::Uebergangen);
    }
    EXPECT_EQ(ecken, (std::vector<std::pair<double, double>>{{100, 0}, {100, 100}, {0, 100}, {0, 0}}));

    const auto erste = NaechsteEcke(l, 0, 1);
    ASSERT_TRUE(erste);
    EXPECT_FALSE(NachEcke(*erste, TEckenAntwort::Beendet));
    // An open chain has no closing corner.
    l.pop_back();
    std::optional<std::size_t> rest = 3;
    int offen = 0;
    while (rest) {
        const auto e = NaechsteEcke(l, *rest, 1);
        if (!e)
            break;
        ++offen;
        rest = NachEcke(*e, TEckenAntwort::Uebergangen);
    }
    EXPECT_EQ(offen, 1);
}

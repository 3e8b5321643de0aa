#include "contour/document/corner_walk.h"

#include "../../toolpath/tool_path_host.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tt = veltocam::toolpath::test;
namespace drawing = veltocam::drawing;
using namespace veltocam::contour;

namespace kontur_ecken_test {

using TEckPunkte = std::vector<std::pair<double, double>>;

// Walks the list from Ab; Antwort answers each corner offered (and may change the list).
TEckPunkte Lauf(drawing::TEntityListe& l, std::size_t ab, const std::function<TEckenAntwort(const TEckenStelle&)>& Antwort)
{
    TEckPunkte ecken;
    std::optional<std::size_t> weiter = ab;
    while (weiter) {
        const auto ecke = NaechsteEcke(l, *weiter, 1);
        if (!ecke)
            break;
        ecken.emplace_back(static_cast<double>(ecke->X), static_cast<double>(ecke->Y));
        weiter = NachEcke(*ecke, Antwort(*ecke));
    }
    return ecken;
}

} // namespace kontur_ecken_test

using namespace kontur_ecken_test;

// The walk over a square with a straight joint in its bottom side: the three real corners and
// the closing one are offered in order; an accepted corner's inserted element is passed over;
// "Abbrechen" ends the walk; an open chain has no closing corner.
TEST(KonturDokumentEcken, TheWalkOffersEachCornerOnceAndPassesOverInsertedElements)
{
    drawing::TEntityListe l;
    l.push_back(tt::Linie(0, 0, 50, 0));
    l.push_back(tt::Linie(50, 0, 100, 0)); // straight on: no corner
    l.push_back(tt::Linie(100, 0, 100, 100));
    l.push_back(tt::Linie(100, 100, 0, 100));
    l.push_back(tt::Linie(0, 100, 0, 0));
    int runde = 0;
    const TEckPunkte ecken = Lauf(l, 0, [&](const TEckenStelle& ecke) {
        EXPECT_NEAR(static_cast<double>(ecke.Winkel), 90, 1e-6);
        // The first corner is accepted: its corner element comes in after the first line.
        if (runde++ > 0)
            return TEckenAntwort::Uebergangen;
        l.insert(l.begin() + static_cast<std::ptrdiff_t>(ecke.Index) + 1, tt::Bogen(95, 5, 5, 270, 0));
        return TEckenAntwort::Angenommen;
    });
    EXPECT_EQ(ecken, (TEckPunkte{{100, 0}, {100, 100}, {0, 100}, {0, 0}}));

    // The corner at (100, 0) now has the inserted arc: the first offered is (100, 100).
    EXPECT_EQ(Lauf(l, 0, [](const TEckenStelle&) { return TEckenAntwort::Beendet; }), (TEckPunkte{{100, 100}}));
    l.pop_back();
    EXPECT_EQ(Lauf(l, 3, [](const TEckenStelle&) { return TEckenAntwort::Uebergangen; }), (TEckPunkte{{100, 100}}));
}

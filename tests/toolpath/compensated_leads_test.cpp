#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "toolpath/compensated_leads.h"
#include "toolpath/cnc_types.h"
#include "toolpath/selection_checks.h"
#include "tool_path_host.h"

namespace veltocam::toolpath::test {
namespace {

using namespace drawing;

// The inner corner of an L-shaped part, rounded with radius 2, the tool outside: down the wall
// x = 20, round the corner, along the wall y = 20 (G41); the same backwards under G42.
TEntityListe InnenEcke(bool G42)
{
    TEntityListe l;
    if (!G42) {
        l.push_back(Linie(20, 50, 20, 22));
        l.push_back(Bogen(22, 22, 2, 180, 270));
        l.push_back(Linie(22, 20, 60, 20));
    } else {
        l.push_back(Linie(22, 20, 60, 20, richtung::Rueckwaerts));
        l.push_back(Bogen(22, 22, 2, 180, 270, richtung::Uhrzeiger));
        l.push_back(Linie(20, 22, 20, 50));
    }
    return l;
}

// A square 20 x 20 about the origin whose four sides are arcs of radius 20 bulging outwards,
// counter-clockwise: the tool inside (G41) meets every corner turning towards it.
TEntityListe BogenViereck()
{
    TEntityListe l;
    const Extended m = 17.320508075688772L - 10; // the centres lie sqrt(20^2 - 10^2) from the far side
    l.push_back(Bogen(-m, 0, 20, 330, 30));
    l.push_back(Bogen(0, -m, 20, 60, 120));
    l.push_back(Bogen(m, 0, 20, 150, 210));
    l.push_back(Bogen(0, m, 20, 240, 300));
    return l;
}

// Under G41/G42 the control runs the offsets of two elements that meet at a turn towards the tool
// up to their crossing. A concave arc whose offset the neighbours' offsets never cross, or cross
// so that nothing of it is left, cannot be reached: the rounded inner corner that "Anpassen" made
// as large as the tool with its ends kept is such an arc unless it is much larger than the tool.
// Arcs joined tangentially, at turns away from the tool, convex arcs and arcs whose offset has no
// radius (told about elsewhere) are not listed.
TEST(CompensatedLeads, ConcaveArcsTheControlCannotReach)
{
    struct Fall {
        const char* Name;
        KonturType Kontur;
        std::function<TEntityListe()> Elemente;
        Extended Anpassen; // "Anpassen" to this radius first, 0: as drawn
        Extended Radius;   // of the tool
        std::vector<int> Soll;
    };
    const auto g41 = kontur_type::G41;
    const auto g42 = kontur_type::G42;
    const Fall faelle[] = {
        {"rounded corner adjusted to the tool plus 0.2", g41, [] { return InnenEcke(false); }, 3.2, 3, {1}},
        {"rounded corner adjusted to the tool plus 0.2, G42", g42, [] { return InnenEcke(true); }, 3.2, 3, {1}},
        {"rounded corner adjusted to the tool plus 1: its offset crossed the wrong way round", g41,
         [] { return InnenEcke(false); }, 4, 3, {1}},
        {"rounded corner adjusted to the tool plus 5", g41, [] { return InnenEcke(false); }, 8, 3, {}},
        {"rounded corner adjusted to the tool plus 5, G42", g42, [] { return InnenEcke(true); }, 8, 3, {}},
        {"rounded corner adjusted to the tool: no radius left", g41, [] { return InnenEcke(false); }, 3, 3, {}},
        {"rounded corner as drawn, wider than the tool", g41, [] { return InnenEcke(false); }, 0, 1.5, {}},
        {"rounded corner as drawn, convex for the tool", g42, [] { return InnenEcke(false); }, 0, 3, {}},
        {"open contour starting on the adjusted corner", g41,
         [] {
             TEntityListe l = InnenEcke(false);
             l.erase(l.begin());
             return l;
         },
         3.2, 3, {0}},
        {"open contour ending on the adjusted corner", g41,
         [] {
             TEntityListe l = InnenEcke(false);
             l.pop_back();
             return l;
         },
         3.2, 3, {1}},
        {"slot widened to the tool plus 0.2", g41,
         [] {
             TEntityListe l;
             l.push_back(Linie(20, 17.5, 40, 17.5));
             l.push_back(Bogen(40, 20, 2.5, 270, 90));
             l.push_back(Linie(40, 22.5, 20, 22.5));
             l.push_back(Bogen(20, 20, 2.5, 90, 270));
             return l;
         },
         3.2, 3, {}},
        {"concave arc met at turns away from the tool", g41,
         [] {
             TEntityListe l;
             const Extended a = 3.5355339059327378L;
             l.push_back(Linie(-10 - a, -a, -a, -a));
             l.push_back(Bogen(0, 0, 5, 225, 315));
             l.push_back(Linie(a, -a, 10 + a, -a));
             return l;
         },
         0, 3, {}},
        {"arcs meeting at turns towards the tool", g41, BogenViereck, 0, 3, {}},
        {"arcs meeting at turns towards a tool too large for the corners", g41, BogenViereck, 0, 15,
         {0, 1, 2, 3}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        TEntityListe l = f.Elemente();
        if (f.Anpassen > 0)
            PasseKonkaveBoegenAn(l, f.Kontur, f.Anpassen);
        // Lead moves are no part of the contour.
        auto ein = Linie(0, 0, 1, 1);
        ein->Flags = entity_flags::Einstieg;
        l.insert(l.begin(), std::move(ein));
        std::vector<int> soll;
        for (const int i : f.Soll)
            soll.push_back(i + 1);
        EXPECT_EQ(UnerreichbareBoegen(l, f.Kontur, f.Radius), soll);
    }
}

} // namespace
} // namespace veltocam::toolpath::test

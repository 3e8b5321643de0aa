/*
 * Tests how a closed tool pass is checked against island zones and cut where it runs into them.
 * The pass is handed over by ownership and comes back as the result, while the islands are changed
 * in place and further pieces go to a separate list. The cases cover a pass that needs no cut, one
 * that begins inside an island, and a run cancelled by the user. The side test and the collection
 * of leftover island elements are also exercised on their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "tool_path_host.h"
#include "toolpath/islands.h"

namespace veltocam::toolpath::test {
namespace {

using drawing::TEntityListe;
using drawing::TEntityListePtr;

TEntityListePtr Zug(const std::vector<std::pair<Extended, Extended>>& P)
{
    auto l = std::make_unique<TEntityListe>();
    for (std::size_t i = 0; i < P.size(); ++i) {
        const auto& a = P[i];
        // The modulo joins the last point back to the first, so N points give N lines and a closed
        // outline.
        const auto& b = P[(i + 1) % P.size()];
        l->push_back(Linie(a.first, a.second, b.first, b.second));
    }
    return l;
}

// An island zone: a clockwise circle as two half arcs (the tool stays outside it).
TEntityListenListe InselKreis(Extended MX, Extended MY, Extended R)
{
    TEntityListenListe inseln;
    auto l = std::make_unique<TEntityListe>();
    l->push_back(Bogen(MX, MY, R, 0, 180, drawing::richtung::Uhrzeiger));
    l->push_back(Bogen(MX, MY, R, 180, 360, drawing::richtung::Uhrzeiger));
    inseln.push_back(std::move(l));
    return inseln;
}

TEST(Islands, SideTest)
{
    Extended d = 0;
    const auto l = Linie(0, 0, 10, 0);
    // Side 1 is the left of the direction of travel and side 2 the right. The line runs towards
    // positive X, so (5, 2) lies on side 1 at distance 2.
    EXPECT_TRUE(PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(1, l.get(), 5, 2, d));
    EXPECT_DOUBLE_EQ(static_cast<double>(d), 2.0);
    EXPECT_FALSE(PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(1, l.get(), 5, -2, d));
    EXPECT_TRUE(PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(2, l.get(), 5, -2, d));
    // Left of a clockwise arc is its outside: with radius 5, a point at 7 passes for side 1 and
    // one at 3 only for side 2. A point exactly on the arc is accepted.
    const auto k = Bogen(0, 0, 5, 0, 180, drawing::richtung::Uhrzeiger);
    EXPECT_TRUE(PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(1, k.get(), 7, 0, d));
    EXPECT_FALSE(PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(1, k.get(), 3, 0, d));
    EXPECT_TRUE(PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(2, k.get(), 3, 0, d));
    EXPECT_TRUE(PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(1, k.get(), 5, 0, d));
    // A missing element is answered with false and a distance of 0.
    EXPECT_FALSE(PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(1, nullptr, 5, 0, d));
    EXPECT_EQ(d, 0);
}

TEST(Islands, DistantAndTangentialIslandsLeaveThePassUnchanged)
{
    for (Extended mitteY : {20.0L, 30.0L}) { // 20: well clear (r 5); 30: touches the top side
        TestUmgebung h;
        auto kontur = Zug({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
        // The raw pointer is taken before ownership moves away, so that the test can tell whether
        // the very same list comes back instead of a copy.
        const auto* vorher = kontur.get();
        // Radius 10 around (20, 30) reaches exactly Y 40, the top side. Mere contact must not
        // count as a hit.
        auto inseln = InselKreis(20, mitteY, mitteY == 20 ? 5 : 10);
        TEntityListenListe zerlegt;
        // Starts as true so that the test proves the call resets it.
        bool gefunden = true;
        auto r = PruefeKonturZuNaheAnInselnZerlegeKonturBeiBedarf(h.Umgebung, std::move(kontur), zerlegt, inseln, 1,
                                                                  true, gefunden);
        SCOPED_TRACE(static_cast<double>(mitteY));
        EXPECT_FALSE(gefunden);
        EXPECT_EQ(r.get(), vorher);
        EXPECT_EQ(r->size(), 4u);
        EXPECT_TRUE(zerlegt.empty());
        ASSERT_EQ(inseln.size(), 1u);
        EXPECT_EQ(inseln[0]->size(), 2u);
    }
}

TEST(Islands, PassStartingInsideAnIslandLosesItsLeadingElements)
{
    TestUmgebung h;
    // The first line, (0, 2) to (0, 0), lies wholly inside the island of radius 5. The bottom side
    // leaves the circle at (5, 0) and the closing side enters it at (0, 5), so the start must be
    // dropped and the gap between these points bridged.
    auto kontur = Zug({{0, 2}, {0, 0}, {40, 0}, {40, 40}, {0, 40}});
    auto inseln = InselKreis(0, 0, 5);
    TEntityListenListe zerlegt;
    bool gefunden = false;
    auto r = PruefeKonturZuNaheAnInselnZerlegeKonturBeiBedarf(h.Umgebung, std::move(kontur), zerlegt, inseln, 1,
                                                              true, gefunden);
    EXPECT_TRUE(gefunden);
    ASSERT_TRUE(r);
    ASSERT_FALSE(r->empty());
    // Nothing of the result runs inside the island; the outline is closed.
    for (const auto& e : *r) {
        Extended xs = 0, ys = 0, xe = 0, ye = 0;
        drawing::EntityStartPunkt(*e, xs, ys);
        drawing::EntityEndPunkt(*e, xe, ye);
        // The 0.05 allows for rounding at the cut points; both ends of each element are measured
        // from the island centre.
        EXPECT_GE(drawing::Abstand(xs, ys, 0, 0), 5 - 0.05L);
        EXPECT_GE(drawing::Abstand(xe, ye, 0, 0), 5 - 0.05L);
        EXPECT_EQ(e->Flags, 0);
    }
    for (std::size_t i = 0; i < r->size(); ++i) {
        Extended xe = 0, ye = 0, xs = 0, ys = 0;
        drawing::EntityEndPunkt(*(*r)[i], xe, ye);
        drawing::EntityStartPunkt(*(*r)[(i + 1) % r->size()], xs, ys);
        EXPECT_TRUE(drawing::PunktGleich(xe, ye, xs, ys, 0.1L)) << i;
    }
    EXPECT_TRUE(zerlegt.empty());
}

TEST(Islands, RemaindersCloseOrAreDiscarded)
{
    for (bool geschlossen : {true, false}) {
        TestUmgebung h;
        TEntityListenListe inseln;
        auto l = std::make_unique<TEntityListe>();
        l->push_back(Linie(0, 0, 10, 0));
        l->push_back(Linie(10, 0, 10, 10));
        // The third line either closes the triangle or lies apart from the other two. In the open
        // case the chain stops at (10, 10) without reaching its start.
        l->push_back(geschlossen ? Linie(10, 10, 0, 0) : Linie(20, 20, 30, 30));
        (*l)[0]->Verweis = (*l)[1].get();
        (*l)[0]->Kennung = 1;
        inseln.push_back(std::move(l));
        auto reste = SucheResteInInselnList(h.Umgebung, inseln);
        SCOPED_TRACE(geschlossen);
        if (geschlossen) {
            ASSERT_EQ(reste.size(), 1u);
            EXPECT_EQ(reste[0]->size(), 3u);
            EXPECT_TRUE(inseln.empty()); // the emptied island is removed
        } else {
            EXPECT_TRUE(reste.empty());
            ASSERT_EQ(inseln.size(), 1u);
            // Three lines went in and one is left although nothing was returned: the open chain
            // was taken out and dropped.
            EXPECT_EQ(inseln[0]->size(), 1u);
        }
    }
}

TEST(Islands, CancelAtTheStepCounterGivesAnEmptyPass)
{
    TestUmgebung h;
    std::vector<std::pair<Extended, Extended>> p;
    // The outline has 2102 lines, enough to reach the step counter's question, which reports 2001
    // passes. The island is far away, so no cut interferes.
    for (int k = 0; k < 2100; ++k)
        p.emplace_back(k * 0.05L, 0);
    p.emplace_back(105, 40);
    p.emplace_back(0, 40);
    auto kontur = Zug(p);
    auto inseln = InselKreis(200, 200, 5);
    h.Rueckfrage.Antworten = {modal_result::Zweiter};
    TEntityListenListe zerlegt;
    bool gefunden = false;
    // Preset to the finished state, so the cancelled state below can only come from the call.
    TZerlegeErgebnis erg = TZerlegeErgebnis::Fertig;
    auto r = PruefeKonturZuNaheAnInselnZerlegeKonturBeiBedarf(h.Umgebung, std::move(kontur), zerlegt, inseln, 1,
                                                              false, gefunden, &erg);
    EXPECT_EQ(erg, TZerlegeErgebnis::Abgebrochen);
    ASSERT_TRUE(r);
    // Cancelling yields a list that exists but has no elements, so callers must test for emptiness
    // and not only for null.
    EXPECT_TRUE(r->empty());
    ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
    // Searching backwards from position 0 can match only there, which makes this a test for the
    // prefix.
    EXPECT_EQ(h.Rueckfrage.Fragen[0].Text.rfind("Kontur zerlegen / Inseln berechnen\r\rEs wurden 2001 Durchl", 0), 0u);
}

} // namespace
} // namespace veltocam::toolpath::test

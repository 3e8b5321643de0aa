#include <gtest/gtest.h>

#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/extents.h"
#include "pocket_test_host.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/pocket_clearing.h"
#include "toolpath/pocket_run.h"

namespace veltocam::toolpath::test {
namespace {

using drawing::TEntityListe;
namespace kontur_type = drawing::kontur_type;

TEntityListe Rechteck(Extended X0, Extended Y0, Extended B, Extended H)
{
    TEntityListe l;
    l.push_back(Linie(X0, Y0, X0 + B, Y0));
    l.push_back(Linie(X0 + B, Y0, X0 + B, Y0 + H));
    l.push_back(Linie(X0 + B, Y0 + H, X0, Y0 + H));
    l.push_back(Linie(X0, Y0 + H, X0, Y0));
    l.front()->Marke = -1;
    for (std::size_t i = 1; i < l.size(); ++i)
        l[i]->Marke = 1;
    return l;
}

// Chains of the pocket list: split at every negative mark.
std::vector<TEntityListe> Ketten(const TEntityListe& Liste)
{
    std::vector<TEntityListe> ketten;
    for (const auto& e : Liste) {
        if (e->Marke < 0 || ketten.empty())
            ketten.emplace_back();
        ketten.back().push_back(drawing::KopiereDxfEntity(*e));
    }
    return ketten;
}

TEST(PocketClearing, RectangleG41StepsInwardInnermostFirst)
{
    TaschenHost h;
    auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, Rechteck(0, 0, 100, 60));
    BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);

    ASSERT_TRUE(sel.TaschenListe);
    EXPECT_EQ(sel.TascheBerechnet, 1);
    EXPECT_TRUE(h.Rueckfrage.Fragen.empty());
    const TEntityListe& t = *sel.TaschenListe;
    // One chain: the chain-start mark only on the first element.
    EXPECT_LT(t.front()->Marke, 0);
    for (std::size_t i = 1; i < t.size(); ++i)
        EXPECT_GE(t[i]->Marke, 0) << i;
    // Passes are the closed runs between link lines (type 1 lines that join two passes).
    // Reference contour 90 x 50 (never in the list); passes every 5 mm inward: 80 x 40,
    // 70 x 30, 60 x 20, 50 x 10 and the centre line 40 x 0 (narrower than D: the innermost
    // pass, run there and back).
    std::vector<std::pair<Extended, Extended>> boxen;
    TEntityListe pass;
    auto schliesse = [&] {
        Extended b = 0, hh = 0;
        pocket_detail::Groesse(pass, b, hh);
        boxen.emplace_back(b, hh);
        pass.clear();
    };
    int links = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        pass.push_back(drawing::KopiereDxfEntity(*t[i]));
        if (i + 1 < t.size()) {
            Extended xe = 0, ye = 0, xs = 0, ys = 0;
            drawing::EntityEndPunkt(*t[i], xe, ye);
            drawing::EntityStartPunkt(*t[i + 1], xs, ys);
            if (std::hypot(static_cast<double>(xe - xs), static_cast<double>(ye - ys)) > 0.01) {
                ADD_FAILURE() << "gap after " << i;
            }
        }
    }
    // Identify link lines: type 1 lines whose length is about the step diagonal.
    pass.clear();
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto& e = *t[i];
        const bool istLink = e.Art == drawing::entity_art::Linie && e.Typ == 1 && e.P1.Z == 0 && e.P2.Z == 0 &&
                             i > 0 && std::abs(std::hypot(static_cast<double>(e.P2.X - e.P1.X),
                                                          static_cast<double>(e.P2.Y - e.P1.Y)) -
                                               5 * std::sqrt(2.0)) < 0.5;
        if (istLink) {
            ++links;
            schliesse();
        } else {
            pass.push_back(drawing::KopiereDxfEntity(e));
        }
    }
    schliesse();
    ASSERT_EQ(boxen.size(), 5u);
    const Extended erwartet[5][2] = {{40, 0}, {50, 10}, {60, 20}, {70, 30}, {80, 40}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(static_cast<double>(boxen[static_cast<std::size_t>(k)].first), static_cast<double>(erwartet[k][0]), 0.01);
        EXPECT_NEAR(static_cast<double>(boxen[static_cast<std::size_t>(k)].second), static_cast<double>(erwartet[k][1]), 0.01);
    }
    EXPECT_EQ(links, 4);
}

TEST(PocketClearing, RunLimitsFollowTheStep)
{
    EXPECT_EQ((pocket_detail::RundeGerade(30.0L / 5) + 2) * 10, 80);
    EXPECT_EQ(pocket_detail::RundeGerade(25.0L / 5) + 2, 7);
    EXPECT_EQ(pocket_detail::RundeGerade(2.5L), 2); // halves to even
    EXPECT_EQ(pocket_detail::RundeGerade(3.5L), 4);
}

} // namespace
} // namespace veltocam::toolpath::test

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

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
    auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 100, 60));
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
    // a tool of almost no width: a limit beyond any integer stays a large positive one, and the
    // callers' sum and product of it stay in range
    const long long riesig = pocket_detail::RundeGerade(50.0L / 1e-300L);
    EXPECT_GT(riesig, 1000000000000LL);
    EXPECT_GT((riesig + 2) * 10, riesig);
    EXPECT_LT(pocket_detail::RundeGerade(-1e300L), 0);
}

TEST(PocketClearing, LinkLineIsAType1LineAndIsLeftOutWhenItCrossesTheReference)
{
    for (bool kreuzt : {false, true}) {
        TaschenHost h;
        auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 100, 60));
        pocket_detail::TTaschenLauf lauf(h.Umgebung, h.Fenster, sel, h.Level(), 0, 0);
        TEntityListe referenz;
        referenz.push_back(kreuzt ? Linie(5, -10, 5, 10) : Linie(50, -10, 50, 10));
        lauf.Referenz = &referenz;
        TEntityListe aussen;
        aussen.push_back(Linie(10, 0, 20, 0));
        lauf.VorneEinfuegen(std::move(aussen));
        TEntityListe innen;
        innen.push_back(Bogen(-5, 0, 5, 0, 180, drawing::richtung::Uhrzeiger)); // ends at (0, 0)
        innen.back()->Marke = 7;
        innen.back()->P1.Z = 3;
        lauf.Verbinde(innen);
        lauf.Abschliessen();
        SCOPED_TRACE(kreuzt);
        ASSERT_TRUE(sel.TaschenListe);
        if (kreuzt) {
            EXPECT_EQ(sel.TaschenListe->size(), 1u);
            continue;
        }
        ASSERT_EQ(sel.TaschenListe->size(), 2u);
        const auto& l = *sel.TaschenListe->front();
        EXPECT_EQ(l.Art, drawing::entity_art::Linie);
        EXPECT_EQ(l.Typ, 1);
        EXPECT_EQ(l.Richtung, drawing::richtung::Vorwaerts);
        EXPECT_EQ(l.EinstiegTyp, 1);
        EXPECT_EQ(l.Marke, 7); // the other fields are the copied element's
        EXPECT_NEAR(static_cast<double>(l.P1.X), 0, 1e-9);
        EXPECT_NEAR(static_cast<double>(l.P1.Y), 0, 1e-9);
        EXPECT_EQ(l.P1.Z, 0);
        EXPECT_EQ(l.P2.X, 10);
        EXPECT_EQ(l.P2.Y, 0);
        EXPECT_EQ(l.P2.Z, 0);
    }
}

TEST(PocketClearing, GrowingPassSwitchesSingleConfirmationOn)
{
    // A clockwise G40 contour: the passes lie to its left, outside, and grow.
    TaschenHost h;
    auto& sel = h.NeueTasche(kontur_type::G40, knopf::G40, RechteckCW(0, 0, 100, 60));
    h.Rueckfrage.Antworten = {modal_result::Zweiter};
    BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
    ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
    EXPECT_NE(h.Rueckfrage.Fragen[0].Text.find("Einen weiteren Durchgang berechnen?"), std::string::npos);
    ASSERT_TRUE(sel.TaschenListe);
    Extended b = 0, hh = 0;
    pocket_detail::Groesse(*sel.TaschenListe, b, hh);
    EXPECT_NEAR(static_cast<double>(b), 110, 0.01);
    EXPECT_NEAR(static_cast<double>(hh), 70, 0.01);
}

// The same clockwise contour with every question answered "Ja": the passes keep growing, and the
// region ends at its iteration limit all the same (Round(30 / 5) + 2 passes) with the box saying that
// the contour could not be resolved. Where nobody looks at the computation (inside "Start"), a pass
// that grows is not taken at all: nothing is cleared. On the earlier clearing "Ja" asked for pass
// after pass without end.
TEST(PocketClearing, GrowingPassesEndWhateverTheAnswers)
{
    for (const bool ohneBenutzer : {false, true}) {
        SCOPED_TRACE(ohneBenutzer ? "nobody looks" : "the user answers Ja");
        TaschenHost h;
        auto& sel = h.NeueTasche(kontur_type::G40, knopf::G40, RechteckCW(0, 0, 100, 60));
        h.Umgebung.OhneBenutzer = ohneBenutzer;
        h.Rueckfrage.Antworten = std::deque<int>(1000, modal_result::Erster);
        BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
        std::size_t durchgaenge = 0;
        for (const TFrage& f : h.Rueckfrage.Fragen)
            if (f.Text.find("Einen weiteren Durchgang berechnen?") != std::string::npos)
                ++durchgaenge;
        if (ohneBenutzer) {
            EXPECT_EQ(durchgaenge, 0u);
            EXPECT_TRUE(!sel.TaschenListe || sel.TaschenListe->empty());
            continue;
        }
        EXPECT_EQ(durchgaenge, 8u);
        ASSERT_FALSE(h.Rueckfrage.Fragen.empty());
        EXPECT_NE(h.Rueckfrage.Fragen.back().Text.find("Die Kontur konnte nicht vollst\xE4ndig aufgel\xF6st werden!"),
                  std::string::npos)
            << h.Rueckfrage.Fragen.back().Text;
    }
}

TEST(PocketClearing, CutWidthBounds)
{
    struct Fall {
        double Breite;
        bool Angenommen;
        const char* Text;
    };
    const Fall faelle[] = {{0.1, true, ""},
                           {0.09, false, "Bitte Schnittbreite gr\xF6\xDF" "er 0.10 % angeben!"},
                           {100, true, ""},
                           {100.5, false, "Bitte Schnittbreite kleiner oder gleich 100 % angeben!"}};
    for (const Fall& f : faelle) {
        TaschenHost h;
        auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 40, 30));
        sel.TaschenListe = std::make_unique<TEntityListe>(); // an old pocket list
        sel.Schnittbreite = f.Breite;
        // A small width makes many regions: stop at the run question.
        h.Rueckfrage.Antworten = {modal_result::Zweiter};
        BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
        SCOPED_TRACE(f.Breite);
        if (f.Angenommen) {
            EXPECT_EQ(sel.TascheBerechnet, 1);
        } else {
            EXPECT_EQ(sel.TascheBerechnet, 0);
            ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
            const std::string& t = h.Rueckfrage.Fragen[0].Text;
            EXPECT_EQ(t.rfind("Taschen Freir\xE4umen: Ebene 1  Selektion 1\r\r", 0), 0u);
            EXPECT_NE(t.find("Es ist eine ung\xFCltige Schnittbreite angegeben!\r\r"), std::string::npos);
            EXPECT_NE(t.find(f.Text), std::string::npos);
            EXPECT_TRUE(sel.TaschenListe); // the old list stays
        }
    }
}

// The message for too wide a cut asks a language text of its own: in English it must not show
// another message's translation (text 650 is the tool band's "Calculate tool contour").
TEST(PocketClearing, TooWideCutHasALanguageTextOfItsOwn)
{
    class Englisch : public TestRueckfrage {
    public:
        std::string GetSprachText(int Nummer, const std::string& Deutsch) const override
        {
            return Nummer == 650 ? "Calculate tool contour" : Deutsch;
        }
    };
    TaschenHost h;
    Englisch englisch;
    h.Umgebung.Rueckfrage = &englisch;
    auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 40, 30));
    sel.Schnittbreite = 150;
    BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
    ASSERT_EQ(englisch.Fragen.size(), 1u);
    EXPECT_EQ(englisch.Fragen[0].Text.find("Calculate tool contour"), std::string::npos);
    EXPECT_NE(englisch.Fragen[0].Text.find("Bitte Schnittbreite kleiner oder gleich 100 % angeben!"),
              std::string::npos);
}

TEST(PocketClearing, ToolAsWideAsThePocketAsksAndCancelLeavesNoPocket)
{
    TaschenHost h;
    auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 40, 10));
    h.Rueckfrage.Antworten = {modal_result::Zweiter};
    BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
    EXPECT_FALSE(sel.TaschenListe);
    ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u); // no information box follows
    EXPECT_NE(h.Rueckfrage.Fragen[0].Text.find("Werkzeugdurchmesser ist gr\xF6\xDF" "er/gleich wie der Konturdurchmesser!"),
              std::string::npos);
    EXPECT_EQ(h.Rueckfrage.Fragen[0].Knoepfe, (std::vector<std::string>{"Fortsetzen", "Abbrechen"}));
    EXPECT_EQ(h.Rueckfrage.Fragen[0].Standard, modal_result::Zweiter);
    EXPECT_EQ(h.Zaehler.Sanduhren, 0); // the cursor came back
}

TEST(PocketClearing, SingleConfirmationAsksEveryPassAndNoKeepsThePasses)
{
    TaschenHost h;
    h.Umgebung.Einstellungen.CheckBoxFreiraumenEinzelb = true;
    auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 100, 60));
    h.Rueckfrage.Antworten = {modal_result::Erster, modal_result::Zweiter};
    BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
    ASSERT_EQ(h.Rueckfrage.Fragen.size(), 2u);
    for (const auto& f : h.Rueckfrage.Fragen)
        EXPECT_NE(f.Text.find("Einen weiteren Durchgang berechnen?"), std::string::npos);
    ASSERT_TRUE(sel.TaschenListe);
    // Two passes (80 x 40 and 70 x 30) with one link line; after No they still start their chain.
    EXPECT_EQ(sel.TaschenListe->size(), 9u);
    EXPECT_EQ(Ketten(*sel.TaschenListe).size(), 1u);
    EXPECT_LT(sel.TaschenListe->front()->Marke, 0);
}

// Two 40 x 40 rooms joined by a 12 mm wide neck: after the first passes the offset jumps
// across the neck and hands the far room back as a region of its own.
TEntityListe Taille()
{
    TEntityListe l;
    const std::vector<std::pair<Extended, Extended>> p = {{0, 0},  {40, 0},  {40, 14}, {60, 14}, {60, 0}, {100, 0},
                                                          {100, 40}, {60, 40}, {60, 26}, {40, 26}, {40, 40}, {0, 40}};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        l.push_back(Linie(a.first, a.second, b.first, b.second));
    }
    l.front()->Marke = -1;
    return l;
}

// Which rooms of the waisted outline some chain lies in wholly.
std::pair<bool, bool> Raeume(const TEntityListe& Liste)
{
    bool links = false, rechts = false;
    for (const auto& k : Ketten(Liste)) {
        Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
        drawing::EntityListeGrenzen(&k, minX, minY, maxX, maxY);
        links = links || maxX < 41;
        rechts = rechts || minX > 59;
    }
    return {links, rechts};
}

TEST(PocketClearing, WaistedOutlineSplitsIntoRegionsEachWithItsChainStart)
{
    TaschenHost h;
    auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, Taille());
    BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
    ASSERT_TRUE(sel.TaschenListe);
    const auto ketten = Ketten(*sel.TaschenListe);
    EXPECT_GE(ketten.size(), 2u);
    // Both rooms are cleared: some chain lies wholly in the left room, some in the right one.
    const auto [links, rechts] = Raeume(*sel.TaschenListe);
    EXPECT_TRUE(links);
    EXPECT_TRUE(rechts);
}

// Answers No to the questions containing Nein, Yes to every other one.
class AntwortNach : public TestRueckfrage {
public:
    std::string Nein;
    int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int Standard, int L, int O) override
    {
        TestRueckfrage::Frage(Text, Knoepfe, Standard, L, O);
        return Text.find(Nein) != std::string::npos ? modal_result::Zweiter : modal_result::Erster;
    }
};

TEST(PocketClearing, NoToTheRegionQuestionDropsTheRegion)
{
    for (bool ja : {true, false}) {
        TaschenHost h;
        AntwortNach antwort;
        antwort.Nein = ja ? "gibt es nicht" : "Eine Insel innerhalb der Selektion berechnen?";
        h.Umgebung.Rueckfrage = &antwort;
        h.Umgebung.Einstellungen.CheckBoxFreiraumenEinzelb = true;
        auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, Taille());
        BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
        SCOPED_TRACE(ja);
        int inselFragen = 0;
        for (const auto& f : antwort.Fragen)
            inselFragen += f.Text.find("Eine Insel innerhalb der Selektion berechnen?") != std::string::npos;
        EXPECT_GE(inselFragen, 1);
        ASSERT_TRUE(sel.TaschenListe);
        const auto [links, rechts] = Raeume(*sel.TaschenListe);
        EXPECT_TRUE(links);
        EXPECT_EQ(rechts, ja);
    }
}

// No to a further pass of the outer room: the far room handed back before is still cleared and
// put in front; the outer room's passes keep a chain start of their own, so no chain runs from
// one room into the other across the neck.
TEST(PocketClearing, NoToAFurtherPassStillStartsTheRegionsChain)
{
    TaschenHost h;
    AntwortNach antwort;
    antwort.Nein = "Einen weiteren Durchgang berechnen?";
    h.Umgebung.Rueckfrage = &antwort;
    h.Umgebung.Einstellungen.CheckBoxFreiraumenEinzelb = true;
    auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, Taille());
    BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
    ASSERT_TRUE(sel.TaschenListe);
    EXPECT_LT(sel.TaschenListe->front()->Marke, 0);
    const auto ketten = Ketten(*sel.TaschenListe);
    ASSERT_GE(ketten.size(), 2u);
    for (const auto& k : ketten) {
        Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
        drawing::EntityListeGrenzen(&k, minX, minY, maxX, maxY);
        EXPECT_TRUE(maxX < 41 || minX > 59) << minX << " .. " << maxX;
    }
    const auto [links, rechts] = Raeume(*sel.TaschenListe);
    EXPECT_TRUE(links);
    EXPECT_TRUE(rechts);
}

} // namespace
} // namespace veltocam::toolpath::test

namespace veltocam::toolpath::test {
namespace {

// Two discs of radius R, Abstand apart, joined by a bar Steg wide. By default the 10 mm tool
// passes the bar, but the passes after the first do not.
drawing::TEntityListe Hantel(Extended R = 20, Extended Abstand = 60, Extended Steg = 14)
{
    const Extended h = Steg / 2;
    const Extended a = std::asin(h / R) * 180 / M_PIl;
    const Extended x = std::sqrt(R * R - h * h);
    drawing::TEntityListe l;
    l.push_back(Linie(x, -h, Abstand - x, -h));
    l.push_back(Bogen(Abstand, 0, R, 180 + a, 180 - a));
    l.push_back(Linie(Abstand - x, h, x, h));
    l.push_back(Bogen(0, 0, R, a, 360 - a));
    l.front()->Marke = -1;
    return l;
}

TEST(PocketClearing, DiscsJoinedByANarrowBarAreBothClearedWithoutQuestions)
{
    TaschenHost h;
    auto& sel = h.NeueTasche(drawing::kontur_type::G41, knopf::G41B, Hantel());
    BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
    ASSERT_TRUE(sel.TaschenListe);
    EXPECT_TRUE(h.Rueckfrage.Fragen.empty());
    EXPECT_LT(sel.TaschenListe->size(), 200u);
    // Every pass stays in the pocket, clear of the wall by the tool radius.
    for (const auto& e : *sel.TaschenListe) {
        for (const bool ende : {false, true}) {
            Extended px = 0, py = 0;
            ende ? drawing::EntityEndPunkt(*e, px, py) : drawing::EntityStartPunkt(*e, px, py);
            const double d = std::min(std::hypot(double(px), double(py)), std::hypot(double(px) - 60, double(py)));
            EXPECT_TRUE(d <= 15.01 || std::abs(double(py)) <= 2.01) << "(" << double(px) << ", " << double(py) << ")";
        }
    }
    bool links = false, rechts = false;
    for (const auto& k : Ketten(*sel.TaschenListe)) {
        Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
        drawing::EntityListeGrenzen(&k, minX, minY, maxX, maxY);
        links = links || maxX < 20;
        rechts = rechts || minX > 40;
    }
    EXPECT_TRUE(links);
    EXPECT_TRUE(rechts);
}


// The distance of a point from a line, arc or circle, in plain double arithmetic.
double AbstandVonElement(double X, double Y, const TIntDxfEntity& E)
{
    const double x1 = double(E.P1.X), y1 = double(E.P1.Y);
    if (E.Art == drawing::entity_art::Linie) {
        const double dx = double(E.P2.X) - x1, dy = double(E.P2.Y) - y1;
        const double l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((X - x1) * dx + (Y - y1) * dy) / l2, 0.0, 1.0) : 0;
        return std::hypot(X - x1 - t * dx, Y - y1 - t * dy);
    }
    const double r = double(E.P2.X);
    const double w = std::atan2(Y - y1, X - x1) * 180 / M_PI;
    const double von = double(E.P2.Y), weite = std::fmod(double(E.P2.Z) - von + 720, 360);
    if (E.Art == drawing::entity_art::Kreis || weite == 0 || std::fmod(w - von + 720, 360) <= weite)
        return std::abs(std::hypot(X - x1, Y - y1) - r);
    double d = 1e9;
    for (const double a : {von, double(E.P2.Z)})
        d = std::min(d, std::hypot(X - x1 - r * std::cos(a * M_PI / 180), Y - y1 - r * std::sin(a * M_PI / 180)));
    return d;
}

double AbstandVonListe(double X, double Y, const TEntityListe& L)
{
    double d = 1e9;
    for (const auto& e : L)
        d = std::min(d, AbstandVonElement(X, Y, *e));
    return d;
}

TEST(PocketClearing, EveryRegionOfASplitToolPathIsClearedWithItsOwnChainStart)
{
    TaschenHost h("T6");
    // Discs of radius 15, 50 apart, joined by a bar 5 wide: a 6 mm tool cannot pass the bar, so the
    // tool path itself falls into two regions.
    auto& sel = h.NeueTasche(kontur_type::G41, knopf::G41B, Hantel(15, 50, 5));
    BerechneSelectArtKonturFreiParallel(h.Umgebung, h.Fenster, sel, 0, 0);
    ASSERT_TRUE(sel.TaschenListe);
    EXPECT_TRUE(h.Rueckfrage.Fragen.empty());
    const TEntityListe& t = *sel.TaschenListe;
    // Each disc has chains of its own, and no chain runs from one disc into the other.
    bool links = false, rechts = false;
    for (const auto& k : Ketten(t)) {
        Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
        drawing::EntityListeGrenzen(&k, minX, minY, maxX, maxY);
        EXPECT_TRUE(maxX < 20 || minX > 30) << minX << " .. " << maxX;
        links = links || maxX < 20;
        rechts = rechts || minX > 30;
    }
    EXPECT_TRUE(links);
    EXPECT_TRUE(rechts);
    // The tool (radius 3) sweeps every point of both discs that lies 3 or more from the wall (the
    // contour path sweeps the band along the wall), but near the corners where the bar meets the
    // discs.
    const double ecke = std::sqrt(225.0 - 6.25);
    const double ecken[4][2] = {{ecke, -2.5}, {ecke, 2.5}, {50 - ecke, -2.5}, {50 - ecke, 2.5}};
    double offen[2] = {0, 0};
    const double h2 = 0.25;
    for (int scheibe = 0; scheibe < 2; ++scheibe)
        for (double x = -15; x <= 15; x += h2)
            for (double y = -15; y <= 15; y += h2) {
                const double px = 50.0 * scheibe + x;
                if (std::hypot(x, y) >= 15 || AbstandVonListe(px, y, *sel.EntryListe) < 3.05 ||
                    AbstandVonListe(px, y, t) <= 3 + 1e-6)
                    continue;
                offen[scheibe] += h2 * h2;
                double zurEcke = 1e9;
                for (const auto& e : ecken)
                    zurEcke = std::min(zurEcke, std::hypot(px - e[0], y - e[1]));
                EXPECT_LT(zurEcke, 6.5) << "uncut at (" << px << ", " << y << ")";
            }
    EXPECT_LT(offen[0], 5) << "left disc";
    EXPECT_LT(offen[1], 5) << "right disc";
}

} // namespace
} // namespace veltocam::toolpath::test

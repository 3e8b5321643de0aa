#include <gtest/gtest.h>

#include <memory>

#include "contour/editing/object_tools_between.h"
#include "contour/editing/object_tools_close.h"
#include "contour/editing/object_tools_frame.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "toolpath/cnc_types.h"

using namespace veltocam;
using namespace veltocam::contour;
using drawing::Extended;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;

namespace {

std::unique_ptr<TIntDxfEntity> ObLinie(Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    e->P1 = {X1, Y1, 0};
    e->P2 = {X2, Y2, 0};
    return e;
}

std::unique_ptr<TIntDxfEntity> ObKreis(Extended X, Extended Y, Extended R, std::uint8_t Art = drawing::entity_art::Kreis)
{
    auto e = drawing::NeueDxfEntity(Art);
    e->P1 = {X, Y, 0};
    e->P2.X = R;
    return e;
}

void ObErwarte(Extended X, Extended Y, Extended EX, Extended EY)
{
    EXPECT_NEAR(static_cast<double>(X), static_cast<double>(EX), 1e-6);
    EXPECT_NEAR(static_cast<double>(Y), static_cast<double>(EY), 1e-6);
}

void ObErwarteStartEnde(const TIntDxfEntity& E, Extended SX, Extended SY, Extended EX, Extended EY)
{
    Extended x = 0, y = 0;
    drawing::EntityStartPunkt(E, x, y);
    ObErwarte(x, y, SX, SY);
    drawing::EntityEndPunkt(E, x, y);
    ObErwarte(x, y, EX, EY);
}

} // namespace

TEST(ObjectToolsBetween, LineThroughTwoCirclesIsExtendedByTheDefaults)
{
    const auto a = ObKreis(0, 0, 3);
    const auto b = ObKreis(10, 0, 2);
    const TEntityListe l = BerechneMitte(*a, *b, TMitteEingaben{}, 6);
    ASSERT_EQ(l.size(), 1u);
    ObErwarteStartEnde(*l[0], -1, 0, 11, 0);
    EXPECT_EQ(l[0]->LinienBreite, 6);

    TMitteEingaben gedreht;
    gedreht.Um180 = true;
    gedreht.VerlaengernStart = 2;
    const TEntityListe r = BerechneMitte(*a, *b, gedreht, 6);
    ASSERT_EQ(r.size(), 1u);
    ObErwarteStartEnde(*r[0], 12, 0, -1, 0);
}

TEST(ObjectToolsBetween, MiddleOfAntiparallelLinesIsTheirCentreLineInTheFirstDirection)
{
    const auto a = ObLinie(0, 0, 10, 0);
    const auto b = ObLinie(10, 4, 0, 4);
    TMitteEingaben w;
    w.Zwischen = true;
    w.VerlaengernStart = w.VerlaengernEnde = 0;
    const TEntityListe l = BerechneMitte(*a, *b, w, 6);
    ASSERT_EQ(l.size(), 1u);
    ObErwarteStartEnde(*l[0], 0, 2, 10, 2);

    // Offsets move the two ends to the right of the line.
    w.OffsetStart = 1;
    w.OffsetEnde = -1;
    const TEntityListe o = BerechneMitte(*a, *b, w, 6);
    ObErwarteStartEnde(*o[0], 0, 1, 10, 3);
}

TEST(ObjectToolsBetween, ArcTouchesTheLineInItsMiddleAndIsJoinedToTheEnds)
{
    const auto a = ObKreis(0, 2, 1);
    const auto b = ObKreis(10, 2, 1);
    TMitteEingaben w;
    w.AlsBogen = true;
    const TEntityListe l = BerechneMitte(*a, *b, w, 6);
    ASSERT_EQ(l.size(), 3u);
    const TIntDxfEntity& bogen = *l[1];
    ASSERT_EQ(bogen.Art, drawing::entity_art::Bogen);
    EXPECT_EQ(bogen.Richtung, drawing::richtung::Uhrzeiger);
    EXPECT_NEAR(static_cast<double>(bogen.P2.X), 6.0, 1e-9); // half the extended length 12
    ObErwarte(bogen.P1.X, bogen.P1.Y, 5, -4);
    Extended mx = 0, my = 0;
    drawing::EntityMittelPunkt(bogen, mx, my);
    ObErwarte(mx, my, 5, 2);
    Extended x = 0, y = 0;
    drawing::EntityStartPunkt(*l[0], x, y);
    ObErwarte(x, y, -1, 2);
    drawing::EntityEndPunkt(*l[2], x, y);
    ObErwarte(x, y, 11, 2);
    drawing::EntityEndPunkt(*l[0], x, y);
    Extended bx = 0, by = 0;
    drawing::EntityStartPunkt(bogen, bx, by);
    ObErwarte(x, y, bx, by);
}

TEST(ObjectToolsBetween, UFormWithOffsetGivesTwoLegsJoinedAtOneEnd)
{
    const auto a = ObKreis(0, 0, 1);
    const auto b = ObKreis(10, 0, 1);
    TMitteEingaben w;
    w.VerlaengernStart = w.VerlaengernEnde = 0;
    w.UForm = true;
    w.OffsetBeide = 5;
    const TEntityListe l = BerechneMitte(*a, *b, w, 2);
    ASSERT_EQ(l.size(), 3u);
    ObErwarteStartEnde(*l[0], 0, -5, 10, -5);
    ObErwarteStartEnde(*l[1], 10, -5, 10, 5);
    ObErwarteStartEnde(*l[2], 10, 5, 0, 5);
}

TEST(ObjectToolsBetween, DrillPositions)
{
    const auto linie = ObLinie(0, 0, 20, 0);
    const auto kreis = ObKreis(0, 0, 10);
    const auto links = ObLinie(0, 0, 0, 10);
    const auto rechts = ObLinie(10, 0, 10, 10);
    const auto bogen = ObKreis(0, 0, 10, drawing::entity_art::Bogen); // 0..360
    struct Fall {
        const char* Name;
        const TIntDxfEntity* E1;
        const TIntDxfEntity* E2;
        TBohrEingaben W;
        Extended MX, MY;
    };
    const Fall faelle[] = {
        // One line picked twice: D/2 + offset from the foot of the perpendicular, toward the
        // second pick.
        {"line twice", linie.get(), linie.get(), {BohrModus::Maus, 1, 5, 0.05L, 8, 3}, 8, 4},
        {"circle twice outside", kreis.get(), kreis.get(), {BohrModus::Maus, 0, 0, 10, 15, 0}, 13, 0},
        {"circle twice inside", kreis.get(), kreis.get(), {BohrModus::Maus, 0, 0, 10, 5, 0}, 7, 0},
        {"two lines", links.get(), rechts.get(), {BohrModus::Maus, 0, 0.2L, 5, 9.9L, 5}, 5, 5},
        {"line and arc", links.get(), bogen.get(), {BohrModus::Maus, 0, 0.1L, 0, 9, 0}, 5, 0},
        {"through", links.get(), rechts.get(), {BohrModus::Durch, 2, 0, 0, 0, 0}, 7, 5},
        {"between", links.get(), rechts.get(), {BohrModus::Zwischen, 0, 0, 0, 0, 0}, 5, 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const TBohrErgebnis r = BerechneBohr(*f.E1, *f.E2, f.W, 6);
        ObErwarte(r.MX, r.MY, f.MX, f.MY);
    }
    std::unique_ptr<TIntDxfEntity> bohrung;
    SetzeBohrung(bohrung, 8, 4, 6);
    ASSERT_TRUE(bohrung);
    EXPECT_EQ(bohrung->Art, drawing::entity_art::Kreis);
    EXPECT_EQ(bohrung->P2.X, 3);
}

TEST(ObjectToolsFrame, DiameterRangeKindsAndCounts)
{
    std::vector<std::unique_ptr<TIntDxfEntity>> objekte;
    objekte.push_back(ObKreis(0, 0, 5000));       // diameter 10000: in range
    objekte.push_back(ObKreis(0, 0, 5000.001L));  // larger: not
    objekte.push_back(ObKreis(0, 0, 2, drawing::entity_art::Bogen));
    objekte.push_back(ObLinie(0, 0, 1, 1));
    objekte.push_back(drawing::NeueDxfEntity(drawing::entity_art::Text));
    objekte.push_back(drawing::NeueDxfEntity(drawing::entity_art::Punkt));
    std::vector<TIntDxfEntity*> kandidaten;
    for (auto& o : objekte)
        kandidaten.push_back(o.get());
    TRahmenFilter f;
    TRahmenErgebnis r = BerechneRahmen(kandidaten, f, drawing::kontur_type::G40);
    EXPECT_EQ(r.Gefunden, 6);
    EXPECT_EQ(r.Kreise, 2);
    EXPECT_EQ(r.Boegen, 1);
    EXPECT_EQ(r.Geraden, 1);
    EXPECT_EQ(r.Punkte, 1);
    const std::vector<TIntDxfEntity*> erwartet{kandidaten[0], kandidaten[2], kandidaten[3], kandidaten[5]};
    EXPECT_EQ(r.Auswahl, erwartet);

    f.Geraden = f.Punkte = false;
    f.BogenDurchmVon = 5;
    r = BerechneRahmen(kandidaten, f, drawing::kontur_type::G40);
    EXPECT_EQ(r.Auswahl, std::vector<TIntDxfEntity*>{kandidaten[0]});
    EXPECT_EQ(r.Geraden, 1); // counted whatever the filter says
}

TEST(ObjectToolsFrame, DrillingOrderPrefersTheSortCornerWithinTwoTenths)
{
    // From the top left corner (0, 10): a at 10, b at 10.1; "Links oben" takes the higher one.
    auto a = drawing::NeueDxfEntity(drawing::entity_art::Punkt);
    a->P1 = {0, 0, 0};
    auto b = drawing::NeueDxfEntity(drawing::entity_art::Punkt);
    b->P1 = {10.1L, 10, 0};
    b->Marke = 5;
    auto c = ObKreis(10, 4, 0.5L);
    c->Marke = -3;
    const std::vector<TIntDxfEntity*> kandidaten{a.get(), b.get(), c.get()};
    TRahmenFilter f;
    const TRahmenErgebnis gebohrt = BerechneRahmen(kandidaten, f, drawing::kontur_type::Bohren);
    const std::vector<TIntDxfEntity*> erwartet{b.get(), c.get(), a.get()};
    EXPECT_EQ(gebohrt.Auswahl, erwartet);
    EXPECT_EQ(b->Marke, -5); // the first one starts the chain
    EXPECT_EQ(c->Marke, 3);

    // "Links unten" starts at (0, -0.5): a first.
    f.Sortierung = 3;
    EXPECT_EQ(BerechneRahmen(kandidaten, f, drawing::kontur_type::Bohren).Auswahl.front(), a.get());
    // Without drilling the candidate order stays.
    EXPECT_EQ(BerechneRahmen(kandidaten, f, drawing::kontur_type::G41).Auswahl, kandidaten);
}

namespace {

// An open U of three lines: up the left side is missing its top.
drawing::TSelectListData ObU()
{
    drawing::TSelectListData s;
    s.EntryListe = std::make_unique<TEntityListe>();
    s.EntryListe->push_back(ObLinie(0, 10, 0, 0));
    s.EntryListe->push_back(ObLinie(0, 0, 10, 0));
    s.EntryListe->push_back(ObLinie(10, 0, 10, 10));
    s.EntryListe->front()->Marke = -1;
    s.Art = toolpath::selektion_art::Weiter;
    return s;
}

} // namespace

TEST(ObjectToolsClose, OpenUGetsOneLineAndBecomesAClosedContour)
{
    drawing::TSelectListData s = ObU();
    const TEntityListe* liste = s.EntryListe.get();
    TKonturSchliessen walk(s, drawing::kontur_type::G41);
    ASSERT_EQ(walk.OffeneStelle(), 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(walk.WinkelStart()), 90.0);
    int start = 0;
    ASSERT_TRUE(walk.Vorschau(TSchliessenEingaben{}, start));
    EXPECT_EQ(s.EntryListe.get(), liste); // the same list object, refilled
    ASSERT_EQ(s.EntryListe->size(), 4u);
    const TIntDxfEntity& linie = *s.EntryListe->back();
    ObErwarteStartEnde(linie, 10, 10, 0, 10);
    EXPECT_EQ(linie.Typ, drawing::cnc_entity_type::LinieG41);
    EXPECT_EQ(linie.Marke, 0);
    EXPECT_EQ(s.Geschlossen, 1);
    EXPECT_EQ(s.Art, toolpath::selektion_art::Kontur);
    walk.Ja();
    EXPECT_EQ(walk.OffeneStelle(), -1);
    EXPECT_EQ(s.EntryListe->size(), 4u);
}

TEST(ObjectToolsClose, NoLeavesAJointOpenAndEndUndoesOnlyTheJointOnScreen)
{
    // Two gaps: between the first and second line, and from the last back to the first.
    const auto zweiLuecken = [] {
        drawing::TSelectListData s;
        s.EntryListe = std::make_unique<TEntityListe>();
        s.EntryListe->push_back(ObLinie(0, 0, 10, 0));
        s.EntryListe->push_back(ObLinie(10, 2, 10, 10));
        return s;
    };
    {
        drawing::TSelectListData s = zweiLuecken();
        TKonturSchliessen walk(s, drawing::kontur_type::G40);
        ASSERT_EQ(walk.OffeneStelle(), 0);
        int start = 0;
        walk.Vorschau(TSchliessenEingaben{}, start);
        EXPECT_EQ(s.EntryListe->size(), 3u);
        walk.Nein();
        EXPECT_EQ(s.EntryListe->size(), 2u);
        ASSERT_EQ(walk.OffeneStelle(), 1);
        walk.Vorschau(TSchliessenEingaben{}, start);
        EXPECT_EQ(s.EntryListe->size(), 3u);
        walk.Beenden();
        EXPECT_EQ(walk.OffeneStelle(), -1);
        EXPECT_EQ(s.EntryListe->size(), 2u);
        EXPECT_EQ(s.Geschlossen, 0);
    }
    {
        drawing::TSelectListData s = zweiLuecken();
        TKonturSchliessen walk(s, drawing::kontur_type::G40);
        int start = 0;
        walk.Vorschau(TSchliessenEingaben{}, start);
        walk.Ja();
        ASSERT_EQ(walk.OffeneStelle(), 2); // the joint from the last element to the first
        walk.Vorschau(TSchliessenEingaben{}, start);
        EXPECT_EQ(s.EntryListe->size(), 4u);
        walk.Beenden();
        ASSERT_EQ(s.EntryListe->size(), 3u); // the first bridge stays
        ObErwarteStartEnde(*(*s.EntryListe)[1], 10, 0, 10, 2);
    }
}

TEST(ObjectToolsClose, StartArcAloneLeavesTheNextJointOpenAndItsSenseTurns)
{
    drawing::TSelectListData s = ObU();
    TKonturSchliessen walk(s, drawing::kontur_type::G41);
    TSchliessenEingaben w;
    w.Gerade = false;
    w.BogenStart = true;
    w.BogenStartD = 4;
    w.WinkelStart = 180;
    int start = 0;
    ASSERT_TRUE(walk.Vorschau(w, start));
    ASSERT_EQ(s.EntryListe->size(), 4u);
    const TIntDxfEntity& bogen = *s.EntryListe->back();
    ASSERT_EQ(bogen.Art, drawing::entity_art::Bogen);
    ObErwarteStartEnde(bogen, 10, 10, 6, 10);
    ObErwarte(bogen.P1.X, bogen.P1.Y, 8, 10);
    const std::uint8_t sinn = bogen.Richtung;
    w.BogenStartDrehen = true;
    walk.Vorschau(w, start);
    ASSERT_EQ(s.EntryListe->size(), 4u);
    EXPECT_NE(s.EntryListe->back()->Richtung, sinn);
    ObErwarteStartEnde(*s.EntryListe->back(), 10, 10, 6, 10);
    EXPECT_EQ(s.Geschlossen, 0);
    walk.Ja();
    EXPECT_EQ(walk.OffeneStelle(), 3); // from the arc's far end back to the first line

    TSchliessenEingaben keine;
    keine.Gerade = false;
    EXPECT_FALSE(walk.Vorschau(keine, start));
}

TEST(ObjectToolsClose, StartObjectArrowsWrapAroundTheClosedList)
{
    drawing::TSelectListData s = ObU();
    TKonturSchliessen walk(s, drawing::kontur_type::G40);
    int start = -1; // the left arrow at index 0
    walk.Vorschau(TSchliessenEingaben{}, start);
    EXPECT_EQ(start, 3);
    ObErwarteStartEnde(*s.EntryListe->front(), 10, 10, 0, 10);
    EXPECT_EQ((*s.EntryListe)[1]->Marke, 1); // the old first element no longer starts the chain
    start = 4; // the right arrow at the last index
    walk.Vorschau(TSchliessenEingaben{}, start);
    EXPECT_EQ(start, 0);
    ObErwarteStartEnde(*s.EntryListe->front(), 0, 10, 0, 0);
}

TEST(ObjectToolsClose, PresetsAndAngleSteps)
{
    drawing::TEbeneData ebene;
    EXPECT_DOUBLE_EQ(static_cast<double>(SchliessenDurchmesser(ebene)), 12.0);
    ebene.WerkzeugRadius = {3, 5, 0};
    EXPECT_NEAR(static_cast<double>(SchliessenDurchmesser(ebene)), 11.0, 1e-12);
    EXPECT_DOUBLE_EQ(static_cast<double>(SchliessenWinkelSchritt(358, true)), 3.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(SchliessenWinkelSchritt(0, false)), 355.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(SchliessenWinkelSchritt(355, true)), 0.0);
}

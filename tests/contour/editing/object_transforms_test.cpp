#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "contour/editing/edit_history.h"
#include "contour/editing/object_shapes.h"
#include "contour/editing/object_transforms.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

using namespace veltocam;
using namespace veltocam::contour;
using drawing::Extended;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;
namespace entity_art = drawing::entity_art;

namespace {

std::unique_ptr<TIntDxfEntity> TrLinie(double X1, double Y1, double X2, double Y2)
{
    auto e = drawing::NeueDxfEntity(entity_art::Linie);
    e->P1 = {X1, Y1, 0};
    e->P2 = {X2, Y2, 0};
    return e;
}

// Circle, or arc from Start to Ende degrees.
std::unique_ptr<TIntDxfEntity> TrRund(double X, double Y, double R, std::uint8_t Art = entity_art::Kreis,
                                      double Start = 0, double Ende = 360)
{
    auto e = drawing::NeueDxfEntity(Art);
    e->P1 = {X, Y, 0};
    e->P2 = {R, Start, Ende};
    return e;
}

void TrPunktNahe(const drawing::TPunkt3D& P, double X, double Y)
{
    EXPECT_NEAR(static_cast<double>(P.X), X, 1e-9);
    EXPECT_NEAR(static_cast<double>(P.Y), Y, 1e-9);
}

} // namespace

TEST(ObjectTransforms, LaddersStepToTheNextValueAndStopOrWrapAtTheirEnds)
{
    using L = TransformLeiter;
    struct Fall {
        L Leiter;
        double Wert;
        bool Hoch;
        double Erwartet;
    };
    const Fall faelle[] = {
        // Turning step: 0.01 0.1 0.5 1 5 22.5 45 90 180, no wrap.
        {L::DreheUm, 4.5, true, 5},
        {L::DreheUm, 4.5, false, 1},
        {L::DreheUm, 5.0005, false, 1}, // typed near a step counts as that step
        {L::DreheUm, 200, false, 180},
        {L::DreheUm, 0.005, true, 0.01},
        {L::DreheUm, 22.5, true, 45},
        {L::DreheUm, 0.01, false, 0.01},
        {L::DreheUm, 180, true, 180},
        // Move step: 0.001 0.01 0.1 0.5 1 5 10 50 100, no wrap.
        {L::VerschiebeXY, 0.1, true, 0.5},
        {L::VerschiebeXY, 0.1, false, 0.01},
        {L::VerschiebeXY, 0.1005, false, 0.1},
        {L::VerschiebeXY, 0.10005, false, 0.01},
        {L::VerschiebeXY, 0.001, false, 0.001},
        {L::VerschiebeXY, 100, true, 100},
        {L::VerschiebeXY, 70, false, 50},
        // Mouse raster: 0 0.001 0.01 0.1 0.2 0.5 1 5 10 50 100, wraps.
        {L::Raster, 0.2, false, 0.1},
        {L::Raster, 0.001, false, 0},
        {L::Raster, 0, false, 100},
        {L::Raster, 100, true, 0},
        {L::Raster, 0, true, 0.001},
        {L::Raster, 0.1, true, 0.2},
        {L::Raster, 300, false, 100},
        // A value typed exactly on a threshold: the field holds a double, the thresholds are
        // read at the field's precision.
        {L::DreheUm, 179.999, true, 179.999},
        {L::DreheUm, 0.499, true, 1},
        {L::DreheUm, 5.001, false, 1},
        {L::DreheUm, 180.001, false, 90},
        {L::VerschiebeXY, 99.999, true, 99.999},
        {L::VerschiebeXY, 100.001, false, 50},
        {L::Raster, 99.999, true, 0},
        {L::Raster, 0.2001, false, 0.1},
        {L::Raster, 0.001001, false, 0},
        {L::Raster, 0.000009, false, 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(f.Leiter) << " " << f.Wert << (f.Hoch ? " up" : " down"));
        EXPECT_NEAR(static_cast<double>(LeiterSchritt(f.Leiter, f.Wert, f.Hoch)), f.Erwartet, 1e-12);
    }
}

TEST(ObjectTransforms, AccumulatedLabelsReadTheirTextAndWrapTurns)
{
    // 80 steps of 5 degrees to the left: 400 shows as 40.
    Extended a = LabelWert("Ver\xE4ndert", 6);
    EXPECT_EQ(a, 0);
    for (int i = 0; i < 80; ++i)
        a = DrehungAufsummiert(LabelWert(LabelZahl(a) + " \xB0    ", 6), 5);
    EXPECT_EQ(LabelZahl(a), "40.0000");
    // "Rechts" with Shift and step 4.5 from "Verändert": -45.
    EXPECT_EQ(LabelZahl(DrehungAufsummiert(LabelWert("Ver\xE4ndert", 6), -45)), "-45.0000");
    EXPECT_EQ(LabelZahl(DrehungAufsummiert(-350, -20)), "-10.0000");
    // A move label: "Verändert" without " mm" is no number either.
    EXPECT_EQ(LabelWert("Ver\xE4ndert", 3), 0);
    EXPECT_EQ(LabelWert("-1.0000 mm", 3), -1);
    EXPECT_EQ(LabelZahl(0), "0.0000");
}

TEST(ObjectTransforms, StretchRuleGivesFactorOrRefusal)
{
    struct Fall {
        double Prozent;
        TDehnung::Ergebnis Art;
        double Faktor;
    };
    const Fall faelle[] = {{0, TDehnung::Nichts, 1},       {100, TDehnung::Dehnen, 2},
                           {-50, TDehnung::Dehnen, 0.5},   {-99.9, TDehnung::Dehnen, 0.001},
                           {-100, TDehnung::Unmoeglich, 1}, {-99.95, TDehnung::Unmoeglich, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Prozent);
        const TDehnung d = DehnungAusProzent(f.Prozent);
        EXPECT_EQ(d.Art, f.Art);
        EXPECT_NEAR(static_cast<double>(d.Faktor), f.Faktor, 1e-12);
    }
}

TEST(ObjectTransforms, SingleArcTurnsAboutItsCentreLineWithArcAboutTheirBox)
{
    TEntityListe l;
    l.push_back(TrLinie(0, 0, 10, 0));
    l.push_back(TrRund(20, 0, 5, entity_art::Bogen, 0, 90));
    l.push_back(TrLinie(100, 100, 110, 100));
    std::vector<TIntDxfEntity*> vorher;
    TObjektTransform drehe;
    drehe.Winkel = 90;

    // The arc alone: its centre stays, its angles turn.
    auto paare = TransformiereZeilen(l, {1}, drehe, [&](TIntDxfEntity* e) { vorher.push_back(e); });
    TrPunktNahe(l[1]->P1, 20, 0);
    EXPECT_NEAR(static_cast<double>(l[1]->P2.Y), 90, 1e-9);
    EXPECT_NEAR(static_cast<double>(l[1]->P2.Z), 180, 1e-9);
    ASSERT_EQ(paare.size(), 1u);
    EXPECT_EQ(paare[0].Index, 1);
    EXPECT_NEAR(static_cast<double>(paare[0].Kopie->P2.Y), 0, 1e-9);
    EXPECT_EQ(vorher, std::vector<TIntDxfEntity*>{l[1].get()});

    // Line and arc (the arc now spans 90..180: x 15..20, y 0..5) turn about the box 0..20 x 0..5,
    // centre (10, 2.5); the unmarked line stays.
    paare = TransformiereZeilen(l, {0, 1}, drehe, nullptr);
    TrPunktNahe(l[0]->P1, 12.5, -7.5);
    TrPunktNahe(l[0]->P2, 12.5, 2.5);
    TrPunktNahe(l[1]->P1, 12.5, 12.5);
    TrPunktNahe(l[2]->P1, 100, 100);
    ASSERT_EQ(paare.size(), 2u);
    EXPECT_EQ(paare[0].Index, 0);
    EXPECT_EQ(paare[1].Index, 1);
    TrPunktNahe(paare[0].Kopie->P1, 0, 0);

    // The pairs are what the history needs: one undo restores both.
    TVerlaufListen v;
    v.VerlaufZurueckAdd("Objekt/e drehen", verlauf_art::MehrereGeaendert, true, 0, 0, nullptr, std::move(paare));
    v.Rueckgaengig(l);
    TrPunktNahe(l[0]->P2, 10, 0);
    TrPunktNahe(l[1]->P1, 20, 0);
}

TEST(ObjectTransforms, MoveMirrorAndStretchTheMarkedRows)
{
    TEntityListe l;
    l.push_back(TrRund(10, 10, 2, entity_art::Bogen, 0, 90));
    l.push_back(TrLinie(0, 0, 10, 0));
    l.push_back(TrLinie(0, 0, 0, 10));

    TObjektTransform t;
    t.Art = TObjektTransform::Verschieben;
    t.DY = -1;
    TransformiereZeilen(l, {0, 1}, t, nullptr);
    TrPunktNahe(l[0]->P1, 10, 9);
    TrPunktNahe(l[1]->P2, 10, -1);
    TrPunktNahe(l[2]->P2, 0, 10);

    // A single arc mirrors about its own centre: only its direction and angles change.
    t.Art = TObjektTransform::Spiegeln;
    t.InX = true;
    const auto richtung = l[0]->Richtung;
    TransformiereZeilen(l, {0}, t, nullptr);
    TrPunktNahe(l[0]->P1, 10, 9);
    EXPECT_NE(l[0]->Richtung, richtung);
    // So does a circle, which turns its sense of travel round; depths stay depths.
    TEntityListe kreis;
    kreis.push_back(TrRund(3, 4, 2));
    kreis[0]->Richtung = drawing::richtung::Gegenuhrzeiger;
    kreis[0]->P1.Z = -5;
    kreis.push_back(TrLinie(0, 0, 1, 0));
    kreis[1]->P1.Z = -2;
    kreis[1]->P2.Z = -3;
    t.InX = false;
    TransformiereZeilen(kreis, {0}, t, nullptr);
    TrPunktNahe(kreis[0]->P1, 3, 4);
    EXPECT_EQ(kreis[0]->Richtung, drawing::richtung::Uhrzeiger);
    EXPECT_EQ(kreis[0]->P1.Z, -5);
    TransformiereZeilen(kreis, {0, 1}, t, nullptr);
    TrPunktNahe(kreis[1]->P2, 1, 6);
    EXPECT_EQ(kreis[1]->P1.Z, -2);
    EXPECT_EQ(kreis[1]->P2.Z, -3);
    t.InX = true;

    // -50 % halves the two lines about the centre of their box (0..10 x -1..10).
    t.Art = TObjektTransform::Dehnen;
    t.Faktor = DehnungAusProzent(-50).Faktor;
    TransformiereZeilen(l, {1, 2}, t, nullptr);
    TrPunktNahe(l[1]->P1, 2.5, 1.75);
    TrPunktNahe(l[1]->P2, 7.5, 1.75);
    TrPunktNahe(l[2]->P2, 2.5, 7.25);
}

TEST(ObjectShapes, InsertPositionAndCornerProposal)
{
    EXPECT_EQ(FormEinfuegePosition({}, 0), 0);
    EXPECT_EQ(FormEinfuegePosition({}, 5), 5);
    EXPECT_EQ(FormEinfuegePosition({2, 4}, 5), 3);

    struct Fall {
        bool W1;
        double D1;
        bool W2;
        double D2;
        double Erwartet;
    };
    const Fall faelle[] = {{true, 10, true, 6, 11}, {false, 10, true, 8, 8.8}, {false, 10, false, 8, 12},
                           {true, 0, true, 8, 12}};
    for (const Fall& f : faelle)
        EXPECT_NEAR(static_cast<double>(EckenDurchmesserVorschlag(f.W1, f.D1, f.W2, f.D2)), f.Erwartet, 1e-12);
}

TEST(ObjectShapes, ClosingJoinsCirclesChainsAndArcs)
{
    // Three circles: the triangle of their centres in table order; the unmarked row is passed.
    TEntityListe l;
    l.push_back(TrRund(0, 0, 1));
    l.push_back(TrLinie(50, 50, 60, 50));
    l.push_back(TrRund(10, 0, 2));
    l.push_back(TrRund(0, 10, 3));
    TSchliessenErgebnis r = SchliesseOffeneEnden(l, {0, 2, 3});
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(r.NeueZeilen, (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(r.Markiert, (std::vector<int>{0, 1, 3, 4, 5, 6}));
    TrPunktNahe(l[1]->P1, 0, 0);
    TrPunktNahe(l[1]->P2, 10, 0);
    TrPunktNahe(l[4]->P1, 10, 0);
    TrPunktNahe(l[4]->P2, 0, 10);
    TrPunktNahe(l[6]->P1, 0, 10);
    TrPunktNahe(l[6]->P2, 0, 0);
    EXPECT_EQ(l[6]->Art, entity_art::Linie);
    EXPECT_EQ(l[6]->Kennung, FormNeuKennung);
    EXPECT_EQ(l[6]->AnzeigeFarbe, FormNeuFarbe);
    EXPECT_EQ(l[6]->P2.Z, 0);

    // An open chain of lines: one line between its two free ends.
    TEntityListe kette;
    kette.push_back(TrLinie(0, 0, 10, 0));
    kette.push_back(TrLinie(10, 0, 10, 10));
    kette.push_back(TrLinie(10, 10, 0, 10));
    r = SchliesseOffeneEnden(kette, {0, 1, 2});
    ASSERT_EQ(r.NeueZeilen, std::vector<int>{1});
    TrPunktNahe(kette[1]->P1, 0, 10);
    TrPunktNahe(kette[1]->P2, 0, 0);
    // Now closed: nothing more.
    r = SchliesseOffeneEnden(kette, {0, 1, 2, 3});
    EXPECT_TRUE(r.NeueZeilen.empty());
    EXPECT_EQ(kette.size(), 4u);

    // A single arc gets its chord from its end to its start.
    TEntityListe bogen;
    bogen.push_back(TrRund(0, 0, 5, entity_art::Bogen, 0, 90));
    r = SchliesseOffeneEnden(bogen, {0});
    ASSERT_EQ(bogen.size(), 2u);
    TrPunktNahe(bogen[1]->P1, 0, 5);
    TrPunktNahe(bogen[1]->P2, 5, 0);
}

TEST(ObjectShapes, CornerPairsAreTurnedToMeetAndMeasured)
{
    struct Fall {
        const char* Name;
        double A[4];
        double C[4];
        bool Gefunden, Behandeln;
        double Winkel;
        int Seite;
    };
    const Fall faelle[] = {
        {"left turn", {0, 0, 10, 0}, {10, 0, 10, 10}, true, true, 90, 1},
        {"right turn", {0, 0, 10, 0}, {10, 0, 10, -10}, true, true, 90, 2},
        {"straight", {0, 0, 10, 0}, {10, 0, 20, 0}, true, false, 180, 1},
        {"one degree", {0, 0, 10, 0}, {10, 0, 20, 0.17455}, true, false, 179, 1},
        {"both reversed", {10, 0, 0, 0}, {10, 10, 10, 0}, true, true, 90, 1},
        {"apart", {0, 0, 10, 0}, {10, 1, 10, 10}, false, false, 180, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        auto a = TrLinie(f.A[0], f.A[1], f.A[2], f.A[3]);
        auto c = TrLinie(f.C[0], f.C[1], f.C[2], f.C[3]);
        const TEckenPaar p = EckenPaarAusrichten(*a, *c);
        EXPECT_EQ(p.Gefunden, f.Gefunden);
        EXPECT_EQ(p.Behandeln, f.Behandeln);
        EXPECT_NEAR(static_cast<double>(p.Winkel), f.Winkel, 0.01);
        EXPECT_EQ(p.Seite, f.Seite);
        if (p.Gefunden) {
            EXPECT_TRUE(drawing::PunktGleich(a->P2.X, a->P2.Y, c->P1.X, c->P1.Y, 0.1L));
        }
    }
}

TEST(ObjectShapes, OneUndoTakesBackAWholeCornerRun)
{
    // Two corners of a chain of three lines, each with an inserted element and two changed lines.
    TEntityListe l;
    l.push_back(TrLinie(0, 0, 10, 0));
    l.push_back(TrLinie(10, 0, 10, 10));
    l.push_back(TrLinie(10, 10, 0, 10));
    std::vector<TVerlaufPaar> hinzu, geaendert;
    const auto ecke = [&](int s, int m) {
        geaendert.insert(geaendert.begin(), {KopiereElement(*l[static_cast<std::size_t>(s)]), s});
        geaendert.insert(geaendert.begin(), {KopiereElement(*l[static_cast<std::size_t>(m)]), m + 1});
        l[static_cast<std::size_t>(s)]->P2.X -= 1;
        l[static_cast<std::size_t>(m)]->P1.Y += 1;
        l.insert(l.begin() + s + 1, TrRund(9, 1, 1, entity_art::Bogen, 270, 0));
        hinzu.insert(hinzu.begin(), {nullptr, s + 1});
    };
    ecke(0, 1);
    ecke(2, 3);
    ASSERT_EQ(l.size(), 5u);
    TVerlaufListen v;
    EckenLaufAufzeichnen(v, "Objekt/e Ecken", std::move(hinzu), std::move(geaendert), 3, 4);
    ASSERT_EQ(v.Zurueck().size(), 2u);
    EXPECT_EQ(v.Zurueck()[0].Art, verlauf_art::MehrereGeaendert);
    EXPECT_EQ(v.Zurueck()[0].Gruppe, 1);
    EXPECT_EQ(v.Zurueck()[1].Art, verlauf_art::MehrereHinzugefuegt);
    v.Rueckgaengig(l);
    EXPECT_TRUE(v.Zurueck().empty());
    ASSERT_EQ(l.size(), 3u);
    TrPunktNahe(l[0]->P2, 10, 0);
    TrPunktNahe(l[1]->P1, 10, 0);
    TrPunktNahe(l[1]->P2, 10, 10);
    TrPunktNahe(l[2]->P1, 10, 10);
    // Nothing made: nothing recorded.
    EckenLaufAufzeichnen(v, "Objekt/e Ecken", {}, {}, 0, 0);
    EXPECT_TRUE(v.Zurueck().empty());
}

TEST(ObjectTransforms, RowsThatNameNoElementAreLeftOut)
{
    TEntityListe l;
    l.push_back(TrLinie(0, 0, 10, 0));
    l.push_back(TrLinie(0, 5, 10, 5));
    TObjektTransform t;
    t.Art = TObjektTransform::Verschieben;
    t.DX = 1;
    // A row twice, one past the end and a negative one: only row 1 moves, once.
    const auto paare = TransformiereZeilen(l, {1, 2, 1, -1}, t, nullptr);
    ASSERT_EQ(paare.size(), 1u);
    EXPECT_EQ(paare[0].Index, 1);
    TrPunktNahe(l[1]->P1, 1, 5);
    TrPunktNahe(l[0]->P1, 0, 0);
    EXPECT_EQ(GueltigeZeilen({3, 0, 3, 1}, 2), (std::vector<int>{0, 1}));
}

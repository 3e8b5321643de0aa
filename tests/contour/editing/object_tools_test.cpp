#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "contour/editing/object_tools_corner.h"
#include "contour/editing/object_tools_duplicate.h"
#include "contour/editing/object_tools_shapes.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

using namespace veltocam;
using namespace veltocam::contour;
using drawing::Extended;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;

namespace {

TIntDxfEntity* OtLinie(TEntityListe& Liste, Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    e->P1 = {X1, Y1, 0};
    e->P2 = {X2, Y2, 0};
    e->Typ = drawing::cnc_entity_type::LinieG41;
    Liste.push_back(std::move(e));
    return Liste.back().get();
}

struct OtPunkt {
    Extended X = 0;
    Extended Y = 0;
};

OtPunkt OtStart(const TIntDxfEntity& E)
{
    OtPunkt p;
    drawing::EntityStartPunkt(E, p.X, p.Y);
    return p;
}

OtPunkt OtEnde(const TIntDxfEntity& E)
{
    OtPunkt p;
    drawing::EntityEndPunkt(E, p.X, p.Y);
    return p;
}

void OtErwartePunkt(const OtPunkt& P, Extended X, Extended Y)
{
    EXPECT_NEAR(static_cast<double>(P.X), static_cast<double>(X), 1e-6);
    EXPECT_NEAR(static_cast<double>(P.Y), static_cast<double>(Y), 1e-6);
}

// Every element starts where the one before ends, the last closing onto the first.
void OtErwarteGeschlossen(const TEntityListe& L)
{
    for (std::size_t i = 0; i < L.size(); ++i) {
        const OtPunkt e = OtEnde(*L[i]);
        const OtPunkt s = OtStart(*L[(i + 1) % L.size()]);
        EXPECT_LT(static_cast<double>(drawing::Abstand(e.X, e.Y, s.X, s.Y)), 1e-6) << "joint after " << i;
    }
}

// A left turn of 90 degrees at the origin: east along y = 0, then north along x = 0.
struct OtEckFixture {
    TEntityListe Liste;
    TIntDxfEntity* E1 = OtLinie(Liste, -20, 0, 0, 0);
    TIntDxfEntity* E2 = OtLinie(Liste, 0, 0, 0, 20);
    TEcke Ecke() { return TEcke{&Liste, E1, E2, 1, false, drawing::kontur_type::G41}; }
};

} // namespace

TEST(ObjectToolsCorner, ReliefAndRoundingOfARightAngle)
{
    const Extended a = 10 * std::sqrt(Extended(0.5)); // D x 0.7071
    struct Fall {
        int Richtung;
        EckenArt Art;
        OtPunkt Ende1, Start2, Mitte;
    };
    const Fall faelle[] = {
        {1, EckenArt::Halbkreis, {-10, 0}, {0, 0}, {-5, 0}},
        {2, EckenArt::Halbkreis, {-a, 0}, {0, a}, {-a / 2, a / 2}},
        {3, EckenArt::Halbkreis, {0, 0}, {0, 10}, {0, 5}},
        {0, EckenArt::Verrunden, {-5, 0}, {0, 5}, {-5, 5}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Richtung);
        OtEckFixture fx;
        TEckenBearbeitung ecke(fx.Ecke());
        EXPECT_DOUBLE_EQ(static_cast<double>(ecke.EckWinkel()), 90.0);
        ASSERT_TRUE(ecke.Vorschau(10, f.Richtung, f.Art));
        ASSERT_EQ(fx.Liste.size(), 3u);
        const TIntDxfEntity& bogen = *fx.Liste[1];
        EXPECT_EQ(&bogen, ecke.EckElement());
        EXPECT_EQ(bogen.Art, drawing::entity_art::Bogen);
        EXPECT_NEAR(static_cast<double>(bogen.P2.X), 5.0, 1e-9);
        OtErwartePunkt({bogen.P1.X, bogen.P1.Y}, f.Mitte.X, f.Mitte.Y);
        OtErwartePunkt(OtEnde(*fx.E1), f.Ende1.X, f.Ende1.Y);
        OtErwartePunkt(OtStart(*fx.E2), f.Start2.X, f.Start2.Y);
        // The arc runs from the new end of the first line to the new start of the second,
        // counter-clockwise like the left turn, and keeps the G41 compensation.
        OtErwartePunkt(OtStart(bogen), f.Ende1.X, f.Ende1.Y);
        OtErwartePunkt(OtEnde(bogen), f.Start2.X, f.Start2.Y);
        EXPECT_EQ(bogen.Richtung, drawing::richtung::Gegenuhrzeiger);
        EXPECT_EQ(bogen.Typ, drawing::cnc_entity_type::BogenG3G41);
    }
}

TEST(ObjectToolsCorner, HalfCircleOfDirectionTwoHasTheCornerInItsMiddle)
{
    OtEckFixture fx;
    TEckenBearbeitung ecke(fx.Ecke());
    ASSERT_TRUE(ecke.Vorschau(10, 2, EckenArt::Halbkreis));
    const TIntDxfEntity& b = *fx.Liste[1];
    Extended mx = 0, my = 0;
    drawing::EntityMittelPunkt(b, mx, my);
    // The relief circle is centred on the bisector inside the corner and the middle of the half
    // circle is the corner point itself.
    EXPECT_NEAR(static_cast<double>(b.P1.X), -static_cast<double>(b.P1.Y), 1e-9);
    EXPECT_NEAR(static_cast<double>(mx), 0.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(my), 0.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(drawing::BogenOeffnungswinkel(b.P2.Y, b.P2.Z)), 180.0, 1e-6);
}

TEST(ObjectToolsCorner, EveryPreviewStartsFromTheCornerAndCancelRestoresOnlyTheCurrentCorner)
{
    // An open square path: two corners, the first accepted, the second cancelled.
    TEntityListe liste;
    TIntDxfEntity* a = OtLinie(liste, 0, 0, 30, 0);
    TIntDxfEntity* b = OtLinie(liste, 30, 0, 30, 30);
    TIntDxfEntity* c = OtLinie(liste, 30, 30, 0, 30);
    {
        TEckenBearbeitung ecke(TEcke{&liste, a, b, 1, false, drawing::kontur_type::G41});
        ASSERT_TRUE(ecke.Vorschau(6, 1, EckenArt::Halbkreis));
        ASSERT_TRUE(ecke.Vorschau(6, 3, EckenArt::Halbkreis));
        ASSERT_EQ(liste.size(), 4u); // one arc, not two
        OtErwartePunkt(OtEnde(*a), 30, 0); // direction 1 was undone
        OtErwartePunkt(OtStart(*b), 30, 6);
        ecke.Uebernehmen();
        EXPECT_EQ(ecke.EckElement()->AnzeigeFarbe, -1);
    }
    ASSERT_EQ(liste.size(), 4u);
    {
        TEckenBearbeitung ecke(TEcke{&liste, b, c, 3, false, drawing::kontur_type::G41});
        ASSERT_TRUE(ecke.Vorschau(6, 0, EckenArt::Verrunden));
        EXPECT_EQ(liste.size(), 5u);
        ecke.Verwerfen();
    }
    ASSERT_EQ(liste.size(), 4u);
    OtErwartePunkt(OtStart(*b), 30, 6);
    OtErwartePunkt(OtEnde(*b), 30, 30);
    OtErwartePunkt(OtStart(*c), 30, 30);
    EXPECT_EQ(liste[1]->Art, drawing::entity_art::Bogen);
}

TEST(ObjectToolsCorner, NoResultWithoutDiameterOrWithAnImpossibleDirection)
{
    OtEckFixture fx;
    TEckenBearbeitung ecke(fx.Ecke());
    // D 15 is too long for neither line (20 >= 15.1) but 19.95 leaves less than 0.1.
    EXPECT_TRUE(ecke.RichtungMoeglich(1, 15));
    EXPECT_FALSE(ecke.RichtungMoeglich(1, 19.95L));
    EXPECT_FALSE(ecke.RichtungMoeglich(3, 19.95L));
    EXPECT_TRUE(ecke.RichtungMoeglich(2, 19.9L));
    EXPECT_FALSE(ecke.RichtungMoeglich(2, 19.95L));
    EXPECT_FALSE(ecke.Vorschau(0, 1, EckenArt::Halbkreis));
    EXPECT_FALSE(ecke.Vorschau(10, 0, EckenArt::Halbkreis));
    EXPECT_FALSE(ecke.Vorschau(19.95L, 1, EckenArt::Halbkreis));
    EXPECT_EQ(fx.Liste.size(), 2u);
    OtErwartePunkt(OtEnde(*fx.E1), 0, 0);
    OtErwartePunkt(OtStart(*fx.E2), 0, 0);

    // Rounding a straight joint would give an arc of no sweep (a full circle): nothing is made.
    TEntityListe gerade;
    TIntDxfEntity* g1 = OtLinie(gerade, -20, 0, 0, 0);
    TIntDxfEntity* g2 = OtLinie(gerade, 0, 0, 20, 0);
    TEckenBearbeitung knick(TEcke{&gerade, g1, g2, 1, false, drawing::kontur_type::G41});
    EXPECT_FALSE(knick.Vorschau(10, 0, EckenArt::Verrunden));
    EXPECT_EQ(gerade.size(), 2u);
    OtErwartePunkt(OtEnde(*g1), 0, 0);
}

TEST(ObjectToolsCorner, RightTurnOfAG42ContourGivesAClockwiseArc)
{
    TEntityListe liste;
    TIntDxfEntity* e1 = OtLinie(liste, -20, 0, 0, 0);
    TIntDxfEntity* e2 = OtLinie(liste, 0, 0, 0, -20);
    e1->Typ = e2->Typ = drawing::cnc_entity_type::LinieG42;
    TEckenBearbeitung ecke(TEcke{&liste, e1, e2, 1, false, drawing::kontur_type::G42});
    EXPECT_DOUBLE_EQ(static_cast<double>(ecke.EckWinkel()), 90.0);
    ASSERT_TRUE(ecke.Vorschau(10, 0, EckenArt::Verrunden));
    const TIntDxfEntity& b = *liste[1];
    EXPECT_EQ(b.Richtung, drawing::richtung::Uhrzeiger);
    EXPECT_EQ(b.Typ, drawing::cnc_entity_type::BogenG2G42);
    OtErwartePunkt(OtStart(b), -5, 0);
    OtErwartePunkt(OtEnde(b), 0, -5);
}

TEST(ObjectToolsShapes, HexagonAroundItsCentreHasItsCornersAtTheSideLength)
{
    TNEckEingaben e;
    e.Anzahl = 6;
    e.Seite1 = e.Seite2 = 10;
    e.Mittelpunkt = true;
    e.X = 5;
    e.Y = 7;
    e.StartWinkel = 30;
    const TEntityListe l = ErstelleNEck(e);
    ASSERT_EQ(l.size(), 6u);
    OtErwarteGeschlossen(l);
    for (const auto& s : l) {
        EXPECT_NEAR(static_cast<double>(drawing::Abstand(s->P1.X, s->P1.Y, 5, 7)), 10.0, 1e-9);
        EXPECT_NEAR(static_cast<double>(drawing::Abstand(s->P1.X, s->P1.Y, s->P2.X, s->P2.Y)), 10.0, 1e-9);
    }
}

TEST(ObjectToolsShapes, RectangleAndTheClockwiseFormAfterTheStartAngleShift)
{
    TNEckEingaben e;
    e.Anzahl = 4;
    e.Seite1 = 60;
    e.Seite2 = 30;
    const TEntityListe links = ErstelleNEck(e);
    ASSERT_EQ(links.size(), 4u);
    OtErwartePunkt(OtEnde(*links[0]), 60, 0);
    OtErwartePunkt(OtEnde(*links[1]), 60, 30);
    OtErwartePunkt(OtEnde(*links[2]), 0, 30);
    OtErwarteGeschlossen(links);

    e.Linksrum = false;
    e.StartWinkel = NEckStartWinkelNachRichtungswechsel(e.StartWinkel, 4, false);
    EXPECT_DOUBLE_EQ(static_cast<double>(e.StartWinkel), 90.0);
    e.Seite1 = e.Seite2 = 30;
    const TEntityListe rechts = ErstelleNEck(e);
    ASSERT_EQ(rechts.size(), 4u);
    // Clockwise from the origin: up, then right.
    OtErwartePunkt(OtEnde(*rechts[0]), 0, 30);
    OtErwartePunkt(OtEnde(*rechts[1]), 30, 30);
    EXPECT_DOUBLE_EQ(static_cast<double>(NEckStartWinkelNachRichtungswechsel(90, 4, true)), 0.0);
}

TEST(ObjectToolsShapes, PolygonNeedsThreeCornersAndPositiveSides)
{
    TNEckEingaben e;
    e.Anzahl = 2;
    EXPECT_TRUE(ErstelleNEck(e).empty());
    e.Anzahl = 5;
    e.Seite1 = 0;
    EXPECT_TRUE(ErstelleNEck(e).empty());
}

TEST(ObjectToolsShapes, SquareWithHalfSideRadiusBecomesFourQuarterArcs)
{
    TNEckEingaben e;
    e.Seite1 = e.Seite2 = 10;
    e.Radius = 5;
    const TEntityListe l = ErstelleNEck(e);
    ASSERT_EQ(l.size(), 4u);
    for (const auto& s : l) {
        EXPECT_EQ(s->Art, drawing::entity_art::Bogen);
        EXPECT_NEAR(static_cast<double>(drawing::BogenOeffnungswinkel(s->P2.Y, s->P2.Z)), 90.0, 1e-6);
        EXPECT_EQ(s->Richtung, drawing::richtung::Gegenuhrzeiger);
    }
    OtErwarteGeschlossen(l);
}

TEST(ObjectToolsShapes, RoundingKeepsCornersSharpWhereTheArcDoesNotFit)
{
    TNEckEingaben e;
    e.Seite1 = 60;
    e.Seite2 = 4; // tangent points of radius 5 lie beyond the short sides
    e.Radius = 5;
    const TEntityListe l = ErstelleNEck(e);
    ASSERT_EQ(l.size(), 4u);
    for (const auto& s : l)
        EXPECT_EQ(s->Art, drawing::entity_art::Linie);

    e.Seite2 = 30;
    e.Radius = 2;
    const TEntityListe r = ErstelleNEck(e);
    ASSERT_EQ(r.size(), 8u);
    OtErwarteGeschlossen(r);
}

TEST(ObjectToolsShapes, RoundingLeavesStraightJointsAlone)
{
    // A 20 x 10 rectangle whose bottom side is split in two collinear lines.
    TEntityListe l;
    OtLinie(l, 0, 0, 10, 0);
    OtLinie(l, 10, 0, 20, 0);
    OtLinie(l, 20, 0, 20, 10);
    OtLinie(l, 20, 10, 0, 10);
    OtLinie(l, 0, 10, 0, 0);
    RundeEckenEntryList(l, 2);
    int boegen = 0;
    for (const auto& s : l) {
        if (s->Art != drawing::entity_art::Bogen)
            continue;
        ++boegen;
        EXPECT_NEAR(static_cast<double>(drawing::BogenOeffnungswinkel(s->P2.Y, s->P2.Z)), 90.0, 1e-6);
    }
    EXPECT_EQ(boegen, 4);
    OtErwarteGeschlossen(l);
}

TEST(ObjectToolsShapes, FreeContourLinesCarryTheContourValuesAndGoInAtTheIndex)
{
    TEntityListe sicherung;
    OtLinie(sicherung, 0, 0, 5, 0);
    OtLinie(sicherung, 5, 0, 5, 5);
    TEntityListe ziel;
    OtLinie(ziel, 99, 99, 98, 98); // a stale earlier preview
    TNEckEingaben e;
    e.Anzahl = 3;
    e.Seite1 = 10;
    e.X = 5;
    const TKonturLinienWerte w{drawing::cnc_entity_type::LinieG42, 2, -4};
    TEntityListe neu = ErstelleNEck(e, &w);
    ASSERT_EQ(neu.size(), 3u);
    EXPECT_EQ(neu[0]->Marke, -4);
    EXPECT_EQ(neu[1]->Marke, 4);
    EXPECT_EQ(neu[2]->Typ, drawing::cnc_entity_type::LinieG42);
    EXPECT_EQ(neu[2]->EinstiegTyp, 2);
    FuegeInZielListeEin(ziel, sicherung, 1, std::move(neu));
    ASSERT_EQ(ziel.size(), 5u);
    OtErwartePunkt(OtStart(*ziel[0]), 0, 0);
    OtErwartePunkt(OtStart(*ziel[1]), 5, 0);
    OtErwartePunkt(OtStart(*ziel[4]), 5, 0);
    EXPECT_EQ(ziel[4]->P2.Y, 5);
}

TEST(ObjectToolsShapes, EllipseStartsAtTheGivenPointOrLiesAroundTheCentre)
{
    TEllipseEingaben e;
    e.X = 100;
    e.Y = 50;
    TEntityListe start;
    ASSERT_TRUE(ErstelleEllipse(e, start));
    ASSERT_FALSE(start.empty());
    EXPECT_LE(start.size(), 50u);
    OtErwartePunkt(OtStart(*start.front()), 100, 50);
    OtErwarteGeschlossen(start);

    e.Mittelpunkt = true;
    e.Bogen = false;
    TEntityListe mitte;
    ASSERT_TRUE(ErstelleEllipse(e, mitte));
    for (const auto& s : mitte) {
        EXPECT_EQ(s->Art, drawing::entity_art::Linie);
        const Extended u = (s->P1.X - 100) / 20;
        const Extended v = (s->P1.Y - 50) / 10;
        EXPECT_NEAR(static_cast<double>(u * u + v * v), 1.0, 1e-6);
    }

    e.Nebenachse = 0;
    TEntityListe keine;
    EXPECT_FALSE(ErstelleEllipse(e, keine));
    EXPECT_TRUE(keine.empty());
}

TEST(ObjectToolsShapes, AngleArrowSteps)
{
    EXPECT_DOUBLE_EQ(static_cast<double>(EllipseEndeWinkelSchritt(45, false)), 360.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(EllipseStartWinkelSchritt(315, true)), 0.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(EllipseStartWinkelSchritt(0, false)), 315.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(NEckWinkelSchritt(300, true)), 30.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(NEckWinkelSchritt(0, false)), 270.0);
}

TEST(ObjectToolsDuplicate, WidthAndCountFromAWidth)
{
    TDuplizierWerte w;
    w.Erste = 20;
    w.Weitere = 20;
    w.Anzahl = 3;
    EXPECT_DOUBLE_EQ(static_cast<double>(DuplizierBreite(w, 10)), 70.0);
    w.Anzahl = 0;
    EXPECT_DOUBLE_EQ(static_cast<double>(DuplizierBreite(w, 10)), 10.0);
    EXPECT_FALSE(DuplizierEingabenVollstaendig(w));
    w.OriginalLoeschen = true;
    EXPECT_DOUBLE_EQ(static_cast<double>(DuplizierBreite(w, 10)), 0.0);

    struct Fall {
        bool Loeschen;
        Extended Letzte;
        int Anzahl;
        Extended Weitere;
    };
    const Fall faelle[] = {
        {false, 20, 5, 17.5}, // k = round(3.5) = 4, halves to even
        {false, 0, 1, 70},
        {true, 25, 5, 22.5},
        {true, 0, 2, 90},
    };
    for (const Fall& f : faelle) {
        TDuplizierWerte d;
        d.Erste = 20;
        d.OriginalLoeschen = f.Loeschen;
        DuplizierAnzahlAusBreite(d, 100, 10, f.Letzte);
        EXPECT_EQ(d.Anzahl, f.Anzahl) << f.Letzte;
        EXPECT_DOUBLE_EQ(static_cast<double>(d.Weitere), static_cast<double>(f.Weitere)) << f.Letzte;
        EXPECT_TRUE(DuplizierEingabenVollstaendig(d));
    }
    TDuplizierWerte zuSchmal;
    zuSchmal.Anzahl = 4;
    DuplizierAnzahlAusBreite(zuSchmal, 10, 10, 20);
    EXPECT_EQ(zuSchmal.Anzahl, 0);
    // A width that leaves no room for the first shift: no copy, and no negative count or shift.
    zuSchmal.Anzahl = 4;
    zuSchmal.Erste = 20;
    zuSchmal.Weitere = 20;
    DuplizierAnzahlAusBreite(zuSchmal, 15, 10, 4);
    EXPECT_EQ(zuSchmal.Anzahl, 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(zuSchmal.Weitere), 20.0);
}

TEST(ObjectToolsDuplicate, ObjectCopiesMoveTextsWithTheSet)
{
    TEntityListe quelle;
    OtLinie(quelle, 0, 0, 10, 0);
    auto t = drawing::NeueDxfEntity(drawing::entity_art::Text);
    t->P1 = {1, 1, 0};
    t->P2 = {5, 1, 0};
    quelle.push_back(std::move(t));
    auto k = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
    k->P1 = {3, 3, 0};
    k->P2.X = 1;
    quelle.push_back(std::move(k));
    TDuplizierWerte w;
    w.Erste = 20;
    w.Weitere = 15;
    w.Anzahl = 2;
    w.Richtung = 90;
    TEntityListe vorschau;
    ASSERT_TRUE(ErstelleDuplizierungObjekte({quelle[0].get(), quelle[1].get(), quelle[2].get()}, vorschau, w));
    ASSERT_EQ(vorschau.size(), 6u);
    OtErwartePunkt({vorschau[0]->P1.X, vorschau[0]->P1.Y}, 0, 20);
    OtErwartePunkt({vorschau[1]->P1.X, vorschau[1]->P1.Y}, 1, 21);
    OtErwartePunkt({vorschau[1]->P2.X, vorschau[1]->P2.Y}, 5, 21);
    OtErwartePunkt({vorschau[5]->P1.X, vorschau[5]->P1.Y}, 3, 38);
    EXPECT_EQ(vorschau[3]->Kennung, -99);
    EXPECT_EQ(vorschau[3]->Verweis, nullptr);
    w.Anzahl = 0;
    EXPECT_FALSE(ErstelleDuplizierungObjekte({quelle[0].get()}, vorschau, w));
    EXPECT_TRUE(vorschau.empty());
}

namespace {

// A level with a selection before and after the source selection (index 1) of two lines.
struct OtEbeneFixture {
    drawing::TEbeneData Ebene;
    drawing::TIntDxfEntity Zeichnung; // the drawing element the source links to
    OtEbeneFixture()
    {
        for (int i = 0; i < 3; ++i) {
            auto s = drawing::NeueSelectListData();
            s->Laufnummer = i + 1;
            Ebene.Selektionen.push_back(std::move(s));
        }
        auto& q = *Ebene.Selektionen[1];
        OtLinie(*q.EntryListe, 0, 0, 10, 0)->Marke = -2;
        OtLinie(*q.EntryListe, 10, 0, 10, 5)->Marke = 2;
        q.EntryListe->front()->Verweis = &Zeichnung;
        q.CNCListe[0] = std::make_unique<TEntityListe>();
        OtLinie(*q.CNCListe[0], 0, 0, 10, 0);
        q.Geschlossen = 1;
        Ebene.AktSelektion = 1;
    }
    drawing::TSelectListData* Quelle() { return Ebene.Selektionen[1].get(); }
};

} // namespace

TEST(ObjectToolsDuplicate, SelectionCopiesAreMarkedAndCancelLeavesTheLevelAsItWas)
{
    OtEbeneFixture fx;
    drawing::TSelectListData* quelle = fx.Quelle();
    TDuplizierungSelektion dup(fx.Ebene);
    TDuplizierWerte w;
    w.Erste = 20;
    w.Weitere = 20;
    w.Anzahl = 3;
    w.Richtung = 0;
    dup.Vorschau(w);
    ASSERT_EQ(fx.Ebene.Selektionen.size(), 6u);
    EXPECT_EQ(fx.Ebene.Selektionen[1].get(), quelle);
    for (int i = 0; i < 3; ++i) {
        const auto& k = *fx.Ebene.Selektionen[3 + static_cast<std::size_t>(i)];
        EXPECT_EQ(k.Markiert, 1);
        EXPECT_EQ(k.Geschlossen, 1);
        ASSERT_TRUE(k.EntryListe && k.CNCListe[0]);
        EXPECT_FALSE(k.TaschenListe);
        EXPECT_EQ(k.EntryListe->front()->Verweis, nullptr);
        EXPECT_NEAR(static_cast<double>(k.EntryListe->front()->P1.X), 20.0 * (i + 1), 1e-9);
        EXPECT_NEAR(static_cast<double>(k.CNCListe[0]->front()->P1.X), 20.0 * (i + 1), 1e-9);
    }
    w.Anzahl = 1;
    dup.Vorschau(w); // the earlier copies go
    EXPECT_EQ(fx.Ebene.Selektionen.size(), 4u);
    w.OriginalLoeschen = true;
    dup.Vorschau(w);
    EXPECT_NE(fx.Ebene.Selektionen[1].get(), quelle); // hidden while the preview shows
    EXPECT_FALSE(fx.Ebene.Selektionen[1]->EntryListe);
    dup.Verwerfen();
    ASSERT_EQ(fx.Ebene.Selektionen.size(), 3u);
    EXPECT_EQ(fx.Ebene.Selektionen[1].get(), quelle);
    EXPECT_EQ(fx.Ebene.AktSelektion, 1);
    EXPECT_EQ(quelle->EntryListe->front()->P1.X, 0);
}

TEST(ObjectToolsDuplicate, GroupOfTwoIsOneSelectionWithThreeCopies)
{
    OtEbeneFixture fx;
    drawing::TSelectListData* quelle = fx.Quelle();
    TDuplizierungSelektion dup(fx.Ebene);
    TDuplizierWerte w;
    w.Erste = 20;
    w.Weitere = 15;
    w.Anzahl = 2;
    w.Richtung = 90;
    w.Gruppe = true;
    dup.Vorschau(w);
    ASSERT_EQ(fx.Ebene.Selektionen.size(), 4u);
    EXPECT_NE(fx.Ebene.Selektionen[1].get(), quelle);
    const auto& g = *fx.Ebene.Selektionen[3];
    EXPECT_EQ(g.Markiert, 1);
    EXPECT_EQ(g.Laufnummer, quelle->Laufnummer);
    EXPECT_EQ(g.Art, 3); // "Kontur" becomes "Weiter"
    ASSERT_EQ(g.EntryListe->size(), 6u);
    ASSERT_EQ(g.CNCListe[0]->size(), 3u);
    const Extended erwartetY[] = {0, 0, 15, 15, 30, 30};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(static_cast<double>((*g.EntryListe)[i]->P1.Y), static_cast<double>(erwartetY[i]), 1e-9) << i;
    // Only the first pass keeps the chain start and the link to the drawing.
    EXPECT_EQ((*g.EntryListe)[0]->Marke, -2);
    EXPECT_EQ((*g.EntryListe)[0]->Verweis, &fx.Zeichnung);
    EXPECT_EQ((*g.EntryListe)[2]->Marke, 2);
    EXPECT_EQ((*g.EntryListe)[2]->Verweis, nullptr);

    std::int32_t laufnummer = 40;
    EXPECT_TRUE(dup.Uebernehmen(w, laufnummer));
    EXPECT_EQ(fx.Ebene.Selektionen[1].get(), quelle);
    EXPECT_EQ(fx.Ebene.Selektionen[3]->Markiert, 0);
    EXPECT_EQ(fx.Ebene.Selektionen[3]->Laufnummer, 40);
    EXPECT_EQ(laufnummer, 41);
}

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contour/editing/new_objects.h"
#include "drawing/element_geometry.h"
#include "point_expectations.h"

using namespace veltocam;
using namespace veltocam::contour;
using drawing::TIntDxfEntity;

using test::ErwartePunkt;
using test::ErwarteStartEnde;

TEST(NeueObjekte, LinienKnopfZeichnetQuadratGegenUhrzeigerUndMitShiftImUhrzeiger)
{
    // Without a current object the line starts at the offset; each further line continues the
    // last one, turned left (Shift: right).
    struct Fall {
        bool Shift;
        std::vector<std::vector<double>> Linien; // start x, y, end x, y
    };
    const Fall faelle[] = {
        {false, {{5, 5, 15, 5}, {15, 5, 15, 15}, {15, 15, 5, 15}, {5, 15, 5, 5}}},
        {true, {{5, 5, -5, 5}, {-5, 5, -5, 15}, {-5, 15, 5, 15}, {5, 15, 5, 5}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Shift);
        std::unique_ptr<TIntDxfEntity> akt;
        for (const auto& l : f.Linien) {
            akt = NeuesObjektSofort(TNeuArt::Gerade, akt.get(), 5, 5, f.Shift);
            ASSERT_EQ(akt->Art, drawing::entity_art::Linie);
            ErwarteStartEnde(*akt, l[0], l[1], l[2], l[3]);
        }
    }
}

TEST(NeueObjekte, BogenUndKreisKnopfSetzenTangentialFort)
{
    auto linie = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    linie->P1 = {0, 0, 0};
    linie->P2 = {10, 0, 0};
    // After a line heading east: turning left with radius 10 around a centre 10 above the joint.
    auto bogen = NeuesObjektSofort(TNeuArt::Bogen, linie.get(), 0, 0, false);
    EXPECT_EQ(bogen->Art, drawing::entity_art::Bogen);
    EXPECT_EQ(bogen->Richtung, drawing::richtung::Gegenuhrzeiger);
    ErwartePunkt(10, 10, bogen->P1.X, bogen->P1.Y);
    EXPECT_NEAR(static_cast<double>(bogen->P2.X), 10, 1e-9);
    EXPECT_NEAR(static_cast<double>(bogen->P2.Y), 270, 1e-9);
    EXPECT_NEAR(static_cast<double>(bogen->P2.Z), 0, 1e-9);
    ErwarteStartEnde(*bogen, 10, 0, 20, 10);
    // With Shift it turns right and still begins at the joint.
    auto rechts = NeuesObjektSofort(TNeuArt::Bogen, linie.get(), 0, 0, true);
    EXPECT_EQ(rechts->Richtung, drawing::richtung::Uhrzeiger);
    ErwarteStartEnde(*rechts, 10, 0, 20, -10);
    // A circle after that arc: its centre lies 10 ahead of the arc's end along the tangent (north).
    auto kreis = NeuesObjektSofort(TNeuArt::Kreis, bogen.get(), 0, 0, false);
    EXPECT_EQ(kreis->Art, drawing::entity_art::Kreis);
    ErwartePunkt(20, 20, kreis->P1.X, kreis->P1.Y);
    EXPECT_NEAR(static_cast<double>(kreis->P2.X), 10, 1e-9);
    // Without a current object: the arc begins at the offset, the circle lies around it.
    auto erster = NeuesObjektSofort(TNeuArt::Bogen, nullptr, 5, 5, false);
    ErwarteStartEnde(*erster, 5, 5, 15, 15);
    auto ersterRechts = NeuesObjektSofort(TNeuArt::Bogen, nullptr, 5, 5, true);
    ErwarteStartEnde(*ersterRechts, 5, 5, -5, 15);
}

TEST(NeueObjekte, PositionNachLetzterMarkeSonstFokusSonstNull)
{
    EXPECT_EQ(NeuObjektPosition({1, 4}, 0, 6), 5);
    EXPECT_EQ(NeuObjektPosition({}, 3, 6), 3);
    EXPECT_EQ(NeuObjektPosition({}, -1, 6), 0);
    EXPECT_EQ(NeuObjektPosition({9}, -1, 6), 6); // never beyond the list
}

TEST(NeueObjekte, RasterRundetMausPunkteNurOhneFangpunkt)
{
    struct Fall {
        double Schritt, X, Y, EX, EY;
    };
    const Fall faelle[] = {{0.5, 1.26, 2.74, 1.5, 2.5}, {0, 1.26, 2.74, 1.26, 2.74}, {1, -0.6, 0.49, -1, 0}};
    for (const Fall& f : faelle) {
        drawing::Extended x = f.X, y = f.Y;
        RasterPunkt(f.Schritt, x, y);
        ErwartePunkt(f.EX, f.EY, x, y);
    }
    // Tracking a line: rounded with the raster, taken as it is for a snap point.
    auto linie = ObjektNeuStartElement(TNeuArt::Gerade, 1, 1, false);
    drawing::Extended qx = 3.26, qy = 0.1;
    EXPECT_EQ(ObjektNeuFolgen(*linie, TNeuArt::Gerade, qx, qy, true, 0.5, 1, 1), " L:3.500 W:0.000");
    ErwarteStartEnde(*linie, 1, 1, 4.5, 1);
    qx = 3.26;
    qy = 0.1;
    ObjektNeuFolgen(*linie, TNeuArt::Gerade, qx, qy, false, 0.5, 1, 1);
    ErwarteStartEnde(*linie, 1, 1, 4.26, 1.1);
}

TEST(NeueObjekte, KreisMitRasterUndInfoText)
{
    auto kreis = ObjektNeuStartElement(TNeuArt::Kreis, 10, 10, false);
    // 3.4 away from the centre (relative to the offset (10, 10) it lies at (0, 0)).
    drawing::Extended qx = 3.4 * 0.6, qy = 3.4 * 0.8;
    const std::string zusatz = ObjektNeuFolgen(*kreis, TNeuArt::Kreis, qx, qy, true, 1, 10, 10);
    EXPECT_NEAR(static_cast<double>(kreis->P2.X), 3, 1e-9);
    ErwartePunkt(1.8, 2.4, qx, qy);
    const std::string info = ObjektNeuGetInfoText("Akt Pos", qx, qy) + zusatz;
    EXPECT_EQ(info, "Akt Pos X:1.800 Y:2.400 R:3.000 D:6.000");
    EXPECT_EQ(InfoZahl(12.5), "12.500");
    EXPECT_EQ(InfoZahl(-3), "-3.000");
}

TEST(NeueObjekte, BogenMitMausIstHalbkreisInDrehrichtung)
{
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift);
        auto bogen = ObjektNeuStartElement(TNeuArt::Bogen, 0, 0, shift);
        drawing::Extended qx = 10, qy = 0;
        const std::string zusatz = ObjektNeuFolgen(*bogen, TNeuArt::Bogen, qx, qy, false, 0.1, 0, 0);
        EXPECT_EQ(zusatz, " R:5.000 D:10.000 W:0.000");
        ErwartePunkt(5, 0, bogen->P1.X, bogen->P1.Y);
        EXPECT_NEAR(static_cast<double>(bogen->P2.X), 5, 1e-9);
        ErwarteStartEnde(*bogen, 0, 0, 10, 0);
        drawing::Extended mx = 0, my = 0;
        drawing::EntityMittelPunkt(*bogen, mx, my);
        // Counter-clockwise from (0, 0) to (10, 0) runs below the chord, clockwise above it.
        ErwartePunkt(5, shift ? 5 : -5, mx, my);
    }
}

TEST(NeueObjekte, EinfuegenMarkiertUndLaesstSichZuruecknehmen)
{
    drawing::TEntityListe liste;
    liste.push_back(NeuesObjektSofort(TNeuArt::Punkt, nullptr, 1, 1, false));
    TVerlaufListen verlauf;
    auto linie = NeuesObjektSofort(TNeuArt::Gerade, nullptr, 0, 0, false);
    TIntDxfEntity* neu = FuegeNeuesObjektEin(liste, verlauf, *linie, 0, "Neues Geraden Objekt");
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].get(), neu);
    EXPECT_EQ(neu->Kennung, KennungNeuesObjekt);
    EXPECT_EQ(neu->AnzeigeFarbe, FarbeNeuesObjekt);
    ASSERT_EQ(verlauf.Zurueck().size(), 1u);
    EXPECT_EQ(verlauf.Zurueck()[0].Art, verlauf_art::Hinzugefuegt);
    EXPECT_TRUE(verlauf.Zurueck()[0].NeuBerechnen);
    EXPECT_EQ(verlauf.Zurueck()[0].Text, "Neues Geraden Objekt");
    verlauf.Rueckgaengig(liste);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0]->Art, drawing::entity_art::Punkt);
    verlauf.Wiederholen(liste);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0]->Art, drawing::entity_art::Linie);
}

TEST(NeueObjekte, RahmenFindetEnthalteneUndFragtEscapeAlle1000)
{
    drawing::TEntityListe liste;
    for (int i = 0; i < 1500; ++i) {
        auto p = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        p->P1 = {static_cast<double>(i % 3), 0, 0};
        p->P2 = {static_cast<double>(i % 3) + 1, 1, 0};
        liste.push_back(std::move(p));
    }
    std::vector<int> gefragt;
    int zaehler = 0;
    const auto rahmen = ElementeImRahmen(liste, -0.5, 2.5, -0.5, 1.5, [&] {
        gefragt.push_back(zaehler++);
        return false;
    });
    EXPECT_EQ(gefragt.size(), 2u); // before elements 0 and 1000
    ASSERT_EQ(rahmen.size(), 1000u); // x offsets 0 and 1 fit, 2 reaches 3
    EXPECT_EQ(rahmen[0], 0);
    EXPECT_EQ(rahmen[1], 1);
    EXPECT_EQ(rahmen[2], 3);
    // Escape held: what was found before stays, nothing more.
    EXPECT_TRUE(ElementeImRahmen(liste, -0.5, 2.5, -0.5, 1.5, [] { return true; }).empty());
}

TEST(NeueObjekte, RahmenDerSelektionUebergehtTexteBemassungUndBenutzte)
{
    drawing::TEntityListe liste;
    auto neu = [&](std::uint8_t merkmal, std::int32_t marke, std::int32_t farbe) {
        auto l = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        l->P2 = {1, 1, 0};
        l->Merkmal = merkmal;
        l->Marke = marke;
        l->AnzeigeFarbe = farbe;
        l->Ausrichtung = 7;
        liste.push_back(std::move(l));
    };
    neu(0, 0, -1);                 // 0 taken
    neu(1, 0, -1);                 // dimension
    neu(2, 0, -1);                 // text
    neu(0, 3, -1);                 // in a selection: only with "Mehrfach"
    neu(0, 0, FarbeDuebelSymbol);  // dowel symbol: only while they are not shown
    neu(0, 0, FarbeMittelMarke);   // never
    struct Fall {
        bool Mehrfach, Duebel;
        std::vector<int> Zeilen;
    };
    const Fall faelle[] = {{false, true, {0}}, {true, true, {0, 3}}, {false, false, {0, 4}}};
    for (const Fall& f : faelle) {
        const auto kopien = RahmenSelektionKopien(liste, -1, 2, -1, 2, f.Mehrfach, f.Duebel, {});
        std::vector<int> zeilen;
        for (const auto& k : kopien) {
            EXPECT_EQ(k->Ausrichtung, 0);
            zeilen.push_back(k->Ordnung);
        }
        EXPECT_EQ(zeilen, f.Zeilen);
    }
}

TEST(NeueObjekte, BeideRahmenFragenEscapeBeiJedemTausendstenUndBehaltenDasGefundene)
{
    // 2500 lines inside the frame; row 1000 is a text, which the Selektion frame passes over
    // (and so asks no Escape there).
    drawing::TEntityListe liste;
    for (int i = 0; i < 2500; ++i) {
        auto l = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        l->P2 = {1, 1, 0};
        l->Merkmal = i == 1000 ? 2 : 0;
        liste.push_back(std::move(l));
    }
    struct Fall {
        bool Selektion;
        int EscapeBeiFrage; // 1-based question that answers "held", 0 never
        int Fragen;
        std::size_t Gefunden;
        int Letzte;
    };
    const Fall faelle[] = {
        {false, 0, 3, 2500, 2499}, // before rows 0, 1000, 2000
        {false, 2, 2, 1000, 999},  // stopped before row 1000
        {false, 3, 3, 2000, 1999},
        {true, 0, 2, 2499, 2499},  // before rows 0 and 2000
        {true, 2, 2, 1999, 1999},  // stopped before row 2000; the text is not taken
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << (f.Selektion ? "Selektion" : "Objekte") << " Escape " << f.EscapeBeiFrage);
        int fragen = 0;
        const auto escape = [&] { return ++fragen == f.EscapeBeiFrage; };
        std::vector<int> zeilen;
        if (f.Selektion) {
            for (const auto& k : RahmenSelektionKopien(liste, -1, 2, -1, 2, false, false, escape))
                zeilen.push_back(k->Ordnung);
        } else {
            zeilen = ElementeImRahmen(liste, -1, 2, -1, 2, escape);
        }
        EXPECT_EQ(fragen, f.Fragen);
        ASSERT_EQ(zeilen.size(), f.Gefunden);
        EXPECT_EQ(zeilen.back(), f.Letzte);
    }
}

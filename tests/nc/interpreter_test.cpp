#include <gtest/gtest.h>

#include <cmath>

#include "nc/reader/nc_interpreter.h"
#include "writer_host.h"

using namespace veltocam;
using namespace veltocam::nc;
using namespace veltocam::nc::test;
namespace ct = drawing::cnc_entity_type;

namespace interpreter_test {

// Records the elements the interpreter hands out.
struct TAufnahme : INCBildZiel {
    drawing::TEntityListe E;
    void NeueEbene(const std::string&) override {}
    void Element(std::unique_ptr<drawing::TIntDxfEntity> El) override { E.push_back(std::move(El)); }
};

struct Leser : ::testing::Test {
    TNCAusgabe NC;
    TNCLeseEinstellungen L;
    TAufnahme Bild;
    TNCLeseErgebnis Lies(const std::vector<std::string>& Zeilen)
    {
        Bild = TAufnahme{};
        TNCInterpreter i(NC, L);
        return i.Lies(Zeilen, Bild, false);
    }
};

// End point of a line or arc in its direction of travel.
std::pair<double, double> EndPunkt(const drawing::TIntDxfEntity& E)
{
    if (E.Art == drawing::entity_art::Linie)
        return {static_cast<double>(E.P2.X), static_cast<double>(E.P2.Y)};
    const double w = static_cast<double>(E.Richtung == drawing::richtung::Uhrzeiger ? E.P2.Y : E.P2.Z) * M_PI / 180;
    return {static_cast<double>(E.P1.X + E.P2.X * std::cos(w)), static_cast<double>(E.P1.Y + E.P2.X * std::sin(w))};
}

} // namespace interpreter_test

using namespace interpreter_test;

TEST(Bearbeitungszeit, ElementZeiten)
{
    struct Fall {
        const char* Name;
        std::uint8_t Art, Typ, Zyklus;
        double X2, Z1, Z2, Feed, Drehung, Verweil, G0, Sek;
    };
    const Fall faelle[] = {
        {"100 mm at F1000", 0, ct::LinieG40, 0, 100, 0, 0, 1000, 0, 0, 20000, 6},
        {"5 mm of Z at F100", 0, ct::LinieG40, 0, 0, 5, 0, 100, 0, 0, 20000, 3},
        {"feed 0.1", 0, ct::LinieG40, 0, 100, 0, 0, 0.1, 0, 0, 20000, 0},
        {"rapid 200", 0, ct::EilgangG40, 0, 200, 0, 0, 20000, 0, 0, 20000, 0.6},
        {"peck cycle", 1, ct::Bohrung, 2, 0, 10, 0, 100, 2, 0, 0, 8.4},
        {"peck cycle with dwell", 1, ct::Bohrung, 2, 0, 10, 0, 100, 2, 0.5, 0, 10.9},
        {"tapping", 1, ct::Bohrung, 3, 0, 10, 0, 100, 1, 0, 0, 1},
    };
    for (const Fall& f : faelle) {
        auto e = drawing::NeueDxfEntity(f.Art);
        e->Typ = f.Typ;
        e->Zyklus = f.Zyklus;
        if (f.Art == 0) {
            e->P1 = drawing::Punkt3D(0, 0, f.Z1);
            e->P2 = drawing::Punkt3D(f.X2, 0, f.Z2);
        } else {
            e->P2 = drawing::Punkt3D(1, 0, 360);
            e->Z2 = f.Z1;
            e->EndZ = f.Z2;
        }
        e->TextHoehe = f.Feed;
        e->Drehung = f.Drehung;
        e->Wert4 = f.Verweil;
        e->Ausrichtung = 600;
        drawing::Extended maxV = 0;
        EXPECT_NEAR(static_cast<double>(BerechneBearbeitungszeitEntity(*e, f.G0, maxV)), f.Sek, 1e-9) << f.Name;
        if (f.Verweil > 0) {
            EXPECT_NEAR(static_cast<double>(maxV), 2.5, 1e-9);
        }
    }
}

TEST(Werkzeugkontur, KugelradiusInDerTiefe)
{
    // Radius 3 at depth 1: sqrt(1 * (6 - 1)); from depth 6 on the full radius.
    EXPECT_NEAR(static_cast<double>(WerkzeugradiusInTiefe(3, 10, 9, 0, 10)), std::sqrt(5.0), 1e-9);
    EXPECT_NEAR(static_cast<double>(WerkzeugradiusInTiefe(3, 10, 4, 0, 10)), 3, 1e-9);
    EXPECT_NEAR(static_cast<double>(WerkzeugradiusInTiefe(3, 12, 9, 0, 10)), std::sqrt(5.0), 1e-9);
    EXPECT_NEAR(static_cast<double>(WerkzeugradiusInTiefe(0, 10, 9, 0, 10)), 1, 1e-9);
}

TEST(Bearbeitungszeit, StundenLaufenUeber24)
{
    EXPECT_EQ(BearbeitungszeitText(3 * 3600 + 2 * 60 + 1), "03:02:01");
    EXPECT_EQ(BearbeitungszeitText(25 * 3600 + 61), "25:01:01");
    EXPECT_EQ(BearbeitungszeitText(100 * 3600), "100:00:00");
}

// A program of the NC writer, read back, ends its lines and arcs where the tool path does.
TEST_F(Schreiber, GeschriebenesProgrammLiestSichAufDieBahnZurueck)
{
    auto eb = Ebene(10, 8, 2, 1);
    Selektion(*eb, 0,
              Liste(Bahn(Linie(0, 0, 10, 0), ct::LinieG40), Bahn(toolpath::test::Bogen(15, 0, 5, 180, 360), ct::BogenG3G40),
                    Bahn(Linie(20, 0, 30, 0), ct::LinieG40), Bahn(toolpath::test::Bogen(30, 10, 10, 270, 0), ct::BogenG3G40)));
    const std::vector<std::string> programm = Schrupp({eb.get()});
    TAufnahme bild;
    TNCInterpreter leser(NC, {});
    const TNCLeseErgebnis r = leser.Lies(programm, bild, false);
    EXPECT_TRUE(r.Warnungen.empty());
    std::vector<std::pair<double, double>> enden;
    for (const auto& e : bild.E)
        if (e->Typ >= ct::LinieG40 && e->Typ <= ct::BogenG3G42)
            enden.push_back(EndPunkt(*e));
    const std::vector<std::pair<double, double>> soll = {{10, 0}, {20, 0}, {30, 0}, {40, 10}};
    ASSERT_EQ(enden.size(), soll.size());
    for (std::size_t k = 0; k < soll.size(); ++k) {
        EXPECT_NEAR(enden[k].first, soll[k].first, 1e-3) << k;
        EXPECT_NEAR(enden[k].second, soll[k].second, 1e-3) << k;
    }
    EXPECT_DOUBLE_EQ(static_cast<double>(r.ZMin), 8);
}

TEST_F(Leser, BildDesProgramms)
{
    drawing::TDxf bild;
    TNCInterpreter i(NC, L);
    ErstelleNCPBild(bild, {}, i, false);
    ASSERT_EQ(bild.Layer.size(), 1u);
    EXPECT_EQ(bild.Layer[0]->Name, "Start");
    EXPECT_DOUBLE_EQ(static_cast<double>(bild.GrenzeMin.X), -100);
    EXPECT_DOUBLE_EQ(static_cast<double>(bild.GrenzeMax.Y), 100);
    EXPECT_DOUBLE_EQ(static_cast<double>(bild.GetZoom()), 100);

    const TNCLeseErgebnis r = ErstelleNCPBild(bild, {"G0 X0 Y0 Z5", "G1 X60 Y80 Z-1 F1000"}, i, false);
    ASSERT_EQ(bild.Elemente.size(), 2u);
    EXPECT_EQ(bild.Layer[static_cast<std::size_t>(bild.Elemente[0]->Layer)]->Name, "Eilgang");
    EXPECT_EQ(bild.Elemente[1]->Kennung, 1);
    EXPECT_NEAR(static_cast<double>(bild.Elemente[1]->BreitenFaktor), 6, 1e-9);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.ZMin), -1);
    EXPECT_FALSE(bild.GetEmpty());
}

// Under G41 a control keeps the tool centre left of the programmed travel, under G42 right of
// it, after rapids and lines alike; the plunge circle is drawn where the tool centre stands.
TEST_F(Leser, KorrigierterEintauchpunktAufDerSeiteDerSteuerung)
{
    L.WerkzeugWert = [](const std::string&, const std::string& Spalte) {
        return Spalte == "Durchmesser mm" ? drawing::Extended(6) : drawing::Extended(0);
    };
    struct Fall {
        const char* Korrektur;
        const char* Bewegung; // from (2, 1) to (2 + DX, 1 + DY)
        double DX, DY;
    };
    const Fall faelle[] = {
        {"G41", "G1", 10, 0},  {"G42", "G1", 10, 0},  {"G41", "G1", 7, 7}, {"G42", "G1", -3, 4},
        {"G41", "G0", 0, -10}, {"G42", "G0", -5, -5}, {"G41", "G0", 6, 8},
    };
    for (const Fall& f : faelle) {
        const std::string ziel = "X" + std::to_string(2 + f.DX) + " Y" + std::to_string(1 + f.DY);
        SCOPED_TRACE(std::string(f.Korrektur) + " " + f.Bewegung + " " + ziel);
        Lies({"G0 X2 Y1 Z5", std::string(f.Korrektur) + " " + f.Bewegung + " " + ziel + " F100", "G1 Z-2"});
        ASSERT_FALSE(Bild.E.empty());
        const auto& kreis = *Bild.E.back();
        ASSERT_EQ(kreis.Typ, ct::Bohrung);
        // The left normal of the travel is (-DY, DX) / length; G42 takes the opposite side.
        const double l = std::hypot(f.DX, f.DY);
        const double seite = std::string(f.Korrektur) == "G41" ? 1 : -1;
        EXPECT_NEAR(static_cast<double>(kreis.P1.X), 2 + f.DX - seite * 3 * f.DY / l, 1e-6);
        EXPECT_NEAR(static_cast<double>(kreis.P1.Y), 1 + f.DY + seite * 3 * f.DX / l, 1e-6);
    }
}

// An arc by I/J whose centre, rounded in the program, lies not quite at one distance from its two
// ends: the reader moves the centre onto the perpendicular bisector of the chord and keeps it on
// the side of the chord where the program put it, for either turning and either side.
TEST_F(Leser, EinBogenMitGerundetemMittelpunktBleibtAufSeinerSeite)
{
    struct Fall {
        const char* G;
        double I, J; // the centre relative to the start (0, 0); the arc ends at (10, 0)
        double SeiteY;
    };
    const Fall faelle[] = {
        {"G3", 5.001, 1, 1}, {"G3", 5.001, -1, -1}, {"G2", 5.001, 1, 1},   {"G2", 5.001, -1, -1},
        {"G3", 4.999, 3, 3}, {"G2", 4.999, -3, -3}, {"G3", 5.0004, 0.2, 0.2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.G) + " I" + std::to_string(f.I) + " J" + std::to_string(f.J));
        Lies({"G0 X0 Y0 Z5", "G1 Z-1 F100",
              std::string(f.G) + " X10 Y0 I" + std::to_string(f.I) + " J" + std::to_string(f.J)});
        ASSERT_FALSE(Bild.E.empty());
        const auto& bogen = *Bild.E.back();
        ASSERT_EQ(bogen.Art, drawing::entity_art::Bogen);
        const double mx = static_cast<double>(bogen.P1.X), my = static_cast<double>(bogen.P1.Y);
        EXPECT_NEAR(mx, 5, 1e-9);
        EXPECT_NEAR(my, f.SeiteY, 0.01);
        EXPECT_NEAR(static_cast<double>(bogen.P2.X), std::hypot(5, my), 1e-9);
        const auto ende = EndPunkt(bogen);
        EXPECT_NEAR(ende.first, 10, 1e-6);
        EXPECT_NEAR(ende.second, 0, 1e-6);
    }
}

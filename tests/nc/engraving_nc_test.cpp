#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engraving_host.h"
#include "nc/engraving/engraving_list.h"
#include "nc/engraving/engraving_nc.h"
#include "nc/reader/nc_interpreter.h"

using namespace veltocam;
using namespace veltocam::nc;
using namespace veltocam::nc::test;

namespace {

// The elements the interpreter makes of a program.
struct TBildAufnahme : INCBildZiel {
    drawing::TEntityListe E;
    void NeueEbene(const std::string&) override {}
    void Element(std::unique_ptr<drawing::TIntDxfEntity> El) override { E.push_back(std::move(El)); }
};

} // namespace

namespace veltocam::nc::test {

struct GravurNC : Gravur {
    drawing::TBeschriftungData Item;
    drawing::TBeschriftungsListe Liste{{"", &Item}};
    std::vector<std::string> Texte{"AB"};
    TBeschriftungsNCSchalter Schalter;

    GravurNC()
    {
        E.ComboBoxW[3] = "T9";
        E.CheckBoxBALI = true;
        E.Memo1BeschriftungKopf = {"(KOPF)"};
        E.Memo1BeschriftungFuss = {"(FUSS)"};
        E.MemoVorG0 = {"(VOR G0)"};
        E.MemoNachG0 = {"(NACH G0)"};
        TBeschriftungsSeite seite;
        seite.CheckBoxSchriftinBoegen = false;
        seite.ZEditZLinks = 10;
        seite.ZEditZOben = 20;
        seite.ZEditTRueckzug = 1.5;
        seite.ZEditTOffset = -0.2L;
        Item.Parameter = BeschriftungsParameter(seite, {"0.5", "100", "400"});
    }

    std::vector<std::string> Erstelle()
    {
        Aus.Zeilen.clear();
        BeschriftungCNCErstellen(S, Liste, Texte, Schalter, Konverter);
        return Aus.Zeilen;
    }

    // The strokes the block mills (as the builder makes them for the program).
    std::vector<TStrecke> Striche(Extended Dx = 0, Extended Dy = 0)
    {
        const TBeschriftungsWerte p = LiesBeschriftungsParameter(Item.Parameter);
        const auto s = BaueBeschriftungsStriche(Texte[0], p, GetBeschriftungBreite(&Werkzeuge, "T9"),
                                                Schalter.MmProPixel, p.Links, p.Oben, Konverter);
        std::vector<TStrecke> m;
        for (const auto& e : s.Elemente) {
            auto k = std::make_unique<drawing::TIntDxfEntity>(*e);
            k->P1.X += Dx;
            k->P2.X += Dx;
            k->P1.Y += Dy;
            k->P2.Y += Dy;
            m.push_back(StreckeOhneRichtung(*k));
        }
        return m;
    }

    std::vector<TStrecke> Gelesen(const std::vector<std::string>& Zeilen, int Typ)
    {
        TNCLeseEinstellungen l;
        TNCInterpreter i(NC, l);
        TBildAufnahme bild;
        i.Lies(Zeilen, bild, false);
        std::vector<TStrecke> m;
        for (const auto& e : bild.E)
            if (e->Typ == Typ && e->Art == drawing::entity_art::Linie)
                m.push_back(StreckeOhneRichtung(*e));
        return m;
    }
};

} // namespace veltocam::nc::test

namespace {

std::size_t Zaehle(const std::vector<std::string>& Z, const std::string& T)
{
    return static_cast<std::size_t>(
        std::count_if(Z.begin(), Z.end(), [&](const std::string& L) { return L.find(T) != std::string::npos; }));
}

} // namespace

TEST_F(GravurNC, BlockOrderAndComments)
{
    const auto z = Erstelle();
    ASSERT_GT(z.size(), 12u);
    EXPECT_EQ(z[0], "(Beschriftung Beginn)");
    EXPECT_EQ(z[1], "(KOPF)");
    EXPECT_EQ(z[2], "(---------- Beschriftung Nr. 1 -----)");
    EXPECT_EQ(z[3], "(Parameter1:AB)");
    EXPECT_EQ(z[4], "(Parameter2:4.00 #BV:0 #ZA:0 #QA:2 #LD:0.00)");
    EXPECT_EQ(z[5], "(Parameter3:Tamo-SingleLineSmall)");
    // Cut level: plate 10 + offset -0.2 - infeed 0.5; retract as stored.
    EXPECT_EQ(z[6], "(Parameter4:10.00 #PO:24 #ST:9.3 #RZ:1.5)");
    EXPECT_EQ(z[7], "(Parameter5:100 #V2:400 #RO:0 #BI:0 #ZO:-0.2 #XX:)");
    EXPECT_EQ(z[8], "G0 Z15.0000 ");
    EXPECT_EQ(z[9], "(VOR G0)");
    EXPECT_EQ(z[z.size() - 2], "(FUSS)");
    EXPECT_EQ(z.back(), "(Beschriftung Ende)");

    // Sequence notes off: only the templates and the motion blocks.
    E.CheckBoxBALI = false;
    const auto ohne = Erstelle();
    EXPECT_EQ(ohne.front(), "(KOPF)");
    EXPECT_EQ(ohne.back(), "(FUSS)");
    EXPECT_EQ(Zaehle(ohne, "Parameter"), 0u);
    EXPECT_EQ(ohne.size(), z.size() - 8);
}

TEST_F(GravurNC, MotionBlocksZLevelsAndFeeds)
{
    const auto z = Erstelle();
    // First element: the safe height before the first rapid, then retract level, plunge with the
    // plunge feed, and the first cut with the milling feed.
    // Retract = plate 10 + 1.5 - 0.2, final = max(plate 10 + safe 5, retract).
    ASSERT_GT(z.size(), 15u);
    EXPECT_EQ(z[8], "G0 Z15.0000 ");
    EXPECT_EQ(z[10].rfind("G0 X", 0), 0u) << z[10];
    EXPECT_EQ(z[11], "(NACH G0)");
    EXPECT_EQ(z[12], "G0 Z11.3000 ");
    EXPECT_EQ(z[13], "G1 Z9.3000 F100.0000 ");
    EXPECT_NE(z[14].find(" F400.0000"), std::string::npos) << z[14];
    EXPECT_EQ(z[15].find(" F"), std::string::npos) << z[15];
    // Every later pen lift: retract, "Vor G0", rapid, "Nach G0", plunge.
    for (std::size_t i = 16; i + 4 < z.size(); ++i) {
        if (z[i] != "(VOR G0)")
            continue;
        EXPECT_EQ(z[i - 1], "G0 Z11.3000 ");
        EXPECT_EQ(z[i + 1].rfind("G0 X", 0), 0u);
        EXPECT_EQ(z[i + 2], "(NACH G0)");
        EXPECT_EQ(z[i + 3], "G1 Z9.3000 F100.0000 ");
    }
    EXPECT_GT(Zaehle(z, "(VOR G0)"), 2u);
    EXPECT_EQ(z[z.size() - 3], "G0 Z15.0000 ");

    // Equal plunge and milling feeds: no F word in the cutting blocks.
    Werkzeuge.StringGridW.back()[4] = "400";
    const auto gleich = Erstelle();
    for (const std::string& l : gleich) {
        if (l.rfind("G1 X", 0) == 0) {
            EXPECT_EQ(l.find(" F"), std::string::npos) << l;
        }
    }
}

TEST_F(GravurNC, ReadsBackIntoTheSameStrokes)
{
    for (bool optimiert : {false, true}) {
        E.CheckBoxBOCNCC = optimiert;
        const auto z = Erstelle();
        EXPECT_TRUE(GleicheStriche(Gelesen(z, drawing::cnc_entity_type::LinieG40), Striche()))
            << "changed words only: " << optimiert;
    }
}

// The width of the milled strokes comes back from the block: the groove of the engraving tool
// (D 2 at infeed 0.5: 1.732), whether the window names the tool or the block's head changes to it.
TEST_F(GravurNC, LineWidthReadsBackAsTheGrooveOfTheEngravingTool)
{
    const struct {
        const char* FensterWerkzeug;
        std::vector<std::string> Kopf;
        double Breite;
    } faelle[] = {
        {"T9", {"(KOPF)"}, 1.732051},
        {"", {"T9 M6"}, 1.732051},
        {"T7", {"T9 M6"}, 1.732051}, // the block's own tool wins
        {"", {"(KOPF)"}, 0},
    };
    for (const auto& f : faelle) {
        E.Memo1BeschriftungKopf = f.Kopf;
        const auto z = Erstelle();
        TNCLeseEinstellungen l;
        l.BeschriftungsWerkzeug = f.FensterWerkzeug;
        l.WerkzeugWert = [this](const std::string& Wz, const std::string& Spalte) {
            for (std::size_t k = 0; k < Werkzeuge.StringGridW[0].size(); ++k)
                if (Werkzeuge.StringGridW[0][k] == Spalte)
                    return toolpath::StrToFloatSicher(Werkzeuge.GetWerkzeugWert(Wz, static_cast<int>(k)));
            return drawing::Extended(0);
        };
        TNCInterpreter i(NC, l);
        TBildAufnahme bild;
        i.Lies(z, bild, false);
        std::size_t linien = 0;
        for (const auto& e : bild.E)
            if (e->Typ == drawing::cnc_entity_type::LinieG40 && e->Art == drawing::entity_art::Linie) {
                ++linien;
                EXPECT_NEAR(static_cast<double>(e->LinienBreite), f.Breite, 1e-5) << f.FensterWerkzeug << f.Kopf[0];
            }
        EXPECT_GT(linien, 0u) << f.FensterWerkzeug << f.Kopf[0];
    }
}

TEST_F(GravurNC, DuplicationGrid)
{
    E.CheckBoxW7 = true;
    E.SpinEditW7A = 3;
    E.SpinEditW7S = 2;
    E.ZEditW7X = 50;
    E.ZEditW7Y = 30;
    const auto z = Erstelle();
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(Zaehle(z, "(---------- Duplizierung " + std::to_string(d) + " von 3  Beginn -----)"), 1u);
    EXPECT_EQ(Zaehle(z, "Duplizierung 3 von 3  Ende"), 1u);
    EXPECT_EQ(Zaehle(z, "  Ende -----"), 1u);
    // The four passes at (0,0), (1,0), (0,1), (1,1).
    std::vector<TStrecke> erwartet;
    for (auto [dx, dy] : {std::pair{0, 0}, {50, 0}, {0, 30}, {50, 30}}) {
        const auto s = Striche(dx, dy);
        erwartet.insert(erwartet.end(), s.begin(), s.end());
    }
    EXPECT_TRUE(GleicheStriche(Gelesen(z, drawing::cnc_entity_type::LinieG40), erwartet));

    // The engraving box off: one pass only.
    Schalter.CheckBoxW7B = false;
    const auto eine = Erstelle();
    EXPECT_EQ(Zaehle(eine, "Duplizierung"), 0u);
    EXPECT_TRUE(GleicheStriche(Gelesen(eine, drawing::cnc_entity_type::LinieG40), Striche()));
}

TEST_F(GravurNC, CommentTextsAreMadeSafeAndEmptyItemsWriteNothing)
{
    Texte = {"A)B\r\nC"};
    TBeschriftungsSeite seite;
    seite.Schriftart = "Tamo-SingleLineSmall;x)"; // a font field read from a foreign file
    Item.Parameter = BeschriftungsParameter(seite, {});
    const auto z = Erstelle();
    EXPECT_EQ(Zaehle(z, "(Parameter1:A B)"), 1u);
    EXPECT_EQ(Zaehle(z, "(Parameter1:C)"), 1u);
    EXPECT_EQ(Zaehle(z, "(Parameter3:Tamo-SingleLineSmall;x ;Arc)"), 1u);
    EXPECT_EQ(S.WarnungsListe.size(), 1u);

    // A blank text counts as no data, but a blank before a letter writes its strokes.
    EXPECT_FALSE(SindBeschriftungDatenFuerCNCVorhanden({"   ", std::string(2, '\0')}));
    EXPECT_TRUE(SindBeschriftungDatenFuerCNCVorhanden({"", " A"}));
    Texte = {""};
    const auto leer = Erstelle();
    EXPECT_EQ(leer, (std::vector<std::string>{"(Beschriftung Beginn)", "(KOPF)", "(FUSS)", "(Beschriftung Ende)"}));
}

TEST_F(GravurNC, XYOnlyWritesNoZ)
{
    NC.Einstellungen.ComboBoxBMFunktionen = MaschinenFunktionNurXY;
    E.CheckBoxBOCNCC = true;
    const auto z = Erstelle();
    ASSERT_GT(z.size(), 10u);
    for (const std::string& l : z) {
        if (l.rfind("G", 0) == 0 || l.rfind("X", 0) == 0 || l.rfind("Y", 0) == 0) {
            EXPECT_EQ(l.find("Z"), std::string::npos) << l;
        }
    }
}

TEST_F(GravurNC, ArcsReadBackOnTheirCircles)
{
    TBeschriftungsSeite seite; // "In Bögen ausgeben" on
    seite.SpinEditZQ = 6;
    seite.ZEditZLinks = 5;
    seite.ZEditZOben = 5;
    Item.Parameter = BeschriftungsParameter(seite, {});
    Texte = {"OS 8"};
    const TBeschriftungsWerte p = LiesBeschriftungsParameter(Item.Parameter);
    const auto s = BaueBeschriftungsStriche(Texte[0], p, GetBeschriftungBreite(&Werkzeuge, "T9"),
                                            Schalter.MmProPixel, p.Links, p.Oben, Konverter);
    for (bool ij : {true, false}) {
        NC.Einstellungen.CheckBoxBIJ = ij; // I/J or R
        TNCLeseEinstellungen l;
        TNCInterpreter leser(NC, l);
        TBildAufnahme bild;
        leser.Lies(Erstelle(), bild, false);
        std::vector<TStrecke> erwartet, gelesen, mitten, gelesenMitten;
        const auto nimm = [](const drawing::TIntDxfEntity& e, std::vector<TStrecke>& Enden,
                             std::vector<TStrecke>& Mitten) {
            Enden.push_back(StreckeOhneRichtung(e));
            if (e.Art != drawing::entity_art::Bogen)
                return;
            Mitten.push_back({Tausendstel(e.P1.X), Tausendstel(e.P1.Y), Tausendstel(e.P2.X), 0});
            // The point halfway along the arc (counter-clockwise from start to end angle) tells
            // the arc from its complement, so a swapped G2/G3 shows.
            const double a0 = static_cast<double>(e.P2.Y), a1 = static_cast<double>(e.P2.Z);
            const double m = (a0 + std::fmod(a1 - a0 + 720.0, 360.0) / 2) * std::acos(-1.0) / 180;
            const double mx = static_cast<double>(e.P1.X) + static_cast<double>(e.P2.X) * std::cos(m);
            const double my = static_cast<double>(e.P1.Y) + static_cast<double>(e.P2.X) * std::sin(m);
            Mitten.push_back({Tausendstel(mx), Tausendstel(my), Tausendstel(mx), Tausendstel(my)});
        };
        for (const auto& e : s.Elemente)
            nimm(*e, erwartet, mitten);
        for (const auto& e : bild.E)
            if (e->Typ == 1 || e->Typ == 4 || e->Typ == 7)
                if (e->Art == drawing::entity_art::Bogen || e->P1.X != e->P2.X || e->P1.Y != e->P2.Y)
                    nimm(*e, gelesen, gelesenMitten);
        EXPECT_GT(mitten.size(), 4u);
        EXPECT_TRUE(GleicheStriche(gelesen, erwartet)) << "I/J: " << ij;
        EXPECT_TRUE(GleicheStriche(gelesenMitten, mitten)) << "I/J: " << ij;
    }
}

TEST_F(GravurNC, NewBlockReplacesTheOldOneInANumberedProgram)
{
    NC.Einstellungen.CheckBoxSchrittDAktiv = true;
    NC.Einstellungen.EditBSchrittD = "N? ";
    std::vector<std::string> programm{"N10 G0 Z15 ", "(Beschriftung Beginn)", "N20 G1 X0 Y0 ", "(Beschriftung Ende)",
                                      "(---------- Fuss Beginn -----)", "N30 M30 "};
    std::string meldung;
    ASSERT_TRUE(ErsetzeBeschriftungInCNC(programm, Erstelle(), NC, {}, meldung));
    EXPECT_EQ(programm.front(), "N10 G0 Z15 ");
    EXPECT_EQ(programm.back().substr(programm.back().size() - 4), "M30 ");
    // Every block is numbered on from 20, and the program mills the item's strokes.
    int erwartet = 10;
    for (const std::string& z : programm) {
        if (z.rfind("N", 0) != 0)
            continue;
        EXPECT_EQ(z.rfind("N" + std::to_string(erwartet) + " ", 0), 0u) << z;
        erwartet += 10;
    }
    EXPECT_EQ(Zaehle(programm, "Beschriftung Beginn"), 1u);
    EXPECT_TRUE(GleicheStriche(Gelesen(programm, drawing::cnc_entity_type::LinieG40), Striche()));
}

#include <gtest/gtest.h>

#include "job_host.h"

using namespace veltocam;
using namespace veltocam::contour;
using namespace veltocam::toolpath;

TEST(SelektionsParameter, BefehlsTypAusDemGedruecktenKnopf)
{
    struct Fall {
        int Knopf;
        int Kontur, G1, G2, G3, Einstieg;
    };
    const Fall faelle[] = {
        {knopf::G40, 0, 1, 4, 7, 1},  {knopf::G41M, 1, 2, 5, 8, 2}, {knopf::G42M, 2, 3, 6, 9, 2},
        {knopf::G41B, 1, 2, 5, 8, 1}, {knopf::G42B, 2, 3, 6, 9, 1}, {knopf::G1, 3, 10, 10, 10, 1},
        {-1, 2, 3, 6, 9, 1}, // no button down answers as G42
    };
    for (const Fall& f : faelle) {
        TSelektionsParameter p;
        p.ToolBarB1 = f.Knopf;
        EXPECT_EQ(GetAktSelectWKonturType(p), f.Kontur) << f.Knopf;
        EXPECT_EQ(GetAktSelectWDxfEntityTypeG1(p), f.G1) << f.Knopf;
        EXPECT_EQ(GetAktSelectWDxfEntityTypeG2(p), f.G2) << f.Knopf;
        EXPECT_EQ(GetAktSelectWDxfEntityTypeG3(p), f.G3) << f.Knopf;
        EXPECT_EQ(GetAktSelectWTDxfEntityEntryPointType(p), f.Einstieg) << f.Knopf;
        if (f.Knopf > 0) {
            drawing::TSelectListData s;
            s.Knopf = f.Knopf;
            EXPECT_EQ(GetAktSelectWDxfEntityTypeG1FromSelectListData(s), f.G1);
        }
    }
}

TEST(SelektionsParameter, SelektionsArtUndKnoepfe)
{
    TSelektionsParameter p;
    p.ToolBarS1 = selektion_art::Einzel;
    EXPECT_EQ(GetAktSelectWKonturSelectType(p, false), 1);
    EXPECT_EQ(GetAktSelectWKonturSelectType(p, true), 2);
    p.ToolBarS1 = selektion_art::Weiter;
    EXPECT_EQ(GetAktSelectWKonturSelectType(p, true), 1);
    p.ToolBarS1 = selektion_art::Rahmen;
    EXPECT_EQ(GetAktSelectWKonturSelectType(p, false), 8);
    SetAktSelectToolBarS1ButtonNr(p, 9);
    EXPECT_EQ(p.ToolBarS1, -1);
    EXPECT_EQ(GetAktSelectWKonturSelectType(p, false), 0);
    EXPECT_EQ(GetSelectToolBarB1ButtonName(knopf::G42B), "G42B");
    EXPECT_EQ(GetSelectToolBarS1ButtonName(selektion_art::Rahmen), "Rahme");
    EXPECT_EQ(GetSelectToolBarS1ButtonName(9), "");

    ToolButtonB1Click(p, knopf::G1); // drilling switches to single objects
    EXPECT_EQ(p.ToolBarS1, selektion_art::Einzel);

    toolpath::test::TestRueckfrage r;
    TWerkzeugbahnUmgebung u;
    u.Rueckfrage = &r;
    p.ToolBarB1 = knopf::G41M;
    ToolButtonS1Click(p, selektion_art::Schraeg, u);
    EXPECT_EQ(p.ToolBarS1, selektion_art::Schraeg);
    EXPECT_EQ(p.ToolBarB1, knopf::G40);
    ASSERT_EQ(r.Fragen.size(), 1u);
    EXPECT_NE(r.Fragen[0].Text.find("Es wird G40 aktiviert!"), std::string::npos);
    ToolButtonS1Click(p, selektion_art::Schraeg, u); // G40 is allowed
    EXPECT_EQ(r.Fragen.size(), 1u);

    EXPECT_EQ(GetStandardToolButtonB(-1), knopf::G41M);
    EXPECT_EQ(GetStandardToolButtonB(4), knopf::G42B);
    EXPECT_EQ(GetStandardToolButtonS(6), selektion_art::Rahmen);
    EXPECT_EQ(GetStandardPageControlKonv(2), "TabSheetObjekte");
}

TEST(SelektionsParameter, AktivierenGibtDeaktivierteElementeFrei)
{
    drawing::TDxf z;
    z.Elemente.push_back(toolpath::test::Linie(0, 0, 1, 0));
    z.Elemente.push_back(toolpath::test::Linie(0, 0, 1, 0));
    z.Elemente[0]->AnzeigeFarbe = FarbeDeaktiviert;
    z.Elemente[1]->AnzeigeFarbe = 0x123456;
    ToolButtonS7Click(z);
    EXPECT_EQ(z.Elemente[0]->AnzeigeFarbe, -1);
    EXPECT_EQ(z.Elemente[1]->AnzeigeFarbe, 0x123456);
}

TEST(WerkzeugTabelle, Zugriffe)
{
    contour::test::TestAuftrag t;
    const TWerkzeugTabelle& w = t.Werkzeuge;
    EXPECT_EQ(w.GetWerkzeugWert("T6  Schlicht", 2), "6");
    EXPECT_EQ(w.GetWerkzeugWert("T7", 2), "");
    EXPECT_EQ(w.GetWerkzeugString(1, true),
              "T8  Schrupp  \xD8 8mm  12000 U/min.  300 mm/min.  1200 mm/min.  3 Zt/mm");
    const auto eintraege = w.WerkzeugEintraege();
    EXPECT_EQ(SetComboBoxWWerkzeug(eintraege, "T10"), 2);
    EXPECT_EQ(SetComboBoxWWerkzeug(eintraege, "T1"), -1);
    EXPECT_EQ(GetComboBoxWWerkzeug(eintraege[1]), "T6");
    EXPECT_EQ(GetWerkzeugNummer("T 12", "T"), "12");
    EXPECT_EQ(GetWerkzeugNummer("M6", "T"), "0");
}

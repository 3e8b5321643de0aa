#include <gtest/gtest.h>

#include <cmath>

#include "job/tool_table.h"
#include "nc/reader/nc_interpreter.h"
#include "nc/reader/program_check.h"
#include "nc/reader/tool_outline.h"
#include "toolpath/cnc_types.h"
#include "../toolpath/tool_path_host.h"

using namespace veltocam;
using namespace veltocam::nc;
namespace ct = drawing::cnc_entity_type;
namespace art = toolpath::selektion_art;

namespace veltocam::nc::test {

struct CNCWerkzeugkontur : ::testing::Test {
    TNCAusgabe NC;
    contour::TWerkzeugTabelle Tabelle;
    toolpath::TWerkzeugbahnUmgebung Umgebung;
    toolpath::test::TestRueckfrage Host;
    TWerkzeugkontur K;
    drawing::TDxf Bild;

    CNCWerkzeugkontur()
    {
        Tabelle.StringGridW.push_back({"Fraeser", "T1", "6", "12000", "300", "100", "2", "2"});
        Tabelle.StringGridW.push_back({"Kugelfraeser", "T2", "6", "12000", "300", "100", "2", "2"});
        Umgebung.Werkzeuge = &Tabelle;
        Umgebung.Rueckfrage = &Host;
        K.Umgebung = &Umgebung;
    }

    TNCLeseErgebnis Lies(const std::vector<std::string>& Zeilen)
    {
        TNCLeseEinstellungen l;
        l.WerkzeugWert = [this](const std::string& W, const std::string& Spalte) {
            for (std::size_t k = 0; k < Tabelle.StringGridW[0].size(); ++k)
                if (Tabelle.StringGridW[0][k] == Spalte)
                    return toolpath::StrToFloatSicher(Tabelle.GetWerkzeugWert(W, static_cast<int>(k)));
            return drawing::Extended(0);
        };
        TNCInterpreter leser(NC, l);
        leser.Werkzeugkontur = &K;
        return ErstelleNCPBild(Bild, Zeilen, leser, false);
    }
};

} // namespace veltocam::nc::test

using veltocam::nc::test::CNCWerkzeugkontur;

// A closed rectangle is a "Kontur", a single line an "Einzel"; each chain (after its plunge) is a
// level of its own with its tool band, and the picture elements lead to their band elements.
TEST_F(CNCWerkzeugkontur, RechteckUndEinzelneLinie)
{
    const TNCLeseErgebnis r = Lies({"G0 X0 Y0 Z5", "G1 Z-1 F100", "G1 X40", "Y30", "X0", "Y0", "G0 Z5",
                                    "G0 X60 Y0", "G1 Z-1", "G1 X80", "G0 Z5"});
    ASSERT_EQ(K.EbenenListCNC.size(), 4u);
    const auto sel = [&](std::size_t I) -> drawing::TSelectListData& { return *K.EbenenListCNC[I]->Selektionen[0]; };
    EXPECT_EQ(sel(0).Befehlstyp, drawing::kontur_type::Bohren);
    EXPECT_EQ(sel(1).Art, art::Kontur);
    EXPECT_EQ(sel(1).Geschlossen, 1);
    EXPECT_EQ(sel(3).Art, art::Einzel);
    EXPECT_EQ(sel(1).Laufnummer + 1, sel(2).Laufnummer);
    EXPECT_EQ(K.EbenenListCNC[1]->Werkzeug[0], "T1");
    EXPECT_DOUBLE_EQ(K.EbenenListCNC[1]->StartZ, 5);
    EXPECT_DOUBLE_EQ(K.EbenenListCNC[1]->EndZ, -1);
    ASSERT_TRUE(sel(1).WerkzeugBahnen[0]);
    EXPECT_TRUE(sel(1).EntryListe->empty());

    // The first side of the rectangle: its band element, of level 1, with its time (40 mm at F100).
    const drawing::TIntDxfEntity* seite = nullptr;
    for (const auto& e : Bild.Elemente)
        if (e->Typ == ct::LinieG40 && e->Kennung == 2)
            seite = e.get();
    ASSERT_NE(seite, nullptr);
    ASSERT_NE(seite->Verweis, nullptr);
    EXPECT_EQ(seite->Verweis->Ordnung, 1);
    EXPECT_NEAR(static_cast<double>(seite->BreitenFaktor), 24, 1e-6);
    // Cuts of 160 mm at F100 (96 s), the plunges, the rapids and one tool change.
    EXPECT_GT(static_cast<double>(r.Bearbeitungszeit), 96 + 8);
}

TEST_F(CNCWerkzeugkontur, KugelfraeserSchneidetSchmalerInGeringerTiefe)
{
    Lies({"M6 T2", "G0 X0 Y0 Z0", "G1 Z-1 F100", "G1 X10", "G0 Z5"});
    ASSERT_EQ(K.EbenenListCNC.size(), 2u);
    EXPECT_NEAR(K.EbenenListCNC[1]->WerkzeugRadius[0], std::sqrt(5.0), 1e-9);
    EXPECT_EQ(K.EbenenListCNC[1]->Werkzeug[0], "T2");
}

// A tool named by T on a line of its own is the tool M6 changes to, as a control prepares it; a T
// on M6's own line names it itself.
TEST_F(CNCWerkzeugkontur, M6ChangesToTheToolATOfAnEarlierLineNamed)
{
    const struct {
        const char* Fall;
        std::vector<std::string> Kopf;
        const char* Werkzeug;
    } faelle[] = {
        {"T2, then M6", {"T2", "M6"}, "T2"},
        {"T2 with a comment, then M6", {"T2 (KUGEL)", "M6"}, "T2"},
        {"T2, then M6 T1", {"T2", "M6 T1"}, "T1"},
        {"M6 alone", {"M6"}, "TLastM6"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        K.EbenenListCNC.clear();
        Bild.Clear();
        std::vector<std::string> zeilen = f.Kopf;
        for (const char* z : {"G0 X0 Y0 Z0", "G1 Z-1 F100", "G1 X10", "G0 Z5"})
            zeilen.emplace_back(z);
        Lies(zeilen);
        ASSERT_EQ(K.EbenenListCNC.size(), 2u);
        EXPECT_EQ(K.EbenenListCNC[1]->Werkzeug[0], f.Werkzeug);
        if (std::string(f.Werkzeug) == "T2") {
            EXPECT_NEAR(K.EbenenListCNC[1]->WerkzeugRadius[0], std::sqrt(5.0), 1e-9);
        }
    }
}

// The engraving block runs from its begin marker to its end marker: every move between, also the
// strokes after a rapid inside it, belongs to it (the last reading leaves them unmeasured); the moves
// behind its end marker do not.
TEST_F(CNCWerkzeugkontur, TheEngravingBlockHoldsEveryMoveUpToItsEndMarker)
{
    const std::vector<std::string> zeilen = {"G0 X0 Y0 Z5", "(Beschriftung Beginn)", "G0 X10 Y10", "G1 Z-1 F100",
                                             "G1 X20", "G0 Z5", "G0 X30 Y10", "G1 Z-1", "G1 X40", "G0 Z5",
                                             "(Beschriftung Ende)", "G0 X50 Y10", "G1 Z-1", "G1 X60", "G0 Z5"};
    TNCLeseEinstellungen einstellungen;
    TNCInterpreter leser(NC, einstellungen);
    const TSteuerungsLesung l = LiesSteuerungsSaetze(leser, zeilen, 0, 0, 0, false, false);
    ASSERT_EQ(l.Saetze.size(), l.Gravur.size());
    ASSERT_FALSE(l.Saetze.empty());
    int drin = 0, danach = 0;
    for (std::size_t k = 0; k < l.Saetze.size(); ++k) {
        const int zeile = l.Zeilen[k];
        const bool imBlock = zeile > 1 && zeile < 10;
        EXPECT_EQ(l.Gravur[k] != 0, imBlock) << "the move of line " << zeilen[static_cast<std::size_t>(zeile)];
        drin += imBlock;
        danach += zeile > 10;
    }
    EXPECT_GE(drin, 6);
    EXPECT_GE(danach, 3);
}

// The control model reads an inch program's arcs about their centres as written, as LinuxCNC does:
// the pocket of radius-3 corners with the 4 mm tool whose last arc's centre sits 0.0001 inch off
// the lead-out's line is refused where compensation ends (its rs274 stops at the G40 line: "Arc move
// in concave corner cannot be reached by the tool without gouging"); with the centre in line it runs.
TEST_F(CNCWerkzeugkontur, TheControlModelTakesAnInchArcsCentreAsWritten)
{
    const auto programm = [](const char* Ecke, const char* Letzte) {
        return std::vector<std::string>{"G20 G90 G17 G40 G80 G49 G94", "G0 Z0.5906", "G0 X1.6862 Y0.4238", "G0 Z0.4055",
                                        "G1 Z0.2756 F11.8110", "G1 G42 X1.7354 Y0.3386 F47.2441",
                                        std::string("G2 X1.6535 Y0.1969 ") + Ecke, "G1 X0.3150 Y0.1969",
                                        "G2 X0.1969 Y0.3150 I0.0000 J0.1181", "G1 X0.1969 Y1.2598",
                                        "G2 X0.3150 Y1.3780 I0.1181 J0.0000", "G1 X1.6535 Y1.3780",
                                        "G2 X1.7717 Y1.2598 I0.0000 J-0.1182", "G1 X1.7717 Y0.3150",
                                        std::string("G2 X1.6535 Y0.1969 ") + Letzte, "G2 X1.5591 Y0.2913 I0.0000 J0.0944",
                                        "G1 G40 X1.5591 Y0.3898", "G0 Z0.5906"};
    };
    NC.Einstellungen.SpinEditBZahlenformat = 4;
    const struct {
        const char* Fall;
        std::vector<std::string> Zeilen;
        toolpath::TSteuerungsFehler Fehler;
    } faelle[] = {
        {"the centres as drawn", programm("I-0.0819 J-0.0473", "I-0.1182 J0.0000"), toolpath::TSteuerungsFehler::Keiner},
        {"the last centre refitted", programm("I-0.0818 J-0.0472", "I-0.1181 J0.0000"),
         toolpath::TSteuerungsFehler::Innenecke},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        TNCLeseEinstellungen einstellungen;
        TNCInterpreter leser(NC, einstellungen);
        const TSteuerungsLesung l = LiesSteuerungsSaetze(leser, f.Zeilen, 0, 0, 0, false, false);
        ASSERT_FALSE(l.Saetze.empty());
        const toolpath::TSteuerungsBahn bahn = toolpath::SteuerungsBahn(l.Saetze, 2, l.StartZ, true);
        EXPECT_EQ(bahn.Fehler, f.Fehler);
    }
}

// A compensated chain: the lead-in and lead-out elements are marked, the selection is G41.
TEST_F(CNCWerkzeugkontur, KorrigierteKetteMitEinUndAusstieg)
{
    const TNCLeseErgebnis r =
        Lies({"G0 X-10 Y0 Z5", "G1 Z-1 F100", "G41 G1 X0 Y0", "G1 X40", "Y30", "X0", "Y0", "G40 G1 X-10 Y0", "G0 Z5"});
    ASSERT_GE(K.EbenenListCNC.size(), 2u);
    const drawing::TSelectListData& s = *K.EbenenListCNC[1]->Selektionen[0];
    EXPECT_EQ(s.Befehlstyp, drawing::kontur_type::G41);
    EXPECT_EQ(s.Knopf, toolpath::knopf::G41B);
    EXPECT_EQ(s.Anfahren[0], 1);
    // Its band is the tool centre's path beside the contour (the rectangle less the radius 3 all
    // round: 34 by 24), and the cuts are timed from it at F100.
    ASSERT_TRUE(s.WerkzeugBahnen[0]);
    for (const auto& e : Bild.Elemente) {
        if (e->Typ == ct::LinieG41) {
            EXPECT_GT(static_cast<double>(e->BreitenFaktor), 0) << e->Kennung;
        }
    }
    EXPECT_GT(static_cast<double>(r.Bearbeitungszeit), 116 * 0.6 + 8);
    int ein = 0, aus = 0;
    for (const auto& e : Bild.Elemente) {
        ein += (e->Flags & drawing::entity_flags::Einstieg) != 0;
        aus += (e->Flags & drawing::entity_flags::Ausstieg) != 0;
    }
    EXPECT_EQ(ein, 1);
    EXPECT_EQ(aus, 1);
}

// Lead-in recognition: a line and an arc in, the contour, an arc and a line out, the two arcs
// meeting at the contour's start, give lead-in 0; a chain that begins with a compensated arc
// gets lead-in 4.
TEST_F(CNCWerkzeugkontur, EinschwenkBoegen)
{
    const std::vector<std::string> rechteck = {"G1 X40", "Y30", "X0", "Y0"};
    std::vector<std::string> p = {"G0 X-10 Y-10 Z5", "G1 Z-1 F100", "G41 G1 X-5 Y-5", "G2 X0 Y0 I5 J0"};
    p.insert(p.end(), rechteck.begin(), rechteck.end());
    p.insert(p.end(), {"G2 X5 Y-5 I0 J-5", "G40 G1 X10 Y-10", "G0 Z5"});
    Lies(p);
    ASSERT_EQ(K.EbenenListCNC.size(), 2u);
    EXPECT_EQ(K.EbenenListCNC[1]->Selektionen[0]->Anfahren[0], 0);
    EXPECT_EQ(Host.Fehler, std::vector<std::string>{});
    EXPECT_TRUE(K.EbenenListCNC[1]->Selektionen[0]->WerkzeugBahnen[0]);

    p = {"G0 X-5 Y-5 Z5", "G1 Z-1 F100", "G41 G2 X0 Y0 I5 J0"};
    p.insert(p.end(), rechteck.begin(), rechteck.end());
    p.push_back("G0 Z5");
    Lies(p);
    ASSERT_EQ(K.EbenenListCNC.size(), 2u);
    EXPECT_EQ(K.EbenenListCNC[1]->Selektionen[0]->Anfahren[0], 4);
}

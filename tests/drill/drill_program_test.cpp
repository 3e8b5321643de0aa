#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <stdexcept>
#include <string>
#include <vector>

#include "drill/drill_program.h"
#include "drill_test_support.h"

namespace veltocam::drill {
namespace {

using namespace testhilfe;
using Zeilen = std::vector<std::string>;

// The designed values of the "Befehle" fields; sorting and info off; the example's templates.
TBohrEinstellungen beispielEinstellungen()
{
    TBohrEinstellungen e;
    e.SetBool("CheckBoxDRILLSort", false);
    e.SetBool("CheckBoxZKopfInfo", false);
    e.SetText("Memo1KopfAktuell", "NXX (Kopf)");
    e.SetText("Memo1Haupt", "NXX T1 M16\r\nNXX (Programmdurchlauf 1)");
    e.SetText("Memo1Fuss", "M30");
    return e;
}

TBohrLauf lauf(const TBohrEinstellungen& E, const drawing::TDxf& Z, SkriptFragen& R, const std::string& Datei = "")
{
    drawing::TDxf kopie;
    TBohrLaufKontext k;
    k.GeladeneDatei = Datei;
    k.CNCFilter = CNCDateiFilter("", E.GetText("EditBExt"));
    return ErzeugeBohrProgramm(E, &Z, kopie, k, R);
}

TEST(DrillProgram, ExactProgramOfTheExample)
{
    drawing::TDxf z;
    kreis(z, 1, 2, 0.5);
    kreis(z, 3, 2, 0.5);
    punkt(z, 5, 0);
    SkriptFragen r;
    const TBohrLauf l = lauf(beispielEinstellungen(), z, r);
    EXPECT_TRUE(l.Gelaufen);
    EXPECT_EQ(l.Zeilen, (Zeilen{"N10 (Kopf)", "N20 T1 M16", "N30 G0 X1.000 Y2.000", "N40 G0 X3.000 Y2.000",
                                "N50 G0 X5.000 Y0.000", "N60 (Fuss Beginn)", "M30"}));
    EXPECT_EQ(l.AnzahlBohrungen, 3);
    EXPECT_TRUE(r.Texte.empty());
}

TEST(DrillProgram, CoordinatesInThousandthsOfAMillimetre)
{
    struct Fall {
        std::int32_t Wert;
        int Komma, Fuehrend;
        const char* Text;
    };
    for (const Fall& f : {Fall{12345, 3, 1, "12.345"}, Fall{-500, 3, 1, "-0.500"}, Fall{500, 3, 1, "0.500"},
                          Fall{12345, 0, 1, "12345"}, Fall{5, 0, 3, "005"}, Fall{-5, 2, 1, "-0.05"},
                          Fall{0, 3, 1, "0.000"}, Fall{7, 3, 0, ".007"}})
        EXPECT_EQ(KoordinatenText(f.Wert, f.Komma, f.Fuehrend), f.Text) << f.Wert << " " << f.Komma;
    EXPECT_THROW(KoordinatenText(1, -2, 1), std::invalid_argument);
    // Halves go to the even neighbour.
    EXPECT_EQ(RundeGerade(2.5L), 2);
    EXPECT_EQ(RundeGerade(3.5L), 4);
    EXPECT_EQ(RundeGerade(-0.5L), 0);
}

TEST(DrillProgram, HoleChoiceByDiameterPointsAndHalfArcs)
{
    drawing::TDxf z;
    kreis(z, 1, 0, 0.5);  // drilled with d = 1
    kreis(z, 2, 0, 0.7);  // too large
    punkt(z, 3, 0);       // always
    bogen(z, 4, 0, 0.5);  // two half arcs of one circle ...
    bogen(z, 4, 0, 0.5);
    bogen(z, 5, 0, 0.5);  // ... and two separated by a point
    punkt(z, 6, 0);
    bogen(z, 5.04L, 0, 0.5); // same centre to 0.1 mm
    bogen(z, 7, 0, 0.8);  // too large
    auto e = beispielEinstellungen();
    e.SetText("Memo1Haupt", "NXX (Programmdurchlauf 1)\r\nNXX (Programmdurchlauf 2)");
    e.SetInteger("SpinEditProgD", 2);
    SkriptFragen r;
    TBohrLauf l = lauf(e, z, r);
    std::vector<std::int32_t> xs;
    for (const auto& b : l.Bohrungen)
        xs.push_back(b.X);
    // In the next pass the first arc is written again.
    EXPECT_EQ(xs, (std::vector<std::int32_t>{1000, 3000, 4000, 5000, 6000, 1000, 3000, 4000, 5000, 6000}));

    e.SetReal("ZEditDurchmesserAktuell", 0.01L);
    l = lauf(e, z, r);
    EXPECT_EQ(l.AnzahlBohrungen, 14) << "every circle and arc with d <= 0.01";
}

// A run drills the circles and arcs within 0.1 mm of the drill's radius: a larger drill leaves
// the smaller holes of the drawing for their own drill instead of ruining them.
TEST(DrillProgram, OnlyTheHolesOfTheCurrentDiameter)
{
    drawing::TDxf z;
    const Extended radien[] = {0.4L, 0.5L, 0.7L, 1.65L, 2.4L, 2.5L, 2.6L, 2.65L, 4.25L};
    for (std::size_t i = 0; i < std::size(radien); ++i)
        kreis(z, static_cast<Extended>(i + 1), 0, radien[i]);
    bogen(z, 20, 0, 2.5L);
    punkt(z, 30, 0);
    auto e = beispielEinstellungen();
    e.SetBool("CheckBoxDRILLSort", true);
    struct Fall {
        Extended D;
        std::vector<std::int32_t> Xs;
    };
    for (const Fall& f : {Fall{1.00L, {1000, 2000, 30000}}, Fall{1.25L, {3000, 30000}},
                          Fall{3.3L, {4000, 30000}}, Fall{5.00L, {5000, 6000, 7000, 20000, 30000}},
                          Fall{8.5L, {9000, 30000}}}) {
        e.SetReal("ZEditDurchmesserAktuell", f.D);
        SkriptFragen r;
        const TBohrLauf l = lauf(e, z, r);
        std::vector<std::int32_t> xs;
        for (const auto& b : l.Bohrungen)
            xs.push_back(b.X);
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, f.Xs) << static_cast<double>(f.D);
    }
}

// The program body of a run as letters: H a hole line, K an inserted command line.
std::string koerper(const TBohrLauf& L)
{
    std::string s;
    for (const auto& z : L.Zeilen) {
        if (z.find(" G0 X") != std::string::npos)
            s += 'H';
        else if (z == "KW")
            s += 'K';
    }
    return s;
}

TEST(DrillProgram, CoordinateChangeRules)
{
    struct Fall {
        const char* Name;
        bool X, Y, Und, NPK;
        double OffsetX;
        std::vector<std::pair<double, double>> Punkte;
        const char* Koerper;
        int Wechsel, Beruehrungen;
    };
    const std::vector<Fall> faelle = {
        // Offset 10: X 10 is X0.000 and no change; 9 then 11 is one change.
        {"X offset", true, false, false, false, 10, {{9, -1}, {10, -1}, {11, -1}}, "HHKH", 1, 0},
        {"Y", false, true, false, false, 0, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, "HKHHKH", 2, 0},
        // The flags start "not above 0": a first hole above 0 counts.
        {"UND", true, true, true, false, 0, {{1, 1}, {-1, -1}, {1, -1}}, "KHKHH", 2, 0},
        {"ODER", true, true, false, false, 0, {{1, 1}, {-1, -1}, {1, -1}, {1, 1}}, "KHKHKHKH", 4, 0},
        // The zero-point circle takes precedence over the sign rules.
        {"NPK", true, true, false, true, 0, {{-5, 0.5}, {5, 0.5}, {5, 3}}, "HKHH", 0, 1},
    };
    for (const auto& f : faelle) {
        drawing::TDxf z;
        for (const auto& [x, y] : f.Punkte)
            punkt(z, x, y);
        auto e = beispielEinstellungen();
        e.SetBool("CheckBoxXKW", f.X);
        e.SetBool("CheckBoxYKW", f.Y);
        e.SetBool("RadioButtonUndKW", f.Und);
        e.SetBool("RadioButtonOderKW", !f.Und);
        e.SetBool("CheckBoxNPK", f.NPK);
        e.SetReal("ZEditNPK", 2);
        e.SetReal("ZEditOffsetX", f.OffsetX);
        e.SetText("MemoKW", "KW");
        SkriptFragen r;
        const TBohrLauf l = lauf(e, z, r);
        EXPECT_EQ(koerper(l), f.Koerper) << f.Name;
        EXPECT_EQ(l.Koordinatenwechsel, f.Wechsel) << f.Name;
        EXPECT_EQ(l.Nullpunktkreisberuehrungen, f.Beruehrungen) << f.Name;
    }
    // Offset 10 writes the hole at X 10 as X0.000.
    drawing::TDxf z;
    punkt(z, 10, 0);
    auto e = beispielEinstellungen();
    e.SetReal("ZEditOffsetX", 10);
    SkriptFragen r;
    EXPECT_EQ(lauf(e, z, r).Zeilen.at(2), "N30 G0 X0.000 Y0.000");

    // Several inserted lines; an empty MemoKW inserts nothing but still counts.
    e = beispielEinstellungen();
    e.SetBool("CheckBoxXKW", true);
    e.SetText("MemoKW", "NXX M00\r\nNXX (Wechsel)");
    drawing::TDxf z2;
    punkt(z2, 1, 0);
    EXPECT_EQ(lauf(e, z2, r).Zeilen,
              (Zeilen{"N10 (Kopf)", "N20 T1 M16", "N30 M00", "N40 (Wechsel)", "N50 G0 X1.000 Y0.000",
                      "N60 (Fuss Beginn)", "M30"}));
    e.SetText("MemoKW", "");
    const TBohrLauf l = lauf(e, z2, r);
    EXPECT_EQ(l.Zeilen.size(), 5u);
    EXPECT_EQ(l.Koordinatenwechsel, 1);
}

TEST(DrillProgram, PassesMarkersQuestionAndPositioningLine)
{
    drawing::TDxf z;
    punkt(z, 1, 2);
    punkt(z, 3, 4);
    auto e = beispielEinstellungen();
    e.SetText("EditBSchrittD", "");
    e.SetText("EditBBegin", "(");
    e.SetText("Memo1KopfAktuell", "%");
    e.SetText("Memo1Haupt", "T1 M16\r\nG0 X Y\r\n(Programmdurchlauf 1)\r\nT2 M16\r\n(Programmdurchlauf 2)\r\nT3 M16");
    e.SetText("EditBPos", "G0");
    e.SetText("EditBPosY", " Y");
    SkriptFragen r;

    // No pass: no hole, the first block without the positioning line.
    e.SetInteger("SpinEditProgD", 0);
    EXPECT_EQ(lauf(e, z, r).Zeilen, (Zeilen{"%", "T1 M16", "(Fuss Beginn)", "M30"}));

    // Two passes: the positioning line takes the first hole of each pass; marker 2 and what
    // follows it are never copied.
    e.SetInteger("SpinEditProgD", 2);
    EXPECT_EQ(lauf(e, z, r).Zeilen,
              (Zeilen{"%", "T1 M16", "G0 X1.000 Y2.000", "G0", "G0 X3.000 Y4.000", "(Programmdurchlauf 1)", "T2 M16",
                      "G0 X1.000 Y2.000", "G0 X3.000 Y4.000", "(Fuss Beginn)", "M30"}));
    EXPECT_TRUE(r.Texte.empty());

    // Three passes, two markers: the question; "Abbrechen" leaves the program empty.
    e.SetInteger("SpinEditProgD", 3);
    r.Antworten = {1};
    TBohrLauf l = lauf(e, z, r);
    ASSERT_EQ(r.Texte.size(), 1u);
    EXPECT_EQ(r.Texte[0], "Konvertierung:\r\rEs sind 3 Programmdurchl\xE4ufe definiert!\r\rEs wurden aber nur 2 "
                          "\"Programmdurchlauf\" Abschnitte gefunden!");
    EXPECT_EQ(r.Knoepfe[0], (Zeilen{"Weiter", "Abbrechen"}));
    EXPECT_EQ(r.Standards[0], 1);
    EXPECT_FALSE(l.Gelaufen);
    EXPECT_TRUE(l.Zeilen.empty());

    // "Weiter": the section from the last marker to the end is copied after each further pass.
    r.Antworten = {0};
    l = lauf(e, z, r);
    EXPECT_EQ(l.Zeilen,
              (Zeilen{"%", "T1 M16", "G0 X1.000 Y2.000", "G0", "G0 X3.000 Y4.000", "(Programmdurchlauf 1)", "T2 M16",
                      "G0 X1.000 Y2.000", "G0 X3.000 Y4.000", "(Programmdurchlauf 2)", "T3 M16", "G0 X1.000 Y2.000",
                      "G0 X3.000 Y4.000", "(Fuss Beginn)", "M30"}));

    // No drawing: nothing but the closing steps, no question.
    drawing::TDxf leer, kopie;
    TBohrLaufKontext k;
    EXPECT_TRUE(ErzeugeBohrProgramm(e, &leer, kopie, k, r).Zeilen.empty());
}

TEST(DrillProgram, InfoBlockAfterTheHeader)
{
    drawing::TDxf z;
    kreis(z, 1, 2, 0.5);
    kreis(z, 3, 2, 0.5);
    auto e = beispielEinstellungen();
    e.SetBool("CheckBoxZKopfInfo", true);
    e.SetBool("CheckBoxXKW", true);
    SkriptFragen r;
    const TBohrLauf l = lauf(e, z, r);
    EXPECT_EQ(l.Zeilen, (Zeilen{"N10 (Kopf)", "N20 (Programmdurchleaufe : 1)",
                                "N30 (Werkzeugwechsel     : NXX T1 M16)", "N40 (X Abmessung Min     :    0.5000 mm)",
                                "N50 (X Abmessung Max     :    3.5000 mm)", "N60 (X Abmessung Ges     :    3.0000 mm)",
                                "N70 (Y Abmessung Min     :    1.5000 mm)", "N80 (Y Abmessung Max     :    2.5000 mm)",
                                "N90 (Y Abmessung Ges     :    1.0000 mm)", "N100 (Anzahl Bohrungen    : 2)",
                                "N110 (Koordinatenwechsel  : 1)", "N120 ()", "N130 T1 M16", "N140 G0 X1.000 Y2.000",
                                "N150 G0 X3.000 Y2.000", "N160 (Fuss Beginn)", "M30"}));
    // Without holes the extents are those of an empty picture.
    drawing::TDxf nurLinie;
    linie(nurLinie, 0, 0, 1, 1);
    const TBohrLauf leer = lauf(e, nurLinie, r);
    EXPECT_EQ(leer.Zeilen.at(3), "N40 (X Abmessung Min     : -100.0000 mm)");
    EXPECT_EQ(leer.Zeilen.at(5), "N60 (X Abmessung Ges     :  200.0000 mm)");
    EXPECT_EQ(EntferneBemerkungsZeichen("NXX (T1 M16; Bohrer)", "NXX (", ")"), "T1 M16 Bohrer");
}

TEST(DrillProgram, StepNumbersAndTargetNames)
{
    Zeilen z{"NXXXX (A)", "M30", "NXXXX G0 NXXXX", "NXXXX"};
    SetzeSchrittNummern(z, "NXXXX ", 10, 10);
    EXPECT_EQ(z, (Zeilen{"N0010 (A)", "M30", "N0020 G0 NXXXX", "NXXXX"}));
    z = {"NXX A", "NXX B"};
    SetzeSchrittNummern(z, "NXX ", 5, 0);
    EXPECT_EQ(z, (Zeilen{"N05 A", "N05 B"}));
    z = {"NXX A", "NXX B"};
    SetzeSchrittNummern(z, "NXX ", 95, 10);
    EXPECT_EQ(z, (Zeilen{"N95 A", "N105 B"}));
    z = {"N? A"};
    SetzeSchrittNummern(z, "N? ", 10, 10);
    EXPECT_EQ(z, (Zeilen{"10? A"})) << "without X: no prefix, the rest after the first character";

    EXPECT_EQ(BohrZielName("C:\\CNC\\Platte.dxf", "P", "Bohren-Dateien (*.NC)|*.NC;"), "C:\\CNC\\PPlatte.NC");
    EXPECT_EQ(BohrZielName("/cnc/Platte.dxf", "P", CNCDateiFilter("Bohren", "NC")), "/cnc/PPlatte.NC");
    EXPECT_EQ(BohrZielName("/cnc/Platte.dxf", "P", CNCDateiFilter("Bohren", "")), "/cnc/PPlatte");
    EXPECT_EQ(BohrZielName("", "P", CNCDateiFilter("", "NC")), "P.NC");
}

} // namespace
} // namespace veltocam::drill

/*
 * Expands small templates of NC lines with markers in brackets and compares the output line by
 * line with the expected text. The shared fixture supplies a plate, one tool and its depth
 * settings, and a test changes those settings before it expands a template. Output lines are
 * collected afresh for an expansion, while warnings pile up across expansions within a test. End
 * positions take a second step after expansion, because the extents are passed in separately.
 */
#include <gtest/gtest.h>

#include "writer_host.h"

using namespace veltocam;
using namespace veltocam::nc;
using namespace veltocam::nc::test;
using V = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so settings changed in one test do not reach the
// next.
struct Masterlayout : Schreiber {
    Masterlayout()
    {
        Kontur.ZEditPlattenStearke = 20;
        E.ZEditEndtiefe = 15;
        E.ComboBoxW[0] = "T1  Fraeser";
        E.ZEditW[0] = 2;
        E.SpinEditW[0] = 3;
        S.NeuerLauf();
    }

    // Clears only the collected lines. S.WarnungsListe keeps growing, so the warning counts below
    // cover all expansions made so far in a test.
    V Expandiere(const V& Vorlage, int Kontext = kontext::Haupt)
    {
        Aus.Zeilen.clear();
        S.AddMemoStringlistBefehle(Vorlage, nullptr, Kontext);
        return Aus.Zeilen;
    }
};

// A template of one empty line yields no output, but two empty lines are both kept.
TEST_F(Masterlayout, LeereVorlagen)
{
    EXPECT_EQ(Expandiere({""}), V{});
    EXPECT_EQ(Expandiere({"", ""}), (V{"", ""}));
}

// The depths are 20 - 2 = 18, then 16, and the last pass lands on the end depth 15 instead of 14.
// The start position is 0.3 above the previous depth, so 20.3, 18.3 and 16.3. (%=50) adds half of
// the full infeed of 2 to the pass depth: the third pass gives 15 + 1 = 16, not the 15.5 that half
// of its real step would give.
TEST_F(Masterlayout, BlockMitDreiZustellungen)
{
    E.CheckBoxBALI = true;
    const V z = Expandiere({"(BEGINN-BLOCK)", "G1 Z0 (WERT-BLOCK-ZUSTELLTIEFE)", "G0 Z0 (WERT-START-Z-POS)",
                            "G1 Z0 (WERT-BLOCK-ZUSTELLTIEFE) (%=50)", "(ENDE-BLOCK)"});
    EXPECT_EQ(z, (V{"(---------- Zustellung 1 von 3 -----)", "G1 Z18.0000", "G0 Z20.3000", "G1 Z19.0000",
                    "(---------- Zustellung 2 von 3 -----)", "G1 Z16.0000", "G0 Z18.3000", "G1 Z17.0000",
                    "(---------- Zustellung 3 von 3 -----)", "G1 Z15.0000", "G0 Z16.3000", "G1 Z16.0000"}));
}

TEST_F(Masterlayout, SichereZPositionMitUndOhneKommentar)
{
    Kontur.ZEditSichererZOffset = 5;
    E.ZEditRohPlattenStearke = 22;
    struct Fall {
        bool Uebernehmen;
        int Kontext;
        const char* Zeile;
    };
    // The main context adds the offset to the finished plate, 20 + 5 = 25, and the head context to
    // the raw plate, 22 + 5 = 27. The flag decides whether the marker comment stays on the line.
    const Fall faelle[] = {{false, kontext::Haupt, "G0 Z25.0000"},
                           {true, kontext::Haupt, "G0 Z25.0000 (WERT-SICHERE-Z-POS)"},
                           {false, kontext::Kopf, "G0 Z27.0000"}};
    for (const Fall& f : faelle) {
        E.CheckBoxTVariUebern = f.Uebernehmen;
        EXPECT_EQ(Expandiere({"G0 Z0 (WERT-SICHERE-Z-POS)"}, f.Kontext), V{f.Zeile});
    }
}

// The unshifted original comes first and is not counted in the 3 copies. It takes the first cell
// of a grid two columns wide, so the copies land at offsets (100, 0), (0, 50) and (100, 50). With
// the option off, the markers vanish and the body appears once.
TEST_F(Masterlayout, DupliVerschiebtJedeKopie)
{
    E.CheckBoxBALI = true;
    E.SpinEditW7A = 3;
    E.SpinEditW7S = 2;
    E.ZEditW7X = 100;
    E.ZEditW7Y = 50;
    const V vorlage{"(BEGINN-DUPLI)", "G0 X10 Y20", "(ENDE-DUPLI)"};
    E.CheckBoxW7 = true;
    EXPECT_EQ(Expandiere(vorlage),
              (V{"G0 X10.0000 Y20.0000", "(---------- Duplizierung 1 von 3  Beginn -----)", "G0 X110.0000 Y20.0000",
                 "(---------- Duplizierung 2 von 3  Beginn -----)", "G0 X10.0000 Y70.0000",
                 "(---------- Duplizierung 3 von 3  Beginn -----)", "G0 X110.0000 Y70.0000",
                 "(---------- Duplizierung 3 von 3  Ende -----)"}));
    E.CheckBoxW7 = false;
    EXPECT_EQ(Expandiere(vorlage), V{"G0 X10.0000 Y20.0000"});
}

TEST_F(Masterlayout, VerschachtelteUndOffeneAbschnitte)
{
    E.CheckBoxW7 = true;
    E.SpinEditW7A = 1;
    E.SpinEditW7S = 2;
    E.ZEditW7X = 100;
    // With two passes the depths are 18 and then directly the end depth 15, so the last step is 3
    // rather than 2.
    E.SpinEditW[0] = 2;
    // BLOCK inside DUPLI: every copy repeats all passes from the first depth.
    EXPECT_EQ(Expandiere({"(BEGINN-DUPLI)", "(BEGINN-BLOCK)", "G1 X1 Z0 (WERT-BLOCK-ZUSTELLTIEFE)", "(ENDE-BLOCK)",
                          "(ENDE-DUPLI)"}),
              (V{"G1 X1.0000 Z18.0000", "G1 X1.0000 Z15.0000", "G1 X101.0000 Z18.0000", "G1 X101.0000 Z15.0000"}));
    // DUPLI inside BLOCK: the BLOCK lines before it stay, the copies repeat per pass.
    EXPECT_EQ(Expandiere({"(BEGINN-BLOCK)", "G1 Z0 (WERT-BLOCK-ZUSTELLTIEFE)", "(BEGINN-DUPLI)", "G0 X1", "(ENDE-DUPLI)",
                          "(ENDE-BLOCK)"}),
              (V{"G1 Z18.0000", "G0 X1.0000", "G0 X101.0000", "G1 Z15.0000", "G0 X1.0000", "G0 X101.0000"}));
    // Proves that the nested cases gave no warning, so the single one counted below belongs to the
    // unclosed marker.
    EXPECT_TRUE(S.WarnungsListe.empty());
    // An unclosed begin marker: the lines after it are written once, with a warning.
    EXPECT_EQ(Expandiere({"(BEGINN-BLOCK)", "G0 X5"}), (V{"(BEGINN-BLOCK)", "G0 X5"}));
    ASSERT_EQ(S.WarnungsListe.size(), 1u);
    EXPECT_NE(S.WarnungsListe[0].find("ENDE-BLOCK"), std::string::npos);
}

TEST_F(Masterlayout, EintauchBloecke)
{
    E.ZEditW[0] = 4; // depth 16 below a plate of 20
    Kontur.ZEditSichererZOffset = 5;
    S.AktWerkzeug = "T1";
    struct Fall {
        V Vorlage;
        V Zeilen;
    };
    // With (RZ=2) the plunge to 16 is split at 18. SicherZ retracts to 20 + 5 = 25 between steps,
    // StartZ only to 20.3. The helix starts at X 10 - 0.8 = 9.2, repeats its turn at 16 without
    // descending, then returns to the centre. Without a preceding X/Y position it becomes one
    // straight plunge. F appears only on the first feed move, and the trailing blanks are part of
    // the expected text.
    const Fall faelle[] = {
        {{"G0 X10 Y20", "(BLOCK-EINTAUCHVERFAHREN)(TYP=SicherZ)(RZ=2)"},
         {"G0 X10 Y20", "G0 Z20.3000 ", "G1 Z18.0000 F300.0000 ", "G0 Z25.0000 ", "G0 Z18.3000 ", "G1 Z16.0000 "}},
        {{"G0 X10 Y20", "(BLOCK-EINTAUCHVERFAHREN)(TYP=StartZ)(RZ=2)"},
         {"G0 X10 Y20", "G0 Z20.3000 ", "G1 Z18.0000 F300.0000 ", "G0 Z20.3000 ", "G0 Z18.3000 ", "G1 Z16.0000 "}},
        {{"G0 X10 Y20", "(BLOCK-EINTAUCHVERFAHREN)(TYP=G2Helix)(RZ=2)(R%=8)"},
         {"G0 X10 Y20", "G0 X9.2000 Y20.0000 ", "G0 Z20.3000 ", "G2 Z18.0000 I0.8000 J0.0000 F1000.0000 ",
          "G2 Z16.0000 I0.8000 J0.0000 ", "G2 Z16.0000 I0.8000 J0.0000 ", "G1 X10.0000 Y20.0000 "}},
        {{"(BLOCK-EINTAUCHVERFAHREN)(TYP=G2Helix)(RZ=2)(R%=8)"}, {"G0 Z20.3000 ", "G1 Z16.0000 F300.0000 "}},
        {{"(BLOCK-EINTAUCHVERFAHREN)(TYP=EndeZ)"}, {"G0 Z20.3000 ", "G1 Z16.0000 F300.0000 "}},
        {{"(BLOCK-EINTAUCHVERFAHREN)(TYP=KHelixME)", "(BLOCK-EINTAUCHVERFAHREN)(TYP=KHelixOE)"}, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Expandiere(f.Vorlage), f.Zeilen) << f.Vorlage.back();
    ASSERT_EQ(S.WarnungsListe.size(), 1u); // the helix contour, once per expansion
    EXPECT_NE(S.WarnungsListe[0].find("\"Helix-Kontur mit Zustelltiefe\""), std::string::npos);
}

// Two lines lack the tool but add one warning per expansion, so two expansions give two. The T0
// words stay as they are and only the marker comment is removed.
TEST_F(Masterlayout, FehlendesWerkzeugWarntEinmalJeExpansion)
{
    const V vorlage{"T0 (WERT-SCHLICHT-WERKZEUG)", "M6 T0 (WERT-SCHLICHT-WERKZEUG)"};
    EXPECT_EQ(Expandiere(vorlage), (V{"T0", "M6 T0"}));
    Expandiere(vorlage);
    ASSERT_EQ(S.WarnungsListe.size(), 2u);
    EXPECT_EQ(S.WarnungsListe[0], "Es wird ein Schlichtwerkzeug im Ablauf ben\xF6tigt, es ist aber keines Vorgegeben!\r\n"
                                  "Es werden daher keine Werte ersetzt! Fehlerhafte Bearbeitung!\r\n");
    // With a tool, T, S and F come from it and the M6 line makes it the current tool.
    E.ComboBoxW[1] = "T2  Fase";
    // The umlaut is written as a single-byte escape, matching the warning text above. A hex escape
    // swallows any hex digits that follow it, so splitting the literal is needed if such a letter
    // ever comes next.
    EXPECT_EQ(Expandiere({"M6 T0 S0 F0 (WERT-SCHLICHT-WERKZEUG WERT-DREHZAHL WERT-FR\xC4SVORSCHUB)"}),
              V{"M6 T2 S8000 F800.0000"});
    EXPECT_EQ(S.AktWerkzeug, "T2");
}

// Expansion in the foot context leaves the line untouched and only sets the flag. The later call
// adds the maximum X extent, 5 + 100 = 105, and drops the comment. Y0 has no marker and keeps its
// original spelling.
TEST_F(Masterlayout, EndpositionenNachDemBild)
{
    V z = Expandiere({"G0 X5 Y0 (WERT-PLUS-X-MAX-ENDPOS)"}, kontext::Fuss);
    EXPECT_EQ(z, V{"G0 X5 Y0 (WERT-PLUS-X-MAX-ENDPOS)"});
    EXPECT_TRUE(S.Z.EndposMarkiert);
    S.ErsetzeMinMaxEndposInCNC(z, 100, 50, 0, 0);
    EXPECT_EQ(z, V{"G0 X105.0000 Y0"});
    EXPECT_EQ(NC.NCWorte.BemerkungBeginn, "(");
}

// A comment begin of blanks only reads as none: the end-position line keeps its words instead
// of being cut down to nothing.
TEST_F(Masterlayout, EndpositionOhneKommentarbeginnBleibtErhalten)
{
    NC.Einstellungen.EditBBegin = " ";
    NC.Einstellungen.EditBEnde = " ";
    NC.SetzeEditBTextVariablen(0);
    // X becomes 5 + 100 = 105 and Y becomes 7 - 2 = 5, using the last argument as the Y minimum.
    // The marker words remain, since no comment begin shows where to cut.
    V z{"G0 X5 Y7 WERT-PLUS-X-MAX-ENDPOS WERT-PLUS-Y-MIN-ENDPOS"};
    S.ErsetzeMinMaxEndposInCNC(z, 100, 50, 0, -2);
    EXPECT_EQ(z, V{"G0 X105.0000 Y5.0000 WERT-PLUS-X-MAX-ENDPOS WERT-PLUS-Y-MIN-ENDPOS"});
}

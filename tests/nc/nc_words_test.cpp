/*
 * Checks the layer that turns drawing values into NC text and reads numbers back out of NC lines.
 * Nearly all cases work on a TNCAusgabe whose Einstellungen are filled first;
 * SetzeEditBTextVariablen then derives the words in NCWorte from them, so a changed word or
 * comment text needs another call before it counts. The first tests cover number formatting and
 * units, the next ones searching and replacing words in a line, and the last ones the end points,
 * I/J and R of lines and arcs. Expected values are mostly exact strings, because rounding and
 * padding are part of the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nc/nc_words.h"

using namespace veltocam;
using namespace veltocam::nc;

namespace {

// One table row: the value in mm, the settings handed to Ausgabe, and the exact text expected in
// Text. Fuell is the character that pads the leading places.
struct FormatFall {
    double Wert;
    int Format;
    int Lead;
    int Dec;
    bool Auto;
    const char* Fuell;
    const char* Text;
};

// Builds an output object with the given number settings. The closing call uses mode 0, which
// takes the words as entered; mode 1 would give the trimmed upper-case form used for reading.
TNCAusgabe Ausgabe(int Format, int Lead, int Dec, bool Auto = false, const char* Fuell = "0")
{
    TNCAusgabe a;
    a.Einstellungen.SpinEditBZahlenformat = Format;
    a.Einstellungen.SpinEditBFuerendeSt = Lead;
    a.Einstellungen.SpinEditBKommaStellen = Dec;
    a.Einstellungen.CheckBoxBKommaStellenAuto = Auto;
    a.Einstellungen.EditBAuffuellZ = Fuell;
    a.SetzeEditBTextVariablen(0);
    return a;
}

// Arc entities pack their geometry into two points: P1 is the centre, while P2 holds radius, start
// angle and end angle in degrees as X, Y and Z. The arc runs counter-clockwise until a test
// overwrites Richtung.
std::unique_ptr<drawing::TIntDxfEntity> Bogen(Extended MX, Extended MY, Extended R, Extended Start, Extended Ende)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Bogen);
    e->P1 = drawing::Punkt3D(MX, MY, 0);
    e->P2 = drawing::Punkt3D(R, Start, Ende);
    e->Richtung = drawing::richtung::Gegenuhrzeiger;
    return e;
}

} // namespace

TEST(Zahlenformat, JedeZeileDerTabelle)
{
    // Halves round away from zero: 2.25 in tenths is 22.5 and gives 23, and -2.5 without decimals
    // gives -3. A minus sign uses up one leading place, so -12.5 with four places is -012.5.
    // Automatic decimals drop trailing zeros but keep the point (23.). With no decimals in mm a
    // positive value gets a blank in front, and a value rounded to zero loses its minus in mm but
    // keeps it in thousandths (-0.4 gives -0).
    const FormatFall faelle[] = {
        {12.5, 3, 1, 4, false, "0", "12.5000"},   {-1.5, 3, 1, 4, false, "0", "-1.5000"},
        {23.0, 3, 1, 4, true, "0", "23."},        {1.25, 3, 1, 4, true, "0", "1.25"},
        {0.0, 3, 1, 4, true, "0", "0."},          {-0.00004, 3, 1, 4, false, "0", "0.0000"},
        {-0.001, 3, 3, 2, false, "0", "000.00"},  {12.5, 3, 4, 1, false, "0", "0012.5"},
        {-12.5, 3, 4, 1, false, "0", "-012.5"},   {12.5, 3, 4, 1, false, " ", "  12.5"},
        {2.5, 3, 4, 3, true, "0", "0002.5"},      {7.0, 3, 1, 0, false, "0", " 7"},
        {-2.5, 3, 1, 0, false, "0", "-3"},        {25.4, 4, 1, 4, false, "0", "1.0000"},
        {-12.7, 4, 1, 3, true, "0", "-0.5"},      {12.3456, 0, 1, 4, false, "0", "12346"},
        {-0.0004, 0, 1, 4, false, "0", "-0"},     {12.375, 1, 1, 4, false, "0", "1238"},
        {2.25, 2, 1, 4, false, "0", "23"},        {1.5, 0, 5, 4, false, "0", "01500"},
        {-0.5, 0, 5, 4, false, "0", "-0500"},
    };
    for (const FormatFall& f : faelle) {
        const TNCAusgabe a = Ausgabe(f.Format, f.Lead, f.Dec, f.Auto, f.Fuell);
        EXPECT_EQ(a.GetWertFormatZahlString(f.Wert), f.Text)
            << f.Wert << " format " << f.Format << " lead " << f.Lead << " dec " << f.Dec;
    }
}

TEST(Zahlenformat, StellenNurImBereichDerEinstellfelder)
{
    // Leading places hold 1 to 100 and decimals 0 to 100, as the settings fields do; values
    // from elsewhere (a damaged variant) are taken at the nearest end of that range.
    EXPECT_EQ(Ausgabe(3, 1000000, 1, false, " ").GetWertFormatZahlString(2.5), std::string(99, ' ') + "2.5");
    // The 5 is already the first of the 100 decimals, so 99 zeros follow.
    EXPECT_EQ(Ausgabe(3, 1, 1000000).GetWertFormatZahlString(2.5), "2.5" + std::string(99, '0'));
    EXPECT_EQ(Ausgabe(0, 1000000, 4, false, " ").GetWertFormatZahlString(1).size(), 100u);
    // Lead -5 becomes 1 and Dec -3 becomes 0, so 2.5 rounds to 3 and carries the blank of the
    // format without decimals.
    EXPECT_EQ(Ausgabe(3, -5, -3).GetWertFormatZahlString(2.5), " 3");
}

TEST(Zahlenformat, EinheitenHinUndZurueck)
{
    // Both arrays are indexed by the value of SpinEditBZahlenformat, so their order must match it.
    const char* einheiten[] = {"mm/1000", "mm/100", "mm/10", "mm", "Inch"};
    const Extended faktor[] = {1000, 100, 10, 1, 1 / 25.4L};
    for (int f = 0; f <= 4; ++f) {
        const TNCAusgabe a = Ausgabe(f, 1, 4);
        EXPECT_EQ(a.GetFormatZahlEinheit(), einheiten[f]);
        EXPECT_NEAR(static_cast<double>(a.GetZahlAusgabeEinheit(2)), static_cast<double>(2 * faktor[f]), 1e-12);
        // Text in the output unit is read as mm, and multiplying by the factor must restore it:
        // 3.5 thousandths are 0.0035 mm, times 1000 is 3.5.
        EXPECT_NEAR(static_cast<double>(a.GetWertFormatZahlInMMExtended("3.5") * faktor[f]), 3.5, 1e-12);
    }
    // The opposite direction to the InMM method: the text is taken as mm and returned in the
    // output unit, so 0.2 mm is 200 thousandths.
    EXPECT_EQ(Ausgabe(0, 1, 4).GetWertFormatZahlExtended("0.2"), 200);
    EXPECT_NEAR(static_cast<double>(Ausgabe(3, 1, 4).GetWertFormatZahlExtended("0.2")), 0.2, 1e-12);
    EXPECT_EQ(Ausgabe(3, 1, 4).GetWertFormatZahlInMMExtended("kein"), 0);
}

TEST(NCWorte, LeseformIstGetrimmtUndGross)
{
    TNCAusgabe a;
    a.Einstellungen.EditBG1 = " g1 ";
    a.Einstellungen.EditBTZ = " ";
    // Mode 1 trims the G word but must leave the separator alone, since a trimmed blank would be
    // empty.
    a.SetzeEditBTextVariablen(1);
    EXPECT_EQ(a.NCWorte.G1, "G1");
    EXPECT_EQ(a.NCWorte.Trennzeichen, " ");
    EXPECT_EQ(a.NCWorte.BemerkungVorspann, "(---------- ");
    EXPECT_EQ(a.NCWorte.BemerkungNachspann, " -----)");
    EXPECT_EQ(a.NCWorte.SchrittVorlage, ""); // numbering off
    a.SetzeEditBTextVariablen(0);
    EXPECT_EQ(a.NCWorte.G1, " g1 ");
    EXPECT_EQ(a.NCWorte.EilgangZeichen, 'G');
    a.Einstellungen.EditBG0 = " G0";
    a.SetzeEditBTextVariablen(0);
    // In mode 0 the leading blank stays in the word, and no rapid letter is recognised although a
    // G follows.
    EXPECT_EQ(a.NCWorte.EilgangZeichen, TNCWorte::KeinBuchstabe);
}

TEST(NCWorte, ZahlHinterWortLesenUndErsetzen)
{
    TNCAusgabe a = Ausgabe(3, 1, 4);
    EXPECT_EQ(a.GetWertNachBefehlString("G1 X 10.5 Y-3", "X", "?"), "10.5");
    EXPECT_EQ(a.GetWertNachBefehlString("G1 X 10.5 Y-3", "Y", "?"), "-3");
    // The fallback is returned unless a number follows the word with at most blanks between: here
    // Y comes first, and below the line ends, or the word searched for is empty.
    EXPECT_EQ(a.GetWertNachBefehlString("X Y20", "X", "?"), "?");
    EXPECT_EQ(a.GetWertNachBefehlString("G1 X", "X", "?"), "?");
    EXPECT_EQ(a.GetWertNachBefehlString("G1 X5", "", "?"), "?");
    EXPECT_EQ(a.GetWertNachBefehl("G1 X 10.5 Y-3", "Z", false, 7), 7);
    // With true the number found is converted from the output unit to mm, so 1500 thousandths
    // become 1.5.
    EXPECT_EQ(Ausgabe(0, 1, 4).GetWertNachBefehl("G1 X1500", "X", true, 0), 1.5);

    std::string zeile = "X10 Y5";
    a.ErsetzeWertNachBefehl(zeile, "7.5", "X", false);
    EXPECT_EQ(zeile, "X7.5 Y5");
    zeile = "X  10 Y5";
    // With true the new value passes through the number format (2 becomes 2.0000), with false it
    // is inserted as given. The blanks between word and old number disappear either way the number
    // is rewritten.
    a.ErsetzeWertNachBefehl(zeile, "2", "X", true);
    EXPECT_EQ(zeile, "X2.0000 Y5");
    zeile = "G1 Y5";
    a.ErsetzeWertNachBefehl(zeile, "2", "X", false);
    EXPECT_EQ(zeile, "G1 Y5");
    zeile = "G0 X1 Y2 M3";
    // This replaces the word together with its number, so the new text has to bring its own
    // letter.
    a.ErsetzeTextBefehl(zeile, "Y", "Y9");
    EXPECT_EQ(zeile, "G0 X1 Y9 M3");
}

TEST(NCWorte, KommentarRegel)
{
    TNCAusgabe a = Ausgabe(3, 1, 4);
    // Positions count from 1, and 0 means not found.
    EXPECT_EQ(a.PosVorBem("X", "G1 (X1) X2"), 0);     // comment begins before the first X
    EXPECT_EQ(a.PosVorBem("X", "G1 X2 (X1)"), 4);
    EXPECT_EQ(a.GetWertNachBefehlString("G1 X2 (X1)", "X", "?"), "2");
    // A comment begin that starts inside the word hides it for the number operations only.
    a.Einstellungen.EditBBegin = "X1";
    a.SetzeEditBTextVariablen(0);
    // The comment begins at position 5, inside AX1. The word itself starts at 4 and is still
    // found, but its number lies behind the comment begin and cannot be read.
    EXPECT_EQ(a.PosVorBem("AX", "G1 AX1"), 4);
    EXPECT_EQ(a.GetWertNachBefehlString("G1 AX1", "AX", "?"), "?");
    // An empty comment begin hides nothing; a block-number template is cut off the begin.
    a.Einstellungen.EditBBegin = "";
    a.SetzeEditBTextVariablen(0);
    EXPECT_EQ(a.PosVorBem("X", "( X1"), 3);
    a.Einstellungen.EditBBegin = "N? (";
    a.Einstellungen.CheckBoxSchrittDAktiv = true;
    a.SetzeEditBTextVariablen(0);
    EXPECT_EQ(a.GetEditBBeginTextOhneEditBSchrittDText(), "(");
}

TEST(NCWorte, GWortNichtAlsVorderteilEinerLaengerenNummer)
{
    TNCAusgabe a = Ausgabe(3, 1, 4);
    // The G1 inside G10 is passed over because another digit follows it, and the search goes on to
    // the real word at position 5.
    EXPECT_EQ(a.PosVorBemG("G1", "G10 G1 X5"), 5);
    EXPECT_EQ(a.PosVorBemG("G1", "G10 X5"), 0);
    EXPECT_EQ(a.PosVorBemG("G1", "X5 G1"), 4);
    // This variant works the other way round: the word counts when a digit follows it, so G
    // matches in G17 but not in GX.
    EXPECT_EQ(a.PosVorBemGSonst("G", "G17"), 1);
    EXPECT_EQ(a.PosVorBemGSonst("G", "GX"), 0);
    // A word that itself begins with the character used to blank out occurrences is still
    // searched to its end.
    EXPECT_EQ(a.PosVorBemG("?1", "?10 ?1"), 5);
    EXPECT_EQ(a.PosVorBemG("?1", "?10"), 0);
}

TEST(NCWorte, AchsenNegativ)
{
    TNCAusgabe a = Ausgabe(3, 1, 4);
    a.Einstellungen.CheckBoxXAchseNegativ = true;
    a.Einstellungen.CheckBoxYAchseNegativ = true;
    a.Einstellungen.CheckBoxZAchseNegativ = true;
    // The first argument switches the negation on; with false the value passes unchanged even
    // though the axis box is ticked.
    EXPECT_EQ(a.FixAchseNegativ(true, 1, 5), -5);
    EXPECT_EQ(a.FixAchseNegativ(false, 1, 5), 5);
    std::vector<std::string> zeilen = {"G1 X12.5 Y-3 Z+2", "X0.000 Y0012.5", "G17 X5", "X10 Y20 I5 J6",
                                       "G2 X1 (X7)", "g1 x4"};
    a.SetzeCNCAchsenNegativ(zeilen);
    // Signs are swapped in the text itself: none becomes a minus, a minus is dropped and a plus
    // turns into a minus.
    EXPECT_EQ(zeilen[0], "G1 X-12.5 Y3 Z-2");
    // A zero gets no minus, the padding zeros of 0012.5 survive, and a line without a G word is
    // treated as well.
    EXPECT_EQ(zeilen[1], "X0.000 Y-0012.5");
    EXPECT_EQ(zeilen[2], "G17 X5");           // another G word only: untouched
    EXPECT_EQ(zeilen[3], "X-10 Y-20 I5 J6"); // I and J only with the IJ box
    EXPECT_EQ(zeilen[4], "G2 X-1 (X7)");
    EXPECT_EQ(zeilen[5], "g1 x-4");           // read in upper case, the line keeps its case
    EXPECT_EQ(a.NCWorte.G1, "G1");            // back in mode 0
    a.Einstellungen.CheckBoxIJAchseNegativ = true;
    std::vector<std::string> bogen = {"G3 X1 Y2 I-5 J6"};
    a.SetzeCNCAchsenNegativ(bogen);
    EXPECT_EQ(bogen[0], "G3 X-1 Y-2 I5 J-6");
    drawing::TDxf bild;
    a.Einstellungen.CheckBoxYAchseNegativ = false;
    // One call carries the other axes' settings into the picture too, not just X.
    a.CheckBoxXAchseNegativClick(&bild);
    EXPECT_EQ(bild.XAchseNegativ, 1);
    EXPECT_EQ(bild.YAchseNegativ, 0);
    EXPECT_EQ(bild.ZAchseNegativ, 1);
}

TEST(NCWorte, KorrekturwortAusWerkzeugNummer)
{
    TNCAusgabe a;
    EXPECT_EQ(a.GetLaengenKorrekturD("T12"), "D12");
    // Without an offset the digits are copied as text, which keeps the leading zeros; with one
    // they are added as a number, so 12 + 20 gives D32.
    EXPECT_EQ(a.GetLaengenKorrekturD("T007"), "D007");
    EXPECT_EQ(a.GetLaengenKorrekturD("TA"), "D");
    EXPECT_EQ(a.GetLaengenKorrekturD(""), "");
    a.Einstellungen.SpinEditBD2Off = 20;
    a.Einstellungen.SpinEditBH2Off = 1;
    EXPECT_EQ(a.GetLaengenKorrekturD("T12"), "D32");
    EXPECT_EQ(a.GetLaengenKorrekturH("T12"), "H13");
    // Tool numbers beyond the 32-bit range still get the offset added, not a number of 0.
    EXPECT_EQ(a.GetLaengenKorrekturD("T3000000000"), "D3000000020");
    EXPECT_EQ(a.GetLaengenKorrekturH("T2147483647"), "H2147483648");
}

TEST(NCWorte, LinienUndBogenEndpunkte)
{
    TNCAusgabe a = Ausgabe(3, 1, 2);
    auto l = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    l->P1 = drawing::Punkt3D(1, 2, 0);
    l->P2 = drawing::Punkt3D(3, 4, 0);
    l->Richtung = drawing::richtung::Rueckwaerts;
    // A line running backwards starts at P2 and ends at P1, and the offset of 10 is added to X:
    // the end is 1 + 10 = 11.00, the start Y is 4.00.
    const TBewegungsWerte w = a.GetLineGBefehlWerte(*l, 10, 0);
    EXPECT_EQ(w.EndeX, "11.00");
    EXPECT_EQ(w.StartY, "4.00");
    auto b = Bogen(0, 0, 10, 0, 90);
    // The angles stay 0 to 90, but a clockwise arc is travelled from the end angle to the start
    // angle, so it ends at 0 degrees, at (10, 0).
    b->Richtung = drawing::richtung::Uhrzeiger;
    const TBewegungsWerte bw = a.GetArcGBefehlWerte(*b, 0, 0);
    EXPECT_EQ(bw.Uhrzeiger, 1);
    EXPECT_EQ(bw.EndeX, "10.00");
    EXPECT_EQ(bw.EndeY, "0.00");
}

TEST(NCWorte, IJOderRMitEndpunktRegel)
{
    TNCAusgabe a = Ausgabe(3, 1, 4);
    auto viertel = Bogen(0, 0, 10, 0, 90);
    // The end point is passed as variables because the call may correct it, as the half circles
    // below show.
    std::string ex = "0.0000", ey = "10.0000";
    TBogenWerte w = a.GetArcIJBefehlWerte(*viertel, ex, ey, "10.0000", "0.0000", 0, 0);
    EXPECT_EQ(w.MitIJ, 1);
    EXPECT_EQ(w.I, "-10.0000");
    EXPECT_EQ(w.J, "0.0000");
    EXPECT_EQ(w.R, "0.00");

    // This box is read at the time of the call, so no refresh of the words is needed.
    a.Einstellungen.CheckBoxBIJ = false;
    w = a.GetArcIJBefehlWerte(*viertel, ex, ey, "10.0000", "0.0000", 0, 0);
    EXPECT_EQ(w.MitIJ, 0);
    EXPECT_EQ(w.R, "10.0000");
    EXPECT_EQ(w.I, "0.00");
    auto gross = Bogen(0, 0, 10, 0, 270);
    ex = "0.0000";
    ey = "-10.0000";
    // R alone fits two arcs between the same points; the negative sign selects the one over 180
    // degrees, here 270.
    EXPECT_EQ(a.GetArcIJBefehlWerte(*gross, ex, ey, "10.0000", "0.0000", 0, 0).R, "-10.0000");
    // A full circle always takes I and J.
    auto kreis = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
    kreis->P2 = drawing::Punkt3D(10, 0, 360);
    EXPECT_EQ(a.GetArcIJBefehlWerte(*kreis, ex, ey, "10.0000", "0.0000", 0, 0).MitIJ, 1);

    // Half circles from a rounded current position of 1.0001: when the rounded end point lies
    // closer than twice the rounded radius it is pushed outwards, when it lies too far apart
    // (1.0001 to -1.0000 around R 1.0000) it is pulled inwards, until neither holds.
    struct Halbkreis {
        Extended MX, R;
        const char *RText, *EndeX;
    };
    // First row: the ends lie 2.0001 apart but twice R is 2.0002, so the end moves out to -1.0001.
    // Second row: twice R is 2.0000, so it moves in to -0.9999.
    const Halbkreis halbkreise[] = {{0.00003L, 1.00006L, "1.0001", "-1.0001"},
                                    {0.00002L, 1.00004L, "1.0000", "-0.9999"}};
    for (const Halbkreis& h : halbkreise) {
        auto halb = Bogen(h.MX, 0, h.R, 0, 180);
        // Reset in every round, since the previous call has changed the end point.
        ex = "-1.0000";
        ey = "0.0000";
        w = a.GetArcIJBefehlWerte(*halb, ex, ey, "1.0001", "0.0000", 0, 0);
        EXPECT_EQ(w.R, h.RText);
        EXPECT_EQ(ex, h.EndeX);
        EXPECT_EQ(ey, "0.0000");
    }
}

TEST(NCWorte, IJBehaeltDieSeiteDesMittelpunkts)
{
    // Arcs of radius 10.03 around the origin written with one decimal: the rounded points lie
    // off the circle, so the centre is refitted and must stay on the arc's own side.
    const TNCAusgabe a = Ausgabe(3, 1, 1);
    struct Fall {
        Extended Start, Ende;
        std::uint8_t Richtung;
        const char *AktX, *AktY, *EndeX, *EndeY, *I, *J;
    };
    // Two centres fit each pair of end points. In the first row they are (0, 0) and (10, 10); the
    // wrong one would give I 0.0 and J 10.0 and bend the arc the other way. The 270 degree row
    // checks the same choice for an arc over a half circle.
    const Fall faelle[] = {
        {0, 90, drawing::richtung::Gegenuhrzeiger, "10.0", "0.0", "0.0", "10.0", "-10.0", "0.0"},
        {0, 90, drawing::richtung::Uhrzeiger, "0.0", "10.0", "10.0", "0.0", "0.0", "-10.0"},
        {0, 270, drawing::richtung::Gegenuhrzeiger, "10.0", "0.0", "0.0", "-10.0", "-10.0", "0.0"},
    };
    for (const Fall& f : faelle) {
        auto b = Bogen(0, 0, 10.03L, f.Start, f.Ende);
        b->Richtung = f.Richtung;
        std::string ex = f.EndeX, ey = f.EndeY;
        const TBogenWerte w = a.GetArcIJBefehlWerte(*b, ex, ey, f.AktX, f.AktY, 0, 0);
        // The direction is a byte, which the stream would print as a character without the cast.
        EXPECT_EQ(w.I, f.I) << f.Ende << " direction " << int(f.Richtung);
        EXPECT_EQ(w.J, f.J) << f.Ende << " direction " << int(f.Richtung);
    }
}

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <utility>

#include <sys/stat.h>

#include "nc/hurco/hurco_builder.h"
#include "nc/hurco/hurco_program.h"
#include "nc/hurco/hurco_table_model.h"
#include "hurco_test_files.h"
#include "test_folders.h"

using namespace veltocam;
using namespace veltocam::nc;
using namespace std::string_literals;
namespace ct = drawing::cnc_entity_type;

namespace veltocam::nc::test {

struct THurcoMeldungenProtokoll : IHurcoMeldungen {
    std::vector<std::string> Warnungen, Fehlermeldungen, Berichte;
    void Warnung(const std::string& T) override { Warnungen.push_back(T); }
    void Fehler(const std::string& T) override { Fehlermeldungen.push_back(T); }
    void Bericht(const std::string& O, const std::string& T) override { Berichte.push_back(O + "|" + T); }
    std::string Alles() const
    {
        std::string a;
        for (const auto* l : {&Warnungen, &Fehlermeldungen, &Berichte})
            for (const auto& t : *l)
                a += t + "\n";
        return a;
    }
};

std::string BaumBild(const THurcoBaum& B)
{
    std::string s;
    for (const THurcoKnoten* k : B.AlleKnoten()) {
        int tiefe = 0;
        for (const THurcoKnoten* v = k->Vater(); v; v = v->Vater())
            ++tiefe;
        s += std::string(static_cast<std::size_t>(tiefe), ' ') + std::to_string(k->Daten.Art) + ":" +
             std::to_string(k->Daten.SatzTyp) + ":" + std::to_string(k->Daten.Anzahl) + ":" + k->Daten.Wert + "\n";
    }
    return s;
}

const std::vector<THurcoBlock> HurcoBeispiel = {
    {1, {"A", "B"}}, {31, {"1", "2"}}, {32, {"3"}}, {49, {"7"}}, {50, {"x"}}, {69, {"9"}}, {255, {"?"}}, {0, {}}};

TEST(HurcoProgramm, TransferFormsReadBackToTheSameTree)
{
    testing::TempFolder dir("hurco");
    THurcoMeldungenProtokoll M;
    const std::string plain = HurcoTestProgramm(HurcoBeispiel);

    std::string zwei = plain;
    KodiereHurcoText(100, zwei);
    EXPECT_EQ(zwei.substr(0, 16), "5?554<54494=4158");
    EXPECT_EQ(zwei.substr(22, 4), "0:;3"); // LF of the header, then the body's "3"
    EXPECT_EQ(HurcoCodeAusZeichen('A', true), "41");
    EXPECT_EQ(HurcoCodeAusZeichen('A', false), "<1");
    EXPECT_EQ(HurcoCodeAusZeichen('\r', true), "0=");
    EXPECT_EQ(HurcoCodeAusZeichen('`', false), "");
    EXPECT_EQ(HurcoCodeAusZeichen(0xB4, false), ">0");

    THurcoBaum aus;
    ASSERT_TRUE(LadeHurcoProgramm(dir.write("P.HD3", plain), aus, {}, M)) << M.Alles();
    const std::string bild = BaumBild(aus);
    EXPECT_EQ(HurcoProgrammText(aus), plain);

    for (int form : {1, 2}) {
        const auto datei = dir.path() / ("F" + std::to_string(form) + ".HD3");
        ASSERT_TRUE(SichereHurcoProgramm(datei, aus, form, M));
        std::string bytes = testing::readBytes(datei);
        EXPECT_EQ(DekodiereHurcoText(bytes), form);
        EXPECT_EQ(bytes, plain);
        if (form == 2) {
            EXPECT_EQ(static_cast<unsigned char>(testing::readBytes(datei)[12]), 0x80 + '3');
        }
        THurcoBaum wieder;
        ASSERT_TRUE(LadeHurcoProgramm(datei, wieder, {}, M)) << M.Alles();
        EXPECT_EQ(BaumBild(wieder), bild);
    }
    EXPECT_TRUE(M.Alles().empty()) << M.Alles();
}

TEST(HurcoProgramm, SubBlocksJoinTheirBlockAndWritingRestoresTheOrder)
{
    testing::TempFolder dir("hurco");
    THurcoMeldungenProtokoll M;
    const std::string plain = HurcoTestProgramm(HurcoBeispiel);
    THurcoBaum b;
    ASSERT_TRUE(LadeHurcoProgramm(dir.write("P.HD3", plain), b, {}, M));
    // header, 1, 49, 69, 255, 0
    ASSERT_EQ(b.Anzahl(), 6u);
    const THurcoKnoten* b49 = b.Oben()[2].get();
    EXPECT_EQ(b49->Daten.SatzTyp, 49);
    ASSERT_EQ(b49->KinderAnzahl(), 3u);
    EXPECT_EQ(b49->Kind(0)->Daten.Art, HurcoWert);
    EXPECT_EQ(b49->Kind(0)->Daten.Wert, "7");
    EXPECT_EQ(b49->Kind(1)->Daten.SatzTyp, 31);
    EXPECT_EQ(b49->Kind(1)->Daten.Art, HurcoUntersatz);
    EXPECT_EQ(b49->Kind(2)->Daten.SatzTyp, 32);
    EXPECT_EQ(b49->Kind(1)->KinderAnzahl(), 2u);
    EXPECT_EQ(b.Oben()[3]->Kind(1)->Daten.SatzTyp, 50);
    EXPECT_EQ(HurcoProgrammText(b), plain);

    // The table's texts and settable titles.
    THurcoTabellenModell modell(b);
    EXPECT_EQ(modell.Text(*b49, THurcoTabellenModell::SpalteBemerkung), "(49)");
    EXPECT_EQ(modell.Text(*b49, THurcoTabellenModell::SpalteZeile), "3      ");
    EXPECT_EQ(modell.Text(*b49->Kind(0), THurcoTabellenModell::SpalteZeile), ". 1");
    EXPECT_EQ(modell.Text(*b49->Kind(1), THurcoTabellenModell::SpalteZeile), ". 2   ");
    EXPECT_EQ(modell.Text(*b.Erster(), THurcoTabellenModell::SpalteDaten), "_ULTIMAX3_");
    EXPECT_TRUE(modell.SetzeKopf(THurcoTabellenModell::SpalteDaten, "Data"));
    EXPECT_EQ(modell.Kopf(1), "Data");
    EXPECT_FALSE(modell.SetzeKopf(3, "x"));
}

TEST(HurcoProgramm, CheckDigitMismatchWarnsAndFails)
{
    testing::TempFolder dir("hurco");
    THurcoMeldungenProtokoll M;
    THurcoBaum b;
    EXPECT_FALSE(LadeHurcoProgramm(dir.write("P.HD3", HurcoTestProgramm(HurcoBeispiel, 1)), b, {}, M));
    EXPECT_EQ(b.Anzahl(), 6u); // the tree stays filled
    ASSERT_EQ(M.Warnungen.size(), 1u);
    EXPECT_NE(M.Warnungen[0].find("Vorhandene: "), std::string::npos);

    // A running sum that reaches 65536 stays 65536: "(t - 1) mod 65536 + 1".
    THurcoMeldungenProtokoll M2;
    THurcoBaum c;
    ASSERT_TRUE(LadeHurcoProgramm(dir.write("Q.HD3", HurcoTestProgramm(HurcoBeispiel)), c, {}, M2));
    EXPECT_NE(BerechneHurcoPruefziffer(c, false, true, M2), "-1");
}

TEST(HurcoProgramm, BadLinesAndControlCharacters)
{
    testing::TempFolder dir("hurco");
    THurcoMeldungenProtokoll M;
    THurcoBaum b;
    // A tab makes a plain line; the line after it is a count.
    const std::string text = "_ULTIMAX3_\r\na\tb\r\n2\r\n7\r\nw";
    LadeHurcoProgramm(dir.write("T.HD3", text), b, {}, M);
    ASSERT_EQ(b.Anzahl(), 3u);
    EXPECT_EQ(b.Oben()[1]->Daten.Wert, "a\x8A" "09b");
    EXPECT_EQ(b.Oben()[2]->Daten.SatzTyp, 7);
    EXPECT_EQ(HurcoProgrammText(b), text);

    THurcoMeldungenProtokoll M2;
    EXPECT_FALSE(LadeHurcoProgramm(dir.write("U.HD3", "_ULTIMAX3_\r\n-5\r\n1"), b, {}, M2));
    ASSERT_EQ(M2.Warnungen.size(), 1u);
    EXPECT_NE(M2.Warnungen[0].find("Fehler in Zeile=2  Daten=-5"), std::string::npos);

    THurcoMeldungenProtokoll M3;
    EXPECT_FALSE(LadeHurcoProgramm(dir.write("V.HD3", "%\r\nG0 X1"), b, {}, M3));
    ASSERT_EQ(M3.Warnungen.size(), 1u);
    EXPECT_NE(M3.Warnungen[0].find("nicht als Hurco Ultimax erkannt"), std::string::npos);

    std::string zwei = "5?554<54494=4158Z";
    EXPECT_EQ(DekodiereHurcoText(zwei), 1);
    EXPECT_EQ(zwei, "_ULTIMAXZ");
}

// Check digits worked out by hand: "_ULTIMAX3_" is 789, its CR LF 23; "2" is 178 + 279 and
// "255" is 540 + 279 in the 8-bit form, 2088 in all. The second program's value brings the sum
// to exactly 65536, which stays; one more "A" (193) wraps it round to 193.
TEST(HurcoProgramm, CheckDigitWorkedOutByHand)
{
    testing::TempFolder dir("hurco");
    const std::string voll = std::string(6, 'z') + std::string(244, 'y');
    const std::pair<std::string, std::string> faelle[] = {
        {"_ULTIMAX3_\r\n2\r\n255\r\n", "2088"},
        {"_ULTIMAX3_\r\n2\r\n1\r\n" + voll + "\r\n2\r\n255\r\n", "65536"},
        {"_ULTIMAX3_\r\n2\r\n1\r\n" + voll + "A\r\n2\r\n255\r\n", "193"},
    };
    for (const auto& [text, ziffer] : faelle) {
        THurcoMeldungenProtokoll M;
        THurcoBaum b;
        EXPECT_TRUE(LadeHurcoProgramm(dir.write("P.HD3", text + ziffer), b, {}, M)) << ziffer << M.Alles();
        EXPECT_EQ(BerechneHurcoPruefziffer(b, false, true, M), ziffer);
    }
}

// A block 49 that carries more than its one value keeps all of them, in order, when written.
TEST(HurcoProgramm, ExtraValuesOfABlockWithSubBlocksAreKept)
{
    testing::TempFolder dir("hurco");
    THurcoMeldungenProtokoll M;
    const std::string plain = HurcoTestProgramm({{31, {"1"}}, {49, {"7", "8"}}, {255, {"?"}}});
    THurcoBaum b;
    ASSERT_TRUE(LadeHurcoProgramm(dir.write("P.HD3", plain), b, {}, M)) << M.Alles();
    const THurcoKnoten* b49 = b.Oben()[1].get();
    ASSERT_EQ(b49->KinderAnzahl(), 3u);
    EXPECT_EQ(b49->Kind(0)->Daten.Wert, "7");
    EXPECT_EQ(b49->Kind(1)->Daten.Wert, "8");
    EXPECT_EQ(b49->Kind(2)->Daten.SatzTyp, 31);
    const auto datei = dir.path() / "W.HD3";
    ASSERT_TRUE(SichereHurcoProgramm(datei, b, 2, M));
    std::string bytes = testing::readBytes(datei);
    DekodiereHurcoText(bytes);
    EXPECT_EQ(bytes, plain);
}

// Damaged files: every one reads as failed with a message, none crashes or hangs.
TEST(HurcoProgramm, DamagedFilesReadAsFailed)
{
    testing::TempFolder dir("hurco");
    std::string zwei = "_ULTIMAX3_\r\n2\r\n255\r\n2088";
    KodiereHurcoText(100, zwei);
    const std::string faelle[] = {
        "",
        "_ULTIMAX",
        "_ULTIMAX3_",
        "_ULTIMAX3_\r\n2\r\n255",                  // cut before the check digit
        "_ULTIMAX3_\r\n2\r\n255\r\n2089",          // wrong check digit
        "_ULTIMAX3_\r\n2\r\n255\r\n20x8",          // check digit not a number
        "_ULTIMAX3_\r\nx\r\n255\r\n2088",          // count not a number
        "_ULTIMAX3_\r\n0\r\n255\r\n2088",          // count too small
        "_ULTIMAX3_\r\n99999999999\r\n255\r\n1",   // count out of range
        "_ULTIMAX3_\r\n2147483647\r\n1\r\n2",      // count far beyond the end
        "_ULTIMAX3_\r\n2\r\n2 55\r\n2088",         // type not a number
        "_ULTIMAX3_\r\n2\r\n255\r\n20\x00" "88"s,    // control character in the digit
        "_ULTIMAX3_\r\n2\r\n255\r2088",            // lone CR
        "_ULTIMAX3_\r\n\xB2",                     // 8-bit form cut short
        zwei.substr(0, zwei.size() - 3),           // two-character form cut short
        zwei.substr(0, 30) + "!!!!\x01\xFF",       // two-character form with pairs that have no code
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        THurcoMeldungenProtokoll M;
        THurcoBaum b;
        EXPECT_FALSE(LadeHurcoProgramm(dir.write("D.HD3", faelle[i]), b, {}, M)) << "case " << i;
        EXPECT_FALSE(M.Alles().empty()) << "case " << i;
    }
    THurcoMeldungenProtokoll M;
    THurcoBaum b;
    EXPECT_TRUE(LadeHurcoProgramm(dir.write("G.HD3", zwei), b, {}, M)) << M.Alles();
}

TEST(HurcoProgramm, DeletingABlockForgetsTheFocusOnItOrBelowIt)
{
    THurcoBaum baum;
    TMySatzH satz;
    satz.Art = HurcoSatz;
    THurcoKnoten* block = baum.Anhaengen(nullptr, satz);
    baum.Anhaengen(block, TMySatzH{});
    THurcoKnoten* anderer = baum.Anhaengen(nullptr, satz);
    baum.Fokus = anderer;
    baum.Loeschen(block);
    EXPECT_EQ(baum.Fokus, anderer);
    block = baum.Anhaengen(nullptr, satz);
    baum.Fokus = baum.Anhaengen(block, TMySatzH{});
    baum.Loeschen(block);
    EXPECT_EQ(baum.Fokus, nullptr);
}

TEST(HurcoFunktionen, DefinitionFile)
{
    testing::TempFolder dir("hurco");
    THurcoDefinitionen liste;
    {
        THurcoMeldungenProtokoll M;
        ASSERT_TRUE(LeseHurcoFunktionen(dir.write("A.FUN", "skip\r\n-2 \r\n-02\r\n-0149\r\n000Name\r\n001F1\r\n003D1\r\n"),
                                        liste, M));
        ASSERT_EQ(liste.size(), 1u);
        EXPECT_EQ(liste[0][0], "49");
        EXPECT_EQ(liste[0][1], "Name");
        EXPECT_EQ(HurcoFeldAttribut(liste[0], 0, 0), "F1");
        EXPECT_EQ(HurcoFeldAttribut(liste[0], 0, 2), "D1");
        EXPECT_EQ(HurcoFeldAttribut(liste[0], 1, 3), "Ganze Zahl");
        EXPECT_EQ(HurcoFeldAttribut(liste[0], 1, 4), "Muss Eingabe");
    }
    {
        // Lines "-2 " with a trailing blank make no definition: nothing read is a failure.
        THurcoMeldungenProtokoll M;
        EXPECT_FALSE(LeseHurcoFunktionen(dir.write("B.FUN", "skip\r\n-2 \r\n-2 x\r\n"), liste, M));
        ASSERT_EQ(M.Berichte.size(), 1u);
        EXPECT_NE(M.Berichte[0].find("Fehler beim einlesen der Funktionen!"), std::string::npos);
    }
    {
        THurcoMeldungenProtokoll M;
        EXPECT_FALSE(LeseHurcoFunktionen(dir.write("C.FUN", "skip\r\n000Name\r\n-02\r\n"), liste, M));
        ASSERT_EQ(M.Berichte.size(), 1u);
        EXPECT_EQ(M.Berichte[0], "Fehler (120) Funktionen einlesen|Fehler beim einlesen der Funktionen! (" +
                                     (dir.path() / "C.FUN").string() + ")!");
        EXPECT_TRUE(liste.empty());
    }
}

// ---- builder ----

struct THurcoBauTest : ::testing::Test {
    testing::TempFolder dir{"hurco"};
    THurcoMeldungenProtokoll M;
    THurcoBaum Baum;
    THurcoDefinitionen Liste;
    drawing::TEntityListe Elemente;
    THurcoBauDaten Daten;
    std::filesystem::path Default;

    void SetUp() override
    {
        Default = dir.write("DEFAULT.HD3", HurcoTestProgramm({{1, std::vector<std::string>(10, "0")},
                                                              {2, std::vector<std::string>(10, "0")},
                                                              {0, {"s"}},
                                                              {0, {}},
                                                              {255, {"?"}}}));
        Schreibe(25);
        Daten.Elemente = &Elemente;
        Daten.WerkzeugTabelle = {{"Fr\xE4ser", "T1", "6", "10000", "100", "500", "2", "2"},
                                 {"Bohrer", "T3", "5", "2000", "100", "200", "2", "2"},
                                 {"Gewinde Bohrer", "T4", "8", "300", "100", "200", "1.25", "1"},
                                 {"Kugel Fr\xE4ser", "T6", "4", "300", "100", "200", "1", "2"},
                                 {"Schlecht", "T5", "4", "300", "100", "200", "1", "0"}};
        Daten.ZyklusName = [](int c) { return "Zyklus " + std::to_string(c); };
    }
    void Schreibe(int Felder36) { dir.write("DEFAULT.FUN", HurcoTestFun(Felder36)); }

    void Element(std::uint8_t Typ, std::uint8_t Art, double X1, double Y1, double X2, double Y2, int T, int Zeile,
                 std::uint8_t Zyklus = 0, double Z = -1, double F = 500)
    {
        auto e = drawing::NeueDxfEntity(Art);
        e->Typ = Typ;
        e->P1 = drawing::Punkt3D(X1, Y1, Z);
        e->P2 = drawing::Punkt3D(X2, Y2, Z);
        e->EndZ = Z;
        e->Z2 = 2;
        e->StyleIndex = T;
        e->Kennung = Zeile;
        e->Ausrichtung = 1000;
        e->TextHoehe = F;
        e->Zyklus = Zyklus;
        e->Richtung = drawing::richtung::Vorwaerts;
        Elemente.push_back(std::move(e));
    }
    void Loch(double X, double Y, int T = 3, int Zeile = 1, double F = 200)
    {
        auto e = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
        e->Typ = ct::Bohrung;
        e->P1 = drawing::Punkt3D(X, Y, -5);
        e->P2 = drawing::Punkt3D(1, 0, 360);
        e->EndZ = -5;
        e->Z2 = 2;
        e->StyleIndex = T;
        e->Kennung = Zeile;
        e->Ausrichtung = 2000;
        e->TextHoehe = F;
        e->Zyklus = 1;
        Elemente.push_back(std::move(e));
    }
    bool Bauen()
    {
        return TabelleHDefaultDateiLesen(Default, Baum, Liste, M) &&
               TabelleHErstellenHurco(Baum, Liste, "/x/PROG.HD3", Daten, M);
    }
    std::vector<const THurcoKnoten*> Bloecke(int Typ) const
    {
        std::vector<const THurcoKnoten*> b;
        for (const auto& k : Baum.Oben())
            if (k->Daten.Art == HurcoSatz && k->Daten.SatzTyp == Typ)
                b.push_back(k.get());
        return b;
    }
};

TEST_F(THurcoBauTest, LikeHolesShareADrillingBlockOfAtMost991)
{
    for (int i = 0; i < 992; ++i)
        Loch(i, 0);
    Loch(0, 5, 3, 2, 250); // another feed
    ASSERT_TRUE(Bauen()) << M.Alles();
    const auto bohr = Bloecke(49);
    ASSERT_EQ(bohr.size(), 3u);
    const auto loecher = [](const THurcoKnoten* b) {
        int n = 0;
        for (const auto& k : b->KinderListe())
            n += k->Daten.SatzTyp == 37;
        return n;
    };
    EXPECT_EQ(loecher(bohr[0]), 991);
    EXPECT_EQ(loecher(bohr[1]), 1);
    EXPECT_EQ(loecher(bohr[2]), 1);
    // tool block T3 "Bohrer": kind 2 -> definition 6; the name, folder-free, in block 1
    ASSERT_EQ(Bloecke(106).size(), 1u);
    EXPECT_EQ(HurcoKind(Bloecke(1)[0], 4)->Daten.Wert, "PROG.HD3");
    EXPECT_EQ(HurcoKind(Bloecke(1)[0], 8)->Daten.Wert, "C:\\PROG.HD3");
    // the cycle sub-block of cycle 1 (definition 17) follows the drilling block's sub-block
    EXPECT_EQ(bohr[0]->Kind(2)->Daten.SatzTyp, 33);
    EXPECT_EQ(HurcoKind(bohr[0]->Kind(2), 5)->Daten.Wert, "200");
    EXPECT_EQ(HurcoKind(bohr[2]->Kind(2), 5)->Daten.Wert, "250");
}

TEST_F(THurcoBauTest, AChangeOfSpeedFeedPeckOrDwellStartsANewDrillingBlock)
{
    Loch(0, 0);
    Loch(1, 0); // joins
    Loch(2, 0);
    Elemente.back()->Ausrichtung = 2500; // S
    Loch(3, 0);
    Elemente.back()->Ausrichtung = 2500;
    Elemente.back()->Drehung = 1.5; // peck depth
    Loch(4, 0);
    Elemente.back()->Ausrichtung = 2500;
    Elemente.back()->Drehung = 1.5;
    Elemente.back()->Wert4 = 0.5; // dwell
    ASSERT_TRUE(Bauen()) << M.Alles();
    const auto bohr = Bloecke(49);
    ASSERT_EQ(bohr.size(), 4u);
    EXPECT_EQ(bohr[0]->KinderAnzahl(), 5u); // value, sub-block, cycle, two holes
    EXPECT_EQ(HurcoKind(bohr[2]->Kind(2), 7)->Daten.Wert, "1.5");
    EXPECT_EQ(HurcoKind(bohr[3]->Kind(2), 8)->Daten.Wert, "1");
    EXPECT_EQ(HurcoKind(bohr[0]->Kind(2), 8)->Daten.Wert, "0");
}

TEST_F(THurcoBauTest, ToolBlocksOncePerToolInAscendingOrder)
{
    Element(ct::LinieG40, drawing::entity_art::Linie, 0, 0, 5, 0, 6, 1);
    Element(ct::LinieG40, drawing::entity_art::Linie, 5, 0, 5, 5, 1, 2);
    Element(ct::LinieG40, drawing::entity_art::Linie, 5, 5, 0, 5, 6, 3);
    Element(ct::LinieG40, drawing::entity_art::Linie, 0, 5, 0, 0, 4, 4);
    ASSERT_TRUE(Bauen()) << M.Alles();
    std::vector<int> werkzeuge;
    for (const auto& k : Baum.Oben())
        if (k->Daten.SatzTyp >= 105 && k->Daten.SatzTyp <= 111)
            werkzeuge.push_back(k->Daten.SatzTyp * 100 + std::stoi(HurcoKind(k.get(), 1)->Daten.Wert));
    // T1 "Fräser" kind 5, T4 "Gewinde Bohrer" kind 3, T6 "Kugel Fräser" kind 7
    EXPECT_EQ(werkzeuge, (std::vector<int>{10901, 10704, 11106}));
    EXPECT_EQ(HurcoWerkzeugArt("GEWINDEBOHRER"), 3);
    EXPECT_EQ(HurcoWerkzeugArt("KUGELFR\xC4SER"), 7);
    EXPECT_EQ(HurcoWerkzeugArt("Entgrater"), 5);
    EXPECT_EQ(HurcoWerkzeugArt("Sonstiges"), 1);
}

TEST_F(THurcoBauTest, ToolWithoutFlutesStopsTheBuild)
{
    Element(ct::LinieG40, drawing::entity_art::Linie, 0, 0, 5, 0, 5, 1);
    EXPECT_FALSE(Bauen());
    ASSERT_EQ(M.Berichte.size(), 1u);
    EXPECT_NE(M.Berichte[0].find("Im Werkzeug ist keine Anzahl Schneiden angegeben! (Nr.: T5)"), std::string::npos);
}

TEST_F(THurcoBauTest, G41ContourFromG40SkipsItsFirstLine)
{
    Element(ct::EilgangG40, drawing::entity_art::Linie, 0, 0, 0, 0, 1, 0, 0, 2);
    Element(ct::LinieG41, drawing::entity_art::Linie, 0, 0, 10, 0, 1, 1);
    Element(ct::LinieG41, drawing::entity_art::Linie, 10, 0, 10, 10, 1, 2);
    Element(ct::LinieG41, drawing::entity_art::Linie, 10, 10, 0, 10, 1, 3);
    ASSERT_TRUE(Bauen()) << M.Alles();
    const auto kontur = Bloecke(69);
    ASSERT_EQ(kontur.size(), 1u);
    const THurcoKnoten* start = kontur[0]->Kind(1);
    EXPECT_EQ(start->Daten.SatzTyp, 50);
    EXPECT_EQ(HurcoKind(start, 10)->Daten.Wert, "1");
    EXPECT_EQ(start->Daten.NCZeile, 1);
    // the first move written is the element after the switching line
    const THurcoKnoten* erste = kontur[0]->Kind(2);
    EXPECT_EQ(erste->Daten.SatzTyp, 51);
    EXPECT_EQ(erste->Daten.NCZeile, 2);
    EXPECT_EQ(HurcoKind(erste, 3)->Daten.Wert, "10");
    EXPECT_EQ(HurcoKind(erste, 5)->Daten.Wert, "10");
    EXPECT_EQ(kontur[0]->KinderAnzahl(), 4u);
    // the links find the row of an NC line
    EXPECT_EQ(SucheHurcoZeile(Baum, 1), start);
}

TEST_F(THurcoBauTest, SavingChecksTheNameAndKeepsTheOldFileOnFailure)
{
    Element(ct::LinieG40, drawing::entity_art::Linie, 0, 0, 5, 0, 1, 1);
    {
        THurcoMeldungenProtokoll N;
        EXPECT_FALSE(TabelleHDateiSichernHurco(dir.path() / "\xC4" "BC.HD3", 2, Default, Baum, Liste, Daten, N));
        ASSERT_EQ(N.Fehlermeldungen.size(), 1u);
        EXPECT_NE(N.Fehlermeldungen[0].find("keine Umlaute"), std::string::npos);
        EXPECT_TRUE(N.Berichte.empty()); // nothing was read or built
        THurcoMeldungenProtokoll O;
        EXPECT_FALSE(TabelleHDateiSichernHurco(dir.path() / "ABCDEFGHI.HD3", 2, Default, Baum, Liste, Daten, O));
        ASSERT_EQ(O.Fehlermeldungen.size(), 1u);
        EXPECT_NE(O.Fehlermeldungen[0].find("maximal 8 Zeichen"), std::string::npos);
    }
    const auto ziel = dir.write("OUT.HD3", "old");
    ASSERT_TRUE(TabelleHDateiSichernHurco(ziel, 2, Default, Baum, Liste, Daten, M)) << M.Alles();
    THurcoBaum wieder;
    EXPECT_TRUE(LadeHurcoProgramm(ziel, wieder, Liste, M)) << M.Alles();
    EXPECT_EQ(BaumBild(wieder), BaumBild(Baum));

    // A read-only file is refused and kept.
    const std::string vorher = testing::readBytes(ziel);
    ::chmod(ziel.c_str(), 0444);
    THurcoMeldungenProtokoll R;
    EXPECT_FALSE(TabelleHDateiSichernHurco(ziel, 1, Default, Baum, Liste, Daten, R));
    ASSERT_EQ(R.Berichte.size(), 1u);
    EXPECT_NE(R.Berichte[0].find("Datei ist Schreibgesch\xFCtzt!"), std::string::npos);
    EXPECT_EQ(testing::readBytes(ziel), vorher);
}

TEST_F(THurcoBauTest, MissingFieldFailsAndSavesNothing)
{
    Schreibe(5); // the straight-move definition lacks field 9 and later
    Element(ct::LinieG40, drawing::entity_art::Linie, 0, 0, 5, 0, 1, 1);
    const auto ziel = dir.write("OUT.HD3", "old program");
    EXPECT_FALSE(TabelleHDateiSichernHurco(ziel, 2, Default, Baum, Liste, Daten, M));
    EXPECT_NE(M.Alles().find("Hurco Satzwert nicht gefunden"), std::string::npos);
    EXPECT_EQ(testing::readBytes(ziel), "old program");
}

} // namespace veltocam::nc::test

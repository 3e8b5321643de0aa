// Start's warnings, met where the user meets them: a tool whose diameter in the tool table is no
// usable number (the contours picked with a good diameter, the cell then changed in the table, Start),
// and every warning of Start in the language of the window.

#include "final_check_host.h"

#include "components/language.h"
#include "contour/project/template_files.h"
#include "platform/language_texts.h"
#include "toolpath/engine_interfaces.h"

#include <functional>

using namespace schluss_pruefung_test;

namespace werkzeug_durchmesser_test {

// Two parts 40 x 30, 30 apart: the left one picked into level 1, cut with T1 (6 mm), the right one
// into level 2, cut with T4 (4 mm). Then T1's diameter cell is set to Zelle.
struct TZweiEbenen {
    std::unique_ptr<tt::TestRueckfrage> Frage = std::make_unique<tt::TestRueckfrage>();
    std::unique_ptr<TKonturDokument> Dokument;
    veltocam::contour::TDokumentStart Start;
    std::string Warnungen;
};

TZweiEbenen StarteZweiEbenen(const std::string& Zelle, bool AlsG40,
                             std::unique_ptr<tt::TestRueckfrage> Frage = nullptr,
                             const std::function<void(TKonturDokument&)>& Vorher = {})
{
    TZweiEbenen l;
    if (Frage)
        l.Frage = std::move(Frage);
    l.Dokument = std::make_unique<TKonturDokument>(l.Frage.get());
    TKonturDokument& d = *l.Dokument;
    auto& w = d.Werkzeuge().StringGridW;
    w.push_back({"Fraeser 6", "T1", "6", "12000", "300", "1200", "3", "2"});
    w.push_back({"Fraeser 4", "T4", "4", "12000", "300", "1200", "3", "2"});
    auto& e = d.Einstellungen();
    e.SetReal("ZEditPlattenStearke", 10);
    e.SetReal("ZEditEndtiefe", 0);
    e.SetReal("ZEditSichererZOffset", 5);
    TZeichnung z;
    z.Rechteck(5, 5, 45, 35);
    z.Rechteck(75, 5, 115, 35);
    veltocam::testing::TempFolder ordner("durchmesser");
    d.LadeDXF(ordner.write("zwei.dxf", z.Dxf()));
    auto& a = d.Auftrag();
    const auto ebene = [&](const char* Werkzeug, nt::TP Klick, bool G40) {
        a.Felder.ZEditStart0 = 10;
        a.Felder.ZEditEnde0 = 4;
        a.Felder.ComboBoxE[0] = Werkzeug;
        a.Felder.CheckBoxE[0] = true;
        a.Felder.ZEditE[0] = 6;
        a.Felder.SpinEditE[0] = 1;
        a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
        a.Parameter.ToolBarB1 = kn::G41M;
        a.Parameter.CheckBoxSelG41G42AlsG40 = G40;
        d.KetteWaehlen(Klick.X, Klick.Y);
    };
    ebene("T1", {25, 4.7}, AlsG40);
    d.NeueEbene();
    ebene("T4", {95, 4.7}, false);
    EXPECT_EQ(a.EbenenList.at(0)->Selektionen.size(), 1u);
    EXPECT_EQ(a.EbenenList.at(1)->Selektionen.size(), 1u);
    w.at(1)[2] = Zelle;
    if (Vorher)
        Vorher(d);
    l.Start = d.Start();
    EXPECT_TRUE(l.Start.Lauf.Fehler.empty()) << l.Start.Lauf.Fehler;
    for (const std::string& t : l.Start.Lauf.Warnungen)
        l.Warnungen += t;
    return l;
}

// The X values of the program's blocks (not those of its comment lines).
std::vector<double> XWerte(const std::vector<std::string>& Programm)
{
    std::vector<double> x;
    for (const std::string& zeile : Programm) {
        if (zeile.find('(') != std::string::npos)
            continue;
        for (std::size_t p = zeile.find('X'); p != std::string::npos; p = zeile.find('X', p + 1))
            if (p + 1 < zeile.size() && (std::isdigit(static_cast<unsigned char>(zeile[p + 1])) || zeile[p + 1] == '-'))
                x.push_back(std::stod(zeile.substr(p + 1)));
    }
    return x;
}

bool Endlich(const veltocam::drawing::TIntDxfEntity& E)
{
    for (const long double v : {E.P1.X, E.P1.Y, E.P1.Z, E.P2.X, E.P2.Y, E.P2.Z})
        if (!std::isfinite(static_cast<double>(v)))
            return false;
    return std::isfinite(static_cast<double>(E.WerkzeugBreite)) && std::isfinite(static_cast<double>(E.TextHoehe)) &&
           std::isfinite(static_cast<double>(E.BreitenFaktor));
}

} // namespace werkzeug_durchmesser_test

using namespace werkzeug_durchmesser_test;

// T1's diameter set to a text that is no usable diameter after the pick (0, negative, not a number,
// empty, "nan", "inf", larger than any tool): Start refuses T1 with a warning naming the tool, its
// cell and the contour left out, and writes nothing for it (no block near the left part, no tool
// call, no level comment), under G41 and "als G40" alike; level 2 with T4 is written. No element of
// the CNC picture carries a value that is not finite. A diameter of 1e50 is refused like the others,
// before any path is built for it: the warning is the refusal alone, no remedy tried, no 300 digits.
TEST(StartWerkzeugDurchmesser, AToolWithoutAUsableDiameterIsRefusedAndNothingIsWrittenForIt)
{
    for (const char* zelle : {"0", "-6", "abc", "", "nan", "inf", "1e50", "1000.5"})
        for (const bool alsG40 : {false, true}) {
            SCOPED_TRACE(std::string("diameter \"") + zelle + "\"" + (alsG40 ? ", als G40" : ""));
            const TZweiEbenen l = StarteZweiEbenen(zelle, alsG40);
            ASSERT_EQ(l.Start.Lauf.Warnungen.size(), 1u) << l.Warnungen;
            EXPECT_EQ(l.Warnungen, std::string("Schruppwerkzeug, Ebene 1 die Kontur Nr. 1 , Objekt 1\r\n"
                                               "Werkzeug \"T1\" hat in der Werkzeugtabelle keinen g\xFCltigen Durchmesser (\"") +
                                       zelle +
                                       "\"; g\xFCltig ist eine Zahl \xFC" "ber 0 bis 1000 mm)!\r\n"
                                       "Die Kontur wird nicht bearbeitet!\r\n");
            const std::vector<std::string>& p = l.Dokument->Programm;
            std::string text;
            for (const std::string& z : p)
                text += z + "\n";
            EXPECT_EQ(text.find("T1"), std::string::npos) << text;
            EXPECT_EQ(text.find("Ebene 1 "), std::string::npos) << text;
            EXPECT_NE(text.find("T4"), std::string::npos) << text;
            EXPECT_NE(text.find("G41"), std::string::npos) << text;
            const std::vector<double> x = XWerte(p);
            ASSERT_FALSE(x.empty()) << text;
            EXPECT_GT(*std::min_element(x.begin(), x.end()), 60) << text;
            const auto& bild = l.Dokument->CNCBild().Elemente;
            EXPECT_FALSE(bild.empty());
            EXPECT_TRUE(std::all_of(bild.begin(), bild.end(), [](const auto& E) { return Endlich(*E); }));
            EXPECT_TRUE(std::isfinite(static_cast<double>(l.Start.Lauf.Bearbeitungszeit)));
        }
}

// The diameters a tool of the table may have, one check for the pick and for Start: a number above
// 0 up to 1000 mm; 0 for anything else, with the pick's warning naming the tool.
TEST(StartWerkzeugDurchmesser, TheTableGivesOnlyUsableDiameters)
{
    namespace tp = veltocam::toolpath;
    const struct {
        const char* Zelle;
        double Durchmesser;
    } faelle[] = {{"6", 6},     {" 0.5 ", 0.5}, {"1000", 1000}, {"1000.001", 0}, {"0", 0},    {"-6", 0},
                  {"abc", 0},   {"", 0},        {"nan", 0},     {"inf", 0},      {"-inf", 0}, {"1e50", 0},
                  {"1e-3", 0.001}, {"6,5", 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Zelle);
        EXPECT_EQ(static_cast<double>(tp::GueltigerDurchmesser(f.Zelle)), f.Durchmesser);
        tt::TestUmgebung u;
        u.Werkzeuge.Durchmesser = {{"T1", f.Zelle}};
        EXPECT_EQ(static_cast<double>(tp::WerkzeugDurchmesser(u.Umgebung, "T1")), f.Durchmesser);
        EXPECT_EQ(u.Rueckfrage.Warnungen.size(), f.Durchmesser > 0 ? 0u : 1u);
        if (!u.Rueckfrage.Warnungen.empty()) {
            EXPECT_NE(u.Rueckfrage.Warnungen[0].find("Werkzeug \"T1\" hat keinen Durchmesser"), std::string::npos);
        }
    }
}

// A program that changes to a tool whose diameter cell is "nan", "inf" or "-6", read into the CNC
// picture: the picture's tool is never that wide, every value of the picture is finite.
TEST(StartWerkzeugDurchmesser, APictureOfAToolWithoutAUsableDiameterStaysFinite)
{
    for (const char* zelle : {"nan", "inf", "-6", "1e4000"}) {
        SCOPED_TRACE(zelle);
        tt::TestRueckfrage frage;
        TKonturDokument d(&frage);
        d.Werkzeuge().StringGridW.push_back({"Fraeser", "T1", zelle, "12000", "300", "1200", "3", "2"});
        d.Programm = {"T1 M6", "G0 X0 Y0 Z5", "G1 Z-1 F100", "G1 X10 Y0", "G2 X20 Y0 I5 J0", "G0 Z5"};
        d.ProgrammLesen();
        const auto& bild = d.CNCBild().Elemente;
        EXPECT_GE(bild.size(), 4u);
        EXPECT_TRUE(std::all_of(bild.begin(), bild.end(), [](const auto& E) { return Endlich(*E); }));
    }
}

namespace start_englisch_test {

namespace pl = veltocam::platform;

// The question interface of the contour window: the window's language texts. It notes every text
// asked for with its German wording.
class TFensterRueckfrage : public tt::TestRueckfrage {
public:
    mutable std::vector<std::pair<int, std::string>> Gefragt;
    std::string GetSprachText(int Nummer, const std::string& Deutsch) const override
    {
        Gefragt.emplace_back(Nummer, Deutsch);
        return pl::GetSprachTextName("VELTOKontur", Nummer, Deutsch);
    }
};

std::string Dxf(void (*Zeichne)(TZeichnung&))
{
    TZeichnung z;
    Zeichne(z);
    return z.Dxf();
}

// One job for each kind of warning of the last check and of the writer's checks, each with its
// remedies where the contour is left out. The dumbbells are two squares 20 x 20 joined by a channel
// 4, respectively 7 wide.
std::vector<std::pair<const char*, TAuftrag>> Auftraege()
{
    return {
        {"neck, als G40",
         {Dxf([](TZeichnung& Z) {
              Z.Zug({{0, 0}, {20, 0}, {20, 8}, {40, 8}, {40, 0}, {60, 0}, {60, 20}, {40, 20}, {40, 12}, {20, 12},
                     {20, 20}, {0, 20}});
          }),
          {{{10, 0.3}, kn::G41M, 0, true}},
          "T1"}},
        {"neck with compensation",
         {Dxf([](TZeichnung& Z) {
              Z.Zug({{0, 0}, {20, 0}, {20, 6.5}, {40, 6.5}, {40, 0}, {60, 0}, {60, 20}, {40, 20}, {40, 13.5},
                     {20, 13.5}, {20, 20}, {0, 20}});
          }),
          {{{10, 0.3}, kn::G41M}},
          "T8"}},
        {"lead into the neighbouring part",
         {Dxf([](TZeichnung& Z) {
              Z.Rechteck(5, 5, 45, 35);
              Z.Rechteck(57, 5, 97, 35);
          }),
          {{{45.3, 20}}, {{56.7, 20}}},
          "T7"}},
        {"notch",
         {Dxf([](TZeichnung& Z) { Z.Zug({{0, 0}, {80, 0}, {80, 40}, {43, 40}, {43, 30}, {37, 30}, {37, 40}, {0, 40}}); }),
          {{{20, -0.3}, kn::G41M}},
          "T7"}},
        {"inner corner",
         {veltocam::testing::readBytes(veltocam::testing::fixturePath("dxf/teile_stufe_aussen.dxf")),
          {{{40, -1}, kn::G41M}},
          "T4"}},
        {"no lead fits", {Dxf([](TZeichnung& Z) { Z.Kreis(20, 20, 4); }), {{{23.7, 20}, kn::G41M}}, "T1"}},
        {"arc too small", {Dxf([](TZeichnung& Z) { Z.RundesRechteck(10, 10, 50, 40, 2.5); }), {{{30, 10.3}, kn::G41M}}, "T1"}},
        {"the whole program: a drawn part, a drill, a contour without compensation",
         {Dxf([](TZeichnung& Z) {
              Z.Rechteck(0, 0, 40, 30);
              Z.Rechteck(30, 10, 60, 20);
              Z.Kreis(80, 15, 2);
              Z.Rechteck(0, 40, 40, 60);
          }),
          {{{20, -0.3}, kn::G41M}, {{50, 10}, kn::G40}, {{82, 15}, kn::G1}, {{20, 39.7}, kn::G41M}},
          "T7"}},
    };
}

// The words of a text that are German: a text in English holds none of them.
std::vector<std::string> DeutscheWoerter(const std::string& Text)
{
    static const std::vector<std::string> deutsch = {
        "Ebene", "Kontur", "Objekt", "Werkzeug", "nicht", "bearbeitet", "Engstelle", "und", "oder", "Durchmesser",
        "Bogen", "Gerade", "Kreis", "Bohrung", "Wand", "Teil", "Tiefe", "bei", "der", "die", "das", "ist", "wird",
        "mit", "Abhilfe", "mittig", "selektieren", "Steuerung", "Radiuskorrektur", "Einfahrt", "Ausfahrt", "Warnung",
        "Innenecke", "Stufe", "Nut", "passt", "schneidet", "Schruppwerkzeug", "Schlichtwerkzeug", "Masterlayout",
        "Zeilen", "Platte", "Zeichen", "Kommentarende", "Vorgegeben", "Eintauchverfahren", "Einschwenkverfahren",
        "h\xF6" "chstens", "\xFC" "ber", "bis", "von", "Hinter", "Stehen", "keinen", "g\xFC" "ltigen", "Folgende",
        "Meldung", "Richtung", "schr\xE4" "ge", "selektiert", "Zahl", "Zustelltiefe", "Fortsetzen", "Abbrechen"};
    std::vector<std::string> gefunden;
    std::string wort;
    const auto ende = [&] {
        if (std::find(deutsch.begin(), deutsch.end(), wort) != deutsch.end() &&
            std::find(gefunden.begin(), gefunden.end(), wort) == gefunden.end())
            gefunden.push_back(wort);
        wort.clear();
    };
    for (const char c : Text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) || u >= 0xC0)
            wort += c;
        else
            ende();
    }
    ende();
    return gefunden;
}

// Every text Start asked for whose number the window's language file holds: its German line there
// is the code's German wording, byte for byte, and it has an English line.
void DeutscheZeilenGleich(const TFensterRueckfrage& F)
{
    const int sprache = pl::AktSprache;
    for (const auto& [nummer, deutsch] : F.Gefragt) {
        pl::LadeSprachResource("VELTOKONTUR_PAS");
        pl::AktSprache = pl::SpracheDeutsch;
        const std::optional<std::string> datei = pl::FindeSprachWert("Text" + std::to_string(nummer));
        pl::AktSprache = pl::SpracheEnglisch;
        const std::optional<std::string> englisch = pl::FindeSprachWert("Text" + std::to_string(nummer));
        if (datei) {
            EXPECT_EQ(*datei, deutsch) << "text " << nummer;
            EXPECT_TRUE(englisch.has_value()) << "text " << nummer;
        }
    }
    pl::AktSprache = sprache;
}

class StartSprache : public ::testing::Test {
protected:
    void SetUp() override { veltocam::components::InitSprachResourcen(); }
    void TearDown() override { pl::AktSprache = pl::SpracheDeutsch; }
};

} // namespace start_englisch_test

using namespace start_englisch_test;

// Start in English on jobs that bring each kind of warning: a neck "als G40" and with compensation,
// a lead into the neighbouring part, a notch, an inner corner, no lead that fits, an arc smaller
// than the tool, each left out with its remedies; a tool without a usable diameter; the templates'
// and the direction templates' warnings, a plunge method the lead-in forbids and a free text holding
// the comment end. No German word is left in any warning nor in the dialog that shows them.
TEST_F(StartSprache, InEnglishEveryWarningOfStartIsEnglish)
{
    pl::AktSprache = pl::SpracheEnglisch;
    std::string alle;
    const auto pruefe = [&](const std::string& Name, const std::vector<std::string>& Warnungen,
                            const TFensterRueckfrage& F) {
        SCOPED_TRACE(Name);
        ASSERT_FALSE(Warnungen.empty());
        for (const std::string& w : Warnungen) {
            EXPECT_EQ(DeutscheWoerter(w), std::vector<std::string>{}) << w;
            alle += w;
        }
        ASSERT_FALSE(F.Fragen.empty());
        EXPECT_EQ(DeutscheWoerter(F.Fragen.back().Text), std::vector<std::string>{}) << F.Fragen.back().Text;
        EXPECT_EQ(F.Fragen.back().Knoepfe, (std::vector<std::string>{"OK", "Editor"}));
        DeutscheZeilenGleich(F);
    };
    for (const auto& [name, auftrag] : Auftraege()) {
        auto frage = std::make_unique<TFensterRueckfrage>();
        const TFensterRueckfrage& f = *frage;
        const TLauf l = Starte(auftrag, std::move(frage));
        pruefe(name, l.Start.Lauf.Warnungen, f);
    }
    {
        auto frage = std::make_unique<TFensterRueckfrage>();
        const TFensterRueckfrage& f = *frage;
        const TZweiEbenen l = StarteZweiEbenen("abc", false, std::move(frage), [](TKonturDokument& D) {
            namespace vl = veltocam::contour::vorlage;
            D.Vorlagen().Memo1KopfAktuell.Text = "%\r\n(WERT-SCHRUB-WERKZEUG)";
            D.Vorlagen().Vorlagen[vl::Haupt].Text = "BEGINN-BLOCK\r\nG17";
            D.Vorlagen().Vorlagen[vl::VorRX].Text = "(RX)";
            auto& a = D.Auftrag();
            auto& eb = *a.EbenenList.at(1);
            eb.Beschreibung = "Teil (rechts)";
            eb.BeschreibungInCNC = 1;
            eb.Selektionen.at(0)->Eintauchen = 3;
            eb.Selektionen.at(0)->Anfahren[0] = 3;
        });
        pruefe("tool without a diameter, templates, plunge, free text", l.Start.Lauf.Warnungen, f);
        // Each of those warnings is there.
        for (const char* art : {"has no valid diameter", "A roughing tool is needed", "without \"ENDE-BLOCK\"",
                                "Warning: arc/circle objects are selected!", "cannot be used with the lead-in method",
                                "held the comment end \")\""})
            EXPECT_NE(l.Warnungen.find(art), std::string::npos) << art << "\n" << l.Warnungen;
    }
    // A few lines in full: the heading, the neck, the tool refused, the remedies, the dialog.
    for (const char* zeile :
         {"Roughing tool, level 1, contour no. 1, object (line) 5\r\nWarning: the tool (diameter 6.00 mm) does not pass "
          "through a neck of the contour, the wall behind it is not machined!\r\nThe wall left standing runs from X= ",
          "Roughing tool, level 1, contour no. 1, object 1\r\nTool \"T1\" has no valid diameter in the tool table "
          "(\"abc\"; valid is a number above 0 up to 1000 mm)!\r\nThe contour is not machined!\r\n",
          "\r\nThe contour is not machined! (Remedy: ", "\"as G40\" (pick the contour again for it)",
          " at the depth Z= 4.0000 by ", " mm into the part of contour no. 2 of level 1!\r\n",
          " does not reach the inner corner at X= 80.0000  Y= 20.0000 at the depth Z= 4.0000: the control stops the "
          "program or cuts into the part!\r\n",
          "In the CNC program, line ", " mm into the part of contour no. 1 of level 1!\r\n",
          " mm beyond the drilled hole of contour no. 3 of level 1!\r\n"})
        EXPECT_NE(alle.find(zeile), std::string::npos) << zeile << "\n" << alle;
}

// The dialog of Start's warnings in both languages, and the German warnings byte for byte as the code
// words them: the heading and the neck "als G40".
TEST_F(StartSprache, TheWarningsDialogInBothLanguages)
{
    for (const int sprache : {pl::SpracheDeutsch, pl::SpracheEnglisch}) {
        pl::AktSprache = sprache;
        auto frage = std::make_unique<TFensterRueckfrage>();
        const TFensterRueckfrage& f = *frage;
        const TLauf l = Starte(Auftraege().front().second, std::move(frage));
        ASSERT_FALSE(f.Fragen.empty());
        const std::string kopf =
            sprache == pl::SpracheDeutsch
                ? "Folgende Warnungen/Fehler sind erkannt worden!\r\nMit dem Best\xE4tigen auf \"Editor\" wird diese "
                  "Meldung in den Editor ge\xF6" "ffnet.\r\n\r\n"
                : "The following warnings/errors have been found!\r\nConfirming with \"Editor\" opens this message in "
                  "the editor.\r\n\r\n";
        EXPECT_EQ(f.Fragen.back().Text, kopf + l.Warnungen);
        if (sprache == pl::SpracheDeutsch) {
            EXPECT_EQ(l.Warnungen.rfind("Schruppwerkzeug, Ebene 1 die Kontur Nr. 1 , Objekt(Gerade) 5\r\nWarnung: das "
                                        "Werkzeug (Durchmesser 6.00 mm) passt nicht durch eine Engstelle der Kontur, "
                                        "die Wand dahinter wird nicht bearbeitet!\r\nStehen bleibt die Wand von X= ",
                                        0),
                      0u)
                << l.Warnungen;
            EXPECT_NE(l.Warnungen.find(" \xFC" "ber X= "), std::string::npos) << l.Warnungen;
        }
    }
}

// Levels that cut below the plate are asked about before Start writes, in the language of the window.
TEST_F(StartSprache, TheQuestionAboutLevelsBelowThePlateIsEnglish)
{
    pl::AktSprache = pl::SpracheEnglisch;
    auto frage = std::make_unique<TFensterRueckfrage>();
    const TFensterRueckfrage& f = *frage;
    TAuftrag a = Auftraege().front().second;
    a.Ende = -1;
    const TLauf l = Starte(a, std::move(frage));
    EXPECT_TRUE(l.Start.Abgebrochen);
    ASSERT_FALSE(f.Fragen.empty());
    EXPECT_EQ(f.Fragen.back().Text, "These levels cut below the underside of the plate (plate thickness 10.000 mm):\r\n\r\n"
                                    "Level 1: depth -1.000 mm\r\n\r\nPlease check the depths of the levels. Shall the "
                                    "program be made all the same?");
    EXPECT_EQ(f.Fragen.back().Knoepfe, (std::vector<std::string>{"Continue", "Cancel"}));
}

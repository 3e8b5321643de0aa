// Start always comes to an end by itself: the clearing of a pocket it computes anew (for the tool
// of the table, or with islands as a remedy) ends whatever the shape, without anybody answering
// its questions. Everything through the contour document, the program read back by the program's
// own reader and cut the way a compensating control cuts it.

#include "final_check_host.h"

using namespace schluss_pruefung_test;

namespace {

// A pocket 60 x 40 with an island 16 x 12 inside it (25..41 x 14..26).
std::string TascheMitInsel()
{
    TZeichnung z;
    z.Rechteck(0, 0, 60, 40);
    z.Rechteck(25, 14, 41, 26);
    return z.Dxf();
}

} // namespace

// The pocket and its island both picked G41M and the pocket cleared at 50 %, plain ("Tasche") or
// with islands ("Insel"): with the 10 mm tool, and with the 6 mm tool made 12 mm wide in the table
// after the picks. Start writes the program and ends; the tool reaches across neither the wall nor
// the island, and each contour is cut or left out with a warning. On the earlier writing Start did
// not end: the clearing it computed anew asked for pass after pass, each wider than the one before,
// and its silent answer was always "Ja".
TEST(StartEndet, APocketWithAnIslandIsWrittenWhicheverWayItIsCleared)
{
    struct Fall {
        const char* Name;
        const char* Werkzeug;
        const char* Nachher;
        int Art; // 1 "Tasche", 2 "Insel"
    };
    const Fall faelle[] = {
        {"T7 10 mm, Tasche", "T7", nullptr, 1},
        {"T7 10 mm, Insel", "T7", nullptr, 2},
        {"T1 6 mm made 12 mm, Tasche", "T1", "12", 1},
        {"T1 6 mm made 12 mm, Insel", "T1", "12", 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        TAuftrag a{TascheMitInsel(), {{{0.3, 20}}, {{24.7, 20}}}, f.Werkzeug};
        a.DurchmesserNachher = f.Nachher;
        a.NachWahl = Taschen({{0, f.Art}}, 50);
        const TLauf l = Starte(a);
        EXPECT_FALSE(l.Start.Abgebrochen);
        EXPECT_FALSE(l.Dokument->Programm.empty());
        KeinSchnittInsTeil(l);
    }
}

namespace {

// A round part of radius 30 about (40, 40) drawn as one closed polyline of N lines, as CAD programs
// export curves.
std::string RundesTeil(int N)
{
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nKontur\n90\n" + std::to_string(N) + "\n70\n1\n";
    for (int k = 0; k < N; ++k) {
        const double w = 2 * M_PI * k / N;
        s += "10\n" + TZeichnung::Zahl(40 + 30 * std::cos(w)) + "\n20\n" + TZeichnung::Zahl(40 + 30 * std::sin(w)) + "\n";
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

} // namespace

// One part of 8,000 lines picked outside with the 6 mm tool and written with the last check: Start
// tells the window its progress while it writes, checks and tries that one contour, at least every
// few hundred elements, so that its dialog with "Abbrechen" can show and answer within a moment.
// "Abbrechen" at one of those steps stops Start there: nothing is written, no warning shown. On the
// earlier writing the contour told one step, before it was written, and Start could not be stopped
// until it was done (4.6 s for a part of 20,000 lines).
TEST(StartEndet, OneLongContourTellsItsProgressAsItIsWrittenAndCanBeStopped)
{
    // clicked beside the middle of its first line
    const double w = M_PI / 8000;
    TAuftrag a{RundesTeil(8000), {{{40 + 30.3 * std::cos(w), 40 + 30.3 * std::sin(w)}}}, "T1"};
    a.KleinsteLaenge = 0;
    const TLauf l = Starte(a);
    // The writing tells the contour; the reading of the whole program after it its lines.
    std::vector<tt::TFortschritt> schritte, lesen;
    for (const tt::TFortschritt& s : l.Frage->Fortschritte)
        (s.Text == "Das CNC Programm wird gepr\xFC" "ft" ? lesen : schritte).push_back(s);
    EXPECT_GE(schritte.size(), 20u);
    for (const tt::TFortschritt& s : schritte) {
        EXPECT_EQ(s.Schritt, 0);
        EXPECT_EQ(s.Von, 1);
        EXPECT_NE(s.Text.find("Ebene 1, Kontur 1"), std::string::npos) << s.Text;
    }
    EXPECT_GE(lesen.size(), 20u);
    for (std::size_t i = 1; i < lesen.size(); ++i)
        EXPECT_LE(lesen[i - 1].Schritt, lesen[i].Schritt);
    EXPECT_EQ(l.Frage->FortschrittEnden, 1);
    EXPECT_FALSE(l.Dokument->Programm.empty());

    // "Abbrechen" at the tenth step, half-way through the contour, and at the fifth step of the reading.
    for (const std::size_t stelle : {std::size_t(9), schritte.size() + 4}) {
        SCOPED_TRACE(stelle);
        auto frage = std::make_unique<tt::TestRueckfrage>();
        frage->AbbrechenBei = static_cast<int>(stelle);
        const TLauf b = Starte(a, std::move(frage));
        EXPECT_TRUE(b.Start.Abgebrochen);
        EXPECT_EQ(b.Frage->Fortschritte.size(), stelle + 1);
        EXPECT_EQ(b.Frage->FortschrittEnden, 1);
        EXPECT_TRUE(b.Dokument->Programm.empty());
        EXPECT_TRUE(b.Dokument->CNCBild().Elemente.empty());
        EXPECT_TRUE(b.Start.Lauf.Warnungen.empty());
        for (const tt::TFrage& f : b.Frage->Fragen)
            EXPECT_EQ(f.Text.find("Folgende Warnungen/Fehler sind erkannt worden!"), std::string::npos) << f.Text;
    }
}

// A part 40 x 30 and a stray line in the drawing, to y = 2147483647 or from y = -1e308: the drawing
// opens with the part, the line is left out, and the load report names its line in the file as
// farther out than any machine travels. The part picked and Start written end as usual. On the
// earlier reading the line was kept without a word, and Start did not end once it was picked.
TEST(StartEndet, AStrayLineFartherThanAnyMachineTravelsIsNamedAtLoadAndStartEnds)
{
    const std::string dxfZeile[] = {"2147483647", "-1e308"};
    for (const std::string& wert : dxfZeile) {
        SCOPED_TRACE(wert);
        TZeichnung z;
        z.Rechteck(0, 0, 40, 30);
        if (wert == "2147483647")
            z.Linie(0, 2147483647, 1, 0);
        else
            z.Linie(80, -1e308, 80, 24);
        const TLauf l = Starte({z.Dxf(), {{{20, -0.3}}}, "T1"});
        const auto& d = *l.Dokument;
        EXPECT_EQ(d.Zeichnung().Elemente.size(), 4u);
        const auto& hinweise = d.Zeichnung().LadeHinweise;
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(": das Element LINE liegt weiter als 1000 m vom Nullpunkt (so weit verf\xE4hrt keine "
                                   "Maschine), 1 Element ausgelassen"),
                  std::string::npos)
            << hinweise[0];
        EXPECT_FALSE(l.Start.Abgebrochen);
        EXPECT_TRUE(Geschnitten(l, 0));
        KeinSchnittInsTeil(l);
    }
}

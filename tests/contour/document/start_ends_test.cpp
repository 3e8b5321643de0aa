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

// Start's last check reads each section of the program back from its own text and measures it
// against every drawn contour: the pocket clearing (cleared for the tool of the table at Start, and
// a plain pocket across a part inside it), each duplicated copy at its own place, the drawn contours
// nobody picked, and a move that only a template writes. Everything through the contour document,
// the program read back by the program's own reader and cut the way a compensating control cuts it.

#include "final_check_host.h"

#include "contour/project/template_files.h"

#include <map>
#include <regex>

using namespace schluss_pruefung_test;

namespace {

// A closed line through the points (the first again at the end), arcs of corners r sampled.
std::vector<nt::TP> RechteckLinie(double X0, double Y0, double X1, double Y1, double R = 0)
{
    std::vector<nt::TP> p;
    const auto ecke = [&](double CX, double CY, double W0) {
        for (int k = 0; k <= 18; ++k) {
            const double w = (W0 + 5.0 * k) * M_PI / 180;
            p.push_back({CX + R * std::cos(w), CY + R * std::sin(w)});
        }
    };
    if (R <= 0) {
        p = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}};
    } else {
        ecke(X1 - R, Y0 + R, 270);
        ecke(X1 - R, Y1 - R, 0);
        ecke(X0 + R, Y1 - R, 90);
        ecke(X0 + R, Y0 + R, 180);
    }
    p.push_back(p.front());
    return p;
}

std::vector<nt::TP> Verschoben(std::vector<nt::TP> P, double DX, double DY)
{
    for (nt::TP& q : P) {
        q.X += DX;
        q.Y += DY;
    }
    return P;
}

// How far the tool (its centre at depth and where it plunges) reaches across the line: its radius less
// its nearest distance (above 0.01: a cut into whatever the line bounds), and where.
struct TReichweite {
    double Tiefe = -1e9;
    nt::TP Wo;
};
TReichweite Reichweite(const TLauf& L, const std::vector<nt::TP>& Linie)
{
    const nt::TZugNaehe naehe(Linie);
    TReichweite r;
    for (const nt::TP& p : L.Tief) {
        const double t = L.R - naehe.Abstand(p, L.R + 1);
        if (t > r.Tiefe)
            r = {t, p};
    }
    return r;
}

// The widest gap between the floor of a pocket and the tool at depth: every point of the pocket
// (a grid of 0.5 mm, points nearer the wall than the tool's radius left out) lies within the radius
// of the tool's centre, up to this.
double BodenLuecke(const TLauf& L, const std::vector<nt::TP>& Wand, double X0, double Y0, double X1, double Y1)
{
    const nt::TZugNaehe wand(Wand);
    const nt::TZugNaehe bahn(L.Bahn.Punkte, &L.Bahn.Luft);
    const nt::TPolygonInnen innen(Wand);
    double luecke = 0;
    for (double x = X0; x <= X1; x += 0.5)
        for (double y = Y0; y <= Y1; y += 0.5) {
            const nt::TP p{x, y};
            if (!innen.Innen(p) || wand.Abstand(p, L.R + 1) < L.R)
                continue;
            luecke = std::max(luecke, bahn.Abstand(p, L.R + 10) - L.R);
        }
    return luecke;
}

// Copies of the selections Anzahl times, DX apart in X ("Duplizieren", "Dupl. auf Selektionen").
std::function<void(TKonturDokument&)> Duplizieren(int Anzahl, double DX)
{
    return [Anzahl, DX](TKonturDokument& D) {
        auto& e = D.Einstellungen();
        e.SetBool("CheckBoxW7", true);
        e.SetBool("CheckBoxW7S", true);
        e.SetInteger("SpinEditW7A", Anzahl);
        e.SetInteger("SpinEditW7S", Anzahl + 1);
        e.SetReal("ZEditW7X", DX);
        e.SetReal("ZEditW7Y", 0);
    };
}

std::string Alle(const TLauf& L)
{
    return L.Warnungen;
}

} // namespace

// A pocket 60 x 40 picked and cleared with the tool of 6 mm, the tool then made wider in the table:
// Start clears it for the tool of the table, as it cuts the wall with it. The tool reaches across
// no wall, the whole floor is cleared, and nothing is left out. On the earlier writing the clearing
// computed for 6 mm ran 0.8 mm (10 mm tool), 1.8 mm (12 mm) and 2.0 mm (16 mm at 50 %) into the part.
TEST(SchlussPruefungAbschnitte, APocketIsClearedForTheToolOfTheTableAtStart)
{
    struct Fall {
        const char* Nachher;
        double Schnittbreite;
    };
    const Fall faelle[] = {{"10", 20}, {"12", 20}, {"16", 50}, {"4", 50}, {"6", 20}};
    TZeichnung z;
    z.Rechteck(10, 10, 70, 50);
    const std::vector<nt::TP> wand = RechteckLinie(10, 10, 70, 50);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string("T1 6 mm -> ") + f.Nachher + " mm, cut width " + std::to_string(f.Schnittbreite));
        TAuftrag a{z.Dxf(), {{{40, 10.3}}}, "T1"};
        a.DurchmesserNachher = f.Nachher;
        a.NachWahl = Taschen({{0, 1}}, f.Schnittbreite);
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        EXPECT_TRUE(Ausgelassen(l).empty()) << Alle(l);
        EXPECT_LT(Reichweite(l, wand).Tiefe, 0.01) << Alle(l);
        EXPECT_LT(BodenLuecke(l, wand, 10, 10, 70, 50), 0.05) << Alle(l);
    }
}

// A pocket cleared with islands whose island stands 3 mm from the wall (its zone reaches the wall, so the
// path along the wall is the clearing's own), picked and cleared with the tool of 6 mm, the tool then
// made 8 or 10 mm wide in the table: Start clears it for the tool of the table; the tool reaches across
// neither the wall nor the island and comes to the far wall; the pocket is not left out (the island is:
// no tool passes between it and the wall). On the earlier writing the clearing of 6 mm ran 1 and 2 mm
// into the part.
TEST(SchlussPruefungAbschnitte, APocketWhoseIslandReachesTheWallIsClearedForTheToolOfTheTable)
{
    TZeichnung z;
    z.Rechteck(5, 5, 65, 45);
    z.Rechteck(8, 20, 20, 30);
    const std::vector<nt::TP> tasche = RechteckLinie(5, 5, 65, 45), insel = RechteckLinie(8, 20, 20, 30);
    for (const char* nachher : {"8", "10"}) {
        SCOPED_TRACE(std::string("T1 6 mm -> ") + nachher + " mm");
        TAuftrag a{z.Dxf(), {{{64.7, 25}}, {{20.3, 25}}}, "T1"};
        a.DurchmesserNachher = nachher;
        a.NachWahl = Taschen({{0, 2}}, 20);
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        EXPECT_EQ(AusgelasseneNummern(l), std::vector<int>{2}) << Alle(l);
        EXPECT_LT(Reichweite(l, tasche).Tiefe, 0.01) << Alle(l);
        EXPECT_LT(Reichweite(l, insel).Tiefe, 0.01) << Alle(l);
        EXPECT_GT(Reichweite(l, {{65, 10}, {65, 40}}).Tiefe, -0.05) << Alle(l);
    }
}

namespace {

// The widest gap between the tool at depth and the left wall of a pocket (X = 5, Y from Y0 to Y1), over
// the wall points the tool fits against beside the island (its centre there no nearer to the island
// than its radius), and where.
struct TWandLuecke {
    double Luecke = 0;
    double Y = 0;
};
TWandLuecke LinkeWandLuecke(const TLauf& L, const std::vector<nt::TP>& Insel, double Y0, double Y1)
{
    const nt::TZugNaehe insel(Insel);
    const nt::TZugNaehe bahn(L.Bahn.Punkte, &L.Bahn.Luft);
    TWandLuecke l;
    for (double y = Y0; y <= Y1; y += 0.1) {
        if (insel.Abstand({5 + L.R, y}, L.R) < L.R - 0.01)
            continue;
        const double g = bahn.Abstand({5, y}, L.R + 10) - L.R;
        if (g > l.Luecke)
            l = {g, y};
    }
    return l;
}

// The stretches of wall Start's warnings name as left standing, as their Y from and to.
std::vector<std::pair<double, double>> StehendeWaende(const std::string& Warnungen)
{
    static const std::regex strecke(R"(Stehen bleibt die Wand von X= *[-0-9.]+ +Y= *([-0-9.]+) .*? bis X= *[-0-9.]+ +Y= *([-0-9.]+))");
    std::vector<std::pair<double, double>> s;
    for (auto it = std::sregex_iterator(Warnungen.begin(), Warnungen.end(), strecke); it != std::sregex_iterator(); ++it) {
        const double a = std::stod((*it)[1]), b = std::stod((*it)[2]);
        s.emplace_back(std::min(a, b), std::max(a, b));
    }
    return s;
}

} // namespace

// A pocket 70 x 50 with an island 16 x 16 (corners r2) one tool width from its left wall, and a little
// nearer and farther, both picked with the tool of 6 mm, the pocket cleared with islands ("Insel"): the
// island's zone reaches the wall, the path along the wall is the clearing's, and the clearing keeps
// its distance from the island, so it leaves the wall beside the island standing. Where the tool does
// not come to that wall, a warning of the pocket names the stretch left standing. Cleared as a plain
// pocket ("Tasche") across the island, the clearing is left out and the clearing with islands is named
// as its remedy only where it cuts the wall. On the earlier writing the wall was left standing, up to
// 0.25 mm, with no word, and "Insel" was named all the same.
TEST(SchlussPruefungAbschnitte, AWallAClearingWithIslandsLeavesBesideAnIslandIsNamed)
{
    for (const double abstand : {5.9, 5.98, 6.0, 6.02, 6.1}) {
        SCOPED_TRACE("island " + std::to_string(abstand) + " mm from the wall");
        TZeichnung z;
        z.Rechteck(5, 5, 75, 55);
        z.RundesRechteck(5 + abstand, 20, 21 + abstand, 36, 2);
        const std::vector<nt::TP> insel = RechteckLinie(5 + abstand, 20, 21 + abstand, 36, 2);
        TAuftrag a{z.Dxf(), {{{40, 54.7}}, {{13 + abstand, 36.3}}}, "T1"};
        a.NachWahl = Taschen({{0, 2}}, 90);
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        const TWandLuecke luecke = LinkeWandLuecke(l, insel, 8, 48);
        if (luecke.Luecke > 0.02) {
            const std::vector<std::pair<double, double>> waende = StehendeWaende(Alle(l));
            EXPECT_TRUE(std::any_of(waende.begin(), waende.end(),
                                    [&](const auto& W) { return W.first - 0.5 <= luecke.Y && luecke.Y <= W.second + 0.5; }))
                << luecke.Luecke << " mm of wall left at Y " << luecke.Y << "\n" << Alle(l);
            EXPECT_NE(Alle(l).find("die Kontur Nr. 1 ,"), std::string::npos) << Alle(l);
            EXPECT_NE(Alle(l).find("an die Wand der Tasche neben einer Insel"), std::string::npos) << Alle(l);
        }
        EXPECT_EQ(Alle(l).find("Die Kontur wird nicht bearbeitet!\r\n", Alle(l).find("die Kontur Nr. 1 ,")),
                  std::string::npos)
            << Alle(l);

        a.NachWahl = Taschen({{0, 1}}, 90);
        const TLauf t = Starte(a);
        KeinSchnittInsTeil(t);
        if (Alle(t).find("\"Insel\"") != std::string::npos) {
            EXPECT_LE(luecke.Luecke, 0.02) << "\"Insel\" named, and it leaves the wall standing\n" << Alle(t);
        }
    }
}

namespace {

// A pocket 60 x 40 with a part 20 x 10 (corners r2) inside it, both picked with the tool of 6 mm,
// each entered beside an edge far from the other.
TAuftrag TascheUmTeil()
{
    TZeichnung z;
    z.Rechteck(5, 5, 65, 45);
    z.RundesRechteck(25, 20, 45, 30, 2);
    return {z.Dxf(), {{{35, 44.7}}, {{35, 19.7}}}, "T1"};
}

} // namespace

// A plain pocket ("Tasche") cleared across a part picked inside it would cut that part away: its
// clearing is left out with a warning that names the part and the place and points to the pocket that
// leaves islands standing ("Insel"); both contours are cut. Cleared with islands, the pocket is cleared
// round the part, nothing is left out and the tool reaches across neither contour. On the earlier
// writing the plain clearing ran 3.0 mm across the part, unwarned.
TEST(SchlussPruefungAbschnitte, APlainPocketIsNotClearedAcrossAPickedPartInsideIt)
{
    const std::vector<nt::TP> tasche = RechteckLinie(5, 5, 65, 45), teil = RechteckLinie(25, 20, 45, 30, 2);
    {
        TAuftrag a = TascheUmTeil();
        a.NachWahl = Taschen({{0, 1}}, 50);
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        EXPECT_LT(Reichweite(l, teil).Tiefe, 0.01) << Alle(l);
        EXPECT_TRUE(Geschnitten(l, 0));
        EXPECT_TRUE(Geschnitten(l, 1));
        ASSERT_EQ(l.Start.Lauf.Warnungen.size(), 1u) << Alle(l);
        const std::string& w = l.Start.Lauf.Warnungen[0];
        EXPECT_NE(w.find("die Kontur Nr. 1 ,"), std::string::npos) << w;
        EXPECT_NE(w.find("in das Teil der Kontur Nr. 2 der Ebene 1!"), std::string::npos) << w;
        EXPECT_NE(w.find(" in der Tiefe Z= 4.0000 um "), std::string::npos) << w;
        EXPECT_NE(w.find("Das Freir\xE4umen der Tasche wird nicht bearbeitet!"), std::string::npos) << w;
        EXPECT_NE(w.find("\"Insel\""), std::string::npos) << w;
        EXPECT_EQ(w.find("Die Kontur wird nicht bearbeitet!"), std::string::npos) << w;
    }
    {
        TAuftrag a = TascheUmTeil();
        a.NachWahl = Taschen({{0, 2}}, 50);
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        EXPECT_TRUE(l.Warnungen.empty()) << Alle(l);
        EXPECT_LT(Reichweite(l, teil).Tiefe, 0.01);
        EXPECT_LT(Reichweite(l, tasche).Tiefe, 0.01);
        // The clearing ran: the tool passed between the part and the far wall.
        EXPECT_LT(BodenLuecke(l, tasche, 5, 34, 65, 40), 0.05) << Alle(l);
    }
}

// A part 40 x 30 duplicated once, 44 mm on ("Duplizieren"): with the tool of 6 mm each copy's path
// comes 1 mm from the other copy's wall, and each copy is left out, the warning naming its copy, the
// place and the copy it would cut into, and a remedy; the tool reaches across neither copy. The
// remedy applied (the narrower tool named), or the copies 50 mm apart, both copies are cut, the
// program the same as without the check. On the earlier writing both copies cut 2.0 mm into each other.
TEST(SchlussPruefungAbschnitte, EachDuplicatedCopyIsMeasuredAtItsPlace)
{
    TZeichnung z;
    z.Rechteck(5, 5, 45, 35);
    const std::vector<nt::TP> teil = RechteckLinie(5, 5, 45, 35);
    const auto lauf = [&](double Abstand, const std::string& Werkzeug, bool Pruefung = true) {
        TAuftrag a{z.Dxf(), {{{25, 4.7}}}, Werkzeug};
        a.VorStart = Duplizieren(1, Abstand);
        a.SchlussPruefung = Pruefung;
        return Starte(a);
    };
    const TLauf l = lauf(44, "T1");
    EXPECT_LT(Reichweite(l, teil).Tiefe, 0.01) << Alle(l);
    EXPECT_LT(Reichweite(l, Verschoben(teil, 44, 0)).Tiefe, 0.01) << Alle(l);
    const std::vector<std::string> aus = Ausgelassen(l);
    ASSERT_EQ(aus.size(), 2u) << Alle(l);
    // The first copy cuts into the second, the second into the first.
    EXPECT_EQ(aus[0].find("Duplizierung 1 von 1:"), std::string::npos) << aus[0];
    EXPECT_NE(aus[0].find("Das Teil steht dort in der Duplizierung 1 von 1."), std::string::npos) << aus[0];
    EXPECT_EQ(aus[1].rfind("Duplizierung 1 von 1:\r\n", 0), 0u) << aus[1];
    EXPECT_NE(aus[1].find("Das Teil steht dort, wo es gezeichnet ist."), std::string::npos) << aus[1];
    for (const std::string& w : aus) {
        EXPECT_NE(w.find("die Kontur Nr. 1 ,"), std::string::npos) << w;
        EXPECT_NE(w.find("in das Teil der Kontur Nr. 1 der Ebene 1!"), std::string::npos) << w;
        EXPECT_NE(w.find("(Abhilfe: "), std::string::npos) << w;
        EXPECT_NE(w.find("das Werkzeug T4 (Durchmesser 4.00 mm)"), std::string::npos) << w;
    }
    EXPECT_FALSE(Geschnitten(l, 0));
    for (const auto& [abstand, werkzeug] : {std::pair<double, std::string>{44, "T4"}, {50, "T1"}}) {
        SCOPED_TRACE(std::to_string(abstand) + " mm apart, " + werkzeug);
        const TLauf m = lauf(abstand, werkzeug);
        EXPECT_TRUE(m.Warnungen.empty()) << Alle(m);
        EXPECT_LT(Reichweite(m, teil).Tiefe, 0.01);
        EXPECT_LT(Reichweite(m, Verschoben(teil, abstand, 0)).Tiefe, 0.01);
        EXPECT_GT(Reichweite(m, teil).Tiefe, -0.05);
        EXPECT_GT(Reichweite(m, Verschoben(teil, abstand, 0)).Tiefe, -0.05);
        EXPECT_EQ(m.Start.Lauf.Zeilen, lauf(abstand, werkzeug, false).Start.Lauf.Zeilen);
    }
}

// A drawn closed contour nobody picked is no part to leave out for, but one the user may cut later:
// the right one of two rectangles 12 apart, only the left picked, with the tool of 10 mm and the
// lead-in the defaults give (its plunge lies in the gap, the tool 4.59 mm over the right one), and an
// island drawn in a pocket and not picked, with the lead of the pocket reaching into it. The contour
// is cut as before, and a warning names the drawn contour (its first object), the place and the depth.
// On the earlier writing no word was said.
TEST(SchlussPruefungAbschnitte, AToolReachingAcrossADrawnContourNobodyPickedIsWarned)
{
    struct Fall {
        const char* Name;
        std::string Dxf;
        nt::TP Klick;
        std::vector<nt::TP> Ungewaehlt;
        const char* Objekt;
    };
    TZeichnung zwei, tasche;
    zwei.Rechteck(5, 5, 45, 35);
    zwei.Rechteck(57, 5, 97, 35);
    tasche.Rechteck(5, 5, 65, 45);
    tasche.RundesRechteck(25, 20, 45, 30, 2);
    const Fall faelle[] = {
        {"two rectangles, the left picked", zwei.Dxf(), {45.3, 20}, RechteckLinie(57, 5, 97, 35), "Nr. 5,"},
        {"pocket with an island not picked", tasche.Dxf(), {35, 5.3}, RechteckLinie(25, 20, 45, 30, 2), "Nr. 5,"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        TAuftrag a{f.Dxf, {{f.Klick}}, "T7"};
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        EXPECT_TRUE(Geschnitten(l, 0));
        EXPECT_TRUE(Ausgelassen(l).empty()) << Alle(l);
        const TReichweite r = Reichweite(l, f.Ungewaehlt);
        EXPECT_GT(r.Tiefe, 0.01);
        ASSERT_EQ(l.Start.Lauf.Warnungen.size(), 1u) << Alle(l);
        const std::string& w = l.Start.Lauf.Warnungen[0];
        EXPECT_EQ(w.find("Im CNC Programm, Zeile "), 0u) << w;
        EXPECT_NE(w.find(std::string("in die gezeichnete Kontur des Objekts ") + f.Objekt + " die nicht selektiert ist!"),
                  std::string::npos)
            << w;
        EXPECT_NE(w.find(" in der Tiefe Z= 4.0000 um "), std::string::npos) << w;
        // The program is the one written without the check.
        a.SchlussPruefung = false;
        EXPECT_EQ(l.Start.Lauf.Zeilen, Starte(a).Start.Lauf.Zeilen);
    }
}

// A plain pocket cleared across two islands drawn in it and not picked: the clearing is written and
// a warning names each island (by its first object); the contour of the pocket is cut cleanly.
TEST(SchlussPruefungAbschnitte, AClearingAcrossDrawnIslandsNamesEachOfThem)
{
    TZeichnung z;
    z.Rechteck(5, 5, 75, 55);
    z.Rechteck(15, 15, 30, 25);
    z.Kreis(55, 40, 6);
    TAuftrag a{z.Dxf(), {{{40, 54.7}}}, "T1"};
    a.NachWahl = Taschen({{0, 1}}, 50);
    const TLauf l = Starte(a);
    KeinSchnittInsTeil(l);
    EXPECT_TRUE(Ausgelassen(l).empty()) << Alle(l);
    EXPECT_GT(Reichweite(l, RechteckLinie(15, 15, 30, 25)).Tiefe, 0.01);
    ASSERT_EQ(l.Start.Lauf.Warnungen.size(), 2u) << Alle(l);
    EXPECT_NE(l.Start.Lauf.Warnungen[0].find("in die gezeichnete Kontur des Objekts Nr. 5, die nicht selektiert ist!"),
              std::string::npos)
        << Alle(l);
    EXPECT_NE(l.Start.Lauf.Warnungen[1].find("in die gezeichnete Kontur des Objekts Nr. 9, die nicht selektiert ist!"),
              std::string::npos)
        << Alle(l);
    EXPECT_EQ(Alle(l).find("Das Freir\xE4umen der Tasche wird nicht bearbeitet!"), std::string::npos) << Alle(l);
}

// The check reads the program, not a record beside it: a "Nach G0" template that takes the tool down
// and 8 mm towards the part and back (incremental moves) at the start of the lead is measured like any
// other block, and the contour is left out with the place named where the move goes deepest: 0.9 mm
// inside the part, the tool 3.9 mm across its line. On the earlier writing the template's moves cut
// into the part unwarned.
TEST(SchlussPruefungAbschnitte, AMoveOfATemplateIsMeasuredToo)
{
    TZeichnung z;
    z.Rechteck(5, 5, 45, 35);
    TAuftrag a{z.Dxf(), {{{25, 4.7}}}, "T1"};
    a.VorStart = [](TKonturDokument& D) {
        D.Vorlagen().Vorlagen[veltocam::contour::vorlage::NachG0].Text = "G1 Z4\r\nG91 G1 X0 Y8\r\nG1 X0 Y-8\r\nG90";
    };
    const TLauf l = Starte(a);
    EXPECT_LT(Reichweite(l, RechteckLinie(5, 5, 45, 35)).Tiefe, 0.01) << Alle(l);
    const std::vector<std::string> aus = Ausgelassen(l);
    ASSERT_EQ(aus.size(), 1u) << Alle(l);
    EXPECT_NE(aus[0].find("  Y= 5.9000 in der Tiefe Z= 4.0000 um 3.90 mm in das Teil!"), std::string::npos) << aus[0];
}

namespace {

// The program's moves as its text gives them, read here on their own: absolute X, Y, Z, modal G0 to
// G3, arcs with I and J from their start. An arc runs from its start about the centre I and J give,
// round to the angle of the end point written, its radius going over evenly from the start's to the
// end's (as a control follows an arc whose end lies a little off its circle). Points every 0.05 mm
// of the moves at depth (below the plate's top at 10), the most any arc's end lies off its circle, and
// whether LinuxCNC stops at an arc: it does where the end lies more than 0.0283 mm off and that is also
// more than 0.1 % of the radius (measured with its rs274: 0.028 mm passes on radii of 2 and 10 mm,
// 0.029 mm stops; on a radius of 50 mm 0.05 mm passes, 0.06 mm stops).
struct TGeschrieben {
    std::vector<nt::TP> Tief;
    double Verschoben = 0;
    bool SteuerungStoppt = false;
};
TGeschrieben WieGeschrieben(const std::vector<std::string>& Zeilen)
{
    static const std::regex wort(R"(([A-Z])(-?[0-9]*\.?[0-9]+))");
    TGeschrieben g;
    double x = 0, y = 0, z = 100;
    int modus = 0;
    for (const std::string& zeile : Zeilen) {
        if (zeile.find('(') != std::string::npos)
            continue;
        std::map<char, double> w;
        for (auto it = std::sregex_iterator(zeile.begin(), zeile.end(), wort); it != std::sregex_iterator(); ++it) {
            const char b = (*it)[1].str()[0];
            const double v = std::stod((*it)[2]);
            if (b == 'G' && v >= 0 && v <= 3 && v == std::floor(v))
                modus = static_cast<int>(v);
            else if (b != 'G')
                w[b] = v;
        }
        const double nx = w.count('X') ? w['X'] : x, ny = w.count('Y') ? w['Y'] : y, nz = w.count('Z') ? w['Z'] : z;
        const bool tief = nz < 10 && z < 10;
        if ((modus == 2 || modus == 3) && (w.count('I') || w.count('J'))) {
            const double mx = x + w['I'], my = y + w['J'];
            const double r0 = std::hypot(x - mx, y - my), r1 = std::hypot(nx - mx, ny - my);
            g.Verschoben = std::max(g.Verschoben, std::fabs(r1 - r0));
            const double daneben = std::fabs(r1 - r0);
            g.SteuerungStoppt = g.SteuerungStoppt || daneben > 2.83 || (daneben > 0.0283 && daneben > 0.001 * std::max(r0, r1));
            const double a0 = std::atan2(y - my, x - mx);
            double weg = std::atan2(ny - my, nx - mx) - a0;
            if (modus == 3)
                weg = weg <= 1e-12 ? weg + 2 * M_PI : weg;
            else
                weg = weg >= -1e-12 ? weg - 2 * M_PI : weg;
            const int n = std::max(2, static_cast<int>(std::fabs(weg) * std::max(r0, r1) / 0.05));
            for (int k = 0; tief && k <= n; ++k) {
                const double t = static_cast<double>(k) / n, r = r0 + (r1 - r0) * t;
                g.Tief.push_back({mx + r * std::cos(a0 + weg * t), my + r * std::sin(a0 + weg * t)});
            }
        } else if (modus != 0 && tief) {
            const int n = std::max(1, static_cast<int>(std::hypot(nx - x, ny - y) / 0.05));
            for (int k = 0; k <= n; ++k)
                g.Tief.push_back({x + (nx - x) * k / n, y + (ny - y) * k / n});
        }
        x = nx;
        y = ny;
        z = nz;
    }
    return g;
}

} // namespace

// A part and a pocket whose outline is an arc of 10.031 about 25.037, 20.041 from -30 to 210 degrees,
// closed by its chord, picked with the tool of 6 mm with compensation and "als G40" (the tool centre's
// path is written), the program written with one and two decimals. Written without the check, the
// number format moves the ends of the arcs off their circles (by more than 0.01 mm with one decimal).
// The check reads the arcs as written, so a moved end is caught or harmless: the contour is left out
// with a warning, or the program is the one written without the check and the path as its text gives it
// (read here on its own, each arc ending where it is written) reaches no more than 0.01 mm across the
// outline; with compensation the control model finds no cut either. The table says which. No program
// Start writes holds an arc a control stops at, which some of those written without the check do.
TEST(SchlussPruefungAbschnitte, AnArcEndTheNumberFormatMovedIsCaughtOrHarmless)
{
    struct Fall {
        const char* Name;
        double Seite; // the click beside the arc: -1 inside (a pocket), 1 outside (a part)
        bool AlsG40;
        int Stellen;
        bool Ausgelassen;
    };
    const Fall faelle[] = {
        {"part, als G40, 2 decimals", 1, true, 2, false},    {"part, als G40, 1 decimal", 1, true, 1, true},
        {"pocket, als G40, 2 decimals", -1, true, 2, false}, {"pocket, als G40, 1 decimal", -1, true, 1, true},
        {"part, G41, 2 decimals", 1, false, 2, false},       {"part, G41, 1 decimal", 1, false, 1, true},
        {"pocket, G41, 2 decimals", -1, false, 2, false},    {"pocket, G41, 1 decimal", -1, false, 1, true},
    };
    const double mx = 25.037, my = 20.041, r = 10.031;
    const auto punkt = [&](double Grad) {
        return nt::TP{mx + r * std::cos(Grad * M_PI / 180), my + r * std::sin(Grad * M_PI / 180)};
    };
    TZeichnung z;
    z.Bogen(mx, my, r, -30, 210);
    z.Linie(punkt(210).X, punkt(210).Y, punkt(-30).X, punkt(-30).Y);
    std::vector<nt::TP> umriss;
    for (int k = 0; k <= 480; ++k)
        umriss.push_back(punkt(-30 + k * 0.5));
    umriss.push_back(punkt(-30));
    int stopptOhne = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        TAuftrag a{z.Dxf(), {{{mx, my + r + 0.3 * f.Seite}, kn::G41M, 0, f.AlsG40}}, "T1"};
        a.VorStart = [&f](TKonturDokument& D) { D.Einstellungen().SetInteger("SpinEditBKommaStellen", f.Stellen); };
        const auto wie = [&](const TLauf& L, double& Tiefe) {
            const TGeschrieben g = WieGeschrieben(L.Start.Lauf.Zeilen);
            const nt::TZugNaehe naehe(umriss);
            Tiefe = -1e9;
            for (const nt::TP& p : g.Tief)
                Tiefe = std::max(Tiefe, L.R - naehe.Abstand(p, L.R + 1));
            return g.Verschoben;
        };
        a.SchlussPruefung = false;
        const TLauf ohne = Starte(a);
        double tiefeOhne = 0;
        EXPECT_GT(wie(ohne, tiefeOhne), f.Stellen == 1 ? 0.01 : 0.001) << "no arc end moved";
        stopptOhne += WieGeschrieben(ohne.Start.Lauf.Zeilen).SteuerungStoppt ? 1 : 0;
        a.SchlussPruefung = true;
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        EXPECT_FALSE(WieGeschrieben(l.Start.Lauf.Zeilen).SteuerungStoppt) << "the control stops at an arc\n" << Alle(l);
        EXPECT_EQ(!Ausgelassen(l).empty(), f.Ausgelassen)
            << Alle(l) << (f.AlsG40 ? "written without the check, reaching " + std::to_string(tiefeOhne) + " mm across" : "");
        if (Ausgelassen(l).empty()) {
            EXPECT_EQ(l.Start.Lauf.Zeilen, ohne.Start.Lauf.Zeilen);
            EXPECT_TRUE(Geschnitten(l, 0)) << Alle(l);
            double tiefe = 0;
            wie(l, tiefe);
            if (f.AlsG40) {
                EXPECT_LT(tiefe, 0.01) << Alle(l);
            }
        }
    }
    EXPECT_GT(stopptOhne, 0) << "written without the check, no arc the control stops at: the table shows nothing";
}

// Contours drawn as many short lines (as CAD programs export curves), picked and started through the
// contour document: Start gives them the reasons it gives the same contours drawn with few elements,
// leaves out no contour a control runs cleanly, names the remedy that helps, and a click on such a
// pick removes it as it removes any other.

#include "final_check_host.h"

using namespace schluss_pruefung_test;

namespace kurze_linien_start_test {

// A part 200 wide whose top edge is the wave y = 50 + 3 sin(x / 5), drawn as N lines from x = 200 back
// to 0 (its bottom edge on y = 0), and a part 200 x 20 standing 12 mm above the wave's crests.
std::string WellenTeilMitNachbar(int N)
{
    TZeichnung z;
    const auto welle = [](double X) { return 50 + 3 * std::sin(X / 5); };
    z.Linie(0, 0, 200, 0);
    z.Linie(200, 0, 200, welle(200));
    for (int i = N; i > 0; --i) {
        const double x1 = 200.0 * i / N, x0 = 200.0 * (i - 1) / N;
        z.Linie(x1, welle(x1), x0, welle(x0));
    }
    z.Linie(0, welle(0), 0, 0);
    z.Rechteck(0, 65, 200, 85);
    return z.Dxf();
}

// The wave part picked 0.3 mm above its curve at x = 100 and the part above it inside its bottom edge,
// both G41M, with a tool of 12 mm.
TAuftrag WellenAuftrag(int N)
{
    TAuftrag a{WellenTeilMitNachbar(N), {{{100, 50 + 3 * std::sin(20.0) + 0.3}}, {{100, 64.7}}}, "T12"};
    a.Zusatz = {{"T12", "12", ""}};
    return a;
}

// A closed polygon of N lines about (MX, MY) with its corners on the circle of radius R.
std::string Vieleck(double MX, double MY, double R, int N)
{
    std::vector<nt::TP> p;
    for (int k = 0; k < N; ++k)
        p.push_back({MX + R * std::cos(2 * M_PI * k / N), MY + R * std::sin(2 * M_PI * k / N)});
    TZeichnung z;
    z.Zug(p);
    return z.Dxf();
}

// The tool band the pick K shows for its tool: one unbroken path whose contour part keeps the tool's
// radius R from the drawn contour and comes within R of every wall point, both up to the 0.05 mm by
// which a wall counts as left standing (the parts drawn here have no corner or fillet the tool cannot
// reach into).
void BandGehtRundUm(const TLauf& L, std::size_t K, double R)
{
    const auto& sel = *L.Dokument->Auftrag().EbenenList.at(0)->Selektionen.at(K);
    ASSERT_TRUE(sel.WerkzeugBahnen[0]);
    std::vector<nt::TP> band;
    for (const auto& el : *sel.WerkzeugBahnen[0]) {
        if ((el->Flags & (ef::Einstieg | ef::Ausstieg)) != 0)
            continue;
        const std::vector<nt::TP> p = nt::Punkte(nt::ZugAus(*el));
        if (!band.empty()) {
            EXPECT_LT(nt::Abstand(band.back(), p.front()), 0.01) << "the band breaks off at " << band.back().X << " "
                                                                 << band.back().Y;
        }
        band.insert(band.end(), p.begin(), p.end());
    }
    ASSERT_FALSE(band.empty());
    const std::vector<nt::TP> wand = WandLinie(L.Gewaehlt[K]);
    const nt::TZugNaehe wandNaehe(wand);
    int fehler = 0;
    for (const nt::TP& p : band) {
        const double d = wandNaehe.Abstand(p, R + 1);
        if (std::fabs(d - R) > 0.05 && fehler++ < 3)
            ADD_FAILURE() << "band point " << p.X << " " << p.Y << " lies " << d << " from the wall";
    }
    const nt::TZugNaehe bandNaehe(band);
    for (const nt::TP& w : wand) {
        const double d = bandNaehe.Abstand(w, R + 1);
        if (d > R + 0.05 && fehler++ < 6)
            ADD_FAILURE() << "wall point " << w.X << " " << w.Y << " left " << d - R << " beyond the band";
    }
}

} // namespace kurze_linien_start_test

using namespace kurze_linien_start_test;

// The wave part whose top edge is drawn with 200 lines and with 20,000 (the pick drops the lines
// shorter than 0.1 mm: about 2,090 elements remain), the part above it picked too, both cut by a
// 12 mm tool under G41. There is no neck: the tool passes every trough of the wave, and each pick
// shows its tool band round its whole contour. Each lead-in goes down in the other part, and Start
// says so for both drawings alike: each part is left out because its tool cuts into the other one;
// no word about a neck or a wall left behind one, nothing cut into a part.
TEST(KurzeLinienStart, AWaveOfShortLinesGetsTheReasonsOfTheSameWaveOfLongLines)
{
    for (const int n : {200, 20000}) {
        SCOPED_TRACE(std::to_string(n) + " lines");
        const TLauf l = Starte(WellenAuftrag(n));
        EXPECT_EQ(l.Warnungen.find("Engstelle"), std::string::npos) << l.Warnungen;
        KeinSchnittInsTeil(l);
        const std::vector<std::string> aus = Ausgelassen(l);
        ASSERT_EQ(aus.size(), 2u) << l.Warnungen;
        EXPECT_NE(aus[0].find("Ebene 1 die Kontur Nr. 1 ,"), std::string::npos) << aus[0];
        EXPECT_NE(aus[0].find("mm in das Teil der Kontur Nr. 2 der Ebene 1!"), std::string::npos) << aus[0];
        EXPECT_NE(aus[1].find("Ebene 1 die Kontur Nr. 2 ,"), std::string::npos) << aus[1];
        EXPECT_NE(aus[1].find("mm in das Teil der Kontur Nr. 1 der Ebene 1!"), std::string::npos) << aus[1];
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE("the band of pick " + std::to_string(k + 1));
            BandGehtRundUm(l, k, 6);
        }
    }
}

// The warnings above tell the user to pick the wave part again. A click on its curve, on a line the
// pick kept or on one it dropped as shorter than 0.1 mm, removes its pick as a click removes any
// picked contour: no new pick begins there (no question about a contour not quite closed), the part
// above keeps its pick. The next click there picks the wave part again, closed.
TEST(KurzeLinienStart, AClickOnAPickOfManyShortLinesRemovesIt)
{
    for (const double x : {50.0, 50.005, 120.0, 173.33}) {
        SCOPED_TRACE("clicked at x = " + std::to_string(x));
        std::size_t nachEinem = 99, nachZweien = 99;
        std::vector<std::string> fragen;
        TAuftrag a = WellenAuftrag(20000);
        a.SchlussPruefung = false;
        auto frage = std::make_unique<tt::TestRueckfrage>();
        const tt::TestRueckfrage& f = *frage;
        a.NachWahl = [&](TKonturDokument& D) {
            const std::size_t vorher = f.Fragen.size();
            const auto& ebene = *D.Auftrag().EbenenList.at(0);
            const auto* nachbar = ebene.Selektionen.at(1).get();
            D.KetteWaehlen(x, 50 + 3 * std::sin(x / 5) + 0.3);
            nachEinem = ebene.Selektionen.size();
            EXPECT_TRUE(nachEinem == 1 && ebene.Selektionen.front().get() == nachbar);
            D.KetteWaehlen(x, 50 + 3 * std::sin(x / 5) + 0.3);
            nachZweien = ebene.Selektionen.size();
            for (std::size_t i = vorher; i < f.Fragen.size(); ++i)
                fragen.push_back(f.Fragen[i].Text);
        };
        const TLauf l = Starte(a, std::move(frage));
        EXPECT_EQ(nachEinem, 1u);
        EXPECT_EQ(nachZweien, 2u);
        EXPECT_TRUE(fragen.empty()) << fragen.front();
        ASSERT_EQ(l.Gewaehlt.size(), 2u);
        EXPECT_TRUE(l.Gewaehlt[1].Geschlossen);
        EXPECT_GT(l.Gewaehlt[1].Kontur.size(), 2000u);
    }
}

// A hole of radius 6 drawn as 126 lines of 0.3 mm, cut inside by the 6 mm tool under G41 and G42,
// entered in the middle or at the start, with every lead-in: the program is written (every turn
// between its lines is close to 0.05 radians, some just above once written with four decimals:
// LinuxCNC runs it, the tool 2.996 mm from the wall), and the tool keeps out of the part. No such
// hole is said to be a step or slot narrower than the tool, "als G40" neither (there the narrow
// lead arc reaches into the part and leaves the hole out, with its own warning). A hole of radius
// 2.9 drawn so, narrower than the tool, is still left out.
TEST(KurzeLinienStart, AHoleOfShortLinesIsCutWhereTheControlRunsIt)
{
    for (const bool alsG40 : {false, true})
        for (const int knopf : {kn::G41M, kn::G42M, kn::G41B, kn::G42B})
            for (const int einschwenk : {0, 1, 2, 3}) {
                SCOPED_TRACE(std::string(alsG40 ? "als G40" : "compensated") + ", button " + std::to_string(knopf) +
                             ", lead-in " + std::to_string(einschwenk));
                const TLauf l = Starte({Vieleck(20, 20, 6, 126), {{{25.7, 20.1}, knopf, einschwenk, alsG40}}, "T1"});
                EXPECT_EQ(l.Warnungen.find("Die Stufe oder Nut"), std::string::npos) << l.Warnungen;
                KeinSchnittInsTeil(l);
                if (alsG40)
                    continue;
                EXPECT_TRUE(l.Start.Lauf.Warnungen.empty()) << l.Warnungen;
                EXPECT_TRUE(Geschnitten(l, 0)) << l.Warnungen;
            }
    for (const int knopf : {kn::G41M, kn::G42B}) {
        SCOPED_TRACE("radius 2.9, button " + std::to_string(knopf));
        const TLauf l = Starte({Vieleck(20, 20, 2.9, 61), {{{22.6, 20.05}, knopf}}, "T1"});
        EXPECT_FALSE(Geschnitten(l, 0)) << l.Warnungen;
        EXPECT_EQ(AusgelasseneNummern(l), std::vector<int>{1}) << l.Warnungen;
        KeinSchnittInsTeil(l);
    }
}

// A boss (a disc of radius 10 or 5) drawn as lines of 0.05 mm, picked outside "als G40" with the
// lead-in "Gerade + Bogen Eng" and cut by the tool of 6 or 4 mm: the lead arc joined to the band
// reaches 0.01 to 0.02 mm into the boss, and the contour is left out. The tangential lead-in cuts it
// cleanly: the warning names it, and every remedy it names cuts the boss when applied.
TEST(KurzeLinienStart, ABossOfShortLinesIsNamedTheTangentialLeadIn)
{
    for (const char* werkzeug : {"T1", "T4"})
        for (const double r : {10.0, 5.0})
            for (const int knopf : {kn::G41M, kn::G42M}) {
                SCOPED_TRACE(std::string(werkzeug) + ", radius " + std::to_string(r) + ", button " +
                             std::to_string(knopf));
                const int n = static_cast<int>(std::lround(2 * M_PI * r / 0.05));
                const TAuftrag a{Vieleck(30, 30, r, n), {{{30 + r + 0.3, 30.01}, knopf, 2, true}}, werkzeug};
                const TLauf l = Starte(a);
                KeinSchnittInsTeil(l);
                const std::vector<std::string> aus = Ausgelassen(l);
                ASSERT_EQ(aus.size(), 1u) << l.Warnungen;
                EXPECT_NE(aus[0].find("\"Gerade-Tangential\""), std::string::npos) << aus[0];
                AbhilfenSchneiden(a, l);
            }
}

// Start's last check only ever leaves a contour out: a contour the control cuts cleanly comes out
// byte for byte as without the check. The drawings of the other tests' fixtures, picked with each
// command button, lead-in and "als G40", started with the check and without it.

#include "final_check_host.h"

using namespace schluss_pruefung_test;

// For every job: where the check leaves out no more contours than the writing without it, the two
// programs are the same byte for byte; where it leaves out more, the program written without it is
// refused by the control or cuts into a picked contour (read back and measured the control's way).
// Most of the jobs are cut cleanly and come out unchanged.
TEST(SchlussPruefungUnveraendert, AContourCutCleanlyComesOutAsBefore)
{
    struct Zeichnung {
        const char* Datei;
        std::vector<nt::TP> Klicks;
    };
    const Zeichnung zeichnungen[] = {
        {"dxf/platte.dxf", {{105, 100}, {200, 75}, {150, 0}}},
        {"dxf/t_teil_librecad.dxf", {{-95, -70}, {95, -70}, {30, 50}}},
        {"dxf/l_teil_scharf.dxf", {{30, -0.3}}},
        {"dxf/l_teil_innenrundung.dxf", {{30, -1}}},
        {"dxf/platte_tasche_scharf.dxf", {{50, 30.3}}},
        {"dxf/platte_taschen_rundungen.dxf", {{40, 21}, {105, 21}}},
        {"dxf/platte_engstellen.dxf", {{120, 11}, {160, 20.5}, {80, 55.5}}},
        {"dxf/teile_stufe_aussen.dxf", {{140, -1}}},
    };
    struct Optionen {
        int Knopf, Einschwenk;
        bool AlsG40;
        const char* Werkzeug;
    };
    const Optionen optionen[] = {
        {kn::G41M, 0, false, "T1"}, {kn::G42B, 3, true, "T1"}, {kn::G41B, 2, false, "T7"}, {kn::G42M, 1, true, "T4"}};
    int gleich = 0, faelle = 0;
    for (const Zeichnung& z : zeichnungen)
        for (const Optionen& o : optionen) {
            SCOPED_TRACE(std::string(z.Datei) + ", button " + std::to_string(o.Knopf) + ", lead-in " +
                         std::to_string(o.Einschwenk) + (o.AlsG40 ? ", als G40, " : ", ") + o.Werkzeug);
            TAuftrag a{veltocam::testing::readBytes(veltocam::testing::fixturePath(z.Datei)), {}, o.Werkzeug};
            for (const nt::TP& k : z.Klicks)
                a.Wahlen.push_back({k, o.Knopf, o.Einschwenk, o.AlsG40});
            const TLauf mit = Starte(a);
            a.SchlussPruefung = false;
            const TLauf ohne = Starte(a);
            ++faelle;
            const std::vector<int> ausMit = AusgelasseneNummern(mit), ausOhne = AusgelasseneNummern(ohne);
            EXPECT_TRUE(std::includes(ausMit.begin(), ausMit.end(), ausOhne.begin(), ausOhne.end())) << mit.Warnungen;
            if (ausMit == ausOhne) {
                EXPECT_EQ(mit.Start.Lauf.Zeilen, ohne.Start.Lauf.Zeilen);
                ++gleich;
            } else {
                EXPECT_TRUE(SchneidetOderAbgewiesen(ohne)) << mit.Warnungen;
            }
            KeinSchnittInsTeil(mit);
        }
    EXPECT_GT(gleich, faelle * 3 / 4);
}

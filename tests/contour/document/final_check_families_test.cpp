// A small table of the shape families a workshop cuts (pockets with sharp and round corners, L-parts
// with and without a fillet, a dumbbell, overlapping bores, a narrow triangle, a step, a notch, chamfered
// corners, a slot, a hole near the tool's size, a star, a pocket with an island, two parts side by
// side, a bulged part), each with a few of the selection options (tools of 4, 6 and 10 mm, the
// command buttons, lead-ins and "als G40"): Start, the program read back by the program's own reader
// and cut the way a compensating control cuts it. Whatever Start writes, the control accepts and the
// tool reaches across no picked contour; whatever it leaves out, it warns about.

#include "final_check_host.h"

using namespace schluss_pruefung_test;

namespace schluss_familien_test {

struct TFamilie {
    const char* Name;
    std::string Dxf;
    std::vector<nt::TP> Klicks;
};

std::string Tasche(double R)
{
    TZeichnung z;
    z.RundesRechteck(10, 10, 70, 50, R);
    return z.Dxf();
}

// An L-shaped part 60 x 50, its inner corner at (30, 25) rounded by R (0: sharp).
std::string LTeil(double R)
{
    TZeichnung z;
    z.Linie(0, 0, 60, 0);
    z.Linie(60, 0, 60, 25);
    z.Linie(60, 25, 30 + R, 25);
    if (R > 0)
        z.Bogen(30 + R, 25 + R, R, 180, 270);
    z.Linie(30, 25 + R, 30, 50);
    z.Linie(30, 50, 0, 50);
    z.Linie(0, 50, 0, 0);
    return z.Dxf();
}

std::string Hantel(double Breite)
{
    const double u = 10 - Breite / 2, o = 10 + Breite / 2;
    TZeichnung z;
    z.Zug({{0, 0}, {20, 0}, {20, u}, {40, u}, {40, 0}, {60, 0}, {60, 20}, {40, 20}, {40, o}, {20, o}, {20, 20}, {0, 20}});
    return z.Dxf();
}

// Two bores r10 whose centres are 15 apart, as one outline of two arcs.
std::string Bohrungen()
{
    const double w = std::acos(7.5 / 10) * 180 / M_PI;
    TZeichnung z;
    z.Bogen(30, 30, 10, w, 360 - w);
    z.Bogen(45, 30, 10, 180 + w, 180 - w);
    return z.Dxf();
}

std::string Dreieck(double Winkel)
{
    TZeichnung z;
    z.Zug({{10, 10}, {90, 10}, {10, 10 + 80 * std::tan(Winkel * M_PI / 180)}});
    return z.Dxf();
}

std::string Kerbe()
{
    TZeichnung z;
    z.Zug({{0, 0}, {80, 0}, {80, 40}, {43, 40}, {43, 30}, {37, 30}, {37, 40}, {0, 40}});
    return z.Dxf();
}

std::string Stufe()
{
    TZeichnung z;
    z.Zug({{0, 0}, {80, 0}, {80, 22}, {40, 22}, {40, 20}, {0, 20}});
    return z.Dxf();
}

std::string Fasen()
{
    TZeichnung z;
    z.Zug({{21, 20}, {59, 20}, {60, 21}, {60, 49}, {59, 50}, {21, 50}, {20, 49}, {20, 21}});
    return z.Dxf();
}

// A slot 8 wide, 40 long between the centres of its ends.
std::string Nut()
{
    TZeichnung z;
    z.Linie(20, 26, 60, 26);
    z.Bogen(60, 30, 4, 270, 90);
    z.Linie(60, 34, 20, 34);
    z.Bogen(20, 30, 4, 90, 270);
    return z.Dxf();
}

std::string Loch()
{
    TZeichnung z;
    z.Kreis(30, 30, 3.6);
    return z.Dxf();
}

std::string Stern()
{
    std::vector<nt::TP> p;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 30 : 13, w = M_PI / 2 + i * M_PI / 5;
        p.push_back({50 + r * std::cos(w), 50 + r * std::sin(w)});
    }
    TZeichnung z;
    z.Zug(p);
    return z.Dxf();
}

std::string TascheMitInsel()
{
    TZeichnung z;
    z.Rechteck(5, 5, 65, 45);
    z.RundesRechteck(25, 20, 45, 30, 2);
    return z.Dxf();
}

std::string ZweiTeile()
{
    TZeichnung z;
    z.Rechteck(5, 5, 45, 35);
    z.Rechteck(53, 5, 93, 35);
    return z.Dxf();
}

// A part 60 x 30 whose top edge bulges up by an arc and whose right edge is bulged in.
std::string Gewoelbt()
{
    TZeichnung z;
    z.Linie(0, 0, 60, 0);
    z.Bogen(75, 15, std::hypot(15, 15), 135, 225); // the right edge, bulged in
    z.Bogen(30, -15, std::hypot(30, 45), std::atan2(45, 30) * 180 / M_PI, 180 - std::atan2(45, 30) * 180 / M_PI);
    z.Linie(0, 30, 0, 0);
    return z.Dxf();
}

const std::vector<TFamilie>& Familien()
{
    static const std::vector<TFamilie> f = {
        {"pocket, sharp corners", Tasche(0), {{40, 10.3}}},
        {"pocket, corners r3", Tasche(3), {{40, 10.3}}},
        {"L-part, sharp", LTeil(0), {{30, -0.3}}},
        {"L-part, fillet r3", LTeil(3), {{45, 24.7}}},
        {"dumbbell, channel 4", Hantel(4), {{10, 0.3}}},
        {"overlapping bores", Bohrungen(), {{30, 20.3}}},
        {"triangle, corner 30 degrees", Dreieck(30), {{50, 10.3}}},
        {"step 2", Stufe(), {{40, -0.3}}},
        {"notch 6", Kerbe(), {{20, -0.3}}},
        {"chamfered corners 1", Fasen(), {{40, 20.3}}},
        {"slot 8", Nut(), {{40, 26.3}}},
        {"hole 7.2", Loch(), {{30, 26.7}}},
        {"star", Stern(), {{46.24, 69.97}}},
        {"pocket with island", TascheMitInsel(), {{35, 5.3}, {35, 19.7}}},
        {"two parts 8 apart", ZweiTeile(), {{45.3, 20}, {52.7, 20}}},
        {"bulged part", Gewoelbt(), {{30, -0.3}}},
    };
    return f;
}

struct TOptionen {
    const char* Werkzeug;
    int Knopf, Einschwenk;
    bool AlsG40;
};

// Each family runs with three of these, in turn, so that every option meets every family's kind.
const TOptionen Optionen[] = {
    {"T1", kn::G41M, 0, false}, {"T7", kn::G42B, 3, false}, {"T4", kn::G41B, 1, true},  {"T1", kn::G42M, 2, true},
    {"T7", kn::G41M, 1, false}, {"T4", kn::G42M, 0, false}, {"T1", kn::G41B, 3, true},  {"T7", kn::G42M, 2, true},
};

} // namespace schluss_familien_test

using namespace schluss_familien_test;

TEST(SchlussPruefungFamilien, WhatStartWritesTheControlCutsWithoutCuttingIntoAPart)
{
    int geschnitten = 0, ausgelassen = 0;
    for (std::size_t i = 0; i < Familien().size(); ++i) {
        const TFamilie& f = Familien()[i];
        for (std::size_t k = 0; k < 3; ++k) {
            const TOptionen& o = Optionen[(i + 3 * k) % std::size(Optionen)];
            SCOPED_TRACE(std::string(f.Name) + ", " + o.Werkzeug + ", button " + std::to_string(o.Knopf) +
                         ", lead-in " + std::to_string(o.Einschwenk) + (o.AlsG40 ? ", als G40" : ""));
            TAuftrag a{f.Dxf, {}, o.Werkzeug};
            for (const nt::TP& p : f.Klicks)
                a.Wahlen.push_back({p, o.Knopf, o.Einschwenk, o.AlsG40});
            const TLauf l = Starte(a);
            ASSERT_EQ(l.Gewaehlt.size(), f.Klicks.size());
            KeinSchnittInsTeil(l);
            for (std::size_t c = 0; c < f.Klicks.size(); ++c)
                (Geschnitten(l, c) ? geschnitten : ausgelassen) += 1;
        }
    }
    // The table cuts most of its contours: the checks are no blanket refusal (those left out are
    // tools wider than a fillet, a hole, a notch or the gap between the parts, and entries at an
    // inner corner).
    EXPECT_GT(geschnitten, ausgelassen) << geschnitten << " cut, " << ausgelassen << " left out";
}

// The NC reader against program fixtures: every folder below tests/fixtures/nc holds a program
// ("program.nc"), the moves the reader makes of it ("moves.txt") and, where the reader warns, its
// warnings ("message.txt"); an optional "settings.txt" sets the tool table and the word options.
// Folders below "bad" are named after the warning they provoke.
//
// With VELTOCAM_NC_FIXTURES_CAPTURE=1 the test writes the expected files from what the reader
// gives instead of comparing (for a new fixture; check the result by eye before committing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "nc/reader/nc_interpreter.h"
#include "test_folders.h"

using namespace veltocam;
using namespace veltocam::nc;
namespace ct = drawing::cnc_entity_type;
namespace fs = std::filesystem;

namespace interpreter_fixtures_test {

// Numbers to six decimals without trailing zeros; "-0" reads as "0".
std::string Zahl(drawing::Extended W)
{
    char t[64];
    std::snprintf(t, sizeof t, "%.6Lf", W);
    std::string s = t;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Punkt(drawing::Extended X, drawing::Extended Y, drawing::Extended Z)
{
    return Zahl(X) + " " + Zahl(Y) + " " + Zahl(Z);
}

std::string Art(const drawing::TIntDxfEntity& E)
{
    static const char* const korrektur[] = {"", "-g41", "-g42"};
    const int t = E.Typ;
    if (t >= ct::LinieG40 && t <= ct::LinieG42)
        return std::string("line") + korrektur[t - ct::LinieG40];
    if (t >= ct::BogenG2G40 && t <= ct::BogenG2G42)
        return std::string("arc-g2") + korrektur[t - ct::BogenG2G40];
    if (t >= ct::BogenG3G40 && t <= ct::BogenG3G42)
        return std::string("arc-g3") + korrektur[t - ct::BogenG3G40];
    if (t >= ct::EilgangG40 && t <= ct::EilgangG42)
        return std::string("rapid") + korrektur[t - ct::EilgangG40];
    if (t == ct::EilgangM1)
        return "rapid-m1";
    if (t == ct::Bohrung)
        return "plunge";
    return "type-" + std::to_string(t);
}

// One move on one line: NC line (1-based), kind, geometry, heights, feed and time; fields that
// differ from what the kind always carries are added by name.
std::string Bewegung(const drawing::TIntDxfEntity& E)
{
    const std::string art = Art(E);
    std::string s = std::to_string(E.Kennung + 1) + " " + art;
    std::uint8_t richtung = drawing::richtung::Vorwaerts;
    if (E.Art == drawing::entity_art::Linie) {
        s += " from " + Punkt(E.P1.X, E.P1.Y, E.P1.Z) + " to " + Punkt(E.P2.X, E.P2.Y, E.P2.Z);
    } else if (E.Art == drawing::entity_art::Bogen) {
        // Angles in the direction of travel; the end point follows from them.
        const bool cw = E.Richtung == drawing::richtung::Uhrzeiger;
        richtung = art.rfind("arc-g2", 0) == 0 ? drawing::richtung::Uhrzeiger : drawing::richtung::Gegenuhrzeiger;
        const drawing::Extended a1 = cw ? E.P2.Z : E.P2.Y, a2 = cw ? E.P2.Y : E.P2.Z;
        const drawing::Extended b = a2 * std::numbers::pi_v<drawing::Extended> / 180;
        s += " centre " + Punkt(E.P1.X, E.P1.Y, E.P1.Z) + " r " + Zahl(E.P2.X) + " angles " + Zahl(a1) + " " +
             Zahl(a2) + " to " + Zahl(E.P1.X + E.P2.X * std::cos(b)) + " " + Zahl(E.P1.Y + E.P2.X * std::sin(b)) +
             " " + Zahl(E.EndZ);
    } else {
        richtung = drawing::richtung::Keine;
        s += " at " + Punkt(E.P1.X, E.P1.Y, E.P1.Z) + " r " + Zahl(E.P2.X) + " end-z " + Zahl(E.EndZ);
        if (E.P2.Y != 0 || E.P2.Z != 360)
            s += " angles " + Zahl(E.P2.Y) + " " + Zahl(E.P2.Z);
    }
    s += " z2 " + Zahl(E.Z2) + " z3 " + Zahl(E.Z3) + " F" + Zahl(E.TextHoehe);
    if (E.Zyklus != 0)
        s += " cycle " + std::to_string(E.Zyklus);
    if (E.Drehung != 0)
        s += " infeed " + Zahl(E.Drehung);
    if (E.Wert4 != 0)
        s += " dwell " + Zahl(E.Wert4);
    if (E.LinienBreite != 0)
        s += " width " + Zahl(E.LinienBreite);
    if (E.Richtung != richtung)
        s += " direction " + std::to_string(E.Richtung);
    if (E.EinstiegTyp != 0)
        s += " entry " + std::to_string(E.EinstiegTyp);
    // Rapids are drawn dashed in their own colour, everything else plain.
    const bool eilgang = art.rfind("rapid", 0) == 0;
    if (E.LinienTyp != (eilgang ? 2 : 0) || E.AnzeigeFarbe != (eilgang ? 0x003C9DFF : -1))
        s += " style " + std::to_string(E.LinienTyp) + " " + std::to_string(E.AnzeigeFarbe);
    return s + " t " + Zahl(E.BreitenFaktor);
}

std::string Werkzeug(const drawing::TIntDxfEntity& E)
{
    return "tool " + E.Text2 + " number " + std::to_string(E.StyleIndex) + " radius " + Zahl(E.WerkzeugBreite) +
           " speed " + std::to_string(E.Ausrichtung);
}

// Records layers and moves in the order the reader hands them out.
struct TAufnahme : INCBildZiel {
    bool Anhang = false;
    std::vector<std::string> Ebenen;  // per event: the layer name, or empty for the next element
    drawing::TEntityListe E;
    bool Anhaengen() const override { return Anhang; }
    void NeueEbene(const std::string& Name) override { Ebenen.push_back("layer " + Name); }
    void Element(std::unique_ptr<drawing::TIntDxfEntity> El) override
    {
        Ebenen.emplace_back();
        E.push_back(std::move(El));
    }
};

struct TFall {
    std::string Name; // folder below tests/fixtures/nc
    fs::path Ordner;
};

void PrintTo(const TFall& Fall, std::ostream* Aus)
{
    *Aus << Fall.Name;
}

// The checked-in folder, also when the binary runs by hand from elsewhere.
fs::path FixtureWurzel()
{
    const fs::path p = veltocam::testing::fixturePath("nc");
    return std::getenv("VELTOCAM_TEST_SOURCE_DIR") != nullptr || fs::is_directory(p) ? p : fs::path(NC_FIXTURES_DIR);
}

std::vector<TFall> Faelle()
{
    std::vector<TFall> f;
    const fs::path wurzel = FixtureWurzel();
    std::error_code fehler;
    for (fs::recursive_directory_iterator i(wurzel, fehler), ende; !fehler && i != ende; i.increment(fehler))
        if (i->is_regular_file() && i->path().filename() == "program.nc")
            f.push_back({fs::relative(i->path().parent_path(), wurzel).generic_string(), i->path().parent_path()});
    std::sort(f.begin(), f.end(), [](const TFall& a, const TFall& b) { return a.Name < b.Name; });
    return f;
}

std::string Datei(const fs::path& P)
{
    return veltocam::testing::readBytes(P);
}

std::vector<std::string> Zeilen(const std::string& Text)
{
    std::vector<std::string> z;
    std::istringstream in(Text);
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r')
            s.pop_back();
        z.push_back(s);
    }
    return z;
}

// The run's options from settings.txt, one per line:
//   tool <name> diameter <d> feed <f> speed <s> depth <z>   a row of the tool table
//   start-tool <name> / engraving-tool <name>              the window's tools
//   negate <X|Y|Z|IJ>...                                   the axis-negation boxes
//   apply-negation                                         the run applies them
//   rapid-feed <f> / tool-change-time <s>                  machining-time numbers
//   plate <thickness> / hurco / ij-absolute / append
struct TLauf {
    TNCAusgabe NC;
    TNCLeseEinstellungen L;
    bool Negativ = false, Anhang = false;
};

void LiesEinstellungen(const std::string& Text, TLauf& Lauf)
{
    auto tabelle = std::make_shared<std::map<std::pair<std::string, std::string>, drawing::Extended>>();
    static const std::map<std::string, std::string> spalten = {{"diameter", "Durchmesser mm"},
                                                               {"feed", "Fräsvorschub mm/min."},
                                                               {"speed", "Drehzahl U/min."},
                                                               {"depth", "Zustelltiefe mm"}};
    TNCEinstellungen& e = Lauf.NC.Einstellungen;
    for (const std::string& zeile : Zeilen(Text)) {
        std::istringstream in(zeile);
        std::string wort;
        if (!(in >> wort) || wort[0] == '#')
            continue;
        if (wort == "tool") {
            std::string name, spalte;
            long double wert = 0;
            in >> name;
            while (in >> spalte >> wert) {
                ASSERT_TRUE(spalten.count(spalte)) << zeile;
                (*tabelle)[{name, spalten.at(spalte)}] = wert;
            }
        } else if (wort == "start-tool") {
            in >> Lauf.L.WerkzeugName;
        } else if (wort == "engraving-tool") {
            in >> Lauf.L.BeschriftungsWerkzeug;
        } else if (wort == "apply-negation") {
            Lauf.Negativ = true;
        } else if (wort == "negate") {
            for (std::string a; in >> a;) {
                ASSERT_TRUE(a == "X" || a == "Y" || a == "Z" || a == "IJ") << zeile;
                (a == "X" ? e.CheckBoxXAchseNegativ
                          : a == "Y" ? e.CheckBoxYAchseNegativ
                                     : a == "Z" ? e.CheckBoxZAchseNegativ : e.CheckBoxIJAchseNegativ) = true;
            }
        } else if (wort == "rapid-feed") {
            in >> e.ZEditG0Vorschub;
        } else if (wort == "tool-change-time") {
            in >> e.ZEditWWechselZeit;
        } else if (wort == "plate") {
            in >> Lauf.L.PlattenStaerke;
        } else if (wort == "hurco") {
            e.ComboBoxBMFunktionen = MaschinenFunktionHurcoHD3;
        } else if (wort == "ij-absolute") {
            e.CheckBoxBIJAbsolut = true;
        } else if (wort == "append") {
            Lauf.Anhang = true;
        } else {
            FAIL() << "unknown setting: " << zeile;
        }
    }
    Lauf.L.WerkzeugWert = [tabelle](const std::string& Wz, const std::string& Spalte) {
        const auto i = tabelle->find({Wz, Spalte});
        return i == tabelle->end() ? drawing::Extended(0) : i->second;
    };
}

struct TErgebnis {
    std::string Bewegungen, Meldung;
};

// Reads the program, runs the time pass over the moves and writes both down.
TErgebnis Lies(const TFall& Fall)
{
    TLauf lauf;
    LiesEinstellungen(Datei(Fall.Ordner / "settings.txt"), lauf);
    TNCInterpreter leser(lauf.NC, lauf.L);
    TAufnahme bild;
    bild.Anhang = lauf.Anhang;
    const std::vector<std::string> programm = Zeilen(Datei(Fall.Ordner / "program.nc"));
    TNCLeseErgebnis r = leser.Lies(programm, bild, lauf.Negativ);
    const drawing::Extended lesezeit = r.Bearbeitungszeit;
    leser.ZeitDurchlauf(bild.E, r);

    std::string s, werkzeug;
    std::size_t n = 0;
    for (const std::string& ereignis : bild.Ebenen) {
        if (!ereignis.empty()) {
            s += ereignis + "\n";
            continue;
        }
        const drawing::TIntDxfEntity& e = *bild.E[n++];
        if (Werkzeug(e) != werkzeug)
            s += (werkzeug = Werkzeug(e)) + "\n";
        s += Bewegung(e) + "\n";
    }
    s += "reader-time " + Zahl(lesezeit) + "\n";
    s += "total-time " + Zahl(r.Bearbeitungszeit) + " longest-dwell " + Zahl(r.MaxVerweilzeit) + "\n";
    s += "z-range " + Zahl(r.ZMin) + " " + Zahl(r.ZMax) + (r.ElementeErzeugt ? " cuts" : " no-cuts") + "\n";
    std::string meldung;
    for (const std::string& w : r.Warnungen)
        meldung += w + "\n";
    if (r.WarnZeile >= 0)
        meldung += "last warned line " + std::to_string(r.WarnZeile + 1) + "\n";
    return {s, meldung};
}

class Programm : public ::testing::TestWithParam<TFall> {};

std::string TestName(const ::testing::TestParamInfo<TFall>& Info)
{
    std::string n = Info.param.Name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

} // namespace interpreter_fixtures_test

using namespace interpreter_fixtures_test;

TEST_P(Programm, GibtSeineBewegungen)
{
    const TFall& f = GetParam();
    const TErgebnis ist = Lies(f);
    const bool schlecht = f.Name.rfind("bad/", 0) == 0;
    const char* aufnahme = std::getenv("VELTOCAM_NC_FIXTURES_CAPTURE");
    if (aufnahme != nullptr && std::string(aufnahme) == "1") {
        std::ofstream(f.Ordner / "moves.txt", std::ios::binary) << ist.Bewegungen;
        if (!ist.Meldung.empty())
            std::ofstream(f.Ordner / "message.txt", std::ios::binary) << ist.Meldung;
        GTEST_SKIP() << "captured " << f.Name;
    }
    ASSERT_TRUE(fs::exists(f.Ordner / "moves.txt")) << f.Name;
    EXPECT_EQ(ist.Bewegungen, Datei(f.Ordner / "moves.txt"));
    // A program under "bad" warns, and says so in message.txt; every other one reads cleanly.
    EXPECT_EQ(ist.Meldung, Datei(f.Ordner / "message.txt"));
    EXPECT_EQ(schlecht, !ist.Meldung.empty()) << f.Name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Programm, ::testing::ValuesIn(Faelle()), TestName);

// The walk finds the fixtures, wherever the test binary runs from.
TEST(ProgrammFixtures, WerdenGefunden)
{
    const std::vector<TFall> f = Faelle();
    EXPECT_GE(f.size(), 20u) << FixtureWurzel();
    EXPECT_TRUE(std::any_of(f.begin(), f.end(), [](const TFall& c) { return c.Name.rfind("bad/", 0) == 0; }));
}

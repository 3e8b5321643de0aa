// Programs a control accepts: tool paths built by the tool-path engine from drawn contours,
// written by the NC writer and read back by the program's own NC reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "nc/reader/nc_interpreter.h"
#include "nc/reader/tool_outline.h"
#include "platform/utilities.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/selection_checks.h"
#include "toolpath/tool_band.h"
#include "control_path.h"
#include "named_remedies.h"
#include "writer_host.h"

using namespace veltocam;
using namespace veltocam::nc;
using namespace veltocam::nc::test;
namespace tt = veltocam::toolpath::test;
namespace ct = drawing::cnc_entity_type;

namespace maschinen_programm_test {

struct TBild : INCBildZiel {
    drawing::TEntityListe E;
    void NeueEbene(const std::string&) override {}
    void Element(std::unique_ptr<drawing::TIntDxfEntity> El) override { E.push_back(std::move(El)); }
};

struct Maschinenprogramm : Schreiber {
    tt::TestUmgebung Motor;
    Maschinenprogramm()
    {
        Werkzeuge.StringGridW.push_back({"Fraeser 6", "T6", "6", "10000", "300", "1200", "3", "3"});
        Werkzeuge.StringGridW.push_back({"Fraeser 10", "T10", "10", "10000", "300", "1200", "3", "3"});
        Werkzeuge.StringGridW.push_back({"Fraeser 4", "T4", "4", "12000", "300", "1200", "3", "3"});
        Werkzeuge.StringGridW.push_back({"Fraeser 3", "T3", "3", "14000", "300", "1200", "3", "3"});
        Motor.Werkzeuge.Durchmesser["T3"] = "3";
        Motor.Werkzeuge.Durchmesser["T1"] = "10";
        Motor.Werkzeuge.Durchmesser["T2"] = "6";
    }
    // A G41 selection of the elements on a level from 10 to 8 with the tool (T6: 6 mm), its entry
    // list built and checked with the scripted answer to the tool-diameter question; "als G40"
    // writes its tool band.
    // G42 and the lead-in method, and the entry in the middle of the first element, when given.
    std::unique_ptr<TEbeneData> EbeneMit(TEntityListe Elemente, int Antwort, const std::string& Werkzeug = "T6",
                                         bool AlsG40 = false, std::uint8_t Verfahren = toolpath::einschwenk::GeradeBogen,
                                         bool G42 = false, bool Mittig = false)
    {
        auto eb = Ebene(10, 8, 2, 1);
        eb->Werkzeug[0] = Werkzeug;
        for (auto& e : Elemente)
            e->Typ = e->Art == drawing::entity_art::Linie            ? (G42 ? ct::LinieG42 : ct::LinieG41)
                     : e->Richtung == drawing::richtung::Uhrzeiger ? (G42 ? ct::BogenG2G42 : ct::BogenG2G41)
                                                                   : (G42 ? ct::BogenG3G42 : ct::BogenG3G41);
        Elemente.front()->EinstiegTyp = Mittig ? 2 : 1;
        const int knopf = G42 ? (Mittig ? toolpath::knopf::G42M : toolpath::knopf::G42B)
                              : (Mittig ? toolpath::knopf::G41M : toolpath::knopf::G41B);
        auto sel = tt::NeueSelektion(G42 ? drawing::kontur_type::G42 : drawing::kontur_type::G41, knopf,
                                     std::move(Elemente));
        sel->Anfahren[0] = Verfahren;
        toolpath::ErstelleSelektionEntryListCNC(Motor.Umgebung, *eb, *sel);
        Motor.Rueckfrage.Antworten = {Antwort};
        toolpath::PruefeSelectListDataAufRadius(Motor.Umgebung, *eb, *sel, 0, 0, false);
        sel->AlsG40 = AlsG40 ? 1 : 0;
        if (AlsG40)
            toolpath::BerechneWerkzeugKonturParallel(Motor.Umgebung, *sel, *eb, 10);
        eb->Selektionen.push_back(std::move(sel));
        return eb;
    }
    // The program read back by the program's own reader with a tool of that diameter.
    TBild Lies(const std::vector<std::string>& Programm, double Durchmesser = 6)
    {
        TNCLeseEinstellungen l;
        l.WerkzeugName = "T" + std::to_string(static_cast<int>(Durchmesser));
        l.WerkzeugWert = [Durchmesser](const std::string&, const std::string& Spalte) {
            return Spalte == "Durchmesser mm" ? drawing::Extended(Durchmesser) : drawing::Extended(0);
        };
        TNCInterpreter leser(NC, l);
        TBild bild;
        leser.Lies(Programm, bild, false);
        return bild;
    }
    // The window's reading of the program gives every compensated move its time, and the moves of
    // the picture, like the tool bands, carry the time of the control's path at the milling feed
    // (the corners the control adds included).
    void PruefeZeiten(const std::vector<std::string>& Programm, const std::string& Werkzeug, const TSteuerungsBahn& Bahn)
    {
        TNCLeseEinstellungen l;
        l.WerkzeugName = Werkzeug;
        l.WerkzeugWert = [this](const std::string& Wz, const std::string& Spalte) {
            for (std::size_t k = 0; k < Werkzeuge.StringGridW[0].size(); ++k)
                if (Werkzeuge.StringGridW[0][k] == Spalte)
                    return platform::StrToFloatSicher(Werkzeuge.GetWerkzeugWert(Wz, static_cast<int>(k)));
            return drawing::Extended(0);
        };
        TNCInterpreter leser(NC, l);
        toolpath::TWerkzeugbahnUmgebung umgebung;
        umgebung.Werkzeuge = &Werkzeuge;
        TWerkzeugkontur umriss;
        umriss.Umgebung = &umgebung;
        leser.Werkzeugkontur = &umriss;
        drawing::TDxf zeichnung;
        ErstelleNCPBild(zeichnung, Programm, leser, false);
        double schnitt = 0, baender = 0;
        for (const auto& e : zeichnung.Elemente) {
            const bool korrigiert = e->Typ == ct::LinieG41 || e->Typ == ct::BogenG2G41 || e->Typ == ct::BogenG3G41 ||
                                    e->Typ == ct::LinieG42 || e->Typ == ct::BogenG2G42 || e->Typ == ct::BogenG3G42;
            if (korrigiert) {
                EXPECT_GT(static_cast<double>(e->BreitenFaktor), 0) << e->Kennung;
            }
            if (korrigiert || e->Typ == ct::LinieG40 || e->Typ == ct::BogenG2G40 || e->Typ == ct::BogenG3G40)
                schnitt += static_cast<double>(e->BreitenFaktor);
        }
        for (const auto& ebene : umriss.EbenenListCNC)
            for (const auto& sel : ebene->Selektionen)
                if (sel->WerkzeugBahnen[0])
                    for (const auto& b : *sel->WerkzeugBahnen[0])
                        if (b->Typ != ct::Bohrung)
                            baender += static_cast<double>(b->BreitenFaktor);
        double laenge = 0;
        for (std::size_t i = 1; i < Bahn.Punkte.size(); ++i)
            laenge += Abstand(Bahn.Punkte[i - 1], Bahn.Punkte[i]);
        const double soll = laenge / (1200.0 / 60);
        EXPECT_NEAR(baender, soll, 0.02 * soll);
        EXPECT_NEAR(schnitt, soll, 0.02 * soll);
    }
    static bool Bewegt(const std::vector<std::string>& Programm)
    {
        for (const std::string& z : Programm)
            if (z.find('X') != std::string::npos || z.find('Y') != std::string::npos ||
                z.find('Z') != std::string::npos)
                return true;
        return false;
    }
};

TEntityListe Loch(drawing::Extended R)
{
    TEntityListe l;
    l.push_back(tt::Kreis(20, 20, R, drawing::richtung::Gegenuhrzeiger));
    return l;
}

// A slot 2 R wide: two lines and two half circles of radius R about (20, 20) and (40, 20),
// counter-clockwise, from the end of its lower side.
TEntityListe Nut(double R = 2.5)
{
    TEntityListe l;
    l.push_back(tt::Linie(20, 20 - R, 40, 20 - R));
    l.push_back(tt::Bogen(40, 20, R, 270, 90));
    l.push_back(tt::Linie(40, 20 + R, 20, 20 + R));
    l.push_back(tt::Bogen(20, 20, R, 90, 270));
    return l;
}

} // namespace maschinen_programm_test

using namespace maschinen_programm_test;

// A hole or slot narrower than the tool under G41: its tool-centre path vanishes. Nothing of it
// is written (no plunge beside the hole, no arc of no radius), and the warnings name it.
TEST_F(Maschinenprogramm, KonturOhneWerkzeugbahnWirdNichtGeschrieben)
{
    struct Fall {
        const char* Name;
        TEntityListe (*Kontur)();
        int Antwort;
    };
    const Fall faelle[] = {
        {"hole, ignore", [] { return Loch(2.5); }, toolpath::modal_result::Zweiter},
        {"hole, adjust to the tool without check offset", [] { return Loch(2.5); }, toolpath::modal_result::Erster},
        // wider than the tool, but no compensation entry longer than the radius fits into it
        {"hole of 8 mm", [] { return Loch(4); }, toolpath::modal_result::Erster},
        {"slot, ignore", [] { return Nut(); }, toolpath::modal_result::Zweiter},
        {"slot, adjust", [] { return Nut(); }, toolpath::modal_result::Erster},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        auto eb = EbeneMit(f.Kontur(), f.Antwort);
        const std::vector<std::string> programm = Schrupp({eb.get()});
        EXPECT_FALSE(Bewegt(programm)) << programm.size();
        ASSERT_EQ(S.WarnungsListe.size(), 1u);
        EXPECT_NE(S.WarnungsListe[0].find("Ebene 1 die Kontur Nr. 1"), std::string::npos) << S.WarnungsListe[0];
        EXPECT_NE(S.WarnungsListe[0].find("Die Kontur wird nicht bearbeitet!"), std::string::npos);
    }
}

// "Anpassen" of a slot with a check offset h: its end arcs grow to R + h about their old centres
// and its sides follow, so the slot is cut 2 (R + h) wide; read back, every arc has its radius and
// the control cuts the whole wall.
TEST_F(Maschinenprogramm, AnpassenVerbreitertDieNut)
{
    Motor.Umgebung.Einstellungen.ZEditBWPruefOffset = 6; // h = 3: end arcs of radius 6
    auto eb = EbeneMit(Nut(), toolpath::modal_result::Erster);
    const std::vector<std::string> programm = Schrupp({eb.get()});
    EXPECT_TRUE(S.WarnungsListe.empty()) << (S.WarnungsListe.empty() ? "" : S.WarnungsListe[0]);
    const TBild bild = Lies(programm);
    int enden = 0;
    std::vector<double> seiten;
    for (const auto& e : bild.E) {
        if (e->Art == drawing::entity_art::Bogen && e->Typ != ct::Bohrung) {
            EXPECT_GE(static_cast<double>(e->P2.X), 0.001);
            for (const double mx : {20.0, 40.0})
                if (std::hypot(static_cast<double>(e->P1.X) - mx, static_cast<double>(e->P1.Y) - 20) < 1e-3 &&
                    std::fabs(static_cast<double>(e->P2.X) - 6) < 1e-3)
                    ++enden;
        }
        if (e->Art == drawing::entity_art::Linie && e->Typ == ct::LinieG41 &&
            std::fabs(static_cast<double>(e->P1.Y - e->P2.Y)) < 1e-6 && std::fabs(static_cast<double>(e->P1.X - e->P2.X)) > 5)
            seiten.push_back(static_cast<double>(e->P1.Y));
    }
    EXPECT_EQ(enden, 2);
    std::sort(seiten.begin(), seiten.end());
    seiten.erase(std::unique(seiten.begin(), seiten.end()), seiten.end());
    EXPECT_EQ(seiten, (std::vector<double>{14, 26}));
    PruefeBahn(SteuerungsBahn(bild.E, 3), Nut(6), 1, 3);
}

// "Anpassen" with a check offset h makes the hole the circle of radius R + h about its old
// centre, also when it is entered in its middle (two half arcs); the lead moves follow it, so the
// tool plunges inside the enlarged hole and every arc has a radius.
TEST_F(Maschinenprogramm, AnpassenGibtDenKreisUmDieAlteMitte)
{
    Motor.Umgebung.Einstellungen.ZEditBWPruefOffset = 8; // h = 4: the hole becomes 14 mm
    for (const bool mittig : {false, true}) {
        SCOPED_TRACE(mittig);
        TEntityListe l = Loch(2.5);
        if (mittig) {
            l.clear();
            l.push_back(tt::Bogen(20, 20, 2.5, 0, 180));
            l.push_back(tt::Bogen(20, 20, 2.5, 180, 360));
        }
        auto eb = EbeneMit(std::move(l), toolpath::modal_result::Erster);
        const std::vector<std::string> programm = Schrupp({eb.get()});
        const TBild bild = Lies(programm);
        double winkel = 0;
        int eintauchen = 0;
        for (const auto& e : bild.E) {
            if (e->Art == drawing::entity_art::Bogen) {
                EXPECT_GE(static_cast<double>(e->P2.X), 0.001);
                const bool umMitte = std::hypot(static_cast<double>(e->P1.X) - 20, static_cast<double>(e->P1.Y) - 20) < 1e-3;
                if (umMitte) {
                    EXPECT_NEAR(static_cast<double>(e->P2.X), 7, 1e-4);
                    winkel += static_cast<double>(drawing::BogenOeffnungswinkel(e->P2.Y, e->P2.Z));
                }
            }
            if (e->Typ == ct::Bohrung) {
                ++eintauchen;
                // The tool (radius 3) stays inside the hole of radius 7.
                EXPECT_LE(std::hypot(static_cast<double>(e->P1.X) - 20, static_cast<double>(e->P1.Y) - 20) + 3, 7 + 1e-6);
            }
        }
        EXPECT_NEAR(winkel, 360, 1e-3);
        EXPECT_EQ(eintauchen, 1);
    }
}

namespace maschinen_programm_test {

struct TBewegung {
    double X1, Y1, X2, Y2;   // start and end in the direction of travel
    double MX = 0, MY = 0;   // centre of an arc
    int Drehsinn = 0;        // 0 line, 1 counter-clockwise, -1 clockwise
    double R = 0;
};

// A move of the reading in its direction of travel.
TBewegung AlsBewegung(const drawing::TIntDxfEntity& E)
{
    TBewegung b{};
    if (E.Art == drawing::entity_art::Linie) {
        b = {static_cast<double>(E.P1.X), static_cast<double>(E.P1.Y), static_cast<double>(E.P2.X),
             static_cast<double>(E.P2.Y)};
        return b;
    }
    const bool cw = E.Richtung == drawing::richtung::Uhrzeiger;
    const double r = static_cast<double>(E.P2.X);
    const double a1 = static_cast<double>(cw ? E.P2.Z : E.P2.Y) * M_PI / 180;
    const double a2 = static_cast<double>(cw ? E.P2.Y : E.P2.Z) * M_PI / 180;
    b.MX = static_cast<double>(E.P1.X);
    b.MY = static_cast<double>(E.P1.Y);
    b.X1 = b.MX + r * std::cos(a1);
    b.Y1 = b.MY + r * std::sin(a1);
    b.X2 = b.MX + r * std::cos(a2);
    b.Y2 = b.MY + r * std::sin(a2);
    b.Drehsinn = cw ? -1 : 1;
    b.R = r;
    return b;
}

// Unit tangent at the start or end of a move.
std::pair<double, double> Tangente(const TBewegung& B, bool Ende)
{
    if (B.Drehsinn == 0) {
        const double l = std::hypot(B.X2 - B.X1, B.Y2 - B.Y1);
        return {(B.X2 - B.X1) / l, (B.Y2 - B.Y1) / l};
    }
    const double x = (Ende ? B.X2 : B.X1) - B.MX, y = (Ende ? B.Y2 : B.Y1) - B.MY;
    return {-B.Drehsinn * y / B.R, B.Drehsinn * x / B.R};
}

// The point of the tool centre a control keeps r to the left (Seite 1, G41) or to the right
// (Seite -1, G42) of the programmed point.
std::pair<double, double> Versetzt(const TBewegung& B, bool Ende, double R, int Seite)
{
    const auto [tx, ty] = Tangente(B, Ende);
    return {(Ende ? B.X2 : B.X1) - Seite * R * ty, (Ende ? B.Y2 : B.Y1) + Seite * R * tx};
}

} // namespace maschinen_programm_test

// The default lead-in "Gerade + Bogen" of a 50 x 50 square under G41 with a 6 mm tool, checked
// against the tool path a compensating control builds: every programmed move offset by the tool
// radius to the left (right under G42). Where a move meets an arc in a concave turn, the offsets
// must meet or cross, and a concave arc keeps a radius; the line that starts the compensation is
// longer than the radius.
TEST_F(Maschinenprogramm, G41EinfahrtIstFuerDieSteuerungErreichbar)
{
    struct Fall {
        std::uint8_t Verfahren;
        bool Mittig;   // entered in the middle of the first element ("G41M")
        double Loch;   // radius of a hole instead of the square
        bool G42 = false;
    };
    for (const Fall f : {Fall{toolpath::einschwenk::GeradeBogen, true, 0}, Fall{toolpath::einschwenk::GeradeBogen, false, 0},
                         Fall{toolpath::einschwenk::GeradeBogenEng, true, 0}, Fall{toolpath::einschwenk::GeradeBogen, true, 10},
                         Fall{toolpath::einschwenk::GeradeBogen, true, 6}, Fall{toolpath::einschwenk::GeradeBogen, true, 0, true},
                         Fall{toolpath::einschwenk::NurBogen, true, 0}, Fall{toolpath::einschwenk::Gerade, true, 0}}) {
        SCOPED_TRACE("lead-in " + std::to_string(f.Verfahren) + (f.Mittig ? " middle" : " start") +
                     (f.Loch > 0 ? " hole " + std::to_string(f.Loch) : " square") + (f.G42 ? " G42" : " G41"));
        S.WarnungsListe.clear();
        auto eb = Ebene(10, 8, 2, 1);
        eb->Werkzeug[0] = "T6";
        const int seite = f.G42 ? -1 : 1;
        // Outside the square: clockwise under G41, counter-clockwise under G42.
        TEntityListe quadrat = f.Loch > 0 ? Loch(f.Loch) : tt::Quadrat(50, !f.G42);
        for (auto& e : quadrat)
            e->Typ = f.Loch > 0 ? ct::BogenG3G41 : f.G42 ? ct::LinieG42 : ct::LinieG41;
        quadrat.front()->EinstiegTyp = f.Mittig ? 2 : 1;
        auto sel = tt::NeueSelektion(f.G42 ? drawing::kontur_type::G42 : drawing::kontur_type::G41,
                                     f.G42 ? toolpath::knopf::G42M
                                           : f.Mittig ? toolpath::knopf::G41M : toolpath::knopf::G41B,
                                     std::move(quadrat));
        sel->Anfahren[0] = f.Verfahren;
        toolpath::ErstelleSelektionEntryListCNC(Motor.Umgebung, *eb, *sel);
        toolpath::BerechneWerkzeugKonturParallel(Motor.Umgebung, *sel, *eb, 10);
        eb->Selektionen.push_back(std::move(sel));
        const auto prog = Schrupp({eb.get()});
        const TBild bild = Lies(prog);
        EXPECT_TRUE(S.WarnungsListe.empty());
        // The tool band of the drawing view starts where the program plunges (an arc-only lead
        // gets its approach line from the writer alone).
        const auto& band = eb->Selektionen.back()->WerkzeugBahnen[0];
        ASSERT_TRUE(band && !band->empty());
        const auto plunge = std::find_if(bild.E.begin(), bild.E.end(), [](const auto& e) { return e->Typ == ct::Bohrung; });
        ASSERT_NE(plunge, bild.E.end());
        if (f.Verfahren != toolpath::einschwenk::NurBogen) {
            drawing::Extended bx = 0, by = 0;
            drawing::EntityStartPunkt(*band->front(), bx, by);
            EXPECT_NEAR(static_cast<double>(bx), static_cast<double>((*plunge)->P1.X), 1e-3);
            EXPECT_NEAR(static_cast<double>(by), static_cast<double>((*plunge)->P1.Y), 1e-3);
        }
        // The compensated moves and the line that ends the compensation.
        std::vector<TBewegung> bahn;
        bool an = false;
        for (const auto& e : bild.E) {
            const bool g41 = f.G42 ? (e->Typ == ct::LinieG42 || e->Typ == ct::BogenG2G42 || e->Typ == ct::BogenG3G42)
                                   : (e->Typ == ct::LinieG41 || e->Typ == ct::BogenG2G41 || e->Typ == ct::BogenG3G41);
            if (g41 || (an && (e->Typ == ct::LinieG40 || e->Typ == ct::BogenG2G40 || e->Typ == ct::BogenG3G40))) {
                bahn.push_back(AlsBewegung(*e));
                if (!g41)
                    break;
            }
            an = an || g41;
        }
        ASSERT_GE(bahn.size(), 3u);
        // Compensation is switched on and off on lines longer than the radius.
        EXPECT_EQ(bahn[0].Drehsinn, 0);
        EXPECT_EQ(bahn.back().Drehsinn, 0);
        EXPECT_GT(std::hypot(bahn[0].X2 - bahn[0].X1, bahn[0].Y2 - bahn[0].Y1), 3.0);
        EXPECT_GT(std::hypot(bahn.back().X2 - bahn.back().X1, bahn.back().Y2 - bahn.back().Y1), 3.0);
        int boegen = 0;
        for (std::size_t i = 0; i + 1 < bahn.size(); ++i) {
            const TBewegung& a = bahn[i];
            const TBewegung& b = bahn[i + 1];
            EXPECT_NEAR(a.X2, b.X1, 1e-3);
            EXPECT_NEAR(a.Y2, b.Y1, 1e-3);
            if (a.Drehsinn != 0 || b.Drehsinn != 0)
                ++boegen;
            if (a.Drehsinn == seite) {
                EXPECT_GT(a.R, 3.0 + 1e-3) << i; // a concave arc keeps a radius
            }
            const auto [t1x, t1y] = Tangente(a, true);
            const auto [t2x, t2y] = Tangente(b, false);
            const bool konkav = seite * (t1x * t2y - t1y * t2x) > 1e-9; // a turn towards the tool
            if (!konkav || (a.Drehsinn == 0 && b.Drehsinn == 0))
                continue; // convex: the control rounds it; two lines: their offsets cross
            const auto p = Versetzt(a, true, 3, seite);
            const auto q = Versetzt(b, false, 3, seite);
            if (std::hypot(p.first - q.first, p.second - q.second) < 1e-3)
                continue; // tangent: the offsets meet where the moves meet
            // A line and an arc in a concave turn: the control joins them where the offset line
            // crosses the offset circle (radius r - 3 for an arc turning towards the tool).
            ASSERT_TRUE(a.Drehsinn == 0 || b.Drehsinn == 0) << "two arcs meeting at an angle, move " << i;
            const TBewegung& linie = a.Drehsinn == 0 ? a : b;
            const TBewegung& bogen = a.Drehsinn == 0 ? b : a;
            const auto o = Versetzt(linie, false, 3, seite);
            const auto [lx, ly] = Tangente(linie, false);
            const double abstand = std::fabs((bogen.MX - o.first) * ly - (bogen.MY - o.second) * lx);
            EXPECT_LE(abstand, bogen.R - seite * bogen.Drehsinn * 3 + 1e-6) << "concave gap after move " << i;
        }
        if (f.Loch == 0 && f.Verfahren != toolpath::einschwenk::Gerade) {
            EXPECT_GE(boegen, 2) << "the lead arcs stay";
        }
    }
}

// Under G41 a notch of lines narrower than the tool cannot be reached by a compensating control:
// the contour is left out and the warning names the notch; a notch wider than the tool and the
// convex corners give no warning.
TEST_F(Maschinenprogramm, EngeNutAusGeradenWirdAusgelassen)
{
    for (const double breite : {5.0, 8.0}) {
        SCOPED_TRACE(breite);
        S.WarnungsListe.clear();
        auto eb = Ebene(10, 8, 2, 1);
        eb->Werkzeug[0] = "T6";
        const double x = 30 - breite;
        const std::vector<std::array<double, 4>> strecken = {{0, 0, 0, 50},   {0, 50, 50, 50}, {50, 50, 50, 0},
                                                             {50, 0, 30, 0},  {30, 0, 30, 10}, {30, 10, x, 10},
                                                             {x, 10, x, 0},   {x, 0, 0, 0}};
        TEntityListe l;
        for (const auto& s : strecken)
            l.push_back(Bahn(Linie(s[0], s[1], s[2], s[3]), ct::LinieG41));
        Selektion(*eb, drawing::kontur_type::G41, std::move(l));
        const std::vector<std::string> programm = Schrupp({eb.get()});
        if (breite < 6) {
            EXPECT_FALSE(Bewegt(programm));
            ASSERT_EQ(S.WarnungsListe.size(), 1u);
            EXPECT_NE(S.WarnungsListe[0].find("Objekt(Gerade) 6"), std::string::npos) << S.WarnungsListe[0];
            EXPECT_NE(S.WarnungsListe[0].find("schmaler als das Werkzeug"), std::string::npos);
            EXPECT_NE(S.WarnungsListe[0].find("nicht bearbeitet"), std::string::npos);
        } else {
            EXPECT_TRUE(S.WarnungsListe.empty());
        }
    }
}

// Without compensation: an arc of no radius (a corner point of a path) is left out, the rest of
// the path is written; a full circle of no radius (a hole the size of the tool band's centre) is
// not written and warned about.
TEST_F(Maschinenprogramm, BoegenOhneRadius)
{
    auto eb = Ebene(10, 8, 2, 1);
    Selektion(*eb, drawing::kontur_type::G40,
              Liste(Bahn(Linie(0, 0, 10, 0), ct::LinieG40), Bahn(tt::Bogen(10, 0.0005, 0.0005, 270, 360), ct::BogenG3G40),
                    Bahn(Linie(10.0005, 0.0005, 10.0005, 10), ct::LinieG40)));
    const std::vector<std::string> programm = Schrupp({eb.get()});
    EXPECT_TRUE(S.WarnungsListe.empty());
    EXPECT_TRUE(std::none_of(programm.begin(), programm.end(),
                             [](const std::string& z) { return z.rfind("G3", 0) == 0 || z.rfind("G2", 0) == 0; }));
    EXPECT_TRUE(std::any_of(programm.begin(), programm.end(),
                            [](const std::string& z) { return z.find("Y10.0000") != std::string::npos; }));

    auto kreis = Ebene(10, 8, 2, 1);
    Selektion(*kreis, drawing::kontur_type::G40, Liste(Bahn(tt::Kreis(20, 20, 0), ct::BogenG3G40)));
    EXPECT_FALSE(Bewegt(Schrupp({kreis.get()})));
    ASSERT_EQ(S.WarnungsListe.size(), 1u);
    EXPECT_NE(S.WarnungsListe[0].find("Die Kontur wird nicht bearbeitet!"), std::string::npos);
}

// "als G40" writes the tool band itself. Where the tool is wider than the hole its band vanishes:
// whether the diameter question is answered "Anpassen" (the hole grows to the tool, a path of no
// radius) or "Ignorieren", nothing of the hole is written, no plunge and no lead, and the warnings
// name it. A hole wider than the tool is written, and its path cuts the whole wall and nothing
// of the part.
TEST_F(Maschinenprogramm, AlsG40OhneWerkzeugbahnWirdNichtGeschrieben)
{
    Motor.Umgebung.Einstellungen.ZEditBWPruefOffset = 0;
    for (const int antwort : {toolpath::modal_result::Erster, toolpath::modal_result::Zweiter}) {
        SCOPED_TRACE(antwort);
        auto eb = EbeneMit(Loch(3), antwort, "T10", true);
        const std::vector<std::string> programm = Schrupp({eb.get()});
        EXPECT_FALSE(Bewegt(programm)) << programm.size();
        ASSERT_EQ(S.WarnungsListe.size(), 1u);
        EXPECT_NE(S.WarnungsListe[0].find("Die Kontur wird nicht bearbeitet!"), std::string::npos) << S.WarnungsListe[0];
    }
    auto eb = EbeneMit(Loch(8), toolpath::modal_result::Zweiter, "T10", true);
    const std::vector<std::string> programm = Schrupp({eb.get()});
    EXPECT_TRUE(S.WarnungsListe.empty()) << S.WarnungsListe.front();
    const TBild bild = Lies(programm, 10);
    PruefeBahn(SteuerungsBahn(bild.E, 5), Loch(8), 1, 5);
}

// Holes under G41 with the default lead-in, read back and cut the way a compensating control
// cuts them: where a lead fits beside the hole, the tool cuts its whole wall and nothing outside
// it, from the plunge to the end of the lead-out; where the hole is too near the tool's size for
// any lead the control can follow, nothing of it is written and the warnings say so.
TEST_F(Maschinenprogramm, G41LochGanzOderGarNicht)
{
    struct Fall {
        double Radius;
        const char* Werkzeug;
        double Durchmesser;
        bool Geschrieben;
    };
    for (const Fall f : {Fall{6, "T6", 6, true}, Fall{10, "T6", 6, true}, Fall{12, "T10", 10, true},
                         Fall{6, "T10", 10, false}, Fall{4.5, "T6", 6, false}, Fall{8, "T10", 10, false}}) {
        SCOPED_TRACE(std::to_string(f.Radius) + " " + f.Werkzeug);
        auto eb = EbeneMit(Loch(f.Radius), toolpath::modal_result::Zweiter, f.Werkzeug);
        const std::vector<std::string> programm = Schrupp({eb.get()});
        if (!f.Geschrieben) {
            EXPECT_FALSE(Bewegt(programm)) << programm.size();
            ASSERT_EQ(S.WarnungsListe.size(), 1u);
            EXPECT_NE(S.WarnungsListe[0].find("Die Kontur wird nicht bearbeitet!"), std::string::npos);
            continue;
        }
        EXPECT_TRUE(S.WarnungsListe.empty()) << S.WarnungsListe.front();
        const TBild bild = Lies(programm, f.Durchmesser);
        PruefeBahn(SteuerungsBahn(bild.E, f.Durchmesser / 2), Loch(f.Radius), 1, f.Durchmesser / 2);
    }
}

namespace maschinen_programm_test {

// A cross of arms 10 wide, 50 x 50, clockwise: under G41 the tool goes round it outside.
TEntityListe Kreuz()
{
    const double p[][2] = {{20, 0}, {20, 20}, {0, 20}, {0, 30}, {20, 30}, {20, 50},
                           {30, 50}, {30, 30}, {50, 30}, {50, 20}, {30, 20}, {30, 0}};
    TEntityListe l;
    for (std::size_t i = 0; i < std::size(p); ++i) {
        const auto& b = p[(i + 1) % std::size(p)];
        l.push_back(tt::Linie(p[i][0], p[i][1], b[0], b[1]));
    }
    return l;
}

} // namespace maschinen_programm_test

// The cross under G41 with the 10 mm tool: the control cuts its whole outline and nothing of it,
// and the window's reading of the program gives every compensated move its time: the cutting
// time of the tool bands is the length of the control's path at the milling feed.
TEST_F(Maschinenprogramm, G41KreuzGanzUndMitZeit)
{
    auto eb = EbeneMit(Kreuz(), toolpath::modal_result::Zweiter, "T10");
    const std::vector<std::string> programm = Schrupp({eb.get()});
    EXPECT_TRUE(S.WarnungsListe.empty()) << S.WarnungsListe.front();
    const TBild bild = Lies(programm, 10);
    const TSteuerungsBahn bahn = SteuerungsBahn(bild.E, 5);
    PruefeBahn(bahn, Kreuz(), 1, 5);
    PruefeZeiten(programm, "T10", bahn);
}

namespace maschinen_programm_test {

// The contour traversed the other way round.
TEntityListe Umgekehrt(TEntityListe L)
{
    std::reverse(L.begin(), L.end());
    for (auto& e : L) {
        if (e->Art == drawing::entity_art::Linie)
            std::swap(e->P1, e->P2);
        else
            e->Richtung = e->Richtung == drawing::richtung::Uhrzeiger ? drawing::richtung::Gegenuhrzeiger
                                                                      : drawing::richtung::Uhrzeiger;
    }
    return L;
}

// The contour started at its element I.
TEntityListe AbElement(TEntityListe L, std::size_t I)
{
    std::rotate(L.begin(), L.begin() + static_cast<std::ptrdiff_t>(I), L.end());
    return L;
}

// A closed run of lines through the points.
TEntityListe Linienzug(std::initializer_list<std::array<double, 2>> Punkte)
{
    const std::vector<std::array<double, 2>> p(Punkte);
    TEntityListe l;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& b = p[(i + 1) % p.size()];
        l.push_back(tt::Linie(p[i][0], p[i][1], b[0], b[1]));
    }
    return l;
}

// A pocket 60 x 30 whose upper right corner steps down by 10 over 5: counter-clockwise (the tool
// inside under G41), from the step's edge (80, 50) - (75, 50), which turns towards the tool at its
// start and away from it at its end.
TEntityListe StufenTasche() { return Linienzug({{80, 50}, {75, 50}, {75, 60}, {20, 60}, {20, 30}, {80, 30}}); }

// A pocket 100 x 5.5, counter-clockwise from its lower side.
TEntityListe SchmaleTasche() { return Linienzug({{20, 30}, {120, 30}, {120, 35.5}, {20, 35.5}}); }

// A triangular pocket 100 x 30, counter-clockwise from its lower side, which starts at a corner of 31
// degrees.
TEntityListe SpitzeTasche() { return Linienzug({{0, 0}, {100, 0}, {50, 30}}); }

// An L-shaped part 60 x 50, clockwise (the tool outside under G41), from its inner corner (30, 25).
TEntityListe LTeil() { return Linienzug({{30, 25}, {60, 25}, {60, 0}, {0, 0}, {0, 50}, {30, 50}}); }

// The stepped pocket mirrored, counter-clockwise, ending with its step's edge (25, 50) - (20, 50):
// traversed the other way round (under G42) it starts with that edge at the inner corner (20, 50).
TEntityListe GespiegelteStufenTasche()
{
    return Linienzug({{20, 50}, {20, 30}, {80, 30}, {80, 60}, {25, 60}, {25, 50}});
}

// The L-shaped part with its inner corner rounded by r2, clockwise, from the rounding (30, 27) -
// (32, 25): concave towards the tool outside and smaller than the 6 mm tool. Traversed the other
// way round from the element before it, it ends with the rounding.
TEntityListe LTeilMitRundung()
{
    TEntityListe l;
    l.push_back(tt::Bogen(32, 27, 2, 180, 270, drawing::richtung::Gegenuhrzeiger));
    l.push_back(tt::Linie(32, 25, 60, 25));
    l.push_back(tt::Linie(60, 25, 60, 0));
    l.push_back(tt::Linie(60, 0, 0, 0));
    l.push_back(tt::Linie(0, 0, 0, 50));
    l.push_back(tt::Linie(0, 50, 30, 50));
    l.push_back(tt::Linie(30, 50, 30, 27));
    return l;
}


} // namespace maschinen_programm_test

// Every lead-in method under G41 and G42, entered at the start or in the middle of the first
// element, on a hole, a square, the cross, a slot and a triangular pocket: the program read back is
// cut the way a compensating control cuts it, from the plunge to the end of the lead-out, without
// cutting into the part or leaving wall standing, and the window's reading gives its moves their
// times. Where no lead fits (the cross or the pocket entered at an inner corner, the pocket's of 31
// degrees, where a lead may keep its distance from the walls all along and still lie in the part; a
// hole hardly wider than the tool), nothing of the contour is written and the warnings say so; the
// tangential lead, which runs above the part, still fits into a hole whose offset keeps a radius.
TEST_F(Maschinenprogramm, JedeEinfahrtGanzOderGarNicht)
{
    // Nie: no lead fits; NurMittig: none at the start; NurTangential: only the straight tangential
    // lead, which lowers the tool beside the wall, fits.
    enum TGeschrieben { Nie, NurMittig, NurTangential, Immer };
    struct Kontur {
        const char* Name;
        TEntityListe (*Elemente)();
        const char* Werkzeug;
        double Durchmesser;
        TGeschrieben Geschrieben;
    };
    const Kontur konturen[] = {
        {"hole r10", [] { return Loch(10); }, "T6", 6, Immer},
        {"square", [] { return tt::Quadrat(50, true); }, "T6", 6, Immer},
        {"cross", [] { return Kreuz(); }, "T10", 10, Immer},
        {"slot 12 wide", [] { return Nut(6); }, "T6", 6, Immer},
        {"cross from an inner corner", [] { return AbElement(Kreuz(), 1); }, "T10", 10, NurMittig},
        {"triangular pocket from its corner of 31 degrees", [] { return SpitzeTasche(); }, "T10", 10, NurMittig},
        {"hole r6, tool 10", [] { return Loch(6); }, "T10", 10, NurTangential},
        {"hole r5.5, tool 10", [] { return Loch(5.5); }, "T10", 10, NurTangential},
        {"hole r5, tool 10", [] { return Loch(5); }, "T10", 10, Nie},
    };
    namespace ew = toolpath::einschwenk;
    for (const std::uint8_t verfahren :
         {ew::GeradeBogen, ew::Gerade, ew::GeradeBogenEng, ew::GeradeTangential, ew::NurBogen})
        for (const Kontur& k : konturen)
            for (const bool g42 : {false, true})
                for (const bool mittig : {false, true}) {
                    SCOPED_TRACE(std::string(k.Name) + ", lead-in " + std::to_string(verfahren) + (g42 ? ", G42" : ", G41") +
                                 (mittig ? ", middle" : ", start"));
                    S.WarnungsListe.clear();
                    E.CheckBoxG41G42mitD = g42; // the G42 programs carry the D word
                    const auto kontur = [&] { return g42 ? Umgekehrt(k.Elemente()) : k.Elemente(); };
                    auto eb = EbeneMit(kontur(), toolpath::modal_result::Zweiter, k.Werkzeug, false, verfahren, g42,
                                       mittig);
                    const std::vector<std::string> programm = Schrupp({eb.get()});
                    const bool geschrieben = k.Geschrieben == Immer || (k.Geschrieben == NurMittig && mittig) ||
                                             (k.Geschrieben == NurTangential && verfahren == ew::GeradeTangential);
                    if (!geschrieben) {
                        EXPECT_FALSE(Bewegt(programm)) << programm.size();
                        EXPECT_EQ(S.WarnungsListe.size(), 1u);
                        EXPECT_TRUE(!S.WarnungsListe.empty() &&
                                    S.WarnungsListe[0].find("Die Kontur wird nicht bearbeitet!") != std::string::npos);
                        continue;
                    }
                    EXPECT_TRUE(S.WarnungsListe.empty()) << S.WarnungsListe.front();
                    if (g42) {
                        EXPECT_TRUE(std::any_of(programm.begin(), programm.end(), [](const std::string& z) {
                            return z.find("G42 D") != std::string::npos;
                        }));
                    }
                    const double r = k.Durchmesser / 2;
                    const TBild bild = Lies(programm, k.Durchmesser);
                    const TSteuerungsBahn bahn = SteuerungsBahn(bild.E, r, 10);
                    PruefeBahn(bahn, kontur(), g42 ? -1 : 1, r);
                    PruefeZeiten(programm, k.Werkzeug, bahn);
                }
}

// Where no lead a compensating control can follow fits at the start of a contour, the contour is
// left out and the warning names what lets it be written: a hole hardly wider than the tool the
// tangential lead-in, which lowers the tool beside the wall (also written as G40, where the lead arc
// of the band would cut into the wall); a contour entered at an inner corner (the cross, the L-shaped
// part, a triangular pocket from its corner of 31 degrees) the entry in the middle of its first
// element, since a tool lowered at the corner cuts into the part; a tool too wide to be lowered
// beside the entry point (the step of a pocket narrower than the tool, a pocket narrower than the
// tool) a smaller tool of the table. Written as G40, the L-shaped part entered at its inner rounding
// smaller than the tool: a smaller tool. Every remedy named is applied in turn, and the program read
// back and cut the way a compensating control cuts it cuts the whole wall and nothing of the part.
TEST_F(Maschinenprogramm, DieGenannteAbhilfeSchneidetDieKontur)
{
    namespace ew = toolpath::einschwenk;
    const std::string tangential = "das Einschwenkverfahren \"Gerade-Tangential\"";
    const std::string mittig41 = "Einstiegspunkt mittig (\"G41M\"";
    const std::string mittig42 = "Einstiegspunkt mittig (\"G42M\"";
    struct Versuch {
        const char* Werkzeug;
        std::uint8_t Verfahren; // lead-in method
        bool Mittig;            // entry in the middle of the first element
    };
    struct Fall {
        const char* Name;
        TEntityListe (*Kontur)(); // traversed the other way round under G42
        bool G42;
        Versuch Vorher;         // left out
        std::string Abhilfe;    // a remedy the warning names among others
        bool AlsG40 = false;    // written as G40: the tool band with its lead moves
    };
    const Versuch t10{"T10", ew::GeradeBogen, false};
    const Fall faelle[] = {
        {"hole 0.005 wider than the tool", [] { return Loch(5.005); }, false, t10, tangential},
        {"hole 0.3 wider", [] { return Loch(5.3); }, false, t10, tangential},
        {"hole 1 wider", [] { return Loch(6); }, false, t10, tangential},
        {"hole 1 wider, G42", [] { return Loch(6); }, true, t10, tangential},
        {"hole 3 wider", [] { return Loch(8); }, false, t10, tangential},
        {"hole 1 wider, als G40", [] { return Loch(6); }, false, t10, tangential, true},
        {"cross from an inner corner", [] { return AbElement(Kreuz(), 1); }, false, t10, mittig41},
        {"cross from an inner corner, G42", [] { return AbElement(Kreuz(), 1); }, true, t10, mittig42},
        {"cross from an inner corner, tangential lead-in", [] { return AbElement(Kreuz(), 1); }, false,
         {"T10", ew::GeradeTangential, false}, mittig41},
        {"L-shaped part from its inner corner, tool 6", [] { return LTeil(); }, false, {"T6", ew::GeradeBogen, false},
         mittig41},
        {"L-shaped part from its inner corner, tool 6, tangential lead-in", [] { return LTeil(); }, false,
         {"T6", ew::GeradeTangential, false}, mittig41},
        {"L-shaped part from its inner corner, G42", [] { return LTeil(); }, true,
         {"T6", ew::GeradeTangential, false}, mittig42},
        {"triangular pocket from its corner of 31 degrees", [] { return SpitzeTasche(); }, false, t10, mittig41},
        {"triangular pocket from its corner of 31 degrees, G42", [] { return SpitzeTasche(); }, true, t10, mittig42},
        {"triangular pocket from its corner of 31 degrees, tangential lead-in", [] { return SpitzeTasche(); }, false,
         {"T10", ew::GeradeTangential, false}, mittig41},
        {"triangular pocket from its corner of 31 degrees, tool 6", [] { return SpitzeTasche(); }, false,
         {"T6", ew::GeradeBogen, false}, mittig41},
        {"step 5 wide, middle, tangential lead-in", [] { return StufenTasche(); }, false,
         {"T6", ew::GeradeTangential, true}, "das Werkzeug T4"},
        {"step 5 wide, middle, tangential lead-in, G42", [] { return AbElement(StufenTasche(), 1); }, true,
         {"T6", ew::GeradeTangential, true}, "das Werkzeug T4"},
        {"step 5 wide, middle", [] { return StufenTasche(); }, false, {"T6", ew::GeradeBogen, true}, "das Werkzeug T4"},
        {"pocket 5.5 wide, middle, tangential lead-in", [] { return SchmaleTasche(); }, false,
         {"T6", ew::GeradeTangential, true}, "das Werkzeug T4"},
        {"pocket 5.5 wide, middle", [] { return SchmaleTasche(); }, false, {"T6", ew::GeradeBogen, true},
         "das Werkzeug T4"},
        // The step entered at its inner corner: the entry in the middle leaves this tool no room either.
        {"step 5 wide, from its inner corner", [] { return StufenTasche(); }, false, {"T6", ew::GeradeBogen, false},
         "das Werkzeug T4"},
        {"step 5 wide, from its inner corner, tangential lead-in", [] { return StufenTasche(); }, false,
         {"T6", ew::GeradeTangential, false}, "das Werkzeug T4"},
        {"step 5 wide, from its inner corner, G42", [] { return GespiegelteStufenTasche(); }, true,
         {"T6", ew::GeradeBogen, false}, "das Werkzeug T4"},
        {"step 5 wide, from its inner corner, tangential lead-in, G42", [] { return GespiegelteStufenTasche(); }, true,
         {"T6", ew::GeradeTangential, false}, "das Werkzeug T4"},
        {"step 5 wide, from its inner corner, als G40", [] { return StufenTasche(); }, false,
         {"T6", ew::GeradeBogen, false}, "das Werkzeug T4", true},
        {"step 5 wide, from its inner corner, tangential lead-in, als G40", [] { return StufenTasche(); }, false,
         {"T6", ew::GeradeTangential, false}, "das Werkzeug T4", true},
        {"step 5 wide, from its inner corner, G42, als G40", [] { return GespiegelteStufenTasche(); }, true,
         {"T6", ew::GeradeBogen, false}, "das Werkzeug T4", true},
        // Entered at the start of a concave rounding smaller than the tool (written as G40 only:
        // compensated by the control the contour is left out for the rounding).
        {"L-shaped part from its rounding r2, als G40", [] { return LTeilMitRundung(); }, false,
         {"T6", ew::GeradeBogen, false}, "das Werkzeug T", true},
        {"L-shaped part from its rounding r2, tangential lead-in, als G40", [] { return LTeilMitRundung(); }, false,
         {"T6", ew::GeradeTangential, false}, "das Werkzeug T", true},
        {"L-shaped part from its rounding r2, G42, als G40", [] { return AbElement(LTeilMitRundung(), 1); }, true,
         {"T6", ew::GeradeBogen, false}, "das Werkzeug T", true},
        {"L-shaped part from its rounding r2, tangential lead-in, G42, als G40",
         [] { return AbElement(LTeilMitRundung(), 1); }, true, {"T6", ew::GeradeTangential, false}, "das Werkzeug T",
         true},
        // The tool as wide as the rounding: it touches the whole rounding from its centre; the
        // tangential lead-in lowers it there.
        {"L-shaped part from its rounding r2, tool 4, als G40", [] { return LTeilMitRundung(); }, false,
         {"T4", ew::GeradeBogen, false}, tangential, true},
        {"L-shaped part from its rounding r2, tool 4, G42, als G40", [] { return AbElement(LTeilMitRundung(), 1); },
         true, {"T4", ew::GeradeBogen, false}, tangential, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const auto kontur = [&] { return f.G42 ? Umgekehrt(f.Kontur()) : f.Kontur(); };
        S.WarnungsListe.clear();
        auto eb = EbeneMit(kontur(), toolpath::modal_result::Zweiter, f.Vorher.Werkzeug, f.AlsG40, f.Vorher.Verfahren,
                           f.G42, f.Vorher.Mittig);
        EXPECT_FALSE(Bewegt(Schrupp({eb.get()})));
        const auto ausgelassen = std::find_if(S.WarnungsListe.begin(), S.WarnungsListe.end(), [](const std::string& w) {
            return w.find("Die Kontur wird nicht bearbeitet!") != std::string::npos;
        });
        ASSERT_NE(ausgelassen, S.WarnungsListe.end());
        const std::vector<TAbhilfe> abhilfen = GenannteAbhilfen(*ausgelassen);
        EXPECT_NE(ausgelassen->find(f.Abhilfe), std::string::npos) << *ausgelassen;
        ASSERT_FALSE(abhilfen.empty()) << *ausgelassen;
        for (const TAbhilfe& a : abhilfen) {
            SCOPED_TRACE(a.Text);
            S.WarnungsListe.clear();
            std::string werkzeug = a.Werkzeug.empty() ? std::string(f.Vorher.Werkzeug) : a.Werkzeug;
            if (a.Hoechstens > 0) {
                werkzeug = "TS";
                const std::string d = std::to_string(a.Hoechstens);
                Werkzeuge.StringGridW.push_back({"Genannt", "TS", d, "12000", "300", "1200", "3", "3"});
                Motor.Werkzeuge.Durchmesser["TS"] = d;
            }
            const double d = platform::StrToFloatSicher(Werkzeuge.GetWerkzeugWert(werkzeug, 2));
            auto mit = EbeneMit(kontur(), toolpath::modal_result::Zweiter, werkzeug, f.AlsG40 || a.AlsG40,
                                a.Tangential ? std::uint8_t(ew::GeradeTangential) : f.Vorher.Verfahren, f.G42,
                                f.Vorher.Mittig || a.Mittig);
            const std::vector<std::string> programm = Schrupp({mit.get()});
            EXPECT_TRUE(S.WarnungsListe.empty()) << S.WarnungsListe.front();
            const TBild bild = Lies(programm, d);
            PruefeBahn(SteuerungsBahn(bild.E, d / 2, 10), kontur(), f.G42 ? -1 : 1, d / 2);
            if (a.Hoechstens > 0)
                Werkzeuge.StringGridW.pop_back();
        }
    }
}

// An open contour whose start leaves no room for the tool beside it (a channel 5 wide, 10 deep,
// the tool 6 inside it), entered with the tangential lead-in: the largest smaller tool of the table
// that passes is the one remedy named, and that tool cuts both walls and the bottom of the channel
// and nothing beyond them.
TEST_F(Maschinenprogramm, EineOffeneKonturOhneRaumNenntDasKleinereWerkzeug)
{
    namespace ew = toolpath::einschwenk;
    const auto rinne = [] {
        TEntityListe l;
        l.push_back(tt::Linie(0, 10, 0, 0));
        l.push_back(tt::Linie(0, 0, 5, 0));
        l.push_back(tt::Linie(5, 0, 5, 10));
        return l;
    };
    auto eb = EbeneMit(rinne(), toolpath::modal_result::Zweiter, "T6", false, ew::GeradeTangential);
    EXPECT_FALSE(Bewegt(Schrupp({eb.get()})));
    ASSERT_FALSE(S.WarnungsListe.empty());
    EXPECT_NE(S.WarnungsListe.back().find(
                  "Die Kontur wird nicht bearbeitet! (Abhilfe: das Werkzeug T4 (Durchmesser 4.00 mm))\r\n"),
              std::string::npos)
        << S.WarnungsListe.back();

    S.WarnungsListe.clear();
    auto mit = EbeneMit(rinne(), toolpath::modal_result::Zweiter, "T4", false, ew::GeradeTangential);
    const std::vector<std::string> programm = Schrupp({mit.get()});
    EXPECT_TRUE(S.WarnungsListe.empty()) << S.WarnungsListe.front();
    const TSteuerungsBahn bahn = SteuerungsBahn(Lies(programm, 4).E, 2, 10);
    EXPECT_TRUE(bahn.Fehler.empty()) << (bahn.Fehler.empty() ? "" : bahn.Fehler.front());
    const std::vector<TWandPunkt> wand = WandPunkte(rinne(), 1);
    std::vector<TP> kette;
    for (const TWandPunkt& w : wand)
        kette.push_back(w.P);
    const TZugNaehe wandNaehe(kette);
    std::vector<TP> tief = bahn.Eintauchen;
    for (std::size_t i = 0; i < bahn.Punkte.size(); ++i)
        if (bahn.Luft[i] == 0)
            tief.push_back(bahn.Punkte[i]);
    ASSERT_FALSE(tief.empty());
    for (const TP& p : tief) {
        EXPECT_GE(wandNaehe.Abstand(p), 2 - 0.01) << p.X << " " << p.Y;
        EXPECT_TRUE(p.X > 0 && p.X < 5 && p.Y > 0) << p.X << " " << p.Y; // inside the channel
    }
    const TZugNaehe bahnNaehe(bahn.Punkte, &bahn.Luft);
    for (const TWandPunkt& w : wand)
        if (wandNaehe.Abstand({w.P.X + 2 * w.N.X, w.P.Y + 2 * w.N.Y}) >= 2 - 0.01) {
            EXPECT_LE(bahnNaehe.Abstand(w.P), 2 + 0.01) << "wall left at " << w.P.X << " " << w.P.Y;
        }
}

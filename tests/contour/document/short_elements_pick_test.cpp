#include "contour/document/contour_document.h"

#include "../../nc/control_path.h"
#include "../../toolpath/tool_path_host.h"
#include "drawing/element_geometry.h"
#include "test_folders.h"
#include "test_sizes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kurze_elemente_test {

namespace kn = veltocam::toolpath::knopf;
namespace mr = veltocam::toolpath::modal_result;
namespace nt = veltocam::nc::test;
namespace tt = veltocam::toolpath::test;
using veltocam::contour::TKonturDokument;
using veltocam::drawing::Extended;
using veltocam::drawing::TSelectListData;
using veltocam::testing::TempFolder;

// The points of a curve about (MX, MY) of radius R from angle W0 to W1 (degrees) in N pieces, both
// ends included.
std::vector<nt::TP> Bogenpunkte(double MX, double MY, double R, double W0, double W1, int N)
{
    std::vector<nt::TP> p;
    for (int k = 0; k <= N; ++k) {
        const double w = (W0 + (W1 - W0) * k / N) * M_PI / 180;
        p.push_back({MX + R * std::cos(w), MY + R * std::sin(w)});
    }
    return p;
}

// A drawing of one polyline through the points, closed or open, as a CAD program writes it.
std::string PolylinienDXF(const std::vector<nt::TP>& Punkte, bool Geschlossen)
{
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(Punkte.size()) + "\n70\n" +
                    (Geschlossen ? "1" : "0") + "\n";
    char zeile[80];
    for (const nt::TP& p : Punkte) {
        std::snprintf(zeile, sizeof zeile, "10\n%.9f\n20\n%.9f\n", p.X, p.Y);
        s += zeile;
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

// A drawing of single lines from each point to the next, the last back to the first.
std::string LinienDXF(const std::vector<nt::TP>& Punkte)
{
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    char zeile[160];
    for (std::size_t i = 0; i < Punkte.size(); ++i) {
        const nt::TP& a = Punkte[i];
        const nt::TP& b = Punkte[(i + 1) % Punkte.size()];
        std::snprintf(zeile, sizeof zeile, "0\nLINE\n8\n0\n10\n%.9f\n20\n%.9f\n11\n%.9f\n21\n%.9f\n", a.X, a.Y, b.X, b.Y);
        s += zeile;
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

// A round pocket about (30, 30) of radius R drawn as N lines.
std::vector<nt::TP> RundeTasche(int N, double R = 7.9)
{
    std::vector<nt::TP> p = Bogenpunkte(30, 30, R, 0, 360, N);
    p.pop_back();
    return p;
}

// A part 40 x 30 whose upper right corner is cut out by a quarter circle of radius R about the
// corner, drawn as N lines.
std::vector<nt::TP> TeilMitViertelkreis(double R, int N)
{
    std::vector<nt::TP> p{{0, 0}, {40, 0}};
    for (const nt::TP& b : Bogenpunkte(40, 30, R, -90, -180, N))
        p.push_back(b);
    p.push_back({0, 30});
    return p;
}

// A point 0.3 beside the middle of the line from A to B, to its left (Seite 1) or right (-1).
nt::TP Daneben(const nt::TP& A, const nt::TP& B, int Seite)
{
    const double l = nt::Abstand(A, B);
    const double nx = -(B.Y - A.Y) / l * Seite, ny = (B.X - A.X) / l * Seite;
    return {(A.X + B.X) / 2 + 0.3 * nx, (A.Y + B.Y) / 2 + 0.3 * ny};
}

// After loading: the tool table and the level, a plate 10 thick cut from 10 down to 4 in one infeed
// with Werkzeug (with none, the pick computes no tool path).
void Auftrag(TKonturDokument& D, const char* Werkzeug)
{
    auto& w = D.Werkzeuge().StringGridW;
    w.push_back({"Schlicht", "T6", "6", "15000", "300", "1500", "0", "2"});
    w.push_back({"Schrupp 10", "T10", "10", "12000", "300", "1200", "3", "2"});
    auto& e = D.Einstellungen();
    e.SetReal("ZEditPlattenStearke", 10);
    e.SetReal("ZEditEndtiefe", 0);
    e.SetReal("ZEditSichererZOffset", 5);
    auto& a = D.Auftrag();
    a.Felder.ZEditStart0 = 10;
    a.Felder.ZEditEnde0 = 4;
    a.Felder.ComboBoxE[0] = Werkzeug;
    a.Felder.CheckBoxE[0] = Werkzeug[0] != '\0';
    a.Felder.ZEditE[0] = 6;
    a.Felder.SpinEditE[0] = 1;
    a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
    a.Parameter.ToolBarB1 = kn::G41M;
}

// The questions of the chain search among those asked (junctions, open ends).
std::vector<std::string> KettenFragen(const tt::TestRueckfrage& F)
{
    std::vector<std::string> k;
    for (const tt::TFrage& q : F.Fragen)
        if (q.Text.rfind("Kontur Selektion", 0) == 0 || q.Text.rfind("Das Ende der Kontursuche", 0) == 0)
            k.push_back(q.Text.substr(0, 60));
    return k;
}

struct TKurzFall {
    const char* Name;
    std::vector<nt::TP> Punkte;
    bool Geschlossen;
    int Linie; // the line clicked: from Punkte[Linie] to the next point
    bool Einzeln = false; // drawn as single lines (closed) instead of one polyline
};

// Loads the polyline of the case, clicks beside the line on the side given and checks the chain.
void PruefeKurzeKette(const TKurzFall& f, int seite, const TempFolder& ordner)
{
    tt::TestRueckfrage frage;
    // An open curve: "Richtung" at the first end, "Fertig" at the second.
    if (!f.Geschlossen)
        frage.Antworten = {mr::Erster + 1, mr::Erster + 1};
    TKonturDokument d(&frage);
    d.LadeDXF(ordner.write("kurz.dxf", f.Einzeln ? LinienDXF(f.Punkte) : PolylinienDXF(f.Punkte, f.Geschlossen)));
    Auftrag(d, "");
    d.Einstellungen().SetReal("ZEditBKonturSLaenge", 0);
    const auto& elemente = d.Zeichnung().Elemente;
    // The reader leaves out the closing line of a closed polyline whose ends are nearer
    // than 0.1: the chain steps over that gap.
    const std::size_t n = elemente.size();
    ASSERT_GE(n, f.Punkte.size() - 1);
    std::map<const veltocam::drawing::TIntDxfEntity*, long> nummer;
    for (std::size_t i = 0; i < n; ++i)
        nummer[elemente[i].get()] = static_cast<long>(i);
    const std::size_t k = static_cast<std::size_t>(f.Linie);
    const nt::TP klick = Daneben(f.Punkte[k], f.Punkte[(k + 1) % f.Punkte.size()], seite);
    d.KetteWaehlen(klick.X, klick.Y);

    EXPECT_EQ(KettenFragen(frage).size(), f.Geschlossen ? 0u : 2u);
    const auto& ebene = *d.Auftrag().EbenenList.at(0);
    ASSERT_EQ(ebene.Selektionen.size(), 1u);
    const TSelectListData& sel = *ebene.Selektionen.front();
    EXPECT_EQ(sel.Geschlossen, f.Geschlossen ? 1 : 0);
    EXPECT_EQ(sel.Art, f.Geschlossen ? veltocam::toolpath::selektion_art::Kontur
                                     : veltocam::toolpath::selektion_art::Weiter);
    const auto& kette = *sel.EntryListe;
    ASSERT_EQ(kette.size(), n);
    // Each line once, each after its neighbour in the polyline, all one way round, each
    // starting where the one before ends; an open chain is broken once, between the two
    // ends of the polyline.
    const long ln = static_cast<long>(n);
    const long richtung = nummer.at(kette[1]->Verweis) - nummer.at(kette[0]->Verweis);
    std::vector<char> genommen(n, 0);
    int fehler = 0, brueche = 0;
    for (std::size_t j = 0; j < kette.size(); ++j) {
        const long jetzt = nummer.at(kette[j]->Verweis);
        if (genommen[static_cast<std::size_t>(jetzt)]++ != 0 && fehler++ < 3)
            ADD_FAILURE() << "line " << jetzt << " taken twice";
        if (j == 0)
            continue;
        const long vorher = nummer.at(kette[j - 1]->Verweis);
        if (!f.Geschlossen && std::min(vorher, jetzt) == 0 && std::max(vorher, jetzt) == ln - 1) {
            ++brueche;
            continue;
        }
        Extended ex = 0, ey = 0, sx = 0, sy = 0;
        veltocam::drawing::EntityEndPunkt(*kette[j - 1], ex, ey);
        veltocam::drawing::EntityStartPunkt(*kette[j], sx, sy);
        const bool folgt = f.Geschlossen ? (jetzt - vorher - richtung) % ln == 0 : std::abs(jetzt - vorher) == 1;
        if ((!folgt || std::hypot(double(ex - sx), double(ey - sy)) > 1e-9) && fehler++ < 3)
            ADD_FAILURE() << "element " << j << ": line " << jetzt << " after line " << vorher;
    }
    EXPECT_LE(brueche, 1);
    std::size_t markiert = 0;
    for (const auto& e : elemente)
        markiert += e->Marke != 0 ? 1 : 0;
    EXPECT_EQ(markiert, n);
}

} // namespace kurze_elemente_test

using namespace kurze_elemente_test;

// Curves drawn as polylines of very short lines, shorter than the chain tolerance of 0.1 (some
// even shorter than a thousandth), clicked on one of those lines from either side: the chain is
// followed around the whole curve, every line once, each after its neighbour, without a
// question, and it is closed where the polyline is closed. An open curve of short lines is followed
// to one end, then ("Richtung") to the other, and stays open. A whole closed contour smaller than
// the tolerance is picked whole and closed too. "Kontur Selektion min. Länge" is 0, so that the
// selection keeps every line it was picked with.
TEST(KonturDokument, ACurveDrawnAsShortLinesIsPickedWholeWhereverItIsClicked)
{
    const std::vector<TKurzFall> faelle = {
        {"round pocket of 2,000 lines 0.025 long", RundeTasche(2000), true, 500},
        {"round pocket of 20,000 lines 0.0025 long", RundeTasche(20000), true, 13001},
        {"part with a concave quarter circle of 5,000 lines 0.0006 long", TeilMitViertelkreis(2, 5000), true, 2500},
        {"open three-quarter circle of 2,000 lines", Bogenpunkte(30, 30, 7.9, 0, 270, 2000), false, 1000},
        // Whole contours smaller than the tolerance: closed where they close, not before.
        {"square of 0.05", {{5, 5}, {5.05, 5}, {5.05, 5.05}, {5, 5.05}}, true, 1, true},
        {"circle of radius 0.045 drawn as 12 lines", RundeTasche(12, 0.045), true, 3, true},
    };
    TempFolder ordner("kurze_linien");
    for (const TKurzFall& f : faelle)
        for (const int seite : {1, -1}) {
            // The curves of thousands of lines shorter than a thousandth once: their chains take a while.
            if (seite == -1 && f.Punkte.size() > 4000)
                continue;
            SCOPED_TRACE(std::string(f.Name) + (seite == 1 ? ", clicked left" : ", clicked right"));
            PruefeKurzeKette(f, seite, ordner);
        }
}

// The round pocket of 2,000 lines 0.025 long, clicked inside on one of its lines and started under
// G41 and G42 entering in the middle of that line, with and without "als G40" and with the check
// offset of the tool-diameter check 0 and 0.4: no warning, and the program read back keeps the tool
// inside the drawn circle, everywhere, the lead moves included, and reaches the whole wall. (Under
// G42 the line clicked is entered after a piece shorter than the chain tolerance: that piece is
// no loop of the contour of its own, which would leave the band empty and the wall standing.)
TEST(KonturDokument, ARoundPocketOfShortLinesIsCutInsideItsCircle)
{
    struct TFall {
        const char* Name;
        int Knopf;
        const char* Werkzeug;
        double R;
        bool AlsG40;
        double PruefOffset;
    };
    const std::vector<TFall> faelle = {
        {"G41M, 6 mm", kn::G41M, "T6", 3, false, 0},
        {"G41M als G40, 6 mm", kn::G41M, "T6", 3, true, 0},
        {"G42M, 6 mm", kn::G42M, "T6", 3, false, 0.4},
        {"G42M als G40, 6 mm", kn::G42M, "T6", 3, true, 0.4},
        {"G42M als G40, 4 mm", kn::G42M, "T4", 2, true, 0.4},
        {"G42M als G40, 4 mm, check offset 0", kn::G42M, "T4", 2, true, 0},
    };
    const std::vector<nt::TP> punkte = RundeTasche(2000);
    veltocam::drawing::TEntityListe gezeichnet;
    for (std::size_t i = 0; i < punkte.size(); ++i) {
        const nt::TP& a = punkte[i];
        const nt::TP& b = punkte[(i + 1) % punkte.size()];
        gezeichnet.push_back(tt::Linie(a.X, a.Y, b.X, b.Y));
    }
    TempFolder ordner("runde_tasche");
    const auto datei = ordner.write("tasche.dxf", PolylinienDXF(punkte, true));
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.Name);
        tt::TestRueckfrage frage;
        TKonturDokument d(&frage);
        d.LadeDXF(datei);
        d.Werkzeuge().StringGridW.push_back({"Schaft 4", "T4", "4", "14000", "250", "1000", "0", "2"});
        Auftrag(d, f.Werkzeug);
        d.Einstellungen().SetReal("ZEditBWPruefOffset", f.PruefOffset);
        d.Auftrag().Parameter.CheckBoxSelG41G42AlsG40 = f.AlsG40;
        d.Auftrag().Parameter.ToolBarB1 = f.Knopf;
        const nt::TP klick = Daneben(punkte[500], punkte[501], 1);
        d.KetteWaehlen(klick.X, klick.Y);
        const auto& ebene = *d.Auftrag().EbenenList.at(0);
        ASSERT_EQ(ebene.Selektionen.size(), 1u);
        EXPECT_EQ(ebene.Selektionen.front()->Geschlossen, 1);
        const auto start = d.Start();
        EXPECT_TRUE(start.Lauf.Fehler.empty()) << start.Lauf.Fehler;
        EXPECT_TRUE(start.Lauf.Warnungen.empty()) << start.Lauf.Warnungen.front();
        const nt::TSteuerungsBahn bahn = nt::SteuerungsBahn(d.CNCBild().Elemente, f.R, 10);
        nt::PruefeBahn(bahn, gezeichnet, 1, f.R);
        // The tool centre at depth stays within 7.9 - R of the pocket's centre and reaches it.
        double weitester = 0;
        for (std::size_t i = 0; i < bahn.Punkte.size(); ++i)
            if (bahn.Luft[i] == 0)
                weitester = std::max(weitester, nt::Abstand(bahn.Punkte[i], {30, 30}));
        for (const nt::TP& p : bahn.Eintauchen)
            weitester = std::max(weitester, nt::Abstand(p, {30, 30}));
        EXPECT_LT(weitester, 7.9 - f.R + 0.01);
        EXPECT_GT(weitester, 7.9 - f.R - 0.01);
    }
}

// A round pocket drawn as one closed polyline of 20,000 lines 0.0025 long (as CAD programs export
// curves), picked inside with the 6 mm tool set at the level under G41 and "Kontur Selektion min.
// Länge" 0: the pick keeps every line and computes the tool band at once (the distance tests
// against the thousands of lines near each piece of the offset once took minutes here); the band
// is there and stays within the drawn circle. VELTOCAM_POCKET_LINES draws the pocket with another
// number of lines when a developer looks at how the pick grows.
TEST(KonturDokument, ARoundPocketOfTwentyThousandLinesGetsItsToolBandWhenPicked)
{
    const std::vector<nt::TP> punkte = RundeTasche(veltocam::testing::sizeFromEnvironment("VELTOCAM_POCKET_LINES", 20000));
    TempFolder ordner("runde_tasche_zwanzigtausend");
    tt::TestRueckfrage frage;
    TKonturDokument d(&frage);
    d.LadeDXF(ordner.write("tasche.dxf", PolylinienDXF(punkte, true)));
    const std::size_t n = d.Zeichnung().Elemente.size();
    ASSERT_GE(n, punkte.size() - 1);
    Auftrag(d, "T6");
    d.Einstellungen().SetReal("ZEditBKonturSLaenge", 0);
    // clicked on a line about two thirds round (line 13,001 of 20,000)
    const std::size_t geklickt = punkte.size() * 13 / 20 + 1;
    const nt::TP klick = Daneben(punkte[geklickt], punkte[geklickt + 1], 1);
    d.KetteWaehlen(klick.X, klick.Y);
    const auto& ebene = *d.Auftrag().EbenenList.at(0);
    ASSERT_EQ(ebene.Selektionen.size(), 1u);
    const TSelectListData& sel = *ebene.Selektionen.front();
    EXPECT_EQ(sel.Geschlossen, 1);
    EXPECT_EQ(sel.EntryListe->size(), n);
    ASSERT_TRUE(sel.WerkzeugBahnen[0]);
    const auto& band = *sel.WerkzeugBahnen[0];
    ASSERT_FALSE(band.empty());
    // Every element of the band, lead moves included, within the drawn circle.
    double weitester = 0;
    for (const auto& e : band) {
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        veltocam::drawing::EntityStartPunkt(*e, sx, sy);
        veltocam::drawing::EntityEndPunkt(*e, ex, ey);
        weitester = std::max({weitester, nt::Abstand({double(sx), double(sy)}, {30, 30}),
                              nt::Abstand({double(ex), double(ey)}, {30, 30})});
    }
    EXPECT_LE(weitester, 7.9 + 1e-6);
}

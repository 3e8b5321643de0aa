#include "contour/document/contour_document.h"

#include "../../nc/control_path.h"
#include "../../toolpath/tool_path_host.h"
#include "test_folders.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engstellen_test {

namespace ct = veltocam::drawing::cnc_entity_type;
namespace ef = veltocam::drawing::entity_flags;
namespace kn = veltocam::toolpath::knopf;
namespace mr = veltocam::toolpath::modal_result;
namespace nt = veltocam::nc::test;
namespace tt = veltocam::toolpath::test;
using veltocam::contour::TKonturDokument;
using veltocam::drawing::TEntityListe;
using veltocam::drawing::TSelectListData;
using veltocam::testing::fixturePath;

const char* const Engstelle = "passt nicht durch eine Engstelle";

// A plate 10 thick, the level cut from 10 down to 4 in one infeed with the tool, a contour picked
// at the point with the command button, lead-in method, "als G40" switch and answer to the
// tool-diameter question given.
struct TEngstellenAuftrag {
    const char* Datei;
    nt::TP Klick;
    const char* Werkzeug = "T6";
    int Knopf = kn::G41M;
    int Einschwenk = 0;
    bool AlsG40 = true;
    int Antwort = mr::Zweiter;
    int Duplizierungen = 0;
    const char* DurchmesserNachher = nullptr; // the tool's diameter in the table changed after the pick
};

struct TEngstellenLauf {
    std::unique_ptr<tt::TestRueckfrage> Frage = std::make_unique<tt::TestRueckfrage>();
    std::unique_ptr<TKonturDokument> Dokument;
    const TSelectListData* Selektion = nullptr;
    veltocam::contour::TDokumentStart Start;
    std::vector<std::string> Engstellen; // the warnings of Start about a neck
    std::string Warnungen;               // all of them
    TEntityListe Kontur;                 // the contour as drawn, in the selection's order
    int Seite = 1;                       // the tool left (1) or right (-1) of it
    nt::TSteuerungsBahn Bahn;            // the tool centre read back from the program
    bool Schneidet = false;
};

TEngstellenLauf StarteEngstellenAuftrag(const TEngstellenAuftrag& A)
{
    TEngstellenLauf l;
    l.Frage->Antworten = {A.Antwort};
    l.Dokument = std::make_unique<TKonturDokument>(l.Frage.get());
    TKonturDokument& d = *l.Dokument;
    auto& w = d.Werkzeuge().StringGridW;
    w.push_back({"Schlicht", "T6", "6", "15000", "300", "1500", "0", "2"});
    w.push_back({"Schrupp 10", "T10", "10", "12000", "300", "1200", "3", "2"});
    w.push_back({"Schlicht 3", "T3", "3", "18000", "200", "1000", "0", "2"});
    w.push_back({"Klein", "T4", "4", "18000", "300", "1500", "0", "2"});
    w.push_back({"Schrupp 8", "T8", "8", "12000", "300", "1200", "3", "2"});
    auto& e = d.Einstellungen();
    e.SetReal("ZEditPlattenStearke", 10);
    e.SetReal("ZEditEndtiefe", 0);
    e.SetReal("ZEditSichererZOffset", 5);
    d.LadeDXF(fixturePath(A.Datei));
    if (A.Duplizierungen > 0) {
        e.SetBool("CheckBoxW7", true);
        e.SetInteger("SpinEditW7A", A.Duplizierungen);
        e.SetReal("ZEditW7X", 250);
    }
    auto& a = d.Auftrag();
    a.Felder.ZEditStart0 = 10;
    a.Felder.ZEditEnde0 = 4;
    a.Felder.ComboBoxE[0] = A.Werkzeug;
    a.Felder.CheckBoxE[0] = true;
    a.Felder.ZEditE[0] = 6;
    a.Felder.SpinEditE[0] = 1;
    a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
    a.Parameter.ToolBarB1 = A.Knopf;
    a.Parameter.ComboBoxSSV = A.Einschwenk;
    a.Parameter.CheckBoxSelG41G42AlsG40 = A.AlsG40;
    d.KetteWaehlen(A.Klick.X, A.Klick.Y);
    const auto& ebene = *a.EbenenList.at(0);
    if (ebene.Selektionen.size() != 1) {
        ADD_FAILURE() << "picked " << ebene.Selektionen.size() << " selections";
        return l;
    }
    l.Selektion = ebene.Selektionen.front().get();
    l.Seite = l.Selektion->Befehlstyp == veltocam::drawing::kontur_type::G42 ? -1 : 1;
    for (const auto& el : *l.Selektion->EntryListe)
        if ((el->Flags & (ef::Einstieg | ef::Ausstieg)) == 0)
            l.Kontur.push_back(veltocam::drawing::KopiereDxfEntity(*el));
    double durchmesser = 0;
    for (auto& zeile : w)
        if (zeile[1] == A.Werkzeug) {
            if (A.DurchmesserNachher != nullptr)
                zeile[2] = A.DurchmesserNachher;
            durchmesser = std::stod(zeile[2]);
        }
    l.Start = d.Start();
    EXPECT_TRUE(l.Start.Lauf.Fehler.empty()) << l.Start.Lauf.Fehler;
    for (const std::string& t : l.Start.Lauf.Warnungen) {
        l.Warnungen += t;
        if (t.find(Engstelle) != std::string::npos)
            l.Engstellen.push_back(t);
    }
    const auto& bild = d.CNCBild().Elemente;
    l.Schneidet = std::any_of(bild.begin(), bild.end(), [](const auto& el) {
        return el->Typ == ct::LinieG40 || el->Typ == ct::BogenG2G40 || el->Typ == ct::BogenG3G40 ||
               el->Typ == ct::LinieG41 || el->Typ == ct::BogenG2G41 || el->Typ == ct::BogenG3G41 ||
               el->Typ == ct::LinieG42 || el->Typ == ct::BogenG2G42 || el->Typ == ct::BogenG3G42;
    });
    l.Bahn = nt::SteuerungsBahn(bild, durchmesser / 2, 10);
    return l;
}

// The points "X= .. Y= .." of a text, in order.
std::vector<nt::TP> GenanntePunkte(const std::string& Text)
{
    std::vector<nt::TP> p;
    for (std::size_t i = Text.find("X= "); i != std::string::npos; i = Text.find("X= ", i + 1)) {
        const std::size_t j = Text.find("Y= ", i);
        if (j == std::string::npos)
            break;
        p.push_back({std::stod(Text.substr(i + 3)), std::stod(Text.substr(j + 3))});
    }
    return p;
}

// The polyline of the drawn contour and the wall points a tool of radius R fits against (a
// circle of radius R touching the wall there from the tool side keeps R from the whole contour).
struct TWand {
    std::vector<nt::TP> Linie;
    std::vector<nt::TP> Erreichbar;
};

TWand WandVon(const TEntityListe& Kontur, int Seite, double R)
{
    TWand w;
    const std::vector<nt::TWandPunkt> punkte = nt::WandPunkte(Kontur, Seite);
    for (const auto& p : punkte)
        w.Linie.push_back(p.P);
    const nt::TZugNaehe naehe(w.Linie);
    for (const auto& p : punkte)
        if (naehe.Abstand({p.P.X + R * p.N.X, p.P.Y + R * p.N.Y}) >= R - 0.01)
            w.Erreichbar.push_back(p.P);
    return w;
}

// No point of the tool at depth comes into the part: every point of the tool centre keeps R - 0.01
// from the drawn contour on the side of the tool.
void KeinSchnittInsTeil(const TEngstellenLauf& L, double R)
{
    ASSERT_FALSE(L.Bahn.Punkte.empty());
    EXPECT_TRUE(L.Bahn.Fehler.empty()) << L.Bahn.Fehler.front();
    const TWand wand = WandVon(L.Kontur, L.Seite, R);
    double flaeche = 0;
    for (std::size_t i = 0, j = wand.Linie.size() - 1; i < wand.Linie.size(); j = i++)
        flaeche += wand.Linie[j].X * wand.Linie[i].Y - wand.Linie[i].X * wand.Linie[j].Y;
    const bool innen = (flaeche > 0) == (L.Seite == 1);
    const nt::TZugNaehe naehe(wand.Linie);
    const nt::TPolygonInnen imTeil(wand.Linie);
    std::vector<nt::TP> tiefe = L.Bahn.Eintauchen;
    for (std::size_t i = 0; i < L.Bahn.Punkte.size(); ++i)
        if (L.Bahn.Luft[i] == 0)
            tiefe.push_back(L.Bahn.Punkte[i]);
    int fehler = 0;
    for (const nt::TP& p : tiefe) {
        const double d = naehe.Abstand(p);
        if ((d < R - 0.01 || imTeil.Innen(p) != innen) && fehler++ < 3)
            ADD_FAILURE() << "tool in the part at " << p.X << " " << p.Y << " (" << d << " from the wall)";
    }
}

} // namespace engstellen_test

using namespace engstellen_test;

// A pocket whose offset for the tool falls apart at a neck narrower than the tool, written "als
// G40": the band goes round the larger region (of equal ones the one farther left) and the tool
// never passes the neck. The program still cuts that region, cleanly, and Start's warnings name the
// contour once with the wall left standing behind the neck: where the stretch begins and ends (at
// the neck, along the contour), and its point farthest from the tool, which the tool indeed never
// reaches. Every wall of the region cut is reached, none beyond the neck. With each entry in the
// middle, each lead-in method and each answer to the tool-diameter question; also picked in the
// region left out, with the job duplicated (warned once), and for two bores that overlap. (The
// walls that "Anpassen" moves are measured by the tests of the adjustment; here only its warning.)
TEST(KonturDokument, ANeckNarrowerThanTheToolIsWarnedWithTheWallLeftStanding)
{
    struct Fall {
        const char* Name;
        TEngstellenAuftrag Auftrag;
        double Von, Bis, Y; // the neck runs from X Von to X Bis at height Y; the region at its left is cut
        bool MitFrage;      // the tool-diameter question is asked
    };
    std::vector<Fall> faelle;
    for (const int knopf : {kn::G41M, kn::G42M})
        for (const int einschwenk : {0, 1, 2, 3}) {
            for (const int antwort : {mr::Zweiter, mr::Erster})
                faelle.push_back({"dumbbell, channel 4, corners r2",
                                  {"dxf/platte_engstellen.dxf", {20, 11}, "T6", knopf, einschwenk, true, antwort},
                                  30, 40, 20, true});
            faelle.push_back({"dumbbell, channel 4, sharp corners",
                              {"dxf/platte_engstellen.dxf", {20, 78}, "T6", knopf, einschwenk}, 30, 40, 87, false});
            faelle.push_back({"two bores r5, 9 apart",
                              {"dxf/platte_engstellen.dxf", {80, 15.5}, "T6", knopf, einschwenk}, 84.5, 84.5, 20,
                              false});
        }
    faelle.push_back({"dumbbell, picked in the right square", {"dxf/platte_engstellen.dxf", {50, 11}}, 30, 40, 20,
                      true});
    faelle.push_back({"dumbbell, duplicated",
                      {"dxf/platte_engstellen.dxf", {20, 11}, "T6", kn::G41M, 0, true, mr::Zweiter, 1}, 30, 40, 20,
                      true});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.Name) + ", button " + std::to_string(f.Auftrag.Knopf) + ", lead-in " +
                     std::to_string(f.Auftrag.Einschwenk) + ", answer " + std::to_string(f.Auftrag.Antwort));
        const TEngstellenLauf l = StarteEngstellenAuftrag(f.Auftrag);
        ASSERT_NE(l.Selektion, nullptr);
        EXPECT_EQ(std::any_of(l.Frage->Fragen.begin(), l.Frage->Fragen.end(),
                              [](const tt::TFrage& q) { return q.Knoepfe.front() == "Anpassen"; }),
                  f.MitFrage);
        ASSERT_TRUE(l.Schneidet) << l.Warnungen;
        ASSERT_EQ(l.Engstellen.size(), 1u) << l.Warnungen;
        const std::string& w = l.Engstellen.front();
        EXPECT_NE(w.find("Ebene 1 die Kontur Nr. 1 ,"), std::string::npos) << w;
        EXPECT_NE(w.find("Durchmesser 6.00 mm"), std::string::npos) << w;
        EXPECT_NE(w.find("die Wand dahinter wird nicht bearbeitet!"), std::string::npos) << w;

        const double r = 3;
        ASSERT_TRUE(l.Bahn.Fehler.empty()) << l.Bahn.Fehler.front();
        ASSERT_FALSE(l.Bahn.Punkte.empty());
        const nt::TZugNaehe bahnNaehe(l.Bahn.Punkte, &l.Bahn.Luft);
        const std::vector<nt::TP> ort = GenanntePunkte(w.substr(w.find(Engstelle)));
        ASSERT_EQ(ort.size(), 3u) << w;
        // Begins and ends at the neck, through a wall point beyond it far from the tool.
        const auto zurEngstelle = [&](const nt::TP& p) {
            return nt::StreckenAbstand(p, {f.Von, f.Y}, {f.Bis, f.Y});
        };
        EXPECT_LT(zurEngstelle(ort[0]), 4) << w;
        EXPECT_LT(zurEngstelle(ort[2]), 4) << w;
        EXPECT_GT(bahnNaehe.Abstand(ort[1]), r + 5) << w;
        if (f.Auftrag.Antwort == mr::Erster)
            continue;
        EXPECT_GT(ort[1].X, f.Bis) << w;

        KeinSchnittInsTeil(l, r);
        const TWand wand = WandVon(l.Kontur, l.Seite, r);
        const nt::TZugNaehe wandNaehe(wand.Linie);
        for (const nt::TP& p : ort)
            EXPECT_LT(wandNaehe.Abstand(p), 0.01) << p.X << " " << p.Y << "\n" << w;
        // The region cut: each of its walls the tool fits against is reached; beyond the neck none.
        int stehen = 0, erreicht = 0;
        for (const nt::TP& p : wand.Erreichbar) {
            const double d = bahnNaehe.Abstand(p);
            if (p.X < f.Von && d > r + 0.01 && stehen++ < 3)
                ADD_FAILURE() << "wall left in the region cut at " << p.X << " " << p.Y;
            // (Picked beyond the neck, the lead-in goes down at the pick and touches the wall there.)
            const bool amEinstieg = nt::Abstand(p, f.Auftrag.Klick) < 2 * r + 1;
            if (p.X > f.Bis + r && d < r + 0.5 && !amEinstieg && erreicht++ < 3)
                ADD_FAILURE() << "wall reached beyond the neck at " << p.X << " " << p.Y;
        }
    }
}

// Contours that the tool goes round whole, or leaves out with a warning of their own, get no word
// about a neck: a neck wider than the tool, small inner fillets, sharp inner corners, a pocket
// barely wider than the tool, a hole, outer contours. Each one cut is cut cleanly with every wall
// the tool fits against reached. Written "als G40" and, where a control compensates, under G41/G42.
TEST(KonturDokument, ContoursTheToolGoesRoundWholeGetNoWordAboutANeck)
{
    struct Fall {
        const char* Name;
        TEngstellenAuftrag Auftrag;
        bool Geschnitten;
    };
    const char* const e = "dxf/platte_engstellen.dxf";
    const char* const rund = "dxf/platte_taschen_rundungen.dxf";
    const Fall faelle[] = {
        {"dumbbell, channel 7", {e, {20, 56}}, true},
        {"dumbbell, channel 7, right", {e, {20, 56}, "T6", kn::G42M}, true},
        {"dumbbell, channel 7, sharp corners", {e, {130, 61}}, true},
        {"two bores r5, 6 apart", {e, {80, 55.5}}, true},
        {"two bores r5, 6 apart, tangential lead-in", {e, {80, 55.5}, "T6", kn::G41M, 3}, true},
        {"pocket 30 x 20, sharp corners", {e, {120, 11}}, true},
        {"pocket 8 x 40", {e, {109, 51}}, true},
        {"hole 20", {e, {160, 20.5}}, true},
        {"plate, outside", {e, {100, -1}}, true},
        {"plate, outside, right", {e, {100, -1}, "T6", kn::G42M}, true},
        {"pocket 40 x 30, corners r2", {rund, {40, 21}}, true},
        {"pocket 50 x 50, corners r4, tool 10", {rund, {105, 21}, "T10"}, true},
        {"L-shaped part, inner corner r2, outside", {"dxf/l_teil_innenrundung.dxf", {30, -1}}, true},
        {"slot 5 wide", {rund, {165, 48}}, false},
        {"dumbbell, channel 4, G41", {e, {20, 11}, "T6", kn::G41M, 0, false}, false},
        {"pocket 30 x 20, G41", {e, {120, 11}, "T6", kn::G41M, 0, false}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const TEngstellenLauf l = StarteEngstellenAuftrag(f.Auftrag);
        ASSERT_NE(l.Selektion, nullptr);
        EXPECT_TRUE(l.Engstellen.empty()) << l.Warnungen;
        EXPECT_EQ(l.Schneidet, f.Geschnitten) << l.Warnungen;
        if (!f.Geschnitten) {
            EXPECT_NE(l.Warnungen.find("Die Kontur wird nicht bearbeitet!"), std::string::npos) << l.Warnungen;
            continue;
        }
        if (f.Auftrag.AlsG40)
            nt::PruefeBahn(l.Bahn, l.Kontur, l.Seite, std::string(f.Auftrag.Werkzeug) == "T10" ? 5 : 3);
    }
}

// Under G41/G42 the control offsets every element by the tool radius and joins the offsets: through
// a neck narrower than the tool that path comes nearer than the radius to the wall across the neck
// (2 mm into the channel of the dumbbell, 1.6 mm into the cusp of the bores). Such a contour is left
// out, with every entry and lead-in, and Start's warning names the contour, the tool, the wall behind
// the neck (from the neck round to the neck, through a point far beyond it, all on the drawn wall)
// and the remedies; no other warning. The remedies cut it: a tool narrower than the neck goes round
// the whole contour with the control's offset, reaching every wall and cutting into none; "als G40"
// cuts the contour up to the neck, cleanly, and warns of the wall left standing. A duplicated job is
// left out in every copy and warned once.
TEST(KonturDokument, UnderCompensationANeckNarrowerThanTheToolLeavesTheContourOut)
{
    struct Fall {
        const char* Name;
        nt::TP Klick;
        double Von, Bis, Y; // the neck runs from X Von to X Bis at height Y
    };
    const Fall faelle[] = {
        {"dumbbell, channel 4, sharp corners", {20, 78}, 30, 40, 87},
        {"two bores r5, 9 apart", {80, 15.5}, 84.5, 84.5, 20},
    };
    const char* const e = "dxf/platte_engstellen.dxf";
    for (const Fall& f : faelle)
        for (const int knopf : {kn::G41M, kn::G42M, kn::G41B, kn::G42B})
            for (const int einschwenk : {0, 1, 2, 3}) {
                SCOPED_TRACE(std::string(f.Name) + ", button " + std::to_string(knopf) + ", lead-in " +
                             std::to_string(einschwenk));
                const TEngstellenLauf l = StarteEngstellenAuftrag({e, f.Klick, "T6", knopf, einschwenk, false});
                ASSERT_NE(l.Selektion, nullptr);
                EXPECT_FALSE(l.Schneidet) << l.Warnungen;
                ASSERT_EQ(l.Start.Lauf.Warnungen.size(), 1u) << l.Warnungen;
                ASSERT_EQ(l.Engstellen.size(), 1u) << l.Warnungen;
                const std::string& w = l.Engstellen.front();
                EXPECT_NE(w.find("Ebene 1 die Kontur Nr. 1 ,"), std::string::npos) << w;
                EXPECT_NE(w.find("Das Werkzeug (Durchmesser 6.00 mm) passt nicht durch eine Engstelle der Kontur; mit "
                                 "Radiuskorrektur schneidet die Steuerung dort in das Teil!"),
                          std::string::npos)
                    << w;
                // Entered in the middle, "als G40" cuts up to the neck and a narrower tool cuts it all;
                // entered at a corner, where the leads of "als G40" may not fit, others.
                EXPECT_NE(w.find(knopf == kn::G41M || knopf == kn::G42M
                                     ? "Die Kontur wird nicht bearbeitet! (Abhilfe: \"als G40\" (die Kontur dazu neu "
                                       "selektieren; bearbeitet die Kontur bis zur Engstelle) oder das Werkzeug T"
                                     : "Die Kontur wird nicht bearbeitet! (Abhilfe: "),
                          std::string::npos)
                    << w;
                const std::size_t hinter = w.find("Hinter der Engstelle liegt die Wand von X= ");
                ASSERT_NE(hinter, std::string::npos) << w;
                const std::vector<nt::TP> ort = GenanntePunkte(w.substr(hinter));
                ASSERT_EQ(ort.size(), 3u) << w;
                const auto zurEngstelle = [&](const nt::TP& p) {
                    return nt::StreckenAbstand(p, {f.Von, f.Y}, {f.Bis, f.Y});
                };
                EXPECT_LT(zurEngstelle(ort[0]), 4) << w;
                EXPECT_LT(zurEngstelle(ort[2]), 4) << w;
                EXPECT_GT(ort[1].X, f.Bis + 5) << w;
                const TWand wand = WandVon(l.Kontur, l.Seite, 3);
                const nt::TZugNaehe wandNaehe(wand.Linie);
                for (const nt::TP& p : ort)
                    EXPECT_LT(wandNaehe.Abstand(p), 0.01) << p.X << " " << p.Y << "\n" << w;

                if (knopf == kn::G41B || knopf == kn::G42B)
                    continue; // entered at a corner of the contour, which no lead of these fits beside
                // A tool narrower than the neck.
                const TEngstellenLauf schmal = StarteEngstellenAuftrag({e, f.Klick, "T3", knopf, einschwenk, false});
                EXPECT_TRUE(schmal.Start.Lauf.Warnungen.empty()) << schmal.Warnungen;
                ASSERT_TRUE(schmal.Schneidet) << schmal.Warnungen;
                nt::PruefeBahn(schmal.Bahn, schmal.Kontur, schmal.Seite, 1.5);
                // "als G40".
                const TEngstellenLauf alsG40 = StarteEngstellenAuftrag({e, f.Klick, "T6", knopf, einschwenk, true});
                ASSERT_TRUE(alsG40.Schneidet) << alsG40.Warnungen;
                ASSERT_EQ(alsG40.Engstellen.size(), 1u) << alsG40.Warnungen;
                EXPECT_NE(alsG40.Engstellen.front().find("die Wand dahinter wird nicht bearbeitet!"), std::string::npos)
                    << alsG40.Engstellen.front();
                KeinSchnittInsTeil(alsG40, 3);
            }
    // A job duplicated: no copy is cut, and the contour is named once.
    const TEngstellenLauf l = StarteEngstellenAuftrag({e, {20, 78}, "T6", kn::G41M, 0, false, mr::Zweiter, 1});
    EXPECT_FALSE(l.Schneidet) << l.Warnungen;
    EXPECT_EQ(l.Start.Lauf.Warnungen.size(), 1u) << l.Warnungen;
    EXPECT_EQ(l.Engstellen.size(), 1u) << l.Warnungen;
}

// The contours a compensating control takes round without cutting into the part are written under
// G41 and G42 as before, with every entry and lead-in, and get no word about a neck: a channel
// wider than the tool, two bores whose neck the tool passes, plain pockets, a hole, the plate's
// outline, and the dumbbell above with a tool narrower than its neck. Each is cut
// as the control moves the tool: nothing cut into the part, every wall the tool fits against
// reached. (Entered at a corner of a pocket no lead fits, as before; the dumbbell with rounded
// corners smaller than the tool is left out for them, as before, whatever the answer to the
// tool-diameter question.) A band built for a larger tool
// than the one the table now names proves nothing about a neck: the pocket is written as before.
TEST(KonturDokument, UnderCompensationContoursTheToolPassesAreWrittenAsBefore)
{
    struct Fall {
        const char* Name;
        nt::TP Klick;
        const char* Werkzeug;
        bool AmEckeOhneFuehrung; // entered at a corner (buttons B), no lead fits: left out
        bool Geschnitten = true;
        const char* DurchmesserNachher = nullptr;
        int Antwort = mr::Zweiter; // to the tool-diameter question
    };
    const Fall faelle[] = {
        {"dumbbell, channel 7, sharp corners", {130, 61}, "T6", true},
        {"two bores r5, 6 apart", {80, 55.5}, "T6", false},
        {"pocket 30 x 20, sharp corners", {120, 11}, "T6", true},
        {"pocket 8 x 40", {109, 51}, "T6", true},
        {"hole 20", {160, 20.5}, "T6", false},
        {"plate, outside", {100, -1}, "T6", false},
        {"dumbbell, channel 4, sharp corners, tool 3", {20, 78}, "T3", true},
        {"dumbbell, channel 7, corners r2, Ignorieren", {20, 56}, "T6", false, false},
        {"dumbbell, channel 7, corners r2, Anpassen", {20, 56}, "T6", false, false, nullptr, mr::Erster},
        {"pocket 30 x 20, tool 6 now 5 in the table", {120, 11}, "T6", true, true, "5"},
    };
    const char* const e = "dxf/platte_engstellen.dxf";
    for (const Fall& f : faelle)
        for (const int knopf : {kn::G41M, kn::G42M, kn::G41B, kn::G42B})
            for (const int einschwenk : {0, 1, 2, 3}) {
                SCOPED_TRACE(std::string(f.Name) + ", button " + std::to_string(knopf) + ", lead-in " +
                             std::to_string(einschwenk));
                TEngstellenAuftrag a{e, f.Klick, f.Werkzeug, knopf, einschwenk, false, f.Antwort};
                a.DurchmesserNachher = f.DurchmesserNachher;
                const TEngstellenLauf l = StarteEngstellenAuftrag(a);
                ASSERT_NE(l.Selektion, nullptr);
                EXPECT_TRUE(l.Engstellen.empty()) << l.Warnungen;
                const bool amEnde = knopf == kn::G41B || knopf == kn::G42B;
                const bool geschnitten = f.Geschnitten && !(amEnde && f.AmEckeOhneFuehrung);
                EXPECT_EQ(l.Schneidet, geschnitten) << l.Warnungen;
                if (!l.Schneidet) {
                    EXPECT_NE(l.Warnungen.find("Die Kontur wird nicht bearbeitet!"), std::string::npos) << l.Warnungen;
                    continue;
                }
                const double r = std::stod(f.DurchmesserNachher != nullptr ? f.DurchmesserNachher : f.Werkzeug + 1) / 2;
                nt::PruefeBahn(l.Bahn, l.Kontur, l.Seite, r);
            }
}

// Holes hardly wider than the tool (10 mm), entered in the middle or at the start, with each
// lead-in, written "als G40" and under G41/G42. Where the tool fits the hole and its lead fits, it is
// cut, with no warning, the tool centre going round the drawn wall at the tool radius; "als G40"
// entered at the start goes round the circle the hole leaves the tool centre as well, as entered in
// the middle. Where it is left out, the warning names the tool and, where it names the hole, its
// drawn diameter; a hole narrower than the tool is left out whatever the entry. A tool made as wide
// as the hole after the pick leaves the tool centre no circle: left out, the hole named as drawn.
TEST(KonturDokument, HolesHardlyWiderThanTheToolAreCutOrLeftOutNamingTheirDrawnSize)
{
    namespace ew = veltocam::nc::einschwenk;
    struct Loch {
        double R;
        double X;
        const char* Durchmesser;        // as the warnings write it
        std::vector<int> FuehrungAlsG40; // the lead-ins whose moves keep out of the wall "als G40"
    };
    const Loch loecher[] = {{4.9, 30, "9.80", {}},
                            {5.05, 70, "10.10", {ew::GeradeTangential}},
                            {5.3, 110, "10.60", {ew::GeradeBogenEng, ew::GeradeTangential}},
                            {6, 150, "12.00", {ew::Gerade, ew::GeradeBogenEng, ew::GeradeTangential}}};
    const std::string nirgends = "Das Werkzeug (Durchmesser 10.00 mm) passt nirgends in die Kontur";
    const std::string fuehrungAlsG40 =
        "Die Ein- oder Ausfahrt ohne Radiuskorrektur (als G40) schneidet mit dem Werkzeug (Durchmesser 10.00 mm) in "
        "das Teil!";
    const std::string fuehrungG41 = "Keine Ein- oder Ausfahrt mit Radiuskorrektur passt neben die Kontur, ohne dass "
                                    "das Werkzeug (Durchmesser 10.00 mm) in das Teil schneidet";
    for (const Loch& h : loecher)
        for (const bool alsG40 : {true, false})
            for (const int knopf : {kn::G41M, kn::G41B, kn::G42M, kn::G42B})
                for (const int einschwenk : {0, 1, 2, 3}) {
                    SCOPED_TRACE("hole r" + std::to_string(h.R) + (alsG40 ? ", als G40" : ", compensated") +
                                 ", button " + std::to_string(knopf) + ", lead-in " + std::to_string(einschwenk));
                    // Compensated, only the tangential lead, which lowers the tool beside the wall, fits.
                    const bool fuehrungPasst =
                        alsG40 ? std::count(h.FuehrungAlsG40.begin(), h.FuehrungAlsG40.end(), einschwenk) > 0
                               : einschwenk == ew::GeradeTangential;
                    std::string warnung;
                    if (h.R < 5)
                        warnung = alsG40 ? nirgends
                                         : "Das Werkzeug (Durchmesser 10.00 mm) passt nicht in den Bogen (Durchmesser " +
                                               std::string(h.Durchmesser) + " mm), die Werkzeugbahn verschwindet!";
                    else if (!fuehrungPasst)
                        warnung = alsG40 ? fuehrungAlsG40
                                  : knopf == kn::G41M || knopf == kn::G42M
                                      ? fuehrungG41
                                      : "Die Bohrung (Durchmesser " + std::string(h.Durchmesser) +
                                            " mm) ist zu klein, um das Werkzeug (Durchmesser 10.00 mm) mit "
                                            "Radiuskorrektur einzufahren!";
                    const TEngstellenLauf l = StarteEngstellenAuftrag(
                        {"dxf/platte_loecher_werkzeugnah.dxf", {h.X + h.R, 50}, "T10", knopf, einschwenk, alsG40});
                    ASSERT_NE(l.Selektion, nullptr);
                    if (!warnung.empty()) {
                        EXPECT_FALSE(l.Schneidet) << l.Warnungen;
                        ASSERT_EQ(l.Start.Lauf.Warnungen.size(), 1u) << l.Warnungen;
                        EXPECT_NE(l.Warnungen.find("Ebene 1 die Kontur Nr. 1 ,"), std::string::npos) << l.Warnungen;
                        EXPECT_NE(l.Warnungen.find(warnung), std::string::npos) << l.Warnungen;
                        EXPECT_NE(l.Warnungen.find("Die Kontur wird nicht bearbeitet!"), std::string::npos)
                            << l.Warnungen;
                        continue;
                    }
                    EXPECT_TRUE(l.Start.Lauf.Warnungen.empty()) << l.Warnungen;
                    ASSERT_TRUE(l.Schneidet) << l.Warnungen;
                    nt::PruefeBahn(l.Bahn, l.Kontur, l.Seite, 5);
                }

    TEngstellenAuftrag breiter{"dxf/platte_loecher_werkzeugnah.dxf", {115.3, 50}, "T10", kn::G41B,
                               ew::GeradeTangential, true};
    breiter.DurchmesserNachher = "10.6";
    const TEngstellenLauf l = StarteEngstellenAuftrag(breiter);
    EXPECT_FALSE(l.Schneidet) << l.Warnungen;
    ASSERT_EQ(l.Start.Lauf.Warnungen.size(), 1u) << l.Warnungen;
    EXPECT_NE(l.Warnungen.find("Das Werkzeug (Durchmesser 10.60 mm) passt nicht in den Bogen (Durchmesser 10.60 mm), "
                               "die Werkzeugbahn verschwindet!"),
              std::string::npos)
        << l.Warnungen;
}

// Under G41/G42 the control takes a line's offset up where the line starts and runs it up to its
// crossing with the offset beyond an inner corner. A step beside an outer corner shorter than that
// (2 mm between the outer corner and the inner one of an outline with corners r5, for the 6 mm tool;
// 4 mm for the 10 mm tool) leaves nothing of the offset: the control cannot follow the step and cut
// 3 mm into the part beside it. Such a contour is left out, picked outside or inside the outline,
// with every entry and lead-in, and Start's warning names the contour, the tool and the remedies; no
// other warning. The remedies cut it cleanly: the largest tool of the table that passes (a tool
// just as wide as the step does not: the control refuses the corner it cannot reach into) goes
// round the whole contour with the control's offset; "als G40" goes round the step. A step the tool
// can follow is written under G41/G42 as before and cut cleanly.
TEST(KonturDokument, UnderCompensationAStepShorterThanTheToolCanFollowLeavesTheContourOut)
{
    const char* const stufe = "Durchmesser %) erreicht die Kante zwischen einer Au\xDF" "en- und einer Innenecke nicht; "
                              "mit Radiuskorrektur kann die Steuerung der Stufe nicht folgen und schneidet in das Teil!";
    struct Fall {
        const char* Name;
        nt::TP Klick;
        const char* Werkzeug;
        const char* Durchmesser;  // as the warning names the tool; nullptr: the contour is cut
        const char* Kleiner;      // the largest tool of the table that cuts it, as the warning names it
    };
    const Fall faelle[] = {
        {"step 2, outside", {40, -1}, "T6", "6.00", "T3 (Durchmesser 3.00 mm)"},
        {"step 2, inside", {40, 1}, "T6", "6.00", "T3 (Durchmesser 3.00 mm)"},
        {"step 4, outside, tool 10", {140, -1}, "T10", "10.00", "T6 (Durchmesser 6.00 mm)"},
        {"step 4, outside", {140, -1}, "T6", nullptr, nullptr},
        {"step 4, inside", {140, 1}, "T6", nullptr, nullptr},
    };
    const char* const datei = "dxf/teile_stufe_aussen.dxf";
    const auto radius = [](const char* Werkzeug) { return std::stod(Werkzeug + 1) / 2; };
    for (const Fall& f : faelle)
        for (const int knopf : {kn::G41M, kn::G42M, kn::G41B, kn::G42B})
            for (const int einschwenk : {0, 1, 2, 3}) {
                SCOPED_TRACE(std::string(f.Name) + ", button " + std::to_string(knopf) + ", lead-in " +
                             std::to_string(einschwenk));
                const TEngstellenLauf l = StarteEngstellenAuftrag({datei, f.Klick, f.Werkzeug, knopf, einschwenk, false});
                ASSERT_NE(l.Selektion, nullptr);
                if (f.Durchmesser == nullptr) {
                    EXPECT_TRUE(l.Start.Lauf.Warnungen.empty()) << l.Warnungen;
                    ASSERT_TRUE(l.Schneidet) << l.Warnungen;
                    nt::PruefeBahn(l.Bahn, l.Kontur, l.Seite, radius(f.Werkzeug));
                    continue;
                }
                EXPECT_FALSE(l.Schneidet) << l.Warnungen;
                EXPECT_EQ(l.Start.Lauf.Warnungen.size(), 1u) << l.Warnungen;
                const std::string w = l.Warnungen;
                EXPECT_NE(w.find("Ebene 1 die Kontur Nr. 1 , Objekt(Gerade)"), std::string::npos) << w;
                std::string text = stufe;
                text.replace(text.find('%'), 1, std::string(f.Durchmesser) + " mm");
                EXPECT_NE(w.find("Das Werkzeug (" + text), std::string::npos) << w;
                EXPECT_NE(w.find("Die Kontur wird nicht bearbeitet! (Abhilfe: \"als G40\" (die Kontur dazu neu "
                                 "selektieren) oder das Werkzeug " +
                                 std::string(f.Kleiner) + ")"),
                          std::string::npos)
                    << w;

                // The tool named.
                const std::string kleinerWz(f.Kleiner, 2);
                const TEngstellenLauf kleiner =
                    StarteEngstellenAuftrag({datei, f.Klick, kleinerWz.c_str(), knopf, einschwenk, false});
                EXPECT_TRUE(kleiner.Start.Lauf.Warnungen.empty()) << kleiner.Warnungen;
                ASSERT_TRUE(kleiner.Schneidet) << kleiner.Warnungen;
                nt::PruefeBahn(kleiner.Bahn, kleiner.Kontur, kleiner.Seite, radius(kleinerWz.c_str()));
                // "als G40".
                const TEngstellenLauf alsG40 = StarteEngstellenAuftrag({datei, f.Klick, f.Werkzeug, knopf, einschwenk, true});
                ASSERT_TRUE(alsG40.Schneidet) << alsG40.Warnungen;
                KeinSchnittInsTeil(alsG40, radius(f.Werkzeug));
            }
}

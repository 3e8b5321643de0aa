#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "nc/reader/tool_outline.h"
#include "nc/writer/program_start.h"
#include "platform/utilities.h"
#include "toolpath/cnc_types.h"
#include "writer_host.h"

using namespace veltocam;
using namespace veltocam::nc;
using namespace veltocam::nc::test;
namespace ct = drawing::cnc_entity_type;
using V = std::vector<std::string>;

namespace veltocam::nc::test {

struct TStartFenster : INCStartFenster {
    std::vector<std::string> Editor;
    void WarnungenImEditor(const std::string& Text) override { Editor.push_back(Text); }
};

// A host whose language text of one number fails, to break a run half-way.
struct TBrechendeRueckfrage : toolpath::test::TestRueckfrage {
    int Bruch = -1;
    std::string GetSprachText(int Nummer, const std::string& Deutsch) const override
    {
        if (Nummer == Bruch)
            throw std::runtime_error("Abbruch beim Schreiben");
        return Deutsch;
    }
};

struct ProgrammStart : Schreiber {
    TNCStartEinstellungen St;
    drawing::TEbenenListe Ebenen;
    drawing::TDxf Bild;
    TStartFenster Fenster;
    TBrechendeRueckfrage Rueck;
    toolpath::TWerkzeugbahnUmgebung Umgebung;
    TWerkzeugkontur Umriss;
    std::string LeseStartWerkzeug = "T1"; // the reader's tool before the first tool change

    ProgrammStart()
    {
        Kontur.ZEditPlattenStearke = 20;
        E.ZEditEndtiefe = 18;
        E.Memo1Werkz = {"M6 T0"};
        Werkzeuge.StringGridW.push_back({"Schlicht", "T3", "4", "15000", "200", "600", "1", "2"});
    }

    // A level from 20 down to 18 with that roughing tool and a path of one selection.
    TEbeneData& Neu(const std::string& Schrupp, TEntityListe Bahn_)
    {
        Ebenen.push_back(Ebene(20, 18, 2, 1));
        TEbeneData& e = *Ebenen.back();
        e.Werkzeug[0] = Schrupp;
        Selektion(e, drawing::kontur_type::G40, std::move(Bahn_));
        return e;
    }

    static void Schlichten(TEbeneData& E_, const std::string& Werkzeug)
    {
        E_.Werkzeug[1] = Werkzeug;
        E_.WerkzeugAktiv[1] = 1;
        E_.ZustellTiefe[1] = 2;
        E_.Zustellungen[1] = 1;
        TSelectListData& s = *E_.Selektionen.back();
        auto kopie = std::make_unique<drawing::EntryListCNC>();
        for (const auto& el : *s.CNCListe[0])
            kopie->push_back(std::make_unique<TIntDxfEntity>(*el));
        s.CNCListe[1] = std::move(kopie);
    }

    static TEntityListe Strecke() { return Liste(Bahn(Linie(0, 0, 10, 0), ct::LinieG40)); }

    TNCStartErgebnis Lauf()
    {
        TNCStart start(NC, Kontur, E, St, &Werkzeuge, &Rueck, &Fenster);
        TNCLeseEinstellungen l;
        l.PlattenStaerke = Kontur.ZEditPlattenStearke;
        l.WerkzeugName = LeseStartWerkzeug;
        l.WerkzeugWert = [this](const std::string& Wz, const std::string& Spalte) {
            for (std::size_t k = 0; k < Werkzeuge.StringGridW[0].size(); ++k)
                if (Werkzeuge.StringGridW[0][k] == Spalte)
                    return platform::StrToFloatSicher(Werkzeuge.GetWerkzeugWert(Wz, static_cast<int>(k)));
            return drawing::Extended(0);
        };
        TNCInterpreter leser(NC, l, &Rueck);
        Umgebung.Werkzeuge = &Werkzeuge;
        Umgebung.Rueckfrage = &Rueck;
        Umriss.Umgebung = &Umgebung;
        leser.Werkzeugkontur = &Umriss;
        return start.DXFnachNCPClick(Ebenen, leser, Bild);
    }

    static V Mit(const V& Zeilen, const std::string& Teil)
    {
        V r;
        for (const std::string& z : Zeilen)
            if (z.find(Teil) != std::string::npos)
                r.push_back(z);
        return r;
    }
};

} // namespace veltocam::nc::test

// Groups are runs of consecutive levels with one tool: A, B, A changes the tool three times;
// a level finished with its roughing tool is finished inside the roughing group.
TEST_F(ProgrammStart, WerkzeugGruppenUndWechsel)
{
    Neu("T1", Strecke());
    Neu("T2", Strecke());
    Neu("T1", Strecke());
    EXPECT_EQ(Mit(Lauf().Zeilen, "M6"), (V{"M6 T1", "M6 T2", "M6 T1"}));

    Ebenen.clear();
    Schlichten(Neu("T1", Strecke()), "T1");
    Schlichten(Neu("T1", Strecke()), "T3");
    const V z = Lauf().Zeilen;
    EXPECT_EQ(Mit(z, "M6"), (V{"M6 T1", "M6 T3"}));
    EXPECT_EQ(Mit(z, "Beginn -----").size(), 0u); // comments are off in this set-up
    E.CheckBoxBALI = true;
    const V k = Mit(Lauf().Zeilen, "werkzeug  Beginn");
    EXPECT_EQ(k, (V{"(---------- Ebene 1  Schruppwerkzeug  Beginn -----)",
                    "(---------- Ebene 1  Schlichtwerkzeug  Beginn -----)",
                    "(---------- Ebene 2  Schruppwerkzeug  Beginn -----)",
                    "(---------- Ebene 2  Schlichtwerkzeug  Beginn -----)"}));
}

// Duplication copies: only with both switches, moved by column and row, less the general offsets.
TEST_F(ProgrammStart, DuplizierungenMitIhrenVersaetzen)
{
    Neu("T1", Strecke());
    St.ZEditOffsetX = 1;
    E.SpinEditW7A = 2;
    E.ZEditW7X = 100;
    E.ZEditW7Y = 50;
    struct Fall {
        bool W7, W7S;
        int Spalten;
        std::vector<std::pair<double, double>> Starts;
    };
    const Fall faelle[] = {{false, true, 1, {{-1, 0}}},
                           {true, false, 1, {{-1, 0}}},
                           {true, true, 1, {{-1, 0}, {-1, 50}, {-1, 100}}},
                           {true, true, 2, {{-1, 0}, {99, 0}, {-1, 50}}}};
    for (const Fall& f : faelle) {
        E.CheckBoxW7 = f.W7;
        St.CheckBoxW7S = f.W7S;
        E.SpinEditW7S = f.Spalten;
        Lauf();
        std::vector<std::pair<double, double>> starts;
        for (const auto& e : Bild.Elemente)
            if (e->Typ == ct::LinieG40 && std::fabs(static_cast<double>(e->P2.X - e->P1.X) - 10) < 1e-6)
                starts.emplace_back(static_cast<double>(e->P1.X), static_cast<double>(e->P1.Y));
        EXPECT_EQ(starts, f.Starts) << f.W7 << f.W7S << f.Spalten;
    }
}

TEST(Satznummern, VorlageAusnahmenUndAlleZeilen)
{
    V z(20, "N?? G1 X1");
    z.insert(z.begin() + 3, "%");
    NummeriereSaetze(z, "N??", 5, 5, true, "%");
    EXPECT_EQ(z[0], "N05 G1 X1");
    EXPECT_EQ(z[3], "%");
    EXPECT_EQ(z[19], "N95 G1 X1");
    EXPECT_EQ(z[20], "N100 G1 X1");

    V b{"N?: G0 X0", "(Kommentar)", "N?: G1 X1"};
    NummeriereSaetze(b, "N?:", 10, 10, false, "%");
    EXPECT_EQ(b, (V{"N10: G0 X0", "(Kommentar)", "N20: G1 X1"}));
    NummeriereSaetze(b, "N? ", 1, 1, true, "%,(");
    EXPECT_EQ(b, (V{"N1 N10: G0 X0", "(Kommentar)", "N2 N20: G1 X1"}));
    // Without "?" there is no place for the number.
    V c{"G1 X1"};
    NummeriereSaetze(c, "N", 1, 1, true, "");
    EXPECT_EQ(c, V{"G1 X1"});
}

// The information lines follow the header; a tool missing from the tool table gives a line and a
// warning, shown at the end and opened in the editor unless "OK" is chosen.
TEST_F(ProgrammStart, InfozeilenUndWarnungen)
{
    E.Memo1KopfAktuell = {"%", "G90"};
    E.Memo1Werkz.clear();
    Neu("T9", Strecke());
    const TNCStartErgebnis r = Lauf();
    ASSERT_GT(r.Zeilen.size(), 4u);
    EXPECT_EQ(r.Zeilen[2], "(Plattenst\xE4rke       :   20.0000 mm)");
    EXPECT_EQ(r.Zeilen[3], "(Endtiefe            :   18.0000 mm)");
    EXPECT_EQ(Mit(r.Zeilen, "Werkzeug            :"), V{"(Werkzeug            : T9 Nicht in Werkzeugtabelle! )"});
    EXPECT_EQ(Mit(r.Zeilen, "Bearbeitungszeit ca.: ").size(), 1u);
    EXPECT_EQ(Mit(r.Zeilen, "X Abmessung Max     :   10.0000 mm").size(), 1u);
    ASSERT_EQ(r.Warnungen, V{"Werkzeug T9 nicht in Werkzeugtabelle gefunden!\r\n"});
    ASSERT_FALSE(Rueck.Fragen.empty());
    EXPECT_EQ(Rueck.Fragen.back().Knoepfe, (V{"OK", "Editor"}));
    EXPECT_EQ(Fenster.Editor, V{"Werkzeug T9 nicht in Werkzeugtabelle gefunden!\r\n"});

    Rueck.Antworten = {toolpath::modal_result::Erster};
    EXPECT_TRUE(Lauf().EditorGeoeffnet == false);
    EXPECT_EQ(Fenster.Editor.size(), 1u);

    St.CheckBoxZKopfInfo = false;
    const TNCStartErgebnis ohne = Lauf();
    EXPECT_TRUE(Mit(ohne.Zeilen, "Plattenst").empty());
    EXPECT_TRUE(ohne.Warnungen.empty());
}

// A failure half-way keeps the lines so far: they are numbered, read into the picture, the
// warnings are shown, and the failure is reported.
TEST_F(ProgrammStart, AbbruchBehaeltDasGeschriebene)
{
    E.Memo1Fuss = {"M30"};
    E.CheckBoxBALI = true;
    NC.Einstellungen.CheckBoxSchrittDAktiv = true;
    Neu("T9", Strecke());
    Rueck.Bruch = 290; // the footer comment
    const TNCStartErgebnis r = Lauf();
    EXPECT_EQ(r.Fehler, "Abbruch beim Schreiben");
    ASSERT_EQ(Rueck.Fehler.size(), 1u);
    EXPECT_TRUE(Mit(r.Zeilen, "M30").empty());
    EXPECT_FALSE(Mit(r.Zeilen, "N10 ").empty());
    EXPECT_TRUE(Mit(r.Zeilen, "N? ").empty());
    EXPECT_EQ(Fenster.Editor.size(), 1u);
    EXPECT_FALSE(Bild.Elemente.empty());
}

// A small job, from levels to the picture: the rectangle's corners where the tool path has them,
// its cutting time from the path length, and the time written into the header.
TEST_F(ProgrammStart, VomAuftragZumBild)
{
    Neu("T1", Liste(Bahn(Linie(0, 0, 40, 0), ct::LinieG40), Bahn(Linie(40, 0, 40, 30), ct::LinieG40),
                    Bahn(Linie(40, 30, 0, 30), ct::LinieG40), Bahn(Linie(0, 30, 0, 0), ct::LinieG40)));
    Neu("T2", Liste(Bahn(Linie(60, 10, 70, 10), ct::LinieG40)));
    NC.Einstellungen.CheckBoxSchrittDAktiv = true;
    St.CheckBoxCNCAusgabeGross = true;
    const TNCStartErgebnis r = Lauf();
    std::vector<std::pair<double, double>> enden;
    double schnittzeit = 0;
    for (const auto& e : Bild.Elemente)
        if (e->Typ == ct::LinieG40 && std::fabs(static_cast<double>(e->P1.Z - e->P2.Z)) < 1e-9 &&
            static_cast<double>(e->P2.Z) < 20) {
            enden.emplace_back(static_cast<double>(e->P2.X), static_cast<double>(e->P2.Y));
            schnittzeit += static_cast<double>(e->BreitenFaktor);
        }
    EXPECT_EQ(enden, (std::vector<std::pair<double, double>>{{40, 0}, {40, 30}, {0, 30}, {0, 0}, {70, 10}}));
    // 140 mm at F1000 and 10 mm at F800.
    EXPECT_NEAR(schnittzeit, 8.4 + 0.75, 1e-6);
    // Two tool changes of 8 s besides the cuts, plunges and rapids.
    EXPECT_GT(static_cast<double>(r.Bearbeitungszeit), schnittzeit + 16);
    EXPECT_NEAR(static_cast<double>(r.Bild.Bearbeitungszeit), static_cast<double>(r.Bearbeitungszeit), 1e-6);
    EXPECT_EQ(Mit(r.Zeilen, "BEARBEITUNGSZEIT CA.: " + BearbeitungszeitText(r.Bearbeitungszeit)).size(), 1u);
    EXPECT_EQ(Mit(r.Zeilen, "M6").size(), 2u);
    EXPECT_TRUE(r.Warnungen.empty());
    EXPECT_TRUE(Rueck.Fragen.empty());
    // The outline: the rectangle and the line with their bands.
    int konturen = 0, einzelne = 0;
    for (const auto& eb : Umriss.EbenenListCNC)
        for (const auto& s : eb->Selektionen) {
            if (s->Befehlstyp == drawing::kontur_type::Bohren)
                continue; // the plunges
            konturen += s->Art == toolpath::selektion_art::Kontur && s->WerkzeugBahnen[0] != nullptr;
            einzelne += s->Art == toolpath::selektion_art::Einzel && s->WerkzeugBahnen[0] != nullptr;
        }
    EXPECT_EQ(konturen, 1);
    EXPECT_EQ(einzelne, 1);
}

// End-position placeholders of the templates take the extents of what the program cuts.
TEST_F(ProgrammStart, EndpositionenWerdenErsetzt)
{
    E.Memo1Fuss = {"G0 X5 Y-2 (WERT-PLUS-X-MAX-ENDPOS)"};
    Neu("T1", Liste(Bahn(Linie(0, 0, 40, 0), ct::LinieG40), Bahn(Linie(40, 0, 40, 30), ct::LinieG40)));
    const TNCStartErgebnis r = Lauf();
    EXPECT_EQ(r.Zeilen.back(), "G0 X45.0000 Y-2");
}

TEST_F(ProgrammStart, AnhaengenNimmtNurSchnitteAuf)
{
    TNCLeseEinstellungen l;
    TNCInterpreter leser(NC, l);
    ErstelleNCPBild(Bild, {"G0 X0 Y0 Z5", "G1 X10 Y0 Z-1 F1000"}, leser, false);
    ASSERT_EQ(Bild.Elemente.size(), 2u);
    Bild.Anhaengen = 1;
    ErstelleNCPBild(Bild, {"G0 X0 Y0 Z5", "G1 Z-1 F100", "G1 X0 Y20", "G2 X20 Y0 R20", "(Beschriftung Beginn)",
                           "G1 X50 Y50", "(Beschriftung Ende)"},
                    leser, false);
    ASSERT_EQ(Bild.Elemente.size(), 4u);
    EXPECT_EQ(Bild.Elemente[2]->Typ, ct::LinieG40);
    EXPECT_EQ(Bild.Elemente[3]->Typ, ct::BogenG2G40);
    EXPECT_NE(Bild.Elemente[2]->Kennung, 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(Bild.Elemente[3]->P2.X), 20);
}

// With X negated the program carries -X, and the picture of the final text shows the part where
// the tool paths have it.
TEST_F(ProgrammStart, AchsenNegationImTextNichtImBild)
{
    NC.Einstellungen.CheckBoxXAchseNegativ = true;
    Neu("T1", Strecke());
    const TNCStartErgebnis r = Lauf();
    EXPECT_EQ(Mit(r.Zeilen, "G1 X-10.0000").size(), 1u);
    bool gefunden = false;
    for (const auto& e : Bild.Elemente)
        if (e->Typ == ct::LinieG40 && std::fabs(static_cast<double>(e->P2.X) - 10) < 1e-9)
            gefunden = true;
    EXPECT_TRUE(gefunden);
}

// Arcs keep their turning from the tool path through the program into the picture: G2 for a
// clockwise arc, G3 for a counter-clockwise one, centre, radius and the side the arc bulges to,
// with I/J and with R (a negative R for the arcs over 180 degrees); each arc takes its length at
// the feed as its time.
TEST_F(ProgrammStart, BoegenBehaltenIhrenDrehsinn)
{
    using drawing::richtung::Gegenuhrzeiger;
    using drawing::richtung::Uhrzeiger;
    struct Soll {
        drawing::CNCEntityType Typ;
        double MX, MY, R, X1, Y1, X2, Y2, XM, YM;
    };
    const double h = 10 * std::sqrt(0.5);
    const Soll soll[] = {{ct::BogenG2G40, 15, 0, 5, 10, 0, 20, 0, 15, 5},
                         {ct::BogenG3G40, 25, 0, 5, 20, 0, 30, 0, 25, -5},
                         {ct::BogenG3G40, 40, 0, 10, 30, 0, 40, 10, 40 + h, -h},
                         {ct::BogenG2G40, 40, 20, 10, 40, 10, 50, 20, 40 - h, 20 + h}};
    // I/J relative to the start point, I/J absolute, R.
    for (const int art : {0, 1, 2}) {
        const bool mitIJ = art < 2;
        NC.Einstellungen.CheckBoxBIJ = mitIJ;
        NC.Einstellungen.CheckBoxBIJAbsolut = art == 1;
        Ebenen.clear();
        Neu("T1", Liste(Bahn(Linie(0, 0, 10, 0), ct::LinieG40), Bahn(Bogen(15, 0, 5, 0, 180, Uhrzeiger), ct::BogenG2G40),
                        Bahn(Bogen(25, 0, 5, 180, 360, Gegenuhrzeiger), ct::BogenG3G40),
                        Bahn(Bogen(40, 0, 10, 180, 90, Gegenuhrzeiger), ct::BogenG3G40),
                        Bahn(Bogen(40, 20, 10, 0, 270, Uhrzeiger), ct::BogenG2G40)));
        const TNCStartErgebnis r = Lauf();
        EXPECT_EQ(Mit(r.Zeilen, mitIJ ? " R" : " I").size(), 0u) << mitIJ;
        EXPECT_EQ(Mit(r.Zeilen, "R-10.0000").size(), mitIJ ? 0u : 2u);
        EXPECT_EQ(Mit(r.Zeilen, "I15.0000 J0.0000").size(), art == 1 ? 1u : 0u);
        EXPECT_TRUE(r.Bild.Warnungen.empty());
        // The program's time: every element's own time (cuts, the plunge, rapids) and one tool change.
        double summe = 0;
        std::vector<const TIntDxfEntity*> boegen;
        for (const auto& e : Bild.Elemente) {
            summe += static_cast<double>(e->BreitenFaktor);
            if (e->Art == drawing::entity_art::Bogen)
                boegen.push_back(e.get());
        }
        EXPECT_NEAR(static_cast<double>(r.Bild.Bearbeitungszeit), summe + 8, 1e-6);
        EXPECT_NEAR(static_cast<double>(r.Bearbeitungszeit), summe + 8, 1e-6);
        ASSERT_EQ(boegen.size(), std::size(soll)) << mitIJ;
        for (std::size_t k = 0; k < boegen.size(); ++k) {
            const TIntDxfEntity& b = *boegen[k];
            const Soll& s = soll[k];
            const auto punkt = [&](double Winkel) {
                const double w = Winkel * M_PI / 180;
                return std::pair<double, double>(static_cast<double>(b.P1.X) + static_cast<double>(b.P2.X) * std::cos(w),
                                                 static_cast<double>(b.P1.Y) + static_cast<double>(b.P2.X) * std::sin(w));
            };
            const double a1 = static_cast<double>(b.P2.Y), a2 = static_cast<double>(b.P2.Z);
            const double bogen = std::fmod(a2 - a1 + 720, 360);
            const bool uhr = b.Richtung == Uhrzeiger;
            // Where the machine starts and ends the arc, and the middle of its way.
            const auto start = punkt(uhr ? a2 : a1), ende = punkt(uhr ? a1 : a2), mitte = punkt(a1 + bogen / 2);
            EXPECT_EQ(b.Typ, s.Typ) << k;
            EXPECT_EQ(b.Richtung, s.Typ == ct::BogenG2G40 ? Uhrzeiger : Gegenuhrzeiger) << k;
            const std::vector<double> ist{static_cast<double>(b.P1.X), static_cast<double>(b.P1.Y),
                                          static_cast<double>(b.P2.X), start.first, start.second, ende.first,
                                          ende.second, mitte.first, mitte.second};
            const std::vector<double> erwartet{s.MX, s.MY, s.R, s.X1, s.Y1, s.X2, s.Y2, s.XM, s.YM};
            for (std::size_t i = 0; i < ist.size(); ++i)
                EXPECT_NEAR(ist[i], erwartet[i], 1e-3) << "arc " << k << " value " << i << " form " << art;
            // Length at F1000 (mm/min).
            EXPECT_NEAR(static_cast<double>(b.BreitenFaktor), s.R * M_PI * bogen / 180 * 60 / 1000, 1e-3) << k;
        }
    }
}

// The machining time and the header's extents belong to the program: reading it starts with the
// tool the program was written for, not with the tool of whatever level the window shows.
TEST_F(ProgrammStart, ZeitUndAbmessungenHaengenNichtVonDerAktuellenEbeneAb)
{
    E.Memo1Werkz.clear(); // no tool change blocks: the reader has only its start tool
    E.Memo1KopfAktuell = {"%"};
    Neu("T3", Liste(Bahn(Linie(0, 0, 100, 0), ct::LinieG40)));
    Neu("T3", Liste(Bahn(Linie(0, 20, 100, 20), ct::LinieG40)));
    std::vector<TNCStartErgebnis> laeufe;
    for (const char* aktuell : {"T1", "T3"}) {
        LeseStartWerkzeug = aktuell;
        laeufe.push_back(Lauf());
    }
    EXPECT_GT(laeufe[0].Bearbeitungszeit, 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(laeufe[0].Bearbeitungszeit), static_cast<double>(laeufe[1].Bearbeitungszeit));
    EXPECT_EQ(laeufe[0].Zeilen, laeufe[1].Zeilen);
    // 200 mm at the 600 mm/min of T3 (the tool written), not the 1000 of T1.
    EXPECT_GE(static_cast<double>(laeufe[0].Bearbeitungszeit), 20.0);
    // The tool outline of T3 (4 mm) around the lines.
    EXPECT_EQ(Mit(laeufe[0].Zeilen, "X Abmessung Min     :   -2.0000 mm").size(), 1u);
}

// A level below the plate's underside is asked about before "Start" writes; the header names the
// depth the levels really cut to.
TEST_F(ProgrammStart, EbenenUnterDerPlatteUndEchteEndtiefe)
{
    Neu("T1", Strecke());
    EXPECT_FALSE(PruefeEbenenUnterPlatte(Ebenen, 20).Fragen);
    Ebenen.back()->EndZ = 15;
    EXPECT_EQ(Mit(Lauf().Zeilen, "Endtiefe"), V{"(Endtiefe            :   15.0000 mm)"});

    Neu("T1", Strecke());
    Ebenen.back()->StartZ = 2;
    Ebenen.back()->EndZ = -1.5;
    Neu("T1", Strecke()).WerkzeugAktiv[0] = 0; // not written: not asked about
    Ebenen.back()->EndZ = -3;
    const TPlattenPruefung p = PruefeEbenenUnterPlatte(Ebenen, 20);
    EXPECT_TRUE(p.Fragen);
    EXPECT_NE(p.Text.find("Plattenst\xE4rke 20.000 mm"), std::string::npos) << p.Text;
    EXPECT_NE(p.Text.find("Ebene 2: Tiefe -1.500 mm"), std::string::npos) << p.Text;
    EXPECT_EQ(p.Text.find("Ebene 3"), std::string::npos) << p.Text;
    EXPECT_EQ(TiefsteEbenenTiefe(Ebenen, 18), -1.5);
    EXPECT_EQ(TiefsteEbenenTiefe({}, 18), 18);
}

// Levels with selections of which nothing is written (no level holding selections has an
// active, named tool) get a warning at the end of "Start"; as soon as one of them is written,
// or when nothing was picked, there is none.
TEST_F(ProgrammStart, SelektionenOhneAktivesWerkzeugWerdenGemeldet)
{
    const std::string warnung = "keine Ebene mit Selektionen hat ein aktives Werkzeug";
    struct Fall {
        const char* Name;
        std::function<void(ProgrammStart&)> Auftrag;
        bool Gewarnt;
    };
    const Fall faelle[] = {
        {"nothing picked", [](ProgrammStart&) {}, false},
        {"a level without selections", [](ProgrammStart& p) { p.Ebenen.push_back(Ebene(20, 18, 2, 1)); }, false},
        {"roughing tool active", [](ProgrammStart& p) { p.Neu("T1", Strecke()); }, false},
        {"roughing tool not ticked", [](ProgrammStart& p) { p.Neu("T1", Strecke()).WerkzeugAktiv[0] = 0; }, true},
        {"ticked but no tool", [](ProgrammStart& p) { p.Neu("", Strecke()); }, true},
        {"the active tool on a level without selections",
         [](ProgrammStart& p) {
             p.Neu("T1", Strecke()).WerkzeugAktiv[0] = 0;
             p.Ebenen.push_back(Ebene(20, 18, 2, 1));
         },
         true},
        {"one of two levels written",
         [](ProgrammStart& p) {
             p.Neu("T1", Strecke()).WerkzeugAktiv[0] = 0;
             p.Neu("T1", Strecke());
         },
         false},
        {"deburring only",
         [](ProgrammStart& p) {
             TEbeneData& e = p.Neu("T1", Strecke());
             e.WerkzeugAktiv[0] = 0;
             e.Werkzeug[2] = "T3";
             e.WerkzeugAktiv[2] = 1;
             e.Selektionen.back()->CNCListe[2] = std::make_unique<drawing::EntryListCNC>(Strecke());
         },
         false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Ebenen.clear();
        fall.Auftrag(*this);
        EXPECT_EQ(SelektionenOhneBearbeitung(Ebenen), fall.Gewarnt);
        const TNCStartErgebnis r = Lauf();
        const bool gewarnt = std::any_of(r.Warnungen.begin(), r.Warnungen.end(),
                                         [&](const std::string& w) { return w.find(warnung) != std::string::npos; });
        EXPECT_EQ(gewarnt, fall.Gewarnt);
        if (fall.Gewarnt) {
            EXPECT_TRUE(Mit(r.Zeilen, "M6").empty());
        }
    }
}

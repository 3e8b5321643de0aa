#pragma once

// A job through the contour document as a user makes it: a drawing (generated as DXF text), its
// contours picked with their command buttons, lead-in methods and "als G40", the level cut by one
// tool, Start. The program is read back by the program's own reader and cut the way a compensating
// control cuts it (the tests' model of such a control), and the tool is measured against every
// picked contour: it must not reach more than 0.01 mm across any of them, the control must accept
// the program, and every contour is either cut or left out with a warning that names it.

#include "contour/document/contour_document.h"
#include "toolpath/pocket_clearing.h"

#include "../../nc/control_path.h"
#include "../../nc/named_remedies.h"
#include "../../toolpath/tool_path_host.h"
#include "test_folders.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace schluss_pruefung_test {

namespace ct = veltocam::drawing::cnc_entity_type;
namespace ef = veltocam::drawing::entity_flags;
namespace kn = veltocam::toolpath::knopf;
namespace mr = veltocam::toolpath::modal_result;
namespace nt = veltocam::nc::test;
namespace tt = veltocam::toolpath::test;
using veltocam::contour::TKonturDokument;
using veltocam::drawing::TEntityListe;

// A drawing as DXF text: lines and counter-clockwise arcs on one layer.
struct TZeichnung {
    std::string Text;

    static std::string Zahl(double V)
    {
        char b[64];
        const auto r = std::to_chars(b, b + sizeof b, V);
        return std::string(b, r.ptr);
    }
    void Gruppe(int Code, const std::string& Wert) { Text += std::to_string(Code) + "\n" + Wert + "\n"; }
    void Linie(double X1, double Y1, double X2, double Y2)
    {
        Gruppe(0, "LINE");
        Gruppe(8, "Kontur");
        Gruppe(10, Zahl(X1));
        Gruppe(20, Zahl(Y1));
        Gruppe(11, Zahl(X2));
        Gruppe(21, Zahl(Y2));
    }
    // An arc about (CX, CY) counter-clockwise from W1 to W2 (degrees).
    void Bogen(double CX, double CY, double R, double W1, double W2)
    {
        Gruppe(0, "ARC");
        Gruppe(8, "Kontur");
        Gruppe(10, Zahl(CX));
        Gruppe(20, Zahl(CY));
        Gruppe(40, Zahl(R));
        Gruppe(50, Zahl(W1));
        Gruppe(51, Zahl(W2));
    }
    void Kreis(double CX, double CY, double R)
    {
        Gruppe(0, "CIRCLE");
        Gruppe(8, "Kontur");
        Gruppe(10, Zahl(CX));
        Gruppe(20, Zahl(CY));
        Gruppe(40, Zahl(R));
    }
    // Lines through the points, closed back to the first.
    void Zug(const std::vector<nt::TP>& P)
    {
        for (std::size_t i = 0; i < P.size(); ++i)
            Linie(P[i].X, P[i].Y, P[(i + 1) % P.size()].X, P[(i + 1) % P.size()].Y);
    }
    void Rechteck(double X0, double Y0, double X1, double Y1) { Zug({{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}}); }
    // A rectangle with corners rounded by R (R 0: sharp).
    void RundesRechteck(double X0, double Y0, double X1, double Y1, double R)
    {
        if (R <= 0) {
            Rechteck(X0, Y0, X1, Y1);
            return;
        }
        Linie(X0 + R, Y0, X1 - R, Y0);
        Bogen(X1 - R, Y0 + R, R, 270, 360);
        Linie(X1, Y0 + R, X1, Y1 - R);
        Bogen(X1 - R, Y1 - R, R, 0, 90);
        Linie(X1 - R, Y1, X0 + R, Y1);
        Bogen(X0 + R, Y1 - R, R, 90, 180);
        Linie(X0, Y1 - R, X0, Y0 + R);
        Bogen(X0 + R, Y0 + R, R, 180, 270);
    }
    std::string Dxf() const { return "0\nSECTION\n2\nENTITIES\n" + Text + "0\nENDSEC\n0\nEOF\n"; }
};

// Two squares 20 x 20 joined by a channel Breite wide and 20 long, the channel's walls on y = 10 -/+
// Breite / 2.
inline std::string Hantel(double Breite)
{
    const double u = 10 - Breite / 2, o = 10 + Breite / 2;
    TZeichnung z;
    z.Zug({{0, 0}, {20, 0}, {20, u}, {40, u}, {40, 0}, {60, 0}, {60, 20}, {40, 20}, {40, o}, {20, o}, {20, 20}, {0, 20}});
    return z.Dxf();
}

// One pick: the click and what the selection is made with.
struct TWahl {
    nt::TP Klick;
    int Knopf = kn::G41M;
    int Einschwenk = 0;
    bool AlsG40 = false;
};

struct TAuftrag {
    std::string Dxf;
    std::vector<TWahl> Wahlen;
    std::string Werkzeug = "T1";
    int Antwort = mr::Zweiter;              // to the tool-diameter question
    double PruefOffset = 0;                  // ZEditBWPruefOffset
    const char* DurchmesserNachher = nullptr; // the tool's diameter in the table changed after the picks
    double Ende = 4;                         // the level runs from 10 down to this, in one infeed
    int Zustellungen = 1;
    double KleinsteLaenge = 0.1;             // ZEditBKonturSLaenge: shorter elements are dropped when picked
    bool SchlussPruefung = true;             // Start's last check of every contour
    std::vector<std::array<std::string, 3>> Zusatz = {}; // further tools: identifier, diameter, name
    // What the user does after the picks (pockets cleared, say: Taschen) and before Start (the duplication
    // set, templates changed), through the document.
    std::function<void(TKonturDokument&)> NachWahl = {};
    std::function<void(TKonturDokument&)> VorStart = {};
};

// The tool table of these tests.
inline const std::vector<std::array<std::string, 2>>& Werkzeugliste()
{
    static const std::vector<std::array<std::string, 2>> w = {
        {"T7", "10"}, {"T8", "8"}, {"T1", "6"}, {"T5", "5"}, {"T4", "4"}, {"T3", "3"}, {"T2", "2"}};
    return w;
}

struct TGewaehlt {
    TEntityListe Kontur; // as picked, in the selection's order
    int Seite = 1;       // the tool left (1, G41) or right (-1) of it
    bool Geschlossen = true;
};

struct TLauf {
    std::unique_ptr<tt::TestRueckfrage> Frage = std::make_unique<tt::TestRueckfrage>();
    std::unique_ptr<TKonturDokument> Dokument;
    std::vector<TGewaehlt> Gewaehlt;
    veltocam::contour::TDokumentStart Start;
    std::string Warnungen; // all of Start's warnings
    double R = 0;          // the tool's radius at Start
    nt::TSteuerungsBahn Bahn;
    std::vector<nt::TP> Tief; // the tool centre at depth (below the plate's top), plunges included
};

inline double Durchmesser(const TAuftrag& A, const std::string& Werkzeug)
{
    for (const auto& w : Werkzeugliste())
        if (w[0] == Werkzeug)
            return std::stod(w[1]);
    for (const auto& w : A.Zusatz)
        if (w[0] == Werkzeug)
            return std::stod(w[1]);
    return 0;
}

// Frage, when given, answers the questions and gives the language texts.
inline TLauf Starte(const TAuftrag& A, std::unique_ptr<tt::TestRueckfrage> Frage = nullptr)
{
    TLauf l;
    if (Frage)
        l.Frage = std::move(Frage);
    l.Frage->Antworten = std::deque<int>(A.Wahlen.size() * 3 + 3, A.Antwort);
    l.Dokument = std::make_unique<TKonturDokument>(l.Frage.get());
    TKonturDokument& d = *l.Dokument;
    auto& w = d.Werkzeuge().StringGridW;
    for (const auto& t : Werkzeugliste())
        w.push_back({"Fraeser " + t[1], t[0], t[1], "12000", "300", "1200", "3", "2"});
    for (const auto& t : A.Zusatz)
        w.push_back({t[2].empty() ? "Genannt " + t[1] : t[2], t[0], t[1], "12000", "300", "1200", "3", "2"});
    auto& e = d.Einstellungen();
    e.SetReal("ZEditPlattenStearke", 10);
    e.SetReal("ZEditEndtiefe", 0);
    e.SetReal("ZEditSichererZOffset", 5);
    e.SetReal("ZEditBWPruefOffset", A.PruefOffset);
    e.SetReal("ZEditBKonturSLaenge", A.KleinsteLaenge);
    veltocam::testing::TempFolder ordner("schluss");
    d.LadeDXF(ordner.write("zeichnung.dxf", A.Dxf));
    auto& a = d.Auftrag();
    a.Felder.ZEditStart0 = 10;
    a.Felder.ZEditEnde0 = A.Ende;
    a.Felder.ComboBoxE[0] = A.Werkzeug;
    a.Felder.CheckBoxE[0] = true;
    a.Felder.ZEditE[0] = (10 - A.Ende) / A.Zustellungen;
    a.Felder.SpinEditE[0] = A.Zustellungen;
    a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
    for (const TWahl& wahl : A.Wahlen) {
        a.Parameter.ToolBarB1 = wahl.Knopf;
        a.Parameter.ComboBoxSSV = wahl.Einschwenk;
        a.Parameter.CheckBoxSelG41G42AlsG40 = wahl.AlsG40;
        d.KetteWaehlen(wahl.Klick.X, wahl.Klick.Y);
    }
    if (A.NachWahl)
        A.NachWahl(d);
    const auto& ebene = *a.EbenenList.at(0);
    EXPECT_EQ(ebene.Selektionen.size(), A.Wahlen.size());
    for (const auto& sel : ebene.Selektionen) {
        TGewaehlt g;
        g.Seite = sel->Befehlstyp == veltocam::drawing::kontur_type::G42 ? -1 : 1;
        for (const auto& el : *sel->EntryListe)
            if ((el->Flags & (ef::Einstieg | ef::Ausstieg)) == 0)
                g.Kontur.push_back(veltocam::drawing::KopiereDxfEntity(*el));
        const nt::TZug anfang = nt::ZugAus(*g.Kontur.front()), ende = nt::ZugAus(*g.Kontur.back());
        g.Geschlossen = nt::Abstand(anfang.A, ende.E) < 0.1;
        l.Gewaehlt.push_back(std::move(g));
    }
    double durchmesser = Durchmesser(A, A.Werkzeug);
    if (A.DurchmesserNachher != nullptr)
        for (auto& zeile : w)
            if (zeile[1] == A.Werkzeug) {
                zeile[2] = A.DurchmesserNachher;
                durchmesser = std::stod(zeile[2]);
            }
    l.R = durchmesser / 2;
    d.SchlussPruefung = A.SchlussPruefung;
    if (A.VorStart)
        A.VorStart(d);
    l.Start = d.Start();
    EXPECT_TRUE(l.Start.Lauf.Fehler.empty()) << l.Start.Lauf.Fehler;
    for (const std::string& t : l.Start.Lauf.Warnungen)
        l.Warnungen += t;
    l.Bahn = nt::SteuerungsBahn(d.CNCBild().Elemente, l.R, 10);
    l.Tief = l.Bahn.Eintauchen;
    for (std::size_t i = 0; i < l.Bahn.Punkte.size(); ++i)
        if (l.Bahn.Luft[i] == 0)
            l.Tief.push_back(l.Bahn.Punkte[i]);
    return l;
}

// The wall line of a picked contour.
inline std::vector<nt::TP> WandLinie(const TGewaehlt& G)
{
    std::vector<nt::TP> p;
    for (const auto& w : nt::WandPunkte(G.Kontur, G.Seite))
        p.push_back(w.P);
    return p;
}

// The control accepts the program and the tool reaches no more than 0.01 mm across any picked
// closed contour; every contour is cut (the tool comes to its wall) or left out with a warning
// that names it.
inline void KeinSchnittInsTeil(const TLauf& L)
{
    EXPECT_TRUE(L.Bahn.Fehler.empty()) << L.Bahn.Fehler.front() << "\n" << L.Warnungen;
    for (std::size_t k = 0; k < L.Gewaehlt.size(); ++k) {
        const TGewaehlt& g = L.Gewaehlt[k];
        const std::vector<nt::TP> linie = WandLinie(g);
        const nt::TZugNaehe naehe(linie);
        int fehler = 0;
        bool erreicht = false;
        for (const nt::TP& p : L.Tief) {
            const double d = naehe.Abstand(p, L.R + 1);
            erreicht = erreicht || d < L.R + 0.05;
            if (g.Geschlossen && d < L.R - 0.01 && fehler++ < 3)
                ADD_FAILURE() << "tool " << L.R - d << " across contour " << k + 1 << " at " << p.X << " " << p.Y
                              << "\n"
                              << L.Warnungen;
        }
        const std::string name = "die Kontur Nr. " + std::to_string(k + 1) + " ,";
        if (!erreicht) {
            const std::size_t w = L.Warnungen.find(name);
            EXPECT_TRUE(w != std::string::npos && L.Warnungen.find("Die Kontur wird nicht bearbeitet!", w) != std::string::npos)
                << "contour " << k + 1 << " neither cut nor left out with a warning\n"
                << L.Warnungen;
        }
    }
}

// Whether the control refuses the program or the tool reaches more than 0.01 mm across a picked
// closed contour.
inline bool SchneidetOderAbgewiesen(const TLauf& L)
{
    if (!L.Bahn.Fehler.empty())
        return true;
    for (const TGewaehlt& g : L.Gewaehlt) {
        if (!g.Geschlossen)
            continue;
        const std::vector<nt::TP> linie = WandLinie(g);
        const nt::TZugNaehe naehe(linie);
        for (const nt::TP& p : L.Tief)
            if (naehe.Abstand(p, L.R) < L.R - 0.01)
                return true;
    }
    return false;
}

// The numbers of the contours Start's warnings leave out.
inline std::vector<int> AusgelasseneNummern(const TLauf& L)
{
    std::vector<int> n;
    for (const std::string& w : L.Start.Lauf.Warnungen) {
        const std::size_t k = w.find("die Kontur Nr. ");
        if (k != std::string::npos && w.find("Die Kontur wird nicht bearbeitet!") != std::string::npos)
            n.push_back(std::stoi(w.substr(k + 15)));
    }
    std::sort(n.begin(), n.end());
    n.erase(std::unique(n.begin(), n.end()), n.end());
    return n;
}

// Whether the tool comes to the wall of picked contour K.
inline bool Geschnitten(const TLauf& L, std::size_t K)
{
    const std::vector<nt::TP> linie = WandLinie(L.Gewaehlt[K]);
    const nt::TZugNaehe naehe(linie); // keeps a reference to the line
    return std::any_of(L.Tief.begin(), L.Tief.end(),
                       [&](const nt::TP& p) { return naehe.Abstand(p, L.R + 1) < L.R + 0.05; });
}

// The widest gap between the tool at depth and the wall of picked contour K, over the wall points
// the tool can touch without cutting into the part.
inline double WandLuecke(const TLauf& L, std::size_t K)
{
    const std::vector<nt::TWandPunkt> wand = nt::WandPunkte(L.Gewaehlt[K].Kontur, L.Gewaehlt[K].Seite);
    const std::vector<nt::TP> linie = WandLinie(L.Gewaehlt[K]);
    const nt::TZugNaehe wandNaehe(linie);
    const nt::TZugNaehe bahnNaehe(L.Bahn.Punkte, &L.Bahn.Luft);
    double luecke = 0;
    for (const nt::TWandPunkt& w : wand) {
        const nt::TP q{w.P.X + L.R * w.N.X, w.P.Y + L.R * w.N.Y};
        if (wandNaehe.Abstand(q, L.R) < L.R - 0.01)
            continue; // a corner the tool cannot reach into
        luecke = std::max(luecke, bahnNaehe.Abstand(w.P, L.R + 10) - L.R);
    }
    return luecke;
}

// The warnings of Start that leave a contour out.
inline std::vector<std::string> Ausgelassen(const TLauf& L)
{
    std::vector<std::string> a;
    for (const std::string& w : L.Start.Lauf.Warnungen)
        if (w.find("Die Kontur wird nicht bearbeitet!") != std::string::npos)
            a.push_back(w);
    return a;
}

using nt::GenannteAbhilfen;
using nt::TAbhilfe;

// The job with the remedy applied to pick K.
inline TAuftrag MitAbhilfe(TAuftrag A, std::size_t K, const TAbhilfe& H)
{
    // The tool changed in the table after the first picks: the new picks are made with it as it is now.
    if (A.DurchmesserNachher != nullptr) {
        A.Zusatz.push_back({"TN", A.DurchmesserNachher, ""});
        A.Werkzeug = "TN";
        A.DurchmesserNachher = nullptr;
    }
    TWahl& w = A.Wahlen.at(K);
    if (H.Mittig)
        w.Knopf = w.Knopf == kn::G42B ? kn::G42M : w.Knopf == kn::G41B ? kn::G41M : w.Knopf;
    if (H.Tangential)
        w.Einschwenk = 3;
    if (H.AlsG40)
        w.AlsG40 = true;
    if (!H.Werkzeug.empty())
        A.Werkzeug = H.Werkzeug;
    if (H.Hoechstens > 0) {
        A.Zusatz.push_back({"TS", TZeichnung::Zahl(H.Hoechstens), ""});
        A.Werkzeug = "TS";
    }
    return A;
}

// Every remedy named for a contour left out, applied in turn to that pick: the contour is cut, named
// in no warning that leaves a contour out, and the tool reaches across no picked contour. It is cut
// whole: no wall is left standing behind a neck, unless the remedy says it cuts up to the neck.
inline void AbhilfenSchneiden(const TAuftrag& A, const TLauf& L)
{
    for (const std::string& w : Ausgelassen(L)) {
        const std::size_t nr = w.find("die Kontur Nr. ");
        ASSERT_NE(nr, std::string::npos) << w;
        const std::size_t k = static_cast<std::size_t>(std::stoi(w.substr(nr + 15))) - 1;
        const std::vector<TAbhilfe> abhilfen = GenannteAbhilfen(w);
        if (abhilfen.empty()) {
            EXPECT_NE(w.find("(Keine der Abhilfen"), std::string::npos) << w;
            continue;
        }
        for (const TAbhilfe& h : abhilfen) {
            SCOPED_TRACE("contour " + std::to_string(k + 1) + ", remedy " + h.Text);
            const TLauf m = Starte(MitAbhilfe(A, k, h));
            KeinSchnittInsTeil(m);
            EXPECT_TRUE(Geschnitten(m, k)) << m.Warnungen;
            const std::string name = "die Kontur Nr. " + std::to_string(k + 1) + " ,";
            for (const std::string& a : Ausgelassen(m))
                EXPECT_EQ(a.find(name), std::string::npos) << a;
            if (h.Text.find("bis zur Engstelle") == std::string::npos) {
                EXPECT_EQ(m.Warnungen.find("Stehen bleibt die Wand"), std::string::npos) << m.Warnungen;
            }
        }
    }
}

// Clears the pockets of the picks named (0-based, in order), as the buttons "Tasche" (Art 1) and
// "Insel" (Art 2) do, with the cut width given.
inline std::function<void(TKonturDokument&)> Taschen(std::vector<std::pair<int, int>> Welche, double Schnittbreite)
{
    return [Welche, Schnittbreite](TKonturDokument& D) {
        auto& a = D.Auftrag();
        auto& ebene = *a.EbenenList.at(0);
        std::vector<veltocam::drawing::TSelectListData*> sel;
        for (auto& s : ebene.Selektionen)
            sel.push_back(s.get());
        for (const auto& [k, art] : Welche) {
            veltocam::drawing::TSelectListData& s = *sel.at(static_cast<std::size_t>(k));
            const auto it = std::find_if(ebene.Selektionen.begin(), ebene.Selektionen.end(),
                                         [&](const auto& p) { return p.get() == &s; });
            const int index = static_cast<int>(it - ebene.Selektionen.begin());
            ebene.AktSelektion = index;
            s.Schnittbreite = Schnittbreite;
            if (art == 2)
                veltocam::toolpath::BerechneSelectArtKonturFreiParallelInsel(D.WerkzeugbahnUmgebung(), a.Fenster, s, 0,
                                                                             index, true);
            else
                veltocam::toolpath::BerechneSelectArtKonturFreiParallel(D.WerkzeugbahnUmgebung(), a.Fenster, s, 0,
                                                                        index);
            ASSERT_TRUE(s.TaschenListe && !s.TaschenListe->empty());
        }
    };
}

} // namespace schluss_pruefung_test

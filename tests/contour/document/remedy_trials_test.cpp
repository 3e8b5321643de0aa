// The remedies Start names for a contour it leaves out, met where the user meets them: what the
// options of the pick and the tools of the table can do comes first, a diameter the table does not
// hold only when nothing else helps; every remedy named cuts the whole contour when applied. Start
// tells the window its progress while it writes and tries remedies, and stops when the user asks.

#include "final_check_host.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace schluss_pruefung_test;

namespace schluss_pruefung_test {

// Two rectangles 40 x 30, 12 apart (picked beside the edges that face each other with the shipped
// lead-in, the 10 mm tool's lead of each goes down in the other part), and a third one far above
// them.
std::string DreiRechtecke()
{
    TZeichnung z;
    z.Rechteck(5, 5, 45, 35);
    z.Rechteck(57, 5, 97, 35);
    z.Rechteck(5, 80, 45, 110);
    return z.Dxf();
}

// Which remedies a warning names, in its order: what the pick can change ('O'), a tool of the table
// ('T'), a diameter the table does not hold ('H').
std::string Arten(const std::string& Warnung)
{
    std::string a;
    for (const TAbhilfe& h : GenannteAbhilfen(Warnung))
        a += h.Hoechstens > 0 ? 'H' : !h.Werkzeug.empty() ? 'T' : 'O';
    return a;
}

} // namespace schluss_pruefung_test

// The dumbbell with a channel 4 wide, picked "als G40" in its left square beside the wall below the
// channel's mouth, with the tool of 10 mm: its lead does not fit there, and the contour is left out.
// The tools of 8, 6 and 5 mm pass the last check there too, but only because "als G40" leaves the
// channel and the right square standing behind the neck: none of them is named. Each remedy named
// is no wider than the channel and cuts the whole contour.
TEST(Abhilfen, NoToolWiderThanANeckIsNamedAndEachRemedyCutsTheWholeContour)
{
    for (const int knopf : {kn::G41M, kn::G42M}) {
        SCOPED_TRACE(knopf == kn::G41M ? "G41M" : "G42M");
        const TAuftrag a{Hantel(4), {{{19.7, 5}, knopf, 0, true}}, "T7"};
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        const std::vector<std::string> aus = Ausgelassen(l);
        ASSERT_EQ(aus.size(), 1u) << l.Warnungen;
        const std::vector<TAbhilfe> abhilfen = GenannteAbhilfen(aus[0]);
        ASSERT_FALSE(abhilfen.empty()) << aus[0];
        for (const TAbhilfe& h : abhilfen)
            if (!h.Werkzeug.empty()) {
                EXPECT_LE(Durchmesser(a, h.Werkzeug), 4.0) << aus[0];
            }
        AbhilfenSchneiden(a, l);
    }
}

// A pocket 60 x 40 whose corners are rounded by 1, picked with the entry at the start of its long
// side and cut by the tool of 4 mm: its corners are too tight for the tool under compensation, no
// tool of the table (2, 3 mm) passes, and neither the entry in the middle nor "als G40" alone does.
// The two together do: they are named, before any diameter the table does not hold, and each remedy
// named cuts the contour.
TEST(Abhilfen, WhatThePickCanDoIsNamedBeforeADiameterTheTableDoesNotHold)
{
    TZeichnung z;
    z.RundesRechteck(10, 10, 70, 50, 1);
    for (const int knopf : {kn::G41B, kn::G42B}) {
        SCOPED_TRACE(knopf == kn::G41B ? "G41B" : "G42B");
        const TAuftrag a{z.Dxf(), {{{32.46, 10.3}, knopf}}, "T4", mr::Zweiter, 0.4};
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        const std::vector<std::string> aus = Ausgelassen(l);
        ASSERT_EQ(aus.size(), 1u) << l.Warnungen;
        const std::string arten = Arten(aus[0]);
        ASSERT_FALSE(arten.empty()) << aus[0];
        EXPECT_EQ(arten.front(), 'O') << aus[0];
        EXPECT_EQ(arten.find('H'), std::string::npos) << aus[0];
        const std::vector<TAbhilfe> abhilfen = GenannteAbhilfen(aus[0]);
        EXPECT_TRUE(std::any_of(abhilfen.begin(), abhilfen.end(),
                                [](const TAbhilfe& H) { return H.Mittig && H.AlsG40; }))
            << aus[0];
        AbhilfenSchneiden(a, l);
    }
}

// Two parts that overlap, both picked: the wall of each runs through the other part, so no entry, no
// "als G40" and no tool can cut either without cutting into the other. Start says so at once and
// tries no remedy: of all it does the window hears only the two contours written, no trial (each
// trial is announced). Two parts side by side whose leads go down in each other, nothing crossing,
// are tried all the same, and the window hears of those trials.
TEST(Abhilfen, NothingIsTriedWhereTheWallRunsThroughAnotherPart)
{
    const auto schritte = [](const TLauf& L) {
        // A step told again (while a long contour is written, or before the picture) counts once.
        std::vector<std::string> t;
        for (const tt::TFortschritt& f : L.Frage->Fortschritte)
            if (t.empty() || t.back() != f.Text)
                t.push_back(f.Text);
        return t;
    };
    const std::string pruefung = "Abhilfen f\xFCr die Kontur Nr. 1 der Ebene 1 werden gepr\xFC" "ft";

    TZeichnung z;
    z.Rechteck(5, 5, 85, 35);
    z.Rechteck(40, -10, 50, 10);
    // The 10 mm tool, with narrower tools in the table that a trial would take.
    for (const char* werkzeug : {"T1", "T7"}) {
        SCOPED_TRACE(werkzeug);
        const TLauf l = Starte({z.Dxf(), {{{20, 4.7}}, {{45, -10.3}}}, werkzeug});
        KeinSchnittInsTeil(l);
        const std::vector<std::string> aus = Ausgelassen(l);
        ASSERT_EQ(aus.size(), 2u) << l.Warnungen;
        for (const std::string& w : aus)
            EXPECT_NE(w.find("(Keine der Abhilfen"), std::string::npos) << w;
        // (the first step: the contours that must stay standing gathered for the last check)
        EXPECT_EQ(schritte(l), (std::vector<std::string>{"Das CNC Programm wird gepr\xFC" "ft",
                                                         "Das CNC Programm wird erstellt: Ebene 1, Kontur 1",
                                                         "Das CNC Programm wird erstellt: Ebene 1, Kontur 2"}));
        EXPECT_EQ(l.Frage->FortschrittEnden, 1);
    }

    const TLauf n = Starte({DreiRechtecke(), {{{45.3, 20}}, {{56.7, 20}}, {{25, 79.7}}}, "T7"});
    ASSERT_EQ(Ausgelassen(n).size(), 2u) << n.Warnungen;
    const std::vector<std::string> versucht = schritte(n);
    EXPECT_NE(std::find(versucht.begin(), versucht.end(), pruefung), versucht.end());
}

// Start tells the window how far it is: a step for every contour it writes (the number of contours
// written before it, out of all it writes), also while it tries the remedies of one; then it says it
// has ended. "Abbrechen" at a step stops Start: the program, its picture and the settings stay as
// they were before, no warning is shown, nothing is reported as a failure, and the next Start writes
// the program as usual. The first step is the first contour; a later one is the first remedy tried.
TEST(Abhilfen, StartShowsItsProgressAndStopsWhenTheUserCancels)
{
    const TAuftrag a{DreiRechtecke(), {{{45.3, 20}}, {{56.7, 20}}, {{25, 79.7}}}, "T7"};
    TLauf l = Starte(a);
    TKonturDokument& d = *l.Dokument;
    auto& frage = *l.Frage;
    ASSERT_EQ(Ausgelassen(l).size(), 2u) << l.Warnungen;
    EXPECT_TRUE(Geschnitten(l, 2));
    // The steps of the writing (the reading of the whole program after it tells lines of its own).
    std::vector<tt::TFortschritt> erster;
    for (const tt::TFortschritt& f : frage.Fortschritte)
        if (f.Text != "Das CNC Programm wird gepr\xFC" "ft")
            erster.push_back(f);
    ASSERT_FALSE(erster.empty());
    EXPECT_EQ(frage.FortschrittEnden, 1);
    EXPECT_EQ(erster.front().Schritt, 0);
    EXPECT_EQ(erster.back().Schritt, 2);
    for (const tt::TFortschritt& f : erster)
        EXPECT_EQ(f.Von, 3);
    std::size_t abhilfe = erster.size();
    for (std::size_t i = 0; i < erster.size(); ++i)
        if (erster[i].Text.find("Abhilfen f\xFCr die Kontur Nr. 1 der Ebene 1 werden gepr\xFC" "ft") != std::string::npos) {
            abhilfe = i;
            break;
        }
    ASSERT_LT(abhilfe, erster.size());
    EXPECT_EQ(erster[abhilfe].Schritt, 0) << erster[abhilfe].Text;

    // The level now cut deeper: a program written now would differ.
    const std::vector<std::string> programm = d.Programm;
    const std::size_t bild = d.CNCBild().Elemente.size();
    const double rohPlatte = d.Einstellungen().GetReal("ZEditRohPlattenStearke");
    auto& auftrag = d.Auftrag();
    auftrag.Felder.ZEditEnde0 = 2;
    auftrag.Felder.ZEditE[0] = 8;
    auftrag.SetzeVonFeldernEbenenDaten(auftrag.AktEbeneIndex());
    for (const std::size_t stelle : {std::size_t(0), abhilfe}) {
        SCOPED_TRACE(stelle == 0 ? "stopped at the first contour" : "stopped at the first remedy");
        const std::size_t fragen = frage.Fragen.size(), fehler = frage.Fehler.size();
        frage.Fortschritte.clear();
        frage.AbbrechenBei = static_cast<int>(stelle);
        const veltocam::contour::TDokumentStart s = d.Start();
        EXPECT_TRUE(s.Abgebrochen);
        EXPECT_TRUE(s.Lauf.Abgebrochen);
        EXPECT_EQ(frage.Fortschritte.size(), stelle + 1);
        EXPECT_EQ(d.Programm, programm);
        EXPECT_EQ(d.CNCBild().Elemente.size(), bild);
        EXPECT_EQ(d.Einstellungen().GetReal("ZEditRohPlattenStearke"), rohPlatte);
        EXPECT_EQ(frage.Fragen.size(), fragen); // no warning dialog
        EXPECT_EQ(frage.Fehler.size(), fehler);
        EXPECT_FALSE(s.Ergebnis.Hat(veltocam::contour::dokument_aenderung::Programm));
    }
    EXPECT_EQ(frage.FortschrittEnden, 3);

    frage.AbbrechenBei = -1;
    const veltocam::contour::TDokumentStart s = d.Start();
    EXPECT_FALSE(s.Abgebrochen);
    EXPECT_NE(d.Programm, programm);
    EXPECT_EQ(s.Lauf.Warnungen.size(), l.Start.Lauf.Warnungen.size());
    EXPECT_TRUE(std::any_of(d.Programm.begin(), d.Programm.end(),
                            [](const std::string& Z) { return Z.find("Z2.") != std::string::npos; }));
}

// The dumbbell with a channel 4 wide, picked "als G40" with a tool wider than the channel (the 4 mm
// tool beside the channel's wall, and in a square with the 6 mm tool made 8 mm in the table after the
// pick): its path stops at the neck and leaves the walls behind it standing. Where such a contour is
// left out for another reason, a remedy that keeps "als G40" (the entry in the middle, the tangential
// lead-in) cuts it only up to the neck too: it is named saying so, and no remedy named without saying
// so leaves a wall standing. On the earlier writing "Gerade-Tangential" was named without the note.
TEST(Abhilfen, ARemedyOfAContourPickedAlsG40ThatStopsAtTheNeckSaysSo)
{
    struct Fall {
        const char* Name;
        nt::TP Klick;
        const char* Werkzeug;
        const char* Nachher;
    };
    const Fall faelle[] = {{"T4 beside the channel", {30, 8.3}, "T4", nullptr},
                           {"T1 made 8 mm, in a square", {7.4, 0.3}, "T1", "8"}};
    int mitEngstelle = 0;
    for (const Fall& f : faelle)
        for (const int knopf : {kn::G41M, kn::G42M, kn::G41B, kn::G42B})
            for (const int einschwenk : {0, 1, 2}) {
                SCOPED_TRACE(std::string(f.Name) + ", button " + std::to_string(knopf) + ", lead-in " +
                             std::to_string(einschwenk));
                TAuftrag a{Hantel(4), {{f.Klick, knopf, einschwenk, true}}, f.Werkzeug};
                a.DurchmesserNachher = f.Nachher;
                const TLauf l = Starte(a);
                KeinSchnittInsTeil(l);
                for (const std::string& w : Ausgelassen(l))
                    for (const TAbhilfe& h : GenannteAbhilfen(w))
                        if (!h.AlsG40 && h.Werkzeug.empty() && h.Hoechstens <= 0 &&
                            h.Text.find("bis zur Engstelle") != std::string::npos)
                            ++mitEngstelle;
                AbhilfenSchneiden(a, l);
            }
    EXPECT_GT(mitEngstelle, 0);
}

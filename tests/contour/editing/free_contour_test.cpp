/*
 * Runs the contour editor without a window: a test puts a selection into level 0, opens the editor
 * on it, focuses a row of the point table, calls a button or field handler and compares the edited
 * list, the drawing and the messages with worked-out values. Opening must come before focusing,
 * because the rows describe the opened list. Selection and drawing elements are separate objects
 * joined by raw pointers in both directions, and several tests check that these still match after
 * an edit. In the face milling tests the edited list is a rectangle, and the result appears as
 * passes in the selection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "contour/editing/free_contour.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "job_host.h"

using namespace veltocam;
using namespace veltocam::contour;
using namespace veltocam::contour::test;
using drawing::Extended;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;
using toolpath::test::Linie;

// A named namespace: the unity build includes this file, and fixtures with internal linkage
// would warn there.
namespace freie_kontur_test {

// The radius query answers from a script; an empty script cancels.
class TestDialoge : public IFreieKonturDialoge {
public:
    std::deque<std::string> Radien;
    int NEckAufrufe = 0;
    TFKNEckAufruf LetzterAufruf;
    bool TextAbfrage(const std::string&, const std::string&, std::string& Text) override
    {
        if (Radien.empty())
            return false;
        Text = Radien.front();
        Radien.pop_front();
        return true;
    }
    // Like the real page: the list is rebuilt from copies with the polygon's lines put in.
    bool NEckBautListeNeu = false;
    void NEckDialog(const TFKNEckAufruf& Aufruf) override
    {
        ++NEckAufrufe;
        LetzterAufruf = Aufruf;
        if (!NEckBautListeNeu)
            return;
        // The copy is the source and the caller's list the target, so the rebuild does not read
        // from the list it is filling.
        const auto sicherung = drawing::KopiereEntityListe(Aufruf.Liste);
        TEntityListe neu;
        neu.push_back(Linie(Aufruf.StartX, Aufruf.StartY, Aufruf.StartX + 5, Aufruf.StartY));
        FuegeInZielListeEin(*Aufruf.Liste, *sicherung, Aufruf.EinfuegeIndex, std::move(neu));
    }
};

struct Punkt {
    Extended X, Y;
};

// Computed by the drawing function, since P1 is not the start of an arc: there P1 is the centre,
// P2.X the radius, and P2.Y and P2.Z are the angles in degrees.
Punkt Start(const TIntDxfEntity& E)
{
    Punkt p{};
    drawing::EntityStartPunkt(E, p.X, p.Y);
    return p;
}

Punkt Ende(const TIntDxfEntity& E)
{
    Punkt p{};
    drawing::EntityEndPunkt(E, p.X, p.Y);
    return p;
}

// The tolerance of 0.001 lets tests give expected values with three decimals, such as 50.364 for
// 50.3636. Was names the failing point in the output.
void ErwartePunkt(const Punkt& P, Extended X, Extended Y, const char* Was)
{
    EXPECT_NEAR(static_cast<double>(P.X), static_cast<double>(X), 1e-3) << Was;
    EXPECT_NEAR(static_cast<double>(P.Y), static_cast<double>(Y), 1e-3) << Was;
}

// A job with one level (roughing tool "T10", 10 mm, active), a drawing, the editor and its dialogs.
struct FreieKontur : ::testing::Test {
    TestAuftrag t;
    drawing::TDxf Zeichnung;
    TestDialoge Dialoge;
    // Declared last because it is built from t and Dialoge and must go before them: members are
    // destroyed in reverse order.
    TFreieKontur Editor{t.Auftrag, &Dialoge};

    FreieKontur()
    {
        t.Auftrag.Umgebung.Einstellungen.SpinButtonAktEbene = 0;
        t.Auftrag.Zeichnung = &Zeichnung;
        Ebene().Werkzeug = {"T10", "T6", ""};
        Ebene().WerkzeugAktiv = {1, 0, 0};
        Ebene().Zustellungen = {1, 1};
        // The test of the roughing path gets its marker height from this depth: 0 - (-5) = 5.
        Ebene().EndZ = -5;
    }
    drawing::TEbeneData& Ebene() { return t.Ebene(0); }
    drawing::TSelectListData& Sel(std::size_t K) { return *Ebene().Selektionen.at(K); }
    // Valid only while the editor is open, because closing sets FKListe to null. It is whichever
    // list is being edited: the contour, a roughing path or the face milling rectangle.
    const TEntityListe& Liste() { return *Editor.FKListe; }
    // "P.-Bea" on a selection of the given command type holding these elements.
    void Bearbeite(TEntityListe Elemente, drawing::KonturType Kontur = drawing::kontur_type::G40)
    {
        // Marks number the chains: the first selection gets -1, 1, 1, the second -2, 2, 2, with
        // the minus on the chain start. Marks set earlier, as in Winkel, are overwritten.
        const int k = static_cast<int>(Ebene().Selektionen.size()) + 1;
        for (auto& e : Elemente)
            e->Marke = e == Elemente.front() ? -k : k;
        Haenge(Ebene(), Kontur, 1, std::move(Elemente));
        // Selections of earlier cases remain in the level after an edit is finished or cancelled,
        // so the new one is the last, and it must be made current before the editor is opened.
        Ebene().AktSelektion = static_cast<int>(Ebene().Selektionen.size()) - 1;
        Editor.ToolButtonSS11Click(TFKListenWahl::Elemente);
        ASSERT_TRUE(Editor.Offen);
    }
    // Focus the row whose point kind and element indices match.
    void Fokussiere(int Zuvor, int Danach)
    {
        // For a chain of two lines the rows are -1/0 for the start, 0/1 for the joint and 1/-1 for
        // the end; -1 stands for no element on that side.
        for (std::size_t z = 0; z < Editor.Zeilen.size(); ++z)
            if (Editor.Zeilen[z].Zuvor == Zuvor && Editor.Zeilen[z].Danach == Danach) {
                Editor.Fokus = static_cast<int>(z);
                return;
            }
        // FAIL leaves only this helper; the test is marked as failed but goes on with the old
        // focus.
        FAIL() << "no row " << Zuvor << "/" << Danach;
    }
    // These elements put into the drawing; returns selection elements linked to them both ways.
    TEntityListe AusDerZeichnung(TEntityListe Elemente)
    {
        TEntityListe l;
        for (auto& e : Elemente) {
            auto k = drawing::KopiereDxfEntity(*e);
            k->Verweis = e.get();
            e->Verweis = k.get();
            l.push_back(std::move(k));
            // Moving the owner keeps the element's address, so the pointers set above stay valid.
            Zeichnung.Elemente.push_back(std::move(e));
        }
        return l;
    }
    std::vector<std::string> Meldungen() const
    {
        std::vector<std::string> m;
        for (const auto& f : t.Rueckfrage.Fragen)
            m.push_back(f.Text);
        return m;
    }
};

// An L of two lines: along X to (L1, 0), then on to (L1, L2). The first carries the start mark, so
// the list can also be put into a level without Bearbeite.
TEntityListe Winkel(Extended L1, Extended L2)
{
    TEntityListe l;
    l.push_back(Linie(0, 0, L1, 0));
    l.push_back(Linie(L1, 0, L1, L2));
    l.front()->Marke = -1;
    return l;
}

} // namespace freie_kontur_test

using namespace freie_kontur_test;

TEST_F(FreieKontur, PunkteTabelleZeigtLueckenUndGeschlosseneKonturen)
{
    struct Fall {
        const char* Name;
        TEntityListe Elemente;
        std::vector<std::vector<std::string>> Zeilen; // X, Y, object before, object after
    };
    std::vector<Fall> faelle;
    {
        TEntityListe l;
        l.push_back(Linie(0, 0, 10, 0));
        l.push_back(Linie(10, 0, 10, 10));
        l.push_back(Linie(10.5, 10, 20, 10)); // a gap of 0.5
        // The gap splits the chain: the first two lines give three rows and the third line adds
        // its own START and ENDE, five in all.
        faelle.push_back({"gap", std::move(l),
                          {{"0.000", "0.000", "START", "Gerade"},
                           {"10.000", "0.000", "Gerade", "Gerade"},
                           {"10.000", "10.000", "Gerade", "ENDE"},
                           {"10.500", "10.000", "START", "Gerade"},
                           {"20.000", "10.000", "Gerade", "ENDE"}}});
    }
    {
        TEntityListe l;
        l.push_back(Linie(0, 0, 10, 0));
        l.push_back(Linie(10.05, 0, 10, 10)); // within 0.1: one joint
        // Half circle about (5, 10) with radius 5, from (10, 10) at 0 degrees to (0, 10) at 180,
        // so it continues the line before and meets the one after.
        l.push_back(toolpath::test::Bogen(5, 10, 5, 0, 180));
        l.push_back(Linie(0, 10, 0, 0));
        // The joint shows 10.050, the start of the line after it, not the 10.000 where the line
        // before ends. Four elements still give five rows although the contour is closed, as its
        // first and last point are listed separately.
        faelle.push_back({"closed", std::move(l),
                          {{"0.000", "0.000", "START", "Gerade"},
                           {"10.050", "0.000", "Gerade", "Gerade"},
                           {"10.000", "10.000", "Gerade", "Kreisbogen"},
                           {"0.000", "10.000", "Kreisbogen", "Gerade"},
                           {"0.000", "0.000", "Gerade", "ENDE"}}});
    }
    for (auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        Bearbeite(std::move(f.Elemente));
        ASSERT_EQ(Editor.Zeilen.size(), f.Zeilen.size());
        for (std::size_t z = 0; z < f.Zeilen.size(); ++z) {
            const int zeile = static_cast<int>(z);
            EXPECT_EQ(Editor.ZellText(zeile, fk_spalte::Punkt), std::to_string(z + 1));
            EXPECT_EQ(Editor.ZellText(zeile, fk_spalte::X), f.Zeilen[z][0]) << z;
            EXPECT_EQ(Editor.ZellText(zeile, fk_spalte::Y), f.Zeilen[z][1]) << z;
            EXPECT_EQ(Editor.ZellText(zeile, fk_spalte::Zuvor), f.Zeilen[z][2]) << z;
            EXPECT_EQ(Editor.ZellText(zeile, fk_spalte::Danach), f.Zeilen[z][3]) << z;
        }
        EXPECT_EQ(Editor.Fokus, 0);
        Editor.ToolButtonFKAbbruchClick();
    }
}

TEST_F(FreieKontur, NeueSelektionBautPunktFuerPunktUndAbbruchEntferntSie)
{
    Editor.NullpunktX = 100;
    Editor.ToolButtonS8Click();
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    EXPECT_EQ(Ebene().AktSelektion, 0);
    EXPECT_TRUE(Editor.Zeilen.empty());
    // Without a point the fields move only the current point, where the first line begins.
    Editor.ZEditFKXChange(5, 7);
    EXPECT_TRUE(Liste().empty());
    Editor.ToolButtonFKNeuPunktClick(true, false);
    ASSERT_EQ(Liste().size(), 1u);
    ErwartePunkt(Start(*Liste()[0]), 105, 7, "first line starts at the current point");
    ErwartePunkt(Ende(*Liste()[0]), 145, 7, "40 in +X");
    EXPECT_EQ(Liste()[0]->Marke, -1);
    EXPECT_EQ(Editor.ZellText(1, fk_spalte::X), "45.000"); // shown less the zero point
    EXPECT_TRUE(Sel(0).CNCListe[0] && !Sel(0).CNCListe[0]->empty()) << "recomputed after the edit";

    // The selection was created in this session, so cancel removes it whole; a selection opened
    // for editing is restored instead.
    Editor.ToolButtonFKAbbruchClick();
    EXPECT_FALSE(Editor.Offen);
    EXPECT_TRUE(Ebene().Selektionen.empty());
}

TEST_F(FreieKontur, AbbruchEinerBearbeitungStelltElementeUndVerweiseWiederHer)
{
    Zeichnung.Elemente.push_back(Linie(0, 0, 20, 0));
    Zeichnung.Elemente.push_back(Linie(20, 0, 20, 20));
    TEntityListe l;
    for (auto& z : Zeichnung.Elemente) {
        auto k = drawing::KopiereDxfEntity(*z);
        k->Marke = 1;
        k->Verweis = z.get();
        z->Verweis = k.get();
        z->Marke = 1;
        l.push_back(std::move(k));
    }
    // These are the marks Bearbeite gives the first selection, -1 and then 1, so drawing and
    // selection agree before the edit.
    l.front()->Marke = -1;
    Zeichnung.Elemente[0]->Marke = -1;
    Bearbeite(std::move(l));
    Fokussiere(-1, 0);
    Editor.ToolButtonFKLoeschenClick(true, false); // unlinks the first drawing line
    EXPECT_TRUE(Editor.FKObjekteGeloest);
    EXPECT_EQ(Zeichnung.Elemente[0]->Verweis, nullptr);
    // Cancel now has two things to take back: the deleted first line and the moved point of the
    // remaining one.
    Editor.ZEditFKXChange(30, 30);
    ASSERT_EQ(Liste().size(), 1u);

    Editor.ToolButtonFKAbbruchClick();
    const TEntityListe& wieder = *Sel(0).EntryListe;
    ASSERT_EQ(wieder.size(), 2u);
    ErwartePunkt(Start(*wieder[0]), 0, 0, "first element back");
    ErwartePunkt(Start(*wieder[1]), 20, 0, "second element back");
    for (std::size_t i = 0; i < 2; ++i) {
        // Both directions are checked because a correct Verweis in the element says nothing about
        // the pointer back, which was null for the first line after the deletion.
        EXPECT_EQ(wieder[i]->Verweis, Zeichnung.Elemente[i].get()) << i;
        EXPECT_EQ(Zeichnung.Elemente[i]->Verweis, wieder[i].get()) << "drawing refers to the restored element " << i;
        EXPECT_EQ(Zeichnung.Elemente[i]->Marke, wieder[i]->Marke) << i;
    }
}

TEST_F(FreieKontur, FertigSetztDieSelektionsArt)
{
    namespace art = toolpath::selektion_art;
    struct Fall {
        const char* Name;
        TEntityListe Elemente;
        int Art;
        // Type the selection has before Fertig. It matters because Mitte is kept, while StartEnde
        // is worked out anew from the shape.
        int Vorher = toolpath::selektion_art::Einzel;
    };
    std::vector<Fall> faelle;
    {
        TEntityListe l;
        l.push_back(Linie(0, 0, 10, 0));
        faelle.push_back({"one line", std::move(l), art::Einzel});
    }
    {
        TEntityListe l;
        l.push_back(toolpath::test::Kreis(0, 0, 10));
        // A single circle is closed in itself and so counts as a contour, unlike the single line.
        faelle.push_back({"one circle", std::move(l), art::Kontur});
    }
    faelle.push_back({"open chain", Winkel(20, 20), art::Weiter});
    faelle.push_back({"closed square", toolpath::test::Quadrat(20, false), art::Kontur});
    faelle.push_back({"start-end type set anew", Winkel(20, 20), art::Weiter, art::StartEnde});
    faelle.push_back({"middle line type stays", toolpath::test::Quadrat(20, false), art::Mitte, art::Mitte});
    for (auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        Bearbeite(std::move(f.Elemente));
        Editor.FKSelektion->Art = f.Vorher;
        Editor.ToolButtonFKFertigClick();
        EXPECT_FALSE(Editor.Offen);
        EXPECT_EQ(Ebene().Selektionen.back()->Art, f.Art);
    }
}

// Other buttons of the window may delete the edited selection or free every level while the
// editor is open: the editor then closes without touching what is gone.
TEST_F(FreieKontur, GeloeschteSelektionOderEbeneSchliesstDenEditor)
{
    struct Fall {
        const char* Name;
        std::function<void(TKonturAuftrag&)> Loeschen;
        std::function<void(TFreieKontur&)> Danach;
    };
    const Fall faelle[] = {
        {"selection deleted, then Fertig", [](TKonturAuftrag& A) { A.ToolButtonSS3Click(true); },
         [](TFreieKontur& E) { E.ToolButtonFKFertigClick(); }},
        {"levels freed, then a new line", [](TKonturAuftrag& A) { A.GebeSpeicherEbenenListFrei(true); },
         [](TFreieKontur& E) { E.ToolButtonFKNeuPunktClick(true, false); }},
        {"selection deleted, then Abbruch", [](TKonturAuftrag& A) { A.ToolButtonSS3Click(true); },
         [](TFreieKontur& E) { E.ToolButtonFKAbbruchClick(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        // One case frees the levels along with the tool settings from the constructor, so they are
        // set again for every round.
        Ebene().Werkzeug = {"T10", "T6", ""};
        Ebene().WerkzeugAktiv = {1, 0, 0};
        Bearbeite(Winkel(20, 20));
        Fokussiere(1, -1);
        // The selection goes while the editor still holds pointers to it and its list; the call
        // that follows must notice this before using them.
        f.Loeschen(t.Auftrag);
        f.Danach(Editor);
        EXPECT_FALSE(Editor.Offen);
        EXPECT_EQ(Editor.FKSelektion, nullptr);
        EXPECT_EQ(Editor.FKListe, nullptr);
        EXPECT_TRUE(Editor.Zeilen.empty());
    }
}

TEST_F(FreieKontur, BearbeitenDerSchruppbahnRechnetDieKonturNichtNeu)
{
    Haenge(Ebene(), drawing::kontur_type::G40, 1, Winkel(40, 40));
    Ebene().AktSelektion = 0;
    // The editor's fields are set by hand so that the contour's paths can be computed without
    // opening it; opening the roughing path below needs that path to exist.
    Editor.FKEbene = &Ebene();
    Editor.FKSelektion = &Sel(0);
    Editor.FKEbenenIndex = 0;
    Editor.FKListe = Sel(0).EntryListe.get();
    Editor.FKNeuBerechnen(); // the paths of the contour
    ASSERT_TRUE(Sel(0).CNCListe[0] && Sel(0).CNCListe[0]->size() >= 2);
    // Compared after the edit and after the cancel: a different count would mean that the path had
    // lost or gained elements.
    const std::size_t bahnElemente = Sel(0).CNCListe[0]->size();

    Editor.ToolButtonSS11Click(TFKListenWahl::Schrupp);
    ASSERT_EQ(Editor.FKListe, Sel(0).CNCListe[0].get());
    EXPECT_NEAR(static_cast<double>(Editor.FKMarkerZ), 5.0, 1e-9); // plate 0 less the level's end -5
    Editor.Fokus = static_cast<int>(Editor.Zeilen.size()) - 1;
    // The last row is the end of the path. Computing the path from the contour again after this
    // edit would lose 70/90, whereas an edit of the contour itself does have to recompute.
    Editor.ZEditFKXChange(70, 90);
    ErwartePunkt(Ende(*Sel(0).CNCListe[0]->back()), 70, 90, "the path keeps the hand edit");
    EXPECT_EQ(Sel(0).CNCListe[0]->size(), bahnElemente);
    ErwartePunkt(Ende(*Sel(0).EntryListe->back()), 40, 40, "the contour stays");

    Editor.ToolButtonFKAbbruchClick();
    EXPECT_NE(static_cast<double>(Ende(*Sel(0).CNCListe[0]->back()).X), 70.0) << "cancel restores the path";
    EXPECT_EQ(Sel(0).CNCListe[0]->size(), bahnElemente);
}

TEST_F(FreieKontur, NeueGeradeAmEndeUndAnEinerVerbindung)
{
    struct Fall {
        const char* Name;
        bool Shift;
        Punkt Ende;
    };
    // The first line runs in +X, so right of it is -Y: from (10, 0) a length of 40 ends at (10,
    // -40), and Shift mirrors that to (10, 40).
    for (const Fall& f : {Fall{"G42 turns right: down", false, {10, -40}}, Fall{"Shift: up", true, {10, 40}}}) {
        SCOPED_TRACE(f.Name);
        TEntityListe l;
        l.push_back(Linie(0, 0, 10, 0));
        Bearbeite(std::move(l), drawing::kontur_type::G42);
        Fokussiere(0, -1);
        Editor.ToolButtonFKNeuPunktClick(true, f.Shift);
        ASSERT_EQ(Liste().size(), 2u);
        ErwartePunkt(Start(*Liste()[1]), 10, 0, "starts at the end");
        ErwartePunkt(Ende(*Liste()[1]), f.Ende.X, f.Ende.Y, "40 across");
        // Compared with the first element, since the number grows with each case: 1 against -1,
        // then 2 against -2.
        EXPECT_EQ(Liste()[1]->Marke, -Liste()[0]->Marke) << "the chain mark made positive";
        Editor.ToolButtonFKAbbruchClick();
    }

    Bearbeite(Winkel(20, 30));
    Fokussiere(0, 1);
    // At a joint the new line takes half of the following one: (20, 0) to (20, 30) has its middle
    // at (20, 15), which becomes the new joint and receives the focus as row 1/2.
    Editor.ToolButtonFKNeuPunktClick(true, false);
    ASSERT_EQ(Liste().size(), 3u);
    ErwartePunkt(Start(*Liste()[1]), 20, 0, "new line from the joint");
    ErwartePunkt(Ende(*Liste()[1]), 20, 15, "to the middle of the next line");
    ErwartePunkt(Start(*Liste()[2]), 20, 15, "the next line starts at its middle");
    ErwartePunkt(Ende(*Liste()[2]), 20, 30, "and keeps its end");
    const TFKPunktZeile* z = Editor.FokusZeile();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Zuvor, 1);
    EXPECT_EQ(z->Danach, 2);
}

TEST_F(FreieKontur, LoeschenAnEinerVerbindungUndSchliessen)
{
    Bearbeite(Winkel(20, 30));
    Fokussiere(0, 1);
    // The element before the joint is deleted and the next one is stretched back to its start, so
    // (20, 0)-(20, 30) becomes (0, 0)-(20, 30).
    Editor.ToolButtonFKLoeschenClick(true, false);
    ASSERT_EQ(Liste().size(), 1u);
    ErwartePunkt(Start(*Liste()[0]), 0, 0, "stays connected: starts where the deleted one started");
    ErwartePunkt(Ende(*Liste()[0]), 20, 30, "keeps its end");
    EXPECT_EQ(Liste()[0]->Marke, -1) << "takes the chain start";
    Editor.ToolButtonFKAbbruchClick();

    Bearbeite(Winkel(20, 30));
    Fokussiere(0, 1);
    Editor.ToolButtonFKLoeschenClick(true, true);
    ASSERT_EQ(Liste().size(), 1u);
    ErwartePunkt(Start(*Liste()[0]), 20, 0, "Shift leaves a gap");
    ASSERT_NE(Editor.FokusZeile(), nullptr);
    EXPECT_EQ(Editor.FokusZeile()->Punktart, TPunktart::Anfang);
    Editor.ToolButtonFKAbbruchClick();

    // Ends 0.05 apart: snapped, no line added; further apart: a closing line.
    TEntityListe fast;
    fast.push_back(Linie(0, 0, 20, 0));
    fast.push_back(Linie(20, 0, 20, 20));
    fast.push_back(Linie(20, 20, 0.05, 0));
    Bearbeite(std::move(fast));
    Editor.ToolButtonFKSchliesenClick(true);
    ASSERT_EQ(Liste().size(), 3u);
    ErwartePunkt(Ende(*Liste()[2]), 0, 0, "snapped onto the start");
    Editor.ToolButtonFKAbbruchClick();

    Bearbeite(Winkel(20, 30));
    Editor.ToolButtonFKSchliesenClick(true);
    ASSERT_EQ(Liste().size(), 3u);
    ErwartePunkt(Start(*Liste()[2]), 20, 30, "closing line from the end");
    ErwartePunkt(Ende(*Liste()[2]), 0, 0, "to the start");
    EXPECT_EQ(Liste()[2]->Marke, -Liste()[0]->Marke);
    EXPECT_EQ(Editor.FokusZeile()->Punktart, TPunktart::Ende);
    EXPECT_EQ(Editor.FKSelektion->Geschlossen, 1);
}

TEST_F(FreieKontur, RundenFuegtEinenViertelbogenEin)
{
    Bearbeite(Winkel(20, 20));
    Fokussiere(0, 1);
    Dialoge.Radien = {"0", "5"}; // 0 asks again
    // At a right angle the tangent length equals the radius, 5 * tan(45) = 5, which puts the cuts
    // at (15, 0) and (20, 5) and the centre at (15, 5).
    Editor.ToolButton20Click();
    ASSERT_EQ(Liste().size(), 3u);
    EXPECT_EQ(Editor.FKRadiusText, "5");
    ErwartePunkt(Ende(*Liste()[0]), 15, 0, "first line shortened by 5");
    ErwartePunkt(Start(*Liste()[2]), 20, 5, "second line shortened by 5");
    const TIntDxfEntity& b = *Liste()[1];
    EXPECT_EQ(b.Art, drawing::entity_art::Bogen);
    // Going from +X to +Y is a left turn, hence counterclockwise from 270 degrees up to 0.
    EXPECT_EQ(b.Richtung, drawing::richtung::Gegenuhrzeiger);
    EXPECT_NEAR(static_cast<double>(b.P2.X), 5.0, 1e-9);
    ErwartePunkt({b.P1.X, b.P1.Y}, 15, 5, "centre");
    ErwartePunkt(Start(b), 15, 0, "arc starts at the first tangent point");
    ErwartePunkt(Ende(b), 20, 5, "arc ends at the second");
    EXPECT_NEAR(static_cast<double>(drawing::BogenOeffnungswinkel(b.P2.Y, b.P2.Z)), 90.0, 1e-6);
    EXPECT_GT(b.Marke, 0);
}

// The fillet arc is a new element: it must not take over the first line's drawing object, or
// "Ersetzen" would turn that drawing line into the arc.
TEST_F(FreieKontur, RundenAnObjektenUndErsetzenLaesstDieZeichnungslinien)
{
    Bearbeite(AusDerZeichnung(Winkel(20, 20)));
    Fokussiere(0, 1);
    Dialoge.Radien = {"5"};
    Editor.ToolButton20Click();
    ASSERT_EQ(Liste().size(), 3u);
    EXPECT_EQ(Liste()[1]->Verweis, nullptr) << "the arc has no drawing object";
    EXPECT_EQ(Zeichnung.Elemente[0]->Verweis, Liste()[0].get());

    // The two lines hand their shortened geometry to their drawing objects; an element without
    // Verweis has nothing to replace.
    Editor.ToolButtonFKObjekteErsetzenClick();
    ASSERT_EQ(Zeichnung.Elemente[0]->Art, drawing::entity_art::Linie);
    ErwartePunkt(Start(*Zeichnung.Elemente[0]), 0, 0, "first drawing line keeps its start");
    ErwartePunkt(Ende(*Zeichnung.Elemente[0]), 15, 0, "and ends at the tangent point");
    ErwartePunkt(Start(*Zeichnung.Elemente[1]), 20, 5, "second drawing line shortened");
}

TEST_F(FreieKontur, RundenVerweigertUnmoeglicheFaelle)
{
    const std::string basis = "Verrunden, Vorgang ist aktuell nicht m\xF6glich";
    struct Fall {
        const char* Name;
        TEntityListe Elemente;
        std::string Meldung;
    };
    std::vector<Fall> faelle;
    // Radius 5 needs 5 mm from each leg of a right angle, so a leg of 4 is refused while 20 is
    // enough.
    faelle.push_back({"first too short", Winkel(4, 20), basis + ", erstes Element ist zu Kurz"});
    faelle.push_back({"second too short", Winkel(20, 4), basis + ", zweites Element ist zu Kurz"});
    {
        // The second line runs back along the first: angle 360, no corner to round.
        TEntityListe l;
        l.push_back(Linie(0, 0, 20, 0));
        l.push_back(Linie(20, 0, 5, 0));
        faelle.push_back({"turns back", std::move(l), basis});
    }
    {
        TEntityListe l;
        l.push_back(Linie(0, 0, 20, 0));
        l.push_back(Linie(20, 0, 40, 0));
        faelle.push_back({"straight on", std::move(l), basis});
    }
    {
        TEntityListe l;
        l.push_back(Linie(0, 0, 20, 0));
        // The arc starts at (20, 0), 270 degrees on the circle about (20, 10), so the joint exists
        // and the case turns on the kind of element.
        l.push_back(toolpath::test::Bogen(20, 10, 10, 270, 0));
        faelle.push_back({"arc", std::move(l), basis + ", nur Linien Elemente zul\xE4ssig"});
    }
    for (auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        t.Rueckfrage.Fragen.clear();
        Bearbeite(std::move(f.Elemente));
        Fokussiere(0, 1);
        Dialoge.Radien = {"5"};
        const Punkt vorher = Ende(*Liste()[0]);
        Editor.ToolButton20Click();
        EXPECT_EQ(Meldungen(), std::vector<std::string>{f.Meldung});
        ASSERT_EQ(Liste().size(), 2u) << "nothing inserted";
        ErwartePunkt(Ende(*Liste()[0]), vorher.X, vorher.Y, "the list is unchanged");
        Editor.ToolButtonFKAbbruchClick();
    }
}

TEST_F(FreieKontur, RundenAmErstenPunktEinesRechtecksHaengtDenBogenAn)
{
    Bearbeite(toolpath::test::Quadrat(20, false));
    // Row 0 has no element before it in the table, but the square is closed, so its corner at (0,
    // 0) lies between the last and the first line. The arc goes to the end of the list, which
    // keeps the order last line, arc, first line round the contour.
    Editor.Fokus = 0;
    Dialoge.Radien = {"2"};
    Editor.ToolButton20Click();
    ASSERT_EQ(Liste().size(), 5u);
    EXPECT_EQ(Liste()[4]->Art, drawing::entity_art::Bogen);
    ErwartePunkt(Start(*Liste()[4]), 0, 2, "between the last line");
    ErwartePunkt(Ende(*Liste()[4]), 2, 0, "and the first");
}

TEST_F(FreieKontur, ObjekteUndErsetzenAendernDieZeichnung)
{
    int geaendert = 0;
    Editor.ObjekteGeaendert = [&geaendert] { ++geaendert; };
    Bearbeite(Winkel(20, 20));
    // With no linked element this is refused with a message and, as the count of 1 further down
    // shows, without calling ObjekteGeaendert.
    Editor.ToolButtonFKObjekteErsetzenClick();
    EXPECT_EQ(Meldungen().back(), "F\xFCr diese Kontur sind keine Objekte vorhanden!");
    Editor.ToolButtonFKObjekteNeuClick();
    ASSERT_EQ(Zeichnung.Elemente.size(), 2u);
    EXPECT_EQ(Meldungen().back(), "Es wurden 2 neue Objekte erstellt!");
    EXPECT_EQ(Liste()[0]->Verweis, Zeichnung.Elemente[0].get());
    EXPECT_EQ(Zeichnung.Elemente[0]->Verweis, Liste()[0].get());
    EXPECT_EQ(Zeichnung.Elemente[0]->Typ, 0);
    EXPECT_EQ(geaendert, 1);

    // Every element now has its object: asked again, "Nein" keeps the drawing.
    t.Rueckfrage.Antworten = {toolpath::modal_result::Zweiter};
    Editor.ToolButtonFKObjekteNeuClick();
    EXPECT_EQ(Zeichnung.Elemente.size(), 2u);
    EXPECT_NE(Meldungen().back().find("bereits als Objekte vorhanden"), std::string::npos);

    Fokussiere(1, -1);
    Editor.ZEditFKXChange(25, 30);
    Editor.ToolButtonFKObjekteErsetzenClick();
    EXPECT_TRUE(Editor.FKObjekteGeaendert);
    ErwartePunkt(Ende(*Zeichnung.Elemente[1]), 25, 30, "the drawing element takes the contour");
    // One call for creating and one for replacing; the declined creation in between adds none.
    EXPECT_EQ(geaendert, 2);
}

TEST_F(FreieKontur, NEckGehtUeberDenDialog)
{
    Bearbeite(Winkel(20, 20), drawing::kontur_type::G42);
    Fokussiere(1, -1);
    Editor.NullpunktX = 0;
    Editor.ToolButtonFKNeuNEckClick();
    ASSERT_EQ(Dialoge.NEckAufrufe, 1);
    const TFKNEckAufruf& a = Dialoge.LetzterAufruf;
    EXPECT_EQ(a.Liste, Editor.FKListe);
    // The focused row is the end behind element 1, so the polygon goes in at 2, after the last
    // element.
    EXPECT_EQ(a.EinfuegeIndex, 2);
    EXPECT_FALSE(a.Linksrum);
    EXPECT_EQ(a.StartWinkel, 0);
    EXPECT_EQ(a.StartX, 20);
    EXPECT_EQ(a.StartY, 20);
    EXPECT_EQ(Meldungen().back(), "F\xFCr Selektionen mit mehreren Elementen eignen sich N-Ecke eventuell nicht!");
}

// The n-gon page rebuilds the list from copies: the drawing objects must refer to the
// elements the list holds afterwards, not to the freed ones.
TEST_F(FreieKontur, NEckVerbindetDieZeichnungMitDenNeuenElementen)
{
    Bearbeite(AusDerZeichnung(Winkel(20, 20)));
    Dialoge.NEckBautListeNeu = true;
    Fokussiere(1, -1);
    Editor.ToolButtonFKNeuNEckClick();
    ASSERT_EQ(Liste().size(), 3u);
    // The insertion was at the end, so 0 and 1 are still the elements belonging to the two drawing
    // lines, and the polygon's line is at 2.
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(Liste()[i]->Verweis, Zeichnung.Elemente[i].get()) << i;
        EXPECT_EQ(Zeichnung.Elemente[i]->Verweis, Liste()[i].get()) << i;
    }
}

// ---- face milling ----

struct Planen : FreieKontur {
    // A rectangle from (0, 50) to (100, 0) with the given options.
    void Rechteck(std::uint8_t Optionen, Extended Y2 = 0)
    {
        Zeichnung.GrenzeMin = drawing::Punkt3D(0, Y2, 0);
        Zeichnung.GrenzeMax = drawing::Punkt3D(100, 50, 0);
        ASSERT_TRUE(Editor.ToolButtonS9Click());
        // Opening has already computed passes with the default options, so the option must be set
        // after it and the passes computed again.
        Editor.FKSelektion->Option7 = Optionen;
        Editor.BerechnePlanenKontur();
    }
    // While the editor is open, FKListe holds the rectangle's corner points and EntryListe the
    // passes computed from them, so Liste() and Passen() are different lists here.
    const TEntityListe& Passen() { return *Editor.FKSelektion->EntryListe; }
};

TEST_F(Planen, LaengsOhneUmkehrGibtElfBahnen)
{
    Rechteck(drawing::kontur_type::G40 + planen_option::Laengs + planen_option::Keine);
    // The literal is split because b is a hex digit and would otherwise be read as part of \xFC.
    EXPECT_EQ(Editor.LabelFreieKontur, "Planfr\xE4sen \xFC" "ber Punkte frei definieren");
    ASSERT_EQ(Passen().size(), 11u);
    EXPECT_EQ(Editor.LabelFKPLSchnittbreiteIst, "ist 4.636 mm");
    // (50 + 1) / 5 = 10.2, rounded up, gives 11 passes, each 51 / 11 = 4.636 wide. The first lies
    // at 50 + 5 - 4.636 = 50.364, the tool radius above the top edge less one width, and the last
    // at 4.
    const Extended schritt = 51.0L / 11;
    for (std::size_t i = 0; i < 11; ++i) {
        const Extended y = 50.364L - static_cast<Extended>(i) * schritt;
        ErwartePunkt(Start(*Passen()[i]), -6, y, "every pass from -6");
        ErwartePunkt(Ende(*Passen()[i]), 106, y, "to 106");
    }
    EXPECT_NEAR(static_cast<double>(Start(*Passen()[10]).Y), 4.0, 1e-3);
    EXPECT_EQ(Passen()[0]->Marke, -1);
    EXPECT_EQ(Passen()[5]->Marke, 1);
    // The table shows the two corners of the rectangle, not the 22 ends of the passes.
    EXPECT_EQ(Editor.Zeilen.size(), 2u);
    EXPECT_EQ(Editor.ZellText(1, fk_spalte::Y), "0.000");

    Editor.ToolButtonFKFertigClick();
    EXPECT_EQ(Sel(0).Art, toolpath::selektion_art::Weiter);
    EXPECT_EQ(Sel(0).EntryListe->size(), 11u) << "the passes stay, the rectangle goes";
    EXPECT_EQ(Editor.FKListe, nullptr);
}

TEST_F(Planen, BogenVerbindetDieBahnenMitHalbkreisen)
{
    Rechteck(planen_option::Laengs + planen_option::Bogen);
    // 11 passes and 10 arcs between them: even indices are lines, odd ones arcs.
    ASSERT_EQ(Passen().size(), 21u);
    for (std::size_t i = 0; i < 21; ++i) {
        const TIntDxfEntity& e = *Passen()[i];
        if (i % 2 == 0) {
            ASSERT_EQ(e.Art, drawing::entity_art::Linie) << i;
            const bool hin = (i / 2) % 2 == 0;
            EXPECT_NEAR(static_cast<double>(Start(e).X), hin ? -6.0 : 106.0, 1e-6) << "alternating " << i;
            continue;
        }
        ASSERT_EQ(e.Art, drawing::entity_art::Bogen) << i;
        // Half the distance between two passes: 4.636 / 2 = 2.318.
        EXPECT_NEAR(static_cast<double>(e.P2.X), 2.318, 1e-3);
        EXPECT_NEAR(static_cast<double>(drawing::BogenOeffnungswinkel(e.P2.Y, e.P2.Z)), 180.0, 1e-6);
        // The arc joins the end of the pass before it to the start of the pass after it.
        const Punkt ende = Ende(*Passen()[i - 1]), start = Start(*Passen()[i + 1]);
        ErwartePunkt(Start(e), ende.X, ende.Y, "arc start");
        ErwartePunkt(Ende(e), start.X, start.Y, "arc end");
        // Right turns at the far side (+X, then down), left turns back at the start side.
        EXPECT_EQ(e.Richtung, (i / 2) % 2 == 0 ? drawing::richtung::Uhrzeiger : drawing::richtung::Gegenuhrzeiger)
            << i;
    }
}

// Every half circle turns outward: its middle lies beyond the end of the pass before it, for
// both pass directions and both start corners.
TEST_F(Planen, BoegenWendenAussenInJederRichtung)
{
    struct Fall {
        const char* Name;
        Extended Breite, Hoehe;
        bool Tauschen;
    };
    for (const Fall& f : {Fall{"along X from the top left", 100, 50, false},
                          Fall{"along X from the bottom right", 100, 50, true},
                          Fall{"along Y from the bottom left", 20, 60, false},
                          Fall{"along Y from the top right", 20, 60, true}}) {
        SCOPED_TRACE(f.Name);
        Zeichnung.GrenzeMin = drawing::Punkt3D(0, 0, 0);
        Zeichnung.GrenzeMax = drawing::Punkt3D(f.Breite, f.Hoehe, 0);
        ASSERT_TRUE(Editor.ToolButtonS9Click());
        if (f.Tauschen) {
            Editor.Fokus = 0;
            Editor.ToolButtonFKPLStartEndeTClick();
        }
        Editor.ToolButtonFKPLClick(3); // "Bogen"
        // With no direction chosen the passes follow the longer side: X for 100 x 50, Y for 20 x
        // 60.
        const bool laengs = f.Breite >= f.Hoehe;
        ASSERT_GE(Passen().size(), 3u);
        for (std::size_t i = 1; i + 1 < Passen().size(); i += 2) {
            const TIntDxfEntity& pass = *Passen()[i - 1];
            ASSERT_EQ(Passen()[i]->Art, drawing::entity_art::Bogen) << i;
            const Punkt a = Start(pass), e = Ende(pass);
            Punkt m{};
            // This is the middle on the curve, not the centre, which would lie level with the end
            // of the pass and make the product below 0.
            drawing::EntityMittelPunkt(*Passen()[i], m.X, m.Y);
            const Extended vor = laengs ? e.X - a.X : e.Y - a.Y;
            const Extended hinaus = laengs ? m.X - e.X : m.Y - e.Y;
            // Travel and offset must have the same sign: for the wide rectangle about 112 * 2.3 on
            // the way out and -112 * -2.3 on the way back.
            EXPECT_GT(static_cast<double>(vor * hinaus), 0.0) << "arc " << i << " bulges outward";
        }
        Editor.ToolButtonFKAbbruchClick();
    }
}

TEST_F(Planen, ZweiWerkzeugeVerweigernUndFlachesRechteckGibtEineBahn)
{
    Ebene().WerkzeugAktiv = {1, 1, 0};
    EXPECT_FALSE(Editor.ToolButtonS9Click());
    EXPECT_EQ(Meldungen(),
              std::vector<std::string>{"Planfr\xE4sen: Bitte nur ein Schrupp oder Schlichtwerkzeug aktivieren!"});
    EXPECT_TRUE(Ebene().Selektionen.empty());
    EXPECT_FALSE(Editor.Offen);

    Ebene().WerkzeugAktiv = {1, 0, 0};
    Rechteck(planen_option::Laengs + planen_option::Keine, 50);
    ASSERT_EQ(Passen().size(), 1u);
    // 46 = 50 - 5 + 1, the edge less the tool radius plus a width of (0 + 1) / 1. The same sum
    // puts the first column of the tall rectangle at 0 - 5 + 4.2 = -0.8.
    ErwartePunkt(Start(*Passen()[0]), -6, 46, "one pass");

    // A cut width below 0.1 names the level from 1 and the selection from 0.
    t.Rueckfrage.Fragen.clear();
    Editor.FKSelektion->Schnittbreite = 0.05;
    Editor.BerechnePlanenKontur();
    EXPECT_TRUE(Passen().empty());
    ASSERT_EQ(Meldungen().size(), 1u);
    // rfind from position 0 matches only at the beginning, so this compares the start of the
    // message and leaves the rest open.
    EXPECT_EQ(Meldungen()[0].rfind("Planfr\xE4sen: Ebene 1  Selektion 0\r\n\r\nEs ist eine ung", 0), 0u);

    Editor.ToolButtonFKAbbruchClick();
    EXPECT_TRUE(Ebene().Selektionen.empty());
}

TEST_F(FreieKontur, RadiusUndMausModi)
{
    // A half circle from (10, 0) to (-10, 0): radius -10 keeps both ends and sweeps the long way.
    TEntityListe l;
    l.push_back(Linie(20, 0, 10, 0));
    l.push_back(toolpath::test::Bogen(0, 0, 10, 0, 180));
    Bearbeite(std::move(l));
    Fokussiere(0, 1);
    Extended r = 0;
    ASSERT_TRUE(Editor.FokusRadius(false, r));
    EXPECT_NEAR(static_cast<double>(r), 10.0, 1e-9);
    EXPECT_FALSE(Editor.FokusRadius(true, r)) << "a line before the point";
    // The ends are 20 apart, so the radius must be at least 10. With 12 the short arc sweeps 2 *
    // asin(10 / 12) = 113 degrees and the long one 247; the minus picks the long one and is
    // reported back afterwards.
    Editor.ZEditFKR1Change(false, -12);
    const TIntDxfEntity& b = *Liste()[1];
    ErwartePunkt(Start(b), 10, 0, "start kept");
    ErwartePunkt(Ende(b), -10, 0, "end kept");
    EXPECT_GT(static_cast<double>(drawing::BogenOeffnungswinkel(b.P2.Y, b.P2.Z)), 180.0);
    ASSERT_TRUE(Editor.FokusRadius(false, r));
    EXPECT_NEAR(static_cast<double>(r), -12.0, 1e-9);

    // " Punkt Mark." (or Alt) focuses the nearer end of the element under the pointer.
    Editor.Modus = TFKMausModus::Objekt;
    // The line runs from 20 to 10, so X = 19 is nearer its start, row -1/0, and X = 12 is nearer
    // the joint, row 0/1.
    Editor.Maus(19, 0.5, false, false, 2);
    ASSERT_NE(Editor.FokusZeile(), nullptr);
    EXPECT_EQ(Editor.FokusZeile()->Danach, 0);
    Editor.Maus(12, 0.5, false, false, 2);
    EXPECT_EQ(Editor.FokusZeile()->Zuvor, 0);
    EXPECT_EQ(Editor.FokusZeile()->Danach, 1);
    Editor.Maus(60, 60, false, false, 2); // nothing within reach: the focus stays
    EXPECT_EQ(Editor.FokusZeile()->Zuvor, 0);

    // "Andocken" moves the focused point onto the nearest end of a drawing element.
    Zeichnung.Elemente.push_back(Linie(30, 30, 50, 30));
    Editor.Modus = TFKMausModus::Andocken;
    Fokussiere(-1, 0);
    // The press is 2.2 from (50, 30) and 18 from (30, 30); the focused point jumps to the end
    // itself, not to the pointer.
    Editor.Maus(48, 31, false, false, 3);
    ErwartePunkt(Start(*Liste()[0]), 50, 30, "docked to the end point");
    // "Mouse Pos" with Shift adds a line first and moves its end.
    Editor.Modus = TFKMausModus::Frei;
    Fokussiere(1, -1);
    Editor.Maus(-10, -20, true, false, 3);
    ASSERT_EQ(Liste().size(), 3u);
    ErwartePunkt(Ende(*Liste()[2]), -10, -20, "the new line ends at the press");
}

TEST_F(Planen, HoeherAlsBreitBeginntQuerUndTauschenWechseltDieEcke)
{
    Zeichnung.GrenzeMin = drawing::Punkt3D(0, 0, 0);
    Zeichnung.GrenzeMax = drawing::Punkt3D(20, 60, 0);
    ASSERT_TRUE(Editor.ToolButtonS9Click());
    EXPECT_EQ(Editor.FKSelektion->Option7, planen_option::Quer | planen_option::Keine);
    EXPECT_EQ(Editor.PLKnoepfe, (std::array<bool, 5>{false, true, false, false, true}));
    ASSERT_FALSE(Passen().empty());
    // 21 / 5 gives five columns of 4.2; the first reaches 4.2 into the rectangle.
    ErwartePunkt(Start(*Passen()[0]), -0.8, -6, "first column from below");
    Editor.Fokus = 0;
    Editor.ToolButtonFKPLStartEndeTClick();
    ErwartePunkt(Start(*Editor.FKListe->front()), 20, 60, "the opposite corner starts");
    EXPECT_GT(static_cast<double>(Start(*Passen()[0]).Y), 60.0) << "passes start at the top now";

    // "Gerade" joins the passes with straight steps.
    Editor.ToolButtonFKPLClick(4);
    EXPECT_EQ(Editor.FKSelektion->Option7, planen_option::Quer | planen_option::Gerade);
    for (std::size_t i = 1; i < Passen().size(); i += 2)
        EXPECT_EQ(Passen()[i]->Art, drawing::entity_art::Linie);
    // n passes need n - 1 steps between them, here 5 + 4 = 9, so the count is odd.
    EXPECT_EQ(Passen().size() % 2, 1u);
}

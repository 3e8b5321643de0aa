/*
 * Drives a TKonturAuftrag through the handlers of its window and checks the levels, the input
 * fields and the labels that result. A typical test writes to Felder, names the field in Fokus and
 * calls the change handler, which stores the values in the current level and may write computed
 * ones back to the fields. Others add, delete and move levels, or mark a level's selections in a
 * drawing. The last test needs no job and checks how a selection is copied.
 */
#include <gtest/gtest.h>

#include "job_host.h"
#include "toolpath/selection_memory.h"

using namespace veltocam;
using namespace veltocam::contour;
using namespace veltocam::contour::test;
using drawing::TEbeneData;

TEST(Ebenen, NeuerAuftragHatEineEbeneOhneAktuelleSelektion)
{
    TestAuftrag t;
    ASSERT_EQ(t.Auftrag.EbenenList.size(), 1u);
    EXPECT_EQ(t.Ebene(0).BeschreibungInCNC, 1);
    EXPECT_EQ(t.Ebene(0).AktSelektion, -1);
    EXPECT_EQ(t.Auftrag.AktEbeneIndex(), 0);
    EXPECT_EQ(t.Auftrag.EbenenListCNC.size(), 1u);
    EXPECT_EQ(t.Auftrag.LabelAktEbene, "Ebene  1/1");
    EXPECT_EQ(t.Auftrag.LabelAktSelektion, "Selektion  0/0");
    EXPECT_FALSE(t.Auftrag.SelektionKnoepfe[ss_knopf::Loesche]);
}

// The only level is emptied in place rather than removed, so the list never drops to zero and the
// reference e stays valid after the click.
TEST(Ebenen, LoeschenDerEinzigenEbeneBehaeltTiefenUndWerkzeuge)
{
    TestAuftrag t;
    TEbeneData& e = t.Ebene(0);
    e.StartZ = 10;
    e.EndZ = 2;
    e.Werkzeug[0] = "T8";
    e.Beschreibung = "Tasche";
    Haenge(e, drawing::kontur_type::G40, 1, toolpath::test::Quadrat(10, false));
    // Haenge only appends the selection; the current index has to be set by hand.
    e.AktSelektion = 0;
    t.Auftrag.ToolButtonE2Click();
    ASSERT_EQ(t.Auftrag.EbenenList.size(), 1u);
    EXPECT_EQ(&t.Ebene(0), &e);
    EXPECT_EQ(e.StartZ, 10);
    EXPECT_EQ(e.EndZ, 2);
    EXPECT_EQ(e.Werkzeug[0], "T8");
    EXPECT_TRUE(e.Selektionen.empty());
    EXPECT_EQ(e.AktSelektion, -1);
    EXPECT_EQ(e.Beschreibung, "");
    EXPECT_EQ(t.Auftrag.Felder.ZEditStart0, 10); // the fields show the level again
}

// The steps build on each other, so inserting or removing one shifts the indices expected further
// down.
TEST(Ebenen, NeueEbenenUndLoeschenUndVerschieben)
{
    TestAuftrag t;
    TKonturAuftrag& a = t.Auftrag;
    // Written without calling a change handler, so finding 12 and "Erste" in the new level shows
    // that the click itself takes over the field values.
    a.Felder.ZEditStart0 = 12;
    a.Felder.CComboBoxEBeschr = "Erste";
    Haenge(t.Ebene(0), drawing::kontur_type::G40, 1, toolpath::test::Quadrat(10, false));
    a.ToolButtonE1Click(false);
    // Appended at the end, a copy of the current level without its selections.
    ASSERT_EQ(a.EbenenList.size(), 2u);
    EXPECT_EQ(a.AktEbeneIndex(), 1);
    EXPECT_EQ(t.Ebene(1).StartZ, 12);
    EXPECT_EQ(t.Ebene(1).Beschreibung, "Erste");
    EXPECT_TRUE(t.Ebene(1).Selektionen.empty());
    EXPECT_EQ(t.Ebene(1).AktSelektion, -1);
    // Gives the first level a current selection, so that the -1 expected in its next copy proves
    // the index is not copied along.
    t.Ebene(0).AktSelektion = 0;
    a.SpinButtonAktEbeneDownClick(); // from the second back to the first
    EXPECT_EQ(a.AktEbeneIndex(), 0);
    a.Felder.CComboBoxEBeschr = "Dritte";
    a.ToolButtonE1Click(false); // the current level is the first: still appended at the end
    EXPECT_EQ(a.AktEbeneIndex(), 2);
    EXPECT_EQ(t.Ebene(2).Beschreibung, "Dritte");
    EXPECT_EQ(t.Ebene(2).AktSelektion, -1);
    EXPECT_EQ(a.LabelAktEbene, "Ebene  3/3");

    // With three levels this tells wrapping round from stepping back, which would give index 1.
    // The earlier move from 1 to 0 among two levels fits both.
    a.SpinButtonAktEbeneDownClick(); // down from the third goes to the first
    EXPECT_EQ(a.AktEbeneIndex(), 0);
    // Identifies the level by address through the deletion and the move that follow; this works
    // because reordering the list does not relocate the level objects.
    TEbeneData* zweite = &t.Ebene(1);
    a.ToolButtonE3Click(); // "Oben" on the first changes nothing
    EXPECT_EQ(a.AktEbeneIndex(), 0);
    a.ToolButtonE2Click(); // deleting level 1 of 3 makes the old level 2 current at index 0
    ASSERT_EQ(a.EbenenList.size(), 2u);
    EXPECT_EQ(&t.Ebene(0), zweite);
    EXPECT_EQ(a.AktEbeneIndex(), 0);
    // Moves the current level down one place, and the current index follows it from 0 to 1.
    a.ToolButtonE4Click();
    EXPECT_EQ(&t.Ebene(1), zweite);
    EXPECT_EQ(a.AktEbeneIndex(), 1);
    a.ToolButtonE4Click(); // "Unten" on the last changes nothing
    EXPECT_EQ(a.AktEbeneIndex(), 1);

    // Freeing the list still leaves one level with index 0, as in a new job.
    a.GebeSpeicherEbenenListFrei(true);
    ASSERT_EQ(a.EbenenList.size(), 1u);
    EXPECT_EQ(a.AktEbeneIndex(), 0);
    EXPECT_EQ(t.Ebene(0).BeschreibungInCNC, 1);
    // The moves that changed nothing at either end of the list were silent too.
    EXPECT_EQ(t.Fenster.Toene, 0);
    a.SpinButtonAktEbeneUpClick(); // one level: beep
    EXPECT_EQ(t.Fenster.Toene, 1);
}

TEST(Ebenen, NeueEbeneMitShiftNimmtDieVorgaben)
{
    TestAuftrag t;
    TKonturAuftrag& a = t.Auftrag;
    a.Umgebung.Einstellungen.ZEditPlattenStearke = 19;
    a.Vorgaben.ZEditEndtiefe = -0.2;
    // The defaults have more tool rows than a level. The first two go to slots 0 and 1, while
    // "T10" at index 5 lands in Werkzeug[2].
    a.Vorgaben.ComboBoxW = {"T8", "T6", "", "", "", "T10"};
    a.Vorgaben.CheckBoxW = {true, false, false, false, false, true};
    a.Vorgaben.ZEditW6 = 0.5;
    // The description still comes from the level field, even though depths and tools come from the
    // defaults.
    a.Felder.CComboBoxEBeschr = "Kontur";
    a.ToolButtonE1Click(true);
    const TEbeneData& e = t.Ebene(1);
    EXPECT_EQ(e.StartZ, 19);
    EXPECT_EQ(e.EndZ, -0.2);
    EXPECT_EQ(e.Werkzeug[2], "T10");
    EXPECT_EQ(e.WerkzeugAktiv[1], 0);
    EXPECT_EQ(e.Beschreibung, "Kontur");
    // T8 has diameter 8 in the tool table, so its radius is 4.
    EXPECT_EQ(e.WerkzeugRadius[0], 4);
    EXPECT_EQ(a.Felder.ComboBoxE[0], "T8"); // shown in the level fields
}

TEST(EbenenFelder, ZustellungenAusDerWerkzeugTabelle)
{
    struct Fall {
        const char* Werkzeug;
        double Start, Ende;
        int Anzahl;
        double Tiefe;
    };
    // The count is the depth divided by the tool's infeed, rounded up, and the depth is then
    // shared evenly: T8 allows 3, so 10 / 3 gives 4 infeeds of 2.5. T6 has infeed 0, which means
    // one pass over the full 10. T10 takes 3 passes of 1.
    const Fall faelle[] = {{"T8", 10, 0, 4, 2.5}, {"T6", 10, 0, 1, 10}, {"T10", 10, 7, 3, 1}};
    for (const Fall& f : faelle) {
        // A fresh job for each case, because the check before the focus is set expects the initial
        // count of 1.
        TestAuftrag t;
        TKonturAuftrag& a = t.Auftrag;
        a.Felder.ZEditStart0 = f.Start;
        a.Felder.ZEditEnde0 = f.Ende;
        a.Fokus = TEbenenFeld::ZEditStart0;
        a.ZEditStart0Change(TEbenenFeld::ZEditStart0);
        EXPECT_EQ(a.Felder.ZEditTiefe0, f.Start - f.Ende);
        a.Felder.ComboBoxE[0] = f.Werkzeug;
        a.ComboBoxE1Change(0, true); // without the focus nothing happens
        EXPECT_EQ(a.Felder.SpinEditE[0], 1) << f.Werkzeug;
        a.Fokus = TEbenenFeld::ComboBoxE1;
        a.ComboBoxE1Change(0, true);
        EXPECT_EQ(a.Felder.SpinEditE[0], f.Anzahl) << f.Werkzeug;
        EXPECT_DOUBLE_EQ(a.Felder.ZEditE[0], f.Tiefe) << f.Werkzeug;
        EXPECT_EQ(t.Ebene(0).Zustellungen[0], f.Anzahl);
        // An infeed of 0 would divide by zero, and -1 names no level; both must yield 1.
        EXPECT_EQ(a.GetZustellTiefeEbeneCount(0, 0), 1);
        EXPECT_EQ(a.GetZustellTiefeEbeneCount(-1, 3), 1);
    }
}

TEST(EbenenFelder, WinzigeZustellungBleibtImBereichDesZaehlers)
{
    // A typed infeed far below the depth gives a count the count field can hold (1 to 99999),
    // never a negative or overflowing one.
    TestAuftrag t;
    TKonturAuftrag& a = t.Auftrag;
    t.Ebene(0).StartZ = 10;
    t.Ebene(0).EndZ = 0;
    // 10 / 1e-9 is 1e10, too large for a 32-bit int, and converting such a double is undefined in
    // C++. The limit therefore has to apply before the conversion, and the negative infeed must
    // end up at 1 or more.
    for (double zustellung : {1e-9, -1e-9, 1e-300}) {
        const int n = a.GetZustellTiefeEbeneCount(0, zustellung);
        EXPECT_GE(n, 1) << zustellung;
        EXPECT_LE(n, 99999) << zustellung;
    }
    // A count within the range passes through unchanged, and rounding up must not turn it into
    // 10001.
    EXPECT_EQ(a.GetZustellTiefeEbeneCount(0, 0.001), 10000);
    a.Felder.ZEditStart0 = 10;
    a.Felder.ZEditE[0] = 1e-9;
    a.Fokus = TEbenenFeld::ZEditE1;
    a.ZEditE1Change(TEbenenFeld::ZEditE1);
    EXPECT_EQ(a.Felder.SpinEditE[0], 99999);
}

TEST(EbenenFelder, WerkzeugRadienUndEntgratDurchmesser)
{
    TestAuftrag t;
    TKonturAuftrag& a = t.Auftrag;
    a.Felder.ComboBoxE = {"T8", "T6", "T10"};
    a.Felder.CheckBoxE = {true, true, true};
    a.Felder.ZEditE[2] = 0.5;
    a.SetzeVonFeldernEbenenDaten(0);
    const TEbeneData& e = t.Ebene(0);
    EXPECT_EQ(e.WerkzeugRadius[0], 4);
    EXPECT_EQ(e.WerkzeugRadius[1], 3);
    // The deburring radius adds the typed depth to half the tool diameter: 5 + 0.5 = 5.5.
    EXPECT_EQ(e.WerkzeugRadius[2], 10 / 2 + 0.5);
    // Despite its name, the member holds half of ZEditE4 plus the deburring depth: 8 / 2 + 0.5 =
    // 4.5. For the 12 typed below with depth 1 that makes 7.
    EXPECT_EQ(e.Durchmesser, 4.5);
    EXPECT_EQ(a.Felder.ZEditE4, 8);

    // Typing 12 with roughing and finishing off and deburring depth 1 stores 7 and keeps 12.
    a.Felder.CheckBoxE = {false, false, true};
    a.Felder.ZEditE[2] = 1;
    a.Felder.ZEditE4 = 12;
    a.Fokus = TEbenenFeld::ZEditE4;
    a.ZEditE1Change(TEbenenFeld::ZEditE4);
    EXPECT_EQ(e.Durchmesser, 7);
    EXPECT_EQ(a.Felder.ZEditE4, 12);
    // An inactive tool has radius 0, although "T8" is still chosen in its field.
    EXPECT_EQ(e.WerkzeugRadius[0], 0);
    a.Fokus = TEbenenFeld::Keins;
    // Wiped so that the 12 can only come back from the level: (7 - 1) * 2.
    a.Felder.ZEditE4 = 0;
    a.SetzeFeldernVonEbenenDaten(0);
    EXPECT_EQ(a.Felder.ZEditE4, 12);

    // With no tool active and deburring depth 0, recomputing leaves the diameter unchanged.
    a.Felder.CheckBoxE = {false, false, false};
    a.Felder.ZEditE[2] = 0;
    a.SetzeVonFeldernEbenenDaten(0);
    // Taken after the first recomputation, so the loop shows whether repeated calls make the value
    // drift.
    const double d = e.Durchmesser;
    for (int k = 0; k < 3; ++k)
        a.SetzeVonFeldernEbenenDaten(0);
    EXPECT_EQ(e.Durchmesser, d);
    EXPECT_DOUBLE_EQ(GetEntgrattiefeBisSpitze(10, 12, 1, 0.5), 2.5);
    EXPECT_EQ(GetEntgratAussenRadius(0.5, 3), 3.5);
}

TEST(EbenenFelder, WerkzeugInVerwendung)
{
    TestAuftrag t;
    TKonturAuftrag& a = t.Auftrag;
    t.Ebene(0).Werkzeug = {"T8", "", ""};
    EXPECT_FALSE(a.IstWerkzeugInVerwendung("T8", false)); // not active
    EXPECT_TRUE(a.IstWerkzeugInVerwendung("T8", true));
    t.Ebene(0).WerkzeugAktiv[0] = 1;
    EXPECT_TRUE(a.IstWerkzeugInVerwendung("T8", false));
    // Tool names are compared with case, and the empty name never counts as used, even though two
    // slots of the level hold it.
    EXPECT_FALSE(a.IstWerkzeugInVerwendung("t8", true));
    EXPECT_FALSE(a.IstWerkzeugInVerwendung("", true));
    a.Vorgaben.ComboBoxW[2] = "T50"; // face mill row only
    // A tool named in the defaults counts even with false, although this test ticks no check box
    // for it.
    EXPECT_TRUE(a.IstWerkzeugInVerwendung("T50", false));
    EXPECT_FALSE(a.SindSelektionenVorhanden());
}

TEST(EbenenFelder, ZeichnungZeigtDieSelektionenDerAktuellenEbene)
{
    TestAuftrag t;
    drawing::TDxf zeichnung;
    zeichnung.Elemente.push_back(toolpath::test::Linie(0, 0, 10, 0));
    zeichnung.Elemente.push_back(toolpath::test::Linie(10, 0, 10, 10));
    t.Auftrag.Zeichnung = &zeichnung;
    drawing::TEntityListe l;
    l.push_back(drawing::KopiereDxfEntity(*zeichnung.Elemente[0]));
    // The selection holds a copy that points back to its drawing element. Through this link the
    // mark -1 reaches the original, while the second line, which is not selected, keeps 0.
    l.front()->Verweis = zeichnung.Elemente[0].get();
    l.front()->Marke = -1;
    Haenge(t.Ebene(0), drawing::kontur_type::G40, 1, std::move(l));
    t.Auftrag.SetzeImage1SelektionVonEbene(0, true);
    EXPECT_EQ(zeichnung.AktEbene, &t.Ebene(0));
    EXPECT_EQ(zeichnung.AlleEbenen, 1);
    EXPECT_EQ(zeichnung.Elemente[0]->Marke, -1);
    EXPECT_NE(zeichnung.Elemente[0]->Verweis, nullptr);
    EXPECT_EQ(zeichnung.Elemente[1]->Marke, 0);
    // Deleting the selection with reset leaves no drawing element pointing to it.
    t.Ebene(0).AktSelektion = 0;
    // The links are plain pointers, so they must be cleared when the selection goes, or the
    // drawing would keep pointing at a deleted element.
    t.Auftrag.ToolButtonSS3Click(true);
    EXPECT_EQ(zeichnung.Elemente[0]->Marke, 0);
    EXPECT_EQ(zeichnung.Elemente[0]->Verweis, nullptr);
}

TEST(SelektionSpeicher, KopierenMitNeuerLaufnummer)
{
    std::int32_t zaehler = 5;
    drawing::TIntDxfEntity zeichnungsElement;
    auto quelle = drawing::NeueSelectListData();
    quelle->Geschlossen = 1;
    quelle->EntryListe->push_back(toolpath::test::Linie(0, 0, 1, 0));
    quelle->EntryListe->front()->Marke = -3;
    quelle->EntryListe->front()->Verweis = &zeichnungsElement;
    // Only slot 1 is filled, so the copy must keep the position and leave slot 0 empty.
    quelle->CNCListe[1] = std::make_unique<drawing::EntryListCNC>();
    quelle->CNCListe[1]->push_back(toolpath::test::Linie(0, 0, 1, 0));
    std::unique_ptr<drawing::TSelectListData> ziel;
    // The copy takes the counter's value 5 and advances it to 6. Its elements lose the sign of
    // their mark, -3 becoming 3, and their link to the drawing.
    toolpath::KopiereSelectListData(quelle.get(), ziel, true, true, zaehler);
    ASSERT_TRUE(ziel && ziel->EntryListe);
    EXPECT_EQ(ziel->Laufnummer, 5);
    EXPECT_EQ(zaehler, 6);
    EXPECT_EQ(ziel->Geschlossen, 1);
    EXPECT_EQ(ziel->EntryListe->front()->Marke, 3);
    EXPECT_EQ(ziel->EntryListe->front()->Verweis, nullptr);
    ASSERT_TRUE(ziel->CNCListe[1]);
    EXPECT_EQ(ziel->CNCListe[1]->size(), 1u);
    EXPECT_FALSE(ziel->CNCListe[0]);

    quelle->EntryListe.reset();
    // The target still holds the first copy, so this also checks that its old element list and
    // closed state do not survive. The number is renewed even with both flags off.
    toolpath::KopiereSelectListData(quelle.get(), ziel, false, false, zaehler);
    EXPECT_FALSE(ziel->EntryListe); // a source without an element list gives a copy without one
    EXPECT_EQ(ziel->Geschlossen, 0);
    EXPECT_EQ(ziel->Laufnummer, 6);
    // A null source leaves the target as it was, still with number 6.
    toolpath::KopiereSelectListData(nullptr, ziel, false, false, zaehler);
    EXPECT_EQ(ziel->Laufnummer, 6);
}

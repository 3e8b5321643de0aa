#include <gtest/gtest.h>

#include "nc/reader/nc_interpreter.h"
#include "nc/reader/nc_links.h"

using namespace veltocam;
using namespace veltocam::nc;
namespace ct = drawing::cnc_entity_type;

namespace veltocam::nc::test {

// Records what the links do in the window.
struct TVerweisFenster : INCVerweisFenster {
    int Zeilen = 100;
    std::vector<int> Gewaehlt;
    std::vector<const drawing::TIntDxfEntity*> Hervorgehoben;
    std::vector<const drawing::TIntDxfEntity*> Gezeigt;
    int Geleert = 0;
    bool Bahnlinie = false;
    int MemoZeilenAnzahl() const override { return Zeilen; }
    void MemoZeileWaehlen(int Zeile) override { Gewaehlt.push_back(Zeile); }
    void HervorhebungLeeren() override
    {
        // The list holds just what is highlighted now; the counter also reveals a clearing that is
        // followed by the same highlighting.
        ++Geleert;
        Hervorgehoben.clear();
    }
    void Hervorheben(const drawing::TIntDxfEntity& E, bool, int) override { Hervorgehoben.push_back(&E); }
    void ZeigeElement(const drawing::TIntDxfEntity& E, bool) override { Gezeigt.push_back(&E); }
    bool WerkzeugKonturLinieAnzeigen() const override { return Bahnlinie; }
    bool LayerSichtbar = false;
    std::vector<const drawing::TIntDxfEntity*> LayerGefolgt;
    void LayerDialogFolgen(const drawing::TIntDxfEntity& E) override { LayerGefolgt.push_back(&E); }
    bool LayerDialogSichtbar() const override { return LayerSichtbar; }
};

// A table row whose links are plain pointers to rows on the test's stack. Vater and Kind are
// independent, so a test sets each direction it needs.
struct THurcoZeile : IHurcoZeile {
    int Zeile = -1, Art_ = 0, Typ = 0;
    const THurcoZeile* Vater = nullptr;
    std::vector<const IHurcoZeile*> Kind;
    int NCZeile() const override { return Zeile; }
    int Art() const override { return Art_; }
    int SatzTyp() const override { return Typ; }
    const IHurcoZeile* Eltern() const override { return Vater; }
    std::vector<const IHurcoZeile*> Kinder() const override { return Kind; }
};

// Zeilen returns the top rows alone; a row below them is reached through Kinder.
struct THurcoTabelle : IHurcoTabelle {
    std::vector<const IHurcoZeile*> Oben;
    std::vector<const IHurcoZeile*> Gewaehlt;
    bool Sichtbar() const override { return true; }
    std::vector<const IHurcoZeile*> Zeilen() const override { return Oben; }
    void ZeileWaehlen(const IHurcoZeile& Z) override { Gewaehlt.push_back(&Z); }
};

struct Verweise : ::testing::Test {
    TNCAusgabe NC;
    drawing::TDxf Bild;
    TVerweisFenster Fenster;
    THurcoTabelle Tabelle;
    // Declared last because members are built in this order and V is given the three before it.
    // Bild is still empty here; the constructor body fills it afterwards.
    TNCVerweise V{Bild, Fenster, &Tabelle};

    // Line 0 a rapid, 1 a cut, 2 the cycle definition, 3 a drilling point (two rapids and a circle).
    Verweise()
    {
        TNCInterpreter leser(NC, {});
        ErstelleNCPBild(Bild, {"G0 X0 Y0 Z5", "G1 X10 Y0 Z5 F100", "G81 Z-5 W2 V1", "X10 Y20"}, leser, false);
    }
    // Compares addresses and gives -1 for an element that is not in the picture.
    int Index(const drawing::TIntDxfEntity* E) const
    {
        for (std::size_t i = 0; i < Bild.Elemente.size(); ++i)
            if (Bild.Elemente[i].get() == E)
                return static_cast<int>(i);
        return -1;
    }
};

} // namespace veltocam::nc::test

using veltocam::nc::test::THurcoZeile;
using veltocam::nc::test::Verweise;

TEST_F(Verweise, ElementZurZeileUndZurueck)
{
    ASSERT_EQ(Bild.Elemente.size(), 5u);
    // The cut of line 1: its memo line and its table row.
    THurcoZeile block, kind;
    block.Art_ = 1;
    kind.Zeile = 1;
    kind.Vater = &block;
    block.Kind = {&kind};
    Tabelle.Oben = {&block};
    V.SetzeMemo1CNCTabelleHNachEntityNCP(1);
    EXPECT_EQ(Fenster.Gewaehlt, std::vector<int>{1});
    EXPECT_EQ(Tabelle.Gewaehlt, std::vector<const IHurcoZeile*>{&kind});
    EXPECT_EQ(V.Image2NCZeile, 1);
    EXPECT_EQ(V.Image2SelectedMyColor, 1);
    // An element of line 0 selects nothing; an index outside the list only clears.
    V.SetzeMemo1CNCTabelleHNachEntityNCP(0);
    V.SetzeMemo1CNCTabelleHNachEntityNCP(99);
    // The record is never emptied, so a single entry shows that neither call selected another memo
    // line.
    EXPECT_EQ(Fenster.Gewaehlt, std::vector<int>{1});
    EXPECT_TRUE(Fenster.Hervorgehoben.empty());

    // The drilling line highlights its two rapids and the circle, and shows the circle.
    V.SetzeImage2NachMemo1NCP(3);
    ASSERT_EQ(Fenster.Hervorgehoben.size(), 3u);
    EXPECT_EQ(Fenster.Hervorgehoben.back()->Typ, ct::Bohrung);
    EXPECT_EQ(Fenster.Gezeigt.back(), Fenster.Hervorgehoben.back());
    EXPECT_EQ(V.Image2SelectedMyColor, Index(Fenster.Hervorgehoben.back()));
    // The same line again does not redraw.
    const int geleert = Fenster.Geleert;
    V.SetzeImage2NachMemo1NCP(3);
    // The highlighted elements would be equal after a redraw too, so the count of clearings is
    // compared.
    EXPECT_EQ(Fenster.Geleert, geleert);
    // A line without elements (the cycle definition) leaves nothing highlighted.
    V.SetzeImage2NachMemo1NCP(2);
    EXPECT_TRUE(Fenster.Hervorgehoben.empty());
    EXPECT_EQ(V.Image2SelectedMyColor, -1);
}

TEST_F(Verweise, BlockZeileZeigtAlleSeineZeilen)
{
    THurcoZeile block, a, b;
    block.Art_ = 1;
    a.Zeile = 1;
    b.Zeile = 3;
    a.Vater = b.Vater = &block;
    block.Kind = {&a, &b};
    V.SetzeImage2NachTabelleH(&block);
    // Line 1 through the memo path, line 3 (rapids and circle) drawn in addition.
    EXPECT_EQ(Fenster.Hervorgehoben.size(), 4u);
    // A block covers several lines, so neither 1 nor 3 is kept as the current line.
    EXPECT_EQ(V.Image2NCZeile, -2);
    V.SetzeImage2NachTabelleH(&block);
    // Eight entries would mean that the second call added to the old highlighting without clearing
    // it.
    EXPECT_EQ(Fenster.Hervorgehoben.size(), 4u); // redrawn, not skipped
    // A value row stands for its block.
    THurcoZeile wert;
    // The block does not list this row as a child and the row has no line of its own, so Vater is
    // the one way to the four elements.
    wert.Vater = &block;
    Fenster.Hervorgehoben.clear();
    V.SetzeImage2NachTabelleH(&wert);
    EXPECT_EQ(Fenster.Hervorgehoben.size(), 4u);
}

TEST_F(Verweise, BandelementWirdMitHervorgehoben)
{
    drawing::TEbenenListe ebenen;
    ebenen.push_back(drawing::NeueEbeneData());
    // A null table is allowed: memo and picture are linked without it.
    TNCVerweise v(Bild, Fenster, nullptr, &ebenen);
    auto vorher = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    auto band = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    band->Verweis = vorher.get();
    band->Ordnung = 0;
    // Builds the chain element 1, band, vorher; the expected highlighting runs through it from the
    // far end, with the picked element last.
    Bild.Elemente[1]->Verweis = band.get();
    Fenster.Bahnlinie = true;
    v.SetzeMemo1CNCTabelleHNachEntityNCP(1);
    EXPECT_EQ(Fenster.Hervorgehoben,
              (std::vector<const drawing::TIntDxfEntity*>{vorher.get(), band.get(), Bild.Elemente[1].get()}));
    EXPECT_EQ(Bild.AktEbene, ebenen[0].get());
    // The two band elements die with this test body, but Bild lives on in the fixture, so its
    // pointer to them is removed first.
    Bild.Elemente[1]->Verweis = nullptr;
}

TEST_F(Verweise, APickShowsAllLevelsUnlessTheLayerChoiceIsShownAndTheChoiceFollowsTheElement)
{
    struct Fall {
        bool layerSichtbar;
        int index;
        std::uint8_t alleEbenen; // afterwards, from off
        bool gefolgt;
    };
    // Crosses the visible layer choice with a real element and with index -1. The flag depends on
    // visibility alone, so it turns on even for -1; the layer dialog is told of a real element
    // even while hidden.
    for (const Fall f : {Fall{false, 1, 1, true}, Fall{true, 1, 0, true}, Fall{false, -1, 1, false},
                         Fall{true, -1, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << f.layerSichtbar << " " << f.index);
        Fenster.LayerSichtbar = f.layerSichtbar;
        // The cases share one fixture, so the record and the flag are reset before each call.
        Fenster.LayerGefolgt.clear();
        Bild.AlleEbenen = 0;
        V.SetzeMemo1CNCTabelleHNachEntityNCP(f.index);
        EXPECT_EQ(Bild.AlleEbenen, f.alleEbenen);
        // V was built without a level list, so no current level is set, unlike in the band test.
        EXPECT_EQ(Bild.AktEbene, nullptr);
        EXPECT_EQ(Fenster.LayerGefolgt.size(), f.gefolgt ? 1u : 0u);
        if (f.gefolgt) {
            EXPECT_EQ(Fenster.LayerGefolgt[0], Bild.Elemente[1].get());
        }
    }
}

/*
 * Exercises a drawing object from the outside: zoom and pixel size, colours, table lookups, text
 * measuring, copying, and extents with transforms. Each test builds its own TDxf, fills its lists
 * and fields directly and then calls the method under test, so nothing carries over between tests.
 * Because records are pushed past the drawing's own methods, a test must set what depends on them
 * itself, such as the flag Leer or the call to TabellenGeaendert after a rename. Lengths are
 * compared in millimetres with a small tolerance, since Extended values are narrowed to double.
 */
#include "drawing/tdxf.h"

#include "platform/error_hook.h"
#include "test_fonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using namespace veltocam::drawing;

// Both zoom calls fire the event, including the one with an unusable value. The reciprocal is 100
// divided by the zoom, so a zoom of 200 gives 0.5.
TEST(TDxfZoom, ZoomPixelSizeAndItsCap)
{
    TDxf d;
    int aenderungen = 0;
    d.OnAenderung = [&](TDxf&) {
        ++aenderungen;
        throw std::runtime_error("handler failure");
    };
    // A failing handler does not stop the change; its failure goes to the program's report.
    std::vector<std::string> berichte;
    // The hook is global to the program and captures berichte by reference. It has to be reset
    // before this test ends, or a later report would write into a destroyed vector.
    veltocam::platform::SetzeFehlerBericht([&](const std::string& wo, const std::string& was) {
        berichte.push_back(wo + ": " + was);
    });
    // A negative zoom is replaced by 100 rather than stored, so the reciprocal stays finite and
    // positive.
    d.SetZoom(-5);
    EXPECT_EQ(d.GetZoom(), 100);
    EXPECT_EQ(d.ZoomKehrwert, 1);
    d.SetZoom(200);
    veltocam::platform::SetzeFehlerBericht(nullptr);
    EXPECT_EQ(d.ZoomKehrwert, 0.5L);
    EXPECT_EQ(aenderungen, 2);
    EXPECT_EQ(berichte, std::vector<std::string>(2, "TDxf.OnAenderung: handler failure"));

    // The size is the extent times the pixels per millimetre plus the margin on both sides: 1000 *
    // 4 + 2 * 20 = 4040 wide and 10 * 4 + 2 * 20 = 80 high.
    d.GrenzeMin = TPunkt3D{0, 0, 0};
    d.GrenzeMax = TPunkt3D{1000, 10, 0};
    d.PixelProMm = 4;
    d.Rand = 20;
    d.AktualisiereGroesse();
    EXPECT_EQ(d.GetWidth(), 4040);
    EXPECT_EQ(d.GetHeight(), 80);
    // Uncapped this would be 10000 * 4 + 40 = 40040 pixels, so the width stops at 32767.
    d.GrenzeMax.X = 10000;
    d.AktualisiereGroesse();
    EXPECT_EQ(d.GetWidth(), 32767);
    // The two conversions must stay inverse to each other even when the cap is in effect.
    EXPECT_NEAR(double(d.MmZuPixel(d.PixelZuMm(100))), 100, 1e-9);
}

// The frame is the upright box around the turned drawing, worked out from the unturned limits each
// time. Turning to 30 degrees after 90 therefore does not add up to 120.
TEST(TDxfZoom, ViewFrameTurnsWithTheDrawing)
{
    TDxf d;
    d.GrenzeMinOriginal = TPunkt3D{0, 0, 0};
    d.GrenzeMaxOriginal = TPunkt3D{100, 50, 0};
    d.WinkelZ = 90;
    d.BerechneAnsichtsRahmen(false);
    EXPECT_NEAR(double(d.AnsichtsRahmen.Breite), 50, 1e-9);
    EXPECT_NEAR(double(d.AnsichtsRahmen.Hoehe), 100, 1e-9);
    // For 100 by 50 at 30 degrees, the width is 100 * cos 30 + 50 * sin 30 = 86.60 + 25 and the
    // height is 100 * sin 30 + 50 * cos 30 = 50 + 43.30.
    d.WinkelZ = 30;
    d.BerechneAnsichtsRahmen(false);
    EXPECT_NEAR(double(d.AnsichtsRahmen.Breite), 111.60, 0.01);
    EXPECT_NEAR(double(d.AnsichtsRahmen.Hoehe), 93.30, 0.01);
    // The unturned frame is kept beside the turned one and does not change with the angle.
    EXPECT_NEAR(double(d.AnsichtsRahmenOriginal.Breite), 100, 1e-9);

    // Fit to a window: the wider side decides; an empty frame leaves the zoom.
    d.WinkelZ = 0;
    d.BerechneAnsichtsRahmen(false);
    d.ZoomAufFenster(400, 400);
    // The window is 400 * MmProPixel() millimetres wide and the frame 100, so the zoom in percent
    // is their ratio times 100. The height of 50 would allow twice that zoom and therefore does
    // not decide.
    EXPECT_NEAR(double(d.GetZoom()), 100 / (100 / (400 * double(MmProPixel()))), 1e-9);
    EXPECT_NEAR(double(d.AnsichtMitteX), 50, 1e-9);
    EXPECT_NEAR(double(d.AnsichtMitteY), 25, 1e-9);
    TDxf leer;
    leer.SetZoom(150);
    leer.ZoomAufFenster(400, 300);
    EXPECT_EQ(leer.GetZoom(), 150);

    // The shift is turned against the drawing's angle: with the drawing at 90 degrees, (10, 0)
    // becomes (0, -10).
    Extended x = 0, y = 0;
    d.WinkelZ = 90;
    d.VerschiebePunktGedreht(x, y, 10, 0);
    EXPECT_NEAR(double(x), 0, 1e-9);
    EXPECT_NEAR(double(y), -10, 1e-9);
}

// Colours hold red in the low byte, then green, then blue. Indices that have no usable colour of
// their own fall back to the contrast entry 7, which differs between the two schemes.
TEST(TDxfFarben, PalettesAndSchemes)
{
    TDxf d;
    EXPECT_EQ(d.PaletteFarbe(-1), d.Palette[7]);
    EXPECT_EQ(d.PaletteFarbe(255), d.Palette[0]); // white
    EXPECT_EQ(d.PaletteFarbe(1), 0x0000FF);        // red in the low byte
    EXPECT_EQ(d.Palette[2], 0x00E1E1);
    d.SetzeFarbschema(false);
    EXPECT_EQ(d.PaletteFarbe(0), d.Palette[7]);    // black comes out as 0: the contrast colour
    EXPECT_EQ(d.Palette[7], 0xFFFFFF);
    EXPECT_EQ(d.FarbeTasche, 0x006C6C);
    // The shades of hue 15 degrees follow the ACI layout.
    const int erwartet[10][3] = {{255, 63, 0}, {255, 159, 127}, {165, 41, 0}, {165, 103, 82}, {127, 31, 0},
                                 {127, 79, 63}, {76, 19, 0},    {76, 47, 38},  {38, 9, 0},    {38, 23, 19}};
    // The ten shades start at index 20. The first row, 255, 63, 0, packs to 0x003FFF.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(PaletteWeiss()[20 + i], erwartet[i][0] | erwartet[i][1] << 8 | erwartet[i][2] << 16) << i;
}

namespace {

// Appends a layer and a block of each name.
void LayerUndBloecke(TDxf& D, std::initializer_list<const char*> Namen)
{
    for (const char* n : Namen) {
        auto l = NeuerDxfLayer();
        l->Name = n;
        D.Layer.push_back(std::move(l));
        auto b = std::make_unique<TIntDxfBlocks>();
        b->Name = n;
        D.Bloecke.push_back(std::move(b));
    }
}

} // namespace

// Failed lookups differ by table: layers, styles and line types answer 0, while blocks answer -1.
// A layer result of 0 can thus mean either the first layer or no match.
TEST(TDxfTabellen, LookupsIgnoreCaseButNotBlanksAndKeepTheLastDuplicate)
{
    TDxf d;
    LayerUndBloecke(d, {"A", "B", "A"});
    EXPECT_EQ(d.LayerIndex("A"), 2);
    EXPECT_EQ(d.LayerIndex("a"), 2);
    EXPECT_EQ(d.BlockIndex("b"), 1);
    // The trailing blank makes this a different name, so the result is the fallback 0 and not
    // index 1.
    EXPECT_EQ(d.LayerIndex("B "), 0);
    EXPECT_EQ(d.BlockIndex("A"), 2);
    EXPECT_EQ(d.BlockIndex("fehlt"), -1);
    EXPECT_EQ(d.StyleIndex("fehlt"), 0);
    EXPECT_EQ(d.LinienTypIndex("fehlt"), 0);
    d.SetLayerStatus(1, 2);
    // Index 7 is past the three layers. The write is dropped, and reading it back gives 0 without
    // disturbing the maximum.
    d.SetLayerStatus(7, 1);
    EXPECT_EQ(d.GetLayerStatus(1), 2);
    EXPECT_EQ(d.GetLayerStatus(7), 0);
    EXPECT_EQ(d.GetMaxLayerStatus(), 2);
    EXPECT_EQ(d.StyleBreitenFaktor(3), 1);

    // The index follows appends, removals and renames.
    auto c = NeuerDxfLayer();
    c->Name = "C";
    d.Layer.push_back(std::move(c));
    EXPECT_EQ(d.LayerIndex("C"), 3);
    // Erasing the first record leaves B, A, C, so each remaining index drops by one and A is now
    // found at 1.
    d.Layer.erase(d.Layer.begin());
    EXPECT_EQ(d.LayerIndex("C"), 2);
    EXPECT_EQ(d.LayerIndex("A"), 1);
    // A rename changes neither the size of the list nor the address of the record. The old name
    // already misses before TabellenGeaendert is called; the new one is looked up after it.
    d.Layer[1]->Name = "X";
    EXPECT_EQ(d.LayerIndex("A"), 0);
    d.TabellenGeaendert();
    EXPECT_EQ(d.LayerIndex("X"), 1);
    d.Clear();
    auto neu = NeuerDxfLayer();
    neu->Name = "N";
    // A layer with its default name goes first so that N lands at 1, which cannot be mistaken for
    // the fallback 0.
    d.Layer.push_back(NeuerDxfLayer());
    d.Layer.push_back(std::move(neu));
    EXPECT_EQ(d.LayerIndex("N"), 1);
    EXPECT_EQ(d.LayerIndex("C"), 0);
}

TEST(TDxfTabellen, ClearForgetsTheIndexEvenWhenNewRecordsGetTheOldAddresses)
{
    // After Clear the allocator may hand the next drawing's table records the addresses of the
    // old ones; simulated here by putting the very same records back under new names.
    TDxf d;
    LayerUndBloecke(d, {"A", "B"});
    // These lookups come before Clear on purpose: they make the drawing use its index, so there is
    // something old to forget.
    ASSERT_EQ(d.LayerIndex("B"), 1);
    ASSERT_EQ(d.BlockIndex("B"), 1);
    // Moving the vectors out moves just the pointers. The records stay at their heap addresses,
    // and Clear finds the lists already empty.
    auto layer = std::move(d.Layer);
    auto bloecke = std::move(d.Bloecke);
    d.Clear();
    for (std::size_t i = 0; i < 2; ++i) {
        layer[i]->Name = i ? "Y" : "X";
        bloecke[i]->Name = i ? "Y" : "X";
        d.Layer.push_back(std::move(layer[i]));
        d.Bloecke.push_back(std::move(bloecke[i]));
    }
    EXPECT_EQ(d.LayerIndex("Y"), 1);
    EXPECT_EQ(d.BlockIndex("Y"), 1);
    EXPECT_EQ(d.BlockIndex("X"), 0);
    EXPECT_EQ(d.BlockIndex("B"), -1);
}

// A style is searched by its font without regard to case. When none matches, a style named after
// its position is added, or an unused generated one takes over the new font, which is stored in
// capitals.
TEST(TDxfTabellen, StylesForFonts)
{
    veltocam::testing::TestSchriftQuelle schriften;
    TDxf d;
    d.SchriftQuelle = &schriften;
    for (const char* n : {"Default", "NORMAL", "ISO"}) {
        auto s = std::make_unique<TIntDxfStyle>();
        s->Name = n;
        s->Schrift = n == std::string("ISO") ? "ISOCP" : "ARIAL";
        d.Styles.push_back(std::move(s));
    }
    EXPECT_EQ(d.StyleIndexNachSchrift("isocp", false), 2);
    EXPECT_EQ(d.StyleIndexNachSchrift("Neu", false), 3);
    EXPECT_EQ(d.Styles[3]->Name, "ExStyle3");
    EXPECT_EQ(d.Styles[3]->Schrift, "NEU");
    // The generated style is free (no text uses it) and is reused for another font.
    EXPECT_EQ(d.StyleIndexNachSchrift("Anders", true), 3);
    EXPECT_EQ(d.Styles[3]->Schrift, "ANDERS");
    // One text that refers to style 3 is enough to take it out of reuse. Changing its font now
    // would alter that text.
    auto t = NeueDxfEntity(entity_art::Text);
    t->StyleIndex = 3;
    d.Elemente.push_back(std::move(t));
    EXPECT_EQ(d.FreierExStyle(), -1);
}

// The width grows in proportion to the text height and to the width factor, so doubling the height
// and halving the factor must give the first width again.
TEST(TDxfTabellen, TextWidthFollowsTheFontAndHeight)
{
    veltocam::testing::TestSchriftQuelle schriften;
    TDxf d;
    d.SchriftQuelle = &schriften;
    auto s = std::make_unique<TIntDxfStyle>();
    s->Name = "Default";
    s->Schrift = "ARIAL";
    d.Styles.push_back(std::move(s));
    auto t = NeueDxfEntity(entity_art::Text);
    t->Text = "HH";
    t->TextHoehe = 10;
    const Extended w10 = d.TextBreite(*t);
    t->TextHoehe = 20;
    EXPECT_NEAR(double(d.TextBreite(*t)), 2 * double(w10), 1e-9);
    t->BreitenFaktor = 0.5;
    EXPECT_NEAR(double(d.TextBreite(*t)), double(w10), 1e-9);
    // Below 0.01 the height does not count: plain pixels times millimetres per pixel.
    t->TextHoehe = 0.005L;
    t->BreitenFaktor = 1;
    // Dividing the millimetres back out must leave a whole number of pixels, which shows that the
    // height had no part in the result.
    const Extended pixel = d.TextBreite(*t) / MmProPixel();
    EXPECT_NEAR(double(pixel), std::round(double(pixel)), 1e-6);
    t->Text.clear();
    EXPECT_EQ(d.TextBreite(*t), 0);
    // All the measurements above share one font entry; a new height does not open the font again.
    ASSERT_EQ(d.Schriften.size(), 1u);
    EXPECT_GT(d.Schriften[0].HoehenFaktor, 0.5L);
    EXPECT_LT(d.Schriften[0].HoehenFaktor, 1);

    // A style without font takes the default font; a style index past the end means style 0;
    // a drawing without styles has no font for texts.
    auto ohne = std::make_unique<TIntDxfStyle>();
    ohne->Name = "ohne";
    ohne->Schrift.clear();
    d.Styles.push_back(std::move(ohne));
    EXPECT_EQ(d.SchriftIndex(1, false), 0);
    // The default font is written back into the style, so it no longer has an empty font name
    // afterwards.
    EXPECT_EQ(d.Styles[1]->Schrift, "ARIAL");
    EXPECT_EQ(d.SchriftIndex(99, false), 0);
    EXPECT_TRUE(d.FehlendeSchriften.empty());
    TDxf leer;
    leer.SchriftQuelle = &schriften;
    EXPECT_EQ(leer.SchriftIndex(0, false), -1);
    // The text must not be empty here, or the width of 0 would say nothing about the missing font.
    t->Text = "x";
    EXPECT_EQ(leer.TextBreite(*t), 0);
}

// Elements and blocks are duplicated, the level list is shared by pointer, and the highlighted
// elements are left behind. A source that counts as empty passes on no settings.
TEST(TDxfKopie, AssignCopiesDeepAndSharesTheLevels)
{
    TDxf quelle;
    TEbenenListe ebenen;
    quelle.Ebenen = &ebenen;
    auto l = NeueDxfEntity(entity_art::Linie);
    l->P2.X = 5;
    quelle.Elemente.push_back(std::move(l));
    auto ohne = std::make_unique<TIntDxfBlocks>();
    ohne->Name = "ohne";
    quelle.Bloecke.push_back(std::move(ohne));
    auto leer = std::make_unique<TIntDxfBlocks>();
    leer->Name = "leer";
    leer->Elemente = std::make_unique<TEntityListe>();
    quelle.Bloecke.push_back(std::move(leer));
    quelle.Hervorhebung.push_back(NeueDxfEntity(entity_art::Punkt));
    quelle.FarbeBahnSchruppen = 0x123456;
    quelle.Zoom = 250;
    // Marks the source as filled, since pushing records directly does not go through the drawing.
    quelle.Leer = 0;

    TDxf ziel;
    ziel.SetzeFarbschema(false);
    ziel.Assign(quelle);
    EXPECT_FALSE(ziel.GetEmpty());
    ASSERT_EQ(ziel.Elemente.size(), 1u);
    quelle.Elemente[0]->P2.X = 99;
    EXPECT_EQ(ziel.Elemente[0]->P2.X, 5);
    // A block without a list and a block with an empty list stay distinct in the copy.
    EXPECT_EQ(ziel.Bloecke[0]->Elemente, nullptr);
    ASSERT_NE(ziel.Bloecke[1]->Elemente, nullptr);
    EXPECT_TRUE(ziel.Bloecke[1]->Elemente->empty());
    EXPECT_TRUE(ziel.Hervorhebung.empty());
    EXPECT_EQ(ziel.Ebenen, &ebenen);
    EXPECT_EQ(ziel.Zoom, 250);
    // The target was switched to the other scheme beforehand, so this value must have come from
    // the source.
    EXPECT_EQ(ziel.WeisserHintergrund, 1);
    EXPECT_EQ(ziel.FarbeBahnSchruppen, 0xC9EFFC); // the scheme's colour, not the source's

    // From an empty drawing: the target is emptied and keeps its own settings.
    TDxf leerQuelle;
    ziel.Zoom = 300;
    ziel.Assign(leerQuelle);
    EXPECT_TRUE(ziel.GetEmpty());
    EXPECT_TRUE(ziel.Elemente.empty());
    EXPECT_EQ(ziel.Zoom, 300);

    ziel.Clear();
    EXPECT_TRUE(ziel.GetEmpty());
    EXPECT_EQ(ziel.Zoom, 300);
    EXPECT_THROW(ziel.SaveToClipboardFormat(), TDxfFehler);
}

// Extents leave out the green circle at (100, 100). A drawing without width is widened by 20 on
// either side, here from 5 to the range -15 to 25, while the height of 10 stays as it is.
TEST(TDxfGrenzen, ExtentsAndTransformsOfTheWholeDrawing)
{
    TDxf d;
    auto l = NeueDxfEntity(entity_art::Linie);
    l->P1 = TPunkt3D{5, 0, 0};
    l->P2 = TPunkt3D{5, 10, 0};
    d.Elemente.push_back(std::move(l));
    auto dowel = NeueDxfEntity(entity_art::Kreis);
    dowel->P1 = TPunkt3D{100, 100, 0};
    dowel->P2.X = 3;
    dowel->AnzeigeFarbe = 0x007F00;
    d.Elemente.push_back(std::move(dowel));
    d.BerechneGrenzen(7, false, false);
    EXPECT_EQ(d.Rand, 7);
    EXPECT_NEAR(double(d.GrenzeMinOriginal.X), -15, 1e-9);
    EXPECT_NEAR(double(d.GrenzeMaxOriginal.X), 25, 1e-9);
    EXPECT_NEAR(double(d.GrenzeMaxOriginal.Y), 10, 1e-9);
    EXPECT_NEAR(double(d.AnsichtsRahmen.Breite), 40, 1e-9);

    auto block = std::make_unique<TIntDxfBlocks>();
    block->Elemente = std::make_unique<TEntityListe>();
    auto bl = NeueDxfEntity(entity_art::Linie);
    bl->P1 = TPunkt3D{1, 0, 0};
    bl->P2 = TPunkt3D{2, 0, 0};
    block->Elemente->push_back(std::move(bl));
    d.Bloecke.push_back(std::move(block));
    d.Bloecke.push_back(std::make_unique<TIntDxfBlocks>()); // a block without list is skipped
    d.DreheZeichnung(false, 90);
    // This reference stays in use through the transforms below, which works because they change
    // the element in place.
    const auto& gedreht = *(*d.Bloecke[0]->Elemente)[0];
    EXPECT_NEAR(double(gedreht.P1.X), 0, 1e-9);
    EXPECT_NEAR(double(gedreht.P2.Y), 2, 1e-9);
    d.DreheZeichnung(true, 90);
    EXPECT_NEAR(double(gedreht.P2.X), 2, 1e-9);
    // The first value is a percentage added to the X size: 100 doubles 2 to 4.
    d.DehneZeichnung(100, 0, 0);
    EXPECT_NEAR(double(gedreht.P2.X), 4, 1e-9);
    d.SpiegeleZeichnung(TPunkt3D{0, 0, 0}, true);
    EXPECT_NEAR(double(gedreht.P2.X), -4, 1e-9);
}

#include "print/canvas/page_layout.h"

#include <gtest/gtest.h>

#include <string>

using namespace veltocam::print;

namespace {

TSeite a4Hoch(double Links, double Oben, double Rechts, double Unten)
{
    TSeite s;
    s.LeftMargin = Links;
    s.TopMargin = Oben;
    s.RightMargin = Rechts;
    s.BottomMargin = Unten;
    return s;
}

void erwarteBox(const TMmBox& b, double L, double T, double W, double H)
{
    EXPECT_NEAR(b.Links, L, 1e-4);
    EXPECT_NEAR(b.Oben, T, 1e-4);
    EXPECT_NEAR(b.Breite, W, 1e-4);
    EXPECT_NEAR(b.Hoehe, H, 1e-4);
}

} // namespace

// The box a zoom gives on A4 portrait with 10 mm margins (printable 190 x 277), and back.
TEST(SeitenLayout, ZoomPlacesTheBoxInThePrintableArea)
{
    const TSeite s = a4Hoch(10, 10, 10, 10);
    ASSERT_DOUBLE_EQ(s.DruckBreite(), 190);
    ASSERT_DOUBLE_EQ(s.DruckHoehe(), 277);

    // A text at 100 fills the printable area whatever its ratio; at 50 the ratio decides.
    for (double ratio : {0.3, 190.0 / 277.0, 2.0, 5.0}) {
        TMmBox b;
        SetzeZoom(TDokArt::Text, s, b, 100, ratio);
        EXPECT_DOUBLE_EQ(b.Breite, 190) << ratio;
        EXPECT_DOUBLE_EQ(b.Hoehe, 277) << ratio;
    }
    TMmBox halb;
    SetzeZoom(TDokArt::Text, s, halb, 50, 0.5); // 138.5 x 0.5 fits across: the height rules
    erwarteBox(halb, 0, 0, 69.25, 138.5);

    // A picture 1600 x 800 with "Seitenverhältnis": ratio 2, the zoom refers to the width.
    TMmBox bild{10, 10, 1, 1};
    const double ratio = BerechneRatio(TDokArt::Bild, false, s, bild, 1600, 800);
    EXPECT_DOUBLE_EQ(ratio, 2);
    EXPECT_FALSE(ZoomBezogenAufHoehe(s, ratio));
    SetzeZoom(TDokArt::Bild, s, bild, 100, ratio);
    erwarteBox(bild, 10, 10, 190, 95);
    double z = 0;
    ASSERT_TRUE(ZoomNachBox(s, bild, ratio, true, z));
    EXPECT_NEAR(z, 100, 1e-9);
    ASSERT_TRUE(ZoomNachBox(s, bild, ratio, false, z));
    EXPECT_NEAR(z, 100, 1e-9);
    // 600 x 800 is still too wide for the height (277 x 0.75 > 190); 600 x 1200 refers to the
    // height: zoom 40 of it and back by the width.
    EXPECT_FALSE(ZoomBezogenAufHoehe(s, BerechneRatio(TDokArt::Bild, false, s, bild, 600, 800)));
    const double hoch = BerechneRatio(TDokArt::Bild, false, s, bild, 600, 1200);
    EXPECT_TRUE(ZoomBezogenAufHoehe(s, hoch));
    SetzeZoom(TDokArt::Bild, s, bild, 40, hoch);
    erwarteBox(bild, 10, 10, 55.4, 110.8);
    ASSERT_TRUE(ZoomNachBox(s, bild, hoch, true, z));
    EXPECT_NEAR(z, 40, 1e-4);

    // Ratios that cannot be computed are 1; without "Seitenverhältnis" the box keeps its shape;
    // a text with it takes the printable area's shape.
    EXPECT_DOUBLE_EQ(BerechneRatio(TDokArt::Bild, false, s, bild, 0, 0), 1);
    EXPECT_DOUBLE_EQ(BerechneRatio(TDokArt::Bild, true, s, TMmBox{0, 0, 30, 0}, 5, 5), 1);
    EXPECT_DOUBLE_EQ(BerechneRatio(TDokArt::Text, true, s, TMmBox{0, 0, 30, 10}, 0, 0), 3);
    EXPECT_FLOAT_EQ(static_cast<float>(BerechneRatio(TDokArt::Text, false, s, bild, 0, 0)), 190.0f / 277.0f);
    // A zoom of an empty printable area cannot be computed.
    TSeite leer = s;
    leer.LeftMargin = leer.RightMargin = 105;
    EXPECT_FALSE(ZoomNachBox(leer, TMmBox{0, 0, 10, 10}, 1, true, z));
}

TEST(SeitenLayout, ZoomStepsAndNumberTexts)
{
    struct Fall {
        double Zoom;
        const char* Plus;
        const char* Minus;
    };
    const Fall faelle[] = {
        {48, "53.00", "43.00"},   {50, "60.00", "40.00"},   {5.5, "6.50", "4.50"}, {1.95, "2.05", "1.85"},
        {6, "11.00", "1.00"},     {1.05, "1.15", "0.95"},   {0.1, "0.20", "0.10"}, {0, "0.10", "0.00"},
        {-3, "-3.00", "-3.00"},   {500, "510.00", "490.00"}, {2, "3.00", "1.00"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ZahlText2(ZoomPlus(f.Zoom)), f.Plus) << f.Zoom;
        EXPECT_EQ(ZahlText2(ZoomMinus(f.Zoom)), f.Minus) << f.Zoom;
    }
    // Steps written with two decimals and read back go on from the written value.
    double z = 1.95;
    for (int i = 0; i < 3; ++i)
        z = ZoomAusText(ZahlText2(ZoomPlus(z)), 100);
    EXPECT_EQ(ZahlText2(z), "4.05");

    EXPECT_EQ(ZahlText2(-0.001), "0.00");
    EXPECT_EQ(ZahlText2(12.346), "12.35");
    EXPECT_DOUBLE_EQ(ZoomAusText("12.5", 100), 12.5);
    EXPECT_DOUBLE_EQ(ZoomAusText("abc", 100), 100);
    EXPECT_DOUBLE_EQ(ZoomAusText("12,5", 100), 100);
    EXPECT_DOUBLE_EQ(ZoomAusText("", 100), 100);
}

TEST(SeitenLayout, AlignmentsStickAcrossPageChanges)
{
    TSeite s = a4Hoch(10, 20, 30, 40); // printable 170 x 237
    TMmBox b{0, 0, 50, 30};
    TAusrichtungen a;

    struct Fall {
        void (*Ausrichten)(const TSeite&, TMmBox&, TAusrichtungen&);
        double L, T;
    };
    const Fall faelle[] = {
        {ZentriereX, 70, 0},     {ZentriereY, 70, 123.5}, {Linksbuendig, 10, 123.5},
        {Rechtsbuendig, 130, 123.5}, {ObenBuendig, 130, 20}, {UntenBuendig, 130, 227},
    };
    for (const Fall& f : faelle) {
        f.Ausrichten(s, b, a);
        EXPECT_DOUBLE_EQ(b.Links, f.L);
        EXPECT_DOUBLE_EQ(b.Oben, f.T);
    }
    // Only the last of each axis is left set.
    EXPECT_TRUE(a.RBuendig && a.UBuendig);
    EXPECT_FALSE(a.XZentriert || a.YZentriert || a.LBuendig || a.OBuendig);

    // The page grows: right- and bottom-aligned re-applied.
    s.Width = 300;
    s.Length = 400;
    double zoom = 37;
    WendeAusrichtungenAn(TDokArt::Bild, s, b, a, zoom, 1);
    erwarteBox(b, 220, 330, 50, 30);
    EXPECT_DOUBLE_EQ(zoom, 37);

    // "Zoom 100 %" with centring: a text fills and centres in the new printable area.
    TAusrichtungen optimal;
    optimal.ZoomOptimal = optimal.XZentriert = optimal.YZentriert = true;
    WendeAusrichtungenAn(TDokArt::Text, s, b, optimal, zoom, 1);
    EXPECT_DOUBLE_EQ(zoom, 100);
    erwarteBox(b, 10, 20, 260, 340);
}

TEST(SeitenLayout, OrientationPrinterAndMargins)
{
    // Portrait to landscape: left, top, right, bottom 10, 20, 30, 40 become 20, 10, 40, 30.
    TSeite s = a4Hoch(10, 20, 30, 40);
    TauscheAusrichtung(s);
    EXPECT_TRUE(s.Quer);
    EXPECT_DOUBLE_EQ(s.Width, 297);
    EXPECT_DOUBLE_EQ(s.Length, 210);
    EXPECT_DOUBLE_EQ(s.LeftMargin, 20);
    EXPECT_DOUBLE_EQ(s.TopMargin, 10);
    EXPECT_DOUBLE_EQ(s.RightMargin, 40);
    EXPECT_DOUBLE_EQ(s.BottomMargin, 30);

    // An A4 printer at 600 dpi with 100 device pixels unprintable on each side.
    TDruckerGeometrie g = DruckerGeometrie(4960, 7016, 600, 600, 4760, 6816);
    EXPECT_DOUBLE_EQ(g.PapierBreite, 210);
    EXPECT_DOUBLE_EQ(g.PapierHoehe, 297);
    EXPECT_NEAR(g.DruckrandX, 4.2333, 1e-4);
    EXPECT_NEAR(g.DruckrandY, 4.2333, 1e-4);
    TauscheAchsen(g);
    EXPECT_EQ(g.PhysBreite, 7016);
    EXPECT_DOUBLE_EQ(g.PapierBreite, 297);
    const TDruckerGeometrie null = DruckerGeometrie(200, 300, 0, 0, 180, 300);
    EXPECT_DOUBLE_EQ(null.PixelProMMX, 1);
    EXPECT_DOUBLE_EQ(null.PapierBreite, 200);
    EXPECT_DOUBLE_EQ(null.DruckrandX, 10);

    // Margins below the unprintable margin are raised; margins filling the paper give way.
    TSeite d = a4Hoch(2, 8, 3, 1);
    RaenderFuerDrucker(d, 5, 6);
    EXPECT_DOUBLE_EQ(d.LeftMargin, 5);
    EXPECT_DOUBLE_EQ(d.RightMargin, 5);
    EXPECT_DOUBLE_EQ(d.TopMargin, 8);
    EXPECT_DOUBLE_EQ(d.BottomMargin, 6);
    TSeite voll = a4Hoch(150, 10, 70, 10);
    RaenderFuerDrucker(voll, 5, 6);
    EXPECT_DOUBLE_EQ(voll.LeftMargin, 5);
    EXPECT_DOUBLE_EQ(voll.RightMargin, 5);
    EXPECT_DOUBLE_EQ(voll.TopMargin, 10);
}

TEST(SeitenLayout, TypedMarginsAndMarginSteps)
{
    // A typed left or top margin keeps the text box's right or bottom edge.
    TSeite s = a4Hoch(10, 10, 10, 10);
    TMmBox b{10, 10, 190, 277};
    TKopfBox k{{10, 5, 190, 4}, 0};
    SetzeRand(TDokArt::Text, s, b, k, TRand::Links, 25);
    SetzeRand(TDokArt::Text, s, b, k, TRand::Oben, 30);
    SetzeRand(TDokArt::Text, s, b, k, TRand::Rechts, 20);
    SetzeRand(TDokArt::Text, s, b, k, TRand::Unten, 15);
    erwarteBox(b, 25, 30, 165, 252);
    EXPECT_DOUBLE_EQ(b.Links + b.Breite, 210 - 20);
    EXPECT_DOUBLE_EQ(b.Oben + b.Hoehe, 297 - 15);
    EXPECT_DOUBLE_EQ(k.Box.Oben, 25); // upper half: follows the top margin
    // A picture's box stays where it is.
    TMmBox p{40, 40, 50, 50};
    SetzeRand(TDokArt::Bild, s, p, k, TRand::Links, 12);
    erwarteBox(p, 40, 40, 50, 50);
    EXPECT_DOUBLE_EQ(s.LeftMargin, 12);

    // One step down and one up; a margin at 0.5 goes to 0, never negative.
    TSeite t = a4Hoch(0.5, 10, 10, 10);
    TMmBox tb;
    TKopfBox tk{{10, 280, 190, 4}, 0};
    RaenderSchritt(TDokArt::Text, t, tb, tk, false);
    EXPECT_DOUBLE_EQ(t.LeftMargin, 0);
    EXPECT_DOUBLE_EQ(t.TopMargin, 9);
    EXPECT_DOUBLE_EQ(tk.Box.Oben, 281); // lower half: follows the bottom margin
    RaenderSchritt(TDokArt::Text, t, tb, tk, true);
    EXPECT_DOUBLE_EQ(t.LeftMargin, 1);
    EXPECT_DOUBLE_EQ(t.BottomMargin, 10);
    EXPECT_DOUBLE_EQ(tb.Links, 1);
    EXPECT_DOUBLE_EQ(tb.Oben, 10);
    EXPECT_DOUBLE_EQ(tk.Box.Oben, 280);

    MinimaleRaender(TDokArt::Text, t, tb, tk, 4, 5);
    EXPECT_DOUBLE_EQ(t.LeftMargin, 4);
    EXPECT_DOUBLE_EQ(t.RightMargin, 4);
    EXPECT_DOUBLE_EQ(t.TopMargin, 5);
    EXPECT_DOUBLE_EQ(t.BottomMargin, 5);
    EXPECT_DOUBLE_EQ(tb.Oben, 5);
    EXPECT_DOUBLE_EQ(tk.Box.Oben, 285);
}

TEST(SeitenLayout, HeaderBoxFollowsThePage)
{
    const TSeite s = a4Hoch(10, 10, 10, 10);
    // Header left at 195 on a page 210 wide with the right margin 10: to the left margin.
    TKopfBox k{{195, 5, 5, 9}, 0};
    PasseKopfAn(k, s, 3.5);
    EXPECT_DOUBLE_EQ(k.Box.Links, 10);
    EXPECT_DOUBLE_EQ(k.Box.Breite, 190);
    EXPECT_DOUBLE_EQ(k.Box.Hoehe, 3.5);
    // Vertical: one line wide, reaching the bottom margin.
    TKopfBox v{{5, 100, 30, 1}, 900};
    PasseKopfAn(v, s, 3.5);
    EXPECT_DOUBLE_EQ(v.Box.Breite, 3.5);
    EXPECT_DOUBLE_EQ(v.Box.Hoehe, 187);

    // The page has grown by 20 mm: a header in the lower half moves down, never past the paper;
    // one in the upper half moves by the top's change, never above the paper.
    TSeite lang = s;
    lang.Length = 317;
    struct Fall {
        double Oben, dBottom, dTop, Erwartet;
    };
    const Fall faelle[] = {
        {280, 20, 0, 300}, {300, 20, 0, 313.5}, {5, 20, 3, 8}, {2, 0, -5, 0},
    };
    for (const Fall& f : faelle) {
        TKopfBox h{{10, f.Oben, 190, 3.5}, 0};
        VerschiebeKopf(h, lang, f.dBottom, f.dTop, 0, 0);
        EXPECT_DOUBLE_EQ(h.Box.Oben, f.Erwartet) << f.Oben;
    }
    TKopfBox rechts{{200, 10, 3.5, 277}, 2700};
    VerschiebeKopf(rechts, s, 0, 0, 20, 0);
    EXPECT_DOUBLE_EQ(rechts.Box.Links, 206.5);
}

TEST(SeitenLayout, DragsOnThePageStopAtZero)
{
    TSeite s = a4Hoch(10, 10, 10, 10);
    TKopfBox k{{10, 5, 190, 3.5}, 0};
    // Right edge dragged 15 mm right: beyond the paper, the margin stays at 0.
    ZieheAufSeite(s, k, 1, -15, 0, 3.5);
    EXPECT_DOUBLE_EQ(s.RightMargin, 0);
    // The top-left corner dragged 4 mm right and 25 mm up.
    ZieheAufSeite(s, k, 6, -4, 25, 3.5);
    EXPECT_DOUBLE_EQ(s.LeftMargin, 14);
    EXPECT_DOUBLE_EQ(s.TopMargin, 0);
    EXPECT_DOUBLE_EQ(k.Box.Oben, 5); // the header did not follow a margin stopped at 0

    // The printable area moved as a whole: both margins trade, the header goes along.
    TSeite p = a4Hoch(10, 20, 30, 40);
    TKopfBox pk{{10, 5, 190, 3.5}, 0};
    ZieheAufSeite(p, pk, 9, -5, 6, 3.5);
    EXPECT_DOUBLE_EQ(p.LeftMargin, 15);
    EXPECT_DOUBLE_EQ(p.RightMargin, 25);
    EXPECT_DOUBLE_EQ(p.TopMargin, 14);
    EXPECT_DOUBLE_EQ(p.BottomMargin, 46);
    EXPECT_DOUBLE_EQ(pk.Box.Oben, 0); // 5 - 6 stops at the paper's edge
    // Dragged far left: the whole left margin goes into the right one.
    ZieheAufSeite(p, pk, 9, 20, 0, 3.5);
    EXPECT_DOUBLE_EQ(p.LeftMargin, 0);
    EXPECT_DOUBLE_EQ(p.RightMargin, 40);
    // Dragged far right: the right margin goes into the left one.
    ZieheAufSeite(p, pk, 9, -50, 0, 3.5);
    EXPECT_DOUBLE_EQ(p.LeftMargin, 40);
    EXPECT_DOUBLE_EQ(p.RightMargin, 0);

    // The header line never gets negative coordinates and stays sized.
    TKopfBox h{{5, 5, 190, 3.5}, 0};
    ZieheAufSeite(p, h, 10, 8, 9, 4);
    EXPECT_DOUBLE_EQ(h.Box.Links, 0);
    EXPECT_DOUBLE_EQ(h.Box.Oben, 0);
    EXPECT_DOUBLE_EQ(h.Box.Breite, 210); // to the right margin, now 0
    EXPECT_DOUBLE_EQ(h.Box.Hoehe, 4);
}

TEST(SeitenLayout, WantedOrientationWarningsScrollBarsAndDisplay)
{
    struct Lagefall {
        TDokArt Art;
        TLage Lage;
        int B, H;
        bool Hoch;
    };
    const Lagefall lagen[] = {
        {TDokArt::Text, TLage::Auto, 800, 600, true},  {TDokArt::Text, TLage::Quer, 0, 0, false},
        {TDokArt::Text, TLage::Hoch, 0, 0, true},      {TDokArt::Bild, TLage::Auto, 800, 600, false},
        {TDokArt::Bild, TLage::Auto, 600, 800, true},  {TDokArt::Bild, TLage::Hoch, 800, 600, true},
        {TDokArt::Bild, TLage::Quer, 600, 800, false},
    };
    for (const Lagefall& l : lagen)
        EXPECT_EQ(GetAutoPapierformat(l.Art, l.Lage, l.B, l.H), l.Hoch) << static_cast<int>(l.Lage) << " " << l.B;

    // An A4 printer with 4.23 mm unprintable on each side.
    const TDruckerGeometrie g = DruckerGeometrie(4960, 7016, 600, 600, 4760, 6816);
    TSeite s = a4Hoch(4, 10, g.DruckrandX, 10);
    s.Width = 220;
    const TMmBox b{3, 10, 214, 100};
    const TWarnungen t = Warnungen(TDokArt::Text, s, b, g);
    EXPECT_TRUE(t.Links);   // 3 mm into the unprintable margin
    EXPECT_FALSE(t.Oben);
    EXPECT_TRUE(t.Breite);  // right edge at 217 reaches 220 - 4.23
    EXPECT_FALSE(t.Hoehe);
    EXPECT_TRUE(t.PapierBreite); // 220 on a 210 mm paper
    EXPECT_FALSE(t.PapierHoehe);
    EXPECT_TRUE(t.RandLinks);
    EXPECT_FALSE(t.RandRechts); // exactly the unprintable margin
    EXPECT_FALSE(t.RandOben || t.RandUnten);
    const TWarnungen bildWarnung = Warnungen(TDokArt::Bild, s, b, g);
    EXPECT_FALSE(bildWarnung.Links || bildWarnung.Breite); // a picture is cut at the margins instead
    EXPECT_TRUE(bildWarnung.RandLinks);

    const TSeite a4 = a4Hoch(10, 10, 10, 10);
    const TMmBox box{70, 40.4, 50, 30};
    const TScrollLage l = ScrollLage(a4, box);
    EXPECT_EQ(l.MaxH, 260);
    EXPECT_EQ(l.PosH, 120);
    EXPECT_EQ(l.GrossH, 13);
    EXPECT_EQ(l.MaxV, 327);
    EXPECT_EQ(l.PosV, 70);
    EXPECT_EQ(l.GrossV, 16);
    EXPECT_DOUBLE_EQ(LinksAusScroll(0, box), -50); // just outside the left edge
    EXPECT_DOUBLE_EQ(ObenAusScroll(l.MaxV, box), 297);

    // The page shown in the window: by its height in a wide window, by its width in a narrow one.
    EXPECT_EQ(SeitenAnzeigeZoom(a4, 600, 400, 397, 561, 50), 33); // 375 / 11.22
    TSeite quer = a4;
    TauscheAusrichtung(quer);
    EXPECT_EQ(SeitenAnzeigeZoom(quer, 300, 800, 420, 297, 40), 28); // 290 / 10.5
    EXPECT_EQ(SeitenAnzeigeZoom(a4, 10000, 10000, 397, 561, 50), 300);
    EXPECT_EQ(SeitenAnzeigeZoom(a4, 600, 400, 397, 561, 0), 4); // no size per percent: by 100
}

TEST(SeitenLayout, RealSizeTurnAndPaperList)
{
    // "1:1": the drawing's extents in mm, crossed when it lies turned; the position stays.
    const TMmBox eins = EinsZuEins(TMmBox{12, 34, 1, 1}, 120.3, 80.7, 90);
    EXPECT_DOUBLE_EQ(eins.Links, 12);
    EXPECT_DOUBLE_EQ(eins.Oben, 34);
    EXPECT_DOUBLE_EQ(eins.Breite, static_cast<float>(80.7));
    EXPECT_DOUBLE_EQ(eins.Hoehe, static_cast<float>(120.3));
    EXPECT_DOUBLE_EQ(EinsZuEins(TMmBox{}, 120.3, 80.7, 180).Breite, static_cast<float>(120.3));

    // Turning with Shift from 0 gives 270; four turns without it give the start again.
    int winkel = 0;
    int bb = 1600;
    int bh = 800;
    TMmBox b{0, 0, 190, 95};
    DreheDokument(winkel, bb, bh, b, true);
    EXPECT_EQ(winkel, 270);
    EXPECT_EQ(bb, 800);
    EXPECT_DOUBLE_EQ(b.Breite, 95);
    DreheDokument(winkel, bb, bh, b, false);
    EXPECT_EQ(winkel, 0);
    for (int i = 0; i < 4; ++i)
        DreheDokument(winkel, bb, bh, b, false);
    EXPECT_EQ(winkel, 0);
    EXPECT_EQ(bb, 1600);
    EXPECT_EQ(bh, 800);
    EXPECT_DOUBLE_EQ(b.Breite, 190);

    EXPECT_TRUE(SeitengroesseEditierbar(true, true));
    EXPECT_FALSE(SeitengroesseEditierbar(true, false));
    EXPECT_FALSE(SeitengroesseEditierbar(false, true));

    EXPECT_EQ(PapierEintrag("A4", 9, true, 2100, 2970), "A4\t 210x297mm\t    Nr.9");
    EXPECT_EQ(PapierEintrag("Letter", 1, true, 2159, 2794), "Letter\t 216x279mm\t    Nr.1");
    EXPECT_EQ(PapierEintrag("Rolle", 140, false, 0, 0), "Rolle\t \t    Nr.140");
}

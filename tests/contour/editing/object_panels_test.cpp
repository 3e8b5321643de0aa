#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "contour/editing/object_panels.h"
#include "drawing/element_geometry.h"
#include "point_expectations.h"
#include "../../drawing/test_elements.h"

using namespace veltocam;
using namespace veltocam::contour;
using drawing::Extended;
using drawing::TIntDxfEntity;
using test::ErwartePunkt;
using test::ErwarteStartEnde;

namespace {

constexpr double PanelTol = 1e-4;

std::unique_ptr<TIntDxfEntity> Bogen(double mx, double my, double r, double s, double e)
{
    auto b = drawing::NeueDxfEntity(drawing::entity_art::Bogen);
    b->P1 = {mx, my, 0};
    b->P2 = {r, s, e};
    return b;
}

// Types V into the field of the arc panel, the other fields as filled from the object.
bool BogenTippen(TIntDxfEntity& e, TBogenFeld feld, double v, bool spe, bool epe, Extended TBogenWerte::*wert)
{
    TBogenWerte w = BogenWerte(e, 0, 0);
    w.*wert = v;
    TPanelOptionen o;
    o.SPE = spe;
    o.EPE = epe;
    return BogenFeldAendern(e, feld, w, o);
}

} // namespace

TEST(BogenPanel, RadiusNachGehaltenenPunkten)
{
    struct Fall {
        double Radius;
        bool SPE, EPE;
        double MX, MY, R;
        double MTol; // a raised radius leaves the centre a little off the chord's middle
        bool Ok;
        double StartX, StartY, EndX, EndY;
    };
    // The quarter arc around (0, 0) from (10, 0) to (0, 10).
    const Fall faelle[] = {
        // Both points kept: a negative radius puts the centre where the arc exceeds 180 degrees.
        {-10, true, true, 10, 10, 10, PanelTol, true, 10, 0, 0, 10},
        // Too small for the chord: raised to half the chord, with a beep.
        {5, true, true, 5, 5, 7.0711, 0.01, false, 10, 0, 0, 10},
        // Only the start kept: the centre slides along the start radius, the angles stay.
        {20, true, false, -10, 0, 20, PanelTol, true, 10, 0, -10, 20},
        // Only the end kept.
        {20, false, true, 0, -10, 20, PanelTol, true, 20, -10, 0, 10},
        // Neither: only the radius changes.
        {-4, false, false, 0, 0, 4, PanelTol, true, 4, 0, 0, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.Radius << " " << f.SPE << f.EPE);
        auto b = Bogen(0, 0, 10, 0, 90);
        EXPECT_EQ(BogenTippen(*b, TBogenFeld::Radius, f.Radius, f.SPE, f.EPE, &TBogenWerte::Radius), f.Ok);
        ErwartePunkt(f.MX, f.MY, b->P1.X, b->P1.Y, f.MTol);
        EXPECT_NEAR(static_cast<double>(b->P2.X), f.R, PanelTol);
        ErwarteStartEnde(*b, f.StartX, f.StartY, f.EndX, f.EndY);
    }
    // The 270-degree arc shows its radius negative.
    auto b = Bogen(0, 0, 10, 0, 90);
    BogenTippen(*b, TBogenFeld::Radius, -10, true, true, &TBogenWerte::Radius);
    EXPECT_NEAR(static_cast<double>(BogenWerte(*b, 0, 0).W), 270, PanelTol);
    EXPECT_NEAR(static_cast<double>(BogenWerte(*b, 0, 0).Radius), -10, PanelTol);
}

TEST(BogenPanel, OeffnungswinkelMachtKreisZuBogenUndUmgekehrt)
{
    // A circle as "Neu K" makes it (both boxes unchecked) with W 90: the arc from 135 to 225.
    auto kreis = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
    kreis->P2 = {10, 0, 360};
    EXPECT_NEAR(static_cast<double>(BogenWerte(*kreis, 0, 0).W), 360, PanelTol);
    EXPECT_TRUE(BogenTippen(*kreis, TBogenFeld::W, 90, false, false, &TBogenWerte::W));
    EXPECT_EQ(kreis->Art, drawing::entity_art::Bogen);
    EXPECT_NEAR(static_cast<double>(kreis->P2.Y), 135, PanelTol);
    EXPECT_NEAR(static_cast<double>(kreis->P2.Z), 225, PanelTol);
    // An arc opened to 360 with the boxes unchecked becomes a circle.
    auto b = Bogen(0, 0, 10, 0, 90);
    EXPECT_TRUE(BogenTippen(*b, TBogenFeld::W, 360, false, false, &TBogenWerte::W));
    EXPECT_EQ(b->Art, drawing::entity_art::Kreis);
    // Both boxes checked: a sweep above 359.9 is refused and the arc stays as it was.
    auto c = Bogen(0, 0, 10, 0, 90);
    EXPECT_FALSE(BogenTippen(*c, TBogenFeld::W, 360, true, true, &TBogenWerte::W));
    EXPECT_EQ(c->Art, drawing::entity_art::Bogen);
    ErwartePunkt(0, 0, c->P1.X, c->P1.Y);
    EXPECT_NEAR(static_cast<double>(c->P2.X), 10, PanelTol);
    // Both checked, W 180 through the same points: the half circle on the chord.
    EXPECT_TRUE(BogenTippen(*c, TBogenFeld::W, 180, true, true, &TBogenWerte::W));
    ErwartePunkt(5, 5, c->P1.X, c->P1.Y);
    ErwarteStartEnde(*c, 10, 0, 0, 10);
    // Only the start kept: the end moves to keep the new sweep.
    auto d = Bogen(0, 0, 10, 0, 90);
    BogenTippen(*d, TBogenFeld::W, 180, true, false, &TBogenWerte::W);
    ErwarteStartEnde(*d, 10, 0, -10, 0);
}

TEST(BogenPanel, MittelpunktUndEndpunkte)
{
    // Centre typed with both points kept: the circle through both points on the side of the
    // typed centre.
    auto b = Bogen(0, 0, 10, 0, 90);
    EXPECT_TRUE(BogenTippen(*b, TBogenFeld::MPX, 1, true, true, &TBogenWerte::MPX));
    ErwarteStartEnde(*b, 10, 0, 0, 10);
    EXPECT_LT(static_cast<double>(b->P1.Y), 5);
    // Neither kept: the centre moves alone.
    auto c = Bogen(0, 0, 10, 0, 90);
    BogenTippen(*c, TBogenFeld::MPY, 3, false, false, &TBogenWerte::MPY);
    ErwartePunkt(0, 3, c->P1.X, c->P1.Y);
    ErwarteStartEnde(*c, 10, 3, 0, 13);
    // Start point typed without keeping the start: the arc moves as a whole.
    auto d = Bogen(0, 0, 10, 0, 90);
    BogenTippen(*d, TBogenFeld::SPX, 12, false, false, &TBogenWerte::SPX);
    ErwarteStartEnde(*d, 12, 0, 2, 10);
    // End point typed while the start is kept: the arc goes through the kept start and the new end.
    auto e = Bogen(0, 0, 10, 0, 90);
    BogenTippen(*e, TBogenFeld::EPY, 8, true, false, &TBogenWerte::EPY);
    ErwarteStartEnde(*e, 10, 0, 0, 8);
}

TEST(BogenPanel, KnoepfeSpiegelnUndTauschen)
{
    auto b = Bogen(0, 0, 10, 0, 90);
    EXPECT_TRUE(BogenMittelpunktSpiegeln(*b));
    ErwartePunkt(10, 10, b->P1.X, b->P1.Y);
    EXPECT_EQ(b->Richtung, drawing::richtung::Uhrzeiger);
    ErwarteStartEnde(*b, 10, 0, 0, 10);
    EXPECT_NEAR(static_cast<double>(BogenWerte(*b, 0, 0).W), 90, PanelTol);
    auto t = Bogen(0, 0, 10, 0, 90);
    EXPECT_TRUE(BogenWinkelTauschen(*t));
    EXPECT_NEAR(static_cast<double>(BogenWerte(*t, 0, 0).W), 270, PanelTol);
    auto kreis = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
    kreis->P2 = {10, 0, 360};
    const TIntDxfEntity vorher = *kreis;
    EXPECT_FALSE(BogenMittelpunktSpiegeln(*kreis));
    EXPECT_FALSE(BogenWinkelTauschen(*kreis));
    EXPECT_EQ(kreis->P2.Y, vorher.P2.Y);
    EXPECT_EQ(kreis->P2.Z, vorher.P2.Z);
}

TEST(GeradePanel, EndwinkelUndDrehungen)
{
    struct Fall {
        const char* Name;
        void (*Aendern)(TIntDxfEntity&);
        double SX, SY, EX, EY;
    };
    const Fall faelle[] = {
        {"end angle 90, start kept",
         [](TIntDxfEntity& l) {
             TGeradeWerte w = GeradeWerte(l, 0, 0);
             w.EW = 90;
             GeradeFeldAendern(l, TGeradeFeld::EW, w, {}, TPanelOptionen{}, {});
         },
         0, 0, 0, -10},
        {"end angle 90, end kept",
         [](TIntDxfEntity& l) {
             TGeradeWerte w = GeradeWerte(l, 0, 0);
             w.EW = 90;
             TPanelOptionen o;
             o.SPE = false;
             GeradeFeldAendern(l, TGeradeFeld::EW, w, {}, o, {});
         },
         10, 10, 10, 0},
        {"turn right about the start", [](TIntDxfEntity& l) { GeradeDrehe90Rechts(l, true); }, 0, 0, 0, -10},
        {"turn right about the end", [](TIntDxfEntity& l) { GeradeDrehe90Rechts(l, false); }, 10, 10, 10, 0},
        {"swap the angles", [](TIntDxfEntity& l) { GeradeWinkelTauschen(l); }, 10, 0, 0, 0},
        {"length 4",
         [](TIntDxfEntity& l) {
             TGeradeWerte w = GeradeWerte(l, 0, 0);
             w.L = 4;
             GeradeFeldAendern(l, TGeradeFeld::L, w, {}, TPanelOptionen{}, {});
         },
         0, 0, 4, 0},
        {"length 0 is ignored",
         [](TIntDxfEntity& l) {
             TGeradeWerte w = GeradeWerte(l, 0, 0);
             w.L = 0;
             GeradeFeldAendern(l, TGeradeFeld::L, w, {}, TPanelOptionen{}, {});
         },
         0, 0, 10, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        auto l = drawing::test::Linie(0, 0, 10, 0);
        const TGeradeWerte vorher = GeradeWerte(*l, 0, 0);
        EXPECT_NEAR(static_cast<double>(vorher.SW), 0, PanelTol);
        EXPECT_NEAR(static_cast<double>(vorher.EW), 180, PanelTol);
        f.Aendern(*l);
        ErwarteStartEnde(*l, f.SX, f.SY, f.EX, f.EY);
    }
}

TEST(GeradePanel, PunkteMitOffsetUndPunktBeimTauschen)
{
    auto l = drawing::test::Linie(0, 0, 10, 0);
    TGeradeWerte w = GeradeWerte(*l, 5, 5);
    ErwartePunkt(-5, -5, w.SPX, w.SPY);
    w.EPX = 1;
    w.EPY = 2;
    GeradeFeldAendern(*l, TGeradeFeld::EPX, w, {}, TPanelOptionen{true, true, false, 5, 5}, {});
    ErwarteStartEnde(*l, 0, 0, 6, 7);
    // "Winkel Tauschen" keeps a point where it is.
    auto p = drawing::NeueDxfEntity(drawing::entity_art::Punkt);
    p->P1 = {3, 4, 0};
    GeradeWinkelTauschen(*p);
    ErwartePunkt(3, 4, p->P1.X, p->P1.Y);
}

TEST(GeradePanel, TextFelderRechnenLaengeNeu)
{
    auto t = drawing::NeueDxfEntity(drawing::entity_art::Text);
    t->P1 = {0, 0, 0};
    t->P2 = {10, 0, 0};
    t->Text = "AB";
    TTextDienste dienste;
    dienste.TextBreite = [](TIntDxfEntity& e) { return e.TextHoehe * e.BreitenFaktor * e.Text.size(); };
    dienste.StyleIndex = [](const std::string& s) { return s == "Arial" ? 3 : 0; };
    TGeradeWerte w = GeradeWerte(*t, 0, 0);
    EXPECT_EQ(w.Typ, 1); // "Text" in the texts' list
    w.Hoehe = 2;
    GeradeFeldAendern(*t, TGeradeFeld::Hoehe, w, {}, TPanelOptionen{}, dienste);
    ErwarteStartEnde(*t, 0, 0, 4, 0);
    w.Hoehe = 0.1; // too small: ignored
    GeradeFeldAendern(*t, TGeradeFeld::Hoehe, w, {}, TPanelOptionen{}, dienste);
    EXPECT_NEAR(static_cast<double>(t->TextHoehe), 2, PanelTol);
    w.Text = "ABC";
    GeradeFeldAendern(*t, TGeradeFeld::Text, w, {}, TPanelOptionen{}, dienste);
    ErwarteStartEnde(*t, 0, 0, 6, 0);
    GeradeFeldAendern(*t, TGeradeFeld::Schrift, w, "Arial", TPanelOptionen{}, dienste);
    EXPECT_EQ(t->StyleIndex, 3);
    // A text's "Winkel Tauschen" turns it about its insertion point.
    GeradeWinkelTauschen(*t);
    ErwarteStartEnde(*t, 0, 0, -6, 0);
}

TEST(BogenPanel, MittelpunktMitEinemGehaltenenPunktHaeltDenOeffnungswinkel)
{
    struct Fall {
        TBogenFeld Feld;
        double Wert;
        bool SPE;
        double MX, MY, SX, SY, EX, EY;
    };
    // The quarter arc around (0, 0) from (10, 0) to (0, 10); the sweep of 90 degrees stays.
    const Fall faelle[] = {
        // Start kept, centre X 5: radius 5 from the start, the end follows a quarter further.
        {TBogenFeld::MPX, 5, true, 5, 0, 10, 0, 5, 5},
        // Start kept, I -5: the centre 5 left of the start.
        {TBogenFeld::MPI, -5, true, 5, 0, 10, 0, 5, 5},
        // End kept, J 5 (I stays -10): the centre is the end less (I, J).
        {TBogenFeld::MPJ, 5, false, 10, 5, 15, 15, 0, 10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.Feld));
        auto b = Bogen(0, 0, 10, 0, 90);
        TBogenWerte w = BogenWerte(*b, 0, 0);
        if (f.Feld == TBogenFeld::MPX)
            w.MPX = f.Wert;
        else if (f.Feld == TBogenFeld::MPI)
            w.MPI = f.Wert;
        else
            w.MPJ = f.Wert;
        TPanelOptionen o;
        o.SPE = f.SPE;
        o.EPE = !f.SPE;
        BogenFeldAendern(*b, f.Feld, w, o);
        ErwartePunkt(f.MX, f.MY, b->P1.X, b->P1.Y);
        ErwarteStartEnde(*b, f.SX, f.SY, f.EX, f.EY);
        EXPECT_NEAR(static_cast<double>(BogenWerte(*b, 0, 0).W), 90, PanelTol);
    }
}

TEST(BogenPanel, ImUhrzeigerBleibtDerMittelpunktAufSeinerSeite)
{
    // The clockwise quarter arc around (0, 0) from (0, 10) to (10, 0), both points kept: a
    // typed sweep or radius keeps the arc running clockwise through the same points.
    struct Fall {
        TBogenFeld Feld;
        double Wert;
        Extended TBogenWerte::*Ziel;
        double W; // the sweep the panel shows afterwards
    };
    const Fall faelle[] = {
        {TBogenFeld::W, 90, &TBogenWerte::W, 90},
        {TBogenFeld::W, 60, &TBogenWerte::W, 60},
        {TBogenFeld::W, 200, &TBogenWerte::W, 200},
        {TBogenFeld::Radius, -10, &TBogenWerte::Radius, 270},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(f.Feld) << " " << f.Wert);
        auto b = Bogen(0, 0, 10, 0, 90);
        b->Richtung = drawing::richtung::Uhrzeiger;
        ErwarteStartEnde(*b, 0, 10, 10, 0);
        EXPECT_TRUE(BogenTippen(*b, f.Feld, f.Wert, true, true, f.Ziel));
        EXPECT_EQ(b->Richtung, drawing::richtung::Uhrzeiger);
        ErwarteStartEnde(*b, 0, 10, 10, 0);
        EXPECT_NEAR(static_cast<double>(BogenWerte(*b, 0, 0).W), f.W, PanelTol);
    }
    // A sweep of 90 through the same points is the arc it was; 60 puts the centre 14.1421 from
    // both points on the same side of the chord.
    for (const auto& [w, mx, my, r] : {std::array<double, 4>{90, 0, 0, 10},
                                       std::array<double, 4>{60, -3.66025, -3.66025, 14.14214}}) {
        auto b = Bogen(0, 0, 10, 0, 90);
        b->Richtung = drawing::richtung::Uhrzeiger;
        BogenTippen(*b, TBogenFeld::W, w, true, true, &TBogenWerte::W);
        ErwartePunkt(mx, my, b->P1.X, b->P1.Y);
        EXPECT_NEAR(static_cast<double>(b->P2.X), r, PanelTol);
    }
}

// Degenerate input (zero-length lines, zero radius, coincident points) gets defined, finite
// answers from every geometry routine.

#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/extents.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"
#include "test_elements.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

using namespace veltocam::drawing;
using namespace veltocam::drawing::test;

namespace {
// The check rejects NaN as well as both infinities. The message holds only `wo`, so each caller
// passes the name of the routine whose results it hands over.
void ExpectFinite(std::initializer_list<Extended> werte, const char* wo)
{
    for (Extended w : werte)
        EXPECT_TRUE(std::isfinite(w)) << wo;
}

// For an arc, P2 holds radius, start angle and end angle instead of a second point, so checking
// all its components covers lines and arcs alike.
void ExpectFinite(const TIntDxfEntity& e, const char* wo)
{
    ExpectFinite({e.P1.X, e.P1.Y, e.P1.Z, e.P2.X, e.P2.Y, e.P2.Z, e.EndZ, e.Drehung,
                  e.BreitenFaktor},
                 wo);
}

// All six elements sit at (3, 3), so whichever two are paired, their defining points coincide. A
// new kind added here is picked up by the pair loop, the setters and the list transforms below.
std::vector<std::unique_ptr<TIntDxfEntity>> EntartetePaare()
{
    std::vector<std::unique_ptr<TIntDxfEntity>> v;
    v.push_back(Linie(3, 3, 3, 3));
    v.push_back(Bogen(3, 3, 0, 0, 90));
    v.push_back(Kreis(3, 3, 0));
    // The only entry with a positive radius; what is degenerate here is the equal start and end
    // angle.
    v.push_back(Bogen(3, 3, 2, 45, 45));
    auto text = NeueDxfEntity(entity_art::Text);
    text->P1 = text->P2 = Punkt3D(3, 3, 0);
    // With equal points and a width factor of 0, neither a baseline direction nor a text width is
    // left to divide by.
    text->BreitenFaktor = 0;
    v.push_back(std::move(text));
    auto punkt = NeueDxfEntity(entity_art::Punkt);
    punkt->P1 = Punkt3D(3, 3, 0);
    v.push_back(std::move(punkt));
    return v;
}
} // namespace

TEST(Degenerate, PlainGeometryAnswersEveryPoint)
{
    Extended x = 0, y = 0, d = 0, xa = 0, ya = 0, xb = 0, yb = 0;
    // Coincident points have no direction, so the answer is fixed at exactly 0, not merely at
    // something finite.
    EXPECT_EQ(RichtungsWinkel(2, 2, 2, 2), 0);
    EXPECT_EQ(RichtungsWinkelMitAbstand(5, 0, 0, 0, 0), 0);
    // Both lines shrink to the same point. The call must report no crossing and still leave x and
    // y usable.
    EXPECT_FALSE(SchnittGeradeGerade(1, 1, 1, 1, 1, 1, 1, 1, true, true, x, y));
    ExpectFinite({x, y}, "SchnittGeradeGerade");
    SchnittGeradeKreis(0, 1, 1, 1, 1, 1, 1, true, xa, ya, xb, yb);
    ExpectFinite({xa, ya, xb, yb}, "SchnittGeradeKreis");
    SchnittKreisKreis(0, 1, 1, 0, 1, 1, 1, 1, xa, ya, xb, yb);
    ExpectFinite({xa, ya, xb, yb}, "SchnittKreisKreis");
    LotFusspunkt(1, 1, 1, 1, 2, 2, x, y, d);
    ExpectFinite({x, y, d}, "LotFusspunkt");
    // The four centre routines hand r, mx and my on to one another without a reset, so a later
    // call also has to cope with what an earlier one left. The single check afterwards sees only
    // the final values.
    Extended r = 0, mx = 1, my = 1;
    MittelpunktAusRadius(r, mx, my, 1, 1, 1, 1);
    MittelpunktAusRadiusUndRichtung(2, r, mx, my, 1, 1, 5, 1);
    KorrigiereMittelpunktNaechster(r, mx, my, 1, 1, 1, 1);
    KorrigiereMittelpunktSeite(r, mx, my, 0, 0, 4, 0, 1, 1, 1, 1);
    ExpectFinite({r, mx, my}, "Mittelpunkt");
    // The stretched end points go straight into VerschiebeBogenEnden, so the check between the two
    // calls tells which of them spoiled a value.
    Extended x1 = 1, y1 = 1, x2 = 1, y2 = 1;
    VerlaengereStrecke(x1, y1, x2, y2, 2, 3);
    ExpectFinite({x1, y1, x2, y2}, "VerlaengereStrecke");
    VerschiebeBogenEnden(x1, y1, x2, y2, 1, 1, 0, 0, 0);
    ExpectFinite({x1, y1, x2, y2}, "VerschiebeBogenEnden");
    EXPECT_EQ(BogenlaengeZuWinkel(0, 0), 0);
}

TEST(Degenerate, ElementsWithoutExtentStayFinite)
{
    auto elemente = EntartetePaare();
    for (const auto& a : elemente) {
        // Runs over ordered pairs, each element with itself included: 6 x 6 = 36 combinations,
        // because a routine may treat its first and second element differently.
        for (const auto& b : elemente) {
            Extended xa = 0, ya = 0, xb = 0, yb = 0, x = 0, y = 0;
            SchnittEntityEntity(*a, *b, 0.01L, 0.01L, xa, ya, xb, yb);
            ExpectFinite({xa, ya, xb, yb}, "SchnittEntityEntity");
            BerechneAnschlussPunkt(a.get(), b.get(), x, y);
            ExpectFinite({x, y}, "BerechneAnschlussPunkt");
            // Nothing is compared here; the call only has to return.
            PruefeEckwinkel(*a, *b, 2);
        }
        Extended x = 0, y = 0, w = 0, l = 0, r = 0;
        EntityMittelPunkt(*a, x, y);
        EntityWinkelStart(*a, w);
        EntityLaenge(*a, l);
        ParallelBogenRadius(*a, 2, 1, r);
        ExpectFinite({x, y, w, l, r}, "views");
        SchnittEntityKreis(*a, true, x, y, 0, 3, 3);
        ExpectFinite({x, y}, "SchnittEntityKreis");

        // The setters work on a copy because the original is still needed as a partner in later
        // pairs and in the list transforms at the end.
        TIntDxfEntity kopie = *a;
        SetzeEntityWinkelStart(kopie, 30);
        SetzeEntityWinkelEnde(kopie, 60);
        VerschiebeEntityStartPunkt(kopie, false, 3, 3);
        VerschiebeEntityEndPunkt(kopie, false, 5, 3);
        SetzeTextLaengeMitBreitenfaktor(kopie, 0);
        SetzeBogenEndpunkte(kopie, 3, 3, 3, 3);
        ExpectFinite(kopie, "setters");
        std::unique_ptr<TIntDxfEntity> t1, t2;
        TeileEntity(*a, t1, t2, 3, 3, 0);
        // Splitting at the elements' common point may yield no first part, hence the null test
        // before it is dereferenced.
        if (t1)
            ExpectFinite(*t1, "TeileEntity");
    }

    // Moving the elements leaves null pointers in `elemente`, so this part has to come after the
    // loops above.
    TEntityListe liste;
    for (auto& e : elemente)
        liste.push_back(std::move(e));
    Extended l = 0;
    ListeLaenge(&liste, l, true, true, 1);
    EXPECT_TRUE(std::isfinite(l));
    // The transforms run one after another on the same list, each taking the previous one's
    // result. Elements are checked only after the last, so a failure does not tell which step
    // caused it.
    SortiereEntityListe(&liste, 2, 2);
    DreheEntityListe(&liste, 3, 3, 45);
    DehneEntityListe(&liste, Punkt3D(0, 0, 0), true, false);
    SpiegeleEntityListe(&liste, Punkt3D(3, 3, 3), true);
    ZerlegeListeInStufen(&liste, 0);
    for (const auto& e : liste)
        ExpectFinite(*e, "list transforms");
}

TEST(Degenerate, FlatEllipseEndsQuietly)
{
    TEntityListe l;
    // No piece count is demanded, so an empty list passes too; only pieces that do come out must
    // be finite.
    EllipseZuBoegen(&l, 0, true, 0, 0, 0, 6.283185307179586L, 5, 0, 0, 0.1L, true);
    for (const auto& e : l)
        ExpectFinite(*e, "EllipseZuBoegen");
    // A large flat one is not refined into thousands of pieces.
    TEntityListe gross;
    EllipseZuBoegen(&gross, 50, true, 0, 0, 0, 6.283185307179586L, 4000, 0, 0, 0.1L, true);
    EXPECT_LE(gross.size(), 1000u);
    TEntityListe p;
    // 1e30 stands where the calls above pass 2 pi. That is about 1.6e29 full turns, so the number
    // of pieces must not grow with the range.
    EllipseZuBoegen(&p, 10, true, 0, 0, 0, 1e30L, 5, 0, 1, 0.1L, true); // bounded, no run-away
    EXPECT_LE(p.size(), 100000u);
}

#include "contour/editing/object_tools_between.h"

#include "contour/editing/object_tools_geometry.h"
#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/extents.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"

#include <algorithm>
#include <utility>

namespace veltocam::contour {

using namespace drawing;

void ObjektPunkte(const TIntDxfEntity& E, Extended& SX, Extended& SY, Extended& EX, Extended& EY) noexcept
{
    if (E.Art == entity_art::Kreis) {
        SX = EX = E.P1.X;
        SY = EY = E.P1.Y;
        return;
    }
    EntityStartPunkt(E, SX, SY);
    EntityEndPunkt(E, EX, EY);
}

void ZwischenPunkte(const TIntDxfEntity& E1, const TIntDxfEntity& E2, Extended& PX, Extended& PY, Extended& QX,
                    Extended& QY) noexcept
{
    Extended s1x = 0, s1y = 0, e1x = 0, e1y = 0, s2x = 0, s2y = 0, e2x = 0, e2y = 0;
    ObjektPunkte(E1, s1x, s1y, e1x, e1y);
    ObjektPunkte(E2, s2x, s2y, e2x, e2y);
    Extended a1 = RichtungsWinkel(e1x, e1y, s1x, s1y);
    Extended a2 = RichtungsWinkel(e2x, e2y, s2x, s2y);
    const Extended diff = WinkelDifferenz(a1, a2);
    if (diff > 90 && diff < 270) {
        TauschePunkte(s2x, s2y, e2x, e2y);
        a2 = RichtungsWinkel(e2x, e2y, s2x, s2y);
    }
    if (Abstand(e2x, e2y, e1x, e1y) > Abstand(e2x, e2y, s1x, s1y)) {
        TauschePunkte(s1x, s1y, e1x, e1y);
        TauschePunkte(s2x, s2y, e2x, e2y);
        a1 = RichtungsWinkel(e1x, e1y, s1x, s1y);
        a2 = RichtungsWinkel(e2x, e2y, s2x, s2y);
    }
    const Extended w = AbstandPunktGerade(s1x, s1y, e1x, e1y, s2x, s2y);
    const Extended v = AbstandPunktGerade(s2x, s2y, e2x, e2y, e1x, e1y);
    PolarPunkt(a1 + 90, w / 2, s1x, s1y, PX, PY);
    PolarPunkt(a2 + 90, v / 2, e2x, e2y, QX, QY);
}

namespace {

void MittePunkte(const TIntDxfEntity& E1, const TIntDxfEntity& E2, bool Zwischen, Extended& PX, Extended& PY,
                 Extended& QX, Extended& QY) noexcept
{
    if (Zwischen) {
        ZwischenPunkte(E1, E2, PX, PY, QX, QY);
        return;
    }
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    ObjektPunkte(E1, sx, sy, ex, ey);
    PX = (sx + ex) / 2;
    PY = (sy + ey) / 2;
    ObjektPunkte(E2, sx, sy, ex, ey);
    QX = (sx + ex) / 2;
    QY = (sy + ey) / 2;
}

std::unique_ptr<TIntDxfEntity> MitteLinie(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended D)
{
    auto l = NeueDxfEntity(entity_art::Linie);
    l->P1 = TPunkt3D{X1, Y1, 0};
    l->P2 = TPunkt3D{X2, Y2, 0};
    l->LinienBreite = D;
    return l;
}

} // namespace

TEntityListe BerechneMitte(const TIntDxfEntity& E1, const TIntDxfEntity& E2, const TMitteEingaben& W, Extended D)
{
    Extended px = 0, py = 0, qx = 0, qy = 0;
    MittePunkte(E1, E2, W.Zwischen, px, py, qx, qy);
    if (W.OffsetStart != 0 || W.OffsetEnde != 0) {
        const Extended b = RichtungsWinkel(qx, qy, px, py) - 90;
        PolarPunkt(b, W.OffsetStart, px, py, px, py);
        PolarPunkt(b, W.OffsetEnde, qx, qy, qx, qy);
    }
    const Extended mx = (px + qx) / 2;
    const Extended my = (py + qy) / 2;
    if (W.Um180) {
        std::swap(px, qx);
        std::swap(py, qy);
    }
    VerlaengereStrecke(px, py, qx, qy, W.VerlaengernStart, W.VerlaengernEnde);
    auto linie = MitteLinie(px, py, qx, qy, D);
    const Extended richtungLinie = RichtungsWinkel(qx, qy, px, py);

    TEntityListe liste;
    if (W.AlsBogen) {
        const Extended r = W.BogenDurchmesser != 0 ? (W.BogenDurchmesser + D) / 2 : Abstand(px, py, qx, qy) / 2;
        Extended cx = 0, cy = 0;
        PolarPunkt(richtungLinie - 90, r, mx, my, cx, cy);
        Extended ax = 0, ay = 0, bx = 0, by = 0;
        PolarPunkt(RichtungsWinkel(px, py, cx, cy), r, cx, cy, ax, ay);
        PolarPunkt(RichtungsWinkel(qx, qy, cx, cy), r, cx, cy, bx, by);
        if (Abstand(px, py, ax, ay) > 0.1L)
            liste.push_back(MitteLinie(px, py, ax, ay, D));
        liste.push_back(BogenAusLinie(*linie, cx, cy, r, ax, ay, bx, by, true));
        if (Abstand(bx, by, qx, qy) > 0.1L)
            liste.push_back(MitteLinie(bx, by, qx, qy, D));
    } else {
        liste.push_back(std::move(linie));
    }
    if (W.OffsetBeide != 0) {
        Extended dx = 0, dy = 0;
        PolarPunkt(richtungLinie - 90, W.OffsetBeide, 0, 0, dx, dy);
        VerschiebeEntityListe(&liste, dx, dy);
    }
    if (W.UForm) {
        TEntityListePtr kopie = KopiereEntityListe(&liste);
        DreheEntityListe(kopie.get(), mx, my, 180);
        if (W.AlsBogen) {
            if (!liste.empty() && liste.back()->Art == entity_art::Linie)
                liste.pop_back();
            if (!kopie->empty() && kopie->front()->Art == entity_art::Linie)
                kopie->erase(kopie->begin());
        }
        if (!liste.empty() && !kopie->empty()) {
            Extended ex = 0, ey = 0, sx = 0, sy = 0;
            EntityEndPunkt(*liste.back(), ex, ey);
            EntityStartPunkt(*kopie->front(), sx, sy);
            if (Abstand(ex, ey, sx, sy) > 0.01L)
                liste.push_back(MitteLinie(ex, ey, sx, sy, D));
        }
        for (auto& e : *kopie)
            liste.push_back(std::move(e));
    }
    if (W.Stufen)
        ZerlegeListeInStufen(&liste, std::max<Extended>(W.StufenLaenge, 0.2L));
    return liste;
}

namespace {

// Where the line through A and B meets the object, nearest to the reference point R; false
// when it does not.
bool TreffpunktObjekt(const TIntDxfEntity& E, Extended AX, Extended AY, Extended BX, Extended BY, Extended RX,
                      Extended RY, Extended& X, Extended& Y) noexcept
{
    if (E.Art == entity_art::Linie) {
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        EntityStartPunkt(E, sx, sy);
        EntityEndPunkt(E, ex, ey);
        return SchnittGeradeGerade(AX, AY, BX, BY, sx, sy, ex, ey, false, false, X, Y);
    }
    if (E.Art != entity_art::Kreis && E.Art != entity_art::Bogen)
        return false;
    if (Abstand(AX, AY, BX, BY) < 1e-9L)
        return false;
    Extended fx = 0, fy = 0, nx = 0, ny = 0;
    if (SchnittGeradeKreis(E.P2.X, E.P1.X, E.P1.Y, BX, BY, AX, AY, false, fx, fy, nx, ny) == 0)
        return false;
    if (Abstand(RX, RY, fx, fy) < Abstand(RX, RY, nx, ny)) {
        std::swap(fx, nx);
        std::swap(fy, ny);
    }
    if (E.Art == entity_art::Kreis) {
        X = nx;
        Y = ny;
        return true;
    }
    for (const auto& [px, py] : {std::pair{nx, ny}, std::pair{fx, fy}}) {
        if (WinkelImBogen(RichtungsWinkel(px, py, E.P1.X, E.P1.Y), E.P2.Y, E.P2.Z)) {
            X = px;
            Y = py;
            return true;
        }
    }
    return false;
}

} // namespace

TBohrErgebnis BerechneBohr(const TIntDxfEntity& E1, const TIntDxfEntity& E2, const TBohrEingaben& W,
                           Extended D) noexcept
{
    TBohrErgebnis r;
    if (W.Modus == BohrModus::Durch) {
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        ObjektPunkte(E1, sx, sy, ex, ey);
        r.AX = (sx + ex) / 2;
        r.AY = (sy + ey) / 2;
        ObjektPunkte(E2, sx, sy, ex, ey);
        r.BX = (sx + ex) / 2;
        r.BY = (sy + ey) / 2;
    } else if (W.Modus == BohrModus::Zwischen) {
        ZwischenPunkte(E1, E2, r.AX, r.AY, r.BX, r.BY);
    } else {
        Extended ax = W.Pick1X, ay = W.Pick1Y;
        const Extended bx = W.Pick2X, by = W.Pick2Y;
        const bool gleich = &E1 == &E2;
        const bool rund = E1.Art == entity_art::Kreis || E1.Art == entity_art::Bogen;
        if (gleich) {
            if (E1.Art == entity_art::Linie) {
                // The foot of the perpendicular from the second pick on the (unbounded) line.
                const Extended l2 = (E1.P2.X - E1.P1.X) * (E1.P2.X - E1.P1.X) + (E1.P2.Y - E1.P1.Y) * (E1.P2.Y - E1.P1.Y);
                if (l2 > 0) {
                    const Extended t = ((bx - E1.P1.X) * (E1.P2.X - E1.P1.X) + (by - E1.P1.Y) * (E1.P2.Y - E1.P1.Y)) / l2;
                    ax = E1.P1.X + t * (E1.P2.X - E1.P1.X);
                    ay = E1.P1.Y + t * (E1.P2.Y - E1.P1.Y);
                }
            } else if (rund) {
                ax = E1.P1.X;
                ay = E1.P1.Y;
            }
        }
        r.AX = ax;
        r.AY = ay;
        r.BX = bx;
        r.BY = by;
        // Picked twice on a circle or arc the two meeting points lie alike from the centre A:
        // the one on the side of the second pick is taken.
        const bool zentrum = gleich && rund;
        if (!TreffpunktObjekt(E1, ax, ay, bx, by, zentrum ? bx : ax, zentrum ? by : ay, r.AX, r.AY)) {
            r.AX = ax;
            r.AY = ay;
        }
        if (gleich) {
            Extended u = RichtungsWinkel(bx, by, ax, ay);
            if (rund && Abstand(bx, by, E1.P1.X, E1.P1.Y) < E1.P2.X)
                u += 180;
            PolarPunkt(u, D, r.AX, r.AY, r.BX, r.BY);
        } else if (!TreffpunktObjekt(E2, ax, ay, bx, by, bx, by, r.BX, r.BY)) {
            r.BX = bx;
            r.BY = by;
        }
    }
    const Extended weg = Abstand(r.AX, r.AY, r.BX, r.BY) / 2 + W.Offset;
    PolarPunkt(RichtungsWinkel(r.BX, r.BY, r.AX, r.AY), weg, r.AX, r.AY, r.MX, r.MY);
    return r;
}

void SetzeBohrung(std::unique_ptr<TIntDxfEntity>& Bohrung, Extended MX, Extended MY, Extended D)
{
    if (!Bohrung)
        Bohrung = NeueDxfEntity(entity_art::Kreis);
    Bohrung->P1.X = MX;
    Bohrung->P1.Y = MY;
    Bohrung->P2.X = D / 2;
}

} // namespace veltocam::contour

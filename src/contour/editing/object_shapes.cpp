#include "contour/editing/object_shapes.h"

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

#include <algorithm>
#include <utility>

namespace veltocam::contour {

using namespace drawing;

namespace {

constexpr Extended FormEndenToleranz = 0.1L;

// The two ends of an object: a circle's and a point's are both its centre.
void FormEnden(const TIntDxfEntity& E, Extended& SX, Extended& SY, Extended& EX, Extended& EY) noexcept
{
    if (E.Art == entity_art::Kreis || E.Art == entity_art::Punkt) {
        SX = EX = E.P1.X;
        SY = EY = E.P1.Y;
        return;
    }
    EntityStartPunkt(E, SX, SY);
    EntityEndPunkt(E, EX, EY);
}

bool IstKreisOderPunkt(const TIntDxfEntity& E) noexcept
{
    return E.Art == entity_art::Kreis || E.Art == entity_art::Punkt;
}

// Whether some marked object other than the one at row Selbst has an end at (X, Y).
bool EndeVerbunden(const TEntityListe& L, const std::vector<int>& Markiert, int Selbst, Extended X, Extended Y) noexcept
{
    for (int z : Markiert) {
        if (z == Selbst)
            continue;
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        FormEnden(*L[static_cast<std::size_t>(z)], sx, sy, ex, ey);
        if (PunktGleich(X, Y, sx, sy, FormEndenToleranz) || PunktGleich(X, Y, ex, ey, FormEndenToleranz))
            return true;
    }
    return false;
}

// The free end nearest to (X, Y) of the marked objects other than the one at row Selbst; false
// when no object has a free end.
bool SucheNaechstesFreiesEnde(const TEntityListe& L, const std::vector<int>& Markiert, int Selbst, Extended X,
                              Extended Y, Extended& FX, Extended& FY) noexcept
{
    Extended best = 9999999;
    bool gefunden = false;
    for (int z : Markiert) {
        if (z == Selbst)
            continue;
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        FormEnden(*L[static_cast<std::size_t>(z)], sx, sy, ex, ey);
        const bool startFrei = !EndeVerbunden(L, Markiert, z, sx, sy);
        const bool endeFrei = !EndeVerbunden(L, Markiert, z, ex, ey);
        if (!startFrei && !endeFrei)
            continue;
        Extended px = sx, py = sy;
        if (!startFrei || (endeFrei && Abstand(X, Y, ex, ey) < Abstand(X, Y, sx, sy))) {
            px = ex;
            py = ey;
        }
        const Extended d = Abstand(X, Y, px, py);
        if (d < best) {
            best = d;
            FX = px;
            FY = py;
            gefunden = true;
        }
    }
    return gefunden;
}

std::unique_ptr<TIntDxfEntity> SchliessLinie(const TIntDxfEntity& Vorlage, Extended X1, Extended Y1, Extended X2,
                                             Extended Y2)
{
    auto l = KopiereElement(Vorlage);
    l->Art = entity_art::Linie;
    l->Richtung = richtung::Vorwaerts;
    l->Typ = 0;
    l->EinstiegTyp = 0;
    l->Marke = 0;
    l->Verweis = nullptr;
    l->Kennung = FormNeuKennung;
    l->AnzeigeFarbe = FormNeuFarbe;
    l->P1 = Punkt3D(X1, Y1, 0);
    l->P2 = Punkt3D(X2, Y2, 0);
    return l;
}

void TauscheLinienPunkte(TIntDxfEntity& E) noexcept
{
    std::swap(E.P1, E.P2);
}

} // namespace

int FormEinfuegePosition(const std::vector<int>& Markiert, int Zeilen) noexcept
{
    if (Zeilen <= 0)
        return 0;
    if (Markiert.empty())
        return Zeilen;
    return std::min(Markiert.front() + 1, Zeilen);
}

Extended EckenDurchmesserVorschlag(bool SchruppenAktiv, Extended SchruppenD, bool SchlichtenAktiv,
                                   Extended SchlichtenD) noexcept
{
    Extended d = 0;
    if (SchruppenAktiv)
        d = SchruppenD;
    else if (SchlichtenAktiv)
        d = SchlichtenD;
    return d > 0 ? 1.1L * d : 12;
}

TSchliessenErgebnis SchliesseOffeneEnden(TEntityListe& Liste, const std::vector<int>& Markiert)
{
    TSchliessenErgebnis r;
    r.Markiert = Markiert;
    std::vector<int>& m = r.Markiert;
    std::size_t pos = 0;
    while (pos < m.size()) {
        const int a = m[pos];
        const int b = pos + 1 < m.size() ? m[pos + 1] : m.front();
        const TIntDxfEntity& A = *Liste[static_cast<std::size_t>(a)];
        const TIntDxfEntity& B = *Liste[static_cast<std::size_t>(b)];
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        FormEnden(A, sx, sy, ex, ey);
        Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool linie = false;
        bool ende = false;
        if (a != b && IstKreisOderPunkt(A) && IstKreisOderPunkt(B) && m.size() > 1) {
            Extended bx = 0, by = 0, bex = 0, bey = 0;
            FormEnden(B, bx, by, bex, bey);
            x1 = sx, y1 = sy, x2 = bx, y2 = by;
            linie = true;
        } else if (A.Art == entity_art::Bogen && m.size() == 1) {
            x1 = ex, y1 = ey, x2 = sx, y2 = sy;
            linie = true;
            ende = true;
        } else {
            const bool startVerbunden = EndeVerbunden(Liste, m, a, sx, sy);
            const bool endeVerbunden = EndeVerbunden(Liste, m, a, ex, ey);
            if (endeVerbunden && !startVerbunden) {
                if (!SucheNaechstesFreiesEnde(Liste, m, a, sx, sy, x1, y1))
                    break;
                x2 = sx, y2 = sy;
                linie = true;
            } else if (!endeVerbunden) {
                if (!SucheNaechstesFreiesEnde(Liste, m, a, ex, ey, x2, y2))
                    break;
                x1 = ex, y1 = ey;
                linie = true;
            }
        }
        if (!linie) {
            ++pos;
            continue;
        }
        const int neu = a + 1;
        Liste.insert(Liste.begin() + neu, SchliessLinie(A, x1, y1, x2, y2));
        for (int& z : m)
            if (z >= neu)
                ++z;
        m.insert(m.begin() + static_cast<std::ptrdiff_t>(pos) + 1, neu);
        r.NeueZeilen.push_back(neu);
        if (ende)
            break;
        pos += 2;
    }
    return r;
}

TEckenPaar EckenPaarAusrichten(TIntDxfEntity& A, TIntDxfEntity& C) noexcept
{
    TEckenPaar p;
    Extended asx = 0, asy = 0, aex = 0, aey = 0, csx = 0, csy = 0, cex = 0, cey = 0;
    EntityStartPunkt(A, asx, asy);
    EntityEndPunkt(A, aex, aey);
    EntityStartPunkt(C, csx, csy);
    EntityEndPunkt(C, cex, cey);
    const Extended t = FormEndenToleranz;
    if (PunktGleich(aex, aey, csx, csy, t)) {
    } else if (PunktGleich(aex, aey, cex, cey, t)) {
        TauscheLinienPunkte(C);
    } else if (PunktGleich(asx, asy, csx, csy, t)) {
        TauscheLinienPunkte(A);
    } else if (PunktGleich(asx, asy, cex, cey, t)) {
        TauscheLinienPunkte(A);
        TauscheLinienPunkte(C);
    } else {
        return p;
    }
    p.Gefunden = true;
    Extended aus = 0, ein = 0;
    EntityWinkelEnde(A, aus);
    EntityWinkelStart(C, ein);
    p.Winkel = BogenOeffnungswinkel(ein, aus);
    p.Seite = 1;
    if (p.Winkel > 180) {
        p.Seite = 2;
        p.Winkel = BogenOeffnungswinkel(aus, ein);
    }
    p.Behandeln = p.Winkel < 179;
    return p;
}

void EckenLaufAufzeichnen(TVerlaufListen& Verlauf, const std::string& Text, std::vector<TVerlaufPaar> Hinzu,
                          std::vector<TVerlaufPaar> Geaendert, int HinzuIndex, int GeaendertIndex)
{
    if (Hinzu.empty() || Geaendert.empty())
        return;
    // The corners added and the lines they cut go back as one step.
    const TVerlaufAbschnitt abschnitt(Verlauf);
    Verlauf.VerlaufZurueckAdd(
        VerlaufEintrag(Text, verlauf_art::MehrereHinzugefuegt, true, HinzuIndex, nullptr, std::move(Hinzu)));
    Verlauf.VerlaufZurueckAdd(
        VerlaufEintrag(Text, verlauf_art::MehrereGeaendert, true, GeaendertIndex, nullptr, std::move(Geaendert)));
}

} // namespace veltocam::contour

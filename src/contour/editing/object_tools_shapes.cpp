#include "contour/editing/object_tools_shapes.h"

#include "contour/editing/object_tools_geometry.h"
#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"

#include <algorithm>
#include <cmath>

namespace veltocam::contour {

using namespace drawing;

TEntityListe ErstelleNEck(const TNEckEingaben& E, const TKonturLinienWerte* Kontur)
{
    TEntityListe liste;
    const int n = E.Anzahl;
    if (n <= 2 || !(E.Seite1 > 0) || !(E.Seite2 > 0))
        return liste;
    const Extended s1 = E.Seite1;
    const Extended s2 = n == 4 ? E.Seite2 : s1;
    const Extended schritt = E.Linksrum ? Extended(360) / n : -Extended(360) / n;
    const Extended betrag = std::abs(schritt);
    Extended d = E.StartWinkel;
    Extended vx = E.X;
    Extended vy = E.Y;
    if (E.Mittelpunkt) {
        if (n == 4) {
            PolarPunkt(E.StartWinkel - 180, s1 / 2, vx, vy, vx, vy);
            PolarPunkt(E.StartWinkel - 180 + schritt, s2 / 2, vx, vy, vx, vy);
        } else {
            const Extended seitwaerts = (180 - betrag) / 2;
            const Extended richtung = E.Linksrum ? E.StartWinkel - 180 + seitwaerts : E.StartWinkel - 180 - seitwaerts;
            PolarPunktHypotenuse(betrag / 2, richtung, s1 / 2, vx, vy, vx, vy);
        }
    }
    for (int i = 1; i <= n; ++i) {
        auto l = NeueDxfEntity(entity_art::Linie);
        l->P1 = TPunkt3D{vx, vy, 0};
        PolarPunkt(d, i % 2 == 1 ? s1 : s2, vx, vy, vx, vy);
        d += schritt;
        l->P2 = TPunkt3D{vx, vy, 0};
        if (Kontur) {
            l->Typ = Kontur->Typ;
            l->Richtung = richtung::Vorwaerts;
            l->EinstiegTyp = Kontur->EinstiegTyp;
            l->Marke = i == 1 ? Kontur->Marke : std::abs(Kontur->Marke);
        }
        liste.push_back(std::move(l));
    }
    if (E.Radius > 0)
        RundeEckenEntryList(liste, E.Radius);
    return liste;
}

Extended NEckStartWinkelNachRichtungswechsel(Extended StartWinkel, int Anzahl, bool LinksrumJetzt) noexcept
{
    if (Anzahl <= 0)
        return StartWinkel;
    const Extended delta = 180 - Extended(360) / Anzahl;
    return LinksrumJetzt ? WinkelDifferenz(StartWinkel, delta) : WinkelSumme(StartWinkel, delta);
}

void RundeEckenEntryList(TEntityListe& Liste, Extended R)
{
    if (!(R > 0))
        return;
    for (std::size_t k = 0; k < Liste.size(); ++k) {
        TIntDxfEntity& e1 = *Liste[k];
        TIntDxfEntity& e2 = *Liste[(k + 1) % Liste.size()];
        if (&e1 == &e2 || e1.Art != entity_art::Linie || e2.Art != entity_art::Linie)
            continue;
        Extended s1x = 0, s1y = 0, jx = 0, jy = 0, s2x = 0, s2y = 0, e2x = 0, e2y = 0;
        EntityStartPunkt(e1, s1x, s1y);
        EntityEndPunkt(e1, jx, jy);
        EntityStartPunkt(e2, s2x, s2y);
        EntityEndPunkt(e2, e2x, e2y);
        if (!PunktGleich(jx, jy, s2x, s2y, 0.1L))
            continue;
        Extended a1 = 0;
        Extended a2 = 0;
        EntityWinkelEnde(e1, a1);
        EntityWinkelStart(e2, a2);
        Extended o = BogenOeffnungswinkel(a2, a1);
        bool uhrzeiger = false;
        Extended b = 0;
        if (o > 180) {
            o = 360 - o;
            b = a1 + o / 2;
            uhrzeiger = true;
        } else {
            b = a1 - o / 2;
        }
        if (!KnickVerrundbar(o))
            continue;
        Extended mx = 0, my = 0;
        PolarPunktHypotenuse(o / 2, b, R, jx, jy, mx, my);
        Extended t1x = 0, t1y = 0, t2x = 0, t2y = 0, fx = 0, fy = 0;
        if (SchnittGeradeKreis(R, mx, my, jx, jy, s1x, s1y, false, fx, fy, t1x, t1y) == 0 ||
            SchnittGeradeKreis(R, mx, my, s2x, s2y, e2x, e2y, false, fx, fy, t2x, t2y) == 0)
            continue;
        if (Abstand(t1x, t1y, jx, jy) >= LinienLaenge(e1) + 0.00001L ||
            Abstand(t2x, t2y, jx, jy) >= LinienLaenge(e2) + 0.00001L)
            continue;
        SetzeEntityEndPunkt(e1, t1x, t1y);
        SetzeEntityStartPunkt(e2, t2x, t2y);
        auto bogen = BogenAusLinie(e1, mx, my, R, t1x, t1y, t2x, t2y, uhrzeiger);
        bogen->Marke = std::abs(bogen->Marke);
        bogen->Typ = EckBogenTyp(e1.Typ, uhrzeiger);
        Liste.insert(Liste.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::move(bogen));
        ++k;
    }
    for (std::size_t i = Liste.size(); i-- > 0;) {
        if (Liste[i]->Art == entity_art::Linie && LinienLaenge(*Liste[i]) < 0.05L)
            Liste.erase(Liste.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FuegeInZielListeEin(TEntityListe& Ziel, const TEntityListe& Sicherung, int Index, TEntityListe&& Neu)
{
    Ziel.clear();
    for (const auto& e : Sicherung)
        Ziel.push_back(KopiereDxfEntity(*e));
    const auto index = std::clamp<std::ptrdiff_t>(Index, 0, static_cast<std::ptrdiff_t>(Ziel.size()));
    Ziel.insert(Ziel.begin() + index, std::make_move_iterator(Neu.begin()), std::make_move_iterator(Neu.end()));
    Neu.clear();
}

bool ErstelleEllipse(const TEllipseEingaben& E, TEntityListe& Liste)
{
    if (!(E.Hauptachse > 0) || !(E.Nebenachse > 0))
        return false;
    TEntityListe neu;
    Extended xa = 0;
    Extended ya = 0;
    PolarPunkt(E.Drehung, E.Hauptachse / 2, 0, 0, xa, ya);
    EllipseZuBoegen(&neu, E.MaxElemente, E.Bogen, E.X, E.Y, GradZuBogenmass(E.StartWinkel),
                    GradZuBogenmass(E.EndeWinkel), xa, ya, E.Nebenachse / E.Hauptachse, E.MinSehnenhoehe,
                    E.Linksrum);
    if (!E.Mittelpunkt && !neu.empty()) {
        Extended sx = 0;
        Extended sy = 0;
        EntityStartPunkt(*neu.front(), sx, sy);
        VerschiebeEntityListe(&neu, E.X - sx, E.Y - sy);
    }
    for (auto& e : neu)
        Liste.push_back(std::move(e));
    return true;
}

Extended NEckWinkelSchritt(Extended W, bool Hoch) noexcept
{
    return Hoch ? WinkelSumme(W, 90) : WinkelDifferenz(W, 90);
}

Extended EllipseStartWinkelSchritt(Extended W, bool Hoch) noexcept
{
    const Extended w = Hoch ? WinkelSumme(W, 45) : WinkelDifferenz(W, 45);
    return w >= 360 ? 0 : w;
}

Extended EllipseEndeWinkelSchritt(Extended W, bool Hoch) noexcept
{
    const Extended w = Hoch ? WinkelSumme(W, 45) : WinkelDifferenz(W, 45);
    return w <= 0 ? 360 : w;
}

} // namespace veltocam::contour

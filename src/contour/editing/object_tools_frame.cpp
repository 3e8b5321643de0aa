#include "contour/editing/object_tools_frame.h"

#include "drawing/element_geometry.h"
#include "drawing/extents.h"
#include "drawing/geometry_points.h"

#include <cstdlib>

namespace veltocam::contour {

using namespace drawing;

namespace {

bool RadiusImBereich(Extended R, Extended DurchmVon, Extended DurchmBis) noexcept
{
    return R >= DurchmVon / 2 && R <= DurchmBis / 2;
}

} // namespace

TRahmenErgebnis BerechneRahmen(const std::vector<TIntDxfEntity*>& Kandidaten, const TRahmenFilter& F,
                               KonturType Befehlstyp)
{
    TRahmenErgebnis r;
    r.Gefunden = static_cast<int>(Kandidaten.size());
    for (TIntDxfEntity* e : Kandidaten) {
        bool aktiv = false;
        switch (e->Art) {
        case entity_art::Kreis:
            ++r.Kreise;
            aktiv = F.Kreise && RadiusImBereich(e->P2.X, F.KreisDurchmVon, F.KreisDurchmBis);
            break;
        case entity_art::Bogen:
            ++r.Boegen;
            aktiv = F.Boegen && RadiusImBereich(e->P2.X, F.BogenDurchmVon, F.BogenDurchmBis);
            break;
        case entity_art::Punkt:
            ++r.Punkte;
            aktiv = F.Punkte;
            break;
        case entity_art::Linie:
            ++r.Geraden;
            aktiv = F.Geraden;
            break;
        default:
            break;
        }
        if (aktiv)
            r.Auswahl.push_back(e);
    }
    if (Befehlstyp == kontur_type::Bohren)
        SortiereDxfEntryListVonEckeAus(r.Auswahl, true, F.Sortierung, Befehlstyp);
    return r;
}

void GetAktPosNachKontur(const TIntDxfEntity& E, bool Ende, KonturType Befehlstyp, Extended& X, Extended& Y) noexcept
{
    const bool bohren = Befehlstyp == kontur_type::Bohren;
    if (bohren && (E.Art == entity_art::Kreis || E.Art == entity_art::Bogen || E.Art == entity_art::Punkt)) {
        X = E.P1.X;
        Y = E.P1.Y;
        return;
    }
    if (Ende && !bohren)
        EntityEndPunkt(E, X, Y);
    else
        EntityStartPunkt(E, X, Y);
}

void SortiereDxfEntryListVonEckeAus(std::vector<TIntDxfEntity*>& Liste, bool Markieren, int Sortierung,
                                    KonturType Befehlstyp)
{
    if (Liste.size() < 2 || Sortierung < 1)
        return;
    if (Markieren) {
        for (TIntDxfEntity* e : Liste)
            e->Marke = std::abs(e->Marke);
    }
    TEntityListe kopien;
    for (const TIntDxfEntity* e : Liste)
        kopien.push_back(KopiereDxfEntity(*e));
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    EntityListeGrenzen(&kopien, minX, minY, maxX, maxY);
    const Extended mx = (minX + maxX) / 2;
    const Extended my = (minY + maxY) / 2;
    Extended rx = mx;
    Extended ry = my;
    switch (Sortierung) {
    case 1: rx = minX; ry = maxY; break;
    case 2: rx = maxX; ry = maxY; break;
    case 3: rx = minX; ry = minY; break;
    case 4: rx = maxX; ry = minY; break;
    case 5: ry = maxY; break;
    case 6: ry = minY; break;
    case 7: rx = minX; break;
    case 8: rx = maxX; break;
    default: break;
    }
    Extended tx = rx;
    Extended ty = ry;
    for (std::size_t p = 0; p + 1 < Liste.size(); ++p) {
        std::size_t bester = Liste.size();
        Extended m = 999999;
        for (std::size_t i = p; i < Liste.size(); ++i) {
            Extended px = 0, py = 0;
            GetAktPosNachKontur(*Liste[i], false, Befehlstyp, px, py);
            const Extended v = Abstand(px, py, rx, ry);
            bool nehmen = false;
            if (WertGleich(v, m, 0.2L)) {
                switch (Sortierung) {
                case 1: case 2: case 5: case 9: nehmen = py > ty; break;
                case 3: case 4: case 6: nehmen = py < ty; break;
                case 7: nehmen = px < tx; break;
                case 8: nehmen = px > tx; break;
                default: nehmen = v < m; break;
                }
            } else {
                nehmen = v < m;
            }
            if (nehmen) {
                bester = i;
                m = v;
                tx = px;
                ty = py;
            }
        }
        if (bester == Liste.size())
            continue;
        GetAktPosNachKontur(*Liste[bester], true, Befehlstyp, rx, ry);
        tx = rx;
        ty = ry;
        TIntDxfEntity* e = Liste[bester];
        Liste.erase(Liste.begin() + static_cast<std::ptrdiff_t>(bester));
        Liste.insert(Liste.begin() + static_cast<std::ptrdiff_t>(p), e);
    }
    if (Markieren)
        Liste.front()->Marke = -Liste.front()->Marke;
}

} // namespace veltocam::contour

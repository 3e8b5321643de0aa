#include "contour/editing/object_tools_close.h"

#include "contour/editing/object_tools_geometry.h"
#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/geometry_points.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"

#include <algorithm>
#include <cstdlib>

namespace veltocam::contour {

using namespace drawing;

namespace {

TEntityListe KopiereElemente(const TEntityListe& Liste)
{
    TEntityListe k;
    for (const auto& e : Liste)
        k.push_back(KopiereDxfEntity(*e));
    return k;
}

// The selection keeps its element list object; only the elements are replaced.
void ErsetzeElemente(TSelectListData& S, const TEntityListe& Quelle)
{
    if (!S.EntryListe)
        S.EntryListe = std::make_unique<TEntityListe>();
    *S.EntryListe = KopiereElemente(Quelle);
}

// A half circle whose diameter runs from P in direction Winkel, traversed from P (Vonhier) or
// towards P.
std::unique_ptr<TIntDxfEntity> SchliessBogen(const TIntDxfEntity& Vorlage, Extended PX, Extended PY, Extended D,
                                             Extended Winkel, bool VonP, bool Uhrzeiger, KonturType Befehlstyp)
{
    const Extended r = D / 2;
    Extended mx = 0, my = 0, qx = 0, qy = 0;
    PolarPunkt(Winkel, r, PX, PY, mx, my);
    PolarPunkt(Winkel, D, PX, PY, qx, qy);
    auto b = VonP ? BogenAusLinie(Vorlage, mx, my, r, PX, PY, qx, qy, Uhrzeiger)
                  : BogenAusLinie(Vorlage, mx, my, r, qx, qy, PX, PY, Uhrzeiger);
    b->EndZ = 0;
    b->P1.Z = 0;
    b->Marke = std::abs(b->Marke);
    b->Typ = Befehlstyp == kontur_type::Bohren ? cnc_entity_type::Bohrung
                                               : static_cast<CNCEntityType>((Uhrzeiger ? cnc_entity_type::BogenG2G40
                                                                                       : cnc_entity_type::BogenG3G40) +
                                                                            std::min<KonturType>(Befehlstyp, 2));
    return b;
}

} // namespace

int SucheOffeneStelle(const TEntityListe& Liste, int OffeneStelle, Extended& WinkelStart, Extended& WinkelEnde) noexcept
{
    const int n = static_cast<int>(Liste.size());
    for (int i = std::max(OffeneStelle + 1, 0); i <= n - 1; ++i) {
        const TIntDxfEntity& e = *Liste[static_cast<std::size_t>(i)];
        const TIntDxfEntity& f = *Liste[static_cast<std::size_t>(i == n - 1 ? 0 : i + 1)];
        Extended ex = 0, ey = 0, sx = 0, sy = 0;
        EntityEndPunkt(e, ex, ey);
        EntityStartPunkt(f, sx, sy);
        if (PunktGleich(ex, ey, sx, sy, 0.1L))
            continue;
        if (e.Art != entity_art::Linie) {
            EntityWinkelEnde(e, WinkelStart);
            WinkelStart = WinkelSumme(WinkelStart, 0.2L);
        } else {
            EntityWinkelStart(e, WinkelStart);
        }
        if (f.Art != entity_art::Linie) {
            EntityWinkelStart(f, WinkelEnde);
            WinkelEnde = WinkelDifferenz(WinkelEnde, 0.2L);
        } else {
            EntityWinkelEnde(f, WinkelEnde);
        }
        return i;
    }
    return -1;
}

Extended SchliessenDurchmesser(const TEbeneData& Ebene) noexcept
{
    const Extended x = std::max(1.1L * Ebene.WerkzeugRadius[werkzeug_index::Schruppen],
                                1.1L * Ebene.WerkzeugRadius[werkzeug_index::Schlichten]);
    return x > 0 ? 2 * x : 12;
}

Extended SchliessenWinkelSchritt(Extended W, bool Hoch) noexcept
{
    const Extended w = Hoch ? WinkelSumme(W, 5) : WinkelDifferenz(W, 5);
    return w >= 360 ? 0 : w;
}

void SetzeGeschlossenUndArt(TSelectListData& S)
{
    namespace art = toolpath::selektion_art;
    const TEntityListe* l = S.EntryListe.get();
    const bool geschlossen = toolpath::IstKonturGeschlossen(l);
    S.Geschlossen = geschlossen ? 1 : 0;
    if (S.Art == art::Kontur || S.Art == art::Einzel || S.Art == art::Weiter || S.Art == art::StartEnde ||
        S.Art == art::Rahmen) {
        if (l && l->size() == 1 && l->front()->Art != entity_art::Kreis)
            S.Art = art::Einzel;
        else
            S.Art = geschlossen ? art::Kontur : art::Weiter;
    }
}

bool ErstelleKonturSchliessen(TSelectListData& S, const TEntityListe& Sicherung, int OffeneStelle,
                              const TSchliessenEingaben& W, KonturType Befehlstyp, int& StartObjekt)
{
    const bool ja = W.BogenStart || W.Gerade || W.BogenEnde;
    ErsetzeElemente(S, Sicherung);
    TEntityListe& l = *S.EntryListe;
    const int n = static_cast<int>(l.size());
    if (OffeneStelle >= 0 && OffeneStelle < n) {
        const std::size_t k = static_cast<std::size_t>(OffeneStelle);
        const TIntDxfEntity& e = *l[k];
        const TIntDxfEntity& f = *l[OffeneStelle == n - 1 ? 0 : k + 1];
        Extended ex = 0, ey = 0, sx = 0, sy = 0;
        EntityEndPunkt(e, ex, ey);
        EntityStartPunkt(f, sx, sy);
        Extended d = 0;
        EntityWinkelEnde(e, d);
        if (e.Art != entity_art::Linie)
            d = e.Richtung == richtung::Gegenuhrzeiger ? WinkelSumme(d, 90) : WinkelDifferenz(d, 90);
        const Extended g = RichtungsWinkel(sx, sy, ex, ey);
        const Extended w = Befehlstyp == kontur_type::G42 ? BogenOeffnungswinkel(d, g) : BogenOeffnungswinkel(g, d);
        const auto uhrzeiger = [&](bool drehen) {
            std::uint8_t s = Befehlstyp;
            if (w > 180)
                s = s == 2 ? 1 : 2;
            if (drehen)
                s = s == 2 ? 1 : 2;
            return s == 2;
        };
        TEntityListe bruecke;
        Extended lsx = ex, lsy = ey, lex = sx, ley = sy;
        std::unique_ptr<TIntDxfEntity> endBogen;
        if (W.BogenStart) {
            bruecke.push_back(SchliessBogen(e, ex, ey, W.BogenStartD, W.WinkelStart, true,
                                            uhrzeiger(W.BogenStartDrehen), Befehlstyp));
            PolarPunkt(W.WinkelStart, W.BogenStartD, ex, ey, lsx, lsy);
        }
        if (W.BogenEnde) {
            endBogen = SchliessBogen(e, sx, sy, W.BogenEndeD, W.WinkelEnde, false, uhrzeiger(W.BogenEndeDrehen),
                                     Befehlstyp);
            PolarPunkt(W.WinkelEnde, W.BogenEndeD, sx, sy, lex, ley);
        }
        if (W.Gerade) {
            auto g1 = KopiereDxfEntity(e);
            g1->Art = entity_art::Linie;
            g1->P1 = TPunkt3D{lsx, lsy, 0};
            g1->P2 = TPunkt3D{lex, ley, 0};
            g1->EndZ = 0;
            g1->Richtung = richtung::Vorwaerts;
            g1->Marke = std::abs(g1->Marke);
            g1->Typ = Befehlstyp == kontur_type::Bohren ? cnc_entity_type::Bohrung
                                                        : static_cast<CNCEntityType>(Befehlstyp + 1);
            bruecke.push_back(std::move(g1));
        }
        if (endBogen)
            bruecke.push_back(std::move(endBogen));
        l.insert(l.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::make_move_iterator(bruecke.begin()),
                 std::make_move_iterator(bruecke.end()));
    }
    SetzeGeschlossenUndArt(S);
    if (S.Geschlossen && !l.empty()) {
        const int anzahl = static_cast<int>(l.size());
        if (StartObjekt < 0)
            StartObjekt = anzahl - 1;
        else if (StartObjekt > anzahl - 1)
            StartObjekt = 0;
        if (StartObjekt != 0)
            ListeAbIndex(&l, StartObjekt);
    }
    return ja;
}

TKonturSchliessen::TKonturSchliessen(TSelectListData& S, KonturType Befehlstyp)
    : Selektion_(S), Befehlstyp_(Befehlstyp)
{
    if (S.EntryListe)
        Sicherung_ = KopiereElemente(*S.EntryListe);
    OffeneStelle_ = SucheOffeneStelle(Sicherung_, -1, WinkelStart_, WinkelEnde_);
}

bool TKonturSchliessen::Vorschau(const TSchliessenEingaben& W, int& StartObjekt)
{
    if (OffeneStelle_ < 0)
        return false;
    return ErstelleKonturSchliessen(Selektion_, Sicherung_, OffeneStelle_, W, Befehlstyp_, StartObjekt);
}

void TKonturSchliessen::Ja()
{
    if (OffeneStelle_ < 0)
        return;
    if (Selektion_.EntryListe)
        Sicherung_ = KopiereElemente(*Selektion_.EntryListe);
    OffeneStelle_ = SucheOffeneStelle(Sicherung_, OffeneStelle_, WinkelStart_, WinkelEnde_);
}

void TKonturSchliessen::Wiederherstellen()
{
    ErsetzeElemente(Selektion_, Sicherung_);
    SetzeGeschlossenUndArt(Selektion_);
}

void TKonturSchliessen::Nein()
{
    if (OffeneStelle_ < 0)
        return;
    Wiederherstellen();
    OffeneStelle_ = SucheOffeneStelle(Sicherung_, OffeneStelle_, WinkelStart_, WinkelEnde_);
}

void TKonturSchliessen::Beenden()
{
    if (OffeneStelle_ >= 0)
        Wiederherstellen();
    OffeneStelle_ = -1;
}

} // namespace veltocam::contour

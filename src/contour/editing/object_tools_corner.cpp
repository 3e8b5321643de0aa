#include "contour/editing/object_tools_corner.h"

#include "contour/editing/object_tools_geometry.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"

#include <algorithm>

namespace veltocam::contour {

using namespace drawing;

namespace {

// The intersection of circle (M, R) with the unbounded line through P0 and P: the one nearer P0
// (Naeher) or the farther one.
void KreisGeradePunkt(Extended R, Extended MX, Extended MY, Extended PX, Extended PY, Extended P0X,
                      Extended P0Y, bool Naeher, Extended& X, Extended& Y) noexcept
{
    Extended xa = PX;
    Extended ya = PY;
    Extended xb = PX;
    Extended yb = PY;
    SchnittGeradeKreis(R, MX, MY, PX, PY, P0X, P0Y, false, xa, ya, xb, yb);
    X = Naeher ? xb : xa;
    Y = Naeher ? yb : ya;
}

} // namespace

TEckenBearbeitung::TEckenBearbeitung(const TEcke& Ecke) : Ecke_(Ecke)
{
    EntityWinkelEnde(*Ecke_.Entity1, Strahl1_);
    EntityWinkelStart(*Ecke_.Entity2, Strahl2_);
    const std::uint8_t s = Ecke_.Seite;
    EckWinkel_ = s == 2 ? BogenOeffnungswinkel(Strahl1_, Strahl2_) : BogenOeffnungswinkel(Strahl2_, Strahl1_);
    Halb_ = EckWinkel_ > 180 ? (360 - EckWinkel_) / 2 : EckWinkel_ / 2;
    SeiteStrich_ = s;
    if (EckWinkel_ > 180)
        SeiteStrich_ = s == 2 ? 1 : 2;
    if (SeiteStrich_ == 2) {
        WinkelA_ = Strahl1_ + 90;
        WinkelB_ = Strahl2_ - 90;
        WinkelC_ = Strahl1_ + Halb_;
    } else {
        WinkelA_ = Strahl1_ - 90;
        WinkelB_ = Strahl2_ + 90;
        WinkelC_ = Strahl2_ + Halb_;
    }
    Laenge1_ = LinienLaenge(*Ecke_.Entity1);
    Laenge2_ = LinienLaenge(*Ecke_.Entity2);
}

TEckenBearbeitung::~TEckenBearbeitung()
{
    if (!Abgeschlossen_)
        Verwerfen();
}

Extended TEckenBearbeitung::RichtungsWinkelKnopf(int Richtung) const noexcept
{
    const bool rechts = SeiteStrich_ == 2;
    switch (Richtung) {
    case 1:
        return NormiereWinkel(rechts ? Strahl1_ - 90 : Strahl1_ + 90);
    case 2:
        return NormiereWinkel(rechts ? Strahl1_ - (Halb_ + 90) : Strahl1_ + Halb_ + 90);
    case 3:
        return NormiereWinkel(rechts ? Strahl2_ + 90 : Strahl2_ - 90);
    default:
        return 0;
    }
}

bool TEckenBearbeitung::RichtungMoeglich(int Richtung, Extended D) const noexcept
{
    switch (Richtung) {
    case 1:
        return Laenge1_ >= D + 0.1L;
    case 2:
        return Laenge1_ >= D / 2 + 0.1L && Laenge2_ >= D + 0.1L;
    case 3:
        return Laenge2_ >= D + 0.1L;
    default:
        return false;
    }
}

void TEckenBearbeitung::Zuruecksetzen()
{
    if (!Sicherung1_) {
        Sicherung1_ = KopiereDxfEntity(*Ecke_.Entity1);
        Sicherung2_ = KopiereDxfEntity(*Ecke_.Entity2);
        return;
    }
    *Ecke_.Entity1 = *Sicherung1_;
    *Ecke_.Entity2 = *Sicherung2_;
    if (Eckelement_) {
        auto& l = *Ecke_.Liste;
        const auto it = std::find_if(l.begin(), l.end(), [this](const auto& e) { return e.get() == Eckelement_; });
        if (it != l.end())
            l.erase(it);
    }
    Eckelement_ = nullptr;
}

bool TEckenBearbeitung::Vorschau(Extended D, int Richtung, EckenArt Art)
{
    Zuruecksetzen();
    const bool verrunden = Art == EckenArt::Verrunden;
    if (!Ecke_.Liste || !(D > 0) || (!verrunden && !RichtungMoeglich(Richtung, D)))
        return false;
    const Extended r = D / 2;
    TIntDxfEntity& e1 = *Ecke_.Entity1;
    TIntDxfEntity& e2 = *Ecke_.Entity2;
    Extended s1x = 0, s1y = 0, e1x = 0, e1y = 0, s2x = 0, s2y = 0, e2x = 0, e2y = 0;
    EntityStartPunkt(e1, s1x, s1y);
    EntityEndPunkt(e1, e1x, e1y);
    EntityStartPunkt(e2, s2x, s2y);
    EntityEndPunkt(e2, e2x, e2y);
    Extended mx = 0, my = 0;
    Extended ex = e1x, ey = e1y; // new end of Entity1
    Extended sx = s2x, sy = s2y; // new start of Entity2
    const bool rechts = Ecke_.Seite == 2;
    if (!verrunden) {
        if (Richtung == 1) {
            PolarPunkt(WinkelB_, r, s2x, s2y, mx, my);
            KreisGeradePunkt(r, mx, my, e1x, e1y, s1x, s1y, true, ex, ey);
            KreisGeradePunkt(r, mx, my, e1x, e1y, s1x, s1y, false, sx, sy);
        } else if (Richtung == 2) {
            PolarPunkt(WinkelC_, r, e1x, e1y, mx, my);
            KreisGeradePunkt(r, mx, my, e1x, e1y, s1x, s1y, true, ex, ey);
            KreisGeradePunkt(r, mx, my, s2x, s2y, e2x, e2y, true, sx, sy);
        } else {
            PolarPunkt(WinkelA_, r, e1x, e1y, mx, my);
            KreisGeradePunkt(r, mx, my, s2x, s2y, e2x, e2y, true, sx, sy);
            KreisGeradePunkt(r, mx, my, s2x, s2y, e2x, e2y, false, ex, ey);
        }
        if (Art == EckenArt::Viertelkreis) {
            const Extended b = RichtungsWinkel(ex, ey, mx, my);
            const Extended c = RichtungsWinkel(sx, sy, mx, my);
            const Extended w = rechts ? BogenOeffnungswinkel(c, b) : BogenOeffnungswinkel(b, c);
            if (Richtung == 1) {
                PolarPunkt(rechts ? c + w / 2 : c - w / 2, r, mx, my, ex, ey);
            } else if (Richtung == 2) {
                PolarPunkt(rechts ? b - w / 4 : b + w / 4, r, mx, my, ex, ey);
                PolarPunkt(rechts ? c + w / 4 : c - w / 4, r, mx, my, sx, sy);
            } else {
                PolarPunkt(rechts ? b - w / 2 : b + w / 2, r, mx, my, sx, sy);
            }
        }
    } else {
        const Extended a1 = Strahl1_;
        Extended w = BogenOeffnungswinkel(Strahl2_, a1);
        Extended halbierende = 0;
        if (w > 180) {
            w = 360 - w;
            halbierende = a1 + w / 2;
        } else {
            halbierende = a1 - w / 2;
        }
        if (!KnickVerrundbar(w))
            return false;
        PolarPunktHypotenuse(w / 2, halbierende, r, e1x, e1y, mx, my);
        KreisGeradePunkt(r, mx, my, e1x, e1y, s1x, s1y, true, ex, ey);
        KreisGeradePunkt(r, mx, my, s2x, s2y, e2x, e2y, true, sx, sy);
    }
    SetzeEntityEndPunkt(e1, ex, ey);
    SetzeEntityStartPunkt(e2, sx, sy);

    bool uhrzeiger = SeiteStrich_ == 2;
    if (Ecke_.ObjekteModus)
        uhrzeiger = Ecke_.Seite == 2;
    auto bogen = BogenAusLinie(e1, mx, my, r, ex, ey, sx, sy, uhrzeiger);
    if (Ecke_.ObjekteModus) {
        bogen->P1.Z = 0;
        bogen->EinstiegTyp = 0;
        bogen->Typ = cnc_entity_type::BogenG3G40;
        bogen->AnzeigeFarbe = 0x0000FF; // red
    } else {
        bogen->Marke = bogen->Marke < 0 ? -bogen->Marke : bogen->Marke;
        bogen->Typ = EckBogenTyp(e1.Typ, uhrzeiger);
    }
    Eckelement_ = bogen.get();
    auto& l = *Ecke_.Liste;
    const auto index = std::clamp<std::ptrdiff_t>(Ecke_.EinfuegeIndex, 0, static_cast<std::ptrdiff_t>(l.size()));
    l.insert(l.begin() + index, std::move(bogen));
    return true;
}

void TEckenBearbeitung::Uebernehmen()
{
    if (Eckelement_)
        Eckelement_->AnzeigeFarbe = -1;
    Abgeschlossen_ = true;
}

void TEckenBearbeitung::Verwerfen()
{
    if (Sicherung1_)
        Zuruecksetzen();
    Abgeschlossen_ = true;
}

} // namespace veltocam::contour

// How far a tool reaches across the contours that must stay standing: which contour stands inside
// which (and so which side of a drawn contour is its material), whether a point lies in a
// contour's material, and the place along a piece of the tool's path where it reaches deepest.

#include <algorithm>
#include <cmath>

#include "toolpath/control_check.h"
#include "toolpath/element_points.h"

namespace veltocam::toolpath {

namespace reichweite_detail {

using drawing::Extended;
using detail::TPunkt2;

// Points of a piece looked at: about one every 0.1 mm, at least RMinProben, at most RHoechstProben;
// then RVerfeinern rounds of RFeinProben about the deepest one.
constexpr int RMinProben = 8;
constexpr int RHoechstProben = 256;
constexpr int RFeinProben = 16;
constexpr int RVerfeinern = 3;

Extended RBoxFlaeche(const TKonturBox& B) { return (B.MaxX - B.MinX) * (B.MaxY - B.MinY); }

bool RBoxEnthaelt(const TKonturBox& Aussen, const TKonturBox& Innen)
{
    constexpr Extended rand = 1e-6L;
    return Innen.MinX >= Aussen.MinX - rand && Innen.MinY >= Aussen.MinY - rand && Innen.MaxX <= Aussen.MaxX + rand &&
           Innen.MaxY <= Aussen.MaxY + rand;
}

drawing::TElementBox RPunktBox(const TPunkt2& P, Extended Rand)
{
    return {P.X - Rand, P.Y - Rand, P.X + Rand, P.Y + Rand};
}

// The parameter (0..1) of the point of piece S nearest to Q.
Extended RParameter(const detail::TOffsetStueck& S, const TPunkt2& Q)
{
    if (!S.Bogen) {
        const Extended dx = S.B.X - S.A.X, dy = S.B.Y - S.A.Y, l2 = dx * dx + dy * dy;
        return l2 > 0 ? std::clamp(((Q.X - S.A.X) * dx + (Q.Y - S.A.Y) * dy) / l2, Extended(0), Extended(1)) : 0;
    }
    constexpr Extended zweiPi = 6.28318530717958647692528676655900577L;
    const Extended betrag = std::fabs(S.Sweep);
    if (!(betrag > 0))
        return 0;
    const Extended dreh = S.Sweep >= 0 ? 1 : -1;
    Extended rel = std::fmod(dreh * (std::atan2(Q.Y - S.M.Y, Q.X - S.M.X) - S.W0), zweiPi);
    if (rel < 0)
        rel += zweiPi;
    if (rel <= betrag)
        return rel / betrag;
    // beyond the arc's sweep: the nearer of its ends
    return std::hypot(Q.X - S.A.X, Q.Y - S.A.Y) <= std::hypot(Q.X - S.B.X, Q.Y - S.B.Y) ? 0 : 1;
}

// The parameters of piece S where it may come nearest to piece C: the feet of C's ends on S, the
// crossings of their lines or circles, and the points on a common normal (an arc's point towards
// the other's centre or across the other's line, a line's foot of the other's centre). The least
// distance of the two pieces lies at one of them or at an end of S.
void RNaechsteParameter(const detail::TOffsetStueck& S, const detail::TOffsetStueck& C, std::vector<Extended>& T)
{
    for (const TPunkt2& e : {C.A, C.B}) {
        TPunkt2 fuss;
        detail::AbstandZuStueck(e, S, &fuss);
        T.push_back(RParameter(S, fuss));
    }
    TPunkt2 x[2];
    const int n = detail::TraegerSchnitt(S, C, x);
    for (int k = 0; k < n; ++k)
        T.push_back(RParameter(S, x[k]));
    if (!S.Bogen && C.Bogen) {
        T.push_back(RParameter(S, C.M));
    } else if (S.Bogen) {
        TPunkt2 richtung;
        if (C.Bogen) {
            richtung = {C.M.X - S.M.X, C.M.Y - S.M.Y};
        } else {
            richtung = {-(C.B.Y - C.A.Y), C.B.X - C.A.X};
        }
        const Extended l = std::hypot(richtung.X, richtung.Y);
        if (l > 0)
            for (const Extended v : {Extended(1), Extended(-1)})
                T.push_back(RParameter(S, {S.M.X + v * S.R * richtung.X / l, S.M.Y + v * S.R * richtung.Y / l}));
    }
}

} // namespace reichweite_detail

void THindernisse::Verschachteln()
{
    using namespace reichweite_detail;
    const std::size_t n = Konturen_.size();
    Kinder_.assign(n, {});
    // The copy a contour stands in: a contour of one copy stands inside no contour of another.
    const auto gruppe = [this](std::size_t K) { return Konturen_[K].Art == THindernisArt::Gezeichnet ? 0 : Konturen_[K].Kopie; };
    std::vector<int> kandidaten;
    for (std::size_t k = 0; k < n; ++k) {
        THerkunft& h = Konturen_[k];
        h.Eltern = -1;
        const Extended flaeche = RBoxFlaeche(h.Box);
        // Points of the contour to test with: the middles of its first pieces.
        std::vector<TPunkt2> punkte;
        for (std::size_t i = h.Von; i < h.Bis && punkte.size() < 3; ++i)
            punkte.push_back(detail::StueckPunkt(Teile_[i], 0.5L));
        KonturBaum_.Kandidaten(RPunktBox(punkte.front(), 0), true, 0, kandidaten);
        Extended besteFlaeche = 0;
        for (const int j : kandidaten) {
            const THerkunft& a = Konturen_[static_cast<std::size_t>(j)];
            const Extended f = RBoxFlaeche(a.Box);
            if (static_cast<std::size_t>(j) == k || gruppe(static_cast<std::size_t>(j)) != gruppe(k) ||
                !RBoxEnthaelt(a.Box, h.Box) || !(f > flaeche * (1 + 1e-9L) + 1e-9L) ||
                (h.Eltern >= 0 && !(f < besteFlaeche)))
                continue;
            // A point on the other contour's line tells nothing: the next one is taken.
            bool innen = false;
            for (const TPunkt2& p : punkte)
                if (AbstandZuKontur(j, p) > 1e-3L) {
                    innen = Umrisse_[static_cast<std::size_t>(j)].Innen(p);
                    break;
                }
            if (!innen)
                continue;
            h.Eltern = j;
            besteFlaeche = f;
        }
    }
    // The sides not given: from the outside in, a contour inside a part is a hole, any other a part.
    std::vector<int> tiefe(n, -1);
    const auto tiefeVon = [&](std::size_t K) {
        int t = 0;
        for (int a = Konturen_[K].Eltern; a >= 0 && t <= static_cast<int>(n); a = Konturen_[static_cast<std::size_t>(a)].Eltern)
            ++t;
        return t;
    };
    std::vector<std::size_t> folge(n);
    for (std::size_t k = 0; k < n; ++k) {
        folge[k] = k;
        tiefe[k] = tiefeVon(k);
    }
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t A, std::size_t B) { return tiefe[A] < tiefe[B]; });
    for (const std::size_t k : folge) {
        THerkunft& h = Konturen_[k];
        if (h.Eltern >= 0)
            Kinder_[static_cast<std::size_t>(h.Eltern)].push_back(static_cast<int>(k));
        if (!h.SeiteBekannt)
            h.Innen = h.Eltern >= 0 && !Konturen_[static_cast<std::size_t>(h.Eltern)].Innen;
    }
}

drawing::Extended THindernisse::AbstandZuKontur(int K, const detail::TPunkt2& P) const
{
    using namespace reichweite_detail;
    const THerkunft& h = Konturen_[static_cast<std::size_t>(K)];
    // Far enough to reach every element of the contour.
    const Extended weiteste = std::hypot(std::max(std::fabs(P.X - h.Box.MinX), std::fabs(P.X - h.Box.MaxX)),
                                         std::max(std::fabs(P.Y - h.Box.MinY), std::fabs(P.Y - h.Box.MaxY)));
    std::vector<int> kandidaten;
    Extended bester = 1e300L;
    for (Extended rand = 1;; rand *= 4) {
        Baum_.Kandidaten(RPunktBox(P, 0), true, rand, kandidaten);
        for (const int i : kandidaten)
            if (Herkunft_[static_cast<std::size_t>(i)] == K)
                bester = std::min(bester, detail::AbstandZuStueck(P, Teile_[static_cast<std::size_t>(i)]));
        if (bester <= rand || !(rand < weiteste))
            break;
    }
    if (bester >= 1e300L) // elements without a box of their own are always candidates; none means none at all
        for (std::size_t i = h.Von; i < h.Bis; ++i)
            bester = std::min(bester, detail::AbstandZuStueck(P, Teile_[i]));
    return bester;
}

bool THindernisse::ImMaterial(int K, const detail::TPunkt2& P) const
{
    const auto k = static_cast<std::size_t>(K);
    if (Konturen_[k].NurLinie)
        return false;
    const bool drin = Umrisse_[k].Innen(P);
    if (Konturen_[k].Innen)
        return !drin;
    if (!drin)
        return false;
    return std::none_of(Kinder_[k].begin(), Kinder_[k].end(), [&](int C) {
        return Konturen_[static_cast<std::size_t>(C)].Innen && Umrisse_[static_cast<std::size_t>(C)].Innen(P);
    });
}

bool THindernisse::VonTascheGeraeumt(int K, const detail::TPunkt2& P, drawing::Extended Z) const
{
    if (!Konturen_[static_cast<std::size_t>(K)].Innen)
        return false;
    int schritte = 0;
    for (int a = Konturen_[static_cast<std::size_t>(K)].Eltern; a >= 0 && schritte++ < Anzahl();
         a = Konturen_[static_cast<std::size_t>(a)].Eltern) {
        const THerkunft& t = Konturen_[static_cast<std::size_t>(a)];
        if (t.Art == THindernisArt::Geschnitten && t.Innen && Z >= t.Unten - 1e-6L &&
            Umrisse_[static_cast<std::size_t>(a)].Innen(P))
            return true;
    }
    return false;
}

drawing::Extended THindernisse::Reichweite(int K, const detail::TPunkt2& P, drawing::Extended Z,
                                           drawing::Extended Radius) const
{
    const THerkunft& h = Konturen_[static_cast<std::size_t>(K)];
    if (!(Z < h.Oben - 1e-6L) || VonTascheGeraeumt(K, P, Z))
        return -1;
    const Extended d = AbstandZuKontur(K, P);
    // Inside a part the tool reaches from the line to its far edge. Across a pocket's or hole's line
    // it reaches as far as it comes into it, from either side: the material on the outside belongs to
    // the part round it, which is measured on its own.
    if (!h.Innen && ImMaterial(K, P))
        return Radius + d;
    return d < Radius ? Radius - d : Extended(-1);
}

bool THindernisse::TiefsteStelle(int K, const TBahnStueck& B, drawing::Extended Radius,
                                 TSchnittInsTeil& Schnitt) const
{
    using namespace reichweite_detail;
    const THerkunft& h = Konturen_[static_cast<std::size_t>(K)];
    const detail::TOffsetStueck& s = B.S;
    const Extended laenge = detail::StueckLaenge(s);
    Extended bestT = 0, bestZ = 0, best = -1e300L;
    TPunkt2 bestP;
    // The tool at parameter T: where it stands, how high, and how far it reaches across; the deepest
    // so far kept.
    const auto probe = [&](Extended T) {
        const TPunkt2 p = detail::StueckPunkt(s, T);
        const Extended z = laenge < 1e-9L ? std::min(B.Z0, B.Z1) : B.Z0 + (B.Z1 - B.Z0) * T;
        const Extended w = Reichweite(K, p, z, Radius);
        if (w > best) {
            best = w;
            bestT = T;
            bestP = p;
            bestZ = z;
        }
    };
    probe(0);
    if (laenge >= 1e-9L) {
        // Exactly where the piece comes nearest each of the contour's pieces near it: a feature of
        // the contour between two of the points looked at below is not missed.
        const TKonturBox box = steuerung_detail::SStueckBox(s);
        std::vector<int> nahe;
        std::vector<Extended> parameter;
        Baum_.Kandidaten({box.MinX, box.MinY, box.MaxX, box.MaxY}, true, Radius + h.Spiel, nahe);
        // (a piece the tool does not reach across by more than the play adds nothing)
        for (const int i : nahe) {
            const detail::TOffsetStueck& c = Teile_[static_cast<std::size_t>(i)];
            if (Herkunft_[static_cast<std::size_t>(i)] == K && detail::AbstandStueckZuStueck(s, c) < Radius - h.Spiel)
                RNaechsteParameter(s, c, parameter);
        }
        for (const Extended t : parameter)
            probe(t);
        const int n = std::max(RMinProben, static_cast<int>(detail::SchrittZahl(laenge, 0.1L, RHoechstProben)));
        for (int i = 1; i <= n; ++i)
            probe(static_cast<Extended>(i) / n);
        // Finer about the deepest point found.
        Extended breite = 1.0L / n;
        for (int runde = 0; runde < RVerfeinern; ++runde) {
            const Extended von = std::max<Extended>(0, bestT - breite), bis = std::min<Extended>(1, bestT + breite);
            for (int i = 0; i <= RFeinProben; ++i)
                probe(von + (bis - von) * i / RFeinProben);
            breite = (bis - von) / RFeinProben;
        }
    }
    if (!(best > h.Spiel))
        return false;
    Schnitt = {};
    Schnitt.Gefunden = true;
    Schnitt.X = bestP.X;
    Schnitt.Y = bestP.Y;
    Schnitt.Z = bestZ;
    Schnitt.Tiefe = best;
    Schnitt.Ebene = h.Ebene;
    Schnitt.Selektion = h.Selektion;
    Schnitt.Kopie = h.Kopie;
    Schnitt.Kontur = K;
    Schnitt.Satz = B.Satz;
    Schnitt.Art = h.Art;
    return true;
}

void THindernisse::KonturenBei(const TBahnStueck& B, drawing::Extended Radius, std::vector<int>& Konturen) const
{
    using namespace reichweite_detail;
    Konturen.clear();
    const Extended unten = std::min(B.Z0, B.Z1);
    const auto dazu = [&](int K) {
        if (unten < Konturen_[static_cast<std::size_t>(K)].Oben - 1e-6L &&
            std::find(Konturen.begin(), Konturen.end(), K) == Konturen.end())
            Konturen.push_back(K);
    };
    // Contours whose line the tool reaches across by more than their play; the cheap tests first.
    const TKonturBox box = steuerung_detail::SStueckBox(B.S);
    Baum_.Kandidaten({box.MinX, box.MinY, box.MaxX, box.MaxY}, true, Radius, Kandidaten_);
    for (const int i : Kandidaten_) {
        const int k = Herkunft_[static_cast<std::size_t>(i)];
        const THerkunft& h = Konturen_[static_cast<std::size_t>(k)];
        if (!(unten < h.Oben - 1e-6L) || std::find(Konturen.begin(), Konturen.end(), k) != Konturen.end())
            continue;
        const Extended grenze = Radius - h.Spiel;
        if (grenze > 0 && steuerung_detail::SBoxAbstand(box, Boxen_[static_cast<std::size_t>(i)]) < grenze &&
            detail::AbstandStueckZuStueck(B.S, Teile_[static_cast<std::size_t>(i)]) < grenze)
            dazu(k);
    }
    // Parts the tool stands inside of.
    std::vector<int> umrisse;
    KonturBaum_.Kandidaten(RPunktBox(B.S.A, 0), true, 0, umrisse);
    for (const int k : umrisse)
        if (!Konturen_[static_cast<std::size_t>(k)].Innen && ImMaterial(k, B.S.A))
            dazu(k);
}

std::vector<TSchnittInsTeil> THindernisse::Reichweiten(const TSteuerungsBahn& Bahn, drawing::Extended Radius,
                                                       const std::vector<char>& Ohne) const
{
    std::vector<TSchnittInsTeil> tiefste(Konturen_.size());
    if (!Baum_.Gebaut() || Stuecke_.empty() || !(Radius > 0.01L))
        return {};
    std::vector<int> konturen;
    for (const TBahnStueck& b : Bahn.Stuecke) {
        if (b.Satz >= 0 && static_cast<std::size_t>(b.Satz) < Ohne.size() && Ohne[static_cast<std::size_t>(b.Satz)] != 0)
            continue;
        if (std::min(b.Z0, b.Z1) >= HoechstesOben_ - 1e-6L)
            continue;
        KonturenBei(b, Radius, konturen);
        for (const int k : konturen) {
            TSchnittInsTeil s;
            TSchnittInsTeil& t = tiefste[static_cast<std::size_t>(k)];
            if (TiefsteStelle(k, b, Radius, s) && (!t.Gefunden || s.Tiefe > t.Tiefe))
                t = s;
        }
    }
    std::vector<TSchnittInsTeil> r;
    for (const TSchnittInsTeil& s : tiefste)
        if (s.Gefunden)
            r.push_back(s);
    return r;
}

} // namespace veltocam::toolpath

// How far a tool reaches across the contours that must stay standing: which contour stands inside
// which, what stands in each region at the end of the job, and the place along a piece of the
// tool's path where the tool reaches deepest.

#include <algorithm>
#include <cmath>

#include "toolpath/control_check.h"
#include "toolpath/element_points.h"

namespace veltocam::toolpath {

namespace reichweite_detail {

using drawing::Extended;
using detail::TPunkt2;
using steuerung_detail::RLinieD;
using steuerung_detail::TLinieD;

// Points of a piece looked at: about one every 0.1 mm, at least RMinProben, at most RHoechstProben;
// then RVerfeinern rounds of RFeinProben about the deepest one.
constexpr int RMinProben = 8;
constexpr int RHoechstProben = 256;
constexpr int RFeinProben = 16;
constexpr int RVerfeinern = 3;
// Heights closer than this are one (a program's rounding, in inches too).
constexpr Extended RHoehenSpiel = 0.005L;
// A contour of no more pieces than this is measured piece by piece.
constexpr std::size_t RWenigeStuecke = 64;
// Two contours whose lines lie this close are one outline.
constexpr Extended RGleichAbstand = 2e-3L;

Extended RBoxFlaeche(const TKonturBox& B) { return (B.MaxX - B.MinX) * (B.MaxY - B.MinY); }

bool RBoxEnthaelt(const TKonturBox& Aussen, const TKonturBox& Innen)
{
    constexpr Extended rand = 1e-6L;
    return Innen.MinX >= Aussen.MinX - rand && Innen.MinY >= Aussen.MinY - rand && Innen.MaxX <= Aussen.MaxX + rand &&
           Innen.MaxY <= Aussen.MaxY + rand;
}

// The duplication copy a contour stands in; a drawn contour stands in the first.
template <class H> int RGruppe(const H& K) { return K.Art == THindernisArt::Gezeichnet ? 0 : K.Kopie; }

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

// The parameters T0..T1 of the part of line S inside box B widened by Rand; false where none is.
bool RStreckeInBox(const detail::TOffsetStueck& S, const TKonturBox& B, Extended Rand, Extended& T0, Extended& T1)
{
    T0 = 0;
    T1 = 1;
    const Extended d[2] = {S.B.X - S.A.X, S.B.Y - S.A.Y};
    const Extended a[2] = {S.A.X, S.A.Y};
    const Extended lo[2] = {B.MinX - Rand, B.MinY - Rand}, hi[2] = {B.MaxX + Rand, B.MaxY + Rand};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (a[k] < lo[k] || a[k] > hi[k])
                return false;
            continue;
        }
        Extended u = (lo[k] - a[k]) / d[k], v = (hi[k] - a[k]) / d[k];
        if (u > v)
            std::swap(u, v);
        T0 = std::max(T0, u);
        T1 = std::min(T1, v);
    }
    return T0 <= T1;
}

// Whether two lines certainly lie more than Grenze apart, found in double precision with a margin
// for its rounding: the cheap test before the exact distance, which most pieces near a tool's path
// pass (false for arcs, and where it cannot tell).
bool RGewissWeiter(const TLinieD& S, const TLinieD& C, Extended Grenze)
{
    if (!S.Linie || !C.Linie)
        return false;
    struct P {
        double X, Y;
    };
    const P a{S.X0, S.Y0}, b{S.X1, S.Y1}, c{C.X0, C.Y0}, d{C.X1, C.Y1};
    const double groesse = std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(b.X), std::fabs(b.Y), std::fabs(c.X),
                                     std::fabs(c.Y), std::fabs(d.X), std::fabs(d.Y)});
    const double g = double(Grenze) + 1e-9 * (1 + groesse);
    // Both ends of C beyond the line through S on one side: C keeps out of the band round S.
    const double sx = b.X - a.X, sy = b.Y - a.Y, l = std::sqrt(sx * sx + sy * sy);
    if (l > 1e-9 * (1 + groesse)) {
        const double sc = (sx * (c.Y - a.Y) - sy * (c.X - a.X)) / l, sd = (sx * (d.Y - a.Y) - sy * (d.X - a.X)) / l;
        if ((sc > g && sd > g) || (sc < -g && sd < -g))
            return true;
    }
    const auto zuStrecke = [](P Q, P U, P V) {
        const double dx = V.X - U.X, dy = V.Y - U.Y, l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? ((Q.X - U.X) * dx + (Q.Y - U.Y) * dy) / l2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = U.X + t * dx - Q.X, ey = U.Y + t * dy - Q.Y;
        return ex * ex + ey * ey;
    };
    if (std::min({zuStrecke(a, c, d), zuStrecke(b, c, d), zuStrecke(c, a, b), zuStrecke(d, a, b)}) <= g * g)
        return false;
    // Apart from a crossing the least distance lies at an end of one of them.
    const auto seite = [](P U, P V, P Q) { return (V.X - U.X) * (Q.Y - U.Y) - (V.Y - U.Y) * (Q.X - U.X); };
    const bool kreuzen = seite(a, b, c) * seite(a, b, d) <= 0 && seite(c, d, a) * seite(c, d, b) <= 0;
    return !kreuzen;
}

} // namespace reichweite_detail

void THindernisse::GleicheFinden()
{
    using namespace reichweite_detail;
    const std::size_t n = Konturen_.size();
    for (std::size_t k = 0; k < n; ++k)
        Konturen_[k].Gleich = static_cast<int>(k);
    // Whether the two contours are the same pieces in the same order (one outline added twice).
    const auto gleicheStuecke = [this](std::size_t A, std::size_t B) {
        const THerkunft& a = Konturen_[A];
        const THerkunft& b = Konturen_[B];
        if (a.Bis - a.Von != b.Bis - b.Von)
            return false;
        for (std::size_t i = 0; i < a.Bis - a.Von; ++i) {
            const detail::TOffsetStueck& p = Teile_[a.Von + i];
            const detail::TOffsetStueck& q = Teile_[b.Von + i];
            if (p.Bogen != q.Bogen || std::fabs(p.A.X - q.A.X) > 1e-9L || std::fabs(p.A.Y - q.A.Y) > 1e-9L ||
                std::fabs(p.B.X - q.B.X) > 1e-9L || std::fabs(p.B.Y - q.B.Y) > 1e-9L ||
                (p.Bogen && (std::fabs(p.M.X - q.M.X) > 1e-9L || std::fabs(p.M.Y - q.M.Y) > 1e-9L)))
                return false;
        }
        return true;
    };
    // Whether every piece of contour A lies on the line of contour B.
    const auto liegtAuf = [this](std::size_t A, std::size_t B) {
        for (std::size_t i = Konturen_[A].Von; i < Konturen_[A].Bis; ++i)
            for (const Extended t : {Extended(0), Extended(0.5L)})
                if (AbstandZuKontur(static_cast<int>(B), detail::StueckPunkt(Teile_[i], t)) > RGleichAbstand)
                    return false;
        return true;
    };
    std::vector<std::size_t> folge(n);
    for (std::size_t k = 0; k < n; ++k)
        folge[k] = k;
    std::sort(folge.begin(), folge.end(),
              [this](std::size_t A, std::size_t B) { return Konturen_[A].Box.MinX < Konturen_[B].Box.MinX; });
    // The first contour of K's outline (each contour leads to one of its outline before it).
    const auto erste = [this](int K) {
        while (Konturen_[static_cast<std::size_t>(K)].Gleich != K)
            K = Konturen_[static_cast<std::size_t>(K)].Gleich;
        return K;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const THerkunft& a = Konturen_[folge[i]];
        if (a.NurLinie)
            continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            const THerkunft& b = Konturen_[folge[j]];
            if (b.Box.MinX > a.Box.MinX + RGleichAbstand)
                break;
            if (b.NurLinie || RGruppe(a) != RGruppe(b) || std::fabs(b.Box.MinY - a.Box.MinY) > RGleichAbstand ||
                std::fabs(b.Box.MaxX - a.Box.MaxX) > RGleichAbstand || std::fabs(b.Box.MaxY - a.Box.MaxY) > RGleichAbstand ||
                (!gleicheStuecke(folge[i], folge[j]) && (!liegtAuf(folge[i], folge[j]) || !liegtAuf(folge[j], folge[i]))))
                continue;
            // The two outlines joined under the first of their contours.
            const int ra = erste(static_cast<int>(folge[i])), rb = erste(static_cast<int>(folge[j]));
            Konturen_[static_cast<std::size_t>(std::max(ra, rb))].Gleich = std::min(ra, rb);
        }
    }
    for (std::size_t k = 0; k < n; ++k)
        Konturen_[k].Gleich = erste(static_cast<int>(k));
    // Each outline's contours in a row from its first.
    std::vector<int> letzte(n, -1);
    for (std::size_t k = 0; k < n; ++k) {
        THerkunft& h = Konturen_[k];
        h.NaechsteGleiche = -1;
        if (h.Gleich < 0 || h.Gleich == static_cast<int>(k))
            continue;
        int& l = letzte[static_cast<std::size_t>(h.Gleich)];
        Konturen_[static_cast<std::size_t>(l >= 0 ? l : h.Gleich)].NaechsteGleiche = static_cast<int>(k);
        l = static_cast<int>(k);
    }
}

void THindernisse::Verschachteln()
{
    using namespace reichweite_detail;
    GleicheFinden();
    const std::size_t n = Konturen_.size();
    std::vector<int> kandidaten;
    for (std::size_t k = 0; k < n; ++k) {
        THerkunft& h = Konturen_[k];
        h.Eltern = -1;
        if (h.NurLinie || h.Gleich != static_cast<int>(k))
            continue;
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
            // A contour of one duplication copy stands inside no contour of another; a drawn one
            // holds those of every copy.
            if (a.Gleich != j || a.NurLinie || (RGruppe(a) != RGruppe(h) && a.Art != THindernisArt::Gezeichnet) ||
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
    for (THerkunft& h : Konturen_)
        if (!h.NurLinie && h.Gleich >= 0)
            h.Eltern = Konturen_[static_cast<std::size_t>(h.Gleich)].Eltern;
    StandBestimmen();
}

void THindernisse::StandBestimmen()
{
    using namespace reichweite_detail;
    constexpr Extended keins = -1e300L, frei = 1e300L;
    const std::size_t n = Konturen_.size();
    // The contours of each outline, and the outlines from the outside in.
    std::vector<std::vector<std::size_t>> gleiche(n);
    std::vector<int> tiefe(n, 0);
    std::vector<std::size_t> folge;
    for (std::size_t k = 0; k < n; ++k) {
        const THerkunft& h = Konturen_[k];
        if (h.NurLinie)
            continue;
        gleiche[static_cast<std::size_t>(h.Gleich)].push_back(k);
        if (h.Gleich != static_cast<int>(k))
            continue;
        folge.push_back(k);
        for (int a = h.Eltern; a >= 0 && tiefe[k] <= static_cast<int>(n); a = Konturen_[static_cast<std::size_t>(a)].Eltern)
            ++tiefe[k];
    }
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t A, std::size_t B) { return tiefe[A] < tiefe[B]; });
    std::vector<char> teil(n, 0), gewaehlt(n, 0);
    std::vector<Extended> oben(n, keins), frei_(n, frei), steht(n, keins), wand(n, keins);
    // A pick of a level that cuts, or a drill, frees the side its tool works on.
    const auto befreit = [](const THerkunft& H) {
        return H.Art == THindernisArt::Geschnitten || H.Art == THindernisArt::Bohrung;
    };
    // Which regions are parts: picked with the tool outside, or drawn where the region round is none.
    for (const std::size_t k : folge) {
        bool aussen = false;
        for (const std::size_t m : gleiche[k]) {
            const THerkunft& h = Konturen_[m];
            if (h.SeiteBekannt) {
                gewaehlt[k] = 1;
                aussen = aussen || !h.Innen;
            }
        }
        const int e = Konturen_[k].Eltern;
        teil[k] = aussen || (!gewaehlt[k] && (e < 0 || !teil[static_cast<std::size_t>(e)]));
    }
    // What each pick says stands, and what it frees.
    for (const std::size_t k : folge) {
        const int e = Konturen_[k].Eltern;
        for (const std::size_t m : gleiche[k]) {
            const THerkunft& h = Konturen_[m];
            if (!h.SeiteBekannt) {
                if (teil[k])
                    oben[k] = std::max(oben[k], h.Oben);
            } else if (!h.Innen) {
                oben[k] = std::max(oben[k], h.Oben);
                if (befreit(h) && e >= 0)
                    frei_[static_cast<std::size_t>(e)] = std::min(frei_[static_cast<std::size_t>(e)], h.Unten);
            } else {
                if (befreit(h))
                    frei_[k] = std::min(frei_[k], h.Unten);
                Extended& round = e >= 0 ? oben[static_cast<std::size_t>(e)] : wand[k];
                round = std::max(round, h.Oben);
            }
        }
    }
    // From the outside in: a picked pocket's or hole's region is the material round it, freed.
    for (const std::size_t k : folge) {
        const int e = Konturen_[k].Eltern;
        if (gewaehlt[k] && !teil[k])
            oben[k] = std::max(oben[k], e >= 0 ? steht[static_cast<std::size_t>(e)] : wand[k]);
        steht[k] = std::min(oben[k], frei_[k]);
    }
    for (std::size_t m = 0; m < n; ++m) {
        THerkunft& h = Konturen_[m];
        if (h.NurLinie)
            continue;
        const auto k = static_cast<std::size_t>(h.Gleich);
        h.Steht = steht[k];
        h.StehtAussen = h.Eltern >= 0 ? steht[static_cast<std::size_t>(h.Eltern)] : teil[k] ? keins : wand[k];
        if (!h.SeiteBekannt)
            h.Innen = !teil[k];
        h.Teil = teil[k] != 0;
    }
}

template <class F>
drawing::Extended THindernisse::NaechsterAbstand(const detail::TPunkt2& P, const TKonturBox& Box, const F& Zaehlt) const
{
    using namespace reichweite_detail;
    // The box tree searched in widening squares until the nearest piece found lies within one, or
    // the square holds all of Box.
    const Extended weiteste = std::hypot(std::max(std::fabs(P.X - Box.MinX), std::fabs(P.X - Box.MaxX)),
                                         std::max(std::fabs(P.Y - Box.MinY), std::fabs(P.Y - Box.MaxY)));
    Extended bester = 1e300L;
    std::vector<int> kandidaten;
    for (Extended rand = 1;; rand *= 4) {
        Baum_.Kandidaten(RPunktBox(P, 0), true, rand, kandidaten, false);
        for (const int i : kandidaten)
            if (Zaehlt(Herkunft_[static_cast<std::size_t>(i)]))
                bester = std::min(bester, detail::AbstandZuStueck(P, Teile_[static_cast<std::size_t>(i)]));
        if (bester <= rand || !(rand < weiteste))
            break;
    }
    return bester;
}

drawing::Extended THindernisse::AbstandZuKontur(int K, const detail::TPunkt2& P) const
{
    using namespace reichweite_detail;
    const THerkunft& h = Konturen_[static_cast<std::size_t>(K)];
    Extended bester = 1e300L;
    // A contour of few pieces is measured piece by piece: the search would gather all the drawing's
    // elements round a point far from its line.
    if (h.Bis - h.Von > RWenigeStuecke)
        bester = NaechsterAbstand(P, h.Box, [K](int C) { return C == K; });
    if (bester >= 1e300L) // (elements without a box of their own are always candidates: none found means none)
        for (std::size_t i = h.Von; i < h.Bis; ++i)
            bester = std::min(bester, detail::AbstandZuStueck(P, Teile_[i]));
    return bester;
}

drawing::Extended THindernisse::AbstandZuBereich(int N, const detail::TPunkt2& P) const
{
    const THerkunft& h = Konturen_[static_cast<std::size_t>(N)];
    const int g = h.Gleich;
    // Every line round the region lies in the contour's box.
    Extended bester = NaechsterAbstand(P, h.Box, [&](int C) {
        const THerkunft& c = Konturen_[static_cast<std::size_t>(C)];
        return !c.NurLinie && (c.Gleich == g || c.Eltern == g);
    });
    if (bester >= 1e300L && !h.NurLinie)
        for (std::size_t i = h.Von; i < h.Bis; ++i)
            bester = std::min(bester, detail::AbstandZuStueck(P, Teile_[i]));
    return bester;
}

bool THindernisse::ImBereich(int K, const detail::TPunkt2& P) const
{
    using namespace reichweite_detail;
    const THerkunft& h = Konturen_[static_cast<std::size_t>(K)];
    if (h.NurLinie || !Umrisse_[static_cast<std::size_t>(K)].Innen(P))
        return false;
    KonturBaum_.Kandidaten(RPunktBox(P, 0), true, 0, BereichKandidaten_);
    return std::none_of(BereichKandidaten_.begin(), BereichKandidaten_.end(), [&](int C) {
        const THerkunft& c = Konturen_[static_cast<std::size_t>(C)];
        return c.Gleich == C && !c.NurLinie && c.Eltern == h.Gleich && Umrisse_[static_cast<std::size_t>(C)].Innen(P);
    });
}

drawing::Extended THindernisse::Reichweite(const TMessung& M, const detail::TPunkt2& P, drawing::Extended Z,
                                           drawing::Extended Radius, int& Genannt) const
{
    using namespace reichweite_detail;
    if (M.Bereich >= 0) {
        // Standing in the region's material the tool reaches from the region's nearest line (its own
        // or that of a contour inside it) to its far edge.
        const THerkunft& h = Konturen_[static_cast<std::size_t>(M.Bereich)];
        Genannt = M.Bereich;
        if (!(Z < h.Steht - RHoehenSpiel) || !ImBereich(M.Bereich, P))
            return -1;
        return Radius + AbstandZuBereich(M.Bereich, P);
    }
    const int K = M.Kontur;
    Genannt = K;
    const THerkunft& h = Konturen_[static_cast<std::size_t>(K)];
    if (h.NurLinie) {
        if (!(Z < h.Oben - RHoehenSpiel))
            return -1;
        const Extended d = AbstandZuKontur(K, P);
        return d < Radius ? Radius - d : Extended(-1);
    }
    // Near the line: standing on a side whose material stands higher than it, the tool reaches from
    // the line to its far edge; otherwise as far as it comes across into the side that does. (Outside
    // every contour only the wall round a pocket or hole stands.)
    const bool innen = Umrisse_[static_cast<std::size_t>(K)].Innen(P);
    const Extended hier = innen ? h.Steht : h.StehtAussen, dort = innen ? h.StehtAussen : h.Steht;
    if (!(Z < std::max(hier, dort) - RHoehenSpiel))
        return -1;
    const Extended d = AbstandZuKontur(K, P);
    if (!(d < Radius))
        return -1;
    if (Z < hier - RHoehenSpiel && (innen ? ImBereich(K, P) : h.Eltern < 0 || ImBereich(h.Eltern, P)))
        return Radius + d;
    return Z < dort - RHoehenSpiel ? Radius - d : Extended(-1);
}

template <class F>
bool THindernisse::TiefsteStelle(const TMessung& M, const TBahnStueck& B, drawing::Extended Radius,
                                 TSchnittInsTeil& Schnitt, const F& Zaehlt) const
{
    using namespace reichweite_detail;
    const detail::TOffsetStueck& s = B.S;
    const Extended laenge = detail::StueckLaenge(s);
    Extended bestT = 0, bestZ = 0, best = -1e300L;
    int bestK = -1;
    TPunkt2 bestP;
    // The deepest reach of all, named or not: the finer look goes about it where none is named.
    Extended rohT = 0, roh = -1e300L;
    // The tool at parameter T: where it stands, how high, and how far it reaches across; the deepest
    // so far kept.
    const auto probe = [&](Extended T) {
        const TPunkt2 p = detail::StueckPunkt(s, T);
        const Extended z = laenge < 1e-9L ? std::min(B.Z0, B.Z1) : B.Z0 + (B.Z1 - B.Z0) * T;
        int genannt = -1;
        const Extended w = Reichweite(M, p, z, Radius, genannt);
        if (w > roh) {
            roh = w;
            rohT = T;
        }
        if (w > best && genannt >= 0 && w > Konturen_[static_cast<std::size_t>(genannt)].Spiel && Zaehlt(genannt)) {
            best = w;
            bestT = T;
            bestP = p;
            bestZ = z;
            bestK = genannt;
        }
    };
    // Only the part of the piece near the contour measured can reach it: a line is cut to the
    // contour's box widened by the radius.
    const THerkunft& gemessen = Konturen_[static_cast<std::size_t>(M.Kontur >= 0 ? M.Kontur : M.Bereich)];
    Extended t0 = 0, t1 = 1;
    if (laenge >= 1e-9L && !s.Bogen &&
        !RStreckeInBox(s, gemessen.Box, Radius + gemessen.Spiel + 1e-6L, t0, t1))
        return false;
    probe(t0);
    if (laenge >= 1e-9L) {
        if (M.Kontur >= 0) {
            // Exactly where the piece comes nearest each of the contour's pieces near it: a feature of
            // the contour between two of the points looked at below is not missed.
            std::vector<Extended> parameter;
            // (a piece the tool does not reach across by more than the play adds nothing)
            const auto nahe = [&](std::size_t I) {
                const detail::TOffsetStueck& c = Teile_[I];
                if (Herkunft_[I] == M.Kontur && detail::AbstandStueckZuStueck(s, c) < Radius - gemessen.Spiel)
                    RNaechsteParameter(s, c, parameter);
            };
            if (gemessen.Bis - gemessen.Von <= RWenigeStuecke) {
                for (std::size_t i = gemessen.Von; i < gemessen.Bis; ++i)
                    nahe(i);
            } else {
                const TPunkt2 a = detail::StueckPunkt(s, t0), b = detail::StueckPunkt(s, t1);
                const TKonturBox box = s.Bogen ? steuerung_detail::SStueckBox(s)
                                               : TKonturBox{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X),
                                                            std::max(a.Y, b.Y)};
                std::vector<int> kandidaten;
                Baum_.Kandidaten({box.MinX, box.MinY, box.MaxX, box.MaxY}, true, Radius + gemessen.Spiel, kandidaten);
                for (const int i : kandidaten)
                    nahe(static_cast<std::size_t>(i));
            }
            for (const Extended t : parameter)
                probe(t);
        }
        const int n = std::max(RMinProben, static_cast<int>(detail::SchrittZahl(laenge * (t1 - t0), 0.1L, RHoechstProben)));
        for (int i = 1; i <= n; ++i)
            probe(t0 + (t1 - t0) * i / n);
        // Finer about the deepest point found.
        if (roh > 0) {
            Extended breite = (t1 - t0) / n;
            for (int runde = 0; runde < RVerfeinern; ++runde) {
                const Extended mitte = bestK >= 0 ? bestT : rohT;
                const Extended von = std::max<Extended>(t0, mitte - breite), bis = std::min<Extended>(t1, mitte + breite);
                for (int i = 0; i <= RFeinProben; ++i)
                    probe(von + (bis - von) * i / RFeinProben);
                breite = (bis - von) / RFeinProben;
            }
        }
    }
    if (bestK < 0)
        return false;
    const THerkunft& h = Konturen_[static_cast<std::size_t>(bestK)];
    Schnitt = {};
    Schnitt.Gefunden = true;
    Schnitt.X = bestP.X;
    Schnitt.Y = bestP.Y;
    Schnitt.Z = bestZ;
    Schnitt.Tiefe = best;
    Schnitt.Ebene = h.Ebene;
    Schnitt.Selektion = h.Selektion;
    Schnitt.Kopie = h.Kopie;
    Schnitt.Kontur = bestK;
    Schnitt.Satz = B.Satz;
    Schnitt.Art = h.Art;
    return true;
}

drawing::Extended THindernisse::HoechsterStand(int K) const
{
    const THerkunft& h = Konturen_[static_cast<std::size_t>(K)];
    return h.NurLinie ? h.Oben : std::max(h.Steht, h.StehtAussen);
}

void THindernisse::KonturenBei(const TBahnStueck& B, drawing::Extended Radius, std::vector<TMessung>& Messungen) const
{
    using namespace reichweite_detail;
    Messungen.clear();
    const Extended unten = std::min(B.Z0, B.Z1);
    const auto dazu = [&](TMessung M) {
        if (std::find(Messungen.begin(), Messungen.end(), M) == Messungen.end())
            Messungen.push_back(M);
    };
    const auto bereichDazu = [&](int K) {
        if (K >= 0 && unten < Konturen_[static_cast<std::size_t>(K)].Steht - RHoehenSpiel)
            dazu({-1, K});
    };
    // Contours whose line the tool reaches across by more than their play where one of its sides
    // stands higher than the tool; the cheap tests first. The regions on either side of such a line
    // as well: the tool may go on deep into them.
    const TKonturBox box = steuerung_detail::SStueckBox(B.S);
    const TLinieD stueckD = RLinieD(B.S);
    Baum_.Kandidaten({box.MinX, box.MinY, box.MaxX, box.MaxY}, true, Radius, Kandidaten_, false);
    for (const int i : Kandidaten_) {
        const int k = Herkunft_[static_cast<std::size_t>(i)];
        const THerkunft& h = Konturen_[static_cast<std::size_t>(k)];
        if (!(unten < HoechsterStand(k) - RHoehenSpiel) ||
            std::find(Messungen.begin(), Messungen.end(), TMessung{k, -1}) != Messungen.end())
            continue;
        const Extended grenze = Radius - h.Spiel;
        if (grenze > 0 && !RGewissWeiter(stueckD, LinienD_[static_cast<std::size_t>(i)], grenze) &&
            steuerung_detail::SBoxAbstand(box, Boxen_[static_cast<std::size_t>(i)]) < grenze &&
            detail::AbstandStueckZuStueck(B.S, Teile_[static_cast<std::size_t>(i)]) < grenze) {
            dazu({k, -1});
            if (!h.NurLinie) {
                bereichDazu(h.Gleich);
                bereichDazu(h.Eltern);
            }
        }
    }
    // The region the tool starts in where its material stands higher than it.
    std::vector<int> umrisse;
    KonturBaum_.Kandidaten(RPunktBox(B.S.A, 0), true, 0, umrisse);
    for (const int k : umrisse) {
        const THerkunft& h = Konturen_[static_cast<std::size_t>(k)];
        if (h.Gleich == k && unten < h.Steht - RHoehenSpiel && ImBereich(k, B.S.A))
            dazu({-1, k});
    }
}

std::vector<TSchnittInsTeil> THindernisse::Reichweiten(const TSteuerungsBahn& Bahn, drawing::Extended Radius,
                                                       const std::vector<char>& Ohne) const
{
    std::vector<TSchnittInsTeil> tiefste(Konturen_.size());
    if (!Baum_.Gebaut() || Stuecke_.empty() || !(Radius > 0.01L))
        return {};
    std::vector<TMessung> messungen;
    const auto alle = [](int) { return true; };
    for (const TBahnStueck& b : Bahn.Stuecke) {
        if (b.Satz >= 0 && static_cast<std::size_t>(b.Satz) < Ohne.size() && Ohne[static_cast<std::size_t>(b.Satz)] != 0)
            continue;
        if (std::min(b.Z0, b.Z1) >= HoechstesOben_ - 1e-6L)
            continue;
        KonturenBei(b, Radius, messungen);
        for (const TMessung& m : messungen) {
            TSchnittInsTeil s;
            if (!TiefsteStelle(m, b, Radius, s, alle))
                continue;
            // An outline picked on several levels is named once.
            const THerkunft& h = Konturen_[static_cast<std::size_t>(s.Kontur)];
            TSchnittInsTeil& t = tiefste[static_cast<std::size_t>(h.NurLinie ? s.Kontur : h.Gleich)];
            if (!t.Gefunden || s.Tiefe > t.Tiefe)
                t = s;
        }
    }
    std::vector<TSchnittInsTeil> r;
    for (const TSchnittInsTeil& s : tiefste)
        if (s.Gefunden)
            r.push_back(s);
    return r;
}

TSchnittInsTeil THindernisse::PruefeMit(const TSteuerungsBahn& Bahn, drawing::Extended Radius, int OhneEbene,
                                        int OhneSelektion, const std::vector<char>* Ohne) const
{
    TSchnittInsTeil schnitt;
    if (!Baum_.Gebaut() || Stuecke_.empty() || !(Radius > 0.01L))
        return schnitt;
    // Only the contours picked on levels that cut them, but the one passed over.
    const auto zaehlt = [&](int K) {
        const THerkunft& h = Konturen_[static_cast<std::size_t>(K)];
        return h.Art == THindernisArt::Geschnitten && !(h.Ebene == OhneEbene && h.Selektion == OhneSelektion) &&
               (Ohne == nullptr || (*Ohne)[static_cast<std::size_t>(K)] == 0);
    };
    const auto alle = [](int) { return true; };
    std::vector<TMessung> messungen;
    for (const TBahnStueck& b : Bahn.Stuecke) {
        if (std::min(b.Z0, b.Z1) >= HoechstesOben_ - 1e-6L)
            continue; // above every part
        KonturenBei(b, Radius, messungen);
        // The contour the tool reaches across deepest on this piece. A region is named by a pick of
        // its outline that counts.
        for (const TMessung& m : messungen) {
            int genannt = m.Kontur;
            if (m.Bereich >= 0)
                for (int g = m.Bereich; g >= 0 && genannt < 0; g = Konturen_[static_cast<std::size_t>(g)].NaechsteGleiche)
                    if (zaehlt(g))
                        genannt = g;
            if (genannt < 0 || !zaehlt(genannt))
                continue;
            TSchnittInsTeil s;
            if (!TiefsteStelle(m, b, Radius, s, alle) || (schnitt.Gefunden && !(s.Tiefe > schnitt.Tiefe)))
                continue;
            const THerkunft& h = Konturen_[static_cast<std::size_t>(genannt)];
            schnitt = s;
            schnitt.Ebene = h.Ebene;
            schnitt.Selektion = h.Selektion;
            schnitt.Kopie = h.Kopie;
            schnitt.Kontur = genannt;
            schnitt.Art = h.Art;
        }
        if (schnitt.Gefunden)
            return schnitt;
    }
    return schnitt;
}

} // namespace veltocam::toolpath

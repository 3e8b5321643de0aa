#include "toolpath/proximity.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/element_geometry.h"
#include "drawing/intersections.h"
#include "drawing/geometry_points.h"
#include "toolpath/element_points.h"

namespace veltocam::toolpath {

using namespace drawing;
using detail::TPunkt2;

namespace detail {

bool IstKonturArt(const TIntDxfEntity& E)
{
    return E.Art == entity_art::Linie || E.Art == entity_art::Kreis || E.Art == entity_art::Bogen;
}

long ProbenSchritte(Extended Quotient, long Ersatz)
{
    if (!std::isfinite(Quotient))
        return Ersatz;
    const Extended n = std::nearbyint(Quotient);
    if (!(n >= 1))
        return Ersatz;
    return n > 1e7L ? 10000000L : static_cast<long>(n);
}

bool KreisTrifftStrecke(Extended R, const TPunkt2& M, const TPunkt2& Von, const TPunkt2& Nach)
{
    Extended xa = 0, ya = 0, xb = 0, yb = 0;
    return SchnittGeradeKreis(R, M.X, M.Y, Nach.X, Nach.Y, Von.X, Von.Y, true, xa, ya, xb, yb) >= 1;
}

// Visits the contour indices in scan order: from the start index to the end, then from 0 to
// the start index - 1, passing over the excluded ones. With a raster only the elements near
// Box (within Abstand of it, when not negative) are visited. Besuch returns true to end the scan; the result is then true.
template <class F>
bool ScanneKontur(const TEntityListe& Kontur, int StartIndex, int A, int B, int C, const TKonturRaster* Raster,
                  const TKonturBox& Box, F&& Besuch, Extended Abstand = -1)
{
    const int n = static_cast<int>(Kontur.size());
    const int s = std::clamp(StartIndex, 0, n);
    auto besuche = [&](int k) { return k != A && k != B && k != C && Besuch(k); };
    if (Raster != nullptr && Raster->Anzahl() == Kontur.size()) {
        // The candidate list reuses the storage of the call before (a nested call, which does not
        // occur, would simply get storage of its own).
        thread_local std::vector<int> vorrat;
        std::vector<int> kandidaten = std::move(vorrat);
        Raster->Kandidaten(Box, Abstand, kandidaten);
        const auto mitte = std::lower_bound(kandidaten.begin(), kandidaten.end(), s);
        bool beendet = false;
        for (auto it = mitte; it != kandidaten.end() && !beendet; ++it)
            beendet = besuche(*it);
        for (auto it = kandidaten.begin(); it != mitte && !beendet; ++it)
            beendet = besuche(*it);
        vorrat = std::move(kandidaten);
        return beendet;
    }
    for (int k = s; k < n; ++k)
        if (besuche(k))
            return true;
    for (int k = 0; k < s; ++k)
        if (besuche(k))
            return true;
    return false;
}

TKonturBox ErweiterteBox(const TIntDxfEntity& E, Extended Rand)
{
    TKonturBox b;
    if (!ElementBox(E, b))
        return {-1e300L, -1e300L, 1e300L, 1e300L};
    return {b.MinX - Rand, b.MinY - Rand, b.MaxX + Rand, b.MaxY + Rand};
}

// The distance of point P from the line from A to B.
Extended PunktStreckenAbstand(const TPunkt2& P, const TPunkt2& A, const TPunkt2& B)
{
    const Extended dx = B.X - A.X, dy = B.Y - A.Y;
    const Extended l2 = dx * dx + dy * dy;
    Extended t = l2 > 0 ? ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / l2 : 0;
    t = std::clamp<Extended>(t, 0, 1);
    return Distanz(P, {A.X + t * dx, A.Y + t * dy});
}

// Whether the element K lies farther than Grenze from the element E (whose box, or a box
// holding it, is EBox), judged by the distance of the two lines when both are lines, else by the
// distance of their boxes. False where that cannot be told.
bool WeiterAlsGrenze(const TIntDxfEntity& E, const TKonturBox& EBox, const TIntDxfEntity& K, Extended Grenze)
{
    TKonturBox k;
    if (!ElementBox(K, k))
        return false;
    const Extended dx = std::max<Extended>({0, k.MinX - EBox.MaxX, EBox.MinX - k.MaxX});
    const Extended dy = std::max<Extended>({0, k.MinY - EBox.MaxY, EBox.MinY - k.MaxY});
    if (dx * dx + dy * dy > Grenze * Grenze)
        return true;
    if (E.Art != entity_art::Linie || K.Art != entity_art::Linie)
        return false;
    const TPunkt2 a = StartPunkt(E), b = EndPunkt(E), c = StartPunkt(K), d = EndPunkt(K);
    auto seite = [](const TPunkt2& P, const TPunkt2& Q, const TPunkt2& R) {
        const Extended v = (Q.X - P.X) * (R.Y - P.Y) - (Q.Y - P.Y) * (R.X - P.X);
        return v > 0 ? 1 : (v < 0 ? -1 : 0);
    };
    // Lines that cross (or touch) are 0 apart; otherwise the nearest of the four ends to the other
    // line. Where rounding misjudges a crossing, an end lies on the other line.
    if (seite(a, b, c) * seite(a, b, d) <= 0 && seite(c, d, a) * seite(c, d, b) <= 0)
        return false;
    return std::min({PunktStreckenAbstand(a, c, d), PunktStreckenAbstand(b, c, d), PunktStreckenAbstand(c, a, b),
                     PunktStreckenAbstand(d, a, b)}) > Grenze;
}

// The state of one call of the distance test.
struct TAbstandsPruefung {
    TIntDxfEntity& E;
    Extended D;
    Extended t1;
    Extended t2;
    Extended t3;
    int& Treffer;
};

// One sample position: a distance from the start (lines) or an angle (arcs).
struct TProbenBahn {
    const TIntDxfEntity& E;
    bool Linie;
    TPunkt2 S;
    TPunkt2 Z;
    Extended Richtung = 0;      // line: direction from S to Z
    TPunkt2 C;                  // arc: centre
    Extended Radius = 0;
    Extended Vorzeichen = 1;    // arc: +1 counter-clockwise, -1 clockwise
    Extended StartWinkel = 0;

    TPunkt2 Punkt(Extended Position) const
    {
        if (Linie)
            return Polar(S, Richtung, Position);
        return Polar(C, StartWinkel + Vorzeichen * Position, Radius);
    }
};

// Samples E against the contour element K (index k). Returns true when the element is too close
// right from its start; otherwise E may have been shortened.
template <class Nah>
bool SampleElement(TAbstandsPruefung& P, int k, Nah&& nah)
{
    TIntDxfEntity& E = P.E;
    const bool linie = E.Art == entity_art::Linie;
    TProbenBahn bahn{E, linie, StartPunkt(E), EndPunkt(E), 0, TPunkt2{}, 0, 1, 0};
    const bool grob1mm = P.t1 > 1;
    const Extended grob = grob1mm ? 1 : 0.1L;
    Extended weg = 0;       // length (lines) or sweep (arcs) to sample
    Extended schrittSoll = 0;
    if (linie) {
        weg = Distanz(bahn.S, bahn.Z);
        bahn.Richtung = Richtung(bahn.Z, bahn.S);
        schrittSoll = grob;
    } else {
        bahn.C = Mitte(E);
        bahn.Radius = E.P2.X;
        bahn.Vorzeichen = E.Richtung == richtung::Gegenuhrzeiger ? 1 : -1;
        bahn.StartWinkel = WinkelStart(E);
        weg = NormiereWinkel(E.P2.Z - E.P2.Y);
        schrittSoll = grob1mm ? 360 / (2 * M_PIl * bahn.Radius) : 360 / (2 * M_PIl * bahn.Radius * 10);
    }
    const long n = ProbenSchritte(weg / schrittSoll, 1);
    const Extended schritt = weg / static_cast<Extended>(n);
    const TPunkt2 ende = linie ? bahn.Z : Polar(bahn.C, WinkelEnde(E), bahn.Radius);

    long i = 0;
    for (long q = 1; q <= n; ++q) {
        const TPunkt2 p = q == n ? ende : bahn.Punkt(static_cast<Extended>(q) * schritt);
        if (nah(p, P.t1)) {
            i = q;
            break;
        }
    }
    if (i == 0)
        return false;

    const Extended fein = schritt / 10;
    const Extended basis = static_cast<Extended>(i - 1) * schritt;
    long j = 10;
    for (long q = 1; q <= 10; ++q) {
        if (nah(bahn.Punkt(basis + static_cast<Extended>(q) * fein), P.t1)) {
            j = q;
            break;
        }
    }
    Extended trefferPos = 0;
    Extended aktSchritt = 0;
    bool amStart = false;
    if (grob1mm) {
        const Extended feiner = fein / 10;
        const Extended basis2 = basis + static_cast<Extended>(j - 1) * fein;
        long kk = 10;
        for (long q = 1; q <= 10; ++q) {
            if (nah(bahn.Punkt(basis2 + static_cast<Extended>(q) * feiner), P.t2)) {
                kk = q;
                break;
            }
        }
        trefferPos = basis2 + static_cast<Extended>(kk) * feiner;
        aktSchritt = feiner;
        amStart = i == 1 && j == 1 && kk <= 2;
    } else {
        trefferPos = basis + static_cast<Extended>(j) * fein;
        aktSchritt = fein;
        amStart = i == 1 && j <= 2;
    }
    P.Treffer = k;
    if (amStart || (linie && trefferPos - aktSchritt <= 0))
        return true;
    if (linie) {
        const TPunkt2 neu = Polar(bahn.S, bahn.Richtung, trefferPos - aktSchritt);
        SetzeEntityEndPunkt(E, neu.X, neu.Y);
    } else {
        SetzeEntityWinkelEnde(E, NormiereWinkel(bahn.StartWinkel + bahn.Vorzeichen * (trefferPos - aktSchritt)));
    }
    return false;
}

// The point tests of a line and an arc with the element's ends (and the arc's centre) given.
bool PunktNaheGerade(const TPunkt2& P, Extended T, const TPunkt2& Ks, const TPunkt2& Ke)
{
    return KreisTrifftStrecke(T, P, Ks, Ke) || Distanz(P, Ks) < T || Distanz(P, Ke) < T;
}

bool PunktNaheBogen(const TIntDxfEntity& K, const TPunkt2& P, Extended T, const TPunkt2& Ks, const TPunkt2& Ke,
                    const TPunkt2& M)
{
    if (Distanz(P, Ks) < T || Distanz(P, Ke) < T)
        return true;
    const Extended R = K.P2.X;
    auto imBogen = [&](const TPunkt2& q) {
        return K.Art == entity_art::Kreis || WinkelImBogen(Richtung(q, M), K.P2.Y, K.P2.Z);
    };
    if (imBogen(P) && std::abs(R - Distanz(M, P)) < T)
        return true;
    TPunkt2 a, b;
    const int anzahl = SchnittKreisKreis(T, P.X, P.Y, R, M.X, M.Y, P.X, P.Y, a.X, a.Y, b.X, b.Y);
    return (anzahl >= 1 && imBogen(a)) || (anzahl == 2 && imBogen(b));
}

// PruefeEntityAbstandKonturBereich for one contour element: true ends the whole call.
bool PruefeEntityAbstandKonturElement(TAbstandsPruefung& P, const TIntDxfEntity& K, int k)
{
    if (!IstKonturArt(K))
        return false;
    const TIntDxfEntity& E = P.E;
    const TPunkt2 S = StartPunkt(E);
    const TPunkt2 Z = EndPunkt(E);
    const bool kLinie = K.Art == entity_art::Linie;
    const bool eLinie = E.Art == entity_art::Linie;
    // The contour element's ends (and centre) once for all samples.
    const TPunkt2 ks = StartPunkt(K);
    const TPunkt2 ke = EndPunkt(K);
    const TPunkt2 km = kLinie ? TPunkt2{} : Mitte(K);
    auto nah = [&](const TPunkt2& p, Extended t) {
        return kLinie ? PunktNaheGerade(p, t, ks, ke) : PunktNaheBogen(K, p, t, ks, ke, km);
    };
    bool sampeln = false;
    if (kLinie && eLinie) {
        if (nah(S, P.t1)) {
            P.Treffer = k;
            return true;
        }
        Extended x = 0, y = 0;
        sampeln = KreisTrifftStrecke(P.t1, Z, ks, ke) ||
                  SchnittGeradeGerade(S.X, S.Y, Z.X, Z.Y, ks.X, ks.Y, ke.X, ke.Y, true, true, x, y) ||
                  KreisTrifftStrecke(P.t1, ks, S, Z) || KreisTrifftStrecke(P.t1, ke, S, Z) ||
                  Distanz(Z, ks) <= P.t1 || Distanz(Z, ke) <= P.t1;
    } else if (kLinie) {
        const TPunkt2 c = Mitte(E);
        const Extended r = E.P2.X;
        sampeln = (Distanz(ke, c) <= r + P.t1 || Distanz(ks, c) <= r + P.t1 || KreisTrifftStrecke(r + P.t1, c, ks, ke)) &&
                  (r <= P.D || Distanz(ke, c) >= r - P.t3 || Distanz(ks, c) >= r - P.t3);
        if (!sampeln)
            return false;
        if (nah(S, P.t1)) {
            P.Treffer = k;
            return true;
        }
    } else if (eLinie) {
        const TPunkt2 m = Mitte(K);
        const Extended R = K.P2.X;
        sampeln = (Distanz(Z, m) <= R + P.t1 || Distanz(S, m) <= R + P.t1 || KreisTrifftStrecke(R + P.t1, m, S, Z)) &&
                  (R <= P.D || Distanz(Z, m) >= R - P.t3 || Distanz(S, m) >= R - P.t3);
        if (!sampeln)
            return false;
        if (nah(S, P.t1 - 0.01L)) {
            P.Treffer = k;
            return true;
        }
    } else {
        if (nah(S, P.t1 - 0.01L)) {
            P.Treffer = k;
            return true;
        }
        const TPunkt2 c = Mitte(E);
        const Extended r = E.P2.X;
        const TPunkt2 m = Mitte(K);
        const Extended R = K.P2.X;
        Extended xa = 0, ya = 0, xb = 0, yb = 0;
        if (SchnittKreisKreis(r, c.X, c.Y, R, m.X, m.Y, S.X, S.Y, xa, ya, xb, yb) == 2) {
            sampeln = true;
        } else {
            const Extended dcm = Distanz(c, m);
            const Extended g = dcm < R + r ? (std::max(R, r) - std::min(R, r)) - dcm : dcm - R - r;
            sampeln = std::abs(g) < P.t1;
        }
    }
    if (!sampeln)
        return false;
    return SampleElement(P, k, nah);
}

// The line scan of the band test: shortens the flank R at its first crossing with a contour
// element; true when a crossing lies within 0.01 of the flank's start.
bool PruefeLinieAbstandKonturElement(TIntDxfEntity& R, const TIntDxfEntity& K, int k, int& Treffer)
{
    if (!IstKonturArt(K))
        return false;
    const TPunkt2 rs = StartPunkt(R);
    const TPunkt2 re = EndPunkt(R);
    bool gefunden = false;
    TPunkt2 p;
    if (K.Art == entity_art::Linie) {
        const TPunkt2 ks = StartPunkt(K);
        const TPunkt2 ke = EndPunkt(K);
        gefunden = SchnittGeradeGerade(rs.X, rs.Y, re.X, re.Y, ks.X, ks.Y, ke.X, ke.Y, true, true, p.X, p.Y);
    } else {
        const TPunkt2 m = Mitte(K);
        const Extended rk = K.P2.X;
        TPunkt2 a, b;
        const int anzahl = SchnittGeradeKreis(rk, m.X, m.Y, re.X, re.Y, rs.X, rs.Y, true, a.X, a.Y, b.X, b.Y);
        const Extended zugabe = BogenlaengeZuWinkel(rk, 0.01L);
        const Extended von = WinkelDifferenz(K.P2.Y, zugabe);
        const Extended bis = WinkelSumme(K.P2.Z, zugabe);
        auto imBereich = [&](const TPunkt2& q) {
            return K.Art == entity_art::Kreis || WinkelImBogen(Richtung(q, m), von, bis);
        };
        if (anzahl >= 1 && imBereich(b)) {
            p = b;
            gefunden = true;
        } else if (anzahl >= 2 && imBereich(a)) {
            p = a;
            gefunden = true;
        }
    }
    if (!gefunden)
        return false;
    Treffer = k;
    if (Distanz(p, rs) <= 0.01L)
        return true;
    SetzeEntityEndPunkt(R, p.X, p.Y);
    return false;
}

void KuerzeLinieAufParallelLaenge(TIntDxfEntity& E, const TIntDxfEntity& R)
{
    const TPunkt2 s = StartPunkt(E);
    const TPunkt2 z = EndPunkt(E);
    const TPunkt2 neu = Polar(s, Richtung(z, s), Distanz(StartPunkt(R), EndPunkt(R)));
    SetzeEntityEndPunkt(E, neu.X, neu.Y);
}

void SetzeParallele(TIntDxfEntity& R, const TIntDxfEntity& Von, std::uint8_t Seite, Extended Abstand)
{
    Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    BerechneParallelGerade(Von, Seite, Abstand, x1, y1, x2, y2);
    SetzeEntityStartPunkt(R, x1, y1);
    SetzeEntityEndPunkt(R, x2, y2);
}

} // namespace detail

bool PruefePunktZuNaheAnGerade(const TIntDxfEntity& K, Extended X, Extended Y, Extended t)
{
    return detail::PunktNaheGerade({X, Y}, t, detail::StartPunkt(K), detail::EndPunkt(K));
}

bool PruefePunktZuNaheAnBogen(const TIntDxfEntity& K, Extended X, Extended Y, Extended t)
{
    return detail::PunktNaheBogen(K, {X, Y}, t, detail::StartPunkt(K), detail::EndPunkt(K), detail::Mitte(K));
}

bool PruefeEndpunktZuNaheAnKontur(const TEntityListe* Kontur, int StartIndex, Extended d, int AusgeschlossenA,
                                  int AusgeschlossenB, int AusgeschlossenC, TIntDxfEntity& E, int& Treffer,
                                  const TKonturRaster* Raster, const TKonturLauf* Ohne)
{
    Treffer = -1;
    if (Kontur == nullptr || Kontur->empty() || !detail::IstKonturArt(E))
        return false;
    const Extended D = std::abs(d);
    detail::TAbstandsPruefung pruefung{E, D, D - 0.01L, D - 0.001L, D + 0.01L, Treffer};
    const TKonturBox box = detail::ErweiterteBox(E, D + 0.5L);
    // A contour element can hit or shorten E only where some point of E comes within D - 0.01 of
    // it, give or take the tolerances of the intersection routines (below 0.007); elements
    // farther than D - 0.002 are passed over unexamined. That spares the examination of the many
    // elements near E's box of a contour of very short pieces. Not for the smallest tools, where
    // the circle routines treat a radius near 0 as a point.
    TKonturBox eBox;
    const bool ausduennen = D >= 0.1L && ElementBox(E, eBox);
    const Extended grenze = D - 0.002L;
    return detail::ScanneKontur(
        *Kontur, StartIndex, AusgeschlossenA, AusgeschlossenB, AusgeschlossenC, Raster, ausduennen ? eBox : box,
        [&](int k) {
            if (Ohne != nullptr && Ohne->Enthaelt(k, static_cast<int>(Kontur->size())))
                return false;
            const TIntDxfEntity& K = *(*Kontur)[static_cast<std::size_t>(k)];
            if (ausduennen && detail::WeiterAlsGrenze(E, eBox, K, grenze))
                return false;
            return detail::PruefeEntityAbstandKonturElement(pruefung, K, k);
        },
        ausduennen ? grenze : -1);
}

bool PruefeRechteckLinieZuNaheAnKontur(const TEntityListe* Kontur, std::uint8_t Seite, int StartIndex, Extended d,
                                       int AusgeschlossenA, int AusgeschlossenB, int AusgeschlossenC,
                                       TIntDxfEntity& E, int& Treffer, const TKonturRaster* Raster)
{
    if (E.Art != entity_art::Linie)
        return true;
    Treffer = -1;
    auto flanke = KopiereDxfEntity(E);
    detail::SetzeParallele(*flanke, E, Seite, -d);
    if (Kontur == nullptr || Kontur->empty())
        return false;
    const TKonturBox box = detail::ErweiterteBox(E, std::abs(d) + 0.5L);
    auto scanne = [&]() {
        return detail::ScanneKontur(*Kontur, StartIndex, AusgeschlossenA, AusgeschlossenB, AusgeschlossenC, Raster, box,
                                    [&](int k) {
                                        return detail::PruefeLinieAbstandKonturElement(
                                            *flanke, *(*Kontur)[static_cast<std::size_t>(k)], k, Treffer);
                                    });
    };
    if (scanne()) {
        detail::KuerzeLinieAufParallelLaenge(E, *flanke);
        return true;
    }
    auto zweite = KopiereDxfEntity(*flanke);
    detail::SetzeParallele(*zweite, *flanke, Seite, 2 * d);
    flanke = std::move(zweite);
    if (scanne()) {
        detail::KuerzeLinieAufParallelLaenge(E, *flanke);
        return true;
    }
    if (Treffer != -1)
        detail::KuerzeLinieAufParallelLaenge(E, *flanke);
    return false;
}

} // namespace veltocam::toolpath

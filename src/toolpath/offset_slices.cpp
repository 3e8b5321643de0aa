#include "toolpath/offset_slices.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "drawing/element_geometry.h"
#include "toolpath/cnc_types.h"

namespace veltocam::toolpath::detail {

using namespace drawing;

namespace zerlegung {

constexpr Extended Pi = 3.14159265358979323846264338327950288L;
constexpr Extended Verbindung = 1e-6L; // end points closer than this are the same point
constexpr Extended KleinstesStueck = 1e-7L;

inline TPunkt2 Plus(const TPunkt2& P, const TPunkt2& Q) { return {P.X + Q.X, P.Y + Q.Y}; }
inline TPunkt2 Minus(const TPunkt2& P, const TPunkt2& Q) { return {P.X - Q.X, P.Y - Q.Y}; }
inline TPunkt2 Mal(const TPunkt2& P, Extended F) { return {P.X * F, P.Y * F}; }
inline Extended Kreuz(const TPunkt2& P, const TPunkt2& Q) { return P.X * Q.Y - P.Y * Q.X; }
inline Extended Skalar(const TPunkt2& P, const TPunkt2& Q) { return P.X * Q.X + P.Y * Q.Y; }
inline Extended Betrag(const TPunkt2& P) { return std::hypot(P.X, P.Y); }
// The unit vector at angle W (radians). The angle is first brought to within a quarter turn of 0
// (two-part quarter turn, so the remainder stays exact to the last bits): the library's sine of a
// long double reduces larger arguments by a slow general method.
TPunkt2 Einheit(Extended W)
{
    constexpr Extended Viertel1 = 1.570796326794152264483273029327392578125L; // pi / 2 to 40 bits, exact
    constexpr Extended Viertel2 = 7.4435474804866231235886397358469968755e-13L; // the rest
    if (!(std::abs(W) < 1e6L))
        return {std::cos(W), std::sin(W)};
    const Extended q = W / (Viertel1 + Viertel2);
    const long long k = static_cast<long long>(q + (q >= 0 ? 0.5L : -0.5L));
    const Extended r = (W - static_cast<Extended>(k) * Viertel1) - static_cast<Extended>(k) * Viertel2;
    const Extended c = std::cos(r), sn = std::sin(r);
    switch (k & 3) {
    case 0:
        return {c, sn};
    case 1:
        return {-sn, c};
    case 2:
        return {-c, -sn};
    default:
        return {sn, -c};
    }
}

// Angle in [0, 2 pi).
Extended Normiert(Extended W)
{
    // The angles met here lie within two turns of the range: a turn added or taken off gives
    // the same value as the remainder of the division, without its cost.
    if (W >= 0 && W < 2 * Pi)
        return W;
    if (W < 0 && W >= -2 * Pi) {
        const Extended v = W + 2 * Pi;
        return v < 2 * Pi ? v : 0;
    }
    if (W >= 2 * Pi && W < 4 * Pi)
        return W - 2 * Pi;
    W = std::fmod(W, 2 * Pi);
    return W < 0 ? W + 2 * Pi : W;
}

// The parameter of the angle W on an arc piece; values just before the start come out negative.
Extended BogenParameter(const TOffsetStueck& S, Extended W)
{
    const Extended betrag = std::abs(S.Sweep);
    if (betrag <= 0)
        return 0;
    Extended rel = S.Sweep > 0 ? Normiert(W - S.W0) : Normiert(S.W0 - W);
    if (rel > betrag && rel > Pi + betrag / 2)
        rel -= 2 * Pi;
    return rel / betrag;
}

// Unit tangent at parameter T.
TPunkt2 Tangente(const TOffsetStueck& S, Extended T)
{
    if (!S.Bogen) {
        const TPunkt2 d = Minus(S.B, S.A);
        const Extended l = Betrag(d);
        return l > 0 ? Mal(d, 1 / l) : TPunkt2{1, 0};
    }
    const TPunkt2 u = Einheit(S.W0 + S.Sweep * T);
    return S.Sweep >= 0 ? TPunkt2{-u.Y, u.X} : TPunkt2{u.Y, -u.X};
}

struct TBoxPaar {
    Extended MinX, MinY, MaxX, MaxY;
};

TBoxPaar StueckBox(const TOffsetStueck& S)
{
    TBoxPaar b{std::min(S.A.X, S.B.X), std::min(S.A.Y, S.B.Y), std::max(S.A.X, S.B.X), std::max(S.A.Y, S.B.Y)};
    if (S.Bogen) {
        for (int k = 0; k < 4; ++k) {
            const Extended w = k * Pi / 2;
            const Extended t = BogenParameter(S, w);
            if (t >= 0 && t <= 1) {
                const TPunkt2 p = Plus(S.M, Mal(Einheit(w), S.R));
                b.MinX = std::min(b.MinX, p.X);
                b.MinY = std::min(b.MinY, p.Y);
                b.MaxX = std::max(b.MaxX, p.X);
                b.MaxY = std::max(b.MaxY, p.Y);
            }
        }
    }
    return b;
}

// Crossings of two pieces as parameter pairs with their point.
struct TKreuzung {
    Extended T;
    Extended U;
    TPunkt2 P;
};

constexpr Extended ParameterRand = 1e-9L;

bool ImStueck(Extended T) { return T >= -ParameterRand && T <= 1 + ParameterRand; }

// Parameter of a point known to lie on the piece's line or circle.
Extended ParameterVon(const TOffsetStueck& S, const TPunkt2& P)
{
    if (S.Bogen)
        return BogenParameter(S, std::atan2(P.Y - S.M.Y, P.X - S.M.X));
    const TPunkt2 d = Minus(S.B, S.A);
    const Extended l2 = Skalar(d, d);
    return l2 > 0 ? Skalar(Minus(P, S.A), d) / l2 : 0;
}

// The points where the line through A-B meets the circle (M, R).
int GeradeKreis(const TPunkt2& A, const TPunkt2& B, const TPunkt2& M, Extended R, TPunkt2 (&P)[2])
{
    const TPunkt2 d = Minus(B, A);
    const TPunkt2 f = Minus(A, M);
    const Extended a = Skalar(d, d);
    if (a <= 0)
        return 0;
    const Extended b = 2 * Skalar(f, d);
    const Extended c = Skalar(f, f) - R * R;
    Extended disk = b * b - 4 * a * c;
    if (disk < 0) {
        // A touching line misses only by rounding.
        if (disk < -1e-12L * (b * b + std::abs(4 * a * c)))
            return 0;
        disk = 0;
    }
    Extended w = std::sqrt(disk);
    if (w / (2 * a) * std::sqrt(a) < 1e-6L)
        w = 0; // a touching line: one point
    P[0] = Plus(A, Mal(d, (-b - w) / (2 * a)));
    P[1] = Plus(A, Mal(d, (-b + w) / (2 * a)));
    return w == 0 ? 1 : 2;
}

int KreisKreis(const TPunkt2& M1, Extended R1, const TPunkt2& M2, Extended R2, TPunkt2 (&P)[2])
{
    const TPunkt2 d = Minus(M2, M1);
    const Extended abstand = Betrag(d);
    if (abstand < 1e-12L)
        return 0;
    const Extended rand = 1e-12L * (R1 + R2 + abstand);
    if (abstand > R1 + R2 + rand || abstand < std::abs(R1 - R2) - rand)
        return 0;
    const Extended a = (R1 * R1 - R2 * R2 + abstand * abstand) / (2 * abstand);
    Extended h = std::sqrt(std::max<Extended>(0, R1 * R1 - a * a));
    if (h < 1e-6L)
        h = 0; // touching circles: one point, not two a rounding apart
    const TPunkt2 e = Mal(d, 1 / abstand);
    const TPunkt2 mitte = Plus(M1, Mal(e, a));
    const TPunkt2 n{-e.Y, e.X};
    P[0] = Plus(mitte, Mal(n, h));
    P[1] = Minus(mitte, Mal(n, h));
    return h == 0 ? 1 : 2;
}

void Kreuzungen(const TOffsetStueck& S1, const TOffsetStueck& S2, std::vector<TKreuzung>& Aus)
{
    TPunkt2 p[2];
    const int n = TraegerSchnitt(S1, S2, p);
    for (int k = 0; k < n; ++k) {
        const Extended t = ParameterVon(S1, p[k]);
        const Extended u = ParameterVon(S2, p[k]);
        if (ImStueck(t) && ImStueck(u))
            Aus.push_back({std::clamp<Extended>(t, 0, 1), std::clamp<Extended>(u, 0, 1), p[k]});
    }
}

// Pairs of pieces whose boxes overlap (sorted sweep over x).
template <typename F>
void UeberlappendePaare(const std::vector<TOffsetStueck>& Stuecke, F&& Paar)
{
    const std::size_t n = Stuecke.size();
    std::vector<TBoxPaar> boxen(n);
    std::vector<int> ordnung(n);
    for (std::size_t i = 0; i < n; ++i) {
        boxen[i] = StueckBox(Stuecke[i]);
        const Extended rand = 1e-9L * (1 + std::abs(boxen[i].MaxX) + std::abs(boxen[i].MaxY));
        boxen[i].MinX -= rand;
        boxen[i].MinY -= rand;
        boxen[i].MaxX += rand;
        boxen[i].MaxY += rand;
        ordnung[i] = static_cast<int>(i);
    }
    std::sort(ordnung.begin(), ordnung.end(), [&](int a, int b) { return boxen[a].MinX < boxen[b].MinX; });
    for (std::size_t k = 0; k < n; ++k) {
        const TBoxPaar& a = boxen[ordnung[k]];
        for (std::size_t m = k + 1; m < n; ++m) {
            const TBoxPaar& b = boxen[ordnung[m]];
            if (b.MinX > a.MaxX)
                break;
            if (b.MinY <= a.MaxY && b.MaxY >= a.MinY)
                Paar(ordnung[k], ordnung[m]);
        }
    }
}

TOffsetStueck Teil(const TOffsetStueck& S, Extended T0, Extended T1, const TPunkt2& P0, const TPunkt2& P1)
{
    TOffsetStueck t = S;
    t.A = P0;
    t.B = P1;
    if (S.Bogen) {
        t.W0 = S.W0 + S.Sweep * T0;
        t.Sweep = S.Sweep * (T1 - T0);
    }
    const Extended spanne = S.T1 - S.T0;
    t.T0 = S.T0 + spanne * T0;
    t.T1 = S.T0 + spanne * T1;
    return t;
}

// An arc piece about M through A and B turning the given way.
TOffsetStueck BogenStueck(const TPunkt2& M, Extended R, const TPunkt2& A, const TPunkt2& B, bool Ccw)
{
    TOffsetStueck s;
    s.Bogen = true;
    s.M = M;
    s.R = R;
    s.A = A;
    s.B = B;
    s.W0 = std::atan2(A.Y - M.Y, A.X - M.X);
    const Extended w1 = std::atan2(B.Y - M.Y, B.X - M.X);
    s.Sweep = Ccw ? Normiert(w1 - s.W0) : -Normiert(s.W0 - w1);
    return s;
}

Extended GradVon(Extended W)
{
    return Normiert(W) * 180 / Pi;
}

bool Naehe(const TPunkt2& P, const TPunkt2& Q)
{
    return std::abs(P.X - Q.X) <= Verbindung && std::abs(P.Y - Q.Y) <= Verbindung;
}

} // namespace zerlegung

using namespace zerlegung;

// The crossings of the full lines or circles of two pieces.
int TraegerSchnitt(const TOffsetStueck& S1, const TOffsetStueck& S2, TPunkt2 (&P)[2])
{
    if (!S1.Bogen && !S2.Bogen) {
        const TPunkt2 d1 = Minus(S1.B, S1.A);
        const TPunkt2 d2 = Minus(S2.B, S2.A);
        const Extended n = Kreuz(d1, d2);
        if (std::abs(n) <= 1e-14L * Betrag(d1) * Betrag(d2))
            return 0;
        P[0] = Plus(S1.A, Mal(d1, Kreuz(Minus(S2.A, S1.A), d2) / n));
        return 1;
    }
    if (!S1.Bogen)
        return GeradeKreis(S1.A, S1.B, S2.M, S2.R, P);
    if (!S2.Bogen)
        return GeradeKreis(S2.A, S2.B, S1.M, S1.R, P);
    return KreisKreis(S1.M, S1.R, S2.M, S2.R, P);
}

TPunkt2 StueckPunkt(const TOffsetStueck& S, Extended T)
{
    if (T <= 0)
        return S.A;
    if (T >= 1)
        return S.B;
    if (!S.Bogen)
        return Plus(S.A, Mal(Minus(S.B, S.A), T));
    return Plus(S.M, Mal(Einheit(S.W0 + S.Sweep * T), S.R));
}

TPunkt2 StueckTangente(const TOffsetStueck& S, Extended T)
{
    return Tangente(S, T);
}

Extended StueckLaenge(const TOffsetStueck& S)
{
    return S.Bogen ? std::abs(S.Sweep) * S.R : Distanz(S.A, S.B);
}

namespace zerlegung {

// The same pieces in double precision, for quick screening whose answer is only taken where it
// keeps clear of the bounds by more than its rounding (the exact long double test decides the rest).
inline TPunktD Plus(const TPunktD& P, const TPunktD& Q) { return {P.X + Q.X, P.Y + Q.Y}; }
inline TPunktD Minus(const TPunktD& P, const TPunktD& Q) { return {P.X - Q.X, P.Y - Q.Y}; }
inline TPunktD Mal(const TPunktD& P, double F) { return {P.X * F, P.Y * F}; }
inline double Kreuz(const TPunktD& P, const TPunktD& Q) { return P.X * Q.Y - P.Y * Q.X; }
inline double Skalar(const TPunktD& P, const TPunktD& Q) { return P.X * Q.X + P.Y * Q.Y; }
inline double Betrag(const TPunktD& P) { return std::sqrt(P.X * P.X + P.Y * P.Y); }
inline double PunktAbstand(const TPunktD& P, const TPunktD& Q) { return Betrag(Minus(P, Q)); }
inline Extended PunktAbstand(const TPunkt2& P, const TPunkt2& Q) { return Distanz(P, Q); }

TStueckD StueckD(const TOffsetStueck& S)
{
    TStueckD d;
    d.Bogen = S.Bogen;
    d.A = {double(S.A.X), double(S.A.Y)};
    d.B = {double(S.B.X), double(S.B.Y)};
    d.M = {double(S.M.X), double(S.M.Y)};
    d.R = double(S.R);
    d.Sweep = double(S.Sweep);
    d.Groesse = std::max({std::abs(d.A.X), std::abs(d.A.Y), std::abs(d.B.X), std::abs(d.B.Y)});
    if (S.Bogen)
        d.Groesse = std::max({d.Groesse, std::abs(d.M.X), std::abs(d.M.Y), d.R});
    return d;
}

// Whether the direction D from the centre of an arc piece lies within its sweep (ends included),
// told by the turns from the directions of its ends (no angle needed). Near an end both answers
// give the same distance, so rounding there does not matter.
template <typename S_, typename P_>
bool ImSektor(const S_& S, const P_& D)
{
    const P_ a = Minus(S.A, S.M), b = Minus(S.B, S.M);
    const auto ad = Kreuz(a, D), db = Kreuz(D, b);
    const auto halb = static_cast<decltype(S.Sweep)>(Pi);
    if (S.Sweep > 0)
        return S.Sweep <= halb ? ad >= 0 && db >= 0 : !(ad < 0 && db < 0);
    return -S.Sweep <= halb ? ad <= 0 && db <= 0 : !(ad > 0 && db > 0);
}

template <typename S_, typename P_>
auto AbstandZuStueckIn(const P_& P, const S_& S, P_* Fuss)
{
    using Zahl = decltype(S.R);
    P_ f;
    if (S.Bogen) {
        const P_ d = Minus(P, S.M);
        const Zahl l = Betrag(d);
        if (l > 0 && ImSektor(S, d)) {
            f = Plus(S.M, Mal(d, S.R / l));
        } else {
            f = PunktAbstand(P, S.A) <= PunktAbstand(P, S.B) ? S.A : S.B;
        }
    } else {
        const P_ d = Minus(S.B, S.A);
        const Zahl l2 = Skalar(d, d);
        const Zahl t = l2 > 0 ? std::clamp<Zahl>(Skalar(Minus(P, S.A), d) / l2, 0, 1) : 0;
        f = t <= 0 ? S.A : t >= 1 ? S.B : Plus(S.A, Mal(d, t));
    }
    if (Fuss != nullptr)
        *Fuss = f;
    return PunktAbstand(P, f);
}

} // namespace zerlegung

Extended AbstandZuStueck(const TPunkt2& P, const TOffsetStueck& S, TPunkt2* Fuss)
{
    return AbstandZuStueckIn(P, S, Fuss);
}

namespace zerlegung {

// The least distance of two pieces apart from a crossing (Kreuzen: look for one first).
Extended AbstandStueckZuStueckOhne(const TOffsetStueck& S1, const TOffsetStueck& S2, bool Kreuzen);

} // namespace zerlegung

Extended AbstandStueckZuStueck(const TOffsetStueck& S1, const TOffsetStueck& S2)
{
    return AbstandStueckZuStueckOhne(S1, S2, true);
}

namespace zerlegung {

// Apart from a crossing the least distance lies at an end of one piece or at a pair of inner
// points on a common normal: for an arc and a line the arc point on the line's normal through
// the centre, for two arcs the points on the line through both centres.
template <typename S_>
auto AbstandOhneKreuzung(const S_& S1, const S_& S2)
{
    using Zahl = decltype(S1.R);
    using Punkt = decltype(S1.A);
    const auto zu = [](const Punkt& P, const S_& S) { return AbstandZuStueckIn<S_, Punkt>(P, S, nullptr); };
    Zahl best = std::min(std::min(zu(S1.A, S2), zu(S1.B, S2)), std::min(zu(S2.A, S1), zu(S2.B, S1)));
    const auto aufBogen = [](const S_& S, const Punkt& P) { return ImSektor(S, Minus(P, S.M)); };
    if (S1.Bogen && S2.Bogen) {
        const Punkt d = Minus(S2.M, S1.M);
        const Zahl l = Betrag(d);
        if (l > 0) {
            const Punkt e = Mal(d, 1 / l);
            for (const Zahl v1 : {Zahl(1), Zahl(-1)})
                for (const Zahl v2 : {Zahl(1), Zahl(-1)}) {
                    const Punkt p1 = Plus(S1.M, Mal(e, v1 * S1.R));
                    const Punkt p2 = Plus(S2.M, Mal(e, v2 * S2.R));
                    if (aufBogen(S1, p1) && aufBogen(S2, p2))
                        best = std::min(best, PunktAbstand(p1, p2));
                }
        }
    } else if (S1.Bogen != S2.Bogen) {
        const S_& b = S1.Bogen ? S1 : S2;
        const S_& g = S1.Bogen ? S2 : S1;
        const Punkt d = Minus(g.B, g.A);
        const Zahl l2 = Skalar(d, d);
        if (l2 > 0) {
            const Zahl t = Skalar(Minus(b.M, g.A), d) / l2;
            if (t >= 0 && t <= 1) {
                const Punkt fuss = Plus(g.A, Mal(d, t));
                const Punkt nrm = Mal(Punkt{-d.Y, d.X}, 1 / std::sqrt(l2));
                for (const Zahl v : {Zahl(1), Zahl(-1)}) {
                    const Punkt q = Plus(b.M, Mal(nrm, v * b.R));
                    if (aufBogen(b, q))
                        best = std::min(best, PunktAbstand(q, fuss));
                }
            }
        }
    }
    return best;
}

Extended AbstandStueckZuStueckOhne(const TOffsetStueck& S1, const TOffsetStueck& S2, bool Kreuzen)
{
    TPunkt2 p[2];
    const int n = Kreuzen ? TraegerSchnitt(S1, S2, p) : 0;
    for (int k = 0; k < n; ++k)
        if (ImStueck(ParameterVon(S1, p[k])) && ImStueck(ParameterVon(S2, p[k])))
            return 0;
    return AbstandOhneKreuzung(S1, S2);
}

// Whether the double distance of two pieces stays within its margin of the exact one: no line
// shorter and no radius smaller than a ten-thousandth of the scale (directions taken from them
// would carry the rounding of the coordinates), and two arcs share their centre exactly or keep
// their centres that far apart (the direction between them decides the common normal).
bool DoppeltGenau(const TStueckD& P, const TStueckD& Q, const TOffsetStueck& PExakt, const TOffsetStueck& QExakt)
{
    const double mindestens = 1e-4 * (1 + std::max(P.Groesse, Q.Groesse));
    const auto tauglich = [&](const TStueckD& S) {
        return S.Bogen ? S.R >= mindestens : PunktAbstand(S.A, S.B) >= mindestens;
    };
    if (!tauglich(P) || !tauglich(Q))
        return false;
    if (!P.Bogen || !Q.Bogen)
        return true;
    return (PExakt.M.X == QExakt.M.X && PExakt.M.Y == QExakt.M.Y) || PunktAbstand(P.M, Q.M) >= mindestens;
}

// Whether the piece P keeps to one side of the line or circle of Q by more than Rand, so that the
// two cannot cross.
bool Getrennt(const TStueckD& P, const TStueckD& Q, double Rand)
{
    if (!Q.Bogen) {
        const TPunktD d = Minus(Q.B, Q.A);
        const double l = Betrag(d);
        if (!(l > 1e-4 * (1 + Q.Groesse)))
            return false;
        const TPunktD n{-d.Y / l, d.X / l};
        if (!P.Bogen) {
            const double a = Skalar(Minus(P.A, Q.A), n), b = Skalar(Minus(P.B, Q.A), n);
            return (a > Rand && b > Rand) || (a < -Rand && b < -Rand);
        }
        return std::abs(Skalar(Minus(P.M, Q.A), n)) > P.R + Rand;
    }
    if (!P.Bogen) {
        // The nearest and farthest points of a line from the centre.
        const TPunktD d = Minus(P.B, P.A);
        const double l2 = Skalar(d, d);
        const double t = l2 > 0 ? std::clamp(Skalar(Minus(Q.M, P.A), d) / l2, 0.0, 1.0) : 0;
        const double naechster = PunktAbstand(Q.M, Plus(P.A, Mal(d, t)));
        const double fernster = std::max(PunktAbstand(Q.M, P.A), PunktAbstand(Q.M, P.B));
        return naechster > Q.R + Rand || fernster < Q.R - Rand;
    }
    const double m = PunktAbstand(Q.M, P.M);
    return m - P.R > Q.R + Rand || m + P.R < Q.R - Rand;
}

} // namespace zerlegung

bool StueckAusElement(const TIntDxfEntity& E, TOffsetStueck& S)
{
    S = TOffsetStueck{};
    if (E.Art == entity_art::Linie) {
        S.A = StartPunkt(E);
        S.B = EndPunkt(E);
        return true;
    }
    if (E.Art != entity_art::Bogen || !(E.P2.X > 0))
        return false;
    S.Bogen = true;
    S.M = Mitte(E);
    S.R = E.P2.X;
    const bool ccw = E.Richtung == richtung::Gegenuhrzeiger;
    Extended oeffnung = Normiert((E.P2.Z - E.P2.Y) * Pi / 180);
    if (oeffnung <= 0)
        oeffnung = 2 * Pi;
    S.W0 = (ccw ? E.P2.Y : E.P2.Z) * Pi / 180;
    S.Sweep = ccw ? oeffnung : -oeffnung;
    S.A = StartPunkt(E);
    S.B = EndPunkt(E);
    return true;
}

Extended StueckFlaeche(const std::vector<TOffsetStueck>& Kette)
{
    Extended f = 0;
    for (const auto& s : Kette) {
        f += Kreuz(s.A, s.B) / 2;
        if (s.Bogen)
            f += s.R * s.R / 2 * (s.Sweep - std::sin(s.Sweep));
    }
    return f;
}

void SchleifenEcke(const std::vector<TOffsetStueck>& Kette, Extended& MinX, Extended& MinY)
{
    MinX = MinY = 0;
    for (std::size_t i = 0; i < Kette.size(); ++i) {
        const TBoxPaar b = StueckBox(Kette[i]);
        MinX = i == 0 ? b.MinX : std::min(MinX, b.MinX);
        MinY = i == 0 ? b.MinY : std::min(MinY, b.MinY);
    }
}

TStueckAbstand::TStueckAbstand(const TEntityListe& Kette, const TKonturRaster* Raster)
{
    stuecke_.resize(Kette.size());
    for (std::size_t i = 0; i < Kette.size(); ++i) {
        if (!StueckAusElement(*Kette[i], stuecke_[i]))
            vollstaendig_ = false;
        stuecke_[i].Quelle = static_cast<int>(i);
        stuecke_[i].Roh = static_cast<int>(i);
    }
    boxen_.resize(stuecke_.size());
    for (std::size_t i = 0; i < stuecke_.size(); ++i) {
        const TBoxPaar b = StueckBox(stuecke_[i]);
        boxen_[i] = {b.MinX, b.MinY, b.MaxX, b.MaxY};
    }
    if (Raster != nullptr && Raster->Anzahl() == Kette.size())
        raster_ = Raster;
    else
        eigenes_.Aufbauen(Kette);
}

Extended TStueckAbstand::Abstand(const TPunkt2& P, Extended Reichweite, bool* Ecke) const
{
    raster_->Kandidaten({P.X - Reichweite, P.Y - Reichweite, P.X + Reichweite, P.Y + Reichweite}, kandidaten_);
    return AbstandUnter(P, kandidaten_, Reichweite, Ecke);
}

int TStueckAbstand::AnzahlNaeher(const TPunkt2& P, Extended Grenze) const
{
    raster_->Kandidaten({P.X - Grenze, P.Y - Grenze, P.X + Grenze, P.Y + Grenze}, kandidaten_);
    return AnzahlNaeherUnter(P, kandidaten_, Grenze);
}

int TStueckAbstand::AnzahlNaeherUnter(const TPunkt2& P, const std::vector<int>& Kandidaten, Extended Grenze) const
{
    int n = 0;
    for (const int i : Kandidaten)
        n += AbstandZuStueck(P, stuecke_[static_cast<std::size_t>(i)]) < Grenze ? 1 : 0;
    return n;
}

void TStueckAbstand::Sammle(const TKonturBox& Box, Extended Rand, std::vector<int>& Kandidaten) const
{
    raster_->Kandidaten({Box.MinX - Rand, Box.MinY - Rand, Box.MaxX + Rand, Box.MaxY + Rand}, Kandidaten);
}

void TStueckAbstand::SammleUm(const TOffsetStueck& S, Extended Rand, std::vector<int>& Kandidaten) const
{
    const TBoxPaar b = StueckBox(S);
    Sammle({b.MinX, b.MinY, b.MaxX, b.MaxY}, Rand, Kandidaten);
}

Extended TStueckAbstand::AbstandUnter(const TPunkt2& P, const std::vector<int>& Kandidaten, Extended Reichweite,
                                      bool* Ecke) const
{
    Extended best = Reichweite + 1;
    TPunkt2 fuss;
    int bester = -1;
    for (const int i : Kandidaten) {
        const TOffsetStueck& s = stuecke_[static_cast<std::size_t>(i)];
        // A box farther off than the best so far holds no nearer point.
        const Extended ax = std::min(s.A.X, s.B.X), bx = std::max(s.A.X, s.B.X);
        const Extended ay = std::min(s.A.Y, s.B.Y), by = std::max(s.A.Y, s.B.Y);
        if (!s.Bogen && (P.X < ax - best || P.X > bx + best || P.Y < ay - best || P.Y > by + best))
            continue;
        // Nor does an arc whose whole circle keeps farther off.
        if (s.Bogen && std::abs(Distanz(P, s.M) - s.R) > best)
            continue;
        TPunkt2 f;
        const Extended d = AbstandZuStueck(P, s, &f);
        if (d < best) {
            best = d;
            fuss = f;
            bester = i;
        }
    }
    if (Ecke != nullptr) {
        *Ecke = bester >= 0 && (Distanz(fuss, stuecke_[static_cast<std::size_t>(bester)].A) < 1e-6L ||
                                Distanz(fuss, stuecke_[static_cast<std::size_t>(bester)].B) < 1e-6L);
    }
    return best;
}

namespace zerlegung {

// The distance between two boxes (0 where they overlap): no point of the one lies nearer to the other.
Extended BoxAbstand(const TBoxPaar& A, const TKonturBox& B)
{
    const Extended dx = std::max<Extended>({0, B.MinX - A.MaxX, A.MinX - B.MaxX});
    const Extended dy = std::max<Extended>({0, B.MinY - A.MaxY, A.MinY - B.MaxY});
    return std::hypot(dx, dy);
}

// Whether BoxAbstand(A, B) < Grenze, without the square root where the sum of squares decides it
// with room to spare: hypot keeps within a few units of the last place of the exact distance,
// far inside the margin of 1e-12; only in that margin is the distance itself compared.
bool BoxAbstandUnter(const TBoxPaar& A, const TKonturBox& B, Extended Grenze)
{
    if (Grenze > 1e-300L && Grenze < 1e300L) {
        // (The largest of the three as BoxAbstand takes it: the first of equals, the later only
        // when greater.)
        const Extended lx = B.MinX - A.MaxX, rx = A.MinX - B.MaxX;
        const Extended ly = B.MinY - A.MaxY, ry = A.MinY - B.MaxY;
        const Extended mx = Extended(0) < lx ? lx : Extended(0);
        const Extended my = Extended(0) < ly ? ly : Extended(0);
        const Extended dx = mx < rx ? rx : mx;
        const Extended dy = my < ry ? ry : my;
        const Extended q = dx * dx + dy * dy;
        const Extended g = Grenze * Grenze;
        if (q < g * (1 - 1e-12L))
            return true;
        if (q > g * (1 + 1e-12L))
            return false;
    }
    return BoxAbstand(A, B) < Grenze;
}

} // namespace zerlegung

bool TStueckAbstand::StueckNaeher(const TOffsetStueck& S, Extended Grenze) const
{
    const TBoxPaar b = StueckBox(S);
    // Only pieces whose box comes within Grenze can be nearer: the raster leaves out those whose
    // box keeps farther off (with a margin far above its rounding), which the test below would
    // pass over anyway.
    if (Grenze >= 0 && Grenze < 1e300L)
        raster_->Kandidaten({b.MinX, b.MinY, b.MaxX, b.MaxY}, Grenze, kandidaten_);
    else
        raster_->Kandidaten({b.MinX - Grenze, b.MinY - Grenze, b.MaxX + Grenze, b.MaxY + Grenze}, kandidaten_);
    for (const int i : kandidaten_)
        if (BoxAbstandUnter(b, boxen_[static_cast<std::size_t>(i)], Grenze) &&
            AbstandStueckZuStueck(S, stuecke_[static_cast<std::size_t>(i)]) < Grenze)
            return true;
    return false;
}

Extended TStueckAbstand::StueckAbstand(const TOffsetStueck& S, Extended Reichweite) const
{
    const TBoxPaar b = StueckBox(S);
    raster_->Kandidaten({b.MinX - Reichweite, b.MinY - Reichweite, b.MaxX + Reichweite, b.MaxY + Reichweite}, kandidaten_);
    // Pieces whose boxes keep apart by more than the parameter margin of the crossing test (and
    // rounding) cannot cross: the crossing test is left out for them, the distance is the same.
    const Extended rand = 1e-8L * (b.MaxX - b.MinX + b.MaxY - b.MinY) +
                          1e-12L * (1 + std::abs(b.MinX) + std::abs(b.MinY) + std::abs(b.MaxX) + std::abs(b.MaxY));
    Extended best = Reichweite;
    for (const int i : kandidaten_) {
        const TKonturBox& k = boxen_[static_cast<std::size_t>(i)];
        const Extended boxAbstand = BoxAbstand(b, k);
        if (boxAbstand < best) {
            const bool kreuzen = boxAbstand <= rand + 1e-8L * (k.MaxX - k.MinX + k.MaxY - k.MinY);
            best = std::min(best, AbstandStueckZuStueckOhne(S, stuecke_[static_cast<std::size_t>(i)], kreuzen));
        }
    }
    return best;
}

bool TStueckAbstand::StueckAbstandZwischen(const TOffsetStueck& S, Extended Unten, Extended Oben,
                                           const std::vector<int>* Kandidaten) const
{
    const TBoxPaar b = StueckBox(S);
    if (Kandidaten == nullptr) {
        const Extended reichweite = Oben + 0.01L;
        raster_->Kandidaten({b.MinX - reichweite, b.MinY - reichweite, b.MaxX + reichweite, b.MaxY + reichweite},
                            kandidaten_);
        Kandidaten = &kandidaten_;
    }
    // The margin of the crossing test as in StueckAbstand.
    const Extended rand = 1e-8L * (b.MaxX - b.MinX + b.MaxY - b.MinY) +
                          1e-12L * (1 + std::abs(b.MinX) + std::abs(b.MinY) + std::abs(b.MaxX) + std::abs(b.MaxY));
    if (stueckeD_.size() != stuecke_.size()) {
        stueckeD_.resize(stuecke_.size());
        for (std::size_t i = 0; i < stuecke_.size(); ++i)
            stueckeD_[i] = StueckD(stuecke_[i]);
    }
    const TStueckD s = StueckD(S);
    const double unten = double(Unten), oben = double(Oben);
    bool erreicht = false;
    for (const int i : *Kandidaten) {
        const TKonturBox& k = boxen_[static_cast<std::size_t>(i)];
        const Extended dx = std::max<Extended>({0, k.MinX - b.MaxX, b.MinX - k.MaxX});
        const Extended dy = std::max<Extended>({0, k.MinY - b.MaxY, b.MinY - k.MaxY});
        // A box farther off than Oben (with room for rounding) holds nothing that counts here.
        if (dx * dx + dy * dy > Oben * Oben * (1 + 1e-9L) + 1e-18L)
            continue;
        const TStueckD& q = stueckeD_[static_cast<std::size_t>(i)];
        // The double distance is taken only where it keeps off both bounds by far more than its
        // rounding, and only where the pieces cannot cross (boxes apart or one keeping to one side
        // of the other's line or circle).
        const double fehler = 1e-10 * (1 + std::max(s.Groesse, q.Groesse));
        const Extended kreuzGrenze = rand + 1e-8L * (k.MaxX - k.MinX + k.MaxY - k.MinY);
        const bool kannKreuzen = dx <= kreuzGrenze && dy <= kreuzGrenze;
        if (DoppeltGenau(s, q, S, stuecke_[static_cast<std::size_t>(i)]) &&
            (!kannKreuzen || Getrennt(s, q, fehler) || Getrennt(q, s, fehler))) {
            const double d = AbstandOhneKreuzung(s, q);
            if (d + fehler < unten)
                return false;
            if (d - fehler > oben)
                continue;
            if (d - fehler >= unten && d + fehler <= oben) {
                erreicht = true;
                continue;
            }
        }
        // Near a bound (or where the pieces may cross) the exact distance decides.
        const bool kreuzen = BoxAbstand(b, k) <= kreuzGrenze;
        const Extended e = AbstandStueckZuStueckOhne(S, stuecke_[static_cast<std::size_t>(i)], kreuzen);
        if (e < Unten)
            return false;
        if (e <= Oben)
            erreicht = true;
    }
    return erreicht;
}

namespace zerlegung {

// The distance of the piece from the contour stays at least Grenze along its whole length.
bool StueckFrei(const TOffsetStueck& S, const TStueckAbstand& Abstand, Extended Grenze)
{
    return !Abstand.StueckNaeher(S, Grenze);
}

// A contour that crosses or touches itself away from the common points of neighbours.
bool KreuztSich(const std::vector<TOffsetStueck>& K)
{
    const int n = static_cast<int>(K.size());
    bool kreuzt = false;
    std::vector<TKreuzung> x;
    UeberlappendePaare(K, [&](int i, int j) {
        if (kreuzt)
            return;
        x.clear();
        Kreuzungen(K[static_cast<std::size_t>(i)], K[static_cast<std::size_t>(j)], x);
        const bool nachbarn = (j == i + 1 || i == j + 1 || (i == 0 && j == n - 1) || (j == 0 && i == n - 1));
        for (const auto& k : x) {
            if (nachbarn) {
                const TOffsetStueck& a = K[static_cast<std::size_t>(i)];
                const TOffsetStueck& b = K[static_cast<std::size_t>(j)];
                const bool gemeinsam = (Distanz(k.P, a.A) < 1e-6L || Distanz(k.P, a.B) < 1e-6L) &&
                                       (Distanz(k.P, b.A) < 1e-6L || Distanz(k.P, b.B) < 1e-6L);
                if (gemeinsam)
                    continue;
            }
            kreuzt = true;
        }
    });
    return kreuzt;
}

struct TRohOffset {
    std::vector<TOffsetStueck> Stuecke;
    std::vector<int> VorEck;  // corner arcs: the piece before it (-1 otherwise)
    std::vector<int> NachEck; // corner arcs: the piece after it
    std::vector<TPunkt2> Ecke; // corner arcs: the contour corner
};

// The offsets of all elements and the round arcs about the outer corners.
TRohOffset RohOffset(const std::vector<TOffsetStueck>& K, Extended A, std::uint8_t Seite)
{
    TRohOffset roh;
    const int n = static_cast<int>(K.size());
    roh.Stuecke.reserve(2 * K.size());
    roh.VorEck.reserve(2 * K.size());
    roh.NachEck.reserve(2 * K.size());
    roh.Ecke.reserve(2 * K.size());
    const bool rechts = Seite == 2;
    std::vector<int> offsetVon(static_cast<std::size_t>(n), -1);
    std::vector<TPunkt2> anfang(static_cast<std::size_t>(n)), ende(static_cast<std::size_t>(n));
    auto normale = [&](const TPunkt2& t) { return rechts ? TPunkt2{t.Y, -t.X} : TPunkt2{-t.Y, t.X}; };
    for (int i = 0; i < n; ++i) {
        const TOffsetStueck& k = K[static_cast<std::size_t>(i)];
        TOffsetStueck o;
        o.Quelle = i;
        bool gibt = StueckLaenge(k) > KleinstesStueck;
        if (!k.Bogen) {
            const TPunkt2 nrm = normale(Tangente(k, 0));
            o.A = Plus(k.A, Mal(nrm, A));
            o.B = Plus(k.B, Mal(nrm, A));
        } else {
            // The normal on the offset side points away from the centre when the arc turns the
            // other way than the side.
            const bool aussen = (k.Sweep > 0) == rechts;
            const Extended r = k.R + (aussen ? A : -A);
            o.Bogen = true;
            o.M = k.M;
            o.R = std::abs(r);
            o.W0 = r >= 0 ? k.W0 : k.W0 + Pi;
            o.Sweep = k.Sweep;
            gibt = gibt && std::abs(r) > KleinstesStueck;
            o.A = Plus(o.M, Mal(Einheit(o.W0), o.R));
            o.B = Plus(o.M, Mal(Einheit(o.W0 + o.Sweep), o.R));
        }
        anfang[static_cast<std::size_t>(i)] = gibt ? o.A : Plus(k.A, Mal(normale(Tangente(k, 0)), A));
        ende[static_cast<std::size_t>(i)] = gibt ? o.B : Plus(k.B, Mal(normale(Tangente(k, 1)), A));
        if (gibt) {
            offsetVon[static_cast<std::size_t>(i)] = static_cast<int>(roh.Stuecke.size());
            roh.Stuecke.push_back(o);
            roh.VorEck.push_back(-1);
            roh.NachEck.push_back(-1);
            roh.Ecke.push_back({});
        }
    }
    for (int i = 0; i < n; ++i) {
        const int j = i == n - 1 ? 0 : i + 1;
        const TOffsetStueck& u = K[static_cast<std::size_t>(i)];
        const TOffsetStueck& v = K[static_cast<std::size_t>(j)];
        const TPunkt2 p = ende[static_cast<std::size_t>(i)];
        const TPunkt2 q = anfang[static_cast<std::size_t>(j)];
        if (Distanz(p, q) <= KleinstesStueck)
            continue;
        const TPunkt2 t1 = Tangente(u, 1);
        const TPunkt2 t2 = Tangente(v, 0);
        const Extended kr = Kreuz(t1, t2);
        const bool umkehr = std::abs(kr) < 1e-12L && Skalar(t1, t2) < 0;
        const bool aussen = umkehr || (rechts ? kr > 0 : kr < 0);
        if (!aussen)
            continue;
        TOffsetStueck b = BogenStueck(u.B, A, p, q, rechts);
        b.Quelle = i;
        b.Eck = true;
        roh.Stuecke.push_back(b);
        roh.VorEck.push_back(offsetVon[static_cast<std::size_t>(i)]);
        roh.NachEck.push_back(offsetVon[static_cast<std::size_t>(j)]);
        roh.Ecke.push_back(u.B);
    }
    for (std::size_t i = 0; i < roh.Stuecke.size(); ++i) {
        roh.Stuecke[i].Roh = static_cast<int>(i);
        roh.Stuecke[i].T0 = 0;
        roh.Stuecke[i].T1 = 1;
    }
    return roh;
}

// Cuts every piece where it crosses another and keeps the pieces clear of the contour.
std::vector<TOffsetStueck> FreieTeile(const TRohOffset& Roh, const TStueckAbstand& Abstand, Extended A)
{
    const auto& st = Roh.Stuecke;
    std::vector<std::vector<std::pair<Extended, TPunkt2>>> schnitte(st.size());
    std::vector<TKreuzung> x;
    UeberlappendePaare(st, [&](int i, int j) {
        x.clear();
        Kreuzungen(st[static_cast<std::size_t>(i)], st[static_cast<std::size_t>(j)], x);
        for (const auto& k : x) {
            schnitte[static_cast<std::size_t>(i)].emplace_back(k.T, k.P);
            schnitte[static_cast<std::size_t>(j)].emplace_back(k.U, k.P);
        }
    });
    const Extended grenze = A - 1e-6L * (1 + A);
    std::size_t hoechstens = st.size();
    for (const auto& s : schnitte)
        hoechstens += s.size();
    std::vector<TOffsetStueck> frei;
    frei.reserve(hoechstens);
    for (std::size_t i = 0; i < st.size(); ++i) {
        auto& s = schnitte[i];
        std::sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Extended t0 = 0;
        TPunkt2 p0 = st[i].A;
        auto nimm = [&](Extended t1, const TPunkt2& p1) {
            const TOffsetStueck t = Teil(st[i], t0, t1, p0, p1);
            if (StueckLaenge(t) > KleinstesStueck && StueckFrei(t, Abstand, grenze))
                frei.push_back(t);
        };
        for (const auto& [t, p] : s) {
            if (Distanz(p, p0) <= 2 * Verbindung || Distanz(p, st[i].B) <= 2 * Verbindung)
                continue;
            nimm(t, p);
            t0 = t;
            p0 = p;
        }
        nimm(1, st[i].B);
    }
    return frei;
}

std::int64_t VerbindungsZelle(Extended X, Extended Y)
{
    // The cell numbers are hashed in unsigned arithmetic (far from the origin the products
    // exceed 64 bits). Beyond the range of the numbers every point shares the outermost cell,
    // which still finds the same cell for the same point.
    const auto zelle = [](Extended W) {
        const Extended z = std::floor(W / (16 * Verbindung));
        const Extended k = std::isnan(z) ? 0 : std::clamp(z, -4e18L, 4e18L);
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(k));
    };
    return static_cast<std::int64_t>((zelle(X) * 73856093u) ^ (zelle(Y) * 19349663u));
}

// Chains the pieces into closed loops; false when a chain of some length stays open.
bool Verkette(std::vector<TOffsetStueck>& Teile, bool Rechts, std::vector<std::vector<TOffsetStueck>>& Schleifen)
{
    std::unordered_map<std::int64_t, std::vector<int>> anfaenge;
    for (std::size_t i = 0; i < Teile.size(); ++i)
        anfaenge[VerbindungsZelle(Teile[i].A.X, Teile[i].A.Y)].push_back(static_cast<int>(i));
    std::vector<bool> benutzt(Teile.size(), false);
    std::vector<int> kand;
    auto kandidaten = [&](const TPunkt2& p) {
        kand.clear();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const auto it = anfaenge.find(
                    VerbindungsZelle(p.X + dx * 16 * Verbindung, p.Y + dy * 16 * Verbindung));
                if (it == anfaenge.end())
                    continue;
                for (const int k : it->second)
                    if (!benutzt[static_cast<std::size_t>(k)] && Naehe(Teile[static_cast<std::size_t>(k)].A, p) &&
                        std::find(kand.begin(), kand.end(), k) == kand.end())
                        kand.push_back(k);
            }
    };
    bool alleGeschlossen = true;
    for (std::size_t s = 0; s < Teile.size(); ++s) {
        if (benutzt[s])
            continue;
        std::vector<TOffsetStueck> kette;
        kette.push_back(Teile[s]);
        benutzt[s] = true;
        bool geschlossen = false;
        Extended laenge = StueckLaenge(Teile[s]);
        while (true) {
            const TOffsetStueck& letztes = kette.back();
            const bool schliesst = Naehe(letztes.B, kette.front().A);
            kandidaten(letztes.B);
            if (kand.empty()) {
                geschlossen = schliesst;
                break;
            }
            // Where loops touch, the turn that keeps the region at the side of the piece; closing
            // the chain is one of the ways on.
            const TPunkt2 ein = Tangente(letztes, 1);
            auto drehung = [&](const TOffsetStueck& Weiter) {
                const TPunkt2 aus = Tangente(Weiter, 0);
                // Turning straight back (along a passage exactly as wide as the tool) only when
                // nothing else goes on: the passage then joins the regions at its ends.
                if (std::abs(Kreuz(ein, aus)) < 1e-9L && Skalar(ein, aus) < 0)
                    return Extended(-10);
                const Extended d = std::atan2(Kreuz(ein, aus), Skalar(ein, aus));
                return Rechts ? -d : d;
            };
            int wahl = -1;
            Extended besteDrehung = -100;
            if (schliesst)
                besteDrehung = drehung(kette.front());
            for (const int k : kand) {
                const Extended d = drehung(Teile[static_cast<std::size_t>(k)]);
                if (d > besteDrehung) {
                    besteDrehung = d;
                    wahl = k;
                }
            }
            if (wahl < 0) {
                geschlossen = true;
                break;
            }
            benutzt[static_cast<std::size_t>(wahl)] = true;
            kette.push_back(Teile[static_cast<std::size_t>(wahl)]);
            laenge += StueckLaenge(kette.back());
        }
        if (geschlossen)
            Schleifen.push_back(std::move(kette));
        else if (laenge > 1e-3L)
            alleGeschlossen = false;
    }
    return alleGeschlossen;
}

// Joins neighbouring pieces of one uncut piece again.
void FasseZusammen(std::vector<TOffsetStueck>& S)
{
    std::vector<TOffsetStueck> aus;
    aus.reserve(S.size());
    for (const auto& s : S) {
        if (!aus.empty() && aus.back().Roh == s.Roh && std::abs(aus.back().T1 - s.T0) < 1e-12L) {
            TOffsetStueck& a = aus.back();
            a.B = s.B;
            a.T1 = s.T1;
            if (a.Bogen)
                a.Sweep += s.Sweep;
            continue;
        }
        aus.push_back(s);
    }
    if (aus.size() > 1 && aus.back().Roh == aus.front().Roh && std::abs(aus.back().T1 - aus.front().T0) < 1e-12L) {
        TOffsetStueck& a = aus.back();
        a.B = aus.front().B;
        a.T1 = aus.front().T1;
        if (a.Bogen)
            a.Sweep += aus.front().Sweep;
        aus.erase(aus.begin());
    }
    S = std::move(aus);
}

// The piece lengthened (or its start moved back) to the point P on its line or circle.
bool Verlaengert(const TOffsetStueck& S, const TPunkt2& P, bool AmEnde, TOffsetStueck& Aus)
{
    Aus = S;
    if (!S.Bogen) {
        const TPunkt2 t = Tangente(S, 0);
        const Extended l = Skalar(Minus(P, AmEnde ? S.B : S.A), t);
        if (AmEnde ? l < -1e-9L : l > 1e-9L)
            return false;
        (AmEnde ? Aus.B : Aus.A) = P;
        return true;
    }
    const Extended w = std::atan2(P.Y - S.M.Y, P.X - S.M.X);
    const Extended wEnde = S.W0 + S.Sweep;
    Extended d = 0;
    if (AmEnde)
        d = S.Sweep > 0 ? Normiert(w - wEnde) : -Normiert(wEnde - w);
    else
        d = S.Sweep > 0 ? -Normiert(S.W0 - w) : Normiert(w - S.W0);
    if (std::abs(d) > Pi / 2)
        return false;
    if (AmEnde) {
        Aus.Sweep = S.Sweep + d;
        Aus.B = P;
    } else {
        Aus.W0 = S.W0 + d;
        Aus.Sweep = S.Sweep - d;
        Aus.A = P;
    }
    return std::abs(Aus.Sweep) < 2 * Pi;
}

// Replaces whole round corners by the crossing of the neighbouring offsets where that keeps the
// distance from the contour.
void MacheEckenScharf(std::vector<TOffsetStueck>& S, const TRohOffset& Roh, const TStueckAbstand& Abstand, Extended A,
                      std::uint8_t Modus)
{
    const std::size_t n = S.size();
    if (n < 3)
        return;
    const Extended grenze = A - 1e-6L * (1 + A);
    for (std::size_t i = 0; i < n; ++i) {
        TOffsetStueck& e = S[i];
        if (!e.Eck || e.T0 > 1e-12L || e.T1 < 1 - 1e-12L)
            continue;
        if (Modus != 0 && std::abs(e.Sweep) > 10 * Pi / 180 + 1e-12L)
            continue;
        TOffsetStueck& v = S[(i + n - 1) % n];
        TOffsetStueck& w = S[(i + 1) % n];
        const auto roh = static_cast<std::size_t>(e.Roh);
        if (v.Roh != Roh.VorEck[roh] || w.Roh != Roh.NachEck[roh] || v.Eck || w.Eck || v.T1 < 1 - 1e-12L ||
            w.T0 > 1e-12L)
            continue;
        TPunkt2 p[2];
        const int k = TraegerSchnitt(v, w, p);
        if (k == 0)
            continue;
        const TPunkt2 mitte = StueckPunkt(e, 0.5L);
        const TPunkt2 x = k == 1 || Distanz(p[0], mitte) <= Distanz(p[1], mitte) ? p[0] : p[1];
        TOffsetStueck v2, w2;
        if (!Verlaengert(v, x, true, v2) || !Verlaengert(w, x, false, w2))
            continue;
        // The added stretches must stay clear of the contour.
        TOffsetStueck stueckV = Teil(v2, 0, 1, v.B, x);
        if (v2.Bogen) {
            stueckV.W0 = v.W0 + v.Sweep;
            stueckV.Sweep = v2.Sweep - v.Sweep;
        }
        TOffsetStueck stueckW = Teil(w2, 0, 1, x, w.A);
        if (w2.Bogen) {
            stueckW.W0 = w2.W0;
            stueckW.Sweep = w2.Sweep - w.Sweep;
        }
        if (!StueckFrei(stueckV, Abstand, grenze) || !StueckFrei(stueckW, Abstand, grenze))
            continue;
        v = v2;
        w = w2;
        e.Scharf = true;
    }
    S.erase(std::remove_if(S.begin(), S.end(), [](const TOffsetStueck& s) { return s.Scharf; }), S.end());
}

} // namespace zerlegung

bool KetteKreuztSich(const std::vector<TOffsetStueck>& Kette)
{
    return KreuztSich(Kette);
}

TZerlegteOffsets ZerlegeOffset(const TEntityListe& Kontur, const TStueckAbstand& Abstand, Extended A, std::uint8_t Seite,
                               std::uint8_t Modus)
{
    TZerlegteOffsets z;
    A = std::abs(A);
    const auto& k = Abstand.Stuecke();
    if (!Abstand.Vollstaendig() || k.size() < 2 || Kontur.size() != k.size() || !(A > 0))
        return z;
    for (std::size_t i = 0; i < k.size(); ++i)
        if (!Naehe(k[i].B, k[(i + 1) % k.size()].A) && Distanz(k[i].B, k[(i + 1) % k.size()].A) > 1e-4L)
            return z; // not a closed chain
    if (KreuztSich(k))
        return z;
    z.KonturFlaeche = StueckFlaeche(k);
    const TRohOffset roh = RohOffset(k, A, Seite);
    std::vector<TOffsetStueck> teile = FreieTeile(roh, Abstand, A);
    if (!Verkette(teile, Seite == 2, z.Schleifen))
        return z;
    for (auto& s : z.Schleifen) {
        FasseZusammen(s);
        MacheEckenScharf(s, roh, Abstand, A, Modus);
        z.Flaechen.push_back(StueckFlaeche(s));
    }
    z.Berechnet = true;
    return z;
}

TEntityListePtr SchleifeAlsListe(const std::vector<TOffsetStueck>& Schleife, const TEntityListe& Kontur)
{
    auto liste = std::make_unique<TEntityListe>();
    // Start with the piece that comes first along the contour.
    std::size_t erstes = 0;
    for (std::size_t i = 1; i < Schleife.size(); ++i) {
        const auto& a = Schleife[i];
        const auto& b = Schleife[erstes];
        if (a.Quelle < b.Quelle || (a.Quelle == b.Quelle && !a.Eck && (b.Eck || a.T0 < b.T0)))
            erstes = i;
    }
    for (std::size_t m = 0; m < Schleife.size(); ++m) {
        const TOffsetStueck& s = Schleife[(erstes + m) % Schleife.size()];
        const TIntDxfEntity& q = *Kontur[static_cast<std::size_t>(s.Quelle)];
        auto e = KopiereDxfEntity(q);
        Extended z1 = 0, z2 = 0;
        EntityStartZ(q, z1);
        EntityEndZ(q, z2);
        e->Verweis = nullptr;
        e->Marke = std::abs(e->Marke);
        e->EinstiegTyp = einstieg::Start;
        if (!s.Bogen) {
            e->Art = entity_art::Linie;
            e->Richtung = richtung::Vorwaerts;
            e->Typ = cnc_entity_type::LinieG40;
            e->P1 = Punkt3D(s.A.X, s.A.Y, s.Eck ? z2 : z1);
            e->P2 = Punkt3D(s.B.X, s.B.Y, z2);
        } else {
            e->Art = entity_art::Bogen;
            const Extended w0 = GradVon(s.W0);
            const Extended w1 = GradVon(s.W0 + s.Sweep);
            e->P1 = Punkt3D(s.M.X, s.M.Y, s.Eck ? z2 : z1);
            e->EndZ = z2;
            if (s.Sweep > 0) {
                e->Richtung = richtung::Gegenuhrzeiger;
                e->Typ = cnc_entity_type::BogenG3G40;
                e->P2 = Punkt3D(s.R, w0, w1);
            } else {
                e->Richtung = richtung::Uhrzeiger;
                e->Typ = cnc_entity_type::BogenG2G40;
                e->P2 = Punkt3D(s.R, w1, w0);
            }
        }
        if (s.Eck)
            e->Flags |= entity_flags::Eckbogen;
        else
            e->Flags &= static_cast<std::uint8_t>(~entity_flags::Eckbogen);
        liste->push_back(std::move(e));
    }
    return liste;
}

TEntityListePtr SchleifenStrecke(const std::vector<TOffsetStueck>& Schleife, const TEntityListe& Kontur)
{
    const int n = static_cast<int>(Kontur.size());
    auto liste = std::make_unique<TEntityListe>();
    if (n == 0)
        return liste;
    // Parameter range used on each element; a corner arc uses the end of its element.
    std::vector<Extended> von(static_cast<std::size_t>(n), 2), bis(static_cast<std::size_t>(n), -1);
    for (const auto& s : Schleife) {
        const auto q = static_cast<std::size_t>(s.Quelle);
        const Extended t0 = s.Eck ? 1 : s.T0;
        const Extended t1 = s.Eck ? 1 : s.T1;
        von[q] = std::min(von[q], t0);
        bis[q] = std::max(bis[q], t1);
    }
    // The stretch runs round the contour from the element after the longest unused run.
    int besteLuecke = -1, lueckeEnde = -1;
    for (int i = 0; i < n; ++i) {
        if (bis[static_cast<std::size_t>(i)] < 0)
            continue;
        int l = 0;
        int j = (i + 1) % n;
        while (bis[static_cast<std::size_t>(j)] < 0 && l < n) {
            ++l;
            j = (j + 1) % n;
        }
        if (l > besteLuecke) {
            besteLuecke = l;
            lueckeEnde = j;
        }
    }
    if (besteLuecke <= 0)
        return liste; // the loop draws on every element: nothing of its own to hand back
    const int anfang = lueckeEnde;
    const int ende = (anfang + n - besteLuecke - 1) % n;
    for (int m = 0, i = anfang;; ++m, i = (i + 1) % n) {
        const auto q = static_cast<std::size_t>(i);
        TOffsetStueck k;
        if (bis[q] >= 0 && StueckAusElement(*Kontur[q], k)) {
            const Extended t0 = i == anfang ? von[q] : 0;
            const Extended t1 = i == ende ? bis[q] : 1;
            if (t1 - t0 > 1e-9L) {
                auto e = KopiereDxfEntity(*Kontur[q]);
                const TPunkt2 a = StueckPunkt(k, t0);
                const TPunkt2 b = StueckPunkt(k, t1);
                if (t1 < 1)
                    SetzeEntityEndPunkt(*e, b.X, b.Y);
                if (t0 > 0)
                    SetzeEntityStartPunkt(*e, a.X, a.Y);
                liste->push_back(std::move(e));
            }
        } else if (bis[q] < 0) {
            liste->push_back(KopiereDxfEntity(*Kontur[q]));
        }
        if (i == ende || m > n)
            break;
    }
    return liste;
}

} // namespace veltocam::toolpath::detail

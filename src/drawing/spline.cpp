#include "drawing/spline.h"

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

#include <algorithm>
#include <cmath>

namespace veltocam::drawing {

Extended TsdBSplineAxis::GetKnoten(std::int32_t i) const
{
    if (i < 0 || i >= static_cast<std::int32_t>(Knoten.size()))
        throw TsdSplineFehler("Invalid knot index");
    return Knoten[static_cast<std::size_t>(i)];
}

void TsdBSplineAxis::SetzeKnoten(std::int32_t i, Extended Wert)
{
    if (i < 0 || i >= static_cast<std::int32_t>(Knoten.size()))
        throw TsdSplineFehler("Invalid knot index");
    Knoten[static_cast<std::size_t>(i)] = Wert;
    Gueltig = false;
}

void TsdBSplineAxis::SetzeGrad(std::int32_t D)
{
    if (D + 1 == Ordnung)
        return;
    if (D <= 0)
        throw TsdSplineFehler("Invalid degree (must be D >= 1)");
    Ordnung = D + 1;
    Knoten.resize(static_cast<std::size_t>(N + D + 2));
    Gueltig = false;
}

void TsdBSplineAxis::SetzeN(std::int32_t n)
{
    if (n == N)
        return;
    if (n <= 0)
        throw TsdSplineFehler("Invalid N value (must be N >= 1)");
    N = n;
    Knoten.resize(static_cast<std::size_t>(n + Ordnung + 1));
    Gueltig = false;
}

void TsdBSplineAxis::GleichmaessigeKnoten()
{
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Knoten.size()); ++i) {
        Extended w;
        if (i < Ordnung)
            w = 0;
        else if (i <= N)
            w = i - Ordnung + 1;
        else
            w = N - Ordnung + 2;
        Knoten[static_cast<std::size_t>(i)] = w;
    }
    Gueltig = false;
}

void TsdBSplineAxis::Pruefe()
{
    if (Gueltig)
        return;
    if (N < 1)
        throw TsdSplineFehler("Invalid N value (must be N >= 1)");
    if (Ordnung < 2)
        throw TsdSplineFehler("Invalid degree (must be D >= 1)");
    for (std::size_t i = 1; i < Knoten.size(); ++i)
        if (Knoten[i] < Knoten[i - 1])
            throw TsdSplineFehler("Invalid knot value");
    Gueltig = true;
}

Extended TsdBSplineAxis::BasisRekursiv(std::int32_t i, std::int32_t k, Extended t) const
{
    // The Cox-de Boor recursion, evaluated bottom-up (one row per order) so that its cost grows
    // with the square of the order instead of exponentially.
    constexpr Extended e = 1e-16L;
    const auto K = [this](std::int32_t j) { return Knoten[static_cast<std::size_t>(j)]; };
    std::vector<Extended> b(static_cast<std::size_t>(k));
    // Degree 0: the half-open span [knot j, knot j+1) holds t, so that at a knot where two spans
    // meet only the later one counts (counting both would blend the spans and put the point off
    // the curve); the end of the curve belongs to the last span that is not empty.
    const Extended ende = Knoten.back();
    for (std::int32_t j = 0; j < k; ++j) {
        const Extended a = K(i + j), z = K(i + j + 1);
        const bool drin = a <= t && t < z;
        const bool amEnde = a < z && z >= ende && t >= z - e;
        b[static_cast<std::size_t>(j)] = drin || amEnde ? 1 : 0;
    }
    for (std::int32_t o = 2; o <= k; ++o) {
        for (std::int32_t j = 0; j + o <= k; ++j) {
            const std::int32_t m = i + j;
            Extended summe = 0;
            const Extended n1 = K(m + o - 1) - K(m);
            const Extended b1 = b[static_cast<std::size_t>(j)];
            if (n1 > e && b1 > 0)
                summe += (t - K(m)) * b1 / n1;
            const Extended n2 = K(m + o) - K(m + 1);
            const Extended b2 = b[static_cast<std::size_t>(j + 1)];
            if (n2 > e && b2 > 0)
                summe += (K(m + o) - t) * b2 / n2;
            b[static_cast<std::size_t>(j)] = summe;
        }
    }
    return b[0];
}

Extended TsdBSplineAxis::Basis(std::int32_t i, Extended t)
{
    Pruefe();
    if (i < 0 || i > N)
        throw TsdSplineFehler("Invalid knot index");
    return std::min<Extended>(BasisRekursiv(i, Ordnung, t), 1);
}

std::int32_t TsdBSplineAxis::SucheSpanne(Extended& t) const
{
    // The last span whose start is not beyond t, found by bisection: the knots rise (Pruefe
    // checks that before any evaluation uses the span).
    const auto n = static_cast<std::int32_t>(Knoten.size());
    std::int32_t s = 0;
    if (n >= 2) {
        const auto anfang = Knoten.begin() + 1;
        const auto ende = Knoten.begin() + (n - 1);
        s = static_cast<std::int32_t>(std::upper_bound(anfang, ende, t) - anfang);
    }
    if (s > n - 2)
        s = n - 2;
    t = std::clamp(t, Knoten[static_cast<std::size_t>(s)], std::max(Knoten[static_cast<std::size_t>(s)], Knoten[static_cast<std::size_t>(s + 1)]));
    return s;
}

TsdBSpline3D::TsdBSpline3D()
{
    Punkte.resize(2);
}

void TsdBSpline3D::SetzeN(std::int32_t n)
{
    if (n != Achse.N) {
        Achse.SetzeN(n);
        SetzePunktAnzahl(static_cast<std::size_t>(n + 1));
    }
}

void TsdBSpline3D::AuswertenMit(TPunkt3D& P, Extended t, const std::vector<Extended>* Gewichte)
{
    Achse.Pruefe();
    const std::int32_t s = Achse.SucheSpanne(t);
    // Only the control points whose knot span covers t (guard included) have a basis value
    // above 0; the others are skipped as the sum would skip them.
    constexpr Extended e = 1e-16L;
    const auto& k = Achse.Knoten;
    const std::int32_t ord = Achse.Ordnung;
    auto erster = [](std::int32_t A, std::int32_t B, auto Bedingung) {
        // The first index in [A, B) for which the (monotone) condition holds; B when none.
        while (A < B) {
            const std::int32_t m = A + (B - A) / 2;
            if (Bedingung(m))
                B = m;
            else
                A = m + 1;
        }
        return A;
    };
    const std::int32_t von = erster(0, Achse.N + 1, [&](std::int32_t i) { return t < k[static_cast<std::size_t>(i + ord)] + e; });
    const std::int32_t bis = erster(von, Achse.N + 1, [&](std::int32_t i) { return !(k[static_cast<std::size_t>(i)] - e <= t); }) - 1;
    Extended sx = 0, sy = 0, sz = 0, summe = 0;
    for (std::int32_t i = von; i <= bis; ++i) {
        Extended b = Achse.Basis(i, t);
        if (Gewichte)
            b *= (*Gewichte)[static_cast<std::size_t>(i)];
        if (b <= 0)
            continue;
        const TPunkt3D& q = Punkte[static_cast<std::size_t>(i)];
        sx += b * q.X;
        sy += b * q.Y;
        sz += b * q.Z;
        summe += b;
    }
    if (summe == 0) {
        P = t != Achse.Knoten.front() ? Punkte[static_cast<std::size_t>(std::min(s, Achse.N))] : Punkte.front();
        return;
    }
    const Extended f = 1 / summe;
    P = TPunkt3D{sx * f, sy * f, sz * f};
}

void TsdBSpline3D::Auswerten(TPunkt3D& P, Extended t)
{
    AuswertenMit(P, t, nullptr);
}

void TsdNurbs3D::SetzePunktAnzahl(std::size_t n)
{
    Punkte.resize(n);
    Gewichte.resize(n, 1);
}

void TsdNurbs3D::Auswerten(TPunkt3D& P, Extended t)
{
    if (OhneGewichte)
        TsdBSpline3D::Auswerten(P, t);
    else
        AuswertenRational(P, t);
}

void TsdNurbs3D::AuswertenRational(TPunkt3D& P, Extended t)
{
    AuswertenMit(P, t, &Gewichte);
}

namespace spline_detail {

TSignalton& FehlerTon()
{
    static TSignalton ton = nullptr;
    return ton;
}

std::unique_ptr<TIntDxfEntity> NeuesStueck(std::uint8_t Art, const TIntDxfEntity& V)
{
    auto e = NeueDxfEntity(Art);
    e->Layer = V.Layer;
    e->Farbe = V.Farbe;
    e->LinienTyp = V.LinienTyp;
    e->Merkmal = V.Merkmal;
    return e;
}

// One arc of a span from P to Q with the radius from the chord and the inscribed angle opposite
// it (degrees): r = chord / (2 sin w), the centre r cos w from the chord's midpoint on the left
// of P->Q (on the right when that is negative).
void SpannenBogen(TEntityListe& Ziel, std::size_t Anfang, const TPunkt3D& P, const TPunkt3D& Q, Extended Winkel,
                  Extended Toleranz, const TIntDxfEntity& V, Extended BogenZ)
{
    const Extended d = Abstand(P.X, P.Y, Q.X, Q.Y);
    const Extended w = GradZuBogenmass(Winkel);
    const Extended sinW = std::sin(w);
    Extended r = 0;
    if (sinW != 0 && std::isfinite(d / (2 * sinW)))
        r = d / (2 * sinW);
    Extended mx = 0, my = 0;
    PolarPunkt(WinkelSumme(RichtungsWinkel(Q.X, Q.Y, P.X, P.Y), 90), r * std::cos(w), (P.X + Q.X) / 2,
               (P.Y + Q.Y) / 2, mx, my);
    const Extended radius = Abstand(mx, my, P.X, P.Y);
    const Extended a = RichtungsWinkel(P.X, P.Y, mx, my);
    const Extended b = RichtungsWinkel(Q.X, Q.Y, mx, my);
    if (Ziel.size() > Anfang) {
        TIntDxfEntity& v = *Ziel.back();
        if (v.Art == entity_art::Bogen && std::fabs(v.P2.X - radius) <= Toleranz && std::fabs(v.P1.X - mx) <= Toleranz &&
            std::fabs(v.P1.Y - my) <= Toleranz) {
            if (v.Richtung == richtung::Gegenuhrzeiger && r >= 0 && BogenOeffnungswinkel(v.P2.Y, b) < 181) {
                v.P2.Z = b;
                return;
            }
            if (v.Richtung == richtung::Uhrzeiger && r < 0 && BogenOeffnungswinkel(b, v.P2.Z) < 181) {
                v.P2.Y = b;
                return;
            }
        }
    }
    auto e = NeuesStueck(entity_art::Bogen, V);
    e->P1 = TPunkt3D{mx, my, BogenZ};
    e->EndZ = BogenZ;
    if (r >= 0) {
        e->Richtung = richtung::Gegenuhrzeiger;
        e->P2 = TPunkt3D{radius, a, b};
    } else {
        e->Richtung = richtung::Uhrzeiger;
        e->P2 = TPunkt3D{radius, b, a};
    }
    Ziel.push_back(std::move(e));
}

} // namespace spline_detail

void SetzeSplineFehlerTon(TSignalton Ton) noexcept
{
    spline_detail::FehlerTon() = Ton;
}

void MeldeSplineFehler() noexcept
{
    if (spline_detail::FehlerTon())
        spline_detail::FehlerTon()();
}

namespace spline_detail {

// The index of the knot span [U[s], U[s+1]) that holds t, for a clamped knot vector of a curve
// with control points 0..N and degree P (t = U[N+1] belongs to the last span).
std::size_t FitSpanne(const std::vector<Extended>& U, std::size_t N, std::size_t P, Extended t)
{
    if (t >= U[N + 1])
        return N;
    if (t <= U[P])
        return P;
    const auto it = std::upper_bound(U.begin() + static_cast<std::ptrdiff_t>(P), U.begin() + static_cast<std::ptrdiff_t>(N + 1), t);
    return static_cast<std::size_t>(it - U.begin()) - 1;
}

// The P + 1 basis functions that are not zero at t in span S (N[S-P+j], j = 0..P).
void FitBasis(const std::vector<Extended>& U, std::size_t S, std::size_t P, Extended t, std::vector<Extended>& Nb)
{
    Nb.assign(P + 1, 0);
    std::vector<Extended> links(P + 1), rechts(P + 1);
    Nb[0] = 1;
    for (std::size_t j = 1; j <= P; ++j) {
        links[j] = t - U[S + 1 - j];
        rechts[j] = U[S + j] - t;
        Extended gespeichert = 0;
        for (std::size_t r = 0; r < j; ++r) {
            const Extended nenner = rechts[r + 1] + links[j - r];
            const Extended temp = nenner != 0 ? Nb[r] / nenner : 0;
            Nb[r] = gespeichert + rechts[r + 1] * temp;
            gespeichert = links[j - r] * temp;
        }
        Nb[j] = gespeichert;
    }
}

// A banded linear system with three right-hand sides (X, Y, Z), solved by elimination without
// pivoting (the interpolation matrices are totally positive; a vanishing pivot fails).
class FitBandSystem {
public:
    FitBandSystem(std::size_t N, std::size_t W) : N_(N), W_(W), A_(N * (2 * W + 1), 0), B_(N) {}
    Extended& A(std::size_t R, std::size_t C) { return A_[R * (2 * W_ + 1) + (C + W_ - R)]; }
    TPunkt3D& B(std::size_t R) { return B_[R]; }
    bool Loese(std::vector<TPunkt3D>& X)
    {
        for (std::size_t c = 0; c < N_; ++c) {
            const Extended pivot = A(c, c);
            if (!(std::fabs(pivot) > 1e-14L) || !std::isfinite(pivot))
                return false;
            const std::size_t bis = std::min(N_ - 1, c + W_);
            for (std::size_t r = c + 1; r <= bis; ++r) {
                const Extended f = A(r, c) / pivot;
                if (f == 0)
                    continue;
                for (std::size_t k = c; k <= bis; ++k)
                    A(r, k) -= f * A(c, k);
                B_[r].X -= f * B_[c].X;
                B_[r].Y -= f * B_[c].Y;
                B_[r].Z -= f * B_[c].Z;
            }
        }
        X.assign(N_, TPunkt3D{});
        for (std::size_t r = N_; r-- > 0;) {
            TPunkt3D s = B_[r];
            const std::size_t bis = std::min(N_ - 1, r + W_);
            for (std::size_t k = r + 1; k <= bis; ++k) {
                s.X -= A(r, k) * X[k].X;
                s.Y -= A(r, k) * X[k].Y;
                s.Z -= A(r, k) * X[k].Z;
            }
            const Extended d = A(r, r);
            X[r] = TPunkt3D{s.X / d, s.Y / d, s.Z / d};
            if (!std::isfinite(X[r].X) || !std::isfinite(X[r].Y) || !std::isfinite(X[r].Z))
                return false;
        }
        return true;
    }

private:
    std::size_t N_, W_;
    std::vector<Extended> A_;
    std::vector<TPunkt3D> B_;
};

Extended FitAbstand(const TPunkt3D& A, const TPunkt3D& B)
{
    return std::sqrt((A.X - B.X) * (A.X - B.X) + (A.Y - B.Y) * (A.Y - B.Y) + (A.Z - B.Z) * (A.Z - B.Z));
}

} // namespace spline_detail

namespace spline_detail {

TPunkt3D FitDifferenz(const TPunkt3D& A, const TPunkt3D& B)
{
    return TPunkt3D{A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}

// The direction of the curve at the first (AmEnde false) or last fit point, estimated from the
// five points nearest it (NURBS Book 9.2.1): the chords q(k) = Q[k] - Q[k-1] around the point,
// weighted by how much the neighbouring chords turn. An open curve extends its chords beyond the
// ends; a closed one (last point = first) takes them from the other end.
TPunkt3D FitTangente(const std::vector<TPunkt3D>& Q, bool AmEnde, bool Zyklisch)
{
    const auto m = static_cast<std::ptrdiff_t>(Q.size()) - 1;
    auto sehne = [&](std::ptrdiff_t k) { return FitDifferenz(Q[static_cast<std::size_t>(k)], Q[static_cast<std::size_t>(k - 1)]); };
    if (m < 2)
        return sehne(1);
    auto lin = [](const TPunkt3D& A, Extended Fa, const TPunkt3D& B, Extended Fb) {
        return TPunkt3D{A.X * Fa + B.X * Fb, A.Y * Fa + B.Y * Fb, A.Z * Fa + B.Z * Fb};
    };
    auto q = [&](std::ptrdiff_t k) {
        if (k >= 1 && k <= m)
            return sehne(k);
        if (Zyklisch)
            return sehne(k < 1 ? k + m : k - m);
        if (k == 0)
            return lin(sehne(1), 2, sehne(2), -1);
        if (k == -1)
            return lin(sehne(1), 3, sehne(2), -2);
        if (k == m + 1)
            return lin(sehne(m), 2, sehne(m - 1), -1);
        return lin(sehne(m), 3, sehne(m - 1), -2); // m + 2
    };
    auto kreuz = [](const TPunkt3D& A, const TPunkt3D& B) {
        return FitAbstand(TPunkt3D{A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X}, TPunkt3D{});
    };
    const std::ptrdiff_t k = AmEnde ? m : 0;
    const Extended a = kreuz(q(k - 1), q(k)), b = kreuz(q(k + 1), q(k + 2));
    const Extended alpha = a + b > 0 ? a / (a + b) : Extended(0.5);
    return lin(q(k), 1 - alpha, q(k + 1), alpha);
}

} // namespace spline_detail

bool SplineDurchFitpunkte(const std::vector<TPunkt3D>& Fit, const TPunkt3D* T0, const TPunkt3D* T1, bool Geschlossen,
                          TSplineDaten& Ergebnis)
{
    using namespace spline_detail;
    std::vector<TPunkt3D> q;
    q.reserve(Fit.size() + 1);
    for (const auto& p : Fit) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z))
            return false;
        if (q.empty() || FitAbstand(q.back(), p) > 1e-9L)
            q.push_back(p);
    }
    if (q.size() < 2)
        return false;
    // A closed curve of three or more points runs on through its first point again.
    const bool zuErstem = FitAbstand(q.back(), q.front()) <= 1e-9L;
    const bool zyklisch = Geschlossen && q.size() - (zuErstem ? 1 : 0) >= 3;
    if (zyklisch && !zuErstem)
        q.push_back(q.front());
    const std::size_t m = q.size() - 1;
    // Chord-length parameters.
    std::vector<Extended> ub(m + 1, 0);
    Extended gesamt = 0;
    for (std::size_t k = 1; k <= m; ++k) {
        gesamt += FitAbstand(q[k - 1], q[k]);
        ub[k] = gesamt;
    }
    if (!(gesamt > 0) || !std::isfinite(gesamt))
        return false;
    for (auto& u : ub)
        u /= gesamt;
    ub[m] = 1;
    auto einheit = [](const TPunkt3D& T, TPunkt3D& E) {
        const Extended l = FitAbstand(T, TPunkt3D{});
        if (!(l > 1e-12L) || !std::isfinite(l))
            return false;
        E = TPunkt3D{T.X / l, T.Y / l, T.Z / l};
        return true;
    };
    if (m == 1 && !T0 && !T1) {
        // Two points and no tangent: the line between them.
        Ergebnis.Knoten = {0, 0, 1, 1};
        Ergebnis.Kontrollpunkte = std::move(q);
        Ergebnis.Gewichte.clear();
        Ergebnis.Grad = 1;
        return true;
    }
    // The cubic as CAD programs build it from fit points (whatever degree the file names): the
    // parameters are the inner knots, and the curve leaves and reaches its ends along the given
    // tangents, or where one is missing (or zero) along the estimated one, their size the total
    // chord length.
    constexpr std::size_t p = 3;
    TPunkt3D d0, d1;
    if (!(T0 && einheit(*T0, d0)) && !einheit(FitTangente(q, false, zyklisch), d0))
        return false;
    if (!(T1 && einheit(*T1, d1)) && !einheit(FitTangente(q, true, zyklisch), d1))
        return false;
    const std::size_t n = m + 2; // index of the last control point
    std::vector<Extended> U(n + p + 2, 0);
    for (std::size_t k = 1; k < m; ++k)
        U[p + k] = ub[k];
    for (std::size_t i = n + 1; i < U.size(); ++i)
        U[i] = 1;
    // Rows: the fit points (each with the basis functions of its parameter) and the two
    // end-derivative conditions right after the first and before the last point.
    FitBandSystem sys(n + 1, p + 2);
    std::vector<Extended> nb;
    auto punktZeile = [&](std::size_t Zeile, Extended U0, const TPunkt3D& Q) {
        const std::size_t s = FitSpanne(U, n, p, U0);
        FitBasis(U, s, p, U0, nb);
        for (std::size_t j = 0; j <= p; ++j) {
            const std::size_t spalte = s - p + j;
            if (spalte + p + 2 < Zeile || spalte > Zeile + p + 2)
                return false; // outside the band (cannot happen with these knots)
            sys.A(Zeile, spalte) = nb[j];
        }
        sys.B(Zeile) = Q;
        return true;
    };
    std::size_t zeile = 0;
    if (!punktZeile(zeile++, 0, q[0]))
        return false;
    const Extended f0 = U[p + 1] / static_cast<Extended>(p) * gesamt;
    sys.A(1, 0) = -1;
    sys.A(1, 1) = 1;
    sys.B(1) = TPunkt3D{d0.X * f0, d0.Y * f0, d0.Z * f0};
    ++zeile;
    for (std::size_t k = 1; k < m; ++k)
        if (!punktZeile(zeile++, ub[k], q[k]))
            return false;
    const Extended f1 = (1 - U[n]) / static_cast<Extended>(p) * gesamt;
    sys.A(zeile, n - 1) = -1;
    sys.A(zeile, n) = 1;
    sys.B(zeile) = TPunkt3D{d1.X * f1, d1.Y * f1, d1.Z * f1};
    ++zeile;
    if (!punktZeile(zeile, 1, q[m]))
        return false;
    std::vector<TPunkt3D> punkte;
    if (!sys.Loese(punkte))
        return false;
    Ergebnis.Kontrollpunkte = std::move(punkte);
    Ergebnis.Knoten = std::move(U);
    Ergebnis.Gewichte.clear();
    Ergebnis.Grad = static_cast<std::int32_t>(p);
    return true;
}

void SplineSpanneZuBoegen(TEntityListe& Ziel, std::size_t Anfang, const TPunkt3D& A, const TPunkt3D& B,
                          const TPunkt3D& C, const TIntDxfEntity& V, Extended BogenZ)
{
    const Extended h = std::fabs(AbstandPunktGerade(A.X, A.Y, C.X, C.Y, B.X, B.Y));
    const Extended alpha = WinkelDifferenz(RichtungsWinkel(C.X, C.Y, A.X, A.Y), RichtungsWinkel(B.X, B.Y, A.X, A.Y));
    const Extended gamma = WinkelDifferenz(RichtungsWinkel(B.X, B.Y, C.X, C.Y), RichtungsWinkel(A.X, A.Y, C.X, C.Y));
    const Extended k = gamma == alpha ? alpha : (3 * alpha - gamma) / 2;
    if (h < 0.02L || k == 0) {
        if (Ziel.size() > Anfang) {
            TIntDxfEntity& v = *Ziel.back();
            if (v.Art == entity_art::Linie) {
                Extended w = 0;
                EntityWinkelStart(v, w);
                const Extended ac = RichtungsWinkel(C.X, C.Y, A.X, A.Y);
                if (std::fabs(WinkelDifferenz(w, ac)) <= 0.02L || std::fabs(WinkelDifferenz(ac, w)) <= 0.02L) {
                    v.P2 = C;
                    return;
                }
            }
        }
        auto l = spline_detail::NeuesStueck(entity_art::Linie, V);
        l->P1 = A;
        l->P2 = C;
        Ziel.push_back(std::move(l));
        return;
    }
    spline_detail::SpannenBogen(Ziel, Anfang, A, B, gamma, 0.02L, V, BogenZ);
    spline_detail::SpannenBogen(Ziel, Anfang, B, C, alpha, 0.01L, V, BogenZ);
}

void SplineAbschliessen(TEntityListe& Ziel, const TSplineDaten& D, const TIntDxfEntity& V)
{
    if (D.Kontrollpunkte.size() < 2)
        return;
    const std::size_t anfang = Ziel.size();
    try {
        TsdNurbs3D kurve;
        // A degree beyond the control points is no B-spline; it is taken as the highest one the
        // points allow (this also keeps the evaluation bounded for broken files).
        const auto hoechsterGrad = static_cast<std::int32_t>(D.Kontrollpunkte.size() - 1);
        kurve.SetzeGrad(D.Grad <= 0 ? 1 : std::min(D.Grad, hoechsterGrad));
        kurve.SetzeN(static_cast<std::int32_t>(D.Kontrollpunkte.size() - 1));
        kurve.SetzePunktAnzahl(D.Kontrollpunkte.size());
        kurve.OhneGewichte = (D.Flags & 2) != 0;
        kurve.Achse.GleichmaessigeKnoten();
        for (std::size_t i = 0; i < D.Knoten.size() && i < kurve.Achse.Knoten.size(); ++i)
            kurve.Achse.SetzeKnoten(static_cast<std::int32_t>(i), D.Knoten[i]);
        for (std::size_t i = 0; i < D.Kontrollpunkte.size(); ++i) {
            kurve.SetzePunkt(static_cast<std::int32_t>(i), D.Kontrollpunkte[i]);
            // Missing weights count as 1 (a plain B-spline point).
            kurve.SetzeGewicht(static_cast<std::int32_t>(i), i < D.Gewichte.size() ? D.Gewichte[i] : 1);
        }
        const Extended bogenZ = D.Kontrollpunkte.back().Z;
        const std::int32_t K = kurve.Achse.N + kurve.Achse.Ordnung;
        TPunkt3D A;
        Extended tA = kurve.Achse.GetKnoten(0);
        kurve.Auswerten(A, tA);
        const TPunkt3D erster = A;
        TPunkt3D letzter = A;
        for (std::int32_t s = 1; s <= K; ++s) {
            const Extended ts = kurve.Achse.GetKnoten(s);
            if (ts == tA)
                continue;
            TPunkt3D P;
            kurve.Auswerten(P, ts);
            if (Abstand(P.X, P.Y, A.X, A.Y) <= 0.02L)
                continue;
            for (int j = 1; j <= 10; ++j) {
                const Extended u = tA + (ts - tA) * j / 10;
                TPunkt3D Q;
                kurve.Auswerten(Q, u);
                const Extended f = std::fabs(AbstandPunktGerade(A.X, A.Y, P.X, P.Y, Q.X, Q.Y));
                if (f <= 0.2L && j != 10)
                    continue;
                TPunkt3D M;
                kurve.Auswerten(M, (tA + u) / 2);
                SplineSpanneZuBoegen(Ziel, anfang, A, M, Q, V, bogenZ);
                A = Q;
                tA = u;
            }
            A = P;
            tA = ts;
            letzter = P;
        }
        if ((D.Flags & 1) != 0 && Abstand(letzter.X, letzter.Y, erster.X, erster.Y) > 0.05L)
            SplineSpanneZuBoegen(Ziel, anfang, letzter, letzter, erster, V, bogenZ);
    } catch (const std::exception&) {
        if (spline_detail::FehlerTon())
            spline_detail::FehlerTon()();
    }
}

} // namespace veltocam::drawing

/*
 * Builds test contours, measures them by sampling and distance, and answers the engine's questions
 * from a script. The shapes are assembled from Linie and Bogen, which fix how an element is
 * stored: a line as two end points, an arc with its centre in P1 and radius, start and end angle
 * in P2. The stored angles run counter-clockwise, and Richtung alone tells the direction of
 * travel. Anfang, Ende, Proben and the distance measure decode this storage again, so a change to
 * it in Bogen must be matched there.
 */
#include "toolpath_test_support.h"

#include <algorithm>
#include <limits>

#include "drawing/element_lists.h"

namespace veltocam::toolpath::testing {

using namespace drawing;

namespace {

constexpr double kPi = 3.14159265358979323846;

double Norm360(double W)
{
    W = std::fmod(W, 360.0);
    // fmod keeps the sign of its argument, so -90 is still -90 here and needs the added turn to
    // become 270.
    if (W < 0)
        W += 360.0;
    return W;
}

double Grad(double Y, double X)
{
    return Norm360(std::atan2(Y, X) * 180.0 / kPi);
}

double Sweep(const TIntDxfEntity& E)
{
    if (E.Art == entity_art::Kreis)
        return 360.0;
    // Taking the difference modulo 360 handles arcs that cross zero: 270 to 0 gives -270 and thus
    // 90. Equal angles mean a full turn, because Bogen stores 0 to 360 as 0 and 0.
    double s = Norm360(static_cast<double>(E.P2.Z - E.P2.Y));
    return s < 1e-12 ? 360.0 : s;
}

P2 AufKreis(const TIntDxfEntity& E, double W)
{
    const double r = static_cast<double>(E.P2.X);
    return {static_cast<double>(E.P1.X) + r * std::cos(W * kPi / 180), static_cast<double>(E.P1.Y) + r * std::sin(W * kPi / 180)};
}

double Dist(const P2& A, const P2& B)
{
    return std::hypot(A.x - B.x, A.y - B.y);
}

} // namespace

std::unique_ptr<TIntDxfEntity> Linie(double X1, double Y1, double X2, double Y2)
{
    auto e = NeueDxfEntity(entity_art::Linie);
    e->P1 = Punkt3D(X1, Y1, 0);
    e->P2 = Punkt3D(X2, Y2, 0);
    e->Typ = cnc_entity_type::LinieG40;
    return e;
}

std::unique_ptr<TIntDxfEntity> Bogen(double CX, double CY, double R, double A1, double A2, bool Ccw)
{
    auto e = NeueDxfEntity(entity_art::Bogen);
    e->P1 = Punkt3D(CX, CY, 0);
    if (Ccw) {
        e->P2 = Punkt3D(R, Norm360(A1), Norm360(A2));
        e->Richtung = richtung::Gegenuhrzeiger;
        e->Typ = cnc_entity_type::BogenG3G40;
    } else {
        // A clockwise arc is stored with its angles swapped, so that Y to Z still runs
        // counter-clockwise over the same points. Travelling clockwise from 0 to 180 is stored as
        // 180 to 0, the lower half of the circle.
        e->P2 = Punkt3D(R, Norm360(A2), Norm360(A1));
        e->Richtung = richtung::Uhrzeiger;
        e->Typ = cnc_entity_type::BogenG2G40;
    }
    return e;
}

std::unique_ptr<TIntDxfEntity> Kreis(double CX, double CY, double R)
{
    auto e = NeueDxfEntity(entity_art::Kreis);
    e->P1 = Punkt3D(CX, CY, 0);
    e->P2 = Punkt3D(R, 0, 360);
    e->Typ = cnc_entity_type::BogenG3G40;
    return e;
}

TEntityListe Polygon(const std::vector<std::pair<double, double>>& Punkte, bool Schliessen)
{
    TEntityListe l;
    const std::size_t n = Punkte.size();
    // Closed, n points give n lines, the last one returning to the first point through the modulo.
    // Open, they give n - 1. The bound is written as a sum because n - 1 would wrap around for an
    // empty list.
    for (std::size_t i = 0; i + 1 < n + (Schliessen ? 1 : 0); ++i) {
        const auto& a = Punkte[i];
        const auto& b = Punkte[(i + 1) % n];
        l.push_back(Linie(a.first, a.second, b.first, b.second));
    }
    if (!l.empty())
        l.front()->Marke = -1;
    return l;
}

TEntityListe Quadrat(double X, double Y, double Seite)
{
    return Polygon({{X, Y}, {X + Seite, Y}, {X + Seite, Y + Seite}, {X, Y + Seite}}, true);
}

// Laenge is the distance between the two arc centres, so the slot measures Laenge + 2 * Radius
// overall.
TEntityListe Langloch(double Laenge, double Radius)
{
    TEntityListe l;
    l.push_back(Linie(0, -Radius, Laenge, -Radius));
    l.push_back(Bogen(Laenge, 0, Radius, 270, 90, true));
    l.push_back(Linie(Laenge, Radius, 0, Radius));
    l.push_back(Bogen(0, 0, Radius, 90, 270, true));
    return l;
}

// Runs counter-clockwise from the lower left. R must stay below half of B and of H, otherwise the
// straight sides shrink to nothing or run backwards.
TEntityListe AbgerundetesRechteck(double B, double H, double R)
{
    TEntityListe l;
    l.push_back(Linie(R, 0, B - R, 0));
    l.push_back(Bogen(B - R, R, R, 270, 0, true));
    l.push_back(Linie(B, R, B, H - R));
    l.push_back(Bogen(B - R, H - R, R, 0, 90, true));
    l.push_back(Linie(B - R, H, R, H));
    l.push_back(Bogen(R, H - R, R, 90, 180, true));
    l.push_back(Linie(0, H - R, 0, R));
    l.push_back(Bogen(R, R, R, 180, 270, true));
    return l;
}

// The outline runs counter-clockwise while the notch arc runs clockwise, which makes it the one
// concave element. KerbRadius has to be smaller than B / 2 and H for the notch to stay inside the
// part.
TEntityListe RechteckMitKerbe(double B, double H, double KerbRadius)
{
    TEntityListe l;
    const double m = B / 2;
    l.push_back(Linie(0, 0, B, 0));
    l.push_back(Linie(B, 0, B, H));
    l.push_back(Linie(B, H, m + KerbRadius, H));
    // The notch dips into the part: clockwise from 0 to 180 degrees about (m, H).
    l.push_back(Bogen(m, H, KerbRadius, 0, 180, false));
    l.push_back(Linie(m - KerbRadius, H, 0, H));
    l.push_back(Linie(0, H, 0, 0));
    return l;
}

TEntityListe Wellenkurve(int N, double R0, double Amp, int K)
{
    auto punkt = [&](double t) {
        const double r = R0 + Amp * std::sin(K * t);
        return P2{r * std::cos(t), r * std::sin(t)};
    };
    TEntityListe l;
    // The corners are computed once, so neighbouring arcs are fitted through identical points and
    // their joints close to within rounding.
    std::vector<P2> ecken;
    for (int i = 0; i < N; ++i)
        ecken.push_back(punkt(2 * kPi * i / N));
    for (int i = 0; i < N; ++i) {
        const P2 a = ecken[static_cast<std::size_t>(i)];
        const P2 b = ecken[static_cast<std::size_t>((i + 1) % N)];
        // The third point is taken on the curve half a step on, not on the chord, so each arc
        // follows the local curvature.
        const P2 m = punkt(2 * kPi * (i + 0.5) / N);
        // Circle through a, m, b.
        const double d = 2 * (a.x * (m.y - b.y) + m.x * (b.y - a.y) + b.x * (a.y - m.y));
        const double a2 = a.x * a.x + a.y * a.y, m2 = m.x * m.x + m.y * m.y, b2 = b.x * b.x + b.y * b.y;
        const double cx = (a2 * (m.y - b.y) + m2 * (b.y - a.y) + b2 * (a.y - m.y)) / d;
        const double cy = (a2 * (b.x - m.x) + m2 * (a.x - b.x) + b2 * (m.x - a.x)) / d;
        const double r = std::hypot(a.x - cx, a.y - cy);
        // The cross product of a to m and m to b is positive for a left turn, so hollows of the
        // wave become clockwise arcs.
        const bool ccw = (m.x - a.x) * (b.y - m.y) - (m.y - a.y) * (b.x - m.x) > 0;
        l.push_back(Bogen(cx, cy, r, Grad(a.y - cy, a.x - cx), Grad(b.y - cy, b.x - cx), ccw));
    }
    return l;
}

TEntityListe Kopie(const TEntityListe& L)
{
    TEntityListe k;
    for (const auto& e : L)
        k.push_back(KopiereDxfEntity(*e));
    return k;
}

TEntityListe Umgekehrt(const TEntityListe& L)
{
    // Reversing works in place, so it is done on a copy and the caller's contour stays usable for
    // comparison.
    TEntityListe k = Kopie(L);
    EntityListeUmkehren(&k, true);
    return k;
}

TEntityListe Gedreht(const TEntityListe& L, int Index)
{
    TEntityListe k = Kopie(L);
    ListeAbIndex(&k, Index);
    return k;
}

P2 Anfang(const TIntDxfEntity& E)
{
    if (E.Art == entity_art::Linie)
        return E.Richtung == richtung::Vorwaerts ? P2{double(E.P1.X), double(E.P1.Y)} : P2{double(E.P2.X), double(E.P2.Y)};
    // The stored angles are counter-clockwise, so a clockwise arc begins at its stored end angle
    // Z; Ende mirrors this choice.
    return AufKreis(E, E.Richtung == richtung::Gegenuhrzeiger ? double(E.P2.Y) : double(E.P2.Z));
}

P2 Ende(const TIntDxfEntity& E)
{
    if (E.Art == entity_art::Linie)
        return E.Richtung == richtung::Vorwaerts ? P2{double(E.P2.X), double(E.P2.Y)} : P2{double(E.P1.X), double(E.P1.Y)};
    return AufKreis(E, E.Richtung == richtung::Gegenuhrzeiger ? double(E.P2.Z) : double(E.P2.Y));
}

std::vector<P2> Proben(const TIntDxfEntity& E, double Schritt)
{
    std::vector<P2> p;
    if (E.Art == entity_art::Linie) {
        const P2 a = Anfang(E), b = Ende(E);
        // Rounding up keeps the spacing at or below Schritt: a length of 10 with step 3 gives 4
        // intervals of 2.5 and five points. The minimum of 1 avoids dividing by zero for a line
        // without length. Schritt must be positive.
        const int n = std::max(1, static_cast<int>(std::ceil(Dist(a, b) / Schritt)));
        for (int i = 0; i <= n; ++i)
            p.push_back({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
    } else if (E.Art == entity_art::Bogen || E.Art == entity_art::Kreis) {
        const double sweep = Sweep(E);
        const double laenge = sweep * kPi / 180 * std::abs(double(E.P2.X));
        const int n = std::max(1, static_cast<int>(std::ceil(laenge / Schritt)));
        const bool ccw = E.Art == entity_art::Kreis || E.Richtung == richtung::Gegenuhrzeiger;
        // A clockwise arc is walked down from the top of its range. Stored as 180 to 0 it has a
        // sweep of 180, so it starts at 360 and falls to 180; starting at the stored 0 would give
        // the same point.
        const double start = ccw ? double(E.P2.Y) : double(E.P2.Y) + sweep;
        for (int i = 0; i <= n; ++i)
            p.push_back(AufKreis(E, start + (ccw ? 1 : -1) * sweep * i / n));
    }
    return p;
}

// Each element contributes both of its ends, so a joint appears twice in the result.
std::vector<P2> Proben(const TEntityListe& L, double Schritt)
{
    std::vector<P2> alle;
    for (const auto& e : L) {
        auto p = Proben(*e, Schritt);
        alle.insert(alle.end(), p.begin(), p.end());
    }
    return alle;
}

double AbstandZuElement(const P2& P, const TIntDxfEntity& E)
{
    if (E.Art == entity_art::Linie) {
        const P2 a{double(E.P1.X), double(E.P1.Y)}, b{double(E.P2.X), double(E.P2.Y)};
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double l2 = dx * dx + dy * dy;
        // This is the foot of the perpendicular as a fraction of the line; clamping it makes a
        // point beyond an end measure to that end. A line without length keeps 0 and acts as a
        // point.
        double t = l2 > 0 ? ((P.x - a.x) * dx + (P.y - a.y) * dy) / l2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return Dist(P, {a.x + t * dx, a.y + t * dy});
    }
    if (E.Art == entity_art::Bogen || E.Art == entity_art::Kreis) {
        const P2 c{double(E.P1.X), double(E.P1.Y)};
        const double r = std::abs(double(E.P2.X));
        const double w = Grad(P.y - c.y, P.x - c.x);
        // The angle is measured from the arc's start, so arcs across zero work. For 270 to 0, a
        // point at 315 gives 45, within the sweep of 90, and is measured radially. One at 10 gives
        // 100 and is measured to the nearer end.
        if (E.Art == entity_art::Kreis || Norm360(w - double(E.P2.Y)) <= Sweep(E))
            return std::abs(Dist(P, c) - r);
        return std::min(Dist(P, AufKreis(E, double(E.P2.Y))), Dist(P, AufKreis(E, double(E.P2.Z))));
    }
    // Infinity lets AbstandZuKontur pass over other kinds of element, since it takes the minimum;
    // an empty contour also yields infinity.
    return std::numeric_limits<double>::infinity();
}

double AbstandZuKontur(const P2& P, const TEntityListe& L)
{
    double d = std::numeric_limits<double>::infinity();
    for (const auto& e : L)
        d = std::min(d, AbstandZuElement(P, *e));
    return d;
}

double GroessteLuecke(const TEntityListe& L, bool Zyklisch)
{
    double g = 0;
    const std::size_t n = L.size();
    // Without Zyklisch the last element is left out, so a single element has no gap. With it, the
    // last end is compared with the first start.
    for (std::size_t i = 0; i + (Zyklisch ? 0 : 1) < n; ++i)
        g = std::max(g, Dist(Ende(*L[i]), Anfang(*L[(i + 1) % n])));
    return g;
}

double Flaeche(const TEntityListe& L)
{
    const auto p = Proben(L, 0.05);
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const P2& u = p[i];
        const P2& v = p[(i + 1) % p.size()];
        // Shoelace sum over neighbouring samples, with the last joined to the first, so an open
        // contour is closed by a straight line. Doubled joint points add zero. Arcs count as
        // chords of at most 0.05, which makes the area slightly approximate.
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

P2 Tangente(const TIntDxfEntity& E, bool AmEnde)
{
    if (E.Art == entity_art::Linie) {
        const P2 a = Anfang(E), b = Ende(E);
        const double l = Dist(a, b);
        return l > 0 ? P2{(b.x - a.x) / l, (b.y - a.y) / l} : P2{1, 0};
    }
    const P2 p = AmEnde ? Ende(E) : Anfang(E);
    const double r = static_cast<double>(E.P2.X);
    const double ux = (p.x - static_cast<double>(E.P1.X)) / r, uy = (p.y - static_cast<double>(E.P1.Y)) / r;
    // The tangent is the outward radius turned by a quarter: at angle 0 the radius (1, 0) gives
    // (0, 1) counter-clockwise and (0, -1) clockwise.
    return E.Richtung == richtung::Uhrzeiger ? P2{uy, -ux} : P2{-uy, ux};
}

std::unique_ptr<TIntDxfEntity> BogenDurch(const P2& A, const P2& M, const P2& B)
{
    const double d = 2 * (A.x * (M.y - B.y) + M.x * (B.y - A.y) + B.x * (A.y - M.y));
    // d is four times the signed area of the triangle A, M, B and divides the centre formulas
    // below, so points nearly in line must leave here. For (1, 0), (0, 1), (-1, 0) it is 4 and the
    // centre comes out as (0, 0).
    if (std::abs(d) < 1e-12)
        return Linie(A.x, A.y, B.x, B.y);
    const double a2 = A.x * A.x + A.y * A.y, m2 = M.x * M.x + M.y * M.y, b2 = B.x * B.x + B.y * B.y;
    const double cx = (a2 * (M.y - B.y) + m2 * (B.y - A.y) + b2 * (A.y - M.y)) / d;
    const double cy = (a2 * (B.x - M.x) + m2 * (A.x - B.x) + b2 * (M.x - A.x)) / d;
    const bool ccw = (M.x - A.x) * (B.y - M.y) - (M.y - A.y) * (B.x - M.x) > 0;
    return Bogen(cx, cy, std::hypot(A.x - cx, A.y - cy), Grad(A.y - cy, A.x - cx), Grad(B.y - cy, B.x - cx), ccw);
}

TEntityListe ZufallsKontur(std::mt19937& Zufall)
{
    std::uniform_real_distribution<double> radius(30, 40);
    const int n = 5 + static_cast<int>(Zufall() % 12);
    std::vector<std::pair<double, double>> punkte;
    for (int i = 0; i < n; ++i) {
        const double w = 2 * kPi * i / n;
        const double r = radius(Zufall);
        punkte.emplace_back(r * std::cos(w), r * std::sin(w));
    }
    auto l = Polygon(punkte, true);
    for (int i = 0; i < n; i += 3) {
        const P2 a = Anfang(*l[static_cast<std::size_t>(i)]);
        const P2 b = Ende(*l[static_cast<std::size_t>(i)]);
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // The arc rises 12 percent of the side length, 1.2 for a side of 10. The offset below
        // points to the right of travel, so on this counter-clockwise polygon a positive h bulges
        // outwards.
        const double h = (Zufall() % 2 ? 1 : -1) * len * 0.12;
        // Only the middle point moves; the arc keeps both corners, so the contour stays closed.
        l[static_cast<std::size_t>(i)] = BogenDurch(a, {(a.x + b.x) / 2 + dy / len * h, (a.y + b.y) / 2 - dx / len * h}, b);
    }
    return l;
}

int SkriptRueckfrage::Frage(const std::string& Text, const std::vector<std::string>&, int StandardErgebnis, int, int)
{
    Fragen.push_back(Text);
    // The question is recorded first, so the size is its number counted from one. With one
    // scripted answer, the second question already gets the default. Answers are read by position
    // and stay in the list.
    if (Fragen.size() <= Antworten.size())
        return Antworten[Fragen.size() - 1];
    return StandardErgebnis;
}

std::string TabellenWerkzeuge::GetWerkzeugWert(const std::string& Werkzeug, int Spalte) const
{
    if (Spalte != 2)
        return {};
    // Only the part before the first space is the key, so "T10 x" finds "T10"; without a space the
    // whole text is used. The first matching row wins, and an unknown tool gives an empty text.
    const std::string name = Werkzeug.substr(0, Werkzeug.find(' '));
    for (const auto& [w, d] : Zeilen)
        if (w == name)
            return d;
    return {};
}

// The environment points into this same object, so the object must stay in place and outlive
// whatever uses Umgebung.
TestUmgebung::TestUmgebung()
{
    Ebenen.push_back(NeueEbeneData());
    Umgebung.EbenenListe = &Ebenen;
    Umgebung.Rueckfrage = &Rueckfrage;
    Umgebung.Werkzeuge = &Werkzeuge;
}

} // namespace veltocam::toolpath::testing

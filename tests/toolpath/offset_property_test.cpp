// Properties of the offset contour over families of ordinary shapes, for every start element and
// both directions of each contour, both modes and both sides, measured against a reference of
// the test's own: a distance field on a fine grid gives the regions a tool of radius A fits into
// and the area of the exact round offset.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "drawing/tdxf.h"
#include "test_folders.h"
#include "toolpath/offset_contour.h"
#include "toolpath_test_support.h"

namespace veltocam::toolpath {
namespace {

using namespace testing;
using drawing::TEntityListe;
namespace art = drawing::entity_art;

constexpr double Pi = 3.14159265358979323846;

// Builds a chain from a start point by lines and arcs.
struct Zug {
    TEntityListe L;
    P2 Jetzt;
    explicit Zug(double X, double Y) : Jetzt{X, Y} {}
    Zug& Linie(double X, double Y)
    {
        L.push_back(testing::Linie(Jetzt.x, Jetzt.y, X, Y));
        Jetzt = {X, Y};
        return *this;
    }
    // An arc about (CX, CY) to the point at angle W (degrees) on the circle through the current point.
    Zug& Bogen(double CX, double CY, double W, bool Ccw)
    {
        const double r = std::hypot(Jetzt.x - CX, Jetzt.y - CY);
        const double w0 = std::atan2(Jetzt.y - CY, Jetzt.x - CX) * 180 / Pi;
        L.push_back(testing::Bogen(CX, CY, r, w0, W, Ccw));
        Jetzt = {CX + r * std::cos(W * Pi / 180), CY + r * std::sin(W * Pi / 180)};
        return *this;
    }
};

// A rectangle with a round notch in its top side, the notch sweeping Sweep degrees of a circle
// of radius R (its mouth is 2 R sin(Sweep / 2) wide).
TEntityListe RundeKerbe(double B, double H, double R, double Sweep)
{
    const double h = Sweep / 2;
    const double yc = H + R * std::cos(h * Pi / 180);
    const double m = R * std::sin(h * Pi / 180);
    Zug z(0, 0);
    z.Linie(B, 0).Linie(B, H).Linie(B / 2 + m, H).Bogen(B / 2, yc, 270 - h, false).Linie(0, H).Linie(0, 0);
    return std::move(z.L);
}

// A rectangle with a straight slot of width W and depth T in its top side.
TEntityListe Schlitz(double B, double H, double W, double T)
{
    return Polygon({{0, 0}, {B, 0}, {B, H}, {B / 2 + W / 2, H}, {B / 2 + W / 2, H - T}, {B / 2 - W / 2, H - T},
                    {B / 2 - W / 2, H}, {0, H}},
                   true);
}

// A C: outer arc, line inwards, inner arc back, line outwards.
TEntityListe CForm(double Ra, double Ri, double Oeffnung)
{
    const double w = Oeffnung / 2;
    Zug z(Ra * std::cos(w * Pi / 180), Ra * std::sin(w * Pi / 180));
    z.Bogen(0, 0, 360 - w, true).Linie(Ri * std::cos(-w * Pi / 180), Ri * std::sin(-w * Pi / 180)).Bogen(0, 0, w, false);
    z.Linie(Ra * std::cos(w * Pi / 180), Ra * std::sin(w * Pi / 180));
    return std::move(z.L);
}

// Two discs of radius R, Abstand apart, joined by a bar of width W.
TEntityListe Hantel(double R, double Abstand, double W)
{
    const double a = std::asin(W / 2 / R) * 180 / Pi;
    const double x = std::sqrt(R * R - W * W / 4);
    Zug z(x, -W / 2);
    z.Linie(Abstand - x, -W / 2).Bogen(Abstand, 0, 180 - a, true).Linie(x, W / 2).Bogen(0, 0, 360 - a, true);
    return std::move(z.L);
}

// Two rooms of 20 x 20 joined by a neck of width W and length 7.
TEntityListe Raeume(double W)
{
    const double u = 10 - W / 2, o = 10 + W / 2;
    return Polygon({{0, 0}, {20, 0}, {20, u}, {27, u}, {27, 0}, {47, 0}, {47, 20}, {27, 20}, {27, o}, {20, o}, {20, 20}, {0, 20}},
                   true);
}

// A square block with a square cavity that opens through a mouth of width W.
TEntityListe Hohlraum(double W)
{
    const double l = 20 - W / 2, r = 20 + W / 2;
    return Polygon({{0, 0}, {40, 0}, {40, 40}, {r, 40}, {r, 30}, {30, 30}, {30, 10}, {10, 10}, {10, 30}, {l, 30}, {l, 40}, {0, 40}},
                   true);
}

// A stair of K steps of size S.
TEntityListe Treppe(int K, double S)
{
    std::vector<std::pair<double, double>> p{{0, 0}, {K * S, 0}};
    for (int i = 0; i < K; ++i) {
        p.emplace_back((K - i) * S, (i + 1) * S);
        if (i + 1 < K)
            p.emplace_back((K - i - 1) * S, (i + 1) * S);
    }
    p.emplace_back(0, K * S);
    return Polygon(p, true);
}

// A rectangle whose corner at the origin is cut out by an S x S square.
TEntityListe Eckstufe(double B, double H, double S)
{
    return Polygon({{S, 0}, {B, 0}, {B, H}, {0, H}, {0, S}, {S, S}}, true);
}

// Contours of arcs only.
TEntityListe NurBoegen(int Art)
{
    TEntityListe l;
    if (Art == 0) { // Reuleaux triangle
        const P2 a{0, 0}, b{30, 0}, c{15, 15 * std::sqrt(3.0)};
        Zug z(a.x, a.y);
        z.Bogen(c.x, c.y, -60, true).Bogen(a.x, a.y, 60, true).Bogen(b.x, b.y, 180, true);
        return std::move(z.L);
    }
    if (Art == 1) { // a bean: two convex arcs and a concave one
        l.push_back(BogenDurch({0, 0}, {20, -12}, {40, 0}));
        l.push_back(BogenDurch({40, 0}, {46, 8}, {38, 14}));
        l.push_back(BogenDurch({38, 14}, {20, 8}, {2, 14}));
        l.push_back(BogenDurch({2, 14}, {-6, 8}, {0, 0}));
        return l;
    }
    // A flower: big convex arcs between small concave ones.
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const double w0 = 2 * Pi * i / n, w1 = 2 * Pi * (i + 0.7) / n, w2 = 2 * Pi * (i + 1) / n;
        const double wm = 2 * Pi * (i + 0.35) / n, wk = 2 * Pi * (i + 0.85) / n;
        l.push_back(BogenDurch({30 * std::cos(w0), 30 * std::sin(w0)}, {36 * std::cos(wm), 36 * std::sin(wm)},
                               {30 * std::cos(w1), 30 * std::sin(w1)}));
        l.push_back(BogenDurch({30 * std::cos(w1), 30 * std::sin(w1)}, {26 * std::cos(wk), 26 * std::sin(wk)},
                               {30 * std::cos(w2), 30 * std::sin(w2)}));
    }
    return l;
}

TEntityListe Pfeil()
{
    return Polygon({{0, 0}, {30, 0}, {30, -5}, {45, 5}, {30, 15}, {30, 10}, {0, 10}}, true);
}

// The corners of a contour: where each element ends, the turn to the next one (degrees, positive
// to the left).
struct Ecke {
    P2 P;
    double Drehung;
    P2 T1; // tangent of the element ending there
    const drawing::TIntDxfEntity* Vor;
    const drawing::TIntDxfEntity* Nach;
};

// The point lies on the offset of the element's line or circle (extended beyond its ends).
bool AufVerlaengerung(const P2& P, const drawing::TIntDxfEntity& E, bool Rechts, double A)
{
    if (E.Art == art::Linie) {
        const P2 a = Anfang(E), t = Tangente(E, false);
        const double links = t.x * (P.y - a.y) - t.y * (P.x - a.x);
        return std::abs(links - (Rechts ? -A : A)) < 0.01;
    }
    const double r = static_cast<double>(E.P2.X);
    const bool ccw = E.Richtung != drawing::richtung::Uhrzeiger;
    const double rs = ccw == Rechts ? r + A : r - A;
    return std::abs(std::hypot(P.x - double(E.P1.X), P.y - double(E.P1.Y)) - std::abs(rs)) < 0.01;
}

std::vector<Ecke> Ecken(const TEntityListe& K)
{
    std::vector<Ecke> e;
    for (std::size_t i = 0; i < K.size(); ++i) {
        const P2 t1 = Tangente(*K[i], true), t2 = Tangente(*K[(i + 1) % K.size()], false);
        e.push_back({Ende(*K[i]), std::atan2(t1.x * t2.y - t1.y * t2.x, t1.x * t2.x + t1.y * t2.y) * 180 / Pi, t1, K[i].get(),
                     K[(i + 1) % K.size()].get()});
    }
    return e;
}

// The reference of one contour and side: distances on a grid, the regions a tool fits into and
// their areas (each boundary cell counted by the fraction its distance says).
class Referenz {
public:
    Referenz(const TEntityListe& K, double A, bool Aussen) : a_(A)
    {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        const auto proben = Proben(K, 0.02);
        for (const P2& p : proben) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        const double rand = A + 4 * h_;
        x0_ = x0 - rand;
        y0_ = y0 - rand;
        nx_ = static_cast<int>((x1 - x0 + 2 * rand) / h_) + 1;
        ny_ = static_cast<int>((y1 - y0 + 2 * rand) / h_) + 1;
        d_.assign(static_cast<std::size_t>(nx_ * ny_), 0);
        std::vector<char> innen(d_.size(), 0);
        // Inside by crossings of each row with the sampled contour.
        for (int j = 0; j < ny_; ++j) {
            const double y = y0_ + (j + 0.5) * h_;
            std::vector<double> xs;
            for (std::size_t i = 0; i < proben.size(); ++i) {
                const P2& p = proben[i];
                const P2& q = proben[(i + 1) % proben.size()];
                if ((p.y > y) != (q.y > y))
                    xs.push_back(p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
                for (int i = std::max(0, static_cast<int>((xs[k] - x0_) / h_)); i < nx_ && x0_ + (i + 0.5) * h_ < xs[k + 1]; ++i)
                    if (x0_ + (i + 0.5) * h_ > xs[k])
                        innen[static_cast<std::size_t>(j * nx_ + i)] = 1;
        }
        for (int j = 0; j < ny_; ++j)
            for (int i = 0; i < nx_; ++i) {
                const std::size_t k = static_cast<std::size_t>(j * nx_ + i);
                const double d = AbstandZuKontur({x0_ + (i + 0.5) * h_, y0_ + (j + 0.5) * h_}, K);
                d_[k] = (innen[k] != 0) == !Aussen ? d : -d;
            }
        // Regions: cells on the offset side whose distance reaches A, joined across neighbours.
        marke_.assign(d_.size(), -1);
        for (std::size_t s = 0; s < d_.size(); ++s) {
            if (marke_[s] >= 0 || d_[s] < A - h_ / 2)
                continue;
            const int m = static_cast<int>(flaechen_.size());
            double f = 0;
            bool frei = false, offen = false;
            std::vector<std::size_t> stapel{s};
            marke_[s] = m;
            while (!stapel.empty()) {
                const std::size_t k = stapel.back();
                stapel.pop_back();
                f += Gewicht(d_[k]);
                frei = frei || d_[k] > A + 2 * h_;
                const int i = static_cast<int>(k % static_cast<std::size_t>(nx_)), j = static_cast<int>(k / static_cast<std::size_t>(nx_));
                offen = offen || i == 0 || j == 0 || i == nx_ - 1 || j == ny_ - 1;
                const int nb[4][2] = {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}};
                for (const auto& n : nb) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= nx_ || n[1] >= ny_)
                        continue;
                    const std::size_t q = static_cast<std::size_t>(n[1] * nx_ + n[0]);
                    if (marke_[q] < 0 && d_[q] >= A - h_ / 2) {
                        marke_[q] = m;
                        stapel.push_back(q);
                    }
                }
            }
            flaechen_.push_back(f * h_ * h_);
            frei_.push_back(frei);
            offen_.push_back(offen);
        }
        gesamt_ = nx_ * ny_ * h_ * h_;
    }

    int Regionen() const { return static_cast<int>(flaechen_.size()); }
    // A region a tool surely fits into (not a sliver of the grid).
    bool Echt(int R) const { return frei_[static_cast<std::size_t>(R)]; }
    bool Offen(int R) const { return offen_[static_cast<std::size_t>(R)]; }
    // The area a loop round region R encloses: the region itself inwards, everything but the
    // region outwards.
    double Flaeche(int R) const
    {
        return Offen(R) ? gesamt_ - flaechen_[static_cast<std::size_t>(R)] : flaechen_[static_cast<std::size_t>(R)];
    }
    // The regions within Weite of the point.
    void RegionenBei(const P2& P, double Weite, std::vector<bool>& Getroffen) const
    {
        const int r = static_cast<int>(std::ceil(Weite / h_));
        const int ci = static_cast<int>((P.x - x0_) / h_), cj = static_cast<int>((P.y - y0_) / h_);
        for (int j = std::max(0, cj - r); j <= std::min(ny_ - 1, cj + r); ++j)
            for (int i = std::max(0, ci - r); i <= std::min(nx_ - 1, ci + r); ++i) {
                const int m = marke_[static_cast<std::size_t>(j * nx_ + i)];
                if (m < 0 || Getroffen[static_cast<std::size_t>(m)])
                    continue;
                const double dx = x0_ + (i + 0.5) * h_ - P.x, dy = y0_ + (j + 0.5) * h_ - P.y;
                if (dx * dx + dy * dy <= Weite * Weite)
                    Getroffen[static_cast<std::size_t>(m)] = true;
            }
    }
    double Raster() const { return h_; }

private:
    double Gewicht(double D) const { return std::clamp((D - a_) / h_ + 0.5, 0.0, 1.0); }
    double a_;
    double h_ = 0.25;
    double x0_ = 0, y0_ = 0;
    int nx_ = 0, ny_ = 0;
    double gesamt_ = 0;
    std::vector<double> d_;
    std::vector<int> marke_;
    std::vector<double> flaechen_;
    std::vector<bool> frei_, offen_;
};

struct Aufgabe {
    std::string Name;
    TEntityListe Kontur;
    double A;
};

// Checks one contour in every variant.
void PruefeAlleVarianten(const Aufgabe& Auf)
{
    const TEntityListe& basis = Auf.Kontur;
    const double a = Auf.A;
    const int n = static_cast<int>(basis.size());
    const bool ccw = Flaeche(basis) > 0;
    for (const bool aussen : {true, false}) {
        const Referenz ref(basis, a, aussen);
        for (const std::uint8_t modus : {std::uint8_t(0), std::uint8_t(1)}) {
            double ersteFlaeche = 0;
            bool erste = true;
            for (const bool umgekehrt : {false, true}) {
                for (int start = 0; start < n; ++start) {
                    const TEntityListe kontur = Gedreht(umgekehrt ? Umgekehrt(basis) : Kopie(basis), start);
                    const bool konturCcw = ccw != umgekehrt;
                    const std::uint8_t seite = aussen == konturCcw ? SeiteRechts : SeiteLinks;
                    std::ostringstream name;
                    name << Auf.Name << " A=" << a << (aussen ? " outwards" : " inwards") << " mode " << int(modus)
                         << (umgekehrt ? " reversed" : "") << " starting at element " << start;
                    const std::string label = name.str();
                    TestUmgebung u;
                    TEntityListenListe split;
                    auto r = BerechneParallelKonturSelectionsListe(u.Umgebung, &kontur, &split, 10, 5, a, 0, 0, seite, true, modus);
                    ASSERT_NE(r, nullptr) << label;
                    const auto ecken = Ecken(kontur);
                    std::vector<bool> imErgebnis(static_cast<std::size_t>(ref.Regionen()), false);
                    std::vector<bool> imSplit(static_cast<std::size_t>(ref.Regionen()), false);
                    if (!r->empty()) {
                        EXPECT_LT(GroessteLuecke(*r, true), 0.001) << label << ": the path is closed";
                        const double f = Flaeche(*r);
                        EXPECT_EQ(f > 0, konturCcw) << label << ": the path keeps the turning sense";
                        double naechster = 1e9, weitester = 0;
                        P2 weitesterPunkt;
                        for (const P2& p : Proben(*r, 0.2)) {
                            const double d = AbstandZuKontur(p, kontur);
                            naechster = std::min(naechster, d);
                            ref.RegionenBei(p, 2 * ref.Raster(), imErgebnis);
                            if (d <= a + 0.01)
                                continue;
                            // Beyond A only on the extension of a corner the mode keeps sharp.
                            bool erlaubt = false;
                            for (const Ecke& e : ecken) {
                                const bool aussenEcke = (e.Drehung > 0) == (seite == SeiteRechts);
                                if (!aussenEcke)
                                    continue;
                                // Within the wedge between the offset normals of the two elements.
                                const double nw = std::atan2(e.T1.y, e.T1.x) * 180 / Pi + (seite == SeiteRechts ? -90 : 90);
                                double rel = std::atan2(p.y - e.P.y, p.x - e.P.x) * 180 / Pi - nw;
                                rel = std::remainder(rel, 360.0);
                                const bool imKeil = (rel * e.Drehung >= 0 && std::abs(rel) <= std::abs(e.Drehung) + 1) ||
                                                    std::abs(rel) < 1;
                                const bool rechts = seite == SeiteRechts;
                                if (!imKeil || !(AufVerlaengerung(p, *e.Vor, rechts, a) || AufVerlaengerung(p, *e.Nach, rechts, a)))
                                    continue;
                                const double w = std::abs(e.Drehung);
                                const double de = std::hypot(p.x - e.P.x, p.y - e.P.y);
                                // A sharp corner of up to 10 degrees reaches about A / cos 5 degrees from the corner
                                // (a little more where the offset of a tight arc meets it).
                                erlaubt = erlaubt || modus == 0 || (w <= 10.5 && de <= 1.005 * a / std::cos(5.25 * Pi / 180) + 0.01);
                            }
                            if (!erlaubt && d > weitester) {
                                weitester = d;
                                weitesterPunkt = p;
                            }
                        }
                        EXPECT_GE(naechster, a - 0.01) << label << ": cuts into the part";
                        EXPECT_EQ(weitester, 0) << label << ": runs away from the contour at (" << weitesterPunkt.x << ", " << weitesterPunkt.y << ")";
                        if (erste) {
                            ersteFlaeche = f;
                            erste = false;
                        } else {
                            EXPECT_NEAR(std::abs(f), std::abs(ersteFlaeche), 0.001 * std::abs(ersteFlaeche) + 0.05)
                                << label << ": the path depends on the start element or the direction";
                        }
                    }
                    for (const auto& s : split)
                        for (const P2& p : Proben(*s, 0.5))
                            ref.RegionenBei(p, a + 2 * ref.Raster(), imSplit);
                    int getroffen = -1;
                    for (int g = 0; g < ref.Regionen(); ++g) {
                        if (!ref.Echt(g))
                            continue;
                        EXPECT_TRUE(imErgebnis[static_cast<std::size_t>(g)] || imSplit[static_cast<std::size_t>(g)])
                            << label << ": region " << g << " of area " << ref.Flaeche(g) << " is lost";
                        if (imErgebnis[static_cast<std::size_t>(g)])
                            getroffen = getroffen == -1 ? g : -2;
                    }
                    EXPECT_NE(getroffen, -2) << label << ": the path runs through more than one region";
                    if (modus == 1 && getroffen >= 0 && !r->empty()) {
                        const double soll = ref.Flaeche(getroffen);
                        EXPECT_NEAR(std::abs(Flaeche(*r)), soll, 0.001 * soll + 0.1)
                            << label << ": the corner-arc path encloses another area than the round offset";
                    }
                    if (getroffen == -1) {
                        bool echte = false;
                        for (int g = 0; g < ref.Regionen(); ++g)
                            echte = echte || ref.Echt(g);
                        EXPECT_FALSE(echte && r->empty() && split.empty()) << label << ": nothing where the tool fits";
                    }
                }
            }
        }
    }
}

std::vector<Aufgabe> Familien()
{
    std::vector<Aufgabe> f;
    for (const double sweep : {120.0, 180.0, 220.0, 252.0, 300.0})
        f.push_back({"round notch " + std::to_string(int(sweep)), RundeKerbe(50, 30, 5, sweep), 5});
    f.push_back({"round notch of radius 4.5", RundeKerbe(40, 25, 4.5, 180), 5});
    for (const double w : {0.5, 1.0, 3.0, 5.4, 6.6, 9.0})
        f.push_back({"slot " + std::to_string(w), Schlitz(50, 30, w, 10), 3});
    // At 7 the round corner touches the offset of the outer arc where it ends.
    for (const double a : {2.0, 4.0, 6.0, 7.0})
        f.push_back({"C shape", CForm(20, 10, 60), a});
    for (const double w : {4.0, 8.0, 12.0})
        f.push_back({"dumbbell " + std::to_string(w), Hantel(10, 40, w), 5});
    for (const double w : {2.0, 5.0, 8.0})
        f.push_back({"rooms and neck " + std::to_string(w), Raeume(w), 3});
    f.push_back({"cavity with a narrow mouth", Hohlraum(3), 2});
    f.push_back({"cavity with a wide mouth", Hohlraum(8), 2});
    for (const int art : {0, 1, 2})
        for (const double a : {2.0, 5.0})
            f.push_back({"arcs only " + std::to_string(art), NurBoegen(art), a});
    for (const double a : {2.0, 5.0, 6.0})
        f.push_back({"stair", Treppe(2, 5), a});
    f.push_back({"long stair", Treppe(4, 3), 2});
    f.push_back({"corner step 1", Eckstufe(60, 41, 1), 2});
    for (const double a : {5.0, 8.0})
        f.push_back({"corner step 3", Eckstufe(60, 43, 3), a});
    f.push_back({"arrow", Pfeil(), 2.1});
    std::mt19937 zufall(38);
    for (int i = 0; i < 9; ++i)
        f.push_back({"random star " + std::to_string(i), ZufallsKontur(zufall), i % 3 == 2 ? 9.0 : i % 3 == 1 ? 5.0 : 2.0});
    return f;
}

class OffsetFamilien : public ::testing::TestWithParam<int> {};

TEST_P(OffsetFamilien, ClosedClearAtDistanceAndNothingLostWhateverTheStart)
{
    static const std::vector<Aufgabe> familien = Familien();
    const Aufgabe& auf = familien[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(auf.Name);
    PruefeAlleVarianten(auf);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OffsetFamilien, ::testing::Range(0, static_cast<int>(Familien().size())));

TEST(OffsetPassage, ExactlyAsWideAsTheToolJoinsBothRegionsWhateverTheStart)
{
    // The bar is exactly 2A wide: the tool runs along its middle to the other disc and back.
    const TEntityListe basis = Hantel(10, 40, 10);
    double erste = 0;
    for (int start = 0; start < 4; ++start) {
        TestUmgebung u;
        TEntityListenListe split;
        const TEntityListe k = Gedreht(basis, start);
        auto r = BerechneParallelKonturSelectionsListe(u.Umgebung, &k, &split, 10, 5, 5, 0, 0, SeiteLinks, true, 1);
        ASSERT_NE(r, nullptr);
        ASSERT_FALSE(r->empty());
        EXPECT_LT(GroessteLuecke(*r, true), 0.001) << "start " << start;
        double xMin = 1e9, xMax = -1e9;
        for (const P2& p : Proben(*r, 0.5)) {
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
        }
        EXPECT_LT(xMin, -4.9) << "start " << start;
        EXPECT_GT(xMax, 44.9) << "start " << start;
        EXPECT_TRUE(split.empty()) << "start " << start;
        if (start == 0)
            erste = Flaeche(*r);
        EXPECT_NEAR(Flaeche(*r), erste, 0.01) << "start " << start;
    }
}

// The closed chains of lines and arcs among the elements of a drawing, chained end to start.
std::vector<TEntityListe> GeschlosseneKetten(const TEntityListe& Elemente)
{
    std::vector<const drawing::TIntDxfEntity*> frei;
    for (const auto& e : Elemente)
        if (e->Art == art::Linie || (e->Art == art::Bogen && e->P2.X > 0))
            frei.push_back(e.get());
    std::vector<TEntityListe> ketten;
    std::vector<bool> benutzt(frei.size(), false);
    auto nah = [](const P2& a, const P2& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-3; };
    for (std::size_t s = 0; s < frei.size(); ++s) {
        if (benutzt[s])
            continue;
        TEntityListe kette;
        kette.push_back(drawing::KopiereDxfEntity(*frei[s]));
        benutzt[s] = true;
        while (!nah(Ende(*kette.back()), Anfang(*kette.front()))) {
            bool weiter = false;
            for (std::size_t k = 0; k < frei.size() && !weiter; ++k) {
                if (benutzt[k])
                    continue;
                if (nah(Anfang(*frei[k]), Ende(*kette.back()))) {
                    kette.push_back(drawing::KopiereDxfEntity(*frei[k]));
                } else if (nah(Ende(*frei[k]), Ende(*kette.back()))) {
                    TEntityListe eins;
                    eins.push_back(drawing::KopiereDxfEntity(*frei[k]));
                    kette.push_back(std::move(Umgekehrt(eins).front()));
                } else {
                    continue;
                }
                benutzt[k] = true;
                weiter = true;
            }
            if (!weiter)
                break;
        }
        if (kette.size() > 1 && nah(Ende(*kette.back()), Anfang(*kette.front())))
            ketten.push_back(std::move(kette));
    }
    return ketten;
}

// Whether the chain, sampled, crosses itself.
bool KreuztSich(const TEntityListe& K)
{
    const auto p = Proben(K, 0.25);
    const std::size_t n = p.size();
    auto kreuz = [](const P2& o, const P2& a, const P2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            const P2 &a = p[i], &b = p[(i + 1) % n], &c = p[j], &d = p[(j + 1) % n];
            if (kreuz(a, b, c) * kreuz(a, b, d) < -1e-12 && kreuz(c, d, a) * kreuz(c, d, b) < -1e-12)
                return true;
        }
    return false;
}

TEST(OffsetDrawings, ClosedContoursOfTheFixtureDrawings)
{
    int geprueft = 0;
    for (const char* datei : {"dxf/alle_arten.dxf"}) {
        std::ifstream f(veltocam::testing::fixturePath(datei), std::ios::binary);
        ASSERT_TRUE(f) << datei;
        drawing::TDxf z;
        z.LoadFromStream(f);
        for (auto& kette : GeschlosseneKetten(z.Elemente)) {
            if (KreuztSich(kette))
                continue; // a bow tie has no inside to offset
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (const P2& p : Proben(kette, 0.5)) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            if (Flaeche(kette) < 0)
                kette = Umgekehrt(kette);
            const double a = std::max(0.5, std::min(x1 - x0, y1 - y0) / 8);
            PruefeAlleVarianten({std::string(datei) + " chain " + std::to_string(geprueft), std::move(kette), a});
            ++geprueft;
        }
    }
    EXPECT_GT(geprueft, 0);
}

} // namespace
} // namespace veltocam::toolpath

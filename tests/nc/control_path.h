#pragma once

// The path of the tool centre a compensating control makes of a program read back: every
// compensated move offset by the tool radius to its side, the offsets joined where they meet
// (cut back to their crossing in a concave turn, an arc about the programmed point in a convex
// one; a turn of at most 0.05 radians gets neither, the next move running on from where the last
// one ended, as LinuxCNC does); compensation starts with a line to the end point offset across that line and ends with
// a line from the last offset point to the programmed end. The path is sampled densely, so that
// the checks can measure it against the contour: no point of the tool inside the part, no wall
// left farther than a tolerance from the tool. Moves above the part cut nothing: they are kept
// apart from the moves at depth.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/records.h"
#include "toolpath/cnc_types.h"

namespace veltocam::nc::test {

struct TP {
    double X = 0, Y = 0;
};

inline double Abstand(const TP& A, const TP& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

// A line or arc in its direction of travel.
struct TZug {
    TP A, E;
    TP M;           // centre of an arc
    int Dreh = 0;   // 0 line, 1 counter-clockwise, -1 clockwise
    double R = 0;
    double W1 = 0;  // start angle (radians) of an arc
    double Sweep = 0; // signed sweep (radians)
};

inline TZug ZugAus(const drawing::TIntDxfEntity& El)
{
    TZug z;
    if (El.Art == drawing::entity_art::Linie) {
        const bool r = El.Richtung == drawing::richtung::Rueckwaerts;
        z.A = {double(r ? El.P2.X : El.P1.X), double(r ? El.P2.Y : El.P1.Y)};
        z.E = {double(r ? El.P1.X : El.P2.X), double(r ? El.P1.Y : El.P2.Y)};
        return z;
    }
    const bool cw = El.Richtung == drawing::richtung::Uhrzeiger;
    z.M = {double(El.P1.X), double(El.P1.Y)};
    z.R = double(El.P2.X);
    double sweep = double(El.Art == drawing::entity_art::Kreis ? 360 : drawing::BogenOeffnungswinkel(El.P2.Y, El.P2.Z));
    if (sweep < 1e-9)
        sweep = 360;
    const double a1 = double(cw ? El.P2.Z : El.P2.Y) * M_PI / 180;
    z.Dreh = cw ? -1 : 1;
    z.W1 = a1;
    z.Sweep = z.Dreh * sweep * M_PI / 180;
    z.A = {z.M.X + z.R * std::cos(a1), z.M.Y + z.R * std::sin(a1)};
    z.E = {z.M.X + z.R * std::cos(a1 + z.Sweep), z.M.Y + z.R * std::sin(a1 + z.Sweep)};
    return z;
}

inline TP Tangente(const TZug& Z, bool Ende)
{
    if (Z.Dreh == 0) {
        const double l = Abstand(Z.A, Z.E);
        return {(Z.E.X - Z.A.X) / l, (Z.E.Y - Z.A.Y) / l};
    }
    const TP p = Ende ? Z.E : Z.A;
    return {-Z.Dreh * (p.Y - Z.M.Y) / Z.R, Z.Dreh * (p.X - Z.M.X) / Z.R};
}

// Points of the move every Schritt mm or closer, both ends included.
inline std::vector<TP> Punkte(const TZug& Z, double Schritt = 0.05)
{
    std::vector<TP> p;
    const double l = Z.Dreh == 0 ? Abstand(Z.A, Z.E) : std::fabs(Z.Sweep) * Z.R;
    const int n = std::max(1, int(std::ceil(l / Schritt)));
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        if (Z.Dreh == 0)
            p.push_back({Z.A.X + t * (Z.E.X - Z.A.X), Z.A.Y + t * (Z.E.Y - Z.A.Y)});
        else
            p.push_back({Z.M.X + Z.R * std::cos(Z.W1 + t * Z.Sweep), Z.M.Y + Z.R * std::sin(Z.W1 + t * Z.Sweep)});
    }
    return p;
}

// The move offset by R to the left (Seite 1) or right (-1); false where an arc's offset has no radius.
inline bool Versetzt(const TZug& Z, double R, int Seite, TZug& O)
{
    O = Z;
    if (Z.Dreh == 0) {
        const TP t = Tangente(Z, false);
        const TP v{-t.Y * Seite * R, t.X * Seite * R};
        O.A = {Z.A.X + v.X, Z.A.Y + v.Y};
        O.E = {Z.E.X + v.X, Z.E.Y + v.Y};
        return true;
    }
    O.R = Z.R - Seite * Z.Dreh * R;
    if (O.R < 1e-3)
        return false;
    O.A = {Z.M.X + O.R * std::cos(Z.W1), Z.M.Y + O.R * std::sin(Z.W1)};
    O.E = {Z.M.X + O.R * std::cos(Z.W1 + Z.Sweep), Z.M.Y + O.R * std::sin(Z.W1 + Z.Sweep)};
    return true;
}

inline bool Schnitt(const TP& A, const TP& B, const TP& C, const TP& D, TP& S)
{
    const double rx = B.X - A.X, ry = B.Y - A.Y, sx = D.X - C.X, sy = D.Y - C.Y;
    const double n = rx * sy - ry * sx;
    if (std::fabs(n) < 1e-15)
        return false;
    const double t = ((C.X - A.X) * sy - (C.Y - A.Y) * sx) / n;
    const double u = ((C.X - A.X) * ry - (C.Y - A.Y) * rx) / n;
    if (t < -1e-12 || t > 1 + 1e-12 || u < -1e-12 || u > 1 + 1e-12)
        return false;
    S = {A.X + t * rx, A.Y + t * ry};
    return true;
}

struct TSteuerungsBahn {
    std::vector<TP> Punkte;       // the tool centre, in order
    std::vector<char> Luft;       // per point: on a move above the part
    std::vector<TP> Eintauchen;   // where the tool plunges
    std::vector<std::string> Fehler; // moves the control refuses
};

// The tool-centre path a control makes of the elements read back (rapids and plunges as the
// reader gives them), with the tool radius R; moves that start and end above Oberkante are
// marked as cutting nothing. Rapids are taken as made at a safe height and left out, unless
// MitEilgaengen: then they are moves like any other (made without compensation).
inline TSteuerungsBahn SteuerungsBahn(const drawing::TEntityListe& Gelesen, double R, double Oberkante = 1e300,
                                      bool MitEilgaengen = false)
{
    namespace ct = drawing::cnc_entity_type;
    TSteuerungsBahn b;
    std::vector<TP> offen;  // the last compensated piece, still to be cut back by the next
    TZug offenZug{};        // the programmed move of that piece
    bool offenLuft = false; // that move runs above the part
    int seite = 0;          // compensation of the open piece
    // The open piece is a line that runs on from where the one before ended, off the offset of its
    // programmed move (offenVersatz), which a turn towards the tool is measured on.
    bool offenWeiter = false;
    TZug offenVersatz{};
    bool an = false;
    const auto anfuegen = [&](const std::vector<TP>& P, bool Luft) {
        b.Punkte.insert(b.Punkte.end(), P.begin(), P.end());
        b.Luft.insert(b.Luft.end(), P.size(), Luft ? 1 : 0);
    };
    const auto abschliessen = [&] {
        anfuegen(offen, offenLuft);
        offen.clear();
    };
    for (const auto& el : Gelesen) {
        const int typ = el->Typ;
        if (typ == ct::Bohrung) {
            // Under compensation the tool goes down where the control holds it: beside the
            // programmed point, where the offset it moves on ends.
            if (an && !offen.empty())
                b.Eintauchen.push_back(offen.back());
            else
                b.Eintauchen.push_back({double(el->P1.X), double(el->P1.Y)});
            continue;
        }
        const bool eilgang = MitEilgaengen && !an && typ >= ct::EilgangG40 && typ <= ct::EilgangM1;
        const bool linie = typ == ct::LinieG40 || typ == ct::LinieG41 || typ == ct::LinieG42 || eilgang;
        const bool bogen = typ == ct::BogenG2G40 || typ == ct::BogenG3G40 || typ == ct::BogenG2G41 ||
                           typ == ct::BogenG3G41 || typ == ct::BogenG2G42 || typ == ct::BogenG3G42;
        if (!linie && !bogen)
            continue; // rapids at safe height
        const int s = eilgang                                                                 ? 0
                      : (typ == ct::LinieG41 || typ == ct::BogenG2G41 || typ == ct::BogenG3G41)   ? 1
                      : (typ == ct::LinieG42 || typ == ct::BogenG2G42 || typ == ct::BogenG3G42) ? -1
                                                                                                : 0;
        const TZug z = ZugAus(*el);
        drawing::Extended z1 = 0, z2 = 0;
        drawing::EntityStartZ(*el, z1);
        drawing::EntityEndZ(*el, z2);
        const bool luft = double(z1) > Oberkante + 1e-6 && double(z2) > Oberkante + 1e-6;
        if (s == 0) {
            if (an) { // the line that ends compensation: from the last offset point to the programmed end
                abschliessen();
                an = false;
                TZug l;
                l.A = b.Punkte.back();
                l.E = z.E;
                if (bogen)
                    b.Fehler.push_back("compensation ended on an arc");
                anfuegen(Punkte(l), luft);
                continue;
            }
            anfuegen(Punkte(z), luft);
            continue;
        }
        if (!an) { // the line that starts compensation
            if (bogen) {
                b.Fehler.push_back("compensation started on an arc");
                return b;
            }
            if (Abstand(z.A, z.E) <= R)
                b.Fehler.push_back("compensation entry not longer than the radius");
            const TP t = Tangente(z, false);
            TZug l;
            l.A = z.A;
            l.E = {z.E.X - t.Y * s * R, z.E.Y + t.X * s * R};
            offen = Punkte(l);
            offenZug = z;
            offenLuft = luft;
            seite = s;
            an = true;
            offenWeiter = false;
            continue;
        }
        TZug o;
        if (!Versetzt(z, R, s, o)) {
            b.Fehler.push_back("arc whose offset has no radius");
            return b;
        }
        std::vector<TP> neu = Punkte(o);
        bool weiter = false;
        const TP t1 = Tangente(offenZug, true), t2 = Tangente(z, false);
        const double kreuz = t1.X * t2.Y - t1.Y * t2.X;
        const double drehung = seite * std::atan2(kreuz, t1.X * t2.X + t1.Y * t2.Y);
        if (Abstand(offen.back(), neu.front()) < 1e-4) {
            // tangent: the offsets meet
        } else if (std::fabs(drehung) <= 0.05) {
            // a turn this small is no corner (LinuxCNC's TOLERANCE_CONCAVE_CORNER): the move runs on
            // from where the last one ended, backwards where it is that short
            TZug l;
            l.A = offen.back();
            l.E = z.Dreh == 0 ? neu.back() : neu.front();
            if (z.Dreh == 0) {
                neu = Punkte(l);
                weiter = true;
            } else {
                const auto p = Punkte(l);
                offen.insert(offen.end(), p.begin(), p.end());
            }
        } else if (seite * kreuz < 0 || (std::fabs(kreuz) < 1e-9 && t1.X * t2.X + t1.Y * t2.Y > 0)) {
            // convex: an arc about the programmed point
            TZug bogenUm;
            bogenUm.M = z.A;
            bogenUm.R = R;
            bogenUm.Dreh = -seite;
            bogenUm.W1 = std::atan2(offen.back().Y - z.A.Y, offen.back().X - z.A.X);
            double w2 = std::atan2(neu.front().Y - z.A.Y, neu.front().X - z.A.X);
            double sw = w2 - bogenUm.W1;
            while (bogenUm.Dreh * sw < 0)
                sw += bogenUm.Dreh * 2 * M_PI;
            bogenUm.Sweep = sw;
            const auto p = Punkte(bogenUm);
            offen.insert(offen.end(), p.begin(), p.end());
        } else {
            // concave: both offsets end at their crossing nearest to the programmed point; after a
            // line that ran on from the end of the one before, LinuxCNC finds the crossing on the
            // offset of that line as programmed and moves the line's end there: the tool runs
            // straight from where it came onto the line, which must not turn back
            const std::vector<TP> traeger = offenWeiter ? std::vector<TP>{offenVersatz.A, offenVersatz.E} : offen;
            const TP von = offen.front();
            const TP richtung = Tangente(offenZug, true);
            bool gefunden = false;
            for (std::size_t i = traeger.size() - 1; i > 0 && !gefunden; --i)
                for (std::size_t j = 0; j + 1 < neu.size() && !gefunden; ++j) {
                    TP x;
                    if (!Schnitt(traeger[i - 1], traeger[i], neu[j], neu[j + 1], x))
                        continue;
                    if (offenWeiter) {
                        if ((x.X - von.X) * richtung.X + (x.Y - von.Y) * richtung.Y < 0)
                            continue;
                        TZug l;
                        l.A = von;
                        l.E = x;
                        offen = Punkte(l);
                    } else {
                        offen.resize(i);
                        offen.push_back(x);
                    }
                    neu.erase(neu.begin(), neu.begin() + static_cast<std::ptrdiff_t>(j + 1));
                    neu.insert(neu.begin(), x);
                    gefunden = true;
                }
            if (!gefunden) {
                b.Fehler.push_back("concave corner cannot be reached");
                return b;
            }
        }
        abschliessen();
        offen = std::move(neu);
        offenZug = z;
        offenLuft = luft;
        offenWeiter = weiter;
        offenVersatz = o;
        seite = s;
    }
    abschliessen();
    return b;
}

inline double StreckenAbstand(const TP& P, const TP& A, const TP& B)
{
    const double dx = B.X - A.X, dy = B.Y - A.Y, l = dx * dx + dy * dy;
    double t = l > 0 ? ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / l : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(P.X - A.X - t * dx, P.Y - A.Y - t * dy);
}

// Distances to a polyline, found through a grid of its pieces: the checks measure thousands of
// points against thousands of pieces. With Luft, only the pieces between points at depth count.
// The grid is one flat table (cells of Kante mm, each listing the pieces whose box touches it);
// a query looks at rings of cells round its own until no nearer piece can remain.
class TZugNaehe {
public:
    TZugNaehe(const std::vector<TP>& Z, const std::vector<char>* Luft = nullptr) : Zug(Z)
    {
        std::vector<std::size_t> stuecke;
        for (std::size_t i = 0; i + 1 < Z.size(); ++i)
            if (Luft == nullptr || ((*Luft)[i] == 0 && (*Luft)[i + 1] == 0))
                stuecke.push_back(i);
        if (stuecke.empty())
            return;
        double x1 = -1e300, y1 = -1e300;
        for (const std::size_t i : stuecke)
            for (const TP& p : {Z[i], Z[i + 1]}) {
                X0 = std::min(X0, p.X);
                Y0 = std::min(Y0, p.Y);
                x1 = std::max(x1, p.X);
                y1 = std::max(y1, p.Y);
            }
        // at most some four million cells, however far the pieces spread
        Kante = std::max(1.0, std::sqrt((x1 - X0 + 1) * (y1 - Y0 + 1) / 4e6));
        NX = Zelle(x1 - X0) + 1;
        NY = Zelle(y1 - Y0) + 1;
        Anfang.assign(static_cast<std::size_t>(NX * NY) + 1, 0);
        const auto jedeZelle = [&](std::size_t i, auto&& Tun) {
            const TP& a = Z[i];
            const TP& b = Z[i + 1];
            for (long x = Zelle(std::min(a.X, b.X) - X0); x <= Zelle(std::max(a.X, b.X) - X0); ++x)
                for (long y = Zelle(std::min(a.Y, b.Y) - Y0); y <= Zelle(std::max(a.Y, b.Y) - Y0); ++y)
                    Tun(static_cast<std::size_t>(y * NX + x));
        };
        for (const std::size_t i : stuecke)
            jedeZelle(i, [&](std::size_t z) { ++Anfang[z + 1]; });
        for (std::size_t z = 1; z < Anfang.size(); ++z)
            Anfang[z] += Anfang[z - 1];
        Stuecke.resize(Anfang.back());
        std::vector<std::size_t> frei(Anfang.begin(), Anfang.end() - 1);
        for (const std::size_t i : stuecke)
            jedeZelle(i, [&](std::size_t z) { Stuecke[frei[z]++] = i; });
    }

    // The distance of P from the polyline; with Bis, any value above Bis where it is farther.
    double Abstand(const TP& P, double Bis = 1e300) const
    {
        if (Zug.size() == 1)
            return veltocam::nc::test::Abstand(P, Zug[0]);
        if (Stuecke.empty())
            return 1e300;
        double d2 = 1e300; // the squared distance found so far
        const long cx = Zelle(P.X - X0), cy = Zelle(P.Y - Y0);
        // After the rings 0 .. k every piece nearer than k cells has been measured.
        for (long k = 0; (k == 0 || d2 > (k - 1) * Kante * ((k - 1) * Kante)) && (k - 1) * Kante <= Bis; ++k) {
            for (long x = cx - k; x <= cx + k; ++x) {
                if (x < 0 || x >= NX)
                    continue;
                for (long y = cy - k; y <= cy + k; y += (x == cx - k || x == cx + k) ? 1 : 2 * k) {
                    if (y < 0 || y >= NY || ZellenAbstand2(P, x, y) >= d2)
                        continue; // no piece of the cell can be nearer than the one found
                    const std::size_t z = static_cast<std::size_t>(y * NX + x);
                    for (std::size_t j = Anfang[z]; j < Anfang[z + 1]; ++j)
                        d2 = std::min(d2, StreckenAbstand2(P, Zug[Stuecke[j]], Zug[Stuecke[j] + 1]));
                }
            }
            if (cx - k <= 0 && cy - k <= 0 && cx + k >= NX - 1 && cy + k >= NY - 1)
                break; // the whole grid is searched
        }
        return std::sqrt(d2);
    }

private:
    static double StreckenAbstand2(const TP& P, const TP& A, const TP& B)
    {
        const double dx = B.X - A.X, dy = B.Y - A.Y, l = dx * dx + dy * dy;
        double t = l > 0 ? ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / l : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = P.X - A.X - t * dx, ey = P.Y - A.Y - t * dy;
        return ex * ex + ey * ey;
    }
    // The squared distance from P to the square of a cell.
    double ZellenAbstand2(const TP& P, long X, long Y) const
    {
        const double x0 = X0 + X * Kante, y0 = Y0 + Y * Kante;
        const double dx = std::max({0.0, x0 - P.X, P.X - (x0 + Kante)});
        const double dy = std::max({0.0, y0 - P.Y, P.Y - (y0 + Kante)});
        return dx * dx + dy * dy;
    }
    long Zelle(double V) const { return static_cast<long>(std::floor(V / Kante)); }
    const std::vector<TP>& Zug;
    double Kante = 1.0; // cell size, mm
    double X0 = 1e300, Y0 = 1e300;
    long NX = 0, NY = 0;
    std::vector<std::size_t> Anfang;  // per cell the first of its pieces in Stuecke, and the end
    std::vector<std::size_t> Stuecke; // the pieces (index of their first point) cell by cell
};

// Whether points lie inside one polygon (a ray to the right crosses its edges an odd number of
// times); the edges are sorted into bands of height Kante, so that a point looks only at the
// edges of its band (every edge its ray can cross lies there).
class TPolygonInnen {
public:
    explicit TPolygonInnen(const std::vector<TP>& Poly) : Poly(Poly)
    {
        if (Poly.empty())
            return;
        double y1 = -1e300;
        for (const TP& p : Poly) {
            Y0 = std::min(Y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
        Kante = std::max(1.0, (y1 - Y0 + 1) / 1e6);
        Baender.resize(static_cast<std::size_t>(Band(y1)) + 1);
        for (std::size_t i = 0, j = Poly.size() - 1; i < Poly.size(); j = i++)
            for (long b = Band(std::min(Poly[i].Y, Poly[j].Y)); b <= Band(std::max(Poly[i].Y, Poly[j].Y)); ++b)
                Baender[static_cast<std::size_t>(b)].push_back({i, j});
    }

    bool Innen(const TP& P) const
    {
        if (Poly.empty() || P.Y < Y0)
            return false;
        const long b = Band(P.Y);
        if (b >= static_cast<long>(Baender.size()))
            return false;
        bool innen = false;
        for (const auto& [i, j] : Baender[static_cast<std::size_t>(b)])
            if ((Poly[i].Y > P.Y) != (Poly[j].Y > P.Y) &&
                P.X < (Poly[j].X - Poly[i].X) * (P.Y - Poly[i].Y) / (Poly[j].Y - Poly[i].Y) + Poly[i].X)
                innen = !innen;
        return innen;
    }

private:
    long Band(double Y) const { return static_cast<long>(std::floor((Y - Y0) / Kante)); }
    const std::vector<TP>& Poly;
    double Kante = 1.0;
    double Y0 = 1e300;
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> Baender;
};

// A point of the wall and the direction from it towards the tool.
struct TWandPunkt {
    TP P, N;
};

// The points of a closed contour with their directions towards the tool (left of the travel for
// Seite 1, right for -1).
inline std::vector<TWandPunkt> WandPunkte(const drawing::TEntityListe& Kontur, int Seite)
{
    std::vector<TWandPunkt> w;
    for (const auto& e : Kontur) {
        const TZug z = ZugAus(*e);
        for (const TP& p : Punkte(z)) {
            TP t = Tangente(z, false);
            if (z.Dreh != 0)
                t = {-z.Dreh * (p.Y - z.M.Y) / z.R, z.Dreh * (p.X - z.M.X) / z.R};
            w.push_back({p, {-t.Y * Seite, t.X * Seite}});
        }
    }
    return w;
}

// No point of the tool (radius R about the path at depth) inside the part: the tool centre keeps R - 0.01 from
// the wall and stays on the side of the tool. Every wall point the tool can touch without cutting
// into the part lies within R + Rest of the tool centre (Rest 0.01 unless an arc the program made
// larger than drawn may leave a little more at its ends).
inline void PruefeBahn(const TSteuerungsBahn& B, const drawing::TEntityListe& Kontur, int Seite, double R,
                       double Rest = 0.01)
{
    EXPECT_TRUE(B.Fehler.empty()) << (B.Fehler.empty() ? "" : B.Fehler.front());
    ASSERT_FALSE(B.Punkte.empty());
    const std::vector<TWandPunkt> wand = WandPunkte(Kontur, Seite);
    std::vector<TP> poly;
    double flaeche = 0;
    for (const auto& w : wand)
        poly.push_back(w.P);
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        flaeche += poly[j].X * poly[i].Y - poly[i].X * poly[j].Y;
    const bool innen = (flaeche > 0) == (Seite == 1);
    std::vector<TP> alle;
    for (std::size_t i = 0; i < B.Punkte.size(); ++i)
        if (B.Luft[i] == 0)
            alle.push_back(B.Punkte[i]);
    alle.insert(alle.end(), B.Eintauchen.begin(), B.Eintauchen.end());
    const TZugNaehe wandNaehe(poly);
    const TPolygonInnen imTeil(poly);
    int verletzt = 0;
    for (const TP& p : alle) {
        const double d = wandNaehe.Abstand(p);
        if ((d < R - 0.01 || imTeil.Innen(p) != innen) && verletzt++ < 3)
            ADD_FAILURE() << "tool in the part at " << p.X << " " << p.Y << " (" << d << " from the wall)";
    }
    const TZugNaehe bahnNaehe(B.Punkte, &B.Luft);
    int stehen = 0;
    for (const TWandPunkt& w : wand) {
        const TP q{w.P.X + R * w.N.X, w.P.Y + R * w.N.Y};
        if (wandNaehe.Abstand(q) < R - 0.01)
            continue; // a corner the tool cannot reach into
        const double d = bahnNaehe.Abstand(w.P);
        if (d > R + Rest && stehen++ < 3)
            ADD_FAILURE() << "wall left at " << w.P.X << " " << w.P.Y << " (" << d - R << " beyond the tool)";
    }
}

} // namespace veltocam::nc::test

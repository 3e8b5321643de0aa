// The sweep's oracle: measures a tool-centre path, as a foreign interpreter (LinuxCNC's rs274)
// gives it in its canonical calls, against the drawn contours a job picked. Its geometry is its
// own and uses the standard library only, so that it proves or disproves the program's checks
// instead of repeating them.
//
// Input (stdin), one case after the other:
//   case ID
//   top Z                        moves above Z cut nothing
//   tool NR DIAMETER             the tool table (one line a tool)
//   canon FILE                   rs274's output for the program
//   contour K keep in|out adjust RMAX radius R skipwall 0|1 [parent P]   (R: radius of the contour's tool)
//     L X1 Y1 X2 Y2              a line
//     A CX CY R A0 SWEEP         an arc from angle A0 (radians) by SWEEP (signed, counter-clockwise > 0)
//   endcontour
//   stretch K X1 Y1 XW YW X2 Y2  a stretch of wall a warning names as left standing
//   endcase
// "keep" is the side of the contour the cut keeps (in: a part cut from outside; out: a pocket or
// hole). With "adjust RMAX", concave arcs below RMAX may have been widened as the user allowed:
// their walls are not asked for. With skipwall 1 the contour was left out (or is not picked): its wall
// is not asked for. A contour inside another (a hole in a part, an island in a pocket) names it as
// parent: the side it keeps lies within its parent's own (a hole keeps nothing outside its part, a
// part nothing in its holes). A pocket or hole keeps nothing inside another pocket or hole.
//
// Output, one line per contour:
//   R ID K PEN PX PY PZ LINE WALL WX WY WALLPTS MOVES TOOLDIA DEPTH DX DY DZ DLINE
// PEN: how far the tool reaches across the contour onto the side it keeps (mm; <= 0: never), at
// (PX, PY, PZ) on the move of NC line LINE; WALL: the widest gap between the tool and a wall the
// tool can touch without cutting the part (unwarned), at (WX, WY), over WALLPTS sample points;
// MOVES: feed moves below the top; TOOLDIA: the diameter of the contour's tool. DEPTH: how deep the
// tool cuts into the contour counted from its line alone, at (DX, DY, DZ) on NC line DLINE: for a
// part (keep in) the tool's radius plus the distance its centre stands inside, however far, or
// less the distance where the centre stands outside; for a pocket or hole (keep out) the radius
// less the distance from the line from either side, only where the tool comes within its radius of
// the line (-99: never).
// Programs in inches (G20: rs274 then reports its moves in inches) are measured in millimetres.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

struct P2 {
    double x = 0, y = 0;
};

double Len(P2 a, P2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Elem {
    bool arc = false;
    P2 a, b;          // line ends; arc start and end
    P2 c;             // arc centre
    double r = 0, a0 = 0, sw = 0;
    double length() const { return arc ? std::fabs(sw) * r : Len(a, b); }
    P2 at(double t) const
    {
        if (!arc)
            return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        const double w = a0 + t * sw;
        return {c.x + r * std::cos(w), c.y + r * std::sin(w)};
    }
    // unit tangent in the direction of travel
    P2 tangent(double t) const
    {
        if (!arc) {
            const double l = Len(a, b);
            return {(b.x - a.x) / l, (b.y - a.y) / l};
        }
        const double w = a0 + t * sw;
        const double s = sw > 0 ? 1 : -1;
        return {-s * std::sin(w), s * std::cos(w)};
    }
    void finish()
    {
        if (arc) {
            a = at(0);
            b = at(1);
        }
    }
};

// distance from p to the element
double Dist(const Elem& e, P2 p)
{
    if (!e.arc) {
        const double dx = e.b.x - e.a.x, dy = e.b.y - e.a.y, l = dx * dx + dy * dy;
        double t = l > 0 ? ((p.x - e.a.x) * dx + (p.y - e.a.y) * dy) / l : 0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(p.x - e.a.x - t * dx, p.y - e.a.y - t * dy);
    }
    const double w = std::atan2(p.y - e.c.y, p.x - e.c.x);
    // is w within the sweep?
    double rel = e.sw > 0 ? w - e.a0 : e.a0 - w;
    rel = std::fmod(rel, 2 * Pi);
    if (rel < 0)
        rel += 2 * Pi;
    if (rel <= std::fabs(e.sw) + 1e-12)
        return std::fabs(Len(p, e.c) - e.r);
    return std::min(Len(p, e.a), Len(p, e.b));
}

struct Box {
    double x0, y0, x1, y1;
};

Box BoxOf(const Elem& e)
{
    Box b{std::min(e.a.x, e.b.x), std::min(e.a.y, e.b.y), std::max(e.a.x, e.b.x), std::max(e.a.y, e.b.y)};
    if (e.arc)
        for (int k = -8; k <= 8; ++k) {
            const double w = k * Pi / 2;
            double rel = e.sw > 0 ? w - e.a0 : e.a0 - w;
            rel = std::fmod(rel, 2 * Pi);
            if (rel < 0)
                rel += 2 * Pi;
            if (rel <= std::fabs(e.sw)) {
                const P2 q{e.c.x + e.r * std::cos(w), e.c.y + e.r * std::sin(w)};
                b.x0 = std::min(b.x0, q.x);
                b.y0 = std::min(b.y0, q.y);
                b.x1 = std::max(b.x1, q.x);
                b.y1 = std::max(b.y1, q.y);
            }
        }
    return b;
}

// A closed drawn contour with its side kept, a grid of its elements for distances and the
// bands of its polygon for the inside test.
struct Contour {
    int id = 0;
    bool keepIn = true;
    double adjust = 0;
    double radius = -1; // of the tool the contour was picked for (-1: the program's)
    bool skipWall = false;
    int parentId = -1;
    const Contour* parent = nullptr;
    std::vector<const Contour*> children; // the contours that name it as parent
    std::vector<const Contour*> others;   // for a pocket or hole: the other pockets and holes beside it
    std::vector<Elem> el;
    std::vector<std::pair<P2, P2>> stretches; // (start, end) with a middle point kept apart
    std::vector<P2> stretchMid;

    static constexpr double Cell = 2.0;
    std::unordered_map<long long, std::vector<int>> grid;
    long gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
    std::vector<P2> poly;
    double bandY0 = 0, bandH = 1;
    std::vector<std::vector<int>> bands;
    bool ccw = true;

    static long C(double v) { return long(std::floor(v / Cell)); }
    static long long Key(long x, long y) { return (long long)(x) * 1000003LL + y; }

    void build()
    {
        gx0 = gy0 = std::numeric_limits<long>::max();
        gx1 = gy1 = std::numeric_limits<long>::min();
        for (std::size_t i = 0; i < el.size(); ++i) {
            const Box b = BoxOf(el[i]);
            for (long x = C(b.x0); x <= C(b.x1); ++x)
                for (long y = C(b.y0); y <= C(b.y1); ++y)
                    grid[Key(x, y)].push_back(int(i));
            gx0 = std::min(gx0, C(b.x0));
            gy0 = std::min(gy0, C(b.y0));
            gx1 = std::max(gx1, C(b.x1));
            gy1 = std::max(gy1, C(b.y1));
        }
        for (const Elem& e : el) {
            if (!e.arc) {
                poly.push_back(e.a);
                continue;
            }
            // chord error below 1e-5 mm
            const double step = 2 * std::acos(std::max(-1.0, 1 - 1e-5 / e.r));
            const int n = std::max(2, int(std::ceil(std::fabs(e.sw) / step)));
            for (int k = 0; k < n; ++k)
                poly.push_back(e.at(double(k) / n));
        }
        double area = 0;
        double y0 = 1e300, y1 = -1e300;
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            area += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
            y0 = std::min(y0, poly[i].y);
            y1 = std::max(y1, poly[i].y);
        }
        ccw = area > 0;
        const std::size_t nb = std::max<std::size_t>(1, std::min<std::size_t>(4096, poly.size() / 4 + 1));
        bandY0 = y0;
        bandH = std::max(1e-9, (y1 - y0) / double(nb));
        bands.assign(nb, {});
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const double a = std::min(poly[i].y, poly[j].y), b = std::max(poly[i].y, poly[j].y);
            const long ba = std::clamp(long((a - bandY0) / bandH), 0L, long(nb) - 1);
            const long bb = std::clamp(long((b - bandY0) / bandH), 0L, long(nb) - 1);
            for (long k = ba; k <= bb; ++k)
                bands[std::size_t(k)].push_back(int(j));
        }
    }

    // whether p lies on the side the contour keeps: within its parent, and for a part not in one of its
    // holes or pockets
    bool kept(P2 p) const
    {
        if (inside(p) != keepIn)
            return false;
        if (parent != nullptr && !parent->inside(p))
            return false;
        if (keepIn)
            for (const Contour* c : children)
                if (!c->keepIn && c->inside(p))
                    return false;
        // what another pocket or hole beside it takes away is no material of this one's
        for (const Contour* c : others)
            if (c->inside(p))
                return false;
        return true;
    }

    bool inside(P2 p) const
    {
        if (bands.empty() || p.y < bandY0 || p.y > bandY0 + bandH * double(bands.size()))
            return false;
        const long k = std::clamp(long((p.y - bandY0) / bandH), 0L, long(bands.size()) - 1);
        bool in = false;
        for (const int j : bands[std::size_t(k)]) {
            const P2& a = poly[std::size_t(j)];
            const P2& b = poly[(std::size_t(j) + 1) % poly.size()];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    }

    // distance to the contour, exact up to Cap (beyond it: Cap or more)
    double dist(P2 p, double Cap, int* nearest = nullptr) const
    {
        double d = std::numeric_limits<double>::infinity();
        const long cx = C(p.x), cy = C(p.y);
        for (long k = 0;; ++k) {
            for (long x = cx - k; x <= cx + k; ++x)
                for (long y = cy - k; y <= cy + k; y += (x == cx - k || x == cx + k) ? 1 : 2 * k) {
                    const auto it = grid.find(Key(x, y));
                    if (it == grid.end())
                        continue;
                    for (const int i : it->second) {
                        const double v = Dist(el[std::size_t(i)], p);
                        if (v < d) {
                            d = v;
                            if (nearest != nullptr)
                                *nearest = i;
                        }
                    }
                    if (k == 0)
                        break;
                }
            if (d <= (k)*Cell)
                return d;
            if ((k - 1) * Cell > Cap)
                return std::isinf(d) ? Cap : d;
            if (cx - k <= gx0 && cy - k <= gy0 && cx + k >= gx1 && cy + k >= gy1)
                return d;
        }
    }

    // arc-length position of the point of the contour nearest to p
    double param(P2 p) const
    {
        double best = 1e300, s = 0, at = 0;
        for (const Elem& e : el) {
            const double l = e.length();
            const int n = std::max(1, int(std::ceil(l / 0.01)));
            for (int k = 0; k <= n; ++k) {
                const double d = Len(e.at(double(k) / n), p);
                if (d < best) {
                    best = d;
                    at = s + l * k / n;
                }
            }
            s += l;
        }
        return at;
    }
    double total() const
    {
        double s = 0;
        for (const Elem& e : el)
            s += e.length();
        return s;
    }
};

struct Sample {
    P2 p;
    double z;
    int line;
    bool flat = false; // on a move at one depth
    double r = 0;      // radius of the tool in the spindle
};

struct Path {
    std::vector<Sample> s; // tool centre below the top, every 0.05 mm or closer
    int moves = 0;
    double toolDia = 0;
};

int LineOf(const std::string& L)
{
    // "   17 N40    STRAIGHT_FEED(...)"
    const auto n = L.find(" N");
    if (n == std::string::npos)
        return -1;
    std::size_t i = n + 2;
    std::string num;
    while (i < L.size() && std::isdigit(static_cast<unsigned char>(L[i])))
        num += L[i++];
    return num.empty() ? -1 : std::stoi(num);
}

std::vector<double> Args(const std::string& L)
{
    std::vector<double> v;
    const auto a = L.find('('), b = L.rfind(')');
    if (a == std::string::npos || b == std::string::npos)
        return v;
    std::string in = L.substr(a + 1, b - a - 1);
    std::replace(in.begin(), in.end(), ',', ' ');
    std::istringstream s(in);
    double x;
    while (s >> x)
        v.push_back(x);
    return v;
}

Path ReadPath(const std::string& File, const std::map<int, double>& Tools, double Top)
{
    Path path;
    std::ifstream in(File);
    std::string L;
    bool known = false;
    int selected = -1;
    double x = 0, y = 0, z = 0;
    bool flat = false;
    const auto add = [&](double X, double Y, double Z, int Line) {
        if (Z < Top - 1e-4)
            path.s.push_back({{X, Y}, Z, Line, flat, path.toolDia / 2});
    };
    double unit = 1; // mm per unit of the canonical moves
    while (std::getline(in, L)) {
        const int line = LineOf(L);
        if (L.find("USE_LENGTH_UNITS(") != std::string::npos) {
            unit = L.find("CANON_UNITS_INCHES") != std::string::npos ? 25.4 : 1;
            continue;
        }
        // SELECT_TOOL names the tool number (CHANGE_TOOL an index into the interpreter's table)
        if (L.find("SELECT_TOOL(") != std::string::npos) {
            const auto v = Args(L);
            if (!v.empty())
                selected = int(v[0]);
            continue;
        }
        if (L.find("CHANGE_TOOL(") != std::string::npos) {
            const auto it = Tools.find(selected);
            path.toolDia = it == Tools.end() ? 0 : it->second;
            continue;
        }
        const bool feed = L.find("STRAIGHT_FEED(") != std::string::npos;
        const bool trav = L.find("STRAIGHT_TRAVERSE(") != std::string::npos;
        const bool arc = L.find("ARC_FEED(") != std::string::npos;
        if (!feed && !trav && !arc)
            continue;
        auto v = Args(L);
        if (v.size() < 3)
            continue;
        for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), 6); ++i)
            if (!arc || i != 4) // an arc's fifth value is its turn count
                v[i] *= unit;
        if (feed || trav) {
            const double X = v[0], Y = v[1], Z = v[2];
            flat = known && std::fabs(Z - z) < 1e-6;
            if (!known) {
                add(X, Y, Z, line);
            } else {
                const double l = std::hypot(X - x, Y - y);
                const int n = std::max(1, int(std::ceil(l / 0.05)));
                for (int k = (l > 0 ? 1 : 0); k <= n; ++k) {
                    const double t = double(k) / n;
                    add(x + t * (X - x), y + t * (Y - y), z + t * (Z - z), line);
                }
                if (l == 0 && Z < z) // a plunge: its end
                    add(X, Y, Z, line);
            }
            if (feed && std::min(Z, z) < Top - 1e-4)
                ++path.moves;
            x = X;
            y = Y;
            z = Z;
            known = true;
            continue;
        }
        if (v.size() < 6)
            continue;
        // ARC_FEED(first_end, second_end, first_axis, second_axis, rotation, axis_end_point, ...)
        const double X = v[0], Y = v[1], CX = v[2], CY = v[3], Z = v[5];
        const int rot = int(v[4]);
        flat = std::fabs(Z - z) < 1e-6;
        const double r0 = std::hypot(x - CX, y - CY), r1 = std::hypot(X - CX, Y - CY);
        const double w0 = std::atan2(y - CY, x - CX), w1 = std::atan2(Y - CY, X - CX);
        double sw = w1 - w0;
        if (rot > 0) {
            while (sw <= 1e-12)
                sw += 2 * Pi;
            sw += 2 * Pi * (rot - 1);
        } else {
            while (sw >= -1e-12)
                sw -= 2 * Pi;
            sw -= 2 * Pi * (-rot - 1);
        }
        const double l = std::fabs(sw) * std::max(r0, r1);
        const int n = std::max(2, int(std::ceil(l / 0.05)));
        for (int k = 1; k <= n; ++k) {
            const double t = double(k) / n;
            const double r = r0 + t * (r1 - r0), w = w0 + t * sw;
            add(CX + r * std::cos(w), CY + r * std::sin(w), z + t * (Z - z), line);
        }
        if (std::min(Z, z) < Top - 1e-4)
            ++path.moves;
        x = X;
        y = Y;
        z = Z;
        known = true;
    }
    return path;
}

// A grid of the path's samples for the nearest sample to a wall point.
struct PathGrid {
    static constexpr double Cell = 1.0;
    std::unordered_map<long long, std::vector<int>> grid;
    const std::vector<Sample>& s;
    explicit PathGrid(const std::vector<Sample>& S) : s(S)
    {
        for (std::size_t i = 0; i < S.size(); ++i)
            grid[Contour::Key(C(S[i].p.x), C(S[i].p.y))].push_back(int(i));
    }
    static long C(double v) { return long(std::floor(v / Cell)); }
    double nearest(P2 p, double Cap) const
    {
        double d = std::numeric_limits<double>::infinity();
        const long cx = C(p.x), cy = C(p.y);
        for (long k = 0; (k - 1) * Cell <= std::min(d, Cap); ++k)
            for (long x = cx - k; x <= cx + k; ++x)
                for (long y = cy - k; y <= cy + k; y += (x == cx - k || x == cx + k) ? 1 : 2 * k) {
                    const auto it = grid.find(Contour::Key(x, y));
                    if (it != grid.end())
                        for (const int i : it->second)
                            d = std::min(d, Len(s[std::size_t(i)].p, p));
                    if (k == 0)
                        break;
                }
        return d;
    }
};

// true when the stretch (given by its ends and a point between them) holds the position s
bool InStretch(const Contour& K, double S1, double SW, double S2, double S)
{
    const double T = K.total();
    const auto fwd = [T](double a, double b) {
        double d = std::fmod(b - a, T);
        return d < 0 ? d + T : d;
    };
    // a stretch that ends where it begins, round its middle point, is the whole contour
    if (std::fabs(S1 - S2) < 0.01 || std::fabs(std::fabs(S1 - S2) - T) < 0.01)
        return std::fabs(SW - S1) > 0.01;
    // the way from S1 to S2 that passes SW
    double from = S1, to = S2;
    if (fwd(S1, SW) > fwd(S1, S2))
        std::swap(from, to);
    const double tol = 0.5;
    return fwd(from - tol, S) <= fwd(from - tol, to + tol);
}

void RunCase(const std::string& Id, double Top, const std::map<int, double>& Tools, const std::string& Canon,
             std::vector<Contour>& Ks)
{
    for (Contour& k : Ks) {
        k.build();
        for (Contour& j : Ks)
            if (k.parentId >= 0 && j.id == k.parentId) {
                k.parent = &j;
                j.children.push_back(&k);
            }
    }
    for (Contour& k : Ks)
        if (!k.keepIn)
            for (const Contour& j : Ks)
                if (&j != &k && !j.keepIn && &j != k.parent)
                    k.others.push_back(&j);
    const Path path = ReadPath(Canon, Tools, Top);
    for (Contour& k : Ks) {
        // the tool across the contour onto the side it keeps
        double pen = -1e300;
        Sample at{};
        for (const Sample& s : path.s) {
            const double d = k.dist(s.p, s.r + 1);
            const double p = k.kept(s.p) ? s.r + d : s.r - d;
            if (p > pen) {
                pen = p;
                at = s;
            }
        }
        // the depth counted from the contour's line alone
        double depth = -1e300;
        Sample dat{};
        for (const Sample& s : path.s) {
            double d = k.dist(s.p, s.r + 1);
            double p;
            if (k.keepIn) {
                const bool in = k.inside(s.p);
                if (in && d >= s.r + 1)
                    d = k.dist(s.p, std::numeric_limits<double>::infinity()); // however far inside
                p = in ? s.r + d : s.r - d;
            } else {
                p = d < s.r ? s.r - d : -1e300;
            }
            if (p > depth) {
                depth = p;
                dat = s;
            }
        }
        // walls the tool can touch without cutting any picked contour, left standing
        double wall = 0;
        P2 wallAt{};
        int pts = 0;
        // every depth the contour's tool cuts at must reach the wall: one grid of samples per depth
        const double R = k.radius >= 0 ? k.radius : path.toolDia / 2;
        std::map<long, std::vector<Sample>> depths;
        for (const Sample& s : path.s)
            if (s.flat && std::fabs(s.r - R) < 1e-6)
                depths[std::lround(s.z * 1000)].push_back(s);
        std::vector<std::vector<Sample>> levels;
        for (auto& [z, v] : depths)
            if (v.size() >= 20)
                levels.push_back(std::move(v));
        if (levels.empty())
            levels.emplace_back();
        if (!k.skipWall && R > 0) {
            std::vector<PathGrid> grids;
            grids.reserve(levels.size());
            for (const auto& l : levels)
                grids.emplace_back(l);
            std::vector<std::array<double, 3>> stretchParams;
            for (std::size_t i = 0; i < k.stretches.size(); ++i)
                stretchParams.push_back(
                    {k.param(k.stretches[i].first), k.param(k.stretchMid[i]), k.param(k.stretches[i].second)});
            const double toolSide = ((k.ccw ? 1 : -1) * (k.keepIn ? -1 : 1)); // +1: left of travel
            // the ends of arcs "Anpassen" may have widened: the widened arc meets its neighbours at a
            // kink the tool does not reach into
            std::vector<P2> widenedEnds;
            for (const Elem& e : k.el)
                if (e.arc && k.adjust > 0 && (e.sw > 0 ? 1 : -1) == int(toolSide) && e.r < k.adjust - 1e-9) {
                    widenedEnds.push_back(e.a);
                    widenedEnds.push_back(e.b);
                }
            double s0 = 0;
            for (const Elem& e : k.el) {
                const double l = e.length();
                const int n = std::max(1, int(std::ceil(l / 0.1)));
                // Anpassen may have widened a concave arc below its limit: its wall is not asked for
                bool widened = false;
                if (e.arc && k.adjust > 0) {
                    const bool leftTurn = e.sw > 0;
                    const bool concave = (leftTurn ? 1 : -1) == int(toolSide);
                    widened = concave && e.r < k.adjust - 1e-9;
                }
                for (int i = 0; i <= n && !widened; ++i) {
                    const double t = double(i) / n;
                    const P2 w = e.at(t);
                    if (std::any_of(widenedEnds.begin(), widenedEnds.end(),
                                    [&](const P2& q) { return Len(q, w) < k.adjust; }))
                        continue;
                    const P2 tg = e.tangent(t);
                    const P2 nrm{-tg.y * toolSide, tg.x * toolSide};
                    const P2 q{w.x + R * nrm.x, w.y + R * nrm.y};
                    bool reachable = true;
                    for (const Contour& j : Ks) {
                        const double dq = j.dist(q, R);
                        if (dq < R - 0.01 || j.kept(q)) {
                            reachable = false;
                            break;
                        }
                    }
                    if (!reachable)
                        continue;
                    ++pts;
                    double gap = 0;
                    for (const PathGrid& pg : grids)
                        gap = std::max(gap, pg.nearest(w, R + 5) - R);
                    if (gap <= 0.02)
                        continue;
                    bool warned = false;
                    for (const auto& sp : stretchParams)
                        if (InStretch(k, sp[0], sp[1], sp[2], s0 + t * l))
                            warned = true;
                    if (!warned && gap > wall) {
                        wall = gap;
                        wallAt = w;
                    }
                }
                s0 += l;
            }
        }
        std::printf("R %s %d %.4f %.4f %.4f %.4f %d %.4f %.4f %.4f %d %d %.4f %.4f %.4f %.4f %.4f %d\n", Id.c_str(),
                    k.id, pen == -1e300 ? -99.0 : pen, at.p.x, at.p.y, at.z, at.line, std::isinf(wall) ? 999.0 : wall,
                    wallAt.x, wallAt.y, pts, path.moves, 2 * R, depth == -1e300 ? -99.0 : depth, dat.p.x, dat.p.y,
                    dat.z, dat.line);
    }
    std::fflush(stdout);
}

} // namespace

int main()
{
    std::string line, id, canon;
    double top = 0;
    std::map<int, double> tools;
    std::vector<Contour> ks;
    Contour* cur = nullptr;
    while (std::getline(std::cin, line)) {
        std::istringstream s(line);
        std::string w;
        if (!(s >> w))
            continue;
        if (w == "case") {
            s >> id;
            top = 0;
            tools.clear();
            ks.clear();
            canon.clear();
            cur = nullptr;
        } else if (w == "top") {
            s >> top;
        } else if (w == "tool") {
            int nr;
            double d;
            s >> nr >> d;
            tools[nr] = d;
        } else if (w == "canon") {
            std::getline(s >> std::ws, canon);
        } else if (w == "contour") {
            ks.emplace_back();
            cur = &ks.back();
            std::string keep, kw;
            s >> cur->id >> kw >> keep;
            cur->keepIn = keep == "in";
            while (s >> kw) {
                if (kw == "adjust")
                    s >> cur->adjust;
                else if (kw == "radius")
                    s >> cur->radius;
                else if (kw == "skipwall") {
                    int v;
                    s >> v;
                    cur->skipWall = v != 0;
                } else if (kw == "parent")
                    s >> cur->parentId;
            }
        } else if (w == "L" && cur != nullptr) {
            Elem e;
            s >> e.a.x >> e.a.y >> e.b.x >> e.b.y;
            cur->el.push_back(e);
        } else if (w == "A" && cur != nullptr) {
            Elem e;
            e.arc = true;
            s >> e.c.x >> e.c.y >> e.r >> e.a0 >> e.sw;
            e.finish();
            cur->el.push_back(e);
        } else if (w == "endcontour") {
            cur = nullptr;
        } else if (w == "stretch") {
            int k;
            P2 a, m, b;
            s >> k >> a.x >> a.y >> m.x >> m.y >> b.x >> b.y;
            for (Contour& c : ks)
                if (c.id == k) {
                    c.stretches.push_back({a, b});
                    c.stretchMid.push_back(m);
                }
        } else if (w == "endcase") {
            RunCase(id, top, tools, canon, ks);
        }
    }
    return 0;
}

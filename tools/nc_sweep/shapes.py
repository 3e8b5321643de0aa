"""The drawn shapes of the NC sweep, generated: closed contours of lines and arcs, written as DXF, with
the picks a user makes beside their elements.

A contour is a list of elements in travel order, counter-clockwise: ('L', x1, y1, x2, y2) or
('A', cx, cy, r, a0, sweep) with angles in radians (sweep > 0 counter-clockwise). Each picked contour
says which side of it the cut keeps: 'in' for a part cut from outside, 'out' for a pocket or hole;
'line' for a path the tool's centre runs along (picked with the button G40, open or closed), which
keeps no side and is no contour that must stay standing.
"""

import math

CLICK = 0.3  # how far beside the element a pick lands, mm


# ---- elements ----------------------------------------------------------------------------------

def el_start(e):
    if e[0] == 'L':
        return (e[1], e[2])
    _, cx, cy, r, a0, sw = e
    return (cx + r * math.cos(a0), cy + r * math.sin(a0))


def el_end(e):
    if e[0] == 'L':
        return (e[3], e[4])
    _, cx, cy, r, a0, sw = e
    return (cx + r * math.cos(a0 + sw), cy + r * math.sin(a0 + sw))


def el_at(e, t):
    """Point and unit tangent at parameter t in [0, 1]."""
    if e[0] == 'L':
        _, x1, y1, x2, y2 = e
        l = math.hypot(x2 - x1, y2 - y1)
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1)), ((x2 - x1) / l, (y2 - y1) / l)
    _, cx, cy, r, a0, sw = e
    w = a0 + t * sw
    s = 1 if sw > 0 else -1
    return (cx + r * math.cos(w), cy + r * math.sin(w)), (-s * math.sin(w), s * math.cos(w))


def el_dist(e, p):
    """Distance from the point to the element."""
    x, y = p
    if e[0] == 'L':
        _, x1, y1, x2, y2 = e
        dx, dy = x2 - x1, y2 - y1
        l = dx * dx + dy * dy
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / l)) if l > 0 else 0.0
        return math.hypot(x - x1 - t * dx, y - y1 - t * dy)
    _, cx, cy, r, a0, sw = e
    rel = (math.atan2(y - cy, x - cx) - a0) * (1 if sw > 0 else -1) % (2 * math.pi)
    if rel <= abs(sw) + 1e-12:
        return abs(math.hypot(x - cx, y - cy) - r)
    return min(math.hypot(x - q[0], y - q[1]) for q in (el_start(e), el_end(e)))


def reverse(contour):
    out = []
    for e in reversed(contour):
        if e[0] == 'L':
            out.append(('L', e[3], e[4], e[1], e[2]))
        else:
            _, cx, cy, r, a0, sw = e
            out.append(('A', cx, cy, r, a0 + sw, -sw))
    return out


def area(contour):
    pts = []
    for e in contour:
        n = 1 if e[0] == 'L' else 64
        for k in range(n):
            pts.append(el_at(e, k / n)[0])
    a = 0
    for i in range(len(pts)):
        x1, y1 = pts[i - 1]
        x2, y2 = pts[i]
        a += x1 * y2 - x2 * y1
    return a / 2


def ccw(contour):
    return contour if area(contour) > 0 else reverse(contour)


def translate(contour, dx, dy):
    out = []
    for e in contour:
        if e[0] == 'L':
            out.append(('L', e[1] + dx, e[2] + dy, e[3] + dx, e[4] + dy))
        else:
            out.append(('A', e[1] + dx, e[2] + dy) + tuple(e[3:]))
    return out


# ---- builders ----------------------------------------------------------------------------------

def polygon(pts, corners=None):
    """A closed polygon; corners[i] rounds vertex i: ('r', radius) a fillet, ('c', leg) a chamfer."""
    n = len(pts)
    corners = corners or [None] * n
    ends = []  # per vertex: (point where the corner begins, its element or None, point where it ends)
    for i in range(n):
        px, py = pts[i - 1]
        vx, vy = pts[i]
        nx, ny = pts[(i + 1) % n]
        l1 = math.hypot(vx - px, vy - py)
        l2 = math.hypot(nx - vx, ny - vy)
        d1 = ((vx - px) / l1, (vy - py) / l1)
        d2 = ((nx - vx) / l2, (ny - vy) / l2)
        c = corners[i]
        if c is None or c[1] <= 0:
            ends.append(((vx, vy), None, (vx, vy)))
            continue
        if c[0] == 'c':
            a = (vx - d1[0] * c[1], vy - d1[1] * c[1])
            b = (vx + d2[0] * c[1], vy + d2[1] * c[1])
            ends.append((a, ('L', a[0], a[1], b[0], b[1]), b))
            continue
        r = c[1]
        phi = math.atan2(d1[0] * d2[1] - d1[1] * d2[0], d1[0] * d2[0] + d1[1] * d2[1])
        t = r * math.tan(abs(phi) / 2)
        a = (vx - d1[0] * t, vy - d1[1] * t)
        b = (vx + d2[0] * t, vy + d2[1] * t)
        s = 1 if phi > 0 else -1
        cx, cy = a[0] - s * d1[1] * r, a[1] + s * d1[0] * r
        a0 = math.atan2(a[1] - cy, a[0] - cx)
        ends.append((a, ('A', cx, cy, r, a0, phi), b))
    out = []
    for i in range(n):
        _, corner, b = ends[i]
        if corner is not None:
            out.append(corner)
        a2 = ends[(i + 1) % n][0]
        if math.hypot(a2[0] - b[0], a2[1] - b[1]) > 1e-9:
            out.append(('L', b[0], b[1], a2[0], a2[1]))
    return ccw(out)


def bulged(verts):
    """A closed polyline of (x, y, bulge) as a DXF LWPOLYLINE holds it."""
    out = []
    n = len(verts)
    for i in range(n):
        x1, y1, b = verts[i]
        x2, y2, _ = verts[(i + 1) % n]
        if abs(b) < 1e-12:
            out.append(('L', x1, y1, x2, y2))
            continue
        theta = 4 * math.atan(b)
        c = math.hypot(x2 - x1, y2 - y1)
        r = c / (2 * math.sin(abs(theta) / 2))
        mx, my = (x1 + x2) / 2, (y1 + y2) / 2
        ux, uy = (x2 - x1) / c, (y2 - y1) / c
        h = r * math.cos(theta / 2)  # from the chord's middle to the centre, towards the left for b > 0
        s = 1 if b > 0 else -1
        cx, cy = mx - uy * h * s, my + ux * h * s
        a0 = math.atan2(y1 - cy, x1 - cx)
        out.append(('A', cx, cy, r, a0, theta))
    return out


def circle(cx, cy, r):
    return [('A', cx, cy, r, 0.0, 2 * math.pi)]


def slot(x, y, length, width):
    """A slot along X from (x, y): two half circles of the width joined by two lines."""
    r = width / 2
    return ccw([('L', x, y - r, x + length, y - r), ('A', x + length, y, r, -math.pi / 2, math.pi),
                ('L', x + length, y + r, x, y + r), ('A', x, y, r, math.pi / 2, math.pi)])


def polyline_arc(cx, cy, r, a0, a1, n):
    pts = []
    for k in range(n + 1):
        w = a0 + (a1 - a0) * k / n
        pts.append((cx + r * math.cos(w), cy + r * math.sin(w)))
    return pts


# ---- DXF ---------------------------------------------------------------------------------------

def dxf_entities(contour, as_polyline=None):
    """DXF text of a contour: LINE, ARC and CIRCLE entities, or one LWPOLYLINE of (x, y, bulge)."""
    s = []
    if as_polyline is not None:
        s.append('0\nLWPOLYLINE\n8\n0\n90\n%d\n70\n1\n' % len(as_polyline))
        for x, y, b in as_polyline:
            s.append('10\n%.9f\n20\n%.9f\n' % (x, y))
            if b:
                s.append('42\n%.12f\n' % b)
        return ''.join(s)
    for e in contour:
        if e[0] == 'L':
            s.append('0\nLINE\n8\n0\n10\n%.9f\n20\n%.9f\n30\n0\n11\n%.9f\n21\n%.9f\n31\n0\n' % e[1:])
            continue
        _, cx, cy, r, a0, sw = e
        if abs(abs(sw) - 2 * math.pi) < 1e-9:
            s.append('0\nCIRCLE\n8\n0\n10\n%.9f\n20\n%.9f\n30\n0\n40\n%.9f\n' % (cx, cy, r))
            continue
        lo, hi = (a0, a0 + sw) if sw > 0 else (a0 + sw, a0)
        s.append('0\nARC\n8\n0\n10\n%.9f\n20\n%.9f\n30\n0\n40\n%.9f\n50\n%.9f\n51\n%.9f\n' %
                 (cx, cy, r, math.degrees(lo) % 360, math.degrees(hi) % 360))
    return ''.join(s)


def dxf_file(parts):
    return '0\nSECTION\n2\nENTITIES\n' + ''.join(parts) + '0\nENDSEC\n0\nEOF\n'


# ---- the shapes --------------------------------------------------------------------------------

def inside(contour, pt):
    """Whether the point lies inside the closed contour (arcs sampled)."""
    pts = []
    for e in contour:
        n = 1 if e[0] == 'L' else 64
        for k in range(n):
            pts.append(el_at(e, k / n)[0])
    x, y = pt
    res = False
    for i in range(len(pts)):
        x1, y1 = pts[i - 1]
        x2, y2 = pts[i]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            res = not res
    return res


class Shape:
    """A drawing with its contours; picks are (contour index, element index, t). A contour no pick of a pick set
    names is drawn and not picked: the sweep measures the tool against it too."""

    def __init__(self, name, family, contours, keep, picks, polylines=None, options=None, clear=None, dups=None,
                 clear_dia=None):
        self.name = name
        self.family = family
        self.contours = [c if k == 'line' else ccw(c) for c, k in zip(contours, keep)]
        self.keep = keep            # per contour: 'in' or 'out'
        self.picks = picks          # list of pick sets; a pick set is a list of (contour, element, t)
        self.polylines = polylines or {}
        self.options = options      # None: every option; 'extra': only the jobs of clear and dups; else a reduced set
        self.clear = clear or []    # pocket kinds to clear the pockets picked with: 1 "Tasche", 2 "Insel"
        self.dups = dups            # None, or for a tool diameter the gaps between duplicated copies to try
        self.clear_dia = clear_dia  # None: pockets cleared with every tool; else only with the tool of this diameter
        # contours that lie inside another one (islands, holes), and the smallest one each lies in
        self.parent = {}
        closed = [i for i in range(len(self.contours)) if keep[i] != 'line']
        for i in closed:
            c = self.contours[i]
            around = [j for j in closed if j != i and inside(self.contours[j], el_start(c[0]))]
            if around:
                self.parent[i] = min(around, key=lambda j: abs(area(self.contours[j])))
        self.inner = set(self.parent)

    def box(self):
        xs, ys = [], []
        for c in self.contours:
            for e in c:
                for k in range(33 if e[0] == 'A' else 2):
                    (x, y), _ = el_at(e, k / (32 if e[0] == 'A' else 1))
                    xs.append(x)
                    ys.append(y)
        return min(xs), min(ys), max(xs), max(ys)

    def dxf(self):
        return dxf_file([dxf_entities(c, self.polylines.get(i)) for i, c in enumerate(self.contours)])

    def click(self, pick):
        """Where the user clicks: beside the element, on the side the tool goes."""
        k, i, t = pick[:3]
        (x, y), (tx, ty) = el_at(self.contours[k][i], t)
        side = -1 if self.keep[k] == 'in' else 1  # counter-clockwise contours: left is inside
        return (x - ty * CLICK * side, y + tx * CLICK * side)


def rect(x0, y0, x1, y1, corners=None):
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], corners)


def gapped_rect(x0, y0, x1, y1, gap):
    """A rectangle of four lines, each ending gap mm short of the next corner: a contour drawn with gaps that
    the picker closes."""
    pts = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    out = []
    for i in range(4):
        (ax, ay), (bx, by) = pts[i], pts[(i + 1) % 4]
        l = math.hypot(bx - ax, by - ay)
        out.append(('L', ax, ay, bx - (bx - ax) / l * gap, by - (by - ay) / l * gap))
    return out


def elem_index(contour, pred):
    """Index of the first element whose start point satisfies pred."""
    for i, e in enumerate(contour):
        if pred(el_start(e), e):
            return i
    raise ValueError('no such element')


def longest(contour, kind='L'):
    best, bi = -1, 0
    for i, e in enumerate(contour):
        if e[0] != kind:
            continue
        l = math.hypot(e[3] - e[1], e[4] - e[2]) if kind == 'L' else abs(e[5]) * e[3]
        if l > best:
            best, bi = l, i
    return bi


def find_line(contour, x1, y1, x2, y2):
    """Index of the line from (x1, y1) to (x2, y2) in either direction (nearest ends)."""
    best, bi = 1e300, 0
    for i, e in enumerate(contour):
        if e[0] != 'L':
            continue
        d = min(math.hypot(e[1] - x1, e[2] - y1) + math.hypot(e[3] - x2, e[4] - y2),
                math.hypot(e[1] - x2, e[2] - y2) + math.hypot(e[3] - x1, e[4] - y1))
        if d < best:
            best, bi = d, i
    return bi


def shapes(quick=False):
    out = []

    def one(name, family, contour, keep, picks, **kw):
        c = ccw(contour)
        out.append(Shape(name, family, [c], [keep], [[(0, p[0](c) if callable(p[0]) else p[0], p[1])] for p in picks],
                         **kw))

    def on_line(x1, y1, x2, y2):
        return lambda c: find_line(c, x1, y1, x2, y2)

    # pockets 60 x 40 with sharp and rounded corners, picked on the long and on the short side
    for r in (0, 1, 2, 3, 4, 5, 6):
        c = rect(10, 10, 70, 50, [('r', r)] * 4)
        one('pocket_r%d' % r, 'pocket', c, 'out', [(on_line(10 + r, 10, 70 - r, 10), 0.37),
                                                    (on_line(10, 10 + r, 10, 50 - r), 0.5)])
    # L-shaped parts with a rounded inner corner, picked on the long outer side and beside the inner corner
    for r in (0, 1, 2, 3, 4, 5):
        pts = [(10, 10), (70, 10), (70, 30), (30, 30), (30, 60), (10, 60)]
        c = polygon(pts, [None, None, None, ('r', r), None, None])
        one('lpart_r%d' % r, 'L-part', c, 'in', [(on_line(10, 10, 70, 10), 0.4),
                                                  (on_line(70, 30, 30 + r, 30), 0.5)])
    # dumbbells: two squares 20 x 20 joined by a channel 10 long
    for w in (4, 7, 11):
        y0, y1 = 20 - w / 2, 20 + w / 2
        pts = [(10, 10), (30, 10), (30, y0), (40, y0), (40, 10), (60, 10), (60, 30), (40, 30), (40, y1),
               (30, y1), (30, 30), (10, 30)]
        c = polygon(pts)
        one('dumbbell_w%g' % w, 'dumbbell', c, 'out', [(on_line(10, 10, 30, 10), 0.37),
                                                       (on_line(30, y0, 40, y0), 0.5)])
    # overlapping bores: two circles, the pocket their union
    for r, d in ((8, 12), (6, 10), (5.5, 8)):
        h = math.sqrt(r * r - (d / 2) ** 2)
        a = math.atan2(h, d / 2)
        c1 = ('A', 30, 30, r, a, 2 * math.pi - 2 * a)
        c2 = ('A', 30 + d, 30, r, math.pi + a, 2 * math.pi - 2 * a)
        one('bores_r%g_d%g' % (r, d), 'bores', [c1, c2], 'out', [(0, 0.5)])
    # triangles: isosceles, apex angle 20 .. 60 degrees, as pocket and as part
    for ang in (20, 30, 40, 50, 60):
        base = 40
        hgt = base / 2 / math.tan(math.radians(ang / 2))
        pts = [(10, 10), (10 + base, 10), (10 + base / 2, 10 + hgt)]
        c = polygon(pts)
        one('triangle%d_pocket' % ang, 'triangle', c, 'out', [(on_line(10, 10, 50, 10), 0.37),
                                                              (on_line(50, 10, 30, 10 + hgt), 0.6)])
        one('triangle%d_part' % ang, 'triangle', c, 'in', [(on_line(10, 10, 50, 10), 0.37)])
    # steps: an outline with a step between an outer and an inner corner, and a pocket with a step
    for s in (1, 2, 4, 6):
        pts = [(10, 10), (40, 10), (40, 10 + s), (70, 10 + s), (70, 50), (10, 50)]
        c = polygon(pts)
        one('step%g_part' % s, 'step', c, 'in', [(on_line(10, 10, 40, 10), 0.4), (on_line(40, 10 + s, 70, 10 + s), 0.5)])
        pts = [(10, 10), (40, 10), (40, 10 + s), (70, 10 + s), (70, 50), (10, 50)]
        one('step%g_pocket' % s, 'step', polygon(pts), 'out', [(on_line(10, 50, 70, 50), 0.4),
                                                               (on_line(40, 10 + s, 70, 10 + s), 0.5)])
    # notches 10 deep in the top of a part 60 x 40
    for w in (4, 6, 10, 10.5):
        x0, x1 = 40 - w / 2, 40 + w / 2
        pts = [(10, 10), (70, 10), (70, 50), (x1, 50), (x1, 40), (x0, 40), (x0, 50), (10, 50)]
        c = polygon(pts)
        one('notch%g' % w, 'notch', c, 'in', [(on_line(10, 10, 70, 10), 0.4), (on_line(x1, 40, x0, 40), 0.5)])
    # chamfered pockets 40 x 30
    for ch in (0.5, 1, 2, 3):
        c = rect(10, 10, 50, 40, [('c', ch)] * 4)
        one('chamfer%g' % ch, 'chamfer', c, 'out', [(on_line(10 + ch, 10, 50 - ch, 10), 0.37),
                                                    (on_line(50 - ch, 10, 50, 10 + ch), 0.5)])
    # slots 30 long
    for w in (4, 6, 8, 10, 12):
        c = slot(20, 30, 30, w)
        one('slot%g' % w, 'slot', c, 'out', [(longest(c), 0.4), (longest(c, 'A'), 0.5)])
    # holes near the tool sizes
    for d in (4, 4.5, 6, 6.5, 7, 10, 10.5, 12, 16):
        one('hole%g' % d, 'hole', circle(30, 30, d / 2), 'out', [(0, 0.3)])
    # a five-pointed star, as pocket and as part
    pts = []
    for k in range(10):
        rr = 25 if k % 2 == 0 else 10
        w = math.pi / 2 + k * math.pi / 5
        pts.append((40 + rr * math.cos(w), 40 + rr * math.sin(w)))
    c = polygon(pts)
    one('star_pocket', 'star', c, 'out', [(0, 0.4)])
    one('star_part', 'star', c, 'in', [(0, 0.4)])
    # a pocket with an island, both picked
    for r in (0, 2):
        pocket = rect(5, 5, 65, 45)
        island = rect(25, 20, 45, 30, [('r', r)] * 4)
        out.append(Shape('island_r%d' % r, 'island', [pocket, island], ['out', 'in'],
                         [[(0, find_line(ccw(pocket), 5, 5, 65, 5), 0.37),
                           (1, find_line(ccw(island), 25 + r, 20, 45 - r, 20), 0.5)]]))
    # two parts side by side, picked beside the edges that face each other, and beside their far edges
    for gap in (4, 8, 12):
        a = rect(5, 5, 45, 35)
        b = rect(45 + gap, 5, 85 + gap, 35)
        out.append(Shape('two_parts_gap%g' % gap, 'two parts', [a, b], ['in', 'in'],
                         [[(0, find_line(ccw(a), 45, 5, 45, 35), 0.5), (1, find_line(ccw(b), 45 + gap, 5, 45 + gap, 35), 0.5)],
                          [(0, find_line(ccw(a), 5, 5, 5, 35), 0.5), (1, find_line(ccw(b), 85 + gap, 5, 85 + gap, 35), 0.5)]]))
    # bulged polylines: a part with one convex and one concave bulged side; a pocket with bulged corners
    v1 = [(10, 10, 0), (70, 10, -0.35), (70, 50, 0.3), (10, 50, 0)]
    c = bulged(v1)
    out.append(Shape('bulged_part', 'bulged', [c], ['in'], [[(0, 0, 0.4)], [(0, 1, 0.5)]], polylines={0: v1}))
    out.append(Shape('bulged_pocket', 'bulged', [c], ['out'], [[(0, 0, 0.4)], [(0, 1, 0.5)]], polylines={0: v1}))
    v2 = [(10, 20, -0.2), (20, 10, 0), (60, 10, -0.2), (70, 20, 0), (70, 40, -0.2), (60, 50, 0), (20, 50, -0.2),
          (10, 40, 0)]
    c2 = bulged(v2)
    out.append(Shape('bulged_concave_corners', 'bulged', [c2], ['out'], [[(0, 1, 0.4)]], polylines={0: v2}))
    # curves drawn as many short lines: a round pocket of radius 7.9, and a part with a concave side
    # a round pocket of 2,000 lines, picked on one of them (0.025 mm long)
    pts = polyline_arc(30, 30, 7.9, 0, 2 * math.pi, 2000)[:-1]
    c = polygon(pts)
    out.append(Shape('curve_lines2000', 'short lines', [c], ['out'], [[(0, 500, 0.5)]],
                     polylines={0: [(x, y, 0) for x, y in pts]}))
    # a pocket 15.8 wide whose end is a half circle of radius 7.9 drawn as 2,000 and 20,000 lines,
    # picked on its long straight side
    for n, opts in ((2000, None), (20000, 'curve')):
        pts = [(10, 22.1)] + polyline_arc(40, 30, 7.9, -math.pi / 2, math.pi / 2, n) + [(10, 37.9)]
        c = polygon(pts)
        out.append(Shape('d_pocket_lines%d' % n, 'short lines', [c], ['out'], [[(0, 0, 0.37)]],
                         polylines={0: [(x, y, 0) for x, y in pts]}, options=opts))
    pts = [(10, 10), (70, 10), (70, 50)] + polyline_arc(40, 80, 42.43, -math.pi / 4, -3 * math.pi / 4, 500)[1:-1] + [(10, 50)]
    c = polygon(pts)
    out.append(Shape('concave_side_lines', 'short lines', [c], ['in'], [[(0, 0, 0.4)]],
                     polylines={0: [(x, y, 0) for x, y in pts]}))
    # a hole of radius 6 drawn as 126 lines of 0.3 mm: each corner turns 0.05 rad, about the control's
    # own limit for a corner that counts as one
    pts = polyline_arc(30, 30, 6, 0, 2 * math.pi, 126)[:-1]
    c = polygon(pts)
    out.append(Shape('hole_lines126', 'short lines', [c], ['out'], [[(0, 40, 0.5)]],
                     polylines={0: [(x, y, 0) for x, y in pts]}))
    # plain rectangles of lines
    for wdt, hgt in ((120, 60), (100, 50), (60, 60)):
        c = rect(0, 0, wdt, hgt)
        out.append(Shape('rect%gx%g' % (wdt, hgt), 'rectangle', [c], ['in'], [[(0, find_line(ccw(c), 0, 0, wdt, 0), 0.5)]]))
        out.append(Shape('rect%gx%g_pocket' % (wdt, hgt), 'rectangle', [c], ['out'],
                         [[(0, find_line(ccw(c), 0, 0, wdt, 0), 0.37)]]))
    # pockets cleared: contour-parallel ("Tasche"), and leaving the islands picked in them standing ("Insel")
    cleared = {'pocket_r0', 'pocket_r3', 'pocket_r6', 'dumbbell_w4', 'dumbbell_w7', 'dumbbell_w11', 'bores_r8_d12',
               'triangle30_pocket', 'triangle60_pocket', 'step2_pocket', 'step6_pocket', 'chamfer1', 'slot10', 'slot12',
               'star_pocket', 'bulged_pocket', 'bulged_concave_corners', 'rect100x50_pocket', 'hole12', 'hole16'}
    for sh in out:
        if sh.name in cleared:
            sh.clear = [1]
        if sh.family == 'island':
            sh.clear = [1, 2]
    # two parts side by side with only one of them picked: the other is drawn, not picked
    for sh in [x for x in out if x.family == 'two parts']:
        sh.picks += [[q] for q in sh.picks[0]]
    # islands: several, near the wall, and drawn but not picked
    # (the first island one T7 diameter, 10 mm, from two walls)
    pocket = rect(5, 5, 75, 55)
    isl1 = rect(15, 15, 29, 24, [('r', 2)] * 4)
    isl2 = circle(55, 40, 6)
    out.append(Shape('islands2', 'islands', [pocket, isl1, isl2], ['out', 'in', 'in'],
                     [[(0, find_line(ccw(pocket), 5, 55, 75, 55), 0.5), (1, find_line(ccw(isl1), 17, 15, 27, 15), 0.5),
                       (2, 0, 0.75)],
                      [(0, find_line(ccw(pocket), 5, 55, 75, 55), 0.5)]], options='extra', clear=[1, 2]))
    pocket = rect(5, 5, 65, 45)
    near = rect(8, 20, 20, 30)
    out.append(Shape('island_near_wall', 'islands', [pocket, near], ['out', 'in'],
                     [[(0, find_line(ccw(pocket), 65, 5, 65, 45), 0.5), (1, find_line(ccw(near), 20, 20, 20, 30), 0.5)]],
                     options='extra', clear=[1, 2]))
    # islands one tool diameter from the wall, and a little nearer and farther, cleared with that tool
    for d in (4, 6, 10):
        for g in (d - 0.1, d - 0.02, d, d + 0.02, d + 0.1):
            pocket = rect(5, 5, 75, 55)
            isl = rect(5 + g, 20, 21 + g, 36, [('r', 2)] * 4)
            out.append(Shape('island_gap%g_d%g' % (g, d), 'island gap', [pocket, isl], ['out', 'in'],
                             [[(0, find_line(ccw(pocket), 5, 55, 75, 55), 0.5),
                               (1, find_line(ccw(isl), 19 + g, 36, 7 + g, 36), 0.5)]],
                             options='extra', clear=[1, 2], clear_dia=d))
    pocket = rect(5, 5, 65, 45)
    island = rect(25, 20, 45, 30, [('r', 2)] * 4)
    out.append(Shape('island_unpicked', 'islands', [pocket, island], ['out', 'in'],
                     [[(0, find_line(ccw(pocket), 5, 5, 65, 5), 0.37)]], clear=[1, 2]))
    # a part with a hole drawn in it, the hole picked or not
    part = rect(10, 10, 70, 50)
    for name, hole in (('part_with_hole', circle(40, 30, 8)), ('part_with_near_hole', circle(20, 30, 6))):
        out.append(Shape(name, 'unpicked', [part, hole], ['in', 'out'],
                         [[(0, find_line(ccw(part), 10, 10, 70, 10), 0.4)],
                          [(0, find_line(ccw(part), 10, 10, 70, 10), 0.4), (1, 0, 0.3)]]))
    # duplicated copies ("Duplizieren") a little less, just, and a little more than the tool apart
    def part_gaps(d):
        return [d - 1, d - 0.02, d, d + 0.02, d + 1, 2 * d]

    def pocket_gaps(d):
        return [0.5, 2, d]
    c = rect(5, 5, 45, 35)
    out.append(Shape('copy_rect40x30', 'copies', [c], ['in'], [[(0, find_line(ccw(c), 5, 5, 45, 5), 0.5)]],
                     options='extra', dups=part_gaps))
    c = polygon([(10, 10), (70, 10), (70, 30), (30, 30), (30, 60), (10, 60)], [None, None, None, ('r', 2), None, None])
    out.append(Shape('copy_lpart_r2', 'copies', [c], ['in'], [[(0, find_line(ccw(c), 10, 10, 70, 10), 0.4)]],
                     options='extra', dups=part_gaps))
    c = circle(30, 30, 15)
    out.append(Shape('copy_disc_r15', 'copies', [c], ['in'], [[(0, 0, 0.3)]], options='extra', dups=part_gaps))
    c = rect(5, 5, 45, 35, [('r', 6)] * 4)
    out.append(Shape('copy_pocket40x30', 'copies', [c], ['out'], [[(0, find_line(ccw(c), 11, 5, 39, 5), 0.5)]],
                     options='extra', dups=pocket_gaps, clear=[1]))
    out += moves_shapes()
    if quick:
        keep = {'pocket_r2', 'lpart_r2', 'dumbbell_w7', 'notch6', 'chamfer0.5', 'hole6.5', 'island_r2',
                'two_parts_gap12', 'rect120x60', 'step2_part', 'islands2', 'island_unpicked', 'copy_rect40x30',
                'part_with_near_hole', 'pocket_r3', 'island_gap10_d10'}
        out = [s for s in out if s.name in keep]
    return out


# ---- the moves Start reads in the whole program ----------------------------------------------------
# A pick of these shapes may carry a fourth field: what it is picked with regardless of the job's option
# set: {'button': 'G40'} (the line cut without compensation), {'button': 'G1'} (its circle drilled with
# the job's drill), {'tool': 'OFF'} (on a level of its own for the job's tool whose tool box is unticked).

G40 = {'button': 'G40'}
DRILL = {'button': 'G1'}
OFF = {'tool': 'OFF'}


def moves_shapes():
    out = []
    part = rect(5, 5, 45, 35)
    right = find_line(ccw(part), 45, 5, 45, 35)
    left = find_line(ccw(part), 5, 5, 5, 35)
    # a closed rectangle picked G40 across a picked part
    across = rect(35, 15, 60, 25)
    out.append(Shape('g40_rect_across_part', 'G40 beside parts', [part, across], ['in', 'line'],
                     [[(0, left, 0.5), (1, find_line(ccw(across), 60, 15, 60, 25), 0.5, G40)]], options='g40'))
    # a groove (a line picked G40) 2 and 4 mm beside a picked and beside a drawn part
    for g in (2, 4):
        groove = [('L', 45 + g, 0, 45 + g, 40)]
        out.append(Shape('g40_groove%g_beside_part' % g, 'G40 beside parts', [part, groove], ['in', 'line'],
                         [[(0, left, 0.5), (1, 0, 0.5, G40)], [(1, 0, 0.5, G40)]], options='g40'))
    # circles drilled beside a part (picked or drawn): a circle smaller than every drill and one larger than
    # the smaller drills, their centres 4 and 4.5 mm from the part
    for d, cx in ((3, 49), (7, 49.5)):
        hole = circle(cx, 20, d / 2)
        out.append(Shape('drill_d%g_beside_part' % d, 'drills', [part, hole], ['in', 'out'],
                         [[(0, left, 0.5), (1, 0, 0.3, DRILL)], [(1, 0, 0.3, DRILL)]], options='drill'))
    # three parts in a row, the outer ones picked first so that the rapids between them cross the middle one,
    # which is picked last or only drawn; run with templates that move the tool down round the rapids
    a, b, c = rect(5, 5, 25, 35), rect(35, 5, 55, 35), rect(65, 5, 85, 35)
    out.append(Shape('three_in_a_row', 'templates that move', [a, b, c], ['in', 'in', 'in'],
                     [[(0, find_line(ccw(a), 5, 5, 5, 35), 0.5), (2, find_line(ccw(c), 85, 5, 85, 35), 0.5),
                       (1, find_line(ccw(b), 35, 5, 55, 5), 0.5)],
                      [(0, find_line(ccw(a), 5, 5, 5, 35), 0.5), (2, find_line(ccw(c), 85, 5, 85, 35), 0.5)]],
                     options='moves'))
    for gap in (4, 8):
        b0 = rect(45 + gap, 5, 85 + gap, 35)
        # the neighbour drawn with its corners open by a little less than the picker closes
        for cg in (0.005, 0.014, 0.05, 0.09):
            out.append(Shape('two_parts_gap%g_open%g' % (gap, cg), 'drawn with gaps',
                             [part, gapped_rect(45 + gap, 5, 85 + gap, 35, cg)], ['in', 'in'],
                             [[(0, right, 0.5)], [(0, left, 0.5)]], options='gaps'))
    for gap in (4, 8, 12):
        # the neighbour picked on a level whose tool is switched off
        b0 = rect(45 + gap, 5, 85 + gap, 35)
        out.append(Shape('two_parts_gap%g_off' % gap, 'level tool off', [part, b0], ['in', 'in'],
                         [[(0, right, 0.5), (1, find_line(ccw(b0), 85 + gap, 5, 85 + gap, 35), 0.5, OFF)]],
                         options='off'))
    # a part drawn edge to edge with the picked one, its own line along the common edge
    b0 = rect(45, 5, 85, 35)
    out.append(Shape('two_parts_touching', 'touching parts', [part, b0], ['in', 'in'],
                     [[(0, left, 0.5)], [(0, find_line(ccw(part), 5, 5, 45, 5), 0.3)]], options='touch'))
    return out

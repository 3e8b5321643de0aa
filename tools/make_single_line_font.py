#!/usr/bin/python3
"""Builds the single-line engraving font "Tamo-SingleLineSmall" (resource FONT1).

The glyphs are the public-domain Hershey "simplex roman" strokes of Debian's hershey-fonts-data
(/usr/share/hershey-fonts/futural.jhf). Every stroke becomes a closed there-and-back contour, so a
cutter following the outline draws each stroke once forward and once back, a single line. Letters
the Hershey set lacks (umlauts, accented letters, sharp s, degree, plus-minus, euro, ...) are
composed from Hershey strokes and a few hand-drawn ones.

Run with Debian's Python and python3-fontforge:
    /usr/bin/python3 tools/make_single_line_font.py resources/fonts/Tamo-SingleLineSmall.ttf
"""

import math
import sys

import fontforge

HERSHEY = "/usr/share/hershey-fonts/futural.jhf"
FAMILY = "Tamo-SingleLineSmall"
SCALE = 32          # font units per Hershey unit
BASELINE = 9        # Hershey y of the baseline (y grows downwards)
EM = 1000


def read_jhf(path):
    """Glyphs of a .jhf file in file order: (left, right, strokes), strokes as lists of (x, y)."""
    glyphs = []
    with open(path, "rb") as f:
        data = f.read().decode("ascii")
    records = []
    current = ""
    for line in data.splitlines():
        if len(line) >= 8 and line[:5].strip().isdigit() and current and len(current) >= 8:
            records.append(current)
            current = line
        else:
            current += line if current else line
    if current:
        records.append(current)
    for rec in records:
        count = int(rec[5:8])
        body = rec[8:8 + 2 * count]
        left = ord(body[0]) - ord("R")
        right = ord(body[1]) - ord("R")
        strokes, stroke = [], []
        for i in range(2, len(body), 2):
            pair = body[i:i + 2]
            if pair == " R":
                if stroke:
                    strokes.append(stroke)
                stroke = []
                continue
            stroke.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
        if stroke:
            strokes.append(stroke)
        glyphs.append((left, right, strokes))
    return glyphs


def bbox(strokes):
    xs = [p[0] for s in strokes for p in s]
    ys = [p[1] for s in strokes for p in s]
    if not xs:
        return 0, 0, 0, 0
    return min(xs), min(ys), max(xs), max(ys)


def moved(strokes, dx, dy, sx=1.0, sy=1.0):
    return [[(x * sx + dx, y * sy + dy) for (x, y) in s] for s in strokes]


def circle(cx, cy, r, n=10):
    pts = [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n + 1)]
    return [pts]


def main(out):
    g = read_jhf(HERSHEY)
    ascii_glyphs = {32 + i: g[i] for i in range(min(len(g), 95))}

    def base(ch):
        return ascii_glyphs[ord(ch)]

    glyphs = dict(ascii_glyphs)

    def top_of(strokes):
        return bbox(strokes)[1] if strokes else -5

    def centre_x(left, right):
        return (left + right) / 2.0

    # Accents, drawn around x = 0 with their lowest point at y = 0 (y downwards).
    accents = {
        "diaeresis": [[(-3, 0), (-3, -1)], [(3, 0), (3, -1)]],
        "acute": [[(-1, 0), (2, -3)]],
        "grave": [[(1, 0), (-2, -3)]],
        "circumflex": [[(-3, 0), (0, -3), (3, 0)]],
        "tilde": [[(-4, -1), (-2, -2), (2, 0), (4, -1)]],
        "ring": circle(0, -2, 2, 8),
    }

    def with_accent(ch, accent):
        left, right, strokes = base(ch)
        top = top_of(strokes)
        cx = centre_x(left, right)
        return (left, right, strokes + moved(accents[accent], cx, top - 2))

    composed = {
        0xC4: ("A", "diaeresis"), 0xD6: ("O", "diaeresis"), 0xDC: ("U", "diaeresis"),
        0xE4: ("a", "diaeresis"), 0xF6: ("o", "diaeresis"), 0xFC: ("u", "diaeresis"),
        0xCB: ("E", "diaeresis"), 0xCF: ("I", "diaeresis"), 0xEB: ("e", "diaeresis"),
        0xEF: ("i", "diaeresis"), 0xFF: ("y", "diaeresis"),
        0xC0: ("A", "grave"), 0xC1: ("A", "acute"), 0xC2: ("A", "circumflex"), 0xC3: ("A", "tilde"),
        0xC5: ("A", "ring"), 0xC8: ("E", "grave"), 0xC9: ("E", "acute"), 0xCA: ("E", "circumflex"),
        0xCC: ("I", "grave"), 0xCD: ("I", "acute"), 0xCE: ("I", "circumflex"), 0xD1: ("N", "tilde"),
        0xD2: ("O", "grave"), 0xD3: ("O", "acute"), 0xD4: ("O", "circumflex"), 0xD5: ("O", "tilde"),
        0xD9: ("U", "grave"), 0xDA: ("U", "acute"), 0xDB: ("U", "circumflex"), 0xDD: ("Y", "acute"),
        0xE0: ("a", "grave"), 0xE1: ("a", "acute"), 0xE2: ("a", "circumflex"), 0xE3: ("a", "tilde"),
        0xE5: ("a", "ring"), 0xE8: ("e", "grave"), 0xE9: ("e", "acute"), 0xEA: ("e", "circumflex"),
        0xEC: ("i", "grave"), 0xED: ("i", "acute"), 0xEE: ("i", "circumflex"), 0xF1: ("n", "tilde"),
        0xF2: ("o", "grave"), 0xF3: ("o", "acute"), 0xF4: ("o", "circumflex"), 0xF5: ("o", "tilde"),
        0xF9: ("u", "grave"), 0xFA: ("u", "acute"), 0xFB: ("u", "circumflex"), 0xFD: ("y", "acute"),
    }
    for code, (ch, acc) in composed.items():
        glyphs[code] = with_accent(ch, acc)

    # Dotless i for the accented i: the Hershey "i" carries its dot as a separate stroke.
    for code, acc in ((0xEC, "grave"), (0xED, "acute"), (0xEE, "circumflex"), (0xEF, "diaeresis")):
        left, right, strokes = base("i")
        stem = [max(strokes, key=len)]
        glyphs[code] = (left, right, stem + moved(accents[acc], centre_x(left, right), top_of(stem) - 2))

    # Cedilla letters.
    for code, ch in ((0xC7, "C"), (0xE7, "c")):
        left, right, strokes = base(ch)
        cx = centre_x(left, right) + 1
        glyphs[code] = (left, right, strokes + [[(cx, BASELINE), (cx, BASELINE + 2), (cx + 2, BASELINE + 3), (cx - 1, BASELINE + 4)]])

    # Slashed O.
    for code, ch in ((0xD8, "O"), (0xF8, "o")):
        left, right, strokes = base(ch)
        x0, y0, x1, y1 = bbox(strokes)
        glyphs[code] = (left, right, strokes + [[(x0 - 1, y1 + 1), (x1 + 1, y0 - 1)]])

    # Sharp s.
    left, right, _ = base("b")
    glyphs[0xDF] = (left, right, [
        [(-6, 9), (-6, -6), (-5, -10), (-3, -12), (0, -12), (2, -11), (3, -9), (3, -7), (2, -5), (-1, -3)],
        [(-1, -3), (2, -3), (4, -1), (5, 2), (5, 5), (4, 7), (2, 9), (-1, 9)],
    ])

    # Degree, plus-minus, micro, superscripts, multiplication, division, middle dot.
    glyphs[0xB0] = (-5, 5, circle(0, -9, 3, 10))
    left, right, plus = base("+")
    glyphs[0xB1] = (left, right, moved(plus, 0, -2) + [[(-9, 9), (9, 9)]])
    left, right, u = base("u")
    ux0 = bbox(u)[0]
    glyphs[0xB5] = (left, right, u + [[(ux0, -5), (ux0, 16)]])
    for code, ch in ((0xB2, "2"), (0xB3, "3"), (0xB9, "1")):
        left, right, strokes = base(ch)
        glyphs[code] = (int(left * 0.6), int(right * 0.6), moved(strokes, 0, -9, 0.6, 0.6))
    glyphs[0xD7] = (-8, 8, [[(-5, -3), (5, 7)], [(5, -3), (-5, 7)]])
    glyphs[0xF7] = (-13, 13, [[(-9, 2), (9, 2)]] + circle(0, -3, 0.7, 6) + circle(0, 7, 0.7, 6))
    glyphs[0xB7] = (-5, 5, circle(0, 2, 0.7, 6))
    # Euro: C with two bars.
    left, right, c = base("C")
    glyphs[0x80] = (left, right, c + [[(-10, -2), (3, -2)], [(-10, 2), (3, 2)]])
    # Dashes, quotes, ellipsis, bullet, section sign.
    glyphs[0x96] = (-9, 9, [[(-7, 2), (7, 2)]])
    glyphs[0x97] = (-13, 13, [[(-11, 2), (11, 2)]])
    left, right, q = base("'")
    glyphs[0x91] = glyphs[0x92] = (left, right, q)
    left, right, q = base('"')
    glyphs[0x93] = glyphs[0x94] = (left, right, q)
    glyphs[0x84] = (left, right, moved(q, 0, 20))
    left, right, dot = base(".")
    glyphs[0x85] = (-10, 10, moved(dot, -6, 0) + dot + moved(dot, 6, 0))
    glyphs[0x95] = (-5, 5, circle(0, 2, 2, 8))
    glyphs[0xA7] = (-8, 8, [[(4, -11), (2, -12), (-2, -12), (-4, -10), (-3, -8), (3, -5), (4, -2), (2, 0)],
                            [(-2, -6), (-4, -4), (-3, -1), (3, 2), (4, 5), (2, 7), (-2, 7), (-4, 6)]])
    glyphs[0xA0] = ascii_glyphs[32]

    # Caron letters and Y with diaeresis.
    accents["caron"] = [[(-3, -3), (0, 0), (3, -3)]]
    for code, (ch, acc) in {0x8A: ("S", "caron"), 0x9A: ("s", "caron"), 0x8E: ("Z", "caron"),
                            0x9E: ("z", "caron"), 0x9F: ("Y", "diaeresis")}.items():
        glyphs[code] = with_accent(ch, acc)
    # Accents standing alone (diaeresis, macron, acute, cedilla).
    glyphs[0xA8] = (-5, 5, moved(accents["diaeresis"], 0, -12))
    glyphs[0xAF] = (-6, 6, [[(-4, -13), (4, -13)]])
    glyphs[0xB4] = (-4, 4, moved(accents["acute"], 0, -12))
    glyphs[0xB8] = (-4, 4, [[(0, 9), (0, 11), (2, 12), (-1, 13)]])
    # Guillemets.
    glyphs[0xAB] = (-9, 9, [[(-1, -3), (-5, 1), (-1, 5)], [(5, -3), (1, 1), (5, 5)]])
    glyphs[0xBB] = (-9, 9, [[(-5, -3), (-1, 1), (-5, 5)], [(1, -3), (5, 1), (1, 5)]])
    glyphs[0x8B] = (-6, 6, [[(2, -3), (-2, 1), (2, 5)]])
    glyphs[0x9B] = (-6, 6, [[(-2, -3), (2, 1), (-2, 5)]])
    # Inverted exclamation and question mark: the glyph turned half round about its middle.
    for code, ch in ((0xA1, "!"), (0xBF, "?")):
        left, right, strokes = base(ch)
        glyphs[code] = (left, right, [[(-x, 2 - y) for (x, y) in st] for st in strokes])
    # Copyright and registered: a circle around a small letter.
    for code, ch in ((0xA9, "c"), (0xAE, "R")):
        _, _, strokes = base(ch)
        x0, y0, x1, y1 = bbox(strokes)
        klein = moved(strokes, -(x0 + x1) / 2 * 0.5, -(y0 + y1) / 2 * 0.5 - 2, 0.5, 0.5)
        glyphs[code] = (-12, 12, circle(0, -2, 10, 16) + klein)
    # Fractions: small digits over a slash.
    for code, (a, b) in {0xBC: ("1", "4"), 0xBD: ("1", "2"), 0xBE: ("3", "4")}.items():
        _, _, oben = base(a)
        _, _, unten = base(b)
        glyphs[code] = (-14, 14, moved(oben, -6, -7, 0.5, 0.5) + moved(unten, 6, 4, 0.5, 0.5) +
                        [[(-8, 9), (8, -12)]])
    # The remaining letters and signs of the code page, drawn from Hershey strokes.
    def nebeneinander(a, b, luecke=0):
        la, ra, sa = base(a)
        lb, rb, sb = base(b)
        breite_a = ra - la
        return (0, breite_a + (rb - lb) - luecke,
                moved(sa, -la, 0) + moved(sb, breite_a - lb - luecke, 0))

    _, _, komma = base(",")
    glyphs[0x82] = (-4, 4, komma)
    glyphs[0x88] = (-5, 5, moved(accents["circumflex"], 0, -12))
    glyphs[0x98] = (-6, 6, moved(accents["tilde"], 0, -12))
    left, right, f = base("f")
    glyphs[0x83] = (left, right, f + [[(-3, 9), (-5, 13)]])
    glyphs[0x86] = (-6, 6, [[(0, -12), (0, 12)], [(-5, -5), (5, -5)]])
    glyphs[0x87] = (-6, 6, [[(0, -12), (0, 12)], [(-5, -6), (5, -6)], [(-5, 5), (5, 5)]])
    left, right, prozent = base("%")
    _, _, o = base("o")
    glyphs[0x89] = (left, right + 8, prozent + moved(o, right + 3, 4, 0.4, 0.4))
    glyphs[0x8C] = nebeneinander("O", "E", 6)
    glyphs[0x9C] = nebeneinander("o", "e", 4)
    glyphs[0xC6] = nebeneinander("A", "E", 6)
    glyphs[0xE6] = nebeneinander("a", "e", 4)
    left, right, c = base("c")
    glyphs[0xA2] = (left, right, c + [[(0, -8), (0, 12)]])
    glyphs[0xA3] = (-8, 8, [[(4, -10), (2, -12), (-1, -12), (-3, -10), (-3, 7), (-5, 9), (5, 9)], [(-6, -1), (2, -1)]])
    glyphs[0xA4] = (-8, 8, circle(0, 0, 4, 12) + [[(-4, -4), (-6, -6)], [(4, -4), (6, -6)], [(-4, 4), (-6, 6)], [(4, 4), (6, 6)]])
    left, right, y = base("Y")
    glyphs[0xA5] = (left, right, y + [[(-5, 0), (5, 0)], [(-5, 4), (5, 4)]])
    glyphs[0xA6] = (-4, 4, [[(0, -12), (0, -2)], [(0, 2), (0, 12)]])
    _, _, a = base("a")
    glyphs[0xAA] = (-6, 6, moved(a, 0, -11, 0.5, 0.5) + [[(-4, -2), (4, -2)]])
    glyphs[0xBA] = (-6, 6, moved(o, 0, -11, 0.5, 0.5) + [[(-4, -2), (4, -2)]])
    glyphs[0xAC] = (-9, 9, [[(-7, 0), (7, 0), (7, 4)]])
    glyphs[0xAD] = base("-")
    glyphs[0xB6] = (-8, 8, [[(1, 9), (1, -12), (6, -12)], [(4, -12), (4, 9)], [(1, -2), (-3, -3), (-5, -6), (-5, -8), (-3, -11), (1, -12)]])
    left, right, d = base("D")
    x0 = bbox(d)[0]
    glyphs[0xD0] = (left, right, d + [[(x0 - 2, -2), (x0 + 5, -2)]])
    left, right, dd = base("d")
    glyphs[0xF0] = (left, right, dd + [[(3, -13), (9, -10)]])
    left, right, pp = base("P")
    glyphs[0xDE] = (left, right, moved(pp, 0, 3, 1, 0.75) + [[(bbox(pp)[0], -12), (bbox(pp)[0], -9)]])
    left, right, p2 = base("p")
    glyphs[0xFE] = (left, right, p2 + [[(bbox(p2)[0], -5), (bbox(p2)[0], -12)]])

    # Trade mark.
    _, _, t = base("T")
    _, _, mm = base("M")
    glyphs[0x99] = (-14, 14, moved(t, -7, -8, 0.45, 0.45) + moved(mm, 5, -8, 0.45, 0.45))

    font = fontforge.font()
    font.fontname = FAMILY
    font.familyname = FAMILY
    font.fullname = FAMILY
    font.weight = "Regular"
    font.copyright = "Strokes: Hershey fonts (public domain), composed for single-line engraving"
    font.encoding = "UnicodeFull"
    font.em = EM
    font.ascent = 800
    font.descent = 200
    font.layers["Fore"].is_quadratic = True

    for code, (left, right, strokes) in sorted(glyphs.items()):
        uni = ord(bytes([code]).decode("cp1252"))
        glyph = font.createChar(uni)
        pen = glyph.glyphPen()
        for s in strokes:
            pts = [((x - left) * SCALE, (BASELINE - y) * SCALE) for (x, y) in s]
            if len(pts) < 2:
                continue
            # There and back: a closed contour of zero area that traces the stroke once each way.
            path = pts + pts[-2:0:-1]
            pen.moveTo(path[0])
            for p in path[1:]:
                pen.lineTo(p)
            pen.closePath()
        pen = None
        glyph.width = int(round((right - left) * SCALE))

    font.os2_winascent = 800
    font.os2_windescent = 250
    font.os2_typoascent = 800
    font.os2_typodescent = -200
    font.hhea_ascent = 800
    font.hhea_descent = -250
    font.generate(out, flags=("omit-instructions",))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/fonts/Tamo-SingleLineSmall.ttf")

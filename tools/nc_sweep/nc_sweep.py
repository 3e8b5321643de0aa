#!/usr/bin/env python3
"""The NC sweep: drawn shapes through "Start" with every selection option, each program read back by
LinuxCNC's rs274 and measured against every picked contour; the remedies Start names applied as a user
would. See tools/README.md for how to run it (tools/nc_sweep.sh)."""

import argparse
import collections
import concurrent.futures
import hashlib
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shapes  # noqa: E402

ENC = 'cp1252'
PEN_LIMIT = 0.01   # the tool more than this across a picked contour onto the side it keeps: a cut
WALL_LIMIT = 0.02  # a wall the tool can touch farther than this from it: wall left

CATEGORIES = ['clean', 'left out, warned', 'widened as asked', 'cut into the part', 'cut into the part, warned',
              'wall left', 'refused by the interpreter', 'crash', 'not picked']
# A contour that must stay standing and that no section cuts (drawn and picked by nobody, picked on a level whose
# tool is off, a drilled circle): deeper than PEN_LIMIT from its line is a cut, which a warning of Start must name
# with a depth no more than NAMED_LIMIT below the deepest measured.
UNPICKED = ['clean', 'cut, warned', 'cut, unwarned', 'cut, named less than the cut', 'warned, not cut']
NAMED_LIMIT = 0.02
SLOW_START = 10.0  # seconds: a Start slower than this is counted
# The shipped milling tools the sweep picks with, and their diameters.
SWEEP_TOOLS = {'T4': 4.0, 'T1': 6.0, 'T7': 10.0}

# The shipped milling tools by diameter (T1 .. T8 of the shipped table), largest first for "smaller".
MILLS = ['T1', 'T2', 'T3', 'T4', 'T5', 'T6', 'T7', 'T8']


# ---- options -------------------------------------------------------------------------------------

def option_sets(shape):
    """Every option of a pick set, the tool-diameter answer last: (tool, g40, button, leadin)."""
    if shape.options == 'curve':
        tools, g40s, buttons, leads = ['T1'], [0, 1], ['G41M', 'G41B'], [0]
    else:
        tools, g40s, buttons, leads = ['T4', 'T1', 'T7'], [0, 1], ['G41M', 'G42M', 'G41B', 'G42B'], [0, 1, 2, 3]
    for t in tools:
        for g in g40s:
            for b in buttons:
                for l in leads:
                    yield (t, g, b, l)


DIA_AFTER_PICK = (8, 4)  # T1's diameter in the table at Start after picking with 6 mm
FIRST_ANSWER = ('I', 0.4)                      # run for every option set
MORE_ANSWERS = [('I', 0.0), ('A', 0.0), ('A', 0.4)]  # run only where the first one was asked the question


class Job:
    def __init__(self, jid, shape, pickset, picks, answer, offset, dia=None, added=None, base=None, remedy=None,
                 predia=None, pockets=None, dup=None, fmt=None, vorlagen=(), family=None):
        self.id = jid
        self.shape = shape
        self.pickset = pickset
        self.picks = picks      # list of dicts: contour, x, y, tool, g40, button, leadin
        self.answer = answer
        self.offset = offset
        self.dia = dia or []    # (tool, mm) changed after the picks
        self.added = added or []  # (tool, mm) added before the picks
        self.predia = predia or []  # (tool, mm) changed before the picks
        self.base = base
        self.remedy = remedy    # ((pick index, copy), remedy label)
        self.pockets = pockets or []  # (pick index, kind 1 "Tasche" / 2 "Insel", cut width %), cleared after the picks
        self.dup = dup          # (count, dx, dy, columns): the selections duplicated, or None
        self.fmt = fmt          # the number format ("Zahlenformat"; 4 inches), None: the variant's
        self.vorlagen = tuple(vorlagen)  # (template number, text with lines joined by "|") replaced
        self.family = family or shape.family  # the row of the summary the job counts in
        self.result = None
        self.cases = []

    def line(self, dxf):
        f = ['id=' + self.id, 'dxf=' + dxf, 'answer=' + self.answer, 'offset=%g' % self.offset, 'z=10,4,3,2']
        for p in self.picks:
            f.append('pick=%.6f,%.6f,%s,%d,%s,%d' % (p['x'], p['y'], p['tool'], p['g40'], p['button'], p['leadin']))
        for t, d in self.added:
            f.append('tool=%s:%g' % (t, d))
        for t, d in self.dia:
            f.append('dia=%s:%g' % (t, d))
        for t, d in self.predia:
            f.append('predia=%s:%g' % (t, d))
        for k, kind, width in self.pockets:
            f.append('pocket=%d:%d:%g' % (k, kind, width))
        if self.dup:
            f.append('dup=%d,%g,%g,%d' % self.dup)
        if self.fmt is not None:
            f.append('format=%d' % self.fmt)
        for n, text in self.vorlagen:
            f.append('vorlage=%d:%s' % (n, text))
        return '\t'.join(f)

    def copies(self):
        """How far each duplication copy of the selections is moved, copy 0 first."""
        if not self.dup:
            return [(0.0, 0.0)]
        n, dx, dy, cols = self.dup
        return [((k % cols) * dx if cols >= 1 else 0.0, (k // cols) * dy if cols >= 1 else 0.0) for k in range(n + 1)]

    def key(self):
        return (self.shape.name, self.answer, self.offset, tuple(tuple(sorted(p.items())) for p in self.picks),
                tuple(self.dia), tuple(self.added), tuple(self.predia), tuple(self.pockets), self.dup, self.fmt,
                self.vorlagen)

    def options_text(self):
        p = self.picks
        s = '; '.join('%s %s%s lead-in %d' % (q['tool'], q['button'], ' als G40' if q['g40'] else '', q['leadin'])
                      for q in p)
        s += '; %s check offset %g' % ('Anpassen' if self.answer == 'A' else 'Ignorieren', self.offset)
        if self.added:
            s += '; added ' + ', '.join('%s %g mm' % a for a in self.added)
        if self.dia:
            s += '; diameter changed ' + ', '.join('%s %g mm' % a for a in self.dia)
        if self.predia:
            s += '; diameter in the table when picked ' + ', '.join('%s %g mm' % a for a in self.predia)
        if self.pockets:
            s += '; ' + ', '.join('pick %d cleared "%s" at %g %%' % (k, 'Insel' if kind == 2 else 'Tasche', w)
                                  for k, kind, w in self.pockets)
        if self.dup:
            s += '; duplicated %d times, %g / %g apart in %d columns' % self.dup
        if self.fmt is not None:
            s += '; number format %d' % self.fmt
        for n, text in self.vorlagen:
            s += '; template %d "%s"' % (n, text)
        return s


def base_jobs(shape_list):
    jobs = []
    for s in shape_list:
        if s.options in ('extra',) + MOVES_OPTIONS:
            continue
        for pi, pickset in enumerate(s.picks):
            clicks = [s.click(p) for p in pickset]
            for (t, g, b, l) in option_sets(s):
                picks = [dict(contour=p[0], x=c[0], y=c[1], tool=t, g40=g, button=b, leadin=l)
                         for p, c in zip(pickset, clicks)]
                a, o = FIRST_ANSWER
                jobs.append(Job('%s.p%d.%s.%s.%s.L%d' % (s.name, pi, t, 'g40' if g else 'cmp', b, l), s, pi, picks, a, o))
            # picked with T1 (6 mm), then its diameter changed in the tool table before Start
            if s.options is None:
                for d in DIA_AFTER_PICK:
                    for g in (0, 1):
                        for b in ('G41M', 'G41B'):
                            picks = [dict(contour=p[0], x=c[0], y=c[1], tool='T1', g40=g, button=b, leadin=0)
                                     for p, c in zip(pickset, clicks)]
                            a, o = FIRST_ANSWER
                            jobs.append(Job('%s.p%d.T1to%g.%s.%s.L0' % (s.name, pi, d, 'g40' if g else 'cmp', b), s, pi,
                                            picks, a, o, dia=[('T1', d)]))
    return jobs


def answer_variant(job, answer, offset):
    j = Job(job.id, job.shape, job.pickset, job.picks, answer, offset, job.dia, job.added, job.base, job.remedy,
            job.predia, job.pockets, job.dup, job.fmt, job.vorlagen, job.family)
    return j


def pocket_picks(shape, pickset):
    """The picks of a pick set that are pockets to clear: contours the tool cuts from inside that lie in no
    other contour of the shape (an island's hole is none)."""
    return [k for k, p in enumerate(shape.picks[pickset]) if shape.keep[p[0]] == 'out' and p[0] not in shape.inner]


def extra_jobs(shape_list):
    """Pockets cleared (plain and with islands, at three cut widths, also with the tool changed in the table after
    the pick) and duplicated copies (gaps near the tool diameter)."""
    jobs = []
    for s in shape_list:
        for pi, pickset in enumerate(s.picks):
            clicks = [s.click(p) for p in pickset]

            def picks_with(tool, button, lead=0):
                return [dict(contour=p[0], x=c[0], y=c[1], tool=tool, g40=0, button=button, leadin=lead)
                        for p, c in zip(pickset, clicks)]
            a, o = FIRST_ANSWER
            ks = pocket_picks(s, pi)
            if s.clear and ks:
                for kind in s.clear:
                    for t in [t for t, d in SWEEP_TOOLS.items() if s.clear_dia in (None, d)]:
                        for b in ('G41M', 'G41B'):
                            for w in (20, 50, 90):
                                jobs.append(Job('%s.p%d.clear%d.%s.%s.w%g' % (s.name, pi, kind, t, b, w), s, pi,
                                                picks_with(t, b), a, o, pockets=[(k, kind, w) for k in ks]))
                    # picked and cleared with T1 (6 mm), then its diameter changed in the tool table
                    for d in (4, 8, 10) if s.clear_dia is None else ():
                        for w in (20, 50):
                            jobs.append(Job('%s.p%d.clear%d.T1to%g.w%g' % (s.name, pi, kind, d, w), s, pi,
                                            picks_with('T1', 'G41M'), a, o, dia=[('T1', d)],
                                            pockets=[(k, kind, w) for k in ks]))
            if s.dups:
                x0, y0, x1, y1 = s.box()
                for t, d in SWEEP_TOOLS.items():
                    for g in s.dups(d):
                        for b in ('G41M', 'G42B'):
                            jobs.append(Job('%s.p%d.dupx%g.%s.%s' % (s.name, pi, g, t, b), s, pi, picks_with(t, b),
                                            a, o, dup=(1, x1 - x0 + g, 0, 2)))
                    # three copies in a column, a little more than the tool apart
                    jobs.append(Job('%s.p%d.dupy3.%s' % (s.name, pi, t), s, pi, picks_with(t, 'G41M'), a, o,
                                    dup=(2, 0, y1 - y0 + d + 0.5, 1)))
                    if s.clear and ks:
                        jobs.append(Job('%s.p%d.dupx_clear.%s' % (s.name, pi, t), s, pi, picks_with(t, 'G41M'), a, o,
                                        pockets=[(k, 1, 50) for k in ks], dup=(1, x1 - x0 + 1, 0, 2)))
    return jobs


# ---- the moves Start reads in the whole program ---------------------------------------------------

# The shapes whose jobs new_jobs makes (their picks may say what they are picked with, see shapes.py).
MOVES_OPTIONS = ('g40', 'drill', 'moves', 'gaps', 'off', 'touch')
DRILLS = ['T11', 'T13', 'T15']  # the shipped drills of 4, 6 and 10 mm
MOVE_DOWN = 'G1 Z5 F100'        # a template line that takes the tool 5 mm below the plate's top
TEMPLATES = [('', ()), ('.vorG0', ((5, MOVE_DOWN),)), ('.nachG0', ((6, MOVE_DOWN),))]
# Programs in inches: a subset of the shapes with every option set under the shipped header (whose "G21"
# Start must write as "G20"), and with T1 under a header that says "G20" itself.
INCH_SHAPES = ['pocket_r2', 'lpart_r2', 'dumbbell_w7', 'notch6', 'hole6.5', 'island_r2', 'two_parts_gap8', 'slot8']
INCH_HEADER = '%|(Zoll)|G20 G90 G17 G40 G80 G49 G94'


def role(pick):
    """What a pick is to the sweep: 'cut' a contour cut with compensation (or "als G40"), 'line' a path cut
    along its line (button G40), 'drill' a circle drilled (button G1), 'off' a contour picked on a level whose
    tool is switched off."""
    if pick['button'] == 'G40':
        return 'line'
    if pick['button'] == 'G1':
        return 'drill'
    if pick['tool'].startswith('OFF:'):
        return 'off'
    return 'cut'


def picks_for(shape, pickset, tool, g40, button, lead, drill=None):
    """The picks of a pick set with an option set; a pick's own fields (shapes.py) override it."""
    out = []
    for p in shape.picks[pickset]:
        own = p[3] if len(p) > 3 else {}
        x, y = shape.click(p)
        b = own.get('button', button)
        t = drill if b == 'G1' else 'OFF:' + tool if own.get('tool') == 'OFF' else tool
        out.append(dict(contour=p[0], x=x, y=y, tool=t, g40=g40 if b not in ('G40', 'G1') else 0, button=b,
                        leadin=lead))
    return out


def new_jobs(shape_list):
    """G40 paths and drills beside parts, templates that move, neighbours drawn with gaps or picked on a level
    whose tool is off, parts drawn edge to edge; and programs in inches."""
    jobs = []
    a, o = FIRST_ANSWER
    for s in shape_list:
        if s.options not in MOVES_OPTIONS:
            continue
        for pi, pickset in enumerate(s.picks):
            cutting = any(len(p) < 4 for p in pickset)
            buttons = ('G41M', 'G42B') if cutting else ('G41M',)
            g40s = (0, 1) if s.options in ('gaps', 'off', 'touch') else (0,)
            for t in SWEEP_TOOLS:
                for g in g40s:
                    for b in buttons:
                        name = '%s.p%d.%s.%s.%s' % (s.name, pi, t, 'g40' if g else 'cmp', b)
                        if s.options == 'drill':
                            for dr in DRILLS:
                                jobs.append(Job(name + '.' + dr, s, pi, picks_for(s, pi, t, g, b, 0, dr), a, o))
                        elif s.options == 'moves':
                            for suffix, vl in TEMPLATES:
                                jobs.append(Job(name + suffix, s, pi, picks_for(s, pi, t, g, b, 0), a, o, vorlagen=vl))
                        else:
                            jobs.append(Job(name, s, pi, picks_for(s, pi, t, g, b, 0), a, o))
    for s in shape_list:
        if s.name not in INCH_SHAPES:
            continue
        for pi in range(len(s.picks)):
            for (t, g, b, l) in option_sets(s):
                jobs.append(Job('%s.p%d.%s.%s.%s.L%d.inch' % (s.name, pi, t, 'g40' if g else 'cmp', b, l), s, pi,
                                picks_for(s, pi, t, g, b, l), a, o, fmt=4, family='inch, shipped header'))
                if t == 'T1' and l in (0, 1):
                    jobs.append(Job('%s.p%d.%s.%s.%s.L%d.inchG20' % (s.name, pi, t, 'g40' if g else 'cmp', b, l), s,
                                    pi, picks_for(s, pi, t, g, b, l), a, o, fmt=4, vorlagen=((0, INCH_HEADER),),
                                    family='inch, header G20'))
    return jobs


def full_id(job):
    return '%s.%s%g' % (job.id, job.answer, job.offset)


# ---- running the driver --------------------------------------------------------------------------

def parse_driver(text):
    """The driver's blocks by job id."""
    out = {}
    cur = None
    mode = None
    buf = []
    for line in text.split('\n'):
        if mode == 'warn':
            if line == '@@ENDWARN':
                cur['warnings'].append('\n'.join(buf).replace('\r', ''))
                mode = None
            else:
                buf.append(line)
            continue
        if mode == 'nc':
            if line == '@@ENDNC':
                cur['nc'] = '\n'.join(buf) + '\n'
                mode = None
            else:
                buf.append(line)
            continue
        if line.startswith('@@JOB '):
            cur = dict(id=line[6:], sels={}, tools={}, picktools={}, asked=0, status=None, warnings=[], nc='', errors=[],
                       questions=[])
            out[cur['id']] = cur
        elif cur is None:
            continue
        elif line.startswith('@@SEL '):
            i, lvl, nr, typ, n = line[6:].split()
            cur['sels'][int(i)] = dict(level=int(lvl), nr=int(nr), type=typ, elements=int(n))
        elif line.startswith('@@TOOL '):
            p = line[7:].split()
            if len(p) == 2:
                cur['tools'][p[0]] = p[1]
        elif line.startswith('@@PICKTOOL '):
            p = line[11:].split()
            if len(p) == 2:
                cur['picktools'][p[0]] = p[1]
        elif line.startswith('@@QUESTION '):
            cur['questions'].append(line[11:])
        elif line.startswith('@@POCKET '):
            k, n = line[9:].split()
            cur.setdefault('pockets', {})[int(k)] = int(n)
        elif line.startswith('@@ELEMENTS '):
            cur['elements'] = int(line[11:])
        elif line.startswith('@@ASKED '):
            cur['asked'] = int(line[8:])
        elif line.startswith('@@TIME '):
            cur['time'] = float(line[7:])
        elif line.startswith('@@ERROR '):
            cur['errors'].append(line[8:])
        elif line.startswith('@@STATUS '):
            cur['status'] = line[9:]
        elif line == '@@WARN':
            mode, buf = 'warn', []
        elif line == '@@NC':
            mode, buf = 'nc', []
    return out


def run_driver_chunk(driver, vorlagen, lines):
    """Runs the lines; a job that takes the driver down is marked as a crash and the rest run on."""
    results = {}
    todo = list(lines)
    while todo:
        p = subprocess.run([driver, vorlagen], input='\n'.join(todo) + '\n', capture_output=True, encoding=ENC,
                           errors='replace')
        got = parse_driver(p.stdout)
        results.update({k: v for k, v in got.items() if v['status'] is not None})
        ids = [l.split('\t', 1)[0][3:] for l in todo]
        crashed = [k for k, v in got.items() if v['status'] is None]
        if p.returncode == 0 and not crashed:
            break
        if not crashed:  # died before naming a job
            for i in ids:
                if i not in results:
                    results[i] = dict(id=i, sels={}, tools={}, asked=0, warnings=[], nc='', errors=[],
                                      status='crash (driver exit %d) %s' % (p.returncode, p.stderr[-300:]))
            break
        c = crashed[0]
        results[c] = dict(got[c])
        results[c]['status'] = 'crash (driver exit %d) %s' % (p.returncode, p.stderr[-300:].strip())
        todo = todo[ids.index(c) + 1:]
    return results


def run_jobs(jobs, ctx):
    """Runs each job through the driver (in parallel chunks) and keeps its result."""
    lines = []
    for j in jobs:
        lines.append(j.line(ctx.dxf_of(j.shape)).replace('id=' + j.id, 'id=' + full_id(j), 1))
    n = max(1, ctx.jobs)
    chunk = max(1, min(150, (len(lines) + n - 1) // n))
    parts = [lines[i:i + chunk] for i in range(0, len(lines), chunk)]
    res = {}
    with concurrent.futures.ThreadPoolExecutor(n) as ex:
        for r in ex.map(lambda part: run_driver_chunk(ctx.driver, ctx.vorlagen, part), parts):
            res.update(r)
    for j in jobs:
        j.result = res.get(full_id(j)) or dict(id=full_id(j), sels={}, tools={}, asked=0, warnings=[], nc='',
                                                 errors=[], status='crash (no result)')


# ---- warnings: the one place that reads Start's texts ----------------------------------------------

SEL_RE = re.compile(r'Ebene (\d+) die Kontur Nr\. (\d+)')
COPY_RE = re.compile(r'^Duplizierung (\d+) von (\d+):')
DRAWN_RE = re.compile(r'gezeichnete Kontur des Objekts Nr\. (\d+)')
NUM = r'(-?\d+(?:\.\d+)?)'
# what the last reading of the whole program says a move cuts into, and how deep (mm)
CUT_RE = re.compile(r'um ' + NUM + r' mm (?:in die gezeichnete Kontur des Objekts Nr\. (\d+)|in das Teil der Kontur '
                    r'Nr\. (\d+) der Ebene (\d+)|\xfcber die Bohrung der Kontur Nr\. (\d+) der Ebene (\d+) hinaus)')
CUT_COPY_RE = re.compile(r'Das Teil steht dort in der Duplizierung (\d+) von (\d+)\.')
REFUSAL = 'bricht das Programm dort ab'
PROGRAM_CHECK = 'Im CNC Programm, Zeile'  # how a warning of the last reading of the whole program begins'
STRETCH_RE = re.compile(r'von X= *' + NUM + r' +Y= *' + NUM + r' +\w+ X= *' + NUM + r' +Y= *' + NUM +
                        r' +bis X= *' + NUM + r' +Y= *' + NUM)


def read_warning(text):
    """What a warning of Start says about a contour: (level, selection) or None, the duplication copy (0: the
    first), left out, its pocket clearing left out, the drawn contour nobody picked it cuts into (object number
    or None), the stretches of wall it names as left standing, and the remedies it names; and the cuts a move
    of the program makes into a contour that must stay standing: (kind 'drawn' with the object number, or 'part'
    / 'drill' with (level, selection)), the copy it stands in, the depth in mm."""
    m = SEL_RE.search(text)
    sel = (int(m.group(1)), int(m.group(2))) if m else None
    c = COPY_RE.search(text)
    copy = int(c.group(1)) if c else 0
    left_out = 'Die Kontur wird nicht bearbeitet' in text
    clearing = 'Das Freir\xe4umen der Tasche wird nicht bearbeitet' in text
    drawn = [int(d.group(1)) for d in DRAWN_RE.finditer(text)]
    stretches = []
    if not left_out:
        for m in STRETCH_RE.finditer(text):
            v = [float(x) for x in m.groups()]
            stretches.append(v)
    flat = ' '.join(text.split())
    cuts = []
    m = CUT_RE.search(flat) if flat.startswith(PROGRAM_CHECK) else None
    if m:
        cc = CUT_COPY_RE.search(flat)
        depth = float(m.group(1))
        if m.group(2):
            key = ('drawn', int(m.group(2)))
        elif m.group(3):
            key = ('part', (int(m.group(4)), int(m.group(3))))
        else:
            key = ('drill', (int(m.group(6)), int(m.group(5))))
        cuts.append(dict(kind=key[0], what=key[1], copy=int(cc.group(1)) if cc else 0, depth=depth))
    return dict(sel=sel, copy=copy, left_out=left_out, clearing=clearing, drawn=drawn, stretches=stretches,
                remedies=parse_remedies(text) if left_out or clearing else [], cuts=cuts, refusal=REFUSAL in flat)


def parse_remedies(text):
    """The remedies a warning names, each as a label and the change a user makes for it."""
    flat = ' '.join(text.split())
    if re.search(r'Keine der Abhilfen|keine? (der )?Abhilfe\w* hilft|hilft keine', flat):
        return [dict(label='none helps (said)', change=None)]
    m = re.search(r'Abhilfe:\s*([^\n]*)', text)
    if not m:
        return [dict(label='none named', change=None)]
    body = ' '.join(m.group(1).split())
    if body.endswith(')'):
        body = body[:-1]
    out = []
    for alt in re.split(r'\s+oder\s+', body):
        ch = {}
        label = []
        mm = re.search(r'(G4[12]M)', alt)
        if 'mittig' in alt:
            ch['button'] = mm.group(1) if mm else 'M'
            label.append('mittig')
        if 'Tangential' in alt:
            ch['leadin'] = 3
            label.append('Gerade-Tangential')
        if 'als G40' in alt:
            ch['g40'] = 1
            label.append('als G40')
        if '"Insel"' in alt:
            ch['island'] = True
            label.append('Insel')
        d = re.search(r'h\w+chstens ' + NUM + ' mm', alt)
        t = re.search(r'Werkzeug (T\d+) \(Durchmesser', alt)
        if d:
            ch['diameter'] = float(d.group(1))
            label.append('hoechstens N mm')
        elif t:
            ch['tool'] = t.group(1)
            label.append('named tool')
        elif re.search(r'kleiner\w* Werkzeug|schmaler als', alt):
            ch['smaller'] = True
            label.append('kleineres Werkzeug')
        if not ch:
            out.append(dict(label='unparsed: ' + alt[:60], change=None))
        else:
            # a remedy that says it cuts the contour up to a neck may leave the walls behind it standing
            out.append(dict(label=' + '.join(label), change=ch, neck='bis zur Engstelle' in alt))
    return out


# ---- rs274 ---------------------------------------------------------------------------------------

def tool_table(tools):
    """rs274's tool table: without an ini file its machine units are inches."""
    rows = []
    for t, d in sorted(tools.items(), key=lambda x: (len(x[0]), x[0])):
        m = re.match(r'T(\d+)$', t)
        try:
            dia = float(d)
        except ValueError:
            continue
        if m:
            rows.append('T%s P%s D%.10f Z0 ;' % (m.group(1), m.group(1), dia / 25.4))
    return '\n'.join(rows) + '\n'


def program_key(nc, tools):
    table = tool_table(tools)
    return hashlib.sha1((table + '\0' + nc).encode(ENC, 'replace')).hexdigest()[:20]


def run_rs274(ctx, nc, tools):
    """Reads the program back; equal programs with equal tool tables are read once (the caller runs
    each key once at a time; other sweeps may share the cache, so every file is written under a name
    of this process first and renamed)."""
    table = tool_table(tools)
    h = program_key(nc, tools)
    canon = os.path.join(ctx.progdir, h + '.canon')
    err = os.path.join(ctx.progdir, h + '.err')
    if not (os.path.exists(err) and os.path.exists(canon)):
        # each run in a folder of its own, also as its home: the interpreter maps its tool data to a
        # file there, and runs at the same time must not share it
        cwd = tempfile.mkdtemp(dir=ctx.work)
        env = dict(ctx.rs274_env, HOME=cwd)
        tbl = os.path.join(cwd, 'tools.tbl')
        ngc = os.path.join(cwd, 'program.ngc')
        mine = os.path.join(cwd, 'canon')
        with open(tbl, 'w') as f:
            f.write(table)
        with open(ngc, 'w', encoding=ENC, errors='replace', newline='\n') as f:
            f.write(nc)
        with open(mine, 'w') as out:
            try:
                p = subprocess.run([ctx.rs274, '-t', tbl, '-g', ngc], stdout=out, stderr=subprocess.PIPE,
                                   env=env, timeout=120, cwd=cwd)
                rc, e = p.returncode, p.stderr.decode(ENC, 'replace')
            except subprocess.TimeoutExpired:
                rc, e = -1, 'rs274 timed out'
        e = '\n'.join(l for l in e.split('\n') if l.strip() and l.strip() != 'executing')
        if rc != 0 and not e:
            e = 'rs274 ended with exit code %d' % rc
        with open(os.path.join(cwd, 'err'), 'w') as f:
            f.write('%d\n%s' % (rc, e))
        os.replace(mine, canon)
        os.replace(os.path.join(cwd, 'err'), err)
        shutil.rmtree(cwd, ignore_errors=True)
    with open(err) as f:
        rc, _, e = f.read().partition('\n')
    return dict(hash=h, canon=canon, rc=int(rc), error=e.strip())


# ---- the oracle ----------------------------------------------------------------------------------

def contour_text(c):
    s = []
    for e in c:
        if e[0] == 'L':
            s.append('L %.9f %.9f %.9f %.9f' % e[1:])
        else:
            s.append('A %.9f %.9f %.9f %.12f %.12f' % e[1:])
    return '\n'.join(s)


def oracle_case(cid, job, rs, leftout, stretches):
    """The oracle's case: every picked contour cut with compensation in every copy (id pick + 1000 x copy), and
    every contour that must stay standing and that no section cuts (obstacles(), their walls not asked for)."""
    s = ['case ' + cid, 'top 10']
    for t, d in job.result['tools'].items():
        m = re.match(r'T(\d+)$', t)
        if m:
            s.append('tool %s %s' % (m.group(1), d))
    s.append('canon ' + rs['canon'])
    pick_of = {p['contour']: k for k, p in enumerate(job.picks)}

    def parent(contour, ci):
        """The id of the contour this one lies in, in copy ci: picked there, or drawn (only where it is drawn)."""
        q = job.shape.parent.get(contour)
        if q is None:
            return ''
        if q in pick_of:
            return ' parent %d' % (pick_of[q] + 1000 * ci)
        return ' parent %d' % (100000 + q) if ci == 0 else ''
    for k, p in enumerate(job.picks):
        if role(p) != 'cut':
            continue
        c = job.shape.contours[p['contour']]
        keep = job.shape.keep[p['contour']]
        dia = 2 * tool_radius(job, k)
        adjust = adjust_radius(job, k) + 1e-6 if job.answer == 'A' else 0
        for ci, (dx, dy) in enumerate(job.copies()):
            s.append('contour %d keep %s adjust %.6f radius %.6f skipwall %d%s' % (
                k + 1000 * ci, keep, adjust, dia / 2, 1 if (k, ci) in leftout else 0, parent(p['contour'], ci)))
            s.append(contour_text(shapes.translate(c, dx, dy)))
            s.append('endcontour')
            for st in stretches.get(k, []):
                s.append('stretch %d %s' % (k + 1000 * ci, ' '.join('%.4f' % (v + (dx if i % 2 == 0 else dy))
                                                                    for i, v in enumerate(st))))
    for oid, ci, kind, _ in obstacles(job):
        s.append('contour %d keep %s adjust 0 radius -1 skipwall 1%s' % (oid, job.shape.keep[ci],
                                                                          parent(ci, 0) if kind == 'drawn' else ''))
        s.append(contour_text(job.shape.contours[ci]))
        s.append('endcontour')
    s.append('endcase')
    return '\n'.join(s) + '\n'


def unpicked_contours(job):
    """The closed contours of the shape that no pick of the job names, less the sheet the job works in: a drawn
    contour that holds a picked contour inside it."""
    sh = job.shape
    picked = {p['contour'] for p in job.picks}
    return [ci for ci in range(len(sh.contours)) if ci not in picked and sh.keep[ci] != 'line' and
            not any(shapes.inside(sh.contours[ci], shapes.el_start(sh.contours[q][0])) for q in picked)]


def obstacles(job):
    """The contours that must stay standing and that no section of the job cuts, as (oracle id, contour of the
    shape, kind, pick): drawn and picked by nobody ('drawn', id 100000 + contour), drilled circles ('drill', id
    200000 + pick), contours picked on a level whose tool is off ('off', id 300000 + pick)."""
    out = [(100000 + ci, ci, 'drawn', None) for ci in unpicked_contours(job)]
    for k, p in enumerate(job.picks):
        r = role(p)
        if r in ('drill', 'off'):
            out.append(((200000 if r == 'drill' else 300000) + k, p['contour'], r, k))
    return out


def run_oracle(ctx, cases):
    """cases: list of case texts; returns {case id: {contour: measurements}}"""
    n = max(1, ctx.jobs)
    chunk = max(1, (len(cases) + n - 1) // n)
    parts = [cases[i:i + chunk] for i in range(0, len(cases), chunk)]

    def one(part):
        p = subprocess.run([ctx.oracle], input=''.join(part), capture_output=True, text=True)
        if p.returncode != 0:
            raise RuntimeError('oracle failed: ' + p.stderr[-500:])
        return p.stdout

    res = collections.defaultdict(dict)
    with concurrent.futures.ThreadPoolExecutor(n) as ex:
        for out in ex.map(one, parts):
            for line in out.split('\n'):
                f = line.split()
                if len(f) < 19 or f[0] != 'R':
                    continue
                res[f[1]][int(f[2])] = dict(pen=float(f[3]), px=float(f[4]), py=float(f[5]), pz=float(f[6]),
                                            line=int(f[7]), wall=float(f[8]), wx=float(f[9]), wy=float(f[10]),
                                            wallpts=int(f[11]), moves=int(f[12]), tooldia=float(f[13]),
                                            depth=float(f[14]), dx=float(f[15]), dy=float(f[16]), dz=float(f[17]),
                                            dline=int(f[18]))
    return res


def tool_radius(j, k, when='start'):
    t = j.picks[k]['tool'].replace('OFF:', '')
    d = j.result['tools'].get(t, '0')
    if when == 'pick':
        d = j.result.get('picktools', {}).get(t, d)
    try:
        return float(d) / 2
    except ValueError:
        return 0.0


def adjust_radius(j, k):
    """The radius below which "Anpassen" widens concave arcs: the tool's radius (as picked or at Start, the
    larger) plus the check offset."""
    return max(tool_radius(j, k, 'pick'), tool_radius(j, k)) + j.offset


def widening(j, k):
    """How far "Anpassen" may move the wall of the picked contour k into the part: the tool radius plus the
    check offset less the smallest concave arc or circle below that (0 without such an arc or answer)."""
    if j.answer != 'A':
        return 0.0
    p = j.picks[k]
    c = j.shape.contours[p['contour']]
    limit = adjust_radius(j, k)
    pocket = j.shape.keep[p['contour']] == 'out'
    best = 0.0
    for e in c:
        if e[0] == 'A' and ((e[5] > 0) == pocket) and e[3] < limit:
            best = max(best, limit - e[3])
    return best


# ---- classifying ---------------------------------------------------------------------------------

def evaluate(jobs, ctx):
    """Reads every program back with rs274, measures it and gives each picked contour its category."""
    # interpret
    todo = [j for j in jobs if j.result['status'] == 'ok' and j.result['nc']]
    unique = {}
    for j in todo:
        unique.setdefault(program_key(j.result['nc'], j.result['tools']), j)
    keys = list(unique)
    with concurrent.futures.ThreadPoolExecutor(max(1, ctx.jobs)) as ex:
        rss = dict(zip(keys, ex.map(lambda k: run_rs274(ctx, unique[k].result['nc'], unique[k].result['tools']), keys)))
    for j in todo:
        j.rs = rss[program_key(j.result['nc'], j.result['tools'])]
    cases = []
    for j in jobs:
        j.read = [read_warning(w) for w in j.result['warnings']]
        sel_to_pick = {(v['level'], v['nr']): k for k, v in j.result['sels'].items() if v['level'] > 0}
        ncopies = len(j.copies())
        j.leftout, j.stretches, j.remedies = set(), collections.defaultdict(list), collections.defaultdict(list)
        j.clearing_out = set()
        j.warn_of = collections.defaultdict(list)
        j.cut_warned = {}  # (kind, what, copy): the deepest depth a warning names
        j.refusal_warned = False
        for w, r in zip(j.result['warnings'], j.read):
            j.refusal_warned |= r['refusal']
            for c in r['cuts']:
                key = (c['kind'], c['what'], c['copy'])
                j.cut_warned[key] = max(j.cut_warned.get(key, -1e9), c['depth'])
            k = sel_to_pick.get(r['sel']) if r['sel'] else None
            if k is None:
                continue
            j.warn_of[k].append(w)
            # A warning of the first copy for a reason of its own (no other part named) covers every copy (the
            # others left out for the same reason are not named again); one of a displaced copy names that copy.
            own = not re.search(r'in das Teil der Kontur Nr\.', w)
            copies = range(ncopies) if r['copy'] == 0 and own else [r['copy']]
            if r['left_out']:
                for ci in copies:
                    j.leftout.add((k, ci))
            if r['clearing']:
                for ci in copies:
                    j.clearing_out.add((k, ci))
            for rem in r['remedies']:
                j.remedies[(k, r['copy'])].append(dict(rem, clearing=r['clearing']))
            # places are in the program's numbers: inches with the number format 4
            j.stretches[k].extend([[v * (25.4 if j.fmt == 4 else 1) for v in st] for st in r['stretches']])
        if hasattr(j, 'rs'):
            cases.append(oracle_case(full_id(j), j, j.rs, j.leftout, j.stretches))
    meas = run_oracle(ctx, cases)
    for j in jobs:
        j.cases = []
        j.unpicked = []
        m = meas.get(full_id(j), {})
        st = j.result['status']
        for k, p in enumerate(j.picks):
            sel = j.result['sels'].get(k)
            if role(p) != 'cut':
                # a path cut along its line, a drill or a contour on a level that cuts nothing: measured apart
                if st.startswith('ok') and (sel is None or sel['level'] <= 0):
                    j.cases.append(dict(k=k, copy=0, cat='not picked', m=None))
                continue
            for ci in range(len(j.copies())):
                mk = m.get(k + 1000 * ci)
                if not st.startswith('ok'):
                    cat = 'crash'
                elif sel is None or sel['level'] <= 0:
                    cat = 'not picked'
                elif mk is None:
                    cat = 'crash'  # an ok run without a program
                elif mk['pen'] > PEN_LIMIT and mk['pen'] <= widening(j, k) + PEN_LIMIT:
                    cat = 'widened as asked'
                elif mk['pen'] > PEN_LIMIT and named_depth(j, 'part', sel, ci) >= mk['depth'] - NAMED_LIMIT:
                    cat = 'cut into the part, warned'  # by a move of another section, named by the whole program's reading
                elif mk['pen'] > PEN_LIMIT:
                    cat = 'cut into the part'
                elif j.rs['rc'] != 0 or j.rs['error']:
                    cat = 'refused by the interpreter' if (k, ci) not in j.leftout else 'left out, warned'
                elif (k, ci) in j.leftout:
                    cat = 'left out, warned'
                elif mk['wall'] > WALL_LIMIT:
                    cat = 'wall left'
                else:
                    cat = 'clean'
                j.cases.append(dict(k=k, copy=ci, cat=cat, m=mk))
        objects = objects_on_line(j)
        for oid, ci, kind, k in obstacles(j):
            mk = m.get(oid)
            if mk is None or not st.startswith('ok'):
                continue
            if kind == 'drawn':
                named = max([j.cut_warned.get(('drawn', o, 0), -1e9) for o in objects[ci]] if objects else [-1e9])
            else:
                sel = j.result['sels'].get(k)
                if sel is None or sel['level'] <= 0:
                    continue  # not picked: counted with the picks
                named = named_depth(j, 'drill' if kind == 'drill' else 'part', sel, 0)
            warned = named > -1e9
            if mk['depth'] > PEN_LIMIT:
                cat = ('cut, unwarned' if not warned else 'cut, named less than the cut'
                       if named < mk['depth'] - NAMED_LIMIT else 'cut, warned')
            else:
                cat = 'warned, not cut' if warned else 'clean'
            j.unpicked.append(dict(contour=ci, kind=kind, k=k, cat=cat, m=mk, named=named if warned else None))


def named_depth(job, kind, sel, copy):
    """The deepest depth the warnings of the job name for the picked contour (kind 'part' or 'drill') of the
    selection in that copy; -1e9: none names it."""
    if sel is None or sel['level'] <= 0:
        return -1e9
    return job.cut_warned.get((kind, (sel['level'], sel['nr']), copy), -1e9)


def objects_on_line(job):
    """Per contour the object numbers of the drawing's elements that lie along its line: its own, and those of
    another contour drawn on the same line (a part edge to edge with another). None when the drawing read has
    another count of elements."""
    first = object_numbers(job)
    if first is None:
        return None
    sh = job.shape
    out = []
    for ci, c in enumerate(sh.contours):
        n = len(sh.polylines[ci]) if ci in sh.polylines else len(c)
        own = set(range(first[ci], first[ci] + n))
        if ci not in sh.polylines:
            for cj, d in enumerate(sh.contours):
                if cj == ci or cj in sh.polylines:
                    continue
                for ei, e in enumerate(d):
                    mid = shapes.el_at(e, 0.5)[0]
                    if min(shapes.el_dist(f, mid) for f in c) < 1e-6:
                        own.add(first[cj] + ei)
        out.append(own)
    return out


def object_numbers(job):
    """The object number (1-based element of the drawing) of each contour's first element, as the DXF was written:
    one element per line, arc or circle, one per side of a closed polyline. None when the drawing read has another
    count of elements."""
    out, n = [], 0
    for i, c in enumerate(job.shape.contours):
        out.append(n + 1)
        n += len(job.shape.polylines[i]) if i in job.shape.polylines else len(c)
    return out if job.result.get('elements') == n else None


# ---- remedies ------------------------------------------------------------------------------------

def smaller_tool(tools, tool):
    d = float(tools.get(tool, '0') or 0)
    best = None
    for t in MILLS:
        v = float(tools.get(t, '0') or 0)
        if 0 < v < d - 1e-9 and (best is None or v > best[1]):
            best = (t, v)
    return best


def remedy_jobs(jobs):
    out = []
    seen = {}
    for j in jobs:
        if j.remedy is not None:
            continue
        for (k, ci) in sorted(j.remedies):
            for r in j.remedies[(k, ci)]:
                ch = r['change']
                if ch is None:
                    out.append((j, (k, ci), r['label'], None, r['clearing'], r.get('neck', False)))
                    continue
                picks = [dict(p) for p in j.picks]
                p = picks[k]
                added = list(j.added)
                pockets = list(j.pockets)
                label = r['label']
                if 'button' in ch:
                    side = ch['button'] if ch['button'] != 'M' else p['button'][:3] + 'M'
                    p['button'] = side
                if 'leadin' in ch:
                    p['leadin'] = ch['leadin']
                if 'g40' in ch:
                    p['g40'] = 1
                if 'island' in ch:
                    pockets = [(q, 2 if q == k else kind, w) for q, kind, w in pockets]
                if 'tool' in ch:
                    p['tool'] = ch['tool']
                if 'smaller' in ch:
                    s = smaller_tool(j.result['tools'], p['tool'])
                    if s is None:
                        out.append((j, (k, ci), label + ' (no smaller tool)', None, r['clearing'], r.get('neck', False)))
                        continue
                    p['tool'] = s[0]
                if 'diameter' in ch:
                    d = ch['diameter']
                    same = [t for t in MILLS if abs(float(j.result['tools'].get(t, '0') or 0) - d) < 1e-9]
                    if same:
                        p['tool'] = same[0]
                    else:
                        p['tool'] = 'T99'
                        added.append(('T99', d))
                rid = '%s.R%d.%d-%s' % (j.id, k, ci, re.sub(r'[^A-Za-z0-9]+', '_', label))
                # the user picks again with the table as it stands at Start
                nj = Job(rid, j.shape, j.pickset, picks, j.answer, j.offset, [], added, base=j, remedy=((k, ci), label),
                         predia=j.predia + j.dia, pockets=pockets, dup=j.dup, fmt=j.fmt, vorlagen=j.vorlagen,
                         family=j.family)
                key = nj.key()
                if key in seen:
                    out.append((j, (k, ci), label, seen[key], r['clearing'], r.get('neck', False)))
                    continue
                seen[key] = nj
                out.append((j, (k, ci), label, nj, r['clearing'], r.get('neck', False)))
    return out


def case_of(job, k, ci):
    for c in job.cases:
        if c['k'] == k and c['copy'] == ci:
            return c
    return None


# ---- reports -------------------------------------------------------------------------------------

def table(rows, cols, title, row_title):
    w0 = max([len(row_title)] + [len(r) for r in rows])
    ws = [max(len(c), 6) for c in cols]
    s = [title, '  '.join([row_title.ljust(w0)] + [c.rjust(w) for c, w in zip(cols, ws)])]
    for r, vals in rows.items():
        s.append('  '.join([r.ljust(w0)] + [str(vals.get(c, 0)).rjust(w) for c, w in zip(cols, ws)]))
    return '\n'.join(s) + '\n'


OBSTACLE_KINDS = {'drawn': 'drawn contour %d not picked', 'drill': 'contour %d drilled',
                  'off': 'contour %d picked on a level whose tool is off'}


def detail_text(j, c):
    if 'contour' in c:
        head = 'shape: %s (%s), pick set %d, %s (keep %s)' % (
            j.shape.name, j.family, j.pickset, OBSTACLE_KINDS[c['kind']] % c['contour'], j.shape.keep[c['contour']])
    else:
        head = 'shape: %s (%s), pick set %d, contour %d%s (keep %s)' % (
            j.shape.name, j.shape.family, j.pickset, c['k'], ', copy %d' % c['copy'] if c.get('copy') else '',
            j.shape.keep[j.picks[c['k']]['contour']])
    s = [head,
         'options: ' + j.options_text(),
         'picks: ' + '; '.join('(%.3f, %.3f)' % (p['x'], p['y']) for p in j.picks),
         'category: ' + c['cat']]
    if j.remedy:
        s.append('remedy applied to pick %d (copy %d): %s (base job %s)' % (j.remedy[0][0], j.remedy[0][1], j.remedy[1],
                                                                          full_id(j.base)))
    m = c['m']
    if m and 'contour' in c:
        s.append('deepest cut counted from its line: %.4f mm at X%.4f Y%.4f Z%.4f (NC line N%d); warned depth: %s' % (
            m['depth'], m['dx'], m['dy'], m['dz'], m['dline'], 'none' if c['named'] is None else '%.2f mm' % c['named']))
    if m:
        s.append('tool %.3f mm; deepest reach across the contour onto its kept side: %.4f mm at X%.4f Y%.4f Z%.4f '
                 '(NC line N%d)' % (m['tooldia'], m['pen'], m['px'], m['py'], m['pz'], m['line']))
        s.append('widest gap to a reachable wall: %.4f mm at X%.4f Y%.4f (%d wall points)' %
                 (m['wall'], m['wx'], m['wy'], m['wallpts']))
    s.append('status: %s; Start took %.2f s' % (j.result['status'], j.result.get('time', 0)))
    if hasattr(j, 'rs'):
        s.append('rs274: exit %d %s' % (j.rs['rc'], j.rs['error'].replace('\r', '')))
    s.append('selections: ' + ', '.join('pick %d -> level %d nr %d %s' % (k, v['level'], v['nr'], v['type'])
                                        for k, v in sorted(j.result['sels'].items())))
    for q in j.result.get('questions', []):
        s.append('question answered with its default: ' + q)
    s.append('--- warnings of Start ---')
    s.extend(j.result['warnings'] or ['(none)'])
    s.append('--- NC program ---')
    s.append(j.result['nc'])
    return '\n'.join(s) + '\n'


FAMILY_COLS = ['programs', 'rs274 stops', 'stops warned', 'cut into picked', 'cut into picked, warned',
               'standing measured', 'cut, warned', 'cut unwarned', 'named less', 'deepest unwarned mm',
               'warned, not cut', 'Starts > %gs' % SLOW_START, 'slowest Start s']


def family_table(famsum, deepest, slowest):
    """The sweep's table: per family the programs, those rs274 stops in (and of them those Start warned of), the
    picked contours cut into (unwarned, and warned by the reading of the whole program), the contours that must
    stay standing measured, cut with a warning, cut unwarned, named less than the cut (with the deepest such
    cut), warned and not cut, and the Starts over the limit with the slowest one."""
    rows = {}
    for f in sorted(famsum):
        v = dict(famsum[f])
        v['deepest unwarned mm'] = '%.3f' % deepest[f] if f in deepest else '-'
        v['slowest Start s'] = '%.2f' % slowest.get(f, 0)
        rows[f] = v
    total = collections.Counter()
    for f in famsum:
        total.update(famsum[f])
    t = dict(total)
    t['deepest unwarned mm'] = '%.3f' % max(deepest.values()) if deepest else '-'
    t['slowest Start s'] = '%.2f' % max(slowest.values()) if slowest else '0'
    rows['all'] = t
    return table(rows, FAMILY_COLS, 'Per family (programs of the option sets and answers, remedies apart):', 'family')


def write_reports(out, jobs, rem, ctx):
    os.makedirs(out, exist_ok=True)
    det = os.path.join(out, 'details')
    if os.path.isdir(det):
        shutil.rmtree(det)
    os.makedirs(det)
    overall = collections.Counter()
    fam = collections.defaultdict(collections.Counter)
    byopt = collections.defaultdict(collections.Counter)
    faults = collections.defaultdict(list)
    many = []
    unp = collections.defaultdict(collections.Counter)
    unp_all = collections.defaultdict(collections.Counter)
    ofaults = collections.defaultdict(list)
    famsum = collections.defaultdict(collections.Counter)
    deepest, slowest, slow = {}, {}, []
    clearings = collections.Counter()
    standing = open(os.path.join(out, 'standing.tsv'), 'w')
    standing.write('job\tkind\tcontour\tcategory\tdepth\tnamed\tline\tx\ty\tz\n')
    with standing, open(os.path.join(out, 'cases.tsv'), 'w') as tsv:
        tsv.write('job\tcontour\tcategory\tpen\twall\tline\tx\ty\twarnings\n')
        for j in jobs:
            if j.remedy is not None:
                continue
            for c in j.cases:
                overall[c['cat']] += 1
                fam[j.family][c['cat']] += 1
                p = j.picks[c['k']]
                byopt['%s %s%s' % (p['tool'], p['button'], ' als G40' if p['g40'] else '')][c['cat']] += 1
                if j.pockets:
                    byopt['pockets cleared (%s)' % ', '.join(sorted({'Insel' if kind == 2 else 'Tasche'
                                                                    for _, kind, _ in j.pockets}))][c['cat']] += 1
                if j.dup:
                    byopt['duplicated copies'][c['cat']] += 1
                m = c['m'] or {}
                nw = len(j.warn_of.get(c['k'], []))
                tsv.write('%s\t%d.%d\t%s\t%.4f\t%.4f\t%d\t%.4f\t%.4f\t%d\n' % (
                    full_id(j), c['k'], c['copy'], c['cat'], m.get('pen', 0), m.get('wall', 0), m.get('line', 0),
                    m.get('px', 0), m.get('py', 0), nw))
                if nw > 1:
                    many.append((nw, sum(len(w) for w in j.warn_of[c['k']]), j, c))
                if c['cat'] not in ('clean', 'left out, warned', 'widened as asked'):
                    faults[(j.shape.name, j.pickset, c['k'], c['cat'])].append((j, c))
                    d = os.path.join(det, c['cat'].replace(' ', '_').replace(',', ''))
                    os.makedirs(d, exist_ok=True)
                    with open(os.path.join(d, '%s.k%d.%d.txt' % (full_id(j), c['k'], c['copy'])), 'w', encoding=ENC,
                              errors='replace') as f:
                        f.write(detail_text(j, c))
            for (k, ci) in sorted(j.clearing_out):
                if ci == 0 or len(j.copies()) == 1:
                    clearings['left out, warned'] += 1
            for u in j.unpicked:
                standing.write('%s\t%s\t%d\t%s\t%.4f\t%s\t%d\t%.4f\t%.4f\t%.4f\n' % (
                    full_id(j), u['kind'], u['contour'], u['cat'], u['m']['depth'],
                    '-' if u['named'] is None else '%.2f' % u['named'], u['m']['dline'], u['m']['dx'], u['m']['dy'],
                    u['m']['dz']))
                unp[j.family][u['cat']] += 1
                unp_all[u['kind']][u['cat']] += 1
                if u['cat'] in ('cut, unwarned', 'cut, named less than the cut', 'warned, not cut'):
                    ofaults[(j.shape.name, j.pickset, u['kind'], u['contour'], u['cat'])].append((j, u))
                    d = os.path.join(det, '%s_%s' % ('unpicked' if u['kind'] == 'drawn' else u['kind'],
                                                     u['cat'].replace(' ', '_').replace(',', '')))
                    os.makedirs(d, exist_ok=True)
                    u['file'] = os.path.join(d, '%s.u%d.txt' % (full_id(j), u['contour']))
                    with open(u['file'], 'w', encoding=ENC, errors='replace') as f:
                        f.write(detail_text(j, u))
            # per family: programs, what rs274 stops in, cuts, slow Starts
            fs = famsum[j.family]
            fs['programs'] += 1
            if hasattr(j, 'rs') and (j.rs['rc'] != 0 or j.rs['error']):
                fs['rs274 stops'] += 1
                fs['stops warned'] += 1 if j.refusal_warned else 0
            fs['cut into picked'] += sum(1 for c in j.cases if c['cat'] == 'cut into the part')
            fs['cut into picked, warned'] += sum(1 for c in j.cases if c['cat'] == 'cut into the part, warned')
            fs['standing measured'] += len(j.unpicked)
            fs['cut, warned'] += sum(1 for u in j.unpicked if u['cat'] == 'cut, warned')
            for u in j.unpicked:
                if u['cat'] in ('cut, unwarned', 'cut, named less than the cut'):
                    fs['cut unwarned' if u['cat'] == 'cut, unwarned' else 'named less'] += 1
                    deepest[j.family] = max(deepest.get(j.family, 0), u['m']['depth'])
            fs['warned, not cut'] += sum(1 for u in j.unpicked if u['cat'] == 'warned, not cut')
            t = j.result.get('time', 0)
            if t > SLOW_START:
                fs['Starts > %gs' % SLOW_START] += 1
                slow.append((t, j))
            slowest[j.family] = max(slowest.get(j.family, 0), t)
    cols = CATEGORIES
    rep = []
    rep.append('NC sweep: %d programs (jobs), %d picked contours\n' % (
        sum(1 for j in jobs if j.remedy is None), sum(overall.values())))
    rep.append(table({'all': overall}, cols, 'Per picked contour (each duplicated copy counted):', ''))
    rep.append(family_table(famsum, deepest, slowest))
    rep.append(table({{'drawn': 'drawn, not picked', 'drill': 'drilled', 'off': 'level tool off'}[k]: v
                      for k, v in sorted(unp_all.items())}, UNPICKED,
                     'Per contour that must stay standing and that no section cuts (drawn and picked by nobody, '
                     'drilled, picked on a level whose tool is off):', 'kind'))
    rep.append(table(dict(sorted(unp.items())), UNPICKED, 'Contours that must stay standing, per family:', 'family'))
    rep.append('Pocket clearings left out with a warning: %d\n' % clearings['left out, warned'])
    rep.append(table(dict(sorted(fam.items())), cols, 'Per family:', 'family'))
    rep.append(table(dict(sorted(byopt.items())), cols, 'Per tool and command button:', 'option'))
    # faults grouped by shape and pick, with the worst case
    fl = ['Faults by shape, pick set and contour (count of option sets; the deepest case):']
    for (name, ps, k, cat), lst in sorted(faults.items()):
        if cat in ('cut into the part', 'cut into the part, warned'):
            j, c = max(lst, key=lambda x: x[1]['m']['pen'])
            worst = 'deepest %.3f mm at X%.3f Y%.3f (N%d): %s' % (c['m']['pen'], c['m']['px'], c['m']['py'],
                                                                 c['m']['line'], j.options_text())
        elif cat == 'wall left':
            j, c = max(lst, key=lambda x: x[1]['m']['wall'])
            worst = 'widest %.3f mm at X%.3f Y%.3f: %s' % (c['m']['wall'], c['m']['wx'], c['m']['wy'], j.options_text())
        elif cat == 'refused by the interpreter':
            j, c = lst[0]
            worst = '%s: %s' % (j.rs['error'].split('\n')[0], j.options_text())
        else:
            j, c = lst[0]
            worst = '%s: %s' % (j.result['status'][:120], j.options_text())
        fl.append('  %s p%d k%d %s: %d; %s' % (name, ps, k, cat, len(lst), worst))
    rep.append('\n'.join(fl) + '\n')
    ol = ['Contours that must stay standing cut and not warned (or named less than the cut), or warned and not cut, '
          'by shape, pick set and contour (count of option sets; the deepest case and its details file):']
    for (name, ps, kind, ci, cat), lst in sorted(ofaults.items()):
        j, u = max(lst, key=lambda x: x[1]['m']['depth'])
        ol.append('  %s p%d %s %d %s: %d; deepest %.3f mm (warned %s) at X%.3f Y%.3f Z%.3f (N%d): %s\n    %s' % (
            name, ps, kind, ci, cat, len(lst), u['m']['depth'], 'no' if u['named'] is None else '%.2f' % u['named'],
            u['m']['dx'], u['m']['dy'], u['m']['dz'], u['m']['dline'], j.options_text(), u['file']))
    rep.append('\n'.join(ol) + '\n')
    sl = ['Starts slower than %g s: %d' % (SLOW_START, len(slow))]
    for t, j in sorted(slow, key=lambda x: -x[0])[:30]:
        sl.append('  %.1f s %s: %s' % (t, full_id(j), j.options_text()))
    rep.append('\n'.join(sl) + '\n')
    # contours named by more than one warning of one Start
    ml = ['Contours named by more than one warning of one Start: %d' % len(many)]
    byshape = collections.defaultdict(list)
    for nw, size, j, c in many:
        byshape[(j.shape.name, j.pickset, c['k'])].append((nw, size, j))
    for key, lst in sorted(byshape.items()):
        nw, size, j = max(lst, key=lambda x: x[0])
        ml.append('  %s p%d k%d: %d option sets, up to %d warnings (%d bytes): %s' % (
            key[0], key[1], key[2], len(lst), nw, size, j.options_text()))
    rep.append('\n'.join(ml) + '\n')
    # remedies
    rtab = collections.defaultdict(collections.Counter)
    with open(os.path.join(out, 'remedies.tsv'), 'w') as tsv:
        tsv.write('base job\tcontour\tremedy\tremedy job\toutcome\n')
        for base, (k, ci), label, nj, clearing, neck in rem:
            if nj is None:
                outcome = 'not applicable'
            else:
                c = case_of(nj, k, ci)
                outcome = c['cat'] if c else 'crash'
                if clearing:
                    # named for the clearing: it is written now; the contour's own cut is judged by its own remedies
                    if (k, ci) in nj.clearing_out:
                        outcome = 'left out, warned'
                    elif outcome == 'left out, warned' and (k, ci) in base.leftout:
                        outcome = 'clean'
                # walls left standing behind a neck, warned, by a remedy that did not say it cuts up to the neck
                if outcome == 'clean' and not neck and nj.stretches.get(k):
                    outcome = 'wall left'
                others = [c2['cat'] for c2 in nj.cases
                          if (c2['k'], c2['copy']) != (k, ci) and c2['cat'] not in ('clean', 'left out, warned',
                                                                                  'widened as asked')]
                others += ['drawn contour cut unwarned' for u in nj.unpicked if u['cat'] == 'cut, unwarned']
                if others and outcome in ('clean', 'left out, warned', 'widened as asked'):
                    outcome += ' (another contour: %s)' % others[0]
            key = re.sub(r' \(.*', '', label)
            rtab[key][outcome.split(' (')[0]] += 1
            rtab[key]['named'] += 1
            tsv.write('%s\t%d.%d\t%s\t%s\t%s\n' % (full_id(base), k, ci, label, full_id(nj) if nj else '-', outcome))
            if nj is not None and outcome != 'clean':
                d = os.path.join(det, 'remedy_failed')
                os.makedirs(d, exist_ok=True)
                with open(os.path.join(d, '%s.k%d.%d.txt' % (full_id(nj), k, ci)), 'w', encoding=ENC,
                          errors='replace') as f:
                    f.write('base warning(s):\n' + '\n'.join(base.warn_of.get(k, [])) + '\n\n')
                    c = case_of(nj, k, ci)
                    f.write(detail_text(nj, c) if c else nj.result['status'])
    rcols = ['named', 'clean', 'left out, warned', 'widened as asked', 'cut into the part', 'cut into the part, warned',
             'wall left', 'refused by the interpreter', 'crash', 'not picked', 'not applicable']
    rep.append(table(dict(sorted(rtab.items())), rcols,
                     'Remedies named by Start for left-out contours, applied (outcome for that contour):', 'remedy'))
    text = '\n'.join(rep)
    with open(os.path.join(out, 'summary.txt'), 'w') as f:
        f.write(text)
    return text


# ---- the self-test of the oracle -----------------------------------------------------------------

SELFTEST_PART = [('L', 10, 10, 30, 10), ('L', 30, 10, 30, 30), ('L', 30, 30, 10, 30), ('L', 10, 30, 10, 10)]


def selftest_programs():
    """Hand-made programs around the part 20 x 20 at (10, 10) with a 6 mm tool (T1), and what each must give."""
    head = '%\nG21 G90 G17 G40 G80 G49 G94\nN10 T1 M6\nN20 G43 H1\nN30 G0 Z15\n'
    foot = 'N900 G0 Z15\nN910 M30\n%\n'

    def around(off, comp=True, z=4):
        # round the part clockwise (tool on the left, G41), tool centre off mm from the wall when not compensated
        if comp:
            return ('N40 G0 X10 Y-20\nN50 G1 Z%g F300\nN60 G41 D1 G1 X10 Y0 F1000\nN70 G1 X10 Y30\nN80 G1 X30 Y30\n'
                    'N90 G1 X30 Y10\nN100 G1 X10 Y10\nN110 G40 G1 X0 Y0\n' % z)
        a, b = 10 - off, 30 + off
        return ('N40 G0 X%g Y20\nN50 G1 Z%g F300\nN60 G1 X%g Y%g\nN70 G1 X%g Y%g\nN80 G1 X%g Y%g\nN90 G1 X%g Y%g\n'
                'N100 G1 X%g Y20\n' % (a, z, a, b, b, b, b, a, a, a, a))
    return [
        ('clean, compensated by the control', head + around(0) + foot, 'clean'),
        ('clean, compensated, in inches', in_inches(head + around(0) + foot), 'clean'),
        ('cuts 1 mm into the part, in inches', in_inches(head + around(2.0, False) + foot), 'cut into the part'),
        ('clean, tool centre drawn by hand', head + around(3.0, False) + foot, 'clean'),
        ('cuts 1 mm into the part', head + around(2.0, False) + foot, 'cut into the part'),
        ('plunges into the part above nothing else', head +
         'N40 G0 X20 Y20\nN50 G1 Z4 F300\nN60 G0 Z15\n' + around(3.0, False) + foot, 'cut into the part'),
        ('runs above the part: cuts nothing', head + 'N40 G0 X20 Y20\nN50 G1 Z10.5 F300\nN60 G0 Z15\n' +
         around(3.0, False) + foot, 'clean'),
        ('leaves 0.5 mm of wall', head + around(3.5, False) + foot, 'wall left'),
        ('reaches the wall at the first depth only', head + around(3.0, False, 7) + 'N200 G0 Z15\n' +
         around(3.5, False, 4) + foot, 'wall left'),
        ('clean at both depths', head + around(3.0, False, 7) + 'N200 G0 Z15\n' + around(3.0, True, 4) + foot,
         'clean'),
        ('refused: compensation entry shorter than the radius', head +
         'N40 G0 X0 Y20\nN50 G1 Z4 F300\nN60 G41 D1 G1 X2 Y20\nN70 G1 X2 Y30\nN80 G40 G1 X0 Y30\n' + foot,
         'refused by the interpreter'),
    ]


def in_inches(nc):
    """The program in inches: its unit word G20 and every length divided by 25.4."""
    return re.sub(r'([XYZIJ])(-?\d+(?:\.\d+)?)', lambda m: '%s%.6f' % (m.group(1), float(m.group(2)) / 25.4),
                  nc.replace('G21', 'G20'))


# Beside the part: a part drawn 6 mm to its right (objects 5 to 8), and a circle of radius 4 (object 9) picked
# for drilling.
SELFTEST_NEIGHBOUR = shapes.rect(36, 10, 56, 30)
SELFTEST_HOLE = shapes.circle(50, 50, 4)


def selftest_standing():
    """Hand-made programs that run beside the part and what each must give for the drawn neighbour and the drilled
    circle: the depth is counted from the contour's line, a warning must name it no less deep."""
    nc = dict((name, nc) for name, nc, _ in selftest_programs())['clean, tool centre drawn by hand']
    head, foot = nc.split('N40 ', 1)[0], 'N900 G0 Z15\nN910 M30\n%\n'
    clean = nc[len(head):-len(foot)] + 'N200 G0 Z15\n'

    def plunge(x, y):
        return 'N300 G0 X%g Y%g\nN310 G1 Z4 F300\nN320 G0 Z15\n' % (x, y)

    def drawn(depth):
        return ('Im CNC Programm, Zeile 20 (Werkzeug T1):\nWarnung: das Werkzeug (Durchmesser 6.00 mm) schneidet bei '
                'X= 34.0000  Y= 20.0000 in der Tiefe Z= 4.0000 um %.2f mm in die gezeichnete Kontur des Objekts Nr. 5, '
                'die nicht selektiert ist!' % depth)

    def drill(depth):
        return ('Im CNC Programm, Zeile 20 (Werkzeug T1):\nWarnung: das Werkzeug (Durchmesser 6.00 mm) schneidet bei '
                'X= 51.5000  Y= 50.0000 in der Tiefe Z= 4.0000 um %.2f mm \xfcber die Bohrung der Kontur Nr. 2 der '
                'Ebene 1 hinaus!' % depth)
    cases = [
        ('neighbour 1 mm from its line, unwarned', clean + plunge(34, 20), [], ('cut, unwarned', 1.0, 'clean')),
        ('neighbour 1 mm from its line, warned', clean + plunge(34, 20), [drawn(1)], ('cut, warned', 1.0, 'clean')),
        ('neighbour named less than the cut', clean + plunge(34, 20), [drawn(0.5)],
         ('cut, named less than the cut', 1.0, 'clean')),
        ('neighbour, the centre 2 mm inside', clean + plunge(38, 20), [drawn(5)], ('cut, warned', 5.0, 'clean')),
        ('neighbour warned, not cut', clean, [drawn(1)], ('warned, not cut', None, 'clean')),
        ('drilled in the middle of the circle', clean + plunge(50, 50), [], ('clean', None, 'clean')),
        ('drilled 1.5 mm off the middle, warned', clean + plunge(51.5, 50), [drill(0.5)], ('clean', 0.5, 'cut, warned')),
        ('drilled 1.5 mm off the middle, unwarned', clean + plunge(51.5, 50), [], ('clean', 0.5, 'cut, unwarned')),
    ]
    return [(name, head + body + foot, w, want) for name, body, w, want in cases]


class SelftestShape:
    name = 'selftest'
    family = 'selftest'
    contours = [SELFTEST_PART]
    keep = ['in']
    polylines = {}
    parent = {}


class SelftestStandingShape(SelftestShape):
    contours = [SELFTEST_PART, SELFTEST_NEIGHBOUR, SELFTEST_HOLE]
    keep = ['in', 'in', 'out']


def selftest(ctx):
    jobs = []
    for i, (name, nc, want) in enumerate(selftest_programs()):
        j = Job('selftest%d' % i, SelftestShape, 0, [dict(contour=0, x=0, y=0, tool='T1', g40=0, button='G41B',
                                                        leadin=0)], 'I', 0)
        j.result = dict(id=full_id(j), sels={0: dict(level=1, nr=1, type='G41', elements=4)},
                        tools={'T1': '6'}, asked=0, status='ok', warnings=[], nc=nc, errors=[])
        j.want, j.name = want, name
        jobs.append(j)
    standing = []
    for i, (name, nc, warnings, want) in enumerate(selftest_standing()):
        j = Job('selftest_standing%d' % i, SelftestStandingShape, 0,
                [dict(contour=0, x=0, y=0, tool='T1', g40=0, button='G41B', leadin=0),
                 dict(contour=2, x=0, y=0, tool='T1', g40=0, button='G1', leadin=0)], 'I', 0)
        j.result = dict(id=full_id(j), sels={0: dict(level=1, nr=1, type='G41', elements=4),
                                             1: dict(level=1, nr=2, type='drill', elements=1)},
                        tools={'T1': '6'}, asked=0, status='ok', warnings=warnings, nc=nc, errors=[], elements=9)
        j.want, j.name = want, name
        standing.append(j)
    jobs += standing
    # the interpreter runs afresh for the self-test, whatever the program cache holds
    kept = ctx.progdir
    ctx.progdir = tempfile.mkdtemp(dir=ctx.work)
    evaluate(jobs, ctx)
    ctx.progdir = kept
    ok = True
    for j in standing:
        jobs.remove(j)
        drawn, depth, drilled = j.want
        got = {u['kind']: u for u in j.unpicked}
        m = got['drawn']['m'] if depth is None or drawn != 'clean' else got['drill']['m']
        good = ([c['cat'] for c in j.cases] == ['clean'] and got['drawn']['cat'] == drawn and got['drill']['cat'] == drilled and
                (depth is None or abs(m['depth'] - depth) < 0.005))
        ok &= good
        print('selftest %-50s %-28s %s (depth %.3f)' % (
            j.name, got['drawn']['cat'] + ' / ' + got['drill']['cat'],
            'ok' if good else 'WRONG, want %s / %s, depth %s' % (drawn, drilled, depth), m['depth']))
    for j in jobs:
        got = j.cases[0]['cat']
        m = j.cases[0]['m'] or {}
        good = got == j.want
        ok &= good
        if not good:
            print(j.rs['error'][:300])
        print('selftest %-50s %-28s %s (pen %.3f, wall %.3f)' % (j.name, got, 'ok' if good else 'WRONG, want ' + j.want,
                                                                  m.get('pen', 0), m.get('wall', 0)))
    return ok


# ---- main ----------------------------------------------------------------------------------------

class Ctx:
    pass


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--driver', required=True)
    ap.add_argument('--oracle', required=True)
    ap.add_argument('--rs274-root', required=True, help='the unpacked linuxcnc-uspace (and its libraries)')
    ap.add_argument('--vorlagen', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--jobs', type=int, default=3)
    ap.add_argument('--quick', action='store_true', help='ten shapes only')
    ap.add_argument('--only', default='', help='only shapes whose name contains this')
    ap.add_argument('--selftest', action='store_true', help='only check the oracle on hand-made programs')
    ap.add_argument('--program-cache', default='', help='keeps what rs274 made of each program for later runs')
    a = ap.parse_args()

    ctx = Ctx()
    ctx.driver, ctx.oracle, ctx.vorlagen, ctx.jobs = a.driver, a.oracle, a.vorlagen, a.jobs
    root = a.rs274_root
    ctx.rs274 = os.path.join(root, 'usr', 'bin', 'rs274')
    ctx.rs274_env = dict(os.environ)
    ctx.rs274_env['LD_LIBRARY_PATH'] = ':'.join(
        [os.path.join(root, 'usr', 'lib'), os.path.join(root, 'usr', 'lib', 'x86_64-linux-gnu')] +
        ([os.environ['LD_LIBRARY_PATH']] if os.environ.get('LD_LIBRARY_PATH') else []))
    os.makedirs(a.out, exist_ok=True)
    ctx.work = tempfile.mkdtemp(prefix='nc_sweep_')
    ctx.progdir = a.program_cache or os.path.join(ctx.work, 'ngc')
    os.makedirs(ctx.progdir, exist_ok=True)
    try:
        ok = selftest(ctx)
        if not ok:
            print("the oracle's self-test failed: no sweep")
            return 1
        if a.selftest:
            return 0
        shape_list = [s for s in shapes.shapes(a.quick) if a.only in s.name]
        dxfdir = os.path.join(ctx.work, 'dxf')
        os.makedirs(dxfdir)
        paths = {}
        for s in shape_list:
            paths[s.name] = os.path.join(dxfdir, s.name + '.dxf')
            with open(paths[s.name], 'w') as f:
                f.write(s.dxf())
        ctx.dxf_of = lambda s: paths[s.name]

        jobs = base_jobs(shape_list) + extra_jobs(shape_list) + new_jobs(shape_list)
        print('running %d option sets ...' % len(jobs), flush=True)
        run_jobs(jobs, ctx)
        more = [answer_variant(j, a2, o2) for j in jobs if j.result.get('asked', 0) > 0 for a2, o2 in MORE_ANSWERS]
        print('... and %d more where the tool-diameter question was asked' % len(more), flush=True)
        run_jobs(more, ctx)
        jobs += more
        print('reading back and measuring ...', flush=True)
        evaluate(jobs, ctx)
        rem = remedy_jobs(jobs)
        rjobs = [nj for (_, _, _, nj, _, _) in rem if nj is not None and nj.result is None]
        rjobs = list({id(x): x for x in rjobs}.values())
        print('applying %d remedies (%d programs) ...' % (len(rem), len(rjobs)), flush=True)
        run_jobs(rjobs, ctx)
        evaluate(rjobs, ctx)
        text = write_reports(a.out, jobs, rem, ctx)
        print(text)
    finally:
        shutil.rmtree(ctx.work, ignore_errors=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())

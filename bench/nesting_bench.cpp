// Runs the nesting job files of bench/data through the engine and reports, per job, the parts
// placed, the sheets used, the strip length used, the utilisation (next to the best-known value
// for the classic strip-packing instances), the time and the CPU time (cpu_s). A job of several
// sheets reports the utilisation of the sheets it used and, with more than one used, how well
// the ones before the last are filled (full_sheets_pct).
//
// Job file lines: "strip H" (one long sheet of height H); "sheet W H [N]" (N equal sheets W x H,
// by default 1) or "hide N : x y ..." (N equal sheets of that outline), repeated for further
// sheets; "resolution R" (band
// height, by default H / 400); "level L" (OptimizationLevel, by default 1000); "limit S" (Stop
// from the first progress event after S CPU seconds of the process, by default 60); "defect cx
// cy r" (of the sheet declared last, or of the strip); "part <demand> <angles> : x y [a cx cy d] ..."; "circle <demand> : cx cy r"; after a
// part "hole : x y ..." or "bore cx cy r"; "include <job file> <scale>" adds the parts of another
// job file, scaled; "stop S" adds a second benchmark of the job that calls Stop after S seconds
// and reports how long the search takes to end.
//
// Environment: NESTING_BENCH_SEED (default 1), NESTING_BENCH_LIMIT (CPU seconds for every job, 0
// for none), NESTING_BENCH_DEFAULTS=1 (optimisation level and resolution left at the engine's
// defaults; with NESTING_BENCH_LEVEL=20 the nesting dialog's defaults), NESTING_BENCH_LEVEL, NESTING_BENCH_BANDS, NESTING_BENCH_CORNER,
// NESTING_BENCH_DIRECTION (experiments), NESTING_BENCH_SVG (a folder for layout pictures).
//
// Every layout is checked by the layout check of the engine tests (no overlap, nothing off the
// sheet or on a defect); a job whose layout fails reports the first fault as its error.
//
// Besides the layout, every job reports the evaluations per second of its search (progress
// events less generation starts, over the time after preprocessing), the generations completed,
// the generations that speed allows in 60 s, and for a job stopped by its limit the time from
// Stop to OnFinish.

// Results on the classic set, one thread per job on a loaded machine, 60 CPU seconds per job,
// seeds 1 to 3, every layout checked (no faults): utilisation % as the mean of the three seeds
// (lowest - highest), best-known %, gap in points. "bench" are the settings of the job files
// (level 1000 unless a file says otherwise, bands of height / 400), "default" the engine's
// optimisation level (100) and resolution (1).
// Before: a stalled search renewed its positions above 26 (a third near the best layout, a third
// from themselves, shaken on a sixth of the pieces, a third at random), counted only better
// layouts as gains from then on and ended when six renewals in a row found no better layout.
// After: such an exhausted line of search gives way to a fresh one (every position above 26
// random, the line's own best layout as the base of its renewals) as long as the line before
// found a better layout than all lines before it; the first fresh line always runs.
//                 bench settings                       default settings
//            before       after              best      before  after
//   albano     85.5   85.5 (84.8 - 86.3)   89.8       84.7   84.8 (84.4 - 85.2)
//   dagli      84.0   84.0 (83.4 - 84.9)   90.2       79.4   79.9 (79.0 - 80.3)
//   fu         87.0   87.7 (86.1 - 88.7)   92.4       86.4   86.4 (86.4 - 86.4)
//   jakobs1    83.9   86.1 (81.7 - 88.3)   89.2       81.7   81.7 (81.7 - 81.7)
//   jakobs2    77.8   78.1 (75.7 - 80.1)   87.7       74.2   74.2 (74.2 - 74.2)
//   mao        80.2   81.6 (80.5 - 82.8)   86.9       79.7   80.9 (80.5 - 81.5)
//   marques    86.7   86.8 (86.3 - 87.9)   92.0       85.8   85.8 (85.4 - 86.5)
//   shapes0    64.7   65.0 (65.0 - 65.0)   70.0       62.4   63.7 (63.3 - 64.4)
//   shapes1    69.5   69.6 (68.7 - 71.2)   76.7       68.0   70.0 (68.8 - 71.2)
//   shirts     84.8   84.8 (83.9 - 85.3)   90.9       83.5   83.5 (83.1 - 84.4)
//   swim       70.6   70.7 (69.7 - 71.3)   79.8       68.9   69.0 (67.7 - 69.8)
//   trousers   89.0   89.5 (89.3 - 89.6)   92.6       87.7   88.1 (87.8 - 88.2)
//   mean      80.3   80.8  gap 6.2 -> 5.75            78.5   79.0  gap 7.98 -> 7.53
// No job's mean fell. Jobs whose runs ended by themselves before gain the most (jakobs1 +2.2, mao
// +1.4, fu +0.7 at bench settings; shapes1 +2.0, shapes0 +1.3, mao +1.2 at the defaults); the
// jobs the limit stops (albano, dagli, shirts, swim) keep their layouts. Three seeds spread by up
// to 2.6 points on most jobs (6.6 on jakobs1 and 4.4 on jakobs2 at bench settings). At the defaults
// most runs still end by themselves within seconds; fu, jakobs1 and jakobs2 end at the same
// length for every seed (their bands of 1 leave few lengths to choose from).
// Sheets of several and ends of runs. A sheet that cannot be better ends at once (covered whole,
// holding the grid fit of equal rectangles, or, with several sheets, holding every part given to
// it); a sheet of several ends after four generations without a better layout; a fresh line
// starts only after a line that found a better layout than everything before it, or after a first
// line that gained at all (a layout as good as the first population's but closer to the corner
// counts); a whole search ends after as many generations without a better layout as its best
// took, at least 1000, or once it has spent the raster work its level allows (the rows its
// evaluations looked at, copied and stamped: level x 45 million, about 30 - 45 CPU s at level 100
// and ten times that at level 1000, so never within the 60 s of the bench settings).
// Sheet jobs at level 1000, seeds 1 2 3, CPU s and fill of the sheets before the last (all
// parts placed on two sheets in every run), against the search before fresh lines and renewals:
//                      before                        after
//   sheets_hides       7.5  5.6  9.4  80.6 80.3 81.6    7.6 10.5  7.6  83.5 84.1 85.0
//   sheets_rectangles  2.3  2.5  3.2  98.0 98.0 98.0    2.7  1.9  2.2  99.5 99.5 99.5
//   sheets_squares     0.5  1.0  0.8  90.3 (grid)       0.02 0.02 0.01 90.3
// The nesting dialog's defaults (NESTING_BENCH_DEFAULTS=1 NESTING_BENCH_LEVEL=20): every job of
// bench/data ends within 0.2 CPU s (albano the longest).
// Classic set at bench settings, seeds 1 2 3, 60 CPU s, one thread each, three runs at a time on
// a machine shared with builds: utilisation % of seeds 1 / 2 / 3 and their mean. "before": the
// search before these ends of runs (load 22 - 24 on 8 cores). "ends": the ends above as first
// built, where a first line that found no layout shorter than the first population's ended the
// run (load 18 - 24): fu seed 1 stopped after 78 generations at 86.1 %, where a second line finds
// 88.2 %. "now": a first line that gained at all leads to a fresh line, and a raster row takes a
// stamped run in place instead of being merged whole (the same layouts; on fu, shapes0, shapes1
// and trousers 25 - 50 % more evaluations per CPU second than the runs before) (load 23 - 28).
// Runs that end by themselves (fu, jakobs1, mao and marques mostly) give the same layouts in all
// three; the others differ only by the evaluations the limit allowed, which load changes by up
// to a third.
//                before                     ends                       now
//   albano    85.4 84.8 86.3  85.50    85.4 84.8 86.3  85.50    85.4 84.8 86.3  85.50
//   dagli     83.4 83.9 84.9  84.04    83.4 83.9 84.9  84.04    83.4 83.9 84.9  84.04
//   fu        88.2 88.7 86.1  87.67    86.1 88.7 86.1  86.98    88.2 88.7 86.1  87.67
//   jakobs1   88.3 81.7 88.3  86.08    88.3 81.7 88.3  86.08    88.3 81.7 88.3  86.08
//   jakobs2   80.1 78.5 75.7  78.07    80.1 78.5 75.7  78.07    80.1 78.5 75.7  78.07
//   mao       81.5 82.8 80.5  81.59    81.5 82.8 80.5  81.59    81.5 82.8 80.5  81.59
//   marques   86.3 87.9 86.3  86.81    86.3 87.9 87.0  87.05    86.3 87.9 87.0  87.05
//   shapes0   65.0 65.0 65.0  64.98    65.0 65.0 65.0  64.98    65.0 65.2 65.0  65.05
//   shapes1   71.2 68.7 68.0  69.33    69.8 68.7 68.0  68.83    71.2 68.7 68.7  69.56
//   shirts    85.2 83.9 85.2  84.73    85.2 83.9 85.2  84.73    85.2 83.9 85.3  84.78
//   swim      71.3 69.7 70.8  70.57    71.3 69.7 70.8  70.57    71.3 69.7 71.2  70.71
//   trousers  89.6 89.3 89.1  89.32    89.6 89.3 89.1  89.32    89.6 89.3 89.6  89.49
//   mean                      80.72                      80.65                      80.80
// With the new ends and the old rasters in the same hour (load 18 - 27) the mean was 80.67, and
// another run with the rasters above and a galloping scan of the sheet runs (left out: no
// clear gain) gave 80.77 (load 23 - 32): the jobs the limit stops spread by about 0.1 on the
// mean with load. Reruns of the "now" runs the limit stopped that differ from "before" (load
// 24 - 26; marques beside the "before" engine, which gave 86.3 too): marques seed 3 86.3, shapes0
// seed 2 65.0, shapes1 seed 3 68.7, swim seed 3 71.2, trousers seed 3 89.1; with these the "now"
// mean is 80.76; at this load "before" and "now" give 80.72 - 80.80, around the 80.79 the search
// before these ends gave at load 5 - 10. Sheet jobs with the rasters above, seeds 1 2 3: hides
// 5.4 9.2 8.3 CPU s, rectangles 1.7 1.4 1.6, squares 0.01, the same layouts as in the table
// above. At the engine's
// defaults (level 100, seed 1) the first-line rule changes no layout: albano and swim still run
// into a limit of 60 CPU s, mao ends after 51, the rest within 16.
// The same twelve at bench settings on an idle machine (main 3fb7eaa, seeds 1 2 3 as three
// processes side by side, load 0.6 - 4.8), utilisation % of seeds 1 / 2 / 3, mean, and CPU s:
//   albano    85.43 84.81 86.26  85.50  60 60 60      mao       81.46 82.81 80.50  81.59  57.5 60 44.2
//   dagli     83.39 83.87 84.86  84.04  60 60 60      marques   86.27 87.87 86.27  86.81  60 60 60
//   fu        88.17 88.69 86.14  87.67  23.8 25.5 13.4 shapes0  64.98 64.98 64.98  64.98  60 60 60
//   jakobs1   88.29 81.67 88.29  86.08  41.5 19.9 26.2 shapes1  71.25 69.67 68.71  69.88  60 60 60
//   jakobs2   80.08 78.46 75.69  78.07  60 60 60      shirts    85.17 83.85 85.31  84.78  60 60 60
//   swim      71.27 69.67 71.39  70.77  60 60 60      trousers  89.55 89.31 89.68  89.51  60 60 60
//   mean 80.807 (gap 5.71): about the 80.80 of the loaded runs above; the jobs the limit stops
//   reach a little further in 60 s when the machine is idle.
// Engine defaults and the work budget. Albano, swim and mao at the defaults (resolution 1 on
// strips 4900, 5752 and 2550 high) evaluate a layout in 4 - 12 ms, against 0.1 - 0.4 ms at bench
// settings: one generation of level 100 takes about a CPU second, and the lines of search with
// their renewals (hundreds of generations) ran for many minutes; the bound of 1000 generations
// without a better layout never came into play. The search now also ends once the raster rows
// its evaluations looked at reach level x 45 million (counted, so the same on every machine).
// Seed 1, limit 60 CPU s, on a machine loaded by builds (load 14 - 24), before -> now:
//   albano   limit 60 s            -> ends by the budget after 114 generations, 47 - 58 CPU s
//            (one run at load 14 - 17 met the 60 s limit at generation 111 with the same layout)
//            84.10 %, its best found at generation 56
//   swim     limit 60 s            -> budget after 54 generations, 40 - 58 CPU s, 67.49 %
//   mao      ends itself, 55 CPU s -> budget after 546 generations, 37 - 49 CPU s, the same
//            layout (80.85 %: its best comes at generation 511, at 4.2 of its 4.5 billion rows)
//   the other nine end by themselves within 18 CPU s, long before the budget: the same layouts
//            as before (dagli 80.28, fu 86.36, jakobs1 81.67, jakobs2 74.23, marques 86.47,
//            shapes0 63.33, shapes1 68.79, shirts 84.38, trousers 87.82).
// A CPU second of this loaded machine does about two thirds of the work of an idle one (albano
// at bench settings: 3300 against 5300 evaluations per second), so on an idle machine the
// budget of level 100 is about 30 - 40 CPU s. At bench settings (level 1000) the budget is ten
// times larger and 60 s reach at most a quarter of it: the runs that end by themselves give the
// same layouts (fu 88.17, jakobs1 88.29, seed 1) and the dialog's defaults (level 20, no budget)
// the same layouts for all nineteen jobs. Tried and left out: cursors of the free-position scan
// reset row by row when first tested, and a binary search for a cursor's first run in rows of
// many runs (perf showed a third of the time at the defaults in resetting cursors); repeated
// one after the other the runs took as long as before, on albano at the defaults longer.
// Tried and left out: a mutation that moves a piece in front of a piece bordering the widest free
// stretch inside the used length (bench settings: 7 jobs 0.2 points lower on the mean, mao -1.2);
// ending only after two fresh lines in a row without a better layout (defaults: mao +0.8, shapes0
// +0.7, the rest unchanged, runs up to twice as long).
// Sheets of equal rectangles. A sheet's search ended once it held as many rectangles as one grid,
// or two grids side by side, of their orientations; mixing the orientations fits more, so
// rectangles that fit were left off (80 x 70 with 20 x 30: 8 of 9). It now ends early only at a
// count no layout can pass: the longest stretch of whole widths times the most rows of whole
// heights the sheet raster holds, over the smallest rectangle (for rectangles of one size, such
// as squares, their grid). Sheet jobs at level 1000, seeds 1 2 3, three runs of each seed, before
// and after in turn (load 2 - 5 on 8 cores, builds of others beside them): mean CPU s of the nine
// runs (least - most). Every run placed the same layout before and after (hash, parts placed,
// fill of the sheets before the last) in the same generations; the spread is the machine's.
// Only sheets_squares selects equal rectangles: its first sheet still ends at once with its grid
// of 8 x 8. (Six runs each at load 19 - 22 gave 7.79 -> 7.22, 1.80 -> 1.87, 0.014 -> 0.015.)
//                      before                 after
//   sheets_hides       6.36 (4.22 - 9.26)     6.61 (4.22 - 9.00)
//   sheets_rectangles  1.32 (0.81 - 2.20)     1.48 (0.84 - 2.05)
//   sheets_squares     0.011 (0.009 - 0.015)  0.013 (0.009 - 0.020)
// At the engine's defaults (level 100, resolution 1, seeds 0 - 3) the sheets of the rectangles
// placed before -> after (CPU s after, load 2 - 4): 80 x 70 with 20 x 30 8 -> 9 (0.03 - 0.05),
// 130 x 80 16 -> 17 (0.06), 110 x 110 18 -> 20 (0.15 - 0.17), 290 x 250 116 -> 120 (0.8 - 1.7),
// 380 x 320 with 30 x 50 76 -> 80 (0.75 - 1.2), two sheets 80 x 70 with 18 rectangles 16 -> 18
// (under 0.01): their searches run their course again, as before the grid stop (the search of
// that time, seed 0 at load 14: 0.13, 0.17, 0.34, 1.6, 2.5 and 0.09 CPU s). At the nesting
// dialog's level 20 the seeded individuals alone find 8, 16, 18, 116, 76 and 16, before as after.

#include "layout_validator.h"
#include "nesting/component/nesting_engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace nesting_bench {

struct Vertex {
    double x = 0, y = 0;
    bool arc = false;
    double cx = 0, cy = 0;
    int direction = 0;
};

struct Hole {
    std::vector<Vertex> outline;
    bool circle = false;
    double cx = 0, cy = 0, r = 0;
};

struct PartKind {
    int demand = 1;
    std::vector<double> angles{0};
    bool circle = false;
    double cx = 0, cy = 0, r = 0;
    std::vector<Vertex> outline;
    std::vector<Hole> holes;
};

// One sheet kind of a sheet job: a rectangle or a hide outline, its defects, and how many equal
// sheets of it the job offers.
struct SheetKind {
    std::vector<Vertex> outline;
    std::vector<Hole> defects;
    int count = 1;
};

struct Job {
    std::string name;
    bool strip = true;
    double width = 0, height = 0;  // of the strip, or of the first sheet's box
    std::vector<SheetKind> sheets;  // a sheet job's sheets, in input order
    double resolution = 0;
    int level = 1000;
    double limitSeconds = 0;  // when positive, Stop is called from the first progress event after it
    double stopSeconds = 0;   // when positive, a second benchmark stops the search after it
    std::vector<Hole> defects;
    std::vector<PartKind> parts;
};

std::vector<Vertex> ParseOutline(std::istringstream& in) {
    std::vector<Vertex> outline;
    std::string token;
    while (in >> token) {
        if (token == "a") {
            Vertex& v = outline.back();
            v.arc = true;
            in >> v.cx >> v.cy >> v.direction;
            continue;
        }
        Vertex v;
        v.x = std::stod(token);
        in >> v.y;
        outline.push_back(v);
    }
    return outline;
}

void ScaleOutline(std::vector<Vertex>& outline, double factor) {
    for (Vertex& v : outline) {
        v.x *= factor;
        v.y *= factor;
        v.cx *= factor;
        v.cy *= factor;
    }
}

void ScaleHole(Hole& hole, double factor) {
    ScaleOutline(hole.outline, factor);
    hole.cx *= factor;
    hole.cy *= factor;
    hole.r *= factor;
}

Job LoadJob(const std::filesystem::path& file) {
    Job job;
    job.name = file.stem().string();
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "strip") {
            words >> job.height;
        } else if (key == "sheet") {
            // "sheet W H [count]": count equal rectangles W x H.
            SheetKind kind;
            double w = 0, h = 0;
            words >> w >> h;
            if (!(words >> kind.count)) kind.count = 1;
            kind.outline = {Vertex{0, 0}, Vertex{w, 0}, Vertex{w, h}, Vertex{0, h}};
            if (job.strip) {
                job.width = w;
                job.height = h;
            }
            job.strip = false;
            job.sheets.push_back(kind);
        } else if (key == "hide") {
            // "hide <count> : x y ...": count equal sheets of an irregular outline.
            SheetKind kind;
            std::string colon;
            words >> kind.count >> colon;
            kind.outline = ParseOutline(words);
            if (job.strip) {
                for (const Vertex& v : kind.outline) {
                    job.width = std::max(job.width, v.x);
                    job.height = std::max(job.height, v.y);
                }
            }
            job.strip = false;
            job.sheets.push_back(kind);
        } else if (key == "resolution") {
            words >> job.resolution;
        } else if (key == "level") {
            words >> job.level;
        } else if (key == "limit") {
            words >> job.limitSeconds;
        } else if (key == "stop") {
            words >> job.stopSeconds;
        } else if (key == "include") {
            // The parts of another job file of the same folder, scaled.
            std::string name;
            double factor = 1.0;
            words >> name >> factor;
            Job other = LoadJob(file.parent_path() / name);
            for (PartKind& kind : other.parts) {
                ScaleOutline(kind.outline, factor);
                kind.cx *= factor;
                kind.cy *= factor;
                kind.r *= factor;
                for (Hole& hole : kind.holes) ScaleHole(hole, factor);
                job.parts.push_back(kind);
            }
        } else if (key == "defect") {
            // A round defect of the sheet declared last (of the strip before any sheet).
            Hole h;
            h.circle = true;
            words >> h.cx >> h.cy >> h.r;
            if (job.sheets.empty()) {
                job.defects.push_back(h);
            } else {
                job.sheets.back().defects.push_back(h);
            }
        } else if (key == "part" || key == "circle") {
            PartKind kind;
            std::string angles, colon;
            words >> kind.demand;
            if (key == "part") {
                words >> angles;
                kind.angles.clear();
                std::stringstream list(angles);
                std::string angle;
                while (std::getline(list, angle, ',')) kind.angles.push_back(std::stod(angle));
            }
            words >> colon;
            if (key == "circle") {
                kind.circle = true;
                words >> kind.cx >> kind.cy >> kind.r;
            } else {
                kind.outline = ParseOutline(words);
            }
            job.parts.push_back(kind);
        } else if (key == "hole") {
            std::string colon;
            words >> colon;
            Hole h;
            h.outline = ParseOutline(words);
            job.parts.back().holes.push_back(h);
        } else if (key == "bore") {
            Hole h;
            h.circle = true;
            words >> h.cx >> h.cy >> h.r;
            job.parts.back().holes.push_back(h);
        }
    }
    return job;
}

double OutlineArea(const std::vector<Vertex>& outline) {
    double sum = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vertex& a = outline[i];
        const Vertex& b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    return std::fabs(sum) / 2;
}

// Raster bands across the sheet height unless a job names its own resolution.
constexpr double kDefaultBands = 400.0;

// CPU seconds after which a job's search is stopped unless its file names another limit: the
// search goes on while it still improves, which can take longer than a bench run should.
constexpr double kDefaultLimitSeconds = 60.0;

struct Result {
    int parts = 0;
    int placed = 0;
    int sheets = 0;
    double length = 0;
    double utilisation = 0;
    std::uint64_t hash = 14695981039346656037ull;  // of every placement, to compare runs exactly
    double seconds = 0;
    double cpuSeconds = 0;  // CPU seconds of the process from Start to OnFinish
    double usedSheetArea = 0;  // of the sheets that received a layout (sheet jobs)
    double fullSheetsFill = -1;  // covered share of every used sheet but the last (sheet jobs with several)
    double preprocessing = 0;
    long progressEvents = 0;
    int level = 0;
    double stopLatency = -1;  // seconds from Stop to OnFinish, when the limit stopped the search
    int problems = -1;        // violations the layout check found (overlaps, parts off the sheet)
    std::string firstProblem;
};

struct FinishContext {
    plazor::TQuillonCut2D* engine = nullptr;
    Result* result = nullptr;
    std::string svgFile;  // layout picture to look at, written when not empty
    double height = 0;
    double limitSeconds = 0;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point stopped;
    std::chrono::steady_clock::time_point finished;
    bool stopCalled = false;
    double startCpu = 0;  // process CPU seconds when Start was called
    std::vector<plazor::testing::SheetShape> sheets;  // for the layout check
    std::vector<double> sheetAreas;  // per sheet in input order, less its defects
};

// CPU seconds of this process: the time limit counts the work of the search, not the time it
// waits for a core on a loaded machine.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// OnProgress: counts the events and calls Stop once the job's time limit (CPU seconds of this
// process since Start) has passed.
void CountProgress(void* context) {
    auto* finish = static_cast<FinishContext*>(context);
    ++finish->result->progressEvents;
    if (finish->limitSeconds <= 0 || finish->stopCalled) return;
    if (ProcessCpuSeconds() - finish->startCpu >= finish->limitSeconds) {
        finish->stopCalled = true;
        finish->stopped = std::chrono::steady_clock::now();
        finish->engine->Stop();
    }
}

// OnFinish: placed parts, sheets, the right-most placed X (strip length) and the covered area.
void ReadResult(void* context) {
    auto* finish = static_cast<FinishContext*>(context);
    finish->finished = std::chrono::steady_clock::now();
    const plazor::TQuillonCut2D& e = *finish->engine;
    Result& r = *finish->result;
    r.cpuSeconds = ProcessCpuSeconds() - finish->startCpu;
    std::ostringstream svg;
    r.placed = e.TotalNumberOfUtilizedParts();
    r.sheets = e.TotalNumberOfUtilizedStock();
    double maxX = 0;
    for (int s = 0; s < r.sheets; ++s) {
        std::int32_t n = 0, si = 0, su = 0;
        e.NumberOfUtilizedParts(s, n, si, su);
        if (si >= 0 && static_cast<std::size_t>(si) < finish->sheetAreas.size()) {
            r.usedSheetArea += finish->sheetAreas[static_cast<std::size_t>(si)];
        }
        for (int p = 0; p < n; ++p) {
            std::int32_t t = 0, vertices = 0, f = 0, h = 0, pi = 0, pu = 0;
            double cx = 0, cy = 0, radius = 0, a = 0, ox = 0, oy = 0;
            e.GetUtilizedPart(s, p, false, t, vertices, cx, cy, radius, a, f, h, ox, oy, si, pi, su, pu);
            for (const double value : {static_cast<double>(pi), static_cast<double>(f), a, ox, oy}) {
                std::uint64_t bits = 0;
                std::memcpy(&bits, &value, sizeof bits);
                r.hash = (r.hash ^ bits) * 1099511628211ull;
            }
            if (t != 0) maxX = std::max(maxX, cx + radius);
            if (t != 0) svg << "<circle cx='" << cx << "' cy='" << cy << "' r='" << radius << "'/>\n";
            if (t == 0) svg << "<polygon points='";
            for (int v = 0; v < vertices; ++v) {
                std::int32_t arc = 0, dir = 0, a1 = 0, b1 = 0, c1 = 0, d1 = 0;
                double x = 0, y = 0, ax = 0, ay = 0;
                e.GetVertexOfUtilizedPart(s, p, v, false, arc, x, y, ax, ay, dir, a1, b1, c1, d1, nullptr);
                maxX = std::max(maxX, x);
                // An arc may bulge beyond its end points.
                if (arc != 0) maxX = std::max(maxX, ax + std::hypot(x - ax, y - ay));
                svg << x << "," << y << " ";
            }
            if (t == 0) svg << "'/>\n";
        }
    }
    r.length = maxX;
    // With several sheets used, the last one takes what is left: how well the ones before it are
    // filled tells the layouts apart.
    if (r.sheets > 1) {
        double covered = 0, offered = 0;
        for (int s = 0; s + 1 < r.sheets; ++s) {
            double share = 0;
            std::int32_t si = -1, su = 0;
            e.AreaCovered(s, share, si, su);
            if (si < 0 || static_cast<std::size_t>(si) >= finish->sheetAreas.size()) continue;
            covered += share * finish->sheetAreas[static_cast<std::size_t>(si)];
            offered += finish->sheetAreas[static_cast<std::size_t>(si)];
        }
        if (offered > 0) r.fullSheetsFill = covered / offered;
    }
    if (!finish->svgFile.empty()) {
        std::ofstream out(finish->svgFile);
        out << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " << maxX << " " << finish->height
            << "' width='1200'><g transform='translate(0," << finish->height << ") scale(1,-1)' fill='#8ac' stroke='#024' "
            << "stroke-width='" << finish->height / 400 << "'><rect width='" << maxX << "' height='" << finish->height
            << "' fill='none' stroke='red'/>\n" << svg.str() << "</g></svg>\n";
    }
    r.utilisation = e.TotalAreaOfUtilizedParts();
    // Every layout is checked: no part overlaps another, leaves the sheet or meets a defect.
    const std::vector<std::string> problems =
        plazor::testing::ValidateLayout(e, finish->sheets, plazor::testing::LimitsFor(e, 0.0));
    r.problems = static_cast<int>(problems.size());
    if (!problems.empty()) r.firstProblem = problems.front();
}

Result Run(const Job& job, double stopAfter = -1) {
    plazor::TQuillonCut2D engine;
    // NESTING_BENCH_SEED replaces the fixed seed 1, to see how much a result owes to the seed.
    const char* seedText = std::getenv("NESTING_BENCH_SEED");
    engine.SetRandomSeed(seedText != nullptr ? std::atoi(seedText) : 1);
    // NESTING_BENCH_LEVEL and NESTING_BENCH_BANDS override the defaults for experiments;
    // NESTING_BENCH_DEFAULTS=1 leaves the optimisation level and the resolution at the engine's
    // defaults (what a caller gets who sets neither).
    const char* levelText = std::getenv("NESTING_BENCH_LEVEL");
    const char* bandsText = std::getenv("NESTING_BENCH_BANDS");
    const char* defaultsText = std::getenv("NESTING_BENCH_DEFAULTS");
    const bool defaults = defaultsText != nullptr && std::atoi(defaultsText) != 0;
    const int level = levelText != nullptr ? std::atoi(levelText) : job.level;
    const double bands = bandsText != nullptr ? std::atof(bandsText) : kDefaultBands;
    // With the defaults NESTING_BENCH_LEVEL still sets the level: NESTING_BENCH_DEFAULTS=1
    // NESTING_BENCH_LEVEL=20 gives the nesting dialog's defaults.
    if (!defaults || levelText != nullptr) engine.SetOptimizationLevel(level);
    if (!defaults) engine.SetResolution(job.resolution > 0 ? job.resolution : job.height / bands);
    // A strip is filled across its height first, from its left end, so that the used length
    // stays short; NESTING_BENCH_CORNER and NESTING_BENCH_DIRECTION pick another starting corner
    // and direction for experiments.
    engine.SetOptimizationStartingDirection(job.strip ? 1 : 0);
    engine.SetOptimizationStartingCorner(job.strip ? 3 : 0);
    if (const char* corner = std::getenv("NESTING_BENCH_CORNER")) engine.SetOptimizationStartingCorner(std::atoi(corner));
    if (const char* dir = std::getenv("NESTING_BENCH_DIRECTION")) engine.SetOptimizationStartingDirection(std::atoi(dir));

    // The strip is made long enough for every part at half the best utilisation, and never
    // longer than all parts side by side: a short sheet keeps its raster small.
    int count = 0;
    double longest = 0;
    double area = 0;
    double widest = 0;
    for (const PartKind& kind : job.parts) {
        count += kind.demand;
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (const Vertex& v : kind.outline) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        const double extent = kind.circle ? 2 * kind.r : std::max(maxX - minX, maxY - minY);
        longest += kind.demand * extent;
        widest = std::max(widest, extent);
        area += kind.demand * (kind.circle ? 3.14159265358979 * kind.r * kind.r : OutlineArea(kind.outline));
    }
    const double width = job.strip ? std::min(longest, 2.0 * area / job.height + widest) : job.width;
    // A strip is one long rectangle; a sheet job offers its sheets in input order, each kind of
    // sheet as many times as it says.
    std::vector<SheetKind> sheets = job.sheets;
    if (job.strip) {
        SheetKind strip;
        strip.outline = {Vertex{0, 0}, Vertex{width, 0}, Vertex{width, job.height}, Vertex{0, job.height}};
        strip.defects = job.defects;
        sheets = {strip};
    }
    int sheetCount = 0;
    for (const SheetKind& kind : sheets) sheetCount += kind.count;
    engine.SetNumberOfStockPieces(sheetCount);
    std::vector<plazor::testing::SheetShape> shapes;
    int stock = 0;
    for (const SheetKind& kind : sheets) {
        plazor::testing::SheetShape shape;
        for (const Vertex& v : kind.outline) shape.outline.push_back({v.x, v.y});
        for (const Hole& h : kind.defects) shape.defects.push_back(plazor::testing::CirclePolyline(h.cx, h.cy, h.r));
        for (int copy = 0; copy < kind.count; ++copy, ++stock) {
            engine.SetStock(stock, 0, static_cast<int>(kind.outline.size()), 0, 0, 0,
                            static_cast<int>(kind.defects.size()), 0, 0, stock);
            for (std::size_t v = 0; v < kind.outline.size(); ++v) {
                engine.SetStockVertex(stock, static_cast<int>(v), kind.outline[v].x, kind.outline[v].y, 0);
            }
            for (std::size_t d = 0; d < kind.defects.size(); ++d) {
                const Hole& h = kind.defects[d];
                engine.SetStockHole(stock, static_cast<int>(d), 1, 0, h.cx, h.cy, h.r, 0, 0);
            }
            shapes.push_back(shape);
        }
    }
    engine.SetNumberOfParts(count);
    int index = 0;
    for (const PartKind& kind : job.parts) {
        for (int copy = 0; copy < kind.demand; ++copy, ++index) {
            const int holes = static_cast<int>(kind.holes.size());
            if (kind.circle) {
                engine.SetPartWithRotationTable(index, 1, 0, kind.cx, kind.cy, kind.r, holes, 1, 0, 0, 0, 0, index);
            } else {
                engine.SetPartWithRotationTable(index, 0, static_cast<int>(kind.outline.size()), 0, 0, 0, holes,
                                                static_cast<int>(kind.angles.size()), 0, 0, 0, 0, index);
                for (std::size_t r = 0; r < kind.angles.size(); ++r) {
                    engine.SetPartRotationAngle(index, static_cast<int>(r), kind.angles[r]);
                }
                for (std::size_t v = 0; v < kind.outline.size(); ++v) {
                    const Vertex& vertex = kind.outline[v];
                    engine.SetPartVertex(index, static_cast<int>(v), vertex.x, vertex.y, 0);
                    if (vertex.arc) engine.SetPartArc(index, static_cast<int>(v), vertex.cx, vertex.cy, vertex.direction, 0);
                }
            }
            for (int h = 0; h < holes; ++h) {
                const Hole& hole = kind.holes[static_cast<std::size_t>(h)];
                if (hole.circle) {
                    engine.SetPartHole(index, h, 1, 0, hole.cx, hole.cy, hole.r, 0, 0);
                } else {
                    engine.SetPartHole(index, h, 0, static_cast<int>(hole.outline.size()), 0, 0, 0, 0, 0);
                    for (std::size_t v = 0; v < hole.outline.size(); ++v) {
                        engine.SetPartHoleVertex(index, h, static_cast<int>(v), hole.outline[v].x, hole.outline[v].y, 0);
                    }
                }
            }
        }
    }
    Result result;
    result.parts = count;
    FinishContext context;
    context.engine = &engine;
    context.result = &result;
    context.height = job.height;
    if (const char* folder = std::getenv("NESTING_BENCH_SVG")) context.svgFile = std::string(folder) + "/" + job.name + ".svg";
    // NESTING_BENCH_LIMIT overrides the job's time limit (0: none).
    const char* limitText = std::getenv("NESTING_BENCH_LIMIT");
    const double jobLimit = job.limitSeconds > 0 ? job.limitSeconds : kDefaultLimitSeconds;
    context.limitSeconds = stopAfter > 0 ? stopAfter : limitText != nullptr ? std::atof(limitText) : jobLimit;
    engine.SetCallbacks(&CountProgress, &ReadResult, nullptr, &context);
    context.sheets = shapes;
    for (const plazor::testing::SheetShape& shape : shapes) {
        double net = plazor::testing::Area(shape.outline);
        for (const auto& defect : shape.defects) net -= plazor::testing::Area(defect);
        context.sheetAreas.push_back(net);
    }
    const auto start = std::chrono::steady_clock::now();
    context.start = start;
    context.startCpu = ProcessCpuSeconds();
    engine.Start();
    // The time up to OnFinish: the layout check that runs inside it is not counted.
    result.seconds = std::chrono::duration<double>(context.finished - start).count();
    result.preprocessing = engine.RunningTimePreProcessing();
    if (context.stopCalled) result.stopLatency = std::chrono::duration<double>(context.finished - context.stopped).count();
    result.level = engine.OptimizationLevel();
    // A strip counts its used length, a sheet job the sheets it used.
    const double used = job.strip ? result.length * job.height : result.usedSheetArea;
    result.utilisation = used > 0 ? result.utilisation / used : 0.0;
    return result;
}

const std::map<std::string, double> kBestKnown = {
    {"albano", 89.8}, {"dagli", 90.2}, {"fu", 92.4},     {"jakobs1", 89.2}, {"jakobs2", 87.7}, {"mao", 86.9},
    {"marques", 92.0}, {"shapes0", 70.0}, {"shapes1", 76.7}, {"shirts", 90.9}, {"swim", 79.8},   {"trousers", 92.6},
};

void RunJob(benchmark::State& state, const std::filesystem::path& file) {
    const Job job = LoadJob(file);
    Result result;
    for (auto _ : state) result = Run(job);
    state.counters["parts"] = result.parts;
    state.counters["placed"] = result.placed;
    state.counters["sheets"] = result.sheets;
    state.counters["length"] = result.length;
    state.counters["util_pct"] = 100.0 * result.utilisation;
    const auto best = kBestKnown.find(job.name);
    if (best != kBestKnown.end()) {
        state.counters["best_pct"] = best->second;
        state.counters["gap_pct"] = best->second - 100.0 * result.utilisation;
    }
    state.counters["seconds"] = result.seconds;
    state.counters["cpu_s"] = result.cpuSeconds;
    if (result.fullSheetsFill >= 0) state.counters["full_sheets_pct"] = 100.0 * result.fullSheetsFill;
    state.counters["hash"] = static_cast<double>((result.hash ^ (result.hash >> 32)) & 0xffffffu);
    // The first population raises one progress event per individual, every generation one at its
    // start and one per individual.
    const long first = std::min<long>(result.progressEvents, result.level);
    const long rest = result.progressEvents - first;
    const long generationStarts = (rest + result.level) / (result.level + 1);
    const double searchSeconds = std::max(1e-9, result.seconds - result.preprocessing);
    const double evaluationsPerSecond = static_cast<double>(result.progressEvents - generationStarts) / searchSeconds;
    state.counters["evals_per_s"] = evaluationsPerSecond;
    state.counters["generations"] = static_cast<double>(rest / (result.level + 1));
    // The generations the evaluation speed allows in 60 s after preprocessing, whether or not the
    // search went on that long (it ends after four generations without gain).
    const double capacity = std::max(0.0, (60.0 - result.preprocessing) * evaluationsPerSecond - result.level);
    state.counters["gens_in_60s"] = std::floor(capacity / (result.level + 1));
    if (result.stopLatency >= 0) state.counters["stop_latency_s"] = result.stopLatency;
    state.counters["problems"] = result.problems;
    if (result.problems != 0) state.SkipWithError(("layout check: " + result.firstProblem).c_str());
}

// A job with "stop S": Stop from the first progress event after S seconds; reports the time from
// Stop to OnFinish (the layout in progress is finished first) and the layout found by then.
void RunStop(benchmark::State& state, const std::filesystem::path& file) {
    const Job job = LoadJob(file);
    Result result;
    for (auto _ : state) result = Run(job, job.stopSeconds);
    state.counters["placed"] = result.placed;
    state.counters["util_pct"] = 100.0 * result.utilisation;
    state.counters["seconds"] = result.seconds;
    state.counters["cpu_s"] = result.cpuSeconds;
    state.counters["stop_latency_s"] = result.stopLatency;
}

const int kRegistered = [] {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(NESTING_BENCH_DATA)) {
        if (entry.path().extension() == ".job") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        benchmark::RegisterBenchmark(("nesting/" + file.stem().string()).c_str(),
                                     [file](benchmark::State& state) { RunJob(state, file); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
        if (LoadJob(file).stopSeconds > 0) {
            benchmark::RegisterBenchmark(("nesting_stop/" + file.stem().string()).c_str(),
                                         [file](benchmark::State& state) { RunStop(state, file); })
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
        }
    }
    return static_cast<int>(files.size());
}();

}  // namespace nesting_bench

/*
 * Checks TDiff.CompareInts on integer sequences, first against fixed rows and counters, then with
 * a stop request, then against an outside program. In the fixed cases the rows are reduced to kind
 * and two indices so that whole results compare in one step. The random test replays the rows as
 * an edit from A to B and has the diff program solve the same pair through files in a temporary
 * folder, so both must agree on the number of deletions and insertions. One TDiff object is reused
 * across comparisons, so each run must start without leftovers from the previous one.
 */
#include "texttools/compare/document/diff_engine.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace veltocam::compare;

namespace {

// In a row with only one side, the other index is the last one used before the whole run of
// changes, or -1 if there was none. For 1 2 3 -> 4 5 the leftover deletion is (2,2,-1), not
// (2,2,1), although two changed rows already used B0 and B1.
struct Zeile {
    int art, i1, i2;
    friend bool operator==(const Zeile&, const Zeile&) = default;
};

std::ostream& operator<<(std::ostream& os, const Zeile& z)
{
    return os << "(" << z.art << "," << z.i1 << "," << z.i2 << ")";
}

std::vector<Zeile> zeilen(const TDiff& diff)
{
    std::vector<Zeile> out;
    for (std::int32_t i = 0; i < diff.ResultCount(); ++i) {
        TDiffResultRec r;
        diff.GetResult(i, r);
        out.push_back({r.ChangeKind, r.Index1, r.Index2});
    }
    return out;
}

struct Fall {
    std::vector<std::int32_t> a, b;
    std::vector<Zeile> rows;
    std::array<int, 4> zaehler;  // same, added, deleted, changed
};

} // namespace

TEST(TDiff, WorkedTable)
{
    // Within a run of changes, deletions and additions pair up from the front as changed rows
    // (kind 3), and the surplus stays deleted (2) or added (1). A changed row counts only in the
    // last counter, so 1 2 3 -> 4 5 gives 0, 0, 1, 2.
    const std::vector<Fall> faelle = {
        {{1, 2, 3}, {1, 2, 3}, {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}}, {3, 0, 0, 0}},
        {{}, {1, 2}, {{1, -1, 0}, {1, -1, 1}}, {0, 2, 0, 0}},
        {{1, 2}, {}, {{2, 0, -1}, {2, 1, -1}}, {0, 0, 2, 0}},
        {{1}, {2}, {{3, 0, 0}}, {0, 0, 0, 1}},
        {{1, 2, 3}, {4, 5}, {{3, 0, 0}, {3, 1, 1}, {2, 2, -1}}, {0, 0, 1, 2}},
        {{1, 2, 3}, {1, 3}, {{0, 0, 0}, {2, 1, 0}, {0, 2, 1}}, {2, 0, 1, 0}},
        {{1, 2, 3, 4}, {5, 1, 2, 6, 4}, {{1, -1, 0}, {0, 0, 1}, {0, 1, 2}, {3, 2, 3}, {0, 3, 4}}, {3, 1, 0, 1}},
        {{7, 1, 2}, {1, 2, 8, 9}, {{2, 0, -1}, {0, 1, 0}, {0, 2, 1}, {1, 2, 2}, {1, 2, 3}}, {2, 2, 1, 0}},
        {{}, {}, {}, {0, 0, 0, 0}},
    };
    TDiff diff;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.a) + " -> " + ::testing::PrintToString(f.b));
        diff.CompareInts(f.a, f.b);
        EXPECT_FALSE(diff.StopRequested);
        EXPECT_EQ(zeilen(diff), f.rows);
        // The extra parentheses are needed: the preprocessor would otherwise split the macro
        // argument at the commas inside the braces.
        EXPECT_EQ((std::array<int, 4>{diff.CountSame, diff.CountAdded, diff.CountDeleted, diff.CountChanged}), f.zaehler);
    }
    // values of the worked row 1 2 3 4 -> 5 1 2 6 4: the changed row holds both values
    diff.CompareInts(faelle[6].a, faelle[6].b);
    TDiffResultRec r;
    diff.GetResult(3, r);
    EXPECT_EQ(r, (TDiffResultRec{DiffGeaendert, 2, 3, 3, 6}));
    diff.GetResult(0, r);
    // The side an added row lacks has value 0, which could also be a real element, so the kind
    // decides whether a value counts.
    EXPECT_EQ(r, (TDiffResultRec{DiffHinzu, -1, 0, 0, 5}));
    // The result has five rows, so 4 is the last valid index.
    EXPECT_THROW(diff.GetResult(5, r), std::out_of_range);
    diff.ClearResults();
    EXPECT_EQ(diff.ResultCount(), 0);
    EXPECT_EQ(diff.CountSame, 0);
}

TEST(TDiff, ThreeDeletedThenTwoAddedPairInOrder)
{
    TDiff diff;
    // The run 2 3 4 -> 7 8 gives the pairs 2/7 and 3/8, then 4 as deleted. Its second index is 0,
    // the matching 1 before the run.
    diff.CompareInts(std::vector<std::int32_t>{1, 2, 3, 4, 9}, std::vector<std::int32_t>{1, 7, 8, 9});
    EXPECT_EQ(zeilen(diff), (std::vector<Zeile>{{0, 0, 0}, {3, 1, 1}, {3, 2, 2}, {2, 3, 0}, {0, 4, 3}}));
}

TEST(TDiff, HeldEscapeStopsWithAnEmptyResult)
{
    // The two value ranges don't overlap, so nothing matches and the comparison has enough work to
    // reach the stop query.
    std::vector<std::int32_t> a(3000), b(3000);
    for (int i = 0; i < 3000; ++i) {
        a[static_cast<std::size_t>(i)] = i;
        b[static_cast<std::size_t>(i)] = 10000 + i;
    }
    TDiff diff;
    int verarbeitet = 0;
    diff.SetzeNachrichtenVerarbeitung([&] { ++verarbeitet; });
    diff.SetzeAbbruchAbfrage([] { return true; });
    diff.CompareInts(a, b);
    EXPECT_TRUE(diff.StopRequested);
    EXPECT_EQ(diff.ResultCount(), 0);
    EXPECT_GT(verarbeitet, 0);
    // the next run starts afresh
    diff.SetzeAbbruchAbfrage([] { return false; });
    // The same object must clear its stop flag here. With no common element, 3000 deletions pair
    // with 3000 additions into 3000 changed rows.
    diff.CompareInts(a, b);
    EXPECT_FALSE(diff.StopRequested);
    EXPECT_EQ(diff.CountChanged, 3000);
}

namespace {

// GNU diff --minimal over two files of one number per line, started by argument vector: the
// number of deleted ("<") and added (">") lines of its shortest edit script.
std::pair<int, int> diffMinimal(const fs::path& ordner, const std::vector<std::int32_t>& a,
                                const std::vector<std::int32_t>& b)
{
    // The stream closes when the lambda returns, so the numbers are on disk before diff is
    // started. An empty sequence gives an empty file.
    auto schreibe = [](const fs::path& p, const std::vector<std::int32_t>& v) {
        std::ofstream aus(p, std::ios::binary);
        for (std::int32_t x : v)
            aus << x << '\n';
    };
    const fs::path pa = ordner / "a.txt", pb = ordner / "b.txt", po = ordner / "out.txt";
    schreibe(pa, a);
    schreibe(pb, b);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // Descriptor 1 is the child's standard output. O_TRUNC matters because every seed reuses the
    // same file name.
    posix_spawn_file_actions_addopen(&aktionen, 1, po.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string programm = "diff", minimal = "--minimal", sa = pa.string(), sb = pb.string();
    char* argumente[] = {programm.data(), minimal.data(), sa.data(), sb.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "diff", &aktionen, nullptr, argumente, environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (rc != 0)
        throw std::runtime_error("diff could not be started");
    int status = 0;
    waitpid(pid, &status, 0);
    // diff exits with 0 for equal files and 1 for different ones; only higher codes mean trouble.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        throw std::runtime_error("diff failed");
    std::ifstream ein(po);
    std::string zeile;
    int geloescht = 0, hinzu = 0;
    while (std::getline(ein, zeile)) {
        // Headers such as 2c2 and the --- separator match neither prefix. A changed line is
        // printed once with each sign and so counts on both sides.
        if (zeile.rfind("< ", 0) == 0)
            ++geloescht;
        else if (zeile.rfind("> ", 0) == 0)
            ++hinzu;
    }
    return {geloescht, hinzu};
}

} // namespace

// On random sequences the rows, applied as an edit, turn A into B, every element lies in
// exactly one row in ascending order, and the script is as short as GNU diff's minimal one.
TEST(TDiff, OracleAgainstDiffMinimal)
{
    veltocam::testing::TempFolder ordner("diff");
    TDiff diff;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        // Two to nine distinct values cause many repeats, and so many competing alignments in
        // which a longer script than necessary would show up.
        const int alphabet = 2 + static_cast<int>(rng() % 8);
        auto folge = [&](int laenge) {
            std::vector<std::int32_t> v(static_cast<std::size_t>(laenge));
            for (auto& x : v)
                x = static_cast<std::int32_t>(rng() % static_cast<unsigned>(alphabet));
            return v;
        };
        std::vector<std::int32_t> a = folge(static_cast<int>(rng() % 80));
        std::vector<std::int32_t> b;
        if (seed % 3 == 0) {
            // B as a small edit of A: long common stretches
            b = a;
            for (int e = static_cast<int>(rng() % 6); e > 0; --e) {
                // An empty B would mean a modulo by zero; position 0 is still valid for an
                // insertion, while the other two edits are skipped.
                const auto pos = b.empty() ? 0 : rng() % b.size();
                switch (rng() % 3) {
                case 0: b.insert(b.begin() + static_cast<std::ptrdiff_t>(pos), static_cast<std::int32_t>(rng() % 10)); break;
                case 1:
                    if (!b.empty())
                        b.erase(b.begin() + static_cast<std::ptrdiff_t>(pos));
                    break;
                default:
                    if (!b.empty())
                        b[pos] = static_cast<std::int32_t>(rng() % 10);
                    break;
                }
            }
        } else {
            b = folge(static_cast<int>(rng() % 80));
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        diff.CompareInts(a, b);
        ASSERT_FALSE(diff.StopRequested);
        std::vector<std::int32_t> neu;
        std::int32_t naechstesA = 0, naechstesB = 0;
        int loeschungen = 0, einfuegungen = 0;
        for (const TDiffResultRec& r : diff.Ergebnis()) {
            if (r.ChangeKind != DiffHinzu) {
                // Comparing with a running counter proves that no element is skipped, repeated or
                // out of order; the totals after the loop prove that none is missing at the end.
                ASSERT_EQ(r.Index1, naechstesA++);
                ASSERT_EQ(r.Value1, a[static_cast<std::size_t>(r.Index1)]);
            }
            if (r.ChangeKind != DiffGeloescht) {
                ASSERT_EQ(r.Index2, naechstesB++);
                ASSERT_EQ(r.Value2, b[static_cast<std::size_t>(r.Index2)]);
                neu.push_back(r.Value2);
            }
            if (r.ChangeKind == DiffGleich) {
                ASSERT_EQ(r.Value1, r.Value2);
            }
            // A changed row counts as one deletion and one insertion, matching how diff prints it.
            loeschungen += r.ChangeKind == DiffGeloescht || r.ChangeKind == DiffGeaendert;
            einfuegungen += r.ChangeKind == DiffHinzu || r.ChangeKind == DiffGeaendert;
        }
        EXPECT_EQ(naechstesA, static_cast<std::int32_t>(a.size()));
        EXPECT_EQ(naechstesB, static_cast<std::int32_t>(b.size()));
        EXPECT_EQ(neu, b);
        EXPECT_EQ(diff.ResultCount(), diff.CountSame + diff.CountAdded + diff.CountDeleted + diff.CountChanged);
        const auto [dl, da] = diffMinimal(ordner.path(), a, b);
        EXPECT_EQ(loeschungen, dl);
        EXPECT_EQ(einfuegungen, da);
    }
}

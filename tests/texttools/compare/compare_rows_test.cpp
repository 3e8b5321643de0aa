/*
 * Runs the comparison on plain lists of lines, without a window. TVergleichDokument aligns two
 * sides by filling gaps with placeholder rows and returns both sides, their number texts with a
 * marker in front, the highlighted character ranges and the counts. These results then feed the
 * helpers for jumping between marked rows, evening out row counts, copying rows and turning rows
 * back into file text. Folder comparisons take the same path, with one line per entry made by
 * LadeOrdner. Rows and highlighted columns count from 0.
 */
#include "texttools/compare/document/compare_document.h"
#include "texttools/compare/document/compare_rows.h"
#include "texttools/compare/document/display_text.h"
#include "texttools/compare/document/folder_listing.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <thread>

namespace fs = std::filesystem;
using namespace veltocam::compare;
using veltocam::testing::TempFolder;
using Zeilen = std::vector<std::string>;

namespace {

const std::string P = PlatzhalterDeutsch;

TVergleichsErgebnis vergleiche(TVergleichDokument& dok, const Zeilen& a, const Zeilen& b)
{
    // The question whether to stop is answered with no, so the run goes to its end.
    return dok.Vergleiche(a, b, [] { return false; });
}

std::string marken(const std::vector<std::string>& nummern)
{
    // The first character of each number text is its marker. Strung together they let a test check
    // a whole column as one string, with byte 0x87 written as #.
    std::string m;
    for (const auto& n : nummern)
        m += n[0] == '\x87' ? '#' : n[0];
    return m;
}

} // namespace

TEST(VergleichsLauf, ExtraLineOnSideTwo)
{
    TVergleichDokument dok;
    // N25 has no partner, so side 1 gets a placeholder at row 2. The side lacking the line is
    // marked -, the side that has it +. One row of four is unequal, which leaves 3 equal.
    const auto e = vergleiche(dok, {"N10 G0", "N20 X1", "N30 M30"}, {"N10 G0", "N20 X1", "N25 Y2", "N30 M30"});
    EXPECT_EQ(e.Links, (Zeilen{"N10 G0", "N20 X1", P, "N30 M30"}));
    EXPECT_EQ(e.Rechts, (Zeilen{"N10 G0", "N20 X1", "N25 Y2", "N30 M30"}));
    EXPECT_EQ(marken(e.Nummern1), "  - ");
    EXPECT_EQ(marken(e.Nummern2), "  + ");
    EXPECT_EQ(e.Nummern1[2], "- 3  ");
    EXPECT_EQ(e.Ungleich, 1);
    EXPECT_EQ(e.Hinzu, 1);
    EXPECT_EQ(e.Gleich, 3);
    EXPECT_TRUE(e.Marken[2].Ganz);
    EXPECT_TRUE(dok.Verglichen);
    EXPECT_TRUE(dok.UebergabeErlaubt);

    // a second run over the aligned panes removes the placeholders first: same result
    const auto zweiter = vergleiche(dok, e.Links, e.Rechts);
    EXPECT_EQ(zweiter.Links, e.Links);
    EXPECT_EQ(zweiter.Nummern1, e.Nummern1);
    EXPECT_EQ(zweiter.Ungleich, 1);
}

TEST(VergleichsLauf, IdenticalAndDeletedLines)
{
    TVergleichDokument dok;
    const auto gleich = vergleiche(dok, {"A", "B"}, {"A", "B"});
    EXPECT_EQ(gleich.Ungleich, 0);
    EXPECT_EQ(gleich.Zeilen, 2);
    EXPECT_EQ(marken(gleich.Nummern1), "  ");

    // The mirror case: X exists on side 1 alone, so the + moves to side 1 and the - to side 2, and
    // the row counts as deleted instead of added.
    const auto weg = vergleiche(dok, {"A", "X", "B"}, {"A", "B"});
    EXPECT_EQ(weg.Rechts, (Zeilen{"A", P, "B"}));
    EXPECT_EQ(marken(weg.Nummern1), " + ");
    EXPECT_EQ(marken(weg.Nummern2), " - ");
    EXPECT_EQ(weg.Geloescht, 1);
}

TEST(VergleichsLauf, ChangedRowsHighlightCharactersAndWords)
{
    TVergleichDokument dok;
    // one character of equal length: marker 0x87, that character alone on both sides
    auto e = vergleiche(dok, {"G01 X10.5 Y3"}, {"G01 X10.7 Y3"});
    EXPECT_EQ(marken(e.Nummern1), "#");
    // In G01 X10.5 the last 5 stands at column 8, hence start 8 and length 1.
    EXPECT_EQ(e.Marken[0].Links, (std::vector<TZeichenBereich>{{8, 1}}));
    EXPECT_EQ(e.Marken[0].Rechts, (std::vector<TZeichenBereich>{{8, 1}}));
    EXPECT_EQ(e.Geaendert, 1);
    EXPECT_FALSE(e.Marken[0].Ganz);

    // different lengths: from the first differing character of the word to its end, and the
    // surplus of the longer word; side 1 shorter gives "<"
    e = vergleiche(dok, {"G01 X1 Y3"}, {"G01 X125 Y3"});
    EXPECT_EQ(marken(e.Nummern1), "<");
    EXPECT_EQ(marken(e.Nummern2), "<");
    EXPECT_EQ(e.Marken[0].Links, (std::vector<TZeichenBereich>{}));
    // X1 and X125 agree up to column 5. The surplus 25 starts at 6 with length 2, and side 1 has
    // nothing left to highlight.
    EXPECT_EQ(e.Marken[0].Rechts, (std::vector<TZeichenBereich>{{6, 2}}));

    // a word only on side 1: that word (with its leading blank) highlighted, ">"
    e = vergleiche(dok, {"G01 X1 F200 Y3"}, {"G01 X1 Y3"});
    EXPECT_EQ(marken(e.Nummern1), ">");
    EXPECT_EQ(e.Marken[0].Links, (std::vector<TZeichenBereich>{{6, 5}}));
    EXPECT_TRUE(e.Marken[0].Rechts.empty());

    // letter case differs: a changed pair in a file comparison
    e = vergleiche(dok, {"g01"}, {"G01"});
    EXPECT_EQ(e.Ungleich, 1);
}

TEST(VergleichsLauf, WordSegments)
{
    struct Fall {
        std::string zeile;
        std::vector<std::int32_t> starts;
        std::vector<std::string> texte;
    };
    // Starts count from 1 and end with an entry past the line. In G01 X1  Y2 the later segments
    // start at the blank before their word, at 4 and 8, and 11 closes the 10 characters. The text
    // drops that one blank, so the second blank after X1 stays in "X1 ". An empty line has two
    // equal starts and no text.
    const std::vector<Fall> faelle = {
        {"G01 X1  Y2", {1, 4, 8, 11}, {"G01", "X1 ", "Y2"}},
        {"A B ", {1, 2, 4, 5}, {"A", "B", " "}},
        {" A B", {1, 2, 3, 5}, {" ", "A", "B"}},
        {"", {1, 1}, {}},
    };
    for (const Fall& f : faelle) {
        const TSegmente s = TeileInSegmente(f.zeile);
        EXPECT_EQ(s.Starts, f.starts) << f.zeile;
        EXPECT_EQ(s.Texte, f.texte) << f.zeile;
    }
}

TEST(VergleichsLauf, FolderModeComparesNamesIgnoringCase)
{
    TVergleichDokument dok;
    // The mode has to be on before the run. Names then pair up regardless of case, but a pair
    // still counts as unequal when the full texts differ.
    dok.VerzeichnisModus = true;
    const auto e = vergleiche(dok, {"a.MPF (01.02.2024 10:00:00)", "B.MPF (01.02.2024)", "nur1.MPF (01.02.2024)"},
                              {"A.MPF (01.02.2024 10:00:00)", "b.mpf (01.02.2024)", "b.MPF (03.02.2024)"});
    // same name, other date: changed, counted, the differing date digit highlighted
    EXPECT_EQ(e.Links.size(), e.Rechts.size());
    EXPECT_EQ(e.Nummern1[0][0], '\x87');  // "a.MPF" / "A.MPF": names equal, texts differ
    EXPECT_EQ(e.Nummern1[1][0], '\x87');
    EXPECT_EQ(e.Ungleich, 3);  // the two renamed-by-case rows and nur1 against b.MPF
}

TEST(VergleichsLauf, FolderListingMarksAFileWithAnotherDate)
{
    TempFolder links("links"), rechts("rechts");
    for (const TempFolder* o : {&links, &rechts}) {
        o->write("gleich.MPF", "x");
        o->write("anders.MPF", "x");
        o->write("UNTER/teil.MPF", "x");
        fs::create_directories(o->path() / "leer");
    }
    // Creating entries moves a folder's own time, so times are set after the last write. One
    // shared value leaves anders.MPF as the sole difference.
    const auto alt = fs::last_write_time(links.path() / "gleich.MPF");
    for (const TempFolder* o : {&links, &rechts}) {
        fs::last_write_time(o->path() / "gleich.MPF", alt);
        fs::last_write_time(o->path() / "UNTER" / "teil.MPF", alt);
        fs::last_write_time(o->path() / "UNTER", alt);
        fs::last_write_time(o->path() / "leer", alt);
    }
    // Fifty hours are more than two days, so the shown date differs in any time zone.
    fs::last_write_time(links.path() / "anders.MPF", alt - std::chrono::hours(50));
    fs::last_write_time(rechts.path() / "anders.MPF", alt);

    TVergleichDokument dok;
    const Zeilen l = dok.LadeOrdner(1, links.path(), DatumUnbekanntDeutsch);
    const Zeilen r = dok.LadeOrdner(2, rechts.path(), DatumUnbekanntDeutsch);
    EXPECT_EQ(dok.KommentarZeichen, "(");
    EXPECT_EQ(l.size(), 5u);  // two files, two folders, one file below
    Zeilen namen;
    for (const auto& z : l)
        namen.push_back(ListenName(z));
    // Sorting makes the check independent of the order in which the folder was read; capitals come
    // before small letters.
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (Zeilen{"UNTER\\", "UNTER\\teil.MPF", "anders.MPF", "gleich.MPF", "leer\\"}));
    EXPECT_EQ(dok.Seite(2).Datei, fs::path(rechts.path().string() + ".TXT"));

    const auto e = dok.Vergleiche(l, r, [] { return false; });
    EXPECT_EQ(e.Ungleich, 1);
    for (std::size_t i = 0; i < e.Links.size(); ++i) {
        const bool anders = ListenName(e.Links[i]) == "anders.MPF";
        EXPECT_EQ(e.Marken[i].Markiert, anders) << e.Links[i];
        if (anders) {
            EXPECT_FALSE(e.Marken[i].Links.empty());
            // the highlight lies in the date part
            EXPECT_GT(e.Marken[i].Links.front().Start, static_cast<std::int32_t>(std::string("anders.MPF").size()));
        }
    }
}

TEST(VergleichsLauf, EscapeStopsWithoutAResult)
{
    TVergleichDokument dok;
    Zeilen a, b;
    for (int i = 0; i < 3000; ++i) {
        a.push_back("A" + std::to_string(i));
        b.push_back("B" + std::to_string(i));
    }
    int fragen = 0;
    // The first question lets the run go on and the second stops it, so Gestoppt proves that the
    // run asked at least twice. The inputs come back as they were, without marks.
    const auto e = dok.Vergleiche(a, b, [&] { return ++fragen > 1; });
    EXPECT_TRUE(e.Gestoppt);
    EXPECT_TRUE(e.Marken.empty());
    EXPECT_EQ(e.Links, a);
    EXPECT_FALSE(dok.Verglichen);
    EXPECT_FALSE(dok.UebergabeErlaubt);
}

TEST(VergleichsLauf, NavigationRepairAndTransfer)
{
    const Zeilen nummern = {"  1  ", "- 2  ", "  3  ", "< 4  ", "  5  "};
    // The start row itself is no hit: from 1 the next marked row is 3. The answer -1 means there
    // is none in that direction.
    EXPECT_EQ(NaechsteMarkierteZeile(nummern, 0, true), 1);
    EXPECT_EQ(NaechsteMarkierteZeile(nummern, 1, true), 3);
    EXPECT_EQ(NaechsteMarkierteZeile(nummern, 3, true), -1);
    EXPECT_EQ(NaechsteMarkierteZeile(nummern, 4, false), 3);
    EXPECT_EQ(NaechsteMarkierteZeile(nummern, 1, false), -1);

    // a line typed into side 1 after a comparison: side 2 gets a placeholder row
    Zeilen l = {"A", "neu", "B"}, r = {"A", "B"};
    // The filler goes to the end, not beside the new line; this step evens out the counts and
    // aligns nothing.
    ZeilenzahlenAngleichen(l, r, P);
    EXPECT_EQ(r, (Zeilen{"A", "B", P}));
    // a side longer by its own placeholder rows loses them
    l = {"A", P, P};
    r = {"A"};
    ZeilenzahlenAngleichen(l, r, P);
    EXPECT_EQ(l, (Zeilen{"A"}));

    // transfer: copying a placeholder row makes both rows placeholders (saving then leaves
    // the line out); the number texts lose their markers
    TVergleichDokument dok;
    auto e = vergleiche(dok, {"N10", "N20", "N30"}, {"N10", "N30", "N40"});
    ASSERT_EQ(e.Links, (Zeilen{"N10", "N20", "N30", P}));
    ASSERT_EQ(e.Rechts, (Zeilen{"N10", P, "N30", "N40"}));
    EXPECT_EQ(UebertrageZeilen(e.Links, e.Rechts, e.Nummern1, e.Nummern2, 1, 1), 1);
    EXPECT_EQ(e.Rechts[1], "N20");
    EXPECT_EQ(e.Nummern1[1], "  2  ");
    EXPECT_EQ(e.Nummern2[1], "  2  ");
    // Row 7 lies past the end; the copy stops at the last row, 3.
    UebertrageZeilen(e.Links, e.Rechts, e.Nummern1, e.Nummern2, 3, 7);
    EXPECT_EQ(e.Rechts[3], P);
    // N40 gave way to the placeholder, so it is missing from the text, and the last line gets no
    // break.
    EXPECT_EQ(AnzeigeZeilenZuDatei(e.Rechts, "\r\n", P), "N10\r\nN20\r\nN30");
}

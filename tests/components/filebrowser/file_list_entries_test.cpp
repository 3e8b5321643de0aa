/*
 * Tests the functions that read a folder into list entries and the ones that turn sizes and
 * attribute bits into display text. The text tests compare fixed inputs with fixed strings. The
 * folder tests build a small tree in a TempFolder, read it back from disk and compare names, sizes
 * and attributes; a missing folder is expected to give an empty list.
 */
#include "components/filebrowser/file_list_entries.h"

#include "test_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fb = veltocam::components::filebrowser;
using veltocam::testing::TempFolder;

namespace {

// Sorts by bytes so that the comparison does not depend on the listing order. Expected lists must
// therefore stand in byte order: "." before capitals, capitals before small letters.
std::vector<std::string> namen(const std::vector<fb::OrdnerEintrag>& e)
{
    std::vector<std::string> n;
    for (const auto& x : e)
        n.push_back(x.name);
    std::sort(n.begin(), n.end());
    return n;
}

} // namespace

TEST(DateiListeTexte, SizeTextsOfListingAndFolderSizes)
{
    struct Fall {
        std::int64_t bytes;
        const char* kb;
    };
    // Listing sizes are rounded up to whole KB of 1024 bytes: 1536 / 1024 = 1.5 gives 2, and
    // 3,000,000 / 1024 = 2929.7 gives 2930, written with the German thousands dot.
    for (const Fall& f : {Fall{0, "0 KB"}, Fall{1, "1 KB"}, Fall{1023, "1 KB"}, Fall{1536, "2 KB"},
                          Fall{3'000'000, "2.930 KB"}, Fall{5'000'000'000, "4.882.813 KB"}})
        EXPECT_EQ(fb::KbText(f.bytes), f.kb) << f.bytes;
    struct Groesse {
        std::uint64_t bytes;
        const char* text;
    };
    // The unit is chosen from the byte count before rounding, so 1048575 stays in KB and reads
    // 1.024,0 instead of 1,00 MB. KB has one decimal, MB two and GB three.
    for (const Groesse& g : {Groesse{500, "500 Bytes"}, Groesse{1023, "1.023 Bytes"}, Groesse{1024, "1,0 KB"},
                             Groesse{1536, "1,5 KB"}, Groesse{1ull << 20, "1,00 MB"}, Groesse{1234567, "1,18 MB"},
                             Groesse{1ull << 30, "1,000 GB"}, Groesse{1048575, "1.024,0 KB"}})
        EXPECT_EQ(fb::OrdnerGroessenText(g.bytes), g.text) << g.bytes;
}

TEST(DateiListeTexte, AttributeLettersAndBack)
{
    const std::uint32_t a = fb::AttrSchreibgeschuetzt | fb::AttrVersteckt | fb::AttrOrdner | fb::AttrVerschluesselt;
    EXPECT_EQ(fb::AttributBuchstaben(a), "RHDE");
    EXPECT_EQ(fb::AttributWert("RHDE"), 1u + 2u + 16u + 16384u);
    EXPECT_EQ(fb::AttributBuchstaben(0), "");
}

TEST(DateiListeOrdner, FiltersByModeTypeAndHidden)
{
    TempFolder t("liste");
    t.write("a.dxf", "x");
    t.write("b.txt", "x");
    t.write("ohne", "x");
    t.write(".versteckt", "x");
    std::filesystem::create_directory(t.path() / "Teil1");
    struct Fall {
        fb::ListenFilter filter;
        std::vector<std::string> erwartet;
    };
    // Mode 0 lists files and folders, 1 files only, 2 folders only. Extensions match whatever
    // their case, and folders pass the type filter. With the filter on and an empty extension
    // list, only the file without an extension is left.
    const Fall faelle[] = {
        {{0, false, "", false}, {".versteckt", "Teil1", "a.dxf", "b.txt", "ohne"}},
        {{0, true, ".DXF;", false}, {"Teil1", "a.dxf"}},
        {{0, true, "", false}, {"Teil1", "ohne"}},
        {{1, true, ".DXF;.TXT;", false}, {"a.dxf", "b.txt"}},
        {{2, true, ".DXF;", false}, {"Teil1"}},
        {{0, false, "", true}, {"Teil1", "a.dxf", "b.txt", "ohne"}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(namen(fb::LeseOrdnerEintraege(t.path(), f.filter)), f.erwartet)
            << f.filter.listenModus << " " << f.filter.filterEndungen;
}

TEST(DateiListeOrdner, ItemsComeByNameWhateverTheCase)
{
    TempFolder t("ordnung");
    // b.nc and B.nc must be two files, so this needs a file system that distinguishes case. The
    // capital comes first when names differ only in case.
    for (const char* n : {"b.nc", "C.nc", "a.nc", "B.nc", "a2.nc"})
        t.write(n, "x");
    for (const char* n : {"Z", "y"})
        std::filesystem::create_directory(t.path() / n);
    std::vector<std::string> reihe;
    for (const auto& e : fb::LeseOrdnerEintraege(t.path(), {}))
        reihe.push_back(e.name);
    EXPECT_EQ(reihe, (std::vector<std::string>{"a.nc", "a2.nc", "B.nc", "b.nc", "C.nc", "y", "Z"}));
}

TEST(DateiListeOrdner, ItemsCarrySizeKindTimesAndAttributes)
{
    TempFolder t("eintrag");
    t.write("teil.nc", std::string(1500, 'x'));
    std::filesystem::create_directory(t.path() / ".cache");
    // Without a write permission the file must report "R".
    std::filesystem::permissions(t.path() / "teil.nc", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    auto e = fb::LeseOrdnerEintraege(t.path(), {});
    ASSERT_EQ(e.size(), 2u);
    std::sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(e[0].art, fb::ArtOrdner);
    EXPECT_EQ(e[0].groesse, 0);
    EXPECT_EQ(fb::AttributBuchstaben(e[0].attribute), "HD");
    EXPECT_EQ(e[1].art, fb::ArtDatei);
    EXPECT_EQ(e[1].groesse, 1500);
    EXPECT_EQ(fb::AttributBuchstaben(e[1].attribute), "R");
    EXPECT_GT(e[1].geaendert, 0);
    EXPECT_GT(e[1].erstellt, 0);
    EXPECT_TRUE(fb::LeseOrdnerEintraege(t.path() / "fehlt", {}).empty());
}

TEST(DateiListeOrdner, FolderSizeSumsFilesAndNeverFollowsLinks)
{
    TempFolder t("groesse");
    t.write("a/eins.bin", std::string(1000, 'x'));
    t.write("a/unter/zwei.bin", std::string(536, 'x'));
    t.write("a/.git/versteckt.bin", std::string(4000, 'x')); // dot folders are not entered
    std::filesystem::create_directory_symlink(t.path() / "a", t.path() / "a/unter/schleife");
    // A link counts with the length of its target text, not with what it points to. This one leads
    // back to "a", so following it would loop. The total is 1000 + 536 plus that length.
    const auto linkGroesse = std::filesystem::read_symlink(t.path() / "a/unter/schleife").string().size();
    std::atomic<bool> abbruch{false};
    EXPECT_EQ(fb::OrdnerGesamtGroesse(t.path() / "a", abbruch), 1536u + linkGroesse);
    abbruch = true;
    EXPECT_EQ(fb::OrdnerGesamtGroesse(t.path() / "a", abbruch), 0u);
    EXPECT_EQ(fb::OrdnerGesamtGroesse(t.path() / "fehlt", abbruch), 0u);
}

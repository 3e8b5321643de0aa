#include "platform/file_lookup.h"
#include "test_folders.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace veltocam::platform;
using veltocam::testing::TempFolder;

TEST(FileLookup, FindsNamesWithoutRegardToCase)
{
    TempFolder ordner;
    ordner.write("Vorlagen/Standard.cfk", "x");
    ordner.write("VELTOCAM.INI", "x");
    ordner.write("\xC3\x84nderung.txt", "x"); // "Änderung.txt" in UTF-8

    EXPECT_EQ(FindeImOrdner(ordner.path(), "veltocam.ini"), ordner.path() / "VELTOCAM.INI");
    EXPECT_EQ(FindeImOrdner(ordner.path(), "VORLAGEN"), ordner.path() / "Vorlagen");
    EXPECT_EQ(FindeImOrdner(ordner.path(), "\xC3\xA4NDERUNG.TXT"), ordner.path() / "\xC3\x84nderung.txt");
    EXPECT_FALSE(FindeImOrdner(ordner.path(), "fehlt.ini"));
    EXPECT_FALSE(FindeImOrdner(ordner.path() / "gibtsnicht", "x"));

    EXPECT_EQ(PfadOhneGrossKlein(ordner.path(), "VORLAGEN/STANDARD.CFK"), ordner.path() / "Vorlagen/Standard.cfk");
    // a missing part keeps the given spelling from there on
    EXPECT_EQ(PfadOhneGrossKlein(ordner.path(), "vorlagen/Neu/A.CFK"), ordner.path() / "Vorlagen/Neu/A.CFK");
}

TEST(FileLookup, AnExactSpellingWins)
{
    TempFolder ordner;
    ordner.write("a.txt", "klein");
    ordner.write("A.TXT", "gross");
    EXPECT_EQ(FindeImOrdner(ordner.path(), "A.TXT"), ordner.path() / "A.TXT");
    EXPECT_EQ(FindeImOrdner(ordner.path(), "a.txt"), ordner.path() / "a.txt");
    EXPECT_TRUE(DateinamenGleich("abc.DXF", "ABC.dxf"));
    EXPECT_FALSE(DateinamenGleich("abc.DXF", "abd.dxf"));
}

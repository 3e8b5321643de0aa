#include "texttools/compare/document/compare_document.h"
#include "texttools/compare/document/display_text.h"
#include "texttools/compare/document/folder_listing.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace veltocam::compare;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;

namespace {
const std::string H = "\x8A";  // the hex display marker
}

TEST(AnzeigeText, LineBreakDetection)
{
    struct Fall {
        std::string inhalt, umbruch;
    };
    for (const Fall& f : std::vector<Fall>{{"abc", " "},
                                           {"a\rb", "\r"},
                                           {"a\nb\r", "\n"},
                                           {"a\r\nb\n", "\r\n"},
                                           {"a\r\nb\n\r\rc", "\n\r\r"},
                                           {"", " "}})
        EXPECT_EQ(ErkenneZeilenumbruch(f.inhalt), f.umbruch) << f.inhalt;
}

TEST(AnzeigeText, DisplayLinesOfSmallFiles)
{
    struct Fall {
        std::string inhalt;
        std::vector<std::string> zeilen;
    };
    const std::vector<Fall> faelle = {
        {"A\r\nB", {"A", "B"}},                               // no final break: no empty line
        {"A\r\nB\r\n", {"A", "B", ""}},                       // final break: an empty last line
        {"A\nB\rC\n", {"A", "B" + H + "0DC", ""}},            // lone CR in an LF file
        {"X\x8AY\x07\tZ", {"X" + H + "8AY" + H + "07\tZ"}},  // 0x8A and a bell, tab kept
        {"", {""}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DateiZuAnzeigeZeilen(f.inhalt, ErkenneZeilenumbruch(f.inhalt)), f.zeilen) << f.inhalt;
    // a file without any break is wrapped after every 2001 characters and saved as one line
    const std::string lang(4500, 'x');
    const auto zeilen = DateiZuAnzeigeZeilen(lang, KeinZeilenumbruch);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].size(), 2001u);
    EXPECT_EQ(zeilen[2].size(), 4500u - 4002u);
    EXPECT_EQ(AnzeigeZeilenZuDatei(zeilen, KeinZeilenumbruch, PlatzhalterDeutsch), lang);
}

// A file mixing CR, LF, CR LF, LF CR CR, the byte 0x8A, a 2500-character line and no final
// break: its break is LF CR CR (the last test wins), every other control byte is shown as a
// code, the long line is wrapped, and saving gives the file back byte for byte.
TEST(AnzeigeText, MixedBreakFileLoadsAndSavesAsDerived)
{
    const std::string lang(2500, 'L');
    const std::string inhalt = "N10 G0\rN20\nN30\r\nN40\n\r\rN50 \x8A" "END\n\r\r" + lang + "\n\r\rletzte";
    TempFolder ordner;
    const fs::path datei = ordner.write("mix.MPF", inhalt);
    TVergleichDokument dok;
    const TGeladeneDatei g = dok.LadeDatei(2, datei);
    EXPECT_EQ(dok.Seite(2).Zeilenumbruch, "\n\r\r");
    EXPECT_EQ(g.Groesse, inhalt.size());
    const std::vector<std::string> erwartet = {
        "N10 G0" + H + "0DN20" + H + "0AN30" + H + "0D" + H + "0AN40",
        "N50 " + H + "8AEND",
        std::string(2001, 'L'),
        std::string(499, 'L'),
        "letzte",
    };
    EXPECT_EQ(g.Zeilen, erwartet);
    EXPECT_EQ(dok.Seite(2).Datei, datei);
    EXPECT_EQ(dok.Seite(2).Pfad, ordner.path());

    const fs::path kopie = ordner.path() / "kopie.MPF";
    ASSERT_FALSE(dok.Speichere(2, kopie, g.Zeilen));
    EXPECT_EQ(readBytes(kopie), inhalt);
    EXPECT_EQ(dok.Seite(2).Datei, kopie);
    // the saved file reads back into the same display lines
    EXPECT_EQ(dok.LadeDatei(1, kopie).Zeilen, erwartet);
}

TEST(AnzeigeText, SavingLeavesPlaceholdersAndLowerCaseCodes)
{
    const std::string p = PlatzhalterDeutsch;
    struct Fall {
        std::vector<std::string> zeilen;
        std::string umbruch, datei;
    };
    const std::vector<Fall> faelle = {
        {{"A", p, "B"}, "\r\n", "A\r\nB"},
        {{p, "A", "B", p}, "\n", "A\nB"},          // no final break appears from a trailing placeholder
        {{"A", "", p}, "\r\n", "A\r\n"},
        {{"x" + H + "0a" + H + "0A" + H}, "\r\n", "x" + H + "0a\n" + H},  // lower case stays three characters
        {{"A", "B"}, " ", "AB"},                   // no break found at loading: none written
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(AnzeigeZeilenZuDatei(f.zeilen, f.umbruch, p), f.datei);
}

TEST(AnzeigeText, ReadOnlyFileIsRefusedAndKept)
{
    TempFolder ordner;
    const fs::path datei = ordner.write("nurlesen.MPF", "alt\r\n");
    ASSERT_EQ(::chmod(datei.c_str(), 0444), 0);
    TVergleichDokument dok;
    dok.LadeDatei(1, datei);
    const std::error_code fehler = dok.Speichere(1, datei, {"neu"});
    EXPECT_EQ(fehler, std::make_error_code(std::errc::permission_denied));
    EXPECT_EQ(readBytes(datei), "alt\r\n");
}

TEST(AnzeigeText, MissingFilesAndFoldersAreErrors)
{
    TempFolder ordner;
    TVergleichDokument dok;
    EXPECT_THROW(dok.LadeDatei(1, ordner.path() / "fehlt.MPF"), std::runtime_error);
    EXPECT_THROW(dok.LadeDatei(1, ordner.path()), std::runtime_error);
    EXPECT_TRUE(dok.Seite(1).Datei.empty());
    EXPECT_THROW(dok.LadeOrdner(2, ordner.path() / "fehlt", DatumUnbekanntDeutsch), std::filesystem::filesystem_error);
}

TEST(AnzeigeText, NumberTextsAndSizes)
{
    EXPECT_EQ(ZeilenNummerText(1), "  1  ");
    EXPECT_EQ(ZeilenNummerText(42), "  42 ");
    EXPECT_EQ(ZeilenNummerText(100), "  100");
    EXPECT_EQ(ZeilenNummern(3), (std::vector<std::string>{"  1  ", "  2  ", "  3  "}));
    EXPECT_EQ(GroessenText(1023), "1023 Byte");
    EXPECT_EQ(GroessenText(1024), "1 KB");
    EXPECT_EQ(GroessenText(12345678), "12.056 KB");
}

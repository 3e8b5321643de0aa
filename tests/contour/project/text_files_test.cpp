#include <gtest/gtest.h>

#include <sys/stat.h>

#include "contour/project/text_files.h"
#include "platform/error_hook.h"
#include "test_folders.h"

namespace veltocam::contour {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;

const std::string M = "\x8A"; // the marker byte

// Records what the loader and saver report.
struct BerichtFaenger {
    std::vector<std::string> Orte, Texte;
    BerichtFaenger()
    {
        platform::SetzeFehlerBericht([this](const std::string& wo, const std::string& was) {
            Orte.push_back(wo);
            Texte.push_back(was);
        });
    }
    ~BerichtFaenger() { platform::SetzeFehlerBericht(nullptr); }
};

TEST(NcTextDateien, LoadingDetectsTheBreakAndMarksEveryOtherControlByte)
{
    struct Fall {
        std::string datei, memo, umbruch;
    };
    const std::vector<Fall> faelle = {
        {"a\r\nb\rc\r\n", "a\r\nb" + M + "0Dc\r\n", "\r\n"},
        {"a\rb\r", "a\r\nb\r\n", "\r"},
        {"a\nb\r\nc\n", "a" + M + "0Ab\r\nc" + M + "0A", "\r\n"},
        {"a\nb\n", "a\r\nb\r\n", "\n"},
        {"ohne Umbruch", "ohne Umbruch", "\r\n"},
        {std::string("N\0T\x8A\tX", 6), "N" + M + "00T" + M + "8A\tX", "\r\n"},
        {"a\n\r\rb", "a\r\nb", "\n\r\r"},
    };
    for (const Fall& f : faelle) {
        std::string umbruch = "x";
        EXPECT_EQ(DateiInhaltZuMemoText(f.datei, umbruch), f.memo) << f.datei;
        EXPECT_EQ(umbruch, f.umbruch) << f.datei;
        // Every file comes back byte for byte when its last line had a break.
        const bool letzterUmbruch = f.datei.size() >= umbruch.size() &&
                                    f.datei.compare(f.datei.size() - umbruch.size(), umbruch.size(), umbruch) == 0;
        EXPECT_EQ(MemoTextZuDateiInhalt(f.memo, umbruch, letzterUmbruch), f.datei) << f.datei;
    }
}

TEST(NcTextDateien, SavingLinesBreaksAndMarkers)
{
    EXPECT_EQ(MemoTextZuDateiInhalt("a\r\nb", "\r\n", true), "a\r\nb\r\n");
    EXPECT_EQ(MemoTextZuDateiInhalt("a\r\nb", "\r\n", false), "a\r\nb");
    EXPECT_EQ(MemoTextZuDateiInhalt("a\nb\rc", "\n", true), "a\nb\nc\n");
    EXPECT_EQ(MemoTextZuDateiInhalt("a\r\nb", "", true), "ab");
    // A marker with lower-case digits is no marker: three bytes stay.
    EXPECT_EQ(MemoTextZuDateiInhalt(M + "0d", "\r\n", false), M + "0d");
    EXPECT_EQ(MemoTextZuDateiInhalt("", "\r\n", true), "");

    EXPECT_EQ(ZeilenumbruchVonEinstellung("$0D$0A"), "\r\n");
    EXPECT_EQ(ZeilenumbruchVonEinstellung("$0A"), "\n");
    EXPECT_EQ(ZeilenumbruchVonEinstellung("Unsinn"), "\r\n");
}

TEST(NcTextDateien, LongLinesAreWrappedForTheMemoAndJoinedOnSaving)
{
    const std::string zeile(2500, 'X');
    std::string umbruch;
    const std::string memo = DateiInhaltZuMemoText(zeile + "\r\n", umbruch);
    const auto zeilen = MemoZeilen(memo);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].size(), 1001u);
    EXPECT_EQ(zeilen[1].size(), 1001u);
    EXPECT_EQ(zeilen[2].size(), 498u);
    EXPECT_EQ(MemoTextZuDateiInhalt(memo, umbruch, true), zeile + "\r\n");

    // A line that ends exactly at the wrap point shows an empty line after it.
    const std::string genau(1001, 'Y');
    const std::string memo2 = DateiInhaltZuMemoText(genau + "\r\nZ\r\n", umbruch);
    EXPECT_EQ(MemoZeilen(memo2), (std::vector<std::string>{genau, "", "Z"}));
    EXPECT_EQ(MemoTextZuDateiInhalt(memo2, umbruch, true), genau + "\r\nZ\r\n");
}

TEST(NcTextDateien, LoadAndSaveFilesKeepLinksPermissionsAndReadOnlyFiles)
{
    BerichtFaenger bericht;
    TempFolder ordner;
    const fs::path ziel = ordner.write("teil.nc", "G0 X1\nG1 X2\n");
    ASSERT_EQ(::chmod(ziel.c_str(), 0600), 0);
    const fs::path verweis = ordner.path() / "verweis.nc";
    fs::create_symlink("teil.nc", verweis);

    TMemo memo;
    memo.Modified = true;
    std::string umbruch;
    ASSERT_TRUE(DateiLadenHex(verweis, memo, umbruch));
    EXPECT_EQ(memo.Text, "G0 X1\r\nG1 X2\r\n");
    EXPECT_EQ(umbruch, "\n");
    EXPECT_FALSE(memo.Modified);

    EXPECT_TRUE(DateiSichernHex(verweis, "G0 X5\r\nM30", umbruch, true));
    EXPECT_TRUE(fs::is_symlink(verweis));
    EXPECT_EQ(readBytes(ziel), "G0 X5\nM30\n");
    EXPECT_EQ(fs::status(ziel).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // A read-only file is not replaced; the report names the file.
    ASSERT_EQ(::chmod(ziel.c_str(), 0444), 0);
    EXPECT_FALSE(DateiSichernHex(verweis, "neu", umbruch, true));
    EXPECT_EQ(readBytes(ziel), "G0 X5\nM30\n");
    ASSERT_EQ(bericht.Texte.size(), 1u);
    EXPECT_EQ(bericht.Orte[0], "Fehler (106) Daten-Sichern");
    EXPECT_EQ(bericht.Texte[0].rfind("Fehler beim Sichern der Datei (verweis.nc), Datei ist Schreibgesch\xFCtzt!", 0), 0u)
        << bericht.Texte[0];

    // A file that cannot be created throws, so the caller does not mark the memo saved.
    EXPECT_THROW(DateiSichernHex(ordner.path() / "fehlt" / "a.nc", "x", "\r\n", true), TDateiSichernFehler);

    // A failed load leaves the memo as it was.
    memo.Text = "bleibt";
    EXPECT_FALSE(DateiLadenHex(ordner.path() / "gibtsnicht.nc", memo, umbruch));
    EXPECT_EQ(memo.Text, "bleibt");
    EXPECT_EQ(bericht.Orte.back(), "Fehler (101) Daten-Laden");
    // So does a folder given as the file (its read fails only after it was opened).
    fs::create_directory(ordner.path() / "ordner.nc");
    EXPECT_FALSE(DateiLadenHex(ordner.path() / "ordner.nc", memo, umbruch));
    EXPECT_EQ(memo.Text, "bleibt");
    EXPECT_EQ(bericht.Texte.back().rfind("Fehler beim Laden der Datei (ordner.nc)! ", 0), 0u) << bericht.Texte.back();
}

} // namespace
} // namespace veltocam::contour

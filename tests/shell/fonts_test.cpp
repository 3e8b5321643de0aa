/*
 * Checks that the program's fonts become usable in the running process without being installed for
 * the user. Registration takes its files from a source set beforehand and puts them in a folder;
 * the result is then looked up through Qt, fontconfig and the drawing's font table, which must
 * agree on the family. A second test feeds it unusable sources.
 */
#include "shell/fonts.h"
#include "shell/instance_folder.h"

#include "drawing/font_table.h"
#include "test_folders.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace veltocam::shell;
using veltocam::testing::TempFolder;

namespace fonts_test {

// The files of a family among fontconfig's fonts of this process.
std::vector<std::string> fontconfigDateien(const char* familie)
{
    std::vector<std::string> dateien;
    FcPattern* muster = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, familie, nullptr);
    FcObjectSet* felder = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* liste = FcFontList(FcConfigGetCurrent(), muster, felder)) {
        for (int i = 0; i < liste->nfont; ++i) {
            FcChar8* datei = nullptr;
            // The string belongs to the pattern inside the list, so it is copied before the list
            // is destroyed.
            if (FcPatternGetString(liste->fonts[i], FC_FILE, 0, &datei) == FcResultMatch)
                dateien.emplace_back(reinterpret_cast<const char*>(datei));
        }
        FcFontSetDestroy(liste);
    }
    FcObjectSetDestroy(felder);
    FcPatternDestroy(muster);
    return dateien;
}

// Every file below a folder (none when it does not exist).
std::vector<fs::path> dateienUnter(const fs::path& ordner)
{
    std::vector<fs::path> out;
    std::error_code fehler;
    // The error code overload reports a failure as false instead of throwing. Folders are
    // collected as well as files, so an empty result means that nothing at all lies below.
    if (fs::exists(ordner, fehler))
        for (const auto& e : fs::recursive_directory_iterator(ordner))
            out.push_back(e.path());
    return out;
}

} // namespace fonts_test

TEST(Schriften, TheSingleLineFontIsFoundByFamilyInThisProcessAndNothingIsInstalled)
{
    SetzeSchriftQuelle(":/fonts/");
    // Were the family already known to the system, the checks after registration would prove
    // nothing.
    ASSERT_FALSE(QFontDatabase::families().contains("Tamo-SingleLineSmall"));
    ASSERT_TRUE(fonts_test::fontconfigDateien("Tamo-SingleLineSmall").empty());
    RegistriereSchriften();

    EXPECT_TRUE(QFontDatabase::families().contains("Tamo-SingleLineSmall"));
    const auto dateien = fonts_test::fontconfigDateien("Tamo-SingleLineSmall");
    ASSERT_EQ(dateien.size(), 1u);
    EXPECT_EQ(fs::path(dateien[0]).parent_path(), InstanzOrdner() / "fonts");
    // The drawing's font table finds the family and opens its file with FreeType.
    veltocam::drawing::TFontconfigQuelle tabelle;
    // The lower-case name must lead to the same file, so the lookup ignores case.
    EXPECT_EQ(tabelle.SchriftDatei("tamo-singlelinesmall"), fs::path(dateien[0]));
    EXPECT_TRUE(veltocam::drawing::TSchriftFace(dateien[0]).Gueltig());

    // Nothing went to the user's font folders.
    EXPECT_TRUE(fonts_test::dateienUnter(fs::path(std::getenv("XDG_DATA_HOME")) / "fonts").empty());
    EXPECT_TRUE(fonts_test::dateienUnter(fs::path(std::getenv("HOME")) / ".local/share/fonts").empty());
    EXPECT_TRUE(fonts_test::dateienUnter(fs::path(std::getenv("HOME")) / ".fonts").empty());
    InstanzOrdnerLoeschen(InstanzOrdner(), InstanzOrdner());
}

TEST(Schriften, AFileThatIsNoFontIsNotRegistered)
{
    TempFolder quellOrdner("fonts");
    quellOrdner.write("FONT3.TTF", "keine Schrift");
    SetzeSchriftQuelle(QString::fromStdString(quellOrdner.path().string()));
    TempFolder ziel("ziel");
    // FONT3 exists but holds plain text; FONT7 is missing from the source folder. Both must be
    // refused.
    EXPECT_FALSE(RegistriereSchrift("FONT3", ziel.path()));
    EXPECT_FALSE(RegistriereSchrift("FONT7", ziel.path()));
    // The source outlives this test, so it is set back for later ones in the same process.
    SetzeSchriftQuelle(":/fonts/");
}

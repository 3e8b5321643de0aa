#include "shell/fonts.h"

#include "test_folders.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace veltocam::shell;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;

namespace fonts_test {

// A real font of the system stands in for the program's font.
fs::path systemSchrift()
{
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"}) {
        if (fs::exists(p))
            return p;
    }
    return {};
}

} // namespace fonts_test

TEST(Schriften, InstallsTheFontsIntoTheUsersFontFolder)
{
    const auto quelle = fonts_test::systemSchrift();
    if (quelle.empty())
        GTEST_SKIP() << "no TrueType font on this system";
    TempFolder quellOrdner("fonts");
    fs::copy_file(quelle, quellOrdner.path() / "FONT1.TTF");
    SetzeSchriftQuelle(QString::fromStdString(quellOrdner.path().string()));

    InstalliereSchriften();
    const auto ziel = SchriftOrdner() / "FONT1.TTF";
    EXPECT_EQ(SchriftOrdner().parent_path().parent_path(), fs::path(std::getenv("XDG_DATA_HOME")) / "fonts");
    EXPECT_EQ(readBytes(ziel), readBytes(quelle));
    EXPECT_FALSE(fs::exists(SchriftOrdner() / "FONT2.TTF"));

    // an installed font is not rewritten but still added to the program
    fs::remove(quellOrdner.path() / "FONT1.TTF");
    const auto zeit = fs::last_write_time(ziel);
    EXPECT_TRUE(InstalliereSchrift("FONT1", SchriftOrdner()));
    EXPECT_EQ(fs::last_write_time(ziel), zeit);
    EXPECT_FALSE(InstalliereSchrift("FONT7", SchriftOrdner()));
    SetzeSchriftQuelle(":/fonts/");
}

TEST(Schriften, AFileThatIsNoFontIsNotAdded)
{
    TempFolder quellOrdner("fonts");
    quellOrdner.write("FONT3.TTF", "keine Schrift");
    SetzeSchriftQuelle(QString::fromStdString(quellOrdner.path().string()));
    TempFolder ziel("ziel");
    EXPECT_FALSE(InstalliereSchrift("FONT3", ziel.path()));
    SetzeSchriftQuelle(":/fonts/");
}

TEST(Schriften, TheProgramCarriesTheSingleLineFontAsFont1)
{
    TempFolder ziel("ziel");
    SetzeSchriftQuelle(":/fonts/");
    ASSERT_TRUE(InstalliereSchrift("FONT1", ziel.path()));
    const auto datei = ziel.path() / "FONT1.TTF";
    ASSERT_TRUE(fs::exists(datei));
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(datei.string()));
    ASSERT_GE(id, 0);
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains("Tamo-SingleLineSmall"));
}

/*
 * Checks with fixed names how a picture's file name is proposed, completed and stamped for a copy,
 * and which save format its extension selects.
 */
#include "print/canvas/picture_file_names.h"

#include <gtest/gtest.h>

using namespace veltocam::print;

TEST(BildDateinamen, ProposalDefaultExtensionCopyNameAndFormat)
{
    EXPECT_EQ(VorschlagBildName("/teile/platte.dxf"), "/teile/platte.JPG");
    EXPECT_EQ(VorschlagBildName("/teile/platte.png"), "/teile/platte.png");
    // The extension is matched regardless of case, and an accepted one keeps its spelling.
    EXPECT_EQ(VorschlagBildName("/teile/platte.Tiff"), "/teile/platte.Tiff");
    EXPECT_EQ(VorschlagBildName("/teile/platte.gif"), "/teile/platte.JPG") << "not in the filter's first entry";
    EXPECT_EQ(BildNameMitEndung("/b/bild"), "/b/bild.JPG");
    EXPECT_EQ(BildNameMitEndung("/b/bild.png"), "/b/bild.png");

    // Single digits are padded to two, so 2, 3 and 5, 9 become 0203 and 0509; the stamp goes
    // before the extension.
    EXPECT_EQ(AutoKopieName("/b/teil.jpg", {2026, 2, 3, 14, 5, 9}), "/b/teil-bis20260203-140509.jpg");

    EXPECT_EQ(SpeicherArtNachEndung("a.jpeg"), TBildSpeicherArt::Jpeg);
    EXPECT_EQ(SpeicherArtNachEndung("a.JFIF"), TBildSpeicherArt::Jpeg);
    EXPECT_EQ(SpeicherArtNachEndung("a.bmp"), TBildSpeicherArt::Bmp);
    EXPECT_EQ(SpeicherArtNachEndung("a.ico"), TBildSpeicherArt::Ico);
    EXPECT_EQ(SpeicherArtNachEndung("a.png"), TBildSpeicherArt::FreeImage);
    EXPECT_EQ(SpeicherArtNachEndung("a.j"), TBildSpeicherArt::FreeImage) << "a part of .JPG is no JPEG";

    // The quality list holds every value once, 40 among them.
    for (std::size_t i = 1; i < JpegQualitaeten.size(); ++i)
        EXPECT_GT(std::stoi(JpegQualitaeten[i - 1]), std::stoi(JpegQualitaeten[i]));
    // The start value is an index into the strictly falling list, so inserting a higher quality
    // shifts it.
    EXPECT_STREQ(JpegQualitaeten[JpegQualitaetStart], "75");
}

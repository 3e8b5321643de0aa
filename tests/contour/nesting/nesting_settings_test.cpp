// The nesting settings in the variant's CFK file, the variant name check and the resolution.

#include "contour/nesting/nesting_settings.h"
#include "test_folders.h"

#include <gtest/gtest.h>

namespace veltocam::contour {
namespace {

TEST(NestingSettings, MissingSectionGivesDefaultsAndNegativeDistanceReadsZero)
{
    testing::TempFolder ordner;
    const auto datei = ordner.write("VORLAGEN/FRAESEN.CFK", "[Allgemein]\r\nEditBExt=NC\r\n");
    TNestingEinstellungen e;
    e.NestingStartEcke = 3;
    e.NestingXMin = 7;
    NestingIniLesen(datei, e);
    EXPECT_EQ(e.NestingStartEcke, 0);
    EXPECT_EQ(e.NestingStartRichtung, 0);
    EXPECT_EQ(e.NestingAbstand, 0);
    EXPECT_EQ(e.NestingUeberlappen, 1);
    EXPECT_EQ(e.NestingNullpunktNeuSetzen, 0);
    EXPECT_EQ(e.NestingDrehWinkel, 11.25L);
    EXPECT_EQ(e.NestingOptiLevel, 20);
    EXPECT_EQ(e.NestingAufloesung, 1.0L);
    EXPECT_TRUE(e.NestingAufloesungAuto);
    EXPECT_EQ(e.NestingZufallsZahl, 1);
    EXPECT_EQ(e.NestingXMin, 7) << "the area is not read from the file";

    const auto boese = ordner.write("B.CFK", "[Nesting]\r\nAbstand=-2\r\nDrehWinkel=abc\r\nStartEcke=2\r\n");
    NestingIniLesen(boese, e);
    EXPECT_EQ(e.NestingAbstand, 0);
    EXPECT_EQ(e.NestingDrehWinkel, 11.25L);
    EXPECT_EQ(e.NestingStartEcke, 2);

    const auto fehlt = ordner.path() / "FEHLT.CFK";
    NestingIniLesen(fehlt, e);
    EXPECT_EQ(e.NestingStartEcke, 0);
    EXPECT_FALSE(std::filesystem::exists(fehlt)) << "reading never creates the file";
}

TEST(NestingSettings, WritingKeepsTheOtherSectionsAndReadsBack)
{
    testing::TempFolder ordner;
    const auto datei = ordner.write("V.CFK", "[Allgemein]\r\nEditBExt=NC\r\n");
    TNestingEinstellungen e;
    e.NestingStartEcke = 2;
    e.NestingStartRichtung = 1;
    e.NestingAbstand = 1.5;
    e.NestingUeberlappen = 0;
    e.NestingNullpunktNeuSetzen = 4;
    e.NestingDrehWinkel = 5.625;
    e.NestingOptiLevel = 300;
    e.NestingAufloesung = 0.05;
    e.NestingAufloesungAuto = false;
    e.NestingZufallsZahl = 0;
    NestingIniSchreiben(datei, e);
    const std::string text = testing::readBytes(datei);
    EXPECT_NE(text.find("EditBExt=NC"), std::string::npos);
    const char* schluessel[] = {"StartEcke=", "StartRichtung=", "Abstand=", "Ueberlappen=", "NullpunktNeuSetzen=",
                                "DrehWinkel=", "OptiLevel=", "Aufloesung=", "AufloesungAuto=", "ZufallsZahl="};
    std::size_t vorher = text.find("[Nesting]");
    ASSERT_NE(vorher, std::string::npos);
    for (const char* s : schluessel) {
        const std::size_t stelle = text.find(s, vorher);
        ASSERT_NE(stelle, std::string::npos) << s;
        vorher = stelle;
    }
    TNestingEinstellungen gelesen;
    NestingIniLesen(datei, gelesen);
    EXPECT_EQ(gelesen.NestingStartEcke, 2);
    EXPECT_EQ(gelesen.NestingStartRichtung, 1);
    EXPECT_EQ(gelesen.NestingAbstand, 1.5L);
    EXPECT_EQ(gelesen.NestingUeberlappen, 0);
    EXPECT_EQ(gelesen.NestingNullpunktNeuSetzen, 4);
    EXPECT_EQ(gelesen.NestingDrehWinkel, 5.625L);
    EXPECT_EQ(gelesen.NestingOptiLevel, 300);
    EXPECT_EQ(gelesen.NestingAufloesung, 0.1L);
    EXPECT_FALSE(gelesen.NestingAufloesungAuto);
    EXPECT_EQ(gelesen.NestingZufallsZahl, 0);
}

TEST(NestingSettings, OnlyAPlainVariantNameNamesAFile)
{
    testing::TempFolder ordner;
    ordner.write("VORLAGEN/fraesen.cfk", "");
    const auto vorlagen = ordner.path() / "VORLAGEN";
    ASSERT_TRUE(NestingVariantenDatei(vorlagen, "FRAESEN").has_value());
    EXPECT_EQ(*NestingVariantenDatei(vorlagen, "FRAESEN"), vorlagen / "fraesen.cfk");
    EXPECT_EQ(*NestingVariantenDatei(vorlagen, "Neu"), vorlagen / "Neu.CFK");
    for (const char* boese : {"", "../VELTOCAM", "a/b", "..", "x\ty"})
        EXPECT_FALSE(NestingVariantenDatei(vorlagen, boese).has_value()) << boese;
}

TEST(NestingSettings, Resolution)
{
    struct Fall {
        bool automatisch;
        long double eingabe, breite, hoehe, abstand, erwartet;
    };
    const Fall faelle[] = {
        {true, 1, 1000, 500, 0, 1.2L},
        {true, 1, 50, 40, 0, 0.1L},
        {true, 1, 1000, 500, 3, 3},
        {false, 0.05L, 1000, 500, 3, 0.1L},
        {false, 0.25L, 1000, 500, 3, 0.25L},
    };
    for (const Fall& f : faelle)
        EXPECT_NEAR(static_cast<double>(NestingAufloesung(f.automatisch, f.eingabe, f.breite, f.hoehe, f.abstand)),
                    static_cast<double>(f.erwartet), 1e-9)
            << f.breite << " x " << f.hoehe << " distance " << f.abstand;
}

} // namespace
} // namespace veltocam::contour

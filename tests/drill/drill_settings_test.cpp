#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drill/drill_settings.h"
#include "platform/program_paths.h"
#include "test_folders.h"

namespace veltocam::drill {
namespace {

TEST(DrillSettings, KeyTableAndDesignedValues)
{
    std::set<std::string> namen;
    for (const auto& s : BohrSchluessel())
        EXPECT_TRUE(namen.insert(s.Name).second) << s.Name;
    EXPECT_EQ(BohrSchluessel().front().Name, std::string("ZEditOffsetX"));
    for (const char* n : {"Memo1Kopf", "Memo1KopfAktuell", "Memo1Haupt", "Memo1Fuss", "Memo1BeschriftungKopf",
                          "Memo1BeschriftungFuss", "ZEditDurchmesserAktuell"})
        EXPECT_TRUE(IstNichtGespeichert(n)) << n;
    EXPECT_FALSE(IstNichtGespeichert("EditKopf"));
    const TBohrEinstellungen e;
    EXPECT_EQ(e.GetText("EditBSchrittD"), "NXX ");
    EXPECT_EQ(e.GetText("EditBBegin"), "NXX (");
    EXPECT_EQ(e.GetText("EditBBohrenY"), " Y");
    EXPECT_EQ(e.GetInteger("SpinEditZLD"), 3);
    EXPECT_TRUE(e.GetBool("CheckBoxDRILLSort"));
}

TEST(DrillSettings, CfgWrittenAndReadBackGivesTheSameRecord)
{
    testing::TempFolder ordner("cfg");
    const auto datei = ordner.path() / "Bohren.CFG";
    TBohrEinstellungen e;
    e.SetReal("ZEditOffsetX", 12.5L);
    e.SetBool("CheckBoxDRILLSort", false);
    e.SetInteger("SpinEditProgD", 3);
    e.SetText("EditBBohren", "G81 ");
    e.SetText("EditBPosY", " Y");
    e.SetText("EditBBegin", "; ");
    e.SetText("EditBExt", "NC");
    e.SetText("MemoKW", "M00\r\n (Wechsel)\r\nG0 Z5");
    e.SetText("EditZText", " Platte\r\nTeil 1 ");
    e.SetText("EditKopf", platform::ProgrammPfade(platform::PfadVorlagen) + "Kopf-Vorlage.TXT");
    e.SetText("FontComboBox1", "Tamo-SingleLineSmall");
    e.SetText("Memo1Haupt", "T1 M16");  // not written
    {
        platform::IniDatei ini(datei);
        SichereKonverterEinstelungen(ini, BohrSektion, e);
    }
    const platform::IniDatei ini(datei);
    EXPECT_EQ(ini.ReadString(BohrSektion, "EditBPosY", ""), "LEHR YLEHR");
    EXPECT_EQ(ini.ReadString(BohrSektion, "EditBBohrenX", ""), "X");
    EXPECT_EQ(ini.ReadString(BohrSektion, "EditKopf", ""), "%PFAD4%Kopf-Vorlage.TXT");
    EXPECT_FALSE(ini.ValueExists(BohrSektion, "Memo1Haupt"));
    EXPECT_FALSE(ini.ValueExists(BohrSektion, "ZEditDurchmesserAktuell"));

    TBohrEinstellungen gelesen;
    LeseKonverterEinstelungen(ini, BohrSektion, gelesen);
    TBohrEinstellungen erwartet = e;
    erwartet.SetText("Memo1Haupt", "");
    EXPECT_EQ(gelesen, erwartet);
    EXPECT_EQ(gelesen.GetText("MemoKW"), "M00\r\n (Wechsel)\r\nG0 Z5");

    // Only the bytes 0xD0 and 0xD1 inside a multi-line text come back as line breaks.
    e.SetText("MemoKW", "A\xD1\xD0" "B");
    platform::IniDatei ini2(ordner.path() / "Zwei.CFG");
    SichereKonverterEinstelungen(ini2, BohrSektion, e);
    LeseKonverterEinstelungen(ini2, BohrSektion, gelesen);
    EXPECT_EQ(gelesen.GetText("MemoKW"), "A\r\nB");
}

TEST(DrillSettings, LehrFormAndMissingKeys)
{
    testing::TempFolder ordner("cfg");
    const auto datei = ordner.path() / "Alt.CFG";
    ordner.write("Alt.CFG", "[Einstellungen-KonvF]\r\nEditBBohren=Lehrstring\r\nEditBPos=ABLEHRC\r\n"
                            "EditBWerkz=LEHRM6 LEHR\r\nSpinEditProgD=2\r\n");
    const platform::IniDatei ini(datei);
    TBohrEinstellungen e;
    e.SetReal("ZEditOffsetX", 7);
    e.SetBool("CheckBoxXKW", true);
    LeseKonverterEinstelungen(ini, BohrSektion, e, "NC");
    EXPECT_EQ(e.GetText("EditBBohren"), " ");
    // Only a wrapper at both ends is removed.
    EXPECT_EQ(e.GetText("EditBPos"), "ABLEHRC");
    EXPECT_EQ(e.GetText("EditBWerkz"), "M6 ");
    // Missing keys of a variant choice.
    EXPECT_EQ(e.GetText("EditBBegin"), "; ");
    EXPECT_EQ(e.GetText("EditBVorsatz"), "");
    EXPECT_EQ(e.GetText("EditBExt"), "NC");
    EXPECT_EQ(e.GetInteger("SpinEditZLD"), 4);
    EXPECT_EQ(e.GetReal("ZEditOffsetX"), 7) << "kept";
    EXPECT_TRUE(e.GetBool("CheckBoxXKW")) << "kept";

    // A reset uses its own fixed defaults and takes the current diameter from ZEditDurchmesser.
    e.SetBool("CheckBoxAblaufV", true);
    e.SetReal("ZEditDurchmesserAktuell", 5);
    LeseZuruecksetzEinstelungen(ini, BohrSektion, e, "NC");
    EXPECT_EQ(e.GetReal("ZEditOffsetX"), 0);
    EXPECT_FALSE(e.GetBool("CheckBoxXKW"));
    EXPECT_FALSE(e.GetBool("CheckBoxDRILLSort"));
    EXPECT_TRUE(e.GetBool("CheckBoxAblaufV")) << "not read at a reset";
    EXPECT_EQ(e.GetInteger("SpinEditProgD"), 2);
    EXPECT_EQ(e.GetReal("ZEditDurchmesserAktuell"), 1);

    EXPECT_EQ(CNCDateiFilter("Bohren", "CNC"), "Bohren-Dateien (*.CNC)|*.CNC;");
    EXPECT_EQ(EndungAusFilter(CNCDateiFilter("Bohren", "CNC")), ".CNC");
    EXPECT_EQ(EndungAusFilter(CNCDateiFilter("Bohren", "")), ".");
}

} // namespace
} // namespace veltocam::drill

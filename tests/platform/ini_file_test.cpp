#include "platform/ini_file.h"
#include "platform/ini_text.h"
#include "test_folders.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace veltocam::platform;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;

namespace {

const std::string gemischteDatei =
    "; Kommentar vor allem\r\n"
    "[Sonstiges]\r\n"
    "Firmenname = Muster GmbH  \r\n"
    "Zahl=$1F\n"
    "Leer=\r"
    "Zitat=\"  in Anf\xFChrung \"\r\n"
    "\r\n"
    "[Einstellungen-KonvF]\r\n"
    "ZEditOffsetX=0.1\r\n"
    "ZEditOffsetY=5E-5\r\n"
    "CheckBoxA=1\r\n"
    "CheckBoxB=kaputt\r\n"
    "  ohne Gleichheitszeichen\r\n"
    "\r\n"
    "[Dateiendungen]\r\n"
    "DXFExtSt=F,FDXF,\r\n"
    "[sonstiges]\r\n"
    "Firmenname=Zweiter Abschnitt";

} // namespace

TEST(IniDatei, ReadsSectionsAndKeysWithoutRegardToCase)
{
    TempFolder ordner;
    IniDatei ini(ordner.write("a.ini", gemischteDatei));
    EXPECT_EQ(ini.ReadString("SONSTIGES", "firmenname", "Error"), "Muster GmbH");
    EXPECT_EQ(ini.ReadString("Sonstiges", "Fehlt", "Error"), "Error");
    EXPECT_EQ(ini.ReadString("Fehlt", "Firmenname", "Error"), "Error");
    EXPECT_EQ(ini.ReadString("Sonstiges", "Leer", "x"), "");
    EXPECT_EQ(ini.ReadString("Sonstiges", "Zitat", ""), "  in Anf\xFChrung ");
    EXPECT_EQ(ini.ReadInteger("Sonstiges", "Zahl", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Sonstiges", "Firmenname", -100), -100);
    EXPECT_EQ(ini.ReadFloat("Einstellungen-KonvF", "ZEditOffsetX", 9), 0.1L);
    EXPECT_EQ(ini.ReadFloat("Einstellungen-KonvF", "ZEditOffsetY", 9), 0.00005L);
    EXPECT_EQ(ini.ReadFloat("Sonstiges", "Leer", 9), 9);
    EXPECT_TRUE(ini.ReadBool("Einstellungen-KonvF", "CheckBoxA", false));
    EXPECT_TRUE(ini.ReadBool("Einstellungen-KonvF", "CheckBoxB", true));
    EXPECT_FALSE(ini.ReadBool("Einstellungen-KonvF", "CheckBoxB", false));

    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Sonstiges", "Einstellungen-KonvF", "Dateiendungen"}));
    EXPECT_EQ(ini.ReadSection("einstellungen-konvf"),
              (std::vector<std::string>{"ZEditOffsetX", "ZEditOffsetY", "CheckBoxA", "CheckBoxB"}));
    EXPECT_TRUE(ini.SectionExists("DATEIENDUNGEN"));
    EXPECT_TRUE(ini.ValueExists("Dateiendungen", "dxfextst"));
    EXPECT_FALSE(ini.ValueExists("Dateiendungen", "NCPExtSt"));
}

TEST(IniDatei, WritingOneKeyLeavesEveryOtherLineByteForByte)
{
    TempFolder ordner;
    const auto datei = ordner.write("a.ini", gemischteDatei);
    IniDatei ini(datei);

    ini.WriteString("einstellungen-konvf", "zeditoffsetx", "2.5");
    std::string erwartet = gemischteDatei;
    erwartet.replace(erwartet.find("ZEditOffsetX=0.1"), 16, "ZEditOffsetX=2.5");
    EXPECT_EQ(readBytes(datei), erwartet);

    // a new key goes behind the last key of its section, a new section to the end
    ini.WriteInteger("Sonstiges", "Neu", -7);
    erwartet.insert(erwartet.find("\r\n\r\n[Einstellungen-KonvF]") + 2, "Neu=-7\r\n");
    EXPECT_EQ(readBytes(datei), erwartet);
    ini.WriteBool("OpenGl", "DeactivateRenderingContextSwapBuffers", false);
    erwartet += "\r\n\r\n[OpenGl]\r\nDeactivateRenderingContextSwapBuffers=0\r\n";
    EXPECT_EQ(readBytes(datei), erwartet);

    // a write of the same value changes nothing
    ini.WriteString("Sonstiges", "Neu", "-7");
    EXPECT_EQ(readBytes(datei), erwartet);
    EXPECT_EQ(IniDatei(datei).ReadInteger("sonstiges", "NEU", 0), -7);
}

TEST(IniDatei, EraseSectionAndDeleteKey)
{
    TempFolder ordner;
    const auto datei = ordner.write("a.ini", gemischteDatei);
    IniDatei ini(datei);
    ini.DeleteKey("Einstellungen-KonvF", "CheckBoxA");
    ini.DeleteKey("Einstellungen-KonvF", "Fehlt");
    ini.EraseSection("SONSTIGES"); // both sections of that name
    const std::string inhalt = readBytes(datei);
    EXPECT_EQ(inhalt,
              "; Kommentar vor allem\r\n"
              "[Einstellungen-KonvF]\r\n"
              "ZEditOffsetX=0.1\r\n"
              "ZEditOffsetY=5E-5\r\n"
              "CheckBoxB=kaputt\r\n"
              "  ohne Gleichheitszeichen\r\n"
              "\r\n"
              "[Dateiendungen]\r\n"
              "DXFExtSt=F,FDXF,\r\n");
    EXPECT_FALSE(ini.SectionExists("Sonstiges"));
}

TEST(IniDatei, NewFileIsWindows1252WithCrLfAndNoTemporaryIsLeft)
{
    TempFolder ordner;
    const auto datei = ordner.path() / "VELTOCAMUSER.INI";
    IniDatei ini(datei);
    EXPECT_EQ(ini.ReadString("A", "B", "vorgabe"), "vorgabe");
    ini.WriteString("Sonstiges", "Firmenname", "M\xFCller \x80");
    ini.WriteFloat("Sonstiges", "Wert", 0.1L);
    ini.WriteString("Sonstiges", "Zwei", "a\r\nb"); // a line break cannot split the file
    EXPECT_EQ(readBytes(datei), "[Sonstiges]\r\nFirmenname=M\xFCller \x80\r\nWert=0.1\r\nZwei=a  b\r\n");
    int dateien = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ordner.path()))
        ++dateien;
    EXPECT_EQ(dateien, 1);
}

TEST(IniDatei, LehrTextRoundTripsThroughTheFile)
{
    TempFolder ordner;
    const auto datei = ordner.path() / "v.cfk";
    IniDatei ini(datei);
    ini.WriteString("S", "EditBTZ", ErstelleIniTextmitLehrzeichen(" "));
    ini.WriteString("S", "EditBPosY", ErstelleIniTextmitLehrzeichen(" Y"));
    ini.WriteString("S", "EditBBegin", ErstelleIniTextmitLehrzeichen("'; "));
    ini.WriteString("S", "Alt", "Lehrstring");
    IniDatei neu(datei);
    EXPECT_EQ(GebeIniTextmitLehrzeichen(neu.ReadString("S", "EditBTZ", "")), " ");
    EXPECT_EQ(GebeIniTextmitLehrzeichen(neu.ReadString("S", "EditBPosY", "")), " Y");
    EXPECT_EQ(GebeIniTextmitLehrzeichen(neu.ReadString("S", "EditBBegin", "")), "'; ");
    EXPECT_EQ(GebeIniTextmitLehrzeichen(neu.ReadString("S", "Alt", "")), " ");
    // without the wrapping the reading would lose the blank
    neu.WriteString("S", "Roh", " Y");
    EXPECT_EQ(neu.ReadString("S", "Roh", ""), "Y");
}

TEST(IniDatei, BufferedChangesReachTheDiskOnlyWithUpdateFile)
{
    TempFolder ordner;
    const auto datei = ordner.write("a.ini", "[A]\r\nx=1\r\n");
    IniDatei ini(datei, false);
    ini.WriteString("A", "x", "2");
    ini.WriteString("B", "y", "3");
    EXPECT_EQ(ini.ReadString("A", "x", ""), "2");
    EXPECT_EQ(readBytes(datei), "[A]\r\nx=1\r\n");
    ini.UpdateFile();
    EXPECT_EQ(readBytes(datei), "[A]\r\nx=2\r\n\r\n[B]\r\ny=3\r\n");
}

TEST(IniDatei, GatheredWritesOfAnImmediateFileAreSavedOnceAtTheEnd)
{
    TempFolder ordner;
    const auto datei = ordner.write("a.ini", "[A]\r\nx=1\r\n");
    IniDatei ini(datei);
    IniGesammeltSchreiben(ini, [&] {
        ini.WriteString("A", "x", "2");
        ini.WriteString("A", "y", "3");
        EXPECT_EQ(readBytes(datei), "[A]\r\nx=1\r\n");
    });
    EXPECT_EQ(readBytes(datei), "[A]\r\nx=2\r\ny=3\r\n");
    EXPECT_TRUE(ini.SofortSchreiben());
    EXPECT_THROW(IniGesammeltSchreiben(ini, [] { throw std::runtime_error("abgebrochen"); }), std::runtime_error);
    EXPECT_TRUE(ini.SofortSchreiben());
}

TEST(IniDatei, TwoObjectsOnOneFileSeeEachOthersWrites)
{
    TempFolder ordner;
    const auto datei = ordner.path() / "VELTOCAM.INI";
    IniDatei erstes(datei);
    IniDatei zweites(datei);
    EXPECT_EQ(erstes.ReadString("Sprache", "SpracheID", "1"), "1");
    zweites.WriteInteger("Sprache", "SpracheID", 2);
    EXPECT_EQ(erstes.ReadInteger("Sprache", "SpracheID", 1), 2);
    erstes.WriteString("Sonstiges", "Firmenname", "X");
    EXPECT_EQ(zweites.ReadInteger("Sprache", "SpracheID", 1), 2);
    EXPECT_EQ(zweites.ReadString("Sonstiges", "Firmenname", ""), "X");
}

TEST(IniDatei, AChangeOfTheSameSizeWithinOneClockTickIsSeen)
{
    TempFolder ordner;
    const auto datei = ordner.write("VELTOCAM.INI", "[A]\r\nX=1\r\n");
    IniDatei erstes(datei);
    IniDatei zweites(datei);
    ASSERT_EQ(erstes.ReadInteger("A", "X", 0), 1);
    const auto zeit = fs::last_write_time(datei);
    zweites.WriteInteger("A", "X", 2);
    // The new file has the old size; give it the old time too, as when both saves fall
    // into one tick of the file system's clock.
    fs::last_write_time(datei, zeit);
    ASSERT_EQ(fs::file_size(datei), 10u);
    erstes.WriteInteger("A", "Y", 3);
    EXPECT_EQ(readBytes(datei), "[A]\r\nX=2\r\nY=3\r\n");
    EXPECT_EQ(erstes.ReadInteger("A", "X", 0), 2);
}

TEST(IniDatei, AFailedSaveThrowsAndKeepsNothingHalfWritten)
{
    TempFolder ordner;
    IniDatei ini(ordner.path() / "fehlt" / "a.ini");
    EXPECT_EQ(ini.ReadInteger("A", "x", 5), 5);
    EXPECT_THROW(ini.WriteInteger("A", "x", 1), IniDateiFehler);
    EXPECT_FALSE(fs::exists(ordner.path() / "fehlt"));
}

TEST(IniDatei, AFileThatCannotBeReadIsNeverOverwritten)
{
    TempFolder ordner;
    const fs::path datei = ordner.write("a.ini", gemischteDatei);
    IniDatei ini(datei);
    // No file can be opened for the first read (as when the process has run out of file
    // handles, or may not read the file): the values read as their defaults.
    rlimit alt{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &alt), 0);
    rlimit keine = alt;
    keine.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &keine), 0);
    const std::string gelesen = ini.ReadString("Sonstiges", "Firmenname", "Error");
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &alt), 0);
    EXPECT_EQ(gelesen, "Error");
    // The next write reads the file first and changes only its own line.
    ini.WriteString("Sonstiges", "Firmenname", "Werkstatt");
    std::string erwartet = gemischteDatei;
    erwartet.replace(erwartet.find("Firmenname = Muster GmbH  "), 26, "Firmenname=Werkstatt");
    EXPECT_EQ(readBytes(datei), erwartet);

    // A write while the file still cannot be read fails and leaves the file alone.
    IniDatei zweite(datei);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &keine), 0);
    bool geworfen = false;
    try {
        zweite.WriteInteger("Neu", "x", 1);
    } catch (const IniDateiFehler&) {
        geworfen = true;
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &alt), 0);
    EXPECT_TRUE(geworfen);
    EXPECT_EQ(readBytes(datei), erwartet);
}

TEST(IniDatei, AFolderInPlaceOfTheFileReadsAsEmptyWithItsReasonAndIsNeverSavedOver)
{
    // A folder stands in for any read error (EIO on a network share and the like).
    TempFolder ordner;
    const fs::path datei = ordner.path() / "VELTOCAM.INI";
    fs::create_directories(datei / "drin");
    IniDatei ini(datei);
    EXPECT_EQ(ini.ReadString("Sonstiges", "Firmenname", "Error"), "Error");
    EXPECT_EQ(ini.LeseFehler(), std::errc::is_a_directory);
    try {
        ini.WriteString("Sonstiges", "Firmenname", "Werkstatt");
        ADD_FAILURE() << "saving over a folder must fail";
    } catch (const IniDateiFehler& f) {
        EXPECT_NE(std::string(f.what()).find(datei.string()), std::string::npos) << f.what();
    }
    EXPECT_TRUE(fs::is_directory(datei / "drin"));

    // A missing file is no read error; a file readable again is read at the next access.
    IniDatei fehlt(ordner.path() / "fehlt.ini");
    EXPECT_FALSE(fehlt.LeseFehler());
    fs::remove_all(datei);
    ordner.write("VELTOCAM.INI", "[Sonstiges]\r\nFirmenname=Werkstatt\r\n");
    EXPECT_EQ(ini.ReadString("Sonstiges", "Firmenname", "Error"), "Werkstatt");
    EXPECT_FALSE(ini.LeseFehler());
}

TEST(IniDatei, FaultyContentIsToldFromAnIniFile)
{
    const std::string zufall("\x8F\x01\xFFZ\x00\x13=q\r\n\x7F\xC3", 12);
    const struct {
        const char* name;
        std::string inhalt;
        bool fehlerhaft;
    } faelle[] = {
        {"random bytes", zufall, true},
        {"text without any section", "Firmenname=Werkstatt\r\nnoch etwas\r\n", true},
        {"an ini file", "; Kommentar\r\n[Sonstiges]\r\nFirmenname=M\xFCller\tGmbH\r\n", false},
        {"an empty file", "", false},
        {"comments and blank lines only", "; nur ein Kommentar\r\n\r\n", false},
    };
    for (const auto& f : faelle) {
        TempFolder ordner;
        IniDatei ini(ordner.write("a.ini", f.inhalt));
        EXPECT_EQ(ini.Fehlerhaft(), f.fehlerhaft) << f.name;
        EXPECT_FALSE(ini.LeseFehler()) << f.name;
    }
}

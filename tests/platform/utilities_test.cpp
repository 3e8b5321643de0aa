/*
 * Tests the helpers for text, dates, paths, files and palettes, mostly with small tables of inputs
 * and expected results. Some of them depend on state shared by the whole process: the language in
 * AktSprache, the texts behind DatumTexte() and the folder given to SetzeProgrammOrdner. The date
 * test sets language 1 itself, while the free space test expects it on entry and restores it after
 * trying language 2, so a new test that changes the language must put it back as well. File tests
 * create their files in temporary folders.
 */
#include "platform/date_utilities.h"
#include "platform/language_texts.h"
#include "platform/path_utilities.h"
#include "platform/program_paths.h"
#include "platform/utilities.h"
#include "test_folders.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace veltocam::platform;
using veltocam::testing::TempFolder;
using veltocam::testing::TestFolders;

namespace {

// "dd.mm.yyyy" of a local time, written here with strftime and not by the routines under test.
std::string tagesText(std::time_t zeit)
{
    std::tm tm{};
    localtime_r(&zeit, &tm);
    // The date takes ten characters and a closing NUL, which fits into the 16 bytes.
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &tm);
    return text;
}

} // namespace

TEST(TextRoutinen, HexCodeZuText)
{
    EXPECT_EQ(HexCodeZuText("$41$42"), "AB");
    // The text is read in groups of three, a $ and two hex digits. "X42" is a bad group, so the A
    // before it is dropped and nothing follows to replace it.
    EXPECT_EQ(HexCodeZuText("$41X42"), "");
    // A last group that is too short also discards what was decoded before it.
    EXPECT_EQ(HexCodeZuText("$41$4"), "");
    EXPECT_EQ(HexCodeZuText("$0D$0a"), "\r\n");
    EXPECT_EQ(HexCodeZuText("$41XYZ$42"), "B"); // a bad group drops what came before
    EXPECT_EQ(HexCodeZuText(""), "");
}

TEST(TextRoutinen, HexEscapesOfControlCharacters)
{
    // An escape is the byte 8A and two upper-case hex digits. The literals are split so that the
    // compiler does not read these digits as part of \x8A.
    EXPECT_EQ(ZeichenZuHexText('\r'), "\x8A" "0D");
    EXPECT_EQ(ZeichenZuHexText(0xAB), "\x8A" "AB");
    EXPECT_EQ(HexTextZuSteuerzeichen("G1\x8A" "0DX"), "G1\rX");
    EXPECT_EQ(HexTextZuSteuerzeichen("G1\x8A" "0dX"), "G1\x8A" "0dX"); // lower case stays
    // An escape cut short at the end of the text is kept as it is.
    EXPECT_EQ(HexTextZuSteuerzeichen("\x8A" "0"), "\x8A" "0");
    EXPECT_EQ(HexTextZuSteuerzeichen(ZeichenZuHexText('\n') + ZeichenZuHexText('\t')), "\n\t");
}

TEST(TextRoutinen, NumberTexts)
{
    struct Fall { const char* text; const char* ohneNullen; };
    // Zeros are cut only behind a decimal point, so "100" keeps its own. A point left without
    // decimals goes too, and if nothing remains, as with ".000", the result is "0".
    for (const Fall& f : {Fall{"2.500", "2.5"}, Fall{"3.000", "3"}, Fall{"100", "100"}, Fall{"0.0", "0"},
                          Fall{".000", "0"}, Fall{"-1.10", "-1.1"}, Fall{"X10.50", "X10.5"}})
        EXPECT_EQ(EntferneNachkommaNullen(f.text), f.ohneNullen) << f.text;

    struct MinusFall { const char* vorher; const char* nachher; };
    // A minus at the start is removed, while one behind other text becomes a blank, so "X-0.0"
    // keeps its length as "X 0.0". The 1 in "-0.01" keeps the minus; a minus with no digits at all
    // is removed.
    for (const MinusFall& f : {MinusFall{"-0.00", "0.00"}, MinusFall{"X-0.0", "X 0.0"}, MinusFall{"-0.01", "-0.01"},
                               MinusFall{"-", ""}, MinusFall{"5", "5"}, MinusFall{"-0 ", "0 "}, MinusFall{"-1", "-1"}}) {
        // The routine changes its argument in place, so each case works on its own copy.
        std::string text = f.vorher;
        EntferneMinusBeiNull(text);
        EXPECT_EQ(text, f.nachher) << f.vorher;
    }

    EXPECT_EQ(StrToIntSicher("$1F"), 31);
    // The whole text must be a number; the leading 12 is not used. A caller cannot tell this 0
    // from a real one.
    EXPECT_EQ(StrToIntSicher("12x"), 0);
    EXPECT_EQ(StrToFloatSicher("2.5"), 2.5L);
    EXPECT_EQ(StrToFloatSicher("2,5"), 0);
    // 1.26 / 0.5 is 2.52, which rounds to 3 steps and gives 1.5; 1.24 / 0.5 is 2.48, which rounds
    // to 2 steps and gives 1.0.
    EXPECT_EQ(RundeAufRaster(0.5L, 1.26L), 1.5L);
    EXPECT_EQ(RundeAufRaster(0.5L, 1.24L), 1.0L);
    // A grid of 0 means no rounding, so the value comes back unchanged.
    EXPECT_EQ(RundeAufRaster(0, 1.24L), 1.24L);
    EXPECT_EQ(RundeAuf2Stellen(2.345), 2.35L);
    EXPECT_EQ(RundeAuf2Stellen(-1.5), -1.5L);
}

TEST(TextRoutinen, SearchEmptinessAndFormat)
{
    // The explicit length is needed: without it the string would stop at the NUL, and the "bc" at
    // position 8 that must not be found would be missing from the test.
    const std::string puffer = std::string("abcabc\0abc", 10);
    EXPECT_EQ(SucheTextAb("bc", puffer, 0), 1);
    EXPECT_EQ(SucheTextAb("bc", puffer, 2), 4);
    EXPECT_EQ(SucheTextAb("bc", puffer, 5), -1); // the buffer ends at its NUL
    EXPECT_TRUE(IstLeerText(std::string("  \0 ", 4)));
    EXPECT_TRUE(IstLeerText(""));
    EXPECT_FALSE(IstLeerText(" x"));

    EXPECT_EQ(FormatSicher("(Freier Speicherplatz: %s)", {std::string("1.5 GB")}), "(Freier Speicherplatz: 1.5 GB)");
    // Width 5 turns 2.50 into " 2.50", %-3s fills "a" with two blanks on the right, and %x writes
    // capital digits, unlike printf.
    EXPECT_EQ(FormatSicher("%d von %5.2f %% %-3s|%x", {std::int64_t{3}, 2.5L, std::string("a"), std::int64_t{255}}),
              "3 von  2.50 % a  |FF");
    EXPECT_EQ(FormatSicher("%d", {std::string("kein Zahl")}), "%d"); // wrong argument: the format itself
    // With an argument missing, the first %s is not filled in either; the format comes back whole.
    EXPECT_EQ(FormatSicher("%s und %s", {std::string("nur eins")}), "%s und %s");
}

TEST(TextRoutinen, FileNameCheck)
{
    std::string name = "a/b:c?.txt";
    std::string meldung;
    EXPECT_FALSE(PruefeDateiname(name, false, false, &meldung));
    EXPECT_EQ(meldung, "Fehler, unerlaubte Zeichen / \\ ? \"  * : < > | im Dateinamen a/b:c?.txt");
    // This call needs the name untouched by the refused check above. With the second argument
    // true, each forbidden character becomes an underscore and the check succeeds.
    EXPECT_TRUE(PruefeDateiname(name, true, false));
    EXPECT_EQ(name, "a_b_c_.txt");
    std::string mitPunkt = "a.b";
    // With the third argument true a full stop is refused too, although it was allowed in the name
    // above.
    EXPECT_FALSE(PruefeDateiname(mitPunkt, false, true));
    std::string mitTab = "a\tb";
    // A tab is refused although the error message does not list it.
    EXPECT_FALSE(PruefeDateiname(mitTab, false, false));
    std::string gut = "Variante 1.CFK";
    EXPECT_TRUE(PruefeDateiname(gut, false, false));
}

TEST(TextRoutinen, SortiereListe)
{
    std::vector<std::string> liste = {"b", "A", "c"};
    SortiereListe(liste, true, false);
    EXPECT_EQ(liste, (std::vector<std::string>{"c", "b", "A"}));
    SortiereListe(liste, false, false);
    EXPECT_EQ(liste, (std::vector<std::string>{"A", "b", "c"}));
    std::vector<std::string> zwei = {"b", "a"};
    SortiereListe(zwei, false, false);
    EXPECT_EQ(zwei, (std::vector<std::string>{"a", "b"}));
    // with the date flag "USmmyyyy" sorts by year, then month
    std::vector<std::string> daten = {"US122020", "US012021", "US062020", "Zeta", "Alpha"};
    SortiereListe(daten, false, true);
    // Plain text order would put US012021 first. Names that do not have the date form follow the
    // dates in alphabetical order.
    EXPECT_EQ(daten, (std::vector<std::string>{"US062020", "US122020", "US012021", "Alpha", "Zeta"}));
    std::vector<std::string> viele = {"k", "d", "Z", "a", "m", "b", "y", "c", "x"};
    SortiereListe(viele, false, false);
    // Z comes last because letter case is ignored; in byte order it would stand before all the
    // small letters.
    EXPECT_EQ(viele, (std::vector<std::string>{"a", "b", "c", "d", "k", "m", "x", "y", "Z"}));
}

TEST(DatumRoutinen, Kalenderwoche)
{
    // The year is that of the ISO week and not of the date: 01.01.2021 is a Friday and still
    // belongs to week 53 of 2020, while 31.12.2024 is a Tuesday and already lies in week 1 of
    // 2025.
    struct Fall { const char* datum; const char* woche; };
    for (const Fall& f : {Fall{"01.01.2021", "20/53"}, Fall{"04.01.2021", "21/01"}, Fall{"31.12.2024", "25/01"},
                          Fall{"29.12.2025", "26/01"}, Fall{"01.01.2015", "15/01"}, Fall{"28.12.2020", "20/53"},
                          Fall{"01.03.2000", "00/09"}})
        EXPECT_EQ(GetKalenderwocheText(f.datum), f.woche) << f.datum;
    // A day that does not exist gives an empty text and is not carried over into March.
    EXPECT_EQ(GetKalenderwocheText("31.02.2021"), "");
    EXPECT_EQ(GetKalenderwocheText("kein Datum"), "");
}

TEST(DatumRoutinen, DateTextsFromAStoredDate)
{
    // Month and weekday names follow the language, so it must be set before the texts are built.
    AktSprache = 1;
    DatumTexte().DatumText = "04.01.2021";
    // With true the stored DatumText is the source and the other texts are derived from it; with
    // false, further down, it is overwritten with today's date.
    SetzeDatumTexte(true);
    EXPECT_EQ(DatumTexte().DatumText, "04.01.2021");
    EXPECT_EQ(DatumTexte().MonatText, "Januar");
    EXPECT_EQ(DatumTexte().LangesDatumText, "Montag, 4.Januar 2021");
    EXPECT_EQ(DatumTexte().KalenderwocheText, "21/01");

    // today: the day before or after the call (the call may cross midnight)
    const std::time_t vorher = std::time(nullptr);
    SetzeDatumTexte(false);
    const std::time_t nachher = std::time(nullptr);
    EXPECT_TRUE(DatumTexte().DatumText == tagesText(vorher) || DatumTexte().DatumText == tagesText(nachher))
        << DatumTexte().DatumText << " is not " << tagesText(vorher);
}

TEST(PfadRoutinen, PlaceholdersBothWays)
{
    TestFolders ordner;
    SetzeProgrammOrdner(ordner.programFolder());
    const std::string vorlagen = ProgrammPfade(4);
    ASSERT_EQ(vorlagen, ordner.programFolder().string() + "/VORLAGEN/");
    // "VORLAGEN/" has 9 characters. They are swapped for small letters to show that the folder is
    // recognised whatever its letter case; the ASSERT above makes sure that the path really ends
    // this way.
    const std::string anders = vorlagen.substr(0, vorlagen.size() - 9) + "vorlagen/Kopf.txt";
    EXPECT_EQ(PfadPlatzhalterSetzen(anders, 4), "%PFAD4%Kopf.txt");
    EXPECT_EQ(PfadPlatzhalterSetzen("/anderswo/Kopf.txt", 4), "/anderswo/Kopf.txt");
    // The path lies in folder 4, so asking with number 9 leaves it alone.
    EXPECT_EQ(PfadPlatzhalterSetzen(vorlagen + "x", 9), vorlagen + "x");
    EXPECT_EQ(PfadPlatzhalterAufloesen("%PFAD4%Kopf.txt"), vorlagen + "Kopf.txt");
    EXPECT_EQ(PfadPlatzhalterAufloesen("%PFAD2%a.html"), ProgrammPfade(1) + "HILFE/a.html");
    // A placeholder without a valid digit is dropped and only the rest of the path remains.
    EXPECT_EQ(PfadPlatzhalterAufloesen("%PFADx%a"), "a");
    EXPECT_EQ(PfadPlatzhalterAufloesen("/ohne/a"), "/ohne/a");

    // moved installation: the placeholder follows the program folder
    TestFolders neu;
    SetzeProgrammOrdner(neu.programFolder());
    EXPECT_EQ(PfadPlatzhalterAufloesen("%PFAD4%Kopf.txt"), neu.programFolder().string() + "/VORLAGEN/Kopf.txt");
}

TEST(PfadRoutinen, NamesAndFolders)
{
    EXPECT_EQ(PfadMitBackslash("/a/b"), "/a/b/");
    EXPECT_EQ(PfadMitBackslash("/a/b/"), "/a/b/");
    // An empty path stays empty; a lone slash would turn it into the root folder.
    EXPECT_EQ(PfadMitBackslash(""), "");
    EXPECT_EQ(PfadOhneBackslash("/a/b/"), "/a/b");
    EXPECT_EQ(PfadOhneBackslash(""), "");
    // The dot belongs to the folder, so the name has no ending. The text then comes back as it
    // was, even without the capitals that the second argument asks for, as "C:Teil" below shows
    // too.
    EXPECT_EQ(DateinameOhneEndung("/a.b/name", true), "/a.b/name");
    // Only the last ending is cut, and the capitals apply to the folders as well.
    EXPECT_EQ(DateinameOhneEndung("/a/Teil.v2.dxf", true), "/A/TEIL.V2");
    EXPECT_EQ(DateinameOhneEndung("/a/Teil.dxf", false), "/a/Teil");
    EXPECT_EQ(DateinameOhneEndung("C:Teil", true), "C:Teil");

    TempFolder ordner;
    fs::create_directories(ordner.path() / "a");
    // The search climbs from d over c and b up to the first folder that exists.
    EXPECT_EQ(GetVorhandenenOrdner(ordner.path() / "a" / "b" / "c" / "d"), ordner.path() / "a");
    EXPECT_EQ(GetVorhandenenOrdner(ordner.path() / "a"), ordner.path() / "a");
    // If no part of the path exists, the path itself comes back.
    EXPECT_EQ(GetVorhandenenOrdner("relativ/gibt/es/nicht"), fs::path("relativ/gibt/es/nicht"));
}

TEST(PfadRoutinen, FileFacts)
{
    TempFolder ordner;
    const auto datei = ordner.write("a.txt", "12345");
    EXPECT_EQ(GetDateiGroesse(datei), 5u);
    // A missing file has size 0, just like an empty one, so the size does not tell whether a file
    // exists.
    EXPECT_EQ(GetDateiGroesse(ordner.path() / "fehlt"), 0u);
    EXPECT_FALSE(IstSchreibgeschuetzt(datei));
    fs::permissions(datei, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(IstSchreibgeschuetzt(datei));
    EXPECT_FALSE(IstSchreibgeschuetzt(ordner.path() / "fehlt"));
    fs::permissions(datei, fs::perms::owner_all);

    // midnight leaves the time out
    std::tm mitternacht{};
    mitternacht.tm_mday = 4;
    mitternacht.tm_mon = 0;
    // tm_year counts from 1900 and tm_mon from 0. The -1 in tm_isdst lets mktime find out by
    // itself whether summer time applies.
    mitternacht.tm_year = 121;
    mitternacht.tm_isdst = -1;
    const std::time_t t = std::mktime(&mitternacht);
    EXPECT_EQ(DatumZeitText(t), "04.01.2021");
    // 3723 seconds are 3600 + 120 + 3, that is 01:02:03.
    EXPECT_EQ(DatumZeitText(t + 3723), "04.01.2021 01:02:03");
    EXPECT_EQ(GetDateiDatumText(ordner.path() / "fehlt"), "");
    // a file's date: its modification time, set here to a known moment
    fs::last_write_time(datei, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(t + 3723)));
    EXPECT_EQ(GetDateiDatumText(datei), "04.01.2021 01:02:03");

    std::ofstream aus;
    EXPECT_TRUE(OeffneTextdateiSchreiben(aus, ordner.path() / "neu.txt", 0));
    aus << "x";
    // Closing writes the buffered text out before the file is opened for reading.
    aus.close();
    std::ifstream ein;
    EXPECT_TRUE(OeffneTextdateiLesen(ein, ordner.path() / "neu.txt", 0));
    std::ifstream fehlt;
    EXPECT_FALSE(OeffneTextdateiLesen(fehlt, ordner.path() / "fehlt.txt", 0));
    std::ofstream gesperrt;
    std::string meldung;
    // The folder "kein" does not exist and is not created on the way, so opening fails and the
    // message names the full path.
    EXPECT_FALSE(OeffneTextdateiSchreiben(gesperrt, ordner.path() / "kein/ordner.txt", 0, &meldung));
    EXPECT_EQ(meldung, "Fehler (106) beim Sichern der Datei! " + (ordner.path() / "kein/ordner.txt").string());

    // sizes beyond 4 GiB (a sparse file takes no room)
    const auto gross = ordner.write("gross.bin", "");
    // The ull suffix is needed, as 5 << 30 does not fit into a 32-bit int.
    fs::resize_file(gross, 5ull << 30);
    EXPECT_EQ(GetDateiGroesse(gross), 5ull << 30);

    LoescheOrdnerKomplett(ordner.path() / "gibtsnicht"); // ignored
    ordner.write("weg/a/b.txt", "x");
    LoescheOrdnerKomplett(ordner.path() / "weg");
    EXPECT_FALSE(fs::exists(ordner.path() / "weg"));
}

TEST(PfadRoutinen, FreeSpaceText)
{
    // Thousands and decimals are told apart in the active language.
    EXPECT_EQ(SpeicherGroesseText(512), "512 Byte");
    EXPECT_EQ(SpeicherGroesseText(1536), "1,5 KB");
    // 104858 bytes are a tenth of 1048576, rounded up, which gives the ,1.
    EXPECT_EQ(SpeicherGroesseText(5ull * 1048576 + 104858), "5,1 MB");
    // GB is the largest unit here, so big sizes get a thousands separator.
    EXPECT_EQ(SpeicherGroesseText(1234ull * 1073741824), "1.234,0 GB");
    EXPECT_EQ(SpeicherGroesseText(5ull << 30), "5,0 GB");
    AktSprache = 2;
    EXPECT_EQ(SpeicherGroesseText(1234ull * 1073741824), "1,234.0 GB");
    EXPECT_EQ(SpeicherGroesseText(1536), "1.5 KB");
    AktSprache = 1;
    EXPECT_EQ(FreierSpeicherText("/gibt/es/nicht"), "");
    const std::string text = FreierSpeicherText("/");
    // The amount depends on the disk, so only the 23 fixed characters in front and the closing
    // bracket are compared.
    EXPECT_EQ(text.substr(0, 23), "(Freier Speicherplatz: ");
    EXPECT_EQ(text.back(), ')');
}

TEST(Paletten, ColourCubeGreysAndSystemColours)
{
    const auto& p = PaletteFarben256();
    // The checks below index up to 249, so a wrong size must end the test here.
    ASSERT_EQ(p.size(), 256u);
    EXPECT_EQ(p[0], 0x000000u);
    // Index 51 has the base-6 digits 1, 2 and 3 for red, green and blue, each worth 51 steps of
    // brightness. Index 215 is 5, 5, 5 and therefore white.
    EXPECT_EQ(p[1 * 36 + 2 * 6 + 3], (153u << 16) | (102u << 8) | 51u); // r 51, g 102, b 153 as $00BBGGRR
    EXPECT_EQ(p[215], 0xFFFFFFu);
    // The 24 greys rise in steps of 10, from 10 at index 216 to 240 at index 239.
    EXPECT_EQ(p[216], 0x0A0A0Au);
    EXPECT_EQ(p[239], 0xF0F0F0u);
    EXPECT_EQ(p[240 + 9], 0x0000FFu); // red
    EXPECT_EQ(PaletteSchwarzWeiss(), (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
}

/*
 * Drives the editor document and its INI settings through real files in a temporary folder,
 * without a window. Documents are filled, saved and reopened in a second object or compared as raw
 * bytes, so that what is checked has passed through the disk. The file name's extension picks RTF
 * or plain text, and the file age remembered at opening or saving is what later reveals outside
 * changes. Save calls return an error value, so a false result means success, while a failed open
 * throws.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "platform/ini_file.h"
#include "test_folders.h"
#include "texttools/editor/document/editor_document.h"

namespace fs = std::filesystem;
namespace ve = veltocam::editor;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;

namespace {

// The bold run sits between two normal ones, so lost or merged run borders show up when the whole
// text is compared after reopening.
ve::TRichText BriefMitFettemWort()
{
    ve::TZeichenFormat normal;
    ve::TZeichenFormat fett;
    fett.Fett = true;
    ve::TRichText text;
    text.Absaetze.push_back({{{"Lieber ", normal}, {"Kunde", fett}, {",", normal}}});
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // \xDF escape.
    text.Absaetze.push_back({{{"Gr\xFC\xDF" "e", normal}}});
    return text;
}

} // namespace

TEST(EditorDocument, RtfSavedAndReopenedKeepsTextFormatsAndPage)
{
    TempFolder ordner;
    const fs::path datei = ordner.path() / "x.rtf";
    ve::TNotizDokument dok;
    EXPECT_TRUE(dok.Unbenannt());
    dok.Text().SetzeRichText(BriefMitFettemWort());
    EXPECT_EQ(dok.Speichere(), std::errc::invalid_argument);   // unnamed

    dok.Seite().Quer = true;
    dok.Seite().Breite = 297;
    dok.Seite().Laenge = 210;
    ASSERT_FALSE(dok.SpeichereAls(datei, {2026, 1, 2, 3, 4}));
    EXPECT_EQ(dok.DateiName(), datei);
    EXPECT_NE(dok.DateiAlter(), -1);
    const std::string inhalt = readBytes(datei);
    // One header line, right before the line with "\viewkind".
    EXPECT_NE(inhalt.find("\\pgbrdrfoot\r\n\\viewkind4"), std::string::npos);
    EXPECT_LT(inhalt.find("\r\n{\\info"), inhalt.find("\\viewkind"));
    // Equal first and last hits mean a single header; the check above already fails if there is
    // none, so two npos results cannot pass here.
    EXPECT_EQ(inhalt.find("{\\info"), inhalt.rfind("{\\info"));

    ve::TNotizDokument neu;
    neu.Oeffne(datei);
    EXPECT_FALSE(neu.Text().IstKlartext());
    EXPECT_EQ(neu.Text().AlsRichText({}), BriefMitFettemWort());
    EXPECT_TRUE(neu.Seite().Quer);
    EXPECT_DOUBLE_EQ(static_cast<double>(neu.Seite().Breite), 297.0);
    // RTF stores paper sizes in whole twips, 1440 to the inch. 210 mm is 11905.5 twips, kept as
    // 11906, which is 210.0086 mm and reads back as 210.01. 297 mm becomes 16838 twips or 297.0036
    // mm, which still reads as 297.00.
    EXPECT_DOUBLE_EQ(static_cast<double>(neu.Seite().Laenge), 210.01);
    EXPECT_EQ(neu.Seite().BlattFormat, "Benutzerdefiniertes Format");
    EXPECT_FALSE(neu.DateiVonAussenGeaendert());

    // Saved again: still one header line.
    ASSERT_FALSE(neu.Speichere());
    const std::string zweites = readBytes(datei);
    EXPECT_EQ(zweites.find("{\\info"), zweites.rfind("{\\info"));
}

TEST(EditorDocument, ExtensionDecidesRichOrPlain)
{
    EXPECT_TRUE(ve::IstRtfDatei("a/x.rtf"));
    EXPECT_TRUE(ve::IstRtfDatei("x.RtF"));
    EXPECT_FALSE(ve::IstRtfDatei("x.TXT"));
    EXPECT_FALSE(ve::IstRtfDatei("x"));
    EXPECT_FALSE(ve::IstRtfDatei("x.rtf.bak"));

    TempFolder ordner;
    ve::TNotizDokument dok;
    // Rich text saved under a ".TXT" name is written as plain text.
    dok.Text().SetzeRichText(BriefMitFettemWort());
    ASSERT_FALSE(dok.SpeichereAls(ordner.path() / "x.TXT"));
    // CR LF stands between the paragraphs only; the last one gets no line end.
    EXPECT_EQ(readBytes(ordner.path() / "x.TXT"), "Lieber Kunde,\r\nGr\xFC\xDF" "e");
    // A ".TXT" file holding RTF opens as its plain characters, and stays plain; line ends of
    // any kind read as one and are written as CR LF.
    const fs::path rtfAlsText = ordner.write("y.TXT", "{\\rtf1 \\b x\\b0}\nzwei\rdrei\r\n");
    // The same document is reused, so opening must replace the rich text and the name left by the
    // save above.
    dok.Oeffne(rtfAlsText);
    EXPECT_TRUE(dok.Text().IstKlartext());
    EXPECT_EQ(dok.Text().Zeichen(), "{\\rtf1 \\b x\\b0}\nzwei\ndrei\n");
    EXPECT_EQ(dok.Seite().BlattFormat, "A4 297*210 mm");
    ASSERT_FALSE(dok.Speichere());
    EXPECT_EQ(readBytes(rtfAlsText), "{\\rtf1 \\b x\\b0}\r\nzwei\r\ndrei\r\n");
    // A plain text saved as RTF gets the standard format.
    ve::TZeichenFormat standard;
    standard.Schrift = "Arial";
    // Plain text carries no format of its own, so the font has to be set before the save that
    // writes RTF.
    dok.SetzeStandardFormat(standard);
    ASSERT_FALSE(dok.SpeichereAls(ordner.path() / "y.rtf"));
    ve::TNotizDokument rtf;
    rtf.Oeffne(ordner.path() / "y.rtf");
    // Paragraph 1 is "zwei"; at() throws if the paragraph or its run is missing, which fails the
    // test instead of reading out of range.
    EXPECT_EQ(rtf.Text().Absaetze().at(1).Laeufe.at(0).Format.Schrift, "Arial");
}

TEST(EditorDocument, OutsideChangeAndDeletionAreNoticed)
{
    TempFolder ordner;
    const fs::path datei = ordner.write("n.txt", "alt");
    ve::TNotizDokument dok;
    dok.Oeffne(datei);
    EXPECT_FALSE(dok.DateiVonAussenGeaendert());
    // Only the time moves, and backwards: an older file counts as changed too, even with the same
    // content. Setting it directly also avoids waiting for the clock.
    fs::last_write_time(datei, fs::last_write_time(datei) - std::chrono::seconds(5));
    EXPECT_TRUE(dok.DateiVonAussenGeaendert());
    dok.Text().Geaendert(0, 3, "neu");
    ASSERT_FALSE(dok.Speichere());
    // Saving takes over the new file age, so the document's own write is not reported as an
    // outside change.
    EXPECT_FALSE(dok.DateiVonAussenGeaendert());
    fs::remove(datei);
    EXPECT_TRUE(dok.DateiVonAussenGeaendert());
    // A named file never read has no age to compare.
    dok.SetzeDateiName(ordner.path() / "Eigene-Info.RTF");
    EXPECT_FALSE(dok.DateiVonAussenGeaendert());
}

TEST(EditorDocument, SaveNeverHarmsOtherFilesOrReadOnlyTargets)
{
    TempFolder ordner;
    // A user's own file of the name the header rewrite once used stays untouched.
    const fs::path fremd = ordner.write("Test.$$$", "meins");
    const fs::path ziel = ordner.write("brief.rtf", "alt");
    ve::TNotizDokument dok;
    dok.SetzeDateiName(ziel);
    dok.Text().SetzeRichText(BriefMitFettemWort());
    ASSERT_FALSE(dok.Speichere());
    EXPECT_EQ(readBytes(fremd), "meins");
    int dateien = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ordner.path()))
        ++dateien;
    // Just the foreign file and the target: the save leaves no temporary or backup file behind.
    EXPECT_EQ(dateien, 2);

    // Permissions and links are kept.
    ::chmod(ziel.c_str(), 0640);
    const fs::path link = ordner.path() / "link.rtf";
    fs::create_symlink(ziel, link);
    dok.SetzeDateiName(link);
    dok.Text().SetzeRichText(ve::AusKlartext("per Link", {}));
    ASSERT_FALSE(dok.Speichere());
    // Replacing the link itself with a new file would leave the target with its old text, so both
    // the link and the target's content are checked.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(readBytes(ziel).find("per Link"), std::string::npos);
    EXPECT_EQ(fs::status(ziel).permissions() & fs::perms::all, fs::perms(0640));

    // A read-only target is refused and stays as it was.
    ::chmod(ziel.c_str(), 0444);
    const std::string vorher = readBytes(ziel);
    dok.SetzeDateiName(ziel);
    dok.Text().SetzeRichText(ve::AusKlartext("nie", {}));
    // True is the error here, unlike the successful saves above.
    EXPECT_TRUE(dok.Speichere());
    EXPECT_EQ(readBytes(ziel), vorher);
    ::chmod(ziel.c_str(), 0644);
}

TEST(EditorDocument, UnreadableFileLeavesAnUnnamedTextWithDefaults)
{
    TempFolder ordner;
    ve::TNotizS vorgabe;
    vorgabe.Links = 20;
    ve::TNotizDokument dok(vorgabe);
    // Margin and name are set to values other than the defaults, so that the reset after the
    // failed open can be seen.
    dok.Seite().Links = 5;
    dok.SetzeDateiName(ordner.path() / "a.rtf");
    try {
        dok.Oeffne(ordner.path() / "fehlt.rtf");
        // FAIL also leaves the test function, so the state checks below run only after the
        // expected exception.
        FAIL() << "no error for a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("fehlt.rtf"), std::string::npos);
    }
    EXPECT_TRUE(dok.Unbenannt());
    // An age of -1 means that no file has been read or saved under this document.
    EXPECT_EQ(dok.DateiAlter(), -1);
    EXPECT_DOUBLE_EQ(static_cast<double>(dok.Seite().Links), 20.0);
}

TEST(EditorSettings, DefaultsPrinterOrientationAndPageStandard)
{
    TempFolder ordner;
    veltocam::platform::IniDatei ini(ordner.path() / "VELTOCAM.INI");
    ve::TNotizOptionen o = ve::LeseNotizOptionen(ini);
    EXPECT_EQ(o.FensterBreite, 790);
    EXPECT_EQ(o.FensterHoehe, 520);
    EXPECT_EQ(o.Seite.BlattFormat, "A4 297*210 mm");
    EXPECT_DOUBLE_EQ(static_cast<double>(o.Seite.Laenge), 297.0);
    EXPECT_FALSE(o.Seite.Quer);
    // A missing entry counts as portrait, whereas the loop below shows that an entry with empty
    // text counts as landscape.
    EXPECT_FALSE(o.Seite.DruckerQuer);
    EXPECT_EQ(o.ZuHaenden, "z.Hd.");
    EXPECT_TRUE(o.Zeilenumbruch && o.EMail && o.Rechnung);
    // Reading the font still gives usable defaults when none is stored; only this query tells the
    // two cases apart.
    EXPECT_FALSE(ve::NotizFontVorhanden(ini));
    EXPECT_EQ(ve::LeseNotizFont(ini).Size, 11);

    // Only the exact text "Hoch" is a portrait printer.
    for (const char* wert : {"hoch", "Quer", "HOCH", ""}) {
        ini.WriteString(ve::NotizOptionenBereich, "Druck-HochQuer", wert);
        EXPECT_TRUE(ve::LeseNotizOptionen(ini).Seite.DruckerQuer) << wert;
    }

    ve::TNotizS letter;
    letter.BlattFormat = "Letter";
    letter.Breite = 215.9L;
    letter.Laenge = 279.4L;
    // Page and printer orientation are set to opposite values, so that swapping or sharing their
    // entries would be noticed.
    letter.Quer = true;
    letter.DruckerQuer = false;
    letter.Links = 12;
    letter.Kopien = 3;
    ve::SchreibeSeitenStandard(ini, letter);
    ve::SchreibeFensterGroesse(ini, 800, 600);
    // A second IniDatei on the same file name reads the settings, so the result does not rest on
    // values held in the first object.
    const ve::TNotizOptionen zurueck = ve::LeseNotizOptionen(veltocam::platform::IniDatei(ini.FileName()));
    EXPECT_EQ(zurueck.Seite.BlattFormat, "Letter");
    EXPECT_DOUBLE_EQ(static_cast<double>(zurueck.Seite.Breite), 215.9);
    EXPECT_DOUBLE_EQ(static_cast<double>(zurueck.Seite.Laenge), 279.4);
    EXPECT_TRUE(zurueck.Seite.Quer);
    EXPECT_FALSE(zurueck.Seite.DruckerQuer);
    EXPECT_DOUBLE_EQ(static_cast<double>(zurueck.Seite.Links), 12.0);
    EXPECT_EQ(zurueck.Seite.Kopien, 3);
    EXPECT_EQ(zurueck.FensterBreite, 800);
    // The loop above left this entry empty, so "Hoch" can only come from writing the page
    // standard.
    EXPECT_EQ(ini.ReadString(ve::NotizOptionenBereich, "Druck-HochQuer", ""), "Hoch");

    ve::TNotizFont font;
    font.Name = "Arial";
    font.Bold = true;
    ve::SchreibeNotizFont(ini, font);
    EXPECT_TRUE(ve::NotizFontVorhanden(ini));
    EXPECT_EQ(ve::LeseNotizFont(ini).Name, "Arial");
    EXPECT_TRUE(ve::LeseNotizFont(ini).Bold);
}

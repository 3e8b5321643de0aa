/*
 * Checks how a variant is stored: the ini file with settings, engraving items and tool table, and
 * the template texts kept in files named after the variant. The tests read a hand-written file
 * into a model, or write a model and read it back, because several keys have a stored form that
 * differs from the value in memory. Reading is also a merge, in which a missing key may take a
 * default or leave the value in effect, so models are often preset first. Writing has to leave
 * foreign keys, links and permissions as they are.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "contour/project/template_files.h"
#include "contour/project/variant_file.h"
#include "test_folders.h"

namespace veltocam::contour {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;

const std::string S(KonverterSektion);

// The keys whose stored form differs between two models (reals compared as the file writes them).
std::vector<std::string> unterschiede(const TKonturEinstellungsModell& a, const TKonturEinstellungsModell& b)
{
    // This covers the keys of the table alone. The engraving items are a separate list of the
    // model and need their own comparison.
    std::vector<std::string> namen;
    for (const auto& s : EinstellungsSchluessel())
        if (a.GetWertText(s.Name) != b.GetWertText(s.Name))
            namen.push_back(std::string(s.Name) + ": " + a.GetWertText(s.Name) + " / " + b.GetWertText(s.Name));
    return namen;
}

TEST(VariantenDatei, MissingKeysGiveTheirDefaultsAndStoredFormsAreUndone)
{
    TempFolder ordner;
    // LEHR on both sides keeps blanks at the ends of a text, the bytes D1 D0 stand for a line
    // break, and ZEditZOben is stored with ZEditZSH added, so 14 - 4 = 10 is expected in the
    // model.
    const fs::path datei = ordner.write("Fraese.CFK", "[Einstellungen-KonvFKontur]\r\n"
                                                      "ZEditZSH=4\r\n"
                                                      "ZEditZOben=14\r\n"
                                                      "EditBBegin=LEHR; LEHR\r\n"
                                                      "EditBEnde=Lehrstring\r\n"
                                                      "EditBG0=LEHR'G0LEHR\r\n"
                                                      "MemoWBem=Zeile 1\xD1\xD0Zeile 2\r\n"
                                                      "CheckBoxBIJ=kaputt\r\n"
                                                      "ZEditBEinAbR=\r\n"
                                                      "BeschriftungenAnzahl=3\r\n"
                                                      "BeschriftungenDaten1=Eins\r\n"
                                                      "BeschriftungenEinst1=LEHR #BV:1LEHR\r\n"
                                                      "BeschriftungenDaten2=\r\n"
                                                      "BeschriftungenDaten3=Drei\r\n"
                                                      "Werkzeug21=T1\r\n"
                                                      "Werkzeug199=Letztes\r\n");
    TKonturEinstellungsModell m;
    m.SetText("EditBG1", "G01"); // kept when missing
    m.SetReal("ZEditW1", 2.5);   // never read
    TWerkzeugTabelle w;
    w.StringGridW.push_back({"Alt", "T9", "9", "", "", "", "", ""});
    // The last argument is the file extension; it ends up in EditBExt because the file has no such
    // key.
    const TVariantenLeseErgebnis e = LeseKonverterEinstelungen(platform::IniDatei(datei), S, m, w, "NC");
    EXPECT_FALSE(e.DateiFehlt);
    EXPECT_EQ(m.GetText("EditBTZ"), " ");
    EXPECT_EQ(m.GetText("EditBBeginVS"), "---------- ");
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditZOben")), 10);
    EXPECT_EQ(m.GetText("EditBBegin"), "; ");
    // The bare word Lehrstring in the file stands for a single blank.
    EXPECT_EQ(m.GetText("EditBEnde"), " ");
    EXPECT_EQ(m.GetText("EditBG0"), "'G0");
    EXPECT_EQ(m.GetText("EditBG1"), "G01");
    EXPECT_EQ(m.GetText("EditBZeilenumbruch"), "$0D$0A");
    EXPECT_EQ(m.GetText("EditBExt"), "NC");
    EXPECT_EQ(m.GetText("MemoWBem"), "Zeile 1\r\nZeile 2");
    // A value that cannot be read does not stop the reading: the flag with kaputt comes out as
    // true and the empty number below as 10.
    EXPECT_TRUE(m.GetBool("CheckBoxBIJ"));
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditBEinAbR")), 10);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW1")), 2.5);
    // The empty item is skipped; the others keep their order.
    EXPECT_EQ(m.Beschriftungen,
              (std::vector<TBeschriftungsEintrag>{{"Eins", " #BV:1"}, {"Drei", ""}}));
    // The whole grid is replaced.
    ASSERT_EQ(w.StringGridW.size(), 100u);
    // The key Werkzeug21 is column 2 counted from 1, then row 1, which Zelle addresses as (1, 1).
    // In the same way Werkzeug199 is column 0 in row 99.
    EXPECT_EQ(w.Zelle(1, 1), "T1");
    EXPECT_EQ(w.Zelle(0, 99), "Letztes");
    // The row pushed before reading had a 9 here; a cell without a key must not keep it.
    EXPECT_EQ(w.Zelle(2, 1), "");
}

TEST(VariantenDatei, AnItemCountFarAboveTheStoredItemsReadsTheItemsThereInTheirOrder)
{
    TempFolder ordner;
    // The count is the largest 32-bit integer, so a loop up to it would practically not end. Item
    // 10 stands before item 2 in the file, and 03 is not a valid item number.
    const fs::path datei = ordner.write("Gross.CFK", "[Einstellungen-KonvFKontur]\r\n"
                                                     "BeschriftungenAnzahl=2147483647\r\n"
                                                     "BeschriftungenDaten10=Zehn\r\n"
                                                     "BeschriftungenDaten2=Zwei\r\n"
                                                     "BeschriftungenEinst2=LEHR #BV:2LEHR\r\n"
                                                     "BeschriftungenDaten03=keine Nummer\r\n");
    TKonturEinstellungsModell m;
    TWerkzeugTabelle w;
    LeseKonverterEinstelungen(platform::IniDatei(datei), S, m, w);
    // Items are ordered by number, not by position in the file or as text, where 10 would come
    // before 2. The count is then corrected to the two items found.
    EXPECT_EQ(m.Beschriftungen, (std::vector<TBeschriftungsEintrag>{{"Zwei", " #BV:2"}, {"Zehn", ""}}));
    EXPECT_EQ(m.GetInteger("BeschriftungenAnzahl"), 2);
}

TEST(VariantenDatei, AMissingFileGivesTheMessageAndTheDefaults)
{
    TempFolder ordner;
    TKonturEinstellungsModell m;
    m.SetText("EditBBegin", "(");
    m.SetInteger("SpinEditBSchrittB", 100);
    TWerkzeugTabelle w;
    // Opening a path without a file must not throw; the missing file is reported through the
    // result instead.
    const auto e = LeseKonverterEinstelungen(platform::IniDatei(ordner.path() / "Weg.CFK"), S, m, w);
    EXPECT_TRUE(e.DateiFehlt);
    EXPECT_NE(e.Meldung.find("Die Varianten Datei "), std::string::npos);
    EXPECT_NE(e.Meldung.find("Weg.CFK wurde nicht gefunden!\r\rEs werden nur Standardeinstellungen geladen"),
              std::string::npos)
        << e.Meldung;
    // The preset bracket gives way to the default for reading, which differs from the initial
    // value of the model. SpinEditBSchrittB has no such default and keeps its 100.
    EXPECT_EQ(m.GetText("EditBBegin"), "; ");
    EXPECT_EQ(m.GetInteger("SpinEditBSchrittB"), 100); // kept
    // Reading must not create the file it failed to find.
    EXPECT_FALSE(fs::exists(ordner.path() / "Weg.CFK"));
}

TEST(VariantenDatei, WritingKeepsOtherKeysAndSectionsAndReadsBackTheSame)
{
    TempFolder ordner;
    const std::string nesting = "[Nesting]\r\nAbstand=5\r\n";
    const fs::path datei = ordner.write("V.CFK", nesting + "[Einstellungen-KonvFKontur]\r\nFremd=bleibt\r\n"
                                                            "[WerkzeugDialogMitte]\r\nX=1\r\n");
    // An unusual mode is set first, so that a file replaced with default permissions would show.
    // The writing below goes through the link.
    ASSERT_EQ(::chmod(datei.c_str(), 0640), 0);
    const fs::path verweis = ordner.path() / "Verweis.CFK";
    fs::create_symlink("V.CFK", verweis);

    TKonturEinstellungsModell m;
    // These texts are chosen for what a plain key and value line easily loses: a lone blank, a
    // blank at the end, quotes of their own and a line break.
    m.SetText("EditBTZ", " ");
    m.SetText("EditBBegin", "; ");
    m.SetText("EditBG0", "\"G0\"");
    m.SetText("MemoWBem", "Zwei\r\nZeilen");
    m.SetReal("ZEditZOben", 10);
    m.SetReal("ZEditBEinAbREngMM", 0.1);
    m.SetText("EditBHurcoDefaultD", "/anderswo/hurco.dat");
    // With any automatic detection switched on, reading would skip the offsets, and the -3.25
    // below would not come back.
    m.SetInteger("ComboBoxNullPunkteAutoErkennen", 0);
    m.SetReal("ZEditOffsetX", -3.25);
    m.Beschriftungen = {{"A\r\nB", " #BV:1"}, {"C", ""}};
    // The count is a key of its own. Reading sets it to the number of items found, so it has to be
    // 2 here for the two models to match.
    m.SetInteger("BeschriftungenAnzahl", 2);
    TWerkzeugTabelle w;
    w.SetzeZelle(1, 1, "T1");
    w.SetzeZelle(0, 99, "Letztes");
    {
        platform::IniDatei ini(verweis);
        SichereKonverterEinstelungen(ini, S, m, w);
    }
    EXPECT_TRUE(fs::is_symlink(verweis));
    EXPECT_EQ(fs::status(datei).permissions() & fs::perms::all, fs::perms(0640));
    const std::string inhalt = readBytes(datei);
    EXPECT_EQ(inhalt.rfind(nesting, 0), 0u);
    EXPECT_NE(inhalt.find("Fremd=bleibt\r\n"), std::string::npos);
    EXPECT_NE(inhalt.find("[WerkzeugDialogMitte]\r\nX=1\r\n"), std::string::npos);
    EXPECT_NE(inhalt.find("EditBTZ=LEHR LEHR\r\n"), std::string::npos);
    // The 10 of the model is written 4 higher; the comparison after reading back shows that the 4
    // is taken off again.
    EXPECT_NE(inhalt.find("ZEditZOben=14\r\n"), std::string::npos);
    EXPECT_NE(inhalt.find("Werkzeug21=T1\r\n"), std::string::npos);
    EXPECT_NE(inhalt.find("Werkzeug199=Letztes\r\n"), std::string::npos);
    EXPECT_NE(inhalt.find("MemoWBem=Zwei\xD1\xD0Zeilen\r\n"), std::string::npos);
    // Keys in table order: the engraving items and the tool table before the defaults page.
    EXPECT_LT(inhalt.find("ZEditTWinkel="), inhalt.find("BeschriftungenDaten1="));
    EXPECT_LT(inhalt.find("BeschriftungenEinst2="), inhalt.find("Werkzeug11="));
    EXPECT_LT(inhalt.find("Werkzeug899="), inhalt.find("ZEditPlattenStearke="));

    TKonturEinstellungsModell gelesen;
    TWerkzeugTabelle w2;
    LeseKonverterEinstelungen(platform::IniDatei(datei), S, gelesen, w2);
    // Comparing with an empty list makes a failure print each differing key with both values.
    EXPECT_EQ(unterschiede(gelesen, m), std::vector<std::string>{});
    EXPECT_EQ(gelesen.Beschriftungen, m.Beschriftungen);
    EXPECT_EQ(w2.Zelle(1, 1), "T1");
    EXPECT_EQ(w2.Zelle(0, 99), "Letztes");
}

TEST(VariantenDatei, AutomaticZeroPointDetectionLeavesTheOffsetsInEffect)
{
    TempFolder ordner;
    // Detection 5 is switched on, so the 7 in the file must not replace the 1.5 set in the model.
    const fs::path datei = ordner.write("N.CFK", "[Einstellungen-KonvFKontur]\r\nComboBoxNullPunkteAutoErkennen=5\r\n"
                                                  "ZEditOffsetX=7\r\n");
    TKonturEinstellungsModell m;
    m.SetReal("ZEditOffsetX", 1.5);
    TWerkzeugTabelle w;
    LeseKonverterEinstelungen(platform::IniDatei(datei), S, m, w);
    EXPECT_EQ(m.GetInteger("ComboBoxNullPunkteAutoErkennen"), 5);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditOffsetX")), 1.5);

    // The old flag stands for the detection 1.
    const fs::path alt = ordner.write("A.CFK", "[Einstellungen-KonvFKontur]\r\nCheckBoxNOffsetAE=1\r\n");
    LeseKonverterEinstelungen(platform::IniDatei(alt), S, m, w);
    // The model still held 5 from the first file, so the 1 can only come from the old flag.
    EXPECT_EQ(m.GetInteger("ComboBoxNullPunkteAutoErkennen"), 1);
}

TEST(VorlagenDateien, WrittenAndReadBackWithTheirSharedBreak)
{
    TempFolder ordner;
    TVorlagenMemos memos;
    memos.ZeilenumbruchVorlagen = "\n";
    for (int n = 0; n < vorlage::Anzahl; ++n)
        memos.Vorlagen[static_cast<std::size_t>(n)].Text = "Zeile 1 von " + std::to_string(n) + "\r\nZeile 2";
    // Of the two direction-change templates one counts as edited and the other does not, which
    // decides below whether its file is created.
    memos.Vorlagen[vorlage::VorRY].Modified = true;
    // The header template is a link to a private file elsewhere: both stay so.
    TempFolder anderswo;
    // The target starts with other content and a narrow mode, so the test sees that the text
    // changes while link and mode stay.
    const fs::path kopfZiel = anderswo.write("kopf.txt", "alt");
    ASSERT_EQ(::chmod(kopfZiel.c_str(), 0600), 0);
    fs::create_symlink(kopfZiel, ordner.path() / "Fr\xC3\xA4se Kopf-Vorlage.TXT");
    SichereMemoTexte(ordner.path(), "Fr\xE4se", memos, true);
    EXPECT_TRUE(fs::is_symlink(ordner.path() / "Fr\xC3\xA4se Kopf-Vorlage.TXT"));
    // The memo text has no break after its last line; saving adds one, and the breaks inside
    // become the shared line feed.
    EXPECT_EQ(readBytes(kopfZiel), "Zeile 1 von 0\nZeile 2\n");
    EXPECT_EQ(fs::status(kopfZiel).permissions() & fs::perms::all, fs::perms(0600));
    // The direction-change template of X was never edited: no file.
    EXPECT_FALSE(fs::exists(ordner.path() / "Fr\xC3\xA4se SonstVorRX-Vorlage.TXT"));
    // The variant name is given in Latin-1, but the file name on disk is UTF-8, for the umlaut as
    // well as for the sharp s.
    EXPECT_EQ(readBytes(ordner.path() / "Fr\xC3\xA4se Fu\xC3\x9F-Vorlage.TXT"), "Zeile 1 von 2\nZeile 2\n");
    EXPECT_FALSE(memos.Vorlagen[vorlage::VorRY].Modified);

    TVorlagenMemos gelesen;
    // Preset so that the check below proves that loading copies the header template over the
    // current header.
    gelesen.Memo1KopfAktuell.Text = "alt";
    LadeMemoTexte(ordner.path(), "Fr\xE4se", gelesen);
    EXPECT_EQ(gelesen.ZeilenumbruchVorlagen, "\n");
    for (int n = 0; n < vorlage::Anzahl; ++n) {
        const TMemo& g = gelesen.Vorlagen[static_cast<std::size_t>(n)];
        // The texts come back with CR LF inside the memo and with the final break that saving
        // added. The template without a file reads as empty.
        EXPECT_EQ(g.Text, n == vorlage::VorRX ? "" : "Zeile 1 von " + std::to_string(n) + "\r\nZeile 2\r\n") << n;
    }
    EXPECT_EQ(gelesen.Memo1KopfAktuell.Text, gelesen.Vorlagen[vorlage::Kopf].Text);
    EXPECT_NE(gelesen.Vorlagen[vorlage::Kopf].Hint.find(" Kopf-Vorlage.TXT"), std::string::npos);
}

TEST(VorlagenDateien, AMissingTemplateIsNotWrittenEmptyAfterAVariantChange)
{
    TempFolder ordner;
    TVorlagenMemos memos;
    // an edited direction-change template of one variant ...
    memos.Vorlagen[vorlage::VorRX].Text = "G91 X%X%";
    memos.Vorlagen[vorlage::VorRX].Modified = true;
    // ... then another variant is chosen whose template file of that kind is missing
    LadeMemoTexte(ordner.path(), "ANDERE", memos);
    EXPECT_EQ(memos.Vorlagen[vorlage::VorRX].Text, "");
    // Clearing the flag matters as much as clearing the text: a flag left set would make the next
    // save write an empty template file.
    EXPECT_FALSE(memos.Vorlagen[vorlage::VorRX].Modified);
    SichereMemoTexte(ordner.path(), "ANDERE", memos, true);
    EXPECT_FALSE(fs::exists(ordner.path() / "ANDERE SonstVorRX-Vorlage.TXT"));
}

TEST(VorlagenDateien, TheCurrentHeaderGetsNumberDateAndVariant)
{
    TMemo kopf;
    kopf.Text = "(Programmnummer: alt\r\nvor VAR-PNUMMER nach\r\n(Datum: x\r\n(VAR-VARIANTE)";
    kopf.Modified = true;
    // In order these are the prefix of the program number, the variant name, the end of a comment
    // and the date.
    TKopfDaten d{"P", "Standard", ")", "14.12.2026"};
    SetzeMemoKopfDaten("/daten/teil1.dxf", d, kopf);
    // The number is the file name without folder and extension in capitals. The Programmnummer
    // line is rebuilt with prefix and closing bracket, while the placeholder VAR-PNUMMER gets
    // TEIL1 without the prefix. The bracket after Standard comes from the template itself.
    EXPECT_EQ(kopf.Text, "(Programmnummer: PTEIL1)\r\nvor TEIL1 nach\r\n(Datum: 14.12.2026)\r\n(Standard)");
    // Filling in the header data must not clear a change mark that was already set.
    EXPECT_TRUE(kopf.Modified);
    EXPECT_EQ(kopf.Hint, "Aktueller Kopf PTEIL1");
}

} // namespace
} // namespace veltocam::contour

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "test_folders.h"
#include "texttools/editor/document/editor_document.h"

namespace fs = std::filesystem;
namespace ve = veltocam::editor;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;

namespace {

ve::TZeichenFormat Fett()
{
    ve::TZeichenFormat f;
    f.Fett = true;
    return f;
}

} // namespace

// The user's road without a window: open an NC program, type, find, replace all, undo once,
// save; the file holds exactly what the text does.
TEST(EditorText, OpenEditFindReplaceUndoAndSavePlain)
{
    TempFolder ordner;
    const fs::path datei = ordner.write("P1.NC", "N10 G00 X110\r\nN20 G01 X110 Y5\r\nN30 M30\r\n");
    ve::TNotizDokument dok;
    dok.Oeffne(datei);
    ve::TNotizText& t = dok.Text();
    ASSERT_TRUE(t.IstKlartext());
    EXPECT_EQ(t.Absatzzahl(), 4);
    EXPECT_EQ(t.Laenge(), 12 + 1 + 15 + 1 + 7 + 1);

    // typing at the start of line 2 ("N20" becomes "N200"), two keys in one undo step
    const int zeile2 = t.AbsatzAnfang(1);
    EXPECT_EQ(zeile2, 13);
    t.Geaendert(zeile2 + 3, 0, "0");
    t.Geaendert(zeile2 + 4, 0, " ");
    EXPECT_EQ(t.Zeichen().substr(13, 7), "N200  G");

    // find from the start, then behind the first match; case and whole words count
    ve::TSuchOptionen o;
    auto f = t.Finde("x110", 0, o);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Position, 8);
    f = t.Finde("x110", f->Position + f->Laenge, o);
    ASSERT_TRUE(f);
    EXPECT_EQ(t.Zeichen().substr(static_cast<std::size_t>(f->Position), 4), "X110");
    EXPECT_FALSE(t.Finde("x110", f->Position + 1, o));
    o.GrossKlein = true;
    EXPECT_FALSE(t.Finde("x110", 0, o));
    o = {};
    o.GanzesWort = true;
    EXPECT_FALSE(t.Finde("X11", 0, o));
    EXPECT_TRUE(t.Finde("X110", 0, o));

    // replace all from the start: one step, the matches' new places in order
    std::vector<int> stellen;
    EXPECT_EQ(t.ErsetzeAlle("X110", "X-25.5", 0, {}, &stellen), 2);
    EXPECT_EQ(t.Zeichen(), "N10 G00 X-25.5\nN200  G01 X-25.5 Y5\nN30 M30\n");
    ASSERT_EQ(stellen.size(), 2u);
    EXPECT_EQ(t.Zeichen().substr(static_cast<std::size_t>(stellen[1]), 6), "X-25.5");

    // one undo step only: the replacements go, the typing stays
    ASSERT_TRUE(t.KannRueckgaengig());
    const auto a = t.Rueckgaengig();
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->MitFormaten);
    EXPECT_EQ(t.Zeichen(), "N10 G00 X110\nN200  G01 X110 Y5\nN30 M30\n");
    EXPECT_FALSE(t.KannRueckgaengig());
    EXPECT_FALSE(t.Rueckgaengig());

    ASSERT_FALSE(dok.Speichere());
    EXPECT_EQ(readBytes(datei), "N10 G00 X110\r\nN200  G01 X110 Y5\r\nN30 M30\r\n");
}

// A text with formats: a replacement takes the format of the first replaced character, the
// runs around it keep theirs, and an undo brings back the paragraphs as they were.
TEST(EditorText, ReplaceAndUndoKeepFormats)
{
    ve::TRichText brief;
    brief.Absaetze.push_back({{{"Lieber ", {}}, {"Kunde", Fett()}, {", Kunde!", {}}}});
    brief.Absaetze.push_back({{{"Gr\xFC\xDF" "e vom kunden", {}}}, ve::TAusrichtung::Zentriert, false});
    ve::TNotizText t;
    t.SetzeRichText(brief);
    EXPECT_FALSE(t.IstKlartext());

    // case-insensitive also beyond ASCII: "GRÜSSE" is not "Grüße", "Ü" finds "ü"
    EXPECT_EQ(t.Finde("\xDC", 0, {})->Position, 23);
    EXPECT_EQ(t.ErsetzeAlle("kunde", "Partner", 0, {}), 3);
    const auto& a = t.Absaetze();
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(a[0].Laeufe.size(), 3u);
    EXPECT_EQ(a[0].Laeufe[1].Text, "Partner");
    EXPECT_TRUE(a[0].Laeufe[1].Format.Fett);
    EXPECT_EQ(a[0].Laeufe[2].Text, ", Partner!");
    EXPECT_EQ(a[1].Laeufe[0].Text, "Gr\xFC\xDF" "e vom Partnern");
    EXPECT_EQ(a[1].Ausrichtung, ve::TAusrichtung::Zentriert);

    const auto zurueck = t.Rueckgaengig();
    ASSERT_TRUE(zurueck);
    EXPECT_TRUE(zurueck->MitFormaten);
    EXPECT_EQ(zurueck->Position, 0);
    EXPECT_EQ(zurueck->Anzahl, t.Laenge() + 6); // the replaced paragraphs were six longer
    EXPECT_EQ(t.AlsRichText({}), brief);

    // a single replacement inside one paragraph, and paragraphs changed by the window
    const auto f = t.Finde("Kunde", 0, {});
    ASSERT_TRUE(f);
    t.Ersetze(f->Position, f->Laenge, "Leser");
    EXPECT_EQ(t.Absaetze()[0].Laeufe[1].Text, "Leser");
    ve::TAbsatz neu;
    neu.Laeufe.push_back({"eins", {}});
    ve::TAbsatz zwei;
    zwei.Laeufe.push_back({"zwei", Fett()});
    t.AbsaetzeGeaendert(1, 1, {neu, zwei});
    EXPECT_EQ(t.Absatzzahl(), 3);
    EXPECT_EQ(t.AbsatzBei(t.AbsatzAnfang(2)), 2);
    EXPECT_EQ(t.Zeichen(), "Lieber Leser, Kunde!\neins\nzwei");
}

// Typing, deleting and replacing anywhere in a long plain text and in any order, with finds,
// an undo and the whole text or parts of it read in between: the text is always what a string
// gets from the same changes.
TEST(EditorText, ChangesAnywhereInALongPlainTextKeepEveryCharacter)
{
    std::string programm;
    for (int i = 0; i < 20000; ++i)
        programm += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i % 500) + ".5\n";
    const std::string lang(200000, 'L');
    ve::TNotizText t;
    t.SetzeKlartext(programm);
    std::string soll = programm;
    const struct {
        const char* was;
        int position;     // -1: the end
        int entfernt;
        std::string neu;
        bool lesen;       // the whole text read afterwards
    } faelle[] = {
        {"typing on at one place", 5, 0, "a", false},
        {"the next key", 6, 0, "b", false},
        {"and the next", 7, 0, "c", true},
        {"far behind", 300000, 0, "x", false},
        {"before the first change", 2, 0, "y", false},
        {"backspace", 2, 1, "", false},
        {"delete a few", 200, 3, "", true},
        {"a selection replaced", 1000, 5, "Z", false},
        {"at the end", -1, 0, "M30", false},
        {"more than the room kept for typing", 10, 0, lang, false},
        {"typing behind it", 10 + 200000, 0, "w", true},
        {"a wide deletion", 50, 250000, "-", false},
        {"the last character", -1, 1, "", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const int position = fall.position < 0 ? static_cast<int>(soll.size()) - fall.entfernt : fall.position;
        t.Geaendert(position, fall.entfernt, fall.neu);
        soll.replace(static_cast<std::size_t>(position), static_cast<std::size_t>(fall.entfernt), fall.neu);
        ASSERT_EQ(t.Laenge(), static_cast<int>(soll.size()));
        // parts read around the place changed last, across it, and beyond the end
        const auto n = soll.size();
        const std::size_t p = static_cast<std::size_t>(position);
        for (const auto& [von, laenge] : {std::pair<std::size_t, std::size_t>{p > 3 ? p - 3 : 0, fall.neu.size() + 6},
                                          {0, 40}, {p / 2, n - p / 2}, {n - 2, 10}, {n + 5, 3}}) {
            EXPECT_EQ(t.KlarAusschnitt(von, laenge), soll.substr(std::min(von, n), laenge)) << von << " " << laenge;
            if (von < n) {
                EXPECT_EQ(t.KlarZeichen(von), soll[von]) << von;
            }
        }
        if (fall.lesen) {
            ASSERT_EQ(t.Zeichen(), soll);
            EXPECT_EQ(t.Absatzzahl(), static_cast<int>(std::count(soll.begin(), soll.end(), '\n')) + 1);
        }
    }
    // a find and a change between two reads
    const auto fund = t.Finde("N99990 ", 0, {});
    ASSERT_TRUE(fund);
    EXPECT_EQ(fund->Position, static_cast<int>(soll.find("N99990 ")));
    t.NeuerSchritt();
    t.Geaendert(fund->Position, 6, "N99995");
    const std::string vorher = soll;
    soll.replace(static_cast<std::size_t>(fund->Position), 6, "N99995");
    EXPECT_EQ(t.Klartext(), soll);
    // the undo puts the characters of that change back, at their place
    ASSERT_TRUE(t.Rueckgaengig());
    EXPECT_EQ(t.Zeichen(), vorher);
    // paragraphs counted on from a known one are those counted from the start
    for (const int p : {0, 13, 14, 15, 5000, 123456, static_cast<int>(vorher.size())}) {
        SCOPED_TRACE(p);
        const int absatz = t.AbsatzBei(std::min(p, 5000));
        EXPECT_EQ(t.AbsatzBei(p, absatz, t.AbsatzAnfang(absatz)), t.AbsatzBei(p));
    }
}

// The lines of a long plain text as it changes: line breaks typed, pasted, deleted and replaced
// anywhere, a replace over most of the text and the undo of it. The count of the whole text and
// of any range (read around the place changed last without moving anything) is always the
// string's.
TEST(EditorText, LinesOfAPlainTextAreCountedAsItChanges)
{
    std::string soll;
    for (int i = 0; i < 30000; ++i)
        soll += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i % 500) + ".5\n";
    ve::TNotizText t;
    t.SetzeKlartext(soll);
    const auto zeilen = [&soll](std::size_t von, std::size_t bis) {
        von = std::min(von, soll.size());
        bis = std::clamp(bis, von, soll.size());
        return static_cast<int>(std::count(soll.begin() + static_cast<std::ptrdiff_t>(von),
                                           soll.begin() + static_cast<std::ptrdiff_t>(bis), '\n'));
    };
    const auto pruefe = [&](std::size_t stelle) {
        const std::size_t n = soll.size();
        for (const auto& [von, bis] :
             {std::pair<std::size_t, std::size_t>{0, n}, {stelle > 50 ? stelle - 50 : 0, stelle + 50}, {0, stelle},
              {stelle, n}, {stelle + 1, stelle + 2}, {n / 3, n + 10}, {n + 4, n + 9}}) {
            EXPECT_EQ(t.Zeilenumbrueche(static_cast<int>(von), static_cast<int>(bis)), zeilen(von, bis))
                << von << "-" << bis;
        }
        EXPECT_EQ(t.Absatzzahl(), zeilen(0, n) + 1);
    };
    const struct {
        const char* was;
        int position;     // -1: the end
        int entfernt;
        std::string neu;
    } faelle[] = {
        {"a line break typed", 100, 0, "\n"},
        {"and lines pasted behind it", 101, 0, "M3\nM8\n\nG90"},
        {"lines deleted across the place", 90, 40, ""},
        {"lines replaced far behind", 400000, 3000, "A\nB"},
        {"lines deleted before", 20, 2000, "x"},
        {"at the end", -1, 0, "M30\n"},
        {"the last line break", -1, 1, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const int position = fall.position < 0 ? static_cast<int>(soll.size()) - fall.entfernt : fall.position;
        t.Geaendert(position, fall.entfernt, fall.neu);
        soll.replace(static_cast<std::size_t>(position), static_cast<std::size_t>(fall.entfernt), fall.neu);
        pruefe(static_cast<std::size_t>(position));
    }
    // a replace over most of the text, whose search text holds line breaks, and its undo
    const std::string vorher = soll;
    t.NeuerSchritt();
    const int anzahl = t.ErsetzeAlle("5\nN", "5 N", 0, {});
    ASSERT_GT(anzahl, 20000);
    for (std::size_t p = soll.find("5\nN"); p != std::string::npos; p = soll.find("5\nN", p + 3))
        soll.replace(p, 3, "5 N");
    pruefe(soll.size() / 2);
    ASSERT_TRUE(t.Rueckgaengig());
    soll = vorher;
    pruefe(soll.size() / 2);
    EXPECT_EQ(t.Zeichen(), soll);
}

// Paragraphs of a text with formats counted on from a known one are those counted from the
// start, also beyond the end.
TEST(EditorText, ParagraphOfAPositionFromAKnownParagraph)
{
    ve::TRichText brief;
    for (const char* zeile : {"eins", "", "drei", "vier und mehr"})
        brief.Absaetze.push_back({{{zeile, {}}}});
    ve::TNotizText t;
    t.SetzeRichText(brief);
    for (int ab = 0; ab < 4; ++ab)
        for (int p = t.AbsatzAnfang(ab); p <= t.Laenge() + 2; ++p) {
            SCOPED_TRACE(std::to_string(ab) + " " + std::to_string(p));
            EXPECT_EQ(t.AbsatzBei(p, ab, t.AbsatzAnfang(ab)), t.AbsatzBei(p));
        }
}

// Find with and without case and whole words, for search texts at the start, at the end, inside
// words, overlapping themselves and beyond ASCII: every match, in order, is the one a plain
// search of the same rule gives.
TEST(EditorText, FindGivesEveryMatchInOrderForEveryOption)
{
    const std::string text = "Grosse GROSSE gro\xDF" "e aaaa a_aa \xC4rger \xE4rger N10 G01 X10 X100 X10\nX10";
    const auto klein = [](unsigned char c) -> unsigned char {
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            return static_cast<unsigned char>(c + 0x20);
        return c;
    };
    const auto wort = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0xC0; };
    // every start of `such` under the rule, a whole-word match free on both sides
    const auto erwartet = [&](const std::string& such, const ve::TSuchOptionen& o) {
        std::vector<int> stellen;
        for (std::size_t p = 0; p + such.size() <= text.size(); ++p) {
            bool gleich = true;
            for (std::size_t i = 0; i < such.size() && gleich; ++i) {
                const auto a = static_cast<unsigned char>(text[p + i]), b = static_cast<unsigned char>(such[i]);
                gleich = o.GrossKlein ? a == b : klein(a) == klein(b);
            }
            const std::size_t e = p + such.size();
            if (gleich && (!o.GanzesWort || ((p == 0 || !wort(static_cast<unsigned char>(text[p - 1]))) &&
                                              (e >= text.size() || !wort(static_cast<unsigned char>(text[e]))))))
                stellen.push_back(static_cast<int>(p));
        }
        return stellen;
    };
    ve::TNotizText t;
    t.SetzeKlartext(text);
    for (const std::string& such : std::vector<std::string>{"grosse", "GROSSE", "aa", "a", "X10", "x10", "\xE4rger", "g",
                                                           "\nX", "X10\nX10", "0\nX10", std::string(80, 'a')})
        for (const bool gross : {false, true})
            for (const bool ganz : {false, true}) {
                SCOPED_TRACE(such + (gross ? " case" : "") + (ganz ? " word" : ""));
                ve::TSuchOptionen o;
                o.GrossKlein = gross;
                o.GanzesWort = ganz;
                std::vector<int> gefunden;
                for (auto f = t.Finde(such, 0, o); f; f = t.Finde(such, f->Position + 1, o)) {
                    EXPECT_EQ(f->Laenge, static_cast<int>(such.size()));
                    gefunden.push_back(f->Position);
                }
                EXPECT_EQ(gefunden, erwartet(such, o));
            }
}

// "Alle ersetzen" over a long plain text: over most of it the text is made anew and the one
// undo brings the old one back whole; a match near the top is replaced in its place and
// undone there.
TEST(EditorText, ReplaceAllOverMostOfALongTextIsUndoneWhole)
{
    std::string programm;
    for (int i = 0; i < 20000; ++i)
        programm += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i % 500) + ".5 F1200\n";
    const auto ersetzt = [](std::string s, const std::string& such, const std::string& ersatz) {
        for (std::size_t p = s.find(such); p != std::string::npos; p = s.find(such, p + ersatz.size()))
            s.replace(p, such.size(), ersatz);
        return s;
    };
    const struct {
        const char* was;
        const char* such;
        const char* ersatz;
        bool ganz;
    } faelle[] = {
        {"every line, longer", "F1200", "F12000", true},
        {"every line, shorter", "F1200", "F1", true},
        {"one line near the top", "N10 G01", "N10 G02", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ve::TNotizText t;
        t.SetzeKlartext(programm);
        std::vector<int> stellen;
        const int anzahl = t.ErsetzeAlle(fall.such, fall.ersatz, 0, {}, &stellen);
        const std::string soll = ersetzt(programm, fall.such, fall.ersatz);
        EXPECT_EQ(t.Klartext(), soll);
        ASSERT_EQ(static_cast<int>(stellen.size()), anzahl);
        EXPECT_EQ(soll.substr(static_cast<std::size_t>(stellen.back()), std::strlen(fall.ersatz)), fall.ersatz);
        // typing goes on in the new text
        t.Geaendert(3, 0, "7");
        EXPECT_EQ(t.Zeichen(), soll.substr(0, 3) + "7" + soll.substr(3));
        // the typing is the undo step now; the replace before it is undone with a new one
        ASSERT_TRUE(t.Rueckgaengig());
        EXPECT_EQ(t.Zeichen(), soll);
        ASSERT_EQ(t.ErsetzeAlle(fall.ersatz, "#", 0, {}), anzahl);
        const auto zurueck = t.Rueckgaengig();
        ASSERT_TRUE(zurueck);
        EXPECT_EQ(zurueck->Ganz, fall.ganz);
        EXPECT_EQ(zurueck->Klartext.empty(), fall.ganz);
        EXPECT_EQ(t.Klartext(), soll);
        EXPECT_FALSE(t.KannRueckgaengig());
    }
}

// The changed flag: a text opened or saved is not changed; every change of its characters (by
// the window, a replace, an undo) or of its formats makes it changed, also when it is taken back
// by hand; a change the window reports that leaves the characters as they are does not.
TEST(EditorText, TheChangedFlagFollowsEveryChangeOfTheText)
{
    TempFolder ordner;
    const fs::path datei = ordner.write("P.NC", "N10 G01 X5\r\nN20 M30\r\n");
    ve::TNotizDokument dok;
    EXPECT_FALSE(dok.Geaendert());
    dok.Oeffne(datei);
    EXPECT_FALSE(dok.Geaendert());
    ve::TNotizText& t = dok.Text();
    // a paragraph format of a plain text: the window reports its characters as they are
    t.Geaendert(0, 10, "N10 G01 X5");
    EXPECT_FALSE(dok.Geaendert());
    t.Geaendert(3, 0, "0");
    EXPECT_TRUE(dok.Geaendert());
    t.Geaendert(3, 1, "");
    EXPECT_TRUE(dok.Geaendert()) << "taken back by hand, still a change";
    ASSERT_FALSE(dok.Speichere());
    EXPECT_FALSE(dok.Geaendert());
    EXPECT_EQ(t.ErsetzeAlle("nichts", "x", 0, {}), 0);
    EXPECT_FALSE(dok.Geaendert());
    EXPECT_EQ(t.ErsetzeAlle("G01", "G00", 0, {}), 1);
    EXPECT_TRUE(dok.Geaendert());
    ASSERT_FALSE(dok.Speichere());
    ASSERT_TRUE(t.Rueckgaengig());
    EXPECT_TRUE(dok.Geaendert()) << "the undo after the save differs from the file";
    dok.MarkiereGesichert();
    EXPECT_FALSE(dok.Geaendert());

    // a text with formats: a format alone is a change
    ve::TRichText brief;
    brief.Absaetze.push_back({{{"Lieber Kunde", {}}}});
    dok.Neu();
    EXPECT_FALSE(dok.Geaendert());
    t.SetzeRichText(brief);
    dok.MarkiereGesichert();
    t.AbsaetzeGeaendert(0, 0, brief.Absaetze);
    EXPECT_FALSE(dok.Geaendert());
    ve::TAbsatz fett = brief.Absaetze[0];
    fett.Laeufe[0].Format = Fett();
    t.AbsaetzeGeaendert(0, 0, {fett});
    EXPECT_TRUE(dok.Geaendert());
}

// A part of a text: the characters between two positions, paragraphs cut at both ends keeping
// their runs' formats, alignment and bullets; a plain text in the format given.
TEST(EditorText, APartOfATextKeepsItsFormats)
{
    ve::TRichText brief;
    brief.Absaetze.push_back({{{"Lieber ", {}}, {"Kunde", Fett()}, {",", {}}}});
    brief.Absaetze.push_back({{{"zweite Zeile", {}}}, ve::TAusrichtung::Zentriert, true});
    brief.Absaetze.push_back({{{"Ende", Fett()}}});
    ve::TNotizText t;
    t.SetzeRichText(brief);
    const ve::TRichText teil = t.Teil(9, 20, {});
    ASSERT_EQ(teil.Absaetze.size(), 2u);
    ASSERT_EQ(teil.Absaetze[0].Laeufe.size(), 2u);
    EXPECT_EQ(teil.Absaetze[0].Laeufe[0].Text, "nde");
    EXPECT_TRUE(teil.Absaetze[0].Laeufe[0].Format.Fett);
    EXPECT_EQ(teil.Absaetze[0].Laeufe[1].Text, ",");
    EXPECT_EQ(teil.Absaetze[1].Laeufe[0].Text, "zweite");
    EXPECT_EQ(teil.Absaetze[1].Ausrichtung, ve::TAusrichtung::Zentriert);
    EXPECT_TRUE(teil.Absaetze[1].Aufzaehlung);
    EXPECT_EQ(t.Teil(0, t.Laenge(), {}), brief);
    EXPECT_EQ(t.Teil(5, 5, {}).Klartext("\n"), "");

    ve::TNotizText klar;
    klar.SetzeKlartext("N10 G01\nN20 M30\n");
    EXPECT_EQ(klar.Teil(4, 11, Fett()), ve::AusKlartext("G01\nN20", Fett()));
}

#include "platform/spell_check.h"
#include "platform/spell_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <tuple>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace veltocam::platform;

namespace {

// A text control and a dialog that answer from a script and write down what they were asked.
struct SkriptPartner : TPruefPartner {
    std::string Inhalt;
    std::deque<std::pair<TPruefAntwort, std::string>> Antworten; // answer, replacement
    std::vector<std::string> Gefragt;                              // "W:" word / "G:" word
    int EscapeNachWorten = -1;                                     // -1: never
    int Worte = 0;

    explicit SkriptPartner(std::string text) : Inhalt(std::move(text)) {}

    std::string Text() override { return Inhalt; }
    void Waehle(std::size_t Start, std::size_t Laenge) override
    {
        EXPECT_LE(Start + Laenge, Inhalt.size());
    }
    void Ersetze(std::size_t Start, std::size_t Laenge, const std::string& Neu) override
    {
        Inhalt.replace(Start, Laenge, Neu);
    }
    TPruefAntwort Antwort(std::string& Ersatz)
    {
        if (Antworten.empty())
            return TPruefAntwort::Ignorieren;
        auto [antwort, ersatz] = Antworten.front();
        Antworten.pop_front();
        if (!ersatz.empty())
            Ersatz = ersatz;
        return antwort;
    }
    TPruefAntwort FrageWort(const std::string& Wort, std::string& Ersatz) override
    {
        Gefragt.push_back("W:" + Wort);
        return Antwort(Ersatz);
    }
    TPruefAntwort FrageGrossschreibung(const std::string& Wort, std::string& Ersatz) override
    {
        Gefragt.push_back("G:" + Wort + ">" + Ersatz);
        return Antwort(Ersatz);
    }
    bool AbbruchGewuenscht() override { return ++Worte == EscapeNachWorten; }
};

// Every word is right except those listed.
auto FalschSind(std::set<std::string> falsch)
{
    return [falsch = std::move(falsch)](std::string_view w) { return !falsch.count(std::string(w)); };
}

using Fragen = std::vector<std::string>;

} // namespace

TEST(RechtschreibLauf, GermanSentenceWithTheRealDictionary)
{
    const TRechtschreibWoerterbuch de("de_DE");
    SkriptPartner p("(Hallo welt. das ist gut)");
    p.Antworten = {{TPruefAntwort::Aendern, "Welt."}, {TPruefAntwort::Aendern, ""}};
    TPruefWortlisten listen;
    const auto richtig = [&](std::string_view w) { return de.PruefeSchreibung(w); };
    EXPECT_EQ(PruefeBereich(p, richtig, listen, 0, p.Inhalt.size(), true), TPruefErgebnis::Beendet);
    // "Hallo" opens the text with a capital; "das" opens the second sentence and is offered as "Das"
    EXPECT_EQ(p.Gefragt, (Fragen{"W:welt.", "G:das>Das"}));
    EXPECT_EQ(p.Inhalt, "(Hallo Welt. Das ist gut)");
}

TEST(RechtschreibLauf, CapitalCheckAtSentenceStarts)
{
    struct Fall {
        std::string Text;
        bool GrossAmAnfang;
        Fragen Erwartet;
    };
    const Fall faelle[] = {
        {"das ist gut", true, {"G:das>Das"}},
        {"das ist gut", false, {}}, // a selection: the first word is not asked about
        {"Ja. nein! so? ja", true, {"G:nein!>Nein!", "G:so?>So?", "G:ja>Ja"}},
        {"\xE4rger ist da", true, {"G:\xE4rger>\xE4rger"}}, // the umlaut is asked about but stays
        {"1. punkt", true, {"G:punkt>Punkt"}},
        {"Ende.", true, {}},
    };
    for (const auto& f : faelle) {
        SkriptPartner p(f.Text);
        TPruefWortlisten listen;
        EXPECT_EQ(PruefeBereich(p, FalschSind({}), listen, 0, f.Text.size(), f.GrossAmAnfang), TPruefErgebnis::Beendet);
        EXPECT_EQ(p.Gefragt, f.Erwartet) << f.Text;
        EXPECT_EQ(p.Inhalt, f.Text) << "ignored answers keep the text";
    }
}

TEST(RechtschreibLauf, ChangeAllAndIgnoreAllAskOnce)
{
    SkriptPartner p("teh x teh y teh ab ab");
    p.Antworten = {{TPruefAntwort::AlleAendern, "the"}, {TPruefAntwort::AlleIgnorieren, ""}};
    TPruefWortlisten listen;
    EXPECT_EQ(PruefeBereich(p, FalschSind({"teh", "ab"}), listen, 0, 100, false), TPruefErgebnis::Beendet);
    EXPECT_EQ(p.Gefragt, (Fragen{"W:teh", "W:ab"}));
    EXPECT_EQ(p.Inhalt, "the x the y the ab ab");

    // the lists stay with the control: a second check asks nothing, also for the same words in
    // other letter case (umlauts too), which take the replacement as it was given
    SkriptPartner wieder("ab teh AB Teh TEH");
    EXPECT_EQ(PruefeBereich(wieder, FalschSind({"teh", "ab", "AB", "Teh", "TEH"}), listen, 0, 100, false),
              TPruefErgebnis::Beendet);
    EXPECT_TRUE(wieder.Gefragt.empty());
    EXPECT_EQ(wieder.Inhalt, "ab the AB the the");
    SkriptPartner umlaut("gr\xF6\xDF" "e");
    umlaut.Antworten = {{TPruefAntwort::AlleIgnorieren, ""}};
    PruefeBereich(umlaut, FalschSind({"gr\xF6\xDF" "e", "GR\xD6\xDF" "E"}), listen, 0, 100, false);
    SkriptPartner umlautGross("GR\xD6\xDF" "E");
    PruefeBereich(umlautGross, FalschSind({"gr\xF6\xDF" "e", "GR\xD6\xDF" "E"}), listen, 0, 100, false);
    EXPECT_TRUE(umlautGross.Gefragt.empty());

    // another control empties them
    listen.Leeren();
    SkriptPartner anders("teh");
    PruefeBereich(anders, FalschSind({"teh"}), listen, 0, 100, false);
    EXPECT_EQ(anders.Gefragt, (Fragen{"W:teh"}));
}

TEST(RechtschreibLauf, ReplacementsMoveTheRangeEnd)
{
    // the range holds "ab cd"; a longer and a shorter replacement keep it on those two words
    for (const std::string neu : {"abcdefgh", "a"}) {
        SkriptPartner p("ab cd ef");
        p.Antworten = {{TPruefAntwort::Aendern, neu}, {TPruefAntwort::Aendern, "CD"}};
        TPruefWortlisten listen;
        EXPECT_EQ(PruefeBereich(p, FalschSind({"ab", "cd", "ef"}), listen, 0, 5, false), TPruefErgebnis::Beendet);
        EXPECT_EQ(p.Gefragt, (Fragen{"W:ab", "W:cd"})) << neu;
        EXPECT_EQ(p.Inhalt, neu + " CD ef");
    }
    // a range in the middle of the text
    SkriptPartner mitte("eins zwei drei");
    TPruefWortlisten listen;
    PruefeBereich(mitte, FalschSind({"eins", "zwei", "drei"}), listen, 5, 9, false);
    EXPECT_EQ(mitte.Gefragt, (Fragen{"W:zwei"}));
}

TEST(RechtschreibLauf, StopsKeepWhatWasChanged)
{
    TPruefWortlisten listen;
    SkriptPartner abbruch("aa bb cc");
    abbruch.Antworten = {{TPruefAntwort::Aendern, "AA"}, {TPruefAntwort::Abbrechen, ""}};
    EXPECT_EQ(PruefeBereich(abbruch, FalschSind({"aa", "bb", "cc"}), listen, 0, 100, false), TPruefErgebnis::Abgebrochen);
    EXPECT_EQ(abbruch.Gefragt, (Fragen{"W:aa", "W:bb"}));
    EXPECT_EQ(abbruch.Inhalt, "AA bb cc");

    SkriptPartner gross("aa. bb cc");
    gross.Antworten = {{TPruefAntwort::Abbrechen, ""}};
    EXPECT_EQ(PruefeBereich(gross, FalschSind({}), listen, 0, 100, false), TPruefErgebnis::Abgebrochen);
    EXPECT_EQ(gross.Gefragt, (Fragen{"G:bb>Bb"}));

    // Escape held: the check stops after the current word
    SkriptPartner escape("aa bb cc");
    escape.EscapeNachWorten = 2;
    EXPECT_EQ(PruefeBereich(escape, FalschSind({"aa", "bb", "cc"}), listen, 0, 100, false), TPruefErgebnis::Escape);
    EXPECT_EQ(escape.Gefragt, (Fragen{"W:aa", "W:bb"}));

    // an empty replacement deletes the word and the check goes on
    SkriptPartner leer("xx yy");
    listen.Leeren();
    listen.AlleAendernVon = {"xx"};
    listen.AlleAendernNach = {""};
    EXPECT_EQ(PruefeBereich(leer, FalschSind({"yy"}), listen, 0, 100, false), TPruefErgebnis::Beendet);
    EXPECT_EQ(leer.Inhalt, " yy");
    EXPECT_EQ(leer.Gefragt, (Fragen{"W:yy"}));
}

namespace {

// A partner that counts how often the check reads the text and selects, and where it selected last.
struct ZaehlPartner : SkriptPartner {
    using SkriptPartner::SkriptPartner;
    int Gelesen = 0;
    int Gewaehlt = 0;
    std::pair<std::size_t, std::size_t> Wahl{0, 0};
    std::string Text() override
    {
        ++Gelesen;
        return SkriptPartner::Text();
    }
    void Waehle(std::size_t Start, std::size_t Laenge) override
    {
        SkriptPartner::Waehle(Start, Laenge);
        ++Gewaehlt;
        Wahl = {Start, Laenge};
    }
};

} // namespace

// A long program whose words are all right: the check reads the text once and selects only
// the last word (it is shown when the check ends), whatever the length; so it takes time in
// proportion to the text.
TEST(RechtschreibLauf, ALongTextIsReadOnceAndOnlyTheLastWordSelected)
{
    std::string programm;
    for (int i = 0; i < 20000; ++i)
        programm += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i % 500) + ".5 F1200\n";
    ZaehlPartner p(programm);
    TPruefWortlisten listen;
    EXPECT_EQ(PruefeBereich(p, FalschSind({}), listen, 0, programm.size(), true), TPruefErgebnis::Beendet);
    EXPECT_EQ(p.Gelesen, 1);
    EXPECT_EQ(p.Gewaehlt, 1);
    EXPECT_EQ(p.Wahl, std::make_pair(programm.size() - 6, std::size_t{5})) << "the last word, F1200";
    EXPECT_TRUE(p.Gefragt.empty());
}

// The check in steps of any size asks the same, changes the same and ends on the same word as
// the check in one go, also where replacements of another length move the rest of the text
// and the range end; every word put to the user ends a step.
TEST(RechtschreibLauf, StepsOfAnySizeCheckAsInOneGo)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += i % 7 == 0 ? "teh " : i % 11 == 0 ? "wrod. " : i % 13 == 0 ? "xx, " : "gut ";
    const std::size_t ende = text.size() - 40;
    const auto laufe = [&](std::size_t schritt, int& schritte) {
        ZaehlPartner p(text);
        // "teh" changed everywhere to a longer word, "wrod." once to a shorter one, the
        // capitals refused, "xx," ignored everywhere
        p.Antworten = {{TPruefAntwort::AlleAendern, "thehe"}, {TPruefAntwort::Aendern, "w."},
                       {TPruefAntwort::Ignorieren, ""}, {TPruefAntwort::AlleIgnorieren, ""}};
        TPruefWortlisten listen;
        TBereichsPruefung pruefung(p, FalschSind({"teh", "wrod.", "xx,"}), listen, 4, ende, false);
        std::optional<TPruefErgebnis> ergebnis;
        const std::size_t fragenVorher = p.Gefragt.size();
        for (schritte = 0; !ergebnis; ++schritte) {
            const std::size_t vorher = p.Gefragt.size();
            ergebnis = pruefung.Weiter(schritt);
            EXPECT_LE(p.Gefragt.size(), vorher + 1) << "one word put to the user a step";
        }
        EXPECT_EQ(*ergebnis, TPruefErgebnis::Beendet);
        EXPECT_GT(p.Gefragt.size(), fragenVorher);
        EXPECT_DOUBLE_EQ(pruefung.Anteil(), 1.0);
        return std::make_tuple(p.Inhalt, p.Gefragt, p.Wahl);
    };
    int schritte = 0;
    const auto inEinem = laufe(std::size_t{1} << 30, schritte);
    const int fragen = static_cast<int>(std::get<1>(inEinem).size());
    EXPECT_EQ(schritte, fragen + 1) << "a step for each word asked and one for the rest";
    for (const std::size_t schritt : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{64}}) {
        SCOPED_TRACE(schritt);
        EXPECT_EQ(laufe(schritt, schritte), inEinem);
        EXPECT_GT(schritte, fragen + 1);
    }
    // the check as it went: "teh" and "wrod." asked once each, the range end moved with them
    const auto& [inhalt, gefragt, wahl] = inEinem;
    EXPECT_EQ(std::count(gefragt.begin(), gefragt.end(), "W:teh"), 1);
    EXPECT_EQ(inhalt.substr(0, 4), "teh ") << "before the range";
    const std::string bereich = inhalt.substr(4, inhalt.size() - 40 - 4);
    EXPECT_EQ(bereich.find("teh "), std::string::npos);
    EXPECT_NE(bereich.find("thehe "), std::string::npos);
    EXPECT_EQ(inhalt.substr(inhalt.size() - 40), text.substr(text.size() - 40)) << "behind the range";
    // the last word of the range is selected: only blanks behind it up to the range end
    ASSERT_LE(wahl.first + wahl.second, inhalt.size() - 40);
    EXPECT_EQ(inhalt.substr(wahl.first + wahl.second, inhalt.size() - 40 - wahl.first - wahl.second).find_first_not_of(' '),
              std::string::npos);
    EXPECT_EQ(inhalt[wahl.first - 1], ' ') << "a whole word";
}

// Stopped between two steps, the check keeps what was changed and shows the last word checked;
// it asks nothing more.
TEST(RechtschreibLauf, StoppedBetweenStepsKeepsTheChanges)
{
    ZaehlPartner p("aa bb cc dd");
    p.Antworten = {{TPruefAntwort::Aendern, "AAAA"}};
    TPruefWortlisten listen;
    TBereichsPruefung pruefung(p, FalschSind({"aa", "cc"}), listen, 0, 100, false);
    EXPECT_FALSE(pruefung.Weiter(100)) << "the word asked ends the step";
    EXPECT_FALSE(pruefung.Weiter(1)) << "bb";
    EXPECT_EQ(pruefung.Anhalten(), TPruefErgebnis::Escape);
    EXPECT_EQ(p.Inhalt, "AAAA bb cc dd");
    EXPECT_EQ(p.Gefragt, (Fragen{"W:aa"}));
    EXPECT_EQ(p.Wahl, std::make_pair(std::size_t{5}, std::size_t{2})) << "bb, behind the longer replacement";
    EXPECT_EQ(pruefung.Weiter(100), TPruefErgebnis::Escape) << "a stopped check stays stopped";
    EXPECT_EQ(p.Gefragt.size(), 1u);
}

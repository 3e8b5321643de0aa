#include "platform/spell_check.h"
#include "platform/spell_run.h"

#include <gtest/gtest.h>

#include <deque>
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

    // the lists stay with the control: a second check asks nothing
    SkriptPartner wieder("ab teh");
    EXPECT_EQ(PruefeBereich(wieder, FalschSind({"teh", "ab"}), listen, 0, 100, false), TPruefErgebnis::Beendet);
    EXPECT_TRUE(wieder.Gefragt.empty());
    EXPECT_EQ(wieder.Inhalt, "ab the");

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

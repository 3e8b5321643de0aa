/*
 * Pins down how text is cut into words for the spell check and how those words are judged against
 * a dictionary. AlleWorte drives NaechstesPruefWort over a range by feeding the end of each word
 * back as the next start, so the cutting tests compare whole sequences of words. The dictionary
 * tests pass words with their punctuation still attached, as the cutter delivers them, and in
 * single-byte text. They load the real de_DE and en_US dictionaries, so these must be present
 * where TRechtschreibWoerterbuch looks by default.
 */
#include "platform/language_texts.h"
#include "platform/spell_check.h"
#include "platform/spell_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace veltocam::platform;

namespace {

// Every word of Text[Ab, Ende) as the spell check visits them.
std::vector<std::string> AlleWorte(std::string_view Text, std::size_t Ab = 0, std::size_t Ende = std::string_view::npos)
{
    std::vector<std::string> worte;
    while (auto wort = NaechstesPruefWort(Text, Ab, Ende)) {
        worte.emplace_back(Text.substr(wort->Start, wort->Laenge));
        // The next search starts where this word ended. The loop relies on words that are never
        // empty, for a word of length 0 would be found again without end.
        Ab = wort->Ende();
    }
    return worte;
}

using Worte = std::vector<std::string>;

} // namespace

TEST(RechtschreibWorte, CutsAsTheCheckVisitsThem)
{
    struct Fall {
        std::string Text;
        Worte Erwartet;
    };
    const Fall faelle[] = {
        // "(" is skipped, ")" ends a word, punctuation stays with its word; the closing
        // parenthesis left over is a word of its own
        {"(Hallo welt. das ist gut)", {"Hallo", "welt.", "das", "ist", "gut", ")"}},
        {"gut, sehr gut; ja!", {"gut,", "sehr", "gut;", "ja!"}},
        {"\tA\r\nB  C\n", {"A", "B", "C"}},
        // quotes end a word and are skipped before the next; closing brackets are not
        {"\"zitiert\" 'auch' [x] {y}", {"zitiert", "auch", "x", "]", "y", "}"}},
        // the acute accent only before a word; the backtick only after one
        {"\xB4wort `a`b", {"wort", "`a", "`b"}},
        {"x-y/z", {"x-y/z"}},
        {"  ( [ {  ", {}},
        {"", {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(AlleWorte(f.Text), f.Erwartet) << f.Text;
}

TEST(RechtschreibWorte, RangeLimitsTheWords)
{
    const std::string text = "eins zwei drei";
    // from the middle of a word on, the rest of it is a word
    EXPECT_EQ(AlleWorte(text, 6), (Worte{"wei", "drei"}));
    // the range end cuts a word; a range end past the text is the text's end
    EXPECT_EQ(AlleWorte(text, 0, 7), (Worte{"eins", "zw"}));
    EXPECT_EQ(AlleWorte(text, 5, 100), (Worte{"zwei", "drei"}));
    // The range [4, 5) holds nothing but the blank between "eins" and "zwei".
    EXPECT_EQ(NaechstesPruefWort(text, 4, 5), std::nullopt);
    // A start behind the end of the text (14 characters) gives no word and no error.
    EXPECT_EQ(NaechstesPruefWort(text, 20, 30), std::nullopt);
    // An empty range gives no word, even though position 3 is the last letter of "eins".
    EXPECT_EQ(NaechstesPruefWort(text, 3, 3), std::nullopt);
    EXPECT_EQ(NaechstesPruefWort(text, 5, 14), (TPruefWort{5, 4}));
}

TEST(RechtschreibWorte, SentenceEndsAndCapitalStart)
{
    EXPECT_TRUE(EndetSatz("welt."));
    EXPECT_TRUE(EndetSatz("ja!"));
    EXPECT_TRUE(EndetSatz("wie?"));
    EXPECT_FALSE(EndetSatz("gut,"));
    // The full stop stands inside the word and not at its end, so no sentence ends here.
    EXPECT_FALSE(EndetSatz("z.B"));
    EXPECT_FALSE(EndetSatz(""));

    EXPECT_TRUE(BrauchtGrossAnfang("das"));
    EXPECT_TRUE(BrauchtGrossAnfang("\xE4rger")); // ärger
    EXPECT_TRUE(BrauchtGrossAnfang("\xF6l"));    // öl
    // The literal is split because a hex escape takes in all hex digits that follow, and b and e
    // are hex digits.
    EXPECT_TRUE(BrauchtGrossAnfang("\xFC" "ber")); // über
    EXPECT_FALSE(BrauchtGrossAnfang("Das"));
    EXPECT_FALSE(BrauchtGrossAnfang("\xE9t\xE9")); // été: only the German umlauts
    EXPECT_FALSE(BrauchtGrossAnfang("1a"));
    EXPECT_FALSE(BrauchtGrossAnfang(""));

    EXPECT_EQ(MitGrossAnfang("das"), "Das");
    EXPECT_EQ(MitGrossAnfang("welt."), "Welt.");
    // So a word can need a capital by BrauchtGrossAnfang and still come back unchanged from here;
    // a caller must not take a changed word for granted.
    EXPECT_EQ(MitGrossAnfang("\xE4rger"), "\xE4rger"); // the umlauts stay
    EXPECT_EQ(MitGrossAnfang("Das"), "Das");
    EXPECT_EQ(MitGrossAnfang(""), "");
}

TEST(Rechtschreibung, DictionaryByLanguage)
{
    EXPECT_EQ(WoerterbuchFuerSprache(SpracheDeutsch), "de_DE");
    EXPECT_EQ(WoerterbuchFuerSprache(SpracheEnglisch), "en_US");
    EXPECT_EQ(WoerterbuchFuerSprache(0), "de_DE");
}

TEST(Rechtschreibung, GermanWordsAsTheCheckCutsThem)
{
    const TRechtschreibWoerterbuch de("de_DE");
    struct Fall {
        const char* Wort;
        bool Richtig;
    };
    // Punctuation cannot simply be cut off before the lookup: "gut," is right in spite of its
    // comma, but "usw." is right only with its full stop, as "usw" alone is wrong. Punctuation
    // without any letters counts as right.
    const Fall faelle[] = {
        {"Hallo", true}, {"welt.", false}, {"Welt.", true}, {"das", true}, {"gut,", true}, {"gut;", true},
        {"ist", true}, {")", true}, {",", true}, {"-", true},
        {"Stra\xDF" "e", true}, {"Strasse", false}, {"Werkst\xFC" "ck", true}, {"\xE4rger", true},
        {"usw.", true}, {"z.B.", true}, {"usw", false},
        // capitals only, digits and numbers are never doubted
        {"CNC", true}, {"XYZQ", true}, {"G01", true}, {"1.5", true}, {"10mm", true},
        {"Qwertzuiop", false}, {"wELT", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(de.PruefeSchreibung(f.Wort), f.Richtig) << f.Wort;
}

TEST(Rechtschreibung, SuggestionsKeepThePunctuation)
{
    const TRechtschreibWoerterbuch de("de_DE");
    EXPECT_EQ(de.Name(), "de_DE");

    const auto welt = de.Vorschlaege("welt.");
    // The word exists with a capital, so it is reported as a capitalisation error and not as an
    // unknown word.
    EXPECT_EQ(welt.Art, TSchreibFehlerArt::Grossschreibung);
    ASSERT_FALSE(welt.Namen.empty());
    EXPECT_EQ(welt.Namen.front(), "Welt.");
    for (const auto& name : welt.Namen)
        EXPECT_EQ(name.back(), '.') << name;
    // The capitalised form leads the list and must not turn up a second time further down.
    EXPECT_EQ(std::count(welt.Namen.begin(), welt.Namen.end(), "Welt."), 1);

    // suggestions come back in the code page
    const auto strasse = de.Vorschlaege("Strasse,");
    EXPECT_EQ(strasse.Art, TSchreibFehlerArt::UnbekanntesWort);
    // The comma is put back behind the suggestion. Any place in the list will do, because the
    // order is not what is tested here.
    EXPECT_NE(std::find(strasse.Namen.begin(), strasse.Namen.end(), "Stra\xDF" "e,"), strasse.Namen.end());

    const auto richtig = de.Vorschlaege("Hallo");
    EXPECT_EQ(richtig.Art, TSchreibFehlerArt::Richtig);
    EXPECT_TRUE(richtig.Namen.empty());
    EXPECT_EQ(de.Vorschlaege("CNC").Art, TSchreibFehlerArt::Richtig);

    const auto unsinn = de.Vorschlaege("Xqzkvw");
    // The suggestions are left unchecked, since a dictionary may or may not find something similar
    // to a nonsense word.
    EXPECT_EQ(unsinn.Art, TSchreibFehlerArt::UnbekanntesWort);
}

TEST(Rechtschreibung, EnglishDictionary)
{
    const TRechtschreibWoerterbuch en(WoerterbuchFuerSprache(SpracheEnglisch));
    EXPECT_TRUE(en.PruefeSchreibung("world."));
    EXPECT_TRUE(en.PruefeSchreibung("Hello,"));
    // A correct German word is wrong here, which shows that the language really selects the
    // dictionary.
    EXPECT_FALSE(en.PruefeSchreibung("Werkzeug"));

    const auto wrold = en.Vorschlaege("wrold!");
    EXPECT_EQ(wrold.Art, TSchreibFehlerArt::UnbekanntesWort);
    EXPECT_NE(std::find(wrold.Namen.begin(), wrold.Namen.end(), "world!"), wrold.Namen.end());

    const auto paris = en.Vorschlaege("paris");
    EXPECT_EQ(paris.Art, TSchreibFehlerArt::Grossschreibung);
    ASSERT_FALSE(paris.Namen.empty());
    EXPECT_EQ(paris.Namen.front(), "Paris");
}

TEST(Rechtschreibung, MissingDictionaryIsAClearError)
{
    const auto ordner = std::filesystem::temp_directory_path() / "veltocam_rechtschreib_test";
    // A run that broke off earlier may have left yy_YY.aff behind, so the folder is emptied before
    // use.
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);

    // Returns the message of the RechtschreibFehler thrown by the constructor, or the marker
    // "(kein Fehler)" if the dictionary loads. An exception of another type is not caught and
    // fails the test.
    auto fehlerText = [](const std::string& name, const std::filesystem::path& wo) {
        try {
            TRechtschreibWoerterbuch wb(name, wo);
        } catch (const RechtschreibFehler& e) {
            return std::string(e.what());
        }
        return std::string("(kein Fehler)");
    };

    const std::string keins = fehlerText("xx_XX", ordner);
    EXPECT_NE(keins.find("xx_XX"), std::string::npos) << keins;
    EXPECT_NE(keins.find("xx_XX.aff"), std::string::npos) << keins;

    // the affix file alone is not enough
    std::ofstream(ordner / "yy_YY.aff") << "SET UTF-8\n";
    // The temporary stream was closed at the end of its statement, so the affix file is complete
    // on disk before the constructor looks for it.
    const std::string halb = fehlerText("yy_YY", ordner);
    EXPECT_NE(halb.find("yy_YY.dic"), std::string::npos) << halb;

    // Here the folder itself is missing, and the message must still name the dictionary.
    EXPECT_NE(fehlerText("de_DE", ordner / "fehlt").find("de_DE"), std::string::npos);
    // An empty name is refused even in the folder of the real dictionaries.
    EXPECT_NE(fehlerText("", HunspellOrdner), "(kein Fehler)");
    std::filesystem::remove_all(ordner);
}

/*
 * Checks the help pages in the source tree as plain text, without an HTML parser: anchors are
 * found by searching for the name attribute. The tests follow the context list to its pages,
 * compare the German pages with their English counterparts, and look at the wording of the nesting
 * section in both languages.
 */
#include <gtest/gtest.h>

#include "test_folders.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Every help context the program knows leads to a page that is there, and to an anchor that the
// page holds: a context pointing nowhere would open an empty help window.
TEST(HilfeSeiten, EveryContextLeadsToAPageAndAnchorThatExist)
{
    const std::filesystem::path hilfe = veltocam::testing::sourcePath("resources/help");
    std::ifstream kontexte(hilfe / "kontexte.txt");
    ASSERT_TRUE(kontexte.good());
    std::string zeile;
    int gelesen = 0;
    while (std::getline(kontexte, zeile)) {
        // Reading a line strips just the line feed, so with Windows line endings a carriage return
        // would stay on the page or anchor name.
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        if (zeile.empty() || zeile[0] == '#')
            continue;
        const std::size_t gleich = zeile.find('=');
        ASSERT_NE(gleich, std::string::npos) << zeile;
        std::string seite = zeile.substr(gleich + 1);
        std::string anker;
        // A target such as page.html#top is split into the file page.html and the anchor top;
        // without a # the anchor stays empty and the page alone is checked.
        if (const std::size_t raute = seite.find('#'); raute != std::string::npos) {
            anker = seite.substr(raute + 1);
            seite.resize(raute);
        }
        std::ifstream datei(hilfe / seite, std::ios::binary);
        ASSERT_TRUE(datei.good()) << zeile;
        std::ostringstream inhalt;
        inhalt << datei.rdbuf();
        if (!anker.empty()) {
            EXPECT_NE(inhalt.str().find("name=\"" + anker + "\""), std::string::npos) << zeile;
        }
        ++gelesen;
    }
    // Guards against a list that is empty or nearly so, with which the loop would pass without
    // checking much.
    EXPECT_GT(gelesen, 20);
}

// An English page answers every anchor of its German page, so a context opens the English page at
// the same topic.
TEST(HilfeSeiten, EnglishPagesHoldTheAnchorsOfTheirGermanPages)
{
    const std::filesystem::path hilfe = veltocam::testing::sourcePath("resources/help");
    const auto lies = [](const std::filesystem::path& datei) {
        std::ifstream ein(datei, std::ios::binary);
        std::ostringstream inhalt;
        inhalt << ein.rdbuf();
        return inhalt.str();
    };
    int paare = 0;
    for (const auto& eintrag : std::filesystem::directory_iterator(hilfe)) {
        const std::string name = eintrag.path().filename().string();
        const std::string endung = "_en.html";
        if (name.size() <= endung.size() || name.compare(name.size() - endung.size(), endung.size(), endung) != 0)
            continue;
        // For kontur_en.html the eight characters of the ending are cut off, leaving kontur, and
        // the German page is kontur.html.
        const std::filesystem::path deutsch = hilfe / (name.substr(0, name.size() - endung.size()) + ".html");
        ASSERT_TRUE(std::filesystem::exists(deutsch)) << name;
        const std::string de = lies(deutsch);
        const std::string en = lies(eintrag.path());
        for (std::size_t pos = de.find("name=\""); pos != std::string::npos; pos = de.find("name=\"", pos + 1)) {
            // The search starts six characters on, past name=" itself, so it finds the closing
            // quote and not the opening one.
            const std::size_t ende = de.find('"', pos + 6);
            // Both quotes are kept in the text searched for, so an anchor that merely begins with
            // the same letters does not count.
            const std::string anker = de.substr(pos, ende - pos + 1);
            EXPECT_NE(en.find(anker), std::string::npos) << name << " lacks " << anker;
        }
        ++paare;
    }
    EXPECT_GE(paare, 2);
}

// The help on nesting says what the program does: the selections of the current level are
// arranged, the other levels stay.
TEST(HilfeSeiten, NestingHelpNamesTheCurrentLevel)
{
    const std::filesystem::path hilfe = veltocam::testing::sourcePath("resources/help");
    const auto abschnitt = [&](const char* datei) {
        std::ifstream ein(hilfe / datei, std::ios::binary);
        std::ostringstream inhalt;
        inhalt << ein.rdbuf();
        const std::string text = inhalt.str();
        const std::size_t anfang = text.find("name=\"nesting\"");
        const std::size_t ende = text.find("<h2>", anfang);
        // The section runs from the anchor to the next h2 heading, or to the end of the page if
        // none follows, since substr clamps the length. A missing anchor gives an empty text.
        return anfang == std::string::npos ? std::string() : text.substr(anfang, ende - anfang);
    };
    const std::string de = abschnitt("kontur.html"), en = abschnitt("kontur_en.html");
    // These two searches also fail on an empty section, which the two checks for absent words
    // below would let through.
    EXPECT_NE(de.find("aktuellen Ebene"), std::string::npos) << de;
    EXPECT_NE(en.find("current level"), std::string::npos) << en;
    EXPECT_EQ(de.find("Objekte"), std::string::npos) << "the parts are not chosen on the objects page";
    EXPECT_EQ(en.find("Objects"), std::string::npos) << "the parts are not chosen on the objects page";
}

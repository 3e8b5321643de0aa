#include "platform/language_texts.h"

#include <gtest/gtest.h>
#include <map>

using namespace veltocam::platform;

namespace sprach_lookup_test {

class SprachLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetzeSprachResourceLader([this](const std::string& name) -> std::optional<std::string> {
            angefragt.push_back(name);
            auto it = resourcen.find(name);
            if (it == resourcen.end())
                return std::nullopt;
            return it->second;
        });
    }
    void TearDown() override
    {
        AktSprache = 1;
        SetzeSprachResourceLader({});
    }
    std::map<std::string, std::string> resourcen{
        {"HURCO_PAS", "Text3_DE='Warnung!'\r\nText3_EN='Warning!'\r\nText5_EN=''\n"
                      "Text6_EN='Gr\xC3\xB6\xC3\x9F" "e'\rText7_EN='A=B'"},
    };
    std::vector<std::string> angefragt;
};

} // namespace sprach_lookup_test

using namespace sprach_lookup_test;

TEST_F(SprachLookup, GermanIsTheCallersWording)
{
    EXPECT_EQ(GetSprachTextUnit("Hurco", 3, "Warnung!"), "Warnung!");
    EXPECT_TRUE(angefragt.empty());
}

TEST_F(SprachLookup, EnglishReadsTheResourceOnceAndConvertsUtf8)
{
    AktSprache = 2;
    EXPECT_EQ(GetSprachTextUnit("Hurco", 3, "Warnung!"), "Warning!");
    EXPECT_EQ(GetSprachTextUnit("Hurco", 5, "Achtung"), "Achtung");
    EXPECT_EQ(GetSprachTextUnit("Hurco", 6, "x"), "Gr\xF6\xDF" "e"); // Windows-1252 inside
    EXPECT_EQ(GetSprachTextUnit("Hurco", 7, "x"), "A=B");
    EXPECT_EQ(angefragt, std::vector<std::string>{"HURCO_PAS"});

    // no resource: the name counts as loaded, later lookups do not retry
    EXPECT_EQ(GetSprachTextName("Fenster", 1, "Eins"), "Eins");
    EXPECT_EQ(GetSprachTextName("Fenster", 2, "Zwei"), "Zwei");
    EXPECT_EQ(angefragt, (std::vector<std::string>{"HURCO_PAS", "FENSTER_PAS"}));
}

TEST(SprachName, FormNameOhneIndexDropsOnlyAnUnderscoreAndOneCharacter)
{
    EXPECT_EQ(FormNameOhneIndex("VELTOKontur_1"), "VELTOKontur");
    EXPECT_EQ(FormNameOhneIndex("VELTOKontur_12"), "VELTOKontur_12");
    EXPECT_EQ(FormNameOhneIndex("Doku_VAR"), "Doku_VAR");
    EXPECT_EQ(FormNameOhneIndex("_1"), "_1");
    EXPECT_EQ(FormNameOhneIndex("HauptF"), "HauptF");
}

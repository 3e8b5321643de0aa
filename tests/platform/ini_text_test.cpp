#include "platform/ini_text.h"

#include <gtest/gtest.h>

using namespace veltocam::platform;

TEST(LehrText, WrapsTextsWithProtectedCharactersAtEitherEnd)
{
    struct Fall { const char* text; LehrRegel regel; const char* gespeichert; };
    const Fall faelle[] = {
        {" Y", LehrRegel::BlankUndAnfuehrungszeichen, "LEHR YLEHR"},
        {" ", LehrRegel::BlankUndAnfuehrungszeichen, "LEHR LEHR"},
        {"; ", LehrRegel::BlankUndAnfuehrungszeichen, "LEHR; LEHR"},
        {"'a", LehrRegel::BlankUndAnfuehrungszeichen, "LEHR'aLEHR"},
        {"a\"", LehrRegel::BlankUndAnfuehrungszeichen, "LEHRa\"LEHR"},
        {"X", LehrRegel::BlankUndAnfuehrungszeichen, "X"},
        {"a b", LehrRegel::BlankUndAnfuehrungszeichen, "a b"},
        {"", LehrRegel::BlankUndAnfuehrungszeichen, ""},
        {"'a", LehrRegel::NurBlank, "'a"},
        {" Y", LehrRegel::NurBlank, "LEHR YLEHR"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(ErstelleIniTextmitLehrzeichen(f.text, f.regel), f.gespeichert) << f.text;
        EXPECT_EQ(GebeIniTextmitLehrzeichen(f.gespeichert), f.text) << f.text;
    }
}

TEST(LehrText, ReadingRemovesOnlyTheWrapperAtBothEnds)
{
    EXPECT_EQ(GebeIniTextmitLehrzeichen("Lehrstring"), " ");
    EXPECT_EQ(GebeIniTextmitLehrzeichen("LEHRGANG"), "LEHRGANG");
    EXPECT_EQ(GebeIniTextmitLehrzeichen("ABLEHRC"), "ABLEHRC");
    EXPECT_EQ(GebeIniTextmitLehrzeichen("LEHR"), "LEHR");
    EXPECT_EQ(GebeIniTextmitLehrzeichen("LEHRLEHR"), "");
    EXPECT_EQ(GebeIniTextmitLehrzeichen("LEHR LEHRGANG LEHR"), " LEHRGANG ");
    EXPECT_EQ(GebeIniTextmitLehrzeichen("lehr xlehr"), "lehr xlehr"); // the marker is case-sensitive
    EXPECT_EQ(GebeIniTextmitLehrzeichen("lehrstring"), "lehrstring");
}

TEST(LehrText, TextsThatLookWrappedStillRoundTrip)
{
    // Without a wrapper of their own these would lose their "LEHR" ends (or become a blank).
    for (const char* text : {"LEHRGANG LEHR", "LEHRLEHR", "Lehrstring", "LEHRxLEHR"}) {
        for (const LehrRegel regel : {LehrRegel::BlankUndAnfuehrungszeichen, LehrRegel::NurBlank}) {
            const std::string gespeichert = ErstelleIniTextmitLehrzeichen(text, regel);
            EXPECT_EQ(gespeichert, std::string("LEHR") + text + "LEHR");
            EXPECT_EQ(GebeIniTextmitLehrzeichen(gespeichert), text) << text;
        }
    }
    EXPECT_EQ(ErstelleIniTextmitLehrzeichen("LEHRGANG"), "LEHRGANG");  // reads back unchanged as it is
}

TEST(Zeilenumbruch, OneLineFormStoresCrAndLfAsD1AndD0)
{
    const std::string text = "a\r\nb";
    const std::string kodiert = ZeilenumbruchKodieren(text);
    EXPECT_EQ(kodiert, "a\xD1\xD0" "b");
    EXPECT_EQ(ZeilenumbruchDekodieren(kodiert), text);
    EXPECT_EQ(ZeilenumbruchDekodieren("x\xD0y"), "x\ny"); // bytes already in a text become breaks
    EXPECT_EQ(ZeilenumbruchEntfernen("a\r\nb\xD1\xD0" "c"), "a  b  c");
}

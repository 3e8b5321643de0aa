/*
 * Drives TTastenfeld the way its buttons would and compares the text it shows. Tippe turns a
 * string into single key calls on a keypad held by the caller, so a further call goes on from the
 * state the last one left. A table covers whole key sequences on new keypads; two more tests watch
 * Zwischen, Zahl1, OperatorZeile and Speicher between keys, along with refused input and errors.
 */
#include "texttools/calculator/solver/keypad.h"

#include <gtest/gtest.h>

#include <string>

using namespace veltocam::calculator;

namespace {
// Types a key sequence: digits and ".", operators + - x / M, "=" and "%".
std::string Tippe(TTastenfeld& t, const std::string& folge)
{
    for (char c : folge) {
        if ((c >= '0' && c <= '9') || c == '.')
            t.Zeichen(c);
        else if (c == '/')
            t.Operator(DivisionsZeichen);
        else if (c == '+' || c == '-' || c == 'x' || c == 'M')
            t.Operator(c);
        else if (c == '=')
            t.Ergebnis();
        else if (c == '%')
            t.Prozent();
    }
    return t.Anzeige;
}
} // namespace

TEST(Tastenfeld, KeySequences)
{
    // Operators chain from the left: 5+3x2 is (5+3)x2 = 16. M works on whole numbers and keeps the
    // sign of the first operand: 7-10 is -3, and -3 M 2 is -1, while 0.5 becomes 0 and ends in
    // Error. 200+10% shows the share, 20, not the sum 220. Index 3 gives two decimals, index 1
    // none.
    const struct {
        int stellen; // item index: 0 Auto
        const char* folge;
        const char* anzeige;
    } faelle[] = {
        {0, "5+3x2=", "16"},
        {0, "5+=", "5"},
        {0, "7M2.5=", "1"},
        {0, "7-10=M2=", "-1"},
        {0, "7M0.5=", "Error"},
        {0, "200+10%", "20"},
        {0, "5%", "0"},
        {3, "1/3=", "0.33"},
        {1, "6/3=", " 2"},
        {0, "1/3=", "0.333333333333333"},
        {0, "1/0=", "Error"},
        {0, "1/1000000=", "1E-6"},
        {0, "0.00001x1=", "0.00001"},
        {0, "1000000x1000000000=", "1E15"},
        {0, "2x0.5=", "1"},
        {0, "007", "007"},
        {0, "9999999999999999999M7=", "Error"}, // beyond the 64-bit range
        {0, "1234567890123456789M10=", "8"},    // the operand is a double: ...768
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.folge);
        TTastenfeld t;
        t.SetzeStellen(f.stellen);
        t.AllesLoeschen();
        EXPECT_EQ(Tippe(t, f.folge), f.anzeige);
    }
}

TEST(Tastenfeld, StateAfterResultAndLimits)
{
    TTastenfeld t;
    Tippe(t, "2+3=");
    EXPECT_EQ(t.Zahl1, "5");
    EXPECT_EQ(t.OperatorZeile, "=  ");
    t.Ergebnis(); // a second "=" changes nothing
    EXPECT_EQ(t.Anzeige, "5");
    EXPECT_EQ(Tippe(t, "x2="), "10"); // an operator goes on with the result
    EXPECT_EQ(Tippe(t, "4"), "4");    // a digit starts a new number
    EXPECT_EQ(t.OperatorZeile, "");

    TTastenfeld z;
    for (int i = 0; i < 19; ++i)
        EXPECT_TRUE(z.Zeichen('1'));
    // Nineteen digits fill the entry; one more is refused through the return value, without an
    // exception.
    EXPECT_FALSE(z.Zeichen('1'));
    TTastenfeld p;
    EXPECT_TRUE(p.Zeichen('.'));
    EXPECT_FALSE(p.Zeichen('.'));

    TTastenfeld m;
    Tippe(m, "7M2=");
    EXPECT_EQ(m.Zwischen, "7");
    EXPECT_EQ(m.Zahl1, "1");
}

TEST(Tastenfeld, FunctionsMemoryAndPlaces)
{
    TTastenfeld t;
    t.Vorzeichen();
    EXPECT_EQ(t.Anzeige, "-0");
    t.LetztesZeichenLoeschen();
    t.LetztesZeichenLoeschen();
    EXPECT_EQ(t.Anzeige, "");
    Tippe(t, "9");
    t.Wurzel();
    EXPECT_EQ(t.Anzeige, "3");
    t.Quadrat();
    EXPECT_EQ(t.Anzeige, "9");
    t.SpeicherPlus();
    t.SpeicherPlus();
    EXPECT_EQ(t.Speicher, "18");
    // 1/9 is taken off the stored 18. AllesLoeschen leaves Speicher alone, so reading it back must
    // put that same text into Zahl1.
    t.Kehrwert();
    t.SpeicherMinus();
    t.AllesLoeschen();
    t.SpeicherLesen();
    EXPECT_EQ(t.Zahl1, t.Speicher);
    // The recalled value is positive; negating it makes the root fail, and Error then withstands
    // the sign key.
    t.Vorzeichen();
    t.Wurzel();
    EXPECT_EQ(t.Anzeige, "Error");
    t.Vorzeichen();
    EXPECT_EQ(t.Anzeige, "Error");

    TTastenfeld w;
    Tippe(w, "1.95583");
    w.Waehrung1In2();
    EXPECT_EQ(w.Anzeige, "1");
    w.Waehrung2In1();
    EXPECT_EQ(w.Anzeige, "1.95583");
    // A zero factor has to throw before the display is touched.
    w.WEFaktor = 0;
    EXPECT_THROW(w.Waehrung1In2(), std::domain_error);
    EXPECT_EQ(w.Anzeige, "1.95583");

    TTastenfeld s;
    Tippe(s, "5+");
    s.AllesLoeschen();
    s.SetzeStellen(3);
    EXPECT_EQ(s.Zwischen, "0.00");
    EXPECT_EQ(s.Anzeige, "0.00");
    EXPECT_FALSE(s.Einfuegen("12a"));
    EXPECT_TRUE(s.Einfuegen("12.345"));
    EXPECT_EQ(s.Anzeige, "12.35");
    EXPECT_EQ(s.Zahl1, "12.35");
}

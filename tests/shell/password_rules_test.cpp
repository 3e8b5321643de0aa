/*
 * Checks the password rules without any window: the legacy sum, the salted hash, the prompt and
 * the change of passwords. A stored password holds a legacy sum or a hash and passes from the one
 * to the other at its first successful check. The prompt works on a state object that keeps the
 * rights and the wrong entries, so the order of calls within a test matters. A change is first
 * checked and then applied in a separate call.
 */
#include "shell/password_rules.h"

#include <gtest/gtest.h>

using namespace veltocam::shell;

TEST(PasswordRules, LegacySum)
{
    EXPECT_EQ(PasswortSumme(""), 0);
    // Each byte is multiplied by its position, counted from 1: 97 + 2 * 98 = 293.
    EXPECT_EQ(PasswortSumme("ab"), 1 * 'a' + 2 * 'b');
    // Bytes count as unsigned; read as a signed char, \xFF would add -1 instead of 255.
    EXPECT_EQ(PasswortSumme("\xFF"), 255);
}

TEST(PasswordRules, HashIsSaltedArgon2idAndChecksTheText)
{
    const std::string a = PasswortHashBilden("geheim");
    const std::string b = PasswortHashBilden("geheim");
    EXPECT_EQ(a.rfind("$argon2id$", 0), 0u);
    EXPECT_NE(a, b);  // salted
    EXPECT_TRUE(PasswortHashPasst(a, "geheim"));
    EXPECT_FALSE(PasswortHashPasst(a, "Geheim"));
    // An empty hash means that nothing is stored, and it must refuse instead of letting any text
    // in.
    EXPECT_FALSE(PasswortHashPasst("", "geheim"));
}

TEST(PasswordRules, LegacySumIsAcceptedOnceAndReplacedByTheHash)
{
    GespeichertesPasswort p;
    p.Summe = PasswortSumme("abc");
    bool umgestellt = false;
    EXPECT_FALSE(p.Pruefen("abd", &umgestellt));
    EXPECT_FALSE(umgestellt);
    EXPECT_TRUE(p.Pruefen("abc", &umgestellt));
    EXPECT_TRUE(umgestellt);
    // PasswortAlsHash in Summe marks that Hash now decides, so the sum can no longer be matched.
    EXPECT_EQ(p.Summe, PasswortAlsHash);
    EXPECT_TRUE(PasswortHashPasst(p.Hash, "abc"));
    // A legacy sum accepts any text with the same sum, once; the hash that replaces it then
    // accepts only that text.
    std::string gleicheSumme = "\x01\x01";  // 1 + 2 = 3
    GespeichertesPasswort alt;
    // A single byte of value 3 gives 1 * 3 = 3, the same as the two bytes above.
    alt.Summe = PasswortSumme(std::string("\x03", 1));
    ASSERT_EQ(PasswortSumme(gleicheSumme), alt.Summe);
    EXPECT_TRUE(alt.Pruefen(gleicheSumme, &umgestellt));
    EXPECT_FALSE(alt.Pruefen(std::string("\x03", 1), &umgestellt));
}

TEST(PasswordRules, NoPasswordNeverMatches)
{
    GespeichertesPasswort p;
    EXPECT_FALSE(p.Gesetzt());
    // A password that is not set differs from an empty one: even the empty text is refused.
    EXPECT_FALSE(p.Pruefen(""));
    EXPECT_FALSE(p.Pruefen("x"));
}

TEST(PasswordRules, PromptGrantsRightsAndEndsAfterThreeWrongEntries)
{
    PasswortZustand z;
    z.Admin.Setzen("admin");
    z.Benutzer.Setzen("user");
    EXPECT_EQ(PasswortEingabePruefen(z, "user"), PasswortErgebnis::Benutzer);
    EXPECT_FALSE(z.AdminRechte);
    EXPECT_EQ(PasswortEingabePruefen(z, "admin"), PasswortErgebnis::Administrator);
    EXPECT_TRUE(z.AdminRechte);
    EXPECT_EQ(PasswortEingabePruefen(z, "x"), PasswortErgebnis::Falsch);
    // A wrong entry also withdraws the rights that an earlier correct one had granted.
    EXPECT_FALSE(z.AdminRechte);
    EXPECT_EQ(PasswortEingabePruefen(z, "y"), PasswortErgebnis::Falsch);
    EXPECT_EQ(PasswortEingabePruefen(z, "z"), PasswortErgebnis::Abbruch);
    // the count is never reset in a run: a later prompt ends at its first wrong entry
    EXPECT_EQ(PasswortEingabePruefen(z, "admin"), PasswortErgebnis::Administrator);
    EXPECT_EQ(PasswortEingabePruefen(z, "w"), PasswortErgebnis::Abbruch);
}

TEST(PasswordRules, MasterPasswordOnlyWhenSet)
{
    PasswortZustand z;
    z.Admin.Setzen("admin");
    EXPECT_EQ(PasswortEingabePruefen(z, "meister"), PasswortErgebnis::Falsch);
    z.MasterHash = PasswortHashBilden("meister");
    EXPECT_EQ(PasswortEingabePruefen(z, "meister"), PasswortErgebnis::Administrator);
}

TEST(PasswordRules, ChangeChecks)
{
    struct Fall {
        PasswortAenderung a;
        AenderungsFehler erwartet;
    };
    // The first flag skips the checks altogether and the second only those of the user password.
    // Two characters are too short, three are enough, and the repeated text must agree in upper
    // and lower case.
    const Fall faelle[] = {
        {{true, false, "", "", "", ""}, AenderungsFehler::Keiner},
        {{false, false, "ab", "ab", "user", "user"}, AenderungsFehler::AdminZuKurz},
        {{false, false, "abc", "abC", "user", "user"}, AenderungsFehler::AdminUngleich},
        {{false, false, "abc", "abc", "us", "us"}, AenderungsFehler::BenutzerZuKurz},
        {{false, false, "abc", "abc", "user", "usr"}, AenderungsFehler::BenutzerUngleich},
        {{false, true, "abc", "abc", "", ""}, AenderungsFehler::Keiner},
        {{false, false, "abc", "abc", "user", "user"}, AenderungsFehler::Keiner},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PasswortAenderungPruefen(f.a), f.erwartet) << f.a.AdminNeu << "/" << f.a.BenutzerNeu;
}

TEST(PasswordRules, ApplyingAChange)
{
    PasswortZustand z;
    z.Admin.Setzen("alt");
    z.Benutzer.Setzen("benutzer");
    // "no password": both removed
    PasswortAenderungAnwenden(z, {true, false, "xyz", "xyz", "", ""});
    // The typed "xyz" is ignored, because the first flag outweighs the text fields.
    EXPECT_FALSE(z.Admin.Gesetzt());
    EXPECT_FALSE(z.Benutzer.Gesetzt());
    // no start prompt: administrator set, user none
    PasswortAenderungAnwenden(z, {false, true, "neu", "neu", "", ""});
    EXPECT_TRUE(z.Admin.Pruefen("neu"));
    EXPECT_FALSE(z.Benutzer.Gesetzt());
}

TEST(PasswordRules, RefusedChangeKeepsTheUserPassword)
{
    // "Keine Passwort Abfrage beim Start" with a too short administrator password: the check
    // fails and nothing changes, the user password included
    PasswortZustand z;
    z.Admin.Setzen("admin");
    z.Benutzer.Setzen("user");
    // The check receives only the change and not z, so a caller has to check first and apply only
    // on Keiner.
    PasswortAenderung a{false, true, "ab", "ab", "", ""};
    ASSERT_EQ(PasswortAenderungPruefen(a), AenderungsFehler::AdminZuKurz);
    EXPECT_TRUE(z.Benutzer.Gesetzt());
    EXPECT_TRUE(z.Benutzer.Pruefen("user"));
}

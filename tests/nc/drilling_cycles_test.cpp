/*
 * Checks the drilling cycle table that SetzeZyklusDataArray fills for a machine function, and the
 * text that GetZyklusNameText takes from a list of names. One table is filled several times in a
 * row, so a value left over from the previous machine would fail the test.
 */
#include <gtest/gtest.h>

#include "nc/drilling_cycles.h"

using namespace veltocam::nc;

TEST(ZyklusTabelle, HurcoGibtG81TiefeUndVerweilzeitUndAndereFunktionNimmtSieWieder)
{
    TZyklusTabelle z;
    SetzeZyklusDataArray(z, MaschinenFunktionHurcoHD3);
    EXPECT_EQ(z[1].Zyklus, "G81");
    EXPECT_EQ(z[1].AdresseD, "D");
    EXPECT_EQ(z[1].AdresseU, "U");
    // The table still holds the Hurco addresses here, so the empty values in row 1 prove that a
    // call clears them.
    for (int funktion : {0, 1, 3}) {
        SetzeZyklusDataArray(z, funktion);
        EXPECT_EQ(z[1].AdresseD, "") << funktion;
        EXPECT_EQ(z[1].AdresseU, "") << funktion;
        EXPECT_EQ(z[2].AdresseD, "D") << funktion; // G83 keeps them always
        EXPECT_EQ(z[2].AdresseU, "U") << funktion;
    }
    const char* worte[] = {"", "G81", "G83", "G84", "G74", "G85", "G86"};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(z[static_cast<std::size_t>(k)].Zyklus, worte[k]);
        EXPECT_EQ(z[static_cast<std::size_t>(k)].Aufruf, "G79");
        EXPECT_EQ(z[static_cast<std::size_t>(k)].Aktiv, 1);
        EXPECT_EQ(z[static_cast<std::size_t>(k)].MitVorschub, (k == 3 || k == 4) ? 0 : 1);
        EXPECT_EQ(z[static_cast<std::size_t>(k)].AdresseF, (k == 3 || k == 4) ? "F" : "");
    }
}

TEST(ZyklusTabelle, NamensTextAbDemErstenLeerzeichen)
{
    const auto& namen = ZyklusNamenDeutsch();
    EXPECT_EQ(GetZyklusNameText(namen, 1), " Bohrzyklus");
    EXPECT_EQ(GetZyklusNameText(namen, 0), " Bohrzyklus Intern");
    EXPECT_EQ(GetZyklusNameText(namen, -1), "");
    EXPECT_EQ(GetZyklusNameText(namen, 7), "");
    // A name without a blank comes back whole.
    EXPECT_EQ(GetZyklusNameText({"Ohne"}, 0), "Ohne");
}

/*
 * Checks the folder history behind the back and forward lists. Both lists are ordered from the
 * nearest entry outwards, and the back list starts with the current folder at position 0. Moving
 * by a position carries the entries passed over into the other list.
 */
#include "components/filebrowser/address_history.h"

#include <gtest/gtest.h>

using veltocam::components::OrdnerVerlauf;

namespace address_history_test {

QStringList liste(std::initializer_list<const char*> namen)
{
    QStringList l;
    for (const char* n : namen)
        l << QString::fromLatin1(n);
    return l;
}

TEST(OrdnerVerlauf, BackAndForwardMoveEntriesBetweenTheLists)
{
    OrdnerVerlauf v;
    for (const char* ordner : {"/A", "/B", "/C", "/D"})
        v.besucht(QString::fromLatin1(ordner));
    EXPECT_EQ(v.zurueckListe(), liste({"/D", "/C", "/B", "/A"}));

    // Position 2 is /B; /D and /C move to the forward list, with /C now nearest.
    EXPECT_EQ(v.zurueck(2), QStringLiteral("/B"));
    EXPECT_EQ(v.zurueckListe(), liste({"/B", "/A"}));
    EXPECT_EQ(v.vorListe(), liste({"/C", "/D"}));

    // Forward positions start at 0, so 1 means /D and brings /C along.
    EXPECT_EQ(v.vor(1), QStringLiteral("/D"));
    EXPECT_EQ(v.zurueckListe(), liste({"/D", "/C", "/B", "/A"}));
    EXPECT_TRUE(v.vorListe().isEmpty());

    // Positions outside the lists change nothing.
    EXPECT_FALSE(v.zurueck(4).has_value());
    EXPECT_FALSE(v.vor(0).has_value());
    EXPECT_FALSE(v.zurueck(-1).has_value());
    EXPECT_EQ(v.zurueckListe().size(), 4);
}

TEST(OrdnerVerlauf, AVisitAfterGoingBackEmptiesTheForwardListAndTwentyStay)
{
    OrdnerVerlauf v;
    for (int i = 1; i <= 25; ++i)
        v.besucht(QStringLiteral("/o%1").arg(i));
    // Of 25 visits the oldest five, /o1 to /o5, are dropped.
    ASSERT_EQ(v.zurueckListe().size(), 20);
    EXPECT_EQ(v.zurueckListe().first(), QStringLiteral("/o25"));
    EXPECT_EQ(v.zurueckListe().last(), QStringLiteral("/o6"));

    v.zurueck(3);
    EXPECT_EQ(v.vorListe().size(), 3);
    v.besucht(QStringLiteral("/neu"));
    EXPECT_TRUE(v.vorListe().isEmpty());
    EXPECT_EQ(v.zurueckListe().first(), QStringLiteral("/neu"));
}

TEST(OrdnerVerlauf, ARemovedOrRenamedFolderLeavesOrFollowsInBothLists)
{
    OrdnerVerlauf v;
    for (const char* ordner : {"/daten", "/daten/teil1", "/datenbank", "/x", "/daten/teil2"})
        v.besucht(QString::fromLatin1(ordner));
    v.zurueck(1); // forward list: /daten/teil2
    v.benannt(QStringLiteral("/x"), QStringLiteral("/y"));
    EXPECT_EQ(v.zurueckListe().first(), QStringLiteral("/y"));

    // Takes the subfolders in both lists along, but not /datenbank, which merely begins with the
    // same letters.
    v.entferne(QStringLiteral("/daten"));
    EXPECT_EQ(v.zurueckListe(), liste({"/y", "/datenbank"}));
    EXPECT_TRUE(v.vorListe().isEmpty());
}

} // namespace address_history_test

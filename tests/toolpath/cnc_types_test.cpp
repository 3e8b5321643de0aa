/*
 * Fixes the tables that map element types to their G40 form, to a contour type and to a
 * selection's button, and then the tool diameter lookup, the number parser and the defaults of the
 * contour settings. Inputs and expected values stand in parallel arrays read by the same index, so
 * a new type needs an entry in both.
 */
#include <gtest/gtest.h>

#include "toolpath/cnc_types.h"
#include "toolpath/engine_interfaces.h"
#include "toolpath_test_support.h"

namespace veltocam::toolpath {
namespace {

using namespace testing;

TEST(CncTypes, G40FormOfEveryType)
{
    // Types 1 to 3, 4 to 6, 7 to 9 and 11 to 13 fall back to the first of their group, for example
    // 6 to 4. The others, 14 among them, stay as they are.
    const int erwartet[] = {0, 1, 1, 1, 4, 4, 4, 7, 7, 7, 10, 11, 11, 11, 14, 15, 200};
    const int typen[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 200};
    for (std::size_t i = 0; i < std::size(typen); ++i)
        EXPECT_EQ(GetEntityTypeAlsG40(static_cast<CNCEntityType>(typen[i])), erwartet[i]) << typen[i];
}

TEST(CncTypes, EntryListTypesFollowTheContourType)
{
    const int typen[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Builds a fresh list for each contour type, because the call overwrites the types in place.
    auto liste = [&] {
        drawing::TEntityListe l;
        for (int t : typen) {
            l.push_back(Linie(0, 0, 1, 0));
            l.back()->Typ = static_cast<CNCEntityType>(t);
        }
        return l;
    };
    // Expected per contour type 0, 1, 2.
    const int erwartet[3][16] = {{0, 1, 1, 1, 4, 4, 4, 7, 7, 7, 10, 11, 11, 11, 11, 15},
                                 {0, 2, 2, 2, 5, 5, 5, 8, 8, 8, 10, 12, 12, 12, 12, 15},
                                 {0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 10, 13, 13, 13, 13, 15}};
    for (KonturType k = 0; k < 3; ++k) {
        auto l = liste();
        SetEntryListEntityTypeNachKonturType(&l, k);
        for (std::size_t i = 0; i < l.size(); ++i)
            EXPECT_EQ(l[i]->Typ, erwartet[k][i]) << "kontur " << int(k) << " typ " << typen[i];
    }
    // Drilling (3) and higher change nothing; no list is accepted.
    auto l = liste();
    SetEntryListEntityTypeNachKonturType(&l, 3);
    for (std::size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i]->Typ, typen[i]);
    SetEntryListEntityTypeNachKonturType(nullptr, 1);
}

TEST(CncTypes, LineTypeOfASelectionFromItsButton)
{
    drawing::TSelectListData s;
    const int erwartet[] = {3, 1, 2, 3, 2, 3, 10, 3};
    for (int knopf = 0; knopf <= 7; ++knopf) {
        s.Knopf = knopf;
        EXPECT_EQ(GetAktSelectWDxfEntityTypeG1FromSelectListData(s), erwartet[knopf]) << knopf;
    }
}

TEST(EngineInterfaces, ToolDiameterAndTheWarningForAMissingTool)
{
    TestUmgebung u;
    u.Werkzeuge.Zeilen = {{"T1", "6.5"}, {"T2", "abc"}, {"T3", ""}};
    // The table row is found by the part before the blank, so a description may follow the tool
    // name.
    EXPECT_DOUBLE_EQ(double(WerkzeugDurchmesser(u.Umgebung, "T1 Schaftfraeser")), 6.5);
    EXPECT_TRUE(u.Rueckfrage.Warnungen.empty());
    // An empty name means that no tool is chosen: diameter 0, but no warning.
    EXPECT_EQ(WerkzeugDurchmesser(u.Umgebung, ""), 0);
    EXPECT_TRUE(u.Rueckfrage.Warnungen.empty());
    // A tool without a row, one with an unreadable diameter and one with an empty diameter are
    // treated alike: 0 and one warning naming the tool.
    for (const char* fehlt : {"T9", "T2", "T3"}) {
        EXPECT_EQ(WerkzeugDurchmesser(u.Umgebung, fehlt), 0);
        ASSERT_FALSE(u.Rueckfrage.Warnungen.empty());
        EXPECT_EQ(u.Rueckfrage.Warnungen.back().first, TWarnungsArt::WerkzeugNichtInTabelle);
        EXPECT_NE(u.Rueckfrage.Warnungen.back().second.find(fehlt), std::string::npos);
    }
    EXPECT_EQ(u.Rueckfrage.Warnungen.size(), 3u);
}

TEST(EngineInterfaces, NumbersWithDecimalPoint)
{
    EXPECT_DOUBLE_EQ(double(StrToFloatSicher("2.5")), 2.5);
    EXPECT_DOUBLE_EQ(double(StrToFloatSicher(" -3 ")), -3.0);
    // A decimal comma makes the whole text invalid; it is not read as 2. The result 0 therefore
    // does not tell bad input from a real zero.
    EXPECT_EQ(StrToFloatSicher("2,5"), 0);
    EXPECT_EQ(StrToFloatSicher(""), 0);
    EXPECT_EQ(StrToFloatSicher("x"), 0);
}

TEST(EngineSettings, DefaultsOfTheContourWindow)
{
    const TKonturEinstellungen e;
    EXPECT_EQ(e.SpinButtonAktEbene, -1);
    EXPECT_EQ(double(e.ZEditBEinAbR), 10.0);
    EXPECT_EQ(double(e.ZEditBEinAbX), 20.0);
    EXPECT_EQ(double(e.ZEditBEinAbY), 5.0);
    EXPECT_DOUBLE_EQ(double(e.ZEditBEinAbREngMM), 0.2);
    EXPECT_EQ(double(e.ZEditBWinkelBogenEinAus), 90.0);
    EXPECT_EQ(double(e.ZEditBEinHelix), 18.0);
    EXPECT_EQ(double(e.ZEditSHelixR), 8.0);
    EXPECT_FALSE(e.CheckBoxStufen);
    EXPECT_EQ(double(e.ZEditStufenLaenge), 1.0);
    // The merging in the contour preparation tests relies on this being on by default.
    EXPECT_TRUE(e.CheckBoxSOTI);
    EXPECT_DOUBLE_EQ(double(e.ZEditBKonturSLaenge), 0.1);
    EXPECT_EQ(double(e.ZEditSchnittbreite), 50.0);
    EXPECT_FALSE(e.CheckBoxFreiraumenEinzelb);
}

} // namespace
} // namespace veltocam::toolpath

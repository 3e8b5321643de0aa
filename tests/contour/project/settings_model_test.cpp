/*
 * Checks the contour settings model as a store addressed by key name and as the source of several
 * plain records. Values go in and out through accessors that have to match the form of the key,
 * and what a test sets must arrive through the Fuelle functions in the right field and format.
 * Each test builds its own model and so starts from the initial values.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "job/machining_job.h"
#include "contour/project/settings_model.h"
#include "nc/nc_words.h"
#include "nc/writer/nc_writer.h"
#include "toolpath/engine_settings.h"

namespace veltocam::contour {
namespace {

TEST(SettingsModel, EveryKeyOnceWithAReadableInitialValue)
{
    std::set<std::string> namen;
    for (const auto& s : EinstellungsSchluessel())
        EXPECT_TRUE(namen.insert(s.Name).second) << s.Name;
    EXPECT_EQ(EinstellungsSchluessel().front().Name, std::string("CheckBoxZKopfInfo"));
    EXPECT_EQ(EinstellungsSchluessel().back().Name, std::string("ZEditSchnittbreite"));
    // The key list is one table in two parts, and ErsterVorgabenSchluessel is the index where the
    // defaults page begins. ZEditTWinkel has to stay the last key before that border.
    EXPECT_EQ(EinstellungsSchluessel()[ErsterVorgabenSchluessel() - 1].Name, std::string("ZEditTWinkel"));
    // Constructing reads every initial value; a bad one throws.
    EXPECT_NO_THROW(TKonturEinstellungsModell());
}

TEST(SettingsModel, InitialValuesAndAccessByForm)
{
    TKonturEinstellungsModell m;
    EXPECT_TRUE(m.GetBool("CheckBoxZKopfInfo"));
    EXPECT_EQ(m.GetText("EditBG0"), "G0");
    EXPECT_EQ(m.GetText("EditBZeilenumbruch"), "$0D$0A");
    EXPECT_EQ(m.GetText("EditBBegin"), "(");
    EXPECT_EQ(m.GetText("EditBTZ"), " ");
    EXPECT_EQ(m.GetInteger("ComboBoxBBefehlsTyp"), 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditBZOffset")), 0.3);
    EXPECT_EQ(m.Form("MemoWBem"), TWertForm::TextEinzeilig);

    EXPECT_THROW(m.GetBool("EditBG0"), std::invalid_argument);
    EXPECT_THROW(m.GetText("KeinSolcherSchluessel"), std::invalid_argument);
    EXPECT_THROW(m.SetReal("CheckBoxBIJ", 1), std::invalid_argument);

    m.SetReal("ZEditOffsetX", 12.5);
    EXPECT_EQ(m.GetWertText("ZEditOffsetX"), "12.5");
    EXPECT_TRUE(m.SetWertText("CheckBoxBIJ", "7"));
    EXPECT_TRUE(m.GetBool("CheckBoxBIJ"));
    // Text that does not parse is refused with false and the value stays 4, whereas the 7 above
    // counts as a true flag.
    EXPECT_FALSE(m.SetWertText("SpinEditBKommaStellen", "vier"));
    EXPECT_EQ(m.GetInteger("SpinEditBKommaStellen"), 4);

    m.Beschriftungen.push_back({"A", "B"});
    m.SetzeAnfangswerte();
    EXPECT_EQ(m, TKonturEinstellungsModell());
}

TEST(SettingsModel, FillsTheEngineNcAndDefaultsRecords)
{
    TKonturEinstellungsModell m;
    m.SetReal("ZEditBEinAbR", 33);
    m.SetInteger("ComboBoxSSV", 2);
    m.SetReal("ZEditSichererZOffset", 5);
    m.SetText("EditBG0", "G00");
    m.SetText("EditBTZ", "");
    m.SetReal("EditBZW", 100);
    m.SetBool("CheckBoxSchrittDAktiv", true);
    m.SetText("ComboBoxW5", "T9");
    m.SetReal("ZEditW5", 1.5);
    m.SetBool("CheckBoxW5", true);
    m.SetInteger("SpinEditW7A", 3);

    toolpath::TKonturEinstellungen k;
    // Preset so that an overwrite by the fill would show.
    k.SpinButtonAktEbene = 4;
    FuelleKonturEinstellungen(m, k);
    EXPECT_DOUBLE_EQ(static_cast<double>(k.ZEditBEinAbR), 33);
    EXPECT_EQ(k.ComboBoxSSV, 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(k.ZEditSichererZOffset), 5);
    EXPECT_EQ(k.SpinButtonAktEbene, 4); // not the model's

    nc::TNCEinstellungen n;
    FuelleNCEinstellungen(m, n);
    EXPECT_EQ(n.EditBG0, "G00");
    EXPECT_EQ(n.EditBTZ, "");
    // Reals enter this record as text with two decimals: 100 becomes 100.00 and 0.3 becomes 0.30.
    EXPECT_EQ(n.EditBZW, "100.00");
    EXPECT_EQ(n.ZEditBZOffset, "0.30");
    EXPECT_TRUE(n.CheckBoxSchrittDAktiv);

    nc::TNCSchreibEinstellungen s;
    FuelleNCSchreibEinstellungen(m, s);
    EXPECT_EQ(s.ComboBoxW[4], "T9");
    EXPECT_DOUBLE_EQ(static_cast<double>(s.ZEditW[4]), 1.5);
    // The arrays count from 0, so the key ComboBoxW5 lands in element 4. Element 5 still holds the
    // initial T6 and shows that the neighbour was left alone.
    EXPECT_EQ(s.ComboBoxW[5], "T6");
    EXPECT_EQ(s.SpinEditW7A, 3);

    TVorgabenSeite v;
    FuelleVorgabenSeite(m, v);
    EXPECT_EQ(v.ComboBoxW[4], "T9");
    EXPECT_TRUE(v.CheckBoxW[4]);
    EXPECT_DOUBLE_EQ(v.ZEditW6, 0.35);
}

} // namespace
} // namespace veltocam::contour

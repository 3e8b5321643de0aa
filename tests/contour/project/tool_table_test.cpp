/*
 * Checks the tool table and the defaults page that depends on it: cutting data from a row, the
 * check of a cell being left, the record of changed tools, storage in variant files, and infeed
 * counts and depths derived from tool and plate. Rows are addressed from 1 and columns from 0, and
 * cells hold text, so the calculations also meet empty and zero cells. The defaults page functions
 * share two objects, the settings model for the depths and TVorgabenZustellungen for the counts,
 * and have to keep both in step.
 */
#include <gtest/gtest.h>

#include "../editing/job_host.h"
#include "contour/project/defaults_page.h"
#include "contour/project/tool_table_commands.h"
#include "contour/project/variant_file.h"
#include "test_folders.h"

namespace veltocam::contour {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;

// The pushed row becomes row 1. Its texts follow the column order: name, number, diameter and
// speed come first, then milling feed is sixth, infeed depth seventh and number of teeth eighth.
TWerkzeugTabelle tabelleMit(const TWerkzeugZeile& Zeile)
{
    TWerkzeugTabelle t;
    t.StringGridW.push_back(Zeile);
    return t;
}

TEST(Werkzeugtabelle, CuttingDataAndTheFeedAndSpeedButtons)
{
    // Cutting speed is pi * 10 * 8000 / 1000 = 251.327 and feed per tooth 2400 / (8000 * 3) = 0.1.
    // The buttons go the other way: 0.05 * 3 * 8000 = 1200 for the feed and 100 * 1000 / (pi * 10)
    // = 3183.1 for the speed.
    TWerkzeugTabelle t = tabelleMit({"Fr\xE4ser", "T1", "10", "8000", "500", "2400", "3", "3"});
    auto d = BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(t, 1);
    ASSERT_TRUE(d);
    EXPECT_NEAR(static_cast<double>(d->SchnittGeschw), 251.327, 0.001);
    EXPECT_NEAR(static_cast<double>(d->VorschubProZahn), 0.1, 1e-12);
    EXPECT_EQ(SpeedButtonVorschub(t, 1, 0.05), "1200");
    EXPECT_EQ(SpeedButtonDrehzahl(t, 1, 100), "3183.1");

    // Both factors of fz count at least 1.
    t.SetzeZelle(werkzeug_spalte::Drehzahl, 1, "0");
    t.SetzeZelle(werkzeug_spalte::Schneiden, 1, "0");
    // With speed and teeth at 0 the divisor is 1 * 1, so the result is the feed itself. The feed
    // button gives no value for the same row.
    t.SetzeZelle(werkzeug_spalte::Fraesvorschub, 1, "1000");
    EXPECT_NEAR(static_cast<double>(BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(t, 1)->VorschubProZahn), 1000, 1e-9);
    EXPECT_FALSE(SpeedButtonVorschub(t, 1, 0.05));
    // An empty cell is not the same as 0: the calculation then gives no result at all.
    t.SetzeZelle(werkzeug_spalte::Schneiden, 1, "");
    EXPECT_FALSE(BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(t, 1));

    t.SetzeZelle(werkzeug_spalte::Durchmesser, 1, "50");
    // 1000 / (pi * 50) = 6.37; the leading blank belongs to the expected text.
    EXPECT_EQ(SpeedButtonDrehzahl(t, 1, 1), " 6.37");
    t.SetzeZelle(werkzeug_spalte::Durchmesser, 1, "0.00005");
    // 318.31 is 1000 / (pi * 1), so a diameter this close to 0 counts as 1, while an exact 0 below
    // gives no value.
    EXPECT_EQ(SpeedButtonDrehzahl(t, 1, 1), "318.31");
    t.SetzeZelle(werkzeug_spalte::Durchmesser, 1, "0");
    EXPECT_FALSE(SpeedButtonDrehzahl(t, 1, 100));
}

TEST(Werkzeugtabelle, CheckOfTheCellBeingLeft)
{
    TWerkzeugTabelle t = tabelleMit({"A", "X5", "zehn", "", "", "", "", ""});
    t.StringGridW.push_back({"B", "T2", "", "", "", "", "", ""});
    t.StringGridW.push_back({"C", "T2", "", "", "", "", "", ""});
    // The arguments are column, row and the prefix a tool number must start with. X5 lacks the T,
    // so the cell may not be left.
    auto p = StringGridWSelectCell(t, 1, 1, "T");
    EXPECT_FALSE(p.Erlaubt);
    EXPECT_EQ(p.Meldung, "Werkzeug muss mit T beginnen! (siehe Register Befehle \"Werkz.\")");
    // A duplicate is a warning and no refusal: T2 in row 3 repeats row 2, yet the cell may be
    // left.
    p = StringGridWSelectCell(t, 1, 3, "T");
    EXPECT_TRUE(p.Erlaubt);
    EXPECT_TRUE(p.Warnung);
    EXPECT_EQ(p.Meldung.rfind("Das Werkzeug ist in der Liste bereits vorhanden!\r\r", 0), 0u);
    EXPECT_FALSE(StringGridWSelectCell(t, 2, 1, "T").Erlaubt);
    EXPECT_TRUE(StringGridWSelectCell(t, 2, 2, "T").Erlaubt); // empty cell
    EXPECT_TRUE(StringGridWSelectCell(t, 0, 1, "T").Erlaubt); // names are free text
}

TEST(Werkzeugtabelle, EditedAndReadToolsInUseAreRecordedForTheRebuild)
{
    contour::test::TestAuftrag t;
    TKonturAuftrag& a = t.Auftrag;
    // T8 is the number in row 1 of the test table; the edits of that row below rely on it being in
    // use.
    t.Ebene(0).Werkzeug[0] = "T8";
    t.Ebene(0).WerkzeugAktiv[0] = 1;
    // Without selections nothing is recorded.
    StringGridWSetEditText(t.Werkzeuge, &a, werkzeug_spalte::Durchmesser, 1, "9");
    EXPECT_TRUE(a.Fenster.GeaenderteWerkzeuge.empty());
    contour::test::Haenge(t.Ebene(0), drawing::kontur_type::G40, 1, toolpath::test::Quadrat(10, false));
    // Once there is a contour, recording still needs a tool in use and a column that matters.
    // Speed in row 1 fails on the column, diameter in row 2 on the tool, and infeed depth in row 1
    // meets both.
    StringGridWSetEditText(t.Werkzeuge, &a, werkzeug_spalte::Drehzahl, 1, "9000");
    StringGridWSetEditText(t.Werkzeuge, &a, werkzeug_spalte::Durchmesser, 2, "7"); // T6 not in use
    EXPECT_TRUE(a.Fenster.GeaenderteWerkzeuge.empty());
    StringGridWSetEditText(t.Werkzeuge, &a, werkzeug_spalte::Zustelltiefe, 1, "2");
    EXPECT_EQ(a.Fenster.GeaenderteWerkzeuge, std::vector<std::string>{"T8"});
    EXPECT_EQ(t.Werkzeuge.Zelle(werkzeug_spalte::Zustelltiefe, 1), "2");

    // "Tabelle Laden" from a variant with five tools: the rest of the grid is empty, the
    // tools in use are recorded, the list starts afresh.
    TempFolder ordner;
    TWerkzeugTabelle andere;
    for (int z = 1; z <= 5; ++z) {
        andere.SetzeZelle(werkzeug_spalte::Nummer, z, "T" + std::to_string(z + 5));
        andere.SetzeZelle(werkzeug_spalte::Bezeichnung, z, "W" + std::to_string(z));
    }
    const fs::path cfk = ordner.path() / "Andere.CFK";
    {
        // The inner scope ends the writing object before the same file is opened again for
        // reading.
        platform::IniDatei ini(cfk);
        andere.SichereWerkzeugTabelle(ini, KonverterSektion);
    }
    LeseWerkzeugTabelleKonverterEinstelungen(true, platform::IniDatei(cfk), KonverterSektion, t.Werkzeuge, &a);
    EXPECT_EQ(t.Werkzeuge.Zelle(werkzeug_spalte::Nummer, 5), "T10");
    for (int z = 6; z < 100; ++z)
        EXPECT_EQ(t.Werkzeuge.Zelle(werkzeug_spalte::Nummer, z), "") << z;
    // T8 sits in row 3 of the new table and was already recorded by the infeed edit above; it must
    // be listed once.
    EXPECT_EQ(a.Fenster.GeaenderteWerkzeuge, std::vector<std::string>{"T8"});
    EXPECT_EQ(t.Werkzeuge.WerkzeugEintraege().size(), 5u);
}

TEST(Werkzeugtabelle, AllVariantsGetTheTableAndKeepTheirOtherKeys)
{
    TempFolder ordner;
    const fs::path a = ordner.write("A.CFK", "[Nesting]\r\nX=1\r\n[Einstellungen-KonvFKontur]\r\nEditBG0=G00\r\n"
                                             "Werkzeug13=alt\r\n");
    // B.CFK does not exist yet, so saving has to create it.
    const fs::path b = ordner.path() / "B.CFK";
    TWerkzeugTabelle t = tabelleMit({"Neu", "T1", "", "", "", "", "", ""});
    SichereWerkzeugTabelleInVarianten(t, {a, b});
    for (const fs::path& datei : {a, b}) {
        const std::string inhalt = readBytes(datei);
        // A key is Werkzeug, then the column counted from 1, then the row: 11 is the name in row
        // 1, 13 the name in row 3, 899 the eighth column in row 99. Rows the table lacks are
        // written empty, otherwise the old name in A.CFK would survive.
        EXPECT_NE(inhalt.find("Werkzeug11=Neu\r\n"), std::string::npos);
        EXPECT_NE(inhalt.find("Werkzeug13=\r\n"), std::string::npos);
        EXPECT_NE(inhalt.find("Werkzeug899=\r\n"), std::string::npos);
    }
    EXPECT_EQ(readBytes(a).rfind("[Nesting]\r\nX=1\r\n[Einstellungen-KonvFKontur]\r\nEditBG0=G00\r\n", 0), 0u);
}

// Model, counts and table run through the whole test, so the order of its steps matters: the
// infeed of 4 for T1, the raw plate of 20 and the tool chosen for W5 are set once and used again
// further down.
TEST(Vorgabenseite, InfeedCountsAndDepthsFollowTheToolAndThePlate)
{
    TKonturEinstellungsModell m;
    TVorgabenZustellungen z;
    TWerkzeugTabelle t = tabelleMit({"Schrupp", "T1", "10", "", "", "", "3", ""});
    t.StringGridW.push_back({"Plan", "T2", "50", "", "", "", "5", ""});
    t.StringGridW.push_back({"Null", "T3", "5", "", "", "", "0", ""});
    t.StringGridW.push_back({"Gravur", "T4", "1", "", "", "", "0.5", ""});
    m.SetReal("ZEditPlattenStearke", 20);
    m.SetReal("ZEditRohPlattenStearke", 22);
    m.SetText("ComboBoxW1", "T1  Schrupp");
    EXPECT_TRUE(ComboBoxWChange(1, m, z, t, true));
    // 20 / 3 rounds up to 7 passes, and the depth is evened out to 20 / 7 instead of staying at 3.
    // With an infeed of 4 it comes to 5 passes of exactly 4.
    EXPECT_EQ(z.SpinEditW1, 7);
    EXPECT_NEAR(static_cast<double>(m.GetReal("ZEditW1")), 20.0 / 7, 1e-12);
    t.SetzeZelle(werkzeug_spalte::Zustelltiefe, 1, "4");
    ComboBoxWChange(1, m, z, t, false);
    EXPECT_EQ(z.SpinEditW1, 5);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW1")), 4);
    m.SetText("ComboBoxW1", "T3");
    EXPECT_FALSE(ComboBoxWChange(1, m, z, t, false));
    // An infeed of 0 cannot divide the plate, so one pass takes the full 20.
    EXPECT_EQ(z.SpinEditW1, 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW1")), 20);

    EXPECT_EQ(GetZustellTiefeCount(m, 6.6667), 3);
    EXPECT_EQ(GetZustellTiefeCount(m, 0), 1);

    m.SetText("ComboBoxW3", "T2");
    EXPECT_FALSE(ComboBoxWChange(3, m, z, t, true));
    // This tool removes what the raw plate has above the finished one: 22 - 20 = 2, a single pass
    // with an infeed of 5. With equal plates, count and depth both become 0.
    EXPECT_EQ(z.SpinEditW3, 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW3")), 2);
    m.SetReal("ZEditRohPlattenStearke", 20);
    ComboBoxWChange(3, m, z, t, false);
    EXPECT_EQ(z.SpinEditW3, 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW3")), 0);

    // A text field above the plate: the text-field tool gets nothing to do.
    m.SetReal("ZEditW4", 25);
    m.SetText("ComboBoxW5", "T1");
    ComboBoxWChange(5, m, z, t, false);
    EXPECT_EQ(z.SpinEditW5, 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW5")), 0);

    // The engraving tool raises the text-field height to its depth, never lowers it.
    m.SetReal("ZEditW4", 0);
    m.SetText("ComboBoxW4", "T4");
    ComboBoxWChange(4, m, z, t, false);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW4")), 0.5);
    // The text-field tool (T1, infeed 4) follows the new height: 19.5 mm in five passes.
    EXPECT_EQ(z.SpinEditW5, 5);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW5")), 19.5 / 5);
    m.SetReal("ZEditW4", 3);
    ComboBoxWChange(4, m, z, t, false);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW4")), 3);

    // Typed counts and depths.
    z.SpinEditW3 = 0;
    // Both plates are 20 here, so a plain division would be 0 / 0; a count of 0 has to give the
    // depth 0.
    SpinEditWChange(3, m, z);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW3")), 0);
    z.SpinEditW2 = 4;
    EXPECT_TRUE(SpinEditWChange(2, m, z));
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditW2")), 5);
    m.SetReal("ZEditW2", 3.3333);
    EXPECT_TRUE(ZEditWChange(2, m, z));
    // 20 / 3.3333 is 6.00006, which plain rounding up would turn into 7. The count allows for a
    // depth that was rounded to four decimals.
    EXPECT_EQ(z.SpinEditW2, 6);
}

TEST(Vorgabenseite, ThePlateCarriesTheRawPlateUntilItWasTyped)
{
    TKonturEinstellungsModell m;
    TVorgabenZustellungen z;
    TWerkzeugTabelle t;
    m.SetReal("ZEditRohPlattenStearke", 22);
    m.SetReal("ZEditPlattenStearke", 25);
    EXPECT_TRUE(ZEditPlattenStearkeChange("ZEditPlattenStearke", false, m, z, t));
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditRohPlattenStearke")), 25);
    m.SetReal("ZEditRohPlattenStearke", 30);
    // The flag says that the raw plate was typed: its 30 now stays, although the plate is 25.
    ZEditPlattenStearkeChange("ZEditPlattenStearke", true, m, z, t);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditRohPlattenStearke")), 30);
    m.SetReal("ZEditPlattenStearke", 35);
    ZEditPlattenStearkeChange("ZEditPlattenStearke", true, m, z, t);
    // Even a typed raw plate is raised when the plate grows past it, here from 30 to 35.
    EXPECT_DOUBLE_EQ(static_cast<double>(m.GetReal("ZEditRohPlattenStearke")), 35);
    EXPECT_FALSE(ZEditPlattenStearkeChange("ZEditSichererZOffset", true, m, z, t));

    for (int i : {0, 5, 6})
        EXPECT_FALSE(ComboBoxEintauchVAnzeige(i).Sichtbar) << i;
    // The literal is split because a hex escape takes every hex digit that follows, and the c of
    // ckzug is one.
    EXPECT_EQ(ComboBoxEintauchVAnzeige(1).Label, "R\xFC" "ckzug nach");
    EXPECT_EQ(ComboBoxEintauchVAnzeige(4).Hint, "Zustellung pro Umdrehung");
}

} // namespace
} // namespace veltocam::contour

/*
 * Checks how comma-separated extension lists become file dialog filters and how such a filter is
 * matched against file names. The language, the lists and the finished filters are shared program
 * state, so the language and lists are set before the filters are built.
 */
#include "platform/extension_lists.h"
#include "platform/language_texts.h"

#include <gtest/gtest.h>

using namespace veltocam::platform;

TEST(Dateiendungen, ListToFilter)
{
    // The first entry switches the group; after that the first character of an entry is its own
    // switch. FDXF and FSEL pass as DXF and SEL, 0DWG is dropped.
    EXPECT_EQ(DateiendungenZuFilter("DXF-Dateien", "F,FDXF,0DWG,FSEL,"), "DXF-Dateien (*.DXF,*.SEL)|*.DXF;*.SEL;");
    EXPECT_EQ(DateiendungenZuFilter("DXF-Dateien", "0,FDXF,FSEL,"), "");   // group off
    EXPECT_EQ(DateiendungenZuFilter("DXF-Dateien", "F,0DXF,0SEL,"), "");   // every entry off
    EXPECT_EQ(DateiendungenZuFilter("DXF-Dateien", "X,FDXF,"), "DXF-Dateien (*.DXF)|*.DXF;"); // any other switch is on
    EXPECT_EQ(DateiendungenZuFilter("A", ""), "");
    EXPECT_EQ(DateiendungenZuFilter("A", "F,FDXF"), ""); // an entry without its comma is not taken
}

TEST(Dateiendungen, FiltersOfTheStartValues)
{
    AktSprache = 1;
    Dateiendungen() = Dateiendungslisten::Startwerte();
    FilterAusEndungenBilden();
    const auto& f = DateiFilter();
    EXPECT_EQ(f.FilterDXFSEL, "DXF+SEL-Dateien (*.DXF,*.SEL)|*.DXF;*.SEL;");
    EXPECT_EQ(f.FilterSEL, "SEL-Dateien (*.SEL)|*.SEL;");
    EXPECT_EQ(f.FilterAlleBekannten,
              f.FilterText + "|" + f.FilterDXF + "|" + f.FilterCNC + "|" + f.FilterSEL + "|" + f.FilterPDF + "|" +
                  f.FilterBild + "|" + f.FilterDokumente + "|" + f.FilterMedia + "|" + f.FilterArchiv);
    EXPECT_EQ(f.FilterAlleBekannten.find(f.FilterBinaer), std::string::npos);

    // With a single group filled, no separator may be left over from the empty ones.
    Dateifilter nurCnc;
    nurCnc.FilterCNC = "CNC-Dateien (*.CNC)|*.CNC;";
    EXPECT_EQ(FilterAlleBekannten(nurCnc), nurCnc.FilterCNC);
    EXPECT_EQ(FilterAlleBekannten(Dateifilter{}), "");

    SetzeDateiFilter();
    EXPECT_EQ(f.FilterAlleDateien, "Alle-Dateien (*.*)|*.*");
    // twelve entries; the twelfth is the icon without transparency
    int striche = 0;
    for (char c : f.FilterBilder)
        striche += c == '|';
    // Each entry is a text and a pattern, both closed by a bar: 12 * 2 = 24.
    EXPECT_EQ(striche, 24);
    EXPECT_NE(f.FilterBilder.find("|Symbole nicht Transparent (*.ICO)|*.ICO|"), std::string::npos);
}

TEST(Dateiendungen, FileKindsByExtensionKey)
{
    const std::string filter = "DXF-Dateien (*.DXF,*.SEL)|*.DXF;*.SEL;";
    EXPECT_TRUE(EndungImFilter("/a/b/zeichnung.dxf", filter));
    EXPECT_TRUE(EndungImFilter("X.SEL", filter));
    // SE is only the beginning of SEL; the whole extension must match.
    EXPECT_FALSE(EndungImFilter("X.SE", filter));
    // The dot belongs to the folder, so the file itself has no extension.
    EXPECT_FALSE(EndungImFilter("/a.dxf/ohne", filter));
    EXPECT_FALSE(EndungImFilter("ohne", filter));
}

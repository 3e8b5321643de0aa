#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drill/drill_templates.h"

namespace veltocam::drill {
namespace {

using Zeilen = std::vector<std::string>;

TEST(DrillTemplates, HeaderFields)
{
    TKopfDaten d;
    d.Vorsatz = "P";
    d.Ende = ")";
    d.Datum = "14.12.2026";
    d.Durchmesser = "3.00";
    d.Variante = "Bohren";
    Zeilen z{"(Programmnummer: alt)", "PNUMMER", "PNUMMER ", "(Bohrdurchmesser: 5 mm)", "(Datum: x Variante: y)",
             "(Variante: y Datum: x)", "(Kopf)"};
    FuelleKopfZeilen(z, "/cnc/teil.dxf", d);
    EXPECT_EQ(z, (Zeilen{"(Programmnummer: PTEIL)", "PTEIL", "PNUMMER ", "(Bohrdurchmesser: 3.00 mm)",
                         "(Datum: 14.12.2026)", "(Variante: Bohren)", "(Kopf)"}));
    // Filling again replaces the values again.
    d.Durchmesser = "2.50";
    FuelleKopfZeilen(z, "/cnc/teil.dxf", d);
    EXPECT_EQ(z[3], "(Bohrdurchmesser: 2.50 mm)");
    // A name without extension keeps its case.
    Zeilen ohne{"(Programmnummer: alt)"};
    FuelleKopfZeilen(ohne, "/cnc/teil", d);
    EXPECT_EQ(ohne[0], "(Programmnummer: Pteil)");
}

TEST(DrillTemplates, TextLines)
{
    EXPECT_EQ(TextZeilen("A\r\nB\nC\rD"), (Zeilen{"A", "B", "C", "D"}));
    EXPECT_EQ(TextZeilen("A\r\n\r\nB\r\n"), (Zeilen{"A", "", "B"}));
    EXPECT_TRUE(TextZeilen("").empty());
    EXPECT_EQ(ZeilenText({"A", "", "B"}), "A\r\n\r\nB");
}

} // namespace
} // namespace veltocam::drill

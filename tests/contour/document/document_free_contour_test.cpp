#include "contour/document/contour_document.h"
#include "contour/document/drawing_edits.h"

#include "../../toolpath/tool_path_host.h"
#include "contour/editing/free_contour.h"
#include "drawing/tdxf.h"
#include "job/machining_job.h"
#include "test_folders.h"

#include <gtest/gtest.h>

namespace kontur_dokument_freie_kontur_test {

namespace drawing = veltocam::drawing;
namespace tt = veltocam::toolpath::test;
using namespace veltocam::contour;

// The plate drawing with one level cut by "T8" (8 mm, active).
void PlatteMitEbene(TKonturDokument& d)
{
    d.LadeDXF(veltocam::testing::fixturePath("dxf/platte.dxf"));
    d.Werkzeuge().StringGridW.push_back({"Schrupp", "T8", "8", "12000", "300", "1200", "3", "2"});
    d.Einstellungen().SetReal("ZEditPlattenStearke", 10);
    auto& a = d.Auftrag();
    a.Felder.ZEditStart0 = 10;
    a.Felder.ZEditEnde0 = 4;
    a.Felder.ComboBoxE[0] = "T8";
    a.Felder.CheckBoxE[0] = true;
    a.Felder.ZEditE[0] = 3;
    a.Felder.SpinEditE[0] = 1;
    a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
}

} // namespace kontur_dokument_freie_kontur_test

using namespace kontur_dokument_freie_kontur_test;

// A free contour made through the document: the editor's zero point is the record's offset,
// the selection is computed as it grows, and drawing objects made from it empty the undo lists
// and mark the drawing changed.
TEST(KonturDokumentFreieKontur, AFreeContourIsBuiltAndBecomesObjects)
{
    TKonturDokument d;
    PlatteMitEbene(d);
    d.Einstellungen().SetReal("ZEditOffsetX", 100);
    d.Einstellungen().SetReal("ZEditOffsetY", 0);
    drawing::TEntityListe neu;
    neu.push_back(tt::Linie(0, 0, 1, 1));
    ObjekteHinzufuegen(d, std::move(neu), 0, "neu");
    ASSERT_FALSE(d.Verlauf().Zurueck().empty());
    d.Laden.ZeichnungGeaendert = false;
    const std::size_t objekte = d.Zeichnung().Elemente.size();

    d.FreieKonturVorbereiten();
    TFreieKontur& k = d.FreieKontur();
    EXPECT_EQ(k.NullpunktX, 100);
    k.ToolButtonS8Click();
    ASSERT_TRUE(k.Offen);
    k.ZEditFKXChange(5, 7);
    k.ToolButtonFKNeuPunktClick(true, false);
    ASSERT_NE(k.FKListe, nullptr);
    ASSERT_EQ(k.FKListe->size(), 1u);
    drawing::Extended x = 0, y = 0;
    ASSERT_TRUE(k.ZeilenPunkt(0, x, y));
    EXPECT_EQ(x, 105);
    EXPECT_EQ(y, 7);
    const auto& sel = *d.Auftrag().AktEbene()->Selektionen.at(0);
    EXPECT_TRUE(sel.CNCListe[0] && !sel.CNCListe[0]->empty());

    k.ToolButtonFKObjekteNeuClick();
    EXPECT_EQ(d.Zeichnung().Elemente.size(), objekte + 1);
    EXPECT_TRUE(d.Verlauf().Zurueck().empty());
    EXPECT_TRUE(d.Laden.ZeichnungGeaendert);
    k.ToolButtonFKFertigClick();
    EXPECT_FALSE(k.Offen);
    EXPECT_EQ(d.Auftrag().AktEbene()->Selektionen.size(), 1u);
}

// Face milling over the drawing's extents through the document; a reset while an editor is
// open closes it before the levels go.
TEST(KonturDokumentFreieKontur, FaceMillingAndAResetWhileOpen)
{
    TKonturDokument d;
    PlatteMitEbene(d);
    d.FreieKonturVorbereiten();
    TFreieKontur& k = d.FreieKontur();
    ASSERT_TRUE(k.ToolButtonS9Click());
    ASSERT_NE(k.FKSelektion, nullptr);
    EXPECT_FALSE(k.FKSelektion->EntryListe->empty());
    EXPECT_EQ(k.LabelFreieKontur, "Planfr\xE4sen \xFC" "ber Punkte frei definieren");

    d.Zuruecksetzen();
    EXPECT_FALSE(k.Offen);
    EXPECT_EQ(k.FKListe, nullptr);
    ASSERT_EQ(d.Auftrag().EbenenList.size(), 1u);
    EXPECT_TRUE(d.Auftrag().EbenenList.front()->Selektionen.empty());
    // Opened again on the fresh job it works as before.
    PlatteMitEbene(d);
    d.FreieKonturVorbereiten();
    k.ToolButtonS8Click();
    EXPECT_TRUE(k.Offen);
    k.ToolButtonFKAbbruchClick();
    EXPECT_TRUE(d.Auftrag().AktEbene()->Selektionen.empty());
}

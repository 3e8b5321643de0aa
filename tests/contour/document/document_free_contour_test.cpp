#include "contour/document/contour_document.h"
#include "contour/document/drawing_edits.h"

#include "../../toolpath/tool_path_host.h"
#include "contour/editing/free_contour.h"
#include "drawing/tdxf.h"
#include "plate_with_level.h"

#include <gtest/gtest.h>

namespace kontur_dokument_freie_kontur_test {

namespace drawing = veltocam::drawing;
namespace tt = veltocam::toolpath::test;
using namespace veltocam::contour;

using veltocam::contour::test::PlatteMitEbene;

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

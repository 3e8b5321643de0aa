/*
 * Checks two steps around nesting on a real TKonturDokument: moving the zero point to a corner of
 * the nested selections, and rebuilding CNC lists afterwards. The first test feeds hand-built
 * squares through NestingNullpunktSetzen and compares the returned record, the settings and the
 * drawing. The second lets the document create its own selection, empties its list and expects
 * SelektionenErneuern to fill it again.
 */
#include "contour/document/nesting_handover.h"

#include "../../toolpath/tool_path_host.h"
#include "drawing/tdxf.h"
#include "job/machining_job.h"
#include "plate_with_level.h"

#include <memory>

#include <gtest/gtest.h>

namespace kontur_nesting_uebergabe_test {

namespace drawing = veltocam::drawing;
namespace tt = veltocam::toolpath::test;
using namespace veltocam::contour;

// A closed square of four lines as a selection.
std::unique_ptr<drawing::TSelectListData> QuadratSelektion(drawing::Extended X, drawing::Extended Y,
                                                           drawing::Extended A)
{
    // Each line starts where the previous one ends and the fourth returns to (X, Y), so the
    // contour closes and its box is X..X+A by Y..Y+A.
    auto s = drawing::NeueSelectListData();
    s->EntryListe->push_back(tt::Linie(X, Y, X + A, Y));
    s->EntryListe->push_back(tt::Linie(X + A, Y, X + A, Y + A));
    s->EntryListe->push_back(tt::Linie(X + A, Y + A, X, Y + A));
    s->EntryListe->push_back(tt::Linie(X, Y + A, X, Y));
    return s;
}

} // namespace kontur_nesting_uebergabe_test

using namespace kontur_nesting_uebergabe_test;

// The zero point goes to the chosen corner of the nested selections' box: the record's offsets
// and the drawing's zero point (with the record's Z); other choices leave both.
TEST(KonturDokumentNesting, TheZeroPointGoesToTheChosenCornerOfTheSelections)
{
    // X and Y are the offsets expected afterwards, so cases with Gesetzt false repeat the starting
    // values (1, 2).
    struct TFall {
        int Wahl;
        bool Gesetzt;
        double X, Y;
    };
    // Selections at (10..30, 20..40) and (50..60, 5..15); the offsets were (1, 2).
    const TFall faelle[] = {{1, true, 10, 40}, {2, true, 60, 40}, {3, true, 10, 5},
                            {4, true, 60, 5},  {0, false, 1, 2},  {5, false, 1, 2}};
    // The joint box is 10..60 by 5..40. Choice 2 expects (60, 40), a point on neither square, so
    // using one selection's box alone would fail.
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.Wahl);
        // A new document per case keeps one case's moved offsets out of the next.
        TKonturDokument d;
        d.Einstellungen().SetReal("ZEditOffsetX", 1);
        d.Einstellungen().SetReal("ZEditOffsetY", 2);
        d.Einstellungen().SetReal("ZEditOffsetZ", 3);
        drawing::TSelektionsListe sel;
        sel.push_back(QuadratSelektion(10, 20, 20));
        sel.push_back(QuadratSelektion(50, 5, 10));
        const TNestingNullpunkt n = NestingNullpunktSetzen(d, sel, f.Wahl);
        EXPECT_EQ(n.Gesetzt, f.Gesetzt);
        EXPECT_DOUBLE_EQ(n.AltX, 1);
        EXPECT_DOUBLE_EQ(n.AltY, 2);
        EXPECT_DOUBLE_EQ(n.NeuX, f.X);
        EXPECT_DOUBLE_EQ(n.NeuY, f.Y);
        EXPECT_DOUBLE_EQ(static_cast<double>(d.Einstellungen().GetReal("ZEditOffsetX")), f.X);
        EXPECT_DOUBLE_EQ(static_cast<double>(d.Einstellungen().GetReal("ZEditOffsetY")), f.Y);
        EXPECT_EQ(n.Ergebnis.Hat(dokument_aenderung::Einstellungen), f.Gesetzt);
        if (f.Gesetzt) {
            EXPECT_DOUBLE_EQ(static_cast<double>(d.Zeichnung().Nullpunkt.X), f.X);
            EXPECT_DOUBLE_EQ(static_cast<double>(d.Zeichnung().Nullpunkt.Y), f.Y);
            EXPECT_DOUBLE_EQ(static_cast<double>(d.Zeichnung().Nullpunkt.Z), 3);
        } else {
            // The offset is 1 here, so 0 shows that it was not copied into the drawing.
            EXPECT_DOUBLE_EQ(static_cast<double>(d.Zeichnung().Nullpunkt.X), 0);
        }
    }
    // Without selections nothing moves.
    TKonturDokument d;
    // Choice 1 is valid, so only the empty list can prevent the move.
    EXPECT_FALSE(NestingNullpunktSetzen(d, {}, 1).Gesetzt);
}

// After nesting every selection of the current level gets its CNC list anew.
TEST(KonturDokumentNesting, SelectionsAreRebuiltAfterNesting)
{
    TKonturDokument d;
    veltocam::contour::test::PlatteMitEbene(d);
    ASSERT_TRUE(d.KetteWaehlen(150, 0).Hat(dokument_aenderung::Ebenen));
    auto& selektionen = d.Auftrag().AktEbene()->Selektionen;
    ASSERT_EQ(selektionen.size(), 1u);
    ASSERT_NE(selektionen[0]->CNCListe[0], nullptr);
    // With the pointer null, a list found below must come from SelektionenErneuern.
    selektionen[0]->CNCListe[0].reset();
    const TDokumentErgebnis r = SelektionenErneuern(d);
    EXPECT_TRUE(r.Hat(dokument_aenderung::Ebenen));
    ASSERT_NE(selektionen[0]->CNCListe[0], nullptr);
    EXPECT_FALSE(selektionen[0]->CNCListe[0]->empty());
}

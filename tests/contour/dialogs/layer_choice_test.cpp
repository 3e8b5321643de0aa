#include "contour/dialogs/layer_choice.h"

#include "drawing/tdxf.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veltocam;
using veltocam::contour::TLayerAuswahl;

namespace {

void NeuesElement(drawing::TDxf& Bild, int Layer, drawing::CNCEntityType Typ)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    e->Layer = static_cast<std::int16_t>(Layer);
    e->Typ = Typ;
    Bild.Elemente.push_back(std::move(e));
}


} // namespace

// A drawing and a CNC picture with 12 layers each, and a dialog bound to them; the current
// page is the drawing unless AufCncSeite is set.
struct TLayerFixture : ::testing::Test {
    drawing::TDxf Zeichnung;
    drawing::TDxf Cnc;
    bool AufCncSeite = false;
    int Neugezeichnet = 0;
    std::vector<int> NcZeilen;
    TLayerAuswahl D;

    TLayerFixture()
    {
        for (drawing::TDxf* b : {&Zeichnung, &Cnc})
            for (int i = 0; i < 12; ++i) {
                b->Layer.push_back(drawing::NeuerDxfLayer());
                b->Layer.back()->Name = "L" + std::to_string(i + 1);
            }
        // Layer 3 (row 3): two auxiliary elements, then a cutting one; layer 4: only auxiliary.
        NeuesElement(Cnc, 0, 1);
        NeuesElement(Cnc, 2, 11);
        NeuesElement(Cnc, 2, 13);
        NeuesElement(Cnc, 2, 1);
        NeuesElement(Cnc, 3, 12);
        NeuesElement(Cnc, 3, 11);
        D.Kontur.AktBild = [this] { return AufCncSeite ? &Cnc : &Zeichnung; };
        D.Kontur.CncBild = [this] { return &Cnc; };
        D.Kontur.Neuzeichnen = [this] { ++Neugezeichnet; };
        D.Kontur.NcZeileNachElement = [this](int e) { NcZeilen.push_back(e); };
    }

    std::vector<int> Status(const drawing::TDxf& Bild) const
    {
        std::vector<int> s;
        for (int i = 0; i < static_cast<int>(Bild.Layer.size()); ++i)
            s.push_back(Bild.GetLayerStatus(i));
        return s;
    }
    std::vector<bool> Haken() const
    {
        std::vector<bool> h;
        for (int i = 0; i < D.CheckListBox1->count(); ++i)
            h.push_back(D.CheckListBox1->item(i)->checkState() == Qt::Checked);
        return h;
    }
};

TEST(LayerAuswahl, NcLineLookupSkipsAuxiliaryElements)
{
    drawing::TDxf b;
    NeuesElement(b, 0, 12);
    NeuesElement(b, 1, 11);
    NeuesElement(b, 0, 13);
    NeuesElement(b, 0, 2);
    NeuesElement(b, 0, 1);
    NeuesElement(b, 1, 12);
    EXPECT_EQ(contour::ElementFuerNcZeile(b.Elemente, 0), 3);
    EXPECT_EQ(contour::ElementFuerNcZeile(b.Elemente, 1), 5); // only auxiliary: the last one
    EXPECT_EQ(contour::ElementFuerNcZeile(b.Elemente, 7), -1);
}

TEST_F(TLayerFixture, RowsShowNumberedLayersCheckedWhenShown)
{
    Zeichnung.SetLayerStatus(5, 1);
    Zeichnung.SetLayerStatus(6, 2);
    D.SetLayerList();
    ASSERT_EQ(D.CheckListBox1->count(), 12);
    EXPECT_EQ(D.CheckListBox1->item(0)->text(), QStringLiteral("  1 | L1"));
    EXPECT_EQ(D.CheckListBox1->item(11)->text(), QStringLiteral(" 12 | L12"));
    const std::vector<bool> h = Haken();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(h[static_cast<std::size_t>(i)], i != 5 && i != 6) << i;
    EXPECT_EQ(Neugezeichnet, 0);
}

TEST_F(TLayerFixture, SingleLayerModeLeavesOnlyTheClickedRow)
{
    for (const bool grau : {true, false}) {
        D.CheckBoxGrau->setChecked(grau);
        D.SetLayerList();
        D.SpeedButtonAlleClick(nullptr);
        D.CheckListBox1->setCurrentRow(4);
        std::vector<int> erwartet(12, grau ? 2 : 1);
        erwartet[4] = 0;
        EXPECT_EQ(Status(Zeichnung), erwartet) << grau;
        std::vector<bool> haken(12, false);
        haken[4] = true;
        EXPECT_EQ(Haken(), haken);
        EXPECT_GT(Neugezeichnet, 0);
    }
    // Leaving the mode changes no row.
    D.CheckBoxSelektL->click();
    EXPECT_FALSE(D.CheckBoxSelektL->isChecked());
    std::vector<bool> haken(12, false);
    haken[4] = true;
    EXPECT_EQ(Haken(), haken);
    // The drawing page selects no NC line.
    EXPECT_TRUE(NcZeilen.empty());
}

TEST_F(TLayerFixture, ClickingTheCurrentRowAgainAppliesSingleLayerMode)
{
    D.SetLayerList();
    D.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&D));
    D.CheckListBox1->setCurrentRow(4);
    D.SpeedButtonAlle->click();
    EXPECT_EQ(Status(Zeichnung), std::vector<int>(12, 0));
    const QRect zeile = D.CheckListBox1->visualItemRect(D.CheckListBox1->item(4));
    QTest::mouseClick(D.CheckListBox1->viewport(), Qt::LeftButton, {}, QPoint(zeile.right() - 4, zeile.center().y()));
    std::vector<int> erwartet(12, 2);
    erwartet[4] = 0;
    EXPECT_EQ(Status(Zeichnung), erwartet);
}

TEST_F(TLayerFixture, NoneWithGreyDrawsAllGreyThenTogglingGreyHidesThem)
{
    D.SetLayerList();
    D.SpeedButtonKeine->click();
    EXPECT_EQ(Status(Zeichnung), std::vector<int>(12, 2));
    D.CheckBoxGrau->click();
    EXPECT_FALSE(D.CheckBoxGrau->isChecked());
    EXPECT_EQ(Status(Zeichnung), std::vector<int>(12, 1));
    D.SpeedButtonAlle->click();
    EXPECT_EQ(Status(Zeichnung), std::vector<int>(12, 0));
}

TEST_F(TLayerFixture, ChoosingALayerOnTheCncPageSelectsItsFirstCuttingElement)
{
    AufCncSeite = true;
    Cnc.AlleEbenen = 1;
    D.SetLayerList();
    D.CheckListBox1->setCurrentRow(2);
    ASSERT_FALSE(NcZeilen.empty());
    EXPECT_EQ(NcZeilen.back(), 3);
    EXPECT_EQ(Cnc.AlleEbenen, 0);

    D.CheckListBox1->setCurrentRow(3);
    EXPECT_EQ(NcZeilen.back(), 5);
    D.CheckListBox1->setCurrentRow(8);
    EXPECT_EQ(NcZeilen.back(), -1);

    // Picking an element moves the current row without another NC line selection.
    D.show();
    const std::size_t vorher = NcZeilen.size();
    D.ElementGewaehlt(0);
    EXPECT_EQ(D.CheckListBox1->currentRow(), 0);
    EXPECT_EQ(NcZeilen.size(), vorher);
    D.ElementGewaehlt(40); // no such row
    EXPECT_EQ(D.CheckListBox1->currentRow(), 0);
}

TEST_F(TLayerFixture, HidingOnTheCncPageShowsEveryLayerAgain)
{
    D.SetLayerList();
    D.show();
    D.CheckListBox1->setCurrentRow(1);
    D.OKBtn->click();
    EXPECT_FALSE(D.isVisible());
    EXPECT_EQ(Status(Zeichnung)[0], 2); // the drawing page keeps its hidden layers

    AufCncSeite = true;
    D.SetLayerList();
    D.show();
    D.CheckListBox1->setCurrentRow(1);
    EXPECT_EQ(Status(Cnc)[0], 2);
    drawing::TEbeneData ebene;
    Cnc.AktEbene = &ebene;
    D.close();
    EXPECT_FALSE(D.isVisible());
    EXPECT_EQ(Status(Cnc), std::vector<int>(12, 0));
    EXPECT_EQ(Cnc.AktEbene, nullptr);
    EXPECT_EQ(NcZeilen.back(), 0); // the NC line follows the first layer again
}

TEST(LayerAuswahl, WithoutContourWindowNothingHappens)
{
    TLayerAuswahl d;
    d.SetLayerList();
    EXPECT_EQ(d.CheckListBox1->count(), 0);
    d.SpeedButtonKeine->click();
    d.CheckBoxSelektL->click();
    d.show();
    d.close();
    EXPECT_EQ(d.CheckListBox1->count(), 0);
}

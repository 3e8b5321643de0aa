#include "contour/dialogs/variant_choice.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using veltocam::contour::TVariantenAuswahl;

namespace {

// A dialog with three variants, shown without blocking (as exec() would show it).
struct TOffenerDialog {
    TVariantenAuswahl D;
    explicit TOffenerDialog(int Zeile = -1)
    {
        D.ListBox1->addItems({QStringLiteral("Holz"), QStringLiteral("Alu"), QStringLiteral("Kunststoff")});
        if (Zeile >= 0)
            D.ListBox1->setCurrentRow(Zeile);
        D.open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&D));
    }
};

} // namespace

TEST(VariantenAuswahl, TakeWithoutAChosenRowKeepsTheDialogOpen)
{
    TOffenerDialog o;
    EXPECT_FALSE(o.D.AlsTextOeffnen->isVisible());
    QTest::keyClick(o.D.ListBox1, Qt::Key_F2);
    EXPECT_TRUE(o.D.isVisible());
    o.D.Oefnen1->click();
    EXPECT_TRUE(o.D.isVisible());
    EXPECT_EQ(o.D.result(), 0);

    // With a row chosen, F2 takes it.
    o.D.ListBox1->setCurrentRow(2);
    QTest::keyClick(o.D.ListBox1, Qt::Key_F2);
    EXPECT_FALSE(o.D.isVisible());
    EXPECT_EQ(o.D.result(), TVariantenAuswahl::ErgebnisVariante);
    EXPECT_EQ(o.D.ListBox1->currentRow(), 2);
}

TEST(VariantenAuswahl, DoubleClickTakesTheClickedRow)
{
    TOffenerDialog o(0);
    QListWidget* l = o.D.ListBox1;
    const QPoint mitte = l->visualItemRect(l->item(1)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, mitte);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, mitte);
    EXPECT_FALSE(o.D.isVisible());
    EXPECT_EQ(o.D.result(), TVariantenAuswahl::ErgebnisVariante);
    EXPECT_EQ(l->currentRow(), 1);
}

TEST(VariantenAuswahl, CancelKeysAndClosingGiveTwoWhateverTheRow)
{
    for (const int taste : {int(Qt::Key_F6), int(Qt::Key_Escape), 0}) {
        TOffenerDialog o(1);
        if (taste)
            QTest::keyClick(o.D.ListBox1, Qt::Key(taste));
        else
            o.D.close();
        EXPECT_FALSE(o.D.isVisible()) << taste;
        EXPECT_EQ(o.D.result(), TVariantenAuswahl::ErgebnisAbbrechen) << taste;
    }
}

TEST(VariantenAuswahl, EnterTakesAndTheTextButtonGivesFour)
{
    {
        TOffenerDialog o(1);
        QTest::keyClick(o.D.ListBox1, Qt::Key_Return);
        EXPECT_EQ(o.D.result(), TVariantenAuswahl::ErgebnisVariante);
    }
    TOffenerDialog o(1);
    o.D.AlsTextOeffnen->show();
    o.D.AlsTextOeffnen->click();
    EXPECT_FALSE(o.D.isVisible());
    EXPECT_EQ(o.D.result(), TVariantenAuswahl::ErgebnisAlsText);
}

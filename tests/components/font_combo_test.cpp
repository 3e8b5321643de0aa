/*
 * Checks three painted controls: the font box, the combo box whose owner draws into the edit part,
 * and the panel with its own paint handler. The font box tests run on a private font source and
 * pick entries by real mouse clicks, then compare the whole list: a block of recently chosen fonts
 * on top, the sorted fonts below. One test leaves the source out and takes the fonts of
 * fontconfig. The painting tests grab the widget into an image and compare single pixels, so
 * colours and positions matter there.
 */
#include "components/font_combo.h"
#include "components/paint_panel.h"

#include "../drawing/test_fonts.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include "qtry_gtest.h"
#include <gtest/gtest.h>

#include <memory>
#include <set>

using veltocam::components::TCComboboxDraw;
using veltocam::components::TCPaintPanel;
using veltocam::components::TFontComboBox;
using veltocam::components::TSchriftArt;

namespace font_combo_test {

// A private font list: the DejaVu files stand in for the workshop's usual fonts; "Symbol"
// counts as a family of the symbol character set.
class TestFontBox : public TFontComboBox {
public:
    // The list is built again here because virtual calls from the base constructor do not reach
    // the override of SchriftArtVon; without this call "Symbol" would not count as a symbol font.
    TestFontBox(veltocam::testing::TestSchriftQuelle* quelle) : TFontComboBox(nullptr, quelle) { EnumFonts(); }

protected:
    TSchriftArt SchriftArtVon(const std::string& familie) override
    {
        TSchriftArt art = TFontComboBox::SchriftArtVon(familie);
        // Replaces the symbol flag alone; the pitch still comes from the real file, so "Courier
        // New" is fixed because DejaVuSansMono is.
        art.Symbol = familie == "Symbol";
        return art;
    }
};

class FontComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
        quelle.Familien["Courier New"] = dejavu + "DejaVuSansMono.ttf";
        quelle.Familien["Times New Roman"] = dejavu + "DejaVuSerif.ttf";
        quelle.Familien["Symbol"] = dejavu + "DejaVuSans-Bold.ttf";
        fenster = std::make_unique<QWidget>();
        fenster->resize(320, 200);
        // setParent hands the box to the window, which deletes it; the fixture keeps a plain
        // pointer for access.
        box = new TestFontBox(&quelle);
        box->setParent(fenster.get());
        box->setGeometry(10, 10, 200, 24);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }

    QStringList texte() const
    {
        QStringList r;
        for (int i = 0; i < box->count(); ++i)
            r << box->itemText(i);
        return r;
    }

    // Opens the list and clicks the item (the first one with that text from the given row on).
    void waehle(const QString& name, int abZeile)
    {
        box->showPopup();
        QAbstractItemView* liste = box->view();
        QTRY_VERIFY(liste->isVisible());
        int zeile = abZeile;
        while (zeile < box->count() && box->itemText(zeile) != name)
            ++zeile;
        // A failed ASSERT leaves only this helper, so the calling test goes on with its own
        // checks.
        ASSERT_LT(zeile, box->count()) << name.toStdString();
        const QModelIndex index = box->model()->index(zeile, 0);
        liste->scrollTo(index);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(index).center());
        QTRY_VERIFY(!liste->isVisible());
        QTRY_COMPARE(box->currentIndex(), 0);
    }

    // Declared before the window, so it is destroyed after it: the box in the window was given a
    // pointer to this source.
    veltocam::testing::TestSchriftQuelle quelle;
    std::unique_ptr<QWidget> fenster;
    TestFontBox* box = nullptr;
};

TEST_F(FontComboBoxTest, SortierteListeMitTypIcons)
{
    EXPECT_EQ(texte(), QStringList({"Arial", "Courier New", "Symbol", "Tamo-SingleLineSmall", "Times New Roman"}));
    EXPECT_EQ(box->IconVon(box->itemData(1, TFontComboBox::PitchRolle).toInt()), TFontComboBox::icTrueTypeFixed);
    EXPECT_EQ(box->IconVon(box->itemData(0, TFontComboBox::PitchRolle).toInt()), TFontComboBox::icTrueType);
    EXPECT_GE(box->view()->minimumWidth(), 300) << "the list is 300 pixels wide";
    // -1 means that there is no recent block yet; otherwise the value is the row of its last item.
    EXPECT_EQ(box->LastRecentIndex(), -1);
}

TEST_F(FontComboBoxTest, GewaehlteSchriftKommtNachObenOhneZweiteKopie)
{
    waehle("Courier New", 0);
    // The font is copied to the top and keeps its place in the sorted part, so five fonts become
    // six rows.
    EXPECT_EQ(texte(), QStringList({"Courier New", "Arial", "Courier New", "Symbol", "Tamo-SingleLineSmall",
                                    "Times New Roman"}));
    EXPECT_EQ(box->LastRecentIndex(), 0);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->SelectedFontName(), "Courier New");

    // Row 1 is Arial, so the search goes on to the sorted entry in row 2. Choosing it finds the
    // copy on top and adds no row.
    waehle("Courier New", 1); // from the sorted part
    EXPECT_EQ(box->count(), 6) << "no second copy";
    EXPECT_EQ(box->LastRecentIndex(), 0);

    // A second font makes the block two rows long, its last row being 1, and the list seven: two
    // recent and five sorted.
    waehle("Times New Roman", 1);
    EXPECT_EQ(texte().mid(0, 3), QStringList({"Times New Roman", "Courier New", "Arial"}));
    EXPECT_EQ(box->LastRecentIndex(), 1);
    EXPECT_EQ(box->SelectedFontName(), "Times New Roman");

    // Selecting by name, without regard to case, moves the copy to the top.
    box->SetSelectedFontName("courier new");
    EXPECT_EQ(texte().mid(0, 2), QStringList({"Courier New", "Times New Roman"}));
    EXPECT_EQ(box->count(), 7);
    EXPECT_EQ(box->SelectedFont().family(), "Courier New");

    // The separator line lies under the block: the bottom row of the second item is dark.
    box->showPopup();
    QAbstractItemView* liste = box->view();
    QTRY_VERIFY(liste->isVisible());
    const QRect zweites = liste->visualRect(box->model()->index(1, 0));
    const QImage bild = liste->viewport()->grab().toImage();
    EXPECT_EQ(bild.pixelColor(zweites.center().x(), zweites.bottom()), liste->palette().color(QPalette::WindowText));
    // Row 2 is Arial, the first sorted item. It serves as the counter check, so a dark pixel in
    // row 1 cannot come from a line drawn under every item.
    const QRect drittes = liste->visualRect(box->model()->index(2, 0));
    EXPECT_NE(bild.pixelColor(drittes.center().x(), drittes.bottom()), liste->palette().color(QPalette::WindowText))
        << "no line under the sorted items";
    box->hidePopup();
}

TEST_F(FontComboBoxTest, DruckerListeLeerUndSymbolSchriftenGefiltert)
{
    box->SetShowSymbolFonts(false);
    box->EnumFonts();
    EXPECT_FALSE(texte().contains("Symbol"));
    box->SetFontType(TFontComboBox::ftFixedPitch);
    box->EnumFonts();
    EXPECT_EQ(texte(), QStringList({"Courier New"}));
    // The printer type empties the list at once, without the call of EnumFonts that the filters
    // above are followed by.
    box->SetFontType(TFontComboBox::ftPrinter);
    EXPECT_EQ(box->count(), 0);
    box->SetFontType(TFontComboBox::ftAll);
    box->SetFontDevice(TFontComboBox::fdPrinter);
    EXPECT_EQ(box->count(), 0);
}

// Gives no source, and the constructor alone fills the list. It needs the DejaVu fonts to be
// installed on the machine.
TEST(FontComboBoxFontconfigTest, SchriftenKommenVonFontconfig)
{
    TFontComboBox box;
    QStringList namen;
    for (int i = 0; i < box.count(); ++i)
        namen << box.itemText(i);
    EXPECT_TRUE(namen.contains("DejaVu Sans")) << namen.join(", ").toStdString();
    EXPECT_TRUE(namen.contains("DejaVu Sans Mono"));
    QStringList sortiert = namen;
    std::sort(sortiert.begin(), sortiert.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(namen, sortiert);
}

TEST(CComboboxDrawTest, BesitzerMaltLinksImEditTeil)
{
    QWidget fenster;
    auto* box = new TCComboboxDraw(&fenster);
    box->setGeometry(10, 10, 200, 24);
    QRect gemalt;
    box->OnDrawEditBmp = [&gemalt](TCComboboxDraw*, QPainter& p, const QRect& r) {
        gemalt = r;
        p.fillRect(r.adjusted(2, 2, -2, -2), Qt::red);
    };
    box->setEditText("/home/werkstatt");
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    // The rectangle stays invalid until the handler has run, so this waits for the first painting.
    QTRY_VERIFY(gemalt.isValid());
    EXPECT_EQ(gemalt.topLeft(), QPoint(0, 0));
    // The owner gets 18 pixels and the text starts at 20, so the two cannot overlap. The red fill
    // leaves 2 pixels free on each side and covers columns 2 to 15; the pixel tested below, 9,
    // lies well inside.
    EXPECT_EQ(gemalt.width(), 18);
    EXPECT_EQ(box->lineEdit()->textMargins().left(), 20);
    const QImage bild = box->lineEdit()->grab().toImage();
    EXPECT_EQ(bild.pixelColor(9, bild.height() / 2), QColor(Qt::red));
}

TEST(CPaintPanelTest, MitOnPaintKeinLoeschenUndKeinCaption)
{
    QWidget fenster;
    auto* panel = new TCPaintPanel(&fenster);
    panel->setGeometry(0, 0, 120, 60);
    panel->Caption = "Zeichenflaeche";
    // Without a bevel the caption is what can bring a second colour into the image, which is what
    // the count of colours looks for.
    panel->BevelOuter = TCPaintPanel::bvNone;
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    // Without OnPaint the caption is written.
    QImage bild = panel->grab().toImage();
    std::set<QRgb> farben;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            farben.insert(bild.pixel(x, y));
    EXPECT_GT(farben.size(), 1u);

    int gemalt = 0;
    panel->SetOnPaint([&gemalt](TCPaintPanel* p, QPainter& canvas) {
        ++gemalt;
        canvas.fillRect(p->rect(), QColor(10, 20, 30));
    });
    // The attribute tells Qt not to fill the background first, so the handler must cover the whole
    // area itself, as this one does.
    EXPECT_TRUE(panel->testAttribute(Qt::WA_OpaquePaintEvent)) << "no erase before painting";
    bild = panel->grab().toImage();
    EXPECT_GT(gemalt, 0);
    // Every pixel must have the handler's colour; one left over from the caption would fail here.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ASSERT_EQ(bild.pixelColor(x, y), QColor(10, 20, 30)) << x << "," << y << ": no caption";
}

} // namespace font_combo_test

/*
 * Exercises the Hurco table view together with its item model, the delegate that paints the data
 * column, and the switch between program text and table. The first two tests fill the view's tree
 * directly and then announce the change to the model, which must report what the tree holds. The
 * page tests put table, memo, path edit and buttons on one shown widget, join them through
 * pointers and callbacks, and drive them by mouse clicks. Messages go to a recorder, so a refused
 * switch can be told from a successful one.
 */
#include "contour/window/hurco_table_view.h"

#include "../../nc/hurco_test_files.h"
#include "platform/extension_lists.h"
#include "qtry_gtest.h"
#include "test_folders.h"
#include "window_activation.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace hurco_tabelle_test {

using namespace veltocam;
using contour::THurcoItemModell;
using contour::THurcoTabelle;

// Messages are kept in call order instead of being shown. A report is stored as its two parts
// joined by a bar, so "a" and "b" become "a|b".
struct Protokoll : nc::IHurcoMeldungen {
    std::vector<std::string> Texte;
    void Warnung(const std::string& t) override { Texte.push_back(t); }
    void Fehler(const std::string& t) override { Texte.push_back(t); }
    void Bericht(const std::string& o, const std::string& t) override { Texte.push_back(o + "|" + t); }
};

// A block "Kopf" with two values, and a plain line.
void KleinerBaum(nc::THurcoBaum& b)
{
    nc::TMySatzH kopf;
    kopf.Art = nc::HurcoSatz;
    kopf.SatzTyp = 1;
    kopf.Wert = "1";
    kopf.Bezeichnung = "Kopf";
    // A null parent makes a top-level row; the returned node becomes the parent of the two values
    // below.
    nc::THurcoKnoten* k = b.Anhaengen(nullptr, kopf);
    for (const char* w : {"A", "B"}) {
        nc::TMySatzH wert;
        wert.Art = nc::HurcoWert;
        wert.SatzTyp = 1;
        wert.Wert = w;
        wert.Bezeichnung = "Name";
        wert.FeldName = "Programmname";
        b.Anhaengen(k, wert);
    }
    // Art and SatzTyp keep their defaults, so this row stands for a line outside a block.
    nc::TMySatzH zeile;
    zeile.Wert = "Freie Zeile";
    b.Anhaengen(nullptr, zeile);
}

TEST(HurcoTabelle, ModelFollowsTheTreeAndTakesNewColumnTitles)
{
    THurcoTabelle tabelle;
    KleinerBaum(tabelle.Baum);
    // The rows went straight into the tree, so this pair has to tell the model about them before
    // an index is taken.
    tabelle.Modell()->BeginneAenderung();
    tabelle.Modell()->BeendeAenderung();
    THurcoItemModell& m = *tabelle.Modell();
    ASSERT_EQ(m.rowCount(), 2);
    const QModelIndex kopf = m.index(0, 0);
    ASSERT_EQ(m.rowCount(kopf), 2);
    EXPECT_EQ(m.rowCount(m.index(0, 1)), 0); // only the first column has children
    // Row 1 below Kopf is the second value, and column 1 holds its text.
    const QModelIndex b = m.index(1, 1, kopf);
    EXPECT_EQ(b.data().toString(), QStringLiteral("B"));
    EXPECT_EQ(b.data(THurcoItemModell::StatischRolle).toString(), QStringLiteral("Programmname"));
    // QModelIndex compares row, column, internal pointer and model, so the parent has to come back
    // in column 0, as kopf was made.
    EXPECT_EQ(m.parent(b), kopf);
    EXPECT_FALSE(m.parent(kopf).isValid());
    EXPECT_EQ(m.index(1, 1).data().toString(), QStringLiteral("Freie Zeile"));
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("Kopf"));
    EXPECT_TRUE(m.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_FALSE(m.index(5, 0).isValid());

    EXPECT_EQ(tabelle.objectName(), QStringLiteral("TabelleH"));
    EXPECT_EQ(tabelle.header()->sectionSize(1), 500);
    // The language switch sets the titles through the header data.
    tabelle.SetzeSpaltenTitel(QStringLiteral("Line"), QStringLiteral("Data"), QStringLiteral("Remark"));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Remark"));
    // The titles fill sections 0 to 2, so section 3 is refused.
    EXPECT_FALSE(m.setHeaderData(3, Qt::Horizontal, QStringLiteral("x")));

    // A click on a row marks its elements of the CNC picture.
    const nc::THurcoKnoten* markiert = nullptr;
    // Keeps the address of the tree's own node; this stays valid because no node is added or
    // removed in the rest of the test.
    tabelle.ZeileMarkieren = [&](const nc::THurcoKnoten& k) { markiert = &k; };
    tabelle.show();
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&tabelle));
    // The Up key steps through the rows laid out in the view, so the block is opened to make A the
    // row above B.
    tabelle.expandAll();
    // Keys move the row and mark the picture elements of the new row.
    tabelle.setFocus();
    tabelle.setCurrentIndex(b);
    QTest::keyClick(&tabelle, Qt::Key_Up);
    ASSERT_NE(markiert, nullptr);
    EXPECT_EQ(markiert->Daten.Wert, "A");
    EXPECT_EQ(tabelle.Baum.Fokus, markiert);
    // A click (the view's signal) marks the clicked row.
    emit tabelle.clicked(b);
    EXPECT_EQ(markiert->Daten.Wert, "B");
    // A row chosen from the CNC picture becomes the current row.
    tabelle.Baum.ZeileWaehlen(*tabelle.Modell()->Knoten(m.index(0, 0, kopf)));
    // Row and parent are compared separately, which leaves open the column that becomes current.
    EXPECT_EQ(tabelle.currentIndex().row(), 0);
    EXPECT_EQ(tabelle.currentIndex().parent(), kopf);
}

// Paints a single cell into an image and judges it by ranges of pixel columns, so the table need
// not be shown.
TEST(HurcoTabelle, DataColumnDrawsItsTextAndTheGreyFieldNameFromPixel170)
{
    THurcoTabelle tabelle;
    KleinerBaum(tabelle.Baum);
    tabelle.Modell()->BeginneAenderung();
    tabelle.Modell()->BeendeAenderung();
    // The first value below Kopf: text "A", field name "Programmname".
    const QModelIndex wert = tabelle.Modell()->index(0, 1, tabelle.Modell()->index(0, 0));
    contour::THurcoDatenDelegate d;
    QStyleOptionViewItem opt;
    opt.rect = QRect(0, 0, 400, 24);
    opt.font = tabelle.font();
    opt.palette = tabelle.palette();
    opt.state = QStyle::State_Enabled;
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The image starts out white but is compared with Base. Under a palette with another Base the
    // check passes only if the delegate fills the cell's background itself.
    const QColor grund = opt.palette.color(QPalette::Base);

    // Works on a copy of opt, so an extra state given for one picture does not reach the next.
    auto male = [&](QStyle::State zusatz) {
        QImage bild(400, 24, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        QStyleOptionViewItem o = opt;
        o.state |= zusatz;
        d.paint(&p, o, wert);
        return bild;
    };
    const QImage bild = male({});
    // True at the first pixel in columns von to bis - 1 that meets the condition, over the full
    // height; an empty range gives false.
    auto spalten = [&](const QImage& b, int von, int bis, auto pruefe) {
        for (int x = von; x < bis; ++x)
            for (int y = 0; y < b.height(); ++y)
                if (pruefe(b.pixelColor(x, y)))
                    return true;
        return false;
    };
    const auto nichtGrund = [&](QColor c) { return c != grund; };
    EXPECT_TRUE(spalten(bild, 0, 30, nichtGrund));    // "A"
    EXPECT_FALSE(spalten(bild, 40, 168, nichtGrund)); // nothing between text and field name
    // A pixel counts when red equals green and it is not white; blue is left open.
    EXPECT_TRUE(spalten(bild, 170, 300, [](QColor c) { return c != Qt::white && c.red() == c.green(); }));
    // Under the mouse the text is maroon.
    const QImage heiss = male(QStyle::State_MouseOver);
    // The margin of 60 separates maroon from black and grey: (128, 0, 0) passes with a difference
    // of 128, a grey has 0.
    EXPECT_TRUE(spalten(heiss, 0, 30, [](QColor c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; }));
    EXPECT_FALSE(spalten(bild, 0, 30, [](QColor c) { return c.red() > c.green() + 60; }));
    // The measuring pass leaves room for the field name after the 170 pixels.
    EXPECT_GT(d.sizeHint(opt, wert).width(), 170 + QFontMetrics(opt.font).horizontalAdvance("Programmname"));
}

// The CNC page: memo and table under the switch button, with a default program in a folder.
class HurcoSeite : public ::testing::Test {
protected:
    veltocam::testing::TempFolder dir{"hurco_seite"};
    QWidget seite;
    // The widgets are made without a parent; adding them to the layout of seite in SetUp makes the
    // page their owner.
    QPlainTextEdit* memo = new QPlainTextEdit;
    QLineEdit* edit = new QLineEdit;
    THurcoTabelle* tabelle = new THurcoTabelle;
    Protokoll meldungen;
    drawing::TEntityListe elemente;
    int statusNeu = 0;

    void SetUp() override
    {
        using nc::test::HurcoTestProgramm;
        const auto standard = dir.write("DEFAULT.HD3", HurcoTestProgramm({{1, std::vector<std::string>(10, "0")},
                                                                          {2, std::vector<std::string>(10, "0")},
                                                                          {0, {"s"}},
                                                                          {0, {}},
                                                                          {255, {"?"}}}));
        dir.write("DEFAULT.FUN", nc::test::HurcoTestFun());
        auto* l = new QVBoxLayout(&seite);
        // Both buttons are members of the table but sit beside it on the page, so they can still
        // be clicked while the table is hidden.
        l->addWidget(tabelle->BitBtnHurcoT);
        l->addWidget(memo);
        l->addWidget(tabelle);
        l->addWidget(edit);
        l->addWidget(tabelle->BitBtn13);
        edit->setText(QString::fromStdString(standard.string()));
        tabelle->Memo = memo;
        tabelle->EditBHurcoDefaultD = edit;
        tabelle->Meldungen = &meldungen;
        tabelle->CNCStatusNeu = [this] { ++statusNeu; };
        // A full path on purpose: the table is expected to show just "TEIL.HD3".
        tabelle->CNCDateiName = [] { return QStringLiteral("/werkstatt/TEIL.HD3"); };
        tabelle->BauDaten = [this] {
            nc::THurcoBauDaten d;
            // Points at the fixture's own list, which stays empty, so the table is built from a
            // valid list without elements.
            d.Elemente = &elemente;
            d.WerkzeugTabelle = {{"Bohrer", "T3", "5", "2000", "100", "200", "2", "2"}};
            return d;
        };
        seite.show();
        // A child of a hidden page reports itself invisible whatever its own state, so the
        // visibility checks need the page on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&seite));
    }
};

TEST_F(HurcoSeite, SwitchBuildsTheTableAndSwitchesBack)
{
    EXPECT_FALSE(tabelle->isVisible());
    QTest::mouseClick(tabelle->BitBtnHurcoT, Qt::LeftButton);
    // If the switch was refused, the first recorded message is printed as the reason.
    ASSERT_TRUE(tabelle->isVisible()) << (meldungen.Texte.empty() ? "" : meldungen.Texte[0]);
    EXPECT_FALSE(memo->isVisible());
    // The button names the view that the next click leads to: "Text" while the table shows,
    // "Hurco" while the memo shows.
    EXPECT_EQ(tabelle->BitBtnHurcoT->text(), QStringLiteral("Text"));
    EXPECT_EQ(statusNeu, 1);
    EXPECT_TRUE(tabelle->Baum.SichtbarFlag);
    EXPECT_GT(tabelle->Modell()->rowCount(), 0);
    // The block of type 1 names the CNC file.
    bool name = false;
    for (const nc::THurcoKnoten* k : tabelle->Baum.AlleKnoten())
        name = name || k->Daten.Wert == "TEIL.HD3";
    EXPECT_TRUE(name);
    // An override cursor or disabled updates would outlast the click, so both must be back to
    // normal by now.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(tabelle->updatesEnabled());

    QTest::mouseClick(tabelle->BitBtnHurcoT, Qt::LeftButton);
    EXPECT_FALSE(tabelle->isVisible());
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(tabelle->BitBtnHurcoT->text(), QStringLiteral("Hurco"));
}

TEST_F(HurcoSeite, AMissingDefaultProgramKeepsTheTextAndRestoresTheCursor)
{
    // This name was not written to the folder, so loading the default program has to fail.
    edit->setText(QString::fromStdString((dir.path() / "FEHLT.HD3").string()));
    QTest::mouseClick(tabelle->BitBtnHurcoT, Qt::LeftButton);
    EXPECT_FALSE(tabelle->isVisible());
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(tabelle->BitBtnHurcoT->text(), QStringLiteral("Hurco"));
    EXPECT_FALSE(meldungen.Texte.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(tabelle->updatesEnabled());
}

TEST_F(HurcoSeite, ChoosingTheDefaultProgramOffersCncTextAndAllFiles)
{
    platform::SetzeDateiFilter();
    QString filter, start;
    // Takes the place of the file dialog: it notes the filter and start path it receives and
    // answers with a fixed path, which the edit must take over unchanged.
    tabelle->DateiWaehlen = [&](const QString& f, const QString& s) {
        filter = f;
        start = s;
        return QStringLiteral("/werkstatt/vorlagen/NEU.HD3");
    };
    const QString vorher = edit->text();
    QTest::mouseClick(tabelle->BitBtn13, Qt::LeftButton);
    EXPECT_EQ(start, vorher);
    EXPECT_EQ(edit->text(), QStringLiteral("/werkstatt/vorlagen/NEU.HD3"));
    EXPECT_TRUE(filter.contains(QStringLiteral("*.*")));

    // Cancelled: the edit keeps its text.
    tabelle->DateiWaehlen = [](const QString&, const QString&) { return QString(); };
    QTest::mouseClick(tabelle->BitBtn13, Qt::LeftButton);
    // An empty answer counts as cancelled, so the earlier choice stays instead of being blanked.
    EXPECT_EQ(edit->text(), QStringLiteral("/werkstatt/vorlagen/NEU.HD3"));
}

} // namespace hurco_tabelle_test

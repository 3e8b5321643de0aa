/*
 * Builds one window with the library's controls in a form layout and checks how it follows a
 * language switch while it is open. The constructor fills the controls with German design texts,
 * sets the help text by code and then has the language applied to the finished window. Later
 * switches reach the window as an event, which it answers by rebuilding only the text its own code
 * builds. The test compares texts, a tooltip and grabbed images in both languages and then
 * switches back to German, as the language is set by a free function and not on the window.
 */
#include "components/date_edit.h"
#include "components/font_combo.h"
#include "components/history_combo.h"
#include "components/language.h"
#include "components/markup_label.h"
#include "components/numeric_edit.h"
#include "components/paint_panel.h"

#include "../drawing/test_fonts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltocam::components;

namespace component_form_test {

// A window holding every control of the library, built as the program's windows are: German
// design texts, English ones from its language files, and a handler for the texts its code builds.
class KomponentenTestForm : public QWidget {
public:
    explicit KomponentenTestForm(veltocam::drawing::TSchriftQuelle* schriften)
    {
        setObjectName("KomponentenTestForm");
        setWindowTitle("Komponenten");
        auto* layout = new QFormLayout(this);
        // Names both the label and the control. The test looks labels up by these names with
        // findChild, so a changed name there gives a null pointer.
        auto zeile = [this, layout](const char* labelName, const char* text, QWidget* w, const char* name) {
            auto* label = new QLabel(text);
            label->setObjectName(labelName);
            w->setObjectName(name);
            layout->addRow(label, w);
        };
        // The controls are created without a parent. addRow makes them children of the form, which
        // then deletes them.
        zahl = new TZEdit;
        zahl->SetEinheitMask("mm");
        zahl->SetValueReal(12.5);
        zeile("LabelZahl", "Tiefe:", zahl, "ZEdit1");
        datum = new TDEdit;
        datum->setText("15.03.2024");
        zeile("LabelDatum", "Liefertermin:", datum, "DEdit1");
        beschreibung = new TCComboBox;
        beschreibung->addItems({"Deckel Alu 5 mm", "Frontplatte"});
        beschreibung->setEditText("Deckel Alu 5 mm");
        zeile("LabelBeschreibung", "Beschreibung:", beschreibung, "CComboBoxEBeschr");
        schrift = new TFontComboBox(nullptr, schriften);
        // The test enters this family in the font source before it builds the form and later
        // expects it as the current text.
        schrift->SetSelectedFontName("Courier New");
        zeile("LabelSchrift", "Schriftart:", schrift, "FontComboBox1");
        ordner = new TCComboboxDraw;
        ordner->setEditText("/home/werkstatt/auftraege");
        ordner->OnDrawEditBmp = [](TCComboboxDraw*, QPainter& p, const QRect& r) {
            // 14 by 10 pixels: it starts 2 pixels from the left edge, and taking 5 from the middle
            // row centres it vertically.
            const QRect ordnerBild(r.left() + 2, r.center().y() - 5, 14, 10);
            p.fillRect(ordnerBild, QColor(0xE8, 0xC0, 0x50));
            p.setPen(QColor(0x90, 0x70, 0x20));
            // A one pixel pen draws the outline one pixel beyond the right and bottom of the
            // rectangle, so 13 by 9 frames exactly the 14 by 10 filled pixels.
            p.drawRect(ordnerBild.adjusted(0, 0, -1, -1));
        };
        zeile("LabelOrdner", "Ordner:", ordner, "CComboboxDraw1");
        flaeche = new TCPaintPanel;
        flaeche->setMinimumSize(260, 90);
        flaeche->BevelOuter = TCPaintPanel::bvLowered;
        flaeche->SetOnPaint([](TCPaintPanel* panel, QPainter& p) {
            const QRect r = panel->rect().adjusted(1, 1, -1, -1);
            p.fillRect(r, Qt::black);
            p.setPen(QPen(Qt::yellow, 2));
            p.drawEllipse(r.center(), 30, 30);
            p.setPen(QPen(Qt::cyan, 1));
            p.drawLine(r.left() + 10, r.bottom() - 10, r.right() - 10, r.top() + 10);
        });
        zeile("LabelZeichnung", "Zeichenfläche:", flaeche, "PaintPanel1");
        hilfe = new TMDLabel;
        hilfe->setObjectName("MDLabel1");
        layout->addRow(hilfe);
        hilfe->SetCaption(GetSprachText(this, 1, hilfeDeutsch));
        // Comes last, so that the whole window with its named children and German texts exists
        // when the language is applied.
        SpracheBeimErzeugen(this);
    }

    bool event(QEvent* e) override
    {
        // aus() gives null for other events, which go on to QWidget. A language event ends here
        // even when the preparation returns false and the caption stays as it is.
        if (const auto* s = SprachUmschaltenEvent::aus(e)) {
            if (SprachUmschaltenVorbereiten(this, *s))
                hilfe->SetCaption(GetSprachText(this, 1, hilfeDeutsch));
            return true;
        }
        return QWidget::event(e);
    }

    // Handed to GetSprachText both in the constructor and in event(), so both places use the same
    // German text.
    static constexpr const char* hilfeDeutsch = " - mit der Schaltfläche <B>DXF->CNC</B> die Konvertierung starten<br>"
                                                "  <fc:clRed>XS=</fc>12.50  <fc:clGreen>YS=</fc>40.00  <A>Hilfe</A>";
    TZEdit* zahl;
    TDEdit* datum;
    TCComboBox* beschreibung;
    TFontComboBox* schrift;
    TCComboboxDraw* ordner;
    TCPaintPanel* flaeche;
    TMDLabel* hilfe;
};

TEST(KomponentenTestFormTest, BildschirmfotoDeutschUndEnglisch)
{
    // Declared before the form, which gets its address, so that it is destroyed after the form.
    veltocam::testing::TestSchriftQuelle schriften;
    schriften.Familien["Courier New"] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    KomponentenTestForm form(&schriften);
    form.resize(460, 380);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto text = [&form](const char* name) { return form.findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(text("LabelDatum"), "Liefertermin:");
    EXPECT_EQ(form.schrift->currentText(), "Courier New");
    EXPECT_TRUE(form.hilfe->Caption().contains("Konvertierung"));
    // Screenshots are written only when this variable names a folder; the images are compared in
    // either case.
    const QByteArray ordner = qgetenv("VELTOCAM_SCREENSHOT_DIR");
    const QImage deutsch = form.grab().toImage();
    EXPECT_FALSE(deutsch.isNull());
    if (!ordner.isEmpty())
        deutsch.save(QString::fromLocal8Bit(ordner) + "/komponenten-de.png");

    SetzeSprache(2);
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), "Components");
    EXPECT_EQ(text("LabelDatum"), "Delivery date:");
    EXPECT_EQ(form.datum->toolTip(), "Date");
    EXPECT_EQ(form.beschreibung->RemoveItemCaption(), "&Remove entry from list");
    EXPECT_TRUE(form.hilfe->Caption().contains("conversion"));
    EXPECT_EQ(form.datum->text(), "15.03.2024") << "the data stays";
    // 15.03.2024 is a Friday. The weekday on the button follows the language while the date text
    // stays.
    EXPECT_EQ(form.datum->Button()->text(), "Fri");
    const QImage englisch = form.grab().toImage();
    EXPECT_NE(englisch, deutsch);
    if (!ordner.isEmpty())
        englisch.save(QString::fromLocal8Bit(ordner) + "/komponenten-en.png");
    // The German texts are expected straight after this call, without processEvents, so the switch
    // must be complete when SetzeSprache returns.
    SetzeSprache(1);
    EXPECT_EQ(text("LabelDatum"), "Liefertermin:");
    EXPECT_EQ(form.datum->Button()->text(), "Fr");
}

} // namespace component_form_test

/*
 * Checks a label that lays out text with markup: first the parsing of colours and entities as free
 * functions, then the records, lines and link areas that result from a caption. Each fixture test
 * sets a caption and reads the outcome back through Woerter, Zeilen or LinkRects, with positions
 * in the label's own pixels. Expected widths are mostly measured with the label's font, so they
 * hold for whatever font is in use.
 */
#include "components/markup_label.h"

#include <QFontMetrics>
#include "qtry_gtest.h"
#include <gtest/gtest.h>

#include <memory>

using veltocam::components::DecodeEntities;
using veltocam::components::MarkupFarbe;
using veltocam::components::TMDLabel;
using veltocam::components::TWordInfo;

namespace markup_label_test {

class MDLabelTest : public ::testing::Test {
protected:
    // The window has to be on the screen before mouse events are sent. If it does not appear, the
    // assertion fails and the test body is skipped. The window owns the label.
    void SetUp() override
    {
        fenster = std::make_unique<QWidget>();
        fenster->resize(400, 200);
        label = new TMDLabel(fenster.get());
        label->move(10, 10);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }

    // The records that show text, as (text, record).
    std::vector<const TWordInfo*> sichtbare() const
    {
        // Blanks count as visible and stay in the list; only breaks and tabs are left out. The
        // pointers lead into the label's own records, so use them before the next SetCaption.
        std::vector<const TWordInfo*> r;
        for (const TWordInfo& w : label->Woerter())
            if (w.Art != TWordInfo::Break && w.Art != TWordInfo::Tab)
                r.push_back(&w);
        return r;
    }

    // Finds the first record with exactly this text. If there is none, the test is marked as
    // failed but goes on with an empty static record, which keeps the returned reference valid.
    const TWordInfo& wort(const QString& text) const
    {
        for (const TWordInfo& w : label->Woerter())
            if (w.Text == text)
                return w;
        ADD_FAILURE() << "no record " << text.toStdString();
        static TWordInfo leer;
        return leer;
    }

    std::unique_ptr<QWidget> fenster;
    TMDLabel* label = nullptr;
};

TEST(MarkupTextTest, FarbenUndEntities)
{
    struct Farbe {
        const char* wert;
        bool gueltig;
        std::int32_t farbe;
    };
    // The lowest byte is red: clRed is 0x0000FF and clBlue 0xFF0000. Names ignore case. Decimal
    // 16777217 is 0x1000001, of which the low 24 bits remain, giving 1. Seven hex digits, nine
    // decimal digits, a sign after "$" and unknown names are refused.
    for (const Farbe& f : {Farbe{"$0000FF", true, 0x0000FF}, Farbe{"$FF", true, 0xFF}, Farbe{"clRed", true, 0x0000FF},
                           Farbe{"CLBLUE", true, 0xFF0000}, Farbe{"16777217", true, 1}, Farbe{"$1234567", false, 0},
                           Farbe{"clNix", false, 0}, Farbe{"123456789", false, 0}, Farbe{"$-FF", false, 0},
                           Farbe{"$+FF", false, 0}}) {
        // No case expects -1, so a call that reports success without writing a colour is noticed.
        std::int32_t farbe = -1;
        EXPECT_EQ(MarkupFarbe(f.wert, farbe), f.gueltig) << f.wert;
        if (f.gueltig) {
            EXPECT_EQ(farbe, f.farbe) << f.wert;
        }
    }
    struct Entity {
        const char* roh;
        QString text;
    };
    // Names ignore case, and an unknown one loses only its "&" and ";". An "&" without a closing
    // ";" stays. In "a&&amp;" the first "&" is plain text and the second starts the entity, which
    // gives "a&&".
    for (const Entity& e : {Entity{"a&amp;b", "a&b"}, Entity{"&LT;x&gt;", "<x>"}, Entity{"&unbekannt;", "unbekannt"},
                            Entity{"a&;b", "ab"}, Entity{"a&b", "a&b"}, Entity{"a&&amp;", "a&&"},
                            Entity{"&euro;5", QString(QChar(0x20AC)) + "5"}})
        EXPECT_EQ(DecodeEntities(e.roh), e.text) << e.roh;
}

TEST_F(MDLabelTest, StilFarbeUndUnbekannteTags)
{
    label->SetCaption("<B>fett</B> normal <FC:$0000FF>a</FC>b </FC>c <FC:clNix>d <x>");
    const auto w = sichtbare();
    // Fatal, because w[1] is read below.
    ASSERT_GE(w.size(), 3u);
    EXPECT_TRUE(wort("fett").Bold);
    EXPECT_EQ(w[1]->Text, " ");
    EXPECT_FALSE(wort("normal").Bold);
    const std::int32_t schrift = wort("normal").FontColor;
    EXPECT_EQ(wort("a").FontColor, 0x0000FF);
    EXPECT_EQ(wort("b").FontColor, schrift) << "pop back to the control colour";
    EXPECT_EQ(wort("c").FontColor, schrift) << "a pop without push keeps the control colour";
    EXPECT_EQ(wort("d").FontColor, schrift) << "an unknown colour drops the tag";
    EXPECT_EQ(wort("<x>").Art, TWordInfo::Wort) << "an unknown tag shows as text";
    // The two glued letters stand side by side.
    EXPECT_EQ(wort("a").Rect.right() + 1, wort("b").Rect.left());
}

TEST_F(MDLabelTest, UmbruchNimmtZusammengeklebteTeileMit)
{
    label->SetAutoSizeWidth(false);
    // Room for the eight letters and one blank, so the next word no longer fits. Automatic width
    // is off to keep the label at this size.
    label->resize(QFontMetrics(label->font()).horizontalAdvance("xxxxxxxx "), 20);
    label->SetCaption("xxxxxxxx <FC:clRed>a</FC>b");
    ASSERT_EQ(label->Zeilen().size(), 2u);
    // "a" and "b" are two records but one word, as no blank parts them; both must move to the
    // second line.
    EXPECT_EQ(wort("a").Rect.left(), 0);
    EXPECT_EQ(wort("a").Rect.top(), wort("b").Rect.top());
    EXPECT_GT(wort("a").Rect.top(), wort("xxxxxxxx").Rect.top());
    EXPECT_EQ(label->Zeilen()[0].Woerter.size(), 1u) << "trailing blank removed";
}

TEST_F(MDLabelTest, TabsUndLeerzeichen)
{
    label->SetCaption("a<T:100>b<T>c");
    EXPECT_EQ(wort("b").Rect.left(), 100);
    // "b" starts at 100 and ends a little beyond it, so the next multiple of 50 is 150.
    EXPECT_EQ(wort("c").Rect.left(), 150) << "<T> goes to the next multiple of 50";
    label->SetCaption("langes Wort hier<T:5>b");
    EXPECT_EQ(wort("b").Rect.left(), wort("hier").Rect.right() + 1) << "a tab left of x is dropped";

    label->SetTabWidth(4);
    label->SetCaption("a \tb");
    const QFontMetrics fm(label->font());
    // The blank and the tab of width 4 form one run of five blanks, measured as a whole.
    EXPECT_EQ(wort("b").Rect.left(), fm.horizontalAdvance("a") + fm.horizontalAdvance("     "));
    // Takes effect on the caption already set: the same run shrinks to one blank.
    label->SetCompressSpaces(true);
    EXPECT_EQ(wort("b").Rect.left(), fm.horizontalAdvance("a") + fm.horizontalAdvance(" "));
}

TEST_F(MDLabelTest, MaxWidthKuerztMitPunkten)
{
    label->SetMaxWidth(80);
    label->SetCaption("Donaudampfschifffahrtsgesellschaftskapitaen");
    EXPECT_LE(label->width(), 80);
    // A single word without blanks cannot wrap, so it has to be cut. The shortened form is read
    // from Anzeige.
    const TWordInfo& w = label->Woerter().front();
    EXPECT_TRUE(w.Anzeige.endsWith("...")) << w.Anzeige.toStdString();
    EXPECT_LE(w.Rect.right(), 80);
}

TEST_F(MDLabelTest, ZweiUmbruecheGebenEineLeereZeileUndDieHoeheFolgt)
{
    int hoehen = 0;
    // Set before the caption, so the change of height it causes is counted.
    label->OnHeightChanged = [&hoehen](TMDLabel*) { ++hoehen; };
    label->SetCaption("eins<BR><BR>drei");
    ASSERT_EQ(label->Zeilen().size(), 3u);
    const int standard = QFontMetrics(label->font()).height();
    // The empty middle line has no text to measure and takes the height of the font, so three
    // lines give three times that height.
    EXPECT_EQ(label->Zeilen()[1].Height, standard);
    EXPECT_EQ(label->height(), 3 * standard);
    EXPECT_EQ(label->TextHeight(), 3 * standard);
    EXPECT_GE(hoehen, 1);
}

TEST_F(MDLabelTest, LinksMeldenNummerUndTextBeimKlick)
{
    int link = 0;
    QString text;
    label->OnLinkClicked = [&](TMDLabel*, int n, const QString& t) {
        link = n;
        text = t;
    };
    label->SetCaption("Bitte <A>hier klicken</A> oder <A>dort</A>.");
    // The four are "hier", the blank, "klicken" and "dort".
    ASSERT_EQ(label->LinkRects().size(), 4u) << "one per record of a link";
    const QPoint hier = wort("hier").Rect.center();
    QTest::mouseMove(label, hier);
    // Hover follows from the mouse event, so the test waits for it instead of looking once.
    QTRY_VERIFY(label->LinkRects()[0].Hover);
    EXPECT_TRUE(label->LinkRects()[0].Hover);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(label, Qt::LeftButton, {}, hier);
    EXPECT_EQ(link, 1);
    EXPECT_EQ(text, "hier klicken");

    QTest::mouseClick(label, Qt::LeftButton, {}, wort("dort").Rect.center());
    // Links are numbered from 1 by tag pair, not by rectangle: "dort" is the fourth rectangle but
    // link 2.
    EXPECT_EQ(link, 2);
    EXPECT_EQ(text, "dort");

    // Pressed on the link and released elsewhere: nothing.
    link = 0;
    // link was set back to 0, a number neither click above reported, so a stray call would show.
    QTest::mousePress(label, Qt::LeftButton, {}, hier);
    QTest::mouseRelease(label, Qt::LeftButton, {}, wort("Bitte").Rect.center());
    EXPECT_EQ(link, 0);
}

} // namespace markup_label_test

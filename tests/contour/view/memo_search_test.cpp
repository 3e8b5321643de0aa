/*
 * Checks the text side of the NC editor: search, replace, block numbering, typed characters and
 * the status line. The functions work on plain strings and lists, so no editor widget is created;
 * replacing reaches its target through two callbacks that TextMemo supplies. Search positions
 * count from 0, while the line ranges for numbering count from 1. When case is ignored, the caller
 * fetches the lower-cased text from TSuchPuffer and has to report a changed memo through Veraltet.
 */
#include "contour/view/memo_search.h"

#include <gtest/gtest.h>

namespace contour = veltocam::contour;
using contour::TSuchOptionen;

namespace memo_search_test {

struct SuchFall {
    const char* text;
    const char* such;
    bool ganzesWort;
    int pos; // -1: not found
    int laenge;
};

TEST(MemoSuche, WildcardLiteralAndWholeWord)
{
    // In the first row G stands at 3, the "?" covers "01 " and X10 ends at 9, which makes a length
    // of 7.
    const SuchFall faelle[] = {
        {"N1 G01 X10", "G?X10", false, 3, 7}, // any run within the line
        {"N1 G\nX10", "G?X10", false, -1, 0}, // never across lines
        {"G0\nG1 X10", "G?X10", false, 3, 6}, // the first G fails, the next line's fits
        {"a?abc", "?abc", false, 1, 4},       // a leading "?" is literal
        {"xabc", "?abc", false, -1, 0},
        {"G1\nG1 X", "G1", true, 3, 2}, // whole word: a blank must follow, the blank is not selected
        {"G1", "G1", true, -1, 0},
        {"G1 G??X", "G??X", false, 0, 7}, // empty parts between two "?"
    };
    for (const SuchFall& f : faelle) {
        TSuchOptionen o;
        // Case counts here, so the texts go in as written, without the lower-cased copy from
        // TSuchPuffer.
        o.GrossKlein = true;
        o.GanzesWort = f.ganzesWort;
        const contour::TFund fund = contour::SucheText(QString::fromUtf8(f.text), QString::fromUtf8(f.such), o, 0);
        EXPECT_EQ(fund.Pos, f.pos) << f.text << " / " << f.such;
        // A miss is judged by its position alone; the 0 in the table is just a filler there.
        if (f.pos >= 0) {
            EXPECT_EQ(fund.Laenge, f.laenge) << f.text << " / " << f.such;
        }
    }
}

TEST(MemoSuche, IgnoringCaseSearchesALowerCasedCopyTakenOnlyWhenStale)
{
    contour::TSuchPuffer puffer;
    int kopien = 0;
    QString memo = QStringLiteral("N10 G01 X5");
    // The lambda holds memo by reference, so a later change reaches the buffer with its next copy,
    // and kopien tells how often one was taken.
    const auto hole = [&] {
        ++kopien;
        return memo;
    };
    const QString& text = puffer.Text(hole, false);
    // Default options ignore case. The text is lower-cased by the buffer and the pattern is passed
    // in lower case already.
    const contour::TFund f = contour::SucheText(text, QStringLiteral("g01"), {}, 0);
    EXPECT_EQ(f.Pos, 4);
    EXPECT_EQ(f.Laenge, 3);
    // The count is compared with itself, not with 1, so the first call may copy as often as it
    // likes.
    const int nachErster = kopien;
    puffer.Text(hole, false);
    EXPECT_EQ(kopien, nachErster) << "find next must not copy the memo again";
    memo = QStringLiteral("G02");
    puffer.Veraltet();
    // After Veraltet both forms must come from the new text: first as written, then lower-cased.
    EXPECT_EQ(puffer.Text(hole, true), QStringLiteral("G02"));
    EXPECT_EQ(puffer.Text(hole, false), QStringLiteral("g02"));
}

// The memo as a plain string; records the last selection.
struct TextMemo {
    QString text;
    int selPos = -1, selLaenge = 0;
    // Both callbacks capture this, so the TextMemo must stay alive and in place while they are in
    // use.
    contour::TErsetzMemo memo()
    {
        return {[this](int p, int l, const QString& neu) { text.replace(p, l, neu); },
                [this](int p, int l) {
                    selPos = p;
                    selLaenge = l;
                }};
    }
};

TEST(MemoErsetzen, ReplaceAllCountsAndWorksOnTheOldCopy)
{
    TextMemo m{QStringLiteral("X X X")};
    TSuchOptionen o;
    o.GrossKlein = true;
    // The search runs over a separate copy while m.text grows. The old matches at 0, 2 and 4 land
    // at 0, 3 and 6, and the X characters just inserted are not matched again.
    const contour::TErsetzErgebnis r =
        contour::ErsetzeText(QString(m.text), QStringLiteral("X"), QStringLiteral("XX"), o, true, 0, -1, false, m.memo());
    EXPECT_EQ(m.text, QStringLiteral("XX XX XX"));
    EXPECT_EQ(r.Anzahl, 3);
    EXPECT_TRUE(r.TextendeErreicht);
    EXPECT_EQ(r.LetzteFundPos, -1);
}

TEST(MemoErsetzen, ReplaceChangesOnlyTheMatchFoundLastAndSelectsTheNext)
{
    TSuchOptionen o;
    o.GrossKlein = true;
    {
        // The user found the match at 4 and pressed replace.
        TextMemo m{QStringLiteral("G1 X1 X2")};
        // Caret and last match are both 3, counted from 0, the X of X1. The replacement has the
        // same length, so the next X is still at 6.
        const auto r = contour::ErsetzeText(QString(m.text), QStringLiteral("X"), QStringLiteral("Y"), o, false, 3, 3, true,
                                            m.memo());
        EXPECT_EQ(m.text, QStringLiteral("G1 Y1 X2"));
        EXPECT_EQ(r.Anzahl, 1);
        EXPECT_FALSE(r.TextendeErreicht);
        EXPECT_EQ(m.selPos, 6);
        EXPECT_EQ(r.LetzteFundPos, 6);
    }
    {
        // The user clicked elsewhere since: nothing is replaced, the next match from the caret is selected.
        TextMemo m{QStringLiteral("G1 X1 X2")};
        // The -1 stands for no remembered match. The X at 3 lies before the caret at 4, so the
        // search gets to 6.
        const auto r = contour::ErsetzeText(QString(m.text), QStringLiteral("X"), QStringLiteral("Y"), o, false, 4, -1, true,
                                            m.memo());
        EXPECT_EQ(m.text, QStringLiteral("G1 X1 X2"));
        EXPECT_EQ(r.Anzahl, 0);
        EXPECT_EQ(m.selPos, 6);
        EXPECT_EQ(m.selLaenge, 1);
        EXPECT_EQ(r.LetzteFundPos, 6);
    }
    {
        // Replacing the last match reaches the text end.
        TextMemo m{QStringLiteral("G1 X1")};
        const auto r = contour::ErsetzeText(QString(m.text), QStringLiteral("X"), QStringLiteral("YY"), o, false, 3, 3, true,
                                            m.memo());
        EXPECT_EQ(m.text, QStringLiteral("G1 YY1"));
        EXPECT_EQ(r.Anzahl, 1);
        EXPECT_TRUE(r.TextendeErreicht);
    }
}

QStringList programm()
{
    return {QStringLiteral("%"), QStringLiteral("N5 G0 X0"), QStringLiteral("G1 X10"), QStringLiteral("N7G2"),
            QStringLiteral("N8 G1 Y5")};
}

TEST(NCNummerieren, ContinuesTheBlockBeforeAndKeepsNumbersWithoutBlank)
{
    struct Fall {
        const char* definition;
        bool alleZeilen;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"N? ", false, {"%", "N5 G0 X0", "G1 X10", "N7G2", "N15 G1 Y5"}},
        {"N? ", true, {"%", "N5 G0 X0", "N15 G1 X10", "N7G2", "N25 G1 Y5"}},
        {"N??? ", false, {"%", "N5 G0 X0", "G1 X10", "N7G2", "N 15 G1 Y5"}},
    };
    for (const Fall& f : faelle) {
        contour::TNummerierEinstellungen e;
        e.Definition = QString::fromUtf8(f.definition);
        e.AlleZeilen = f.alleZeilen;
        // Numbering changes the list in place, so every case starts from a fresh program.
        QStringList z = programm();
        contour::NummeriereZeilen(z, e, 3, 5);
        EXPECT_EQ(z, f.erwartet) << f.definition << " " << f.alleZeilen;
    }
}

TEST(NCNummerieren, DefaultRangeAndStartFromNothing)
{
    contour::TNummerierEinstellungen e;
    // The exceptions are separated by commas: "%" and "(" keep the first two lines out, and the
    // default range becomes 3 to 4.
    e.Ausnahmen = QStringLiteral("%,(");
    const QStringList z0 = {QStringLiteral("%"), QStringLiteral("(KOPF)"), QStringLiteral("N1 G0"),
                            QStringLiteral("N2 G1"), QStringLiteral("M30"), QStringLiteral("%")};
    EXPECT_EQ(contour::NummerierVorgabeStart(z0, e), 3);
    EXPECT_EQ(contour::NummerierVorgabeEnde(z0, e), 4);
    EXPECT_EQ(contour::NummerierVorgabeStart({QStringLiteral("G0")}, e), 1);
    EXPECT_EQ(contour::NummerierVorgabeEnde({QStringLiteral("G0"), QStringLiteral("G1")}, e), 2);
    QStringList z = z0;
    contour::NummeriereZeilen(z, e, 3, 99);
    EXPECT_EQ(z, (QStringList{QStringLiteral("%"), QStringLiteral("(KOPF)"), QStringLiteral("N10 G0"),
                              QStringLiteral("N20 G1"), QStringLiteral("M30"), QStringLiteral("%")}));
}

TEST(NCTippen, UmlautsCapitalsAndComma)
{
    // The flags stand for capitals, comma to point and umlaut spelling, in this order. The result
    // is a string because one key can yield two letters.
    EXPECT_EQ(contour::NCTippZeichen(QChar(0xE4), true, false, true), QStringLiteral("AE"));
    EXPECT_EQ(contour::NCTippZeichen(QChar(0xE4), false, false, true), QStringLiteral("ae"));
    EXPECT_EQ(contour::NCTippZeichen(QChar(0xDF), true, false, true), QStringLiteral("SS"));
    EXPECT_EQ(contour::NCTippZeichen(QChar(0xE4), false, false, false), QString(QChar(0xE4)));
    EXPECT_EQ(contour::NCTippZeichen(QLatin1Char(','), false, true, false), QStringLiteral("."));
    EXPECT_EQ(contour::NCTippZeichen(QLatin1Char('x'), true, false, false), QStringLiteral("X"));
    // The ß is kept, so the text does not change its length, as it would with SS.
    EXPECT_EQ(contour::GrossBuchstaben(QString::fromUtf8("g1 straße")), QString::fromUtf8("G1 STRAßE"));
}

TEST(StatusZeile, BytesOfTheFileAndMachiningTimePastADay)
{
    contour::TStatusZeilenDaten d;
    d.NCMemo = true;
    d.Zeile = 3;
    d.Zeilen = 4;
    // Each line break adds one byte: 2000 + 2 before the caret, 3000 + 3 for four lines. KB are
    // cut to whole numbers, so 2002 / 1024 shows as 1. The time 3725 s is 1 h, 2 min and 5 s.
    d.Position = 2000; // two line breaks before the caret
    d.Laenge = 3000;
    d.Bearbeitungszeit = 3725;
    const QString zeile = QStringLiteral("Zeile ");
    const QString zeit = QStringLiteral("  Bearbeitungszeit ca. ");
    EXPECT_EQ(contour::StatusZeilenText(zeile, zeit, d),
              QStringLiteral("Zeile 3 / 4  ( 2002 Byte = 1 KB  /  3003 Byte = 2 KB )  Bearbeitungszeit ca. 01:02:05"));
    // With this line break nothing is added to the counts. The 90000 s are 25 hours, and the hours
    // run on past 24.
    d.Zeilenumbruch = QStringLiteral("$13");
    d.Bearbeitungszeit = 90000;
    EXPECT_EQ(contour::StatusZeilenText(zeile, zeit, d),
              QStringLiteral("Zeile 3 / 4  ( 2000 Byte = 1 KB  /  3000 Byte = 2 KB )  Bearbeitungszeit ca. 25:00:00"));
    d.NCMemo = false;
    EXPECT_EQ(contour::StatusZeilenText(zeile, zeit, d), QStringLiteral("Zeile 3 / 4"));
}

} // namespace memo_search_test

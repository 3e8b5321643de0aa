#include "shell/main_window_rules.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "test_folders.h"

using namespace veltocam::shell;

TEST(MainWindowRules, CaptionWithDateAndWeek)
{
    EXPECT_EQ(TitelleistenText("Velto", "Freitag, 3.Mai 2024", "24/18"),
              QStringLiteral("Velto        Freitag, 3.Mai 2024    KW 18  "));
}

TEST(MainWindowRules, WindowBarTexts)
{
    struct Fall {
        const char* caption;
        const char* text;
    };
    const Fall faelle[] = {
        {"Velto Kontur 1", "Velto Kontur 1"},
        {"Velto Kontur 2: C:/a.dxf", " C:/a.dxf"},
        // from the blank after the first ": ", cut at 30 characters
        {"Velto Kontur 3: /home/werkstatt/auftraege/2024/teil-0815.dxf", " /home/werkstatt/auftraege/202 ..."},
        {"A: b: c", " b: c"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FensterleistenText(QString::fromUtf8(f.caption)), QString::fromUtf8(f.text)) << f.caption;
    EXPECT_EQ(FensterleistenText(QString(40, QChar('x'))), QString(30, QChar('x')) + QStringLiteral(" ..."));
}

TEST(MainWindowRules, WindowBarVisibility)
{
    // one child: hidden; two: shown when the client area is tall enough
    EXPECT_FALSE(FensterleisteSichtbar(1, false, 900, 30, 500));
    EXPECT_TRUE(FensterleisteSichtbar(2, false, 900, 30, 500));
    EXPECT_FALSE(FensterleisteSichtbar(2, false, 594, 30, 500));  // 594 - 30 - 64 = 500, not more
    EXPECT_TRUE(FensterleisteSichtbar(2, false, 595, 30, 500));
    // a single window that is no MDI child brings it up as well
    EXPECT_TRUE(FensterleisteSichtbar(1, true, 900, 30, 500));
    EXPECT_FALSE(FensterleisteSichtbar(0, false, 900, 30, 500));
}

TEST(MainWindowRules, UsableChildHeight)
{
    HauptFensterMasse m;
    m.ClientBreite = 1200;
    m.ClientHoehe = 900;
    m.SteuerleisteHoehe = 40;
    m.FensterleisteHoehe = 30;
    m.StatusleisteHoehe = 20;
    EXPECT_EQ(MDIBreiteMax(m), 1196);
    m.FensterleisteSichtbar = true;
    EXPECT_EQ(MDIHoeheMax(m, true, 500), 900 - 40 - 30 - 20 - 4);
    m.FensterleisteSichtbar = false;
    EXPECT_EQ(MDIHoeheMax(m, false, 500), 900 - 40 - 20 - 4);
    EXPECT_EQ(MDIHoeheMax(m, true, 500), 900 - 40 - 30 - 20 - 4);
    EXPECT_EQ(MDIHoeheMax(m, true, 850), 900 - 40 - 20 - 4);
}

TEST(MainWindowRules, DefaultChildSizeGrowsByTheFrame)
{
    KindFensterGroesse g = KindFensterStandard(802, 552, QRect(0, 0, 1920, 1080));
    // extra = 790 - 802 + 4 = -8 and 462 - 552 + 64 = -26
    EXPECT_EQ(g.KindBreite, 782);
    EXPECT_EQ(g.KindHoehe, 436);
    EXPECT_EQ(g.FensterBreite, 802 - 16);
    EXPECT_EQ(g.FensterHoehe, 572 - 52);
}

TEST(MainWindowRules, StartBoundsStayOnAMonitor)
{
    const QRect m(0, 0, 1920, 1080);
    const QRect aktuell(100, 100, 802, 572);
    // defaults on a wide monitor: three quarters, centred
    EXPECT_EQ(StartFensterRechteck(-1, -1, -1, -1, aktuell, m, {m}), QRect(240, 120, 1440, 810));
    // saved values are taken
    EXPECT_EQ(StartFensterRechteck(1000, 700, 30, 40, aktuell, m, {m}), QRect(40, 30, 1000, 700));
    // left of the first monitor, right of the last less 50, below the last less 50: monitor edges
    EXPECT_EQ(StartFensterRechteck(1000, 700, 30, -3000, aktuell, m, {m}).left(), 0);
    EXPECT_EQ(StartFensterRechteck(1000, 700, 30, 1900, aktuell, m, {m}).left(), 0);
    EXPECT_EQ(StartFensterRechteck(1000, 700, 1050, 40, aktuell, m, {m}).top(), 0);
    EXPECT_EQ(StartFensterRechteck(1000, 700, -900, 40, aktuell, m, {m}).top(), 0);
    EXPECT_EQ(StartFensterRechteck(1000, 700, 1050, 40, aktuell, m, {m}).size(), QSize(1000, 700));
    // a second monitor to the right keeps a window placed there
    const QRect r(1920, 0, 1920, 1080);
    EXPECT_EQ(StartFensterRechteck(1000, 700, 30, 2500, aktuell, m, {m, r}).left(), 2500);
    // a lower second monitor: a corner beside it, above its top, is on no monitor
    const QRect tief(1920, 500, 1280, 1024);
    EXPECT_EQ(StartFensterRechteck(1000, 700, 100, 2000, aktuell, m, {m, tief}), QRect(0, 0, 1000, 700));
    EXPECT_EQ(StartFensterRechteck(1000, 700, 600, 2000, aktuell, m, {m, tief}), QRect(2000, 600, 1000, 700));
    // a stored size larger than the free area, with or without a stored place: the whole
    // window on the monitor
    const QRect frei(0, 0, 1920, 1040);
    struct Fall {
        int b, h, t, l;
        QRect erwartet;
    };
    for (const Fall& f : {Fall{2400, 1300, -1, -1, QRect(0, 0, 1920, 1040)},
                          Fall{1800, 1000, -1, -1, QRect(60, 5, 1800, 1000)},
                          Fall{1800, 1000, 300, 400, QRect(120, 40, 1800, 1000)},
                          Fall{1000, 700, 600, 1500, QRect(920, 340, 1000, 700)}})
        EXPECT_EQ(StartFensterRechteck(f.b, f.h, f.t, f.l, aktuell, frei, {m}), f.erwartet)
            << f.b << "x" << f.h << " at " << f.l << "," << f.t;
    // on a second monitor the window fits that monitor
    EXPECT_EQ(StartFensterRechteck(1800, 700, 30, 2500, aktuell, m, {m, r}), QRect(2040, 30, 1800, 700));
    // narrow monitor: the current size is the default
    const QRect klein(0, 0, 800, 600);
    EXPECT_EQ(StartFensterRechteck(-1, -1, -1, -1, aktuell, klein, {klein}), aktuell);
}

TEST(MainWindowRules, CommandLine)
{
    veltocam::testing::TempFolder ordner("cmd");
    auto datei = ordner.write("teil.dxf", "0\r\nEOF\r\n");
    EXPECT_TRUE(KommandozeileAuswerten({"Maximize"}).Maximieren);
    EXPECT_TRUE(KommandozeileAuswerten({"Minimize"}).Minimieren);
    Kommandozeile klein = KommandozeileAuswerten({"maximize"});
    EXPECT_FALSE(klein.Maximieren);
    EXPECT_TRUE(klein.StartDatei.isEmpty());
    EXPECT_TRUE(klein.StartOrdner.isEmpty());
    Kommandozeile mitDatei = KommandozeileAuswerten({QString::fromStdString(datei.string()), "Maximize"});
    EXPECT_EQ(mitDatei.StartDatei, QString::fromStdString(datei.string()));
    EXPECT_FALSE(mitDatei.Maximieren);
    EXPECT_EQ(KommandozeileAuswerten({QString::fromStdString(ordner.path().string())}).StartOrdner,
              QString::fromStdString(ordner.path().string()));
    EXPECT_TRUE(KommandozeileAuswerten({}).StartDatei.isEmpty());
}

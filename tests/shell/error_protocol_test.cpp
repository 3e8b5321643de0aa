/*
 * Pins down the error log as a list of text lines: how an entry is inserted and formatted, how the
 * list is capped, which messages are suppressed, and how the list is stored in a file and read
 * back.
 */
#include "shell/error_protocol.h"

#include <gtest/gtest.h>

#include "test_folders.h"

using namespace veltocam::shell;

TEST(ErrorProtocol, NewestEntryOnTopInFourLines)
{
    QStringList zeilen;
    const QDateTime erste(QDate(2024, 5, 3), QTime(9, 7, 5));
    const QDateTime zweite(QDate(2024, 5, 3), QTime(10, 0, 0));
    ProtokollEintragEinfuegen(zeilen, erste, "Programmstart", "erster");
    ProtokollEintragEinfuegen(zeilen, zweite, "Sicherung", "zweiter\r\nmit Umbruch");
    ASSERT_EQ(zeilen.size(), 8);
    EXPECT_EQ(zeilen[0], QStringLiteral("Wann: 03.05.2024  10:00:00"));
    EXPECT_EQ(zeilen[1], QStringLiteral("Wo  : Sicherung"));
    // The carriage return and the line feed each turn into a space, hence two spaces here; the
    // entry keeps its four lines.
    EXPECT_EQ(zeilen[2], QStringLiteral("Was : zweiter  mit Umbruch"));
    EXPECT_EQ(zeilen[3], QStringLiteral(" "));
    EXPECT_EQ(zeilen[4], QStringLiteral("Wann: 03.05.2024  09:07:05"));
}

TEST(ErrorProtocol, KeepsAtMostTwoThousandLines)
{
    QStringList zeilen;
    for (int i = 0; i < ProtokollMaxZeilen; ++i)
        zeilen << QString::number(i);
    ProtokollEintragEinfuegen(zeilen, QDateTime::currentDateTime(), "wo", "was");
    ASSERT_EQ(zeilen.size(), ProtokollMaxZeilen);
    EXPECT_EQ(zeilen[4], QStringLiteral("0"));
    EXPECT_EQ(zeilen.last(), QString::number(ProtokollMaxZeilen - 5));
}

TEST(ErrorProtocol, SuppressionRules)
{
    EXPECT_TRUE(FehlerMeldungUnterdrueckt("x\r\nE.ClassName    : ComboBoxVT1", "egal"));
    EXPECT_FALSE(FehlerMeldungUnterdrueckt("x\r\nE.ClassName    : ComboBox1", "egal"));
    EXPECT_TRUE(FehlerMeldungUnterdrueckt("wo", "Eine Win32-API-Funktion ist fehlgeschlagen"));
    // A lower-case fragment is enough to match, while the spelling without hyphens below is not.
    EXPECT_TRUE(FehlerMeldungUnterdrueckt("wo", "win32-api-fun"));
    EXPECT_FALSE(FehlerMeldungUnterdrueckt("wo", "Win32 API"));
}

TEST(ErrorProtocol, FileRoundTripInWindows1252)
{
    veltocam::testing::TempFolder ordner("proto");
    const QString datei = QString::fromStdString((ordner.path() / "FehlerProtokoll.TXT").string());
    EXPECT_TRUE(ProtokollDateiLesen(datei).isEmpty());
    const QStringList zeilen{QStringLiteral("Wann: x"), QStringLiteral("Was : Größe €"), QStringLiteral(" ")};
    ProtokollDateiSchreiben(datei, zeilen);
    // The literal is split after DF because the following e would otherwise be read as another hex
    // digit.
    EXPECT_EQ(veltocam::testing::readBytes(ordner.path() / "FehlerProtokoll.TXT"),
              std::string("Wann: x\r\nWas : Gr\xF6\xDF" "e \x80\r\n \r\n"));
    EXPECT_EQ(ProtokollDateiLesen(datei), zeilen);
    ProtokollDateiSchreiben(datei, {});
    EXPECT_TRUE(ProtokollDateiLesen(datei).isEmpty());
}

TEST(ErrorProtocol, UnwritableFileThrows)
{
    // Folders cannot be created under /proc, not even by root, so the write fails for every user.
    EXPECT_THROW(ProtokollDateiSchreiben("/proc/no/such/FehlerProtokoll.TXT", {"a"}), std::runtime_error);
}

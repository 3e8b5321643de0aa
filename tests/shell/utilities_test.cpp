/*
 * Checks the shell helpers for lists, file filters, folder choice, desktop links, version texts
 * and text rotation against real files in a TempFolder and real Qt objects. Each test builds its
 * own data. The folder dialog test also replaces display functions that outlive it, so it has to
 * put them back at its end.
 */
#include "shell/control_utilities.h"
#include "shell/system_utilities.h"

#include "test_folders.h"

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStringList>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace veltocam::shell;
using veltocam::testing::TempFolder;

namespace shell_utilities_test {

// Texts in row order, so one comparison covers content, count and order.
QStringList eintraege(const QListWidget& liste)
{
    QStringList out;
    for (int i = 0; i < liste.count(); ++i)
        out << liste.item(i)->text();
    return out;
}

QString q(const fs::path& p)
{
    return QString::fromStdString(p.string());
}

} // namespace shell_utilities_test

using shell_utilities_test::eintraege;
using shell_utilities_test::q;

TEST(ListenRoutinen, FillWithTheFilesOfAMask)
{
    TempFolder ordner;
    // Both spellings of the extension match the mask, while the hidden file, the text file and the
    // folder must stay out. b is written before a, yet the list has to come out sorted.
    ordner.write("b.cfk", "");
    ordner.write("a.CFK", "");
    ordner.write(".versteckt.CFK", "");
    ordner.write("andere.txt", "");
    fs::create_directories(ordner.path() / "ordner.CFK");

    QListWidget liste;
    liste.addItem("alt");
    FuelleListeMitDateien(q(ordner.path() / "*.CFK"), &liste);
    EXPECT_EQ(eintraege(liste), (QStringList{"a.CFK", "b.cfk"}));

    QComboBox combo;
    // With true the texts lose their extension; with false, below, they keep it.
    FuelleComboMitDateien(q(ordner.path() / "*.CFK"), &combo, true);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "a");
    EXPECT_EQ(combo.itemText(1), "b");
    FuelleComboMitDateien(q(ordner.path() / "*.txt"), &combo, false);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "andere.txt");
}

TEST(ListenRoutinen, SortKeepsTheSelectedItem)
{
    QListWidget liste;
    liste.addItems({"b", "A", "c"});
    // b is selected at row 0 and stands at row 1 after the descending sort, so the selection has
    // to follow the item, not the row number.
    liste.setCurrentRow(0);
    SortiereListe(&liste, true, false);
    EXPECT_EQ(eintraege(liste), (QStringList{"c", "b", "A"}));
    EXPECT_EQ(liste.currentItem()->text(), "b");
}

TEST(ListenRoutinen, ProductFilterToQtFilter)
{
    // Bars separate descriptions from masks. In the result each mask gets a lower-case twin, the
    // closing semicolon adds no empty mask, and *.* stays single.
    EXPECT_EQ(QtDateiFilter("DXF-Dateien (*.DXF,*.SEL)|*.DXF;*.SEL;|Alle-Dateien (*.*)|*.*"),
              "DXF-Dateien (*.DXF *.dxf *.SEL *.sel);;Alle-Dateien (*.*)");
    // The byte E4 is ä in Latin-1 but not valid UTF-8 before an r, so the input must not be
    // decoded as UTF-8.
    EXPECT_EQ(QtDateiFilter("Bin\xE4re-Dateien (*.EXE)|*.EXE;"), QString::fromUtf8("Binäre-Dateien (*.EXE *.exe)"));
    EXPECT_EQ(QtDateiFilter(""), "");
}

TEST(OrdnerDialog, InvalidChoiceAsksAgainAndCancelGivesFalse)
{
    TempFolder ordner;
    // The missing folder brings the message and a second question, which the real folder answers.
    // The list is then empty, so the later call gets an empty text, which counts as cancel.
    QStringList antworten = {q(ordner.path() / "fehlt"), q(ordner.path())};
    QStringList meldungen;
    QStringList starts;
    SetzeOrdnerDialogAnzeige({[&](QWidget*, const QString&, const QString& start) {
                                  starts << start;
                                  return antworten.isEmpty() ? QString() : antworten.takeFirst();
                              },
                              [&](QWidget*, const QString& meldung) { meldungen << meldung; }});
    QString gewaehlt = "/start";
    EXPECT_TRUE(VerzeichnisAuswahl(nullptr, gewaehlt, "Ordner"));
    EXPECT_EQ(gewaehlt, q(ordner.path()) + "/");
    EXPECT_EQ(meldungen, QStringList{QString::fromUtf8("Ungültige Verzeichnis Auswahl!")});
    EXPECT_EQ(starts.value(0), "/start");

    QString unveraendert = "/bleibt/";
    EXPECT_FALSE(VerzeichnisAuswahl(nullptr, unveraendert, "Ordner"));
    EXPECT_EQ(unveraendert, "/bleibt/");
    // The display functions hold references to this test's local lists and must not outlive them.
    // The checks above are EXPECTs, so a failed one still reaches this line.
    SetzeOrdnerDialogAnzeige({});
}

TEST(SystemRoutinen, DesktopLinkRoundTrip)
{
    TempFolder ordner;
    TVerknuepfungInfo link;
    link.LinkDateiName = q(ordner.path() / "veltocam.desktop");
    link.ZielPfad = "/opt/VELTO CAM/veltocam";
    link.Argumente = "\"/home/a b/Teil.dxf\"";
    link.ArbeitsOrdner = "/opt/VELTO CAM";
    link.Beschreibung = "CAD/CAM";
    link.Name = "VELTOCAM";
    link.IconDatei = "/opt/VELTO CAM/veltocam.png";
    ASSERT_TRUE(SchreibeVerknuepfung(link));

    TVerknuepfungInfo gelesen;
    // Reading needs just the file name; the other fields come from the file.
    gelesen.LinkDateiName = link.LinkDateiName;
    ASSERT_TRUE(LeseVerknuepfung(gelesen));
    EXPECT_EQ(gelesen.ZielPfad, link.ZielPfad);
    EXPECT_EQ(gelesen.Argumente, link.Argumente);
    EXPECT_EQ(gelesen.ArbeitsOrdner, link.ArbeitsOrdner);
    EXPECT_EQ(gelesen.Beschreibung, link.Beschreibung);
    EXPECT_EQ(gelesen.Name, link.Name);
    EXPECT_EQ(gelesen.IconDatei, link.IconDatei);

    TVerknuepfungInfo fehlt;
    fehlt.LinkDateiName = q(ordner.path() / "fehlt.desktop");
    EXPECT_FALSE(LeseVerknuepfung(fehlt));
    // The field code %U is a placeholder for the files to open, so it must not turn up as an
    // argument.
    const auto fremd = ordner.write("x.desktop", "[Desktop Entry]\nName=X\nExec=xdg-open %U\n");
    TVerknuepfungInfo mitCode;
    mitCode.LinkDateiName = q(fremd);
    ASSERT_TRUE(LeseVerknuepfung(mitCode));
    EXPECT_EQ(mitCode.ZielPfad, "xdg-open");
    EXPECT_EQ(mitCode.Argumente, "");
}

TEST(SystemRoutinen, VersionTexts)
{
    EXPECT_TRUE(BitVersionText() == "64 Bit" || BitVersionText() == "32 Bit");
    EXPECT_TRUE(WindowsVersionNummerText().startsWith("  Ver. "));
    EXPECT_TRUE(WindowsVersionNummerText().endsWith(BitVersionText()));
    EXPECT_FALSE(WindowsVersionText().isEmpty());
    EXPECT_FALSE(GetSpezialOrdner(QStandardPaths::AppDataLocation).isEmpty());
}

TEST(SystemRoutinen, RotationOffsetsKeepTheTextInsideTheArea)
{
    QImage bild(40, 20, QImage::Format_ARGB32);
    QPainter painter(&bild);
    struct Fall { double winkel; QPointF ursprung; QPointF rechts; };
    // Two mapped points fix each case: the origin shows the offset, the point 10 to its right the
    // direction. At 90 degrees they land on (40, 0) and (40, 10), so text runs down the right
    // edge.
    for (const Fall& f : {Fall{90, {40, 0}, {40, 10}}, Fall{180, {40, 20}, {30, 20}}, Fall{270, {0, 20}, {0, 10}}}) {
        painter.resetTransform();
        SetzeDrehung(painter, 40, 20, f.winkel);
        const QTransform t = painter.worldTransform();
        const QPointF o = t.map(QPointF(0, 0));
        const QPointF r = t.map(QPointF(10, 0));
        EXPECT_NEAR(o.x(), f.ursprung.x(), 1e-9) << f.winkel;
        EXPECT_NEAR(o.y(), f.ursprung.y(), 1e-9) << f.winkel;
        EXPECT_NEAR(r.x(), f.rechts.x(), 1e-9) << f.winkel;
        EXPECT_NEAR(r.y(), f.rechts.y(), 1e-9) << f.winkel;
    }
    painter.resetTransform();
    SetzeDrehung(painter, 40, 20, 0);
    EXPECT_TRUE(painter.worldTransform().isIdentity());
}

// What leaves the text editor for a program of a million lines: printing, the preview, the
// word-processor and the mail hand-overs take the whole document, also while the program still
// fills the window; the pages are made right at any length, the print dialog offers all of them
// and its page range is printed.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

#include <algorithm>

#include "editor_window_support.h"
#include "platform/qt_text.h"
#include "shell/instance_folder.h"
#include "shell/mail_handover.h"
#include "texttools/editor/editor_pages.h"
#include "texttools/editor/editor_preview.h"

namespace editor_window_test {

// Watches every preview from the moment it shows, before it is first painted: whether page 1
// was painted, and whether every page was made by then.
class VorschauBeobachter : public QObject {
public:
    VorschauBeobachter() { qApp->installEventFilter(this); }
    ~VorschauBeobachter() override { qApp->removeEventFilter(this); }
    VorschauBeobachter(const VorschauBeobachter&) = delete;
    VorschauBeobachter& operator=(const VorschauBeobachter&) = delete;
    bool ErsteGemalt = false;
    bool FertigBeimErstenBild = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (auto* v = qobject_cast<texttools::TNotizVorschau*>(o); v && e->type() == QEvent::Show)
            QObject::connect(v, &texttools::TNotizVorschau::SeiteGemalt, this, [this, v](int seite) {
                if (seite == 0 && !ErsteGemalt) {
                    ErsteGemalt = true;
                    FertigBeimErstenBild = v->Fertig();
                }
            });
        return false;
    }
};

// Closes a dialog when the answer to it ends, also when one of its checks stops it early: the
// test goes on instead of waiting on the dialog until its time-out.
class SchliesseDialog {
public:
    explicit SchliesseDialog(QWidget* d) : d_(qobject_cast<QDialog*>(d)) {}
    ~SchliesseDialog()
    {
        if (d_ && d_->isVisible())
            d_->reject();
    }
    SchliesseDialog(const SchliesseDialog&) = delete;
    SchliesseDialog& operator=(const SchliesseDialog&) = delete;

private:
    QPointer<QDialog> d_;
};

class GrosseAusgabe : public EditorFenster {
protected:
    const int Zeilen = LangerText(1000000);
    const std::string programm = ProgrammMitVorschub(Zeilen);
    // Program line i as it stands in the text.
    static std::string Zeile(int i) { return "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i % 500) + ".5 F1200"; }
    // The lines of a PDF's text, empty ones left out.
    static QStringList PdfZeilen(const QString& pdf)
    {
        QStringList zeilen;
        for (const QString& z : PdfText(pdf).split(QLatin1Char('\n')))
            if (!z.trimmed().isEmpty() && z.trimmed() != QStringLiteral("\f"))
                zeilen << z.trimmed().remove(QLatin1Char('\f'));
        return zeilen;
    }
};

// While the program fills the window, "Word", the mail hand-over (body and clipboard) and the
// print dialog have the whole program, not the lines shown so far.
TEST_F(GrosseAusgabe, HandOversAndPrintingWhileTheTextFillsTakeTheWholeText)
{
    const fs::path nc = daten.write("MILLION.NC", programm);
    const std::string ganz = OhneCr(programm);
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    FensterWache wache(60);
    const auto oeffne = [&] {
        f->DateiOeffnen(QString::fromStdString(nc.string()));
        return f->LaedtNoch();
    };

    // "Word": the RTF handed over holds every line; the trailing line break stays behind
    std::vector<QUrl> geoeffnet;
    TNotizE::SetzeDokumentOeffner([&](const QUrl& url, const std::function<void(int)>&) { geoeffnet.push_back(url); });
    ASSERT_TRUE(oeffne());
    ASSERT_TRUE(Druecke(*f, "Word"));
    TNotizE::SetzeDokumentOeffner({});
    ASSERT_EQ(geoeffnet.size(), 1u);
    {
        const std::string rtf = readBytes(fs::path(geoeffnet[0].toLocalFile().toStdString()));
        std::size_t absaetze = 1;
        for (std::size_t p = rtf.find("\\par\r\n"); p != std::string::npos; p = rtf.find("\\par\r\n", p + 1))
            ++absaetze;
        EXPECT_EQ(absaetze, static_cast<std::size_t>(Zeilen));
        EXPECT_NE(rtf.find(Zeile(Zeilen - 1) + "}\r\n}"), std::string::npos);
    }

    // mail with the text as its body, and through the clipboard
    QStringList argumente;
    shell::SetzeMailStarter(
        [&](const QString&, const QStringList& a) {
            argumente = a;
            return 0;
        },
        [](const QUrl&) { return false; });
    shell::ProgrammIni().WriteString(editor::NotizOptionenBereich, "E-Mail", "0");
    ASSERT_TRUE(oeffne());
    ASSERT_TRUE(Druecke(*f, "EMailS"));
    // far too long for the mail program's arguments: the text goes along as a file
    ASSERT_EQ(argumente.size(), 3);
    EXPECT_EQ(argumente[1], QStringLiteral("--attach"));
    EXPECT_EQ(fs::path(argumente[2].toStdString()).filename(), "MILLION.NC");
    EXPECT_EQ(fs::path(argumente[2].toStdString()).parent_path(), shell::InstanzOrdner());
    EXPECT_TRUE(readBytes(fs::path(argumente[2].toStdString())) == programm) << "the file attached is the program";
    shell::ProgrammIni().WriteString(editor::NotizOptionenBereich, "E-Mail", "1");
    ASSERT_TRUE(oeffne());
    {
        DialogAntwort info([](QWidget* d) { DrueckeKnopf(d, QStringLiteral("OK")); });
        ASSERT_TRUE(Druecke(*f, "EMailS"));
        EXPECT_EQ(info.gesehen, 1);
    }
    shell::SetzeMailStarter({}, {});
    EXPECT_TRUE(QApplication::clipboard()->text() == platform::cp1252ZuQString(ganz))
        << "the clipboard holds " << QApplication::clipboard()->text().size() << " characters of " << ganz.size();

    // "Drucken": the dialog offers every page of the whole program
    ASSERT_TRUE(oeffne());
    int hoechsteSeite = 0;
    DialogAntwort druck([&](QWidget* d) {
        hoechsteSeite = static_cast<QPrintDialog*>(d)->maxPage();
        static_cast<QDialog*>(d)->reject();
    }, QStringLiteral("Druckdialog"));
    ASSERT_TRUE(Druecke(*f, "ToolButton3"));
    QTRY_VERIFY_WITH_TIMEOUT(druck.gesehen == 1, 60000);
    // a page holds no more than a hundred of these lines on A4 at 11 points
    EXPECT_GT(hoechsteSeite, Zeilen / 100);
}

// The preview of a million lines after the fill shows page 1 before it makes the other pages,
// and counts every page: each holds as many lines as the first (the last the rest), the pages
// follow one another without a gap and the last ends with the text; the print dialog offers the
// same pages, and the range chosen there is what is printed, page for page the lines the pages
// hold; many pages print with their progress shown. (How soon the first page shows and how long
// the window waits: the preview benchmark.)
TEST_F(GrosseAusgabe, APreviewOfAMillionLinesShowsPageOneAndPagesRight)
{
    const fs::path nc = daten.write("MILLION.NC", programm);
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    FensterWache wache(60);
    f->DateiOeffnen(QString::fromStdString(nc.string()));
    QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 60000);

    int seiten = 0, zeilenJeSeite = 0;
    VorschauBeobachter beobachter;
    QString stand;
    std::vector<int> anfaenge;
    DialogAntwort vorschau([&](QWidget* d) {
        const SchliesseDialog schliesse(d);
        auto* v = qobject_cast<texttools::TNotizVorschau*>(d);
        ASSERT_TRUE(v);
        QTRY_VERIFY_WITH_TIMEOUT(beobachter.ErsteGemalt, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(v->Fertig(), 60000);
        seiten = v->Seitenzahl();
        stand = v->SeitenText();
        // lines per page, counted in the document's text
        const std::string& text = f->Dokument().Text().Klartext();
        const auto zeilenVon = [&text](int von, int bis) {
            return static_cast<int>(std::count(text.begin() + von, text.begin() + bis, '\n'));
        };
        texttools::TNotizSeiten& s = v->Seiten();
        zeilenJeSeite = zeilenVon(s.SeitenAnfang(0), s.SeitenEnde(0));
        for (const int k : {0, 1, seiten / 2, seiten - 2, seiten - 1})
            anfaenge.push_back(s.SeitenAnfang(k));
        for (const int k : {1, seiten / 2, seiten - 2}) {
            EXPECT_EQ(zeilenVon(s.SeitenAnfang(k), s.SeitenEnde(k)), zeilenJeSeite) << "page " << k + 1;
            EXPECT_EQ(s.SeitenAnfang(k), s.SeitenEnde(k - 1));
            EXPECT_EQ(text[static_cast<std::size_t>(s.SeitenAnfang(k) - 1)], '\n') << "page " << k + 1;
        }
        EXPECT_EQ(s.SeitenEnde(seiten - 1), static_cast<int>(text.size()));
        v->ZeigeSeite(seiten / 2);
        EXPECT_EQ(v->SeitenText(), QStringLiteral("%1 / %2").arg(seiten / 2 + 1).arg(seiten));
        v->reject();
    }, QStringLiteral("Seitenvorschau"));
    ASSERT_TRUE(Druecke(*f, "Seitenvorschau"));
    ASSERT_EQ(vorschau.gesehen, 1);
    EXPECT_TRUE(beobachter.ErsteGemalt) << "the preview shows page 1";
    EXPECT_FALSE(beobachter.FertigBeimErstenBild) << "page 1 waited for the other pages to be made";
    ASSERT_GT(zeilenJeSeite, 20);
    // the million lines and the empty one behind the last line break
    EXPECT_EQ(seiten, (Zeilen + 1 + zeilenJeSeite - 1) / zeilenJeSeite);
    EXPECT_EQ(stand, QStringLiteral("1 / %1").arg(seiten));
    EXPECT_EQ(anfaenge[0], 0);

    // the print dialog: all pages offered; pages 2 and 3 into a PDF file
    const QString pdf = QString::fromStdString((daten.path() / "seiten.pdf").string());
    int hoechsteSeite = 0;
    DialogAntwort druck([&](QWidget* d) {
        const SchliesseDialog schliesse(d);
        auto* dialog = static_cast<QPrintDialog*>(d);
        hoechsteSeite = dialog->maxPage();
        auto* drucker = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_TRUE(drucker);
        const int datei = drucker->findText(QStringLiteral("Print to File (PDF)"));
        ASSERT_GE(datei, 0);
        drucker->setCurrentIndex(datei);
        dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
        dialog->findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
        dialog->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
        dialog->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(3);
        dialog->accept();
    }, QStringLiteral("Druckdialog"));
    ASSERT_TRUE(Druecke(*f, "ToolButton3"));
    QTRY_VERIFY_WITH_TIMEOUT(druck.gesehen == 1, 60000);
    EXPECT_EQ(hoechsteSeite, seiten);
    EXPECT_TRUE(PdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << PdfInfo(pdf).toStdString();
    const QStringList gedruckt = PdfZeilen(pdf);
    ASSERT_EQ(gedruckt.size(), 2 * zeilenJeSeite);
    for (const int i : {0, zeilenJeSeite - 1, zeilenJeSeite, 2 * zeilenJeSeite - 1})
        EXPECT_EQ(gedruckt[i].toStdString(), Zeile(zeilenJeSeite + i)) << i;

    // the middle page and the last two, printed from the window onto a PDF printer
    const QString ende = QString::fromStdString((daten.path() / "ende.pdf").string());
    {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(ende);
        f->SeiteAufDrucker(drucker);
        QPageRanges bereich;
        bereich.addPage(seiten / 2 + 1);
        bereich.addRange(seiten - 1, seiten);
        drucker.setPageRanges(bereich);
        f->DruckeText(drucker);
    }
    const QStringList hinten = PdfZeilen(ende);
    // forty pages: their progress shows while they print
    const QString vierzig = QString::fromStdString((daten.path() / "vierzig.pdf").string());
    {
        DialogAntwort fortschritt([](QWidget*) {}, QStringLiteral("DruckFortschritt"));
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(vierzig);
        f->SeiteAufDrucker(drucker);
        drucker.setPageRanges(QPageRanges::fromString(QStringLiteral("101-140")));
        f->DruckeText(drucker);
        EXPECT_EQ(fortschritt.gesehen, 1);
    }
    EXPECT_TRUE(PdfInfo(vierzig).contains(QRegularExpression(QStringLiteral("Pages:\\s+40\\n"))));
    const QStringList vierzigZeilen = PdfZeilen(vierzig);
    ASSERT_EQ(vierzigZeilen.size(), 40 * zeilenJeSeite);
    EXPECT_EQ(vierzigZeilen.front().toStdString(), Zeile(100 * zeilenJeSeite));
    EXPECT_EQ(vierzigZeilen.back().toStdString(), Zeile(140 * zeilenJeSeite - 1));
    const int mitte = (seiten / 2) * zeilenJeSeite;
    ASSERT_GE(hinten.size(), zeilenJeSeite + 1);
    EXPECT_EQ(hinten.front().toStdString(), Zeile(mitte));
    EXPECT_EQ(hinten[zeilenJeSeite - 1].toStdString(), Zeile(mitte + zeilenJeSeite - 1));
    EXPECT_EQ(hinten[zeilenJeSeite].toStdString(), Zeile((seiten - 2) * zeilenJeSeite));
    EXPECT_EQ(hinten.back().toStdString(), Zeile(Zeilen - 1));
}

// A text with formats is laid out in pieces of some hundred paragraphs: printed, its lines follow
// one another over the pieces' borders without a gap or a line twice, in pages as full as the first.
TEST_F(EditorFenster, ALongTextWithFormatsIsPagedAcrossItsPieces)
{
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    QString text;
    for (int i = 0; i < 1500; ++i)
        text += QStringLiteral("Zeile %1 des Briefes\n").arg(i);
    text += QStringLiteral("Ende");
    f->SetzeText(text, QFont(QStringLiteral("Courier New"), 11));
    const QString pdf = QString::fromStdString((daten.path() / "brief.pdf").string());
    {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        f->SeiteAufDrucker(drucker);
        f->DruckeText(drucker);
    }
    QStringList zeilen;
    for (const QString& z : PdfText(pdf).split(QLatin1Char('\n')))
        if (!z.trimmed().remove(QLatin1Char('\f')).isEmpty())
            zeilen << z.trimmed().remove(QLatin1Char('\f'));
    ASSERT_EQ(zeilen.size(), 1501);
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(zeilen[i], QStringLiteral("Zeile %1 des Briefes").arg(i));
    EXPECT_EQ(zeilen.back(), QStringLiteral("Ende"));
    // the pages: as many as a page of the first one's lines gives
    const QString seite1 = PdfText(pdf).split(QLatin1Char('\f')).front();
    const auto jeSeite = static_cast<int>(seite1.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    ASSERT_GT(jeSeite, 20);
    EXPECT_TRUE(PdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg((1501 + jeSeite - 1) / jeSeite))))
        << PdfInfo(pdf).toStdString() << " with " << jeSeite << " lines a page";
}

// A plain text of one paragraph, far longer than the lines paged at a time, is paged a piece at
// a time as well, and the pieces join: the pages follow one another without a gap, each begins
// with a word, and (the words all alike) each full page holds as many characters as the first.
TEST_F(EditorFenster, OneLongParagraphIsPagedAPieceAtATime)
{
    std::string absatz;
    for (int i = 0; i < 200000; ++i)
        absatz += "Fraesen ";
    absatz += "Ende";
    editor::TNotizText text;
    text.SetzeKlartext(absatz);
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    texttools::TNotizSeiten seiten(text, editor::TZeichenFormat{}, &drucker,
                                   drucker.pageLayout().paintRectPixels(drucker.resolution()).size());
    // one step: some pages, not the whole paragraph
    EXPECT_FALSE(seiten.Weiter(0));
    EXPECT_GT(seiten.Seitenzahl(), 0);
    int schritte = 1;
    while (!seiten.Weiter(0))
        ++schritte;
    EXPECT_GT(schritte, 2);
    const int n = seiten.Seitenzahl();
    ASSERT_GT(n, 10);
    const int ersteSeite = seiten.SeitenEnde(0);
    ASSERT_GT(ersteSeite, 0);
    EXPECT_EQ(ersteSeite % 8, 0) << "whole words on a page";
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        if (k > 0) {
            ASSERT_EQ(seiten.SeitenAnfang(k), seiten.SeitenEnde(k - 1));
            ASSERT_EQ(absatz[static_cast<std::size_t>(seiten.SeitenAnfang(k) - 1)], ' ');
        }
        if (k + 1 < n) {
            ASSERT_EQ(seiten.SeitenEnde(k) - seiten.SeitenAnfang(k), ersteSeite);
        }
    }
    EXPECT_EQ(seiten.SeitenEnde(n - 1), static_cast<int>(absatz.size()));
    EXPECT_LE(seiten.SeitenEnde(n - 1) - seiten.SeitenAnfang(n - 1), ersteSeite);
}

} // namespace editor_window_test

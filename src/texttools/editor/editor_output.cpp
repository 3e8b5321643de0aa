// What leaves the editor: printing and preview with the page set-up, the mail hand-overs
// and the word-processor hand-over.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QUrl>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "platform/file_save.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/info_windows.h"
#include "shell/instance_folder.h"
#include "shell/mail_handover.h"
#include "shell/placement.h"
#include "texttools/editor/editor_pages.h"
#include "texttools/editor/editor_parts.h"
#include "texttools/editor/editor_preview.h"
#include "texttools/editor/editor_window.h"
#include "texttools/editor/rich_text_qt.h"

namespace veltocam::texttools {

namespace {

bool dokumentDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

std::function<bool(const QUrl&)>& dokumentOeffner()
{
    static std::function<bool(const QUrl&)> oeffner = dokumentDesktop;
    return oeffner;
}

} // namespace

void TNotizE::SetzeDokumentOeffner(std::function<bool(const QUrl&)> oeffner)
{
    dokumentOeffner() = oeffner ? std::move(oeffner) : std::function<bool(const QUrl&)>(dokumentDesktop);
}

void TNotizE::SeiteAufDrucker(QPrinter& drucker) const
{
    const editor::TNotizS& s = dok_.Seite();
    const double breite = static_cast<double>(s.Breite), laenge = static_cast<double>(s.Laenge);
    // The page size is given upright; a page wider than long is the landscape of it.
    const QPageSize groesse(QSizeF(std::min(breite, laenge), std::max(breite, laenge)), QPageSize::Millimeter,
                            QString(), QPageSize::FuzzyMatch);
    const QPageLayout::Orientation lage = breite > laenge ? QPageLayout::Landscape : QPageLayout::Portrait;
    drucker.setPageLayout(QPageLayout(groesse, lage,
                                      QMarginsF(static_cast<double>(s.Links), static_cast<double>(s.Oben),
                                                static_cast<double>(s.Rechts), static_cast<double>(s.Unten)),
                                      QPageLayout::Millimeter));
    drucker.setCopyCount(std::max(1, s.Kopien));
    drucker.setDuplex(s.Duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    drucker.setDocName(QString::fromStdString(dok_.DateiName().string()));
    if (drucker.outputFormat() == QPrinter::NativeFormat) {
        const QStringList namen = QPrinterInfo::availablePrinterNames();
        if (s.Drucker >= 0 && s.Drucker < namen.size())
            drucker.setPrinterName(namen[s.Drucker]);
    }
}

std::unique_ptr<TNotizSeiten> TNotizE::fertigeSeiten(QPrinter& drucker)
{
    // The pages of the whole document, as it is now, on the printer's printable area.
    auto seiten = std::make_unique<TNotizSeiten>(dok_.Text(), dok_.StandardFormat(), &drucker,
                                                 drucker.pageLayout().paintRectPixels(drucker.resolution()).size());
    {
        TNotizSanduhr sanduhr;
        if (seiten->Weiter(300))
            return seiten;
    }
    // A long text: its pages are made piece by piece with their progress shown; the window
    // answers meanwhile and the user may stop.
    QProgressDialog fortschritt(tx(90, "Die Seiten werden vorbereitet ..."), tx(91, "Abbrechen"), 0, 100, this);
    fortschritt.setObjectName(QStringLiteral("SeitenFortschritt"));
    fortschritt.setWindowTitle(windowTitle());
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(0);
    fortschritt.setValue(seiten->Prozent());
    while (!seiten->Weiter(40)) {
        fortschritt.setValue(seiten->Prozent());
        QCoreApplication::processEvents();
        if (fortschritt.wasCanceled())
            return nullptr;
    }
    return seiten;
}

void TNotizE::druckeSeiten(QPrinter& drucker, TNotizSeiten& seiten)
{
    // The page range chosen (all pages without one).
    const QPageRanges bereich = drucker.pageRanges();
    std::vector<int> auswahl;
    for (int i = 0; i < seiten.Seitenzahl(); ++i)
        if (bereich.isEmpty() || bereich.contains(i + 1))
            auswahl.push_back(i);
    if (auswahl.empty())
        return;
    QPainter maler;
    if (!maler.begin(&drucker))
        throw std::runtime_error("Der Drucker \"" + platform::qStringZuCp1252(drucker.printerName()) +
                                 "\" kann nicht drucken.");
    // Many pages: their progress shows, the window answers between pages, the user may stop.
    std::unique_ptr<QProgressDialog> fortschritt;
    if (auswahl.size() > 20) {
        fortschritt = std::make_unique<QProgressDialog>(tx(92, "Der Text wird gedruckt ..."), tx(91, "Abbrechen"), 0,
                                                        static_cast<int>(auswahl.size()), this);
        fortschritt->setObjectName(QStringLiteral("DruckFortschritt"));
        fortschritt->setWindowTitle(windowTitle());
        fortschritt->setWindowModality(Qt::WindowModal);
        fortschritt->setMinimumDuration(0);
        fortschritt->show();
    }
    for (std::size_t n = 0; n < auswahl.size(); ++n) {
        if (fortschritt) {
            fortschritt->setValue(static_cast<int>(n));
            if (fortschritt->wasCanceled()) {
                drucker.abort();
                return;
            }
        }
        if (n > 0)
            drucker.newPage();
        seiten.MaleSeite(maler, auswahl[n]);
    }
    maler.end();
}

void TNotizE::DruckeText(QPrinter& drucker)
{
    const TAusgabe ausgabe(*this);
    if (auto seiten = fertigeSeiten(drucker))
        druckeSeiten(drucker, *seiten);
}

void TNotizE::Drucken1Click()
{
    const TAusgabe ausgabe(*this);
    QPrinter drucker(QPrinter::HighResolution);
    SeiteAufDrucker(drucker);
    // The pages are made before the print dialog, which offers all of them.
    auto seiten = fertigeSeiten(drucker);
    if (!seiten)
        return;
    const QRectF flaeche = drucker.pageLayout().paintRectPixels(drucker.resolution());
    QPrintDialog dialog(&drucker, this);
    dialog.setObjectName(QStringLiteral("Druckdialog"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, seiten->Seitenzahl()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Copies and printer as chosen in the dialog.
    dok_.Seite().Kopien = drucker.copyCount();
    dok_.Seite().Drucker = static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(drucker.printerName()));
    // Another printer or paper in the dialog: the pages anew for it.
    if (drucker.resolution() != seiten->Aufloesung() ||
        drucker.pageLayout().paintRectPixels(drucker.resolution()) != flaeche) {
        seiten = fertigeSeiten(drucker);
        if (!seiten)
            return;
    }
    druckeSeiten(drucker, *seiten);
}

void TNotizE::SeitenvorschauClick()
{
    const TAusgabe ausgabe(*this);
    QPrinter drucker(QPrinter::HighResolution);
    SeiteAufDrucker(drucker);
    // The preview shows the first page at once and makes the others while it shows.
    auto seiten = std::make_unique<TNotizSeiten>(dok_.Text(), dok_.StandardFormat(), &drucker,
                                                 drucker.pageLayout().paintRectPixels(drucker.resolution()).size());
    TNotizVorschau vorschau(std::move(seiten), drucker, this);
    vorschau.Drucken = [this] { Drucken1Click(); };
    vorschau.exec();
    FormResize();
}

void TNotizE::uebergabeMail(bool mitBetreff, int fehlerText)
{
    const bool nurZwischenablage = optionen_.EMail;
    if (nurZwischenablage)
        meldung(tx(59, "Info: Der Email-Text wurde in die Zwischenablage kopiert, Sie können Ihn mit der "
                                 "Tastenkombination Strg+V einfügen!"),
                          shell::mtInformation, QMessageBox::Ok);
    int ergebnis = 0;
    {
        TNotizSanduhr sanduhr;
        // The whole text: a plain one from the document (the control may show only its first
        // lines yet), one with formats from the control, which always holds it whole.
        if (dok_.Text().IstKlartext())
            QApplication::clipboard()->setText(platform::cp1252ZuQString(dok_.Text().Klartext()));
        else
            TextInZwischenablage(*richEdit1_->document());
        shell::TMailEntwurf mail;
        if (mitBetreff)
            mail.Betreff = dateiNurName();
        if (!nurZwischenablage)
            mail.Text = platform::cp1252ZuQString(dok_.Text().Zeichen()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        // A text too long for the mail program's arguments goes along as a file of its own, in
        // the program's folder of this run, named after the text's file.
        if (mail.Text.toUtf8().size() > shell::MailTextHoechstens) {
            const std::filesystem::path ordner = shell::InstanzOrdner();
            std::error_code fehler;
            std::filesystem::create_directories(ordner, fehler);
            std::filesystem::path datei = dok_.DateiName().filename();
            if (dok_.Unbenannt() || datei.empty())
                datei = std::string(editor::OhneName) + ".TXT";
            datei = ordner / datei;
            if (!fehler && !platform::DateiSicherSpeichern(datei, platform::qStringZuCp1252(mail.Text))) {
                mail.Anhang = QString::fromStdString(datei.string());
                mail.Text.clear();
            }
        }
        ergebnis = shell::MailUebergeben(mail);
        // The mail program runs on its own: the text stays on the clipboard while the user
        // is asked to paste it; otherwise the body carries it.
        if (!nurZwischenablage)
            QApplication::clipboard()->clear();
    }
    if (ergebnis > 1) {
        const QString text = fehlerText == 61 ? tx(61, "Fehler beim Versenden über E-Mail (Nr: %s)")
                                              : tx(81, "Fehler! Microsoft Outlook konnte nicht oder nur teilweise "
                                                       "gestartet werden!");
        meldung(QString(text).replace(QStringLiteral("%s"), QString::number(ergebnis)), shell::mtError,
                          QMessageBox::Ok);
    }
}

void TNotizE::EMailSClick()
{
    uebergabeMail(false, 61);
}

void TNotizE::OutlookClick()
{
    uebergabeMail(true, 81);
}

void TNotizE::WordClick()
{
    TNotizSanduhr sanduhr;
    const TAusgabe ausgabe(*this);
    // The selection, or the whole document without one; the characters come from the document
    // (a selection lies in the lines the control shows).
    const QTextCursor auswahl = richEdit1_->textCursor();
    const editor::TNotizText& t = dok_.Text();
    int anfang = 0, ende = t.Laenge();
    if (auswahl.hasSelection()) {
        anfang = std::min(imDokument(auswahl.selectionStart(), true), ende);
        ende = std::min(imDokument(auswahl.selectionEnd(), false), ende);
    }
    // Line breaks at the end stay behind; a selection of nothing else hands over an empty
    // page, and the editor's text stays as it is.
    std::string text;
    if (t.IstKlartext()) {
        const std::string& klar = t.Klartext();
        while (ende > anfang && klar[static_cast<std::size_t>(ende - 1)] == '\n')
            --ende;
        text = editor::SchreibeRtfKlartext(
            std::string_view(klar).substr(static_cast<std::size_t>(anfang), static_cast<std::size_t>(ende - anfang)),
            dok_.StandardFormat());
    } else {
        const std::string zeichen = t.Zeichen();
        while (ende > anfang && zeichen[static_cast<std::size_t>(ende - 1)] == '\n')
            --ende;
        editor::TRichText teil = t.Teil(anfang, ende, dok_.StandardFormat());
        if (ende <= anfang)
            teil.Absaetze.assign(1, editor::TAbsatz{});
        text = editor::SchreibeRtf(teil);
    }
    const std::filesystem::path ordner = shell::InstanzOrdner();
    std::error_code fehler;
    if (!ordner.empty())
        std::filesystem::create_directories(ordner, fehler);
    if (ordner.empty() || fehler) {
        meldung(tx(70, "Fehler! Microsoft WORD Dokument konnte nicht erzeugt werden!"), shell::mtError,
                          QMessageBox::Ok);
        return;
    }
    // A new file each time: an earlier one may still be open in the word processor.
    std::string stamm = dok_.DateiName().stem().string();
    if (stamm.empty())
        stamm = editor::OhneName;
    std::filesystem::path datei = ordner / (stamm + ".rtf");
    for (int n = 2; std::filesystem::exists(datei); ++n)
        datei = ordner / (stamm + "-" + std::to_string(n) + ".rtf");
    const std::string inhalt = editor::SchreibeDateiKopf(text, dok_.Seite(), editor::KopfZeitJetzt());
    if (platform::DateiSicherSpeichern(datei, inhalt)) {
        meldung(tx(70, "Fehler! Microsoft WORD Dokument konnte nicht erzeugt werden!"), shell::mtError,
                          QMessageBox::Ok);
        return;
    }
    letzteUebergabe_ = datei;
    if (!dokumentOeffner()(QUrl::fromLocalFile(QString::fromStdString(datei.string()))))
        meldung(tx(68, "Fehler! Microsoft WORD konnte nicht gestartet werden!"), shell::mtError,
                          QMessageBox::Ok);
    QTextCursor anfangCursor(richEdit1_->document());
    richEdit1_->setTextCursor(anfangCursor);
    TStatus();
}

void TNotizE::WordSpellingClick()
{
    if (!rechtschreibung_)
        rechtschreibung_ = std::make_unique<shell::TRechtschreibPruefung>(this);
    rechtschreibung_->Pruefe(richEdit1_->Gezeigt());
    TStatus();
}

} // namespace veltocam::texttools

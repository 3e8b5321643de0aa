// What leaves the editor: printing and preview with the page set-up, the mail hand-overs
// and the word-processor hand-over.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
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
#include "texttools/editor/editor_parts.h"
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

bool istZeilenEnde(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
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

void TNotizE::DruckeText(QPrinter& drucker)
{
    TNotizSanduhr sanduhr;
    // A copy of the text laid out on the printer's printable area, one page after another.
    std::unique_ptr<QTextDocument> text(richEdit1_->document()->clone());
    text->documentLayout()->setPaintDevice(&drucker);
    text->setDocumentMargin(0);
    const QRectF flaeche = drucker.pageLayout().paintRectPixels(drucker.resolution());
    text->setPageSize(flaeche.size());
    QPainter maler;
    if (!maler.begin(&drucker))
        throw std::runtime_error("Der Drucker \"" + platform::qStringZuCp1252(drucker.printerName()) +
                                 "\" kann nicht drucken.");
    const int seiten = text->pageCount();
    for (int i = 0; i < seiten; ++i) {
        if (i > 0)
            drucker.newPage();
        maler.save();
        maler.translate(0, -i * flaeche.height());
        text->drawContents(&maler, QRectF(0, i * flaeche.height(), flaeche.width(), flaeche.height()));
        maler.restore();
    }
    maler.end();
}

void TNotizE::Drucken1Click()
{
    QPrinter drucker(QPrinter::HighResolution);
    SeiteAufDrucker(drucker);
    QPrintDialog dialog(&drucker, this);
    dialog.setObjectName(QStringLiteral("Druckdialog"));
    dialog.setMinMax(1, std::max(1, static_cast<int>(richEdit1_->document()->pageCount())));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Copies and printer as chosen in the dialog.
    dok_.Seite().Kopien = drucker.copyCount();
    dok_.Seite().Drucker = static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(drucker.printerName()));
    DruckeText(drucker);
}

void TNotizE::SeitenvorschauClick()
{
    QPrinter drucker(QPrinter::HighResolution);
    SeiteAufDrucker(drucker);
    QPrintPreviewDialog vorschau(&drucker, this);
    vorschau.setObjectName(QStringLiteral("Seitenvorschau"));
    connect(&vorschau, &QPrintPreviewDialog::paintRequested, this,
            shell::MitBericht(&vorschau, [this](QPrinter* p) { DruckeText(*p); }));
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
        TextInZwischenablage(*richEdit1_->document());
        shell::TMailEntwurf mail;
        if (mitBetreff)
            mail.Betreff = dateiNurName();
        if (!nurZwischenablage)
            mail.Text = platform::cp1252ZuQString(dok_.Text().Zeichen()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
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
    QTextCursor auswahl = richEdit1_->textCursor();
    if (!auswahl.hasSelection())
        auswahl.select(QTextCursor::Document);
    int ende = auswahl.selectionEnd();
    const int anfang = auswahl.selectionStart();
    // Line breaks at the end stay behind; a selection of nothing else hands over an empty
    // page, and the editor's text stays as it is.
    while (ende > anfang && istZeilenEnde(richEdit1_->document()->characterAt(ende - 1)))
        --ende;
    editor::TRichText text;
    if (ende > anfang) {
        auswahl.setPosition(anfang);
        auswahl.setPosition(ende, QTextCursor::KeepAnchor);
        QTextDocument teil;
        teil.setDefaultFont(richEdit1_->document()->defaultFont());
        QTextCursor(&teil).insertFragment(auswahl.selection());
        text = RichTextAusDokument(teil);
    } else {
        text.Absaetze.push_back({});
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
    const std::string inhalt =
        editor::SchreibeDateiKopf(editor::SchreibeRtf(text), dok_.Seite(), editor::KopfZeitJetzt());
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

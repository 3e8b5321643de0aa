// What leaves the editor: printing and preview with the page set-up, the mail hand-overs
// and the word-processor hand-over.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QUrl>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "platform/file_save.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/info_windows.h"
#include "shell/instance_folder.h"
#include "shell/mail_handover.h"
#include "shell/spell_check_field.h"
#include "shell/placement.h"
#include "texttools/editor/editor_pages.h"
#include "texttools/editor/editor_parts.h"
#include "texttools/editor/editor_preview.h"
#include "texttools/editor/editor_window.h"
#include "texttools/editor/rich_text_qt.h"

namespace veltocam::texttools {

namespace {

// The desktop's handler for the file through xdg-open, started without a shell. It runs on its
// own (in some desktops it is the word processor itself, for as long as that runs), so it is
// watched, not waited for; its error text goes where the program's own goes.
void dokumentDesktop(const QUrl& url, const std::function<void(int)>& gescheitert)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        // Without it the desktop's way that Qt knows, which tells only whether it started one.
        if (!QDesktopServices::openUrl(url))
            gescheitert(-1);
        return;
    }
    // No parent: the handler may outlive the editor, which must not end it.
    auto* prozess = new QProcess;
    prozess->setProgram(xdgOpen);
    prozess->setArguments({url.toLocalFile()});
    prozess->setStandardInputFile(QProcess::nullDevice());
    prozess->setStandardOutputFile(QProcess::nullDevice());
    prozess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(prozess, &QProcess::finished, prozess, [prozess, gescheitert](int code, QProcess::ExitStatus status) {
        prozess->deleteLater();
        if (status != QProcess::NormalExit)
            gescheitert(4);
        else if (code != 0)
            gescheitert(code);
    });
    QObject::connect(prozess, &QProcess::errorOccurred, prozess, [prozess, gescheitert](QProcess::ProcessError fehler) {
        if (fehler != QProcess::FailedToStart)
            return;
        prozess->deleteLater();
        gescheitert(-1);
    });
    prozess->start();
}

TNotizE::TDokumentOeffner& dokumentOeffner()
{
    static TNotizE::TDokumentOeffner oeffner = dokumentDesktop;
    return oeffner;
}

// Where "print to file" writes: the text's name with ".pdf" in its folder; a new text, or one
// whose folder cannot be written, in the home folder.
QString druckDateiFuer(const editor::TNotizDokument& dok)
{
    const std::filesystem::path datei = dok.DateiName();
    std::string stamm = dok.Unbenannt() ? std::string() : datei.stem().string();
    std::filesystem::path ordner = dok.Unbenannt() ? std::filesystem::path() : datei.parent_path();
    std::error_code fehler;
    if (ordner.empty() || !std::filesystem::is_directory(ordner, fehler) || ::access(ordner.c_str(), W_OK) != 0)
        ordner = QDir::homePath().toStdString();
    if (stamm.empty())
        stamm = editor::OhneName;
    return QString::fromStdString((ordner / (stamm + ".pdf")).string());
}

// The shown control's text for the spell check. A plain text's characters come from the
// document, which holds them as the check reads them, one byte per character of the control:
// a long program is not converted from the control's text first.
class TNotizPruefText : public shell::TPruefText {
public:
    TNotizPruefText(std::unique_ptr<shell::TPruefText> feld, const editor::TNotizText& text, int zeichen)
        : feld_(std::move(feld)), text_(text), zeichen_(zeichen)
    {
    }
    QWidget* Feld() const override { return feld_->Feld(); }
    bool Aenderbar() const override { return feld_->Aenderbar(); }
    QString Text() const override { return feld_->Text(); }
    std::optional<std::string> Zeichen() const override
    {
        if (!text_.IstKlartext() || text_.Klartext().size() != static_cast<std::size_t>(zeichen_))
            return std::nullopt;
        return text_.Klartext();
    }
    void Auswahl(int& Start, int& Ende) const override { feld_->Auswahl(Start, Ende); }
    void Waehle(int Start, int Laenge) override { feld_->Waehle(Start, Laenge); }
    void Ersetze(int Start, int Laenge, const QString& Neu) override { feld_->Ersetze(Start, Laenge, Neu); }

private:
    std::unique_ptr<shell::TPruefText> feld_;
    const editor::TNotizText& text_;
    int zeichen_;
};

} // namespace

void TNotizE::SetzeDokumentOeffner(TDokumentOeffner oeffner)
{
    dokumentOeffner() = oeffner ? std::move(oeffner) : TDokumentOeffner(dokumentDesktop);
}

QString TNotizE::uebergabeGrund(const QString& programm, int code, int keinProgrammText) const
{
    // The exit codes that xdg-open and xdg-email share.
    switch (code) {
    case -1:
        return tx(82, "Das Programm %s ist nicht installiert oder konnte nicht gestartet werden.")
            .replace(QStringLiteral("%s"), programm);
    case 2:
    case 5:
        return tx(83, "%s kann die Datei nicht lesen.").replace(QStringLiteral("%s"), programm);
    case 3:
        return keinProgrammText == 85
                   ? tx(85, "Es ist kein Mail-Programm eingerichtet (%s findet keines).").replace(QStringLiteral("%s"), programm)
                   : tx(84, "Es ist kein Programm für RTF-Dokumente eingerichtet (%s findet keines).")
                         .replace(QStringLiteral("%s"), programm);
    default: {
        QString text = tx(86, "%s meldet einen Fehler (Rückgabewert %s).");
        for (const QString& wert : {programm, QString::number(code)})
            if (const auto i = text.indexOf(QStringLiteral("%s")); i >= 0)
                text.replace(i, 2, wert);
        return text;
    }
    }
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
    // The print dialog offers "print to file" under a name that can be written; the printer it
    // starts with stays the one it would be without.
    const QPrinter::OutputFormat format = drucker.outputFormat();
    drucker.setOutputFileName(druckDateiFuer(dok_));
    drucker.setOutputFormat(format);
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
        // what failed: the number is xdg-email's exit code + 1
        meldung(QString(text).replace(QStringLiteral("%s"), QString::number(ergebnis)) + QStringLiteral("\r\r") +
                    uebergabeGrund(QStringLiteral("xdg-email"), ergebnis == 2 ? -1 : ergebnis - 1, 85),
                shell::mtError, QMessageBox::Ok);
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
    // The handler says whether it could open the file, at once or later: the user learns what
    // failed and where the file is, to open it by hand.
    const QString ort = QString::fromStdString(datei.string());
    const QString kopf = tx(68, "Fehler! Microsoft WORD konnte nicht gestartet werden!") + QStringLiteral("\r\r");
    const QString fuss = QStringLiteral("\r\r") + tx(87, "Das Dokument wurde gespeichert unter:") + QStringLiteral("\r") +
                         ort + QStringLiteral("\r") +
                         tx(88, "Sie können es von dort selbst öffnen, solange VELTOCAM läuft.");
    dokumentOeffner()(QUrl::fromLocalFile(ort), [fenster = QPointer<TNotizE>(this), kopf, fuss](int code) {
        const QString programm = QStringLiteral("xdg-open");
        if (fenster)
            fenster->meldung(kopf + fenster->uebergabeGrund(programm, code, 84) + fuss, shell::mtError, QMessageBox::Ok);
        else // the editor closed meanwhile
            shell::FehlerProtokollSchreiben(0, QStringLiteral("Word"),
                                            kopf + programm + QStringLiteral(": ") + QString::number(code) + fuss);
    });
    QTextCursor anfangCursor(richEdit1_->document());
    richEdit1_->setTextCursor(anfangCursor);
    TStatus();
}

void TNotizE::WordSpellingClick()
{
    if (!rechtschreibung_)
        rechtschreibung_ = std::make_shared<shell::TRechtschreibPruefung>(this);
    // The window may go while the check asks (closed or deleted): the check then stops and
    // touches nothing of it, and nothing here does either.
    const std::shared_ptr<shell::TRechtschreibPruefung> pruefung = rechtschreibung_;
    const QPointer<TNotizE> selbst(this);
    if (auto feld = shell::PruefTextFuer(richEdit1_->Gezeigt())) {
        TNotizPruefText text(std::move(feld), dok_.Text(), richEdit1_->document()->characterCount() - 1);
        pruefung->Pruefe(text);
    }
    if (selbst)
        TStatus();
}

} // namespace veltocam::texttools

#include "texttools/editor/editor_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "components/language.h"
#include "platform/path_utilities.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_texts.h"
#include "texttools/editor/options_dialog.h"
#include "texttools/editor/page_dialog.h"
#include "texttools/editor/rich_text_qt.h"

namespace veltocam::texttools {

namespace {

std::filesystem::path notizPfad(const QString& datei)
{
    return std::filesystem::path(datei.toStdString());
}

QString notizQString(const std::filesystem::path& pfad)
{
    return QString::fromStdString(pfad.string());
}

const char* const NotizDateiFilter =
    "Texte(*.RTF,*.TXT) (*.RTF *.rtf *.TXT *.txt);;Rith Text Files (*.RTF) (*.RTF *.rtf);;"
    "Text Files (*.TXT) (*.TXT *.txt);;Alle Files(*.*) (*)";

// Both file dialogs: the editor's filter, ".RTF" as default extension, the start folder.
void notizDialogVorbereiten(QFileDialog& dialog, const char* name, const QString& ordner)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QString::fromLatin1(NotizDateiFilter));
    dialog.setDefaultSuffix(QStringLiteral("RTF"));
    dialog.setDirectory(ordner);
}

// The hourglass while a file is read or written, restored also on failure.
class NotizSanduhr {
public:
    NotizSanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~NotizSanduhr() { QApplication::restoreOverrideCursor(); }
    NotizSanduhr(const NotizSanduhr&) = delete;
    NotizSanduhr& operator=(const NotizSanduhr&) = delete;
};

} // namespace

TNotizE::TNotizE(QWidget* parent)
    : QWidget(parent, Qt::Window), optionen_(editor::LeseNotizOptionen(shell::ProgrammIni())),
      dok_(optionen_.Seite, "Benutzerdefiniertes Format")
{
    setObjectName(QStringLiteral("NotizE"));
    setWindowTitle(QStringLiteral("Edit-Notizblock"));
    dok_ = editor::TNotizDokument(optionen_.Seite, platform::qStringZuCp1252(tx(43, "Benutzerdefiniertes Format")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menue_ = new QMenuBar(this);
    menue_->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(menue_);
    werkzeuge_ = new QToolBar(this);
    werkzeuge_->setObjectName(QStringLiteral("ToolBar1"));
    werkzeuge_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(werkzeuge_);
    richEdit1_ = new QTextEdit(this);
    richEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    richEdit1_->setAcceptRichText(true);
    richEdit1_->setTabChangesFocus(false);
    layout->addWidget(richEdit1_, 1);
    statusBar1_ = new QStatusBar(this);
    statusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar1_->setSizeGripEnabled(false);
    statusPosition_ = new QLabel(QStringLiteral("1:1"), statusBar1_);
    statusPosition_->setMinimumWidth(140);
    statusPosition_->setAlignment(Qt::AlignCenter);
    statusBar1_->addPermanentWidget(statusPosition_);
    layout->addWidget(statusBar1_);
    baueMenues();

    connect(richEdit1_, &QTextEdit::textChanged, this, shell::MitBericht(richEdit1_, [this] { BearbStatus(); }));
    connect(richEdit1_, &QTextEdit::cursorPositionChanged, this, shell::MitBericht(richEdit1_, [this] { TStatus(); }));

    dialogOrdner_ = notizQString(platform::ProgrammPfadOrdner(6));
    setWindowTitle(dateiNurName());
    resize(optionen_.FensterBreite, optionen_.FensterHoehe);
    SeiteDefautSetzen();
    components::SpracheBeimErzeugen(this);
}

TNotizE::~TNotizE() = default;

QString TNotizE::tx(int n, const char* deutsch) const
{
    return components::GetSprachText(this, n, QString::fromUtf8(deutsch));
}

void TNotizE::aktion(const std::function<void()>& rumpf)
{
    shell::MitFehlerbericht(this, [&] {
        rumpf();
        return true;
    });
}

QAction* TNotizE::eintrag(QMenu* menue, const char* name, const char* text, const QKeySequence& taste,
                          std::function<void()> befehl)
{
    auto* a = menue->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(taste);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, shell::MitBericht(a, [befehl = std::move(befehl)] { befehl(); }));
    return a;
}

void TNotizE::baueMenues()
{
    QMenu* datei = menue_->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("Datei1"));
    speichernKnopf_ = eintrag(datei, "Speichern1", "S&peichern", Qt::Key_F2, [this] { Speichern1Click(); });
    QAction* neu = eintrag(datei, "Neu1", "&Neu", Qt::Key_F3, [this] { Neu1Click(); });
    QAction* oeffnen = eintrag(datei, "Oeffnen1", "&Öffnen", Qt::Key_F4, [this] { Oeffnen1Click(); });
    eintrag(datei, "Speichernals1", "Sp&eichern als ...", QKeySequence(Qt::CTRL | Qt::Key_F2),
            [this] { Speichernals1Click(); });
    datei->addSeparator();
    eintrag(datei, "Seiteeinrichten1", "&Seite/Drucker einrichten ...", {}, [this] { Seiteeinrichten1Click(); });
    datei->addSeparator();
    QAction* beenden = eintrag(datei, "Beenden1", "&Beenden", {}, [this] { close(); });

    QMenu* bearbeiten = menue_->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("Bearbeiten1"));
    QAction* aus = eintrag(bearbeiten, "Ausschneiden1", "&Ausschneiden", QKeySequence::Cut, [this] { richEdit1_->cut(); });
    QAction* kop = eintrag(bearbeiten, "Kopieren1", "&Kopieren", QKeySequence::Copy, [this] { richEdit1_->copy(); });
    QAction* ein = eintrag(bearbeiten, "Einfuegen1", "&Einfügen", QKeySequence::Paste, [this] { richEdit1_->paste(); });
    QAction* loe = eintrag(bearbeiten, "Loeschen1", "&Löschen", {}, [this] { richEdit1_->textCursor().removeSelectedText(); });
    QAction* rueck = eintrag(bearbeiten, "Rckgngig1", "&Rückgängig", {}, [this] { richEdit1_->undo(); });
    eintrag(bearbeiten, "Allesauswaehlen1", "Alle&s auswählen", {}, [this] { richEdit1_->selectAll(); });
    connect(bearbeiten, &QMenu::aboutToShow, this, shell::MitBericht(bearbeiten, [this, aus, kop, loe, ein] {
        const bool auswahl = richEdit1_->textCursor().hasSelection();
        aus->setEnabled(auswahl);
        kop->setEnabled(auswahl);
        loe->setEnabled(auswahl);
        ein->setEnabled(richEdit1_->canPaste());
    }));

    QMenu* zeichen = menue_->addMenu(QStringLiteral("&Zeichen"));
    zeichen->setObjectName(QStringLiteral("Zeichen1"));
    QAction* fett = eintrag(zeichen, "Fett1", "&Fett", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Fett1Click(); });
    QAction* kursiv = eintrag(zeichen, "Kursiv1", "&Kursiv", QKeySequence(Qt::CTRL | Qt::Key_K), [this] { Kursiv1Click(); });
    QAction* unter = eintrag(zeichen, "Unterstrichen1", "&Unterstrichen", QKeySequence(Qt::CTRL | Qt::Key_U),
                             [this] { Unterstrichen1Click(); });
    zeichen->addSeparator();
    QAction* umbruch = eintrag(zeichen, "Zeilenumbruch1", "Zeilenu&mbruch", {}, [this] {
        const bool an = richEdit1_->lineWrapMode() == QTextEdit::NoWrap;
        richEdit1_->setLineWrapMode(an ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        richEdit1_->setHorizontalScrollBarPolicy(an ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    });
    umbruch->setCheckable(true);
    connect(zeichen, &QMenu::aboutToShow, this, shell::MitBericht(zeichen, [this, umbruch] {
        umbruch->setChecked(richEdit1_->lineWrapMode() != QTextEdit::NoWrap);
        TStatus();
    }));
    QMenu* optionen = menue_->addMenu(QStringLiteral("&Optionen"));
    optionen->setObjectName(QStringLiteral("Optionen1"));
    eintrag(optionen, "Sonstiges1", "&Sonstiges", {}, [this] { Sonstiges1Click(); });

    // The tool buttons show their short cut, as the menu entries' captions do.
    const auto knopf = [this](QAction* a, const char* name, const QString& text) {
        QAction* k = werkzeuge_->addAction(text);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(a->text().remove(QLatin1Char('&')));
        connect(k, &QAction::triggered, a, &QAction::trigger);
        return k;
    };
    knopf(beenden, "ToolButton12", QStringLiteral("  &Exit  "));
    knopf(neu, "ToolButton14", QStringLiteral("F3"));
    knopf(oeffnen, "ToolButton15", QStringLiteral("F4"));
    QAction* sp = knopf(speichernKnopf_, "ToolButton2", QStringLiteral("F2"));
    connect(speichernKnopf_, &QAction::enabledChanged, sp, &QAction::setEnabled);
    werkzeuge_->addSeparator();
    knopf(aus, "ToolButton4", QStringLiteral("Strg+X"));
    knopf(kop, "ToolButton5", QStringLiteral("Strg+C"));
    knopf(ein, "ToolButton8", QStringLiteral("Strg+V"));
    knopf(loe, "ToolButton9", QStringLiteral(" Entf "));
    knopf(rueck, "Rueckgaengig", QStringLiteral("Rück"));
    werkzeuge_->addSeparator();
    knopf(fett, "Fett", QStringLiteral("F"));
    knopf(kursiv, "Kursiv", QStringLiteral("K"));
    knopf(unter, "Understrichen", QStringLiteral("U"));
}

QString TNotizE::dateiNurName() const
{
    return notizQString(dok_.DateiName().filename());
}

void TNotizE::setzeTitel(const QString& vorsatz)
{
    setWindowTitle(vorsatz + dateiNurName());
}

bool TNotizE::Geaendert() const
{
    return richEdit1_->document()->isModified();
}

void TNotizE::setzeGeaendert(bool geaendert)
{
    richEdit1_->document()->setModified(geaendert);
}

void TNotizE::SeiteDefautSetzen()
{
    optionen_ = editor::LeseNotizOptionen(shell::ProgrammIni());
    dok_.SetzeSeitenVorgabe(optionen_.Seite);
    dok_.Seite() = optionen_.Seite;
    richEdit1_->setLineWrapMode(optionen_.Zeilenumbruch ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    richEdit1_->setHorizontalScrollBarPolicy(optionen_.Zeilenumbruch ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TNotizE::RichEditStandard()
{
    const editor::TNotizFont f = editor::LeseNotizFont(shell::ProgrammIni());
    QFont schrift(platform::cp1252ZuQString(f.Name));
    schrift.setPointSize(f.Size > 0 ? f.Size : 11);
    schrift.setBold(f.Bold);
    schrift.setItalic(f.Italic);
    schrift.setUnderline(f.Underline);
    schrift.setStrikeOut(f.StrikeOut);
    richEdit1_->document()->setDefaultFont(schrift);
    QTextCharFormat format;
    format.setFont(schrift);
    // Negative values are system colours: the text control's own text colour stays.
    if (f.Color >= 0)
        format.setForeground(QColor(f.Color & 0xFF, (f.Color >> 8) & 0xFF, (f.Color >> 16) & 0xFF));
    richEdit1_->setCurrentCharFormat(format);
    QTextBlockFormat absatz;
    absatz.setAlignment(Qt::AlignLeft);
    QTextCursor c = richEdit1_->textCursor();
    c.setBlockFormat(absatz);
}

void TNotizE::leere()
{
    const QSignalBlocker still(richEdit1_);
    richEdit1_->clear();
}

void TNotizE::DateiOeffnen(const QString& datei)
{
    leere();
    dok_.Neu();
    SeiteDefautSetzen();
    RichEditStandard();
    setzeGeaendert(false);
    setWindowTitle(dateiNurName());
    editor::TZeichenFormat grund;
    const QFont schrift = richEdit1_->document()->defaultFont();
    grund.Schrift = platform::qStringZuCp1252(schrift.family());
    grund.Groesse = schrift.pointSize();
    NotizSanduhr sanduhr;
    // On a read error the document is unnamed again; the error goes to the report.
    const editor::TRichText text = dok_.Oeffne(notizPfad(datei), grund);
    {
        const QSignalBlocker still(richEdit1_);
        RichTextInDokument(text, *richEdit1_->document());
        richEdit1_->moveCursor(QTextCursor::Start);
    }
    setzeGeaendert(false);
    setzeTitel(tx(3, "Gesichert: "));
    dialogOrdner_ = QFileInfo(datei).absolutePath();
    TStatus();
}

void TNotizE::SetzeDateiName(const QString& datei)
{
    dok_.SetzeDateiName(notizPfad(datei));
    setzeTitel(tx(3, "Gesichert: "));
    dialogOrdner_ = QFileInfo(datei).absolutePath();
}

void TNotizE::SetzeDialogOrdner(const QString& ordner)
{
    dialogOrdner_ = ordner;
}

void TNotizE::SetzeText(const QString& text, const QFont& schrift)
{
    const QSignalBlocker still(richEdit1_);
    richEdit1_->clear();
    QTextCharFormat format;
    format.setFont(schrift);
    richEdit1_->setCurrentCharFormat(format);
    richEdit1_->textCursor().insertText(text, format);
    richEdit1_->moveCursor(QTextCursor::Start);
    setzeGeaendert(false);
    vorgeladen_ = !text.isEmpty();
}

bool TNotizE::SpeichernFragen()
{
    if (!Geaendert())
        return true;
    const auto antwort = shell::MessageDlg(
        tx(4, "Änderungen speichern in %s ?").replace(QStringLiteral("%s"), notizQString(dok_.DateiName())),
        shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (antwort == QMessageBox::Cancel)
        return false;
    if (antwort == QMessageBox::Yes)
        Speichern1Click();
    return true;
}

void TNotizE::Oeffnen1Click()
{
    if (!SpeichernFragen())
        return;
    QFileDialog dialog(this);
    notizDialogVorbereiten(dialog, "OpenDialog1", dialogOrdner_);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (shell::DateiDialogAusfuehren(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    DateiOeffnen(dialog.selectedFiles().front());
}

void TNotizE::Neu1Click()
{
    if (!SpeichernFragen())
        return;
    leere();
    dok_.Neu();
    RichEditStandard();
    SeiteDefautSetzen();
    setzeTitel(tx(12, "Neu: "));
    setzeGeaendert(false);
    TStatus();
}

bool TNotizE::Speichern1Click()
{
    if (dok_.Unbenannt())
        return Speichernals1Click();
    if (dok_.DateiVonAussenGeaendert()) {
        const QString text = tx(13, "Achtung sie möchten die Datei %s sichern!").replace(QStringLiteral("%s"), dateiNurName()) +
                             QStringLiteral("\r\r") +
                             tx(14, "Es wurde jedoch festgestellt, dass die Originaldatei inzwischen geändert wurde. ") +
                             tx(15, "Vermutlich wurde Sie von einem andern Platz aus, zwischenzeitlich geändert/gesichert. ") +
                             tx(16, "Wenn Sie jetzt sichern, werden diese Änderungen verloren sein!") + QStringLiteral("\r\r") +
                             tx(17, "Möchten Sie das sichern abbrechen?");
        if (shell::MessageDlg(text, shell::mtWarning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::No)
            return false;
    }
    std::error_code fehler;
    {
        NotizSanduhr sanduhr;
        fehler = dok_.Speichere(RichTextAusDokument(*richEdit1_->document()));
    }
    if (fehler)
        throw std::runtime_error("Die Datei \"" + dok_.DateiName().string() + "\" konnte nicht gesichert werden: " +
                                 fehler.message());
    setzeTitel(tx(3, "Gesichert: "));
    setzeGeaendert(false);
    speichernKnopf_->setEnabled(false);
    dialogOrdner_ = notizQString(dok_.DateiName().parent_path());
    return true;
}

bool TNotizE::Speichernals1Click()
{
    QFileDialog dialog(this);
    notizDialogVorbereiten(dialog, "SaveDialog1", dialogOrdner_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!dok_.Unbenannt())
        dialog.selectFile(notizQString(dok_.DateiName()));
    if (shell::DateiDialogAusfuehren(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const auto alt = dok_.DateiName();
    dok_.SetzeDateiName(notizPfad(dialog.selectedFiles().front()));
    try {
        return Speichern1Click();
    } catch (...) {
        // The name stays the old one when the new file could not be written.
        dok_.SetzeDateiName(alt);
        throw;
    }
}

void TNotizE::Seiteeinrichten1Click()
{
    TNotSeite dialog(dok_.Seite(), this);
    if (dialog.exec() == QDialog::Accepted)
        dok_.Seite() = dialog.Seite();
}

void TNotizE::Sonstiges1Click()
{
    TNotOpti dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    optionen_ = editor::LeseNotizOptionen(shell::ProgrammIni());
    richEdit1_->setLineWrapMode(optionen_.Zeilenumbruch ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    richEdit1_->setHorizontalScrollBarPolicy(optionen_.Zeilenumbruch ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TNotizE::Fett1Click()
{
    QTextCharFormat f;
    f.setFontWeight(richEdit1_->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    richEdit1_->mergeCurrentCharFormat(f);
}

void TNotizE::Kursiv1Click()
{
    QTextCharFormat f;
    f.setFontItalic(!richEdit1_->fontItalic());
    richEdit1_->mergeCurrentCharFormat(f);
}

void TNotizE::Unterstrichen1Click()
{
    QTextCharFormat f;
    f.setFontUnderline(!richEdit1_->fontUnderline());
    richEdit1_->mergeCurrentCharFormat(f);
}

void TNotizE::BearbStatus()
{
    if (!isVisible() || schliessenLaeuft_)
        return;
    if (Geaendert()) {
        setzeTitel(tx(44, "Geändert: "));
        speichernKnopf_->setEnabled(true);
    } else {
        setzeTitel(tx(3, "Gesichert: "));
    }
    TStatus();
}

void TNotizE::TStatus()
{
    const QTextCursor c = richEdit1_->textCursor();
    const QString sp = QString::number(c.positionInBlock() + 1);
    const QString ze = QString::number(c.blockNumber() + 1);
    statusPosition_->setText(sp + QLatin1Char(':') + ze);
}

bool TNotizE::event(QEvent* e)
{
    return shell::SprachEreignisBehandelt(this, e) || QWidget::event(e);
}

void TNotizE::showEvent(QShowEvent* e)
{
    shell::ImEreignis(this, [&] {
        QWidget::showEvent(e);
        if (richEdit1_->document()->isEmpty() && !vorgeladen_) {
            RichEditStandard();
            setzeTitel(tx(12, "Neu: "));
        }
        TStatus();
        setzeGeaendert(false);
    });
}

void TNotizE::closeEvent(QCloseEvent* e)
{
    shell::ImEreignis(this, [&] {
        if (Geaendert()) {
            const auto antwort = shell::MessageDlg(
                tx(10, "Änderungen speichern in %s?").replace(QStringLiteral("%s"), notizQString(dok_.DateiName())),
                shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (antwort == QMessageBox::Cancel) {
                e->ignore();
                return;
            }
            // A save that did not happen (its dialog cancelled, the file refused) keeps
            // the window open, so that the text is not lost.
            bool gesichert = false;
            if (antwort == QMessageBox::Yes) {
                shell::MitFehlerbericht(this, [&] {
                    gesichert = Speichern1Click();
                    return true;
                });
                if (!gesichert) {
                    e->ignore();
                    return;
                }
            }
        }
        if (windowState() == Qt::WindowNoState)
            editor::SchreibeFensterGroesse(shell::ProgrammIni(), width(), height());
        schliessenLaeuft_ = true;
        e->accept();
    });
}

} // namespace veltocam::texttools

/*
 * Supplies the frame on which both wizards are built, and the helpers for their texts, waiting and
 * start. The constructor makes the page stack and the button bar; a derived window then adds its
 * pages, whose order fixes their index, and implements the click handlers. Requests to close, from
 * the button, Escape or the window frame, meet in closeEvent, which alone decides. Long work runs
 * on the window's thread, so Schritt and WarteMilliSekunden let events through, and Beschaeftigt
 * blocks closing meanwhile.
 */
#include "install/wizard/wizard_common.h"

#include "components/language.h"
#include "install/items/installed_items.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "shell/program_announcement.h"
#include "texttools/editor/document/rich_text.h"
#include "texttools/editor/rich_text_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>

namespace veltocam::install {

TAssistentFenster::TAssistentFenster(const QString& name)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setFixedSize(517, 363);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    Seiten = new QStackedWidget(this);
    haupt->addWidget(Seiten, 1);
    Panel0 = new QWidget(this);
    Panel0->setObjectName(QStringLiteral("Panel0"));
    auto* leiste = new QHBoxLayout(Panel0);
    leiste->setContentsMargins(8, 6, 8, 8);
    leiste->addStretch(1);
    Zurueck = new QPushButton(QStringLiteral("&Zurück"), Panel0);
    Zurueck->setObjectName(QStringLiteral("Zurueck"));
    Weiter = new QPushButton(QStringLiteral("&Weiter"), Panel0);
    Weiter->setObjectName(QStringLiteral("Weiter"));
    Weiter->setDefault(true);
    Abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), Panel0);
    Abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    for (QPushButton* knopf : {Zurueck, Weiter, Abbrechen}) {
        knopf->setMinimumWidth(88);
        leiste->addWidget(knopf);
    }
    Zurueck->hide();
    haupt->addWidget(Panel0);
    // Cancelling only asks for a close, so closeEvent can still refuse it or put the question.
    connect(Abbrechen, &QPushButton::clicked, this, [this] { close(); });
    // The virtual handlers are called from lambdas at click time, when the derived window is
    // complete; the constructor itself must not call them, as they are pure here.
    connect(Weiter, &QPushButton::clicked, this, [this] { WeiterClick(); });
    connect(Zurueck, &QPushButton::clicked, this, [this] { ZurueckClick(); });
}

QString TAssistentFenster::tx(int n, const char* deutsch) const
{
    return components::GetSprachText(this, n, QString::fromUtf8(deutsch));
}

// The language event is consumed even when the preparation returns false; in that case only the
// texts stay as they are. Other events take the usual way through QWidget.
bool TAssistentFenster::event(QEvent* e)
{
    if (const auto* s = components::SprachUmschaltenEvent::aus(e)) {
        if (components::SprachUmschaltenVorbereiten(this, *s))
            TexteSetzen();
        return true;
    }
    return QWidget::event(e);
}

// The page gets the next free index of the stack, and the caller's pointer is set to the new
// heading. The layout is a QVBoxLayout, which the casts of seite->layout() in the callers depend
// on.
QWidget* TAssistentFenster::NeueSeite(const char* name, QLabel*& ueberschrift, const QString& text)
{
    auto* seite = new QWidget(Seiten);
    seite->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(seite);
    layout->setContentsMargins(16, 12, 16, 4);
    ueberschrift = new QLabel(text, seite);
    QFont fett = ueberschrift->font();
    fett.setBold(true);
    // The heading is a fifth larger than the normal font: 10 points become 12.
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    ueberschrift->setFont(fett);
    ueberschrift->setWordWrap(true);
    layout->addWidget(ueberschrift);
    Seiten->addWidget(seite);
    return seite;
}

// Has to be the first page built if it is to have index 0. The texts of the welcome and intro
// labels are left to TexteSetzen.
void TAssistentFenster::SprachSeiteBauen(std::function<void(int sprache)> gewaehlt)
{
    QWidget* seite = NeueSeite("Panel1", LabelWillkommen, QString());
    LabelWillkommen->setObjectName(QStringLiteral("LabelWillkommen"));
    auto* layout = static_cast<QVBoxLayout*>(seite->layout());
    LabelIntro = new QLabel(seite);
    LabelIntro->setObjectName(QStringLiteral("LabelIntro"));
    LabelIntro->setWordWrap(true);
    layout->addWidget(LabelIntro);
    LabelSprache = new QLabel(QStringLiteral("Bitte Sprache auswählen"), seite);
    LabelSprache->setObjectName(QStringLiteral("LabelSprache"));
    layout->addWidget(LabelSprache);
    ListBoxSprache = new QListWidget(seite);
    ListBoxSprache->setObjectName(QStringLiteral("ListBoxSprache"));
    ListBoxSprache->addItems({QStringLiteral("DE Deutsch"), QStringLiteral("EN Englisch")});
    ListBoxSprache->setMaximumHeight(60);
    layout->addWidget(ListBoxSprache);
    layout->addStretch(1);
    // The callback is moved into the connection, so it lives as long as the connection does. An
    // emptied selection is ignored, and the row is counted from one: row 0, German, gives 1 and
    // row 1, English, gives 2. New entries therefore belong at the end of the list.
    connect(ListBoxSprache, &QListWidget::itemSelectionChanged, this, [this, gewaehlt = std::move(gewaehlt)] {
        const auto auswahl = ListBoxSprache->selectedItems();
        if (!auswahl.isEmpty())
            gewaehlt(ListBoxSprache->row(auswahl.first()) + 1);
    });
}

// Also sets GroupBox1 and ProgressBar1, which stay null until then; Schritt must not be called
// before this.
QPlainTextEdit* TAssistentFenster::ZusammenfassungBauen(QWidget* seite, const QString& gruppenTitel)
{
    auto* layout = static_cast<QVBoxLayout*>(seite->layout());
    auto* zusammenfassung = new QPlainTextEdit(seite);
    zusammenfassung->setObjectName(QStringLiteral("Zusammenfassung"));
    zusammenfassung->setReadOnly(true);
    // Without wrapping, a long path stays on one line and is scrolled to.
    zusammenfassung->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(zusammenfassung, 1);
    GroupBox1 = new QGroupBox(gruppenTitel, seite);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ProgressBar1 = new QProgressBar(GroupBox1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    (new QVBoxLayout(GroupBox1))->addWidget(ProgressBar1);
    GroupBox1->hide();
    layout->addWidget(GroupBox1);
    return zusammenfassung;
}

void TAssistentFenster::Schritt(int n)
{
    // The sum is capped at the maximum: 90 plus 50 gives 100. The event run afterwards repaints
    // the bar, but also delivers clicks and close requests.
    ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + n));
    QApplication::processEvents();
}

void TAssistentFenster::Schliessen()
{
    // The flag must be set before close(), because closeEvent runs inside that call. A busy window
    // still refuses.
    FCanClose = true;
    close();
}

void TAssistentFenster::closeEvent(QCloseEvent* e)
{
    // Tested before everything else, so not even Schliessen gets past a running installation or
    // removal.
    if (Beschaeftigt) {
        e->ignore();
        return;
    }
    // The order matters: the question comes last and is skipped once one of the first two holds.
    // Setting the flag afterwards keeps a second close from asking again.
    if (FCanClose || SchliessenErlaubt() || FrageSchliessen()) {
        FCanClose = true;
        e->accept();
    } else {
        e->ignore();
    }
}

void TAssistentFenster::keyPressEvent(QKeyEvent* e)
{
    // Escape is "Abbrechen" only while that button can be used
    if (e->key() == Qt::Key_Escape && !(Abbrechen->isVisible() && Abbrechen->isEnabled())) {
        // The key is swallowed here, so it neither closes the window nor travels on.
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// QLocale::setDefault affects only QLocale objects created by default afterwards, so this belongs
// at the program's start. Numbers then have a point and no grouping: 1234567 stays 1234567.
void AssistentAnwendungEinrichten(const QString& anwendungsName)
{
    QLocale zahlen(QLocale::C);
    zahlen.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(zahlen);
    QApplication::setApplicationName(anwendungsName);
    components::InitSprachResourcen();
}

void ZeigeZentriert(QWidget* fenster)
{
    // Moves the window before showing it, so it does not jump. With 1920 by 1080 available pixels
    // from the origin, the centres (959, 539) and (258, 181) put the 517 by 363 window at (701,
    // 358). Without a screen it is shown unmoved.
    if (QScreen* schirm = QApplication::primaryScreen())
        fenster->move(schirm->availableGeometry().center() - fenster->rect().center());
    fenster->show();
}

void WarteMilliSekunden(int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    // Each round handles events for up to about 10 ms and sleeps 5, which spares the processor;
    // the wait can therefore end slightly late. Zero or less returns at once.
    while (uhr.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

bool LadeRtfText(QTextEdit* feld, const std::filesystem::path& datei,
                 const std::function<std::string(std::string_view rtf)>& anpassen)
{
    // Cleared first, so that a file that cannot be opened leaves an empty field and not the
    // previous text.
    feld->clear();
    QFile datei_(QString::fromStdString(datei.string()));
    if (!datei_.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = datei_.readAll();
    std::string rtf(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (anpassen)
        rtf = anpassen(rtf);
    const editor::TRichText text = editor::LeseRtf(rtf);
    texttools::RichTextInDokument(text, *feld->document());
    // Puts the cursor at the start, so the text is shown from its top.
    feld->moveCursor(QTextCursor::Start);
    return true;
}

// Replaces every "%s" with the same title, so it does not suit texts with differing arguments;
// Formatiert is for those.
QString MitTitel(const QString& text)
{
    QString ergebnis = text;
    return ergebnis.replace(QStringLiteral("%s"), QString::fromLatin1(Titel.data(), static_cast<int>(Titel.size())));
}

QString PfadText(const std::filesystem::path& pfad)
{
    return QString::fromStdString(pfad.string());
}

QString Formatiert(const QString& text, std::initializer_list<platform::FormatArgument> argumente)
{
    return QString::fromStdString(platform::FormatSicher(text.toStdString(), argumente));
}

// With the heading "K:" and the items a and b the result is "\nK:\n    a\n    b". There is no
// closing line break, as the next list brings its own.
QString BerichtListe(const QString& kopf, const QStringList& eintraege)
{
    if (eintraege.empty())
        return {};
    QString text = QStringLiteral("\n") + kopf;
    for (const QString& eintrag : eintraege)
        text += QStringLiteral("\n    ") + eintrag;
    return text;
}

QString BerichtListe(const QString& kopf, const std::vector<std::string>& eintraege)
{
    QStringList zeilen;
    for (const std::string& eintrag : eintraege)
        zeilen << QString::fromStdString(eintrag);
    return BerichtListe(kopf, zeilen);
}

// The message is in both languages because it does not depend on a language choice. `deutsch` and
// `englisch` continue the sentence right after the quoted title, so they must bring their own
// leading blank.
bool ProgrammLaeuftMelden(const QString& programm, const QString& deutsch, const QString& englisch)
{
    // a program that answers its announcement is running
    if (!shell::AngemeldetesProgrammRufen(QStringLiteral("DA")))
        return false;
    const QString titel = QStringLiteral("\"Velto\"");
    const QString text = QStringLiteral("Das Programm ") + titel + deutsch + QStringLiteral("\r\r") +
                         QStringLiteral("The program ") + titel + englisch;
    shell::TMeldungsDialog dialog(text, shell::mtError, QMessageBox::Ok, 0);
    dialog.setWindowTitle(programm);
    // The dialog blocks until it is dismissed; only then is the running program called again with
    // the second request, and the caller learns that it runs.
    dialog.exec();
    shell::AngemeldetesProgrammRufen(QStringLiteral("ZEIGEN"));
    return true;
}

} // namespace veltocam::install

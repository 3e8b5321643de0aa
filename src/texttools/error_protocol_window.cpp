/*
 * Shows the error protocol in an editable text box and keeps it in step with the protocol file.
 * The constructor fills Memo1 from the file and registers the window with the shell, which reaches
 * the text through ProtokollZeilen and SetzeProtokollZeilen; the destructor takes the registration
 * back. Memo1 is the only copy of the text in the window: OK writes it to the file, while
 * cancelling reads the file again over it. The file can also be handed on to the text editor from
 * here, as it stands in the box.
 */
#include "texttools/error_protocol_window.h"

#include <QFileInfo>
#include <exception>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/language.h"
#include "shell/error_protocol.h"
#include "shell/error_report.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "shell/window_texts.h"

namespace veltocam::texttools {

TFehlerP::TFehlerP(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FehlerP"));
    setWindowTitle(QStringLiteral("Fehler Protokoll"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setProperty("HelpContext", 8420);
    resize(760, 520);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setFixedPitch(true);
    Memo1->setFont(courier);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setToolTip(QStringLiteral("Schließt das Fenster und sichert eventuelle Änderungen im Protokoll"));
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setToolTip(QStringLiteral("Schließt das Fenster und verwirft eventuelle Änderungen"));
    BitBtn1 = new QPushButton(QStringLiteral("Protokoll löschen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Löscht das Protokoll"));
    BitBtn2 = new QPushButton(QStringLiteral("Zum &Drucken/Text-Editor"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Übergibt das Protokoll an den Notizblock, von da es Gedruckt werden kann"));
    // Push buttons in a QDialog are auto-default, so Enter would press whichever of them has the
    // focus. With that off, OK stays the one default button.
    for (QPushButton* b : {OKBtn, CancelBtn, BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    OKBtn->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(BitBtn1);
    reihe->addWidget(BitBtn2);
    reihe->addStretch(1);
    reihe->addWidget(OKBtn);
    reihe->addWidget(CancelBtn);
    layout->addLayout(reihe);

    connect(OKBtn, &QPushButton::clicked, this, MitBericht(OKBtn, this, &TFehlerP::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, MitBericht(CancelBtn, this, &TFehlerP::CancelBtnClick));
    connect(BitBtn1, &QPushButton::clicked, this, MitBericht(BitBtn1, this, &TFehlerP::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, MitBericht(BitBtn2, this, &TFehlerP::BitBtn2Click));

    components::SpracheBeimErzeugen(this);
    // The window is created before the message loop runs: a protocol file that cannot be read
    // is reported here (the window starts empty) instead of ending the program.
    QString lesefehler;
    // The message is only stored here and reported further down, once the window is registered and
    // can serve as the error protocol itself.
    try {
        SetzeProtokollZeilen(shell::ProtokollDateiLesen(shell::FehlerProtokollDatei()));
    } catch (const std::exception& e) {
        lesefehler = QString::fromLocal8Bit(e.what());
    }
    shell::SetzeFehlerP(this);
    if (!lesefehler.isEmpty())
        shell::AppException(this, lesefehler);
}

TFehlerP::~TFehlerP()
{
    // Another window may have been registered since; its registration must stay.
    if (shell::FehlerP() == this)
        shell::SetzeFehlerP(nullptr);
}

QStringList TFehlerP::ProtokollZeilen() const
{
    // Splitting an empty text would give a list with one empty line, so it is turned into an empty
    // list. Otherwise the lines survive the way there and back: "a\nb\n" gives "a", "b" and "",
    // which join to the same text again.
    QString text = Memo1->toPlainText();
    if (text.isEmpty())
        return {};
    return text.split(QChar('\n'));
}

void TFehlerP::SetzeProtokollZeilen(const QStringList& zeilen)
{
    Memo1->setPlainText(zeilen.join(QChar('\n')));
}

void TFehlerP::OKBtnClick()
{
    // Writing comes before closing: if it throws, done() is not reached and the window stays open
    // with the edits still in it.
    shell::ProtokollDateiSchreiben(shell::FehlerProtokollDatei(), ProtokollZeilen());
    done(QDialog::Accepted);
}

void TFehlerP::CancelBtnClick()
{
    // The window lives on after closing, so the discarded edits have to be replaced now; otherwise
    // they would show up next time and the next OK would save them. done() closes directly,
    // because reject() would read the file a second time.
    SetzeProtokollZeilen(shell::ProtokollDateiLesen(shell::FehlerProtokollDatei()));
    done(QDialog::Rejected);
}

void TFehlerP::reject()
{
    // Escape and the window's close button act as "Abbrechen".
    SetzeProtokollZeilen(shell::ProtokollDateiLesen(shell::FehlerProtokollDatei()));
    QDialog::reject();
}

void TFehlerP::BitBtn1Click()
{
    // Only the box is emptied. The file keeps its entries until OK writes the empty list, and
    // "Abbrechen" brings them back; undo does not, since clear() drops the undo history.
    Memo1->clear();
    Memo1->setFocus();
}

void TFehlerP::BitBtn2Click()
{
    QWidget* fenster = shell::TextEditorErzeugen();
    // The cast fails for a null pointer as well as for a widget without the ITextEditor interface;
    // deleting a null pointer does nothing, so one branch covers both.
    auto* editor = dynamic_cast<shell::ITextEditor*>(fenster);
    if (!editor) {
        delete fenster;
        return;
    }
    // The text comes from the box and not from the file, so edits not yet saved go along.
    editor->SetzeText(Memo1->toPlainText(), Memo1->font());
    // A dialog blocks here until it is closed; any other widget is only made modal and shown, and
    // the call returns at once.
    if (auto* dlg = qobject_cast<QDialog*>(fenster)) {
        dlg->exec();
    } else {
        fenster->setWindowModality(Qt::ApplicationModal);
        fenster->show();
    }
}

void TFehlerP::FormActivate()
{
    // Hints follow the user setting through the main window's event filter.
    Memo1->setFocus();
}

void TFehlerP::showEvent(QShowEvent* e)
{
    // Runs at each showing and not just the first, so the focus is back in the text whichever
    // button closed the window before.
    ImEreignis(this, [&] {
        QDialog::showEvent(e);
        FormActivate();
    });
}

bool TFehlerP::event(QEvent* e)
{
    // An event that SprachEreignisBehandelt reports as handled ends here and does not reach
    // QDialog.
    return shell::SprachEreignisBehandelt(this, e) || QDialog::event(e);
}

} // namespace veltocam::texttools

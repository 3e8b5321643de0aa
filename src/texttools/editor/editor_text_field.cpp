/*
 * Keeps a rich-text and a plain-text control in one stacked layout and passes editing calls to the
 * one klarGezeigt_ names. verbinde relays the signals of both and drops those of the hidden one as
 * they fire, so ZeigeKlartext can switch without reconnecting. TNotizKlarFeld asks the field's
 * callbacks about pastes, copies and drops; an unset callback leaves Qt's behaviour. FuegeEin
 * inserts text and then restores selection and scroll position by hand. A document, cursor or
 * scroll bar fetched from the field belongs to one control, so it has to be fetched again after a
 * switch.
 */
#include "texttools/editor/editor_text_field.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QVBoxLayout>

namespace veltocam::texttools {

namespace {

// Holds the two controls and keeps the keys they leave: those went to the field already.
class TNotizFeldHalter : public QWidget {
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent* e) override
    {
        // A key the shown control ignores climbs to its parents. Were it not accepted here, it
        // would reach TNotizTextFeld::event, which sends it to the same control again, without
        // end.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

// Qt's control for long plain texts that lets the field see a paste or a drop first and tell
// the selection's text for the clipboard.
class TNotizKlarFeld : public QPlainTextEdit {
public:
    TNotizKlarFeld(TNotizTextFeld& feld, QWidget* parent) : QPlainTextEdit(parent), feld_(feld) {}
    // firstVisibleBlock is protected in Qt; FuegeEin needs it to hold the scroll position.
    QTextBlock ErsteGezeigteZeile() const { return firstVisibleBlock(); }

protected:
    void insertFromMimeData(const QMimeData* quelle) override
    {
        // A drop moving text inside the control removes its source in the same step: that
        // stays Qt's.
        if (quelle != nullptr && !ablegen_ && feld_.EinfuegenAbfangen && feld_.EinfuegenAbfangen(*quelle))
            return;
        QPlainTextEdit::insertFromMimeData(quelle);
    }
    // Serves copy, cut and dragging alike. An empty string still counts as an answer; only nullopt
    // falls back to Qt.
    QMimeData* createMimeDataFromSelection() const override
    {
        if (feld_.AuswahlText)
            if (std::optional<QString> text = feld_.AuswahlText()) {
                // Has no parent: whoever asked for the data takes it over.
                auto* daten = new QMimeData;
                daten->setText(*text);
                return daten;
            }
        return QPlainTextEdit::createMimeDataFromSelection();
    }
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (gesperrt())
            e->ignore();
        else
            QPlainTextEdit::dragEnterEvent(e);
    }
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        if (gesperrt())
            e->ignore();
        else
            QPlainTextEdit::dragMoveEvent(e);
    }
    void dropEvent(QDropEvent* e) override
    {
        // Asked again at the drop, as the answer may have changed since the drag came in.
        if (gesperrt()) {
            e->ignore();
            return;
        }
        // Qt's dropEvent calls insertFromMimeData before it returns; the flag makes that call skip
        // EinfuegenAbfangen.
        ablegen_ = true;
        QPlainTextEdit::dropEvent(e);
        ablegen_ = false;
    }

private:
    bool gesperrt() const { return feld_.AblegenGesperrt && feld_.AblegenGesperrt(); }
    TNotizTextFeld& feld_;
    bool ablegen_ = false;
};

TNotizTextFeld::TNotizTextFeld(QWidget* parent) : QWidget(parent)
{
    auto* halter = new TNotizFeldHalter(this);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(halter);
    // both controls keep the page's size, shown or not
    stapel_ = new QStackedLayout(halter);
    rich_ = new QTextEdit(halter);
    rich_->setObjectName(QStringLiteral("RichText"));
    rich_->setAcceptRichText(true);
    klar_ = new TNotizKlarFeld(*this, halter);
    klar_->setObjectName(QStringLiteral("KlarText"));
    for (QAbstractScrollArea* feld : {static_cast<QAbstractScrollArea*>(rich_), static_cast<QAbstractScrollArea*>(klar_)}) {
        stapel_->addWidget(feld);
        feld->setContextMenuPolicy(Qt::CustomContextMenu);
        // Qt gives this point in viewport coordinates for scroll areas, so a receiver maps it
        // through viewport(), not through the field.
        connect(feld, &QWidget::customContextMenuRequested, this, [this, feld](const QPoint& p) {
            if (feld == Gezeigt())
                emit customContextMenuRequested(p);
        });
    }
    rich_->setTabChangesFocus(false);
    klar_->setTabChangesFocus(false);
    // The contentsChange link is to this document object; a control given another document later
    // would fall silent there.
    verbinde(rich_, rich_->document());
    verbinde(klar_, klar_->document());
    // Matches klarGezeigt_, which starts as false: the flag, the stack's page and the focus proxy
    // have to name the same control.
    stapel_->setCurrentWidget(rich_);
    setFocusProxy(rich_);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void TNotizTextFeld::verbinde(QObject* quelle, QTextDocument* dokument)
{
    const auto istGezeigt = [this, quelle] { return quelle == Gezeigt(); };
    if (auto* r = qobject_cast<QTextEdit*>(quelle)) {
        connect(r, &QTextEdit::textChanged, this, [this, istGezeigt] { if (istGezeigt()) emit textChanged(); });
        connect(r, &QTextEdit::cursorPositionChanged, this, [this, istGezeigt] { if (istGezeigt()) emit cursorPositionChanged(); });
        connect(r, &QTextEdit::selectionChanged, this, [this, istGezeigt] { if (istGezeigt()) emit selectionChanged(); });
        connect(r, &QTextEdit::currentCharFormatChanged, this,
                [this, istGezeigt] { if (istGezeigt()) emit currentCharFormatChanged(); });
    } else if (auto* k = qobject_cast<QPlainTextEdit*>(quelle)) {
        connect(k, &QPlainTextEdit::textChanged, this, [this, istGezeigt] { if (istGezeigt()) emit textChanged(); });
        connect(k, &QPlainTextEdit::cursorPositionChanged, this, [this, istGezeigt] { if (istGezeigt()) emit cursorPositionChanged(); });
        connect(k, &QPlainTextEdit::selectionChanged, this, [this, istGezeigt] { if (istGezeigt()) emit selectionChanged(); });
    }
    // Taken from the document, since the controls' own textChanged carries no positions.
    connect(dokument, &QTextDocument::contentsChange, this, [this, istGezeigt](int position, int entfernt, int neu) {
        if (istGezeigt())
            emit contentsChange(position, entfernt, neu);
    });
}

// f is compiled for both controls, so whatever it calls must exist under the same name in both and
// give the same type.
template <class F>
decltype(auto) TNotizTextFeld::gezeigt(F&& f) const
{
    return klarGezeigt_ ? f(klar_) : f(rich_);
}

// The text is not carried over: the caller fills the control that takes over. Asking for the
// control already shown does nothing, and its text stays.
void TNotizTextFeld::ZeigeKlartext(bool klar)
{
    if (klar == klarGezeigt_)
        return;
    // The old state is read before the flag turns, because document(), currentCharFormat() and
    // isReadOnly() answer for the control the flag names.
    const QAbstractScrollArea* alt = Gezeigt();
    QTextDocument* neu = klar ? klar_->document() : rich_->document();
    const QTextCharFormat format = currentCharFormat();
    const bool nurLesen = isReadOnly();
    // Noted now, as switching the page hides the old control and a hidden widget loses the focus.
    const bool fokus = alt->hasFocus();
    neu->setDefaultFont(document()->defaultFont());
    neu->setModified(document()->isModified());
    // from here on the signals of the other control are no longer the field's
    klarGezeigt_ = klar;
    setReadOnly(nurLesen);
    setCurrentCharFormat(format);
    // Emptied only after the flag has turned; otherwise its contentsChange would reach the window
    // as a deletion of the text.
    if (klar)
        rich_->clear();
    else
        klar_->clear();
    stapel_->setCurrentWidget(Gezeigt());
    setFocusProxy(Gezeigt());
    if (fokus)
        Gezeigt()->setFocus();
}

QAbstractScrollArea* TNotizTextFeld::Gezeigt() const
{
    return klarGezeigt_ ? static_cast<QAbstractScrollArea*>(klar_) : static_cast<QAbstractScrollArea*>(rich_);
}

bool TNotizTextFeld::IstSteuerelement(const QObject* objekt) const
{
    return objekt != nullptr &&
           (objekt == rich_ || objekt == klar_ || objekt == rich_->viewport() || objekt == klar_->viewport());
}

void TNotizTextFeld::FilterEinsetzen(QObject* filter)
{
    // Qt delivers keys to the scroll area itself but mouse events to its viewport, so each control
    // needs the filter twice.
    for (QAbstractScrollArea* feld : {static_cast<QAbstractScrollArea*>(rich_), static_cast<QAbstractScrollArea*>(klar_)}) {
        feld->installEventFilter(filter);
        feld->viewport()->installEventFilter(filter);
    }
}

void TNotizTextFeld::SetzeKlartextSchrift(const QFont& schrift, const QColor& farbe)
{
    klar_->setFont(schrift);
    klar_->document()->setDefaultFont(schrift);
    QPalette p = klar_->palette();
    // The fallback is the field's palette, not klar_'s, which may still hold the colour of an
    // earlier call.
    p.setColor(QPalette::Text, farbe.isValid() ? farbe : palette().color(QPalette::Text));
    klar_->setPalette(p);
    klar_->setCurrentCharFormat(QTextCharFormat());
}

bool TNotizTextFeld::event(QEvent* e)
{
    // Keys sent to the field itself are the shown control's, as its focus is.
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        QCoreApplication::sendEvent(Gezeigt(), e);
        return true;
    default:
        return QWidget::event(e);
    }
}

QTextDocument* TNotizTextFeld::document() const
{
    return gezeigt([](auto* feld) { return feld->document(); });
}

QTextCursor TNotizTextFeld::textCursor() const
{
    return gezeigt([](auto* feld) { return feld->textCursor(); });
}

void TNotizTextFeld::setTextCursor(const QTextCursor& cursor)
{
    gezeigt([&cursor](auto* feld) { feld->setTextCursor(cursor); });
}

void TNotizTextFeld::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode modus)
{
    gezeigt([&](auto* feld) { feld->moveCursor(operation, modus); });
}

void TNotizTextFeld::ensureCursorVisible()
{
    gezeigt([](auto* feld) { feld->ensureCursorVisible(); });
}

QString TNotizTextFeld::toPlainText() const
{
    return gezeigt([](auto* feld) { return feld->toPlainText(); });
}

void TNotizTextFeld::setPlainText(const QString& text)
{
    gezeigt([&text](auto* feld) { feld->setPlainText(text); });
}

void TNotizTextFeld::clear()
{
    gezeigt([](auto* feld) { feld->clear(); });
}

bool TNotizTextFeld::isReadOnly() const
{
    return gezeigt([](auto* feld) { return feld->isReadOnly(); });
}

void TNotizTextFeld::setReadOnly(bool nurLesen)
{
    gezeigt([nurLesen](auto* feld) { feld->setReadOnly(nurLesen); });
}

void TNotizTextFeld::setUndoRedoEnabled(bool an)
{
    // Set on both, because ZeigeKlartext does not carry this setting over as it does the read-only
    // state.
    rich_->setUndoRedoEnabled(an);
    klar_->setUndoRedoEnabled(an);
}

QWidget* TNotizTextFeld::viewport() const
{
    return Gezeigt()->viewport();
}

QScrollBar* TNotizTextFeld::verticalScrollBar() const
{
    // The value counts lines in the plain-text control but pixels in the rich-text one.
    return Gezeigt()->verticalScrollBar();
}

void TNotizTextFeld::selectAll()
{
    gezeigt([](auto* feld) { feld->selectAll(); });
}

void TNotizTextFeld::cut()
{
    gezeigt([](auto* feld) { feld->cut(); });
}

void TNotizTextFeld::copy()
{
    gezeigt([](auto* feld) { feld->copy(); });
}

void TNotizTextFeld::paste()
{
    gezeigt([](auto* feld) { feld->paste(); });
}

bool TNotizTextFeld::canPaste() const
{
    return gezeigt([](auto* feld) { return feld->canPaste(); });
}

QTextCharFormat TNotizTextFeld::currentCharFormat() const
{
    return gezeigt([](auto* feld) { return feld->currentCharFormat(); });
}

void TNotizTextFeld::setCurrentCharFormat(const QTextCharFormat& format)
{
    gezeigt([&format](auto* feld) { feld->setCurrentCharFormat(format); });
}

void TNotizTextFeld::mergeCurrentCharFormat(const QTextCharFormat& format)
{
    gezeigt([&format](auto* feld) { feld->mergeCurrentCharFormat(format); });
}

QFont TNotizTextFeld::currentFont() const
{
    // Holds just what the character format sets; the document's default font is not mixed in.
    return currentCharFormat().font();
}

void TNotizTextFeld::setAlignment(Qt::Alignment ausrichtung)
{
    if (!klarGezeigt_) {
        rich_->setAlignment(ausrichtung);
        return;
    }
    // QPlainTextEdit has no setAlignment. Merging changes the alignment alone and keeps the
    // paragraphs' other properties.
    QTextBlockFormat f;
    f.setAlignment(ausrichtung);
    QTextCursor c = textCursor();
    c.mergeBlockFormat(f);
    setTextCursor(c);
}

void TNotizTextFeld::FuegeEin(int position, const QString& text, const QTextCharFormat& format, bool AnfangDahinter)
{
    // The rich-text control gets a plain insertion: no caret or scroll handling, and
    // AnfangDahinter has no effect.
    if (!klarGezeigt_) {
        QTextCursor c(rich_->document());
        c.setPosition(position);
        c.insertText(text, format);
        return;
    }
    const QTextCursor nutzer = klar_->textCursor();
    // Kept as numbers, because Qt moves a cursor standing at the insertion point behind the new
    // text.
    const int anker = nutzer.anchor(), stelle = nutzer.position();
    QScrollBar* rollen = klar_->verticalScrollBar();
    const int wert = rollen->value();
    const QTextBlock oben = klar_->ErsteGezeigteZeile();
    const int obenAnfang = oben.isValid() ? oben.position() : 0;
    // Wrapped lines of the top paragraph already scrolled out. With its first line at 120 and the
    // bar at 122 this is 2; if 50 lines go in above, the bar is set to 170 + 2 = 172.
    const int obenZeile = oben.isValid() ? wert - oben.firstLineNumber() : 0;
    QTextDocument* dokument = klar_->document();
    QTextCursor c(dokument);
    c.setPosition(position);
    // The growth is measured, not taken from text.size(): a "\r\n" pair becomes one paragraph
    // break in the document.
    const int vorher = dokument->characterCount();
    c.insertText(text, format);
    const int dazu = dokument->characterCount() - vorher;
    // What stood behind the position moves on; what stood at it stays before the new text, but
    // for the start of a selection behind a part filled in before it.
    const int anfang = std::min(anker, stelle);
    // With 30 characters put in at 100, a selection 100 to 140 becomes 130 to 170 with
    // AnfangDahinter, and 100 to 170 without. A bare caret at 100 stays there either way.
    const auto danach = [&](int p, bool IstAnfang) {
        return p > position || (p == position && IstAnfang && AnfangDahinter && anker != stelle) ? p + dazu : p;
    };
    const int ankerNeu = danach(anker, anker == anfang), stelleNeu = danach(stelle, stelle == anfang);
    if (klar_->textCursor().anchor() != ankerNeu || klar_->textCursor().position() != stelleNeu) {
        QTextCursor zurueck(dokument);
        // Anchor first, then position with KeepAnchor, so a selection made backwards keeps its
        // direction.
        zurueck.setPosition(ankerNeu);
        zurueck.setPosition(stelleNeu, QTextCursor::KeepAnchor);
        klar_->setTextCursor(zurueck);
    }
    // The lines in view stay in view, also when the text went in above them.
    int neuerWert = wert;
    // Text that goes in behind the top paragraph's start does not move that start, so the old
    // value still holds.
    if (oben.isValid() && position <= obenAnfang) {
        const QTextBlock wieder = dokument->findBlock(obenAnfang + dazu);
        if (wieder.isValid())
            neuerWert = wieder.firstLineNumber() + obenZeile;
    }
    // Compared with the bar's present value, since the insertion and setTextCursor may have
    // scrolled by themselves.
    if (rollen->value() != neuerWert)
        rollen->setValue(neuerWert);
}

void TNotizTextFeld::setLineWrapMode(QTextEdit::LineWrapMode modus)
{
    umbruch_ = modus;
    const bool an = modus != QTextEdit::NoWrap;
    rich_->setLineWrapMode(modus);
    // The plain-text control knows two modes, so the fixed-width ones also wrap at its width
    // there; umbruch_ keeps the mode asked for.
    klar_->setLineWrapMode(an ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    for (QAbstractScrollArea* feld : {static_cast<QAbstractScrollArea*>(rich_), static_cast<QAbstractScrollArea*>(klar_)})
        feld->setHorizontalScrollBarPolicy(an ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

} // namespace veltocam::texttools

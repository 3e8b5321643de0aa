#include "components/numeric_edit.h"

#include "components/edit_checks.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>
#include <limits>

namespace veltocam::components {

namespace {

// Numbers are always read with "." whatever the locale.
bool zahlAusText(const QString& text, double& wert)
{
    bool ok = false;
    wert = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(wert);
}

} // namespace

TZEdit::TZEdit(QWidget* parent) : QLineEdit(parent)
{
    resize(60, 21);
    setToolTip(QStringLiteral("Zahl"));
    setText(QStringLiteral("0.00"));
    // A user edit colours the field until its owner sets the colour back.
    connect(this, &QLineEdit::textEdited, this, [this] {
        QPalette p = palette();
        p.setColor(QPalette::Base, ColorOfChange);
        setPalette(p);
    });
}

void TZEdit::SetValueStellenOnExit(int stellen)
{
    stellen_ = stellen;
    FormatValue();
}

double TZEdit::ValueReal() const
{
    double wert = 0;
    return zahlAusText(text(), wert) ? wert : 0.0;
}

void TZEdit::SetValueReal(double wert)
{
    setText(QString::number(wert, 'g', 15));
    FormatValue();
}

int TZEdit::ValueInteger() const
{
    double wert = 0;
    if (!zahlAusText(text(), wert))
        return 0;
    wert = std::trunc(wert);
    if (wert >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (wert <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(wert);
}

void TZEdit::SetValueInteger(int wert)
{
    setText(QString::number(wert));
    FormatValue();
}

void TZEdit::SetEinheitMask(const QString& einheit)
{
    if (einheit == einheit_)
        return;
    einheit_ = einheit;
    UpdateEinheitMargin();
    update();
}

bool TZEdit::IsValidChar(QChar c) const
{
    if (!CheckChar)
        return true;
    if (c.unicode() < 32 || (c >= QChar('0') && c <= QChar('9')))
        return true;
    if (c == QChar('-'))
        return ValueNegativEnabled;
    return !ganzzahlig() && (c == QChar(',') || c == QChar('.'));
}

bool TZEdit::FormatValue()
{
    QString t = text();
    if (t.isEmpty())
        t = QStringLiteral("0");
    if (!ValueNegativEnabled && t.startsWith(QChar('-')))
        t.remove(0, 1);
    double wert = 0;
    if (!zahlAusText(t, wert)) {
        if (t != text())
            setText(t);
        return false;
    }
    // Fixed-point with the C formatting: a whole number in integer mode, else n decimals.
    if (ganzzahlig())
        t = QString::asprintf("%1.0f", wert);
    else if (stellen_ > 0)
        t = QString::asprintf("%*.*f", stellen_ + 2, stellen_, wert);
    if (t != text())
        setText(t);
    return true;
}

void TZEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste)) {
        pruefendEinfuegen();
        return;
    }
    const QString t = e->text();
    if (t.size() != 1 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    QChar c = t.at(0);
    if (!IsValidChar(c)) {
        QApplication::beep();
        return;
    }
    if (c == QChar(','))
        c = QChar('.');
    if ((c == QChar('.') || c == QChar('-')) && text().contains(c) && !hasSelectedText()) {
        QApplication::beep();
        return;
    }
    if (c != t.at(0)) {
        QKeyEvent ersatz(e->type(), e->key(), e->modifiers(), QString(c), e->isAutoRepeat(), e->count());
        QLineEdit::keyPressEvent(&ersatz);
        e->setAccepted(ersatz.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TZEdit::pruefendEinfuegen()
{
    PruefendEinfuegen(this, [this](const QString& text) {
        const QString inhalt = text.trimmed();
        bool ok = false;
        if (ganzzahlig())
            QLocale::c().toLongLong(inhalt, &ok);
        else {
            double wert = 0;
            ok = zahlAusText(inhalt, wert);
        }
        return ok;
    });
}

void TZEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu's paste goes through the same check as Ctrl+V.
    KontextMenuMitPruefung(this, e->globalPos(), [this] { pruefendEinfuegen(); });
}

void TZEdit::focusInEvent(QFocusEvent* e)
{
    alleWaehlen_ = e->reason() == Qt::MouseFocusReason && (QApplication::mouseButtons() & Qt::LeftButton);
    QLineEdit::focusInEvent(e);
}

void TZEdit::focusOutEvent(QFocusEvent* e)
{
    alleWaehlen_ = false;
    // Switching to another window, a menu or the window closing do not leave the field.
    if (imFehler_ || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    if (FormatValue() || !CheckValue) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    ExitErrorAusloesen(OnExitError, this);
    if (text().isEmpty())
        setText(QStringLiteral("0"));
    if (!CheckValueMessageBox) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    // The message is the same in both languages. The field's own exit handling does not run.
    EingabeFehlerMelden(this, QStringLiteral("Zahleingabe fehlerhaft!"), imFehler_);
}

void TZEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    const bool pending = alleWaehlen_;
    alleWaehlen_ = false;
    if (!pending || hasSelectedText())
        return;
    // A click into the empty part of the field selects the whole text.
    const int x = static_cast<int>(e->position().x());
    const int textBreite = fontMetrics().horizontalAdvance(text());
    const int einheit = einheit_.isEmpty() ? 0 : einheitBreite() + 1;
    bool leer = false;
    if (alignment() & Qt::AlignRight)
        leer = x < width() - textBreite - einheit - 15;
    else if (alignment() & Qt::AlignHCenter) {
        const int c = (width() - einheit) / 2;
        const int h = textBreite / 2;
        leer = x < c - h - 10 || x > c + h + 10;
    } else
        leer = textBreite + 15 < x;
    if (leer)
        selectAll();
}

int TZEdit::einheitBreite() const
{
    return fontMetrics().horizontalAdvance(einheit_);
}

void TZEdit::UpdateEinheitMargin()
{
    const QMargins m = textMargins();
    setTextMargins(m.left(), m.top(), einheit_.isEmpty() ? 0 : einheitBreite() + 2, m.bottom());
}

void TZEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    UpdateEinheitMargin();
}

void TZEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        UpdateEinheitMargin();
}

void TZEdit::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    if (einheit_.isEmpty())
        return;
    // The unit text sits behind a left-aligned number, else at the right margin.
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect inhalt = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const int rechterRand = width() - inhalt.right() - 1;
    const int textBreite = fontMetrics().horizontalAdvance(text());
    int x = 0;
    if (alignment() & Qt::AlignRight)
        x = width() - rechterRand + 1;
    else if (alignment() & Qt::AlignHCenter)
        x = std::min((width() - rechterRand + 1) / 2 + textBreite / 2 + 2, width() - rechterRand + 1);
    else
        x = std::min(inhalt.left() + textBreite + 3, width() - rechterRand + 1);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, einheit_);
}

} // namespace veltocam::components

/*
 * Turns typed text into a date and back, and steps that date by keys, wheel or a drop-down
 * calendar. The text is the only store of the field's value: DatumAusText parses it whenever a
 * date is needed, and DatumFormatieren writes a new one in format_. A change of the text runs
 * through TextGeaendert, which colours an edited field, refreshes the weekday on the button and
 * then calls OnChange. The calendar is a child of the window, made on first opening and hidden
 * between uses; leaving the field frees it. While it is visible the field keeps the focus and
 * steps it.
 */
#include "components/date_edit.h"

#include "components/edit_checks.h"
#include "components/language.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QWheelEvent>

namespace veltocam::components {

namespace {

constexpr int ButtonBreite = 18;
// DropDownCalendar resizes the calendar to these two values and also computes its place from them,
// so both uses have to go on sharing them.
constexpr int KalenderBreite = 199;
constexpr int KalenderHoehe = 155;

// The button's picture: a small arrow pointing down, 9 x 7 pixels.
QPixmap kalenderGlyph()
{
    QPixmap bild(9, 7);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF spitze[] = {{0.5, 1.5}, {8.5, 1.5}, {4.5, 5.5}};
    p.drawPolygon(spitze, 3);
    return bild;
}

// Picks the century so that the result lies between 50 years ago and 49 years ahead. In 2025 basis
// is 1975: 80 gives 1980 at once, while 30 gives 1930, which is below basis and becomes 2030.
// Expects 0 to 99.
int zweistelligesJahr(int jj)
{
    const int basis = QDate::currentDate().year() - 50;
    int jahr = basis - basis % 100 + jj;
    if (jahr < basis)
        jahr += 100;
    return jahr;
}

// Date and time steps; months and years keep the day of the month, cut to a shorter month.
QDate schritt(QDate d, int tage, int monate, int jahre)
{
    // The cut day is not restored by stepping back: 31 January plus one month is 28 or 29
    // February, and minus one month from there is 28 or 29 January.
    return d.addYears(jahre).addMonths(monate).addDays(tage);
}

// The step of a plus/minus key or of the wheel: Ctrl years, Shift months, else days.
struct Schritt {
    int tage = 0;
    int monate = 0;
    int jahre = 0;
};

// With beideZusammen, as the text steps use it, Ctrl and Shift add up: both held give one year and
// one month. Without it, as the calendar uses it, Ctrl wins and the same keys give one year. Days
// move only when neither key is held.
Schritt schrittFuer(Qt::KeyboardModifiers m, int richtung, bool beideZusammen)
{
    Schritt s;
    const bool ctrl = m & Qt::ControlModifier;
    const bool shift = m & Qt::ShiftModifier;
    if (beideZusammen) {
        s.jahre = ctrl ? richtung : 0;
        s.monate = shift ? richtung : 0;
    } else if (ctrl)
        s.jahre = richtung;
    else if (shift)
        s.monate = richtung;
    if (!ctrl && !shift)
        s.tage = richtung;
    return s;
}

// Gives 1 or -1 for a step key and 0 for every other key, which keyPressEvent takes as "not a
// step".
int plusMinusRichtung(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Plus)
        return 1;
    if (e->key() == Qt::Key_Minus)
        return -1;
    // On a German keyboard Shift turns the plus key into "*" and the minus key into "_"; the
    // keypad's "*" is no step key.
    if ((e->modifiers() & Qt::ShiftModifier) && !(e->modifiers() & Qt::KeypadModifier)) {
        if (e->key() == Qt::Key_Asterisk)
            return 1;
        if (e->key() == Qt::Key_Underscore)
            return -1;
    }
    return 0;
}

} // namespace

std::optional<QDateTime> DatumAusText(const QString& text)
{
    // The year may be missing and a final dot is allowed, so "24.12." matches. A time needs a
    // blank before it and at least hour and minute.
    static const QRegularExpression muster(QStringLiteral(
        R"(^\s*(\d{1,2})\.(\d{1,2})(?:\.(\d{1,4}))?\.?(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto treffer = muster.match(text);
    if (!treffer.hasMatch())
        return std::nullopt;
    const int tag = treffer.captured(1).toInt();
    const int monat = treffer.captured(2).toInt();
    int jahr = QDate::currentDate().year();
    if (treffer.capturedLength(3) > 0) {
        jahr = treffer.captured(3).toInt();
        // The number of digits decides, not the value: "25" goes through the century window, "025"
        // stays the year 25.
        if (treffer.capturedLength(3) <= 2)
            jahr = zweistelligesJahr(jahr);
    }
    const QDate datum(jahr, monat, tag);
    // The pattern lets 31.02. and the year "000" through; they are refused here.
    if (!datum.isValid() || jahr < 1)
        return std::nullopt;
    QTime zeit(0, 0);
    if (treffer.capturedLength(4) > 0) {
        // Without seconds captured(6) is empty and toInt() gives 0. QTime accepts hours 0 to 23,
        // so 24:00 makes the whole text unreadable.
        zeit = QTime(treffer.captured(4).toInt(), treffer.captured(5).toInt(), treffer.captured(6).toInt());
        if (!zeit.isValid())
            return std::nullopt;
    }
    return QDateTime(datum, zeit);
}

QString WochentagKurz(const QDate& datum)
{
    if (!datum.isValid())
        return {};
    // The language is looked up on each call, so a refresh after a language switch is enough to
    // get the new name.
    const QLocale sprache(AktSprache == platform::SpracheEnglisch ? QLocale::English : QLocale::German);
    QString name = sprache.dayName(datum.dayOfWeek(), QLocale::ShortFormat);
    // Some locales end the short name with a dot; it is cut so that the caption has the letters
    // alone.
    if (name.endsWith(QChar('.')))
        name.chop(1);
    return name;
}

// Walks the format in runs of the same character, ignoring case, and writes one piece per run.
// "dd.mm.yyyy" splits into dd, dot, mm, dot, yyyy, which turns 5 March 2024 into 05.03.2024.
QString DatumFormatieren(const QDateTime& wert, const QString& format)
{
    const QLocale sprache(AktSprache == platform::SpracheEnglisch ? QLocale::English : QLocale::German);
    QString aus;
    const QDate d = wert.date();
    const QTime t = wert.time();
    // rightJustified pads but does not cut: "d" gives 5 or 12, "dd" gives 05 or 12.
    auto zahl = [](int n, int stellen) { return QString::number(n).rightJustified(stellen, QChar('0')); };
    bool nachStunde = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        qsizetype n = 1;
        while (i + n < format.size() && format.at(i + n).toLower() == c)
            ++n;
        if (c == QChar('d')) {
            if (n == 1 || n == 2)
                aus += zahl(d.day(), static_cast<int>(n));
            else if (n == 3)
                aus += WochentagKurz(d);
            else
                aus += sprache.dayName(d.dayOfWeek(), QLocale::LongFormat);
        } else if (c == QChar('m')) {
            // A short m run means minutes when the last letter run before it was h, otherwise the
            // month.
            if (nachStunde && n <= 2)
                aus += zahl(t.minute(), static_cast<int>(n));
            else if (n <= 2)
                aus += zahl(d.month(), static_cast<int>(n));
            else
                aus += sprache.monthName(d.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (c == QChar('y')) {
            // One or two y give the last two digits, padded, so 2005 becomes 05; three or more
            // give four digits.
            aus += n <= 2 ? zahl(d.year() % 100, 2) : zahl(d.year(), 4);
        } else if (c == QChar('h')) {
            aus += zahl(t.hour(), static_cast<int>(std::min<qsizetype>(n, 2)));
        } else if (c == QChar('n')) {
            aus += zahl(t.minute(), static_cast<int>(std::min<qsizetype>(n, 2)));
        } else if (c == QChar('s')) {
            aus += zahl(t.second(), static_cast<int>(std::min<qsizetype>(n, 2)));
        } else if (c == QChar('/')) {
            // A slash in the format comes out as a dot, the separator that DatumAusText reads.
            aus += QString(n, QChar('.'));
        } else {
            aus += format.mid(i, n);
        }
        // Only letters change the flag. In "hh:mm" the colon leaves it set, so mm is minutes; in
        // "hh dd.mm" the d clears it, so mm is the month.
        if (c.isLetter())
            nachStunde = c == QChar('h');
        i += n;
    }
    return aus;
}

TDButton::TDButton(QWidget* parent) : QToolButton(parent) {}

TDMonthCalendar::TDMonthCalendar(QWidget* parent) : QCalendarWidget(parent) {}

TDEdit::TDEdit(QWidget* parent) : QLineEdit(parent), FirstDayOfWeek(QLocale::system().firstDayOfWeek())
{
    HintCalendar = GetSprachTextUnit(
        QStringLiteral("Komponenten"), 3,
        QStringLiteral("Übernahme: Doppel-Click/Enter, Bewegen: mit Cursortasten + - Bild-Auf Bild-Ab zusammen mit Shift und Strg"));
    resize(80, 21);
    // Ten characters are just enough for dd.mm.yyyy. setText cuts at this limit too, so a longer
    // format needs a larger maxLength.
    setMaxLength(10);
    setToolTip(GetSprachTextUnit(QStringLiteral("Komponenten"), 1, QStringLiteral("Datum")));

    button_ = new TDButton(this);
    button_->setObjectName(QStringLiteral("DButton1"));
    button_->setToolTip(GetSprachTextUnit(QStringLiteral("Komponenten"), 2, QStringLiteral("zum Kalender")));
    // A button that took the focus would set off focusOutEvent, with its date check and
    // CloseCalendar, before the click reached DropDownCalendar.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    QFont klein(QStringLiteral("Arial"));
    klein.setPointSize(6);
    button_->setFont(klein);
    button_->setIcon(QIcon(kalenderGlyph()));
    button_->setIconSize(QSize(9, 7));
    button_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button_->setContextMenuPolicy(Qt::NoContextMenu);
    // DropDownCalendar is virtual, so an override in a subclass serves the button as well.
    connect(button_, &QToolButton::clicked, this, [this] { DropDownCalendar(); });

    // Connected before the first SetDateTime, so that today's weekday reaches the button. button_
    // must exist by then, since WochentagZeigen uses it unchecked; OnChange is still empty and is
    // not raised.
    connect(this, &QLineEdit::textChanged, this, [this] { TextGeaendert(); });
    // Every field starts with today's date.
    SetDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

TDEdit::~TDEdit()
{
    // The calendar belongs to the window, not to the field, so it would outlive the field. If the
    // window has already deleted it, the QPointer is null.
    if (kalender_)
        delete kalender_.data();
}

// The format should give text that DatumAusText can read again, because whatever it leaves out is
// gone from the value. A text that is no date stays as it is.
void TDEdit::SetDateFormatOnExit(const QString& format)
{
    format_ = format;
    if (auto wert = DatumAusText(text()))
        setText(DatumFormatieren(*wert, format_));
}

QDateTime TDEdit::DateTime() const
{
    auto wert = DatumAusText(text());
    return wert ? *wert : QDateTime();
}

void TDEdit::SetDateTime(const QDateTime& wert)
{
    // An invalid value leaves the old text standing; it does not clear the field.
    if (wert.isValid())
        setText(DatumFormatieren(wert, format_));
}

bool TDEdit::IsValidChar(QChar c) const
{
    if (!CheckChar)
        return true;
    // Control characters pass so that keys such as Backspace still reach QLineEdit. The comma
    // passes because keyPressEvent turns it into a dot.
    return c.unicode() < 32 || c == QChar(',') || c == QChar('.') || (c >= QChar('0') && c <= QChar('9'));
}

void TDEdit::TextGeaendert()
{
    // Typing and pasting set the modified flag, while setText clears it before textChanged is
    // sent. A date set by the program therefore does not colour the field.
    if (isModified()) {
        QPalette p = palette();
        p.setColor(QPalette::Base, ColorOfChange);
        setPalette(p);
    }
    WochentagZeigen();
    if (OnChange)
        OnChange(this);
}

void TDEdit::WochentagZeigen()
{
    const auto wert = DatumAusText(text());
    // Text that is not yet a date empties the caption, so no weekday of an earlier date stays on
    // the button.
    button_->setText(wert ? WochentagKurz(wert->date()) : QString());
}

void TDEdit::showEvent(QShowEvent* e)
{
    QLineEdit::showEvent(e);
    // The field may be placed in another window after construction, so the filter is moved
    // whenever showing finds a new one. fenster_ turns null by itself when the old window is gone.
    if (window() != fenster_) {
        if (fenster_)
            fenster_->removeEventFilter(this);
        fenster_ = window();
        fenster_->installEventFilter(this);
    }
}

bool TDEdit::eventFilter(QObject* o, QEvent* e)
{
    // The event is looked at and passed on, so that other fields filtering the same window get it
    // too.
    if (o == fenster_ && SprachUmschaltenEvent::aus(e))
        WochentagZeigen();
    return QLineEdit::eventFilter(o, e);
}

void TDEdit::SchritteText(int tage, int monate, int jahre)
{
    const auto wert = DatumAusText(text());
    if (!wert)
        return;
    // The time of day is kept. With the default format, one month on from 31.01.2024 writes
    // 29.02.2024.
    setText(DatumFormatieren(QDateTime(schritt(wert->date(), tage, monate, jahre), wert->time()), format_));
}

// Moves only the calendar's selection; the field's text waits for TakeCalendarDate.
void TDEdit::SchritteKalender(int tage, int monate, int jahre)
{
    if (kalender_)
        kalender_->setSelectedDate(schritt(kalender_->selectedDate(), tage, monate, jahre));
}

void TDEdit::DropDownCalendar()
{
    if (KalenderOffen()) {
        KalenderVerstecken();
        return;
    }
    QWidget* fenster = window();
    // A hidden calendar is used again as it is. Changes to FirstDayOfWeek, ShowHintCalendar or
    // HintCalendar therefore show only after CloseCalendar has freed it.
    if (!kalender_) {
        kalender_ = new TDMonthCalendar(fenster);
        kalender_->setObjectName(QStringLiteral("DMonthCalendar"));
        kalender_->setFirstDayOfWeek(FirstDayOfWeek);
        kalender_->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        kalender_->setToolTip(ShowHintCalendar ? HintCalendar : QString());
        kalender_->setAutoFillBackground(true);
        // The keys stay with the field, which steps the calendar itself.
        kalender_->setFocusPolicy(Qt::NoFocus);
        // The calendar's inner widgets have focus policies of their own and would still take the
        // focus on a click.
        for (QWidget* kind : kalender_->findChildren<QWidget*>())
            kind->setFocusPolicy(Qt::NoFocus);
        connect(kalender_.data(), &QCalendarWidget::activated, this, [this] { TakeCalendarDate(); });
    }
    kalender_->resize(KalenderBreite, KalenderHoehe);
    // Below the field, left-aligned; at the right edge of the window aligned to the field's
    // right edge; at the bottom above the field.
    const QPoint ursprung = mapTo(fenster, QPoint(0, 0));
    int links = ursprung.x() - 2;
    // A field at x 700, 80 wide, in a window of 800: 698 + 199 passes the edge, so links becomes
    // 698 + 80 - 199 + 5 = 584, and the calendar ends at 783, 3 beyond the field.
    if (links + KalenderBreite > fenster->width())
        links += width() - KalenderBreite + 5;
    int oben = ursprung.y() + height() - 2;
    // The sum comes to the field's top minus the calendar's height. With the field at y 500 and 21
    // high, 519 becomes 345, and 345 + 155 ends at 500.
    if (oben + KalenderHoehe > fenster->height())
        oben += 2 - KalenderHoehe - height();
    kalender_->move(links, oben);
    const auto wert = DatumAusText(text());
    kalender_->setSelectedDate(wert ? wert->date() : QDate::currentDate());
    kalender_->show();
    kalender_->raise();
    setFocus(Qt::OtherFocusReason);
}

void TDEdit::KalenderVerstecken()
{
    if (kalender_)
        kalender_->hide();
    setFocus(Qt::OtherFocusReason);
}

void TDEdit::CloseCalendar()
{
    if (!kalender_)
        return;
    kalender_->hide();
    // deleteLater lets an event or signal of the calendar that is still running finish. Clearing
    // the pointer at once makes KalenderOffen false and the next opening build a new calendar.
    kalender_->deleteLater();
    kalender_.clear();
}

void TDEdit::TakeCalendarDate()
{
    if (!kalender_)
        return;
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    // The calendar knows only days, so a time in the old text is replaced by midnight.
    const QDateTime wert(kalender_->selectedDate(), QTime(0, 0));
    setText(DatumFormatieren(wert, format_));
    // setText has just cleared the modified flag, and its TextGeaendert ran without colouring.
    // Setting the flag and calling it again colours the field; OnChange can thus run twice for one
    // pick.
    setModified(true);
    TextGeaendert();
    KalenderVerstecken();
}

// The order of the tests matters: an open calendar takes the key first, then come the date steps,
// Shift+Down and the checked paste, and only what is left is filtered as a typed character.
void TDEdit::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    const int richtung = plusMinusRichtung(e);
    if (KalenderOffen()) {
        // Every key is consumed while the calendar is open; Ctrl is tested before Shift.
        const bool ctrl = m & Qt::ControlModifier;
        const bool shift = m & Qt::ShiftModifier;
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            TakeCalendarDate();
            break;
        case Qt::Key_Escape:
            KalenderVerstecken();
            break;
        case Qt::Key_PageUp:
            SchritteKalender(0, ctrl ? 0 : -1, ctrl ? -1 : 0);
            break;
        case Qt::Key_PageDown:
            SchritteKalender(0, ctrl ? 0 : 1, ctrl ? 1 : 0);
            break;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int r = e->key() == Qt::Key_Up ? -1 : 1;
            // Up and Down move by a week, with Shift by a month, with Ctrl by a year. Up alone
            // gives 7 * -1 = -7 days.
            SchritteKalender(ctrl || shift ? 0 : 7 * r, !ctrl && shift ? r : 0, ctrl ? r : 0);
            break;
        }
        case Qt::Key_Left:
            SchritteKalender(-1, 0, 0);
            break;
        case Qt::Key_Right:
            SchritteKalender(1, 0, 0);
            break;
        default:
            if (richtung != 0) {
                const Schritt s = schrittFuer(m, richtung, false);
                SchritteKalender(s.tage, s.monate, s.jahre);
            }
            break;
        }
        e->accept();
        return;
    }
    if (richtung != 0) {
        // A read-only field swallows the step key without changing the date.
        if (!isReadOnly()) {
            const Schritt s = schrittFuer(m, richtung, true);
            SchritteText(s.tage, s.monate, s.jahre);
        }
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Down && (m & Qt::ShiftModifier)) {
        DropDownCalendar();
        e->accept();
        return;
    }
    // Has to come before the Ctrl test below, which would hand the shortcut to QLineEdit and its
    // unchecked paste.
    if (e->matches(QKeySequence::Paste)) {
        pruefendEinfuegen();
        return;
    }
    const QString t = e->text();
    // Keys without a character, such as the arrows, and Ctrl or Alt combinations keep QLineEdit's
    // own behaviour.
    if (t.size() != 1 || (m & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar c = t.at(0);
    // The step characters are dropped silently: their keys already stepped the date.
    if (c == QChar('+') || c == QChar('-') || c == QChar('*') || c == QChar('_') || c.unicode() == 29)
        return;
    if (!IsValidChar(c)) {
        QApplication::beep();
        return;
    }
    if (c == QChar(',')) {
        // The same key press is sent on with a dot as its text, so "24,12" arrives as "24.12". The
        // accepted state is copied back because Qt looks at the original event.
        QKeyEvent ersatz(e->type(), e->key(), m, QStringLiteral("."), e->isAutoRepeat(), e->count());
        QLineEdit::keyPressEvent(&ersatz);
        e->setAccepted(ersatz.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TDEdit::keyReleaseEvent(QKeyEvent* e)
{
    if (!KalenderOffen())
        QLineEdit::keyReleaseEvent(e);
}

void TDEdit::mousePressEvent(QMouseEvent* e)
{
    // A click into the field while the calendar is open only closes it.
    if (KalenderOffen()) {
        KalenderVerstecken();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void TDEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (!KalenderOffen())
        QLineEdit::mouseMoveEvent(e);
}

void TDEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (!KalenderOffen())
        QLineEdit::mouseReleaseEvent(e);
}

void TDEdit::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    if (delta == 0) {
        QLineEdit::wheelEvent(e);
        return;
    }
    e->accept();
    // Only the sign of delta counts: turning towards the user goes forward in time, and each event
    // is one step however large delta is.
    const int richtung = delta < 0 ? 1 : -1;
    const QPoint p = e->position().toPoint();
    if (KalenderOffen()) {
        if (QRect(0, 0, kalender_->width(), height() + kalender_->height()).contains(p)) {
            const Schritt s = schrittFuer(e->modifiers(), richtung, false);
            SchritteKalender(s.tage, s.monate, s.jahre);
        }
        return;
    }
    if (!isReadOnly() && rect().contains(p)) {
        const Schritt s = schrittFuer(e->modifiers(), richtung, true);
        SchritteText(s.tage, s.monate, s.jahre);
    }
}

void TDEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
}

void TDEdit::focusOutEvent(QFocusEvent* e)
{
    // Switching to another window, a menu or the window closing do not leave the field.
    if (imFehler_ || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    // A click into the open calendar keeps the field.
    if (KalenderOffen() && QApplication::focusWidget()
        && (QApplication::focusWidget() == kalender_ || kalender_->isAncestorOf(QApplication::focusWidget()))) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    CloseCalendar();
    const auto wert = DatumAusText(text());
    if (wert) {
        const QString neu = DatumFormatieren(*wert, format_);
        // setText would reset the modified flag, the undo history and the cursor, so text already
        // in the right form is left alone.
        if (neu != text())
            setText(neu);
    }
    // Empty text never parses as a date, so it needs its own permission through TextEmptyEnabled.
    if (wert || !CheckDate || (text().isEmpty() && TextEmptyEnabled)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    // The handler runs before the message and also when CheckDateMessageBox is off; in that case
    // the field is then left with the unreadable text.
    ExitErrorAusloesen(OnExitError, this);
    if (!CheckDateMessageBox) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    // The field's own exit handling does not run.
    EingabeFehlerMelden(this, QStringLiteral("Datumseingabe fehlerhaft!"), imFehler_);
}

void TDEdit::pruefendEinfuegen()
{
    // The clipboard text alone must be a whole date, whatever the field holds: "24.12." is
    // accepted, "12" is refused.
    PruefendEinfuegen(this, [](const QString& text) { return DatumAusText(text).has_value(); });
}

void TDEdit::contextMenuEvent(QContextMenuEvent* e)
{
    KontextMenuMitPruefung(this, e->globalPos(), [this] { pruefendEinfuegen(); });
}

void TDEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    const bool rahmen = hasFrame();
    if (rahmen)
        button_->setGeometry(width() - ButtonBreite - 1, 1, ButtonBreite, height() - 2);
    else
        button_->setGeometry(width() - ButtonBreite, 0, ButtonBreite, height());
    const QMargins m = textMargins();
    // Keeps the text from running under the button; the other three margins stay as they were set.
    setTextMargins(m.left(), m.top(), ButtonBreite, m.bottom());
}

} // namespace veltocam::components

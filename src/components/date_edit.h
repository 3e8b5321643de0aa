#pragma once

// TDEdit: the edit field for a date. Only digits and the separator get through, plus and
// minus step the date (days; months with Shift; years with Ctrl), Shift+Down or the small
// button at the right edge drops down a month calendar, the button shows the weekday, the
// text is rewritten in DateFormatOnExit on leaving, and an unreadable date keeps the focus.

#include <QCalendarWidget>
#include <QColor>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QToolButton>

#include <functional>
#include <optional>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace veltocam::components {

// Reads a date with "." as separator ("d.m.yyyy", "d.m.yy", "d.m", each optionally followed
// by a time "h:mm[:ss]"); nothing when the text is no date.
std::optional<QDateTime> DatumAusText(const QString& text);
// Writes a date in a date format of the product ("dd.mm.yyyy", "d.m.yy", "ddd", "hh:nn").
QString DatumFormatieren(const QDateTime& wert, const QString& format);
// The weekday's short name in the active language ("Mo", "Mon").
QString WochentagKurz(const QDate& datum);

// The calendar button: no behaviour of its own.
class TDButton : public QToolButton {
public:
    explicit TDButton(QWidget* parent = nullptr);
};

// The drop-down calendar: no behaviour of its own.
class TDMonthCalendar : public QCalendarWidget {
public:
    explicit TDMonthCalendar(QWidget* parent = nullptr);
};

class TDEdit : public QLineEdit {
public:
    explicit TDEdit(QWidget* parent = nullptr);
    ~TDEdit() override;

    bool CheckChar = true;
    bool CheckDate = true;
    bool CheckDateMessageBox = true;
    bool TextEmptyEnabled = false;
    bool ShowHintCalendar = false;
    QString HintCalendar;
    Qt::DayOfWeek FirstDayOfWeek;
    QColor ColorOfChange = QColor(0xE5, 0xEE, 0xEE);
    // Raised when the field is left with an unreadable date.
    std::function<void(TDEdit*)> OnExitError;
    // Raised after every change of the text (after the colour and the weekday).
    std::function<void(TDEdit*)> OnChange;

    const QString& DateFormatOnExit() const { return format_; }
    // Stores the format and rewrites the current text in it.
    void SetDateFormatOnExit(const QString& format);

    // The text as a date and time; an invalid value when it is none.
    QDateTime DateTime() const;
    void SetDateTime(const QDateTime& wert);

    TDButton* Button() const { return button_; }
    // The open calendar, or nullptr.
    TDMonthCalendar* Calendar() const { return kalender_; }
    bool KalenderOffen() const { return kalender_ && kalender_->isVisible(); }

    virtual bool IsValidChar(QChar c) const;
    // Opens the calendar under (or above) the field, or closes it when it is open.
    virtual void DropDownCalendar();
    // Takes the calendar's date into the text.
    virtual void TakeCalendarDate();
    // Hides and frees the calendar.
    void CloseCalendar();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void WochentagZeigen();
    // Moves the text's date; a text that is no date stays as it is.
    void SchritteText(int tage, int monate, int jahre);
    void SchritteKalender(int tage, int monate, int jahre);
    void KalenderVerstecken();
    void TextGeaendert();
    void pruefendEinfuegen();

    TDButton* button_ = nullptr;
    QPointer<TDMonthCalendar> kalender_;
    QString format_ = QStringLiteral("dd.mm.yyyy");
    bool imFehler_ = false;
    // The window whose language switch re-writes the weekday.
    QPointer<QWidget> fenster_;
};

} // namespace veltocam::components

#pragma once

// TZEdit: the edit field for numbers (depths, feeds, offsets, counts). Only number characters
// get through, a comma becomes ".", the text is rewritten to ValueStellenOnExit decimals when
// the field is left, and an unreadable number keeps the focus in the field.

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <functional>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QContextMenuEvent;

namespace veltocam::components {

class TZEdit : public QLineEdit {
public:
    explicit TZEdit(QWidget* parent = nullptr);

    bool CheckChar = true;
    bool CheckValue = true;
    bool ValueNegativEnabled = true;
    bool CheckValueMessageBox = true;
    QColor ColorOfChange = QColor(0xE5, 0xEE, 0xEE);
    // Raised when the field is left with an unreadable number.
    std::function<void(TZEdit*)> OnExitError;

    int ValueStellenOnExit() const { return stellen_; }
    void SetValueStellenOnExit(int stellen);

    double ValueReal() const;
    void SetValueReal(double wert);
    int ValueInteger() const;
    void SetValueInteger(int wert);

    const QString& EinheitMask() const { return einheit_; }
    void SetEinheitMask(const QString& einheit);

    // The key filter; descendants may widen it.
    virtual bool IsValidChar(QChar c) const;
    // Normalises the text; true when it is a number.
    bool FormatValue();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool ganzzahlig() const { return stellen_ == 0; }
    // Pastes the clipboard only when its whole text is a number of the field's kind.
    void pruefendEinfuegen();
    void UpdateEinheitMargin();
    int einheitBreite() const;

    int stellen_ = 2;
    QString einheit_;
    bool alleWaehlen_ = false;
    bool imFehler_ = false;
};

} // namespace veltocam::components

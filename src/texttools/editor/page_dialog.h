#pragma once

// "Seite einrichten": the editor's page set-up dialog. Edits a copy of the page set-up
// (format, size, orientation, margins, printer, copies, duplex); on OK the editor takes it
// over, and with "Einstellungen=Standard" it becomes the editor's stored standard.

#include <QDialog>

#include "texttools/editor/document/page_header.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace veltocam::texttools {

class TNotSeite : public QDialog {
    Q_OBJECT
public:
    explicit TNotSeite(const editor::TNotizS& seite, QWidget* parent = nullptr);

    // The page set-up as the dialog shows it (after OK: as confirmed).
    const editor::TNotizS& Seite() const { return seite_; }

    // The format list change and the two orientation buttons.
    void REdit9Change(QObject* sender);
    void BitBtn1Click();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* ziel, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString tx(int n, const char* deutsch) const;
    void FormActivate();
    bool groesseGueltig(QLineEdit* feld);

    editor::TNotizS seite_;
    QComboBox* REdit9 = nullptr;
    QLineEdit* REdit1 = nullptr;
    QLineEdit* REdit2 = nullptr;
    QRadioButton* RadioButtonR4 = nullptr;
    QRadioButton* RadioButtonR5 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QSpinBox* SpinEdit3 = nullptr;
    QSpinBox* SpinEdit4 = nullptr;
    QComboBox* REdit14 = nullptr;
    QSpinBox* REdit15 = nullptr;
    QCheckBox* CheckBoxR12 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
};

} // namespace veltocam::texttools

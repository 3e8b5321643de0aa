#pragma once

// "Sonstige Optionen": the editor's other options (word wrap, mail text only through the
// clipboard, two stored address options), read from and written to the settings file.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace veltocam::texttools {

class TNotOpti : public QDialog {
    Q_OBJECT
public:
    explicit TNotOpti(QWidget* parent = nullptr);

    void BitBtn1Click();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();

    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLineEdit* Edit1 = nullptr;
};

} // namespace veltocam::texttools

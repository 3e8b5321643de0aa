#pragma once

#include <QDialog>

#include "shell/error_report.h"

class QPlainTextEdit;
class QPushButton;

namespace veltocam::texttools {

// "Fehler Protokoll": the program's error protocol, newest entry first. Exists once for the
// whole run; the central error report writes into Memo1 while it is hidden, and the menu
// "&Fehlerprotokoll" shows it modally.
class TFehlerP : public QDialog, public shell::IFehlerProtokoll {
    Q_OBJECT
public:
    explicit TFehlerP(QWidget* parent = nullptr);
    ~TFehlerP() override;

    QStringList ProtokollZeilen() const override;
    void SetzeProtokollZeilen(const QStringList& zeilen) override;

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Protokoll löschen"
    QPushButton* BitBtn2 = nullptr;  // "Zum &Drucken/Text-Editor"

    void OKBtnClick();
    void CancelBtnClick();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void FormActivate();
};

} // namespace veltocam::texttools

#pragma once

#include <QDialog>

#include "shell/password_rules.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// The administrator and user passwords: the prompt, the change dialog and the administrator
// check that every protected action calls first.
//
// Settings ([Sonstiges] of the program settings file): "Standard Zahl" / "Standard Zahl1"
// stay -100 for "no password" and hold -1 while the password is kept as the salted Argon2id
// hash under "Standard Hash" / "Standard Hash1"; a value of 0 or more is a sum from an older
// installation, accepted once and then replaced by the hash. "Master Hash" holds an optional
// master password as a hash (empty: none).
namespace veltocam::shell {

PasswortZustand& Passwoerter();

// Reads the passwords from the program settings file / stores them and flushes it.
void PasswoerterLesen();
void PasswoerterSichern();

// "Passwort-Dialog": result Accepted when a valid password was typed; sets AdminRechte.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);
    QLineEdit* Password = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    void OKBtnClick();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

// "Passwort-Ändern-Dialog".
class TPasswordAendern : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordAendern(QWidget* parent = nullptr);
    QLineEdit* PasswordN = nullptr;
    QLineEdit* PasswordW = nullptr;
    QLineEdit* PasswordNB = nullptr;
    QLineEdit* PasswordWB = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // "Kein Passwort abfragen"
    QCheckBox* CheckBox2 = nullptr;  // "Keine Passwort Abfrage beim Start"
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    void OKBtnClick();
    void CheckBox2Click();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

// True when the protected action may go on; asks for the administrator password when one is
// set and the right is not held. A right granted by this prompt holds for this one action.
bool PasswortAdminRechteOK(QWidget* parent = nullptr);
// "P&asswort ändern": always asks for the administrator password when one is set.
void PasswortAendernAusfuehren(QWidget* parent = nullptr);
// The start password: true when the program may start (sets AdminRechte).
bool StartPasswortAbfragen(QWidget* parent = nullptr);

} // namespace veltocam::shell

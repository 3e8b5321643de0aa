/*
 * Asks for the passwords, lets them be changed and keeps them in the program settings file. Both
 * dialogs and the access checks work on the one state behind Passwoerter(), which PasswoerterLesen
 * fills and PasswoerterSichern writes back. The prompt leaves its verdict in AdminRechte, where
 * the access checks pick it up after the dialog has closed. The change dialog alters only the
 * state in memory; its caller stores it after an accepted result.
 */
#include "shell/passwords.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/language.h"
#include "platform/error_hook.h"
#include "platform/ini_file.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "shell/error_report.h"
#include "shell/settings_files.h"
#include "shell/window_texts.h"

namespace veltocam::shell {

namespace password_ui_detail {

constexpr const char* Bereich = "Sonstiges";

QString TxDlg(int nummer, const char* deutsch)
{
    return ModulText("PasswordDlg", nummer, deutsch);
}

QString TxAendern(int nummer, const char* deutsch)
{
    return ModulText("PasswordAendern", nummer, deutsch);
}

QLineEdit* PasswortFeld(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    e->setMinimumWidth(220);
    return e;
}

void Fehler(const QString& text)
{
    MessageDlg(text, mtError, QMessageBox::Ok);
}

// The globals the settings code writes with the other [Sonstiges] keys follow the state.
void SummenUebernehmen()
{
    Einstellungen().AdminPasswortSumme = Passwoerter().Admin.Summe;
    Einstellungen().BenutzerPasswortSumme = Passwoerter().Benutzer.Summe;
}

} // namespace password_ui_detail

PasswortZustand& Passwoerter()
{
    // Created on the first call with the defaults of PasswortZustand: no passwords set and the
    // administrator right held until a prompt or the start check takes it away.
    static PasswortZustand zustand;
    return zustand;
}

// The two sums come from Einstellungen(), not from the file, so the settings must be loaded before
// this runs. AdminRechte and the count of wrong attempts are left alone.
void PasswoerterLesen()
{
    PasswortZustand& p = Passwoerter();
    p.Admin.Summe = Einstellungen().AdminPasswortSumme;
    p.Benutzer.Summe = Einstellungen().BenutzerPasswortSumme;
    p.Admin.Hash.clear();
    p.Benutzer.Hash.clear();
    p.MasterHash.clear();
    {
        platform::IniDatei* ini = &ProgrammIni();
        // A hash is read only for an entry marked as hashed. Pruefen prefers a non-empty Hash to
        // the sum, so a leftover hash beside an older sum or beside "no password" must not get
        // into the state.
        if (p.Admin.Summe == PasswortAlsHash)
            p.Admin.Hash = ini->ReadString(password_ui_detail::Bereich, "Standard Hash", "");
        if (p.Benutzer.Summe == PasswortAlsHash)
            p.Benutzer.Hash = ini->ReadString(password_ui_detail::Bereich, "Standard Hash1", "");
        p.MasterHash = ini->ReadString(password_ui_detail::Bereich, "Master Hash", "");
    }
}

void PasswoerterSichern()
{
    // The copies in Einstellungen() are brought up to date first; otherwise a later save of the
    // settings would write the old sums over the values stored here.
    password_ui_detail::SummenUebernehmen();
    platform::IniDatei* ini = &ProgrammIni();
    const PasswortZustand& p = Passwoerter();
    ini->WriteInteger(password_ui_detail::Bereich, "Standard Zahl", p.Admin.Summe);
    ini->WriteInteger(password_ui_detail::Bereich, "Standard Zahl1", p.Benutzer.Summe);
    // Written even when empty, so that the hash of a removed password is overwritten in the file.
    ini->WriteString(password_ui_detail::Bereich, "Standard Hash", p.Admin.Hash);
    ini->WriteString(password_ui_detail::Bereich, "Standard Hash1", p.Benutzer.Hash);
    ini->WriteString(password_ui_detail::Bereich, "Master Hash", p.MasterHash);
    ini->UpdateFile();
}

// ---- prompt ----

TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent ? parent : HauptFormular())
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Passwort-Dialog"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty("HelpContext", 7100);
    auto* label = new QLabel(QStringLiteral("Passwort eingeben:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    Password = password_ui_detail::PasswortFeld(this, "Password");
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Enter confirms the prompt; Cancel gives up autoDefault so that it does not become the
    // default button when it gets the focus.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Password);
    auto* reihe = new QHBoxLayout;
    reihe->addStretch(1);
    reihe->addWidget(OKBtn);
    reihe->addWidget(CancelBtn);
    layout->addLayout(reihe);
    // Ties the window to the size its contents need; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(OKBtn, &QPushButton::clicked, this, MitBericht(OKBtn, this, &TPasswordDlg::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, when the child widgets exist and carry their object names.
    components::SpracheBeimErzeugen(this);
}

void TPasswordDlg::showEvent(QShowEvent* e)
{
    ImEreignis(this, [&] {
        FormPositionieren(this, false);
        QDialog::showEvent(e);
        // The field is emptied on each show, so a text typed earlier does not reappear.
        Password->clear();
        Password->setFocus();
    });
}

bool TPasswordDlg::event(QEvent* e)
{
    // An event that the language handling reports as handled does not reach QDialog.
    return SprachEreignisBehandelt(this, e) || QDialog::event(e);
}

void TPasswordDlg::OKBtnClick()
{
    bool umgestellt = false;
    const PasswortErgebnis ergebnis =
        PasswortEingabePruefen(Passwoerter(), platform::qStringZuCp1252(Password->text()), &umgestellt);
    // Set only when an older sum has just matched and been replaced by a hash. A failure to store
    // it is reported but does not turn the correct password down.
    if (umgestellt) {
        try {
            PasswoerterSichern();
        } catch (...) {
            // the hash is kept in memory; the next save of the settings stores it
            platform::AusnahmeBerichten("PasswordDlg: Passwörter sichern");
        }
    }
    switch (ergebnis) {
    case PasswortErgebnis::Administrator:
    case PasswortErgebnis::Benutzer:
        accept();
        return;
    case PasswortErgebnis::Falsch:
    case PasswortErgebnis::Abbruch:
        // Both wrong results show the same message; they differ only in whether the prompt closes
        // afterwards or stays open with an empty field.
        password_ui_detail::Fehler(password_ui_detail::TxDlg(1, "            Passwort ist nicht korrekt !")
                                   + QStringLiteral("\n\r\n\r")
                                   + password_ui_detail::TxDlg(2, "Groß-Kleinschreibung beachten ! (Feststell-Taste ?)"));
        if (ergebnis == PasswortErgebnis::Abbruch) {
            reject();
            return;
        }
        Password->clear();
        Password->setFocus();
        return;
    }
}

// Without a prompt the action may go on if the right is held or no administrator password is set.
// Otherwise the dialog decides, and its Accepted alone is not enough, because the user password
// also closes it that way; AdminRechte tells the two apart. Cancelling returns false without a
// further message.
bool PasswortAdminRechteOK(QWidget* parent)
{
    PasswortZustand& p = Passwoerter();
    if (p.AdminRechte || !p.Admin.Gesetzt())
        return true;
    TPasswordDlg dlg(parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    if (p.AdminRechte) {
        p.AdminRechte = false;  // the right holds for this one action
        return true;
    }
    // Reached when the user password was typed: valid for the prompt, but not sufficient for a
    // protected action.
    password_ui_detail::Fehler(
        ModulText("HauptF", 114, "Bitte Administrator Passwort eingeben!"));
    return false;
}

// There are three cases. Without an administrator password the program starts with AdminRechte
// unchanged. With only an administrator password it starts unasked but without the right. With
// both set the prompt appears, and either password lets the program start.
bool StartPasswortAbfragen(QWidget* parent)
{
    PasswortZustand& p = Passwoerter();
    if (!p.Admin.Gesetzt())
        return true;
    if (!p.Benutzer.Gesetzt()) {
        p.AdminRechte = false;
        return true;
    }
    TPasswordDlg dlg(parent);
    return dlg.exec() == QDialog::Accepted;
}

// ---- change ----

TPasswordAendern::TPasswordAendern(QWidget* parent) : QDialog(parent ? parent : HauptFormular())
{
    setObjectName(QStringLiteral("PasswordAendern"));
    setWindowTitle(QStringLiteral("Passwort-Ändern-Dialog"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty("HelpContext", 7100);
    PasswordN = password_ui_detail::PasswortFeld(this, "PasswordN");
    PasswordW = password_ui_detail::PasswortFeld(this, "PasswordW");
    PasswordNB = password_ui_detail::PasswortFeld(this, "PasswordNB");
    PasswordWB = password_ui_detail::PasswortFeld(this, "PasswordWB");
    CheckBox1 = new QCheckBox(QStringLiteral("Kein Passwort abfragen"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Es wird kein Passwort abgefragt, das Programm startet mit vollen Rechten"));
    CheckBox2 = new QCheckBox(QStringLiteral("Keine Passwort Abfrage beim Start"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setToolTip(QStringLiteral("Das Programm startet mit Benutzerrechten. In den Administrator Modus, "
                                         "können Sie über das Menu Optionen wechseln."));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);

    auto* form = new QFormLayout;
    auto beschriftung = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    form->addRow(beschriftung("Label1", "Neues Administrator Passwort eingeben:"), PasswordN);
    form->addRow(beschriftung("Label2", "Neues Administrator Passwort wiederholen:"), PasswordW);
    form->addRow(beschriftung("Label3", "Neues Benutzer Passwort eingeben:"), PasswordNB);
    form->addRow(beschriftung("Label4", "Neues Benutzer Passwort wiederholen:"), PasswordWB);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    auto* reihe = new QHBoxLayout;
    reihe->addStretch(1);
    reihe->addWidget(OKBtn);
    reihe->addWidget(CancelBtn);
    layout->addLayout(reihe);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited reports typing only, not clear() or setText(). Typing a password therefore takes
    // back "no password", while emptying the fields after a refusal leaves the check box alone.
    for (QLineEdit* feld : {PasswordN, PasswordW, PasswordNB, PasswordWB})
        connect(feld, &QLineEdit::textEdited, this, MitBericht(feld, [this] { CheckBox1->setChecked(false); }));
    connect(CheckBox2, &QCheckBox::toggled, this, MitBericht(CheckBox2, this, &TPasswordAendern::CheckBox2Click));
    connect(OKBtn, &QPushButton::clicked, this, MitBericht(OKBtn, this, &TPasswordAendern::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    components::SpracheBeimErzeugen(this);
}

void TPasswordAendern::showEvent(QShowEvent* e)
{
    ImEreignis(this, [&] {
        FormPositionieren(this, false);
        QDialog::showEvent(e);
        const PasswortZustand& p = Passwoerter();
        // The boxes show the stored state: the first is checked without an administrator password,
        // the second only when an administrator password exists without a user password. With no
        // passwords at all the second stays unchecked and the user fields are enabled.
        CheckBox1->setChecked(!p.Admin.Gesetzt());
        CheckBox2->setChecked(!p.Benutzer.Gesetzt() && p.Admin.Gesetzt());
        // toggled is not emitted when setChecked changes nothing, so the user fields are brought
        // into line explicitly.
        CheckBox2Click();
    });
}

bool TPasswordAendern::event(QEvent* e)
{
    return SprachEreignisBehandelt(this, e) || QDialog::event(e);
}

void TPasswordAendern::CheckBox2Click()
{
    PasswordNB->setEnabled(!CheckBox2->isChecked());
    PasswordWB->setEnabled(!CheckBox2->isChecked());
}

void TPasswordAendern::OKBtnClick()
{
    PasswortAenderung a;
    a.KeinPasswort = CheckBox1->isChecked();
    a.KeinStartPasswort = CheckBox2->isChecked();
    // Converted to the same Windows-1252 bytes as in the prompt; a different encoding here would
    // give a hash that the typed password does not match there.
    a.AdminNeu = platform::qStringZuCp1252(PasswordN->text());
    a.AdminWiederholt = platform::qStringZuCp1252(PasswordW->text());
    a.BenutzerNeu = platform::qStringZuCp1252(PasswordNB->text());
    a.BenutzerWiederholt = platform::qStringZuCp1252(PasswordWB->text());
    using password_ui_detail::TxAendern;
    // After a message both fields of the password in question are emptied.
    auto abgelehnt = [](const QString& text, QLineEdit* neu, QLineEdit* wiederholt) {
        password_ui_detail::Fehler(text);
        neu->clear();
        wiederholt->clear();
        neu->setFocus();
    };
    switch (PasswortAenderungPruefen(a)) {
    case AenderungsFehler::Keiner:
        // Takes effect in memory at once, before the dialog closes; writing the file is left to
        // PasswortAendernAusfuehren.
        PasswortAenderungAnwenden(Passwoerter(), a);
        accept();
        return;
    case AenderungsFehler::AdminZuKurz:
        abgelehnt(TxAendern(1, "Administrator Passwort zu Kurz (min 3 Zeichen) !"), PasswordN, PasswordW);
        return;
    case AenderungsFehler::AdminUngleich:
        abgelehnt(TxAendern(2, "Neues Administrator Passwort stimmt mit dem wiederholten nicht überein !"), PasswordN, PasswordW);
        return;
    case AenderungsFehler::BenutzerZuKurz:
        abgelehnt(TxAendern(3, "Benutzer Passwort zu Kurz (min 3 Zeichen) !"), PasswordNB, PasswordWB);
        return;
    case AenderungsFehler::BenutzerUngleich:
        abgelehnt(TxAendern(4, "Neues Benutzer Passwort stimmt mit dem wiederholten nicht überein !"), PasswordNB, PasswordWB);
        return;
    }
}

// Runs the administrator check, then the change dialog, and stores the passwords only if that
// dialog was accepted. A cancelled dialog leaves both state and file untouched.
void PasswortAendernAusfuehren(QWidget* parent)
{
    PasswortZustand& p = Passwoerter();
    if (p.AdminRechte) {
        // PasswortAdminRechteOK returns at once while the right is held, so it is taken away for
        // the call to force the prompt. That call leaves AdminRechte false whatever its result,
        // hence the right is given back before ok is looked at: a user who cancels keeps what he
        // had.
        p.AdminRechte = false;
        const bool ok = PasswortAdminRechteOK(parent);
        p.AdminRechte = true;
        if (!ok)
            return;
    } else if (!PasswortAdminRechteOK(parent)) {
        return;
    }
    TPasswordAendern dlg(parent);
    if (dlg.exec() == QDialog::Accepted)
        PasswoerterSichern();
}

} // namespace veltocam::shell

#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class QCheckBox;
class QEvent;
class QFileDialog;
class QLabel;
class QVBoxLayout;
class QWidget;

// Where dialogs and message boxes come up: at the mouse after a click (when the user allows
// it), otherwise centred on the window the user works in, always inside their monitor.
#include <string_view>

namespace veltocam::platform {
class IniDatei;
}

namespace veltocam::shell {

// The program-wide input record.
struct TFlexDaten {
    bool DialogeAnMaus = true;       // user setting DialogfensterAnMausposition
    bool LetzteEingabeMaus = false;  // the last input was a mouse button
    bool LetzteEingabeTaste = false; // the last input was a key
    QPoint LetzteMausPosition;       // cursor at the last mouse button
    qint64 LetzteMausZeit = 0;       // milliseconds since the start, last mouse button
    qint64 LetzteTastenZeit = 0;     // the same for the last key
};

// The record itself (lives as long as the process) and the pointer the placement reads,
// set by the start sequence; while it is null, FormPositionieren never uses the mouse.
TFlexDaten& AMyApplFlexData();
extern TFlexDaten* FlexDaten;

// Records key and mouse-button input; the application's event filter calls it.
void MerkeLetzteEingabe(const QEvent* event);
// Installs an application event filter that calls MerkeLetzteEingabe (once per process).
void InstalliereEingabeFilter();

// The window placed dialogs refer to when the active one does not qualify; set by the main window.
void SetzeHauptFormular(QWidget* hauptFormular);
QWidget* HauptFormular();

void PlatziereDialog(QWidget* form, bool anMausErlaubt);
void FormPositionieren(QWidget* form, bool anMausErlaubt);
void VergissMausEingabe();
// File dialogs: sized to about 70 % by 75 % of their monitor when resize is set, centred on
// the reference window.
void ZentriereDateiDialog(QWidget* dialog, bool groesseSetzen);
// Shows a file dialog modally (Qt's own dialog, so that it can be placed): sized and centred
// by ZentriereDateiDialog each time. Result of exec().
int DateiDialogAusfuehren(QFileDialog& dialog);

// The message dialog types, in the order of their numbers.
enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// The program's message dialog: icon, text, buttons in a fixed order, optional help button
// (opens the help context and leaves the dialog open) and an optional check box.
class TMeldungsDialog : public QDialog {
    Q_OBJECT
public:
    TMeldungsDialog(const QString& text, TMsgDlgType typ, QMessageBox::StandardButtons knoepfe,
                    int hilfeKontext, QWidget* parent = nullptr);

    // Buttons in their order on the dialog (the order of the captions of MeldungMitNichtMehrAnzeigen).
    const QList<QAbstractButton*>& Knoepfe() const { return knoepfe_; }
    void SetzeStandardKnopf(QMessageBox::StandardButton knopf);
    // Adds the check box "Checkbox1" with the separator "Shape1" above the buttons.
    void SetzeCheckBox(const QString& caption, bool angehakt);
    bool CheckBoxAngehakt() const;
    QMessageBox::StandardButton Ergebnis() const { return ergebnis_; }
    TMsgDlgType Typ() const { return typ_; }
    QString Text() const;

private:
    QList<QAbstractButton*> knoepfe_;
    QMessageBox::StandardButton ergebnis_ = QMessageBox::Cancel;
    TMsgDlgType typ_;
    QVBoxLayout* haupt_ = nullptr;
    QCheckBox* checkBox_ = nullptr;
    QLabel* textLabel_ = nullptr;
};

// Shows a message dialog. With x and y both negative it is placed by PlatziereDialog (at the
// mouse unless it is of the error type); otherwise at the given position. Result: the button.
QMessageBox::StandardButton MessageDlg(const QString& text, TMsgDlgType typ, QMessageBox::StandardButtons knoepfe,
                                       int hilfeKontext = 0, int x = -1, int y = -1);
// The same, owned by the window fenster (the main window's when none): it opens over that window,
// the window manager keeps it there, and it goes with that window.
QMessageBox::StandardButton MessageDlg(QWidget* fenster, const QString& text, TMsgDlgType typ,
                                       QMessageBox::StandardButtons knoepfe, int hilfeKontext = 0);

// One-line input; true on OK with the text in wert.
bool InputQuery(const QString& caption, const QString& prompt, QString& wert);

// Plays the sound of the message type.
void MeldungsTon(TMsgDlgType typ);

// Help requests of dialogs go here; the main window installs the help system.
using HilfeAnzeige = void (*)(int kontext);
void SetzeHilfeAnzeige(HilfeAnzeige anzeige);
void ZeigeHilfe(int kontext);
// The help topic of a window and of all its fields: the direct help finds it on the window, and
// F1 shows it while the window is active (the main window's F1 cannot reach another window).
void SetzeFensterHilfe(QWidget* fenster, int kontext);

// The normal bounds of a window kept in a settings section (keys Top, Left, Width, Height,
// WindowState "wsNormal"/"wsMaximized"): read when it is first shown (defaults: three quarters
// of its monitor, centred), with a top or left edge off every monitor brought back to its
// monitor; written when it closes (nothing for a minimised window).
void LeseFensterGrenzen(QWidget& fenster, const platform::IniDatei& ini, std::string_view abschnitt,
                        QSize mindestens, bool maximiertVorgabe);
void SchreibeFensterGrenzen(const QWidget& fenster, platform::IniDatei& ini, std::string_view abschnitt);

} // namespace veltocam::shell

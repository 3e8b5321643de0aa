#pragma once

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "shell/window_registry.h"

class QAction;
class QCalendarWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

namespace veltocam::shell {

class TStartBox;

// Default size of a child window (grown at the main window's creation by the frame it needs),
// and whether children fill the main window's client area when they reset their view.
extern int KindFensterBreite;
extern int KindFensterHoehe;
extern bool GrosserBildschirm;
// The shut-down request of "Programm und Windows Beenden".
extern bool ComputerAusschalten;
// Nesting settings shared with the contour window's nesting dialog (set at start, changed
// only by that dialog).
extern bool Tangential;
extern bool AusserhalbVerbinden;
extern long double TangentialRadius;

// The MDI frame of VELTOCAM: menu, tool buttons, window bar, status bar and the hidden month
// calendar. It opens the working windows, numbers their captions, shows date and calendar
// week in its caption and hands its "&Datei" menu to the active child.
class THauptF : public QMainWindow {
    Q_OBJECT
public:
    // A tool window (not an MDI child) made elsewhere: the window bar follows its closing.
    void ToolFensterAnmelden(QWidget* fenster);
    explicit THauptF(QWidget* parent = nullptr);
    ~THauptF() override;

    // The start's second half (settings, password, backup, placement, command line).
    // False when the start password was refused: the window is closed then.
    bool LeseUndSetzeDaten(const QStringList& argumente, TStartBox* splash);

    // Fields.
    int FensterZaehler = 0;
    bool Bereit = false;
    int DirektHilfeKontext = 0;
    QString StartDatei;
    QString StartOrdner;

    // Child windows.
    QWidget* VeltoF9Click(QObject* sender);  // drilling window
    QWidget* VeltoF8Click(QObject* sender);  // contour window
    int GetMDIWidthMax() const;
    int GetMDIHeightMax();
    // Size, place and state of the main window into the user settings file
    // ([Einstellungen-HauptF] Left, Top, Width, Height, WindowState), whatever the switch says
    // (a child window's settings menu saves it on request).
    void SchreibeFensterPlatz();
    void OptionenGeaendertSetzen();
    void Titelleiste();
    void AHBildGroese();
    void ActionList1Update();
    void Maximieren1Click();
    void Datei1Click();
    QMdiArea* MdiArea() const { return mdi_; }
    // Every window with a Tag above 0 that is visible: MDI children and top-level windows.
    QList<QWidget*> FensterMitTag() const;

    // Tool windows.
    void KalenderClick();
    void Zeichen11Click();
    void Taschenrechner1Click();
    void Fehlerprodokoll1Click();
    void TextEditor1Click();
    void EditiorInfoClick();
    void VergleichenAClick();
    QWidget* VergleichNeuOeffnen(const QString& links, const QString& rechts);
    void HelpAbout1Execute();
    void ProgOptioClick();
    // "Rechtschreibprüfung": the spell check of the focused edit field, memo or editable combo box.
    void RechtschreibpruefungClick();

    // Help.
    void SetzeHilfeDatei();
    void Inhalt1Click();
    void DirekthilfeMausClick();
    // The direct-help menu ("&Direkthilfe") for a control: its help context becomes
    // DirektHilfeKontext, which the menu's entry opens; the menu opens at the screen point.
    void DirektHilfePopup(int kontext, const QPoint& global);
    bool DirekthilfeAktiv() const { return direkthilfe_; }

    // Passwords and administrator lock.
    bool PasswortAdminRechteOK();
    void AlsAdministratorEinloggen1Click();
    void Admininstatorausloggen1Click();
    void Optionen2Click();
    void Passwortndern1Click();

    // End.
    void FileExit1Execute();
    void ProgrammundWindowsBeenden1Click();

    // Language menu.
    void DEDeutsch1Click();
    void ENEnglish1Click();

    // Named parts.
    QToolBar* ToolBarF = nullptr;      // window bar
    QToolBar* ToolBar2 = nullptr;      // tool buttons
    QCalendarWidget* MonthCalendar1 = nullptr;
    QLabel* StatusPanel[3] = {nullptr, nullptr, nullptr};
    QTimer* Timer1 = nullptr;
    QTimer* TimerStartFenster = nullptr;
    QAction* AlsAdministratorEinloggen1 = nullptr;
    QAction* Admininstatorausloggen1 = nullptr;
    QAction* MaxFenster = nullptr;
    QAction* Rechtschreibpruefung = nullptr;
    QAction* Datei1 = nullptr;

    void TimerStartFensterTimer();
    void Timer1Timer();

signals:
    void fensterleisteGeaendert();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void KinderEinpassen(const QSize& alt, const QSize& neu);
    void BaueMenues();
    void BaueWerkzeugleiste();
    void WMSpracheUmschaltenMessage();
    QWidget* ArbeitsFensterOeffnen(const std::function<QWidget*()>& fabrik, int tag, QObject* sender,
                                   const QString& name);
    QWidget* ToolFensterOeffnen(const std::function<QWidget*()>& fabrik, int tag);
    void FensterAktivieren(QWidget* fenster);
    void FormResize();
    void HilfeMessage(QObject* watched, QEvent* e, bool& behandelt);
    void MonthCalendar1KeyDown(QKeyEvent* e);
    void FensterAnordnen(Qt::Orientation richtung);
    void BearbeitenAktion(const char* methode);
    void FensterMenuZeigen();
    void FormClose();
    // Size, place and state of the main window into the user settings file
    // ([Einstellungen-HauptF] Left, Top, Width, Height, WindowState), which the next start
    // restores, when AnsichtHauptFensterPosUndGroeseSichern1 asks for it.
    void SichereFensterPlatz();
    bool RechtschreibungMoeglich() const;
    void SetzeAktionsTexte();

    QMdiArea* mdi_ = nullptr;
    QTimer* leerlauf_ = nullptr;
    QMenu* fensterMenu_ = nullptr;
    QMenu* optionenMenu_ = nullptr;
    QMenu* popupMenu2_ = nullptr;
    QList<QToolButton*> leistenKnoepfe_;
    QDate letztesDatum_;
    bool direkthilfe_ = false;
    bool geschlossen_ = false;
};

// Replaces each "%s" of the text by the next value (the texts keep the product's "%s").
QString FormatS(QString text, const QStringList& werte);

// The main window of the running program (null before it exists).
THauptF* HauptF();

// Shuts the computer down: "systemctl poweroff" without a shell. True when it started.
bool MyExitWindows();

} // namespace veltocam::shell

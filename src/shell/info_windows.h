#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The splash window shown during the start and the info window of the "Info" commands.
namespace veltocam::shell {

// "Info: Lade Programm,...": lives for the whole run (closing only hides it); the info window
// copies its labels.
class TStartBox : public QDialog {
    Q_OBJECT
public:
    explicit TStartBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* VerionsDatum = nullptr;
    QLabel* VersionS = nullptr;
    QProgressBar* ProgressBarStart = nullptr;

    // One advance of the start: +11 then -1 (net +10), up to the maximum.
    void Vorruecken();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

public:
    void setVisible(bool sichtbar) override;

private:
    // The splash stays on top of the main window, so it steps aside for every other window
    // that shows while it is up (a message of the start, a question, the help) and never
    // covers one; it comes back when the last of them is gone, unless it was hidden meanwhile.
    QList<QPointer<QWidget>> verdraengt_;
    bool weicht_ = false;
};

// The splash window of the running program (null before the start creates it).
TStartBox* StartBox();
void SetzeStartBox(TStartBox* box);

// The build's version texts: "Version " + number, and the version date ("13. Dezember 2026").
QString VersionsText();
QString VersionsDatumText();

// The memory line of the info window from /proc/meminfo style values (kB): total and free
// in GB with three decimals, "." for thousands and decimals ("15.541 GB / 9.204 GB frei",
// freiText "GB frei"); and the load in percent.
QString SpeicherText(qint64 gesamtKb, qint64 freiKb, const QString& freiText);
int SpeicherLast(qint64 gesamtKb, qint64 freiKb);

// "Info": program, version, memory and system; links to the maker's web page and mail.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* VerionsDatum = nullptr;
    QLabel* VersionS = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* PhysMem = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* FreeRes = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label128 = nullptr;
    QLabel* Label26 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* Button1 = nullptr;

    void FormActivate();
    void Label128Click();
    void Label26Click();
    void Button1Click();

    static const char* WebAdresse;
    static const char* MailAdresse;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString systemCaption_;
};

// Shows the result of a mail hand-over: nothing for 0 (sent) and 1 (cancelled), else the
// error message with the number.
void MailErgebnisMelden(int ergebnis);

} // namespace veltocam::shell

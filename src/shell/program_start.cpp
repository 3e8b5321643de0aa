#include "shell/program_start.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include "components/language.h"
#include "shell/held_keys_x11.h"
#include "platform/date_utilities.h"
#include "platform/file_lookup.h"
#include "platform/file_save.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/info_windows.h"
#include "shell/instance_folder.h"
#include "shell/main_window.h"
#include "shell/main_window_rules.h"
#include "shell/passwords.h"
#include "shell/placement.h"
#include "shell/program_announcement.h"
#include "shell/fonts.h"
#include "shell/help_window.h"
#include "shell/settings_files.h"
#include "shell/visual_style.h"
#include "shell/window_registry.h"
#include "shell/window_texts.h"

namespace veltocam::shell {

namespace start_detail {

QString Tx(int nummer, const char* deutsch)
{
    return ModulText("HauptF", nummer, deutsch);
}

// Waits on the clock while the window keeps painting.
void WarteMs(int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void Vorruecken(TStartBox* splash)
{
    if (splash)
        splash->Vorruecken();
}

std::vector<QRect> Monitore()
{
    std::vector<QRect> liste;
    for (QScreen* s : QGuiApplication::screens())
        liste.push_back(s->geometry());
    return liste;
}

// VELTOCAM.INI in the program folder, found without regard to case.
QString ProgrammIniPfad()
{
    return QString::fromStdString(platform::PfadOhneGrossKlein(platform::ProgrammOrdner(), "VELTOCAM.INI").string());
}

QString UserIniPfad()
{
    return QString::fromStdString(UserIni().FileName().string());
}

void LeseFehlerMelden(const std::optional<IniLeseFehler>& fehler)
{
    if (fehler)
        FehlerProtokollSchreiben(fehler->nummer, QString(), platform::cp1252ZuQString(fehler->text));
}

} // namespace start_detail

QString DokuZipTempOrdnerPfad()
{
    const std::filesystem::path ordner = DokuZipTempOrdner();
    return ordner.empty() ? QString() : QString::fromStdString(ordner.string());
}

void LeseSpracheAusProgrammIni()
{
    const QString pfad = start_detail::ProgrammIniPfad();
    if (!QFileInfo::exists(pfad))
        return;
    platform::IniDatei ini(pfad.toStdString());
    const int sprache = ini.ReadInteger("Sprache", "SpracheID", components::AktSprache);
    if (sprache == 1 || sprache == 2)
        components::AktSprache = sprache;
}

bool THauptF::LeseUndSetzeDaten(const QStringList& argumente, TStartBox* splash)
{
    using start_detail::Tx;
    // 1. splash texts
    if (splash) {
        splash->VerionsDatum->setText(VersionsDatumText());
        splash->Version->setText(VersionsText());
        splash->VersionS->setText(QString());
        splash->ProductName->setText(QApplication::applicationName());
        splash->repaint();
    }
    setWindowTitle(QApplication::applicationName());
    QApplication::processEvents();

    // 2.-3. input record, folders, extension lists, date texts
    FlexDaten = &AMyApplFlexData();
    InitGlobaleVariablen();
    // The help is known before the first message, whose "Hilfe" opens it.
    SetzeHilfeDatei();

    // 4. program settings file
    const QString iniPfad = start_detail::ProgrammIniPfad();
    if (QFileInfo::exists(iniPfad)) {
        start_detail::LeseFehlerMelden(LesenIni());
    } else {
        FehlerProtokollSchreiben(0, Tx(15, "Programmstart"),
                                 Tx(16, "Fehler (150) ") + Tx(17, "Die Programm-Optionen-Datei(INI) ist nicht vorhanden!")
                                     + QStringLiteral("\n\r\n\r") + Tx(18, "Es wird eine neue Datei mit Standardoptionen erstellt!")
                                     + QStringLiteral("\n\r\n\r") + Tx(19, "Einstellungen... können andere werte besitzen!")
                                     + QStringLiteral("\n\r\n\r") + Tx(20, "Lesen Sie die Hilfestellung!!!"));
        try {
            SichernIni();
            ProgrammIni().WriteString("Programm-Status", "Status", "1");
        } catch (...) {
            MessageDlg(Tx(21, "Das sichern der allgemeinen Einstellungen ist nicht möglich!") + QStringLiteral("\r\r")
                           + FormatS(Tx(22, "Prüfen Sie bitte, ob Sie auf den Ordner und Datei %sschreibrechte haben?"),
                                     {QStringLiteral("\r\r") + iniPfad + QStringLiteral("\r\r")}),
                       mtError, QMessageBox::Ok);
        }
    }

    // 5. user settings file
    try {
        if (!QFileInfo::exists(start_detail::UserIniPfad()))
            SichernUserIni();
        start_detail::LeseFehlerMelden(LesenUserIni());
        AMyApplFlexData().DialogeAnMaus = Einstellungen().DialogfensterAnMausposition;
    } catch (...) {
        AusnahmeProtokollieren(Tx(15, "Programmstart") + QStringLiteral(": ") + start_detail::UserIniPfad());
    }
    QApplication::processEvents();

    // 6. caption, help, splash
    Titelleiste();
    start_detail::Vorruecken(splash);

    // 7. running state
    try {
        for (platform::IniDatei* ini : {&ProgrammIni(), &UserIni()}) {
            if (ini == &ProgrammIni())
                ini->WriteString("Programm-Status", "Status", "0");
            ini->WriteString("Programm-Status", "VersionsDatum",
                             platform::qStringZuCp1252(splash ? splash->VerionsDatum->text() : VersionsDatumText()));
            ini->WriteString("Programm-Status", "VersionsNummer",
                             platform::qStringZuCp1252(splash ? splash->Version->text() : VersionsText()));
        }
    } catch (...) {
        MessageDlg(Tx(21, "Das sichern der allgemeinen Einstellungen ist nicht möglich!") + QStringLiteral("\r\r")
                       + Tx(26, "Prüfen Sie bitte, ob Sie auf den Ordner und Datei") + QStringLiteral("\r\r") + iniPfad
                       + QStringLiteral("\r\r") + Tx(27, "schreibrechte haben?"),
                   mtError, QMessageBox::Ok);
    }

    // 8. splash
    for (int i = 0; i < 3; ++i) {
        start_detail::Vorruecken(splash);
        start_detail::WarteMs(50);
    }

    // 9. date texts
    platform::SetzeDatumTexte(true);

    // 10. start password
    PasswoerterLesen();
    if (Passwoerter().Admin.Gesetzt() && Passwoerter().Benutzer.Gesetzt()) {
        start_detail::WarteMs(200);
        if (splash)
            splash->hide();
    }
    if (!StartPasswortAbfragen(this)) {
        FileExit1Execute();
        return false;
    }

    // 11. splash timer
    Timer1->start();
    QApplication::processEvents();

    // 12. backup of the program settings file
    if (SicherungErlaubt()) {
        try {
            // copied first, then put in place of the old backup: a failed copy keeps that one
            const auto sicherung = platform::PfadOhneGrossKlein(platform::ProgrammOrdner(), "VELTOCAM-Sicherung.INI");
            if (platform::DateiSicherKopieren(QFile::encodeName(iniPfad).toStdString(), sicherung))
                FehlerProtokollSchreiben(0, Tx(30, "Sicherung"),
                                         Tx(31, "Fehler (155) Fehler beim Erstellen der Sicherungskopie der INI-Datei"));
        } catch (...) {
            AusnahmeProtokollieren(Tx(30, "Sicherung"));
        }
    }

    // 13. bounds from the user settings file, kept on a monitor
    {
        platform::IniDatei* u = &UserIni();
        auto lies = [u](const char* key) { return u ? u->ReadInteger("Einstellungen-HauptF", key, -1) : -1; };
        const int b = lies("Width"), h = lies("Height"), t = lies("Top"), l = lies("Left");
        const QRect monitor = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        const QRect r = StartFensterRechteck(b, h, t, l, geometry(), monitor, start_detail::Monitore());
        resize(r.size());
        move(r.topLeft());
        // 14. window state
        const std::string zustand = u ? u->ReadString("Einstellungen-HauptF", "WindowState", "wsMaximized") : "wsMaximized";
        if (zustand == "wsNormal")
            setWindowState(Qt::WindowNoState);
        else if (zustand == "wsMinimized")
            setWindowState(Qt::WindowMinimized);
        else
            setWindowState(Qt::WindowMaximized);
    }

    // 15. command line
    const Kommandozeile k = KommandozeileAuswerten(argumente);
    StartDatei = k.StartDatei;
    StartOrdner = k.StartOrdner;
    if (k.Minimieren)
        setWindowState(Qt::WindowMinimized);
    else if (k.Maximieren)
        setWindowState(Qt::WindowMaximized);

    // 16. ready
    if (screen() && screen()->geometry().width() > 802)
        GrosserBildschirm = true;
    QApplication::processEvents();
    if (splash)
        FormPositionieren(splash, false);
    Bereit = true;
    StatusPanel[0]->clear();
    return true;
}

void THauptF::Timer1Timer()
{
    Timer1->stop();
    TStartBox* splash = StartBox();
    try {
        QApplication::processEvents();
        start_detail::Vorruecken(splash);
        start_detail::WarteMs(200);
        start_detail::Vorruecken(splash);
        start_detail::WarteMs(200);
    } catch (...) {
        // the splash's last steps are only shown; it is hidden below in any case
        AusnahmeProtokollieren(QStringLiteral("Programmstart: Startbild"));
    }
    if (splash)
        splash->hide();
}

void THauptF::TimerStartFensterTimer()
{
    TimerStartFenster->stop();
    // Windows that are not part of the program yet are left out silently here; their menu
    // entries say so when the user asks for them.
    const bool bohren = static_cast<bool>(Fabriken().Bohren);
    const bool kontur = static_cast<bool>(Fabriken().Kontur);
    if (StartDatei.isEmpty() && StartOrdner.isEmpty()) {
        const int art = Einstellungen().AutoStartFenster;
        if ((art == 1 || art == 3) && bohren)
            VeltoF9Click(nullptr);
        if ((art == 2 || art == 3) && kontur)
            VeltoF8Click(nullptr);
    } else if (kontur) {
        VeltoF8Click(nullptr);
    }
}

void ProgrammEnde()
{
    using start_detail::Tx;
    try {
        // the language may have been switched in the menu since the start
        ProgrammIni().WriteInteger("Sprache", "SpracheID", components::AktSprache);
        ProgrammIni().WriteString("Programm-Status", "Status", "1");
        ProgrammIni().UpdateFile();
        UserIni().UpdateFile();
    } catch (...) {
        try {
            MessageDlg(Tx(21, "Das sichern der allgemeinen Einstellungen ist nicht möglich!") + QStringLiteral("\r\r")
                           + FormatS(Tx(22, "Prüfen Sie bitte, ob Sie auf den Ordner und Datei %sschreibrechte haben?"),
                                     {QStringLiteral("\r\r") + start_detail::ProgrammIniPfad() + QStringLiteral("\r\r")}),
                       mtError, QMessageBox::Ok);
        } catch (...) {
            // the program is ending and could not even show why: only the protocol is left
            AusnahmeProtokollieren(QStringLiteral("Programmende: Einstellungen sichern"));
        }
    }
    try {
        InstanzOrdnerLoeschen(InstanzOrdner(), InstanzOrdner());
    } catch (...) {
        // the program is ending; its temporary folder lies in the user's runtime folder,
        // which the system clears, and a message now would hold up the end: protocol only
        AusnahmeProtokollieren(QStringLiteral("Programmende: Instanzordner löschen"));
    }
    try {
        if (THilfeFenster* hilfe = HilfeFenster())
            hilfe->close();
    } catch (...) {
        // the program is ending; the help window goes with it
        AusnahmeProtokollieren(QStringLiteral("Programmende: Hilfefenster schließen"));
    }
}

int ProgrammStart(int argc, char** argv)
{
    TVeltoApplication app(argc, argv);
    TastenAbfrageEinrichten();
    // 1.-2. application object, formats, title
    // numbers with "." whatever the system's locale says
    QLocale zahlen(QLocale::C);
    zahlen.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(zahlen);
    QApplication::setApplicationName(QStringLiteral("Velto"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setStartDragDistance(10);
    RegistriereSchriften();

    // 3. main window
    auto* haupt = new THauptF;
    haupt->setAttribute(Qt::WA_DeleteOnClose);
    // the end of the main window ends the program, whatever tool windows are still open
    QObject::connect(haupt, &QObject::destroyed, qApp, &QCoreApplication::quit);
    // the installer and the uninstaller find the running program through its announcement
    ProgrammAnmelden(haupt, [haupt] { return haupt->Bereit; });

    // 4.-5. user settings file, styles
    SetzeIniDateien(true);
    StarteThemeManager();

    // 6. error protocol window and splash
    QApplication::processEvents();
    std::unique_ptr<QDialog> fehlerP;
    if (Fabriken().FehlerProtokoll)
        fehlerP.reset(Fabriken().FehlerProtokoll());
    QApplication::processEvents();
    auto* splash = new TStartBox;
    SetzeStartBox(splash);
    QApplication::processEvents();

    // 7. splash
    splash->ProgressBarStart->setMaximum(100);
    splash->show();
    splash->repaint();
    haupt->show();
    for (int i = 1; i <= 5; ++i) {
        splash->Vorruecken();
        if (i >= 2)
            QApplication::processEvents();
    }

    // 8. the rest of the start
    QStringList argumente = QApplication::arguments();
    argumente.removeFirst();
    if (!haupt->LeseUndSetzeDaten(argumente, splash)) {
        splash->hide();
        delete splash;
        SetzeStartBox(nullptr);
        SchliesseIniDateien();
        return 0;
    }

    // 9.-10. start windows and the message loop
    haupt->TimerStartFenster->start();
    const int ergebnis = QApplication::exec();
    delete splash;
    SetzeStartBox(nullptr);
    SchliesseIniDateien();
    return ergebnis;
}

} // namespace veltocam::shell

// tamouninstall: removes an installation of VELTOCAM. Started from the install folder it hands
// over to a copy of itself in a private folder; that copy, started with "/U", runs the wizard.
#include "install/items/handover.h"
#include "install/wizard/uninstall_window.h"
#include "shell/placement.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace veltocam;
    QApplication app(argc, argv);
    install::AssistentAnwendungEinrichten(QStringLiteral("Deinstallation Velto"));
    if (install::ProgrammLaeuftMelden(
            QStringLiteral("Uninstall"),
            QStringLiteral(" ist noch gestartet! Bitte das Programm beenden und Deinstallation neu starten!"),
            QStringLiteral(" has been started! Please quit the program and restart Uninstall! ")))
        return 0;
    const std::filesystem::path programm = QApplication::applicationFilePath().toStdString();
    if (argc < 2 || !install::IstZweiterLauf(argv[1])) {
        if (!install::StartAndDeleteEXE(programm)) {
            shell::MessageDlg(QStringLiteral("Unerwarteter Fehler, die Deinstallations- Informationen konnten nicht "
                                             "gelesen werden!\r\rUnexpected error, the uninstall information could not "
                                             "be read!"),
                              shell::mtError, QMessageBox::Ok);
            return 1;
        }
        return 0;
    }
    install::TUninstall2 fenster(programm.parent_path(), install::AktuelleDeinstallOrte());
    install::ZeigeZentriert(&fenster);
    return QApplication::exec();
}

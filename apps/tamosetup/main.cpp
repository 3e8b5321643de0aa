// tamosetup: installs VELTOCAM from the folder Setup-Files beside this program.
#include "install/wizard/setup_window.h"

#include <QApplication>
#include <QDir>

// Prepares the application, returns 0 at once when ProgrammLaeuftMelden answers true, and
// otherwise shows the setup window centred and stays in the event loop until that ends.
int main(int argc, char** argv)
{
    using namespace veltocam;
    QApplication app(argc, argv);
    install::AssistentAnwendungEinrichten(QStringLiteral("Setup Velto"));
    if (install::ProgrammLaeuftMelden(QStringLiteral("Setup"),
                                      QStringLiteral(" ist noch gestartet! Bitte das Programm beenden und Setup neu starten!"),
                                      QStringLiteral(" has been started! Please quit the program and restart Setup! ")))
        return 0;
    // applicationDirPath needs the application object, so the window is built after it.
    install::TSetup2 fenster(QApplication::applicationDirPath().toStdString(), QDir::homePath().toStdString());
    install::ZeigeZentriert(&fenster);
    return QApplication::exec();
}

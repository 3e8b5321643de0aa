// tamosetup: installs VELTOCAM from the folder Setup-Files beside this program.
#include "components/language.h"
#include "install/wizard/setup_window.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QScreen>

int main(int argc, char** argv)
{
    using namespace veltocam;
    QApplication app(argc, argv);
    QLocale zahlen(QLocale::C);
    zahlen.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(zahlen);
    QApplication::setApplicationName(QStringLiteral("Setup Velto"));
    components::InitSprachResourcen();
    if (install::ProgrammLaeuftMelden(QStringLiteral("Setup"),
                                      QStringLiteral(" ist noch gestartet! Bitte das Programm beenden und Setup neu starten!"),
                                      QStringLiteral(" has been started! Please quit the program and restart Setup! ")))
        return 0;
    install::TSetup2 fenster(QApplication::applicationDirPath().toStdString(), QDir::homePath().toStdString());
    if (QScreen* schirm = QApplication::primaryScreen())
        fenster.move(schirm->availableGeometry().center() - fenster.rect().center());
    fenster.show();
    return QApplication::exec();
}

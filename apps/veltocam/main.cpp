#include "platform/language_texts.h"
#include "shell/fonts.h"
#include "shell/settings_files.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velto");

    using namespace veltocam;
    const int sprache = shell::ProgrammIni().ReadInteger("Sprache", "SpracheID", platform::SpracheDeutsch);
    platform::AktSprache = sprache == platform::SpracheEnglisch ? sprache : platform::SpracheDeutsch;
    shell::InitGlobaleVariablen();
    shell::SetzeIniDateien(true);
    shell::InstalliereSchriften();

    QMainWindow window;
    window.setWindowTitle("VELTOCAM");
    auto* label = new QLabel("VELTOCAM", &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1024, 768);
    window.show();
    const int ergebnis = app.exec();
    shell::SchliesseIniDateien();
    return ergebnis;
}

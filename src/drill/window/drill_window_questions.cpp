/*
 * Shows the drilling document's questions as modal message boxes and carries its texts between two
 * string worlds: the document works with CP1252 std::string, Qt with QString. Each text is
 * converted on the way in, and a text from the language lookup is converted back. The caller of
 * Frage gets the position of the pressed button in its own list, never a Qt value.
 */
#include "drill/window/drill_window_questions.h"

#include "components/language.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"

#include <QMessageBox>
#include <QPushButton>

namespace veltocam::drill::window {

int TBohrFragenFenster::Frage(TFrageArt Art, const std::string& Text, const std::vector<std::string>& Knoepfe,
                              int Standard)
{
    QMessageBox box(&fenster_);
    box.setObjectName(QStringLiteral("BohrFrage"));
    box.setWindowTitle(fenster_.windowTitle());
    box.setIcon(Art == TFrageArt::Warnung       ? QMessageBox::Warning
                : Art == TFrageArt::Bestaetigung ? QMessageBox::Question
                                                 : QMessageBox::Information);
    box.setText(platform::cp1252ZuQString(Text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    std::vector<QPushButton*> knoepfe;
    for (std::size_t i = 0; i < Knoepfe.size(); ++i) {
        // With two buttons, Qt takes the single NoRole button as the escape button, so Escape or
        // closing the box returns 1.
        const auto rolle = i == 0 ? QMessageBox::YesRole : QMessageBox::NoRole;
        knoepfe.push_back(box.addButton(platform::cp1252ZuQString(Knoepfe[i]), rolle));
    }
    if (Standard >= 0 && static_cast<std::size_t>(Standard) < knoepfe.size())
        box.setDefaultButton(knoepfe[static_cast<std::size_t>(Standard)]);
    box.exec();
    for (std::size_t i = 0; i < knoepfe.size(); ++i)
        if (box.clickedButton() == knoepfe[i])
            return static_cast<int>(i);
    // Reached with an empty Knoepfe: Qt then adds a button of its own, which matches no entry.
    return -1;
}

std::string TBohrFragenFenster::GetSprachText(int Nummer, const std::string& Deutsch) const
{
    return platform::qStringZuCp1252(
        components::GetSprachText(&fenster_, Nummer, platform::cp1252ZuQString(Deutsch)));
}

void TBohrFragenFenster::FehlerProtokollSchreiben(const std::string& Ort, const std::string& Meldung)
{
    shell::FehlerProtokollSchreiben(0, platform::cp1252ZuQString(Ort), platform::cp1252ZuQString(Meldung));
}

} // namespace veltocam::drill::window

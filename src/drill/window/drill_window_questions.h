#pragma once

// The drilling document's questions answered with the window's message boxes, its texts taken
// from the window's language resource and its errors sent to the central error report.

#include <string>
#include <vector>

#include "drill/drill_questions.h"

class QWidget;

namespace veltocam::drill::window {

class TBohrFragenFenster : public IBohrRueckfrage {
public:
    explicit TBohrFragenFenster(QWidget& Fenster) : fenster_(Fenster) {}

    int Frage(TFrageArt Art, const std::string& Text, const std::vector<std::string>& Knoepfe, int Standard) override;
    std::string GetSprachText(int Nummer, const std::string& Deutsch) const override;
    void FehlerProtokollSchreiben(const std::string& Ort, const std::string& Meldung) override;

private:
    QWidget& fenster_;
};

} // namespace veltocam::drill::window

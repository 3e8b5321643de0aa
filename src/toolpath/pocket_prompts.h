#pragma once

// The boxes and questions of the pocket and island computations: error and information boxes
// with an OK button, the "Fortsetzen"/"Abbrechen" question beside the selection toolbar, and
// the Yes/No question about a further pass.

#include <string>

#include "toolpath/engine_interfaces.h"

namespace veltocam::toolpath {

inline const std::string TaschenZeile = "\r";
inline const std::string TaschenLeerzeile = "\r\r";

// A box with an OK button, placed by the common rule.
void TaschenMeldung(const TWerkzeugbahnUmgebung& Umgebung, const std::string& Text);

// The question with "Fortsetzen" (627) and "Abbrechen" (4) beside the selection toolbar, No the
// default; true only for "Fortsetzen". Without a question interface: false.
bool TaschenFortsetzenFrage(const TWerkzeugbahnUmgebung& Umgebung, const std::string& Text);

// A Yes/No confirmation beside the selection toolbar; true only for Yes. Without a question
// interface: false.
bool TaschenJaNeinFrage(const TWerkzeugbahnUmgebung& Umgebung, const std::string& Text);

// "Es wurden %s Durchläufe berechnet!" CR CR "Bitte Prüfen Sie ..." (625, 626).
std::string DurchlaeufeText(const TWerkzeugbahnUmgebung& Umgebung, long long Anzahl);

} // namespace veltocam::toolpath

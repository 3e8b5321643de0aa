#pragma once

// What the checked edit fields (numbers, dates) share: the refusal message on leaving, the
// checked paste and the context menu whose paste goes through the same check.

#include "platform/error_hook.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPoint;

namespace veltocam::components {

// Raises a field's OnExitError handler when it is set; its exceptions go to the error report
// and do not keep the field from being left.
template <typename Handler, typename Feld>
void ExitErrorAusloesen(const Handler& handler, Feld* feld)
{
    if (!handler)
        return;
    try {
        handler(feld);
    } catch (...) {
        platform::AusnahmeBerichten("OnExitError");
    }
}

// Shows the error message (caption "Fehler", the same in both languages) and puts the focus
// back into the field. `imFehler` is set while the message box is open, so that the field's
// own focus handling can ignore the focus the box takes.
void EingabeFehlerMelden(QLineEdit* feld, const QString& meldung, bool& imFehler);

// Pastes the clipboard into an editable field when `gueltig` accepts its text, else beeps.
void PruefendEinfuegen(QLineEdit* feld, const std::function<bool(const QString&)>& gueltig);

// Opens the field's standard context menu at `wo`; its paste runs `einfuegen`.
void KontextMenuMitPruefung(QLineEdit* feld, const QPoint& wo, std::function<void()> einfuegen);

} // namespace veltocam::components

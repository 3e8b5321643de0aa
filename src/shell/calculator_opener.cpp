/*
 * Opens the calculator as a single window: a repeated call brings the existing one to the front,
 * and without a registered factory a notice appears instead.
 */
#include "shell/calculator_opener.h"

#include "shell/window_registry.h"
#include "shell/window_texts.h"

#include <QPointer>
#include <QWidget>

namespace veltocam::shell {

namespace {
QPointer<QWidget>& RechnerReferenz()
{
    static QPointer<QWidget> fenster;
    return fenster;
}
} // namespace

QWidget* RechnerFenster()
{
    return RechnerReferenz().data();
}

void TaschenrechnerOeffnen()
{
    if (!Fabriken().Taschenrechner) {
        NochNichtVerfuegbar(ModulText("HauptF", 135, "Taschenrechner"));
        return;
    }
    auto& fenster = RechnerReferenz();
    if (!fenster) {
        fenster = Fabriken().Taschenrechner();
        if (!fenster)
            return;
        // Closing now deletes the window, which resets the QPointer to null, so the next call
        // builds a new one.
        fenster->setAttribute(Qt::WA_DeleteOnClose);
    }
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

} // namespace veltocam::shell

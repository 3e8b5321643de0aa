#pragma once

#include <QEvent>
#include <QString>
#include <QWidget>

#include "components/language.h"

// Small helpers of the shell's windows around the language texts.
namespace veltocam::shell {

// Code text n of a window or module in the active language, the German wording (UTF-8) as
// the fallback.
inline QString ModulText(const char* modul, int n, const char* deutsch)
{
    return components::GetSprachTextUnit(QString::fromLatin1(modul), n, QString::fromUtf8(deutsch));
}

// The language-switch event of a window whose code builds no texts of its own: translates
// the window at its creation while English is active. True when e was that event.
inline bool SprachEreignisBehandelt(QWidget* fenster, QEvent* e)
{
    const auto* s = components::SprachUmschaltenEvent::aus(e);
    if (!s)
        return false;
    components::SprachUmschaltenVorbereiten(fenster, *s);
    return true;
}

} // namespace veltocam::shell

#pragma once

// Visual styles: the platform's own style, or Qt's plain Fusion style when the user
// turns visual styles off ([Sonstiges] XPStyleAktivieren of the user settings).

namespace veltocam::shell {

// Remembers the platform style, reads XPStyleAktivieren and applies it.
void StarteThemeManager();
// On: the platform style; off: Fusion. Nothing before StarteThemeManager.
void SetzeXPStyle(bool an);

} // namespace veltocam::shell

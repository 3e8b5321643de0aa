#pragma once

// Visual styles: the platform's own style, or Qt's plain Fusion style when the user
// turns visual styles off ([Sonstiges] XPStyleAktivieren of the user settings); and the
// program's hint timing, which stays with whichever of the two is in use.

namespace veltocam::shell {

// Remembers the platform style, reads XPStyleAktivieren and applies it.
void StarteThemeManager();
// On: the platform style; off: Fusion. Nothing before StarteThemeManager.
void SetzeXPStyle(bool an);

// Hint timing of the whole program: a hint comes HinweisPause after the mouse stopped on a
// control, HinweisKurzePause while a hint of a neighbouring control is still shown, and stays
// HinweisDauer unless its control sets a duration of its own.
inline constexpr int HinweisPause = 700;
inline constexpr int HinweisKurzePause = 300;
inline constexpr int HinweisDauer = 3500;
void SetzeHinweisZeiten();

} // namespace veltocam::shell

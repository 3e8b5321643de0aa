#pragma once

// The NC program's storage folder on the configuration page: the folder button beside the
// field and the trailing separator the field gets when it is left.

class QToolButton;

namespace veltocam::contour {

class TVELTOKontur;

// Puts the button BitBtn42 beside EditBSpeicherOrt and binds leaving the field (and the Hurco
// default file field) to EditBSpeicherOrtExit; called once from the window's construction.
void SpeicherOrtEinsetzen(TVELTOKontur& Fenster);

// The storage folder field with a trailing separator (an empty field stays empty).
void EditBSpeicherOrtExit(TVELTOKontur& Fenster);
// "Speicherort auswählen": the folder dialog at the storage folder, or at the folder tree's
// folder while the field is empty; the chosen folder into the field, the field focused.
void BitBtn42Click(TVELTOKontur& Fenster);

} // namespace veltocam::contour

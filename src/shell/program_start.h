#pragma once

#include <QStringList>

// Start and end of the desktop program VELTOCAM.
namespace veltocam::shell {

// The program body: creates the application object, the main window, the error protocol
// window and the splash, reads the settings, asks for the start password and runs the
// message loop. Returns the process's exit code.
int ProgrammStart(int argc, char** argv);

// The main window's first step: [Sprache] SpracheID of VELTOCAM.INI into the active
// language (1 German, 2 English; another stored number keeps the current language).
void LeseSpracheAusProgrammIni();

// The end: [Sprache] SpracheID = the active language (it may have been switched in the
// menu), [Programm-Status] Status = 1, both settings files flushed, the temporary archive
// folder removed. Every step is guarded; a settings file that cannot be written is reported
// with a message.
void ProgrammEnde();

// The temporary folder of archive extractions of this running program (per user and
// process); removed at the end.
QString DokuZipTempOrdnerPfad();

} // namespace veltocam::shell

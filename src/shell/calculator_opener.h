#pragma once

class QWidget;

// The one calculator window of the program. The main window's menu and Ctrl+R and the
// contour window's object-tools and nesting dialogs all open it here.
namespace veltocam::shell {

// The calculator window while one exists, null otherwise.
QWidget* RechnerFenster();

// Makes the window through the registered factory when none exists (a closed window deletes
// itself and clears the reference), then shows it and brings it to the front. Without a
// registered calculator the user is told that it is not available yet.
void TaschenrechnerOeffnen();

} // namespace veltocam::shell

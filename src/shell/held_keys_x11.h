#pragma once

// The desktop's answer to platform::TasteGehalten: on the X11 window system (Qt's xcb
// platform) the X server's key map is asked; on any other platform (offscreen, Wayland
// without X) no key counts as held.

namespace veltocam::shell {

// Installs the query into the platform layer; called once after the application object exists.
void TastenAbfrageEinrichten();

// Whether a key that gives Escape is down now in the X server; false without an X11 connection.
bool X11EscapeGehalten();
// The first X key code that gives Escape, 0 without an X11 connection or without such a key.
unsigned X11EscapeKeyCode();

} // namespace veltocam::shell

#pragma once

#include <QIcon>

// The images of the main window's image list, drawn at run time: 43 end, 79 text editor,
// 80 calendar, 88 calculator, 99 direct help, 100 own information, 112 compare,
// 139 drilling window, 140 contour window; any other index gives an empty icon.
namespace veltocam::shell {

QIcon ProgrammBild(int index);
// The program's own icon (window icon, splash and info window).
QIcon ProgrammSymbol();

} // namespace veltocam::shell

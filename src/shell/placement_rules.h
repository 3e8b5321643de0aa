#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// The placement rules of dialogs and message boxes as plain geometry, so that they can be
// checked without windows. The window side (placement.h) gathers the monitors, the reference
// window and the cursor and applies the result.
namespace veltocam::shell {

// The monitor that holds the point: the first one whose area contains it (both axes);
// -1 when none does.
int MonitorMitPunkt(const std::vector<QRect>& monitore, QPoint punkt);

// Keeps a window inside the monitor with the given margin on all sides, bottom and right
// first, then top and left: a window larger than the monitor less twice the margin keeps
// its top or left edge the margin inside.
QPoint HalteImMonitor(QPoint position, QSize groesse, const QRect& monitor, int rand);

// Centres a window of the given size on a rectangle (halves truncated toward zero).
QPoint ZentriertAuf(const QRect& referenz, QSize groesse);

// Message boxes, message dialogs and the input dialog: at the cursor (the cursor's monitor,
// or the reference monitor when none holds the cursor) when anMaus is true, otherwise
// centred on the reference window; then kept 50 pixels inside the monitor.
QPoint PositionMeldung(QSize groesse, const QRect& referenz, const QRect& referenzMonitor,
                       const std::vector<QRect>& monitore, QPoint cursor, bool anMaus);

// The program's own dialogs: as PositionMeldung, but kept 50 pixels inside vertically and
// 20 pixels horizontally, and centred on the monitor in a direction in which they do not fit.
QPoint PositionFormular(QSize groesse, const QRect& referenz, const QRect& referenzMonitor,
                        const std::vector<QRect>& monitore, QPoint cursor, bool anMaus);

// File dialogs: about 70 % by 75 % of their monitor.
QSize DateiDialogGroesse(const QRect& monitor);

inline constexpr int MeldungsRand = 50;
inline constexpr int FormularRandHorizontal = 20;

} // namespace veltocam::shell

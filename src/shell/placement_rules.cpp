/*
 * Works out positions and sizes for dialogs from plain rectangles, without touching a window, so
 * the results depend on the arguments alone. PositionMeldung and PositionFormular both get a
 * starting point and a monitor from Ausgangsposition and then push the dialog inside that monitor,
 * each with its own margins.
 */
#include "shell/placement_rules.h"

namespace veltocam::shell {

// The first match wins where monitors overlap; -1 means the point lies on none.
int MonitorMitPunkt(const std::vector<QRect>& monitore, QPoint punkt)
{
    for (std::size_t i = 0; i < monitore.size(); ++i)
        if (monitore[i].contains(punkt))
            return static_cast<int>(i);
    return -1;
}

// The right and lower edges are corrected first, so that the upper left corner wins if the window
// is too large. Height 700 on a monitor of 600 at 0 with rand 10 gives top -110, then 10.
QPoint HalteImMonitor(QPoint position, QSize groesse, const QRect& monitor, int rand)
{
    int left = position.x();
    int top = position.y();
    if (top + groesse.height() > monitor.top() + monitor.height() - rand)
        top = monitor.top() + monitor.height() - groesse.height() - rand;
    if (left + groesse.width() > monitor.left() + monitor.width() - rand)
        left = monitor.left() + monitor.width() - groesse.width() - rand;
    if (top < monitor.top() + rand)
        top = monitor.top() + rand;
    if (left < monitor.left() + rand)
        left = monitor.left() + rand;
    return {left, top};
}

// A dialog larger than referenz sticks out evenly: width 600 over a reference at 100 with width
// 400 starts at 0.
QPoint ZentriertAuf(const QRect& referenz, QSize groesse)
{
    return {referenz.left() + (referenz.width() - groesse.width()) / 2,
            referenz.top() + (referenz.height() - groesse.height()) / 2};
}

namespace placement_detail {

struct Ausgangslage {
    QPoint position;
    QRect monitor;
};

// At the mouse, the cursor's monitor limits the dialog, even if the reference window is on
// another.
Ausgangslage Ausgangsposition(QSize groesse, const QRect& referenz, const QRect& referenzMonitor,
                              const std::vector<QRect>& monitore, QPoint cursor, bool anMaus)
{
    if (anMaus) {
        int index = MonitorMitPunkt(monitore, cursor);
        QRect monitor = index >= 0 ? monitore[static_cast<std::size_t>(index)] : referenzMonitor;
        return {QPoint(cursor.x() - groesse.width() / 2, cursor.y() - groesse.height() / 2), monitor};
    }
    return {ZentriertAuf(referenz, groesse), referenzMonitor};
}

} // namespace placement_detail

QPoint PositionMeldung(QSize groesse, const QRect& referenz, const QRect& referenzMonitor,
                       const std::vector<QRect>& monitore, QPoint cursor, bool anMaus)
{
    auto lage = placement_detail::Ausgangsposition(groesse, referenz, referenzMonitor, monitore, cursor, anMaus);
    return HalteImMonitor(lage.position, groesse, lage.monitor, MeldungsRand);
}

QPoint PositionFormular(QSize groesse, const QRect& referenz, const QRect& referenzMonitor,
                        const std::vector<QRect>& monitore, QPoint cursor, bool anMaus)
{
    auto lage = placement_detail::Ausgangsposition(groesse, referenz, referenzMonitor, monitore, cursor, anMaus);
    const QRect& m = lage.monitor;
    int left = lage.position.x();
    int top = lage.position.y();
    // Unlike HalteImMonitor, a form that doesn't fit with both margins is centred: 700 on 600
    // gives -50. Each axis is decided separately.
    if (m.height() < groesse.height() + 2 * MeldungsRand) {
        top = m.top() + (m.height() - groesse.height()) / 2;
    } else {
        if (top + groesse.height() > m.top() + m.height() - MeldungsRand)
            top = m.top() + m.height() - groesse.height() - MeldungsRand;
        if (top < m.top() + MeldungsRand)
            top = m.top() + MeldungsRand;
    }
    if (m.width() < groesse.width() + 2 * FormularRandHorizontal) {
        left = m.left() + (m.width() - groesse.width()) / 2;
    } else {
        if (left + groesse.width() > m.left() + m.width() - FormularRandHorizontal)
            left = m.left() + m.width() - groesse.width() - FormularRandHorizontal;
        if (left < m.left() + FormularRandHorizontal)
            left = m.left() + FormularRandHorizontal;
    }
    return {left, top};
}

// On 1920 by 1080 this gives 960 + 384 = 1344 by 540 + 270 = 810. Each division rounds down.
QSize DateiDialogGroesse(const QRect& monitor)
{
    const int w = monitor.width();
    const int h = monitor.height();
    return {w / 2 + w / 5, h / 2 + h / 4};
}

} // namespace veltocam::shell

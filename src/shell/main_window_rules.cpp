#include "shell/main_window_rules.h"

#include <QFileInfo>

#include <algorithm>

#include "shell/placement_rules.h"

namespace veltocam::shell {

QString TitelleistenText(const QString& titel, const QString& langesDatum, const QString& kalenderwoche,
                         const QString& wochenWort)
{
    return titel + QString(8, QChar(' ')) + langesDatum + QStringLiteral("    ") + wochenWort + QStringLiteral(" ")
           + kalenderwoche.mid(3, 2) + QStringLiteral("  ");
}

QString FensterleistenText(const QString& caption)
{
    int doppelpunkt = caption.indexOf(QStringLiteral(": "));
    QString text = doppelpunkt >= 0 ? caption.mid(doppelpunkt + 1) : caption;
    text = text.left(100);
    if (text.size() > 30)
        text = text.left(30) + QStringLiteral(" ...");
    return text;
}

bool FensterleisteSichtbar(int knoepfe, bool fensterOhneMdi, int clientHoehe, int leistenHoehe, int kindFensterHoehe)
{
    return (knoepfe > 1 || fensterOhneMdi) && clientHoehe - leistenHoehe - 64 > kindFensterHoehe;
}

int MDIBreiteMax(const HauptFensterMasse& m)
{
    return m.ClientBreite - 4;
}

int KindHoeheGrenze(const HauptFensterMasse& m)
{
    return m.ClientHoehe - m.SteuerleisteHoehe - m.FensterleisteHoehe - m.StatusleisteHoehe - 4;
}

bool KindHoeheBegrenzen(const HauptFensterMasse& m, int kindFensterHoehe)
{
    return !m.FensterleisteSichtbar && m.ClientHoehe - m.FensterleisteHoehe - 64 > kindFensterHoehe;
}

int MDIHoeheMax(const HauptFensterMasse& m, bool kinderVorhanden, int kindFensterHoehe)
{
    if (m.FensterleisteSichtbar)
        return KindHoeheGrenze(m);
    if (kinderVorhanden && m.ClientHoehe - m.FensterleisteHoehe - 64 > kindFensterHoehe)
        return KindHoeheGrenze(m);
    return m.ClientHoehe - m.SteuerleisteHoehe - m.StatusleisteHoehe - 4;
}

KindFensterGroesse KindFensterStandard(int clientBreite, int clientHoehe, const QRect& monitor, KindFensterGroesse g)
{
    const int extraW = g.KindBreite - clientBreite + 4;
    const int extraH = g.KindHoehe - clientHoehe + 64;
    if (g.FensterBreite + extraW < monitor.width())
        g.FensterBreite = g.FensterBreite + 2 * extraW;
    if (g.FensterHoehe + 2 * extraH < monitor.height())
        g.FensterHoehe = g.FensterHoehe + 2 * extraH;
    g.KindBreite += extraW;
    g.KindHoehe += extraH;
    return g;
}

QRect StartFensterRechteck(int breite, int hoehe, int oben, int links, const QRect& aktuell,
                           const QRect& fensterMonitor, const std::vector<QRect>& monitore)
{
    const QRect& m = fensterMonitor;
    int defB = aktuell.width(), defH = aktuell.height(), defT = aktuell.top(), defL = aktuell.left();
    if (m.width() > 802) {
        defB = m.width() / 4 * 3;
        defH = m.height() / 4 * 3;
        defT = m.top() + (m.height() - defH - 30) / 2;
        defL = m.left() + (m.width() - defB) / 2;
    }
    int b = breite >= 0 ? breite : defB;
    int h = hoehe >= 0 ? hoehe : defH;
    if (m.width() > 802) {
        // a stored size with no stored place is centred as it is, not as the default size
        defT = m.top() + std::max(0, (m.height() - h - 30) / 2);
        defL = m.left() + std::max(0, (m.width() - b) / 2);
    }
    int t = oben != -1 ? oben : defT;
    int l = links != -1 ? links : defL;
    if (!monitore.empty()) {
        // The window must stay reachable: no top edge above or below every monitor and no left
        // edge outside the row of monitors (both axes are checked).
        int minOben = monitore.front().top(), maxUnten = monitore.front().bottom() + 1;
        int minLinks = monitore.front().left(), maxRechts = monitore.front().right() + 1;
        for (const QRect& r : monitore) {
            minOben = std::min(minOben, r.top());
            maxUnten = std::max(maxUnten, r.bottom() + 1);
            minLinks = std::min(minLinks, r.left());
            maxRechts = std::max(maxRechts, r.right() + 1);
        }
        if (t > maxUnten - 50 || t < minOben)
            t = m.top();
        if (l < minLinks || l > maxRechts - 50)
            l = m.left();
        // Monitors of different sizes leave gaps in that box: a corner in one of them goes
        // back to the window's monitor as well.
        if (MonitorMitPunkt(monitore, QPoint(l, t)) < 0) {
            l = m.left();
            t = m.top();
        }
    }
    // A stored size keeps the whole window on the monitor it starts on: no larger than its
    // free area and not reaching past its right or bottom edge (a size stored on a larger
    // screen, or with a panel that has grown since).
    if (breite < 0 && hoehe < 0)
        return {l, t, b, h};
    const int i = monitore.empty() ? -1 : MonitorMitPunkt(monitore, QPoint(l, t));
    QRect ziel = i >= 0 ? monitore[static_cast<std::size_t>(i)] : m;
    if (i >= 0 && ziel.intersects(m))
        ziel = ziel.intersected(m); // the window's own monitor: its free area
    if (ziel.isValid()) {
        b = std::min(b, ziel.width());
        h = std::min(h, ziel.height());
        l = std::max(ziel.left(), std::min(l, ziel.right() + 1 - b));
        t = std::max(ziel.top(), std::min(t, ziel.bottom() + 1 - h));
    }
    return {l, t, b, h};
}

Kommandozeile KommandozeileAuswerten(const QStringList& argumente)
{
    Kommandozeile k;
    if (argumente.isEmpty())
        return k;
    const QString& a = argumente.front();
    if (a == QStringLiteral("Minimize")) {
        k.Minimieren = true;
    } else if (a == QStringLiteral("Maximize")) {
        k.Maximieren = true;
    } else {
        QFileInfo info(a);
        if (info.isFile())
            k.StartDatei = info.absoluteFilePath();
        else if (info.isDir())
            k.StartOrdner = info.absoluteFilePath();
    }
    return k;
}

} // namespace veltocam::shell

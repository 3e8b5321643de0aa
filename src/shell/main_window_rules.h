#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

// Rules of the main window that need no window: caption, window-bar texts and visibility,
// the usable client size, the default child size and the start-up placement.
namespace veltocam::shell {

// "Velto" + eight blanks + long date + "    KW " + week digits (characters 4 and 5 of the
// "yy/ww" text) + two blanks.
QString TitelleistenText(const QString& titel, const QString& langesDatum, const QString& kalenderwoche,
                         const QString& wochenWort = QStringLiteral("KW"));

// The window-bar text of a child caption: from the blank of its first ": " on (the whole
// caption without one), at most 100 characters; longer than 30 gives 30 and " ...".
QString FensterleistenText(const QString& caption);

// The window bar shows when there is more than one button (or a counted window is no MDI
// child) and the client area is taller than the bar, 64 pixels and the default child height.
bool FensterleisteSichtbar(int knoepfe, bool fensterOhneMdi, int clientHoehe, int leistenHoehe,
                           int kindFensterHoehe);

// Heights of the main window's parts for the usable child height.
struct HauptFensterMasse {
    int ClientBreite = 0;
    int ClientHoehe = 0;
    int SteuerleisteHoehe = 0;  // the control bar with the tool buttons
    int FensterleisteHoehe = 0; // the window bar
    int StatusleisteHoehe = 0;
    bool FensterleisteSichtbar = false;
};

int MDIBreiteMax(const HauptFensterMasse& m);
// kinderVorhanden: at least one visible window with a Tag above 0 (its height is clamped by
// the caller).
int MDIHoeheMax(const HauptFensterMasse& m, bool kinderVorhanden, int kindFensterHoehe);
// True when a child window higher than the limit is to be shortened (hidden window bar case).
bool KindHoeheBegrenzen(const HauptFensterMasse& m, int kindFensterHoehe);
int KindHoeheGrenze(const HauptFensterMasse& m);

// The default child size after the main window's creation: extra = default - client + (4, 64)
// is added once to the defaults; the main window grows by it when the monitor allows.
struct KindFensterGroesse {
    int KindBreite = 790;
    int KindHoehe = 462;
    int FensterBreite = 802;
    int FensterHoehe = 572;
};
KindFensterGroesse KindFensterStandard(int clientBreite, int clientHoehe, const QRect& monitor,
                                       KindFensterGroesse start = {});

// Bounds of the main window at start from the saved values (absent values are -1): defaults
// on wide monitors are three quarters of the monitor, centred; then a window off the monitors
// is brought back to the edges of its monitor. Monitors in system order.
QRect StartFensterRechteck(int breite, int hoehe, int oben, int links, const QRect& aktuell,
                           const QRect& fensterMonitor, const std::vector<QRect>& monitore);

// The first command-line argument.
struct Kommandozeile {
    bool Minimieren = false;
    bool Maximieren = false;
    QString StartDatei;
    QString StartOrdner;
};
Kommandozeile KommandozeileAuswerten(const QStringList& argumente);

} // namespace veltocam::shell

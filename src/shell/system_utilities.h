#pragma once

// Shared routines on the system: version texts, special folders, desktop links and the
// rotated drawing of text.

#include <QStandardPaths>
#include <QString>

class QPainter;

namespace veltocam::shell {

// The name of the operating system ("Debian GNU/Linux 12 (bookworm)").
QString WindowsVersionText();
// "  Ver. " + kernel version + "  " + system version + "  " + BitVersionText().
QString WindowsVersionNummerText();
// "64 Bit" on a 64-bit system, else "32 Bit".
QString BitVersionText();

// The path of a special folder; empty when the system has none.
QString GetSpezialOrdner(QStandardPaths::StandardLocation ort);

// One desktop link (a freedesktop .desktop file).
struct TVerknuepfungInfo {
    QString LinkDateiName; // the .desktop file
    QString ZielPfad;      // the program or file started
    QString Argumente;     // further arguments, quoted where needed
    QString ArbeitsOrdner;
    QString Beschreibung;  // Comment
    QString Name;
    QString IconDatei;
    int IconIndex = 0;
};

// Reads the link named by LinkDateiName and fills the other fields; false when the file
// is missing or holds no application entry.
bool LeseVerknuepfung(TVerknuepfungInfo& info);
// Writes the link to LinkDateiName (temporary file and rename); false on failure.
bool SchreibeVerknuepfung(const TVerknuepfungInfo& info);

// Turns the painter's coordinates by the angle (degrees) so that text drawn at the origin
// runs rotated inside a width x height area: offset (width, 0) for 90, (width, height) for
// 180, (0, height) for 270, none for other angles. Nothing for 0.
void SetzeDrehung(QPainter& painter, int breite, int hoehe, double winkel);

} // namespace veltocam::shell

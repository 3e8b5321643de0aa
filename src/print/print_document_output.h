#pragma once

// The print document (canvas/print_document.h) on paper and in files without the set-up window:
// the page content it stands for, its fonts, the header values of the moment, and printing and
// exporting it. The set-up window prints through these too.

#include "print/canvas/print_document.h"
#include "print/page_export.h"
#include "print/page_output.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPrinter;

namespace veltocam::print {

QFont SchriftAus(const TDruckSchrift& S);
// The header line's thickness from its font (TDruckDokument::KopfZeileMm).
void MissKopfzeile(TDruckDokument& D);

// The placeholder values now: date, time, the document's file and folder, company, user and
// computer.
TKopfWerte KopfWerteJetzt(const std::string& Titel);

// The background picture of a file; empty for an empty name or a missing file. A file that is
// there but cannot be read throws.
QImage LadeHintergrundbild(const std::string& Datei);

// What the page shows of the document. Hintergrund is the loaded background picture.
TDruckInhalt DruckInhalt(const TDruckDokument& D, const TKopfWerte& Werte, double BildschirmDpi,
                         const QImage& Hintergrund);

// The printer set up for the page: paper size and orientation, full page, copies, collation,
// the job's name.
void RichteDruckerEin(QPrinter& Drucker, const TDruckDokument& D);

// Prints the document onto a printer (with a file name set: into that PDF); false when the
// printer could not be started.
bool DruckeDokument(QPrinter& Drucker, const TDruckDokument& D, TZeichnungsRenderer& Renderer);
bool DruckeDokumentAlsPdf(const QString& Datei, const TDruckDokument& D, TZeichnungsRenderer& Renderer);

// Exports the document into a file in the format Art.
TExportErgebnis ExportiereDokument(const TDruckDokument& D, TExportArt Art, const std::string& Name,
                                   TZeichnungsRenderer& Renderer);

} // namespace veltocam::print

#pragma once

// The laid-out page of the print set-up drawn onto a paint device: the printer, a PDF file, a
// page picture. One page at a time, in device pixels, from the page's numbers in millimetres:
// the text block (word-wrapped, running on over as many pages as it needs), or the printed part
// of the drawing rendered at the chosen output quality with the background picture laid over it
// by a logical AND, the frame, and the header line with its placeholders expanded for the page.

#include "print/canvas/page_layout.h"
#include "print/canvas/print_header.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextLayout;

namespace veltocam::drawing {
class TDxf;
}
namespace veltocam::drawing::render {
class TOffscreenKontext;
class TDxfZeichner;
}

namespace veltocam::print {

// Renders a drawing into a picture of a given size through the offscreen renderer.
class TZeichnungsRenderer {
public:
    TZeichnungsRenderer();
    ~TZeichnungsRenderer();
    TZeichnungsRenderer(const TZeichnungsRenderer&) = delete;
    TZeichnungsRenderer& operator=(const TZeichnungsRenderer&) = delete;
    // An empty picture when the renderer cannot draw (Fehler() says why).
    QImage Rendere(const std::shared_ptr<drawing::TDxf>& Bild, int Breite, int Hoehe);
    const QString& Fehler() const { return fehler_; }

private:
    std::shared_ptr<drawing::TDxf> bild_;
    std::unique_ptr<drawing::render::TOffscreenKontext> kontext_;
    std::unique_ptr<drawing::render::TDxfZeichner> zeichner_;
    QString fehler_;
};

// Everything a printed page shows.
struct TDruckInhalt {
    TDokArt Art = TDokArt::Text;
    TSeite Seite;
    TMmBox Dok;
    TKopfBox Kopf;
    // text
    QString Text;
    QFont TextSchrift{QStringLiteral("Courier New"), 8};
    Qt::Alignment TextAusrichtung = Qt::AlignLeft;
    double LaufweiteMm = 0; // extra space per character
    double LaufhoeheMm = 0; // extra space per line
    // header line
    bool KopfAktiv = true;
    QString KopfText;
    TKopfWerte KopfWerte;
    QFont KopfSchrift{QStringLiteral("Arial"), 8};
    Qt::Alignment KopfAusrichtung = Qt::AlignLeft;
    // picture
    std::shared_ptr<drawing::TDxf> Bild;
    int BildBreite = 0; // as shown (crossed for 90 and 270)
    int BildHoehe = 0;
    int Winkel = 0;
    int Qualitaet = 0;
    double BildschirmDpi = 96;
    bool Rahmen = false;
    QImage Hintergrund;
    bool HintergrundAktiv = false;
};

// The thickness of one line of a font in millimetres, the same on every device.
double SchriftZeileMm(const QFont& Schrift);

// The text block laid out for a device: its lines split into pages.
class TTextSatz {
public:
    TTextSatz(const TDruckInhalt& I, QPaintDevice* Geraet, double PxProMmX, double PxProMmY);
    ~TTextSatz();
    int Seiten() const { return static_cast<int>(seiten_.size()); }
    void Zeichne(QPainter& P, int Seite) const;

private:
    struct Zeile;
    std::vector<std::vector<Zeile>> seiten_;
    std::vector<std::unique_ptr<QTextLayout>> absaetze_;
};

// Where the page goes: the printer (the picture's own pixels with "Automatisch"), a preview on
// the screen, or a file.
enum class TDruckZiel { Drucker, Vorschau, Datei };

// Draws page Seite (1-based) onto a painter whose device has PxProMmX x PxProMmY pixels per
// millimetre and whose origin is the paper's top left corner. Satz is the text laid out for
// that device (texts only).
void ZeichneDruckSeite(QPainter& P, double PxProMmX, double PxProMmY, const TDruckInhalt& I, const TTextSatz* Satz,
                       int Seite, TDruckZiel Ziel, TZeichnungsRenderer& Renderer);

// The header line of page Seite, one line of its font thick, turned as set.
void ZeichneKopfzeile(QPainter& P, double PxProMmX, double PxProMmY, const TDruckInhalt& I, int Seite);

// The printed part of the picture with its background as a picture (also for the tests).
QImage DruckBild(const TDruckInhalt& I, double PxProMmX, double PxProMmY, TDruckZiel Ziel,
                 TZeichnungsRenderer& Renderer);

} // namespace veltocam::print

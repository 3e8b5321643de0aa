#pragma once

// The print set-up's document without widgets: the page (paper, margins, printer geometry), the
// document box with its zoom and sticky alignments, the header line, the text format, the
// picture or the text with its angle, and the preset in use. The set-up window shows and edits
// it; the output side (page_output.h) prints and exports it without the window. Texts are UTF-8.

#include "print/canvas/page_layout.h"
#include "print/canvas/print_header.h"
#include "print/canvas/print_presets.h"

#include <memory>
#include <string>

namespace veltocam::drawing {
class TDxf;
}

namespace veltocam::print {

// The alignment commands of the page: "Zentrieren in breite", "Zentrieren in Höhe",
// "Zentrieren", "Linksbündig", "Rechtsbündig", "Oben bündig", "Unten bündig".
enum class TAusrichten { ZentrierenX = 1, ZentrierenY, Zentrieren, Links, Rechts, Oben, Unten };

struct TDruckDokument {
    // What is printed.
    TDokArt Art = TDokArt::Text;
    std::string Text;
    std::shared_ptr<drawing::TDxf> Bild;
    int BildBreite = 0; // the picture's pixels at zoom 100, crossed for 90 and 270 degrees
    int BildHoehe = 0;
    int Winkel = 0;     // 0, 90, 180, 270
    std::string Titel = "Datei"; // the document's file, as the group box shows it

    // The page and the box.
    TSeite Seite;
    TDruckerGeometrie Geo;
    TMmBox Dok;
    TAusrichtungen Ausr{true};
    double Zoom = 100;
    double Ratio = 1;
    bool Seitenverhaeltnis = false;
    TLage Lage = TLage::Auto;
    int Kopien = 1;
    bool Sortieren = true;

    // Text format.
    TDruckSchrift TextSchrift;
    int TextAusrichtung = 0; // 0 left, 1 centre, 2 right
    int Laufweite = 0;       // 0.1 mm per character
    int Laufhoehe = 0;       // 0.1 mm per line

    // Header line.
    TKopfBox Kopf;
    bool KopfAktiv = true;
    std::string KopfText = KopfzeileVorgabe;
    TDruckSchrift KopfSchrift{"Arial"};
    int KopfAusrichtung = 0;
    int KopfDrehen = 0;      // entry of "Drehen in °": 0, 90, 180, 270
    double KopfZeileMm = 3;  // one line of the header font; the output side measures it

    // Picture output.
    bool Rahmen = false;
    bool Optimiert = true;   // "Bild Optimiert"
    int Qualitaet = 0;       // "Ausgabequalität"
    bool HintergrundAktiv = false;
    std::string Hintergrundbild;

    std::string Voreinstellung = VoreinstellungAutomatisch;

    // Start values: the paper as it is, 10 mm margins, the box filling the printable area and
    // the header line above the top margin.
    void Anfang();
    // A text or a picture to print; the picture's own size in pixels at zoom 100.
    void SetzeText(std::string T);
    void SetzeBild(std::shared_ptr<drawing::TDxf> B, int Breite, int Hoehe, int Drehwinkel = 0);

    // After a change of page, margins or box: the sticky alignments again (when ausrichten),
    // the header line sized, and the zoom read back from the box.
    void NachAenderung(bool Ausrichten = true);
    void Ausrichten(TAusrichten Wie);
    void ZoomSchritt(bool Rein);
    void SetzeZoomWert(double Z);
    void ZoomMaxZentrieren();
    // "1:1": the drawing at its real size (drawing units are millimetres).
    void EinsZuEinsAnsicht(double AusdehnungX, double AusdehnungY);
    void Drehen(bool Links);
    void SetzeRandWert(TRand Rand, double Wert);
    void SetzePosition(bool Waagrecht, double Wert);  // "Links"/"Oben" of the document box
    void SetzeGroesse(bool Breite, double Wert);      // its width or height
    // "Links" and "Oben" of the header line.
    void SetzeKopfPosition(double Links, double Oben);
    void SetzeKopfDrehen(int Eintrag);
    // The page turns between portrait and landscape when the wanted orientation differs.
    bool SetzeLage(TLage L);

    // The preset of what is set now; the printer's part (name, paper code, bin) is the caller's.
    TDruckVoreinstellung AlsVoreinstellung() const;
    // Applies a preset's margins, text format, header line and document keys on the page as it
    // is (the caller has chosen printer, paper and orientation before).
    void WendeAn(const TDruckVoreinstellung& V);
    // What a preset falls back to for the keys whose default is "as it is now".
    TVoreinstellungsStand Stand(const std::string& SystemDrucker) const;
};

} // namespace veltocam::print

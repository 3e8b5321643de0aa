#pragma once

// The settings the tool-path engine reads. The contour window fills this record from its
// controls before it calls the engine; every field carries the name of the control it comes
// from and the value the window's design gives before any settings are read.

#include <cstdint>

#include "drawing/records.h"

namespace veltocam::toolpath {

using drawing::Extended;

struct TKonturEinstellungen {
    // Index of the current level (SpinButtonAktEbene.Tag), negative when there is none.
    int SpinButtonAktEbene = -1;

    // Lead moves, percent of the tool diameter unless stated otherwise.
    Extended ZEditBEinAbR = 10.0;          // "Einschwenkabstand Bo/Gerade"
    Extended ZEditBEinAbX = 20.0;          // "Einschwenkabstand Gerade X"
    Extended ZEditBEinAbY = 5.0;           // "Einschwenkabstand Gerade Y"
    Extended ZEditBEinAbREngMM = 0.20;     // "Einschwenkabstand Gerade+Bo", millimetres
    Extended ZEditBWinkelBogenEinAus = 90.0; // "Winkel Einschwenkbogen", degrees
    Extended ZEditBEinHelix = 18.0;        // "Eintauchradius Helix"
    Extended ZEditSHelixR = 8.0;           // helix radius of new selections

    // Contour offsets of the roughing, finishing and deburring tool of new selections (mm).
    Extended ZEditSO1 = 0.0;
    Extended ZEditSO2 = 0.0;
    Extended ZEditSO3 = 0.0;

    std::uint8_t ComboBoxSSV = 0;          // lead-in method of new selections (0..3)
    std::uint8_t ComboBoxSEV = 0;          // plunge method of new selections (0..6)
    int ComboBoxBMFunktionen = 0;          // 0 "Keine", 1 "Mach3 Steuerung", 2 "Hurco HD3", 3 "Nur X und Y Achse"

    bool CheckBoxStufen = false;           // "Geraden und Bögen in Stufen"
    Extended ZEditStufenLaenge = 1.0;      // "Max. Stufenlänge", mm
    bool CheckBoxSOTI = true;              // "Satzoptimierung Taschen/Insel"
    Extended ZEditBWPruefOffset = 0.0;     // "Kontur W-Durchmesser Prüfung", -1 switches it off
    Extended ZEditBKonturSLaenge = 0.10;   // "Kontur Selektion min. Länge", mm
    Extended ZEditPlattenStearke = 0.0;    // plate thickness, mm
    Extended ZEditSichererZOffset = 0.0;   // safe-Z offset above the plate, mm
    Extended ZEditSchnittbreite = 50.0;    // cut width of new pocket selections, percent
    bool CheckBoxFreiraumenEinzelb = false; // confirm each pocket pass
    bool PanelSelectFreieKontur = false;   // the free-contour panel is visible (no stair steps)
};

} // namespace veltocam::toolpath

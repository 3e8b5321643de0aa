#pragma once

// Engraving items: the tagged parameter text that holds every setting of one engraved text,
// the page values it is written from and read back into, the groove width of the engraving
// tool, and the stroke builder that turns a text into line elements of a single-line (or any
// TrueType) font, placed, mirrored, rotated and optionally merged into arcs.

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/records.h"
#include "drawing/ttf_strokes.h"
#include "toolpath/engine_interfaces.h"

namespace veltocam::nc {

using drawing::Extended;

// The font of a new item.
inline constexpr const char* BeschriftungStandardSchrift = "Tamo-SingleLineSmall";

// The tags of the parameter text in their order; the first value has no tag before it.
namespace beschriftung_tag {
inline constexpr const char* BV = " #BV:";
inline constexpr const char* ZA = " #ZA:";
inline constexpr const char* QA = " #QA:";
inline constexpr const char* LD = " #LD:";
inline constexpr const char* SA = " #SA:";
inline constexpr const char* PL = " #PL:";
inline constexpr const char* PO = " #PO:";
inline constexpr const char* ST = " #ST:";
inline constexpr const char* RZ = " #RZ:";
inline constexpr const char* V1 = " #V1:";
inline constexpr const char* V2 = " #V2:";
inline constexpr const char* RO = " #RO:";
inline constexpr const char* BI = " #BI:";
inline constexpr const char* ZO = " #ZO:";
inline constexpr const char* XX = " #XX:";
} // namespace beschriftung_tag

// The fields of the engraving page an item is written from (the numbers as the controls hold
// them; the edits show two decimals).
struct TBeschriftungsSeite {
    std::string EditZText;
    Extended ZEditZSH = 4;      // "Schrifthöhe"
    int SpinEditZBV = 0;        // "Breitenverhältnis" in %
    int SpinEditZZA = 0;        // "Zeichenzwischenabstand" in %
    int SpinEditZQ = 2;         // "Qualität"
    Extended ZEditZLD = 0;      // "Liniendicke" (computed)
    std::string Schriftart = BeschriftungStandardSchrift;
    bool Kursiv = false, Fett = false;
    bool CheckBoxSpiegeln = false;       // "Spiegeln"
    bool CheckBoxSchriftinBoegen = true; // "In Bögen ausgeben"
    Extended ZEditZLinks = 0;   // left edge X
    Extended ZEditZOben = 0;    // lower edge of the first line (the tag holds it plus the height)
    Extended ZEditTRueckzug = 1; // "Rückzug Z"
    Extended ZEditTWinkel = 0;  // "Winkel"
    Extended ZEditTOffset = 0;  // "Offset Z"
};

// The engraving tool's table texts that go into the parameter text (empty without a tool).
struct TBeschriftungsWerkzeugTexte {
    std::string Zustelltiefe, Eintauchvorschub, Fraesvorschub;
};

// The values of a parameter text as read (unreadable numbers and missing tags give 0).
struct TBeschriftungsWerte {
    Extended Schrifthoehe = 0;
    int Breitenverhaeltnis = 0, Zeichenabstand = 0, Qualitaet = 0;
    Extended Liniendicke = 0;
    std::string SchriftFeld; // the whole font field (name and style words)
    std::string Schriftart;
    bool Kursiv = false, Fett = false, Spiegeln = false, InBoegen = false;
    Extended Links = 0, Oben = 0;
    std::string Zustelltiefe;
    Extended Rueckzug = 0;
    std::string Eintauchvorschub, Fraesvorschub;
    Extended Winkel = 0;
    std::string BI;
    Extended OffsetZ = 0;
};

// Cuts the text before the first occurrence of the tag (case-sensitive) into Wert and drops
// everything up to the end of the tag from Text. A missing tag gives an empty value and
// leaves the text as it was.
void GetTextBisTrennzeichen(const std::string& Tag, std::string& Text, std::string& Wert);

// The parameter text of the page (the tool texts for #ST, #V1 and #V2).
std::string BeschriftungsParameter(const TBeschriftungsSeite& Seite, const TBeschriftungsWerkzeugTexte& Werkzeug);
TBeschriftungsWerte LiesBeschriftungsParameter(const std::string& Parameter);
// Fills the page fields that a parameter text carries (the text of the item is set apart).
void SeiteAusParameter(const std::string& Parameter, TBeschriftungsSeite& Seite);

// Width of the groove a ball-end engraving tool of the table cuts at its infeed depth; 0
// without a tool or with unusable values.
Extended GetBeschriftungBreite(const toolpath::IWerkzeugTabelle* Werkzeuge, const std::string& Werkzeug);

// The strokes of one text as line elements (kind line, Typ 1, LinienBreite = the line width).
struct TBeschriftungsStriche {
    drawing::TEntityListe Elemente;
    Extended MX = 0, MY = 0; // extent of the stroke starts in screen units (before scaling)
    int Eilgaenge = 0;       // pen lifts between outline pieces
};

// Builds the strokes of Text with the values of a parameter text at the left and top edge
// (Links, Oben): line width E (> 0), screen scale S (mm per pixel). Mirror, rotation and the
// arc merge follow the values.
TBeschriftungsStriche BaueBeschriftungsStriche(const std::string& Text, const TBeschriftungsWerte& P, Extended E,
                                               Extended S, Extended Links, Extended Oben,
                                               drawing::TTTFToVectorConverter& Konverter);

// Removes strokes that repeat an earlier one (same or swapped end points, each coordinate
// within Toleranz); the later copy goes.
void EntferneDoppelteStriche(std::vector<drawing::TStroke>& Striche, Extended Toleranz = 0.02L);

} // namespace veltocam::nc

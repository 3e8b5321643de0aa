#pragma once

// The report about a freshly loaded drawing (what the reader found, grouped by kind, radius and
// height, its dimensions, centre marks and dowels) and the zero-point candidates the user may
// choose from, with the automatic choice of the variant applied. No widgets: the contour
// window shows the lines in its DXF page and the candidates in its choice list.

#include <string>
#include <vector>

#include "drawing/records.h"
#include "drawing/tdxf.h"

namespace veltocam::contour {

// Items of the automatic zero-point choice (the index is the stored value).
namespace nullpunkt_auto {
inline constexpr int Keine = 0;
inline constexpr int DowelOderGroesster = 1;
inline constexpr int Dowel = 2;
inline constexpr int KleinsterKreis = 3;
inline constexpr int GroessterKreis = 4;
inline constexpr int LinksUnten = 5;
inline constexpr int LinksOben = 6;
inline constexpr int RechtsUnten = 7;
inline constexpr int RechtsOben = 8;
} // namespace nullpunkt_auto

struct TDxfInfoEingabe {
    std::string DateiName;        // full name of the loaded file
    int AutoErkennung = 0;        // automatic zero-point choice of the variant
    bool OffsetAusSEL = false;    // the offsets came from a project file
    drawing::Extended FeldX = 0;  // the offset fields before the report
    drawing::Extended FeldY = 0;
    drawing::Extended FeldZ = 0;
};

struct TDxfInfo {
    std::string Bericht;                  // the report, every line ending in '\n'
    std::vector<std::string> Kandidaten;  // zero-point candidates in list order
    int AuswahlIndex = 0;                 // the selected candidate
    bool DowelSymbolErkannt = false;
    bool CentermarkSymbolErkannt = false;
    drawing::Extended OffsetX = 0;        // the offset fields after the report
    drawing::Extended OffsetY = 0;
    drawing::Extended OffsetZ = 0;
};

// One candidate entry: the label padded to 13 characters, ": X=", X, " Y=", Y (4 decimals).
std::string NullpunktEintrag(const std::string& Bezeichnung, drawing::Extended X, drawing::Extended Y);

// Builds the report and the candidates of the drawing. Dowel circles found in blocks named
// "...DOWELSYMBOL..." are added to DowelListe when it is empty; circles of the drawing equal to
// a dowel circle get the dowel colour. The drawing's extents are recomputed and its zero point
// is set to the resulting offsets.
TDxfInfo SetzeDXFInfo(drawing::TDxf& Zeichnung, drawing::TEntityListe& DowelListe,
                      const TDxfInfoEingabe& Eingabe);

// X and Y of a candidate entry; false when the text holds no "X=" and "Y=" numbers.
bool NullpunktAusEintrag(const std::string& Eintrag, drawing::Extended& X, drawing::Extended& Y);

} // namespace veltocam::contour

#pragma once

// New geometry of the object tools: a regular polygon (or rectangle) of lines with optionally
// rounded corners, and an ellipse or elliptic arc made of arcs or lines.

#include "drawing/records.h"

#include <cstdint>

namespace veltocam::contour {

using drawing::Extended;

struct TNEckEingaben {
    int Anzahl = 4;
    Extended Seite1 = 40;
    Extended Seite2 = 40; // used only for four corners
    bool Mittelpunkt = false; // (X, Y) is the centre, else the first corner
    Extended X = 0; // with the zero offset already added
    Extended Y = 0;
    Extended StartWinkel = 0;
    Extended Radius = 0; // corner rounding, 0 none
    bool Linksrum = true;
};

// Values each line takes when the polygon goes into a free contour.
struct TKonturLinienWerte {
    drawing::CNCEntityType Typ = 0;
    std::uint8_t EinstiegTyp = 0;
    std::int32_t Marke = 0; // the first line's value; the others take its absolute value
};

// The polygon's lines (rounded when Radius > 0); empty when fewer than 3 corners or a side
// length is not positive. With Kontur the lines carry the free contour's values.
drawing::TEntityListe ErstelleNEck(const TNEckEingaben& E, const TKonturLinienWerte* Kontur = nullptr);

// The start angle after "Linksrum" was switched, so that the polygon keeps its place.
Extended NEckStartWinkelNachRichtungswechsel(Extended StartWinkel, int Anzahl, bool LinksrumJetzt) noexcept;

// Rounds the corners between consecutive lines (the list taken as closed) with radius R where
// both tangent points lie on their lines, then drops every line shorter than 0.05.
void RundeEckenEntryList(drawing::TEntityListe& Liste, Extended R);

// Free contour: the target list is rebuilt from its backup and the new elements are inserted
// at Index (clamped to the list).
void FuegeInZielListeEin(drawing::TEntityListe& Ziel, const drawing::TEntityListe& Sicherung, int Index,
                         drawing::TEntityListe&& Neu);

struct TEllipseEingaben {
    Extended Hauptachse = 40;
    Extended Nebenachse = 20;
    bool Mittelpunkt = false; // (X, Y) is the centre, else where the first element starts
    Extended X = 0; // with the zero offset already added
    Extended Y = 0;
    Extended StartWinkel = 0;
    Extended EndeWinkel = 360;
    Extended Drehung = 0;
    Extended MinSehnenhoehe = 0.05L;
    int MaxElemente = 50;
    bool Bogen = true;
    bool Linksrum = true;
};

// Fills Liste with the ellipse; false (and nothing added) when an axis is not positive.
bool ErstelleEllipse(const TEllipseEingaben& E, drawing::TEntityListe& Liste);

// The arrow buttons of the angle edits: +-90 for the polygon's start angle, +-45 for the
// ellipse's start angle and rotation (360 or more becomes 0) and for its end angle (0 or less
// becomes 360).
Extended NEckWinkelSchritt(Extended W, bool Hoch) noexcept;
Extended EllipseStartWinkelSchritt(Extended W, bool Hoch) noexcept;
Extended EllipseEndeWinkelSchritt(Extended W, bool Hoch) noexcept;

} // namespace veltocam::contour

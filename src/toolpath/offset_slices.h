#pragma once

// A second way to the offset contour of a closed chain of lines and arcs, by cutting instead of
// walking. Every element's offset (an arc whose offset radius turns negative runs on the far side
// of its centre) and a round arc about every outer corner are cut wherever they cross each other;
// the pieces that keep the full distance from the contour along their whole length (measured
// exactly, piece against piece) are kept and chained into closed loops. Each loop bounds one region that a tool of radius A fits into; the
// offset walk checks its own result against these loops and takes them where it went wrong
// (offset_contour.cpp). Internal to the offset engine.

#include <cstdint>
#include <vector>

#include "drawing/records.h"
#include "toolpath/contour_index.h"
#include "toolpath/element_points.h"

namespace veltocam::toolpath::detail {

// A piece in double precision, for quick screening of distances.
struct TPunktD {
    double X = 0;
    double Y = 0;
};
struct TStueckD {
    bool Bogen = false;
    TPunktD A;
    TPunktD B;
    TPunktD M;
    double R = 0;
    double Sweep = 0;
    double Groesse = 0; // the largest coordinate or radius met: the scale of the rounding
};

// One line or arc piece in traversal order; an arc is given by centre, radius, start angle and a
// signed sweep (radians, positive counter-clockwise).
struct TOffsetStueck {
    bool Bogen = false;
    TPunkt2 A;
    TPunkt2 B;
    TPunkt2 M;
    Extended R = 0;
    Extended W0 = 0;
    Extended Sweep = 0;
    int Quelle = -1;    // contour element it comes from (a corner arc: the element ending at the corner)
    bool Eck = false;   // round arc about a contour corner
    bool Scharf = false; // the offsets meet here at the crossing of their extensions (a sharp corner)
    int Roh = -1;       // the uncut piece it is part of
    Extended T0 = 0;    // range within the uncut piece
    Extended T1 = 1;
};

TPunkt2 StueckPunkt(const TOffsetStueck& S, Extended T);
// The unit tangent in traversal direction at parameter T.
TPunkt2 StueckTangente(const TOffsetStueck& S, Extended T);
Extended StueckLaenge(const TOffsetStueck& S);
Extended AbstandZuStueck(const TPunkt2& P, const TOffsetStueck& S, TPunkt2* Fuss = nullptr);
// The exact least distance between two pieces (0 where they cross or touch).
Extended AbstandStueckZuStueck(const TOffsetStueck& S1, const TOffsetStueck& S2);
// The crossings of the full lines or circles of two pieces: 0, 1 (touching) or 2.
int TraegerSchnitt(const TOffsetStueck& S1, const TOffsetStueck& S2, TPunkt2 (&P)[2]);
// The piece of a line or arc element in its traversal direction; false for other kinds.
bool StueckAusElement(const drawing::TIntDxfEntity& E, TOffsetStueck& S);
// Signed area of a closed chain of pieces (positive counter-clockwise).
Extended StueckFlaeche(const std::vector<TOffsetStueck>& Kette);
// A closed chain that crosses or touches itself away from the common points of neighbours.
bool KetteKreuztSich(const std::vector<TOffsetStueck>& Kette);
// The lower left corner of the exact box of a chain of pieces.
void SchleifenEcke(const std::vector<TOffsetStueck>& Kette, Extended& MinX, Extended& MinY);

// Distances of points from a chain of pieces, through a raster over the chain's elements.
class TStueckAbstand {
public:
    // Raster, when given, must be built over the same list (or a copy of it in the same order);
    // it is then used instead of a raster of its own and must outlive this object.
    explicit TStueckAbstand(const drawing::TEntityListe& Kette, const TKonturRaster* Raster = nullptr);
    TStueckAbstand(const TStueckAbstand&) = delete; // it may point at its own raster
    TStueckAbstand& operator=(const TStueckAbstand&) = delete;
    // The distance to the nearest piece within Reichweite, or Reichweite + 1 when none is nearer;
    // Ecke tells whether the nearest point is an end of its piece.
    Extended Abstand(const TPunkt2& P, Extended Reichweite, bool* Ecke = nullptr) const;
    // How many pieces come nearer to P than Grenze.
    int AnzahlNaeher(const TPunkt2& P, Extended Grenze) const;
    // The same among gathered pieces (gathered with a Rand of at least Grenze about P).
    int AnzahlNaeherUnter(const TPunkt2& P, const std::vector<int>& Kandidaten, Extended Grenze) const;
    // The pieces whose box comes within Rand of the box (for many points in it at once).
    void Sammle(const TKonturBox& Box, Extended Rand, std::vector<int>& Kandidaten) const;
    // The pieces whose box comes within Rand of the exact box of S.
    void SammleUm(const TOffsetStueck& S, Extended Rand, std::vector<int>& Kandidaten) const;
    // Abstand among gathered pieces: the same answer for any point of the box as long as
    // Reichweite is not above the Rand they were gathered with (beyond Reichweite only some value
    // above it).
    Extended AbstandUnter(const TPunkt2& P, const std::vector<int>& Kandidaten, Extended Reichweite,
                          bool* Ecke = nullptr) const;
    // Whether some piece of the chain comes nearer than Grenze to any point of S (exact: ends,
    // corners and the interior of S included).
    bool StueckNaeher(const TOffsetStueck& S, Extended Grenze) const;
    // The least distance of S from the chain when it is below Reichweite, else Reichweite.
    Extended StueckAbstand(const TOffsetStueck& S, Extended Reichweite) const;
    // Whether that least distance lies within [Unten, Oben] (the same answer as StueckAbstand with
    // any Reichweite above Oben), screened in double precision where that is clear of both bounds.
    // Kandidaten, when given, must hold the pieces gathered about S with a Rand of at least
    // Oben + 0.01.
    bool StueckAbstandZwischen(const TOffsetStueck& S, Extended Unten, Extended Oben,
                               const std::vector<int>* Kandidaten = nullptr) const;
    const std::vector<TOffsetStueck>& Stuecke() const { return stuecke_; }
    bool Vollstaendig() const { return vollstaendig_; }

private:
    std::vector<TOffsetStueck> stuecke_;
    std::vector<TKonturBox> boxen_; // exact box of each piece
    TKonturRaster eigenes_;
    const TKonturRaster* raster_ = &eigenes_;
    bool vollstaendig_ = true; // every element is a line or an arc
    mutable std::vector<int> kandidaten_;
    mutable std::vector<TStueckD> stueckeD_; // double copies for screening, made when first needed
};

struct TZerlegteOffsets {
    bool Berechnet = false; // false: contour of other kinds, crossing itself, or loops not closed
    std::vector<std::vector<TOffsetStueck>> Schleifen;
    std::vector<Extended> Flaechen; // signed area of each loop
    Extended KonturFlaeche = 0;
};

// The loops of the offset at distance A on side Seite (2 right) of the closed contour. Mode 0
// makes every outer corner sharp, other modes only those that turn by up to 10 degrees; a corner
// stays round where its sharp extension would come nearer to the contour than A.
TZerlegteOffsets ZerlegeOffset(const drawing::TEntityListe& Kontur, const TStueckAbstand& Abstand, Extended A,
                               std::uint8_t Seite, std::uint8_t Modus);

// The loop as tool-path elements: copies of the contour elements they come from with new geometry,
// in the G40 form, corner arcs flagged.
drawing::TEntityListePtr SchleifeAlsListe(const std::vector<TOffsetStueck>& Schleife, const drawing::TEntityListe& Kontur);
// The stretch of the contour a loop comes from, cut where the loop's first and last pieces begin
// and end; empty when the loop draws on every element.
drawing::TEntityListePtr SchleifenStrecke(const std::vector<TOffsetStueck>& Schleife, const drawing::TEntityListe& Kontur);

} // namespace veltocam::toolpath::detail

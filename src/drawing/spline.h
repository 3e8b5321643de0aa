#pragma once

// B-spline and NURBS curves of DXF SPLINE entities, and their reduction to arcs and lines.

#include "drawing/element_geometry.h"
#include "drawing/records.h"

#include <stdexcept>
#include <vector>

namespace veltocam::drawing {

// Misuse of the curve classes (bad index, degree, point count or knot order).
class TsdSplineFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parameter axis of a curve.
class TsdBSplineAxis {
public:
    virtual ~TsdBSplineAxis() = default;
    std::int32_t Ordnung = 2; // degree + 1
    std::int32_t N = 1;       // index of the last control point
    bool Gueltig = false;
    std::vector<Extended> Knoten = std::vector<Extended>(4, 0);

    Extended GetKnoten(std::int32_t i) const;
    void SetzeKnoten(std::int32_t i, Extended Wert);
    void SetzeGrad(std::int32_t D);
    void SetzeN(std::int32_t n);
    void GleichmaessigeKnoten();
    virtual void Pruefe();
    virtual Extended Basis(std::int32_t i, Extended t);
    std::int32_t SucheSpanne(Extended& t) const;

private:
    Extended BasisRekursiv(std::int32_t i, std::int32_t k, Extended t) const;
};

// A B-spline curve in space.
class TsdBSpline3D {
public:
    TsdBSpline3D();
    virtual ~TsdBSpline3D() = default;
    TsdBSplineAxis Achse;
    std::vector<TPunkt3D> Punkte;

    std::int32_t GetN() const { return Achse.N; }
    void SetzeN(std::int32_t n);
    void SetzeGrad(std::int32_t D) { Achse.SetzeGrad(D); }
    void SetzePunkt(std::int32_t i, const TPunkt3D& P) { Punkte[static_cast<std::size_t>(i)] = P; }
    virtual void SetzePunktAnzahl(std::size_t n) { Punkte.resize(n); }
    virtual void Auswerten(TPunkt3D& P, Extended t);

protected:
    void AuswertenMit(TPunkt3D& P, Extended t, const std::vector<Extended>* Gewichte);
};

// A rational B-spline.
class TsdNurbs3D : public TsdBSpline3D {
public:
    bool OhneGewichte = false;
    std::vector<Extended> Gewichte;
    void SetzeGewicht(std::int32_t i, Extended w) { Gewichte[static_cast<std::size_t>(i)] = w; }
    void SetzePunktAnzahl(std::size_t n) override;
    void Auswerten(TPunkt3D& P, Extended t) override;
    virtual void AuswertenRational(TPunkt3D& P, Extended t);
};

// What the reader collected of one SPLINE.
struct TSplineDaten {
    std::vector<TPunkt3D> Kontrollpunkte;
    std::vector<Extended> Knoten;
    std::vector<Extended> Gewichte;
    std::int32_t Grad = 1;
    std::int32_t Flags = 0;
};

// The beep of a failed spline conversion; the desktop program installs the system beep.
void SetzeSplineFehlerTon(TSignalton Ton) noexcept;
// Reports a spline that could not be converted (the beep above).
void MeldeSplineFehler() noexcept;

// The curve through the fit points of a SPLINE that gives no control points, as CAD programs
// build it: a cubic (whatever degree the file names) with chord-length parameters as its inner knots, leaving and reaching its ends along the given
// tangents (any length, not zero) or, where one is missing, along the direction estimated from
// the points nearest that end; the tangents' size is the total chord length. A closed curve of
// three or more points runs on through its first point and leaves it the way it arrives there.
// Consecutive equal fit points count once; two points without a tangent give a line. False
// (Ergebnis untouched) when fewer than two distinct points remain or the system has no solution.
bool SplineDurchFitpunkte(const std::vector<TPunkt3D>& Fitpunkte, const TPunkt3D* StartTangente,
                          const TPunkt3D* EndTangente, bool Geschlossen, TSplineDaten& Ergebnis);

// Converts one SPLINE into arcs and lines appended to Ziel; the pieces take layer, colour, line
// type and Merkmal of the template. Errors of the curve end the conversion (pieces made so far
// stay) with the system beep.
void SplineAbschliessen(TEntityListe& Ziel, const TSplineDaten& Daten, const TIntDxfEntity& Vorlage);

// Turns the span A, B, C into pieces appended to Ziel from index Anfang on (the pieces of this
// spline), merging with the previous piece where it continues it.
void SplineSpanneZuBoegen(TEntityListe& Ziel, std::size_t Anfang, const TPunkt3D& A, const TPunkt3D& B,
                          const TPunkt3D& C, const TIntDxfEntity& Vorlage, Extended BogenZ);

} // namespace veltocam::drawing

#pragma once

// Traversal-ordered views of one element (start and end points, directions, depths) with their
// setters, the arc constructions that keep arcs consistent when their end points move, the
// parallels of a single element, the joint point of two elements, splitting an element and the
// corner test of the offset engine. Start and end always follow the element's Richtung.
// Kinds outside 0..4 leave the outputs untouched. Nothing here throws.

#include "drawing/records.h"

#include <cstdint>
#include <memory>

namespace veltocam::drawing {

void EntityStartPunkt(const TIntDxfEntity& E, Extended& X, Extended& Y) noexcept;
void EntityEndPunkt(const TIntDxfEntity& E, Extended& X, Extended& Y) noexcept;
void EntityMittelPunkt(const TIntDxfEntity& E, Extended& X, Extended& Y) noexcept;
// Line: direction of travel; arc: angular position of the start point.
void EntityWinkelStart(const TIntDxfEntity& E, Extended& W) noexcept;
// Line: direction from the end point back to the start point; arc: angular position of the end.
void EntityWinkelEnde(const TIntDxfEntity& E, Extended& W) noexcept;
void EntityStartZ(const TIntDxfEntity& E, Extended& Z) noexcept;
void EntityEndZ(const TIntDxfEntity& E, Extended& Z) noexcept;
void SetzeEntityStartZ(TIntDxfEntity& E, Extended Z) noexcept;
void SetzeEntityEndZ(TIntDxfEntity& E, Extended Z) noexcept;

void SetzeEntityStartPunkt(TIntDxfEntity& E, Extended X, Extended Y) noexcept;
void SetzeEntityEndPunkt(TIntDxfEntity& E, Extended X, Extended Y) noexcept;
void SetzeEntityWinkelStart(TIntDxfEntity& E, Extended W) noexcept;
void SetzeEntityWinkelEnde(TIntDxfEntity& E, Extended W) noexcept;

// The system beep sounded by the point moves below when a radius had to be raised. The
// desktop program installs its beep here; without one nothing sounds.
using TSignalton = void (*)();
void SetzeSignalton(TSignalton Ton) noexcept;

void VerschiebeEntityStartPunkt(TIntDxfEntity& E, bool MitTon, Extended X, Extended Y) noexcept;
void VerschiebeEntityEndPunkt(TIntDxfEntity& E, bool MitTon, Extended X, Extended Y) noexcept;
void SetzeTextLaenge(TIntDxfEntity& E, Extended L) noexcept;
void SetzeTextLaengeMitBreitenfaktor(TIntDxfEntity& E, Extended L) noexcept;
// Richtung 1 <-> 3 and 2 <-> 4; the geometry is not touched.
TIntDxfEntity& RichtungUmkehren(TIntDxfEntity& E) noexcept;
bool PruefeBogenRichtung(const TIntDxfEntity& E, std::uint8_t Richtung) noexcept;

void KorrigiereMittelpunktNaechster(Extended& R, Extended& MX, Extended& MY, Extended X1,
                                    Extended Y1, Extended X2, Extended Y2) noexcept;
void KorrigiereMittelpunktSeite(Extended& R, Extended& MX, Extended& MY, Extended X1, Extended Y1,
                                Extended X2, Extended Y2, Extended X3, Extended Y3, Extended X4,
                                Extended Y4) noexcept;
// Puts an arc through the new end point (X1, Y1) and the new start point (X2, Y2); false when E
// is no arc or the arc would turn into its complement (the arc is then left as it was).
bool SetzeBogenEndpunkte(TIntDxfEntity& E, Extended X1, Extended Y1, Extended X2,
                         Extended Y2) noexcept;
bool MittelpunktAusRadius(Extended& R, Extended& MX, Extended& MY, Extended X1, Extended Y1,
                          Extended X2, Extended Y2) noexcept;
bool MittelpunktAusRadiusUndRichtung(std::uint8_t Richtung, Extended& R, Extended& MX,
                                     Extended& MY, Extended X1, Extended Y1, Extended X2,
                                     Extended Y2) noexcept;
bool MittelpunktAusOeffnungswinkel(Extended& R, Extended& MX, Extended& MY, Extended X1,
                                   Extended Y1, Extended X2, Extended Y2,
                                   Extended Winkel) noexcept;
void EntityBogenMittelpunkt(const TIntDxfEntity& E, Extended R, Extended& MX,
                            Extended& MY) noexcept;
void VerschiebeBogenEnden(Extended& XA, Extended& YA, Extended& XB, Extended& YB,
                          Extended LaengeA, Extended LaengeB, Extended MX, Extended MY,
                          Extended R) noexcept;
void VerlaengereStrecke(Extended& X1, Extended& Y1, Extended& X2, Extended& Y2, Extended L1,
                        Extended L2) noexcept;
void VerlaengereEntity(const TIntDxfEntity& E, Extended L1, Extended L2, Extended& X1,
                       Extended& Y1, Extended& X2, Extended& Y2) noexcept;
// Start and end point moved by Abstand to the right (Seite 2) or left of the traversal.
void BerechneParallelGerade(const TIntDxfEntity& E, std::uint8_t Seite, Extended Abstand,
                            Extended& X1, Extended& Y1, Extended& X2, Extended& Y2) noexcept;
// Corners of the band around P1P2: left of P1, right of P1, right of P2, left of P2.
void BerechneParallelGeradenBeidseitig(Extended X1, Extended Y1, Extended X2, Extended Y2,
                                       Extended Abstand, Extended& XL1, Extended& YL1,
                                       Extended& XR1, Extended& YR1, Extended& XR2,
                                       Extended& YR2, Extended& XL2, Extended& YL2) noexcept;
void ParallelBogenRadius(const TIntDxfEntity& E, std::uint8_t Seite, Extended Abstand,
                         Extended& R) noexcept;
// Where E2 joins the end of E1: 0 an intersection, 1 E2's start, 2 its end, 3 its middle point;
// -1 (and 0, 0) when an element is missing.
int BerechneAnschlussPunkt(const TIntDxfEntity* E1, const TIntDxfEntity* E2, Extended& X,
                           Extended& Y) noexcept;
bool PruefeAnschluss(const TIntDxfEntity& E1, const TIntDxfEntity& E2, Extended Tol) noexcept;
// Splits E at (X, Y) into the part from its start (Teil1) and the part to its end (Teil2); a
// part shorter than MinLaenge (straight distance) is freed and left empty. E is not changed.
void TeileEntity(const TIntDxfEntity& E, std::unique_ptr<TIntDxfEntity>& Teil1,
                 std::unique_ptr<TIntDxfEntity>& Teil2, Extended X, Extended Y,
                 Extended MinLaenge);

// True when the corner where E1 ends and E2 begins is acute on the given side (2 right, G42;
// any other value left). Only lines, circles and arcs take part.
bool PruefeEckwinkel(const TIntDxfEntity& E1, const TIntDxfEntity& E2,
                     std::uint8_t Seite) noexcept;

} // namespace veltocam::drawing

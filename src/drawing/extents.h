#pragma once

// Bounding boxes of elements, element lists, selections and levels, and the transforms of
// element lists: turning, stretching, mirroring and stair steps. An empty box is
// MinX = MinY = 999999, MaxX = MaxY = -999999. Auxiliary tool-path elements (Typ 11..14) stay
// out of every box unless asked for. Nothing here throws (apart from allocation failure).

#include "drawing/records.h"

namespace veltocam::drawing {

inline constexpr Extended LeereGrenzeMin = 999999;  // MinX, MinY of an empty box
inline constexpr Extended LeereGrenzeMax = -999999; // MaxX, MaxY of an empty box
// Display colour of the dowel marks that the drawing extents leave out.
inline constexpr std::int32_t DuebelFarbe = 0x007F00;

// Corners of the element's exact box; other kinds leave the outputs untouched.
void EntityMaxPunkt(const TIntDxfEntity& E, Extended& X, Extended& Y) noexcept;
void EntityMinPunkt(const TIntDxfEntity& E, Extended& X, Extended& Y) noexcept;
// True for the auxiliary tool-path elements (Typ 11..14).
bool IstHilfselement(const TIntDxfEntity& E) noexcept;

void EntityListeGrenzen(const TEntityListe* Liste, Extended& MinX, Extended& MinY, Extended& MaxX,
                        Extended& MaxY) noexcept;
void SelektionenGrenzen(const TSelektionsListe* Liste, Extended& MinX, Extended& MinY,
                        Extended& MaxX, Extended& MaxY) noexcept;
// ListenIndex: 0 EntryListe, 1 TaschenListe, 2..4 WerkzeugBahnen, 5..7 CNCListe.
void EbenenGrenzen(const TEbenenListe* Liste, int ListenIndex, bool MitHilfselementen,
                   bool MitWerkzeugbreite, Extended& MinX, Extended& MinY, Extended& MaxX,
                   Extended& MaxY) noexcept;
// The box that the drawing object's extents are made of: elements with the dowel colour are
// skipped, Typ 11..14 unless MitHilfselementen; with MitWerkzeugbreite elements of Typ 1, 4, 7,
// 10, 11 and 14 grow by their WerkzeugBreite; a flat box opens by 20 on both sides and a box
// of nothing becomes -20..20. Returns false (outputs untouched) without a list.
bool BerechneZeichnungsGrenzen(const TEntityListe* Liste, bool MitHilfselementen,
                               bool MitWerkzeugbreite, Extended& MinX, Extended& MinY,
                               Extended& MaxX, Extended& MaxY) noexcept;

bool ListeGroesserAls(const TEntityListe* Liste1, const TEntityListe* Liste2) noexcept;
bool EntityImRechteck(const TIntDxfEntity& E, Extended Links, Extended Oben, Extended Rechts,
                      Extended Unten) noexcept;
void EntityListeMittelpunkt(const TEntityListe* Liste, Extended& X, Extended& Y) noexcept;
void EntityListeGroesse(const TEntityListe* Liste, Extended& Breite, Extended& Hoehe) noexcept;

void DreheEntityListe(TEntityListe* Liste, Extended X0, Extended Y0, Extended Winkel) noexcept;
void DehneEntityListe(TEntityListe* Liste, const TPunkt3D& Faktoren, bool UmMitte,
                      bool TexteLassen) noexcept;
void SpiegeleEntityListe(TEntityListe* Liste, const TPunkt3D& Punkt, bool InX) noexcept;
// Corner of one stair step from P to Q with direction W (first along the 45-degree multiple
// just above W, then 45 degrees lower).
void StufenEcke(Extended PX, Extended PY, Extended QX, Extended QY, Extended W, Extended& X,
                Extended& Y) noexcept;
void ZerlegeListeInStufen(TEntityListe* Liste, Extended Stufe);

} // namespace veltocam::drawing

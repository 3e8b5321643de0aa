#pragma once

// Operations on whole element lists: lengths, sorting, turning a closed chain to start at an
// element, reversing a chain, moving all elements and approximating an ellipse by arcs.
// A missing list (nullptr) and an index out of range leave everything unchanged. The chain-start
// mark (a negative Marke on the first element) moves along when the first element changes.

#include "drawing/records.h"

namespace veltocam::drawing {

// Length of one element; a drilling position (circle or arc of Typ 10) and a point give 0;
// other kinds leave L untouched.
void EntityLaenge(const TIntDxfEntity& E, Extended& L) noexcept;
// Sum of the element lengths; lead-in and lead-out elements only with AlleZaehlen. With
// BisGeschlossen the sum stops where the chain first closes (within 0.2) once it has reached
// MindestLaenge, else after the first later element that brings it there.
void ListeLaenge(const TEntityListe* Liste, Extended& L, bool AlleZaehlen, bool BisGeschlossen,
                 Extended MindestLaenge) noexcept;
// Modus 1 kind (Merkmal 1 last), 2 start point, 3 Ordnung: -1, 0 or +1.
int VergleicheEntities(const TIntDxfEntity& A, const TIntDxfEntity& B, int Modus) noexcept;
// Modus 0 reverses the order; 1..3 sort (Richtung 2 ascending kinds and keys, descending start
// points; any other Richtung the opposite).
void SortiereEntityListe(TEntityListe* Liste, int Richtung, int Modus) noexcept;
void ListeAbIndex(TEntityListe* Liste, int Index) noexcept;
void EntityListeUmkehren(TEntityListe* Liste, bool MarkeMitnehmen) noexcept;
void VerschiebeEntityListe(TEntityListe* Liste, Extended DX, Extended DY) noexcept;
// The same for one element.
void VerschiebeEntity(TIntDxfEntity& E, Extended DX, Extended DY) noexcept;
// Appends (Vorwaerts) or prepends the arcs (AlsBoegen) or lines approximating the ellipse with
// centre (XM, YM), major axis vector (XA, YA) and minor/major ratio Verhaeltnis from the
// parameter TStart to TEnde (radians).
void EllipseZuBoegen(TEntityListe* Liste, int Schritte, bool AlsBoegen, Extended XM, Extended YM,
                     Extended TStart, Extended TEnde, Extended XA, Extended YA,
                     Extended Verhaeltnis, Extended MaxAbweichung, bool Vorwaerts);

} // namespace veltocam::drawing

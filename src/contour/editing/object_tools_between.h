#pragma once

// A line (or arc, U form, stepped line) and a drilling circle through or between two picked
// objects.

#include "drawing/records.h"

namespace veltocam::contour {

using drawing::Extended;

// Start and end point of an object: the centre twice for a circle, else in traversal order.
void ObjektPunkte(const drawing::TIntDxfEntity& E, Extended& SX, Extended& SY, Extended& EX, Extended& EY) noexcept;

// The end points P and Q of the line between two objects: for two parallel lines they lie on
// the centre line, in the first object's direction (an antiparallel second object is reversed).
void ZwischenPunkte(const drawing::TIntDxfEntity& E1, const drawing::TIntDxfEntity& E2, Extended& PX, Extended& PY,
                    Extended& QX, Extended& QY) noexcept;

struct TMitteEingaben {
    Extended VerlaengernStart = 1;
    Extended VerlaengernEnde = 1;
    bool Zwischen = false; // "Zwischen beiden Objekten", else "Durch beide Objekte"
    bool Um180 = false;
    bool AlsBogen = false;
    Extended BogenDurchmesser = 0;
    bool UForm = false;
    Extended OffsetBeide = 0;
    Extended OffsetStart = 0;
    Extended OffsetEnde = 0;
    bool Stufen = false; // the contour window's step option
    Extended StufenLaenge = 0;
};

// The new elements, in order; D is the tool diameter (the elements' line width).
drawing::TEntityListe BerechneMitte(const drawing::TIntDxfEntity& E1, const drawing::TIntDxfEntity& E2,
                                    const TMitteEingaben& W, Extended D);

enum class BohrModus { Maus, Durch, Zwischen };

struct TBohrEingaben {
    BohrModus Modus = BohrModus::Maus;
    Extended Offset = 0; // "Offset von Objekt 1"
    Extended Pick1X = 0; // the two pick positions
    Extended Pick1Y = 0;
    Extended Pick2X = 0;
    Extended Pick2Y = 0;
};

struct TBohrErgebnis {
    Extended AX = 0; // the auxiliary line A'B'
    Extended AY = 0;
    Extended BX = 0;
    Extended BY = 0;
    Extended MX = 0; // the drill centre
    Extended MY = 0;
};

// The drill centre for two objects (the same object when picked twice) and tool diameter D.
TBohrErgebnis BerechneBohr(const drawing::TIntDxfEntity& E1, const drawing::TIntDxfEntity& E2, const TBohrEingaben& W,
                           Extended D) noexcept;

// A drilling circle of radius D/2 at the centre; Bohrung is created when empty.
void SetzeBohrung(std::unique_ptr<drawing::TIntDxfEntity>& Bohrung, Extended MX, Extended MY, Extended D);

} // namespace veltocam::contour

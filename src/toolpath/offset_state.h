#pragma once

// The shared state of one offset-contour computation: the working copy of the contour, the
// walk position, the current and end point of the offset piece and the flags that the element
// offset, the joins and the walk pass to each other. Internal to the offset engine.

#include <cstdint>
#include <memory>

#include "drawing/records.h"
#include "toolpath/contour_index.h"
#include "toolpath/element_points.h"

namespace veltocam::toolpath::detail {

// Join results.
inline constexpr int JoinGesetzt = 0;     // Q is set; the walk goes on with U
inline constexpr int JoinUebergehen = 2;  // U is passed over

struct TOffsetZustand {
    // Arguments of the call.
    std::uint8_t Seite = 0;
    Extended A = 0;
    std::uint8_t Modus = 0;
    bool Geschlossen = false;
    bool Einzeln = false; // one element, a circle or an arc

    drawing::TEntityListe L;       // working copy
    TKonturRaster Raster;          // over L; rebuilt whenever L changes
    drawing::TEntityListe Ergebnis;

    // Walk state.
    int G = -1;
    drawing::TIntDxfEntity* U = nullptr;
    drawing::TIntDxfEntity* P = nullptr;
    drawing::TIntDxfEntity* N = nullptr;
    TPunkt2 S;
    TPunkt2 Q;
    Extended RStrich = 0;    // offset radius of an arc U
    bool Gueltig = true;     // the piece of U is emitted
    bool Eck = false;        // a corner arc follows the piece
    TPunkt2 EckZiel;         // end of the corner arc
    int h1 = -1;
    int J = -1;
    int VorherigesJoin = 0;
    bool LetzteEmissionEckbogen = false;

    // Work elements.
    std::unique_ptr<drawing::TIntDxfEntity> E;
    std::unique_ptr<drawing::TIntDxfEntity> E2;
    std::unique_ptr<drawing::TIntDxfEntity> E3;
};

// Dₛ: the angle difference on the offset side.
Extended SeitenDifferenz(const TOffsetZustand& Z, Extended X, Extended Y);
// Direction from X to Y.
Extended Dir(const TPunkt2& X, const TPunkt2& Y);
// Offset line of a line element, offset radius of a circle or arc.
void OffsetLinie(const TOffsetZustand& Z, const drawing::TIntDxfEntity& E, TPunkt2& Von, TPunkt2& Bis);
Extended OffsetRadius(const TOffsetZustand& Z, const drawing::TIntDxfEntity& E);
// The angle lies within the arc's range widened by 0.2 degree at both ends (a full circle
// takes every angle).
bool IstVollkreisBereich(const drawing::TIntDxfEntity& E);
bool ImErweitertenBereich(const drawing::TIntDxfEntity& E, Extended Winkel);
bool ImBereich(const drawing::TIntDxfEntity& E, Extended Winkel);
// Sets the corner flag towards Ziel when it lies more than 0.01 from Q.
void EckbogenVorschlagen(TOffsetZustand& Z, const TPunkt2& Ziel);

// Element offset and corner joining.
int BerechneParallelEntity(TOffsetZustand& Z);
void SetzeParallelEntity(TOffsetZustand& Z);
void BerechneEckBogen(TOffsetZustand& Z);
int JoinLinieLinie(TOffsetZustand& Z);
// Joins in which a circle or an arc takes part.
int JoinLinieBogen(TOffsetZustand& Z);
int JoinBogenLinie(TOffsetZustand& Z);
int JoinBogenBogen(TOffsetZustand& Z);

} // namespace veltocam::toolpath::detail

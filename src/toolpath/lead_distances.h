#pragma once

// The distances of the lead moves and the helix plunge radius of one tool. The NC writer, the
// selection checks and the groove along a depth contour call them too.
//
// m is the lead-in method (0 "Gerade + Bogen", 1 "Gerade", 2 "Gerade + Bogen Eng",
// 3 "Gerade + Gerade - Tangential", 4 lead arc only), p the plunge method (3 and 4: helix to
// the end depth), D the tool diameter and the helix percent that of the selection (0: the
// default of the settings).

#include "drawing/records.h"
#include "toolpath/engine_settings.h"

namespace veltocam::toolpath {

// Item of ComboBoxBMFunktionen that selects the Hurco HD3 control.
inline constexpr int MaschinenFunktionHurcoHD3 = 2;

// Helix plunge radius: 0 for method 3 or contour type 3, else D * percent / 100 (the default
// percent ZEditBEinHelix when the helix percent is not above 0.001).
Extended GetEintauchRadiusHelix(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren,
                                std::uint8_t KonturTyp, double HelixProzent, Extended D);
// Distance A of the lead arc (and of the straight lead line of method 1).
Extended GetEinschwenkabstandBogen(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren,
                                   std::uint8_t Eintauchen, Extended D, double HelixProzent);
// Straight lead distance X along the contour.
Extended GetEinschwenkabstandGeradeX(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren,
                                     std::uint8_t Eintauchen, Extended D, double HelixProzent);
// Straight lead distance Y across the contour.
Extended GetEinschwenkabstandGeradeY(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren,
                                     std::uint8_t Eintauchen, Extended D, double HelixProzent);
// The farthest the lead moves of method m reach beyond the tool radius (0 unless G41/G42).
Extended GetEinschwenkabstandMaxAbstand(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren,
                                        std::uint8_t Eintauchen, Extended D, double HelixProzent,
                                        std::uint8_t KonturTyp);

// True when the level's tool of that slot is active and has an identifier.
bool WerkzeugBenutzt(const drawing::TEbeneData& Ebene, int Werkzeug);
// True when the roughing tool of the level really cuts: active, with an identifier and a
// non-zero roughing infeed count. The finishing tool then plunges without a helix.
bool SchruppwerkzeugSchneidet(const drawing::TEbeneData& Ebene);

} // namespace veltocam::toolpath

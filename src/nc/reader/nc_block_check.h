#pragma once

// Word and modal checks, the second step of the NC reader: which of a block's words count and
// which motion the block makes, from its words and the modal state the program has built up
// (the motion of the last move, a defined drilling cycle). The checks change nothing; the move
// conversion takes their answer and keeps the state.

#include "nc/reader/nc_block_read.h"

namespace veltocam::nc {

// Motion kinds of a block.
namespace nc_bewegung {
inline constexpr int Keine = 0;
inline constexpr int Eilgang = 1;
inline constexpr int Linie = 2;
inline constexpr int BogenG2 = 3;
inline constexpr int BogenG3 = 4;
inline constexpr int Eintauchen = 5; // a plunge: Z alone
inline constexpr int Bohrung = 6;    // a hole of the defined drilling cycle
} // namespace nc_bewegung

// The modal state the checks read.
struct TNCModal {
    int Art = nc_bewegung::Keine; // motion of the last move: a block of axis words alone repeats it
    bool Definiert = false;       // a drilling cycle is defined: Z words set no height
    bool Modus = false;           // positions are holes of the defined cycle
};

// A block as the move conversion takes it.
struct TNCBefehl {
    // The axis and arc words that count: a cycle definition takes X, Y, Z, I and J for itself,
    // a defined cycle takes Z.
    bool X = false, Y = false, Z = false, I = false, J = false, R = false;
    // Z changes: by its word, or by M14, M15 or M114.
    bool ZBewegt = false;
    // An arc command with axis words: it starts from new centre words.
    bool NeuerBogen = false;
    bool ZyklusDefinition = false;
    // Under the cycle mode, the Z word gives the holes' plunge start.
    bool EintauchStartAusZ = false;
    // A plunge repeated from a line starts where the tool stands.
    bool EintauchStartHier = false;
    bool RapidM1 = false; // a Hurco rapid with M1
    int Bewegung = nc_bewegung::Keine;
    // The cycle modes after the block.
    bool Definiert = false, Modus = false;
};

// Hurco: the machine-related function "Hurco HD3", under which M1 is a rapid.
TNCBefehl PruefeNCSatz(const TNCSatz& S, const TNCModal& M, bool Hurco);

} // namespace veltocam::nc

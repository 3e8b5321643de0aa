#pragma once

// Block reading, the first step of the NC reader: one program line becomes the words the reader
// looks for in it. A word counts where it stands before the comment start; the line is read
// upper-cased, so hand-written lower-case programs read alike. Nothing here knows what the
// program did before the line: that is for the checks and the move conversion.

#include <string>

#include "nc/drilling_cycles.h"
#include "nc/nc_words.h"

namespace veltocam::nc {

// A word with a number behind it; Da only when the number can be read.
struct TNCZahl {
    bool Da = false;
    Extended Wert = 0;
};

// The words of one block.
struct TNCSatz {
    std::string Text; // the line upper-cased

    bool G0 = false, G1 = false, G2 = false, G3 = false, G4 = false;
    bool G40 = false, G41 = false, G42 = false, G90 = false, G91 = false;
    bool M1 = false, M6 = false, M14 = false, M15 = false, M114 = false;
    bool M64M65 = false; // M64 or M65
    // Another word of the rapid's letter (G17, G80, ...), looked for only in blocks without any
    // of the motion, compensation, measure and M14/M15/M114 words.
    bool AndererBefehl = false;

    TNCZahl X, Y, Z, I, J, R; // in mm
    TNCZahl F;                // feed, in mm
    TNCZahl S;                // spindle speed
    TNCZahl Verweil;          // dwell: seconds, over 60 milliseconds

    // Tool change: the tool word's number and its text (read in blocks with M6 only).
    bool HatT = false;
    TNCZahl T;
    std::string TNummer;

    // A drilling cycle defined in the block (1 to 6 as in the cycle table, 0 none) and its
    // address words: end depth, safe height, start offset, infeed, thread pitch, dwell.
    int Zyklus = 0;
    TNCZahl ZyklusZ, ZyklusW, ZyklusV, ZyklusD, ZyklusF, ZyklusU;

    // The engraving block's markers (either language) and its parameter comment.
    bool BeschriftungBeginn = false, BeschriftungEnde = false, BeschriftungParameter = false;
};

class TNCSatzLeser {
public:
    // A reads with its reading word set (mode 1); the cycle table gives the cycle words.
    TNCSatzLeser(const TNCAusgabe& A, const TZyklusTabelle& Zyklen);

    TNCSatz Lies(const std::string& Zeile) const;

private:
    bool Hat(const std::string& Text, const std::string& Wort) const;
    bool HatNummernWort(const std::string& Text, const std::string& W1, const std::string& W2 = {}) const;
    TNCZahl Zahl(const std::string& Text, const std::string& Wort, bool InMM = true) const;
    void LiesZyklus(TNCSatz& S) const;

    const TNCAusgabe& A;
    const TZyklusTabelle& Zyklen;
    // The engraving markers: German and English, as a program keeps the language it was
    // written in.
    std::string Beginn[2], Ende[2];
};

// Upper case of the ASCII letters (NC words and markers; other bytes stay).
std::string NCGross(const std::string& S);

} // namespace veltocam::nc

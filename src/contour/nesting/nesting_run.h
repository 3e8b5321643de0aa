#pragma once

// One nesting run of the contour window: the part copies handed to the nesting component on a
// rectangular sheet, the placements taken back when the finish event comes, the copies without
// a place removed, the placed ones ordered for machining and tidied. Everything runs in the
// caller's thread; the component calls the progress and finish handlers inside Start.

#include "drawing/records.h"
#include "nesting/component/quillon_interface.h"
#include "toolpath/engine_settings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace veltocam::contour {

// What a run asks of its window.
class INestingFenster {
public:
    virtual ~INestingFenster() = default;
    // Lets pending user input through (the progress handler calls it at most every 500 ms).
    virtual void NachrichtenVerarbeiten() {}
    // The central error report with the number 1360, the place and the message.
    virtual void FehlerMelden(const std::string& /*Ort*/, const std::string& /*Meldung*/) {}
    // Empties the drawing view's highlight and preview layers without redrawing.
    virtual void VorschauLeeren() {}
    // The contour settings and the minimum element length used to tidy the placed copies.
    virtual const toolpath::TKonturEinstellungen& KonturEinstellungen() const
    {
        static const toolpath::TKonturEinstellungen vorgabe;
        return vorgabe;
    }
    virtual double MinElementLaenge() const { return 0.10; }
    // The busy cursor around Start.
    virtual void Sanduhr(bool /*An*/) {}
};

struct TNestingParameter {
    std::int32_t Ecke = 0;     // 0 links unten, 1 rechts unten, 2 rechts oben, 3 links oben
    std::int32_t Richtung = 0; // 0 horizontal X, 1 vertical Y
    double Links = 0, Oben = 0, Rechts = 0, Unten = 0;
    double Abstand = 0;
    double Aufloesung = 1;
    double DrehWinkel = 11.25;
    std::int32_t Ueberlappen = 1;
    std::int32_t OptiLevel = 20;
    std::int32_t ZufallsZahl = 1; // 0: a fresh seed from 0 to 99
};

class TQuillonCut2DX;

class TNestingLauf {
public:
    // The copies of the run (set before each run); the finish handler removes the unplaced ones
    // and reorders the rest. Not owned.
    drawing::TSelektionsListe* NestingSelectList = nullptr;
    std::vector<std::string> NestingListeGenestet;      // NestingZeile of every placed copy, final order
    std::vector<std::string> NestingListeNichtGenestet; // NestingZeile of every copy without a place
    long double NestingFlaecheGefuellt = 0;
    std::uint32_t NestingZeit = 0;
    std::int32_t NestingAnzahlTeile = 0;
    std::int32_t NestingAnzahlGenestet = 0;
    std::int32_t NestingAnzahlNichtGenestet = 0;
    bool NestingStoppen = false;
    std::uint32_t NestingNaechsterTick = 0;
    // A plain note on what the library repaired, cut or left out (its last-error code 5 to 11),
    // in the active language; empty when there is none.
    std::string NestingHinweis;
    // True only after a run whose finish handler took every result without error and that
    // could place its parts: only such a run may be taken over into the level.
    bool NestingErfolgreich = false;
    // Test hooks: every progress event after the stop check, and the finish event before the
    // results are read.
    std::function<void(plazor::IQuillonCut2DX&)> BeiFortschritt;
    std::function<void(plazor::IQuillonCut2DX&)> VorErgebnis;

    void QuillonCut2DX1StartNesting(const TNestingParameter& P, INestingFenster& Fenster);

private:
    void ErgebnisseLeeren();
    void ErgebnisLesen(TQuillonCut2DX& Q, drawing::TSelektionsListe& Kopien, INestingFenster& Fenster);
};

// Defines part Index from an outline: none for a missing or empty one; one circle or an arc
// closed on itself as a circle part without rotation; else a polygon of the elements' start
// points (an open contour, whose ends are more than 0.1 apart in X or Y, gets its end point as
// one more vertex and closes straight) with an arc edge for every arc, turning about the
// centre of the outline's box.
void SetzeNestingTeil(TQuillonCut2DX& Client, std::int32_t Index, const drawing::TEntityListe* Umriss,
                      double DrehWinkel);

// Orders the copies for machining: from a corner of their extents (0 smallest X and Y,
// 1 largest X smallest Y, 2 largest X and Y, else smallest X largest Y) always to the copy whose
// outline starts nearest, a later copy winning a tie within 0.01. The direction is not used.
void SortiereSelectListNachNesting(std::int32_t Ecke, std::int32_t Richtung, drawing::TSelektionsListe& Liste);

// The milliseconds of a steady clock, wrapping like the system tick count.
std::uint32_t NestingTickCount();

} // namespace veltocam::contour

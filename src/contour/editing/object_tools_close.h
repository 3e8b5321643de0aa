#pragma once

// Closing the open joints of a selection, one joint at a time: a bridge of a half-circle arc
// leaving the element before the gap, a line and a half-circle arc arriving at the element after
// it, shown at once in the selection; each joint is accepted, skipped or the walk stops.

#include "drawing/records.h"

namespace veltocam::contour {

using drawing::Extended;

struct TSchliessenEingaben {
    bool BogenStart = false;
    bool BogenStartDrehen = false;
    Extended BogenStartD = 12;
    Extended WinkelStart = 0; // direction of the start arc's diameter
    bool Gerade = true;
    bool BogenEnde = false;
    bool BogenEndeDrehen = false;
    Extended BogenEndeD = 12;
    Extended WinkelEnde = 0;
};

// The next open joint after OffeneStelle (the index of the element before it), -1 when none;
// presets the two arc angles of the joint found.
int SucheOffeneStelle(const drawing::TEntityListe& Liste, int OffeneStelle, Extended& WinkelStart,
                      Extended& WinkelEnde) noexcept;

// The diameter both arcs start with: twice 1.1 times the larger tool radius of the level, 12
// when that is not positive.
Extended SchliessenDurchmesser(const drawing::TEbeneData& Ebene) noexcept;

// The arrows of the angle fields: 5 degrees up or down, 360 or more becoming 0.
Extended SchliessenWinkelSchritt(Extended W, bool Hoch) noexcept;

// The selection's elements rebuilt from Sicherung with the bridge for the joint after element
// OffeneStelle; closed flag and selection type follow, and a closed list starts at StartObjekt
// (wrapped around the list). True when a bridge part is chosen (the state of Ja).
bool ErstelleKonturSchliessen(drawing::TSelectListData& S, const drawing::TEntityListe& Sicherung,
                              int OffeneStelle, const TSchliessenEingaben& W, drawing::KonturType Befehlstyp,
                              int& StartObjekt);

// The closed flag and selection type of a selection after its elements changed.
void SetzeGeschlossenUndArt(drawing::TSelectListData& S);

// The walk of the "Schließ" command over the open joints of one selection. After each step the
// caller recomputes the selection's tool paths.
class TKonturSchliessen {
public:
    TKonturSchliessen(drawing::TSelectListData& S, drawing::KonturType Befehlstyp);

    // The joint on screen (index of the element before it), -1 when the walk has ended.
    int OffeneStelle() const noexcept { return OffeneStelle_; }
    Extended WinkelStart() const noexcept { return WinkelStart_; }
    Extended WinkelEnde() const noexcept { return WinkelEnde_; }
    // Shows the bridge for the joint on screen; true when Ja may be pressed.
    bool Vorschau(const TSchliessenEingaben& W, int& StartObjekt);
    // "Ja": keeps the bridge and moves to the next open joint.
    void Ja();
    // "Nein": leaves this joint open and moves to the next one.
    void Nein();
    // "Beenden": undoes only the joint on screen and ends the walk.
    void Beenden();

private:
    void Wiederherstellen();

    drawing::TSelectListData& Selektion_;
    drawing::KonturType Befehlstyp_;
    drawing::TEntityListe Sicherung_;
    int OffeneStelle_ = -1;
    Extended WinkelStart_ = 0;
    Extended WinkelEnde_ = 0;
};

} // namespace veltocam::contour

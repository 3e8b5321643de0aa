#pragma once

// One corner between two lines, cleared with a circular relief or rounded with a tangent arc.
// The preview edits the two lines in place and inserts the corner arc into their list; every
// preview starts again from the corner as it was, and Verwerfen restores it.

#include "drawing/records.h"

#include <cstdint>
#include <memory>

namespace veltocam::contour {

using drawing::Extended;

enum class EckenArt { Halbkreis, Viertelkreis, Verrunden };

struct TEcke {
    drawing::TEntityListe* Liste = nullptr; // holds both lines; the arc goes in here
    drawing::TIntDxfEntity* Entity1 = nullptr; // ends at the corner
    drawing::TIntDxfEntity* Entity2 = nullptr; // starts at the corner
    int EinfuegeIndex = 0;                     // where the corner arc is inserted
    bool ObjekteModus = false;
    // The selection's command type (selection mode) or the side of the bend (objects mode);
    // 2 is the right-hand sense of G42.
    std::uint8_t Seite = 0;
};

class TEckenBearbeitung {
public:
    explicit TEckenBearbeitung(const TEcke& Ecke);
    ~TEckenBearbeitung();
    TEckenBearbeitung(const TEckenBearbeitung&) = delete;
    TEckenBearbeitung& operator=(const TEckenBearbeitung&) = delete;

    Extended EckWinkel() const noexcept { return EckWinkel_; }
    Extended Laenge1() const noexcept { return Laenge1_; }
    Extended Laenge2() const noexcept { return Laenge2_; }
    // The working side: the given side, swapped when the corner opens wider than 180 degrees.
    std::uint8_t ArbeitsSeite() const noexcept { return SeiteStrich_; }
    // The direction (degrees, 0..360) of relief direction 1, 2 or 3, for the button captions.
    Extended RichtungsWinkelKnopf(int Richtung) const noexcept;
    // Whether the relief direction 1..3 fits the two lines for the diameter D.
    bool RichtungMoeglich(int Richtung, Extended D) const noexcept;

    // Recomputes the corner for diameter D, the checked direction (0 none) and kind; true
    // when the corner was made (the state of Ja). Without a result the corner is as it was.
    bool Vorschau(Extended D, int Richtung, EckenArt Art);
    // Keeps the current result (the arc then takes the drawing colour).
    void Uebernehmen();
    // Restores both lines and removes the corner arc.
    void Verwerfen();
    // The inserted corner arc, nullptr when none.
    const drawing::TIntDxfEntity* EckElement() const noexcept { return Eckelement_; }

private:
    void Zuruecksetzen();

    TEcke Ecke_;
    std::unique_ptr<drawing::TIntDxfEntity> Sicherung1_;
    std::unique_ptr<drawing::TIntDxfEntity> Sicherung2_;
    drawing::TIntDxfEntity* Eckelement_ = nullptr;
    bool Abgeschlossen_ = false;
    Extended Strahl1_ = 0;
    Extended Strahl2_ = 0;
    Extended EckWinkel_ = 0;
    Extended Halb_ = 0;
    std::uint8_t SeiteStrich_ = 0;
    Extended WinkelA_ = 0;
    Extended WinkelB_ = 0;
    Extended WinkelC_ = 0;
    Extended Laenge1_ = 0;
    Extended Laenge2_ = 0;
};

} // namespace veltocam::contour

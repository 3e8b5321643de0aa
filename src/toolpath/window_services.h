#pragma once

// What the pocket, rebuild and groove operations change in the contour window besides the
// selection they work on: the level list (writable), the running number of new selections,
// the list of tools edited in the tool table, and the refresh of the window's level tree,
// labels and fields. The window implements the refreshes; tests leave them as no-ops.

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/records.h"

namespace veltocam::toolpath {

class IKonturFenster {
public:
    virtual ~IKonturFenster() = default;
    // Rebuilds the tree of levels and selections.
    virtual void TabelleEbenenSetzeNodeBaum() {}
    // Refreshes the label of the current selection and the enabling of the selection buttons.
    virtual void SetzeLabelAktSelektion() {}
    // Shows the selection's parameters in the selection controls.
    virtual void SetSelectionWerteUndButton(const drawing::TSelectListData& Selektion) { (void)Selektion; }
    // Shows the level's depths, description and infeeds in its edit fields.
    virtual void SetzeFeldernVonEbenenDaten(int EbenenIndex) { (void)EbenenIndex; }
    // Hourglass cursor on (true) and the previous cursor back (false).
    virtual void Sanduhr(bool An) { (void)An; }
    // The system beep.
    virtual void Signalton() {}
};

// The writable window state of the operations. EbenenListe must be the list the environment
// reads (TWerkzeugbahnUmgebung::EbenenListe).
struct TKonturFenster {
    drawing::TEbenenListe* EbenenListe = nullptr;
    IKonturFenster* Fenster = nullptr;
    // Running number of the next new selection.
    std::int32_t SelektionsZaehler = 1;
    // Identifiers of tools whose diameter or column 6 was edited while selections used them.
    std::vector<std::string> GeaenderteWerkzeuge;

    drawing::TEbeneData* Ebene(int Index) const
    {
        if (EbenenListe == nullptr || Index < 0 || Index >= static_cast<int>(EbenenListe->size()))
            return nullptr;
        return (*EbenenListe)[static_cast<std::size_t>(Index)].get();
    }
    void NodeBaum() const { if (Fenster != nullptr) Fenster->TabelleEbenenSetzeNodeBaum(); }
    void LabelAktSelektion() const { if (Fenster != nullptr) Fenster->SetzeLabelAktSelektion(); }
};

} // namespace veltocam::toolpath

#pragma once

// The settings of the contour window that a variant file and a project file store, keyed by
// the name of the control that shows each one ("EditBG0" is the NC word of the rapid move
// shown in the edit EditBG0). The window binds its controls to this model; the variant and
// project files read and write it; the engine and the NC writer get their settings records
// filled from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/records.h"
#include "settings/settings_model.h"

namespace veltocam::toolpath {
struct TKonturEinstellungen;
}
namespace veltocam::nc {
struct TNCEinstellungen;
struct TNCSchreibEinstellungen;
}

namespace veltocam::job {
struct TVorgabenSeite;
} // namespace veltocam::job

namespace veltocam::contour {

using job::TVorgabenSeite;

using drawing::Extended;

using settings::TEinstellungsSchluessel;
using settings::TWertForm;

// Every key of the settings section in the order a new file receives them. The engraving
// items and the tool table are written between "ZEditTWinkel" and "ZEditPlattenStearke"
// (see ErsterVorgabenSchluessel).
const std::vector<TEinstellungsSchluessel>& EinstellungsSchluessel();
// Index in EinstellungsSchluessel() of "ZEditPlattenStearke", the first key after the
// engraving items and the tool table.
std::size_t ErsterVorgabenSchluessel();
// The key of that name (exact spelling), nullptr when there is none.
const TEinstellungsSchluessel* FindeEinstellungsSchluessel(std::string_view Name);

// An item of the engraving list: its text (may hold CR LF) and its tagged parameter text.
struct TBeschriftungsEintrag {
    std::string Text;
    std::string Einst;
    bool operator==(const TBeschriftungsEintrag&) const = default;
};

// The values of every key of EinstellungsSchluessel(), starting at their initial values, and
// the engraving list. Accessors throw std::invalid_argument for an unknown name or one of
// another form (a fault of the caller, never of a file).
class TKonturEinstellungsModell : public settings::TEinstellungsModell {
public:
    TKonturEinstellungsModell();

    // Every key back to its initial value and no engraving items.
    void SetzeAnfangswerte();

    // The engraving list of the window, in list order.
    std::vector<TBeschriftungsEintrag> Beschriftungen;
    // Not stored, kept current by the window: the cycle names of the selection page in the
    // active language (empty: the German ones) and the single confirmation of pocket clearing,
    // a switch of the selection page.
    std::vector<std::string> ZyklusNamen;
    bool FreiraumenEinzelb = false;

    bool operator==(const TKonturEinstellungsModell& Andere) const
    {
        return settings::TEinstellungsModell::operator==(Andere) && Beschriftungen == Andere.Beschriftungen;
    }
};

// Fill the settings records of the engine, the NC words, the NC writer and the job model's
// defaults page from the model. Fields the model does not hold stay as they are (the current
// level, the selection defaults of the selection page, the templates, the pass counts).
void FuelleKonturEinstellungen(const TKonturEinstellungsModell& Modell, toolpath::TKonturEinstellungen& Ziel);
void FuelleNCEinstellungen(const TKonturEinstellungsModell& Modell, nc::TNCEinstellungen& Ziel);
void FuelleNCSchreibEinstellungen(const TKonturEinstellungsModell& Modell, nc::TNCSchreibEinstellungen& Ziel);
void FuelleVorgabenSeite(const TKonturEinstellungsModell& Modell, TVorgabenSeite& Ziel);

} // namespace veltocam::contour

#pragma once

// The settings of the contour window that a variant file and a project file store, keyed by
// the name of the control that shows each one ("EditBG0" is the NC word of the rapid move
// shown in the edit EditBG0). The window binds its controls to this model; the variant and
// project files read and write it; the engine and the NC writer get their settings records
// filled from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "drawing/records.h"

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

// How a setting is held and stored.
enum class TWertForm {
    Bool,          // "1" or "0"; any non-zero integer reads as true
    Ganzzahl,      // decimal integer
    Eintrag,       // 0-based index of a list's entry, -1 for none
    Reell,         // real number with "."
    Text,          // the text itself
    TextLehr,      // text protected by the LEHR rule
    TextEinzeilig, // multi-line text as one line (0xD1/0xD0), then the LEHR rule
    TextPfad,      // a path, the VORLAGEN folder stored as "%PFAD4%"
};

// One key of the variant's settings section. Values are given as their file text ("1"/"0",
// decimal numbers with ".").
struct TEinstellungsSchluessel {
    const char* Name;
    TWertForm Form;
    const char* Anfang;  // the window's value before any file is read
    const char* Fehlend; // the value a missing key reads as; nullptr: the current value stays
};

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

// The values of every key of EinstellungsSchluessel(), starting at their initial values.
// Accessors throw std::invalid_argument for an unknown name or one of another form (a fault
// of the caller, never of a file).
class TKonturEinstellungsModell {
public:
    using TWert = std::variant<bool, std::int32_t, Extended, std::string>;

    TKonturEinstellungsModell();

    bool Hat(std::string_view Name) const;
    TWertForm Form(std::string_view Name) const;

    bool GetBool(std::string_view Name) const;
    void SetBool(std::string_view Name, bool Wert);
    // Integers and item indexes.
    std::int32_t GetInteger(std::string_view Name) const;
    void SetInteger(std::string_view Name, std::int32_t Wert);
    Extended GetReal(std::string_view Name) const;
    void SetReal(std::string_view Name, Extended Wert);
    // Every text form (the plain text, without LEHR or one-line coding).
    const std::string& GetText(std::string_view Name) const;
    void SetText(std::string_view Name, std::string Wert);

    // The value as a file stores it before any text protection: "1"/"0", decimal integers,
    // reals in the files' form, texts as they are.
    std::string GetWertText(std::string_view Name) const;
    // Sets the value from such a text; false (value unchanged) when the text does not read
    // as the key's form.
    bool SetWertText(std::string_view Name, std::string_view Text);

    // Every key back to its initial value and no engraving items.
    void SetzeAnfangswerte();

    // The engraving list of the window, in list order.
    std::vector<TBeschriftungsEintrag> Beschriftungen;

    bool operator==(const TKonturEinstellungsModell&) const = default;

private:
    const TWert& wert(std::string_view Name) const;
    TWert& wert(std::string_view Name);
    std::unordered_map<std::string, TWert> werte_;
};

// Fill the settings records of the engine, the NC words, the NC writer and the job model's
// defaults page from the model. Fields the model does not hold stay as they are (the current
// level, the selection defaults of the selection page, the templates, the pass counts).
void FuelleKonturEinstellungen(const TKonturEinstellungsModell& Modell, toolpath::TKonturEinstellungen& Ziel);
void FuelleNCEinstellungen(const TKonturEinstellungsModell& Modell, nc::TNCEinstellungen& Ziel);
void FuelleNCSchreibEinstellungen(const TKonturEinstellungsModell& Modell, nc::TNCSchreibEinstellungen& Ziel);
void FuelleVorgabenSeite(const TKonturEinstellungsModell& Modell, TVorgabenSeite& Ziel);

} // namespace veltocam::contour

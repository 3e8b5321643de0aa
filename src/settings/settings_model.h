#pragma once

// A settings record keyed by the name of the control that shows each value ("EditBG0" is the
// NC word shown in the edit EditBG0). A window's key table names every key with its form and
// its values; the window binds its controls to the record, the variant files read and write
// it, and the algorithms read their settings from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/ini_file.h"
#include "platform/ini_text.h"

namespace veltocam::settings {

// Lengths and other reals of the record (the drawing's Extended).
using Extended = long double;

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
    TextZeilen,    // multi-line text as one line (0xD1/0xD0), nothing else
};

// One key of a settings section. Values are given as their file text ("1"/"0", decimal
// numbers with ".").
struct TEinstellungsSchluessel {
    const char* Name;
    TWertForm Form;
    const char* Anfang;  // the window's value before any file is read
    const char* Fehlend; // the value a missing key reads as; nullptr: the current value stays
};

using TSchluesselTabelle = std::vector<TEinstellungsSchluessel>;

// The values of every key of a key table, starting at their initial values. The table must
// outlive the record. Accessors throw std::invalid_argument for an unknown name or one of
// another form (a fault of the caller, never of a file).
class TEinstellungsModell {
public:
    using TWert = std::variant<bool, std::int32_t, Extended, std::string>;

    explicit TEinstellungsModell(const TSchluesselTabelle& Tabelle);

    const TSchluesselTabelle& Schluessel() const { return *tabelle_; }
    // The key of that name (exact spelling), nullptr when there is none.
    const TEinstellungsSchluessel* FindeSchluessel(std::string_view Name) const;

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

    // Every key back to its initial value.
    void SetzeAnfangswerte();

    bool operator==(const TEinstellungsModell& Andere) const { return werte_ == Andere.werte_; }

private:
    const TWert& wert(std::string_view Name) const;
    TWert& wert(std::string_view Name);
    const TSchluesselTabelle* tabelle_;
    std::unordered_map<std::string, TWert> werte_;
};

// Writes the key's value into the section in its stored form: texts of the LEHR forms with
// the given LEHR rule, paths with the VORLAGEN placeholder.
void SchreibeEinstellung(platform::IniDatei& Ini, std::string_view Section, const TEinstellungsSchluessel& S,
                         const TEinstellungsModell& M,
                         platform::LehrRegel Regel = platform::LehrRegel::BlankUndAnfuehrungszeichen);

// Reads the key from the section into the record, decoded by its form. A missing or unreadable
// value takes Vorgabe (a file text as in the key table); nullptr leaves the record's value.
void LeseEinstellung(const platform::IniDatei& Ini, std::string_view Section, const TEinstellungsSchluessel& S,
                     TEinstellungsModell& M, const char* Vorgabe);

} // namespace veltocam::settings

/*
 * Holds a window's settings as typed values under their key names and moves them to and from an
 * INI section. The key table fixes each key's form; its initial text is parsed into the variant
 * alternative that every later access is checked against. The record keeps plain values, so the
 * protection of texts, line breaks and paths is applied only when a setting is written and undone
 * when it is read. Those two functions handle one key per call and reach the record through its
 * public accessors.
 */
#include "settings/settings_model.h"

#include <stdexcept>

#include "platform/numbers.h"
#include "platform/path_utilities.h"
#include "platform/program_paths.h"

namespace veltocam::settings {

namespace settings_model_detail {

using F = TWertForm;

std::invalid_argument unbekannteEinstellung(std::string_view Name, const char* grund)
{
    return std::invalid_argument(std::string(grund) + ": " + std::string(Name));
}

// The value of a form read from its file text; false when the text does not read as it.
bool leseWertText(TWertForm Form, std::string_view Text, TEinstellungsModell::TWert& Ziel)
{
    // The form decides which variant alternative Ziel ends up with, and the accessors rely on that
    // later. For Bool, "2" is stored as true and is given back as "1"; text that is not a number
    // returns false and leaves Ziel untouched.
    switch (Form) {
    case F::Bool: {
        const auto zahl = platform::TextZuInt32(Text);
        if (!zahl)
            return false;
        Ziel = *zahl != 0;
        return true;
    }
    case F::Ganzzahl:
    case F::Eintrag: {
        const auto zahl = platform::TextZuInt32(Text);
        if (!zahl)
            return false;
        Ziel = *zahl;
        return true;
    }
    case F::Reell: {
        const auto zahl = platform::TextZuReal(Text);
        if (!zahl)
            return false;
        // The cast names the long double alternative exactly, the one GetReal and SetReal look
        // for.
        Ziel = static_cast<Extended>(*zahl);
        return true;
    }
    // All text forms land here and share the string alternative, so reading them cannot fail.
    default:
        Ziel = std::string(Text);
        return true;
    }
}

// Works on const and non-const variants alike and returns a reference into the variant, so the
// setters can assign through it. The check comes before that assignment, which keeps a key's
// alternative fixed: SetInteger on a Bool key throws and changes nothing.
template <typename T, typename W>
auto& alsForm(W& w, std::string_view Name)
{
    if (auto* p = std::get_if<T>(&w))
        return *p;
    throw unbekannteEinstellung(Name, "setting of another form");
}

} // namespace settings_model_detail

using namespace settings_model_detail;

TEinstellungsModell::TEinstellungsModell(const TSchluesselTabelle& Tabelle) : tabelle_(&Tabelle)
{
    SetzeAnfangswerte();
}

// The result points into the key table itself, so it stays valid only as long as the table's
// entries do. If a name occurs twice, the first entry wins.
const TEinstellungsSchluessel* TEinstellungsModell::FindeSchluessel(std::string_view Name) const
{
    for (const auto& s : *tabelle_)
        if (Name == s.Name)
            return &s;
    return nullptr;
}

// Rebuilds the map from the table, so references returned earlier by GetText no longer hold. An
// initial text that does not read as its form throws, also out of the constructor. For a repeated
// name emplace keeps the first value, matching FindeSchluessel.
void TEinstellungsModell::SetzeAnfangswerte()
{
    werte_.clear();
    for (const auto& s : *tabelle_) {
        TWert w;
        if (!leseWertText(s.Form, s.Anfang, w))
            throw std::logic_error(std::string("bad initial value of ") + s.Name);
        werte_.emplace(s.Name, std::move(w));
    }
}

bool TEinstellungsModell::Hat(std::string_view Name) const
{
    return werte_.find(std::string(Name)) != werte_.end();
}

TWertForm TEinstellungsModell::Form(std::string_view Name) const
{
    const auto* s = FindeSchluessel(Name);
    if (!s)
        throw unbekannteEinstellung(Name, "unknown setting");
    return s->Form;
}

const TEinstellungsModell::TWert& TEinstellungsModell::wert(std::string_view Name) const
{
    const auto it = werte_.find(std::string(Name));
    if (it == werte_.end())
        throw unbekannteEinstellung(Name, "unknown setting");
    return it->second;
}

TEinstellungsModell::TWert& TEinstellungsModell::wert(std::string_view Name)
{
    const auto it = werte_.find(std::string(Name));
    if (it == werte_.end())
        throw unbekannteEinstellung(Name, "unknown setting");
    return it->second;
}

bool TEinstellungsModell::GetBool(std::string_view Name) const
{
    return alsForm<bool>(wert(Name), Name);
}

void TEinstellungsModell::SetBool(std::string_view Name, bool Wert)
{
    alsForm<bool>(wert(Name), Name) = Wert;
}

std::int32_t TEinstellungsModell::GetInteger(std::string_view Name) const
{
    return alsForm<std::int32_t>(wert(Name), Name);
}

void TEinstellungsModell::SetInteger(std::string_view Name, std::int32_t Wert)
{
    alsForm<std::int32_t>(wert(Name), Name) = Wert;
}

Extended TEinstellungsModell::GetReal(std::string_view Name) const
{
    return alsForm<Extended>(wert(Name), Name);
}

void TEinstellungsModell::SetReal(std::string_view Name, Extended Wert)
{
    alsForm<Extended>(wert(Name), Name) = Wert;
}

const std::string& TEinstellungsModell::GetText(std::string_view Name) const
{
    return alsForm<std::string>(wert(Name), Name);
}

void TEinstellungsModell::SetText(std::string_view Name, std::string Wert)
{
    alsForm<std::string>(wert(Name), Name) = std::move(Wert);
}

std::string TEinstellungsModell::GetWertText(std::string_view Name) const
{
    const TWert& w = wert(Name);
    if (const auto* b = std::get_if<bool>(&w))
        return *b ? "1" : "0";
    if (const auto* i = std::get_if<std::int32_t>(&w))
        return std::to_string(*i);
    if (const auto* r = std::get_if<Extended>(&w))
        return platform::RealZuText(*r);
    return std::get<std::string>(w);
}

bool TEinstellungsModell::SetWertText(std::string_view Name, std::string_view Text)
{
    TWert neu;
    // Parsing goes into a separate value, so a failed read leaves the record as it was. An unknown
    // name throws from Form instead of returning false.
    if (!leseWertText(Form(Name), Text, neu))
        return false;
    wert(Name) = std::move(neu);
    return true;
}

void SchreibeEinstellung(platform::IniDatei& Ini, std::string_view Section, const TEinstellungsSchluessel& S,
                         const TEinstellungsModell& M, platform::LehrRegel Regel)
{
    const std::string_view name = S.Name;
    switch (S.Form) {
    case F::Bool:
        Ini.WriteBool(Section, name, M.GetBool(name));
        break;
    case F::Ganzzahl:
    case F::Eintrag:
        Ini.WriteInteger(Section, name, M.GetInteger(name));
        break;
    case F::Reell:
        Ini.WriteFloat(Section, name, M.GetReal(name));
        break;
    case F::Text:
        Ini.WriteString(Section, name, M.GetText(name));
        break;
    case F::TextLehr:
        Ini.WriteString(Section, name, platform::ErstelleIniTextmitLehrzeichen(M.GetText(name), Regel));
        break;
    case F::TextEinzeilig:
        // Line breaks are coded first and the LEHR rule is applied to the resulting single line;
        // LeseEinstellung undoes the two steps in reverse order.
        Ini.WriteString(Section, name,
                        platform::ErstelleIniTextmitLehrzeichen(platform::ZeilenumbruchKodieren(M.GetText(name)), Regel));
        break;
    case F::TextPfad:
        Ini.WriteString(Section, name, platform::PfadPlatzhalterSetzen(M.GetText(name), platform::PfadVorlagen));
        break;
    case F::TextZeilen:
        Ini.WriteString(Section, name, platform::ZeilenumbruchKodieren(M.GetText(name)));
        break;
    }
}

void LeseEinstellung(const platform::IniDatei& Ini, std::string_view Section, const TEinstellungsSchluessel& S,
                     TEinstellungsModell& M, const char* Vorgabe)
{
    const std::string_view name = S.Name;
    // Without a default the record's own value stays.
    const std::string vorgabe = Vorgabe != nullptr ? std::string(Vorgabe) : M.GetWertText(name);
    // The coded forms need to know whether the key exists, because only text from the file may be
    // decoded; the default is already plain text and is taken as it is.
    const bool da = Ini.ValueExists(Section, name);
    switch (S.Form) {
    case F::Bool:
        M.SetBool(name, Ini.ReadBool(Section, name, platform::TextZuInt32(vorgabe).value_or(0) != 0));
        break;
    case F::Ganzzahl:
    case F::Eintrag:
        // With Vorgabe "-1" and no such key in the section, the default parses to -1 and is stored
        // as that. A default that is not a number counts as 0.
        M.SetInteger(name, Ini.ReadInteger(Section, name, platform::TextZuInt32(vorgabe).value_or(0)));
        break;
    case F::Reell:
        M.SetReal(name, static_cast<Extended>(Ini.ReadFloat(Section, name, platform::TextZuReal(vorgabe).value_or(0))));
        break;
    case F::Text:
        M.SetText(name, Ini.ReadString(Section, name, vorgabe));
        break;
    case F::TextLehr:
        M.SetText(name, da ? platform::GebeIniTextmitLehrzeichen(Ini.ReadString(Section, name, "")) : vorgabe);
        break;
    case F::TextEinzeilig:
        M.SetText(name, da ? platform::ZeilenumbruchDekodieren(
                                 platform::GebeIniTextmitLehrzeichen(Ini.ReadString(Section, name, "")))
                           : vorgabe);
        break;
    case F::TextPfad:
        // Here the default passes through the placeholder step too, so a default path may contain
        // the placeholder just like a stored one.
        M.SetText(name, platform::PfadPlatzhalterAufloesen(Ini.ReadString(Section, name, vorgabe)));
        break;
    case F::TextZeilen:
        M.SetText(name, da ? platform::ZeilenumbruchDekodieren(Ini.ReadString(Section, name, "")) : vorgabe);
        break;
    }
}

} // namespace veltocam::settings

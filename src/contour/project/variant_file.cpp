/*
 * Moves the contour window's settings between the model and one section of an ini file, driven by
 * the key table that EinstellungsSchluessel returns. Save and load walk this table in the same
 * order, with the tool table handled where the defaults page's keys begin. A few keys are stored
 * in another form than the model holds, so a change to schreibeWert needs its counterpart in the
 * load loop. The load depends on order, because some keys are judged or converted by model values
 * that earlier keys may have set.
 */
#include "contour/project/variant_file.h"

#include <filesystem>
#include <set>

#include "platform/codepage.h"
#include "platform/ini_text.h"
#include "platform/language_texts.h"
#include "platform/numbers.h"
#include "platform/path_utilities.h"
#include "platform/program_paths.h"
#include "platform/utilities.h"

namespace veltocam::contour {

namespace {

const std::string LeerzeichenErsatz = "?";
const std::string VorspannErsatz = "XXX---XXX";
// Replaces the marker above when EditBBeginVS is loaded; the trailing space belongs to the value.
const std::string VorspannStandard = "---------- ";

std::string eintragsSchluessel(const char* Art, std::size_t n)
{
    return std::string(Art) + std::to_string(n);
}

// Writes one key and converts the three whose stored form differs. With ZEditZOben 5 and ZEditZSH
// 2 the file gets 7, and the load subtracts 2 again. CheckBoxNOffsetAE is stored as false because
// the load moves its meaning into ComboBoxNullPunkteAutoErkennen.
void schreibeWert(platform::IniDatei& Ini, std::string_view Section, const TEinstellungsSchluessel& S,
                  const TKonturEinstellungsModell& M)
{
    const std::string_view name = S.Name;
    if (name == "CheckBoxNOffsetAE")
        Ini.WriteBool(Section, name, false);
    else if (name == "BeschriftungenAnzahl")
        Ini.WriteInteger(Section, name, static_cast<std::int64_t>(M.Beschriftungen.size()));
    else if (name == "ZEditZOben")
        Ini.WriteFloat(Section, name, M.GetReal(name) + M.GetReal("ZEditZSH"));
    else
        settings::SchreibeEinstellung(Ini, Section, S, M);
}

std::string leseEinzeilig(const platform::IniDatei& Ini, std::string_view Section, std::string_view Name,
                          const std::string& Vorgabe)
{
    if (!Ini.ValueExists(Section, Name))
        return Vorgabe;
    // Undoes the two steps of the save in reverse order: first the quoting, then the encoding of
    // line breaks.
    return platform::ZeilenumbruchDekodieren(platform::GebeIniTextmitLehrzeichen(Ini.ReadString(Section, Name, "")));
}

void leseWert(const platform::IniDatei& Ini, std::string_view Section, const TEinstellungsSchluessel& S,
              TKonturEinstellungsModell& M)
{
    // A kept key defaults to the model's value; otherwise to the table's.
    settings::LeseEinstellung(Ini, Section, S, M, S.Fehlend);
}

// The numbers n (1 to Anzahl) of the engraving items the section holds ("BeschriftungenDaten"
// and n in decimal without leading zeros), in ascending order. Items without a key would be
// empty and skipped anyway, so a damaged count far above the stored items costs nothing.
std::vector<std::int32_t> beschriftungsNummern(const platform::IniDatei& Ini, std::string_view Section,
                                               std::int32_t Anzahl)
{
    constexpr std::string_view art = "BeschriftungenDaten";
    // The set sorts the numbers and drops duplicates, such as two keys that differ only in case.
    std::set<std::int32_t> nummern;
    for (const std::string& schluessel : Ini.ReadSection(Section)) {
        const std::string_view s = schluessel;
        // Dropping keys no longer than the prefix also guarantees at least one character for
        // front() below.
        if (s.size() <= art.size() || !platform::gleichOhneGrossKlein(s.substr(0, art.size()), art))
            continue;
        const std::string_view ziffern = s.substr(art.size());
        // The load rebuilds the key from the number, so "BeschriftungenDaten03" would be looked up
        // as "BeschriftungenDaten3"; such spellings and a plain 0 are left out.
        if (ziffern.front() == '0' || ziffern.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const auto n = platform::TextZuInt32(ziffern);
        // With Anzahl 5, item 7 is ignored; a count of 0 or less yields no items.
        if (n && *n >= 1 && *n <= Anzahl)
            nummern.insert(*n);
    }
    return {nummern.begin(), nummern.end()};
}

// Infeed depths that the save writes like other keys but the load passes over, so the model keeps
// its values.
bool istNichtGelesen(std::string_view Name)
{
    return Name == "ZEditW1" || Name == "ZEditW2" || Name == "ZEditW3" || Name == "ZEditW5";
}

bool istNullpunktOffset(std::string_view Name)
{
    return Name == "ZEditOffsetX" || Name == "ZEditOffsetY" || Name == "ZEditOffsetZ";
}

} // namespace

void SichereKonverterEinstelungen(platform::IniDatei& Ini, std::string_view Section,
                                  const TKonturEinstellungsModell& Modell, const TWerkzeugTabelle& Werkzeuge)
{
    const auto& schluessel = EinstellungsSchluessel();
    const std::size_t vorgaben = ErsterVorgabenSchluessel();
    // Many keys are written: a file that writes at once is saved once at the end.
    platform::IniGesammeltSchreiben(Ini, [&] {
        for (std::size_t i = 0; i < vorgaben; ++i)
            schreibeWert(Ini, Section, schluessel[i], Modell);
        // Items are numbered from 1 without gaps. Higher numbers from an earlier, longer list stay
        // in the section, and the smaller count keeps the load from picking them up.
        for (std::size_t n = 1; n <= Modell.Beschriftungen.size(); ++n) {
            const TBeschriftungsEintrag& e = Modell.Beschriftungen[n - 1];
            Ini.WriteString(Section, eintragsSchluessel("BeschriftungenDaten", n),
                            platform::ErstelleIniTextmitLehrzeichen(platform::ZeilenumbruchKodieren(e.Text)));
            Ini.WriteString(Section, eintragsSchluessel("BeschriftungenEinst", n),
                            platform::ErstelleIniTextmitLehrzeichen(platform::ZeilenumbruchKodieren(e.Einst)));
        }
        Werkzeuge.SichereWerkzeugTabelle(Ini, Section);
        for (std::size_t i = vorgaben; i < schluessel.size(); ++i)
            schreibeWert(Ini, Section, schluessel[i], Modell);
    });
}

TVariantenLeseErgebnis LeseKonverterEinstelungen(const platform::IniDatei& Ini, std::string_view Section,
                                                 TKonturEinstellungsModell& Modell, TWerkzeugTabelle& Werkzeuge,
                                                 const std::string& ErsteCNCEndung)
{
    TVariantenLeseErgebnis ergebnis;
    std::error_code fehler;
    // The error_code overload does not throw; a path that cannot be checked counts as missing. The
    // load goes on after the message, so the model is still filled with defaults.
    if (!std::filesystem::exists(Ini.FileName(), fehler)) {
        ergebnis.DateiFehlt = true;
        ergebnis.Meldung =
            platform::FormatSicher(platform::GetSprachTextName("VELTOKontur", 215,
                                                               "Die Varianten Datei %s wurde nicht gefunden!"),
                                   {platform::utf8ZuCp1252(Ini.FileName().string())}) +
            "\r\r" + platform::GetSprachTextName("VELTOKontur", 216, "Es werden nur Standardeinstellungen geladen");
    }
    const auto& schluessel = EinstellungsSchluessel();
    const std::size_t vorgaben = ErsterVorgabenSchluessel();
    for (std::size_t i = 0; i < schluessel.size(); ++i) {
        // The tool table is read just before the first key of the defaults page, the same place at
        // which the save writes it.
        if (i == vorgaben) {
            Werkzeuge.LeseWerkzeugTabelle(Ini, Section);
        }
        const TEinstellungsSchluessel& s = schluessel[i];
        const std::string_view name = s.Name;
        if (istNichtGelesen(name))
            continue;
        // Judged by the model's value at this moment, so the detection key must come before the
        // offsets in the table.
        if (istNullpunktOffset(name) && Modell.GetInteger("ComboBoxNullPunkteAutoErkennen") > 0)
            continue;
        // The fallback comes from the caller instead of the key table, hence the separate read.
        if (name == "EditBExt") {
            Modell.SetText(name, Ini.ReadString(Section, name, ErsteCNCEndung));
            continue;
        }
        leseWert(Ini, Section, s, Modell);
        // Converts a stored true into detection mode 1 and clears the box. Offsets that follow in
        // the table are then skipped by the check above.
        if (name == "CheckBoxNOffsetAE" && Modell.GetBool(name)) {
            Modell.SetInteger("ComboBoxNullPunkteAutoErkennen", 1);
            Modell.SetBool(name, false);
        } else if (name == "EditBTZ" && Modell.GetText(name) == LeerzeichenErsatz) {
            Modell.SetText(name, " ");
        } else if (name == "EditBBeginVS" && Modell.GetText(name) == VorspannErsatz) {
            Modell.SetText(name, VorspannStandard);
        } else if (name == "ZEditZOben") {
            // Takes off the ZEditZSH that the save added. ZEditZSH must already be loaded here,
            // otherwise the model's previous value would be subtracted.
            Modell.SetReal(name, Modell.GetReal(name) - Modell.GetReal("ZEditZSH"));
        } else if (name == "BeschriftungenAnzahl") {
            Modell.Beschriftungen.clear();
            for (const std::int32_t n : beschriftungsNummern(Ini, Section, Modell.GetInteger(name))) {
                TBeschriftungsEintrag e;
                e.Text = leseEinzeilig(Ini, Section, eintragsSchluessel("BeschriftungenDaten", std::size_t(n)), "");
                // An item without text is dropped and later ones move up: if item 2 of 3 is empty,
                // item 3 becomes the second entry.
                if (e.Text.empty())
                    continue;
                e.Einst = leseEinzeilig(Ini, Section, eintragsSchluessel("BeschriftungenEinst", std::size_t(n)), "");
                Modell.Beschriftungen.push_back(std::move(e));
            }
            // Brings the count in line with the items kept, which can be fewer than the file
            // claimed.
            Modell.SetInteger(name, static_cast<std::int32_t>(Modell.Beschriftungen.size()));
        }
    }
    return ergebnis;
}

// Variant "STANDARD" with extension "NC" gives "STANDARD-Dateien (*.NC)|*.NC;".
std::string CNCFilterFuerVariante(const std::string& Variante, const std::string& Endung)
{
    return Variante + "-Dateien (*." + Endung + ")|*." + Endung + ";";
}

} // namespace veltocam::contour

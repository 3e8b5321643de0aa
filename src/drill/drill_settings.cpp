#include "drill/drill_settings.h"

#include <unordered_map>

namespace veltocam::drill {

namespace drill_settings_detail {

using F = TWertForm;

// Name, form, designed value, value of a missing key on a variant choice (nullptr: the
// current value stays).
const settings::TSchluesselTabelle bohrSchluesselListe = {
    {"ZEditOffsetX", F::Reell, "0", nullptr},
    {"ZEditOffsetY", F::Reell, "0", nullptr},
    {"CheckBoxDRILLSort", F::Bool, "1", nullptr},
    {"CheckBoxDRILLSortYV", F::Bool, "1", nullptr},
    {"CheckBoxZKopfInfo", F::Bool, "1", nullptr},
    {"EditKopf", F::TextPfad, "", nullptr},
    {"SpinEditProgD", F::Ganzzahl, "1", nullptr},
    {"ZEditDurchmesser", F::Reell, "1", nullptr},
    {"CheckBoxNPK", F::Bool, "0", nullptr},
    {"ZEditNPK", F::Reell, "0", "0"},
    {"CheckBoxXKW", F::Bool, "0", nullptr},
    {"CheckBoxYKW", F::Bool, "0", nullptr},
    {"RadioButtonUndKW", F::Bool, "0", nullptr},
    {"RadioButtonOderKW", F::Bool, "1", nullptr},
    {"MemoKW", F::TextZeilen, "", nullptr},
    {"EditHaupt", F::TextPfad, "", nullptr},
    {"EditFuss", F::TextPfad, "", nullptr},
    {"CheckBoxAblaufV", F::Bool, "0", nullptr},
    {"Verzoegerungszeit", F::Ganzzahl, "20", nullptr},
    {"ImageBlackOnWhite", F::Bool, "0", nullptr},
    {"EditBBohren", F::TextLehr, "G0", nullptr},
    {"EditBBohrenX", F::TextLehr, "X", nullptr},
    {"EditBBohrenY", F::TextLehr, " Y", nullptr},
    {"EditBPos", F::TextLehr, "", nullptr},
    {"EditBPosX", F::TextLehr, "X", nullptr},
    {"EditBPosY", F::TextLehr, " Y", nullptr},
    {"EditBWerkz", F::TextLehr, "M16", nullptr},
    {"SpinEditBFuerendeSt", F::Ganzzahl, "1", nullptr},
    {"SpinEditBKommaSt", F::Ganzzahl, "3", nullptr},
    // A missing extension reads as the first one of the program's NC file filter.
    {"EditBExt", F::Text, "", nullptr},
    {"EditBVorsatz", F::TextLehr, "P", ""},
    {"EditBBegin", F::TextLehr, "NXX (", "; "},
    {"EditBEnde", F::TextLehr, ")", ""},
    {"EditBSchrittD", F::TextLehr, "NXX ", ""},
    {"SpinEditBSchrittB", F::Ganzzahl, "10", nullptr},
    {"SpinEditBSchrittE", F::Ganzzahl, "10", nullptr},
    {"ZEditZSH", F::Reell, "4", "4"},
    {"SpinEditZBV", F::Ganzzahl, "0", "0"},
    {"SpinEditZZA", F::Ganzzahl, "0", "0"},
    {"SpinEditZQ", F::Ganzzahl, "1", "1"},
    {"ZEditZSTiefe", F::Reell, "-0.3", "-0.3"},
    {"ZEditTRueckzug", F::Reell, "1", "1"},
    {"ZEditZVorschub1", F::Ganzzahl, "100", "100"},
    {"ZEditZVorschub2", F::Ganzzahl, "200", "200"},
    // Designed with 3, read as 4 when the key is missing.
    {"SpinEditZLD", F::Ganzzahl, "3", "4"},
    {"FontComboBox1", F::Text, "", nullptr},
    {"SpeedButton8", F::Bool, "0", "0"},
    {"SpeedButton9", F::Bool, "0", "0"},
    {"ZEditZLinks", F::Reell, "0", "0"},
    {"ZEditZOben", F::Reell, "0", "0"},
    {"EditZText", F::TextEinzeilig, "", ""},
    {"EditBSchnell", F::TextLehr, "G0", nullptr},
    {"EditBLangsam", F::TextLehr, "G1", nullptr},
    {"EditBSchnellX", F::TextLehr, "X", nullptr},
    {"EditBSchnellY", F::TextLehr, " Y", nullptr},
    {"EditBSchnellZ", F::TextLehr, " Z", nullptr},
    {"EditBVorschub", F::TextLehr, "F", nullptr},
    {"EditBeschriftungKopf", F::TextPfad, "", nullptr},
    {"EditBeschriftungFuss", F::TextPfad, "", nullptr},
    // Not stored in the CFG.
    {"ZEditDurchmesserAktuell", F::Reell, "1", nullptr},
    {"Memo1Kopf", F::Text, "", nullptr},
    {"Memo1KopfAktuell", F::Text, "", nullptr},
    {"Memo1Haupt", F::Text, "", nullptr},
    {"Memo1Fuss", F::Text, "", nullptr},
    {"Memo1BeschriftungKopf", F::Text, "", nullptr},
    {"Memo1BeschriftungFuss", F::Text, "", nullptr},
};

constexpr std::string_view ersterNichtGespeicherter = "ZEditDurchmesserAktuell";

// The defaults of a reset that differ from those of a variant choice; nullptr: not read.
const std::unordered_map<std::string_view, const char*> zuruecksetzVorgaben = {
    {"ZEditOffsetX", "0"},
    {"ZEditOffsetY", "0"},
    {"CheckBoxDRILLSort", "0"},
    {"CheckBoxDRILLSortYV", "1"},
    {"CheckBoxZKopfInfo", "1"},
    {"SpinEditProgD", "1"},
    {"ZEditDurchmesser", "1"},
    {"CheckBoxNPK", "0"},
    {"CheckBoxXKW", "0"},
    {"CheckBoxYKW", "0"},
    {"RadioButtonUndKW", "0"},
    {"RadioButtonOderKW", "1"},
    {"CheckBoxAblaufV", nullptr},
    {"Verzoegerungszeit", nullptr},
    {"ImageBlackOnWhite", nullptr},
};

template <typename V>
void leseAlle(const platform::IniDatei& Ini, std::string_view Section, TBohrEinstellungen& M,
              const std::string& ErsteNCEndung, V Vorgabe)
{
    for (const auto& s : bohrSchluesselListe) {
        const std::string_view name = s.Name;
        if (name == ersterNichtGespeicherter)
            break;
        bool lesen = true;
        const char* vorgabe = Vorgabe(s, lesen);
        if (!lesen)
            continue;
        if (name == "EditBExt")
            vorgabe = ErsteNCEndung.c_str();
        settings::LeseEinstellung(Ini, Section, s, M, vorgabe);
    }
}

} // namespace drill_settings_detail

using namespace drill_settings_detail;

const settings::TSchluesselTabelle& BohrSchluessel()
{
    return bohrSchluesselListe;
}

bool IstNichtGespeichert(std::string_view Name)
{
    bool danach = false;
    for (const auto& s : bohrSchluesselListe) {
        danach = danach || s.Name == ersterNichtGespeicherter;
        if (Name == s.Name)
            return danach;
    }
    return false;
}

TBohrEinstellungen::TBohrEinstellungen() : settings::TEinstellungsModell(bohrSchluesselListe) {}

void SichereKonverterEinstelungen(platform::IniDatei& Ini, std::string_view Section, const TBohrEinstellungen& M)
{
    platform::IniGesammeltSchreiben(Ini, [&] {
        for (const auto& s : bohrSchluesselListe) {
            if (s.Name == ersterNichtGespeicherter)
                break;
            settings::SchreibeEinstellung(Ini, Section, s, M, platform::LehrRegel::NurBlank);
        }
    });
}

void LeseKonverterEinstelungen(const platform::IniDatei& Ini, std::string_view Section, TBohrEinstellungen& M,
                               const std::string& ErsteNCEndung)
{
    leseAlle(Ini, Section, M, ErsteNCEndung, [](const TEinstellungsSchluessel& s, bool&) { return s.Fehlend; });
}

void LeseZuruecksetzEinstelungen(const platform::IniDatei& Ini, std::string_view Section, TBohrEinstellungen& M,
                                 const std::string& ErsteNCEndung)
{
    leseAlle(Ini, Section, M, ErsteNCEndung, [](const TEinstellungsSchluessel& s, bool& lesen) {
        const auto it = zuruecksetzVorgaben.find(s.Name);
        if (it == zuruecksetzVorgaben.end())
            return s.Fehlend;
        lesen = it->second != nullptr;
        return it->second;
    });
    M.SetReal("ZEditDurchmesserAktuell", M.GetReal("ZEditDurchmesser"));
}

std::string CNCDateiFilter(const std::string& Variante, const std::string& Endung)
{
    return Variante + "-Dateien (*." + Endung + ")|*." + Endung + ";";
}

std::string EndungAusFilter(std::string_view Filter)
{
    const auto stern = Filter.find("*.");
    if (stern == std::string_view::npos)
        return {};
    const auto klammer = Filter.find(')', stern);
    return std::string(Filter.substr(stern + 1, klammer == std::string_view::npos ? std::string_view::npos
                                                                                 : klammer - stern - 1));
}

} // namespace veltocam::drill

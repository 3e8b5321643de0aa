/*
 * Keeps the ordered table of the contour window's settings keys, each with its value form and its
 * default texts, and hands the model's values on to the code that calculates with them. The model
 * is built on this table, and lookups by name or by position refer to the same rows. The four
 * Fuelle functions go the other way: each reads a const model by key name and copies a group of
 * values into a plain structure for the toolpath engine, the NC words, the NC writer or the
 * defaults page. They are snapshots that do not depend on each other's order, but each has to run
 * again after the model changes.
 */
#include "contour/project/settings_model.h"

#include <algorithm>

#include "job/machining_job.h"
#include "nc/nc_words.h"
#include "nc/writer/nc_writer.h"
#include "platform/numbers.h"
#include "toolpath/engine_settings.h"

namespace veltocam::contour {

namespace {

using F = TWertForm;

// nullptr in the last column: a missing key leaves the current value.
const std::vector<TEinstellungsSchluessel> einstellungsSchluesselListe = {
    {"CheckBoxZKopfInfo", F::Bool, "1", "1"},
    {"CheckBoxTVariUebern", F::Bool, "0", "0"},
    {"CheckBoxCNCAusgabeGross", F::Bool, "0", "0"},
    {"ComboBoxNullPunkteAutoErkennen", F::Eintrag, "0", "0"},
    {"CheckBoxNOffsetAE", F::Bool, "0", "0"},
    {"ZEditOffsetX", F::Reell, "0", "0"},
    {"ZEditOffsetY", F::Reell, "0", "0"},
    {"ZEditOffsetZ", F::Reell, "0", "0"},
    {"EditBG0", F::TextLehr, "G0", nullptr},
    {"EditBG00", F::TextLehr, "G00", nullptr},
    {"EditBG0X", F::TextLehr, "X", nullptr},
    {"EditBG0Y", F::TextLehr, "Y", nullptr},
    {"EditBG0Z", F::TextLehr, "Z", nullptr},
    {"EditBG1", F::TextLehr, "G1", nullptr},
    {"EditBG01", F::TextLehr, "G01", nullptr},
    {"EditBG2", F::TextLehr, "G2", nullptr},
    {"EditBG02", F::TextLehr, "G02", nullptr},
    {"EditBG2I", F::TextLehr, "I", nullptr},
    {"EditBG2J", F::TextLehr, "J", nullptr},
    {"EditBG2R", F::TextLehr, "R", nullptr},
    {"EditBG4V", F::TextLehr, "F", nullptr},
    {"CheckBoxBIJ", F::Bool, "1", "1"},
    {"CheckBoxBIJAbsolut", F::Bool, "0", "0"},
    {"EditBG3", F::TextLehr, "G3", nullptr},
    {"EditBG03", F::TextLehr, "G03", nullptr},
    {"EditBG4", F::TextLehr, "G4", nullptr},
    {"EditBG04", F::TextLehr, "G04", nullptr},
    {"EditBG40", F::TextLehr, "G40", nullptr},
    {"EditBG41", F::TextLehr, "G41", nullptr},
    {"EditBG42", F::TextLehr, "G42", nullptr},
    {"EditBG43", F::TextLehr, "G43", nullptr},
    {"CheckBoxG41G42mitD", F::Bool, "0", "0"},
    {"CheckBoxG41G42AlsG40", F::Bool, "0", "0"},
    {"EditBD2", F::TextLehr, "D", nullptr},
    {"EditBH2", F::TextLehr, "H", nullptr},
    {"SpinEditBD2Off", F::Ganzzahl, "0", "0"},
    {"SpinEditBH2Off", F::Ganzzahl, "0", "0"},
    {"EditBVorschub", F::TextLehr, "F", nullptr},
    {"CheckBoxVorschubKomma", F::Bool, "1", "1"},
    {"ZEditG0Vorschub", F::Reell, "20000", "20000"},
    {"EditBDrehzahl", F::TextLehr, "S", nullptr},
    {"EditBG90", F::TextLehr, "G90", nullptr},
    {"EditBG91", F::TextLehr, "G91", nullptr},
    {"EditBM3", F::TextLehr, "M3", nullptr},
    {"EditBM4", F::TextLehr, "M4", nullptr},
    {"ZEditWWechselZeit", F::Reell, "8", "8"},
    {"EditBM6", F::TextLehr, "M6", nullptr},
    {"EditBT", F::TextLehr, "T", nullptr},
    // A missing separator reads as "?", which the reader turns into one blank.
    {"EditBTZ", F::TextLehr, " ", "?"},
    {"EditBBE", F::TextLehr, " ", ""},
    {"ComboBoxBMFunktionen", F::Eintrag, "0", "0"},
    {"EditBZW", F::Reell, "0", "0"},
    {"ZEditBZOffset", F::Reell, "0.3", "0.3"},
    {"ZEditM1415", F::Reell, "0.25", "0.25"},
    {"ZEditM6465", F::Reell, "2", "2"},
    {"ZEditBKonturSLaenge", F::Reell, "0.1", "0.1"},
    {"ZEditBWPruefOffset", F::Reell, "0", "0"},
    {"SpinEditBFuerendeSt", F::Ganzzahl, "1", "1"},
    {"EditBAuffuellZ", F::Text, "0", "0"},
    {"SpinEditBKommaStellen", F::Ganzzahl, "4", "4"},
    {"CheckBoxBKommaStellenAuto", F::Bool, "0", "0"},
    {"SpinEditBZahlenformat", F::Ganzzahl, "3", "3"},
    {"ComboBoxBDXFMassEinheit", F::Eintrag, "0", "0"},
    {"ZEditBEinAbR", F::Reell, "10", "10"},
    {"ZEditBEinAbX", F::Reell, "20", "20"},
    {"ZEditBEinAbY", F::Reell, "5", "5"},
    {"ZEditBEinAbREngMM", F::Reell, "0.2", "0.2"},
    {"ZEditBWinkelBogenEinAus", F::Reell, "90", "90"},
    {"ZEditBEinHelix", F::Reell, "18", "18"},
    {"CheckBoxBHelixEndeZ", F::Bool, "0", "0"},
    {"EditBSpeicherOrt", F::Text, "", ""},
    {"CheckBoxBSELimCNCOrtSpeichern", F::Bool, "0", "0"},
    {"CheckBoxBSELAutoSpeichern", F::Bool, "1", "1"},
    // The reader replaces the missing extension by the first one of the CNC file filter.
    {"EditBExt", F::Text, "CNC", "CNC"},
    {"EditBVorsatz", F::TextLehr, "", ""},
    // "$" and a hexadecimal character code per character: CR LF.
    {"EditBZeilenumbruch", F::TextLehr, "$0D$0A", "$0D$0A"},
    {"CheckBoxBZuLz", F::Bool, "1", "1"},
    {"EditBBegin", F::TextLehr, "(", "; "},
    {"EditBEnde", F::TextLehr, ")", ""},
    // A missing lead text reads as "XXX---XXX", which the reader turns into "---------- ".
    {"EditBBeginVS", F::TextLehr, "---------- ", "XXX---XXX"},
    {"EditBEndeNS", F::TextLehr, " -----", " -----"},
    {"EditBHurcoDefaultD", F::TextPfad, "", ""},
    {"ComboBoxPostprozessorTyp", F::Eintrag, "0", "0"},
    {"CheckBoxBALI", F::Bool, "1", "1"},
    {"CheckBoxBOCNCC", F::Bool, "0", "0"},
    {"CheckBoxSOTI", F::Bool, "1", "1"},
    {"CheckBoxStufen", F::Bool, "0", "0"},
    {"ZEditStufenLaenge", F::Reell, "1", "1"},
    {"CheckBoxXAchseNegativ", F::Bool, "0", "0"},
    {"CheckBoxYAchseNegativ", F::Bool, "0", "0"},
    {"CheckBoxZAchseNegativ", F::Bool, "0", "0"},
    {"CheckBoxIJAchseNegativ", F::Bool, "0", "0"},
    {"EditBSchrittD", F::TextLehr, "N? ", "N? "},
    {"CheckBoxSchrittDAktiv", F::Bool, "1", "1"},
    {"CheckBoxSchrittDAlleZ", F::Bool, "1", "1"},
    {"SpinEditBSchrittB", F::Ganzzahl, "10", nullptr},
    {"SpinEditBSchrittE", F::Ganzzahl, "10", nullptr},
    {"EditBAusnahmezeichen", F::TextLehr, "%", "%"},
    {"ComboBoxBBefehlsTyp", F::Eintrag, "1", "1"},
    {"ComboBoxBSelektionsArt", F::Eintrag, "0", "0"},
    {"ComboBoxBHauptRegister", F::Eintrag, "1", "1"},
    {"ComboBoxBKonvertierRegister", F::Eintrag, "0", "0"},
    {"CheckBoxNCPBGrosschr", F::Bool, "0", nullptr},
    {"CheckBoxNCPBUmlaute", F::Bool, "0", nullptr},
    {"CheckBoxNCPBKomma", F::Bool, "0", nullptr},
    {"ZEditZSH", F::Reell, "4", "4"},
    {"SpinEditZBV", F::Ganzzahl, "0", "0"},
    {"SpinEditZZA", F::Ganzzahl, "0", "0"},
    {"SpinEditZQ", F::Ganzzahl, "2", "2"},
    {"ZEditTRueckzug", F::Reell, "1", "1"},
    {"FontComboBox1", F::Text, "", nullptr},
    {"SpeedButton8", F::Bool, "0", "0"},
    {"SpeedButton9", F::Bool, "0", "0"},
    {"CheckBoxSpiegeln", F::Bool, "0", "0"},
    {"CheckBoxSchriftinBoegen", F::Bool, "1", "1"},
    {"ZEditZLinks", F::Reell, "0", "0"},
    // Stored as the Y position plus the text height ZEditZSH; the model holds the Y position.
    {"ZEditZOben", F::Reell, "0", "0"},
    {"EditZText", F::TextEinzeilig, "", ""},
    {"BeschriftungenAnzahl", F::Ganzzahl, "0", "0"},
    {"ZEditTWinkel", F::Reell, "0", "0"},
    // The engraving items and the tool table come here.
    {"ZEditPlattenStearke", F::Reell, "0", "0"},
    {"ZEditRohPlattenStearke", F::Reell, "0", "0"},
    {"ZEditEndtiefe", F::Reell, "0", "0"},
    {"ZEditSichererZOffset", F::Reell, "2", "2"},
    {"ComboBoxEintauchV", F::Eintrag, "0", "0"},
    {"ZEditEintauchRueckzugNach", F::Reell, "1", "1"},
    {"ComboBoxW1", F::Text, "", ""},
    {"ZEditW1", F::Reell, "0", nullptr},
    {"CheckBoxW1", F::Bool, "0", "0"},
    {"ComboBoxW2", F::Text, "", ""},
    {"ZEditW2", F::Reell, "0", nullptr},
    {"CheckBoxW2", F::Bool, "0", "0"},
    {"ComboBoxW3", F::Text, "", ""},
    {"ZEditW3", F::Reell, "0", nullptr},
    {"CheckBoxW3", F::Bool, "0", "0"},
    {"ComboBoxW4", F::Text, "", ""},
    {"CheckBoxWBZ", F::Bool, "0", "0"},
    {"ZEditW4", F::Reell, "0", "0"},
    {"CheckBoxW4", F::Bool, "0", "0"},
    {"ComboBoxW5", F::Text, "", ""},
    {"ZEditW5", F::Reell, "0", nullptr},
    {"CheckBoxW5", F::Bool, "0", "0"},
    {"ComboBoxW6", F::Text, "T6", "T6"},
    {"ZEditW6", F::Reell, "0.35", "0.35"},
    {"CheckBoxW6", F::Bool, "0", "0"},
    {"CheckBoxW7", F::Bool, "0", "0"},
    {"CheckBoxW7B", F::Bool, "1", "1"},
    {"CheckBoxW7S", F::Bool, "1", "1"},
    {"SpinEditW7A", F::Ganzzahl, "0", "0"},
    {"SpinEditW7S", F::Ganzzahl, "1", "1"},
    {"ZEditW7X", F::Reell, "0", "0"},
    {"ZEditW7Y", F::Reell, "0", "0"},
    {"CheckBoxHauptVorSelekt", F::Bool, "1", "1"},
    {"MemoWBem", F::TextEinzeilig, "", ""},
    {"ComboBoxSSV", F::Eintrag, "0", "0"},
    {"ComboBoxSZyklus", F::Eintrag, "0", "0"},
    {"ZEditSVerweilzeit", F::Reell, "0", "0"},
    {"ZEditSchnittbreite", F::Reell, "50", "50"},
};

} // namespace

// Gives the table itself, not a copy, in its fixed order. That order carries meaning, because
// ErsterVorgabenSchluessel returns a position in it. The table is a namespace-scope vector filled
// at program start, so this and the two lookups below must not be called from static initialisers
// of other source files.
const std::vector<TEinstellungsSchluessel>& EinstellungsSchluessel()
{
    return einstellungsSchluesselListe;
}

// Splits the table in two: rows before the returned index precede the engraving items and the tool
// table, rows from it onwards follow them. The position is searched by name, so adding rows
// further up needs no change here. Renaming or moving the row ZEditPlattenStearke does move the
// split.
std::size_t ErsterVorgabenSchluessel()
{
    // The search runs on the first call only. The result can be kept because the table is const
    // and never changes afterwards.
    static const std::size_t index = [] {
        // Comparing through string_view compares the characters; two equal names held as plain
        // pointers need not have the same address.
        for (std::size_t i = 0; i < einstellungsSchluesselListe.size(); ++i)
            if (std::string_view(einstellungsSchluesselListe[i].Name) == "ZEditPlattenStearke")
                return i;
        // Without the row the index is the table size, so a loop from here to the end handles
        // nothing and a loop up to here covers the whole table.
        return einstellungsSchluesselListe.size();
    }();
    return index;
}

// Finds the row of a key, or nullptr for an unknown name, so callers have to test the result. The
// match is exact, including upper and lower case: "EditBG0" is found, "editbg0" is not. The
// pointer refers into the table and stays valid as long as the table exists; callers must not
// delete it.
const TEinstellungsSchluessel* FindeEinstellungsSchluessel(std::string_view Name)
{
    // Built once on the first call. The map holds views of the names and addresses of the rows,
    // not copies, which works only because the const vector never grows and so never moves its
    // elements.
    static const std::unordered_map<std::string_view, const TEinstellungsSchluessel*> index = [] {
        std::unordered_map<std::string_view, const TEinstellungsSchluessel*> m;
        // The loop variable has to be a reference: with a copy, the stored address would point to
        // a loop variable that is gone after each pass. emplace keeps the first entry, so if a
        // name stood in the table twice, the upper row would be found.
        for (const auto& s : einstellungsSchluesselListe)
            m.emplace(s.Name, &s);
        return m;
    }();
    const auto it = index.find(Name);
    return it == index.end() ? nullptr : it->second;
}

// The base class works on the same table that the lookups above search. The names requested by the
// Fuelle functions below all have a row in it; a new name there needs a new row here first.
TKonturEinstellungsModell::TKonturEinstellungsModell() : settings::TEinstellungsModell(einstellungsSchluesselListe) {}

// Resets the whole model, the keyed values through the base class and then the engraving items,
// which are a list of their own and have no rows in the key table.
void TKonturEinstellungsModell::SetzeAnfangswerte()
{
    // The class name in front is needed: without it the method would call itself without end.
    settings::TEinstellungsModell::SetzeAnfangswerte();
    // Leaves no items behind, matching the "0" that the table gives for BeschriftungenAnzahl.
    // Pointers to items taken before this call are invalid afterwards.
    Beschriftungen.clear();
}

// Fills only the fields named here; whatever else Z holds stays as the caller set it.
void FuelleKonturEinstellungen(const TKonturEinstellungsModell& M, toolpath::TKonturEinstellungen& Z)
{
    Z.ZEditBEinAbR = M.GetReal("ZEditBEinAbR");
    Z.ZEditBEinAbX = M.GetReal("ZEditBEinAbX");
    Z.ZEditBEinAbY = M.GetReal("ZEditBEinAbY");
    Z.ZEditBEinAbREngMM = M.GetReal("ZEditBEinAbREngMM");
    Z.ZEditBWinkelBogenEinAus = M.GetReal("ZEditBWinkelBogenEinAus");
    Z.ZEditBEinHelix = M.GetReal("ZEditBEinHelix");
    // The target is an unsigned byte, so a negative index has to be caught before the cast: -1
    // would become 255, with the clamp it becomes 0. An index of 2 stays 2.
    Z.ComboBoxSSV = static_cast<std::uint8_t>(std::max(0, M.GetInteger("ComboBoxSSV")));
    Z.ComboBoxBMFunktionen = M.GetInteger("ComboBoxBMFunktionen");
    Z.CheckBoxStufen = M.GetBool("CheckBoxStufen");
    Z.ZEditStufenLaenge = M.GetReal("ZEditStufenLaenge");
    Z.CheckBoxSOTI = M.GetBool("CheckBoxSOTI");
    Z.ZEditBWPruefOffset = M.GetReal("ZEditBWPruefOffset");
    Z.ZEditBKonturSLaenge = M.GetReal("ZEditBKonturSLaenge");
    Z.ZEditPlattenStearke = M.GetReal("ZEditPlattenStearke");
    Z.ZEditSichererZOffset = M.GetReal("ZEditSichererZOffset");
    Z.ZEditSchnittbreite = M.GetReal("ZEditSchnittbreite");
}

// Collects the NC words and number formats. Most fields are texts taken over unchanged, so an
// empty word in the model arrives as an empty word.
void FuelleNCEinstellungen(const TKonturEinstellungsModell& M, nc::TNCEinstellungen& Z)
{
    // Holds M by reference and is used only during this call, so nothing outlives the model.
    const auto t = [&](const char* Name) { return M.GetText(Name); };
    Z.EditBG0X = t("EditBG0X");
    Z.EditBG0Y = t("EditBG0Y");
    Z.EditBG0Z = t("EditBG0Z");
    Z.EditBG2I = t("EditBG2I");
    Z.EditBG2J = t("EditBG2J");
    Z.EditBG2R = t("EditBG2R");
    Z.EditBG4V = t("EditBG4V");
    Z.EditBG0 = t("EditBG0");
    Z.EditBG1 = t("EditBG1");
    Z.EditBG2 = t("EditBG2");
    Z.EditBG3 = t("EditBG3");
    Z.EditBG4 = t("EditBG4");
    // The one-digit and two-digit spellings are separate keys with separate fields, for example
    // "G0" in EditBG0 and "G00" in EditBG00. Changing one in the model leaves the other as it is.
    Z.EditBG00 = t("EditBG00");
    Z.EditBG01 = t("EditBG01");
    Z.EditBG02 = t("EditBG02");
    Z.EditBG03 = t("EditBG03");
    Z.EditBG04 = t("EditBG04");
    Z.EditBG40 = t("EditBG40");
    Z.EditBG41 = t("EditBG41");
    Z.EditBG42 = t("EditBG42");
    Z.EditBG43 = t("EditBG43");
    Z.EditBG90 = t("EditBG90");
    Z.EditBG91 = t("EditBG91");
    Z.EditBD2 = t("EditBD2");
    Z.EditBH2 = t("EditBH2");
    Z.EditBVorschub = t("EditBVorschub");
    Z.EditBDrehzahl = t("EditBDrehzahl");
    Z.EditBM3 = t("EditBM3");
    Z.EditBM4 = t("EditBM4");
    Z.EditBM6 = t("EditBM6");
    Z.EditBT = t("EditBT");
    // No placeholder is translated here. The "?" for a missing separator, like the "XXX---XXX" for
    // EditBBeginVS, must have been replaced by the reader before this runs, otherwise it would be
    // passed on as the word itself.
    Z.EditBTZ = t("EditBTZ");
    Z.EditBBE = t("EditBBE");
    // Both show their number with two decimals.
    Z.EditBZW = platform::RealZuFestText(M.GetReal("EditBZW"), 2);
    // The key is a number in the table but a text in the target, hence the conversion in place of
    // t(). Digits beyond the hundredths are lost: a value of 0.254 does not keep its 4.
    Z.ZEditBZOffset = platform::RealZuFestText(M.GetReal("ZEditBZOffset"), 2);
    Z.EditBBegin = t("EditBBegin");
    Z.EditBEnde = t("EditBEnde");
    Z.EditBBeginVS = t("EditBBeginVS");
    Z.EditBEndeNS = t("EditBEndeNS");
    Z.EditBSchrittD = t("EditBSchrittD");
    Z.CheckBoxSchrittDAktiv = M.GetBool("CheckBoxSchrittDAktiv");
    // Both step numbers have nullptr as their missing value, so after loading a project without
    // these keys they still carry what the model held before.
    Z.SpinEditBSchrittB = M.GetInteger("SpinEditBSchrittB");
    Z.SpinEditBSchrittE = M.GetInteger("SpinEditBSchrittE");
    Z.ZEditG0Vorschub = M.GetReal("ZEditG0Vorschub");
    Z.ZEditWWechselZeit = M.GetReal("ZEditWWechselZeit");
    Z.ZEditM1415 = M.GetReal("ZEditM1415");
    Z.ZEditM6465 = M.GetReal("ZEditM6465");
    Z.SpinEditBZahlenformat = M.GetInteger("SpinEditBZahlenformat");
    Z.SpinEditBFuerendeSt = M.GetInteger("SpinEditBFuerendeSt");
    Z.SpinEditBKommaStellen = M.GetInteger("SpinEditBKommaStellen");
    Z.CheckBoxBKommaStellenAuto = M.GetBool("CheckBoxBKommaStellenAuto");
    // Read as text although its default looks like a number: the key has the form Text, and "0" is
    // the character string, not a value to calculate with.
    Z.EditBAuffuellZ = t("EditBAuffuellZ");
    Z.CheckBoxBIJ = M.GetBool("CheckBoxBIJ");
    Z.CheckBoxBIJAbsolut = M.GetBool("CheckBoxBIJAbsolut");
    Z.CheckBoxXAchseNegativ = M.GetBool("CheckBoxXAchseNegativ");
    Z.CheckBoxYAchseNegativ = M.GetBool("CheckBoxYAchseNegativ");
    Z.CheckBoxZAchseNegativ = M.GetBool("CheckBoxZAchseNegativ");
    Z.CheckBoxIJAchseNegativ = M.GetBool("CheckBoxIJAchseNegativ");
    Z.SpinEditBD2Off = M.GetInteger("SpinEditBD2Off");
    Z.SpinEditBH2Off = M.GetInteger("SpinEditBH2Off");
    // FuelleKonturEinstellungen copies the same key, so both structures have to be filled from the
    // same state of the model to agree.
    Z.ComboBoxBMFunktionen = M.GetInteger("ComboBoxBMFunktionen");
}

// Adds the values for writing that FuelleNCEinstellungen does not supply; the two functions share
// no key.
void FuelleNCSchreibEinstellungen(const TKonturEinstellungsModell& M, nc::TNCSchreibEinstellungen& Z)
{
    Z.CheckBoxBOCNCC = M.GetBool("CheckBoxBOCNCC");
    Z.CheckBoxBALI = M.GetBool("CheckBoxBALI");
    Z.CheckBoxG41G42mitD = M.GetBool("CheckBoxG41G42mitD");
    Z.CheckBoxVorschubKomma = M.GetBool("CheckBoxVorschubKomma");
    Z.CheckBoxTVariUebern = M.GetBool("CheckBoxTVariUebern");
    Z.ZEditOffsetZ = M.GetReal("ZEditOffsetZ");
    Z.ZEditRohPlattenStearke = M.GetReal("ZEditRohPlattenStearke");
    Z.ZEditEndtiefe = M.GetReal("ZEditEndtiefe");
    // The array index is one less than the number in the key: i = 0 reads ComboBoxW1 and ZEditW1,
    // i = 5 reads ComboBoxW6 and ZEditW6. The limit matches the table, where these names run from
    // 1 to 6; raising it needs new rows there and room in both arrays.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        Z.ComboBoxW[i] = M.GetText("ComboBoxW" + n);
        Z.ZEditW[i] = M.GetReal("ZEditW" + n);
    }
    Z.ComboBoxEintauchV = M.GetInteger("ComboBoxEintauchV");
    Z.ZEditEintauchRueckzugNach = M.GetReal("ZEditEintauchRueckzugNach");
    Z.CheckBoxBHelixEndeZ = M.GetBool("CheckBoxBHelixEndeZ");
    // W7 stays outside the loop because the table has neither a ComboBoxW7 nor a ZEditW7; its
    // values sit under keys of their own.
    Z.CheckBoxW7 = M.GetBool("CheckBoxW7");
    Z.SpinEditW7A = M.GetInteger("SpinEditW7A");
    Z.SpinEditW7S = M.GetInteger("SpinEditW7S");
    Z.ZEditW7X = M.GetReal("ZEditW7X");
    Z.ZEditW7Y = M.GetReal("ZEditW7Y");
}

// Several keys, such as ZEditEndtiefe, ComboBoxEintauchV and the ComboBoxW texts, also go into the
// NC writer's settings, so after a change both structures need filling again or they differ.
void FuelleVorgabenSeite(const TKonturEinstellungsModell& M, TVorgabenSeite& Z)
{
    Z.ZEditEndtiefe = static_cast<double>(M.GetReal("ZEditEndtiefe"));
    // Same numbering as in FuelleNCSchreibEinstellungen, but with the check boxes in place of the
    // ZEditW numbers.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        Z.ComboBoxW[i] = M.GetText("ComboBoxW" + n);
        Z.CheckBoxW[i] = M.GetBool("CheckBoxW" + n);
    }
    // Only the numbers of W1, W2 and W6 are taken over here, as single fields named after the key.
    // ZEditW6 therefore belongs to ComboBoxW[5] and CheckBoxW[5], not to index 6.
    Z.ZEditW1 = static_cast<double>(M.GetReal("ZEditW1"));
    Z.ZEditW2 = static_cast<double>(M.GetReal("ZEditW2"));
    Z.ZEditW6 = static_cast<double>(M.GetReal("ZEditW6"));
    Z.ComboBoxEintauchV = M.GetInteger("ComboBoxEintauchV");
    Z.ZEditEintauchRueckzugNach = static_cast<double>(M.GetReal("ZEditEintauchRueckzugNach"));
    Z.CheckBoxBHelixEndeZ = M.GetBool("CheckBoxBHelixEndeZ");
    // Of the four Fuelle functions only this one passes the key on. CheckBoxG41G42mitD, close in
    // name, is a different setting and goes to the NC writer.
    Z.CheckBoxG41G42AlsG40 = M.GetBool("CheckBoxG41G42AlsG40");
}

} // namespace veltocam::contour

#pragma once

// The settings record of the drilling window, keyed by control name, and its variant files
// (CFG): an ini file <VORLAGEN>/<variant>.CFG whose section "Einstellungen-KonvF" holds every
// setting under the name of the control that shows it. The same keys are kept in the user
// settings when no variant is chosen.
//
// The record also holds the window's template texts (Memo1Kopf, Memo1KopfAktuell, Memo1Haupt,
// Memo1Fuss, Memo1BeschriftungKopf, Memo1BeschriftungFuss; lines separated by CR LF) and the
// current drill diameter ZEditDurchmesserAktuell: the CFG keeps only the templates' paths
// (EditKopf, ...), never their texts, and the current diameter not at all.

#include <string>
#include <string_view>

#include "platform/ini_file.h"
#include "settings/settings_model.h"

namespace veltocam::drill {

using settings::Extended;
using settings::TEinstellungsSchluessel;
using settings::TWertForm;

inline constexpr std::string_view BohrSektion = "Einstellungen-KonvF";

// Every key of the record: first those of the CFG in the order a file receives them, then the
// keys the CFG does not store.
const settings::TSchluesselTabelle& BohrSchluessel();
// True for a key of the record that the CFG does not store.
bool IstNichtGespeichert(std::string_view Name);

class TBohrEinstellungen : public settings::TEinstellungsModell {
public:
    TBohrEinstellungen();
};

// Writes every stored key in table order into the section; NC words and texts that begin or
// end with a blank are wrapped in "LEHR". An ini file that does not write at once needs
// UpdateFile afterwards.
void SichereKonverterEinstelungen(platform::IniDatei& Ini, std::string_view Section, const TBohrEinstellungen& M);

// Reads every stored key with the defaults of a variant choice: keys marked to keep leave the
// record's value. ErsteNCEndung is the extension a missing "EditBExt" gives (the first one of
// the program's NC file filter).
void LeseKonverterEinstelungen(const platform::IniDatei& Ini, std::string_view Section, TBohrEinstellungen& M,
                               const std::string& ErsteNCEndung = "CNC");

// Reads the keys again as before every load: missing keys take the fixed defaults of a reset,
// the view switches (CheckBoxAblaufV, Verzoegerungszeit, ImageBlackOnWhite) are not read, and
// the current drill diameter takes ZEditDurchmesser.
void LeseZuruecksetzEinstelungen(const platform::IniDatei& Ini, std::string_view Section, TBohrEinstellungen& M,
                                 const std::string& ErsteNCEndung = "CNC");

// The CNC page's save filter of a variant: "<variant>-Dateien (*.<ext>)|*.<ext>;".
std::string CNCDateiFilter(const std::string& Variante, const std::string& Endung);
// The extension a filter names: from the "." of its first "*." up to its first ")"; "." when
// the extension is empty; empty when the filter names none.
std::string EndungAusFilter(std::string_view Filter);

} // namespace veltocam::drill

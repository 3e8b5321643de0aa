#pragma once

// The commands of the tool page: cutting data of a row, the buttons that compute the feed and
// the spindle speed, the check of a cell being left, the cell edit that records changed tools
// in use, and the tool table's part of reading and writing variant files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/machining_job.h"
#include "job/tool_table.h"
#include "drawing/records.h"
#include "platform/ini_file.h"

namespace veltocam::contour {

// Cutting speed vc (m/min) and feed per tooth fz (mm) of a row: vc = |n| x D x pi / 1000,
// fz = f / (max(|n|, 1) x max(z, 1)). None unless the cells of diameter, speed, milling feed
// and flutes are all filled.
struct TSchnittDaten {
    drawing::Extended SchnittGeschw = 0;
    drawing::Extended VorschubProZahn = 0;
};
std::optional<TSchnittDaten> BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(const TWerkzeugTabelle& Tabelle,
                                                                             int Zeile);

// A computed value as a cell shows it: two decimals in at least five characters, trailing
// zeros and a trailing point removed ("3183.1", " 6.37").
std::string WerkzeugZahlText(drawing::Extended Wert);

// The button "Vorschub": the milling feed of the row from its speed, its flutes and fz
// (the cell text); none when one of the three is 0 (message text 800).
std::optional<std::string> SpeedButtonVorschub(const TWerkzeugTabelle& Tabelle, int Zeile,
                                               drawing::Extended VorschubProZahn);
// The button "Drehzahl": the speed of the row from its diameter and vc (a diameter below
// 0.0001 counts as 1); none when the diameter or vc is 0 (message text 801).
std::optional<std::string> SpeedButtonDrehzahl(const TWerkzeugTabelle& Tabelle, int Zeile,
                                               drawing::Extended SchnittGeschw);
std::string MeldungVorschubFehlt();
std::string MeldungDrehzahlFehlt();

// The check of a cell being left. Erlaubt false: the cell stays current; Meldung: the message
// to show (a warning when Warnung, else an error).
struct TZellPruefung {
    bool Erlaubt = true;
    bool Warnung = false;
    std::string Meldung;
};
TZellPruefung StringGridWSelectCell(const TWerkzeugTabelle& Tabelle, int Spalte, int Zeile,
                                    const std::string& EditBT);

// A cell edit: the cell takes the text; when the diameter or the infeed depth of a tool in
// use changed while selections exist, the tool is recorded in Auftrag.Fenster.GeaenderteWerkzeuge
// for the rebuild of the selections. Auftrag may be absent.
void StringGridWSetEditText(TWerkzeugTabelle& Tabelle, TKonturAuftrag* Auftrag, int Spalte, int Zeile,
                            std::string Text);

// Reads the tool table of a variant file (the whole grid is replaced). The list of changed
// tools is emptied first; with MitPruefung and existing selections every tool of the new table
// that is in use is recorded in it.
void LeseWerkzeugTabelleKonverterEinstelungen(bool MitPruefung, const platform::IniDatei& Ini,
                                              std::string_view Section, TWerkzeugTabelle& Tabelle,
                                              TKonturAuftrag* Auftrag);

// "alle Varianten": writes the tool table into the settings section of every variant file;
// their other keys stay. Stops at the first file that cannot be saved (IniDateiFehler).
void SichereWerkzeugTabelleInVarianten(const TWerkzeugTabelle& Tabelle,
                                       const std::vector<std::filesystem::path>& VariantenDateien);

} // namespace veltocam::contour

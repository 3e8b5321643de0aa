#pragma once

// The NC word set and number formats of the contour window: the command words, address
// letters, separators and comment brackets of the "Konfig" page, the number formatter with
// its unit conversions, the text operations that find, read and replace a word's number in an
// NC line under the comment rule, the motion values of one path element, the tool correction
// words and the axis negation. Nothing of the output syntax is fixed in code: everything comes
// from the settings record the window fills from its controls.

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/records.h"
#include "drawing/tdxf.h"

namespace veltocam::nc {

using drawing::Extended;

// The controls of the "Konfig" page as typed (raw texts) with the window's design values.
struct TNCEinstellungen {
    std::string EditBG0X = "X", EditBG0Y = "Y", EditBG0Z = "Z";
    std::string EditBG2I = "I", EditBG2J = "J", EditBG2R = "R";
    std::string EditBG4V = "F";
    std::string EditBG0 = "G0", EditBG1 = "G1", EditBG2 = "G2", EditBG3 = "G3", EditBG4 = "G4";
    std::string EditBG00 = "G00", EditBG01 = "G01", EditBG02 = "G02", EditBG03 = "G03", EditBG04 = "G04";
    std::string EditBG40 = "G40", EditBG41 = "G41", EditBG42 = "G42", EditBG43 = "G43";
    std::string EditBG90 = "G90", EditBG91 = "G91";
    std::string EditBD2 = "D", EditBH2 = "H";
    std::string EditBVorschub = "F", EditBDrehzahl = "S";
    std::string EditBM3 = "M3", EditBM4 = "M4", EditBM6 = "M6", EditBT = "T";
    std::string EditBTZ = " ";  // separator between the words of a block
    std::string EditBBE = " ";  // end of block
    std::string EditBZW = "0.00";
    std::string ZEditBZOffset = "0.30";
    std::string EditBBegin = "(", EditBEnde = ")";
    std::string EditBBeginVS = "---------- ", EditBEndeNS = " -----";
    std::string EditBSchrittD = "N? ";
    bool CheckBoxSchrittDAktiv = false;
    int SpinEditBSchrittB = 10;
    int SpinEditBSchrittE = 10;

    // Machining-time numbers.
    Extended ZEditG0Vorschub = 20000;
    Extended ZEditWWechselZeit = 8.00;
    Extended ZEditM1415 = 0.25;
    Extended ZEditM6465 = 2.00;

    // Number format.
    int SpinEditBZahlenformat = 3;  // 0 mm/1000, 1 mm/100, 2 mm/10, 3 mm, 4 inch
    int SpinEditBFuerendeSt = 1;    // leading places
    int SpinEditBKommaStellen = 4;  // decimals in formats 3 and 4
    bool CheckBoxBKommaStellenAuto = false;
    std::string EditBAuffuellZ = "0"; // fill character of the leading places
    bool CheckBoxBIJ = true;        // arcs always with I and J
    bool CheckBoxBIJAbsolut = false;
    bool CheckBoxXAchseNegativ = false, CheckBoxYAchseNegativ = false, CheckBoxZAchseNegativ = false;
    bool CheckBoxIJAchseNegativ = false;
    int SpinEditBD2Off = 0, SpinEditBH2Off = 0;

    // Machine-related function: 0 "Keine", 1 "Mach3 Steuerung", 2 "Hurco HD3", 3 "Nur X und Y Achse".
    int ComboBoxBMFunktionen = 0;
};

// The word set writers and readers work with (mode 0 raw, mode 1 trimmed and upper-cased).
struct TNCWorte {
    std::string X, Y, Z, I, J, R, VerweilWert;
    std::string G0, G1, G2, G3, G4, G00, G01, G02, G03, G04;
    std::string G40, G41, G42, G43, G90, G91;
    std::string D, H, F, S, M3, M4, M6, T;
    std::string Trennzeichen, SatzEnde, ZNachWerkzeugwechsel, ZOffsetStart;
    std::string BemerkungBeginn, BemerkungEnde, BemerkungVorspann, BemerkungNachspann;
    std::string SchrittVorlage, SchrittStart, SchrittErhoehung;
    char EilgangZeichen = KeinBuchstabe;

    // Stands for "no letter"; never occurs in NC text.
    static constexpr char KeinBuchstabe = '\xE6';
};

// The values written for one path element.
struct TBewegungsWerte {
    std::string EndeX, EndeY, StartX, StartY;
    int Uhrzeiger = 0; // arcs: 1 clockwise
};

struct TBogenWerte {
    std::string I, J, R;
    int MitIJ = 1; // 1 I/J, 0 R
};

class TNCAusgabe {
public:
    TNCEinstellungen Einstellungen;
    TNCWorte NCWorte;
    // Machining-time numbers copied by SetzeEditBTextVariablen.
    Extended G0Vorschub = 0, WWechselZeit = 0, M1415 = 0, M6465 = 0;

    // Fills NCWorte: mode 0 the raw texts (writers), mode 1 the reading form (readers).
    void SetzeEditBTextVariablen(int Modus);
    std::string GetEditBBeginTextOhneEditBSchrittDText() const;

    // Number texts and units.
    std::string GetFormatZahlEinheit() const;
    Extended GetZahlAusgabeEinheit(Extended MM) const;
    Extended GetWertFormatZahlInMMExtended(const std::string& Text) const;
    std::string GetWertFormatZahlString(Extended MM) const;
    Extended GetWertFormatZahlExtended(const std::string& Text) const;
    // A feed of the tool table (mm/min) as the program writes it: through the number format
    // (MitKomma), else as the table has it, a whole number; in an inch program in inch/min either way.
    std::string VorschubText(const std::string& Zelle, bool MitKomma) const;

    // Words in NC lines (positions 1-based, 0 = not found).
    std::string GetWertNachBefehlString(const std::string& Zeile, const std::string& Wort,
                                        const std::string& Vorgabe) const;
    Extended GetWertNachBefehl(const std::string& Zeile, const std::string& Wort, bool InMM, Extended Vorgabe) const;
    void ErsetzeWertNachBefehl(std::string& Zeile, const std::string& NeuerWert, const std::string& Wort,
                               bool Formatieren) const;
    void ErsetzeTextBefehl(std::string& Zeile, const std::string& Wort, const std::string& NeuerText) const;
    int PosVorBem(const std::string& Wort, const std::string& Zeile) const;
    int PosVorBemG(const std::string& Wort, const std::string& Zeile) const;
    int PosVorBemGSonst(const std::string& Wort, const std::string& Zeile) const;

    // Motion values of one path element, moved by the offsets.
    TBewegungsWerte GetLineGBefehlWerte(const drawing::TIntDxfEntity& E, Extended OffsetX, Extended OffsetY) const;
    TBewegungsWerte GetArcGBefehlWerte(const drawing::TIntDxfEntity& E, Extended OffsetX, Extended OffsetY) const;
    // I/J or R of an arc from the current position (what was written last) to the end point;
    // in R mode the end point texts may be corrected.
    TBogenWerte GetArcIJBefehlWerte(const drawing::TIntDxfEntity& E, std::string& EndeX, std::string& EndeY,
                                    const std::string& AktX, const std::string& AktY, Extended OffsetX,
                                    Extended OffsetY) const;

    // Correction words behind D and H from the tool number text.
    std::string GetLaengenKorrekturD(const std::string& WerkzeugNummer) const;
    std::string GetLaengenKorrekturH(const std::string& WerkzeugNummer) const;

    // Axis negation of one value (axis 1 X, 2 Y, 3 Z) and of every motion line of an NC text.
    Extended FixAchseNegativ(bool Aktiv, int Achse, Extended Wert) const;
    void SetzeCNCAchsenNegativ(std::vector<std::string>& Zeilen);

    // The X, Y and Z boxes become the axis-negative display flags of the CNC picture (the caller
    // passes it while the drawing view or the CNC picture is on show).
    void CheckBoxXAchseNegativClick(drawing::TDxf* CNCBild) const;

private:
    int SucheWort(const std::string& Wort, const std::string& Zeile, bool GegenWortEnde) const;
};

} // namespace veltocam::nc

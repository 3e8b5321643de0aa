#pragma once

// The engraving labels of the drilling window without widgets: the tagged parameter text of a
// label, the stroke paths of its text, the label block of the drilling program, reading that
// block back from a program and replacing it ("Ersetzen").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/ttf_strokes.h"
#include "drill/drill_settings.h"
#include "nc/engraving/engraving_items.h"

namespace veltocam::drill {

// The label fields of the page, as the parameter text holds them.
struct TBohrBeschriftungsWerte {
    Extended Hoehe = 4;          // text height, mm
    std::int32_t Breite = 0;     // width ratio, %
    std::int32_t Abstand = 0;    // character spacing, %
    std::int32_t Qualitaet = 1;  // curve steps
    std::int32_t Linie = 3;      // line thickness, 1/10 mm
    std::string Schrift = "Tamo-SingleLineSmall";
    bool Kursiv = false;
    bool Fett = false;
    Extended Links = 0;          // X position, mm
    Extended Oben = 0;           // Y position, mm
    Extended Tiefe = -0.3L;      // engraving depth Z, mm
    Extended Rueckzug = 1;       // retract Z, mm
    std::int32_t Vorschub1 = 100; // plunge feed
    std::int32_t Vorschub2 = 200; // milling feed
};

// Each value followed by its closing tag: "4.00 #BV:0 #ZA:...200 #RO:0 #BI:0 #XX:".
std::string BeschriftungsParameterText(const TBohrBeschriftungsWerte& W);
// The fields in tag order; a missing tag gives an empty value (0), later fields are still found.
TBohrBeschriftungsWerte LeseBeschriftungsParameter(std::string_view Parameter);

// The label fields as the settings record keeps them, under the names of the fields (ZEditZSH,
// SpinEditZBV, ... FontComboBox1, SpeedButton8 bold, SpeedButton9 italic, ... ZEditZVorschub2);
// an empty font name keeps the default font.
TBohrBeschriftungsWerte BeschriftungsWerteAus(const TBohrEinstellungen& E);
void SetzeBeschriftungsWerte(TBohrEinstellungen& E, const TBohrBeschriftungsWerte& W);

// Cuts the text before the first separator out of the text (together with the separator);
// the engraving items of the contour window read their tagged text with it too.
using nc::GetTextBisTrennzeichen;

// EditBBegin without the step text EditBSchrittD it begins with ("NXX (" and "NXX " give "(").
std::string BeginOhneSchrittText(const TBohrEinstellungen& E);

// One entry of a label's path: a move (1) or a line (2), in screen pixels.
struct TBohrPfad {
    int Art = 0;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
struct TBohrPfadListe {
    std::vector<TBohrPfad> Eintraege;
    double MaxX = 0, MaxY = 0;
};

// The strokes of the label text walked into moves and lines. MmProPixel: mm per screen pixel.
TBohrPfadListe BeschriftungsPfade(const std::string& Text, const TBohrBeschriftungsWerte& W,
                                  drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel);

// A label as the program keeps it: its text (lines separated by CR LF) and parameter text.
struct TBohrBeschriftung {
    std::string Text;
    std::string Parameter;
};

// What a label's path holds: its moves, its lines and its width in mm.
struct TBohrPfadZahlen {
    std::size_t Eilgaenge = 0;
    std::size_t Linien = 0;
    Extended Breite = 0;
};
// The caption of the labels page's object count, e.g. "Objekte G0=3  G1=12  Breite=25.40 mm":
// the two texts (206 and 207 in the window's language), the rapid and feed words of the
// settings, the counts and the width with two decimals.
std::string BeschriftungsObjektText(const TBohrPfadZahlen& Zahlen, const TBohrEinstellungen& E,
                                    const std::string& Objekte = "Objekte ", const std::string& Breite = "  Breite=");
// The preview of one label: its strokes as line elements in mm (line width = its line
// thickness, at least 0.1 mm) at its position moved by the offset, its box in Werte (left,
// top, width, height; the engraving and retract depths 0) and its colour (blue when selected,
// light blue otherwise). Returns what its path holds.
TBohrPfadZahlen BaueBeschriftungsVorschau(drawing::TBeschriftungData& Ziel, const TBohrBeschriftung& Label, Extended OffsetX,
                               Extended OffsetY, bool Gewaehlt, drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel);

// Appends the label block (nothing for an empty list): begin comment, the label head template,
// per label its comments and milling lines, the label foot template, end comment. The lines
// begin with the step text unnumbered.
void BeschriftungCNCErstellen(std::vector<std::string>& Zeilen, const std::vector<TBohrBeschriftung>& Liste,
                              const TBohrEinstellungen& E, drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel);

// Reads the last label block of a program back; false (and Liste unchanged) when the program
// has no block with a "Parameter5:" line.
bool LeseBeschriftungsBlock(const std::vector<std::string>& Programm, const TBohrEinstellungen& E,
                            std::vector<TBohrBeschriftung>& Liste);

// The texts of "Ersetzen" in the window's language.
struct TErsetzTexte {
    std::string BeschriftungBeginn = "Beschriftung Beginn"; // 177
    std::string FussBeginn = "Fuss Beginn";                 // 106
    std::string Beschriftungen = "Beschriftungen";          // 217
};

// "Ersetzen": the program from its label block (or its foot comment, or its last line) on is
// replaced by the current label block, the foot comment and the foot template, numbered on
// from the last step number; the count line of the info block takes the number of labels.
void ErsetzeBeschriftungen(std::vector<std::string>& Programm, const std::vector<TBohrBeschriftung>& Liste,
                           const TBohrEinstellungen& E, drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel,
                           const TErsetzTexte& Texte = {});

} // namespace veltocam::drill

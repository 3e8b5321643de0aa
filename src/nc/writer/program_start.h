#pragma once

// "Start": the whole NC program of the contour window in one run. The header template, face
// and title-block milling, the main-part template, the level tool passes (all roughing first,
// grouped by tool, each group with all its duplication copies, then finishing, then
// deburring), the engraving and the footer; then the CNC picture of the program, the
// information lines of the header, the block numbers, axis negation and upper case, the
// collected warnings, and the picture of the final text. A failure while writing does not lose
// the lines written so far: they are finished the same way and the failure is then reported.

#include <string>
#include <vector>

#include "job/tool_table.h"
#include "drawing/records.h"
#include "drawing/tdxf.h"
#include "nc/reader/nc_interpreter.h"
#include "nc/reader/program_check.h"
#include "nc/writer/nc_writer.h"
#include "toolpath/control_check.h"

namespace veltocam::nc {

// The controls "Start" reads besides the writer's settings.
struct TNCStartEinstellungen {
    bool CheckBoxW3 = false;            // face milling
    bool CheckBoxW5 = false;            // title-block milling
    bool CheckBoxW4 = false;            // engraving
    bool ListBoxZABHatEintraege = false; // the engraving list has items
    bool CheckBoxHauptVorSelekt = true; // "Hauptteil vor der Selektionen verarbeiten"
    bool CheckBoxW7S = true;            // duplications also for the selections
    bool CheckBoxZKopfInfo = true;      // "Kopf Infos ins CNC schreiben"
    bool CheckBoxSchrittDAlleZ = false; // "In allen Zeilen"
    std::string EditBAusnahmezeichen = "%";
    bool CheckBoxCNCAusgabeGross = false;
    Extended ZEditOffsetX = 0, ZEditOffsetY = 0;
    // The drawing (Image1) holds nothing: the program stays empty.
    bool ZeichnungLeer = false;
    // The writer's last check of every contour written with compensation (TNCSchreiber).
    bool SchlussPruefung = true;
    // Its remedies for a contour left out, tried before they are named.
    bool AbhilfenVersuchen = true;
    // The drawing's elements (Image1): the last check warns where a tool reaches across one of its
    // closed contours that no selection picks. None: not looked at.
    const drawing::TEntityListe* Zeichnung = nullptr;
};

// The window steps "Start" calls on its way; the defaults do nothing.
class INCStartFenster {
public:
    virtual ~INCStartFenster() = default;
    virtual void Sanduhr(bool An) { (void)An; }
    // Engraving: whether the engraving items give anything to write, the engraving block
    // itself, and the filled cells of column 1 of the engraving table (row 1 first).
    virtual bool SindBeschriftungDatenFuerCNCVorhanden() const { return false; }
    virtual void BeschriftungCNCErstellen(TNCSchreiber& Schreiber) { (void)Schreiber; }
    virtual std::vector<std::string> BeschriftungsZellen() const { return {}; }
    // Shows the warnings in a new text editor window (in the font of the drawing memo).
    virtual void WarnungenImEditor(const std::string& Text) { (void)Text; }
};

struct TNCStartErgebnis {
    std::vector<std::string> Zeilen;       // the NC text for the memo
    Extended Bearbeitungszeit = 0;         // seconds, of the generated program
    Extended RohPlattenStaerke = 0;        // raised to the plate thickness when below it
    std::vector<std::string> Warnungen;    // what the warning dialog listed
    bool EditorGeoeffnet = false;
    TNCLeseErgebnis Bild;                  // the reading of the final text
    // The failure that ended the writing early (already reported); empty without one.
    std::string Fehler;
    // The user stopped the run at a progress step: nothing was written, nothing is to be shown.
    bool Abgebrochen = false;
};

// The text numbers of the block-number template: prefix, number width and suffix.
struct TSchrittVorlage {
    std::string Vorspann, Nachspann;
    int Stellen = 0;
    bool Gueltig = false; // the template holds at least one "?"
};
TSchrittVorlage LiesSchrittVorlage(const std::string& Vorlage);

// Numbers the blocks: lines that begin with one of the exception texts stay, a line holding
// the template gets its first occurrence replaced, other lines get the number in front only
// with AlleZeilen.
void NummeriereSaetze(std::vector<std::string>& Zeilen, const std::string& Vorlage, int Start, int Schritt,
                      bool AlleZeilen, const std::string& Ausnahmen);

// The lowest height the levels written by "Start" cut to (levels with selections and an active
// tool); Ersatz when no level is written.
Extended TiefsteEbenenTiefe(const drawing::TEbenenListe& Ebenen, Extended Ersatz);

// The warning of "Start" when levels hold selections but none of those levels has an active,
// named tool (with infeeds for roughing and finishing): the program machines none of them.
inline constexpr int TextNichtsBearbeitet = 960;
// Whether the levels hold selections of which "Start" writes nothing.
bool SelektionenOhneBearbeitung(const drawing::TEbenenListe& Ebenen);

// Before "Start" writes: the levels that cut below the plate's underside (height 0). The
// question to ask, with the buttons "Fortsetzen" and "Abbrechen", or nothing to ask.
struct TPlattenPruefung {
    bool Fragen = false;
    std::string Text;
};
TPlattenPruefung PruefeEbenenUnterPlatte(const drawing::TEbenenListe& Ebenen, Extended Plattenstaerke);

class TNCStart {
public:
    TNCStart(TNCAusgabe& NC, const toolpath::TKonturEinstellungen& Kontur, const TNCSchreibEinstellungen& E,
             const TNCStartEinstellungen& St, const job::TWerkzeugTabelle* Werkzeuge,
             toolpath::IRueckfrage* Rueckfrage, INCStartFenster* Fenster = nullptr);

    // One click on "Start": the program of the levels, read into the picture Bild. A failure
    // while writing goes to the central error report after the lines so far were finished.
    TNCStartErgebnis DXFnachNCPClick(const drawing::TEbenenListe& Ebenen, TNCInterpreter& Leser,
                                     drawing::TDxf& Bild);

    TNCSchreibEinstellungen E; // a copy: the raw plate thickness may be raised
    TNCZeilenListe Ausgabe;
    TNCSchreiber S;

private:
    const TNCStartEinstellungen& St;
    const job::TWerkzeugTabelle* Werkzeuge;
    toolpath::IRueckfrage* Rueckfrage;
    INCStartFenster* Fenster;

    void Generieren(const drawing::TEbenenListe& Ebenen);
    void Durchgang(const drawing::TEbenenListe& Ebenen, int W);
    void Gruppe(const drawing::TEbenenListe& Ebenen, int W, std::size_t Von, std::size_t Bis);
    std::vector<std::string> Infozeilen(const drawing::TDxf& Bild, Extended Zeit, Extended Endtiefe);
    // The unit word, the block numbers, the axis negation and upper case: the text as written.
    void TextAbschliessen(std::vector<std::string>& Zeilen);
    // The whole program read as a control runs it and measured against everything that must stay
    // standing (raises TNCSchreiber::TAbgebrochen when the user stops it at its progress).
    TProgrammBefund ProgrammPruefen(const drawing::TEbenenListe& Ebenen, const TNCInterpreter& Leser);
    // A warning for each contour the reading found reached across and where a control stops the
    // program; its lines named in the text with the Infozeilen information lines at Einfuegen.
    void ProgrammWarnen(const TProgrammBefund& Befund, std::size_t Einfuegen, std::size_t Infozeilen);
    // A place of the drawing's frame as the program's numbers give it.
    std::string Ort(Extended X, Extended Y, Extended Z) const;
    // Everything the run's sections and the whole program are measured against.
    toolpath::THindernisse Hindernisse_;
    std::string Laenge(Extended MM) const;
    std::string Kommentarzeile(const std::string& Text) const;
};

} // namespace veltocam::nc

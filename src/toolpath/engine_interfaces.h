#pragma once

// The services the tool-path engine asks of the window that hosts it: the tool table, the
// questions and warnings it puts to the user, and the drawing view it redraws. The contour
// window implements them; tests implement them with scripted answers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "drawing/records.h"
#include "toolpath/engine_settings.h"

namespace veltocam::toolpath {

// The tool table of the contour window.
class IWerkzeugTabelle {
public:
    virtual ~IWerkzeugTabelle() = default;
    // The cell of the given column in the row of the tool (the identifier is cut before its
    // first blank); an empty text when no row matches. Column 2 holds the diameter in mm.
    virtual std::string GetWerkzeugWert(const std::string& Werkzeug, int Spalte) const = 0;
    // The identifiers of the tools in the table, in its order (none where the table cannot list them).
    virtual std::vector<std::string> WerkzeugNamen() const { return {}; }
};

// Modal results of a question.
namespace modal_result {
inline constexpr int Ok = 1;
inline constexpr int Erster = 6;  // first button of a pair
inline constexpr int Zweiter = 7; // second button of a pair
} // namespace modal_result

// What a warning is about, so that a caller (the NC writer) can collect and sort them.
enum class TWarnungsArt {
    WerkzeugNichtInTabelle, // a tool of a level is missing from the tool table (diameter 0)
    KeinOffsetStart,        // a closed contour offers no start point for its offset
};

// Language text numbers of the two warnings ("%s" is the tool, respectively the offset distance).
inline constexpr int TextWerkzeugNichtInTabelle = 901;
inline constexpr int TextKeinOffsetStart = 902;

// Questions, warnings, language texts and the error report.
class IRueckfrage {
public:
    virtual ~IRueckfrage() = default;
    // A modal warning with the given button captions ("Fortsetzen"/"Abbrechen",
    // "Anpassen"/"Ignorieren", ...); returns modal_result::Erster/Zweiter for a pair and
    // modal_result::Ok for a single button. Left and top -1 mean the common placement.
    virtual int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe,
                      int StandardErgebnis, int Links, int Oben) = 0;
    // A warning that does not stop the computation; the window shows or collects it.
    virtual void Warnung(TWarnungsArt Art, const std::string& Text) = 0;
    // The window's language text of that number; the German wording when it has none.
    virtual std::string GetSprachText(int Nummer, const std::string& Deutsch) const { (void)Nummer; return Deutsch; }
    // The central error report (number 0, the failing operation, the exception's text).
    virtual void FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung) = 0;
    // Lets the window repaint during a long computation.
    virtual void ProcessMessages() {}
    // A long computation says how far it is (step Schritt of Von, 0 when unknown, and what it does)
    // and lets the window repaint; the window shows it once the computation has taken longer than a
    // moment. False when the user asked to stop: the computation then ends without a result.
    virtual bool Fortschritt(const std::string& Text, int Schritt, int Von)
    {
        (void)Text;
        (void)Schritt;
        (void)Von;
        return true;
    }
    // The computation that told its progress has ended, stopped or not.
    virtual void FortschrittEnde() {}
    // The next dialog is centred on its window, not at the mouse.
    virtual void VergissMausEingabe() {}
    // Screen position beside the selection toolbar at which prompts of the checks appear.
    virtual int GetMessageDlgToolBarSS1Left() const { return -1; }
    virtual int GetMessageDlgToolBarSS1Top() const { return -1; }
};

// The drawing view of the contour window.
class IAnsicht {
public:
    virtual ~IAnsicht() = default;
    // Redraws the drawing view.
    virtual void DrawDXFImage(int Modus) = 0;
    // Highlight overlay of the drawing view: with Loeschen its elements are removed, with
    // Hinzu and an element a copy of it is added in that colour; with Neuzeichnen it redraws.
    virtual void DrawEntityImageSpecial(const drawing::TIntDxfEntity* Element, std::uint8_t MarkerWahl,
                                        std::uint8_t MarkerFlag, std::uint8_t Neuzeichnen,
                                        std::uint8_t Loeschen, std::uint8_t Hinzu, std::int32_t Farbe) = 0;
    // The same for every element of a list; always redraws.
    virtual void DrawEntityImageListSpecial(const drawing::TEntityListe* Liste, std::uint8_t MarkerWahl,
                                            std::uint8_t MarkerFlag, std::uint8_t Loeschen,
                                            std::uint8_t Hinzu, std::int32_t Farbe) = 0;
    // A red marker circle (line width 3) at (MitteX, MitteY); with Scrollen the view scrolls
    // so that it is visible.
    virtual void SetzeAutoposUndZeichenRotenKreis(std::uint8_t Scrollen, int A, std::uint8_t Bildschirmfest, int B,
                                                  drawing::Extended Z, drawing::Extended Radius,
                                                  drawing::Extended MitteY, drawing::Extended MitteX) = 0;
};

// Everything an engine operation may use of its host. Absent services are allowed: without a
// question interface no warning is shown and questions take their default answer, without a
// view nothing is drawn.
struct TWerkzeugbahnUmgebung {
    TKonturEinstellungen Einstellungen;
    const IWerkzeugTabelle* Werkzeuge = nullptr;
    IRueckfrage* Rueckfrage = nullptr;
    IAnsicht* Ansicht = nullptr;
    // The window's machining levels (only read); absent or empty means no level.
    const drawing::TEbenenListe* EbenenListe = nullptr;
    // Nobody looks at the computation (it runs inside "Start"): its questions take their answers on
    // the user's behalf, so a step that would be shown for confirmation is not taken at all.
    bool OhneBenutzer = false;

    bool HatEbenen() const { return EbenenListe != nullptr && !EbenenListe->empty(); }
    void Warnung(TWarnungsArt Art, const std::string& Text) const;
    std::string SprachText(int Nummer, const std::string& Deutsch) const;
};

// The pattern of a language text with every "%s" replaced by the next value, in order; a "%s"
// without a value stays as it is.
std::string FormatiereText(const std::string& Muster, std::initializer_list<std::string> Werte);

// The number written in the text with "." as decimal separator; 0 when it is not a number.
drawing::Extended StrToFloatSicher(const std::string& Text);

// The largest diameter a tool of the table may have, in mm. No milling, drilling or deburring tool
// comes near a metre, and no drawing needs one that does: a larger value is a slip of the keyboard,
// whose offsets would take minutes and whose numbers would not fit a program.
inline constexpr drawing::Extended GroessterWerkzeugDurchmesser = 1000;

// The diameter cell of a tool as a diameter the engine and the NC writer can use: a number above 0
// and at most GroessterWerkzeugDurchmesser. Anything else (not a number, 0, negative, "nan", "inf",
// too large) gives 0. The one check of every diameter the tool table gives.
drawing::Extended GueltigerDurchmesser(const std::string& Zelle);

// The diameter of a tool from column 2 of the tool table. A tool that the table does not know,
// or whose diameter is not usable (GueltigerDurchmesser), gives 0 and a warning through the question
// interface naming the tool (a zero diameter silently skips the allowance offset and shrinks
// the lead moves to nothing). An empty tool name means "no tool" and gives 0 without warning.
drawing::Extended WerkzeugDurchmesser(const TWerkzeugbahnUmgebung& Umgebung, const std::string& Werkzeug);

} // namespace veltocam::toolpath

#pragma once

// The spell check of one range of a control's text, without the control and the dialog: the
// words are cut as the spell check cuts them, a doubtful word is put to the dialog, the words
// ignored or changed everywhere are handled without a question, and the first word of a
// sentence is checked for a capital letter. Texts are Windows-1252 bytes; positions 0-based.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltocam::platform {

// The answers of the check dialog.
enum class TPruefAntwort { Ignorieren, Aendern, AlleIgnorieren, AlleAendern, Abbrechen };

// The words the user ignored or changed everywhere; they belong to the control being checked
// and are emptied when another control is checked.
struct TPruefWortlisten {
    std::vector<std::string> AlleIgnorieren;
    std::vector<std::string> AlleAendernVon, AlleAendernNach; // parallel
    void Leeren();
};

// What the range check needs from the control and from the dialog.
class TPruefPartner {
public:
    virtual ~TPruefPartner() = default;
    // The control's whole text as it is now.
    virtual std::string Text() = 0;
    // Shows the word being checked (selects it).
    virtual void Waehle(std::size_t Start, std::size_t Laenge) = 0;
    // Replaces Laenge bytes at Start by Neu.
    virtual void Ersetze(std::size_t Start, std::size_t Laenge, const std::string& Neu) = 0;
    // A word the dictionary doubts; for Aendern and AlleAendern, Ersatz receives the
    // replacement.
    virtual TPruefAntwort FrageWort(const std::string& Wort, std::string& Ersatz) = 0;
    // A sentence that begins with a lower-case letter; Ersatz comes with the word
    // capitalised. Aendern takes Ersatz, Abbrechen ends the check, anything else keeps it.
    virtual TPruefAntwort FrageGrossschreibung(const std::string& Wort, std::string& Ersatz) = 0;
    // Whether the user asked to stop (Escape held); asked after every word.
    virtual bool AbbruchGewuenscht() = 0;
};

enum class TPruefErgebnis {
    Beendet,     // the range was checked to its end
    Abgebrochen, // "Abbrechen" in the dialog
    Escape       // stopped by the user between two words
};

// Checks Text[Start, Ende); the end moves with replacements of another length.
// GrossAmAnfang arms the capital check for the first word (a check of the whole text).
// Replacements made before a stop stay.
TPruefErgebnis PruefeBereich(TPruefPartner& Partner, const std::function<bool(std::string_view)>& Richtig,
                             TPruefWortlisten& Listen, std::size_t Start, std::size_t Ende, bool GrossAmAnfang);

} // namespace veltocam::platform

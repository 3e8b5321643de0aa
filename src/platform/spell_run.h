#pragma once

// The spell check of one range of a control's text, without the control and the dialog: the
// words are cut as the spell check cuts them, a doubtful word is put to the dialog, the words
// ignored or changed everywhere are handled without a question, and the first word of a
// sentence is checked for a capital letter. Texts are Windows-1252 bytes; positions 0-based.
//
// The text is read once; the check follows its own replacements, so that it takes time in
// proportion to the text, and it runs in steps, so that a long text can show its progress
// between them and be stopped.

#include <cstddef>
#include <functional>
#include <optional>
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
    // The control's whole text; asked once, when the check starts. Nothing but the check
    // changes the text while it runs.
    virtual std::string Text() = 0;
    // Shows a word (selects it): the word put to the user, and at the end the last word checked.
    virtual void Waehle(std::size_t Start, std::size_t Laenge) = 0;
    // Replaces Laenge bytes at Start by Neu.
    virtual void Ersetze(std::size_t Start, std::size_t Laenge, const std::string& Neu) = 0;
    // A word the dictionary doubts; for Aendern and AlleAendern, Ersatz receives the
    // replacement.
    virtual TPruefAntwort FrageWort(const std::string& Wort, std::string& Ersatz) = 0;
    // A sentence that begins with a lower-case letter; Ersatz comes with the word
    // capitalised. Aendern takes Ersatz, Abbrechen ends the check, anything else keeps it.
    virtual TPruefAntwort FrageGrossschreibung(const std::string& Wort, std::string& Ersatz) = 0;
    // Whether the user asked to stop (Escape held); asked after every word put to the user and
    // after every step of the check.
    virtual bool AbbruchGewuenscht() = 0;
};

enum class TPruefErgebnis {
    Beendet,     // the range was checked to its end
    Abgebrochen, // "Abbrechen" in the dialog
    Escape       // stopped by the user between two words
};

using TRichtigFrage = std::function<bool(std::string_view)>;

// The check of Text[Start, Ende), step by step. The end moves with replacements of another
// length. GrossAmAnfang arms the capital check for the first word (a check of the whole
// text). Replacements made before a stop stay.
class TBereichsPruefung {
public:
    TBereichsPruefung(TPruefPartner& Partner, TRichtigFrage Richtig, TPruefWortlisten& Listen, std::size_t Start,
                      std::size_t Ende, bool GrossAmAnfang);

    // Checks the words of about the next `Zeichen` characters; a word put to the user ends the
    // step as well. The result once the check has ended, none while it goes on.
    std::optional<TPruefErgebnis> Weiter(std::size_t Zeichen);
    // The user stops the check between two steps: the last word checked is shown, as when
    // Escape stops it.
    TPruefErgebnis Anhalten();
    // How much of the range is checked, 0 to 1.
    double Anteil() const;
    // The length of the range as it was when the check started.
    std::size_t Laenge() const { return ende_ - start_; }

private:
    // Checks the word at [Start, Start + Laenge) of the text as read; true when it was put to
    // the user.
    bool pruefeWort(std::size_t Start, std::size_t Laenge);
    TPruefErgebnis beende(TPruefErgebnis Ergebnis);

    TPruefPartner& partner_;
    TRichtigFrage richtig_;
    TPruefWortlisten& listen_;
    const std::string text_; // the text as it was when the check started
    std::size_t start_ = 0, ende_ = 0, p_ = 0;
    // Where the text as read stands in the control now: the replacements so far moved it.
    std::ptrdiff_t versatz_ = 0;
    bool grossPruefen_ = false, satzEnde_ = false;
    // The last word checked, where it stands now (its replacement included).
    std::optional<std::pair<std::size_t, std::size_t>> letztes_;
    std::optional<TPruefErgebnis> ergebnis_;
};

// Checks Text[Start, Ende) in one go (see TBereichsPruefung).
TPruefErgebnis PruefeBereich(TPruefPartner& Partner, const TRichtigFrage& Richtig, TPruefWortlisten& Listen,
                             std::size_t Start, std::size_t Ende, bool GrossAmAnfang);

} // namespace veltocam::platform

#pragma once

// The text an editor works on, with its one undo step and its find and replace, without a
// window. A text read from a plain file stays plain (one string, paragraphs split by "\n"),
// so that programs of a million lines stay small; any other text keeps paragraphs of runs
// with their formats. Positions count characters as the window's text control does: every
// byte one character, and one character between two paragraphs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texttools/editor/document/rich_text.h"

namespace veltocam::editor {

struct TSuchOptionen {
    bool GrossKlein = false;  // match case
    bool GanzesWort = false;  // whole words only
};

struct TFundstelle {
    int Position = 0;
    int Laenge = 0;
};

// A change the window makes in its text control so that it shows the text again: the
// characters [Position, Position + Anzahl) give way to the plain text or to the paragraphs.
struct TTextAenderung {
    int Position = 0;
    int Anzahl = 0;
    bool MitFormaten = false;
    // Plain: the whole text changed; the control shows the text anew (Klartext stays empty).
    bool Ganz = false;
    std::string Klartext;               // plain: the characters, "\n" between paragraphs
    std::vector<TAbsatz> Absaetze;      // with formats: whole paragraphs
};

class TNotizText {
public:
    // A plain text of paragraphs split by "\n".
    void SetzeKlartext(std::string text);
    void SetzeRichText(TRichText text);
    bool IstKlartext() const { return klar_; }

    int Laenge() const;
    // A plain text's is counted as the text changes: as quick at any length.
    int Absatzzahl() const;
    // Plain: the line breaks among the characters [von, bis), read without moving anything.
    int Zeilenumbrueche(int von, int bis) const;
    // The characters, "\n" between paragraphs.
    std::string Zeichen() const;
    // The text with formats; a plain text in `format`.
    TRichText AlsRichText(const TZeichenFormat& format) const;
    // Plain: the string itself.
    const std::string& Klartext() const;
    // Plain: the characters [von, von + laenge) (as many as there are), and one character; both
    // read where the text was changed last without moving anything.
    std::string KlarAusschnitt(std::size_t von, std::size_t laenge) const;
    char KlarZeichen(std::size_t position) const;
    const std::vector<TAbsatz>& Absaetze() const { return absaetze_; }

    // The window's text control changed: the characters [position, position + entfernt)
    // were replaced. `neu` is the plain text of the new characters (plain texts); `absatz`
    // gives the paragraphs with formats from `vonAbsatz` on, `anzahl` of them, as the text
    // control holds them now (texts with formats). Recorded as the undo step, or joined to
    // it while it stays inside the region changed last.
    void Geaendert(int position, int entfernt, std::string_view neu);
    void AbsaetzeGeaendert(int vonAbsatz, int bisAbsatzAlt, std::vector<TAbsatz> neu);
    // The paragraph holding a character position (the last one beyond the end).
    int AbsatzBei(int position) const;
    // The same, counted on from a paragraph that begins at or before the position
    // (`abAbsatz`, beginning at `abPosition`): as quick as the paragraphs between the two.
    int AbsatzBei(int position, int abAbsatz, int abPosition) const;
    int AbsatzAnfang(int absatz) const;

    // The next match at or behind `start`; none when there is none up to the end.
    std::optional<TFundstelle> Finde(std::string_view such, int start, const TSuchOptionen& optionen) const;
    // Replaces a range inside one paragraph by a text without line breaks (the replacement
    // takes the format of the first replaced character); one undo step.
    void Ersetze(int position, int laenge, std::string_view ersatz);
    // Replaces every match from `start` to the end; one undo step. The matches' positions
    // after the replacement (in order) go to `stellen`.
    int ErsetzeAlle(std::string_view such, std::string_view ersatz, int start, const TSuchOptionen& optionen,
                    std::vector<int>* stellen = nullptr);

    // Counts every change of the characters or formats (the text set anew included): equal
    // counts mean the same text.
    unsigned long long Stand() const { return stand_; }

    // The characters [von, bis) as a text with formats; a plain text in `format`.
    TRichText Teil(int von, int bis, const TZeichenFormat& format) const;

    bool KannRueckgaengig() const { return rueck_.has_value(); }
    // Ends the current undo group: the next change starts a new step.
    void NeuerSchritt() { offen_ = false; }
    // Undoes the last step and returns what the window's control must change to show it;
    // the undo buffer is empty afterwards (one step only).
    std::optional<TTextAenderung> Rueckgaengig();
    void VergissRueckgaengig();

private:
    struct TSchritt {
        int Von = 0;          // plain: character; with formats: paragraph
        int NeuAnzahl = 0;    // plain: characters now there; with formats: paragraphs now there
        std::string AltKlar;
        std::vector<TAbsatz> AltAbsaetze;
        bool Ganz = false;    // plain: AltKlar is the whole text before
    };
    // Splices a replacement into one paragraph's runs.
    static void ersetzeImAbsatz(TAbsatz& absatz, int offset, int laenge, std::string_view ersatz);
    // A plain text keeps a gap of unused bytes where it was changed last: a change there
    // moves no other character, a change elsewhere only those between the two places.
    // The plain characters in one piece (the gap closed).
    const std::string& klar() const;
    std::size_t klarLaenge() const { return text_.size() - lueckeLaenge_; }
    // Moves the gap to a character position.
    void verschiebeLuecke(std::size_t position);
    // Replaces `weg` characters at `position` by `neu`.
    void ersetzeKlar(std::size_t position, std::size_t weg, std::string_view neu);
    // Takes `text` as the whole plain text, without a gap.
    void klarGanz(std::string text);

    bool klar_ = false;
    // Plain: the characters before the gap, the gap, the characters behind it.
    mutable std::string text_;
    mutable std::size_t luecke_ = 0;
    mutable std::size_t lueckeLaenge_ = 0;
    // Plain: the line breaks of the whole text.
    std::size_t umbrueche_ = 0;
    std::vector<TAbsatz> absaetze_ = {TAbsatz{}};
    std::optional<TSchritt> rueck_;
    bool offen_ = false;
    unsigned long long stand_ = 0;
};

} // namespace veltocam::editor

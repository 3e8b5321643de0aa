#pragma once

// The text logic behind the contour window's memos, free of widgets: find and replace with the
// wildcard "?", the renumbering of NC blocks, the typing aids of the NC memo and the line and
// size text of the status bar.

#include <QString>
#include <QStringList>

#include <functional>

namespace veltocam::contour {

// ---- find and replace ----

struct TSuchOptionen {
    bool GrossKlein = false;  // match case
    bool GanzesWort = false;  // whole word: a blank must follow
};

struct TFund {
    int Pos = -1;   // -1: not found
    int Laenge = 0;
    bool Gefunden() const { return Pos >= 0; }
};

// The copy of a memo's text that searching runs on: taken anew only when the text changed or
// the case mode changed, so that repeated find next does not copy the memo each time.
class TSuchPuffer {
public:
    // The memo's text changed (or the page): the next search takes a new copy.
    void Veraltet() { veraltet_ = true; }
    // The copy for the options, taken from holeText when needed.
    const QString& Text(const std::function<QString()>& holeText, bool grossKlein);

private:
    QString text_;
    bool klein_ = false;
    bool veraltet_ = true;
};

// Searches the find text in text (lower-cased already when the search ignores case) from the
// position ab. A "?" stands for any run of characters within one line, unless the find text
// begins with it: then the text is searched literally.
TFund SucheText(const QString& text, const QString& suchText, const TSuchOptionen& optionen, int ab);

// The memo as replacing sees it.
struct TErsetzMemo {
    std::function<void(int pos, int laenge, const QString& neu)> ErsetzeBereich;
    std::function<void(int pos, int laenge)> Selektiere;
};

struct TErsetzErgebnis {
    int Anzahl = 0;             // replacements made
    int LetzteFundPos = -1;     // start of the last match selected, -1 at the text end
    bool TextendeErreicht = false;
};

// One replace (alleErsetzen false) or replace all over the search copy. start is the search
// start, letzteFundPos the match the user found last (-1 when he moved the caret since); a
// single replace changes the selected match only when it is that match, and selects the next.
TErsetzErgebnis ErsetzeText(const QString& puffer, const QString& suchText, const QString& ersetzText,
                            const TSuchOptionen& optionen, bool alleErsetzen, int start, int letzteFundPos,
                            bool hatSelektion, const TErsetzMemo& memo);

// ---- renumbering NC blocks ----

struct TNummerierEinstellungen {
    QString Definition = QStringLiteral("N? ");  // block number definition, e.g. "N??? "
    QString Ausnahmen = QStringLiteral("%");     // comma-separated starts of lines left alone
    int Schritt = 10;
    bool AlleZeilen = false;                       // "In allen Zeilen"
};

// The 1-based line numbers the questions offer: the first and the last block line that is no
// exception line, else 1 and the number of lines.
int NummerierVorgabeStart(const QStringList& zeilen, const TNummerierEinstellungen& e);
int NummerierVorgabeEnde(const QStringList& zeilen, const TNummerierEinstellungen& e);

// Renumbers the lines start ... ende (1-based, clamped). The running number continues the block
// line before the start line; without one it starts at 0, so the first line gets the step.
void NummeriereZeilen(QStringList& zeilen, const TNummerierEinstellungen& e, int start, int ende);

// ---- typing aids and upper case of the NC memo ----

// What a typed character becomes with "Großschreibung", ", = ." and "Umlaute ersetzen".
QString NCTippZeichen(QChar zeichen, bool grossSchreibung, bool kommaZuPunkt, bool umlauteErsetzen);
// Upper case character by character, so that the text keeps its length ("ß" stays).
QString GrossBuchstaben(const QString& text);

// ---- status line ----

struct TStatusZeilenDaten {
    int Zeile = 1;            // caret line, 1-based
    int Zeilen = 1;           // number of lines
    bool NCMemo = false;      // only the NC memo shows sizes and the machining time
    int Position = 0;         // caret position in the memo (one character per line break)
    int Laenge = 0;           // the memo's length (one character per line break)
    QString Zeilenumbruch = QStringLiteral("$13$10");  // the line break of NC files
    double Bearbeitungszeit = 0;  // seconds
};

// "Zeile L / C" and, for the NC memo, the positions in bytes of the file and the machining time,
// its hours running on past 24.
QString StatusZeilenText(const QString& textZeile, const QString& textBearbeitungszeit, const TStatusZeilenDaten& d);

} // namespace veltocam::contour

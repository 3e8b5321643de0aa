/*
 * Works on plain strings and line lists; edits to a memo leave only through callbacks. A search
 * runs on a buffered copy of the text, kept in the case form the options ask for. Replacing
 * searches that unchanged copy and carries an offset that turns its positions into memo positions.
 * Renumbering splits a definition such as "N? " into prefix, width and suffix and rewrites block
 * lines in place, using the same line tests as the functions that propose the default range. The
 * typing aids and the status text are independent conversions without state.
 */
#include "contour/view/memo_search.h"

#include "nc/reader/nc_interpreter.h"

#include <algorithm>

namespace veltocam::contour {

namespace {

bool istZeilenwechsel(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator
           || c == QChar::LineSeparator;
}

// A line break in text[von .. bis], bis included.
bool zeilenwechselZwischen(const QString& text, int von, int bis)
{
    // Both bounds are clipped because an empty last find part can be located at text.size(), one
    // past the last character.
    bis = std::min(bis, static_cast<int>(text.size()) - 1);
    for (int i = std::max(von, 0); i <= bis; ++i)
        if (istZeilenwechsel(text.at(i)))
            return true;
    return false;
}

bool istNummerZeichen(QChar c)
{
    return c == QLatin1Char(' ') || c.isDigit();
}

// The exception items: the text split at every comma, the rest after the last comma included.
bool istAusnahmeZeile(const QString& zeile, const QStringList& ausnahmen)
{
    // Empty items are skipped since every string starts with the empty string; "%,," would
    // otherwise exempt all lines. Items are not trimmed, so a blank after a comma belongs to the
    // item.
    for (const QString& a : ausnahmen)
        if (!a.isEmpty() && zeile.startsWith(a))
            return true;
    return false;
}

bool istSatzZeile(const QString& zeile, QChar buchstabe)
{
    return !zeile.isEmpty() && zeile.front() == buchstabe;
}

bool istNummerierbar(const QString& zeile, const TNummerierEinstellungen& e, const QStringList& ausnahmen)
{
    // The definition is tested first, because front() must not be called on an empty string.
    return !e.Definition.isEmpty() && istSatzZeile(zeile, e.Definition.front()) && !istAusnahmeZeile(zeile, ausnahmen);
}

} // namespace

const QString& TSuchPuffer::Text(const std::function<QString()>& holeText, bool grossKlein)
{
    // An empty copy is fetched again on each call, even when it is not marked stale. The fresh
    // copy is in original case, so klein_ is reset with it.
    if (veraltet_ || text_.isEmpty()) {
        text_ = holeText();
        klein_ = false;
        veraltet_ = false;
    }
    // Lower-casing cannot be undone, so a change of mode in either direction fetches the text
    // again instead of converting the copy.
    if (!grossKlein && !klein_) {
        text_ = holeText().toLower();
        klein_ = true;
    } else if (grossKlein && klein_) {
        text_ = holeText();
        klein_ = false;
    }
    return text_;
}

TFund SucheText(const QString& text, const QString& suchText, const TSuchOptionen& optionen, int ab)
{
    if (suchText.isEmpty())
        return {};
    QString muster = suchText;
    // Only a blank ends a word here: "X1" is found in "X1 Y2", but not in "X10" and not at the
    // very end of the text.
    if (optionen.GanzesWort)
        muster += QLatin1Char(' ');
    if (!optionen.GrossKlein)
        muster = muster.toLower();
    ab = std::clamp(ab, 0, static_cast<int>(text.size()));
    const int fragezeichen = muster.indexOf(QLatin1Char('?'));
    // A "?" at index 0 also takes the literal path. The wildcard path can therefore rely on a
    // first part that is not empty, and its loop moves on by at least one character per try.
    if (fragezeichen <= 0) {
        const int p = text.indexOf(muster, ab);
        if (p < 0)
            return {};
        // The length is that of the find text without the blank added for whole words, so the
        // blank is neither selected nor replaced.
        return {p, static_cast<int>(suchText.size())};
    }
    const QStringList teile = muster.split(QLatin1Char('?'));
    int von = ab;
    for (;;) {
        const int start = text.indexOf(teile.front(), von);
        if (start < 0)
            return {};
        int ende = start + static_cast<int>(teile.front().size());
        bool passt = true;
        for (int i = 1; i < teile.size(); ++i) {
            const int p = text.indexOf(teile[i], ende);
            // A part missing from here on ends the whole search: a later start would look for it
            // even further on.
            if (p < 0)
                return {};
            // Searching "G?X" in "G1\nG2 X5" tries G at 0 with X at 6, meets the break, restarts
            // at 1 and returns position 3 with length 4.
            if (zeilenwechselZwischen(text, start, p)) {
                passt = false;
                break;
            }
            ende = p + static_cast<int>(teile[i].size());
        }
        if (passt)
            return {start, ende - start};
        // Again from the end of the last part that fitted.
        von = ende;
    }
}

// Each match is first selected and then, on the next round, found again and replaced. Replacing
// "X1" by "X10" in "X1 X1" edits position 0, raises the offset to 1 and edits the second match, at
// 3 in the copy, at 4 in the memo.
TErsetzErgebnis ErsetzeText(const QString& puffer, const QString& suchText, const QString& ersetzText,
                            const TSuchOptionen& optionen, bool alleErsetzen, int start, int letzteFundPos,
                            bool hatSelektion, const TErsetzMemo& memo)
{
    TErsetzErgebnis r;
    r.LetzteFundPos = letzteFundPos;
    // The copy stays as it was before this run; verschiebung turns its positions into the memo's.
    int verschiebung = 0;
    int ab = start;
    bool selektiert = hatSelektion;
    TFund f = SucheText(puffer, suchText, optionen, ab);
    for (;;) {
        if (f.Gefunden() && f.Pos == r.LetzteFundPos && selektiert) {
            memo.ErsetzeBereich(verschiebung + f.Pos, f.Laenge, ersetzText);
            memo.Selektiere(verschiebung + f.Pos, static_cast<int>(ersetzText.size()));
            // The search goes on behind the match in the copy, so inserted text is never searched
            // and replacing "X" by "XX" comes to an end.
            ab = f.Pos + f.Laenge;
            verschiebung += static_cast<int>(ersetzText.size()) - f.Laenge;
            ++r.Anzahl;
            f = SucheText(puffer, suchText, optionen, ab);
        }
        if (!f.Gefunden())
            break;
        // Replace all compares this with copy positions in the next round; a single replace
        // returns to the caller, who needs the memo position.
        r.LetzteFundPos = f.Pos + (alleErsetzen ? 0 : verschiebung);
        memo.Selektiere(verschiebung + f.Pos, f.Laenge);
        selektiert = f.Laenge > 0;
        ab = f.Pos;
        if (!alleErsetzen)
            return r;
        f = SucheText(puffer, suchText, optionen, ab);
    }
    r.LetzteFundPos = -1;
    r.TextendeErreicht = true;
    return r;
}

int NummerierVorgabeStart(const QStringList& zeilen, const TNummerierEinstellungen& e)
{
    const QStringList ausnahmen = e.Ausnahmen.split(QLatin1Char(','));
    for (int i = 0; i < zeilen.size(); ++i)
        if (istNummerierbar(zeilen[i], e, ausnahmen))
            return i + 1;
    return 1;
}

int NummerierVorgabeEnde(const QStringList& zeilen, const TNummerierEinstellungen& e)
{
    const QStringList ausnahmen = e.Ausnahmen.split(QLatin1Char(','));
    for (int i = static_cast<int>(zeilen.size()) - 1; i >= 0; --i)
        if (istNummerierbar(zeilen[i], e, ausnahmen))
            return i + 1;
    return static_cast<int>(zeilen.size());
}

void NummeriereZeilen(QStringList& zeilen, const TNummerierEinstellungen& e, int start, int ende)
{
    if (e.Definition.isEmpty() || zeilen.isEmpty())
        return;
    const int anzahl = static_cast<int>(zeilen.size());
    start = std::clamp(start, 1, anzahl);
    ende = std::clamp(ende, 1, anzahl);
    const QStringList ausnahmen = e.Ausnahmen.split(QLatin1Char(','));
    const QChar buchstabe = e.Definition.front();
    const int frage = e.Definition.indexOf(QLatin1Char('?'));
    const QString vorsatz = frage < 0 ? e.Definition : e.Definition.left(frage);
    const QString rest = frage < 0 ? QString() : e.Definition.mid(frage);
    const int breite = static_cast<int>(rest.trimmed().size());
    const QString nachsatz = rest.mid(breite);
    const bool endetMitBlank = e.Definition.endsWith(QLatin1Char(' '));

    long long nummer = 0;
    // "N 10 G1" before the start line yields " 10 " and thus 10. Text that is no single number,
    // such as "10 20", fails to convert and counts as 0.
    if (start > 1 && istSatzZeile(zeilen[start - 2], buchstabe)) {
        const QString& davor = zeilen[start - 2];
        int i = 1;
        while (i < davor.size() && istNummerZeichen(davor.at(i)))
            ++i;
        bool ok = false;
        const long long n = davor.mid(1, i - 1).trimmed().toLongLong(&ok);
        nummer = ok ? n : 0;
    }
    const auto neueNummer = [&](bool gepolstert) {
        nummer += e.Schritt;
        return vorsatz + QString::number(nummer).rightJustified(gepolstert ? breite : 0, QLatin1Char(' ')) + nachsatz;
    };
    for (int z = start - 1; z <= ende - 1; ++z) {
        QString& zeile = zeilen[z];
        if (istAusnahmeZeile(zeile, ausnahmen))
            continue;
        if (istSatzZeile(zeile, buchstabe)) {
            int k = 0;
            while (1 + k < zeile.size() && istNummerZeichen(zeile.at(1 + k)))
                ++k;
            const bool amEnde = 1 + k >= zeile.size();
            const bool letztesBlank = amEnde || (k > 0 && zeile.at(k) == QLatin1Char(' '));
            // With a definition ending in a blank, "N10G1" or "NEXT" stays as it is and uses up no
            // number, while a bare "N10" is renumbered.
            if (endetMitBlank && !letztesBlank)
                continue;
            zeile = neueNummer(true) + zeile.mid(k + 1);
        } else if (e.AlleZeilen) {
            zeile = neueNummer(false) + zeile;
        }
    }
}

QString NCTippZeichen(QChar zeichen, bool grossSchreibung, bool kommaZuPunkt, bool umlauteErsetzen)
{
    // Upper case comes first, so a typed "ä" reaches the switch as "Ä"; "ß" has no single
    // upper-case character and gets its "SS" from the helper.
    if (grossSchreibung)
        zeichen = zeichen.toUpper();
    if (kommaZuPunkt && zeichen == QLatin1Char(','))
        zeichen = QLatin1Char('.');
    if (umlauteErsetzen) {
        const auto ersatz = [&](const char* klein, const char* gross) {
            return QString::fromLatin1(grossSchreibung ? gross : klein);
        };
        switch (zeichen.unicode()) {
        case 0xC4: return QStringLiteral("AE");
        case 0xD6: return QStringLiteral("OE");
        case 0xDC: return QStringLiteral("UE");
        case 0xE4: return ersatz("ae", "AE");
        case 0xF6: return ersatz("oe", "OE");
        case 0xFC: return ersatz("ue", "UE");
        case 0xDF: return ersatz("ss", "SS");
        default: break;
        }
    }
    return QString(zeichen);
}

QString GrossBuchstaben(const QString& text)
{
    QString r = text;
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

QString StatusZeilenText(const QString& textZeile, const QString& textBearbeitungszeit, const TStatusZeilenDaten& d)
{
    QString text = textZeile + QString::number(d.Zeile) + QStringLiteral(" / ") + QString::number(d.Zeilen);
    if (!d.NCMemo)
        return text;
    // The memo counts one character per line break; the file counts the bytes of its break.
    const long long umbruch = std::max<long long>(d.Zeilenumbruch.size() / 3, 0);
    const long long p = d.Position + static_cast<long long>(d.Zeile - 1) * (umbruch - 1);
    const long long t = d.Laenge + static_cast<long long>(std::max(d.Zeilen - 1, 0)) * (umbruch - 1);
    text += QStringLiteral("  ( %1 Byte = %2 KB  /  %3 Byte = %4 KB )").arg(p).arg(p / 1024).arg(t).arg(t / 1024);
    text += textBearbeitungszeit + QString::fromStdString(nc::BearbeitungszeitText(d.Bearbeitungszeit));
    return text;
}

} // namespace veltocam::contour

// Texts the contour window builds itself on every language switch: the keyword box of the
// Masterlayout page, the tool table's column headers and the info label's how-to text.

#include "contour/window/contour_window.h"

#include "components/language.h"

#include <QComboBox>

#include <initializer_list>

namespace veltocam::contour {

namespace {

// Both tables below share this row type, but they mark a blank line differently. The keyword table
// does it with an empty Wort, the info table with Nummer 0, because Wort is empty in all of its
// rows.
struct TSchluesselwort {
    const char* Wort; // empty: a blank row between groups
    // The text number under which the wording is looked up for the current language. Rows may
    // share one: the six tool keywords all use 47 and so get the same description.
    int Nummer;
    // UTF-8 wording handed to the lookup along with the number. In the info table it may be empty
    // for a number that already has its text in an earlier row.
    const char* Deutsch;
};

// The keywords of the NC templates with the number and German wording of their description.
const TSchluesselwort KonturSchluesselwoerter[] = {
    {"BEGINN-BLOCK Zustelltiefe", 37, "Beginn Wiederholung Zustelltiefe je nach Textblock"},
    {"ENDE-BLOCK Zustelltiefe", 39, "Ende   Wiederholung Zustelltiefe je nach Textblock"},
    {"BEGINN-DUPLI Duplizierung", 41, "Beginn Wiederholung Duplizierung je nach Textblock"},
    {"ENDE-DUPLI Duplizierung", 43, "Ende   Wiederholung Duplizierung je nach Textblock"},
    {"BLOCK-EINTAUCHVERFAHREN einfügen", 45, "Fügt das aktive Eintauchverfahren ein"},
    {"", 0, ""},
    {"WERT-SCHRUB-WERKZEUG ersetzen", 47, "Ersetzt den Wert Tx durch die Werkzeugnummer"},
    {"WERT-SCHLICHT-WERKZEUG ersetzen", 47, "Ersetzt den Wert Tx durch die Werkzeugnummer"},
    {"WERT-ENTGRAT-WERKZEUG ersetzen", 47, "Ersetzt den Wert Tx durch die Werkzeugnummer"},
    {"WERT-PLANFRÄSER ersetzen", 47, "Ersetzt den Wert Tx durch die Werkzeugnummer"},
    {"WERT-SCHRIFTFELD-WERKZEUG ersetzen", 47, "Ersetzt den Wert Tx durch die Werkzeugnummer"},
    {"WERT-BESCHRIFTEN-WERKZEUG ersetzen", 47, "Ersetzt den Wert Tx durch die Werkzeugnummer"},
    {"", 0, ""},
    {"WERT-DREHZAHL ersetzen", 54, "Ersetzt den Wert Sxxxx vom aktuellen Werkzeug"},
    {"WERT-EINTAUCHVORSCHUB ersetzen", 56, "Ersetzt den Wert Fxxxx vom aktuellen Werkzeug"},
    {"WERT-FRÄSVORSCHUB ersetzen", 56, "Ersetzt den Wert Fxxxx vom aktuellen Werkzeug"},
    {"", 0, ""},
    {"WERT-KORREKTUR-D ersetzen", 59, "Ersetzt den Wert Dx mit der akt. Werkzeugnummer"},
    {"WERT-KORREKTUR-H ersetzen", 61, "Ersetzt den Wert Hx mit der akt. Werkzeugnummer"},
    {"", 0, ""},
    {"WERT-BLOCK-ZUSTELLTIEFE ersetzen", 63, "Ersetzt den Wert Zxxxx durch die aktuelle Tiefe"},
    {"WERT-PLUS-Z-STÄRKE ersetzen", 65, "Addiert zu dem Wert Zxxxx die Plattenstärke"},
    {"WERT-PLUS-Z-OFFSET ersetzen", 67, "Addiert zu dem Wert Zxxxx den Globalen Z-Offset"},
    {"WERT-SICHERE-Z-POS ersetzen", 69, "Ersetzt den Wert Zxxxx durch Materialhöhe + Off."},
    {"WERT-START-Z-POS ersetzen", 71, "Ersetzt den Wert Zxxxx durch Startposition für G0"},
    {"WERT-SICHERE4-Z-POS ersetzen", 73, "Ersetzt den Wert Zxxxx durch WERT-SICHERE-Z + 4 mm"},
    {"WERT-NACH-WERKZEUG-WECHSEL-Z-POS ersetzen", 75, "Ersetzt den Wert Zxxxx (siehe Befehle)"},
    {"", 0, ""},
    {"WERT-PLUS-X-DUPLI-ENDPOS ersetzen", 77, "Addiert zu dem Wert Xxxxx die Duplizier Endposition"},
    {"WERT-PLUS-Y-DUPLI-ENDPOS ersetzen", 79, "Addiert zu dem Wert Yxxxx die Duplizier Endposition"},
    {"", 0, ""},
    {"WERT-PLUS-X-MAX-ENDPOS ersetzen", 81, "Addiert zu dem Wert Xxxxx die max Objekte Endposition"},
    {"WERT-PLUS-Y-MAX-ENDPOS ersetzen", 83, "Addiert zu dem Wert Yxxxx die max Objekte Endposition"},
    {"WERT-PLUS-X-MIN-ENDPOS ersetzen", 85, "Addiert zu dem Wert Xxxxx die min Objekte Endposition"},
    {"WERT-PLUS-Y-MIN-ENDPOS ersetzen", 87, "Addiert zu dem Wert Yxxxx die min Objekte Endposition"},
    {"", 0, ""},
    {"VAR-PNUMMER", 89, "Fügt die Programmnummer ein, nur im Kopfteil"},
    {"VAR-DATUM", 91, "Fügt das Datum ein, nur im Kopfteil"},
    {"VAR-VARIANTE", 93, "Fügt den Varianten Namen ein, nur im Kopfteil"},
};

// The info label's lines with their text numbers, in the order shown; an empty German text is a blank line.
const TSchluesselwort KInfoZeilen[] = {
    {"", 8, "<fc:clRed><b>Konverter Konturen</b></fc><br><br>"},
    {"", 9, "<fc:clGreen>Info: <b>Neue leere Konvertierung erstellen</b></fc><br>"},
    {"", 10, " - auf das Symbol \"NEU\" klicken<br>"},
    {"", 11, " - Konturen im Grafikfenster zeichnen<br>"},
    {"", 12, " - die Konturen selektieren<br>"},
    {"", 13, " - den Nullpunkt setzen<br>"},
    {"", 14, " - die Ebenen zuordnen<br>"},
    {"", 15, " - Register \"Konvertierung\" wählen<br>"},
    {"", 16, " - Werkzeuge und Vorgaben prüfen<br>"},
    {"", 17, " - auf \"Start\" klicken<br>"},
    {"", 18, " - das NC-Programm im Register \"CNC\" sichern<br>"},
    {"", 0, ""},
    {"", 0, ""},
    {"", 20, "<fc:clGreen>Info: <b>DXF oder SEL konvertieren/anzeigen</b></fc><br>"},
    {"", 21, " - die Datei im Dateibrowser markieren<br>"},
    {"", 22, " - auf \"Laden\" klicken oder die Datei doppelt klicken<br>"},
    {"", 12, ""},
    {"", 23, " - den Nullpunkt prüfen<br>"},
    {"", 15, ""},
    {"", 16, ""},
    {"", 17, ""},
    {"", 18, ""},
    {"", 0, ""},
    {"", 0, ""},
    {"", 24, "<fc:clGreen>Info: <b>CNC bearbeiten/anzeigen</b></fc><br>"},
    {"", 25, " - die CNC-Datei im Dateibrowser markieren<br>"},
    {"", 22, ""},
    {"", 26, " - im Register \"CNC\" bearbeiten und sichern<br>"},
};

// The initializer_list does not own its strings; it works here because KonturListen is a static
// table whose brace lists live as long as the table itself.
struct TListe {
    const char* Schluessel;
    // Append new entries at the end: inserting or sorting shifts the indexes and gives stored
    // settings another meaning. Code also tests these indexes directly, for instance 1 and 2 of
    // ComboBoxPostprozessorTyp, the two Hurco formats, which decide whether the CNC page shows its
    // Hurco button.
    std::initializer_list<const char*> Eintraege;
};

// The list boxes of the settings pages; an entry's index is the stored value.
const TListe KonturListen[] = {
    {"ComboBoxNullPunkteAutoErkennen",
     {"Keine Automatische Erkennung", "Dowelsymbol oder größten Kreis", "Dowelsymbol", "Kleinsten Kreis",
      "Größten Kreis", "Linke untere Ecke", "Linke obere Ecke", "Rechte untere Ecke", "Rechte obere Ecke"}},
    {"ComboBoxBMFunktionen", {"Keine", "Mach3 Steuerung", "Hurco HD3", "Nur X und Y Achse"}},
    {"ComboBoxBDXFMassEinheit", {"mm", "Inch"}},
    {"ComboBoxPostprozessorTyp", {"Keine", "Hurco HD3 Übertragungs Format", "Hurco HD3 Disketten Format"}},
    {"ComboBoxBBefehlsTyp", {"G40", "G41 M", "G42 M", "G41 B", "G42 B", "G1"}},
    {"ComboBoxBSelektionsArt", {"Kontur", "Einzel", "Weiter", "Schräg", "Mitte", "Start/End", "Rahmen"}},
    {"ComboBoxBHauptRegister", {"DXF", "Konvertierung"}},
    {"ComboBoxBKonvertierRegister", {"Vorgaben", "Selektion", "Objekte", "Beschriftung"}},
    {"ComboBoxEintauchV",
     {"Direkt auf Ende Z", "Rückzug auf Sichere Z", "Rückzug auf Start Z", "G2 Helix (Zirkular) auf Ende Z",
      "G3 Helix (Zirkular) auf Ende Z", "Helix-Kontur mit Zustelltiefe, m End", "Helix-Kontur mit Zustelltiefe, o End"}},
    {"ComboBoxSSV", {"Gerade + Bogen", "Gerade", "Gerade + Bogen Eng", "Gerade + Gerade - Tangential"}},
    {"ComboBoxSZyklus",
     {"G01 Bohrzyklus Intern", "G81 Bohrzyklus", "G83 Tieflochbohrzyklus", "G84 Gewindeschneidzyklus rechts",
      "G74 Gewindeschneidzyklus links", "G85 Reibezyklus", "G86 Ausdrehzyklus"}},
};

} // namespace

// Finds the entries by a linear search over KonturListen. An unknown key yields an empty list, not
// an error, and the entries come back in their German wording because no language lookup takes
// place here.
QStringList ListenEintraege(const QString& schluessel)
{
    QStringList eintraege;
    for (const auto& liste : KonturListen) {
        // The comparison is exact and case-sensitive. There is no break after a hit, so a second
        // row with the same key would append its entries to the first one's.
        if (schluessel != QLatin1String(liste.Schluessel))
            continue;
        for (const char* e : liste.Eintraege)
            eintraege << QString::fromUtf8(e);
    }
    return eintraege;
}

// Joins the rows of KInfoZeilen into one markup string. The line breaks are part of the texts
// themselves, so a translated line has to bring its own <br>.
QString KInfoText(const QObject* fenster)
{
    // A line used twice carries its German text at its first place only.
    QString text;
    for (const auto& z : KInfoZeilen) {
        // This test has to come before the search below: number 0 stands for a blank line in
        // several rows and is not a text number to look up.
        if (z.Nummer == 0) {
            text += QStringLiteral("  <br>");
            continue;
        }
        const char* deutsch = z.Deutsch;
        // The search starts at the top of the table, so the first row with the same number and a
        // non-empty text wins. The second row with number 12 is empty and thus gets " - die
        // Konturen selektieren<br>" from the first. A number without German text anywhere would
        // keep its empty string.
        for (const auto& erste : KInfoZeilen) {
            if (erste.Nummer == z.Nummer && *erste.Deutsch) {
                deutsch = erste.Deutsch;
                break;
            }
        }
        text += components::GetSprachText(fenster, z.Nummer, QString::fromUtf8(deutsch));
    }
    return text;
}

// Builds one entry per table row, in table order, as keyword, bar and description. Only the
// description goes through the language lookup; the keyword stays the same in every language.
QStringList SchluesselwortEintraege(const QObject* fenster)
{
    QStringList eintraege;
    for (const auto& s : KonturSchluesselwoerter) {
        // The conversion comes before the length is measured, so that an umlaut counts as one
        // character. In UTF-8 bytes "WERT-FRÄSVORSCHUB ersetzen" would be 27 long instead of 26,
        // and its bar would stand one column too far left.
        const QString wort = QString::fromUtf8(s.Wort);
        // A group separator becomes an empty entry and still takes up an index, so the position in
        // the box equals the row in the table.
        if (wort.isEmpty()) {
            eintraege << QString();
            continue;
        }
        // Keywords are padded to 35 characters; the one longer keyword keeps a blank before the bar.
        const QString links = wort.size() < 35 ? wort.leftJustified(35) + QStringLiteral("| ")
                                               : wort + QStringLiteral(" | ");
        // "VAR-DATUM" has 9 characters and gets 26 blanks, which puts the bar in column 36.
        // "WERT-NACH-WERKZEUG-WECHSEL-Z-POS ersetzen" has 41, so its bar stands in column 43. The
        // columns line up only in a fixed-width font.
        eintraege << links + components::GetSprachText(fenster, s.Nummer, QString::fromUtf8(s.Deutsch));
    }
    return eintraege;
}

// Refills the keyword box from the table, so that the descriptions follow the current language.
void TVELTOKontur::FuelleComboBoxTV()
{
    // Without clearing first, each further call would append the whole list again.
    ComboBoxTV->clear();
    ComboBoxTV->addItems(SchluesselwortEintraege(this));
    // The refill does not keep the earlier choice; the box goes back to the first keyword.
    ComboBoxTV->setCurrentIndex(0);
}

} // namespace veltocam::contour

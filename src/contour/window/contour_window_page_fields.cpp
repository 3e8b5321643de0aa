// The rows of the contour window's settings pages: labels, control kinds and limits, the tool
// rows of the defaults page and the defaults page's rules.

#include "contour/window/contour_window_page_fields.h"
#include "contour/document/contour_document.h"

#include "components/numeric_edit.h"
#include "contour/project/defaults_page.h"
#include "contour/project/settings_model.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_parts.h"
#include "contour/window/contour_window_tool_grid.h"
#include "contour/window/engraving_page.h"
#include "job/machining_job.h"
#include "platform/qt_text.h"
#include "toolpath/rebuild_selections.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>
#include <string>

namespace veltocam::contour {

namespace seiten_felder {

// Turns settings keys into page rows and runs the rules that tie the defaults page's fields
// together. NeuesSeitenControl picks the control for a key and SeitenZeileEinfuegen labels it;
// VorgabenRegelnEinsetzen then regroups the tool rows and creates the TVorgabenFelder object,
// which holds the counts and flags shared by the rules. A change enters through
// VorgabenFeldGeaendert, which applies the matching rule to settings and counts, shows the result
// with Zeigen and, where needed, passes it on to level 0, the tool paths, the engraving and the
// drawing. The rows must exist before the rules are installed, and until then the rule functions
// do nothing.
struct TFeldText {
    // Compared in full and case-sensitively with the settings key, so a renamed key loses its
    // label and with it its row.
    const char* Schluessel;
    // UTF-8 text, because SeitenZeileEinfuegen converts it with fromUtf8; another encoding would
    // spoil the umlauts.
    const char* Beschriftung;
};

// The German label of every settings key, in the order of the keys.
const TFeldText FeldTexte[] = {
    {"CheckBoxZKopfInfo", "Kopf Infos ins CNC schreiben"},
    {"CheckBoxTVariUebern", "Variablen ins CNC übernehmen"},
    {"CheckBoxCNCAusgabeGross", "CNC Ausgabe in Großschreib."},
    {"ComboBoxNullPunkteAutoErkennen", "Nullp. aus DXF erkennen"},
    {"CheckBoxNOffsetAE", "Offset automatisch ermitteln"},
    {"ZEditOffsetX", "Genereller Offset X"},
    {"ZEditOffsetY", "Genereller Offset Y"},
    {"ZEditOffsetZ", "Genereller Offset Z (positiv=nach oben)"},
    {"EditBG0", "Bewegung Eilgang"},
    {"EditBG00", "Eilgang alternativ für einlesen"},
    {"EditBG0X", "X-Achse"},
    {"EditBG0Y", "Y-Achse"},
    {"EditBG0Z", "Z-Achse"},
    {"EditBG1", "Bewegung Vorschub"},
    {"EditBG01", "Vorschub alternativ für einlesen"},
    {"EditBG2", "Kreisbeweg.im Uhrz."},
    {"EditBG02", "Kreis im Uhrz. alternativ für einlesen"},
    {"EditBG2I", "Kreismittelpunkt I"},
    {"EditBG2J", "Kreismittelpunkt J"},
    {"EditBG2R", "Kreisradius R"},
    {"EditBG4V", "Verweilzeit Wert V"},
    {"CheckBoxBIJ", "mit I J"},
    {"CheckBoxBIJAbsolut", "I J Absolut"},
    {"EditBG3", "Kreisbeweg. gegen Uhrz."},
    {"EditBG03", "Kreis gegen Uhrz. alternativ für einlesen"},
    {"EditBG4", "Verweilzeit"},
    {"EditBG04", "Verweilzeit alternativ für einlesen"},
    {"EditBG40", "Fräserradius Kompens. Aus"},
    {"EditBG41", "Fräserradius Kompens. Links"},
    {"EditBG42", "Fräserradius Kompens. Rechts"},
    {"EditBG43", "Werkzeuglängen-Offset Ein"},
    {"CheckBoxG41G42mitD", "Korrektur D"},
    {"CheckBoxG41G42AlsG40", "G41/G42 als G40"},
    {"EditBD2", "Werkzeugkorrektur Durchm."},
    {"EditBH2", "Werkzeugkorrektur Höhe"},
    {"SpinEditBD2Off", "Offset Korrektur Durchm."},
    {"SpinEditBH2Off", "Offset Korrektur Höhe"},
    {"EditBVorschub", "Vorschub"},
    {"CheckBoxVorschubKomma", "Vorschub mit Komma"},
    {"ZEditG0Vorschub", "Eilgang Vorschub (mm/min)"},
    {"EditBDrehzahl", "Spindeldrehzahl"},
    {"EditBG90", "Absoluter Bewegungsmodus"},
    {"EditBG91", "Relativer Bewegungsmodus"},
    {"EditBM3", "Spindel Rechtsdrehend ein"},
    {"EditBM4", "Spindel Linksdrehend ein"},
    {"ZEditWWechselZeit", "Werkzeugwechselzeit (s)"},
    {"EditBM6", "Werkzeugwechsel"},
    {"EditBT", "Werkzeug"},
    {"EditBTZ", "Trennzeichen Befehle"},
    {"EditBBE", "Befehl Ende"},
    {"ComboBoxBMFunktionen", "Maschinen Funktionen"},
    {"EditBZW", "Z Position nach Werkzeugw."},
    {"ZEditBZOffset", "G0 Z-Offset Startpos"},
    {"ZEditM1415", "Zeit je M14/M15 (s)"},
    {"ZEditM6465", "Zeit je M64/M65 (s)"},
    {"ZEditBKonturSLaenge", "Kontur Selektion min. Länge"},
    {"ZEditBWPruefOffset", "Prüf-Offset Werkzeugdurchmesser"},
    {"SpinEditBFuerendeSt", "Führende Stellen"},
    {"EditBAuffuellZ", "Auffüllen mit"},
    {"SpinEditBKommaStellen", "Komma Stellen"},
    {"CheckBoxBKommaStellenAuto", "Komma Stellen Auto"},
    {"SpinEditBZahlenformat", "Zahlenformat (CNC Ausgabe)"},
    {"ComboBoxBDXFMassEinheit", "DXF Maßeinheit"},
    {"ZEditBEinAbR", "Ein-/Ausfahren Radius %"},
    {"ZEditBEinAbX", "Ein-/Ausfahren Gerade X %"},
    {"ZEditBEinAbY", "Ein-/Ausfahren Gerade Y %"},
    {"ZEditBEinAbREngMM", "Ein-/Ausfahren Radius eng (mm)"},
    {"ZEditBWinkelBogenEinAus", "Winkel Bogen Ein/Aus"},
    {"ZEditBEinHelix", "Helix Radius %"},
    {"CheckBoxBHelixEndeZ", "In einem Stück auf Ende Z"},
    {"EditBSpeicherOrt", "CNC Speicherort"},
    {"CheckBoxBSELimCNCOrtSpeichern", "SEL im CNC Speicherort sichern"},
    {"CheckBoxBSELAutoSpeichern", "SEL Auto Speichern mit CNC"},
    {"EditBExt", "CNC Dateiendung"},
    {"EditBVorsatz", "Vorsatz Dateiname"},
    {"EditBZeilenumbruch", "Zeilenumbruch"},
    {"CheckBoxBZuLz", "auch in letzter Zeile"},
    {"EditBBegin", "Bemerkung Beginn"},
    {"EditBEnde", "Bemerkung Ende"},
    {"EditBBeginVS", "Bemerkung Vorspann"},
    {"EditBEndeNS", "Bemerkung Nachspann"},
    {"EditBHurcoDefaultD", "Hurco Default Datendatei"},
    {"ComboBoxPostprozessorTyp", "CNC Postprozessor Ausgabe"},
    {"CheckBoxBALI", "Ablauf Infos ins CNC schreiben"},
    {"CheckBoxBOCNCC", "Optimierten CNC Code erstellen"},
    {"CheckBoxSOTI", "Selektionen ohne Tiefeninfo"},
    {"CheckBoxStufen", "Geraden und Bögen in Stufen"},
    {"ZEditStufenLaenge", "Stufenlänge"},
    {"CheckBoxXAchseNegativ", "CNC Ausgabe X-Achse Negativ"},
    {"CheckBoxYAchseNegativ", "CNC Ausgabe Y-Achse Negativ"},
    {"CheckBoxZAchseNegativ", "CNC Ausgabe Z-Achse Negativ"},
    {"CheckBoxIJAchseNegativ", "CNC Ausgabe IJ-Bogen Negativ"},
    {"EditBSchrittD", "Schritt Definition"},
    {"CheckBoxSchrittDAktiv", "Schritt Nummerierung aktiv"},
    {"CheckBoxSchrittDAlleZ", "In allen Zeilen"},
    {"SpinEditBSchrittB", "Schritt Beginn"},
    {"SpinEditBSchrittE", "Schritt Erhöhung"},
    {"EditBAusnahmezeichen", "Ausnahmezeichen Nummerier."},
    {"ComboBoxBBefehlsTyp", "Befehlstyp beim Start"},
    {"ComboBoxBSelektionsArt", "Selektionsart beim Start"},
    {"ComboBoxBHauptRegister", "Register beim Start"},
    {"ComboBoxBKonvertierRegister", "Konvertierung Register beim Start"},
    {"CheckBoxNCPBGrosschr", "NC Beschreibung Großschreibung"},
    {"CheckBoxNCPBUmlaute", "NC Beschreibung Umlaute ersetzen"},
    {"CheckBoxNCPBKomma", "NC Beschreibung , = ."},
    {"ZEditZSH", "Schrifthöhe"},
    {"SpinEditZBV", "Breitenverhältnis"},
    {"SpinEditZZA", "Zeichenzwischenabstand"},
    {"SpinEditZQ", "Qualität"},
    {"ZEditTRueckzug", "Rückzug Z"},
    {"FontComboBox1", "Schriftart"},
    {"SpeedButton8", "Fett"},
    {"SpeedButton9", "Kursiv"},
    {"CheckBoxSpiegeln", "Spiegeln"},
    {"CheckBoxSchriftinBoegen", "In Bögen ausgeben"},
    {"ZEditZLinks", "X links/unten"},
    {"ZEditZOben", "Y links/unten"},
    {"EditZText", "Text Beschriftung"},
    {"BeschriftungenAnzahl", "Anzahl Beschriftungen"},
    {"ZEditTWinkel", "Winkel"},
    {"ZEditPlattenStearke", "Plattenstärke (Nullpunkt ist unten)"},
    {"ZEditRohPlattenStearke", "Rohplattenstärke (Nullpunkt ist unten)"},
    {"ZEditEndtiefe", "Endtiefe (über Nullpunkt)"},
    {"ZEditSichererZOffset", "Sicherer Z Offset (über Plattenstärke)"},
    {"ComboBoxEintauchV", "Eintauchverfahren"},
    {"ZEditEintauchRueckzugNach", "Rückzug nach"},
    {"ComboBoxW1", "Schruppwerkzeug"},
    {"ZEditW1", "Zustelltiefe"},
    {"CheckBoxW1", "aktiv"},
    {"ComboBoxW2", "Schlichtwerkzeug"},
    {"ZEditW2", "Zustelltiefe"},
    {"CheckBoxW2", "aktiv"},
    {"ComboBoxW3", "Planfräser"},
    {"ZEditW3", "Zustelltiefe"},
    {"CheckBoxW3", "aktiv"},
    {"ComboBoxW4", "Beschriftung"},
    {"CheckBoxWBZ", "Z Start = höhe Schriftfeld"},
    {"ZEditW4", "Höhe über 0"},
    {"CheckBoxW4", "aktiv"},
    {"ComboBoxW5", "Schriftfeldwerkzeug"},
    {"ZEditW5", "Zustelltiefe"},
    {"CheckBoxW5", "aktiv"},
    {"ComboBoxW6", "Entgratwerkzeug"},
    {"ZEditW6", "Entgrattiefe"},
    {"CheckBoxW6", "aktiv"},
    {"CheckBoxW7", "Duplizieren"},
    {"CheckBoxW7B", "Dupl. auf Beschriftung"},
    {"CheckBoxW7S", "Dupl. auf Selektionen"},
    {"SpinEditW7A", "Duplizierungen"},
    {"SpinEditW7S", "Spalten X"},
    {"ZEditW7X", "Abstand X"},
    {"ZEditW7Y", "Abstand Y"},
    {"CheckBoxHauptVorSelekt", "Hauptteil vor der Selektionen verarbeiten"},
    {"MemoWBem", "Bemerkungen zur Variante"},
    {"ComboBoxSSV", "Einschwenkverfahren"},
    {"ComboBoxSZyklus", "Bohrzyklus"},
    {"ZEditSVerweilzeit", "Verweilzeit"},
    {"ZEditSchnittbreite", "Schnittbreite"},
};

// The limits of one integer field. Both ends belong to the range, as they are handed to
// QSpinBox::setRange unchanged.
struct TGrenze {
    const char* Schluessel;
    int Von;
    int Bis;
};

// Integer keys without an entry here get the default TGanzzahlGrenzen, so a new spin box needs a
// row only when those limits do not suit it.
const TGrenze Grenzen[] = {
    {"SpinEditBZahlenformat", 0, 4},  {"SpinEditBFuerendeSt", 1, 100},  {"SpinEditBKommaStellen", 0, 100},
    {"SpinEditBD2Off", -9999, 9999},  {"SpinEditBH2Off", -9999, 9999},  {"SpinEditBSchrittB", 0, 999999},
    {"SpinEditBSchrittE", 0, 99999},  {"SpinEditZBV", -100, 1000},      {"SpinEditZZA", -100, 1000},
    {"SpinEditZQ", 1, 100},           {"SpinEditW7A", 0, 9999},         {"SpinEditW7S", 1, 9999},
};

// Numeric edits that take no negative value: thicknesses, depths, lengths, times, percentages.
const std::string_view OhneNegativ[] = {
    "ZEditPlattenStearke", "ZEditRohPlattenStearke", "ZEditSichererZOffset", "ZEditEintauchRueckzugNach",
    "ZEditW1", "ZEditW2", "ZEditW3", "ZEditW4", "ZEditW5", "ZEditW6", "ZEditZSH", "ZEditTWinkel",
    "ZEditSchnittbreite", "ZEditSVerweilzeit", "ZEditG0Vorschub", "ZEditWWechselZeit", "ZEditM1415",
    "ZEditM6465", "ZEditBKonturSLaenge", "ZEditStufenLaenge", "ZEditBEinAbR", "ZEditBEinAbX", "ZEditBEinAbY",
    "ZEditBEinAbREngMM", "ZEditBEinHelix", "ZEditBWinkelBogenEinAus"};

// The tools of the defaults page: the key number and the row's count field (none for W4, W6).
constexpr std::array<int, 6> WerkzeugNummern = {1, 2, 3, 4, 5, 6};
// Has to agree with Zaehler, which keeps a counter for just these tools, and it decides whether a
// tool row gets a spin box at all.
bool HatZustellAnzahl(int w) { return w == 1 || w == 2 || w == 3 || w == 5; }

// Builds a key or an object name from its stem and the tool number: "ComboBoxW" and 3 give
// "ComboBoxW3". WerkzeugVon is the way back.
QString Schluessel(const char* art, int w)
{
    return QString::fromLatin1(art) + QString::number(w);
}

// The count fields and the state the page's rules keep between changes.
class TVorgabenFelder : public QObject {
public:
    // The window is the QObject parent and frees this object, so the pointer kept in
    // Teile().Vorgaben is not an owning one.
    explicit TVorgabenFelder(TVELTOKontur& f) : QObject(&f), F(f)
    {
        setObjectName(QStringLiteral("VorgabenFelder"));
    }
    TVELTOKontur& F;
    // The infeed counts as the rules see them. The spin boxes are only their display: Zeigen
    // writes the counts into them, and a user's change comes back through Zaehler.
    TVorgabenZustellungen Zustellungen;
    std::array<QSpinBox*, 6> Anzahl{}; // SpinEditW1..W6 by tool number - 1 (W4, W6 have none)
    QLabel* RueckzugLabel = nullptr;   // Label142 of the plunge method's value
    bool Zeigt = false;                // the page is being shown: no change counts
    bool RohPlatteGetippt = false;     // the user has typed into the raw plate field

    // Returns a reference so that callers can read and write the count in place. Only tools
    // accepted by HatZustellAnzahl may be passed: the default branch stands for tool 5, so 4 or 6
    // would share its counter.
    int& Zaehler(int w)
    {
        switch (w) {
        case 1: return Zustellungen.SpinEditW1;
        case 2: return Zustellungen.SpinEditW2;
        case 3: return Zustellungen.SpinEditW3;
        default: return Zustellungen.SpinEditW5;
        }
    }
};

// Null until VorgabenRegelnEinsetzen has stored the object, so the entry points below test the
// result before using it.
TVorgabenFelder* FelderVon(TVELTOKontur& f)
{
    return f.Teile().Vorgaben;
}

// The counts, the tool lists and the plunge row show what the rules left.
void Zeigen(TVorgabenFelder& h)
{
    // The former value is kept rather than assuming false, so a call made while the page is
    // already being shown does not end the outer suppression.
    const bool alt = h.Zeigt;
    // From here the setValue calls below still emit valueChanged, but the handlers return at once;
    // otherwise showing a computed value would start the rules again as if the user had typed it.
    h.Zeigt = true;
    h.F.ControlsAusModell();
    // Tools 4 and 6 have a null entry in Anzahl and are skipped, which also keeps them away from
    // Zaehler.
    for (int w : WerkzeugNummern)
        if (QSpinBox* s = h.Anzahl[static_cast<std::size_t>(w - 1)])
            s->setValue(h.Zaehler(w));
    // The plunge method decides whether its extra value applies at all. Field and label are
    // switched together, and while hidden they keep their previous texts, since these are set only
    // when visible.
    const TEintauchAnzeige anzeige =
        ComboBoxEintauchVAnzeige(h.F.Einstellungen().GetInteger("ComboBoxEintauchV"));
    // The texts come in the active language.
    if (QWidget* wert = h.F.ControlVon(QStringLiteral("ZEditEintauchRueckzugNach"))) {
        wert->setVisible(anzeige.Sichtbar);
        if (anzeige.Sichtbar)
            wert->setToolTip(platform::cp1252ZuQString(anzeige.Hint));
    }
    if (h.RueckzugLabel != nullptr) {
        h.RueckzugLabel->setVisible(anzeige.Sichtbar);
        if (anzeige.Sichtbar)
            h.RueckzugLabel->setText(platform::cp1252ZuQString(anzeige.Label));
    }
    h.Zeigt = alt;
}

// Level 0 takes the page while it is the job's only level and holds no selection.
void EbeneNullFolgt(TVorgabenFelder& h)
{
    TVELTOKontur& f = h.F;
    // Called for its effect; the result is not used here.
    f.WerkzeugbahnUmgebung();
    // The job's defaults are filled in two steps, because the settings model does not supply the
    // counts: they live in Zustellungen, and those of tools 1 and 2 are added afterwards.
    FuelleVorgabenSeite(f.Einstellungen(), f.Dokument->Auftrag().Vorgaben);
    f.Dokument->Auftrag().Vorgaben.SpinEditW1 = h.Zustellungen.SpinEditW1;
    f.Dokument->Auftrag().Vorgaben.SpinEditW2 = h.Zustellungen.SpinEditW2;
    // Takes no arguments and so works on the job's own data, which is why the defaults above must
    // be complete before this call.
    f.Dokument->Auftrag().SetzeEbenenDaten0BeiVorgabenAenderung();
    // Last, so the level fields show the values that the job has just taken over.
    EbenenFelderZeigen(f);
}

// The tool number of a key "<art><n>" with n from 1 to 6; 0 for any other key.
int WerkzeugVon(std::string_view schluessel, std::string_view art)
{
    // Exactly one character may follow the stem: "ZEditW3" with "ZEditW" passes, while
    // "SpinEditW7A" with "SpinEditW" has 11 characters instead of 10 and gives 0. The length test
    // comes first and guarantees that back() has a character to read.
    if (schluessel.size() != art.size() + 1 || schluessel.substr(0, art.size()) != art)
        return 0;
    const char n = schluessel.back();
    // A digit outside the tools counts as no tool, so "CheckBoxW7" gives 0; callers use the result
    // directly as a condition.
    return n >= '1' && n <= '6' ? n - '0' : 0;
}

// The tool row: box, depth label and field, count and active switch side by side, under the
// tool's label.
void WerkzeugZeileBauen(TVorgabenFelder& h, QFormLayout& form, int w)
{
    TVELTOKontur& f = h.F;
    QWidget* box = f.ControlVon(Schluessel("ComboBoxW", w));
    if (box == nullptr)
        return;
    // getWidgetPosition reports row -1 for a widget that is not in this form, and the row is then
    // left as it is. The position must be read now, before the box leaves the layout.
    int zeile = -1;
    QFormLayout::ItemRole rolle{};
    form.getWidgetPosition(box, &zeile, &rolle);
    if (zeile < 0)
        return;
    auto* reihe = new QWidget;
    reihe->setObjectName(Schluessel("PanelW", w));
    // The tool box above, its depth, count and switch below: the row stays narrow enough for the
    // page's pane at the window's first size, in either language.
    auto* spalte = new QVBoxLayout(reihe);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);
    auto* l = new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    // The box moves into the row; its label stays the row's label.
    QLayoutItem* feldTeil = form.itemAt(zeile, QFormLayout::FieldRole);
    // removeItem hands the layout item over without freeing it. Deleting it destroys just the
    // wrapper; the box itself lives on and is placed in the new column below.
    form.removeItem(feldTeil);
    delete feldTeil;
    // Long tool names must not widen the page: the box shows what fits and lists the rest.
    if (auto* liste = qobject_cast<QComboBox*>(box)) {
        liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        liste->setMinimumContentsLength(6);
    }
    spalte->addWidget(box);
    spalte->addLayout(l);
    // Moves the control of a key, with its label, out of its own form row into this one. A key
    // without a control adds nothing.
    const auto nimm = [&](const QString& schluessel) {
        QWidget* feld = f.ControlVon(schluessel);
        if (feld == nullptr)
            return;
        // takeRow removes the whole row but keeps its widgets alive, unlike removeRow, which would
        // delete them. The two returned layout items belong to the caller, hence the deletes
        // below, after the label widget has been fetched from its item.
        const QFormLayout::TakeRowResult r = form.takeRow(feld);
        if (r.labelItem != nullptr && r.labelItem->widget() != nullptr)
            l->addWidget(r.labelItem->widget());
        delete r.labelItem;
        // Line edits get a fixed width so that depth, count and switch fit side by side; other
        // controls keep their own size rules.
        if (qobject_cast<QLineEdit*>(feld) != nullptr)
            feld->setFixedWidth(70);
        l->addWidget(feld, 1);
        delete r.fieldItem;
    };
    nimm(Schluessel("ZEditW", w));
    if (HatZustellAnzahl(w)) {
        auto* mal = new QLabel(QStringLiteral("mal"));
        mal->setObjectName(Schluessel("LabelMalW", w));
        l->addWidget(mal);
        auto* anzahl = new QSpinBox;
        anzahl->setObjectName(Schluessel("SpinEditW", w));
        // The first two tools need at least one infeed, while tools 3 and 5 may have none.
        anzahl->setRange(w <= 2 ? 1 : 0, 99999);
        anzahl->setToolTip(QStringLiteral("Anzahl Zustellungen"));
        anzahl->setMaximumWidth(90);
        // Set before the signal is connected, so the starting value does not count as a change by
        // the user.
        anzahl->setValue(h.Zaehler(w));
        h.Anzahl[static_cast<std::size_t>(w - 1)] = anzahl;
        l->addWidget(anzahl);
        // The object is the connection's context, so the connection ends with it. The lambda
        // copies the pointer and the number because the function's own parameters are gone when it
        // runs.
        QObject::connect(anzahl, &QSpinBox::valueChanged, &h, [hp = &h, w](int wert) {
            // Tested before the counter is written; VorgabenFeldGeaendert has the same test, but
            // it would come too late to protect the count.
            if (hp->Zeigt)
                return;
            // The count is stored first because SpinEditWChange is given the counters and not the
            // new value.
            hp->Zaehler(w) = wert;
            VorgabenFeldGeaendert(hp->F, Schluessel("SpinEditW", w).toStdString());
        });
    }
    nimm(Schluessel("CheckBoxW", w));
    l->addStretch(1);
    reihe->setToolTip(QString());
    // The row number read at the start still holds, because the rows taken out lie below the box's
    // row. With the box in row 5, depth in 6 and switch in 7, taking the latter two leaves the
    // box's row at 5.
    form.setWidget(zeile, QFormLayout::FieldRole, reihe);
}

// The groups of the Konfig page, each by the key of its first row: the heading's object name
// and its German text.
struct TKonfigGruppe {
    // The heading appears when the row of this key is inserted, so the key must be the first of
    // its group in the order in which the page adds its rows.
    const char* ErsterSchluessel;
    const char* Name;
    const char* Titel;
};

// The order of the entries has no influence on the page, as each heading is found by its key.
const TKonfigGruppe KonfigGruppen[] = {
    {"CheckBoxZKopfInfo", "LabelGruppeAusgabe", "Ausgabe und Nullpunkt"},
    {"EditBG0", "LabelGruppeBewegung", "Bewegungsbefehle"},
    {"EditBD2", "LabelGruppeKorrektur", "Werkzeugkorrektur"},
    {"EditBVorschub", "LabelGruppeMaschine", "Vorschub, Drehzahl und Maschine"},
    {"SpinEditBFuerendeSt", "LabelGruppeZahlen", "Zahlenformat"},
    {"ZEditBEinAbR", "LabelGruppeAnfahren", "An- und Abfahren"},
    {"EditBSpeicherOrt", "LabelGruppeDateien", "Dateien"},
    {"EditBZeilenumbruch", "LabelGruppeZeilen", "Zeilen und Kommentare"},
    {"EditBHurcoDefaultD", "LabelGruppeSteuerung", "Steuerung und Programmaufbau"},
    {"CheckBoxXAchseNegativ", "LabelGruppeAchsen", "Achsen"},
    {"EditBSchrittD", "LabelGruppeSatznummern", "Satznummern"},
    {"ComboBoxBBefehlsTyp", "LabelGruppeStart", "Fenster beim Start"},
    {"CheckBoxNCPBGrosschr", "LabelGruppeBeschreibung", "NC Beschreibung"},
};

} // namespace seiten_felder

// Returns the UTF-8 label, or null for an unknown key, which SeitenZeileEinfuegen takes to mean
// that the setting gets no visible row.
const char* FeldBeschriftung(std::string_view Schluessel)
{
    for (const auto& t : seiten_felder::FeldTexte)
        if (Schluessel == t.Schluessel)
            return t.Beschriftung;
    return nullptr;
}

TGanzzahlGrenzen GanzzahlGrenzen(std::string_view Schluessel)
{
    for (const auto& g : seiten_felder::Grenzen)
        if (Schluessel == g.Schluessel)
            return {g.Von, g.Bis};
    // Value-initialised, so unlisted keys get the defaults declared with the struct.
    return {};
}

// The kind of value decides the control; forms without a case of their own fall through to the
// checks after the switch. The page becomes the parent and owns the control.
QWidget* NeuesSeitenControl(const settings::TEinstellungsSchluessel& Schluessel, QWidget* Seite)
{
    const std::string_view name = Schluessel.Name;
    switch (Schluessel.Form) {
    case TWertForm::Bool:
        return new QCheckBox(Seite);
    case TWertForm::Eintrag: {
        // A list without known entries shows the index numbers.
        auto* box = new QComboBox(Seite);
        QStringList eintraege = ListenEintraege(QString::fromLatin1(Schluessel.Name));
        // Forty entries, "0" to "39", so that a stored index can still be shown and chosen when no
        // texts are known for the key.
        if (eintraege.isEmpty())
            for (int i = 0; i < 40; ++i)
                eintraege << QString::number(i);
        box->addItems(eintraege);
        return box;
    }
    case TWertForm::Ganzzahl: {
        auto* spin = new QSpinBox(Seite);
        const TGanzzahlGrenzen g = GanzzahlGrenzen(name);
        spin->setRange(g.Von, g.Bis);
        return spin;
    }
    case TWertForm::Reell: {
        auto* zahl = new components::TZEdit(Seite);
        for (std::string_view n : seiten_felder::OhneNegativ)
            if (n == name)
                zahl->ValueNegativEnabled = false;
        // The retract value of the plunge method is given 3 here, the other real numbers 2.
        zahl->SetValueStellenOnExit(name == "ZEditEintauchRueckzugNach" ? 3 : 2);
        // The row's label says what it is; a page's own hint may follow.
        zahl->setToolTip(QString());
        return zahl;
    }
    default:
        break;
    }
    // The tool boxes of the defaults page list the tool table; the setting is the identifier.
    if (seiten_felder::WerkzeugVon(name, "ComboBoxW") != 0) {
        auto* box = new QComboBox(Seite);
        // The box starts empty; for the defaults page VorgabenWerkzeugListenFuellen fills it and
        // selects the entry that belongs to the stored identifier.
        box->setProperty("WerkzeugListe", true);
        return box;
    }
    return new QLineEdit(Seite);
}

// Adds the row of one key to the form. The heading is handled before the label, so a group keeps
// its heading even if its first key has no visible row.
void SeitenZeileEinfuegen(QFormLayout& Form, const settings::TEinstellungsSchluessel& Schluessel, QWidget* Control)
{
    // A group of the Konfig page opens with its heading over the whole row.
    for (const auto& g : seiten_felder::KonfigGruppen)
        if (std::string_view(Schluessel.Name) == g.ErsterSchluessel) {
            auto* titel = new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(g.Titel)));
            titel->setObjectName(QString::fromLatin1(g.Name));
            // The gap sets a group off from the rows above it; at the top of the page there is
            // nothing to separate.
            if (Form.rowCount() > 0)
                titel->setContentsMargins(0, 8, 0, 0);
            Form.addRow(titel);
        }
    const char* text = FeldBeschriftung(Schluessel.Name);
    if (text == nullptr || std::string_view(Schluessel.Name) == "BeschriftungenAnzahl") {
        // Kept in the settings only (the engraving count follows the list).
        Control->hide();
        return;
    }
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(Schluessel.Name));
    // The buddy ties the label to its control for keyboard access. Adding the two as a pair also
    // lets labelForField find the label later, which VorgabenRegelnEinsetzen relies on.
    label->setBuddy(Control);
    Form.addRow(label, Control);
}

void VorgabenRegelnEinsetzen(TVELTOKontur& Fenster)
{
    using namespace seiten_felder;
    // A second call returns here; otherwise the tool rows would be rebuilt and the table's signals
    // connected twice.
    if (FelderVon(Fenster) != nullptr)
        return;
    auto* h = new TVorgabenFelder(Fenster);
    Fenster.Teile().Vorgaben = h;
    // The form is reached through the plate thickness field: its parent widget carries the layout.
    // If the field is missing or the layout is of another kind, the tool rows stay as they are,
    // while the connections below are still made.
    QWidget* platte = Fenster.ControlVon(QStringLiteral("ZEditPlattenStearke"));
    QWidget* inhalt = platte != nullptr ? platte->parentWidget() : nullptr;
    auto* form = inhalt != nullptr ? qobject_cast<QFormLayout*>(inhalt->layout()) : nullptr;
    if (form != nullptr) {
        for (int w : WerkzeugNummern)
            WerkzeugZeileBauen(*h, *form, w);
        if (QWidget* wert = Fenster.ControlVon(QStringLiteral("ZEditEintauchRueckzugNach"))) {
            // The label is looked up once and remembered, because Zeigen has to hide it together
            // with its field and change its text with the plunge method. The new object name
            // replaces the one given by SeitenZeileEinfuegen.
            h->RueckzugLabel = qobject_cast<QLabel*>(form->labelForField(wert));
            if (h->RueckzugLabel != nullptr)
                h->RueckzugLabel->setObjectName(QStringLiteral("Label142"));
        }
    }
    // The tool boxes follow every change of the tool table, and the choices are applied again
    // (no user change) unless a cell was edited while a level holds selections.
    if (QAbstractItemModel* gitter = Fenster.WerkzeugGitter) {
        // Refreshes the lists in either case. The argument tells an edited cell from a reset or
        // from added or removed rows.
        const auto neu = [h](bool zelle) {
            TVELTOKontur& f = h->F;
            VorgabenWerkzeugListenFuellen(f);
            // Once selections exist, an edited cell must not recompute the defaults under them, so
            // just the lists follow.
            if (zelle && f.Dokument->Auftrag().SindSelektionenVorhanden())
                return;
            // Works from the stored identifiers and may change settings and counts, so the page is
            // shown again afterwards. VorgabenFeldGeaendert is not involved, and level 0 is left
            // alone.
            ApplyVorgabenWerkzeuge(f.Einstellungen(), h->Zustellungen, f.Dokument->Werkzeuge());
            Zeigen(*h);
        };
        // The table object is the context of these connections, so they end with it and the
        // captured pointer is not used after its life.
        QObject::connect(gitter, &QAbstractItemModel::dataChanged, h, [neu] { neu(true); });
        QObject::connect(gitter, &QAbstractItemModel::modelReset, h, [neu] { neu(false); });
        QObject::connect(gitter, &QAbstractItemModel::rowsInserted, h, [neu] { neu(false); });
        QObject::connect(gitter, &QAbstractItemModel::rowsRemoved, h, [neu] { neu(false); });
    }
    // The engraving page shows the current engraving above and the variant's stored engraving
    // settings below: a heading tells the two apart.
    if (QWidget* seite = Fenster.KonvSeiteZumEinbauen(TKonvSeite::Beschriftung))
        if (auto* l = qobject_cast<QVBoxLayout*>(seite->layout()); l != nullptr && l->count() >= 2) {
            auto* titel = new QLabel(QStringLiteral("<b>Vorgaben der Variante für neue Beschriftungen</b>"));
            titel->setObjectName(QStringLiteral("LabelBeschriftungVorgaben"));
            // Placed directly before the last part: with two items the heading goes to index 1,
            // between them.
            l->insertWidget(l->count() - 1, titel);
        }
    // textEdited reports typing but not setText, so a raw plate value computed by the rules does
    // not pass for the user's own.
    if (auto* roh = qobject_cast<QLineEdit*>(Fenster.ControlVon(QStringLiteral("ZEditRohPlattenStearke"))))
        QObject::connect(roh, &QLineEdit::textEdited, h, [h] { h->RohPlatteGetippt = true; });
    VorgabenWerkzeugListenFuellen(Fenster);
    Zeigen(*h);
}

// Brings the six tool boxes in line with the tool table, then selects in each the entry for the
// identifier in the settings. The settings are read and not changed.
void VorgabenWerkzeugListenFuellen(TVELTOKontur& Fenster)
{
    const std::vector<std::string> eintraege = Fenster.Dokument->Werkzeuge().WerkzeugEintraege();
    QStringList texte;
    for (const std::string& e : eintraege)
        texte << platform::cp1252ZuQString(e);
    for (int w : seiten_felder::WerkzeugNummern) {
        auto* box = qobject_cast<QComboBox*>(Fenster.ControlVon(seiten_felder::Schluessel("ComboBoxW", w)));
        if (box == nullptr)
            continue;
        const std::string id = Fenster.Einstellungen().GetText("ComboBoxW" + std::to_string(w));
        // Clearing, filling and selecting would otherwise announce a change of tool that no user
        // made. The former blocking state is put back at the end.
        const bool still = box->blockSignals(true);
        // The lists are compared first and rebuilt only if they differ. Equal counts are checked
        // before the texts, so the index fits both lists.
        bool gleich = box->count() == texte.size();
        for (int i = 0; gleich && i < texte.size(); ++i)
            gleich = box->itemText(i) == texte[i];
        if (!gleich) {
            box->clear();
            box->addItems(texte);
        }
        // The index found in the table's raw entries is valid for the box because texte was built
        // from them in the same order.
        box->setCurrentIndex(SetComboBoxWWerkzeug(eintraege, id));
        // The box is narrower than long tool names, so the tool tip carries the full text.
        box->setToolTip(box->currentText());
        box->blockSignals(still);
    }
}

// Entry point for a changed field of the defaults page, given its key. The order matters: apply
// the rule, show it, pass it to level 0, then recompute what depends on plate and safe height, and
// repaint last.
void VorgabenFeldGeaendert(TVELTOKontur& Fenster, std::string_view Schluessel)
{
    using namespace seiten_felder;
    TVorgabenFelder* h = FelderVon(Fenster);
    // While Zeigen fills the page the controls report changes too; stopping here keeps the rules
    // from calling themselves in a circle.
    if (h == nullptr || h->Zeigt)
        return;
    TKonturEinstellungsModell& m = Fenster.Einstellungen();
    TVorgabenZustellungen& z = h->Zustellungen;
    const TWerkzeugTabelle& tabelle = Fenster.Dokument->Werkzeuge();
    // folgt says that level 0 has to take the new defaults, geaendert that the key belongs to a
    // rule at all; the two are separate because a rule may leave level 0 untouched.
    bool folgt = false;
    bool geaendert = true;
    // Each key falls into one branch: "ZEditW2" is no tool box, then gives d = 2 and runs
    // ZEditWChange for tool 2. For "ZEditW4" the tool rule of 5 runs instead, and the comma
    // expression discards its result, so level 0 does not follow.
    if (const int w = WerkzeugVon(Schluessel, "ComboBoxW"))
        folgt = ComboBoxWChange(w, m, z, tabelle, true);
    else if (const int d = WerkzeugVon(Schluessel, "ZEditW"))
        folgt = d == 4 ? (ComboBoxWChange(5, m, z, tabelle, false), false) : ZEditWChange(d, m, z);
    else if (const int a = WerkzeugVon(Schluessel, "SpinEditW"); a != 0 && HatZustellAnzahl(a))
        folgt = SpinEditWChange(a, m, z);
    else if (Schluessel == "ZEditPlattenStearke" || Schluessel == "ZEditEndtiefe"
             || Schluessel == "ZEditSichererZOffset" || Schluessel == "ZEditRohPlattenStearke")
        folgt = ZEditPlattenStearkeChange(std::string(Schluessel), h->RohPlatteGetippt, m, z, tabelle);
    else if (Schluessel == "CheckBoxW1" || Schluessel == "CheckBoxW2" || Schluessel == "CheckBoxW6"
             || Schluessel == "ComboBoxEintauchV" || Schluessel == "ZEditEintauchRueckzugNach")
        folgt = true;
    else
        geaendert = false;
    // A key without a rule, such as "CheckBoxW3", ends here with no redisplay and no
    // recomputation.
    if (!geaendert)
        return;
    // A rule may have altered other fields and counts than the one changed, so the whole page is
    // shown again.
    Zeigen(*h);
    if (folgt)
        EbeneNullFolgt(*h);
    // A new plate moves the levels' depths seen from its top; plate and safe Z move the tool bands.
    if (Schluessel == "ZEditPlattenStearke") {
        // The surroundings are renewed before the current level's fields are derived from its
        // data, and the display follows the job.
        Fenster.WerkzeugbahnUmgebung();
        Fenster.Dokument->Auftrag().SetzeFeldernVonEbenenDaten(Fenster.Dokument->Auftrag().AktEbeneIndex());
        EbenenFelderZeigen(Fenster);
    }
    // Comes after level 0 and the level fields were updated, so the parallel contours are computed
    // from the new values.
    if ((Schluessel == "ZEditPlattenStearke" || Schluessel == "ZEditSichererZOffset"))
        toolpath::BerechneWerkzeugKonturParallelErneutAlleEbenenAlleSelektionen(Fenster.WerkzeugbahnUmgebung(),
                                                                              Fenster.Dokument->Auftrag().Fenster);
    // The engraving's strokes hang on the plate and the text-field height; the engraving tool
    // also gives the width of its grooves.
    if (TBeschriftungsPanel* gravur = Fenster.Teile().Beschriftung) {
        // A new engraving tool and a new height are reported through different calls, and at most
        // one of them runs for a key.
        if (Schluessel == "ComboBoxW4")
            gravur->GravurWerkzeugGeaendert();
        else if (Schluessel == "ZEditPlattenStearke" || Schluessel == "ZEditW4")
            gravur->EditZTextChange();
    }
    // Painting comes last, when tool bands and engraving have been recomputed; the keys are the
    // ones whose change affects what is drawn here.
    if (Schluessel == "ZEditPlattenStearke" || Schluessel == "ZEditSichererZOffset" || Schluessel == "ZEditW4"
        || Schluessel == "ComboBoxW4")
        Fenster.ZeichenAnsicht().DrawDXFImage(false);
}

// Shows the page again, since the plunge row's label and hint are set in Zeigen and not by the
// general labels. Without installed rules nothing happens.
void VorgabenSprachTexte(TVELTOKontur& Fenster)
{
    if (seiten_felder::TVorgabenFelder* h = seiten_felder::FelderVon(Fenster))
        seiten_felder::Zeigen(*h);
}

// Lets other parts of the window pass the current defaults to level 0 without a changed field, and
// so without running a rule first.
void EbeneNullNachVorgaben(TVELTOKontur& Fenster)
{
    if (seiten_felder::TVorgabenFelder* h = seiten_felder::FelderVon(Fenster))
        seiten_felder::EbeneNullFolgt(*h);
}

// Readies the page for settings just read in: the counts are derived anew from the tool table and
// shown. Level 0 is not rewritten here.
void VorgabenNachEinlesen(TVELTOKontur& Fenster)
{
    seiten_felder::TVorgabenFelder* h = seiten_felder::FelderVon(Fenster);
    if (h == nullptr)
        return;
    // Typing in the previous settings must not count for the new ones, so the next plate change
    // again treats the raw plate as untouched.
    h->RohPlatteGetippt = false;
    ApplyVorgabenWerkzeuge(Fenster.Einstellungen(), h->Zustellungen, Fenster.Dokument->Werkzeuge());
    seiten_felder::Zeigen(*h);
}

} // namespace veltocam::contour

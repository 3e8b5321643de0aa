/*
 * Expands a template of NC lines into program lines for one context, and later fills the end
 * positions into a finished program. AddMemoStringlistBefehle derives tool, depths and pass count
 * into a TVorlagenZustand; TVorlagenExpansion then walks the template, repeats its BLOCK and DUPLI
 * sections and sends the resulting lines to the writer's output. That state changes line by line,
 * so a tool, depth or X/Y position found on one line governs the lines after it. Lines that need
 * the program's extents keep their marker and set Z.EndposMarkiert, and ErsetzeMinMaxEndposInCNC
 * resolves them once the program is complete.
 */
#include <algorithm>
#include <cmath>

#include "job/tool_table.h"
#include "nc/writer/block_run.h"
#include "platform/utilities.h"
#include "toolpath/lead_distances.h"

namespace veltocam::nc {

using toolpath::FormatiereText;

namespace {

const std::string KeineWerte = "Es werden daher keine Werte ersetzt! Fehlerhafte Bearbeitung!";
// Stands for a coordinate not known yet. It is compared as text with formatted numbers, so it must
// stay a value that no real position of a template produces.
const std::string NochNichtGesehen = "-99999";

bool Enthaelt(const std::string& Zeile, const char* Text) { return Zeile.find(Text) != std::string::npos; }

// The tool placeholders: marker, tool combo box, the missing-tool message's tool name and the
// message's text number.
struct TWerkzeugPlatzhalter {
    const char* Marke;
    // Index from 0 into ComboBoxW, ZEditW and SpinEditW alike. It differs from the row number for
    // some rows: deburring is row 2 but box 5.
    int Box;
    const char* Name;
    int Text;
};
// The switch in WerkzeugPlatzhalterErsetzen and the WerkzeugGewarnt flags go by the row number, so
// the rows must keep their order. The umlauts are single-byte escapes: a template line matches
// only if it holds the same byte. The letter following such an escape must not be a hex digit, or
// the compiler would read it as part of the escape.
constexpr TWerkzeugPlatzhalter WerkzeugPlatzhalter[6] = {
    {"WERT-SCHRUB-WERKZEUG", 0, "Schrubwerkzeug", 1240},
    {"WERT-SCHLICHT-WERKZEUG", 1, "Schlichtwerkzeug", 1241},
    {"WERT-ENTGRAT-WERKZEUG", 5, "Entgratwerkzeug", 1242},
    {"WERT-PLANFR\xC4SER", 2, "Planfr\xE4serwerkzeug", 1243},
    {"WERT-SCHRIFTFELD-WERKZEUG", 4, "Schriftfeldwerkzeug", 1244},
    {"WERT-BESCHRIFTEN-WERKZEUG", 3, "Beschriftenwerkzeug", 513},
};

} // namespace

// The state of one template expansion.
struct TVorlagenZustand {
    // Borrowed, not copied: the template must live and stay unchanged until the expansion has
    // ended.
    const std::vector<std::string>* Vorlage = nullptr;
    int Kontext = 0;
    const TEbeneData* Ebene = nullptr;
    std::string Zeile;
    // WerkzeugText is the tool as chosen in a combo box or level; WerkzeugWort is its number cell
    // from the table or the T word read from a line. Both serve as keys for table lookups. While
    // WerkzeugWort is empty, the speed, feed and correction placeholders leave their line as it
    // is.
    std::string WerkzeugText, WerkzeugWort;
    // Number of passes of a BLOCK section; with 0 the lines between its markers are not written.
    int Anzahl = 1;
    // TiefeStart is the depth of the first pass and Tiefe that of the current one. Schritt is
    // taken off from pass to pass, and EndTiefe is the floor. All are without ZOffset, which is
    // added only when a Z word is written.
    Extended Schritt = 0, Tiefe = 0, TiefeStart = 0, EndTiefe = 0;
    // StartHoehe is the material height the next plunge starts from and sinks with the passes;
    // Grundhoehe keeps its first value so that each BLOCK can begin there again.
    Extended StartHoehe = 0, Grundhoehe = 0, SicherHoehe = 0, ZOffset = 0;
    Extended DupliX = 0, DupliY = 0;
    int Durchgang = 1;
    // The last X and Y found on a processed line, as formatted text and with the shift of the
    // duplication copy included. The helix plunge takes them as its centre and falls back to a
    // direct plunge while either is unknown.
    std::string AktX = NochNichtGesehen, AktY = NochNichtGesehen;
    // The X and Y words the helix plunge wrote last, compared with the next ones when only changed
    // words are to be written.
    std::string GeschriebenX = NochNichtGesehen, GeschriebenY = NochNichtGesehen;
    // When set, section markers are left out and the comment is cut from lines with a WERT-
    // placeholder.
    bool KommentarKappen = false;
    int Typ = 0;
    // RZ is the wanted depth per peck or helix turn, which is then rounded to a whole number of
    // equal steps; RProzent goes into the helix radius.
    Extended RZ = 1, RProzent = 0;
    int EV = 0, KT = 1;
    bool EndeZ = false;
    // One flag per row of WerkzeugPlatzhalter. A missing tool is met again in every pass and copy,
    // but is warned about once per expansion.
    std::array<bool, 6> WerkzeugGewarnt{};
    bool HelixGewarnt = false;
    std::string LetztesG; // changed-words memory of the template plunge
};

namespace {

// Expands one template: sections, placeholders and the template plunge.
class TVorlagenExpansion {
public:
    TVorlagenExpansion(TNCSchreiber& S_, TVorlagenZustand& V_) : S(S_), V(V_), W(S_.NC.NCWorte) {}

    // Handles the half-open range Von to Bis and calls itself through the section methods for what
    // lies between two markers. The flags tell which sections already enclose the range: a section
    // is not opened again within its own kind, while a BLOCK inside a DUPLI, or the reverse,
    // works.
    void Bereich(std::size_t Von, std::size_t Bis, bool InBlock, bool InDupli)
    {
        const std::vector<std::string>& z = *V.Vorlage;
        std::size_t i = Von;
        while (i < Bis) {
            const std::string& zeile = z[i];
            if (!InBlock && Enthaelt(zeile, "BEGINN-BLOCK")) {
                // The end marker is searched only up to Bis, so an inner section cannot close
                // beyond its outer one. If it is missing, Offen warns and the begin line is
                // written like any other line, as are the lines after it, without repetition.
                if (const std::size_t e = Suche(i + 1, Bis, "ENDE-BLOCK"); e < Bis) {
                    BlockAbschnitt(i, e, InDupli);
                    i = e + 1;
                    continue;
                }
                Offen("BEGINN-BLOCK", "ENDE-BLOCK");
            } else if (!InDupli && Enthaelt(zeile, "BEGINN-DUPLI")) {
                if (const std::size_t e = Suche(i + 1, Bis, "ENDE-DUPLI"); e < Bis) {
                    DupliAbschnitt(i, e, InBlock);
                    i = e + 1;
                    continue;
                }
                Offen("BEGINN-DUPLI", "ENDE-DUPLI");
            }
            // Lines of a DUPLI section count as inside a BLOCK for the placeholders.
            Schreibe(zeile, InBlock || InDupli, InDupli);
            ++i;
        }
    }

    // Line processing; the result is written unless it became empty.
    void Schreibe(const std::string& Zeile, bool InBlock, bool InDupli)
    {
        if (Zeile.empty()) {
            // An empty template line is kept as a blank line, unlike a line that becomes empty
            // while it is processed, which is dropped.
            S.Ausgabe.Zeile("");
            return;
        }
        V.Zeile = Zeile;
        if (Verarbeite(InBlock, InDupli) && !V.Zeile.empty())
            S.Ausgabe.Zeile(V.Zeile);
    }

private:
    TNCSchreiber& S;
    TVorlagenZustand& V;
    const TNCWorte& W;

    // Returns Bis when the marker is not found, so callers test the result against Bis.
    std::size_t Suche(std::size_t Von, std::size_t Bis, const char* Marke) const
    {
        for (std::size_t i = Von; i < Bis; ++i)
            if (Enthaelt((*V.Vorlage)[i], Marke))
                return i;
        return Bis;
    }

    void Offen(const char* Beginn, const char* Ende)
    {
        S.Warnung(FormatiereText(S.Sprache(1234, "Masterlayout: \"%s\" ohne \"%s\"!"), {Beginn, Ende}) + CRLF +
                  S.Sprache(1235, "Die folgenden Zeilen werden nur einmal geschrieben.") + CRLF);
    }

    void Hinweis(const std::string& Text)
    {
        if (S.E.CheckBoxBALI)
            S.Ausgabe.Zeile(W.BemerkungVorspann + Text + W.BemerkungNachspann);
    }

    void BlockAbschnitt(std::size_t Beginn, std::size_t Ende, bool InDupli)
    {
        // Each BLOCK starts afresh, because an earlier one, or an earlier duplication copy of this
        // one, has left Tiefe at its last depth.
        V.Tiefe = V.TiefeStart;
        V.Durchgang = 1;
        V.StartHoehe = V.Grundhoehe;
        // The begin line goes through the full processing before the loop starts. Outside a DUPLI
        // it counts as not yet inside the block, so a tool placeholder on it can still set the
        // pass count and the depths for the loop.
        if (!V.KommentarKappen)
            Schreibe((*V.Vorlage)[Beginn], !InDupli, InDupli);
        while (V.Durchgang <= V.Anzahl) {
            if (V.Anzahl > 1)
                Hinweis(FormatiereText("Zustellung %s von %s",
                                       {std::to_string(V.Durchgang), std::to_string(V.Anzahl)}));
            Bereich(Beginn + 1, Ende, true, InDupli);
            // The material now stands at the depth just cut, so the next pass plunges from there.
            V.StartHoehe = V.Tiefe;
            // The last of several passes gets EndTiefe itself, whatever the step adds up to. With
            // TiefeStart 8, Schritt 2, EndTiefe 0 and three passes the depths are 8, 6 and 0. The
            // outer max keeps a large step from going below EndTiefe.
            V.Tiefe = std::max(V.Durchgang + 1 == V.Anzahl ? V.EndTiefe : V.Tiefe - V.Schritt, V.EndTiefe);
            ++V.Durchgang;
        }
        if (!V.KommentarKappen)
            Schreibe((*V.Vorlage)[Ende], true, InDupli);
        // Lines after the section see the original height again, not that of the last pass.
        V.StartHoehe = V.Grundhoehe;
    }

    void DupliAbschnitt(std::size_t Beginn, std::size_t Ende, bool InBlock)
    {
        const TNCSchreibEinstellungen& e = S.E;
        if (!V.KommentarKappen)
            Schreibe((*V.Vorlage)[Beginn], InBlock, true);
        // The setting counts the additional copies: the loop runs from 0, where the original
        // stands unshifted, so 5 gives six copies in all. A negative number counts as none.
        const int anzahl = std::max(0, e.SpinEditW7A);
        for (int u = 0; u <= anzahl; ++u) {
            const std::string a = std::to_string(anzahl);
            if (u > 0)
                Hinweis(FormatiereText("Duplizierung %s von %s  Beginn", {std::to_string(u), a}));
            // The copies fill row by row. With 3 columns, copy 4 lands in column 1 of row 1 (4 % 3
            // and 4 / 3). Fewer than one column would divide by zero, so all copies then stay on
            // the original.
            const int spalte = e.SpinEditW7S < 1 ? 0 : u % e.SpinEditW7S;
            const int reihe = e.SpinEditW7S < 1 ? 0 : u / e.SpinEditW7S;
            V.DupliX = e.ZEditW7X * spalte;
            V.DupliY = e.ZEditW7Y * reihe;
            Bereich(Beginn + 1, Ende, InBlock, true);
            // With duplication switched off the body is written once, with zero shift, whatever
            // the number of copies says.
            if (!e.CheckBoxW7)
                break;
            if (u == anzahl && u > 0)
                Hinweis(FormatiereText("Duplizierung %s von %s  Ende", {std::to_string(u), a}));
        }
        if (!V.KommentarKappen)
            Schreibe((*V.Vorlage)[Ende], true, true);
    }

    std::string Wert(const std::string& Werkzeug, int Spalte) const
    {
        // Without a tool table each cell reads as empty.
        return S.Werkzeuge != nullptr ? S.Werkzeuge->GetWerkzeugWert(Werkzeug, Spalte) : "";
    }
    std::string Vorschub(const std::string& Zelle) const
    {
        return S.NC.VorschubText(Zelle, S.E.CheckBoxVorschubKomma);
    }
    // Tells whether the word stands in the line outside its comment. A word the machine does not
    // define is empty and counts as not found.
    bool VorBem(const std::string& Wort) const { return !Wort.empty() && S.NC.PosVorBem(Wort, V.Zeile) > 0; }
    void Setze(const std::string& Wort, Extended MM) { S.NC.ErsetzeWertNachBefehl(V.Zeile, S.NC.GetWertFormatZahlString(MM), Wort, false); }
    Extended Lese(const std::string& Wort) const { return S.NC.GetWertNachBefehl(V.Zeile, Wort, true, 0); }
    std::string F(Extended MM) const { return S.NC.GetWertFormatZahlString(MM); }

    bool Verarbeite(bool InBlock, bool InDupli)
    {
        namespace sp = job::werkzeug_spalte;
        // In these three contexts the template's own T, S, F, D and H words are overwritten with
        // those of the tool, without any placeholder. The other contexts change them only where a
        // placeholder asks for it.
        const bool werkzeugwechsel =
            V.Kontext == kontext::Schrupp || V.Kontext == kontext::Schlicht || V.Kontext == kontext::Entgrat;
        if (werkzeugwechsel) {
            // The tool change line must come before the lines with S and F: it sets WerkzeugWort,
            // from which their values are looked up.
            if (VorBem(W.M6) && VorBem(W.T) && !V.WerkzeugText.empty()) {
                V.WerkzeugWort = Wert(V.WerkzeugText, sp::Nummer);
                S.NC.ErsetzeWertNachBefehl(V.Zeile, job::GetWerkzeugNummer(V.WerkzeugWort, W.T), W.T, false);
            }
            if (!V.WerkzeugWort.empty()) {
                if (VorBem(W.S))
                    S.NC.ErsetzeWertNachBefehl(V.Zeile, Wert(V.WerkzeugWort, sp::Drehzahl), W.S, false);
                if (VorBem(W.F))
                    S.NC.ErsetzeWertNachBefehl(V.Zeile, Vorschub(Wert(V.WerkzeugWort, sp::Eintauchvorschub)), W.F,
                                               false);
            }
            if (VorBem(W.D))
                S.NC.ErsetzeTextBefehl(V.Zeile, W.D, S.NC.GetLaengenKorrekturD(V.WerkzeugWort));
            if (VorBem(W.H))
                S.NC.ErsetzeTextBefehl(V.Zeile, W.H, S.NC.GetLaengenKorrekturH(V.WerkzeugWort));
        }
        // This line only stands for the plunge. Its parameters are read first, the plunge blocks
        // are written directly to the output, and false keeps the line itself out of the program.
        // Parameters read here stay in force for later plunge lines of the same template.
        if (Enthaelt(V.Zeile, "BLOCK-EINTAUCHVERFAHREN")) {
            LeseEintauchParameter();
            FuegeEintauchverfahrenEin();
            V.Zeile.clear();
            return false;
        }
        if (Enthaelt(V.Zeile, "WERT-")) {
            Platzhalter(InBlock);
            // Returns before the comment is cut, because the marker must survive in the program
            // until its extents are known. The flag asks for that later pass.
            if (Enthaelt(V.Zeile, "-MAX-ENDPOS") || Enthaelt(V.Zeile, "-MIN-ENDPOS")) {
                S.Z.EndposMarkiert = true;
                return true;
            }
            if (V.KommentarKappen) {
                const std::size_t p = V.Zeile.find(W.BemerkungBeginn);
                if (p != std::string::npos)
                    V.Zeile = RechtsGetrimmt(V.Zeile.substr(0, p));
            }
        }
        // The shift comes before AktX and AktY are noted below, so that a plunge after this line
        // is placed on the copy and not on the original. Only words with a number are shifted.
        if (InDupli) {
            if (VorBem(W.X) && S.NC.GetWertNachBefehlString(V.Zeile, W.X, "").size() > 0)
                Setze(W.X, Lese(W.X) + V.DupliX);
            if (VorBem(W.Y) && S.NC.GetWertNachBefehlString(V.Zeile, W.Y, "").size() > 0)
                Setze(W.Y, Lese(W.Y) + V.DupliY);
        }
        // Takes the tool from the finished line, so a T number written directly in the template
        // also becomes the current tool and enters the list of used tools.
        if (VorBem(W.M6) && VorBem(W.T)) {
            const std::string t = S.NC.GetWertNachBefehlString(V.Zeile, W.T, "");
            if (!t.empty()) {
                V.WerkzeugWort = W.T + t;
                S.AddCNCErstellenWerkzList(V.WerkzeugWort);
            }
        }
        if (!S.NC.GetWertNachBefehlString(V.Zeile, W.X, "").empty())
            V.AktX = F(Lese(W.X));
        if (!S.NC.GetWertNachBefehlString(V.Zeile, W.Y, "").empty())
            V.AktY = F(Lese(W.Y));
        return true;
    }

    void WerkzeugPlatzhalterErsetzen(int Nr, bool InBlock)
    {
        namespace sp = job::werkzeug_spalte;
        const TWerkzeugPlatzhalter& p = WerkzeugPlatzhalter[Nr];
        const TNCSchreibEinstellungen& e = S.E;
        // An empty combo box leaves the line unchanged and keeps the tool and depths set before.
        const std::string& text = e.ComboBoxW[static_cast<std::size_t>(p.Box)];
        if (text.empty()) {
            if (!V.WerkzeugGewarnt[static_cast<std::size_t>(Nr)]) {
                V.WerkzeugGewarnt[static_cast<std::size_t>(Nr)] = true;
                S.Warnung(S.Sprache(p.Text, std::string("Es wird ein ") + p.Name +
                                                " im Ablauf ben\xF6tigt, es ist aber keines Vorgegeben!") +
                          CRLF + S.Sprache(499, KeineWerte) + CRLF);
            }
            return;
        }
        const Extended platte = S.Kontur.ZEditPlattenStearke;
        const Extended L = e.ZEditW[static_cast<std::size_t>(p.Box)];
        V.WerkzeugText = text;
        V.WerkzeugWort = Wert(text, sp::Nummer);
        S.NC.ErsetzeWertNachBefehl(V.Zeile, job::GetWerkzeugNummer(V.WerkzeugWort, W.T), W.T, false);
        // Inside a BLOCK or DUPLI only the tool word and step are taken over. Setting pass count
        // and depth there would restart the descent in every pass and change the limit of the
        // running loop.
        const auto tiefen = [&](Extended Ende, Extended Tiefe) {
            if (InBlock)
                return;
            V.Anzahl = e.SpinEditW[static_cast<std::size_t>(p.Box)];
            V.EndTiefe = Ende;
            V.Tiefe = V.TiefeStart = Tiefe;
        };
        switch (Nr) {
        case 0:
        case 1:
            V.Schritt = L;
            // The first pass is one step below the plate surface but not below the end depth:
            // plate 10, step 4 and end depth 0 give 6.
            tiefen(e.ZEditEndtiefe, std::max(platte - L, e.ZEditEndtiefe));
            break;
        case 2:
            V.Schritt = 0;
            // Deburring is a single pass, so start, current and end depth are the same: plate
            // surface less the set depth and the depth from the tool table.
            V.Anzahl = 1;
            V.Tiefe = V.EndTiefe = V.TiefeStart =
                platte - L - platform::StrToFloatSicher(Wert(V.WerkzeugWort, sp::Zustelltiefe));
            break;
        case 3:
            V.Schritt = L;
            // Face milling works above the plate, from the raw thickness down to the finished one:
            // raw 12, plate 10 and step 1.5 give a first depth of 10.5 and an end of 10.
            tiefen(platte, std::max(e.ZEditRohPlattenStearke - L, platte));
            break;
        case 4: {
            V.Schritt = L;
            const Extended ende = std::max(e.ZEditEndtiefe, e.ZEditW[3]);
            tiefen(ende, std::max(platte - L, ende));
            break;
        }
        default:
            V.Schritt = 0;
            V.Anzahl = 0;
            V.Tiefe = V.EndTiefe = V.TiefeStart = platte;
            break;
        }
    }

    void Platzhalter(bool InBlock)
    {
        namespace sp = job::werkzeug_spalte;
        const TNCSchreibEinstellungen& e = S.E;
        // Tools come first, since the speed, feed, correction and depth placeholders below may
        // stand on the same line and need the tool just chosen. The placeholders are then tested
        // in a fixed order on the changed line, so one that adds to Z builds on the Z an earlier
        // one wrote.
        for (int i = 0; i < 6; ++i)
            if (Enthaelt(V.Zeile, WerkzeugPlatzhalter[i].Marke))
                WerkzeugPlatzhalterErsetzen(i, InBlock);
        const bool werkzeug = !V.WerkzeugWort.empty();
        if (Enthaelt(V.Zeile, "WERT-DREHZAHL") && werkzeug)
            S.NC.ErsetzeWertNachBefehl(V.Zeile, Wert(V.WerkzeugWort, sp::Drehzahl), W.S, false);
        if (Enthaelt(V.Zeile, "WERT-EINTAUCHVORSCHUB") && werkzeug)
            S.NC.ErsetzeWertNachBefehl(V.Zeile, Vorschub(Wert(V.WerkzeugWort, sp::Eintauchvorschub)), W.F, false);
        if (Enthaelt(V.Zeile, "WERT-FR\xC4SVORSCHUB") && werkzeug)
            S.NC.ErsetzeWertNachBefehl(V.Zeile, Vorschub(Wert(V.WerkzeugWort, sp::Fraesvorschub)), W.F, false);
        const Extended anfahr = platform::StrToFloatSicher(S.NC.Einstellungen.ZEditBZOffset);
        if (Enthaelt(V.Zeile, "WERT-BLOCK-ZUSTELLTIEFE")) {
            Extended t = V.Tiefe;
            // An optional "(%=n)" places Z at n percent of the current step, counted down from its
            // top. With Tiefe 6 and Schritt 4, 0 gives 10, 50 gives 8 and 100 gives 6. The result
            // is held below the approach height and, with priority, not below EndTiefe.
            const std::size_t p = V.Zeile.find("(%=");
            if (p != std::string::npos) {
                const std::size_t q = V.Zeile.find(')', p);
                if (q != std::string::npos) {
                    const Extended n = platform::StrToFloatSicher(V.Zeile.substr(p + 3, q - p - 3));
                    t = V.Tiefe + V.Schritt - V.Schritt * n / 100;
                    t = std::max(std::min(t, anfahr + V.StartHoehe), V.EndTiefe);
                }
            }
            Setze(W.Z, t + V.ZOffset);
        }
        if (Enthaelt(V.Zeile, "WERT-SICHERE-Z-POS"))
            Setze(W.Z, V.SicherHoehe + V.ZOffset);
        if (Enthaelt(V.Zeile, "WERT-SICHERE4-Z-POS"))
            Setze(W.Z, V.SicherHoehe + 4 + V.ZOffset);
        if (Enthaelt(V.Zeile, "WERT-PLUS-Z-ST\xC4RKE"))
            Setze(W.Z, Lese(W.Z) + S.Kontur.ZEditPlattenStearke);
        if (Enthaelt(V.Zeile, "WERT-PLUS-Z-OFFSET"))
            Setze(W.Z, Lese(W.Z) + V.ZOffset);
        if (Enthaelt(V.Zeile, "WERT-START-Z-POS"))
            Setze(W.Z, anfahr + V.StartHoehe + V.ZOffset);
        if (Enthaelt(V.Zeile, "WERT-KORREKTUR-D") && werkzeug)
            S.NC.ErsetzeTextBefehl(V.Zeile, W.D, S.NC.GetLaengenKorrekturD(V.WerkzeugWort));
        if (Enthaelt(V.Zeile, "WERT-KORREKTUR-H") && werkzeug)
            S.NC.ErsetzeTextBefehl(V.Zeile, W.H, S.NC.GetLaengenKorrekturH(V.WerkzeugWort));
        if (Enthaelt(V.Zeile, "WERT-NACH-WERKZEUG-WECHSEL-Z-POS")) {
            const Extended z = platform::StrToFloatSicher(S.NC.Einstellungen.EditBZW);
            // Zero means that no height is set, and the Z of the template line stays.
            if (z != 0)
                Setze(W.Z, z);
        }
        // The distance from the first to the last column: 3 columns at 50 add 100.
        if (Enthaelt(V.Zeile, "WERT-PLUS-X-DUPLI-ENDPOS") && e.CheckBoxW7)
            Setze(W.X, Lese(W.X) + e.ZEditW7X * (e.SpinEditW7S - 1));
        // Whole-number division gives the row of the last copy: 5 additional copies in 3 columns
        // end in row 1, so one row distance is added.
        if (Enthaelt(V.Zeile, "WERT-PLUS-Y-DUPLI-ENDPOS") && e.CheckBoxW7 && e.SpinEditW7S != 0)
            Setze(W.Y, Lese(W.Y) + e.ZEditW7Y * (e.SpinEditW7A / e.SpinEditW7S));
    }

    // ---- Template plunge ------------------------------------------------------------------

    std::string Parameter(const char* Schluessel) const
    {
        // Returns the text between the key and the next closing bracket. A missing key, a missing
        // bracket or more than 20 characters give an empty text, which the callers treat as not
        // stated.
        const std::size_t p = V.Zeile.find(Schluessel);
        if (p == std::string::npos)
            return {};
        const std::size_t a = p + std::char_traits<char>::length(Schluessel);
        const std::size_t q = V.Zeile.find(')', a);
        if (q == std::string::npos || q - a > 20)
            return {};
        return V.Zeile.substr(a, q - a);
    }

    template <std::size_t N>
    static void Wort(const std::string& Text, const std::array<const char*, N>& Woerter, int& Ziel)
    {
        // An unknown or empty text leaves the target as it was, so the setting or an earlier
        // plunge line keeps its effect. The index found is the method's code.
        for (std::size_t i = 0; i < N; ++i)
            if (Text == Woerter[i])
                Ziel = static_cast<int>(i);
    }

    void LeseEintauchParameter()
    {
        Wort(Parameter("(TYP="), EintauchverfahrenSchluessel(), V.Typ);
        Wort(Parameter("(EV="), EinschwenkverfahrenSchluessel(), V.EV);
        Wort(Parameter("(KT="), KonturTypSchluessel(), V.KT);
        const std::string rz = Parameter("(RZ=");
        // Only positive numbers are taken, which also keeps a zero from becoming the divisor of
        // the step count.
        if (!rz.empty() && platform::StrToFloatSicher(rz) > 0)
            V.RZ = platform::StrToFloatSicher(rz);
        const std::string rp = Parameter("(R%=");
        if (!rp.empty() && platform::StrToFloatSicher(rp) > 0)
            V.RProzent = platform::StrToFloatSicher(rp);
        const std::string ende = Parameter("(ENDEZ=");
        if (ende == "JA")
            V.EndeZ = true;
        else if (ende == "NEIN")
            V.EndeZ = false;
    }

    void Kommentar(const std::string& Text)
    {
        if (S.E.CheckBoxBALI)
            S.Ausgabe.Zeile(W.BemerkungBeginn + Text + W.BemerkungEnde);
    }

    void ZSatz(Extended Wert_)
    {
        const std::string z = F(Wert_ + V.ZOffset);
        // With only changed words wanted, the G word is left out while the same one is still in
        // force. LetztesG must therefore be set after every block of the plunge that writes a G
        // word.
        const bool g = !S.E.CheckBoxBOCNCC || V.LetztesG != W.G0;
        S.Ausgabe.Zeile(W.SchrittVorlage + (g ? W.G0 + W.Trennzeichen : "") + W.Z + z + W.SatzEnde);
        V.LetztesG = W.G0;
    }

    void G1Z(Extended Wert_, const std::string& Vorschub_, bool Voll)
    {
        // Voll forces the G word even if G1 is already in force.
        const bool g = Voll || !S.E.CheckBoxBOCNCC || V.LetztesG != W.G1;
        S.Ausgabe.Zeile(W.SchrittVorlage + (g ? W.G1 + W.Trennzeichen : "") + W.Z + F(Wert_ + V.ZOffset) + Vorschub_ +
                        W.SatzEnde);
        V.LetztesG = W.G1;
    }

    void Direkt(const std::string& Vorschub_)
    {
        // Rapid to the approach distance above the material, then feed to the depth. StartHoehe
        // may be lowered only after the rapid block has used it.
        S.Ausgabe.Zeile(W.SchrittVorlage + W.G0 + W.Trennzeichen + W.Z + F(platform::StrToFloatSicher(
                                                                              S.NC.Einstellungen.ZEditBZOffset) +
                                                                          V.StartHoehe + V.ZOffset) +
                        W.SatzEnde);
        V.StartHoehe = V.Tiefe;
        S.Ausgabe.Zeile(W.SchrittVorlage + W.G1 + W.Trennzeichen + W.Z + F(V.Tiefe + V.ZOffset) + Vorschub_ +
                        W.SatzEnde);
        V.LetztesG = W.G1;
    }

    void FuegeEintauchverfahrenEin()
    {
        namespace sp = job::werkzeug_spalte;
        const std::string& s_ = W.Trennzeichen;
        // The template lines before the plunge may have changed the G function unnoticed, so the
        // first block has to state its own.
        V.LetztesG.clear();
        int m = std::clamp(V.Typ, 0, 6);
        // Methods 5 and 6 write no blocks at all, not even the begin and end comments; the warning
        // appears once per expansion.
        if (m == 5 || m == 6) {
            if (!V.HelixGewarnt) {
                V.HelixGewarnt = true;
                S.Warnung(S.Sprache(1236, "Das Eintauchverfahren \"Helix-Kontur mit Zustelltiefe\" wird im "
                                          "Masterlayout nicht Unterst\xFCtzt!") +
                          CRLF + S.Sprache(499, KeineWerte) + CRLF);
            }
            return;
        }
        // Plunge and milling feed, each with its separator in front so that they can be appended
        // directly. They stay empty if the machine has no F word.
        const std::string f = W.F.empty() ? "" : s_ + W.F + Vorschub(Wert(V.WerkzeugWort, sp::Eintauchvorschub));
        const std::string fm = W.F.empty() ? "" : s_ + W.F + Vorschub(Wert(V.WerkzeugWort, sp::Fraesvorschub));
        const Extended anfahr = platform::StrToFloatSicher(S.NC.Einstellungen.ZEditBZOffset);
        Extended r = 0;
        if (m == 3 || m == 4) {
            r = toolpath::GetEintauchRadiusHelix(S.Kontur, static_cast<std::uint8_t>(V.EV),
                                                 static_cast<std::uint8_t>(V.KT), static_cast<double>(V.RProzent),
                                                 platform::StrToFloatSicher(Wert(V.WerkzeugWort, sp::Durchmesser)));
            // Without a usable radius or a known centre no helix can be written, so the direct
            // plunge takes its place. This is settled before the comment below, which names the
            // method really used.
            if (r < 0.001L || V.AktX == NochNichtGesehen || V.AktY == NochNichtGesehen)
                m = 0;
        }
        Kommentar(std::string("BEGINN Eintauchverfahren  ") + EintauchverfahrenKommentare()[static_cast<std::size_t>(m)]);
        if (m == 1 || m == 2) {
            Extended h = V.StartHoehe;
            const Extended ziel = V.Tiefe;
            const Extended d = h - ziel;
            // The depth is divided into equal steps close to RZ. From 10 to 4 with RZ 2.5 the
            // quotient 2.4 becomes 2 steps of 3, at 7 and 4.
            const int n = EintauchSchritte(V.RZ == 0 ? 1 : d / V.RZ);
            const Extended hs = d / n;
            Extended z = h - hs;
            // Method 2 retracts to the approach height above the start of this pass. Method 1
            // retracts to the safe height above the plate, or above the level where its start or
            // end is higher.
            Extended rueckHoehe = anfahr + h;
            if (m == 1) {
                rueckHoehe = S.Kontur.ZEditSichererZOffset + S.Kontur.ZEditPlattenStearke;
                if (V.Ebene != nullptr && std::max(V.Ebene->StartZ, V.Ebene->EndZ) > S.Kontur.ZEditPlattenStearke)
                    rueckHoehe = S.Kontur.ZEditSichererZOffset + std::max(V.Ebene->StartZ, V.Ebene->EndZ);
            }
            for (int k = 1; k <= n; ++k) {
                // Each peck goes in rapid down to just above the depth already reached, then in
                // feed to the next one. The feed word is written with the first peck, and there is
                // no retract after the last.
                ZSatz(anfahr + h);
                h = V.StartHoehe = z;
                G1Z(z, k == 1 ? f : "", true);
                if (k < n) {
                    S.Ausgabe.Zeile(W.SchrittVorlage + W.G0 + s_ + W.Z + F(rueckHoehe + V.ZOffset) + W.SatzEnde);
                    V.LetztesG = W.G0;
                }
                // The last step takes the target itself, so rounding errors of the repeated
                // subtraction do not reach the final depth.
                z = std::max(k + 1 == n ? ziel : z - hs, ziel);
            }
        } else if (m == 3 || m == 4) {
            const bool ersterDurchgang = V.Durchgang == 1;
            // With EndeZ the first pass bores the helix down to the end depth at once. Later
            // passes find the hole open and only feed straight to their own depth.
            const Extended ziel = V.EndeZ && ersterDurchgang ? V.EndTiefe : V.Tiefe;
            if (V.EndeZ && !ersterDurchgang) {
                G1Z(V.Tiefe, "", false);
            } else {
                const Extended h = V.StartHoehe;
                const Extended d = h - ziel;
                const int n = EintauchSchritte(V.RZ == 0 ? 1 : d / V.RZ);
                const Extended a = d / n;
                const std::string x = F(S.NC.GetWertFormatZahlInMMExtended(V.AktX) + (m == 3 ? -r : r));
                const std::string& y = V.AktY;
                if (S.E.CheckBoxBOCNCC) {
                    std::string s = W.SchrittVorlage + W.G0 + s_;
                    if (x != V.GeschriebenX)
                        s += W.X + x + s_;
                    if (y != V.GeschriebenY)
                        s += W.Y + y;
                    // If Y is unchanged the text ends in a separator, which is trimmed before the
                    // block end is added.
                    S.Ausgabe.Zeile(RechtsGetrimmt(s) + W.SatzEnde);
                    V.GeschriebenX = x;
                    V.GeschriebenY = y;
                } else {
                    S.Ausgabe.Zeile(W.SchrittVorlage + W.G0 + s_ + W.X + x + s_ + W.Y + y + W.SatzEnde);
                }
                V.LetztesG = W.G0;
                ZSatz(anfahr + h);
                const std::string& g = m == 3 ? W.G2 : W.G3;
                const std::string ij = s_ + W.I + F(m == 3 ? r : -r) + s_ + W.J + F(0);
                Extended z = std::max(h - a, ziel);
                // One turn more than there are depth steps: from 10 to 4 in 3 steps the turns end
                // at 8, 6, 4 and 4. The last one stays at the target depth and levels the ramp
                // left by the turn before.
                for (int k = 1; k <= n + 1; ++k) {
                    S.Ausgabe.Zeile(W.SchrittVorlage + g + s_ + W.Z + F(z + V.ZOffset) + ij + (k == 1 ? fm : "") +
                                    W.SatzEnde);
                    z = std::max(k >= n ? ziel : z - a, ziel);
                }
                // Returns to the centre in feed, the position the template had before the plunge,
                // so that its next lines continue from where they expect to be.
                if (S.E.CheckBoxBOCNCC) {
                    std::string s = W.SchrittVorlage + W.G1 + s_;
                    if (V.AktX != V.GeschriebenX)
                        s += W.X + V.AktX + s_;
                    if (V.AktY != V.GeschriebenY)
                        s += W.Y + V.AktY;
                    S.Ausgabe.Zeile(RechtsGetrimmt(s) + W.SatzEnde);
                    V.GeschriebenX = V.AktX;
                    V.GeschriebenY = V.AktY;
                } else {
                    S.Ausgabe.Zeile(W.SchrittVorlage + W.G1 + s_ + W.X + V.AktX + s_ + W.Y + V.AktY + W.SatzEnde);
                }
                V.LetztesG = W.G1;
                // After boring to the end depth the tool rises to the depth of the first pass, at
                // which the following template lines cut.
                if (V.EndeZ && ziel != V.Tiefe)
                    ZSatz(V.Tiefe);
                V.StartHoehe = V.Tiefe;
            }
        } else {
            Direkt(f);
        }
        Kommentar("ENDE Eintauchverfahren");
    }
};

} // namespace

void TNCSchreiber::AddMemoStringlistBefehle(const std::vector<std::string>& Vorlage, const TEbeneData* Ebene,
                                            int Kontext)
{
    // A template with a single empty line counts as empty, so it does not put a blank line into
    // the program.
    if (Vorlage.empty() || (Vorlage.size() == 1 && Vorlage[0].empty()))
        return;
    namespace sp = job::werkzeug_spalte;
    TVorlagenZustand v;
    v.Vorlage = &Vorlage;
    v.Kontext = Kontext;
    v.Ebene = Ebene;
    // Starts with the tool the program is using, so speed and feed placeholders also work in
    // templates without a tool change.
    v.WerkzeugWort = AktWerkzeug;
    v.ZOffset = E.ZEditOffsetZ;
    // Cutting needs a comment begin to cut at; without one the lines stay whole.
    v.KommentarKappen = !E.CheckBoxTVariUebern && !NC.Einstellungen.EditBBegin.empty();
    // Plunge method, step and end-depth option start from the settings; parameters in a plunge
    // line replace them for the rest of this template.
    v.Typ = E.ComboBoxEintauchV;
    v.RZ = E.ZEditEintauchRueckzugNach;
    v.EndeZ = E.CheckBoxBHelixEndeZ;

    const Extended platte = Kontur.ZEditPlattenStearke;
    const Extended roh = E.ZEditRohPlattenStearke;
    const Extended ende = E.ZEditEndtiefe;
    const Extended sicher = Kontur.ZEditSichererZOffset;
    // Defaults-page tool of a slot: text, step, passes.
    const auto vorgabe = [&](int Box) {
        v.WerkzeugText = E.ComboBoxW[static_cast<std::size_t>(Box)];
        v.Schritt = E.ZEditW[static_cast<std::size_t>(Box)];
        v.Anzahl = E.SpinEditW[static_cast<std::size_t>(Box)];
    };
    v.StartHoehe = platte;
    switch (Kontext) {
    case kontext::Schrupp:
    case kontext::Schlicht:
    case kontext::Entgrat: {
        const std::size_t w = Kontext == kontext::Schrupp ? 0 : Kontext == kontext::Schlicht ? 1 : 2;
        // A level brings its own tool, step, pass count and heights; without one the defaults page
        // and the plate thickness take their place.
        if (Ebene != nullptr) {
            v.WerkzeugText = Ebene->Werkzeug[w];
            v.Schritt = Ebene->ZustellTiefe[w];
            v.Anzahl = w < 2 ? Ebene->Zustellungen[w] : 1;
            v.EndTiefe = Ebene->EndZ;
            v.Tiefe = std::max<Extended>(Ebene->StartZ - v.Schritt, Ebene->EndZ);
            // The safe height clears the highest of plate surface, level start and level end.
            v.SicherHoehe = sicher + std::max<Extended>({platte, Ebene->StartZ, Ebene->EndZ});
        } else {
            vorgabe(w == 0 ? 0 : w == 1 ? 1 : 5);
            if (w == 2)
                v.Anzahl = 1;
            v.EndTiefe = ende;
            v.Tiefe = std::max(platte - v.Schritt, ende);
            v.SicherHoehe = sicher + platte;
        }
        if (w == 2) {
            const Extended start = Ebene != nullptr ? Ebene->StartZ : platte;
            // Deburring goes to one depth: start 10 less step 0.5 less 1 from the tool table gives
            // 8.5. The step is set to 0 only afterwards because it is part of this sum.
            v.Tiefe = v.EndTiefe =
                start - v.Schritt - platform::StrToFloatSicher(Werkzeuge != nullptr
                                                                   ? Werkzeuge->GetWerkzeugWert(v.WerkzeugText,
                                                                                                sp::Zustelltiefe)
                                                                   : "");
            v.Schritt = 0;
        }
        break;
    }
    case kontext::Planfraesen:
        vorgabe(2);
        v.Tiefe = std::max(roh - v.Schritt, platte);
        v.EndTiefe = platte;
        v.SicherHoehe = sicher + roh;
        v.StartHoehe = roh;
        break;
    case kontext::Schriftfeld: {
        vorgabe(4);
        const Extended e4 = platte - E.ZEditW[3];
        // The end depth lies below the plate surface by the depth of box 3. If that would reach
        // zero or less, the plate surface itself is used.
        v.EndTiefe = e4 > 0 ? e4 : platte;
        v.Tiefe = std::max(platte - v.Schritt, v.EndTiefe);
        v.SicherHoehe = sicher + platte;
        break;
    }
    default: {
        // If the roughing tool has no passes, the finishing tool supplies the values.
        const int box = E.SpinEditW[0] < 1 ? 1 : 0;
        vorgabe(box);
        if (Kontext == kontext::Beschriftung) {
            v.WerkzeugText = E.ComboBoxW[3];
            v.Schritt = 0;
        }
        v.Tiefe = std::max(platte - v.Schritt, ende);
        v.EndTiefe = ende;
        // The head and lettering contexts keep their safe height above the raw plate, the others
        // above the finished one.
        v.SicherHoehe = sicher + (Kontext == kontext::Kopf || Kontext == kontext::Beschriftung ? roh : platte);
        break;
    }
    }
    // Taken only after the switch has settled depth and height, since each BLOCK section returns
    // to these two values.
    v.TiefeStart = v.Tiefe;
    v.Grundhoehe = v.StartHoehe;
    TVorlagenExpansion x(*this, v);
    x.Bereich(0, Vorlage.size(), false, false);
}

void TNCSchreiber::ErsetzeMinMaxEndposInCNC(std::vector<std::string>& Zeilen, Extended MaxX, Extended MaxY,
                                            Extended MinX, Extended MinY)
{
    // The end positions are worked out on finished program lines, so the NC words are switched to
    // mode 1 for reading them. The guard object below returns them to mode 0 on every way out,
    // also when an exception passes through.
    NC.SetzeEditBTextVariablen(1);
    struct Zurueck {
        TNCAusgabe& NC;
        ~Zurueck() { NC.SetzeEditBTextVariablen(0); }
    } zurueck{NC};
    const TNCWorte& w = NC.NCWorte;
    const bool kappen = !E.CheckBoxTVariUebern && !NC.Einstellungen.EditBBegin.empty();
    const struct {
        const char* Marke;
        bool X;
        Extended Wert;
    } ersetzungen[4] = {{"WERT-PLUS-X-MAX-ENDPOS", true, MaxX},
                        {"WERT-PLUS-Y-MAX-ENDPOS", false, MaxY},
                        {"WERT-PLUS-X-MIN-ENDPOS", true, MinX},
                        {"WERT-PLUS-Y-MIN-ENDPOS", false, MinY}};
    for (std::string& zeile : Zeilen) {
        if (zeile.find("-ENDPOS") == std::string::npos)
            continue;
        for (const auto& e : ersetzungen) {
            if (zeile.find(e.Marke) == std::string::npos)
                continue;
            const std::string& wort = e.X ? w.X : w.Y;
            // The extent is added to the number already on the line, which serves as an allowance:
            // X5 with a MaxX of 100 becomes X105.
            const Extended v = NC.GetWertNachBefehl(zeile, wort, true, 0) + e.Wert;
            NC.ErsetzeWertNachBefehl(zeile, NC.GetWertFormatZahlString(v), wort, false);
            // A comment begin of blanks only is empty in the reading form: nothing to cut at.
            if (kappen && !w.BemerkungBeginn.empty()) {
                const std::size_t p = zeile.find(w.BemerkungBeginn);
                if (p != std::string::npos)
                    zeile = RechtsGetrimmt(zeile.substr(0, p));
            }
        }
    }
}

} // namespace veltocam::nc

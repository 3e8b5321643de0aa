/*
 * Builds a complete NC program from the levels of a drawing, checks it and returns it with its
 * warnings. The run writes the head, then the roughing, finishing and deburring passes over groups
 * of levels sharing a tool, then the foot, all into one shared list of lines. Optionally the
 * gathered text is read back against the contours that must stay standing. Unit word, block
 * numbers, axis signs and capitals are applied last, to a copy. The passes hand their position,
 * level and copy to the writer through its state S.Z, so passes, checks and closing must keep
 * their order.
 */
#include "nc/writer/program_start.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "drawing/extents.h"
#include "nc/reader/nc_block_read.h"
#include "nc/reader/program_check.h"
#include "platform/codepage.h"
#include "platform/ini_text.h"
#include "platform/language_texts.h"
#include "platform/numbers.h"
#include "platform/utilities.h"
#include "toolpath/control_check.h"
#include "toolpath/drawn_contours.h"

namespace veltocam::nc {

using toolpath::FormatiereText;

namespace {

// Whether the level's tool of a pass counts for the grouping: tool active, a tool, and for
// roughing and finishing an infeed count above 0.
bool WerkzeugZaehlt(const TEbeneData& E, int W)
{
    // W is the pass: 0 roughing, 1 finishing, 2 deburring. It indexes the level's arrays directly,
    // so no other value may be passed.
    const auto w = static_cast<std::size_t>(W);
    return E.WerkzeugAktiv[w] != 0 && !E.Werkzeug[w].empty() && (W == 2 || E.Zustellungen[w] > 0);
}

// The finishing of this level runs inside its roughing group (same tool).
bool SchlichtenMitSchruppen(const TEbeneData& E)
{
    return WerkzeugZaehlt(E, 0) && WerkzeugZaehlt(E, 1) && E.Werkzeug[1] == E.Werkzeug[0];
}

// Whether the level is written by the pass.
bool NimmtTeil(const TEbeneData& E, int W)
{
    if (E.Selektionen.empty() || !WerkzeugZaehlt(E, W))
        return false;
    // Finishing has a pass of its own unless roughing counts with the same tool; then Gruppe
    // writes it right after the roughing of the level. This must stay the exact opposite of
    // SchlichtenMitSchruppen, or a level would be finished twice or not at all.
    return W != 1 || !WerkzeugZaehlt(E, 0) || E.Werkzeug[0] != E.Werkzeug[1];
}

} // namespace

// Least Z over the levels that some pass really writes; levels without selections or without a
// counting tool do not pull it down. Where no level takes part, Ersatz is returned.
Extended TiefsteEbenenTiefe(const drawing::TEbenenListe& Ebenen, Extended Ersatz)
{
    // The flag is needed because 0 is a real depth: with levels at 5 and 3 the first sets 5 and
    // the second lowers it to 3, whereas a plain minimum starting at 0 would give 0.
    bool gefunden = false;
    Extended tiefste = 0;
    for (const auto& eb : Ebenen) {
        if (!(NimmtTeil(*eb, 0) || NimmtTeil(*eb, 1) || NimmtTeil(*eb, 2)))
            continue;
        // StartZ and EndZ are compared because either may be the lower one.
        const Extended t = std::min<Extended>(eb->StartZ, eb->EndZ);
        tiefste = gefunden ? std::min(tiefste, t) : t;
        gefunden = true;
    }
    return gefunden ? tiefste : Ersatz;
}

// True when at least one level holds selections and none of the levels is written by a pass. An
// empty list, or levels without selections, give false, since there is nothing the user could
// miss.
bool SelektionenOhneBearbeitung(const drawing::TEbenenListe& Ebenen)
{
    bool selektionen = false;
    for (const auto& eb : Ebenen) {
        if (!eb || eb->Selektionen.empty())
            continue;
        if (NimmtTeil(*eb, 0) || NimmtTeil(*eb, 1) || NimmtTeil(*eb, 2))
            return false;
        selektionen = true;
    }
    return selektionen;
}

// Collects the machined levels whose depth lies below Z 0, the underside of the plate, into one
// question. The thickness is named in the text but takes no part in the comparison; with no such
// level the result is returned without text.
TPlattenPruefung PruefeEbenenUnterPlatte(const drawing::TEbenenListe& Ebenen, Extended Plattenstaerke)
{
    const auto sprache = [](int Nr, const char* Deutsch) {
        return platform::GetSprachTextName("VELTOKontur", Nr, Deutsch);
    };
    TPlattenPruefung p;
    std::string ebenen;
    for (std::size_t i = 0; i < Ebenen.size(); ++i) {
        const TEbeneData& eb = *Ebenen[i];
        if (!(NimmtTeil(eb, 0) || NimmtTeil(eb, 1) || NimmtTeil(eb, 2)))
            continue;
        const Extended t = std::min<Extended>(eb.StartZ, eb.EndZ);
        // The tolerance keeps rounding remnants out: -0.00005 passes as the underside itself, -0.5
        // is listed.
        if (t > -0.0001L)
            continue;
        // Levels are named counting from 1, by their place in the whole list, including those
        // skipped here.
        ebenen += FormatiereText(sprache(1245, "Ebene %s: Tiefe %s mm"),
                                 {std::to_string(i + 1), platform::RealZuFestText(t, 3)}) +
                  "\r\n";
    }
    if (ebenen.empty())
        return p;
    p.Fragen = true;
    p.Text = FormatiereText(sprache(1246, "Diese Ebenen schneiden unter die Unterseite der Platte (Plattenst\xE4rke "
                                          "%s mm):"),
                            {platform::RealZuFestText(Plattenstaerke, 3)}) +
             "\r\n\r\n" + ebenen + "\r\n" +
             sprache(1247, "Bitte die Tiefen der Ebenen pr\xFC" "fen. Soll das Programm trotzdem erstellt werden?");
    return p;
}

TSchrittVorlage LiesSchrittVorlage(const std::string& Vorlage)
{
    TSchrittVorlage v;
    const std::size_t a = Vorlage.find('?');
    if (a == std::string::npos)
        return v;
    const std::size_t b = Vorlage.rfind('?');
    v.Vorspann = Vorlage.substr(0, a);
    v.Nachspann = Vorlage.substr(b + 1);
    v.Stellen = static_cast<int>(b - a + 1);
    v.Gueltig = true;
    return v;
}

// Numbers the lines in place. A line containing the template gets the number there, at its first
// occurrence; other lines get one in front if AlleZeilen is set. Lines starting with one of the
// comma-separated Ausnahmen are left alone.
void NummeriereSaetze(std::vector<std::string>& Zeilen, const std::string& Vorlage, int Start, int Schritt,
                      bool AlleZeilen, const std::string& Ausnahmen)
{
    // A template without "?" has no place for a number: the lines stay as they are.
    const TSchrittVorlage v = LiesSchrittVorlage(Vorlage);
    if (!v.Gueltig)
        return;
    std::vector<std::string> teile;
    // Cuts the exceptions at the commas without trimming, so a blank after a comma belongs to the
    // next prefix. The last piece has no comma behind it and ends the loop.
    for (std::size_t p = 0;;) {
        const std::size_t k = Ausnahmen.find(',', p);
        teile.push_back(Ausnahmen.substr(p, k == std::string::npos ? std::string::npos : k - p));
        if (k == std::string::npos)
            break;
        p = k + 1;
    }
    // Wider than the int parameters, so that adding the step over many lines does not overflow.
    long long nummer = Start;
    const auto text = [&] {
        // The zeros go between sign and digits: with three places 10 becomes "010" and -5 becomes
        // "-005". A number with more digits than places is written in full, so 1000 stays "1000".
        std::string z = std::to_string(nummer < 0 ? -nummer : nummer);
        if (static_cast<int>(z.size()) < v.Stellen)
            z.insert(0, static_cast<std::size_t>(v.Stellen) - z.size(), '0');
        return v.Vorspann + (nummer < 0 ? "-" : "") + z + v.Nachspann;
    };
    for (std::string& zeile : Zeilen) {
        // An empty piece must be passed over, as it would match the beginning of each line and
        // switch the numbering off. The comparison heeds upper and lower case.
        if (std::any_of(teile.begin(), teile.end(), [&](const std::string& t) {
                return !t.empty() && zeile.compare(0, t.size(), t) == 0;
            }))
            continue;
        const std::size_t p = zeile.find(Vorlage);
        if (p != std::string::npos)
            zeile.replace(p, Vorlage.size(), text());
        else if (AlleZeilen)
            zeile.insert(0, text());
        else
            continue;
        // Reached only by lines that received a number, so skipped lines leave no gap in the
        // sequence.
        nummer += Schritt;
    }
}

// S is built from the member E, not from the parameter. The run changes E later, so E is the
// object's own copy. Members are initialized in the order of their declaration, which matters if
// E, S or Ausgabe are ever moved in the class.
TNCStart::TNCStart(TNCAusgabe& NC, const toolpath::TKonturEinstellungen& Kontur, const TNCSchreibEinstellungen& E_,
                   const TNCStartEinstellungen& St_, const job::TWerkzeugTabelle* Werkzeuge_,
                   toolpath::IRueckfrage* Rueckfrage_, INCStartFenster* Fenster_)
    : E(E_), S(NC, Kontur, E, Werkzeuge_, Rueckfrage_, Ausgabe), St(St_), Werkzeuge(Werkzeuge_),
      Rueckfrage(Rueckfrage_), Fenster(Fenster_)
{
}

// Wraps a remark in the pair BemerkungVorspann and BemerkungNachspann; the information lines of
// Infozeilen use BemerkungBeginn and BemerkungEnde instead.
std::string TNCStart::Kommentarzeile(const std::string& Text) const
{
    return S.NC.NCWorte.BemerkungVorspann + Text + S.NC.NCWorte.BemerkungNachspann;
}

// Writes the levels Von to Bis (both included) for one pass, and repeats the whole group for each
// duplication copy before the next group starts. All copies are thus cut with the group's tool
// before the next group changes it.
void TNCStart::Gruppe(const drawing::TEbenenListe& Ebenen, int W, std::size_t Von, std::size_t Bis)
{
    bool geschrieben = false;
    int kopie = 0;
    for (;; ++kopie) {
        // Copies fill a grid row by row. With 3 columns copy 4 lies in column 1, row 1, counted
        // from 0. Fewer than one column would divide by zero, so all copies then share the place
        // of the original.
        const int spalten = E.SpinEditW7S;
        const int spalte = spalten < 1 ? 0 : kopie % spalten;
        const int reihe = spalten < 1 ? 0 : kopie / spalten;
        S.Z.ErsteKopie = kopie == 0;
        S.Z.KopieIndex = kopie;
        S.Z.KopieX = spalte * E.ZEditW7X;
        S.Z.KopieY = reihe * E.ZEditW7Y;
        // X and Y offsets are subtracted, the Z offset is added. With a copy at 200 and an X
        // offset of 10 the writer shifts by 190. Ort and ProgrammPruefen use the same signs and
        // must change together with this.
        S.Z.OffsetX = S.Z.KopieX - St.ZEditOffsetX;
        S.Z.OffsetY = S.Z.KopieY - St.ZEditOffsetY;
        S.Z.OffsetZ = E.ZEditOffsetZ;
        for (std::size_t i = Von; i <= Bis; ++i) {
            const TEbeneData& eb = *Ebenen[i];
            // Grouping goes by the tool alone, so a group may hold levels the pass does not write,
            // for example one without selections.
            if (!NimmtTeil(eb, W))
                continue;
            S.Z.Ebene = &eb;
            S.Z.EbenenIndex = static_cast<int>(i);
            if (W == 0) {
                S.ErstelleCNCSchruppwerkzeug();
                // Finishing with the roughing tool follows at once, level by level; NimmtTeil
                // keeps the same level out of pass 1.
                if (SchlichtenMitSchruppen(eb))
                    S.ErstelleCNCSchlichtwerkzeug();
            } else if (W == 1) {
                S.ErstelleCNCSchlichtwerkzeug();
            } else {
                S.ErstelleCNCEntgratwerkzeug();
            }
            geschrieben = true;
        }
        // Copy 0 is the original, so SpinEditW7A = 2 gives three rounds. Without both duplication
        // switches the loop ends after the original, whatever the count says.
        if (kopie >= E.SpinEditW7A || (kopie == 0 && !(E.CheckBoxW7 && St.CheckBoxW7S)))
            break;
    }
    // The level belongs to the caller's list; the writer must not keep pointing at it once the
    // group is done.
    S.Z.Ebene = nullptr;
    if (kopie == E.SpinEditW7A && E.SpinEditW7A > 0 && E.CheckBoxBALI && geschrieben &&
        WerkzeugZaehlt(*Ebenen[Bis], W))
        Ausgabe.Zeile(Kommentarzeile(FormatiereText(S.Sprache(289, "Duplizierung %s von %s  Ende"),
                                                    {std::to_string(kopie), std::to_string(E.SpinEditW7A)})));
}

// Splits the levels into groups for one pass and hands each to Gruppe. Tools "1", "1", "2", "1"
// give the groups 0 to 1, 2 and 3: the order of the levels is kept, at the price of a further
// change back to tool "1".
void TNCStart::Durchgang(const drawing::TEbenenListe& Ebenen, int W)
{
    // The last group ends at size() - 1, which would wrap round for an empty list.
    if (Ebenen.empty())
        return;
    // Groups are runs of consecutive levels with the same tool of the pass.
    std::string gruppenWerkzeug = W == 0 ? std::string() : S.AktWerkzeug;
    // The start stays at 0 until a group is closed, so leading levels without a counting tool fall
    // into the first group, where Gruppe skips them.
    std::size_t start = 0;
    for (std::size_t i = 0; i < Ebenen.size(); ++i) {
        const TEbeneData& eb = *Ebenen[i];
        if (!WerkzeugZaehlt(eb, W))
            continue;
        const std::string& wz = eb.Werkzeug[static_cast<std::size_t>(W)];
        if (wz == gruppenWerkzeug)
            continue;
        // At index 0 there is nothing before the level to close, and i - 1 would wrap round. In
        // the later passes, which begin with the tool last in use, the run closed here may hold no
        // level to write; Gruppe then writes nothing.
        if (!gruppenWerkzeug.empty() && i > 0) {
            Gruppe(Ebenen, W, start, i - 1);
            start = i;
        }
        gruppenWerkzeug = wz;
    }
    // The loop closes a group only at a change of tool, so the last one is still open here.
    Gruppe(Ebenen, W, start, Ebenen.size() - 1);
}

// Writes everything after the head into Ausgabe. S.SchlussPruefung must be set before, as it
// decides whether the obstacles are gathered. Leaves by TAbgebrochen when the user stops the run;
// the lines written until then stay for the caller to drop.
void TNCStart::Generieren(const drawing::TEbenenListe& Ebenen)
{
    const TNCWorte& w = S.NC.NCWorte;
    // The switches count from 1, the arrays from 0: CheckBoxW3 goes with index 2, and CheckBoxW5
    // below with index 4. The block needs a chosen tool and a count above 0.
    if (St.CheckBoxW3 && !E.ComboBoxW[2].empty() && E.SpinEditW[2] > 0) {
        if (E.CheckBoxBALI)
            Ausgabe.Zeile(Kommentarzeile(S.Sprache(287, "Planfr\xE4sen")));
        S.AddMemoStringlistBefehle(E.Memo1Planfr, nullptr, kontext::Planfraesen);
    }
    if (St.CheckBoxW5 && !E.ComboBoxW[4].empty() && E.SpinEditW[4] > 0) {
        if (E.CheckBoxBALI)
            Ausgabe.Zeile(Kommentarzeile(S.Sprache(288, "Schriftfeld Fr\xE4sen")));
        S.AddMemoStringlistBefehle(E.Memo1Schriftfeld, nullptr, kontext::Schriftfeld);
    }
    // The main block is written here or after the passes; the two conditions are opposites, so it
    // appears once in either case.
    if (St.CheckBoxHauptVorSelekt)
        S.AddMemoStringlistBefehle(E.Memo1Haupt, nullptr, kontext::Haupt);
    // Every section checked is measured against all contours the job cuts with compensation, in
    // every duplication copy; the reading of the whole program at the end against every contour that
    // must stay standing (built here, in one set, with those).
    Hindernisse_ = toolpath::THindernisse();
    if (S.SchlussPruefung) {
        // Gathering a large drawing's contours takes a moment: the window hears of it at each stage
        // and may stop the run there.
        const auto schritt = [this] {
            if (Rueckfrage != nullptr && !Rueckfrage->Fortschritt(S.Sprache(1274, "Das CNC Programm wird gepr\xFC" "ft"), 0, 0))
                throw TNCSchreiber::TAbgebrochen{};
        };
        schritt();
        // The first entry is the unshifted original. The copies after it repeat the grid of
        // Gruppe, and both must stay alike, or the check would look for the parts where they do
        // not lie.
        std::vector<toolpath::TKopieVersatz> kopien(1);
        if (E.CheckBoxW7 && St.CheckBoxW7S)
            for (int k = 1; k <= E.SpinEditW7A; ++k) {
                const int spalten = E.SpinEditW7S;
                kopien.push_back({(spalten < 1 ? 0 : k % spalten) * E.ZEditW7X, (spalten < 1 ? 0 : k / spalten) * E.ZEditW7Y});
            }
        toolpath::SammleHindernisse(Ebenen, S.Kontur, Hindernisse_, kopien);
        if (St.Zeichnung != nullptr) {
            schritt();
            // The top handed on is the highest of the plate and all level heights, so a level
            // starting above the plate raises it.
            Extended oben = S.Kontur.ZEditPlattenStearke;
            for (const auto& eb : Ebenen)
                oben = std::max<Extended>({oben, eb->StartZ, eb->EndZ});
            toolpath::SammleUngewaehlteKonturen(*St.Zeichnung, Ebenen, S.Kontur.ZEditBKonturSLaenge, oben,
                                                Hindernisse_);
        }
        schritt();
        Hindernisse_.Fertig();
    }
    // Takes the pointers back on every way out, an exception included, because the levels belong
    // to the caller. Hindernisse_ itself stays filled, as ProgrammPruefen reads it after this
    // method has returned.
    struct Zurueck {
        TNCSchreiber& S;
        ~Zurueck()
        {
            S.Hindernisse = nullptr;
            S.Ebenen = nullptr;
        }
    } zurueck{S};
    S.Hindernisse = &Hindernisse_;
    S.Ebenen = &Ebenen;
    // The progress the window is told: one step for every selection each pass writes.
    const int kopienZahl = E.CheckBoxW7 && St.CheckBoxW7S ? std::max(E.SpinEditW7A, 0) + 1 : 1;
    S.FortschrittSchritt = -1;
    S.FortschrittVon = 0;
    // A level with 4 selections and 2 duplications counts 4 * 3 = 12 steps in a pass, and 24 in
    // roughing if its finishing runs along. The conditions must match those of Gruppe, or the
    // total would not fit the steps written.
    for (int W = 0; W < 3; ++W)
        for (const auto& eb : Ebenen)
            if (eb && NimmtTeil(*eb, W))
                S.FortschrittVon += static_cast<int>(eb->Selektionen.size()) * kopienZahl *
                                    (W == 0 && SchlichtenMitSchruppen(*eb) ? 2 : 1);
    // Roughing, finishing, deburring, in this order; each pass begins its grouping with the tool
    // the one before left in S.AktWerkzeug.
    for (int W = 0; W < 3; ++W)
        Durchgang(Ebenen, W);
    // Picked contours and no tool to cut them: the program would machine nothing, unannounced.
    if (SelektionenOhneBearbeitung(Ebenen))
        S.Warnung(S.Sprache(TextNichtsBearbeitet,
                            "Es sind Selektionen vorhanden, aber keine Ebene mit Selektionen hat ein aktives "
                            "Werkzeug (Schrupp-, Schlicht- oder Entgratwerkzeug gew\xE4hlt und angehakt): "
                            "es wird keine Selektion bearbeitet!") +
                  "\r\n");
    if (S.Z.ZyklusAktiv && E.CheckBoxBALI)
        Ausgabe.Zeile(w.BemerkungBeginn + S.Sprache(495, "ENDE Zyklus") +
                      GetZyklusNameText(E.ComboBoxSZyklus, S.Z.ZyklusNr) + w.BemerkungEnde);
    if (St.CheckBoxW4 && St.ListBoxZABHatEintraege && Fenster != nullptr &&
        Fenster->SindBeschriftungDatenFuerCNCVorhanden()) {
        // Texts to engrave but no tool for them: the program is still finished, without the
        // lettering, and the user is warned.
        if (!E.ComboBoxW[3].empty())
            Fenster->BeschriftungCNCErstellen(S);
        else
            S.Warnung(S.Sprache(513, "Es wird ein Beschriftenwerkzeug im Ablauf ben\xF6tigt, es ist aber keines "
                                     "Vorgegeben!") +
                      "\r\n" + S.Sprache(499, "Es werden daher keine Werte ersetzt! Fehlerhafte Bearbeitung!") +
                      "\r\n");
    }
    if (!St.CheckBoxHauptVorSelekt)
        S.AddMemoStringlistBefehle(E.Memo1Haupt, nullptr, kontext::Haupt);
    if (!E.Memo1Fuss.empty()) {
        if (E.CheckBoxBALI)
            Ausgabe.Zeile(Kommentarzeile(S.Sprache(290, "Fuss Beginn")));
        S.AddMemoStringlistBefehle(E.Memo1Fuss, nullptr, kontext::Fuss);
    }
}

namespace start_detail {

// Plain ASCII tests, independent of the locale and sound for the negative char values that letters
// such as \xE4 may have, which the standard functions do not accept.
bool SIstBuchstabe(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
bool SIstZiffer(char C) { return C >= '0' && C <= '9'; }

// A tool's name as the table and the program's reader know it: up to its first blank, in capitals.
std::string SWerkzeugName(const std::string& Name) { return NCGross(Name.substr(0, Name.find(' '))); }

// Corrects the unit word of the program to its numbers: "G20" (inches) for the number format in inches,
// "G21" (millimetres) for the others. A template written for the other unit would have the control
// read every number 25.4 times too large or too small. Words in comments stay.
int EinheitswortAnpassen(std::vector<std::string>& Zeilen, const TNCAusgabe& NC)
{
    const bool zoll = NC.Einstellungen.SpinEditBZahlenformat == 4;
    const std::string falsch = zoll ? "G21" : "G20";
    // The two words differ in their last digit alone, so one character is exchanged and the line
    // keeps its length.
    const char richtig = zoll ? '0' : '1';
    const std::string bemerkung = NCGross(NC.GetEditBBeginTextOhneEditBSchrittDText());
    int geaendert = 0;
    for (std::string& zeile : Zeilen) {
        const std::string gross = NCGross(zeile);
        // Where the remark begins, the search ends; without a remark sign the whole line is
        // searched. Positions found in the capitals are used on the line itself, so NCGross has to
        // keep the length.
        const std::size_t ende = bemerkung.empty() ? std::string::npos : gross.find(bemerkung);
        for (std::size_t p = gross.find(falsch); p != std::string::npos && p < ende; p = gross.find(falsch, p + 1)) {
            const std::size_t hinter = p + falsch.size();
            // A letter in front, or a digit or point behind, makes it another word: "G210" and
            // "G21.1" stay, while the G21 in "N10G21" is taken.
            if ((p > 0 && SIstBuchstabe(gross[p - 1])) ||
                (hinter < gross.size() && (SIstZiffer(gross[hinter]) || gross[hinter] == '.')))
                continue;
            zeile[p + 2] = richtig;
            ++geaendert;
        }
    }
    return geaendert;
}

// The tools that countersink drilled holes in the levels: their cone reaches beyond the hole by design.
std::vector<std::string> Senker(const drawing::TEbenenListe& Ebenen)
{
    std::vector<std::string> senker;
    for (const auto& eb : Ebenen) {
        // Only levels whose deburring tool counts are looked at, and one drilling selection is
        // enough. The name is brought into the reader's form, since otherwise the check could not
        // match it with the tool it meets in the program.
        if (!eb || !WerkzeugZaehlt(*eb, 2))
            continue;
        const bool bohrungen = std::any_of(eb->Selektionen.begin(), eb->Selektionen.end(), [](const auto& Sel) {
            return Sel && Sel->Befehlstyp == drawing::kontur_type::Bohren;
        });
        if (bohrungen)
            senker.push_back(SWerkzeugName(eb->Werkzeug[2]));
    }
    return senker;
}

} // namespace start_detail

// Names a place in the coordinates of the program text, with the signs of the offsets that Gruppe
// uses, so the user finds the same numbers in the lines.
std::string TNCStart::Ort(Extended X, Extended Y, Extended Z) const
{
    // A machine without a Z axis cuts everywhere at depth: the place has no height to name.
    if (!(std::fabs(Z) < 1e20L))
        return FormatiereText(S.Sprache(1277, "bei X= %s  Y= %s"), {S.NC.GetWertFormatZahlString(X - St.ZEditOffsetX),
                                                                  S.NC.GetWertFormatZahlString(Y - St.ZEditOffsetY)});
    return FormatiereText(S.Sprache(963, "bei X= %s  Y= %s in der Tiefe Z= %s"),
                          {S.NC.GetWertFormatZahlString(X - St.ZEditOffsetX),
                           S.NC.GetWertFormatZahlString(Y - St.ZEditOffsetY),
                           S.NC.GetWertFormatZahlString(Z + E.ZEditOffsetZ)});
}

// Brings the lines into their final form. It must run once on any text: a second run could number
// the lines twice and turn the axis signs back. ProgrammPruefen therefore works on a copy, and the
// run on its result.
void TNCStart::TextAbschliessen(std::vector<std::string>& Zeilen)
{
    TNCAusgabe& NC = S.NC;
    NC.SetzeEditBTextVariablen(0);
    start_detail::EinheitswortAnpassen(Zeilen, NC);
    const TNCEinstellungen& ne = NC.Einstellungen;
    if (!NC.NCWorte.SchrittVorlage.empty() && ne.CheckBoxSchrittDAktiv)
        NummeriereSaetze(Zeilen, NC.NCWorte.SchrittVorlage, ne.SpinEditBSchrittB, ne.SpinEditBSchrittE,
                         St.CheckBoxSchrittDAlleZ, St.EditBAusnahmezeichen);
    if (ne.CheckBoxXAchseNegativ || ne.CheckBoxYAchseNegativ || ne.CheckBoxZAchseNegativ)
        NC.SetzeCNCAchsenNegativ(Zeilen);
    // Capitals come last, because the numbering looks for its template and its exceptions in their
    // exact spelling.
    if (St.CheckBoxCNCAusgabeGross)
        for (std::string& z : Zeilen)
            z = platform::cp1252Gross(z);
}

// Reads the program back against the obstacles that Generieren gathered, so it can run only after
// that. A stop by the user leaves as TAbgebrochen, like a stop during the writing.
TProgrammBefund TNCStart::ProgrammPruefen(const drawing::TEbenenListe& Ebenen, const TNCInterpreter& Leser)
{
    // The text as it will be written but for the header's information lines, which are comments.
    std::vector<std::string> zeilen = Ausgabe.Zeilen;
    TextAbschliessen(zeilen);
    TProgrammPruefEinstellungen e;
    // The same shifts the writer applied to the contours, so that program and obstacles are
    // compared in one system.
    e.OffsetX = -St.ZEditOffsetX;
    e.OffsetY = -St.ZEditOffsetY;
    e.OffsetZ = E.ZEditOffsetZ;
    e.NurXY = S.NC.Einstellungen.ComboBoxBMFunktionen == MaschinenFunktionNurXY;
    e.Zoll = S.NC.Einstellungen.SpinEditBZahlenformat == 4;
    // The lines have passed TextAbschliessen by now, so the axis signs are those of the finished
    // program.
    e.AchsenNegativ = true;
    e.Senker = start_detail::Senker(Ebenen);
    const std::string text = S.Sprache(1274, "Das CNC Programm wird gepr\xFC" "ft");
    // Without a window nobody can stop the check, and it runs to its end.
    e.Weiter = [&](int Schritt, int Von) {
        return Rueckfrage == nullptr || Rueckfrage->Fortschritt(text, Schritt, Von);
    };
    TProgrammBefund befund = PruefeProgramm(zeilen, Leser, e, Hindernisse_);
    if (befund.Abgebrochen)
        throw TNCSchreiber::TAbgebrochen{};
    return befund;
}

// Turns the findings into warnings of the writer. It has to run after the information lines are
// inserted, whose number it needs, and before the warnings are shown.
void TNCStart::ProgrammWarnen(const TProgrammBefund& Befund, std::size_t Einfuegen, std::size_t Infozeilen)
{
    // The lines the reading names, in the text with the information lines.
    const auto kopf = [&](int Zeile, const std::string& Werkzeug) {
        const std::size_t z = static_cast<std::size_t>(std::max(Zeile, 0));
        return FormatiereText(S.Sprache(1270, "Im CNC Programm, Zeile %s (Werkzeug %s):"),
                              {std::to_string(z + (z >= Einfuegen ? Infozeilen : 0) + 1), Werkzeug}) +
               "\r\n";
    };
    const auto zahl = [](Extended V) { return platform::RealZuFestText(V, 2); };
    for (const TProgrammSchnitt& t : Befund.Schnitte) {
        const toolpath::TSchnittInsTeil& s = t.Schnitt;
        const std::string d = zahl(2 * t.Radius), ort = Ort(s.X, s.Y, s.Z), tiefe = zahl(s.Tiefe);
        std::string text = kopf(t.Zeile, t.Werkzeug);
        switch (s.Art) {
        // An unselected contour belongs to no level, so the text names the object's number alone.
        case toolpath::THindernisArt::Gezeichnet:
            text += FormatiereText(S.Sprache(1042, "Warnung: das Werkzeug (Durchmesser %s mm) schneidet %s um %s mm in die "
                                                   "gezeichnete Kontur des Objekts Nr. %s, die nicht selektiert ist!"),
                                   {d, ort, tiefe, std::to_string(s.Selektion)});
            break;
        case toolpath::THindernisArt::Bohrung:
            text += FormatiereText(S.Sprache(1272, "Warnung: das Werkzeug (Durchmesser %s mm) schneidet %s um %s mm "
                                                   "\xFC" "ber die Bohrung der Kontur Nr. %s der Ebene %s hinaus!"),
                                   {d, ort, tiefe, std::to_string(s.Selektion), std::to_string(s.Ebene)});
            break;
        default:
            text += FormatiereText(S.Sprache(1271, "Warnung: das Werkzeug (Durchmesser %s mm) schneidet %s um %s mm in "
                                                   "das Teil der Kontur Nr. %s der Ebene %s!"),
                                   {d, ort, tiefe, std::to_string(s.Selektion), std::to_string(s.Ebene)});
            break;
        }
        // Copy 0 is the original and needs no remark.
        if (s.Kopie > 0)
            text += "\r\n" + FormatiereText(S.Sprache(1041, "Das Teil steht dort in der Duplizierung %s von %s."),
                                             {std::to_string(s.Kopie), std::to_string(E.SpinEditW7A)});
        S.Warnung(text + "\r\n");
    }
    if (Befund.Fehler != toolpath::TSteuerungsFehler::Keiner)
        S.Warnung(kopf(Befund.FehlerZeile, Befund.FehlerWerkzeug) +
                  FormatiereText(S.Sprache(1273, "Warnung: mit Radiuskorrektur kann die Steuerung die Bewegung %s nicht "
                                                 "ausf\xFChren und bricht das Programm dort ab!"),
                                 {Ort(Befund.FehlerX, Befund.FehlerY, Befund.FehlerZ)}) +
                  "\r\n");
}

// A length in the output unit with four decimals, right-aligned to nine characters so that the
// values stand in a column: 12.5 becomes "  12.5000". Longer values are not cut.
std::string TNCStart::Laenge(Extended MM) const
{
    std::string t = platform::RealZuFestText(S.NC.GetZahlAusgabeEinheit(MM), 4);
    // A tiny negative value rounds to "-0.0000"; if nothing but zeros follows the sign, the sign
    // is dropped.
    if (!t.empty() && t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos)
        t.erase(0, 1);
    if (t.size() < 9)
        t.insert(0, 9 - t.size(), ' ');
    return t + " " + S.NC.GetFormatZahlEinheit();
}

// Builds the information lines for the head. Bild must already hold the picture of the program, as
// the dimensions are taken from it. Tools missing from the table also raise a warning, so this has
// to run before the warnings are shown.
std::vector<std::string> TNCStart::Infozeilen(const drawing::TDxf& Bild, Extended Zeit, Extended Endtiefe)
{
    const TNCWorte& w = S.NC.NCWorte;
    const TNCEinstellungen& ne = S.NC.Einstellungen;
    std::vector<std::string> z;
    const auto zeile = [&](int Nr, const char* Deutsch, const std::string& Wert) {
        z.push_back(w.BemerkungBeginn + S.Sprache(Nr, Deutsch) + Wert + w.BemerkungEnde);
    };
    zeile(303, "Plattenst\xE4rke       : ", Laenge(S.Kontur.ZEditPlattenStearke));
    zeile(304, "Endtiefe            : ",
          Laenge(S.NC.FixAchseNegativ(true, 3, E.ZEditOffsetZ + Endtiefe)));
    zeile(305, "Sicherer Z Offset   : ", Laenge(S.NC.FixAchseNegativ(true, 3, S.Kontur.ZEditSichererZOffset)));
    if (E.CheckBoxW7 && E.SpinEditW7A > 0)
        zeile(306, "Duplizierungen      : ", std::to_string(E.SpinEditW7A));
    for (const std::string& wz : S.BenutzteWerkzeuge) {
        // Stays at -1 if the tool is not found or there is no table. The search begins at row 1,
        // so every hit is above 0; the first one counts.
        int zeileNr = -1;
        if (Werkzeuge != nullptr)
            for (std::size_t r = 1; r < Werkzeuge->StringGridW.size(); ++r)
                if (Werkzeuge->StringGridW[r][job::werkzeug_spalte::Nummer] == wz) {
                    zeileNr = static_cast<int>(r);
                    break;
                }
        if (zeileNr > 0) {
            zeile(307, "Werkzeug            : ", Werkzeuge->GetWerkzeugString(zeileNr, false));
        } else {
            z.push_back(w.BemerkungBeginn +
                        FormatiereText(S.Sprache(308, "Werkzeug            : %s Nicht in Werkzeugtabelle! "), {wz}) +
                        w.BemerkungEnde);
            S.Warnung(FormatiereText(S.Sprache(309, "Werkzeug %s nicht in Werkzeugtabelle gefunden!"), {wz}) +
                      "\r\n");
        }
    }
    if (St.CheckBoxW4 && St.ListBoxZABHatEintraege && !E.ComboBoxW[3].empty() && Fenster != nullptr &&
        Fenster->SindBeschriftungDatenFuerCNCVorhanden()) {
        zeile(310, "Beschriftungswerkz. : ", E.ComboBoxW[3]);
        const std::vector<std::string> zellen = Fenster->BeschriftungsZellen();
        // Blank cells are left out, but the number remains that of the cell. Line breaks are
        // removed, as the rest of the text would otherwise stand outside the remark and be read as
        // NC code.
        for (std::size_t r = 0; r < zellen.size(); ++r)
            if (!platform::IstLeerText(zellen[r]))
                z.push_back(w.BemerkungBeginn + S.Sprache(311, "Beschriftung ") + std::to_string(r + 1) +
                            "      : " + platform::ZeilenumbruchEntfernen(zellen[r]) + w.BemerkungEnde);
    }
    zeile(434, "Bearbeitungszeit ca.: ", BearbeitungszeitText(Zeit));
    // The dimensions of what the machine cuts (rapids left out).
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    drawing::BerechneZeichnungsGrenzen(&Bild.Elemente, false, false, minX, minY, maxX, maxY);
    zeile(312, "X Abmessung Min     : ", Laenge(S.NC.FixAchseNegativ(ne.CheckBoxXAchseNegativ, 1, minX)));
    zeile(313, "X Abmessung Max     : ", Laenge(S.NC.FixAchseNegativ(ne.CheckBoxXAchseNegativ, 1, maxX)));
    // The total comes from the extents as read, without the axis sign, so it is the same for a
    // negated axis.
    zeile(314, "X Abmessung Ges     : ", Laenge(maxX - minX));
    zeile(315, "Y Abmessung Min     : ", Laenge(S.NC.FixAchseNegativ(ne.CheckBoxYAchseNegativ, 2, minY)));
    zeile(316, "Y Abmessung Max     : ", Laenge(S.NC.FixAchseNegativ(ne.CheckBoxYAchseNegativ, 2, maxY)));
    zeile(317, "Y Abmessung Ges     : ", Laenge(maxY - minY));
    return z;
}

// Carries out the whole run. Stopped by the user, it returns early with Abgebrochen set and no
// lines. After a failure it goes on with the lines written so far, and the message is returned in
// Fehler.
TNCStartErgebnis TNCStart::DXFnachNCPClick(const drawing::TEbenenListe& Ebenen, TNCInterpreter& Leser,
                                           drawing::TDxf& Bild)
{
    TNCStartErgebnis erg;
    TNCAusgabe& NC = S.NC;
    // A. Start of the run.
    S.NeuerLauf();
    S.SchlussPruefung = St.SchlussPruefung;
    S.AbhilfenVersuchen = St.AbhilfenVersuchen;
    NC.SetzeEditBTextVariablen(0);
    Ausgabe.Zeilen.clear();
    // The raw plate cannot be thinner than the finished one: with 20 finished and 18 raw, 20 is
    // used and returned to the caller.
    if (S.Kontur.ZEditPlattenStearke > E.ZEditRohPlattenStearke)
        E.ZEditRohPlattenStearke = S.Kontur.ZEditPlattenStearke;
    erg.RohPlattenStaerke = E.ZEditRohPlattenStearke;

    std::exception_ptr fehler;
    std::size_t einfuegen = 0, infozeilen = 0;
    TProgrammBefund befund;
    if (!St.ZeichnungLeer) {
        if (Fenster != nullptr)
            Fenster->Sanduhr(true);
        // B. Generation; a failure keeps what was written. Stopped by the user, the run ends here
        // and leaves everything as it was before.
        try {
            S.AddMemoStringlistBefehle(E.Memo1KopfAktuell, nullptr, kontext::Kopf);
            // The information lines go behind the head. If the head itself fails, the place stays
            // 0 and they come first.
            einfuegen = Ausgabe.Zeilen.size();
            Generieren(Ebenen);
            // The program is read with the tool it was written for first, whatever level the
            // window shows: time and extents belong to the program alone.
            if (!S.BenutzteWerkzeuge.empty())
                Leser.SetzeStartWerkzeug(S.BenutzteWerkzeuge.front());
            // The templates' end positions take the extents of what the program cuts first: the
            // last reading measures the move there as the control makes it.
            if (S.Z.EndposMarkiert)
                ErstelleNCPBild(Bild, Ausgabe.Zeilen, Leser, false,
                                [this](Extended MaxX, Extended MaxY, Extended MinX, Extended MinY) {
                                    S.ErsetzeMinMaxEndposInCNC(Ausgabe.Zeilen, MaxX, MaxY, MinX, MinY);
                                });
            // The last reading: the whole program as a control runs it, against everything that must
            // stay standing. It tells its progress; stopped there, nothing of the run is kept.
            if (S.SchlussPruefung && !Hindernisse_.Leer())
                befund = ProgrammPruefen(Ebenen, Leser);
            // The program is read into its picture next, which takes its time as well: a stop asked
            // for until now still ends the run, and the progress stays over the reading.
            S.Zwischenstand();
        } catch (const TNCSchreiber::TAbgebrochen&) {
            erg.Abgebrochen = true;
        } catch (...) {
            // Kept rather than thrown on, so that the closing steps still run on the text there
            // is.
            fehler = std::current_exception();
        }
        // D. Closing of the generation.
        if (Fenster != nullptr)
            Fenster->Sanduhr(false);
        // Nothing may be left for the next run: the progress is ended, and both the lines and the
        // warnings are emptied before returning.
        if (erg.Abgebrochen) {
            if (Rueckfrage != nullptr)
                Rueckfrage->FortschrittEnde();
            Ausgabe.Zeilen.clear();
            S.WarnungsListe.clear();
            return erg;
        }
        try {
            const TNCLeseErgebnis r = ErstelleNCPBild(Bild, Ausgabe.Zeilen, Leser, false);
            erg.Bearbeitungszeit = r.Bearbeitungszeit;
            Bild.GrenzeMax.Z = S.Kontur.ZEditPlattenStearke + E.ZEditOffsetZ;
            Bild.GrenzeMin.Z = E.ZEditOffsetZ;
            NC.SetzeEditBTextVariablen(0);
            if (St.CheckBoxZKopfInfo) {
                const std::vector<std::string> info = Infozeilen(Bild, erg.Bearbeitungszeit, TiefsteEbenenTiefe(Ebenen, E.ZEditEndtiefe));
                // An insertion place beyond the end would be undefined behaviour, so it is held to
                // the present length.
                einfuegen = std::min(einfuegen, Ausgabe.Zeilen.size());
                Ausgabe.Zeilen.insert(Ausgabe.Zeilen.begin() + static_cast<std::ptrdiff_t>(einfuegen), info.begin(),
                                      info.end());
                // Set only after the insertion; without information lines it stays 0 and the
                // reported line numbers are not shifted.
                infozeilen = info.size();
            }
        } catch (...) {
            // The first failure is the one reported, as a later one may merely follow from it.
            if (!fehler)
                fehler = std::current_exception();
        }
        if (Rueckfrage != nullptr)
            Rueckfrage->FortschrittEnde();
    }

    // E. Closing of the run: the unit word, numbering, axis negation, upper case, warnings, the final
    // picture.
    erg.Zeilen = Ausgabe.Zeilen;
    TextAbschliessen(erg.Zeilen);
    Ausgabe.Zeilen.clear();
    ProgrammWarnen(befund, einfuegen, infozeilen);
    if (!S.WarnungsListe.empty()) {
        std::string liste;
        for (const std::string& t : S.WarnungsListe)
            liste += t;
        erg.Warnungen = S.WarnungsListe;
        // Counts as the answer where nobody can be asked, so the warnings then go to the editor
        // and are not lost.
        int antwort = toolpath::modal_result::Zweiter;
        if (Rueckfrage != nullptr) {
            Rueckfrage->VergissMausEingabe();
            antwort = Rueckfrage->Frage(S.Sprache(319, "Folgende Warnungen/Fehler sind erkannt worden!") + "\r\n" +
                                            S.Sprache(320, "Mit dem Best\xE4tigen auf \"Editor\" wird diese Meldung "
                                                           "in den Editor ge\xF6" "ffnet.") +
                                            "\r\n\r\n" + liste,
                                        {S.Sprache(171, "OK"), S.Sprache(172, "Editor")},
                                        toolpath::modal_result::Zweiter, -1, -1);
        }
        if (antwort != toolpath::modal_result::Erster) {
            erg.EditorGeoeffnet = true;
            if (Fenster != nullptr)
                Fenster->WarnungenImEditor(liste);
        }
    }
    S.WarnungsListe.clear();
    // Read once more from the finished lines, so that picture and returned text agree in
    // numbering, information lines and signs.
    erg.Bild = ErstelleNCPBild(Bild, erg.Zeilen, Leser, true);
    ZeigeLeseWarnungen(erg.Bild, Rueckfrage);
    if (fehler) {
        try {
            // Thrown again to get at its message; an exception not derived from std::exception has
            // none and is reported as "?".
            std::rethrow_exception(fehler);
        } catch (const std::exception& e) {
            erg.Fehler = e.what();
        } catch (...) {
            erg.Fehler = "?";
        }
        if (Rueckfrage != nullptr)
            Rueckfrage->FehlerProtokollSchreiben(0, "Start", erg.Fehler);
    }
    return erg;
}

} // namespace veltocam::nc

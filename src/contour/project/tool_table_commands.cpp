/*
 * Computes cutting data from the rows of the tool table, checks and applies cell edits, and
 * exchanges the table with variant files. Cells hold text, so numbers are parsed at each use, and
 * the two button commands return text for the caller to enter, or nothing when an input is zero.
 * Edits and table reads share the list GeaenderteWerkzeuge in the job: reading a table with a job
 * empties it and may refill it, while cell edits append to it.
 */
#include "contour/project/tool_table_commands.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "contour/project/variant_file.h"
#include "platform/language_texts.h"
#include "platform/numbers.h"
#include "platform/utilities.h"

namespace veltocam::contour {

namespace {

using drawing::Extended;
namespace sp = werkzeug_spalte;

Extended zahlIn(const TWerkzeugTabelle& T, int Spalte, int Zeile)
{
    return platform::StrToFloatSicher(T.Zelle(Spalte, Zeile));
}

std::string werkzeugText(int Nummer, std::string_view Deutsch)
{
    return platform::GetSprachTextName("VELTOKontur", Nummer, Deutsch);
}

// The empty name is ruled out first, so rows without a tool number never count as in use.
bool istInVerwendung(const TKonturAuftrag& A, const std::string& Werkzeug)
{
    return !Werkzeug.empty() && A.SindSelektionenVorhanden() && A.IstWerkzeugInVerwendung(Werkzeug, false);
}

} // namespace

std::optional<TSchnittDaten> BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(const TWerkzeugTabelle& T, int Zeile)
{
    for (int s : {sp::Durchmesser, sp::Drehzahl, sp::Fraesvorschub, sp::Schneiden})
        if (T.Zelle(s, Zeile).empty())
            return std::nullopt;
    const Extended D = zahlIn(T, sp::Durchmesser, Zeile);
    const Extended n = std::fabs(zahlIn(T, sp::Drehzahl, Zeile));
    const Extended f = zahlIn(T, sp::Fraesvorschub, Zeile);
    const int z = platform::StrToIntSicher(T.Zelle(sp::Schneiden, Zeile));
    TSchnittDaten d;
    // With D = 10, n = 1000, f = 600 and z = 2 the cutting speed is 1000 x 10 x pi / 1000 = 31.42
    // and the feed per tooth 600 / (1000 x 2) = 0.3.
    d.SchnittGeschw = n * D * std::numbers::pi_v<Extended> / 1000;
    // The lower limits of 1 prevent a division by zero when the spindle speed or the flutes are 0.
    d.VorschubProZahn = f / (std::max<Extended>(n, 1) * std::max(z, 1));
    return d;
}

std::string WerkzeugZahlText(Extended Wert)
{
    return platform::EntferneNachkommaNullen(platform::FormatSicher("%5.2f", {Wert}));
}

std::optional<std::string> SpeedButtonVorschub(const TWerkzeugTabelle& T, int Zeile, Extended VorschubProZahn)
{
    const Extended n = zahlIn(T, sp::Drehzahl, Zeile);
    const int z = platform::StrToIntSicher(T.Zelle(sp::Schneiden, Zeile));
    if (n == 0 || z == 0 || VorschubProZahn == 0)
        return std::nullopt;
    // Reverses the feed per tooth above: 0.3 x |1000 x 2| gives "600". A negative speed still
    // gives a positive feed, and since 0 flutes were refused, the limit of 1 matters only for a
    // negative count.
    return WerkzeugZahlText(VorschubProZahn * std::fabs(n * std::max(z, 1)));
}

std::optional<std::string> SpeedButtonDrehzahl(const TWerkzeugTabelle& T, int Zeile, Extended SchnittGeschw)
{
    const Extended D = zahlIn(T, sp::Durchmesser, Zeile);
    if (D == 0 || SchnittGeschw == 0)
        return std::nullopt;
    // Negative diameters fall under this limit too. With a cutting speed of 100, a diameter of 10
    // gives 100000 / (pi x 10), shown as "3183.1".
    const Extended d = D < 0.0001L ? 1 : D;
    return WerkzeugZahlText(SchnittGeschw * 1000 / (std::numbers::pi_v<Extended> * d));
}

std::string MeldungVorschubFehlt()
{
    return werkzeugText(800, "Bitte zuerst Drehzahl, Vorschub/Zahn und Schneiden eingeben!");
}

std::string MeldungDrehzahlFehlt()
{
    return werkzeugText(801, "Bitte zuerst Durchmesser und Schnittgeschwindigkeit eingeben!");
}

TZellPruefung StringGridWSelectCell(const TWerkzeugTabelle& T, int Spalte, int Zeile, const std::string& EditBT)
{
    TZellPruefung p;
    const std::string text = T.Zelle(Spalte, Zeile);
    if (text.empty())
        return p;
    if (Spalte == sp::Nummer) {
        if (text.compare(0, EditBT.size(), EditBT) != 0) {
            p.Erlaubt = false;
            p.Meldung = platform::FormatSicher(
                werkzeugText(539, "Werkzeug muss mit %s beginnen! (siehe Register Befehle \"Werkz.\")"), {EditBT});
            return p;
        }
        // Starts at row 1, as row 0 holds no tool. A duplicate only warns: Erlaubt stays true and
        // the cell may be left.
        for (int z = 1; z < TWerkzeugTabelle::ZeilenAnzahl; ++z) {
            if (z != Zeile && T.Zelle(sp::Nummer, z) == text) {
                p.Warnung = true;
                p.Meldung = werkzeugText(540, "Das Werkzeug ist in der Liste bereits vorhanden!") + "\r\r" +
                            werkzeugText(541, "Es wird immer das erste Werkzeug, einschlie\xDFlich seiner Werte "
                                              "ben\xFCtzt!");
                break;
            }
        }
        return p;
    }
    // The columns are tested as a range, so their numbering decides which cells must be numeric.
    if (Spalte >= sp::Durchmesser && Spalte <= sp::Schneiden && !platform::TextZuReal(text)) {
        p.Erlaubt = false;
        p.Meldung = werkzeugText(542, "Eingabe ist keine Zahl!");
    }
    return p;
}

void StringGridWSetEditText(TWerkzeugTabelle& T, TKonturAuftrag* Auftrag, int Spalte, int Zeile, std::string Text)
{
    // SetzeZelle has to stand first in this condition: the cell must take the text even in row 0
    // or without a job, where only the recording is skipped.
    if (!T.SetzeZelle(Spalte, Zeile, std::move(Text)) || Zeile < 1 || Auftrag == nullptr)
        return;
    if (Spalte != sp::Durchmesser && Spalte != sp::Zustelltiefe)
        return;
    const std::string werkzeug = T.Zelle(sp::Nummer, Zeile);
    // Nothing filters repeats, so a tool edited twice is listed twice.
    if (istInVerwendung(*Auftrag, werkzeug))
        Auftrag->Fenster.GeaenderteWerkzeuge.push_back(werkzeug);
}

void LeseWerkzeugTabelleKonverterEinstelungen(bool MitPruefung, const platform::IniDatei& Ini, std::string_view Section,
                                              TWerkzeugTabelle& T, TKonturAuftrag* Auftrag)
{
    if (Auftrag != nullptr)
        Auftrag->Fenster.GeaenderteWerkzeuge.clear();
    // The table is read before the check, so the names looked up in the job are the new ones.
    T.LeseWerkzeugTabelle(Ini, Section);
    if (!MitPruefung || Auftrag == nullptr)
        return;
    // Old and new values are not compared: a tool in use is recorded even if its row did not
    // change.
    for (int z = 1; z < TWerkzeugTabelle::ZeilenAnzahl; ++z) {
        const std::string werkzeug = T.Zelle(sp::Nummer, z);
        if (istInVerwendung(*Auftrag, werkzeug))
            Auftrag->Fenster.GeaenderteWerkzeuge.push_back(werkzeug);
    }
}

void SichereWerkzeugTabelleInVarianten(const TWerkzeugTabelle& T,
                                       const std::vector<std::filesystem::path>& VariantenDateien)
{
    for (const auto& datei : VariantenDateien) {
        platform::IniDatei ini(datei, false);
        T.SichereWerkzeugTabelle(ini, KonverterSektion);
        // Each file is saved before the next is opened, so after a failure the earlier files
        // already hold the new table.
        ini.UpdateFile();
    }
}

} // namespace veltocam::contour

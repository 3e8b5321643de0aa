/*
 * Writes one tool pass of a level as NC text: pass 0 roughs, pass 1 finishes and pass 2 deburrs.
 * The pass method loads the tool's values into the shared state Z, writes the tool change if the
 * tool differs from the current one, then goes through the level's selections. For each selection
 * it has a second method set the depths, pick the pocket paths and the tool path, and pass both to
 * the contour writer by way of Z. Z must name a level before a pass starts, and path pointers put
 * into it hold for one selection. The warning collector at the end links path calculations to the
 * writer and an optional window.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "job/machining_job.h"
#include "job/tool_table.h"
#include "nc/writer/nc_writer.h"
#include "platform/numbers.h"
#include "platform/utilities.h"
#include "toolpath/band_reach.h"
#include "toolpath/tool_band.h"

namespace veltocam::nc {

using toolpath::FormatiereText;

namespace {

// What differs between the roughing, finishing and deburring pass.
struct TDurchgangArt {
    // Tells the tool change text in Memo1Werkz which pass it is being run for.
    int Kontext;
    int WerkzeugArt;
    int Bezeichnung;        // text number of the tool label
    const char* BezeichnungDeutsch;
    // The first text takes the level number; the second takes level, copy index and number of
    // copies, in that order.
    int EbeneText, EbeneDupliText;
    const char* EbeneDeutsch;
    const char* EbeneDupliDeutsch;
};

// Indexed by the pass number W, so the order must match the level's per-tool arrays such as
// Werkzeug and Zustellungen.
constexpr TDurchgangArt Durchgaenge[3] = {
    {kontext::Schrupp, 1, 280, "Schruppwerkzeug", 275, 276, "Ebene %s  Schruppwerkzeug  Beginn",
     "Ebene %s  Schruppwerkzeug  Duplizierung %s von %s  Beginn"},
    {kontext::Schlicht, 2, 283, "Schlichtwerkzeug", 281, 282, "Ebene %s  Schlichtwerkzeug  Beginn",
     "Ebene %s  Schlichtwerkzeug  Duplizierung %s von %s  Beginn"},
    {kontext::Entgrat, 3, 286, "Entgratwerkzeug", 284, 285, "Ebene %s  Entgratwerkzeug  Beginn",
     "Ebene %s  Entgratwerkzeug  Duplizierung %s von %s  Beginn"},
};

std::string Klein(std::string T)
{
    // The cast matters for bytes above 127, such as an umlaut: as a negative char they would be
    // undefined input for tolower.
    for (char& c : T)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return T;
}

// Roughing counts as active when it is switched on, has a tool name and has a nonzero number of
// infeeds. If one of these is missing, finishing takes over plunging and pockets.
bool SchruppAktiv(const TEbeneData& E)
{
    return E.WerkzeugAktiv[0] != 0 && !E.Werkzeug[0].empty() && E.Zustellungen[0] != 0;
}

} // namespace

// Makes the first word of the text the current tool and notes it in the list of used tools. "T5
// Fraeser" gives "T5"; an empty text, or one starting with a space, changes nothing.
void TNCSchreiber::AddCNCErstellenWerkzList(const std::string& Werkzeug)
{
    const std::string w = Werkzeug.substr(0, Werkzeug.find(' '));
    if (w.empty())
        return;
    // Set even when the tool is already listed, since a return to an earlier tool is still a
    // change. The list ignores case, so "t5" after "T5" adds no entry, and the first spelling
    // stays.
    AktWerkzeug = w;
    const std::string k = Klein(w);
    if (std::none_of(BenutzteWerkzeuge.begin(), BenutzteWerkzeuge.end(),
                     [&](const std::string& b) { return Klein(b) == k; }))
        BenutzteWerkzeuge.push_back(w);
}

// The paths picked for such a tool were built for another diameter; offset, checked or written
// with its cell they would be nonsense, or take minutes for a diameter of 1e50. Nothing of the pass
// is written, not even its tool change. A finishing pass with the roughing tool says nothing more.
void TNCSchreiber::OhneDurchmesserAbweisen(int W, const std::string& Zelle)
{
    const TEbeneData& eb = *Z.Ebene;
    // Reporting on the first copy alone keeps the same warning from appearing again for each
    // duplicate of the level.
    if (!Z.ErsteKopie || (W == 1 && SchruppAktiv(eb) && eb.Werkzeug[0] == eb.Werkzeug[1]))
        return;
    const TDurchgangArt& art = Durchgaenge[W];
    std::string zelle(platform::OhneRandLeerzeichen(Zelle));
    // Keeps a long cell from swamping the message: at most 24 characters plus three dots are
    // shown.
    if (zelle.size() > 24)
        zelle = zelle.substr(0, 24) + "...";
    const std::string grund =
        FormatiereText(Sprache(1237, "Werkzeug \"%s\" hat in der Werkzeugtabelle keinen g\xFCltigen Durchmesser (\"%s\"; "
                                     "g\xFCltig ist eine Zahl \xFC" "ber 0 bis %s mm)!"),
                       {eb.Werkzeug[static_cast<std::size_t>(W)], zelle,
                        platform::RealZuFestText(toolpath::GroessterWerkzeugDurchmesser, 0)}) +
        "\r\n" + Sprache(969, "Die Kontur wird nicht bearbeitet!") + "\r\n";
    // The reason is the same for each selection, but the warning is repeated so that each one
    // names its own level and contour, both counted from 1.
    for (std::size_t si = 0; si < eb.Selektionen.size(); ++si) {
        TKonturAufruf a;
        a.EbeneNr = Z.EbenenIndex + 1;
        a.SelektionNr = static_cast<int>(si) + 1;
        a.WerkzeugText = Sprache(art.Bezeichnung, art.BezeichnungDeutsch);
        if (eb.Selektionen[si]->Befehlstyp == drawing::kontur_type::Bohren && W < 2)
            a.WerkzeugText = W == 0 ? Sprache(569, "Bohrwerkzeug 1") : Sprache(570, "Bohrwerkzeug 2");
        Warnung(ObjektWarnung("Objekt", a, 0) + grund);
    }
}

void TNCSchreiber::ErstelleCNCWerkzeugDurchgang(int W)
{
    if (Z.Ebene == nullptr)
        return;
    const TEbeneData& eb = *Z.Ebene;
    const TDurchgangArt& art = Durchgaenge[W];
    const TNCWorte& w = NC.NCWorte;
    const std::string& T = eb.Werkzeug[static_cast<std::size_t>(W)];
    // Without a tool table each cell reads as empty, so the code below needs no null check of its
    // own.
    const auto wert = [&](int Spalte) { return Werkzeuge != nullptr ? Werkzeuge->GetWerkzeugWert(T, Spalte) : ""; };
    const auto vorschub = [&](const std::string& Zelle) { return NC.VorschubText(Zelle, E.CheckBoxVorschubKomma); };
    namespace sp = job::werkzeug_spalte;

    // A tool the table holds without a usable diameter cuts nothing.
    const std::string durchmesserZelle = wert(sp::Durchmesser);
    const Extended durchmesser = toolpath::GueltigerDurchmesser(durchmesserZelle);
    // Written as a negated comparison so that a NaN is rejected too. An empty number cell, as when
    // there is no table, does not count as a bad diameter, and the pass goes on.
    if (!(durchmesser > 0) && !wert(sp::Nummer).empty()) {
        OhneDurchmesserAbweisen(W, durchmesserZelle);
        return;
    }

    // 1. Tool values.
    Z.EintauchVorschub = vorschub(wert(sp::Eintauchvorschub));
    Z.FraesVorschub = vorschub(wert(sp::Fraesvorschub));
    Z.WerkzeugZustelltiefe = wert(sp::Zustelltiefe);
    Z.Drehzahl = wert(sp::Drehzahl);
    // The safe height clears the highest of plate top, start and end. With a plate of 10, StartZ
    // 12, EndZ -2, a safety offset of 5 and no Z offset it becomes 17.
    Extended h = Kontur.ZEditPlattenStearke;
    const Extended hoechste = std::max<Extended>(eb.StartZ, eb.EndZ);
    if (hoechste > h)
        h = hoechste;
    Z.SichereZ = F(Kontur.ZEditSichererZOffset + h + E.ZEditOffsetZ);
    Z.WerkzeugRadius = durchmesser / 2;
    Z.KorrekturD = NC.GetLaengenKorrekturD(wert(sp::Nummer));

    // 2. A tool change closes an open drilling cycle.
    if (T != AktWerkzeug) {
        if (Z.ZyklusAktiv && E.CheckBoxBALI)
            ZeileAus(w.BemerkungBeginn + Sprache(495, "ENDE Zyklus") + Zyklusname(Z.ZyklusNr) + w.BemerkungEnde);
        Z.ZyklusDefinition.clear();
        Z.ZyklusAktiv = false;
    }

    // 3., 4. Level comment and description.
    const std::string ebeneNr = std::to_string(Z.EbenenIndex + 1);
    const std::string kopien = std::to_string(E.SpinEditW7A);
    if (Z.ErsteKopie)
        Hinweis(FormatiereText(Sprache(art.EbeneText, art.EbeneDeutsch), {ebeneNr}));
    else
        Hinweis(FormatiereText(Sprache(art.EbeneDupliText, art.EbeneDupliDeutsch),
                               {ebeneNr, std::to_string(Z.KopieIndex), kopien}));
    if (eb.BeschreibungInCNC != 0 && !eb.Beschreibung.empty())
        ZeileAus(w.BemerkungVorspann + FreierText(eb.Beschreibung) + w.BemerkungNachspann);

    // 5. Tool change; the new tool's height is not known until a Z block.
    if (T != AktWerkzeug) {
        Z.ZPositioniert = false;
        // With a change text, the commands in it are expected to set AktWerkzeug; if they do not,
        // a warning follows and the pass still continues. Without one, no change is written and
        // the tool is just recorded as current.
        if (!E.Memo1Werkz.empty()) {
            AddMemoStringlistBefehle(E.Memo1Werkz, &eb, art.Kontext);
            if (AktWerkzeug != T)
                Warnung(FormatiereText(Sprache(277, "Werkzeug %s konnte im Masterlayout/Werkzeugwechsel nicht gesetzt "
                                                    "werden!"),
                                       {T}) +
                        "\r\n");
        } else {
            AddCNCErstellenWerkzList(T);
        }
    }

    // Plunging and pocket clearing belong to the first cutting pass: roughing, or finishing when
    // no roughing is active. Deburring does neither.
    const bool ohneSchrupp = !SchruppAktiv(eb);
    const bool eintauchen = W == 0 || (W == 1 && ohneSchrupp);
    const bool taschen = W == 0 || (W == 1 && ohneSchrupp);
    const std::string passLabel = Sprache(art.Bezeichnung, art.BezeichnungDeutsch);

    // 6. The selections.
    for (std::size_t si = 0; si < eb.Selektionen.size(); ++si) {
        const TSelectListData& sel = *eb.Selektionen[si];
        const int selNr = static_cast<int>(si) + 1;
        Z.Selektion = &sel;
        Z.HelixEinmal = sel.HelixEinmal != 0;
        if (Z.ErsteKopie)
            Hinweis(FormatiereText(Sprache(278, "Ebene %s  Kontur %s  Beginn"), {ebeneNr, std::to_string(selNr)}));
        else
            Hinweis(FormatiereText(Sprache(279, "Ebene %s  Kontur %s  Duplizierung %s von %s  Beginn"),
                                   {ebeneNr, std::to_string(selNr), std::to_string(Z.KopieIndex), kopien}));
        if (eb.BeschreibungInCNC != 0 && !sel.Texte[0].empty())
            ZeileAus(w.BemerkungVorspann + FreierText(sel.Texte[0]) + w.BemerkungNachspann);
        // Texte[1] goes out as a program line before the contour and Texte[2] after it, while
        // Texte[0] is a remark that needs the level's description option.
        if (!sel.Texte[1].empty())
            ZeileAus(w.SchrittVorlage + sel.Texte[1] + w.SatzEnde);

        SelektionsFortschritt();
        SelektionsDurchgang(eb, sel, W, selNr, passLabel, eintauchen, taschen, durchmesser);
        if (!sel.Texte[2].empty())
            ZeileAus(w.SchrittVorlage + sel.Texte[2] + w.SatzEnde);
        // Reset per selection, so that the next one does not inherit this one's compensation mode
        // or a pointer to its paths.
        Z.AlsG40 = false;
        Z.KorrigierteKontur = nullptr;
        Z.WerkzeugBand = nullptr;
    }
    // Drops the last path, which may have been a band that lived no longer than its selection's
    // call.
    Z.Elemente = nullptr;
}

// Writes one selection in one pass: pocket paths first, then the tool path. The result is that of
// the tool path call; it stays true when there is no path to write, and the pocket call does not
// affect it.
bool TNCSchreiber::SelektionsDurchgang(const TEbeneData& eb, const TSelectListData& sel, int W, int selNr,
                                       const std::string& passLabel, bool eintauchen, bool taschen,
                                       Extended durchmesser)
{
    Z.Selektion = &sel;
    Z.HelixEinmal = sel.HelixEinmal != 0;
    Z.AnfahrAbstand = platform::StrToFloatSicher(NC.Einstellungen.ZEditBZOffset);
    Z.Schraeg = sel.Art == 4;
    Z.SchraegG40 = Z.Schraeg && sel.Befehlstyp == drawing::kontur_type::G40;
    // Equal start and end heights count as downwards.
    Z.Abwaerts = !(eb.EndZ > eb.StartZ);
    Z.StartZ = eb.StartZ;
    Z.EndZ = eb.EndZ;

    // Sets the starting depths in Z. It runs before the pocket and again before the tool path, so
    // the second begins at the level's own depths whatever the first call left there.
    const auto tiefen = [&] {
        if (W < 2) {
            const Extended d = std::fabs(eb.ZustellTiefe[static_cast<std::size_t>(W)]);
            Z.ZustellSchritt = d;
            Z.Zustellungen = std::abs(eb.Zustellungen[static_cast<std::size_t>(W)]);
            // From 0 down to -10 with a step of 4, the first infeed is at -4; a step of 15 is held
            // at -10. On a slanted path ZustellZ stays at 0 and SchraegZ takes the -4.
            if (Z.Abwaerts) {
                Z.AktZ = Z.StartZ;
                if (Z.Schraeg) {
                    Z.ZustellZ = Z.StartZ;
                    Z.SchraegZ = std::max(Z.StartZ - d, Z.EndZ);
                } else {
                    Z.ZustellZ = std::max(Z.StartZ - d, Z.EndZ);
                }
            } else {
                // Upwards, from -10 to 0 with a step of 4, cutting begins at -10 and the step
                // turns to -4, while AktZ is the upper end, 0. A slanted path gets ZustellZ -4 and
                // SchraegZ 0, with a positive step.
                Z.AktZ = Z.EndZ;
                if (Z.Schraeg) {
                    Z.ZustellZ = std::max(Z.EndZ - d, Z.StartZ);
                    Z.SchraegZ = Z.EndZ;
                } else {
                    Z.ZustellSchritt = -d;
                    Z.ZustellZ = Z.StartZ;
                }
            }
            return;
        }
        // Deburring is a single cut whose depth t comes from the tool's diameter, its infeed depth
        // cell and the level's deburring depth. For drilled holes the level's hole diameter
        // replaces the stored tool radius.
        Z.ZustellSchritt = 0;
        Z.Zustellungen = 1;
        const double entgratTiefe = eb.ZustellTiefe[2];
        const double gespeichert =
            sel.Befehlstyp == drawing::kontur_type::Bohren ? eb.Durchmesser : eb.WerkzeugRadius[2];
        const Extended t = job::GetEntgrattiefeBisSpitze(
            static_cast<double>(durchmesser), job::GetEntgratBohrDurchmesser(gespeichert, entgratTiefe),
            static_cast<double>(platform::StrToFloatSicher(Z.WerkzeugZustelltiefe)), entgratTiefe);
        // From 0 to -5 with t = 2, the tip goes to -2; with t = 8 it stops at -5. A slanted path
        // lowers both ends by t without that limit, here to -2 and -7.
        if (Z.Abwaerts) {
            Z.ZustellZ = Z.StartZ - t;
            Z.AktZ = Z.StartZ;
            if (Z.Schraeg)
                Z.SchraegZ = Z.EndZ - t;
            else
                Z.ZustellZ = std::max(Z.ZustellZ, Z.EndZ);
        } else {
            // Upwards the upper edge is EndZ, so from -5 to 0 with t = 2 the tip goes to -2. A
            // slanted path starts at -7 and ends at -2.
            Z.ZustellZ = Z.EndZ - t;
            Z.AktZ = Z.EndZ;
            if (Z.Schraeg) {
                Z.AktZ = Z.ZustellZ = Z.StartZ - t;
                Z.SchraegZ = Z.EndZ - t;
            }
        }
    };
    // Bundles the pass data for the contour writer. The path itself travels in Z.Elemente, which
    // must be set before the call.
    const auto aufruf = [&](drawing::KonturType Typ, bool Warnungen, const std::string& Label,
                            std::uint8_t TaschenArt, bool Taschen) {
        TKonturAufruf a;
        a.EbeneNr = Z.EbenenIndex + 1;
        a.SelektionNr = selNr;
        a.KonturTyp = Typ;
        a.WerkzeugArt = W + 1;
        a.OffsetX = Z.OffsetX;
        a.OffsetY = Z.OffsetY;
        a.OffsetZ = Z.OffsetZ;
        a.WarnungenErlaubt = Warnungen;
        a.Einschwenk = sel.Anfahren[static_cast<std::size_t>(W)];
        a.EintauchenErlaubt = eintauchen;
        a.WerkzeugText = Label;
        a.TaschenArt = TaschenArt;
        a.Taschen = Taschen;
        // Measured from AktZ, so the depths must be set first. Unlike Z.SichereZ it follows this
        // contour's upper height and not the highest point of plate and level.
        Z.SichereZStart = F(Kontur.ZEditSichererZOffset + Z.AktZ + E.ZEditOffsetZ);
        return ErstelleKonturCNC(a);
    };

    // Pocket paths for the tool of the table, with the selection's second command type (no
    // compensation inside).
    if (taschen && W < 2 && sel.TaschenListe && !sel.TaschenListe->empty()) {
        tiefen();
        // A null or empty result skips the pocket, but the tool path below is still written.
        Z.Elemente = TaschenFuerWerkzeug(eb, sel, W, durchmesser, passLabel);
        if (Z.Elemente != nullptr && !Z.Elemente->empty())
            aufruf(sel.Befehlstyp2, false, passLabel, sel.TascheBerechnet, true);
    }

    // The tool path.
    tiefen();
    // Set after the pocket call, because it concerns the tool path and its compensation.
    Z.AlsG40 = sel.AlsG40 != 0;
    // Where the pocket was cleared anew for the tool of the table, its tool path is the one that
    // clearing leaves.
    const TEntityListe* neueBahn = NeueBahn(sel, W);
    const TEntityListe* bahn = neueBahn != nullptr ? neueBahn : sel.CNCListe[static_cast<std::size_t>(W)].get();
    Z.KorrigierteKontur = nullptr;
    Z.WerkzeugBand = nullptr;
    // Owns a newly built band. It is declared out here so that the list outlives the block below
    // and is still there when the contour is written.
    drawing::TEntityListePtr band;
    if (sel.Befehlstyp == drawing::kontur_type::G41 || sel.Befehlstyp == drawing::kontur_type::G42) {
        const TEntityListe* gewaehlt = sel.WerkzeugBahnen[static_cast<std::size_t>(W)].get();
        // The band is measured and, "als G40", written for the tool of the table: a band built for
        // another diameter (the table changed since the contour was picked) is built anew for this one.
        // A band that is a point (a hole just as wide as the tool) is left to the writer, which
        // names the hole.
        const bool punkt = gewaehlt != nullptr && std::any_of(gewaehlt->begin(), gewaehlt->end(), [](const auto& E) {
                               return E->Art == drawing::entity_art::Kreis && E->P2.X < 0.001L;
                           });
        // A new band is built just as a replacement for a picked one; where none was picked,
        // gewaehlt stays null.
        if (gewaehlt != nullptr && bahn != nullptr && Z.WerkzeugRadius > 0 && !punkt &&
            !toolpath::BandImWerkzeugRadius(*bahn, *gewaehlt, Z.WerkzeugRadius)) {
            // The offsets need a level list that is not empty.
            drawing::TEbenenListe ebenen;
            ebenen.push_back(drawing::NeueEbeneData(&eb));
            toolpath::TWerkzeugbahnUmgebung u;
            u.Einstellungen = Kontur;
            u.Werkzeuge = Werkzeuge;
            u.EbenenListe = &ebenen;
            band = toolpath::ErstelleWerkzeugBand(
                u, sel, eb, W, 2 * Z.WerkzeugRadius,
                toolpath::BerechneBandHoehen(eb, sel, W, Kontur.ZEditPlattenStearke, Kontur.ZEditSichererZOffset));
            gewaehlt = band.get();
        }
        // "Als G40" writes the band itself as the path and keeps the contour beside it as
        // reference. Otherwise the contour is written and the band goes along in Z. With "als G40"
        // and no band, bahn becomes null and no contour is written.
        if (Z.AlsG40) {
            Z.KorrigierteKontur = bahn;
            bahn = gewaehlt;
        } else {
            Z.WerkzeugBand = gewaehlt;
        }
    }
    bool geschrieben = true;
    if (bahn != nullptr && !bahn->empty()) {
        Z.Elemente = bahn;
        std::string label = passLabel;
        if (sel.Befehlstyp == drawing::kontur_type::Bohren && W < 2)
            label = W == 0 ? Sprache(569, "Bohrwerkzeug 1") : Sprache(570, "Bohrwerkzeug 2");
        geschrieben = aufruf(sel.Befehlstyp, true, label, 0, false);
    }
    // The pointer may refer to the local band, which is released on return.
    Z.WerkzeugBand = nullptr;
    return geschrieben;
}

// Without a window nobody can answer, so the default result is returned at once and the run does
// not wait.
int TNCWarnungsSammler::Frage(const std::string& Text, const std::vector<std::string>& Knoepfe,
                              int StandardErgebnis, int Links, int Oben)
{
    return Fenster != nullptr ? Fenster->Frage(Text, Knoepfe, StandardErgebnis, Links, Oben) : StandardErgebnis;
}

// Keeps the kind of each warning in order of arrival, so that it can be evaluated later, while the
// text goes to the writer and not to the window.
void TNCWarnungsSammler::Warnung(toolpath::TWarnungsArt Art, const std::string& Text)
{
    Arten.push_back(Art);
    Schreiber.Warnung(Text);
}

// Falls back to the German text passed in when there is no window to supply a translation.
std::string TNCWarnungsSammler::GetSprachText(int Nummer, const std::string& Deutsch) const
{
    return Fenster != nullptr ? Fenster->GetSprachText(Nummer, Deutsch) : Deutsch;
}

// Without a window the log entry is dropped and the calculation carries on.
void TNCWarnungsSammler::FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung)
{
    if (Fenster != nullptr)
        Fenster->FehlerProtokollSchreiben(Nummer, Ort, Meldung);
}

void TNCWarnungsSammler::ProcessMessages()
{
    if (Fenster != nullptr)
        Fenster->ProcessMessages();
}

} // namespace veltocam::nc

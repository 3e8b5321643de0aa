/*
 * Turns engraving texts into NC blocks: each usable item is converted to strokes, and the strokes
 * are written as rapids, plunges, line feeds and arcs. BeschriftungCNCErstellen works out feeds
 * and heights once, then loops over items, grid copies and stroke elements, in that order. One
 * Satzschreiber serves the entire call, so in optimised mode its remembered G, X and Y words carry
 * over from one copy or item to the next. Output goes through the writer's line sink in call
 * order, which makes the order of the statements the order of the program.
 */
#include "nc/engraving/engraving_nc.h"

#include <algorithm>
#include <cmath>

#include "job/tool_table.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "nc/engraving/engraving_items.h"
#include "nc/writer/block_run.h"
#include "platform/numbers.h"
#include "platform/utilities.h"

namespace veltocam::nc {

namespace beschriftung_nc_detail {

// Writes the motion blocks, in full or with changed words only; the memory lives for the
// whole block.
struct Satzschreiber {
    TNCSchreiber& S;
    const TNCWorte& w;
    bool Optimiert = false;
    bool NurXY = false;
    std::string LG, LX, LY, LZ;

    // Hands one finished line to the writer's sink; the motion methods below send their blocks
    // through here.
    void Aus(const std::string& T) { S.Ausgabe.Zeile(T); }
    // Returns nothing only in optimised mode when G repeats the last code written. Callers must
    // set LG after writing, otherwise a needed G word would be dropped from a later block.
    std::string GWort(const std::string& G) const { return Optimiert && G == LG ? "" : G + w.Trennzeichen; }

    // Rapid move in Z. With NurXY it returns before touching the memory, so LG still names the
    // last code that really went out and the next XY block compares correctly.
    void ZSatz(const std::string& Z)
    {
        if (NurXY)
            return;
        Aus(w.SchrittVorlage + GWort(w.G0) + w.Z + Z + w.SatzEnde);
        LG = w.G0;
        LZ = Z;
    }
    // Feed move down in Z. PF is appended straight after the Z value, so it must bring its own
    // leading separator or be empty.
    void Eintauchen(const std::string& Z, const std::string& PF)
    {
        if (NurXY)
            return;
        Aus(w.SchrittVorlage + GWort(w.G1) + w.Z + Z + PF + w.SatzEnde);
        LG = w.G1;
        LZ = Z;
    }
    // A rapid, feed or arc block; Zusatz is the arc's I/J or R group (with its separator),
    // Vorschub the milling feed owed (empty when none).
    void Bewegung(const std::string& G, const std::string& X, const std::string& Y, const std::string& Zusatz,
                  const std::string& Vorschub)
    {
        const std::string& s = w.Trennzeichen;
        // The full form has every word and puts separators between them, so the trailing separator
        // of Zusatz is trimmed before the feed follows.
        if (!Optimiert) {
            std::string t = w.SchrittVorlage + G + s + w.X + X + s + w.Y + Y;
            if (!Zusatz.empty())
                t += s + RechtsGetrimmt(Zusatz);
            if (!Vorschub.empty())
                t += s + Vorschub;
            Aus(t + w.SatzEnde);
        } else {
            // The short form compares the formatted texts, not the numbers: a step too small to
            // change the output counts as no change. After X10 Y5, a line to X10 Y8 gives just the
            // G word, if it changed, and Y8. An arc that ends at its start point loses X and Y but
            // keeps its Zusatz.
            std::string t = w.SchrittVorlage + GWort(G);
            if (X != LX)
                t += w.X + X + s;
            if (Y != LY)
                t += w.Y + Y + s;
            t += Zusatz + Vorschub;
            // If nothing was added to the step template, the move has no effect and no block is
            // written.
            if (t.size() > w.SchrittVorlage.size())
                Aus(RechtsGetrimmt(t) + w.SatzEnde);
        }
        LG = G;
        LX = X;
        LY = Y;
    }
};

// Splits at line feeds and drops carriage returns, so "a\r\nb" gives "a" and "b". The result has
// at least one entry: empty text gives one empty line, and a trailing line feed gives an empty
// last line.
std::vector<std::string> TextZeilen(const std::string& Text)
{
    std::vector<std::string> zeilen;
    std::string z;
    for (char c : Text) {
        if (c == '\n') {
            zeilen.push_back(z);
            z.clear();
        } else if (c != '\r') {
            z += c;
        }
    }
    zeilen.push_back(z);
    return zeilen;
}

// Returns the text after the first Von up to the next Bis. An empty Von starts at the beginning, a
// missing Von gives an empty result, and a missing Bis returns the rest of the text.
std::string Zwischen(const std::string& Text, const std::string& Von, const std::string& Bis)
{
    const std::size_t a = Von.empty() ? 0 : Text.find(Von);
    if (a == std::string::npos)
        return {};
    const std::size_t anfang = a + Von.size();
    const std::size_t b = Text.find(Bis, anfang);
    return Text.substr(anfang, b == std::string::npos ? std::string::npos : b - anfang);
}

} // namespace beschriftung_nc_detail

bool SindBeschriftungDatenFuerCNCVorhanden(const std::vector<std::string>& Quelltexte)
{
    return std::any_of(Quelltexte.begin(), Quelltexte.end(),
                       [](const std::string& T) { return !platform::IstLeerText(T); });
}

void BeschriftungCNCErstellen(TNCSchreiber& S, const drawing::TBeschriftungsListe& Liste,
                              const std::vector<std::string>& Quelltexte, const TBeschriftungsNCSchalter& Schalter,
                              drawing::TTTFToVectorConverter& Konverter)
{
    using namespace beschriftung_nc_detail;
    namespace sp = job::werkzeug_spalte;
    // An empty list writes nothing, not even markers or templates. A list whose items are all
    // skipped further down still gets them.
    if (Liste.empty())
        return;
    S.NC.SetzeEditBTextVariablen(0);
    const TNCWorte& w = S.NC.NCWorte;
    const TNCSchreibEinstellungen& E = S.E;
    Satzschreiber b{S, w, E.CheckBoxBOCNCC, S.NC.Einstellungen.ComboBoxBMFunktionen == MaschinenFunktionNurXY, {}, {},
                    {}, {}};
    const bool notizen = E.CheckBoxBALI;
    const auto kommentar = [&](const std::string& T) { S.Ausgabe.Zeile(w.BemerkungBeginn + T + w.BemerkungEnde); };
    const auto hinweis = [&](const std::string& T) { S.Ausgabe.Zeile(w.BemerkungVorspann + T + w.BemerkungNachspann); };
    const auto f = [&](Extended MM) { return S.NC.GetWertFormatZahlString(MM); };

    const std::string& werkzeug = E.ComboBoxW[3];
    // Cell of the engraving tool as text; empty without a tool table or a chosen tool, so the
    // values derived from it must cope with empty text.
    const auto wert = [&](int Spalte) {
        return S.Werkzeuge != nullptr && !werkzeug.empty() ? S.Werkzeuge->GetWerkzeugWert(werkzeug, Spalte)
                                                            : std::string();
    };
    const auto vorschub = [&](const std::string& Zelle) {
        // (an inch program has its feeds in inch/min, with or without the number format)
        if (E.CheckBoxVorschubKomma || S.NC.Einstellungen.SpinEditBZahlenformat == 4)
            return S.NC.VorschubText(Zelle, E.CheckBoxVorschubKomma);
        return platform::RealZuText(platform::StrToFloatSicher(Zelle));
    };
    const std::string eintauchZelle = wert(sp::Eintauchvorschub), fraesZelle = wert(sp::Fraesvorschub);
    const std::string eintauchV = vorschub(eintauchZelle), fraesV = vorschub(fraesZelle);
    // pf starts with a separator because Eintauchen appends it directly after the Z value; mf has
    // none because Bewegung places it. If the control has no F word, both stay empty and no feed
    // is written.
    const std::string pf = w.F.empty() ? "" : w.Trennzeichen + w.F + eintauchV;
    const std::string mf = w.F.empty() ? "" : w.F + fraesV;
    const Extended t = platform::StrToFloatSicher(wert(sp::Zustelltiefe));
    const Extended platte = S.Kontur.ZEditPlattenStearke;
    // Surface height the engraving starts from. With both switches on and a plate of 19, a
    // ZEditW[3] of 16 makes the start 16; a value of 19 or more leaves it at the plate surface.
    const Extended zStart =
        Schalter.CheckBoxW5 && Schalter.CheckBoxWBZ && platte - E.ZEditW[3] > 0 ? E.ZEditW[3] : platte;
    const Extended breite = GetBeschriftungBreite(S.Werkzeuge, werkzeug);

    // 1, 2: begin marker and head template.
    if (notizen)
        kommentar(S.Sprache(326, BeschriftungBeginnTexte[0]));
    S.AddMemoStringlistBefehle(E.Memo1BeschriftungKopf, nullptr, kontext::Beschriftung);

    std::string nummerText = S.Sprache(34, " Beschriftung");
    if (!nummerText.empty() && nummerText[0] == ' ')
        nummerText.erase(0, 1);

    for (std::size_t n = 0; n < Liste.size(); ++n) {
        const drawing::TBeschriftungData* item = Liste[n].Objekt;
        // A source list shorter than the item list gives empty text for the remaining items, which
        // are then skipped.
        const std::string text = n < Quelltexte.size() ? Quelltexte[n] : std::string();
        if (item == nullptr || text.empty())
            continue;
        const TBeschriftungsWerte p = LiesBeschriftungsParameter(item->Parameter);
        // Without a usable tool width the strokes are built with 0.5, so the converter does not
        // receive zero or a negative value.
        const Extended e = breite > 0 ? breite : 0.5L;
        TBeschriftungsStriche striche =
            BaueBeschriftungsStriche(text, p, e, Schalter.MmProPixel, p.Links, p.Oben, Konverter);
        if (striche.Elemente.empty())
            continue;
        // Heights in Z: with zStart 19, t 0.5 and OffsetZ 0 the cut lies at 18.5, and a Rueckzug
        // of 2 gives 21 for moves between strokes. The maximum keeps the final height from falling
        // below that retract height.
        const Extended schnitt = zStart + p.OffsetZ - t;
        const Extended rueckzug = zStart + p.Rueckzug + p.OffsetZ;
        const Extended ende = std::max(platte + S.Kontur.ZEditSichererZOffset, rueckzug);

        // 3 to 8: the item's comments.
        if (notizen) {
            // The number is the position in the list, so skipped items leave gaps in the
            // numbering.
            hinweis(nummerText + " Nr. " + std::to_string(n + 1));
            for (const std::string& zeile : TextZeilen(text))
                kommentar("Parameter1:" + S.FreierText(zeile));
            std::string vorSA = item->Parameter;
            const std::size_t sa = vorSA.find(beschriftung_tag::SA);
            // If the tag is absent, sa is npos and substr keeps the complete parameter text.
            vorSA = vorSA.substr(0, sa);
            kommentar("Parameter2:" + S.FreierText(vorSA));
            kommentar("Parameter3:" + S.FreierText(p.SchriftFeld));
            // The stored section from PL to ST is followed by the computed cut height, so the
            // comment shows the height used in the blocks below.
            kommentar("Parameter4:" +
                      S.FreierText(Zwischen(item->Parameter, beschriftung_tag::PL, beschriftung_tag::ST)) +
                      beschriftung_tag::ST + platform::RealZuText(schnitt) + beschriftung_tag::RZ +
                      platform::RealZuText(p.Rueckzug));
            kommentar("Parameter5:" + S.FreierText(eintauchZelle) + beschriftung_tag::V2 + S.FreierText(fraesZelle) +
                      beschriftung_tag::RO + platform::RealZuText(p.Winkel) + beschriftung_tag::BI + "0" +
                      beschriftung_tag::ZO + platform::RealZuText(p.OffsetZ) + beschriftung_tag::XX);
        }

        // 9: the motion blocks, once per duplication.
        const int kopien = std::max(0, E.SpinEditW7A);
        for (int d = 0; d <= kopien; ++d) {
            if (notizen && d > 0)
                hinweis(platform::FormatSicher(S.Sprache(490, "Duplizierung %s von %s  Beginn"),
                                               {std::to_string(d), std::to_string(kopien)}));
            int spalte = 0, reihe = 0;
            // Fills the grid row by row. With 3 columns, d = 4 lands in column 1 of row 1, so
            // spacings of 50 and 30 shift it by 50 and 30. The test also keeps zero from becoming
            // the divisor.
            if (E.CheckBoxW7 && E.SpinEditW7S > 0) {
                spalte = d % E.SpinEditW7S;
                reihe = d / E.SpinEditW7S;
            }
            const Extended dx = E.ZEditW7X * spalte, dy = E.ZEditW7Y * reihe;
            bool vorschubFaellig = true;
            // A far-away last point makes the first element fail the comparison below, which
            // forces a rapid and a plunge at the start of each copy.
            Extended px = 100000000, py = 100000000;
            std::string aktX, aktY;
            bool erstes = true;
            for (const auto& el : striche.Elemente) {
                if (el->Art != drawing::entity_art::Linie && el->Art != drawing::entity_art::Kreis &&
                    el->Art != drawing::entity_art::Bogen)
                    continue;
                Extended xs = 0, ys = 0, xe = 0, ye = 0;
                drawing::EntityStartPunkt(*el, xs, ys);
                drawing::EntityEndPunkt(*el, xe, ye);
                // Elements that join within 0.1 are milled on without lifting. Both points are in
                // drawing coordinates without dx and dy, so they compare correctly in every copy.
                if (!drawing::PunktGleich(xs, ys, px, py, 0.1L)) {
                    // Before the first rapid the tool's height is unknown (a tool change may come
                    // just before): it goes to the safe height first.
                    b.ZSatz(f((erstes ? ende : rueckzug) + E.ZEditOffsetZ));
                    S.AddMemoStringlistBefehle(E.MemoVorG0, nullptr, kontext::VorG0);
                    // aktX and aktY hold the position as formatted text, and the arc calculation
                    // further down takes them as the point the arc begins at. They must therefore
                    // be updated after each move.
                    aktX = f(xs + dx);
                    aktY = f(ys + dy);
                    b.Bewegung(w.G0, aktX, aktY, "", "");
                    S.AddMemoStringlistBefehle(E.MemoNachG0, nullptr, kontext::NachG0);
                    // The first approach ran at the safe height, so it comes down to the retract
                    // height here, once above the start point. Later approaches already travel at
                    // that height.
                    if (erstes)
                        b.ZSatz(f(rueckzug + E.ZEditOffsetZ));
                    b.Eintauchen(f(schnitt + E.ZEditOffsetZ), pf);
                    vorschubFaellig = true;
                }
                erstes = false;
                // The milling feed goes into the first cutting block after a plunge, and only if
                // its text differs from the plunge feed.
                const bool mitF = vorschubFaellig && eintauchV != fraesV && !mf.empty();
                const std::string feed = mitF ? mf : "";
                if (el->Art == drawing::entity_art::Linie) {
                    const TBewegungsWerte v = S.NC.GetLineGBefehlWerte(*el, dx, dy);
                    b.Bewegung(w.G1, v.EndeX, v.EndeY, "", feed);
                    aktX = v.EndeX;
                    aktY = v.EndeY;
                } else {
                    // An arc takes its end point first, because the I/J or R values are worked out
                    // from the formatted end and start texts.
                    TBewegungsWerte v = S.NC.GetArcGBefehlWerte(*el, dx, dy);
                    const TBogenWerte bw = S.NC.GetArcIJBefehlWerte(*el, v.EndeX, v.EndeY, aktX, aktY, dx, dy);
                    const std::string zusatz = bw.MitIJ == 1
                                                   ? w.I + bw.I + w.Trennzeichen + w.J + bw.J + w.Trennzeichen
                                                   : w.R + bw.R + w.Trennzeichen;
                    b.Bewegung(v.Uhrzeiger == 1 ? w.G2 : w.G3, v.EndeX, v.EndeY, zusatz, feed);
                    aktX = v.EndeX;
                    aktY = v.EndeY;
                }
                vorschubFaellig = false;
                px = xe;
                py = ye;
            }
            // Each copy ends at the safe height, since the next copy or item may start anywhere.
            b.ZSatz(f(ende + E.ZEditOffsetZ));
            // Ends after the first pass when duplication is off or does not apply to the
            // engraving, whatever the copy count says. Standing before the end note, it also
            // suppresses that note.
            if (!E.CheckBoxW7 || !Schalter.CheckBoxW7B)
                break;
            if (notizen && d == kopien && kopien > 0)
                hinweis(platform::FormatSicher(S.Sprache(289, "Duplizierung %s von %s  Ende"),
                                               {std::to_string(d), std::to_string(kopien)}));
        }
    }

    // 10, 11: foot template and end marker.
    S.AddMemoStringlistBefehle(E.Memo1BeschriftungFuss, nullptr, kontext::Beschriftung);
    if (notizen)
        kommentar(S.Sprache(325, BeschriftungEndeTexte[0]));
}

} // namespace veltocam::nc

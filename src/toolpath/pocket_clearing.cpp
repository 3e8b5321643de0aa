/*
 * Clears a pocket by offsetting its contour inward pass after pass, a cutting step s at a time.
 * The entry function checks the input, closes a copy of the selected contour, splits the tool path
 * into reference regions and runs Durchlauf on them. Durchlauf lays the passes of one region,
 * collects the parts that split off or meet islands, and calls itself for those. Finished elements
 * gather in Rueck, which is held backwards so that its last element is the front of the path.
 * Abschliessen turns it round into TaschenListe, so the machining order has later passes, usually
 * the inner ones, before earlier ones.
 */
#include "toolpath/pocket_clearing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "drawing/element_geometry.h"
#include "drawing/extents.h"
#include "drawing/intersections.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/islands.h"
#include "toolpath/offset_slices.h"
#include "toolpath/pocket_prompts.h"
#include "toolpath/pocket_run.h"

namespace veltocam::toolpath {

using namespace drawing;

namespace pocket_detail {

// Roughing is tried before finishing. A tool counts only when it is both active and named; -1
// means there is none, and callers must test for it before using the result as an array index.
int TaschenWerkzeug(const TEbeneData& Ebene)
{
    for (int w : {werkzeug_index::Schruppen, werkzeug_index::Schlichten})
        if (Ebene.WerkzeugAktiv[static_cast<std::size_t>(w)] != 0 && !Ebene.Werkzeug[static_cast<std::size_t>(w)].empty())
            return w;
    return -1;
}

// A value that is not finite gives 0, so a caller that adds 2 still gets a small usable pass
// limit.
long long RundeGerade(Extended Wert)
{
    if (!std::isfinite(static_cast<double>(Wert)))
        return 0;
    // Bounded before the cast (a tool of almost no width makes a count beyond any integer); the
    // bound leaves room for the callers' sums and products.
    constexpr double Grenze = 1LL << 53;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long long>(std::nearbyint(std::clamp(static_cast<double>(Wert), -Grenze, Grenze)));
}

// Signed area, positive counter-clockwise; Durchlauf uses only its sign to compare the direction
// of two outlines. Elements that are neither circle, line nor arc are left out of the sum.
Extended Umlaufflaeche(const TEntityListe& Liste)
{
    Extended f = 0;
    std::vector<detail::TOffsetStueck> kette;
    for (const auto& e : Liste) {
        // A circle is a closed outline by itself, so it is added directly and kept out of the
        // chain. P2.X holds its radius.
        if (e->Art == entity_art::Kreis) {
            const Extended kreis = 3.14159265358979323846L * e->P2.X * e->P2.X;
            f += e->Richtung == richtung::Uhrzeiger ? -kreis : kreis;
            continue;
        }
        detail::TOffsetStueck st;
        if (detail::StueckAusElement(*e, st))
            kette.push_back(st);
    }
    if (kette.empty())
        return f;
    // The line from the last end back to the first start closes an open outline.
    const detail::TPunkt2 a = kette.back().B, b = kette.front().A;
    // The closing term is the shoelace share of the missing line. For a closed chain a and b
    // coincide and it is 0.
    return f + detail::StueckFlaeche(kette) + (a.X * b.Y - a.Y * b.X) / 2;
}

// Width and height of the bounding box. Both are 0 for an empty list or inverted extents, which
// makes such a list fail the minimum size tests of the callers.
void Groesse(const TEntityListe& Liste, Extended& Breite, Extended& Hoehe)
{
    Breite = Hoehe = 0;
    if (Liste.empty())
        return;
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    EntityListeGrenzen(&Liste, minX, minY, maxX, maxY);
    if (maxX < minX || maxY < minY)
        return;
    Breite = maxX - minX;
    Hoehe = maxY - minY;
}

TTaschenLauf::TTaschenLauf(const TWerkzeugbahnUmgebung& Umgebung, TKonturFenster& F, TSelectListData& Selektion,
                           TEbeneData& E, int EI, int SI)
    : U(Umgebung), Fenster(F), Sel(Selektion), Ebene(E), EbenenIndex(EI), SelektionsIndex(SI)
{
}

// Puts N in front of the path while keeping its own order. With Rueck holding c b and N holding x
// y, Rueck becomes c b y x, which reads x y b c from the front. The elements are moved, so N is
// empty afterwards.
void TTaschenLauf::VorneEinfuegen(TEntityListe&& N)
{
    Angelegt = true;
    for (auto it = N.rbegin(); it != N.rend(); ++it)
        Rueck.push_back(std::move(*it));
    N.clear();
}

// Like VorneEinfuegen, but with copies: the caller still needs the outline as the source of the
// next offset.
void TTaschenLauf::VorneKopieren(const TEntityListe& N)
{
    Angelegt = true;
    for (auto it = N.rbegin(); it != N.rend(); ++it)
        Rueck.push_back(KopiereDxfEntity(**it));
}

// A negative Marke on the foremost element marks the start of a chain. The number itself is kept,
// 0 becomes -1, and a value already negative stays, so calling this twice on the same front does
// no harm.
void TTaschenLauf::MarkiereKettenanfang()
{
    if (Rueck.empty())
        return;
    TIntDxfEntity& erstes = *Rueck.back();
    if (erstes.Marke > 0)
        erstes.Marke = -erstes.Marke;
    else if (erstes.Marke == 0)
        erstes.Marke = -1;
}

// Hands the path over in its real order. When nothing was ever put in, TaschenListe stays
// untouched; the entry function has reset it before and reads null as "no pass was made".
void TTaschenLauf::Abschliessen()
{
    if (!Angelegt)
        return;
    auto liste = std::make_unique<TEntityListe>();
    liste->reserve(Rueck.size());
    for (auto it = Rueck.rbegin(); it != Rueck.rend(); ++it)
        liste->push_back(std::move(*it));
    Rueck.clear();
    Angelegt = false;
    Sel.TaschenListe = std::move(liste);
}

// Returns null when there is nothing to clear: a negative index, a drilling selection, or no
// entries.
TEbeneData* TaschenEbene(const TKonturFenster& F, const TSelectListData& Sel, int EbenenIndex)
{
    if (EbenenIndex < 0 || Sel.Befehlstyp == kontur_type::Bohren || !Sel.EntryListe || Sel.EntryListe->empty())
        return nullptr;
    return F.Ebene(EbenenIndex);
}

// Kleiner is the smaller side of the contour's box. With D = 10 and s = 5, a side of 10 asks the
// first question, 14 asks the second for G41 or G42 only, and 16 passes without asking. The result
// is false when the user declines.
bool TTaschenLauf::GroessenFragen(Extended Kleiner) const
{
    if (U.Rueckfrage != nullptr)
        U.Rueckfrage->VergissMausEingabe();
    const std::string anderes = U.SprachText(638, "Bitte w\xE4hlen Sie bei Bedarf ein anderes Werkzeug aus!");
    if (D >= Kleiner)
        return TaschenFortsetzenFrage(U, TextMitKopf(U.SprachText(637, "Werkzeugdurchmesser ist gr\xF6\xDF"
                                                                       "er/gleich wie der Konturdurchmesser!") +
                                                     TaschenLeerzeile + anderes));
    if (Kleiner <= D + s && (Sel.Befehlstyp == kontur_type::G41 || Sel.Befehlstyp == kontur_type::G42))
        return TaschenFortsetzenFrage(
            U, TextMitKopf(U.SprachText(639, "Es ist kein Freir\xE4umen m\xF6glich/n\xF6tig!") + TaschenLeerzeile + anderes));
    return true;
}

// Both limits are included. Must hold before a run, because s is derived from this percentage and
// later used as a divisor.
bool TTaschenLauf::SchnittbreiteGueltig() const
{
    if (Sel.Schnittbreite >= MinSchnittbreite && Sel.Schnittbreite <= MaxSchnittbreite)
        return true;
    const bool zuKlein = Sel.Schnittbreite < MinSchnittbreite;
    TaschenMeldung(U, TextMitKopf(U.SprachText(634, "Es ist eine ung\xFCltige Schnittbreite angegeben!") +
                                  TaschenLeerzeile +
                                  (zuKlein ? U.SprachText(635, "Bitte Schnittbreite gr\xF6\xDF" "er 0.10 % angeben!")
                                           : U.SprachText(TextSchnittbreiteZuGross, "Bitte Schnittbreite kleiner oder gleich 100 % angeben!"))));
    return false;
}

void TTaschenLauf::Aufraeumen(TEntityListe& Liste, Extended T) const
{
    KonturZuKleineObjekteLoeschen(U.Einstellungen, &Liste, 0, 3, T, 0.2L);
}

// The one place where offsets are made, so tool size, depths and command type are the same for all
// passes. The main contour is returned, possibly null or empty; further parts that split off go to
// Split.
TEntityListePtr TTaschenLauf::Versatz(const TEntityListe& C, TEntityListenListe* Split, Extended A) const
{
    return BerechneParallelKonturSelectionsListe(U, &C, Split, D, R, A, Ebene.StartZ, Ebene.EndZ, Sel.Befehlstyp,
                                                 true, 1);
}

// Offsets the source by Erster and follows the stretches that split off until none is left. The
// main contour comes first in the result, if there is one.
TEntityListenListe TTaschenLauf::ReferenzBereiche(const TEntityListe& Quelle, Extended Erster) const
{
    TEntityListenListe bereiche;
    TEntityListenListe offen;
    if (auto haupt = Versatz(Quelle, &offen, Erster); haupt && !haupt->empty())
        bereiche.push_back(std::move(haupt));
    // Every stretch is a part of the one before it; the bound only guards against a runaway.
    constexpr std::size_t HoechstensStrecken = 10000;
    // The list grows while it is walked, so it is accessed by index, and the current stretch is
    // moved out before anything is appended.
    for (std::size_t k = 0; k < offen.size() && k < HoechstensStrecken; ++k) {
        TEntityListePtr teil = std::move(offen[k]);
        // A lone element other than an arc is dropped here; a lone arc can still be closed by a
        // straight line to a region.
        if (!teil || teil->empty() || (teil->size() == 1 && (*teil)[0]->Art != entity_art::Bogen))
            continue;
        KonturAmAnfangGeradeSchliessenG40(teil.get());
        TEntityListenListe weitere;
        if (auto r = Versatz(*teil, &weitere, Erster); r && !r->empty())
            bereiche.push_back(std::move(r));
        for (auto& w : weitere)
            offen.push_back(std::move(w));
    }
    return bereiche;
}

std::string TTaschenLauf::TextMitKopf(const std::string& Text) const
{
    return Kopf + TaschenLeerzeile + Text;
}

void TTaschenLauf::FehlerMelden(const std::string& Text) const
{
    if (U.Rueckfrage != nullptr)
        U.Rueckfrage->FehlerProtokollSchreiben(0, Kopf,
                                               U.SprachText(641, "Unerwarteter Fehler!") + TaschenLeerzeile + Text);
}

void TTaschenLauf::Meldung(int Nummer, const std::string& Deutsch) const
{
    TaschenMeldung(U, TextMitKopf(U.SprachText(Nummer, Deutsch)));
}

void TTaschenLauf::Zeige(const TEntityListe& N) const
{
    if (U.Ansicht != nullptr)
        U.Ansicht->DrawEntityImageListSpecial(&N, 0, 0, 1, 1, 255);
}

void TTaschenLauf::Verberge() const
{
    if (U.Ansicht != nullptr)
        U.Ansicht->DrawEntityImageListSpecial(nullptr, 0, 0, 1, 0, -1);
}

bool TTaschenLauf::FrageDurchgang(const std::string& Text) const
{
    return TaschenJaNeinFrage(U, TextMitKopf(Text));
}

// Decides whether a part that split off during a pass becomes a region of its own. Takes ownership
// of Teil; a part that fails a test is discarded.
void TTaschenLauf::PruefeTaschenRestbereich(TEntityListenListe& Bereiche, TEntityListePtr Teil, bool Innen,
                                            Extended v) const
{
    if (!Teil || Teil->empty())
        return;
    if (Teil->size() == 1 && (*Teil)[0]->Art != entity_art::Bogen)
        return;
    Extended pw = 0, ph = 0;
    if (!MitInseln) {
        KonturAmAnfangGeradeSchliessenG40(Teil.get());
        Groesse(*Teil, pw, ph);
    } else {
        Groesse(*Teil, pw, ph); // measured before closing; only a region is closed
    }
    // Inside a sub-region, a part with the box and element count of the contour just offset is
    // taken for that same contour. Queuing it would clear the same region again and again.
    if (Innen && std::abs(pw - LetzteBreite) <= 0.01L && std::abs(ph - LetzteHoehe) <= 0.01L &&
        Teil->size() == LetzteAnzahl)
        return;
    // Both sides must leave room for an offset of v from either side: with v = 5, a part of 9 by
    // 40 is dropped. As v may have shrunk below s, Durchlauf can still turn the region down at 2 *
    // s.
    if (pw >= 2 * v && ph >= 2 * v) {
        if (MitInseln)
            KonturAmAnfangGeradeSchliessenG40(Teil.get());
        Bereiche.push_back(std::move(Teil));
    }
}

// Tests the connecting line against the paths of all selections of the plane except drilling, the
// pocket's own among them. The computed tool path is preferred; the CNC list stands in where there
// is none.
bool TTaschenLauf::VerbindungKreuztInsel(const TIntDxfEntity& Linie) const
{
    const int w = TaschenWerkzeug(Ebene);
    if (w < 0)
        return false;
    for (const auto& sel : Ebene.Selektionen) {
        if (!sel || sel->Befehlstyp == kontur_type::Bohren)
            continue;
        const TEntityListe* liste = sel->WerkzeugBahnen[static_cast<std::size_t>(w)].get();
        if (liste == nullptr)
            liste = sel->CNCListe[static_cast<std::size_t>(w)].get();
        if (liste != nullptr && SchnittEntityListe(Linie, liste) >= 0)
            return true;
    }
    return false;
}

// Adds a straight move from the end of N to the current front of the path. Must be called before N
// itself is put in front, since Rueck.back() has to be the old front still.
void TTaschenLauf::Verbinde(const TEntityListe& N)
{
    if (N.empty() || Rueck.empty())
        return;
    // Copying an element of N carries over the fields that are not set below.
    auto linie = KopiereDxfEntity(*N.back());
    Extended xs = 0, ys = 0, xe = 0, ye = 0;
    EntityEndPunkt(*N.back(), xs, ys);
    EntityStartPunkt(*Rueck.back(), xe, ye);
    linie->Art = entity_art::Linie;
    linie->Typ = cnc_entity_type::LinieG40;
    linie->Richtung = richtung::Vorwaerts;
    linie->EinstiegTyp = 1;
    linie->Verweis = nullptr;
    linie->Kennung = 0;
    linie->P1 = Punkt3D(xs, ys, 0);
    linie->P2 = Punkt3D(xe, ye, 0);
    // With islands the line is checked against the whole plane, otherwise against the reference
    // contour alone, so Referenz has to be set during a run. A hit means that no line is added.
    const bool kreuzt = MitInseln ? VerbindungKreuztInsel(*linie) : SchnittEntityListe(*linie, Referenz) >= 0;
    if (!kreuzt)
        Rueck.push_back(std::move(linie));
}

// Clears one region and then, recursively, the regions found in it. Innen marks a sub-region,
// VerbindeErsten joins the first pass to what is already in front, Groessenpruefung skips regions
// that are too small. False ends the whole pocket, but passes already in Rueck are kept.
bool TTaschenLauf::Durchlauf(const TEntityListe& Kontur, bool Innen, bool VerbindeErsten, bool Groessenpruefung)
{
    bool ergebnis = true;
    ++Zaehler;
    // Zaehler counts regions, not passes, over the entire pocket. After consent the limit rises by
    // the count: with Grenze 60 the question comes at region 61, then again at 122.
    if (Zaehler > Grenze) {
        if (U.Ansicht != nullptr)
            U.Ansicht->DrawDXFImage(0);
        if (!TaschenFortsetzenFrage(U, TextMitKopf(DurchlaeufeText(U, Zaehler))))
            return false;
        Grenze += Zaehler;
    }
    Extended W = 0, H = 0;
    Groesse(Kontur, W, H);
    LetzteBreite = W;
    LetzteHoehe = H;
    // Too small for a step from both sides. This is no failure, so the caller goes on with the
    // next region.
    if (Groessenpruefung && (W < 2 * s || H < 2 * s))
        return true;
    Extended v = s;
    // The number of steps from the edge to the middle, plus 2 in reserve. A region of 60 by 40
    // with s = 5 gives 20 / 5 + 2 = 6.
    const long long iterGrenze = RundeGerade(std::min(W / 2, H / 2) / s) + 2;
    int i = 1;
    TEntityListenListe bereiche;
    TEntityListenListe inselBereiche;
    // Einzel may have been switched on by the growth rule in an earlier region. Unless the setting
    // asks for confirmation, a sub-region starts without it.
    if (Innen && Einzel && !U.Einstellungen.CheckBoxFreiraumenEinzelb)
        Einzel = false;

    TEntityListePtr aktuellEigen;
    const TEntityListe* C = &Kontur;
    for (;;) {
        LetzteAnzahl = C->size();
        TEntityListenListe split;
        TEntityListePtr N = Versatz(*C, &split, v);
        if (!N)
            N = std::make_unique<TEntityListe>();
        if (i == 1 && Innen && Einzel && !N->empty()) {
            Zeige(*N);
            const bool ja = FrageDurchgang(U.SprachText(628, "Eine Insel innerhalb der Selektion berechnen?"));
            Verberge();
            if (!ja)
                return false;
        }
        // Remembered so that the parts of a pass that is rejected below can be taken back out of
        // the list.
        const std::size_t bereicheVorher = bereiche.size();
        for (auto& teil : split)
            PruefeTaschenRestbereich(bereiche, std::move(teil), Innen, v);
        split.clear();
        if (!N->empty()) {
            Aufraeumen(*N, D - v);
            if (MitInseln && !Inseln.empty()) {
                bool gefunden = false;
                TZerlegeErgebnis zerlegt = TZerlegeErgebnis::Fertig;
                // Takes N and returns what is left of it after the islands; outlines merged with
                // island zones go to inselBereiche and are cleared after this region's own passes.
                N = PruefeKonturZuNaheAnInselnZerlegeKonturBeiBedarf(U, std::move(N), inselBereiche, Inseln,
                                                                      Sel.Befehlstyp, false, gefunden, &zerlegt);
                if (zerlegt != TZerlegeErgebnis::Fertig) {
                    // Stopped at the step counter (or failed): an empty pass, and the run ends.
                    Gestoppt = true;
                    return false;
                }
                if (gefunden)
                    Aufraeumen(*N, D - v);
            }
        }
        // A pass wider or taller than the region is shown to the user and confirmed (the growth rule
        // below). Where nobody can look at it, it is no pass of the region: the region ends before it.
        if (U.OhneBenutzer && !N->empty()) {
            Extended nW = 0, nH = 0;
            Groesse(*N, nW, nH);
            if (nW > W + 0.1L || nH > H + 0.1L) {
                bereiche.resize(bereicheVorher);
                break;
            }
        }
        // Connect first, then insert: the line lands in Rueck ahead of N and therefore runs
        // between N and the older passes.
        if (!N->empty()) {
            if (Angelegt && (i > 1 || VerbindeErsten))
                Verbinde(*N);
            // The elements move into the path, so a copy remains for measuring and as the source
            // of the next offset.
            auto kopie = KopiereEntityListe(N.get());
            VorneEinfuegen(std::move(*N));
            N = std::move(kopie);
        }
        if (N->size() == 1 && (*N)[0]->Art != entity_art::Kreis && (*N)[0]->Art != entity_art::Bogen)
            break;
        if (N->empty())
            break;
        Extended nW = 0, nH = 0;
        Groesse(*N, nW, nH);
        // Parts split off in the next round are compared with this pass, which is then the contour
        // being offset.
        LetzteBreite = nW;
        LetzteHoehe = nH;
        // An inward pass should not exceed its region by more than 0.1. When it does, the user
        // confirms each further pass of this region.
        if (!Einzel && (nW > W + 0.1L || nH > H + 0.1L))
            Einzel = true;
        // Also where every pass is confirmed: an answer, given by the user or on the user's behalf,
        // never keeps the region going beyond the passes that fit into it.
        if (i > iterGrenze) {
            if (U.Ansicht != nullptr)
                U.Ansicht->DrawDXFImage(0);
            TaschenMeldung(U, TextMitKopf(U.SprachText(629, "Die Kontur konnte nicht vollst\xE4ndig aufgel\xF6st werden!") +
                                          TaschenLeerzeile +
                                          U.SprachText(630, "Bitte pr\xFC" "fen Sie das Ergebnis, Versuchen Sie eventuell "
                                                            "an einer anderen Position zu beginnen!")));
            return false;
        }
        // The tool cuts D / 2 to either side of its path. With D = 10, a pass 8 wide has its long
        // sides overlap in the middle, so another pass inside it would cut nothing new. The second
        // condition requires that the pass has shrunk against the region.
        if ((D > nW || D > nH) && (W > nW || H > nH))
            break;
        if (Einzel) {
            Zeige(*N);
            const bool ja = FrageDurchgang(
                Innen ? U.SprachText(631, "Einen weiteren Durchgang berechnen? (Insel innerhalb Selektion)")
                      : U.SprachText(632, "Einen weiteren Durchgang berechnen?"));
            Verberge();
            if (!ja) {
                // The passes made so far stay and still start a chain of their own: without
                // the mark they would run on from the regions put in front of them.
                ergebnis = false;
                break;
            }
        }
        // When a full step no longer fits, the last one goes to the middle. With D = 6, s = 5 and
        // a pass 8 wide, v becomes 4.
        if (nW < 2 * v || nH < 2 * v)
            v = std::min(nW, nH) / 2;
        ++i;
        // C has pointed to the caller's contour or to the previous pass; the assignment frees that
        // pass, so C must be set again at once.
        aktuellEigen = std::move(N);
        C = aktuellEigen.get();
    }

    // End of the region's passes.
    MarkiereKettenanfang();
    // A merged outline that runs the other way round than the region encloses an island's zone,
    // not a part of the pocket: its offsets would run outward across the pocket's wall.
    const bool linksHerum = Umlaufflaeche(Kontur) > 0;
    for (auto& z : inselBereiche) {
        if (!z || z->empty() || (Umlaufflaeche(*z) > 0) != linksHerum)
            continue;
        Aufraeumen(*z, D - v);
        // The merged outline is itself a path to be cut. It goes in front first, and the recursive
        // call joins its first pass to it.
        VorneKopieren(*z);
        const std::size_t n = Anzahl();
        if (!Durchlauf(*z, true, true, true)) {
            // Stopped: what went in front (the outline, and passes that were not marked
            // because of the stop) still starts a chain of its own.
            MarkiereKettenanfang();
            return false;
        }
        // Nothing was added, perhaps because the region was too small and returned before its
        // marking step. The outline then has to start the chain itself.
        if (Anzahl() == n)
            MarkiereKettenanfang();
    }
    // These regions lie apart from the passes above, so their first pass is not joined to them.
    // They are also cleared after a declined further pass; false goes up only afterwards.
    for (auto& b : bereiche) {
        if (!b || b->empty())
            continue;
        if (!Durchlauf(*b, true, false, true))
            return false;
    }
    return ergebnis;
}

} // namespace pocket_detail

// TascheBerechnet stays 0 when the plane or the cutting width is unusable. It becomes 1 before
// tool and contour are checked, so 1 without a TaschenListe is a possible result. Exceptions are
// logged and not passed on.
void BerechneSelectArtKonturFreiParallel(const TWerkzeugbahnUmgebung& U, TKonturFenster& Fenster,
                                         TSelectListData& Selektion, int EbenenIndex, int SelektionsIndex)
{
    using namespace pocket_detail;
    Selektion.TascheBerechnet = 0;
    TEbeneData* ebene = TaschenEbene(Fenster, Selektion, EbenenIndex);
    if (ebene == nullptr)
        return;
    TTaschenLauf lauf(U, Fenster, Selektion, *ebene, EbenenIndex, SelektionsIndex);
    lauf.Kopf = FormatiereText(U.SprachText(633, "Taschen Freir\xE4umen: Ebene %s  Selektion %s"),
                                      {std::to_string(EbenenIndex + 1), std::to_string(SelektionsIndex + 1)});
    lauf.Einzel = U.Einstellungen.CheckBoxFreiraumenEinzelb;
    // Returns before the hourglass is switched on, so there is nothing to switch back.
    if (!lauf.SchnittbreiteGueltig())
        return;
    if (Fenster.Fenster != nullptr)
        Fenster.Fenster->Sanduhr(true);
    try {
        if (Selektion.Befehlstyp == kontur_type::G41 || Selektion.Befehlstyp == kontur_type::G42)
            Selektion.Befehlstyp2 = 0;
        Selektion.TascheBerechnet = 1;
        Selektion.TaschenListe.reset();
        bool abgebrochen = false;
        const int w = TaschenWerkzeug(*ebene);
        if (w < 0) {
            lauf.Meldung(636, "Bitte zuerst ein Schrupp oder Schlichtwerkzeug aktivieren!");
            abgebrochen = true;
        }
        const EntryListCNC* quelle = w >= 0 ? Selektion.CNCListe[static_cast<std::size_t>(w)].get() : nullptr;
        if (!abgebrochen && (quelle == nullptr || quelle->empty())) {
            lauf.Meldung(647, "Bitte Tasche zuerst Deselektieren und dann erneut Selektieren!");
            abgebrochen = true;
        }
        if (!abgebrochen) {
            lauf.D = WerkzeugDurchmesser(U, ebene->Werkzeug[static_cast<std::size_t>(w)]);
            lauf.R = lauf.D / 2;
            // The cutting width is a percentage of the diameter: D = 10 and 50 % give steps of 5.
            lauf.s = lauf.D / 100 * Selektion.Schnittbreite;
            // Also keeps s above 0 for the divisions that set the pass limits.
            if (lauf.D <= 0)
                abgebrochen = true; // WerkzeugDurchmesser has warned
        }
        if (!abgebrochen) {
            TEntityListePtr kopie = KopiereDxfEntryListWzCNCnurSelect(quelle);
            KonturSchliessen(kopie.get(), GetAktSelectWDxfEntityTypeG1FromSelectListData(Selektion));
            Extended bw = 0, bh = 0;
            Groesse(*kopie, bw, bh);
            const Extended kleiner = std::min(bw, bh);
            abgebrochen = !lauf.GroessenFragen(kleiner);
            if (!abgebrochen) {
                // For G40 the reference is the contour itself; otherwise the tool centre runs one
                // radius away from it.
                const Extended erster = Selektion.Befehlstyp == kontur_type::G40 ? 0 : lauf.R;
                // Where the tool path itself falls into regions (a neck narrower than the tool),
                // every region is cleared as a pocket of its own, with its own chain start.
                TEntityListenListe referenzen = lauf.ReferenzBereiche(*kopie, erster);
                kopie.reset();
                // Ten times the pass estimate of the whole contour: 60 by 40 with s = 5 allows 60
                // regions before the user is asked. The count runs on across all references.
                lauf.Grenze = (RundeGerade(std::min(bw / 2, bh / 2) / lauf.s) + 2) * 10;
                for (auto& referenz : referenzen) {
                    lauf.Aufraeumen(*referenz, -1);
                    if (referenz->empty())
                        continue;
                    // Borrowed from referenzen for the crossing test in Verbinde; cleared on both
                    // ways out so that it does not dangle.
                    lauf.Referenz = referenz.get();
                    bool weiter = true;
                    try {
                        weiter = lauf.Durchlauf(*referenz, false, false, false);
                    } catch (...) {
                        lauf.Referenz = nullptr;
                        // Delivers the passes made before the exception; the outer handler then
                        // logs it.
                        lauf.Abschliessen();
                        throw;
                    }
                    lauf.Referenz = nullptr;
                    // A stop in one region also ends the remaining references, but what has been
                    // made is still handed over below.
                    if (!weiter)
                        break;
                }
                lauf.Abschliessen();
                if (!Selektion.TaschenListe) {
                    if (U.Rueckfrage != nullptr)
                        U.Rueckfrage->VergissMausEingabe();
                    TaschenMeldung(U, lauf.TextMitKopf(U.SprachText(640, "Es ist kein Freir\xE4umen n\xF6tig oder "
                                                                         "m\xF6glich!")));
                }
            }
        }
    } catch (const std::exception& e) {
        lauf.FehlerMelden(e.what());
    } catch (...) {
        lauf.FehlerMelden("?");
    }
    // Reached after failures too, since the handlers above take every exception.
    if (Fenster.Fenster != nullptr)
        Fenster.Fenster->Sanduhr(false);
}

} // namespace veltocam::toolpath

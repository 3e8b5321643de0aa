/*
 * Tests a selection's contour and tool lists for places where a tool does not fit, shows each
 * place to the user and, on consent, changes the selection. PruefeSelectListDataAufFehler runs the
 * checks in a fixed order: room for the lead-in arc, contour violation by the lead moves, then
 * arcs smaller than the tool. The first can rebuild the tool lists, the second only reports, and
 * the third rewrites arcs in place through PasseKonkaveBoegenAn. The answer to the third is kept
 * as bits in Option7, so later runs apply or skip the adjustment without asking again. Radii are
 * used in the calculations, while the settings and the messages hold diameters.
 */
#include "toolpath/selection_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/element_points.h"
#include "toolpath/failure_report.h"
#include "toolpath/lead_distances.h"
#include "toolpath/tool_band.h"

namespace veltocam::toolpath {

using namespace drawing;

namespace selection_check_detail {

const std::string Zeile = "\r";
const std::string Leerzeile = "\r\r";

// Level and selection indices count from 0 but are shown counting from 1: index 0 becomes "1".
std::string Nummer(int I)
{
    return std::to_string(I + 1);
}

// Heading of checks 1 and 2 per tool (texts 616, 622, 623).
std::string WerkzeugKopf(const TWerkzeugbahnUmgebung& U, int Werkzeug, int Ebene, int Selektion)
{
    std::string muster;
    switch (Werkzeug) {
    case werkzeug_index::Schruppen:
        muster = U.SprachText(616, "Ebene %s  Selektion %s  Schruppwerkzeug");
        break;
    case werkzeug_index::Schlichten:
        muster = U.SprachText(622, "Ebene %s  Selektion %s  Schlichtwerkzeug");
        break;
    default:
        muster = U.SprachText(623, "Ebene %s  Selektion %s  Entgratwerkzeug");
        break;
    }
    // The arguments fill the %s marks in order, so a translated pattern has to name the level
    // before the selection.
    return FormatiereText(muster, {Nummer(Ebene), Nummer(Selektion)});
}

std::string WerkzeugTitel(const TWerkzeugbahnUmgebung& U, int Werkzeug)
{
    switch (Werkzeug) {
    case werkzeug_index::Schruppen:
        return U.SprachText(280, "Schruppwerkzeug");
    case werkzeug_index::Schlichten:
        return U.SprachText(283, "Schlichtwerkzeug");
    default:
        return U.SprachText(286, "Entgratwerkzeug");
    }
}

// Shows the place: tool bands for display, then a red circle.
void ZeigeStelle(const TWerkzeugbahnUmgebung& U, const TEbeneData& Ebene, TSelectListData& Selektion,
                 Extended Radius, Extended X, Extended Y)
{
    // The bands are recalculated even when there is no view; only the circle depends on Ansicht.
    BerechneWerkzeugKonturParallel(U, Selektion, Ebene, U.Einstellungen.ZEditPlattenStearke);
    // The call takes Y before X, the reverse of this function's own parameters.
    if (U.Ansicht != nullptr)
        U.Ansicht->SetzeAutoposUndZeichenRotenKreis(1, 0, 1, 1, 0, Radius, Y, X);
}

// Callers run this only after the question has returned, so that the circle stays in the picture
// while the user decides.
void LoescheMarke(const TWerkzeugbahnUmgebung& U)
{
    if (U.Ansicht != nullptr)
        U.Ansicht->DrawEntityImageSpecial(nullptr, 0, 0, 1, 1, 0, -1);
}

// Asks the question beside the selection toolbar; without a question interface: -1.
int Frage(const TWerkzeugbahnUmgebung& U, const std::string& Text, const std::vector<std::string>& Knoepfe,
          int Standard)
{
    // The radius check tests for a negative answer first, so that a missing interface is not
    // remembered as "Ignorieren".
    if (U.Rueckfrage == nullptr)
        return -1;
    U.Rueckfrage->VergissMausEingabe();
    return U.Rueckfrage->Frage(Text, Knoepfe, Standard, U.Rueckfrage->GetMessageDlgToolBarSS1Left(),
                               U.Rueckfrage->GetMessageDlgToolBarSS1Top());
}

// Methods 0, 2 and 4 are the ones checked for room and violation. Method 3, which the answer
// "Tangential" sets, is not among them, so a tool switched in check 1 is passed over by check 2.
bool IstEinschwenkBogen(std::uint8_t Verfahren)
{
    return Verfahren == 0 || Verfahren == 2 || Verfahren == 4;
}

// The helix percent with which the lead distances of a tool were worked out.
double HelixProzent(const TEbeneData& Ebene, const TSelectListData& Selektion, int Werkzeug)
{
    // Only the tool that cuts first gets the helix percent: roughing, or finishing when no
    // roughing tool cuts. The condition has to agree with mitHelix in PruefeKonturverletzung.
    if (Werkzeug == werkzeug_index::Entgraten)
        return 0;
    if (Werkzeug == werkzeug_index::Schlichten && SchruppwerkzeugSchneidet(Ebene))
        return 0;
    return Selektion.Helix;
}

bool IstFuehrung(const TIntDxfEntity& E)
{
    // One of the two flags is enough. Lead moves carry no part of the drawn contour, so the tests
    // and the arc adjustment leave them out.
    return (E.Flags & (entity_flags::Einstieg | entity_flags::Ausstieg)) != 0;
}

// Check 1 for one tool; "Tangential" switches the tool to the tangential lead-in and rebuilds.
void PruefeEinschwenkBogen(const TWerkzeugbahnUmgebung& U, const TEbeneData& Ebene, TSelectListData& Selektion,
                           int Werkzeug, const TIntDxfEntity& Erstes, int EbenenIndex, int SelektionsIndex)
{
    const std::uint8_t m = Selektion.Anfahren[Werkzeug];
    const Extended r = WerkzeugDurchmesser(U, Ebene.Werkzeug[Werkzeug]) / 2;
    const Extended a = GetEinschwenkabstandBogen(U.Einstellungen, m, Selektion.Eintauchen, 2 * r,
                                                 HelixProzent(Ebene, Selektion, Werkzeug));
    // For an arc or circle P2.X is the radius, and the allowance reduces the room inside it.
    // Radius 10 with allowance 0.5 leaves 9.5: a tool radius of 4 with a lead distance of 5 needs
    // 9 and passes, a lead distance of 6 needs 10 and is reported. An exact fit passes.
    const Extended d = Erstes.P2.X - Selektion.Aufmass[Werkzeug];
    if (d >= r + a)
        return;
    // The circle is drawn 1 larger than the remaining radius, about the centre of the first
    // element.
    ZeigeStelle(U, Ebene, Selektion, d + 1, Erstes.P1.X, Erstes.P1.Y);
    // The message shows diameters, hence the doubled values. The percent sign is handed over as an
    // argument and fills the second %s of text 618.
    const std::string text =
        WerkzeugKopf(U, Werkzeug, EbenenIndex, SelektionsIndex) + Leerzeile +
        FormatiereText(U.SprachText(617, "Objekt Durchmesser  %s mm ist f\xFCr"), {"\t" + PruefZahl(2 * d)}) + Leerzeile +
        FormatiereText(U.SprachText(618, "Ein/Ausschwenkbogen %s mm (Werkzeugdurchmesser+ x %s)"),
                   {"\t" + PruefZahl(2 * (r + a)), "%"}) +
        Zeile + U.SprachText(619, "zu klein! Siehe roter Kreis!") + Leerzeile +
        U.SprachText(620, "Alternativ k\xF6nnen Sie auch das \"Gerade-Tangential\" Einschwenkverfahren setzen!");
    // "Ignorieren" is the default. Any answer other than the first button, including -1, leaves
    // the selection as it is.
    const int antwort = Frage(U, text, {U.SprachText(621, "Tangential"), U.SprachText(613, "Ignorieren")},
                              modal_result::Zweiter);
    LoescheMarke(U);
    if (antwort == modal_result::Erster) {
        // The method must be set before the rebuild, because the rebuild takes it from the
        // selection.
        Selektion.Anfahren[Werkzeug] = 3;
        ErstelleSelektionEntryListCNC(U, Ebene, Selektion);
    }
}

// Check 2 for one tool.
void PruefeKonturverletzung(const TWerkzeugbahnUmgebung& U, const TEbeneData& Ebene, TSelectListData& Selektion,
                            int Werkzeug, int EbenenIndex, int SelektionsIndex)
{
    // The list may be missing or empty for a tool; front() and back() below need at least one
    // element.
    const EntryListCNC* liste = Selektion.CNCListe[Werkzeug].get();
    if (liste == nullptr || liste->empty())
        return;
    const std::uint8_t m = Selektion.Anfahren[Werkzeug];
    const Extended r = WerkzeugDurchmesser(U, Ebene.Werkzeug[Werkzeug]) / 2;
    // The start is tested with the larger circle when the tool plunges in a helix, since it then
    // sweeps the helix radius as well. With tool radius 5 and helix radius 3 the start uses 8,
    // while the end is tested with 5 in every case.
    Extended e = r;
    const bool mitHelix = Werkzeug == werkzeug_index::Schruppen ||
                          (Werkzeug == werkzeug_index::Schlichten && !SchruppwerkzeugSchneidet(Ebene));
    if (mitHelix && (Selektion.Eintauchen == 3 || Selektion.Eintauchen == 4))
        e = r + GetEintauchRadiusHelix(U.Einstellungen, m, Selektion.Befehlstyp, Selektion.Helix, 2 * r);
    // These are the outer ends of the whole tool path, lead moves included, and not the ends of
    // the contour part.
    const detail::TPunkt2 anfang = detail::StartPunkt(*liste->front());
    const detail::TPunkt2 ende = detail::EndPunkt(*liste->back());
    Extended x = 0, y = 0;
    // The second test runs only if the first finds nothing, so x and y keep the hit at the start
    // when both ends violate the contour.
    const bool getroffen = PruefeKonturverletzungMitKreis(liste, anfang.X, anfang.Y, e, x, y) ||
                           PruefeKonturverletzungMitKreis(liste, ende.X, ende.Y, r, x, y);
    if (!getroffen)
        return;
    ZeigeStelle(U, Ebene, Selektion, 1, x, y);
    const std::string text = WerkzeugKopf(U, Werkzeug, EbenenIndex, SelektionsIndex) + Leerzeile +
                             U.SprachText(624, "Konturverletzung beim Ein/Ausschwenken erkannt") + Zeile +
                             U.SprachText(609, "Siehe roter Kreis!");
    // With a single button there is nothing to decide: the answer is dropped and the selection
    // stays unchanged.
    Frage(U, text, {U.SprachText(613, "Ignorieren")}, modal_result::Ok);
    LoescheMarke(U);
}

} // namespace selection_check_detail

// Two decimals with a point in every locale, filled with blanks on the left to five characters so
// that the columns of the message line up: 9.5 gives " 9.50", 12.5 gives "12.50", and 123.4 gives
// "123.40" without filling.
std::string PruefZahl(Extended Wert)
{
    char puffer[64];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, static_cast<double>(Wert), std::chars_format::fixed, 2);
    // A number too long for the buffer is shown as "?" instead of a cut-off value.
    std::string text = fehler == std::errc() ? std::string(puffer, ende) : std::string("?");
    if (text.size() < 5)
        text.insert(0, 5 - text.size(), ' ');
    return text;
}

// Concave means that the tool runs on the inside of the arc. With G42 the tool is to the right of
// the path, where a clockwise arc has its centre; with G41 it is to the left, which fits a
// counterclockwise arc. Lines and contours of other types are never concave.
bool IstKonkav(const TIntDxfEntity& E, KonturType Kontur)
{
    if (!detail::IstBogenOderKreis(E))
        return false;
    return (Kontur == kontur_type::G42 && E.Richtung == richtung::Uhrzeiger) ||
           (Kontur == kontur_type::G41 && E.Richtung == richtung::Gegenuhrzeiger);
}

// The first hit in list order wins, even if a later element is hit nearer to the centre. X and Y
// are to be read only after a true result. A missing list counts as no violation.
bool PruefeKonturverletzungMitKreis(const TEntityListe* Liste, Extended MitteX, Extended MitteY, Extended Radius,
                                    Extended& X, Extended& Y)
{
    if (Liste == nullptr)
        return false;
    for (const auto& e : *Liste) {
        // Lead moves have to be left out: they begin or end at the tested centre and would not
        // show a violation of the contour.
        if (!e || selection_check_detail::IstFuehrung(*e))
            continue;
        if (SchnittEntityKreis(*e, true, X, Y, Radius, MitteX, MitteY))
            return true;
    }
    return false;
}

// H is left untouched when the check is off, so callers must look at the result first. The setting
// is a diameter and H a radius: 0.2 gives 0.1. A value such as -0.5 keeps the check on and gives
// -0.25, which lets arcs slightly smaller than the tool pass.
bool WerkzeugPruefOffset(const TKonturEinstellungen& Einstellungen, Extended& H)
{
    // "-1=deaktiviert": -1 and every value below switch the check off.
    if (Einstellungen.ZEditBWPruefOffset <= -0.999L)
        return false;
    H = Einstellungen.ZEditBWPruefOffset / 2;
    return true;
}

// Widens in place every concave arc and circle whose radius is below Radius and returns how many
// list elements that concerned. Whole circles and slot ends grow about their centres, other arcs
// keep their end points and get a new centre, and the lead moves are shifted last. The elements
// are dereferenced without a test, so the list must hold no null entries.
int PasseKonkaveBoegenAn(EntryListCNC& Liste, KonturType Kontur, Extended Radius)
{
    using selection_check_detail::IstFuehrung;
    // Where the contour part starts and ends before the change: the lead moves follow it.
    const auto ersterTeil = std::find_if(Liste.begin(), Liste.end(), [](const auto& e) { return !IstFuehrung(*e); });
    // Not tested separately: if a first contour element exists, a last one does too. Both
    // iterators are read again after the change, which works because elements are altered but none
    // is added or removed.
    const auto letzterTeil = std::find_if(Liste.rbegin(), Liste.rend(), [](const auto& e) { return !IstFuehrung(*e); });
    if (ersterTeil == Liste.end())
        return 0;
    const detail::TPunkt2 anfangVorher = detail::StartPunkt(**ersterTeil);
    const detail::TPunkt2 endeVorher = detail::EndPunkt(**letzterTeil);
    // The arcs that make up a whole circle (a circle entered in its middle is two arcs about one
    // centre): such a circle grows about its centre like a circle element.
    const auto gleicherKreis = [](const TIntDxfEntity& A, const TIntDxfEntity& B) {
        return std::fabs(A.P1.X - B.P1.X) < 1e-6L && std::fabs(A.P1.Y - B.P1.Y) < 1e-6L &&
               std::fabs(A.P2.X - B.P2.X) < 1e-6L;
    };
    // Adds up the sweeps of all contour arcs on the same circle: 200 and 160 degrees make a whole
    // circle, 90 and 180 do not.
    const auto ganzerKreis = [&](const TIntDxfEntity& B) {
        Extended winkel = 0;
        for (const auto& e : Liste)
            if (e->Art == entity_art::Bogen && !IstFuehrung(*e) && gleicherKreis(*e, B))
                winkel += BogenOeffnungswinkel(e->P2.Y, e->P2.Z);
        return std::fabs(winkel - 360) < 1e-3L;
    };
    // Collected before any radius changes. If one half of a circle had already grown,
    // gleicherKreis would no longer match it with the other half.
    std::vector<TIntDxfEntity*> umMitte;
    for (auto& eigen : Liste)
        if (eigen->Art == entity_art::Bogen && !IstFuehrung(*eigen) && IstKonkav(*eigen, Kontur) &&
            eigen->P2.X < Radius && ganzerKreis(*eigen))
            umMitte.push_back(eigen.get());

    // The half-circle ends of a slot (an arc between two lines tangent to it that run opposite
    // ways) grow about their centres; the lines follow them, so the slot becomes as wide as the
    // new arcs. Kept with an unchanged chord, such an end would leave the slot narrower than the
    // tool. Every other arc, a rounded corner between two walls as well, keeps its chord: its
    // walls stay where they are drawn.
    std::vector<TIntDxfEntity*> teil;
    // The pointers refer to elements owned by Liste, in contour order without the lead moves. At
    // least one exists, since the function has returned above otherwise.
    for (auto& eigen : Liste)
        if (!IstFuehrung(*eigen))
            teil.push_back(eigen.get());
    const bool geschlossen = detail::Gleich(detail::StartPunkt(*teil.front()), detail::EndPunkt(*teil.back()), 0.001L);
    // Unit vector of the travel direction at the start or end of an element. For an arc it is the
    // radius vector turned by 90 degrees: at angle 0, (1,0) becomes (0,1) counterclockwise and
    // (0,-1) clockwise. The lower limits prevent a division by zero for elements without length or
    // radius. Inside the lambda richtung::Uhrzeiger still means the outer name, because lookup in
    // front of :: ignores variables.
    const auto richtung = [](const TIntDxfEntity& E, bool Ende) {
        if (E.Art == entity_art::Linie) {
            const detail::TPunkt2 a = detail::StartPunkt(E), b = detail::EndPunkt(E);
            const Extended l = std::max<Extended>(detail::Distanz(a, b), 1e-12L);
            return detail::TPunkt2{(b.X - a.X) / l, (b.Y - a.Y) / l};
        }
        const detail::TPunkt2 p = Ende ? detail::EndPunkt(E) : detail::StartPunkt(E);
        const Extended r = std::max<Extended>(E.P2.X, 1e-12L);
        const Extended ux = (p.X - E.P1.X) / r, uy = (p.Y - E.P1.Y) / r;
        return E.Richtung == richtung::Uhrzeiger ? detail::TPunkt2{uy, -ux} : detail::TPunkt2{-uy, ux};
    };
    // A cross product near zero means parallel, and a positive dot product means the same way.
    // Both parts are needed: a path that turns straight back is parallel too.
    const auto tangential = [&](const TIntDxfEntity& A, const TIntDxfEntity& B) {
        const detail::TPunkt2 a = richtung(A, true), b = richtung(B, false);
        return std::fabs(a.X * b.Y - a.Y * b.X) < 1e-6L && a.X * b.X + a.Y * b.Y > 0;
    };
    // Compares the end of A with the start of B. The sides (1,0) and (-1,0) of a slot give cross
    // product 0 and dot product -1; the walls (1,0) and (0,1) of a corner give cross product 1 and
    // are refused.
    const auto gegenlaeufig = [&](const TIntDxfEntity& A, const TIntDxfEntity& B) {
        const detail::TPunkt2 a = richtung(A, true), b = richtung(B, false);
        return std::fabs(a.X * b.Y - a.Y * b.X) < 1e-6L && a.X * b.X + a.Y * b.Y < 0;
    };
    // Holds no ownership. Bogen can also point to the joined arc below, which is not an element of
    // Liste.
    struct TNutEnde {
        TIntDxfEntity* Bogen;
        TIntDxfEntity* Vor;
        TIntDxfEntity* Nach;
    };
    std::vector<TNutEnde> nutEnden;
    // A closed contour entered in the middle of a line: its first and last elements are the two
    // halves of that line.
    const bool mittigerEinstieg = geschlossen && teil.size() >= 3 && teil.front()->Art == entity_art::Linie &&
                                  teil.back()->Art == entity_art::Linie && tangential(*teil.back(), *teil.front());
    // A closed contour entered in the middle of an arc: its last element runs from the arc's start
    // to the entry point, its first from there to the arc's end, both about one centre. They are
    // adjusted as the one arc they are (joined here for the time of the change, at the end of the
    // contour part), and the entry point then divides the new arc as it divided the old one.
    // Adjusted apart, each half would keep its own chord and the two would meet at an angle.
    std::unique_ptr<TIntDxfEntity> ganzerBogen;
    TIntDxfEntity* zweiteHaelfte = nullptr; // from the entry point to the arc's end
    TIntDxfEntity* ersteHaelfte = nullptr;  // from the arc's start to the entry point
    Extended ersterAnteil = 0;              // the first half's share of the whole arc's sweep
    // Cannot hold together with mittigerEinstieg, which needs lines at both ends. Arcs in umMitte
    // are excluded because a whole circle grows about its centre and needs no joining.
    if (geschlossen && teil.size() >= 3 && teil.front()->Art == entity_art::Bogen &&
        teil.back()->Art == entity_art::Bogen && teil.front()->Richtung == teil.back()->Richtung &&
        gleicherKreis(*teil.front(), *teil.back()) &&
        detail::Gleich(detail::EndPunkt(*teil.back()), detail::StartPunkt(*teil.front()), 0.001L) &&
        IstKonkav(*teil.back(), Kontur) && teil.back()->P2.X < Radius &&
        std::find(umMitte.begin(), umMitte.end(), teil.back()) == umMitte.end()) {
        ersteHaelfte = teil.back();
        zweiteHaelfte = teil.front();
        const Extended w1 = BogenOeffnungswinkel(ersteHaelfte->P2.Y, ersteHaelfte->P2.Z);
        const Extended w2 = BogenOeffnungswinkel(zweiteHaelfte->P2.Y, zweiteHaelfte->P2.Z);
        // Sweeps of 30 and 60 degrees give a share of 1/3. The lower limit guards against two arcs
        // without sweep.
        ersterAnteil = w1 / std::max<Extended>(w1 + w2, 1e-12L);
        // A copy is joined, so both halves stay in Liste and can receive their part of the result
        // at the end.
        ganzerBogen = KopiereDxfEntity(*ersteHaelfte);
        SetzeEntityWinkelEnde(*ganzerBogen, detail::WinkelEnde(*zweiteHaelfte));
        // Dropping the front and putting the joined arc at the back gives it its true neighbours:
        // the element before it, and by wrap-around the one that followed the second half.
        teil.erase(teil.begin());
        teil.back() = ganzerBogen.get();
    }
    // The slot ends are all found before the first arc changes, so the tangents are judged on the
    // contour as it came in.
    for (std::size_t i = 0; i < teil.size(); ++i) {
        TIntDxfEntity& e = *teil[i];
        if (e.Art != entity_art::Bogen || !IstKonkav(e, Kontur) || !(e.P2.X < Radius) ||
            std::find(umMitte.begin(), umMitte.end(), &e) != umMitte.end())
            continue;
        // In an open contour the first and last elements lack a neighbour; the wrap-around below
        // would pair them with the far end.
        if (!geschlossen && (i == 0 || i + 1 == teil.size()))
            continue;
        // Wrap-around for a closed contour: with 4 elements, index 0 has 3 as its predecessor and
        // index 3 has 0 as its successor.
        TIntDxfEntity* vor = teil[(i + teil.size() - 1) % teil.size()];
        TIntDxfEntity* nach = teil[(i + 1) % teil.size()];
        // In a contour of two elements the predecessor and the successor are the same line, which
        // cannot form the two sides of a slot.
        if (vor != nach && vor->Art == entity_art::Linie && nach->Art == entity_art::Linie && tangential(*vor, e) &&
            tangential(e, *nach) && gegenlaeufig(*vor, *nach))
            nutEnden.push_back({&e, vor, nach});
    }

    int geaendert = 0;
    for (TIntDxfEntity* eigen : teil) {
        TIntDxfEntity& e = *eigen;
        if (!IstKonkav(e, Kontur) || !(e.P2.X < Radius))
            continue;
        // The joined arc stands for two list elements and counts as two.
        geaendert += &e == ganzerBogen.get() ? 2 : 1;
        const auto nut = std::find_if(nutEnden.begin(), nutEnden.end(), [&](const TNutEnde& N) { return N.Bogen == &e; });
        if (nut != nutEnden.end()) {
            // Only the radius changes, so both end points move outwards along their radii and the
            // adjoining lines are pulled after them. With a radius grown from 4 to 5, each side
            // shifts by 1. The old points must be read before P2.X is set.
            const detail::TPunkt2 sVorher = detail::StartPunkt(e), zVorher = detail::EndPunkt(e);
            e.P2.X = Radius;
            const detail::TPunkt2 s = detail::StartPunkt(e), z = detail::EndPunkt(e);
            SetzeEntityEndPunkt(*nut->Vor, s.X, s.Y);
            SetzeEntityStartPunkt(*nut->Nach, z.X, z.Y);
            // A side entered in its middle is two halves meeting at the entry point: the entry
            // point moves with the side, so that both halves stay on one line.
            if (mittigerEinstieg && (nut->Vor == teil.front() || nut->Nach == teil.back())) {
                // If the side leads into the arc, it moves with the arc's start, otherwise with
                // its end. The shift is added to the stored old entry point, so when the arcs at
                // both ends of the side move it, the distance is not applied twice.
                const detail::TPunkt2 v = nut->Vor == teil.front() ? detail::TPunkt2{s.X - sVorher.X, s.Y - sVorher.Y}
                                                                   : detail::TPunkt2{z.X - zVorher.X, z.Y - zVorher.Y};
                SetzeEntityStartPunkt(*teil.front(), anfangVorher.X + v.X, anfangVorher.Y + v.Y);
                SetzeEntityEndPunkt(*teil.back(), anfangVorher.X + v.X, anfangVorher.Y + v.Y);
            }
            continue;
        }
        // Centre and end angles stay, so the two arcs of a divided circle still meet after both
        // have received the new radius.
        if (e.Art == entity_art::Kreis ||
            std::find(umMitte.begin(), umMitte.end(), &e) != umMitte.end()) {
            e.P2.X = Radius;
            continue;
        }
        // Both end points are kept and the centre is recalculated for the larger radius. With half
        // a chord of 3, growing from radius 4 to 5 moves the centre's distance from the chord from
        // about 2.65 to 4, so the arc becomes flatter.
        const detail::TPunkt2 s = detail::StartPunkt(e);
        const detail::TPunkt2 z = detail::EndPunkt(e);
        Extended r = Radius;
        Extended mx = e.P1.X;
        Extended my = e.P1.Y;
        MittelpunktAusRadius(r, mx, my, s.X, s.Y, z.X, z.Y);
        e.P1.X = mx;
        e.P1.Y = my;
        e.P2.X = r;
        // The ends are stored as angles about the centre. Once centre and radius have changed, the
        // old angles would give other points and open gaps to the neighbours, so they are set
        // again last.
        SetzeEntityStartPunkt(e, s.X, s.Y);
        SetzeEntityEndPunkt(e, z.X, z.Y);
    }
    if (ganzerBogen) {
        // The halves take the new arc's centre, radius and end angles; the entry point divides its
        // sweep in the old proportion.
        const TIntDxfEntity& g = *ganzerBogen;
        const Extended anfangsWinkel = detail::WinkelStart(g);
        // With a share of 1/3, a new sweep of 60 degrees and a counterclockwise start at 350, the
        // entry point lies at 350 + 20 = 370, which is then normalised. A clockwise arc subtracts
        // the same way.
        const Extended weg = ersterAnteil * BogenOeffnungswinkel(g.P2.Y, g.P2.Z);
        const Extended teilWinkel =
            NormiereWinkel(g.Richtung == richtung::Uhrzeiger ? anfangsWinkel - weg : anfangsWinkel + weg);
        for (TIntDxfEntity* h : {ersteHaelfte, zweiteHaelfte}) {
            h->P1.X = g.P1.X;
            h->P1.Y = g.P1.Y;
            h->P2.X = g.P2.X;
        }
        SetzeEntityWinkelStart(*ersteHaelfte, anfangsWinkel);
        SetzeEntityWinkelEnde(*ersteHaelfte, teilWinkel);
        SetzeEntityWinkelStart(*zweiteHaelfte, teilWinkel);
        SetzeEntityWinkelEnde(*zweiteHaelfte, detail::WinkelEnde(g));
    }
    // The lead-in moves with the new start of the contour, the lead-out with its new end.
    const detail::TPunkt2 anfang = detail::StartPunkt(**ersterTeil);
    const detail::TPunkt2 ende = detail::EndPunkt(**letzterTeil);
    for (auto& eigen : Liste) {
        const bool ein = (eigen->Flags & entity_flags::Einstieg) != 0;
        const bool aus = (eigen->Flags & entity_flags::Ausstieg) != 0;
        if (!ein && !aus)
            continue;
        // An element carrying both flags follows the start of the contour.
        const Extended dx = ein ? anfang.X - anfangVorher.X : ende.X - endeVorher.X;
        const Extended dy = ein ? anfang.Y - anfangVorher.Y : ende.Y - endeVorher.Y;
        eigen->P1.X += dx;
        eigen->P1.Y += dy;
        // Only a line holds a point in P2. For an arc P2 contains the radius and the angles, which
        // a shift must not touch.
        if (eigen->Art == entity_art::Linie) {
            eigen->P2.X += dx;
            eigen->P2.Y += dy;
        }
    }
    return geaendert;
}

// True lets the caller go on to the next tool, false ends its loop. R and H are radii: tool
// diameter 10 and an offset setting of 0.2 give a limit of 5.1, so a concave arc of radius 5 is
// reported. An arc exactly at the limit is accepted, as in PasseKonkaveBoegenAn.
bool PruefeRadiusUndFrageAnpassen(const TWerkzeugbahnUmgebung& U, const TEbeneData& Ebene, TSelectListData& Selektion,
                                  EntryListCNC& Liste, const std::string& Titel, Extended R, Extended H,
                                  int EbenenIndex, int SelektionsIndex)
{
    using namespace selection_check_detail;
    const Extended grenze = R + H;
    int anzahl = 0;
    Extended kleinster = 99999999;
    detail::TPunkt2 mitte;
    for (const auto& e : Liste) {
        if (IstFuehrung(*e) || !IstKonkav(*e, Selektion.Befehlstyp) || !(e->P2.X < grenze))
            continue;
        ++anzahl;
        // Radius and centre of the smallest object are kept together, since the message and the
        // red circle have to refer to the same one.
        if (e->P2.X < kleinster) {
            kleinster = e->P2.X;
            mitte = detail::Mitte(*e);
        }
    }
    if (anzahl == 0)
        return true;
    // Consent given earlier, also for a previous tool in the same run, skips the question and
    // leads straight to the adjustment.
    if ((Selektion.Option7 & option7::Anpassen) == 0) {
        ZeigeStelle(U, Ebene, Selektion, R + 4, mitte.X, mitte.Y);
        const std::string text =
            Titel + U.SprachText(603, " Durchmesser Pr\xFC" "fung:") + Leerzeile +
            FormatiereText(U.SprachText(604, "Ebene %s  Selektion %s"), {Nummer(EbenenIndex), Nummer(SelektionsIndex)}) +
            Leerzeile +
            FormatiereText(U.SprachText(605, "Es sind %s Objekt/e kleiner als der Werkzeug Durchmesser"),
                       {std::to_string(anzahl)}) +
            Zeile + U.SprachText(606, "Werkzeug Durchmesser") + "\t\t: " + PruefZahl(2 * R) + Zeile +
            U.SprachText(607, "Pr\xFC" "f/Anpassungs-Offset") + "\t\t: " + PruefZahl(2 * H) + Zeile +
            U.SprachText(608, "Kleinster Objekt Durchmesser") + "\t: " + PruefZahl(2 * kleinster) + Zeile +
            U.SprachText(609, "Siehe roter Kreis!") + Leerzeile +
            U.SprachText(610, "Objekt/e werden eventuell nicht komplett ausgearbeitet!") + Leerzeile +
            FormatiereText(U.SprachText(611, "Sollen die Objekte (Kreis und B\xF6" "gen) an den %sWerkzeugdurchmesser "
                                         "angepasst werden?"),
                       {Zeile});
        const int antwort = Frage(U, text, {U.SprachText(612, "Anpassen"), U.SprachText(613, "Ignorieren")},
                                  modal_result::Zweiter);
        LoescheMarke(U);
        if (antwort < 0)
            return false; // nobody to ask: nothing changed, nothing remembered
        if (antwort != modal_result::Erster) {
            // Remembered for the whole selection: the remaining tools are not checked now, and
            // later calls end before they reach a tool list.
            Selektion.Option7 |= option7::Ignorieren;
            return false;
        }
        // Stored before the change so that lists built again later can be adjusted without a
        // question, see NurAnpassen.
        Selektion.Option7 |= option7::Anpassen;
    }
    PasseKonkaveBoegenAn(Liste, Selektion.Befehlstyp, grenze);
    return true;
}

// With NurAnpassen the function never asks: it goes on only if the consent bit is set, and that
// bit bypasses the question. Ignorieren is tested first and wins if both bits are set. Contours
// other than G41 and G42 have no concave side and are passed over.
void PruefeSelectListDataAufRadius(const TWerkzeugbahnUmgebung& U, const TEbeneData& Ebene, TSelectListData& Selektion,
                                   int EbenenIndex, int SelektionsIndex, bool NurAnpassen)
{
    using namespace selection_check_detail;
    Extended h = 0;
    if (!WerkzeugPruefOffset(U.Einstellungen, h))
        return;
    if (Selektion.Option7 & option7::Ignorieren)
        return;
    if (NurAnpassen && (Selektion.Option7 & option7::Anpassen) == 0)
        return;
    if (Selektion.Befehlstyp != kontur_type::G41 && Selektion.Befehlstyp != kontur_type::G42)
        return;
    MitFehlerbericht(U, 614, "Werkzeug Durchmesser Pr\xFC" "fung", 615,
                     "Unerwarteter Fehler bei der Werkzeug Durchmesser Pr\xFC" "fung!", [&] {
                         for (int k = werkzeug_index::Schruppen; k <= werkzeug_index::Entgraten; ++k) {
                             EntryListCNC* liste = Selektion.CNCListe[k].get();
                             if (liste == nullptr || liste->empty())
                                 continue;
                             const Extended r = WerkzeugDurchmesser(U, Ebene.Werkzeug[k]) / 2;
                             // The return leaves only the lambda; it ends the loop over the tools
                             // and not the enclosing function directly.
                             if (!PruefeRadiusUndFrageAnpassen(U, Ebene, Selektion, *liste, WerkzeugTitel(U, k), r,
                                                               h, EbenenIndex, SelektionsIndex))
                                 return;
                         }
                     });
}

// The order matters: check 1 can change the lead-in method and rebuild the lists that the later
// checks read.
void PruefeSelectListDataAufFehler(const TWerkzeugbahnUmgebung& U, const TEbeneData& Ebene, TSelectListData& Selektion,
                                   int EbenenIndex, int SelektionsIndex)
{
    using namespace selection_check_detail;
    const TEntityListe* kontur = Selektion.EntryListe.get();
    if (kontur != nullptr && !kontur->empty()) {
        const KonturType typ = Selektion.Befehlstyp;
        // Check 1: the contour starts on a concave arc entered in its middle, or a circle.
        const TIntDxfEntity erstes = *kontur->front();
        // The first element is held as a copy, so it stays usable whatever a rebuild in check 1
        // does to the list. A circle needs no entry type, as every point on it lies within the
        // curve.
        const bool pruefung1 = ((erstes.Art == entity_art::Bogen && erstes.EinstiegTyp == 2) ||
                                erstes.Art == entity_art::Kreis) &&
                               IstKonkav(erstes, typ);
        if (pruefung1)
            for (int k = werkzeug_index::Schruppen; k <= werkzeug_index::Entgraten; ++k)
                if (WerkzeugBenutzt(Ebene, k) && IstEinschwenkBogen(Selektion.Anfahren[k]))
                    PruefeEinschwenkBogen(U, Ebene, Selektion, k, erstes, EbenenIndex, SelektionsIndex);
        // Check 2: the first element runs towards the compensation side.
        const std::uint8_t r = erstes.Richtung;
        const bool pruefung2 = (typ == kontur_type::G42 && (r == 1 || r == 2)) ||
                               (typ == kontur_type::G41 && (r == 3 || r == 4));
        // The methods are read again here, so a tool that check 1 has just switched to the
        // tangential lead-in drops out.
        if (pruefung2)
            for (int k = werkzeug_index::Schruppen; k <= werkzeug_index::Entgraten; ++k)
                if (WerkzeugBenutzt(Ebene, k) && IstEinschwenkBogen(Selektion.Anfahren[k]))
                    PruefeKonturverletzung(U, Ebene, Selektion, k, EbenenIndex, SelektionsIndex);
    }
    // Also runs without a contour, because it works on the tool lists. It comes last so that it
    // adjusts the lists as they stand after a rebuild.
    PruefeSelectListDataAufRadius(U, Ebene, Selektion, EbenenIndex, SelektionsIndex, false);
}

} // namespace veltocam::toolpath

/*
 * Builds small contours with known geometry, generates their CNC entry lists and checks which
 * questions, markers and changes the selection checks produce. TestUmgebung holds settings,
 * scripted answers, recorded questions and drawn circles. A test prepares the selection, calls
 * ErstelleSelektionEntryListCNC and only then a check, because the checks work on the generated
 * list. Remembered answers live in the selection, so repeated calls on one selection show what
 * persists. The last tests call PasseKonkaveBoegenAn directly on hand-made lists and compare the
 * geometry before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "drawing/element_geometry.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/selection_checks.h"
#include "tool_path_host.h"

namespace veltocam::toolpath::test {
namespace {

using namespace drawing;

// Only G42 selects the G42B button; any other contour type gets G41B, so pass just G41 or G42
// here.
std::unique_ptr<TSelectListData> PruefSelektion(KonturType Kontur, TEntityListe Elemente)
{
    return NeueSelektion(Kontur, Kontur == kontur_type::G42 ? knopf::G42B : knopf::G41B, std::move(Elemente));
}

// The centre is fixed at (50, 50), which the marker position is compared with later.
TEntityListe EinKreis(Extended R, std::uint8_t Richtung = richtung::Gegenuhrzeiger)
{
    TEntityListe l;
    l.push_back(Kreis(50, 50, R, Richtung));
    return l;
}

// Picks out the questions of check 1 by their first button, since other checks may ask in the same
// run. The test for an empty button list must come first because element 0 is read next.
std::vector<TFrage> TangentialFragen(const TestRueckfrage& R)
{
    std::vector<TFrage> f;
    for (const auto& q : R.Fragen)
        if (!q.Knoepfe.empty() && q.Knoepfe[0] == "Tangential")
            f.push_back(q);
    return f;
}

bool Enthaelt(const std::string& Text, const std::string& Teil)
{
    return Text.find(Teil) != std::string::npos;
}

TEST(SelectionChecks, LeadArcTooLargeForTheStartCircle)
{
    struct Fall {
        Extended Radius;
        double Aufmass;
        bool Frage;
    };
    // Tool 6 mm (R = 3), A = 10 % of 6 = 0.6: the arc needs R + A = 3.6.
    const Fall faelle[] = {{5, 0, false}, {3.5, 0, true}, {5, 1, false}, {5, 2, true}};
    // The allowance shrinks the circle, leaving effective radii of 5, 3.5, 4 and 3. Against the
    // needed 3.6 the second and the fourth are too small and raise the question.
    for (const auto& f : faelle) {
        TestUmgebung h;
        h.Umgebung.Einstellungen.ZEditBWPruefOffset = -1; // only check 1 here
        auto sel = PruefSelektion(kontur_type::G41, EinKreis(f.Radius));
        sel->Aufmass[0] = f.Aufmass;
        const auto ebene = Ebene("T6", "", "");
        ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
        PruefeSelectListDataAufFehler(h.Umgebung, ebene, *sel, 0, 2);
        // The lead line of a too large arc also reaches across the circle (check 2 follows).
        const auto fragen = TangentialFragen(h.Rueckfrage);
        ASSERT_EQ(fragen.size(), f.Frage ? 1u : 0u) << static_cast<double>(f.Radius) << "/" << f.Aufmass;
        if (!f.Frage)
            continue;
        const auto& q = fragen[0];
        EXPECT_EQ(q.Knoepfe, (std::vector<std::string>{"Tangential", "Ignorieren"}));
        EXPECT_EQ(q.Standard, modal_result::Zweiter);
        // The indices 0 and 2 passed to the check appear counted from one, as plane 1 and
        // selection 3.
        EXPECT_TRUE(Enthaelt(q.Text, "Ebene 1  Selektion 3  Schruppwerkzeug\r\r")) << q.Text;
        EXPECT_TRUE(Enthaelt(q.Text, "\"Gerade-Tangential\""));
        EXPECT_TRUE(Enthaelt(q.Text, "(Werkzeugdurchmesser+ x %)"));
        // The text gives diameters of the circle after the allowance: 2 x 3.5 = 7.00 for the
        // second case and 2 x (5 - 2) = 6.00 for the fourth. The needed value below is 2 x 3.6 =
        // 7.20 in both.
        const Extended d = f.Radius - f.Aufmass;
        EXPECT_TRUE(Enthaelt(q.Text, "\t" + PruefZahl(2 * d) + " mm")) << q.Text;
        EXPECT_TRUE(Enthaelt(q.Text, "\t 7.20 mm")) << q.Text;
        ASSERT_GE(h.Ansicht.Kreise.size(), 1u);
        // The marker is drawn 1 larger than the effective circle, so radius 4.5 for the 3.5
        // circle, about the same centre.
        EXPECT_NEAR(static_cast<double>(h.Ansicht.Kreise[0].Radius), static_cast<double>(d + 1), 1e-12);
        EXPECT_EQ(h.Ansicht.Kreise[0].X, 50);
        EXPECT_GE(h.Ansicht.Geloescht, 1) << "the marker is removed after the dialog";
        EXPECT_EQ(sel->Anfahren[0], 0) << "Ignorieren changes nothing";
    }
    // Numbers have two decimals and are padded to five characters; longer ones are not cut, as
    // 123.46 shows. The leading blank is therefore part of the texts compared above.
    EXPECT_EQ(PruefZahl(7), " 7.00");
    EXPECT_EQ(PruefZahl(7.2L), " 7.20");
    EXPECT_EQ(PruefZahl(123.456L), "123.46");
}

// One selection passes through four checks in a row, so each count includes the questions of the
// earlier calls: two per call until the tangential method is chosen, none after that.
TEST(SelectionChecks, TangentialSwitchesTheToolAndChecksOneAndTwoAskEveryTime)
{
    TestUmgebung h;
    h.Umgebung.Einstellungen.ZEditBWPruefOffset = -1;
    auto sel = PruefSelektion(kontur_type::G41, EinKreis(3.5));
    const auto ebene = Ebene("T6", "", "");
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    PruefeSelectListDataAufFehler(h.Umgebung, ebene, *sel, 0, 0);
    EXPECT_EQ(TangentialFragen(h.Rueckfrage).size(), 1u);
    EXPECT_EQ(h.Rueckfrage.Fragen.size(), 2u) << "check 2 warns as well";
    PruefeSelectListDataAufFehler(h.Umgebung, ebene, *sel, 0, 0);
    EXPECT_EQ(TangentialFragen(h.Rueckfrage).size(), 2u) << "check 1 remembers nothing";
    EXPECT_EQ(h.Rueckfrage.Fragen.size(), 4u) << "check 2 remembers nothing";

    // Scripts the first button, Tangential, for the next question. The earlier calls had no
    // scripted answer and left the approach method unchanged.
    h.Rueckfrage.Antworten = {modal_result::Erster};
    PruefeSelectListDataAufFehler(h.Umgebung, ebene, *sel, 0, 0);
    EXPECT_EQ(sel->Anfahren[0], einschwenk::GeradeTangential);
    // The test does not call the generator again here, so the tangent line found in the list shows
    // that the check itself rebuilt it after the answer.
    ASSERT_TRUE(sel->CNCListe[0]);
    EXPECT_EQ((*sel->CNCListe[0])[1]->Typ, cnc_entity_type::LinieG41) << "rebuilt with the tangent line";
    // The count is taken after the answered call, so the comparison below covers the last call
    // alone, however many questions came before.
    const auto fragen = h.Rueckfrage.Fragen.size();
    PruefeSelectListDataAufFehler(h.Umgebung, ebene, *sel, 0, 0);
    EXPECT_EQ(h.Rueckfrage.Fragen.size(), fragen) << "the tangential method has no lead arc to check";
}

// Radius 2 is smaller than the tool's 3, so size alone would give reason to ask; the arc's
// direction under G42 is what keeps the checks quiet.
TEST(SelectionChecks, ConvexStartArcRaisesNoCheck)
{
    TestUmgebung h;
    TEntityListe l;
    l.push_back(Bogen(0, 0, 2, 0, 180));
    l.front()->EinstiegTyp = 2;
    auto sel = PruefSelektion(kontur_type::G42, std::move(l));
    const auto ebene = Ebene("T6", "", "");
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    // Counter-clockwise under G42 is convex: neither check 1 nor check 3 applies; check 2 does
    // not apply to a counter-clockwise start under G42 either.
    PruefeSelectListDataAufFehler(h.Umgebung, ebene, *sel, 0, 0);
    EXPECT_TRUE(h.Rueckfrage.Fragen.empty());
}

// The contour is a channel 8 wide and open on the left, entered with a tool of diameter 10. The
// lead-in lies inside the channel, so the tool circle cannot avoid the opposite side.
TEST(SelectionChecks, ContourViolationAtTheLeadInIsOnlyAWarning)
{
    TestUmgebung h;
    TEntityListe l;
    l.push_back(Linie(0, 0, 100, 0));
    l.push_back(Linie(100, 0, 100, 8));
    l.push_back(Linie(100, 8, 0, 8));
    auto sel = PruefSelektion(kontur_type::G41, std::move(l));
    const auto ebene = Ebene("T10", "", "");
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    // The length is kept to show afterwards that a warning with a single button leaves the
    // generated list as long as it was.
    const auto vorher = sel->CNCListe[0]->size();
    PruefeSelectListDataAufFehler(h.Umgebung, ebene, *sel, 1, 0);
    ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
    const auto& q = h.Rueckfrage.Fragen[0];
    // With only one button there is no choice to offer, unlike the two-button question of check 1.
    EXPECT_EQ(q.Knoepfe, std::vector<std::string>{"Ignorieren"});
    EXPECT_EQ(q.Text, "Ebene 2  Selektion 1  Schruppwerkzeug\r\rKonturverletzung beim Ein/Ausschwenken erkannt\r"
                      "Siehe roter Kreis!");
    ASSERT_EQ(h.Ansicht.Kreise.size(), 1u);
    // Here the marker has a fixed radius of 1 and sits on the meeting point, not on an object of
    // the contour.
    EXPECT_EQ(h.Ansicht.Kreise[0].Radius, 1);
    // The lead line starts at (-0.5, 7); its tool circle of radius 5 meets the return line y = 8
    // at x = -0.5 + sqrt(24), the meeting point nearest that line's start.
    EXPECT_NEAR(static_cast<double>(h.Ansicht.Kreise[0].X), -0.5 + std::sqrt(24.0), 1e-9);
    EXPECT_NEAR(static_cast<double>(h.Ansicht.Kreise[0].Y), 8, 1e-9);
    EXPECT_EQ(sel->CNCListe[0]->size(), vorher);

    Extended x = 0, y = 0;
    // With radius 0.5 the circle about (-0.5, 7) reaches up to y = 7.5 only and misses the line at
    // y = 8. A missing list also counts as no violation.
    EXPECT_FALSE(PruefeKonturverletzungMitKreis(sel->CNCListe[0].get(), -0.5, 7, 0.5, x, y));
    EXPECT_FALSE(PruefeKonturverletzungMitKreis(nullptr, 0, 0, 1, x, y));
}

// The contour turns down at x = 50 and ends only 2 to the right of that line, so a tool of radius
// 5 leaving there reaches back over it. The start on the long first line has room, and the single
// question comes from the lead-out.
TEST(SelectionChecks, ContourViolationAtTheLeadOutIsFoundWhenTheLeadInIsClear)
{
    TestUmgebung h;
    TEntityListe l;
    l.push_back(Linie(0, 0, 50, 0));
    l.push_back(Linie(50, 0, 50, -20));
    l.push_back(Linie(50, -20, 52, -20));
    auto sel = PruefSelektion(kontur_type::G41, std::move(l));
    const auto ebene = Ebene("T10", "", "");
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    PruefeSelectListDataAufFehler(h.Umgebung, ebene, *sel, 0, 0);
    ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
    // The lead-out ends at (52.5, -13); its tool circle meets the downward line x = 50.
    ASSERT_EQ(h.Ansicht.Kreise.size(), 1u);
    // The circle centre lies 2.5 right of the line, so the crossings are sqrt(25 - 6.25) =
    // sqrt(18.75), about 4.33, above and below y = -13. The upper one, y about -8.67, is expected:
    // it is nearer the line's start at (50, 0).
    EXPECT_NEAR(static_cast<double>(h.Ansicht.Kreise[0].X), 50, 1e-9);
    EXPECT_NEAR(static_cast<double>(h.Ansicht.Kreise[0].Y), -13 + std::sqrt(18.75), 1e-9);
}

// Follows one answer through its life: asked once, stored in Option7, applied to the generated
// list, lost there by a rebuild and applied again by either check without a new question.
TEST(SelectionChecks, ToolDiameterAnswerIsRememberedAndReappliedOnEveryRebuild)
{
    TestUmgebung h;
    h.Umgebung.Einstellungen.ZEditBWPruefOffset = 1; // h = 0.5
    auto sel = PruefSelektion(kontur_type::G41, EinKreis(2));
    // The tangential method has no lead arc, which keeps check 1 out of this test and leaves the
    // size check as the only one to ask.
    sel->Anfahren[0] = einschwenk::GeradeTangential;
    const auto ebene = Ebene("T6", "", "");
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    h.Rueckfrage.Antworten = {modal_result::Erster};
    PruefeSelectListDataAufRadius(h.Umgebung, ebene, *sel, 0, 0, false);
    ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
    const auto& q = h.Rueckfrage.Fragen[0];
    EXPECT_EQ(q.Knoepfe, (std::vector<std::string>{"Anpassen", "Ignorieren"}));
    EXPECT_EQ(q.Standard, modal_result::Zweiter);
    // The literal is split after \xFC because the following f is itself a hex digit and would be
    // read as part of the escape. The smallest diameter is 2 x 2 = 4.00, the tool's 2 x 3 = 6.00.
    EXPECT_EQ(q.Text, "Schruppwerkzeug Durchmesser Pr\xFC" "fung:\r\rEbene 1  Selektion 1\r\r"
                      "Es sind 1 Objekt/e kleiner als der Werkzeug Durchmesser\r"
                      "Werkzeug Durchmesser\t\t:  6.00\r"
                      "Pr\xFC" "f/Anpassungs-Offset\t\t:  1.00\r"
                      "Kleinster Objekt Durchmesser\t:  4.00\r"
                      "Siehe roter Kreis!\r\r"
                      "Objekt/e werden eventuell nicht komplett ausgearbeitet!\r\r"
                      "Sollen die Objekte (Kreis und B\xF6" "gen) an den \rWerkzeugdurchmesser angepasst werden?");
    ASSERT_EQ(h.Ansicht.Kreise.size(), 1u);
    EXPECT_EQ(h.Ansicht.Kreise[0].Radius, 7);
    EXPECT_EQ(sel->Option7, option7::Anpassen);
    // P2.X of a circle is its radius. Returning -1 when the list holds no circle makes the
    // comparisons fail instead of matching by chance.
    const auto kreisRadius = [&] {
        for (const auto& e : *sel->CNCListe[0])
            if (e->Art == entity_art::Kreis)
                return e->P2.X;
        return Extended(-1);
    };
    // The new radius is tool radius plus half the offset, 3 + 0.5 = 3.5.
    EXPECT_EQ(kreisRadius(), 3.5L);
    // The source element keeps radius 2. That is why each rebuild starts from the small circle and
    // the stored choice has to be applied afresh.
    EXPECT_EQ((*sel->EntryListe)[0]->P2.X, 2) << "only the entry list changes";

    // A rebuild brings the small circle back; the silent check re-applies the choice.
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    EXPECT_EQ(kreisRadius(), 2);
    PruefeSelectListDataAufRadius(h.Umgebung, ebene, *sel, 0, 0, true);
    EXPECT_EQ(kreisRadius(), 3.5L);
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    // The general check applies the stored choice as well, so a caller using only this one after a
    // rebuild gets the adjusted circle too.
    PruefeSelectListDataAufFehler(h.Umgebung, ebene, *sel, 0, 0);
    EXPECT_EQ(kreisRadius(), 3.5L);
    EXPECT_EQ(h.Rueckfrage.Fragen.size(), 1u) << "never asked again";
}

// The order of the calls matters: the silent check runs first, while no answer is stored, then the
// asking one stores the choice. After that a rebuild followed by the general check must not ask
// again.
TEST(SelectionChecks, IgnoreIsRememberedAndSilentCheckNeedsAnEarlierAdjust)
{
    TestUmgebung h;
    auto sel = PruefSelektion(kontur_type::G41, EinKreis(2));
    sel->Anfahren[0] = einschwenk::GeradeTangential;
    const auto ebene = Ebene("T6", "", "");
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    PruefeSelectListDataAufRadius(h.Umgebung, ebene, *sel, 0, 0, true);
    EXPECT_TRUE(h.Rueckfrage.Fragen.empty()) << "the silent check only re-applies";
    PruefeSelectListDataAufRadius(h.Umgebung, ebene, *sel, 0, 0, false);
    EXPECT_EQ(h.Rueckfrage.Fragen.size(), 1u);
    // No answer was scripted, so the stored value is that of the default button.
    EXPECT_EQ(sel->Option7, option7::Ignorieren);
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    PruefeSelectListDataAufFehler(h.Umgebung, ebene, *sel, 0, 0);
    EXPECT_EQ(h.Rueckfrage.Fragen.size(), 1u);
}

// Half the offset is added to the tool radius: 0 gives a limit of 3 and -0.5 gives 2.75, both
// above the circle's 2.4. An offset of -2 gives 2, which the circle exceeds, so no question is due
// there by size either.
TEST(SelectionChecks, CheckOffsetMinusOneSwitchesTheCheckOff)
{
    struct Fall {
        Extended Offset;
        bool Frage;
    };
    // Tool R = 3, circle radius 2.4: below R + h for h = 0 and h = -0.25; -1 would give
    // h = -0.5 and still report it, but -1 means "off".
    const Fall faelle[] = {{-2, false}, {-1, false}, {0, true}, {-0.5, true}};
    for (const auto& f : faelle) {
        TestUmgebung h;
        h.Umgebung.Einstellungen.ZEditBWPruefOffset = f.Offset;
        auto sel = PruefSelektion(kontur_type::G41, EinKreis(2.4));
        sel->Anfahren[0] = einschwenk::GeradeTangential;
        const auto ebene = Ebene("T6", "", "");
        ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
        PruefeSelectListDataAufRadius(h.Umgebung, ebene, *sel, 0, 0, false);
        EXPECT_EQ(h.Rueckfrage.Fragen.size(), f.Frage ? 1u : 0u) << static_cast<double>(f.Offset);
    }
    // The same halving seen directly: the function returns true while the check is switched on and
    // hands the half offset back through its second argument.
    Extended hw = 0;
    TKonturEinstellungen s;
    s.ZEditBWPruefOffset = -0.5;
    ASSERT_TRUE(WerkzeugPruefOffset(s, hw));
    EXPECT_EQ(hw, -0.25L);
}

// Three arcs of equal radius go into one list, and only the first may change. The chord of that
// arc lies at y = 2 sin 200, about -0.68, and is half 1.88 long. Radius 3 puts the centre sqrt(9 -
// 3.53), about 2.34, above the chord, near y = 1.65.
TEST(SelectionChecks, AdjustKeepsArcEndsAndMovesTheCentreOnItsSide)
{
    EntryListCNC l;
    l.push_back(Bogen(0, 0, 2, 200, 340)); // concave under G41, centre above its chord
    l.push_back(Bogen(0, 0, 2, 200, 340, richtung::Uhrzeiger)); // convex under G41
    auto lead = Bogen(0, 0, 2, 0, 90);
    lead->Flags = entity_flags::Einstieg;
    l.push_back(std::move(lead));
    // The ends are read before the adjustment because the arc is changed in place.
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    EntityStartPunkt(*l[0], sx, sy);
    EntityEndPunkt(*l[0], ex, ey);
    // The return value counts adjusted arcs, so the convex arc and the lead arc do not add to it.
    EXPECT_EQ(PasseKonkaveBoegenAn(l, kontur_type::G41, 3), 1);
    const auto& b = *l[0];
    EXPECT_NEAR(static_cast<double>(b.P2.X), 3, 1e-12);
    EXPECT_GT(b.P1.Y, sy) << "the centre stays above the chord";
    Extended x = 0, y = 0;
    EntityStartPunkt(b, x, y);
    EXPECT_NEAR(static_cast<double>(x), static_cast<double>(sx), 1e-9);
    EXPECT_NEAR(static_cast<double>(y), static_cast<double>(sy), 1e-9);
    EntityEndPunkt(b, x, y);
    EXPECT_NEAR(static_cast<double>(x), static_cast<double>(ex), 1e-9);
    EXPECT_NEAR(static_cast<double>(y), static_cast<double>(ey), 1e-9);
    EXPECT_EQ(l[1]->P2.X, 2);
    EXPECT_EQ(l[2]->P2.X, 2) << "lead moves are not contour objects";
}

// What "Anpassen" does to a concave arc smaller than the tool (limit 3) between its neighbours.
// Only the half-circle end of a slot (an arc between two lines tangent to it that run opposite
// ways) grows about its centre, and the lines beside it follow it, so the slot becomes as wide as
// the tool; every other arc keeps its end points (its chord) and gets a new centre on its old
// side, and the elements beside it stay where they are. Closed and open contours, G41 and G42. A
// closed contour entered in the middle of an arc starts and ends with the arc's two halves: they
// are adjusted as the one arc, each half a part of the new arc (Haelfte: the outer end kept, the
// centre and radius of the new arc through the outer ends, the two halves meeting).
TEST(SelectionChecks, AdjustWidensOnlyTheHalfCircleEndsOfASlot)
{
    // The expected fate of each element. Sehne, UmMitte and Haelfte mean an adjusted arc and enter
    // the expected return value; Folgt is a line that moves along and, like Bleibt, is not
    // counted.
    enum Erwartet { Bleibt, Sehne, UmMitte, Folgt, Haelfte };
    struct Fall {
        const char* Name;
        KonturType Kontur;
        bool Geschlossen;
        // A function rather than a finished list, because a list owns its elements and each case
        // needs fresh ones that the adjustment may change in place.
        std::function<TEntityListe()> Elemente;
        std::vector<Erwartet> Soll; // per element
    };
    const auto cw = richtung::Uhrzeiger;
    const auto rw = richtung::Rueckwaerts;
    // A pocket 40 x 30 with corners of radius 2, counter-clockwise (G41 cuts it inside) or
    // clockwise (G42 cuts it inside).
    const auto tasche = [=](bool Uhrzeiger) {
        TEntityListe l;
        if (!Uhrzeiger) {
            l.push_back(Linie(22, 20, 58, 20));
            l.push_back(Bogen(58, 22, 2, 270, 360));
            l.push_back(Linie(60, 22, 60, 48));
            l.push_back(Bogen(58, 48, 2, 0, 90));
            l.push_back(Linie(58, 50, 22, 50));
            l.push_back(Bogen(22, 48, 2, 90, 180));
            l.push_back(Linie(20, 48, 20, 22));
            l.push_back(Bogen(22, 22, 2, 180, 270));
        } else {
            // A backward line is stored with its ends in drawing order but travelled from the
            // second to the first, here from (58, 20) to (22, 20). The clockwise arcs likewise
            // keep ascending angles and are travelled from 270 to 180, which joins them to the
            // lines.
            l.push_back(Linie(22, 20, 58, 20, rw));
            l.push_back(Bogen(22, 22, 2, 180, 270, cw));
            l.push_back(Linie(20, 22, 20, 48));
            l.push_back(Bogen(22, 48, 2, 90, 180, cw));
            l.push_back(Linie(22, 50, 58, 50));
            l.push_back(Bogen(58, 48, 2, 0, 90, cw));
            l.push_back(Linie(60, 22, 60, 48, rw));
            l.push_back(Bogen(58, 22, 2, 270, 360, cw));
        }
        return l;
    };
    // The sides at a corner meet at right angles instead of running opposite ways, so each arc
    // keeps its chord. For the corner at (58, 22) radius 3 moves the centre to about (57.13,
    // 22.87), while the ends stay at (58, 20) and (60, 22).
    const std::vector<Erwartet> ecken{Bleibt, Sehne, Bleibt, Sehne, Bleibt, Sehne, Bleibt, Sehne};
    const Fall faelle[] = {
        {"slot, G41",
         kontur_type::G41,
         true,
         [] {
             // The slot is 5 wide with end radius 2.5. Growing both ends to 3 about their centres
             // moves the sides from y = 17.5 and 22.5 to 17 and 23.
             TEntityListe l;
             l.push_back(Linie(20, 17.5, 40, 17.5));
             l.push_back(Bogen(40, 20, 2.5, 270, 90));
             l.push_back(Linie(40, 22.5, 20, 22.5, richtung::Vorwaerts));
             l.push_back(Bogen(20, 20, 2.5, 90, 270));
             return l;
         },
         {Folgt, UmMitte, Folgt, UmMitte}},
        {"slot, G42",
         kontur_type::G42,
         true,
         [=] {
             TEntityListe l;
             l.push_back(Linie(20, 22.5, 40, 22.5));
             l.push_back(Bogen(40, 20, 2.5, 270, 90, cw));
             l.push_back(Linie(20, 17.5, 40, 17.5, rw));
             l.push_back(Bogen(20, 20, 2.5, 90, 270, cw));
             return l;
         },
         {Folgt, UmMitte, Folgt, UmMitte}},
        {"slot starting on its end arc, G41",
         kontur_type::G41,
         true,
         [] {
             // The first element's predecessor is the last one. Without that wrap-around the first
             // arc would have no line before it and would not be seen as a slot end.
             TEntityListe l;
             l.push_back(Bogen(20, 20, 2.5, 90, 270));
             l.push_back(Linie(20, 17.5, 40, 17.5));
             l.push_back(Bogen(40, 20, 2.5, 270, 90));
             l.push_back(Linie(40, 22.5, 20, 22.5));
             return l;
         },
         {UmMitte, Folgt, UmMitte, Folgt}},
        {"slot entered in the middle of a side, G41",
         kontur_type::G41,
         true,
         [] {
             // First and last line are two pieces of one side, so both have to move or the closed
             // contour would tear open at (30, 17.5).
             TEntityListe l;
             l.push_back(Linie(30, 17.5, 40, 17.5));
             l.push_back(Bogen(40, 20, 2.5, 270, 90));
             l.push_back(Linie(40, 22.5, 20, 22.5));
             l.push_back(Bogen(20, 20, 2.5, 90, 270));
             l.push_back(Linie(20, 17.5, 30, 17.5));
             return l;
         },
         {Folgt, UmMitte, Folgt, UmMitte, Folgt}},
        {"slot as wide as the tool", kontur_type::G41, true,
         [] {
             // The radius equals the limit of 3. Only arcs strictly smaller are adjusted, so
             // nothing may move here.
             TEntityListe l;
             l.push_back(Linie(20, 17, 40, 17));
             l.push_back(Bogen(40, 20, 3, 270, 90));
             l.push_back(Linie(40, 23, 20, 23));
             l.push_back(Bogen(20, 20, 3, 90, 270));
             return l;
         },
         {Bleibt, Bleibt, Bleibt, Bleibt}},
        {"slot, convex under G42", kontur_type::G42, true,
         [] {
             // The same geometry as the first slot, but under G42 the tool runs outside it. The
             // ends are convex there, and a convex arc can be cut with a tool of any radius.
             TEntityListe l;
             l.push_back(Linie(20, 17.5, 40, 17.5));
             l.push_back(Bogen(40, 20, 2.5, 270, 90));
             l.push_back(Linie(40, 22.5, 20, 22.5));
             l.push_back(Bogen(20, 20, 2.5, 90, 270));
             return l;
         },
         {Bleibt, Bleibt, Bleibt, Bleibt}},
        {"slot entered in the middle of its end arc, G41",
         kontur_type::G41,
         true,
         [] {
             // Neither quarter is a half circle by itself; first and last element together form
             // the slot end. Both grow about (20, 20), and each counts separately, so the expected
             // return value is 3 for two slot ends.
             TEntityListe l;
             l.push_back(Bogen(20, 20, 2.5, 180, 270));
             l.push_back(Linie(20, 17.5, 40, 17.5));
             l.push_back(Bogen(40, 20, 2.5, 270, 90));
             l.push_back(Linie(40, 22.5, 20, 22.5));
             l.push_back(Bogen(20, 20, 2.5, 90, 180));
             return l;
         },
         {UmMitte, Folgt, UmMitte, Folgt, UmMitte}},
        {"slot entered in the middle of its end arc, G42",
         kontur_type::G42,
         true,
         [=] {
             TEntityListe l;
             // The same split with clockwise arcs: the first quarter is travelled from 180 to 90
             // and the last from 270 to 180, so they meet at angle 180.
             l.push_back(Bogen(20, 20, 2.5, 90, 180, cw));
             l.push_back(Linie(20, 22.5, 40, 22.5));
             l.push_back(Bogen(40, 20, 2.5, 270, 90, cw));
             l.push_back(Linie(20, 17.5, 40, 17.5, rw));
             l.push_back(Bogen(20, 20, 2.5, 180, 270, cw));
             return l;
         },
         {UmMitte, Folgt, UmMitte, Folgt, UmMitte}},
        {"pocket, rounded corners, G41", kontur_type::G41, true, [=] { return tasche(false); }, ecken},
        {"pocket, rounded corners, G42", kontur_type::G42, true, [=] { return tasche(true); }, ecken},
        {"inner corner of an L-shaped part, G41",
         kontur_type::G41,
         true,
         [] {
             TEntityListe l; // clockwise, the tool outside
             l.push_back(Linie(0, 0, 0, 50));
             l.push_back(Linie(0, 50, 20, 50));
             l.push_back(Linie(20, 22, 20, 50, rw));
             // The one arc turning against the clockwise contour and so the only concave place.
             // Its lines stand at right angles, hence the chord from (20, 22) to (22, 20) stays.
             l.push_back(Bogen(22, 22, 2, 180, 270));
             l.push_back(Linie(22, 20, 60, 20));
             l.push_back(Linie(60, 0, 60, 20, rw));
             l.push_back(Linie(0, 0, 60, 0, rw));
             return l;
         },
         {Bleibt, Bleibt, Bleibt, Sehne, Bleibt, Bleibt, Bleibt}},
        {"inner corner of an L-shaped part entered in the middle of its fillet, G41",
         kontur_type::G41,
         true,
         [] {
             TEntityListe l;
             // The fillet is split unevenly, 60 degrees here and 30 in the last element. Its outer
             // ends (20, 22) and (22, 20) are fixed, so radius 3 puts the common centre near
             // (22.87, 22.87), and the point where the halves meet has to move onto the new arc.
             l.push_back(Bogen(22, 22, 2, 210, 270));
             l.push_back(Linie(22, 20, 60, 20));
             l.push_back(Linie(60, 0, 60, 20, rw));
             l.push_back(Linie(0, 0, 60, 0, rw));
             l.push_back(Linie(0, 0, 0, 50));
             l.push_back(Linie(0, 50, 20, 50));
             l.push_back(Linie(20, 22, 20, 50, rw));
             l.push_back(Bogen(22, 22, 2, 180, 210));
             return l;
         },
         {Haelfte, Bleibt, Bleibt, Bleibt, Bleibt, Bleibt, Bleibt, Haelfte}},
        {"inner corner of an L-shaped part entered in the middle of its fillet, G42",
         kontur_type::G42,
         true,
         [=] {
             TEntityListe l; // counter-clockwise, the tool outside
             // Split evenly at 225 and travelled clockwise: this half runs from 225 to 180, the
             // last element from 270 to 225.
             l.push_back(Bogen(22, 22, 2, 180, 225, cw));
             l.push_back(Linie(20, 22, 20, 50));
             l.push_back(Linie(0, 50, 20, 50, rw));
             l.push_back(Linie(0, 0, 0, 50, rw));
             l.push_back(Linie(0, 0, 60, 0));
             l.push_back(Linie(60, 0, 60, 20));
             l.push_back(Linie(22, 20, 60, 20, rw));
             l.push_back(Bogen(22, 22, 2, 225, 270, cw));
             return l;
         },
         {Haelfte, Bleibt, Bleibt, Bleibt, Bleibt, Bleibt, Bleibt, Haelfte}},
        {"rounded corner of an open contour, G42",
         kontur_type::G42,
         false,
         [=] {
             TEntityListe l;
             // The corner has a line on either side even though the contour is open, so it is
             // treated like a pocket corner. The path runs from (10, 0) over the arc to (0, 10).
             l.push_back(Linie(2, 0, 10, 0, rw));
             l.push_back(Bogen(2, 2, 2, 180, 270, cw));
             l.push_back(Linie(0, 2, 0, 10));
             return l;
         },
         {Bleibt, Sehne, Bleibt}},
        {"half circle, lines opposite but not tangent",
         kontur_type::G41,
         false,
         [] {
             TEntityListe l;
             // The lines run along (2, 2) and (-2, -2), exactly opposite, but meet the arc at 45
             // degrees to its tangent. Opposite directions alone do not make a slot end.
             l.push_back(Linie(20.5, -2, 22.5, 0));
             l.push_back(Bogen(20, 0, 2.5, 0, 180));
             l.push_back(Linie(17.5, 0, 15.5, -2, richtung::Vorwaerts));
             return l;
         },
         {Bleibt, Sehne, Bleibt}},
        {"half circle, tangent at its start only",
         kontur_type::G41,
         false,
         [] {
             TEntityListe l;
             // The line before the arc is tangent while the one after leaves at 45 degrees, so one
             // fitting side is not enough.
             l.push_back(Linie(22.5, -10, 22.5, 0));
             l.push_back(Bogen(20, 0, 2.5, 0, 180));
             l.push_back(Linie(17.5, 0, 15.5, -2));
             return l;
         },
         {Bleibt, Sehne, Bleibt}},
        {"half circle, tangent at its end only",
         kontur_type::G41,
         false,
         [] {
             TEntityListe l;
             // The mirror of the case before, with only the line after the arc tangent; together
             // they show that each joint is tested by itself.
             l.push_back(Linie(20.5, -2, 22.5, 0));
             l.push_back(Bogen(20, 0, 2.5, 0, 180));
             l.push_back(Linie(17.5, 0, 17.5, -10));
             return l;
         },
         {Bleibt, Sehne, Bleibt}},
        {"slot end inside an open contour, G41",
         kontur_type::G41,
         false,
         [] {
             TEntityListe l;
             // A slot end needs only its two lines, not a closed contour. The arc's ends move from
             // x = 22.5 and 17.5 to 23 and 17, and the lines go with them.
             l.push_back(Linie(22.5, -10, 22.5, 0));
             l.push_back(Bogen(20, 0, 2.5, 0, 180));
             l.push_back(Linie(17.5, 0, 17.5, -10));
             return l;
         },
         {Folgt, UmMitte, Folgt}},
        {"half circle at the end of an open contour",
         kontur_type::G41,
         false,
         [] {
             TEntityListe l;
             // In an open contour the last element has no successor, so there is no second side to
             // widen and the arc keeps its chord.
             l.push_back(Linie(22.5, -10, 22.5, 0));
             l.push_back(Bogen(20, 0, 2.5, 0, 180));
             return l;
         },
         {Bleibt, Sehne}},
        {"half circle after a tangent arc",
         kontur_type::G41,
         true,
         [=] {
             TEntityListe l;
             // The arc before the half circle is tangent to it, but it is no line and could not be
             // shifted sideways as a slot's side is.
             l.push_back(Bogen(27.5, 0, 5, 180, 360, cw)); // convex, from (32.5, 0) to (22.5, 0)
             l.push_back(Bogen(20, 0, 2.5, 0, 180));
             l.push_back(Linie(17.5, 0, 17.5, -10));
             l.push_back(Linie(17.5, -10, 32.5, -10));
             l.push_back(Linie(32.5, -10, 32.5, 0));
             return l;
         },
         {Bleibt, Sehne, Bleibt, Bleibt, Bleibt}},
        {"half circle closed by one line",
         kontur_type::G41,
         true,
         [] {
             TEntityListe l;
             // The single line is both predecessor and successor of the arc. It is the arc's own
             // chord and cannot run opposite to itself, so this is no slot end.
             l.push_back(Bogen(20, 0, 2.5, 0, 180));
             l.push_back(Linie(17.5, 0, 22.5, 0));
             return l;
         },
         {Sehne, Bleibt}},
    };
    const Extended grenze = 3;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        EntryListCNC l = f.Elemente();
        ASSERT_EQ(l.size(), f.Soll.size());
        // Deep copies, because the adjustment writes into the elements of l and the original
        // values are needed for every comparison below.
        std::vector<std::unique_ptr<TIntDxfEntity>> vorher;
        for (const auto& e : l)
            vorher.push_back(KopiereDxfEntity(*e));
        // The contour as given is connected (and closed where it says so).
        const auto pruefeVerbunden = [&](const char* Wann) {
            // The joint from the last element back to the first is checked for closed contours
            // only; an open one has no such joint.
            for (std::size_t i = 0; i < l.size(); ++i) {
                if (i + 1 == l.size() && !f.Geschlossen)
                    break;
                Extended ex = 0, ey = 0, sx = 0, sy = 0;
                EntityEndPunkt(*l[i], ex, ey);
                EntityStartPunkt(*l[(i + 1) % l.size()], sx, sy);
                EXPECT_NEAR(static_cast<double>(ex), static_cast<double>(sx), 1e-9) << Wann << " " << i;
                EXPECT_NEAR(static_cast<double>(ey), static_cast<double>(sy), 1e-9) << Wann << " " << i;
            }
        };
        pruefeVerbunden("before");
        // Counted from the expectations, so a case with split arcs expects one for each half.
        int soll = 0;
        for (std::size_t i = 0; i < l.size(); ++i)
            soll += f.Soll[i] == Sehne || f.Soll[i] == UmMitte || f.Soll[i] == Haelfte;
        EXPECT_EQ(PasseKonkaveBoegenAn(l, f.Kontur, grenze), soll);
        pruefeVerbunden("after");
        for (std::size_t i = 0; i < l.size(); ++i) {
            SCOPED_TRACE(i);
            const TIntDxfEntity& a = *vorher[i];
            const TIntDxfEntity& b = *l[i];
            Extended as = 0, ast = 0, ae = 0, aet = 0, bs = 0, bst = 0, be = 0, bet = 0;
            EntityStartPunkt(a, as, ast);
            EntityEndPunkt(a, ae, aet);
            EntityStartPunkt(b, bs, bst);
            EntityEndPunkt(b, be, bet);
            // End points of arcs are computed from angles, so even unchanged ends may differ by
            // rounding once centre and radius are new.
            const auto gleich = [](Extended X, Extended Y) { return std::fabs(static_cast<double>(X - Y)) < 1e-9; };
            const bool endenGleich = gleich(as, bs) && gleich(ast, bst) && gleich(ae, be) && gleich(aet, bet);
            switch (f.Soll[i]) {
            case Bleibt:
                EXPECT_TRUE(endenGleich);
                // An untouched element is compared exactly, since its stored values should not
                // have been written at all.
                EXPECT_EQ(b.P2.X, a.P2.X);
                EXPECT_EQ(b.P1.X, a.P1.X);
                EXPECT_EQ(b.P1.Y, a.P1.Y);
                break;
            case Sehne: {
                EXPECT_TRUE(endenGleich) << "the chord stays";
                EXPECT_NEAR(static_cast<double>(b.P2.X), 3, 1e-9);
                // the new centre lies on the side of the old one
                const auto seite = [&](const TIntDxfEntity& E) {
                    // The sign of this cross product tells on which side of the chord from start
                    // to end the centre lies; zero means on the chord.
                    return (ae - as) * (E.P1.Y - ast) - (aet - ast) * (E.P1.X - as);
                };
                // A half circle has its centre on the chord, so the product can be zero or
                // slightly negative from rounding. A strict comparison would reject those cases.
                EXPECT_GT(seite(a) * seite(b), -1e-12);
                EXPECT_EQ(b.Richtung, a.Richtung);
                break;
            }
            case UmMitte:
                // Centre and both angles must be unchanged, so the arc only grows outwards and
                // each end moves 0.5 away from the centre for the slots of radius 2.5.
                EXPECT_EQ(b.P1.X, a.P1.X);
                EXPECT_EQ(b.P1.Y, a.P1.Y);
                EXPECT_NEAR(static_cast<double>(b.P2.X), 3, 1e-12);
                EXPECT_EQ(b.P2.Y, a.P2.Y);
                EXPECT_EQ(b.P2.Z, a.P2.Z);
                break;
            case Folgt:
                // Only the fact that the line moved is tested here. That it still meets its
                // neighbours was checked above, and its direction is covered by the next test.
                EXPECT_FALSE(endenGleich) << "the line follows the grown end";
                break;
            case Haelfte: {
                // The first element keeps its end, the last its start: the ends of the whole arc.
                if (i == 0) {
                    EXPECT_TRUE(gleich(ae, be) && gleich(aet, bet));
                } else {
                    EXPECT_TRUE(gleich(as, bs) && gleich(ast, bst));
                }
                EXPECT_NEAR(static_cast<double>(b.P2.X), 3, 1e-12);
                // The two halves are expected to be the first and last elements of the list, so
                // the case table may use Haelfte only there.
                const TIntDxfEntity& andere = i == 0 ? *l.back() : *l.front();
                EXPECT_EQ(b.P1.X, andere.P1.X);
                EXPECT_EQ(b.P1.Y, andere.P1.Y);
                EXPECT_EQ(b.Richtung, a.Richtung);
                // The centre stays on the side of the whole arc's chord it was on.
                Extended gs = 0, gst = 0, ge = 0, get = 0;
                // The whole arc begins at the last element's start and finishes at the first
                // element's end, across the seam. Each half's own chord would be the wrong
                // reference.
                EntityStartPunkt(*vorher.back(), gs, gst);
                EntityEndPunkt(*vorher.front(), ge, get);
                const auto seite = [&](const TIntDxfEntity& E) {
                    return (ge - gs) * (E.P1.Y - gst) - (get - gst) * (E.P1.X - gs);
                };
                // Strict this time, because the split fillets are quarter circles whose centre
                // lies clearly off the chord. For the fillet at (22, 22) the old value is 4 and
                // the new one about 7.5.
                EXPECT_GT(seite(a) * seite(b), 1e-12);
                break;
            }
            }
        }
    }
}

// The sides of a slot that are moved keep their direction: the slot becomes as wide as the grown
// end arcs, 2 x 3 about the drawn middle line, entered at the start of a side or in its middle
// (the side's two halves and the entry point between them move together); the lead moves follow
// the contour's start and end.
TEST(SelectionChecks, AdjustedSlotSidesStayParallel)
{
    for (const bool mittig : {false, true}) {
        SCOPED_TRACE(mittig);
        EntryListCNC l;
        // Also fixes the x of both lead moves, so they can be compared with the place where the
        // contour starts.
        const Extended x0 = mittig ? 30 : 20; // where the contour starts and ends
        auto ein = Linie(x0, 20, x0, 17.5);
        // The flag marks the line as a lead move, so it is shifted with the contour but not
        // treated as one of its sides.
        ein->Flags = entity_flags::Einstieg;
        l.push_back(std::move(ein));
        l.push_back(Linie(x0, 17.5, 40, 17.5));
        l.push_back(Bogen(40, 20, 2.5, 270, 90));
        l.push_back(Linie(40, 22.5, 20, 22.5));
        l.push_back(Bogen(20, 20, 2.5, 90, 270));
        if (mittig)
            l.push_back(Linie(20, 17.5, 30, 17.5));
        auto aus = Linie(x0, 17.5, x0, 20);
        aus->Flags = entity_flags::Ausstieg;
        l.push_back(std::move(aus));
        // Two grown end arcs; the moved sides and leads are not counted.
        EXPECT_EQ(PasseKonkaveBoegenAn(l, kontur_type::G41, 3), 2);
        for (std::size_t i = 1; i + 1 < l.size(); ++i) {
            if (l[i]->Art != entity_art::Linie)
                continue;
            // The middle line lies at y = 20, so sides 3 away from it are at 17 and 23. Testing
            // both ends of each line for the same y shows that it stayed parallel.
            const double y = l[i]->P1.Y < 20 ? 17 : 23;
            EXPECT_NEAR(static_cast<double>(l[i]->P1.Y), y, 1e-9) << i;
            EXPECT_NEAR(static_cast<double>(l[i]->P2.Y), y, 1e-9) << i;
        }
        // The side moves only across its own direction, so its x values stay, at the entry point
        // as well as at the arc.
        EXPECT_NEAR(static_cast<double>(l[1]->P1.X), x0, 1e-9);
        EXPECT_NEAR(static_cast<double>(l[1]->P2.X), 40, 1e-9);
        // The lead-in ends where the contour now starts, the lead-out starts where it ends.
        EXPECT_NEAR(static_cast<double>(l.front()->P2.Y), 17, 1e-9);
        EXPECT_NEAR(static_cast<double>(l.back()->P1.Y), 17, 1e-9);
        // The outer end of the lead-in moves by the same 0.5 as its inner end, from 20 to 19.5, so
        // the lead keeps its length of 2.5 and its direction.
        EXPECT_NEAR(static_cast<double>(l.front()->P1.Y), 19.5, 1e-9);
    }
}

} // namespace
} // namespace veltocam::toolpath::test

// Remedies for a contour the writer leaves out. Each candidate (the entry in the middle, the
// tangential lead-in, "als G40", their combinations, a smaller tool) is tried on a copy of the
// selection: its entry list and, where the path needs it, its band built as the tool-path engine
// builds them when the contour is picked, then written with the same checks into nothing. Only the
// candidates that pass are named: first what the options of the pick can do with the same tool, then
// the widest tool of the table, and a diameter the table does not hold only when nothing else helps.
//
// The trials are bounded. A candidate that cannot change the path where the fault lies is not tried:
// nothing helps where the contour's own wall crosses the picked contour the tool cuts into; a lead
// change cannot help a fault far from the entry; "als G40" cannot help where its own path cuts into
// the same contour there. Each contour makes at most a few trials, and the window is told of each, so
// that the user sees the progress and may stop "Start".

#include <algorithm>
#include <cmath>

#include "drawing/element_geometry.h"
#include "job/tool_table.h"
#include "nc/writer/block_run.h"
#include "platform/codepage.h"
#include "platform/error_hook.h"
#include "platform/numbers.h"
#include "platform/utilities.h"
#include "toolpath/band_reach.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/control_check.h"
#include "toolpath/lead_distances.h"
#include "toolpath/offset_slices.h"
#include "toolpath/selection_checks.h"
#include "toolpath/tool_band.h"

namespace veltocam::nc {

using toolpath::FormatiereText;

namespace abhilfe_detail {

namespace kf = toolpath::detail;

// The most trials the remedies of one contour make: each trial writes the whole contour again, so a
// contour of many elements gets fewer of them.
int Versuchsgrenze(std::size_t Elemente)
{
    constexpr int hoechstens = 20, wenigstens = 6;
    constexpr std::size_t gross = 400;
    if (Elemente <= gross)
        return hoechstens;
    return std::max(wenigstens, static_cast<int>(hoechstens * gross / Elemente));
}

// The identifier of a tool entry: the text before its first blank.
std::string WerkzeugKennung(const std::string& Werkzeug) { return Werkzeug.substr(0, Werkzeug.find(' ')); }

// The tool table with the diameter of one tool stated anew.
class TErsatzDurchmesser : public toolpath::IWerkzeugTabelle {
public:
    TErsatzDurchmesser(const toolpath::IWerkzeugTabelle* Basis, std::string Werkzeug, Extended Durchmesser)
        : Basis_(Basis), Werkzeug_(std::move(Werkzeug)), Durchmesser_(Durchmesser)
    {
    }
    std::string GetWerkzeugWert(const std::string& Werkzeug, int Spalte) const override
    {
        if (Spalte == job::werkzeug_spalte::Durchmesser && WerkzeugKennung(Werkzeug) == Werkzeug_)
            return platform::RealZuFestText(Durchmesser_, 6);
        return Basis_ != nullptr ? Basis_->GetWerkzeugWert(Werkzeug, Spalte) : std::string();
    }
    std::vector<std::string> WerkzeugNamen() const override
    {
        return Basis_ != nullptr ? Basis_->WerkzeugNamen() : std::vector<std::string>();
    }

private:
    const toolpath::IWerkzeugTabelle* Basis_;
    std::string Werkzeug_;
    Extended Durchmesser_;
};

// What the name of a tool marks it as, one bit a kind: a drill, a thread tool, an engraving or ball
// tool, a deburring tool, a chamfer or countersink tool. A tool of another kind than the contour's own
// is no remedy for milling it.
unsigned WerkzeugArten(const toolpath::IWerkzeugTabelle& Tabelle, const std::string& Werkzeug)
{
    static const std::vector<std::vector<const char*>> arten = {{"BOHR", "DRILL"},
                                                                {"GEWIN", "THREAD"},
                                                                {"GRAVIER", "ENGRAV", "KUGEL", "BALL"},
                                                                {"ENTGRAT", "DEBURR"},
                                                                {"FASE", "CHAMFER", "SENK", "COUNTERSINK"}};
    const std::string name = platform::cp1252Gross(Tabelle.GetWerkzeugWert(Werkzeug, job::werkzeug_spalte::Bezeichnung));
    unsigned a = 0;
    for (std::size_t k = 0; k < arten.size(); ++k)
        for (const char* teil : arten[k])
            if (name.find(teil) != std::string::npos)
                a |= 1U << k;
    return a;
}

bool IstFuehrung(const TIntDxfEntity& E)
{
    return (E.Flags & (drawing::entity_flags::Einstieg | drawing::entity_flags::Ausstieg)) != 0;
}

// The distance of P from a line, arc or circle; 0 for other kinds (they count as near).
Extended AbstandZuElement(const kf::TPunkt2& P, const TIntDxfEntity& E)
{
    if (E.Art == drawing::entity_art::Kreis)
        return std::fabs(kf::Distanz(P, kf::Mitte(E)) - E.P2.X);
    kf::TOffsetStueck s;
    return kf::StueckAusElement(E, s) ? kf::AbstandZuStueck(P, s) : Extended(0);
}

Extended FuehrungsLaenge(const TIntDxfEntity& E)
{
    kf::TOffsetStueck s;
    return kf::StueckAusElement(E, s) ? kf::StueckLaenge(s) : kf::Distanz(kf::StartPunkt(E), kf::EndPunkt(E));
}

// The longest lead move of a path.
Extended LaengsteFuehrung(const TEntityListe& Liste)
{
    Extended l = 0;
    for (const auto& e : Liste)
        if (e && IstFuehrung(*e))
            l = std::max(l, FuehrungsLaenge(*e));
    return l;
}

// Whether P lies farther than Abstand from every lead move of the path and from the points where its
// contour part begins and ends: a change of the entry changes the path only there.
bool FernVomEinstieg(const TEntityListe& Liste, const kf::TPunkt2& P, Extended Abstand)
{
    const TIntDxfEntity* erstes = nullptr;
    const TIntDxfEntity* letztes = nullptr;
    for (const auto& e : Liste) {
        if (!e)
            continue;
        if (IstFuehrung(*e)) {
            if (AbstandZuElement(P, *e) <= Abstand)
                return false;
            continue;
        }
        if (erstes == nullptr)
            erstes = e.get();
        letztes = e.get();
    }
    if (erstes == nullptr)
        return false;
    return kf::Distanz(P, kf::StartPunkt(*erstes)) > Abstand && kf::Distanz(P, kf::EndPunkt(*letztes)) > Abstand;
}

// Whether two pieces cross at a point inside both at an angle (given in P): where one contour's wall
// passes into the other's part. Touching, running along each other and meeting at an end do not count.
bool Kreuzen(const kf::TOffsetStueck& A, const kf::TOffsetStueck& B, kf::TPunkt2& P)
{
    constexpr Extended nah = 1e-7L, innen = 1e-4L;
    if (kf::AbstandStueckZuStueck(A, B) > nah)
        return false;
    kf::TPunkt2 p[2];
    const int n = kf::TraegerSchnitt(A, B, p);
    // Two lines cross in one point; a line and a circle, or two circles, meeting in one only touch.
    if (n < 1 || (n < 2 && (A.Bogen || B.Bogen)))
        return false;
    for (int k = 0; k < n; ++k) {
        kf::TPunkt2 fa, fb;
        if (kf::AbstandZuStueck(p[k], A, &fa) > 1e-6L || kf::AbstandZuStueck(p[k], B, &fb) > 1e-6L)
            continue;
        if (kf::Distanz(p[k], A.A) < innen || kf::Distanz(p[k], A.B) < innen || kf::Distanz(p[k], B.A) < innen ||
            kf::Distanz(p[k], B.B) < innen)
            continue;
        P = p[k];
        return true;
    }
    return false;
}

// Whether the obstacles hold the picked contour (Ebene, Selektion) where the piece Eigen of another
// contour's wall passes P at height Zmm: a short move along the piece through P, measured against
// them, finds that contour there.
bool HindernisBei(const toolpath::THindernisse& Hindernisse, const kf::TOffsetStueck& Eigen, const kf::TPunkt2& P,
                  Extended Zmm, int Ebene, int Selektion, int OhneEbene, int OhneSelektion)
{
    constexpr Extended schritt = 0.01L, reichweite = 0.05L;
    kf::TPunkt2 t{Eigen.B.X - Eigen.A.X, Eigen.B.Y - Eigen.A.Y};
    if (Eigen.Bogen)
        t = {-(P.Y - Eigen.M.Y), P.X - Eigen.M.X};
    const Extended l = std::hypot(t.X, t.Y);
    if (!(l > 0))
        return false;
    using TArt = toolpath::TSteuerungsSatz::TArt;
    std::vector<toolpath::TSteuerungsSatz> saetze(2);
    saetze[0].Art = TArt::Eilgang;
    saetze[0].X = P.X - schritt * t.X / l;
    saetze[0].Y = P.Y - schritt * t.Y / l;
    saetze[1].Art = TArt::Gerade;
    saetze[1].X = P.X + schritt * t.X / l;
    saetze[1].Y = P.Y + schritt * t.Y / l;
    saetze[0].Z = saetze[1].Z = Zmm;
    const toolpath::TSchnittInsTeil s = Hindernisse.Pruefe(toolpath::SteuerungsBahn(saetze, reichweite, Zmm),
                                                           reichweite, OhneEbene, OhneSelektion);
    return s.Gefunden && s.Ebene == Ebene && s.Selektion == Selektion;
}

// The pieces of the lines and arcs of a contour within Abstand of P (leads left out); false when an
// element near P is of another kind, which cannot be measured so.
bool StueckeNahe(const TEntityListe& Kontur, const kf::TPunkt2& P, Extended Abstand,
                 std::vector<kf::TOffsetStueck>& Stuecke)
{
    for (const auto& e : Kontur) {
        if (!e || IstFuehrung(*e) || AbstandZuElement(P, *e) > Abstand)
            continue;
        kf::TOffsetStueck s;
        if (!kf::StueckAusElement(*e, s))
            return false;
        Stuecke.push_back(s);
    }
    return true;
}

// The paths of the tool centre along the elements of a band within Abstand of P, at height Zmm, as a
// control runs them without compensation: one path for each run of such elements, so that no move
// joins the end of one run to the start of another across what lies between them (the two ends of a
// closed band both lie near its entry). False when an element there is neither line nor arc.
bool BandStueckeNahe(const TEntityListe& Band, const kf::TPunkt2& P, Extended Abstand, Extended Zmm,
                     std::vector<std::vector<toolpath::TSteuerungsSatz>>& Laeufe)
{
    using TArt = toolpath::TSteuerungsSatz::TArt;
    bool imLauf = false;
    for (const auto& e : Band) {
        if (!e || IstFuehrung(*e) || AbstandZuElement(P, *e) > Abstand) {
            imLauf = false;
            continue;
        }
        kf::TOffsetStueck s;
        if (!kf::StueckAusElement(*e, s))
            return false;
        if (!imLauf) {
            toolpath::TSteuerungsSatz a;
            a.Art = TArt::Eilgang;
            a.X = s.A.X;
            a.Y = s.A.Y;
            a.Z = Zmm;
            Laeufe.emplace_back(1, a);
            imLauf = true;
        }
        toolpath::TSteuerungsSatz b;
        b.Art = s.Bogen ? TArt::Bogen : TArt::Gerade;
        b.X = s.B.X;
        b.Y = s.B.Y;
        b.Z = Zmm;
        b.MX = s.M.X;
        b.MY = s.M.Y;
        b.Uhrzeiger = s.Bogen && s.Sweep < 0;
        Laeufe.back().push_back(b);
    }
    return true;
}

} // namespace abhilfe_detail

void TNCSchreiber::Fortschritt(const std::string& Text)
{
    FortschrittText = Text;
    ArbeitSeitFortschritt = 0;
    if (Rueckfrage != nullptr && !Rueckfrage->Fortschritt(Text, std::max(FortschrittSchritt, 0), FortschrittVon))
        throw TAbgebrochen{};
}

void TNCSchreiber::Arbeit()
{
    // A few hundred elements are written and checked in well under a second, even on a slow machine.
    constexpr std::size_t Takt = 256;
    if (FortschrittText.empty())
        return;
    ++ArbeitSeitFortschritt;
    if (ArbeitSeitFortschritt >= Takt)
        Zwischenstand();
}

void TNCSchreiber::Zwischenstand()
{
    if (!FortschrittText.empty())
        Fortschritt(std::string(FortschrittText));
}

void TNCSchreiber::SelektionsFortschritt()
{
    if (Versuchslauf || Z.Selektion == nullptr || Z.Ebene == nullptr)
        return;
    const auto& sel = Z.Ebene->Selektionen;
    const auto it = std::find_if(sel.begin(), sel.end(), [&](const auto& S) { return S.get() == Z.Selektion; });
    ++FortschrittSchritt;
    Fortschritt(FormatiereText(Sprache(990, "Das CNC Programm wird erstellt: Ebene %s, Kontur %s"),
                               {std::to_string(Z.EbenenIndex + 1), std::to_string(it - sel.begin() + 1)}));
}

TNCSchreiber::TVersuchsErgebnis TNCSchreiber::Versuch(const TKonturAufruf& A, const TVersuch& V)
{
    using namespace abhilfe_detail;
    const int w = A.WerkzeugArt - 1;
    if (w < 0 || w > 2 || Z.Selektion == nullptr || Z.Ebene == nullptr || !Z.Selektion->EntryListe ||
        Z.Selektion->EntryListe->empty())
        return {};
    const auto W = static_cast<std::size_t>(w);
    // The copies, changed by the remedy; the offsets need a level list that is not empty.
    drawing::TEbenenListe ebenen;
    ebenen.push_back(drawing::NeueEbeneData(Z.Ebene));
    drawing::TEbeneData& eb = *ebenen.front();
    auto sel = drawing::NeueSelectListData(Z.Selektion);
    sel->EntryListe = drawing::KopiereEntityListe(Z.Selektion->EntryListe.get());
    if (V.Mittig) {
        sel->Knopf = A.KonturTyp == drawing::kontur_type::G42 ? toolpath::knopf::G42M : toolpath::knopf::G41M;
        sel->EntryListe->front()->EinstiegTyp = toolpath::einstieg::Mitte;
    }
    if (V.Tangential)
        sel->Anfahren[W] = einschwenk::GeradeTangential;
    if (V.AlsG40)
        sel->AlsG40 = 1;
    if (!V.Werkzeug.empty())
        eb.Werkzeug[W] = V.Werkzeug;
    // Plunged straight down, the tool takes the same path at every infeed, and at the deepest one
    // every contour it could reach lies below it: the trial writes that one alone.
    if (W < 2 && sel->Eintauchen <= eintauch::StartZ && sel->Art != toolpath::selektion_art::Schraeg &&
        eb.EndZ < eb.StartZ && eb.Zustellungen[W] > 1) {
        eb.Zustellungen[W] = 1;
        eb.ZustellTiefe[W] = eb.StartZ - eb.EndZ;
    }
    const TErsatzDurchmesser ersatz(Werkzeuge, WerkzeugKennung(eb.Werkzeug[W]), V.Durchmesser);
    toolpath::TWerkzeugbahnUmgebung u;
    u.Einstellungen = Kontur;
    u.Werkzeuge = V.Durchmesser > 0 ? &ersatz : Werkzeuge;
    u.EbenenListe = &ebenen;
    if (u.Werkzeuge == nullptr)
        return {};
    const Extended d = platform::StrToFloatSicher(u.Werkzeuge->GetWerkzeugWert(eb.Werkzeug[W], job::werkzeug_spalte::Durchmesser));
    if (!(d > 0))
        return {};

    // Written into nothing with the writer's state put back afterwards, whatever happens.
    const TVersuchsRahmen rahmen(*this);
    // A remedy whose writing fails does not help: the contour's own warning stands, and the
    // failure goes to the error report with the remedy that caused it. A stop asked for by the
    // user ends the whole run.
    try {
        // Only the list of the tool written, built as picking builds it. Its band is the path
        // written "als G40"; under G41/G42 it only gives the reason of a warning, which a trial
        // does not write, unless the writer leaves a contour out for a neck without the last check.
        const drawing::TEntityListePtr stufen = toolpath::StufenKontur(u.Einstellungen, *sel);
        if (toolpath::EntryListCNCWirdGebaut(eb, w))
            toolpath::ErstelleEntryListCNCWerkzeug(u, eb, *sel, w, stufen ? *stufen : *sel->EntryListe);
        if (!sel->CNCListe[W] || sel->CNCListe[W]->empty())
            return {};
        toolpath::PruefeSelectListDataAufRadius(u, eb, *sel, 0, 0, true);
        const bool g41g42 = sel->Befehlstyp == drawing::kontur_type::G41 || sel->Befehlstyp == drawing::kontur_type::G42;
        if (g41g42 && (sel->AlsG40 != 0 || !SchlussPruefung) && toolpath::WerkzeugBenutzt(eb, w))
            sel->WerkzeugBahnen[W] = toolpath::ErstelleWerkzeugBand(
                u, *sel, eb, w, d,
                toolpath::BerechneBandHoehen(eb, *sel, w, Kontur.ZEditPlattenStearke, Kontur.ZEditSichererZOffset));
        // "als G40" without a band would write nothing: no remedy.
        if (g41g42 && sel->AlsG40 != 0 && (!sel->WerkzeugBahnen[W] || sel->WerkzeugBahnen[W]->empty()))
            return {};
        Z.Ebene = &eb;
        Z.ErsteKopie = true;
        Z.WerkzeugRadius = d / 2;
        const int waende = WandMeldungen;
        TVersuchsErgebnis e;
        e.Bestanden = SelektionsDurchgang(eb, *sel, w, A.SelektionNr, A.WerkzeugText, A.EintauchenErlaubt, false, d);
        e.WaendeStehen = WandMeldungen != waende;
        return e;
    } catch (const TAbgebrochen&) {
        throw;
    } catch (...) {
        platform::FehlerBerichten("Abhilfe fuer " + A.WerkzeugText, platform::AusnahmeText(std::current_exception()));
        return {};
    }
}

std::string TNCSchreiber::Abhilfen(const TKonturAufruf& A)
{
    using namespace abhilfe_detail;
    const TFehlerstelle stelle = Fehlerstelle;
    Fehlerstelle = {};
    const int w = A.WerkzeugArt - 1;
    if (Versuchslauf || Z.Selektion == nullptr || Z.Ebene == nullptr || Z.Elemente == nullptr ||
        !Z.Selektion->EntryListe || Z.Selektion->EntryListe->empty() || w < 0 || w > 2)
        return {};
    const TSelectListData& sel = *Z.Selektion;
    const Extended radius = Z.WerkzeugRadius, durchmesser = 2 * radius;
    const kf::TPunkt2 ort{stelle.X, stelle.Y};
    const std::string keine = Sprache(978, "(Keine der Abhilfen Einstiegspunkt mittig, \"Gerade-Tangential\", \"als "
                                           "G40\" oder ein kleineres Werkzeug hilft.)");

    // Nothing helps where the contour's own wall crosses the picked contour the tool cuts into: every
    // tool that follows the wall reaches into that part there, whatever its entry or diameter. The
    // crossing found on the drawn contours is confirmed against the contours the check measures.
    if (stelle.Bekannt && stelle.Selektion > 0 && stelle.Ebene > 0 && Ebenen != nullptr && Hindernisse != nullptr &&
        radius > 0 && static_cast<std::size_t>(stelle.Ebene - 1) < Ebenen->size()) {
        const TEbeneData* andere = (*Ebenen)[static_cast<std::size_t>(stelle.Ebene - 1)].get();
        const TSelectListData* fremd =
            andere != nullptr && static_cast<std::size_t>(stelle.Selektion - 1) < andere->Selektionen.size()
                ? andere->Selektionen[static_cast<std::size_t>(stelle.Selektion - 1)].get()
                : nullptr;
        std::vector<kf::TOffsetStueck> eigene, fremde;
        const Extended umkreis = 2 * durchmesser + 2;
        if (fremd != nullptr && fremd != &sel && fremd->EntryListe &&
            StueckeNahe(*sel.EntryListe, ort, umkreis, eigene) && StueckeNahe(*fremd->EntryListe, ort, umkreis, fremde))
            for (const auto& a : eigene)
                for (const auto& b : fremde)
                    if (kf::TPunkt2 p; Kreuzen(a, b, p) && HindernisBei(*Hindernisse, a, p, stelle.Z, stelle.Ebene,
                                                                         stelle.Selektion, A.EbeneNr, A.SelektionNr))
                        return keine;
    }

    const bool mittig = sel.Knopf == toolpath::knopf::G41M || sel.Knopf == toolpath::knopf::G42M;
    // The entry in the middle splits the first element of a closed contour.
    Extended xs = 0, ys = 0, xe = 0, ye = 0;
    drawing::EntityStartPunkt(*sel.EntryListe->front(), xs, ys);
    drawing::EntityEndPunkt(*sel.EntryListe->back(), xe, ye);
    const bool geschlossen = drawing::PunktGleich(xs, ys, xe, ye, toolpath::KonturPunktToleranz) ||
                             (sel.EntryListe->size() == 1 && sel.EntryListe->front()->Art == drawing::entity_art::Kreis);
    const std::string knopf = A.KonturTyp == drawing::kontur_type::G42 ? "G42M" : "G41M";
    const std::string mitte =
        FormatiereText(Sprache(972, "Einstiegspunkt mittig (\"%s\", die Kontur dazu neu selektieren)"), {knopf});
    const std::string tangential =
        Sprache(973, "das Einschwenkverfahren \"Gerade-Tangential\" (die Kontur dazu neu selektieren)");
    const std::string alsG40 = Sprache(974, "\"als G40\" (die Kontur dazu neu selektieren)");
    // A remedy that leaves the walls behind a neck standing ("als G40", or another option on a
    // contour picked "als G40") cuts the contour up to the neck, and says so.
    const std::string mitteEngstelle = FormatiereText(
        Sprache(980, "Einstiegspunkt mittig (\"%s\", die Kontur dazu neu selektieren; bearbeitet die Kontur bis zur "
                     "Engstelle)"),
        {knopf});
    const std::string tangentialEngstelle =
        Sprache(981, "das Einschwenkverfahren \"Gerade-Tangential\" (die Kontur dazu neu selektieren; bearbeitet die "
                     "Kontur bis zur Engstelle)");
    const std::string alsG40Engstelle =
        Sprache(979, "\"als G40\" (die Kontur dazu neu selektieren; bearbeitet die Kontur bis zur Engstelle)");
    const auto und = [&](const std::string& X, const std::string& Y) {
        return FormatiereText(Sprache(977, "%s und %s"), {X, Y});
    };

    // Which options cannot help. A change of the entry changes the path only at its leads and where
    // its contour begins and ends: a fault farther away stays where it is. The band (the path "als
    // G40" writes, and where compensation keeps the tool against the wall, the path the control
    // takes) stays as it is with another lead-in: where its contour part itself cuts into a picked
    // contour near the fault, neither "als G40" nor the tangential lead-in can help.
    const Extended fern = 2 * durchmesser + 2 * LaengsteFuehrung(*Z.Elemente) + 1;
    const bool einstiegFern = stelle.Bekannt && FernVomEinstieg(*Z.Elemente, ort, fern);
    const TEntityListe* band = Z.AlsG40 ? Z.Elemente : Z.WerkzeugBand;
    bool bandSchneidet = false;
    if (stelle.Bekannt && stelle.Selektion > 0 && Hindernisse != nullptr && band != nullptr &&
        (Z.AlsG40 || toolpath::BandImWerkzeugRadius(*Z.Elemente, *band, radius))) {
        // Measured against the contour cut into; the contour itself only where that is its own.
        const bool eigene = stelle.Ebene == A.EbeneNr && stelle.Selektion == A.SelektionNr;
        std::vector<std::vector<toolpath::TSteuerungsSatz>> laeufe;
        if (BandStueckeNahe(*band, ort, durchmesser + 1, stelle.Z, laeufe))
            for (const auto& saetze : laeufe) {
                const toolpath::TSteuerungsBahn bahn = toolpath::SteuerungsBahn(saetze, radius, stelle.Z);
                bandSchneidet = bandSchneidet ||
                                (bahn.Fehler == toolpath::TSteuerungsFehler::Keiner &&
                                 Hindernisse->Pruefe(bahn, radius, eigene ? 0 : A.EbeneNr, eigene ? 0 : A.SelektionNr)
                                     .Gefunden);
            }
    }

    struct TOption {
        TVersuch V;
        const std::string* Text;
    };
    std::vector<TOption> optionen;
    if (!mittig && geschlossen && !einstiegFern)
        optionen.push_back({TVersuch{true, false, false, {}, 0}, &mitte});
    if (A.Einschwenk != einschwenk::GeradeTangential && !einstiegFern && !bandSchneidet)
        optionen.push_back({TVersuch{false, true, false, {}, 0}, &tangential});
    if (!Z.AlsG40 && !bandSchneidet)
        optionen.push_back({TVersuch{false, false, true, {}, 0}, &alsG40});

    // Each trial is announced to the window; the number of trials is bounded.
    const std::string meldung = FormatiereText(
        Sprache(991, "Abhilfen f\xFC" "r die Kontur Nr. %s der Ebene %s werden gepr\xFC" "ft"),
        {std::to_string(A.SelektionNr), std::to_string(A.EbeneNr)});
    const int grenze = Versuchsgrenze(Z.Elemente->size());
    int versuche = 0;
    bool vollstaendig = true;
    const auto probiere = [&](const TVersuch& V) {
        if (versuche >= grenze) {
            vollstaendig = false;
            return TVersuchsErgebnis{};
        }
        ++versuche;
        Fortschritt(meldung);
        return Versuch(A, V);
    };
    // The text of a combination of options that passed; where it leaves walls standing behind a
    // neck, its last part says that it cuts up to the neck.
    const auto optionsText = [&](const TVersuch& V, bool WaendeStehen) {
        std::vector<std::string> teile;
        if (V.Mittig)
            teile.push_back(WaendeStehen && !V.Tangential && !V.AlsG40 ? mitteEngstelle : mitte);
        if (V.Tangential)
            teile.push_back(WaendeStehen && !V.AlsG40 ? tangentialEngstelle : tangential);
        if (V.AlsG40)
            teile.push_back(WaendeStehen ? alsG40Engstelle : alsG40);
        std::string t = teile.back();
        for (std::size_t i = teile.size() - 1; i-- > 0;)
            t = und(teile[i], t);
        return t;
    };
    const auto verbunden = [](TVersuch V, const TVersuch& Dazu) {
        V.Mittig = V.Mittig || Dazu.Mittig;
        V.Tangential = V.Tangential || Dazu.Tangential;
        V.AlsG40 = V.AlsG40 || Dazu.AlsG40;
        return V;
    };

    std::vector<std::string> wege;
    // 1. Each option of the pick alone, with the same tool: every one that passes is named.
    for (const TOption& o : optionen)
        if (const TVersuchsErgebnis e = probiere(o.V); e.Bestanden)
            wege.push_back(optionsText(o.V, e.WaendeStehen));
    // 2. None alone: two or three of them together; every combination that passes is named.
    if (wege.empty() && optionen.size() >= 2) {
        std::vector<TVersuch> kombinationen;
        for (std::size_t i = 0; i < optionen.size(); ++i)
            for (std::size_t j = i + 1; j < optionen.size(); ++j)
                kombinationen.push_back(verbunden(optionen[i].V, optionen[j].V));
        for (const TVersuch& k : kombinationen)
            if (const TVersuchsErgebnis e = probiere(k); e.Bestanden)
                wege.push_back(optionsText(k, e.WaendeStehen));
        if (wege.empty() && optionen.size() == 3) {
            const TVersuch alle = verbunden(kombinationen.front(), optionen.back().V);
            if (const TVersuchsErgebnis e = probiere(alle); e.Bestanden)
                wege.push_back(optionsText(alle, e.WaendeStehen));
        }
    }

    // 3. The tools of the table narrower than this one and of its kind. A tool that leaves walls
    // standing behind a neck does not cut the contour and is not named.
    std::vector<std::pair<Extended, std::string>> tabelle;
    if (Werkzeuge != nullptr && durchmesser > 0) {
        const unsigned arten = WerkzeugArten(*Werkzeuge, Z.Ebene->Werkzeug[static_cast<std::size_t>(w)]);
        for (const std::string& t : Werkzeuge->WerkzeugNamen()) {
            const Extended d = platform::StrToFloatSicher(Werkzeuge->GetWerkzeugWert(t, job::werkzeug_spalte::Durchmesser));
            if (d > 0 && d < durchmesser - 1e-9L && (WerkzeugArten(*Werkzeuge, t) & ~arten) == 0)
                tabelle.emplace_back(d, t);
        }
    }
    std::stable_sort(tabelle.begin(), tabelle.end(), [](const auto& P, const auto& Q) { return P.first > Q.first; });
    const auto hilft = [&](const TVersuch& V) {
        const TVersuchsErgebnis e = probiere(V);
        return e.Bestanden && !e.WaendeStehen;
    };
    // The widest tool of the table that passes with the options of V, searched by halving between
    // the widest and the narrowest. Schmalste: the narrowest is tried first (where it fails, none is
    // named), else the widest.
    const auto tabellenWerkzeug = [&](TVersuch V, bool Schmalste) -> std::string {
        if (tabelle.empty())
            return {};
        const std::size_t letztes = tabelle.size() - 1;
        const auto probiereIndex = [&](std::size_t I) {
            V.Werkzeug = tabelle[I].second;
            return hilft(V);
        };
        std::size_t passt = letztes + 1;
        if (Schmalste) {
            if (!probiereIndex(letztes))
                return {};
            passt = letztes;
            if (letztes > 0 && probiereIndex(0))
                passt = 0;
        } else if (probiereIndex(0)) {
            passt = 0;
        } else if (letztes > 0 && probiereIndex(letztes)) {
            passt = letztes;
        }
        if (passt > letztes)
            return {};
        for (std::size_t zuBreit = 0; passt > zuBreit + 1;) {
            const std::size_t m = (passt + zuBreit) / 2;
            (probiereIndex(m) ? passt : zuBreit) = m;
        }
        return FormatiereText(Sprache(975, "das Werkzeug %s (Durchmesser %s mm)"),
                              {tabelle[passt].second, platform::RealZuFestText(tabelle[passt].first, 2)});
    };
    // The largest diameter the table does not hold that passes with the options of V, below the
    // narrowest tool of the table (or this one): halved until one passes, then refined twice.
    const auto freierDurchmesser = [&](TVersuch V) -> std::string {
        const Extended oben = tabelle.empty() ? durchmesser : tabelle.back().first;
        V.Werkzeug.clear();
        Extended passt = 0, zuGross = oben;
        for (const Extended teil : {2.0L, 4.0L}) {
            V.Durchmesser = oben / teil;
            if (hilft(V)) {
                passt = V.Durchmesser;
                break;
            }
            zuGross = V.Durchmesser;
        }
        for (int k = 0; k < 2 && passt > 0; ++k) {
            V.Durchmesser = (passt + zuGross) / 2;
            (hilft(V) ? passt : zuGross) = V.Durchmesser;
        }
        const Extended genannt = std::floor(passt * 100 + 1e-6L) / 100;
        V.Durchmesser = genannt;
        if (!(genannt > 0) || (genannt != passt && !hilft(V)))
            return {};
        return FormatiereText(Sprache(976, "ein Werkzeug mit h\xF6" "chstens %s mm Durchmesser"),
                              {platform::RealZuFestText(genannt, 2)});
    };
    if (const std::string t = tabellenWerkzeug({}, false); !t.empty())
        wege.push_back(t);
    // 4. Nothing so far: one option with a tool of the table.
    if (wege.empty())
        for (const TOption& o : optionen)
            if (const std::string t = tabellenWerkzeug(o.V, true); !t.empty()) {
                wege.push_back(und(optionsText(o.V, false), t));
                break;
            }
    // 5. Nothing the table and the options can do: a diameter the table does not hold, alone or with
    // one option.
    if (wege.empty() && durchmesser > 0) {
        if (const std::string t = freierDurchmesser({}); !t.empty())
            wege.push_back(t);
        else
            for (const TOption& o : optionen)
                if (const std::string f = freierDurchmesser(o.V); !f.empty()) {
                    wege.push_back(und(optionsText(o.V, false), f));
                    break;
                }
    }
    if (wege.empty())
        // Where the trials stopped before all were made, nothing is claimed.
        return vollstaendig ? keine : std::string();
    std::string satz = wege.front();
    for (std::size_t i = 1; i < wege.size(); ++i)
        satz += Sprache(971, " oder ") + wege[i];
    return FormatiereText(Sprache(970, "(Abhilfe: %s)"), {satz});
}

std::string TNCSchreiber::NichtBearbeitet(const TKonturAufruf& A)
{
    const std::string satz = Sprache(969, "Die Kontur wird nicht bearbeitet!");
    if (Versuchslauf || !AbhilfenVersuchen || !A.WarnungenErlaubt || !Z.ErsteKopie) {
        Fehlerstelle = {};
        return satz;
    }
    const std::string abhilfen = Abhilfen(A);
    return abhilfen.empty() ? satz : satz + " " + abhilfen;
}

} // namespace veltocam::nc

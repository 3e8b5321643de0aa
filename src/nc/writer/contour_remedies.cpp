// Remedies for a contour the writer leaves out. Each candidate (the entry in the middle, the
// tangential lead-in, "als G40", a smaller tool) is tried on a copy of the selection: its entry
// lists and bands built as the tool-path engine builds them when the contour is picked, then
// written with the same checks into nothing. Only the candidates that pass are named.

#include <algorithm>
#include <cmath>

#include "drawing/element_geometry.h"
#include "job/tool_table.h"
#include "nc/writer/block_run.h"
#include "platform/codepage.h"
#include "platform/error_hook.h"
#include "platform/numbers.h"
#include "platform/utilities.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/selection_checks.h"
#include "toolpath/tool_band.h"

namespace veltocam::nc {

using toolpath::FormatiereText;

namespace abhilfe_detail {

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

} // namespace abhilfe_detail

bool TNCSchreiber::Versuch(const TKonturAufruf& A, const TVersuch& V)
{
    using namespace abhilfe_detail;
    const int w = A.WerkzeugArt - 1;
    if (w < 0 || w > 2 || Z.Selektion == nullptr || Z.Ebene == nullptr || !Z.Selektion->EntryListe ||
        Z.Selektion->EntryListe->empty())
        return false;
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
    const TErsatzDurchmesser ersatz(Werkzeuge, WerkzeugKennung(eb.Werkzeug[W]), V.Durchmesser);
    toolpath::TWerkzeugbahnUmgebung u;
    u.Einstellungen = Kontur;
    u.Werkzeuge = V.Durchmesser > 0 ? &ersatz : Werkzeuge;
    u.EbenenListe = &ebenen;
    if (u.Werkzeuge == nullptr)
        return false;
    toolpath::ErstelleSelektionEntryListCNC(u, eb, *sel);
    toolpath::PruefeSelectListDataAufRadius(u, eb, *sel, 0, 0, true);
    toolpath::BerechneWerkzeugKonturParallel(u, *sel, eb, Kontur.ZEditPlattenStearke);
    const Extended d = platform::StrToFloatSicher(u.Werkzeuge->GetWerkzeugWert(eb.Werkzeug[W], job::werkzeug_spalte::Durchmesser));
    if (!(d > 0))
        return false;

    // Written into nothing with the writer's state put back afterwards, whatever happens.
    const TVersuchsRahmen rahmen(*this);
    Z.Ebene = &eb;
    Z.ErsteKopie = true;
    Z.WerkzeugRadius = d / 2;
    // A remedy whose writing fails does not help: the contour's own warning stands, and the
    // failure goes to the error report with the remedy that caused it.
    try {
        return SelektionsDurchgang(eb, *sel, w, A.SelektionNr, A.WerkzeugText, A.EintauchenErlaubt, false, d);
    } catch (...) {
        platform::FehlerBerichten("Abhilfe fuer " + A.WerkzeugText, platform::AusnahmeText(std::current_exception()));
        return false;
    }
}

std::string TNCSchreiber::WerkzeugAbhilfe(const TKonturAufruf& A, TVersuch V)
{
    const Extended durchmesser = 2 * Z.WerkzeugRadius;
    if (!(durchmesser > 0))
        return {};
    // The tools of the table narrower than this one and of its kind, the widest first.
    std::vector<std::pair<Extended, std::string>> tabelle;
    const int w = A.WerkzeugArt - 1;
    if (Werkzeuge != nullptr && Z.Ebene != nullptr && w >= 0 && w <= 2) {
        const unsigned arten = abhilfe_detail::WerkzeugArten(*Werkzeuge, Z.Ebene->Werkzeug[static_cast<std::size_t>(w)]);
        for (const std::string& t : Werkzeuge->WerkzeugNamen()) {
            const Extended d = platform::StrToFloatSicher(Werkzeuge->GetWerkzeugWert(t, job::werkzeug_spalte::Durchmesser));
            if (d > 0 && d < durchmesser - 1e-9L && (abhilfe_detail::WerkzeugArten(*Werkzeuge, t) & ~arten) == 0)
                tabelle.emplace_back(d, t);
        }
    }
    std::stable_sort(tabelle.begin(), tabelle.end(), [](const auto& P, const auto& Q) { return P.first > Q.first; });
    for (const auto& [d, t] : tabelle) {
        V.Werkzeug = t;
        if (Versuch(A, V))
            return FormatiereText(Sprache(975, "das Werkzeug %s (Durchmesser %s mm)"),
                                  {t, platform::RealZuFestText(d, 2)});
    }
    // None in the table: the largest diameter found that passes, to a hundredth, tried as stated.
    V.Werkzeug.clear();
    Extended passt = 0, zuGross = durchmesser;
    for (const Extended teil : {2.0L, 4.0L, 8.0L}) {
        V.Durchmesser = durchmesser / teil;
        if (Versuch(A, V)) {
            passt = V.Durchmesser;
            break;
        }
        zuGross = V.Durchmesser;
    }
    if (!(passt > 0))
        return {};
    for (int k = 0; k < 6; ++k) {
        V.Durchmesser = (passt + zuGross) / 2;
        (Versuch(A, V) ? passt : zuGross) = V.Durchmesser;
    }
    const Extended genannt = std::floor(passt * 100 + 1e-6L) / 100;
    V.Durchmesser = genannt;
    if (!(genannt > 0) || (genannt != passt && !Versuch(A, V)))
        return {};
    return FormatiereText(Sprache(976, "ein Werkzeug mit h\xF6" "chstens %s mm Durchmesser"),
                          {platform::RealZuFestText(genannt, 2)});
}

std::string TNCSchreiber::Abhilfen(const TKonturAufruf& A)
{
    if (Versuchslauf || Z.Selektion == nullptr || Z.Ebene == nullptr || !Z.Selektion->EntryListe ||
        Z.Selektion->EntryListe->empty())
        return {};
    const TSelectListData& sel = *Z.Selektion;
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

    struct TKandidat {
        TVersuch V;
        const std::string* Text;
    };
    std::vector<TKandidat> kandidaten;
    if (!mittig && geschlossen)
        kandidaten.push_back({TVersuch{true, false, false, {}, 0}, &mitte});
    if (A.Einschwenk != einschwenk::GeradeTangential)
        kandidaten.push_back({TVersuch{false, true, false, {}, 0}, &tangential});
    if (!Z.AlsG40)
        kandidaten.push_back({TVersuch{false, false, true, {}, 0}, &alsG40});
    // "als G40" that leaves the walls behind a neck standing cuts the contour up to the neck.
    const std::string alsG40Engstelle =
        Sprache(979, "\"als G40\" (die Kontur dazu neu selektieren; bearbeitet die Kontur bis zur Engstelle)");
    std::vector<std::string> wege;
    for (const TKandidat& k : kandidaten) {
        const int waende = WandMeldungen;
        if (Versuch(A, k.V))
            wege.push_back(k.V.AlsG40 && WandMeldungen != waende ? alsG40Engstelle : *k.Text);
    }
    if (const std::string w = WerkzeugAbhilfe(A, {}); !w.empty())
        wege.push_back(w);
    // None alone: one of the others with a smaller tool.
    if (wege.empty())
        for (const TKandidat& k : kandidaten)
            if (const std::string w = WerkzeugAbhilfe(A, k.V); !w.empty()) {
                wege.push_back(FormatiereText(Sprache(977, "%s und %s"), {*k.Text, w}));
                break;
            }
    if (wege.empty())
        return Sprache(978, "(Keine der Abhilfen Einstiegspunkt mittig, \"Gerade-Tangential\", \"als G40\" oder ein "
                            "kleineres Werkzeug hilft.)");
    std::string satz = wege.front();
    for (std::size_t i = 1; i < wege.size(); ++i)
        satz += Sprache(971, " oder ") + wege[i];
    return FormatiereText(Sprache(970, "(Abhilfe: %s)"), {satz});
}

std::string TNCSchreiber::NichtBearbeitet(const TKonturAufruf& A)
{
    const std::string satz = Sprache(969, "Die Kontur wird nicht bearbeitet!");
    if (Versuchslauf || !A.WarnungenErlaubt || !Z.ErsteKopie)
        return satz;
    const std::string abhilfen = Abhilfen(A);
    return abhilfen.empty() ? satz : satz + " " + abhilfen;
}

} // namespace veltocam::nc

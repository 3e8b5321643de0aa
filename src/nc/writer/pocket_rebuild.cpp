// The pocket clearing at Start is written for the tool the table holds then. The clearing was
// computed when the pocket was made, with the diameter of that time; a tool changed in the table
// since would run its passes too near the wall (a larger tool cuts into the part) or too far apart
// (a smaller one leaves ridges standing). Such a clearing is computed anew for the table's tool, as
// the contour's own path is, on a copy of the level, the questions of the computation taking their
// default answers.

#include <algorithm>
#include <cmath>
#include <exception>

#include "nc/writer/block_run.h"
#include "platform/error_hook.h"
#include "platform/utilities.h"
#include "toolpath/contour_index.h"
#include "toolpath/control_check.h"
#include "toolpath/offset_slices.h"
#include "toolpath/pocket_clearing.h"

namespace veltocam::nc {


namespace tasche_detail {

// The questions of a clearing computed at Start take their default answers; errors are reported.
class TStilleFragen : public toolpath::IRueckfrage {
public:
    explicit TStilleFragen(toolpath::IRueckfrage* Fenster_) : Fenster(Fenster_) {}
    int Frage(const std::string&, const std::vector<std::string>&, int StandardErgebnis, int, int) override
    {
        return StandardErgebnis;
    }
    void Warnung(toolpath::TWarnungsArt, const std::string&) override {}
    std::string GetSprachText(int Nummer, const std::string& Deutsch) const override
    {
        return Fenster != nullptr ? Fenster->GetSprachText(Nummer, Deutsch) : Deutsch;
    }
    void FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung) override
    {
        if (Fenster != nullptr)
            Fenster->FehlerProtokollSchreiben(Nummer, Ort, Meldung);
    }

private:
    toolpath::IRueckfrage* Fenster;
};

// The piece of a line, arc or circle (a full arc).
bool TStueck(const TIntDxfEntity& E, toolpath::detail::TOffsetStueck& S)
{
    if (E.Art != drawing::entity_art::Kreis)
        return toolpath::detail::StueckAusElement(E, S);
    TIntDxfEntity bogen = E;
    bogen.Art = drawing::entity_art::Bogen;
    bogen.P2.Y = bogen.P2.Z = 0;
    return toolpath::detail::StueckAusElement(bogen, S);
}

// The least distance between the paths and the contour, looked for up to Bis (beyond: Bis).
Extended TNaechster(const TEntityListe& Bahn, const TEntityListe& Kontur, Extended Bis)
{
    const toolpath::TKonturRaster raster(Kontur);
    std::vector<toolpath::detail::TOffsetStueck> stuecke(Kontur.size());
    std::vector<char> da(Kontur.size(), 0);
    for (std::size_t i = 0; i < Kontur.size(); ++i)
        da[i] = TStueck(*Kontur[i], stuecke[i]) ? 1 : 0;
    Extended naechster = Bis;
    std::vector<int> kandidaten;
    for (const auto& e : Bahn) {
        toolpath::detail::TOffsetStueck s;
        toolpath::TKonturBox b;
        if (!TStueck(*e, s) || !toolpath::ElementBox(*e, b))
            continue;
        raster.Kandidaten({b.MinX - naechster, b.MinY - naechster, b.MaxX + naechster, b.MaxY + naechster}, kandidaten);
        for (const int k : kandidaten)
            if (da[static_cast<std::size_t>(k)] != 0)
                naechster = std::min(naechster,
                                     toolpath::detail::AbstandStueckZuStueck(s, stuecke[static_cast<std::size_t>(k)]));
    }
    return naechster;
}

} // namespace tasche_detail

// Cleared on copies, with the table's tools: the pocket alone, or with islands the whole level.
TNCSchreiber::TNeueTasche TNCSchreiber::TascheFreiraeumen(const TEbeneData& Ebene, const TSelectListData& Sel,
                                                         bool Inseln, const std::string& Bezeichnung) const
{
    TNeueTasche t;
    t.Selektion = &Sel;
    drawing::TEbenenListe ebenen;
    ebenen.push_back(drawing::NeueEbeneData(&Ebene));
    drawing::TEbeneData& ebene = *ebenen.front();
    int index = -1;
    for (const auto& s : Ebene.Selektionen) {
        if (!s || (!Inseln && s.get() != &Sel))
            continue;
        auto k = drawing::NeueSelectListData(s.get());
        k->EntryListe = drawing::KopiereEntityListe(s->EntryListe.get());
        for (std::size_t i = 0; i < 3; ++i) {
            k->CNCListe[i] = drawing::KopiereEntityListe(s->CNCListe[i].get());
            k->WerkzeugBahnen[i] = drawing::KopiereEntityListe(s->WerkzeugBahnen[i].get());
        }
        k->Geschlossen = s->Geschlossen;
        if (s.get() == &Sel)
            index = static_cast<int>(ebene.Selektionen.size());
        ebene.Selektionen.push_back(std::move(k));
    }
    if (index < 0)
        return t;
    tasche_detail::TStilleFragen fragen(Rueckfrage);
    toolpath::TWerkzeugbahnUmgebung u;
    u.Einstellungen = Kontur;
    u.Einstellungen.CheckBoxFreiraumenEinzelb = false;
    u.Einstellungen.SpinButtonAktEbene = 0;
    u.Werkzeuge = Werkzeuge;
    u.Rueckfrage = &fragen;
    u.EbenenListe = &ebenen;
    u.OhneBenutzer = true;
    toolpath::TKonturFenster fenster;
    fenster.EbenenListe = &ebenen;
    TSelectListData& k = *ebene.Selektionen[static_cast<std::size_t>(index)];
    try {
        if (Inseln)
            toolpath::BerechneSelectArtKonturFreiParallelInsel(u, fenster, k, 0, index, false);
        else
            toolpath::BerechneSelectArtKonturFreiParallel(u, fenster, k, 0, index);
    } catch (...) {
        platform::FehlerBerichten("Tasche fuer " + Bezeichnung, platform::AusnahmeText(std::current_exception()));
        return t;
    }
    t.Liste = std::move(k.TaschenListe);
    t.Bahnen = std::move(k.CNCListe);
    return t;
}

// A plain pocket cleared across a part inside it: whether the clearing with islands passes the same
// check, tried into nothing with the writer's state put back. A clearing that leaves a wall of the
// pocket standing beside an island is no remedy.
bool TNCSchreiber::InselAbhilfe(const TKonturAufruf& A)
{
    if (Versuchslauf || Z.Selektion == nullptr || Z.Ebene == nullptr)
        return false;
    const TNeueTasche tasche = TascheFreiraeumen(*Z.Ebene, *Z.Selektion, true, A.WerkzeugText);
    if (!tasche.Liste || tasche.Liste->empty())
        return false;
    const TVersuchsRahmen rahmen(*this);
    Z.Elemente = tasche.Liste.get();
    const int waende = WandMeldungen;
    struct Versuch {
        const std::array<drawing::TEntityListePtr, 3>*& Bahnen;
        ~Versuch() { Bahnen = nullptr; }
    } versuch{InselVersuch};
    InselVersuch = &tasche.Bahnen;
    try {
        return KonturGeprueftSchreiben(A) && WandMeldungen == waende;
    } catch (const TAbgebrochen&) {
        throw; // the user stopped Start
    } catch (...) {
        platform::FehlerBerichten("Abhilfe fuer " + A.WerkzeugText, platform::AusnahmeText(std::current_exception()));
        return false;
    }
}

const TEntityListe* TNCSchreiber::TaschenFuerWerkzeug(const TEbeneData& Ebene, const TSelectListData& Sel, int W,
                                                     Extended Durchmesser, const std::string& Bezeichnung)
{
    const TEntityListe* eigene = Sel.TaschenListe.get();
    const auto w = static_cast<std::size_t>(W);
    if (eigene == nullptr || eigene->empty() || W < 0 || W > 1 || !(Durchmesser > 0) || !std::isfinite(Durchmesser) ||
        !Sel.EntryListe || Sel.EntryListe->empty())
        return eigene;
    for (const TNeueTasche& n : NeueTaschen)
        if (n.Selektion == &Sel && n.Werkzeug == W && n.Durchmesser == Durchmesser)
            return n.Eigene ? eigene : n.Liste.get();
    // The passes are offset from the path of the pocket's tool (the contour itself where islands
    // reaching the wall took that path into the pocket's): the first by the radius (under G41/G42)
    // or not at all (G40), each further one by the step. Where the islands' zones reach the wall the
    // first offset is a pass itself.
    const Extended r = Durchmesser / 2;
    const Extended schritt = Durchmesser / 100 * Sel.Schnittbreite;
    const Extended erster =
        Sel.Befehlstyp == drawing::kontur_type::G41 || Sel.Befehlstyp == drawing::kontur_type::G42 ? r : 0;
    const bool bahn = Sel.CNCListe[w] && !Sel.CNCListe[w]->empty();
    const TEntityListe kontur = toolpath::KonturTeilKopie(bahn ? *Sel.CNCListe[w] : *Sel.EntryListe);
    const Extended naechster = tasche_detail::TNaechster(*eigene, kontur, erster + schritt + 1);
    if (std::fabs(naechster - erster - schritt) <= 0.01L || std::fabs(naechster - erster) <= 0.01L) {
        NeueTaschen.push_back({&Sel, W, Durchmesser, nullptr, true, {}});
        return eigene;
    }
    TNeueTasche neu = TascheFreiraeumen(Ebene, Sel, Sel.TascheBerechnet == 2, Bezeichnung);
    neu.Werkzeug = W;
    neu.Durchmesser = Durchmesser;
    // Where none can be cleared for this tool, the pocket's own paths are written as they are: the
    // last check leaves them out where they cut into the part.
    if (!neu.Liste || neu.Liste->empty()) {
        NeueTaschen.push_back({&Sel, W, Durchmesser, nullptr, true, {}});
        return eigene;
    }
    NeueTaschen.push_back(std::move(neu));
    return NeueTaschen.back().Liste.get();
}

const TEntityListe* TNCSchreiber::NeueBahn(const TSelectListData& Sel, int W) const
{
    for (const TNeueTasche& n : NeueTaschen)
        if (n.Selektion == &Sel && n.Werkzeug == W && !n.Eigene && W >= 0 && W < 3)
            return n.Bahnen[static_cast<std::size_t>(W)] ? n.Bahnen[static_cast<std::size_t>(W)].get()
                                                        : Sel.CNCListe[static_cast<std::size_t>(W)].get();
    return nullptr;
}

} // namespace veltocam::nc

#include "contour/editing/edit_history.h"

#include <algorithm>

namespace veltocam::contour {

using drawing::TEntityListe;
using drawing::TIntDxfEntity;

std::unique_ptr<TIntDxfEntity> KopiereElement(const TIntDxfEntity& Element)
{
    return std::make_unique<TIntDxfEntity>(Element);
}

namespace {

TIntDxfEntity* elementBei(const TEntityListe& liste, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= liste.size())
        return nullptr;
    return liste[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<TIntDxfEntity> kopieBei(const TEntityListe& liste, std::int32_t index)
{
    const TIntDxfEntity* e = elementBei(liste, index);
    return e ? KopiereElement(*e) : nullptr;
}

} // namespace

TVerlauf KopierePVerlaufMitAktData(const TVerlauf& P, const TEntityListe& Liste)
{
    TVerlauf q;
    q.Text = P.Text;
    q.Art = P.Art;
    q.Index = P.Index;
    q.Gruppe = P.Gruppe;
    q.NeuBerechnen = P.NeuBerechnen;
    if (P.Art == verlauf_art::Hinzugefuegt)
        q.Kopie = P.Kopie ? nullptr : kopieBei(Liste, P.Index);
    else
        q.Kopie = P.Kopie ? kopieBei(Liste, P.Index) : nullptr;
    if (P.Paare) {
        q.Paare.emplace();
        q.Paare->reserve(P.Paare->size());
        for (const TVerlaufPaar& paar : *P.Paare) {
            TVerlaufPaar neu;
            neu.Index = paar.Index;
            const bool kopieren = P.Art == verlauf_art::MehrereGeaendert ? paar.Kopie != nullptr : paar.Kopie == nullptr;
            if (kopieren)
                neu.Kopie = kopieBei(Liste, paar.Index);
            q.Paare->push_back(std::move(neu));
        }
    }
    return q;
}

TVerlauf VerlaufEintrag(std::string Text, std::uint8_t Art, bool NeuBerechnen, std::int32_t Index,
                        std::unique_ptr<TIntDxfEntity> Kopie, std::optional<std::vector<TVerlaufPaar>> Paare)
{
    TVerlauf e;
    e.Text = std::move(Text);
    e.Art = Art;
    e.NeuBerechnen = NeuBerechnen;
    e.Index = Index;
    e.Kopie = std::move(Kopie);
    e.Paare = std::move(Paare);
    return e;
}

void TVerlaufListen::VerlaufZurueckAdd(TVerlauf Eintrag)
{
    if (abschnittTiefe_ > 0) {
        // The newest entry of a section reaches down to the section's first one (or further,
        // when that one is a group of its own).
        Eintrag.Gruppe = std::max(Eintrag.Gruppe, abschnittReichweite_ + 1);
        abschnittReichweite_ = Eintrag.Gruppe;
    }
    wieder_.clear();
    zurueck_.push_front(std::move(Eintrag));
    while (zurueck_.size() > MaxVerlaufEintraege)
        zurueck_.pop_back();
}

void TVerlaufListen::VerlaufZurueckAdd(std::string Text, std::uint8_t Art, bool NeuBerechnen, std::int32_t Gruppe,
                                       std::int32_t Index, std::unique_ptr<TIntDxfEntity> Kopie,
                                       std::optional<std::vector<TVerlaufPaar>> Paare)
{
    TVerlauf e = VerlaufEintrag(std::move(Text), Art, NeuBerechnen, Index, std::move(Kopie), std::move(Paare));
    e.Gruppe = Gruppe;
    VerlaufZurueckAdd(std::move(e));
}

void TVerlaufListen::Leeren() noexcept
{
    zurueck_.clear();
    wieder_.clear();
    abschnittReichweite_ = -1;
}

void TVerlaufListen::AbschnittBeginnen() noexcept
{
    if (abschnittTiefe_++ == 0)
        abschnittReichweite_ = -1;
}

void TVerlaufListen::AbschnittBeenden() noexcept
{
    if (abschnittTiefe_ > 0 && --abschnittTiefe_ == 0)
        abschnittReichweite_ = -1;
}

TVerlaufErgebnis TVerlaufListen::Rueckgaengig(TEntityListe& Liste)
{
    abschnittReichweite_ = -1;
    return anwenden(zurueck_, wieder_, Liste, true);
}

TVerlaufErgebnis TVerlaufListen::Wiederholen(TEntityListe& Liste)
{
    abschnittReichweite_ = -1;
    return anwenden(wieder_, zurueck_, Liste, false);
}

TVerlaufErgebnis TVerlaufListen::anwenden(std::deque<TVerlauf>& von, std::deque<TVerlauf>& nach, TEntityListe& Liste,
                                          bool rueckgaengig)
{
    TVerlaufErgebnis erg;
    if (von.empty())
        return erg;
    const std::int32_t g = std::clamp<std::int32_t>(von.front().Gruppe, 0, static_cast<std::int32_t>(von.size()) - 1);

    auto ueberschreiben = [&](std::int32_t index, const TIntDxfEntity* kopie) {
        TIntDxfEntity* ziel = elementBei(Liste, index);
        if (!ziel || !kopie)
            return;
        if (VorAenderung)
            VorAenderung(ziel);
        *ziel = *kopie;
    };
    auto entfernen = [&](std::int32_t index) {
        TIntDxfEntity* ziel = elementBei(Liste, index);
        if (!ziel)
            return;
        if (VorAenderung)
            VorAenderung(ziel);
        Liste.erase(Liste.begin() + index);
    };
    auto einfuegen = [&](std::int32_t index, const TIntDxfEntity* kopie) {
        if (!kopie)
            return;
        const auto pos = std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(Liste.size()));
        Liste.insert(Liste.begin() + pos, KopiereElement(*kopie));
    };

    // Row marks: "nur" makes a row the only mark, "dazu" adds one.
    auto nur = [&](int zeile) {
        erg.Markiert.assign(1, zeile);
        erg.Fokus = zeile;
    };
    auto dazu = [&](int zeile) {
        if (std::find(erg.Markiert.begin(), erg.Markiert.end(), zeile) == erg.Markiert.end())
            erg.Markiert.push_back(zeile);
    };
    auto zeileVorK = [&](std::int32_t k) { nur(k > 0 ? k - 1 : k); };
    auto letztesPaar = [](const TVerlauf& e) { return e.Paare && !e.Paare->empty() ? e.Paare->back().Index : e.Index; };
    auto mitPaaren = [&](const TVerlauf& e, bool erster, bool letztesZuerst) {
        if (erster)
            nur(e.Index);
        if (e.Paare) {
            if (letztesZuerst) {
                for (auto it = e.Paare->rbegin(); it != e.Paare->rend(); ++it)
                    dazu(it->Index);
            } else {
                for (const auto& p : *e.Paare)
                    dazu(p.Index);
            }
        }
        dazu(e.Index);
        erg.Fokus = e.Index;
    };

    for (std::int32_t i = 0; i <= g; ++i) {
        TVerlauf& r = von[static_cast<std::size_t>(i)];
        TVerlauf spiegel = KopierePVerlaufMitAktData(r, Liste);
        spiegel.Gruppe = i == g ? g : 0;
        nach.push_front(std::move(spiegel));
        const bool erster = i == 0;

        switch (r.Art) {
        case verlauf_art::Geaendert:
            ueberschreiben(r.Index, r.Kopie.get());
            nur(r.Index);
            break;
        case verlauf_art::MehrereGeaendert:
            if (r.Paare)
                for (const auto& p : *r.Paare)
                    ueberschreiben(p.Index, p.Kopie.get());
            mitPaaren(r, erster, false);
            break;
        case verlauf_art::Hinzugefuegt:
            if (rueckgaengig) {
                entfernen(r.Index);
                zeileVorK(r.Index);
            } else {
                einfuegen(r.Index, r.Kopie.get());
                nur(r.Index);
            }
            break;
        case verlauf_art::Geloescht:
        case verlauf_art::Ausgeschnitten:
            if (rueckgaengig) {
                if (r.Paare)
                    for (auto it = r.Paare->rbegin(); it != r.Paare->rend(); ++it)
                        einfuegen(it->Index, it->Kopie.get());
                mitPaaren(r, erster, true);
            } else {
                if (r.Paare)
                    for (const auto& p : *r.Paare)
                        entfernen(p.Index);
                zeileVorK(letztesPaar(r));
            }
            break;
        case verlauf_art::MehrereHinzugefuegt:
            if (rueckgaengig) {
                if (r.Paare)
                    for (const auto& p : *r.Paare)
                        entfernen(p.Index);
                zeileVorK(letztesPaar(r));
            } else {
                if (r.Paare)
                    for (auto it = r.Paare->rbegin(); it != r.Paare->rend(); ++it)
                        einfuegen(it->Index, it->Kopie.get());
                mitPaaren(r, erster, true);
            }
            break;
        default:
            break;
        }
        erg.NeuBerechnen = r.NeuBerechnen;
        ++erg.Angewendet;
    }
    von.erase(von.begin(), von.begin() + g + 1);

    // Rows are limited to the table; an empty list has none.
    const int zeilen = static_cast<int>(Liste.size());
    erg.ListeLeer = zeilen == 0;
    if (zeilen == 0) {
        erg.Markiert.clear();
        erg.Fokus = -1;
    } else {
        for (int& z : erg.Markiert)
            z = std::clamp(z, 0, zeilen - 1);
        erg.Markiert.erase(std::unique(erg.Markiert.begin(), erg.Markiert.end()), erg.Markiert.end());
        erg.Fokus = std::clamp(erg.Fokus, 0, zeilen - 1);
    }
    return erg;
}

} // namespace veltocam::contour

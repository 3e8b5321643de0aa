#include "contour/editing/object_tools_duplicate.h"

#include "contour/editing/object_tools_geometry.h"
#include "toolpath/cnc_types.h"

#include <algorithm>
#include <cmath>

namespace veltocam::contour {

using namespace drawing;

Extended DuplizierBreite(const TDuplizierWerte& W, Extended D) noexcept
{
    if (W.Anzahl <= 0)
        return W.OriginalLoeschen ? 0 : D;
    Extended b = (W.Anzahl - 1) * W.Weitere + D;
    if (!W.OriginalLoeschen)
        b += W.Erste;
    return b;
}

void DuplizierAnzahlAusBreite(TDuplizierWerte& W, Extended B, Extended D, Extended LetzteSchrittweite) noexcept
{
    if (D >= B) {
        W.Anzahl = 0;
        return;
    }
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    if (W.OriginalLoeschen) {
        const Extended k = LetzteSchrittweite > 0 ? std::nearbyint((B - D) / LetzteSchrittweite) : 1;
        if (k > 0)
            W.Weitere = (B - D) / k;
        W.Anzahl = static_cast<int>(k) + 1;
    } else {
        const Extended rest = B - D - W.Erste;
        if (rest < 0) {
            // Not even the first copy fits into the width.
            W.Anzahl = 0;
            return;
        }
        const Extended k = LetzteSchrittweite > 0 ? std::nearbyint(rest / LetzteSchrittweite) : 0;
        W.Weitere = k > 0 ? rest / k : rest;
        W.Anzahl = static_cast<int>(k) + 1;
    }
}

bool DuplizierEingabenVollstaendig(const TDuplizierWerte& W) noexcept
{
    return W.Erste > 0 && (W.Weitere > 0 || W.Anzahl == 1) && W.Anzahl > 0;
}

bool ErstelleDuplizierungObjekte(const std::vector<const TIntDxfEntity*>& Objekte, TEntityListe& Vorschau,
                                 const TDuplizierWerte& W)
{
    Vorschau.clear();
    if (!DuplizierEingabenVollstaendig(W))
        return false;
    Extended d = W.Erste;
    for (int i = 0; i < W.Anzahl; ++i) {
        for (const TIntDxfEntity* o : Objekte) {
            auto k = KopiereDxfEntity(*o);
            k->Verweis = nullptr;
            k->Kennung = -99;
            k->AnzeigeFarbe = 0xFFFF00; // aqua
            VerschiebeEntityPolar(*k, W.Richtung, d);
            Vorschau.push_back(std::move(k));
        }
        d += W.Weitere;
    }
    return true;
}

namespace {

// The lists of a selection in one fixed order: elements, pocket, tool bands, CNC lists.
std::vector<TEntityListePtr*> SelektionsListen(TSelectListData& S)
{
    std::vector<TEntityListePtr*> l{&S.EntryListe, &S.TaschenListe};
    for (auto& b : S.WerkzeugBahnen)
        l.push_back(&b);
    for (auto& c : S.CNCListe)
        l.push_back(&c);
    return l;
}

} // namespace

TDuplizierungSelektion::TDuplizierungSelektion(TEbeneData& Ebene) : Ebene_(Ebene)
{
    for (auto& s : Ebene_.Selektionen)
        s->Markiert = 0;
    Index_ = Ebene_.AktSelektion;
    if (Index_ >= 0 && Index_ < static_cast<int>(Ebene_.Selektionen.size())) {
        Quelle_ = Ebene_.Selektionen[static_cast<std::size_t>(Index_)].get();
        Leer_ = NeueSelectListData(Quelle_);
    } else {
        Index_ = -1;
    }
}

TDuplizierungSelektion::~TDuplizierungSelektion()
{
    if (!Abgeschlossen_)
        Verwerfen();
}

void TDuplizierungSelektion::QuelleZurueck()
{
    if (Ausgelagert_) {
        Ebene_.Selektionen[static_cast<std::size_t>(Index_)].swap(Ausgelagert_);
        Ausgelagert_.reset();
    }
}

void TDuplizierungSelektion::EntferneKopien()
{
    QuelleZurueck();
    auto& s = Ebene_.Selektionen;
    for (std::size_t i = s.size(); i-- > 0;) {
        if (s[i]->Markiert)
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const auto it = std::find_if(s.begin(), s.end(), [this](const auto& p) { return p.get() == Quelle_; });
    Index_ = static_cast<int>(it - s.begin());
    Ebene_.AktSelektion = Index_;
}

void TDuplizierungSelektion::Vorschau(const TDuplizierWerte& W)
{
    if (!Quelle_)
        return;
    EntferneKopien();
    if (!DuplizierEingabenVollstaendig(W))
        return;
    bool ausblenden = W.OriginalLoeschen;
    Extended d = W.Erste;
    const auto quellListen = SelektionsListen(*Quelle_);
    if (W.Gruppe) {
        int durchgaenge = W.Anzahl;
        if (!W.OriginalLoeschen) {
            d = 0;
            ++durchgaenge;
        }
        auto g = NeueSelectListData(Quelle_);
        g->Markiert = 1;
        if (g->Art == toolpath::selektion_art::Kontur)
            g->Art = toolpath::selektion_art::Weiter;
        const auto zielListen = SelektionsListen(*g);
        for (std::size_t l = 0; l < quellListen.size(); ++l) {
            if (*quellListen[l])
                *zielListen[l] = std::make_unique<TEntityListe>();
        }
        if (Quelle_->EntryListe)
            g->Geschlossen = Quelle_->Geschlossen;
        for (int durchgang = 1; durchgang <= durchgaenge; ++durchgang) {
            for (std::size_t l = 0; l < quellListen.size(); ++l) {
                if (!*quellListen[l])
                    continue;
                for (const auto& e : **quellListen[l]) {
                    auto k = KopiereDxfEntity(*e);
                    if (durchgang > 1 || W.OriginalLoeschen)
                        k->Verweis = nullptr;
                    if (durchgang > 1)
                        k->Marke = std::abs(k->Marke);
                    VerschiebeEntityPolar(*k, W.Richtung, d);
                    (*zielListen[l])->push_back(std::move(k));
                }
            }
            d += W.Weitere;
        }
        Ebene_.Selektionen.push_back(std::move(g));
        ausblenden = true;
    } else {
        for (int i = 0; i < W.Anzahl; ++i) {
            auto k = NeueSelectListData(Quelle_);
            k->Markiert = 1;
            k->Geschlossen = Quelle_->Geschlossen;
            const auto zielListen = SelektionsListen(*k);
            for (std::size_t l = 0; l < quellListen.size(); ++l) {
                if (!*quellListen[l])
                    continue;
                *zielListen[l] = std::make_unique<TEntityListe>();
                for (const auto& e : **quellListen[l]) {
                    auto c = KopiereDxfEntity(*e);
                    c->Verweis = nullptr;
                    VerschiebeEntityPolar(*c, W.Richtung, d);
                    (*zielListen[l])->push_back(std::move(c));
                }
            }
            Ebene_.Selektionen.push_back(std::move(k));
            d += W.Weitere;
        }
    }
    if (ausblenden) {
        Ausgelagert_ = NeueSelectListData(Leer_.get());
        Ebene_.Selektionen[static_cast<std::size_t>(Index_)].swap(Ausgelagert_);
    }
}

bool TDuplizierungSelektion::Uebernehmen(const TDuplizierWerte& W, std::int32_t& Laufnummer)
{
    Abgeschlossen_ = true;
    QuelleZurueck();
    for (auto& s : Ebene_.Selektionen) {
        if (s->Markiert) {
            s->Markiert = 0;
            s->Laufnummer = Laufnummer++;
        }
    }
    return W.OriginalLoeschen || W.Gruppe;
}

void TDuplizierungSelektion::Verwerfen()
{
    Abgeschlossen_ = true;
    if (Quelle_)
        EntferneKopien();
}

} // namespace veltocam::contour

#include "contour/editing/object_transforms.h"

#include "drawing/element_lists.h"
#include "drawing/extents.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <span>

namespace veltocam::contour {

using namespace drawing;

namespace {

// One ladder: its steps in rising order and, per step, the thresholds a value must pass to
// step down onto it (value above Runter) or up onto it (value below Hoch).
struct TLeiterStufe {
    Extended Wert;
    Extended Runter;
    Extended Hoch;
};

constexpr std::array<TLeiterStufe, 9> LeiterDreheUm{{{0.01L, 0.01001L, 0.00999L},
                                                     {0.1L, 0.1001L, 0.099L},
                                                     {0.5L, 0.5001L, 0.499L},
                                                     {1, 1.001L, 0.999L},
                                                     {5, 5.001L, 4.999L},
                                                     {22.5L, 22.5001L, 22.4999L},
                                                     {45, 45.001L, 44.999L},
                                                     {90, 90.001L, 89.999L},
                                                     {180, 180.001L, 179.999L}}};

constexpr std::array<TLeiterStufe, 9> LeiterVerschiebe{{{0.001L, 0.001001L, 0.000999L},
                                                        {0.01L, 0.01001L, 0.00999L},
                                                        {0.1L, 0.1001L, 0.099L},
                                                        {0.5L, 0.5001L, 0.499L},
                                                        {1, 1.001L, 0.999L},
                                                        {5, 5.001L, 4.999L},
                                                        {10, 10.001L, 9.999L},
                                                        {50, 50.001L, 49.999L},
                                                        {100, 100.001L, 99.999L}}};

// The raster's 0 is reached from below every other step and has no thresholds of its own.
constexpr std::array<TLeiterStufe, 10> LeiterRaster{{{0.001L, 0.001001L, 0.000999L},
                                                     {0.01L, 0.01001L, 0.00999L},
                                                     {0.1L, 0.1001L, 0.099L},
                                                     {0.2L, 0.2001L, 0.199L},
                                                     {0.5L, 0.5001L, 0.499L},
                                                     {1, 1.001L, 0.999L},
                                                     {5, 5.001L, 4.999L},
                                                     {10, 10.001L, 9.999L},
                                                     {50, 50.001L, 49.999L},
                                                     {100, 100.001L, 99.999L}}};

// The amount fields hold doubles: a value typed exactly on a threshold must meet the threshold
// at that precision, not just below or above its long double.
constexpr double LeiterGenau(Extended Wert) noexcept
{
    return static_cast<double>(Wert);
}

// The largest step the value lies above by its threshold; none (false) below the first.
bool LeiterRunter(std::span<const TLeiterStufe> Leiter, Extended Wert, Extended& Neu) noexcept
{
    for (auto s = Leiter.rbegin(); s != Leiter.rend(); ++s)
        if (LeiterGenau(Wert) > LeiterGenau(s->Runter)) {
            Neu = s->Wert;
            return true;
        }
    return false;
}

// The smallest step the value lies below by its threshold; none (false) above the last.
bool LeiterHoch(std::span<const TLeiterStufe> Leiter, Extended Wert, Extended& Neu) noexcept
{
    for (const TLeiterStufe& s : Leiter)
        if (LeiterGenau(Wert) < LeiterGenau(s.Hoch)) {
            Neu = s.Wert;
            return true;
        }
    return false;
}

} // namespace

Extended LeiterSchritt(TransformLeiter Leiter, Extended Wert, bool Hoch) noexcept
{
    Extended neu = Wert;
    switch (Leiter) {
    case TransformLeiter::DreheUm:
        (void)(Hoch ? LeiterHoch(LeiterDreheUm, Wert, neu) : LeiterRunter(LeiterDreheUm, Wert, neu));
        return neu;
    case TransformLeiter::VerschiebeXY:
        (void)(Hoch ? LeiterHoch(LeiterVerschiebe, Wert, neu) : LeiterRunter(LeiterVerschiebe, Wert, neu));
        return neu;
    case TransformLeiter::Raster:
        if (Hoch)
            return LeiterHoch(LeiterRaster, Wert, neu) ? neu : 0;
        if (LeiterGenau(Wert) < 0.00001)
            return 100;
        return LeiterRunter(LeiterRaster, Wert, neu) ? neu : 0;
    }
    return neu;
}

Extended DrehungAufsummiert(Extended Bisher, Extended Schritt) noexcept
{
    Extended a = Bisher + Schritt;
    if (a > 360)
        a -= 360;
    else if (a < -360)
        a += 360;
    return a;
}

Extended LabelWert(std::string_view Text, std::size_t Einheitlaenge) noexcept
{
    const std::string_view zahl = Text.substr(0, Text.size() > Einheitlaenge ? Text.size() - Einheitlaenge : 0);
    return platform::TextZuReal(zahl).value_or(0);
}

std::string LabelZahl(Extended Wert)
{
    std::string s = platform::RealZuFestText(Wert, 4);
    if (s.size() < 6)
        s.insert(0, 6 - s.size(), ' ');
    return s;
}

TDehnung DehnungAusProzent(Extended Prozent) noexcept
{
    TDehnung d;
    if (Prozent == 0)
        return d;
    // The field holds a double: -99.9 typed must pass, however it was rounded on the way.
    if (Prozent < -99.9L - 1e-9L) {
        d.Art = TDehnung::Unmoeglich;
        return d;
    }
    d.Art = TDehnung::Dehnen;
    d.Faktor = Prozent / 100 + 1;
    return d;
}

void TransformMittelpunkt(const std::vector<const TIntDxfEntity*>& Elemente, Extended& X, Extended& Y) noexcept
{
    if (Elemente.size() == 1 &&
        (Elemente.front()->Art == entity_art::Kreis || Elemente.front()->Art == entity_art::Bogen)) {
        X = Elemente.front()->P1.X;
        Y = Elemente.front()->P1.Y;
        return;
    }
    Extended minX = LeereGrenzeMin, minY = LeereGrenzeMin, maxX = LeereGrenzeMax, maxY = LeereGrenzeMax;
    for (const TIntDxfEntity* e : Elemente) {
        Extended x1 = LeereGrenzeMin, y1 = LeereGrenzeMin, x2 = LeereGrenzeMax, y2 = LeereGrenzeMax;
        EntityMinPunkt(*e, x1, y1);
        EntityMaxPunkt(*e, x2, y2);
        minX = std::min(minX, x1);
        minY = std::min(minY, y1);
        maxX = std::max(maxX, x2);
        maxY = std::max(maxY, y2);
    }
    if (minX > maxX || minY > maxY) {
        X = 0;
        Y = 0;
        return;
    }
    X = (minX + maxX) / 2;
    Y = (minY + maxY) / 2;
}

std::vector<int> GueltigeZeilen(std::vector<int> Zeilen, std::size_t Anzahl)
{
    std::erase_if(Zeilen, [Anzahl](int z) { return z < 0 || static_cast<std::size_t>(z) >= Anzahl; });
    std::sort(Zeilen.begin(), Zeilen.end());
    Zeilen.erase(std::unique(Zeilen.begin(), Zeilen.end()), Zeilen.end());
    return Zeilen;
}

std::vector<TVerlaufPaar> TransformiereZeilen(TEntityListe& Liste, const std::vector<int>& ZeilenWahl,
                                              const TObjektTransform& T,
                                              const std::function<void(TIntDxfEntity*)>& VorAenderung)
{
    // A row twice would take its element out twice; a row past the end names nothing.
    const std::vector<int> Zeilen = GueltigeZeilen(ZeilenWahl, Liste.size());
    std::vector<TVerlaufPaar> paare;
    paare.reserve(Zeilen.size());
    // The marked elements are taken out of the main list for the list transforms and put back at
    // their rows afterwards; nothing in between can fail.
    TEntityListe auswahl;
    auswahl.reserve(Zeilen.size());
    for (int z : Zeilen) {
        auto& slot = Liste[static_cast<std::size_t>(z)];
        paare.push_back({KopiereElement(*slot), z});
        if (VorAenderung)
            VorAenderung(slot.get());
    }
    for (int z : Zeilen)
        auswahl.push_back(std::move(Liste[static_cast<std::size_t>(z)]));

    std::vector<const TIntDxfEntity*> elemente;
    for (const auto& e : auswahl)
        elemente.push_back(e.get());
    Extended mx = 0, my = 0;
    TransformMittelpunkt(elemente, mx, my);
    switch (T.Art) {
    case TObjektTransform::Drehen:
        DreheEntityListe(&auswahl, mx, my, T.Winkel);
        break;
    case TObjektTransform::Verschieben:
        VerschiebeEntityListe(&auswahl, T.DX, T.DY);
        break;
    case TObjektTransform::Spiegeln:
        SpiegeleEntityListe(&auswahl, Punkt3D(mx, my, 0), T.InX);
        for (std::size_t i = 0; i < auswahl.size(); ++i) {
            TIntDxfEntity& e = *auswahl[i];
            // A mirror in X or Y leaves the heights as they were (the list mirror also mirrors
            // Z about the centre's 0, which would turn depths into heights).
            const TIntDxfEntity& vorher = *paare[i].Kopie;
            e.P1.Z = vorher.P1.Z;
            if (e.Art == entity_art::Linie)
                e.P2.Z = vorher.P2.Z;
            e.EndZ = vorher.EndZ;
        }
        // A mirror image runs the other way round: circles too, not only arcs.
        for (auto& e : auswahl)
            if (e->Art == entity_art::Kreis) {
                if (e->Richtung == richtung::Uhrzeiger)
                    e->Richtung = richtung::Gegenuhrzeiger;
                else if (e->Richtung == richtung::Gegenuhrzeiger)
                    e->Richtung = richtung::Uhrzeiger;
            }
        break;
    case TObjektTransform::Dehnen:
        DehneEntityListe(&auswahl, Punkt3D(T.Faktor, T.Faktor, 1), true, false);
        break;
    }
    for (std::size_t i = 0; i < Zeilen.size(); ++i)
        Liste[static_cast<std::size_t>(Zeilen[i])] = std::move(auswahl[i]);
    return paare;
}

} // namespace veltocam::contour

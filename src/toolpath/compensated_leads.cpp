#include "toolpath/compensated_leads.h"

#include <algorithm>
#include <cmath>

#include "drawing/element_geometry.h"
#include "toolpath/element_points.h"
#include "toolpath/selection_checks.h"

namespace veltocam::toolpath {

namespace fuehrungen_detail {

namespace kf = detail;
using drawing::Extended;
using drawing::TIntDxfEntity;

// Unit tangent of an arc in its direction of travel at its start (Ende false) or end.
kf::TPunkt2 BogenTangente(const TIntDxfEntity& B, bool Ende)
{
    if (B.Art == drawing::entity_art::Linie) {
        const kf::TPunkt2 a = kf::StartPunkt(B), e = kf::EndPunkt(B);
        const Extended l = std::max<Extended>(kf::Distanz(a, e), 1e-12L);
        return {(e.X - a.X) / l, (e.Y - a.Y) / l};
    }
    const kf::TPunkt2 p = Ende ? kf::EndPunkt(B) : kf::StartPunkt(B);
    const kf::TPunkt2 m = kf::Mitte(B);
    const Extended r = std::max<Extended>(kf::Distanz(p, m), 1e-12L);
    const Extended ux = (p.X - m.X) / r, uy = (p.Y - m.Y) / r;
    if (B.Richtung == drawing::richtung::Uhrzeiger)
        return {uy, -ux};
    return {-uy, ux};
}

void SetzeLinie(TIntDxfEntity& L, const kf::TPunkt2& Von, const kf::TPunkt2& Nach)
{
    L.P1.X = Von.X;
    L.P1.Y = Von.Y;
    L.P2.X = Nach.X;
    L.P2.Y = Nach.Y;
    L.Richtung = drawing::richtung::Vorwaerts;
}

bool Erreichbar(const TIntDxfEntity& Bogen, drawing::KonturType Kontur, Extended Radius)
{
    return !IstKonkav(Bogen, Kontur) || Bogen.P2.X - Radius > 0.001L;
}

// The tool circle at P touches no element of the contour part.
bool FreierPunkt(const drawing::TEntityListe& Liste, const kf::TPunkt2& P, Extended Radius)
{
    Extended x = 0, y = 0;
    return !PruefeKonturverletzungMitKreis(&Liste, P.X, P.Y, Radius, x, y);
}

} // namespace fuehrungen_detail

bool MacheFuehrungenErreichbar(drawing::TEntityListe& Liste, drawing::KonturType Kontur, drawing::Extended Radius)
{
    using namespace fuehrungen_detail;
    namespace fl = drawing::entity_flags;
    const auto fuehrung = [&](std::size_t I, std::uint8_t Bit) {
        return I < Liste.size() && (Liste[I]->Flags & Bit) != 0;
    };
    // Longer than the radius: a control starts and ends compensation only on such a line.
    const Extended mindestLaenge = Radius + 0.5L;
    bool geaendert = false;

    // Lead-in: a line, then an arc, then the contour.
    if (Liste.size() >= 3 && fuehrung(0, fl::Einstieg) && fuehrung(1, fl::Einstieg) && !fuehrung(2, fl::Einstieg) &&
        Liste[0]->Art == drawing::entity_art::Linie && Liste[1]->Art == drawing::entity_art::Bogen) {
        TIntDxfEntity& linie = *Liste[0];
        const TIntDxfEntity& bogen = *Liste[1];
        const kf::TPunkt2 von = kf::StartPunkt(linie);
        const kf::TPunkt2 a = kf::StartPunkt(bogen);
        const kf::TPunkt2 t = BogenTangente(bogen, false);
        const Extended l = std::max(kf::Distanz(von, a), mindestLaenge);
        const kf::TPunkt2 neu{a.X - l * t.X, a.Y - l * t.Y};
        if (Erreichbar(bogen, Kontur, Radius) && FreierPunkt(Liste, neu, Radius)) {
            SetzeLinie(linie, neu, a);
        } else {
            SetzeLinie(linie, von, kf::EndPunkt(bogen));
            Liste.erase(Liste.begin() + 1);
        }
        geaendert = true;
    }

    // Lead-out: the contour, then an arc, then a line.
    const std::size_t n = Liste.size();
    if (n >= 3 && fuehrung(n - 1, fl::Ausstieg) && fuehrung(n - 2, fl::Ausstieg) && !fuehrung(n - 3, fl::Ausstieg) &&
        Liste[n - 1]->Art == drawing::entity_art::Linie && Liste[n - 2]->Art == drawing::entity_art::Bogen) {
        TIntDxfEntity& linie = *Liste[n - 1];
        const TIntDxfEntity& bogen = *Liste[n - 2];
        const kf::TPunkt2 nach = kf::EndPunkt(linie);
        const kf::TPunkt2 e = kf::EndPunkt(bogen);
        const kf::TPunkt2 t = BogenTangente(bogen, true);
        const Extended l = std::max(kf::Distanz(e, nach), mindestLaenge);
        const kf::TPunkt2 neu{e.X + l * t.X, e.Y + l * t.Y};
        if (Erreichbar(bogen, Kontur, Radius) && FreierPunkt(Liste, neu, Radius)) {
            SetzeLinie(linie, e, neu);
        } else {
            SetzeLinie(linie, kf::StartPunkt(bogen), nach);
            Liste.erase(Liste.begin() + static_cast<std::ptrdiff_t>(n - 2));
        }
        geaendert = true;
    }
    return geaendert;
}

bool ErgaenzeBogenFuehrungen(drawing::TEntityListe& Liste, drawing::KonturType Kontur)
{
    namespace fl = drawing::entity_flags;
    namespace ct = drawing::cnc_entity_type;
    const auto allein = [&](std::size_t I, std::size_t Nachbar, std::uint8_t Bit) {
        return Liste.size() >= 2 && (Liste[I]->Flags & Bit) != 0 && (Liste[Nachbar]->Flags & Bit) == 0 &&
               Liste[I]->Art == drawing::entity_art::Bogen;
    };
    // The arc becomes a compensated move; the compensation word goes on the new line.
    const auto korrigiert = [&](drawing::TIntDxfEntity& B) {
        B.Typ = static_cast<drawing::CNCEntityType>(
            (B.Richtung == drawing::richtung::Uhrzeiger ? ct::BogenG2G40 : ct::BogenG3G40) + Kontur);
    };
    const auto linie = [](const drawing::TIntDxfEntity& B, const detail::TPunkt2& P, std::uint8_t Bit) {
        auto l = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        l->Typ = ct::LinieG40;
        l->Flags = Bit;
        l->P1 = drawing::Punkt3D(P.X, P.Y, B.P1.Z);
        l->P2 = drawing::Punkt3D(P.X, P.Y, B.P1.Z);
        l->Richtung = drawing::richtung::Vorwaerts;
        return l;
    };
    bool geaendert = false;
    if (allein(0, 1, fl::Einstieg)) {
        korrigiert(*Liste[0]);
        auto l = linie(*Liste[0], detail::StartPunkt(*Liste[0]), fl::Einstieg);
        Liste.insert(Liste.begin(), std::move(l));
        geaendert = true;
    }
    const std::size_t n = Liste.size();
    if (n >= 2 && allein(n - 1, n - 2, fl::Ausstieg)) {
        korrigiert(*Liste[n - 1]);
        Liste.push_back(linie(*Liste[n - 1], detail::EndPunkt(*Liste[n - 1]), fl::Ausstieg));
        geaendert = true;
    }
    return geaendert;
}

std::vector<int> EngeStellen(const drawing::TEntityListe& Liste, drawing::KonturType Kontur, drawing::Extended Radius)
{
    using namespace fuehrungen_detail;
    namespace fl = drawing::entity_flags;
    std::vector<const TIntDxfEntity*> teil;
    std::vector<int> index;
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        const TIntDxfEntity& e = *Liste[i];
        if ((e.Flags & (fl::Einstieg | fl::Ausstieg)) != 0 ||
            (e.Art != drawing::entity_art::Linie && e.Art != drawing::entity_art::Bogen))
            continue;
        teil.push_back(&e);
        index.push_back(static_cast<int>(i));
    }
    std::vector<int> enge;
    const std::size_t n = teil.size();
    if (n < 3)
        return enge;
    const bool geschlossen = kf::Gleich(kf::StartPunkt(*teil.front()), kf::EndPunkt(*teil.back()), 0.001L);
    // A turn towards the tool: left under G41, right under G42.
    const Extended seite = Kontur == drawing::kontur_type::G41 ? 1 : -1;
    const auto zumWerkzeug = [&](const TIntDxfEntity& A, const TIntDxfEntity& B) {
        const kf::TPunkt2 t1 = BogenTangente(A, true), t2 = BogenTangente(B, false);
        return seite * (t1.X * t2.Y - t1.Y * t2.X) > 1e-6L;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!geschlossen && (i == 0 || i + 1 == n))
            continue;
        const TIntDxfEntity& mitte = *teil[i];
        const TIntDxfEntity& vor = *teil[(i + n - 1) % n];
        const TIntDxfEntity& nach = *teil[(i + 1) % n];
        if (mitte.Art == drawing::entity_art::Linie &&
            kf::Distanz(kf::StartPunkt(mitte), kf::EndPunkt(mitte)) < 2 * Radius - 0.001L && zumWerkzeug(vor, mitte) &&
            zumWerkzeug(mitte, nach))
            enge.push_back(index[i]);
    }
    return enge;
}

} // namespace veltocam::toolpath

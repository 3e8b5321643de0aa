/*
 * Builds the tool path of one contour from copies of its elements, with lead-in elements before
 * and lead-out elements after them when the contour type is G41 or G42. The first and last copy
 * each give a frame of point, tangent and side normal in which the lead lines and arcs are placed.
 * In TEinschwenkWerte, R, A and W shape the arcs, while R, X and Y fix the outer end of the
 * straight line beside them. Elements are appended in order of travel. Drilling contours get no
 * leads; their elements become full circles.
 */
#include "toolpath/lead_moves.h"

#include <cstdlib>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "toolpath/element_points.h"

namespace veltocam::toolpath {

using namespace drawing;
using detail::TPunkt2;

namespace lead_move_detail {

// A point of the contour with its tangent direction t and the direction n towards the
// compensation side (degrees).
struct TKonturRahmen {
    TPunkt2 P;
    Extended T = 0;
    Extended N = 0;
};

// Plus 90 degrees is the left side of the travel direction, minus 90 the right. Contour types
// other than G42 count as left.
Extended NormaleZurSeite(Extended Tangente, KonturType Kontur)
{
    return NormiereWinkel(Kontur == kontur_type::G42 ? Tangente - 90 : Tangente + 90);
}

// For an arc WinkelStart is the angle seen from the centre, so the tangent is a quarter turn from
// it: at 180 degrees a clockwise arc heads to 90, a counter-clockwise one to 270. For a line the
// angle already is the direction of travel.
TKonturRahmen RahmenAmStart(const TIntDxfEntity& E, KonturType Kontur)
{
    TKonturRahmen r;
    r.P = detail::StartPunkt(E);
    const Extended w = detail::WinkelStart(E);
    if (detail::IstBogenOderKreis(E))
        r.T = NormiereWinkel(E.Richtung == richtung::Uhrzeiger ? w - 90 : w + 90);
    else
        r.T = w;
    r.N = NormaleZurSeite(r.T, Kontur);
    return r;
}

TKonturRahmen RahmenAmEnde(const TIntDxfEntity& E, KonturType Kontur)
{
    TKonturRahmen r;
    r.P = detail::EndPunkt(E);
    if (detail::IstBogenOderKreis(E)) {
        const Extended w = detail::WinkelEnde(E);
        r.T = NormiereWinkel(E.Richtung == richtung::Uhrzeiger ? w - 90 : w + 90);
    } else {
        r.T = detail::WinkelStart(E); // a line's direction of travel
    }
    r.N = NormaleZurSeite(r.T, Kontur);
    return r;
}

// P + d1 in direction w1 + d2 in direction w2 (negative distances go the other way).
TPunkt2 Versetzt(const TPunkt2& P, Extended W1, Extended D1, Extended W2 = 0, Extended D2 = 0)
{
    return detail::Polar(detail::Polar(P, W1, D1), W2, D2);
}

// A lead element made from a contour element: its own record with new geometry.
std::unique_ptr<TIntDxfEntity> Fuehrungselement(const TIntDxfEntity& Vorlage, std::uint8_t Art, std::uint8_t Bit)
{
    auto e = KopiereDxfEntity(Vorlage);
    e->Art = Art;
    e->EinstiegTyp = 1;
    e->Marke = std::abs(e->Marke);
    e->Flags |= Bit;
    e->P1.Z = 0;
    // In an arc record P2.Z holds the end angle, so clearing it there would destroy the sweep; the
    // arc's end height is EndZ.
    if (Art == entity_art::Linie)
        e->P2.Z = 0;
    else
        e->EndZ = 0;
    return e;
}

std::unique_ptr<TIntDxfEntity> FuehrungsLinie(const TIntDxfEntity& Vorlage, std::uint8_t Bit, const TPunkt2& Von,
                                              const TPunkt2& Nach, CNCEntityType Typ)
{
    auto e = Fuehrungselement(Vorlage, entity_art::Linie, Bit);
    e->P1.X = Von.X;
    e->P1.Y = Von.Y;
    e->P2.X = Nach.X;
    e->P2.Y = Nach.Y;
    e->Richtung = richtung::Vorwaerts;
    e->Typ = Typ;
    return e;
}

std::unique_ptr<TIntDxfEntity> FuehrungsBogen(const TIntDxfEntity& Vorlage, std::uint8_t Bit, const TPunkt2& Mitte,
                                              Extended Radius, Extended Start, Extended Ende, CNCEntityType Typ,
                                              std::uint8_t Richtung)
{
    auto e = Fuehrungselement(Vorlage, entity_art::Bogen, Bit);
    e->P1.X = Mitte.X;
    e->P1.Y = Mitte.Y;
    e->P2.X = Radius;
    e->P2.Y = Start;
    e->P2.Z = Ende;
    e->Typ = Typ;
    e->Richtung = Richtung;
    return e;
}

// A sweep this small would store equal angles, which read as a full circle: no lead arc then.
bool HatBogen(const TEinschwenkWerte& Werte)
{
    return Werte.W > 0.0001L;
}

// The lead arc at a contour point: centre R + A towards the compensation side, sweep W, meeting
// the contour tangentially. Fern is its other end (the contour point itself without an arc).
struct TFuehrungsBogen {
    TPunkt2 Mitte;
    Extended Radius = 0;
    Extended Start = 0;
    Extended Ende = 0;
    TPunkt2 Fern;
};

TFuehrungsBogen FuehrungsBogenAn(const TKonturRahmen& K, const TEinschwenkWerte& W, bool G42, bool Einschwenken)
{
    TFuehrungsBogen b;
    b.Radius = W.R + W.A;
    b.Mitte = Versetzt(K.P, K.N, b.Radius);
    const Extended a = NormiereWinkel(K.N + 180); // from the centre to the contour point
    // Example for G41 with tangent 0, contour point (0, 0), R 5, A 3 and W 90: the centre is (0,
    // 8) and a is 270. The lead-in spans 180 to 270 and starts at (-8, 8); the lead-out spans 270
    // to 360 and ends at (8, 8). G42 runs clockwise, which swaps the two cases.
    const bool davor = Einschwenken != G42;      // the arc lies before a in counter-clockwise order
    b.Start = davor ? WinkelDifferenz(a, W.W) : a;
    b.Ende = davor ? a : WinkelSumme(a, W.W);
    b.Fern = HatBogen(W) ? detail::Polar(b.Mitte, davor ? b.Start : b.Ende, b.Radius) : K.P;
    return b;
}

void Einschwenken(EntryListCNC& Liste, KonturType Kontur, std::uint8_t Verfahren, const TIntDxfEntity& Erstes,
                  const TEinschwenkWerte& W)
{
    const TKonturRahmen s = RahmenAmStart(Erstes, Kontur);
    const std::uint8_t bit = entity_flags::Einstieg;
    const bool g42 = Kontur == kontur_type::G42;
    const CNCEntityType tangente = g42 ? cnc_entity_type::LinieG42 : cnc_entity_type::LinieG41;
    switch (Verfahren) {
    case einschwenk::GeradeBogen:
    case einschwenk::GeradeBogenEng:
    case einschwenk::NurBogen: {
        const TFuehrungsBogen b = FuehrungsBogenAn(s, W, g42, true);
        if (Verfahren != einschwenk::NurBogen) {
            // The line starts R + X to the side of the contour point and Y back against the
            // tangent. Without an arc Fern is the contour point, so the line still joins the
            // contour.
            const TPunkt2 pl = Versetzt(s.P, s.N, W.R + W.X, s.T, -W.Y);
            Liste.push_back(FuehrungsLinie(Erstes, bit, pl, b.Fern, cnc_entity_type::LinieG40));
        }
        if (HatBogen(W))
            Liste.push_back(FuehrungsBogen(Erstes, bit, b.Mitte, b.Radius, b.Start, b.Ende,
                                           GetEinschwenkBogenTyp(Verfahren, Kontur),
                                           GetEinschwenkBogenRichtung(Verfahren, Kontur)));
        break;
    }
    case einschwenk::Gerade:
        Liste.push_back(FuehrungsLinie(Erstes, bit, Versetzt(s.P, s.N, W.R + W.A), s.P, cnc_entity_type::LinieG40));
        break;
    case einschwenk::GeradeTangential: {
        // Both lines lie on the tangent extended backwards. With R 5 and A 3 the first runs from
        // 11 to 3 before the contour without compensation, and the second covers the last 3 with
        // it.
        const TPunkt2 vorA = Versetzt(s.P, s.T, -W.A);
        Liste.push_back(FuehrungsLinie(Erstes, bit, Versetzt(s.P, s.T, -(W.R + 2 * W.A)), vorA,
                                       cnc_entity_type::LinieG40));
        Liste.push_back(FuehrungsLinie(Erstes, bit, vorA, s.P, tangente));
        break;
    }
    default:
        break;
    }
}

// Mirrors Einschwenken at the end of Letztes: the arc comes before the line, and distances along
// the tangent are positive because the tool moves on.
void Ausschwenken(EntryListCNC& Liste, KonturType Kontur, std::uint8_t Verfahren, const TIntDxfEntity& Letztes,
                  const TEinschwenkWerte& W)
{
    const TKonturRahmen e = RahmenAmEnde(Letztes, Kontur);
    const std::uint8_t bit = entity_flags::Ausstieg;
    const bool g42 = Kontur == kontur_type::G42;
    const CNCEntityType tangente = g42 ? cnc_entity_type::LinieG42 : cnc_entity_type::LinieG41;
    switch (Verfahren) {
    case einschwenk::GeradeBogen:
    case einschwenk::GeradeBogenEng:
    case einschwenk::NurBogen: {
        const TFuehrungsBogen b = FuehrungsBogenAn(e, W, g42, false);
        if (HatBogen(W))
            Liste.push_back(FuehrungsBogen(Letztes, bit, b.Mitte, b.Radius, b.Start, b.Ende,
                                           GetEinschwenkBogenTyp(Verfahren, Kontur),
                                           GetEinschwenkBogenRichtung(Verfahren, Kontur)));
        if (Verfahren != einschwenk::NurBogen) {
            const TPunkt2 pe = Versetzt(e.P, e.N, W.R + W.X, e.T, W.Y);
            Liste.push_back(FuehrungsLinie(Letztes, bit, b.Fern, pe, cnc_entity_type::LinieG40));
        }
        break;
    }
    case einschwenk::Gerade:
        Liste.push_back(FuehrungsLinie(Letztes, bit, e.P, Versetzt(e.P, e.N, W.R + W.A), cnc_entity_type::LinieG40));
        break;
    case einschwenk::GeradeTangential: {
        const TPunkt2 nachA = Versetzt(e.P, e.T, W.A);
        Liste.push_back(FuehrungsLinie(Letztes, bit, e.P, nachA, tangente));
        Liste.push_back(FuehrungsLinie(Letztes, bit, nachA, Versetzt(e.P, e.T, W.R + 2 * W.A),
                                       cnc_entity_type::LinieG40));
        break;
    }
    default:
        break;
    }
}

// Splits the first element in the middle of its traversal: Zweite runs from the middle to the
// end, Erste from the start to the middle.
void TeileInDerMitte(const TIntDxfEntity& E, std::unique_ptr<TIntDxfEntity>& Erste,
                     std::unique_ptr<TIntDxfEntity>& Zweite)
{
    TPunkt2 m;
    if (detail::IstBogenOderKreis(E)) {
        Extended s = 0, ende = 0;
        OrdneBogenWinkel(E.P2.Y, E.P2.Z, s, ende);
        // The middle is taken from the ordered pair, since averaging raw angles fails for an arc
        // across zero: 350 and 10 would average to 180, opposite the arc.
        m = detail::Polar(detail::Mitte(E), s + (ende - s) / 2, E.P2.X);
    } else {
        const TPunkt2 a = detail::StartPunkt(E);
        const TPunkt2 b = detail::EndPunkt(E);
        m = {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
    }
    TeileEntity(E, Erste, Zweite, m.X, m.Y, 0);
}

} // namespace lead_move_detail

// With NurBogen the arc itself is typed G40; the other two arc methods have compensation on during
// the arc.
CNCEntityType GetEinschwenkBogenTyp(std::uint8_t Verfahren, KonturType Kontur)
{
    const bool g42 = Kontur == kontur_type::G42;
    switch (Verfahren) {
    case einschwenk::GeradeBogen:
    case einschwenk::GeradeBogenEng:
        return g42 ? cnc_entity_type::BogenG2G42 : cnc_entity_type::BogenG3G41;
    case einschwenk::NurBogen:
        return g42 ? cnc_entity_type::BogenG2G40 : cnc_entity_type::BogenG3G40;
    case einschwenk::Gerade:
    case einschwenk::GeradeTangential:
        return cnc_entity_type::LinieG40;
    default:
        return 0;
    }
}

// For arcs the direction must fit the angles from FuehrungsBogenAn, which place a G41 lead-in
// before the contour point in counter-clockwise order and a G42 one after it. Changing one without
// the other would lead the arc away from the contour.
std::uint8_t GetEinschwenkBogenRichtung(std::uint8_t Verfahren, KonturType Kontur)
{
    const bool g42 = Kontur == kontur_type::G42;
    switch (Verfahren) {
    case einschwenk::GeradeBogen:
    case einschwenk::GeradeBogenEng:
    case einschwenk::NurBogen:
        return g42 ? richtung::Uhrzeiger : richtung::Gegenuhrzeiger;
    case einschwenk::Gerade:
    case einschwenk::GeradeTangential:
        return g42 ? richtung::Rueckwaerts : richtung::Vorwaerts;
    default:
        return 0;
    }
}

// The two ends get shifts of equal size and opposite sign: with R 5, 5 at the start and -5 at the
// end, or the reverse when Absteigend is set. Elements other than lines, arcs and circles stay
// unchanged.
void VerschiebeSchraegEntity(TIntDxfEntity& E, const TEinschwenkWerte& Werte)
{
    if (!Werte.Schraeg)
        return;
    const bool linie = E.Art == entity_art::Linie;
    if (!linie && !detail::IstBogenOderKreis(E))
        return;
    const Extended amStart = Werte.Absteigend ? -Werte.R : Werte.R;
    const Extended amEnde = -amStart;
    TPunkt2 a = detail::StartPunkt(E);
    TPunkt2 b = detail::EndPunkt(E);
    if (linie)
        VerlaengereStrecke(a.X, a.Y, b.X, b.Y, amStart, amEnde);
    else
        VerschiebeBogenEnden(a.X, a.Y, b.X, b.Y, amStart, amEnde, E.P1.X, E.P1.Y, E.P2.X);
    SetzeEntityStartPunkt(E, a.X, a.Y);
    SetzeEntityEndPunkt(E, b.X, b.Y);
}

void MacheBohrKreise(EntryListCNC* Liste, Extended R)
{
    if (Liste == nullptr)
        return;
    for (auto& e : *Liste) {
        if (!e || e->Art == entity_art::Text)
            continue;
        // The start in travel direction is resolved before P1 is overwritten with it as the
        // circle's centre. Arcs and circles already have their centre in P1.
        if (e->Art == entity_art::Linie) {
            const TPunkt2 s = detail::StartPunkt(*e);
            e->P1.X = s.X;
            e->P1.Y = s.Y;
            e->P1.Z = 0;
            e->EndZ = 0;
        }
        e->Art = entity_art::Kreis;
        e->P2.X = R;
        e->P2.Y = 0;
        e->P2.Z = 360;
    }
}

// Appends to Ziel and creates it when absent; an empty work list returns before that, and a method
// above NurBogen adds nothing. For a drilling contour the last step turns the whole list into
// circles, including entries that Ziel held before the call.
void ErstelleEinAusschwenkEntryList(std::unique_ptr<EntryListCNC>& Ziel, KonturType Kontur, std::uint8_t Verfahren,
                                    const TEntityListe& Arbeitsliste, const TEinschwenkWerte& Werte)
{
    using namespace lead_move_detail;
    if (Arbeitsliste.empty())
        return;
    if (Verfahren <= einschwenk::NurBogen) {
        if (!Ziel)
            Ziel = std::make_unique<EntryListCNC>();
        EntryListCNC& liste = *Ziel;
        auto erstes = KopiereDxfEntity(*Arbeitsliste.front());
        // Serves only as geometry for the lead-out; with two or more elements the list gets its
        // own copy of the last one from weitere, which is shifted only with SchraegG40.
        auto letztes = KopiereDxfEntity(*Arbeitsliste.back());
        VerschiebeSchraegEntity(*erstes, Werte);
        VerschiebeSchraegEntity(*letztes, Werte);
        auto weitere = [&] {
            for (std::size_t i = 1; i < Arbeitsliste.size(); ++i) {
                auto kopie = KopiereDxfEntity(*Arbeitsliste[i]);
                if (Werte.SchraegG40)
                    VerschiebeSchraegEntity(*kopie, Werte);
                liste.push_back(std::move(kopie));
            }
        };
        if (Kontur != kontur_type::G41 && Kontur != kontur_type::G42) {
            liste.push_back(std::move(erstes));
            weitere();
        } else {
            // EinstiegTyp 2 puts the entry in the middle of the first element: A, B, C become
            // second half of A, B, C, first half of A, and the lead-out leaves from that middle.
            // The contour must be closed for this order to connect.
            std::unique_ptr<TIntDxfEntity> ersteHaelfte;
            if (erstes->EinstiegTyp == 2) {
                std::unique_ptr<TIntDxfEntity> zweiteHaelfte;
                TeileInDerMitte(*erstes, ersteHaelfte, zweiteHaelfte);
                erstes = std::move(zweiteHaelfte);
                ersteHaelfte->Marke = std::abs(ersteHaelfte->Marke); // the chain starts at the middle
            }
            Einschwenken(liste, Kontur, Verfahren, *erstes, Werte);
            liste.push_back(std::move(erstes));
            weitere();
            const TIntDxfEntity* ende = letztes.get();
            if (ersteHaelfte) {
                liste.push_back(std::move(ersteHaelfte));
                // Points to the element itself, which stays in place on the heap while
                // Ausschwenken appends to the list.
                ende = liste.back().get();
            }
            Ausschwenken(liste, Kontur, Verfahren, *ende, Werte);
        }
    }
    if (Kontur == kontur_type::Bohren)
        MacheBohrKreise(Ziel.get(), Werte.R);
}

} // namespace veltocam::toolpath

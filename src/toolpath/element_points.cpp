#include "toolpath/element_points.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

namespace veltocam::toolpath::detail {

using namespace drawing;

namespace element_punkte {

// The point at a distance in a direction given in degrees. The angle is first brought exactly to
// within 45 degrees of a quarter turn (the remainder of a division by 90 is exact): the
// library's sine of a long double reduces larger arguments by a slow general method. Quarter
// turns give exact axis directions.
TPunkt2 PolarGradRechnen(const TPunkt2& C, Extended Winkel, Extended Laenge);

// The ends of the same arcs are asked for again and again while contours are scanned: the last
// points are kept in a small table by the exact bits of their arguments (equal bits give the
// equal point).
struct TPolarSchluessel {
    std::uint64_t Bits[4];
    std::uint16_t Rest[4];
};

struct TPolarEintrag {
    TPolarSchluessel S{};
    TPunkt2 P;
    bool Belegt = false;
};

void PolarBits(Extended V, std::uint64_t& Bits, std::uint16_t& Rest)
{
    // The value's bytes beyond 80 bits are padding: only the first ten are compared.
    unsigned char b[sizeof(Extended)] = {};
    std::memcpy(b, &V, sizeof V);
    std::memcpy(&Bits, b, 8);
    Rest = static_cast<std::uint16_t>(b[8] | (sizeof(Extended) > 9 ? b[9] << 8 : 0));
}

TPunkt2 PolarGrad(const TPunkt2& C, Extended Winkel, Extended Laenge)
{
    constexpr std::size_t Groesse = 256;
    thread_local std::array<TPolarEintrag, Groesse> tafel;
    TPolarSchluessel s;
    PolarBits(C.X, s.Bits[0], s.Rest[0]);
    PolarBits(C.Y, s.Bits[1], s.Rest[1]);
    PolarBits(Winkel, s.Bits[2], s.Rest[2]);
    PolarBits(Laenge, s.Bits[3], s.Rest[3]);
    // Round values keep their bits at the top of the mantissa: every bit is mixed into the slot.
    const auto misch = [](std::uint64_t X) {
        X ^= X >> 33;
        X *= 0xFF51AFD7ED558CCDull;
        X ^= X >> 33;
        X *= 0xC4CEB9FE1A85EC53ull;
        return X ^ (X >> 33);
    };
    const std::uint64_t rest = s.Rest[0] | (std::uint64_t(s.Rest[1]) << 16) | (std::uint64_t(s.Rest[2]) << 32) |
                               (std::uint64_t(s.Rest[3]) << 48);
    const auto drehe = [](std::uint64_t X, int N) { return (X << N) | (X >> (64 - N)); };
    const std::uint64_t h =
        misch(s.Bits[0] ^ drehe(s.Bits[1], 17) ^ drehe(s.Bits[2], 31) ^ drehe(s.Bits[3], 47) ^ drehe(rest, 7));
    TPolarEintrag& e = tafel[static_cast<std::size_t>(h & (Groesse - 1))];
    if (e.Belegt && std::memcmp(e.S.Bits, s.Bits, sizeof s.Bits) == 0 && std::memcmp(e.S.Rest, s.Rest, sizeof s.Rest) == 0)
        return e.P;
    const TPunkt2 p = PolarGradRechnen(C, Winkel, Laenge);
    e.S = s;
    e.P = p;
    e.Belegt = true;
    return p;
}

TPunkt2 PolarGradRechnen(const TPunkt2& C, Extended Winkel, Extended Laenge)
{
    if (!(std::abs(Winkel) < 1e15L)) {
        TPunkt2 p;
        PolarPunkt(Winkel, Laenge, C.X, C.Y, p.X, p.Y);
        return p;
    }
    // Rounded by a conversion (the library's rounding of a long double is slow, too).
    const long long k = static_cast<long long>(Winkel / 90 + (Winkel >= 0 ? 0.5L : -0.5L));
    const Extended w = (Winkel - 90 * static_cast<Extended>(k)) * (std::numbers::pi_v<Extended> / 180);
    const Extended c = std::cos(w), sn = std::sin(w);
    Extended x = 0, y = 0;
    switch (k & 3) {
    case 0:
        x = c;
        y = sn;
        break;
    case 1:
        x = -sn;
        y = c;
        break;
    case 2:
        x = -c;
        y = -sn;
        break;
    default:
        x = sn;
        y = -c;
        break;
    }
    return {C.X + Laenge * x, C.Y + Laenge * y};
}

// The start (Start set) or end point of an element in traversal order.
TPunkt2 ElementEnde(const TIntDxfEntity& E, bool Start)
{
    if ((E.Art == entity_art::Kreis || E.Art == entity_art::Bogen) && E.Typ != cnc_entity_type::Bohrung) {
        const bool gegenUhr = E.Richtung == richtung::Gegenuhrzeiger;
        return PolarGrad({E.P1.X, E.P1.Y}, gegenUhr == Start ? E.P2.Y : E.P2.Z, E.P2.X);
    }
    TPunkt2 p;
    if (Start)
        EntityStartPunkt(E, p.X, p.Y);
    else
        EntityEndPunkt(E, p.X, p.Y);
    return p;
}

} // namespace element_punkte

using element_punkte::ElementEnde;
using element_punkte::PolarGrad;

TPunkt2 StartPunkt(const TIntDxfEntity& E)
{
    return ElementEnde(E, true);
}

TPunkt2 EndPunkt(const TIntDxfEntity& E)
{
    return ElementEnde(E, false);
}

TPunkt2 MittelPunkt(const TIntDxfEntity& E)
{
    TPunkt2 p;
    EntityMittelPunkt(E, p.X, p.Y);
    return p;
}

Extended WinkelStart(const TIntDxfEntity& E)
{
    Extended w = 0;
    EntityWinkelStart(E, w);
    return w;
}

Extended WinkelEnde(const TIntDxfEntity& E)
{
    Extended w = 0;
    EntityWinkelEnde(E, w);
    return w;
}

Extended Distanz(const TPunkt2& A, const TPunkt2& B)
{
    return Abstand(A.X, A.Y, B.X, B.Y);
}

bool Gleich(const TPunkt2& A, const TPunkt2& B, Extended Toleranz)
{
    return PunktGleich(A.X, A.Y, B.X, B.Y, Toleranz);
}

TPunkt2 Polar(const TPunkt2& C, Extended Winkel, Extended Laenge)
{
    return PolarGrad(C, Winkel, Laenge);
}

Extended Richtung(const TPunkt2& Nach, const TPunkt2& Von)
{
    return RichtungsWinkel(Nach.X, Nach.Y, Von.X, Von.Y);
}

TPunkt2 Mitte(const TIntDxfEntity& E)
{
    return {E.P1.X, E.P1.Y};
}

bool IstBogenOderKreis(const TIntDxfEntity& E)
{
    return E.Art == entity_art::Kreis || E.Art == entity_art::Bogen;
}

long SchrittZahl(Extended Laenge, Extended Schritt, long Hoechstens)
{
    const Extended n = std::ceil(Laenge / Schritt);
    if (!(n < static_cast<Extended>(Hoechstens)))
        return Hoechstens;
    return n < 1 ? 1 : static_cast<long>(n);
}

} // namespace veltocam::toolpath::detail

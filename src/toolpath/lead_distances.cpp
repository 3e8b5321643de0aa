/*
 * Turns percentages of the tool diameter D, or a fixed length for method 2, into the lead
 * distances and the helix plunge radius of one tool. The straight distances and the maximum build
 * on the arc distance, and a helix plunge sets a lower limit where the lead has to clear it.
 * Results depend on the arguments alone, so calls need no order. A helix plunge is tested before
 * the Hurco control and wins over it.
 */
#include "toolpath/lead_distances.h"

#include <algorithm>
#include <cmath>

#include "drawing/geometry_points.h"

namespace veltocam::toolpath {

namespace lead_distance_detail {

bool IstHelixEintauchen(std::uint8_t Eintauchen)
{
    return Eintauchen == 3 || Eintauchen == 4;
}

bool IstHurco(const TKonturEinstellungen& Einstellungen)
{
    return Einstellungen.ComboBoxBMFunktionen == MaschinenFunktionHurcoHD3;
}

// The helix radius plus the clearance that a straight lead-in keeps from it.
Extended HelixAbstand(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren, Extended D,
                      double HelixProzent)
{
    // Contour type 1 is passed so that the zero for type 3 cannot apply here. D 10 with 40 percent
    // gives 4 plus the clearance, 4.2; method 3 gives just 0.2.
    return GetEintauchRadiusHelix(Einstellungen, Verfahren, 1, HelixProzent, D) + 0.2L;
}

} // namespace lead_distance_detail

Extended GetEintauchRadiusHelix(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren,
                                std::uint8_t KonturTyp, double HelixProzent, Extended D)
{
    if (Verfahren == 3 || KonturTyp == 3)
        return 0;
    const Extended p = HelixProzent > 0.001 ? static_cast<Extended>(HelixProzent) : Einstellungen.ZEditBEinHelix;
    return D * p / 100;
}

Extended GetEinschwenkabstandBogen(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren,
                                   std::uint8_t Eintauchen, Extended D, double HelixProzent)
{
    using namespace lead_distance_detail;
    // Method 2 takes its length directly; the others scale with the tool, so 30 percent of D 10
    // gives 3. For method 1 with a helix of radius 4 this is then raised to 4.2.
    Extended a = Verfahren == 2 ? Einstellungen.ZEditBEinAbREngMM : Einstellungen.ZEditBEinAbR * D / 100;
    if (Verfahren == 1 && IstHelixEintauchen(Eintauchen))
        a = std::max(a, HelixAbstand(Einstellungen, Verfahren, D, HelixProzent));
    else if (IstHurco(Einstellungen) && Verfahren == 1)
        a = 0;
    return a;
}

Extended GetEinschwenkabstandGeradeX(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren,
                                     std::uint8_t Eintauchen, Extended D, double HelixProzent)
{
    using namespace lead_distance_detail;
    Extended x = Verfahren == 2 ? Einstellungen.ZEditBEinAbREngMM : Einstellungen.ZEditBEinAbX * D / 100;
    if (IstHelixEintauchen(Eintauchen)) {
        x = std::max(x, HelixAbstand(Einstellungen, Verfahren, D, HelixProzent));
    } else if (IstHurco(Einstellungen)) {
        if (Verfahren == 1 || Verfahren == 4) {
            x = 0;
        } else {
            const Extended a = GetEinschwenkabstandBogen(Einstellungen, Verfahren, Eintauchen, D, HelixProzent);
            // Offset of an arc's far end from its tangent point, the other component being A * sin
            // in GetEinschwenkabstandGeradeY. A 5 and 60 degrees give 2.5 here and 4.33 there, so
            // both must use the same arc distance and angle.
            x = a * (1 - std::cos(drawing::GradZuBogenmass(Einstellungen.ZEditBWinkelBogenEinAus)));
        }
    }
    return x;
}

Extended GetEinschwenkabstandGeradeY(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren,
                                     std::uint8_t Eintauchen, Extended D, double HelixProzent)
{
    using namespace lead_distance_detail;
    Extended y = Verfahren == 2 ? 0 : Einstellungen.ZEditBEinAbY * D / 100;
    if (IstHelixEintauchen(Eintauchen)) {
        y = 0;
    } else if (IstHurco(Einstellungen)) {
        if (Verfahren == 1 || Verfahren == 4) {
            y = 0;
        } else {
            const Extended a = GetEinschwenkabstandBogen(Einstellungen, Verfahren, Eintauchen, D, HelixProzent);
            y = a * std::sin(drawing::GradZuBogenmass(Einstellungen.ZEditBWinkelBogenEinAus));
        }
    }
    return y;
}

Extended GetEinschwenkabstandMaxAbstand(const TKonturEinstellungen& Einstellungen, std::uint8_t Verfahren,
                                        std::uint8_t Eintauchen, Extended D, double HelixProzent,
                                        std::uint8_t KonturTyp)
{
    if (KonturTyp != 1 && KonturTyp != 2)
        return 0;
    const Extended a = GetEinschwenkabstandBogen(Einstellungen, Verfahren, Eintauchen, D, HelixProzent);
    switch (Verfahren) {
    case 0:
    case 2:
        return std::max(GetEinschwenkabstandGeradeX(Einstellungen, Verfahren, Eintauchen, D, HelixProzent), a);
    case 1:
    case 4:
        return a;
    default:
        // Method 3 ends here too: its lead lines lie on the contour's tangent, not beside it.
        return 0;
    }
}

bool WerkzeugBenutzt(const drawing::TEbeneData& Ebene, int Werkzeug)
{
    // Werkzeug indexes both arrays directly, so it must be a valid slot.
    return Ebene.WerkzeugAktiv[Werkzeug] != 0 && !Ebene.Werkzeug[Werkzeug].empty();
}

bool SchruppwerkzeugSchneidet(const drawing::TEbeneData& Ebene)
{
    return WerkzeugBenutzt(Ebene, drawing::werkzeug_index::Schruppen) && Ebene.Zustellungen[0] != 0;
}

} // namespace veltocam::toolpath

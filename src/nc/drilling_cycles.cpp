/*
 * Fills the cycle table with fixed words and supplies the matching combo-box texts; table entries
 * and names share the same index, so both must keep the same order.
 */
#include "nc/drilling_cycles.h"

namespace veltocam::nc {

void SetzeZyklusDataArray(TZyklusTabelle& ZyklusData, int MaschinenFunktion)
{
    const auto zyklus = [](const char* Wort, const char* D, const char* U, const char* F, std::uint8_t Vorschub) {
        return TZyklusData{Wort, "G79", "Z", "V", "W", D, U, F, Vorschub, 0, 1};
    };
    ZyklusData[0] = TZyklusData{};
    // Assigning the whole record also clears the D and U letters left by an earlier call for Hurco
    // HD3.
    ZyklusData[1] = zyklus("G81", "", "", "", 1);
    if (MaschinenFunktion == MaschinenFunktionHurcoHD3) {
        ZyklusData[1].AdresseD = "D";
        ZyklusData[1].AdresseU = "U";
    }
    ZyklusData[2] = zyklus("G83", "D", "U", "", 1);
    // The two threading cycles, G84 and G74, carry the F address and have MitVorschub at 0; the
    // others are the reverse.
    ZyklusData[3] = zyklus("G84", "", "", "F", 0);
    ZyklusData[4] = zyklus("G74", "", "", "F", 0);
    ZyklusData[5] = zyklus("G85", "", "", "", 1);
    ZyklusData[6] = zyklus("G86", "", "", "", 1);
}

const std::vector<std::string>& ZyklusNamenDeutsch()
{
    static const std::vector<std::string> namen = {
        "G01 Bohrzyklus Intern",           "G81 Bohrzyklus",
        "G83 Tieflochbohrzyklus",          "G84 Gewindeschneidzyklus rechts",
        "G74 Gewindeschneidzyklus links",  "G85 Reibezyklus",
        "G86 Ausdrehzyklus"};
    return namen;
}

std::string GetZyklusNameText(const std::vector<std::string>& Eintraege, int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Eintraege.size()))
        return {};
    const std::string& e = Eintraege[static_cast<std::size_t>(Index)];
    const std::size_t p = e.find(' ');
    // "G81 Bohrzyklus" gives " Bohrzyklus", with the leading blank kept.
    return p == std::string::npos ? e : e.substr(p);
}

} // namespace veltocam::nc

/*
 * Writes the plunge into the material for one contour pass and gives contour elements the Z
 * heights that let a path descend or climb by itself. AddEintauchverfahren settles on a plunge
 * code and prints the matching NC lines. It keeps the current depth and the last written words in
 * Z, so the order of output and state updates matters. For the two contour helix codes it only
 * positions the tool, because the slope lies in the elements. That slope comes from
 * ErstelleHelixKonturZTiefe, which turns one flat contour into a stack of ramped turns; the pocket
 * and island variant applies it to each connected chain.
 */
#include <algorithm>
#include <cfenv>
#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "nc/writer/block_run.h"
#include "platform/utilities.h"
#include "toolpath/control_check.h"
#include "toolpath/lead_distances.h"

namespace veltocam::nc {

// The position in this table is the plunge code, 0 to 6. The comment and key tables below follow
// the same order, so a new code needs an entry at the same index in all three.
const std::array<const char*, 7>& EintauchverfahrenTexte()
{
    // The literals are split after \xFC because a hex escape takes in every hex digit that
    // follows, and the "c" of "ckzug" is one.
    static const std::array<const char*, 7> t{
        "Direkt auf Ende Z", "R\xFC" "ckzug auf Sichere Z", "R\xFC" "ckzug auf Start Z", "G2 Helix (Zirkular) auf Ende Z",
        "G3 Helix (Zirkular) auf Ende Z", "Helix-Kontur mit Zustelltiefe, m End", "Helix-Kontur mit Zustelltiefe, o End"};
    return t;
}

const std::array<const char*, 7>& EintauchverfahrenKommentare()
{
    static const std::array<const char*, 7> t{
        "Direkt auf Ende Z", "R\xFC" "ckzug auf Sichere Z", "R\xFC" "ckzug auf Start Z", "Helix auf Ende Z",
        "Helix auf Ende Z", "Helix-Kontur mit End", "Helix-Kontur ohne End"};
    return t;
}

const std::array<const char*, 7>& EintauchverfahrenSchluessel()
{
    static const std::array<const char*, 7> t{"EndeZ", "SicherZ", "StartZ", "G2Helix", "G3Helix", "KHelixME", "KHelixOE"};
    return t;
}

const std::array<const char*, 6>& EinschwenkverfahrenSchluessel()
{
    static const std::array<const char*, 6> t{"GB", "G", "GBE", "GT", "B", "K"};
    return t;
}

const std::array<const char*, 4>& KonturTypSchluessel()
{
    static const std::array<const char*, 4> t{"G40", "G41", "G42", "G1B"};
    return t;
}

// Turns a depth divided by a step size into a whole number of steps from 1 to 99999, so callers
// can divide by the result.
int EintauchSchritte(Extended Quotient)
{
    // A tiny or broken step from a damaged file gives a bounded number of steps.
    constexpr Extended Hoechstens = 99999;
    // Infinity, NaN and huge values must be caught before the cast to int, which is undefined for
    // them.
    if (!std::isfinite(static_cast<double>(Quotient)) || std::fabs(Quotient) > Hoechstens)
        return static_cast<int>(Hoechstens);
    // Rounding to hundredths first makes near halves exact halves, which then go to the even
    // number: 2.504 becomes 2.5 and gives 2, while 3.5 gives 4.
    const Extended zwei = std::round(Quotient * 100) / 100;
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // restored for the other calculations on the thread.
    const int alt = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const Extended ganz = std::nearbyint(zwei);
    std::fesetround(alt);
    // A small quotient such as 0.3 rounds to 0 and still has to give one step.
    return std::max(1, static_cast<int>(std::fabs(ganz)));
}

// Works in three stages: choose the code m, replace it by 0 where it cannot be used, then write
// the moves for it between two comment lines. Z heights formatted here with F include OffsetZ,
// whereas heights handed to ZSatz do not.
void TNCSchreiber::AddEintauchverfahren()
{
    if (NurXY())
        return;
    const TNCWorte& w = NC.NCWorte;
    const TSelectListData& sel = *Z.Selektion;
    const TKonturAufruf& A = L->A;
    const std::string& s_ = w.Trennzeichen;
    const std::string f = w.F.empty() ? "" : s_ + w.F + Z.EintauchVorschub;
    const std::string fm = w.F.empty() ? "" : s_ + w.F + Z.FraesVorschub;

    // Drilling and contours without plunge permission keep code 0, the direct plunge, unless the
    // level is a helix contour, which takes its selected code in any case.
    int m = 0;
    if ((A.KonturTyp != drawing::kontur_type::Bohren && A.EintauchenErlaubt) || L->HelixKontur)
        m = sel.Eintauchen;
    // m later indexes a table of seven texts, so larger codes have to be replaced before that.
    if (m > 6) {
        // Only a damaged file brings such a code: plunge directly instead of cutting at
        // whatever height the tool stands.
        if (!L->EintauchCodeGewarnt) {
            L->EintauchCodeGewarnt = true;
            Warnung(A.WerkzeugText +
                    toolpath::FormatiereText(Sprache(1206, ", Ebene %s die Kontur Nr. %s"),
                                             {std::to_string(A.EbeneNr), std::to_string(A.SelektionNr) + "\r\n"}) +
                    toolpath::FormatiereText(Sprache(1207, "Unbekanntes Eintauchverfahren %s!"), {std::to_string(m)}) +
                    "\r\n" + Sprache(1208, "Z-Achse wird direkt auf die Zustelltiefe gefahren!") + "\r\n");
        }
        m = 0;
    }
    Extended r = 0;
    if (m == 3 || m == 4) {
        // This block only warns, and clearing HelixWarnung keeps it to one message. Whether the
        // helix is dropped is decided by the radius below.
        if (Z.HelixWarnung && Z.ErsteKopie && A.Einschwenk == einschwenk::GeradeTangential &&
            A.KonturTyp != drawing::kontur_type::G40) {
            Warnung(A.WerkzeugText +
                    toolpath::FormatiereText(Sprache(1206, ", Ebene %s die Kontur Nr. %s"),
                                             {std::to_string(A.EbeneNr), std::to_string(A.SelektionNr) + "\r\n"}) +
                    Sprache(1209, "Eintauchverfahren \"G2/3 Helix (Zirkular) auf Ende Z\"") + "\r\n" +
                    Sprache(1210, "kann beim Einschwenkverfahren \"Gerade + Gerade - Tangential\"") + "\r\n" +
                    Sprache(1211, "nicht verwendet werden!") + "\r\n" +
                    Sprache(1208, "Z-Achse wird direkt auf die Zustelltiefe gefahren!") + "\r\n");
            Z.HelixWarnung = false;
        }
        r = toolpath::GetEintauchRadiusHelix(Kontur, A.Einschwenk, sel.Befehlstyp, sel.Helix, 2 * Z.WerkzeugRadius);
        // A helix without a usable radius would be a circle of no size, so the direct plunge takes
        // over.
        if (r < 0.001L)
            m = 0;
    }
    // m is final from here on, so a helix that fell back to 0 is announced as a direct plunge.
    Kommentar(std::string("BEGINN Eintauchverfahren  ") + EintauchverfahrenKommentare()[static_cast<std::size_t>(m)]);

    // Call this only after the moves that start from the old depth, since it overwrites AktZ.
    const auto zUpdate = [&] { Z.AktZ = (Z.Abwaerts || Z.Schraeg) ? Z.ZustellZ : Z.ZustellZ - Z.ZustellSchritt; };
    // LetztesG and LetztesZ must match the line just written, because later output compares
    // against such values to leave out repeated words.
    const auto g1Z = [&](const std::string& z, const std::string& Vorschub) {
        ZeileAus(w.SchrittVorlage + w.G1 + s_ + w.Z + z + Vorschub + w.SatzEnde);
        Z.LetztesG = w.G1;
        Z.LetztesZ = z;
    };
    const Extended oz = A.OffsetZ;

    if (m == 0) {
        ZSatz(Z.AktZ + Z.AnfahrAbstand);
        zUpdate();
        g1Z(F(Z.ZustellZ + oz), f);
        if (A.KonturTyp == drawing::kontur_type::Bohren && sel.Verweilzeit > 0.001)
            AddVerweilzeitBefehl();
    } else if (m == 1 || m == 2) {
        // Pecking splits the depth into equal strokes, so the real stroke can differ from
        // Rueckzug. From 0 to -10 with Rueckzug 4 the quotient 2.5 gives n = 2, hence strokes of 5
        // to -5 and -10.
        const Extended d = Z.AktZ - Z.ZustellZ;
        const int n = EintauchSchritte(sel.Rueckzug == 0 ? 1 : d / sel.Rueckzug);
        const Extended h = d / n;
        Extended z = Z.AktZ - h;
        // Taken before the loop because the loop lowers AktZ: code 2 returns to the same height
        // above the start after each stroke, code 1 to the safe height.
        const std::string rueck = m == 1 ? Z.SichereZ : F(Z.AktZ + Z.AnfahrAbstand + oz);
        for (int k = 1; k <= n; ++k) {
            // From the second stroke on, AktZ is the depth already reached, so the tool approaches
            // to just above the bottom of the hole and feeds from there.
            ZSatz(Z.AktZ + Z.AnfahrAbstand);
            Z.AktZ = z;
            g1Z(F(z + oz), k == 1 ? f : "");
            // No retract after the last stroke, as the tool stays at depth to cut the contour.
            if (k < n) {
                ZeileAus(w.SchrittVorlage + w.G0 + s_ + w.Z + rueck + w.SatzEnde);
                Z.LetztesG = w.G0;
                Z.LetztesZ = rueck;
            }
            // The last stroke takes ZustellZ itself instead of a sum of steps, so rounding errors
            // cannot leave it short or too deep.
            z = std::max(k + 1 == n ? Z.ZustellZ : z - h, Z.ZustellZ);
        }
        zUpdate();
    } else if (m == 3 || m == 4) {
        // Helix once goes to the end depth in the first pass. A level running upwards cuts its
        // deepest pass first, so there the first pass depth is already the deepest.
        const Extended t = Z.HelixEinmal && L->Durchgang == 1 && !Z.Schraeg && Z.Abwaerts ? Z.EndZ : Z.ZustellZ;
        const Extended d = Z.AktZ - t;
        const int n = EintauchSchritte(sel.Rueckzug == 0 ? 1 : d / sel.Rueckzug);
        const Extended a = d / n;
        // Must be fixed before zUpdate changes AktZ; later passes of a single helix still approach
        // from this height.
        const Extended oben = Z.AktZ + Z.AnfahrAbstand;
        // With a single helix, later passes skip the circles and feed straight down further below.
        if (!Z.HelixEinmal || L->Durchgang == 1 || Z.Schraeg) {
            const std::string x = F(V(L->PosX) + (m == 3 ? -r : r));
            const std::string& y = L->PosY;
            Anfahrt(x, y);
            ZSatz(oben);
            const std::string& g = m == 3 ? w.G2 : w.G3;
            const std::string ij = s_ + w.I + F(m == 3 ? r : -r) + s_ + w.J + F(0);
            Extended z = std::max(Z.AktZ - a, t);
            // One turn more than n cuts a flat circle that removes the ramp left by the last
            // descent. From 0 to -6 with Rueckzug 2, n is 3 and the turns end at -2, -4, -6 and
            // -6.
            for (int k = 1; k <= n + 1; ++k) {
                const std::string zt = F(z + oz);
                const std::string vor = k == 1 ? fm : "";
                // This output style leaves out a G word that is still in effect, so LetztesG has
                // to be updated after each turn.
                if (E.CheckBoxBOCNCC)
                    ZeileAus(RechtsGetrimmt(w.SchrittVorlage + (Z.LetztesG != g ? g + s_ : "") + w.Z + zt + ij + vor) +
                             w.SatzEnde);
                else
                    ZeileAus(w.SchrittVorlage + g + s_ + w.Z + zt + ij + vor + w.SatzEnde);
                Z.LetztesG = g;
                Z.LetztesZ = zt;
                z = std::max(k >= n ? t : z - a, t);
            }
            // The helix ends on its circle, so a straight move brings the tool to the centre,
            // where the contour begins.
            if (E.CheckBoxBOCNCC) {
                std::string s = w.SchrittVorlage;
                if (Z.LetztesG != w.G1)
                    s += w.G1 + s_;
                if (Z.LetztesX != L->PosX)
                    s += w.X + L->PosX + s_;
                if (Z.LetztesY != L->PosY)
                    s += w.Y + L->PosY;
                ZeileAus(RechtsGetrimmt(s) + w.SatzEnde);
            } else {
                ZeileAus(w.SchrittVorlage + w.G1 + s_ + w.X + L->PosX + s_ + w.Y + L->PosY + w.SatzEnde);
            }
            Z.LetztesG = w.G1;
            Z.LetztesX = L->PosX;
            Z.LetztesY = L->PosY;
        }
        zUpdate();
        // The tool rises to, or feeds to, the depth of this pass (upwards the Z update has
        // already moved AktZ one step further).
        if (Z.HelixEinmal && L->Durchgang == 1 && t != Z.ZustellZ && !Z.Schraeg)
            ZSatz(Z.ZustellZ);
        if (Z.HelixEinmal && L->Durchgang > 1 && !Z.Schraeg) {
            ZSatz(oben);
            const std::string zt = F(Z.ZustellZ + oz);
            if (E.CheckBoxBOCNCC)
                ZeileAus(w.SchrittVorlage + (Z.LetztesG != w.G1 ? w.G1 + s_ : "") + w.Z + zt + w.SatzEnde);
            else
                ZeileAus(w.SchrittVorlage + w.G1 + s_ + w.Z + zt + fm + w.SatzEnde);
            Z.LetztesG = w.G1;
            Z.LetztesZ = zt;
        }
    } else {
        // Helix contour: the path itself descends from the first element's start. On a level
        // running upwards the path climbs from the deepest point, so the rapid stops above the
        // level's top and the tool feeds down from there.
        if (Z.Abwaerts && Z.AktZ >= Z.ZustellZ + Z.AnfahrAbstand - 0.00001L) {
            ZSatz(Z.AktZ);
        } else {
            ZSatz((Z.Abwaerts ? Z.ZustellZ : std::max(Z.StartZ, Z.EndZ)) + Z.AnfahrAbstand);
            g1Z(F(Z.AktZ + oz), f);
        }
    }
    Kommentar("ENDE Eintauchverfahren");
}

// ---- Helix contours --------------------------------------------------------------------------

namespace {

// Bits in an element's Flags that mark lead-in and lead-out. Elements with neither bit form the
// contour that is ramped.
constexpr std::uint8_t FlagEinfahrt = 2, FlagAusfahrt = 4;

void SetzeZ(TIntDxfEntity& E, Extended Start, Extended Ende)
{
    drawing::SetzeEntityStartZ(E, Start);
    drawing::SetzeEntityEndZ(E, Ende);
}

} // namespace

// Gives the elements of the first turn their slope, then rebuilds the list as lead-in, n turns, an
// optional flat turn and lead-out. A list that is empty or shorter than 0.001 is left unchanged.
void TNCSchreiber::ErstelleHelixKonturZTiefe(TEntityListe& Liste, drawing::KonturType KonturTyp,
                                             const TSelectListData& Sel, const TEbeneData& Ebene, int Durchgaenge,
                                             Extended Schritt, std::uint8_t Einschwenk, std::uint8_t TaschenArt) const
{
    (void)KonturTyp;
    const bool kette = TaschenArt == 1 || TaschenArt == 2;
    Extended laenge = 0;
    drawing::ListeLaenge(&Liste, laenge, false, kette, Schritt);
    if (laenge < 0.001L || Liste.empty())
        return;
    const Extended d = std::fabs(Schritt);
    // Equal start and end heights count as downwards.
    const bool abw = !(Ebene.EndZ > Ebene.StartZ);
    const Extended D = std::fabs(Ebene.StartZ - Ebene.EndZ);
    int n = std::max(1, Durchgaenge);
    // Adds a turn if the given passes miss the depth by more than 0.01. For 0 to -10 with step 4
    // and 2 passes, 8 is too little, so n becomes 3.
    if (D - 0.01L > d * n)
        ++n;
    Extended startH = Ebene.StartZ, endH = Ebene.EndZ;
    // Full turns may cover more than the level. Downwards the surplus goes above the start, so the
    // last turn ends at EndZ: in the example 12 - 10 = 2, and the turns run from 2 to -2, -6 and
    // -10.
    if (D + 0.01L < d * n) {
        if (abw)
            startH = Ebene.StartZ + (d * n - D);
        else
            endH = Ebene.EndZ + (d * n - D);
    }
    const Extended sicher = Kontur.ZEditPlattenStearke + Kontur.ZEditSichererZOffset;
    const Extended anfahr = Z.AnfahrAbstand;
    const Extended vz = abw ? -1 : 1;
    const Extended t = abw ? startH : Ebene.StartZ;
    const Extended grenze = Ebene.EndZ;
    const Extended steigung = d / laenge;
    Extended lauf = 0, abstieg = 0;
    int rampeStart = -1, rampeEnde = -1, ersteSchleifeEnde = -1;
    const int anzahl = static_cast<int>(Liste.size());
    bool vorherAusfahrt = false;
    for (int i = 0; i < anzahl; ++i) {
        TIntDxfEntity& e = *Liste[static_cast<std::size_t>(i)];
        if ((e.Flags & FlagEinfahrt) != 0) {
            const Extended z = Einschwenk == einschwenk::GeradeTangential ? sicher
                               : abw ? anfahr + t - abstieg : t + abstieg;
            SetzeZ(e, z, z);
            // The last lead-in element before the contour must end at the ramp height, or there
            // would be a jump in Z at the join.
            if (i + 1 < anzahl && (Liste[static_cast<std::size_t>(i + 1)]->Flags & (FlagEinfahrt | FlagAusfahrt)) == 0)
                drawing::SetzeEntityEndZ(e, t + vz * abstieg);
            vorherAusfahrt = false;
        } else if ((e.Flags & FlagAusfahrt) != 0) {
            // The first lead-out after the contour closes the range of elements that is repeated
            // for each turn.
            if (rampeEnde < 0 && rampeStart >= 0)
                rampeEnde = i - 1;
            const Extended z = Einschwenk == einschwenk::GeradeTangential ? sicher : abw ? Ebene.EndZ : anfahr + endH;
            // Upwards, the first lead-out element climbs from endH to the clearance height, and
            // those directly after it stay level there.
            SetzeZ(e, !abw && !vorherAusfahrt && Einschwenk != einschwenk::GeradeTangential ? endH : z, z);
            vorherAusfahrt = true;
        } else {
            if (rampeStart < 0)
                rampeStart = i;
            drawing::SetzeEntityStartZ(e, t + vz * abstieg);
            Extended l = 0;
            drawing::EntityLaenge(e, l);
            lauf += l;
            // Depth grows with the distance travelled: with length 100 and step 4, an element of
            // 25 drops by 1. The last element gets exactly d, so the next turn joins without a
            // rounding gap.
            abstieg = i == anzahl - 1 ? d : steigung * lauf;
            // Once the full step is reached, further elements stay level. The index noted here is
            // one past the end of the first loop.
            if (abstieg >= d) {
                abstieg = d;
                if (ersteSchleifeEnde < 0)
                    ersteSchleifeEnde = i + 1;
            }
            drawing::SetzeEntityEndZ(e, t + vz * abstieg);
            vorherAusfahrt = false;
        }
    }
    if (rampeStart < 0)
        return;
    if (rampeEnde < 0)
        rampeEnde = anzahl - 1;
    if (ersteSchleifeEnde < 0 || ersteSchleifeEnde > rampeEnde + 1)
        ersteSchleifeEnde = rampeEnde + 1;

    TEntityListe neu;
    // The elements move over in order from index 0, so rampeStart and rampeEnde stay valid in neu.
    // Copies must be taken from neu, since the entries in Liste are given up.
    for (int i = 0; i <= rampeEnde; ++i)
        neu.push_back(std::move(Liste[static_cast<std::size_t>(i)]));
    // Keeps the copied turns from passing EndZ in the direction of travel.
    const auto begrenzt = [&](Extended z) { return abw ? std::max(z, grenze) : std::min(z, grenze); };
    for (int k = 1; k < n; ++k) {
        for (int i = rampeStart; i <= rampeEnde; ++i) {
            auto c = drawing::KopiereDxfEntity(*neu[static_cast<std::size_t>(i)]);
            Extended zs = 0, ze = 0;
            drawing::EntityStartZ(*c, zs);
            drawing::EntityEndZ(*c, ze);
            SetzeZ(*c, begrenzt(zs + k * vz * d), begrenzt(ze + k * vz * d));
            neu.push_back(std::move(c));
        }
    }
    // The sloping last turn leaves a ramp on the floor, which this level turn removes. For chained
    // pockets it repeats only the first loop.
    if (Sel.Eintauchen == eintauch::KHelixME) {
        const Extended ende = abw ? Ebene.EndZ : endH;
        const int bis = kette ? ersteSchleifeEnde - 1 : rampeEnde;
        for (int i = rampeStart; i <= bis; ++i) {
            auto c = drawing::KopiereDxfEntity(*neu[static_cast<std::size_t>(i)]);
            SetzeZ(*c, ende, ende);
            neu.push_back(std::move(c));
        }
    }
    for (int i = rampeEnde + 1; i < anzahl; ++i)
        neu.push_back(std::move(Liste[static_cast<std::size_t>(i)]));
    Liste = std::move(neu);
}

// Cuts the list into chains wherever the path is interrupted and gives each chain its own full
// helix, so that no ramp runs across a gap. The order of the chains is kept.
void TNCSchreiber::ErstelleHelixKonturZTiefeTascheInsel(TEntityListe& Liste, drawing::KonturType KonturTyp,
                                                        const TSelectListData& Sel, const TEbeneData& Ebene,
                                                        int Durchgaenge, Extended Schritt, std::uint8_t Einschwenk,
                                                        std::uint8_t TaschenArt) const
{
    std::vector<TEntityListe> ketten;
    for (auto& e : Liste) {
        // The first element always opens a chain, so the lookup of the previous element below
        // never meets an empty list.
        bool neueKette = ketten.empty();
        if (!neueKette) {
            Extended xe = 0, ye = 0, xs = 0, ys = 0;
            drawing::EntityEndPunkt(*ketten.back().back(), xe, ye);
            drawing::EntityStartPunkt(*e, xs, ys);
            // Ends and starts that match within 0.2 count as connected.
            neueKette = !drawing::PunktGleich(xe, ye, xs, ys, 0.2L);
        }
        if (neueKette)
            ketten.emplace_back();
        ketten.back().push_back(std::move(e));
    }
    Liste.clear();
    for (TEntityListe& k : ketten) {
        ErstelleHelixKonturZTiefe(k, KonturTyp, Sel, Ebene, Durchgaenge, Schritt, Einschwenk, TaschenArt);
        for (auto& e : k)
            Liste.push_back(std::move(e));
    }
}

} // namespace veltocam::nc

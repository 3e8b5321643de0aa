/*
 * Turns checked NC blocks, one at a time, into picture elements handed to a target, carrying the
 * machine state from block to block. Setze takes the cycle definition first, then axis words, tool
 * change, M functions and engraving markers, and only then lets Bewegung build a rapid, cut or
 * plunge. That order counts, because later steps read or overwrite what earlier ones stored. Each
 * pair such as Z and VZ holds the new and the former value, from which the moves get their end and
 * start. Heights, times and warnings gather in Erg, which Ergebnis completes after the last block.
 */
#include "nc/reader/nc_move_convert.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/geometry_points.h"
#include "nc/groove_width.h"

namespace veltocam::nc {

using drawing::TIntDxfEntity;
namespace ct = drawing::cnc_entity_type;

namespace {

constexpr std::int32_t EilgangFarbe = 0x003C9DFF;

} // namespace

std::string NCSprachText(const toolpath::IRueckfrage* Texte, int Nummer, const std::string& Deutsch)
{
    return Texte != nullptr ? Texte->GetSprachText(Nummer, Deutsch) : Deutsch;
}

// Fills E with centre, radius and angles of an arc from X0/Y0 to X/Y, given either by its centre
// or by a signed radius. It returns a warning text, empty when the radius reaches the end point.
std::string SetArcGBefehlWerte(TIntDxfEntity& E, int Uhrzeiger, Extended X, Extended Y, Extended I, Extended J,
                               Extended R, Extended X0, Extended Y0, bool BogenMitIJ, bool IJAbsolut,
                               const toolpath::IRueckfrage* Texte)
{
    std::string warnung;
    Extended mx = 0, my = 0, r = 0;
    if (BogenMitIJ) {
        if (IJAbsolut) {
            mx = I;
            my = J;
            r = drawing::Abstand(X0, Y0, mx, my);
        } else {
            mx = X0 + I;
            my = Y0 + J;
            r = std::sqrt(I * I + J * J);
        }
        // A centre on the start point gives radius 0; 1 stands in so that the element keeps a
        // size.
        if (r == 0)
            r = 1;
        // The centre stays on the side of the chord where the program put it.
        drawing::KorrigiereMittelpunktSeite(r, mx, my, X0, Y0, X, Y, X0, Y0, X, Y);
    } else {
        r = std::fabs(R);
        const Extended sehne = drawing::Abstand(X0, Y0, X, Y);
        // A radius below half the chord cannot span it and is raised to that half. Chord 10 with R
        // 4 gives radius 5 and a warning; R 4.999995 is raised silently, as 0.000005 counts as
        // rounding.
        if (sehne > 0.01L && r < sehne / 2) {
            if (sehne / 2 - r > 0.00001L) {
                char zahl[64];
                std::snprintf(zahl, sizeof zahl, "%6.4f", static_cast<double>(R));
                warnung = NCSprachText(Texte, 553, "Kreisbogen: Radius %s f\xFC" "r Endpunkt zu Klein");
                const std::size_t p = warnung.find("%s");
                if (p != std::string::npos)
                    warnung.replace(p, 2, zahl);
            }
            r = sehne / 2;
        }
        // t is the angle at the end point between the chord and the line to the centre. It stays 0
        // when the cosine lies outside -1 to 1, which a chord of 0.01 or less can still cause.
        Extended t = 0;
        if (r > 0) {
            const Extended c = sehne / (2 * r);
            if (c >= -1 && c <= 1)
                t = drawing::BogenmassZuGrad(std::acos(c));
        }
        const Extended m = drawing::RichtungsWinkel(X0, Y0, X, Y);
        // The sign of R picks one of the two possible centres, and the turning direction mirrors
        // the choice. Clockwise from (0,0) to (10,0) with R 10: m is 180, t is 60, so the centre
        // lies at 240 degrees from the end point, at (5, -8.66). With R -10 it is (5, 8.66), the
        // long way round.
        const bool plus = (Uhrzeiger == 1 && R >= 0) || (Uhrzeiger == 0 && R < 0);
        drawing::PolarPunkt(plus ? m + t : m - t, r, X, Y, mx, my);
    }
    const Extended a = drawing::RichtungsWinkel(X0, Y0, mx, my);
    const Extended b = drawing::RichtungsWinkel(X, Y, mx, my);
    E.P1.X = mx;
    E.P1.Y = my;
    E.P2.X = r;
    // The two angles are stored so that they run counterclockwise; a clockwise arc therefore has
    // its end angle first, and Richtung alone keeps the direction of travel.
    if (Uhrzeiger == 1) {
        E.P2.Y = b;
        E.P2.Z = a;
        E.Richtung = drawing::richtung::Uhrzeiger;
    } else {
        E.P2.Y = a;
        E.P2.Z = b;
        E.Richtung = drawing::richtung::Gegenuhrzeiger;
    }
    // Start and end on the same point give equal angles, which means a full circle and not an arc
    // of no length.
    if (std::fabs(E.P2.Y - E.P2.Z) < 0.0001L)
        E.P2.Z = drawing::NormiereWinkel(E.P2.Z + 360);
    E.EinstiegTyp = 0;
    return warnung;
}

TNCUmsetzer::TNCUmsetzer(const TNCAusgabe& A_, const TNCLeseEinstellungen& Einst_, const TZyklusTabelle& Zyklen_,
                         const toolpath::IRueckfrage* Texte_, INCBildZiel& Ziel_, bool AchsenNegativ)
    : A(A_), Einst(Einst_), Zyklen(Zyklen_), Texte(Texte_), Ziel(Ziel_)
{
    const TNCEinstellungen& e = A.Einstellungen;
    NegX = AchsenNegativ && e.CheckBoxXAchseNegativ;
    NegY = AchsenNegativ && e.CheckBoxYAchseNegativ;
    NegZ = AchsenNegativ && e.CheckBoxZAchseNegativ;
    // The centre words are negated only together with their own axis, so an arc is mirrored as a
    // whole.
    NegI = NegX && e.CheckBoxIJAchseNegativ;
    NegJ = NegY && e.CheckBoxIJAchseNegativ;
    // The thicker plate counts: plates of 19 and 21 with a safe offset of 5 and OffsetZ 0 give 36.
    // Each tool change returns to this height.
    StartHoehe = std::max(Einst.PlattenStaerke, Einst.RohPlattenStaerke) + Einst.SichererZOffset + Einst.OffsetZ + 10;
    Z = VZ = StartHoehe;

    // The tool of the run until the program changes it.
    Werkzeug = Einst.WerkzeugName.substr(0, Einst.WerkzeugName.find(' '));
    WerkzeugNr = static_cast<int>(A.GetWertNachBefehl(NCGross(Werkzeug), A.NCWorte.T, false, 1));
    Vorschub = Einst.WerkzeugWert(Werkzeug, "Fräsvorschub mm/min.");
    Drehzahl = static_cast<int>(Einst.WerkzeugWert(Werkzeug, "Drehzahl U/min."));
    Radius = Einst.WerkzeugWert(Werkzeug, "Durchmesser mm") / 2;
    if (Radius == 0)
        Radius = 1;
    Ziel.NeueEbene(NCSprachText(Texte, 324, "Start"));
}

void TNCUmsetzer::Setze(std::size_t n, const std::string& Zeile, const TNCSatz& S, const TNCBefehl& B)
{
    Zeile_ = n;
    Modal_.Definiert = B.Definiert;
    Modal_.Modus = B.Modus;
    if (B.ZyklusDefinition)
        Zyklusdefinition(S);
    // Reads the Z word of the block itself, as Achsen has not yet moved Z. With CV 2 and Z-10, not
    // negated, the plunge starts at -8.
    if (B.EintauchStartAusZ)
        EintauchStart = Negiert(NegZ, S.Z.Wert) + CV;
    // The words of a dwell must not reach Achsen, where they could change position or feed. Values
    // above 60 are taken as milliseconds: 500 adds 0.5, while 2 adds 2.
    if (S.G4) {
        if (S.Verweil.Da)
            Erg.Bearbeitungszeit += S.Verweil.Wert > 60 ? S.Verweil.Wert / 1000 : S.Verweil.Wert;
    } else {
        Achsen(S, B);
    }
    // Without M6 the current tool stays in use; the name waits for Werkzeugwechsel.
    if (!S.M6 && S.HatT && !S.TNummer.empty() && std::isdigit(static_cast<unsigned char>(S.TNummer.front()))) {
        VorgewaehltesWerkzeug = S.TNummer;
        VorgewaehlteNr = S.T.Da ? static_cast<int>(S.T.Wert) : WerkzeugNr;
    }
    if (S.M6)
        Werkzeugwechsel(S);
    if (B.ZyklusDefinition)
        return;
    MFunktionen(S);
    // Beschriftung has to be asked first, since a marker line without any move must still switch
    // the engraving state.
    if (!Beschriftung(S) || B.Bewegung == nc_bewegung::Keine)
        return;
    Bewegung(Zeile, B);
}

void TNCUmsetzer::Zyklusdefinition(const TNCSatz& S)
{
    ZyklusNr = S.Zyklus;
    // Words missing from the new definition count as 0 and are not inherited from the cycle
    // before. Z and the two heights, however, keep their values without a word.
    CV = CD = CU = CF = 0;
    if (S.ZyklusZ.Da)
        Z = Negiert(NegZ, S.ZyklusZ.Wert);
    if (S.ZyklusW.Da)
        Sicher = EintauchStart = Negiert(NegZ, S.ZyklusW.Wert);
    if (S.ZyklusV.Da)
        CV = S.ZyklusV.Wert;
    if (S.ZyklusD.Da)
        CD = S.ZyklusD.Wert;
    if (S.ZyklusF.Da)
        CF = S.ZyklusF.Wert;
    if (S.ZyklusU.Da)
        CU = S.ZyklusU.Wert > 60 ? S.ZyklusU.Wert / 1000 : S.ZyklusU.Wert;
}

// Position, arc words, measure, feed, speed and compensation of a block that is no dwell.
void TNCUmsetzer::Achsen(const TNCSatz& S, const TNCBefehl& B)
{
    if (B.NeuerBogen)
        WI = WJ = WR = 0;
    if (S.G90)
        Inkrementell = false;
    if (S.G91)
        Inkrementell = true;
    const Extended px = X, py = Y, pz = Z;
    // VX follows only when the block has an X word. From X 100, G91 X20 gives VX 100 and X 120;
    // negation turns the increment, not the sum.
    if (B.X) {
        VX = X;
        X = Negiert(NegX, S.X.Wert) + (Inkrementell ? px : 0);
    }
    if (B.Y) {
        VY = Y;
        Y = Negiert(NegY, S.Y.Wert) + (Inkrementell ? py : 0);
    }
    if (B.Z) {
        VZ = Z;
        Z = Negiert(NegZ, S.Z.Wert) + (Inkrementell ? pz : 0);
    }
    if (B.I)
        WI = Negiert(NegI, S.I.Wert);
    if (B.J)
        WJ = Negiert(NegJ, S.J.Wert);
    if (B.R) {
        WR = S.R.Wert;
        MitIJ = false;
    }
    if (B.I || B.J)
        MitIJ = true;
    if (S.F.Da)
        Vorschub = S.F.Wert;
    if (S.S.Da)
        Drehzahl = static_cast<int>(S.S.Wert);
    // Each of these words, even a repeated one, restarts the count that lets Schnitt renew the
    // compensated point.
    if (S.G40 || S.G41 || S.G42) {
        Korrektur = S.G41 ? 1 : S.G42 ? 2 : 0;
        KorrZeilen = 0;
    }
}

// The tool of the T word, or of the T word of an earlier line ("LastM6" without either); the tool
// starts again from the start height.
void TNCUmsetzer::Werkzeugwechsel(const TNCSatz& S)
{
    const bool eigenes = S.HatT && !S.TNummer.empty();
    if (S.T.Da)
        WerkzeugNr = static_cast<int>(S.T.Wert);
    else if (!eigenes && !VorgewaehltesWerkzeug.empty())
        WerkzeugNr = VorgewaehlteNr;
    Werkzeug = A.NCWorte.T + (eigenes                           ? S.TNummer
                              : !VorgewaehltesWerkzeug.empty() ? VorgewaehltesWerkzeug
                                                               : std::string("LastM6"));
    VorgewaehltesWerkzeug.clear();
    Radius = Einst.WerkzeugWert(Werkzeug, "Durchmesser mm") / 2;
    if (Gravur)
        GravurWerkzeug = Werkzeug;
    // Runs after Achsen, so a Z word in the tool change block has no effect on the height.
    VZ = Z = StartHoehe;
    ErsteBewegung = true;
}

// M14 and M114 lower the tool to 0, M15 lifts it to 10; they and M64/M65 take their time.
void TNCUmsetzer::MFunktionen(const TNCSatz& S)
{
    if (S.M14 || S.M15 || S.M114) {
        VZ = Z;
        Z = S.M15 ? Negiert(NegZ, 10) : 0;
        Erg.Bearbeitungszeit += A.M1415;
    }
    if (S.M64M65)
        Erg.Bearbeitungszeit += A.M6465;
}

// The engraving block's markers and width; false where the block ends here (its end marker,
// or any block of it in append mode, which takes no engraving).
bool TNCUmsetzer::Beschriftung(const TNCSatz& S)
{
    // Returning false also drops a move written in the end marker's block.
    if (Gravur && S.BeschriftungEnde) {
        Gravur = false;
        GravurBreite = 0;
        Ziel.GravurBlock(false);
        return false;
    }
    if (!Gravur && S.BeschriftungBeginn) {
        Gravur = true;
        GravurWerkzeug.clear();
        Ziel.GravurBlock(true);
        if (!Ziel.Anhaengen())
            Ziel.NeueEbene("Beschriftung");
    }
    // Position and machine time of the block are already taken over here; only its element is left
    // out.
    if (Gravur && Ziel.Anhaengen())
        return false;
    // The item's line width is the groove of the engraving tool (the block's own tool change,
    // else the window's engraving tool); the numbers of the line itself are feeds.
    if (Gravur && S.BeschriftungParameter) {
        const std::string& wz = GravurWerkzeug.empty() ? Einst.BeschriftungsWerkzeug : GravurWerkzeug;
        GravurBreite = wz.empty() ? 0
                                  : BeschriftungsRillenBreite(Einst.WerkzeugWert(wz, "Zustelltiefe mm"),
                                                              Einst.WerkzeugWert(wz, "Durchmesser mm"));
    }
    return true;
}

void TNCUmsetzer::Bewegung(const std::string& Zeile, const TNCBefehl& B)
{
    const int k = B.Bewegung;
    if (B.EintauchStartHier)
        EintauchStart = VZ;
    // The first move of a new tool gets no travel line from where the old tool stood.
    if (ErsteBewegung) {
        VX = X;
        VY = Y;
        ErsteBewegung = false;
    }
    if (k == nc_bewegung::Eilgang)
        Eilgang(B);
    else if (k == nc_bewegung::Linie || k == nc_bewegung::BogenG2 || k == nc_bewegung::BogenG3)
        Schnitt(Zeile, B);
    else
        Eintauchen(B);
    // Set only after the move, because Eilgang and Eintauchen compare it with their own kind to
    // decide on a new layer.
    Modal_.Art = k;
    VX = X;
    VY = Y;
    // A hole ends back at the safe height, while Z keeps the depth for the next hole of the cycle.
    VZ = k == nc_bewegung::Bohrung ? Sicher : Z;
}

// General drawing fields carry the machining data: Text2 the tool, StyleIndex its number,
// Ausrichtung the speed, TextHoehe the feed. WerkzeugBreite is the radius, not the diameter, and
// Kennung the 0-based line.
std::unique_ptr<TIntDxfEntity> TNCUmsetzer::Neu(std::uint8_t Art, std::uint8_t Typ) const
{
    auto el = drawing::NeueDxfEntity(Art);
    el->Typ = Typ;
    el->Kennung = static_cast<std::int32_t>(Zeile_);
    el->Text2 = Werkzeug;
    el->StyleIndex = WerkzeugNr;
    el->Ausrichtung = Drehzahl;
    el->WerkzeugBreite = Radius;
    el->TextHoehe = Vorschub;
    return el;
}

std::unique_ptr<TIntDxfEntity> TNCUmsetzer::EilgangLinie(Extended X1, Extended Y1, Extended Z1, Extended X2,
                                                         Extended Y2, Extended Z2, std::uint8_t Typ) const
{
    auto el = Neu(drawing::entity_art::Linie, Typ);
    el->P1 = drawing::Punkt3D(X1, Y1, Z1);
    el->P2 = drawing::Punkt3D(X2, Y2, Z2);
    el->Richtung = drawing::richtung::Vorwaerts;
    el->LinienTyp = 2;
    el->AnzeigeFarbe = EilgangFarbe;
    el->TextHoehe = A.G0Vorschub;
    return el;
}

void TNCUmsetzer::ZBereich(Extended Hoch, Extended Tief)
{
    Erg.ZMax = std::max(Erg.ZMax, Hoch);
    Erg.ZMin = std::min(Erg.ZMin, Tief);
}

// Under compensation the control keeps the tool centre one radius beside the travel from the
// previous to the current point: left of it for G41, right of it for G42.
void TNCUmsetzer::KorrekturPunkt()
{
    // Travelling from (0,0) to (10,0) with radius 5, G41 puts the point at (10,5) and G42 at
    // (10,-5).
    const Extended fahrt = drawing::RichtungsWinkel(X, Y, VX, VY);
    drawing::PolarPunkt(fahrt + (Korrektur == 1 ? 90 : -90), Radius, X, Y, KX, KY);
}

void TNCUmsetzer::Eilgang(const TNCBefehl& B)
{
    if (Modal_.Art != nc_bewegung::Eilgang)
        Ziel.NeueEbene(NCSprachText(Texte, 338, "Eilgang"));
    Sicher = EintauchStart = Z;
    // Adding Korrektur relies on the G40, G41 and G42 types following one another; Schnitt does
    // the same.
    const auto typ = B.RapidM1 ? ct::EilgangM1 : static_cast<std::uint8_t>(ct::EilgangG40 + Korrektur);
    auto el = EilgangLinie(VX, VY, B.ZBewegt ? VZ : Z, X, Y, Z, typ);
    el->Z2 = Sicher;
    el->Z3 = Z;
    Ziel.Element(std::move(el));
    // Between plunges the element shows its own height, but the next cut measures from the held
    // start: held at 2, a rapid to Z5 leaves Sicher at 2.
    if (Gehalten)
        Sicher = GehaltenerStart;
    if (Korrektur != 0 && (B.X || B.Y))
        KorrekturPunkt();
}

// A line or an arc: it cuts, from the safe height down to its end height.
void TNCUmsetzer::Schnitt(const std::string& Zeile, const TNCBefehl& B)
{
    const int k = B.Bewegung;
    Gehalten = false;
    ZBereich(Sicher, Z);
    std::unique_ptr<TIntDxfEntity> el;
    if (k == nc_bewegung::Linie) {
        el = Neu(drawing::entity_art::Linie, static_cast<std::uint8_t>(ct::LinieG40 + Korrektur));
        el->P1 = drawing::Punkt3D(VX, VY, B.ZBewegt && (B.X || B.Y) ? VZ : Z);
        el->P2 = drawing::Punkt3D(X, Y, Z);
        el->Richtung = drawing::richtung::Vorwaerts;
    } else {
        const bool g2 = k == nc_bewegung::BogenG2;
        el = Neu(drawing::entity_art::Bogen, static_cast<std::uint8_t>((g2 ? ct::BogenG2G40 : ct::BogenG3G40) + Korrektur));
        if (MitIJ) {
            // Reported from the centre as written, before it is fitted to both ends, and ahead of
            // Ziel.Element, since a target may attach the radii to the next element. Start (0,0),
            // end (10,1) and centre (5,0) give 5 and about 5.099.
            const bool absolut = A.Einstellungen.CheckBoxBIJAbsolut;
            const Extended mx = absolut ? WI : VX + WI, my = absolut ? WJ : VY + WJ;
            Ziel.BogenRadien(drawing::Abstand(VX, VY, mx, my), drawing::Abstand(X, Y, mx, my), mx, my);
        }
        const std::string t = SetArcGBefehlWerte(*el, g2 ? 1 : 0, X, Y, WI, WJ, WR, VX, VY, MitIJ,
                                                 A.Einstellungen.CheckBoxBIJAbsolut, Texte);
        el->P1.Z = B.ZBewegt && (B.X || B.Y || B.I || B.J || B.R) ? VZ : Z;
        el->EndZ = Z;
        if (!t.empty()) {
            Erg.Warnungen.push_back(NCSprachText(Texte, 252, "Zeile ") + std::to_string(Zeile_ + 1) + " : " + Zeile);
            Erg.Warnungen.push_back(t);
            Erg.Warnungen.emplace_back();
            Erg.WarnZeile = static_cast<int>(Zeile_);
        }
    }
    el->Z2 = Sicher;
    el->Z3 = Z;
    if (Gravur)
        el->LinienBreite = GravurBreite;
    Ziel.Element(std::move(el));
    Erg.ElementeErzeugt = true;
    // Only the first two lines after the compensation word renew the point; arcs neither renew it
    // nor count.
    if (k == nc_bewegung::Linie && Korrektur != 0 && KorrZeilen < 2) {
        ++KorrZeilen;
        KorrekturPunkt();
    }
}

// A plunge, or a hole of the defined cycle with its two rapids: over to the hole at the safe
// height and down to the plunge start.
void TNCUmsetzer::Eintauchen(const TNCBefehl& B)
{
    const bool bohrung = B.Bewegung == nc_bewegung::Bohrung;
    ZBereich(EintauchStart, Z);
    // Only the first plunge of a series sets the held start, and the next cut releases it.
    if (!Gehalten) {
        Gehalten = true;
        GehaltenerStart = EintauchStart;
    }
    if (bohrung) {
        if (Modal_.Art != nc_bewegung::Bohrung)
            Ziel.NeueEbene(NCSprachText(Texte, 338, "Eilgang"));
        auto l1 = EilgangLinie(VX, VY, VZ, X, Y, Sicher, ct::EilgangG40);
        l1->Z2 = VZ;
        l1->Z3 = Sicher;
        l1->Zyklus = static_cast<std::uint8_t>(ZyklusNr);
        auto l2 = EilgangLinie(X, Y, Sicher, X, Y, EintauchStart, ct::EilgangG40);
        l2->Z2 = Sicher;
        l2->Z3 = EintauchStart;
        l2->Zyklus = static_cast<std::uint8_t>(ZyklusNr);
        Ziel.Element(std::move(l1));
        Ziel.Element(std::move(l2));
    }
    auto el = Neu(drawing::entity_art::Kreis, ct::Bohrung);
    const Extended r = Gravur ? GravurBreite / 2 : Radius;
    // Under compensation the circle sits on the tool centre that KorrekturPunkt last worked out,
    // not on the programmed point.
    el->P1 = drawing::Punkt3D(Korrektur != 0 ? KX : X, Korrektur != 0 ? KY : Y, Z);
    el->P2 = drawing::Punkt3D(r == 0 ? Extended(1) : r, 0, 360);
    el->EndZ = Z;
    el->Z2 = EintauchStart;
    el->Z3 = Z;
    el->Richtung = drawing::richtung::Keine;
    if (bohrung) {
        el->Zyklus = static_cast<std::uint8_t>(ZyklusNr);
        // The cycle's table entry decides which word Drehung carries: F if the cycle has that
        // address, else D, else 0. ZyklusNr must be a valid index of the table.
        const TZyklusData& d = Zyklen[static_cast<std::size_t>(ZyklusNr)];
        el->Drehung = !d.AdresseF.empty() ? CF : !d.AdresseD.empty() ? CD : 0;
        el->Wert4 = CU;
    }
    Ziel.Element(std::move(el));
    Erg.ElementeErzeugt = true;
}

TNCLeseErgebnis TNCUmsetzer::Ergebnis()
{
    // Untouched start values mean that nothing was cut or plunged, as rapids do not count; both
    // limits then become the start height.
    if (Erg.ZMax == -99999)
        Erg.ZMax = StartHoehe;
    if (Erg.ZMin == 99999)
        Erg.ZMin = StartHoehe;
    return Erg;
}

} // namespace veltocam::nc

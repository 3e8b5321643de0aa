#include "toolpath/control_check.h"

#include <algorithm>
#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/contour_index.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/offset_slices.h"

namespace veltocam::toolpath {

namespace steuerung_detail {

using drawing::Extended;
using detail::TOffsetStueck;
using detail::TPunkt2;

constexpr Extended SPi = 3.14159265358979323846264338327950288L;
// A move the control cuts back keeps more than this of its length (mm), else it is refused: the
// control refuses a move cut back to nothing as one cut back beyond its start.
constexpr Extended SRest = 1e-6L;
// Offset points closer than this meet (mm).
constexpr Extended STreffen = 1e-4L;
// A turn of at most this (radians) counts neither as a turn towards the tool nor away from it
// (LinuxCNC's TOLERANCE_CONCAVE_CORNER).
constexpr Extended SKleineEcke = 0.05L;

TPunkt2 SPlus(const TPunkt2& P, const TPunkt2& Q) { return {P.X + Q.X, P.Y + Q.Y}; }
TPunkt2 SMinus(const TPunkt2& P, const TPunkt2& Q) { return {P.X - Q.X, P.Y - Q.Y}; }
TPunkt2 SMal(const TPunkt2& P, Extended F) { return {P.X * F, P.Y * F}; }
Extended SKreuz(const TPunkt2& P, const TPunkt2& Q) { return P.X * Q.Y - P.Y * Q.X; }
Extended SSkalar(const TPunkt2& P, const TPunkt2& Q) { return P.X * Q.X + P.Y * Q.Y; }
Extended SBetrag(const TPunkt2& P) { return std::hypot(P.X, P.Y); }
TPunkt2 SEinheit(const TPunkt2& P)
{
    const Extended l = SBetrag(P);
    return l > 0 ? SMal(P, 1 / l) : TPunkt2{1, 0};
}
Extended SWinkel(const TPunkt2& P, const TPunkt2& M) { return std::atan2(P.Y - M.Y, P.X - M.X); }
TPunkt2 SAufKreis(const TPunkt2& M, Extended R, Extended W) { return {M.X + R * std::cos(W), M.Y + R * std::sin(W)}; }

// An angle in [0, 2 pi).
Extended SNormiert(Extended W)
{
    W = std::fmod(W, 2 * SPi);
    if (W < 0)
        W += 2 * SPi;
    return W >= 2 * SPi ? 0 : W;
}

// A line piece from A to B.
TOffsetStueck SLinie(const TPunkt2& A, const TPunkt2& B)
{
    TOffsetStueck s;
    s.A = A;
    s.B = B;
    return s;
}

// An arc piece about M of radius R from angle W0 over the signed sweep.
TOffsetStueck SBogen(const TPunkt2& M, Extended R, Extended W0, Extended Sweep)
{
    TOffsetStueck s;
    s.Bogen = true;
    s.M = M;
    s.R = R;
    s.W0 = W0;
    s.Sweep = Sweep;
    s.A = SAufKreis(M, R, W0);
    s.B = SAufKreis(M, R, W0 + Sweep);
    return s;
}

// The unit tangent of an arc about M turning Dreh (1 counter-clockwise) at its point P.
TPunkt2 SBogenTangente(const TPunkt2& M, const TPunkt2& P, int Dreh)
{
    const TPunkt2 u = SEinheit(SMinus(P, M));
    return {-Dreh * u.Y, Dreh * u.X};
}

// A programmed move of the control: a line from A to E, or an arc about M turning Dreh.
struct TProgrammZug {
    bool Bogen = false;
    TPunkt2 A, E, M;
    int Dreh = 1;
    Extended R = 0, W0 = 0, Sweep = 0;

    TPunkt2 TangenteAnfang() const { return Bogen ? SBogenTangente(M, A, Dreh) : SEinheit(SMinus(E, A)); }
    TPunkt2 TangenteEnde() const { return Bogen ? SBogenTangente(M, E, Dreh) : SEinheit(SMinus(E, A)); }
};

TProgrammZug SZug(const TPunkt2& A, const TSteuerungsSatz& S)
{
    TProgrammZug z;
    z.A = A;
    z.E = {S.X, S.Y};
    if (S.Art != TSteuerungsSatz::TArt::Bogen)
        return z;
    z.Bogen = true;
    z.M = {S.MX, S.MY};
    z.Dreh = S.Uhrzeiger ? -1 : 1;
    z.R = SBetrag(SMinus(z.A, z.M));
    z.W0 = SWinkel(z.A, z.M);
    Extended sweep = SNormiert(z.Dreh * (SWinkel(z.E, z.M) - z.W0));
    // A control takes an arc ending where it starts for a full circle.
    if (sweep < 1e-9L || SBetrag(SMinus(z.E, z.A)) < 1e-9L)
        sweep = 2 * SPi;
    z.Sweep = z.Dreh * sweep;
    return z;
}

// The offset of a programmed move by Radius to side Seite (1 left, -1 right); false where an arc's
// offset keeps no radius.
bool SVersatz(const TProgrammZug& Z, int Seite, Extended Radius, TOffsetStueck& O)
{
    if (!Z.Bogen) {
        const TPunkt2 t = SEinheit(SMinus(Z.E, Z.A));
        const TPunkt2 n{-t.Y * Seite * Radius, t.X * Seite * Radius};
        O = SLinie(SPlus(Z.A, n), SPlus(Z.E, n));
        return true;
    }
    const Extended r = Z.R - Seite * Z.Dreh * Radius;
    if (!(r > SRest))
        return false;
    O = SBogen(Z.M, r, Z.W0, Z.Sweep);
    return true;
}

// The piece the control is running on: its end (and, for the first move of compensation, the
// start of the next) is fixed only when the next move is known. Z moves made meanwhile wait for it.
struct TOffeneBahn {
    bool Da = false;
    TOffsetStueck S;
    TPunkt2 U;                 // a line's direction as it was made
    Extended SweepBetrag = 0;  // an arc's sweep as it was made
    // The offset of the programmed move as it was made: the line or circle a turn towards the tool
    // is measured on, also where the piece runs on from the end of the one before (its start then
    // lies off that line).
    TOffsetStueck Traeger;
    TProgrammZug Zug;          // the programmed move it belongs to
    Extended Z0 = 0, Z1 = 0;
    int Satz = -1;
    // An arc the control made from where the move before ended, that point a little off its circle:
    // the angle it starts at about its centre.
    bool VomEnde = false;
    Extended VomEndeWinkel = 0;
    struct TZWarten {
        Extended Z0, Z1;
        int Satz;
    };
    std::vector<TZWarten> ZZuege;
};

// Moves the end of a piece to P (a point of its line or circle).
void SEndeNach(TOffsetStueck& S, const TPunkt2& P)
{
    if (!S.Bogen) {
        S.B = P;
        return;
    }
    const Extended dreh = S.Sweep >= 0 ? 1 : -1;
    Extended w = SNormiert(dreh * (SWinkel(P, S.M) - S.W0));
    if (w < 1e-15L && std::fabs(S.Sweep) > SPi)
        w = 2 * SPi; // a full circle cut at its own start
    S.Sweep = dreh * w;
    S.B = SAufKreis(S.M, S.R, S.W0 + S.Sweep);
}

// Moves the start of a piece to P (a point of its line or circle); its end stays.
void SAnfangNach(TOffsetStueck& S, const TPunkt2& P)
{
    if (!S.Bogen) {
        S.A = P;
        return;
    }
    const Extended dreh = S.Sweep >= 0 ? 1 : -1;
    const Extended ende = S.W0 + S.Sweep;
    const Extended w0 = SWinkel(P, S.M);
    Extended w = SNormiert(dreh * (ende - w0));
    if (w < 1e-15L && std::fabs(S.Sweep) > SPi)
        w = 2 * SPi;
    S.W0 = w0;
    S.Sweep = dreh * w;
    S.A = SAufKreis(S.M, S.R, S.W0);
}

// Whether a piece cut back at its ends still runs forward: something of it is left, and an arc
// has not grown beyond its sweep (its end come round behind its start). An arc the control made from
// the end of the move before is measured from there too, where the control moves its end (at a turn
// towards the tool, or where compensation ends: Wachstum), by as much as it lets it grow: a
// thousandth of a radian in an inch program, 0.0254 in one in millimetres (LinuxCNC's limits).
bool SVorwaerts(const TOffeneBahn& O, bool Wachstum, bool Zoll)
{
    if (!O.S.Bogen)
        return SSkalar(SMinus(O.S.B, O.S.A), O.U) > SRest;
    const Extended w = std::fabs(O.S.Sweep);
    if (!(w * O.S.R > SRest && w <= O.SweepBetrag + 0.001L))
        return false;
    if (!Wachstum || !O.VomEnde)
        return true;
    const Extended dreh = O.S.Sweep >= 0 ? 1 : -1;
    const Extended gemacht = SNormiert(dreh * (O.S.W0 + O.S.Sweep - O.VomEndeWinkel));
    return gemacht <= O.SweepBetrag + (Zoll ? 0.001L : 0.0254L) || gemacht > 2 * SPi - 0.1L;
}

TKonturBox SStueckBox(const TOffsetStueck& S)
{
    TKonturBox b{std::min(S.A.X, S.B.X), std::min(S.A.Y, S.B.Y), std::max(S.A.X, S.B.X), std::max(S.A.Y, S.B.Y)};
    if (!S.Bogen)
        return b;
    const Extended dreh = S.Sweep >= 0 ? 1 : -1;
    // The circle's points at a quarter turn, right, top, left, bottom (exact, no angles needed).
    const TPunkt2 viertel[4] = {{S.M.X + S.R, S.M.Y}, {S.M.X, S.M.Y + S.R}, {S.M.X - S.R, S.M.Y}, {S.M.X, S.M.Y - S.R}};
    for (int k = 0; k < 4; ++k) {
        const Extended w = k * SPi / 2;
        if (SNormiert(dreh * (w - S.W0)) <= std::fabs(S.Sweep)) {
            const TPunkt2 p = viertel[k];
            b.MinX = std::min(b.MinX, p.X);
            b.MinY = std::min(b.MinY, p.Y);
            b.MaxX = std::max(b.MaxX, p.X);
            b.MaxY = std::max(b.MaxY, p.Y);
        }
    }
    return b;
}

Extended SBoxAbstand(const TKonturBox& A, const TKonturBox& B)
{
    const Extended dx = std::max<Extended>({0, B.MinX - A.MaxX, A.MinX - B.MaxX});
    const Extended dy = std::max<Extended>({0, B.MinY - A.MaxY, A.MinY - B.MaxY});
    return std::hypot(dx, dy);
}

} // namespace steuerung_detail

bool BogenRadienAngenommen(Extended Anfang, Extended Ende, bool Zoll)
{
    const Extended Grenze = (Zoll ? 2 * 0.001L * 25.4L : 2 * 0.01L) * 1.41421356237309504880L;
    const Extended abweichung = std::fabs(Anfang - Ende);
    const Extended groesser = std::max(Anfang, Ende);
    if (abweichung > 100 * Grenze)
        return false;
    return !(groesser > 0 && abweichung / groesser > 0.001L && abweichung > Grenze);
}

TSteuerungsBahn SteuerungsBahn(const std::vector<TSteuerungsSatz>& Saetze, drawing::Extended Radius,
                               drawing::Extended StartZ, bool Zoll)
{
    using namespace steuerung_detail;
    TSteuerungsBahn bahn;
    bool lageBekannt = false;
    TPunkt2 lage;  // the programmed point
    TPunkt2 werkzeug; // the tool centre, while compensation is off
    Extended z = StartZ;
    int seite = 0; // 1 G41, -1 G42, 0 off
    TOffeneBahn offen;

    const auto fehler = [&](TSteuerungsFehler F, const TPunkt2& P, int Satz) {
        bahn.Fehler = F;
        bahn.FehlerX = P.X;
        bahn.FehlerY = P.Y;
        bahn.FehlerZ = z;
        bahn.FehlerSatz = Satz;
    };
    const auto stueck = [&](const TOffsetStueck& S, Extended Z0, Extended Z1, int Satz) {
        bahn.Stuecke.push_back({S, Z0, Z1, Satz});
    };
    // The open piece is done: its Z moves follow at its end. The control measures it against its
    // direction where the next move turns (either way) or ends compensation, not where the next
    // runs on without a corner: there a piece whose start was moved past its end runs backwards.
    const auto abschliessen = [&](bool Pruefen, bool Wachstum) {
        if (!offen.Da)
            return true;
        if (Pruefen && !SVorwaerts(offen, Wachstum, Zoll)) {
            fehler(TSteuerungsFehler::Innenecke, offen.Zug.E, offen.Satz);
            return false;
        }
        stueck(offen.S, offen.Z0, offen.Z1, offen.Satz);
        for (const auto& w : offen.ZZuege)
            stueck(SLinie(offen.S.B, offen.S.B), w.Z0, w.Z1, w.Satz);
        offen.ZZuege.clear();
        offen.Da = false;
        return true;
    };
    const auto oeffnen = [&](const TOffsetStueck& S, const TProgrammZug& Zug, Extended Z0, Extended Z1, int Satz) {
        offen.Da = true;
        offen.S = S;
        offen.Traeger = S;
        offen.U = SEinheit(SMinus(S.B, S.A));
        offen.SweepBetrag = std::fabs(S.Sweep);
        offen.Zug = Zug;
        offen.Z0 = Z0;
        offen.Z1 = Z1;
        offen.Satz = Satz;
        offen.VomEnde = false;
    };

    for (std::size_t i = 0; i < Saetze.size(); ++i) {
        const TSteuerungsSatz& s = Saetze[i];
        const int nr = static_cast<int>(i);
        const TPunkt2 ziel{s.X, s.Y};
        const Extended z0 = z;
        const bool nurZ = s.NurZ || (lageBekannt && s.Art != TSteuerungsSatz::TArt::Bogen &&
                                     SBetrag(SMinus(ziel, lage)) < 1e-9L);
        if (!lageBekannt && s.NurZ) {
            z = s.Z;
            continue;
        }
        if (!lageBekannt) {
            // Where the tool comes from is not known: the move only brings it there.
            lageBekannt = true;
            lage = werkzeug = ziel;
            z = s.Z;
            continue;
        }
        if (nurZ) {
            z = s.Z;
            if (std::fabs(z - z0) < 1e-12L)
                continue;
            if (seite != 0 && offen.Da)
                offen.ZZuege.push_back({z0, z, nr});
            else
                stueck(SLinie(werkzeug, werkzeug), z0, z, nr);
            continue;
        }
        if (s.Art == TSteuerungsSatz::TArt::Bogen && !BogenRadienAngenommen(s.RadiusAnfang, s.RadiusEnde, Zoll)) {
            fehler(TSteuerungsFehler::BogenRadien, lage, nr);
            return bahn;
        }
        const TProgrammZug zug = SZug(lage, s);
        const int neueSeite = s.Korrektur == 1 ? 1 : s.Korrektur == 2 ? -1 : 0;
        z = s.Z;
        if (seite == 0 && neueSeite == 0) {
            // Without compensation the tool centre runs on the programmed path.
            if (zug.Bogen)
                stueck(SBogen(zug.M, zug.R, zug.W0, zug.Sweep), z0, z, nr);
            else
                stueck(SLinie(werkzeug, zug.E), z0, z, nr);
            lage = werkzeug = zug.E;
            continue;
        }
        if (seite == 0) {
            // The move that starts compensation: to its end point offset across it.
            if (zug.Bogen) {
                fehler(TSteuerungsFehler::KorrekturBogen, lage, nr);
                return bahn;
            }
            if (SBetrag(SMinus(zug.E, zug.A)) <= Radius) {
                fehler(TSteuerungsFehler::Einfahrt, zug.E, nr);
                return bahn;
            }
            const TPunkt2 t = zug.TangenteEnde();
            const TPunkt2 e = SPlus(zug.E, TPunkt2{-t.Y * neueSeite * Radius, t.X * neueSeite * Radius});
            oeffnen(SLinie(werkzeug, e), zug, z0, z, nr);
            seite = neueSeite;
            lage = zug.E;
            continue;
        }
        if (neueSeite == 0) {
            // The move that ends compensation: from the last offset point to its programmed end.
            if (zug.Bogen) {
                fehler(TSteuerungsFehler::KorrekturBogen, lage, nr);
                return bahn;
            }
            if (!abschliessen(true, true))
                return bahn;
            const TPunkt2 von = bahn.Stuecke.empty() ? werkzeug : bahn.Stuecke.back().S.B;
            stueck(SLinie(von, zug.E), z0, z, nr);
            seite = 0;
            lage = werkzeug = zug.E;
            continue;
        }
        // A compensated move: its offset, joined to the open piece.
        seite = neueSeite;
        TOffsetStueck o;
        if (!SVersatz(zug, seite, Radius, o)) {
            fehler(TSteuerungsFehler::BogenOhneRadius, zug.A, nr);
            return bahn;
        }
        lage = zug.E;
        if (!offen.Da) {
            oeffnen(o, zug, z0, z, nr);
            continue;
        }
        const TPunkt2 ecke = zug.A;
        bool vomEnde = false; // the move starts where the last one ended, not on its own offset
        bool bogenVomEnde = false; // the same for an arc, which starts at this angle about its centre
        Extended bogenAnfang = 0;
        if (SBetrag(SMinus(offen.S.B, o.A)) >= STreffen) {
            const TPunkt2 t1 = offen.Zug.TangenteEnde(), t2 = zug.TangenteAnfang();
            // The turn, positive towards the tool.
            const Extended drehung = seite * std::atan2(SKreuz(t1, t2), SSkalar(t1, t2));
            const bool umkehr = std::fabs(SKreuz(t1, t2)) < 1e-12L && SSkalar(t1, t2) < 0;
            if (drehung < -SKleineEcke || umkehr) {
                // A turn away from the tool: round the programmed point.
                const TPunkt2 von = offen.S.B;
                if (!abschliessen(true, false))
                    return bahn;
                const Extended w1 = SWinkel(von, ecke), w2 = SWinkel(o.A, ecke);
                Extended sweep = SNormiert(-seite * (w2 - w1));
                if (sweep < 1e-12L)
                    sweep = SPi;
                stueck(SBogen(ecke, Radius, w1, -seite * sweep), z0, z0, nr);
            } else if (drehung <= SKleineEcke) {
                // A turn too small to count either way: the control neither goes round the point nor
                // cuts the offsets back; the move runs on from where the last one ended.
                const TPunkt2 von = offen.S.B;
                if (!abschliessen(false, false))
                    return bahn;
                if (o.Bogen) {
                    stueck(SLinie(von, o.A), z0, z0, nr);
                    bogenVomEnde = true;
                    bogenAnfang = SWinkel(von, o.M);
                } else {
                    vomEnde = true;
                }
            } else {
                // A turn towards the tool: both offsets end at their crossing nearest the corner. The
                // control finds it from the programmed corner: on the offset of the move before as
                // programmed, wherever the tool came onto that move from (LinuxCNC moves the end of the
                // queued move there).
                TPunkt2 x[2];
                const int n = detail::TraegerSchnitt(offen.Traeger, o, x);
                if (n == 0) {
                    fehler(TSteuerungsFehler::Innenecke, ecke, nr);
                    return bahn;
                }
                TPunkt2 k = x[0];
                if (n == 2 && SBetrag(SMinus(x[1], ecke)) < SBetrag(SMinus(x[0], ecke)))
                    k = x[1];
                SEndeNach(offen.S, k);
                if (!abschliessen(true, true))
                    return bahn;
                SAnfangNach(o, k);
            }
        } else if (!abschliessen(false, false)) {
            // The offsets meet: no corner.
            return bahn;
        }
        if (vomEnde)
            o.A = bahn.Stuecke.back().S.B;
        oeffnen(o, zug, z0, z, nr);
        // The direction and sweep the offset was made with, before its start moved.
        TOffsetStueck voll;
        SVersatz(zug, seite, Radius, voll);
        offen.U = SEinheit(SMinus(voll.B, voll.A));
        offen.SweepBetrag = std::fabs(voll.Sweep);
        offen.VomEnde = bogenVomEnde;
        offen.VomEndeWinkel = bogenAnfang;
        offen.Traeger = voll;
    }
    abschliessen(true, true);
    return bahn;
}

// ---- Obstacles -------------------------------------------------------------------------------

void THindernisse::Hinzu(const drawing::TEntityListe& Kontur, drawing::Extended Oben, drawing::Extended Spiel,
                         int Ebene, int Selektion, int Kopie, drawing::Extended DX, drawing::Extended DY, int Seite,
                         THindernisArt Art, drawing::Extended Unten)
{
    namespace ea = drawing::entity_art;
    std::vector<const drawing::TIntDxfEntity*> elemente;
    for (const auto& e : Kontur)
        if (e && (e->Art == ea::Linie || e->Art == ea::Bogen || e->Art == ea::Kreis))
            elemente.push_back(e.get());
    if (elemente.empty())
        return;
    drawing::Extended xs = 0, ys = 0, xe = 0, ye = 0;
    drawing::EntityStartPunkt(*elemente.front(), xs, ys);
    drawing::EntityEndPunkt(*elemente.back(), xe, ye);
    const bool kreis = elemente.size() == 1 && elemente.front()->Art == ea::Kreis;
    if (!kreis && !drawing::PunktGleich(xs, ys, xe, ye, KonturPunktToleranz))
        return; // open: no obstacle
    THerkunft h;
    h.Oben = Oben;
    h.Unten = Unten;
    h.Spiel = std::max<drawing::Extended>(Spiel, 0.01L);
    h.Ebene = Ebene;
    h.Selektion = Selektion;
    h.Kopie = Kopie;
    h.Art = Art;
    Aufnehmen(elemente, h, DX, DY, Seite);
}

void THindernisse::HinzuElemente(const std::vector<const drawing::TIntDxfEntity*>& Elemente, drawing::Extended Oben,
                                 drawing::Extended Spiel, int Ebene, int Selektion, THindernisArt Art)
{
    THerkunft h;
    h.Oben = Oben;
    h.Spiel = std::max<drawing::Extended>(Spiel, 0.01L);
    h.Ebene = Ebene;
    h.Selektion = Selektion;
    h.Art = Art;
    Aufnehmen(Elemente, h, 0, 0, 0);
}

void THindernisse::Aufnehmen(const std::vector<const drawing::TIntDxfEntity*>& Elemente, THerkunft H,
                             drawing::Extended DX, drawing::Extended DY, int Seite)
{
    namespace ea = drawing::entity_art;
    const int k = static_cast<int>(Konturen_.size());
    H.Von = Stuecke_.size();
    std::vector<detail::TOffsetStueck> kette;
    for (const drawing::TIntDxfEntity* e : Elemente) {
        if (e == nullptr || (e->Art != ea::Linie && e->Art != ea::Bogen && e->Art != ea::Kreis))
            continue;
        if (e->Art != ea::Linie && !(e->P2.X > 0))
            continue;
        auto c = drawing::KopiereDxfEntity(*e);
        // A drilling position's circle stands for its centre in a path; here it is the circle.
        if (c->Typ == drawing::cnc_entity_type::Bohrung)
            c->Typ = drawing::cnc_entity_type::Zeichnung;
        if (c->Art == ea::Kreis) {
            c->Art = ea::Bogen;
            c->P2.Y = c->P2.Z = 0;
        }
        c->P1.X += DX;
        c->P1.Y += DY;
        if (c->Art == ea::Linie) {
            c->P2.X += DX;
            c->P2.Y += DY;
        }
        detail::TOffsetStueck s;
        if (detail::StueckAusElement(*c, s))
            kette.push_back(s);
        Stuecke_.push_back(std::move(c));
        Herkunft_.push_back(k);
    }
    H.Bis = Stuecke_.size();
    if (H.Von == H.Bis || kette.empty()) {
        // Nothing of it can be measured: its elements are taken back.
        Stuecke_.resize(H.Von);
        Herkunft_.resize(H.Von);
        return;
    }
    // Counter-clockwise, the left of the travel is inside. A drilled circle is a hole whichever way
    // it was drawn.
    if (H.Art == THindernisArt::Bohrung) {
        H.Innen = true;
        H.SeiteBekannt = true;
    } else if (Seite != 0 && kette.size() == H.Bis - H.Von) {
        H.Innen = (detail::StueckFlaeche(kette) > 0) == (Seite > 0);
        H.SeiteBekannt = true;
    } else if (H.Art != THindernisArt::Gezeichnet) {
        H.NurLinie = true;
        H.SeiteBekannt = true;
    }
    // (its box is found with its pieces' boxes, when the set is finished)
    Konturen_.push_back(H);
}

int THindernisse::KonturVon(int Ebene, int Selektion, int Kopie) const
{
    for (std::size_t k = 0; k < Konturen_.size(); ++k)
        if (Konturen_[k].Ebene == Ebene && Konturen_[k].Selektion == Selektion && Konturen_[k].Kopie == Kopie &&
            Konturen_[k].Art == THindernisArt::Geschnitten)
            return static_cast<int>(k);
    return -1;
}

void THindernisse::Fertig()
{
    Teile_.clear();
    Boxen_.clear();
    LinienD_.clear();
    Teile_.reserve(Stuecke_.size());
    Boxen_.reserve(Stuecke_.size());
    LinienD_.reserve(Stuecke_.size());
    for (const auto& e : Stuecke_) {
        detail::TOffsetStueck s;
        detail::StueckAusElement(*e, s);
        Teile_.push_back(s);
        Boxen_.push_back(steuerung_detail::SStueckBox(s));
        LinienD_.push_back(steuerung_detail::RLinieD(s));
    }
    for (THerkunft& h : Konturen_) {
        h.Box = Boxen_[h.Von];
        for (std::size_t i = h.Von; i < h.Bis; ++i) {
            const TKonturBox& b = Boxen_[i];
            h.Box = {std::min(h.Box.MinX, b.MinX), std::min(h.Box.MinY, b.MinY), std::max(h.Box.MaxX, b.MaxX),
                     std::max(h.Box.MaxY, b.MaxY)};
        }
    }
    Baum_.Aufbauen(Stuecke_, ++Stand_);
    Umrisse_.assign(Konturen_.size(), TUmriss());
    KonturBoxen_.clear();
    for (std::size_t k = 0; k < Konturen_.size(); ++k) {
        const THerkunft& h = Konturen_[k];
        Umrisse_[k].Aufbauen(std::span<const detail::TOffsetStueck>(Teile_).subspan(h.Von, h.Bis - h.Von));
        auto box = std::make_unique<drawing::TIntDxfEntity>();
        box->Art = drawing::entity_art::Linie;
        box->P1 = drawing::Punkt3D(h.Box.MinX, h.Box.MinY, 0);
        box->P2 = drawing::Punkt3D(h.Box.MaxX, h.Box.MaxY, 0);
        KonturBoxen_.push_back(std::move(box));
    }
    KonturBaum_.Aufbauen(KonturBoxen_, Stand_);
    Verschachteln();
    // A piece higher than anything stands is measured against nothing.
    HoechstesOben_ = -1e300L;
    for (std::size_t k = 0; k < Konturen_.size(); ++k)
        HoechstesOben_ = std::max(HoechstesOben_, HoechsterStand(static_cast<int>(k)));
}

TSchnittInsTeil THindernisse::Pruefe(const TSteuerungsBahn& Bahn, drawing::Extended Radius, int OhneEbene,
                                     int OhneSelektion) const
{
    return PruefeMit(Bahn, Radius, OhneEbene, OhneSelektion, nullptr);
}

TSchnittInsTeil THindernisse::Pruefe(const TSteuerungsBahn& Bahn, drawing::Extended Radius,
                                     const std::vector<char>& Ohne) const
{
    return PruefeMit(Bahn, Radius, 0, 0, Ohne.empty() ? nullptr : &Ohne);
}

drawing::TEntityListe KonturTeilKopie(const drawing::TEntityListe& Bahn)
{
    drawing::TEntityListe teil;
    for (const auto& el : Bahn)
        if (el && (el->Flags & (drawing::entity_flags::Einstieg | drawing::entity_flags::Ausstieg)) == 0)
            teil.push_back(drawing::KopiereDxfEntity(*el));
    return teil;
}

void SammleHindernisse(const drawing::TEbenenListe& Ebenen, const TKonturEinstellungen& Einstellungen,
                       THindernisse& Hindernisse, const std::vector<TKopieVersatz>& Kopien)
{
    namespace kt = drawing::kontur_type;
    const std::vector<TKopieVersatz> nurHier(1);
    const std::vector<TKopieVersatz>& kopien = Kopien.empty() ? nurHier : Kopien;
    for (std::size_t e = 0; e < Ebenen.size(); ++e) {
        const drawing::TEbeneData* eb = Ebenen[e].get();
        if (eb == nullptr)
            continue;
        bool schneidet = false;
        drawing::Extended aufmass = 0;
        for (std::size_t w = 0; w < 3; ++w)
            if (eb->WerkzeugAktiv[w] != 0 && !eb->Werkzeug[w].empty() && (w == 2 || eb->Zustellungen[w] > 0))
                schneidet = true;
        const drawing::Extended oben = std::max(eb->StartZ, eb->EndZ);
        const drawing::Extended unten = std::min(eb->StartZ, eb->EndZ);
        // A level that cuts nothing stands where it is drawn, from the plate's top at least.
        const std::vector<TKopieVersatz>& wo = schneidet ? kopien : nurHier;
        const drawing::Extended stehtAb = schneidet ? oben : std::max<drawing::Extended>(oben, Einstellungen.ZEditPlattenStearke);
        for (std::size_t s = 0; s < eb->Selektionen.size(); ++s) {
            const drawing::TSelectListData* sel = eb->Selektionen[s].get();
            if (sel == nullptr || !sel->EntryListe)
                continue;
            const int ebeneNr = static_cast<int>(e) + 1, selNr = static_cast<int>(s) + 1;
            if (sel->Befehlstyp == kt::Bohren) {
                // Each drilled circle: the drill keeps within it.
                for (const auto& el : *sel->EntryListe) {
                    if (!el || el->Art != drawing::entity_art::Kreis || !(el->P2.X > 0))
                        continue;
                    drawing::TEntityListe kreis;
                    kreis.push_back(drawing::KopiereDxfEntity(*el));
                    for (std::size_t k = 0; k < wo.size(); ++k)
                        Hindernisse.Hinzu(kreis, stehtAb, 0.01L, ebeneNr, selNr, static_cast<int>(k), wo[k].X, wo[k].Y,
                                          1, THindernisArt::Bohrung, unten);
                }
                continue;
            }
            if (sel->Befehlstyp != kt::G41 && sel->Befehlstyp != kt::G42)
                continue;
            const int seite = sel->Befehlstyp == kt::G42 ? -1 : 1;
            if (!schneidet) {
                Hindernisse.Hinzu(*sel->EntryListe, stehtAb, 0.01L, ebeneNr, selNr, 0, 0, 0, seite,
                                  THindernisArt::Gewaehlt, unten);
                continue;
            }
            aufmass = 0;
            for (std::size_t w = 0; w < 3; ++w)
                aufmass = std::min<drawing::Extended>(aufmass, sel->Aufmass[w]);
            // Adjusted to the tool: the widest tool's path; else the contour as picked or stepped.
            const drawing::EntryListCNC* angepasst = nullptr;
            double breitester = 0;
            if ((sel->Option7 & 1) != 0)
                for (std::size_t w = 0; w < 3; ++w)
                    if (sel->CNCListe[w] && !sel->CNCListe[w]->empty() &&
                        (angepasst == nullptr || eb->WerkzeugRadius[w] > breitester)) {
                        angepasst = sel->CNCListe[w].get();
                        breitester = eb->WerkzeugRadius[w];
                    }
            const drawing::TEntityListePtr stufen = angepasst == nullptr ? StufenKontur(Einstellungen, *sel) : nullptr;
            const drawing::TEntityListe teil = angepasst != nullptr ? KonturTeilKopie(*angepasst) : drawing::TEntityListe();
            for (std::size_t k = 0; k < kopien.size(); ++k)
                Hindernisse.Hinzu(angepasst != nullptr ? teil : stufen ? *stufen : *sel->EntryListe, oben,
                                  0.01L - aufmass, ebeneNr, selNr, static_cast<int>(k), kopien[k].X, kopien[k].Y, seite,
                                  THindernisArt::Geschnitten, unten);
        }
    }
}

} // namespace veltocam::toolpath

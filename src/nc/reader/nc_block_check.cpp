#include "nc/reader/nc_block_check.h"

namespace veltocam::nc {

namespace {

// The motion of a block that reaches the move conversion, from its commands, else from the
// last move's (axis words alone repeat it; Z alone after a line is a plunge).
int Bewegungsart(const TNCSatz& S, const TNCModal& M, TNCBefehl& B, bool G0, bool G1, bool G2, bool G3,
                 bool AndererBefehl)
{
    const bool x = B.X, y = B.Y, z = B.ZBewegt;
    int k = nc_bewegung::Keine;
    if (G0 || S.M14 || S.M15 || B.RapidM1)
        k = nc_bewegung::Eilgang;
    if (G1)
        k = z && !x && !y ? nc_bewegung::Eintauchen : nc_bewegung::Linie;
    if (G2)
        k = nc_bewegung::BogenG2;
    if (G3)
        k = nc_bewegung::BogenG3;
    if (B.Modus)
        k = (x || y || z) ? nc_bewegung::Bohrung : -1;
    if (k == nc_bewegung::Keine && (x || y || z || B.I || B.J) && !AndererBefehl) {
        k = M.Art == nc_bewegung::Eintauchen ? nc_bewegung::Linie : M.Art;
        if ((k == nc_bewegung::Linie || S.M114) && z && !x && !y) {
            k = nc_bewegung::Eintauchen;
            B.EintauchStartHier = true;
        }
    }
    return k > 0 ? k : nc_bewegung::Keine;
}

} // namespace

TNCBefehl PruefeNCSatz(const TNCSatz& S, const TNCModal& M, bool Hurco)
{
    TNCBefehl b;
    bool g0 = S.G0, g1 = S.G1, g2 = S.G2, g3 = S.G3;
    bool x = S.X.Da, y = S.Y.Da, z = S.Z.Da, i = S.I.Da, j = S.J.Da;
    b.R = S.R.Da;
    b.Definiert = M.Definiert;
    b.Modus = M.Modus;

    // A cycle definition takes the axis and motion words as its own addresses.
    if (S.Zyklus != 0) {
        b.ZyklusDefinition = b.Definiert = true;
        b.Modus = false;
        x = y = z = i = j = g0 = g1 = g2 = g3 = false;
    }
    // A motion command or a dwell ends the cycle.
    if (g0 || g1 || g2 || g3 || S.G4)
        b.Definiert = b.Modus = false;
    b.EintauchStartAusZ = b.Modus && z;
    if (b.Definiert)
        z = false;
    const bool anderer = !(g1 || g2 || g3 || S.G4 || S.G40 || S.G41 || S.G42 || S.G90 || S.G91 || S.M14 || S.M15 ||
                           S.M114) &&
                         !b.Definiert && S.AndererBefehl;
    // Motion commands without axis words move nothing.
    if (!S.G4 && !(x || y || z || i || j))
        g1 = g2 = g3 = false;

    b.X = x;
    b.Y = y;
    b.Z = z;
    b.I = i;
    b.J = j;
    b.ZBewegt = z || S.M14 || S.M15 || S.M114;
    b.NeuerBogen = g2 || g3;
    b.RapidM1 = S.M1 && Hurco;
    if (b.ZyklusDefinition) {
        // The following positions are its holes.
        b.Modus = true;
        return b;
    }
    if (!S.G4)
        b.Bewegung = Bewegungsart(S, M, b, g0, g1, g2, g3, anderer);
    return b;
}

} // namespace veltocam::nc

/*
 * Solves a triangle from up to three given inputs by running a list of rules over shared fields.
 * Eingabe records a typed value, decides whether it may count as given and hands regeln to passes;
 * NeuBerechnen takes the same path with a value that is already shown. regeln works in four
 * phases: the first three find missing sides and angles, the last derives heights, radii, area and
 * the like from them. Results travel between phases through the fields, and sinusSatz_ carries one
 * further fact from phase 2 back to phase 1.
 */
#include "texttools/calculator/solver/triangle_solver.h"

#include <cmath>

namespace veltocam::calculator {

using namespace geometrie_mathe;

TLaufErgebnis TDreieck::Eingabe(int sender, double wert)
{
    TLaufErgebnis ergebnis;
    beginne(sender, wert);
    // A zero takes the input back: the field loses its mark, and the method returns before the
    // rules run.
    if (wert == 0) {
        unmarkiere(sender, FeldFarbe::Schwarz);
        ergebnis.AktFeld = sender;
        return ergebnis;
    }
    // The sender is left out of the count, so retyping one of three given values is accepted: with
    // a, b and c marked, a new a sees two others.
    int andere = 0;
    for (int i = DA; i <= DGamma; ++i)
        if (i != sender && Markiert(i))
            ++andere;
    if (sender >= DAlpha) {
        int winkel = 0;
        for (int i = DAlpha; i <= DGamma; ++i)
            if (i != sender && Markiert(i))
                ++winkel;
        // Two other marked angles already fix this one through the sum of 180, so they count as
        // three and the test below refuses it even with no side given.
        if (winkel == 2)
            ++andere;
    }
    if (andere <= 2) {
        feld(sender).Markiert = true;
    } else {
        ergebnis.Abgelehnt = true;
        unmarkiere(sender, FeldFarbe::Rot);
        akt_ = ErstesMarkiertes({DA, DB, DC, DAlpha, DBeta, DGamma});
    }
    ergebnis.AktFeld = akt_;
    nichtMarkierteNull();
    // With alpha 100 given, a typed beta of 90 makes 190 and is dropped; alpha stays marked.
    if (akt_ >= DAlpha && Markiert(akt_)
        && (Wert(akt_) >= 180 || Wert(DAlpha) + Wert(DBeta) + Wert(DGamma) > 180)) {
        // an impossible angle is taken back as if 0 had been typed: it is no longer given
        feld(akt_).Wert = 0;
        feld(akt_).Markiert = false;
    }
    // Cleared once per input and not inside regeln, so that a flag set in one run of the rules is
    // still there in the next.
    sinusSatz_ = false;
    passes([this] { regeln(); });
    return ergebnis;
}

TLaufErgebnis TDreieck::NeuBerechnen()
{
    // Eingabe does not count its sender, so a field that is already marked passes the limit again.
    const int f = ErstesMarkiertes({DA, DB, DC, DAlpha, DBeta, DGamma});
    return Eingabe(f, Wert(f));
}

void TDreieck::regeln()
{
    const auto m = [this](int i) { return Markiert(i); };
    const auto w = [this](int i) { return Wert(i); };
    const bool seiteMarkiert = m(DA) || m(DB) || m(DC);
    const bool winkelMarkiert = m(DAlpha) || m(DBeta) || m(DGamma);

    // phase 1: angle sum and sine rule for sides
    if (sinusSatz_ || (m(DAlpha) && m(DBeta)) || (m(DAlpha) && m(DGamma)) || (m(DBeta) && m(DGamma) && seiteMarkiert)) {
        // The third angle follows from the sum: alpha 50 and beta 60 give gamma 70. The sides
        // below need these angles, so this comes first.
        if (g(DBeta) && g(DGamma))
            setze(DAlpha, 180 - w(DBeta) - w(DGamma));
        if (g(DAlpha) && g(DGamma))
            setze(DBeta, 180 - w(DAlpha) - w(DGamma));
        if (g(DAlpha) && g(DBeta))
            setze(DGamma, 180 - w(DAlpha) - w(DBeta));
        // Sine rule, from whichever other side has its opposite angle known: b = 10, alpha = 30
        // and beta = 90 give a = 10 * 0.5 / 1 = 5.
        if (g(DB) && g(DAlpha) && g(DBeta))
            setze(DA, Teile(w(DB) * SinGrad(w(DAlpha)), SinGrad(w(DBeta))));
        else if (g(DC) && g(DAlpha) && g(DGamma))
            setze(DA, Teile(w(DC) * SinGrad(w(DAlpha)), SinGrad(w(DGamma))));
        if (g(DA) && g(DAlpha) && g(DBeta))
            setze(DB, Teile(w(DA) * SinGrad(w(DBeta)), SinGrad(w(DAlpha))));
        else if (g(DC) && g(DBeta) && g(DGamma))
            setze(DB, Teile(w(DC) * SinGrad(w(DBeta)), SinGrad(w(DGamma))));
        if (g(DA) && g(DAlpha) && g(DGamma))
            setze(DC, Teile(w(DA) * SinGrad(w(DGamma)), SinGrad(w(DAlpha))));
        else if (g(DB) && g(DBeta) && g(DGamma))
            setze(DC, Teile(w(DB) * SinGrad(w(DGamma)), SinGrad(w(DBeta))));
    }
    // Cosine rule solved for the angle opposite gegen. Sides 3 and 4 against 5 give 0 / 24, so 90
    // degrees. An empty quotient is passed on as an empty result.
    const auto arccosWinkel = [&](double gegen, double s1, double s2) {
        const auto n = Teile(s1 * s1 + s2 * s2 - gegen * gegen, 2 * s1 * s2);
        return n ? ArcCosGrad(*n) : std::nullopt;
    };
    // Sine rule solved for the angle opposite gegen, where winkel lies opposite seite: 90 degrees
    // opposite 10 and gegen = 5 give a sine of 0.5, so 30 degrees.
    const auto arcsinWinkel = [&](double winkel, double gegen, double seite) {
        const auto n = Teile(SinGrad(winkel) * gegen, seite);
        if (!n)
            return std::optional<double>{};
        const auto r = ArcSinGrad(*n);
        // Opens phase 1 for the next run of regeln, although just one angle may be marked; the
        // third angle and the last side can then follow.
        if (r)
            sinusSatz_ = true;
        return r;
    };
    // phase 2: cosine rule, sine rule for angles
    if (((m(DA) && m(DB)) || (m(DA) && m(DC)) || (m(DB) && m(DC))) && winkelMarkiert) {
        // Two sides and the angle between them: b = 3, c = 4 and alpha = 90 give a = 5.
        if (g(DB) && g(DC) && g(DAlpha))
            setze(DA, Wurzel(w(DC) * w(DC) + w(DB) * w(DB) - 2 * w(DB) * w(DC) * CosGrad(w(DAlpha))));
        if (g(DA) && g(DC) && g(DBeta))
            setze(DB, Wurzel(w(DC) * w(DC) + w(DA) * w(DA) - 2 * w(DA) * w(DC) * CosGrad(w(DBeta))));
        if (g(DA) && g(DB) && g(DGamma))
            setze(DC, Wurzel(w(DB) * w(DB) + w(DA) * w(DA) - 2 * w(DA) * w(DB) * CosGrad(w(DGamma))));
        // The sine rule is used only if the wanted angle's side is no longer than the known
        // angle's side, since the angle then cannot be obtuse. With a = 10, b = 6 and beta = 30,
        // alpha could be about 56 or 124 degrees, so neither is chosen.
        if (frei(DAlpha)) {
            if (g(DA) && g(DB) && g(DC))
                setze(DAlpha, arccosWinkel(w(DA), w(DB), w(DC)));
            else if (g(DA) && g(DB) && g(DBeta) && w(DA) <= w(DB))
                setze(DAlpha, arcsinWinkel(w(DBeta), w(DA), w(DB)));
            else if (g(DA) && g(DC) && g(DGamma) && w(DA) <= w(DC))
                setze(DAlpha, arcsinWinkel(w(DGamma), w(DA), w(DC)));
        }
        if (frei(DBeta)) {
            if (g(DA) && g(DB) && g(DC))
                setze(DBeta, arccosWinkel(w(DB), w(DA), w(DC)));
            else if (g(DA) && g(DB) && g(DAlpha) && w(DB) <= w(DA))
                setze(DBeta, arcsinWinkel(w(DAlpha), w(DB), w(DA)));
            else if (g(DB) && g(DC) && g(DGamma) && w(DB) <= w(DC))
                setze(DBeta, arcsinWinkel(w(DGamma), w(DB), w(DC)));
        }
        if (frei(DGamma)) {
            if (g(DA) && g(DB) && g(DC))
                setze(DGamma, arccosWinkel(w(DC), w(DA), w(DB)));
            else if (g(DA) && g(DC) && g(DAlpha) && w(DC) <= w(DA))
                setze(DGamma, arcsinWinkel(w(DAlpha), w(DC), w(DA)));
            else if (g(DB) && g(DC) && g(DBeta) && w(DC) <= w(DB))
                setze(DGamma, arcsinWinkel(w(DBeta), w(DC), w(DB)));
        }
    }
    // phase 3: three sides
    if (m(DA) && m(DB) && m(DC)) {
        // Phase 2 asks for a marked angle, so three sides without one are solved here.
        setze(DAlpha, arccosWinkel(w(DA), w(DB), w(DC)));
        setze(DBeta, arccosWinkel(w(DB), w(DA), w(DC)));
        setze(DGamma, arccosWinkel(w(DC), w(DA), w(DB)));
    }
    // phase 4: derived quantities
    if (g(DC) && g(DBeta))
        setze(DHa, w(DC) * SinGrad(w(DBeta)));
    else if (g(DB) && g(DGamma))
        setze(DHa, w(DB) * SinGrad(w(DGamma)));
    // A height is a neighbouring side times the sine of the angle between that side and the base;
    // either neighbour will do.
    if (g(DA) && g(DGamma))
        setze(DHb, w(DA) * SinGrad(w(DGamma)));
    else if (g(DC) && g(DAlpha))
        setze(DHb, w(DC) * SinGrad(w(DAlpha)));
    if (g(DB) && g(DAlpha))
        setze(DHc, w(DB) * SinGrad(w(DAlpha)));
    else if (g(DA) && g(DBeta))
        setze(DHc, w(DA) * SinGrad(w(DBeta)));
    if (g(DA) && g(DAlpha))
        setze(DRu, Teile(w(DA), 2 * SinGrad(w(DAlpha))));
    else if (g(DB) && g(DBeta))
        setze(DRu, Teile(w(DB), 2 * SinGrad(w(DBeta))));
    else if (g(DC) && g(DGamma))
        setze(DRu, Teile(w(DC), 2 * SinGrad(w(DGamma))));
    // The order matters from here on: area needs a height, and the inradius needs area and
    // perimeter. For 3, 4, 5 these are 6, 12 and 2 * 6 / 12 = 1.
    if (g(DA) && g(DHa))
        setze(DFlaeche, w(DHa) * w(DA) / 2);
    else if (g(DB) && g(DHb))
        setze(DFlaeche, w(DHb) * w(DB) / 2);
    else if (g(DC) && g(DHc))
        setze(DFlaeche, w(DHc) * w(DC) / 2);
    // Without all sides, the perimeter comes from the circumradius and the half angles.
    if (g(DA) && g(DB) && g(DC))
        setze(DUmfang, w(DA) + w(DB) + w(DC));
    else if (g(DRu) && g(DAlpha) && g(DBeta) && g(DGamma))
        setze(DUmfang, 8 * w(DRu) * CosGrad(w(DAlpha) / 2) * CosGrad(w(DBeta) / 2) * CosGrad(w(DGamma) / 2));
    if (g(DFlaeche) && g(DUmfang))
        setze(DRi, Teile(2 * w(DFlaeche), w(DUmfang)));
    // Median between two sides, as half the parallelogram's diagonal: 3 and 4 at 90 degrees give 5
    // / 2 = 2.5.
    const auto seitenHalbierende = [&](double s1, double s2, double winkel) {
        const auto r = Wurzel(s1 * s1 + s2 * s2 + 2 * s1 * s2 * CosGrad(winkel));
        return r ? std::optional<double>(*r / 2) : std::nullopt;
    };
    if (g(DB) && g(DC) && g(DAlpha))
        setze(DSa, seitenHalbierende(w(DC), w(DB), w(DAlpha)));
    if (g(DA) && g(DC) && g(DBeta))
        setze(DSb, seitenHalbierende(w(DA), w(DC), w(DBeta)));
    if (g(DA) && g(DB) && g(DGamma))
        setze(DSc, seitenHalbierende(w(DB), w(DA), w(DGamma)));
    // Angle bisector: b = c = 2 with alpha = 60 gives 2 * 4 * 0.866 / 4, about 1.73.
    if (g(DB) && g(DC) && g(DAlpha))
        setze(DWAlpha, Teile(CosGrad(w(DAlpha) / 2) * 2 * w(DB) * w(DC), w(DB) + w(DC)));
    if (g(DA) && g(DC) && g(DBeta))
        setze(DWBeta, Teile(CosGrad(w(DBeta) / 2) * 2 * w(DA) * w(DC), w(DA) + w(DC)));
    if (g(DA) && g(DB) && g(DGamma))
        setze(DWGamma, Teile(CosGrad(w(DGamma) / 2) * 2 * w(DA) * w(DB), w(DA) + w(DB)));
}

} // namespace veltocam::calculator

/*
 * Reads one program line into a TNCSatz. The line is upper-cased once, and Lies then searches that
 * copy for the configured words: bare words by HatNummernWort, words with a number by Zahl, the
 * drilling cycle by LiesZyklus. The reader keeps no result between calls, but it holds references
 * to the word set and the cycle table, so both must outlive it.
 */
#include "nc/reader/nc_block_read.h"

#include <cmath>

namespace veltocam::nc {

namespace {

// Stands for "no readable number" behind a word.
constexpr Extended SatzFehlwert = -999999.98L;

} // namespace

std::string NCGross(const std::string& S)
{
    std::string r = S;
    // Bytes outside a to z stay, so the text keeps its length and umlauts are untouched.
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

TNCSatzLeser::TNCSatzLeser(const TNCAusgabe& A_, const TZyklusTabelle& Zyklen_)
    : A(A_), Zyklen(Zyklen_)
{
    const TNCWorte& w = A.NCWorte;
    // The markers are upper-cased too, because Lies compares them with the upper-cased line; in
    // mixed case they would not match.
    Beginn[0] = NCGross(w.BemerkungBeginn + "Beschriftung Beginn" + w.BemerkungEnde);
    Beginn[1] = NCGross(w.BemerkungBeginn + "Marking begin" + w.BemerkungEnde);
    Ende[0] = NCGross(w.BemerkungBeginn + "Beschriftung Ende" + w.BemerkungEnde);
    Ende[1] = NCGross(w.BemerkungBeginn + "Marking end" + w.BemerkungEnde);
}

bool TNCSatzLeser::Hat(const std::string& Text, const std::string& Wort) const
{
    // An empty word is one the settings leave open; it counts as not found and is never searched.
    return !Wort.empty() && A.PosVorBem(Wort, Text) > 0;
}

// G and M words count only where no further digit follows (G1 is not found in G17, M1 not in M14
// or M114, M6 not in M64).
bool TNCSatzLeser::HatNummernWort(const std::string& Text, const std::string& W1, const std::string& W2) const
{
    return (!W1.empty() && A.PosVorBemG(W1, Text) > 0) || (!W2.empty() && A.PosVorBemG(W2, Text) > 0);
}

TNCZahl TNCSatzLeser::Zahl(const std::string& Text, const std::string& Wort, bool InMM) const
{
    if (!Hat(Text, Wort))
        return {};
    const Extended v = A.GetWertNachBefehl(Text, Wort, InMM, SatzFehlwert);
    // The fallback is recognised within a tolerance instead of by equality. Where it came back,
    // Wert holds the fallback and not 0, so Da has to be tested before Wert is used.
    return {std::fabs(v - SatzFehlwert) > 1e-6L, v};
}

// The first active cycle whose word stands in the block.
void TNCSatzLeser::LiesZyklus(TNCSatz& S) const
{
    // The lowest cycle number wins when several cycle words match. Entry 0 of the table is not
    // looked at, which leaves 0 free to mean "no cycle" in S.Zyklus.
    for (int c = 1; c <= 6; ++c) {
        const TZyklusData& d = Zyklen[static_cast<std::size_t>(c)];
        if (d.Aktiv == 0 || d.Zyklus.empty() || A.PosVorBemG(d.Zyklus, S.Text) == 0)
            continue;
        S.Zyklus = c;
        S.ZyklusZ = Zahl(S.Text, d.AdresseZ);
        S.ZyklusW = Zahl(S.Text, d.AdresseW);
        S.ZyklusV = Zahl(S.Text, d.AdresseV);
        S.ZyklusD = Zahl(S.Text, d.AdresseD);
        S.ZyklusF = Zahl(S.Text, d.AdresseF);
        // The dwell is a time, so it is read without the conversion for lengths.
        S.ZyklusU = Zahl(S.Text, d.AdresseU, false);
        return;
    }
}

TNCSatz TNCSatzLeser::Lies(const std::string& Zeile) const
{
    const TNCWorte& w = A.NCWorte;
    TNCSatz s;
    s.Text = NCGross(Zeile);
    const std::string& t = s.Text;
    s.G0 = HatNummernWort(t, w.G0, w.G00);
    s.G1 = HatNummernWort(t, w.G1, w.G01);
    s.G2 = HatNummernWort(t, w.G2, w.G02);
    s.G3 = HatNummernWort(t, w.G3, w.G03);
    s.G4 = HatNummernWort(t, w.G4, w.G04);
    s.G40 = HatNummernWort(t, w.G40);
    s.G41 = HatNummernWort(t, w.G41);
    s.G42 = HatNummernWort(t, w.G42);
    s.G90 = HatNummernWort(t, w.G90);
    s.G91 = HatNummernWort(t, w.G91);
    s.M14 = HatNummernWort(t, "M14");
    s.M15 = HatNummernWort(t, "M15");
    s.M114 = HatNummernWort(t, "M114");
    s.M1 = HatNummernWort(t, "M1");
    s.M6 = HatNummernWort(t, w.M6);
    s.M64M65 = HatNummernWort(t, "M64") || HatNummernWort(t, "M65");
    s.X = Zahl(t, w.X);
    s.Y = Zahl(t, w.Y);
    s.Z = Zahl(t, w.Z);
    s.I = Zahl(t, w.I);
    s.J = Zahl(t, w.J);
    s.R = Zahl(t, w.R);
    s.F = Zahl(t, w.F);
    s.S = Zahl(t, w.S, false);
    s.Verweil = Zahl(t, w.VerweilWert, false);
    // The T word: the tool of M6 on its line, or the tool a later M6 changes to.
    s.HatT = Hat(t, w.T);
    if (s.HatT) {
        s.T = Zahl(t, w.T, false);
        s.TNummer = A.GetWertNachBefehlString(t, w.T, "");
    }
    LiesZyklus(s);
    // This needs the flags set above. G0, M1, M6 and M64/M65 are not in the list, so a block with
    // one of them still gets the search below.
    const bool gelistet = s.G1 || s.G2 || s.G3 || s.G4 || s.G40 || s.G41 || s.G42 || s.G90 || s.G91 || s.M14 ||
                          s.M15 || s.M114;
    if (!gelistet && w.EilgangZeichen != TNCWorte::KeinBuchstabe)
        s.AndererBefehl = A.PosVorBemGSonst(std::string(1, w.EilgangZeichen), t) > 0;
    // A plain search over the whole line, since the markers contain the comment start and a search
    // that stops there would miss them.
    const auto enthaelt = [&t](const std::string* M) {
        return t.find(M[0]) != std::string::npos || t.find(M[1]) != std::string::npos;
    };
    s.BeschriftungBeginn = enthaelt(Beginn);
    s.BeschriftungEnde = enthaelt(Ende);
    s.BeschriftungParameter = t.find("PARAMETER5:") != std::string::npos;
    return s;
}

} // namespace veltocam::nc

#include "nc/nc_words.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "drawing/element_geometry.h"
#include "platform/numbers.h"
#include "platform/utilities.h"

namespace veltocam::nc {

using drawing::TIntDxfEntity;

namespace {

// Works byte by byte and keeps the length, so a position found in the upper-case copy is also
// valid in the original line. SetzeCNCAchsenNegativ depends on this.
std::string Gross(std::string t)
{
    for (char& c : t) {
        // Plain char may be signed; without the cast the accented letters would be negative and
        // miss the comparisons with 0xE0 and above.
        const auto b = static_cast<unsigned char>(c);
        // ANSI upper case of Windows-1252: a-z, the accented letters 0xE0..0xFE except 0xF7,
        // and the three letters whose capitals lie elsewhere.
        if (b >= 'a' && b <= 'z')
            c = static_cast<char>(b - 32);
        else if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
            c = static_cast<char>(b - 32);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)
            c = static_cast<char>(b - 16);
        else if (b == 0xFF)
            c = static_cast<char>(0x9F);
    }
    return t;
}

std::string GrossOhneRand(const std::string& Text) { return Gross(std::string(platform::OhneRandLeerzeichen(Text))); }

std::string NurOhneRand(const std::string& Text) { return std::string(platform::OhneRandLeerzeichen(Text)); }

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }
// Comma and exponent letters do not belong to a number here: behind a word, "3,5" ends after the
// 3.
bool IstZahlZeichen(char c) { return IstZiffer(c) || c == '+' || c == '-' || c == '.'; }

// The magnitude in fixed point with Dec decimals: the decimal expansion to 18 significant
// digits, rounded half away from zero at the last kept decimal.
std::string Festkomma(Extended Wert, int Dec, int Breite)
{
    // Infinity and NaN become a bare "0", without decimals and without padding to Breite.
    if (!std::isfinite(static_cast<double>(Wert)))
        return "0";
    const bool negativ = Wert < 0;
    const Extended betrag = std::fabs(Wert);
    char puffer[80];
    // One digit before the point and 17 behind it make the 18 significant digits that all later
    // rounding works on.
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific, 17);
    std::string s(puffer, r.ptr);
    const std::size_t e = s.find('e');
    // Dropping the point leaves pure digits: 12.345 arrives as 1.2345...e+01 and becomes
    // "12345..." with exponent 1.
    std::string ziffern = s.substr(0, 1) + s.substr(2, e - 2);
    int exponent = std::stoi(s.substr(e + 1));
    // ziffern = d0 d1 ... d17, value = d0.d1... x 10^exponent.
    int ganz = exponent + 1; // number of digits before the point
    // Number of leading digits that survive. 12.345 with Dec 2 has ganz 2 and behalten 4: "1234"
    // stays, the following 5 rounds it up to "1235", giving 12.35.
    const int behalten = ganz + Dec;
    if (betrag == 0) {
        ziffern.assign(1, '0');
        ganz = 1;
    } else if (behalten < 0) {
        // The first significant digit lies at least two places behind the last kept decimal, so
        // the value is below half a unit and becomes zero: 0.0004 with Dec 2 has behalten -1.
        ziffern.clear();
        ganz = 1;
    } else if (behalten < static_cast<int>(ziffern.size())) {
        // behalten may be 0 here: 0.006 with Dec 2 keeps no digit, but its 6 rounds up. The loop
        // below is then skipped and the inserted '1' yields 0.01.
        const bool auf = ziffern[static_cast<std::size_t>(behalten)] >= '5';
        ziffern.resize(static_cast<std::size_t>(behalten));
        if (auf) {
            int i = behalten - 1;
            while (i >= 0 && ziffern[static_cast<std::size_t>(i)] == '9')
                ziffern[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0)
                ++ziffern[static_cast<std::size_t>(i)];
            else {
                // All kept digits were nines, so the carry makes the number one place longer:
                // 9.996 with Dec 2 turns "999" into "1000" and ganz from 1 into 2, giving 10.00.
                ziffern.insert(ziffern.begin(), '1');
                ++ganz;
            }
        }
    }
    // Digits of the integer part and of the decimals, padding with zeros where needed.
    std::string ganzTeil, dezTeil;
    for (int i = 0; i < ganz; ++i) {
        const int k = i;
        ganzTeil += (k >= 0 && k < static_cast<int>(ziffern.size())) ? ziffern[static_cast<std::size_t>(k)] : '0';
    }
    if (ganz <= 0)
        ganzTeil = "0";
    for (int i = 0; i < Dec; ++i) {
        // k is negative for zeros between the point and the first significant digit: 0.05 has ganz
        // -1, so its first decimal is a padded '0' and the second is the 5.
        const int k = ganz + i;
        dezTeil += (k >= 0 && k < static_cast<int>(ziffern.size())) ? ziffern[static_cast<std::size_t>(k)] : '0';
    }
    const std::size_t erste = ganzTeil.find_first_not_of('0');
    ganzTeil = erste == std::string::npos ? "0" : ganzTeil.substr(erste);
    std::string t = (negativ ? "-" : "") + ganzTeil;
    if (Dec > 0)
        t += "." + dezTeil;
    // Breite is a minimum that includes sign and point; longer texts are not cut.
    // GetWertFormatZahlString later turns these leading blanks into the fill character.
    if (static_cast<int>(t.size()) < Breite)
        t.insert(0, static_cast<std::size_t>(Breite) - t.size(), ' ');
    return t;
}

} // namespace

// Mode 0 copies the words as typed, mode 1 trims and upper-cases them. Words in mode 1 match only
// lines that have been upper-cased as well, because the searches compare exactly.
void TNCAusgabe::SetzeEditBTextVariablen(int Modus)
{
    const TNCEinstellungen& e = Einstellungen;
    const auto w = [Modus](const std::string& t) { return Modus == 1 ? GrossOhneRand(t) : t; };
    const auto nurRand = [Modus](const std::string& t) { return Modus == 1 ? NurOhneRand(t) : t; };
    TNCWorte& n = NCWorte;
    n.X = w(e.EditBG0X); n.Y = w(e.EditBG0Y); n.Z = w(e.EditBG0Z);
    n.I = w(e.EditBG2I); n.J = w(e.EditBG2J); n.R = w(e.EditBG2R);
    n.VerweilWert = w(e.EditBG4V);
    n.G0 = w(e.EditBG0); n.G1 = w(e.EditBG1); n.G2 = w(e.EditBG2); n.G3 = w(e.EditBG3); n.G4 = w(e.EditBG4);
    n.G00 = w(e.EditBG00); n.G01 = w(e.EditBG01); n.G02 = w(e.EditBG02); n.G03 = w(e.EditBG03);
    n.G04 = w(e.EditBG04);
    n.G40 = w(e.EditBG40); n.G41 = w(e.EditBG41); n.G42 = w(e.EditBG42); n.G43 = w(e.EditBG43);
    n.G90 = w(e.EditBG90); n.G91 = w(e.EditBG91);
    n.D = w(e.EditBD2); n.H = w(e.EditBH2); n.F = w(e.EditBVorschub); n.S = w(e.EditBDrehzahl);
    n.M3 = w(e.EditBM3); n.M4 = w(e.EditBM4); n.M6 = w(e.EditBM6); n.T = w(e.EditBT);
    // Separator and block end stay raw in both modes: a single blank is a normal value for them,
    // and trimming would delete it.
    n.Trennzeichen = e.EditBTZ;
    n.SatzEnde = e.EditBBE;
    n.ZNachWerkzeugwechsel = w(e.EditBZW);
    n.ZOffsetStart = nurRand(e.ZEditBZOffset);
    n.BemerkungBeginn = w(e.EditBBegin);
    n.BemerkungEnde = w(e.EditBEnde);
    n.BemerkungVorspann = e.EditBBegin + e.EditBBeginVS;
    n.BemerkungNachspann = e.EditBEndeNS + e.EditBEnde;
    // With the box off the template is empty, and GetEditBBeginTextOhneEditBSchrittDText then
    // leaves the comment start as it is.
    n.SchrittVorlage = e.CheckBoxSchrittDAktiv ? w(e.EditBSchrittD) : std::string();
    n.SchrittStart = std::to_string(e.SpinEditBSchrittB);
    n.SchrittErhoehung = std::to_string(e.SpinEditBSchrittE);
    // With the default "G0" this is 'G'. Without a usable first letter the placeholder is taken,
    // which the search for other commands in SetzeCNCAchsenNegativ cannot hit, since Gross turns
    // that byte into another one.
    n.EilgangZeichen = (n.G0.empty() || n.G0[0] == ' ') ? TNCWorte::KeinBuchstabe : n.G0[0];
    G0Vorschub = e.ZEditG0Vorschub;
    WWechselZeit = e.ZEditWWechselZeit;
    M1415 = e.ZEditM1415;
    M6465 = e.ZEditM6465;
}

// Cuts a step template off the front of the comment start, so that the comment is recognised
// without it: with the template "N? ", a start of "N? (" yields "(".
std::string TNCAusgabe::GetEditBBeginTextOhneEditBSchrittDText() const
{
    const std::string& b = NCWorte.BemerkungBeginn;
    const std::string& s = NCWorte.SchrittVorlage;
    if (!s.empty() && b.compare(0, s.size(), s) == 0)
        return b.substr(s.size());
    return b;
}

std::string TNCAusgabe::GetFormatZahlEinheit() const
{
    switch (Einstellungen.SpinEditBZahlenformat) {
    case 0: return "mm/1000";
    case 1: return "mm/100";
    case 2: return "mm/10";
    case 4: return "Inch";
    default: return "mm";
    }
}

Extended TNCAusgabe::GetZahlAusgabeEinheit(Extended MM) const
{
    switch (Einstellungen.SpinEditBZahlenformat) {
    case 0: return MM * 1000;
    case 1: return MM * 100;
    case 2: return MM * 10;
    case 4: return MM / 25.4L;
    default: return MM;
    }
}

Extended TNCAusgabe::GetWertFormatZahlInMMExtended(const std::string& Text) const
{
    const Extended w = platform::StrToFloatSicher(Text);
    switch (Einstellungen.SpinEditBZahlenformat) {
    case 0: return w / 1000;
    case 1: return w / 100;
    case 2: return w / 10;
    case 4: return w * 25.4L;
    default: return w;
    }
}

std::string TNCAusgabe::VorschubText(const std::string& Zelle, bool MitKomma) const
{
    // The cell is passed on in mm because the formatter does the conversion to inches itself;
    // converting here too would divide twice.
    if (MitKomma)
        return GetWertFormatZahlString(platform::StrToFloatSicher(Zelle));
    // Outside inch programs the cell goes out untouched, without being parsed or rounded.
    if (Einstellungen.SpinEditBZahlenformat != 4)
        return Zelle;
    // Rounded to a whole number: 1000 mm/min is 39.37 inch/min and gives "39". The clamp keeps the
    // value within the range of llround's result, and a non-finite one becomes 0.
    const double zoll = static_cast<double>(platform::StrToFloatSicher(Zelle) / 25.4L);
    return std::to_string(std::isfinite(zoll) ? std::llround(std::clamp(zoll, -1e15, 1e15)) : 0LL);
}

std::string TNCAusgabe::GetWertFormatZahlString(Extended MM) const
{
    // The ranges of the settings fields (leading places 1 to 100, decimals 0 to 100), also for
    // values that did not come through them.
    const int lead = std::clamp(Einstellungen.SpinEditBFuerendeSt, 1, 100);
    const int dec = std::clamp(Einstellungen.SpinEditBKommaStellen, 0, 100);
    const int format = Einstellungen.SpinEditBZahlenformat;
    // Remains the result for a format outside 0 to 4.
    std::string t = "0";
    if (format == 3 || format == 4) {
        // The width covers leading places, point and decimals: 5.5 with 3 leading places and 2
        // decimals needs 6 characters and comes back with two blanks in front.
        t = Festkomma(format == 4 ? MM / 25.4L : MM, dec, lead + dec + 1);
        platform::EntferneMinusBeiNull(t);
        // Cuts trailing zeros but keeps the point: "12.5000" becomes "12.5" and "12.0000" becomes
        // "12.". Without the test for decimals, a whole number such as 100 would shrink to 1.
        if (Einstellungen.CheckBoxBKommaStellenAuto && dec > 0) {
            std::size_t ende = t.size();
            while (ende > 1 && t[ende - 1] == '0')
                --ende;
            t.resize(ende);
        }
    } else if (format >= 0 && format <= 2) {
        // These formats count whole increments, so there is no point and trailing zeros must stay.
        t = Festkomma(GetZahlAusgabeEinheit(MM), 0, lead);
    }
    const std::string& fuell = Einstellungen.EditBAuffuellZ;
    // Only the leading blanks and the sign are overwritten, and the minus then moves to the very
    // front: " -5.50" with fill '0' first becomes "005.50" and then "-05.50". The sign thus uses
    // up one leading place. An empty or blank fill text leaves the padding as blanks.
    if (lead > 1 && !fuell.empty() && fuell != " ") {
        bool minus = false;
        for (char& c : t) {
            if (c != ' ' && c != '-')
                break;
            minus = minus || c == '-';
            c = fuell[0];
        }
        if (minus)
            t[0] = '-';
    }
    return t;
}

// Rounds by way of the written text. The input counts as mm, but the result is in the output unit:
// in the inch format "25.4" gives 1.
Extended TNCAusgabe::GetWertFormatZahlExtended(const std::string& Text) const
{
    return platform::StrToFloatSicher(GetWertFormatZahlString(platform::StrToFloatSicher(Text)));
}

// 0-based position of the word under the comment rule (tested against the word's start or,
// for the number operations, its end); -1 when absent or hidden.
int TNCAusgabe::SucheWort(const std::string& Wort, const std::string& Zeile, bool GegenWortEnde) const
{
    // find would report an empty word at position 0 of every line, so an unset word counts as
    // absent.
    if (Wort.empty())
        return -1;
    const std::size_t p = Zeile.find(Wort);
    if (p == std::string::npos)
        return -1;
    // Only the first occurrence of the word is judged. Testing against the start still finds the
    // comment start itself as a word; testing against the end hides it, because the comment then
    // begins before the word is over.
    const std::string bem = GetEditBBeginTextOhneEditBSchrittDText();
    if (!bem.empty()) {
        const std::size_t b = Zeile.find(bem);
        const std::size_t grenze = GegenWortEnde ? p + Wort.size() : p;
        if (b != std::string::npos && b < grenze)
            return -1;
    }
    return static_cast<int>(p);
}

int TNCAusgabe::PosVorBem(const std::string& Wort, const std::string& Zeile) const
{
    return SucheWort(Wort, Zeile, false) + 1;
}

// Finds a command only as a complete number, so that "G0" does not match inside "G01". In "G01 G0"
// the first hit is followed by 1 and blanked to "?01 G0"; the second is at the line end and gives
// position 5. Replacing one character by one keeps the positions valid for Zeile.
int TNCAusgabe::PosVorBemG(const std::string& Wort, const std::string& Zeile) const
{
    std::string kopie = Zeile;
    // Occurrences followed by a digit are blanked out in the copy; the blanking character must
    // differ from the word's first one, or the same occurrence would be found forever.
    const char weg = !Wort.empty() && Wort[0] == '?' ? '\x01' : '?';
    for (;;) {
        const int p = SucheWort(Wort, kopie, false);
        if (p < 0)
            return 0;
        const std::size_t hinter = static_cast<std::size_t>(p) + Wort.size();
        if (hinter >= kopie.size() || !IstZiffer(kopie[hinter]))
            return p + 1;
        kopie[static_cast<std::size_t>(p)] = weg;
    }
}

// Reverse of PosVorBemG: the word must have a digit right behind it, and only its first occurrence
// is examined. Called with the single letter 'G' it detects a numbered command such as G17.
int TNCAusgabe::PosVorBemGSonst(const std::string& Wort, const std::string& Zeile) const
{
    const int p = SucheWort(Wort, Zeile, false);
    if (p < 0)
        return 0;
    const std::size_t hinter = static_cast<std::size_t>(p) + Wort.size();
    return hinter < Zeile.size() && IstZiffer(Zeile[hinter]) ? p + 1 : 0;
}

std::string TNCAusgabe::GetWertNachBefehlString(const std::string& Zeile, const std::string& Wort,
                                                const std::string& Vorgabe) const
{
    const int p = SucheWort(Wort, Zeile, true);
    if (p < 0)
        return Vorgabe;
    std::size_t i = static_cast<std::size_t>(p) + Wort.size();
    if (i >= Zeile.size())
        return Vorgabe;
    const std::size_t anfang = i;
    // Blanks are collected along with the number and trimmed afterwards: "X 12.5 Y3" gives "12.5"
    // for X. If only blanks stand before the next word, the text is empty and Vorgabe is returned.
    while (i < Zeile.size() && (Zeile[i] == ' ' || IstZahlZeichen(Zeile[i])))
        ++i;
    const std::string t(platform::OhneRandLeerzeichen(std::string_view(Zeile).substr(anfang, i - anfang)));
    return t.empty() ? Vorgabe : t;
}

Extended TNCAusgabe::GetWertNachBefehl(const std::string& Zeile, const std::string& Wort, bool InMM,
                                       Extended Vorgabe) const
{
    // Marker for "not found". A text that was really read consists of number characters and
    // blanks, so it can never equal the marker.
    static const std::string fehlt = "\x01";
    const std::string t = GetWertNachBefehlString(Zeile, Wort, fehlt);
    if (t == fehlt)
        return Vorgabe;
    // With InMM the number is taken in the output unit and converted to mm; otherwise it is
    // returned as written.
    return InMM ? GetWertFormatZahlInMMExtended(t) : platform::StrToFloatSicher(t);
}

void TNCAusgabe::ErsetzeWertNachBefehl(std::string& Zeile, const std::string& NeuerWert, const std::string& Wort,
                                       bool Formatieren) const
{
    const int p = SucheWort(Wort, Zeile, true);
    if (p < 0)
        return;
    const std::size_t anfang = static_cast<std::size_t>(p) + Wort.size();
    if (anfang >= Zeile.size())
        return;
    std::size_t i = anfang;
    bool zahl = false;
    while (i < Zeile.size()) {
        const char c = Zeile[i];
        // Blanks before the number belong to the replaced range, the first one behind it ends the
        // range, so the separator to the next word survives: "X 12.5 Y3" with "7" becomes "X7 Y3".
        if (c == ' ' && !zahl) {
            ++i;
            continue;
        }
        if (!IstZahlZeichen(c))
            break;
        zahl = true;
        ++i;
    }
    // With Formatieren the new value is expected in mm and gets the output format; otherwise it is
    // inserted literally.
    const std::string neu = Formatieren ? GetWertFormatZahlString(platform::StrToFloatSicher(NeuerWert)) : NeuerWert;
    Zeile.replace(anfang, i - anfang, neu);
}

void TNCAusgabe::ErsetzeTextBefehl(std::string& Zeile, const std::string& Wort, const std::string& NeuerText) const
{
    const int p = SucheWort(Wort, Zeile, false);
    if (p < 0)
        return;
    const std::size_t anfang = static_cast<std::size_t>(p);
    // Replaces the word together with everything attached to it: for "T", the whole "T12" in "M6
    // T12 S500" is exchanged. The limit is a blank or the line end, whatever Trennzeichen is set
    // to.
    std::size_t ende = Zeile.find(' ', anfang);
    if (ende == std::string::npos)
        ende = Zeile.size();
    Zeile.replace(anfang, ende - anfang, NeuerText);
}

TBewegungsWerte TNCAusgabe::GetLineGBefehlWerte(const TIntDxfEntity& E, Extended OffsetX, Extended OffsetY) const
{
    // Richtung 1 and 2 run the element backwards, from P2 to P1. GetArcGBefehlWerte treats the
    // same values as clockwise.
    const bool rueck = E.Richtung == 1 || E.Richtung == 2;
    const drawing::TPunkt3D& ende = rueck ? E.P1 : E.P2;
    const drawing::TPunkt3D& start = rueck ? E.P2 : E.P1;
    TBewegungsWerte w;
    // The offset is added before formatting, so the rounding applies once, to the final
    // coordinate.
    w.EndeX = GetWertFormatZahlString(ende.X + OffsetX);
    w.EndeY = GetWertFormatZahlString(ende.Y + OffsetY);
    w.StartX = GetWertFormatZahlString(start.X + OffsetX);
    w.StartY = GetWertFormatZahlString(start.Y + OffsetY);
    return w;
}

TBewegungsWerte TNCAusgabe::GetArcGBefehlWerte(const TIntDxfEntity& E, Extended OffsetX, Extended OffsetY) const
{
    const Extended grad = 3.14159265358979323846264338327950288L / 180;
    // For arcs P1 is the centre, P2.X the radius, and P2.Y and P2.Z are start and end angle in
    // degrees, counter-clockwise. Radius 10 around the origin from 0 to 90 runs from (10, 0) to
    // (0, 10); clockwise, the two ends swap.
    const Extended r = E.P2.X;
    const Extended xs = E.P1.X + r * std::cos(E.P2.Y * grad) + OffsetX;
    const Extended ys = E.P1.Y + r * std::sin(E.P2.Y * grad) + OffsetY;
    const Extended xe = E.P1.X + r * std::cos(E.P2.Z * grad) + OffsetX;
    const Extended ye = E.P1.Y + r * std::sin(E.P2.Z * grad) + OffsetY;
    const bool uhr = E.Richtung == 1 || E.Richtung == 2;
    TBewegungsWerte w;
    w.Uhrzeiger = uhr ? 1 : 0;
    w.EndeX = GetWertFormatZahlString(uhr ? xs : xe);
    w.EndeY = GetWertFormatZahlString(uhr ? ys : ye);
    w.StartX = GetWertFormatZahlString(uhr ? xe : xs);
    w.StartY = GetWertFormatZahlString(uhr ? ye : ys);
    return w;
}

TBogenWerte TNCAusgabe::GetArcIJBefehlWerte(const TIntDxfEntity& E, std::string& EndeX, std::string& EndeY,
                                            const std::string& AktX, const std::string& AktY, Extended OffsetX,
                                            Extended OffsetY) const
{
    const Extended grad = 3.14159265358979323846264338327950288L / 180;
    // Calculates with the rounded coordinates as written, not with the drawn ones, because the
    // control knows only these. The four texts must therefore be in the current output format.
    const Extended xa = GetWertFormatZahlInMMExtended(AktX), ya = GetWertFormatZahlInMMExtended(AktY);
    Extended xe = GetWertFormatZahlInMMExtended(EndeX), ye = GetWertFormatZahlInMMExtended(EndeY);
    TBogenWerte w;
    // Sweep brought into 0 up to below 360: from 350 to 10 degrees fmod gives -340, which becomes
    // 20. A full turn becomes 0.
    Extended winkel = std::fmod(E.P2.Z - E.P2.Y, 360.0L);
    if (winkel < 0)
        winkel += 360;
    if (!Einstellungen.CheckBoxBIJ && E.Art != drawing::entity_art::Kreis &&
        winkel >= 0.1L && winkel <= 359.9L)
        w.MitIJ = 0;
    Extended r = E.P2.X;
    if (w.MitIJ == 1) {
        Extended mx = E.P1.X + OffsetX, my = E.P1.Y + OffsetY;
        // In inches the centre as drawn stays where its rounded words keep the arc's radius at its
        // start and at its end within a fifth of the control's limit: it stays in line with the
        // moves beside it (a lead-out arc tangent to the contour's last move), where a centre refitted
        // to the rounded end points would turn off that line by a little, which a control meets as a
        // corner it cannot reach.
        const auto gerundet = [this](Extended MM) { return GetWertFormatZahlInMMExtended(GetWertFormatZahlString(MM)); };
        const Extended rmx = gerundet(mx - xa) + xa, rmy = gerundet(my - ya) + ya;
        const bool wieGezeichnet = Einstellungen.SpinEditBZahlenformat == 4 && !Einstellungen.CheckBoxBIJAbsolut &&
                                   std::fabs(std::hypot(xa - rmx, ya - rmy) - std::hypot(xe - rmx, ye - rmy)) <=
                                       0.0005L * 25.4L;
        // The reference line runs from the current position to the end point, so the refitted
        // centre stays on the side of the chord the arc turns around.
        if (!wieGezeichnet)
            drawing::KorrigiereMittelpunktSeite(r, mx, my, xa, ya, xe, ye, xa, ya, xe, ye);
        // Incremental centres count from the arc's start: current position (10, 0) with centre (0,
        // 0) gives I -10 and J 0.
        const Extended i = Einstellungen.CheckBoxBIJAbsolut ? mx : mx - xa;
        const Extended j = Einstellungen.CheckBoxBIJAbsolut ? my : my - ya;
        w.I = GetWertFormatZahlString(i);
        w.J = GetWertFormatZahlString(j);
        w.R = "0.00";
        return w;
    }
    const int format = Einstellungen.SpinEditBZahlenformat;
    if (format == 3 || format == 4) {
        // The end point is fitted to the radius as it will be written, so r is first rounded
        // through its own text.
        r = GetWertFormatZahlInMMExtended(GetWertFormatZahlString(r));
        const int dec = Einstellungen.SpinEditBKommaStellen;
        // A hundredth of the last written decimal, down to 0.000001: the search moves in steps
        // finer than the rounding and does not jump over a writable end point.
        const Extended schritt = dec <= 0 ? 0.01L : dec == 1 ? 0.001L : dec == 2 ? 0.0001L : dec == 3 ? 0.00001L
                                                                                               : 0.000001L;
        // Start and end angles in traversal direction.
        const bool uhr = E.Richtung == 1 || E.Richtung == 2;
        const Extended wStart = (uhr ? E.P2.Z : E.P2.Y) * grad;
        const Extended wEnde = (uhr ? E.P2.Y : E.P2.Z) * grad;
        // Centre found by going back from the rounded current position against the start angle, so
        // the circle passes through that point. From (10, 0) with radius 10 and start angle 0 it
        // lies at the origin.
        const Extended mx = xa + r * std::cos(wStart - 180 * grad);
        const Extended my = ya + r * std::sin(wStart - 180 * grad);
        const auto halbe = [&] { return std::hypot(xe - xa, ye - ya) / 2; };
        // Moves the end point along the ray of the end angle and reads the new texts back, so that
        // the loops below test the chord as rounded. This also changes the caller's EndeX and
        // EndeY.
        const auto setzeEnde = [&](Extended Abstand) {
            EndeX = GetWertFormatZahlString(mx + Abstand * std::cos(wEnde));
            EndeY = GetWertFormatZahlString(my + Abstand * std::sin(wEnde));
            xe = GetWertFormatZahlInMMExtended(EndeX);
            ye = GetWertFormatZahlInMMExtended(EndeY);
        };
        // In a semicircle the chord has to be the diameter. If rounding made it shorter, the end
        // point moves outwards until half the chord reaches r, by 0.1 mm at most.
        if (halbe() + 1e-9L < r && winkel > 179.9999L && winkel <= 180.0001L) {
            for (Extended a = r; halbe() + 1e-9L < r && a <= r + 0.1L; a += schritt)
                setzeEnde(a);
        }
        // No circle of radius r passes through two points more than 2r apart: with r 5 and a chord
        // of 10.0002, half the chord is 5.0001. The end point moves inwards until the arc is
        // possible. This has to follow the semicircle step, which may overshoot.
        if (halbe() - 1e-9L > r) {
            for (Extended a = r; halbe() - 1e-9L > r && a > 0; a -= schritt)
                setzeEnde(a);
        }
    }
    w.I = "0.00";
    w.J = "0.00";
    // Two arcs of the same radius join two points in one direction; a negative R selects the one
    // longer than a semicircle. The 0.1 degree margin keeps a semicircle positive despite small
    // angle errors.
    if (winkel > 180.1L)
        r = -r;
    w.R = GetWertFormatZahlString(r);
    return w;
}

namespace {
std::string Korrektur(const std::string& Wort, const std::string& Nummer, int Offset)
{
    // No tool number, no word at all. A number text without digits, in contrast, still yields the
    // bare word.
    if (Nummer.empty())
        return {};
    std::string ziffern;
    for (char c : Nummer)
        if (IstZiffer(c))
            ziffern += c;
    // Up to 18 digits the sum cannot overflow; a longer number is written as it stands.
    if (!ziffern.empty() && Offset != 0 && ziffern.size() <= 18) {
        long long nummer = 0;
        std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), nummer);
        // Leading zeros survive only without an offset: "05" stays "05", with offset 30 it becomes
        // "35".
        ziffern = std::to_string(nummer + Offset);
    }
    return Wort + ziffern;
}
} // namespace

std::string TNCAusgabe::GetLaengenKorrekturD(const std::string& WerkzeugNummer) const
{
    // Takes the word from the settings rather than from NCWorte, so the result does not depend on
    // the mode set last.
    return Korrektur(Einstellungen.EditBD2, WerkzeugNummer, Einstellungen.SpinEditBD2Off);
}

std::string TNCAusgabe::GetLaengenKorrekturH(const std::string& WerkzeugNummer) const
{
    return Korrektur(Einstellungen.EditBH2, WerkzeugNummer, Einstellungen.SpinEditBH2Off);
}

Extended TNCAusgabe::FixAchseNegativ(bool Aktiv, int Achse, Extended Wert) const
{
    const bool box = (Achse == 1 && Einstellungen.CheckBoxXAchseNegativ) ||
                     (Achse == 2 && Einstellungen.CheckBoxYAchseNegativ) ||
                     (Achse == 3 && Einstellungen.CheckBoxZAchseNegativ);
    // Zero is returned unchanged, so no negative zero arises.
    return Aktiv && Wert != 0 && box ? -Wert : Wert;
}

void TNCAusgabe::CheckBoxXAchseNegativClick(drawing::TDxf* CNCBild) const
{
    if (CNCBild == nullptr)
        return;
    CNCBild->XAchseNegativ = Einstellungen.CheckBoxXAchseNegativ ? 1 : 0;
    CNCBild->YAchseNegativ = Einstellungen.CheckBoxYAchseNegativ ? 1 : 0;
    CNCBild->ZAchseNegativ = Einstellungen.CheckBoxZAchseNegativ ? 1 : 0;
}

namespace {
// Negates the number behind the 0-based position in both texts alike.
void NegiereAb(std::string& Zeile, std::string& Gross, std::size_t i)
{
    // Both texts must have the same length and get the same edits, otherwise positions found in
    // Gross would no longer fit Zeile for the next word.
    while (i < Zeile.size() && Zeile[i] == ' ')
        ++i;
    if (i >= Zeile.size())
        return;
    const char c = Zeile[i];
    // Negating a negative number just removes its sign: "X-5" becomes "X5".
    if (c == '-') {
        Zeile.erase(i, 1);
        Gross.erase(i, 1);
        return;
    }
    if (c == '+') {
        Zeile[i] = '-';
        Gross[i] = '-';
        return;
    }
    if (!IstZiffer(c) && c != '.')
        return;
    std::size_t k = i;
    // Looks past zeros and points for a digit that counts: "0.05" stops at the 5 and gets a sign,
    // "0.00" does not.
    while (k < Zeile.size() && (Zeile[k] == '0' || Zeile[k] == '.'))
        ++k;
    if (k >= Zeile.size() || !IstZiffer(Zeile[k]))
        return; // zero gets no sign
    Zeile.insert(i, 1, '-');
    Gross.insert(i, 1, '-');
}
} // namespace

void TNCAusgabe::SetzeCNCAchsenNegativ(std::vector<std::string>& Zeilen)
{
    const TNCEinstellungen& e = Einstellungen;
    // The destructor brings back the raw word set on every way out, exceptions included. Callers
    // find mode 0 afterwards, whatever was set before.
    struct Zurueck {
        TNCAusgabe& A;
        ~Zurueck() { A.SetzeEditBTextVariablen(0); }
    } zurueck{*this};
    SetzeEditBTextVariablen(1);
    const TNCWorte& n = NCWorte;
    // Commands whose lines may carry coordinates to be negated. They are copied after the switch
    // to mode 1, so they match the upper-cased lines.
    const std::string geliste[] = {n.G0, n.G00, n.G1, n.G01, n.G2, n.G02, n.G3, n.G03,
                                   n.G40, n.G41, n.G42, n.G43, n.G90, n.G91};
    for (std::string& zeile : Zeilen) {
        std::string gross = Gross(zeile);
        bool gelistet = false;
        for (const std::string& g : geliste)
            gelistet = gelistet || PosVorBemG(g, gross) > 0;
        const std::string eilgang(1, n.EilgangZeichen);
        // A line whose G command is not in the list keeps its numbers: with the default words "G81
        // X5" stays as it is, while "G1 X5" becomes "G1 X-5". One listed command is enough to
        // process a line, and so is having no G command at all, since bare axis words continue the
        // last move.
        if (!gelistet && PosVorBemGSonst(eilgang, gross) > 0)
            continue;
        const auto negiere = [&](const std::string& Wort, bool An) {
            if (!An)
                return;
            // Searched anew for each word, because an earlier sign inserted or removed shifts
            // everything behind it.
            const int p = PosVorBem(Wort, gross);
            if (p > 0)
                NegiereAb(zeile, gross, static_cast<std::size_t>(p - 1) + Wort.size());
        };
        negiere(n.X, e.CheckBoxXAchseNegativ);
        negiere(n.Y, e.CheckBoxYAchseNegativ);
        negiere(n.Z, e.CheckBoxZAchseNegativ);
        negiere(n.I, e.CheckBoxXAchseNegativ && e.CheckBoxIJAchseNegativ);
        negiere(n.J, e.CheckBoxYAchseNegativ && e.CheckBoxIJAchseNegativ);
    }
}

} // namespace veltocam::nc

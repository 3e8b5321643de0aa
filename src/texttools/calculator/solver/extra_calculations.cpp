#include "texttools/calculator/solver/extra_calculations.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace veltocam::calculator {

namespace {
const std::string Code39Zeichen = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
const std::string BasisZiffern = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

char SpezialGross(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool Schaltjahr(int jahr)
{
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

// Days since 1 March of year 0 (proleptic Gregorian).
long TagesNummer(const TDatum& d)
{
    const long y = d.Jahr - (d.Monat <= 2 ? 1 : 0);
    const long m = d.Monat <= 2 ? d.Monat + 9 : d.Monat - 3;
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + d.Tag - 1;
}
} // namespace

TPruefzeichen Code39Pruefzeichen(const std::string& text)
{
    TPruefzeichen ergebnis;
    int summe = 0;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const auto pos = Code39Zeichen.find(SpezialGross(*it));
        if (pos == std::string::npos) {
            ergebnis.FehlerText = 23;
            return ergebnis;
        }
        summe += static_cast<int>(pos);
    }
    ergebnis.Zeichen = std::string(1, Code39Zeichen[static_cast<std::size_t>(summe % 43)]);
    return ergebnis;
}

TPruefzeichen Interleaved2of5Pruefziffer(const std::string& text)
{
    TPruefzeichen ergebnis;
    int summe = 0, position = 1;
    for (auto it = text.rbegin(); it != text.rend(); ++it, ++position) {
        if (*it < '0' || *it > '9') {
            ergebnis.FehlerText = 26;
            return ergebnis;
        }
        summe += (*it - '0') * (position % 2 == 1 ? 3 : 1);
    }
    ergebnis.Zeichen = std::to_string((10 - summe % 10) % 10);
    return ergebnis;
}

std::optional<TDatum> LeseDatum(const std::string& text)
{
    TDatum d;
    const auto teil = [&text](std::size_t& pos, int& wert, std::size_t minZ, std::size_t maxZ) {
        const auto start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        const auto n = pos - start;
        if (n < minZ || n > maxZ)
            return false;
        std::from_chars(text.data() + start, text.data() + pos, wert);
        return true;
    };
    std::size_t pos = 0;
    if (!teil(pos, d.Tag, 1, 2) || pos >= text.size() || text[pos++] != '.')
        return std::nullopt;
    if (!teil(pos, d.Monat, 1, 2) || pos >= text.size() || text[pos++] != '.')
        return std::nullopt;
    if (!teil(pos, d.Jahr, 1, 4) || pos != text.size())
        return std::nullopt;
    static const int laengen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.Jahr < 1 || d.Monat < 1 || d.Monat > 12 || d.Tag < 1)
        return std::nullopt;
    const int laenge = laengen[d.Monat - 1] + (d.Monat == 2 && Schaltjahr(d.Jahr) ? 1 : 0);
    if (d.Tag > laenge)
        return std::nullopt;
    return d;
}

int Wochentag(const TDatum& datum)
{
    // 1 March 0000 was a Wednesday
    return static_cast<int>((TagesNummer(datum) + 3) % 7);
}

long TageZwischen(const TDatum& von, const TDatum& bis)
{
    return TagesNummer(bis) - TagesNummer(von);
}

TKalenderwoche BerechneKalenderwoche(const std::string& text)
{
    const auto datum = LeseDatum(text);
    if (!datum)
        return {};
    const int y = datum->Jahr;
    const int k = (Wochentag({y, 1, 1}) + 6) % 7; // Monday 0 .. Sunday 6
    const int n = static_cast<int>(TageZwischen({y, 1, 1}, *datum)) + 1;
    const int m = k <= 3 ? n + k : n - (7 - k);
    int w = (m + 6) / 7;
    if (w == 0) {
        if (k == 4)
            w = 53;
        else if (k == 6)
            w = 52;
        else
            w = (y + 11) % 28 == 0 ? 53 : 52;
    } else if (w == 53 && (k <= 2 || k == 6) && (y - 4) % 28 != 0) {
        w = 1;
    }
    TKalenderwoche ergebnis;
    ergebnis.TagImJahr = std::to_string(n);
    ergebnis.Woche = (w < 10 ? "0" : "") + std::to_string(w);
    return ergebnis;
}

TBasisErgebnis WandleZahlBasis(int von, int nach, const std::string& ziffern)
{
    TBasisErgebnis ergebnis;
    if (von > 36 || nach > 36) {
        ergebnis.FehlerText = 3;
        return ergebnis;
    }
    if (von < 2 || nach < 2) {
        ergebnis.FehlerText = 4;
        return ergebnis;
    }
    std::uint64_t wert = 0; // wraps around like the signed arithmetic it stands for
    int stelle = 0;
    for (auto it = ziffern.rbegin(); it != ziffern.rend(); ++it, ++stelle) {
        const auto pos = BasisZiffern.find(SpezialGross(*it));
        if (pos == std::string::npos || static_cast<int>(pos) >= von) {
            ergebnis.FehlerText = 4;
            return ergebnis;
        }
        const long double potenz = std::pow(static_cast<long double>(von), stelle);
        if (potenz >= 9223372036854775808.0L) {
            ergebnis.FehlerText = 4;
            return ergebnis;
        }
        wert += static_cast<std::uint64_t>(pos) * static_cast<std::uint64_t>(std::llround(potenz));
    }
    if (wert == 0 || wert > static_cast<std::uint64_t>(INT64_MAX))
        return ergebnis;
    std::string aus;
    while (wert > 0) {
        aus.insert(aus.begin(), BasisZiffern[static_cast<std::size_t>(wert % static_cast<std::uint64_t>(nach))]);
        wert /= static_cast<std::uint64_t>(nach);
    }
    ergebnis.Text = aus;
    return ergebnis;
}

std::string KommaZuPunkt(std::string text)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

std::optional<double> LeseZahl(const std::string& text)
{
    std::size_t a = 0, e = text.size();
    while (a < e && text[a] == ' ')
        ++a;
    while (e > a && text[e - 1] == ' ')
        --e;
    if (a == e)
        return std::nullopt;
    if (text[a] == '+')
        ++a;
    double wert = 0;
    const auto r = std::from_chars(text.data() + a, text.data() + e, wert);
    if (r.ec != std::errc() || r.ptr != text.data() + e)
        return std::nullopt;
    return wert;
}

std::string SechsStellen(double wert)
{
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 6);
    std::string text(puffer, r.ptr);
    if (text.size() < 7)
        text.insert(0, 7 - text.size(), ' ');
    return text;
}

double GradInBogen(double grad)
{
    return static_cast<double>(grad * std::numbers::pi_v<long double> / 180.0L);
}

double BogenInGrad(double bogen)
{
    return static_cast<double>(bogen * 180.0L / std::numbers::pi_v<long double>);
}

} // namespace veltocam::calculator

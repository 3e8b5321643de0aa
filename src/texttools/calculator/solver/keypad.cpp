#include "texttools/calculator/solver/keypad.h"

#include "texttools/calculator/solver/extra_calculations.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace veltocam::calculator {

namespace {
// The general number format with at most 15 significant digits.
std::string TastenfeldAllgemein(double wert)
{
    if (wert == 0 || !std::isfinite(wert))
        return wert == 0 ? "0" : (std::isnan(wert) ? "NAN" : (wert > 0 ? "INF" : "-INF"));
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14);
    const std::string s(puffer, r.ptr);
    const auto e = s.find('e');
    const bool negativ = s[0] == '-';
    std::string ziffern;
    for (std::size_t i = negativ ? 1 : 0; i < e; ++i)
        if (s[i] != '.')
            ziffern += s[i];
    int exponent = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    while (ziffern.size() > 1 && ziffern.back() == '0')
        ziffern.pop_back();
    std::string aus;
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            aus = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + ziffern;
        } else if (static_cast<int>(ziffern.size()) <= exponent + 1) {
            aus = ziffern + std::string(static_cast<std::size_t>(exponent + 1) - ziffern.size(), '0');
        } else {
            aus = ziffern.substr(0, static_cast<std::size_t>(exponent + 1)) + "."
                  + ziffern.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        aus = ziffern.substr(0, 1);
        if (ziffern.size() > 1)
            aus += "." + ziffern.substr(1);
        aus += "E" + std::string(exponent < 0 ? "-" : "") + std::to_string(std::abs(exponent));
    }
    return negativ ? "-" + aus : aus;
}
} // namespace

std::string TTastenfeld::FormatiereStellen(double wert) const
{
    if (Nachkommastellen < 0)
        return TastenfeldAllgemein(wert);
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, Nachkommastellen);
    std::string text(puffer, r.ptr);
    const auto breite = static_cast<std::size_t>(Nachkommastellen + 2);
    if (text.size() < breite)
        text.insert(0, breite - text.size(), ' ');
    return KommaZuPunkt(text);
}

double TTastenfeld::Wert(const std::string& text)
{
    return LeseZahl(text).value_or(0.0);
}

bool TTastenfeld::Zeichen(char zeichen)
{
    std::string& zahl = aktOperand();
    if (zahl.size() >= 19)
        return false;
    if (Eingabezustand == 1 && OperatorZeile == "=  ") {
        Zahl1.clear();
        OperatorZeile.clear();
    }
    if (zeichen == '.' && zahl.find('.') != std::string::npos)
        return false;
    zahl += zeichen;
    Anzeige = zahl;
    return true;
}

void TTastenfeld::Operator(char op)
{
    if (Eingabezustand == 1) {
        RechenOperator = op;
        Zahl2.clear();
    } else {
        if (!Zahl2.empty())
            Ergebnis();
        RechenOperator = op;
    }
    Eingabezustand = 2;
    OperatorZeile = std::string(1, op) + "  ";
    if (Anzeige != "Error")
        Zwischen = Anzeige;
}

void TTastenfeld::fehler()
{
    Anzeige = "Error";
    Eingabezustand = 1;
    Zahl1.clear();
}

void TTastenfeld::zeigeErgebnis(double wert)
{
    Anzeige = FormatiereStellen(wert);
    Eingabezustand = 1;
    Zahl1 = Anzeige;
    Zahl2.clear();
    OperatorZeile = "=  ";
}

void TTastenfeld::Ergebnis()
{
    if (Eingabezustand != 2)
        return;
    const double a = Wert(Zahl1), b = Wert(Zahl2);
    switch (RechenOperator) {
    case '+': zeigeErgebnis(a + b); return;
    case '-': zeigeErgebnis(a - b); return;
    case 'x': zeigeErgebnis(a * b); return;
    case DivisionsZeichen:
        if (b == 0)
            fehler();
        else
            zeigeErgebnis(a / b);
        return;
    case 'M': {
        // whole-number parts beyond the 64-bit range cannot be taken: Error, as for 0
        const double ta = std::trunc(a), tb = std::trunc(b);
        constexpr double grenze = 9223372036854775808.0;
        if (tb == 0 || !(std::fabs(ta) < grenze) || !(std::fabs(tb) < grenze)) {
            fehler();
            return;
        }
        const auto ia = static_cast<std::int64_t>(ta), ib = static_cast<std::int64_t>(tb);
        const std::int64_t rest = ib == -1 ? 0 : ia % ib;
        zeigeErgebnis(static_cast<double>(rest));
        const double z = std::trunc(Wert(Zwischen));
        Zwischen = FormatiereStellen(z);
        return;
    }
    default: return;
    }
}

void TTastenfeld::Prozent()
{
    zeigeErgebnis(Wert(Zahl2) / 100 * Wert(Zahl1));
}

void TTastenfeld::funktion(double wert)
{
    Anzeige = FormatiereStellen(wert);
    aktOperand() = Anzeige;
}

void TTastenfeld::Quadrat()
{
    const double v = Wert(Anzeige);
    funktion(v * v);
}

void TTastenfeld::Wurzel()
{
    const double v = Wert(Anzeige);
    if (v < 0)
        fehler();
    else
        funktion(std::sqrt(v));
}

void TTastenfeld::Kehrwert()
{
    const double v = Wert(Anzeige);
    if (v == 0)
        fehler();
    else
        funktion(1 / v);
}

void TTastenfeld::Waehrung1In2()
{
    if (WEFaktor == 0)
        throw std::domain_error("Division durch Null");
    funktion(Wert(Anzeige) / WEFaktor);
}

void TTastenfeld::Waehrung2In1()
{
    funktion(Wert(Anzeige) * WEFaktor);
}

void TTastenfeld::Vorzeichen()
{
    if (Anzeige == "Error")
        return;
    if (!Anzeige.empty() && Anzeige[0] == '-')
        Anzeige.erase(0, 1);
    else
        Anzeige.insert(0, "-");
    aktOperand() = Anzeige;
}

void TTastenfeld::Pi()
{
    Anzeige = "3.14159265358979";
    aktOperand() = Anzeige;
}

void TTastenfeld::LetztesZeichenLoeschen()
{
    if (!Anzeige.empty())
        Anzeige.pop_back();
    aktOperand() = Anzeige;
}

void TTastenfeld::SpeicherLoeschen()
{
    Speicher = "0";
}

void TTastenfeld::SpeicherLesen()
{
    Anzeige = Speicher;
    aktOperand() = Anzeige;
}

void TTastenfeld::SpeicherPlus()
{
    Speicher = FormatiereStellen(Wert(Speicher) + Wert(Anzeige));
}

void TTastenfeld::SpeicherMinus()
{
    Speicher = FormatiereStellen(Wert(Speicher) - Wert(Anzeige));
}

void TTastenfeld::AllesLoeschen()
{
    Zahl1.clear();
    Zahl2.clear();
    Anzeige = "0";
    Eingabezustand = 1;
    Zwischen.clear();
    OperatorZeile.clear();
}

void TTastenfeld::EingabeLoeschen()
{
    aktOperand().clear();
    Anzeige = "0";
}

void TTastenfeld::SetzeStellen(int eintrag)
{
    Nachkommastellen = eintrag <= 0 ? -1 : eintrag - 1;
    for (std::string* text : {&Anzeige, &Zwischen, &Speicher, &Zahl1, &Zahl2})
        *text = FormatiereStellen(Wert(*text));
}

bool TTastenfeld::Einfuegen(const std::string& text)
{
    const auto wert = LeseZahl(text);
    if (!wert)
        return false;
    Anzeige = FormatiereStellen(*wert);
    aktOperand() = Anzeige;
    return true;
}

} // namespace veltocam::calculator

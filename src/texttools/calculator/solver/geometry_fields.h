#pragma once

// What the triangle and circle pages share: a page of numeric fields, each marked when the user
// gave its value, and the colour each field shows after a solver run.
#include <optional>
#include <vector>

namespace veltocam::calculator {

enum class FeldFarbe { Schwarz, Gruen, Rot };

struct TGeometrieFeld {
    double Wert = 0;       // the value the field shows
    bool Markiert = false; // given by the user (Tag 1)
    FeldFarbe Farbe = FeldFarbe::Schwarz;
    bool Berechnet = false; // got its value in the last run
};

// Result of one run started by a typed field.
struct TLaufErgebnis {
    bool Abgelehnt = false; // the entry was refused (the page shows its message)
    int AktFeld = 0;        // the field the run treated as current
};

// A page's fields and the run common to both solvers.
class TGeometrieSeite {
public:
    explicit TGeometrieSeite(int felder) : felder_(static_cast<std::size_t>(felder)) {}
    int Anzahl() const { return static_cast<int>(felder_.size()); }
    const TGeometrieFeld& Feld(int i) const { return felder_.at(static_cast<std::size_t>(i)); }
    double Wert(int i) const { return Feld(i).Wert; }
    bool Markiert(int i) const { return Feld(i).Markiert; }
    // "Zurücksetzen": every field 0, unmarked, black.
    void Zuruecksetzen();
    // The first marked field among the given ones (the first of them when none is).
    int ErstesMarkiertes(const std::vector<int>& reihenfolge) const;

protected:
    TGeometrieFeld& feld(int i) { return felder_.at(static_cast<std::size_t>(i)); }
    // Passes of rules until one computes nothing, at most 11.
    template <class Regeln> void passes(Regeln&& regeln)
    {
        int zaehler = 0;
        do {
            geaendert_ = false;
            regeln();
            ++zaehler;
        } while (geaendert_ && zaehler <= 10);
    }
    // Whether a rule may fill the field in this run.
    bool frei(int i) const { return !Feld(i).Markiert && i != akt_ && !Feld(i).Berechnet; }
    // Fills the field when it is free and the value defined; true when filled.
    bool setze(int i, std::optional<double> wert);
    bool g(int i) const { return Wert(i) > 0; } // "given": a value greater than 0
    // Steps common to the start of both runs: read the sender's value, colours.
    void beginne(int sender, double wert);
    void unmarkiere(int i, FeldFarbe farbe);
    void nichtMarkierteNull();

    std::vector<TGeometrieFeld> felder_;
    int akt_ = 0;
    bool geaendert_ = false;
};

// Numerics that yield nothing where the value is not defined.
namespace geometrie_mathe {
std::optional<double> Wurzel(double x);
std::optional<double> Teile(double z, double n);
std::optional<double> ArcSinGrad(double x);
std::optional<double> ArcCosGrad(double x);
double SinGrad(double grad);
double CosGrad(double grad);
} // namespace geometrie_mathe

} // namespace veltocam::calculator

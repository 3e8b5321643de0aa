#pragma once

// Builders for contours, scripted host services and an independent distance measure for the
// tool-path engine tests. The distance measure uses plain double arithmetic of its own, not
// the geometry library under test.

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "drawing/records.h"
#include "toolpath/engine_interfaces.h"

namespace veltocam::toolpath::testing {

using drawing::Extended;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;

std::unique_ptr<TIntDxfEntity> Linie(double X1, double Y1, double X2, double Y2);
// An arc about (CX, CY) with radius R from angle A1 to angle A2 (degrees): traversed
// counter-clockwise from A1 to A2 when Ccw, else clockwise from A1 to A2.
std::unique_ptr<TIntDxfEntity> Bogen(double CX, double CY, double R, double A1, double A2, bool Ccw);
std::unique_ptr<TIntDxfEntity> Kreis(double CX, double CY, double R);

TEntityListe Polygon(const std::vector<std::pair<double, double>>& Punkte, bool Schliessen);
TEntityListe Quadrat(double X, double Y, double Seite); // counter-clockwise from (X, Y)
TEntityListe Langloch(double Laenge, double Radius);      // slot, counter-clockwise
TEntityListe AbgerundetesRechteck(double B, double H, double R);
TEntityListe RechteckMitKerbe(double B, double H, double KerbRadius); // concave arc notch in the top side
// A closed wavy curve r = R0 + Amp sin(K t) approximated by N three-point arcs.
TEntityListe Wellenkurve(int N, double R0, double Amp, int K);

TEntityListe Kopie(const TEntityListe& L);
TEntityListe Umgekehrt(const TEntityListe& L);
TEntityListe Gedreht(const TEntityListe& L, int Index);

// Independent measures.
struct P2 {
    double x = 0;
    double y = 0;
};
// Points along an element in traversal order, about every Schritt millimetres (ends included).
std::vector<P2> Proben(const TIntDxfEntity& E, double Schritt);
std::vector<P2> Proben(const TEntityListe& L, double Schritt);
double AbstandZuElement(const P2& P, const TIntDxfEntity& E);
double AbstandZuKontur(const P2& P, const TEntityListe& L);
// Largest gap between the end of an element and the start of the next (cyclic when Zyklisch).
double GroessteLuecke(const TEntityListe& L, bool Zyklisch);
// Signed area enclosed by the samples (positive counter-clockwise).
double Flaeche(const TEntityListe& L);
P2 Anfang(const TIntDxfEntity& E);
P2 Ende(const TIntDxfEntity& E);
// Unit tangent in traversal direction at the start or the end of a line or arc.
P2 Tangente(const TIntDxfEntity& E, bool AmEnde);

// A star-shaped polygon of 5 to 16 corners with random radii between 30 and 40 whose every third
// side is an arc bulging in or out.
TEntityListe ZufallsKontur(std::mt19937& Zufall);

// An arc from A through M to B (a line when the three points lie on one line).
std::unique_ptr<TIntDxfEntity> BogenDurch(const P2& A, const P2& M, const P2& B);

// Scripted host services.
class SkriptRueckfrage : public IRueckfrage {
public:
    std::vector<int> Antworten; // answers to Frage in order; default answer when used up
    std::vector<std::string> Fragen;
    std::vector<std::pair<TWarnungsArt, std::string>> Warnungen;
    std::vector<std::string> Fehler;

    int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int StandardErgebnis, int, int) override;
    void Warnung(TWarnungsArt Art, const std::string& Text) override { Warnungen.emplace_back(Art, Text); }
    void FehlerProtokollSchreiben(int, const std::string& Ort, const std::string& Meldung) override
    {
        Fehler.push_back(Ort + ": " + Meldung);
    }
};

class TabellenWerkzeuge : public IWerkzeugTabelle {
public:
    std::vector<std::pair<std::string, std::string>> Zeilen; // tool, diameter text
    std::string GetWerkzeugWert(const std::string& Werkzeug, int Spalte) const override;
};

// A host with one machining level and a scripted question interface.
struct TestUmgebung {
    drawing::TEbenenListe Ebenen;
    SkriptRueckfrage Rueckfrage;
    TabellenWerkzeuge Werkzeuge;
    TWerkzeugbahnUmgebung Umgebung;
    TestUmgebung();
};

} // namespace veltocam::toolpath::testing

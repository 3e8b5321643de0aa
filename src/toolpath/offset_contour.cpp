#include "toolpath/offset_contour.h"

#include <cmath>
#include <string>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"
#include "toolpath/cnc_types.h"
#include "toolpath/element_offset.h"
#include "toolpath/element_points.h"
#include "toolpath/offset_slices.h"
#include "toolpath/proximity.h"

namespace veltocam::toolpath {

using namespace drawing;

void KopiereKonturListe(const TEntityListe& Quelle, TEntityListe& Ziel)
{
    Ziel.reserve(Ziel.size() + Quelle.size());
    for (const auto& e : Quelle)
        Ziel.push_back(KopiereDxfEntity(*e));
}

namespace detail {

// The division of a probed element: a line's offset in pieces of 0.2 mm, an arc's sweep in
// pieces of 0.2 mm of contour arc length.
struct TProbenTeilung {
    TPunkt2 Von;           // line: start of the offset line
    TPunkt2 Bis;           // line: end of the offset line
    Extended Laenge = 0;   // line: length of the offset; arc: its sweep
    long Schritte = 1;
    Extended Schritt = 0;
};

TProbenTeilung TeileProbe(const TOffsetZustand& Z, const TIntDxfEntity& U, long Ersatz)
{
    TProbenTeilung t;
    Extended quotient = 0;
    if (U.Art == entity_art::Linie) {
        OffsetLinie(Z, U, t.Von, t.Bis);
        t.Laenge = Distanz(t.Von, t.Bis);
        quotient = t.Laenge / 0.2L;
    } else {
        t.Laenge = WinkelDifferenz(U.P2.Z, U.P2.Y);
        quotient = t.Laenge / (360 / (2 * M_PIl * U.P2.X * 5));
    }
    t.Schritte = ProbenSchritte(quotient, Ersatz);
    t.Schritt = t.Laenge / static_cast<Extended>(t.Schritte);
    return t;
}

class TOffsetRechner {
public:
    TOffsetRechner(TEntityListenListe* Split, bool MitIndex)
        : split_(Split), mitIndex_(MitIndex)
    {
    }

    TEntityListePtr Rechne(const TEntityListe& Quelle, Extended A, std::uint8_t Seite, bool Geschlossen, std::uint8_t Modus)
    {
        Z.Seite = Seite;
        Z.A = A;
        Z.Modus = Modus;
        Z.Geschlossen = Geschlossen;
        Z.Einzeln = Quelle.size() == 1 && IstBogenOderKreis(*Quelle.front());
        KopiereKonturListe(Quelle, Z.L);
        Z.h1 = -1;

        if (Z.L.size() > 2)
            Beschneiden();
        Z.Raster.Aufbauen(Z.L);

        bool startGefunden = false;
        if (Geschlossen) {
            startGefunden = StartSuche();
        } else {
            BerechneParallelStartPunkt(*Z.L.front());
            Z.G = -1;
            startGefunden = true;
        }
        if (startGefunden)
            Hauptschleife();
        if (startGefunden && Z.Ergebnis.empty() && split_ != nullptr && !split_->empty() && Z.E3)
            Z.Ergebnis.push_back(KopiereDxfEntity(*Z.E3));
        if (Geschlossen && Z.Ergebnis.size() > 1)
            Schliessen();
        auto ergebnis = std::make_unique<TEntityListe>(std::move(Z.Ergebnis));
        return ergebnis;
    }

private:
    TOffsetZustand Z;
    TEntityListenListe* split_;
    bool mitIndex_ = true;
    bool startRueckwaerts_ = false;
    // Something came near: the start had to be searched backwards, a piece was shortened, dropped
    // or passed over, a corner arc refused (or, on the NC path, put in), a stretch skipped, or
    // neighbours of the contour were cut. (Probes failing near the start of the first element
    // only mean that it starts at an inner corner.)
    bool naehe_ = false;

public:
    // The walk met nothing near: every element's offset went in whole, joined to its neighbours.
    bool OhneNaehe() const { return !naehe_; }
    // The raster over the working copy, which is then the contour itself in its own order (it
    // is cut or turned round only where something came near).
    const TKonturRaster* KonturRaster() const { return naehe_ ? nullptr : &Z.Raster; }

private:

    int Anzahl() const { return static_cast<int>(Z.L.size()); }

    bool Test(TIntDxfEntity& E, int Start, int A, int B, int C, int& Treffer)
    {
        return PruefeEndpunktZuNaheAnKontur(&Z.L, Start, Z.A, A, B, C, E, Treffer, mitIndex_ ? &Z.Raster : nullptr);
    }

    // Trimming pass: neighbours that cross each other away from their common point are cut
    // at the crossing.
    void Beschneiden()
    {
        const int n = Anzahl();
        for (int i = 0; i < n; ++i) {
            TIntDxfEntity& U = *Z.L[static_cast<std::size_t>(i)];
            if (i == n - 1 && !Z.Geschlossen)
                break;
            TIntDxfEntity& N = *Z.L[static_cast<std::size_t>(i == n - 1 ? 0 : i + 1)];
            SchneideNachbarEntities(U, N);
        }
    }

    static bool ImVerengtenBereich(const TIntDxfEntity& E, Extended W)
    {
        if (IstVollkreisBereich(E))
            return true;
        Extended von = E.P2.Y;
        Extended bis = E.P2.Z;
        if (BogenOeffnungswinkel(von, bis) >= 0.5L) {
            von = WinkelSumme(von, 0.2L);
            bis = WinkelDifferenz(bis, 0.2L);
        }
        return WinkelImBogen(W, von, bis);
    }

    void SchneideNachbarEntities(TIntDxfEntity& U, TIntDxfEntity& N)
    {
        const bool uLinie = U.Art == entity_art::Linie;
        const bool nLinie = N.Art == entity_art::Linie;
        const bool uBogen = IstBogenOderKreis(U);
        const bool nBogen = IstBogenOderKreis(N);
        TPunkt2 a, b;
        bool genommen = false;
        TPunkt2 p;
        if ((uLinie && nBogen) || (uBogen && nLinie)) {
            // The line runs from U's start to U's end, or from N's end to N's start; the point
            // farther from the common end is taken when it lies on the arc.
            const TIntDxfEntity& bogen = uLinie ? N : U;
            if (OffsetRadius(Z, bogen) <= 0)
                return;
            const TPunkt2 von = uLinie ? StartPunkt(U) : EndPunkt(N);
            const TPunkt2 bis = uLinie ? EndPunkt(U) : StartPunkt(N);
            const TPunkt2 c = Mitte(bogen);
            if (SchnittGeradeKreis(bogen.P2.X, c.X, c.Y, bis.X, bis.Y, von.X, von.Y, true, a.X, a.Y, b.X, b.Y) != 2)
                return;
            p = Distanz(a, bis) >= Distanz(b, bis) ? a : b;
            genommen = ImBereich(bogen, Richtung(p, c));
        } else if (uBogen && nBogen) {
            if (OffsetRadius(Z, U) <= 0 || OffsetRadius(Z, N) <= 0)
                return;
            const TPunkt2 ue = EndPunkt(U), uc = Mitte(U), nc = Mitte(N);
            if (SchnittKreisKreis(U.P2.X, uc.X, uc.Y, N.P2.X, nc.X, nc.Y, ue.X, ue.Y, a.X, a.Y, b.X, b.Y) != 2 ||
                Gleich(a, b, 0.01L))
                return;
            p = Distanz(a, ue) >= Distanz(b, ue) ? a : b;
            genommen = ImVerengtenBereich(U, Richtung(p, uc)) && ImVerengtenBereich(N, Richtung(p, nc));
        }
        if (!genommen)
            return;
        naehe_ = true;
        SetzeEntityEndPunkt(U, p.X, p.Y);
        SetzeEntityStartPunkt(N, p.X, p.Y);
    }

    void BerechneParallelStartPunkt(const TIntDxfEntity& U)
    {
        if (U.Art == entity_art::Linie) {
            TPunkt2 von, bis;
            OffsetLinie(Z, U, von, bis);
            Z.S = von;
        } else if (IstBogenOderKreis(U)) {
            const Extended r = OffsetRadius(Z, U);
            if (r < 0.1L)
                EntityBogenMittelpunkt(U, std::abs(Z.A), Z.S.X, Z.S.Y);
            else
                Z.S = Polar(Mitte(U), WinkelStart(U), r);
        }
    }

    // One probe of the start search on element I, the piece from S to Q.
    bool Probe(int I)
    {
        const int n = Anzahl();
        const int vorher = I == 0 ? n - 1 : I - 1;
        const int nachher = I == n - 1 ? 0 : I + 1;
        TIntDxfEntity& U = *Z.L[static_cast<std::size_t>(I)];
        bool ohneVorher = false;
        bool ohneNachher = false;
        if (n > 1) {
            ohneVorher = !PruefeEckwinkel(*Z.L[static_cast<std::size_t>(vorher)], U, Z.Seite);
            ohneNachher = !PruefeEckwinkel(U, *Z.L[static_cast<std::size_t>(nachher)], Z.Seite);
        }
        Z.U = &U;
        SetzeParallelEntity(Z);
        if (Test(*Z.E, I, -1, -1, I, Z.h1) || Z.h1 >= 0)
            return false;
        auto probe = KopiereDxfEntity(*Z.E);
        if (probe->Art == entity_art::Linie) {
            Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            BerechneParallelGerade(*probe, Z.Seite, -0.02L, x1, y1, x2, y2);
            SetzeEntityStartPunkt(*probe, x1, y1);
            SetzeEntityEndPunkt(*probe, x2, y2);
        } else if (IstBogenOderKreis(*probe)) {
            Extended r = 0;
            ParallelBogenRadius(*probe, Z.Seite, -0.04L, r);
            if (!(r > 0))
                return false;
            probe->P2.X = r;
        }
        Z.E2 = std::move(probe);
        int treffer = -1;
        const TKonturLauf wand = GleicheWand(I, *Z.E2, ohneVorher, ohneNachher);
        return !PruefeEndpunktZuNaheAnKontur(&Z.L, I, Z.A, -1, -1, I, *Z.E2, treffer,
                                             mitIndex_ ? &Z.Raster : nullptr, &wand);
    }

    // The run of the contour about element I that the probe, moved a little towards the contour,
    // comes near only because it is the same wall: the neighbours beyond corners that are not
    // acute, and on from them every element joined so whose common point with the one before
    // lies as near to the probe as counts as too near. A wall of short elements (a curve drawn as
    // many short lines) so comes near the probe over several elements on each side; another wall
    // does not, nor the same wall where it comes back after it has left.
    TKonturLauf GleicheWand(int I, const TIntDxfEntity& Probe, bool OhneVorher, bool OhneNachher) const
    {
        const int n = Anzahl();
        const Extended nah = std::abs(Z.A) - 0.01L;
        const auto element = [&](int K) -> const TIntDxfEntity& {
            return *Z.L[static_cast<std::size_t>((K % n + n) % n)];
        };
        const auto nahe = [&](const TPunkt2& P) {
            return Probe.Art == entity_art::Linie ? PruefePunktZuNaheAnGerade(Probe, P.X, P.Y, nah)
                                                  : PruefePunktZuNaheAnBogen(Probe, P.X, P.Y, nah);
        };
        // Element K joins the run through its corner with element L (L follows K along the contour).
        const auto verbunden = [&](int K, int L, const TPunkt2& Ecke) {
            return !PruefeEckwinkel(element(K), element(L), Z.Seite) && nahe(Ecke);
        };
        int zurueck = OhneVorher ? 1 : 0;
        int vor = OhneNachher ? 1 : 0;
        while (zurueck > 0 && zurueck + vor < n - 1 &&
               verbunden(I - zurueck - 1, I - zurueck, StartPunkt(element(I - zurueck))))
            ++zurueck;
        while (vor > 0 && zurueck + vor < n - 1 && verbunden(I + vor, I + vor + 1, EndPunkt(element(I + vor))))
            ++vor;
        return {((I - zurueck) % n + n) % n, zurueck + 1 + vor};
    }

    void NachFehlversuch()
    {
        if (Z.h1 >= 0)
            Z.Q = EndPunkt(*Z.E);
        Z.S = Z.Q;
    }

    bool StartSuche()
    {
        const int n = Anzahl();
        // Forwards on element 0.
        {
            const TIntDxfEntity& U = *Z.L.front();
            if (U.Art == entity_art::Linie) {
                const TProbenTeilung t = TeileProbe(Z, U, 2);
                const Extended dir = Richtung(t.Bis, t.Von);
                Z.S = t.Von;
                for (long k = 1; k <= t.Schritte - 1; ++k) {
                    Z.Q = Polar(t.Von, dir, static_cast<Extended>(k) * t.Schritt);
                    if (Probe(0))
                        return VorwaertsErfolg();
                    NachFehlversuch();
                }
            } else if (IstBogenOderKreis(U)) {
                const Extended rs = OffsetRadius(Z, U);
                if (rs > 0) {
                    Z.RStrich = rs;
                    const TPunkt2 c = Mitte(U);
                    Extended a = WinkelStart(U);
                    Z.S = Polar(c, a, rs);
                    const TProbenTeilung t = TeileProbe(Z, U, 2);
                    for (long k = 1; k <= t.Schritte - 1; ++k) {
                        a = U.Richtung == richtung::Gegenuhrzeiger ? WinkelSumme(a, t.Schritt) : WinkelDifferenz(a, t.Schritt);
                        Z.Q = Polar(c, a, rs);
                        if (Probe(0))
                            return VorwaertsErfolg();
                        NachFehlversuch();
                    }
                }
            }
        }
        // Backwards from the last element.
        for (int g = n - 1; g >= 1; --g) {
            const TIntDxfEntity& U = *Z.L[static_cast<std::size_t>(g)];
            if (U.Art == entity_art::Linie) {
                const TProbenTeilung t = TeileProbe(Z, U, 1);
                const Extended dir = Richtung(t.Von, t.Bis);
                Z.S = t.Bis;
                Extended weg = 0;
                for (long i = 1; i <= t.Schritte; ++i) {
                    weg = i == t.Schritte ? t.Laenge : weg + t.Schritt;
                    if (t.Laenge < static_cast<Extended>(i) * t.Schritt)
                        weg = t.Laenge;
                    Z.Q = Z.S;
                    Z.S = Polar(t.Bis, dir, weg);
                    Z.J = Z.h1;
                    if (Probe(g))
                        return RueckwaertsErfolg(g);
                }
            } else if (IstBogenOderKreis(U)) {
                const Extended rs = OffsetRadius(Z, U);
                if (rs < 0.01L)
                    continue;
                Z.RStrich = rs;
                const TPunkt2 c = Mitte(U);
                Extended a = WinkelEnde(U);
                Z.S = Polar(c, a, rs);
                const TProbenTeilung t = TeileProbe(Z, U, 1);
                for (long i = 1; i <= t.Schritte; ++i) {
                    if (i == t.Schritte)
                        a = WinkelStart(U);
                    else
                        a = U.Richtung == richtung::Gegenuhrzeiger ? WinkelDifferenz(a, t.Schritt) : WinkelSumme(a, t.Schritt);
                    if (t.Laenge < static_cast<Extended>(i) * t.Schritt)
                        a = WinkelStart(U);
                    Z.Q = Z.S;
                    Z.S = Polar(c, a, rs);
                    Z.J = Z.h1;
                    if (Probe(g))
                        return RueckwaertsErfolg(g);
                }
            }
        }
        return false;
    }

    bool VorwaertsErfolg()
    {
        Z.Q = StartPunkt(*Z.E);
        Z.S = Z.Q;
        Z.E3 = KopiereDxfEntity(*Z.E);
        Z.G = -1;
        return true;
    }

    void LetztesNachVorn()
    {
        auto letztes = std::move(Z.L.back());
        Z.L.pop_back();
        Z.L.insert(Z.L.begin(), std::move(letztes));
    }

    bool RueckwaertsErfolg(int G)
    {
        naehe_ = true;
        if (Z.h1 < 0)
            Z.h1 = Z.J;
        Z.Q = EndPunkt(*Z.E);
        Z.S = Z.Q;
        Z.E3 = KopiereDxfEntity(*Z.E);
        startRueckwaerts_ = true;
        const int n = Anzahl();
        if (Z.h1 <= 0) {
            for (int k = 0; k < n - 1 - G; ++k)
                LetztesNachVorn();
            Z.Raster.Aufbauen(Z.L);
            Z.G = -1;
            return true;
        }
        for (int k = 0; k < n - G; ++k) {
            LetztesNachVorn();
            Z.h1 = Z.h1 == n - 1 ? 0 : Z.h1 + 1;
        }
        if (Z.h1 > 1)
            SammleRestKontur(0, Z.h1);
        auto erstes = std::move(Z.L.front());
        Z.L.erase(Z.L.begin());
        Z.L.push_back(std::move(erstes));
        Z.Raster.Aufbauen(Z.L);
        Z.h1 = std::max(Z.h1 - 1, 0);
        Z.G = Z.h1 - 1;
        return true;
    }

    // Appends the stretch of the contour from element Von to element Bis, cut where the circle
    // of radius |A| + 0.01 about Q meets its first and last element, to the split list.
    void SammleRestKontur(int Von, int Bis)
    {
        naehe_ = true;
        if (split_ == nullptr)
            return;
        const int n = Anzahl();
        if (Von < 0)
            Von = n - 1;
        if (Von > n - 1)
            Von = 0;
        if (Bis > n - 1)
            Bis = 0;
        if (Bis < 0)
            Bis = n - 1;
        const Extended r = std::abs(Z.A) + 0.01L;
        const TIntDxfEntity& erstes = *Z.L[static_cast<std::size_t>(Von)];
        const TIntDxfEntity& letztes = *Z.L[static_cast<std::size_t>(Bis)];
        TPunkt2 x, y;
        const bool hatX = SchnittEntityKreis(erstes, true, x.X, x.Y, r, Z.Q.X, Z.Q.Y);
        const bool hatY = SchnittEntityKreis(letztes, false, y.X, y.Y, r, Z.Q.X, Z.Q.Y);
        if (!hatX || !hatY)
            return;
        std::unique_ptr<TIntDxfEntity> stueck1;
        std::unique_ptr<TIntDxfEntity> stueck2;
        if (Distanz(x, EndPunkt(erstes)) > 0.1L) {
            stueck1 = KopiereDxfEntity(erstes);
            SetzeEntityStartPunkt(*stueck1, x.X, x.Y);
        }
        if (Distanz(y, StartPunkt(letztes)) > 0.1L) {
            stueck2 = KopiereDxfEntity(letztes);
            SetzeEntityEndPunkt(*stueck2, y.X, y.Y);
        }
        if (Bis == 0)
            Bis = n;
        auto liste = std::make_unique<TEntityListe>();
        if (stueck1)
            liste->push_back(std::move(stueck1));
        for (int k = Von + 1; k <= Bis - 1; ++k)
            liste->push_back(KopiereDxfEntity(*Z.L[static_cast<std::size_t>(k)]));
        if (stueck2)
            liste->push_back(std::move(stueck2));
        if (!liste->empty())
            split_->push_back(std::move(liste));
    }

    static bool LaeuftRueckwaerts(const TIntDxfEntity& U, const TIntDxfEntity& E)
    {
        if (U.Art == entity_art::Linie) {
            const Extended c = WinkelDifferenz(WinkelStart(U), WinkelStart(E));
            return c > 90 && c < 270;
        }
        if (U.Art == entity_art::Bogen)
            return BogenOeffnungswinkel(E.P2.Y, E.P2.Z) - BogenOeffnungswinkel(U.P2.Y, U.P2.Z) > 90;
        return false;
    }

    void Hauptschleife()
    {
        const int n = Anzahl();
        Z.h1 = -1;
        Z.J = -1;
        Z.VorherigesJoin = 0;
        Z.LetzteEmissionEckbogen = false;
        while (Z.G < n - 1) {
            Z.G += 1;
            const int g = Z.G;
            Z.U = Z.L[static_cast<std::size_t>(g)].get();
            Z.P = Z.L[static_cast<std::size_t>(g == 0 ? n - 1 : g - 1)].get();
            const int naechster = g == n - 1 ? 0 : g + 1;
            Z.N = Z.L[static_cast<std::size_t>(naechster)].get();
            Z.Gueltig = true;
            if (!Z.Geschlossen) {
                if (!Gleich(StartPunkt(*Z.U), EndPunkt(*Z.P), 0.1L))
                    BerechneParallelStartPunkt(*Z.U);
                if (!Gleich(StartPunkt(*Z.N), EndPunkt(*Z.U), 0.1L))
                    Z.N = Z.U;
            }
            const int r = BerechneParallelEntity(Z);
            Z.VorherigesJoin = r;
            if (r == JoinUebergehen) {
                naehe_ = true;
                continue;
            }
            bool M = false;
            Z.h1 = -1;
            const bool linie = Z.U->Art == entity_art::Linie;
            if (Distanz(Z.S, Z.Q) < 0.01L && !Z.Einzeln) {
                naehe_ = true; // a piece that shrank to nothing: the join may differ from the loop
                Z.Gueltig = false;
                Z.Q = Z.S;
            }
            if (Z.Gueltig)
                SetzeParallelEntity(Z);
            if (Z.Gueltig) {
                if (LaeuftRueckwaerts(*Z.U, *Z.E)) {
                    naehe_ = true;
                    Z.Gueltig = false;
                    Z.Q = Z.S;
                } else {
                    M = Test(*Z.E, naechster, -1, -1, g, Z.h1);
                    naehe_ = naehe_ || M || Z.h1 >= 0;
                    if (M) {
                        Z.Gueltig = false;
                        if (Z.J >= 0 && Z.Eck)
                            Z.Q = Z.S;
                        else
                            Z.Eck = false;
                    } else {
                        Z.Q = EndPunkt(*Z.E);
                        if (linie) {
                            if (Distanz(Z.S, Z.Q) < 0.01L && !Z.Einzeln) {
                                naehe_ = true;
                                Z.Gueltig = false;
                                Z.Q = Z.S;
                            }
                        } else if (IstBogenOderKreis(*Z.U)) {
                            if (Distanz(Z.S, Z.Q) < 0.02L && !Z.Einzeln) {
                                naehe_ = true;
                                Z.Gueltig = false;
                                Z.Q = Z.S;
                            }
                            if (std::abs(Z.E->P2.X - Z.RStrich) > std::abs(Z.A) + 0.1L) {
                                naehe_ = true;
                                Z.Gueltig = false;
                                Z.Eck = false;
                            }
                        }
                    }
                    Z.J = Z.h1;
                }
            }
            if (Z.Eck) {
                BerechneEckBogen(Z);
                if (Z.Eck) {
                    int treffer = -1;
                    if (Test(*Z.E2, naechster, -1, -1, g, treffer)) {
                        naehe_ = true;
                        Z.Eck = false;
                    }
                    else if (Distanz(EndPunkt(*Z.E2), Z.S) < (linie ? 0.01L : 0.02L) && !Z.Einzeln)
                        Z.Eck = false;
                }
            }
            if (Z.h1 >= 0 || M) {
                if (Z.h1 > g) {
                    if (!(M && Z.Ergebnis.empty() && startRueckwaerts_)) {
                        SammleRestKontur(g, Z.h1);
                        Z.G = Z.h1 - 1;
                    }
                } else if (!M) {
                    if (g < n - 1) {
                        SammleRestKontur(g, 0);
                        Z.G = n - 1;
                    }
                }
            }
            const bool konturArt = linie || IstBogenOderKreis(*Z.U);
            if ((Z.Gueltig || Z.Eck) && konturArt) {
                Z.LetzteEmissionEckbogen = false;
                if (Z.Gueltig) {
                    Z.Ergebnis.push_back(KopiereDxfEntity(*Z.E));
                    Z.Q = EndPunkt(*Z.Ergebnis.back());
                    Z.S = Z.Q;
                }
                if (Z.Eck) {
                    // The NC path keeps its corners sharp; a corner arc there is for the check.
                    naehe_ = naehe_ || Z.Modus == 0;
                    Z.LetzteEmissionEckbogen = true;
                    auto bogen = KopiereDxfEntity(*Z.E2);
                    bogen->Flags |= entity_flags::Eckbogen;
                    Z.Ergebnis.push_back(std::move(bogen));
                    Z.Q = EndPunkt(*Z.Ergebnis.back());
                    Z.S = Z.Q;
                }
            }
        }
    }

    // Closes the result: a closing line for a gap above 1, otherwise the first element is
    // moved or refitted to start where the last one ends.
    void Schliessen()
    {
        TIntDxfEntity& F = *Z.Ergebnis.front();
        const TIntDxfEntity& letztes = *Z.Ergebnis.back();
        const TPunkt2 fs = StartPunkt(F);
        const TPunkt2 fe = EndPunkt(F);
        const TPunkt2 ze = EndPunkt(letztes);
        const Extended d = Distanz(fs, ze);
        // A sharp corner before a first arc: the last piece ends on the arc's own circle, and a
        // closing line would be a chord cutting into the offset; the arc is lengthened instead.
        if (d > 1 && F.Art == entity_art::Bogen && std::abs(Distanz(ze, Mitte(F)) - F.P2.X) <= 0.001L &&
            SetzeBogenEndpunkte(F, fe.X, fe.Y, ze.X, ze.Y))
            return;
        if (d > 1) {
            auto linie = KopiereDxfEntity(letztes);
            Extended z = 0;
            EntityEndZ(letztes, z);
            linie->Art = entity_art::Linie;
            linie->Richtung = richtung::Vorwaerts;
            linie->EinstiegTyp = einstieg::Start;
            linie->Typ = cnc_entity_type::LinieG40;
            linie->Verweis = nullptr;
            linie->Flags = 0;
            linie->Marke = std::abs(linie->Marke);
            linie->P1 = Punkt3D(ze.X, ze.Y, z);
            linie->P2 = Punkt3D(fs.X, fs.Y, z);
            Z.Ergebnis.push_back(std::move(linie));
        } else if (F.Art == entity_art::Bogen) {
            // The arc keeps its end and gets its start at the end of the last element.
            SetzeBogenEndpunkte(F, fe.X, fe.Y, ze.X, ze.Y);
        } else if (F.Art == entity_art::Linie) {
            SetzeEntityStartPunkt(F, ze.X, ze.Y);
        }
    }
};

std::string OffsetZahlText(Extended Wert)
{
    // A large value needs more than a small buffer: measure first, then write.
    const double wert = static_cast<double>(Wert);
    const int n = std::snprintf(nullptr, 0, "%.3f", wert);
    if (n <= 0)
        return {};
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.3f", wert);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// Points along every element of a chain, at most Schritt apart (ends included). They are handed
// to Probe in small groups, each after Vorbereiten with the box of the group.
template <typename V, typename F>
bool FuerProbenDerKette(const std::vector<TOffsetStueck>& Kette, Extended Schritt, V&& Vorbereiten, F&& Probe)
{
    constexpr long Gruppe = 24;
    TPunkt2 punkte[Gruppe];
    for (const auto& s : Kette) {
        const long n = SchrittZahl(StueckLaenge(s), Schritt, 4000);
        for (long k0 = 0; k0 <= n; k0 += Gruppe) {
            const long m = std::min(Gruppe, n + 1 - k0);
            TKonturBox box;
            for (long k = 0; k < m; ++k) {
                const TPunkt2 p = StueckPunkt(s, static_cast<Extended>(k0 + k) / static_cast<Extended>(n));
                punkte[k] = p;
                box = k == 0 ? TKonturBox{p.X, p.Y, p.X, p.Y}
                             : TKonturBox{std::min(box.MinX, p.X), std::min(box.MinY, p.Y), std::max(box.MaxX, p.X),
                                          std::max(box.MaxY, p.Y)};
            }
            Vorbereiten(box);
            for (long k = 0; k < m; ++k)
                if (!Probe(punkte[k]))
                    return false;
        }
    }
    return true;
}

// The walked path is right when it is closed, keeps the distance A from the contour (beyond it only
// on the extension of a corner the mode keeps sharp) and runs along the cut loop it belongs to.
// The pieces near a group of points are gathered once for the group.
bool WegStimmtMitSchleife(const TEntityListe& Weg, const TStueckAbstand& Kontur, const TEntityListe& Schleife,
                          Extended SchleifenFlaeche, Extended A, std::uint8_t Modus)
{
    const TStueckAbstand weg(Weg);
    if (!weg.Vollstaendig() || Weg.empty())
        return false;
    const auto& ws = weg.Stuecke();
    for (std::size_t i = 0; i < ws.size(); ++i)
        if (Distanz(ws[i].B, ws[(i + 1) % ws.size()].A) > 0.001L)
            return false;
    const Extended f = StueckFlaeche(ws);
    if ((f > 0) != (SchleifenFlaeche > 0) || std::abs(f - SchleifenFlaeche) > 0.001L * std::abs(SchleifenFlaeche) + 0.01L)
        return false;
    const TStueckAbstand schleife(Schleife);
    // A corner kept sharp in the corner-arc mode turns by at most 10 degrees.
    const Extended scharfGrenze = A / std::cos(5 * M_PIl / 180) + 0.01L;
    const Extended schritt = std::max<Extended>(0.1L, std::min<Extended>(0.5L, A / 4));
    std::vector<int> nahKontur, nahSchleife;
    const bool wegGut = FuerProbenDerKette(
        ws, schritt,
        [&](const TKonturBox& b) {
            Kontur.Sammle(b, std::max(A + 0.02L, scharfGrenze), nahKontur);
            schleife.Sammle(b, 0.05L, nahSchleife);
        },
        [&](const TPunkt2& p) {
            bool ecke = false;
            const Extended d = Kontur.AbstandUnter(p, nahKontur, A + 0.02L, &ecke);
            if (d < A - 0.01L)
                return false;
            if (d > A + 0.01L && Modus != 0) {
                // Beyond A only about a corner (the loop, made as sharp, bounds it in mode 0).
                const Extended weit = Kontur.AbstandUnter(p, nahKontur, scharfGrenze, &ecke);
                if (!ecke || weit > scharfGrenze)
                    return false;
            }
            return schleife.AbstandUnter(p, nahSchleife, 0.05L) <= 0.02L;
        });
    if (!wegGut)
        return false;
    std::vector<int> nahWeg;
    return FuerProbenDerKette(
        schleife.Stuecke(), schritt, [&](const TKonturBox& b) { weg.Sammle(b, 0.05L, nahWeg); },
        [&](const TPunkt2& p) { return weg.AbstandUnter(p, nahWeg, 0.05L) <= 0.02L; });
}

// A walk that met nothing near needs no check when its path is closed, keeps the turning sense of
// the contour, does not cross itself and every element of it runs at the distance A from the
// contour (measured exactly), no nearer and touching it: each element's offset then went in
// whole, so the path is the one loop of the offset and the offset has no other region.
bool WegOhneNaeheStimmt(const TEntityListe& Quelle, const TEntityListe& Weg, Extended A, const TKonturRaster* Raster)
{
    if (Weg.empty() || Quelle.size() < 2)
        return false;
    const TStueckAbstand kontur(Quelle, Raster);
    std::vector<TOffsetStueck> ws(Weg.size());
    for (std::size_t i = 0; i < Weg.size(); ++i)
        if (!StueckAusElement(*Weg[i], ws[i]))
            return false;
    if (!kontur.Vollstaendig())
        return false;
    for (std::size_t i = 0; i < ws.size(); ++i)
        if (Distanz(ws[i].B, ws[(i + 1) % ws.size()].A) > 0.001L)
            return false;
    const bool ccw = StueckFlaeche(ws) > 0;
    if (ccw != (StueckFlaeche(kontur.Stuecke()) > 0))
        return false;
    A = std::abs(A);
    const Extended grenze = A - 1e-6L * (1 + A);
    // The pieces near each element of the path, gathered once for its tests and its start point.
    std::vector<int> nah;
    for (std::size_t i = 0; i < ws.size(); ++i) {
        kontur.SammleUm(ws[i], A + 0.02L, nah);
        // Every piece runs at A from the contour: nearer cuts into the part, and a piece that
        // keeps farther off all along is only the extension of an offset beyond its element.
        if (!kontur.StueckAbstandZwischen(ws[i], grenze, A + 1e-3L, &nah))
            return false;
        // Where the path turns at a join that lies at A from the contour (up to rounding, or a
        // sharp corner turning only a little), the offsets of two elements meet there: two
        // elements lie at that distance (else the piece before or after is only the extension of
        // an offset that a neighbour's offset cuts off). Turning against the path's sense (an
        // inner corner) the nearest point must lie inside an element: at a contour corner the
        // offset only touches, and the cut loop may go round that corner instead.
        const TOffsetStueck& vor = ws[(i + ws.size() - 1) % ws.size()];
        const TPunkt2 t1 = StueckTangente(vor, 1), t2 = StueckTangente(ws[i], 0);
        const Extended dreh = t1.X * t2.Y - t1.Y * t2.X;
        if (std::abs(dreh) > 0.01L) {
            bool ecke = false;
            if (kontur.AbstandUnter(ws[i].A, nah, A + 0.01L, &ecke) < A + 1e-3L &&
                ((ecke && (dreh > 0) != ccw) || kontur.AnzahlNaeherUnter(ws[i].A, nah, A + 1e-3L) < 2))
                return false;
        }
    }
    return !KetteKreuztSich(ws);
}

// The largest loop that turns as the contour does; of loops equal in area within rounding the one
// whose box reaches farthest left, then farthest down. -1 when every loop turns against it.
int HauptRegion(const TZerlegteOffsets& Z)
{
    int haupt = -1;
    Extended hauptX = 0, hauptY = 0;
    for (std::size_t i = 0; i < Z.Schleifen.size(); ++i) {
        if ((Z.Flaechen[i] > 0) != (Z.KonturFlaeche > 0))
            continue;
        const Extended f = std::abs(Z.Flaechen[i]);
        Extended x = 0, y = 0;
        SchleifenEcke(Z.Schleifen[i], x, y);
        if (haupt >= 0) {
            const Extended g = std::abs(Z.Flaechen[static_cast<std::size_t>(haupt)]);
            const Extended toleranz = 1e-6L * std::max(f, g) + 1e-6L;
            if (f < g - toleranz)
                continue;
            if (f <= g + toleranz) {
                // Equally large: the tie is broken by position.
                if (x > hauptX + 1e-6L || (x >= hauptX - 1e-6L && y >= hauptY - 1e-6L))
                    continue;
            }
        }
        haupt = static_cast<int>(i);
        hauptX = x;
        hauptY = y;
    }
    return haupt;
}

// The NC mode keeps outer corners sharp: a corner arc of a cut loop between two lines of the
// contour becomes the extensions of their offsets up to their crossing, as the walk makes it,
// where these keep the distance A from the contour (a corner turning by nearly half a turn keeps
// its arc).
std::vector<TOffsetStueck> ScharfeEcken(const std::vector<TOffsetStueck>& Schleife, const TEntityListe& Quelle,
                                        const TStueckAbstand& Kontur, Extended A)
{
    std::vector<TOffsetStueck> neu;
    const std::size_t n = Quelle.size();
    for (const TOffsetStueck& b : Schleife) {
        const bool zwischenLinien = b.Eck && b.Bogen && b.Quelle >= 0 && static_cast<std::size_t>(b.Quelle) < n &&
                                    Quelle[static_cast<std::size_t>(b.Quelle)]->Art == entity_art::Linie &&
                                    Quelle[(static_cast<std::size_t>(b.Quelle) + 1) % n]->Art == entity_art::Linie;
        if (!zwischenLinien) {
            neu.push_back(b);
            continue;
        }
        // Only an arc over the whole turn of the corner: its ends lie on the offsets of both lines.
        const TPunkt2 t1 = StueckTangente(b, 0), t2 = StueckTangente(b, 1);
        const auto richtung = [&](std::size_t I) {
            const TPunkt2 a = detail::StartPunkt(*Quelle[I]), e = detail::EndPunkt(*Quelle[I]);
            const Extended l = std::max<Extended>(Distanz(a, e), 1e-12L);
            return TPunkt2{(e.X - a.X) / l, (e.Y - a.Y) / l};
        };
        const TPunkt2 r1 = richtung(static_cast<std::size_t>(b.Quelle));
        const TPunkt2 r2 = richtung((static_cast<std::size_t>(b.Quelle) + 1) % n);
        const Extended kreuz = t1.X * t2.Y - t1.Y * t2.X;
        bool scharf = std::abs(kreuz) > 0.02L && t1.X * t2.X + t1.Y * t2.Y > -0.999L &&
                      t1.X * r1.X + t1.Y * r1.Y > 1 - 1e-9L && t2.X * r2.X + t2.Y * r2.Y > 1 - 1e-9L;
        TOffsetStueck l1, l2;
        if (scharf) {
            const Extended s = ((b.B.X - b.A.X) * t2.Y - (b.B.Y - b.A.Y) * t2.X) / kreuz;
            const TPunkt2 x{b.A.X + s * t1.X, b.A.Y + s * t1.Y};
            l1.A = b.A;
            l1.B = x;
            l1.Quelle = b.Quelle;
            l1.Scharf = true;
            l2.A = x;
            l2.B = b.B;
            l2.Quelle = static_cast<int>((static_cast<std::size_t>(b.Quelle) + 1) % n);
            scharf = s > 0 && !Kontur.StueckNaeher(l1, A - 0.01L) && !Kontur.StueckNaeher(l2, A - 0.01L);
        }
        if (!scharf) {
            neu.push_back(b);
            continue;
        }
        neu.push_back(l1);
        neu.push_back(l2);
    }
    return neu;
}

// Checks the walked path of a closed contour against the loops of the cut offset and puts the
// cut loop (and the stretches of the other regions into the split list) in its place where the
// walk went wrong: a path that cuts into the part, skips a region or depends on the element the
// contour starts with.
void PruefeGeschlossenenWeg(const TEntityListe& Quelle, TEntityListePtr& Ergebnis, TEntityListenListe* SplitListe,
                            std::size_t SplitVorher, Extended A, std::uint8_t Seite, std::uint8_t Modus)
{
    const TStueckAbstand kontur(Quelle);
    if (!kontur.Vollstaendig() || Quelle.size() < 2)
        return;
    A = std::abs(A);
    TZerlegteOffsets z = ZerlegeOffset(Quelle, kontur, A, Seite, Modus);
    if (!z.Berechnet)
        return;
    // The main region does not depend on where the contour starts: the largest loop that turns as
    // the contour does (a loop turning against it bounds a cavity); of loops equally large the one
    // reaching farthest left, then farthest down.
    const int haupt = HauptRegion(z);
    // The loop the walk followed: the one nearest to its start.
    int genommen = -1;
    if (!Ergebnis->empty()) {
        TOffsetStueck anfang;
        if (StueckAusElement(*Ergebnis->front(), anfang)) {
            Extended best = 0.05L;
            for (std::size_t i = 0; i < z.Schleifen.size(); ++i)
                for (const auto& s : z.Schleifen[i]) {
                    const Extended d = AbstandZuStueck(anfang.A, s);
                    if (d < best) {
                        best = d;
                        genommen = static_cast<int>(i);
                    }
                }
        }
    }
    const std::size_t walkSplit = SplitListe != nullptr ? SplitListe->size() - SplitVorher : 0;
    if (genommen >= 0 && genommen == haupt && (SplitListe == nullptr || walkSplit + 1 >= z.Schleifen.size())) {
        const auto& stuecke = z.Schleifen[static_cast<std::size_t>(genommen)];
        const bool scharf = Modus == 0;
        const std::vector<TOffsetStueck> verglichen = scharf ? ScharfeEcken(stuecke, Quelle, kontur, A) : stuecke;
        auto schleife = SchleifeAlsListe(verglichen, Quelle);
        const Extended flaeche = scharf ? StueckFlaeche(verglichen) : z.Flaechen[static_cast<std::size_t>(genommen)];
        if (WegStimmtMitSchleife(*Ergebnis, kontur, *schleife, flaeche, A, Modus))
            return;
    }
    if (haupt < 0)
        Ergebnis = std::make_unique<TEntityListe>();
    else if (Modus == 0)
        Ergebnis = SchleifeAlsListe(ScharfeEcken(z.Schleifen[static_cast<std::size_t>(haupt)], Quelle, kontur, A), Quelle);
    else
        Ergebnis = SchleifeAlsListe(z.Schleifen[static_cast<std::size_t>(haupt)], Quelle);
    if (SplitListe == nullptr)
        return;
    SplitListe->resize(SplitVorher);
    for (std::size_t i = 0; i < z.Schleifen.size(); ++i) {
        if (static_cast<int>(i) == haupt)
            continue;
        auto strecke = SchleifenStrecke(z.Schleifen[i], Quelle);
        if (!strecke->empty())
            SplitListe->push_back(std::move(strecke));
    }
}

TEntityListePtr BerechneParallelKonturMitIndexWahl(const TWerkzeugbahnUmgebung& Umgebung, const TEntityListe* Quelle,
                                                   TEntityListenListe* SplitListe, Extended D, Extended A,
                                                   std::uint8_t Seite, bool Geschlossen, std::uint8_t Modus, bool MitIndex,
                                                   bool MitPruefung, bool ImmerSchleifen, bool* Schnell)
{
    if (D == 0 || !Umgebung.HatEbenen() || Quelle == nullptr || Quelle->empty())
        return nullptr;
    if (std::abs(A) <= 0.0001L) {
        auto kopie = std::make_unique<TEntityListe>();
        KopiereKonturListe(*Quelle, *kopie);
        return kopie;
    }
    const std::size_t splitVorher = SplitListe != nullptr ? SplitListe->size() : 0;
    TOffsetRechner rechner(SplitListe, MitIndex);
    auto ergebnis = rechner.Rechne(*Quelle, A, Seite, Geschlossen, Modus);
    if (Geschlossen && MitPruefung) {
        const bool schnell = rechner.OhneNaehe() && WegOhneNaeheStimmt(*Quelle, *ergebnis, A, rechner.KonturRaster());
        if (Schnell != nullptr)
            *Schnell = schnell;
        if (ImmerSchleifen || !schnell)
            PruefeGeschlossenenWeg(*Quelle, ergebnis, SplitListe, splitVorher, A, Seite, Modus);
    }
    if (Geschlossen && Modus == 0 && ergebnis->empty()) {
        Umgebung.Warnung(TWarnungsArt::KeinOffsetStart,
                         FormatiereText(Umgebung.SprachText(TextKeinOffsetStart,
                                                            "Die Parallelkontur im Abstand %s findet keinen freien "
                                                            "Startpunkt: die Kontur ist f\xFCr diesen Abstand zu eng. "
                                                            "Der Weg wird ohne Aufma\xDF erzeugt."),
                                        {OffsetZahlText(std::abs(A))}));
    }
    return ergebnis;
}

} // namespace detail

TEntityListePtr BerechneParallelKonturSelectionsListe(const TWerkzeugbahnUmgebung& Umgebung, const TEntityListe* Quelle,
                                                      TEntityListenListe* SplitListe, Extended D, Extended WerkzeugRadius,
                                                      Extended A, Extended StartZ, Extended EndZ, std::uint8_t Seite,
                                                      bool Geschlossen, std::uint8_t Modus)
{
    (void)WerkzeugRadius;
    (void)StartZ;
    (void)EndZ;
    return detail::BerechneParallelKonturMitIndexWahl(Umgebung, Quelle, SplitListe, D, A, Seite, Geschlossen, Modus, true);
}

} // namespace veltocam::toolpath

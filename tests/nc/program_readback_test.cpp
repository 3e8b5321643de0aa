#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "writer_host.h"

// The written program read back as a machine would: every block is parsed into its words and
// followed with modal G0/G1/G2/G3 and the position. Whatever the plunge method, lead-in,
// compensation or changed-words mode, the tool path must stay continuous and safe: every
// cutting move runs along an element of the path (or is the helix plunge's return to its
// centre), every arc has its end point on its circle, Z never goes below the level's end depth
// and reaches it, rapids in X/Y only run above the plate, and a rapid down into the plate only
// goes where the tool has already fed to that depth.

using namespace veltocam;
using namespace veltocam::nc;
using namespace veltocam::nc::test;
namespace ct = drawing::cnc_entity_type;

namespace {

constexpr double Unbekannt = std::numeric_limits<double>::quiet_NaN();

struct TStrecke {
    double X1, Y1, X2, Y2;
};

struct TLeser {
    double Platte = 0, Ende = 0, HelixRadius = 0;
    std::vector<TStrecke> Strecken;
    double X = Unbekannt, Y = Unbekannt, Z = Unbekannt;
    int G = -1;
    double TiefsterSchnitt = 1e9;
    double HelixMitteX = Unbekannt, HelixMitteY = Unbekannt;
    // The lowest Z the tool has fed to at each XY position where it stood.
    std::map<std::pair<long, long>, double> Tiefste;

    std::pair<long, long> Ort(double X_, double Y_) const { return {std::lround(X_ * 100), std::lround(Y_ * 100)}; }
    std::vector<std::string> Fehler;

    double Toleranz = 2e-3;
    bool Gleich(double A, double B) const { return std::fabs(A - B) < Toleranz; }

    bool AufDerBahn(double X1, double Y1, double X2, double Y2) const
    {
        for (const TStrecke& s : Strecken)
            if (Gleich(s.X1, X1) && Gleich(s.Y1, Y1) && Gleich(s.X2, X2) && Gleich(s.Y2, Y2))
                return true;
        return false;
    }

    void Satz(const std::string& Zeile)
    {
        if (Zeile.empty() || Zeile[0] == '(')
            return;
        // The words of the block: letter and value (a later G word of group 1 wins).
        std::map<char, double> w;
        bool dwell = false;
        std::istringstream in(Zeile);
        std::string wort;
        while (in >> wort) {
            const double v = std::atof(wort.c_str() + 1);
            if (wort[0] != 'G')
                w[wort[0]] = v;
            else if (v <= 3)
                G = static_cast<int>(v);
            else if (static_cast<int>(v) == 4)
                dwell = true;
        }
        const auto wert = [&](char B, double Sonst) { return w.count(B) != 0 ? w[B] : Sonst; };
        const bool hatX = w.count('X') != 0, hatY = w.count('Y') != 0, hatZ = w.count('Z') != 0;
        const bool hatIJ = w.count('I') != 0 || w.count('J') != 0;
        const double nx = wert('X', X), ny = wert('Y', Y), nz = wert('Z', Z), i = wert('I', 0), j = wert('J', 0);
        if (dwell || (!hatX && !hatY && !hatZ && !hatIJ))
            return;
        const std::string wo = "Satz \"" + Zeile + "\": ";
        if (hatZ && nz < Ende - 1e-4)
            Fehler.push_back(wo + "Z unter der Endtiefe");
        const bool xy = hatX || hatY;
        if (G == 0 && xy && !std::isnan(Z) && Z < Platte - 1e-4)
            Fehler.push_back(wo + "Eilgang in X/Y unter der Plattenoberkante");
        if ((G == 2 || G == 3)) {
            if (!hatIJ)
                Fehler.push_back(wo + "Bogen ohne I/J");
            const double mx = X + i, my = Y + j;
            const double r1 = std::hypot(X - mx, Y - my), r2 = std::hypot(nx - mx, ny - my);
            if (!hatX && !hatY) {
                HelixMitteX = mx;
                HelixMitteY = my;
            }
            if (std::fabs(r1 - r2) > Toleranz || r1 < Toleranz)
                Fehler.push_back(wo + "Endpunkt nicht auf dem Kreis (r " + std::to_string(r1) + " / " +
                                 std::to_string(r2) + ")");
        }
        const bool bewegtXY = !Gleich(nx, X) || !Gleich(ny, Y);
        // A rapid down into the plate goes only where the tool has already cut that deep.
        if (G == 0 && hatZ && !xy && nz < Platte - 1e-4 && (std::isnan(Z) || nz < Z)) {
            const auto t = Tiefste.find(Ort(X, Y));
            if (t == Tiefste.end() || nz < t->second - 1e-4)
                Fehler.push_back(wo + "Eilgang in Z ins Material");
        }
        if (G >= 1 && G <= 3) {
            const auto merke = [&](double Px, double Py, double Pz) {
                if (std::isnan(Px) || std::isnan(Py) || std::isnan(Pz))
                    return;
                auto [it, neu] = Tiefste.emplace(Ort(Px, Py), Pz);
                if (!neu)
                    it->second = std::min(it->second, Pz);
            };
            merke(X, Y, Z);
            merke(nx, ny, nz);
        }
        if (G >= 1 && G <= 3 && !std::isnan(Z) && std::min(Z, nz) < Platte - 1e-4) {
            TiefsterSchnitt = std::min(TiefsterSchnitt, std::min(Z, nz));
            if (bewegtXY && !AufDerBahn(X, Y, nx, ny) &&
                !(G == 1 && Gleich(nx, HelixMitteX) && Gleich(ny, HelixMitteY) &&
                  Gleich(std::hypot(nx - X, ny - Y), HelixRadius)))
                Fehler.push_back(wo + "Schnitt von (" + std::to_string(X) + ", " + std::to_string(Y) +
                                 ") liegt nicht auf der Bahn");
        }
        if (bewegtXY && G != 0 && (hatX || hatY)) {
            HelixMitteX = Unbekannt;
            HelixMitteY = Unbekannt;
        }
        X = nx;
        Y = ny;
        Z = nz;
    }
};

void Strecken(const TEntityListe& L, std::vector<TStrecke>& S)
{
    for (const auto& e : L) {
        Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        drawing::EntityStartPunkt(*e, x1, y1);
        drawing::EntityEndPunkt(*e, x2, y2);
        S.push_back({double(x1), double(y1), double(x2), double(y2)});
    }
}

// A closed slot of two lines and two half circles, with two lead-in and two lead-out lines.
TEntityListe Langloch(drawing::CNCEntityType Linie_, drawing::CNCEntityType Bogen_)
{
    return Liste(Bahn(Linie(-20, -20, -10, -20), ct::LinieG40, 2), Bahn(Linie(-10, -20, 0, 0), ct::LinieG40, 2),
                 Bahn(Linie(0, 0, 40, 0), Linie_), Bahn(toolpath::test::Bogen(40, 10, 10, 270, 90), Bogen_),
                 Bahn(Linie(40, 20, 0, 20), Linie_), Bahn(toolpath::test::Bogen(0, 10, 10, 90, 270), Bogen_),
                 Bahn(Linie(0, 0, 0, -10), ct::LinieG40, 4), Bahn(Linie(0, -10, 0, -20), ct::LinieG40, 4));
}

// The path turned about the origin (by 30 degrees no point lies on the number grid).
TEntityListe Gedreht(TEntityListe L, double Grad)
{
    const double w = Grad * M_PI / 180, c = std::cos(w), sn = std::sin(w);
    const auto drehe = [&](drawing::TPunkt3D& P) {
        const double x = double(P.X), y = double(P.Y);
        P.X = x * c - y * sn;
        P.Y = x * sn + y * c;
    };
    for (auto& e : L) {
        drehe(e->P1);
        if (e->Art == drawing::entity_art::Linie)
            drehe(e->P2);
        else {
            e->P2.Y += Grad;
            e->P2.Z += Grad;
        }
    }
    return L;
}

// A pocket path of two loops: the outer square and a circle around an island.
TEntityListe TascheMitInsel()
{
    return Liste(Bahn(Linie(0, 0, 60, 0), ct::LinieG40), Bahn(Linie(60, 0, 60, 60), ct::LinieG40),
                 Bahn(Linie(60, 60, 0, 60), ct::LinieG40), Bahn(Linie(0, 60, 0, 0), ct::LinieG40),
                 Bahn(toolpath::test::Bogen(30, 30, 15, 0, 180), ct::BogenG3G42),
                 Bahn(toolpath::test::Bogen(30, 30, 15, 180, 360), ct::BogenG3G42));
}

} // namespace

TEST_F(Schreiber, ProgrammLiestSichStetigUndSicherZurueck)
{
    for (int variante = 0; variante < 5; ++variante)
    for (int verfahren = 0; verfahren <= 6; ++verfahren)
        for (std::uint8_t typ : {0, 1, 2})
            for (std::uint8_t einschwenk : {einschwenk::GeradeBogen, einschwenk::GeradeTangential})
                for (bool optimiert : {false, true})
                    for (bool einmal : {false, true})
                        for (bool tasche : {false, true}) {
                            E.CheckBoxBOCNCC = optimiert;
                            // 0 downwards, 1 a displaced copy with a Z offset, 2 upwards, 3 turned
                            // off the number grid and written with two decimals, 4 slanted.
                            NC.Einstellungen.SpinEditBKommaStellen = variante == 3 ? 2 : 4;
                            const double winkel = variante == 3 ? 30 : 0;
                            const double dx = variante == 1 ? 100 : 0, dy = variante == 1 ? 50 : 0,
                                         dz = variante == 1 ? 2 : 0;
                            E.ZEditOffsetZ = dz;
                            auto eb = variante == 2 ? Ebene(4, 10, 2, 3) : Ebene(10, 4, 2, 3);
                            TSelectListData& s =
                                Selektion(*eb, typ,
                                          Gedreht(typ == 0   ? Langloch(ct::LinieG40, ct::BogenG3G40)
                                                  : typ == 1 ? Langloch(ct::LinieG41, ct::BogenG3G41)
                                                             : Langloch(ct::LinieG42, ct::BogenG3G42),
                                                  winkel));
                            s.Eintauchen = static_cast<std::uint8_t>(verfahren);
                            if (variante == 4)
                                s.Art = 4;
                            s.Anfahren[0] = einschwenk;
                            s.Helix = 8;
                            s.Rueckzug = 1;
                            s.HelixEinmal = einmal;
                            std::vector<TStrecke> strecken;
                            Strecken(*s.CNCListe[0], strecken);
                            if (tasche) {
                                s.Befehlstyp2 = 0;
                                s.TascheBerechnet = 2;
                                s.TaschenListe = std::make_unique<TEntityListe>(Gedreht(TascheMitInsel(), winkel));
                                Strecken(*s.TaschenListe, strecken);
                            }
                            S.NeuerLauf();
                            Aus.Zeilen.clear();
                            S.Z.OffsetX = dx;
                            S.Z.OffsetY = dy;
                            S.Z.OffsetZ = dz;
                            S.Z.ErsteKopie = variante != 1;
                            S.Z.Ebene = eb.get();
                            S.ErstelleCNCSchruppwerkzeug();
                            const auto zeilen = Aus.Zeilen;
                            for (TStrecke& st : strecken)
                                st = {st.X1 + dx, st.Y1 + dy, st.X2 + dx, st.Y2 + dy};
                            TLeser leser;
                            leser.Platte = 10 + dz;
                            leser.Ende = 4 + dz;
                            leser.HelixRadius = 0.8;
                            leser.Strecken = strecken;
                            leser.Toleranz = variante == 3 ? 0.02 : 2e-3;
                            for (const std::string& z : zeilen)
                                leser.Satz(z);
                            std::ostringstream fall;
                            fall << "Variante " << variante << " Eintauchen " << verfahren << " G4" << int(typ) << " Einschwenk "
                                 << int(einschwenk) << (optimiert ? " optimiert" : "") << (einmal ? " HelixEinmal" : "")
                                 << (tasche ? " Tasche" : "");
                            std::string programm;
                            for (const std::string& z : zeilen)
                                programm += z + "\n";
                            EXPECT_TRUE(leser.Fehler.empty())
                                << fall.str() << "\n" << leser.Fehler.front() << "\n" << programm;
                            EXPECT_NEAR(leser.TiefsterSchnitt, 4 + dz, 1e-4) << fall.str() << "\n" << programm;
                        }
}

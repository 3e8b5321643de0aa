#include "drill/drawing_info.h"

#include <cmath>
#include <memory>

#include "drawing/extents.h"
#include "platform/utilities.h"

namespace veltocam::drill {

namespace drawing_info_detail {

namespace art = drawing::entity_art;
using drawing::TIntDxfEntity;

// A group: the first member and the number of members.
struct Gruppe {
    const TIntDxfEntity* Erstes = nullptr;
    int Anzahl = 0;
};

long long tausendstel(Extended Wert)
{
    return std::llrint(Wert * 1000);
}

void gruppiere(std::vector<Gruppe>& Gruppen, const TIntDxfEntity& E, Extended (*Schluessel1)(const TIntDxfEntity&),
               Extended (*Schluessel2)(const TIntDxfEntity&))
{
    for (auto& g : Gruppen) {
        if (tausendstel(Schluessel1(*g.Erstes)) == tausendstel(Schluessel1(E)) &&
            tausendstel(Schluessel2(*g.Erstes)) == tausendstel(Schluessel2(E))) {
            ++g.Anzahl;
            return;
        }
    }
    Gruppen.push_back({&E, 1});
}

std::string ersetzeS(const std::string& Muster, std::initializer_list<std::string> Werte)
{
    std::string s = Muster;
    std::size_t ab = 0;
    for (const auto& w : Werte) {
        const auto p = s.find("%s", ab);
        if (p == std::string::npos)
            break;
        s.replace(p, 2, w);
        ab = p + w.size();
    }
    return s;
}

std::string zahl(Extended Wert, int Breite, int Stellen)
{
    return platform::FormatSicher("%" + std::to_string(Breite) + "." + std::to_string(Stellen) + "f", {Wert});
}

constexpr std::int32_t rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

} // namespace drawing_info_detail

using namespace drawing_info_detail;

bool IfXY1InNaeheVonXY2(Extended Toleranz, Extended Y1, Extended X1, Extended Y2, Extended X2)
{
    return std::fabs(X2 - X1) <= Toleranz && std::fabs(Y2 - Y1) <= Toleranz;
}

TDXFInfo SetzeDXFInfo(drawing::TDxf& Z, Extended Durchmesser, const IBohrRueckfrage& R)
{
    TDXFInfo info;
    auto& zeilen = info.Zeilen;
    const auto sp = [&](int Nr, const char* Deutsch) { return R.GetSprachText(Nr, Deutsch); };

    Z.BerechneGrenzen(20, true, false);
    const auto mass = [&](int Nr, const char* Deutsch, Extended Wert) {
        zeilen.push_back(sp(Nr, Deutsch) + zahl(Wert, 9, 4) + " mm");
    };
    mass(123, "  X Abmessung Min: ", Z.GrenzeMin.X);
    mass(124, "  X Abmessung Max: ", Z.GrenzeMax.X);
    mass(125, "  X Abmessung Ges: ", Z.GrenzeMax.X - Z.GrenzeMin.X);
    zeilen.emplace_back();
    mass(126, "  Y Abmessung Min: ", Z.GrenzeMin.Y);
    mass(127, "  Y Abmessung Max: ", Z.GrenzeMax.Y);
    mass(128, "  Y Abmessung Ges: ", Z.GrenzeMax.Y - Z.GrenzeMin.Y);
    zeilen.emplace_back();
    mass(129, "  Z Abmessung Min: ", Z.GrenzeMin.Z);
    mass(130, "  Z Abmessung Max: ", Z.GrenzeMax.Z);
    mass(131, "  Z Abmessung Ges: ", Z.GrenzeMax.Z - Z.GrenzeMin.Z);
    zeilen.emplace_back();

    std::vector<Gruppe> linien, boegen, kreise, punkte;
    const auto p1z = [](const TIntDxfEntity& e) { return e.P1.Z; };
    const auto p2z = [](const TIntDxfEntity& e) { return e.P2.Z; };
    const auto p2x = [](const TIntDxfEntity& e) { return e.P2.X; };
    for (const auto& el : Z.Elemente) {
        switch (el->Art) {
        case art::Linie: gruppiere(linien, *el, p1z, p2z); break;
        case art::Bogen: gruppiere(boegen, *el, p2x, p1z); break;
        case art::Kreis: gruppiere(kreise, *el, p2x, p1z); break;
        case art::Punkt: gruppiere(punkte, *el, p2x, p1z); break;
        default: break;
        }
    }
    zeilen.push_back(sp(134, "Gefundene Objekte:"));
    for (const auto& g : linien)
        zeilen.push_back(ersetzeS(sp(135, "  Linien: %s  mit  Z1=%s mm  Z2=%s mm"),
                                  {platform::FormatSicher("%5d", {std::int64_t{g.Anzahl}}), zahl(g.Erstes->P1.Z, 7, 2),
                                   zahl(g.Erstes->P2.Z, 6, 2)}));
    const auto rund = [&](const std::vector<Gruppe>& Liste, int Nr, const char* Deutsch) {
        for (const auto& g : Liste)
            zeilen.push_back(ersetzeS(sp(Nr, Deutsch), {platform::FormatSicher("%5d", {std::int64_t{g.Anzahl}}),
                                                        zahl(2 * g.Erstes->P2.X, 7, 2), zahl(g.Erstes->P1.Z, 6, 2)}));
    };
    rund(boegen, 136, "  B\xF6gen:  %s  mit   \xD8=%s mm   Z=%s mm");
    rund(kreise, 137, "  Kreise: %s  mit   \xD8=%s mm   Z=%s mm");
    rund(punkte, 138, "  Punkte: %s  mit   \xD8=%s mm   Z=%s mm");
    // What the reader left out or collapsed, or where a cut-off file ended.
    if (!Z.LadeHinweise.empty()) {
        zeilen.emplace_back();
        for (const std::string& h : Z.LadeHinweise)
            zeilen.push_back("  " + h);
    }

    const Gruppe* groesste = nullptr;
    const Gruppe* kleinste = nullptr;
    for (const auto& g : kreise) {
        if (!groesste || g.Erstes->P2.X > groesste->Erstes->P2.X)
            groesste = &g;
        if (!kleinste || g.Erstes->P2.X < kleinste->Erstes->P2.X)
            kleinste = &g;
    }
    Extended d = Durchmesser;
    if (kleinste && kleinste->Erstes->P2.X > 0) {
        d = 2 * kleinste->Erstes->P2.X;
        info.DurchmesserGesetzt = true;
        info.Durchmesser = d;
        zeilen.emplace_back();
        zeilen.push_back(ersetzeS(sp(139, "Bohrdurchmesser:   \xD8= %s mm"), {zahl(d, 7, 2)}));
    }
    for (const auto& b : Z.Bloecke) {
        if (b && b->Name.find("CENTERMARKSYMBOL") != std::string::npos) {
            zeilen.emplace_back();
            zeilen.push_back(sp(141, "CENTERMARKSYMBOL erkannt"));
            break;
        }
    }

    // Zero point: the innermost of a set of concentric circles, or a dowel symbol's circle.
    const TIntDxfEntity* kandidat = nullptr;
    bool duebel = false;
    if (kreise.size() >= 2) {
        kandidat = groesste->Erstes;
        for (const auto& b : Z.Bloecke) {
            if (!b || !b->Elemente || b->Name.find("DOWELSYMBOL") == std::string::npos)
                continue;
            for (const auto& e : *b->Elemente) {
                if (e->Art == art::Kreis) {
                    kandidat = e.get();
                    duebel = true;
                    break;
                }
            }
            if (duebel)
                break;
        }
        if (duebel) {
            zeilen.emplace_back();
            zeilen.push_back(sp(142, "DOWELSYMBOL f\xFCr Nullpunkt Offset erkannt"));
        }
        for (const auto& g : kreise) {
            const auto& k = *g.Erstes;
            if (k.P2.X > kleinste->Erstes->P2.X && k.P2.X < kandidat->P2.X &&
                IfXY1InNaeheVonXY2(0.1L, kandidat->P1.Y, kandidat->P1.X, k.P1.Y, k.P1.X))
                kandidat = &k;
        }
        info.NPKGesetzt = true;
        info.NPK = d + 2 * kandidat->P2.X;
        zeilen.emplace_back();
        zeilen.push_back(sp(143, "Mittelpunkt Kreis: \xD8= ") + zahl(2 * kandidat->P2.X, 7, 2) + " mm");
    }
    if (kandidat && (kandidat->P2.X > kleinste->Erstes->P2.X || duebel) &&
        (kandidat->P1.X != 0 || kandidat->P1.Y != 0)) {
        info.OffsetGesetzt = true;
        info.OffsetX = kandidat->P1.X;
        info.OffsetY = kandidat->P1.Y;
        Z.Nullpunkt.X = kandidat->P1.X;
        Z.Nullpunkt.Y = kandidat->P1.Y;
        zeilen.emplace_back();
        zeilen.push_back(sp(144, "Mittelpunkt Offset X: ") + zahl(kandidat->P1.X, 7, 2) + " mm");
        zeilen.push_back(sp(145, "Mittelpunkt Offset Y: ") + zahl(kandidat->P1.Y, 7, 2) + " mm");
    }

    // Marks: the first and the last of the smallest circles, and the zero-point circle.
    if (kleinste) {
        TIntDxfEntity* erster = nullptr;
        TIntDxfEntity* letzter = nullptr;
        for (const auto& e : Z.Elemente) {
            if (e->Art == art::Kreis && tausendstel(e->P2.X) == tausendstel(kleinste->Erstes->P2.X)) {
                if (!erster)
                    erster = e.get();
                letzter = e.get();
            }
        }
        if (erster)
            erster->AnzeigeFarbe = rgb(0, 255, 0);
        if (letzter && letzter != erster)
            letzter->AnzeigeFarbe = rgb(0, 128, 128);
    }
    if (kandidat) {
        TIntDxfEntity* letzter = nullptr;
        for (const auto& e : Z.Elemente) {
            if (e->Art == art::Kreis && e->P2.X == kandidat->P2.X && e->P1.X == kandidat->P1.X &&
                e->P1.Y == kandidat->P1.Y) {
                if (duebel)
                    e->AnzeigeFarbe = drawing::DuebelFarbe;
                letzter = e.get();
            }
        }
        if (!duebel && letzter)
            letzter->AnzeigeFarbe = rgb(0, 128, 0);
    }
    return info;
}

} // namespace veltocam::drill

#pragma once

// A host for the pocket tests: one level with the 10 mm tool "T10" as roughing tool, a
// writable window state, and selections whose entry lists and tool bands are built the way
// the contour window builds them.

#include <string>

#include "tool_path_host.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/tool_band.h"
#include "toolpath/window_services.h"

namespace veltocam::toolpath::test {

// A counter-clockwise rectangle from (X0, Y0), chain start on its first side.
inline drawing::TEntityListe RechteckCCW(Extended X0, Extended Y0, Extended B, Extended H)
{
    drawing::TEntityListe l;
    l.push_back(Linie(X0, Y0, X0 + B, Y0));
    l.push_back(Linie(X0 + B, Y0, X0 + B, Y0 + H));
    l.push_back(Linie(X0 + B, Y0 + H, X0, Y0 + H));
    l.push_back(Linie(X0, Y0 + H, X0, Y0));
    l.front()->Marke = -1;
    for (std::size_t i = 1; i < l.size(); ++i)
        l[i]->Marke = 1;
    return l;
}

// A clockwise rectangle from (X0, Y0) up its left side, chain start on its first side.
inline drawing::TEntityListe RechteckCW(Extended X0, Extended Y0, Extended B, Extended H)
{
    drawing::TEntityListe l;
    l.push_back(Linie(X0, Y0, X0, Y0 + H));
    l.push_back(Linie(X0, Y0 + H, X0 + B, Y0 + H));
    l.push_back(Linie(X0 + B, Y0 + H, X0 + B, Y0));
    l.push_back(Linie(X0 + B, Y0, X0, Y0));
    l.front()->Marke = -1;
    return l;
}

class ZaehlFenster : public IKonturFenster {
public:
    int NodeBaum = 0;
    int Label = 0;
    int Felder = 0;
    int Sanduhren = 0;
    void TabelleEbenenSetzeNodeBaum() override { ++NodeBaum; }
    void SetzeLabelAktSelektion() override { ++Label; }
    void SetzeFeldernVonEbenenDaten(int) override { ++Felder; }
    void Sanduhr(bool An) override { Sanduhren += An ? 1 : -1; }
};

struct TaschenHost : TestUmgebung {
    TKonturFenster Fenster;
    ZaehlFenster Zaehler;

    explicit TaschenHost(const std::string& Werkzeug = "T10")
    {
        *Ebenen[0] = Ebene(Werkzeug, "", "", 1, 1, 0, -5);
        Fenster.EbenenListe = &Ebenen;
        Fenster.Fenster = &Zaehler;
    }

    drawing::TEbeneData& Level(std::size_t I = 0) { return *Ebenen[I]; }

    // Appends a selection to the level and builds its entry lists and tool bands.
    drawing::TSelectListData& NeueTasche(drawing::KonturType Kontur, int Knopf, drawing::TEntityListe Elemente,
                                         std::size_t EbenenIndex = 0)
    {
        auto s = NeueSelektion(Kontur, Knopf, std::move(Elemente));
        s->Laufnummer = Fenster.SelektionsZaehler++;
        auto& e = *Ebenen[EbenenIndex];
        e.Selektionen.push_back(std::move(s));
        auto& sel = *e.Selektionen.back();
        Baue(sel, EbenenIndex);
        e.AktSelektion = static_cast<int>(e.Selektionen.size()) - 1;
        return sel;
    }

    void Baue(drawing::TSelectListData& Sel, std::size_t EbenenIndex = 0)
    {
        ErstelleSelektionEntryListCNC(Umgebung, *Ebenen[EbenenIndex], Sel);
        BerechneWerkzeugKonturParallel(Umgebung, Sel, *Ebenen[EbenenIndex], 0);
    }
};

} // namespace veltocam::toolpath::test

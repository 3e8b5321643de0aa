#pragma once

// A small stand-in for the "&Objekte" page: the object editor's services over a real drawing,
// the table as a list of marked rows and a focused row, and counters of the refreshes asked for.

#include "contour/window/object_editor.h"
#include "drawing/tdxf.h"

#include <algorithm>
#include <vector>

namespace veltocam::contour::test {

class TObjektEditorStandIn final : public IObjektEditor {
public:
    drawing::TDxf Dxf;
    drawing::TDxf* Fremd = nullptr; // another drawing to edit (the window's), else Dxf
    double OX = 0, OY = 0;
    std::vector<int> Marken;
    int Fokus = -1;
    drawing::TIntDxfEntity* Akt = nullptr;
    TVerlaufListen History;
    int Geaendert = 0;      // ZeichnungGeaendert calls
    int Groesse = 0;        // raw-material recomputes
    int Gezeichnet = 0;     // highlight redraws
    std::vector<drawing::TIntDxfEntity*> Getrennt; // links cut

    drawing::TDxf& Zeichnung() override { return Fremd ? *Fremd : Dxf; }
    double OffsetX() const override { return OX; }
    double OffsetY() const override { return OY; }
    std::vector<int> MarkierteZeilen() const override { return Marken; }
    int FokusZeile() const override { return Fokus; }
    void TabelleZeilenSetzen() override {}
    bool TabelleSSNeuObjekteSetAktPos(int Zeile, bool Hinzufuegen, bool MitFokus) override
    {
        const bool vorher = std::find(Marken.begin(), Marken.end(), Zeile) != Marken.end();
        if (!Hinzufuegen)
            Marken.clear();
        if (!vorher || !Hinzufuegen)
            Marken.push_back(Zeile);
        std::sort(Marken.begin(), Marken.end());
        if (MitFokus)
            Fokus = Zeile;
        return vorher;
    }
    void TabelleSSNeuObjekteClick() override
    {
        if (Fokus >= 0 && Fokus < static_cast<int>(Zeichnung().Elemente.size()))
            Akt = Zeichnung().Elemente[static_cast<std::size_t>(Fokus)].get();
    }
    void DrawSelectedEntityTabelleSSNeuObjekte() override { ++Gezeichnet; }
    drawing::TIntDxfEntity* AktNewSSEntity() const override { return Akt; }
    void SetzeAktNewSSEntity(drawing::TIntDxfEntity* Element) override { Akt = Element; }
    void SetzeEbeneDataSelectListEntityPointerNIL(drawing::TIntDxfEntity* Element) override
    {
        Getrennt.push_back(Element);
    }
    void ToolButtonSSNeuGroesseClick() override { ++Groesse; }
    void ZeichnungGeaendert() override { ++Geaendert; }
    TVerlaufListen& Verlauf() override { return History; }
};

} // namespace veltocam::contour::test

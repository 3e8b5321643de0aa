#pragma once

// A small stand-in for the "&Objekte" page for the tests of the object editor's tools: the
// editor's services over a real drawing, the table as a list of marked rows and a focused row,
// the history, and counters of the refreshes the tools ask for. Beside it a dialog view that
// records what the object tools dialog shows.

#include "contour/dialogs/object_tools_dialog.h"
#include "contour/window/object_editor.h"
#include "drawing/tdxf.h"

#include <QPushButton>

#include <algorithm>
#include <functional>
#include <vector>

namespace veltocam::contour::test {

class TObjektEditorStandIn final : public IObjektEditor {
public:
    drawing::TDxf Dxf;
    drawing::TDxf* Fremd = nullptr; // another drawing to edit (the window's), else Dxf
    double OX = 0, OY = 0;
    std::vector<int> Marken; // ascending
    int Fokus = -1;
    drawing::TIntDxfEntity* Akt = nullptr;
    TVerlaufListen History;
    int Geaendert = 0;  // ZeichnungGeaendert calls
    int Groesse = 0;    // raw-material recomputes
    int Gezeichnet = 0; // highlight redraws
    int Gefuellt = 0;   // panel refreshes
    int Zurueckgesetzt = 0; // of them with the change labels reset
    std::vector<drawing::TIntDxfEntity*> Getrennt; // links cut

    drawing::TEntityListe& Liste() { return Zeichnung().Elemente; }
    void Markiere(std::vector<int> Zeilen, int F)
    {
        Marken = std::move(Zeilen);
        Fokus = F;
    }

    drawing::TDxf& Zeichnung() override { return Fremd ? *Fremd : Dxf; }
    double OffsetX() const override { return OX; }
    double OffsetY() const override { return OY; }
    std::vector<int> MarkierteZeilen() const override { return Marken; }
    int FokusZeile() const override { return Fokus; }
    // Marks past the list's end go, as the table's rows do.
    void TabelleZeilenSetzen() override
    {
        const int n = static_cast<int>(Liste().size());
        Marken.erase(std::remove_if(Marken.begin(), Marken.end(), [n](int z) { return z >= n; }), Marken.end());
    }
    bool TabelleSSNeuObjekteSetAktPos(int Zeile, bool Hinzufuegen, bool MitFokus) override
    {
        const bool vorher = std::find(Marken.begin(), Marken.end(), Zeile) != Marken.end();
        if (!Hinzufuegen)
            Marken.clear();
        if (std::find(Marken.begin(), Marken.end(), Zeile) == Marken.end()) {
            Marken.push_back(Zeile);
            std::sort(Marken.begin(), Marken.end());
        }
        if (MitFokus)
            Fokus = Zeile;
        return vorher;
    }
    void TabelleSSNeuObjekteClick() override
    {
        if (Fokus >= 0 && Fokus < static_cast<int>(Liste().size()))
            Akt = Liste()[static_cast<std::size_t>(Fokus)].get();
    }
    void DrawSelectedEntityTabelleSSNeuObjekte() override { ++Gezeichnet; }
    int TabellenFokus = 0; // TabelleFokussieren calls
    void TabelleFokussieren() override { ++TabellenFokus; }
    drawing::TIntDxfEntity* AktNewSSEntity() const override { return Akt; }
    void SetzeAktNewSSEntity(drawing::TIntDxfEntity* Element) override { Akt = Element; }
    void SetzeSSNeuPanelundFelderNachAktNewSSEntity(bool Reset) override
    {
        ++Gefuellt;
        if (Reset)
            ++Zurueckgesetzt;
    }
    void SetzeEbeneDataSelectListEntityPointerNIL(drawing::TIntDxfEntity* Element) override
    {
        Getrennt.push_back(Element);
    }
    void ToolButtonSSNeuGroesseClick() override { ++Groesse; }
    void ZeichnungGeaendert() override { ++Geaendert; }
    TVerlaufListen& Verlauf() override { return History; }
};

// The drawing view as the object tools dialog sees it: the red circles it was asked for.
class TDialogAnsichtStandIn : public IObjektWerkzeugeFenster {
public:
    struct Kreis {
        double X, Y, R;
    };
    std::vector<Kreis> RoteKreise;
    void ZeigeVorschau(const std::vector<const drawing::TIntDxfEntity*>&, std::int32_t) override {}
    void LoescheVorschau() override {}
    void LoescheMarkierung() override {}
    void ZeichnungGeaendert() override {}
    void SelektionNeuBerechnen(drawing::TSelectListData&) override {}
    void ZeigeRotenKreis(drawing::Extended X, drawing::Extended Y, drawing::Extended Radius, bool) override
    {
        RoteKreise.push_back({static_cast<double>(X), static_cast<double>(Y), static_cast<double>(Radius)});
    }
    drawing::Extended NullpunktX() const override { return 0; }
    drawing::Extended NullpunktY() const override { return 0; }
    bool StufenAktiv() const override { return false; }
    drawing::Extended StufenLaenge() const override { return 0; }
    bool AdminRechteOK() override { return false; }
};

// A script's next step answers a showing of the object tools dialog; without one the dialog is
// cancelled.
inline void NaechsterDialogSchritt(std::vector<std::function<void(TObjektWerkzeugeDlg&)>>& Schritte,
                                   TObjektWerkzeugeDlg& Dlg)
{
    if (Schritte.empty()) {
        Dlg.BitBtnAbbrechen->click();
        return;
    }
    auto schritt = std::move(Schritte.front());
    Schritte.erase(Schritte.begin());
    schritt(Dlg);
}

} // namespace veltocam::contour::test

/*
 * Keeps the state behind the editor and dialog-view interfaces in plain public fields. A test
 * fills the drawing, marks and focus, lets a tool work through the interface, and then reads back
 * the counters and recorded lists. Rows are indexes into the drawing's element list, so once
 * elements are removed the marks must be trimmed and the current element fetched again from the
 * focus.
 */
#pragma once

// A small object editor over a real drawing for the tests of the transforms and shape tools:
// marks and focus as a table would keep them, the history, and counters of the refreshes the
// tools ask for. Beside it a dialog view that records what the object tools dialog shows.

#include "contour/dialogs/object_tools_dialog.h"
#include "contour/window/object_editor.h"
#include "drawing/tdxf.h"

#include <algorithm>
#include <vector>

namespace object_editor_stand_in_hc {

using namespace veltocam;

class TObjektEditorStandIn : public contour::IObjektEditor {
public:
    drawing::TDxf Dxf;
    std::vector<int> Markiert; // ascending
    int Fokus = -1;
    // Points into Dxf.Elemente without owning the element, so it goes stale if that element is
    // deleted before Akt is set again.
    drawing::TIntDxfEntity* Akt = nullptr;
    contour::TVerlaufListen Historie;
    double OX = 0, OY = 0;
    int Groesse = 0, Geaendert = 0, Zeilen = 0;
    // In call order, repeats included; the pointers serve for comparison, since their elements may
    // be gone by then.
    std::vector<drawing::TIntDxfEntity*> Geloest;

    drawing::TEntityListe& Liste() { return Dxf.Elemente; }
    // Stores the rows unsorted and unchecked, so the caller must pass them ascending.
    void Markiere(std::vector<int> Z, int F)
    {
        Markiert = std::move(Z);
        Fokus = F;
    }

    drawing::TDxf& Zeichnung() override { return Dxf; }
    double OffsetX() const override { return OX; }
    double OffsetY() const override { return OY; }
    std::vector<int> MarkierteZeilen() const override { return Markiert; }
    int FokusZeile() const override { return Fokus; }
    void TabelleZeilenSetzen() override
    {
        ++Zeilen;
        const int n = static_cast<int>(Dxf.Elemente.size());
        // Rows 0 to n - 1 exist: with 3 elements, marks {1, 3, 4} shrink to {1}. Fokus is not
        // adjusted and may lie past the end.
        Markiert.erase(std::remove_if(Markiert.begin(), Markiert.end(), [n](int z) { return z >= n; }), Markiert.end());
    }
    bool TabelleSSNeuObjekteSetAktPos(int Zeile, bool Hinzufuegen, bool MitFokus) override
    {
        // Read before the marks are cleared, because the result tells whether the row was marked
        // before the call.
        const bool vorher = std::find(Markiert.begin(), Markiert.end(), Zeile) != Markiert.end();
        if (!Hinzufuegen)
            Markiert.clear();
        // Searched afresh, since the clearing may have removed the row. From marks {1, 4}, row 2
        // gives {1, 2, 4} when adding and {2} otherwise.
        if (std::find(Markiert.begin(), Markiert.end(), Zeile) == Markiert.end()) {
            Markiert.push_back(Zeile);
            std::sort(Markiert.begin(), Markiert.end());
        }
        if (MitFokus)
            Fokus = Zeile;
        return vorher;
    }
    void TabelleSSNeuObjekteClick() override
    {
        // A focus of -1 or past the end sets Akt to null instead of keeping the previous element.
        Akt = Fokus >= 0 && Fokus < static_cast<int>(Dxf.Elemente.size()) ? Dxf.Elemente[static_cast<std::size_t>(Fokus)].get()
                                                                          : nullptr;
    }
    void DrawSelectedEntityTabelleSSNeuObjekte() override {}
    drawing::TIntDxfEntity* AktNewSSEntity() const override { return Akt; }
    void SetzeAktNewSSEntity(drawing::TIntDxfEntity* Element) override { Akt = Element; }
    void SetzeEbeneDataSelectListEntityPointerNIL(drawing::TIntDxfEntity* Element) override { Geloest.push_back(Element); }
    void ToolButtonSSNeuGroesseClick() override { ++Groesse; }
    void ZeichnungGeaendert() override { ++Geaendert; }
    contour::TVerlaufListen& Verlauf() override { return Historie; }
};

// The drawing view as the object tools dialog sees it: the red circles it was asked for.
class TDialogAnsichtStandIn : public contour::IObjektWerkzeugeFenster {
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
        // Narrowed from Extended to double; the flag is not recorded.
        RoteKreise.push_back({static_cast<double>(X), static_cast<double>(Y), static_cast<double>(Radius)});
    }
    drawing::Extended NullpunktX() const override { return 0; }
    drawing::Extended NullpunktY() const override { return 0; }
    bool StufenAktiv() const override { return false; }
    drawing::Extended StufenLaenge() const override { return 0; }
    bool AdminRechteOK() override { return false; }
};

} // namespace object_editor_stand_in_hc

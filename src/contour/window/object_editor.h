#pragma once

// What the tools of the object editor ("&Objekte" page) need of the page that hosts them: the
// drawing whose main list they edit, the object table's marked and focused rows, the current
// object, the history, and the refreshes that follow every change. The page implements it; the
// tools (new objects, edit panels, transforms, shape tools, loading further files) use only this,
// so that each of them can be tested with a small stand-in.

#include "contour/document/document_command.h"
#include "contour/editing/edit_history.h"
#include "drawing/records.h"
#include "drawing/tdxf.h"

#include <cstddef>
#include <vector>

class QWidget;
class QToolBar;

namespace veltocam::contour {

class IObjektEditor {
public:
    virtual ~IObjektEditor() = default;

    // The drawing pane's drawing; its main list is Zeichnung().Elemente.
    virtual drawing::TDxf& Zeichnung() = 0;
    // The general offset (zero point) the editor's coordinates are relative to.
    virtual double OffsetX() const = 0;
    virtual double OffsetY() const = 0;

    // The object table. Rows equal the elements of the main list.
    virtual std::vector<int> MarkierteZeilen() const = 0; // ascending
    virtual int FokusZeile() const = 0;                   // -1 none
    // Row count := the list's count (after every change of the list).
    virtual void TabelleZeilenSetzen() = 0;
    // Marks row Zeile: added to the marks or as the only mark, focused with Fokus. Returns
    // whether it was marked before.
    virtual bool TabelleSSNeuObjekteSetAktPos(int Zeile, bool Hinzufuegen, bool Fokus) = 0;
    // Marks many rows at once: the first added to the marks or replacing them, the others added;
    // no focus change.
    virtual void TabelleSSNeuObjekteMarkieren(const std::vector<int>& Zeilen, bool Hinzufuegen)
    {
        for (std::size_t n = 0; n < Zeilen.size(); ++n)
            TabelleSSNeuObjekteSetAktPos(Zeilen[n], n > 0 || Hinzufuegen, false);
    }
    // Makes the focused row's object current and refreshes status, panel and highlight.
    virtual void TabelleSSNeuObjekteClick() = 0;
    // The object table takes the keyboard focus (the table's keys then act on the marks).
    virtual void TabelleFokussieren() = 0;
    // Draws the focused and the marked objects highlighted, and redraws.
    virtual void DrawSelectedEntityTabelleSSNeuObjekte() = 0;

    // The current object, shown in the arc or line panel; none when there is none.
    virtual drawing::TIntDxfEntity* AktNewSSEntity() const = 0;
    virtual void SetzeAktNewSSEntity(drawing::TIntDxfEntity* Element) = 0;
    // Shows the current object in the arc or line panel; Reset also puts the transform panel's
    // change labels back to zero.
    virtual void SetzeSSNeuPanelundFelderNachAktNewSSEntity(bool Reset) = 0;

    // Cuts the links selections hold to a drawing element (before it is changed or removed).
    virtual void SetzeEbeneDataSelectListEntityPointerNIL(drawing::TIntDxfEntity* Element) = 0;
    // Recomputes the raw-material size from all objects and applies the last zoom again.
    virtual void ToolButtonSSNeuGroesseClick() = 0;
    // Elements of the main list changed in place: the view rebuilds its picture and redraws.
    virtual void ZeichnungGeaendert() = 0;

    // The history of the main list.
    virtual TVerlaufListen& Verlauf() = 0;
};

// The page as the target of the drawing's edit commands: its drawing's main list, its history
// and its cut of selection links.
inline TObjektZiel EditorZiel(IObjektEditor& Editor)
{
    return TObjektZiel{Editor.Zeichnung().Elemente, Editor.Verlauf(),
                       [&Editor](drawing::TIntDxfEntity* e) { Editor.SetzeEbeneDataSelectListEntityPointerNIL(e); },
                       &Editor.Zeichnung()};
}

} // namespace veltocam::contour

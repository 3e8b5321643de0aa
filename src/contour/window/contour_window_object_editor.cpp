// The object editor joined on the window's "&Objekte" page: the page (table, clipboard, history)
// and the tools that work through it (new objects with the arc and line panels, transforms,
// shape tools) placed once into the page's tool bar and containers.

#include "contour/window/contour_window.h"
#include "contour/window/contour_window_new_objects.h"
#include "contour/window/contour_window_object_panels.h"
#include "contour/window/contour_window_object_shapes.h"
#include "contour/window/contour_window_object_transforms.h"
#include "contour/window/contour_window_objects.h"

#include <QWidget>

namespace veltocam::contour {

void ObjektEditorEinsetzen(TVELTOKontur& Fenster)
{
    TKonturObjekte* seite = Fenster.Objekte.get();
    if (!seite || !seite->ToolBarSSNeu1() || !seite->PanelSSNeuVerschDrehen() || !seite->PanelSSNeuEdit())
        return;
    TKonturObjekte& o = *seite;
    // Every tool beeps through the page.
    const auto ton = [&o] {
        if (o.Signalton)
            o.Signalton();
    };

    o.Neu = &ObjektEditorAnbinden(Fenster, o, *o.ToolBarSSNeu1(), *o.PanelSSNeuVerschDrehen(), *o.PanelSSNeuEdit());
    o.Panels = &o.Neu->Panels();
    o.Neu->Ansicht.Signalton = ton;
    o.Panels->Signalton = ton;

    const TObjektTransformTeile t = ObjektTransformeEinsetzen(Fenster, o, *o.PanelSSNeuVerschDrehen());
    o.Transforme = t.Panel;
    o.EbenenWahl = t.EbenenWahl;
    o.KonfigAenderung = t.Konfig;
    o.Transforme->Signalton = ton;

    o.Formen = &ObjektFormWerkzeugeEinsetzen(Fenster, o, *o.ToolBarSSNeu1());
    o.Formen->Signalton = ton;
    o.TabSheetObjekteResize();
}

} // namespace veltocam::contour

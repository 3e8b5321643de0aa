// The file preview's place in the contour window and the file browser's show/hide button.

#include "contour/window/contour_window_preview.h"
#include "contour/document/contour_document.h"

#include "contour/dialogs/file_preview.h"
#include "contour/window/contour_loading.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_print.h"
#include "platform/error_hook.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

namespace veltocam::contour {

std::string VorschauCncFilter(const TLadeVorgaben& vorgaben)
{
    return vorgaben.CNCFilter + vorgaben.VariantenEndungenText;
}

void VorschauVerbergen(TVELTOKontur& fenster)
{
    try {
        if (TVorschauDXF* v = VorschauFenster(&fenster))
            v->hide();
    } catch (...) {
        // runs at every change of the active window
        platform::AusnahmeEinmalBerichten("TVELTOKontur.VorschauVerbergen");
    }
}

void ToolButtonBaumClick(TVELTOKontur& f)
{
    const bool zeigen = !f.BrowserGezeigt();
    if (!zeigen) {
        f.SchliesseOptionenPanel();
        VorschauVerbergen(f);
    }
    f.BrowserZeigen(zeigen);
    f.FormResize();
}

namespace {

// Another window became active: the preview and the layer choice hide unless that window is
// the contour window itself (or its main window with this contour window as the active child),
// the preview, or a window the contour window owns (its dialogs).
bool AndereFensterAktiv(TVELTOKontur& f, const QWidget* aktiv)
{
    if (!aktiv)
        return false;
    for (const QWidget* w = aktiv; w; w = w->parentWidget())
        if (w == &f)
            return false; // the preview, the layer dialog and the window's other dialogs
    if (aktiv == f.window()) {
        for (QWidget* w = f.parentWidget(); w; w = w->parentWidget())
            if (auto* unter = qobject_cast<QMdiSubWindow*>(w))
                return unter->mdiArea() && unter->mdiArea()->activeSubWindow()
                       && unter->mdiArea()->activeSubWindow() != unter;
        return false;
    }
    return true;
}

} // namespace

void VerbindeVorschau(TVELTOKontur& f)
{
    f.VorschauEinrichten = [&f](TVorschauDXF& v) {
        v.CncFilter = [&f] { return VorschauCncFilter(f.Dokument->LadeVorgaben()); };
        v.MausRad = [&f](QWheelEvent* e) {
            if (f.Texte)
                f.Texte->MausRad(e);
        };
    };
    const auto aktivGewechselt = [&f] {
        if (!AndereFensterAktiv(f, QApplication::activeWindow()))
            return;
        VorschauVerbergen(f);
        try {
            if (f.Druck && f.Druck->LayerAuswahlFenster && f.Druck->LayerAuswahlFenster->Sichtbar())
                f.Druck->LayerAuswahlFenster->Verberge();
        } catch (...) {
            platform::AusnahmeEinmalBerichten("TVELTOKontur.LayerAuswahlVerbergen");
        }
    };
    QObject::connect(qApp, &QApplication::focusChanged, &f, aktivGewechselt);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &f, aktivGewechselt);
}

} // namespace veltocam::contour

// The contour window in the language the user switched to, and the view settings read when it is
// first shown: each part's texts, captions and counters anew.

#include "contour/window/contour_window.h"

#include "components/language.h"
#include "components/markup_label.h"
#include "contour/document/contour_document.h"
#include "contour/window/contour_window_frame.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_levels_tree.h"
#include "contour/window/contour_window_loading.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_object_transforms.h"
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_window_page_fields.h"
#include "contour/window/contour_window_rest.h"
#include "contour/window/contour_window_selection_parameters.h"
#include "contour/window/contour_window_view_settings.h"
#include "job/machining_job.h"

#include <QGroupBox>

namespace veltocam::contour {

using components::GetSprachText;

bool TVELTOKontur::event(QEvent* e)
{
    if (auto* s = components::SprachUmschaltenEvent::aus(e)) {
        if (components::SprachUmschaltenVorbereiten(this, *s))
            sprachTexte();
        return true;
    }
    if (e->type() == QEvent::Show && Ansicht)
        Ansicht->LeseBeimZeigen();
    return QWidget::event(e);
}

void TVELTOKontur::sprachTexte()
{
    // The main window's status panel in the new language: the line of the memo in charge (the
    // explorer pane has put its file list's text there already).
    if (Texte != nullptr && Texte->MemoImEinsatz() != nullptr && istAktivesKind())
        Texte->MemoZeigeZeilevonZeilen();
    if (kInfo_)
        kInfo_->SetCaption(KInfoText(this));
    FuelleComboBoxTV();
    WerkzeugKoepfeSetzen();
    VorgabenGitterKoepfeSetzen(*this);
    VorgabenSprachTexte(*this);
    // The level and selection counters of the selection page.
    {
        TKonturAuftrag& auftrag = Dokument->Auftrag();
        auftrag.SetzeLabelAktEbene();
        auftrag.SetzeLabelAktSelektion();
        EbenenFelderZeigen(*this);
    }
    SelektionsParameterRegeln(*this);
    SetzeMemo1KopfWidthHeight(*this);
    if (Objekte && Objekte->Transforme)
        Objekte->Transforme->SprachTexte();
    if (GeladeneArt == 0)
        GroupBoxVor->setTitle(GetSprachText(this, 149, QStringLiteral("Keine Daten geladen")));
    if (LadeFenster)
        LadeFenster->SeitenTitelSetzen(GeladeneArt);
    if (TEbenenBaum* baum = EbenenBaumVon(*this))
        baum->TabelleEbenenTexteAuffrischen();
    if (Objekte && Objekte->EbenenWahl)
        Objekte->EbenenWahl->FuelleComboBoxSSEbeneE();
}

} // namespace veltocam::contour

// The pieces that tie the explorer pane to the rest of the contour window: the file menu of the
// focused browser part, the focus back to the list, the idle update of the history buttons and
// the options panel, all carried out by the pane.

#include "contour/window/contour_window.h"

#include "components/filebrowser/explorer_pane.h"
#include "components/filebrowser/filter_mask.h"
#include "platform/error_hook.h"
#include "platform/extension_lists.h"

namespace veltocam::contour {

QString FilterStringVT(const std::array<bool, 9>& wahl, const QString& eigeneEndungen)
{
    const auto& f = platform::DateiFilter();
    return components::DateiTypFilterMaske(wahl, eigeneEndungen, f.FilterText + f.FilterCNC + f.FilterDXF + f.FilterSEL);
}

void TVELTOKontur::SetzePopupMenueDatei(const QPoint& bildschirmPunkt)
{
    Browser->SetzePopupMenueDatei(bildschirmPunkt);
}

void TVELTOKontur::VerlaufKnoepfeSetzen()
{
    Browser->VerlaufKnoepfeSetzen();
}

void TVELTOKontur::SetzeLastFocus()
{
    try {
        Browser->SetzeLastFocus();
    } catch (...) {
        platform::AusnahmeBerichten("TVELTOKontur.SetzeLastFocus");
    }
}

void TVELTOKontur::FilterVT1Click()
{
    Browser->FilterVT1Click();
}

void TVELTOKontur::SchliesseOptionenPanel()
{
    Browser->SchliesseOptionen();
}

} // namespace veltocam::contour

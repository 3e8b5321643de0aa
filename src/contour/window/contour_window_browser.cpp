// The pieces that tie the explorer pane to the rest of the contour window: the file menu of the
// focused browser part, the focus back to the list, the idle update of the history buttons and
// the options panel, all carried out by the pane.

#include "contour/window/contour_window.h"

#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_preview.h"
#include "components/named_widget.h"
#include "shell/error_report.h"

#include "components/filebrowser/explorer_pane.h"
#include "components/filebrowser/filter_mask.h"
#include "platform/error_hook.h"
#include "platform/extension_lists.h"

#include <QSplitter>
#include <QTimer>
#include <QToolButton>

namespace veltocam::contour {

namespace fb = components::filebrowser;
using components::benannt;

// Serves the explorer pane as its mask builder, installed in baueBrowser. The four extension lists
// are joined in a fixed order, and the joining adds no separator of its own.
QString FilterStringVT(const std::array<bool, 9>& wahl, const QString& eigeneEndungen)
{
    const auto& f = platform::DateiFilter();
    return components::DateiTypFilterMaske(wahl, eigeneEndungen, f.FilterText + f.FilterCNC + f.FilterDXF + f.FilterSEL);
}

void TVELTOKontur::SetzePopupMenueDatei(const QPoint& bildschirmPunkt)
{
    Browser->SetzePopupMenueDatei(bildschirmPunkt);
}

// Called on every idle tick without testing Browser, so baueBrowser must have run before the timer
// first fires.
void TVELTOKontur::VerlaufKnoepfeSetzen()
{
    Browser->VerlaufKnoepfeSetzen();
}

void TVELTOKontur::SetzeLastFocus()
{
    // A failure to move the focus ends here as a report, and the caller carries on.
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

void TVELTOKontur::baueBrowserKnopf()
{
    // "Explorer" leads the command bar.
    baumKnopf_ = benannt(new QToolButton, "ToolButtonBaum");
    baumKnopf_->setText(QStringLiteral("Explorer"));
    baumKnopf_->setToolTip(QStringLiteral("Datei Explorer ein oder ausblenden"));
    baumKnopf_->setCheckable(true);
    // Set to match the pane's present state. setChecked does not emit clicked, so this never runs
    // the toggle handler; only a real click does.
    baumKnopf_->setChecked(BrowserGezeigt());
    connect(baumKnopf_, &QToolButton::clicked, this, [this] { ToolButtonBaumClick(*this); });
    InBefehlsleiste(baumKnopf_, 0);
}

// Creates the pane and keeps pointers to its tree, list and splitter. The rest of the window, such
// as the clipboard commands and the focus rules, reaches these parts through them, so they must be
// set here before anything uses them.
QWidget* TVELTOKontur::baueBrowser()
{
    // Filled in completely before the pane is built, because its constructor takes the texts.
    fb::TExplorerTexte texte;
    texte.Objekte = 202;
    texte.ZeileOrdnerZurueck = 203;
    texte.ZeileHauptebeneZurueck = 204;
    texte.Von = 205;
    texte.Markiert = 206;
    texte.Objekt = 207;
    texte.DateienOrdner = 208;
    texte.ZurueckZu = 125;
    texte.VorZu = 127;
    Browser = new fb::TExplorerBereich(this, texte);
    Browser->FilterMaske = FilterStringVT;
    GroupBoxBO = Browser;
    PathExplorerVT1 = Browser->Baum();
    OrdnerExplorerVT1 = Browser->Liste();
    SplitterLO = Browser->Splitter();
    vorschauKnopf_ = Browser->NeuerKopfKnopf("ToolButtonVorschau", QStringLiteral("Vorschau"),
                                             QStringLiteral("Automatische Vorschau"));
    vorschauKnopf_->setCheckable(true);
    // toggled also fires when code changes the button, so AutoVorschau follows both ways. That
    // flag is what gets written when the window closes.
    connect(vorschauKnopf_, &QToolButton::toggled, this, [this](bool an) { AutoVorschau = an; });
    connect(SplitterLO, &QSplitter::splitterMoved, this, [this] { splitterBewegt(); });
    connect(Browser, &fb::TExplorerBereich::OrdnerGewechselt, this, [this](const QString& ordner) { OrdnerPfad = ordner; });
    connect(Browser, &fb::TExplorerBereich::StatusGeaendert, this, [this](const QString& text) {
        // Only the active child window may write to the shared status bar; otherwise a window in
        // the background would overwrite its text.
        if (Texte != nullptr && istAktivesKind())
            Texte->SetzeHauptFStatusBarPanels2Text(text);
    });
    connect(Browser, &fb::TExplorerBereich::ListeKlick, this, [this](bool mitSender) {
        // Stopped for every click on the list, even one without a sender, so that a preview timed
        // by an earlier mark does not run after it.
        TimerV->stop();
        if (mitSender)
            DateiListeMarkiert(false);
    });
    // A file the folder tree marks previews a full timer interval later.
    connect(Browser, &fb::TExplorerBereich::DateiMarkiert, this, [this] { DateiListeMarkiert(true); });
    connect(Browser, &fb::TExplorerBereich::LadenGewuenscht, this,
            shell::MitBericht(Browser, [this](const QString& datei) { DateiLaden(datei, false); }));
    return GroupBoxBO;
}

} // namespace veltocam::contour

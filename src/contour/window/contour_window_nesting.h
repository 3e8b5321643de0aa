#pragma once

// The nesting of the contour window: the "Nesting" button, the dialog it keeps from first use,
// the run state and the nesting settings, and the zero-point move and recomputation after
// "&Erstellen". The parts of the window that hold the job and the drawing view hand in their
// level, extents and refresh through the hooks below.

#include "contour/dialogs/nesting_dialog.h"

#include <functional>
#include <memory>

namespace veltocam::contour {

class TVELTOKontur;
class TKonturZeichenAnsicht;

class TKonturNesting final : public INestingDialogFenster {
public:
    explicit TKonturNesting(TVELTOKontur& Fenster);
    ~TKonturNesting() override;

    // The current machining level (none: the button does nothing).
    std::function<drawing::TEbeneData*()> AktEbene;
    // The drawing's extents as last computed for the view; false when there is no drawing.
    std::function<bool(long double& MinX, long double& MinY, long double& MaxX, long double& MaxY)> ZeichnungsGrenzen;
    // The job's running-number counter; the window's own one while none is handed in.
    std::int32_t* Zaehler = nullptr;
    // After every "&Erstellen": the level's tool paths, checks and pockets, the levels tree, the
    // selection label and a redraw.
    std::function<void()> NachErstellen;
    // Applies the zero-point offsets of the settings model to the drawing after the zero point
    // moved to a corner of the result.
    std::function<void()> OffsetsAnwenden;
    // The window's drawing view for the preview layer, scrolling and redraws (none: nothing drawn).
    TKonturZeichenAnsicht* Ansicht = nullptr;
    // The current selection of the level changed (label and selection page follow).
    std::function<void()> SelektionGeaendert;

    void ToolButtonSS13Click();
    // A preview is running: the window must not close.
    bool Laeuft() const;
    // The reset before a load and the close free the dialog; the next click makes it anew.
    void DialogFreigeben();
    TNestingDlg* Dialog() const { return dialog_.get(); }

    // INestingDialogFenster
    TNestingLauf& NestingLauf() override { return lauf_; }
    TNestingEinstellungen& NestingEinstellungen() override { return einstellungen_; }
    std::int32_t& SelektionsZaehler() override { return Zaehler != nullptr ? *Zaehler : zaehler_; }
    double ZEditOffsetX() const override;
    double ZEditOffsetY() const override;
    bool AdminRechteOK() override;
    std::optional<std::filesystem::path> NestingVariantenDatei() const override;
    void NachrichtenVerarbeiten() override;
    void FehlerMelden(const std::string& Ort, const std::string& Meldung) override;
    const toolpath::TKonturEinstellungen& KonturEinstellungen() const override;
    double MinElementLaenge() const override;
    void Sanduhr(bool An) override;
    void VorschauLeeren() override;
    void VorschauElement(const drawing::TIntDxfEntity& E, std::int32_t Farbe, bool Pfeil, bool ZweiterPfeil) override;
    void VorschauZeichnen() override;
    void ZeigeElemente(const drawing::TEntityListe& Liste) override;
    void SelektionGewaehlt(int r) override;
    bool MausRad(QWheelEvent* e) override;

private:
    TVELTOKontur& fenster_;
    std::unique_ptr<TNestingDlg> dialog_;
    TNestingLauf lauf_;
    TNestingEinstellungen einstellungen_;
    mutable toolpath::TKonturEinstellungen konturEinstellungen_;
    std::int32_t zaehler_ = 1;
};

// True while the window's nesting dialog runs a preview (none: false).
bool NestingLaeuft(const TKonturNesting* Nesting);

// Hands the window's job, drawing view and tool-path engine to the nesting hooks.
void VerbindeNestingMitAuftrag(TVELTOKontur& Fenster, TKonturNesting& Nesting);

} // namespace veltocam::contour

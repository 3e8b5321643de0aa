#pragma once

// The contour window as host of the tool-path engine: its questions, warnings, language texts
// and error report (IRueckfrage), its hourglass, beep, labels and fields (IKonturFenster), and
// the engine settings filled from the settings model.

#include <memory>

#include <QElapsedTimer>
#include <QPointer>

#include "toolpath/engine_interfaces.h"
#include "toolpath/window_services.h"

class QProgressBar;
class QProgressDialog;

namespace veltocam::contour {

class TVELTOKontur;
class TKonturEinstellungsModell;

// Fills the engine settings from the window's settings model; SpinButtonAktEbene is the
// current level index (-1 none).
toolpath::TKonturEinstellungen KonturEinstellungenAusModell(const TKonturEinstellungsModell& modell,
                                                           int aktEbene);

// Questions go through the program's message dialog; prompts of the checks are placed beside
// the selection tool bar ToolBarSS1.
class TKonturRueckfrage : public toolpath::IRueckfrage {
public:
    explicit TKonturRueckfrage(TVELTOKontur& fenster);
    ~TKonturRueckfrage() override;
    int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int StandardErgebnis, int Links,
              int Oben) override;
    void Warnung(toolpath::TWarnungsArt Art, const std::string& Text) override;
    std::string GetSprachText(int Nummer, const std::string& Deutsch) const override;
    void FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung) override;
    void ProcessMessages() override;
    // A progress dialog with "Abbrechen" over the window, shown once the computation has run for
    // more than a moment; false after the user pressed "Abbrechen".
    bool Fortschritt(const std::string& Text, int Schritt, int Von) override;
    void FortschrittEnde() override;
    // How long a computation runs before its progress is shown (0: from its first step on).
    void SetzeFortschrittNach(qint64 Millisekunden) { fortschrittNach_ = Millisekunden; }
    void VergissMausEingabe() override;
    int GetMessageDlgToolBarSS1Left() const override;
    int GetMessageDlgToolBarSS1Top() const override;

private:
    int FrageMitKnoepfen(const std::string& Text, const std::vector<std::string>& Knoepfe, int StandardErgebnis,
                         int Links, int Oben);
    TVELTOKontur& fenster_;
    // Since the first progress step of the computation running; its dialog once shown.
    QElapsedTimer fortschrittUhr_;
    qint64 fortschrittNach_ = 700;
    std::unique_ptr<QProgressDialog> fortschritt_;
    QPointer<QProgressBar> fortschrittBalken_;
};

class TKonturFensterDienste : public toolpath::IKonturFenster {
public:
    explicit TKonturFensterDienste(TVELTOKontur& fenster) : fenster_(fenster) {}
    ~TKonturFensterDienste() override;
    // Rebuilds the levels tree of the "Selektion" tab (nothing before it is built).
    void TabelleEbenenSetzeNodeBaum() override;
    void SetzeLabelAktSelektion() override;
    void SetSelectionWerteUndButton(const drawing::TSelectListData& Selektion) override;
    void SetzeFeldernVonEbenenDaten(int EbenenIndex) override;
    void Sanduhr(bool An) override;
    void Signalton() override;
    // Hourglasses switched on and not yet off.
    int SanduhrTiefe() const { return sanduhr_; }
    // The window's pages are built: the refreshes reach them from now on. The document is
    // made with these services before the window is built; until then they do nothing.
    void Bereit() { bereit_ = true; }

private:
    TVELTOKontur& fenster_;
    int sanduhr_ = 0;
    bool bereit_ = false;
};

} // namespace veltocam::contour

#pragma once

// The contour window's side of loading: the window's panes behind ILadeFenster, so that the
// loading command hands a drawing to the drawing view, an NC program or a text to its memo
// and asks its questions through the window's dialogs.

#include "contour/document/contour_loading.h"
#include "drawing/records.h"

class QWidget;

namespace veltocam::contour {

class TVELTOKontur;

class TKonturLadeFenster final : public ILadeFenster {
public:
    explicit TKonturLadeFenster(TVELTOKontur& Fenster) : f_(Fenster) {}

    int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int Standard) override;
    void Meldung(const std::string& Text) override;
    TVariantenWahl VariantenAuswahl(const std::vector<std::string>& Varianten, int Index,
                                    bool AlsTextOeffnen) override;
    void SetzeVariante(int Index, bool Laden) override;
    void FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung) override;
    std::string SprachText(int Nummer, const std::string& Deutsch) const override;
    void VorschauZuruecksetzen() override;
    void DXFLaden(const std::string& Datei) override;
    void SELLaden(const std::string& Datei) override;
    void NeueKontur(const std::string& Datei) override;
    void NCLaden(const std::string& Datei) override;
    void TextLaden(const std::string& Datei) override;
    void ZeichnungAbschliessen() override;
    void SELWarnungenZeigen() override;

    // The captions of the DXF and conversion tabs for the kind of file loaded (0: none).
    void SeitenTitelSetzen(int GeladeneArt);

    // Dowel circles found by the last drawing report.
    drawing::TEntityListe DowelListe;

private:
    TVELTOKontur& f_;
    std::string geladen_;
    // The default pages of the settings, taken before a drawing, project or new contour is read.
    std::string hauptSeite_ = "TabSheetDXF", konvSeite_ = "TabSheetVorg";
    void StandardSeitenMerken();
    void DXFSeitenSymbol(bool Zeichnung);
    // Tabs and panes after a load: a drawing shows the DXF and conversion tabs, a program the
    // CNC tab and the settings of the conversion tab, a text the DXF tab alone.
    void SeitenZeigen(bool Zeichnung, bool Programm, bool Bild);
};

} // namespace veltocam::contour

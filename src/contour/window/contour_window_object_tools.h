#pragma once

// The object tools of the contour window: the commands of the selection tool bar that work
// through the functions dialog ("Ge->Bö", "Schließ", "Ecken", "Dupliz"), the line and the
// drilling between two picked objects, the drilling selection from a frame, and the window's
// side of the dialog (preview layer, red markers, selection rebuild, zero point, step option).
// The dialogs of the middle line, the drilling and the frame are kept until the window resets
// before a load; the others live for one command.

#include "contour/dialogs/object_tools_dialog.h"
#include "contour/window/contour_window_select_bar.h"
#include "shell/window_registry.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QDialog;
class QToolBar;
class QToolButton;
class QWheelEvent;
class QWidget;

namespace veltocam::contour {

class TVELTOKontur;
class TKonturZeichenAnsicht;

// The compass word of the corner captions for a direction in degrees (" Rechts", " Re-Ob",
// ... in the window's language).
QString KompassText(const QObject* Fenster, drawing::Extended Winkel);

// Prepares the corner page for one corner: the three direction captions of the corner, each
// enabled and unchecked, "Verrunden" cleared and Ja disabled until a shape is chosen.
void EckenSeiteVorbereiten(TObjektWerkzeugeDlg& Dlg, const TEckenBearbeitung& Ecke, const QObject* Fenster);

// Passes a dialog's wheel event on unchanged to the drawing view (its position taken from the
// screen position); true.
bool RadAnAnsicht(TKonturZeichenAnsicht& Ansicht, QWheelEvent* E);

// While a dialog of the window is shown modally the window is the program's dialog contour
// window: wheel events over its drawing go to the drawing view.
class TDialogKonturBezug final : public shell::IDialogKonturFenster {
public:
    explicit TDialogKonturBezug(TVELTOKontur& Fenster);
    ~TDialogKonturBezug() override;
    TDialogKonturBezug(const TDialogKonturBezug&) = delete;
    TDialogKonturBezug& operator=(const TDialogKonturBezug&) = delete;
    void HandleVeltoDialogBogMessageForm(QObject* Ziel, QEvent* Ereignis, bool& Behandelt) override;

private:
    TVELTOKontur& fenster_;
};

// Shows a dialog of the window modally beside the selection tool bar, without the mouse
// highlight and with the window as the program's dialog contour window meanwhile.
int DialogAnSelektionsleisteAusfuehren(TVELTOKontur& Fenster, QDialog& Dlg);

class TKonturObjektWerkzeuge final : public IObjektWerkzeugeFenster {
public:
    explicit TKonturObjektWerkzeuge(TVELTOKontur& Fenster);
    ~TKonturObjektWerkzeuge() override;

    QToolButton* ToolButtonSS5 = nullptr; // "Ge->Bö"
    QToolButton* ToolButtonSS6 = nullptr; // "Schließ"
    QToolButton* ToolButtonSS7 = nullptr; // "Ecken"
    QToolButton* ToolButtonSS8 = nullptr; // "Dupliz"

    void ToolButtonSS5Click();
    void ToolButtonSS6Click();
    void ToolButtonSS7Click();
    void ToolButtonSS8Click();
    // The "Mitte" pair picked in the drawing view; Shift computes without the dialog.
    void WerkzeugDialogMitte(const drawing::TIntDxfEntity& Objekt1, const drawing::TIntDxfEntity& Objekt2,
                             bool Shift);
    void WerkzeugDialogBohr(const drawing::TIntDxfEntity& Objekt1, const drawing::TIntDxfEntity& Objekt2,
                            bool Shift);
    // Copies of the drawing elements inside a frame; each carries its element's index in Ordnung.
    void WerkzeugDialogRahmen(std::vector<drawing::TIntDxfEntity*> Kandidaten);
    // The reset before a load frees the kept dialogs.
    void DialogeFreigeben();

    TObjektWerkzeugeDlg* DialogMitte() const { return mitte_.get(); }
    TObjektWerkzeugeDlg* DialogBohr() const { return bohr_.get(); }
    TObjektWerkzeugeDlg* DialogRahmen() const { return rahmen_.get(); }
    // The two pick positions of the drilling page (the press points of the pair's clicks).
    drawing::Extended KlickPunkt1X = 0, KlickPunkt1Y = 0, KlickPunkt2X = 0, KlickPunkt2Y = 0;
    // Called once the dialog is on screen, before the user acts (the tests answer here).
    std::function<void(TObjektWerkzeugeDlg&)> BeimZeigen;

    // IObjektWerkzeugeFenster
    void ZeigeVorschau(const std::vector<const drawing::TIntDxfEntity*>& Elemente, std::int32_t Farbe) override;
    void LoescheVorschau() override;
    void LoescheMarkierung() override;
    void ZeichnungGeaendert() override;
    void SelektionNeuBerechnen(drawing::TSelectListData& S) override;
    void ZeigeRotenKreis(drawing::Extended X, drawing::Extended Y, drawing::Extended Radius,
                         bool InZeichnungseinheiten) override;
    drawing::Extended NullpunktX() const override;
    drawing::Extended NullpunktY() const override;
    bool StufenAktiv() const override;
    drawing::Extended StufenLaenge() const override;
    bool AdminRechteOK() override;
    bool MausRad(QWheelEvent* e) override;

private:
    std::unique_ptr<TObjektWerkzeugeDlg> neuerDialog(ObjektWerkzeugSeite Seite);
    int zeigen(TObjektWerkzeugeDlg& Dlg);
    drawing::TEbeneData* aktEbene() const;
    drawing::TSelectListData* aktSelektion(drawing::TEbeneData& Ebene) const;
    void signalton() const;
    // The level of the tool-bar commands; none (after a beep) without a level or its selections.
    drawing::TEbeneData* befehlsEbene() const;
    // After a tool-bar command: markers cleared, levels tree, label and drawing refreshed.
    void befehlEnde();
    // Closed flag, order, entry lists, checks and tool band of a changed selection, then the
    // levels tree and the label.
    void selektionFertig(drawing::TEbeneData& Ebene, drawing::TSelectListData& S);
    drawing::TSelectListData& neueSelektion(drawing::TEbeneData& Ebene);
    void markiereOffeneStelle(const drawing::TSelectListData& S, int Stelle);
    // The two picked objects on a kept dialog's page; Shift computes without showing it.
    int zweiObjekte(TObjektWerkzeugeDlg& Dlg, const drawing::TEbeneData& Ebene, const drawing::TIntDxfEntity& Objekt1,
                    const drawing::TIntDxfEntity& Objekt2, bool Shift);
    TObjektWerkzeugeDlg& gehaltenerDialog(std::unique_ptr<TObjektWerkzeugeDlg>& Dlg, ObjektWerkzeugSeite Seite);

    TVELTOKontur& fenster_;
    std::unique_ptr<TObjektWerkzeugeDlg> mitte_;
    std::unique_ptr<TObjektWerkzeugeDlg> bohr_;
    std::unique_ptr<TObjektWerkzeugeDlg> rahmen_;
};

// Makes the window's object tools, their tool-bar buttons and the "Mitte" hook of the view.
void ObjektWerkzeugeEinsetzen(TVELTOKontur& Fenster);

} // namespace veltocam::contour

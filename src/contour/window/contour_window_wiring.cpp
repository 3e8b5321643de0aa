#include "contour/window/contour_window_wiring.h"
#include "contour/document/contour_document.h"

#include "contour/dialogs/file_preview.h"
#include "contour/dialogs/layer_choice.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_keys.h"
#include "contour/window/contour_window_layout_buttons.h"
#include "contour/window/contour_window_preview.h"
#include "contour/window/contour_window_print.h"
#include "contour/window/contour_window_view.h"
#include "platform/qt_text.h"

#include <QFile>
#include <QObject>
#include <QPointer>

namespace veltocam::contour {

namespace {

// The layer choice dialog of one window, as the layer button sees it. Owned by the window.
class TLayerAuswahlDesFensters : public QObject, public ILayerAuswahl {
public:
    explicit TLayerAuswahlDesFensters(TVELTOKontur& f) : QObject(&f), dialog_(new TLayerAuswahl(&f))
    {
        auto& ansicht = f.ZeichenAnsicht();
        dialog_->Kontur.AktBild = [&ansicht] { return &ansicht.GetAktImageDxf(); };
        dialog_->Kontur.CncBild = [&ansicht]() -> drawing::TDxf* {
            return ansicht.CNCBild().Elemente.empty() ? nullptr : &ansicht.CNCBild();
        };
        dialog_->Kontur.Neuzeichnen = [&ansicht] { ansicht.DrawDXFImage(false); };
        // A layer chosen on the CNC picture selects the NC line of its first element.
        dialog_->Kontur.NcZeileNachElement = [&ansicht](int element) {
            if (ansicht.CNCElementGewaehlt)
                ansicht.CNCElementGewaehlt(element);
        };
        dialog_->Kontur.MausRad = [&f](QWheelEvent* e) {
            if (f.Texte)
                f.Texte->MausRad(e);
        };
    }

    ~TLayerAuswahlDesFensters() override { delete dialog_.data(); }

    void SetLayerList() override { dialog_->SetLayerList(); }
    void Zeige() override { dialog_->show(); }
    void Verberge() override { dialog_->hide(); }
    void AlleAn() override { dialog_->SpeedButtonAlleClick(nullptr); }
    bool Sichtbar() const override { return dialog_->isVisible(); }
    void ElementGewaehlt(int layer) override { dialog_->ElementGewaehlt(layer); }

private:
    QPointer<TLayerAuswahl> dialog_;
};

} // namespace

void VerbindeFensterTeile(TVELTOKontur& f)
{
    ZeichenAnsichtVerbinden(f);
    auto& ansicht = f.ZeichenAnsicht();
    if (f.Druck) {
        f.Druck->Zeichnung = [&ansicht]() -> const drawing::TDxf* {
            return ansicht.Zeichnung().Elemente.empty() ? nullptr : &ansicht.Zeichnung();
        };
        f.Druck->CNCBild = [&ansicht]() -> const drawing::TDxf* {
            return ansicht.CNCBild().Elemente.empty() ? nullptr : &ansicht.CNCBild();
        };
        f.Druck->ZeichnungAktiv = [&ansicht] { return ansicht.ZeichnungAktiv; };
        f.Druck->CNCBildAktiv = [&ansicht] { return ansicht.CNCBildAktiv; };
        f.Druck->LayerAuswahlErzeugen = [&f](QWidget*) -> ILayerAuswahl* {
            return new TLayerAuswahlDesFensters(f);
        };
        f.Druck->AktDateiName = [&f] { return QFile::decodeName(QByteArray::fromStdString(f.Dokument->LadeZustand().AktDateiName)); };
        f.Druck->AlleEbenenZeigen = [&ansicht] {
            ansicht.CNCBild().AktEbene = nullptr;
            ansicht.CNCBild().AlleEbenen = 1;
        };
    }
    VerbindeTasten(f);
    VerbindeVorschau(f);
    LayoutKnoepfeEinsetzen(f);
}

} // namespace veltocam::contour

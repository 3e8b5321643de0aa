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
#include "contour/window/contour_window_direct_help.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_free_contour.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_levels_tree.h"
#include "contour/window/contour_window_loading.h"
#include "contour/window/contour_window_nesting.h"
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_window_picking.h"
#include "contour/window/contour_window_rest.h"
#include "contour/window/contour_window_save.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/contour_window_select_tools.h"
#include "contour/window/contour_window_selection_actions.h"
#include "contour/window/contour_window_selection_parameters.h"
#include "contour/window/contour_window_start.h"
#include "contour/window/contour_window_storage_folder.h"
#include "contour/window/contour_window_template_keys.h"
#include "contour/window/contour_window_view_settings.h"
#include "contour/window/contour_window_frame.h"
#include "contour/window/contour_window_page_fields.h"
#include "contour/window/engraving_page.h"
#include "contour/window/hurco_table_view.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "platform/error_hook.h"
#include "components/language.h"
#include "components/number_field_wheel.h"
#include "components/window_teardown.h"
#include "components/filebrowser/folder_tree.h"
#include "components/filebrowser/file_list_view.h"
#include "shell/error_report.h"

#include <QFile>
#include <QApplication>
#include <QGroupBox>
#include <QTimer>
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

TVELTOKontur::TVELTOKontur(QWidget* eltern)
    : QWidget(eltern), Rueckfrage(std::make_unique<TKonturRueckfrage>(*this)),
      FensterDienste(std::make_unique<TKonturFensterDienste>(*this)),
      Dokument(std::make_shared<TKonturDokument>(TKonturDokumentDienste{Rueckfrage.get(), FensterDienste.get()})),
      einstellungen_(Dokument->Einstellungen())
{
    Dokument->VorlagenOrdner = platform::ProgrammPfadOrdner(platform::PfadVorlagen);
    setObjectName(QStringLiteral("VELTOKontur"));
    setWindowTitle(QStringLiteral("Velto Kontur"));
    TimerV = new QTimer(this);
    TimerV->setObjectName(QStringLiteral("TimerV"));
    TimerV->setInterval(150);
    TimerV->setSingleShot(true);
    connect(TimerV, &QTimer::timeout, this, [this] {
        if (VorschauZeigen && !vorschauDatei_.isEmpty())
            VorschauZeigen(vorschauDatei_);
    });
    VorschauZeigen = [this](const QString& datei) {
        VorschauFensterZeigen(this, GroupBoxVor, &AutoVorschau, datei, VorschauEinrichten);
    };
    baueFenster();
    baueWerkzeugbahnDienste();
    EbenenSteuerungEinsetzen(*this);
    KonturPickenEinsetzen(*this);
    baueAktionen();
    baueNesting();
    ObjektWerkzeugeEinsetzen(*this);
    SelektionsAktionenEinsetzen(*this);
    EbenenBaumEinsetzen(*this);
    FreieKonturEinsetzen(*this);
    baueLaden();
    BeschriftungsSeiteEinsetzen(*this);
    RahmenTeileEinsetzen(*this);
    HurcoTabelleEinsetzen(*this);
    SelEinsetzen(*this);
    SpeichernEinsetzen(*this);
    SetzeDefaultPanelSaveWerte();
    ControlsAusModell();
    Texte = new TKonturTexte(*this);
    // The wheel over an unfocused combo box ends in the window's own wheel handling (TKonturTexte).
    components::AuswahlfelderMitEigenerRadRegel(this);
    Druck = new TKonturDruck(*this);
    VorlagenSchluessel = new TVorlagenSchluessel(*this);
    SpeicherOrtEinsetzen(*this);
    new TKonturDirektHilfe(*this);
    VerbindeFensterTeile(*this);
    StartEinsetzen(*this);
    Objekte = std::make_unique<TKonturObjekte>(*this);
    ObjektEditorEinsetzen(*this);
    RestEinsetzen(*this);
    SelektionsParameterEinsetzen(*this);
    VorgabenRegelnEinsetzen(*this);
    SelektWerkzeugeEinsetzen(*this);
    SetzeEinstellungenNachOptionen();
    components::SpracheBeimErzeugen(this);
}

TVELTOKontur::~TVELTOKontur()
{
    // Deleting the children moves the focus, closes the pages and ends the fields' edits: no
    // filter, field, page or focus watcher of the window runs on it once it is half gone.
    components::FensterAbbauBeginnen(*this);
    // The drawing view keeps the document until the children go; the question and refresh
    // services go with the members before them.
    Dokument->FensterDiensteLoesen();
    // A bound field that loses the focus while the children go reports no change into the
    // settings, which are gone by then.
    fuelltControls_ = true;
    // Handlers that still ran while the children go would find no part and no piece of the
    // frame any more.
    teile_ = {};
    hauptSeiten_ = {};
    konvSeiten_ = {};
    vorKnoepfe_ = {};
    knopfReihe_ = nullptr;
    seitenBereich_ = nullptr;
    bildBereich_ = nullptr;
    fokusFalle_ = nullptr;
    try {
        if (OrdnerExplorerVT1)
            OrdnerExplorerVT1->GibRessourcenFrei();
        shell::SetzeDialogKonturFenster(nullptr, nullptr);
    } catch (...) {
        platform::AusnahmeBerichten("TVELTOKontur: Browser freigeben");
    }
}

void TVELTOKontur::baueWerkzeugbahnDienste()
{
    // The document's job refreshes the window from now on: its pages are built.
    FensterDienste->Bereit();
    SelektLeisteEinsetzen(*this);
}

} // namespace veltocam::contour

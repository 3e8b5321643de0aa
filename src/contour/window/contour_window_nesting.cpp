/*
 * Connects the nesting dialog with the contour window: one object serves as the dialog's host,
 * answering its calls for settings, preview and selection, while its hooks lead to the window's
 * document and drawing view. A click on the button makes the dialog if there is none, hands it the
 * current level's selections and runs it modally. When it is accepted, the zero point may move
 * first, and then the tool paths, tree, label and picture are renewed. The dialog and its settings
 * outlast a click, so entries stay until the dialog is freed.
 */
#include "contour/window/contour_window_nesting.h"
#include "contour/document/contour_document.h"

#include "components/numeric_edit.h"
#include "job/machining_job.h"
#include "contour/document/nesting_handover.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_picking.h"
#include "contour/window/contour_window_select_tools.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/passwords.h"

#include <QApplication>
#include <QComboBox>
#include <QToolBar>
#include <QToolButton>

namespace veltocam::contour {

// Accepts null, which counts as not running, so the question can be asked before baueNesting has
// made the object.
bool NestingLaeuft(const TKonturNesting* Nesting)
{
    return Nesting != nullptr && Nesting->Laeuft();
}

void TVELTOKontur::baueNesting()
{
    Nesting = std::make_unique<TKonturNesting>(*this);
    ToolButtonSS13 = SelektionsKnopf(*this, 13, QStringLiteral("Nesting"),
                                     QStringLiteral("Optimiertes anordnen der aktuellen Selektionen"));
    connect(ToolButtonSS13, &QToolButton::clicked, this, [this] { Nesting->ToolButtonSS13Click(); });
    VerbindeNestingMitAuftrag(*this, *Nesting);
}

void VerbindeNestingMitAuftrag(TVELTOKontur& Fenster, TKonturNesting& Nesting)
{
    // The hooks keep this bare pointer, so the window must outlive the nesting object.
    TVELTOKontur* f = &Fenster;
    Nesting.Ansicht = &Fenster.ZeichenAnsicht();
    Nesting.AktEbene = [f]() -> drawing::TEbeneData* { return f->Dokument->Auftrag().AktEbene(); };
    // The counter's address is taken once, while the level above is fetched at each call; the
    // job's counter must therefore stay in place as long as the nesting uses it.
    Nesting.Zaehler = &Fenster.Dokument->Auftrag().Fenster.SelektionsZaehler;
    // The extents as the view last computed them; none while no drawing is loaded.
    Nesting.ZeichnungsGrenzen = [f](long double& MinX, long double& MinY, long double& MaxX, long double& MaxY) {
        const drawing::TDxf& z = f->ZeichenAnsicht().Zeichnung();
        if (z.Elemente.empty())
            return false;
        MinX = z.GrenzeMin.X;
        MinY = z.GrenzeMin.Y;
        MaxX = z.GrenzeMax.X;
        MaxY = z.GrenzeMax.Y;
        // Extents without width or height count as none: a single line from (0,0) to (100,0) gives
        // MaxY equal to MinY and so false. The four values are already written by then, so callers
        // must go by the result.
        return MaxX > MinX && MaxY > MinY;
    };
    Nesting.NachErstellen = [f] {
        // The window's engine settings (the page's pocket switch) go to the document first.
        f->WerkzeugbahnUmgebung();
        // The selections are renewed before the tree, the label and the picture, which would
        // otherwise show the old state.
        SelektionenErneuern(*f->Dokument);
        toolpath::TKonturFenster& k = f->Dokument->Auftrag().Fenster;
        k.NodeBaum();
        k.LabelAktSelektion();
        f->ZeichenAnsicht().DrawDXFImage(false);
    };
    // As a typed offset: the drawing's zero point follows the offsets, the choice of stored zero
    // points is cleared and the offsets become the remembered ones.
    Nesting.OffsetsAnwenden = [f] {
        TKonturZeichenAnsicht& a = f->ZeichenAnsicht();
        const auto& e = f->Einstellungen();
        a.Zeichnung().Nullpunkt = drawing::Punkt3D(e.GetReal("ZEditOffsetX"), e.GetReal("ZEditOffsetY"),
                                                   e.GetReal("ZEditOffsetZ"));
        if (QComboBox* wahl = f->Sel ? f->Sel->ComboBoxNullPunkte : nullptr)
            wahl->setCurrentIndex(-1);
        f->NullpunktOffsetX = static_cast<double>(e.GetReal("ZEditOffsetX"));
        f->NullpunktOffsetY = static_cast<double>(e.GetReal("ZEditOffsetY"));
        a.ElementeGeaendert(a.Zeichnung());
        a.DrawDXFImage(false);
    };
    Nesting.SelektionGeaendert = [f] {
        if (f->FensterDienste)
            f->FensterDienste->SetzeLabelAktSelektion();
    };
}

TKonturNesting::TKonturNesting(TVELTOKontur& Fenster) : fenster_(Fenster) {}

TKonturNesting::~TKonturNesting() = default;

double TKonturNesting::ZEditOffsetX() const
{
    return static_cast<double>(fenster_.Einstellungen().GetReal("ZEditOffsetX"));
}

double TKonturNesting::ZEditOffsetY() const
{
    return static_cast<double>(fenster_.Einstellungen().GetReal("ZEditOffsetY"));
}

bool TKonturNesting::AdminRechteOK()
{
    // A prompt raised from the open dialog belongs to that dialog and not to the window behind it.
    return shell::PasswortAdminRechteOK(dialog_ ? static_cast<QWidget*>(dialog_.get()) : &fenster_);
}

std::optional<std::filesystem::path> TKonturNesting::NestingVariantenDatei() const
{
    const TKonturSel* sel = fenster_.Sel.get();
    if (sel == nullptr)
        return std::nullopt;
    // The prefix is needed, because inside this method the plain name finds the member, which
    // takes no arguments.
    return contour::NestingVariantenDatei(platform::ProgrammPfadOrdner(platform::PfadVorlagen),
                                          sel->GewaehlteVariante());
}

void TKonturNesting::NachrichtenVerarbeiten()
{
    // Handlers can run in the middle of a nesting run through this call, which is why Laeuft
    // guards the freeing of the dialog.
    QApplication::processEvents();
}

void TKonturNesting::FehlerMelden(const std::string& Ort, const std::string& Meldung)
{
    shell::FehlerProtokollSchreiben(1360, platform::cp1252ZuQString(Ort), platform::cp1252ZuQString(Meldung));
}

const toolpath::TKonturEinstellungen& TKonturNesting::KonturEinstellungen() const
{
    // Refilled at each call, so a reference handed out earlier shows the new values too.
    FuelleKonturEinstellungen(fenster_.Einstellungen(), konturEinstellungen_);
    return konturEinstellungen_;
}

double TKonturNesting::MinElementLaenge() const
{
    return static_cast<double>(fenster_.Einstellungen().GetReal("ZEditBKonturSLaenge"));
}

void TKonturNesting::VorschauLeeren()
{
    if (Ansicht == nullptr)
        return;
    Ansicht->Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
    Ansicht->DrawEntityImageSpecial(nullptr, 0, 0, 0, 1, 0, 0);
}

void TKonturNesting::VorschauElement(const drawing::TIntDxfEntity& E, std::int32_t Farbe, bool Pfeil,
                                     bool ZweiterPfeil)
{
    // The second arrow comes before the first in this argument list: Pfeil alone gives 0, 1.
    if (Ansicht != nullptr)
        Ansicht->DrawEntityImageSpecial(&E, ZweiterPfeil ? 1 : 0, Pfeil ? 1 : 0, 0, 0, 1, Farbe);
}

void TKonturNesting::VorschauZeichnen()
{
    if (Ansicht != nullptr)
        Ansicht->DrawDXFImage(true);
}

void TKonturNesting::ZeigeElemente(const drawing::TEntityListe& Liste)
{
    if (Ansicht != nullptr)
        Ansicht->ImageSetzeAutoPosNachSelektList(Ansicht->Zeichnung(), &Liste, false, 0, 0);
}

void TKonturNesting::SelektionGewaehlt(int r)
{
    drawing::TEbeneData* ebene = AktEbene ? AktEbene() : nullptr;
    if (ebene == nullptr || r < 0 || r >= static_cast<int>(ebene->Selektionen.size()))
        return;
    // Set before the hook is called, so that the label reads the new selection; with 3 selections,
    // r may be 0 to 2.
    ebene->AktSelektion = r;
    if (SelektionGeaendert)
        SelektionGeaendert();
}

bool TKonturNesting::MausRad(QWheelEvent* e)
{
    return Ansicht != nullptr && RadAnAnsicht(*Ansicht, e);
}

void TKonturNesting::Sanduhr(bool An)
{
    // Qt stacks override cursors, so each call with true needs one with false.
    if (An)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool TKonturNesting::Laeuft() const
{
    return dialog_ && dialog_->NestingLaeuft();
}

void TKonturNesting::DialogFreigeben()
{
    // A dialog in the middle of a run is kept, because its own code is still on the call stack.
    if (!Laeuft())
        dialog_.reset();
}

namespace {

// How far the nesting dialog sits above the selection tool bar's message-dialog position: the
// distance from ToolBarSS1 down to ToolBarS1 and the height of PanelSW6, as far as the window
// has them.
int NestingDialogHoeherAlsLeiste(const TVELTOKontur& Fenster)
{
    int hoeher = 0;
    const TSelektLeiste* leiste = Fenster.Teile().SelektLeiste;
    // With s1 at 120, the bar at 80 and a panel height of 30 the result is 40 + 30 = 70, and the
    // dialog is placed 70 higher.
    if (const std::optional<int> s1 = SelektionsTypenOben(Fenster); s1 && leiste != nullptr)
        hoeher += *s1 - leiste->ObenImFenster();
    return hoeher + SelektUnterPanelHoehe(Fenster, 3);
}

} // namespace

void TKonturNesting::ToolButtonSS13Click()
{
    fenster_.FokusWegnehmen();
    if (!dialog_) {
        dialog_ = std::make_unique<TNestingDlg>(&fenster_);
        dialog_->setWindowFlag(Qt::Window);
        dialog_->KonturFenster = this;
        if (fenster_.Rueckfrage && fenster_.Rueckfrage->GetMessageDlgToolBarSS1Left() >= 0)
            dialog_->move(fenster_.Rueckfrage->GetMessageDlgToolBarSS1Left(),
                          fenster_.Rueckfrage->GetMessageDlgToolBarSS1Top() - NestingDialogHoeherAlsLeiste(fenster_));
        // Read for a newly made dialog alone, so later clicks keep what was entered. The drawing's
        // extents follow and replace the limits from the file.
        if (const auto datei = NestingVariantenDatei())
            NestingIniLesen(*datei, einstellungen_);
        long double minX = 0, minY = 0, maxX = 0, maxY = 0;
        if (ZeichnungsGrenzen && ZeichnungsGrenzen(minX, minY, maxX, maxY)) {
            einstellungen_.NestingXMin = minX;
            einstellungen_.NestingXMax = maxX;
            einstellungen_.NestingYMin = minY;
            einstellungen_.NestingYMax = maxY;
        }
        dialog_->SetzeEinstellungen();
    }
    drawing::TEbeneData* ebene = AktEbene ? AktEbene() : nullptr;
    if (ebene == nullptr || ebene->Selektionen.empty())
        return;
    // Set at each click, since another level may have become current while the dialog was kept.
    dialog_->AktEbene = ebene;
    dialog_->EbenenSelektionen = &ebene->Selektionen;
    int ergebnis = QDialog::Rejected;
    {
        // The block ends this object's life with the modal loop, before the zero point is moved.
        const TDialogKonturBezug bezug(fenster_);
        ergebnis = dialog_->exec();
    }
    if (ergebnis != QDialog::Accepted)
        return;
    const TNestingNullpunkt n = NestingNullpunktSetzen(*fenster_.Dokument, ebene->Selektionen,
                                                         einstellungen_.NestingNullpunktNeuSetzen);
    if (n.Gesetzt) {
        fenster_.NullpunktOffsetX = n.AltX;
        fenster_.NullpunktOffsetY = n.AltY;
        // The field moves against the zero point, so their sum stays the same: old 10, new 25 and
        // field 40 give 40 - 15 = 25, and both 10 + 40 and 25 + 25 are 50.
        dialog_->ZEditNullX->SetValueReal(dialog_->ZEditNullX->ValueReal() - (n.NeuX - n.AltX));
        dialog_->ZEditNullY->SetValueReal(dialog_->ZEditNullY->ValueReal() - (n.NeuY - n.AltY));
        // The old offsets are in place during this call; OffsetsAnwenden then replaces them with
        // those of the settings model.
        fenster_.ControlsAusModell();
        if (OffsetsAnwenden)
            OffsetsAnwenden();
    }
    if (NachErstellen)
        NachErstellen();
}

} // namespace veltocam::contour

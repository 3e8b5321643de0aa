/*
 * Carries out the actions on the current selection (pocket, pocket with islands, groove with a
 * depth contour) and the transforms of the whole drawing (turn, stretch, mirror), and builds their
 * buttons. The selection actions change the job through the tool path functions and then refresh
 * tree, labels and drawing. The transforms share one sequence: ask whether the selections may go,
 * clear the view's marks, free the levels, change the elements, then rebuild extents, zoom and
 * display. That order matters because freeing the levels invalidates the pointers the drawing
 * holds into them.
 */
#include "contour/window/contour_window_selection_actions.h"
#include "contour/document/contour_document.h"

#include "components/numeric_edit.h"
#include "job/machining_job.h"
#include "contour/project/settings_model.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_object_tools.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "toolpath/groove.h"
#include "toolpath/pocket_clearing.h"
#include "toolpath/selection_memory.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace veltocam::contour {

using namespace drawing;
namespace mr = toolpath::modal_result;

namespace {

void AktionSignalton(TVELTOKontur& F)
{
    // The window services are optional; without them the action simply stays silent.
    if (F.FensterDienste)
        F.FensterDienste->Signalton();
}

void AktionNeuZeichnen(TVELTOKontur& F)
{
    TKonturZeichenAnsicht& a = F.ZeichenAnsicht();
    // The view is told of the changed elements first, so that the drawing that follows does not
    // show their former state.
    a.ElementeGeaendert(a.Zeichnung());
    a.DrawDXFImage(false);
}

// Levels tree and labels after a change of a selection's lists.
void NachSelektionsAenderung(TVELTOKontur& F)
{
    F.Dokument->Auftrag().Fenster.NodeBaum();
    if (F.FensterDienste)
        F.FensterDienste->SetzeLabelAktSelektion();
    AktionNeuZeichnen(F);
}

} // namespace

void TaschenAktion(TVELTOKontur& F, bool Insel)
{
    TKonturAuftrag& a = F.Dokument->Auftrag();
    TEbeneData* ebene = a.AktEbene();
    if (ebene == nullptr || ebene->Selektionen.empty()) {
        AktionSignalton(F);
        return;
    }
    const int index = ebene->AktSelektion;
    // Selections exist but the current index points to none of them: the action ends without the
    // sound that an empty level gives.
    if (index < 0 || index >= static_cast<int>(ebene->Selektionen.size()))
        return;
    TSelectListData& s = *ebene->Selektionen[static_cast<std::size_t>(index)];
    // The kind stored in TascheBerechnet: 1 for a plain pocket, 2 for one with islands, 0 for
    // none.
    const std::uint8_t art = Insel ? 2 : 1;
    // Asks only when a pocket of the same kind exists. With a stored 1, the island action (2)
    // calculates at once without a question, and so does either action when no question service is
    // set.
    if (s.TaschenListe && s.TascheBerechnet == art && F.Rueckfrage) {
        // The text is in Windows-1252. The literal is split after \xF6 because the c of the next
        // letters is a hex digit and would be read as part of the escape.
        const std::string text = std::string(Insel ? "F\xFCr die aktuelle Selektion wurde bereits eine Tasche mit "
                                                     "Inseln berechnet!"
                                                   : "F\xFCr die aktuelle Selektion wurde bereits eine Tasche "
                                                     "berechnet!")
                                 + "\r\n\r\nM\xF6" "chten Sie diese neu berechnen oder l\xF6schen?";
        const int antwort = F.Rueckfrage->Frage(text, {"Berechnen", "L\xF6schen", "Abbrechen"}, mr::Erster,
                                                F.Rueckfrage->GetMessageDlgToolBarSS1Left(),
                                                F.Rueckfrage->GetMessageDlgToolBarSS1Top());
        if (antwort == mr::Zweiter) {
            // List and kind are cleared together; a kind left behind without a list would describe
            // a pocket that no longer exists.
            s.TaschenListe.reset();
            s.TascheBerechnet = 0;
            NachSelektionsAenderung(F);
            return;
        }
        // Whatever answer is neither the first nor the second button leaves the existing pocket
        // untouched.
        if (antwort != mr::Erster)
            return;
    }
    const toolpath::TWerkzeugbahnUmgebung& u = F.WerkzeugbahnUmgebung();
    // The page's present cut width is stored in the selection before the calculation receives it,
    // so recalculating picks up a value changed since the last pocket.
    s.Schnittbreite = a.SelFelder.ZEditSchnittbreite;
    if (Insel)
        toolpath::BerechneSelectArtKonturFreiParallelInsel(u, a.Fenster, s, a.AktEbeneIndex(), index, true);
    else
        toolpath::BerechneSelectArtKonturFreiParallel(u, a.Fenster, s, a.AktEbeneIndex(), index);
    // A calculation that leaves no list must not leave a kind behind either.
    if (!s.TaschenListe)
        s.TascheBerechnet = 0;
    NachSelektionsAenderung(F);
}

void NutMitTiefenkonturAktion(TVELTOKontur& F)
{
    TKonturAuftrag& a = F.Dokument->Auftrag();
    toolpath::MenuItem5Click(F.WerkzeugbahnUmgebung(), a.Fenster);
    // The passes after the first are new levels behind the current one: counter, tree and the
    // level's fields follow them.
    a.Fenster.NodeBaum();
    a.SetzeLabelAktEbene();
    if (F.FensterDienste)
        F.FensterDienste->SetzeLabelAktSelektion();
    EbenenFelderZeigen(F);
    AktionNeuZeichnen(F);
}

// ---- whole-drawing transforms ----

namespace {

// Asks before all selections are deleted; true to go on.
bool SelektionenLoeschenOk(TVELTOKontur& F, const char* Vorgang)
{
    // With no selections there is nothing to lose, so the transform goes on without a question.
    if (!F.Dokument->Auftrag().SindSelektionenVorhanden())
        return true;
    // Vorgang has to be UTF-8, unlike the Windows-1252 texts given to the question service in
    // TaschenAktion.
    const QString text = QStringLiteral("Um den Vorgang \"%1\" ausf\u00fchren zu k\u00f6nnen m\u00fcssen alle "
                                        "Selektionen gel\u00f6scht werden!\r\n\r\nSelektionen l\u00f6schen?")
                             .arg(QString::fromUtf8(Vorgang));
    return shell::MessageDlg(text, shell::mtWarning, QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes;
}

// All levels freed leaving one level of the defaults, shown and current; no drawing element
// keeps a link or mark.
void EbenenFreigebenFuerTransformation(TVELTOKontur& F)
{
    TKonturAuftrag& a = F.Dokument->Auftrag();
    TDxf& zeichnung = F.ZeichenAnsicht().Zeichnung();
    // The levels go first, then the defaults are filled, the remaining level takes them, and only
    // then do the fields read that level. Swapping the steps would show values from before the
    // reset.
    a.GebeSpeicherEbenenListFrei(true);
    FuelleVorgabenSeite(F.Einstellungen(), a.Vorgaben);
    a.SetzeEbenenDaten0BeiVorgabenAenderung();
    a.SetzeFeldernVonEbenenDaten(a.AktEbeneIndex());
    // The drawing keeps its own pointers to the level list and the current level, and the latter
    // has just been replaced.
    zeichnung.Ebenen = &a.EbenenList;
    zeichnung.AktEbene = a.AktEbene();
    // Links into the freed selections would dangle at the next drawing, so they are cleared on
    // each element; empty entries of the list are skipped.
    for (auto& e : zeichnung.Elemente)
        if (e) {
            e->Verweis = nullptr;
            e->Marke = 0;
        }
}

// After the transform: extents with a margin of 20, the last zoom, the turned elements drawn
// anew. The edits recorded before refer to elements in their former place, so the object
// history is emptied as after a sort.
void NachTransformation(TVELTOKontur& F)
{
    TKonturZeichenAnsicht& ansicht = F.ZeichenAnsicht();
    TDxf& zeichnung = ansicht.Zeichnung();
    // The extents come before the zoom and the redraw because the elements now lie elsewhere.
    zeichnung.BerechneGrenzen(20, false, false);
    F.Dokument->Verlauf().Leeren();
    ansicht.ElementeGeaendert(zeichnung);
    ansicht.SetzeLastZoom();
    F.Dokument->Auftrag().Fenster.NodeBaum();
    F.Dokument->Auftrag().SetzeLabelAktEbene();
    if (F.FensterDienste)
        F.FensterDienste->SetzeLabelAktSelektion();
    EbenenFelderZeigen(F);
    ansicht.DrawDXFImage(false);
}

// Called before the levels are freed and the elements move, so the view does not carry marks over
// into the changed drawing.
void TransformationVorbereiten(TVELTOKontur& F)
{
    F.ZeichenAnsicht().Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
}

} // namespace

void BitBtnDXFDreheClick(TVELTOKontur& F, bool Shift, double Winkel)
{
    if (!SelektionenLoeschenOk(F, "Drehen"))
        return;
    TransformationVorbereiten(F);
    EbenenFreigebenFuerTransformation(F);
    // The job has to be free of selections by now, as their paths would still describe the
    // contours in their former position.
    F.ZeichenAnsicht().Zeichnung().DreheZeichnung(Shift, Winkel);
    NachTransformation(F);
}

void BitBtnDXFDehnenClick(TVELTOKontur& F, double Prozent)
{
    // UTF-8 bytes, as SelektionenLoeschenOk expects; the literal is split before "ern" because e
    // is a hex digit and would lengthen the escape.
    if (!SelektionenLoeschenOk(F, "Vergr\xC3\xB6\xC3\x9F" "ern/Verkleinern"))
        return;
    TransformationVorbereiten(F);
    const double p = Prozent;
    // Both checks stand before the levels are freed, so a value of 0 or a refused one leaves the
    // selections in place. -50 passes, -99.9 just passes, and -100 is turned down with the
    // message.
    if (p == 0)
        return;
    if (p < -99.9) {
        shell::MessageDlg(QStringLiteral("Der angegeben Wert f\u00fcr die Verkleinerung ist nicht m\u00f6glich!"),
                          shell::mtError, QMessageBox::Ok);
        return;
    }
    EbenenFreigebenFuerTransformation(F);
    // The same percentage goes to all three axes, which keeps the proportions.
    F.ZeichenAnsicht().Zeichnung().DehneZeichnung(p, p, p);
    NachTransformation(F);
}

void BitBtnDXFSpiegelnXClick(TVELTOKontur& F, bool InX)
{
    if (!SelektionenLoeschenOk(F, "Spiegeln"))
        return;
    TransformationVorbereiten(F);
    EbenenFreigebenFuerTransformation(F);
    // The mirror axis runs through the drawing's origin, not through the middle of the part, so a
    // part beside the origin changes sides.
    F.ZeichenAnsicht().Zeichnung().SpiegeleZeichnung(TPunkt3D{0, 0, 0}, InX);
    NachTransformation(F);
}

void SelektionsAktionenEinsetzen(TVELTOKontur& F)
{
    const auto t = [](const char* Cp1252) { return platform::cp1252ZuQString(Cp1252); };
    QToolButton* tasche = SelektionsKnopf(F, 4, t("Tasche"), t("Aktuelle Selektion, Konturparallel Freir\xE4umen"));
    QToolButton* insel =
        SelektionsKnopf(F, 10, t("Insel"), t("Von aktueller Selektion, Konturparallel Freir\xE4umen, Inseln stehen lassen"));
    // The window is the context of the connection, which therefore ends with it and cannot call
    // into a destroyed window.
    QObject::connect(tasche, &QToolButton::clicked, &F, [&F] { TaschenAktion(F, false); });
    QObject::connect(insel, &QToolButton::clicked, &F, [&F] { TaschenAktion(F, true); });

    // Further actions on the current selection behind one drop-down button, the last of the
    // numbered buttons of the selection tool bar.
    QToolButton* sonstige = SelektionsKnopf(F, 14, t("Sonstige"), t("Sonstige Aktionen"));
    // A click opens the menu straight away; the button has no action of its own.
    sonstige->setPopupMode(QToolButton::InstantPopup);
    auto* menue = new QMenu(sonstige);
    menue->setObjectName(QStringLiteral("PopupMenuSonstigeAktionen"));
    menue->setToolTipsVisible(true);
    QAction* nut = menue->addAction(t("Parallele Nut mit Tiefenkontur"));
    nut->setObjectName(QStringLiteral("MenuItem5"));
    nut->setToolTip(t("Aktuelle Selektion, als Tiefenkontur f\xFCr vorherige (Nut) Selektion heranziehen"));
    nut->setStatusTip(nut->toolTip());
    QObject::connect(nut, &QAction::triggered, &F, [&F] { NutMitTiefenkonturAktion(F); });
    sonstige->setMenu(menue);

    auto* dxf = F.HauptBlattZumEinbauen(THauptBlatt::DXF);
    // Without the DXF page or its layout only the transform row is left out; the selection buttons
    // above are already in place.
    if (dxf == nullptr || dxf->layout() == nullptr)
        return;
    auto* zeile = new QWidget(dxf);
    zeile->setObjectName(QStringLiteral("PanelDXFTransformation"));
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    // Each call appends to the row, so the order of the calls to feld and knopf below is the order
    // on the screen.
    const auto feld = [&](const char* Name, double Wert, const QString& Einheit) {
        auto* e = new components::TZEdit(zeile);
        e->setObjectName(QString::fromLatin1(Name));
        e->SetEinheitMask(Einheit);
        e->SetValueStellenOnExit(2);
        e->SetValueReal(Wert);
        l->addWidget(e);
        return e;
    };
    const auto knopf = [&](const char* Name, const QString& Text) {
        auto* b = new QPushButton(Text, zeile);
        b->setObjectName(QString::fromLatin1(Name));
        l->addWidget(b);
        return b;
    };
    const components::TZEdit* drehen = feld("ZEditDXFDrehen", 45.00, QStringLiteral(" \u00b0"));
    // The field is read at the click, not when the row is built, and so is the Shift key. Button
    // and field have the same parent, so the captured pointer lasts as long as the button can be
    // clicked.
    QObject::connect(knopf("BitBtnDXFDrehe", QStringLiteral("Drehen")), &QPushButton::clicked, &F, [&F, drehen] {
        BitBtnDXFDreheClick(F, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier), drehen->ValueReal());
    });
    const components::TZEdit* dehnen = feld("ZEditDXFDehnen", 100.00, QStringLiteral(" %"));
    QObject::connect(knopf("BitBtnDXFDehnen", QStringLiteral("Dehnen")), &QPushButton::clicked, &F,
                     [&F, dehnen] { BitBtnDXFDehnenClick(F, dehnen->ValueReal()); });
    QObject::connect(knopf("BitBtnDXFSpiegelnX", QStringLiteral("X - Spiegeln")), &QPushButton::clicked, &F,
                     [&F] { BitBtnDXFSpiegelnXClick(F, true); });
    QObject::connect(knopf("BitBtnDXFSpiegelnY", QStringLiteral("Y - Spiegeln")), &QPushButton::clicked, &F,
                     [&F] { BitBtnDXFSpiegelnXClick(F, false); });
    l->addStretch(1);
    // Position 0 puts the row above whatever the page already holds; the cast needs a box layout
    // there.
    static_cast<QBoxLayout*>(dxf->layout())->insertWidget(0, zeile);
}

} // namespace veltocam::contour

/*
 * Turns a pick in the drawing view into a selection of the window's job, and builds the controls
 * that decide how a pick works. KonturPickenEinsetzen creates one holder object, enters it in the
 * window's part directory, fills it with check boxes and tool bars, and last sets the view's hook
 * that leads to Picken. The pressed command type and selection type live in the job's parameters:
 * a button click changes those, and AuswahlKnoepfeZeigen then sets the buttons from them. The
 * functions that other parts call find the holder through Teile().Picken and treat a null entry as
 * "no such controls".
 */
#include "contour/window/contour_window_picking.h"
#include "contour/document/contour_document.h"

#include "contour/editing/chain_picking.h"
#include "job/machining_job.h"
#include "job/selection_parameters.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_view_bar.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_selection_parameters.h"
#include "contour/view/contour_view_logic.h"
#include "drawing/tdxf.h"
#include "shell/error_report.h"
#include "toolpath/cnc_types.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <vector>
#include <memory>
#include <optional>
#include <utility>

namespace veltocam::contour {

namespace ketten_picken {

// Owns the window's chain picking; a child of the window.
class TKettenHalter : public QObject {
public:
    // The window is the QObject parent, so it deletes the holder, and the holder's unique_ptr then
    // frees the core.
    TKettenHalter(TVELTOKontur& f, TKonturAuftrag& auftrag)
        : QObject(&f), Auswahl(std::make_unique<TKettenAuswahl>(auftrag))
    {
        setObjectName(QStringLiteral("KettenAuswahl"));
    }
    std::unique_ptr<TKettenAuswahl> Auswahl;
    // Null until KonturPickenEinsetzen creates them, which is after the holder is registered;
    // hence the separate null tests in the query functions.
    QCheckBox* Mehrfach = nullptr;
    QCheckBox* Sperren = nullptr;
    // The command-type bar (ToolBarB1) and the selection-type bar (ToolBarS1) with their buttons;
    // the selection by frame among the latter. What does not fit waits behind their "»".
    TKopfleiste* LeisteB = nullptr;
    TKopfleiste* LeisteS = nullptr;
    // Both lists hold just the buttons made from the tables. One added later through
    // InSelektionsTypen is in the bar but not here, so AuswahlKnoepfeZeigen leaves its checked
    // state alone.
    std::vector<QToolButton*> KnoepfeB;
    std::vector<QToolButton*> KnoepfeS;
    // Points at one of the entries of KnoepfeS; stays null when the window has no "Selektion"
    // page.
    QToolButton* Rahmen = nullptr;
};

// The elements held by the selections of the current level.
std::size_t GenommeneElemente(const TKonturAuftrag& a)
{
    const drawing::TEbeneData* ebene = a.AktEbene();
    std::size_t n = 0;
    // Sums over all selections of the level: two with 3 and 4 elements give 7. Without a current
    // level the result is 0.
    if (ebene)
        for (const auto& s : ebene->Selektionen)
            if (s && s->EntryListe)
                n += s->EntryListe->size();
    return n;
}

// The element a pick took, for its information line: of a partial contour its first element,
// otherwise the copy of the element the click found (the first one when that is not in it).
const drawing::TIntDxfEntity* GenommenesElement(const TKonturAuftrag& a, const drawing::TIntDxfEntity* getroffen)
{
    const drawing::TEbeneData* ebene = a.AktEbene();
    // The index is tested while still signed; a negative one cast to size_t would become a huge
    // index.
    if (!ebene || ebene->AktSelektion < 0 || ebene->AktSelektion >= static_cast<int>(ebene->Selektionen.size()))
        return nullptr;
    const drawing::TSelectListData* s = ebene->Selektionen[static_cast<std::size_t>(ebene->AktSelektion)].get();
    if (!s || !s->EntryListe || s->EntryListe->empty())
        return nullptr;
    const drawing::TEntityListe& liste = *s->EntryListe;
    // The match is by address: Verweis of the copy must be the very element the click found, an
    // equal-looking one does not count.
    if (s->Art != toolpath::selektion_art::StartEnde && getroffen != nullptr)
        for (const auto& e : liste)
            if (e && e->Verweis == getroffen)
                return e.get();
    // This entry may itself be null, so the caller has to test the result even for a non-empty
    // list.
    return liste.front().get();
}

void Picken(TVELTOKontur& f, TKettenHalter& h, drawing::Extended x, drawing::Extended y, Qt::KeyboardModifiers tasten)
{
    // The view hands over the press point in the drawing's own coordinates.
    TKonturZeichenAnsicht& ansicht = f.ZeichenAnsicht();
    TKonturAuftrag& a = f.Dokument->Auftrag();
    f.WerkzeugbahnUmgebung();
    // Set again on every pick, so that the core works on the drawing the view holds at this
    // moment.
    a.Zeichnung = &ansicht.Zeichnung();
    TKettenAuswahl& k = *h.Auswahl;
    // The core reads these copies, not the check boxes, so they are refreshed before Klick.
    // Further down the box is cleared by the core's k.Mehrfach as it stands after the click, not
    // by the value copied here.
    k.Mehrfach = h.Mehrfach->isChecked();
    k.Sperren = h.Sperren->isChecked();
    k.DowelSymbolErkannt = DowelSymbolErkannt(f);
    // A larger count afterwards is the sign that the pick took something: 5 before and 8 after
    // updates the information line, while 5 or 4 after leaves it as it was.
    const std::size_t vorher = GenommeneElemente(a);
    {
        // The chain questions are dialogs about the drawing: the wheel still zooms it.
        const TDialogKonturBezug bezug(f);
        k.Klick(x, y, tasten.testFlag(Qt::ShiftModifier));
    }
    if (GenommeneElemente(a) > vorher)
        if (const drawing::TIntDxfEntity* e = GenommenesElement(a, k.GetroffenesElement()))
            ansicht.SetzeDxfEntityInfo(1, *e, ansicht.EntityInformationText);
    // "Mehrfach" holds for one pick.
    if (!k.Mehrfach)
        h.Mehrfach->setChecked(false);
    f.FensterDienste->SetzeLabelAktSelektion();
    // A pick changes selections only, never the drawing's elements: the drawing's own picture
    // and its end-point index stay as they are, and only the selections' pictures are redrawn.
    ansicht.DrawDXFImage(false);
}

// A button of the command-type or selection-type tool bar; check style unless it has no tag.
constexpr int KeinTag = -1;
// Tag is stored as the button's "Tag" property and compared with the job's ToolBarB1 or ToolBarS1,
// so it must be unique within a bar. Hinweis may be null, which leaves the button without a tool
// tip. The texts are read as UTF-8.
struct TAuswahlKnopf {
    const char* Name;
    const char* Text;
    int Tag;
    const char* Hinweis;
};

constexpr TAuswahlKnopf BefehlsKnoepfe[] = {
    {"ToolButtonB1", "G40", toolpath::knopf::G40, "Fräserradius Kompensation aus"},
    {"ToolButtonB2", "G41M", toolpath::knopf::G41M, "Fräserradius Kompensation links ein (Einstiegspunkt mittig)"},
    {"ToolButtonB3", "G42M", toolpath::knopf::G42M, "Fräserradius Kompensation rechts ein (Einstiegspunkt mittig)"},
    {"ToolButtonB4", "G41B", toolpath::knopf::G41B,
     "Fräserradius Kompensation links ein (Einstiegspunkt am Beginnpunkt)"},
    {"ToolButtonB5", "G42B", toolpath::knopf::G42B,
     "Fräserradius Kompensation rechts ein (Einstiegspunkt am Beginnpunkt)"},
    {"ToolButtonB6", "G1", toolpath::knopf::G1, "Bohren und Zyklusbearbeitung"},
};

// The order of the rows is the order in the bar; the numbers in the object names do not follow it.
constexpr TAuswahlKnopf SelektionsTypTabelle[] = {
    {"ToolButtonS1", "Kontur", toolpath::selektion_art::Kontur,
     "Selektion von Konturen (mit Shift auch geschnittene Objekte finden)"},
    {"ToolButtonS2", "Einzel", toolpath::selektion_art::Einzel,
     "Selektion von einzelnen Objekten (mit Shift weitere dazu Selektieren)"},
    {"ToolButtonS3", "Weiter", toolpath::selektion_art::Weiter,
     "Hinzufügen von einzelnen Objekten, zu der aktuellen Selektion (mit Shift neue Selektion)"},
    {"ToolButtonS11", "Start/E.", toolpath::selektion_art::StartEnde,
     "Selektion von Teil Konturen Start bis aktuelles Objekt (mit Shift auch geschnittene Objekte finden)"},
    {"ToolButtonS12", "Rahme", toolpath::selektion_art::Rahmen,
     "Selektion von mehreren Objekten durch ziehen eines Auswahl Rahmens"},
    {"ToolButtonS6", "Schräg", toolpath::selektion_art::Schraeg, nullptr},
    {"ToolButtonS10", "Mitte", toolpath::selektion_art::Mitte,
     "Gerade/Bohren erstellen, zuerst 2 Objekte markieren, dann mit Dialog abschließen (mit Shift ohne Dialog) "
     "(mit Alt-Taste nur ein Objekt)"},
    {"ToolButtonS4", "Deakti", toolpath::selektion_art::Deakti,
     "Objekte De/Aktivieren (Deaktivierte Objekte werden nicht mehr Selektiert)"},
    {"ToolButtonS7", "Aktivi.", KeinTag, "Alle deaktivieren Objekte werden wieder aktivieren"},
    {"ToolButtonS5", "Mark", toolpath::selektion_art::Mark, "Objekte lediglich Markieren, keine Selektion"},
};

// Builds one bar from a table whose length N is deduced from the array. The bar starts without a
// parent and gets one when the caller puts it into a layout. The created buttons are also returned
// in knoepfeAus, which is emptied first.
template <std::size_t N>
TKopfleiste* AuswahlLeiste(TVELTOKontur& f, const char* name, const TAuswahlKnopf (&knoepfe)[N],
                           const std::function<void(int tag)>& gedrueckt, std::vector<QToolButton*>& knoepfeAus)
{
    knoepfeAus.clear();
    auto* leiste = new TKopfleiste(nullptr, QString::fromLatin1(name));
    for (const TAuswahlKnopf& k : knoepfe) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(k.Name));
        b->setText(QString::fromUtf8(k.Text));
        if (k.Hinweis != nullptr)
            b->setToolTip(QString::fromUtf8(k.Hinweis));
        // A button without a tag acts as a plain command; not being checkable also keeps it out of
        // the loops that compare tags.
        b->setCheckable(k.Tag != KeinTag);
        b->setProperty("Tag", k.Tag);
        leiste->Hinzufuegen(b);
        knoepfeAus.push_back(b);
        const int tag = k.Tag;
        // gedrueckt is captured by value because the parameter is gone when a click arrives. The
        // refresh afterwards is needed even if the type did not change: clicking a pressed
        // checkable button releases it, and AuswahlKnoepfeZeigen presses it again. That causes no
        // loop, as setChecked does not emit clicked.
        QObject::connect(b, &QToolButton::clicked, &f, shell::MitBericht(b, [&f, gedrueckt, tag] {
                             gedrueckt(tag);
                             AuswahlKnoepfeZeigen(f);
                         }));
    }
    return leiste;
}

void BaueLeisten(TVELTOKontur& f, TKettenHalter& h, QBoxLayout& layout, int stelle)
{
    auto* zeile = new QWidget;
    zeile->setObjectName(QStringLiteral("PanelAuswahlLeisten"));
    auto* l = new QVBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* kopf = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Befehls- Typ"));
    label->setObjectName(QStringLiteral("LabelBefehlsTyp"));
    kopf->addWidget(label);
    h.LeisteB = AuswahlLeiste(f, "ToolBarB1", BefehlsKnoepfe, [&f](int tag) {
        ToolButtonB1Click(f.Dokument->Auftrag().Parameter, tag);
        f.ZeichenAnsicht().SetzePaintPanel1Cursor();
    }, h.KnoepfeB);
    kopf->addWidget(h.LeisteB);
    kopf->addStretch(1);
    l->addLayout(kopf);
    h.LeisteS = AuswahlLeiste(f, "ToolBarS1", SelektionsTypTabelle, [&f](int tag) {
        // This command leaves the selection type alone, so the refresh after it presses the former
        // type's button again.
        if (tag == KeinTag) {
            // "Aktivi.": every deactivated element takes its own colour again.
            f.ZeichenAnsicht().ToolButtonS7Click();
            return;
        }
        ToolButtonS1Click(f.Dokument->Auftrag().Parameter, tag, f.WerkzeugbahnUmgebung());
        // Runs on every press of this button, also when "Mitte" was already the selected type.
        if (tag == toolpath::selektion_art::Mitte)
            f.ZeichenAnsicht().MitteZuruecksetzen();
        f.ZeichenAnsicht().SetzePaintPanel1Cursor();
    }, h.KnoepfeS);
    l->addWidget(h.LeisteS);
    // Found by its tag rather than by its place, so the table can be reordered freely.
    for (QToolButton* b : h.KnoepfeS)
        if (b->property("Tag").toInt() == toolpath::selektion_art::Rahmen)
            h.Rahmen = b;
    // A negative stelle makes insertWidget append the row at the end of the layout.
    layout.insertWidget(stelle, zeile);
}

} // namespace ketten_picken

// Answers from the button's state, not from the job's parameters, so it is as current as the last
// AuswahlKnoepfeZeigen. An unknown tag or a missing bar gives false.
bool BefehlsTypGedrueckt(const TVELTOKontur& f, int tag)
{
    if (const ketten_picken::TKettenHalter* h = f.Teile().Picken)
        for (const QToolButton* knopf : h->KnoepfeB)
            if (knopf->isCheckable() && knopf->property("Tag").toInt() == tag)
                return knopf->isChecked();
    return false;
}

// On false the button has not been touched and remains the caller's to place or delete.
bool InSelektionsTypen(TVELTOKontur& f, QWidget* knopf)
{
    const ketten_picken::TKettenHalter* h = f.Teile().Picken;
    if (!h || !h->LeisteS)
        return false;
    h->LeisteS->Hinzufuegen(knopf);
    return true;
}

std::optional<int> SelektionsTypenOben(const TVELTOKontur& f)
{
    const ketten_picken::TKettenHalter* h = f.Teile().Picken;
    if (!h || !h->LeisteS)
        return std::nullopt;
    // mapTo requires the window to be an ancestor of the bar, which holds because the bar stands
    // on one of its pages.
    return h->LeisteS->mapTo(&f, QPoint(0, 0)).y();
}

bool MehrfachGewaehlt(const TVELTOKontur& f)
{
    const ketten_picken::TKettenHalter* h = f.Teile().Picken;
    return h && h->Mehrfach && h->Mehrfach->isChecked();
}

// Changes the check box only; the core's own flag follows at the next pick, when Picken copies it.
void MehrfachSelektAus(TVELTOKontur& f)
{
    if (const ketten_picken::TKettenHalter* h = f.Teile().Picken; h && h->Mehrfach)
        h->Mehrfach->setChecked(false);
}

void AuswahlKnoepfeZeigen(TVELTOKontur& f)
{
    TSelektionsParameter& p = f.Dokument->Auftrag().Parameter;
    const ketten_picken::TKettenHalter* h = f.Teile().Picken;
    // Selection by frame is for drilling only; a pressed frame button gives way to "Kontur".
    if (auto* rahmen = h ? h->Rahmen : nullptr) {
        const bool bohren = p.ToolBarB1 == toolpath::knopf::G1;
        rahmen->setEnabled(bohren);
        // Example: with the frame type chosen under G1, pressing G41M disables the frame button
        // and switches the type to "Kontur". This has to come before the loop below, which reads
        // p.ToolBarS1 afresh and so presses the button of the new type.
        if (!bohren && p.ToolBarS1 == toolpath::selektion_art::Rahmen) {
            ToolButtonS1Click(p, toolpath::selektion_art::Kontur, f.WerkzeugbahnUmgebung());
            f.ZeichenAnsicht().SetzePaintPanel1Cursor();
        }
    }
    if (h)
        for (const auto& [knoepfe, tag] : {std::pair{&h->KnoepfeB, p.ToolBarB1},
                                           std::pair{&h->KnoepfeS, p.ToolBarS1}})
            for (QToolButton* b : *knoepfe)
                if (b->isCheckable())
                    b->setChecked(b->property("Tag").toInt() == tag);
    SelektionsParameterZeigen(f);
}

// Meant to run once per window: each call would create another holder and replace the registered
// one and the hook.
void KonturPickenEinsetzen(TVELTOKontur& f)
{
    using namespace ketten_picken;
    auto* h = new TKettenHalter(f, f.Dokument->Auftrag());
    f.Teile().Picken = h;
    // Handed over before the bars exist; a call at that stage does no harm to the buttons, since
    // the frame button is still null and both lists are empty.
    BeiEbenenFeldern(f, [&f] { AuswahlKnoepfeZeigen(f); });
    if (auto* selekt = f.KonvSeiteZumEinbauen(TKonvSeite::Selektion)) {
        auto* zeile = new QWidget;
        zeile->setObjectName(QStringLiteral("PanelSelektionsSchalter"));
        auto* l = new QHBoxLayout(zeile);
        l->setContentsMargins(0, 0, 0, 0);
        h->Mehrfach = new QCheckBox(QStringLiteral("Mehrfach"));
        h->Mehrfach->setObjectName(QStringLiteral("CheckBoxMehrfachSelekt"));
        h->Sperren = new QCheckBox(QStringLiteral("Sperren"));
        h->Sperren->setObjectName(QStringLiteral("CheckBoxSelektionSperren"));
        for (QWidget* w : {static_cast<QWidget*>(h->Mehrfach), static_cast<QWidget*>(h->Sperren)})
            f.FeldRinge().Ring(TFeldRingArt::Selektion).Aufnehmen(w);
        l->addWidget(h->Mehrfach);
        l->addWidget(h->Sperren);
        l->addStretch(1);
        // The cast is unchecked, so the page must have a box layout.
        auto* layout = static_cast<QBoxLayout*>(selekt->layout());
        // The row goes before the selection tool bar only if that bar has already registered
        // itself; otherwise it is appended to the page. The order in which the parts are built
        // therefore decides the place.
        if (TSelektLeiste* leiste = f.Teile().SelektLeiste)
            leiste->ZeileDavor(zeile);
        else
            layout->addWidget(zeile);
        // Inserting at the index of the check box row puts the tool bars directly above it. If the
        // row is not an item of this layout, indexOf gives -1 and the bars go to the end.
        BaueLeisten(f, *h, *layout, layout->indexOf(zeile));
        AuswahlKnoepfeZeigen(f);
    } else {
        // Without the page the boxes are still created, hidden and owned by the window, because
        // Picken reads both without a null test. The tool bars stay absent.
        h->Mehrfach = new QCheckBox(&f);
        h->Sperren = new QCheckBox(&f);
        h->Mehrfach->hide();
        h->Sperren->hide();
    }

    // Set last, when both branches have created the check boxes Picken dereferences. The mouse
    // button is dropped here, so Picken cannot tell one button from another.
    f.ZeichenAnsicht().KonturPicken = [&f, h](drawing::Extended x, drawing::Extended y, Qt::MouseButton,
                                   Qt::KeyboardModifiers tasten) { Picken(f, *h, x, y, tasten); };
}

} // namespace veltocam::contour

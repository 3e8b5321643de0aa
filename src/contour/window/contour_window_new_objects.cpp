/*
 * Creates new drawing objects and selects existing ones by click, chain or frame. With the mouse
 * option on, a tool button arms ObjektNeuTyp; the first point puts one element into
 * ObjektNeuListe, pointer moves reshape it and the second point inserts it. With the option off,
 * the click inserts a finished object at once. Both ways end in einfuegen, which changes the
 * document and then brings table, view and panel into line. The view is reached through hooks that
 * ObjektEditorAnbinden fills; its snap state has to be copied into AndockArt before each creation
 * step, since that decides between the snapped point and the mouse grid.
 */
#include "contour/window/contour_window_new_objects.h"
#include "contour/window/contour_view_bar.h"
#include "contour/document/contour_document.h"

#include "components/markup_label.h"
#include "components/numeric_edit.h"
#include "contour/document/drawing_edits.h"
#include "contour/editing/chain_picking.h"
#include "contour/editing/object_transforms.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/view/contour_view_logic.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_free_contour.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_object_panels.h"
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_picking.h"
#include "contour/window/contour_window_words.h"
#include "contour/window/object_editor.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/tdxf.h"
#include "platform/held_keys.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include "components/font_combo.h"
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace veltocam::contour {

using drawing::TIntDxfEntity;

namespace {

// German and English names of the point kinds, indexed by AndockArt + 1, so row 0 belongs to -1,
// the unsnapped pointer. The row order must follow the numbers of the snap kinds.
constexpr const char* AndockPraefix[][2] = {{"Akt Pos", "Curpoint"},
                                            {"Schnittpunkt", "Intersection"},
                                            {"Startpunkt", "Startpoint"},
                                            {"Endpunkt", "Endpoint"},
                                            {"Mittelpunkt", "Midpoint"}};

// Names the undo step. Lines have no case of their own and take the default, as would a kind added
// without a case.
QString UndoText(TNeuArt Art)
{
    switch (Art) {
    case TNeuArt::Kreis: return SprachWort("Neues Kreis Objekt", "New Cicle object");
    case TNeuArt::Bogen: return SprachWort("Neues Bogen Objekt", "New Arc object");
    case TNeuArt::Punkt: return SprachWort("Neues Punkt Objekt", "New Point object");
    case TNeuArt::Text: return SprachWort("Neues Text Objekt", "New Text object");
    default: return SprachWort("Neues Geraden Objekt", "New Line object");
    }
}

// Builds the instruction with the colour and bold tags of the markup label. mitAbbruch is false
// for a closing message such as the cancelled one, where the Escape hint would no longer apply.
QString Anweisungstext(const QString& bitte, bool mitAbbruch)
{
    QString t = QStringLiteral("<fc:clRed><b>") + SprachWort("Neues Objekt erstellen", "Create New Object")
                + QStringLiteral(":</b><fc:clMaroon> ") + bitte;
    if (mitAbbruch)
        t += QStringLiteral("  ") + SprachWort("Abbrechen mit ESC-Taste", "Cancel with ESC");
    return t;
}

} // namespace

TObjektNeu::TObjektNeu(IObjektEditor& Editor, TObjektPanels& Panels, QObject* Eltern)
    : QObject(Eltern), editor_(Editor), panels_(Panels)
{
    // This hook gets its value here; the methods below test the other hooks before they call them,
    // as those may be unset.
    Ansicht.Signalton = [] { QApplication::beep(); };
}

// Makes the buttons as children of eltern and returns them in display order without placing them,
// because the two BaueKnoepfe variants put them into different containers.
std::vector<QWidget*> TObjektNeu::baueKnoepfe(QWidget* eltern)
{
    auto knopf = [&](const char* name, const char* text) {
        auto* b = new QToolButton(eltern);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(text));
        connect(b, &QToolButton::clicked, this, [this, b] {
            // Compared when the click comes, not when the button is made; by then the members
            // assigned below are set.
            if (b == ToolButtonSSNeuBogen || b == ToolButtonSSNeuKreis)
                ToolButtonSSNeuBogenClick(b);
            else
                ToolButtonSSNeuGeradeClick(b);
        });
        return b;
    };
    ToolButtonSSNeuGerade = knopf("ToolButtonSSNeuGerade", "Neu G");
    ToolButtonSSNeuBogen = knopf("ToolButtonSSNeuBogen", "Neu B");
    ToolButtonSSNeuKreis = knopf("ToolButtonSSNeuKreis", "Neu K");
    ToolButtonSSNeuPunkt = knopf("ToolButtonSSNeuPunkt", "Neu P");
    ToolButtonSSNeuText = knopf("ToolButtonSSNeuText", "Neu T");
    return {ToolButtonSSNeuGerade, ToolButtonSSNeuBogen, ToolButtonSSNeuKreis, ToolButtonSSNeuPunkt, ToolButtonSSNeuText};
}

// Makes the option controls and returns them in display order, again leaving the placing to the
// caller. The methods that read these controls need this to have run.
std::vector<QWidget*> TObjektNeu::baueOptionen(QWidget* eltern)
{
    CheckBoxSSNeuMitMaus = new QCheckBox(QStringLiteral("Neu mit Maus"), eltern);
    CheckBoxSSNeuMitMaus->setObjectName(QStringLiteral("CheckBoxSSNeuMitMaus"));
    CheckBoxSSNeuMitMaus->setChecked(true);
    CheckBoxSSNeuAndocken = new QCheckBox(QStringLiteral("Andocken"), eltern);
    CheckBoxSSNeuAndocken->setObjectName(QStringLiteral("CheckBoxSSNeuAndocken"));
    CheckBoxSSNeuAndocken->setChecked(true);
    auto* rasterText = new QLabel(QStringLiteral("Maus Raster"), eltern);
    rasterText->setObjectName(QStringLiteral("LabelSSNeuRaster"));
    ZEditSSNeuRaster = new components::TZEdit(eltern);
    ZEditSSNeuRaster->setObjectName(QStringLiteral("ZEditSSNeuRaster"));
    // Negative entries are refused at the field; an entry of 0 remains possible and is handled in
    // Raster.
    ZEditSSNeuRaster->ValueNegativEnabled = false;
    ZEditSSNeuRaster->SetValueReal(0.10);
    ZEditSSNeuRaster->setToolTip(platform::cp1252ZuQString("Maus Raster beim Erstellen oder ver\xE4ndern"));
    // The ring is looked at just once, here, so it has to be set before the controls are built.
    // The fields join it in the order of this list.
    if (OptionenRing)
        for (QWidget* w : {static_cast<QWidget*>(CheckBoxSSNeuMitMaus), static_cast<QWidget*>(CheckBoxSSNeuAndocken),
                           static_cast<QWidget*>(ZEditSSNeuRaster)})
            OptionenRing->Aufnehmen(w);
    // The click method is passed as a member pointer, so both step buttons share one way of being
    // made and connected.
    auto stufe = [&](const char* name, const char* text, void (TObjektNeu::*klick)()) {
        auto* b = new QToolButton(eltern);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(text));
        connect(b, &QToolButton::clicked, this, [this, klick] { (this->*klick)(); });
        return b;
    };
    SpinButtonSSNeuRasterUp = stufe("SpinButtonSSNeuRasterUp", "+", &TObjektNeu::SpinButtonSSNeuRasterUpClick);
    SpinButtonSSNeuRasterDown = stufe("SpinButtonSSNeuRasterDown", "-", &TObjektNeu::SpinButtonSSNeuRasterDownClick);
    return {CheckBoxSSNeuMitMaus, CheckBoxSSNeuAndocken, rasterText, ZEditSSNeuRaster, SpinButtonSSNeuRasterUp,
            SpinButtonSSNeuRasterDown};
}

void TObjektNeu::BaueKnoepfe(TKopfleiste* Leiste, QWidget* Optionen)
{
    // The buttons go to the head bar one by one, while the options share a row of their own in the
    // other container.
    for (QWidget* w : baueKnoepfe(Leiste))
        Leiste->Hinzufuegen(w);
    auto* zeile = new QWidget(Optionen);
    zeile->setObjectName(QStringLiteral("PanelSSNeuOptionen"));
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(2, 0, 2, 0);
    for (QWidget* w : baueOptionen(zeile))
        l->addWidget(w);
    l->addStretch(1);
    // A layout is made only if the container has none, so one that already holds other rows is
    // kept and the new row goes to its end.
    if (!Optionen->layout())
        new QVBoxLayout(Optionen);
    Optionen->layout()->addWidget(zeile);
}

// Variant with a single container: the buttons come first and the options follow in the same
// layout.
void TObjektNeu::BaueKnoepfe(QWidget* Behaelter)
{
    if (!Behaelter->layout())
        new QHBoxLayout(Behaelter);
    for (QWidget* w : baueKnoepfe(Behaelter))
        Behaelter->layout()->addWidget(w);
    for (QWidget* w : baueOptionen(Behaelter))
        Behaelter->layout()->addWidget(w);
}

void TObjektNeu::SpinButtonSSNeuRasterUpClick()
{
    // Steps from the value now in the field, so a typed value is the starting point too; true asks
    // for the step upwards, false in the method below for the one downwards.
    ZEditSSNeuRaster->SetValueReal(
        static_cast<double>(LeiterSchritt(TransformLeiter::Raster, ZEditSSNeuRaster->ValueReal(), true)));
}

void TObjektNeu::SpinButtonSSNeuRasterDownClick()
{
    ZEditSSNeuRaster->SetValueReal(
        static_cast<double>(LeiterSchritt(TransformLeiter::Raster, ZEditSSNeuRaster->ValueReal(), false)));
}

// Tells the kind from the button's identity. Everything else, null included, counts as a line, so
// a caller that must know whether a tool is armed has to test the pointer itself.
TNeuArt TObjektNeu::ArtVon(const QToolButton* Knopf) const
{
    if (Knopf == ToolButtonSSNeuBogen)
        return TNeuArt::Bogen;
    if (Knopf == ToolButtonSSNeuKreis)
        return TNeuArt::Kreis;
    if (Knopf == ToolButtonSSNeuPunkt)
        return TNeuArt::Punkt;
    if (Knopf == ToolButtonSSNeuText)
        return TNeuArt::Text;
    return TNeuArt::Gerade;
}

// Gives 0 when the field has not been built or holds no positive value, so the callers never get a
// negative grid.
Extended TObjektNeu::Raster() const
{
    const double r = ZEditSSNeuRaster ? ZEditSSNeuRaster->ValueReal() : 0.0;
    return r > 0 ? static_cast<Extended>(r) : 0;
}

// Both click methods lead to knopfKlick, which finds the kind from the button it is given.
void TObjektNeu::ToolButtonSSNeuGeradeClick(QToolButton* Sender)
{
    knopfKlick(Sender);
}

void TObjektNeu::ToolButtonSSNeuBogenClick(QToolButton* Sender)
{
    knopfKlick(Sender);
}

void TObjektNeu::anweisung(const QString& bitte)
{
    if (Ansicht.Anweisung)
        Ansicht.Anweisung(Anweisungstext(bitte, true));
}

// Starts a creation. With the mouse option on it merely arms the tool and asks for the first
// point; otherwise it builds the object from the current one, if any, and inserts it straight
// away.
void TObjektNeu::knopfKlick(QToolButton* sender)
{
    const bool shift = Ansicht.Shift ? Ansicht.Shift() : false;
    // Drops a half-drawn object of the previous tool. It has to come before the new tool is
    // stored, because it clears ObjektNeuTyp.
    ObjektNeuZuruecksetzen(true, true);
    const TNeuArt art = ArtVon(sender);
    if (CheckBoxSSNeuMitMaus->isChecked()) {
        ObjektNeuTyp = sender;
        anweisung(art == TNeuArt::Kreis
                      ? SprachWort("Bitte Mittelpunkt mit Maus markieren!", "Please mark centerpoint with mouse!")
                      : SprachWort("Bitte Startpunkt mit Maus markieren!", "Please mark startpoint with mouse!"));
        return;
    }
    // May be null when no object is current; the new object then has no predecessor to build on.
    const TIntDxfEntity* akt = editor_.AktNewSSEntity();
    const auto objekt = NeuesObjektSofort(art, akt, editor_.OffsetX(), editor_.OffsetY(), shift);
    if (art == TNeuArt::Kreis && !akt) {
        panels_.CheckBoxSSNeuBogenSPE->setChecked(false);
        panels_.CheckBoxSSNeuBogenEPE->setChecked(false);
    }
    // The last argument tells whether there was a current object, which decides the field that
    // gets the focus for a line.
    einfuegen(*objekt, art, akt != nullptr);
}

// Inserts a new object at the new-object position, makes it current and shows it in its panel.
void TObjektNeu::einfuegen(const TIntDxfEntity& objekt, TNeuArt art, bool fortsetzung)
{
    drawing::TEntityListe& liste = editor_.Zeichnung().Elemente;
    // The rows marked and focused before the insertion are handed over with it, so they must be
    // read before the table is refilled below.
    const TDokumentErgebnis r = NeuesObjekt(EditorZiel(editor_), objekt, editor_.MarkierteZeilen(), editor_.FokusZeile(),
                                            platform::qStringZuCp1252(UndoText(art)));
    const int pos = r.Fokus;
    // Taken from the list and not from the parameter: the list owns its elements, and the object
    // passed in still belongs to the caller.
    TIntDxfEntity* neu = liste[static_cast<std::size_t>(pos)].get();
    editor_.SetzeAktNewSSEntity(neu);
    // The table gets its new number of rows before the position is set, since the new row does not
    // exist in it earlier.
    editor_.TabelleZeilenSetzen();
    editor_.TabelleSSNeuObjekteSetAktPos(pos, false, true);
    editor_.ZeichnungGeaendert();
    editor_.ToolButtonSSNeuGroesseClick();
    editor_.TabelleSSNeuObjekteClick();
    // Set a second time, so that the panel shows the new object whatever the calls in between have
    // made current.
    editor_.SetzeAktNewSSEntity(neu);
    panels_.SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
    // Focus for points, and for lines without a predecessor. A line that goes on from the current
    // object starts at ZEditSSNeuGeradeEPX instead, and the other kinds have their own field.
    QWidget* fokus = panels_.ZEditSSNeuGeradeSPX;
    if (art == TNeuArt::Bogen || art == TNeuArt::Kreis)
        fokus = panels_.ZEditSSNeuBogenRadius;
    else if (art == TNeuArt::Text)
        fokus = panels_.ZEditSSNeuGeradeText;
    else if (art == TNeuArt::Gerade && fortsetzung)
        fokus = panels_.ZEditSSNeuGeradeEPX;
    fokus->setFocus();
}

// Ends a pending creation, and is harmless when none is pending. ArtLoeschen also disarms the
// tool, HighlightLoeschen also removes the highlight; the finished creation passes false for the
// latter to keep the new object visible as the current one.
void TObjektNeu::ObjektNeuZuruecksetzen(bool ArtLoeschen, bool HighlightLoeschen)
{
    if (ArtLoeschen)
        ObjektNeuTyp = nullptr;
    if (Ansicht.Zuruecksetzen)
        Ansicht.Zuruecksetzen(HighlightLoeschen);
    // Destroys the unfinished element; no reference into the list may be used after this call.
    ObjektNeuListe.clear();
    if (Ansicht.InfoText)
        Ansicht.InfoText({}, 0, 0);
    if (Ansicht.FangMarkeLoeschen)
        Ansicht.FangMarkeLoeschen();
    // -1 stands for no snap, so the next point is subject to the grid until the view reports a
    // snap again.
    AndockArt = -1;
}

// Begins the element at the first point. X and Y are relative to the offsets, and the element is
// stored in drawing coordinates: X 12 with an offset of 100 starts at 112.
void TObjektNeu::ObjektNeuErstellenUndStartpunktSetzen(QToolButton* Knopf, Extended X, Extended Y, bool Shift)
{
    if (Ansicht.FokusZurAnsicht)
        Ansicht.FokusZurAnsicht();
    // An element left over from an earlier start goes first, as the other methods work with the
    // front of the list alone.
    ObjektNeuListe.clear();
    if (Ansicht.FangMarkeLoeschen)
        Ansicht.FangMarkeLoeschen();
    anweisung(SprachWort("Bitte Endpunkt mit Maus markieren!", "Please mark endpoint with mouse!"));
    // A snapped point is left exactly on its target; rounding it to the grid would move it off
    // again.
    if (AndockArt == -1)
        RasterPunkt(Raster(), X, Y);
    const TNeuArt art = ArtVon(Knopf);
    auto e = ObjektNeuStartElement(art, X + editor_.OffsetX(), Y + editor_.OffsetY(), Shift);
    if (art == TNeuArt::Text) {
        drawing::TDxf& z = editor_.Zeichnung();
        // The style must be set before the width is measured, because the text's length depends on
        // its font. The same holds for the text itself.
        e->StyleIndex = z.StyleIndexNachSchrift(
            platform::qStringZuCp1252(panels_.FontComboBoxSSNeuGeradeSchrift->SelectedFontName()), true);
        e->Text = "Text";
        drawing::SetzeTextLaenge(*e, z.TextBreite(*e));
    }
    ObjektNeuListe.push_back(std::move(e));
}

// Puts the info text at the pointer and the marker at the snapped point. The two positions differ
// while a snap holds; without one, the marker of an earlier position is taken away.
void TObjektNeu::zeigeInfo(const std::string& text, Extended mausX, Extended mausY, Extended qx, Extended qy)
{
    if (Ansicht.InfoText)
        Ansicht.InfoText(text, mausX, mausY);
    if (AndockArt != -1) {
        if (Ansicht.FangMarke)
            Ansicht.FangMarke(qx, qy);
    } else if (Ansicht.FangMarkeLoeschen)
        Ansicht.FangMarkeLoeschen();
}

void TObjektNeu::ObjektNeuEndpunktSetzen(QToolButton* Knopf, Extended X, Extended Y, Extended MausX, Extended MausY)
{
    // Without a started element there is nothing to follow the pointer. The tool is disarmed first
    // and the message written afterwards, so that the reset cannot wipe it out.
    if (ObjektNeuListe.empty()) {
        ObjektNeuZuruecksetzen(true, true);
        if (Ansicht.Anweisung)
            Ansicht.Anweisung(Anweisungstext(SprachWort("Abgebrochen!", "Canceled!"), false));
        return;
    }
    TIntDxfEntity& e = *ObjektNeuListe.front();
    // The element in the list is reshaped in place at each pointer move, with the grid switched on
    // only while nothing is snapped. The returned text is put behind the coordinates.
    const std::string zusatz =
        ObjektNeuFolgen(e, ArtVon(Knopf), X, Y, AndockArt == -1, Raster(), editor_.OffsetX(), editor_.OffsetY());
    zeigeInfo(platform::qStringZuCp1252(ObjektNeuGetInfoText(X, Y)) + zusatz, MausX, MausY, X + editor_.OffsetX(),
              Y + editor_.OffsetY());
    // Drawn last, when the element already has the shape for this position.
    if (Ansicht.ImBau)
        Ansicht.ImBau(e);
}

QString TObjektNeu::ObjektNeuGetInfoText(Extended X, Extended Y) const
{
    // Maps -1 to 3 onto rows 0 to 4: AndockArt 2 gives row 3, the end point. A value outside that
    // range falls back to row 0, so the table is not read past its end.
    const int i = AndockArt >= -1 && AndockArt <= 3 ? AndockArt + 1 : 0;
    return QString::fromStdString(contour::ObjektNeuGetInfoText(
        platform::qStringZuCp1252(SprachWort(AndockPraefix[i][0], AndockPraefix[i][1])), X, Y));
}

void TObjektNeu::ObjektNeuSetInfoTextStartpunkt(Extended X, Extended Y, Extended MausX, Extended MausY)
{
    // The same rule as for the first click, so the coordinates shown beforehand are those the
    // click will use.
    if (AndockArt == -1)
        RasterPunkt(Raster(), X, Y);
    zeigeInfo(platform::qStringZuCp1252(ObjektNeuGetInfoText(X, Y)), MausX, MausY, X + editor_.OffsetX(),
              Y + editor_.OffsetY());
}

void TObjektNeu::ObjektNeuErstellenAbschluss(QToolButton* Knopf)
{
    if (ObjektNeuListe.empty())
        return;
    const TNeuArt art = ArtVon(Knopf);
    // Passes a reference into ObjektNeuListe, so the list must not be emptied before einfuegen is
    // done; the caller resets it afterwards.
    einfuegen(*ObjektNeuListe.front(), art, false);
}

bool TObjektNeu::vorUndKonverterSichtbar() const
{
    // A missing hook counts as visible, so the actions that depend on it still take place.
    return !panels_.VorUndKonverterSichtbar || panels_.VorUndKonverterSichtbar();
}

// Handles a click with no creation tool armed. Depending on the mouse action it hands the point to
// the panels, marks a chain of objects or makes the object nearest to the click current.
void TObjektNeu::HandleImage1MouseDownSSNeu(Extended X, Extended Y, bool Shift, bool Alt)
{
    const int aktion = panels_.MausAktion();
    // From the selection rectangle upwards a plain click does not select. For the rectangle itself
    // nothing happens here, since the frame is dealt with on release; the later actions take the
    // point. Shift or Alt lets the click select all the same.
    if (aktion >= maus_aktion::Auswahlrechteck && !Shift && !Alt) {
        if (aktion != maus_aktion::Auswahlrechteck && vorUndKonverterSichtbar())
            panels_.MausPunktSetzen(X, Y);
        return;
    }
    if ((aktion == maus_aktion::ObjektSelektieren || aktion == maus_aktion::KonturSelektieren) &&
        vorUndKonverterSichtbar())
        editor_.TabelleFokussieren();
    if (Ansicht.HighlightLoeschen)
        Ansicht.HighlightLoeschen();
    // The search runs in drawing coordinates, so the offsets are added. Without a hook the index
    // is -1 and the click ends below with nothing selected.
    const int i = Ansicht.NaechstesElement
                      ? Ansicht.NaechstesElement(X + editor_.OffsetX(), Y + editor_.OffsetY())
                      : -1;
    drawing::TEntityListe& liste = editor_.Zeichnung().Elemente;
    if (i < 0 || static_cast<std::size_t>(i) >= liste.size())
        return;
    if (aktion == maus_aktion::KonturSelektieren) {
        konturMarkieren(i, X + editor_.OffsetX(), Y + editor_.OffsetY(), Shift);
        editor_.DrawSelectedEntityTabelleSSNeuObjekte();
        return;
    }
    TIntDxfEntity* e = liste[static_cast<std::size_t>(i)].get();
    if (Ansicht.EntityInfo)
        Ansicht.EntityInfo(*e);
    editor_.SetzeAktNewSSEntity(e);
    panels_.SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
    // Shift adds to the marked rows only if both mouse lists stand on object selection. With
    // another action, Shift has already served to get past the test at the top and does not extend
    // the marking.
    const bool beideSelektieren = panels_.ListBoxSSNeuBoMaus->currentRow() == maus_aktion::ObjektSelektieren &&
                                  panels_.ListBoxSSNeuGeMaus->currentRow() == maus_aktion::ObjektSelektieren;
    editor_.TabelleSSNeuObjekteSetAktPos(i, Shift && beideSelektieren, true);
    editor_.DrawSelectedEntityTabelleSSNeuObjekte();
}

// Marks the chain of joined objects that starts at row Erste, from its end nearer to (X, Y).
void TObjektNeu::konturMarkieren(int erste, Extended x, Extended y, bool shift)
{
    drawing::TEntityListe& liste = editor_.Zeichnung().Elemente;
    TIntDxfEntity* f = liste[static_cast<std::size_t>(erste)].get();
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    drawing::EntityStartPunkt(*f, sx, sy);
    drawing::EntityEndPunkt(*f, ex, ey);
    // The chain goes on at the end away from the click.
    const bool amStart = drawing::Abstand(x, y, sx, sy) < drawing::Abstand(x, y, ex, ey);
    Extended px = amStart ? ex : sx, py = amStart ? ey : sy;
    const Extended fx = amStart ? sx : ex, fy = amStart ? sy : ey;
    editor_.TabelleSSNeuObjekteSetAktPos(erste, shift, false);
    int letzte = erste;
    // Ends when the running point meets the fixed one within 0.001, which is a closed contour. An
    // object whose two ends coincide does not enter the loop at all.
    while (Ansicht.Fortsetzung && !drawing::PunktGleich(px, py, fx, fy, 0.001L)) {
        // px and py go in by reference, and the hook moves them to the point where the next search
        // has to start.
        const int i = Ansicht.Fortsetzung(px, py, letzte);
        // This result ends the walk on the last row, which is set with the adding flag off, unlike
        // the normal step below.
        if (i == -3) {
            editor_.TabelleSSNeuObjekteSetAktPos(letzte, false, false);
            break;
        }
        // Covers no continuation, the return to the clicked row and an index beyond the list.
        if (i < 0 || i == erste || static_cast<std::size_t>(i) >= liste.size())
            break;
        // Fetched anew in each pass, because the previous pass has marked another row. Stopping at
        // a marked row keeps the walk from circling endlessly in a loop that does not lead back to
        // the clicked object; rows already marked before a Shift click stop it too.
        const std::vector<int> marken = editor_.MarkierteZeilen();
        if (std::find(marken.begin(), marken.end(), i) != marken.end())
            break;
        editor_.TabelleSSNeuObjekteSetAktPos(i, true, false);
        letzte = i;
    }
    if (Ansicht.EntityInfo)
        Ansicht.EntityInfo(*f);
    editor_.SetzeAktNewSSEntity(f);
    panels_.SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
    // The walk leaves the position on its last row; this puts it back on the clicked one, with the
    // adding flag on so the chain stays marked.
    editor_.TabelleSSNeuObjekteSetAktPos(erste, true, true);
}

void TObjektNeu::HandleImage1MouseUpRahmenSSNeu(Extended X1, Extended X2, Extended Y1, Extended Y2, bool Shift)
{
    // Override cursors are stacked, so this one is taken back on the normal path and also in the
    // catch block, which passes the exception on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (vorUndKonverterSichtbar())
            editor_.TabelleFokussieren();
        if (Ansicht.HighlightLoeschen)
            Ansicht.HighlightLoeschen();
        drawing::TEntityListe& liste = editor_.Zeichnung().Elemente;
        const std::vector<int> zeilen = ElementeImRahmen(liste, X1, X2, Y1, Y2, Ansicht.EscapeGedrueckt);
        // Runs for an empty result as well; only the current object and its panel are left alone
        // when the frame caught nothing.
        editor_.TabelleSSNeuObjekteMarkieren(zeilen, Shift);
        if (!zeilen.empty()) {
            TIntDxfEntity* e = liste[static_cast<std::size_t>(zeilen.front())].get();
            if (Ansicht.EntityInfo)
                Ansicht.EntityInfo(*e);
            editor_.SetzeAktNewSSEntity(e);
            panels_.SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
            // The adding flag is true here regardless of Shift, since the rows were marked just
            // before and must stay so.
            editor_.TabelleSSNeuObjekteSetAktPos(zeilen.front(), true, true);
            editor_.DrawSelectedEntityTabelleSSNeuObjekte();
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TObjektNeu::HandleImage1MouseUpRahmenSelektion(Extended X1, Extended X2, Extended Y1, Extended Y2)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (Ansicht.HighlightLoeschen)
            Ansicht.HighlightLoeschen();
        // Copies are made, so the drawing's own elements are not what the tool dialog gets to work
        // with.
        const drawing::TEntityListe kopien = RahmenSelektionKopien(
            editor_.Zeichnung().Elemente, X1, X2, Y1, Y2, Ansicht.MehrfachAn && Ansicht.MehrfachAn(),
            Ansicht.DuebelSymbole && Ansicht.DuebelSymbole(), Ansicht.EscapeGedrueckt);
        if (!kopien.empty() && Ansicht.WerkzeugDialogRahmen) {
            // Bare pointers to the copies, which kopien owns and frees at the end of this block.
            // The hook must be finished with them when it returns and must not keep them.
            std::vector<TIntDxfEntity*> zeiger;
            for (const auto& k : kopien)
                zeiger.push_back(k.get());
            Ansicht.WerkzeugDialogRahmen(std::move(zeiger));
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

// Builds the panels and the creation object and wires them to the window in both directions: the
// hooks in Ansicht let the object act on the view, and the hooks set on the view report clicks,
// pointer moves and frames. The object gets the window as its Qt parent; the hooks hold plain
// pointers and references, so view and window must still exist when they are called.
TObjektNeu& ObjektEditorAnbinden(TVELTOKontur& Fenster, IObjektEditor& Editor, TKopfleiste& Leiste, QWidget& Optionen,
                                 QWidget& PanelSSNeuEdit)
{
    auto* panels = new TObjektPanels(Editor, &PanelSSNeuEdit);
    auto* neu = new TObjektNeu(Editor, *panels, &Fenster);
    neu->setObjectName(QStringLiteral("ObjektNeu"));
    // Has to stand before BaueKnoepfe, which enters the option fields into this ring while making
    // them.
    neu->OptionenRing = &Fenster.FeldRinge().Ring(TFeldRingArt::Transformieren);
    neu->BaueKnoepfe(&Leiste, &Optionen);
    Fenster.FeldRinge().Einhaengen(*panels, panels->BogenRing);
    Fenster.FeldRinge().Einhaengen(*panels, panels->GeradeRing);

    TKonturZeichenAnsicht& v = Fenster.ZeichenAnsicht();
    // Gives 0 for both offsets while the view has no source for them; the third value is asked for
    // but not needed here.
    auto offsets = [&v](Extended& ox, Extended& oy) {
        Extended oz = 0;
        ox = oy = 0;
        if (v.Offsets)
            v.Offsets(ox, oy, oz);
    };
    auto naechstes = [&v](Extended x, Extended y) {
        // The catch distance is given in pixels and converted at call time, so it follows the
        // scale of the view.
        return NaechstesElement(v.Zeichnung(), x, y, v.Zeichnung().PixelZuMm(35), false);
    };
    auto info = [&v](const TIntDxfEntity& e) { v.SetzeDxfEntityInfo(1, e, v.EntityInformationText); };
    auto shift = [] { return (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0; };

    panels->EntityInfo = info;
    panels->NaechstesElement = naechstes;
    panels->CursorSetzen = [&v] { v.SetzePaintPanel1Cursor(); };
    panels->VorUndKonverterSichtbar = [&Fenster] { return Fenster.SeitenBereichSichtbar(); };

    TObjektNeuAnsicht& a = neu->Ansicht;
    a.Anweisung = [&v](const QString& text) { v.LabelPos2->SetCaption(text); };
    a.InfoText = [&v](const std::string& text, Extended mx, Extended my) {
        drawing::TDxf& z = v.Zeichnung();
        // The text is set 10 pixels off the pointer in both directions so as not to cover it. An
        // empty text, as the reset passes it, switches the display flag off.
        v.SetzeDXFInfoText(text, 255, mx + z.PixelZuMm(10), my - z.PixelZuMm(10), z.PixelZuMm(13), !text.empty(), true,
                           true, false);
    };
    // One marker: the one of the last pointer position goes before the new one is drawn.
    a.FangMarke = [&v](Extended x, Extended y) {
        v.Zeichnung().Markenliste.clear();
        // This call takes y before x.
        v.SetzeAutoposUndZeichenRotenKreis(0, 0, 1, 0, 0, 2, y, x);
    };
    a.FangMarkeLoeschen = [&v] {
        // Called at every pointer move without a snap, so the picture is redrawn only if there was
        // a marker to remove.
        if (!v.Zeichnung().Markenliste.empty()) {
            v.Zeichnung().Markenliste.clear();
            v.DrawDXFImage(false);
        }
    };
    a.ImBau = [&v](const TIntDxfEntity& e) { v.DrawEntityImage(v.Zeichnung(), &e, FarbeNeuesObjekt, true, true, false); };
    a.Zuruecksetzen = [&v](bool mitHighlight) {
        v.LoescheMouseHighlight(false);
        if (mitHighlight)
            v.Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
    };
    a.FokusZurAnsicht = [&Fenster] { Fenster.FokusWegnehmen(); };
    a.NaechstesElement = naechstes;
    // Finds the object that joins on at the given point, within 0.1, and writes the point found
    // back into x and y for the next step. With no drawing loaded it returns -1 and leaves the
    // point as it is.
    a.Fortsetzung = [&Fenster](Extended& x, Extended& y, int index) {
        if (!Fenster.Dokument->Auftrag().Zeichnung)
            return -1;
        TKettenAuswahl kette(Fenster.Dokument->Auftrag());
        const TKettenFund fund = kette.GetDXFEntityAtPointMitStartOderEndpunkt(Fenster.Dokument->Auftrag().Zeichnung->Elemente, x, y,
                                                                               0.1L, false, true, index);
        x = fund.X;
        y = fund.Y;
        return fund.Index;
    };
    a.HighlightLoeschen = [&v] { v.Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor(); };
    a.EntityInfo = info;
    a.WerkzeugDialogRahmen = [&Fenster](std::vector<TIntDxfEntity*> kandidaten) {
        if (Fenster.ObjektWerkzeuge)
            Fenster.ObjektWerkzeuge->WerkzeugDialogRahmen(std::move(kandidaten));
    };
    a.MehrfachAn = [&Fenster] { return MehrfachGewaehlt(Fenster); };
    a.Shift = shift;
    a.EscapeGedrueckt = [] { return platform::EscapeGehalten(); };
    a.DuebelSymbole = [&Fenster] { return DowelSymbolErkannt(Fenster); };

    // The drawing view's object hooks.
    auto fang = [neu, &v] {
        neu->AndockArt = v.FangArt;
        neu->AndockPunktX = v.FangPunktX;
        neu->AndockPunktY = v.FangPunktY;
    };
    v.ObjektWerkzeugAktiv = [neu] { return neu->ObjektNeuTyp != nullptr; };
    v.PunktWerkzeug = [neu] { return neu->ObjektNeuTyp && neu->ObjektNeuTyp == neu->ToolButtonSSNeuPunkt; };
    v.ObjektNeuAnzahl = [neu] { return static_cast<int>(neu->ObjektNeuListe.size()); };
    v.ObjektNeuStart = [neu](Extended& x, Extended& y) {
        // With no element started, x and y stay as the caller set them.
        if (!neu->ObjektNeuListe.empty())
            ObjektNeuStartPunkt(*neu->ObjektNeuListe.front(), neu->ArtVon(neu->ObjektNeuTyp), x, y);
    };
    v.ObjektAndocken = [neu] { return neu->CheckBoxSSNeuAndocken->isChecked(); };
    v.ObjektPunkt = [neu, fang, offsets](Extended x, Extended y, bool erster) {
        const Qt::KeyboardModifiers tasten = QGuiApplication::keyboardModifiers();
        QToolButton* typ = neu->ObjektNeuTyp;
        // No tool is armed, so the click selects instead of creating; Shift and Alt are passed on
        // as held at this moment.
        if (!typ) {
            neu->HandleImage1MouseDownSSNeu(x, y, tasten & Qt::ShiftModifier, tasten & Qt::AltModifier);
            return;
        }
        fang();
        if (erster) {
            neu->ObjektNeuErstellenUndStartpunktSetzen(typ, x, y, tasten & Qt::ShiftModifier);
            return;
        }
        Extended ox = 0, oy = 0;
        offsets(ox, oy);
        // Noted beforehand, because the next call reports a cancelled creation if the list is
        // empty. Only a started element is then finished, after which the reset disarms the tool:
        // one click on a button makes one object.
        const bool offen = !neu->ObjektNeuListe.empty();
        neu->ObjektNeuEndpunktSetzen(typ, x, y, x + ox, y + oy);
        if (offen) {
            neu->ObjektNeuErstellenAbschluss(typ);
            neu->ObjektNeuZuruecksetzen(true, false);
        }
    };
    v.ObjektZeiger = [neu, fang](Extended x, Extended y, Extended zx, Extended zy, bool hatPunkte) {
        if (!neu->ObjektNeuTyp)
            return;
        fang();
        // Once a first point is set, the element follows the pointer; before that, only the
        // possible start point is shown.
        if (hatPunkte)
            neu->ObjektNeuEndpunktSetzen(neu->ObjektNeuTyp, x, y, zx, zy);
        else
            neu->ObjektNeuSetInfoTextStartpunkt(x, y, zx, zy);
    };
    v.ObjektRahmen = [panels] { return panels->MausAktion() == maus_aktion::Auswahlrechteck; };
    v.RahmenFertig = [neu, &Fenster](TAnsichtSeite seite, Extended x1, Extended x2, Extended y1, Extended y2,
                                     Qt::KeyboardModifiers tasten) {
        if (seite == TAnsichtSeite::Objekte) {
            neu->HandleImage1MouseUpRahmenSSNeu(x1, x2, y1, y2, tasten & Qt::ShiftModifier);
            return;
        }
        // The Selektion page's frame goes to the object tools only while the free contour
        // panel is not shown.
        const TFreieKonturPanel* frei = FreieKonturPanel(Fenster);
        // A frame on the other page selects for the tool dialog; a visible free contour panel
        // leaves this call out.
        if (!frei || !frei->isVisible())
            neu->HandleImage1MouseUpRahmenSelektion(x1, x2, y1, y2);
    };
    // Escape and leaving the page end a pending creation.
    if (Fenster.Texte)
        Fenster.Texte->ObjektNeuZuruecksetzen = [neu](bool art, bool highlight) {
            neu->ObjektNeuZuruecksetzen(art, highlight);
        };
    return *neu;
}

} // namespace veltocam::contour

/*
 * Builds the arc and line panels of the object editor and keeps them in step with the object that
 * IObjektEditor names as current. A typed value, a chosen entry or a point picked in the drawing
 * ends in one of the two change handlers, which pass a snapshot of the panel's fields to
 * BefehlAusfuehren; nachAenderung then reads the object back into the fields and refreshes the
 * drawing. The fuellt_ flag keeps these refills from counting as edits, WertVonMaus tells a picked
 * point from a typed value, and a "Tag" property on each field decides whether a change gets its
 * own history text.
 */
#include "contour/window/contour_window_object_panels.h"

#include "components/numeric_edit.h"
#include "contour/document/object_panel_edits.h"
#include "contour/editing/edit_history.h"
#include "contour/window/contour_window_words.h"
#include "contour/window/mouse_action_icons.h"
#include "contour/window/object_editor.h"
#include "drawing/geometry_points.h"
#include "drawing/element_geometry.h"
#include "drawing/tdxf.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include "components/font_combo.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltocam::contour {

using components::TZEdit;
using drawing::TIntDxfEntity;
namespace art = drawing::entity_art;

namespace {

// Value of a field's "Tag" once its first change has been recorded; bearbeitung only asks whether
// the tag is 0.
constexpr int GeaendertMarke = 11111;

// The type words are fetched again whenever a type combo is refilled, not kept from construction.
QString ZeichnungWort()
{
    return SprachWort("Zeichnung", "Drawing");
}

QString BemassungWort()
{
    return SprachWort("Bemaßung", "Dimensioning");
}

// History text shared by the field changes and by the mirror and swap buttons; the 90° turns bring
// their own.
QString GeaendertText()
{
    return SprachWort("Geänderter Wert im Objekt", "Changed value in the object");
}

// The mouse actions of both panels' lists, German and English.
const char* const MausAktionen[][2] = {{"Objekt selektieren", "Select object"},
                                       {"Kontur selektieren", "Select contour"},
                                       {"Auswahlrechteck", "Selection rectangle"},
                                       {"Punkt setzen", "Set point"},
                                       {"Punkt andocken", "Dock point"},
                                       {"Start Punkt setzen", "Set start point"},
                                       {"Start Punkt andocken", "Dock start point"},
                                       {"End Punkt setzen", "Set end point"},
                                       {"End Punkt andocken", "Dock end point"},
                                       {"Mittel Punkt setzen", "Set middle point"},
                                       {"Mittel Punkt andocken", "Dock middle point"},
                                       {"Start Winkel setzen", "Set start angle"},
                                       {"End Winkel setzen", "Set end angle"}};

// Kept to plain ASCII because mausListe converts it with fromLatin1, which would turn a UTF-8
// umlaut into two wrong characters.
constexpr const char* MausHinweis =
    "Mausaktion in Zeichnung (mit Shift- Taste Objekt selektieren oder dazu selektieren)";

// The list shows the first anzahl rows of MausAktionen, and the row number is later compared with
// the maus_aktion constants, so the order of the table must match them. anzahl may be at most 13,
// the length of the table.
QListWidget* mausListe(QWidget* eltern, const char* name, int anzahl)
{
    auto* l = new QListWidget(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setToolTip(QString::fromLatin1(MausHinweis));
    // An item created with the list as its parent appends itself and is owned by it, so the
    // pointer need not be kept.
    for (int i = 0; i < anzahl; ++i)
        new QListWidgetItem(MausAktionBild(i), SprachWort(MausAktionen[i][0], MausAktionen[i][1]), l);
    l->setCurrentRow(0);
    return l;
}

QToolButton* knopf(QWidget* eltern, const char* name, const QString& hinweis, const QString& text)
{
    auto* b = new QToolButton(eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hinweis);
    b->setText(text);
    return b;
}

// The boxes start checked, so start and end point are to be kept until the user decides otherwise.
// The caption goes through fromLatin1 and must stay ASCII.
QCheckBox* box(QWidget* eltern, const char* name, const char* text)
{
    auto* c = new QCheckBox(QString::fromLatin1(text), eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(true);
    return c;
}

// Writes a value into a field unless it is the one being typed in; rewriting that one would
// reformat the text under the user's cursor. With ausser null every field passed in is written.
void setze(TZEdit* f, Extended v, QWidget* ausser)
{
    if (f != ausser)
        f->SetValueReal(static_cast<double>(v));
}

Extended wert(const TZEdit* f)
{
    return static_cast<Extended>(f->ValueReal());
}

// Paints a panel's background in a colour of its own.
void Einfaerben(QWidget* w, const QColor& farbe)
{
    // A plain child widget normally lets its parent's background show through, so the palette
    // colour becomes visible only together with the auto-fill flag set below.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// Replaces the arc or line tint, which SetzeSSNeuPanelundFelderNachAktNewSSEntity puts on the
// container, by the application's neutral button colour. A null panel is ignored.
void EditPanelFarbeZuruecksetzen(QWidget* PanelSSNeuEdit)
{
    if (PanelSSNeuEdit)
        Einfaerben(PanelSSNeuEdit, QApplication::palette().color(QPalette::Button));
}

// Gives 0 while the field has no recorded change in this visit, else the mark. A field whose tag
// was never set also gives 0, because an absent property converts to 0.
int TObjektPanels::ErsteAenderung(const QWidget* Feld)
{
    return Feld ? Feld->property("Tag").toInt() : 0;
}

// Starts a new visit to the field: with the tag back at 0, its next change is recorded in the
// history again. Called on focus and for all fields of a panel when it is filled completely.
void TObjektPanels::ZEditSSNeuEnter(QWidget* Sender)
{
    if (Sender)
        Sender->setProperty("Tag", 0);
}

// Behaelter must not be null: it becomes the QObject parent, so it also deletes this object, and
// it holds both panels.
TObjektPanels::TObjektPanels(IObjektEditor& Editor, QWidget* Behaelter) : QObject(Behaelter), editor_(Editor)
{
    // A layout the container already has is kept and the panels are appended to it; a new one
    // installs itself on the container.
    if (!Behaelter->layout())
        new QVBoxLayout(Behaelter);
    baueBogen(Behaelter);
    baueGerade(Behaelter);
    Behaelter->layout()->addWidget(PanelSSNeuBogen);
    Behaelter->layout()->addWidget(PanelSSNeuGerade);
    // Both panels stay hidden until an object becomes current; MausAktion takes the hidden state
    // as the sign of which panel is in use.
    PanelSSNeuBogen->hide();
    PanelSSNeuGerade->hide();
    Einfaerben(PanelSSNeuBogen, FarbeBogenPanel);
    Einfaerben(PanelSSNeuGerade, FarbeGeradePanel);
    behaelter_ = Behaelter;
    // Default sound until the owner puts its own function here.
    Signalton = [] { QApplication::beep(); };
}

// negativ is true for coordinates and the arc radius, where a sign has a meaning, and false for
// lengths, angles and text sizes. bogen picks the panel whose field list, ring and change handler
// the field joins.
TZEdit* TObjektPanels::feld(QWidget* eltern, const char* name, bool negativ, bool bogen)
{
    auto* f = new TZEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->SetValueStellenOnExit(4);
    f->ValueNegativEnabled = negativ;
    verbinde(f, bogen);
    return f;
}

// Every field's change goes to its panel's change handler, its focus to the enter handler.
void TObjektPanels::verbinde(QWidget* f, bool bogen)
{
    (bogen ? bogenFelder_ : geradeFelder_).push_back(f);
    (bogen ? BogenRing : GeradeRing).Aufnehmen(f);
    // The filter sees the field's focus events, from which eventFilter recognises a new visit.
    f->installEventFilter(this);
    auto aendern = [this, f, bogen] {
        if (bogen)
            ZEditSSNeuBogenChange(f);
        else
            ZEditSSNeuGeradeChange(f);
    };
    // textEdited and activated are emitted for user input only, not for setText or
    // setCurrentIndex, so filling the panel does not come back as a change through these
    // connections.
    if (auto* l = qobject_cast<QLineEdit*>(f))
        connect(l, &QLineEdit::textEdited, this, aendern);
    else if (auto* c = qobject_cast<QComboBox*>(f))
        connect(c, &QComboBox::activated, this, aendern);
}

void TObjektPanels::baueBogen(QWidget* eltern)
{
    PanelSSNeuBogen = new QWidget(eltern);
    PanelSSNeuBogen->setObjectName(QStringLiteral("PanelSSNeuBogen"));
    auto* g = new QGridLayout(PanelSSNeuBogen);
    QWidget* p = PanelSSNeuBogen;
    // Places one row: label, field and an optional second field for the other coordinate. Captions
    // are read as UTF-8, unlike those of the check boxes.
    auto zeile = [&](int r, const char* text, QWidget* a, QWidget* b) {
        auto* l = new QLabel(QString::fromUtf8(text), p);
        l->setObjectName(QStringLiteral("Label") + a->objectName());
        g->addWidget(l, r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
    };
    // Fields enter the ring in the order they are created here, so moving a line changes the
    // walking order.
    ZEditSSNeuBogenRadius = feld(p, "ZEditSSNeuBogenRadius", true, true);
    ZEditSSNeuBogenRadius->setToolTip(QStringLiteral("Wert Negativ = Mittelpunkt innerhalb Bogen"));
    ZEditSSNeuBogenSPX = feld(p, "ZEditSSNeuBogenSPX", true, true);
    ZEditSSNeuBogenSPY = feld(p, "ZEditSSNeuBogenSPY", true, true);
    ZEditSSNeuBogenEPX = feld(p, "ZEditSSNeuBogenEPX", true, true);
    ZEditSSNeuBogenEPY = feld(p, "ZEditSSNeuBogenEPY", true, true);
    ZEditSSNeuBogenMPX = feld(p, "ZEditSSNeuBogenMPX", true, true);
    ZEditSSNeuBogenMPY = feld(p, "ZEditSSNeuBogenMPY", true, true);
    ZEditSSNeuBogenMPI = feld(p, "ZEditSSNeuBogenMPI", true, true);
    ZEditSSNeuBogenMPJ = feld(p, "ZEditSSNeuBogenMPJ", true, true);
    ZEditSSNeuBogenSW = feld(p, "ZEditSSNeuBogenSW", false, true);
    ZEditSSNeuBogenEW = feld(p, "ZEditSSNeuBogenEW", false, true);
    ZEditSSNeuBogenW = feld(p, "ZEditSSNeuBogenW", false, true);
    // Both fields are already in the ring through feld; these calls only name its two ends.
    BogenRing.Aufnehmen(ZEditSSNeuBogenRadius, TRingPlatz::Erstes);
    BogenRing.Aufnehmen(ZEditSSNeuBogenW, TRingPlatz::Letztes);
    // The combo stays empty here; its entries are set each time an object is shown.
    ComboBoxSSNeuBogenTyp = new QComboBox(p);
    ComboBoxSSNeuBogenTyp->setObjectName(QStringLiteral("ComboBoxSSNeuBogenTyp"));
    verbinde(ComboBoxSSNeuBogenTyp, true);
    zeile(0, "Radius", ZEditSSNeuBogenRadius, nullptr);
    zeile(1, "Startpunkt X", ZEditSSNeuBogenSPX, ZEditSSNeuBogenSPY);
    zeile(2, "Endpunkt   X", ZEditSSNeuBogenEPX, ZEditSSNeuBogenEPY);
    zeile(3, "Mittelpunkt X", ZEditSSNeuBogenMPX, ZEditSSNeuBogenMPY);
    zeile(4, "Mittelpunkt I", ZEditSSNeuBogenMPI, ZEditSSNeuBogenMPJ);
    zeile(5, "Startwinkel", ZEditSSNeuBogenSW, nullptr);
    zeile(6, "Endewinkel", ZEditSSNeuBogenEW, nullptr);
    zeile(7, "W", ZEditSSNeuBogenW, nullptr);
    zeile(8, "Objekt-Typ", ComboBoxSSNeuBogenTyp, nullptr);
    CheckBoxSSNeuBogenSPE = box(p, "CheckBoxSSNeuBogenSPE", "Startpunkt erhalten");
    CheckBoxSSNeuBogenEPE = box(p, "CheckBoxSSNeuBogenEPE", "Endpunkt erhalten");
    g->addWidget(CheckBoxSSNeuBogenSPE, 9, 0, 1, 2);
    g->addWidget(CheckBoxSSNeuBogenEPE, 10, 0, 1, 2);
    SpeedButtonSSNeuBoMPSpiegeln =
        knopf(p, "SpeedButtonSSNeuBoMPSpiegeln", QStringLiteral("Mittelpunkt Spiegeln"), QStringLiteral("M"));
    SpeedButtonSSNeuBoWTauschen =
        knopf(p, "SpeedButtonSSNeuBoWTauschen", QStringLiteral("Winkel Tauschen"), QStringLiteral("W"));
    g->addWidget(SpeedButtonSSNeuBoMPSpiegeln, 9, 2);
    g->addWidget(SpeedButtonSSNeuBoWTauschen, 10, 2);
    // The arc list offers the whole table, including centre point and angles.
    ListBoxSSNeuBoMaus = mausListe(p, "ListBoxSSNeuBoMaus", 13);
    g->addWidget(ListBoxSSNeuBoMaus, 11, 0, 1, 3);
    connect(SpeedButtonSSNeuBoMPSpiegeln, &QToolButton::clicked, this, [this] { SpeedButtonSSNeuBoMPSpiegelnClick(); });
    connect(SpeedButtonSSNeuBoWTauschen, &QToolButton::clicked, this, [this] { SpeedButtonSSNeuBoWTauschenClick(); });
    // itemClicked comes from the user only, so the rows set by code in the list handlers do not
    // call them again.
    connect(ListBoxSSNeuBoMaus, &QListWidget::itemClicked, this, [this] { ListBoxSSNeuBoMausClick(ListBoxSSNeuBoMaus); });
}

void TObjektPanels::baueGerade(QWidget* eltern)
{
    PanelSSNeuGerade = new QWidget(eltern);
    PanelSSNeuGerade->setObjectName(QStringLiteral("PanelSSNeuGerade"));
    auto* g = new QGridLayout(PanelSSNeuGerade);
    QWidget* p = PanelSSNeuGerade;
    auto zeile = [&](int r, const char* text, QWidget* a, QWidget* b) {
        auto* l = new QLabel(QString::fromUtf8(text), p);
        l->setObjectName(QStringLiteral("Label") + a->objectName());
        // Remembers the label of each field so that the rows meant for text objects can be hidden
        // together with their captions.
        geradeLabels_.insert(a, l);
        g->addWidget(l, r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
    };
    ZEditSSNeuGeradeSPX = feld(p, "ZEditSSNeuGeradeSPX", true, false);
    ZEditSSNeuGeradeSPY = feld(p, "ZEditSSNeuGeradeSPY", true, false);
    ZEditSSNeuGeradeEPX = feld(p, "ZEditSSNeuGeradeEPX", true, false);
    ZEditSSNeuGeradeEPY = feld(p, "ZEditSSNeuGeradeEPY", true, false);
    ZEditSSNeuGeradeL = feld(p, "ZEditSSNeuGeradeL", false, false);
    ZEditSSNeuGeradeSW = feld(p, "ZEditSSNeuGeradeSW", false, false);
    ZEditSSNeuGeradeEW = feld(p, "ZEditSSNeuGeradeEW", false, false);
    ComboBoxSSNeuGeradeTyp = new QComboBox(p);
    ComboBoxSSNeuGeradeTyp->setObjectName(QStringLiteral("ComboBoxSSNeuGeradeTyp"));
    verbinde(ComboBoxSSNeuGeradeTyp, false);
    ZEditSSNeuGeradeText = new QLineEdit(p);
    ZEditSSNeuGeradeText->setObjectName(QStringLiteral("ZEditSSNeuGeradeText"));
    verbinde(ZEditSSNeuGeradeText, false);
    // The ring runs from the length to the text field. That field is hidden for objects that are
    // not text, so the end angle is registered as the substitute for the last place.
    GeradeRing.Aufnehmen(ZEditSSNeuGeradeL, TRingPlatz::Erstes);
    GeradeRing.Aufnehmen(ZEditSSNeuGeradeText, TRingPlatz::Letztes);
    GeradeRing.Aufnehmen(ZEditSSNeuGeradeEW, TRingPlatz::LetztesErsatz);
    FontComboBoxSSNeuGeradeSchrift = new components::TFontComboBox(p);
    FontComboBoxSSNeuGeradeSchrift->setObjectName(QStringLiteral("FontComboBoxSSNeuGeradeSchrift"));
    // Only fonts from the list can be chosen, so no half-typed name reaches the change handler.
    FontComboBoxSSNeuGeradeSchrift->setEditable(false);
    verbinde(FontComboBoxSSNeuGeradeSchrift, false);
    ZEditSSNeuGeradeHoehe = feld(p, "ZEditSSNeuGeradeHoehe", false, false);
    ZEditSSNeuGeradeBreitenfaktor = feld(p, "ZEditSSNeuGeradeBreitenfaktor", false, false);
    zeile(0, "Startpunkt X", ZEditSSNeuGeradeSPX, ZEditSSNeuGeradeSPY);
    zeile(1, "Endpunkt   X", ZEditSSNeuGeradeEPX, ZEditSSNeuGeradeEPY);
    zeile(2, "Länge", ZEditSSNeuGeradeL, nullptr);
    zeile(3, "Startwinkel", ZEditSSNeuGeradeSW, nullptr);
    zeile(4, "Endewinkel", ZEditSSNeuGeradeEW, nullptr);
    zeile(5, "Objekt-Typ", ComboBoxSSNeuGeradeTyp, nullptr);
    zeile(6, "Text", ZEditSSNeuGeradeText, nullptr);
    zeile(7, "Schriftart", FontComboBoxSSNeuGeradeSchrift, nullptr);
    zeile(8, "Höhe", ZEditSSNeuGeradeHoehe, nullptr);
    zeile(9, "Breitenfak.", ZEditSSNeuGeradeBreitenfaktor, nullptr);
    CheckBoxSSNeuGeradeSPE = box(p, "CheckBoxSSNeuGeradeSPE", "Startpunkt erhalten");
    g->addWidget(CheckBoxSSNeuGeradeSPE, 10, 0, 1, 2);
    SpeedButtonSSNeuGeWTauschen =
        knopf(p, "SpeedButtonSSNeuGeWTauschen", QStringLiteral("Winkel Tauschen"), QStringLiteral("W"));
    SpeedButtonSSNeuGeSW90Rechts = knopf(p, "SpeedButtonSSNeuGeSW90Rechts",
                                         QStringLiteral("Drehe nach rechts 90° um den Startpunkt"), QStringLiteral("S90"));
    SpeedButtonSSNeuGeEW90Rechts = knopf(p, "SpeedButtonSSNeuGeEW90Rechts",
                                         QStringLiteral("Drehe nach rechts 90° um den Endpunkt"), QStringLiteral("E90"));
    g->addWidget(SpeedButtonSSNeuGeWTauschen, 11, 0);
    g->addWidget(SpeedButtonSSNeuGeSW90Rechts, 11, 1);
    g->addWidget(SpeedButtonSSNeuGeEW90Rechts, 11, 2);
    // The line list stops after "Dock end point" (rows 0 to 8), as a line has no centre or arc
    // angles to set. Its rows mean the same as the first nine of the arc list, which lets the two
    // lists copy each other's row.
    ListBoxSSNeuGeMaus = mausListe(p, "ListBoxSSNeuGeMaus", 9);
    g->addWidget(ListBoxSSNeuGeMaus, 12, 0, 1, 3);
    connect(SpeedButtonSSNeuGeWTauschen, &QToolButton::clicked, this, [this] { SpeedButtonSSNeuGeWTauschenClick(); });
    // Both turn buttons share one handler, which tells them apart by the button passed on.
    for (QToolButton* b : {SpeedButtonSSNeuGeSW90Rechts, SpeedButtonSSNeuGeEW90Rechts})
        connect(b, &QToolButton::clicked, this, [this, b] { SpeedButtonSSNeuGeSW90RechtsClick(b); });
    connect(ListBoxSSNeuGeMaus, &QListWidget::itemClicked, this, [this] { ListBoxSSNeuBoMausClick(ListBoxSSNeuGeMaus); });
}

// Calling an empty std::function would throw, hence the test.
void TObjektPanels::piepen()
{
    if (Signalton)
        Signalton();
}

// Chooses the panel by the kind of the current object: circles and arcs get the arc panel,
// everything else the line panel, and without an object both are hidden. The entries of the type
// combo must be in place before the fill, because the fill selects one by index.
void TObjektPanels::SetzeSSNeuPanelundFelderNachAktNewSSEntity(bool /*Reset*/)
{
    const TIntDxfEntity* e = editor_.AktNewSSEntity();
    if (!e) {
        PanelSSNeuBogen->hide();
        PanelSSNeuGerade->hide();
    } else if (e->Art == art::Kreis || e->Art == art::Bogen) {
        // Without clearing first, the entries would pile up with each object shown.
        ComboBoxSSNeuBogenTyp->clear();
        ComboBoxSSNeuBogenTyp->addItems({ZeichnungWort(), BemassungWort()});
        Einfaerben(behaelter_, FarbeBogenPanel);
        PanelSSNeuGerade->hide();
        PanelSSNeuBogen->show();
        SetzeZEditSSNeuBogenEntityWerte(nullptr);
    } else {
        const bool text = e->Art == art::Text;
        // Index 1 means dimensioning for a line but "Text" for a text object, so an index from
        // this combo has a meaning only together with the kind of the object.
        ComboBoxSSNeuGeradeTyp->clear();
        if (text)
            ComboBoxSSNeuGeradeTyp->addItems({BemassungWort(), QStringLiteral("Text")});
        else
            ComboBoxSSNeuGeradeTyp->addItems({ZeichnungWort(), BemassungWort()});
        // Text, font, height and width factor apply to text objects only; their labels follow
        // them.
        for (QWidget* w : {static_cast<QWidget*>(ZEditSSNeuGeradeText), static_cast<QWidget*>(FontComboBoxSSNeuGeradeSchrift),
                           static_cast<QWidget*>(ZEditSSNeuGeradeHoehe), static_cast<QWidget*>(ZEditSSNeuGeradeBreitenfaktor)}) {
            w->setVisible(text);
            if (QWidget* l = geradeLabels_.value(w))
                l->setVisible(text);
        }
        CheckBoxSSNeuGeradeSPE->setVisible(!text);
        Einfaerben(behaelter_, FarbeGeradePanel);
        PanelSSNeuBogen->hide();
        PanelSSNeuGerade->show();
        SetzeZEditSSNeuGeradeEntityWerte(nullptr);
    }
    // The two panels have separate action lists, so a change of panel can change the mouse action
    // and with it the cursor.
    if (CursorSetzen)
        CursorSetzen();
}

// Shows the current arc or circle in the fields. Ausser is the field being typed in and is left
// alone; null means a complete refill, which also starts a new visit for each field.
void TObjektPanels::SetzeZEditSSNeuBogenEntityWerte(QWidget* Ausser)
{
    const TIntDxfEntity* e = editor_.AktNewSSEntity();
    if (!e)
        return;
    if (!Ausser)
        for (QWidget* f : bogenFelder_)
            ZEditSSNeuEnter(f);
    // While this is set, zaehlt rejects every change, so the writes below cannot start an edit of
    // the object they come from.
    fuellt_ = true;
    // With the editor's offsets passed in, the fields show coordinates relative to that offset,
    // not raw drawing coordinates.
    const TBogenWerte w = BogenWerte(*e, editor_.OffsetX(), editor_.OffsetY());
    setze(ZEditSSNeuBogenRadius, w.Radius, Ausser);
    setze(ZEditSSNeuBogenSPX, w.SPX, Ausser);
    setze(ZEditSSNeuBogenSPY, w.SPY, Ausser);
    setze(ZEditSSNeuBogenEPX, w.EPX, Ausser);
    setze(ZEditSSNeuBogenEPY, w.EPY, Ausser);
    setze(ZEditSSNeuBogenMPX, w.MPX, Ausser);
    setze(ZEditSSNeuBogenMPY, w.MPY, Ausser);
    setze(ZEditSSNeuBogenMPI, w.MPI, Ausser);
    setze(ZEditSSNeuBogenMPJ, w.MPJ, Ausser);
    setze(ZEditSSNeuBogenSW, w.SW, Ausser);
    setze(ZEditSSNeuBogenEW, w.EW, Ausser);
    setze(ZEditSSNeuBogenW, w.W, Ausser);
    if (ComboBoxSSNeuBogenTyp != Ausser)
        ComboBoxSSNeuBogenTyp->setCurrentIndex(w.Typ);
    fuellt_ = false;
}

// Counterpart of the arc fill for the line panel, with the same meaning of Ausser.
void TObjektPanels::SetzeZEditSSNeuGeradeEntityWerte(QWidget* Ausser)
{
    const TIntDxfEntity* e = editor_.AktNewSSEntity();
    if (!e)
        return;
    if (!Ausser)
        for (QWidget* f : geradeFelder_)
            ZEditSSNeuEnter(f);
    fuellt_ = true;
    const TGeradeWerte w = GeradeWerte(*e, editor_.OffsetX(), editor_.OffsetY());
    setze(ZEditSSNeuGeradeSPX, w.SPX, Ausser);
    setze(ZEditSSNeuGeradeSPY, w.SPY, Ausser);
    setze(ZEditSSNeuGeradeEPX, w.EPX, Ausser);
    setze(ZEditSSNeuGeradeEPY, w.EPY, Ausser);
    setze(ZEditSSNeuGeradeL, w.L, Ausser);
    setze(ZEditSSNeuGeradeSW, w.SW, Ausser);
    setze(ZEditSSNeuGeradeEW, w.EW, Ausser);
    if (ComboBoxSSNeuGeradeTyp != Ausser)
        ComboBoxSSNeuGeradeTyp->setCurrentIndex(w.Typ);
    // For other kinds the text fields keep their earlier contents. They are hidden then, but
    // geradeFelder still reads them into the snapshot.
    if (e->Art == art::Text) {
        if (ZEditSSNeuGeradeText != Ausser)
            ZEditSSNeuGeradeText->setText(platform::cp1252ZuQString(w.Text));
        setze(ZEditSSNeuGeradeHoehe, w.Hoehe, Ausser);
        setze(ZEditSSNeuGeradeBreitenfaktor, w.Breitenfaktor, Ausser);
        drawing::TDxf& z = editor_.Zeichnung();
        // The index can be negative or beyond the font table; the combo then keeps the font it
        // shows.
        const std::int32_t s = z.SchriftIndex(e->StyleIndex, false);
        if (FontComboBoxSSNeuGeradeSchrift != Ausser && s >= 0 && static_cast<std::size_t>(s) < z.Schriften.size())
            FontComboBoxSSNeuGeradeSchrift->SetSelectedFontName(
                platform::cp1252ZuQString(z.Schriften[static_cast<std::size_t>(s)].Name));
    }
    fuellt_ = false;
}

// A change counts when the user made it (not a fill); line edits need their modified flag,
// which is then cleared.
bool TObjektPanels::zaehlt(QWidget* sender)
{
    // Checked first so that a fill leaves the modified flags untouched.
    if (fuellt_ || !sender || !editor_.AktNewSSEntity())
        return false;
    if (auto* l = qobject_cast<QLineEdit*>(sender)) {
        // Qt sets this flag when the user edits; MausPunktSetzen sets it by hand to get a picked
        // point through here. Combo boxes have no such flag and skip the test.
        if (!l->isModified())
            return false;
        l->setModified(false);
    }
    return true;
}

// The edit of the current object a field or button starts: its entry names the focused row.
// A field records only its first change since it was entered (its mark is set then); a
// button always records.
TObjektBearbeitung TObjektPanels::bearbeitung(QWidget* feld, const QString& text) const
{
    // The edit only points to the object; the editor keeps it.
    TObjektBearbeitung b;
    b.Objekt = editor_.AktNewSSEntity();
    b.Zeile = editor_.FokusZeile();
    // Typing 125 into a freshly entered radius gives three changes: "1" finds the tag at 0, sets
    // the mark and carries the history text, while "12" and "125" find the mark and leave the text
    // empty. All three still change the object.
    if (feld == nullptr || ErsteAenderung(feld) == 0) {
        if (feld != nullptr)
            feld->setProperty("Tag", GeaendertMarke);
        b.VerlaufText = platform::qStringZuCp1252(text);
    }
    return b;
}

// The end of every change: the panel shows the object again (all fields after a mouse point,
// else all but the one typed), the drawing follows.
void TObjektPanels::nachAenderung(QWidget* sender, bool alle)
{
    // Used without a null test, so this method may be called only when a current object is
    // certain: after zaehlt has accepted a change, or after a command has reported a changed
    // drawing.
    TIntDxfEntity* e = editor_.AktNewSSEntity();
    // The panel is chosen by the object's kind as it is after the command, not by the sender.
    if (e->Art == art::Kreis || e->Art == art::Bogen)
        SetzeZEditSSNeuBogenEntityWerte(alle ? nullptr : sender);
    else
        SetzeZEditSSNeuGeradeEntityWerte(alle ? nullptr : sender);
    editor_.ZeichnungGeaendert();
    editor_.DrawSelectedEntityTabelleSSNeuObjekte();
    editor_.ToolButtonSSNeuGroesseClick();
    // The mouse origin holds for a single change. Left set, the next typed value would be taken
    // for a picked point and the field refilled while the user types.
    WertVonMaus = false;
    if (EntityInfo)
        EntityInfo(*e);
}

// Snapshot of the whole arc panel. The command gets it together with the name of the changed
// field, so values that were not touched travel along.
TBogenWerte TObjektPanels::bogenFelder() const
{
    TBogenWerte w;
    w.Radius = wert(ZEditSSNeuBogenRadius);
    w.SPX = wert(ZEditSSNeuBogenSPX);
    w.SPY = wert(ZEditSSNeuBogenSPY);
    w.EPX = wert(ZEditSSNeuBogenEPX);
    w.EPY = wert(ZEditSSNeuBogenEPY);
    w.MPX = wert(ZEditSSNeuBogenMPX);
    w.MPY = wert(ZEditSSNeuBogenMPY);
    w.MPI = wert(ZEditSSNeuBogenMPI);
    w.MPJ = wert(ZEditSSNeuBogenMPJ);
    w.SW = wert(ZEditSSNeuBogenSW);
    w.EW = wert(ZEditSSNeuBogenEW);
    w.W = wert(ZEditSSNeuBogenW);
    w.Typ = ComboBoxSSNeuBogenTyp->currentIndex();
    return w;
}

// The font is missing from this snapshot; ZEditSSNeuGeradeChange adds it to the command itself.
TGeradeWerte TObjektPanels::geradeFelder() const
{
    TGeradeWerte w;
    w.SPX = wert(ZEditSSNeuGeradeSPX);
    w.SPY = wert(ZEditSSNeuGeradeSPY);
    w.EPX = wert(ZEditSSNeuGeradeEPX);
    w.EPY = wert(ZEditSSNeuGeradeEPY);
    w.L = wert(ZEditSSNeuGeradeL);
    w.SW = wert(ZEditSSNeuGeradeSW);
    w.EW = wert(ZEditSSNeuGeradeEW);
    w.Typ = ComboBoxSSNeuGeradeTyp->currentIndex();
    w.Text = platform::qStringZuCp1252(ZEditSSNeuGeradeText->text());
    w.Hoehe = wert(ZEditSSNeuGeradeHoehe);
    w.Breitenfaktor = wert(ZEditSSNeuGeradeBreitenfaktor);
    return w;
}

// Offsets travel with the options because the field values are relative to them.
TPanelOptionen TObjektPanels::optionen(bool bogen) const
{
    TPanelOptionen o;
    o.SPE = bogen ? CheckBoxSSNeuBogenSPE->isChecked() : CheckBoxSSNeuGeradeSPE->isChecked();
    // The line panel has no box for keeping the end point, so the option is off there.
    o.EPE = bogen ? CheckBoxSSNeuBogenEPE->isChecked() : false;
    o.WertVonMaus = WertVonMaus;
    o.OX = editor_.OffsetX();
    o.OY = editor_.OffsetY();
    return o;
}

namespace {

// Whether a line edit holds a number (an empty field or a lone sign changes nothing yet).
bool IstZahl(QWidget* f)
{
    // Combo boxes and the free text field are not TZEdit and always pass.
    auto* z = dynamic_cast<TZEdit*>(f);
    if (!z)
        return true;
    bool ok = false;
    // A comma counts as the decimal sign: "12,5" is read as 12.5. "-" and the empty text fail, and
    // so does "1.234,5", which turns into "1.234.5". Only a copy is altered; the field keeps what
    // was typed.
    z->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

} // namespace

// Turns a change of one arc field into a command and shows the result. The sender is looked up in
// a table of fields; a widget that is not in it changes nothing.
void TObjektPanels::ZEditSSNeuBogenChange(QWidget* Sender)
{
    // An incomplete number such as a lone minus ends here without touching the object; the next
    // key press brings the handler back.
    if (!zaehlt(Sender) || !IstZahl(Sender))
        return;
    const std::pair<QWidget*, TBogenFeld> felder[] = {
        {ZEditSSNeuBogenRadius, TBogenFeld::Radius}, {ZEditSSNeuBogenSPX, TBogenFeld::SPX},
        {ZEditSSNeuBogenSPY, TBogenFeld::SPY},       {ZEditSSNeuBogenEPX, TBogenFeld::EPX},
        {ZEditSSNeuBogenEPY, TBogenFeld::EPY},       {ZEditSSNeuBogenMPX, TBogenFeld::MPX},
        {ZEditSSNeuBogenMPY, TBogenFeld::MPY},       {ZEditSSNeuBogenMPI, TBogenFeld::MPI},
        {ZEditSSNeuBogenMPJ, TBogenFeld::MPJ},       {ZEditSSNeuBogenSW, TBogenFeld::SW},
        {ZEditSSNeuBogenEW, TBogenFeld::EW},         {ZEditSSNeuBogenW, TBogenFeld::W},
        {ComboBoxSSNeuBogenTyp, TBogenFeld::Typ}};
    for (const auto& [f, feld] : felder) {
        if (f != Sender)
            continue;
        TBogenFeldAendern befehl;
        // Must come before nachAenderung: a complete refill resets the tags, and the mark that
        // decides about the history text would be lost.
        befehl.Bearbeitung = bearbeitung(Sender, GeaendertText());
        befehl.Feld = feld;
        befehl.Werte = bogenFelder();
        befehl.Optionen = optionen(true);
        // A beep does not end the handler: the panel is still read back from the object, so the
        // other fields show what really holds.
        if (BefehlAusfuehren(EditorZiel(editor_), befehl).Signalton)
            piepen();
        // WertVonMaus is read here, before nachAenderung clears it. After a picked point the
        // sender is refilled too, since nobody is typing in it.
        nachAenderung(Sender, WertVonMaus);
        return;
    }
}

// Works like the arc handler, with the line panel's fields; text, font, height and width factor
// also come through here.
void TObjektPanels::ZEditSSNeuGeradeChange(QWidget* Sender)
{
    if (!zaehlt(Sender) || !IstZahl(Sender))
        return;
    const std::pair<QWidget*, TGeradeFeld> felder[] = {
        {ZEditSSNeuGeradeSPX, TGeradeFeld::SPX},       {ZEditSSNeuGeradeSPY, TGeradeFeld::SPY},
        {ZEditSSNeuGeradeEPX, TGeradeFeld::EPX},       {ZEditSSNeuGeradeEPY, TGeradeFeld::EPY},
        {ZEditSSNeuGeradeL, TGeradeFeld::L},           {ZEditSSNeuGeradeSW, TGeradeFeld::SW},
        {ZEditSSNeuGeradeEW, TGeradeFeld::EW},         {ComboBoxSSNeuGeradeTyp, TGeradeFeld::Typ},
        {ZEditSSNeuGeradeText, TGeradeFeld::Text},     {FontComboBoxSSNeuGeradeSchrift, TGeradeFeld::Schrift},
        {ZEditSSNeuGeradeHoehe, TGeradeFeld::Hoehe},   {ZEditSSNeuGeradeBreitenfaktor, TGeradeFeld::Breitenfaktor}};
    for (const auto& [f, feld] : felder) {
        if (f != Sender)
            continue;
        TGeradeFeldAendern befehl;
        befehl.Bearbeitung = bearbeitung(Sender, GeaendertText());
        befehl.Feld = feld;
        befehl.Werte = geradeFelder();
        // The name is sent with every line change, whichever field was altered; Feld says which
        // one it was.
        befehl.Schrift = platform::qStringZuCp1252(FontComboBoxSSNeuGeradeSchrift->SelectedFontName());
        befehl.Optionen = optionen(false);
        BefehlAusfuehren(EditorZiel(editor_), befehl);
        nachAenderung(Sender, WertVonMaus);
        return;
    }
}

bool TObjektPanels::eventFilter(QObject* Objekt, QEvent* Ereignis)
{
    // Entering a field starts a new visit; coming back from another window or from the
    // field's own context menu or popup does not.
    if (Ereignis->type() == QEvent::FocusIn) {
        // The cast relies on the type test above: FocusIn events are QFocusEvent objects.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(Ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            ZEditSSNeuEnter(qobject_cast<QWidget*>(Objekt));
    }
    // The filter only watches; the base class returns false, so the field still receives its
    // event.
    return QObject::eventFilter(Objekt, Ereignis);
}

// A button on the current object: the panel shows the changed object again; a refused button
// beeps, no object does nothing.
void TObjektPanels::knopfDruecken(TObjektKnopf Knopf, const QString& text)
{
    TObjektKnopfAendern befehl;
    // A null field stands for a button, so the history text is always set, however often the
    // button is pressed.
    befehl.Bearbeitung = bearbeitung(nullptr, text);
    befehl.Knopf = Knopf;
    const TDokumentErgebnis r = BefehlAusfuehren(EditorZiel(editor_), befehl);
    if (r.Signalton)
        piepen();
    // Without a change in the drawing the fields still match the object, and there may be no
    // current object for nachAenderung to read.
    if (!r.Hat(dokument_aenderung::Zeichnung))
        return;
    editor_.ToolButtonSSNeuGroesseClick();
    nachAenderung(nullptr, true);
}

void TObjektPanels::SpeedButtonSSNeuBoMPSpiegelnClick()
{
    knopfDruecken(TObjektKnopf::BogenMittelpunktSpiegeln, GeaendertText());
}

void TObjektPanels::SpeedButtonSSNeuBoWTauschenClick()
{
    knopfDruecken(TObjektKnopf::BogenWinkelTauschen, GeaendertText());
}

void TObjektPanels::SpeedButtonSSNeuGeWTauschenClick()
{
    knopfDruecken(TObjektKnopf::GeradeWinkelTauschen, GeaendertText());
}

// Any sender other than the end-point button turns about the start point.
void TObjektPanels::SpeedButtonSSNeuGeSW90RechtsClick(QToolButton* Sender)
{
    const bool umStart = Sender != SpeedButtonSSNeuGeEW90Rechts;
    knopfDruecken(umStart ? TObjektKnopf::GeradeDreheUmStart : TObjektKnopf::GeradeDreheUmEnde,
                  SprachWort("Drehen 90° Objekt", "Turn object 90°"));
}

// Keeps the chosen action when the user moves between the arc and the line panel, by copying the
// row to the other list.
void TObjektPanels::ListBoxSSNeuBoMausClick(QListWidget* Sender)
{
    if (Sender == ListBoxSSNeuBoMaus) {
        // The arc list is longer: row 8 is copied, but rows 9 to 12 (centre point and angles) do
        // not exist in the line list, which then keeps its own row.
        if (ListBoxSSNeuBoMaus->currentRow() < ListBoxSSNeuGeMaus->count())
            ListBoxSSNeuGeMaus->setCurrentRow(ListBoxSSNeuBoMaus->currentRow());
    } else
        ListBoxSSNeuBoMaus->setCurrentRow(ListBoxSSNeuGeMaus->currentRow());
    if (CursorSetzen)
        CursorSetzen();
}

// Puts both lists back to selecting objects when a point action was active in either. With Alt
// held, or when both lists already stand on one of the selecting actions before "Set point",
// nothing changes.
void TObjektPanels::TabelleSSNeuObjekteEnter(bool Alt)
{
    if (Alt || (ListBoxSSNeuBoMaus->currentRow() < maus_aktion::PunktSetzen &&
                ListBoxSSNeuGeMaus->currentRow() < maus_aktion::PunktSetzen))
        return;
    ListBoxSSNeuBoMaus->setCurrentRow(maus_aktion::ObjektSelektieren);
    ListBoxSSNeuGeMaus->setCurrentRow(maus_aktion::ObjektSelektieren);
    if (CursorSetzen)
        CursorSetzen();
}

// Row of the list in the panel in use, or -1 when neither panel is.
int TObjektPanels::MausAktion() const
{
    // isHidden reports only what hide and show asked for. isVisible would also be false when a
    // parent is not on screen, and the action would get lost.
    if (!PanelSSNeuBogen->isHidden())
        return ListBoxSSNeuBoMaus->currentRow();
    if (!PanelSSNeuGerade->isHidden())
        return ListBoxSSNeuGeMaus->currentRow();
    return -1;
}

// Sets a point of the current object from a point picked in the drawing, by writing it into the
// fields and running the same change handler as for typed input. QX and QY are relative to the
// editor's offset, like the fields. False means the point was not used, and the caller may treat
// the click in another way.
bool TObjektPanels::MausPunktSetzen(Extended QX, Extended QY)
{
    TIntDxfEntity* akt = editor_.AktNewSSEntity();
    const bool bogen = !PanelSSNeuBogen->isHidden();
    if (!akt || (!bogen && PanelSSNeuGerade->isHidden()))
        return false;
    TZEdit* spx = bogen ? ZEditSSNeuBogenSPX : ZEditSSNeuGeradeSPX;
    TZEdit* spy = bogen ? ZEditSSNeuBogenSPY : ZEditSSNeuGeradeSPY;
    TZEdit* epx = bogen ? ZEditSSNeuBogenEPX : ZEditSSNeuGeradeEPX;
    TZEdit* epy = bogen ? ZEditSSNeuBogenEPY : ZEditSSNeuGeradeEPY;
    int a = MausAktion();
    // The general point actions are first narrowed to start or end, whichever is nearer. With the
    // start at (0, 0) and the end at (10, 0), a click at (3, 4) is 5 from the start and about 8.06
    // from the end, so the start moves. At equal distance the end is taken.
    if (a == maus_aktion::PunktSetzen || a == maus_aktion::PunktAndocken) {
        const bool start = drawing::Abstand(QX, QY, wert(spx), wert(spy)) < drawing::Abstand(QX, QY, wert(epx), wert(epy));
        a = a == maus_aktion::PunktSetzen ? (start ? maus_aktion::StartPunktSetzen : maus_aktion::EndPunktSetzen)
                                          : (start ? maus_aktion::StartPunktAndocken : maus_aktion::EndPunktAndocken);
    }
    TZEdit* x = nullptr;
    TZEdit* y = nullptr;
    TZEdit* fokus = nullptr;
    switch (a) {
    case maus_aktion::StartPunktSetzen:
    case maus_aktion::StartPunktAndocken:
        x = spx, y = spy, fokus = spx;
        break;
    case maus_aktion::EndPunktSetzen:
    case maus_aktion::EndPunktAndocken:
        x = epx, y = epy, fokus = epx;
        break;
    // Only the arc panel has centre fields; on the line panel fokus stays null and the method
    // gives false.
    case maus_aktion::MittelPunktSetzen:
    case maus_aktion::MittelPunktAndocken:
        if (bogen)
            x = ZEditSSNeuBogenMPX, y = ZEditSSNeuBogenMPY, fokus = ZEditSSNeuBogenMPX;
        break;
    // For an angle the picked point goes into the start point fields while the angle field is the
    // sender. The command thus gets the angle as the changed field, the point in SPX and SPY, and
    // WertVonMaus to show that they belong together. The end angle does the same with the end
    // point.
    case maus_aktion::StartWinkelSetzen:
        if (bogen)
            x = spx, y = spy, fokus = ZEditSSNeuBogenSW;
        break;
    case maus_aktion::EndWinkelSetzen:
        if (bogen)
            x = epx, y = epy, fokus = ZEditSSNeuBogenEW;
        break;
    default:
        break;
    }
    if (!fokus)
        return false;
    Extended px = QX, py = QY;
    const bool andocken = a == maus_aktion::StartPunktAndocken || a == maus_aktion::EndPunktAndocken ||
                          a == maus_aktion::MittelPunktAndocken;
    // Docking replaces the picked point by the nearer end of the nearest element. The search works
    // in drawing coordinates and the fields in relative ones: with an offset of 100, a click at 12
    // searches at 112, and an end found at 110 is entered as 10.
    if (andocken) {
        const Extended ox = editor_.OffsetX(), oy = editor_.OffsetY();
        const int i = NaechstesElement ? NaechstesElement(QX + ox, QY + oy) : -1;
        auto& liste = editor_.Zeichnung().Elemente;
        // The index comes from a hook and is checked against the list before use. The current
        // object is refused as a target, as it would dock to itself.
        if (i < 0 || static_cast<std::size_t>(i) >= liste.size() || liste[static_cast<std::size_t>(i)].get() == akt)
            return false;
        const TIntDxfEntity& ziel = *liste[static_cast<std::size_t>(i)];
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        drawing::EntityStartPunkt(ziel, sx, sy);
        drawing::EntityEndPunkt(ziel, ex, ey);
        const bool start = drawing::Abstand(QX + ox, QY + oy, sx, sy) < drawing::Abstand(QX + ox, QY + oy, ex, ey);
        px = (start ? sx : ex) - ox;
        py = (start ? sy : ey) - oy;
    }
    // X and Y are written as a pair; the flag keeps a change handler from acting on a point of
    // which only X has moved.
    fuellt_ = true;
    x->SetValueReal(static_cast<double>(px));
    y->SetValueReal(static_cast<double>(py));
    fuellt_ = false;
    // Moving the focus comes before the change, so that the history entry names the right visit:
    // entering the field resets its tag.
    fokus->setFocus();
    // Needed because zaehlt drops a line edit without this flag, and writing a value by code does
    // not count as a user edit.
    fokus->setModified(true);
    // Must be set before the handler runs, which hands it to the command and uses it to choose the
    // complete refill.
    WertVonMaus = true;
    if (bogen)
        ZEditSSNeuBogenChange(fokus);
    else
        ZEditSSNeuGeradeChange(fokus);
    if (andocken && !bogen && CursorSetzen)
        CursorSetzen();
    return true;
}

} // namespace veltocam::contour

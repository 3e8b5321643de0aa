/*
 * Turns, moves, mirrors and stretches the marked objects of an IObjektEditor, selects the level
 * whose selections the drawing shows, and applies changed Konfig values to the existing
 * selections. A click in the transform panel reads its amount field, fills a TObjektTransform and
 * passes it to transformiere, which hands it to ObjekteTransformieren and then refreshes the
 * editor. The running totals of turn and shift exist only as the text of the panel's labels, so
 * the unit strings must match wherever such a label is written or read. ObjektTransformeEinsetzen
 * creates the three parts and hangs them into the Qt object tree.
 */
#include "contour/window/contour_window_object_transforms.h"

#include "components/language.h"
#include "components/numeric_edit.h"
#include "contour/document/drawing_edits.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_selection_parameters.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_words.h"
#include "drawing/geometry_points.h"
#include "drawing/tdxf.h"
#include "platform/error_hook.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "toolpath/cnc_entry_lists.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veltocam::contour {

using namespace drawing;
using components::TZEdit;

namespace {

// For literals whose bytes are cp1252, such as "\xF6". A UTF-8 literal must not pass through here:
// each of its two-byte letters would come out as two characters.
QString TrText(const char* Cp1252)
{
    return platform::cp1252ZuQString(Cp1252);
}

// Goes to SprachWort directly and not through TrText, because its encoding differs from that of
// the other texts.
constexpr const char* TrVeraendert = "Ver\u00e4ndert"; // UTF-8
// The trailing blanks count: the string is six cp1252 bytes long, and TrLabelAddieren gives that
// length to LabelWert when it reads the number back. A label of the turn must therefore end in
// exactly this string.
constexpr const char* TrGradEinheit = " \xB0    "; // after the turn label's number
constexpr const char* TrMmEinheit = " mm";

// Reads the keyboard state at the moment of the call, so the click handlers evaluate it inside the
// connected lambda and pass it on as a plain argument.
bool TrShift()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

// The amount field of the panel: a number with two decimals and its unit.
TZEdit* TrZahlFeld(QWidget* Eltern, const char* Name, double Wert, const char* Einheit, const char* Hinweis)
{
    auto* e = new TZEdit(Eltern);
    e->setObjectName(QString::fromLatin1(Name));
    e->SetValueStellenOnExit(2);
    e->CheckValueMessageBox = false;
    e->SetEinheitMask(TrText(Einheit));
    e->SetValueReal(Wert);
    e->setToolTip(TrText(Hinweis));
    return e;
}

QToolButton* TrKnopf(QWidget* Eltern, const char* Name, const char* Text, const char* Hinweis)
{
    auto* b = new QToolButton(Eltern);
    b->setObjectName(QString::fromLatin1(Name));
    b->setText(TrText(Text));
    b->setToolTip(TrText(Hinweis));
    return b;
}

// The label starts with a word and no digit. SprachTexte uses that to tell an untouched label from
// one that already carries a total.
QLabel* TrLabel(QWidget* Eltern, const char* Name)
{
    auto* l = new QLabel(SprachWort(TrVeraendert, "Changed"), Eltern);
    l->setObjectName(QString::fromLatin1(Name));
    return l;
}

// Adds the accumulated amount to a "Verändert" label and shows it with its unit.
void TrLabelAddieren(QLabel* Label, const char* Einheit, Extended Schritt, bool Drehung)
{
    // Back to cp1252 so that one character is one byte and einheit.size() fits the end of the
    // text. In UTF-8 the degree sign alone would take two bytes and shift the cut.
    const std::string text = platform::qStringZuCp1252(Label->text());
    const std::string einheit = Einheit;
    // The label is the store of the total: the earlier amount is read from its text, the step is
    // added, and the sum is written back with the same unit.
    const Extended bisher = LabelWert(text, einheit.size());
    // Turns are summed by DrehungAufsummiert, shifts by plain addition: 0.1 mm shown and a step of
    // -1 gives -0.9 mm.
    const Extended neu = Drehung ? DrehungAufsummiert(bisher, Schritt) : bisher + Schritt;
    Label->setText(platform::cp1252ZuQString(LabelZahl(neu) + einheit));
}

} // namespace

// Renews the word on the labels after a change of language. A label with a digit in it is left
// alone, since overwriting it would lose the total it holds.
void TObjektTransformPanel::SprachTexte()
{
    for (QLabel* l : {LabelSSNeuDrehe, LabelSSNeuVerschiebeX, LabelSSNeuVerschiebeY})
        if (l != nullptr && !l->text().contains(QRegularExpression(QStringLiteral("[0-9]"))))
            l->setText(SprachWort(TrVeraendert, "Changed"));
}

// Builds the controls inside Behaelter, which becomes the Qt parent of this object and of the
// widgets and so deletes them. Without a SprachFenster the texts are looked up for the window that
// contains Behaelter. The ring is optional.
TObjektTransformPanel::TObjektTransformPanel(IObjektEditor& Editor, QWidget& Behaelter, const QObject* SprachFenster,
                                             TFeldRing* Ring)
    : QObject(&Behaelter), editor_(Editor), sprache_(SprachFenster != nullptr ? SprachFenster : Behaelter.window())
{
    setObjectName(QStringLiteral("ObjektTransformPanel"));
    // Default for the beep; ObjektTransformeEinsetzen puts the window's own in its place. Both
    // callbacks may be empty, as they are tested before each call.
    Signalton = [] { QApplication::beep(); };
    Fehlermeldung = [](const QString& Text) { shell::MessageDlg(Text, shell::mtError, QMessageBox::Ok); };

    auto* panel = new QWidget(&Behaelter);
    panel->setObjectName(QStringLiteral("PanelSSNeuVerschDrehenInhalt"));
    // A container without a layout gets a vertical one, otherwise the panel is appended to what is
    // there. TObjektEbenenWahl does the same, so both can share one container in either order.
    if (Behaelter.layout() == nullptr)
        new QVBoxLayout(&Behaelter);
    Behaelter.layout()->addWidget(panel);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(2, 2, 2, 2);

    ZEditSSNeuDreheUm = TrZahlFeld(panel, "ZEditSSNeuDreheUm", 4.5, TrGradEinheit, "Wert um den gedreht werden soll");
    SpinButtonDreheUmUp = TrKnopf(panel, "SpinButtonDreheUmUp", "+", "");
    SpinButtonDreheUmDown = TrKnopf(panel, "SpinButtonDreheUmDown", "-", "");
    SpeedButtonSSNeuDreheL = TrKnopf(panel, "SpeedButtonSSNeuDreheL", "Links ",
                                     "Drehe links um den Objekt/e Mittelpunkt (mit Shift Wert x 10)");
    SpeedButtonSSNeuDreheR = TrKnopf(panel, "SpeedButtonSSNeuDreheR", "Rechts",
                                     "Drehe rechts um den Objekt/e Mittelpunkt (mit Shift Wert x 10)");
    LabelSSNeuDrehe = TrLabel(panel, "LabelSSNeuDrehe");
    g->addWidget(ZEditSSNeuDreheUm, 0, 0);
    g->addWidget(SpinButtonDreheUmUp, 0, 1);
    g->addWidget(SpinButtonDreheUmDown, 0, 2);
    g->addWidget(SpeedButtonSSNeuDreheL, 0, 3);
    g->addWidget(SpeedButtonSSNeuDreheR, 0, 4);
    g->addWidget(LabelSSNeuDrehe, 0, 5);

    ZEditSSNeuVerschiebeXY =
        TrZahlFeld(panel, "ZEditSSNeuVerschiebeXY", 0.1, TrMmEinheit, "Wert um den Verschoben werden soll");
    SpinButtonVerschiebeUp = TrKnopf(panel, "SpinButtonVerschiebeUp", "+", "");
    SpinButtonVerschiebeDown = TrKnopf(panel, "SpinButtonVerschiebeDown", "-", "");
    SpeedButtonSSNeuVerschiebeL =
        TrKnopf(panel, "SpeedButtonSSNeuVerschiebeL", "<", "Verschiebe nach links (mit Shift Wert x 10)");
    SpeedButtonSSNeuVerschiebeR =
        TrKnopf(panel, "SpeedButtonSSNeuVerschiebeR", ">", "Verschiebe nach rechts (mit Shift Wert x 10)");
    if (Ring) {
        Ring->Aufnehmen(ZEditSSNeuDreheUm, TRingPlatz::Erstes);
        Ring->Aufnehmen(ZEditSSNeuVerschiebeXY, TRingPlatz::Letztes);
    }
    SpeedButtonSSNeuVerschiebeO =
        TrKnopf(panel, "SpeedButtonSSNeuVerschiebeO", "^", "Verschiebe nach oben (mit Shift Wert x 10)");
    SpeedButtonSSNeuVerschiebeU =
        TrKnopf(panel, "SpeedButtonSSNeuVerschiebeU", "v", "Verschiebe nach unten (mit Shift Wert x 10)");
    // With an arrow type set, a tool button in its default style draws the arrow instead of its
    // text; the characters given above remain only as the text property.
    SpeedButtonSSNeuVerschiebeL->setArrowType(Qt::LeftArrow);
    SpeedButtonSSNeuVerschiebeR->setArrowType(Qt::RightArrow);
    SpeedButtonSSNeuVerschiebeO->setArrowType(Qt::UpArrow);
    SpeedButtonSSNeuVerschiebeU->setArrowType(Qt::DownArrow);
    LabelSSNeuVerschiebeX = TrLabel(panel, "LabelSSNeuVerschiebeX");
    LabelSSNeuVerschiebeY = TrLabel(panel, "LabelSSNeuVerschiebeY");
    g->addWidget(ZEditSSNeuVerschiebeXY, 1, 0);
    g->addWidget(SpinButtonVerschiebeUp, 1, 1);
    g->addWidget(SpinButtonVerschiebeDown, 1, 2);
    auto* pfeile = new QHBoxLayout;
    for (QToolButton* b : {SpeedButtonSSNeuVerschiebeL, SpeedButtonSSNeuVerschiebeR, SpeedButtonSSNeuVerschiebeO,
                           SpeedButtonSSNeuVerschiebeU})
        pfeile->addWidget(b);
    // The four arrows share one cell that spans columns 3 and 4, below the two turn buttons, so
    // that the shift labels line up with the turn label from column 5 on.
    g->addLayout(pfeile, 1, 3, 1, 2);
    g->addWidget(LabelSSNeuVerschiebeX, 1, 5);
    g->addWidget(LabelSSNeuVerschiebeY, 1, 6);

    SpeedButtonSSNeuSpiegeln =
        TrKnopf(panel, "SpeedButtonSSNeuSpiegeln", "Spiegeln", "Spiegeln in X-Richtung (mit Shift Y-Richtung)");
    // The literal is split after \xDF because a hex escape takes every hex digit that follows: the
    // "e" of "ern" would become part of it.
    ZEditSSNeuDehnenUm = TrZahlFeld(panel, "ZEditSSNeuDehnenUm", 100, " %",
                                    "Objekte Vergr\xF6\xDF" "ern/Verkleinern (negativ = verkleinern)");
    SpeedButtonSSNeuDehnen =
        TrKnopf(panel, "SpeedButtonSSNeuDehnen", "Dehnen", "positiv=Vergr\xF6\xDF" "ern / negativ=Verkleinern");
    g->addWidget(SpeedButtonSSNeuSpiegeln, 2, 0);
    g->addWidget(ZEditSSNeuDehnenUm, 2, 3);
    g->addWidget(SpeedButtonSSNeuDehnen, 2, 4);

    connect(SpinButtonDreheUmUp, &QToolButton::clicked, this, [this] { SpinButtonDreheUmUpClick(); });
    connect(SpinButtonDreheUmDown, &QToolButton::clicked, this, [this] { SpinButtonDreheUmDownClick(); });
    connect(SpinButtonVerschiebeUp, &QToolButton::clicked, this, [this] { SpinButtonVerschiebeUpClick(); });
    connect(SpinButtonVerschiebeDown, &QToolButton::clicked, this, [this] { SpinButtonVerschiebeDownClick(); });
    // Both directions share one handler, which recognises the button by its pointer. The button is
    // captured by value, since the loop variable is gone when the click comes.
    for (QToolButton* b : {SpeedButtonSSNeuDreheL, SpeedButtonSSNeuDreheR})
        connect(b, &QToolButton::clicked, this, [this, b] { SpeedButtonSSNeuDreheLClick(b, TrShift()); });
    for (QToolButton* b : {SpeedButtonSSNeuVerschiebeL, SpeedButtonSSNeuVerschiebeR, SpeedButtonSSNeuVerschiebeO,
                           SpeedButtonSSNeuVerschiebeU})
        connect(b, &QToolButton::clicked, this, [this, b] { SpeedButtonSSNeuVerschiebeLClick(b, TrShift()); });
    connect(SpeedButtonSSNeuSpiegeln, &QToolButton::clicked, this, [this] { SpeedButtonSSNeuSpiegelnClick(TrShift()); });
    connect(SpeedButtonSSNeuDehnen, &QToolButton::clicked, this, [this] { SpeedButtonSSNeuDehnenClick(); });
}

QString TObjektTransformPanel::sprText(int Nummer, const char* Cp1252) const
{
    return components::GetSprachText(sprache_, Nummer, TrText(Cp1252));
}

void TObjektTransformPanel::SpinButtonDreheUmDownClick()
{
    leiterSchritt(*ZEditSSNeuDreheUm, TransformLeiter::DreheUm, false);
}

void TObjektTransformPanel::SpinButtonDreheUmUpClick()
{
    leiterSchritt(*ZEditSSNeuDreheUm, TransformLeiter::DreheUm, true);
}

void TObjektTransformPanel::SpinButtonVerschiebeDownClick()
{
    leiterSchritt(*ZEditSSNeuVerschiebeXY, TransformLeiter::VerschiebeXY, false);
}

void TObjektTransformPanel::SpinButtonVerschiebeUpClick()
{
    leiterSchritt(*ZEditSSNeuVerschiebeXY, TransformLeiter::VerschiebeXY, true);
}

// Common end of the four spin buttons: takes the field's present value, lets LeiterSchritt find
// the next one up or down on the given ladder, and writes it back. Nothing is transformed until
// one of the command buttons is pressed.
void TObjektTransformPanel::leiterSchritt(TZEdit& Feld, TransformLeiter Leiter, bool Hoch)
{
    Feld.SetValueReal(static_cast<double>(LeiterSchritt(Leiter, Feld.ValueReal(), Hoch)));
}

// Restarts the totals. It writes a zero with the unit strings that TrLabelAddieren expects, not
// the word "Changed", so the next step is added to a number.
void TObjektTransformPanel::LabelsZuruecksetzen()
{
    const std::string null = LabelZahl(0);
    LabelSSNeuDrehe->setText(platform::cp1252ZuQString(null + TrGradEinheit));
    for (QLabel* l : {LabelSSNeuVerschiebeX, LabelSSNeuVerschiebeY})
        l->setText(platform::cp1252ZuQString(null + TrMmEinheit));
}

// Brings the editor's panel, fields, drawing and table into line with the objects after a
// transform. Called from transformiere alone, so the click handlers need no refresh of their own.
void TObjektTransformPanel::auffrischen()
{
    editor_.ToolButtonSSNeuGroesseClick();
    editor_.SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
    editor_.DrawSelectedEntityTabelleSSNeuObjekte();
    editor_.ZeichnungGeaendert();
    editor_.TabelleZeilenSetzen();
}

// Last step of all four commands: applies T to the editor's marked rows, with the focused row
// passed along, and gives the command's text in the window's language as cp1252.
void TObjektTransformPanel::transformiere(const TObjektTransform& T, int TextNummer, const char* Text)
{
    const TDokumentErgebnis r = ObjekteTransformieren(EditorZiel(editor_), editor_.MarkierteZeilen(), editor_.FokusZeile(), T,
                                                      platform::qStringZuCp1252(sprText(TextNummer, Text)));
    if (r.Signalton) {
        if (Signalton)
            Signalton();
        // When the result asks for a beep, a move ends without a refresh, while a turn, mirror or
        // stretch still refreshes the editor.
        if (T.Art != TObjektTransform::Verschieben)
            auffrischen();
        return;
    }
    auffrischen();
}

// Turns by the field's amount, ten times as much with Shift. Any sender other than the right
// button counts as left.
void TObjektTransformPanel::SpeedButtonSSNeuDreheLClick(const QObject* Sender, bool Shift)
{
    Extended r = ZEditSSNeuDreheUm->ValueReal();
    if (Shift)
        r *= 10;
    const bool links = Sender != SpeedButtonSSNeuDreheR;
    // The label keeps a signed total, left positive and right negative. With 4.5 in the field,
    // Shift and the right button, r is 45 and the label receives -45.
    TrLabelAddieren(LabelSSNeuDrehe, TrGradEinheit, links ? r : -r, true);
    TObjektTransform t;
    t.Art = TObjektTransform::Drehen;
    // The transform gets no negative angle for a right turn but WinkelDifferenz(360, r), so for 45
    // the difference to a full circle.
    t.Winkel = links ? r : WinkelDifferenz(360, r);
    transformiere(t, 686, "Objekt/e drehen");
}

// Moves along one axis per click. Left and down are the negative directions, so X grows to the
// right and Y upwards. With 0.1 in the field, Shift and the down button, d becomes -0.1 and then
// -1, and goes to DY and the Y label only.
void TObjektTransformPanel::SpeedButtonSSNeuVerschiebeLClick(const QObject* Sender, bool Shift)
{
    Extended d = ZEditSSNeuVerschiebeXY->ValueReal();
    if (Sender == SpeedButtonSSNeuVerschiebeL || Sender == SpeedButtonSSNeuVerschiebeU)
        d = -d;
    if (Shift)
        d *= 10;
    // Decides both the label and the component of the shift, so the two can't drift apart; up and
    // down are whatever is not left or right.
    const bool inX = Sender == SpeedButtonSSNeuVerschiebeL || Sender == SpeedButtonSSNeuVerschiebeR;
    TrLabelAddieren(inX ? LabelSSNeuVerschiebeX : LabelSSNeuVerschiebeY, TrMmEinheit, d, false);
    TObjektTransform t;
    t.Art = TObjektTransform::Verschieben;
    (inX ? t.DX : t.DY) = d;
    transformiere(t, 687, "Objekt/e verschieben");
}

void TObjektTransformPanel::SpeedButtonSSNeuSpiegelnClick(bool Shift)
{
    TObjektTransform t;
    t.Art = TObjektTransform::Spiegeln;
    // Shift switches from the X to the Y direction, as the button's hint says.
    t.InX = !Shift;
    transformiere(t, 688, "Objekt/e spiegeln");
}

// Turns the percentage into a factor through DehnungAusProzent, which also sorts out the values
// that can't be used.
void TObjektTransformPanel::SpeedButtonSSNeuDehnenClick()
{
    const TDehnung d = DehnungAusProzent(ZEditSSNeuDehnenUm->ValueReal());
    // An amount that changes nothing ends here without a message and without a call to the editor.
    if (d.Art == TDehnung::Nichts)
        return;
    // A value that gives no possible size is reported to the user, and the objects stay untouched.
    if (d.Art == TDehnung::Unmoeglich) {
        if (Fehlermeldung)
            Fehlermeldung(sprText(588, "Der angegeben Wert f\xFCr die Verkleinerung ist nicht m\xF6glich!"));
        return;
    }
    TObjektTransform t;
    t.Art = TObjektTransform::Dehnen;
    t.Faktor = d.Faktor;
    transformiere(t, 689, "Objekt/e dehnen");
}

// ---- the level whose selections are shown ----

namespace {

// Refills its items from the window's levels whenever its list opens.
class TEbenenComboBox : public QComboBox {
public:
    TEbenenComboBox(QWidget* Eltern, std::function<void()> Fuellen) : QComboBox(Eltern), fuellen_(std::move(Fuellen)) {}
    void showPopup() override
    {
        // Filling comes before the base call, because the list that opens must already hold the
        // present levels.
        fuellen_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> fuellen_;
};

} // namespace

// Creates the combo box in the shared container and fills it once, so it has entries before it is
// first opened.
TObjektEbenenWahl::TObjektEbenenWahl(TVELTOKontur& Fenster, QWidget& Behaelter) : QObject(&Behaelter), fenster_(Fenster)
{
    ComboBoxSSEbeneE = new TEbenenComboBox(&Behaelter, [this] { FuelleComboBoxSSEbeneE(); });
    ComboBoxSSEbeneE->setObjectName(QStringLiteral("ComboBoxSSEbeneE"));
    ComboBoxSSEbeneE->setToolTip(TrText("Selektionen einblenden von Ebene"));
    if (Behaelter.layout() == nullptr)
        new QVBoxLayout(&Behaelter);
    Behaelter.layout()->addWidget(ComboBoxSSEbeneE);
    // The index read from the still empty box is -1 and is restored after filling, so the box
    // starts with no entry chosen.
    FuelleComboBoxSSEbeneE();
    // activated comes only from a choice by the user, also when the same entry is picked again.
    // Refilling or setting the index by program therefore never changes the drawing.
    connect(ComboBoxSSEbeneE, &QComboBox::activated, this, [this] { ComboBoxSSEbeneEChange(); });
}

// Entry 0 is "Keine", entry 1 is "Alle", and level i stands at index i + 1; without a job only the
// first two remain. ComboBoxSSEbeneEChange relies on this layout.
void TObjektEbenenWahl::FuelleComboBoxSSEbeneE()
{
    const int ebenen = fenster_.Auftrag ? static_cast<int>(fenster_.Auftrag->EbenenList.size()) : 0;
    const QString keine = components::GetSprachText(&fenster_, 379, TrText("Keine"));
    const QString alle = components::GetSprachText(&fenster_, 380, TrText("Alle"));
    // Clearing and adding entries moves the current index; listeners must not see these
    // intermediate states.
    const QSignalBlocker sperre(ComboBoxSSEbeneE);
    // With the number of levels unchanged, say 3 levels and 5 entries, only the two words can
    // differ after a change of language. The level entries are bare numbers, and the choice is not
    // disturbed.
    if (ComboBoxSSEbeneE->count() == ebenen + 2) {
        ComboBoxSSEbeneE->setItemText(0, keine);
        ComboBoxSSEbeneE->setItemText(1, alle);
        return;
    }
    const int gewaehlt = ComboBoxSSEbeneE->currentIndex();
    ComboBoxSSEbeneE->clear();
    ComboBoxSSEbeneE->addItem(keine);
    ComboBoxSSEbeneE->addItem(alle);
    for (int i = 1; i <= ebenen; ++i)
        ComboBoxSSEbeneE->addItem(QString::number(i));
    // The choice is kept by index. If 5 levels shrink to 3, the chosen level 5 at index 6 no
    // longer fits the 5 entries and the box shows none; level 2 at index 3 stays chosen.
    ComboBoxSSEbeneE->setCurrentIndex(gewaehlt < ComboBoxSSEbeneE->count() ? gewaehlt : -1);
}

// Shows the selections of the chosen level in the drawing. Does nothing without a job or drawing,
// or while the view's CNCBildAktiv is set.
void TObjektEbenenWahl::ComboBoxSSEbeneEChange()
{
    TKonturAuftrag* a = fenster_.Auftrag;
    if (a == nullptr || a->Zeichnung == nullptr || fenster_.ZeichenAnsicht().CNCBildAktiv)
        return;
    try {
        const int wahl = ComboBoxSSEbeneE->currentIndex();
        // Also covers -1, the box without a choice, which is treated like "Keine": level -1 is set
        // and the drawing is detached from the levels.
        if (wahl <= 0) {
            a->SetzeImage1SelektionVonEbene(-1, false);
            a->Zeichnung->Ebenen = nullptr;
        } else if (wahl == 1) {
            // "Alle" passes level 0 together with true. The current selection of that level is
            // cleared first, and a missing level is tolerated.
            if (TEbeneData* e = a->Fenster.Ebene(0))
                e->AktSelektion = -1;
            a->SetzeImage1SelektionVonEbene(0, true);
        } else {
            // Levels are counted from 1 in the box and from 0 in the job: entry "1" is index 2 and
            // gives k = 0.
            const int k = wahl - 2;
            if (TEbeneData* e = a->Fenster.Ebene(k))
                e->AktSelektion = -1;
            a->SetzeImage1SelektionVonEbene(k, false);
        }
        TKonturZeichenAnsicht& ansicht = fenster_.ZeichenAnsicht();
        // The view has to learn that its elements changed before it draws again.
        ansicht.ElementeGeaendert(ansicht.Zeichnung());
        ansicht.DrawDXFImage(false);
    } catch (...) {
        // The drawing keeps what it showed.
        platform::AusnahmeBerichten("TObjektEbenenWahl.ComboBoxSSEbeneEChange");
    }
}

// ---- the Konfig settings that act on every selection ----

TKonfigSelektionsAenderung::TKonfigSelektionsAenderung(TVELTOKontur& Fenster) : QObject(&Fenster), fenster_(Fenster)
{
    setObjectName(QStringLiteral("KonfigSelektionsAenderung"));
    // Only Yes counts as consent; Cancel or closing the message leaves everything as it is. The
    // question is a replaceable function, and an empty one is treated as a refusal.
    Frage = [](const QString& Text) {
        return shell::MessageDlg(Text, shell::mtWarning, QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes;
    };
    for (const char* name : {"ZEditBEinAbX", "ZEditBEinAbY", "ZEditBEinAbR", "ZEditBEinAbREngMM", "ZEditBEinHelix",
                             "ZEditBWinkelBogenEinAus"}) {
        auto* feld = qobject_cast<QLineEdit*>(fenster_.ControlVon(QString::fromLatin1(name)));
        // A field the window doesn't have is passed over, and the others are still connected.
        if (feld == nullptr)
            continue;
        // Only what the user types counts. The settings take a field's value when it is left; the
        // rebuild needs the typed value at once.
        connect(feld, &QLineEdit::textEdited, this, [this, feld, name] {
            // A change while the cursor is elsewhere neither stores the value nor starts a
            // rebuild.
            if (!feld->hasFocus())
                return;
            fenster_.Einstellungen().SetWertText(name, platform::qStringZuCp1252(feld->text()));
            ZEditBEinAbRChange();
        });
    }
    // clicked and not toggled, so setting the check mark by program does not raise the question.
    if (auto* box = qobject_cast<QAbstractButton*>(fenster_.ControlVon(QStringLiteral("CheckBoxG41G42AlsG40"))))
        connect(box, &QAbstractButton::clicked, this, [this] { CheckBoxG41G42AlsG40Click(); });
}

// Recomputes the CNC entry lists of every selection on every level from the current settings. The
// typed value must have been stored before this call, as the connected lambda does. Empty places
// in the level and selection lists are skipped.
void TKonfigSelektionsAenderung::ZEditBEinAbRChange()
{
    TKonturAuftrag* a = fenster_.Auftrag;
    if (a == nullptr)
        return;
    try {
        toolpath::TWerkzeugbahnUmgebung& u = fenster_.WerkzeugbahnUmgebung();
        for (auto& ebene : a->EbenenList) {
            if (!ebene)
                continue;
            for (auto& s : ebene->Selektionen)
                if (s)
                    toolpath::ErstelleSelektionEntryListCNC(u, *ebene, *s);
        }
        // One redraw after all lists, not one per selection, since this runs on each keystroke.
        fenster_.ZeichenAnsicht().DrawDXFImage(false);
    } catch (...) {
        // The lists stay as they were; each keystroke runs this again, so a lasting failure is
        // reported once.
        platform::AusnahmeEinmalBerichten("TKonfigSelektionsAenderung.ZEditBEinAbRChange");
    }
}

// Offers to carry the new state of the box over to all existing selections. It asks only when the
// box has the focus and there are selections to change.
void TKonfigSelektionsAenderung::CheckBoxG41G42AlsG40Click()
{
    auto* box = qobject_cast<QAbstractButton*>(fenster_.ControlVon(QStringLiteral("CheckBoxG41G42AlsG40")));
    TKonturAuftrag* a = fenster_.Auftrag;
    if (box == nullptr || !box->hasFocus() || a == nullptr || !a->SindSelektionenVorhanden())
        return;
    const QString frage = components::GetSprachText(
        &fenster_, 781, TrText("M\xF6" "chten Sie die \"als G40\" \xC4" "nderung f\xFCr alle vorhandenen Selektionen setzen?"));
    // After a refusal neither the selections nor the job's parameter change.
    if (!Frage || !Frage(frage))
        return;
    // The click has already switched the box, so this is the new state.
    const bool an = box->isChecked();
    for (auto& ebene : a->EbenenList) {
        if (!ebene)
            continue;
        for (auto& s : ebene->Selektionen)
            if (s)
                s->AlsG40 = an ? 1 : 0;
    }
    // The job's own parameter and the window's display follow the selections, so all three agree
    // afterwards.
    a->Parameter.CheckBoxSelG41G42AlsG40 = an;
    AlsG40Zeigen(fenster_, an);
}

// The returned pointers are not to be deleted by the caller: the panel and the level box belong to
// PanelSSNeuVerschDrehen, the Konfig part to Fenster. The panel is made before the level choice,
// which places the combo box after it in the shared layout.
TObjektTransformTeile ObjektTransformeEinsetzen(TVELTOKontur& Fenster, IObjektEditor& Editor,
                                                QWidget& PanelSSNeuVerschDrehen)
{
    TObjektTransformTeile t;
    t.Panel = new TObjektTransformPanel(Editor, PanelSSNeuVerschDrehen, &Fenster,
                                        &Fenster.FeldRinge().Ring(TFeldRingArt::Transformieren));
    // Replaces the application beep with the window's service; while the window has no
    // FensterDienste, there is no sound. The lambda holds Fenster by reference, so the window must
    // outlive the panel's use of it.
    t.Panel->Signalton = [&Fenster] {
        if (Fenster.FensterDienste)
            Fenster.FensterDienste->Signalton();
    };
    t.EbenenWahl = new TObjektEbenenWahl(Fenster, PanelSSNeuVerschDrehen);
    t.Konfig = new TKonfigSelektionsAenderung(Fenster);
    return t;
}

} // namespace veltocam::contour

/*
 * Builds a dialog with nine pages of contour functions and shows one of them per opening, the one
 * named by AktGroupBox. The caller sets Kontur and the page's inputs first. showEvent then
 * prepares the page and runs its first calculation, where it has one. Most inputs made by the user
 * go through a handler that collects the fields into a value struct, passes it to a free geometry
 * function or a helper object, previews the result in the drawing through Kontur and enables "Ja"
 * when there is something to take over. done() is the common exit: it stops the timers and lets
 * SeiteSchliessen keep or drop the page's result, which the caller then finds in the dialog's
 * members.
 */
#include "contour/dialogs/object_tools_dialog.h"
#include "contour/dialogs/preview_colours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QButtonGroup>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "components/language.h"
#include "components/language_keep.h"
#include "components/number_field_wheel.h"
#include "components/numeric_edit.h"
#include "contour/dialogs/object_tools_settings.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "platform/error_hook.h"
#include "platform/qt_text.h"
#include "platform/ini_file.h"
#include "shell/calculator_opener.h"
#include "shell/window_registry.h"

namespace veltocam::contour {

using namespace drawing;
using components::TZEdit;

namespace {

// Marks the secondary elements of a preview: the objects after the first on the Rahmen page, the
// contours that are not the current row on the GeradenInBoegen page, and the copies of plain
// objects on the Duplizierung page. The leading element or result is drawn in FarbeRot.
constexpr std::int32_t FarbeOliv = 0x408080;

// The German literals are Windows-1252 bytes written as hex escapes. Some of them are split, as in
// "\xFC" "bernehmen", because a hex escape in C++ takes every hex digit that follows: without the
// split the b would be read as part of the character code. Keep the split wherever the next letter
// is a to f.
QString Text(const char* Cp1252)
{
    return platform::cp1252ZuQString(Cp1252);
}

// Text number N of the dialog in the active language, German given in Windows-1252.
QString SprText(const QObject* Dlg, int N, const char* Cp1252)
{
    return components::GetSprachText(Dlg, N, Text(Cp1252));
}

// ListenZeile composes its row from Windows-1252 strings, so the translated text is converted back
// to that code page here. ListenZeileText converts the finished row to a QString again.
std::string SprText1252(const QObject* Dlg, int N, const char* Cp1252)
{
    return platform::qStringZuCp1252(SprText(Dlg, N, Cp1252));
}

QString ListenZeileText(const QObject* Dlg, const nc::TGeradenInBoegen& G, int I)
{
    return Text(G.ListenZeile(I, SprText1252(Dlg, 6, "Geraden"), SprText1252(Dlg, 7, "B\xF6gen"),
                              SprText1252(Dlg, 8, "Nicht m\xF6glich"))
                    .c_str());
}

// The caption of a form row, named "Titel<Name of the row's control>" for the language texts.
QLabel* Titel(QWidget* Eltern, const char* Name, const char* Beschriftung)
{
    auto* l = new QLabel(Text(Beschriftung), Eltern);
    l->setObjectName(QStringLiteral("Titel") + QString::fromLatin1(Name));
    return l;
}

// A label of its own line, named for the language texts.
QLabel* Zeile(QWidget* Eltern, QFormLayout* Form, const char* Name, const char* Beschriftung)
{
    auto* l = new QLabel(Text(Beschriftung), Eltern);
    l->setObjectName(QString::fromLatin1(Name));
    Form->addRow(l);
    return l;
}

// Creates a number field with its caption row. Decimals, sign rule and unit are set before the
// start value, so that the value meets a fully configured field. The message box for checking
// values is switched off, and the pages judge the input themselves by enabling or disabling "Ja".
TZEdit* NeueZahl(QWidget* Eltern, QFormLayout* Form, const char* Name, const char* Beschriftung, double Wert,
                 int Stellen, bool Negativ, const char* Einheit = " mm")
{
    auto* e = new TZEdit(Eltern);
    e->setObjectName(QString::fromLatin1(Name));
    e->SetValueStellenOnExit(Stellen);
    e->ValueNegativEnabled = Negativ;
    e->CheckValueMessageBox = false;
    e->SetEinheitMask(Text(Einheit));
    e->SetValueReal(Wert);
    Form->addRow(Titel(Eltern, Name, Beschriftung), e);
    return e;
}

// T needs a constructor taking a caption and a parent, as QCheckBox and QRadioButton have. The
// parent matters for radio buttons: Qt makes those with the same parent exclude each other, so a
// second independent choice on a page needs a parent of its own, as the corner kinds have.
template <class T>
T* NeuesElement(QWidget* Eltern, QFormLayout* Form, const char* Name, const char* Beschriftung)
{
    auto* w = new T(Text(Beschriftung), Eltern);
    w->setObjectName(QString::fromLatin1(Name));
    Form->addRow(w);
    return w;
}

// A counter row: the caption goes into the left column and the returned label holds just the
// number, so updating it never touches the translated caption.
QLabel* NeuesLabel(QWidget* Eltern, QFormLayout* Form, const char* Name, const char* Beschriftung)
{
    auto* l = new QLabel(QStringLiteral("0"), Eltern);
    l->setObjectName(QString::fromLatin1(Name));
    Form->addRow(Titel(Eltern, Name, Beschriftung), l);
    return l;
}

// The range has to come before the value, because QSpinBox clamps setValue to its current range,
// which starts as 0 to 99. A start value of 150 set first would become 99.
QSpinBox* NeueDrehzahl(QWidget* Eltern, QFormLayout* Form, const char* Name, const char* Beschriftung, int Min,
                       int Max, int Wert)
{
    auto* s = new QSpinBox(Eltern);
    s->setObjectName(QString::fromLatin1(Name));
    s->setRange(Min, Max);
    s->setValue(Wert);
    Form->addRow(Titel(Eltern, Name, Beschriftung), s);
    return s;
}

// The geometry functions calculate in Extended while the field delivers its value as double, so
// the pages read their number fields through this one conversion.
Extended Wert(const TZEdit* E)
{
    return static_cast<Extended>(E->ValueReal());
}

} // namespace

// All nine pages are created at once and stacked in Seiten_, above the tip and the buttons;
// showEvent later leaves one visible. The two language calls stand at the end, when every control
// exists and has the object name its translation is looked up by. A control added after them would
// miss the translation made at creation.
TObjektWerkzeugeDlg::TObjektWerkzeugeDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ObjektWerkzeugeDlg"));
    setWindowTitle(Text("Funktionen Dialog"));
    auto* haupt = new QVBoxLayout(this);
    Seiten_ = new QVBoxLayout;
    haupt->addLayout(Seiten_);
    BaueMitte();
    BaueBohr();
    BaueRahmen();
    BaueEcken();
    BaueDuplizierung();
    BaueNEck();
    BaueEllipse();
    BaueGeradenInBoegen();
    BaueKonturSchliessen();

    auto* tipp = new QLabel(Text("Tipp: Grafik Positionieren mit Maus Scrollrad und Taste Shift oder Strg"), this);
    tipp->setObjectName(QStringLiteral("LabelTipp"));
    haupt->addWidget(tipp);
    auto* knoepfe = new QHBoxLayout;
    // QPushButtons in a QDialog are auto-default, so Enter would press whichever has the focus or
    // comes next. Switching that off leaves Enter with BitBtnJa, which is made the default button
    // below. The buttons created on the pages do the same.
    const auto knopf = [&](const char* Name, const char* Beschriftung, const char* Hinweis) {
        auto* b = new QPushButton(Text(Beschriftung), this);
        b->setObjectName(QString::fromLatin1(Name));
        b->setToolTip(Text(Hinweis));
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        return b;
    };
    BitBtnJa = knopf("BitBtnJa", "&Ja", "\xFC" "bernehmen und Fenster schlie\xDF" "en");
    BitBtnJa->setDefault(true);
    BitBtnNein = knopf("BitBtnNein", "&Nein", "nicht \xFC" "bernehmen und Fenster schlie\xDF" "en");
    BitBtnAbbrechen = knopf("BitBtnAbbrechen", "&Abbrechen", "Ohne Aktion Fenster schlie\xDF" "en");
    BitBtnTaschenRechner = knopf("BitBtnTaschenRechner", "", "Taschenrechner \xF6" "ffnen");
    BitBtnTaschenRechner->setText(QStringLiteral("="));
    BitBtnIniSichern = knopf("BitBtnIniSichern", "", "Ausgabe Parameter als Standard sichern");
    BitBtnIniSichern->setText(QStringLiteral("S"));
    // Hidden from the start, as just the Mitte and Bohr pages have defaults to store; showEvent
    // shows it for those two.
    BitBtnIniSichern->hide();
    haupt->addLayout(knoepfe);

    // A click on "Ja" closes the dialog 100 ms later through this timer and not directly. Since
    // done() stops the timer, a click on "Abbrechen" within that time wins and the pending OK is
    // dropped.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    TimerEingabe = new QTimer(this);
    TimerEingabe->setObjectName(QStringLiteral("TimerEingabe"));
    TimerEingabe->setSingleShot(true);
    TimerEingabe->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { done(objekt_werkzeuge_ergebnis::OK); });
    // The page is checked again when the timer fires, because BerechneRahmen clears marks in the
    // drawing and switches "Ja" by its own result, which would disturb another page.
    connect(TimerEingabe, &QTimer::timeout, this, [this] {
        if (AktGroupBox == ObjektWerkzeugSeite::Rahmen)
            BerechneRahmen();
    });
    connect(BitBtnJa, &QPushButton::clicked, this, [this] { Timer1->start(); });
    // "Nein" and "Abbrechen" differ in the result code the caller receives. SeiteSchliessen treats
    // both as not OK and drops the page's result in the same way.
    connect(BitBtnNein, &QPushButton::clicked, this, [this] { done(objekt_werkzeuge_ergebnis::Nein); });
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, [this] { done(objekt_werkzeuge_ergebnis::Abbrechen); });
    connect(BitBtnIniSichern, &QPushButton::clicked, this, [this] { BitBtnIniSichernClick(); });
    connect(BitBtnTaschenRechner, &QPushButton::clicked, this, [] { shell::TaschenrechnerOeffnen(); });
    components::SpracheBeibehalten(this);
    components::SpracheBeimErzeugen(this);
}

// Only the message of the dialog's own creation translates it; a later switch leaves a kept
// dialog in the language it was made in.
bool TObjektWerkzeugeDlg::event(QEvent* e)
{
    // Every language message counts as handled, also one that is not acted on, so it does not
    // reach QDialog::event.
    if (const auto* s = components::SprachUmschaltenEvent::aus(e)) {
        if (s->WParam() == components::SprachWParamErzeugt)
            components::SprachUmschaltenVorbereiten(this, *s);
        return true;
    }
    return QDialog::event(e);
}

// The search starts at the innermost child under the pointer and climbs through its parents,
// because the widget hit may be an inner part of a spin box or combo box. The wheel works on the
// drawing when the pointer is over a label, a button or the bare dialog. If the contour window
// declines the turn, or there is none, it gets Qt's normal treatment.
void TObjektWerkzeugeDlg::wheelEvent(QWheelEvent* e)
{
    // A number field or combo box that leaves the turn (one without the focus, or a numeric
    // edit field, which never takes it) ends it here, so that a turn over a field never moves
    // the drawing behind the dialog.
    for (QWidget* w = childAt(e->position().toPoint()); w != nullptr && w != this; w = w->parentWidget())
        if (components::IstZahlenfeld(w) || components::IstAuswahlfeld(w)) {
            e->accept();
            return;
        }
    if (Kontur != nullptr && Kontur->MausRad(e))
        e->accept();
    else
        QDialog::wheelEvent(e);
}

TObjektWerkzeugeDlg::~TObjektWerkzeugeDlg() = default;

// Gives nullptr for a page that was not built, which includes ObjektWerkzeugSeite::Keine, so
// callers have to check the result.
QGroupBox* TObjektWerkzeugeDlg::Seite(ObjektWerkzeugSeite S) const
{
    for (const auto& [seite, box] : Gruppen_) {
        if (seite == S)
            return box;
    }
    return nullptr;
}

// --- Line and drilling between two objects ------------------------------------------------

void TObjektWerkzeugeDlg::BaueMitte()
{
    // Recalculation hangs on textEdited and clicked, which Qt sends for user actions but not for
    // setText or setChecked. Code that fills this page, such as WerkzeugDialogMitteIniLesen,
    // therefore starts no calculation and has to leave that to showEvent or call BerechneMitte
    // itself.
    auto* g = new QGroupBox(Text(" Gerade durch/zwischen zwei Objekten erstellen "), this);
    g->setObjectName(QStringLiteral("GroupBoxMitte"));
    auto* f = new QFormLayout(g);
    ZEditVerlaengernStart = NeueZahl(g, f, "ZEditVerlaengernStart", "Verl\xE4ngern Start", 1, 3, true);
    ZEditVerlaengernEnde = NeueZahl(g, f, "ZEditVerlaengernEnde", "Verl\xE4ngern Ende", 1, 3, true);
    RadioButtonDurchBeideObjekte = NeuesElement<QRadioButton>(g, f, "RadioButtonDurchBeideObjekte", "Durch beide Objekte");
    RadioButtonDurchBeideObjekte->setChecked(true);
    RadioButtonZwischenBeidenObjekten =
        NeuesElement<QRadioButton>(g, f, "RadioButtonZwischenBeidenObjekten", "Zwischen beiden Objekten");
    CheckBoxUm180drehen = NeuesElement<QCheckBox>(g, f, "CheckBoxUm180drehen", "Um 180\xB0 drehen");
    CheckBoxAlsBogen = NeuesElement<QCheckBox>(g, f, "CheckBoxAlsBogen", "Als Bogen erstellen");
    CheckBoxAlsBogen->setToolTip(Text("Gerade als Bogen ausf\xFChren"));
    ZEditBogenDurchm = NeueZahl(g, f, "ZEditBogenDurchm", "Durchmesser", 0, 3, false);
    CheckBoxUForm = NeuesElement<QCheckBox>(g, f, "CheckBoxUForm", "Als UForm erstellen");
    CheckBoxUForm->setToolTip(Text("Als UForm erstellen (Offset Beide)"));
    ZEditOffsetB = NeueZahl(g, f, "ZEditOffsetB", "Offset Beide", 0, 3, true);
    ZEditOffsetS = NeueZahl(g, f, "ZEditOffsetS", "Offset Start", 0, 3, true);
    ZEditOffsetE = NeueZahl(g, f, "ZEditOffsetE", "Offset Ende", 0, 3, true);
    ZEditStufenL = NeueZahl(g, f, "ZEditStufenL", "Stufenl\xE4nge", 0, 3, false);
    for (TZEdit* e : {ZEditVerlaengernStart, ZEditVerlaengernEnde, ZEditBogenDurchm, ZEditOffsetB, ZEditOffsetS,
                      ZEditOffsetE, ZEditStufenL})
        connect(e, &QLineEdit::textEdited, this, [this] { BerechneMitte(); });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RadioButtonDurchBeideObjekte,
                                                                      RadioButtonZwischenBeidenObjekten,
                                                                      CheckBoxUm180drehen, CheckBoxAlsBogen, CheckBoxUForm})
        connect(b, &QAbstractButton::clicked, this, [this] { BerechneMitte(); });
    Gruppen_.emplace_back(ObjektWerkzeugSeite::Mitte, g);
    Seiten_->addWidget(g);
}

// Takes a snapshot of the page, used for the calculation as well as for reading and storing the
// defaults. The step length is always passed on, but the contour window decides through
// StufenAktiv whether steps are in force; without a window they are off.
TMitteEingaben TObjektWerkzeugeDlg::MitteEingaben() const
{
    TMitteEingaben w;
    w.VerlaengernStart = Wert(ZEditVerlaengernStart);
    w.VerlaengernEnde = Wert(ZEditVerlaengernEnde);
    w.Zwischen = RadioButtonZwischenBeidenObjekten->isChecked();
    w.Um180 = CheckBoxUm180drehen->isChecked();
    w.AlsBogen = CheckBoxAlsBogen->isChecked();
    w.BogenDurchmesser = Wert(ZEditBogenDurchm);
    w.UForm = CheckBoxUForm->isChecked();
    w.OffsetBeide = Wert(ZEditOffsetB);
    w.OffsetStart = Wert(ZEditOffsetS);
    w.OffsetEnde = Wert(ZEditOffsetE);
    w.Stufen = Kontur && Kontur->StufenAktiv();
    w.StufenLaenge = Wert(ZEditStufenL);
    return w;
}

// Needs the window and both picked objects, otherwise the last result stays as it is. The
// qualified contour::BerechneMitte reaches the free function, since the plain name would find this
// method. The new list is complete before it replaces the old one, and on OK it stays in
// MitteListe for the caller.
void TObjektWerkzeugeDlg::BerechneMitte()
{
    if (!Kontur || !Entity1 || !Entity2)
        return;
    MitteListe = std::make_unique<TEntityListe>(contour::BerechneMitte(*Entity1, *Entity2, MitteEingaben(),
                                                                        WerkzeugDurchmesser));
    Kontur->LoescheMarkierung();
    ZeichneListe(*MitteListe, FarbeRot);
}

// Maus is also the answer when no button is checked. The two pick points come from the members the
// caller filled, not from fields of the page.
TBohrEingaben TObjektWerkzeugeDlg::BohrEingaben() const
{
    TBohrEingaben w;
    w.Modus = RadioButtonBohrDurch->isChecked()       ? BohrModus::Durch
              : RadioButtonBohrZwischen->isChecked() ? BohrModus::Zwischen
                                                      : BohrModus::Maus;
    w.Offset = Wert(ZEditBohrOff);
    w.Pick1X = SelektPunkt1X;
    w.Pick1Y = SelektPunkt1Y;
    w.Pick2X = SelektPunkt2X;
    w.Pick2Y = SelektPunkt2Y;
    return w;
}

void TObjektWerkzeugeDlg::BaueBohr()
{
    auto* g = new QGroupBox(Text(" Bohrung durch/zwischen zwei Objekten erstellen "), this);
    g->setObjectName(QStringLiteral("GroupBoxBohr"));
    auto* f = new QFormLayout(g);
    ZEditBohrX = NeueZahl(g, f, "ZEditBohrX", "Mittelpunkt X", 0, 3, true);
    ZEditBohrY = NeueZahl(g, f, "ZEditBohrY", "Mittelpunkt Y", 0, 3, true);
    RadioButtonBohrMaus = NeuesElement<QRadioButton>(g, f, "RadioButtonBohrMaus", "Selektionspunkte Maus");
    RadioButtonBohrMaus->setChecked(true);
    RadioButtonBohrDurch = NeuesElement<QRadioButton>(g, f, "RadioButtonBohrDurch", "Durch beide Objekte");
    RadioButtonBohrZwischen = NeuesElement<QRadioButton>(g, f, "RadioButtonBohrZwischen", "Zwischen beiden Objekten");
    ZEditBohrOff = NeueZahl(g, f, "ZEditBohrOff", "Offset von Objekt 1", 0, 3, true);
    // Typed centre coordinates count; values the page writes do not recompute.
    connect(ZEditBohrX, &QLineEdit::textEdited, this, [this] { BerechneBohr(true); });
    connect(ZEditBohrY, &QLineEdit::textEdited, this, [this] { BerechneBohr(true); });
    connect(ZEditBohrOff, &QLineEdit::textEdited, this, [this] { BerechneBohr(); });
    for (QRadioButton* b : {RadioButtonBohrMaus, RadioButtonBohrDurch, RadioButtonBohrZwischen})
        connect(b, &QAbstractButton::clicked, this, [this] { BerechneBohr(); });
    Gruppen_.emplace_back(ObjektWerkzeugSeite::Bohr, g);
    Seiten_->addWidget(g);
}

// The fields show the centre relative to the window's zero point, while EntityBohrung holds
// drawing coordinates. With a zero point of X 100, a calculated centre at 130 is shown as 30, and
// typing 35 moves the drilling to 135. VonEingabe marks typed coordinates: they are taken as they
// stand and the fields are not rewritten under the user's cursor.
void TObjektWerkzeugeDlg::BerechneBohr(bool VonEingabe)
{
    if (!Kontur || !Entity1 || !Entity2)
        return;
    const TBohrErgebnis r = contour::BerechneBohr(*Entity1, *Entity2, BohrEingaben(), WerkzeugDurchmesser);
    if (VonEingabe) {
        SetzeBohrung(EntityBohrung, Wert(ZEditBohrX) + Kontur->NullpunktX(), Wert(ZEditBohrY) + Kontur->NullpunktY(),
                     WerkzeugDurchmesser);
    } else {
        // Choosing another mode or editing the offset comes through here and overwrites a centre
        // typed before.
        SetzeBohrung(EntityBohrung, r.MX, r.MY, WerkzeugDurchmesser);
        ZEditBohrX->SetValueReal(static_cast<double>(r.MX - Kontur->NullpunktX()));
        ZEditBohrY->SetValueReal(static_cast<double>(r.MY - Kontur->NullpunktY()));
    }
    Kontur->LoescheMarkierung();
    Kontur->ZeigeVorschau({EntityBohrung.get()}, FarbeRot);
    Kontur->ZeichnungGeaendert();
}

// --- Selections from objects --------------------------------------------------------------

void TObjektWerkzeugeDlg::BaueRahmen()
{
    auto* g = new QGroupBox(Text(" Selektion/en aus Objekten erstellen "), this);
    g->setObjectName(QStringLiteral("GroupBoxRahmen"));
    auto* f = new QFormLayout(g);
    ZEditKreisDurchmVon = NeueZahl(g, f, "ZEditKreisDurchmVon", "Durchm.  von", 0, 2, false);
    ZEditKreisDurchmBis = NeueZahl(g, f, "ZEditKreisDurchmBis", "bis", 10000, 2, false);
    ZEditBogenDurchmVon = NeueZahl(g, f, "ZEditBogenDurchmVon", "Durchm.  von", 0, 2, false);
    ZEditBogenDurchmBis = NeueZahl(g, f, "ZEditBogenDurchmBis", "bis", 10000, 2, false);
    CheckBoxKreiseV = NeuesElement<QCheckBox>(g, f, "CheckBoxKreiseV", "Kreise");
    CheckBoxGeradeV = NeuesElement<QCheckBox>(g, f, "CheckBoxGeradeV", "Geraden");
    CheckBoxBogenV = NeuesElement<QCheckBox>(g, f, "CheckBoxBogenV", "B\xF6gen");
    CheckBoxPunkteV = NeuesElement<QCheckBox>(g, f, "CheckBoxPunkteV", "Punkte");
    // The position in this list is what counts: BerechneRahmen passes currentIndex() on as the
    // sorting code. Entries may be translated but must not be reordered, and a new one needs its
    // counterpart in the free BerechneRahmen. Index 1, "Links oben", is the start choice.
    ListBoxSortieren = new QComboBox(g);
    ListBoxSortieren->setObjectName(QStringLiteral("ListBoxSortieren"));
    for (const char* e : {"Nicht Sortieren", "Links oben", "Rechts oben", "Links unten", "Rechts unten", "Mitte oben",
                          "Mitte unten", "Mitte links", "Mitte rechts", "Zentrum"})
        ListBoxSortieren->addItem(Text(e));
    ListBoxSortieren->setCurrentIndex(1);
    f->addRow(Titel(g, "ListBoxSortieren", "Objekte Sortieren (Startpunkt)"), ListBoxSortieren);
    CheckBoxAblauflinieZeichnen = NeuesElement<QCheckBox>(g, f, "CheckBoxAblauflinieZeichnen", "Ablauflinie Zeichnen");
    LabelGefundeneObjekte = NeuesLabel(g, f, "LabelGefundeneObjekte", "Gefundene Objekte:");
    LabelAktivierteObjekte = NeuesLabel(g, f, "LabelAktivierteObjekte", "Aktivierte Objekte:");
    LabelKreiseCount = NeuesLabel(g, f, "LabelKreiseCount", "Kreise");
    LabelBogenCount = NeuesLabel(g, f, "LabelBogenCount", "B\xF6gen");
    LabelGeradenCount = NeuesLabel(g, f, "LabelGeradenCount", "Geraden");
    LabelPunkteCount = NeuesLabel(g, f, "LabelPunkteCount", "Punkte");
    for (QCheckBox* c : {CheckBoxKreiseV, CheckBoxGeradeV, CheckBoxBogenV, CheckBoxPunkteV, CheckBoxAblauflinieZeichnen}) {
        c->setChecked(true);
        connect(c, &QAbstractButton::clicked, this, [this] { BerechneRahmen(); });
    }
    // activated is sent when the user picks an entry, also when it is the same one again, and not
    // when code sets the index.
    connect(ListBoxSortieren, &QComboBox::activated, this, [this] { BerechneRahmen(); });
    // Typed diameters are taken once the user pauses for a second.
    for (TZEdit* e : {ZEditKreisDurchmVon, ZEditKreisDurchmBis, ZEditBogenDurchmVon, ZEditBogenDurchmBis})
        connect(e, &QLineEdit::textEdited, this, [this] { TimerEingabe->start(); });
    Gruppen_.emplace_back(ObjektWerkzeugSeite::Rahmen, g);
    Seiten_->addWidget(g);
}

// The result is emptied before anything else, so without a contour window the caller finds no
// objects and not those of an earlier run. RahmenAuswahl holds pointers to the objects and no
// copies, so they must outlive it.
void TObjektWerkzeugeDlg::BerechneRahmen()
{
    RahmenAuswahl.clear();
    if (!Kontur)
        return;
    TRahmenFilter f;
    f.KreisDurchmVon = Wert(ZEditKreisDurchmVon);
    f.KreisDurchmBis = Wert(ZEditKreisDurchmBis);
    f.BogenDurchmVon = Wert(ZEditBogenDurchmVon);
    f.BogenDurchmBis = Wert(ZEditBogenDurchmBis);
    f.Kreise = CheckBoxKreiseV->isChecked();
    f.Geraden = CheckBoxGeradeV->isChecked();
    f.Boegen = CheckBoxBogenV->isChecked();
    f.Punkte = CheckBoxPunkteV->isChecked();
    f.Sortierung = ListBoxSortieren->currentIndex();
    const TRahmenErgebnis r = contour::BerechneRahmen(RahmenListe, f, RahmenBefehlstyp);
    RahmenAuswahl = r.Auswahl;
    Kontur->LoescheMarkierung();
    LabelGefundeneObjekte->setText(QString::number(r.Gefunden));
    LabelAktivierteObjekte->setText(QString::number(RahmenAuswahl.size()));
    LabelKreiseCount->setText(QString::number(r.Kreise));
    LabelBogenCount->setText(QString::number(r.Boegen));
    LabelGeradenCount->setText(QString::number(r.Geraden));
    LabelPunkteCount->setText(QString::number(r.Punkte));
    // The first object of the sorted choice is drawn red and the rest olive, so the start point is
    // visible. With three objects chosen, one is red and two are olive; with a single one the
    // second call is skipped. An empty choice draws nothing and disables "Ja".
    if (!RahmenAuswahl.empty()) {
        Kontur->ZeigeVorschau({RahmenAuswahl.front()}, FarbeRot);
        std::vector<const TIntDxfEntity*> weitere(RahmenAuswahl.begin() + 1, RahmenAuswahl.end());
        if (!weitere.empty())
            Kontur->ZeigeVorschau(weitere, FarbeOliv);
    }
    BitBtnJa->setEnabled(!RahmenAuswahl.empty());
    Kontur->ZeichnungGeaendert();
}

// --- Corners ------------------------------------------------------------------------------

void TObjektWerkzeugeDlg::BaueEcken()
{
    auto* g = new QGroupBox(Text(" Ecken Freir\xE4umen/Verrunden "), this);
    g->setObjectName(QStringLiteral("GroupBoxEcken"));
    auto* f = new QFormLayout(g);
    ZEditEckenD = NeueZahl(g, f, "ZEditEckenD", "Ecken Durchmesser", 0, 2, false);
    Zeile(g, f, "LabelEckenRichtung", "Ecken Richtung");
    RadioButtonEcken1 = NeuesElement<QRadioButton>(g, f, "RadioButtonEcken1", "");
    RadioButtonEcken2 = NeuesElement<QRadioButton>(g, f, "RadioButtonEcken2", "");
    RadioButtonEcken3 = NeuesElement<QRadioButton>(g, f, "RadioButtonEcken3", "");
    // The kinds get a group box of their own as parent, so that Qt's automatic exclusion among
    // siblings keeps them apart from the directions, whose parent is the page.
    auto* art = new QGroupBox(Text("Eckenart"), g);
    art->setObjectName(QStringLiteral("GroupBoxEckenArt"));
    auto* fa = new QFormLayout(art);
    RadioButtonEArtHalb = NeuesElement<QRadioButton>(art, fa, "RadioButtonEArtHalb", "Halbkreis");
    RadioButtonEArtHalb->setChecked(true);
    RadioButtonEArtViertel = NeuesElement<QRadioButton>(art, fa, "RadioButtonEArtViertel", "Viertelkreis");
    RadioButtonEArtVerrunden = NeuesElement<QRadioButton>(art, fa, "RadioButtonEArtVerrunden", "Verrunden");
    f->addRow(art);
    Zeile(g, f, "Label2", "M\xF6" "chten Sie diese Ecke (siehe roter Kreis) Freir\xE4umen / Verrunden");
    // The three directions are one exclusive group apart from the kind.
    auto* richtungen = new QButtonGroup(g);
    // Exclusion is switched off in the group and on the buttons because the page must be able to
    // leave no direction checked. Qt refuses to uncheck the checked button of an exclusive group,
    // so PruefeEckenRadius could not clear a direction that has become impossible. The click
    // handler does the exclusion by hand.
    richtungen->setExclusive(false);
    for (QRadioButton* r : {RadioButtonEcken1, RadioButtonEcken2, RadioButtonEcken3}) {
        r->setAutoExclusive(false);
        richtungen->addButton(r);
        connect(r, &QAbstractButton::clicked, this, [this, r] {
            // Setting the clicked button as well matters: without exclusion a click on the checked
            // direction switches it off, and this loop switches it on again.
            for (QRadioButton* o : {RadioButtonEcken1, RadioButtonEcken2, RadioButtonEcken3})
                o->setChecked(o == r);
            VorschauEcken();
        });
    }
    connect(RadioButtonEArtHalb, &QAbstractButton::clicked, this, [this] { VorschauEcken(); });
    connect(RadioButtonEArtViertel, &QAbstractButton::clicked, this, [this] { VorschauEcken(); });
    // Rounding starts from the second direction, provided the current diameter allows it. If it
    // does not, no direction is checked and VorschauEcken passes 0.
    connect(RadioButtonEArtVerrunden, &QAbstractButton::clicked, this, [this] {
        RadioButtonEcken1->setChecked(false);
        RadioButtonEcken2->setChecked(RadioButtonEcken2->isEnabled());
        RadioButtonEcken3->setChecked(false);
        VorschauEcken();
    });
    connect(ZEditEckenD, &QLineEdit::textEdited, this, [this] { PruefeEckenRadius(); });
    Gruppen_.emplace_back(ObjektWerkzeugSeite::Ecken, g);
    Seiten_->addWidget(g);
}

// Runs when the page opens and on each edit of the diameter. It asks for each of the three
// directions whether the corner can be worked with that diameter, locks the impossible ones and
// then renews the preview. Without two objects it does nothing.
void TObjektWerkzeugeDlg::PruefeEckenRadius()
{
    if (!Entity1 || !Entity2)
        return;
    TEntityListe* liste = ObjekteModus ? ObjektListe : (SelectList ? SelectList->EntryListe.get() : nullptr);
    // The working object is made once per opening and reused for later diameters; SeiteSchliessen
    // ends and releases it. It works on the list of loose objects in ObjekteModus, otherwise on
    // the entries of SelectList, and gets a null list and type 0 when there is no selection.
    if (!Ecke)
        Ecke = std::make_unique<TEckenBearbeitung>(TEcke{liste, Entity1, Entity2, EinfuegeIndex, ObjekteModus,
                                                         ObjekteModus ? EckSeite
                                                                      : (SelectList ? SelectList->Befehlstyp : std::uint8_t(0))});
    const Extended d = Wert(ZEditEckenD);
    int n = 1;
    for (QRadioButton* r : {RadioButtonEcken1, RadioButtonEcken2, RadioButtonEcken3}) {
        QString text = r->text();
        // An earlier note is cut off before a new one may be added, otherwise it would be repeated
        // with every keystroke. The cut is made at the first opening bracket, so text 3 has to
        // begin with one in each language and the caption proper must not contain one.
        const int klammer = text.indexOf(QLatin1Char('('));
        if (klammer >= 0)
            text = text.left(klammer);
        const bool moeglich = Ecke->RichtungMoeglich(n, d);
        r->setEnabled(moeglich);
        if (!moeglich) {
            r->setChecked(false);
            text += SprText(this, 3, "(nicht m\xF6glich)");
        }
        r->setText(text);
        ++n;
    }
    VorschauEcken();
}

// Does nothing while the dialog is hidden or before PruefeEckenRadius has made Ecke.
void TObjektWerkzeugeDlg::VorschauEcken()
{
    if (!Kontur || !Ecke || !isVisible())
        return;
    // Directions count from 1, as in PruefeEckenRadius, and 0 stands for none. A checked button
    // that is disabled does not count.
    int richtung = 0;
    if (RadioButtonEcken1->isChecked() && RadioButtonEcken1->isEnabled())
        richtung = 1;
    else if (RadioButtonEcken2->isChecked() && RadioButtonEcken2->isEnabled())
        richtung = 2;
    else if (RadioButtonEcken3->isChecked() && RadioButtonEcken3->isEnabled())
        richtung = 3;
    const EckenArt art = RadioButtonEArtVerrunden->isChecked() ? EckenArt::Verrunden
                         : RadioButtonEArtViertel->isChecked() ? EckenArt::Viertelkreis
                                                               : EckenArt::Halbkreis;
    // Vorschau reports whether this combination gives a result, and "Ja" follows it. Ecke was
    // handed the selection's own list, so the selection is recalculated afterwards, before the
    // redraw.
    BitBtnJa->setEnabled(Ecke->Vorschau(Wert(ZEditEckenD), richtung, art));
    Kontur->LoescheVorschau();
    if (!ObjekteModus && SelectList)
        Kontur->SelektionNeuBerechnen(*SelectList);
    Kontur->ZeichnungGeaendert();
}

// --- Duplication --------------------------------------------------------------------------

void TObjektWerkzeugeDlg::BaueDuplizierung()
{
    auto* g = new QGroupBox(Text(" Duplizieren "), this);
    g->setObjectName(QStringLiteral("GroupBoxDuplizierung"));
    auto* f = new QFormLayout(g);
    ZEditDuplizVeUmE = NeueZahl(g, f, "ZEditDuplizVeUmE", "Duplizierungen verschieben um ... erste", 0, 2, false);
    ZEditDuplizVeUmW = NeueZahl(g, f, "ZEditDuplizVeUmW", "weitere", 0, 2, false);
    ZEditDuplizRichtung = NeueZahl(g, f, "ZEditDuplizRichtung", "Richtung der Duplizierung", 180, 3, false, " \xB0");
    auto* zeile = new QHBoxLayout;
    const auto richtungsKnopf = [&](const char* Name, const char* Beschriftung) {
        auto* b = new QPushButton(Text(Beschriftung), g);
        b->setObjectName(QString::fromLatin1(Name));
        b->setAutoDefault(false);
        zeile->addWidget(b);
        return b;
    };
    SpeedButtonDL = richtungsKnopf("SpeedButtonDL", "Links 180\xB0");
    SpeedButtonDR = richtungsKnopf("SpeedButtonDR", "Rechts 0\xB0");
    SpeedButtonDO = richtungsKnopf("SpeedButtonDO", "Oben 90\xB0");
    SpeedButtonDU = richtungsKnopf("SpeedButtonDU", "Unten 270\xB0");
    f->addRow(zeile);
    SpinEditWDuplizAnzahlD = NeueDrehzahl(g, f, "SpinEditWDuplizAnzahlD", "Anzahl Duplizierungen", 0, 99999, 0);
    CheckBoxOriginalLoeschen = NeuesElement<QCheckBox>(g, f, "CheckBoxOriginalLoeschen", "Original Selektion l\xF6schen");
    CheckBoxOriginalLoeschen->setToolTip(
        Text("Bei Aktivierung wird die aktuelle Selektion nach der Duplizierung gel\xF6scht"));
    // Built by hand and not with NeueZahl because its caption has to be reachable as LabelBreite:
    // showEvent hides field and caption together when the width has no meaning.
    ZEditBreite = new TZEdit(g);
    ZEditBreite->setObjectName(QStringLiteral("ZEditBreite"));
    ZEditBreite->ValueNegativEnabled = false;
    ZEditBreite->CheckValueMessageBox = false;
    ZEditBreite->SetValueStellenOnExit(2);
    ZEditBreite->SetValueReal(0);
    LabelBreite = new QLabel(Text("Breite incl. Werkzeug"), g);
    LabelBreite->setObjectName(QStringLiteral("LabelBreite"));
    f->addRow(LabelBreite, ZEditBreite);
    CheckBoxGruppeSelekt = NeuesElement<QCheckBox>(g, f, "CheckBoxGruppeSelekt", "Als Selektions Gruppe Duplizieren");
    CheckBoxGruppeSelekt->setToolTip(Text("Bei Aktivierung werden die Duplizierungen + original Selektion, als eine "
                                          "Selektion erstellt und auch abgearbeitet"));
    // Stays hidden unless the caller shows it. DuplizierWerte ignores the tick while the box is
    // hidden.
    CheckBoxGruppeSelekt->hide();
    Zeile(g, f, "LabelDuplizieren", "M\xF6" "chten Sie die aktuellen Objekte/Selektion Duplizieren");
    for (QPushButton* b : {SpeedButtonDL, SpeedButtonDR, SpeedButtonDO, SpeedButtonDU})
        connect(b, &QPushButton::clicked, this, [this, b] { SpeedButtonDLClick(b); });
    for (TZEdit* e : {ZEditDuplizVeUmE, ZEditDuplizVeUmW, ZEditDuplizRichtung, ZEditBreite})
        connect(e, &QLineEdit::textEdited, this, [this, e] { SpeedButtonDLClick(e); });
    // valueChanged is also sent when code sets the number, as SpeedButtonDLClick does after the
    // width was typed. The focus check lets just the user's own changes through; without it the
    // count would at once rewrite the width being typed. The N-Eck and Ellipse pages use the same
    // check.
    connect(SpinEditWDuplizAnzahlD, &QSpinBox::valueChanged, this, [this] {
        if (SpinEditWDuplizAnzahlD->hasFocus())
            SpeedButtonDLClick(SpinEditWDuplizAnzahlD);
    });
    for (QCheckBox* c : {CheckBoxOriginalLoeschen, CheckBoxGruppeSelekt})
        connect(c, &QAbstractButton::clicked, this, [this, c] { SpeedButtonDLClick(c); });
    Gruppen_.emplace_back(ObjektWerkzeugSeite::Duplizierung, g);
    Seiten_->addWidget(g);
}

TDuplizierWerte TObjektWerkzeugeDlg::DuplizierWerte() const
{
    TDuplizierWerte w;
    w.Erste = Wert(ZEditDuplizVeUmE);
    w.Weitere = Wert(ZEditDuplizVeUmW);
    w.Richtung = Wert(ZEditDuplizRichtung);
    w.Anzahl = SpinEditWDuplizAnzahlD->value();
    w.OriginalLoeschen = CheckBoxOriginalLoeschen->isChecked();
    // isVisibleTo asks whether the box would be visible if the dialog were, so it depends on the
    // box and its page and not on whether the dialog is on the screen at the moment.
    w.Gruppe = CheckBoxGruppeSelekt->isVisibleTo(this) && CheckBoxGruppeSelekt->isChecked();
    return w;
}

// The common handler of the page. Sender tells which control changed, and thereby which other
// fields are derived from it; the changed field itself is left alone while it is being edited.
// showEvent passes nullptr, which derives nothing and just renews "Ja" and the preview.
void TObjektWerkzeugeDlg::SpeedButtonDLClick(QObject* Sender)
{
    if (Sender == SpeedButtonDL)
        ZEditDuplizRichtung->SetValueReal(180);
    else if (Sender == SpeedButtonDR)
        ZEditDuplizRichtung->SetValueReal(0);
    else if (Sender == SpeedButtonDO)
        ZEditDuplizRichtung->SetValueReal(90);
    else if (Sender == SpeedButtonDU)
        ZEditDuplizRichtung->SetValueReal(270);
    // Until the user types a further distance, it follows the first one. Typing 50 as the first
    // distance also gives 50 for the others; once 60 has been typed there, changing the first
    // distance leaves the 60 alone.
    if (Sender == ZEditDuplizVeUmW)
        WeitereGetippt_ = true;
    if (Sender == ZEditDuplizVeUmE && !WeitereGetippt_) {
        ZEditDuplizVeUmW->SetValueReal(ZEditDuplizVeUmE->ValueReal());
        // The last distance entered is remembered because a typed width may change the field for
        // the further distance. DuplizierAnzahlAusBreite gets this value as its step each time and
        // not its own previous output.
        LetzteSchrittweite = Wert(ZEditDuplizVeUmW);
    } else if (Sender == ZEditDuplizVeUmW) {
        LetzteSchrittweite = Wert(ZEditDuplizVeUmW);
    }
    // The tool diameter enters the width just for a single element; otherwise 0 is used.
    const Extended d = EinElement ? WerkzeugDurchmesser : 0;
    // Width and count determine each other, so only one way is calculated per call: count,
    // distances and the deletion of the original give the width, while a typed width gives the
    // count and the further distance. The direction has no part in either.
    if (Sender == SpinEditWDuplizAnzahlD || Sender == CheckBoxOriginalLoeschen || Sender == ZEditDuplizVeUmE ||
        Sender == ZEditDuplizVeUmW) {
        ZEditBreite->SetValueReal(static_cast<double>(DuplizierBreite(DuplizierWerte(), d)));
    } else if (Sender == ZEditBreite) {
        TDuplizierWerte w = DuplizierWerte();
        DuplizierAnzahlAusBreite(w, Wert(ZEditBreite), d, LetzteSchrittweite);
        ZEditDuplizVeUmW->SetValueReal(static_cast<double>(w.Weitere));
        SpinEditWDuplizAnzahlD->setValue(w.Anzahl);
    }
    // Read again, since the fields may have been changed above. "Ja" is judged even without a
    // contour window, which just the preview needs.
    const TDuplizierWerte w = DuplizierWerte();
    BitBtnJa->setEnabled(DuplizierEingabenVollstaendig(w));
    if (!Kontur)
        return;
    // Loose objects are copied into the list DuplizierVorschau and drawn from there; if no copies
    // result, the old preview is removed. Selections are duplicated by a helper object on the
    // level, made at the first call and kept, so that later calls go to the same one.
    if (ObjekteModus) {
        if (DuplizierVorschau) {
            if (ErstelleDuplizierungObjekte(DuplizierListe, *DuplizierVorschau, w))
                ZeichneListe(*DuplizierVorschau, FarbeOliv);
            else
                Kontur->LoescheVorschau();
        }
    } else {
        if (!DuplizierungSelektion && Ebene)
            DuplizierungSelektion = std::make_unique<TDuplizierungSelektion>(*Ebene);
        if (DuplizierungSelektion)
            DuplizierungSelektion->Vorschau(w);
    }
    Kontur->ZeichnungGeaendert();
}

// --- N-gon and ellipse --------------------------------------------------------------------

void TObjektWerkzeugeDlg::BaueNEck()
{
    auto* g = new QGroupBox(Text(" N-Eck erstellen "), this);
    g->setObjectName(QStringLiteral("GroupBoxNEck"));
    auto* f = new QFormLayout(g);
    SpinEditNEckAnzahl = NeueDrehzahl(g, f, "SpinEditNEckAnzahl", "Anzahl Ecken", 3, 99999, 4);
    ZEditNEckBreite = NeueZahl(g, f, "ZEditNEckBreite", "Seitenl\xE4nge 1", 40, 3, false);
    ZEditNEckHoehe = NeueZahl(g, f, "ZEditNEckHoehe", "Seitenl\xE4nge 2", 40, 3, false);
    RadioButtonNEckStartP = NeuesElement<QRadioButton>(g, f, "RadioButtonNEckStartP", "Startpunkt");
    RadioButtonNEckStartP->setChecked(true);
    RadioButtonNEckMittelP = NeuesElement<QRadioButton>(g, f, "RadioButtonNEckMittelP", "Mittelpunkt");
    ZEditNEckStartX = NeueZahl(g, f, "ZEditNEckStartX", "X", 0, 3, true);
    ZEditNEckStartY = NeueZahl(g, f, "ZEditNEckStartY", "Y", 0, 3, true);
    ZEditNEckStartW = NeueZahl(g, f, "ZEditNEckStartW", "Start Winkel", 0, 3, false, " \xB0");
    auto* pfeile = new QHBoxLayout;
    // Buttons and fields are captured by value because the lambda runs long after this function
    // has returned. SetValueReal does not count as typing, so the handler is called explicitly
    // after the step.
    auto* hoch = new QPushButton(QStringLiteral("+"), g);
    auto* runter = new QPushButton(QStringLiteral("-"), g);
    hoch->setObjectName(QStringLiteral("UpDownNEckHoch"));
    runter->setObjectName(QStringLiteral("UpDownNEckRunter"));
    for (QPushButton* b : {hoch, runter}) {
        b->setToolTip(Text("Start Winkel um 90 \xB0 erh\xF6hen oder erniedrigen"));
        b->setAutoDefault(false);
        pfeile->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b, hoch] {
            ZEditNEckStartW->setFocus();
            ZEditNEckStartW->SetValueReal(static_cast<double>(NEckWinkelSchritt(Wert(ZEditNEckStartW), b == hoch)));
            ZEditNEckBreiteChange(ZEditNEckStartW);
        });
    }
    f->addRow(pfeile);
    ZEditNEckRRadius = NeueZahl(g, f, "ZEditNEckRRadius", "Ecken Runden Radius", 0, 3, false);
    CheckBoxNEckLinksrum = NeuesElement<QCheckBox>(g, f, "CheckBoxNEckLinksrum", "Linksrum");
    CheckBoxNEckLinksrum->setChecked(true);
    for (TZEdit* e : {ZEditNEckBreite, ZEditNEckHoehe, ZEditNEckStartX, ZEditNEckStartY, ZEditNEckStartW, ZEditNEckRRadius})
        connect(e, &QLineEdit::textEdited, this, [this, e] { ZEditNEckBreiteChange(e); });
    connect(SpinEditNEckAnzahl, &QSpinBox::valueChanged, this, [this] {
        if (SpinEditNEckAnzahl->hasFocus())
            ZEditNEckBreiteChange(SpinEditNEckAnzahl);
    });
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{RadioButtonNEckStartP, RadioButtonNEckMittelP, CheckBoxNEckLinksrum})
        connect(b, &QAbstractButton::clicked, this, [this, b] { ZEditNEckBreiteChange(b); });
    Gruppen_.emplace_back(ObjektWerkzeugSeite::NEck, g);
    Seiten_->addWidget(g);
}

// Recalculates the polygon after a change; Sender decides which field is adjusted first, and
// nullptr, as passed by showEvent, adjusts none.
void TObjektWerkzeugeDlg::ZEditNEckBreiteChange(QObject* Sender)
{
    const int n = SpinEditNEckAnzahl->value();
    // Side 1 carries side 2 along, but with four corners side 2 is free, which allows rectangles.
    // For 60 by 30, type 60 in side 1, which sets both, and then 30 in side 2. With six corners
    // the 30 would go back to side 1, because the sides are kept equal.
    if (Sender == ZEditNEckBreite)
        ZEditNEckHoehe->SetValueReal(ZEditNEckBreite->ValueReal());
    else if (Sender == ZEditNEckHoehe && n != 4)
        ZEditNEckBreite->SetValueReal(ZEditNEckHoehe->ValueReal());
    else if (Sender == CheckBoxNEckLinksrum && n > 0)
        ZEditNEckStartW->SetValueReal(static_cast<double>(
            NEckStartWinkelNachRichtungswechsel(Wert(ZEditNEckStartW), n, CheckBoxNEckLinksrum->isChecked())));
    if (!Kontur)
        return;
    // The fields are relative to the zero point and the polygon is built in drawing coordinates:
    // 10 typed with a zero point of 100 gives 110.
    const Extended x = Wert(ZEditNEckStartX) + Kontur->NullpunktX();
    const Extended y = Wert(ZEditNEckStartY) + Kontur->NullpunktY();
    TNEckEingaben e;
    e.Anzahl = n;
    e.Seite1 = Wert(ZEditNEckBreite);
    e.Seite2 = Wert(ZEditNEckHoehe);
    e.Mittelpunkt = RadioButtonNEckMittelP->isChecked();
    e.X = x;
    e.Y = y;
    e.StartWinkel = Wert(ZEditNEckStartW);
    e.Radius = Wert(ZEditNEckRRadius);
    e.Linksrum = CheckBoxNEckLinksrum->isChecked();
    // With a target list and outside ObjekteModus the polygon goes straight into that list and
    // takes over the values meant for it. Marke is made non-negative when the list already had
    // entries before the dialog opened. The change is made to a copy, so ZielListenWerte stays as
    // the caller set it for the next call.
    const bool frei = !ObjekteModus && ZielListe;
    TKonturLinienWerte werte = ZielListenWerte;
    if (frei && ZielListeSicherung_ && !ZielListeSicherung_->empty())
        werte.Marke = std::abs(werte.Marke);
    TEntityListe neu = ErstelleNEck(e, frei ? &werte : nullptr);
    if (!neu.empty()) {
        // In the first case the live list is rebuilt from the backup of showEvent plus the new
        // polygon, so successive previews do not pile up. In the second the polygon stays in
        // NEckListe and is drawn as a preview. NEckListe is cleared in the first case so that the
        // caller finds the result in one place.
        if (frei && ZielListeSicherung_) {
            FuegeInZielListeEin(*ZielListe, *ZielListeSicherung_, EinfuegeIndex, std::move(neu));
            NEckListe.reset();
            if (SelectList)
                Kontur->SelektionNeuBerechnen(*SelectList);
        } else {
            NEckListe = std::make_unique<TEntityListe>(std::move(neu));
            ZeichneListe(*NEckListe, FarbeRot);
        }
        Kontur->LoescheMarkierung();
        BitBtnJa->setEnabled(true);
    }
    // The circle marks the point entered, be it start point or centre, and is also renewed when no
    // polygon could be made.
    Kontur->ZeigeRotenKreis(x, y, 4, false);
    Kontur->ZeichnungGeaendert();
}

void TObjektWerkzeugeDlg::BaueEllipse()
{
    auto* g = new QGroupBox(Text(" Ellipse erstellen "), this);
    g->setObjectName(QStringLiteral("GroupBoxEllipse"));
    auto* f = new QFormLayout(g);
    ZEditEllipseHauptachse = NeueZahl(g, f, "ZEditEllipseHauptachse", "Hauptachse L\xE4nge", 40, 2, false);
    ZEditEllipseNebenachse = NeueZahl(g, f, "ZEditEllipseNebenachse", "Nebenachse H\xF6he", 20, 2, false);
    RadioButtonEllipseStartP = NeuesElement<QRadioButton>(g, f, "RadioButtonEllipseStartP", "Startpunkt");
    RadioButtonEllipseStartP->setChecked(true);
    RadioButtonEllipseMittelP = NeuesElement<QRadioButton>(g, f, "RadioButtonEllipseMittelP", "Mittelpunkt");
    ZEditEllipseStartX = NeueZahl(g, f, "ZEditEllipseStartX", "X", 0, 2, true);
    ZEditEllipseStartY = NeueZahl(g, f, "ZEditEllipseStartY", "Y", 0, 2, true);
    ZEditEllipseStartW = NeueZahl(g, f, "ZEditEllipseStartW", "Start Winkel", 0, 2, true, " \xB0");
    ZEditEllipseEndeW = NeueZahl(g, f, "ZEditEllipseEndeW", "Ende Winkel", 360, 2, true, " \xB0");
    ZEditEllipseDrehung = NeueZahl(g, f, "ZEditEllipseDrehung", "Drehung Hauptachse Winkel", 0, 2, true, " \xB0");
    ZEditEllipseMinSehnenhoehe =
        NeueZahl(g, f, "ZEditEllipseMinSehnenhoehe", "Minimale Kr\xFCmmung je Element", 0.05, 2, false);
    SpinEditEllipseMaxElemente = NeueDrehzahl(g, f, "SpinEditEllipseMaxElemente", "Maximale Anzahl Elemente", 1, 99999, 50);
    CheckBoxEllipseTypBogen = NeuesElement<QCheckBox>(g, f, "CheckBoxEllipseTypBogen", "Bogen");
    CheckBoxEllipseTypBogen->setChecked(true);
    CheckBoxEllipseLinksrum = NeuesElement<QCheckBox>(g, f, "CheckBoxEllipseLinksrum", "Linksrum");
    CheckBoxEllipseLinksrum->setChecked(true);
    LabelEllipseAnzahlElemente = new QLabel(SprText(this, 4, "Anzahl Elemente = "), g);
    LabelEllipseAnzahlElemente->setObjectName(QStringLiteral("LabelEllipseAnzahlElemente"));
    f->addRow(LabelEllipseAnzahlElemente);
    // Adds a plus and minus pair for one angle field. Ende selects the step rule of the end angle;
    // the rotation uses that of the start angle. The helper itself captures by reference, but the
    // click handler has to copy what it uses, as these locals are gone when a button is pressed.
    const auto pfeile = [&](TZEdit* Feld, bool Ende) {
        auto* zeile = new QHBoxLayout;
        auto* hoch = new QPushButton(QStringLiteral("+"), g);
        auto* runter = new QPushButton(QStringLiteral("-"), g);
        for (QPushButton* b : {hoch, runter}) {
            b->setAutoDefault(false);
            zeile->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, b, hoch, Feld, Ende] {
                Feld->setFocus();
                const Extended w = Ende ? EllipseEndeWinkelSchritt(Wert(Feld), b == hoch)
                                        : EllipseStartWinkelSchritt(Wert(Feld), b == hoch);
                Feld->SetValueReal(static_cast<double>(w));
                ZEditEllipseHauptachseChange();
            });
        }
        f->addRow(zeile);
    };
    pfeile(ZEditEllipseStartW, false);
    pfeile(ZEditEllipseEndeW, true);
    pfeile(ZEditEllipseDrehung, false);
    for (TZEdit* e : {ZEditEllipseHauptachse, ZEditEllipseNebenachse, ZEditEllipseStartX, ZEditEllipseStartY,
                      ZEditEllipseStartW, ZEditEllipseEndeW, ZEditEllipseDrehung, ZEditEllipseMinSehnenhoehe})
        connect(e, &QLineEdit::textEdited, this, [this] { ZEditEllipseHauptachseChange(); });
    connect(SpinEditEllipseMaxElemente, &QSpinBox::valueChanged, this, [this] {
        if (SpinEditEllipseMaxElemente->hasFocus())
            ZEditEllipseHauptachseChange();
    });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RadioButtonEllipseStartP, RadioButtonEllipseMittelP,
                                                                      CheckBoxEllipseTypBogen, CheckBoxEllipseLinksrum})
        connect(b, &QAbstractButton::clicked, this, [this] { ZEditEllipseHauptachseChange(); });
    Gruppen_.emplace_back(ObjektWerkzeugSeite::Ellipse, g);
    Seiten_->addWidget(g);
}

// Reads all fields and rebuilds the ellipse from nothing on each change. The list is newly created
// for every call, so elements of an earlier attempt cannot mix with the new ones.
void TObjektWerkzeugeDlg::ZEditEllipseHauptachseChange()
{
    if (!Kontur)
        return;
    TEllipseEingaben e;
    e.Hauptachse = Wert(ZEditEllipseHauptachse);
    e.Nebenachse = Wert(ZEditEllipseNebenachse);
    e.Mittelpunkt = RadioButtonEllipseMittelP->isChecked();
    // As on the N-Eck page, the point is entered relative to the zero point and shifted into
    // drawing coordinates here.
    e.X = Wert(ZEditEllipseStartX) + Kontur->NullpunktX();
    e.Y = Wert(ZEditEllipseStartY) + Kontur->NullpunktY();
    e.StartWinkel = Wert(ZEditEllipseStartW);
    e.EndeWinkel = Wert(ZEditEllipseEndeW);
    e.Drehung = Wert(ZEditEllipseDrehung);
    e.MinSehnenhoehe = Wert(ZEditEllipseMinSehnenhoehe);
    e.MaxElemente = SpinEditEllipseMaxElemente->value();
    e.Bogen = CheckBoxEllipseTypBogen->isChecked();
    e.Linksrum = CheckBoxEllipseLinksrum->isChecked();
    EllipseListe = std::make_unique<TEntityListe>();
    const bool ok = ErstelleEllipse(e, *EllipseListe);
    // "Ja" follows the success of this attempt; the element count in the label is written for a
    // successful one. On OK the caller finds the elements in EllipseListe.
    BitBtnJa->setEnabled(ok);
    if (ok) {
        LabelEllipseAnzahlElemente->setText(SprText(this, 4, "Anzahl Elemente = ") + QString::number(EllipseListe->size()));
        ZeichneListe(*EllipseListe, FarbeRot);
        Kontur->LoescheMarkierung();
    }
    Kontur->ZeigeRotenKreis(e.X, e.Y, 4, false);
    Kontur->ZeichnungGeaendert();
}

// --- Lines to arcs ------------------------------------------------------------------------

void TObjektWerkzeugeDlg::BaueGeradenInBoegen()
{
    auto* g = new QGroupBox(Text(" Geraden in B\xF6gen umwandeln "), this);
    g->setObjectName(QStringLiteral("GroupBoxGeradenInBoegen"));
    auto* f = new QFormLayout(g);
    ZEditMaxGeradenLaenge = NeueZahl(g, f, "ZEditMaxGeradenLaenge", "Maximale Geraden L\xE4nge",
                                     static_cast<double>(nc::GeradenMaxLaengeStandard), 2, false);
    ZEditMinKruemmungBogen = NeueZahl(g, f, "ZEditMinKruemmungBogen", "Minimale Kr\xFCmmung je Bogen",
                                      static_cast<double>(nc::GeradenMinKruemmungStandard), 2, false);
    ZEditMaxGeradenWinkel = NeueZahl(g, f, "ZEditMaxGeradenWinkel", "Maximaler Geraden Winkel",
                                     static_cast<double>(nc::GeradenMaxWinkelStandard), 2, true, " \xB0");
    ButtonKonturenSuchen = new QPushButton(Text("Konturen Suchen"), g);
    ButtonKonturenSuchen->setObjectName(QStringLiteral("ButtonKonturenSuchen"));
    f->addRow(ButtonKonturenSuchen);
    ListBoxGefundeneKonturen = new QListWidget(g);
    ListBoxGefundeneKonturen->setObjectName(QStringLiteral("ListBoxGefundeneKonturen"));
    f->addRow(Titel(g, "ListBoxGefundeneKonturen", "Gefundene Konturen"), ListBoxGefundeneKonturen);
    ButtonUmwandeln = new QPushButton(Text("Umwandeln"), g);
    ButtonUmwandeln->setObjectName(QStringLiteral("ButtonUmwandeln"));
    ButtonUmwandelnAlle = new QPushButton(Text("Alle"), g);
    ButtonUmwandelnAlle->setObjectName(QStringLiteral("ButtonUmwandelnAlle"));
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(ButtonUmwandeln);
    zeile->addWidget(ButtonUmwandelnAlle);
    f->addRow(zeile);
    for (QPushButton* b : {ButtonKonturenSuchen, ButtonUmwandeln, ButtonUmwandelnAlle})
        b->setAutoDefault(false);
    // Converting needs contours that have been found, so both buttons wait for a row of the result
    // list to become current.
    ButtonUmwandeln->setEnabled(false);
    ButtonUmwandelnAlle->setEnabled(false);
    CheckBoxEckenUeberlappung = NeuesElement<QCheckBox>(g, f, "CheckBoxEckenUeberlappung", "Ecken \xDC" "berlappung");
    LabelOZuvor = NeuesLabel(g, f, "LabelOZuvor", "Objekte zuvor:");
    LabelOAktuell = NeuesLabel(g, f, "LabelOAktuell", "Objekte aktuell:");
    connect(ButtonKonturenSuchen, &QPushButton::clicked, this, [this] { ButtonKonturenSuchenClick(); });
    connect(ButtonUmwandeln, &QPushButton::clicked, this, [this] { ButtonUmwandelnClick(false); });
    connect(ButtonUmwandelnAlle, &QPushButton::clicked, this, [this] { ButtonUmwandelnClick(true); });
    // This signal also comes when code changes the row. The setCurrentRow(0) after a search
    // therefore enables the buttons and draws the contours without a click by the user.
    connect(ListBoxGefundeneKonturen, &QListWidget::currentRowChanged, this, [this] {
        ButtonUmwandeln->setEnabled(true);
        ButtonUmwandelnAlle->setEnabled(true);
        ZeichneGeradenInBoegen();
    });
    Gruppen_.emplace_back(ObjektWerkzeugSeite::GeradenInBoegen, g);
    Seiten_->addWidget(g);
}

// A new search replaces the found contours, so "Ja" and both conversion buttons are locked first.
// The rows are added in the order of GefundeneGeraden, and the row number later serves as the
// index for converting and drawing, so the list box must not be sorted.
void TObjektWerkzeugeDlg::ButtonKonturenSuchenClick()
{
    BitBtnJa->setEnabled(false);
    ButtonUmwandeln->setEnabled(false);
    ButtonUmwandelnAlle->setEnabled(false);
    GeradenInBoegen.QuellListe = QuellListe;
    GeradenInBoegen.KonturenSuchen(Wert(ZEditMaxGeradenWinkel), Wert(ZEditMaxGeradenLaenge));
    ListBoxGefundeneKonturen->clear();
    for (int i = 0; i < static_cast<int>(GeradenInBoegen.GefundeneGeraden.size()); ++i)
        ListBoxGefundeneKonturen->addItem(ListenZeileText(this, GeradenInBoegen, i));
    LabelOZuvor->setText(QString::number(GeradenInBoegen.AnzahlZuvor()));
    if (ListBoxGefundeneKonturen->count() > 0) {
        ListBoxGefundeneKonturen->setFocus();
        ListBoxGefundeneKonturen->setCurrentRow(0);
    }
    // Needed as well when nothing was found, since then no row becomes current to trigger the
    // drawing and the former marks would stay.
    ZeichneGeradenInBoegen();
}

// Index -1 stands for all contours, otherwise the current row is converted. Without a current row
// a single conversion has no target and ends early. Each call reads the overlap and the minimum
// curvature afresh, so a contour can be converted again with other settings.
void TObjektWerkzeugeDlg::ButtonUmwandelnClick(bool Alle)
{
    const int zeile = ListBoxGefundeneKonturen->currentRow();
    if (!Alle && zeile < 0)
        return;
    const int index = Alle ? -1 : zeile;
    GeradenInBoegen.Umwandeln(index, CheckBoxEckenUeberlappung->isChecked(), Wert(ZEditMinKruemmungBogen));
    for (int i = 0; i < ListBoxGefundeneKonturen->count(); ++i) {
        if (Alle || i == zeile)
            ListBoxGefundeneKonturen->item(i)->setText(ListenZeileText(this, GeradenInBoegen, i));
    }
    const auto& u = GeradenInBoegen.Umgewandelt;
    // One converted contour is enough for "Ja". Entries 0, 1, 0 enable it; only the value 1 counts
    // as converted.
    BitBtnJa->setEnabled(std::any_of(u.begin(), u.end(), [](int x) { return x == 1; }));
    ZeichneGeradenInBoegen();
}

// Draws the converted arcs of each contour, those of the current row in red and the others in
// olive. With no current row, index -1 matches none and everything is olive. The red ones are
// handed over last.
void TObjektWerkzeugeDlg::ZeichneGeradenInBoegen()
{
    if (!Kontur)
        return;
    Kontur->LoescheMarkierung();
    const int aktuell = ListBoxGefundeneKonturen->currentRow();
    std::vector<const TIntDxfEntity*> rot;
    std::vector<const TIntDxfEntity*> oliv;
    for (int i = 0; i < static_cast<int>(GeradenInBoegen.UmgewandelteBoegen.size()); ++i) {
        for (const auto& e : GeradenInBoegen.UmgewandelteBoegen[static_cast<std::size_t>(i)])
            (i == aktuell ? rot : oliv).push_back(e.get());
    }
    Kontur->ZeigeVorschau(oliv, FarbeOliv);
    Kontur->ZeigeVorschau(rot, FarbeRot);
    LabelOAktuell->setText(QString::number(GeradenInBoegen.AnzahlAktuell()));
    Kontur->ZeichnungGeaendert();
}

// --- Closing open joints ------------------------------------------------------------------

void TObjektWerkzeugeDlg::BaueKonturSchliessen()
{
    auto* g = new QGroupBox(Text(" Selektion/en offene Stellen schlie\xDF" "en "), this);
    g->setObjectName(QStringLiteral("GroupBoxKonturSchliesen"));
    auto* f = new QFormLayout(g);
    auto* frage = new QLabel(Text("M\xF6" "chten Sie die aktuellen Objekte/Selektion schlie\xDF" "en?"), g);
    frage->setObjectName(QStringLiteral("Label58"));
    frage->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    f->addRow(frage);
    CheckBoxBogenStart = NeuesElement<QCheckBox>(g, f, "CheckBoxBogenStart", "Bogen");
    CheckBoxBogenStartDrehen = NeuesElement<QCheckBox>(g, f, "CheckBoxBogenStartDrehen", "<=>");
    ZEditBogenStartD = NeueZahl(g, f, "ZEditBogenStartD", "Durchmesser", 12, 2, false);
    ZEditWinkelStartBogen = NeueZahl(g, f, "ZEditWinkelStartBogen", "Winkel", 0, 2, false, " \xB0");
    CheckBoxGeradeMitte = NeuesElement<QCheckBox>(g, f, "CheckBoxGeradeMitte", "Gerade");
    CheckBoxGeradeMitte->setChecked(true);
    CheckBoxBogenEnde = NeuesElement<QCheckBox>(g, f, "CheckBoxBogenEnde", "Bogen");
    CheckBoxBogenEndeDrehen = NeuesElement<QCheckBox>(g, f, "CheckBoxBogenEndeDrehen", "<=>");
    ZEditBogenEndeD = NeueZahl(g, f, "ZEditBogenEndeD", "Durchmesser", 12, 2, false);
    ZEditWinkelEndeBogen = NeueZahl(g, f, "ZEditWinkelEndeBogen", "Winkel", 0, 2, false, " \xB0");
    // A tick can add or remove whole pieces, so the old preview is cleared before the rebuild.
    // Typed diameters and angles go directly to the rebuild.
    for (QCheckBox* c : {CheckBoxBogenStart, CheckBoxBogenStartDrehen, CheckBoxGeradeMitte, CheckBoxBogenEnde,
                         CheckBoxBogenEndeDrehen})
        connect(c, &QAbstractButton::clicked, this, [this] {
            if (Kontur)
                Kontur->LoescheVorschau();
            ErstelleKonturSchliessen();
        });
    for (TZEdit* e : {ZEditBogenStartD, ZEditWinkelStartBogen, ZEditBogenEndeD, ZEditWinkelEndeBogen})
        connect(e, &QLineEdit::textEdited, this, [this] { ErstelleKonturSchliessen(); });
    Gruppen_.emplace_back(ObjektWerkzeugSeite::KonturSchliessen, g);
    Seiten_->addWidget(g);
}

// Needs the window, the helper object Schliessen and the selection, all set by the caller.
// Schliessen reports whether the chosen pieces can be made and "Ja" follows it; the selection is
// then recalculated before the redraw.
void TObjektWerkzeugeDlg::ErstelleKonturSchliessen()
{
    if (!Kontur || !Schliessen || !SelectList)
        return;
    TSchliessenEingaben w;
    w.BogenStart = CheckBoxBogenStart->isChecked();
    w.BogenStartDrehen = CheckBoxBogenStartDrehen->isChecked();
    w.BogenStartD = Wert(ZEditBogenStartD);
    w.WinkelStart = Wert(ZEditWinkelStartBogen);
    w.Gerade = CheckBoxGeradeMitte->isChecked();
    w.BogenEnde = CheckBoxBogenEnde->isChecked();
    w.BogenEndeDrehen = CheckBoxBogenEndeDrehen->isChecked();
    w.BogenEndeD = Wert(ZEditBogenEndeD);
    w.WinkelEnde = Wert(ZEditWinkelEndeBogen);
    BitBtnJa->setEnabled(Schliessen->Vorschau(w, StartObjekt));
    Kontur->SelektionNeuBerechnen(*SelectList);
    Kontur->ZeichnungGeaendert();
}

// --- Frame --------------------------------------------------------------------------------

void TObjektWerkzeugeDlg::ZeichneListe(const TEntityListe& Liste, std::int32_t Farbe)
{
    if (!Kontur)
        return;
    std::vector<const TIntDxfEntity*> e;
    for (const auto& x : Liste)
        e.push_back(x.get());
    Kontur->ZeigeVorschau(e, Farbe);
    Kontur->ZeichnungGeaendert();
}

// Starts the page chosen in AktGroupBox. The page, its objects and lists have to be set before the
// dialog is shown, as the first calculation runs from here.
void TObjektWerkzeugeDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Starting the page again then would reset the focus and, on the N-Eck page, back up
    // a list that already contains the preview.
    if (e->spontaneous())
        return;
    using S = ObjektWerkzeugSeite;
    for (const auto& [seite, box] : Gruppen_)
        box->setVisible(seite == AktGroupBox);
    const S s = AktGroupBox;
    if (s == S::Keine)
        return;
    const bool erstellen = s == S::Mitte || s == S::Bohr || s == S::Rahmen || s == S::NEck || s == S::Ellipse ||
                           s == S::GeradenInBoegen;
    if (erstellen)
        BitBtnJa->setText(SprText(this, 2, "&Erstellen"));
    if (s == S::Ecken || s == S::GeradenInBoegen || s == S::KonturSchliessen)
        BitBtnAbbrechen->setText(SprText(this, 1, "&Beenden"));
    BitBtnNein->setVisible(s == S::Ecken || s == S::KonturSchliessen);
    BitBtnIniSichern->setVisible(s == S::Mitte || s == S::Bohr);
    // This start state has to be set before the switch, since the page's first calculation below
    // may change it. Ecken and Duplizierung are not listed because their calculation sets the
    // button anyway.
    if (s == S::Mitte || s == S::Bohr)
        BitBtnJa->setEnabled(true);
    else if (s == S::Rahmen || s == S::NEck || s == S::Ellipse || s == S::GeradenInBoegen || s == S::KonturSchliessen)
        BitBtnJa->setEnabled(false);

    switch (s) {
    case S::Mitte:
        ZEditStufenL->setVisible(Kontur && Kontur->StufenAktiv());
        // The window's step length is taken only while the field is still 0, so a length entered
        // earlier survives another opening.
        if (Kontur && Kontur->StufenAktiv() && Wert(ZEditStufenL) == 0)
            ZEditStufenL->SetValueReal(static_cast<double>(Kontur->StufenLaenge()));
        ZEditVerlaengernStart->setFocus();
        BerechneMitte();
        break;
    case S::Bohr:
        ZEditBohrOff->setFocus();
        BerechneBohr();
        break;
    case S::Rahmen:
        ZEditKreisDurchmVon->setFocus();
        BerechneRahmen();
        break;
    case S::Ecken:
        ZEditEckenD->setFocus();
        PruefeEckenRadius();
        break;
    case S::Duplizierung:
        BitBtnNein->hide();
        ZEditDuplizVeUmE->setFocus();
        // Without a tool diameter there is no width including the tool, so the width row is hidden
        // and SpeedButtonDLClick calculates with 0.
        if (WerkzeugDurchmesser == 0)
            EinElement = false;
        ZEditBreite->setVisible(EinElement);
        LabelBreite->setVisible(EinElement);
        // If the first distance is already filled in, the focus goes on to the further distance,
        // which is the next one to enter.
        if (EinElement && Wert(ZEditDuplizVeUmE) != 0)
            ZEditDuplizVeUmW->setFocus();
        SpeedButtonDLClick(nullptr);
        break;
    case S::NEck:
        // The backup must be taken before the first calculation, because that already inserts the
        // polygon into ZielListe. SeiteSchliessen restores the list from it unless the dialog ends
        // with OK.
        if (ZielListe)
            ZielListeSicherung_ = KopiereEntityListe(ZielListe);
        ZEditNEckBreite->setFocus();
        ZEditNEckBreiteChange(nullptr);
        break;
    case S::Ellipse:
        ZEditEllipseHauptachse->setFocus();
        ZEditEllipseHauptachseChange();
        break;
    case S::GeradenInBoegen:
        ZEditMaxGeradenLaenge->setFocus();
        // Just the source objects are shown at first; the search waits for its button.
        if (QuellListe)
            ZeichneListe(*QuellListe, 0x008000);
        break;
    case S::KonturSchliessen:
        // The angles are written before ErstelleKonturSchliessen reads them, so the first preview
        // uses the angles of the open joint and not those of an earlier opening.
        if (Schliessen) {
            ZEditWinkelStartBogen->SetValueReal(static_cast<double>(Schliessen->WinkelStart()));
            ZEditWinkelEndeBogen->SetValueReal(static_cast<double>(Schliessen->WinkelEnde()));
        }
        ZEditBogenStartD->setFocus();
        ErstelleKonturSchliessen();
        break;
    default:
        break;
    }
    // The pages differ in height, so the dialog is fitted to the one now visible.
    adjustSize();
}

// Esc and the close button of the window end up here in Qt. Mapping them to Abbrechen gives the
// caller the dialog's own code in place of Qt's rejected one.
void TObjektWerkzeugeDlg::reject()
{
    done(objekt_werkzeuge_ergebnis::Abbrechen);
}

// The timers are stopped first, so that neither a delayed OK nor a delayed calculation hits a
// closed dialog. The page is finished before QDialog::done, so the members are settled when the
// caller gets the result.
void TObjektWerkzeugeDlg::done(int Ergebnis)
{
    Timer1->stop();
    TimerEingabe->stop();
    try {
        SeiteSchliessen(Ergebnis);
    } catch (...) {
        // The dialog closes anyway.
        platform::AusnahmeBerichten("TObjektWerkzeugeDlg.done");
    }
    QDialog::done(Ergebnis);
}

// Ends the page. With OK the result stays in its member for the caller, with any other code it is
// dropped or undone. Rahmen and Duplizierung have no case here: their members are left as they
// are, and the caller has to go by the result code.
void TObjektWerkzeugeDlg::SeiteSchliessen(int Ergebnis)
{
    using S = ObjektWerkzeugSeite;
    const bool ok = Ergebnis == objekt_werkzeuge_ergebnis::OK;
    switch (AktGroupBox) {
    case S::Mitte:
        if (!ok)
            MitteListe.reset();
        break;
    case S::Bohr:
        if (!ok)
            EntityBohrung.reset();
        break;
    case S::GeradenInBoegen:
        // The result is built from the found and converted contours, so it has to come before the
        // lists are cleared below. In the other case Ordnung of the source objects is set back to
        // 0.
        if (ok && GeradenInBoegen.QuellListe)
            GeradenInBoegen.ErstelleDxfEntryListGeradenInBoegenErgebnis(false);
        else if (QuellListe) {
            for (auto& e : *QuellListe)
                e->Ordnung = 0;
        }
        GeradenInBoegen.GefundeneGeraden.clear();
        GeradenInBoegen.UmgewandelteBoegen.clear();
        GeradenInBoegen.Umgewandelt.clear();
        if (Kontur)
            Kontur->LoescheMarkierung();
        break;
    case S::KonturSchliessen:
        if (Kontur) {
            Kontur->LoescheMarkierung();
            Kontur->LoescheVorschau();
        }
        break;
    case S::NEck:
        // The content of the list is replaced, not the list itself, so pointers to ZielListe held
        // elsewhere stay valid. With OK the list keeps the polygon inserted last, and the backup
        // is released either way.
        if (ZielListeSicherung_ && ZielListe && !ok)
            *ZielListe = std::move(*KopiereEntityListe(ZielListeSicherung_.get()));
        ZielListeSicherung_.reset();
        if (!ok)
            NEckListe.reset();
        if (Kontur)
            Kontur->LoescheVorschau();
        break;
    case S::Ellipse:
        if (!ok)
            EllipseListe.reset();
        if (Kontur)
            Kontur->LoescheVorschau();
        break;
    case S::Ecken:
        // Ecke is released after taking over or discarding, so that the next opening makes a new
        // one for its own corner. The selection is recalculated in both cases, because discarding
        // changes its entries back too.
        if (Ecke) {
            if (ok)
                Ecke->Uebernehmen();
            else
                Ecke->Verwerfen();
            Ecke.reset();
            if (Kontur) {
                if (!ObjekteModus && SelectList)
                    Kontur->SelektionNeuBerechnen(*SelectList);
                Kontur->ZeichnungGeaendert();
            }
        }
        break;
    default:
        break;
    }
}

// --- Page defaults in the variant file ----------------------------------------------------

void TObjektWerkzeugeDlg::WerkzeugDialogMitteIniLesen()
{
    if (VariantenDatei.empty())
        return;
    // The current inputs are passed in as start values for the reading. The fields are written
    // after the file has been read completely, so a failure half-way does not leave a mixture of
    // old and stored values.
    TMitteEingaben w = MitteEingaben();
    try {
        const platform::IniDatei ini(VariantenDatei);
        LeseWerkzeugDialogMitte(ini, w);
    } catch (const std::exception&) {
        return; // an unreadable file leaves the page as it is
    }
    ZEditVerlaengernStart->SetValueReal(static_cast<double>(w.VerlaengernStart));
    ZEditVerlaengernEnde->SetValueReal(static_cast<double>(w.VerlaengernEnde));
    ZEditOffsetB->SetValueReal(static_cast<double>(w.OffsetBeide));
    // Both buttons are set because Qt refuses to uncheck the checked button of an exclusive group.
    // If "Durch" is checked and "Zwischen" is stored, the first line has no effect and the second
    // one switches over.
    RadioButtonDurchBeideObjekte->setChecked(!w.Zwischen);
    RadioButtonZwischenBeidenObjekten->setChecked(w.Zwischen);
    CheckBoxUm180drehen->setChecked(w.Um180);
    CheckBoxUForm->setChecked(w.UForm);
    CheckBoxAlsBogen->setChecked(w.AlsBogen);
}

void TObjektWerkzeugeDlg::WerkzeugDialogBohrIniLesen()
{
    if (VariantenDatei.empty())
        return;
    // Works like the Mitte page: the picked points and the current mode go in as start values, and
    // the page is changed only after a successful read. The centre is not restored; BerechneBohr
    // calculates it when the page is shown.
    TBohrEingaben w = BohrEingaben();
    try {
        const platform::IniDatei ini(VariantenDatei);
        LeseWerkzeugDialogBohr(ini, w);
    } catch (const std::exception&) {
        return; // an unreadable file leaves the page as it is
    }
    ZEditBohrOff->SetValueReal(static_cast<double>(w.Offset));
    RadioButtonBohrMaus->setChecked(w.Modus == BohrModus::Maus);
    RadioButtonBohrDurch->setChecked(w.Modus == BohrModus::Durch);
    RadioButtonBohrZwischen->setChecked(w.Modus == BohrModus::Zwischen);
}

// Stores the inputs of the visible page as defaults in the variant file. AdminRechteOK is asked
// last, so the window is not troubled for it when there is no file to write to.
void TObjektWerkzeugeDlg::BitBtnIniSichernClick()
{
    ZEditVerlaengernStart->setFocus();
    ZEditVerlaengernStart->FormatValue();
    if (VariantenDatei.empty() || !Kontur || !Kontur->AdminRechteOK())
        return;
    platform::IniDatei ini(VariantenDatei);
    if (AktGroupBox == ObjektWerkzeugSeite::Mitte)
        SchreibeWerkzeugDialogMitte(ini, MitteEingaben());
    else if (AktGroupBox == ObjektWerkzeugSeite::Bohr)
        SchreibeWerkzeugDialogBohr(ini, BohrEingaben());
    // The Schreibe functions fill the ini object, and this call puts it into the file, so it has
    // to come after them.
    ini.UpdateFile();
}

} // namespace veltocam::contour

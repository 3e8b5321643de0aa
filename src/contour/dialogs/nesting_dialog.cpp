#include "contour/dialogs/nesting_dialog.h"
#include "contour/dialogs/preview_colours.h"

#include "components/language.h"
#include "components/named_widget.h"
#include "components/language_keep.h"
#include "components/number_field_wheel.h"
#include "components/numeric_edit.h"
#include "contour/nesting/nesting_copies.h"
#include "platform/error_hook.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "shell/calculator_opener.h"
#include "shell/window_registry.h"
#include "toolpath/selection_memory.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace veltocam::contour {

namespace {

// Colours of the preview ($00BBGGRR).
constexpr std::int32_t FarbeRahmen = 0x000080;
constexpr std::int32_t FarbeBand = 0x808080;
constexpr std::int32_t FarbeHellMagenta = 0xFFA8FF;
constexpr std::int32_t FarbeHellerMagenta = 0xFFC6FF;
constexpr std::int32_t FarbeOrange = 0x4080FF;

using components::benannt;

// The pattern with each "%s" replaced by the next argument.
QString MitS(const QString& muster, std::initializer_list<QString> argumente)
{
    QString text;
    auto arg = argumente.begin();
    for (int i = 0; i < muster.size(); ++i) {
        if (muster[i] == QLatin1Char('%') && i + 1 < muster.size() && muster[i + 1] == QLatin1Char('s') &&
            arg != argumente.end()) {
            text += *arg++;
            ++i;
        } else {
            text += muster[i];
        }
    }
    return text;
}

QString Breite2(int wert)
{
    return QStringLiteral("%1").arg(wert, 2);
}

components::TZEdit* ZahlFeld(const char* name, const QString& einheit, bool negativ)
{
    auto* f = benannt(new components::TZEdit, name);
    f->SetValueStellenOnExit(3);
    f->SetEinheitMask(einheit);
    f->ValueNegativEnabled = negativ;
    f->setAlignment(Qt::AlignRight);
    f->setToolTip(QStringLiteral("Zahl"));
    return f;
}

// Writes a number as the field shows it: three decimals, no sign where none is allowed.
void SetzeFeld(components::TZEdit* f, double wert)
{
    f->SetValueReal(wert);
    f->FormatValue();
}

} // namespace

TNestingDlg::TNestingDlg(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("NestingDlg"));
    setWindowTitle(QStringLiteral("Nesting Dialog"));
    shell::SetzeFensterHilfe(this, NestingHilfeKontext);
    baueFenster();
    for (QListWidget* l : {ListBox1, ListBox2, ListBox3})
        l->viewport()->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(ComboBoxNullpunktNeuSetzen), static_cast<QWidget*>(SpinEditOptimierungsstufe),
                       static_cast<QWidget*>(SpinEditErgebnisvariante), static_cast<QWidget*>(SpinEditAnzahl)})
        w->installEventFilter(this);
    components::SpracheBeibehalten(this);
    components::SpracheBeimErzeugen(this);
}

bool TNestingDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::Wheel)
        return QDialog::eventFilter(o, e);
    auto* rad = static_cast<QWheelEvent*>(e);
    for (QListWidget* l : {ListBox1, ListBox2, ListBox3}) {
        if (o != l->viewport())
            continue;
        const int delta = rad->angleDelta().y() != 0 ? rad->angleDelta().y() : rad->angleDelta().x();
        if (delta == 0)
            return true;
        const bool runter = delta < 0;
        const Qt::KeyboardModifiers m = rad->modifiers();
        QScrollBar* v = l->verticalScrollBar();
        if (m & Qt::ShiftModifier) {
            QScrollBar* h = l->horizontalScrollBar();
            h->setValue(h->value() + (runter ? 1 : -1) * h->singleStep());
        } else if (m & Qt::ControlModifier) {
            v->triggerAction(runter ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        } else if (m & Qt::AltModifier) {
            v->triggerAction(runter ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
        } else {
            v->setValue(v->value() + (runter ? 3 : -3) * v->singleStep());
        }
        return true;
    }
    // A combo box or spin edit changes by the wheel only while it is the active control.
    auto* w = qobject_cast<QWidget*>(o);
    return w != nullptr && !w->hasFocus();
}

void TNestingDlg::wheelEvent(QWheelEvent* e)
{
    // A combo box or number field that leaves the turn (one without the focus, or a numeric
    // edit field, which never takes it) passes the wheel on; here it ends, so that a turn over a
    // field never moves the drawing behind the dialog.
    for (QWidget* w = childAt(e->position().toPoint()); w != nullptr && w != this; w = w->parentWidget())
        if (components::IstZahlenfeld(w) || components::IstAuswahlfeld(w)) {
            e->accept();
            return;
        }
    if (KonturFenster != nullptr && KonturFenster->MausRad(e))
        e->accept();
    else
        QDialog::wheelEvent(e);
}

TNestingDlg::~TNestingDlg()
{
    try {
        LoescheSelectListVorschau();
    } catch (...) {
        platform::AusnahmeBerichten("TNestingDlg: Vorschau freigeben");
    }
}

void TNestingDlg::baueFenster()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* haupt = new QVBoxLayout(this);
    auto* gruppe = benannt(new QGroupBox(QStringLiteral(" Nesting erstellen ")), "GroupBox1");
    haupt->addWidget(gruppe);
    auto* g = new QGridLayout(gruppe);
    int z = 0;
    auto label = [&](const char* name, const char* text) {
        return benannt(new QLabel(QString::fromUtf8(text)), name);
    };
    g->addWidget(label("Label4", "Ausgabe Rechteck"), z++, 0, 1, 4);
    ZEditNullX = ZahlFeld("ZEditNullX", QStringLiteral(" mm"), true);
    ZEditNullY = ZahlFeld("ZEditNullY", QStringLiteral(" mm"), true);
    ZEditBreite = ZahlFeld("ZEditBreite", QStringLiteral(" mm"), false);
    ZEditHoehe = ZahlFeld("ZEditHoehe", QStringLiteral(" mm"), false);
    g->addWidget(label("Label1", "Nullpunkt X"), z, 0);
    g->addWidget(ZEditNullX, z, 1);
    g->addWidget(label("Label2", "Nullpunkt Y"), z, 2);
    g->addWidget(ZEditNullY, z++, 3);
    g->addWidget(label("Label3", "Breite"), z, 0);
    g->addWidget(ZEditBreite, z, 1);
    g->addWidget(label("Label6", "Höhe"), z, 2);
    g->addWidget(ZEditHoehe, z++, 3);

    g->addWidget(label("Label5", "Ausgabe Parameter"), z++, 0, 1, 4);
    auto* ecke = benannt(new QGroupBox(QStringLiteral("Start Ecke")), "PanelStartEcke");
    auto* ecken = new QGridLayout(ecke);
    RadioButtonLO = benannt(new QRadioButton(QStringLiteral("Links Oben")), "RadioButtonLO");
    RadioButtonRO = benannt(new QRadioButton(QStringLiteral("Rechts Oben")), "RadioButtonRO");
    RadioButtonLU = benannt(new QRadioButton(QStringLiteral("Links Unten")), "RadioButtonLU");
    RadioButtonRU = benannt(new QRadioButton(QStringLiteral("Rechts Unten")), "RadioButtonRU");
    ecken->addWidget(RadioButtonLO, 0, 0);
    ecken->addWidget(RadioButtonRO, 0, 1);
    ecken->addWidget(RadioButtonLU, 1, 0);
    ecken->addWidget(RadioButtonRU, 1, 1);
    RadioButtonLO->setChecked(true);
    auto* richtung = benannt(new QGroupBox(QStringLiteral("Start Richtung")), "PanelStartRichtung");
    auto* richtungen = new QVBoxLayout(richtung);
    RadioButtonHorizontalX = benannt(new QRadioButton(QStringLiteral("Horizontal X")), "RadioButtonHorizontalX");
    RadioButtonVertikalY = benannt(new QRadioButton(QStringLiteral("Vertikal Y")), "RadioButtonVertikalY");
    richtungen->addWidget(RadioButtonHorizontalX);
    richtungen->addWidget(RadioButtonVertikalY);
    RadioButtonHorizontalX->setChecked(true);
    g->addWidget(ecke, z, 0, 1, 2);
    g->addWidget(richtung, z++, 2, 1, 2);

    ZEditDrehWinkel = ZahlFeld("ZEditDrehWinkel", QString::fromUtf8("  °   "), false);
    UpDownEllipseSUp = benannt(new QToolButton, "UpDownEllipseSUp");
    UpDownEllipseSDown = benannt(new QToolButton, "UpDownEllipseSDown");
    UpDownEllipseSUp->setArrowType(Qt::UpArrow);
    UpDownEllipseSDown->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {UpDownEllipseSUp, UpDownEllipseSDown})
        b->setToolTip(QString::fromUtf8("Start Winkel um 11.25° erhöhen oder erniedrigen"));
    auto* winkel = new QHBoxLayout;
    winkel->addWidget(ZEditDrehWinkel);
    winkel->addWidget(UpDownEllipseSUp);
    winkel->addWidget(UpDownEllipseSDown);
    winkel->addWidget(label("Label15", "11.25 °"));
    g->addWidget(label("Label7", "Min Drehwinkel Selektionen"), z, 0);
    g->addLayout(winkel, z, 1);
    g->addWidget(label("Label8", "umso kleiner = mehr Zeit"), z++, 2, 1, 2);

    SpinEditOptimierungsstufe = benannt(new QSpinBox, "SpinEditOptimierungsstufe");
    SpinEditOptimierungsstufe->setRange(1, 1000);
    g->addWidget(label("Label9", "Optimierungsstufe"), z, 0);
    g->addWidget(SpinEditOptimierungsstufe, z, 1);
    g->addWidget(label("Label10", "umso höher = mehr Zeit"), z++, 2, 1, 2);

    ZEditMinAbstand = ZahlFeld("ZEditMinAbstand", QStringLiteral(" mm"), true);
    CheckBoxUeberlappung = benannt(new QCheckBox(QStringLiteral("Ja")), "CheckBoxUeberlappung");
    CheckBoxUeberlappung->setChecked(true);
    g->addWidget(label("Label11", "Min Abstand Selektionen"), z, 0);
    g->addWidget(ZEditMinAbstand, z, 1);
    g->addWidget(label("Label12", "Abstand Überlappung"), z, 2);
    g->addWidget(CheckBoxUeberlappung, z++, 3);

    ZEditAnnaeherung = ZahlFeld("ZEditAnnaeherung", QStringLiteral(" mm"), false);
    CheckBoxAnnaeherungAuto = benannt(new QCheckBox(QStringLiteral("Auto")), "CheckBoxAnnaeherungAuto");
    CheckBoxAnnaeherungAuto->setToolTip(
        QString::fromUtf8("Annäherungsauflösung aus Breite und Höhe Automatisch berechnen"));
    CheckBoxAnnaeherungAuto->setChecked(true);
    g->addWidget(label("Label14", "Annäherungsauflösung"), z, 0);
    g->addWidget(ZEditAnnaeherung, z, 1);
    g->addWidget(CheckBoxAnnaeherungAuto, z, 2);
    g->addWidget(label("Label16", "umso kleiner = mehr Zeit"), z++, 3);

    SpinEditErgebnisvariante = benannt(new QSpinBox, "SpinEditErgebnisvariante");
    SpinEditErgebnisvariante->setRange(0, 100);
    g->addWidget(label("Label17", "Ergebnisvariante"), z, 0);
    g->addWidget(SpinEditErgebnisvariante, z, 1);
    g->addWidget(label("Label18", "0 = Zufall"), z++, 2, 1, 2);

    ComboBoxNullpunktNeuSetzen = benannt(new QComboBox, "ComboBoxNullpunktNeuSetzen");
    ComboBoxNullpunktNeuSetzen->addItems({QStringLiteral("Nein"), QStringLiteral("Links Oben"),
                                          QStringLiteral("Rechts Oben"), QStringLiteral("Links Unten"),
                                          QStringLiteral("Rechts Unten")});
    ComboBoxNullpunktNeuSetzen->setCurrentIndex(0);
    g->addWidget(label("Label19", "Nullpunkt Neu setzen"), z, 0);
    g->addWidget(ComboBoxNullpunktNeuSetzen, z, 1);
    CheckBoxAblaufpfeile = benannt(new QCheckBox(QStringLiteral("Ablaufpfeile anzeigen")), "CheckBoxAblaufpfeile");
    g->addWidget(CheckBoxAblaufpfeile, z++, 2, 1, 2);

    g->addWidget(label("Label13", "Ergebnis"), z++, 0, 1, 4);
    LabelZeit = benannt(new QLabel(QStringLiteral("Zeit:")), "LabelZeit");
    LabelFlaeche = benannt(new QLabel(QString::fromUtf8("Fläche:")), "LabelFlaeche");
    BitBtnStoppen = benannt(new QPushButton(QStringLiteral("Stoppen")), "BitBtnStoppen");
    BitBtnStoppen->setToolTip(QStringLiteral("Berechnung anhalten"));
    BitBtnStoppen->setVisible(false);
    g->addWidget(LabelZeit, z, 0);
    g->addWidget(LabelFlaeche, z, 1, 1, 2);
    g->addWidget(BitBtnStoppen, z++, 3);
    LabelHinweis = benannt(new QLabel, "LabelHinweis");
    LabelHinweis->setWordWrap(true);
    g->addWidget(LabelHinweis, z++, 0, 1, 4);

    auto* listen = new QGridLayout;
    ListBox3 = benannt(new QListWidget, "ListBox3");
    SpinEditAnzahl = benannt(new QSpinBox, "SpinEditAnzahl");
    SpinEditAnzahl->setRange(0, 10000);
    ListBox1 = benannt(new QListWidget, "ListBox1");
    ListBox2 = benannt(new QListWidget, "ListBox2");
    LabelSelektionenGenestet = benannt(new QLabel, "LabelSelektionenGenestet");
    LabelSelektionenNichtGenestet = benannt(new QLabel, "LabelSelektionenNichtGenestet");
    listen->addWidget(label("Label20", "Selektionen"), 0, 0);
    listen->addWidget(label("Label21", "Anzahl Soll"), 0, 1);
    listen->addWidget(label("Label22", "genestet"), 0, 2);
    listen->addWidget(label("Label23", "nicht gen."), 0, 3);
    listen->addWidget(ListBox3, 1, 0, 2, 1);
    listen->addWidget(SpinEditAnzahl, 1, 1);
    listen->addWidget(ListBox1, 1, 2, 2, 1);
    listen->addWidget(ListBox2, 1, 3, 2, 1);
    listen->addWidget(LabelSelektionenGenestet, 3, 2);
    listen->addWidget(LabelSelektionenNichtGenestet, 3, 3);
    g->addLayout(listen, z++, 0, 1, 4);

    auto* knoepfe = new QHBoxLayout;
    BitBtnTaschenRechner = benannt(new QToolButton, "BitBtnTaschenRechner");
    BitBtnTaschenRechner->setText(QStringLiteral("TR"));
    BitBtnTaschenRechner->setToolTip(QString::fromUtf8("Taschenrechner öffnen"));
    BitBtnIniSichern = benannt(new QToolButton, "BitBtnIniSichern");
    BitBtnIniSichern->setText(QStringLiteral("INI"));
    BitBtnIniSichern->setToolTip(QStringLiteral("Ausgabe Parameter als Standard sichern"));
    BitBtnVorschau = benannt(new QPushButton(QStringLiteral("&Vorschau")), "BitBtnVorschau");
    BitBtnVorschau->setToolTip(QStringLiteral("Nesting mit aktuellen Einstellungen als Vorschau anzeigen"));
    BitBtnJa = benannt(new QPushButton(QStringLiteral("&Erstellen")), "BitBtnJa");
    BitBtnJa->setToolTip(QString::fromUtf8("Übernehmen und Fenster schließen"));
    BitBtnJa->setDefault(true);
    BitBtnAbbrechen = benannt(new QPushButton(QStringLiteral("&Abbrechen")), "BitBtnAbbrechen");
    BitBtnAbbrechen->setToolTip(QString::fromUtf8("Ohne Aktion Fenster schließen"));
    knoepfe->addWidget(BitBtnTaschenRechner);
    knoepfe->addWidget(BitBtnIniSichern);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtnVorschau);
    knoepfe->addWidget(BitBtnJa);
    knoepfe->addWidget(BitBtnAbbrechen);
    haupt->addLayout(knoepfe);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { accept(); });

    for (components::TZEdit* f : {ZEditNullX, ZEditNullY, ZEditBreite, ZEditHoehe})
        connect(f, &QLineEdit::textChanged, this, [this, f] {
            Geaendert();
            if (f->hasFocus())
                ZeichneRahmenVorschau(f);
        });
    for (components::TZEdit* f : {ZEditDrehWinkel, ZEditMinAbstand, ZEditAnnaeherung})
        connect(f, &QLineEdit::textChanged, this, [this] { Geaendert(); });
    for (QRadioButton* b :
         {RadioButtonLO, RadioButtonLU, RadioButtonRO, RadioButtonRU, RadioButtonHorizontalX, RadioButtonVertikalY})
        connect(b, &QRadioButton::clicked, this, [this] { Geaendert(); });
    for (QCheckBox* b : {CheckBoxUeberlappung, CheckBoxAnnaeherungAuto})
        connect(b, &QCheckBox::clicked, this, [this] { Geaendert(); });
    for (QSpinBox* s : {SpinEditOptimierungsstufe, SpinEditErgebnisvariante})
        connect(s, &QSpinBox::valueChanged, this, [this] { Geaendert(); });
    connect(ComboBoxNullpunktNeuSetzen, &QComboBox::currentIndexChanged, this, [this] { Geaendert(); });
    connect(CheckBoxAblaufpfeile, &QCheckBox::clicked, this, [this] { ZeichneRahmenVorschau(CheckBoxAblaufpfeile); });
    connect(UpDownEllipseSUp, &QToolButton::clicked, this, [this] { UpDownEllipseSChangingEx(true); });
    connect(UpDownEllipseSDown, &QToolButton::clicked, this, [this] { UpDownEllipseSChangingEx(false); });
    connect(BitBtnStoppen, &QPushButton::clicked, this, [this] { BitBtnStoppenClick(); });
    connect(ListBox3, &QListWidget::itemClicked, this, [this] { ListBox3Click(); });
    connect(ListBox3, &QListWidget::currentRowChanged, this, [this] { ListBox3Click(); });
    connect(SpinEditAnzahl, &QSpinBox::valueChanged, this, [this] { SpinEditAnzahlChange(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ZeichneRahmenVorschau(ListBox1); });
    connect(BitBtnTaschenRechner, &QToolButton::clicked, this, [this] { BitBtnTaschenRechnerClick(); });
    connect(BitBtnIniSichern, &QToolButton::clicked, this, [this] { BitBtnIniSichernClick(); });
    connect(BitBtnVorschau, &QPushButton::clicked, this, [this] { BitBtnVorschauClick(BitBtnVorschau); });
    connect(BitBtnJa, &QPushButton::clicked, this, [this] { BitBtnJaClick(); });
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
}

QString TNestingDlg::zeilenText(const QString& nr, const QString& soll, const QString& ist) const
{
    return MitS(components::GetSprachText(this, 1, QStringLiteral("Nr=%s  Soll=%s  Ist=%s")), {nr, soll, ist});
}

bool TNestingDlg::event(QEvent* e)
{
    if (auto* s = components::SprachUmschaltenEvent::aus(e)) {
        components::SprachUmschaltenVorbereiten(this, *s);
        return true;
    }
    return QDialog::event(e);
}

void TNestingDlg::SetzeEinstellungen()
{
    if (KonturFenster == nullptr)
        return;
    const TNestingEinstellungen& e = KonturFenster->NestingEinstellungen();
    SetzeFeld(ZEditNullX, static_cast<double>(e.NestingXMin) - KonturFenster->ZEditOffsetX());
    SetzeFeld(ZEditNullY, static_cast<double>(e.NestingYMin) - KonturFenster->ZEditOffsetY());
    SetzeFeld(ZEditBreite, static_cast<double>(e.NestingXMax - e.NestingXMin));
    SetzeFeld(ZEditHoehe, static_cast<double>(e.NestingYMax - e.NestingYMin));
    // A corner number outside 0 to 3 checks no corner button.
    for (QRadioButton* b : {RadioButtonLU, RadioButtonRU, RadioButtonRO, RadioButtonLO})
        b->setAutoExclusive(false);
    RadioButtonLU->setChecked(e.NestingStartEcke == 0);
    RadioButtonRU->setChecked(e.NestingStartEcke == 1);
    RadioButtonRO->setChecked(e.NestingStartEcke == 2);
    RadioButtonLO->setChecked(e.NestingStartEcke == 3);
    for (QRadioButton* b : {RadioButtonLU, RadioButtonRU, RadioButtonRO, RadioButtonLO})
        b->setAutoExclusive(true);
    RadioButtonHorizontalX->setChecked(e.NestingStartRichtung == 0);
    RadioButtonVertikalY->setChecked(e.NestingStartRichtung == 1);
    SetzeFeld(ZEditMinAbstand, static_cast<double>(e.NestingAbstand));
    CheckBoxUeberlappung->setChecked(e.NestingUeberlappen == 1);
    ComboBoxNullpunktNeuSetzen->setCurrentIndex(e.NestingNullpunktNeuSetzen);
    SetzeFeld(ZEditDrehWinkel, static_cast<double>(e.NestingDrehWinkel));
    SpinEditOptimierungsstufe->setValue(e.NestingOptiLevel);
    SetzeFeld(ZEditAnnaeherung, static_cast<double>(e.NestingAufloesung));
    if (ZEditAnnaeherung->ValueReal() <= 0.1)
        SetzeFeld(ZEditAnnaeherung, 0.1);
    CheckBoxAnnaeherungAuto->setChecked(e.NestingAufloesungAuto);
    SpinEditErgebnisvariante->setValue(e.NestingZufallsZahl);
}

void TNestingDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    formShow();
}

void TNestingDlg::formShow()
{
    EinstellungGeaendert = true;
    uebernehmbar_ = false;
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        if (y() + height() > r.bottom())
            move(x(), std::max(r.top(), r.bottom() - height()));
    }
    LabelZeit->clear();
    LabelFlaeche->clear();
    LabelHinweis->clear();
    LabelSelektionenGenestet->clear();
    LabelSelektionenNichtGenestet->clear();
    BitBtnStoppen->setVisible(false);
    ListBox1->clear();
    ListBox2->clear();
    ListBox3->blockSignals(true);
    ListBox3->clear();
    SpinEditAnzahl->blockSignals(true);
    SpinEditAnzahl->setValue(1);
    SpinEditAnzahl->blockSignals(false);
    const int anzahl = EbenenSelektionen != nullptr ? static_cast<int>(EbenenSelektionen->size()) : 0;
    for (int i = 1; i <= anzahl; ++i)
        ListBox3->addItem(zeilenText(Breite2(i), QStringLiteral("1"), QStringLiteral("0")));
    if (anzahl > 0 && AktEbene != nullptr && AktEbene->AktSelektion < anzahl)
        ListBox3->setCurrentRow(AktEbene->AktSelektion);
    ListBox3->blockSignals(false);
    ZEditBreite->setFocus();
    ZeichneRahmenVorschau(this);
}

int TNestingDlg::GetSollAnzahl(int zeile) const
{
    if (zeile < 0 || zeile >= ListBox3->count())
        return 0;
    const QString text = ListBox3->item(zeile)->text();
    const QString soll = components::GetSprachText(this, 4, QStringLiteral("Soll="));
    const QString ist = components::GetSprachText(this, 5, QStringLiteral("Ist="));
    const int a = text.indexOf(soll);
    const int b = text.indexOf(ist);
    if (a < 0 || b < a)
        return 0;
    bool ok = false;
    const int wert = text.mid(a + soll.size(), b - a - soll.size()).trimmed().toInt(&ok);
    return ok ? wert : 0;
}

void TNestingDlg::SetSollAnzahl(int zeile, int anzahl)
{
    if (zeile < 0 || zeile >= ListBox3->count())
        return;
    ListBox3->item(zeile)->setText(zeilenText(Breite2(zeile + 1), Breite2(anzahl), QStringLiteral("0")));
}

int TNestingDlg::GetIstAnzahl(int zeile) const
{
    if (zeile < 0 || zeile >= ListBox3->count())
        return 0;
    const QString text = ListBox3->item(zeile)->text();
    const QString ist = components::GetSprachText(this, 5, QStringLiteral("Ist="));
    const int b = text.indexOf(ist);
    if (b < 0)
        return 0;
    bool ok = false;
    const int wert = text.mid(b + ist.size(), 10).trimmed().toInt(&ok);
    return ok ? wert : 0;
}

void TNestingDlg::SetIstAnzahl(int zeile, int anzahl)
{
    if (zeile < 0 || zeile >= ListBox3->count())
        return;
    const QString text = ListBox3->item(zeile)->text();
    const QString ist = components::GetSprachText(this, 5, QStringLiteral("Ist="));
    const int b = text.indexOf(ist);
    if (b < 0)
        return;
    ListBox3->item(zeile)->setText(text.left(b + ist.size()) + Breite2(anzahl));
}

void TNestingDlg::SetIstAnzahlAlleNull()
{
    for (int r = 0; r < ListBox3->count(); ++r)
        SetIstAnzahl(r, 0);
}

void TNestingDlg::SetIstAnzahlNachListBox1()
{
    for (int i = 0; i < ListBox1->count() && i < static_cast<int>(SelectListVorschau.size()); ++i) {
        const drawing::TSelectListData& s = *SelectListVorschau[static_cast<std::size_t>(i)];
        if (s.NestingMarke == 0)
            SetIstAnzahl(s.NestingZeile - 1, GetIstAnzahl(s.NestingZeile - 1) + 1);
    }
}

int TNestingDlg::GewaehlteEcke() const
{
    return RadioButtonLU->isChecked() ? 0 : RadioButtonRU->isChecked() ? 1 : RadioButtonRO->isChecked() ? 2 : 3;
}

void TNestingDlg::Geaendert()
{
    EinstellungGeaendert = true;
}

void TNestingDlg::LoescheSelectListVorschau()
{
    for (auto& s : SelectListVorschau)
        toolpath::LoescheSelectListData(std::move(s), false);
    SelectListVorschau.clear();
    if (KonturFenster != nullptr && KonturFenster->NestingLauf().NestingSelectList == &SelectListVorschau)
        KonturFenster->NestingLauf().NestingSelectList = nullptr;
}

void TNestingDlg::SetzeSelectListVorschau()
{
    LoescheSelectListVorschau();
    if (EbenenSelektionen == nullptr || KonturFenster == nullptr)
        return;
    std::vector<int> soll;
    for (int r = 0; r < ListBox3->count(); ++r)
        soll.push_back(GetSollAnzahl(r));
    ErzeugeNestingKopien(*EbenenSelektionen, soll, KonturFenster->SelektionsZaehler(), SelectListVorschau);
}

void TNestingDlg::ZeichneRahmenVorschau(QObject* sender)
{
    if (KonturFenster == nullptr)
        return;
    INestingDialogFenster& f = *KonturFenster;
    f.VorschauLeeren();
    const double x0 = ZEditNullX->ValueReal() + f.ZEditOffsetX();
    const double y0 = ZEditNullY->ValueReal() + f.ZEditOffsetY();
    const double w = ZEditBreite->ValueReal();
    const double h = ZEditHoehe->ValueReal();
    const double ecken[5][2] = {{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}, {x0, y0}};
    for (int i = 0; i < 4; ++i) {
        auto linie = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        linie->P1 = drawing::Punkt3D(ecken[i][0], ecken[i][1], 0);
        linie->P2 = drawing::Punkt3D(ecken[i + 1][0], ecken[i + 1][1], 0);
        f.VorschauElement(*linie, FarbeRahmen, false, false);
    }
    const int k = ListBox1->currentRow();
    for (const auto& s : SelectListVorschau)
        if (s->WerkzeugBahnen[0])
            for (const auto& e : *s->WerkzeugBahnen[0])
                f.VorschauElement(*e, FarbeBand, false, false);
    for (int i = 0; i < static_cast<int>(SelectListVorschau.size()); ++i) {
        if (i == k || !SelectListVorschau[static_cast<std::size_t>(i)]->EntryListe)
            continue;
        bool erstes = true;
        for (const auto& e : *SelectListVorschau[static_cast<std::size_t>(i)]->EntryListe) {
            f.VorschauElement(*e, k < 0 ? FarbeRot : (erstes ? FarbeHellMagenta : FarbeHellerMagenta), false, false);
            erstes = false;
        }
    }
    if (k >= 0 && k < static_cast<int>(SelectListVorschau.size()) && SelectListVorschau[static_cast<std::size_t>(k)]->EntryListe) {
        const drawing::TEntityListe& liste = *SelectListVorschau[static_cast<std::size_t>(k)]->EntryListe;
        bool erstes = true;
        for (const auto& e : liste) {
            f.VorschauElement(*e, erstes ? FarbeRot : FarbeOrange, erstes || CheckBoxAblaufpfeile->isChecked(), false);
            erstes = false;
        }
        if (sender == ListBox1 && !liste.empty())
            f.ZeigeElemente(liste);
    }
    f.VorschauZeichnen();
}

void TNestingDlg::BitBtnVorschauClick(QObject* sender)
{
    if (KonturFenster == nullptr || laeuft_)
        return;
    INestingDialogFenster& f = *KonturFenster;
    TNestingLauf& lauf = f.NestingLauf();
    laeuft_ = true;
    uebernehmbar_ = false;
    try {
        BitBtnStoppen->setVisible(true);
        BitBtnVorschau->setEnabled(false);
        BitBtnJa->setEnabled(false);
        BitBtnAbbrechen->setEnabled(false);
        QApplication::processEvents();
        f.VorschauLeeren();
        f.VorschauZeichnen();
        ListBox1->clear();
        ListBox2->clear();
        LabelHinweis->clear();
        SetIstAnzahlAlleNull();

        SetzeFeld(ZEditAnnaeherung,
                  static_cast<double>(NestingAufloesung(CheckBoxAnnaeherungAuto->isChecked(),
                                                        ZEditAnnaeherung->ValueReal(), ZEditBreite->ValueReal(),
                                                        ZEditHoehe->ValueReal(), ZEditMinAbstand->ValueReal())));
        TNestingParameter p;
        p.Aufloesung = ZEditAnnaeherung->ValueReal();
        p.Ecke = GewaehlteEcke();
        p.Richtung = RadioButtonHorizontalX->isChecked() ? 0 : 1;
        p.Ueberlappen = CheckBoxUeberlappung->isChecked() ? 1 : 0;

        SetzeSelectListVorschau();
        f.NestingEinstellungen().NestingNullpunktNeuSetzen = ComboBoxNullpunktNeuSetzen->currentIndex();
        lauf.NestingSelectList = &SelectListVorschau;
        if (SelectListVorschau.empty()) {
            uebernehmbar_ = true;
        } else {
            p.Links = ZEditNullX->ValueReal() + f.ZEditOffsetX();
            p.Rechts = p.Links + ZEditBreite->ValueReal();
            p.Unten = ZEditNullY->ValueReal() + f.ZEditOffsetY();
            p.Oben = p.Unten + ZEditHoehe->ValueReal();
            p.Abstand = ZEditMinAbstand->ValueReal();
            p.DrehWinkel = ZEditDrehWinkel->ValueReal();
            p.OptiLevel = SpinEditOptimierungsstufe->value();
            p.ZufallsZahl = SpinEditErgebnisvariante->value();
            lauf.QuillonCut2DX1StartNesting(p, f);
            uebernehmbar_ = lauf.NestingErfolgreich;

            if (sender == BitBtnVorschau)
                f.VorschauZeichnen();
            LabelZeit->setText(QStringLiteral("Zeit: %1 sec.").arg(lauf.NestingZeit / 1000.0, 0, 'f', 2));
            LabelSelektionenGenestet->setText(QString::number(lauf.NestingAnzahlGenestet));
            LabelSelektionenNichtGenestet->setText(QString::number(lauf.NestingAnzahlNichtGenestet));
            LabelFlaeche->setText(
                MitS(components::GetSprachText(this, 2, QString::fromUtf8("Fläche ist zu %s ausgefüllt")),
                     {QStringLiteral("%1 %").arg(static_cast<double>(lauf.NestingFlaecheGefuellt) * 100, 0, 'f', 2)}));
            LabelHinweis->setText(platform::cp1252ZuQString(lauf.NestingHinweis));
            for (const std::string& z : lauf.NestingListeGenestet)
                ListBox1->addItem(QString::fromStdString(z));
            for (const std::string& z : lauf.NestingListeNichtGenestet)
                ListBox2->addItem(QString::fromStdString(z));
            if (sender == BitBtnVorschau) {
                SetIstAnzahlNachListBox1();
                ZeichneRahmenVorschau(sender);
                for (const auto& s : SelectListVorschau)
                    if (s->EntryListe && !s->EntryListe->empty()) {
                        f.ZeigeElemente(*s->EntryListe);
                        break;
                    }
            }
        }
    } catch (...) {
        // the run is not taken over; the user learns why
        uebernehmbar_ = false;
        platform::AusnahmeBerichten("TNestingDlg.BitBtnVorschauClick");
    }
    BitBtnStoppen->setVisible(false);
    BitBtnVorschau->setEnabled(true);
    BitBtnJa->setEnabled(true);
    BitBtnAbbrechen->setEnabled(true);
    EinstellungGeaendert = false;
    laeuft_ = false;
}

void TNestingDlg::BitBtnJaClick()
{
    if (laeuft_ || EbenenSelektionen == nullptr)
        return;
    if (EinstellungGeaendert || !uebernehmbar_)
        BitBtnVorschauClick(BitBtnJa);
    // Only the copies of a successful preview replace the level's selections.
    if (!uebernehmbar_)
        return;
    for (auto& s : *EbenenSelektionen)
        toolpath::LoescheSelectListData(std::move(s), true);
    EbenenSelektionen->clear();
    for (auto& s : SelectListVorschau) {
        s->NestingMarke = 0;
        s->WerkzeugBahnen[0].reset();
        EbenenSelektionen->push_back(std::move(s));
    }
    SelectListVorschau.clear();
    if (KonturFenster != nullptr)
        KonturFenster->NestingLauf().NestingSelectList = nullptr;
    Timer1->start();
}

void TNestingDlg::BitBtnStoppenClick()
{
    if (KonturFenster != nullptr)
        KonturFenster->NestingLauf().NestingStoppen = true;
}

void TNestingDlg::BitBtnIniSichernClick()
{
    if (KonturFenster == nullptr || !KonturFenster->AdminRechteOK())
        return;
    const auto datei = KonturFenster->NestingVariantenDatei();
    if (!datei)
        return;
    TNestingEinstellungen e = KonturFenster->NestingEinstellungen();
    e.NestingStartEcke = GewaehlteEcke();
    e.NestingStartRichtung = RadioButtonHorizontalX->isChecked() ? 0 : 1;
    e.NestingAbstand = ZEditMinAbstand->ValueReal();
    e.NestingUeberlappen = CheckBoxUeberlappung->isChecked() ? 1 : 0;
    e.NestingNullpunktNeuSetzen = ComboBoxNullpunktNeuSetzen->currentIndex();
    e.NestingDrehWinkel = ZEditDrehWinkel->ValueReal();
    e.NestingOptiLevel = SpinEditOptimierungsstufe->value();
    e.NestingAufloesung = ZEditAnnaeherung->ValueReal();
    e.NestingAufloesungAuto = CheckBoxAnnaeherungAuto->isChecked();
    e.NestingZufallsZahl = SpinEditErgebnisvariante->value();
    try {
        NestingIniSchreiben(*datei, e);
    } catch (const std::exception& fehler) {
        KonturFenster->FehlerMelden("Nesting", fehler.what());
    }
}

void TNestingDlg::BitBtnTaschenRechnerClick()
{
    shell::TaschenrechnerOeffnen();
}

void TNestingDlg::UpDownEllipseSChangingEx(bool hoch)
{
    Geaendert();
    ZEditDrehWinkel->setFocus();
    double w = ZEditDrehWinkel->ValueReal() + (hoch ? 11.25 : -11.25);
    for (int i = 0; i < 100 && w < 0; ++i)
        w += 360;
    for (int i = 0; i < 100 && w > 360; ++i)
        w -= 360;
    if (w >= 360)
        w = 0;
    SetzeFeld(ZEditDrehWinkel, w);
}

void TNestingDlg::ListBox3Click()
{
    const int r = ListBox3->currentRow();
    if (!ListBox3->hasFocus() || r < 0)
        return;
    SpinEditAnzahl->blockSignals(true);
    SpinEditAnzahl->setValue(GetSollAnzahl(r));
    SpinEditAnzahl->blockSignals(false);
    if (AktEbene != nullptr)
        AktEbene->AktSelektion = r;
    if (KonturFenster != nullptr)
        KonturFenster->SelektionGewaehlt(r);
    SpinEditAnzahl->setFocus();
    ListBox1->setCurrentRow(-1);
    ZeichneRahmenVorschau(ListBox3);
}

void TNestingDlg::SpinEditAnzahlChange()
{
    const int r = ListBox3->currentRow();
    if (!SpinEditAnzahl->hasFocus() || r < 0)
        return;
    ListBox3->item(r)->setText(zeilenText(Breite2(r + 1), Breite2(SpinEditAnzahl->value()), QStringLiteral("0")));
}

void TNestingDlg::done(int ergebnis)
{
    // A running preview keeps the dialog open: only "Stoppen" acts then.
    if (laeuft_)
        return;
    Timer1->stop();
    try {
        LoescheSelectListVorschau();
        if (KonturFenster != nullptr) {
            KonturFenster->VorschauLeeren();
            KonturFenster->VorschauZeichnen();
        }
    } catch (...) {
        // the dialog closes anyway
        platform::AusnahmeBerichten("TNestingDlg.done");
    }
    QDialog::done(ergebnis);
}

void TNestingDlg::closeEvent(QCloseEvent* e)
{
    if (laeuft_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace veltocam::contour

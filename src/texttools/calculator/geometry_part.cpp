/*
 * Shows a page of linked triangle or circle fields in which entering some values computes the
 * rest. An edit calls BerechneDreieck or BerechneKreis, which passes the field number and value to
 * the page's model; schreibe then copies the model's values and colours back into the fields and
 * repaints the previews, which draw from the field values. While the code writes fields, schreibt_
 * is set so that the calculation methods return at once. Field numbers index the descriptor
 * tables, the field vectors and the models alike, so their order must agree. Arrow and Enter keys
 * move the focus by the two tab order tables.
 */
#include "texttools/calculator/geometry_part.h"

#include "texttools/calculator/area_pages.h"
#include "texttools/calculator/sketches.h"

#include "components/numeric_edit.h"
#include "shell/placement.h"
#include "shell/window_texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltocam::texttools {

using namespace calculator;

// A preview box of 104 by 104 pixels that its page paints.
class TGeometrieVorschau : public QWidget {
public:
    // The painting function is called on every repaint, so it must not be empty and whatever it
    // captures must outlive this widget.
    TGeometrieVorschau(QWidget* parent, std::function<void(QPainter&)> malen)
        : QWidget(parent), malen_(std::move(malen))
    {
        setFixedSize(104, 104);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(192, 192, 192));
        // Shrunk by one pixel because drawRect with a one-pixel pen reaches one pixel beyond the
        // given width and height; the right and bottom edge would otherwise fall outside the box.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        malen_(p);
    }

private:
    std::function<void(QPainter&)> malen_;
};

namespace {
// The first six entries walk around the triangle: side a, the angle beta between a and c, side c,
// alpha, side b, gamma. The derived values follow. Wandern reads DreieckFelder entries from here,
// so each field must appear exactly once.
const int DreieckTabFolge[] = {DA, DBeta, DC, DAlpha, DB, DGamma, DHa, DHb, DHc, DSa,
                               DSb, DSc, DWAlpha, DWBeta, DWGamma, DRi, DRu, DUmfang, DFlaeche};
// Follows the columns on screen, circle, ring, then segment, and not the numbering of the fields.
// It too needs one entry for each of the KreisFelder fields.
const int KreisTabFolge[] = {KR, KD, KA, KU, KRi, KRa, KUi, KUa, KAi, KAa, KAlpha, KHi, KHa, KASK, KASG, KLB, KLKS};

// Under the default rounding mode 50.5 becomes 50 and 51.5 becomes 52. The result must fit an int,
// which the preview scaling to about 100 pixels is there to provide.
int GeometrieRund(double x)
{
    return static_cast<int>(std::nearbyint(x)); // halves to even
}
} // namespace

// Creates the decimals box before the pages and applies the number of decimals after them, because
// SetzeStellen needs both the box and the filled field vectors.
TGeometrieTeil::TGeometrieTeil(QWidget* parent) : QWidget(parent), seiten_(std::make_unique<TBereichSeiten>())
{
    setObjectName(QStringLiteral("Panel6"));
    setProperty("HelpContext", 9936);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* seitenKnoepfe = new QHBoxLayout;
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [this, knoepfe](const char* name, const QString& text, const QString& hinweis, std::function<void()> aktion) {
        return BereichKnopf(this, knoepfe, name, text, hinweis, std::move(aktion));
    };
    BereichKnopf(this, seitenKnoepfe, "DreickB", QStringLiteral("Beliebiges Dreieck"), {}, [this] { ZeigeSeite(Dreieck); });
    BereichKnopf(this, seitenKnoepfe, "RechteckB", QStringLiteral("Rechteck"), {}, [this] { ZeigeSeite(Rechteck); });
    BereichKnopf(this, seitenKnoepfe, "KreisB", QStringLiteral("Kreis"), {}, [this] { ZeigeSeite(Kreis); });
    // The callback is tested at the click, so it can be assigned after construction and an empty
    // one is simply skipped.
    knopf("BitBtn5", QStringLiteral("Druck"), QStringLiteral("Druck die aktuelle Ansicht aus"), [this] {
        if (Drucken)
            Drucken();
    });
    knopf("Button33", QStringLiteral("Zurücksetzen"), QStringLiteral("Setz alle Felder auf Null zurück"), [this] { Zuruecksetzen(); });
    knopf("Button34", QStringLiteral("Neu Ber."), QStringLiteral("Berechnet die Werte nach den von Hand eingegebenen Werten neu"),
          [this] { NeuBerechnen(); });
    auto* stellenLabel = new QLabel(QStringLiteral("Stellen"), this);
    stellenLabel->setObjectName(QStringLiteral("Label40"));
    knoepfe->addWidget(stellenLabel);
    stellen_ = new QComboBox(this);
    stellen_->setObjectName(QStringLiteral("ComboBox2"));
    stellen_->setToolTip(QStringLiteral("Kommastellen"));
    // Entry i shows the number i, so the index of the box is itself the number of decimals;
    // Stellen and SetzeStellen rely on that.
    for (int i = 0; i <= 16; ++i)
        stellen_->addItem(QString::number(i));
    stellen_->setCurrentIndex(2);
    knoepfe->addWidget(stellen_);
    knoepfe->addStretch(1);
    layout->addLayout(seitenKnoepfe);
    layout->addLayout(knoepfe);
    dreieckSeite_ = baueDreieck();
    rechteckSeite_ = baueRechteck();
    kreisSeite_ = baueKreis();
    seiten_->Neu(Dreieck, dreieckSeite_);
    seiten_->Neu(Rechteck, rechteckSeite_);
    seiten_->Neu(Kreis, kreisSeite_);
    for (QWidget* s : {dreieckSeite_, rechteckSeite_, kreisSeite_}) {
        layout->addWidget(s, 1);
        s->hide();
    }
    SetzeStellen(2);
    // activated reports only choices by the user, so the setCurrentIndex inside SetzeStellen does
    // not come back here. The recalculation then rewrites the computed fields with the new number
    // of decimals.
    connect(stellen_, &QComboBox::activated, this, [this](int i) {
        SetzeStellen(i);
        NeuBerechnen();
    });
}

// Common setup for the fields of both pages. Derived fields are read-only but still get the event
// filter, so the keyboard can leave them in the same way as the input fields.
components::TZEdit* TGeometrieTeil::feld(QWidget* seite, const QString& name, const QString& hinweis, bool eingabe,
                                         const QString& einheit)
{
    auto* f = new components::TZEdit(seite);
    f->setObjectName(name);
    f->setToolTip(hinweis);
    f->setAlignment(Qt::AlignRight);
    f->CheckValueMessageBox = false;
    f->setReadOnly(!eingabe);
    if (!einheit.isEmpty())
        f->SetEinheitMask(einheit);
    f->setText(QStringLiteral("0.00"));
    // Routes the key presses of the field through eventFilter, where the arrow keys, Enter and
    // Escape are handled before the field sees them.
    f->installEventFilter(this);
    return f;
}

// Fills dreieckFelder_ in table order, then links the tab order and adds preview, sketch and
// notice on the right and below.
QWidget* TGeometrieTeil::baueDreieck()
{
    auto* seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("Panel7"));
    seite->setProperty("HelpContext", 9937);
    auto* aussen = new QGridLayout(seite);
    aussen->setContentsMargins(2, 2, 2, 2);
    auto* gitter = new QGridLayout;
    gitter->setVerticalSpacing(1);
    aussen->addLayout(gitter, 0, 0);
    // The position in this table is the field number used by the D constants and the model, so a
    // row cannot be moved alone.
    const struct {
        const char* symbol;
        const char* hinweis;
        const char* einheit;
    } felder[DreieckFelder] = {
        {"a", "Seitenlänge a", ""}, {"b", "Seitenlänge b", ""}, {"c", "Seitenlänge c", ""},
        {"α", "Alpha Winkel", " °"}, {"β", "Beta Winkel", " °"}, {"γ", "Gamma Winkel", " °"},
        {"ha", "Höhe auf a", ""}, {"hb", "Höhe auf b", ""}, {"hc", "Höhe auf c", ""},
        {"ri", "Inkreisradius", ""}, {"ru", "Umkreisradius", ""}, {"U", "Umfang", ""},
        {"A", "Fläche", " ²"}, {"sa", "Seitenhalbierende a", ""}, {"sb", "Seitenhalbierende b", ""},
        {"sc", "Seitenhalbierende c", ""}, {"wα", "Winkelhalbierende alpha", ""},
        {"wβ", "Winkelhalbierende beta", ""}, {"wγ", "Winkelhalbierende gamma", ""}};
    for (int i = 0; i < DreieckFelder; ++i) {
        auto* f = feld(seite, QStringLiteral("ZEditD%1").arg(i + 1), QString::fromUtf8(felder[i].hinweis), i <= DGamma,
                       QString::fromUtf8(felder[i].einheit));
        // Just the first six, the sides and angles, can be typed in. The others are read-only,
        // have no handler and are filled by schreibe.
        if (i <= DGamma) {
            f->ValueNegativEnabled = false;
            connect(f, &QLineEdit::textEdited, this, [this, i] { BerechneDreieck(i); });
        }
        dreieckFelder_.push_back(f);
        auto* l = new QLabel(QString::fromUtf8(felder[i].symbol), seite);
        // Ten fields go into the left pair of columns and the rest into the right pair: number 12
        // lands in row 2, with its label in column 2 and its field in column 3.
        const int zeile = i < 10 ? i : i - 10, spalte = i < 10 ? 0 : 2;
        gitter->addWidget(l, zeile, spalte);
        gitter->addWidget(f, zeile, spalte + 1);
    }
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs, and
    // only after the loop above has created all fields.
    for (std::size_t i = 1; i < std::size(DreieckTabFolge); ++i)
        QWidget::setTabOrder(dreieckFelder_[static_cast<std::size_t>(DreieckTabFolge[i - 1])],
                             dreieckFelder_[static_cast<std::size_t>(DreieckTabFolge[i])]);
    auto* vorschauLabel = new QLabel(QStringLiteral("Vorschau"), seite);
    vorschauLabel->setObjectName(QStringLiteral("Label41"));
    dreieckVorschau_ = new TGeometrieVorschau(seite, [this](QPainter& p) { malDreieck(p); });
    dreieckVorschau_->setObjectName(QStringLiteral("PaintBox1"));
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(vorschauLabel);
    rechts->addWidget(dreieckVorschau_);
    rechts->addSpacing(6);
    rechts->addWidget(new TGeometrieSkizze(TGeometrieSkizze::Dreieck, seite));
    rechts->addStretch(1);
    aussen->addLayout(rechts, 0, 1);
    aussen->addWidget(OhneGewaehrNotiz(seite, "Label42"), 1, 0, 1, 2);
    return seite;
}

// Builds the fields in numeric order but places them by group in separate loops, so screen
// position and field number are independent of each other.
QWidget* TGeometrieTeil::baueKreis()
{
    auto* seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("Panel9"));
    seite->setProperty("HelpContext", 9938);
    auto* gitter = new QGridLayout(seite);
    gitter->setVerticalSpacing(1);
    // The order again is that of the K constants. The flag tells which fields take a negative
    // value, here circumferences and areas of circle and ring.
    const struct {
        const char* symbol;
        const char* hinweis;
        bool negativ;
        const char* einheit;
    } felder[KreisFelder] = {
        {"r", "Radius", false, ""}, {"d", "Durchmesser", false, ""}, {"α", "Alpha", false, " °"},
        {"hi", "Höhe Kreisabschnitt innen", false, ""}, {"ha", "Höhe Kreisabschnitt außen", false, ""},
        {"LB", "Länge eines Kreisbogens", false, ""}, {"lKS", "Länge Kreissehne", false, ""},
        {"ri", "Radius Kreisring innen", false, ""}, {"ra", "Radius (Dike) Kreisring außen", false, ""},
        {"Ui", "Umfang Kreisring innen", true, ""}, {"Ua", "Umfang Kreisring außen", true, ""},
        {"Ai", "Fläche Kreisring innen", true, " ²"}, {"Aa", "Fläche Kreisring außen", true, " ²"},
        {"A", "Fläche", true, " ²"}, {"U", "Umfang", true, ""},
        {"ASK", "Fläche eines Kreisausschnitt", false, " ²"}, {"ASG", "Fläche eines Kreisabschnitt", false, " ²"}};
    // three groups in columns: circle and ring left, segment right
    const auto gruppe = [seite](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), seite);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    gitter->addWidget(gruppe("Label50", "Kreis"), 0, 0, 1, 2);
    gitter->addWidget(gruppe("Label51", "Kreisring"), 0, 2, 1, 2);
    gitter->addWidget(gruppe("Label52", "Kreisaus/abschnitt"), 0, 4, 1, 2);
    for (int i = 0; i < KreisFelder; ++i) {
        // Every circle field is an input except the segment area KASG, which stays read-only and
        // therefore needs no handler.
        auto* f = feld(seite, QStringLiteral("ZEditK%1").arg(i + 1), QString::fromUtf8(felder[i].hinweis), i != KASG,
                       QString::fromUtf8(felder[i].einheit));
        f->ValueNegativEnabled = felder[i].negativ;
        if (i != KASG)
            connect(f, &QLineEdit::textEdited, this, [this, i] { BerechneKreis(i); });
        kreisFelder_.push_back(f);
    }
    int zeile = 1;
    // Label and field share a row because zeile only advances in the second call. The four circle
    // fields fill rows 1 to 4, which leaves row 5 and below free for the preview.
    for (int i : {KR, KD, KA, KU}) {
        gitter->addWidget(new QLabel(QString::fromUtf8(felder[i].symbol), seite), zeile, 0);
        gitter->addWidget(kreisFelder_[static_cast<std::size_t>(i)], zeile++, 1);
    }
    zeile = 1;
    for (int i : {KRi, KRa, KUi, KUa, KAi, KAa}) {
        gitter->addWidget(new QLabel(QString::fromUtf8(felder[i].symbol), seite), zeile, 2);
        gitter->addWidget(kreisFelder_[static_cast<std::size_t>(i)], zeile++, 3);
    }
    zeile = 1;
    for (int i : {KAlpha, KHi, KHa, KASK, KASG, KLB, KLKS}) {
        gitter->addWidget(new QLabel(QString::fromUtf8(felder[i].symbol), seite), zeile, 4);
        gitter->addWidget(kreisFelder_[static_cast<std::size_t>(i)], zeile++, 5);
    }
    // Can only run once all fields exist, and ties them in screen order, not in creation order.
    for (std::size_t i = 1; i < std::size(KreisTabFolge); ++i)
        QWidget::setTabOrder(kreisFelder_[static_cast<std::size_t>(KreisTabFolge[i - 1])],
                             kreisFelder_[static_cast<std::size_t>(KreisTabFolge[i])]);
    auto* vorschauLabel = new QLabel(QStringLiteral("Vorschau"), seite);
    vorschauLabel->setObjectName(QStringLiteral("Label53"));
    kreisVorschau_ = new TGeometrieVorschau(seite, [this](QPainter& p) { malKreis(p); });
    kreisVorschau_->setObjectName(QStringLiteral("PaintBox2"));
    gitter->addWidget(vorschauLabel, 5, 0, 1, 2);
    gitter->addWidget(kreisVorschau_, 6, 0, 4, 2, Qt::AlignLeft | Qt::AlignTop);
    // the sketch beside the preview, under the ring and segment fields
    gitter->addWidget(new TGeometrieSkizze(TGeometrieSkizze::Kreis, seite), 8, 2, 2, 4);
    gitter->addWidget(OhneGewaehrNotiz(seite, "Label54"), 10, 0, 1, 6);
    return seite;
}

QWidget* TGeometrieTeil::baueRechteck()
{
    auto* seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("Panel8"));
    auto* layout = new QVBoxLayout(seite);
    layout->addWidget(OhneGewaehrNotiz(seite, "Label55"));
    layout->addStretch(1);
    return seite;
}

// Placed here because deleting the page holder through its unique_ptr needs the complete type.
TGeometrieTeil::~TGeometrieTeil() = default;

QWidget* TGeometrieTeil::SeitenWidget(Seite seite) const
{
    return seiten_->Widget(seite);
}

bool TGeometrieTeil::SeiteSichtbar(Seite seite) const
{
    return seiten_->Sichtbar(seite);
}

int TGeometrieTeil::SichtbareSeite() const
{
    return seiten_->Sichtbare();
}

void TGeometrieTeil::ZeigeSeite(Seite seite)
{
    seiten_->Zeige(seite);
    FokusErstesFeld();
}

// Reacts to the triangle and circle pages only; otherwise the focus stays where it is.
void TGeometrieTeil::FokusErstesFeld()
{
    if (SeiteSichtbar(Dreieck))
        dreieckFelder_[DA]->setFocus();
    else if (SeiteSichtbar(Kreis))
        kreisFelder_[KR]->setFocus();
}

int TGeometrieTeil::Stellen() const
{
    return stellen_->currentIndex();
}

// A number outside 0 to 16 falls back to 2, so 17 gives 2 decimals. This covers both pages,
// including the one that is hidden.
void TGeometrieTeil::SetzeStellen(int stellen)
{
    if (stellen < 0 || stellen > 16)
        stellen = 2;
    stellen_->setCurrentIndex(stellen);
    // Reformatting may change field texts, and the flag makes a calculation triggered by that
    // return without touching the model.
    schreibt_ = true;
    for (auto* f : dreieckFelder_)
        f->SetValueStellenOnExit(stellen);
    for (auto* f : kreisFelder_)
        f->SetValueStellenOnExit(stellen);
    schreibt_ = false;
}

// Clears the visible page only, and the model before the fields, so that the next entry starts
// without the old inputs.
void TGeometrieTeil::Zuruecksetzen()
{
    const bool dreieck = SeiteSichtbar(Dreieck);
    if (!dreieck && !SeiteSichtbar(Kreis))
        return;
    // The base class reference lets one path serve both models; no copy is made, so the reset hits
    // the member itself.
    TGeometrieSeite& modell = dreieck ? static_cast<TGeometrieSeite&>(dreieck_) : kreis_;
    modell.Zuruecksetzen();
    schreibt_ = true;
    // Removing the style sheet also takes away the colour that schreibe gave the field.
    for (auto* f : dreieck ? dreieckFelder_ : kreisFelder_) {
        f->setModified(false);
        f->SetValueReal(0);
        f->setStyleSheet({});
    }
    schreibt_ = false;
    update();
    FokusErstesFeld();
}

// Replays one marked input through the normal calculation, which reads the value from the field
// again, and leaves the focus there.
void TGeometrieTeil::NeuBerechnen()
{
    if (SeiteSichtbar(Dreieck)) {
        // Sides are listed before angles. The returned number is used directly as an index, so it
        // has to be a valid field.
        const int f = dreieck_.ErstesMarkiertes({DA, DB, DC, DAlpha, DBeta, DGamma});
        BerechneDreieck(f);
        dreieckFelder_[static_cast<std::size_t>(f)]->setFocus();
    } else if (SeiteSichtbar(Kreis)) {
        std::vector<int> alle;
        for (int i = 0; i < KreisFelder; ++i)
            alle.push_back(i);
        const int f = kreis_.ErstesMarkiertes(alle);
        BerechneKreis(f);
        kreisFelder_[static_cast<std::size_t>(f)]->setFocus();
    }
}

// Entry point for a typed triangle value and for recalculation. The model decides whether the
// input is accepted, and the display is updated in both cases.
void TGeometrieTeil::BerechneDreieck(int feld)
{
    if (schreibt_)
        return;
    // Negative values count as 0, so -5 acts like 0, which according to the message text below
    // takes an input back.
    const double wert = std::max(0.0, dreieckFelder_[static_cast<std::size_t>(feld)]->ValueReal());
    const auto ergebnis = dreieck_.Eingabe(feld, wert);
    if (ergebnis.Abgelehnt) {
        const QString zeilen = shell::ModulText("TRechner", 15, "Zur Berechnung dürfen Sie maximal 3 Eingaben vorgeben!")
                               + "\n\n" + shell::ModulText("TRechner", 16, " -  3 Seiten") + "\n"
                               + shell::ModulText("TRechner", 17, " -  2 Seiten und 1 Winkel") + "\n"
                               + shell::ModulText("TRechner", 18, " -  1 Seite und 2 Winkel") + "\n\n"
                               + shell::ModulText("TRechner", 19, "Durch Eingabe von 0 können Sie eine Eingabe wieder zurücksetzen!");
        // The fields are written before the message opens, so the user already sees the model's
        // state behind the dialog and not the refused number.
        schreibe(dreieck_, dreieckFelder_, feld, ergebnis);
        shell::MessageDlg(zeilen, shell::mtError, QMessageBox::Ok);
        return;
    }
    schreibe(dreieck_, dreieckFelder_, feld, ergebnis);
}

// Unlike the triangle, values are passed on unclamped, because some circle fields admit negative
// numbers.
void TGeometrieTeil::BerechneKreis(int feld)
{
    if (schreibt_)
        return;
    const auto ergebnis = kreis_.Eingabe(feld, kreisFelder_[static_cast<std::size_t>(feld)]->ValueReal());
    // Also done for a refused input, and ahead of the message, so that the refused field is set
    // back first.
    schreibe(kreis_, kreisFelder_, feld, ergebnis);
    if (ergebnis.Abgelehnt)
        shell::MessageDlg(shell::ModulText("TRechner", 20, "Zur Berechnung dürfen Sie keine Werte,")
                              + shell::ModulText("TRechner", 21, "die sich in anderen Eingaben bereits befinden, vorgeben!")
                              + "\n\n"
                              + shell::ModulText("TRechner", 19, "Durch Eingabe von 0 können Sie eine Eingabe wieder zurücksetzen!"),
                          shell::mtError, QMessageBox::Ok);
}

// Brings the fields in line with the model after a run. sender is the field being edited; its
// vector must have at least modell.Anzahl() entries in model order.
void TGeometrieTeil::schreibe(const TGeometrieSeite& modell, const std::vector<components::TZEdit*>& felder, int sender,
                              const TLaufErgebnis& ergebnis)
{
    schreibt_ = true;
    for (int i = 0; i < modell.Anzahl(); ++i) {
        auto* f = felder[static_cast<std::size_t>(i)];
        const auto& m = modell.Feld(i);
        // An accepted entry is left alone, since rewriting it would disturb the text and cursor
        // while the user is still typing. A refused one loses this protection and gets the model
        // value back, unless the field is marked.
        const bool getippt = i == sender && !ergebnis.Abgelehnt;
        if (!m.Markiert && !getippt) {
            f->SetValueReal(m.Wert);
            f->setModified(false);
        }
        // For an accepted entry this applies only when the model holds it unmarked with value 0,
        // as after typing 0: its text stays, but it no longer counts as modified.
        if (!m.Markiert && (!getippt || m.Wert == 0))
            f->setModified(false);
        // The neutral colour comes from the palette of this area, not of the field, whose own
        // colour was set by an earlier style sheet.
        const QColor farbe = m.Farbe == FeldFarbe::Gruen ? QColor(0, 128, 0)
                             : m.Farbe == FeldFarbe::Rot ? QColor(Qt::red)
                                                         : palette().color(QPalette::WindowText);
        f->setStyleSheet(QStringLiteral("color: %1").arg(farbe.name()));
    }
    schreibt_ = false;
    // The flag is released before the repaint requests. Both previews are refreshed whichever page
    // changed, as they read the fields directly.
    dreieckVorschau_->update();
    kreisVorschau_->update();
}

// Up goes back and any other key goes forward. The result tells eventFilter whether the key is
// used up; it is also true when the focus does not move.
bool TGeometrieTeil::Wandern(components::TZEdit* f, int taste)
{
    const bool dreieck = std::find(dreieckFelder_.begin(), dreieckFelder_.end(), f) != dreieckFelder_.end();
    const auto& felder = dreieck ? dreieckFelder_ : kreisFelder_;
    const int* folge = dreieck ? DreieckTabFolge : KreisTabFolge;
    const int anzahl = dreieck ? static_cast<int>(DreieckFelder) : static_cast<int>(KreisFelder);
    const int index = static_cast<int>(std::find(felder.begin(), felder.end(), f) - felder.begin());
    // A field in neither vector ends up at the end position, which equals the field count; the key
    // is then left to the field.
    if (index >= anzahl)
        return false;
    const bool hoch = taste == Qt::Key_Up;
    int ziel = -1;
    // In the triangle the six inputs form a loop: Up from a goes to gamma, Down from gamma returns
    // to a, and so does Down from the last derived field. Derived fields are thus entered by Tab
    // or mouse. The circle loops through its whole table, from KR to KLKS.
    if (dreieck && hoch && index == DA)
        ziel = DGamma;
    else if (dreieck && !hoch && (index == DGamma || index == DFlaeche))
        ziel = DA;
    else if (!dreieck && hoch && index == KR)
        ziel = KLKS;
    else if (!dreieck && !hoch && index == KLKS)
        ziel = KR;
    else {
        // The field number is turned into its place in the table: Down from DC finds place 2 and
        // goes to place 3, DAlpha. Both table ends are covered by the cases above, so the range
        // check only matters if the tables change.
        const int pos = static_cast<int>(std::find(folge, folge + anzahl, index) - folge);
        const int neu = hoch ? pos - 1 : pos + 1;
        if (neu < 0 || neu >= anzahl)
            return true;
        ziel = folge[neu];
    }
    felder[static_cast<std::size_t>(ziel)]->setFocus();
    return true;
}

// Sees the events of the fields before they do. Returning true consumes a key, so the field gets
// no arrow or Enter press that was used for moving.
bool TGeometrieTeil::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int taste = k->key();
        // Only Shift, Alt and Ctrl rule out moving. The keypad modifier is not tested, so Enter
        // and arrows on the numeric keypad work too.
        if ((taste == Qt::Key_Up || taste == Qt::Key_Down || taste == Qt::Key_Return || taste == Qt::Key_Enter)
            && (k->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)) == 0) {
            if (auto* f = dynamic_cast<components::TZEdit*>(objekt))
                return Wandern(f, taste);
        }
        if (taste == Qt::Key_Escape)
            return true; // swallowed without a beep
    }
    return QWidget::eventFilter(objekt, e);
}

// Puts corner A at the origin and B at distance c on the base line, and finds C from side b and
// the height on c. With b 3, c 5 and height 2.4, C stands 1.8 along the base; the scale is 0.05,
// and the corners become (1,75), (101,75) and (37,27).
void TGeometrieTeil::malDreieck(QPainter& p) const
{
    const double b = dreieckFelder_[DB]->ValueReal(), c = dreieckFelder_[DC]->ValueReal();
    const double hc = dreieckFelder_[DHc]->ValueReal(), alpha = dreieckFelder_[DAlpha]->ValueReal();
    // Written as a negation so that a NaN also ends the drawing. A height greater than b would
    // make the root below negative.
    if (!(b > 0 && c > 0 && hc > 0 && alpha > 0) || b < hc)
        return;
    const double h = hc;
    // The foot of the height lies at this distance from A; for an obtuse alpha it falls to the
    // left of A, hence the negative sign.
    double x = std::sqrt(b * b - hc * hc);
    if (alpha > 90)
        x = -x;
    // w is the full width of the figure and s the units per pixel, so that the width fills 100
    // pixels. The base c is enough unless C lies beyond B or left of A.
    double w = c, s = c / 100;
    if (x > c) {
        w = x;
        s = x / 100;
    }
    if (x < 0) {
        w = c - x;
        s = (c - x) / 100;
    }
    // A figure taller than wide is scaled by its height instead, or it would stick out of the box
    // at the top.
    if (h > w)
        s = h / 100;
    if (!(s > 0))
        return;
    int xB = GeometrieRund(c / s), xC = GeometrieRund(x / s);
    // Centres the figure horizontally. If C is left of A, everything moves right by that overhang:
    // with c 6, b 5 and height 3, C starts at -40, the offset becomes 41, and C ends at 1, A at 41
    // and B at 101.
    int o = static_cast<int>((102 - w / s) / 2);
    if (x < 0)
        o -= xC;
    xB += o;
    xC += o;
    // t is the free space above and below. Screen y grows downwards, so the base lies at 102 - t
    // and C is hp pixels higher.
    const int hp = GeometrieRund(h / s), t = (102 - hp) / 2;
    const QPoint punkte[] = {{o, 102 - t}, {xB, 102 - t}, {xC, 102 - hp - t}};
    p.setPen(QColor(0, 128, 128));
    p.setBrush(QColor(0, 128, 128));
    p.drawPolygon(punkte, 3);
}

// Paints in layers, full circle, ring, then segment, where each later one covers part of the
// earlier.
void TGeometrieTeil::malKreis(QPainter& p) const
{
    const double r = kreisFelder_[KR]->ValueReal(), ri = kreisFelder_[KRi]->ValueReal();
    const double ha = kreisFelder_[KHa]->ValueReal(), sehne = kreisFelder_[KLKS]->ValueReal();
    if (!(r > 0))
        return;
    const QColor kastanie(128, 0, 0);
    const QRect kreis(QPoint(2, 2), QPoint(102, 102));
    p.setPen(kastanie);
    p.setBrush(kastanie);
    p.drawEllipse(kreis);
    // Units per pixel, with the diameter taking 100 pixels.
    const double s = 2 * r / 100;
    // The ring is made by filling the whole circle blue and laying the inner circle over it. For r
    // 10 and ri 5 the scale is 0.2, the inner diameter 50 pixels and m 27, so the inner circle
    // spans 27 to 77.
    if (ri > 0) {
        p.setBrush(QColor(0, 0, 255));
        p.drawEllipse(kreis);
        const int pi = GeometrieRund(2 * ri / s), m = (104 - pi) / 2;
        p.setBrush(kastanie);
        p.drawEllipse(QRect(QPoint(m, m), QPoint(104 - m, 104 - m)));
    }
    if (ha > 0 && sehne > 0) {
        // The chord lies ha above the lowest point of the circle and is centred. For r 10, ha 4
        // and a chord of 16 it runs from x 12 to 92 at y 82.
        const int y = 102 - GeometrieRund(ha / s), xh = (104 - GeometrieRund(sehne / s)) / 2;
        // the pie over the lower arc between the radii to both chord ends
        const QPointF mitte = QRectF(kreis).center();
        // The y difference is reversed because drawPie counts angles counter-clockwise with y
        // pointing up. In the example above the two ends lie at about -144 and -37 degrees, a span
        // of about 107.
        const double a1 = std::atan2(mitte.y() - y, xh - mitte.x()) * 180 / std::numbers::pi;
        const double a2 = std::atan2(mitte.y() - y, 104 - xh - mitte.x()) * 180 / std::numbers::pi;
        double spanne = a2 - a1; // counter-clockwise from the first to the second
        // A chord above the centre gives a negative difference, for instance 38 - 143 = -105;
        // adding 360 yields 255, the large arc through the bottom.
        while (spanne <= 0)
            spanne += 360;
        p.setBrush(QColor(0, 128, 0));
        // drawPie expects sixteenths of a degree.
        p.drawPie(kreis, GeometrieRund(a1 * 16), GeometrieRund(spanne * 16));
        // Drawn last so that the chord stays visible on top of the pie.
        p.setPen(QColor(255, 255, 0));
        p.drawLine(xh, y, 104 - xh, y);
    }
}

} // namespace veltocam::texttools

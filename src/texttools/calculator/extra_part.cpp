/*
 * Three interchangeable pages compute barcode check characters, date facts and number or angle
 * conversions while the user edits. The constructor builds the pages, registers each under its
 * Seite number and hides it; a button or ZeigeSeite then brings one up and focuses its first
 * field. An edit runs one page method, which reads the input as CP1252 text, hands it to the
 * calculation functions and writes the results into other fields, blanking them when the input
 * cannot be evaluated. On the number page a field can be input and output at once, so it reacts to
 * textEdited, which setText does not emit.
 */
#include "texttools/calculator/extra_part.h"

#include "texttools/calculator/area_pages.h"

#include "components/date_edit.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "shell/window_texts.h"
#include "texttools/calculator/solver/extra_calculations.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace veltocam::texttools {

using namespace calculator;

// Sorts keys into three groups: confirming and cancelling keys stop here still accepted, so they
// do not travel on to the parent widget, editing keys go straight to QLineEdit, and printable
// characters are checked against the kind of the field.
void TSpezialFeld::keyPressEvent(QKeyEvent* e)
{
    const int taste = e->key();
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Escape)
        return; // swallowed silently
    const QString text = e->text();
    // These keys have to reach QLineEdit or editing would stop working: arrows carry an empty
    // text, Backspace carries code 8, Delete carries 127, and Ctrl combinations serve copy, paste
    // and undo. A Frei field sends every remaining key this way.
    if (art_ == Frei || text.isEmpty() || e->modifiers().testFlag(Qt::ControlModifier) || text[0].unicode() < 32
        || text[0].unicode() == 127) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // A character is judged alone, without regard to its position or to the text already there.
    // Whether the whole text forms a number is decided later by the conversion functions.
    const QChar c = text[0];
    const auto in = [c](const char* erlaubt) { return QString::fromLatin1(erlaubt).contains(c); };
    bool ok = false;
    switch (art_) {
    case Ganz: ok = in("0123456789-"); break;
    case Hex: ok = in("0123456789ABCDEFabcdef-"); break;
    case Bin: ok = in("01"); break;
    case Real:
        // A typed comma is entered as a point, so "3,5" arrives in the field as "3.5". insert()
        // also replaces a selection, just as typing would.
        if (c == QChar(',')) {
            insert(QStringLiteral("."));
            return;
        }
        ok = in("0123456789-.");
        break;
    case Frei: ok = true; break;
    }
    // A refused character leaves the text as it was, so no calculation follows, just the beep.
    if (ok)
        QLineEdit::keyPressEvent(e);
    else
        QApplication::beep();
}

// Builds the button row first and the pages after it. The button actions only run on a click, so
// they may refer to pages that do not exist yet at this point.
TSpezialTeil::TSpezialTeil(QWidget* parent) : QWidget(parent), seiten_(std::make_unique<TBereichSeiten>())
{
    setObjectName(QStringLiteral("Panel10"));
    setProperty("HelpContext", 9940);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [this, knoepfe](const char* name, const QString& text, const QString& hinweis, std::function<void()> aktion) {
        return BereichKnopf(this, knoepfe, name, text, hinweis, std::move(aktion));
    };
    knopf("BarcodeB", QStringLiteral("Barcodeberechnungen"), {}, [this] { ZeigeSeite(Barcode); });
    knopf("DatumUhrB", QStringLiteral("Datums / Uhrzeitberechnungen"), {}, [this] { ZeigeSeite(Datum); });
    knopf("ZahlensystemeB", QStringLiteral("0010"), QStringLiteral("Zahlensysteme"), [this] { ZeigeSeite(Zahlensysteme); })
        ->setMaximumWidth(60);
    // Drucken is looked up at the click, not here, so the owner can set it after construction;
    // while it is empty the button does nothing.
    knopf("BitBtn9", QStringLiteral("Druck"), QStringLiteral("Druck die aktuelle Ansicht aus"), [this] {
        if (Drucken)
            Drucken();
    })->setMaximumWidth(60);
    layout->addLayout(knoepfe);
    barcodeSeite_ = baueBarcode();
    datumSeite_ = baueDatum();
    zahlenSeite_ = baueZahlen();
    // Registration needs the finished page widgets, so it follows the three build calls. The Seite
    // value given here is the key that ZeigeSeite and SeiteSichtbar use later.
    seiten_->Neu(Barcode, barcodeSeite_);
    seiten_->Neu(Datum, datumSeite_);
    seiten_->Neu(Zahlensysteme, zahlenSeite_);
    // All pages share the same layout and start hidden, so the area shows only its buttons until a
    // page is chosen.
    for (QWidget* s : {barcodeSeite_, datumSeite_, zahlenSeite_}) {
        layout->addWidget(s, 1);
        s->hide();
    }
}

// Makes a result field: read-only, so that its text comes from the calculations alone, while the
// user can still select and copy it.
QLineEdit* TSpezialTeil::ausgabe(QWidget* seite, const char* name)
{
    auto* e = new QLineEdit(seite);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

QWidget* TSpezialTeil::baueBarcode()
{
    auto* seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("Panel11"));
    auto* layout = new QVBoxLayout(seite);
    auto* gruppe = new QGroupBox(QStringLiteral("Prüfziffer/Zeichen von Barcodes berechnen "), seite);
    gruppe->setObjectName(QStringLiteral("GroupBox1"));
    auto* form = new QFormLayout(gruppe);
    typ_ = new QComboBox(gruppe);
    typ_->setObjectName(QStringLiteral("ComboBox4"));
    // The order matters: barcode() takes index 0 as Code 39 and any other index as Interleaved 2
    // of 5.
    typ_->addItems({QStringLiteral("Code 39"), QStringLiteral("Interleaved 2 of 5")});
    edit2_ = new TSpezialFeld(gruppe, TSpezialFeld::Frei);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit3_ = ausgabe(gruppe, "Edit3");
    edit4_ = ausgabe(gruppe, "Edit4");
    const auto label = [gruppe](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), gruppe);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    form->addRow(label("Label20", "Barcode-Typ"), typ_);
    form->addRow(label("Label21", "Barcode ohne Prüfziffer"), edit2_);
    form->addRow(label("Label22", "Prüfziffer"), edit3_);
    form->addRow(label("Label23", "Barcode mit Prüfziffer"), edit4_);
    layout->addWidget(gruppe);
    layout->addStretch(1);
    layout->addWidget(OhneGewaehrNotiz(seite, "Label24"));
    // Lower case is replaced by writing the upper-case text back, which enters this handler again.
    // For "ab1" the nested call sees "AB1", runs barcode() and returns, and the outer call then
    // only puts the cursor back, because setText moves it to the end. The early return keeps the
    // calculation, and a possible message, from running twice.
    connect(edit2_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = edit2_->cursorPosition();
            edit2_->setText(t.toUpper());
            edit2_->setCursorPosition(pos);
            return;
        }
        barcode();
    });
    // Connected after the list is filled, since adding the first items selects index 0 and would
    // already call barcode().
    connect(typ_, &QComboBox::currentIndexChanged, this, [this] { barcode(); });
    return seite;
}

QWidget* TSpezialTeil::baueDatum()
{
    auto* seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("Panel12"));
    auto* layout = new QVBoxLayout(seite);
    auto* gruppe = new QGroupBox(QStringLiteral("Datumsfunktionen"), seite);
    gruppe->setObjectName(QStringLiteral("GroupBox2"));
    auto* form = new QFormLayout(gruppe);
    dedit1_ = new components::TDEdit(gruppe);
    dedit1_->setObjectName(QStringLiteral("DEdit1"));
    dedit1_->setToolTip(QStringLiteral("Datum"));
    dedit1_->SetDateFormatOnExit(QStringLiteral("dd.mm.yyyy"));
    // Any change reported by the date field refreshes all four results at once through datum().
    dedit1_->OnChange = [this](components::TDEdit*) { datum(); };
    edit5_ = ausgabe(gruppe, "Edit5");
    edit6_ = ausgabe(gruppe, "Edit6");
    edit7_ = ausgabe(gruppe, "Edit7");
    edit8_ = ausgabe(gruppe, "Edit8");
    const auto label = [gruppe](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), gruppe);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    form->addRow(label("Label25", "Datumseingabe/Auswahl"), dedit1_);
    form->addRow(label("Label26", "KW"), edit5_);
    form->addRow(label("Label27", "Tag im Jahr"), edit6_);
    form->addRow(label("Label28", "Wochentag"), edit7_);
    form->addRow(label("Label29", "Tage bis Heute"), edit8_);
    layout->addWidget(gruppe);
    layout->addStretch(1);
    layout->addWidget(OhneGewaehrNotiz(seite, "Label30"));
    return seite;
}

QWidget* TSpezialTeil::baueZahlen()
{
    auto* seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("Panel13"));
    auto* layout = new QVBoxLayout(seite);
    const auto gruppe = [seite, layout](const char* name, const char* titel) {
        auto* g = new QGroupBox(QString::fromUtf8(titel), seite);
        g->setObjectName(QString::fromLatin1(name));
        layout->addWidget(g);
        return new QFormLayout(g);
    };
    // The character filter is fixed when the field is created, by the Art passed here, and it must
    // suit the conversion that reads the field.
    const auto feld = [seite](QFormLayout* form, const char* name, const char* label, TSpezialFeld::Art art) {
        auto* f = new TSpezialFeld(seite, art);
        f->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromUtf8(label), f);
        return f;
    };
    auto* basen = gruppe("GroupBox3", " Dez - Hex - Okt - Bin Umwandlungen ");
    dez_ = feld(basen, "Edit9", "Dezimal", TSpezialFeld::Ganz);
    hex_ = feld(basen, "Edit10", "Hexadezimal", TSpezialFeld::Hex);
    bin_ = feld(basen, "Edit11", "Binnär", TSpezialFeld::Bin);
    okt_ = feld(basen, "Edit12", "Octal", TSpezialFeld::Ganz);
    auto* winkelGruppe = gruppe("GroupBox4", " Winkel - Bogenmaß ");
    grad_ = feld(winkelGruppe, "Edit13", "Winkel", TSpezialFeld::Real);
    bogen_ = feld(winkelGruppe, "Edit14", "Bogenmaß", TSpezialFeld::Real);
    auto* trig = gruppe("GroupBox5", " Sin - Cos - Tan ");
    trigGrad_ = feld(trig, "Edit15", "Winkel °", TSpezialFeld::Real);
    sin_ = ausgabe(seite, "Edit16");
    cos_ = ausgabe(seite, "Edit17");
    tan_ = ausgabe(seite, "Edit18");
    trig->addRow(QStringLiteral("Sinus"), sin_);
    trig->addRow(QStringLiteral("Cosinus"), cos_);
    trig->addRow(QStringLiteral("Tangens"), tan_);
    layout->addStretch(1);
    layout->addWidget(OhneGewaehrNotiz(seite, "Label31"));
    // textEdited is needed here, not textChanged: zahl() fills the other three fields with
    // setText, and with textChanged each of them would start a conversion back again.
    connect(dez_, &QLineEdit::textEdited, this, [this] { zahl(10); });
    connect(hex_, &QLineEdit::textEdited, this, [this] { zahl(16); });
    connect(bin_, &QLineEdit::textEdited, this, [this] { zahl(2); });
    connect(okt_, &QLineEdit::textEdited, this, [this] { zahl(8); });
    // The arguments 13, 14 and 15 are the numbers in the object names Edit13 to Edit15, and
    // winkel() selects its source field by them.
    connect(grad_, &QLineEdit::textEdited, this, [this] { winkel(13); });
    connect(bogen_, &QLineEdit::textEdited, this, [this] { winkel(14); });
    connect(trigGrad_, &QLineEdit::textEdited, this, [this] { winkel(15); });
    return seite;
}

// Defined here because the header only declares TBereichSeiten, and the unique_ptr needs the
// complete type to delete it.
TSpezialTeil::~TSpezialTeil() = default;

QWidget* TSpezialTeil::SeitenWidget(Seite seite) const
{
    return seiten_->Widget(seite);
}

bool TSpezialTeil::SeiteSichtbar(Seite seite) const
{
    return seiten_->Sichtbar(seite);
}

int TSpezialTeil::SichtbareSeite() const
{
    return seiten_->Sichtbare();
}

// The page has to be switched first, since FokusErstesFeld picks its target by asking which page
// is visible.
void TSpezialTeil::ZeigeSeite(Seite seite)
{
    seiten_->Zeige(seite);
    FokusErstesFeld();
}

void TSpezialTeil::FokusErstesFeld()
{
    if (SeiteSichtbar(Barcode))
        edit2_->setFocus();
    else if (SeiteSichtbar(Datum))
        dedit1_->setFocus();
    else if (SeiteSichtbar(Zahlensysteme))
        dez_->setFocus();
}

// Calls datum() itself, so the results are filled whether or not setting the value makes the field
// report a change.
void TSpezialTeil::SetzeDatum(const QDate& tag)
{
    dedit1_->SetDateTime(QDateTime(tag, QTime::currentTime()));
    datum();
}

// Recomputes check character and full barcode from the current text and type. It runs after each
// change of either, so a message about a bad character appears during typing.
void TSpezialTeil::barcode()
{
    // Clearing first means that an empty or rejected input leaves no result of an earlier barcode
    // on screen.
    edit3_->clear();
    edit4_->clear();
    const std::string text = platform::qStringZuCp1252(edit2_->text());
    if (text.empty())
        return;
    const auto ergebnis = typ_->currentIndex() == 0 ? Code39Pruefzeichen(text) : Interleaved2of5Pruefziffer(text);
    // A FehlerText other than 0 is the number of a message text: 23 is the Code 39 wording, and
    // anything else is shown with text 26, the digits-only wording.
    if (ergebnis.FehlerText != 0) {
        const QString meldung = ergebnis.FehlerText == 23
                                    ? shell::ModulText("TRechner", 23,
                                                       "Ungültiger Barcode (nur 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+% erlaubt) ! ")
                                    : shell::ModulText("TRechner", 26, "Ungültiger Barcode (nur Zahlen erlaubt) ! ");
        shell::MessageDlg(meldung, shell::mtInformation, QMessageBox::Ok);
        edit2_->setFocus();
        return;
    }
    const QString zeichen = platform::cp1252ZuQString(ergebnis.Zeichen);
    // A blank is a possible check character and would be invisible alone, so the field shows a
    // word for it. The full barcode below still gets the real blank.
    edit3_->setText(zeichen == QStringLiteral(" ") ? shell::ModulText("TRechner", 25, "LEHRZ.") : zeichen);
    edit4_->setText(edit2_->text() + zeichen);
}

// Week and day of the year come back as finished strings, while weekday and day distance need the
// date parsed separately by LeseDatum.
void TSpezialTeil::datum()
{
    const std::string text = platform::qStringZuCp1252(dedit1_->text());
    const auto kw = BerechneKalenderwoche(text);
    edit5_->setText(QString::fromStdString(kw.Woche));
    edit6_->setText(QString::fromStdString(kw.TagImJahr));
    const auto tag = LeseDatum(text);
    // Both the week text and the parsed date must exist. Otherwise the last two fields are cleared
    // too, so they never keep values of a previous date.
    if (kw.Woche.empty() || !tag) {
        edit7_->clear();
        edit8_->clear();
        return;
    }
    // The weekday counts from 0 for Sunday and also selects the text number: 3 gives text 30 with
    // "Mittwoch" as the built-in wording.
    static const char* const namen[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    const int w = Wochentag(*tag);
    edit7_->setText(shell::ModulText("TRechner", 27 + w, namen[w]));
    // A day set through SetzeHeute wins; a default QDate is invalid and selects the system date,
    // read anew at each call.
    const QDate h = heute_.isValid() ? heute_ : QDate::currentDate();
    const TDatum heute{h.year(), h.month(), h.day()};
    edit8_->setText(QString::number(TageZwischen(*tag, heute)));
}

// Converts the text of the edited field into the three other bases. For basis 16 the targets are
// 10, 2 and 8, and the source field itself is not rewritten by the loop.
void TSpezialTeil::zahl(int basis)
{
    const std::string text = platform::qStringZuCp1252(ZahlFeld(basis)->text());
    bool fehler = false;
    schreibt_ = true;
    for (int ziel : {10, 16, 2, 8}) {
        if (ziel == basis)
            continue;
        const auto r = WandleZahlBasis(basis, ziel, text);
        if (r.FehlerText != 0)
            fehler = true;
        ZahlFeld(ziel)->setText(QString::fromStdString(r.Text));
    }
    // The failure is handled after the loop because an earlier target may already have been
    // written when a later one fails; clearing all three avoids a mixed display.
    if (fehler)
        for (int ziel : {10, 16, 2, 8})
            if (ziel != basis)
                ZahlFeld(ziel)->clear();
    // Upper-casing can wait until after the conversion, since setText does not emit textEdited and
    // starts no second run. The cursor is restored so typing can continue in mid-text.
    if (basis == 16 && hex_->text() != hex_->text().toUpper()) {
        const int pos = hex_->cursorPosition();
        hex_->setText(hex_->text().toUpper());
        hex_->setCursorPosition(pos);
    }
    schreibt_ = false;
}

// Any basis other than 10, 16 or 2 yields the octal field, so callers should pass just these and
// 8.
QLineEdit* TSpezialTeil::ZahlFeld(int basis) const
{
    return basis == 10 ? dez_ : basis == 16 ? hex_ : basis == 2 ? bin_ : okt_;
}

// Degrees and radians fill each other, depending on which was edited: 180 in grad_ puts pi into
// bogen_. Any number other than 13 or 14 means the degree field for sine, cosine and tangent.
void TSpezialTeil::winkel(int feldNummer)
{
    const auto zeige = [](QLineEdit* ziel, std::optional<double> wert) {
        if (wert)
            ziel->setText(QString::fromStdString(SechsStellen(*wert)));
        else
            ziel->clear();
    };
    if (feldNummer == 13) {
        const auto w = LeseZahl(platform::qStringZuCp1252(grad_->text()));
        zeige(bogen_, w ? std::optional<double>(GradInBogen(*w)) : std::nullopt);
    } else if (feldNummer == 14) {
        const auto w = LeseZahl(platform::qStringZuCp1252(bogen_->text()));
        zeige(grad_, w ? std::optional<double>(BogenInGrad(*w)) : std::nullopt);
    } else {
        const auto w = LeseZahl(platform::qStringZuCp1252(trigGrad_->text()));
        // The standard functions take radians. The 0 is a mere filler for unreadable input, as the
        // three calls below then clear their fields without using it.
        const double b = w ? GradInBogen(*w) : 0;
        zeige(sin_, w ? std::optional<double>(std::sin(b)) : std::nullopt);
        zeige(cos_, w ? std::optional<double>(std::cos(b)) : std::nullopt);
        zeige(tan_, w ? std::optional<double>(std::tan(b)) : std::nullopt);
    }
}

// These getters return what is displayed, not the raw result: for a blank check character,
// Pruefzeichen gives the substitute word.
QString TSpezialTeil::Pruefzeichen() const { return edit3_->text(); }
QString TSpezialTeil::BarcodeMitPruefzeichen() const { return edit4_->text(); }
QString TSpezialTeil::Woche() const { return edit5_->text(); }
QString TSpezialTeil::TagImJahr() const { return edit6_->text(); }
QString TSpezialTeil::WochentagName() const { return edit7_->text(); }
QString TSpezialTeil::TageBisHeute() const { return edit8_->text(); }

} // namespace veltocam::texttools

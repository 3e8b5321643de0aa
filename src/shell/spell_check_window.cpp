#include "shell/spell_check_window.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>
#include <map>
#include <optional>

#include "components/language.h"
#include "platform/codepage.h"
#include "platform/error_hook.h"
#include "platform/held_keys.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/spell_check_field.h"
#include "shell/window_texts.h"

namespace veltocam::shell {

namespace spell_window_detail {

QString TxRS(int nummer, const char* deutsch)
{
    return ModulText("RechtSchreib", nummer, deutsch);
}

QString TxHaupt(int nummer, const char* deutsch)
{
    return ModulText("HauptF", nummer, deutsch);
}

QPushButton* Knopf(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// One Windows-1252 byte per UTF-16 unit of the field, so that positions stay the same on both
// sides; a unit the code page cannot hold (half of a surrogate pair included) becomes '?'.
std::string JeEinheitEinByte(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const int byte = c.isSurrogate() ? -1 : platform::unicodeZuCp1252(c.unicode());
        out += byte < 0 ? platform::cp1252Ersatzzeichen : static_cast<char>(byte);
    }
    return out;
}

// The check of one field's range, between the field's adapter and the dialog. Replacements
// typed in the dialog go into the field as typed (characters outside the code page included):
// the texts the user answered with are kept by their byte form. Should the field's window go
// while the check runs (closed or deleted while the dialog asks), the check stops there and
// touches nothing of the field or the dialog any more.
class TFeldPruefung : public platform::TPruefPartner {
public:
    TFeldPruefung(TPruefText& text, TRechtSchreib& dialog, std::map<std::string, QString>& antworten,
                  QWidget* fenster)
        : text_(text), dialog_(&dialog), antworten_(antworten), fenster_(fenster), mitFenster_(fenster != nullptr)
    {
    }
    // The window of the field went.
    bool FensterWeg() const { return (mitFenster_ && !fenster_) || !dialog_; }

    std::string Text() override
    {
        if (FensterWeg())
            return {};
        if (auto zeichen = text_.Zeichen())
            return std::move(*zeichen);
        return JeEinheitEinByte(text_.Text());
    }
    // How many words were put to the user so far.
    int Fragen() const { return fragen_; }
    void Waehle(std::size_t Start, std::size_t Laenge) override
    {
        if (!FensterWeg())
            text_.Waehle(static_cast<int>(Start), static_cast<int>(Laenge));
    }
    void Ersetze(std::size_t Start, std::size_t Laenge, const std::string& Neu) override
    {
        if (FensterWeg())
            return;
        const auto gemerkt = antworten_.find(Neu);
        text_.Ersetze(static_cast<int>(Start), static_cast<int>(Laenge),
                      gemerkt != antworten_.end() ? gemerkt->second : platform::cp1252ZuQString(Neu));
    }
    platform::TPruefAntwort FrageWort(const std::string& Wort, std::string& Ersatz) override
    {
        QString ersatz;
        ++fragen_;
        if (FensterWeg())
            return platform::TPruefAntwort::Abbrechen;
        const auto antwort = dialog_->FrageWort(platform::cp1252ZuQString(Wort), ersatz);
        if (FensterWeg())
            return platform::TPruefAntwort::Abbrechen;
        Merken(ersatz, Ersatz);
        QApplication::processEvents();
        return FensterWeg() ? platform::TPruefAntwort::Abbrechen : antwort;
    }
    platform::TPruefAntwort FrageGrossschreibung(const std::string& Wort, std::string& Ersatz) override
    {
        QString ersatz = platform::cp1252ZuQString(Ersatz);
        ++fragen_;
        if (FensterWeg())
            return platform::TPruefAntwort::Abbrechen;
        const auto antwort = dialog_->FrageGrossschreibung(platform::cp1252ZuQString(Wort), ersatz);
        if (FensterWeg())
            return platform::TPruefAntwort::Abbrechen;
        Merken(ersatz, Ersatz);
        QApplication::processEvents();
        return FensterWeg() ? platform::TPruefAntwort::Abbrechen : antwort;
    }
    bool AbbruchGewuenscht() override { return platform::EscapeGehalten(); }

private:
    void Merken(const QString& ersatz, std::string& bytes)
    {
        bytes = JeEinheitEinByte(ersatz);
        antworten_[bytes] = ersatz;
    }

    TPruefText& text_;
    QPointer<TRechtSchreib> dialog_;
    std::map<std::string, QString>& antworten_;
    QPointer<QWidget> fenster_;
    bool mitFenster_ = false;
    int fragen_ = 0;
};

// A range this long shows the check's progress from its start; a shorter one once the check
// has taken half a second.
constexpr std::size_t FortschrittAbZeichen = 256 * 1024;

// Runs the check in steps of a few hundredths of a second. Where it runs long, a progress
// dialog with "Abbrechen" shows over the field's window, which answers between the steps; the
// user's stop keeps what was changed and shows the last word checked, as Escape does.
platform::TPruefErgebnis PruefeSchrittweise(platform::TBereichsPruefung& lauf, const TFeldPruefung& pruefung,
                                             QWidget* fenster)
{
    QElapsedTimer uhr;
    uhr.start();
    // Guarded: the dialog goes with its window, should that go while the check runs.
    QPointer<QProgressDialog> fortschritt;
    const struct TWeg {
        QPointer<QProgressDialog>& f;
        ~TWeg() { delete f.data(); }
    } weg{fortschritt};
    bool gezeigt = false;
    const auto zeige = [&] {
        gezeigt = true;
        fortschritt = new QProgressDialog(TxHaupt(126, "Die Rechtschreibprüfung läuft ..."), TxHaupt(127, "Abbrechen"),
                                          0, 1000, fenster);
        fortschritt->setObjectName(QStringLiteral("RechtschreibFortschritt"));
        fortschritt->setWindowTitle(TxHaupt(131, "Rechtschreibprüfung"));
        fortschritt->setWindowModality(Qt::WindowModal);
        fortschritt->setMinimumDuration(0);
        fortschritt->setAutoClose(false);
        fortschritt->setAutoReset(false);
        fortschritt->setValue(static_cast<int>(lauf.Anteil() * 1000));
        fortschritt->show();
    };
    if (lauf.Laenge() > FortschrittAbZeichen)
        zeige();
    for (;;) {
        // A word put to the user ends the step: the dialog may have been stopped meanwhile.
        const int fragen = pruefung.Fragen();
        QElapsedTimer schritt;
        schritt.start();
        std::optional<platform::TPruefErgebnis> ergebnis;
        do
            ergebnis = lauf.Weiter(16 * 1024);
        while (!ergebnis && pruefung.Fragen() == fragen && schritt.elapsed() < 40 && !pruefung.FensterWeg());
        if (ergebnis)
            return *ergebnis;
        if (pruefung.FensterWeg())
            return platform::TPruefErgebnis::Abgebrochen;
        if (!gezeigt && uhr.elapsed() >= 500)
            zeige();
        if (gezeigt) {
            if (fortschritt)
                fortschritt->setValue(static_cast<int>(lauf.Anteil() * 1000));
            QApplication::processEvents();
            if (!fortschritt || fortschritt->wasCanceled())
                return lauf.Anhalten();
        }
    }
}

// The dictionaries opened so far, by name and folder: opening one takes a moment that every
// new editor would otherwise wait again.
std::shared_ptr<const platform::TRechtschreibWoerterbuch> GeoeffnetesWoerterbuch(const std::string& name,
                                                                                  const std::filesystem::path& ordner)
{
    static std::map<std::pair<std::string, std::filesystem::path>, std::shared_ptr<const platform::TRechtschreibWoerterbuch>>
        geoeffnet;
    auto& woerterbuch = geoeffnet[{name, ordner}];
    if (!woerterbuch)
        woerterbuch = std::make_shared<const platform::TRechtschreibWoerterbuch>(name, ordner);
    return woerterbuch;
}

std::unique_ptr<TRechtschreibPruefung>& Programmpruefung()
{
    static std::unique_ptr<TRechtschreibPruefung> pruefung;
    return pruefung;
}

} // namespace spell_window_detail

using spell_window_detail::TxRS;
using spell_window_detail::TxHaupt;

// ---- the dialog ----

TRechtSchreib::TRechtSchreib(QWidget* parent) : QDialog(parent)
{
    using spell_window_detail::Knopf;
    setObjectName(QStringLiteral("RechtSchreib"));
    setWindowTitle(QStringLiteral("Rechtschreibprüfung"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label2 = new QLabel(QStringLiteral("Nicht im Wörterbuch"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Label1 = new QLabel(QStringLiteral("Ä&ndern in:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Label1->setBuddy(Edit2);
    Label3 = new QLabel(QStringLiteral("&Vorschläge:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label3->setBuddy(ListBox1);
    Button1 = Knopf(this, "Button1", "I&gnorieren");
    Button2 = Knopf(this, "Button2", "Än&dern");
    Button2->setDefault(true);
    Button3 = Knopf(this, "Button3", "&Korr.-Vorschläge");
    Button4 = Knopf(this, "Button4", "All&e Ignorieren");
    Button5 = Knopf(this, "Button5", "Al&le Ändern");
    Button6 = Knopf(this, "Button6", "Abbrechen");

    auto* links = new QVBoxLayout;
    links->addWidget(Label2);
    links->addWidget(Edit1);
    links->addWidget(Label1);
    links->addWidget(Edit2);
    links->addWidget(Label3);
    links->addWidget(ListBox1, 1);
    auto* rechts = new QVBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5})
        rechts->addWidget(b);
    rechts->addStretch(1);
    rechts->addWidget(Button6);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(links, 1);
    layout->addLayout(rechts);
    resize(430, 260);

    connect(Button1, &QPushButton::clicked, this, [this] { done(Ignorieren); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(Aendern); });
    connect(Button3, &QPushButton::clicked, this, MitBericht(Button3, this, &TRechtSchreib::Button3Click));
    connect(Button4, &QPushButton::clicked, this, [this] { done(AlleIgnorieren); });
    connect(Button5, &QPushButton::clicked, this, [this] { done(AlleAendern); });
    connect(Button6, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemClicked, this, MitBericht(ListBox1, this, &TRechtSchreib::ListBox1Click));
    SetzeFensterHilfe(this, 9750);
    components::SpracheBeimErzeugen(this);
}

bool TRechtSchreib::event(QEvent* e)
{
    return SprachEreignisBehandelt(this, e) || QDialog::event(e);
}

void TRechtSchreib::FindeVorschlaege(const QString& wort)
{
    Edit2->clear();
    platform::TRechtschreibVorschlaege v;
    if (woerterbuch_)
        v = woerterbuch_->Vorschlaege(platform::qStringZuCp1252(wort));
    switch (v.Art) {
    case platform::TSchreibFehlerArt::Grossschreibung:
        Label2->setText(TxRS(1, "Großschreibung"));
        break;
    case platform::TSchreibFehlerArt::Richtig:
        Label2->setText(TxRS(2, "Richtig"));
        break;
    case platform::TSchreibFehlerArt::UnbekanntesWort:
        Label2->setText(TxRS(3, "Unbekanntes Wort"));
        break;
    }
    ListBox1->clear();
    if (!v.Namen.empty()) {
        for (const std::string& name : v.Namen)
            ListBox1->addItem(platform::cp1252ZuQString(name));
        if (v.Art == platform::TSchreibFehlerArt::Grossschreibung && !Edit1->text().isEmpty()) {
            QString text = Edit1->text();
            text[0] = text[0].toUpper();
            Edit2->setText(text);
        } else {
            Edit2->setText(platform::cp1252ZuQString(v.Namen.front()));
        }
    } else {
        // a note, not a word: clicking it takes nothing over
        auto* keine = new QListWidgetItem(TxRS(4, "Keine Einträge"), ListBox1);
        keine->setFlags(Qt::ItemIsEnabled);
        keine->setData(Qt::UserRole, true);
        Edit2->setText(Edit1->text());
    }
}

void TRechtSchreib::Button3Click()
{
    FindeVorschlaege(Edit2->text());
}

void TRechtSchreib::ListBox1Click(QListWidgetItem* eintrag)
{
    if (eintrag && !eintrag->data(Qt::UserRole).toBool())
        Edit2->setText(eintrag->text());
}

platform::TPruefAntwort TRechtSchreib::Zeigen(QString& ersatz)
{
    // The dialog goes with its window, should that go while it asks: nothing of it is read then.
    const QPointer<TRechtSchreib> selbst(this);
    const int ergebnis = exec();
    if (!selbst)
        return platform::TPruefAntwort::Abbrechen;
    ersatz = Edit2->text();
    switch (ergebnis) {
    case Ignorieren:
        return platform::TPruefAntwort::Ignorieren;
    case Aendern:
        return platform::TPruefAntwort::Aendern;
    case AlleIgnorieren:
        return platform::TPruefAntwort::AlleIgnorieren;
    case AlleAendern:
        return platform::TPruefAntwort::AlleAendern;
    default:
        return platform::TPruefAntwort::Abbrechen;
    }
}

platform::TPruefAntwort TRechtSchreib::FrageWort(const QString& wort, QString& ersatz)
{
    Edit1->setText(wort);
    FindeVorschlaege(wort);
    Button4->setEnabled(true);
    Button5->setEnabled(true);
    return Zeigen(ersatz);
}

platform::TPruefAntwort TRechtSchreib::FrageGrossschreibung(const QString& wort, QString& ersatz)
{
    Label2->setText(TxHaupt(108, "Großschreibung"));
    Edit1->setText(wort);
    Edit2->setText(ersatz);
    ListBox1->clear();
    for (const QString& zeile : {TxHaupt(109, "Steht dieses Wort am Anfang eines"), TxHaupt(110, "Satzes, schreiben Sie es Groß.")}) {
        auto* hinweis = new QListWidgetItem(zeile, ListBox1);
        hinweis->setFlags(Qt::ItemIsEnabled);
        hinweis->setData(Qt::UserRole, true);
    }
    Button4->setEnabled(false);
    Button5->setEnabled(false);
    const auto antwort = Zeigen(ersatz);
    Button4->setEnabled(true);
    Button5->setEnabled(true);
    return antwort;
}

// ---- the check of a field ----

TRechtschreibPruefung::TRechtschreibPruefung(QWidget* fenster) : fenster_(fenster) {}

TRechtschreibPruefung::~TRechtschreibPruefung()
{
    delete dialog_.data();
}

void TRechtschreibPruefung::SetzeWoerterbuchOrdner(const std::filesystem::path& ordner)
{
    ordner_ = ordner;
    woerterbuch_.reset();
}

const platform::TRechtschreibWoerterbuch& TRechtschreibPruefung::Woerterbuch()
{
    const std::string name = platform::WoerterbuchFuerSprache(components::AktSprache);
    if (!woerterbuch_ || woerterbuch_->Name() != name) {
        woerterbuch_.reset();
        woerterbuch_ = spell_window_detail::GeoeffnetesWoerterbuch(name, ordner_);
    }
    return *woerterbuch_;
}

void TRechtschreibPruefung::Pruefe(QWidget* feld)
{
    const auto text = PruefTextFuer(feld);
    if (text)
        Pruefe(*text);
}

void TRechtschreibPruefung::Pruefe(TPruefText& text)
{
    if (!text.Aenderbar())
        return;
    QWidget* feld = text.Feld();
    // The check's dialog and messages belong to the window of the field it checks: they open
    // over it, and it stays in front when they close (not the main window or another one).
    // Guarded: the window may go while the check runs.
    const QPointer<QWidget> besitzer = feld ? feld->window() : fenster_.data();
    // Once the check is over, that window is the active one again, whatever its dialog and
    // messages did with the keyboard focus (a desktop without a window manager hands it back to
    // nobody).
    const struct TZurueck {
        const QPointer<QWidget>& fenster;
        ~TZurueck()
        {
            if (fenster && fenster->isVisible()) {
                fenster->raise();
                fenster->activateWindow();
            }
        }
    } zurueck{besitzer};
    if (!letztesFeldGesetzt_ || feld != letztesFeld_) {
        listen_.Leeren();
        antworten_.clear();
        letztesFeld_ = feld;
        letztesFeldGesetzt_ = true;
    }

    const platform::TRechtschreibWoerterbuch* woerterbuch = nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        QApplication::processEvents();
        woerterbuch = &Woerterbuch();
        QApplication::restoreOverrideCursor();
    } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
        platform::AusnahmeBerichten("Rechtschreibprüfung: Wörterbuch");
        const QString name = QString::fromStdString(platform::WoerterbuchFuerSprache(components::AktSprache));
        MessageDlg(besitzer, FormatS(TxHaupt(104, "Fehler! Die Rechtschreibprüfung (Hunspell, Wörterbuch %s) konnte nicht gestartet werden!"),
                           {name}),
                   mtError, QMessageBox::Ok);
        MessageDlg(besitzer, TxHaupt(106, "Fehler! Rechtschreibung konnte nicht gestartet werden!"), mtError, QMessageBox::Ok);
        return;
    }

    if (!dialog_) {
        dialog_ = new TRechtSchreib(besitzer);
        if (besitzer)
            dialog_->move(besitzer->geometry().left() + 150, besitzer->geometry().top() + 5);
    } else if (dialog_->parentWidget() != besitzer) {
        dialog_->setParent(besitzer, dialog_->windowFlags());
    }
    dialog_->SetzeWoerterbuch(woerterbuch);

    int start = 0, ende = 0;
    text.Auswahl(start, ende);
    const bool block = start != ende;
    if (!block) {
        // the whole text: the check ends at its end
        start = 0;
        ende = std::numeric_limits<int>::max();
    }
    spell_window_detail::TFeldPruefung pruefung(text, *dialog_, antworten_, besitzer);
    platform::TPruefErgebnis ergebnis{};
    try {
        platform::TBereichsPruefung lauf(
            pruefung, [woerterbuch](std::string_view wort) { return woerterbuch->PruefeSchreibung(wort); }, listen_,
            static_cast<std::size_t>(start), static_cast<std::size_t>(ende), !block);
        ergebnis = spell_window_detail::PruefeSchrittweise(lauf, pruefung, besitzer);
    } catch (const std::exception&) {
        platform::AusnahmeBerichten("Rechtschreibprüfung");
        MessageDlg(besitzer, TxHaupt(113, "Fehler! Bei der Rechtschreibprüfung ist ein Fehler aufgetreten!"), mtError, QMessageBox::Ok);
        return;
    }
    // The field's window went while the check ran: nothing of it is touched any more.
    if (pruefung.FensterWeg())
        return;
    int jetzt = 0, jetztEnde = 0;
    text.Auswahl(jetzt, jetztEnde);
    switch (ergebnis) {
    case platform::TPruefErgebnis::Beendet:
        text.Waehle(jetztEnde, 0);
        MessageDlg(besitzer, FormatS(TxHaupt(112, "Die Rechtschreibprüfung %s ist beendet!"),
                           {block ? TxHaupt(107, "im markiertem Block") : QString()}),
                   mtInformation, QMessageBox::Ok);
        break;
    case platform::TPruefErgebnis::Escape:
        text.Waehle(jetztEnde, 0);
        MessageDlg(besitzer, TxHaupt(111, "Die Rechtschreibprüfung wurde frühzeitig durch Sie abgebrochen!"), mtInformation,
                   QMessageBox::Ok);
        break;
    case platform::TPruefErgebnis::Abgebrochen:
        text.Waehle(jetzt, 0);
        break;
    }
}

TRechtschreibPruefung& Rechtschreibung()
{
    auto& pruefung = spell_window_detail::Programmpruefung();
    if (!pruefung)
        pruefung = std::make_unique<TRechtschreibPruefung>(HauptFormular());
    return *pruefung;
}

void RechtschreibungFreigeben()
{
    spell_window_detail::Programmpruefung().reset();
}

} // namespace veltocam::shell

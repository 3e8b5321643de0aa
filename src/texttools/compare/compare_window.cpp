/*
 * Runs a window that shows two files or two folder listings side by side, compares them and lets
 * rows be transferred, edited, saved and printed. Text lives in the two side widgets, while dok_
 * loads, compares and saves; rows go from dok_ into a side, and edited rows are read back from the
 * side before a comparison or a save. Buttons, keys and side signals pass through aktion(), which
 * drops them while beschaeftigt_ is set. letztesRichEdit_ (1 and 2 for side 1's text and number
 * column, 3 and 4 for side 2's) decides which side a command works on. After loads, edits and
 * jumps zeigeZeileVonZeilen() refreshes the status lines and brings text and number columns back
 * to equal length.
 */
#include "texttools/compare/compare_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "components/language.h"
#include "components/window_teardown.h"
#include "platform/colour_names.h"
#include "platform/held_keys.h"
#include "platform/path_utilities.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "texttools/compare/document/display_text.h"
#include "texttools/compare/document/folder_listing.h"

namespace veltocam::texttools {

namespace {

// Section of the user settings shared by leseEinstellungen(), sichereEinstellungen() and the
// stored window bounds, so all three must use the same name.
constexpr const char* Abschnitt = "Einstellungen-VergleichFenster";
constexpr int HilfeFenster = 6850;
constexpr int HilfeBefehle = 6852;
constexpr int HilfePanel = 6854;

std::filesystem::path alsPfad(const QString& datei)
{
    return std::filesystem::path(datei.toStdString());
}

QString alsQString(const std::filesystem::path& pfad)
{
    return QString::fromStdString(pfad.string());
}

QPushButton* panelKnopf(QWidget* parent, const char* name, const QString& text, const QString& hinweis, int hilfe)
{
    auto* knopf = new QPushButton(text, parent);
    knopf->setObjectName(QString::fromLatin1(name));
    knopf->setToolTip(hinweis);
    knopf->setAutoDefault(false);
    // With TabFocus a mouse click does not take the keyboard focus, so the text pane keeps its
    // caret and letztesRichEdit_ still names the pane the button is meant for.
    knopf->setFocusPolicy(Qt::TabFocus);
    // contextMenuEvent() looks for this property when it decides whether a right click on the
    // control opens the direct help.
    knopf->setProperty("HelpContext", hilfe);
    return knopf;
}

QCheckBox* panelHaken(QWidget* parent, const char* name, const QString& text)
{
    auto* haken = new QCheckBox(text, parent);
    haken->setObjectName(QString::fromLatin1(name));
    haken->setFocusPolicy(Qt::TabFocus);
    haken->setProperty("HelpContext", HilfePanel);
    return haken;
}

// The program's filter texts ("Name|*.a;*.b|...") as the name filters of a file dialog, all
// files first.
QStringList namensFilter(const QString& filter)
{
    QStringList out{QStringLiteral("Alle-Dateien (*)")};
    const QStringList teile = filter.split(QChar('|'));
    // Name and pattern come in pairs, hence the step of two. "NC|*.MPF;*.SPF|Alle|*.*" gives "NC
    // (*.MPF *.SPF)", and the "*.*" pair is dropped because the first entry already covers it. A
    // last name without a pattern is ignored, and an empty filter leaves just the entry for all
    // files.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        QString muster = teile[i + 1];
        muster.replace(QChar(';'), QChar(' '));
        if (muster.trimmed() == QStringLiteral("*.*"))
            continue;
        out.append(teile[i].trimmed() + QStringLiteral(" (") + muster.trimmed() + QStringLiteral(")"));
    }
    return out;
}

// A text with "%s" places filled with the numbers in their order.
QString mitZahlen(QString text, std::initializer_list<int> zahlen)
{
    // Each number replaces the first "%s" still left, so "Sp %s : Ze %s" with 5 and 12 becomes "Sp
    // 5 : Ze 12". Surplus numbers are dropped and surplus places stay in the text. A translation
    // has to keep the places in the same order, since they are filled by position.
    for (const int zahl : zahlen) {
        const auto pos = text.indexOf(QStringLiteral("%s"));
        if (pos >= 0)
            text.replace(pos, 2, QString::number(zahl));
    }
    return text;
}

// Lets the window repaint during a long run, at most every 50 ms; input waits, so nothing
// can start a second action or close the window in the middle of one.
class TNachrichtenTakt {
public:
    // The clock starts with the object, so a run shorter than 50 ms causes no repaint at all.
    TNachrichtenTakt() { uhr_.start(); }
    void operator()()
    {
        if (uhr_.elapsed() < 50)
            return;
        // Restarted before the events are handled, so the time spent on painting counts towards
        // the next 50 ms.
        uhr_.restart();
        // Timers and paint events still run here, only user input is held back; the caller
        // therefore has to set beschaeftigt_ so that a due status update does not work on
        // half-filled panes.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QElapsedTimer uhr_;
};

} // namespace

TVergleichen1::TVergleichen1(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Vergleichen1"));
    setWindowTitle(QStringLiteral("Vergleichen von Dateien/Verzeichnisse"));
    shell::SetzeFensterHilfe(this, HilfeFenster);
    dok_.Platzhalter = compare::PlatzhalterDeutsch;
    // The sides keep a reference to anzeige_ and not a copy. The record is filled before they are
    // built, and later changes reach both of them without being passed on, though they need
    // NeuFaerben() to be drawn.
    anzeige_.Platzhalter = dok_.Platzhalter;

    seite1_ = new TVergleichSeitenTeil(1, anzeige_, this);
    seite2_ = new TVergleichSeitenTeil(2, anzeige_, this);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    vergleichen_ = panelKnopf(panel, "BitBtn1", QStringLiteral("Vergl. (F2)"),
                              QStringLiteral("Aktuelle Dateien/Programme vergleichen"), HilfeBefehle);
    naechste_ = panelKnopf(panel, "BitBtn3", QStringLiteral("NU (F5)"), QStringLiteral("Nächster Unterschied"), HilfeBefehle);
    vorige_ = panelKnopf(panel, "BitBtn9", QStringLiteral("VU (F6)"), QStringLiteral("Vorheriger Unterschied"), HilfeBefehle);
    neu_ = panelKnopf(panel, "BitBtn18", QStringLiteral("Neu"),
                      QStringLiteral("Die Dateien der aktuellen Zeile in neuem Fenster vergleichen"), HilfeBefehle);
    suchen_ = panelKnopf(panel, "BitBtn21", QStringLiteral("Suchen"), QStringLiteral("Text suchen und ersetzen"), HilfeBefehle);
    farbe_ = panelKnopf(panel, "BitBtn22", QStringLiteral("Farbe"), QStringLiteral("Text Farbig formatieren/anzeigen"),
                        HilfeBefehle);
    nebeneinander_ = panelKnopf(panel, "BitBtn15", QStringLiteral("| |"), QStringLiteral("Fenster nebeneinander anordnen"),
                                HilfePanel);
    uebereinander_ = panelKnopf(panel, "BitBtn14", QStringLiteral("="), QStringLiteral("Fenster übereinander anordnen"),
                                HilfePanel);
    einstellungen_ = panelKnopf(panel, "BitBtn19", QStringLiteral("Sichern"),
                                QStringLiteral("Aktuelle Einstellungen Sichern"), HilfePanel);
    schrift_ = panelKnopf(panel, "BitBtn20", QStringLiteral("Schrift"), QStringLiteral("Schriftart auswählen"), HilfePanel);
    direkthilfe_ = panelKnopf(panel, "DirekthilfeMaus", QStringLiteral("?"), QStringLiteral("Direkthilfe aufrufen"),
                              HilfePanel);
    hilfe_ = panelKnopf(panel, "BitBtn4", QStringLiteral("Hilfe (F1)"), QStringLiteral("Hilfe"), HilfePanel);
    abbruch_ = panelKnopf(panel, "BitBtn2", QStringLiteral("Abbruch"), QStringLiteral("Abbruch, Fenster schließen"),
                          HilfePanel);
    synchron_ = panelHaken(panel, "CheckBox1", QStringLiteral("Synchron"));
    synchron_->setToolTip(QStringLiteral("Fenster Synchron scrollen"));
    autoVergleich_ = panelHaken(panel, "CheckBox2", QStringLiteral("Auto Vergl."));
    fenster_ = panelHaken(panel, "CheckBox3", QStringLiteral("Fenster"));
    farbig_ = panelHaken(panel, "CheckBox7", QStringLiteral("Farbig"));
    vergleich_ = new QLabel(panel);
    vergleich_->setObjectName(QStringLiteral("LabelVergl"));
    // A direct child of the window that is in no layout: it floats above the panes, and zeigeEsc()
    // places it by hand.
    esc_ = new QLabel(QStringLiteral("Aktion - Abbruch mit ESC"), this);
    esc_->setObjectName(QStringLiteral("PanelEsc"));
    esc_->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; background: #f0f0f0; "
                                       "border: 2px solid red; padding: 12px; }"));
    esc_->hide();

    auto* knoepfe = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{vergleichen_, naechste_, vorige_, neu_, suchen_, farbe_,
                                                      nebeneinander_, uebereinander_, einstellungen_, schrift_})
        knoepfe->addWidget(w);
    knoepfe->addStretch(1);
    knoepfe->addWidget(direkthilfe_);
    knoepfe->addWidget(hilfe_);
    knoepfe->addWidget(abbruch_);
    auto* schalter = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{synchron_, autoVergleich_, farbig_, fenster_})
        schalter->addWidget(w);
    schalter->addSpacing(16);
    schalter->addWidget(vergleich_, 1);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addLayout(knoepfe);
    panelLayout->addLayout(schalter);

    // A plain QBoxLayout, because Anordnen() switches its direction at run time. The equal stretch
    // gives both sides the same share of the space.
    seitenLayout_ = new QBoxLayout(QBoxLayout::LeftToRight);
    seitenLayout_->addWidget(seite1_, 1);
    seitenLayout_->addWidget(seite2_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 3, 7, 3);
    layout->addLayout(seitenLayout_, 1);
    layout->addWidget(panel);

    for (TVergleichSeitenTeil* s : {seite1_, seite2_}) {
        // The number is copied into the lambdas, so each connection keeps the side it was made for
        // after the loop has moved on.
        const int n = s->SeitenNummer();
        connect(s, &TVergleichSeitenTeil::Oeffnen, this, [this, n] { aktion(sender(), [this, n] { DateiOeffnen(n); }); });
        connect(s, &TVergleichSeitenTeil::OrdnerOeffnen, this, [this, n] { aktion(sender(), [this, n] { OrdnerOeffnen(n); }); });
        connect(s, &TVergleichSeitenTeil::Speichern, this, [this, n] { aktion(sender(), [this, n] { Speichern(n); }); });
        connect(s, &TVergleichSeitenTeil::Verwerfen, this, [this, n] { aktion(sender(), [this, n] { Verwerfen(n); }); });
        connect(s, &TVergleichSeitenTeil::Uebergeben, this, [this, n] { aktion(sender(), [this, n] { Uebergeben(n); }); });
        connect(s, &TVergleichSeitenTeil::Drucken, this, [this, n] {
            aktion(sender(), [this, n] {
                QPrinter drucker;
                QPrintDialog dialog(&drucker, this);
                if (dialog.exec() == QDialog::Accepted)
                    DruckeSeite(n, drucker);
                seite(letztesRichEdit_ <= 2 ? 1 : 2).FokusText();
            });
        });
        connect(s, &TVergleichSeitenTeil::Hilfe, this, [this] { aktion(this, [] { shell::HilfeKontextOeffnen(6853); }); });
        // Goes past aktion() on purpose of order: the pane entered last has to be recorded even
        // while a run is in progress, because later commands read it.
        connect(s, &TVergleichSeitenTeil::Betreten, this, [this, n](bool spalte) { betreten(n, spalte); });
        connect(s, &TVergleichSeitenTeil::CaretBewegt, this, [this] { statusSpaeter(); });
        // Runs even while beschaeftigt_ is set, so the buttons follow the text during a load; the
        // status update is skipped in that case.
        connect(s, &TVergleichSeitenTeil::TextGeaendert, this, [this, n] {
            vergleichen_->setEnabled(seite1_->HatText() && seite2_->HatText());
            seite(n).SetzeDateiKnoepfe(seite(n).HatText());
            statusSpaeter();
        });
        connect(s, &TVergleichSeitenTeil::VertikalGescrollt, this, [this, n](int wert) { koppleVertikal(n, wert); });
        connect(s, &TVergleichSeitenTeil::HorizontalGescrollt, this, [this, n](int wert) { koppleHorizontal(n, wert); });
    }
    // Button and body are copied into the connection, since this helper and its arguments are gone
    // when the click arrives. The button goes to aktion() as the source named to the error report.
    auto knopf = [this](QPushButton* k, std::function<void()> rumpf) {
        connect(k, &QPushButton::clicked, this, [this, k, rumpf = std::move(rumpf)] { aktion(k, rumpf); });
    };
    knopf(vergleichen_, [this] { VergleichenClick(); });
    knopf(naechste_, [this] { NaechsteDifferenz(true); });
    knopf(vorige_, [this] { NaechsteDifferenz(false); });
    knopf(neu_, [this] { NeuesFensterAusZeile(); });
    knopf(suchen_, [this] { SucheOeffnen(); });
    knopf(farbe_, [this] { FarbigUmschalten(); });
    knopf(nebeneinander_, [this] { Anordnen(true); });
    knopf(uebereinander_, [this] { Anordnen(false); });
    knopf(einstellungen_, [this] { sichereEinstellungen(); });
    knopf(schrift_, [this] {
        bool ok = false;
        const QFont neu = QFontDialog::getFont(&ok, seite1_->Schrift(), this);
        if (ok) {
            // While this is set kopple() returns at once, so scroll signals raised by one side's
            // new font are not carried to the other side between the two calls.
            beschaeftigt_ = true;
            seite1_->SetzeSchrift(neu);
            seite2_->SetzeSchrift(neu);
            beschaeftigt_ = false;
        }
        seite(letztesRichEdit_ <= 2 ? 1 : 2).FokusText();
    });
    knopf(hilfe_, [this] {
        shell::HilfeKontextOeffnen(HilfeFenster);
        seite1_->FokusText();
    });
    knopf(abbruch_, [this] { close(); });
    // the main window's direct help: the next click on a field opens its help page
    knopf(direkthilfe_, [] {
        if (auto* haupt = qobject_cast<shell::THauptF*>(shell::HauptFormular()))
            haupt->DirekthilfeMausClick();
    });
    // Switching on lines the other side up with the side entered last. The signal also fires from
    // setChecked() in leseEinstellungen(), because it is connected before the settings are read.
    connect(synchron_, &QCheckBox::toggled, this, [this](bool an) {
        synchronAktiv_ = an;
        if (an)
            koppleVertikal(letztesRichEdit_ <= 2 ? 1 : 2, seite(letztesRichEdit_ <= 2 ? 1 : 2).VertikalPosition());
    });

    direkthilfeMenue_ = new QMenu(this);
    direkthilfeMenue_->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* direkthilfe = direkthilfeMenue_->addAction(QStringLiteral("Direkthilfe"));
    direkthilfe->setObjectName(QStringLiteral("Direkthilfe1"));
    connect(direkthilfe, &QAction::triggered, this,
            [this] { aktion(this, [this] { shell::HilfeKontextOeffnen(direkthilfeKontext_); }); });

    // These stay off until there is something to act on: comparing needs text on both sides, the
    // jumps need a finished comparison, and neu_ needs folder listings.
    vergleichen_->setEnabled(false);
    naechste_->setEnabled(false);
    vorige_->setEnabled(false);
    neu_->setEnabled(false);
    // The settings go first, because setzeAnzeigeFarben() copies the state of the farbig_ box into
    // the shared record. They also need the sides and seitenLayout_ to exist.
    leseEinstellungen();
    setzeAnzeigeFarben();
    setzeVergleich(tx(6, "Noch kein Vergleich"), Qt::black);
    components::SpracheBeimErzeugen(this);
}

// C++ destroys the members of this class before the QWidget base deletes the child widgets. The
// teardown call therefore belongs in the body, where the members that the connected lambdas use
// are still alive.
TVergleichen1::~TVergleichen1()
{
    // No field or list of the window runs on it once it is half gone.
    components::FensterAbbauBeginnen(*this);
}

QString TVergleichen1::tx(int n, const char* deutsch) const
{
    // The German texts are UTF-8 in the source, hence fromUtf8(); with fromLatin1() the umlauts
    // would come out as two characters each.
    return components::GetSprachText(this, n, QString::fromUtf8(deutsch));
}

// Runs one user action under the error report, or drops it when another is in progress. It does
// not set beschaeftigt_ itself; a body that sets the flag has to clear it on its way out,
// otherwise later actions are ignored and closeEvent() refuses to close the window.
void TVergleichen1::aktion(QObject* sender, const std::function<void()>& rumpf)
{
    if (beschaeftigt_)
        return;
    shell::MitFehlerbericht(sender, [&] {
        rumpf();
        return true;
    });
}

// A number other than 1 means side 2; there is no range check, here or in andere() and
// SeitenTeil().
TVergleichSeitenTeil& TVergleichen1::seite(int nummer)
{
    return nummer == 1 ? *seite1_ : *seite2_;
}

TVergleichSeitenTeil& TVergleichen1::andere(int nummer)
{
    return nummer == 1 ? *seite2_ : *seite1_;
}

const TVergleichSeitenTeil& TVergleichen1::SeitenTeil(int nummer) const
{
    return nummer == 1 ? *seite1_ : *seite2_;
}

QString TVergleichen1::VergleichsText() const
{
    return vergleich_->text();
}

QColor TVergleichen1::VergleichsFarbe() const
{
    return vergleich_->palette().color(QPalette::WindowText);
}

// The colour is put into the label's palette, and VergleichsFarbe() reads it back from there, so
// both must use the same palette role.
void TVergleichen1::setzeVergleich(const QString& text, const QColor& farbe)
{
    vergleich_->setText(text);
    QPalette p = vergleich_->palette();
    p.setColor(QPalette::WindowText, farbe);
    vergleich_->setPalette(p);
}

// ---- the interface other windows use ----

void TVergleichen1::SetzeDateiFilter(const QString& filter)
{
    dateiFilter_ = filter;
}

// Goes through aktion(), so a call made while the window is busy is dropped without a result; the
// caller is not told.
void TVergleichen1::LadeDatei(int nummer, const QString& datei)
{
    aktion(this, [&] { dateiLaden(nummer, datei); });
}

bool TVergleichen1::FarbigAktiv() const
{
    return farbig_->isChecked();
}

// Uses the same path as the button, including the question for large data, so "Farbig" can still
// be off after this call when the user declines.
void TVergleichen1::SchalteFarbigEin()
{
    if (!farbig_->isChecked())
        FarbigUmschalten();
}

void TVergleichen1::SetzeStartOrdner(const QString& ordner)
{
    startOrdner_ = ordner;
    dok_.Seite(1).Pfad = alsPfad(ordner);
    dok_.Seite(2).Pfad = alsPfad(ordner);
}

void TVergleichen1::LadeOrdner(int nummer, const QString& ordner)
{
    aktion(this, [&] { ordnerLaden(nummer, ordner); });
}

bool TVergleichen1::Verglichen() const
{
    return dok_.Verglichen;
}

// ---- loading ----

void TVergleichen1::DateiOeffnen(int nummer)
{
    dateiLaden(nummer, {});
}

void TVergleichen1::OrdnerOeffnen(int nummer)
{
    ordnerLaden(nummer, {});
}

void TVergleichen1::seiteTitel(int nummer, const std::string& datei, const std::string& groesse, const std::string& datum,
                               int zeilen, bool ordner)
{
    TVergleichSeitenTeil& s = seite(nummer);
    const QString name = QString::fromStdString(datei);
    const QFontMetrics fm(s.font());
    QString titel;
    if (ordner) {
        titel = tx(20, "Verzeichnisvergleich: ") + fm.elidedText(name, Qt::ElideMiddle, std::max(80, s.width() - 200)) +
                QStringLiteral("  (") + QString::number(zeilen) + tx(24, " Einträge)");
    } else {
        // The subtracted width leaves room for the rest of the caption: a side 1000 pixels wide
        // gives the name 760. Below 320 pixels the name keeps 80. Cutting in the middle leaves the
        // start of the path and the file name readable.
        titel = fm.elidedText(name, Qt::ElideMiddle, std::max(80, s.width() - 240)) + QStringLiteral("  (") +
                QString::fromStdString(groesse) + QStringLiteral(" ");
        if (!datum.empty())
            titel += QString::fromStdString(datum) + QStringLiteral(" ");
        titel += QStringLiteral("  ") + QString::number(zeilen) + tx(16, " Zeilen)");
    }
    s.SetzeTitel(titel, name);
}

// Once one side gets new content or is emptied, the placeholder rows that aligned the other side
// have lost their partner. They are taken out, the highlights go with them, and the numbers are
// made anew because the old ones belong to the aligned rows. Without a comparison or without text
// there is nothing to do.
void TVergleichen1::platzhalterDerAnderenSeiteEntfernen(int nummer, bool verglichen)
{
    TVergleichSeitenTeil& a = andere(nummer);
    if (!a.HatText() || !verglichen)
        return;
    std::vector<std::string> zeilen = a.Zeilen();
    compare::LoescheZeilenNichtVorhanden(zeilen, dok_.Platzhalter);
    a.Einfrieren(true);
    a.SetzeZeilen(zeilen);
    a.LoescheMarken();
    // Counted from the pane after the new rows are in it, so that column and text have the same
    // length.
    a.SetzeNummern(compare::ZeilenNummern(a.Zeilenzahl()));
    a.Einfrieren(false);
}

// Loads a file into one side, in this order: choose the name, end the shown comparison, ask about
// large files, read through dok_, show, then tidy up in nachDemLaden(). An empty `vorgegeben`
// opens the file dialog; a given name also suppresses the question about colouring.
void TVergleichen1::dateiLaden(int nummer, const QString& vorgegeben)
{
    TVergleichSeitenTeil& s = seite(nummer);
    QString datei = vorgegeben;
    if (datei.isEmpty()) {
        QFileDialog dialog(this, tx(7, "Datei öffnen"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(namensFilter(dateiFilter_));
        const auto& seitenDaten = dok_.Seite(nummer);
        // The dialog starts on the side's current file, or else in its folder; with neither it
        // keeps its own default.
        if (!seitenDaten.Datei.empty())
            dialog.selectFile(alsQString(seitenDaten.Datei));
        else if (!seitenDaten.Pfad.empty())
            dialog.setDirectory(alsQString(seitenDaten.Pfad));
        datei = gewaehlt(dialog, s);
        if (datei.isEmpty())
            return;
    }
    const bool preset = !vorgegeben.isEmpty();
    beschaeftigt_ = true;
    // Comes after the dialog, so that cancelling there leaves an existing comparison untouched.
    keinVergleichMehr();
    bool geladen = false;
    try {
        const auto groesse = platform::GetDateiGroesse(alsPfad(datei));
        const std::string groesseText = compare::GroessenText(groesse);
        const QString frage = tx(10, "Datei öffnen ") + QStringLiteral("\"") + datei + QStringLiteral("\"\r\r") +
                              tx(11, "Die Datei ist relativ groß! ") + QString::fromStdString(groesseText) +
                              QStringLiteral("\r\r");
        bool abbrechen = false;
        // "Yes" means abort here. Above 10000000 the question comes for a given name as well.
        // Between the limits it comes when the file was picked in the dialog, "Farbig" is on and
        // no automatic comparison will follow: 60000 beside an empty side asks, 50000 does not.
        if (groesse > 10000000) {
            abbrechen = shell::MessageDlg(frage + tx(12, "Das einlesen kann deshalb relativ lange dauern!") +
                                              QStringLiteral("\r\r") + tx(13, "Das öffnen Abrechen?"),
                                          shell::mtWarning, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        } else if (groesse > 50000 && !preset && farbig_->isChecked() &&
                   !(andere(nummer).HatText() && autoVergleich_->isChecked())) {
            if (shell::MessageDlg(frage + tx(14, "Das Farbige Text formatieren kann deshalb relativ lange dauern!") +
                                      QStringLiteral("\r\r") + tx(15, "In Schwarz-Weiß öffnen?"),
                                  shell::mtWarning, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
                farbig_->setChecked(false);
                setzeAnzeigeFarben();
            }
        }
        // This exit does not pass through nachDemLaden(), so the busy flag is cleared here.
        if (abbrechen) {
            s.Leeren();
            s.SetzeTitel(datei, datei);
            beschaeftigt_ = false;
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Read before the load, because it describes the rows the other side is showing now;
        // zeigeGeladen() needs that state to decide about its placeholder rows.
        const bool warVerglichen = dok_.Verglichen;
        const compare::TGeladeneDatei g = dok_.LadeDatei(nummer, alsPfad(datei));
        zeigeGeladen(nummer, g.Zeilen, warVerglichen);
        // the other side's open dialog starts at this file while that side has none
        auto& andereDaten = dok_.Seite(nummer == 1 ? 2 : 1);
        if (andereDaten.Datei.empty()) {
            andereDaten.Datei = dok_.Seite(nummer).Datei;
            andereDaten.Pfad = dok_.Seite(nummer).Pfad;
        }
        seiteTitel(nummer, datei.toStdString(), groesseText, g.Datum, s.Zeilenzahl(), false);
        geladen = true;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        beschaeftigt_ = false;
        shell::FehlerProtokollSchreiben(118, tx(17, "Fehler (118) Daten-Laden Vergleich"),
                                        tx(18, "Fehler beim Laden der Datei! ") + datei + QStringLiteral("  ") +
                                            QString::fromLocal8Bit(e.what()));
        s.FokusText();
    }
    // The catch block takes the wait cursor away before it shows its message. Override cursors are
    // stacked, so a second restore after a failure could remove one that belongs to somebody else.
    if (geladen)
        QApplication::restoreOverrideCursor();
    // Runs after a failed load too: it clears the busy flag and sets the buttons again that
    // keinVergleichMehr() switched off.
    nachDemLaden(nummer, preset);
}

// Puts a folder's listing into one side as text rows, which are then compared like the lines of a
// file. It follows the same steps as dateiLaden(), but the question about colouring comes after
// reading, since the number of entries is not known earlier.
void TVergleichen1::ordnerLaden(int nummer, const QString& vorgegeben)
{
    TVergleichSeitenTeil& s = seite(nummer);
    QString ordner = vorgegeben;
    if (ordner.isEmpty()) {
        QFileDialog dialog(this, tx(19, "Bitte Verzeichnis auswählen"));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        dialog.setDirectory(alsQString(dok_.Seite(nummer).Pfad));
        ordner = gewaehlt(dialog, s);
        if (ordner.isEmpty())
            return;
    }
    const bool preset = !vorgegeben.isEmpty();
    beschaeftigt_ = true;
    keinVergleichMehr();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const bool warVerglichen = dok_.Verglichen;
        const std::vector<std::string> liste =
            dok_.LadeOrdner(nummer, alsPfad(ordner), platform::qStringZuCp1252(tx(77, "Datum Unbekannt")));
        // 1000 entries pass without a question, 1001 ask. A given folder or an automatic
        // comparison that is about to run suppresses it.
        if (!preset && !(andere(nummer).HatText() && autoVergleich_->isChecked()) && liste.size() > 1000 &&
            farbig_->isChecked()) {
            // The normal cursor is brought back for the question. The wait cursor is set again
            // afterwards, so that the single restore at the end of the function still matches.
            QApplication::restoreOverrideCursor();
            if (shell::MessageDlg(tx(21, "Verzeichnisvergleich ") + QStringLiteral("\"") + ordner +
                                      QStringLiteral("\"\r\r") + tx(22, "Die Verzeichnis Daten sind relativ groß!") +
                                      QStringLiteral("\r\r") +
                                      tx(14, "Das Farbige Text formatieren kann deshalb relativ lange dauern!") +
                                      QStringLiteral("\r\r") + tx(15, "In Schwarz-Weiß öffnen?"),
                                  shell::mtWarning, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
                farbig_->setChecked(false);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        // Takes up the state of the "Farbig" box, including an answer of "Yes" just above, which
        // has so far changed nothing but the box.
        zeigeGeladen(nummer, liste, warVerglichen);
        auto& andereDaten = dok_.Seite(nummer == 1 ? 2 : 1);
        if (andereDaten.Pfad.empty())
            andereDaten.Pfad = dok_.Seite(nummer).Pfad;
        seiteTitel(nummer, ordner.toStdString(), {}, {}, s.Zeilenzahl(), true);
    } catch (const std::exception& e) {
        shell::FehlerProtokollSchreiben(118, tx(25, "Fehler (118) Daten-Laden Verzeichnis Vergleich"),
                                        tx(26, "Fehler beim Laden des Verzeichnisses! ") + ordner + QStringLiteral("  ") +
                                            QString::fromLocal8Bit(e.what()));
    }
    QApplication::restoreOverrideCursor();
    nachDemLaden(nummer, preset);
}

// Shows freshly loaded rows on one side and brings the other side into line with them: the shared
// colours may have changed, and its placeholder rows may be out of date. `warVerglichen` is the
// state before the load.
void TVergleichen1::zeigeGeladen(int nummer, const std::vector<std::string>& zeilen, bool warVerglichen)
{
    TVergleichSeitenTeil& s = seite(nummer);
    // Both comparisons must be made before the record is overwritten below; they decide whether
    // the characters of the other side need new colours or just its pane.
    const bool kommentarNeu = anzeige_.KommentarZeichen != dok_.KommentarZeichen;
    const bool farbigNeu = anzeige_.Farbig != farbig_->isChecked();
    anzeige_.KommentarZeichen = dok_.KommentarZeichen;
    // the "Farbig" check box's state as it is now
    anzeige_.Farbig = farbig_->isChecked();
    s.Einfrieren(true);
    s.LoescheMarken();
    s.SetzeZeilen(zeilen);
    s.SetzeNummern(compare::ZeilenNummern(s.Zeilenzahl()));
    s.Einfrieren(false);
    // With automatic comparison the placeholder rows may stay for now, since the next comparison
    // removes them.
    if (!autoVergleich_->isChecked())
        platzhalterDerAnderenSeiteEntfernen(nummer, warVerglichen);
    s.SetzeDateiKnoepfe(true);
    s.NeuFaerben(false);
    andere(nummer).NeuFaerben(kommentarNeu || farbigNeu);
    s.SetzeCaretZeile(0, false);
    s.FokusText();
}

// Runs the dialog and returns the first selected name, or an empty text when it was cancelled,
// which the callers take as "do nothing". After a cancel focus and status line go back to the side
// that asked.
QString TVergleichen1::gewaehlt(QFileDialog& dialog, TVergleichSeitenTeil& s)
{
    if (shell::DateiDialogAusfuehren(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().front();
    s.FokusText();
    zeigeZeileVonZeilen();
    return {};
}

// Withdraws the shown result and everything that depends on it. It leaves dok_.Verglichen alone:
// dateiLaden() and ordnerLaden() still read the old value after this call.
void TVergleichen1::keinVergleichMehr()
{
    setzeVergleich(tx(6, "Noch kein Vergleich"), Qt::black);
    dok_.UebergabeErlaubt = false;
    for (TVergleichSeitenTeil* t : {seite1_, seite2_}) {
        t->SetzeUebergabe(false);
        t->SetzeSeitenVergleich({});
    }
    vergleichen_->setEnabled(false);
    naechste_->setEnabled(false);
    vorige_->setEnabled(false);
}

void TVergleichen1::nachDemLaden(int /*nummer*/, bool /*vorgegeben*/)
{
    // Has to come first, because koppleVertikal() and zeigeZeileVonZeilen() below return at once
    // while the flag is set.
    beschaeftigt_ = false;
    vergleichen_->setEnabled(seite1_->HatText() && seite2_->HatText());
    // Coupled scrolling needs text on both sides, whatever the check box says; side 1 then gives
    // the position.
    synchronAktiv_ = seite1_->HatText() && seite2_->HatText() && synchron_->isChecked();
    if (synchronAktiv_)
        koppleVertikal(1, seite1_->VertikalPosition());
    zeigeZeileVonZeilen();
    // An automatic comparison starts here without a click. Otherwise the flag is cleared, so that
    // zeigeZeileVonZeilen() does not pad two unrelated texts to equal length.
    if (autoVergleich_->isChecked() && vergleichen_->isEnabled())
        VergleichenClick();
    else
        dok_.Verglichen = false;
}

// Empties one side. The other side keeps its text but loses its placeholder rows, and it has to do
// so while dok_.Verglichen still holds the old state, which is cleared directly afterwards.
void TVergleichen1::Verwerfen(int nummer)
{
    TVergleichSeitenTeil& s = seite(nummer);
    vergleichen_->setEnabled(false);
    neu_->setEnabled(false);
    dok_.Verwerfen(nummer);
    s.SetzeTitel(nummer == 1 ? QStringLiteral("Datei 1") : QStringLiteral("Datei 2"), {});
    s.SetzeDateiKnoepfe(false);
    platzhalterDerAnderenSeiteEntfernen(nummer, dok_.Verglichen);
    // no aligned result is on show any more: the repair after edits must not fill the empty
    // side with placeholder rows
    dok_.Verglichen = false;
    dok_.UebergabeErlaubt = false;
    keinVergleichMehr();
    // Keeps the signals of the emptying from planning a status update; the status is then shown
    // once, below.
    beschaeftigt_ = true;
    s.LoescheMarken();
    s.Leeren();
    beschaeftigt_ = false;
    zeigeZeileVonZeilen();
    s.FokusText();
}

// ---- the comparison ----

void TVergleichen1::setzeAnwendungsHinweis(const QString& hinweis)
{
    // The program's hint line is the main window's status line.
    if (auto* haupt = qobject_cast<QMainWindow*>(shell::HauptFormular())) {
        if (hinweis.isEmpty())
            haupt->statusBar()->clearMessage();
        else
            haupt->statusBar()->showMessage(hinweis);
    }
}

void TVergleichen1::zeigeEsc(const QString& text, const QString& hinweis)
{
    setzeAnwendungsHinweis(hinweis);
    esc_->setText(text);
    // The size has to be settled before the move, which centres by it: a label 300 wide in a
    // window 1000 wide goes to x = 350.
    esc_->adjustSize();
    esc_->move((width() - esc_->width()) / 2, (height() - esc_->height()) / 2);
    esc_->show();
    esc_->raise();
}

void TVergleichen1::versteckeEsc()
{
    esc_->hide();
    setzeAnwendungsHinweis({});
}

// Reads the rows of both sides, has dok_ align them, and writes back rows, numbers and highlights.
// Both sides then have the result's rows, with placeholders where a partner is absent. A stopped
// run also writes its rows back but shows no highlights and no result.
void TVergleichen1::VergleichenClick()
{
    // "Yes" aborts. 5000 rows against 1000 ask, because they differ by 4000; 4000 against 1000
    // differ by exactly 3000 and do not.
    if (std::abs(seite1_->Zeilenzahl() - seite2_->Zeilenzahl()) > 3000 &&
        shell::MessageDlg(tx(54, "Vergleich") + QStringLiteral("\r\r") + tx(55, "Die Dateien sind sehr unterschiedlich!") +
                              QStringLiteral("\r\r") + tx(56, "Der Vergleich kann deshalb relativ lange dauern!") +
                              QStringLiteral("\r\r") + tx(57, "Den Vergleich abbrechen?"),
                          shell::mtWarning, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        seite1_->FokusText();
        return;
    }
    setzeVergleich(tx(6, "Noch kein Vergleich"), Qt::black);
    seite1_->SetzeSeitenVergleich({});
    seite2_->SetzeSeitenVergleich({});
    zeigeEsc(tx(59, "Vergleichen - Abbruch mit Esc"), tx(58, "Vergleichen, Abbruch mit Esc"));
    // Gives the notice a chance to be painted before drawing of the panes is stopped and the long
    // run begins.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    seite1_->Einfrieren(true);
    seite2_->Einfrieren(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    beschaeftigt_ = true;
    TNachrichtenTakt takt;
    dok_.DiffZeilen.SetzeNachrichtenVerarbeitung([&takt] { takt(); });
    // Just the row comparison calls back for repainting; the word comparison gets an empty
    // function.
    dok_.DiffWoerter.SetzeNachrichtenVerarbeitung({});
    try {
        const compare::TVergleichsErgebnis e = dok_.Vergleiche(seite1_->Zeilen(), seite2_->Zeilen());
        // both panes are coloured anew after "Farbig" as it is now
        anzeige_.Farbig = farbig_->isChecked();
        seite1_->NeuFaerben(false);
        seite2_->NeuFaerben(false);
        seite1_->SetzeZeilen(e.Links);
        seite2_->SetzeZeilen(e.Rechts);
        seite1_->SetzeNummern(e.Nummern1);
        seite2_->SetzeNummern(e.Nummern2);
        // After a stop the jump buttons are not enabled, because without highlights there is
        // nothing to jump to.
        if (e.Gestoppt) {
            seite1_->LoescheMarken();
            seite2_->LoescheMarken();
            setzeVergleich(tx(6, "Noch kein Vergleich"), Qt::black);
        } else {
            seite1_->SetzeMarken(e.Marken);
            seite2_->SetzeMarken(e.Marken);
            naechste_->setEnabled(true);
            vorige_->setEnabled(true);
            if (e.Ungleich > 0) {
                // The three counts fill the places in the order of the list: 5, 90 and 2 read as 5
                // unequal, 90 equal, 2 changed.
                setzeVergleich(mitZahlen(tx(63, "Vergleich: nicht Identisch, %s Zeile/n ungleich, %s gleich, %s geändert"),
                                         {e.Ungleich, e.Gleich, e.Geaendert}),
                               Qt::red);
                seite1_->SetzeSeitenVergleich(QString::number(e.Hinzu) + tx(64, " gelöscht"));
                seite2_->SetzeSeitenVergleich(QString::number(e.Geloescht) + tx(65, " hinzugefügt"));
            } else {
                setzeVergleich(tx(62, "Vergleich: Identisch! Zeilen: ") + QString::number(e.Zeilen), QColor(0, 128, 0));
            }
        }
    } catch (const std::exception& e) {
        shell::FehlerProtokollSchreiben(0, tx(60, "Fehler Datei-Vergleich"),
                                        tx(61, "Fehler beim Datei-Vergleich! ") + QString::fromLocal8Bit(e.what()));
    }
    // The callback refers to the local `takt`, so it must be taken out before this function
    // returns. Standing after the catch block, this also happens when the comparison failed.
    dok_.DiffZeilen.SetzeNachrichtenVerarbeitung({});
    QApplication::restoreOverrideCursor();
    seite1_->Einfrieren(false);
    seite2_->Einfrieren(false);
    // Both panes of both sides go to the first row. The busy flag is still set, so these moves do
    // not set off coupled scrolling.
    for (TVergleichSeitenTeil* t : {seite1_, seite2_}) {
        t->SetzeCaretZeile(0, true);
        t->SetzeCaretZeile(0, false);
    }
    beschaeftigt_ = false;
    versteckeEsc();
    seite1_->FokusText();
    // Set by hand, so the status below belongs to side 1's text pane even if focusing it raised no
    // signal.
    letztesRichEdit_ = 1;
    zeigeZeileVonZeilen();
}

// ---- colours ----

void TVergleichen1::setzeAnzeigeFarben()
{
    anzeige_.Farbig = farbig_->isChecked();
    anzeige_.KommentarZeichen = dok_.KommentarZeichen;
    anzeige_.Platzhalter = dok_.Platzhalter;
    seite1_->NeuFaerben();
    seite2_->NeuFaerben();
}

// Switches colouring over and applies it at once. A click on the check box itself has no handler
// of its own; its state is picked up by the next load or comparison. The question about large data
// comes just when switching on, and "Yes" there means leave it off.
void TVergleichen1::FarbigUmschalten()
{
    const bool an = !farbig_->isChecked();
    if (an && (seite1_->Nummernzahl() > 5000 || seite2_->Nummernzahl() > 5000) &&
        shell::MessageDlg(tx(27, "Die Daten sind relativ groß!") + QStringLiteral("\r\r") +
                              tx(14, "Das farbige Text formatieren kann deshalb relativ lange dauern!") +
                              QStringLiteral("\r\r") + tx(28, "Formatieren abbrechen?"),
                          shell::mtWarning, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        farbig_->setChecked(false);
        return;
    }
    farbig_->setChecked(an);
    beschaeftigt_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    zeigeEsc(tx(42, "Farbig Formatieren - Abbruch mit Esc"), tx(41, "Farbig Formatieren, Abbruch mit Esc"));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    setzeAnzeigeFarben();
    versteckeEsc();
    QApplication::restoreOverrideCursor();
    beschaeftigt_ = false;
}

// ---- scrolling, status, navigation ----

void TVergleichen1::koppleVertikal(int quelle, int wert)
{
    kopple(quelle, wert, true);
}

void TVergleichen1::koppleHorizontal(int quelle, int wert)
{
    kopple(quelle, wert, false);
}

// Moves the other side to the same position. Its scrolling sends a signal back into this function,
// and the busy flag ends that echo; without it the two sides could keep driving each other. An
// equal position is left alone.
void TVergleichen1::kopple(int quelle, int wert, bool vertikal)
{
    if (beschaeftigt_ || !synchronAktiv_)
        return;
    TVergleichSeitenTeil& ziel = andere(quelle);
    if ((vertikal ? ziel.VertikalPosition() : ziel.HorizontalPosition()) == wert)
        return;
    beschaeftigt_ = true;
    if (vertikal)
        ziel.SetzeVertikalPosition(wert);
    else
        ziel.SetzeHorizontalPosition(wert);
    beschaeftigt_ = false;
}

void TVergleichen1::betreten(int nummer, bool nummernSpalte)
{
    // Side 1 gives 1 or 2 and side 2 gives 3 or 4, the even ones being the number columns.
    // Elsewhere "<= 2" therefore means side 1.
    letztesRichEdit_ = (nummer == 1 ? 1 : 3) + (nummernSpalte ? 1 : 0);
    statusSpaeter();
}

// Gathers a burst of caret and text signals into one update, which runs when control is back in
// the event loop. The repair of line counts thus does not start in the middle of the edit that
// reported itself.
void TVergleichen1::statusSpaeter()
{
    if (statusGeplant_ || beschaeftigt_)
        return;
    statusGeplant_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the action is tried: if aktion() drops it because the window is busy, the
        // next signal can still plan a new update.
        statusGeplant_ = false;
        aktion(this, [this] { zeigeZeileVonZeilen(); });
    });
}

// Refreshes everything that depends on the caret and repairs the panes after edits. The busy flag
// keeps its own changes to the panes from planning another update or moving the other side.
void TVergleichen1::zeigeZeileVonZeilen()
{
    if (beschaeftigt_)
        return;
    beschaeftigt_ = true;
    const int nummer = letztesRichEdit_ <= 2 ? 1 : 2;
    const bool spalte = letztesRichEdit_ == 2 || letztesRichEdit_ == 4;
    TVergleichSeitenTeil& s = seite(nummer);
    // both status lines: the side last entered by its pane, the other by its text pane
    for (TVergleichSeitenTeil* t : {&s, &andere(nummer)}) {
        const bool inSpalte = t == &s && spalte;
        // Caret positions count from zero and are shown from one: column 4, row 9 of 120 rows
        // reads "Sp 5 : Ze 10/120".
        const QString status = mitZahlen(tx(68, "Sp %s : Ze %s"), {t->CaretSpalte(inSpalte) + 1, t->CaretZeile(inSpalte) + 1});
        t->SetzeStatus(status + QStringLiteral("/") + QString::number(inSpalte ? t->Nummernzahl() : t->Zeilenzahl()));
    }
    // Rows can be transferred when the comparison allows it, the sides scroll together, files and
    // not folders are shown, and the caret is in a text pane. Just the side entered last may offer
    // it.
    const bool uebergabe = dok_.UebergabeErlaubt && synchronAktiv_ && !dok_.VerzeichnisModus && !spalte;
    s.SetzeUebergabe(uebergabe);
    andere(nummer).SetzeUebergabe(false);
    neu_->setEnabled(dok_.VerzeichnisModus && !spalte);
    // repair after edits that changed line counts
    const bool textUngleich = dok_.Verglichen && seite1_->Zeilenzahl() != seite2_->Zeilenzahl();
    if (textUngleich || seite1_->Nummernzahl() != seite1_->Zeilenzahl() ||
        seite2_->Nummernzahl() != seite2_->Zeilenzahl()) {
        if (textUngleich) {
            std::vector<std::string> l = seite1_->Zeilen(), r = seite2_->Zeilen();
            compare::ZeilenzahlenAngleichen(l, r, dok_.Platzhalter);
            // Of the adjusted lists just the lengths are used. The panes lose or gain rows at
            // their end, so rows further up are not rewritten: a side with 10 rows whose list has
            // 12 gets two placeholder rows.
            for (auto [teil, ziel] : {std::pair{seite1_, &l}, std::pair{seite2_, &r}}) {
                while (teil->Zeilenzahl() > static_cast<int>(ziel->size()))
                    teil->EntferneLetzteZeile();
                while (teil->Zeilenzahl() < static_cast<int>(ziel->size()))
                    teil->HaengeZeileAn(dok_.Platzhalter);
            }
        }
        // Comes after the texts have been adjusted, so that the columns follow the final number of
        // rows. The notice that the comparison is no longer valid appears just when there was one.
        for (TVergleichSeitenTeil* t : {seite1_, seite2_}) {
            if (t->Nummernzahl() < t->Zeilenzahl()) {
                if (dok_.Verglichen)
                    setzeVergleich(tx(69, "Vergleich ungültig, neue Zeilen wurden eingefügt!"), Qt::black);
                std::vector<std::string> n = t->Nummern();
                // Numbers count from one: with 5 numbers and 7 rows the texts for 6 and 7 are
                // added. The existing entries are kept, since after a comparison they need not be
                // a plain sequence.
                for (int i = t->Nummernzahl() + 1; i <= t->Zeilenzahl(); ++i)
                    n.push_back(compare::ZeilenNummerText(i));
                t->SetzeNummern(n);
            } else if (t->Nummernzahl() > t->Zeilenzahl()) {
                if (dok_.Verglichen)
                    setzeVergleich(tx(70, "Vergleich ungültig, Zeilen wurden gelöscht!"), Qt::black);
                while (t->Nummernzahl() > t->Zeilenzahl())
                    t->EntferneLetzteNummer();
            }
        }
    }
    // Released before aktZeileMarkieren(), which follows as the last step so that the row it marks
    // exists in the repaired columns.
    beschaeftigt_ = false;
    aktZeileMarkieren();
}

void TVergleichen1::aktZeileMarkieren()
{
    const int nummer = letztesRichEdit_ <= 2 ? 1 : 2;
    const bool spalte = letztesRichEdit_ == 2 || letztesRichEdit_ == 4;
    const int zeile = seite(nummer).CaretZeile(spalte);
    seite(nummer).MarkiereNummer(zeile);
    // The same row number means the partner row just while the sides are coupled; otherwise -1
    // takes the mark off the other side.
    andere(nummer).MarkiereNummer(synchronAktiv_ ? zeile : -1);
}

// Looks through the number texts of the active side for the next marked row from the caret,
// forwards or backwards. A negative result means there is none, which gives a beep and leaves the
// caret where it is.
void TVergleichen1::NaechsteDifferenz(bool vorwaerts)
{
    const int nummer = letztesRichEdit_ <= 2 ? 1 : 2;
    const bool spalte = letztesRichEdit_ == 2 || letztesRichEdit_ == 4;
    TVergleichSeitenTeil& s = seite(nummer);
    const int ziel = compare::NaechsteMarkierteZeile(s.Nummern(), s.CaretZeile(spalte), vorwaerts);
    if (ziel < 0) {
        QApplication::beep();
    } else {
        s.SetzeCaretZeile(ziel, spalte);
        if (synchronAktiv_)
            andere(nummer).SetzeCaretZeile(ziel, spalte);
        // Needs no check of its own, because kopple() returns when coupling is off.
        koppleVertikal(nummer, s.VertikalPosition());
    }
    if (spalte)
        s.SetzeCaretZeile(s.CaretZeile(true), true);
    s.FokusText();
    // Focusing the text pane can switch letztesRichEdit_ to it. Someone working in the number
    // column is put back there, so that the next jump starts from the column's caret.
    if (spalte)
        letztesRichEdit_ = nummer == 1 ? 2 : 4;
    zeigeZeileVonZeilen();
}

// `zeile` counts from zero. The pane is recorded by hand, so that the status update below works on
// this side's text pane.
void TVergleichen1::GeheZuZeile(int nummer, int zeile)
{
    seite(nummer).FokusText();
    letztesRichEdit_ = nummer == 1 ? 1 : 3;
    seite(nummer).SetzeCaretZeile(zeile, false);
    zeigeZeileVonZeilen();
}

// ---- transfer, saving, printing, find ----

void TVergleichen1::Uebergeben(int quelle)
{
    TVergleichSeitenTeil& q = seite(quelle);
    TVergleichSeitenTeil& z = andere(quelle);
    // F7 gets here without passing the button, so the permission set by zeigeZeileVonZeilen() is
    // tested again.
    if (!q.UebergabeAn())
        return;
    const auto [von, bis] = q.MarkierteZeilen();
    zeigeEsc(tx(67, "Übergeben - Abbruch mit Esc"), tx(66, "Übergeben, Abbruch mit Esc"));
    beschaeftigt_ = true;
    seite1_->Einfrieren(true);
    seite2_->Einfrieren(true);
    try {
        std::vector<std::string> quellZeilen = q.Zeilen();
        std::vector<std::string> zielZeilen = z.Zeilen();
        std::vector<std::string> n1 = seite1_->Nummern(), n2 = seite2_->Nummern();
        // `bis` is included. Passing i twice transfers one row, and a result of 0 ends the loop.
        for (int i = von; i <= bis; ++i) {
            if (compare::UebertrageZeilen(quellZeilen, zielZeilen, n1, n2, i, i) == 0)
                break;
            // If the target has 8 rows, index 7 is overwritten and index 8 is appended; the count
            // is read afresh for each row because appending raises it.
            if (i < z.Zeilenzahl())
                z.SetzeZeile(i, zielZeilen[static_cast<std::size_t>(i)]);
            else
                z.HaengeZeileAn(zielZeilen[static_cast<std::size_t>(i)]);
            // n1 and n2 belong to sides 1 and 2 whatever the direction of the transfer, so both
            // columns are updated in that fixed order.
            seite1_->SetzeNummer(i, n1[static_cast<std::size_t>(i)]);
            seite2_->SetzeNummer(i, n2[static_cast<std::size_t>(i)]);
            seite1_->LoescheMarke(i);
            seite2_->LoescheMarke(i);
            // Asks for the key's state directly, because this loop handles no events and a key
            // press would not be delivered before it ends.
            if (platform::EscapeGehalten())
                break;
        }
    } catch (const std::exception& e) {
        // a transfer that fails keeps the rows copied so far; the window stays usable
        shell::FehlerProtokollSchreiben(0, tx(66, "Übergeben, Abbruch mit Esc"), QString::fromLocal8Bit(e.what()));
    }
    seite1_->Einfrieren(false);
    seite2_->Einfrieren(false);
    beschaeftigt_ = false;
    versteckeEsc();
    q.FokusText();
    zeigeZeileVonZeilen();
}

void TVergleichen1::Speichern(int nummer)
{
    QFileDialog dialog(this, tx(8, "Datei speichern als"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added by the dialog when the name is typed without an ending.
    dialog.setDefaultSuffix(QStringLiteral("MPF"));
    const auto& d = dok_.Seite(nummer);
    if (!d.Datei.empty())
        dialog.selectFile(alsQString(d.Datei));
    if (shell::DateiDialogAusfuehren(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // Lets the window repaint the area the dialog covered before saving starts.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        SpeichereSeite(nummer, dialog.selectedFiles().front());
    }
    seite(nummer).FokusText();
}

// Saves the rows as they stand in the pane. Failure comes back as an error code and not as an
// exception; it is reported here, the caption stays as it was, and the result is false.
bool TVergleichen1::SpeichereSeite(int nummer, const QString& datei)
{
    TVergleichSeitenTeil& s = seite(nummer);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::error_code fehler = dok_.Speichere(nummer, alsPfad(datei), s.Zeilen());
    QApplication::restoreOverrideCursor();
    if (fehler) {
        // Write protection is looked up after the failure and just chooses the wording; it does
        // not decide whether saving is tried.
        const QString was = (platform::IstSchreibgeschuetzt(alsPfad(datei))
                                 ? tx(50, "Fehler beim Sichern der Datei, Datei ist Schreibgeschützt! ")
                                 : tx(51, "Fehler beim Sichern der Datei! ")) +
                            datei + QStringLiteral("  ") + QString::fromStdString(fehler.message());
        shell::FehlerProtokollSchreiben(119, tx(49, "Fehler (119) Daten-Sichern Vergleich"), was);
        return false;
    }
    // Size and date are read from the file just written, so the caption matches what is on disk.
    seiteTitel(nummer, datei.toStdString(), compare::GroessenText(platform::GetDateiGroesse(alsPfad(datei))),
               platform::GetDateiDatumText(alsPfad(datei)), s.Zeilenzahl(), false);
    return true;
}

void TVergleichen1::DruckeSeite(int nummer, QPrinter& drucker)
{
    seite(nummer).Drucke(drucker, nummer == 1 ? tx(71, "Vergleich 1") : tx(72, "Vergleich 2"));
}

void TVergleichen1::SucheOeffnen()
{
    const int nummer = letztesRichEdit_ <= 2 ? 1 : 2;
    // Built on first use and kept for later calls, with the entered texts and options. The window
    // is its parent and deletes it.
    if (!suche_) {
        suche_ = new QDialog(this);
        suche_->setObjectName(QStringLiteral("ReplaceDialog1"));
        suche_->setWindowTitle(tx(84, "Suchen und Ersetzen"));
        suchText_ = new QLineEdit(suche_);
        ersetzText_ = new QLineEdit(suche_);
        suchGross_ = new QCheckBox(tx(88, "Groß-/Kleinschreibung"), suche_);
        suchWort_ = new QCheckBox(tx(89, "Nur ganzes Wort"), suche_);
        auto* weiter = new QPushButton(tx(90, "Weitersuchen"), suche_);
        auto* ersetzen = new QPushButton(tx(91, "Ersetzen"), suche_);
        auto* alle = new QPushButton(tx(92, "Alle ersetzen"), suche_);
        auto* schliessen = new QPushButton(tx(93, "Schließen"), suche_);
        auto* g = new QGridLayout(suche_);
        g->addWidget(new QLabel(tx(94, "Suchen nach:"), suche_), 0, 0);
        g->addWidget(suchText_, 0, 1);
        g->addWidget(new QLabel(tx(95, "Ersetzen durch:"), suche_), 1, 0);
        g->addWidget(ersetzText_, 1, 1);
        g->addWidget(suchGross_, 2, 0, 1, 2);
        g->addWidget(suchWort_, 3, 0, 1, 2);
        g->addWidget(weiter, 0, 2);
        g->addWidget(ersetzen, 1, 2);
        g->addWidget(alle, 2, 2);
        g->addWidget(schliessen, 3, 2);
        connect(weiter, &QPushButton::clicked, this, [this, weiter] {
            aktion(weiter, [this] { SucheWeiter(suchText_->text(), suchGross_->isChecked(), suchWort_->isChecked()); });
        });
        connect(ersetzen, &QPushButton::clicked, this, [this, ersetzen] {
            aktion(ersetzen, [this] {
                // The fields are read at the click. The dialog does not block the window, and
                // Ersetze() looks up the active side itself, so the user may change panes between
                // two clicks.
                Ersetze(suchText_->text(), ersetzText_->text(), suchGross_->isChecked(), suchWort_->isChecked(), false);
            });
        });
        connect(alle, &QPushButton::clicked, this, [this, alle] {
            aktion(alle, [this] {
                Ersetze(suchText_->text(), ersetzText_->text(), suchGross_->isChecked(), suchWort_->isChecked(), true);
            });
        });
        connect(schliessen, &QPushButton::clicked, suche_, &QDialog::close);
        connect(suche_, &QDialog::finished, this, [this] {
            seite(letztesRichEdit_ <= 2 ? 1 : 2).FokusText();
            zeigeZeileVonZeilen();
        });
    }
    // -1 means the selection is not a hit of the search, 0 that it is. A selection present on
    // opening becomes the search text and counts as a hit, so "Ersetzen" can replace it straight
    // away.
    fundPosition_ = -1;
    if (seite(nummer).HatAuswahl()) {
        suchText_->setText(seite(nummer).Auswahl());
        fundPosition_ = 0;
    }
    suche_->move(mapToGlobal(QPoint(180, 15)));
    suche_->show();
    suche_->raise();
}

bool TVergleichen1::SucheWeiter(const QString& text, bool grossKlein, bool ganzesWort)
{
    const int nummer = letztesRichEdit_ <= 2 ? 1 : 2;
    TVergleichSeitenTeil& s = seite(nummer);
    fundPosition_ = -1;
    // Searches on from the end of the selection, so repeated calls go from hit to hit. The hit
    // stays selected and is noted in fundPosition_ for a following replacement.
    const bool gefunden = s.Suche(text, grossKlein, ganzesWort, false);
    if (!gefunden) {
        shell::MessageDlg(tx(85, "Der Suchtext \"%s\" konnte nicht gefunden werden.").replace(QStringLiteral("%s"), text),
                          shell::mtInformation, QMessageBox::Ok);
    } else {
        fundPosition_ = 0;
        koppleVertikal(nummer, s.VertikalPosition());
    }
    s.FokusText();
    zeigeZeileVonZeilen();
    return gefunden;
}

// Replaces one occurrence or those from the current position on, and returns the number replaced.
// Not finding the text ends the loop in both cases; with `alle` the closing message gives the
// count.
int TVergleichen1::Ersetze(const QString& text, const QString& neu, bool grossKlein, bool ganzesWort, bool alle)
{
    const int nummer = letztesRichEdit_ <= 2 ? 1 : 2;
    TVergleichSeitenTeil& s = seite(nummer);
    int anzahl = 0;
    // After a find the selection is the hit itself, so the search begins at its start, finds it
    // again and replaces it. Otherwise that occurrence would be skipped. The note is used up at
    // once, because the replacement changes the selection.
    bool abAnfang = fundPosition_ != -1;
    fundPosition_ = -1;
    for (;;) {
        if (!s.Suche(text, grossKlein, ganzesWort, abAnfang)) {
            if (alle)
                shell::MessageDlg(tx(86, "Das Dateiende ist erreicht!") + QStringLiteral("\r") +
                                      tx(87, "Der Suchtext wurde %s mal ersetzt!")
                                          .replace(QStringLiteral("%s"), QString::number(anzahl)),
                                  shell::mtInformation, QMessageBox::Ok);
            else
                shell::MessageDlg(tx(85, "Der Suchtext \"%s\" konnte nicht gefunden werden.")
                                      .replace(QStringLiteral("%s"), text),
                                  shell::mtInformation, QMessageBox::Ok);
            break;
        }
        // the search goes on after the inserted text
        s.ErsetzeAuswahl(neu);
        // From here on the search starts behind the inserted text. Replacing "G1" by "G10" would
        // otherwise find the "G1" inside the new text again and not come to an end.
        abAnfang = false;
        ++anzahl;
        koppleVertikal(nummer, s.VertikalPosition());
        if (!alle)
            break;
    }
    s.FokusText();
    zeigeZeileVonZeilen();
    return anzahl;
}

// Opens the files named in the current row of two folder listings in another compare window. From
// the number column it just moves the focus to the text pane.
void TVergleichen1::NeuesFensterAusZeile()
{
    const int nummer = letztesRichEdit_ <= 2 ? 1 : 2;
    if (letztesRichEdit_ == 2 || letztesRichEdit_ == 4) {
        seite(nummer).FokusText();
        return;
    }
    const int zeile = seite(nummer).CaretZeile(false);
    // Coupled sides share the row number; uncoupled, the other side's own caret row counts.
    const int andereZeile = synchronAktiv_ ? zeile : andere(nummer).CaretZeile(false);
    std::string text1 = nummer == 1 ? seite1_->Zeile(zeile) : seite1_->Zeile(andereZeile);
    std::string text2 = nummer == 1 ? seite2_->Zeile(andereZeile) : seite2_->Zeile(zeile);
    seite(nummer).FokusText();
    // Turns a listing row into a full file name, or an empty text for a placeholder row, a row
    // without a name, or something that is not a regular file. With the side's folder "/data" the
    // name "SUB\A.MPF" becomes "/data/SUB/A.MPF"; the backslashes are replaced because they
    // separate folders on Windows alone.
    auto name = [this](std::string text, int s) {
        if (text == dok_.Platzhalter)
            return QString();
        const std::string teil = compare::ListenName(text);
        if (teil.empty())
            return QString();
        std::string relativ = teil;
        std::replace(relativ.begin(), relativ.end(), '\\', '/');
        const auto pfad = dok_.Seite(s).Pfad / std::filesystem::path(platform::cp1252ZuUtf8(relativ));
        std::error_code fehler;
        // The overload with an error code does not throw: a name that cannot be checked counts as
        // no file.
        return std::filesystem::is_regular_file(pfad, fehler) ? alsQString(pfad) : QString();
    };
    const QString datei1 = name(text1, 1);
    const QString datei2 = name(text2, 2);
    // One existing file is enough; the other side of the new window then stays empty.
    if (datei1.isEmpty() && datei2.isEmpty()) {
        shell::MessageDlg(tx(73, "Vergleich neu öffnen") + QStringLiteral("\r\r") +
                              tx(74, "Keine Datei in aktueller Zeile gefunden!"),
                          shell::mtError, QMessageBox::Ok);
        return;
    }
    if (auto* haupt = qobject_cast<shell::THauptF*>(shell::HauptFormular())) {
        haupt->VergleichNeuOeffnen(datei1, datei2);
        return;
    }
    auto* fenster = new TVergleichen1;
    // This window has no parent that would delete it, so it has to delete itself when closed.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->SetzeDateiFilter(dateiFilter_);
    fenster->show();
    if (!datei1.isEmpty())
        fenster->LadeDatei(1, datei1);
    if (!datei2.isEmpty())
        fenster->LadeDatei(2, datei2);
}

void TVergleichen1::Anordnen(bool nebeneinander)
{
    nebeneinanderAn_ = nebeneinander;
    // The direction is also kept in nebeneinanderAn_, which sichereEinstellungen() writes out
    // later.
    seitenLayout_->setDirection(nebeneinander ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    seite(letztesRichEdit_ <= 2 ? 1 : 2).FokusText();
}

// ---- frame ----

void TVergleichen1::keyPressEvent(QKeyEvent* e)
{
    // Combinations such as Ctrl+F5 are left to the base class, so they do not set off the plain
    // key's command.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    bool behandelt = true;
    switch (e->key()) {
    case Qt::Key_F1:
        aktion(hilfe_, [this] { shell::HilfeKontextOeffnen(HilfeFenster); });
        break;
    case Qt::Key_F2:
        // A key does not pass through the button, so its enabled state is tested here. The key
        // counts as handled even when the button is off.
        if (vergleichen_->isEnabled())
            aktion(vergleichen_, [this] { VergleichenClick(); });
        break;
    case Qt::Key_F3:
        aktion(this, [this] { DateiOeffnen(1); });
        break;
    case Qt::Key_F4:
        aktion(this, [this] { DateiOeffnen(2); });
        break;
    case Qt::Key_F5:
        if (naechste_->isEnabled())
            aktion(naechste_, [this] { NaechsteDifferenz(true); });
        break;
    case Qt::Key_F6:
        if (vorige_->isEnabled())
            aktion(vorige_, [this] { NaechsteDifferenz(false); });
        break;
    case Qt::Key_F7:
        // letztesRichEdit_ keeps its value when the focus moves to a button. The focus is
        // therefore tested as well, and F7 transfers rows just from a text pane that really has
        // it.
        if (letztesRichEdit_ == 1 && seite1_->HatFokus(false))
            aktion(this, [this] { Uebergeben(1); });
        else if (letztesRichEdit_ == 3 && seite2_->HatFokus(false))
            aktion(this, [this] { Uebergeben(2); });
        break;
    default:
        behandelt = false;
    }
    if (behandelt)
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

bool TVergleichen1::event(QEvent* e)
{
    if (const auto* s = components::SprachUmschaltenEvent::aus(e)) {
        if (components::SprachUmschaltenVorbereiten(this, *s)) {
            // The old text is needed after the change to recognise the placeholder rows already on
            // show, since they are told apart by their text alone.
            const std::string alt = dok_.Platzhalter;
            dok_.Platzhalter = platform::qStringZuCp1252(tx(40, "«Zeile nicht vorhanden»"));
            anzeige_.Platzhalter = dok_.Platzhalter;
            // placeholder rows on show take the new language's text, so that they stay
            // placeholders (left out when saving, removed by the next comparison)
            if (alt != dok_.Platzhalter) {
                for (TVergleichSeitenTeil* t : {seite1_, seite2_}) {
                    const std::vector<std::string> zeilen = t->Zeilen();
                    for (std::size_t i = 0; i < zeilen.size(); ++i)
                        if (zeilen[i] == alt)
                            t->SetzeZeile(static_cast<int>(i), dok_.Platzhalter);
                    t->NeuFaerben();
                }
            }
            if (vergleich_->text().isEmpty() || !dok_.Verglichen)
                setzeVergleich(tx(6, "Noch kein Vergleich"), Qt::black);
        }
        return true;
    }
    return QWidget::event(e);
}

void TVergleichen1::leseEinstellungen()
{
    const auto& ini = shell::UserIni();
    fenster_->setChecked(shell::Einstellungen().VergleichFensterPosUndGroeseMerken);
    nebeneinanderAn_ = ini.ReadBool(Abschnitt, "Nebeneinander", true);
    farbig_->setChecked(ini.ReadBool(Abschnitt, "Farbig", false));
    autoVergleich_->setChecked(ini.ReadBool(Abschnitt, "AutoVergleich", false));
    synchron_->setChecked(ini.ReadBool(Abschnitt, "Synchron", true));
    // A check box starts unticked and sends no toggled signal when it is set to the state it has,
    // so the value is taken over explicitly.
    synchronAktiv_ = synchron_->isChecked();
    QFont schrift(QString::fromStdString(platform::cp1252ZuUtf8(ini.ReadString(Abschnitt, "Font-Name", "Courier New"))));
    schrift.setStyleHint(QFont::TypeWriter);
    const std::string pitch = ini.ReadString(Abschnitt, "Font-Pitch", "Default");
    if (pitch == "Fixed")
        schrift.setFixedPitch(true);
    // Qt takes no point size of zero or less, and QFont gives -1 for a font sized in pixels; the
    // lower bound of 1 catches both.
    schrift.setPointSize(std::max(1, ini.ReadInteger(Abschnitt, "Font-Size", 9)));
    schrift.setBold(ini.ReadBool(Abschnitt, "Font-Bold", false));
    schrift.setItalic(ini.ReadBool(Abschnitt, "Font-Italic", false));
    schrift.setUnderline(ini.ReadBool(Abschnitt, "Font-Underline", false));
    schrift.setStrikeOut(ini.ReadBool(Abschnitt, "Font-StrikeOut", false));
    // a colour name ("clRed"), "$00BBGGRR" or a number; system colours and anything else
    // give the window's text colour
    anzeige_.TextFarbe = palette().color(QPalette::Text);
    // The lowest byte is red and the third one blue: 0xFF8000 gives red 0, green 128, blue 255.
    // Values outside 0 to 0xFFFFFF keep the text colour set above.
    if (const auto wert = platform::TextZuFarbe(ini.ReadString(Abschnitt, "Font-Color", "clWindowText"));
        wert && *wert >= 0 && *wert <= 0xFFFFFF)
        anzeige_.TextFarbe = QColor(*wert & 0xFF, (*wert >> 8) & 0xFF, (*wert >> 16) & 0xFF);
    seite1_->SetzeSchrift(schrift);
    seite2_->SetzeSchrift(schrift);
    Anordnen(nebeneinanderAn_);
}

void TVergleichen1::sichereEinstellungen()
{
    if (shell::MessageDlg(tx(83, "Aktuelle Einstellungen als Standard sichern?"), shell::mtConfirmation,
                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        auto& ini = shell::UserIni();
        ini.WriteBool(Abschnitt, "Nebeneinander", nebeneinanderAn_);
        ini.WriteBool(Abschnitt, "Farbig", farbig_->isChecked());
        ini.WriteBool(Abschnitt, "AutoVergleich", autoVergleich_->isChecked());
        ini.WriteBool(Abschnitt, "Synchron", synchron_->isChecked());
        ini.WriteBool(Abschnitt, "PosUndGroeseMerken", fenster_->isChecked());
        // The running program's setting is changed along with the file, because
        // leseEinstellungen() takes this check box from there and a new window would otherwise
        // show the old state.
        shell::Einstellungen().VergleichFensterPosUndGroeseMerken = fenster_->isChecked();
        const QFont f = seite1_->Schrift();
        ini.WriteString(Abschnitt, "Font-Name", platform::qStringZuCp1252(f.family()));
        ini.WriteInteger(Abschnitt, "Font-Charset", 1);
        const QColor c = anzeige_.TextFarbe;
        // Packs the colour the way leseEinstellungen() unpacks it: red 0, green 128, blue 255
        // becomes 0xFF8000.
        ini.WriteString(Abschnitt, "Font-Color", platform::FarbeZuText(c.red() | (c.green() << 8) | (c.blue() << 16)));
        ini.WriteString(Abschnitt, "Font-Pitch", f.fixedPitch() ? "Fixed" : "Default");
        ini.WriteInteger(Abschnitt, "Font-Size", f.pointSize());
        ini.WriteBool(Abschnitt, "Font-Bold", f.bold());
        ini.WriteBool(Abschnitt, "Font-Italic", f.italic());
        ini.WriteBool(Abschnitt, "Font-Underline", f.underline());
        ini.WriteBool(Abschnitt, "Font-StrikeOut", f.strikeOut());
    }
    seite(letztesRichEdit_ <= 2 ? 1 : 2).FokusText();
}

void TVergleichen1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Windows are shown again after being hidden; the stored bounds are applied the first time, so
    // a later show does not undo the user's moving or resizing.
    if (gezeigt_)
        return;
    gezeigt_ = true;
    shell::LeseFensterGrenzen(*this, shell::UserIni(), Abschnitt, QSize(400, 300), false);
    seite2_->FokusText();
    seite1_->FokusText();
}

// popup() returns at once and the menu entry is chosen later, so the help number is kept in a
// member for that moment. The main window gets the same number.
void TVergleichen1::DirektHilfePopup(QWidget* feld, const QPoint& global)
{
    direkthilfeKontext_ = feld->property("HelpContext").toInt();
    if (auto* haupt = qobject_cast<shell::THauptF*>(shell::HauptFormular()))
        haupt->DirektHilfeKontext = direkthilfeKontext_;
    feld->setFocus(Qt::MouseFocusReason);
    direkthilfeMenue_->popup(global);
}

void TVergleichen1::contextMenuEvent(QContextMenuEvent* e)
{
    // Right clicks that no control took: on a button, check box, number column or group box
    // the direct help; elsewhere nothing.
    aktion(this, [&] {
        // Climbs from the innermost widget under the mouse to its parents and stops at the first
        // control of a known kind that carries a help number, or at the window itself. Without a
        // child at that place the loop does not run.
        for (QWidget* w = childAt(mapFromGlobal(e->globalPos())); w != nullptr && w != this; w = w->parentWidget()) {
            const bool art = qobject_cast<QAbstractButton*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                             qobject_cast<QGroupBox*>(w) || qobject_cast<QComboBox*>(w);
            if (art && w->property("HelpContext").isValid()) {
                DirektHilfePopup(w, e->globalPos());
                break;
            }
        }
    });
    e->accept();
}

void TVergleichen1::closeEvent(QCloseEvent* e)
{
    // Closing during a run would destroy the panes that run is still using.
    if (beschaeftigt_) {
        e->ignore();
        return;
    }
    // The position is stored on closing just when the "Fenster" box is ticked, even if the
    // settings were not saved with the button.
    if (fenster_->isChecked())
        shell::SchreibeFensterGrenzen(*this, shell::UserIni(), Abschnitt);
    if (suche_)
        suche_->close();
    QWidget::closeEvent(e);
}

} // namespace veltocam::texttools

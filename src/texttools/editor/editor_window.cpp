#include "texttools/editor/editor_window.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QCloseEvent>
#include <QMimeData>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QKeyEvent>
#include <QStatusTipEvent>
#include <QTextList>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "components/font_combo.h"
#include "components/language.h"
#include "components/window_teardown.h"
#include "platform/path_utilities.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/help_window.h"
#include "shell/info_windows.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_texts.h"
#include "texttools/editor/editor_parts.h"
#include "texttools/editor/options_dialog.h"
#include "texttools/editor/page_dialog.h"
#include "texttools/editor/rich_text_qt.h"

namespace veltocam::texttools {

namespace {

std::filesystem::path notizPfad(const QString& datei)
{
    return std::filesystem::path(datei.toStdString());
}

QString notizQString(const std::filesystem::path& pfad)
{
    return QString::fromStdString(pfad.string());
}

const char* const NotizDateiFilter =
    "Texte(*.RTF,*.TXT) (*.RTF *.rtf *.TXT *.txt);;Rith Text Files (*.RTF) (*.RTF *.rtf);;"
    "Text Files (*.TXT) (*.TXT *.txt);;Alle Files(*.*) (*)";

// Both file dialogs: the editor's filter, ".RTF" as default extension, the start folder.
void notizDialogVorbereiten(QFileDialog& dialog, const char* name, const QString& ordner)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QString::fromLatin1(NotizDateiFilter));
    dialog.setDefaultSuffix(QStringLiteral("RTF"));
    dialog.setDirectory(ordner);
}

// The help context of a menu entry and of its tool button (0: none).
int NotizHilfeKontext(const char* name)
{
    static const std::map<std::string, int> kontexte = {
        {"Beenden1", 9701}, {"Neu1", 9702}, {"Oeffnen1", 9703}, {"Speichern1", 9704}, {"Speichernals1", 9705},
        {"Drucken1", 9706}, {"Seiteeinrichten1", 9708}, {"Seitenvorschau1", 9709}, {"AlsEMailversenden1", 9710},
        {"Ausschneiden1", 9711}, {"Kopieren1", 9712}, {"Einfuegen1", 9713}, {"Loeschen1", 9714},
        {"Allesauswaehlen1", 9715}, {"Zeilenumbruch1", 9716}, {"Rckgngig1", 9717}, {"Suchen2", 9718},
        {"KalenderAnzeigen1", 9719}, {"DatumUhrzeiteinfgen1", 9720}, {"Links1", 9722}, {"Zentriert1", 9723},
        {"Rechts1", 9724}, {"ZeichenT2", 9725}, {"Font1", 9726}, {"StandartFont1", 9727}, {"Farbe2", 9728},
        {"Fett1", 9729}, {"Kursiv1", 9730}, {"Unterstrichen1", 9731}, {"Sonstiges1", 9734},
        {"AbsatzPunkte1", 9745}, {"Textersetzen1", 9746}, {"MicrosoftWord1", 9747}, {"MicrosoftOutlook1", 9748},
        {"WordSpelling", 9749}, {"Inhalt2", 9700}};
    const auto it = kontexte.find(name);
    return it == kontexte.end() ? 0 : it->second;
}

} // namespace

TNotizE::TNotizE(QWidget* parent)
    : QWidget(parent, Qt::Window), optionen_(editor::LeseNotizOptionen(shell::ProgrammIni())),
      dok_(optionen_.Seite, "Benutzerdefiniertes Format")
{
    setObjectName(QStringLiteral("NotizE"));
    setWindowTitle(QStringLiteral("Edit-Notizblock"));
    dok_ = editor::TNotizDokument(optionen_.Seite, platform::qStringZuCp1252(tx(43, "Benutzerdefiniertes Format")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menue_ = new QMenuBar(this);
    menue_->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(menue_);
    werkzeuge_ = new QToolBar(this);
    werkzeuge_->setObjectName(QStringLiteral("ToolBar1"));
    werkzeuge_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(werkzeuge_);
    // The formatting buttons and the font boxes in a second row.
    werkzeuge2_ = new QToolBar(this);
    werkzeuge2_->setObjectName(QStringLiteral("ToolBar2"));
    werkzeuge2_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(werkzeuge2_);
    ruler_ = new TNotizLineal(this);
    layout->addWidget(ruler_);
    ruler_->SeitenFlaeche = [this] { return panel1_->geometry(); };
    ruler_->LinkerEinzugGesetzt = [this] { return richEdit1_->textCursor().blockFormat().textIndent() != 0; };
    ruler_->MarkeLosgelassen = [this](TNotizLineal::TMarke m, int links) { EinzugGezogen(m, links); };
    // The page area: the text as wide as the page's printable width, centred, or scrolled
    // sideways when the window is narrower (FormResize).
    blatt_ = new QWidget(this);
    blatt_->setObjectName(QStringLiteral("Seitenbereich"));
    blatt_->installEventFilter(this);
    layout->addWidget(blatt_, 1);
    panel1_ = new QFrame(blatt_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setAutoFillBackground(true);
    auto* seitenLayout = new QVBoxLayout(panel1_);
    seitenLayout->setContentsMargins(10, 0, 10, 0);
    richEdit1_ = new TNotizTextFeld(panel1_);
    richEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    richEdit1_->FilterEinsetzen(this);
    seitenLayout->addWidget(richEdit1_);
    scrollBar1_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar1_->setObjectName(QStringLiteral("ScrollBar1"));
    scrollBar1_->setFixedHeight(16);
    scrollBar1_->hide();
    layout->addWidget(scrollBar1_);
    statusBar1_ = new QStatusBar(this);
    statusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar1_->setSizeGripEnabled(false);
    statusHinweis_ = new QLabel(statusBar1_);
    statusHinweis_->setObjectName(QStringLiteral("StatusHinweis"));
    statusHinweis_->setMinimumWidth(290);
    statusBar1_->addWidget(statusHinweis_, 1);
    statusPosition_ = new QLabel(QStringLiteral("1:1"), statusBar1_);
    statusPosition_->setMinimumWidth(140);
    statusPosition_->setAlignment(Qt::AlignCenter);
    statusBar1_->addPermanentWidget(statusPosition_);
    statusSchrift_ = new QLabel(statusBar1_);
    statusSchrift_->setMinimumWidth(200);
    statusBar1_->addPermanentWidget(statusSchrift_);
    auto* rest = new QLabel(statusBar1_);
    rest->setMinimumWidth(20);
    statusBar1_->addPermanentWidget(rest);
    layout->addWidget(statusBar1_);

    // The date list and the month calendar lie over the page area while shown.
    listBoxDatumZeit_ = new QListWidget(blatt_);
    listBoxDatumZeit_->setObjectName(QStringLiteral("ListBoxDatumZeit"));
    listBoxDatumZeit_->setGeometry(10, 0, 260, 170);
    listBoxDatumZeit_->installEventFilter(this);
    listBoxDatumZeit_->hide();
    monthCalendar1_ = new QCalendarWidget(blatt_);
    monthCalendar1_->setObjectName(QStringLiteral("MonthCalendar1"));
    monthCalendar1_->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    monthCalendar1_->setGeometry(10, 0, 300, 200);
    monthCalendar1_->hide();
    connect(listBoxDatumZeit_, &QListWidget::itemActivated, this,
            shell::MitBericht(listBoxDatumZeit_, [this](QListWidgetItem* item) {
                DatumZeitEinfuegen(listBoxDatumZeit_->row(item));
            }));
    connect(monthCalendar1_, &QCalendarWidget::activated, this, shell::MitBericht(monthCalendar1_, [this] {
        richEdit1_->setFocus();
    }));
    // Leaving the calendar in any way asks whether to insert its date; its own parts take
    // the focus while it is used.
    connect(qApp, &QApplication::focusChanged, this, shell::MitBericht(monthCalendar1_, [this](QWidget* alt, QWidget* neu) {
        const auto imKalender = [this](QWidget* w) {
            return w != nullptr && (w == monthCalendar1_ || monthCalendar1_->isAncestorOf(w));
        };
        if (monthCalendar1_->isVisible() && imKalender(alt) && !imKalender(neu))
            KalenderVerlassen();
    }));
    connect(scrollBar1_, &QScrollBar::valueChanged, this,
            shell::MitBericht(scrollBar1_, [this](int wert) { ScrollBar1Change(wert); }));
    // Help contexts for F1 and the direct help: the window, the text and the overlays.
    setProperty("HelpContext", 9700);
    richEdit1_->setProperty("HelpContext", 9735);
    monthCalendar1_->setProperty("HelpContext", 9719);
    listBoxDatumZeit_->setProperty("HelpContext", 9720);
    baueMenues();
    baueWerkzeuge();

    connect(richEdit1_, &TNotizTextFeld::textChanged, this, shell::MitBericht(richEdit1_, [this] { BearbStatus(); }));
    connect(richEdit1_, &TNotizTextFeld::cursorPositionChanged, this, shell::MitBericht(richEdit1_, [this] { TStatus(); }));
    connect(richEdit1_, &TNotizTextFeld::currentCharFormatChanged, this, shell::MitBericht(richEdit1_, [this] { TStatus(); }));
    connect(richEdit1_, &TNotizTextFeld::selectionChanged, this, shell::MitBericht(richEdit1_, [this] { TStatus(); }));
    // The document keeps the text and its undo step; every change of the control goes there.
    richEdit1_->setUndoRedoEnabled(false);
    connect(richEdit1_, &TNotizTextFeld::contentsChange, this,
            shell::MitBericht(richEdit1_, [this](int position, int entfernt, int neu) { Spiegeln(position, entfernt, neu); }));
    // A paste begins an undo step of its own, by key or by command, also where it changes nothing
    // (what is typed right behind it goes with it).
    richEdit1_->EinfuegenAbfangen = [this](const QMimeData& quelle) {
        dok_.Text().NeuerSchritt();
        return shell::ImEreignis(this, [&] { return grossEinfuegen(quelle); });
    };
    richEdit1_->AuswahlText = [this] { return auswahlText(); };
    richEdit1_->AblegenGesperrt = [this] { return !luecken_.empty(); };
    ladeTakt_ = new QTimer(this);
    ladeTakt_->setObjectName(QStringLiteral("LadeTakt"));
    ladeTakt_->setSingleShot(true);
    connect(ladeTakt_, &QTimer::timeout, this, shell::MitBericht(richEdit1_, [this] { LadeWeiter(); }));
    ladeFortschritt_ = new QProgressBar(statusBar1_);
    ladeFortschritt_->setObjectName(QStringLiteral("LadeFortschritt"));
    ladeFortschritt_->setRange(0, 100);
    ladeFortschritt_->setMaximumWidth(160);
    ladeFortschritt_->hide();
    statusBar1_->insertPermanentWidget(1, ladeFortschritt_);

    dialogOrdner_ = notizQString(platform::ProgrammPfadOrdner(6));
    setzeTitel(0);
    resize(optionen_.FensterBreite, optionen_.FensterHoehe);
    rueckKnopf_->setEnabled(false);
    SeiteDefautSetzen();
    components::SpracheBeimErzeugen(this);
}

TNotizE::~TNotizE()
{
    // A shown editor deleted without being closed: neither the calendar's focus watcher nor any
    // field of the window runs on it once it is half gone.
    components::FensterAbbauBeginnen(*this);
}

QString TNotizE::tx(int n, const char* deutsch) const
{
    return components::GetSprachText(this, n, QString::fromUtf8(deutsch));
}

QMessageBox::StandardButton TNotizE::meldung(const QString& text, shell::TMsgDlgType typ,
                                             QMessageBox::StandardButtons knoepfe)
{
    return shell::MessageDlg(this, text, typ, knoepfe);
}

void TNotizE::aktion(const std::function<void()>& rumpf)
{
    shell::MitFehlerbericht(this, [&] {
        rumpf();
        return true;
    });
}

QAction* TNotizE::eintrag(QMenu* menue, const char* name, const char* text, const QKeySequence& taste,
                          std::function<void()> befehl, bool ganzImFeld)
{
    auto* a = menue->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    eintraege_[a->objectName()] = a;
    a->setProperty("HelpContext", NotizHilfeKontext(name));
    a->setShortcut(taste);
    a->setShortcutContext(Qt::WindowShortcut);
    // every command is an undo step of its own
    // (a command may take the window with it: the spell check's dialog lets it be closed)
    auto schritt = [this, befehl = std::move(befehl)] {
        const QPointer<TNotizE> selbst(this);
        dok_.Text().NeuerSchritt();
        befehl();
        if (selbst)
            dok_.Text().NeuerSchritt();
    };
    connect(a, &QAction::triggered, this, shell::MitBericht(a, [this, a, ganzImFeld, schritt = std::move(schritt)] {
        if (ganzImFeld && laedt_) {
            hinweis(tx(93, "Der Text wird noch geladen: %s erst danach.")
                        .replace(QStringLiteral("%s"), a->text().remove(QLatin1Char('&'))));
            return;
        }
        schritt();
    }));
    return a;
}

void TNotizE::baueMenues()
{
    const auto haken = [](QAction* a) {
        a->setCheckable(true);
        return a;
    };
    QMenu* datei = menue_->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("Datei1"));
    speichernKnopf_ = eintrag(datei, "Speichern1", "S&peichern", Qt::Key_F2, [this] { Speichern1Click(); });
    eintrag(datei, "Neu1", "&Neu", Qt::Key_F3, [this] { Neu1Click(); });
    eintrag(datei, "Oeffnen1", "&Öffnen", Qt::Key_F4, [this] { Oeffnen1Click(); });
    eintrag(datei, "Speichernals1", "Sp&eichern als ...", QKeySequence(Qt::CTRL | Qt::Key_F2),
            [this] { Speichernals1Click(); });
    datei->addSeparator();
    eintrag(datei, "Drucken1", "&Drucken", Qt::Key_F9, [this] { Drucken1Click(); });
    eintrag(datei, "Seitenvorschau1", "Seiten&vorschau", QKeySequence(Qt::CTRL | Qt::Key_S),
            [this] { SeitenvorschauClick(); });
    eintrag(datei, "Seiteeinrichten1", "&Seite/Drucker einrichten ...", {}, [this] { Seiteeinrichten1Click(); });
    datei->addSeparator();
    eintrag(datei, "AlsEMailversenden1", "Als E-&Mail versenden", QKeySequence(Qt::CTRL | Qt::Key_E),
            [this] { EMailSClick(); });
    eintrag(datei, "MicrosoftWord1", "Microsoft Word", QKeySequence(Qt::ALT | Qt::Key_W), [this] { WordClick(); });
    eintrag(datei, "MicrosoftOutlook1", "Microsoft Outlook", QKeySequence(Qt::ALT | Qt::Key_O), [this] { OutlookClick(); });
    datei->addSeparator();
    eintrag(datei, "Beenden1", "&Beenden", {}, [this] { close(); });

    QMenu* bearbeiten = menue_->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("Bearbeiten1"));
    // What acts at the selection gets the parts still to come there first (herbeiUmAuswahl).
    aus_ = eintrag(bearbeiten, "Ausschneiden1", "&Ausschneiden", QKeySequence::Cut, [this] {
        herbeiUmAuswahl();
        richEdit1_->cut();
    });
    kop_ = eintrag(bearbeiten, "Kopieren1", "&Kopieren", QKeySequence::Copy, [this] {
        herbeiUmAuswahl();
        richEdit1_->copy();
    });
    ein_ = eintrag(bearbeiten, "Einfuegen1", "&Einfügen", QKeySequence::Paste, [this] {
        herbeiUmAuswahl();
        richEdit1_->paste();
    });
    loe_ = eintrag(bearbeiten, "Loeschen1", "&Löschen", {}, [this] {
        herbeiUmAuswahl();
        richEdit1_->textCursor().removeSelectedText();
    });
    // Ctrl+Z is the window's undo, as in the edit control the window stands for; the text
    // controls' own undo is off (eventFilter).
    rueckKnopf_ = eintrag(bearbeiten, "Rckgngig1", "&Rückgängig", QKeySequence::Undo, [this] { RueckgaengigClick(); });
    // While the text fills, the whole document: its start and end show first. A match still to
    // come is no longer selected once it shows.
    eintrag(bearbeiten, "Allesauswaehlen1", "Alle&s auswählen", {}, [this] {
        zeigeAnfang();
        zeigeEnde();
        richEdit1_->selectAll();
    });
    bearbeiten->addSeparator();
    eintrag(bearbeiten, "Suchen2", "&Suchen...", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { Suchen1Click(); });
    eintrag(bearbeiten, "Textersetzen1", "&Ersetzen...", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { Textersetzen1Click(); });
    bearbeiten->addSeparator();
    eintrag(bearbeiten, "KalenderAnzeigen1", "&Kalender Anzeigen", Qt::Key_F5, [this] { ToolButton13Click(); });
    eintrag(bearbeiten, "DatumUhrzeiteinfgen1", "&Datum/Uhrzeit einfügen", Qt::Key_F6, [this] { DatumZeitClick(); });
    eintrag(bearbeiten, "ZeichenT2", "&Zeichentabelle", QKeySequence(Qt::ALT | Qt::Key_F11), [this] { ZeichenT1Click(); });
    eintrag(bearbeiten, "WordSpelling", "Rechtschreibprüfung", Qt::Key_F7, [this] { WordSpellingClick(); }, true);
    connect(bearbeiten, &QMenu::aboutToShow, this, shell::MitBericht(bearbeiten, [this] { TStatus(); }));

    QMenu* zeichen = menue_->addMenu(QStringLiteral("&Zeichen"));
    zeichen->setObjectName(QStringLiteral("Zeichen1"));
    links_ = haken(eintrag(zeichen, "Links1", "&Links", QKeySequence(Qt::CTRL | Qt::Key_L),
                           [this] { Ausrichten(Qt::AlignLeft); }));
    rechts_ = haken(eintrag(zeichen, "Rechts1", "&Rechts", QKeySequence(Qt::CTRL | Qt::Key_R),
                            [this] { Ausrichten(Qt::AlignRight); }));
    mitte_ = haken(eintrag(zeichen, "Zentriert1", "&Zentriert", QKeySequence(Qt::CTRL | Qt::Key_M),
                           [this] { Ausrichten(Qt::AlignHCenter); }));
    punkte_ = haken(eintrag(zeichen, "AbsatzPunkte1", "&Aufzählungszeichen", QKeySequence(Qt::CTRL | Qt::Key_P),
                            [this] { AbsatzPunkte1Click(); }));
    zeichen->addSeparator();
    eintrag(zeichen, "Font1", "F&ont ...", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { Font1Click(); });
    eintrag(zeichen, "Farbe2", "Far&be", QKeySequence(Qt::CTRL | Qt::Key_B), [this] { Farbe1Click(); });
    fett_ = haken(eintrag(zeichen, "Fett1", "&Fett", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Fett1Click(); }));
    kursiv_ = haken(
        eintrag(zeichen, "Kursiv1", "&Kursiv", QKeySequence(Qt::CTRL | Qt::Key_K), [this] { Kursiv1Click(); }));
    unter_ = haken(eintrag(zeichen, "Unterstrichen1", "&Unterstrichen", QKeySequence(Qt::CTRL | Qt::Key_U),
                           [this] { Unterstrichen1Click(); }));
    zeichen->addSeparator();
    umbruch_ = haken(eintrag(zeichen, "Zeilenumbruch1", "Zeilenu&mbruch", {}, [this] { Zeilenumbruch1Click(); }));
    connect(zeichen, &QMenu::aboutToShow, this, shell::MitBericht(zeichen, [this] { TStatus(); }));

    QMenu* optionen = menue_->addMenu(QStringLiteral("&Optionen"));
    optionen->setObjectName(QStringLiteral("Optionen1"));
    eintrag(optionen, "StandartFont1", "Standard-&Font", {}, [this] { StandartFont1Click(); });
    eintrag(optionen, "Sonstiges1", "&Sonstiges", {}, [this] { Sonstiges1Click(); });

    for (QMenu* m : {datei, bearbeiten, zeichen, optionen})
        m->installEventFilter(this);
    QMenu* hilfe = menue_->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("Hilfe1"));
    // Chosen in the menu the entry opens the window's page; its key F1 the page of the control
    // that has the focus (eventFilter).
    eintrag(hilfe, "Inhalt2", "&Inhalt", Qt::Key_F1, [] { shell::HilfeKontextOeffnen(9700); })->installEventFilter(this);
    eintrag(hilfe, "Info2", "In&fo...", {}, [this] {
        shell::TAboutBox info(this);
        info.exec();
    });
}

void TNotizE::baueWerkzeuge()
{
    // The tool buttons show their short cut and follow their menu entry's state.
    QToolBar* reiheJetzt = werkzeuge_;
    const auto knopf = [this, &reiheJetzt](const char* eintragName, const char* name, const QString& text) {
        QAction* a = Eintrag(eintragName);
        QAction* k = reiheJetzt->addAction(text);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(a->text().remove(QLatin1Char('&')));
        k->setStatusTip(k->toolTip());
        k->setCheckable(a->isCheckable());
        k->setProperty("HelpContext", a->property("HelpContext"));
        connect(k, &QAction::triggered, a, &QAction::trigger);
        // State and hint follow the menu entry, also when it is translated.
        connect(a, &QAction::changed, k, [a, k] {
            k->setEnabled(a->isEnabled());
            k->setChecked(a->isChecked());
            k->setToolTip(a->text().remove(QLatin1Char('&')));
            k->setStatusTip(k->toolTip());
        });
        return k;
    };
    knopf("Beenden1", "ToolButton12", QStringLiteral("  &Exit  "));
    knopf("Neu1", "ToolButton14", QStringLiteral("F3"));
    knopf("Oeffnen1", "ToolButton15", QStringLiteral("F4"));
    knopf("Speichern1", "ToolButton2", QStringLiteral("F2"));
    knopf("Drucken1", "ToolButton3", QStringLiteral("F9"));
    knopf("Seitenvorschau1", "Seitenvorschau", QStringLiteral("Strg+S"));
    werkzeuge_->addSeparator();
    knopf("Ausschneiden1", "ToolButton4", QStringLiteral("Strg+X"));
    knopf("Kopieren1", "ToolButton5", QStringLiteral("Strg+C"));
    knopf("Einfuegen1", "ToolButton8", QStringLiteral("Strg+V"));
    knopf("Loeschen1", "ToolButton9", QStringLiteral(" Entf "));
    knopf("Rckgngig1", "Rueckgaengig", QStringLiteral("Rück"));
    knopf("Suchen2", "Suchen1", QStringLiteral("Strg+H"));
    knopf("Textersetzen1", "Ersetzen1", QStringLiteral("Strg+I"));
    werkzeuge_->addSeparator();
    knopf("KalenderAnzeigen1", "ToolButton13", QStringLiteral("F5"));
    knopf("DatumUhrzeiteinfgen1", "DatumZeit", QStringLiteral("F6"));
    knopf("ZeichenT2", "ZeichenT1", QStringLiteral("Zeichen"));
    knopf("WordSpelling", "WordSp", QStringLiteral("F7"));
    reiheJetzt = werkzeuge2_;
    knopf("AlsEMailversenden1", "EMailS", QStringLiteral("E-Mail"));
    knopf("MicrosoftWord1", "Word", QStringLiteral("&Word"));
    knopf("MicrosoftOutlook1", "Outlook", QStringLiteral("&Outlook"));
    werkzeuge2_->addSeparator();
    knopf("Fett1", "Fett", QStringLiteral("F"));
    knopf("Kursiv1", "Kursiv", QStringLiteral("K"));
    knopf("Unterstrichen1", "Understrichen", QStringLiteral("U"));
    knopf("Links1", "AusrichtenLinks2", QStringLiteral("Li"));
    knopf("Zentriert1", "AusrichtenMitte2", QStringLiteral("Mi"));
    knopf("Rechts1", "AusrichtenRechts2", QStringLiteral("Re"));
    knopf("AbsatzPunkte1", "AbPunkte", QStringLiteral("Pkt"));
    knopf("Font1", "ToolButton7", QStringLiteral("Font"));
    knopf("Farbe2", "Farbe1", QStringLiteral("Farbe"));
    werkzeuge2_->addSeparator();

    auto* panel2 = new QWidget(werkzeuge2_);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto* reihe = new QHBoxLayout(panel2);
    reihe->setContentsMargins(4, 0, 0, 0);
    textGroese_ = new QComboBox(panel2);
    textGroese_->setObjectName(QStringLiteral("TextGroese"));
    textGroese_->setEditable(true);
    textGroese_->lineEdit()->setMaxLength(5);
    for (const char* g : {"2", "4", "6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28", "32", "48",
                          "64", "72", "80", "96", "112", "136"})
        textGroese_->addItem(QString::fromLatin1(g));
    textGroese_->setMaxVisibleItems(22);
    fontComboBox1_ = new components::TFontComboBox(panel2);
    fontComboBox1_->setObjectName(QStringLiteral("FontComboBox1"));
    fontComboBox1_->setMaximumWidth(170);
    SchriftImKasten(*fontComboBox1_, QStringLiteral("MS Sans Serif"));
    reihe->addWidget(textGroese_);
    reihe->addWidget(fontComboBox1_);
    werkzeuge2_->addWidget(panel2);
    textGroese_->setProperty("HelpContext", 9732);
    fontComboBox1_->setProperty("HelpContext", 9733);

    // Direct help: a right click on a tool button records its help context and offers
    // "Direkthilfe" (PopupMenu2).
    popupMenu2_ = new QMenu(this);
    popupMenu2_->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* direkthilfe = popupMenu2_->addAction(QStringLiteral("Direkthilfe"));
    direkthilfe->setObjectName(QStringLiteral("Direkthilfe1"));
    connect(direkthilfe, &QAction::triggered, this,
            shell::MitBericht(direkthilfe, [this] { shell::HilfeKontextOeffnen(direkthilfeKontext_); }));
    for (QToolBar* reihe : {werkzeuge_, werkzeuge2_}) {
        reihe->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(reihe, &QWidget::customContextMenuRequested, this, shell::MitBericht(reihe, [this, reihe](const QPoint& p) {
            direkthilfeKontext_ = 0;
            if (QAction* a = reihe->actionAt(p))
                direkthilfeKontext_ = a->property("HelpContext").toInt();
            if (QWidget* w = reihe->childAt(p))
                for (QWidget* z = w; z != nullptr && z != reihe; z = z->parentWidget())
                    if (z->property("HelpContext").isValid()) {
                        direkthilfeKontext_ = z->property("HelpContext").toInt();
                        break;
                    }
            if (direkthilfeKontext_ != 0)
                popupMenu2_->popup(reihe->mapToGlobal(p));
        }));
    }
    // The other controls with a help context offer it the same way; on the ruler each marker
    // has its own.
    const auto direkthilfeAn = [this](QWidget* feld, std::function<int(QPoint)> kontext) {
        feld->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(feld, &QWidget::customContextMenuRequested, this,
                shell::MitBericht(feld, [this, feld, kontext = std::move(kontext)](const QPoint& p) {
                    direkthilfeKontext_ = 0;
                    direkthilfeKontext_ = kontext(p);
                    if (direkthilfeKontext_ != 0)
                        popupMenu2_->popup(feld->mapToGlobal(p));
                }));
    };
    for (QWidget* feld : std::initializer_list<QWidget*>{monthCalendar1_, listBoxDatumZeit_})
        direkthilfeAn(feld, [feld](QPoint) { return feld->property("HelpContext").toInt(); });
    direkthilfeAn(ruler_, [this](QPoint p) {
        switch (ruler_->MarkeBei(p)) {
        case TNotizLineal::ErsteZeile: return 9742;
        case TNotizLineal::LinkerEinzug: return 9743;
        case TNotizLineal::RechterEinzug: return 9744;
        case TNotizLineal::KeineMarke: break;
        }
        return 0;
    });
    // Entering, clicking or moving over the font box makes its page the direct help's.
    fontComboBox1_->installEventFilter(this);
    fontComboBox1_->setMouseTracking(true);
    if (fontComboBox1_->lineEdit() != nullptr) {
        fontComboBox1_->lineEdit()->installEventFilter(this);
        fontComboBox1_->lineEdit()->setMouseTracking(true);
    }
    // The text's own menu (PopupMenu1): clipboard commands as their state allows, and help.
    richEdit1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(richEdit1_, &QWidget::customContextMenuRequested, this, shell::MitBericht(richEdit1_, [this](const QPoint& p) {
        TStatus();
        QMenu menue(this);
        menue.setObjectName(QStringLiteral("PopupMenu1"));
        for (QAction* a : {aus_, kop_, ein_, loe_, Eintrag("Allesauswaehlen1")})
            menue.addAction(a);
        menue.addSeparator();
        QAction* hilfe = menue.addAction(QStringLiteral("&Hilfestellung"));
        hilfe->setObjectName(QStringLiteral("Hilfestellung1"));
        connect(hilfe, &QAction::triggered, this, [] { shell::HilfeKontextOeffnen(9700); });
        menue.exec(richEdit1_->viewport()->mapToGlobal(p));
    }));

    connect(textGroese_, &QComboBox::currentTextChanged, this,
            shell::MitBericht(textGroese_, [this] { TextGroeseChange(true); }));
    connect(fontComboBox1_, &QComboBox::activated, this, shell::MitBericht(fontComboBox1_, [this] {
        fontComboBox1_->MoveSelectedToTop();
        ComboBox1Change();
    }));
}

QAction* TNotizE::Eintrag(const char* name) const
{
    const auto it = eintraege_.find(QString::fromLatin1(name));
    return it == eintraege_.end() ? nullptr : it->second;
}

QString TNotizE::dateiNurName() const
{
    return notizQString(dok_.DateiName().filename());
}

void TNotizE::setzeTitel(int vorsatzText)
{
    // the state's word before the file name, kept so that a language switch can say it again
    titelText_ = vorsatzText;
    QString vorsatz;
    switch (vorsatzText) {
    case 3: vorsatz = tx(3, "Gesichert: "); break;
    case 12: vorsatz = tx(12, "Neu: "); break;
    case 44: vorsatz = tx(44, "Geändert: "); break;
    default: break;
    }
    setWindowTitle(vorsatz + dateiNurName());
}

bool TNotizE::Geaendert() const
{
    // The document knows whether its text was changed since it was opened or saved; the text
    // control may show only a part of it.
    return dok_.Geaendert();
}

void TNotizE::setzeGeaendert(bool geaendert)
{
    if (!geaendert)
        dok_.MarkiereGesichert();
    richEdit1_->document()->setModified(geaendert);
}

void TNotizE::SeiteDefautSetzen()
{
    optionen_ = editor::LeseNotizOptionen(shell::ProgrammIni());
    dok_.SetzeSeitenVorgabe(optionen_.Seite);
    dok_.Seite() = optionen_.Seite;
    richEdit1_->setLineWrapMode(optionen_.Zeilenumbruch ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    umbruch_->setChecked(optionen_.Zeilenumbruch);
    FormResize();
}

void TNotizE::RichEditStandard()
{
    const editor::TNotizFont f = editor::LeseNotizFont(shell::ProgrammIni());
    QFont schrift(platform::cp1252ZuQString(f.Name));
    schrift.setPointSize(f.Size > 0 ? f.Size : 11);
    schrift.setBold(f.Bold);
    schrift.setItalic(f.Italic);
    schrift.setUnderline(f.Underline);
    schrift.setStrikeOut(f.StrikeOut);
    richEdit1_->document()->setDefaultFont(schrift);
    QTextCharFormat format;
    format.setFont(schrift);
    // Negative values are system colours: the text control's own text colour stays.
    if (f.Color >= 0)
        format.setForeground(QColor(f.Color & 0xFF, (f.Color >> 8) & 0xFF, (f.Color >> 16) & 0xFF));
    richEdit1_->setCurrentCharFormat(format);
    // No bullets, left alignment, no indents.
    QTextBlockFormat absatz;
    absatz.setAlignment(Qt::AlignLeft);
    QTextCursor c = richEdit1_->textCursor();
    if (QTextList* liste = c.currentList())
        liste->remove(c.block());
    c.setBlockFormat(absatz);
    {
        const QSignalBlocker still1(textGroese_);
        const QSignalBlocker still2(fontComboBox1_);
        textGroese_->setCurrentText(QString::number(schrift.pointSize()));
        zeigeSchrift(schrift);
    }
}

void TNotizE::leere()
{
    LadenAbbrechen();
    const QSignalBlocker still(richEdit1_);
    const TSpiegelAus aus(spiegelAus_);
    richEdit1_->ZeigeKlartext(false);
    richEdit1_->clear();
    dok_.Text().SetzeRichText({});
}

void TNotizE::Spiegeln(int position, int entfernt, int neu)
{
    if (spiegelAus_)
        return;
    QTextDocument& ansicht = *richEdit1_->document();
    editor::TNotizText& text = dok_.Text();
    const int ende = ansicht.characterCount() - 1;
    if (text.IstKlartext()) {
        // The control counts the paragraph end behind its last character too: a change of the
        // last paragraph's format reaches one character beyond the control's text, which is
        // not there before the change nor after it. Only the control's characters count; the
        // document's beyond them (still to come) stay.
        const int davor = ende - neu + entfernt;
        position = std::clamp(position, 0, ende);
        entfernt = std::clamp(entfernt, 0, std::max(0, davor - position));
        neu = std::clamp(neu, 0, ende - position);
        QTextCursor c(&ansicht);
        c.setPosition(position);
        c.setPosition(position + neu, QTextCursor::KeepAnchor);
        const std::string zeichen = ZeichenEinsZuEins(c.selectedText());
        // In the document the change begins behind the parts still to come before it, and it
        // takes those between its characters with them, as it takes the characters. Those
        // behind it move with the control's characters.
        int von = position, weg = entfernt;
        std::vector<TLuecke> bleiben, mitWeg;
        for (const TLuecke& l : luecken_) {
            if (l.Stelle < position || (l.Stelle == position && entfernt > 0)) {
                von += l.Laenge;
                bleiben.push_back(l);
            } else if (l.Stelle < position + entfernt) {
                weg += l.Laenge;
                mitWeg.push_back(l);
            } else {
                bleiben.push_back({l.Stelle + neu - entfernt, l.Laenge});
            }
        }
        if (!mitWeg.empty() && entfernt == neu) {
            // Formats only (a plain text has none): the control's characters are still those
            // of the document around the parts to come.
            std::string vorher;
            int d = von, s = position;
            for (const TLuecke& l : mitWeg) {
                vorher += text.KlarAusschnitt(static_cast<std::size_t>(d), static_cast<std::size_t>(l.Stelle - s));
                d += l.Stelle - s + l.Laenge;
                s = l.Stelle;
            }
            vorher += text.KlarAusschnitt(static_cast<std::size_t>(d), static_cast<std::size_t>(position + entfernt - s));
            if (vorher == zeichen)
                return;
        }
        luecken_ = std::move(bleiben);
        text.Geaendert(von, weg, zeichen);
    } else {
        // The paragraphs before the change are alike in the control and in the document: the
        // first changed one is taken from the control, the last one the change reached is
        // counted on from it.
        const QTextBlock erster = ansicht.findBlock(std::clamp(position, 0, ende));
        const int von = std::min(erster.isValid() ? erster.blockNumber() : ansicht.blockCount() - 1,
                                 text.Absatzzahl() - 1);
        const int bisAlt = erster.isValid() && erster.blockNumber() == von
                               ? text.AbsatzBei(position + entfernt, von, erster.position())
                               : text.AbsatzBei(position + entfernt);
        QTextBlock letzter = ansicht.findBlock(std::clamp(position + neu, 0, ende));
        const int bisNeu = letzter.isValid() ? letzter.blockNumber() : ansicht.blockCount() - 1;
        text.AbsaetzeGeaendert(von, bisAlt, AbsaetzeAusDokument(ansicht, von, bisNeu));
    }
    if (rueckKnopf_ != nullptr)
        rueckKnopf_->setEnabled(text.KannRueckgaengig());
}

int TNotizE::imDokument(int stelle, bool zeichen) const
{
    int d = stelle;
    for (const TLuecke& l : luecken_) {
        if (l.Stelle > stelle || (l.Stelle == stelle && !zeichen))
            break;
        d += l.Laenge;
    }
    return d;
}

std::optional<int> TNotizE::imFeld(int von, int laenge) const
{
    int versatz = 0;
    for (const TLuecke& l : luecken_) {
        const int anfang = l.Stelle + versatz;
        if (von + laenge <= anfang)
            break;
        if (von < anfang + l.Laenge)
            return std::nullopt;
        versatz += l.Laenge;
    }
    if (von + laenge > gezeigtBis())
        return std::nullopt;
    return von - versatz;
}

int TNotizE::zeileImDokument(int stelle) const
{
    const QTextDocument& feld = *richEdit1_->document();
    const int zeile = feld.findBlock(stelle).blockNumber();
    if (!laedt_)
        return zeile;
    // The lines of the parts still to come are counted on the place's side with fewer of their
    // characters: before it from the start, behind it from the end.
    const editor::TNotizText& text = dok_.Text();
    const int imDok = imDokument(stelle, false);
    const int davor = imDok - stelle, dahinter = text.Laenge() - imDok - (feld.characterCount() - 1 - stelle);
    const bool vonVorn = davor <= dahinter;
    int umbrueche = 0, versatz = 0;
    for (const TLuecke& l : luecken_) {
        if ((l.Stelle < stelle) == vonVorn)
            umbrueche += text.Zeilenumbrueche(l.Stelle + versatz, l.Stelle + versatz + l.Laenge);
        versatz += l.Laenge;
    }
    if (vonVorn)
        return zeile + umbrueche;
    umbrueche += text.Zeilenumbrueche(gezeigtBis(), text.Laenge());
    return text.Absatzzahl() - 1 - (feld.blockCount() - 1 - zeile) - umbrueche;
}

int TNotizE::gezeigtBis() const
{
    int d = richEdit1_->document()->characterCount() - 1;
    for (const TLuecke& l : luecken_)
        d += l.Laenge;
    return d;
}

int TNotizE::zeigeKlarAenderung(int von, int weg, std::string_view neu, bool spaeter)
{
    const int bis = von + weg;
    const int feldLaenge = richEdit1_->document()->characterCount() - 1;
    // The control's place of a position of the document: the characters still to come before
    // it do not count; one inside a part still to come is at that part's place.
    const auto imFeldBei = [this, feldLaenge](int d) {
        int davor = 0, versatz = 0;
        for (const TLuecke& l : luecken_) {
            davor += std::clamp(d - (l.Stelle + versatz), 0, l.Laenge);
            versatz += l.Laenge;
        }
        return std::min(d - davor, feldLaenge);
    };
    // Wholly in the text's end still to come: the control shows it as it comes.
    if (von > gezeigtBis())
        return -1;
    const int feldVon = imFeldBei(von), feldBis = imFeldBei(bis);
    const int dazu = spaeter ? 0 : static_cast<int>(neu.size());
    // The parts still to come lose what the change took of them; what is left of them stays
    // before the new characters or comes behind them, and those behind move with the control.
    std::vector<TLuecke> davor, danach;
    int versatz = 0;
    for (const TLuecke& l : luecken_) {
        const int anfang = l.Stelle + versatz, ende = anfang + l.Laenge;
        versatz += l.Laenge;
        if (anfang < von)
            davor.push_back({l.Stelle, std::min(ende, von) - anfang});
        if (ende > bis)
            danach.push_back({anfang >= bis ? l.Stelle - (feldBis - feldVon) + dazu : feldVon + dazu,
                              ende - std::max(anfang, bis)});
    }
    int index = -1;
    luecken_ = std::move(davor);
    if (spaeter && !neu.empty()) {
        index = static_cast<int>(luecken_.size());
        luecken_.push_back({feldVon, static_cast<int>(neu.size())});
    }
    luecken_.insert(luecken_.end(), danach.begin(), danach.end());
    if (feldBis > feldVon || dazu > 0) {
        const TSpiegelAus aus(spiegelAus_);
        QTextCursor c(richEdit1_->document());
        c.setPosition(feldVon);
        c.setPosition(feldBis, QTextCursor::KeepAnchor);
        c.insertText(spaeter ? QString() : platform::cp1252ZuQString(neu), ladeFormat_);
    }
    return index;
}

void TNotizE::zeigeDokument()
{
    LadenAbbrechen();
    const editor::TNotizText& text = dok_.Text();
    {
        const QSignalBlocker still(richEdit1_);
        const TSpiegelAus aus(spiegelAus_);
        richEdit1_->ZeigeKlartext(text.IstKlartext());
        richEdit1_->clear();
        if (!text.IstKlartext()) {
            RichTextInDokument(text.AlsRichText(dok_.StandardFormat()), *richEdit1_->document());
            richEdit1_->moveCursor(QTextCursor::Start);
            return;
        }
        // A plain text: its first lines show at once, the rest follows piece by piece while
        // the window answers; the control lays out only the lines it shows. The characters have
        // no format of their own: the text's one font is the control's.
        zeigeKlartextSchrift();
        ladeFormat_ = QTextCharFormat();
        fuelleStueck(stueck_);
        richEdit1_->moveCursor(QTextCursor::Start);
    }
    starteFuellung();
    // a changed text says so while it fills
    if (laedt_ && Geaendert())
        BearbStatus();
}

void TNotizE::fuelleStueck(int zeichen)
{
    if (!luecken_.empty())
        fuelleLuecke(0, zeichen);
    else
        fuelleEnde(zeichen);
}

void TNotizE::fuelleEnde(int zeichen)
{
    const int von = gezeigtBis(), laenge = dok_.Text().Laenge();
    if (von >= laenge)
        return;
    // whole lines per piece; the last piece has no line break after it: the document ends there
    fuegeZeilenEin(richEdit1_->document()->characterCount() - 1, von, laenge, zeichen);
}

int TNotizE::fuegeZeilenEin(int stelle, int von, int ende, int zeichen)
{
    const editor::TNotizText& text = dok_.Text();
    int bis = std::min(ende, von + zeichen);
    while (bis < ende && text.KlarZeichen(static_cast<std::size_t>(bis - 1)) != '\n')
        ++bis;
    const QSignalBlocker still(richEdit1_);
    const TSpiegelAus aus(spiegelAus_);
    richEdit1_->FuegeEin(stelle,
                         platform::cp1252ZuQString(text.KlarAusschnitt(static_cast<std::size_t>(von),
                                                                       static_cast<std::size_t>(bis - von))),
                         ladeFormat_);
    return bis - von;
}

void TNotizE::zeigeEnde()
{
    if (!laedt_)
        return;
    const int ende = richEdit1_->document()->characterCount() - 1;
    const int von = gezeigtBis(), laenge = dok_.Text().Laenge();
    if (von < laenge)
        luecken_.push_back({ende, laenge - von});
    if (!luecken_.empty() && luecken_.back().Stelle == ende)
        fuelleLuecke(luecken_.size() - 1, stueck_);
}

void TNotizE::zeigeAnfang()
{
    if (!laedt_ || luecken_.empty() || luecken_.front().Stelle > 0)
        return;
    // The part begins the document: whole lines from its start go before the control's first
    // character, the caret before them.
    TLuecke& luecke = luecken_.front();
    const int bis = fuegeZeilenEin(0, 0, luecke.Laenge, stueck_);
    luecke.Laenge -= bis;
    for (TLuecke& l : luecken_)
        l.Stelle += bis;
    if (luecken_.front().Laenge == 0)
        luecken_.erase(luecken_.begin());
}

void TNotizE::fuelleLuecke(std::size_t index, int zeichen)
{
    const editor::TNotizText& text = dok_.Text();
    int versatz = 0;
    for (std::size_t i = 0; i < index; ++i)
        versatz += luecken_[i].Laenge;
    TLuecke& luecke = luecken_[index];
    const int anfang = luecke.Stelle + versatz, ende = anfang + luecke.Laenge;
    // From its end, lines that begin with their line break: the lines the control shows keep
    // their width, and the control does not measure all its lines again for the widest.
    int von = std::max(anfang, ende - zeichen);
    while (von > anfang && text.KlarZeichen(static_cast<std::size_t>(von)) != '\n')
        --von;
    {
        const QSignalBlocker still(richEdit1_);
        const TSpiegelAus aus(spiegelAus_);
        richEdit1_->FuegeEin(luecke.Stelle,
                             platform::cp1252ZuQString(text.KlarAusschnitt(static_cast<std::size_t>(von),
                                                                           static_cast<std::size_t>(ende - von))),
                             ladeFormat_, true);
    }
    const int n = ende - von;
    luecke.Laenge -= n;
    for (std::size_t i = index + 1; i < luecken_.size(); ++i)
        luecken_[i].Stelle += n;
    if (luecken_[index].Laenge == 0)
        luecken_.erase(luecken_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TNotizE::starteFuellung()
{
    if (!fuelltNoch()) {
        LadenBeendet();
        return;
    }
    if (!laedt_) {
        laedt_ = true;
        ladeFortschritt_->show();
    }
    const auto laenge = static_cast<qint64>(std::max(1, dok_.Text().Laenge()));
    qint64 fehlt = dok_.Text().Laenge() - gezeigtBis();
    for (const TLuecke& l : luecken_)
        fehlt += l.Laenge;
    ladeFortschritt_->setValue(static_cast<int>((laenge - fehlt) * 100 / laenge));
    if (!vonHand_ && !ausgabeLaeuft_)
        ladeTakt_->start(0);
}

void TNotizE::LadeWeiter()
{
    if (!laedt_ || ausgabeLaeuft_)
        return;
    // Pieces for a few hundredths of a second, then the window answers again.
    QElapsedTimer uhr;
    uhr.start();
    do
        fuelleStueck(stueck_);
    while (fuelltNoch() && uhr.elapsed() < fuellMs_);
    starteFuellung();
}

int TNotizE::fuellZeichen_ = 64 * 1024;
int TNotizE::fuellMs_ = 40;

void TNotizE::SetzeFuellSchritt(int zeichen, int ms)
{
    fuellZeichen_ = std::max(1, zeichen);
    fuellMs_ = std::max(0, ms);
}

void TNotizE::FuellungVonHand(int zeichen)
{
    vonHand_ = zeichen > 0;
    stueck_ = vonHand_ ? zeichen : fuellZeichen_;
    if (vonHand_)
        ladeTakt_->stop();
    else if (laedt_)
        ladeTakt_->start(0);
}

void TNotizE::FuelleStueck()
{
    if (!laedt_)
        return;
    fuelleStueck(stueck_);
    starteFuellung();
}

void TNotizE::LadenBeendet()
{
    LadenAbbrechen();
    if (Geaendert())
        BearbStatus();
    else
        TStatus();
}

TNotizE::TAusgabe::~TAusgabe()
{
    f_.ausgabeLaeuft_ = vorher_;
    // the text goes on into the control, once the window's own event loop turns again
    if (!vorher_ && f_.laedt_ && !f_.vonHand_)
        f_.ladeTakt_->start(0);
}

bool TNotizE::grossEinfuegen(const QMimeData& quelle)
{
    if (!dok_.Text().IstKlartext() || !richEdit1_->KlartextGezeigt() || !quelle.hasText())
        return false;
    const QString roh = quelle.text();
    if (roh.size() <= stueck_)
        return false;
    const std::string neu = ZeichenEingefuegt(roh);
    // The text takes the selection's place (with the characters still to come in it) in the
    // document at once, in one change as any key's; into the control it goes from its end, the
    // caret behind it.
    const QTextCursor c = richEdit1_->textCursor();
    const int von = imDokument(c.selectionStart(), c.hasSelection());
    const int bis = c.hasSelection() ? imDokument(c.selectionEnd(), false) : von;
    dok_.Text().Geaendert(von, bis - von, neu);
    zeigeEingefuegt(zeigeKlarAenderung(von, bis - von, neu, true));
    starteFuellung();
    BearbStatus();
    return true;
}

void TNotizE::zeigeEingefuegt(int luecke)
{
    if (luecke < 0)
        return;
    const int stelle = luecken_[static_cast<std::size_t>(luecke)].Stelle;
    const int vorher = richEdit1_->document()->characterCount();
    fuelleLuecke(static_cast<std::size_t>(luecke), stueck_);
    QTextCursor hinter(richEdit1_->document());
    hinter.setPosition(stelle + richEdit1_->document()->characterCount() - vorher);
    richEdit1_->setTextCursor(hinter);
}

std::optional<QString> TNotizE::auswahlText() const
{
    if (!dok_.Text().IstKlartext() || !richEdit1_->KlartextGezeigt())
        return std::nullopt;
    const QTextCursor c = richEdit1_->textCursor();
    const int von = imDokument(c.selectionStart(), true), bis = imDokument(c.selectionEnd(), false);
    return platform::cp1252ZuQString(
        dok_.Text().KlarAusschnitt(static_cast<std::size_t>(von), static_cast<std::size_t>(std::max(0, bis - von))));
}

void TNotizE::zeigeFund(int position, int laenge)
{
    if (!dok_.Text().IstKlartext()) {
        zeigeAuswahl(position, laenge);
        return;
    }
    // A match in a part still to come: that part first. What the status line said before is over.
    hinweis({});
    herbeiImDokument(position, position + laenge);
    if (const auto stelle = imFeld(position, laenge))
        zeigeAuswahl(*stelle, laenge);
}

namespace {

// Lines of the text's end the control holds behind the farthest a key or command reaches.
constexpr int NaheZeilen = 200;
// A part still to come of more characters shows the wait cursor while it goes in.
constexpr int LangHerbei = 256 * 1024;

// The wait cursor while it lives, once it is asked for.
class TWarten {
public:
    TWarten() = default;
    TWarten(const TWarten&) = delete;
    TWarten& operator=(const TWarten&) = delete;
    ~TWarten()
    {
        if (an_)
            QApplication::restoreOverrideCursor();
    }
    void Ab(int zeichen)
    {
        if (an_ || zeichen < LangHerbei)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        an_ = true;
    }

private:
    bool an_ = false;
};

} // namespace

void TNotizE::herbeiImFeld(int von, int bis)
{
    if (!laedt_ || !dok_.Text().IstKlartext() || !richEdit1_->KlartextGezeigt())
        return;
    TWarten warten;
    for (std::size_t i = 0; i < luecken_.size();) {
        const TLuecke l = luecken_[i];
        if (l.Stelle < von || l.Stelle > bis) {
            ++i;
            continue;
        }
        // whole: the part leaves the list, and the places behind it move on with what came in
        warten.Ab(l.Laenge);
        fuelleLuecke(i, l.Laenge);
        bis += l.Laenge;
    }
    const QTextDocument& d = *richEdit1_->document();
    const auto zeilenBisEnde = [&d, &bis] {
        return d.blockCount() - d.findBlock(std::clamp(bis, 0, d.characterCount() - 1)).blockNumber();
    };
    while (gezeigtBis() < dok_.Text().Laenge() && zeilenBisEnde() <= NaheZeilen)
        fuelleEnde(stueck_);
    starteFuellung();
}

void TNotizE::herbeiImDokument(int von, int bis)
{
    if (!laedt_ || !dok_.Text().IstKlartext() || !richEdit1_->KlartextGezeigt())
        return;
    // the places of the parts the characters touch: those in between touch them too
    int erste = -1, letzte = -1, versatz = 0;
    for (const TLuecke& l : luecken_) {
        const int anfang = l.Stelle + versatz;
        versatz += l.Laenge;
        if (anfang > bis || anfang + l.Laenge < von)
            continue;
        if (erste < 0)
            erste = l.Stelle;
        letzte = l.Stelle;
    }
    if (erste >= 0)
        herbeiImFeld(erste, letzte);
    // of the text's end: up to the characters' lines
    TWarten warten;
    const int laenge = dok_.Text().Laenge();
    if (laedt_ && gezeigtBis() <= bis && gezeigtBis() < laenge) {
        warten.Ab(bis - gezeigtBis());
        fuelleEnde(bis - gezeigtBis() + stueck_);
        starteFuellung();
    }
}

void TNotizE::herbeiUmAuswahl(int zeilen)
{
    if (!laedt_ || !richEdit1_->KlartextGezeigt())
        return;
    const QTextDocument& d = *richEdit1_->document();
    // the control's characters of the lines `n` either way of a place
    const auto umher = [this, &d](int stelle, int n) {
        const int zeile = d.findBlock(std::clamp(stelle, 0, d.characterCount() - 1)).blockNumber();
        const QTextBlock oben = d.findBlockByNumber(std::max(0, zeile - n));
        const QTextBlock unten = d.findBlockByNumber(std::min(d.blockCount() - 1, zeile + n));
        herbeiImFeld(oben.position(), unten.position() + unten.length() - 1);
    };
    umher(richEdit1_->textCursor().position(), std::max(1, zeilen));
    umher(richEdit1_->textCursor().anchor(), 1);
}

void TNotizE::herbeiFuerTaste(const QKeyEvent& k)
{
    // The keys that mean the text's start or end: the control's start or end becomes the
    // document's, and the key goes there.
    const bool anfang = k.matches(QKeySequence::MoveToStartOfDocument) ||
                        k.matches(QKeySequence::SelectStartOfDocument) || k.matches(QKeySequence::SelectAll);
    const bool ende = k.matches(QKeySequence::MoveToEndOfDocument) || k.matches(QKeySequence::SelectEndOfDocument) ||
                      k.matches(QKeySequence::SelectAll);
    if (anfang) {
        zeigeAnfang();
        const QTextBlock zweite = richEdit1_->document()->findBlockByNumber(1);
        herbeiImFeld(0, zweite.isValid() ? zweite.position() + zweite.length() - 1 : 0);
    }
    if (ende)
        zeigeEnde();
    // Page Up and Page Down reach a page of lines, every other key a line either way.
    int zeilen = 1;
    if (k.matches(QKeySequence::MoveToNextPage) || k.matches(QKeySequence::MoveToPreviousPage) ||
        k.matches(QKeySequence::SelectNextPage) || k.matches(QKeySequence::SelectPreviousPage)) {
        const int hoehe = std::max(1, QFontMetrics(textSchrift()).lineSpacing());
        zeilen = richEdit1_->viewport()->height() / hoehe + 2;
    }
    herbeiUmAuswahl(zeilen);
}

void TNotizE::hinweis(const QString& text)
{
    statusHinweis_->setText(text);
}

bool TNotizE::tasteFuerDenText(QObject* objekt, QEvent* e)
{
    if (richEdit1_ == nullptr || !richEdit1_->IstSteuerelement(objekt))
        return false;
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) {
            // not the control's: the window's short cut runs
            e->ignore();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Shift || k->key() == Qt::Key_Control || k->key() == Qt::Key_Alt ||
            k->key() == Qt::Key_Meta)
            return false;
        herbeiFuerTaste(*k);
        return false;
    }
    default:
        return false;
    }
}

void TNotizE::LadenAbbrechen()
{
    ladeTakt_->stop();
    laedt_ = false;
    luecken_.clear();
    ladeFortschritt_->hide();
}

void TNotizE::DateiOeffnen(const QString& datei)
{
    rechtschreibung_.reset();
    leere();
    dok_.Neu();
    SeiteDefautSetzen();
    RichEditStandard();
    setzeGeaendert(false);
    setzeTitel(0);
    // The standard font is a plain text's one font and the format of a text with formats
    // where its file names none.
    editor::TZeichenFormat grund;
    const QFont schrift = richEdit1_->document()->defaultFont();
    grund.Schrift = platform::qStringZuCp1252(schrift.family());
    grund.Groesse = schrift.pointSize();
    grund.Fett = schrift.bold();
    grund.Kursiv = schrift.italic();
    grund.Unterstrichen = schrift.underline();
    grund.Durchgestrichen = schrift.strikeOut();
    if (const int farbe = editor::LeseNotizFont(shell::ProgrammIni()).Color; farbe >= 0)
        grund.Farbe = farbe;
    dok_.SetzeStandardFormat(grund);
    {
        TNotizSanduhr sanduhr;
        // On a read error the document is unnamed again; the error goes to the report.
        dok_.Oeffne(notizPfad(datei));
    }
    zeigeDokument();
    setzeGeaendert(false);
    setzeTitel(3);
    dialogOrdner_ = QFileInfo(datei).absolutePath();
    // The page set-up of an RTF header changes the page view.
    FormResize();
    TStatus();
}

void TNotizE::SetzeDateiName(const QString& datei)
{
    dok_.SetzeDateiName(notizPfad(datei));
    setzeTitel(3);
    dialogOrdner_ = QFileInfo(datei).absolutePath();
}

void TNotizE::SetzeDialogOrdner(const QString& ordner)
{
    dialogOrdner_ = ordner;
}

void TNotizE::SetzeText(const QString& text, const QFont& schrift)
{
    leere();
    {
        const QSignalBlocker still(richEdit1_);
        const TSpiegelAus aus(spiegelAus_);
        QTextCharFormat format;
        format.setFont(schrift);
        richEdit1_->setCurrentCharFormat(format);
        richEdit1_->textCursor().insertText(text, format);
        richEdit1_->moveCursor(QTextCursor::Start);
    }
    dok_.Text().SetzeRichText(RichTextAusDokument(*richEdit1_->document()));
    setzeGeaendert(false);
    vorgeladen_ = !text.isEmpty();
}

bool TNotizE::SpeichernFragen()
{
    if (!Geaendert())
        return true;
    const auto antwort = meldung(
        tx(4, "Änderungen speichern in %s ?").replace(QStringLiteral("%s"), notizQString(dok_.DateiName())),
        shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (antwort == QMessageBox::Cancel)
        return false;
    // A save that did not happen (its dialog cancelled) keeps the text, as closing does.
    return antwort != QMessageBox::Yes || Speichern1Click();
}

void TNotizE::Oeffnen1Click()
{
    if (!SpeichernFragen())
        return;
    QFileDialog dialog(this);
    notizDialogVorbereiten(dialog, "OpenDialog1", dialogOrdner_);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (shell::DateiDialogAusfuehren(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    DateiOeffnen(dialog.selectedFiles().front());
}

void TNotizE::Neu1Click()
{
    if (!SpeichernFragen())
        return;
    rechtschreibung_.reset();
    leere();
    dok_.Neu();
    RichEditStandard();
    SeiteDefautSetzen();
    setzeTitel(12);
    setzeGeaendert(false);
    TStatus();
}

bool TNotizE::Speichern1Click()
{
    if (dok_.Unbenannt())
        return Speichernals1Click();
    if (dok_.DateiVonAussenGeaendert()) {
        const QString text = tx(13, "Achtung sie möchten die Datei %s sichern!").replace(QStringLiteral("%s"), dateiNurName()) +
                             QStringLiteral("\r\r") +
                             tx(14, "Es wurde jedoch festgestellt, dass die Originaldatei inzwischen geändert wurde. ") +
                             tx(15, "Vermutlich wurde Sie von einem andern Platz aus, zwischenzeitlich geändert/gesichert. ") +
                             tx(16, "Wenn Sie jetzt sichern, werden diese Änderungen verloren sein!") + QStringLiteral("\r\r") +
                             tx(17, "Möchten Sie das sichern abbrechen?");
        if (meldung(text, shell::mtWarning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::No)
            return false;
    }
    std::error_code fehler;
    {
        TNotizSanduhr sanduhr;
        fehler = dok_.Speichere();
    }
    if (fehler)
        throw std::runtime_error("Die Datei \"" + dok_.DateiName().string() + "\" konnte nicht gesichert werden: " +
                                 fehler.message());
    setzeTitel(3);
    setzeGeaendert(false);
    speichernKnopf_->setEnabled(false);
    dialogOrdner_ = notizQString(dok_.DateiName().parent_path());
    return true;
}

bool TNotizE::Speichernals1Click()
{
    QFileDialog dialog(this);
    notizDialogVorbereiten(dialog, "SaveDialog1", dialogOrdner_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!dok_.Unbenannt())
        dialog.selectFile(notizQString(dok_.DateiName()));
    if (shell::DateiDialogAusfuehren(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const auto alt = dok_.DateiName();
    dok_.SetzeDateiName(notizPfad(dialog.selectedFiles().front()));
    try {
        return Speichern1Click();
    } catch (...) {
        // The name stays the old one when the new file could not be written.
        dok_.SetzeDateiName(alt);
        throw;
    }
}

void TNotizE::Seiteeinrichten1Click()
{
    TNotSeite dialog(dok_.Seite(), this);
    if (dialog.exec() == QDialog::Accepted) {
        dok_.Seite() = dialog.Seite();
        FormResize();
    }
}

void TNotizE::Sonstiges1Click()
{
    TNotOpti dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    optionen_ = editor::LeseNotizOptionen(shell::ProgrammIni());
    richEdit1_->setLineWrapMode(optionen_.Zeilenumbruch ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    umbruch_->setChecked(optionen_.Zeilenumbruch);
    TStatus();
}

void TNotizE::Fett1Click()
{
    const bool fett = textSchrift().bold();
    QTextCharFormat f;
    f.setFontWeight(fett ? QFont::Normal : QFont::Bold);
    setzeZeichenFormat([fett](editor::TZeichenFormat& z) { z.Fett = !fett; }, f);
}

void TNotizE::Kursiv1Click()
{
    const bool kursiv = textSchrift().italic();
    QTextCharFormat f;
    f.setFontItalic(!kursiv);
    setzeZeichenFormat([kursiv](editor::TZeichenFormat& z) { z.Kursiv = !kursiv; }, f);
}

void TNotizE::Unterstrichen1Click()
{
    const bool unter = textSchrift().underline();
    QTextCharFormat f;
    f.setFontUnderline(!unter);
    setzeZeichenFormat([unter](editor::TZeichenFormat& z) { z.Unterstrichen = !unter; }, f);
}

QFont TNotizE::textSchrift() const
{
    const QFont grund = richEdit1_->document()->defaultFont();
    if (richEdit1_->KlartextGezeigt())
        return grund;
    return richEdit1_->currentCharFormat().font().resolve(grund);
}

void TNotizE::zeigeKlartextSchrift()
{
    const editor::TZeichenFormat& f = dok_.StandardFormat();
    QFont schrift(platform::cp1252ZuQString(f.Schrift));
    schrift.setPointSize(std::max(1, f.Groesse));
    schrift.setBold(f.Fett);
    schrift.setItalic(f.Kursiv);
    schrift.setUnderline(f.Unterstrichen);
    schrift.setStrikeOut(f.Durchgestrichen);
    const QColor farbe =
        f.Farbe == -1 ? QColor() : QColor(f.Farbe & 0xFF, (f.Farbe >> 8) & 0xFF, (f.Farbe >> 16) & 0xFF);
    richEdit1_->SetzeKlartextSchrift(schrift, farbe);
}

void TNotizE::setzeZeichenFormat(const std::function<void(editor::TZeichenFormat&)>& klar, const QTextCharFormat& format)
{
    if (dok_.Text().IstKlartext()) {
        // A plain text has one format, the whole text's: its characters stay as they are.
        editor::TZeichenFormat f = dok_.StandardFormat();
        klar(f);
        dok_.SetzeStandardFormat(f);
        zeigeKlartextSchrift();
    } else {
        richEdit1_->mergeCurrentCharFormat(format);
    }
    TStatus();
}

void TNotizE::BearbStatus()
{
    if (!isVisible() || schliessenLaeuft_)
        return;
    if (Geaendert()) {
        setzeTitel(44);
        speichernKnopf_->setEnabled(true);
    } else {
        setzeTitel(3);
    }
    TStatus();
}

void TNotizE::TStatus()
{
    // Nothing to show before the menus and the status line exist.
    if (statusPosition_ == nullptr || fett_ == nullptr)
        return;
    // Every change of the text shows as one, whichever way it came (a key, a command, undo, a
    // part still to come): the title says so and the save commands are on.
    if (Geaendert() && (titelText_ != 44 || !speichernKnopf_->isEnabled()) && isVisible() && !schliessenLaeuft_) {
        setzeTitel(44);
        speichernKnopf_->setEnabled(true);
    }
    rueckKnopf_->setEnabled(dok_.Text().KannRueckgaengig());
    const QTextCursor c = richEdit1_->textCursor();
    // The font the text has at the caret, in the status line and in both font boxes (not
    // while the user types into one).
    const QFont schrift = textSchrift();
    {
        const QSignalBlocker still1(textGroese_);
        const QSignalBlocker still2(fontComboBox1_);
        if (!textGroese_->hasFocus() && textGroese_->currentText() != QString::number(schrift.pointSize()))
            textGroese_->setCurrentText(QString::number(schrift.pointSize()));
        zeigeSchrift(schrift);
    }
    QString position = tx(46, "Sp %s : Ze %s");
    const auto ersetzeErstes = [&position](const QString& wert) {
        const auto i = position.indexOf(QStringLiteral("%s"));
        if (i >= 0)
            position.replace(i, 2, wert);
    };
    // While the text fills, the lines are the document's: the control does not hold all of them.
    ersetzeErstes(QString::number(c.positionInBlock() + 1));
    ersetzeErstes(QString::number(zeileImDokument(c.position()) + 1));
    statusPosition_->setText(position + QLatin1Char('/') +
                             QString::number(laedt_ ? dok_.Text().Absatzzahl() : richEdit1_->document()->blockCount()));

    fett_->setChecked(schrift.bold());
    kursiv_->setChecked(schrift.italic());
    unter_->setChecked(schrift.underline());
    const bool auswahl = c.hasSelection();
    // while the clipboard holds text; also while the text fills (the paste then waits)
    const QMimeData* ablage = QApplication::clipboard()->mimeData();
    ein_->setEnabled(richEdit1_->canPaste() || (ablage != nullptr && ablage->hasText()));
    aus_->setEnabled(auswahl);
    kop_->setEnabled(auswahl);
    loe_->setEnabled(auswahl);
    const bool umbruch = richEdit1_->lineWrapMode() != QTextEdit::NoWrap;
    umbruch_->setChecked(umbruch);
    // A plain text has no paragraph formats: its file keeps none, and its control shows none.
    const bool absaetze = !dok_.Text().IstKlartext();
    for (QAction* a : {links_, rechts_, mitte_})
        a->setEnabled(umbruch && absaetze);
    punkte_->setEnabled(absaetze);
    punkte_->setChecked(c.currentList() != nullptr);
    const Qt::Alignment ausrichtung = c.blockFormat().alignment();
    rechts_->setChecked(ausrichtung.testFlag(Qt::AlignRight));
    mitte_->setChecked(ausrichtung.testFlag(Qt::AlignHCenter));
    links_->setChecked(!rechts_->isChecked() && !mitte_->isChecked());

    // Indent markers: the first-line indent from the margin, the left indent of the further
    // lines relative to it and the right indent, in points, 4/3 pixels per point. The text
    // control keeps the further lines' margin and the first line's offset from it.
    const QTextBlockFormat absatz = c.blockFormat();
    const double ersteP = (absatz.leftMargin() + absatz.textIndent()) * 0.75, linksP = -absatz.textIndent() * 0.75,
                 rechtsP = absatz.rightMargin() * 0.75;
    const int l = panel1_->x();
    ruler_->SetzeMarken(static_cast<int>(ersteP * 4 / 3) + l - 2, static_cast<int>((linksP + ersteP) * 4 / 3) + l - 2,
                        panel1_->contentsRect().width() + l - static_cast<int>((rechtsP + 6) * 4 / 3) - 15);
}

QString TNotizE::StatusPosition() const
{
    return statusPosition_->text();
}

QString TNotizE::StatusSchrift() const
{
    return statusSchrift_->text();
}

void TNotizE::FormResize()
{
    if (schliessenLaeuft_ || blatt_ == nullptr || imLayout_)
        return;
    imLayout_ = true;
    const editor::TNotizS& s = dok_.Seite();
    const double textMm = std::max(0.0, static_cast<double>(s.Breite - s.Links - s.Rechts));
    const int w = static_cast<int>(std::floor(textMm * NotizPixelProMm));
    const int seitenBreite = w + 20;
    const int b = width() - 8;
    int links = 0;
    {
        const QSignalBlocker still(scrollBar1_);
        if (b < seitenBreite) {
            scrollBar1_->setRange(0, (seitenBreite - width() + 10) / 10 + 2);
            scrollBar1_->setValue(0);
            scrollBar1_->show();
            links = 10 - scrollBar1_->value() * 10;
        } else {
            scrollBar1_->setRange(0, 0);
            scrollBar1_->hide();
            links = (b - seitenBreite) / 2;
        }
    }
    panel1_->setGeometry(links, 0, seitenBreite, blatt_->height());
    ruler_->SetzeBild(static_cast<int>(std::floor((10 - static_cast<double>(s.Links)) * NotizPixelProMm)) + links - 38,
                      static_cast<int>(std::floor(static_cast<double>(s.Breite) * NotizPixelProMm)) + 4);
    imLayout_ = false;
    TStatus();
}

void TNotizE::EinzugGezogen(int marke, int links)
{
    einzugSetzen(marke, links, ruler_->LinkeMarke());
}

void TNotizE::einzugSetzen(int marke, int links, int linkeMarke)
{
    if (dok_.Text().IstKlartext()) {
        // no indents in a plain text: the markers go back
        TStatus();
        return;
    }
    const int l = panel1_->x();
    const int griff = TNotizLineal::ZiehGriff;
    const QTextBlockFormat jetzt = richEdit1_->textCursor().blockFormat();
    double ersteP = (jetzt.leftMargin() + jetzt.textIndent()) * 0.75;
    double linksP = -jetzt.textIndent() * 0.75;
    double rechtsP = jetzt.rightMargin() * 0.75;
    const auto linkerEinzug = [&] {
        const int p = static_cast<int>((linkeMarke + griff - l - 2) / (4.0 / 3.0));
        linksP = p - ersteP;
    };
    if (marke == TNotizLineal::LinkerEinzug) {
        linkerEinzug();
    } else if (marke == TNotizLineal::ErsteZeile) {
        ersteP = static_cast<int>((links + griff - l - 2) / (4.0 / 3.0));
        if (linksP != 0)
            linkerEinzug();
    } else if (marke == TNotizLineal::RechterEinzug) {
        rechtsP = static_cast<int>((panel1_->contentsRect().width() + griff + l - links - 10) / (4.0 / 3.0)) - 12;
    }
    QTextBlockFormat f;
    f.setLeftMargin(std::max(0.0, (ersteP + linksP) / 0.75));
    f.setTextIndent(-linksP / 0.75);
    f.setRightMargin(std::max(0.0, rechtsP / 0.75));
    richEdit1_->textCursor().mergeBlockFormat(f);
    TStatus();
}

void TNotizE::ScrollBar1Change(int position)
{
    const editor::TNotizS& s = dok_.Seite();
    const int links = 10 - position * 10;
    panel1_->move(links, 0);
    ruler_->SetzeBild(static_cast<int>(std::floor((10 - static_cast<double>(s.Links)) * NotizPixelProMm)) + links - 38,
                      ruler_->BildBreite());
    richEdit1_->setFocus();
    TStatus();
}

int TNotizE::HilfeKontextImFokus() const
{
    // the focused control's context, else its nearest parent's inside this window
    for (QWidget* w = QApplication::focusWidget(); w != nullptr && isAncestorOf(w); w = w->parentWidget())
        if (const QVariant v = w->property("HelpContext"); v.isValid() && v.toInt() != 0)
            return v.toInt();
    return 9700;
}

bool TNotizE::eventFilter(QObject* objekt, QEvent* e)
{
    bool behandelt = false;
    shell::ImEreignis(this, [&] {
        if (tasteFuerDenText(objekt, e)) {
            behandelt = true;
        } else if (objekt == blatt_ && e->type() == QEvent::Resize) {
            FormResize();
        } else if (objekt == Eintrag("Inhalt2") && e->type() == QEvent::Shortcut) {
            shell::HilfeKontextOeffnen(HilfeKontextImFokus());
            behandelt = true;
        } else if (fontComboBox1_ != nullptr && (objekt == fontComboBox1_ || objekt == fontComboBox1_->lineEdit()) &&
                   (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress ||
                    e->type() == QEvent::Enter || e->type() == QEvent::Leave || e->type() == QEvent::MouseMove)) {
            direkthilfeKontext_ = 9733;
        } else if (objekt == listBoxDatumZeit_ && e->type() == QEvent::FocusOut) {
            listBoxDatumZeit_->hide();
        } else if (auto* menue = qobject_cast<QMenu*>(objekt); menue && e->type() == QEvent::KeyPress &&
                                                                  static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            // F1 in an open menu: the help of the highlighted entry.
            if (QAction* a = menue->activeAction(); a && a->property("HelpContext").toInt() != 0) {
                menue->close();
                shell::HilfeKontextOeffnen(a->property("HelpContext").toInt());
                behandelt = true;
            }
        } else if (richEdit1_ != nullptr && richEdit1_->IstSteuerelement(objekt) &&
                   (e->type() == QEvent::KeyRelease || e->type() == QEvent::MouseButtonRelease)) {
            // typing somewhere else starts a new undo step
            if (e->type() == QEvent::MouseButtonRelease)
                dok_.Text().NeuerSchritt();
            monthCalendar1_->hide();
            TStatus();
        }
    });
    return behandelt || QWidget::eventFilter(objekt, e);
}

bool TNotizE::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip && statusHinweis_ != nullptr)
        statusHinweis_->setText(static_cast<QStatusTipEvent*>(e)->tip());
    if (const auto* s = components::SprachUmschaltenEvent::aus(e);
        s != nullptr && s->WParam() == components::SprachWParamUmgeschaltet) {
        // The switch gave the window its designed caption: the state and the file name again,
        // in the new language.
        shell::ImEreignis(this, [&] {
            setzeTitel(titelText_);
            TStatus();
        });
        return true;
    }
    return shell::SprachEreignisBehandelt(this, e) || QWidget::event(e);
}

void TNotizE::showEvent(QShowEvent* e)
{
    shell::ImEreignis(this, [&] {
        QWidget::showEvent(e);
        // Only the first showing: a window shown again (restored from the task bar) keeps
        // its text's state, changed or not.
        if (gezeigt_) {
            TStatus();
            return;
        }
        gezeigt_ = true;
        if (richEdit1_->document()->isEmpty() && !vorgeladen_ && !laedt_) {
            RichEditStandard();
            setzeTitel(12);
        }
        TStatus();
        setzeGeaendert(false);
    });
}

void TNotizE::closeEvent(QCloseEvent* e)
{
    shell::ImEreignis(this, [&] {
        if (Geaendert()) {
            const auto antwort = meldung(
                tx(10, "Änderungen speichern in %s?").replace(QStringLiteral("%s"), notizQString(dok_.DateiName())),
                shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (antwort == QMessageBox::Cancel) {
                e->ignore();
                return;
            }
            // A save that did not happen (its dialog cancelled, the file refused) keeps
            // the window open, so that the text is not lost.
            bool gesichert = false;
            if (antwort == QMessageBox::Yes) {
                shell::MitFehlerbericht(this, [&] {
                    gesichert = Speichern1Click();
                    return true;
                });
                if (!gesichert) {
                    e->ignore();
                    return;
                }
            }
        }
        if (windowState() == Qt::WindowNoState)
            editor::SchreibeFensterGroesse(shell::ProgrammIni(), width(), height());
        schliessenLaeuft_ = true;
        LadenAbbrechen();
        if (suchen_ != nullptr)
            suchen_->close();
        e->accept();
    });
}

} // namespace veltocam::texttools

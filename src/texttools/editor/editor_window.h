#pragma once

// "Edit-Notizblock": the text editor window. Edits RTF and TXT files over the editor
// document, which opens and saves them and keeps the page set-up; the window holds the
// text control, menus and tool bar and asks the user.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/placement.h"
#include "shell/spell_check_window.h"
#include "shell/window_registry.h"
#include "texttools/editor/document/editor_document.h"
#include "texttools/editor/document/editor_settings.h"
#include "texttools/editor/editor_text_field.h"

class QAction;
class QCalendarWidget;
class QComboBox;
class QFileDialog;
class QFrame;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QMimeData;
class QMenuBar;
class QPrinter;
class QProgressBar;
class QTimer;
class QScrollBar;
class QStatusBar;
class QToolBar;
class QUrl;

namespace veltocam::components {
class TFontComboBox;
}

namespace veltocam::texttools {

class TNotizLineal;
class TNotizSeiten;
class TNotizSuchen;

// The eight entries of the date and time list, each with a blank before and after:
// dd.mm.yy, dd.mm.yyyy, dd.mmm.yyyy, dd.mmmm yyyy, dddd, dd.mmmm yyyy, h:nn:ss, hh:nn:ss and
// h:nn "Uhr", month and day names of the locale.
QStringList DatumZeitEintraege(const QDateTime& jetzt, const QLocale& ort);

// Pixels per millimetre of the page view.
inline constexpr double NotizPixelProMm = 3.779;

class TNotizE : public QWidget, public shell::ITextEditor {
    Q_OBJECT
public:
    explicit TNotizE(QWidget* parent = nullptr);
    ~TNotizE() override;

    // shell::ITextEditor
    void DateiOeffnen(const QString& datei) override;
    void SetzeDateiName(const QString& datei) override;
    void SetzeDialogOrdner(const QString& ordner) override;
    void SetzeText(const QString& text, const QFont& schrift) override;

    // The user's commands. The save commands return true when the text was written.
    void Oeffnen1Click();
    void Neu1Click();
    bool Speichern1Click();
    bool Speichernals1Click();
    void Seiteeinrichten1Click();
    void Sonstiges1Click();
    void Fett1Click();
    void Kursiv1Click();
    void Unterstrichen1Click();

    // Editing commands.
    void RueckgaengigClick();
    void Ausrichten(Qt::Alignment ausrichtung);
    void AbsatzPunkte1Click();
    void Zeilenumbruch1Click();
    void Font1Click();
    void Farbe1Click();
    void StandartFont1Click();
    void TextGroeseChange(bool mitTon);
    void ComboBox1Change();
    // Find next from behind the selection (from the text's start without one); false and
    // the message "not found" when there is no match.
    bool SucheWeiter(const QString& such, QTextDocument::FindFlags optionen);
    // Replace (one match) or replace all; returns the number of replacements.
    int Ersetze(const QString& such, const QString& ersatz, QTextDocument::FindFlags optionen, bool alle);
    void Suchen1Click();
    void Textersetzen1Click();
    void ToolButton13Click();
    void KalenderVerlassen();
    void DatumZeitClick();
    void DatumZeitEinfuegen(int eintrag);
    void ZeichenT1Click();

    // Page view, printing and hand-overs.
    void FormResize();
    // A ruler marker let go at its left edge (ruler pixels): sets the paragraphs' first-line,
    // left or right indent.
    void EinzugGezogen(int marke, int links);
    void ScrollBar1Change(int position);
    // Prints the text with the page set-up onto an already set-up printer: the pages of its
    // page range (all without one), made from the whole document with progress shown.
    void DruckeText(QPrinter& drucker);
    // The page set-up (size, margins, orientation, copies, printer) onto a printer.
    void SeiteAufDrucker(QPrinter& drucker) const;
    void Drucken1Click();
    void SeitenvorschauClick();
    void EMailSClick();
    void OutlookClick();
    void WordClick();
    // Spell check of the selection, or of the whole text without one, against the
    // dictionary of the active language.
    void WordSpellingClick();
    shell::TRechtschreibPruefung* Rechtschreibung() const { return rechtschreibung_.get(); }

    // How a handed-over document is opened: the desktop's handler for the file is started and
    // runs on its own; when it fails, at once or later, `gescheitert` gets its exit code as
    // xdg-open gives it (-1: it could not be started). Tests replace it; empty brings the real
    // one back.
    using TDokumentOeffner = std::function<void(const QUrl& datei, const std::function<void(int code)>& gescheitert)>;
    static void SetzeDokumentOeffner(TDokumentOeffner oeffner);

    // Tells the document a change of the text control: the characters [position, position +
    // entfernt) became `neu` characters.
    void Spiegeln(int position, int entfernt, int neu);
    // A plain text being put into the control piece by piece: once it is opened, after a change
    // of most of it, and after a long paste. The control holds the document's text but for the
    // parts still to come; what the user does in it is part of the text at once.
    bool LaedtNoch() const { return laedt_; }
    // A step of it: pieces for a few hundredths of a second.
    void LadeWeiter();
    // For the window's tests: the text goes into the control only by FuelleStueck, one piece of
    // about `zeichen` characters (whole lines) each time; 0 gives it back to the window's timer.
    void FuellungVonHand(int zeichen);
    void FuelleStueck();
    // How a plain text fills the control of windows made afterwards: pieces of about `zeichen`
    // characters (whole lines), as many as fit into `ms` milliseconds at each turn of the event
    // loop, one at least. Tests make the pieces small, so that a short text fills in many turns.
    static void SetzeFuellSchritt(int zeichen, int ms);

    // What the window shows and holds, for its tests and the window's parts.
    TNotizTextFeld* Text() const { return richEdit1_; }
    const editor::TNotizDokument& Dokument() const { return dok_; }
    bool Geaendert() const;
    QString DialogOrdner() const { return dialogOrdner_; }
    QString StatusPosition() const;
    QString StatusSchrift() const;
    QFrame* SeitenFlaeche() const { return panel1_; }
    QScrollBar* Rollbalken() const { return scrollBar1_; }
    TNotizLineal* Lineal() const { return ruler_; }
    QListWidget* DatumZeitListe() const { return listBoxDatumZeit_; }
    TNotizSuchen* SuchDialog() const { return suchen_; }
    // The help context the last right click on a tool button recorded.
    int DirekthilfeKontext() const { return direkthilfeKontext_; }
    QMenu* DirekthilfeMenue() const { return popupMenu2_; }
    // The help context F1 opens: the focused control's, else the window's.
    int HilfeKontextImFokus() const;
    QToolBar* Werkzeuge(int reihe) const { return reihe == 1 ? werkzeuge_ : werkzeuge2_; }
    QCalendarWidget* Kalender() const { return monthCalendar1_; }
    QAction* Eintrag(const char* name) const;
    std::filesystem::path LetzteUebergabe() const { return letzteUebergabe_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QString tx(int n, const char* deutsch) const;
    // The editor's messages belong to the editor: it stays in front of the main window while
    // one asks and after.
    QMessageBox::StandardButton meldung(const QString& text, shell::TMsgDlgType typ, QMessageBox::StandardButtons knoepfe);
    void aktion(const std::function<void()>& rumpf);
    // A menu entry with its key. A command that works on the whole text in the control
    // (`ganzImFeld`) is refused, with a word in the status line, while the control does not
    // hold all of it yet; every other one works at once.
    QAction* eintrag(QMenu* menue, const char* name, const char* text, const QKeySequence& taste,
                     std::function<void()> befehl, bool ganzImFeld = false);
    // Keys and clicks in the text control (true: the event was dealt with): Ctrl+Z is always the
    // window's undo; while the text fills, every key passes herbeiFuerTaste first, and Ctrl+End,
    // Ctrl+Shift+End, Ctrl+Home, Ctrl+Shift+Home and Ctrl+A go to the document's end or start
    // (zeigeEnde, zeigeAnfang).
    bool tasteFuerDenText(QObject* objekt, QEvent* e);
    // The one rule for every key and command while a plain text fills: no key or command acts
    // beside a part of the text still to come. Where the lines a key or command can reach from
    // the caret (`zeilen` lines either way) or the anchor (one line) hold the place of a part
    // still to come, that part goes into the control first, whole (the wait cursor shows while a
    // long one does); where they come near the control's end, the lines of the text's end follow.
    void herbeiUmAuswahl(int zeilen = 1);
    void herbeiFuerTaste(const QKeyEvent& taste);
    // Every part still to come whose place lies in the control's characters [von, bis], whole.
    void herbeiImFeld(int von, int bis);
    // The document's characters [von, bis) into the control, with whatever part still to come
    // they touch, whole.
    void herbeiImDokument(int von, int bis);
    // Says something in the status line.
    void hinweis(const QString& text);
    // The font the text shows at the caret: a plain text's one font, else the caret's.
    QFont textSchrift() const;
    // The text's font in the status line and in the font box.
    void zeigeSchrift(const QFont& schrift);
    // A plain text's one font (the document's format of it) onto the control.
    void zeigeKlartextSchrift();
    // A character format chosen by the user: a plain text has one format, changed for the whole
    // text; a text with formats changes its selection (or what is typed next).
    void setzeZeichenFormat(const std::function<void(editor::TZeichenFormat&)>& klar, const QTextCharFormat& format);
    void baueMenues();
    // The save question before open and new: false when the user cancels it or a save asked for
    // did not happen.
    bool SpeichernFragen();
    void RichEditStandard();
    void SeiteDefautSetzen();
    void BearbStatus();
    void TStatus();
    // 0: the bare file name; else the code text (3, 12, 44) before it.
    void setzeTitel(int vorsatzText);
    QString dateiNurName() const;
    void setzeGeaendert(bool geaendert);
    void leere();
    // The document's text into the control; a plain text piece by piece.
    void zeigeDokument();
    // True when the control takes a change of a plain text better as the whole text anew than
    // change by change: many changes, or changes spread over many lines.
    bool ganzNeuZeigen(int aenderungen, int zeichen) const;
    // Where the control shows the characters of a plain text. It holds the document's text but
    // for the text's end still to come and the lines of a long paste (or of a long text taken
    // back) still to come: such a part lies at a place of the control, before the character there.
    struct TLuecke {
        int Stelle = 0;   // the control's position
        int Laenge = 0;   // the document's characters not yet in the control
    };
    // Where the document has a position of the control: a character's own (`zeichen`), or the
    // place before it where a key puts its text (before the parts still to come there).
    int imDokument(int stelle, bool zeichen) const;
    // Where the control shows the document's characters [von, von + laenge); nullopt when a
    // part of them is still to come.
    std::optional<int> imFeld(int von, int laenge) const;
    // Where the text's end still to come begins in the document.
    int gezeigtBis() const;
    // The document's line (from 0) of a position of the control.
    int zeileImDokument(int stelle) const;
    bool fuelltNoch() const { return !luecken_.empty() || gezeigtBis() < dok_.Text().Laenge(); }
    // Shows a change of a plain text in the control: the document's characters [von, von + weg)
    // became `neu`. As a part still to come (`spaeter`, for a long text), whose index it returns
    // (-1: none).
    int zeigeKlarAenderung(int von, int weg, std::string_view neu, bool spaeter);
    // The end of such a part in the control at once (a piece), the caret behind it.
    void zeigeEingefuegt(int luecke);
    // Puts about `zeichen` more characters into the control: of the first part still to come,
    // from its end, else of the text's end (whole lines).
    void fuelleStueck(int zeichen);
    void fuelleLuecke(std::size_t index, int zeichen);
    void fuelleEnde(int zeichen);
    // Puts the document's characters from `von` into the control at `stelle`: about `zeichen` of
    // them, as whole lines up to `ende` at most. Returns how many.
    int fuegeZeilenEin(int stelle, int von, int ende, int zeichen);
    // For a command that means the text's end while the text fills: the text's end still to come
    // becomes a part still to come at the control's end, and the last lines of the part there show
    // at once. The control's end is the document's then, and a selection to it holds every part
    // still to come.
    void zeigeEnde();
    // The same for the text's start: the first lines of a part still to come at the control's start
    // show at once, and a selection from it holds that part.
    void zeigeAnfang();
    void starteFuellung();
    void LadenBeendet();
    void LadenAbbrechen();
    // A long text pasted into a plain text: into the document at once, into the control as it
    // fills; false for any other paste.
    bool grossEinfuegen(const QMimeData& quelle);
    // A plain text's selection for the clipboard: its characters from the document, also those
    // still to come, and read there as quick as their number (the control's own copy of a long
    // selection takes many times longer).
    std::optional<QString> auswahlText() const;
    // A match found in the document, selected: a part still to come that holds it goes into the
    // control first.
    void zeigeFund(int position, int laenge);
    // The control's selection in the document's characters [Von, Bis); empty without one.
    struct TAuswahl {
        int Von = 0;
        int Bis = 0;
        bool Leer() const { return Bis <= Von; }
    };
    TAuswahl auswahlImDokument() const;
    // While the window itself changes the control, nothing is told to the document.
    struct TSpiegelAus {
        explicit TSpiegelAus(bool& aus) : aus_(aus), vorher_(aus) { aus_ = true; }
        ~TSpiegelAus() { aus_ = vorher_; }
        TSpiegelAus(const TSpiegelAus&) = delete;
        TSpiegelAus& operator=(const TSpiegelAus&) = delete;
        bool& aus_;
        bool vorher_;
    };
    void baueWerkzeuge();
    // The pages of the whole document for a printer's page set-up; made whole with progress
    // shown, the window answering. nullptr when the user stopped it.
    std::unique_ptr<TNotizSeiten> fertigeSeiten(QPrinter& drucker);
    void druckeSeiten(QPrinter& drucker, TNotizSeiten& seiten);
    // While output runs the text waits with going into the control: the output reads the
    // document, and its pages are made the sooner.
    struct TAusgabe {
        explicit TAusgabe(TNotizE& f) : f_(f), vorher_(f.ausgabeLaeuft_) { f_.ausgabeLaeuft_ = true; }
        ~TAusgabe();
        TAusgabe(const TAusgabe&) = delete;
        TAusgabe& operator=(const TAusgabe&) = delete;
        TNotizE& f_;
        bool vorher_;
    };
    void uebergabeMail(bool mitBetreff, int fehlerText);
    // Why a hand-over failed, from the exit code of `programm` (xdg-open, xdg-email; -1: not
    // started); a missing handler is said by text 84 (documents) or 85 (mail).
    QString uebergabeGrund(const QString& programm, int code, int keinProgrammText) const;
    TNotizSuchen* suchDialog(bool ersetzen);
    void ersetzeAuswahl(const QString& text);
    // Selects characters of the control and gives it the focus.
    void zeigeAuswahl(int position, int laenge);
    void einzugSetzen(int marke, int links, int linkeMarke);

    std::map<QString, QAction*> eintraege_;
    // The check with the words this text's user ignored or changed everywhere; a new or
    // opened text starts without them.
    // Shared with a check that runs: should the window go while it asks, the check outlives it.
    std::shared_ptr<shell::TRechtschreibPruefung> rechtschreibung_;
    std::filesystem::path letzteUebergabe_;
    int ersetzenStart_ = -1;

    editor::TNotizOptionen optionen_;
    editor::TNotizDokument dok_;
    QString dialogOrdner_;
    bool schliessenLaeuft_ = false;
    bool vorgeladen_ = false;
    bool imLayout_ = false;
    int titelText_ = 0;
    bool spiegelAus_ = false;
    bool laedt_ = false;
    // The parts still to come, by their places (of one place in the document's order).
    std::vector<TLuecke> luecken_;
    // the fill's pieces (SetzeFuellSchritt)
    static int fuellZeichen_;
    static int fuellMs_;
    int stueck_ = fuellZeichen_;
    bool vonHand_ = false;
    bool ausgabeLaeuft_ = false;
    bool gezeigt_ = false;
    QTextCharFormat ladeFormat_;
    QTimer* ladeTakt_ = nullptr;
    QProgressBar* ladeFortschritt_ = nullptr;

    QMenuBar* menue_ = nullptr;
    QToolBar* werkzeuge_ = nullptr;
    QToolBar* werkzeuge2_ = nullptr;
    TNotizTextFeld* richEdit1_ = nullptr;
    QStatusBar* statusBar1_ = nullptr;
    QLabel* statusPosition_ = nullptr;
    QLabel* statusHinweis_ = nullptr;
    QLabel* statusSchrift_ = nullptr;
    QAction* speichernKnopf_ = nullptr;
    QAction* rueckKnopf_ = nullptr;
    QAction* fett_ = nullptr;
    QAction* kursiv_ = nullptr;
    QAction* unter_ = nullptr;
    QAction* links_ = nullptr;
    QAction* rechts_ = nullptr;
    QAction* mitte_ = nullptr;
    QAction* punkte_ = nullptr;
    QAction* umbruch_ = nullptr;
    QAction* aus_ = nullptr;
    QAction* kop_ = nullptr;
    QAction* ein_ = nullptr;
    QAction* loe_ = nullptr;
    QWidget* blatt_ = nullptr;
    QFrame* panel1_ = nullptr;
    TNotizLineal* ruler_ = nullptr;
    QScrollBar* scrollBar1_ = nullptr;
    QComboBox* textGroese_ = nullptr;
    components::TFontComboBox* fontComboBox1_ = nullptr;
    QListWidget* listBoxDatumZeit_ = nullptr;
    QCalendarWidget* monthCalendar1_ = nullptr;
    TNotizSuchen* suchen_ = nullptr;
    QMenu* popupMenu2_ = nullptr;
    int direkthilfeKontext_ = 0;
};

} // namespace veltocam::texttools

// The text side of the contour window: find and replace, the NC memo's commands, the status
// line, the short cuts, the mouse wheel and the field walking.

#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_cnc_page.h"

#include "components/language.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_template_page.h"
#include "platform/error_hook.h"
#include "platform/qt_text.h"
#include "platform/utilities.h"
#include "shell/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace veltocam::contour {

namespace {

// The ancestor (or the widget itself) of the given name.
QWidget* vorfahrMitNamen(QWidget* w, const QString& name)
{
    for (; w; w = w->parentWidget())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// The next (or previous) control of the window's tab order that takes the focus by tab.
QWidget* naechstesFeld(QWidget* feld, bool vor)
{
    // The focus chain is a ring through the whole window, so coming back to feld means that no
    // other control can take the focus; the caller then gets null.
    QWidget* w = feld;
    for (;;) {
        w = vor ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == feld)
            return nullptr;
        // Visibility is asked relative to the window, so a control on a hidden page is passed
        // over. A control with a focus proxy would hand the focus on to another widget, so it is
        // passed over as well.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(feld->window()) && w->isEnabled()
            && !w->focusProxy())
            return w;
    }
}

// A combo box takes the focus by click or tab only: were the wheel to give it the focus, an
// unfocused combo box would change its value by the wheel after all.
void ohneRadFokus(QWidget* w)
{
    // Qt::WheelFocus is a mask of several bits that contains those of StrongFocus. The comparison
    // with the full mask leaves a combo box alone whose policy is already narrower, such as
    // ClickFocus or NoFocus.
    if (qobject_cast<QComboBox*>(w) && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        w->setFocusPolicy(Qt::StrongFocus);
}

// A numbered text in the "%s" form with its arguments.
QString formatiere(const QString& text, std::initializer_list<QString> argumente)
{
    std::vector<platform::FormatArgument> a;
    for (const QString& s : argumente)
        a.emplace_back(platform::qStringZuCp1252(s));
    std::string ergebnis;
    // FormatSicher takes its arguments as a braced list of fixed length, hence one case per count.
    // Any count other than two or three gives the text back with its "%s" unfilled, so a message
    // with more places needs a new case here.
    switch (a.size()) {
    case 2: ergebnis = platform::FormatSicher(platform::qStringZuCp1252(text), {a[0], a[1]}); break;
    case 3: ergebnis = platform::FormatSicher(platform::qStringZuCp1252(text), {a[0], a[1], a[2]}); break;
    default: ergebnis = platform::qStringZuCp1252(text); break;
    }
    return platform::cp1252ZuQString(ergebnis);
}

} // namespace

TKonturTexte::TKonturTexte(TVELTOKontur& fenster) : QObject(&fenster), f_(fenster)
{
    setObjectName(QStringLiteral("KonturTexte"));
    // Meldung and Eingabe are replaceable functions, so the commands below don't depend on the
    // message boxes themselves. The result is true for Yes alone: a plain notice closed with Ok
    // gives false, and callers that pass jaNein as false ignore it.
    Meldung = [this](const QString& text, bool jaNein) {
        return QMessageBox::information(&f_, QString(), text,
                                        jaNein ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok)
               == QMessageBox::Yes;
    };
    // antwort goes in as the preset text and comes out as the typed one. On cancel QInputDialog
    // returns an empty string, which overwrites the preset, so a caller has to test the result
    // before it reads antwort.
    Eingabe = [this](const QString& titel, const QString& frage, QString& antwort) {
        bool ok = false;
        antwort = QInputDialog::getText(&f_, titel, frage, QLineEdit::Normal, antwort, &ok);
        return ok;
    };
    // Both build steps come before the event filter is installed at the end, since the filter's
    // key handling reads SuchText and the check boxes of the NC bar.
    baueDialog();
    baueCNCLeiste();
    // The window's combo boxes lose the wheel focus as they are polished or shown (the event
    // filter below): none of them can take a wheel turn before it is shown.
    std::vector<QPlainTextEdit*> memos{dxfMemo(), ncMemo()};
    if (const TTextVorlagen* vorlagen = f_.Teile().Vorlagen)
        for (std::size_t i = 0; i < TextVorlagenAnzahl; ++i)
            memos.push_back(vorlagen->Memo(static_cast<TTextVorlage>(i)));
    // The NC text counts as changed against its picture by the user's edits only, not when it
    // shows the document's program.
    QPlainTextEdit* ncText = ncMemo();
    if (TCNCSeite* cnc = f_.Teile().CNC) {
        connect(cnc, &TCNCSeite::ProgrammBearbeitet, this, [this] { MemoGeaendert = true; });
        connect(cnc, &TCNCSeite::ProgrammVomDokument, this, [this] { MemoGeaendert = false; });
    }
    for (QPlainTextEdit* memo : memos) {
        if (!memo)
            continue;
        // Each text change makes the buffered search text stale, whichever memo it comes from.
        // MemoGeaendert is set here for the DXF and template memos; the NC memo is left out, as
        // its two signals above tell an edit from a newly shown program.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, nc = memo == ncText] {
            puffer_.Veraltet();
            if (!nc)
                MemoGeaendert = true;
        });
        // A memo in the background can have its cursor moved by program; without this test its
        // line numbers would overwrite those of the memo in use.
        connect(memo, &QPlainTextEdit::cursorPositionChanged, this, [this, memo] {
            if (memo == MemoImEinsatz())
                MemoZeigeZeilevonZeilen();
        });
    }
    // After a change of page another memo may be in use, and the buffer still holds the text of
    // the former one. Without marking it stale, a search would give positions that belong to the
    // wrong document.
    const auto seiteGewechselt = [this] {
        puffer_.Veraltet();
        MemoZeigeZeilevonZeilen();
    };
    connect(&f_, &TVELTOKontur::HauptBlattGewechselt, this, seiteGewechselt);
    connect(&f_, &TVELTOKontur::KonvSeiteGewechselt, this, seiteGewechselt);
    if (TTextVorlagen* vorlagen = f_.Teile().Vorlagen)
        connect(vorlagen, &TTextVorlagen::SeiteGewechselt, this, seiteGewechselt);
    f_.KnopfHinweis(TVorKnopf::Suchen, QStringLiteral("Suchen und Ersetzen von Text (Platzhalter ist ?)"));
    f_.KnopfBefehl(TVorKnopf::Suchen, this, [this] { SuchenTextDialogClick(); });
    // The filter sits on the application, so it sees the events of all widgets, also of those
    // created later; eventFilter sorts out what lies outside this window.
    qApp->installEventFilter(this);
}

// The filter is taken off before the members are destroyed, so no event sent during the teardown
// can reach eventFilter with half of its state gone.
TKonturTexte::~TKonturTexte()
{
    qApp->removeEventFilter(this);
}

QString TKonturTexte::sprach(int nummer, const char* deutsch) const
{
    return components::GetSprachText(&f_, nummer, QString::fromUtf8(deutsch));
}

void TKonturTexte::baueDialog()
{
    // The dialog is built once and merely hidden by its close button. The search text and options
    // therefore outlive it, and F3 in a memo can go on searching while the dialog is closed.
    ReplaceDialog1 = new QDialog(&f_);
    ReplaceDialog1->setObjectName(QStringLiteral("ReplaceDialog1"));
    ReplaceDialog1->setWindowTitle(QStringLiteral("Ersetzen"));
    auto* l = new QGridLayout(ReplaceDialog1);
    SuchText = new QLineEdit;
    SuchText->setObjectName(QStringLiteral("SuchText"));
    ErsetzText = new QLineEdit;
    ErsetzText->setObjectName(QStringLiteral("ErsetzText"));
    GrossKlein = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung"));
    GanzesWort = new QCheckBox(QStringLiteral("Nur ganzes Wort"));
    l->addWidget(new QLabel(QStringLiteral("Suchen nach:")), 0, 0);
    l->addWidget(SuchText, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Ersetzen durch:")), 1, 0);
    l->addWidget(ErsetzText, 1, 1);
    l->addWidget(GanzesWort, 2, 0, 1, 2);
    l->addWidget(GrossKlein, 3, 0, 1, 2);
    auto* weiter = new QPushButton(QStringLiteral("Weitersuchen"));
    auto* ersetzen = new QPushButton(QStringLiteral("Ersetzen"));
    auto* alle = new QPushButton(QStringLiteral("Alle ersetzen"));
    auto* schliessen = new QPushButton(QStringLiteral("Abbrechen"));
    weiter->setDefault(true);
    l->addWidget(weiter, 0, 2);
    l->addWidget(ersetzen, 1, 2);
    l->addWidget(alle, 2, 2);
    l->addWidget(schliessen, 3, 2);
    connect(weiter, &QPushButton::clicked, this, &TKonturTexte::ReplaceDialog1Find);
    connect(ersetzen, &QPushButton::clicked, this, [this] { ReplaceDialog1Replace(false); });
    connect(alle, &QPushButton::clicked, this, [this] { ReplaceDialog1Replace(true); });
    connect(schliessen, &QPushButton::clicked, ReplaceDialog1, &QDialog::hide);
}

void TKonturTexte::baueCNCLeiste()
{
    // Without a CNC page or its layout no bar is built. The three check boxes are created
    // together, which is why tippen needs to test just one of them for null.
    auto* cnc = f_.HauptBlattZumEinbauen(THauptBlatt::CNC);
    if (!cnc || !cnc->layout())
        return;
    auto* leiste = new QWidget;
    leiste->setObjectName(QStringLiteral("PanelNCPBefehle"));
    auto* l = new QHBoxLayout(leiste);
    l->setContentsMargins(0, 0, 0, 0);
    const auto knopf = [&](const char* name, const QString& text, const char* hinweis, void (TKonturTexte::*slot)()) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hinweis));
        // A click on a command leaves the keyboard focus where it is. The check boxes further down
        // do take it and give it back to the memo by hand.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, slot);
        l->addWidget(b);
    };
    knopf("BitBtnNCPBefehleA", QStringLiteral("|<"), "Zum Textanfang", &TKonturTexte::BitBtnNCPBefehleAClick);
    knopf("BitBtnNCPBefehleE", QStringLiteral(">|"), "Zum Textende", &TKonturTexte::BitBtnNCPBefehleEClick);
    // The sign goes through the cp1252 conversion here and in BitBtnNCPBefehleSZClick, so the
    // label shows the very character that the button inserts.
    knopf("BitBtnNCPBefehleSZ", platform::cp1252ZuQString("\x8A"), "Begin für HEX Steuer/Sonderzeichen einfügen",
          &TKonturTexte::BitBtnNCPBefehleSZClick);
    knopf("BitBtnNCPGrossWandeln", QStringLiteral("aA"), "Aktuelle Selektion oder ganzer Text in Großbuchstaben",
          &TKonturTexte::BitBtnNCPGrossWandelnClick);
    knopf("BitBtnNCPBefehleN", QStringLiteral("Nummerieren"), "Neu durch Nummerieren",
          &TKonturTexte::BitBtnNCPBefehleNClick);
    const auto box = [&](const char* name, const char* text) {
        auto* b = new QCheckBox(QString::fromUtf8(text));
        b->setObjectName(QString::fromLatin1(name));
        // The signal is clicked and not toggled: it comes from the user's action, so setting a box
        // by program doesn't pull the focus into the memo.
        connect(b, &QCheckBox::clicked, this, [this] {
            if (QPlainTextEdit* memo = ncMemoSichtbar())
                memo->setFocus();
        });
        l->addWidget(b);
        return b;
    };
    CheckBoxNCPBUmlaute = box("CheckBoxNCPBUmlaute", "Umlaute ersetzen");
    CheckBoxNCPBKomma = box("CheckBoxNCPBKomma", ", = .");
    CheckBoxNCPBGrosschr = box("CheckBoxNCPBGrosschr", "Großschreibung");
    l->addStretch(1);
    // The page's layout must be a box layout, since the cast isn't checked at run time. Inserting
    // the bar also gives it and its controls their parent, and thereby their owner.
    static_cast<QBoxLayout*>(cnc->layout())->insertWidget(0, leiste);
}

bool TKonturTexte::istMemo(const QObject* o) const
{
    // The cast also covers a null object, for which it yields null and so false.
    const auto* memo = qobject_cast<const QPlainTextEdit*>(o);
    if (!memo || !f_.isAncestorOf(memo))
        return false;
    if (memo == dxfMemo() || memo == ncMemo())
        return true;
    return f_.Teile().Vorlagen && f_.Teile().Vorlagen->IstVorlage(memo);
}

QPlainTextEdit* TKonturTexte::MemoImEinsatz() const
{
    // The main page is an optional value. With none shown, neither comparison holds and the
    // template branch decides; null at the end tells the callers that there is no text to work on.
    const std::optional<THauptBlatt> blatt = f_.GezeigtesHauptBlatt();
    if (blatt == THauptBlatt::DXF)
        return dxfMemo();
    if (blatt == THauptBlatt::CNC)
        return ncMemoSichtbar();
    if (f_.KonvSeiteVorn(TKonvSeite::Masterlayout)) {
        // A template memo has its own page, but for the head page with the current head
        // beside the head template: there the one of the two that had the focus last (the
        // focus may have gone on to a button or the find dialog since), else the template.
        if (const TTextVorlagen* vorlagen = f_.Teile().Vorlagen)
            return vorlagen->GezeigtesMemo(kopfZuletzt_);
    }
    return nullptr;
}

QPlainTextEdit* TKonturTexte::ncMemoSichtbar() const
{
    // Commands ask for this one, so they do nothing while the NC memo is hidden. ncMemo below
    // gives the memo regardless of that and serves for comparisons and wiring.
    const TCNCSeite* cnc = f_.Teile().CNC;
    return cnc && cnc->MemoSichtbar() ? cnc->Memo() : nullptr;
}

QPlainTextEdit* TKonturTexte::dxfMemo() const
{
    return f_.Teile().DXF ? f_.Teile().DXF->Memo() : nullptr;
}

QPlainTextEdit* TKonturTexte::ncMemo() const
{
    return f_.Teile().CNC ? f_.Teile().CNC->Memo() : nullptr;
}

// ---- find and replace ----

void TKonturTexte::SuchenTextDialogClick()
{
    if (!f_.SeitenBereichSichtbar() || !f_.BlaetterGezeigt())
        return;
    // The value -1 stands for no current find. ReplaceDialog1Replace reads it to decide whether
    // the selection itself is to be replaced or merely marks where the search starts.
    LetzteFundPos = -1;
    if (QPlainTextEdit* memo = MemoImEinsatz()) {
        memo->setFocus();
        const QTextCursor c = memo->textCursor();
        if (c.hasSelection()) {
            // A selection over several lines holds paragraph separators where the memo's text
            // has line breaks; the find text takes the line breaks so that it finds those lines.
            QString auswahl = c.selectedText();
            auswahl.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
            SuchText->setText(auswahl);
            // The selected text counts as already found. With a selection from 10 to 15, a
            // following replace starts at 10 and so takes in the selection; with -1 it would start
            // at 15, behind it.
            LetzteFundPos = c.selectionStart();
        }
    }
    ReplaceDialog1->show();
    // The place is set at the first showing only, so later calls leave the dialog where the user
    // moved it.
    if (!dialogPlatziert_) {
        dialogPlatziert_ = true;
        QPoint p = f_.KonverterEcke();
        // The dialog goes 140 above the corner if that leaves a y of at least 0, else 50. A corner
        // at y 200 gives 60; one at y 100 would give -40 and so is moved to 50.
        p.ry() -= p.y() - 140 >= 0 ? 140 : 50;
        ReplaceDialog1->move(p);
    }
    MemoZeigeZeilevonZeilen();
}

// Searches from the end of the selection and selects the hit, so each further call goes on behind
// the last hit. The loop runs again when the user agrees to start over at the beginning; it ends
// with a hit, a No or an exception.
void TKonturTexte::ReplaceDialog1Find()
{
    QPlainTextEdit* memo = MemoImEinsatz();
    if (!memo)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        memo->setFocus();
        const TSuchOptionen o{GrossKlein->isChecked(), GanzesWort->isChecked()};
        for (;;) {
            const QTextCursor c = memo->textCursor();
            const QString& text = puffer_.Text([memo] { return memo->toPlainText(); }, o.GrossKlein);
            // Positions in the plain text can serve as cursor positions, since the line break
            // between two blocks counts as one character in both.
            const TFund fund = SucheText(text, SuchText->text(), o, c.selectionEnd());
            if (fund.Gefunden()) {
                QTextCursor neu(memo->document());
                neu.setPosition(fund.Pos);
                neu.setPosition(fund.Pos + fund.Laenge, QTextCursor::KeepAnchor);
                memo->setTextCursor(neu);
                LetzteFundPos = fund.Pos;
                break;
            }
            MemoZeigeZeilevonZeilen();
            LetzteFundPos = -1;
            const QString frage =
                sprach(235, "Das Textende ist erreicht! %sDer Suchtext \"%s\" konnte nicht gefunden werden. %sSoll vom "
                            "Beginn an weitergesucht werden?");
            // The wait cursor is lifted while the question is open and set again afterwards.
            // Override cursors are stacked, so each set needs its own restore; the one at the end
            // of the method takes off the last.
            QApplication::restoreOverrideCursor();
            const bool weiter = Meldung(formatiere(frage, {QStringLiteral("\r\r"), SuchText->text(),
                                                                        QStringLiteral("\r\r")}),
                                        true);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (!weiter)
                break;
            // Moving the cursor also drops the selection, so the next round searches from position
            // 0. If the text isn't there at all, the same question comes again, and No is the way
            // out.
            memo->moveCursor(QTextCursor::Start);
        }
    } catch (...) {
        // The search ends; the cursor and the status line are set right below.
        platform::AusnahmeBerichten("Kontur: Suchen");
    }
    MemoZeigeZeilevonZeilen();
    QApplication::restoreOverrideCursor();
}

// Replaces one hit or all of them. ErsetzeText does the searching and counting and reaches the
// memo through the two callbacks in ziel, one to change a range and one to select it.
void TKonturTexte::ReplaceDialog1Replace(bool alleErsetzen)
{
    QPlainTextEdit* memo = MemoImEinsatz();
    if (!memo)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TErsetzErgebnis r;
    QTextCursor bearbeitung(memo->document());
    // The edit block is opened outside the try and closed behind the catch, so it is closed on
    // both ways out. All replacements in between become one step for undo.
    bearbeitung.beginEditBlock();
    try {
        memo->setFocus();
        const TSuchOptionen o{GrossKlein->isChecked(), GanzesWort->isChecked()};
        const QTextCursor c = memo->textCursor();
        // With a current find the start is the selection's beginning, so that the find itself is
        // replaced; without one it is the selection's end.
        const int start = LetzteFundPos != -1 ? c.selectionStart() : c.selectionEnd();
        // This is a copy on purpose, unlike the reference in ReplaceDialog1Find: the callback
        // below marks the buffer stale during the run, while ErsetzeText still reads this text.
        const QString puffer = puffer_.Text([memo] { return memo->toPlainText(); }, o.GrossKlein);
        TErsetzMemo ziel;
        // The changes go through a cursor of their own, so the memo's visible cursor isn't used
        // for editing; Selektiere is the callback that sets that one.
        ziel.ErsetzeBereich = [&](int pos, int laenge, const QString& neu) {
            bearbeitung.setPosition(pos);
            bearbeitung.setPosition(pos + laenge, QTextCursor::KeepAnchor);
            bearbeitung.insertText(neu);
            puffer_.Veraltet();
        };
        ziel.Selektiere = [memo](int pos, int laenge) {
            QTextCursor s(memo->document());
            s.setPosition(pos);
            s.setPosition(pos + laenge, QTextCursor::KeepAnchor);
            memo->setTextCursor(s);
        };
        r = ErsetzeText(puffer, SuchText->text(), ErsetzText->text(), o, alleErsetzen, start, LetzteFundPos,
                        c.hasSelection(), ziel);
        LetzteFundPos = r.LetzteFundPos;
    } catch (...) {
        // What was replaced so far stays (one edit block, taken back as one).
        platform::AusnahmeBerichten("Kontur: Ersetzen");
        // After an exception no end message is to appear, as its count wouldn't be reliable.
        r.TextendeErreicht = false;
    }
    bearbeitung.endEditBlock();
    memo->ensureCursorVisible();
    if (r.TextendeErreicht) {
        MemoZeigeZeilevonZeilen();
        // The end of the text closes this run of finds, so the next replace starts behind the
        // selection again.
        LetzteFundPos = -1;
        QString text;
        // Three endings are told apart: replacing all names the count, 0 included; a single
        // replace says either that nothing was found or that the text was replaced.
        if (alleErsetzen)
            text = formatiere(sprach(236, "Das Textende ist erreicht! %sDer Suchtext wurde %s mal ersetzt!"),
                                           {QStringLiteral("\r\r"), QString::number(r.Anzahl)});
        else if (r.Anzahl == 0)
            text = formatiere(
                sprach(238, "Das Textende ist erreicht! %sDer Suchtext \"%s\" konnte nicht gefunden werden."),
                {QStringLiteral("\r\r"), SuchText->text()});
        else
            text = formatiere(sprach(237, "Das Textende ist erreicht! %sDer Suchtext \"%s\" wurde ersetz."),
                                           {QStringLiteral("\r\r"), SuchText->text()});
        QApplication::restoreOverrideCursor();
        Meldung(text, false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    MemoZeigeZeilevonZeilen();
    QApplication::restoreOverrideCursor();
}

// ---- status line ----

void TKonturTexte::MemoZeigeZeilevonZeilen()
{
    QPlainTextEdit* memo = MemoImEinsatz();
    if (!memo) {
        SetzeHauptFStatusBarPanels2Text(QString());
        return;
    }
    const QTextCursor c = memo->textCursor();
    TStatusZeilenDaten d;
    d.Zeile = c.blockNumber() + 1;
    d.Zeilen = memo->document()->blockCount();
    d.NCMemo = memo == ncMemo();
    d.Position = c.position();
    // Qt counts the closing paragraph separator as a character, so an empty document has a count
    // of 1 and is shown with length 0.
    d.Laenge = memo->document()->characterCount() - 1;
    d.Zeilenumbruch = platform::cp1252ZuQString(f_.Einstellungen().GetWertText("EditBZeilenumbruch"));
    if (d.NCMemo && MemoGeaendert && c.blockNumber() != letzteStatusZeile_ && BildNeuErstellen)
        BildNeuErstellen();
    if (d.NCMemo)
        letzteStatusZeile_ = c.blockNumber();
    // The time is read after the possible rebuild, so a value set by it appears in the same status
    // line.
    d.Bearbeitungszeit = Bearbeitungszeit;
    SetzeHauptFStatusBarPanels2Text(
        StatusZeilenText(sprach(252, "Zeile "), sprach(435, "  Bearbeitungszeit ca. "), d));
}

void TKonturTexte::SetzeHauptFStatusBarPanels2Text(const QString& text)
{
    // The memo's part is kept apart from the hover text, which is asked for anew at each call. If
    // the memo's part is empty the hover text stands alone, without the three leading blanks.
    StatusText = text;
    const QString info = HoverInfo ? HoverInfo() : QString();
    const QString ganz = StatusText.isEmpty() ? info : StatusText + QStringLiteral("   ") + info;
    if (shell::THauptF* haupt = shell::HauptF())
        if (haupt->StatusPanel[2])
            haupt->StatusPanel[2]->setText(ganz);
}

// ---- commands of the CNC page ----

void TKonturTexte::nachNCBefehl(bool geaendert)
{
    // The callers have already found the NC memo visible, so the pointer isn't tested here again.
    // geaendert is false for mere cursor moves, which must not mark the document as modified.
    QPlainTextEdit* memo = ncMemo();
    if (geaendert)
        memo->document()->setModified(true);
    memo->ensureCursorVisible();
    MemoZeigeZeilevonZeilen();
}

void TKonturTexte::BitBtnNCPBefehleAClick()
{
    if (QPlainTextEdit* memo = ncMemoSichtbar()) {
        memo->moveCursor(QTextCursor::Start);
        memo->setFocus();
        nachNCBefehl(false);
    }
}

void TKonturTexte::BitBtnNCPBefehleEClick()
{
    if (QPlainTextEdit* memo = ncMemoSichtbar()) {
        memo->moveCursor(QTextCursor::End);
        // The cursor ends at the start of the last line, not behind its last character. For "N10",
        // a line break and "M30" it goes to 7 first and then back to 4.
        memo->moveCursor(QTextCursor::StartOfBlock);
        memo->setFocus();
        nachNCBefehl(false);
    }
}

void TKonturTexte::BitBtnNCPBefehleSZClick()
{
    if (QPlainTextEdit* memo = ncMemoSichtbar()) {
        memo->setFocus();
        memo->insertPlainText(platform::cp1252ZuQString("\x8A"));
        nachNCBefehl(true);
    }
}

void TKonturTexte::BitBtnNCPGrossWandelnClick()
{
    QPlainTextEdit* memo = ncMemoSichtbar();
    if (!memo)
        return;
    memo->setFocus();
    QTextCursor c = memo->textCursor();
    if (c.hasSelection()) {
        // The start is noted first because insertText drops the selection and leaves the cursor
        // behind the new text. The selection is then rebuilt with the length of the new text, so
        // it fits even if the upper case form is longer than the original.
        const int anfang = c.selectionStart();
        const QString neu = GrossBuchstaben(c.selectedText());
        c.insertText(neu);
        c.setPosition(anfang);
        c.setPosition(anfang + static_cast<int>(neu.size()), QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
    } else {
        // The whole text is replaced through a cursor, since setPlainText would clear the undo
        // history.
        c.select(QTextCursor::Document);
        c.insertText(GrossBuchstaben(memo->toPlainText()));
    }
    nachNCBefehl(true);
}

void TKonturTexte::BitBtnNCPBefehleNClick()
{
    QPlainTextEdit* memo = ncMemoSichtbar();
    if (!memo)
        return;
    memo->setFocus();
    const auto& einst = f_.Einstellungen();
    TNummerierEinstellungen e;
    e.Definition = platform::cp1252ZuQString(einst.GetWertText("EditBSchrittD"));
    e.Ausnahmen = platform::cp1252ZuQString(einst.GetWertText("EditBAusnahmezeichen"));
    e.Schritt = einst.GetInteger("SpinEditBSchrittE");
    e.AlleZeilen = einst.GetBool("CheckBoxSchrittDAlleZ");
    // The format is checked before any question is asked, so the user doesn't enter line numbers
    // in vain.
    if (e.Definition.isEmpty()) {
        Meldung(sprach(239, "Sie müssen im Register Konfig, im Feld \"Schritt Definition\" zuerst ein Format angeben!"),
                false);
        return;
    }
    QStringList zeilen = memo->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text still gives one empty line, so the count is at least 1 and the clamp
    // below has a valid range.
    const int anzahl = static_cast<int>(zeilen.size());
    const QString titel = sprach(240, "Zeilen Nummerierung");
    // Asks for one line number with a preset. Cancel or a text that isn't a whole number gives
    // false and ends the command with the memo untouched. A number out of range is pulled in: with
    // 120 lines, 0 becomes 1 and 500 becomes 120.
    const auto frage = [&](const QString& text, int vorgabe, int& wert) {
        QString antwort = QString::number(vorgabe);
        if (!Eingabe(titel, text, antwort))
            return false;
        bool ok = false;
        wert = antwort.trimmed().toInt(&ok);
        if (!ok) {
            Meldung(sprach(242, "Falsche Eingabe! Geben sie nur ganze Zahlen ein!"), false);
            return false;
        }
        wert = std::clamp(wert, 1, anzahl);
        return true;
    };
    int start = 1;
    int ende = anzahl;
    if (!frage(sprach(241, "Beginn Zeile eingeben?"), NummerierVorgabeStart(zeilen, e), start))
        return;
    if (!frage(sprach(243, "Ende Zeile eingeben? Max ist: ") + QString::number(anzahl),
               NummerierVorgabeEnde(zeilen, e), ende))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The numbering works on the list alone; the memo then takes the joined lines in a single
    // insertion, which undo can take back as one.
    NummeriereZeilen(zeilen, e, start, ende);
    QApplication::restoreOverrideCursor();
    QTextCursor c(memo->document());
    c.select(QTextCursor::Document);
    c.insertText(zeilen.join(QLatin1Char('\n')));
    nachNCBefehl(true);
}

// ---- keys, wheel and walking ----

bool TKonturTexte::FormShortCut(int taste, Qt::KeyboardModifiers tasten, bool vomRad)
{
    if (taste == Qt::Key_D && (tasten & Qt::AltModifier)) {
        if (shell::THauptF* haupt = shell::HauptF())
            haupt->Datei1Click();
        return true;
    }
    if (taste == Qt::Key_F && (tasten & Qt::ControlModifier)) {
        SuchenTextDialogClick();
        return true;
    }
    // Escape resets the object tool but doesn't return here: it goes on as a key for the picture
    // if that has the keyboard, and otherwise on to the focused control.
    if (taste == Qt::Key_Escape && ObjektWerkzeugAktiv && ObjektWerkzeugAktiv() && ObjektNeuZuruecksetzen)
        ObjektNeuZuruecksetzen(true, true);
    // While the picture has the keyboard every remaining key ends here, whether or not
    // AnsichtsTaste does anything with it. A wheel turn from rad counts as meant for the picture
    // without that question and leaves the focus alone.
    if (vomRad || f_.TastenFuerBild()) {
        if (taste == Qt::Key_Plus || taste == Qt::Key_Minus)
            f_.ZoomTaste(taste == Qt::Key_Plus ? 1 : -1);
        else if (AnsichtsTaste)
            AnsichtsTaste(taste);
        if (!vomRad)
            f_.FokusWegnehmen();
        return true;
    }
    return false;
}

bool TKonturTexte::rad(QWidget* ziel, QWheelEvent* e)
{
    // Some platforms report a turn with Alt held as a horizontal one, so the x value stands in
    // when y is 0. Without it the Alt functions of the wheel wouldn't work there.
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    if (delta == 0)
        return false;
    // The wheel over a tree or a list scrolls that tree, whatever has the focus.
    for (QWidget* w = ziel; w && w != &f_; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return false;
    // Over the drawing area, or while the contour dialog window is there, the turn works as a key.
    // This comes before the scrolling, so a scroll area around the picture doesn't take the turn
    // first.
    if (vorfahrMitNamen(ziel, QStringLiteral("PaintPanel1")) || shell::DialogKonturFenster())
        return radAlsTaste(e, true);
    if (radScrollen(ziel, &f_, e))
        return true;
    // The file browser's option panels and their own controls scroll the box that holds them.
    const auto optionenPanel = [](const QWidget* w) {
        return w && (w->objectName() == QLatin1String("PanelSonstigeOptVT")
                     || w->objectName() == QLatin1String("PanelVTFilter"));
    };
    // radScrollen gives up at the first control that can take the focus. For these panels and
    // their direct children the search therefore starts again above the panel, and the nearest
    // scroll area gets the turn.
    if (QWidget* panel = optionenPanel(ziel) ? ziel : optionenPanel(ziel->parentWidget()) ? ziel->parentWidget() : nullptr)
        for (QWidget* w = panel->parentWidget(); w && w != &f_; w = w->parentWidget())
            if (auto* box = qobject_cast<QAbstractScrollArea*>(w))
                return radScrollen(box, &f_, e);
    // An unfocused combo box never changes its value by the wheel.
    for (QWidget* w = ziel; w && w != &f_; w = w->parentWidget())
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return !combo->hasFocus();
    return false;
}

bool TKonturTexte::radAlsTaste(QWheelEvent* e, bool vomRad)
{
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    const bool hoch = delta > 0;
    const Qt::KeyboardModifiers m = e->modifiers();
    // Only the direction counts, not the size of the turn. If several modifiers are held, Alt goes
    // before Ctrl and Ctrl before Shift: a turn upwards with Ctrl gives Plus and so zooms in by
    // one step.
    int taste = hoch ? Qt::Key_Up : Qt::Key_Down;
    if (m & Qt::AltModifier)
        taste = hoch ? Qt::Key_Home : Qt::Key_End;
    else if (m & Qt::ControlModifier)
        taste = hoch ? Qt::Key_Plus : Qt::Key_Minus;
    else if (m & Qt::ShiftModifier)
        taste = hoch ? Qt::Key_Left : Qt::Key_Right;
    // The modifiers have done their work in choosing the key and aren't passed on, so FormShortCut
    // can't mistake the turn for one of its Alt or Ctrl commands.
    FormShortCut(taste, Qt::NoModifier, vomRad);
    return true;
}

// A memo, list or scroll area under the mouse, or a panel or label inside one, is scrolled; an
// input field inside a scrolling page keeps its own wheel handling. The walk up stops at grenze.
bool TKonturTexte::radScrollen(QWidget* ziel, QWidget* grenze, QWheelEvent* e)
{
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    const bool hoch = delta > 0;
    const Qt::KeyboardModifiers m = e->modifiers();
    for (QWidget* w = ziel; w && w != grenze; w = w->parentWidget()) {
        auto* flaeche = qobject_cast<QAbstractScrollArea*>(w);
        if (!flaeche) {
            // A widget without focus, such as a label or the viewport of a memo, is passed through
            // to its parent. One that can take the focus ends the walk, and the turn stays with
            // it.
            if (w->focusPolicy() != Qt::NoFocus)
                break;
            continue;
        }
        QScrollBar* leiste = (m & Qt::ShiftModifier) ? flaeche->horizontalScrollBar() : flaeche->verticalScrollBar();
        // Shift moves one step sideways, Ctrl a page and Alt to the very start or end; without a
        // modifier it is three single steps, which in a plain text memo are three lines. Here
        // Shift goes before the other two.
        if (m & Qt::ShiftModifier)
            leiste->triggerAction(hoch ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
        else if (m & Qt::ControlModifier)
            leiste->triggerAction(hoch ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
        else if (m & Qt::AltModifier)
            leiste->triggerAction(hoch ? QAbstractSlider::SliderToMinimum : QAbstractSlider::SliderToMaximum);
        else
            for (int i = 0; i < 3; ++i)
                leiste->triggerAction(hoch ? QAbstractSlider::SliderSingleStepSub
                                           : QAbstractSlider::SliderSingleStepAdd);
        return true;
    }
    return false;
}

void TKonturTexte::MausRad(QWheelEvent* e)
{
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    if (delta == 0)
        return;
    // The target is looked up by the mouse position and not taken from the receiver of the event,
    // which can be a different widget.
    QWidget* ziel = QApplication::widgetAt(e->globalPosition().toPoint());
    if (ziel && (ziel == &f_ || f_.isAncestorOf(ziel))) {
        if (rad(ziel, e))
            e->accept();
        return;
    }
    if (f_.TastenFuerBild()) {
        // With vomRad false the turn counts as a real key, so FormShortCut also takes the focus
        // away.
        radAlsTaste(e, false);
        e->accept();
        return;
    }
    // Outside this window there is no border widget, so null lets the walk run up to the top. The
    // event is accepted just when something was scrolled.
    if (ziel && radScrollen(ziel, nullptr, e))
        e->accept();
}

bool TKonturTexte::wandern(QWidget* feld, QKeyEvent* e)
{
    // The three modifiers are named one by one because the Enter key of the number pad carries the
    // keypad modifier, which must not stop the walking.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier))
        return false;
    const int taste = e->key();
    if (taste != Qt::Key_Up && taste != Qt::Key_Down && taste != Qt::Key_Return && taste != Qt::Key_Enter)
        return false;
    // While its list is open, a combo box needs the arrows and Enter for choosing an entry.
    if (auto* combo = qobject_cast<QComboBox*>(feld); combo && combo->view() && combo->view()->isVisible())
        return false;
    const TFeldRing* ring = f_.FeldRinge().RingVon(feld);
    if (!ring)
        return false;
    QWidget* erstes = ring->Erstes();
    QWidget* letztes = ring->Letztes(&f_);
    const bool vor = taste != Qt::Key_Up;
    QWidget* ziel = nullptr;
    // At the ends the ring closes: with the fields A, B and C, Down or Return on C goes to A and
    // Up on A goes to C. In between, the tab order of the window decides.
    if (vor && feld == letztes)
        ziel = erstes;
    else if (!vor && feld == erstes)
        ziel = letztes;
    else
        ziel = naechstesFeld(feld, vor);
    if (ziel)
        ziel->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The key is used up even if no target was found, so within a ring it doesn't get through to
    // the field.
    return true;
}

bool TKonturTexte::tippen(QKeyEvent* e)
{
    // Keys without text, or with more than one character, and the line break stay with the memo.
    if (!CheckBoxNCPBUmlaute || e->text().size() != 1 || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return false;
    const QChar zeichen = e->text().front();
    if (!zeichen.isPrint())
        return false;
    const QString neu = NCTippZeichen(zeichen, CheckBoxNCPBGrosschr->isChecked(), CheckBoxNCPBKomma->isChecked(),
                                      CheckBoxNCPBUmlaute->isChecked());
    // If the options leave the character as it is, the memo handles the key itself; a changed one
    // is inserted here, and true keeps the typed one from following it.
    if (neu == QString(zeichen))
        return false;
    // The CNC page exists here, since eventFilter calls this method for a key in its memo only.
    f_.Teile().CNC->Einfuegen(neu);
    return true;
}

bool TKonturTexte::eventFilter(QObject* objekt, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(objekt);
    // isAncestorOf is false across window borders. The find dialog is a child of this window but a
    // window of its own, so it keeps its keys and wheel turns for itself.
    if (!w || (w != &f_ && !f_.isAncestorOf(w)))
        return false;
    try {
        switch (e->type()) {
        case QEvent::Polish:
        case QEvent::Show:
            // A combo box polished before this filter came takes it when it is first shown.
            ohneRadFokus(w);
            return false;
        case QEvent::Wheel:
            return rad(w, static_cast<QWheelEvent*>(e));
        case QEvent::FocusIn:
            if (f_.Teile().Vorlagen && f_.Teile().Vorlagen->IstKopf(w))
                kopfZuletzt_ = qobject_cast<QPlainTextEdit*>(w);
            return false;
        case QEvent::ShortcutOverride: {
            // The drawing view takes every key while it has the keyboard (F6 too).
            if (f_.IstFokusFalle(w))
                e->accept();
            return false;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // The order matters: window commands and the keys for the picture come first, then the
            // walking between fields, and last the replacing of typed characters in the NC memo.
            if (FormShortCut(k->key(), k->modifiers(), false))
                return true;
            if (wandern(w, k))
                return true;
            if (w == ncMemo())
                return tippen(k);
            return false;
        }
        case QEvent::KeyRelease:
            if (istMemo(w)) {
                // A key in the memo ends the current find, so a later replace doesn't take the
                // selection for a hit. This has to come before the F3 search, which sets the
                // position of its new hit.
                LetzteFundPos = -1;
                auto* k = static_cast<QKeyEvent*>(e);
                if (k->key() == Qt::Key_F3 && !(k->modifiers() & (Qt::ShiftModifier | Qt::AltModifier |
                                                                   Qt::ControlModifier))
                    && !SuchText->text().isEmpty())
                    ReplaceDialog1Find();
                MemoZeigeZeilevonZeilen();
            }
            return false;
        case QEvent::MouseButtonRelease:
            // Mouse events arrive at the viewport, which is a child of the memo, so the parent is
            // tested too. Key events go to the memo itself.
            if (istMemo(w) || (w->parentWidget() && istMemo(w->parentWidget()))) {
                LetzteFundPos = -1;
                MemoZeigeZeilevonZeilen();
            }
            return false;
        default:
            return false;
        }
    } catch (...) {
        // An event filter must not throw into the event loop: the key goes on to the memo.
        platform::AusnahmeBerichten("Kontur: Memo-Taste");
        return false;
    }
}

} // namespace veltocam::contour

/*
 * Builds one half of a two-sided text comparison: an editable text pane, a read-only number column
 * beside it, status labels, buttons and a pop-up menu. Rows go in and out as Windows-1252 strings
 * and live in the panes' documents, one block per row, with zero-based row numbers. The highlights
 * of a comparison hang on the blocks as user data; a highlighter reads them together with the
 * shared display settings and paints them. Scrolling is mirrored between the two columns and
 * reported by signals, as are focus changes and the help request, so that the owner can react.
 */
#include "texttools/compare/compare_side.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include "platform/qt_text.h"

namespace veltocam::texttools {

namespace {

// The red part sits in the lowest byte and blue in the third: 0x0000FF becomes pure red, 0xFF0000
// pure blue.
QColor alsQColor(compare::TFarbe farbe)
{
    return QColor(static_cast<int>(farbe & 0xFF), static_cast<int>((farbe >> 8) & 0xFF),
                  static_cast<int>((farbe >> 16) & 0xFF));
}

// The highlights a comparison left on one row of a text pane; moves with the row.
class TZeilenMarkeDaten : public QTextBlockUserData {
public:
    explicit TZeilenMarkeDaten(bool ganz, std::vector<compare::TZeichenBereich> bereiche)
        : Ganz(ganz), Bereiche(std::move(bereiche))
    {
    }
    // Ganz highlights the complete row, Bereiche single stretches of it; both may be set, and the
    // highlighter then applies both.
    bool Ganz;
    std::vector<compare::TZeichenBereich> Bereiche;
};

// Used for the text pane and for the number column. Without wrapping, one row takes one line in
// both, so equal scroll values show equal rows; the permanent horizontal bar takes the same height
// from both viewports.
QPlainTextEdit* neuesFeld(QWidget* parent, const QString& name, bool nurLesen)
{
    auto* feld = new QPlainTextEdit(parent);
    feld->setObjectName(name);
    feld->setLineWrapMode(QPlainTextEdit::NoWrap);
    feld->setReadOnly(nurLesen);
    feld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    feld->setTabChangesFocus(false);
    feld->setProperty("HelpContext", 6853);
    // the selection stays visible when the pane loses the focus
    QPalette p = feld->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    feld->setPalette(p);
    return feld;
}

// The button takes focus by Tab but not by a click, so the pane being edited keeps the focus while
// the mouse presses a button. Without auto-default, Enter in a dialog does not trigger it.
QPushButton* neuerKnopf(QWidget* parent, const QString& name, const QString& text, const QString& hinweis)
{
    auto* knopf = new QPushButton(text, parent);
    knopf->setObjectName(name);
    knopf->setToolTip(hinweis);
    knopf->setAutoDefault(false);
    knopf->setFocusPolicy(Qt::TabFocus);
    knopf->setProperty("HelpContext", 6851);
    return knopf;
}

} // namespace

// Colours of a text pane: by character class when "Farbig" is on, placeholder rows grey, and
// the highlights of the last comparison as background.
class TVergleichTextFarben : public QSyntaxHighlighter {
public:
    TVergleichTextFarben(QTextDocument* dokument, const TVergleichAnzeige& anzeige)
        : QSyntaxHighlighter(dokument), anzeige_(anzeige)
    {
    }

protected:
    void highlightBlock(const QString& text) override
    {
        // Windows-1252 uses one byte per character, so ranges found in this string can serve as
        // positions in the Qt text.
        const std::string zeile = platform::qStringZuCp1252(text);
        if (anzeige_.Farbig) {
            for (const auto& b : compare::FarbBereicheZeile(zeile, anzeige_.KommentarZeichen, anzeige_.Platzhalter,
                                                            anzeige_.Zeichenfarben))
                setFormat(b.Start, b.Laenge, alsQColor(b.Farbe));
        } else if (zeile == anzeige_.Platzhalter) {
            setFormat(0, static_cast<int>(text.size()), alsQColor(anzeige_.Zeichenfarben[compare::FarbIndexGrau]));
        }
        // The cast gives null for a row without user data, which then keeps just its text colours.
        const auto* marke = dynamic_cast<const TZeilenMarkeDaten*>(currentBlockUserData());
        if (!marke)
            return;
        const QColor hinten = alsQColor(compare::MarkierFarbe);
        // Goes character by character because setFormat replaces a format as a whole: the colour
        // set above is read back and only the background is added. Ranges are clipped to the row,
        // so start 2 and length 10 in a row of 4 characters touch positions 2 and 3.
        auto hinterlege = [&](int start, int laenge) {
            for (int p = std::max(start, 0); p < start + laenge && p < text.size(); ++p) {
                QTextCharFormat f = format(p);
                f.setBackground(hinten);
                setFormat(p, 1, f);
            }
        };
        if (marke->Ganz)
            hinterlege(0, std::max<int>(static_cast<int>(text.size()), 0));
        for (const auto& b : marke->Bereiche)
            hinterlege(b.Start, b.Laenge);
    }

private:
    // A reference, so the settings must outlive the highlighter. A changed setting shows up when a
    // row is next highlighted; nothing here watches for it.
    const TVergleichAnzeige& anzeige_;
};

// Number column: the number text of a marked row (first character not a blank) red.
class TVergleichNummernFarben : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override
    {
        // The empty test has to come first, since front() needs at least one character.
        if (!text.isEmpty() && text.front() != QChar(' '))
            setFormat(0, static_cast<int>(text.size()), QColor(Qt::red));
    }
};

TVergleichSeitenTeil::TVergleichSeitenTeil(int seite, const TVergleichAnzeige& anzeige, QWidget* parent)
    : QWidget(parent), seite_(seite), anzeige_(anzeige)
{
    // Side 1 is the left one; another value is treated as the right one. The choice also fixes the
    // object names, with RichEdit1 and RichEdit2 on the left and RichEdit3 and RichEdit4 on the
    // right.
    const bool links = seite == 1;
    setObjectName(links ? QStringLiteral("Seite1") : QStringLiteral("Seite2"));
    box_ = new QGroupBox(links ? QStringLiteral("Datei 1") : QStringLiteral("Datei 2"), this);
    box_->setObjectName(links ? QStringLiteral("GroupBox1") : QStringLiteral("GroupBox3"));
    box_->setProperty("HelpContext", 6853);
    text_ = neuesFeld(box_, links ? QStringLiteral("RichEdit1") : QStringLiteral("RichEdit3"), false);
    nummern_ = neuesFeld(box_, links ? QStringLiteral("RichEdit2") : QStringLiteral("RichEdit4"), true);
    // The bar is hidden, but its value still drives the column and is what the scroll coupling
    // below reads and sets.
    nummern_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nummern_->setFixedWidth(52);
    nummern_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // the number column's right click goes to the window's direct help
    nummern_->setContextMenuPolicy(Qt::NoContextMenu);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textFarben_ = new TVergleichTextFarben(text_->document(), anzeige_);
    nummernFarben_ = new TVergleichNummernFarben(nummern_->document());

    status_ = new QLabel(this);
    status_->setObjectName(links ? QStringLiteral("LabelZvZ1") : QStringLiteral("LabelZvZ3"));
    status_->setStyleSheet(QStringLiteral("color: blue"));
    seitenVergleich_ = new QLabel(this);
    seitenVergleich_->setObjectName(links ? QStringLiteral("LabelVergl1") : QStringLiteral("LabelVergl3"));
    seitenVergleich_->setStyleSheet(QStringLiteral("color: red"));
    seitenVergleich_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    oeffnen_ = neuerKnopf(this, links ? QStringLiteral("BitBtn8") : QStringLiteral("BitBtn5"),
                          links ? QStringLiteral("Öffnen (F3)") : QStringLiteral("Öffnen (F4)"),
                          QStringLiteral("Datei zum Vergleich öffnen"));
    ordner_ = neuerKnopf(this, links ? QStringLiteral("BitBtn16") : QStringLiteral("BitBtn17"),
                         QStringLiteral("Verzeichnis"), QStringLiteral("Verzeichnis zum Vergleich öffnen"));
    speichern_ = neuerKnopf(this, links ? QStringLiteral("BitBtn6") : QStringLiteral("BitBtn7"),
                            QStringLiteral("Speichern"), QStringLiteral("Datei speichern als"));
    drucken_ = neuerKnopf(this, links ? QStringLiteral("BitBtn12") : QStringLiteral("BitBtn13"),
                          QStringLiteral("Drucken"), QStringLiteral("Daten Drucken"));
    verwerfen_ = neuerKnopf(this, links ? QStringLiteral("BitBtn23") : QStringLiteral("BitBtn24"),
                            QStringLiteral("Verwerfen"), QStringLiteral("Geladene Datei/Daten verwerfen"));
    uebergabe_ = neuerKnopf(this, links ? QStringLiteral("BitBtn10") : QStringLiteral("BitBtn11"),
                            QStringLiteral("(F7)"),
                            links ? QStringLiteral("Zeile/Block an rechte Seite übergeben")
                                  : QStringLiteral("Zeile/Block an linke Seite übergeben"));
    // There is nothing to save, print or hand over yet; SetzeDateiKnoepfe and SetzeUebergabe
    // switch these later.
    speichern_->setEnabled(false);
    drucken_->setEnabled(false);
    uebergabe_->setEnabled(false);

    auto* boxLayout = new QHBoxLayout(box_);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    boxLayout->setSpacing(0);
    boxLayout->addWidget(nummern_);
    boxLayout->addWidget(text_, 1);

    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* k : {oeffnen_, ordner_, speichern_, drucken_, verwerfen_, uebergabe_})
        knoepfe->addWidget(k);
    knoepfe->addStretch(1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(status_);
    labels->addStretch(1);
    labels->addWidget(seitenVergleich_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_, 1);
    layout->addLayout(labels);
    layout->addLayout(knoepfe);

    connect(oeffnen_, &QPushButton::clicked, this, &TVergleichSeitenTeil::Oeffnen);
    connect(ordner_, &QPushButton::clicked, this, &TVergleichSeitenTeil::OrdnerOeffnen);
    connect(speichern_, &QPushButton::clicked, this, &TVergleichSeitenTeil::Speichern);
    connect(drucken_, &QPushButton::clicked, this, &TVergleichSeitenTeil::Drucken);
    connect(verwerfen_, &QPushButton::clicked, this, &TVergleichSeitenTeil::Verwerfen);
    connect(uebergabe_, &QPushButton::clicked, this, &TVergleichSeitenTeil::Uebergeben);
    connect(text_, &QPlainTextEdit::textChanged, this, &TVergleichSeitenTeil::TextGeaendert);
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this, &TVergleichSeitenTeil::CaretBewegt);
    connect(nummern_, &QPlainTextEdit::cursorPositionChanged, this, &TVergleichSeitenTeil::CaretBewegt);
    // each number column follows its text pane and the other way round
    // The pane moves its scroll bars with their signals blocked when it follows the caret, so
    // the coupling also looks at every repaint request of the pane.
    auto textGescrollt = [this] {
        const int v = text_->verticalScrollBar()->value();
        const int h = text_->horizontalScrollBar()->value();
        // setValue calls nummernGescrollt before it returns. koppeln_ makes that call leave at
        // once; otherwise a number column with fewer rows, stopping at its own maximum, would pull
        // the text back.
        if (!koppeln_ && nummern_->verticalScrollBar()->value() != v) {
            koppeln_ = true;
            nummern_->verticalScrollBar()->setValue(v);
            koppeln_ = false;
        }
        // Repaint requests also arrive when nothing has scrolled, so the last reported value
        // decides whether to emit. It is stored before the signal, so a receiver that leads back
        // here with the same value causes no second signal.
        if (v != letzteVertikal_) {
            letzteVertikal_ = v;
            emit VertikalGescrollt(v);
        }
        if (h != letzteHorizontal_) {
            letzteHorizontal_ = h;
            emit HorizontalGescrollt(h);
        }
    };
    connect(text_->verticalScrollBar(), &QScrollBar::valueChanged, this, textGescrollt);
    connect(text_->horizontalScrollBar(), &QScrollBar::valueChanged, this, textGescrollt);
    connect(text_, &QPlainTextEdit::updateRequest, this, textGescrollt);
    auto nummernGescrollt = [this] {
        const int v = nummern_->verticalScrollBar()->value();
        if (koppeln_ || text_->verticalScrollBar()->value() == v)
            return;
        // While the flag is set, textGescrollt skips its mirroring step but still reports the new
        // position, so scrolling the number column also reaches the owner.
        koppeln_ = true;
        text_->verticalScrollBar()->setValue(v);
        koppeln_ = false;
    };
    connect(nummern_->verticalScrollBar(), &QScrollBar::valueChanged, this, nummernGescrollt);
    connect(nummern_, &QPlainTextEdit::updateRequest, this, nummernGescrollt);
    // Both panes report to eventFilter, which turns their focus events into Betreten.
    text_->installEventFilter(this);
    nummern_->installEventFilter(this);

    // the pop-up menu of the text pane
    menue_ = new QMenu(this);
    menue_->setObjectName(links ? QStringLiteral("PopupMenu1") : QStringLiteral("PopupMenu3"));
    // Adds one entry and returns its action, so that a caller can switch it later. The name gets
    // the number of the side's text pane, such as Kopieren1 on the left and Kopieren3 on the
    // right.
    auto eintrag = [this](const char* name, const QString& text, auto rumpf) {
        QAction* a = menue_->addAction(text);
        a->setObjectName(QString::fromLatin1(name) + (seite_ == 1 ? QStringLiteral("1") : QStringLiteral("3")));
        connect(a, &QAction::triggered, this, rumpf);
        return a;
    };
    QAction* rueck = eintrag("Rueckgaengig", QStringLiteral("&Rückgängig"), [this] { text_->undo(); });
    menue_->addSeparator();
    eintrag("Ausschneiden", QStringLiteral("&Ausschneiden"), [this] { text_->cut(); });
    eintrag("Kopieren", QStringLiteral("&Kopieren"), [this] { text_->copy(); });
    eintrag("Einfuegen", QStringLiteral("&Einfügen"), [this] { text_->paste(); });
    eintrag("Loeschen", QStringLiteral("&Löschen"), [this] { text_->textCursor().removeSelectedText(); });
    menue_->addSeparator();
    eintrag("AllesAuswaehlen", QStringLiteral("Alle&s auswählen"), [this] { text_->selectAll(); });
    menue_->addSeparator();
    eintrag("Hilfestellung", QStringLiteral("&Hilfestellung"), [this] { emit Hilfe(); });
    text_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Whether undo is possible is asked just before the menu opens, so no signal has to keep the
    // entry up to date. For a scroll area the point refers to the viewport, hence the mapping
    // through it.
    connect(text_, &QWidget::customContextMenuRequested, this, [this, rueck](const QPoint& p) {
        rueck->setEnabled(text_->document()->isUndoAvailable());
        menue_->popup(text_->viewport()->mapToGlobal(p));
    });
}

std::vector<std::string> TVergleichSeitenTeil::Zeilen() const
{
    std::vector<std::string> zeilen;
    // An empty Qt document still has one block. Without this test an empty pane would come back as
    // one empty row; the price is that a single empty row also reads as no rows.
    if (text_->document()->isEmpty())
        return zeilen;
    zeilen.reserve(static_cast<std::size_t>(text_->document()->blockCount()));
    for (QTextBlock b = text_->document()->begin(); b.isValid(); b = b.next())
        zeilen.push_back(platform::qStringZuCp1252(b.text()));
    return zeilen;
}

namespace {
// Line breaks go between the rows and not after the last, so the number of blocks equals the
// number of rows: "a" and "b" become "a\nb", which is two blocks. The size is added up first to
// spare repeated growth of the string.
QString alsText(const std::vector<std::string>& zeilen)
{
    std::string alles;
    std::size_t groesse = 0;
    for (const auto& z : zeilen)
        groesse += z.size() + 1;
    alles.reserve(groesse);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (i > 0)
            alles += '\n';
        alles += zeilen[i];
    }
    return platform::cp1252ZuQString(alles);
}

// Swaps the text of one row through a cursor, which leaves the other rows and the undo history in
// place. The selection stops before the line break, so the block itself remains. A row number
// outside the document is ignored.
void ersetzeBlock(QPlainTextEdit* feld, int i, const QString& text)
{
    QTextBlock b = feld->document()->findBlockByNumber(i);
    if (!b.isValid())
        return;
    QTextCursor c(b);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(text);
}

void entferneLetztenBlock(QPlainTextEdit* feld)
{
    QTextDocument* d = feld->document();
    if (d->isEmpty())
        return;
    QTextCursor c(d);
    c.movePosition(QTextCursor::End);
    // A single row can only be emptied. Otherwise the selection runs back to the end of the row
    // before, so that the line break goes too: "a\nb" becomes "a" and not "a" with an empty row
    // after it.
    if (d->blockCount() == 1) {
        c.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    } else {
        c.movePosition(QTextCursor::PreviousBlock, QTextCursor::KeepAnchor);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
}
} // namespace

void TVergleichSeitenTeil::SetzeZeilen(const std::vector<std::string>& zeilen)
{
    // the colours follow in one pass once the window is back in its event loop
    textFarben_->setDocument(nullptr);
    // setPlainText builds new blocks and resets the undo history. Marks set on the old rows are
    // gone with them, so SetzeMarken has to come after this call.
    text_->setPlainText(alsText(zeilen));
    textFarben_->setDocument(text_->document());
}

// An unknown row number gives an empty string, the same as an empty row; compare with Zeilenzahl
// where the difference matters.
std::string TVergleichSeitenTeil::Zeile(int i) const
{
    const QTextBlock b = text_->document()->findBlockByNumber(i);
    return b.isValid() ? platform::qStringZuCp1252(b.text()) : std::string();
}

void TVergleichSeitenTeil::SetzeZeile(int i, const std::string& text)
{
    ersetzeBlock(text_, i, platform::cp1252ZuQString(text));
}

// Agrees with the size of Zeilen: 0 for an empty document, although Qt counts one block there.
int TVergleichSeitenTeil::Zeilenzahl() const
{
    return text_->document()->isEmpty() ? 0 : text_->document()->blockCount();
}

bool TVergleichSeitenTeil::HatText() const
{
    return !text_->document()->isEmpty();
}

void TVergleichSeitenTeil::EntferneLetzteZeile()
{
    entferneLetztenBlock(text_);
}

void TVergleichSeitenTeil::HaengeZeileAn(const std::string& text)
{
    QTextCursor c(text_->document());
    c.movePosition(QTextCursor::End);
    // The break comes before the text, so the new row gets its own block and no empty row is left
    // at the end.
    c.insertText(QStringLiteral("\n") + platform::cp1252ZuQString(text));
}

void TVergleichSeitenTeil::Leeren()
{
    text_->clear();
    nummern_->clear();
    text_->document()->setModified(false);
}

std::vector<std::string> TVergleichSeitenTeil::Nummern() const
{
    std::vector<std::string> zeilen;
    if (nummern_->document()->isEmpty())
        return zeilen;
    for (QTextBlock b = nummern_->document()->begin(); b.isValid(); b = b.next())
        zeilen.push_back(platform::qStringZuCp1252(b.text()));
    return zeilen;
}

void TVergleichSeitenTeil::SetzeNummern(const std::vector<std::string>& nummern)
{
    nummern_->setPlainText(alsText(nummern));
    // Setting the text puts the column back to the top, so it is moved to the row the text pane
    // shows.
    nummern_->verticalScrollBar()->setValue(text_->verticalScrollBar()->value());
}

void TVergleichSeitenTeil::SetzeNummer(int i, const std::string& text)
{
    ersetzeBlock(nummern_, i, platform::cp1252ZuQString(text));
}

int TVergleichSeitenTeil::Nummernzahl() const
{
    return nummern_->document()->isEmpty() ? 0 : nummern_->document()->blockCount();
}

void TVergleichSeitenTeil::EntferneLetzteNummer()
{
    entferneLetztenBlock(nummern_);
}

// Entry i of marken belongs to row i; rows past the end of the list lose their mark, and surplus
// entries have no effect. The highlighter is detached during the loop and attached again at the
// end, which schedules one recolouring of the whole text.
void TVergleichSeitenTeil::SetzeMarken(const std::vector<compare::TZeilenMarke>& marken)
{
    textFarben_->setDocument(nullptr);
    int i = 0;
    for (QTextBlock b = text_->document()->begin(); b.isValid(); b = b.next(), ++i) {
        const compare::TZeilenMarke* m = i < static_cast<int>(marken.size()) ? &marken[static_cast<std::size_t>(i)] : nullptr;
        const std::vector<compare::TZeichenBereich>* bereiche = m ? (seite_ == 1 ? &m->Links : &m->Rechts) : nullptr;
        // The block owns its user data and deletes the former object when a new one or null is
        // set. Rows with nothing to highlight get no object, so a non-null pointer means a marked
        // row.
        if (m && (m->Ganz || !bereiche->empty()))
            b.setUserData(new TZeilenMarkeDaten(m->Ganz, *bereiche));
        else if (b.userData())
            b.setUserData(nullptr);
    }
    textFarben_->setDocument(text_->document());
}

void TVergleichSeitenTeil::LoescheMarke(int zeile)
{
    QTextBlock b = text_->document()->findBlockByNumber(zeile);
    // Recolours just this row, and only if it had a mark.
    if (b.isValid() && b.userData()) {
        b.setUserData(nullptr);
        SetzeFarbeZeile(zeile);
    }
}

void TVergleichSeitenTeil::SetzeFarbeZeile(int zeile)
{
    const QTextBlock b = text_->document()->findBlockByNumber(zeile);
    if (b.isValid())
        textFarben_->rehighlightBlock(b);
}

void TVergleichSeitenTeil::LoescheMarken()
{
    // With an empty list every row lies past its end, so every mark is removed.
    SetzeMarken({});
}

// The flag used by the caret and focus methods: true means the number column, false the text pane.
QPlainTextEdit* TVergleichSeitenTeil::aktivePane(bool nummernSpalte) const
{
    return nummernSpalte ? nummern_ : text_;
}

int TVergleichSeitenTeil::CaretZeile(bool nummernSpalte) const
{
    return aktivePane(nummernSpalte)->textCursor().blockNumber();
}

int TVergleichSeitenTeil::CaretSpalte(bool nummernSpalte) const
{
    return aktivePane(nummernSpalte)->textCursor().positionInBlock();
}

// Puts the caret at the start of the row and drops a selection; a row number outside the document
// changes nothing.
void TVergleichSeitenTeil::SetzeCaretZeile(int zeile, bool nummernSpalte)
{
    QPlainTextEdit* feld = aktivePane(nummernSpalte);
    const QTextBlock b = feld->document()->findBlockByNumber(zeile);
    if (!b.isValid())
        return;
    feld->setTextCursor(QTextCursor(b));
    feld->ensureCursorVisible();
}

// First and last row of the selection, both included. Without a selection both are the caret's
// row. A selection from row 2 to the very start of row 3 gives 2 and 3, although no character of
// row 3 is selected.
std::pair<int, int> TVergleichSeitenTeil::MarkierteZeilen() const
{
    const QTextCursor c = text_->textCursor();
    const QTextDocument* d = text_->document();
    return {d->findBlock(c.selectionStart()).blockNumber(), d->findBlock(c.selectionEnd()).blockNumber()};
}

// Shows a row as if selected by an extra selection, which is only painted: text, caret and undo
// history stay as they are. The new list replaces the former one, so -1 or an unknown row removes
// the mark.
void TVergleichSeitenTeil::MarkiereNummer(int zeile)
{
    QList<QTextEdit::ExtraSelection> auswahl;
    const QTextBlock b = nummern_->document()->findBlockByNumber(zeile);
    if (zeile >= 0 && b.isValid()) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(b);
        s.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        s.format.setBackground(nummern_->palette().color(QPalette::Active, QPalette::Highlight));
        s.format.setForeground(nummern_->palette().color(QPalette::Active, QPalette::HighlightedText));
        auswahl.append(s);
    }
    nummern_->setExtraSelections(auswahl);
}

void TVergleichSeitenTeil::SetzeTitel(const QString& titel, const QString& hinweis)
{
    box_->setTitle(titel);
    box_->setToolTip(hinweis);
    text_->setToolTip(hinweis.isEmpty() ? QString() : hinweis);
    nummern_->setToolTip(hinweis.isEmpty() ? QString() : hinweis);
}

QString TVergleichSeitenTeil::Titel() const
{
    return box_->title();
}

void TVergleichSeitenTeil::SetzeStatus(const QString& text)
{
    status_->setText(text);
}

QString TVergleichSeitenTeil::Status() const
{
    return status_->text();
}

void TVergleichSeitenTeil::SetzeSeitenVergleich(const QString& text)
{
    seitenVergleich_->setText(text);
}

QString TVergleichSeitenTeil::SeitenVergleich() const
{
    return seitenVergleich_->text();
}

void TVergleichSeitenTeil::SetzeDateiKnoepfe(bool an)
{
    speichern_->setEnabled(an);
    drucken_->setEnabled(an);
}

void TVergleichSeitenTeil::SetzeUebergabe(bool an)
{
    uebergabe_->setEnabled(an);
}

bool TVergleichSeitenTeil::UebergabeAn() const
{
    return uebergabe_->isEnabled();
}

// Takes the settings from anzeige_ as they are now. The palette covers the base and text without a
// colour of its own; the colours per character change only when zeichen is true, which runs the
// highlighter over the whole document.
void TVergleichSeitenTeil::NeuFaerben(bool zeichen)
{
    QPalette p = text_->palette();
    p.setColor(QPalette::Text, anzeige_.TextFarbe);
    p.setColor(QPalette::Base, anzeige_.Farbig ? alsQColor(anzeige_.Zeichenfarben[compare::FarbIndexHintergrund])
                                               : QColor(Qt::white));
    text_->setPalette(p);
    if (zeichen)
        textFarben_->rehighlight();
}

void TVergleichSeitenTeil::SetzeSchrift(const QFont& schrift)
{
    text_->setFont(schrift);
    nummern_->setFont(schrift);
    QFontMetrics fm(schrift);
    // Wide enough for two blanks and five digits plus 8 pixels: at 8 pixels per character, 7 * 8 +
    // 8 = 64. Both columns need the same font, or their rows would differ in height and drift
    // apart.
    nummern_->setFixedWidth(fm.horizontalAdvance(QStringLiteral("  00000")) + 8);
}

QFont TVergleichSeitenTeil::Schrift() const
{
    return text_->font();
}

// Calls are not counted: a single call with false turns painting on again, however many calls with
// true came before.
void TVergleichSeitenTeil::Einfrieren(bool an)
{
    text_->setUpdatesEnabled(!an);
    nummern_->setUpdatesEnabled(!an);
}

void TVergleichSeitenTeil::FokusText()
{
    text_->setFocus();
}

bool TVergleichSeitenTeil::HatFokus(bool nummernSpalte) const
{
    return aktivePane(nummernSpalte)->hasFocus();
}

// Lasts until NeuFaerben sets the base colour again from the settings.
void TVergleichSeitenTeil::SetzeHintergrund(const QColor& farbe)
{
    QPalette p = text_->palette();
    p.setColor(QPalette::Base, farbe);
    text_->setPalette(p);
}

int TVergleichSeitenTeil::VertikalPosition() const
{
    return text_->verticalScrollBar()->value();
}

void TVergleichSeitenTeil::SetzeVertikalPosition(int wert)
{
    // A value past the end is ignored, not cut to the maximum: with a maximum of 40, a call with
    // 50 leaves the pane where it is. This matters when the other side is longer.
    if (wert <= text_->verticalScrollBar()->maximum())
        text_->verticalScrollBar()->setValue(wert);
}

int TVergleichSeitenTeil::HorizontalPosition() const
{
    return text_->horizontalScrollBar()->value();
}

// Same rule as for the vertical position: a target beyond this pane's widest row is ignored.
void TVergleichSeitenTeil::SetzeHorizontalPosition(int wert)
{
    if (wert <= text_->horizontalScrollBar()->maximum())
        text_->horizontalScrollBar()->setValue(wert);
}

namespace {
// The format the colouring gave one character, from the block's layout.
QTextCharFormat formatBei(const QPlainTextEdit* feld, int zeile, int spalte)
{
    const QTextBlock b = feld->document()->findBlockByNumber(zeile);
    if (!b.isValid() || !b.layout())
        return {};
    QTextCharFormat ergebnis;
    // A highlighter keeps its formats in the block's layout, not in the document's own character
    // formats, so they are read here. Ranges include their start and exclude their end; where
    // several cover the column, a later one overrides the same property.
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
        if (spalte >= r.start && spalte < r.start + r.length)
            ergebnis.merge(r.format);
    return ergebnis;
}
} // namespace

// An invalid colour means that the highlighter set none here. After SetzeZeilen or SetzeMarken the
// colours arrive with the event loop, so a query made before that does not see them.
QColor TVergleichSeitenTeil::SchriftfarbeBei(int zeile, int spalte) const
{
    const QTextCharFormat f = formatBei(text_, zeile, spalte);
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
}

QColor TVergleichSeitenTeil::HintergrundBei(int zeile, int spalte) const
{
    const QTextCharFormat f = formatBei(text_, zeile, spalte);
    return f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : QColor();
}

void TVergleichSeitenTeil::Drucke(QPrinter& drucker, const QString& titel) const
{
    // Prints from a temporary document, so the colours and highlights stay off the paper and the
    // pane is not touched. The title comes first, in bold and 1.4 times the size, such as 14
    // points for a 10 point font.
    QTextDocument dokument;
    dokument.setDefaultFont(text_->font());
    QTextCursor c(&dokument);
    QTextCharFormat kopf;
    QFont kopfSchrift = text_->font();
    kopfSchrift.setBold(true);
    kopfSchrift.setPointSizeF(kopfSchrift.pointSizeF() * 1.4);
    kopf.setFont(kopfSchrift);
    c.insertText(titel, kopf);
    c.insertBlock();
    QTextCharFormat normal;
    normal.setFont(text_->font());
    c.insertText(text_->toPlainText(), normal);
    drucker.setDocName(titel);
    dokument.print(&drucker);
}

bool TVergleichSeitenTeil::Suche(const QString& text, bool grossKlein, bool ganzesWort, bool abAnfangDerAuswahl)
{
    if (text.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (grossKlein)
        flags |= QTextDocument::FindCaseSensitively;
    if (ganzesWort)
        flags |= QTextDocument::FindWholeWords;
    const QTextCursor jetzt = text_->textCursor();
    // Starting at the selection's start can find the selected text again, starting at its end
    // moves on. With "ab" selected at the front of "abab", the first finds position 0, the second
    // position 2. The search does not wrap round, and without a hit the selection stays.
    const int ab = abAnfangDerAuswahl ? jetzt.selectionStart() : jetzt.selectionEnd();
    const QTextCursor fund = text_->document()->find(text, ab, flags);
    if (fund.isNull())
        return false;
    text_->setTextCursor(fund);
    text_->ensureCursorVisible();
    return true;
}

bool TVergleichSeitenTeil::HatAuswahl() const
{
    return text_->textCursor().hasSelection();
}

QString TVergleichSeitenTeil::Auswahl() const
{
    // Qt separates the rows of a selection with the character U+2029 here, not with a newline.
    return text_->textCursor().selectedText();
}

// Without a selection the text is inserted at the caret. The new text is selected afterwards, so a
// following Suche from the selection's end starts behind it: replacing "a" by "aa" does not find
// its own result.
void TVergleichSeitenTeil::ErsetzeAuswahl(const QString& neu)
{
    QTextCursor c = text_->textCursor();
    const int start = c.selectionStart();
    c.insertText(neu);
    c.setPosition(start);
    c.setPosition(start + static_cast<int>(neu.size()), QTextCursor::KeepAnchor);
    text_->setTextCursor(c);
}

bool TVergleichSeitenTeil::eventFilter(QObject* objekt, QEvent* e)
{
    // The signal carries true for the number column. The event is only observed and then passed
    // on, so the pane still handles its focus itself.
    if (e->type() == QEvent::FocusIn && (objekt == text_ || objekt == nummern_))
        emit Betreten(objekt == nummern_);
    return QWidget::eventFilter(objekt, e);
}

} // namespace veltocam::texttools

/*
 * Turns a marked-up caption into drawn, clickable text in stages: NextToken splits the string,
 * BuildWords makes styled records from the tokens, and LayoutLines gives the records rectangles
 * and collects their indices into lines. The records in woerter_ are shared state: zeilen_ and
 * links_ hold indices into them, so RebuildLabel renews both after a parse. Layout options and
 * hover changes need only a new layout, while a changed caption, font or palette needs a new parse
 * first. Painting and the mouse handlers work on the rectangles of the last layout. Flags such as
 * layouten_ and selbstGroesse_ stop resize events and handlers from starting a layout inside a
 * layout.
 */
#include "components/markup_label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <utility>

namespace veltocam::components {

namespace {

// MarkupFarbe lowers its input before it compares, so a name in the table must be written in lower
// case or it is never found.
struct FarbName {
    const char* name;
    std::int32_t wert;
};

// Colour names of the mark-up, values $BBGGRR.
constexpr std::array<FarbName, 26> farbNamen{{
    {"clblack", 0x000000},   {"clmaroon", 0x000080},   {"clgreen", 0x008000},  {"clolive", 0x008080},
    {"clnavy", 0x800000},    {"clpurple", 0x800080},   {"clteal", 0x808000},   {"clgray", 0x808080},
    {"clsilver", 0xC0C0C0},  {"clred", 0x0000FF},      {"cllime", 0x00FF00},   {"clyellow", 0x00FFFF},
    {"clblue", 0xFF0000},    {"clfuchsia", 0xFF00FF},  {"clmagenta", 0xFF00FF}, {"claqua", 0xFFFF00},
    {"clltgray", 0xC0C0C0},  {"cldkgray", 0x808080},   {"clwhite", 0xFFFFFF},  {"clmoneygreen", 0xC0DCC0},
    {"clskyblue", 0xF0CAA6}, {"clcream", 0xF0FBFF},    {"clmedgray", 0xA4A0A0}, {"clbrown", 0x17335C},
    {"clorange", 0x008CFF},  {"clpink", 0x9314FF},
}};

struct Entity {
    const char* name;
    char16_t zeichen;
};

// Names in lower case, as DecodeEntities looks them up with a lowered name. Decoding comes after
// the split into words, so the blank of "nbsp" stays inside its word and gives no place to wrap.
constexpr std::array<Entity, 11> entities{{
    {"amp", u'&'},
    {"bull", u'\u2022'},
    {"cent", u'\u00A2'},
    {"copy", u'\u00A9'},
    {"euro", u'\u20AC'},
    {"gt", u'>'},
    {"lt", u'<'},
    {"nbsp", u' '},
    {"ndash", u'\u2013'},
    {"reg", u'\u00AE'},
    {"trade", u'\u2122'},
}};

// The lowest byte is red: 0x008CFF gives red 255, green 140, blue 0.
QColor alsQColor(std::int32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

std::int32_t alsBgr(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

bool istLeerraum(QChar c)
{
    return c == QChar(' ') || c == QChar('\t') || c == QChar('\r') || c == QChar('\n');
}

// The limit on the digits keeps the later toInt or toLongLong from overflowing. An empty string
// counts as no number.
bool nurZiffern(const QString& s, int maxStellen)
{
    if (s.isEmpty() || s.size() > maxStellen)
        return false;
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QChar('0') && c <= QChar('9'); });
}

// One token of the mark-up.
struct Token {
    enum TArt { Wort, Leer, Tag, Ende };
    TArt Art = Ende;
    QString Text;   // word or whitespace text; tag name in lower case ("/fc" for an end tag)
    QString Wert;   // tag value
    // False for a known tag with a missing, superfluous or unreadable value. NextToken swallows
    // such a tag, while text that forms no known tag stays visible.
    bool Gueltig = true;
};

// Reads a tag at text[i] == '<'. Answers the position after it, or -1 when the characters do
// not form a tag (they are then shown as text).
qsizetype liesTag(const QString& text, qsizetype i, Token& tag)
{
    qsizetype j = i + 1;
    const qsizetype n = text.size();
    // Blanks may stand after "<" and after "/", but not between the name and its ":"; "< / b>" is
    // an end tag, "<fc :clRed>" is plain text.
    while (j < n && text.at(j) == QChar(' '))
        ++j;
    QString name;
    if (j < n && text.at(j) == QChar('/')) {
        name = QStringLiteral("/");
        ++j;
        while (j < n && text.at(j) == QChar(' '))
            ++j;
    }
    const qsizetype nameStart = j;
    while (j < n && text.at(j).isLetter())
        ++j;
    // No letter follows, as in "<3" or "<>": the "<" is ordinary text.
    if (j == nameStart)
        return -1;
    // The spelling is kept beside the lowered name because the fixed tab below depends on it.
    const QString geschrieben = text.mid(nameStart, j - nameStart);
    name += geschrieben.toLower();
    QString wert;
    bool mitWert = false;
    if (j < n && text.at(j) == QChar(':')) {
        mitWert = true;
        ++j;
        const qsizetype wertStart = j;
        while (j < n && text.at(j) != QChar('>') && text.at(j) != QChar(' ') && text.at(j) != QChar('<'))
            ++j;
        wert = text.mid(wertStart, j - wertStart);
    }
    // One blank at most is accepted before ">": "<b >" is a tag, "<b" with two blanks is text.
    if (j < n && text.at(j) == QChar(' '))
        ++j;
    if (j >= n || text.at(j) != QChar('>'))
        return -1;
    static const QStringList ohneWert{"b", "i", "u", "s", "a", "br", "dsp", "/b", "/i", "/u", "/s", "/c", "/fc", "/bc", "/fs", "/a"};
    // Only a small "f" makes the fixed tab: "<Tf:40>" and "<tf:40>" are tags, while "<TF:40>"
    // falls through to the last branch and is shown as text.
    const bool fest = geschrieben.size() == 2 && geschrieben.at(1) == QChar('f');
    if (ohneWert.contains(name)) {
        tag.Gueltig = !mitWert;
    } else if (name == "c" || name == "fc" || name == "bc") {
        // The colour is read only to check the value; BuildWords reads it again when it pushes it.
        std::int32_t farbe = 0;
        tag.Gueltig = mitWert && MarkupFarbe(wert, farbe);
    } else if (name == "fs") {
        tag.Gueltig = mitWert && nurZiffern(wert, 3);
    } else if (name == "t" || (name == "tf" && fest)) {
        // A leading "$" is just skipped and the digits stay decimal: "<t:$40>" means 40. A tab
        // without ":" is valid and has an empty value, but "<t:>" is void.
        QString ziffern = wert.startsWith(QChar('$')) ? wert.mid(1) : wert;
        tag.Gueltig = !mitWert || nurZiffern(ziffern, 4);
        wert = ziffern;
    } else {
        return -1;
    }
    tag.Art = Token::Tag;
    tag.Text = name;
    tag.Wert = wert;
    return j + 1;
}

// The next token from position i; i moves behind it.
Token NextToken(const QString& text, qsizetype& i)
{
    // Starts as Ende, which is what the caller gets when only void tags or nothing at all was
    // left.
    Token t;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QChar('<')) {
        // "<<" restarts the tag at the second "<".
        if (i + 1 < n && text.at(i + 1) == QChar('<')) {
            // For "<<b>" this call yields the word "<" and the next one reads "<b>" as a tag.
            Token wort;
            wort.Art = Token::Wort;
            wort.Text = QStringLiteral("<");
            ++i;
            return wort;
        }
        Token tag;
        const qsizetype hinter = liesTag(text, i, tag);
        if (hinter < 0)
            break;
        i = hinter;
        if (tag.Gueltig)
            return tag;
        // A void tag is dropped silently.
    }
    if (i >= n)
        return t;
    if (istLeerraum(text.at(i))) {
        t.Art = Token::Leer;
        // Line ends in the caption do not break the line: "\n" becomes a blank and "\r" vanishes.
        // Tabs are kept, as LayoutLines expands them with the current tab width.
        while (i < n && istLeerraum(text.at(i))) {
            const QChar c = text.at(i++);
            if (c == QChar('\n'))
                t.Text += QChar(' ');
            else if (c != QChar('\r'))
                t.Text += c;
        }
        return t;
    }
    t.Art = Token::Wort;
    // A "<" that begins no tag is the start of a word.
    const qsizetype start = i;
    // The first character is taken unseen, since it may be a "<" that forms no tag. The loop below
    // would stop at it at once, i would not move, and BuildWords would never reach the end.
    ++i;
    while (i < n && text.at(i) != QChar('<') && !istLeerraum(text.at(i)))
        ++i;
    t.Text = DecodeEntities(text.mid(start, i - start));
    return t;
}

} // namespace

// farbe is written only on success, so a caller's earlier value survives a failure.
bool MarkupFarbe(const QString& wert, std::int32_t& farbe)
{
    if (wert.startsWith(QChar('$'))) {
        const QString hex = wert.mid(1);
        // Hex digits only: the number reader would also take a sign or a "0x".
        const auto hexZiffer = [](QChar c) {
            return (c >= QChar('0') && c <= QChar('9')) || (c.toLower() >= QChar('a') && c.toLower() <= QChar('f'));
        };
        // Six digits at most keep the value within 24 bits; "$ff" gives 255, which is red.
        if (hex.isEmpty() || hex.size() > 6 || !std::all_of(hex.begin(), hex.end(), hexZiffer))
            return false;
        bool ok = false;
        const int v = hex.toInt(&ok, 16);
        if (!ok)
            return false;
        farbe = v;
        return true;
    }
    if (nurZiffern(wert, 8)) {
        // Eight digits can exceed 24 bits, so the value wraps: 16777471 - 16777216 = 255, again
        // red.
        farbe = static_cast<std::int32_t>(wert.toLongLong() % (1LL << 24));
        return true;
    }
    const QString klein = wert.toLower();
    for (const auto& f : farbNamen) {
        if (klein == QLatin1String(f.name)) {
            farbe = f.wert;
            return true;
        }
    }
    return false;
}

// One pass over the word, so decoded text is not decoded again: "&amp;lt;" gives "&lt;". An "&"
// without a ";" stays as written.
QString DecodeEntities(const QString& wort)
{
    QString aus;
    qsizetype i = 0;
    const qsizetype n = wort.size();
    while (i < n) {
        const qsizetype amp = wort.indexOf(QChar('&'), i);
        if (amp < 0) {
            aus += wort.mid(i);
            break;
        }
        aus += wort.mid(i, amp - i);
        const qsizetype semi = wort.indexOf(QChar(';'), amp + 1);
        const qsizetype naechstes = wort.indexOf(QChar('&'), amp + 1);
        // In "a&b&amp;c" the first "&" has another one before the ";", so "&b" is copied as it is
        // and the search goes on at the second, which gives "a&b&c".
        if (naechstes >= 0 && (semi < 0 || naechstes < semi)) {
            // A second "&" before any ";": literal up to it.
            aus += wort.mid(amp, naechstes - amp);
            i = naechstes;
            continue;
        }
        if (semi < 0) {
            aus += wort.mid(amp);
            break;
        }
        // The name is lowered before the search, so "&AMP;" works, and an unknown "&Foo;" comes
        // out as "foo".
        const QString name = wort.mid(amp + 1, semi - amp - 1).toLower();
        bool gefunden = false;
        for (const auto& e : entities) {
            if (name == QLatin1String(e.name)) {
                aus += QChar(e.zeichen);
                gefunden = true;
                break;
            }
        }
        if (!gefunden)
            aus += name;
        i = semi + 1;
    }
    return aus;
}

TMDLabel::TMDLabel(QWidget* parent) : QWidget(parent)
{
    farbe_ = palette().color(QPalette::Base);
    // Both link fonts are copies of the font at construction. A later font change of the label
    // does not reach them; set them anew and call LinkFontsGeaendert.
    LinkFontNormal = font();
    LinkFontHover = font();
    LinkFontHover.setUnderline(true);
    // Without tracking, move events would come only while a button is held, and links could not
    // light up under the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Qt no longer clears the area before painting, so paintEvent, or the OnPaintBackground
    // handler in its place, has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 13);
}

void TMDLabel::SetCaption(const QString& text)
{
    caption_ = text;
    RebuildLabel();
}

void TMDLabel::SetAutoSizeWidth(bool an)
{
    // std::exchange stores the new value and returns the old one, so only a real change costs a
    // layout. The setters below work alike; the records themselves do not depend on these options.
    if (std::exchange(autoW_, an) != an)
        NeuLayouten();
}

void TMDLabel::SetAutoSizeHeight(bool an)
{
    if (std::exchange(autoH_, an) != an)
        NeuLayouten();
}

void TMDLabel::SetTextAlignment(Qt::Alignment a)
{
    if (std::exchange(ausrichtung_, a) != a)
        NeuLayouten();
}

void TMDLabel::SetCompressSpaces(bool an)
{
    if (std::exchange(compress_, an) != an)
        NeuLayouten();
}

void TMDLabel::SetTabWidth(int n)
{
    if (std::exchange(tabWidth_, n) != n)
        NeuLayouten();
}

void TMDLabel::SetMaxWidth(int n)
{
    if (std::exchange(maxWidth_, n) != n)
        NeuLayouten();
}

void TMDLabel::SetColor(const QColor& c)
{
    farbe_ = c;
    update();
}

void TMDLabel::NeuLayouten()
{
    LayoutLines();
    update();
}

// Colours and sizes are kept on stacks, so nested tags return to the outer value. The styles are
// plain switches: after "<b><b>x</b>" the text is no longer bold, and "</b>" also ends the bold of
// the label's own font.
void TMDLabel::BuildWords()
{
    woerter_.clear();
    std::vector<std::int32_t> farben{alsBgr(palette().color(QPalette::WindowText))};
    // clNone lies above 24 bits, so no colour from the mark-up can be mistaken for it.
    std::vector<std::int32_t> hintergruende{clNone};
    // A font set in pixels reports a point size of -1; 8 then stands in for it.
    std::vector<int> groessen{font().pointSize() > 0 ? font().pointSize() : 8};
    bool fett = font().bold(), kursiv = font().italic(), unter = font().underline(), durch = font().strikeOut();
    // Links count from 1 in the order of their "<a>" tags; 0 marks text outside a link.
    int linkZaehler = 0;
    int link = 0;
    // Stamps the current style on a new record. The returned pointer holds only until the next
    // call, as push_back may move the records.
    auto neu = [&](TWordInfo::TArt art, const QString& text) {
        TWordInfo w;
        w.Art = art;
        w.Text = text;
        w.Bold = fett;
        w.Italic = kursiv;
        w.Underline = unter;
        w.StrikeOut = durch;
        w.Link = link;
        w.FontColor = farben.back();
        w.BackColor = hintergruende.back();
        w.FontSize = groessen.back();
        woerter_.push_back(w);
        return &woerter_.back();
    };
    // The base entry is never popped, so surplus end tags do no harm and back() always has a
    // value.
    auto pop = [](auto& stapel) {
        if (stapel.size() > 1)
            stapel.pop_back();
    };
    qsizetype i = 0;
    for (;;) {
        const Token t = NextToken(caption_, i);
        if (t.Art == Token::Ende)
            break;
        if (t.Art == Token::Wort) {
            neu(TWordInfo::Wort, t.Text);
            continue;
        }
        if (t.Art == Token::Leer) {
            neu(TWordInfo::Space, t.Text);
            continue;
        }
        const QString& name = t.Text;
        std::int32_t farbe = 0;
        if (name == "b" || name == "/b")
            fett = name == "b";
        else if (name == "i" || name == "/i")
            kursiv = name == "i";
        else if (name == "u" || name == "/u")
            unter = name == "u";
        else if (name == "s" || name == "/s")
            durch = name == "s";
        else if ((name == "c" || name == "fc") && MarkupFarbe(t.Wert, farbe))
            farben.push_back(farbe);
        else if (name == "/c" || name == "/fc")
            pop(farben);
        else if (name == "bc" && MarkupFarbe(t.Wert, farbe))
            hintergruende.push_back(farbe);
        else if (name == "/bc")
            pop(hintergruende);
        else if (name == "fs")
            groessen.push_back(std::max(1, t.Wert.toInt()));
        else if (name == "/fs")
            pop(groessen);
        else if (name == "a")
            link = ++linkZaehler;
        else if (name == "/a")
            link = 0;
        else if (name == "br")
            neu(TWordInfo::Break, {});
        else if (name == "dsp")
            neu(TWordInfo::DSP, QStringLiteral(" "));
        else if (name == "t" || name == "tf") {
            // A tab without a value gets TabPos 0, because toInt of an empty string gives 0.
            TWordInfo* tab = neu(TWordInfo::Tab, {});
            tab->TabPos = t.Wert.toInt();
            tab->TabFixed = name == "tf";
        }
    }
}

void TMDLabel::RebuildLabel()
{
    if (bauen_)
        return;
    bauen_ = true;
    links_.clear();
    BuildWords();
    // One entry for each record of a link, not one for each link, so that a link running over
    // several lines is hit on its text only. Hover starts as false until the mouse moves again.
    for (int i = 0; i < static_cast<int>(woerter_.size()); ++i) {
        if (woerter_[static_cast<std::size_t>(i)].Link > 0)
            links_.push_back(TLinkRect{QRect(), false, woerter_[static_cast<std::size_t>(i)].Link, i});
    }
    bauen_ = false;
    LayoutLines();
    update();
}

// Asks all the records of the link, so the whole link lights up when the pointer is over one part
// of it.
bool TMDLabel::linkHover(int link) const
{
    return std::any_of(links_.begin(), links_.end(), [link](const TLinkRect& r) { return r.Link == link && r.Hover; });
}

// Used both for measuring and for painting; the two must agree or the text would not fit its
// rectangle. Links take the link font alone, so "<b>" or "<fs:12>" inside a link has no effect on
// it.
QFont TMDLabel::fontVon(const TWordInfo& w) const
{
    if (w.Link > 0)
        return linkHover(w.Link) ? LinkFontHover : LinkFontNormal;
    QFont f = font();
    f.setBold(w.Bold);
    f.setItalic(w.Italic);
    f.setUnderline(w.Underline);
    f.setStrikeOut(w.StrikeOut);
    if (w.FontSize > 0)
        f.setPointSize(w.FontSize);
    return f;
}

QColor TMDLabel::farbeVon(const TWordInfo& w) const
{
    if (w.Link > 0)
        return linkHover(w.Link) ? LinkColorHover : LinkColorNormal;
    return alsQColor(w.FontColor);
}

void TMDLabel::LayoutLines()
{
    // The size handlers run while layouten_ is still set, so a layout they ask for returns here at
    // once.
    if (layouten_)
        return;
    layouten_ = true;
    layoutOffen_ = false;
    // There is at least one line, so an empty caption still gets the height of one line.
    zeilen_.assign(1, TLineInfo{});
    int x = 0;
    // Where wrapped lines start: set by a fixed tab and cleared by the next "<br>".
    int einzug = 0;
    const int standardHoehe = QFontMetrics(font()).height();
    const QString tabText(tabWidth_, QChar(' '));
    const int breite = width();
    auto istLeer = [this](int i) {
        const auto art = woerter_[static_cast<std::size_t>(i)].Art;
        return art == TWordInfo::Space || art == TWordInfo::Tab || art == TWordInfo::DSP;
    };
    auto rechts = [this](const TLineInfo& z) {
        // QRect::right() is left + width - 1, hence the + 1 for the first free pixel.
        return z.Woerter.empty() ? 0 : woerter_[static_cast<std::size_t>(z.Woerter.back())].Rect.right() + 1;
    };
    for (int i = 0; i < static_cast<int>(woerter_.size()); ++i) {
        TWordInfo& w = woerter_[static_cast<std::size_t>(i)];
        w.Anzeige.clear();
        w.Rect = QRect();
        TLineInfo* zeile = &zeilen_.back();
        if (w.Art == TWordInfo::Break) {
            zeile->Width = x;
            zeilen_.push_back(TLineInfo{});
            x = 0;
            einzug = 0;
            continue;
        }
        if (w.Art == TWordInfo::Tab) {
            // Without a position the tab goes to the next multiple of 50, never staying in place:
            // x = 73 goes to 100, x = 50 also to 100.
            const int p = w.TabPos > 0 ? w.TabPos : (x / 50 + 1) * 50;
            if (w.TabFixed)
                einzug = p;
            // A tab whose position has been passed takes no room, nor does one beyond the width of
            // a label that does not size itself. The indent of a fixed tab counts even then.
            if (x < p && (p <= breite || autoW_)) {
                w.Rect = QRect(x, 0, p - x, standardHoehe);
                zeile->Woerter.push_back(i);
                x = p;
            }
            continue;
        }
        if (w.Art == TWordInfo::Space || w.Art == TWordInfo::DSP) {
            // Compressing reduces each record of blanks to one blank and drops it at the start of
            // a line.
            if (compress_)
                w.Anzeige = zeile->Woerter.empty() ? QString() : QStringLiteral(" ");
            else if (w.Art == TWordInfo::DSP)
                w.Anzeige = QStringLiteral(" ");
            else
                w.Anzeige = QString(w.Text).replace(QChar('\t'), tabText);
        } else
            w.Anzeige = w.Text;
        if (w.Anzeige.isEmpty())
            continue;
        const QFontMetrics fm(fontVon(w));
        // A DSP record draws a blank but takes the width of "0", which lines up numbers in fonts
        // whose digits are equally wide.
        const QString gemessen = w.Art == TWordInfo::DSP ? QStringLiteral("0") : w.Anzeige;
        w.Rect = QRect(x, 0, fm.horizontalAdvance(gemessen), fm.height());
        const int rechterRand = x + w.Rect.width();
        // With autoW_ the label grows instead of wrapping, unless maxWidth_ is set and passed.
        // Otherwise a right edge of 110 in a width of 100 wraps.
        if (rechterRand > breite && (!autoW_ || (maxWidth_ > 0 && rechterRand > maxWidth_))) {
            // Wrap: the parts of the word at the end of the line move with it.
            std::vector<int> verschoben;
            // "foo<b>bar</b>" makes two records with no blank between them. If "bar" does not fit,
            // "foo" has to go along, or the word would be torn apart at the tag.
            while (!zeile->Woerter.empty() && !istLeer(zeile->Woerter.back())) {
                verschoben.insert(verschoben.begin(), zeile->Woerter.back());
                zeile->Woerter.pop_back();
            }
            while (!zeile->Woerter.empty() && istLeer(zeile->Woerter.back()))
                zeile->Woerter.pop_back();
            if (!w.Anzeige.trimmed().isEmpty() || w.Art == TWordInfo::Wort)
                verschoben.push_back(i);
            zeile->Width = rechts(*zeile);
            // When nothing is left on the old line, the word is too wide by itself and stays
            // there; a new line would only leave an empty one above it.
            if (!zeile->Woerter.empty() && !verschoben.empty()) {
                zeilen_.push_back(TLineInfo{});
                zeile = &zeilen_.back();
            }
            x = einzug;
            for (int v : verschoben) {
                TWordInfo& m = woerter_[static_cast<std::size_t>(v)];
                m.Rect.moveLeft(x);
                x += m.Rect.width();
                zeile->Woerter.push_back(v);
            }
            // Only Anzeige is shortened. Text stays whole, so LinkText and the next layout still
            // have the full word. If not even one letter fits, "..." alone remains.
            if (autoW_ && maxWidth_ > 0 && x > maxWidth_ && !zeile->Woerter.empty()) {
                TWordInfo& letztes = woerter_[static_cast<std::size_t>(zeile->Woerter.back())];
                const QFontMetrics lfm(fontVon(letztes));
                QString text = letztes.Anzeige;
                const QString punkte = QStringLiteral("...");
                while (!text.isEmpty() && letztes.Rect.left() + lfm.horizontalAdvance(text + punkte) > maxWidth_)
                    text.chop(1);
                letztes.Anzeige = text + punkte;
                letztes.Rect.setWidth(lfm.horizontalAdvance(letztes.Anzeige));
                x = letztes.Rect.left() + letztes.Rect.width();
            }
            continue;
        }
        zeile->Woerter.push_back(i);
        x = rechterRand;
    }
    zeilen_.back().Width = x;
    // Lines are stacked; every record sits on the bottom of its line.
    int y = 0;
    int breitest = 0;
    for (TLineInfo& z : zeilen_) {
        z.Height = standardHoehe;
        for (int i : z.Woerter)
            z.Height = std::max(z.Height, woerter_[static_cast<std::size_t>(i)].Rect.height());
        for (int i : z.Woerter) {
            QRect& r = woerter_[static_cast<std::size_t>(i)].Rect;
            r.moveTop(y + z.Height - r.height());
        }
        y += z.Height;
        breitest = std::max(breitest, z.Width);
    }
    // Marks the resizes below as the label's own, so that resizeEvent does not take them for a
    // change from outside and ask for another layout.
    selbstGroesse_ = true;
    if (autoW_) {
        const int neu = maxWidth_ > 0 ? std::min(breitest, maxWidth_) : breitest;
        if (neu != width()) {
            resize(neu, height());
            if (OnWidthChanged)
                OnWidthChanged(this);
        }
    }
    if (y != height()) {
        resize(width(), y);
        if (autoH_)
            textHeight_ = y;
        if (OnHeightChanged)
            OnHeightChanged(this);
    }
    selbstGroesse_ = false;
    // Alignment needs the final width, so it comes after the resize. With a width of 200 and a
    // line of 150, centred text moves by 25 and right-aligned text by 50.
    for (TLineInfo& z : zeilen_) {
        int verschiebung = 0;
        if (ausrichtung_ & Qt::AlignRight)
            verschiebung = width() - z.Width;
        else if (ausrichtung_ & Qt::AlignHCenter)
            verschiebung = (width() - z.Width) / 2;
        if (verschiebung != 0)
            for (int i : z.Woerter)
                woerter_[static_cast<std::size_t>(i)].Rect.translate(verschiebung, 0);
    }
    // Copied last, since the rectangles have only now reached their aligned place. A null
    // rectangle marks a record without visible text, which the mouse handlers pass over.
    for (TLinkRect& l : links_)
        l.Rect = woerter_[static_cast<std::size_t>(l.Wort)].Anzeige.isEmpty() ? QRect()
                                                                             : woerter_[static_cast<std::size_t>(l.Wort)].Rect;
    layouten_ = false;
}

// Joins the text as parsed, not as shown, so it is complete even after shortening. A "<br>" inside
// the link adds nothing: "a<br>b" gives "ab".
QString TMDLabel::LinkText(int link) const
{
    QString text;
    for (const TWordInfo& w : woerter_)
        if (w.Link == link)
            text += w.Text;
    return text;
}

void TMDLabel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (selbstGroesse_)
        return;
    if (layouten_) {
        layoutOffen_ = true;
        return;
    }
    // Wrapping depends on the width alone, so a new height needs no layout.
    if (e->size().width() != e->oldSize().width()) {
        LayoutLines();
        update();
        if (OnWidthChanged)
            OnWidthChanged(this);
    }
}

void TMDLabel::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The records hold copies of the base size, style and colour, so a new layout would not be
    // enough; they must be parsed anew.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange)
        RebuildLabel();
}

void TMDLabel::paintEvent(QPaintEvent*)
{
    if (bauen_ || layouten_)
        return;
    // Makes up for a layout that resizeEvent had to put off, before the rectangles are used.
    if (layoutOffen_)
        LayoutLines();
    QPainter p(this);
    if (OnPaintBackground)
        OnPaintBackground(this, p, width(), height());
    else
        p.fillRect(rect(), farbe_);
    for (const TLineInfo& z : zeilen_) {
        for (int i : z.Woerter) {
            const TWordInfo& w = woerter_[static_cast<std::size_t>(i)];
            if (w.Anzeige.isEmpty())
                continue;
            if (w.BackColor != clNone)
                p.fillRect(w.Rect, alsQColor(w.BackColor));
            p.setFont(fontVon(w));
            p.setPen(farbeVon(w));
            // The text may reach past its rectangle, so overhanging glyphs, as in italics, are not
            // cut off.
            p.drawText(w.Rect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip, w.Anzeige);
        }
    }
}

void TMDLabel::Hover(const QPoint& p, bool drinnen)
{
    bool geaendert = false;
    bool ueberLink = false;
    // No early exit: each entry must get its new state, including those the pointer has just left.
    // For a rectangle from x = 10 with width 20, the positions 10 to 30 count as inside.
    for (TLinkRect& l : links_) {
        const bool h = drinnen && !l.Rect.isNull() && p.x() >= l.Rect.left() && p.x() <= l.Rect.right() + 1
                       && p.y() > l.Rect.top() && p.y() < l.Rect.bottom() + 1;
        ueberLink = ueberLink || h;
        geaendert = geaendert || h != l.Hover;
        l.Hover = h;
    }
    setCursor(ueberLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The hover font may have other widths than the normal one, so a repaint alone would not do.
    if (geaendert)
        NeuLayouten();
}

void TMDLabel::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // While a button is held, moves outside the label arrive too; they must not light a link.
    Hover(p, rect().contains(p));
    QWidget::mouseMoveEvent(e);
}

void TMDLabel::leaveEvent(QEvent* e)
{
    Hover(QPoint(), false);
    QWidget::leaveEvent(e);
}

void TMDLabel::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton && p.y() >= 0 && p.y() < height()) {
        gedrueckt_ = -1;
        for (int i = 0; i < static_cast<int>(links_.size()); ++i) {
            const QRect& r = links_[static_cast<std::size_t>(i)].Rect;
            // The area is one pixel wider and higher than the text, so neighbours can overlap; the
            // last match wins.
            if (!r.isNull() && QRect(r.left(), r.top(), r.width() + 1, r.height() + 1).contains(p))
                gedrueckt_ = i;
        }
    }
    QWidget::mousePressEvent(e);
}

void TMDLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton && gedrueckt_ >= 0 && p.y() >= 0 && p.y() < height()) {
        // A copy, because the handler may set a new caption, which empties links_.
        const TLinkRect l = links_[static_cast<std::size_t>(gedrueckt_)];
        // The button must come up over the record it went down on; another record of the same link
        // does not count.
        const bool darueber = QRect(l.Rect.left(), l.Rect.top(), l.Rect.width() + 1, l.Rect.height() + 1).contains(p);
        // Cleared before the handler runs, so that no old index is left if it starts a new parse.
        gedrueckt_ = -1;
        if (darueber && OnLinkClicked)
            OnLinkClicked(this, l.Link, LinkText(l.Link));
    }
    gedrueckt_ = -1;
    QWidget::mouseReleaseEvent(e);
}

} // namespace veltocam::components

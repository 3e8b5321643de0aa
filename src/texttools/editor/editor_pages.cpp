/*
 * Splits a text into pages for a paint device and paints single pages of it. A plain text is
 * wrapped with a table of character widths, and only the start of each page is noted; painting
 * wraps the page's lines again. A text with formats is cut into sections, each laid out as a
 * document of its own, and a page is a list of strips out of those layouts. Weiter drives both
 * ways in timed steps, so page count and page ends grow until it returns true. Sections are
 * numbered by their place in abschnitte_, and the strips and the small store of layouts both rely
 * on these numbers.
 */
#include "texttools/editor/editor_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/qt_text.h"
#include "texttools/editor/rich_text_qt.h"

namespace veltocam::texttools {

namespace {

// The characters of a piece: so many that laying one out takes a few hundredths of a second.
constexpr int StueckZeichen = 48 * 1024;
// The paragraphs of a piece of a text with formats, at most.
constexpr int StueckAbsaetze = 400;
// A piece laid out higher than this (device pixels) is split: the layout measures in fixed
// point numbers that end a little above 33 million.
constexpr double StueckHoeheHoechstens = 8.0e6;
// The pieces kept laid out for painting.
constexpr std::size_t VorratHoechstens = 3;
// The lines of a plain text put onto pages between two looks at the clock.
constexpr int KlarZeilenJeSchritt = 4096;

// Sizes below 1 are raised to 1, as Qt takes no point size of zero or less.
QFont schriftAus(const editor::TZeichenFormat& f)
{
    QFont s(platform::cp1252ZuQString(f.Schrift));
    s.setPointSize(std::max(1, f.Groesse));
    s.setBold(f.Fett);
    s.setItalic(f.Kursiv);
    s.setUnderline(f.Unterstrichen);
    s.setStrikeOut(f.Durchgestrichen);
    return s;
}

// Counts the characters of the runs without the paragraph's end; callers add 1 for it, so that
// offsets match positions in the whole text.
int absatzZeichen(const editor::TAbsatz& a)
{
    std::size_t n = 0;
    for (const auto& lauf : a.Laeufe)
        n += lauf.Text.size();
    return static_cast<int>(n);
}

} // namespace

// The device is kept as a pointer and used again whenever baue lays out a section, so it must
// outlive this object. The area is in the device's pixels.
TNotizSeiten::TNotizSeiten(const editor::TNotizText& text, const editor::TZeichenFormat& klarFormat,
                           QPaintDevice* geraet, QSizeF flaeche)
    : klar_(text.IstKlartext()), klarSchrift_(schriftAus(klarFormat)), geraet_(geraet),
      aufloesung_(geraet->logicalDpiY()), flaeche_(flaeche)
{
    if (klar_)
        klartext_ = text.Klartext();
    else
        absaetze_ = text.Absaetze();
    laenge_ = text.Laenge();
    if (klar_)
        klarSchriftMessen(klarFormat);
    else
        teileEin();
}

void TNotizSeiten::klarSchriftMessen(const editor::TZeichenFormat& format)
{
    // The lowest byte is red: 0x0000FF gives red, 0xFF0000 blue. With -1 no colour is set here,
    // and maleKlar falls back to black if klarFarbe_ is not valid.
    if (format.Farbe != -1)
        klarFarbe_ = QColor(format.Farbe & 0xFF, (format.Farbe >> 8) & 0xFF, (format.Farbe >> 16) & 0xFF);
    // The font in the device's pixels: measured and drawn alike on the printer and, scaled, on
    // the screen.
    klarSchrift_.setPixelSize(std::max(1, qRound(std::max(1, format.Groesse) * aufloesung_ / 72.0)));
    const QFontMetricsF masse(klarSchrift_);
    // One width for each byte value, so a line is measured by adding up. Tab and line break get 0
    // because their effect depends on the position, not on a width.
    for (int c = 0; c < 256; ++c) {
        breite_[c] = c == '\t' || c == '\n' ? 0.0
                                            : masse.horizontalAdvance(QChar(static_cast<char16_t>(
                                                  platform::cp1252ZuUnicode(static_cast<unsigned char>(c)))));
        if (c >= 32)
            breiteHoechstens_ = std::max(breiteHoechstens_, breite_[c]);
    }
    // tab stops as on the screen: 80 pixels at 96 dots per inch
    tabAbstand_ = aufloesung_ * 80.0 / 96.0;
    zeilenHoehe_ = std::max(1.0, masse.lineSpacing());
    oberLaenge_ = masse.ascent();
    // Only whole lines count: a height of 6700 with lines of 98 gives 68. At least 1, or the line
    // count in klarWeiter would never reach the page's end.
    zeilenJeSeite_ = std::max(1, static_cast<int>(flaeche_.height() / zeilenHoehe_));
}

// Finds how much of a paragraph fits on one line from von on; zeilenEnde is the paragraph's end,
// its line break not included. A result below zeilenEnde means the paragraph goes on at weiter. A
// break lies behind von in every case, so the callers' loops move on even when a single character
// is wider than the page.
void TNotizSeiten::klarZeile(int von, int zeilenEnde, int& ende, int& weiter) const
{
    const double breite = flaeche_.width();
    const char* t = klartext_.data();
    // most lines fit as they are
    const auto laenge = static_cast<std::size_t>(zeilenEnde - von);
    // With an area 4800 wide and a widest character of 80, up to 60 characters need no walk. A tab
    // can reach further than any character, so a line with one is measured in full.
    if (static_cast<double>(laenge) * breiteHoechstens_ <= breite && std::memchr(t + von, '\t', laenge) == nullptr) {
        ende = weiter = zeilenEnde;
        return;
    }
    double x = 0;
    int umbruch = -1; // behind the last blank: a line may break there
    for (int i = von; i < zeilenEnde; ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == ' ' || c == '\t') {
            // A tab goes to the next stop even from a stop: with stops 500 apart, 620 leads to
            // 1000 and 500 also to 1000.
            x = c == ' ' ? x + breite_[c] : (std::floor(x / tabAbstand_) + 1) * tabAbstand_;
            umbruch = i + 1;
            continue;
        }
        // blanks at a line's end stand out of it; a word wider than the line breaks inside
        if (x + breite_[c] > breite && i > von) {
            // With room for 10 characters of equal width, "hello world" overflows at the "d";
            // umbruch is 6, so the line keeps "hello " and the next begins at the "w". Without a
            // blank the break comes before the character that overflows.
            ende = weiter = umbruch > von ? umbruch : i;
            return;
        }
        x += breite_[c];
    }
    ende = weiter = zeilenEnde;
}

// Takes at most the given number of wrapped lines and keeps its place in members, so the next call
// goes on in the middle of a paragraph or page.
void TNotizSeiten::klarWeiter(int zeilen)
{
    const auto n = static_cast<int>(klartext_.size());
    int p = klarPosition_;
    for (; zeilen > 0; --zeilen) {
        // The paragraph's end is searched only once the position has passed the last one found.
        // Searching for each line would read a very long paragraph over and over.
        if (klarAbsatzEnde_ < p) {
            const std::size_t absatzEnde = klartext_.find('\n', static_cast<std::size_t>(p));
            klarAbsatzEnde_ = absatzEnde == std::string::npos ? n : static_cast<int>(absatzEnde);
        }
        const int e = klarAbsatzEnde_;
        // A page is noted when its first line comes, not when the one before is full, so a text
        // that ends exactly at a page's bottom gets no empty page after it.
        if (klarZeilenAufSeite_ == 0)
            klarSeiten_.push_back(p);
        int ende = 0, weiter = 0;
        klarZeile(p, e, ende, weiter);
        if (++klarZeilenAufSeite_ == zeilenJeSeite_)
            klarZeilenAufSeite_ = 0;
        if (weiter < e) {
            // The end of the text is reached only after a last line was counted: an empty text, or
            // the rest behind a final line break, still takes one empty line.
            p = weiter;
        } else if (e >= n) {
            klarPosition_ = n;
            klarFertig_ = true;
            return;
        } else {
            p = e + 1;
        }
    }
    klarPosition_ = p;
}

// Wraps again from the noted start with the same klarZeile and the same number of lines as
// klarWeiter. Any change to one loop must be made in the other, or lines are lost or repeated
// between pages.
void TNotizSeiten::maleKlar(QPainter& maler, int seite) const
{
    const auto n = static_cast<int>(klartext_.size());
    maler.setFont(klarSchrift_);
    maler.setPen(klarFarbe_.isValid() ? klarFarbe_ : QColor(Qt::black));
    int p = klarSeiten_.at(static_cast<std::size_t>(seite));
    for (int z = 0; z < zeilenJeSeite_; ++z) {
        const std::size_t absatzEnde = klartext_.find('\n', static_cast<std::size_t>(p));
        const int e = absatzEnde == std::string::npos ? n : static_cast<int>(absatzEnde);
        int ende = 0, weiter = 0;
        klarZeile(p, e, ende, weiter);
        // the line, its pieces between tabs at their places
        const double y = z * zeilenHoehe_ + oberLaenge_;
        double x = 0;
        int stueck = p;
        // Runs up to and including ende, so that the last piece, which no tab closes, is drawn
        // too.
        for (int i = p; i <= ende; ++i) {
            if (i < ende && klartext_[static_cast<std::size_t>(i)] != '\t')
                continue;
            if (i > stueck) {
                const std::string_view teil(klartext_.data() + stueck, static_cast<std::size_t>(i - stueck));
                maler.drawText(QPointF(x, y), platform::cp1252ZuQString(teil));
                // Moves on by the table's widths, the ones klarZeile measured with, so that the
                // tab stops fall where the wrapping put them.
                for (const char c : teil)
                    x += breite_[static_cast<unsigned char>(c)];
            }
            if (i < ende)
                x = (std::floor(x / tabAbstand_) + 1) * tabAbstand_;
            stueck = i + 1;
        }
        if (weiter < e) {
            p = weiter;
        } else {
            if (e >= n)
                break;
            p = e + 1;
        }
    }
}

TNotizSeiten::~TNotizSeiten() = default;

void TNotizSeiten::teileEin()
{
    if (klar_) {
        const auto n = static_cast<int>(klartext_.size());
        int von = 0;
        while (true) {
            int bis = std::min(n, von + StueckZeichen);
            if (bis < n) {
                const std::size_t ende = klartext_.find('\n', static_cast<std::size_t>(bis));
                bis = ende == std::string::npos ? n : static_cast<int>(ende);
            }
            abschnitte_.push_back({von, bis, von});
            if (bis >= n)
                break;
            von = bis + 1;
        }
        return;
    }
    const auto n = static_cast<int>(absaetze_.size());
    int zeichen = 0;
    // The second condition gives a text without paragraphs one empty section, which the break
    // below then ends.
    for (int von = 0; von < n || abschnitte_.empty();) {
        TAbschnitt a{von, von, zeichen};
        int stueck = 0;
        // The first paragraph is taken whatever its length, so each round moves on. The size is
        // tested before adding, so a section may run over by its last paragraph; paragraphs are
        // not cut.
        while (a.Bis < n && (a.Bis == von || (stueck < StueckZeichen && a.Bis - von < StueckAbsaetze))) {
            const int z = absatzZeichen(absaetze_[static_cast<std::size_t>(a.Bis)]) + 1;
            stueck += z;
            zeichen += z;
            ++a.Bis;
        }
        abschnitte_.push_back(a);
        if (a.Bis == von)
            break;
        von = a.Bis;
    }
}

// The layout depends only on the section, the device and the width, so a section dropped from the
// store comes back with its lines at the same heights. The strips noted in the pages rely on that.
std::unique_ptr<QTextDocument> TNotizSeiten::baue(const TAbschnitt& a) const
{
    auto d = std::make_unique<QTextDocument>();
    d->setUndoRedoEnabled(false);
    // Set before the text goes in, so that point sizes are measured in the device's resolution.
    d->documentLayout()->setPaintDevice(geraet_);
    d->setDocumentMargin(0);
    d->setDefaultFont(klarSchrift_);
    QTextCursor c(d.get());
    if (klar_) {
        QTextCharFormat format;
        if (klarFarbe_.isValid())
            format.setForeground(klarFarbe_);
        c.insertText(platform::cp1252ZuQString(std::string_view(klartext_).substr(
                         static_cast<std::size_t>(a.Von), static_cast<std::size_t>(a.Bis - a.Von))),
                     format);
    } else {
        const std::vector<editor::TAbsatz> teil(absaetze_.begin() + a.Von, absaetze_.begin() + a.Bis);
        AbsaetzeEinfuegen(c, teil.empty() ? std::vector<editor::TAbsatz>{editor::TAbsatz{}} : teil);
    }
    d->setTextWidth(flaeche_.width());
    // lays the whole piece out now
    (void)d->documentLayout()->documentSize();
    return d;
}

// Returns the stored layout or builds it, dropping the one built longest ago when the store is
// full; a hit does not change that order. The store owns the document, so the pointer may end with
// the next call.
QTextDocument* TNotizSeiten::abschnitt(std::size_t i)
{
    if (const auto it = vorrat_.find(i); it != vorrat_.end())
        return it->second.get();
    if (vorrat_.size() >= VorratHoechstens) {
        vorrat_.erase(vorratFolge_.front());
        vorratFolge_.erase(vorratFolge_.begin());
    }
    vorratFolge_.push_back(i);
    return (vorrat_[i] = baue(abschnitte_[i])).get();
}

void TNotizSeiten::schliesseSeite()
{
    seiten_.push_back(std::move(offen_));
    offen_ = {};
    offenHoehe_ = 0;
}

// Lays out the next section and deals its lines onto pages. The open page stays in offen_ between
// calls, so a section begins right below the one before.
void TNotizSeiten::naechsterAbschnitt()
{
    const std::size_t k = naechster_;
    QTextDocument* d = abschnitt(k);
    // Too high for the layout's numbers: the piece is split, each half laid out on its own.
    const TAbschnitt a = abschnitte_[k];
    if (d->documentLayout()->documentSize().height() > StueckHoeheHoechstens && a.Bis - a.Von > 1) {
        int mitte = a.Von + (a.Bis - a.Von) / 2;
        TAbschnitt zweiter = a;
        if (klar_) {
            const std::size_t zeile = klartext_.rfind('\n', static_cast<std::size_t>(mitte));
            if (zeile != std::string::npos && static_cast<int>(zeile) > a.Von)
                mitte = static_cast<int>(zeile);
            else if (const std::size_t weiter = klartext_.find('\n', static_cast<std::size_t>(mitte));
                     weiter != std::string::npos && static_cast<int>(weiter) < a.Bis)
                mitte = static_cast<int>(weiter);
            else
                mitte = a.Bis;
            zweiter.Von = zweiter.Zeichen = mitte + 1;
        } else {
            zweiter.Von = mitte;
            for (int i = a.Von; i < mitte; ++i)
                zweiter.Zeichen += absatzZeichen(absaetze_[static_cast<std::size_t>(i)]) + 1;
        }
        if (mitte < a.Bis) {
            abschnitte_[k].Bis = mitte;
            // Inserting behind k leaves the numbers up to k alone, and the pages made so far name
            // only sections before k.
            abschnitte_.insert(abschnitte_.begin() + static_cast<std::ptrdiff_t>(k) + 1, zweiter);
            // The store is keyed by section number: k has changed and all later numbers have
            // moved. This also ends the document d points to, so it is fetched again.
            vorrat_.clear();
            vorratFolge_.clear();
            d = abschnitt(k);
        }
    }
    const double hoehe = flaeche_.height();
    const int zeichen = abschnitte_[k].Zeichen;
    bool teilOffen = false;
    TTeil teil{k, 0, 0};
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        if (l == nullptr)
            continue;
        const double y = l->position().y();
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine zeile = l->lineAt(i);
            const double oben = y + zeile.y(), unten = oben + zeile.height();
            const bool seiteLeer = offen_.Teile.empty() && !teilOffen;
            // offenHoehe_ holds the strips of earlier sections, the difference that of this one
            // with the gaps between its paragraphs. With 400 used, a strip from 0 and a line
            // ending at 610, a page of 1000 is exceeded by 10. On an empty page the line is taken
            // however high it is, or an empty page would come before it.
            if (!seiteLeer && offenHoehe_ + (unten - (teilOffen ? teil.Oben : oben)) > hoehe) {
                // the line goes onto the next page
                if (teilOffen)
                    offen_.Teile.push_back(teil);
                schliesseSeite();
                teilOffen = false;
            }
            if (!teilOffen) {
                // The section's offset, the paragraph's and the line's add up to a position in the
                // whole text: 48000 + 120 + 30 gives 48150.
                if (offen_.Teile.empty())
                    offen_.Anfang = zeichen + b.position() + zeile.textStart();
                teil = {k, oben, unten};
                teilOffen = true;
            } else {
                teil.Unten = unten;
            }
        }
    }
    if (teilOffen) {
        offen_.Teile.push_back(teil);
        offenHoehe_ += teil.Unten - teil.Oben;
    }
    ++naechster_;
    // After the last section no further line can close the open page. A text that gave no line at
    // all still gets one page.
    if (Fertig() && (!offen_.Teile.empty() || seiten_.empty()))
        schliesseSeite();
}

// The clock is read after each step, so a call makes some progress even with ms at 0 and may run
// longer than asked by one step.
bool TNotizSeiten::Weiter(int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!Fertig()) {
        if (klar_) {
            // a bounded number of lines, however long the paragraphs are
            klarWeiter(KlarZeilenJeSchritt);
        } else {
            naechsterAbschnitt();
        }
        if (uhr.elapsed() >= ms)
            break;
    }
    return Fertig();
}

int TNotizSeiten::Seitenzahl() const
{
    if (!klar_)
        return static_cast<int>(seiten_.size());
    // the page being filled counts once it is full or the text has ended
    const auto n = static_cast<int>(klarSeiten_.size());
    return klarFertig_ || klarZeilenAufSeite_ == 0 ? n : n - 1;
}

int TNotizSeiten::Prozent() const
{
    // The test for length also keeps the division below from zero.
    if (Fertig() || laenge_ <= 0)
        return 100;
    const int stand = klar_ ? klarPosition_ : abschnitte_[naechster_].Zeichen;
    // Multiplied in long long, as 30 million characters times 100 no longer fit an int.
    return static_cast<int>(static_cast<long long>(stand) * 100 / laenge_);
}

// A page number out of range throws std::out_of_range through at().
int TNotizSeiten::SeitenAnfang(int seite) const
{
    if (klar_)
        return klarSeiten_.at(static_cast<std::size_t>(seite));
    return seiten_.at(static_cast<std::size_t>(seite)).Anfang;
}

// The end is exclusive, the start of the following page. For the last page known so far it is the
// text's length or, while pages are still being made, the point reached in a plain text or the
// start of the open page.
int TNotizSeiten::SeitenEnde(int seite) const
{
    if (klar_) {
        if (static_cast<std::size_t>(seite) + 1 < klarSeiten_.size())
            return klarSeiten_[static_cast<std::size_t>(seite) + 1];
        return klarFertig_ ? laenge_ : klarPosition_;
    }
    if (seite + 1 < Seitenzahl())
        return SeitenAnfang(seite + 1);
    return Fertig() ? laenge_ : offen_.Anfang;
}

void TNotizSeiten::MaleSeite(QPainter& maler, int seite)
{
    if (klar_) {
        maleKlar(maler, seite);
        return;
    }
    // Strips are stacked without gaps. The shift moves each strip's top to y: one from 550 to 1000
    // in its section, first on the page, is drawn from 0 to 450.
    const TSeite s = seiten_.at(static_cast<std::size_t>(seite));
    double y = 0;
    for (const TTeil& t : s.Teile) {
        QTextDocument* d = abschnitt(t.Abschnitt);
        maler.save();
        maler.translate(0, y - t.Oben);
        // The lines of the part and no other: the layout draws what touches the rectangle.
        d->drawContents(&maler, QRectF(0, t.Oben + 1, flaeche_.width(), std::max(1.0, t.Unten - t.Oben - 2)));
        maler.restore();
        y += t.Unten - t.Oben;
    }
}

} // namespace veltocam::texttools

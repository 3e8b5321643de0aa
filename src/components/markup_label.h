#pragma once

// TMDLabel: a label that shows text with a small mark-up: <B> <I> <U> <S> for the style,
// <FC:colour> (or <C:colour>), <BC:colour> and <FS:size> pushed and popped with their end
// tags, <A>...</A> for clickable links, <BR> for a line break, <T:n> and <Tf:n> for tab stops,
// <DSP> for a blank as wide as a digit, and the entities &amp; &lt; &gt; &nbsp; &euro; and a
// few more. It lays the text out in lines, wraps at its width, can grow with its text and
// reports a clicked link by number and text.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace veltocam::components {

// A colour of the mark-up: "$" and 1 to 6 hexadecimal digits ($BBGGRR), 1 to 8 decimal digits
// (taken modulo 2^24) or a colour name ("clRed"); false when the value is none of these.
bool MarkupFarbe(const QString& wert, std::int32_t& farbe);
// Replaces the entities of a word ("&amp;" gives "&"); unknown names give the name itself.
QString DecodeEntities(const QString& wort);

// The transparent background of a word.
inline constexpr std::int32_t clNone = 0x1FFFFFFF;

// One record of the parsed text.
struct TWordInfo {
    enum TArt { Wort, Space, DSP, Break, Tab };
    TArt Art = Wort;
    QString Text;
    QRect Rect;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Link = 0;
    std::int32_t FontColor = 0;
    std::int32_t BackColor = clNone;
    int FontSize = 0;
    // Tabs: the position in pixels (0 = the next multiple of 50) and whether wrapped lines
    // continue there.
    int TabPos = 0;
    bool TabFixed = false;
    // The text as laid out (blanks compressed, tabs expanded, shortened with "...").
    QString Anzeige;
};

struct TLineInfo {
    std::vector<int> Woerter; // indices into the label's records
    int Width = 0;
    int Height = 0;
};

struct TLinkRect {
    QRect Rect;
    bool Hover = false;
    int Link = 0;
    int Wort = 0; // the record it belongs to
};

class TMDLabel : public QWidget {
public:
    explicit TMDLabel(QWidget* parent = nullptr);

    QFont LinkFontNormal;
    QFont LinkFontHover;
    QColor LinkColorNormal = Qt::blue;
    QColor LinkColorHover = Qt::red;

    std::function<void(TMDLabel*)> OnHeightChanged;
    std::function<void(TMDLabel*)> OnWidthChanged;
    std::function<void(TMDLabel*, QPainter&, int, int)> OnPaintBackground;
    std::function<void(TMDLabel*, int, const QString&)> OnLinkClicked;

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& text);
    // Call after changing the link fonts.
    void LinkFontsGeaendert() { RebuildLabel(); }

    bool AutoSizeWidth() const { return autoW_; }
    void SetAutoSizeWidth(bool an);
    bool AutoSizeHeight() const { return autoH_; }
    void SetAutoSizeHeight(bool an);
    Qt::Alignment TextAlignment() const { return ausrichtung_; }
    void SetTextAlignment(Qt::Alignment a);
    bool CompressSpaces() const { return compress_; }
    void SetCompressSpaces(bool an);
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int n);
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int n);
    int TextHeight() const { return textHeight_; }
    QColor Color() const { return farbe_; }
    void SetColor(const QColor& c);

    // The parsed text, the lines and the link rectangles as laid out.
    const std::vector<TWordInfo>& Woerter() const { return woerter_; }
    const std::vector<TLineInfo>& Zeilen() const { return zeilen_; }
    const std::vector<TLinkRect>& LinkRects() const { return links_; }
    // The joined text of a link's records.
    QString LinkText(int link) const;

    void RebuildLabel();
    void LayoutLines();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void BuildWords();
    QFont fontVon(const TWordInfo& w) const;
    QColor farbeVon(const TWordInfo& w) const;
    bool linkHover(int link) const;
    void Hover(const QPoint& p, bool drinnen);
    void NeuLayouten();

    QString caption_;
    bool autoW_ = true;
    bool autoH_ = true;
    Qt::Alignment ausrichtung_ = Qt::AlignLeft;
    bool compress_ = false;
    int tabWidth_ = 8;
    int maxWidth_ = 0;
    int textHeight_ = 0;
    QColor farbe_;
    bool bauen_ = false;
    bool layouten_ = false;
    bool layoutOffen_ = false;
    bool selbstGroesse_ = false;
    int gedrueckt_ = -1;
    std::vector<TWordInfo> woerter_;
    std::vector<TLineInfo> zeilen_;
    std::vector<TLinkRect> links_;
};

} // namespace veltocam::components

/*
 * Carries text between the editor's own rich text and a QTextDocument, in both directions. Reading
 * walks the blocks and their fragments in AbsaetzeAusDokument; writing goes paragraph by paragraph
 * through AbsaetzeEinfuegen, with FormatAusQt and FormatFuerQt translating the format of each run.
 * Nothing is kept between calls: the caller's document or cursor holds the state. Formatting these
 * two do not carry, such as a background colour, is lost on a round trip.
 */
#include "texttools/editor/rich_text_qt.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "platform/qt_text.h"

namespace veltocam::texttools {

namespace {

// Properties the fragment does not set itself are filled in from grund, so text in the document's
// default font still gets a family and a size. A font sized in pixels reports a point size of -1
// and takes the size of grund instead.
editor::TZeichenFormat FormatAusQt(const QTextCharFormat& f, const QFont& grund)
{
    editor::TZeichenFormat z;
    const QFont schrift = f.font().resolve(grund);
    z.Schrift = platform::qStringZuCp1252(schrift.family());
    z.Groesse = schrift.pointSize() > 0 ? schrift.pointSize() : grund.pointSize();
    z.Fett = schrift.bold();
    z.Kursiv = schrift.italic();
    z.Unterstrichen = schrift.underline();
    z.Durchgestrichen = schrift.strikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        // Red goes into the low byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
        // FormatFuerQt takes the number apart in the same order.
        const QColor c = f.foreground().color();
        z.Farbe = c.red() | (c.green() << 8) | (c.blue() << 16);
    }
    return z;
}

QTextCharFormat FormatFuerQt(const editor::TZeichenFormat& z)
{
    QTextCharFormat f;
    f.setFontFamilies({platform::cp1252ZuQString(z.Schrift)});
    if (z.Groesse > 0)
        f.setFontPointSize(z.Groesse);
    f.setFontWeight(z.Fett ? QFont::Bold : QFont::Normal);
    f.setFontItalic(z.Kursiv);
    f.setFontUnderline(z.Unterstrichen);
    f.setFontStrikeOut(z.Durchgestrichen);
    // With -1 the foreground stays unset and the text follows the palette; black is 0 and is set
    // explicitly.
    if (z.Farbe != -1)
        f.setForeground(QColor(z.Farbe & 0xFF, (z.Farbe >> 8) & 0xFF, (z.Farbe >> 16) & 0xFF));
    return f;
}

} // namespace

std::string ZeichenEinsZuEins(const QString& text)
{
    QString t = text;
    for (QChar& c : t) {
        if (c == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
        else if (c == QChar::LineSeparator)
            c = QLatin1Char(' ');
        else if (c.isSurrogate() || c == QChar::ObjectReplacementCharacter)
            c = QLatin1Char('?');
    }
    return platform::qStringZuCp1252(t);
}

std::string ZeichenEingefuegt(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t z = text[i].unicode();
        // Only the CR of a CR LF pair is dropped; its LF then ends the paragraph, so "a\r\nb"
        // gives "a\nb" and not an empty paragraph in between.
        if (z == u'\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            continue;
        if (z == u'\r' || z == u'\n' || z == 0x2029 || z == 0xFDD0 || z == 0xFDD1) {
            bytes += '\n';
        } else if (z == 0x2028) {
            bytes += ' ';
        } else if (QChar::isSurrogate(z) || z == 0xFFFC) {
            bytes += '?';
        } else {
            const int b = platform::unicodeZuCp1252(z);
            bytes += b < 0 ? platform::cp1252Ersatzzeichen : static_cast<char>(b);
        }
    }
    return bytes;
}

std::vector<editor::TAbsatz> AbsaetzeAusDokument(const QTextDocument& dokument, int vonBlock, int bisBlock)
{
    std::vector<editor::TAbsatz> absaetze;
    // A vonBlock outside the document finds no valid block and gives an empty result; a bisBlock
    // past the end stops at the last block.
    for (QTextBlock block = dokument.findBlockByNumber(vonBlock); block.isValid() && block.blockNumber() <= bisBlock;
         block = block.next()) {
        editor::TAbsatz absatz;
        const Qt::Alignment a = block.blockFormat().alignment();
        // Left and justified blocks match neither test and keep the default Ausrichtung.
        if (a & Qt::AlignRight)
            absatz.Ausrichtung = editor::TAusrichtung::Rechts;
        else if (a & Qt::AlignHCenter)
            absatz.Ausrichtung = editor::TAusrichtung::Zentriert;
        absatz.Aufzaehlung = block.textList() != nullptr;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment teil = it.fragment();
            if (!teil.isValid())
                continue;
            // Soft line breaks become blanks: a paragraph holds one line of the file.
            const editor::TZeichenFormat f = FormatAusQt(teil.charFormat(), dokument.defaultFont());
            std::string bytes = ZeichenEinsZuEins(teil.text());
            // Qt also splits fragments where only a property not carried over differs; neighbours
            // that look equal here are joined into one run.
            if (!absatz.Laeufe.empty() && absatz.Laeufe.back().Format == f)
                absatz.Laeufe.back().Text += bytes;
            else
                absatz.Laeufe.push_back({std::move(bytes), f});
        }
        absaetze.push_back(std::move(absatz));
    }
    return absaetze;
}

editor::TRichText RichTextAusDokument(const QTextDocument& dokument)
{
    // An empty document still has one block, so the result is one paragraph without runs.
    return editor::TRichText{AbsaetzeAusDokument(dokument, 0, dokument.blockCount() - 1)};
}

void AbsaetzeEinfuegen(QTextCursor& cursor, const std::vector<editor::TAbsatz>& absaetze)
{
    bool erster = true;
    for (const auto& absatz : absaetze) {
        QTextBlockFormat bf;
        bf.setAlignment(absatz.Ausrichtung == editor::TAusrichtung::Rechts     ? Qt::AlignRight
                        : absatz.Ausrichtung == editor::TAusrichtung::Zentriert ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft);
        // A paragraph without runs has no front() to read and gets an empty character format.
        const QTextCharFormat erstesFormat =
            absatz.Laeufe.empty() ? QTextCharFormat() : FormatFuerQt(absatz.Laeufe.front().Format);
        if (erster) {
            cursor.setBlockFormat(bf);
            cursor.setBlockCharFormat(erstesFormat);
        } else {
            cursor.insertBlock(bf, erstesFormat);
        }
        erster = false;
        // List membership must match Ausfzaehlung before the text goes in: a block still in a list
        // is taken out, and a new list is made only for a block that is in none.
        if (QTextList* liste = cursor.currentList(); liste != nullptr && !absatz.Aufzaehlung)
            liste->remove(cursor.block());
        if (absatz.Aufzaehlung && cursor.currentList() == nullptr)
            cursor.createList(QTextListFormat::ListDisc);
        // A run must hold no "\n": insertText would start another block there, and blocks and
        // paragraphs would no longer match.
        for (const auto& lauf : absatz.Laeufe)
            cursor.insertText(platform::cp1252ZuQString(lauf.Text), FormatFuerQt(lauf.Format));
    }
}

void RichTextInDokument(const editor::TRichText& text, QTextDocument& dokument)
{
    // Clearing leaves the single empty block that AbsaetzeEinfuegen needs for its first paragraph.
    dokument.clear();
    QTextCursor cursor(&dokument);
    // The edit block groups all insertions, so the document is not laid out anew after each one.
    cursor.beginEditBlock();
    AbsaetzeEinfuegen(cursor, text.Absaetze);
    cursor.endEditBlock();
}

} // namespace veltocam::texttools

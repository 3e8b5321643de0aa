#include "texttools/editor/rich_text_qt.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "platform/qt_text.h"

namespace veltocam::texttools {

namespace {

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
    if (z.Farbe != -1)
        f.setForeground(QColor(z.Farbe & 0xFF, (z.Farbe >> 8) & 0xFF, (z.Farbe >> 16) & 0xFF));
    return f;
}

} // namespace

editor::TRichText RichTextAusDokument(const QTextDocument& dokument)
{
    editor::TRichText text;
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        editor::TAbsatz absatz;
        const Qt::Alignment a = block.blockFormat().alignment();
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
            QString t = teil.text();
            t.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar::Nbsp, QChar(0xA0));
            const editor::TZeichenFormat f = FormatAusQt(teil.charFormat(), dokument.defaultFont());
            std::string bytes = platform::qStringZuCp1252(t);
            if (!absatz.Laeufe.empty() && absatz.Laeufe.back().Format == f)
                absatz.Laeufe.back().Text += bytes;
            else
                absatz.Laeufe.push_back({std::move(bytes), f});
        }
        text.Absaetze.push_back(std::move(absatz));
    }
    return text;
}

void RichTextInDokument(const editor::TRichText& text, QTextDocument& dokument)
{
    dokument.clear();
    QTextCursor cursor(&dokument);
    cursor.beginEditBlock();
    bool erster = true;
    for (const auto& absatz : text.Absaetze) {
        QTextBlockFormat bf;
        bf.setAlignment(absatz.Ausrichtung == editor::TAusrichtung::Rechts     ? Qt::AlignRight
                        : absatz.Ausrichtung == editor::TAusrichtung::Zentriert ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft);
        const QTextCharFormat erstesFormat =
            absatz.Laeufe.empty() ? QTextCharFormat() : FormatFuerQt(absatz.Laeufe.front().Format);
        if (erster) {
            cursor.setBlockFormat(bf);
            cursor.setBlockCharFormat(erstesFormat);
        } else {
            cursor.insertBlock(bf, erstesFormat);
        }
        erster = false;
        if (absatz.Aufzaehlung)
            cursor.createList(QTextListFormat::ListDisc);
        for (const auto& lauf : absatz.Laeufe)
            cursor.insertText(platform::cp1252ZuQString(lauf.Text), FormatFuerQt(lauf.Format));
    }
    cursor.endEditBlock();
}

} // namespace veltocam::texttools

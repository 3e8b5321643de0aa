/*
 * Brings the set-up page into a file of the chosen format, or draws its pages onto a printer or
 * PDF writer. ExportiereDruck parts the formats: page pictures go through a loop that writes one
 * file a page, the others are built whole in memory by dokumentDaten and saved in one step. The
 * PDF and the page pictures draw with ZeichneDruckSeite and so follow the page layout, while the
 * text and table formats work from the text's own lines. Errors travel up as strings, an empty one
 * meaning success.
 */
#include "print/page_export.h"

#include "drawing/preview/freeimage_writer.h"
#include "print/canvas/document_formats.h"
#include "print/canvas/page_picture.h"
#include "platform/codepage.h"
#include "platform/file_save.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextImageFormat>
#include <QRegularExpression>
#include <QUrl>

#include <cstdio>

namespace veltocam::print {

namespace {

// KopfzeileFormatiert works on Windows-1252 bytes, so the UTF-8 text is converted on the way in
// and the result on the way out.
QString kopfText(const TDruckInhalt& I, int Seite)
{
    TKopfWerte w = I.KopfWerte;
    w.Seite = Seite;
    return QString::fromStdString(
        platform::cp1252ZuUtf8(KopfzeileFormatiert(platform::utf8ZuCp1252(I.KopfText.toStdString()), I.KopfAktiv, w)));
}

// An empty text still gives one empty line, and a line end at the very end gives an empty last
// line.
QStringList textZeilen(const TDruckInhalt& I)
{
    QString t = I.Text;
    // The pair has to go first: with a lone \r replaced before it, "a\r\nb" would become three
    // lines instead of two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

std::string fehlerText(const std::error_code& e)
{
    return e.message();
}

// An empty return means the file was saved; callers test for just that.
std::string speichere(const std::string& Name, const QByteArray& Inhalt)
{
    const std::error_code e = platform::DateiSicherSpeichern(Name, std::string_view(Inhalt.constData(), Inhalt.size()));
    return e ? fehlerText(e) : std::string();
}

// A text that a table cell holds, in Windows-1252 (the formats of the spreadsheets are single-byte).
std::string zelle(const QString& Text)
{
    return platform::utf8ZuCp1252(Text.toStdString());
}

QByteArray htmlDokument(const TDruckInhalt& I, TZeichnungsRenderer& Renderer, const QByteArray& Format)
{
    QTextDocument dok;
    dok.setDefaultFont(I.TextSchrift);
    QTextCursor c(&dok);
    // The document runs on without pages, so the header stands once, formatted as for page 1.
    const QString kopf = kopfText(I, 1);
    if (!kopf.isEmpty()) {
        QTextCharFormat f;
        f.setFont(I.KopfSchrift);
        c.insertText(kopf, f);
        c.insertBlock();
    }
    if (I.Art == TDokArt::Text) {
        QTextCharFormat f;
        f.setFont(I.TextSchrift);
        c.insertText(I.Text, f);
    } else {
        // The printed part as a picture inside the document (screen resolution).
        const QImage bild = DruckBild(I, 96 / 25.4, 96 / 25.4, TDruckZiel::Datei, Renderer);
        // A picture that could not be rendered leaves a document with the header alone.
        if (!bild.isNull()) {
            QByteArray png;
            QBuffer puffer(&png);
            puffer.open(QIODevice::WriteOnly);
            bild.save(&puffer, "PNG");
            // The image's name is a data URL with the PNG itself. The HTML writer puts that name
            // into the tag, so the picture travels inside the file; the resource under the same
            // name lets the document find the image too.
            const QString name = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
            dok.addResource(QTextDocument::ImageResource, QUrl(name), bild);
            QTextImageFormat f;
            f.setName(name);
            f.setWidth(bild.width());
            f.setHeight(bild.height());
            c.insertImage(f);
        }
    }
    QByteArray daten;
    QBuffer puffer(&daten);
    QTextDocumentWriter schreiber(&puffer, Format);
    schreiber.write(&dok);
    return daten;
}

// The Excel worksheet: the lines, and for a picture its printed part below the header line, as
// far from the sheet's corner as it lies from the printable area's corner on the page.
std::string excelTabelle(const std::vector<std::string>& Zeilen, const TDruckInhalt& I, TZeichnungsRenderer& Renderer)
{
    if (I.Art == TDokArt::Text)
        return Biff4Tabelle(Zeilen);
    // Pixels per millimetre at 96 dpi: a part 50.8 mm wide becomes 192 pixels.
    constexpr double pxProMm = 96 / 25.4;
    const QImage bild = DruckBild(I, pxProMm, pxProMm, TDruckZiel::Datei, Renderer);
    if (bild.isNull())
        return Biff4Tabelle(Zeilen);
    const TDruckAusschnitt a = DruckAusschnitt(I.Seite, I.Dok, I.Winkel);
    TTabellenBild b;
    // b.Pixel only points into the buffer of bild, so bild has to stay alive and unchanged until
    // Biff4Tabelle has returned.
    b.Pixel = {bild.constBits(), bild.width(), bild.height(), static_cast<int>(bild.bytesPerLine())};
    // With a left margin of 10 mm and a part starting at 35.4 mm, the picture lies 25.4 mm or 96
    // pixels from the sheet's left edge.
    b.Links = qRound((a.Druck.Links - I.Seite.LeftMargin) * pxProMm);
    // The header line fills the first row, so the picture starts one row height lower.
    b.Oben = Biff4ZeilePx + qRound((a.Druck.Oben - I.Seite.TopMargin) * pxProMm);
    b.Breite = qRound(a.Druck.Breite * pxProMm);
    b.Hoehe = qRound(a.Druck.Hoehe * pxProMm);
    b.Rahmen = I.Rahmen;
    return Biff4Tabelle(Zeilen, &b);
}

// Escapes one line for RTF. The result is pure ASCII, so it does not depend on the code page named
// in the document's head.
QString rtfZeichen(const QString& Zeile)
{
    QString r;
    for (const QChar q : Zeile) {
        const ushort u = q.unicode();
        if (q == QLatin1Char('\\') || q == QLatin1Char('{') || q == QLatin1Char('}'))
            r += QLatin1Char('\\') + q;
        else if (u == '\t')
            r += QStringLiteral("\\tab ");
        else if (u < 128)
            r += q;
        else
            r += QStringLiteral("\\u%1?").arg(static_cast<short>(u));
    }
    return r;
}

// The lines a spreadsheet or table format holds: a text's lines, of a picture the header line.
QStringList tabellenZeilen(const TDruckInhalt& I)
{
    // A picture without a header still gives one empty line, so the table formats write one empty
    // record rather than none.
    return I.Art == TDokArt::Text ? textZeilen(I) : QStringList{kopfText(I, 1)};
}

// The text of a text document set on `Geraet` (none for a picture) and its number of pages.
int gesetzterText(const TDruckInhalt& I, QPaintDevice* Geraet, double PxProMm, std::unique_ptr<TTextSatz>& Satz)
{
    // A picture is one page and leaves Satz null, which ZeichneDruckSeite accepts.
    if (I.Art != TDokArt::Text)
        return 1;
    // The lines are broken with the font metrics of Geraet, so the pages must be drawn at the same
    // resolution, or the text would no longer fit its box.
    Satz = std::make_unique<TTextSatz>(I, Geraet, PxProMm, PxProMm);
    return std::max(1, Satz->Seiten());
}

// The PDF document at 300 dpi, the page as large as the paper; false when nothing could be drawn.
bool pdfDaten(const TDruckInhalt& I, TZeichnungsRenderer& Renderer, QByteArray& Daten)
{
    // The buffer is declared before the writer and so outlives it; DruckeSeiten ends the painting,
    // which completes the document in Daten.
    QBuffer puffer(&Daten);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&puffer);
    // Must equal the dpi handed to DruckeSeiten below, since that value turns millimetres into
    // device pixels: 210 mm are about 2480 pixels.
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("VELTOCAM"));
    // Width and length are passed as they are, and Portrait keeps them unswapped, so a landscape
    // page is simply wider than long. Without margins the origin is the paper's corner, as the
    // drawing code expects.
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(I.Seite.Width, I.Seite.Length), QPageSize::Millimeter),
                                  QPageLayout::Portrait, QMarginsF()));
    return DruckeSeiten(pdf, 300, I, TDruckZiel::Datei, Renderer);
}

// The HTML document as XHTML: every empty element closed.
QByteArray xhtmlDokument(const TDruckInhalt& I, TZeichnungsRenderer& Renderer)
{
    QString html = QString::fromUtf8(htmlDokument(I, Renderer, "HTML"));
    html.replace(QStringLiteral("<br>"), QStringLiteral("<br />"));
    // The last character before ">" must not be a slash, so closed tags are left alone: <img
    // src="x"> becomes <img src="x" />. Slashes inside the picture's base64 data do no harm.
    html.replace(QRegularExpression(QStringLiteral("<(meta|img)([^>]*[^/])>")), QStringLiteral("<\\1\\2 />"));
    return html.toUtf8();
}

// The plain text: the header line, then a text's lines.
QByteArray textDatei(const TDruckInhalt& I)
{
    QString t;
    const QString kopf = kopfText(I, 1);
    if (!kopf.isEmpty())
        t += kopf + QStringLiteral("\r\n");
    // For a picture the file holds the header line alone, or nothing when there is none.
    if (I.Art == TDokArt::Text)
        t += textZeilen(I).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return QByteArray::fromStdString(zelle(t));
}

// One line a record, the separator ";" between the blank-separated words of a line.
QByteArray csvDatei(const TDruckInhalt& I)
{
    std::string t;
    for (const QString& z : tabellenZeilen(I)) {
        // A run of blanks counts as one separator and blanks at the ends are dropped: "  X 1.5
        // 2" becomes X;1.5;2. An empty line stays an empty record, so the line order is kept.
        QStringList felder = z.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (QString& f : felder)
            if (f.contains(QLatin1Char(';')) || f.contains(QLatin1Char('"')))
                f = QLatin1Char('"') + f.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        t += zelle(felder.join(QLatin1Char(';'))) + "\r\n";
    }
    return QByteArray::fromStdString(t);
}

// SYLK: one cell a line, in the first column.
QByteArray sylkDatei(const TDruckInhalt& I)
{
    std::string t = "ID;PVELTOCAM\r\n";
    int zeile = 0;
    for (const QString& z : tabellenZeilen(I)) {
        ++zeile;
        QString wert = z;
        // The semicolon separates the fields of a record, so one in the text is doubled. A quote
        // would end the value and becomes an apostrophe: a;b"c is written as K"a;;b'c".
        wert.replace(QLatin1Char(';'), QStringLiteral(";;")).replace(QLatin1Char('"'), QLatin1Char('\''));
        t += "C;Y" + std::to_string(zeile) + ";X1;K\"" + zelle(wert) + "\"\r\n";
    }
    t += "E\r\n";
    return QByteArray::fromStdString(t);
}

// DIF: one vector, a tuple a line.
QByteArray difDatei(const TDruckInhalt& I)
{
    // The count in the TUPLES entry and the loop below use the same list, so the head agrees with
    // the number of records.
    const QStringList zeilen = tabellenZeilen(I);
    std::string t = "TABLE\r\n0,1\r\n\"VELTOCAM\"\r\nVECTORS\r\n0,1\r\n\"\"\r\nTUPLES\r\n0," +
                    std::to_string(zeilen.size()) + "\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n";
    for (const QString& z : zeilen) {
        QString wert = z;
        // Quotes delimit the value, so those in the text are doubled.
        wert.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        t += "-1,0\r\nBOT\r\n1,0\r\n\"" + zelle(wert) + "\"\r\n";
    }
    t += "-1,0\r\nEOD\r\n";
    return QByteArray::fromStdString(t);
}

// The worksheets: Excel with a picture's printed part, Lotus 1-2-3 and Quattro Pro with the
// lines only.
QByteArray tabellenDatei(TExportArt Art, const TDruckInhalt& I, TZeichnungsRenderer& Renderer)
{
    std::vector<std::string> tabelle;
    for (const QString& z : tabellenZeilen(I))
        tabelle.push_back(zelle(z));
    if (Art == TExportArt::Excel)
        return QByteArray::fromStdString(excelTabelle(tabelle, I, Renderer));
    // What is neither Excel nor Lotus is written as Quattro Pro; dokumentDaten passes just these
    // three. The bytes are copied by length, so zeros inside the binary sheet survive.
    return QByteArray::fromStdString(LotusTabelle(tabelle, Art == TExportArt::Lotus ? LotusVersion : QuattroVersion));
}

// The bytes of a format written as one file; false when the PDF could not be drawn.
bool dokumentDaten(TExportArt Art, const TDruckInhalt& I, TZeichnungsRenderer& Renderer, QByteArray& Daten)
{
    // Only the PDF branch can report failure; the others fill Daten and end in the common true.
    switch (Art) {
    case TExportArt::Pdf:
        return pdfDaten(I, Renderer, Daten);
    case TExportArt::Html:
        Daten = htmlDokument(I, Renderer, "HTML");
        break;
    case TExportArt::Xhtml:
        Daten = xhtmlDokument(I, Renderer);
        break;
    case TExportArt::Text:
        Daten = textDatei(I);
        break;
    case TExportArt::Csv:
        Daten = csvDatei(I);
        break;
    case TExportArt::Rtf:
    case TExportArt::Doc:
        Daten = QByteArray::fromStdString(RtfText(I));
        break;
    case TExportArt::Sylk:
        Daten = sylkDatei(I);
        break;
    case TExportArt::Dif:
        Daten = difDatei(I);
        break;
    case TExportArt::Excel:
    case TExportArt::Lotus:
    case TExportArt::QuattroPro:
        Daten = tabellenDatei(Art, I, Renderer);
        break;
    case TExportArt::Bmp:
    case TExportArt::Jpeg:
    case TExportArt::Emf:
    case TExportArt::Wmf:
    case TExportArt::Keine:
        break; // one file a page, or no format
    }
    return true;
}

// A page picture format has to be listed here: dokumentDaten leaves Daten empty for it, and
// ExportiereDruck would otherwise save an empty file.
bool istSeitenBildFormat(TExportArt Art)
{
    return Art == TExportArt::Bmp || Art == TExportArt::Jpeg || Art == TExportArt::Emf || Art == TExportArt::Wmf;
}

// Page `Seite` drawn onto a white copy of `Leer`.
QImage seitenBild(const QImage& Leer, double PxProMm, const TDruckInhalt& I, const TTextSatz* Satz, int Seite,
                  TZeichnungsRenderer& Renderer)
{
    // The copy keeps the dots per metre of Leer, on which the font sizes depend. The pixels of
    // Leer itself are never set, so the white fill is needed on every page.
    QImage bild = Leer;
    bild.fill(Qt::white);
    {
        // The inner block ends the painter before the image is handed on.
        QPainter p(&bild);
        ZeichneDruckSeite(p, PxProMm, PxProMm, I, Satz, Seite, TDruckZiel::Datei, Renderer);
    }
    return bild;
}

// Writes one page picture in the format Art; empty on success, else why.
std::string schreibeSeitenBild(TExportArt Art, const std::string& Name, const QImage& Bild, const TDruckInhalt& I)
{
    if (Art == TExportArt::Bmp || Art == TExportArt::Jpeg) {
        std::string fehler;
        const drawing::preview::TBildPixel pixel{Bild.constBits(), Bild.width(), Bild.height(),
                                                 static_cast<int>(Bild.bytesPerLine())};
        // A failure without a message gets a stand-by text, because the caller knows a failure
        // only by a non-empty string.
        if (drawing::preview::SchreibeBildDatei(Name, pixel, 0, fehler) !=
                drawing::preview::TBildSchreibErgebnis::Gesichert &&
            fehler.empty())
            fehler = "FreeImage";
        return fehler;
    }
    const TSeitenPixel pixel{Bild.constBits(), Bild.width(), Bild.height(), static_cast<int>(Bild.bytesPerLine())};
    // The EMF is given the page size in millimetres, the WMF the screen resolution.
    const std::string bytes = Art == TExportArt::Emf ? EmfBild(pixel, I.Seite.Width, I.Seite.Length)
                                                     : WmfBild(pixel, qRound(I.BildschirmDpi));
    return bytes.empty() ? std::string("WMF") : speichere(Name, QByteArray::fromStdString(bytes));
}

// One picture per page at screen resolution; a failed page ends the export.
TExportErgebnis exportiereSeitenBilder(TExportArt Art, const std::string& Name, const TDruckInhalt& I,
                                       TZeichnungsRenderer& Renderer)
{
    TExportErgebnis e;
    const double pxProMm = I.BildschirmDpi / 25.4;
    // At 96 dpi an A4 page gives 794 x 1123 pixels. The dots per metre set below (3780) make fonts
    // in points come out at the same scale as the millimetres.
    QImage leer(QSize(qRound(I.Seite.Width * pxProMm), qRound(I.Seite.Length * pxProMm)), QImage::Format_RGB32);
    leer.setDotsPerMeterX(qRound(pxProMm * 1000));
    leer.setDotsPerMeterY(qRound(pxProMm * 1000));
    std::unique_ptr<TTextSatz> satz;
    const int n = gesetzterText(I, &leer, pxProMm, satz);
    for (int s = 1; s <= n; ++s) {
        const QImage bild = seitenBild(leer, pxProMm, I, satz.get(), s, Renderer);
        const std::string fehler = schreibeSeitenBild(Art, ExportSeitenName(Name, s), bild, I);
        if (!fehler.empty()) {
            // The pages before the failed one are already on disk. If page 3 fails, Seitenzahl is
            // 2 and Geschrieben stays false.
            e.Fehler = fehler;
            e.Seitenzahl = s - 1;
            return e;
        }
    }
    e.Geschrieben = true;
    e.Seitenzahl = n;
    return e;
}

} // namespace

std::string RtfText(const TDruckInhalt& I)
{
    // Both names go in with one arg call, so a "%" sequence in a font name is not taken for a
    // placeholder.
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern %1;}{\\f1\\fswiss %2;}}\r\n")
                    .arg(rtfZeichen(I.TextSchrift.family()), rtfZeichen(I.KopfSchrift.family()));
    const QString kopf = kopfText(I, 1);
    if (!kopf.isEmpty())
        r += QStringLiteral("{\\f1\\fs%1 %2\\par}\r\n").arg(qRound(I.KopfSchrift.pointSizeF() * 2)).arg(rtfZeichen(kopf));
    r += QStringLiteral("{\\f0\\fs%1 ").arg(qRound(I.TextSchrift.pointSizeF() * 2));
    for (const QString& z : textZeilen(I))
        r += rtfZeichen(z) + QStringLiteral("\\par\r\n");
    // The first brace closes the text group opened above, the second the whole document.
    r += QStringLiteral("}}\r\n");
    return r.toStdString();
}

bool DruckeSeiten(QPagedPaintDevice& Geraet, double Dpi, const TDruckInhalt& I, TDruckZiel Ziel,
                  TZeichnungsRenderer& Renderer, int* Seiten)
{
    QPainter p;
    // Starting the painter opens the first page, which is why the page layout must be set before
    // and newPage is called only from page 2 on.
    if (!p.begin(&Geraet))
        return false;
    const double pxProMm = Dpi / 25.4;
    std::unique_ptr<TTextSatz> satz;
    const int n = gesetzterText(I, &Geraet, pxProMm, satz);
    for (int s = 1; s <= n; ++s) {
        if (s > 1)
            Geraet.newPage();
        ZeichneDruckSeite(p, pxProMm, pxProMm, I, satz.get(), s, Ziel, Renderer);
    }
    // The count is reported only once painting has begun; after a failed start *Seiten keeps its
    // old value.
    if (Seiten)
        *Seiten = n;
    return p.end();
}

TExportErgebnis ExportiereDruck(TExportArt Art, const std::string& Name, const TDruckInhalt& I,
                                TZeichnungsRenderer& Renderer)
{
    TExportErgebnis e;
    if (Art == TExportArt::Keine) {
        // Without a format the message is what GrossEndung makes of the name, and no file is
        // touched.
        e.Fehler = GrossEndung(Name);
        return e;
    }
    if (istSeitenBildFormat(Art))
        return exportiereSeitenBilder(Art, Name, I, Renderer);
    QByteArray daten;
    if (!dokumentDaten(Art, I, Renderer, daten)) {
        // False comes from the PDF branch alone, so the message can name it.
        e.Fehler = "PDF";
        return e;
    }
    e.Fehler = speichere(Name, daten);
    e.Geschrieben = e.Fehler.empty();
    return e;
}

} // namespace veltocam::print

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

QString kopfText(const TDruckInhalt& I, int Seite)
{
    TKopfWerte w = I.KopfWerte;
    w.Seite = Seite;
    return QString::fromStdString(
        platform::cp1252ZuUtf8(KopfzeileFormatiert(platform::utf8ZuCp1252(I.KopfText.toStdString()), I.KopfAktiv, w)));
}

QStringList textZeilen(const TDruckInhalt& I)
{
    QString t = I.Text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

std::string fehlerText(const std::error_code& e)
{
    return e.message();
}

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
        if (!bild.isNull()) {
            QByteArray png;
            QBuffer puffer(&png);
            puffer.open(QIODevice::WriteOnly);
            bild.save(&puffer, "PNG");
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
    constexpr double pxProMm = 96 / 25.4;
    const QImage bild = DruckBild(I, pxProMm, pxProMm, TDruckZiel::Datei, Renderer);
    if (bild.isNull())
        return Biff4Tabelle(Zeilen);
    const TDruckAusschnitt a = DruckAusschnitt(I.Seite, I.Dok, I.Winkel);
    TTabellenBild b;
    b.Pixel = {bild.constBits(), bild.width(), bild.height(), static_cast<int>(bild.bytesPerLine())};
    b.Links = qRound((a.Druck.Links - I.Seite.LeftMargin) * pxProMm);
    b.Oben = Biff4ZeilePx + qRound((a.Druck.Oben - I.Seite.TopMargin) * pxProMm);
    b.Breite = qRound(a.Druck.Breite * pxProMm);
    b.Hoehe = qRound(a.Druck.Hoehe * pxProMm);
    b.Rahmen = I.Rahmen;
    return Biff4Tabelle(Zeilen, &b);
}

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

} // namespace

std::string RtfText(const TDruckInhalt& I)
{
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern %1;}{\\f1\\fswiss %2;}}\r\n")
                    .arg(rtfZeichen(I.TextSchrift.family()), rtfZeichen(I.KopfSchrift.family()));
    const QString kopf = kopfText(I, 1);
    if (!kopf.isEmpty())
        r += QStringLiteral("{\\f1\\fs%1 %2\\par}\r\n").arg(qRound(I.KopfSchrift.pointSizeF() * 2)).arg(rtfZeichen(kopf));
    r += QStringLiteral("{\\f0\\fs%1 ").arg(qRound(I.TextSchrift.pointSizeF() * 2));
    for (const QString& z : textZeilen(I))
        r += rtfZeichen(z) + QStringLiteral("\\par\r\n");
    r += QStringLiteral("}}\r\n");
    return r.toStdString();
}

bool DruckeSeiten(QPagedPaintDevice& Geraet, double Dpi, const TDruckInhalt& I, TDruckZiel Ziel,
                  TZeichnungsRenderer& Renderer, int* Seiten)
{
    QPainter p;
    if (!p.begin(&Geraet))
        return false;
    const double pxProMm = Dpi / 25.4;
    std::unique_ptr<TTextSatz> satz;
    int n = 1;
    if (I.Art == TDokArt::Text) {
        satz = std::make_unique<TTextSatz>(I, &Geraet, pxProMm, pxProMm);
        n = std::max(1, satz->Seiten());
    }
    for (int s = 1; s <= n; ++s) {
        if (s > 1)
            Geraet.newPage();
        ZeichneDruckSeite(p, pxProMm, pxProMm, I, satz.get(), s, Ziel, Renderer);
    }
    if (Seiten)
        *Seiten = n;
    return p.end();
}

TExportErgebnis ExportiereDruck(TExportArt Art, const std::string& Name, const TDruckInhalt& I,
                                TZeichnungsRenderer& Renderer)
{
    TExportErgebnis e;
    const bool nurText = I.Art == TDokArt::Text;
    QByteArray daten;
    switch (Art) {
    case TExportArt::Pdf: {
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&puffer);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("VELTOCAM"));
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(I.Seite.Width, I.Seite.Length), QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF()));
        if (!DruckeSeiten(pdf, 300, I, TDruckZiel::Datei, Renderer)) {
            e.Fehler = "PDF";
            return e;
        }
        break;
    }
    case TExportArt::Html:
        daten = htmlDokument(I, Renderer, "HTML");
        break;
    case TExportArt::Xhtml: {
        // The same document as XHTML: every empty element closed.
        QString html = QString::fromUtf8(htmlDokument(I, Renderer, "HTML"));
        html.replace(QStringLiteral("<br>"), QStringLiteral("<br />"));
        html.replace(QRegularExpression(QStringLiteral("<(meta|img)([^>]*[^/])>")), QStringLiteral("<\\1\\2 />"));
        daten = html.toUtf8();
        break;
    }
    case TExportArt::Text: {
        QString t;
        const QString kopf = kopfText(I, 1);
        if (!kopf.isEmpty())
            t += kopf + QStringLiteral("\r\n");
        if (nurText)
            t += textZeilen(I).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        daten = QByteArray::fromStdString(zelle(t));
        break;
    }
    case TExportArt::Csv: {
        // One line a record, the separator ";" between the blank-separated words of a line.
        std::string t;
        for (const QString& z : nurText ? textZeilen(I) : QStringList{kopfText(I, 1)}) {
            QStringList felder = z.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            for (QString& f : felder)
                if (f.contains(QLatin1Char(';')) || f.contains(QLatin1Char('"')))
                    f = QLatin1Char('"') + f.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            t += zelle(felder.join(QLatin1Char(';'))) + "\r\n";
        }
        daten = QByteArray::fromStdString(t);
        break;
    }
    case TExportArt::Rtf:
    case TExportArt::Doc:
        daten = QByteArray::fromStdString(RtfText(I));
        break;
    case TExportArt::Sylk: {
        std::string t = "ID;PVELTOCAM\r\n";
        int zeile = 0;
        for (const QString& z : nurText ? textZeilen(I) : QStringList{kopfText(I, 1)}) {
            ++zeile;
            QString wert = z;
            wert.replace(QLatin1Char(';'), QStringLiteral(";;")).replace(QLatin1Char('"'), QLatin1Char('\''));
            t += "C;Y" + std::to_string(zeile) + ";X1;K\"" + zelle(wert) + "\"\r\n";
        }
        t += "E\r\n";
        daten = QByteArray::fromStdString(t);
        break;
    }
    case TExportArt::Dif: {
        const QStringList zeilen = nurText ? textZeilen(I) : QStringList{kopfText(I, 1)};
        std::string t = "TABLE\r\n0,1\r\n\"VELTOCAM\"\r\nVECTORS\r\n0,1\r\n\"\"\r\nTUPLES\r\n0," +
                        std::to_string(zeilen.size()) + "\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n";
        for (const QString& z : zeilen) {
            QString wert = z;
            wert.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            t += "-1,0\r\nBOT\r\n1,0\r\n\"" + zelle(wert) + "\"\r\n";
        }
        t += "-1,0\r\nEOD\r\n";
        daten = QByteArray::fromStdString(t);
        break;
    }
    case TExportArt::Excel:
    case TExportArt::Lotus:
    case TExportArt::QuattroPro: {
        std::vector<std::string> tabelle;
        for (const QString& z : nurText ? textZeilen(I) : QStringList{kopfText(I, 1)})
            tabelle.push_back(zelle(z));
        if (Art == TExportArt::Excel)
            daten = QByteArray::fromStdString(excelTabelle(tabelle, I, Renderer));
        else
            daten = QByteArray::fromStdString(
                LotusTabelle(tabelle, Art == TExportArt::Lotus ? LotusVersion : QuattroVersion));
        break;
    }
    case TExportArt::Bmp:
    case TExportArt::Jpeg:
    case TExportArt::Emf:
    case TExportArt::Wmf: {
        // One picture per page at screen resolution.
        const double pxProMm = I.BildschirmDpi / 25.4;
        const QSize groesse(qRound(I.Seite.Width * pxProMm), qRound(I.Seite.Length * pxProMm));
        QImage probe(groesse, QImage::Format_RGB32);
        probe.setDotsPerMeterX(qRound(pxProMm * 1000));
        probe.setDotsPerMeterY(qRound(pxProMm * 1000));
        std::unique_ptr<TTextSatz> satz;
        int n = 1;
        if (nurText) {
            satz = std::make_unique<TTextSatz>(I, &probe, pxProMm, pxProMm);
            n = std::max(1, satz->Seiten());
        }
        for (int s = 1; s <= n; ++s) {
            QImage seite = probe;
            seite.fill(Qt::white);
            {
                QPainter p(&seite);
                ZeichneDruckSeite(p, pxProMm, pxProMm, I, satz.get(), s, TDruckZiel::Datei, Renderer);
            }
            const std::string seitenName = ExportSeitenName(Name, s);
            std::string fehler;
            if (Art == TExportArt::Bmp || Art == TExportArt::Jpeg) {
                drawing::preview::TBildPixel pixel{seite.constBits(), seite.width(), seite.height(),
                                                   static_cast<int>(seite.bytesPerLine())};
                if (drawing::preview::SchreibeBildDatei(seitenName, pixel, 0, fehler) !=
                    drawing::preview::TBildSchreibErgebnis::Gesichert && fehler.empty())
                    fehler = "FreeImage";
            } else {
                const TSeitenPixel pixel{seite.constBits(), seite.width(), seite.height(),
                                         static_cast<int>(seite.bytesPerLine())};
                const std::string bytes = Art == TExportArt::Emf ? EmfBild(pixel, I.Seite.Width, I.Seite.Length)
                                                                 : WmfBild(pixel, qRound(I.BildschirmDpi));
                fehler = bytes.empty() ? std::string("WMF") : speichere(seitenName, QByteArray::fromStdString(bytes));
            }
            if (!fehler.empty()) {
                e.Fehler = fehler;
                e.Seitenzahl = s - 1;
                return e;
            }
        }
        e.Geschrieben = true;
        e.Seitenzahl = n;
        return e;
    }
    case TExportArt::Keine:
        e.Fehler = GrossEndung(Name);
        return e;
    }
    e.Fehler = speichere(Name, daten);
    e.Geschrieben = e.Fehler.empty();
    return e;
}

} // namespace veltocam::print

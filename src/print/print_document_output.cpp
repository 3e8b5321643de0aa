#include "print/print_document_output.h"

#include "drawing/preview/picture_factory.h"
#include "platform/codepage.h"
#include "shell/settings_files.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QSysInfo>

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace veltocam::print {

namespace {

std::string nachCp1252(const QString& s)
{
    return platform::utf8ZuCp1252(s.toStdString());
}

} // namespace

QFont SchriftAus(const TDruckSchrift& S)
{
    QFont f(QString::fromStdString(S.Name), std::max(1, S.Size));
    f.setBold(S.Bold);
    f.setItalic(S.Italic);
    f.setUnderline(S.Underline);
    f.setStrikeOut(S.StrikeOut);
    return f;
}

void MissKopfzeile(TDruckDokument& D)
{
    D.KopfZeileMm = SchriftZeileMm(SchriftAus(D.KopfSchrift));
}

TKopfWerte KopfWerteJetzt(const std::string& Titel)
{
    TKopfWerte w;
    const QString titel = QString::fromStdString(Titel);
    const QDateTime jetzt = QDateTime::currentDateTime();
    w.Datum = jetzt.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    w.Uhrzeit = jetzt.toString(QStringLiteral("hh:mm:ss")).toStdString();
    w.Datei = nachCp1252(QFileInfo(titel).fileName());
    w.Pfad = nachCp1252(titel);
    w.Firma = shell::Einstellungen().Firmenname;
    // The logged-on user as the user database names the account; $USER where it has none.
    if (const passwd* konto = ::getpwuid(::getuid()); konto && konto->pw_name) {
        w.Benutzer = nachCp1252(QString::fromLocal8Bit(konto->pw_name));
    } else {
        const char* benutzer = std::getenv("USER");
        w.Benutzer = benutzer ? nachCp1252(QString::fromLocal8Bit(benutzer)) : std::string();
    }
    w.Rechner = nachCp1252(QSysInfo::machineHostName());
    return w;
}

QImage LadeHintergrundbild(const std::string& Datei)
{
    const QString name = QString::fromStdString(Datei);
    if (name.isEmpty() || !QFileInfo::exists(name))
        return {};
    drawing::preview::RegistriereBildFormate();
    auto grafik = drawing::preview::LadeGrafik(Datei);
    if (!grafik || grafik->GetEmpty() || grafik->GetWidth() <= 0 || grafik->GetHeight() <= 0)
        return {};
    QImage bild(grafik->GetWidth(), grafik->GetHeight(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    grafik->Draw(p, bild.rect());
    p.end();
    return bild;
}

TDruckInhalt DruckInhalt(const TDruckDokument& D, const TKopfWerte& Werte, double BildschirmDpi,
                         const QImage& Hintergrund)
{
    static const Qt::Alignment ausrichtungen[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    TDruckInhalt i;
    i.Art = D.Art;
    i.Seite = D.Seite;
    i.Dok = D.Dok;
    i.Kopf = D.Kopf;
    i.Text = QString::fromStdString(D.Text);
    i.TextSchrift = SchriftAus(D.TextSchrift);
    i.TextAusrichtung = ausrichtungen[std::clamp(D.TextAusrichtung, 0, 2)];
    i.LaufweiteMm = D.Laufweite / 10.0;
    i.LaufhoeheMm = D.Laufhoehe / 10.0;
    i.KopfAktiv = D.KopfAktiv;
    i.KopfText = QString::fromStdString(D.KopfText);
    i.KopfWerte = Werte;
    i.KopfSchrift = SchriftAus(D.KopfSchrift);
    i.KopfAusrichtung = ausrichtungen[std::clamp(D.KopfAusrichtung, 0, 2)];
    i.Bild = D.Bild;
    i.BildBreite = D.BildBreite;
    i.BildHoehe = D.BildHoehe;
    i.Winkel = D.Winkel;
    i.Qualitaet = D.Qualitaet;
    i.BildschirmDpi = BildschirmDpi;
    i.Rahmen = D.Rahmen;
    i.Hintergrund = Hintergrund;
    i.HintergrundAktiv = D.HintergrundAktiv;
    return i;
}

void RichteDruckerEin(QPrinter& Drucker, const TDruckDokument& D)
{
    Drucker.setFullPage(true);
    const double kurz = std::min(D.Seite.Width, D.Seite.Length);
    const double lang = std::max(D.Seite.Width, D.Seite.Length);
    QPageSize groesse(QSizeF(kurz, lang), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    Drucker.setPageLayout(QPageLayout(groesse,
                                      D.Seite.Width > D.Seite.Length ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(), QPageLayout::Millimeter));
    Drucker.setCopyCount(D.Kopien);
    Drucker.setCollateCopies(D.Sortieren);
    Drucker.setDocName(QFileInfo(QString::fromStdString(D.Titel)).fileName());
    Drucker.setCreator(QStringLiteral("VELTOCAM"));
}

namespace {

double bildschirmDpiJetzt()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() : 96;
}

} // namespace

bool DruckeDokument(QPrinter& Drucker, const TDruckDokument& D, TZeichnungsRenderer& Renderer)
{
    const TDruckInhalt i = DruckInhalt(D, KopfWerteJetzt(D.Titel), bildschirmDpiJetzt(), LadeHintergrundbild(D.Hintergrundbild));
    return DruckeSeiten(Drucker, Drucker.resolution(), i, TDruckZiel::Drucker, Renderer);
}

bool DruckeDokumentAlsPdf(const QString& Datei, const TDruckDokument& D, TZeichnungsRenderer& Renderer)
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(Datei);
    RichteDruckerEin(drucker, D);
    return DruckeDokument(drucker, D, Renderer);
}

TExportErgebnis ExportiereDokument(const TDruckDokument& D, TExportArt Art, const std::string& Name,
                                   TZeichnungsRenderer& Renderer)
{
    const TDruckInhalt i = DruckInhalt(D, KopfWerteJetzt(D.Titel), bildschirmDpiJetzt(), LadeHintergrundbild(D.Hintergrundbild));
    return ExportiereDruck(Art, Name, i, Renderer);
}

} // namespace veltocam::print

/*
 * Builds, trims, loads and saves the error protocol as a plain list of lines, without any window.
 * An entry is put on top of a list that the caller owns, and the caller then passes the whole list
 * on for writing. Reading undoes what writing adds, so a saved list comes back with the same
 * number of lines.
 */
#include "shell/error_protocol.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/file_save.h"
#include "platform/qt_text.h"

namespace veltocam::shell {

bool FehlerMeldungUnterdrueckt(const QString& wo, const QString& was)
{
    return wo.contains(QString::fromLatin1(ProtokollKlassenName) + QStringLiteral("ComboBoxVT"))
           || was.toUpper().contains(QStringLiteral("WIN32-API-FUN"));
}

QString ProtokollZeit(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("dd.MM.yyyy  HH:mm:ss"));
}

void ProtokollEintragEinfuegen(QStringList& zeilen, const QDateTime& zeit, const QString& wo,
                               const QString& was, const ProtokollBeschriftung& b)
{
    auto eineZeile = [](QString text) {
        text.replace(QChar('\n'), QChar(' '));
        text.replace(QChar('\r'), QChar(' '));
        return text;
    };
    // Each insert goes to index 0, so the lines are added from last to first and end up as time,
    // place, message, blank.
    zeilen.insert(0, QStringLiteral(" "));
    zeilen.insert(0, b.Was + eineZeile(was));
    zeilen.insert(0, b.Wo + eineZeile(wo));
    zeilen.insert(0, b.Wann + ProtokollZeit(zeit));
    // With 2000 lines an entry makes 2004, and the oldest four go.
    while (zeilen.size() > ProtokollMaxZeilen)
        zeilen.removeLast();
}

QStringList ProtokollDateiLesen(const QString& datei)
{
    QStringList zeilen;
    if (!QFileInfo::exists(datei))
        return zeilen;
    QFile file(datei);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + datei.toStdString());
    QByteArray bytes = file.readAll();
    QString text = platform::cp1252BytesZuQString(bytes);
    // CR LF must be replaced first; otherwise the next step would turn each pair into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    zeilen = text.split(QChar('\n'));
    // The final CR LF leaves one empty piece after the split. The separator lines hold a blank, so
    // they are not mistaken for it.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

void ProtokollDateiSchreiben(const QString& datei, const QStringList& zeilen)
{
    std::string bytes;
    for (const QString& zeile : zeilen) {
        bytes += platform::qStringZuCp1252(zeile);
        bytes += "\r\n";
    }
    if (const std::error_code fehler = platform::DateiSicherSpeichern(datei.toStdString(), bytes))
        throw std::runtime_error("cannot write " + datei.toStdString() + ": " + fehler.message());
}

} // namespace veltocam::shell

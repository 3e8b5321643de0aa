/*
 * Turns link descriptions into freedesktop .desktop files and back, builds system texts from
 * QSysInfo and rotates a painter. Reading collects the keys of the entry group, then splits Exec
 * into a target and re-quoted arguments. Writing quotes the target but takes the arguments as they
 * stand, so what was read can be written back. The functions share no state.
 */
#include "shell/system_utilities.h"

#include "platform/file_save.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSysInfo>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace veltocam::shell {

namespace detail {

// Splits an Exec line into its words (double quotes and backslash escapes as the desktop
// entry format has them); field codes such as %f and %U are left out.
QStringList execWoerter(const QString& exec)
{
    // A quote opens a word even when nothing follows, so "" yields an empty word, and quoted and
    // bare pieces that touch join: a"b c"d becomes ab cd. Outside quotes a backslash is an
    // ordinary character.
    QStringList woerter;
    QString wort;
    bool inWort = false;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inAnfuehrung) {
            if (c == '\\' && i + 1 < exec.size()) {
                wort += exec[++i];
            } else if (c == '"') {
                inAnfuehrung = false;
            } else {
                wort += c;
            }
        } else if (c == '"') {
            inAnfuehrung = inWort = true;
        } else if (c.isSpace()) {
            if (inWort)
                woerter << wort;
            wort.clear();
            inWort = false;
        } else {
            wort += c;
            inWort = true;
        }
    }
    // The last word has no space behind it to end it.
    if (inWort)
        woerter << wort;
    QStringList ohneCodes;
    for (const QString& w : woerter) {
        if (!(w.size() == 2 && w[0] == '%'))
            ohneCodes << QString(w).replace("%%", "%");
    }
    return ohneCodes;
}

// Counterpart of execWoerter for one word: a b$ becomes "a b\$", while 50% becomes 50%% without
// quotes. An empty word must be quoted or it would vanish from the line.
QString execQuote(const QString& wort)
{
    static const QString besondere = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool noetig = wort.isEmpty();
    for (QChar c : wort)
        noetig = noetig || besondere.contains(c);
    QString out = wort;
    out.replace("%", "%%");
    if (!noetig)
        return out;
    QString escaped;
    for (QChar c : out) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return '"' + escaped + '"';
}

// A line break in a value would end its line and let the rest be read as another key.
std::string desktopText(const QString& text)
{
    QString t = text;
    t.replace('\n', ' ').replace('\r', ' ');
    return t.toStdString();
}

} // namespace detail

QString WindowsVersionText()
{
    const QString name = QSysInfo::prettyProductName();
    return name.isEmpty() ? QStringLiteral("Linux") : name;
}

QString BitVersionText()
{
    return QSysInfo::currentCpuArchitecture().contains("64") ? QStringLiteral("64 Bit") : QStringLiteral("32 Bit");
}

QString WindowsVersionNummerText()
{
    return "  Ver. " + QSysInfo::kernelVersion() + "  " + QSysInfo::productVersion() + "  " + BitVersionText();
}

QString GetSpezialOrdner(QStandardPaths::StandardLocation ort)
{
    return QStandardPaths::writableLocation(ort);
}

bool LeseVerknuepfung(TVerknuepfungInfo& info)
{
    QFile datei(info.LinkDateiName);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    // the keys of the group [Desktop Entry]; localised keys ("Name[de]") are not taken
    QHash<QString, QString> werte;
    bool inEintrag = false;
    // A later group header ends the collecting, so an Exec of another group cannot replace the
    // entry's own. A repeated key keeps its last value.
    for (const QByteArray& rohZeile : datei.readAll().split('\n')) {
        const QString zeile = QString::fromUtf8(rohZeile).trimmed();
        if (zeile.startsWith('[')) {
            inEintrag = zeile == QLatin1String("[Desktop Entry]");
            continue;
        }
        const auto gleich = zeile.indexOf('=');
        if (inEintrag && gleich > 0 && !zeile.startsWith('#'))
            werte.insert(zeile.left(gleich).trimmed(), zeile.mid(gleich + 1).trimmed());
    }
    // Without Exec the word list is empty, value(0) gives an empty target and the result is false,
    // though the other fields have been overwritten by then.
    const QStringList woerter = detail::execWoerter(werte.value("Exec"));
    info.ZielPfad = woerter.value(0);
    QStringList rest;
    // Splitting removed quotes and turned %% into %; quoting each word again keeps the argument
    // borders in the joined text.
    for (qsizetype i = 1; i < woerter.size(); ++i)
        rest << detail::execQuote(woerter[i]);
    info.Argumente = rest.join(' ');
    info.ArbeitsOrdner = werte.value("Path");
    info.Beschreibung = werte.value("Comment");
    info.Name = werte.value("Name");
    info.IconDatei = werte.value("Icon");
    info.IconIndex = 0;
    return !info.ZielPfad.isEmpty();
}

bool SchreibeVerknuepfung(const TVerknuepfungInfo& info)
{
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + detail::desktopText(info.Name.isEmpty() ? info.ZielPfad : info.Name) + "\n";
    if (!info.Beschreibung.isEmpty())
        text += "Comment=" + detail::desktopText(info.Beschreibung) + "\n";
    // Only the target is quoted here. Argumente must already be in quoted form, since quoting it
    // whole would make a single argument of it.
    QString exec = detail::execQuote(info.ZielPfad);
    if (!info.Argumente.isEmpty())
        exec += ' ' + QString(info.Argumente).replace('\n', ' ');
    text += "Exec=" + exec.toStdString() + "\n";
    if (!info.ArbeitsOrdner.isEmpty())
        text += "Path=" + detail::desktopText(info.ArbeitsOrdner) + "\n";
    if (!info.IconDatei.isEmpty())
        text += "Icon=" + detail::desktopText(info.IconDatei) + "\n";
    text += "Terminal=false\n";
    if (platform::DateiSicherSpeichern(info.LinkDateiName.toStdString(), text))
        return false;
    // Adds the owner's execute bit to the permissions the saved file has.
    QFile::setPermissions(info.LinkDateiName, QFile::permissions(info.LinkDateiName) | QFileDevice::ExeOwner);
    return true;
}

void SetzeDrehung(QPainter& painter, int breite, int hoehe, double winkel)
{
    if (winkel == 0)
        return;
    const double bogen = winkel * std::numbers::pi / 180.0;
    const double c = std::cos(bogen);
    const double s = std::sin(bogen);
    double dx = 0;
    double dy = 0;
    if (winkel == 90) {
        dx = breite;
    } else if (winkel == 180) {
        dx = breite;
        dy = hoehe;
    } else if (winkel == 270) {
        dy = hoehe;
    }
    // Replaces the painter's earlier world transform. At 90 a point (x, y) lands at (breite - y,
    // x), so text starts at the top right and runs down; at 270 it lands at (y, hoehe - x) and
    // runs up from the bottom left.
    painter.setWorldTransform(QTransform(c, s, -s, c, dx, dy));
}

} // namespace veltocam::shell

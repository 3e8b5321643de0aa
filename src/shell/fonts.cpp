#include "shell/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdlib>
#include <system_error>

static void veltocamSchriftResourcenInit()
{
#ifdef VELTOCAM_SCHRIFT_RESOURCEN // the program carries fonts once resources/fonts/ holds one
    Q_INIT_RESOURCE(veltocam_fonts);
#endif
}

namespace veltocam::shell {

namespace detail {

QString& schriftQuelle()
{
    static QString quelle = ":/fonts/";
    return quelle;
}

bool& schriftGeschrieben()
{
    static bool geschrieben = false;
    return geschrieben;
}

} // namespace detail

void SetzeSchriftQuelle(const QString& ordnerOderPrefix)
{
    detail::schriftQuelle() = ordnerOderPrefix.endsWith('/') ? ordnerOderPrefix : ordnerOderPrefix + '/';
}

std::filesystem::path SchriftOrdner()
{
    std::filesystem::path basis;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        basis = xdg;
    else
        basis = std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString()) / ".local/share";
    return basis / "fonts" / "VELTOCAM" / "";
}

bool InstalliereSchrift(const QString& name, const std::filesystem::path& ordner)
{
    veltocamSchriftResourcenInit();
    const auto ziel = ordner / (name.toStdString() + ".TTF");
    std::error_code fehler;
    if (!std::filesystem::exists(ziel, fehler)) {
        QFile quelle(detail::schriftQuelle() + name + ".TTF");
        if (!quelle.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = quelle.readAll();
        if (bytes.isEmpty())
            return false;
        QSaveFile datei(QString::fromStdString(ziel.string()));
        if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit())
            return false;
        detail::schriftGeschrieben() = true;
    }
    return QFontDatabase::addApplicationFont(QString::fromStdString(ziel.string())) >= 0;
}

void InstalliereSchriften()
{
    try {
        const auto ordner = SchriftOrdner();
        std::error_code fehler;
        std::filesystem::create_directories(ordner, fehler);
        if (fehler)
            return;
        detail::schriftGeschrieben() = false;
        int n = QFontDatabase::families().contains("Tamo-SingleLineSmall") ? 2 : 1;
        while (InstalliereSchrift("FONT" + QString::number(n), ordner))
            ++n;
        if (detail::schriftGeschrieben()) {
            const QString fcCache = QStandardPaths::findExecutable("fc-cache");
            if (!fcCache.isEmpty())
                QProcess::startDetached(fcCache, {QString::fromStdString(ordner.string())});
        }
    } catch (...) {
        // fonts are a convenience; the program runs without them
    }
}

} // namespace veltocam::shell

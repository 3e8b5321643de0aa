#include "shell/fonts.h"

#include "shell/instance_folder.h"

#include "platform/file_save.h"

#include <QFile>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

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

} // namespace detail

void SetzeSchriftQuelle(const QString& ordnerOderPrefix)
{
    detail::schriftQuelle() = ordnerOderPrefix.endsWith('/') ? ordnerOderPrefix : ordnerOderPrefix + '/';
}

bool RegistriereSchrift(const QString& name, const std::filesystem::path& ordner)
{
    veltocamSchriftResourcenInit();
    QFile quelle(detail::schriftQuelle() + name + ".TTF");
    if (!quelle.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = quelle.readAll();
    if (bytes.isEmpty())
        return false;
    const auto datei = ordner / (name.toStdString() + ".TTF");
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
    if (fehler || platform::DateiSicherSpeichern(datei, std::string_view(bytes.constData(), bytes.size())))
        return false;
    if (QFontDatabase::addApplicationFont(QString::fromStdString(datei.string())) < 0)
        return false;
    // The default configuration, whose application fonts the drawing's font table lists.
    return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(datei.c_str())) == FcTrue;
}

void RegistriereSchriften()
{
    const auto instanz = InstanzOrdner();
    if (instanz.empty())
        return; // no folder of our own for the files: the program runs without its fonts
    const auto ordner = instanz / "fonts";
    int n = QFontDatabase::families().contains("Tamo-SingleLineSmall") ? 2 : 1;
    while (RegistriereSchrift("FONT" + QString::number(n), ordner))
        ++n;
}

} // namespace veltocam::shell

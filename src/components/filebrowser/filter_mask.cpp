#include "components/filebrowser/filter_mask.h"

#include "platform/extension_lists.h"
#include "platform/qt_text.h"

#include <QStringList>

namespace veltocam::components {

QString DateiTypFilterMaske(const std::array<bool, 9>& Wahl, const QString& Endungen, const std::string& EigeneDateien)
{
    const auto& f = platform::DateiFilter();
    if (Wahl[0])
        return platform::cp1252ZuQString(platform::FilterAlleBekannten(f));
    if (!Wahl[1])
        return {};
    std::string s;
    if (Wahl[2])
        s += EigeneDateien;
    const std::string* arten[] = {&f.FilterBild, &f.FilterPDF, &f.FilterDokumente, &f.FilterMedia, &f.FilterArchiv};
    for (std::size_t i = 0; i < 5; ++i)
        if (Wahl[3 + i])
            s += *arten[i];
    QString maske = platform::cp1252ZuQString(s);
    if (Wahl[8] && !Endungen.isEmpty()) {
        QString liste = Endungen.toUpper();
        if (!liste.endsWith(QLatin1Char(',')))
            liste += QLatin1Char(',');
        const QStringList teile = liste.split(QLatin1Char(','));
        for (int i = 0; i + 1 < teile.size(); ++i)
            maske += QStringLiteral("*.") + teile[i] + QLatin1Char(';');
    }
    return maske;
}

} // namespace veltocam::components

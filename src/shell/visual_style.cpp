#include "shell/visual_style.h"

#include "shell/settings_files.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace veltocam::shell {

namespace detail {

QString& plattformStil()
{
    static QString stil;
    return stil;
}

} // namespace detail

void StarteThemeManager()
{
    if (detail::plattformStil().isEmpty() && QApplication::style())
        detail::plattformStil() = QApplication::style()->name();
    if (detail::plattformStil().isEmpty())
        return;
    auto& e = Einstellungen();
    e.XPStyleAktivieren = UserIni().ReadBool("Sonstiges", "XPStyleAktivieren", e.XPStyleAktivieren);
    SetzeXPStyle(e.XPStyleAktivieren);
}

void SetzeXPStyle(bool an)
{
    if (detail::plattformStil().isEmpty())
        return;
    const QString gewuenscht = an ? detail::plattformStil() : QStringLiteral("fusion");
    if (QApplication::style() && QApplication::style()->name().compare(gewuenscht, Qt::CaseInsensitive) == 0)
        return;
    if (QStyle* stil = QStyleFactory::create(gewuenscht))
        QApplication::setStyle(stil);
}

} // namespace veltocam::shell

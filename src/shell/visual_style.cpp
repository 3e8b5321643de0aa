#include "shell/visual_style.h"

#include "shell/settings_files.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

namespace veltocam::shell {

namespace detail {

QString& plattformStil()
{
    static QString stil;
    return stil;
}

bool& hinweisZeitenAn()
{
    static bool an = false;
    return an;
}

// The style in use with the program's tool-tip delays. A delay of 0 after a shown hint hands
// every later hint to the wake-up delay, which is short while a hint is still up.
class THinweisZeitenStil final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* rueckgabe) const override
    {
        switch (hint) {
        case SH_ToolTip_WakeUpDelay: return QToolTip::isVisible() ? HinweisKurzePause : HinweisPause;
        case SH_ToolTip_FallAsleepDelay: return 0;
        default: return QProxyStyle::styleHint(hint, option, widget, rueckgabe);
        }
    }
};

// Gives every control without a hint duration of its own the program's duration, just before
// its first hint is shown.
class THinweisDauerFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip && objekt->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objekt);
            if (w->toolTipDuration() < 0)
                w->setToolTipDuration(HinweisDauer);
        }
        return false;
    }
};

// The name of a style, of the wrapped one for the hint style.
QString stilName(const QStyle* stil)
{
    if (const auto* hinweis = dynamic_cast<const THinweisZeitenStil*>(stil))
        return hinweis->baseStyle() ? hinweis->baseStyle()->name() : QString();
    return stil ? stil->name() : QString();
}

void setzeStil(QStyle* stil)
{
    QApplication::setStyle(hinweisZeitenAn() ? new THinweisZeitenStil(stil) : stil);
}

} // namespace detail

void StarteThemeManager()
{
    if (detail::plattformStil().isEmpty() && QApplication::style())
        detail::plattformStil() = detail::stilName(QApplication::style());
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
    if (QApplication::style() && detail::stilName(QApplication::style()).compare(gewuenscht, Qt::CaseInsensitive) == 0)
        return;
    if (QStyle* stil = QStyleFactory::create(gewuenscht))
        detail::setzeStil(stil);
}

void SetzeHinweisZeiten()
{
    if (detail::hinweisZeitenAn() || !qApp)
        return;
    detail::hinweisZeitenAn() = true;
    qApp->installEventFilter(new detail::THinweisDauerFilter(qApp));
    if (QStyle* stil = QStyleFactory::create(detail::stilName(QApplication::style())))
        detail::setzeStil(stil);
}

} // namespace veltocam::shell

#include "texttools/calculator/area_pages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace veltocam::texttools {

QWidget* TBereichSeiten::Widget(int nummer) const
{
    for (const auto& [n, seite] : seiten_)
        if (n == nummer)
            return seite;
    return nullptr;
}

bool TBereichSeiten::Sichtbar(int nummer) const
{
    const QWidget* seite = Widget(nummer);
    return seite && !seite->isHidden();
}

int TBereichSeiten::Sichtbare() const
{
    for (const auto& [n, seite] : seiten_)
        if (!seite->isHidden())
            return n;
    return 0;
}

void TBereichSeiten::Zeige(int nummer)
{
    for (const auto& [n, seite] : seiten_)
        seite->setVisible(n == nummer);
}

QLabel* OhneGewaehrNotiz(QWidget* seite, const char* name)
{
    auto* l = new QLabel(QStringLiteral("Berechnungen ohne Gewähr"), seite);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("color: red"));
    return l;
}

QPushButton* BereichKnopf(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& text, const QString& hinweis,
                          std::function<void()> aktion)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(hinweis);
    k->setAutoDefault(false);
    QObject::connect(k, &QPushButton::clicked, eltern, std::move(aktion));
    zeile->addWidget(k);
    return k;
}

} // namespace veltocam::texttools

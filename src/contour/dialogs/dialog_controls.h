#pragma once

// Small builders for the controls of the contour window's dialogs.

#include <QCheckBox>
#include <QPushButton>
#include <QString>

namespace veltocam::contour {

// A button with its component name, caption and hint; only the default button acts on Enter.
inline QPushButton* DialogKnopf(QWidget* Eltern, const char* Name, const QString& Text, const QString& Hinweis,
                                bool Standard = false)
{
    auto* k = new QPushButton(Text, Eltern);
    k->setObjectName(QString::fromLatin1(Name));
    k->setToolTip(Hinweis);
    k->setDefault(Standard);
    k->setAutoDefault(Standard);
    return k;
}

// A check box with its component name and caption, checked at the start.
inline QCheckBox* DialogHaken(QWidget* Eltern, const char* Name, const QString& Text)
{
    auto* h = new QCheckBox(Text, Eltern);
    h->setObjectName(QString::fromLatin1(Name));
    h->setChecked(true);
    return h;
}

} // namespace veltocam::contour

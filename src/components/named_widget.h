#pragma once

// Naming a control as it is built: the windows find their controls by these names (tests,
// language texts, other units of the same window), so every control that matters gets one.

#include <QLayout>
#include <QString>

namespace veltocam::components {

// Gives the object its name and returns it.
template <class T>
T* benannt(T* objekt, const char* name)
{
    objekt->setObjectName(QString::fromLatin1(name));
    return objekt;
}

// Gives the widget its name, adds it to the layout and returns it.
template <class T>
T* benannt(T* widget, const char* name, QLayout* layout)
{
    benannt(widget, name);
    layout->addWidget(widget);
    return widget;
}

} // namespace veltocam::components

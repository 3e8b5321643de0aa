#pragma once

// The Qt application of a benchmark that draws or shows windows (App: QGuiApplication, or
// QApplication for windows): the process settings of the program's main(), and Qt's offscreen
// platform when there is no display.

#include "platform/process_memory.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string>

template <class App = QGuiApplication>
inline App& BenchGuiApp(const char* Name)
{
    static std::string name = Name;
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    static const bool einmal = (veltocam::platform::BehalteGrosseSpeicherBloecke(), true);
    (void)einmal;
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: at the end of the process Qt's own objects are gone before it.
    static App* app = new App(argc, argv);
    return *app;
}

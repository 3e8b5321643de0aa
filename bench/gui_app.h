#pragma once

// The Qt application of a benchmark that draws: the process settings of the program's main(), and
// Qt's offscreen platform when there is no display.

#include "platform/process_memory.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string>

inline QGuiApplication& BenchGuiApp(const char* Name)
{
    static std::string name = Name;
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    static const bool einmal = (veltocam::platform::BehalteGrosseSpeicherBloecke(), true);
    (void)einmal;
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(argc, argv);
    return app;
}

#include "test_folders.h"

#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Window tests: one QApplication for the whole process, created inside the sandbox so that
// Qt's own settings and caches stay there too.
int main(int argc, char** argv)
{
    veltocam::testing::enterSandbox();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int ergebnis = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers the leak check runs here, while the application and its display are
    // still open: the OpenGL driver loaded for the display holds some of its memory only in its
    // own globals and is unloaded when the display closes, which would make that memory look
    // leaked at the process end. (The check then does not run again at the end.) The pool's
    // idle threads are ended first, so that none of them ends while the checker stops them all.
    QThreadPool::globalInstance()->waitForDone();
    __lsan_do_leak_check();
#endif
    return ergebnis;
}

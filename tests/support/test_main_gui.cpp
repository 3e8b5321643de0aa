#include "test_folders.h"

#include <QApplication>
#include <gtest/gtest.h>

// Window tests: one QApplication for the whole process, created inside the sandbox so that
// Qt's own settings and caches stay there too.
int main(int argc, char** argv)
{
    veltocam::testing::enterSandbox();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

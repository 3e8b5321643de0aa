#pragma once

// Rendered pictures of the drawing tests: written to $VELTOCAM_TEST_ARTIFACTS when set, else to
// an "artifacts" folder of the test sandbox.

#include "test_folders.h"

#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace veltocam::testing {

inline std::filesystem::path artifactFolder()
{
    std::filesystem::path folder;
    if (const char* env = std::getenv("VELTOCAM_TEST_ARTIFACTS"); env && *env)
        folder = env;
    else
        folder = sandboxRoot() / "artifacts";
    std::filesystem::create_directories(folder);
    return folder;
}

inline bool saveArtifact(const QImage& Bild, const std::string& Name)
{
    const auto file = artifactFolder() / (Name + ".png");
    return Bild.save(QString::fromStdString(file.string()), "PNG");
}

} // namespace veltocam::testing

#pragma once

// Paths of the file browser tests as the browser takes them.

#include <QString>

#include <filesystem>

namespace veltocam::testing {

inline QString qPfad(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

} // namespace veltocam::testing

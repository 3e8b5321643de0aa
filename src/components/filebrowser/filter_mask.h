#pragma once

// The type filter mask of a window's file list from the switches of its options panel.

#include <QString>

#include <array>
#include <string>

namespace veltocam::components {

// The switches: [0] every known type, [1] the type filter itself, [2] the window's own files
// (EigeneDateien: their filter text, e.g. text, CNC and DXF), [3] pictures, [4] PDF,
// [5] documents, [6] media, [7] archives, [8] the user's extensions (Endungen, a comma list,
// upper-cased into "*.EXT;"). Every known type wins over the rest; without the type filter the
// mask is empty (everything shows).
QString DateiTypFilterMaske(const std::array<bool, 9>& Wahl, const QString& Endungen, const std::string& EigeneDateien);

} // namespace veltocam::components

#pragma once

// Short texts of the object editor that the code builds: the German wording, or the English one
// while English is the active language. Both are UTF-8.

#include "platform/language_texts.h"

#include <QString>

namespace veltocam::contour {

inline QString SprachWort(const char* deutsch, const char* englisch)
{
    return QString::fromUtf8(platform::AktSprache == platform::SpracheEnglisch ? englisch : deutsch);
}

} // namespace veltocam::contour

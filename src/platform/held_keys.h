#pragma once

// Whether a key is held down right now: the keyboard's own state, asked without processing any
// window messages, so that a long loop can stop on a held key. The desktop layer installs the
// query for its window system at start; until then (and on systems without one) every key
// counts as not held.

#include <functional>

namespace veltocam::platform {

enum class TTaste { Escape };

using TTastenAbfrage = std::function<bool(TTaste)>;

// Installs the query (an empty one: no key is held).
void SetzeTastenAbfrage(TTastenAbfrage Abfrage);

bool TasteGehalten(TTaste Taste);
inline bool EscapeGehalten()
{
    return TasteGehalten(TTaste::Escape);
}

} // namespace veltocam::platform

#pragma once

// The one way the tool-path operations report an unexpected failure: the operation ends, the
// central error report gets number 0, the failing operation's language text as the place and
// its message text with the exception's own text after a carriage return and line feed.

#include <functional>
#include <string>

#include "toolpath/engine_interfaces.h"

namespace veltocam::toolpath {

// Runs Arbeit and reports an exception it raises; never throws. False after a failure.
// Trenner stands between the message text and the exception's own text.
bool MitFehlerbericht(const TWerkzeugbahnUmgebung& Umgebung, int OrtNummer, const std::string& Ort,
                      int MeldungNummer, const std::string& Meldung, const std::function<void()>& Arbeit,
                      const std::string& Trenner = "\r\n");

} // namespace veltocam::toolpath

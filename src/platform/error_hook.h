#pragma once

// The program-wide report of failures that a library without Qt cannot hand back to its
// caller: an exception from a handler the caller installed, or a failure inside a C
// library's callback. The desktop program points it at its central error report at start;
// unset (tests, tools), the failure goes to standard error.
//
// Header only, so that every library can use it without linking anything.

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace veltocam::platform {

// Place and text are Windows-1252, as all texts of the core.
using FehlerBerichtFunktion = std::function<void(const std::string& wo, const std::string& was)>;

inline FehlerBerichtFunktion& FehlerBericht()
{
    static FehlerBerichtFunktion bericht;
    return bericht;
}

// Reports one failure. Never throws.
inline void FehlerBerichten(const std::string& wo, const std::string& was) noexcept
{
    try {
        if (const auto& bericht = FehlerBericht()) {
            bericht(wo, was);
            return;
        }
    } catch (...) {
        // the report itself failed: fall back to standard error below
    }
    std::fprintf(stderr, "VELTOCAM: %s: %s\n", wo.c_str(), was.c_str());
}

// The text of an exception: its message, or "Unbekannter Fehler".
inline std::string AusnahmeText(const std::exception_ptr& ausnahme)
{
    try {
        std::rethrow_exception(ausnahme);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unbekannter Fehler";
    }
}

// Inside a catch block: reports the exception being handled. Never throws.
inline void AusnahmeBerichten(const std::string& wo) noexcept
{
    std::string was;
    try {
        was = AusnahmeText(std::current_exception());
    } catch (...) {
        // out of memory for the text: report without it
    }
    FehlerBerichten(wo, was);
}

} // namespace veltocam::platform

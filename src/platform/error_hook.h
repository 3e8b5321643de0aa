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
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <string>

namespace veltocam::platform {

// Place and text are Windows-1252, as all texts of the core.
using FehlerBerichtFunktion = std::function<void(const std::string& wo, const std::string& was)>;

namespace detail {

struct FehlerBerichtEintrag {
    FehlerBerichtFunktion bericht;
    int aktiv = 0; // threads running this report now
};

struct FehlerBerichtHaken {
    std::mutex sperre;
    std::condition_variable fertig;
    std::shared_ptr<FehlerBerichtEintrag> eintrag;
};

inline FehlerBerichtHaken& fehlerBerichtHaken()
{
    static FehlerBerichtHaken haken;
    return haken;
}

// True on a thread while it runs the report: a failure reported from inside the report
// goes to standard error instead of calling the report again.
inline bool& imFehlerBericht()
{
    thread_local bool drin = false;
    return drin;
}

} // namespace detail

// Sets the report (nullptr: standard error). Returns once no thread runs the old report any
// more, so what the old report uses may be destroyed afterwards; reports that start
// meanwhile already use the new one. Not from inside a report.
inline void SetzeFehlerBericht(FehlerBerichtFunktion bericht)
{
    auto neu = bericht ? std::make_shared<detail::FehlerBerichtEintrag>() : nullptr;
    if (neu)
        neu->bericht = std::move(bericht);
    auto& haken = detail::fehlerBerichtHaken();
    std::unique_lock sperre(haken.sperre);
    auto alt = std::exchange(haken.eintrag, std::move(neu));
    haken.fertig.wait(sperre, [&] { return !alt || alt->aktiv == 0; });
}

// Reports one failure, from any thread. Never throws.
inline void FehlerBerichten(const std::string& wo, const std::string& was) noexcept
{
    auto& drin = detail::imFehlerBericht();
    if (!drin) {
        auto& haken = detail::fehlerBerichtHaken();
        std::shared_ptr<detail::FehlerBerichtEintrag> eintrag;
        try {
            std::lock_guard sperre(haken.sperre);
            eintrag = haken.eintrag;
            if (eintrag)
                ++eintrag->aktiv;
        } catch (...) {
            eintrag = nullptr;
        }
        if (eintrag) {
            bool berichtet = false;
            drin = true;
            try {
                eintrag->bericht(wo, was);
                berichtet = true;
            } catch (...) {
                berichtet = false; // the report itself failed: standard error below
            }
            drin = false;
            {
                std::lock_guard sperre(haken.sperre);
                --eintrag->aktiv;
            }
            haken.fertig.notify_all();
            if (berichtet)
                return;
        }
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
        return "Unbekannter Fehler"; // anything else thrown carries no text of its own
    }
}

// Inside a catch block: reports the exception being handled. Never throws.
inline void AusnahmeBerichten(const std::string& wo) noexcept
{
    std::string was;
    try {
        was = AusnahmeText(std::current_exception());
    } catch (...) {
        was.clear(); // out of memory for the text: report without it
    }
    FehlerBerichten(wo, was);
}

// Inside a catch block of a handler that runs again and again (the idle update, the mouse
// hover, a redraw): reports the exception as AusnahmeBerichten, but each place only once in
// the program's run, so that a lasting failure does not bring one message after the other.
// Never throws.
inline void AusnahmeEinmalBerichten(const std::string& wo) noexcept
{
    static std::mutex sperre;
    static std::set<std::string> berichtet;
    try {
        std::lock_guard lock(sperre);
        if (!berichtet.insert(wo).second)
            return;
    } catch (...) {
        std::fputs("VELTOCAM: Fehlerliste voll\n", stderr); // report all the same
    }
    AusnahmeBerichten(wo);
}

} // namespace veltocam::platform

#include "platform/error_hook.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform = veltocam::platform;

// Background threads report while the program sets and, at its end, unsets the report:
// once the report is unset, no thread is still inside it (the shell's report uses the
// application object, which is destroyed right after), and a report that reports a
// failure of its own does not call itself again.
TEST(FehlerBerichtHaken, UnsettingWaitsForReportsUnderWayAndAReportDoesNotCallItself)
{
    std::atomic<bool> ende{false};
    std::atomic<int> drin{0};
    std::atomic<int> aufrufe{0};
    ::testing::internal::CaptureStderr(); // unset, the reports go there
    std::vector<std::thread> melder;
    for (int i = 0; i < 4; ++i)
        melder.emplace_back([&] {
            while (!ende)
                platform::FehlerBerichten("Hintergrund", "Fehler");
        });
    int nochDrin = 0;
    for (int runde = 0; runde < 50; ++runde) {
        auto zustand = std::make_shared<std::string>("Bericht");
        platform::SetzeFehlerBericht([&, zustand](const std::string& wo, const std::string&) {
            ++drin;
            ++aufrufe;
            if (wo == "Hintergrund")
                platform::FehlerBerichten("Bericht", *zustand + " fehlgeschlagen");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            --drin;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        platform::SetzeFehlerBericht(nullptr);
        nochDrin += drin.load();
    }
    ende = true;
    for (auto& t : melder)
        t.join();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(stderrText.find("VELTOCAM: Bericht: Bericht fehlgeschlagen\n"), std::string::npos);
    EXPECT_EQ(nochDrin, 0);
    EXPECT_GT(aufrufe.load(), 0);
    EXPECT_EQ(drin.load(), 0);
}

// A handler that runs again and again (idle update, hover) reports a lasting failure once per
// place, with the exception's text; another place still reports.
TEST(FehlerBerichtHaken, RepeatedFailureIsReportedOncePerPlace)
{
    std::vector<std::string> berichte;
    platform::SetzeFehlerBericht(
        [&](const std::string& wo, const std::string& was) { berichte.push_back(wo + ": " + was); });
    const auto scheitern = [](const char* wo) {
        try {
            throw std::runtime_error("kaputt");
        } catch (...) {
            platform::AusnahmeEinmalBerichten(wo);
        }
    };
    for (int i = 0; i < 3; ++i)
        scheitern("Test.Leerlauf");
    scheitern("Test.Maus");
    try {
        throw 7;
    } catch (...) {
        platform::AusnahmeEinmalBerichten("Test.Ohne Text");
    }
    platform::SetzeFehlerBericht(nullptr);
    EXPECT_EQ(berichte, (std::vector<std::string>{"Test.Leerlauf: kaputt", "Test.Maus: kaputt",
                                                  "Test.Ohne Text: Unbekannter Fehler"}));
}

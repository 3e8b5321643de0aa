#pragma once

// A private font source for the drawing tests: the fonts are opened with FreeType directly, so
// no test depends on or touches the fonts installed for the user.

#include "drawing/font_table.h"
#include "test_folders.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace veltocam::testing {

inline std::filesystem::path quellVerzeichnis()
{
    return veltocam::testing::sourceRoot();
}

inline std::filesystem::path einstrichSchrift()
{
    return quellVerzeichnis() / "resources" / "fonts" / "Tamo-SingleLineSmall.ttf";
}

class TestSchriftQuelle : public drawing::TSchriftQuelle {
public:
    // DejaVu Sans stands in for "Arial"; the single-line font is the program's own.
    TestSchriftQuelle()
    {
        Familien["Arial"] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        Familien["Tamo-SingleLineSmall"] = einstrichSchrift();
    }
    std::vector<std::string> InstallierteSchriften() override
    {
        std::vector<std::string> r;
        for (const auto& [name, datei] : Familien)
            r.push_back(name);
        return r;
    }
    std::filesystem::path SchriftDatei(const std::string& Familie) override
    {
        for (const auto& [name, datei] : Familien) {
            std::string a = name, b = Familie;
            for (auto& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (auto& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (a == b)
                return datei;
        }
        return {};
    }
    std::map<std::string, std::filesystem::path> Familien;
};

} // namespace veltocam::testing

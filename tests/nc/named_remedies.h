#pragma once

// The remedies a warning of Start names, read from its "(Abhilfe: ... oder ...)", each with what
// it changes, so that a test can apply them as the user would.

#include <string>
#include <vector>

namespace veltocam::nc::test {

// A remedy a warning names, as the user applies it: a new pick with the middle entry, the
// tangential lead-in or "als G40", or another tool of the table (a stated diameter added as a tool).
struct TAbhilfe {
    std::string Text;
    bool Mittig = false, Tangential = false, AlsG40 = false;
    std::string Werkzeug; // another tool
    double Hoechstens = 0; // a stated largest diameter
};

inline std::vector<TAbhilfe> GenannteAbhilfen(const std::string& Warnung)
{
    std::vector<TAbhilfe> a;
    const std::size_t anfang = Warnung.find("(Abhilfe: ");
    if (anfang == std::string::npos)
        return a;
    const std::size_t ende = Warnung.find("\r\n", anfang);
    std::string rest = Warnung.substr(anfang + 10, ende - anfang - 11);
    for (;;) {
        const std::size_t oder = rest.find(" oder ");
        TAbhilfe h;
        h.Text = rest.substr(0, oder);
        h.Mittig = h.Text.find("Einstiegspunkt mittig") != std::string::npos;
        h.Tangential = h.Text.find("Gerade-Tangential") != std::string::npos;
        h.AlsG40 = h.Text.find("\"als G40\"") != std::string::npos;
        if (const std::size_t w = h.Text.find("das Werkzeug "); w != std::string::npos)
            h.Werkzeug = h.Text.substr(w + 13, h.Text.find(' ', w + 13) - w - 13);
        if (const std::size_t w = h.Text.find("chstens "); w != std::string::npos)
            h.Hoechstens = std::stod(h.Text.substr(w + 8));
        a.push_back(h);
        if (oder == std::string::npos)
            break;
        rest = rest.substr(oder + 6);
    }
    return a;
}

} // namespace veltocam::nc::test

#pragma once
// The per-user component registry: an ini file in $XDG_CONFIG_HOME/VELTOCAM/ (falling back to
// ~/.config/VELTOCAM/) that takes the place of the system class registry. A component library
// writes its class there when it is registered; the loader reads it to find the library by
// class name. Header-only and without Qt, because the component libraries use it too.
//
// Layout, one section per key of the class registration:
//   [quillon_dll.QuillonCut2DX]            ProgID section: @=help text, CLSID={...}
//   [CLSID\{...}]                           @=help text, ProgID=..., Version=..., Typelib={...}
//   [CLSID\{...}\InprocServer32]            @=/absolute/path/libplazor.so, ThreadingModel=Apartment

#include "platform/file_save.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace veltocam::platform::component_registry {

struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;

    const std::string* find(const std::string& key) const {
        for (const auto& entry : values) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    void set(const std::string& key, const std::string& value) {
        for (auto& entry : values) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        values.emplace_back(key, value);
    }
};

struct Registry {
    std::vector<Section> sections;

    Section* find(const std::string& name) {
        for (auto& section : sections) {
            if (section.name == name) return &section;
        }
        return nullptr;
    }
    const Section* find(const std::string& name) const {
        for (const auto& section : sections) {
            if (section.name == name) return &section;
        }
        return nullptr;
    }
    Section& ensure(const std::string& name) {
        if (Section* existing = find(name)) return *existing;
        sections.push_back(Section{name, {}});
        return sections.back();
    }
    // Removes the section and every section below it (name followed by a backslash).
    void removeTree(const std::string& name) {
        std::vector<Section> kept;
        for (auto& section : sections) {
            const bool below = section.name.size() > name.size() &&
                               section.name.compare(0, name.size(), name) == 0 &&
                               section.name[name.size()] == '\\';
            if (section.name != name && !below) kept.push_back(std::move(section));
        }
        sections = std::move(kept);
    }
};

inline std::string folderPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') return {};
        base = std::string(home) + "/.config";
    }
    return base + "/VELTOCAM";
}

inline std::string filePath() {
    const std::string folder = folderPath();
    return folder.empty() ? std::string() : folder + "/components.ini";
}

inline std::string trimmed(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t' || text[first] == '\r')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\r')) --last;
    return text.substr(first, last - first);
}

inline Registry parse(std::istream& in) {
    Registry registry;
    Section* current = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            current = &registry.ensure(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current == nullptr || equals == std::string::npos) continue;
        current->set(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
    return registry;
}

inline Registry load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return parse(in);
}

inline std::string format(const Registry& registry) {
    std::ostringstream out;
    for (const auto& section : registry.sections) {
        out << '[' << section.name << "]\n";
        for (const auto& entry : section.values) out << entry.first << '=' << entry.second << '\n';
        out << '\n';
    }
    return out.str();
}

// Writes through DateiSicherSpeichern, so that a failed write never leaves half a registry
// (nor a temporary file) behind. Returns false when the folder or the file cannot be written.
inline bool save(const std::string& path, const Registry& registry) {
    if (path.empty()) return false;
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        // Create the folder and its parents with the user's permissions (mkdir -p).
        const std::string folder = path.substr(0, slash);
        for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
            if (pos == folder.size() || folder[pos] == '/') ::mkdir(folder.substr(0, pos).c_str(), 0700);
        }
    }
    return !DateiSicherSpeichern(path, format(registry));
}

}  // namespace veltocam::platform::component_registry

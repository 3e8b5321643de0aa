#include "platform/program_paths.h"

#include "platform/component_registry.h"

#include "platform/codepage.h"
#include "platform/file_lookup.h"

#include <array>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace veltocam::platform {

namespace detail {

struct ProgrammOrte {
    std::filesystem::path ordner;
    bool gesetzt = false;
    std::array<std::string, 7> pfade;
    bool pfadeGesetzt = false;
};

ProgrammOrte& programmOrte()
{
    static ProgrammOrte orte;
    return orte;
}

std::filesystem::path mitSchraegstrich(std::filesystem::path p)
{
    if (!p.empty() && !p.string().ends_with('/'))
        p += "/";
    return p;
}

// A folder that belongs to this user alone and that nobody else may write: owner and mode
// are checked on the folder itself, never through a link.
bool eigenerPrivaterOrdner(const std::filesystem::path& ordner)
{
    struct stat st {};
    if (::lstat(ordner.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0077) != 0 && ::chmod(ordner.c_str(), 0700) != 0)
        return false;
    return true;
}

// Where settings and data go when the environment names no home folder: a private folder of
// this user in the temporary folder, "veltocam-<uid>" (the running programs' own folders lie
// there too). When that name is taken by someone else, a fresh private folder of a name of
// its own is made instead, so that nothing is ever written into a folder another user owns.
std::filesystem::path privaterErsatzOrdner()
{
    std::error_code fehler;
    std::filesystem::path temp = std::filesystem::temp_directory_path(fehler);
    if (fehler)
        temp = "/tmp";
    const std::filesystem::path ordner = temp / ("veltocam-" + std::to_string(::getuid()));
    ::mkdir(ordner.c_str(), 0700);
    if (eigenerPrivaterOrdner(ordner))
        return ordner;
    // the folder made instead is kept for the whole run, so settings and data stay together
    static std::pair<std::filesystem::path, std::filesystem::path> ersatz; // temporary folder, own folder
    if (ersatz.first == temp && eigenerPrivaterOrdner(ersatz.second))
        return ersatz.second;
    std::string vorlage = (temp / ("veltocam-" + std::to_string(::getuid()) + "-XXXXXX")).string();
    if (::mkdtemp(vorlage.data()) == nullptr)
        return {};
    ersatz = {temp, vorlage};
    return ersatz.second;
}

constexpr std::array<std::string_view, 7> programmUnterordner = {"", "", "HILFE", "BEISPIELE", "VORLAGEN", "", "TEXTE"};

} // namespace detail

std::filesystem::path ProgrammOrdner()
{
    auto& orte = detail::programmOrte();
    if (!orte.gesetzt) {
        std::error_code fehler;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", fehler);
        orte.ordner = detail::mitSchraegstrich(fehler ? std::filesystem::current_path(fehler) : exe.parent_path());
        orte.gesetzt = true;
    }
    return orte.ordner;
}

void SetzeProgrammOrdner(const std::filesystem::path& ordner)
{
    auto& orte = detail::programmOrte();
    orte.ordner = detail::mitSchraegstrich(ordner);
    orte.gesetzt = true;
    SetzeProgrammPfade();
}

std::filesystem::path AnwendungsDatenOrdner()
{
    std::filesystem::path basis;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        basis = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        basis = std::filesystem::path(home) / ".local" / "share";
    else
        basis = detail::privaterErsatzOrdner();
    return basis / "VELTOCAM" / "";
}

std::filesystem::path EinstellungsOrdner()
{
    const std::string ordner = component_registry::folderPath();
    if (ordner.empty())
        return detail::privaterErsatzOrdner() / "VELTOCAM" / "";
    return std::filesystem::path(ordner) / "";
}

void SetzeProgrammPfade()
{
    auto& orte = detail::programmOrte();
    const std::string ordner = utf8ZuCp1252(ProgrammOrdner().string());
    for (int n = 1; n <= 6; ++n) {
        const auto unter = detail::programmUnterordner[static_cast<std::size_t>(n)];
        orte.pfade[static_cast<std::size_t>(n)] = unter.empty() ? ordner : ordner + std::string(unter) + "/";
    }
    orte.pfadeGesetzt = true;
}

const std::string& ProgrammPfade(int n)
{
    auto& orte = detail::programmOrte();
    if (!orte.pfadeGesetzt)
        SetzeProgrammPfade();
    static const std::string leer;
    return n >= 1 && n <= 6 ? orte.pfade[static_cast<std::size_t>(n)] : leer;
}

std::filesystem::path ProgrammPfadOrdner(int n)
{
    if (n < 1 || n > 6)
        return {};
    const auto unter = detail::programmUnterordner[static_cast<std::size_t>(n)];
    if (unter.empty())
        return ProgrammOrdner();
    return detail::mitSchraegstrich(PfadOhneGrossKlein(ProgrammOrdner(), std::string(unter)));
}

} // namespace veltocam::platform

/*
 * Works out the folder path of one process and deletes such a folder with its contents.
 * LaufzeitBasis picks a base that belongs to the current user, InstanzOrdnerIn adds the process
 * number, and an empty path stands for "no folder" on the way. Deleting works on the normalized
 * paths.
 */
#include "shell/instance_folder.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace veltocam::shell {

namespace instance_detail {

bool EigenerOrdner(const fs::path& ordner)
{
    // lstat looks at a link itself, so a symbolic link to a folder fails S_ISDIR here.
    struct stat info {};
    if (::lstat(ordner.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

fs::path LaufzeitBasis()
{
    if (const char* laufzeit = std::getenv("XDG_RUNTIME_DIR"); laufzeit && *laufzeit && EigenerOrdner(laufzeit))
        return laufzeit;
    std::error_code fehler;
    fs::path basis = fs::temp_directory_path(fehler) / ("veltocam-" + std::to_string(::getuid()));
    if (fehler)
        basis = fs::path("/tmp") / ("veltocam-" + std::to_string(::getuid()));
    ::mkdir(basis.c_str(), 0700);
    if (!EigenerOrdner(basis))
        return {};
    ::chmod(basis.c_str(), 0700);
    return basis;
}

} // namespace instance_detail

fs::path LaufzeitOrdner()
{
    return instance_detail::LaufzeitBasis();
}

fs::path InstanzOrdnerIn(const fs::path& basis, long prozess)
{
    if (basis.empty())
        return {};
    return basis / ("VELTOCAM-" + std::to_string(prozess));
}

fs::path InstanzOrdner()
{
    // Worked out once, at the first call; later changes of the environment have no effect.
    static const fs::path ordner = InstanzOrdnerIn(instance_detail::LaufzeitBasis(), static_cast<long>(::getpid()));
    return ordner;
}

bool InstanzOrdnerLoeschen(const fs::path& ordner, const fs::path& instanz)
{
    if (ordner.empty() || instanz.empty())
        return false;
    const fs::path ziel = ordner.lexically_normal();
    const fs::path wurzel = instanz.lexically_normal();
    // must lie inside the instance folder (or be it)
    auto [w, z] = std::mismatch(wurzel.begin(), wurzel.end(), ziel.begin(), ziel.end());
    if (w != wurzel.end() && !(w->empty() && std::next(w) == wurzel.end()))
        return false;
    std::error_code fehler;
    const fs::file_status status = fs::symlink_status(ziel, fehler);
    if (fehler || status.type() == fs::file_type::not_found)
        return true;
    if (status.type() != fs::file_type::directory)
        return false;
    // remove_all removes links themselves and never descends through them
    fs::remove_all(ziel, fehler);
    return !fs::exists(fs::symlink_status(ziel, fehler));
}

} // namespace veltocam::shell

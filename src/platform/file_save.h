#pragma once

// Saving a whole file so that a failed save never destroys the old one.
//
// The bytes go to a new temporary file beside the file (a name of its own for every save,
// so two processes or threads saving the same file never share it), are flushed to the
// disk and then renamed over the old file; last the folder is flushed, so that the rename
// survives a power cut. The new file keeps the old file's permissions (a new file gets the
// usual ones, 0666 less the umask). A symbolic link stays a link: the file it points to is
// replaced. A read-only file (no write permission for anyone) is not replaced: the save
// fails with permission_denied, whoever runs it; so does a file this process may not write,
// even in a folder it may write. On any failure the temporary file is
// removed, the old file stays as it was and the error is returned.
//
// Header only, so that every library (those without Qt and the nesting component too) can
// use it without linking anything.

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltocam::platform {

namespace detail {

// The permissions a newly created file gets: 0666 less the process's umask. The umask is
// read from /proc, since umask() would change it for every thread for a moment.
inline mode_t neueDateiRechte()
{
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile)) {
        if (zeile.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(0666 & ~std::stoul(zeile.substr(6), nullptr, 8));
    }
    return 0644;
}

// The file a path finally names: symbolic links are followed (relative ones from their own
// folder) as long as the target is a link.
inline std::filesystem::path speicherZiel(const std::filesystem::path& datei, std::error_code& fehler)
{
    std::filesystem::path ziel = datei;
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        struct stat st {};
        if (::lstat(ziel.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return ziel;
        const auto verweis = std::filesystem::read_symlink(ziel, fehler);
        if (fehler)
            return {};
        ziel = verweis.is_absolute() ? verweis : ziel.parent_path() / verweis;
    }
    fehler = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

inline std::error_code letzterFehler()
{
    return {errno, std::generic_category()};
}

} // namespace detail

// Saves `inhalt` as the whole file `datei` (see above); an empty error code on success.
inline std::error_code DateiSicherSpeichern(const std::filesystem::path& datei, std::string_view inhalt)
{
    std::error_code fehler;
    if (datei.empty())
        return std::make_error_code(std::errc::invalid_argument);
    const std::filesystem::path ziel = detail::speicherZiel(datei, fehler);
    if (fehler)
        return fehler;
    // The rename needs only the folder's write permission; the file's own must be asked for
    // (with the effective ids, as an open for writing would).
    struct stat vorher {};
    if (::stat(ziel.c_str(), &vorher) == 0) {
        if ((vorher.st_mode & 0222) == 0)
            return std::make_error_code(std::errc::permission_denied);
        if (::faccessat(AT_FDCWD, ziel.c_str(), W_OK, AT_EACCESS) != 0)
            return detail::letzterFehler();
    }
    std::string temp = ziel.string() + ".tmpXXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return detail::letzterFehler();
    auto aufgeben = [&](std::error_code grund) {
        ::close(fd);
        ::unlink(temp.c_str());
        return grund;
    };
    struct stat alt {};
    if (::stat(ziel.c_str(), &alt) == 0) {
        // Owner and group can only be kept where the process may set them; elsewhere the
        // new file belongs to the process, as any file it creates.
        if ((alt.st_uid != ::geteuid() || alt.st_gid != ::getegid()) && ::fchown(fd, alt.st_uid, alt.st_gid) != 0)
            errno = 0;
        if (::fchmod(fd, alt.st_mode & 07777) != 0)
            return aufgeben(detail::letzterFehler());
    } else if (::fchmod(fd, detail::neueDateiRechte()) != 0) {
        return aufgeben(detail::letzterFehler());
    }
    const char* rest = inhalt.data();
    std::size_t offen = inhalt.size();
    while (offen > 0) {
        const ssize_t geschrieben = ::write(fd, rest, offen);
        if (geschrieben < 0) {
            if (errno == EINTR)
                continue;
            return aufgeben(detail::letzterFehler());
        }
        rest += geschrieben;
        offen -= static_cast<std::size_t>(geschrieben);
    }
    if (::fsync(fd) != 0)
        return aufgeben(detail::letzterFehler());
    if (::close(fd) != 0) {
        fehler = detail::letzterFehler();
        ::unlink(temp.c_str());
        return fehler;
    }
    if (::rename(temp.c_str(), ziel.c_str()) != 0) {
        fehler = detail::letzterFehler();
        ::unlink(temp.c_str());
        return fehler;
    }
    // Flush the folder so that the rename itself is on the disk. Some file systems cannot
    // flush a folder; the file is saved all the same.
    const auto ordner = ziel.has_parent_path() ? ziel.parent_path() : std::filesystem::path(".");
    const int ordnerFd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordnerFd >= 0) {
        ::fsync(ordnerFd);
        ::close(ordnerFd);
    }
    return {};
}

// Copies the file `quelle` over `ziel` the same way: the old copy is replaced only once the
// whole new one is on the disk, and stays as it was when the source cannot be read.
inline std::error_code DateiSicherKopieren(const std::filesystem::path& quelle, const std::filesystem::path& ziel)
{
    std::ifstream ein(quelle, std::ios::binary);
    if (!ein)
        return std::make_error_code(std::errc::no_such_file_or_directory);
    std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (ein.bad())
        return std::make_error_code(std::errc::io_error);
    return DateiSicherSpeichern(ziel, inhalt);
}

} // namespace veltocam::platform

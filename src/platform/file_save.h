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
// removed, the old file stays as it was and the error is returned. Temporary files that a
// killed save of the same file left behind are removed by the next save of that file.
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

#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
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

// The temporary files of saves of `ziel` that were killed mid-write ("<name>.tmpXXXXXX" beside
// it, as mkostemp names them) are removed. A save in progress holds a lock on its temporary
// file from the moment it exists until it is renamed, and a new one was written to a moment
// ago; only a file of this user that is neither is a leftover. Links are never followed.
inline void entferneLiegengebliebeneTemporaere(const std::filesystem::path& ziel)
{
    const std::filesystem::path ordner = ziel.has_parent_path() ? ziel.parent_path() : std::filesystem::path(".");
    const std::string anfang = ziel.filename().string() + ".tmp";
    std::error_code fehler;
    std::filesystem::directory_iterator eintraege(ordner, fehler);
    if (fehler)
        return;
    const std::time_t jetzt = std::time(nullptr);
    for (const auto& eintrag : eintraege) {
        const std::string name = eintrag.path().filename().string();
        if (name.size() != anfang.size() + 6 || name.compare(0, anfang.size(), anfang) != 0)
            continue;
        bool passt = true;
        for (std::size_t i = anfang.size(); i < name.size(); ++i) {
            const char c = name[i];
            passt = passt && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        }
        if (!passt)
            continue;
        const int fd = ::open(eintrag.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && jetzt - st.st_mtime >= 2 &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(eintrag.path().c_str());
        ::close(fd);
    }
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
    detail::entferneLiegengebliebeneTemporaere(ziel);
    std::string temp = ziel.string() + ".tmpXXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return detail::letzterFehler();
    // Held until the file is renamed or removed: tells a save in progress from a leftover.
    ::flock(fd, LOCK_EX);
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

// Reads the whole file `datei` into `inhalt`; an empty error code on success. Unlike a stream
// read it never throws: a folder in the file's place, a file that cannot be opened and a read
// error (EIO on a network share, say) all come back as the error, `inhalt` then empty.
inline std::error_code DateiGanzLesen(const std::filesystem::path& datei, std::string& inhalt)
{
    inhalt.clear();
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return detail::letzterFehler();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::make_error_code(std::errc::is_a_directory);
    }
    if (st.st_size > 0)
        inhalt.reserve(static_cast<std::size_t>(st.st_size));
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const std::error_code fehler = detail::letzterFehler();
            ::close(fd);
            inhalt.clear();
            return fehler;
        }
        inhalt.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {};
}

// Copies the file `quelle` over `ziel` the same way: the old copy is replaced only once the
// whole new one is on the disk, and stays as it was when the source cannot be read.
inline std::error_code DateiSicherKopieren(const std::filesystem::path& quelle, const std::filesystem::path& ziel)
{
    std::string inhalt;
    if (const std::error_code fehler = DateiGanzLesen(quelle, inhalt))
        return fehler;
    return DateiSicherSpeichern(ziel, inhalt);
}

} // namespace veltocam::platform

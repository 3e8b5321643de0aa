/*
 * Moves the rest of an uninstallation into a private folder and lets a shell finish it there.
 * UebergabeVorbereiten fills the Uebergabe with the paths, makes the copies and writes the script;
 * UebergabeStarten needs that same structure after a successful preparation.
 */
#include "install/items/handover.h"

#include "install/items/installed_items.h"
#include "platform/file_save.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace veltocam::install {

namespace fs = std::filesystem;

bool IstZweiterLauf(std::string_view argument)
{
    return argument == "/U";
}

std::string ShellWort(std::string_view text)
{
    std::string wort = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so the word is closed, a quoted quote added
        // and the word reopened: it's becomes 'it'\''s'.
        if (c == '\'')
            wort += "'\\''";
        else
            wort += c;
    }
    wort += '\'';
    return wort;
}

std::string UebergabeSkriptText(const Uebergabe& u)
{
    std::string text = "#!/bin/sh\n";
    text += ShellWort(u.programm.string()) + " /U\n";
    // The shell runs line by line, so deleting starts only when the copy has ended. rmdir removes
    // the folder only if nothing else lies in it; its message is dropped.
    text += "rm -f -- " + ShellWort(u.programm.string()) + " " + ShellWort(u.daten.string()) + " " +
            ShellWort(u.skript.string()) + "\n";
    text += "rmdir -- " + ShellWort(u.ordner.string()) + " 2>/dev/null\n";
    text += "exit 0\n";
    return text;
}

std::error_code UebergabeVorbereiten(const fs::path& privatOrdner, const fs::path& programm, const fs::path& daten,
                                     Uebergabe& u)
{
    if (privatOrdner.empty() || !privatOrdner.is_absolute())
        return std::make_error_code(std::errc::invalid_argument);
    if (::mkdir(privatOrdner.c_str(), 0700) != 0 && errno != EEXIST)
        return {errno, std::generic_category()};
    struct stat info {};
    // An existing folder passes mkdir's EEXIST, so it is examined here. lstat does not follow a
    // symbolic link, which therefore fails the S_ISDIR test.
    if (::lstat(privatOrdner.c_str(), &info) != 0)
        return {errno, std::generic_category()};
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return std::make_error_code(std::errc::permission_denied);
    if (::chmod(privatOrdner.c_str(), 0700) != 0)
        return {errno, std::generic_category()};

    u.ordner = privatOrdner;
    u.programm = privatOrdner / DeinstallName;
    u.daten = privatOrdner / DeinstallDatenName;
    u.skript = privatOrdner / "uninstall.sh";
    std::error_code fehler;
    fs::copy_file(programm, u.programm, fs::copy_options::overwrite_existing, fehler);
    if (!fehler)
        fs::copy_file(daten, u.daten, fs::copy_options::overwrite_existing, fehler);
    if (fehler)
        return fehler;
    fs::permissions(u.programm, fs::perms::owner_all, fs::perm_options::add, fehler);
    if (fehler)
        return fehler;
    return platform::DateiSicherSpeichern(u.skript, UebergabeSkriptText(u));
}

pid_t UebergabeStarten(const Uebergabe& u)
{
    std::string sh = "/bin/sh";
    std::string skript = u.skript.string();
    char* argv[] = {sh.data(), skript.data(), nullptr};
    pid_t pid = -1;
    // The shell is not waited for, so it can outlive this process and delete what it leaves.
    if (::posix_spawn(&pid, sh.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    return pid;
}

} // namespace veltocam::install

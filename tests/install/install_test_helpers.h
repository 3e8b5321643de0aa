#pragma once

// Helpers of the install tests: starting a program by argument vector (never through a
// shell) and the uninstaller's places below a test's own home folder.

#include "install/items/removal.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace veltocam::install::testhilfe {

// The program's exit code, or -1 when it could not run or did not exit normally. The program
// is looked up in PATH.
inline int starteProgramm(std::vector<std::string> argumente)
{
    std::vector<char*> argv;
    for (auto& a : argumente)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The places of a user whose home is `home`, with the default XDG folders below it.
inline DeinstallOrte OrteUnter(const std::filesystem::path& home)
{
    DeinstallOrte orte;
    orte.home = home;
    orte.registry = home / ".config/VELTOCAM/registry.ini";
    orte.einstellungsOrdner = home / ".config/VELTOCAM";
    orte.datenOrdner = home / ".local/share/VELTOCAM";
    orte.startmenueWurzeln = {home / ".local/share/applications"};
    return orte;
}

} // namespace veltocam::install::testhilfe

#pragma once

// Starts a program of the tests by argument vector (never through a shell) and waits for it.

#include <spawn.h>
#include <sys/wait.h>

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

} // namespace veltocam::install::testhilfe

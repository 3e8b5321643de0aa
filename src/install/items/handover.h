#pragma once

// The uninstaller's hand-over: the uninstaller lies in the install folder, where it cannot
// delete itself. Its first run copies itself and the uninstall data into a private folder of
// the user's own (mode 0700, no symbolic link), writes a POSIX shell script there that starts
// the copy with "/U" and then deletes the copy, the data, itself and the folder, and starts
// /bin/sh with the script as its argument (by argument vector). Every path in the script
// stands in single quotes.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

namespace veltocam::install {

struct Uebergabe {
    std::filesystem::path ordner;   // the private folder
    std::filesystem::path programm; // the uninstaller's copy
    std::filesystem::path daten;    // the copy of UNINSTALL.DAT
    std::filesystem::path skript;   // the script
};

// The argument that starts the uninstaller's second run: exactly "/U" (case counts; "/u"
// hands over like any other argument).
bool IstZweiterLauf(std::string_view argument);

// A text as one word of a POSIX shell: in single quotes, a quote as '\''.
std::string ShellWort(std::string_view text);

std::string UebergabeSkriptText(const Uebergabe& uebergabe);

// Creates `privatOrdner` (mode 0700; an existing one must be a folder of this user and no
// link) and puts the copies and the script into it.
std::error_code UebergabeVorbereiten(const std::filesystem::path& privatOrdner, const std::filesystem::path& programm,
                                     const std::filesystem::path& daten, Uebergabe& uebergabe);

// Starts /bin/sh with the script; the process id, or -1 on failure.
pid_t UebergabeStarten(const Uebergabe& uebergabe);

} // namespace veltocam::install

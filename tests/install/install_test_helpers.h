#pragma once

// Helpers of the install tests: starting a program by argument vector (never through a
// shell) and the uninstaller's places below a test's own home folder.

#include "install/items/desktop_links.h"
#include "install/items/removal.h"
#include "install/items/uninstall_data.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace veltocam::install::testhilfe {

namespace fs = std::filesystem;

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

// Points XDG_CONFIG_HOME, the root of the settings folder that holds the registry file and the
// component registry, at `wurzel` while it lives.
class EinstellungsWurzel {
public:
    explicit EinstellungsWurzel(const std::filesystem::path& wurzel)
    {
        if (const char* wert = std::getenv("XDG_CONFIG_HOME"))
            alt_ = wert;
        ::setenv("XDG_CONFIG_HOME", wurzel.c_str(), 1);
    }
    ~EinstellungsWurzel()
    {
        if (alt_)
            ::setenv("XDG_CONFIG_HOME", alt_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    EinstellungsWurzel(const EinstellungsWurzel&) = delete;
    EinstellungsWurzel& operator=(const EinstellungsWurzel&) = delete;

private:
    std::optional<std::string> alt_;
};

// Moves the settings folder `ordner` (with what it holds, made when missing) to `ziel` and puts
// a symbolic link to it in its place, as a user does who keeps the settings elsewhere.
inline void EinstellungsOrdnerVerlinken(const std::filesystem::path& ordner, const std::filesystem::path& ziel)
{
    namespace fs = std::filesystem;
    fs::create_directories(ordner);
    fs::create_directories(ziel.parent_path());
    fs::rename(ordner, ziel);
    fs::create_directory_symlink(ziel, ordner);
}

// An installation below a temporary home: install folder, links, registry file, user
// folders, and a start-menu folder that may hold a foreign link.
struct Installation {
    testing::TempFolder tmp{"install"};
    fs::path home = tmp.path() / "home";
    fs::path f = home / "VELTOCAM";
    fs::path menue = home / ".local/share/applications/Velto";
    fs::path desktop = home / "Desktop";
    DeinstallOrte orte;
    DeinstallDaten daten;

    Installation()
    {
        tmp.write("home/VELTOCAM/veltocam", "programm");
        tmp.write("home/VELTOCAM/HILFE/index.html", "hilfe");
        tmp.write("home/.config/VELTOCAM/VELTOCAMUSER.INI", "[x]\r\n");
        tmp.write("home/.local/share/VELTOCAM/daten.txt", "d");
        orte = testhilfe::OrteUnter(home);
        fs::create_directories(menue);
        fs::create_directories(desktop);
        const LinkTexte texte = LinkTexteFuer(2); // English names
        daten.ordner = f;
        daten.programmLink = menue / "Velto.desktop";
        daten.hilfeLink = menue / (texte.hilfeName + ".desktop");
        daten.deinstallLink = menue / (texte.deinstallName + ".desktop");
        daten.desktopLink = LinkDatei(desktop, "Velto", true);
        daten.autostartGewaehlt = false;
        EXPECT_FALSE(SchreibeLink(daten.programmLink, *ProgrammLinkText("Velto", "", f / "veltocam")));
        EXPECT_FALSE(SchreibeLink(daten.hilfeLink, *HilfeLinkText("Velto Help", "", f / "HILFE/index.html")));
        EXPECT_FALSE(SchreibeLink(daten.deinstallLink, *ProgrammLinkText("Unistall Velto", "", f / "tamouninstall")));
        EXPECT_FALSE(SchreibeLink(daten.desktopLink, *ProgrammLinkText("Velto", "", f / "veltocam")));
        EXPECT_FALSE(SchreibeDeinstallDaten(f / "UNINSTALL.DAT", daten));
        SchreibeDeinstallEintrag(orte.registry, f, 0);
    }
};

// Every entry below `ordner` as lstat sees it (links are not followed): a file with its bytes,
// a link with its target, a folder as "<dir>".
using Baum = std::map<std::string, std::string>;
inline Baum BaumVon(const fs::path& ordner)
{
    Baum baum;
    std::error_code fehler;
    for (fs::recursive_directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        const fs::path p = it->path();
        const auto art = fs::symlink_status(p, fehler).type();
        std::string& wert = baum[p.lexically_relative(ordner).string()];
        if (art == fs::file_type::symlink) {
            wert = "-> " + fs::read_symlink(p, fehler).string();
        } else if (art == fs::file_type::directory) {
            wert = "<dir>";
        } else {
            std::ifstream ein(p, std::ios::binary);
            wert = std::string(std::istreambuf_iterator<char>(ein), {});
        }
    }
    return baum;
}

// Sets or clears the immutable flag of a file; false when the file system or the rights do
// not allow it.
inline bool setzeUnveraenderlich(const fs::path& datei, bool an)
{
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = an ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace veltocam::install::testhilfe

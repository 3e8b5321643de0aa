// A new user's way through the built programs, each run as a process of its own and driven
// by keys through the X server (xdotool): the built installer installs the built Setup-Files
// and starts the installed program from its finish page; the program comes up and is closed
// through its announcement; then the installed uninstaller hands over through its script and
// its second run is driven through its pages. Everything happens in the test's own tree
// (HOME, XDG folders, runtime folder, TMPDIR); the user's trees there and the folders outside
// it are compared before and after.

#include "install/items/desktop_links.h"
#include "install/items/installed_items.h"
#include "install/items/uninstall_data.h"
#include "install_test_helpers.h"
#include "platform/component_registry.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "qtry_gtest.h"
#include "shell/program_announcement.h"
#include "wizard_test_helpers.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using Uhr = std::chrono::steady_clock;

const fs::path programmOrdner{VELTOCAM_TEST_BIN};

// Each entry below the folders outside the tree (to a depth): its kind, size and time.
using Schnappschuss = std::map<std::string, std::string>;

// `nurArt`: only whether the entry is there and its kind (for folders that other programs of
// the user change meanwhile).
void erfasse(const fs::path& ordner, int tiefe, Schnappschuss& bild, bool nurArt = false)
{
    std::error_code fehler;
    const auto status = fs::symlink_status(ordner, fehler);
    if (fehler || status.type() == fs::file_type::not_found) {
        bild[ordner.string()] = "-";
        return;
    }
    struct stat info {};
    ::lstat(ordner.c_str(), &info);
    bild[ordner.string()] = std::to_string(static_cast<int>(status.type()));
    if (!nurArt)
        bild[ordner.string()] += " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                                 std::to_string(info.st_mtim.tv_nsec);
    if (tiefe == 0 || status.type() != fs::file_type::directory)
        return;
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler))
        erfasse(it->path(), tiefe - 1, bild, nurArt);
}

Schnappschuss aussen(const fs::path& echtesHome)
{
    Schnappschuss bild;
    for (const char* ordner : {"/usr/share/applications", "/usr/local/share/applications", "/etc/xdg/autostart",
                               "/usr/share/fonts", "/usr/local/share/fonts"})
        erfasse(ordner, 3, bild);
    // the home's own entries: none added or removed
    erfasse(echtesHome, 1, bild, true);
    for (const char* unter : {".config/VELTOCAM", ".config/autostart", ".local/share/applications", ".local/share/VELTOCAM",
                              ".local/share/fonts", ".fonts", "Desktop", "VELTOCAM"})
        erfasse(echtesHome / unter, 3, bild);
    return bild;
}

// The process groups the test started and the programs they started in turn: whatever still
// runs when the test ends (a failed step) is killed, so that no window outlives the test.
struct Aufraeumen {
    std::vector<pid_t> gruppen;
    std::vector<long> prozesse;
    ~Aufraeumen()
    {
        for (const long pid : prozesse)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        for (const pid_t gruppe : gruppen) {
            ::kill(-gruppe, SIGKILL);
            ::waitpid(gruppe, nullptr, WNOHANG);
        }
    }
};
Aufraeumen aufraeumen;

// Starts a program in a process group of its own (its hand-over script and the copy it starts
// stay in that group).
pid_t starte(std::vector<std::string> argumente)
{
    std::vector<char*> argv;
    for (auto& a : argumente)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attribute;
    ::posix_spawnattr_init(&attribute);
    ::posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETPGROUP);
    ::posix_spawnattr_setpgroup(&attribute, 0);
    pid_t pid = -1;
    const int fehler = ::posix_spawnp(&pid, argv[0], nullptr, &attribute, argv.data(), environ);
    ::posix_spawnattr_destroy(&attribute);
    if (fehler != 0)
        return -1;
    aufraeumen.gruppen.push_back(pid);
    return pid;
}

// The exit code of `pid` once it has ended within `sekunden`; -1 otherwise (it is then killed).
int warteAufEnde(pid_t pid, int sekunden)
{
    const auto ende = Uhr::now() + std::chrono::seconds(sekunden);
    int status = 0;
    while (Uhr::now() < ende) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

template <typename Bedingung>
bool warteBis(Bedingung bedingung, int sekunden)
{
    const auto ende = Uhr::now() + std::chrono::seconds(sekunden);
    while (Uhr::now() < ende) {
        if (bedingung())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return bedingung();
}

// The windows of the started programs, as the X server knows them, through the test's own
// connection. A window that a program destroys while the test walks the server's windows is
// none of the windows looked for: the server answers for it with an error, which here only
// means "gone" (a search through the whole tree with xdotool ends with BadWindow then, and the
// programs come and go all the time here: the program's start, a wizard ending).
class XFenster {
public:
    XFenster() : c_(xcb_connect(nullptr, nullptr)) {}
    ~XFenster() { xcb_disconnect(c_); }
    XFenster(const XFenster&) = delete;
    XFenster& operator=(const XFenster&) = delete;

    bool Verbunden() const { return xcb_connection_has_error(c_) == 0; }

    // A viewable window titled exactly `titel`, XCB_NONE when there is none now.
    xcb_window_t Finde(const std::string& titel)
    {
        return finde(xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root, titel, 0);
    }

    // Whether the window is still viewable (not hidden, not destroyed).
    bool Sichtbar(xcb_window_t w)
    {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        const bool sichtbar = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return sichtbar;
    }

    // The window that has the keyboard focus of the server.
    xcb_window_t Fokus()
    {
        xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const xcb_window_t fokus = f != nullptr ? f->focus : XCB_NONE;
        std::free(f);
        return fokus;
    }

    // Gives the window the keyboard focus as a click on it would (a window manager does this).
    void GibFokus(xcb_window_t w)
    {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }

private:
    std::string titel(xcb_window_t w)
    {
        for (const xcb_atom_t name : {atom("_NET_WM_NAME"), static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
            xcb_get_property_reply_t* p = xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
            std::string text;
            if (p != nullptr && p->format == 8)
                text.assign(static_cast<const char*>(xcb_get_property_value(p)), xcb_get_property_value_length(p));
            std::free(p);
            if (!text.empty())
                return text;
        }
        return {};
    }
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* a =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = a != nullptr ? a->atom : XCB_NONE;
        std::free(a);
        return atom;
    }
    xcb_window_t finde(xcb_window_t eltern, const std::string& gesucht, int tiefe)
    {
        xcb_query_tree_reply_t* baum = xcb_query_tree_reply(c_, xcb_query_tree(c_, eltern), nullptr);
        if (baum == nullptr)
            return XCB_NONE;
        const xcb_window_t* kinder = xcb_query_tree_children(baum);
        std::vector<xcb_window_t> liste(kinder, kinder + xcb_query_tree_children_length(baum));
        std::free(baum);
        for (const xcb_window_t w : liste) {
            if (!Sichtbar(w))
                continue;
            if (titel(w) == gesucht)
                return w;
            // a window manager's frame holds the program's window one level down
            if (tiefe < 2)
                if (const xcb_window_t innen = finde(w, gesucht, tiefe + 1); innen != XCB_NONE)
                    return innen;
        }
        return XCB_NONE;
    }
    xcb_connection_t* c_;
};

// Keys through the X server into the window titled `titel`: once it is shown, the test gives it
// the keyboard focus as the user's click would, and the keys are sent when the server reports
// the focus there (the keys go to the window that has the focus).
bool tasten(const std::string& titel, const std::vector<std::string>& folge)
{
    XFenster x;
    if (!x.Verbunden()) {
        ADD_FAILURE() << "no connection to the X server";
        return false;
    }
    xcb_window_t fenster = XCB_NONE;
    if (!warteBis([&] { return (fenster = x.Finde(titel)) != XCB_NONE; }, 30)) {
        ADD_FAILURE() << "no window \"" << titel << "\"";
        return false;
    }
    x.GibFokus(fenster);
    if (!warteBis([&] { return x.Fokus() == fenster; }, 20)) {
        ADD_FAILURE() << "the window \"" << titel << "\" does not get the keyboard focus";
        return false;
    }
    std::vector<std::string> befehl = {"xdotool", "key", "--delay", "150"};
    befehl.insert(befehl.end(), folge.begin(), folge.end());
    return testhilfe::starteProgramm(befehl) == 0;
}

// Answers the message titled `titel` by its keys and waits until it has closed, so that the
// next keys go to the window behind it and not to the closing message.
bool beantworte(const std::string& titel, const std::vector<std::string>& folge)
{
    if (!tasten(titel, folge))
        return false;
    XFenster x;
    if (warteBis([&] { return x.Finde(titel) == XCB_NONE; }, 20))
        return true;
    ADD_FAILURE() << "the message \"" << titel << "\" stays open";
    return false;
}

// The process ids of the programs that announce themselves in the runtime folder.
std::vector<long> angemeldeteProgramme(const fs::path& laufzeit)
{
    std::vector<long> ids;
    std::error_code fehler;
    for (fs::directory_iterator it(laufzeit, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("VELTOCAM-") && name.ends_with(".anmeldung"))
            ids.push_back(std::stol(name.substr(9)));
    }
    return ids;
}

// Whether a process that is not this test's child has ended (gone, or a zombie nobody reaps).
bool prozessBeendet(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat)
        return true;
    std::string zeile;
    std::getline(stat, zeile);
    const auto klammer = zeile.rfind(')');
    return klammer != std::string::npos && klammer + 2 < zeile.size() && zeile[klammer + 2] == 'Z';
}

TEST(EndeZuEnde, AUserInstallsStartsAndRemovesTheProgramAndNothingOutsideTheTreeChanges)
{
    ASSERT_TRUE(fs::is_directory(programmOrdner / "Setup-Files"));
    const fs::path baum = testing::sandboxRoot();
    ::setenv("TMPDIR", (baum / "tmp").c_str(), 1);
    fs::create_directories(baum / "tmp");
    const fs::path home = std::getenv("HOME");
    ASSERT_TRUE(home.string().starts_with(baum.string()));
    fs::create_directories(home / "Desktop");
    const fs::path xdgDaten = std::getenv("XDG_DATA_HOME");
    const fs::path xdgEinstellungen = std::getenv("XDG_CONFIG_HOME");
    fs::create_directories(xdgDaten / "applications");
    const passwd* benutzer = ::getpwuid(::getuid());
    ASSERT_NE(benutzer, nullptr);
    const Schnappschuss vorher = aussen(benutzer->pw_dir);
    const testhilfe::Baum homeVorher = testhilfe::BaumVon(home);
    const testhilfe::Baum datenVorher = testhilfe::BaumVon(xdgDaten);
    const testhilfe::Baum einstellungenVorher = testhilfe::BaumVon(xdgEinstellungen);

    // 1. the built installer as the user runs it, by its keys: German, the agreement, the
    // proposed folder, a desktop link and the start-menu links for this user only, install,
    // and on the finish page "start the program now"
    const fs::path f = home / "VELTOCAM";
    const std::string fenster = "Setup - Velto";
    const pid_t setup = starte({(programmOrdner / "tamosetup").string()});
    ASSERT_GT(setup, 0);
    ASSERT_TRUE(tasten(fenster, {"Home", "space", "alt+w"})); // language
    ASSERT_TRUE(tasten(fenster, {"alt+j", "alt+w"}));         // agreement: "Ja"
    ASSERT_TRUE(tasten(fenster, {"alt+w", "alt+w"}));         // information, folder
    std::vector<std::string> optionen;
    if (::geteuid() == 0)
        optionen.push_back("alt+i"); // "for all users" starts ticked for root: this user only
    optionen.insert(optionen.end(), {"alt+w", "alt+w"});        // options, start menu
    ASSERT_TRUE(tasten(fenster, optionen));
    ASSERT_TRUE(tasten(fenster, {"alt+i"}));                  // summary: "Installieren"
    ASSERT_TRUE(beantworte("Information", {"Return"}));       // "...erfolgreich installiert!"
    ASSERT_TRUE(tasten(fenster, {"alt+w", "alt+p", "alt+b"})); // closing text, finish
    EXPECT_EQ(warteAufEnde(setup, 30), 0);

    for (const char* programm : {"veltocam", "tamouninstall"})
        EXPECT_EQ(::access((f / programm).c_str(), X_OK), 0) << programm;
    EXPECT_TRUE(fs::is_regular_file(f / "libplazor.so"));
    EXPECT_TRUE(fs::is_regular_file(f / "HILFE/index.html"));
    EXPECT_EQ(platform::IniDatei(f / "VELTOCAM.INI").ReadInteger("Sprache", "SpracheID", 0), 1);
    const auto daten = LeseDeinstallDaten(f / "UNINSTALL.DAT");
    ASSERT_TRUE(daten);
    const fs::path menue = xdgDaten / "applications/VELTOCAM";
    EXPECT_EQ(daten->programmLink, menue / "Velto.desktop");
    EXPECT_EQ(daten->desktopLink, home / "Desktop/Velto.desktop");
    EXPECT_TRUE(daten->autostartLink.empty());
    for (const fs::path& link : {daten->programmLink, daten->hilfeLink, daten->deinstallLink, daten->desktopLink})
        EXPECT_EQ(testhilfe::starteProgramm({"desktop-file-validate", link.string()}), 0) << link;
    EXPECT_EQ(LinkZiel(daten->programmLink), f / "veltocam");
    EXPECT_EQ(LeseDeinstallString(RegistryDatei()), f / "tamouninstall");
    const std::string komponenten = platform::component_registry::filePath();
    EXPECT_TRUE(komponenten.starts_with(baum.string()));
    EXPECT_NE(readBytes(komponenten).find((f / "libplazor.so").string()), std::string::npos);

    // 2. the program the finish page started comes up (it answers its announcement)
    const fs::path laufzeit = baum / "runtime";
    ASSERT_TRUE(warteBis([&] { return angemeldeteProgramme(laufzeit).size() == 1; }, 60));
    ASSERT_TRUE(warteBis([] { return shell::AngemeldetesProgrammRufen("DA"); }, 30));
    const long velto = angemeldeteProgramme(laufzeit).front();
    aufraeumen.prozesse.push_back(velto);
    // while it runs, both wizards only say so and end (the uninstaller hands nothing over)
    for (const auto& [aufruf, titel] : {std::pair<std::vector<std::string>, std::string>{{(programmOrdner / "tamosetup").string()}, "Setup"},
                                        {{(f / "tamouninstall").string(), "/U"}, "Uninstall"},
                                        {{(f / "tamouninstall").string()}, "Uninstall"}}) {
        const pid_t wizard = starte(aufruf);
        EXPECT_TRUE(tasten(titel, {"Return"})) << titel;
        EXPECT_EQ(warteAufEnde(wizard, 20), 0) << titel;
        EXPECT_FALSE(fs::exists(laufzeit / ("VELTOCAM-" + std::to_string(wizard))));
    }
    EXPECT_TRUE(fs::exists(f / "tamouninstall"));
    // asked to close, it ends
    EXPECT_TRUE(warteBis(
        [&] {
            shell::AngemeldetesProgrammRufen("BEENDEN");
            return prozessBeendet(velto);
        },
        30));
    if (!prozessBeendet(velto))
        ::kill(static_cast<pid_t>(velto), SIGKILL);
    EXPECT_TRUE(warteBis([&] { return angemeldeteProgramme(laufzeit).empty(); }, 10));
    EXPECT_TRUE(fs::is_directory(platform::EinstellungsOrdner()));

    // 3. the uninstaller from the install folder: hands over and ends
    testhilfe::SchreibeDatei(menue / "eigener.desktop", "des Benutzers");
    testhilfe::SchreibeDatei(platform::AnwendungsDatenOrdner() / "daten.txt", "d");
    const pid_t erster = starte({(f / "tamouninstall").string()});
    ASSERT_GT(erster, 0);
    EXPECT_EQ(warteAufEnde(erster, 20), 0);
    // the second run: language, the warning, removal, its message, finish
    EXPECT_TRUE(tasten("Deinstallation - Velto", {"Home", "space", "alt+w"}));
    EXPECT_TRUE(beantworte("Warnung", {"Return"})); // "Fortsetzen?" "Ja"
    EXPECT_TRUE(tasten("Deinstallation - Velto", {"alt+d"}));
    EXPECT_TRUE(warteBis([&] { return !fs::exists(f); }, 20));
    EXPECT_TRUE(beantworte("Information", {"Return"})); // "...erfolgreich entfernt!"
    EXPECT_TRUE(tasten("Deinstallation - Velto", {"alt+b"}));

    // the script removes the copies, the data, itself and its folder
    const fs::path privat = baum / "runtime" / ("VELTOCAM-" + std::to_string(erster));
    EXPECT_TRUE(warteBis([&] { return !fs::exists(privat); }, 20)) << privat;
    EXPECT_FALSE(fs::exists(f));
    for (const fs::path& link : {daten->programmLink, daten->hilfeLink, daten->deinstallLink, daten->desktopLink})
        EXPECT_FALSE(fs::exists(link)) << link;
    EXPECT_EQ(readBytes(menue / "eigener.desktop"), "des Benutzers");
    EXPECT_TRUE(LeseDeinstallString(RegistryDatei()).empty());
    EXPECT_FALSE(fs::exists(platform::EinstellungsOrdner()));
    EXPECT_FALSE(fs::exists(platform::AnwendungsDatenOrdner()));
    EXPECT_EQ(readBytes(komponenten).find((f / "libplazor.so").string()), std::string::npos);

    EXPECT_EQ(aussen(benutzer->pw_dir), vorher);
    // the user's own trees are as they were before installing (but for the link the test put
    // into the start-menu folder, which kept the folder)
    fs::remove(menue / "eigener.desktop");
    fs::remove(menue);
    EXPECT_EQ(testhilfe::BaumVon(home), homeVorher);
    EXPECT_EQ(testhilfe::BaumVon(xdgDaten), datenVorher);
    EXPECT_EQ(testhilfe::BaumVon(xdgEinstellungen), einstellungenVorher);
}

} // namespace
} // namespace veltocam::install

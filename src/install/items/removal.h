#pragma once

// What the uninstaller removes, and in which order. Before anything is removed, the install
// folder (line 1 of the uninstall data) must pass every check of DeinstallOrdnerVerweigert;
// when it does not, nothing at all is removed and every listed item is named as left.
//
// 1. The program, help and uninstall links, then the desktop and autostart links when they
//    name one; each only when it is a .desktop file (no symbolic link) pointing into the
//    checked install folder. A missing link is no failure.
// 2. The start-menu folder of the program link, when it is empty and lies below one of the
//    start-menu roots.
// 3. The nesting library is unregistered (while the component registry still points into
//    the install folder).
// 4. The install folder with everything in it, only when it is an installation (it holds
//    the program and its own uninstall data names it) and a folder that may take one. When it
//    cannot be deleted, nothing after it happens: the entry and the user folders stay.
// 5. The uninstall entry in the registry file.
// 6. The program's own user folders (settings and data), each when it exists: a real folder
//    with everything in it, a symbolic link in its place as the link (its target stays as it
//    is, and the result names it).
// An entry file in a settings folder that is a symbolic link (VerlinkterEintragsOrdner) is not
// written in steps 3 and 5: a registration of a library in the install folder and the
// uninstall entry found there are named as left, as the file where it really lies.
// Every path is taken without a trailing separator and judged by lstat; symbolic links are
// never followed while deleting.

#include "install/items/installed_items.h"
#include "install/items/uninstall_data.h"

#include <filesystem>
#include <string>
#include <vector>

namespace veltocam::install {

struct DeinstallOrte {
    std::filesystem::path home;
    std::filesystem::path registry;           // the registry file of the uninstall entry
    std::filesystem::path komponenten;        // the component registry of the nesting library
    std::filesystem::path einstellungsOrdner; // the program's user settings folder
    std::filesystem::path datenOrdner;        // the program's user data folder
    std::vector<std::filesystem::path> startmenueWurzeln; // folders that hold start-menu folders
};

// The places of the user who runs the uninstaller: $HOME, registry.ini, EinstellungsOrdner(),
// AnwendungsDatenOrdner() and the applications folders ($XDG_DATA_HOME/applications and the
// system's /usr/share/applications and /usr/local/share/applications).
DeinstallOrte AktuelleDeinstallOrte();

// Why an item was left or could not be removed. The wizard words it in its language.
enum class DeinstallGrund {
    // left because it failed a check
    KeinLinkDieserInstallation, // a link line naming no link into the installation
    KeinOrdner,                 // a user folder that is neither a folder nor a link to one
    MitDemInstallOrdner,        // a link left because the install folder was refused
    InstallOrdner,              // the install folder itself, refused for `ordner`
    // failures
    System,          // the system refused; its own text in `system`
    NichtAbgemeldet, // the nesting library could not be unregistered
};

struct DeinstallMeldung {
    std::filesystem::path pfad; // empty where the uninstall data names no install folder
    DeinstallGrund grund = DeinstallGrund::System;
    OrdnerVerweigerung ordner = OrdnerVerweigerung::Keine; // why the install folder was refused
    std::string system;                                      // the system's error text (UTF-8)

    bool operator==(const DeinstallMeldung&) const = default;
};

// A user folder of the program that was a symbolic link: the link went, the folder it pointed
// to stays with everything in it.
struct VerlinkterBenutzerOrdner {
    std::filesystem::path link;
    std::filesystem::path ziel; // where it really lies

    bool operator==(const VerlinkterBenutzerOrdner&) const = default;
};

struct DeinstallErgebnis {
    bool installOrdnerEntfernt = false;
    // Each item left because it failed a check.
    std::vector<DeinstallMeldung> verweigert;
    // Each failure.
    std::vector<DeinstallMeldung> fehler;
    // Each entry left in a settings folder that is a symbolic link, its file where it really
    // lies.
    std::vector<VerlinkterEintrag> inVerlinktemOrdner;
    // The user folders removed as links; their targets keep the user's files.
    std::vector<VerlinkterBenutzerOrdner> verlinkteOrdner;
    // Everything of the installation went (a linked user folder's target is the user's).
    bool Vollstaendig() const
    {
        return installOrdnerEntfernt && verweigert.empty() && fehler.empty() && inVerlinktemOrdner.empty();
    }
};

// Removes the items of `daten` (read from the install folder's own uninstall data or from the
// copy the uninstaller took along; the folder's own file must name the folder all the same).
DeinstallErgebnis Deinstallieren(const DeinstallDaten& daten, const DeinstallOrte& orte);

// Calls DllRegisterServer / DllUnregisterServer of a component library. False when it cannot
// be loaded, lacks the function or reports a failure.
bool KomponenteRegistrieren(const std::filesystem::path& bibliothek, bool registrieren);

} // namespace veltocam::install

#pragma once

// The installer's work after the wizard's questions: copies the installation source into the
// install folder, names the programs, writes the language value, registers the nesting
// library, makes the links, writes the uninstall data and the uninstall entry. Every step is
// tried; each failure is reported with its step, so that the wizard can name it. Installing
// over an earlier installation keeps that one's program settings file. The component
// registration and the uninstall entry are not written into a settings folder that is a
// symbolic link (VerlinkterEintragsOrdner, the uninstaller's rule); each is named instead.

#include "install/items/installed_items.h"
#include "install/items/uninstall_data.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veltocam::install {

struct InstallWahl {
    std::filesystem::path quelle;     // the installation source (Setup-Files)
    std::filesystem::path ordner;     // the install folder
    int sprache = 1;                  // 1 German, 2 English
    std::filesystem::path startmenue; // S: the applications folder (links only when it exists)
    std::string menueName;            // M: the start-menu folder below S (UTF-8)
    std::filesystem::path desktop;    // D
    bool desktopLink = false;
    std::filesystem::path autostart;  // A
    bool autostartLink = false;
    // Desktop and autostart links get " - 1", " - 2", ... instead of replacing a link of the
    // same name; cleared when the user confirmed installing over an existing folder.
    bool nummerieren = true;
    std::filesystem::path registry;   // the registry file of the uninstall entry
    std::time_t zeit = 0;             // the day of the installation
};

enum class InstallSchritt {
    Ordner, // the install folder could not be created
    Kopieren,
    Programme,
    Sprache,
    Komponente,
    ProgrammLink,
    HilfeLink,
    DeinstallLink,
    DesktopLink,
    AutostartLink,
    DeinstallDaten,
    Eintrag,
};

// Why a step failed. The wizard words it in its language.
enum class InstallGrund {
    System,           // the system refused; its own text in `system`
    OrdnerFehlt,      // the folder the links go into does not exist
    NichtRegistriert, // the nesting library did not register itself
    KeinOrdnerName,   // the start-menu folder name is no single folder name
    PfadNichtImLink,  // the path cannot stand in a link (relative, or with a control character)
};

struct InstallFehler {
    InstallSchritt schritt;
    std::filesystem::path pfad;
    InstallGrund grund = InstallGrund::System;
    std::string system; // the system's error text (UTF-8), for InstallGrund::System

    bool operator==(const InstallFehler&) const = default;
};

struct InstallErgebnis {
    DeinstallDaten daten; // as written to UNINSTALL.DAT
    std::vector<InstallFehler> fehler;
    // The links written (the steps ProgrammLink ... AutostartLink that made their file).
    std::vector<InstallSchritt> links;
    bool LinkGemacht(InstallSchritt schritt) const
    {
        return std::find(links.begin(), links.end(), schritt) != links.end();
    }
    // Each entry not written because the settings folder that would hold it is a symbolic
    // link. VELTOCAM then finds the nesting library in its program folder.
    std::vector<VerlinkterEintrag> nichtEingetragen;
};

// Whether a start-menu folder name stays inside the start-menu folder: empty (the links go
// straight into it) or one name without "/" that is not "." or "..".
bool GueltigerMenueName(std::string_view name);

// The uninstall data an installation with these choices records (link names as they will be
// made; the numbering looks at the links that exist now).
DeinstallDaten GeplanteDeinstallDaten(const InstallWahl& wahl);

// Copies a folder with all subfolders over `ziel` (created when missing); files keep their
// permissions, files of the same name are replaced, symbolic links are copied as links. A
// symbolic link in `ziel` where the source has an entry is replaced, never written through.
std::error_code KopiereOrdner(const std::filesystem::path& quelle, const std::filesystem::path& ziel);

InstallErgebnis Installieren(const InstallWahl& wahl);

} // namespace veltocam::install

#include "install/items/removal.h"

#include "install/items/desktop_links.h"
#include "install/items/installed_items.h"
#include "platform/component_abi.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"

#include <dlfcn.h>

#include <cstdlib>

namespace veltocam::install {

namespace fs = std::filesystem;

namespace {

void entferneLink(const fs::path& link, const fs::path& installOrdner, DeinstallErgebnis& ergebnis)
{
    if (link.empty())
        return;
    std::error_code fehler;
    if (fs::symlink_status(link, fehler).type() == fs::file_type::not_found)
        return;
    if (!IstLinkIn(link, installOrdner)) {
        ergebnis.fehler.push_back(link.string() + ": not a link of this installation, left");
        return;
    }
    if (!fs::remove(link, fehler) && fehler)
        ergebnis.fehler.push_back(link.string() + ": " + fehler.message());
}

// The user folder when it exists as a real folder.
void entferneBenutzerOrdner(const fs::path& ordner, DeinstallErgebnis& ergebnis)
{
    if (ordner.empty())
        return;
    std::error_code fehler;
    const auto status = fs::symlink_status(ordner, fehler);
    if (status.type() == fs::file_type::not_found)
        return;
    if (!fs::is_directory(status)) {
        ergebnis.fehler.push_back(ordner.string() + ": not a folder, left");
        return;
    }
    if (const auto grund = LoescheOrdnerBaum(ordner))
        ergebnis.fehler.push_back(ordner.string() + ": " + grund.message());
}

} // namespace

DeinstallOrte AktuelleDeinstallOrte()
{
    DeinstallOrte orte;
    const char* home = std::getenv("HOME");
    orte.home = home != nullptr ? fs::path(home) : fs::path();
    orte.registry = RegistryDatei();
    orte.einstellungsOrdner = platform::EinstellungsOrdner();
    orte.datenOrdner = platform::AnwendungsDatenOrdner();
    const char* daten = std::getenv("XDG_DATA_HOME");
    if (daten != nullptr && daten[0] == '/')
        orte.startmenueWurzeln.push_back(fs::path(daten) / "applications");
    else if (!orte.home.empty())
        orte.startmenueWurzeln.push_back(orte.home / ".local/share/applications");
    orte.startmenueWurzeln.emplace_back("/usr/share/applications");
    orte.startmenueWurzeln.emplace_back("/usr/local/share/applications");
    return orte;
}

DeinstallErgebnis Deinstallieren(const DeinstallDaten& daten, const DeinstallOrte& orte)
{
    DeinstallErgebnis ergebnis;
    const fs::path f = NormalerPfad(daten.ordner);
    const bool istInstallation = !f.empty() && PruefeInstallOrdner(f, orte.home) == OrdnerPruefung::Erlaubt &&
                                 IstInstallation(f, f / DeinstallDatenName);

    // 1 and 2: links, then their start-menu folder when it is empty.
    if (!f.empty()) {
        for (const fs::path* link : {&daten.programmLink, &daten.hilfeLink, &daten.deinstallLink,
                                     &daten.desktopLink, &daten.autostartLink})
            entferneLink(*link, f, ergebnis);
    }
    if (!daten.programmLink.empty()) {
        const fs::path menue = NormalerPfad(daten.programmLink.parent_path());
        std::error_code fehler;
        bool unterWurzel = false;
        for (const auto& wurzel : orte.startmenueWurzeln)
            unterWurzel = unterWurzel || LiegtUnter(menue, wurzel);
        // remove() deletes an empty folder only; a folder with other links stays.
        if (unterWurzel && fs::is_directory(fs::symlink_status(menue, fehler)) && fs::is_empty(menue, fehler))
            fs::remove(menue, fehler);
    }

    if (!istInstallation) {
        ergebnis.fehler.push_back((f.empty() ? std::string("(no folder)") : f.string()) +
                                  ": not an installation of the program, left");
        return ergebnis;
    }

    // 3: the nesting library, while the component registry still points into the folder.
    const fs::path bibliothek = f / NestingBibliothek;
    std::error_code fehler;
    if (fs::is_regular_file(fs::symlink_status(bibliothek, fehler)) && !KomponenteRegistrieren(bibliothek, false))
        ergebnis.fehler.push_back(bibliothek.string() + ": could not be unregistered");

    // 4: the install folder; on failure the entry and the user folders stay.
    if (const auto grund = LoescheOrdnerBaum(f)) {
        ergebnis.fehler.push_back(f.string() + ": " + grund.message());
        return ergebnis;
    }
    ergebnis.installOrdnerEntfernt = true;

    // 5: the entry, before the folder that holds the registry file goes.
    try {
        if (!orte.registry.empty())
            LoescheDeinstallEintrag(orte.registry);
    } catch (const platform::IniDateiFehler& e) {
        ergebnis.fehler.push_back(orte.registry.string() + ": " + e.what());
    }

    // 6: the program's own user folders.
    entferneBenutzerOrdner(orte.einstellungsOrdner, ergebnis);
    entferneBenutzerOrdner(orte.datenOrdner, ergebnis);
    return ergebnis;
}

bool KomponenteRegistrieren(const fs::path& bibliothek, bool registrieren)
{
    void* handle = ::dlopen(bibliothek.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return false;
    using Funktion = platform::ComponentResult (*)();
    const auto funktion =
        reinterpret_cast<Funktion>(::dlsym(handle, registrieren ? "DllRegisterServer" : "DllUnregisterServer"));
    const bool ok = funktion != nullptr && funktion() == platform::kComponentOk;
    ::dlclose(handle);
    return ok;
}

} // namespace veltocam::install

#include "install/items/removal.h"

#include "install/items/desktop_links.h"
#include "install/items/installed_items.h"
#include "platform/component_abi.h"
#include "platform/component_registry.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"

#include <dlfcn.h>

#include <cstdlib>

namespace veltocam::install {

namespace fs = std::filesystem;

namespace {

DeinstallMeldung deinstallSystemFehler(const fs::path& pfad, const std::error_code& fehler)
{
    return {pfad, DeinstallGrund::System, OrdnerVerweigerung::Keine, fehler.message()};
}

void entferneLink(const fs::path& eintrag, const fs::path& installOrdner, DeinstallErgebnis& ergebnis)
{
    if (eintrag.empty())
        return;
    const fs::path link = NormalerPfad(eintrag);
    std::error_code fehler;
    if (fs::symlink_status(link, fehler).type() == fs::file_type::not_found)
        return;
    if (!IstLinkIn(link, installOrdner)) {
        ergebnis.verweigert.push_back({link, DeinstallGrund::KeinLinkDieserInstallation, OrdnerVerweigerung::Keine, {}});
        return;
    }
    if (!fs::remove(link, fehler) && fehler)
        ergebnis.fehler.push_back(deinstallSystemFehler(link, fehler));
}

// A user folder of the program as lstat sees it (the name without a trailing separator).
fs::file_type benutzerOrdnerArt(const fs::path& ordner)
{
    if (ordner.empty())
        return fs::file_type::not_found;
    std::error_code fehler;
    return fs::symlink_status(NormalerPfad(ordner), fehler).type();
}

// An entry left in `datei` of the linked folder `link`, named by the file where it really lies
// (the link itself goes with the user folders).
void imLinkZielGelassen(VerlinkterEintrag::Art art, const fs::path& datei, const fs::path& genannt,
                        const fs::path& link, DeinstallErgebnis& ergebnis)
{
    ergebnis.inVerlinktemOrdner.push_back({art, EchterPfad(datei), genannt, link});
}

// Each registration in the component registry `komponenten` of a library in the install
// folder, named as left in the target of `link`.
void registrierungenImLinkNennen(const fs::path& komponenten, const fs::path& link, const fs::path& installOrdner,
                                 DeinstallErgebnis& ergebnis)
{
    namespace reg = platform::component_registry;
    for (const reg::Section& abschnitt : reg::load(komponenten.string()).sections) {
        const std::string* bibliothek = abschnitt.find("@");
        if (abschnitt.name.ends_with("\\InprocServer32") && bibliothek != nullptr &&
            LiegtUnter(*bibliothek, installOrdner))
            imLinkZielGelassen(VerlinkterEintrag::Art::Registrierung, komponenten, *bibliothek, link, ergebnis);
    }
}

// The uninstall entry in the registry file `registry`, when there is one, named as left in
// the target of `link`.
void eintragImLinkNennen(const fs::path& registry, const fs::path& link, DeinstallErgebnis& ergebnis)
{
    if (!platform::IniDatei(registry).SectionExists(DeinstallEintragAbschnitt()))
        return;
    imLinkZielGelassen(VerlinkterEintrag::Art::Deinstallation, registry, LeseDeinstallString(registry), link,
                       ergebnis);
}

// The user folder when it exists: a real folder with everything in it, a link as the link.
void entferneBenutzerOrdner(const fs::path& eintrag, DeinstallErgebnis& ergebnis)
{
    if (eintrag.empty())
        return;
    const fs::path ordner = NormalerPfad(eintrag);
    std::error_code fehler;
    switch (benutzerOrdnerArt(ordner)) {
    case fs::file_type::not_found:
        return;
    case fs::file_type::symlink: {
        // the folder it points to keeps the user's files: named, where it really lies
        const fs::path ziel = EchterPfad(ordner);
        const bool zielDa = fs::is_directory(ziel, fehler);
        // remove() on the name without a separator unlinks the link itself
        if (!fs::remove(ordner, fehler) && fehler)
            ergebnis.fehler.push_back(deinstallSystemFehler(ordner, fehler));
        else if (zielDa)
            ergebnis.verlinkteOrdner.push_back({ordner, ziel});
        return;
    }
    case fs::file_type::directory:
        if (const auto grund = LoescheOrdnerBaum(ordner))
            ergebnis.fehler.push_back(deinstallSystemFehler(ordner, grund));
        return;
    default:
        ergebnis.verweigert.push_back({ordner, DeinstallGrund::KeinOrdner, OrdnerVerweigerung::Keine, {}});
        return;
    }
}

} // namespace

DeinstallOrte AktuelleDeinstallOrte()
{
    DeinstallOrte orte;
    const char* home = std::getenv("HOME");
    orte.home = home != nullptr ? fs::path(home) : fs::path();
    orte.registry = RegistryDatei();
    orte.komponenten = platform::component_registry::filePath();
    orte.einstellungsOrdner = NormalerPfad(platform::EinstellungsOrdner());
    orte.datenOrdner = NormalerPfad(platform::AnwendungsDatenOrdner());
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

    // Nothing goes before the install folder has passed every check.
    if (const OrdnerVerweigerung grund = DeinstallOrdnerVerweigert(daten.ordner, orte.home);
        grund != OrdnerVerweigerung::Keine) {
        ergebnis.verweigert.push_back({f, DeinstallGrund::InstallOrdner, grund, {}});
        for (const fs::path* link : {&daten.programmLink, &daten.hilfeLink, &daten.deinstallLink, &daten.desktopLink,
                                     &daten.autostartLink}) {
            std::error_code fehler;
            if (!link->empty() && fs::symlink_status(NormalerPfad(*link), fehler).type() != fs::file_type::not_found)
                ergebnis.verweigert.push_back({NormalerPfad(*link), DeinstallGrund::MitDemInstallOrdner, OrdnerVerweigerung::Keine, {}});
        }
        return ergebnis;
    }

    // 1 and 2: links, then their start-menu folder when it is empty.
    for (const fs::path* link :
         {&daten.programmLink, &daten.hilfeLink, &daten.deinstallLink, &daten.desktopLink, &daten.autostartLink})
        entferneLink(*link, f, ergebnis);
    if (!daten.programmLink.empty()) {
        const fs::path menue = NormalerPfad(NormalerPfad(daten.programmLink).parent_path());
        std::error_code fehler;
        bool unterWurzel = false;
        for (const auto& wurzel : orte.startmenueWurzeln)
            unterWurzel = unterWurzel || LiegtUnter(menue, wurzel);
        // remove() deletes an empty folder only; a folder with other links stays.
        if (unterWurzel && fs::is_directory(fs::symlink_status(menue, fehler)) && fs::is_empty(menue, fehler))
            fs::remove(menue, fehler);
    }

    // 3: the nesting library, while the component registry still points into the folder; a
    // registry behind a link is named instead.
    const fs::path bibliothek = f / NestingBibliothek;
    std::error_code fehler;
    if (const fs::path verweis = VerlinkterEintragsOrdner(orte.komponenten); !verweis.empty())
        registrierungenImLinkNennen(orte.komponenten, verweis, f, ergebnis);
    else if (fs::is_regular_file(fs::symlink_status(bibliothek, fehler)) && !KomponenteRegistrieren(bibliothek, false))
        ergebnis.fehler.push_back({bibliothek, DeinstallGrund::NichtAbgemeldet, OrdnerVerweigerung::Keine, {}});

    // 4: the install folder; on failure the entry and the user folders stay.
    if (const auto grund = LoescheOrdnerBaum(f)) {
        ergebnis.fehler.push_back(deinstallSystemFehler(f, grund));
        return ergebnis;
    }
    ergebnis.installOrdnerEntfernt = true;

    // 5: the entry, before the folder that holds the registry file goes; behind a link it is
    // named instead.
    try {
        if (const fs::path verweis = VerlinkterEintragsOrdner(orte.registry); !verweis.empty())
            eintragImLinkNennen(orte.registry, verweis, ergebnis);
        else if (!orte.registry.empty())
            LoescheDeinstallEintrag(orte.registry);
    } catch (const platform::IniDateiFehler& e) {
        ergebnis.fehler.push_back(deinstallSystemFehler(e.Datei(), e.Grund()));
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

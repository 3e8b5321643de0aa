/*
 * Carries out an installation from the choices in InstallWahl and reports what happened. The order
 * is plan, copy, restore old settings, rename programs, set the language, register the library,
 * write links, then uninstall data and uninstall entry. Only a failed copy ends the run early; the
 * later steps add their reported failures to the result and the next step still runs.
 * GeplanteDeinstallDaten fixes the link paths beforehand, so the links written and the paths
 * recorded for the uninstaller are the same.
 */
#include "install/items/installation.h"

#include "install/items/desktop_links.h"
#include "install/items/installed_items.h"
#include "install/items/removal.h"
#include "platform/component_registry.h"
#include "platform/file_lookup.h"
#include "platform/file_save.h"
#include "platform/ini_file.h"

#include <fstream>
#include <iterator>

#include <optional>

namespace veltocam::install {

namespace fs = std::filesystem;

// The name is appended to the start-menu folder, so a slash, "." or ".." would put the links
// somewhere else. An empty name passes: the links then stand directly in the start-menu folder.
bool GueltigerMenueName(std::string_view name)
{
    return name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Creates nothing, but depends on the files present. With nummerieren, a second call after the
// links are written would give the next free number, so Installieren calls it once and keeps the
// result.
DeinstallDaten GeplanteDeinstallDaten(const InstallWahl& wahl)
{
    const LinkTexte texte = LinkTexteFuer(wahl.sprache);
    DeinstallDaten daten;
    daten.ordner = EchterPfad(wahl.ordner);
    const fs::path menue = wahl.startmenue / wahl.menueName;
    daten.programmLink = menue / (texte.programmName + ".desktop");
    daten.hilfeLink = menue / (texte.hilfeName + ".desktop");
    daten.deinstallLink = menue / (texte.deinstallName + ".desktop");
    std::error_code fehler;
    const auto zusatzLink = [&](const fs::path& ordner, bool gewaehlt, fs::path& link, bool& gewaehltFeld) {
        // The choice is recorded even when the folder is missing. The link path stays empty then,
        // and Installieren writes no link for it.
        gewaehltFeld = gewaehlt;
        if (gewaehlt && !ordner.empty() && fs::is_directory(ordner, fehler))
            link = LinkDatei(ordner, texte.programmName, wahl.nummerieren);
    };
    zusatzLink(wahl.desktop, wahl.desktopLink, daten.desktopLink, daten.desktopGewaehlt);
    zusatzLink(wahl.autostart, wahl.autostartLink, daten.autostartLink, daten.autostartGewaehlt);
    return daten;
}

// Stops at the first error and returns it; what was copied until then stays. Neither the source
// nor the destination folder may itself be a symbolic link.
std::error_code KopiereOrdner(const fs::path& quelle, const fs::path& ziel)
{
    std::error_code fehler;
    if (!fs::is_directory(fs::symlink_status(quelle, fehler)))
        return fehler ? fehler : std::make_error_code(std::errc::not_a_directory);
    fs::create_directories(ziel, fehler);
    if (fehler)
        return fehler;
    if (!fs::is_directory(fs::symlink_status(ziel, fehler)))
        return std::make_error_code(std::errc::not_a_directory);
    for (fs::recursive_directory_iterator it(quelle, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        const fs::path von = it->path();
        // With quelle /a and ziel /b, /a/x/y.txt becomes /b/x/y.txt. The iterator yields a folder
        // before its contents, so the parent of nach has already been handled.
        const fs::path nach = ziel / von.lexically_relative(quelle);
        const auto art = it->symlink_status(fehler).type();
        if (fehler)
            break;
        // A symbolic link in the install folder is replaced, never written through.
        const auto alt = fs::symlink_status(nach, fehler).type();
        // A destination that does not exist yet is the normal case, but the query may leave an
        // error code for it, which would end the copying below.
        fehler.clear();
        // A file of another type is removed first. An existing folder is left alone, so a file of
        // the same name fails to copy instead of costing the folder's contents.
        if (alt == fs::file_type::symlink || (alt != fs::file_type::not_found && alt != art &&
                                              alt != fs::file_type::directory))
            fs::remove(nach, fehler);
        if (fehler)
            break;
        // Other types, such as sockets or devices, are passed over without an error.
        if (art == fs::file_type::directory)
            fs::create_directory(nach, fehler);
        else if (art == fs::file_type::symlink)
            fs::copy_symlink(von, nach, fehler);
        else if (art == fs::file_type::regular)
            fs::copy_file(von, nach, fs::copy_options::overwrite_existing, fehler);
    }
    return fehler;
}

namespace installation_detail {

std::optional<std::string> LeseDateiBytes(const fs::path& datei)
{
    std::ifstream ein(datei, std::ios::binary);
    // A file that cannot be opened gives nullopt, an empty one an empty string; Installieren
    // writes the empty one back too.
    if (!ein)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(ein), {});
}

} // namespace installation_detail

InstallErgebnis Installieren(const InstallWahl& wahl)
{
    InstallErgebnis ergebnis;
    const auto melde = [&](InstallSchritt schritt, const fs::path& pfad, InstallGrund grund,
                           const std::string& system = {}) {
        ergebnis.fehler.push_back({schritt, pfad, grund, system});
    };
    const auto systemFehler = [&](InstallSchritt schritt, const fs::path& pfad, const std::error_code& fehler) {
        melde(schritt, pfad, InstallGrund::System, fehler.message());
    };
    const auto nichtEintragen = [&](VerlinkterEintrag::Art art, const fs::path& datei, const fs::path& genannt,
                                    const fs::path& verweis) {
        ergebnis.nichtEingetragen.push_back({art, datei, genannt, verweis});
    };
    const fs::path f = EchterPfad(wahl.ordner);
    ergebnis.daten = GeplanteDeinstallDaten(wahl);

    // The program settings of an earlier installation in this folder (passwords, company name)
    // stay; the source's file only starts a new installation.
    std::optional<std::string> alteEinstellungen;
    // Must be read before KopiereOrdner, which overwrites files of the same name.
    if (const auto ini = platform::FindeImOrdner(f, ProgrammIniName))
        alteEinstellungen = installation_detail::LeseDateiBytes(*ini);
    if (const auto fehler = KopiereOrdner(wahl.quelle, f)) {
        systemFehler(InstallSchritt::Kopieren, f, fehler);
        return ergebnis; // nothing to link or record without the files
    }
    if (alteEinstellungen) {
        // Looked up again because copying may have changed the folder. Writing back comes before
        // SchreibeSprache, so the old bytes cannot undo a change that call makes to the same file.
        const auto ini = platform::FindeImOrdner(f, ProgrammIniName);
        if (const auto fehler = platform::DateiSicherSpeichern(ini ? *ini : f / ProgrammIniName, *alteEinstellungen))
            systemFehler(InstallSchritt::Sprache, f / ProgrammIniName, fehler);
    }
    if (const auto fehler = ProgrammeUmbenennen(f))
        systemFehler(InstallSchritt::Programme, f, fehler);
    try {
        SchreibeSprache(f, wahl.sprache);
    } catch (const platform::IniDateiFehler& e) {
        systemFehler(InstallSchritt::Sprache, e.Datei(), e.Grund());
    }
    // The library's registration goes where the library writes it: the component registry of
    // this user.
    const fs::path bibliothek = f / NestingBibliothek;
    std::error_code fehler;
    // The library is optional: without the file the registration is skipped and nothing is
    // reported.
    if (fs::exists(bibliothek, fehler)) {
        const fs::path komponenten = platform::component_registry::filePath();
        // A non-empty verweis means no registration is attempted; the case goes to
        // nichtEingetragen with the paths concerned, not to the errors.
        if (const fs::path verweis = VerlinkterEintragsOrdner(komponenten); !verweis.empty())
            nichtEintragen(VerlinkterEintrag::Art::Registrierung, komponenten, bibliothek, verweis);
        else if (!KomponenteRegistrieren(bibliothek, true))
            melde(InstallSchritt::Komponente, bibliothek, InstallGrund::NichtRegistriert);
    }

    const LinkTexte texte = LinkTexteFuer(wahl.sprache);
    const fs::path programm = f / ProgrammName;
    // Each call ends in one of two lists: a written link adds its step to links, a text that could
    // not be composed or a failed save adds an error.
    const auto link = [&](InstallSchritt schritt, const fs::path& datei, const std::optional<std::string>& text) {
        if (!text) {
            melde(schritt, datei, InstallGrund::PfadNichtImLink);
            return;
        }
        if (const auto grund = SchreibeLink(datei, *text))
            systemFehler(schritt, datei, grund);
        else
            ergebnis.links.push_back(schritt);
    };
    // Without a start-menu folder none of its links is made: each is named.
    const auto keinMenue = [&](const fs::path& pfad, InstallGrund grund) {
        for (const InstallSchritt schritt :
             {InstallSchritt::ProgrammLink, InstallSchritt::HilfeLink, InstallSchritt::DeinstallLink})
            melde(schritt, pfad, grund);
    };
    // The name is tested first, so an invalid one is reported as such even if the start-menu
    // folder is missing as well.
    if (!GueltigerMenueName(wahl.menueName)) {
        keinMenue(wahl.startmenue / wahl.menueName, InstallGrund::KeinOrdnerName);
    } else if (wahl.startmenue.empty() || !fs::is_directory(wahl.startmenue, fehler)) {
        keinMenue(wahl.startmenue, InstallGrund::OrdnerFehlt);
    } else {
        // The three links share this parent folder. Its error code is not evaluated here; each
        // link reports the failure of its own file.
        fs::create_directories(ergebnis.daten.programmLink.parent_path(), fehler);
        link(InstallSchritt::ProgrammLink, ergebnis.daten.programmLink,
             ProgrammLinkText(texte.programmName, texte.programmBeschreibung, programm));
        link(InstallSchritt::HilfeLink, ergebnis.daten.hilfeLink,
             HilfeLinkText(texte.hilfeName, texte.hilfeBeschreibung, f / HilfeSeite));
        link(InstallSchritt::DeinstallLink, ergebnis.daten.deinstallLink,
             ProgrammLinkText(texte.deinstallName, texte.deinstallBeschreibung, f / DeinstallName));
    }
    // Empty when the link was not chosen or its folder did not exist during planning.
    if (!ergebnis.daten.desktopLink.empty())
        link(InstallSchritt::DesktopLink, ergebnis.daten.desktopLink,
             ProgrammLinkText(texte.programmName, texte.programmBeschreibung, programm));
    if (!ergebnis.daten.autostartLink.empty())
        link(InstallSchritt::AutostartLink, ergebnis.daten.autostartLink,
             ProgrammLinkText(texte.programmName, texte.programmBeschreibung, programm));

    // Records the plan, not the outcome: a link whose writing failed above is still named in the
    // uninstall data.
    if (const auto grund = SchreibeDeinstallDaten(f / DeinstallDatenName, ergebnis.daten))
        systemFehler(InstallSchritt::DeinstallDaten, f / DeinstallDatenName, grund);
    // The same rule as for the library: with a non-empty verweis the entry is left out and listed
    // in nichtEingetragen.
    if (const fs::path verweis = VerlinkterEintragsOrdner(wahl.registry); !verweis.empty()) {
        nichtEintragen(VerlinkterEintrag::Art::Deinstallation, wahl.registry, f / DeinstallName, verweis);
    } else {
        try {
            SchreibeDeinstallEintrag(wahl.registry, f, wahl.zeit);
        } catch (const platform::IniDateiFehler& e) {
            systemFehler(InstallSchritt::Eintrag, e.Datei(), e.Grund());
        }
    }
    return ergebnis;
}

} // namespace veltocam::install

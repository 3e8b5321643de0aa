#include "install/items/setup_document.h"

#include "install/items/installed_items.h"
#include "install/items/uninstall_data.h"

#include <algorithm>
#include <utility>

namespace veltocam::install {

namespace fs = std::filesystem;

namespace {

std::string ohneRandLeer(const std::string& text)
{
    const auto anfang = text.find_first_not_of(" \t");
    if (anfang == std::string::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(" \t") - anfang + 1);
}

} // namespace

SetupDokument::SetupDokument(fs::path exeOrdner, fs::path home, fs::path registry, bool alleBenutzerMoeglich)
    : alleBenutzer(alleBenutzerMoeglich),
      exeOrdner_(std::move(exeOrdner)),
      home_(std::move(home)),
      registry_(std::move(registry)),
      alleBenutzerMoeglich_(alleBenutzerMoeglich)
{
}

fs::path SetupDokument::Quelle() const
{
    return exeOrdner_ / SetupOrdnerName;
}

fs::path SetupDokument::StandardOrdner() const
{
    return home_ / StandardOrdnerName;
}

SetupAktion SetupDokument::Weiter(SetupFragen& fragen)
{
    const SetupSeite vorher = ablauf_.Seite();
    const SetupAktion aktion = ablauf_.Weiter(fragen, fs::path(ohneRandLeer(ordnerText)), home_);
    switch (aktion) {
    case SetupAktion::OrdnerVorschlagen: {
        const fs::path frueher = FruehererInstallOrdner(registry_);
        ordnerText = (frueher.empty() ? StandardOrdner() : frueher).string();
        break;
    }
    case SetupAktion::StartmenueFuellen:
        startmenueFuellen();
        break;
    case SetupAktion::Beenden: {
        const fs::path f = ablauf_.Ordner();
        if (programmStarten && ProgrammStarten)
            ProgrammStarten(f / ProgrammName);
        if (hilfeOeffnen && HilfeOeffnen)
            HilfeOeffnen(f / HilfeSeite);
        break;
    }
    default:
        break;
    }
    if (vorher == SetupSeite::Ordner && ablauf_.Seite() == SetupSeite::Optionen)
        menueName = ablauf_.StartmenueVorschlag();
    return aktion;
}

void SetupDokument::startmenueFuellen()
{
    if (!alleBenutzerMoeglich_)
        alleBenutzer = false;
    links_ = LinkOrdnerSuchen ? LinkOrdnerSuchen(alleBenutzer) : LinkOrdner{};
    startmenueOrdner_.clear();
    std::error_code fehler;
    for (fs::directory_iterator it(links_.startmenue, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        if (it->is_directory(fehler))
            startmenueOrdner_.push_back(it->path().filename().string());
    }
    std::sort(startmenueOrdner_.begin(), startmenueOrdner_.end());
}

InstallWahl SetupDokument::Wahl(std::time_t zeit) const
{
    InstallWahl wahl;
    wahl.quelle = Quelle();
    wahl.ordner = ablauf_.Ordner();
    wahl.sprache = ablauf_.Sprache();
    wahl.startmenue = links_.startmenue;
    wahl.menueName = ohneRandLeer(menueName);
    wahl.desktop = links_.desktop;
    wahl.desktopLink = desktopLink;
    wahl.autostart = links_.autostart;
    wahl.autostartLink = autostartLink;
    wahl.nummerieren = ablauf_.Nummerieren();
    wahl.registry = registry_;
    wahl.zeit = zeit;
    return wahl;
}

const InstallErgebnis& SetupDokument::Installieren(std::time_t zeit)
{
    ergebnis_ = {};
    const InstallWahl wahl = Wahl(zeit);
    std::error_code fehler;
    fs::create_directories(wahl.ordner, fehler);
    if (!fehler && !fs::is_directory(wahl.ordner, fehler) && !fehler)
        fehler = std::make_error_code(std::errc::not_a_directory); // a file of that name
    if (fehler) {
        ergebnis_.fehler.push_back({InstallSchritt::Ordner, wahl.ordner, InstallGrund::System, fehler.message()});
    } else {
        // the applications and autostart folders are made when missing (desktops make them on
        // demand; the system's ones only with root, which "all users" needs); the desktop is
        // taken as it is
        if (!wahl.startmenue.empty())
            fs::create_directories(wahl.startmenue, fehler);
        if (wahl.autostartLink && !wahl.autostart.empty())
            fs::create_directories(wahl.autostart, fehler);
        ergebnis_ = install::Installieren(wahl);
        // a chosen desktop or autostart link whose folder does not exist is a failed step too
        const auto ohneOrdner = [this](bool gewaehlt, const fs::path& link, const fs::path& ordner,
                                       InstallSchritt schritt) {
            if (gewaehlt && link.empty())
                ergebnis_.fehler.push_back({schritt, ordner, InstallGrund::OrdnerFehlt, {}});
        };
        ohneOrdner(wahl.desktopLink, ergebnis_.daten.desktopLink, wahl.desktop, InstallSchritt::DesktopLink);
        ohneOrdner(wahl.autostartLink, ergebnis_.daten.autostartLink, wahl.autostart, InstallSchritt::AutostartLink);
    }
    abgebrochen_ = std::any_of(ergebnis_.fehler.begin(), ergebnis_.fehler.end(), [](const InstallFehler& f) {
        return f.schritt == InstallSchritt::Ordner || f.schritt == InstallSchritt::Kopieren;
    });
    ablauf_.InstallationBeendet(!abgebrochen_);
    return ergebnis_;
}

} // namespace veltocam::install

#include "install/items/setup_steps.h"

#include "install/items/installed_items.h"
#include "install/items/uninstall_data.h"

namespace veltocam::install {

namespace fs = std::filesystem;

void SetupAblauf::zeige(SetupSeite seite, bool weiterAn, bool zurueck)
{
    seite_ = seite;
    weiterAn_ = weiterAn;
    zurueckSichtbar_ = zurueck;
    zurueckAn_ = zurueck;
}

void SetupAblauf::SpracheGewaehlt(int sprache)
{
    if (seite_ != SetupSeite::Sprache || (sprache != 1 && sprache != 2))
        return;
    sprache_ = sprache;
    weiterAn_ = true;
}

void SetupAblauf::LizenzGewaehlt(bool ja)
{
    if (seite_ != SetupSeite::Lizenz)
        return;
    lizenzJa_ = ja;
    weiterAn_ = ja;
}

SetupAktion SetupAblauf::Weiter(SetupFragen& fragen, const fs::path& ordner, const fs::path& home)
{
    if (!weiterAn_)
        return SetupAktion::Keine;
    switch (seite_) {
    case SetupSeite::Sprache:
        lizenzJa_ = false;
        zeige(SetupSeite::Lizenz, false, true);
        return SetupAktion::LizenzLaden;
    case SetupSeite::Lizenz:
        zeige(SetupSeite::Information, true, true);
        return SetupAktion::InstallTextLaden;
    case SetupSeite::Information:
        zeige(SetupSeite::Ordner, true, true);
        return SetupAktion::OrdnerVorschlagen;
    case SetupSeite::Ordner: {
        if (PruefeInstallOrdner(ordner, home) != OrdnerPruefung::Erlaubt) {
            fragen.OrdnerNichtErlaubt(ordner);
            return SetupAktion::Keine;
        }
        std::error_code fehler;
        if (fs::exists(ordner, fehler)) {
            if (fragen.OrdnerVorhandenZurueck(ordner))
                return SetupAktion::Keine;
            nummerieren_ = false;
        }
        ordner_ = EchterPfad(ordner);
        startmenue_ = StartmenueName(ordner);
        zeige(SetupSeite::Optionen, true, true);
        return SetupAktion::Keine;
    }
    case SetupSeite::Optionen:
        zeige(SetupSeite::Startmenue, true, true);
        return SetupAktion::StartmenueFuellen;
    case SetupSeite::Startmenue:
        zeige(SetupSeite::Zusammenfassung, true, true);
        weiterText_ = WeiterText::Installieren;
        return SetupAktion::Zusammenfassen;
    case SetupSeite::Zusammenfassung:
        weiterAn_ = false;
        zurueckAn_ = false;
        abbrechenAn_ = false;
        return SetupAktion::Installieren;
    case SetupSeite::Abschluss:
        zeige(SetupSeite::Ende, true, true);
        weiterText_ = WeiterText::Beenden;
        abbrechenSichtbar_ = false;
        abbrechenAn_ = false;
        schliessenErlaubt_ = true;
        return SetupAktion::Keine;
    case SetupSeite::Ende:
        schliessenErlaubt_ = true;
        return SetupAktion::Beenden;
    }
    return SetupAktion::Keine;
}

void SetupAblauf::InstallationBeendet(bool weiterMoeglich)
{
    if (seite_ != SetupSeite::Zusammenfassung)
        return;
    if (!weiterMoeglich) {
        schliessenErlaubt_ = true;
        return;
    }
    zeige(SetupSeite::Abschluss, true, false);
    weiterText_ = WeiterText::WeiterNachInstallation;
    abbrechenSichtbar_ = false;
    abbrechenAn_ = false;
}

void SetupAblauf::Zurueck()
{
    if (!zurueckAn_ || !zurueckSichtbar_)
        return;
    switch (seite_) {
    case SetupSeite::Lizenz:
        lizenzJa_ = false;
        zeige(SetupSeite::Sprache, true, false);
        break;
    case SetupSeite::Information:
        lizenzJa_ = false;
        zeige(SetupSeite::Lizenz, false, true);
        break;
    case SetupSeite::Ordner:
    case SetupSeite::Optionen:
    case SetupSeite::Startmenue:
    case SetupSeite::Zusammenfassung:
        if (seite_ == SetupSeite::Zusammenfassung)
            weiterText_ = WeiterText::Weiter;
        zeige(static_cast<SetupSeite>(static_cast<int>(seite_) - 1), true, true);
        break;
    case SetupSeite::Ende:
        zeige(SetupSeite::Abschluss, true, false);
        weiterText_ = WeiterText::WeiterNachInstallation;
        break;
    default:
        break;
    }
}

fs::path OrdnerVorschlag(const fs::path& gewaehlt)
{
    const fs::path ordner = NormalerPfad(gewaehlt);
    std::error_code fehler;
    if (fs::is_regular_file(ordner / ProgrammName, fehler))
        return ordner;
    return ordner / StandardOrdnerName;
}

fs::path FruehererInstallOrdner(const fs::path& registry)
{
    const fs::path deinstaller = LeseDeinstallString(registry);
    std::error_code fehler;
    if (deinstaller.empty() || !fs::is_regular_file(deinstaller, fehler))
        return {};
    return deinstaller.parent_path();
}

std::string StartmenueName(const fs::path& ordner)
{
    const fs::path normal = NormalerPfad(ordner);
    return normal.filename().string();
}

} // namespace veltocam::install

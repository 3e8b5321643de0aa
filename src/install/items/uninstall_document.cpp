#include "install/items/uninstall_document.h"

#include "install/items/installed_items.h"

namespace veltocam::install {

namespace fs = std::filesystem;

DeinstallDokument::DeinstallDokument(fs::path eigenerOrdner, DeinstallOrte orte)
    : eigenerOrdner_(std::move(eigenerOrdner)), orte_(std::move(orte))
{
}

DeinstallWeiterText DeinstallDokument::WeiterBeschriftung() const
{
    switch (seite_) {
    case DeinstallSeite::Willkommen:
        return DeinstallWeiterText::Weiter;
    case DeinstallSeite::Zusammenfassung:
        return DeinstallWeiterText::Deinstallieren;
    case DeinstallSeite::Ende:
        break;
    }
    return DeinstallWeiterText::Beenden;
}

std::vector<fs::path> DeinstallDokument::BenutzerOrdner() const
{
    std::vector<fs::path> liste;
    std::error_code fehler;
    for (const fs::path& ordner : {orte_.einstellungsOrdner, orte_.datenOrdner}) {
        if (ordner.empty())
            continue;
        const fs::path o = NormalerPfad(ordner);
        const auto art = fs::symlink_status(o, fehler).type();
        if (art == fs::file_type::directory || art == fs::file_type::symlink)
            liste.push_back(o);
    }
    return liste;
}

void DeinstallDokument::SpracheWaehlen(int sprache)
{
    if (seite_ != DeinstallSeite::Willkommen || (sprache != 1 && sprache != 2))
        return;
    sprache_ = sprache;
    weiterAn_ = true;
}

DeinstallAktion DeinstallDokument::Weiter(DeinstallFragen& fragen)
{
    if (!weiterAn_ || laeuft_)
        return DeinstallAktion::Keine;
    switch (seite_) {
    case DeinstallSeite::Willkommen:
        if (!fragen.Fortsetzen())
            return DeinstallAktion::Keine;
        daten_ = LeseDeinstallDaten(eigenerOrdner_ / DeinstallDatenName);
        if (!daten_) {
            schliessenErlaubt_ = true;
            fragen.DatenUnlesbar();
            return DeinstallAktion::Beenden;
        }
        seite_ = DeinstallSeite::Zusammenfassung;
        return DeinstallAktion::Zusammenfassen;
    case DeinstallSeite::Zusammenfassung:
        laeuft_ = true;
        weiterAn_ = false;
        return DeinstallAktion::Entfernen;
    case DeinstallSeite::Ende:
        schliessenErlaubt_ = true;
        return DeinstallAktion::Beenden;
    }
    return DeinstallAktion::Keine;
}

void DeinstallDokument::Zurueck()
{
    if (!ZurueckAn())
        return;
    seite_ = DeinstallSeite::Willkommen;
    weiterAn_ = true;
}

const DeinstallErgebnis& DeinstallDokument::Entfernen()
{
    if (seite_ != DeinstallSeite::Zusammenfassung || !daten_)
        return ergebnis_;
    laeuft_ = true;
    ergebnis_ = Deinstallieren(*daten_, orte_);
    laeuft_ = false;
    if (ergebnis_.installOrdnerEntfernt) {
        seite_ = DeinstallSeite::Ende;
        weiterAn_ = true;
    } else {
        // the folder stays, and with it the entry and the user folders; the wizard ends
        schliessenErlaubt_ = true;
    }
    return ergebnis_;
}

} // namespace veltocam::install

#pragma once

// The uninstall wizard's document: its three pages (welcome and language, summary, finish)
// with the state of the buttons, the uninstall data it works from, the user folders that will
// go and what the removal reported. The window shows it, asks its questions and formats the
// summary and the report.

#include "install/items/removal.h"
#include "install/items/uninstall_data.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace veltocam::install {

enum class DeinstallSeite { Willkommen, Zusammenfassung, Ende };

// The caption of the forward button: text 24 "&Weiter", text 22 "&Deinstallieren", text 23
// "&Beenden".
enum class DeinstallWeiterText { Weiter, Deinstallieren, Beenden };

// What the window does after "Weiter".
enum class DeinstallAktion {
    Keine,
    Zusammenfassen, // show the summary of what will go
    Entfernen,      // run the removal (Entfernen), then report
    Beenden,        // close the window
};

// The questions of the welcome page.
class DeinstallFragen {
public:
    virtual ~DeinstallFragen() = default;
    // "Achtung! Es wird der komplette Programmordner gelöscht!!! ... Fortsetzen?"
    virtual bool Fortsetzen() = 0;
    // The uninstall data cannot be read; the wizard ends.
    virtual void DatenUnlesbar() = 0;
};

class DeinstallDokument {
public:
    // `eigenerOrdner` holds the UNINSTALL.DAT to work from; `orte` are the places of the user.
    DeinstallDokument(std::filesystem::path eigenerOrdner, DeinstallOrte orte);

    DeinstallSeite Seite() const { return seite_; }
    bool WeiterAn() const { return weiterAn_; }
    DeinstallWeiterText WeiterBeschriftung() const;
    bool ZurueckSichtbar() const { return seite_ == DeinstallSeite::Zusammenfassung; }
    bool ZurueckAn() const { return seite_ == DeinstallSeite::Zusammenfassung && !laeuft_; }
    bool AbbrechenSichtbar() const { return seite_ != DeinstallSeite::Ende; }
    bool AbbrechenAn() const { return seite_ != DeinstallSeite::Ende && !laeuft_; }
    bool SchliessenErlaubt() const { return schliessenErlaubt_; }
    int Sprache() const { return sprache_; }

    // The uninstall data read for the summary; the user folders of the program that exist
    // (a real folder or a link in its place).
    const std::optional<DeinstallDaten>& Daten() const { return daten_; }
    std::vector<std::filesystem::path> BenutzerOrdner() const;
    const DeinstallErgebnis& Ergebnis() const { return ergebnis_; }

    void SpracheWaehlen(int sprache);
    DeinstallAktion Weiter(DeinstallFragen& fragen);
    void Zurueck();
    // The removal of DeinstallAktion::Entfernen. When the install folder went the wizard moves
    // to the finish page; otherwise closing is allowed and the window closes.
    const DeinstallErgebnis& Entfernen();

private:
    std::filesystem::path eigenerOrdner_;
    DeinstallOrte orte_;
    DeinstallSeite seite_ = DeinstallSeite::Willkommen;
    bool weiterAn_ = false;
    bool laeuft_ = false;
    bool schliessenErlaubt_ = false;
    int sprache_ = 0;
    std::optional<DeinstallDaten> daten_;
    DeinstallErgebnis ergebnis_;
};

} // namespace veltocam::install

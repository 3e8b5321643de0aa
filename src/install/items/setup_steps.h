#pragma once

// The install wizard's pages and buttons as a state machine without a window: which page is
// shown, which buttons are there and enabled and what their captions are, and what the
// window has to do when the user moves on. The window shows the state, asks the questions
// through SetupFragen and carries out the returned action.

#include <filesystem>
#include <string>

namespace veltocam::install {

// The pages in the order the user meets them.
enum class SetupSeite { Sprache = 1, Lizenz, Information, Ordner, Optionen, Startmenue, Zusammenfassung, Abschluss, Ende };

// The caption of the forward button: "&Weiter", text 63 "&Installieren", text 64 "&Weiter"
// (after installing) or text 65 "&Beenden".
enum class WeiterText { Weiter, Installieren, WeiterNachInstallation, Beenden };

// What the window does after a step forward.
enum class SetupAktion {
    Keine,
    LizenzLaden,       // load the agreement; when it is missing the setup ends
    InstallTextLaden,  // load the text before installing
    OrdnerVorschlagen, // fill the folder page (default folder, an earlier installation)
    StartmenueFuellen, // find S, D and A and list the start-menu folders
    Zusammenfassen,    // build the summary
    Installieren,      // run the installation, then InstallationBeendet
    Beenden,           // start what the finish page asks for, then close
};

// The questions of the folder page.
class SetupFragen {
public:
    virtual ~SetupFragen() = default;
    // The folder exists: "Zurück zur Ordner auswahl?" Yes keeps the folder page.
    virtual bool OrdnerVorhandenZurueck(const std::filesystem::path& ordner) = 0;
    // The folder may not take an installation; the folder page stays.
    virtual void OrdnerNichtErlaubt(const std::filesystem::path& ordner) = 0;
};

class SetupAblauf {
public:
    SetupSeite Seite() const { return seite_; }
    bool WeiterAn() const { return weiterAn_; }
    WeiterText WeiterBeschriftung() const { return weiterText_; }
    bool ZurueckSichtbar() const { return zurueckSichtbar_; }
    bool ZurueckAn() const { return zurueckAn_; }
    bool AbbrechenSichtbar() const { return abbrechenSichtbar_; }
    bool AbbrechenAn() const { return abbrechenAn_; }
    // Closing without asking.
    bool SchliessenErlaubt() const { return schliessenErlaubt_; }
    // Desktop and autostart links get numbers unless the user chose to install over an
    // existing folder.
    bool Nummerieren() const { return nummerieren_; }
    bool LizenzAngenommen() const { return lizenzJa_; }
    int Sprache() const { return sprache_; }
    // The install folder chosen on the folder page, where it really lies (EchterPfad), and the
    // start-menu folder name proposed.
    const std::filesystem::path& Ordner() const { return ordner_; }
    const std::string& StartmenueVorschlag() const { return startmenue_; }

    // A language clicked on the first page (1 German, 2 English).
    void SpracheGewaehlt(int sprache);
    // "Ja" or "Nein" on the agreement page.
    void LizenzGewaehlt(bool ja);
    // `ordner` is the text of the folder field when the folder page is left; `home` the
    // user's home folder.
    SetupAktion Weiter(SetupFragen& fragen, const std::filesystem::path& ordner, const std::filesystem::path& home);
    void Zurueck();
    // The result of the installation started by SetupAktion::Installieren. A failure that
    // ends the setup allows closing; the window then closes.
    void InstallationBeendet(bool weiterMoeglich);
    // The setup ends before installing (missing agreement text, folder not creatable, ...).
    void SetupBeendet() { schliessenErlaubt_ = true; }

private:
    void zeige(SetupSeite seite, bool weiterAn, bool zurueck);

    SetupSeite seite_ = SetupSeite::Sprache;
    bool weiterAn_ = false;
    WeiterText weiterText_ = WeiterText::Weiter;
    bool zurueckSichtbar_ = false;
    bool zurueckAn_ = false;
    bool abbrechenSichtbar_ = true;
    bool abbrechenAn_ = true;
    bool schliessenErlaubt_ = false;
    bool nummerieren_ = true;
    bool lizenzJa_ = false;
    int sprache_ = 0;
    std::filesystem::path ordner_;
    std::string startmenue_;
};

// The install folder proposed for a folder picked in the folder dialog: the folder itself
// when it holds the program, otherwise "<folder>/VELTOCAM".
std::filesystem::path OrdnerVorschlag(const std::filesystem::path& gewaehlt);

// The install folder of an earlier installation: the folder of the uninstall entry's
// UninstallString when that file still exists; empty otherwise.
std::filesystem::path FruehererInstallOrdner(const std::filesystem::path& registry);

// The start-menu folder name proposed for an install folder: its last part.
std::string StartmenueName(const std::filesystem::path& ordner);

} // namespace veltocam::install

#pragma once

// The install wizard's document: the page machine, everything the user chose on the pages and
// what the wizard found and did, with the commands of its buttons. The window shows it and
// hands it the user's input; it formats texts, loads the RTF texts and asks the questions.

#include "install/items/installation.h"
#include "install/items/setup_steps.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace veltocam::install {

// The folders the links go to (without a trailing "/"): the applications folder, the desktop
// and the autostart folder, for the current user or for all users.
struct LinkOrdner {
    std::filesystem::path startmenue;
    std::filesystem::path desktop;
    std::filesystem::path autostart;
};

class SetupDokument {
public:
    // `exeOrdner` holds the installation source Setup-Files; `home` is the user's home;
    // `registry` the registry file of the uninstall entry. "For all users" starts ticked when
    // it can be used at all (`alleBenutzerMoeglich`, only with root rights).
    SetupDokument(std::filesystem::path exeOrdner, std::filesystem::path home, std::filesystem::path registry,
                  bool alleBenutzerMoeglich);

    const SetupAblauf& Ablauf() const { return ablauf_; }
    const std::filesystem::path& Home() const { return home_; }
    std::filesystem::path Quelle() const;

    // What the user chose. The folder page's field, the options, the start-menu folder name and
    // the finish page's boxes.
    std::string ordnerText;
    bool alleBenutzer = false;
    bool desktopLink = true;
    bool autostartLink = false;
    std::string menueName;
    bool programmStarten = false;
    bool hilfeOeffnen = false;

    bool AlleBenutzerMoeglich() const { return alleBenutzerMoeglich_; }
    // The default install folder proposed on the folder page.
    std::filesystem::path StandardOrdner() const;
    // The link folders found on the options page and the start-menu folders listed.
    const LinkOrdner& Links() const { return links_; }
    const std::vector<std::string>& StartmenueOrdner() const { return startmenueOrdner_; }
    // The start-menu folder the links go to: S/M.
    std::filesystem::path Startmenue() const { return links_.startmenue / menueName; }
    // What the installation reported.
    const InstallErgebnis& Ergebnis() const { return ergebnis_; }
    // Whether the installation failed so that the setup ends (the files could not be had).
    bool SetupAbgebrochen() const { return abgebrochen_; }

    // Where the links go, where the installed program is started and its help opened; the
    // window puts in the desktop's ones, tests their own.
    std::function<LinkOrdner(bool alleBenutzer)> LinkOrdnerSuchen;
    std::function<void(const std::filesystem::path& programm)> ProgrammStarten;
    std::function<void(const std::filesystem::path& seite)> HilfeOeffnen;

    // The commands of the pages.
    void SpracheWaehlen(int sprache) { ablauf_.SpracheGewaehlt(sprache); }
    void LizenzWaehlen(bool ja) { ablauf_.LizenzGewaehlt(ja); }
    void StartmenueWaehlen(const std::string& name) { menueName = name; }
    // "Weiter": moves on and does the document's part of the step (proposing the folder,
    // finding the link folders, starting what the finish page asks for); the action returned
    // is what the window still has to do.
    SetupAktion Weiter(SetupFragen& fragen);
    void Zurueck() { ablauf_.Zurueck(); }
    // The installation of SetupAktion::Installieren: creates the folder, installs, and names a
    // chosen desktop or autostart link without its folder as a failed step. Afterwards the
    // wizard moves on, or the setup has ended (SetupAbgebrochen).
    const InstallErgebnis& Installieren(std::time_t zeit);
    // The setup ends before installing (missing agreement text).
    void SetupBeenden() { ablauf_.SetupBeendet(); }

    // The choice handed to install::Installieren.
    InstallWahl Wahl(std::time_t zeit) const;

private:
    void startmenueFuellen();

    std::filesystem::path exeOrdner_;
    std::filesystem::path home_;
    std::filesystem::path registry_;
    bool alleBenutzerMoeglich_;
    SetupAblauf ablauf_;
    LinkOrdner links_;
    std::vector<std::string> startmenueOrdner_;
    InstallErgebnis ergebnis_;
    bool abgebrochen_ = false;
};

} // namespace veltocam::install

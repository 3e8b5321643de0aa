#pragma once

// What the installer leaves on the machine and the uninstaller removes again: the fixed names
// both programs use, the install folder's programs and language value, and the checks that
// decide which folders may be installed into and deleted.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace veltocam::install {

// The product title: the uninstall entry's name, its DisplayName and the window titles.
inline constexpr std::string_view Titel = "Velto";
// The base name of the links.
inline constexpr std::string_view LinkBasis = "Velto";
// The programs in the install folder and the names they are shipped under.
inline constexpr std::string_view ProgrammName = "veltocam";
inline constexpr std::string_view ProgrammVersandName = "veltocam.EX_";
inline constexpr std::string_view DeinstallName = "tamouninstall";
inline constexpr std::string_view DeinstallVersandName = "tamouninstall.EX_";
// The nesting library shipped beside the program.
inline constexpr std::string_view NestingBibliothek = "libplazor.so";
// The program settings file that holds the language value.
inline constexpr std::string_view ProgrammIniName = "VELTOCAM.INI";
// The help start page below the install folder.
inline constexpr std::string_view HilfeSeite = "HILFE/index.html";
// The uninstall data file in the install folder.
inline constexpr std::string_view DeinstallDatenName = "UNINSTALL.DAT";
// The installation source beside the installer and the default install folder in the home.
inline constexpr std::string_view SetupOrdnerName = "Setup-Files";
inline constexpr std::string_view StandardOrdnerName = "VELTOCAM";

// The texts shown before and after installing and the agreement, by language (1 German,
// 2 English).
std::string InstallTextName(int sprache);
std::string LiesMichTextName(int sprache);
std::string LizenzTextName(int sprache);

// The text after installing names the desktop link in a group of its own, "{\*\veltodesktoplink
// ...}", which a reader that does not know it leaves out. As the wizard's last page shows it:
// when the desktop link was made, the group's text taken out of its braces; when none was, the
// text as it is.
std::string LiesMichText(std::string_view rtf, bool desktopLinkGemacht);

// Moves the shipped programs to their names ("veltocam.EX_" to "veltocam", "tamouninstall.EX_"
// to "tamouninstall"); a file of the target name is replaced. The execute bits stay as the
// copy has them. A missing shipped file is an error.
std::error_code ProgrammeUmbenennen(const std::filesystem::path& installOrdner);

// Writes the language value (section "Sprache", key "SpracheID") into the program settings
// file of the install folder (found without regard to case; created when missing). Throws
// platform::IniDateiFehler on a failed save.
void SchreibeSprache(const std::filesystem::path& installOrdner, int sprache);

// Why a folder may not become the install folder.
enum class OrdnerPruefung {
    Erlaubt,
    NichtAbsolut, // a relative path or an empty one
    Wurzel,       // "/"
    HomeOrdner,   // the user's home folder itself
    SystemOrdner, // a folder of the system (/usr, /etc, ...) or a folder above the home
    Zeichen,      // a name the uninstall data (Windows-1252) cannot hold
};

// Whether `ordner` may take an installation, judged by where it really lies (symbolic links
// and ".." resolved as the file system has them). Folders above the home and the system's own
// folders (and everything below them, except below /opt, /srv, /home and /media and /mnt)
// are refused.
OrdnerPruefung PruefeInstallOrdner(const std::filesystem::path& ordner, const std::filesystem::path& home);

// `pfad` made absolute and lexically normal, without a trailing separator.
std::filesystem::path NormalerPfad(const std::filesystem::path& pfad);

// Where `pfad` really lies: absolute, every symbolic link of the part that exists resolved,
// ".." taken as the file system takes it, without a trailing separator. The installer records
// this path, so that the uninstaller can insist on reaching the folder without any link.
std::filesystem::path EchterPfad(const std::filesystem::path& pfad);

// Whether `pfad` lies below `ordner` (lexically, both normalised; the folder itself does not
// count).
bool LiegtUnter(const std::filesystem::path& pfad, const std::filesystem::path& ordner);

// Whether `ordner` is a real folder (no symbolic link) of an installation: it holds the
// program and an uninstall data file `daten` (the folder's own one, or the copy the
// uninstaller took along) whose first line names this folder.
bool IstInstallation(const std::filesystem::path& ordner, const std::filesystem::path& daten);

// Why the uninstaller may not delete an install folder.
enum class OrdnerVerweigerung {
    Keine,             // it may
    NichtAbsolut,      // no absolute folder name (or none at all)
    Fehlt,             // it does not exist
    IstLink,           // a symbolic link, not the installation folder
    KeinOrdner,        // no folder
    UeberLink,         // reached through a symbolic link (or a ".." that climbs out of one)
    NichtErlaubt,      // a folder that cannot hold an installation
    KeineInstallation, // not an installation of the program
};

// Why the uninstaller may not delete `ordner` (line 1 of the uninstall data); Keine when it
// may. It must be an absolute path that reaches a real folder without any symbolic link on
// the way (also none above it, and no ".." that climbs out of one), a folder that may take an installation
// (never "/", the home or a system folder), and an installation of the program (see
// IstInstallation, with the folder's own uninstall data).
OrdnerVerweigerung DeinstallOrdnerVerweigert(const std::filesystem::path& ordner, const std::filesystem::path& home);

// The folder that holds an entry file of the program's settings folder (the registry file of
// the uninstall entry, the component registry) when that folder is a symbolic link; empty when
// it is a real folder or does not exist yet. Writing such a file would change the link's
// target, which is the user's: the installer enters nothing there and the uninstaller removes
// nothing from there, and both name each entry so left in their reports. Links further up
// (the home or the settings root of the user) do not count: through them both sides write as
// through real folders, and the uninstaller removes the settings folder below them.
std::filesystem::path VerlinkterEintragsOrdner(const std::filesystem::path& datei);

// One entry of the program that the installer did not write, or the uninstaller did not
// remove, because the folder of its entry file is a symbolic link (VerlinkterEintragsOrdner).
// The wizards name it in their language.
struct VerlinkterEintrag {
    enum class Art {
        Registrierung, // the registration of the nesting library in the component registry
        Deinstallation // the uninstall entry in the registry file
    };
    Art art = Art::Registrierung;
    // The entry file: below the link for the installer, where it really lies for the
    // uninstaller.
    std::filesystem::path datei;
    // What the entry names: the library registered, or the uninstaller the entry starts
    // (empty when the entry names none).
    std::filesystem::path genannt;
    // The settings folder that is a link.
    std::filesystem::path link;

    bool operator==(const VerlinkterEintrag&) const = default;
};

// Deletes a folder with everything in it; symbolic links inside are removed as links, never
// followed, and a folder that is itself a link is refused (a trailing separator is dropped
// first, so "link/" is judged as the link). An empty error code on success or when the
// folder does not exist.
std::error_code LoescheOrdnerBaum(const std::filesystem::path& ordner);

} // namespace veltocam::install

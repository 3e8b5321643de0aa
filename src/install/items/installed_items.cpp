#include "install/items/installed_items.h"

#include "install/items/uninstall_data.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace veltocam::install {

namespace fs = std::filesystem;

namespace {

// The opening of the group that names the desktop link in the text after installing.
constexpr std::string_view DesktopLinkGruppe = "{\\*\\veltodesktoplink ";

} // namespace

std::string InstallTextName(int sprache)
{
    return sprache == 2 ? "INSTALL_EN.RTF" : "INSTALL.RTF";
}

std::string LiesMichTextName(int sprache)
{
    return sprache == 2 ? "LIESMICH_EN.RTF" : "LIESMICH.RTF";
}

std::string LizenzTextName(int sprache)
{
    return sprache == 2 ? "LIZENZ_EN.RTF" : "LIZENZ.RTF";
}

std::string LiesMichText(std::string_view rtf, bool desktopLinkGemacht)
{
    // Without a desktop link the text stays as it is: the reader skips the group.
    if (!desktopLinkGemacht)
        return std::string(rtf);
    std::string text;
    text.reserve(rtf.size());
    for (;;) {
        const std::size_t gruppe = rtf.find(DesktopLinkGruppe);
        if (gruppe == std::string_view::npos)
            break;
        text.append(rtf.substr(0, gruppe));
        rtf.remove_prefix(gruppe + DesktopLinkGruppe.size());
        // the group holds plain text: it ends at the first closing brace
        const std::size_t ende = std::min(rtf.find('}'), rtf.size());
        text.append(rtf.substr(0, ende));
        rtf.remove_prefix(std::min(ende + 1, rtf.size()));
    }
    text.append(rtf);
    return text;
}

std::error_code ProgrammeUmbenennen(const fs::path& installOrdner)
{
    const std::array<std::pair<std::string_view, std::string_view>, 2> namen{{
        {ProgrammVersandName, ProgrammName},
        {DeinstallVersandName, DeinstallName},
    }};
    for (const auto& [von, nach] : namen) {
        std::error_code fehler;
        const fs::path quelle = installOrdner / von;
        const fs::path ziel = installOrdner / nach;
        if (!fs::is_regular_file(fs::symlink_status(quelle, fehler)))
            return fehler ? fehler : std::make_error_code(std::errc::no_such_file_or_directory);
        // rename replaces a file of the target name at once; a folder in its way is an error.
        fs::rename(quelle, ziel, fehler);
        if (fehler)
            return fehler;
    }
    return {};
}

void SchreibeSprache(const fs::path& installOrdner, int sprache)
{
    const auto vorhanden = platform::FindeImOrdner(installOrdner, ProgrammIniName);
    platform::IniDatei ini(vorhanden ? *vorhanden : installOrdner / ProgrammIniName);
    ini.WriteInteger("Sprache", "SpracheID", sprache);
}

fs::path NormalerPfad(const fs::path& pfad)
{
    if (pfad.empty())
        return {};
    std::error_code fehler;
    fs::path absolut = pfad.is_absolute() ? pfad : fs::absolute(pfad, fehler);
    if (fehler)
        return {};
    fs::path normal = absolut.lexically_normal();
    // "/a/b/" -> "/a/b"; the root stays "/".
    if (!normal.has_filename() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal;
}

bool LiegtUnter(const fs::path& pfad, const fs::path& ordner)
{
    const fs::path p = NormalerPfad(pfad);
    const fs::path o = NormalerPfad(ordner);
    if (p.empty() || o.empty() || p == o)
        return false;
    auto pi = p.begin();
    for (auto oi = o.begin(); oi != o.end(); ++oi, ++pi) {
        if (oi->empty())
            continue; // the empty last element of a root path
        if (pi == p.end() || *pi != *oi)
            return false;
    }
    return true;
}

fs::path EchterPfad(const fs::path& pfad)
{
    if (pfad.empty())
        return {};
    std::error_code fehler;
    const fs::path absolut = pfad.is_absolute() ? pfad : fs::absolute(pfad, fehler);
    if (fehler)
        return {};
    fs::path echt = fs::weakly_canonical(absolut, fehler);
    if (fehler)
        return {};
    return NormalerPfad(echt);
}

OrdnerPruefung PruefeInstallOrdner(const fs::path& ordner, const fs::path& home)
{
    if (ordner.empty() || !ordner.is_absolute())
        return OrdnerPruefung::NichtAbsolut;
    const auto zeichenOk = [](const fs::path& p) {
        return platform::cp1252ZuUtf8(platform::utf8ZuCp1252(p.string())) == p.string();
    };
    const fs::path o = EchterPfad(ordner);
    if (o.empty())
        return OrdnerPruefung::NichtAbsolut;
    if (!zeichenOk(NormalerPfad(ordner)) || !zeichenOk(o))
        return OrdnerPruefung::Zeichen;
    if (o == o.root_path())
        return OrdnerPruefung::Wurzel;
    const fs::path h = EchterPfad(home);
    if (!h.empty() && o == h)
        return OrdnerPruefung::HomeOrdner;
    if (!h.empty() && LiegtUnter(h, o))
        return OrdnerPruefung::SystemOrdner;
    if (!h.empty() && LiegtUnter(o, h))
        return OrdnerPruefung::Erlaubt;
    // Outside the home: only below the folders meant for programs and data of their own.
    static constexpr std::array<std::string_view, 5> frei{"/opt", "/srv", "/home", "/media", "/mnt"};
    for (const auto frei1 : frei) {
        if (LiegtUnter(o, fs::path(frei1)))
            return OrdnerPruefung::Erlaubt;
    }
    return OrdnerPruefung::SystemOrdner;
}

bool IstInstallation(const fs::path& ordner, const fs::path& daten)
{
    std::error_code fehler;
    if (!fs::is_directory(fs::symlink_status(ordner, fehler)))
        return false;
    if (!fs::is_regular_file(fs::symlink_status(ordner / ProgrammName, fehler)))
        return false;
    const auto gelesen = LeseDeinstallDaten(daten);
    if (!gelesen)
        return false;
    return !gelesen->ordner.empty() && NormalerPfad(gelesen->ordner) == NormalerPfad(ordner);
}

OrdnerVerweigerung DeinstallOrdnerVerweigert(const fs::path& ordner, const fs::path& home)
{
    if (ordner.empty() || !ordner.is_absolute())
        return OrdnerVerweigerung::NichtAbsolut;
    const fs::path o = NormalerPfad(ordner);
    std::error_code fehler;
    const auto status = fs::symlink_status(o, fehler);
    if (status.type() == fs::file_type::not_found)
        return OrdnerVerweigerung::Fehlt;
    if (fs::is_symlink(status))
        return OrdnerVerweigerung::IstLink;
    if (!fs::is_directory(status))
        return OrdnerVerweigerung::KeinOrdner;
    // The folder as written must be where it really is: no link on the way, no ".." that
    // climbs out of a link.
    const fs::path echt = fs::canonical(ordner, fehler);
    if (fehler || NormalerPfad(echt) != o)
        return OrdnerVerweigerung::UeberLink;
    if (PruefeInstallOrdner(o, home) != OrdnerPruefung::Erlaubt)
        return OrdnerVerweigerung::NichtErlaubt;
    if (!IstInstallation(o, o / DeinstallDatenName))
        return OrdnerVerweigerung::KeineInstallation;
    return OrdnerVerweigerung::Keine;
}

fs::path VerlinkterEintragsOrdner(const fs::path& datei)
{
    const fs::path ordner = NormalerPfad(datei).parent_path();
    if (ordner.empty())
        return {};
    std::error_code fehler;
    return fs::is_symlink(fs::symlink_status(ordner, fehler)) ? ordner : fs::path();
}

std::error_code LoescheOrdnerBaum(const fs::path& pfad)
{
    // "link/" would be judged as the link's target: the name without the separator is the entry
    const fs::path ordner = NormalerPfad(pfad);
    std::error_code fehler;
    const auto status = fs::symlink_status(ordner, fehler);
    if (status.type() == fs::file_type::not_found)
        return {};
    if (fehler)
        return fehler;
    if (!fs::is_directory(status))
        return std::make_error_code(std::errc::not_a_directory);
    // remove_all removes symbolic links as links and does not descend through them.
    fs::remove_all(ordner, fehler);
    return fehler;
}

} // namespace veltocam::install

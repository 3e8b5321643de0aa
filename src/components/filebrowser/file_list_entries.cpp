#include "components/filebrowser/file_list_entries.h"

#include "platform/extension_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace veltocam::components::filebrowser {

namespace {

struct OrdnerSchliessen {
    void operator()(DIR* d) const { closedir(d); }
};
using OrdnerHandle = std::unique_ptr<DIR, OrdnerSchliessen>;

bool istNavigationsName(const char* n)
{
    return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0));
}

// Fills kind, size, times and attributes from the item's status (links followed; a
// dangling link is read as the link itself).
bool fuelleAusStatus(int ordnerFd, const char* name, OrdnerEintrag& e)
{
    struct statx sx {};
    const unsigned maske = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_BTIME | STATX_CTIME;
    if (statx(ordnerFd, name, AT_NO_AUTOMOUNT, maske, &sx) != 0 &&
        statx(ordnerFd, name, AT_NO_AUTOMOUNT | AT_SYMLINK_NOFOLLOW, maske, &sx) != 0)
        return false;
    const bool ordner = S_ISDIR(sx.stx_mode);
    e.art = ordner ? ArtOrdner : ArtDatei;
    e.groesse = ordner ? 0 : static_cast<std::int64_t>(sx.stx_size);
    e.geaendert = static_cast<std::time_t>(sx.stx_mtime.tv_sec);
    e.zugriff = static_cast<std::time_t>(sx.stx_atime.tv_sec);
    // file systems without a birth time: the time of the last status change stands in
    e.erstellt = static_cast<std::time_t>((sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec);
    e.attribute = 0;
    if (!(sx.stx_mode & S_IWUSR))
        e.attribute |= AttrSchreibgeschuetzt;
    if (e.name.size() > 1 && e.name[0] == '.')
        e.attribute |= AttrVersteckt;
    if (ordner)
        e.attribute |= AttrOrdner;
    return true;
}

std::string mitTausendern(std::uint64_t wert)
{
    std::string ziffern = std::to_string(wert);
    std::string text;
    const std::size_t n = ziffern.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            text += '.';
        text += ziffern[i];
    }
    return text;
}

} // namespace

bool EintragPasstFilter(const OrdnerEintrag& e, const ListenFilter& filter)
{
    const bool ordner = e.art == ArtOrdner;
    if (filter.listenModus == 1 && ordner)
        return false;
    if (filter.listenModus == 2 && !ordner)
        return false;
    if (filter.versteckteAusblenden && (e.attribute & AttrVersteckt))
        return false;
    if (!ordner && filter.dateiTypFilter) {
        // as the program's extension test: everything from the last dot on
        const auto punkt = e.name.rfind('.');
        if (punkt == std::string::npos)
            return filter.filterEndungen.empty();
        return platform::EndungImFilter(e.name, filter.filterEndungen);
    }
    return true;
}

std::vector<OrdnerEintrag> LeseOrdnerEintraege(const std::filesystem::path& ordner, const ListenFilter& filter)
{
    std::vector<OrdnerEintrag> eintraege;
    OrdnerHandle d(opendir(ordner.c_str()));
    if (!d)
        return eintraege;
    const int fd = dirfd(d.get());
    while (const dirent* de = readdir(d.get())) {
        if (istNavigationsName(de->d_name))
            continue;
        OrdnerEintrag e;
        e.name = de->d_name;
        if (!fuelleAusStatus(fd, de->d_name, e))
            continue; // gone in the meantime
        if (EintragPasstFilter(e, filter))
            eintraege.push_back(std::move(e));
    }
    // readdir gives no order of its own: the listing is by name, capitals and small letters
    // alike, so that a list is in order from its first showing.
    std::sort(eintraege.begin(), eintraege.end(), [](const OrdnerEintrag& a, const OrdnerEintrag& b) {
        const auto klein = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        const bool vor = std::lexicographical_compare(
            a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
            [&](char x, char y) { return klein(static_cast<unsigned char>(x)) < klein(static_cast<unsigned char>(y)); });
        const bool nach = std::lexicographical_compare(
            b.name.begin(), b.name.end(), a.name.begin(), a.name.end(),
            [&](char x, char y) { return klein(static_cast<unsigned char>(x)) < klein(static_cast<unsigned char>(y)); });
        return vor || (!nach && a.name < b.name);
    });
    return eintraege;
}

bool LeseEintrag(const std::filesystem::path& pfad, OrdnerEintrag& e)
{
    e.name = pfad.filename().string();
    return fuelleAusStatus(AT_FDCWD, pfad.c_str(), e);
}

std::string KbText(std::int64_t bytes)
{
    if (bytes <= 0)
        return "0 KB";
    if (bytes < 1024)
        return "1 KB";
    const auto kb = static_cast<std::uint64_t>(std::llround(static_cast<long double>(bytes) / 1024.0L));
    return mitTausendern(kb) + " KB";
}

std::string OrdnerGroessenText(std::uint64_t bytes)
{
    struct Stufe {
        std::uint64_t ab;
        int stellen;
        const char* einheit;
    };
    static constexpr Stufe stufen[] = {{1ull << 30, 3, " GB"}, {1ull << 20, 2, " MB"}, {1ull << 10, 1, " KB"}};
    for (const Stufe& s : stufen) {
        if (bytes < s.ab)
            continue;
        const long double wert = static_cast<long double>(bytes) / static_cast<long double>(s.ab);
        long double faktor = 1;
        for (int i = 0; i < s.stellen; ++i)
            faktor *= 10;
        const auto gerundet = static_cast<std::uint64_t>(std::llround(wert * faktor));
        const auto ganz = gerundet / static_cast<std::uint64_t>(faktor);
        std::string nachkomma = std::to_string(gerundet % static_cast<std::uint64_t>(faktor));
        nachkomma.insert(0, static_cast<std::size_t>(s.stellen) - nachkomma.size(), '0');
        return mitTausendern(ganz) + "," + nachkomma + s.einheit;
    }
    return mitTausendern(bytes) + " Bytes";
}

std::string AttributBuchstaben(std::uint32_t a)
{
    static constexpr std::pair<std::uint32_t, char> reihe[] = {
        {AttrSchreibgeschuetzt, 'R'}, {AttrVersteckt, 'H'}, {AttrSystem, 'S'},
        {AttrArchiv, 'A'},            {AttrOrdner, 'D'},    {AttrKomprimiert, 'C'},
        {AttrTemporaer, 'T'},         {AttrVerschluesselt, 'E'}, {AttrNichtIndiziert, 'I'}};
    std::string text;
    for (const auto& [bit, buchstabe] : reihe)
        if (a & bit)
            text += buchstabe;
    return text;
}

std::uint32_t AttributWert(const std::string& buchstaben)
{
    std::uint32_t wert = 0;
    for (char c : buchstaben) {
        switch (c) {
        case 'R': wert += AttrSchreibgeschuetzt; break;
        case 'H': wert += AttrVersteckt; break;
        case 'S': wert += AttrSystem; break;
        case 'A': wert += AttrArchiv; break;
        case 'D': wert += AttrOrdner; break;
        case 'C': wert += AttrKomprimiert; break;
        case 'T': wert += AttrTemporaer; break;
        case 'E': wert += AttrVerschluesselt; break;
        case 'I': wert += AttrNichtIndiziert; break;
        default: break;
        }
    }
    return wert;
}

std::uint64_t OrdnerGesamtGroesse(const std::filesystem::path& ordner, const std::atomic<bool>& abbruch)
{
    std::uint64_t summe = 0;
    OrdnerHandle d(opendir(ordner.c_str()));
    if (!d)
        return 0;
    const int fd = dirfd(d.get());
    while (const dirent* de = readdir(d.get())) {
        if (abbruch.load(std::memory_order_relaxed))
            break;
        if (istNavigationsName(de->d_name))
            continue;
        struct stat st {};
        if (fstatat(fd, de->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // folders whose names begin with a dot are not entered, as the listing's own rule
            if (de->d_name[0] != '.')
                summe += OrdnerGesamtGroesse(ordner / de->d_name, abbruch);
        } else {
            summe += static_cast<std::uint64_t>(st.st_size);
        }
    }
    return summe;
}

} // namespace veltocam::components::filebrowser

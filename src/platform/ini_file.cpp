#include "platform/ini_file.h"

#include "platform/codepage.h"
#include "platform/file_save.h"
#include "platform/numbers.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltocam::platform {

namespace detail {

// The name of a section line "[name]", or false when the line is none.
bool iniBereichsName(std::string_view zeile, std::string_view& name)
{
    zeile = OhneRandLeerzeichen(zeile);
    if (zeile.empty() || zeile.front() != '[')
        return false;
    zeile.remove_prefix(1);
    const auto zu = zeile.find(']');
    name = OhneRandLeerzeichen(zu == std::string_view::npos ? zeile : zeile.substr(0, zu));
    return true;
}

// Key and value of a key line; false for empty lines, comments and lines without "=".
bool iniSchluesselZeile(std::string_view zeile, std::string_view& schluessel, std::string_view& wert)
{
    const auto getrimmt = OhneRandLeerzeichen(zeile);
    if (getrimmt.empty() || getrimmt.front() == ';' || getrimmt.front() == '[')
        return false;
    const auto gleich = getrimmt.find('=');
    if (gleich == std::string_view::npos)
        return false;
    schluessel = OhneRandLeerzeichen(getrimmt.substr(0, gleich));
    wert = OhneRandLeerzeichen(getrimmt.substr(gleich + 1));
    if (wert.size() >= 2 && (wert.front() == '"' || wert.front() == '\'') && wert.back() == wert.front())
        wert = wert.substr(1, wert.size() - 2);
    return !schluessel.empty();
}

std::string iniOhneZeilenumbruch(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

} // namespace detail

IniDatei::IniDatei(std::filesystem::path datei, bool sofortSchreiben)
    : datei_(std::move(datei)), sofortSchreiben_(sofortSchreiben)
{
}

void IniDatei::lade() const
{
    zeilen_.clear();
    merkeDatei();
    geladen_ = true;
    ungespeichert_ = false;
    unlesbar_ = false;
    leseFehler_.clear();
    std::string inhalt;
    if (const std::error_code fehler = DateiGanzLesen(datei_, inhalt)) {
        // A file that is there but cannot be read (a folder in its place too) reads as empty;
        // it must not be replaced by the few lines written after that, so saving refuses
        // until it has been read.
        if (fehler != std::errc::no_such_file_or_directory) {
            leseFehler_ = fehler;
            unlesbar_ = true;
        }
        return;
    }
    std::size_t anfang = 0;
    while (anfang < inhalt.size()) {
        std::size_t i = anfang;
        while (i < inhalt.size() && inhalt[i] != '\r' && inhalt[i] != '\n')
            ++i;
        Zeile zeile{inhalt.substr(anfang, i - anfang), {}};
        if (i < inhalt.size()) {
            const bool crlf = inhalt[i] == '\r' && i + 1 < inhalt.size() && inhalt[i + 1] == '\n';
            zeile.ende = inhalt.substr(i, crlf ? 2 : 1);
            i += zeile.ende.size();
        }
        zeilen_.push_back(std::move(zeile));
        anfang = i;
    }
}

void IniDatei::ladeFallsGeaendert() const
{
    if (!geladen_ || unlesbar_) {
        lade();
        return;
    }
    if (ungespeichert_)
        return;
    if (stempelVon(datei_) != stempel_)
        lade();
}

void IniDatei::merkeDatei() const
{
    // Pin the file first, then take its stamp: a save by someone else in between is seen
    // as a change at the next access and only costs one more read.
    anker_.reset();
    const int fd = ::open(datei_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        anker_ = std::shared_ptr<void>(nullptr, [fd](void*) { ::close(fd); });
    stempel_ = stempelVon(datei_);
}

IniDatei::Stempel IniDatei::stempelVon(const std::filesystem::path& datei)
{
    struct stat st {};
    Stempel s;
    if (::stat(datei.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.vorhanden = true;
    s.geraet = static_cast<std::uint64_t>(st.st_dev);
    s.knoten = static_cast<std::uint64_t>(st.st_ino);
    s.groesse = static_cast<std::uint64_t>(st.st_size);
    s.zeitS = st.st_mtim.tv_sec;
    s.zeitNs = st.st_mtim.tv_nsec;
    s.aenderungS = st.st_ctim.tv_sec;
    s.aenderungNs = st.st_ctim.tv_nsec;
    return s;
}

void IniDatei::geaendert()
{
    ungespeichert_ = true;
    if (sofortSchreiben_)
        speichere();
}

void IniDatei::speichere()
{
    if (unlesbar_) {
        ungespeichert_ = false;
        throw IniDateiFehler("Die Datei " + datei_.string() + " kann nicht gelesen werden: " + leseFehler_.message(),
                             datei_, leseFehler_);
    }
    std::string inhalt;
    for (const auto& zeile : zeilen_) {
        inhalt += zeile.text;
        inhalt += zeile.ende;
    }
    if (const std::error_code fehler = DateiSicherSpeichern(datei_, inhalt))
        throw IniDateiFehler("Die Datei " + datei_.string() + " kann nicht gespeichert werden: " + fehler.message(),
                             datei_, fehler);
    ungespeichert_ = false;
    // The lines in memory are what was just written.
    merkeDatei();
}

std::error_code IniDatei::LeseFehler() const
{
    ladeFallsGeaendert();
    return leseFehler_;
}

bool IniDatei::Fehlerhaft() const
{
    ladeFallsGeaendert();
    bool bereichGesehen = false;
    bool textGesehen = false;
    for (const auto& zeile : zeilen_) {
        for (const char c : zeile.text) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 && b != '\t')
                return true;
        }
        std::string_view name;
        if (detail::iniBereichsName(zeile.text, name))
            bereichGesehen = true;
        else if (const auto text = OhneRandLeerzeichen(zeile.text); !text.empty() && text.front() != ';')
            textGesehen = true;
    }
    return textGesehen && !bereichGesehen;
}

void IniDatei::UpdateFile()
{
    if (ungespeichert_)
        speichere();
}

std::vector<IniDatei::Bereich> IniDatei::bereiche(std::string_view section) const
{
    std::vector<Bereich> out;
    const auto gesucht = OhneRandLeerzeichen(section);
    bool drin = false;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        std::string_view name;
        if (!detail::iniBereichsName(zeilen_[i].text, name))
            continue;
        if (drin)
            out.back().ende = i;
        drin = gleichOhneGrossKlein(name, gesucht);
        if (drin)
            out.push_back({i, zeilen_.size()});
    }
    return out;
}

std::size_t IniDatei::findeSchluessel(std::string_view section, std::string_view key) const
{
    const auto liste = bereiche(section);
    if (liste.empty())
        return std::string::npos;
    const auto gesucht = OhneRandLeerzeichen(key);
    for (std::size_t i = liste.front().kopf + 1; i < liste.front().ende; ++i) {
        std::string_view schluessel, wert;
        if (detail::iniSchluesselZeile(zeilen_[i].text, schluessel, wert) && gleichOhneGrossKlein(schluessel, gesucht))
            return i;
    }
    return std::string::npos;
}

std::string IniDatei::ReadString(std::string_view section, std::string_view key, std::string_view vorgabe) const
{
    ladeFallsGeaendert();
    const auto index = findeSchluessel(section, key);
    if (index == std::string::npos)
        return std::string(vorgabe);
    std::string_view schluessel, wert;
    detail::iniSchluesselZeile(zeilen_[index].text, schluessel, wert);
    return std::string(wert);
}

std::int32_t IniDatei::ReadInteger(std::string_view section, std::string_view key, std::int32_t vorgabe) const
{
    const auto wert = TextZuInt32(ReadString(section, key, ""));
    return wert ? *wert : vorgabe;
}

bool IniDatei::ReadBool(std::string_view section, std::string_view key, bool vorgabe) const
{
    return ReadInteger(section, key, vorgabe ? 1 : 0) != 0;
}

long double IniDatei::ReadFloat(std::string_view section, std::string_view key, long double vorgabe) const
{
    const auto wert = TextZuReal(ReadString(section, key, ""));
    return wert ? *wert : vorgabe;
}

void IniDatei::WriteString(std::string_view section, std::string_view key, std::string_view wert)
{
    ladeFallsGeaendert();
    const std::string sauberSection = detail::iniOhneZeilenumbruch(OhneRandLeerzeichen(section));
    const std::string sauberKey = detail::iniOhneZeilenumbruch(OhneRandLeerzeichen(key));
    const std::string sauberWert = detail::iniOhneZeilenumbruch(wert);
    const auto index = findeSchluessel(sauberSection, sauberKey);
    if (index != std::string::npos) {
        std::string_view alterSchluessel, alterWert;
        detail::iniSchluesselZeile(zeilen_[index].text, alterSchluessel, alterWert);
        std::string neu = std::string(alterSchluessel) + "=" + sauberWert;
        if (neu == zeilen_[index].text)
            return;
        zeilen_[index].text = std::move(neu);
        geaendert();
        return;
    }
    const Zeile neueZeile{sauberKey + "=" + sauberWert, "\r\n"};
    const auto liste = bereiche(sauberSection);
    if (!liste.empty()) {
        // after the last non-empty line of the first section of that name
        std::size_t nach = liste.front().kopf;
        for (std::size_t i = liste.front().kopf + 1; i < liste.front().ende; ++i) {
            if (!OhneRandLeerzeichen(zeilen_[i].text).empty())
                nach = i;
        }
        if (zeilen_[nach].ende.empty())
            zeilen_[nach].ende = "\r\n";
        zeilen_.insert(zeilen_.begin() + static_cast<std::ptrdiff_t>(nach + 1), neueZeile);
    } else {
        if (!zeilen_.empty()) {
            if (zeilen_.back().ende.empty())
                zeilen_.back().ende = "\r\n";
            if (!OhneRandLeerzeichen(zeilen_.back().text).empty())
                zeilen_.push_back({"", "\r\n"});
        }
        zeilen_.push_back({"[" + sauberSection + "]", "\r\n"});
        zeilen_.push_back(neueZeile);
    }
    geaendert();
}

void IniDatei::WriteInteger(std::string_view section, std::string_view key, std::int64_t wert)
{
    WriteString(section, key, std::to_string(wert));
}

void IniDatei::WriteBool(std::string_view section, std::string_view key, bool wert)
{
    WriteString(section, key, wert ? "1" : "0");
}

void IniDatei::WriteFloat(std::string_view section, std::string_view key, long double wert)
{
    WriteString(section, key, RealZuText(wert));
}

bool IniDatei::SectionExists(std::string_view section) const
{
    ladeFallsGeaendert();
    return !bereiche(section).empty();
}

bool IniDatei::ValueExists(std::string_view section, std::string_view key) const
{
    ladeFallsGeaendert();
    return findeSchluessel(section, key) != std::string::npos;
}

std::vector<std::string> IniDatei::ReadSections() const
{
    ladeFallsGeaendert();
    std::vector<std::string> out;
    for (const auto& zeile : zeilen_) {
        std::string_view name;
        if (!detail::iniBereichsName(zeile.text, name))
            continue;
        bool schonDa = false;
        for (const auto& vorhanden : out)
            schonDa = schonDa || gleichOhneGrossKlein(vorhanden, name);
        if (!schonDa)
            out.emplace_back(name);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> IniDatei::ReadSectionValues(std::string_view section) const
{
    ladeFallsGeaendert();
    std::vector<std::pair<std::string, std::string>> out;
    const auto liste = bereiche(section);
    if (liste.empty())
        return out;
    for (std::size_t i = liste.front().kopf + 1; i < liste.front().ende; ++i) {
        std::string_view schluessel, wert;
        if (detail::iniSchluesselZeile(zeilen_[i].text, schluessel, wert))
            out.emplace_back(std::string(schluessel), std::string(wert));
    }
    return out;
}

std::vector<std::string> IniDatei::ReadSection(std::string_view section) const
{
    std::vector<std::string> out;
    for (auto& [schluessel, wert] : ReadSectionValues(section))
        out.push_back(std::move(schluessel));
    return out;
}

void IniDatei::EraseSection(std::string_view section)
{
    ladeFallsGeaendert();
    const auto liste = bereiche(section);
    if (liste.empty())
        return;
    for (auto it = liste.rbegin(); it != liste.rend(); ++it)
        zeilen_.erase(zeilen_.begin() + static_cast<std::ptrdiff_t>(it->kopf),
                      zeilen_.begin() + static_cast<std::ptrdiff_t>(it->ende));
    geaendert();
}

void IniDatei::DeleteKey(std::string_view section, std::string_view key)
{
    ladeFallsGeaendert();
    const auto index = findeSchluessel(section, key);
    if (index == std::string::npos)
        return;
    zeilen_.erase(zeilen_.begin() + static_cast<std::ptrdiff_t>(index));
    geaendert();
}

} // namespace veltocam::platform

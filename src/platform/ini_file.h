#pragma once

// The ini file of the product's settings and variant files.
//
// - Sections and keys are found without regard to case; the first of several equal
//   sections or keys counts. Keys and values are trimmed of blanks and tabs on reading and
//   a value enclosed in a pair of equal quote marks loses them (as the Windows ini
//   functions read them; see ErstelleIniTextmitLehrzeichen for texts that need them).
// - A write changes only the line of its key (or adds one); every other line of the file
//   stays byte for byte as it was, its line ending included. New lines end with CR LF.
// - All texts are Windows-1252 bytes, as on disk. Files may end their lines with CR LF,
//   LF or CR.
// - Saving goes through DateiSicherSpeichern (a temporary file beside the file, renamed
//   over the old one; permissions and symbolic links are kept).
//   With immediate writing (the default, as the Windows ini functions) every write and
//   erase saves at once; otherwise changes stay in memory until UpdateFile.
// - Before every access an object whose own changes are all saved reloads the file when
//   it changed on disk, so two objects on one file see each other's writes. A change is
//   told by the file's identity (every save renames a new file into place), its times to
//   the nanosecond and its size; the object keeps the file it read open, so that its
//   identity cannot pass to a later file while the object looks at it.
//
// Reads never fail (nor throw): a missing or unreadable file reads as empty; LeseFehler tells
// why a file that is there could not be read. Saving failures throw
// IniDateiFehler; so does saving over a file that is there but could not be read, which is
// left as it is.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace veltocam::platform {

// A settings file that could not be saved: the message (German, with the file and the
// system's reason) and, for callers that word it themselves, the file and the reason.
class IniDateiFehler : public std::runtime_error {
public:
    IniDateiFehler(const std::string& text, std::filesystem::path datei, std::error_code grund)
        : std::runtime_error(text), datei_(std::move(datei)), grund_(grund)
    {
    }
    const std::filesystem::path& Datei() const noexcept { return datei_; }
    const std::error_code& Grund() const noexcept { return grund_; }

private:
    std::filesystem::path datei_;
    std::error_code grund_;
};

class IniDatei {
public:
    explicit IniDatei(std::filesystem::path datei, bool sofortSchreiben = true);

    const std::filesystem::path& FileName() const { return datei_; }
    bool SofortSchreiben() const { return sofortSchreiben_; }
    void SetSofortSchreiben(bool sofort) { sofortSchreiben_ = sofort; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view vorgabe) const;
    // Decimal or "$" hexadecimal; the default when missing or no integer.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t vorgabe) const;
    // Any integer other than 0 is true; the default when missing or no integer.
    bool ReadBool(std::string_view section, std::string_view key, bool vorgabe) const;
    // A number with "."; the default when missing, empty or no number.
    long double ReadFloat(std::string_view section, std::string_view key, long double vorgabe) const;

    // Line breaks inside a value would break the file apart; they are written as blanks.
    void WriteString(std::string_view section, std::string_view key, std::string_view wert);
    void WriteInteger(std::string_view section, std::string_view key, std::int64_t wert);
    void WriteBool(std::string_view section, std::string_view key, bool wert);
    // The product's real-number form ("0.1", "5E-5").
    void WriteFloat(std::string_view section, std::string_view key, long double wert);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // Section names in file order (each name once, as first spelled).
    std::vector<std::string> ReadSections() const;
    // Key names of a section in file order.
    std::vector<std::string> ReadSection(std::string_view section) const;
    // Key and value of every key of a section in file order.
    std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section) const;

    // Removes every section of that name with all its lines.
    void EraseSection(std::string_view section);
    // Removes the key's line.
    void DeleteKey(std::string_view section, std::string_view key);

    // Saves pending changes (does nothing when there are none).
    void UpdateFile();

    // Why the file could not be read at the last access (empty when it was read or is not
    // there): a folder in its place, no permission, a read error. The file then reads as
    // empty and is never saved over.
    std::error_code LeseFehler() const;
    // The file could be read but is no ini file: control bytes other than tab and line
    // breaks, or text without any section line (random bytes, another kind of file).
    bool Fehlerhaft() const;

private:
    struct Zeile {
        std::string text;
        std::string ende; // "\r\n", "\n", "\r" or "" (last line without line break)
    };
    struct Bereich {
        std::size_t kopf;  // index of the section line
        std::size_t ende;  // index after its last line
    };

    void ladeFallsGeaendert() const;
    void lade() const;
    void geaendert();
    void speichere();
    std::vector<Bereich> bereiche(std::string_view section) const;
    // Index of the key's line in the first section of that name, or npos.
    std::size_t findeSchluessel(std::string_view section, std::string_view key) const;

    std::filesystem::path datei_;
    bool sofortSchreiben_;
    mutable std::vector<Zeile> zeilen_;
    mutable bool ungespeichert_ = false;
    mutable bool geladen_ = false;
    mutable bool unlesbar_ = false; // the file is there but could not be read
    mutable std::error_code leseFehler_;
    // What the file on disk looked like when it was read (see IniDateiStempel in ini_file.cpp).
    struct Stempel {
        bool vorhanden = false;
        std::uint64_t geraet = 0, knoten = 0, groesse = 0;
        std::int64_t zeitS = 0, zeitNs = 0, aenderungS = 0, aenderungNs = 0;
        bool operator==(const Stempel&) const = default;
    };
    void merkeDatei() const;
    static Stempel stempelVon(const std::filesystem::path& datei);
    mutable Stempel stempel_;
    // Holds the file that was read open (see above); shared by copies of the object.
    mutable std::shared_ptr<void> anker_;
};

// Runs the writes of `schreiben` as one change: a file that writes at once is saved a single
// time at the end instead of after every write. Immediate writing is restored, also when a
// write or the save throws.
template <typename F>
void IniGesammeltSchreiben(IniDatei& ini, F&& schreiben)
{
    const bool sofort = ini.SofortSchreiben();
    ini.SetSofortSchreiben(false);
    try {
        schreiben();
        if (sofort)
            ini.UpdateFile();
    } catch (...) {
        ini.SetSofortSchreiben(sofort);
        throw;
    }
    ini.SetSofortSchreiben(sofort);
}

} // namespace veltocam::platform

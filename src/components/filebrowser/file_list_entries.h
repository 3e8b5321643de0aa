#pragma once

// What the file list shows of one folder, read straight from the file system: the items
// with their kind, size and times, the listing's filters, and the texts of the size,
// date and attribute columns. No Qt here, so the listing can run in any thread.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace veltocam::components::filebrowser {

// Kind of a row (`Art`): 0 file, 1 folder, 2 folder that is also a file (an archive shown
// as a folder; not produced here), 3 the row ".", 4 the row "..".
enum ZeilenArt : int { ArtDatei = 0, ArtOrdner = 1, ArtOrdnerDatei = 2, ArtHoch = 3, ArtHauptebene = 4 };

// File attribute bits as the attribute letters know them.
enum DateiAttribut : std::uint32_t {
    AttrSchreibgeschuetzt = 0x1,   // "R"
    AttrVersteckt = 0x2,           // "H"
    AttrSystem = 0x4,              // "S"
    AttrOrdner = 0x10,             // "D"
    AttrArchiv = 0x20,             // "A"
    AttrTemporaer = 0x100,         // "T"
    AttrKomprimiert = 0x800,       // "C"
    AttrNichtIndiziert = 0x2000,   // "I"
    AttrVerschluesselt = 0x4000,   // "E"
};

struct OrdnerEintrag {
    std::string name; // UTF-8, as the file system holds it
    int art = ArtDatei;
    std::int64_t groesse = 0; // bytes; 0 for folders
    std::time_t geaendert = 0, erstellt = 0, zugriff = 0; // 0: unknown
    std::uint32_t attribute = 0;
};

// The listing's filters (`ListenModus`, `DateiTypFilter`, `FilterEndungen`,
// `VersteckteOrdnerAusblenden`).
struct ListenFilter {
    int listenModus = 0; // 0 folders and files, 1 files only, 2 folders only
    bool dateiTypFilter = false;
    std::string filterEndungen; // upper-case extensions with their dot, each followed by ";"
    bool versteckteAusblenden = false;
};

// Whether an item passes the filters: a file with the type filter on only when its
// extension is in `filterEndungen`, or, without extension, when that is empty.
bool EintragPasstFilter(const OrdnerEintrag& e, const ListenFilter& filter);

// The items of a folder that pass the filters, by name (capitals and small letters alike).
// An item that vanishes while it is read is left out; an unreadable folder gives what was
// read so far (nothing when it cannot be opened).
std::vector<OrdnerEintrag> LeseOrdnerEintraege(const std::filesystem::path& ordner, const ListenFilter& filter);

// One item by its path; false when it cannot be read.
bool LeseEintrag(const std::filesystem::path& pfad, OrdnerEintrag& e);

// The size column of the listing: "0 KB", "1 KB" below 1024 bytes, else the rounded
// kilobytes with "." between thousands and " KB".
std::string KbText(std::int64_t bytes);

// The size text of a computed folder size: "1,5 KB", "1,18 MB", "1,000 GB", "1.023 Bytes".
std::string OrdnerGroessenText(std::uint64_t bytes);

// "R", "H", "S", "A", "D", "C", "T", "E", "I" in this order for the set bits.
std::string AttributBuchstaben(std::uint32_t attribute);
// The attribute value back from its letters (R 1, H 2, S 4, A 32, D 16, C 2048, T 256,
// E 16384, I 8192).
std::uint32_t AttributWert(const std::string& buchstaben);

// Total bytes of every file below a folder. Symbolic links are counted with their own
// size and never followed (a link to a parent would loop); unreadable folders count 0.
// Stops early and returns what it has when `abbruch` becomes true.
std::uint64_t OrdnerGesamtGroesse(const std::filesystem::path& ordner, const std::atomic<bool>& abbruch);

} // namespace veltocam::components::filebrowser

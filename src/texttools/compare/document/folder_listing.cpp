/*
 * Walks a folder tree depth first and writes one text line per entry, with the path so far handed
 * down as a prefix. A date that cannot be read only changes the text of its line, while a folder
 * that cannot be opened, at any depth, ends the whole listing with an exception. ListenName later
 * takes the name part out of such a line again.
 */
#include "texttools/compare/document/folder_listing.h"

#include <chrono>
#include <system_error>

#include "platform/codepage.h"
#include "platform/date_utilities.h"

namespace veltocam::compare {

namespace {

std::string listenDatum(const std::filesystem::path& pfad, const std::string& datumUnbekannt)
{
    std::error_code fehler;
    const auto zeit = std::filesystem::last_write_time(pfad, fehler);
    if (fehler)
        return " (" + datumUnbekannt + ")";
    // File times have a clock of their own, and to_time_t accepts only the system clock's time
    // point, hence the conversion and the cast.
    const auto system = std::chrono::file_clock::to_sys(zeit);
    const std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    const std::string text = platform::DatumZeitText(t);
    if (text.empty())
        return " (" + datumUnbekannt + ")";
    return " (" + text + ")";
}

void sammleOrdner(const std::filesystem::path& ordner, const std::string& praefix, const std::string& datumUnbekannt,
                  std::vector<std::string>& liste)
{
    // Subfolders are held back until the loop ends, so that the folder's own files come before the
    // contents of its subfolders.
    std::vector<std::filesystem::path> unterordner;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner)) {
        std::error_code fehler;
        // Follows links, so a link to a folder also gets in here. On an error it returns false and
        // the entry is listed like a file.
        if (eintrag.is_directory(fehler)) {
            // a link to a folder is listed but not entered: a link back up would never end
            if (eintrag.is_symlink(fehler))
                liste.push_back(praefix + platform::utf8ZuCp1252(eintrag.path().filename().string()) + "\\" +
                                listenDatum(eintrag.path(), datumUnbekannt));
            else
                unterordner.push_back(eintrag.path());
            continue;
        }
        liste.push_back(praefix + platform::utf8ZuCp1252(eintrag.path().filename().string()) +
                        listenDatum(eintrag.path(), datumUnbekannt));
    }
    for (const auto& unter : unterordner) {
        // Serves as the subfolder's own line and as the prefix of its contents: "sub\" leads to
        // "sub\b.txt".
        const std::string name = praefix + platform::utf8ZuCp1252(unter.filename().string()) + "\\";
        liste.push_back(name + listenDatum(unter, datumUnbekannt));
        sammleOrdner(unter, name, datumUnbekannt, liste);
    }
}

} // namespace

std::vector<std::string> OrdnerListe(const std::filesystem::path& ordner, const std::string& datumUnbekannt)
{
    std::vector<std::string> liste;
    sammleOrdner(ordner, {}, datumUnbekannt, liste);
    return liste;
}

std::string ListenName(const std::string& zeile)
{
    const auto pos = zeile.find(" (");
    return pos == std::string::npos ? std::string() : zeile.substr(0, pos);
}

} // namespace veltocam::compare

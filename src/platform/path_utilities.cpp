#include "platform/path_utilities.h"

#include "platform/codepage.h"
#include "platform/date_utilities.h"
#include "platform/language_texts.h"
#include "platform/numbers.h"
#include "platform/program_paths.h"
#include "platform/utilities.h"

#include <chrono>
#include <system_error>

namespace veltocam::platform {

namespace detail {

// Digits of a non-negative number grouped by "." in threes.
// Up to three attempts to open a file stream, the given wait between them.
template <typename Strom>
bool oeffneMitVersuchen(Strom& datei, const std::filesystem::path& name, std::ios::openmode modus, int warteMs)
{
    for (int versuch = 0; versuch < 3; ++versuch) {
        datei.open(name, modus);
        if (datei.is_open())
            return true;
        datei.clear();
        if (versuch < 2)
            Warte(warteMs);
    }
    return false;
}

} // namespace detail

std::string PfadMitBackslash(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && out.back() != '/')
        out += '/';
    return out;
}

std::string PfadOhneBackslash(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && out.back() == '/')
        out.pop_back();
    return out;
}

std::string PfadPlatzhalterAufloesen(std::string_view text)
{
    if (text.substr(0, 5) != "%PFAD")
        return std::string(text);
    const int n = text.size() > 5 && text[5] >= '0' && text[5] <= '9' ? text[5] - '0' : 0;
    const std::string_view rest = text.size() > 7 ? text.substr(7) : std::string_view();
    return ProgrammPfade(n) + std::string(rest);
}

std::string PfadPlatzhalterSetzen(std::string_view text, int n)
{
    const std::string& ordner = ProgrammPfade(n);
    if (ordner.empty() || text.size() < ordner.size() || !gleichOhneGrossKlein(text.substr(0, ordner.size()), ordner))
        return std::string(text);
    return "%PFAD" + std::to_string(n) + "%" + std::string(text.substr(ordner.size()));
}

std::filesystem::path GetVorhandenenOrdner(const std::filesystem::path& pfad)
{
    std::error_code fehler;
    std::filesystem::path p = pfad;
    for (int schritt = 0; schritt <= 20 && !p.empty(); ++schritt) {
        if (std::filesystem::is_directory(p, fehler))
            return p;
        auto eltern = p.has_filename() ? p.parent_path() : p.parent_path().parent_path();
        if (eltern == p)
            break;
        p = eltern;
    }
    return pfad;
}

std::string DateinameOhneEndung(std::string_view name, bool gross)
{
    const auto punkt = name.rfind('.');
    const auto trenner = name.find_last_of("/\\:");
    if (punkt == std::string_view::npos || (trenner != std::string_view::npos && punkt < trenner))
        return std::string(name);
    const std::string ohne(name.substr(0, punkt));
    return gross ? cp1252Gross(ohne) : ohne;
}

bool IstSchreibgeschuetzt(const std::filesystem::path& datei)
{
    std::error_code fehler;
    const auto status = std::filesystem::status(datei, fehler);
    if (fehler || !std::filesystem::exists(status))
        return false;
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

std::uint64_t GetDateiGroesse(const std::filesystem::path& datei)
{
    std::error_code fehler;
    const auto groesse = std::filesystem::file_size(datei, fehler);
    return fehler ? 0 : groesse;
}

std::string GetDateiDatumText(const std::filesystem::path& datei)
{
    std::error_code fehler;
    const auto zeit = std::filesystem::last_write_time(datei, fehler);
    if (fehler)
        return {};
    const auto system = std::chrono::file_clock::to_sys(zeit);
    return DatumZeitText(std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

bool OeffneTextdateiLesen(std::ifstream& datei, const std::filesystem::path& name, int warteMs)
{
    return detail::oeffneMitVersuchen(datei, name, std::ios::binary, warteMs);
}

bool OeffneTextdateiSchreiben(std::ofstream& datei, const std::filesystem::path& name, int warteMs,
                              std::string* fehlerText)
{
    if (detail::oeffneMitVersuchen(datei, name, std::ios::binary | std::ios::trunc, warteMs))
        return true;
    if (fehlerText)
        *fehlerText = GetSprachTextUnit("Doku_VAR", 85, "Fehler (106) beim Sichern der Datei! ") + utf8ZuCp1252(name.string());
    return false;
}

void LoescheOrdnerKomplett(const std::filesystem::path& ordner)
{
    std::error_code fehler;
    std::filesystem::remove_all(ordner, fehler);
}

std::string SpeicherGroesseText(std::uint64_t f)
{
    if (f < 1024)
        return ZahlFuerAnzeige(static_cast<long double>(f), 0) + " Byte";
    if (f <= 1048575)
        return ZahlFuerAnzeige(static_cast<long double>(f) / 1024, 1) + " KB";
    if (f >= 1073741824)
        return ZahlFuerAnzeige(static_cast<long double>(f) / 1073741824, 1) + " GB";
    return ZahlFuerAnzeige(static_cast<long double>(f) / 1048576, 1) + " MB";
}

std::string FreierSpeicherText(const std::filesystem::path& pfad)
{
    std::error_code fehler;
    const auto platz = std::filesystem::space(pfad, fehler);
    if (fehler || platz.available == static_cast<std::uintmax_t>(-1))
        return {};
    return FormatSicher(GetSprachTextUnit("Doku_VAR", 93, "(Freier Speicherplatz: %s)"),
                        {SpeicherGroesseText(platz.available)});
}

} // namespace veltocam::platform

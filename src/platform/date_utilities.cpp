/*
 * Formats points in time as German-style date texts and reads such texts back. DatumText and
 * DatumZeitText write a local time, while LeseDatumText does the parsing and checking that
 * GetKalenderwocheText builds on. SetzeDatumTexte combines these to fill the shared object
 * returned by DatumTexte. Those shared texts are a snapshot: after a change of day or language
 * they stay as they were until SetzeDatumTexte runs again.
 */
#include "platform/date_utilities.h"

#include "platform/language_texts.h"

#include <chrono>
#include <cstdio>

namespace veltocam::platform {

namespace detail {

// Indexed by tm_mon, so January is entry 0. The escape is the Windows-1252 byte of the umlaut and
// ends before the r, which is no hex digit.
constexpr const char* monateDeutsch[12] = {"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli",
                                           "August", "September", "Oktober", "November", "Dezember"};
constexpr const char* monateEnglisch[12] = {"January", "February", "March", "April", "May", "June", "July",
                                            "August", "September", "October", "November", "December"};
// Starts with Sunday because tm_wday counts from Sunday = 0.
constexpr const char* tageDeutsch[7] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
constexpr const char* tageEnglisch[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string zweiStellen(int wert)
{
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%02d", wert);
    return puffer;
}

std::tm lokaleZeit(std::time_t zeit)
{
    std::tm tm{};
    localtime_r(&zeit, &tm);
    return tm;
}

} // namespace detail

DatumsTexte& DatumTexte()
{
    static DatumsTexte texte;
    return texte;
}

std::string DatumText(std::time_t zeit)
{
    const std::tm tm = detail::lokaleZeit(zeit);
    return detail::zweiStellen(tm.tm_mday) + "." + detail::zweiStellen(tm.tm_mon + 1) + "." +
           std::to_string(tm.tm_year + 1900);
}

std::string DatumZeitText(std::time_t zeit)
{
    const std::tm tm = detail::lokaleZeit(zeit);
    std::string text = DatumText(zeit);
    if (tm.tm_hour != 0 || tm.tm_min != 0 || tm.tm_sec != 0)
        text += " " + detail::zweiStellen(tm.tm_hour) + ":" + detail::zweiStellen(tm.tm_min) + ":" +
                detail::zweiStellen(tm.tm_sec);
    return text;
}

std::optional<std::tm> LeseDatumText(std::string_view text)
{
    int tag = 0, monat = 0, jahr = 0;
    char rest = 0;
    const std::string kopie(text);
    // The %c catches a trailing character: "1.2.2024" yields three values and passes, "1.2.2024x"
    // yields four and is refused. Leading zeros are optional.
    if (std::sscanf(kopie.c_str(), "%d.%d.%d%c", &tag, &monat, &jahr, &rest) != 3)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day datum{year{jahr}, month{static_cast<unsigned>(monat)}, day{static_cast<unsigned>(tag)}};
    // Refuses days the calendar lacks, such as 30.02.2024.
    if (!datum.ok())
        return std::nullopt;
    std::tm tm{};
    tm.tm_mday = tag;
    tm.tm_mon = monat - 1;
    tm.tm_year = jahr - 1900;
    tm.tm_wday = static_cast<int>(weekday{sys_days{datum}}.c_encoding());
    // Leaves it to mktime to find out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    return tm;
}

std::string GetKalenderwocheText(std::string_view datumText)
{
    const auto tm = LeseDatumText(datumText);
    if (!tm)
        return {};
    using namespace std::chrono;
    const sys_days tag{year_month_day{year{tm->tm_year + 1900}, month{static_cast<unsigned>(tm->tm_mon + 1)},
                                      day{static_cast<unsigned>(tm->tm_mday)}}};
    // the Thursday of the day's week decides the week-based year
    const int wochentag = static_cast<int>(weekday{tag}.iso_encoding()); // 1 Monday .. 7 Sunday
    // 30.12.2024 is a Monday (1), so its Thursday is three days later, 02.01.2025. That is one day
    // after 1 January, so the week is 1 / 7 + 1 = 1 and the text "25/01".
    const sys_days donnerstag = tag + days{4 - wochentag};
    const year wochenJahr = year_month_day{donnerstag}.year();
    const sys_days jahresAnfang{wochenJahr / January / 1};
    const int woche = static_cast<int>((donnerstag - jahresAnfang).count() / 7 + 1);
    return detail::zweiStellen(static_cast<int>(wochenJahr) % 100) + "/" + detail::zweiStellen(woche);
}

void SetzeDatumTexte(bool ausGespeichertemText)
{
    auto& texte = DatumTexte();
    std::optional<std::tm> tm;
    if (ausGespeichertemText)
        tm = LeseDatumText(texte.DatumText);
    // Also taken when the stored text cannot be read, so tm holds a value from here on.
    if (!tm)
        tm = detail::lokaleZeit(std::time(nullptr));
    const bool englisch = AktSprache == SpracheEnglisch;
    const std::string monat = (englisch ? detail::monateEnglisch : detail::monateDeutsch)[tm->tm_mon];
    const std::string wochentag = (englisch ? detail::tageEnglisch : detail::tageDeutsch)[tm->tm_wday];
    texte.DatumText = detail::zweiStellen(tm->tm_mday) + "." + detail::zweiStellen(tm->tm_mon + 1) + "." +
                      std::to_string(tm->tm_year + 1900);
    texte.MonatText = monat;
    texte.LangesDatumText = wochentag + ", " + std::to_string(tm->tm_mday) + "." + monat + " " +
                            std::to_string(tm->tm_year + 1900);
    // Reads DatumText, so this must follow its assignment above. A stored "1.2.2024" has become
    // "01.02.2024" there and gives "24/05".
    texte.KalenderwocheText = GetKalenderwocheText(texte.DatumText);
}

} // namespace veltocam::platform

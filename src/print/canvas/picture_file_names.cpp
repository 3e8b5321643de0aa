#include "print/canvas/picture_file_names.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace veltocam::print {

namespace {

std::string grossEndung(const std::filesystem::path& Name)
{
    std::string e = Name.extension().string();
    for (char& c : e)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return e;
}

} // namespace

std::filesystem::path VorschlagBildName(const std::filesystem::path& Name)
{
    const std::string e = grossEndung(Name);
    if (e.size() > 1 && std::string(BildFilterEndungen).find("*" + e + ";") != std::string::npos)
        return Name;
    std::filesystem::path p = Name;
    p.replace_extension(".JPG");
    return p;
}

std::filesystem::path BildNameMitEndung(const std::filesystem::path& Name)
{
    if (Name.extension().string().size() > 1)
        return Name;
    std::filesystem::path p = Name;
    p += ".JPG";
    return p;
}

std::filesystem::path AutoKopieName(const std::filesystem::path& Name, const TZeitpunkt& Z, const std::string& Bis)
{
    char stempel[32];
    std::snprintf(stempel, sizeof stempel, "%04d%02d%02d-%02d%02d%02d", Z.Jahr, Z.Monat, Z.Tag, Z.Stunde, Z.Minute,
                  Z.Sekunde);
    return Name.parent_path() / (Name.stem().string() + Bis + stempel + Name.extension().string());
}

TZeitpunkt JetztLokal()
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm lokal{};
    localtime_r(&t, &lokal);
    return {lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday, lokal.tm_hour, lokal.tm_min, lokal.tm_sec};
}

std::error_code LegeAutoKopieAn(const std::filesystem::path& Name, const TZeitpunkt& Zeit,
                                std::filesystem::path& Kopie, const std::string& Bis)
{
    Kopie.clear();
    std::error_code fehler;
    if (!std::filesystem::exists(std::filesystem::symlink_status(Name, fehler)))
        return {};
    Kopie = AutoKopieName(Name, Zeit, Bis);
    // Never replaces a file of the copy's name (two saves within one second).
    if (::renameat2(AT_FDCWD, Name.c_str(), AT_FDCWD, Kopie.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return {errno, std::generic_category()};
    // A file system without the flag: a second link, which fails on an existing name, then
    // the old name goes.
    if (::link(Name.c_str(), Kopie.c_str()) != 0 || ::unlink(Name.c_str()) != 0)
        return {errno, std::generic_category()};
    return {};
}

TBildSpeicherArt SpeicherArtNachEndung(const std::filesystem::path& Name)
{
    const std::string e = grossEndung(Name) + ";";
    if (e.size() > 2 && std::string(".JPG;.JFIF;.JPEG;.JPE;").find(e) != std::string::npos)
        return TBildSpeicherArt::Jpeg;
    if (e == ".BMP;")
        return TBildSpeicherArt::Bmp;
    if (e == ".ICO;")
        return TBildSpeicherArt::Ico;
    return TBildSpeicherArt::FreeImage;
}

} // namespace veltocam::print

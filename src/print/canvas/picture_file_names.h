#pragma once

// The names the picture view saves under: the proposal of "Sichern als", the default extension,
// the automatic copy's name and the format chosen by the extension; and the JPEG quality list.

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

namespace veltocam::print {

// The picture file filter's first entry: the extensions that the proposal keeps.
inline constexpr const char* BildFilterEndungen = "*.JPG;*.JPEG;*.JPE;*.JFIF;*.BMP;*.PNG;*.TIF;*.TIFF;*.J2K;*.ICO;";

// The items of "JPEG %" (the quality 40 sits between 50 and 30).
inline constexpr std::array<const char*, 15> JpegQualitaeten = {"100", "95", "90", "85", "80", "75", "70", "65",
                                                                "60",  "55", "50", "40", "30", "20", "10"};
inline constexpr int JpegQualitaetStart = 5; // "75"

// The name proposed by "Sichern als": the name itself when its extension is a picture extension
// of the filter, else the name with ".JPG" in place of its extension.
std::filesystem::path VorschlagBildName(const std::filesystem::path& Name);
// The chosen name; without an extension ".JPG" is appended.
std::filesystem::path BildNameMitEndung(const std::filesystem::path& Name);

// The automatic copy: folder + name without extension + "-bis" + yyyymmdd-hhnnss + extension.
struct TZeitpunkt {
    int Jahr = 0, Monat = 0, Tag = 0, Stunde = 0, Minute = 0, Sekunde = 0;
};
std::filesystem::path AutoKopieName(const std::filesystem::path& Name, const TZeitpunkt& Zeit,
                                    const std::string& Bis = "-bis");
TZeitpunkt JetztLokal();

// Moves an existing file to its automatic copy name (never over another file). Nothing to do
// when the file does not exist. On failure the caller must not write the new file, so that
// the old one is never lost; the error says why.
std::error_code LegeAutoKopieAn(const std::filesystem::path& Name, const TZeitpunkt& Zeit,
                                std::filesystem::path& Kopie, const std::string& Bis = "-bis");

// How a picture is written, by its extension.
enum class TBildSpeicherArt { Jpeg, Bmp, Ico, FreeImage };
TBildSpeicherArt SpeicherArtNachEndung(const std::filesystem::path& Name);

} // namespace veltocam::print

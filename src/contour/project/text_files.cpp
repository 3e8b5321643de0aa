/*
 * Translates between the raw bytes of a file and text that a memo can show and edit, and loads and
 * saves files through that translation. Loading detects the file's break, turns it into CR LF,
 * writes other control bytes as markers and wraps long lines. Saving reverses these steps with the
 * break the caller passes in, so the caller has to keep the one that loading returned. Both
 * directions depend on MemoUmbruchBreite, because the length of a memo line alone tells whether a
 * break after it belongs to the file.
 */
#include "contour/project/text_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/codepage.h"
#include "platform/error_hook.h"
#include "platform/file_save.h"
#include "platform/language_texts.h"
#include "platform/path_utilities.h"
#include "platform/utilities.h"

namespace veltocam::contour {

namespace {

// This byte is escaped as well when a file contains it; left as it is, it would be taken on saving
// for the start of a marker if two hexadecimal digits followed.
constexpr char MarkeByte = '\x8A';
const char* const KonturFensterName = "VELTOKontur";

std::string kurzerDateiName(const std::filesystem::path& Datei)
{
    return platform::utf8ZuCp1252(Datei.filename().string());
}

std::string konturText(int Nummer, std::string_view Deutsch)
{
    return platform::GetSprachTextName(KonturFensterName, Nummer, Deutsch);
}

} // namespace

// Each later match overrides the earlier ones, so the longer breaks must be tested last: CR LF
// also contains CR and LF. LF CR CR comes after CR LF because two of them in a row, as at an empty
// line, contain a CR LF.
std::string ErkenneZeilenumbruch(std::string_view Bytes)
{
    std::string umbruch = "\r\n";
    if (Bytes.find('\r') != std::string_view::npos)
        umbruch = "\r";
    if (Bytes.find('\n') != std::string_view::npos)
        umbruch = "\n";
    if (Bytes.find("\r\n") != std::string_view::npos)
        umbruch = "\r\n";
    if (Bytes.find("\n\r\r") != std::string_view::npos)
        umbruch = "\n\r\r";
    return umbruch;
}

std::string DateiInhaltZuMemoText(std::string_view Bytes, std::string& Zeilenumbruch)
{
    Zeilenumbruch = ErkenneZeilenumbruch(Bytes);
    std::string aus;
    aus.reserve(Bytes.size() + Bytes.size() / 8);
    std::size_t spalte = 0;
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(Bytes[i]);
        // Tested before the next byte is added, so a wrapped piece has 1001 to 1003 characters (a
        // marker counts three) and an unwrapped line at most 1000. Saving relies on that
        // difference.
        if (spalte > MemoUmbruchBreite) {
            aus += "\r\n";
            spalte = 0;
        }
        if ((b > 31 && Bytes[i] != MarkeByte) || b == '\t') {
            aus += Bytes[i];
            ++spalte;
        } else if (Bytes.compare(i, Zeilenumbruch.size(), Zeilenumbruch) == 0) {
            // Only the detected break ends a line. In a CR LF file a lone LF takes the branch
            // below and survives as a marker.
            aus += "\r\n";
            spalte = 0;
            i += Zeilenumbruch.size() - 1;
        } else {
            aus += platform::ZeichenZuHexText(b);
            spalte += 3;
        }
    }
    return aus;
}

std::vector<std::string> MemoZeilen(std::string_view Text)
{
    return platform::TextZeilen(Text);
}

std::string MemoTextZuDateiInhalt(std::string_view Text, std::string_view Zeilenumbruch, bool MitUmbruchLetzteZeile)
{
    const std::vector<std::string> zeilen = MemoZeilen(Text);
    std::string aus;
    aus.reserve(Text.size() + zeilen.size() * Zeilenumbruch.size());
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        aus += platform::HexTextZuSteuerzeichen(zeilen[i]);
        const bool letzte = i + 1 == zeilen.size();
        // A file line of 1500 plain characters is shown as pieces of 1001 and 499; the first gets
        // no break here, which joins them again.
        if (zeilen[i].size() <= MemoUmbruchBreite && (!letzte || MitUmbruchLetzteZeile))
            aus += Zeilenumbruch;
    }
    return aus;
}

std::string ZeilenumbruchVonEinstellung(std::string_view Text)
{
    // An empty setting gives an empty break, not the CR LF used for text that yields no bytes.
    if (Text.empty())
        return {};
    std::string umbruch = platform::HexCodeZuText(Text);
    return umbruch.empty() ? std::string("\r\n") : umbruch;
}

bool DateiLadenHex(const std::filesystem::path& Datei, TMemo& Memo, std::string& Zeilenumbruch)
{
    std::string grund;
    std::ifstream ein(Datei, std::ios::binary);
    if (ein.is_open()) {
        // A failed read (a folder, a device error) throws from inside the stream buffer.
        try {
            // The extra parentheses keep this from being parsed as a function declaration.
            std::string bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
            if (!ein.bad()) {
                Memo.Text = DateiInhaltZuMemoText(bytes, Zeilenumbruch);
                Memo.Modified = false;
                return true;
            }
            grund = "read error";
        } catch (const std::ios_base::failure&) {
            grund = std::strerror(errno != 0 ? errno : EIO);
        }
    } else {
        // Opening a stream need not set errno, so a zero is replaced by a plausible cause.
        grund = std::strerror(errno != 0 ? errno : ENOENT);
    }
    platform::FehlerBerichten(konturText(94, "Fehler (101) Daten-Laden"),
                              platform::FormatSicher(konturText(95, "Fehler beim Laden der Datei (%s)! %s"),
                                                     {kurzerDateiName(Datei), "\r\n" + grund}));
    return false;
}

bool DateiSichernHex(const std::filesystem::path& Datei, std::string_view MemoText, std::string_view Zeilenumbruch,
                     bool CheckBoxBZuLz)
{
    // Must come before the save: replacing a file through a temporary one can succeed on a
    // read-only target, since it may need write access only to the folder.
    if (platform::IstSchreibgeschuetzt(Datei)) {
        platform::FehlerBerichten(
            konturText(96, "Fehler (106) Daten-Sichern"),
            platform::FormatSicher(
                konturText(97, "Fehler beim Sichern der Datei (%s), Datei ist Schreibgesch\xFCtzt! %s"),
                {kurzerDateiName(Datei), std::string("\r\n") + std::strerror(EACCES)}));
        return false;
    }
    const std::string inhalt = MemoTextZuDateiInhalt(MemoText, Zeilenumbruch, CheckBoxBZuLz);
    if (const std::error_code fehler = platform::DateiSicherSpeichern(Datei, inhalt))
        throw TDateiSichernFehler(
            platform::FormatSicher(konturText(98, "Fehler beim Sichern der Datei (%s)! %s"),
                                   {kurzerDateiName(Datei), "\r\n" + platform::utf8ZuCp1252(fehler.message())}));
    return true;
}

} // namespace veltocam::contour

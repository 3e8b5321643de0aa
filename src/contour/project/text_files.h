#pragma once

// NC programs, the drawing's description text and the Masterlayout templates are edited in
// memos that must carry every byte of their file: the line break of the file is detected and
// kept, every other control byte (and the marker byte 0x8A itself) is shown as the marker
// 0x8A and two upper-case hexadecimal digits, and lines longer than 1000 characters are
// wrapped for the memo and joined again on saving.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltocam::contour {

// A memo of the contour window without its widget: its text (lines separated by CR LF), its
// modified flag and its hint.
struct TMemo {
    std::string Text;
    bool Modified = false;
    std::string Hint;
};

// Width of a memo line; a longer file line is shown as several memo lines.
inline constexpr std::size_t MemoUmbruchBreite = 1000;

// The break of a file's bytes: CR LF unless the bytes hold CR, LF, CR LF or LF CR CR (the
// last of these that occurs wins, in that order).
std::string ErkenneZeilenumbruch(std::string_view Bytes);
// The memo text of a file's bytes, with Zeilenumbruch set to the file's break.
std::string DateiInhaltZuMemoText(std::string_view Bytes, std::string& Zeilenumbruch);
// The memo's lines (split at CR LF, CR and LF; a break at the very end starts no line).
std::vector<std::string> MemoZeilen(std::string_view Text);
// The file's bytes of a memo text: markers turned back into bytes, each line followed by the
// break except a wrapped piece (longer than the wrap width), and the last line only with
// MitUmbruchLetzteZeile.
std::string MemoTextZuDateiInhalt(std::string_view Text, std::string_view Zeilenumbruch, bool MitUmbruchLetzteZeile);

// The break text of the setting EditBZeilenumbruch ("$0D$0A") as bytes; CR LF when the text
// is not such a code.
std::string ZeilenumbruchVonEinstellung(std::string_view Text);

// Loads the file into the memo (not modified afterwards) and sets Zeilenumbruch to its
// break. A file that cannot be read is reported ("Fehler (101) Daten-Laden") and gives
// false; the memo and the break stay as they were.
bool DateiLadenHex(const std::filesystem::path& Datei, TMemo& Memo, std::string& Zeilenumbruch);

// The file could not be written at all; the old file is untouched.
class TDateiSichernFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the memo's text to the file through a temporary file (links and permissions are
// kept). A read-only file is not replaced: that is reported ("Fehler (106) Daten-Sichern",
// "... Datei ist Schreibgeschützt!") and gives false. Any other failure throws
// TDateiSichernFehler, so that the caller's remaining steps (marking the memo saved) do not
// run. The memo's modified flag is left to the caller.
bool DateiSichernHex(const std::filesystem::path& Datei, std::string_view MemoText, std::string_view Zeilenumbruch,
                     bool CheckBoxBZuLz);

} // namespace veltocam::contour

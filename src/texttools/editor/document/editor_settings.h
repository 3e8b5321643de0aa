#pragma once

// The editor's settings in VELTOCAM.INI: [Notizblock Optionen] (window size, the default
// page set-up, options) and [Notizblock Font] (the standard font).

#include <cstdint>
#include <string>

#include "texttools/editor/document/page_header.h"

namespace veltocam::platform {
class IniDatei;
}

namespace veltocam::editor {

inline constexpr const char* NotizOptionenBereich = "Notizblock Optionen";
inline constexpr const char* NotizFontBereich = "Notizblock Font";

struct TNotizOptionen {
    int FensterBreite = 790;
    int FensterHoehe = 520;
    TNotizS Seite;      // the page defaults
    bool Rechnung = true;          // AdresseVonRechnung
    bool Zeilenumbruch = true;
    bool EMail = true;             // EMailNurZwischenablage
    std::string ZuHaenden = "z.Hd.";
};

struct TNotizFont {
    std::string Name = "Courier New";
    int Charset = 0;
    std::int32_t Color = -2147483640;   // the system's window-text colour
    int Height = -15;
    int Size = 11;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

TNotizOptionen LeseNotizOptionen(const platform::IniDatei& ini);
// The page defaults only ("Einstellungen=Standard" of the page dialog), in one save.
void SchreibeSeitenStandard(platform::IniDatei& ini, const TNotizS& seite);
// The options dialog's four values, in one save.
void SchreibeNotizOptionen(platform::IniDatei& ini, const TNotizOptionen& optionen);
void SchreibeFensterGroesse(platform::IniDatei& ini, int breite, int hoehe);

// True when [Notizblock Font] names a font.
bool NotizFontVorhanden(const platform::IniDatei& ini);
TNotizFont LeseNotizFont(const platform::IniDatei& ini);
void SchreibeNotizFont(platform::IniDatei& ini, const TNotizFont& font);

} // namespace veltocam::editor

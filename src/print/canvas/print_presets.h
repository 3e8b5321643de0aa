#pragma once

// The print presets ("DRU" files in the user folder): everything the print set-up lets the user
// set, stored under a name and applied again. "Automatisch" has no file: reading it gives every
// key's default. Texts are Windows-1252 bytes as in the file.

#include "print/canvas/page_layout.h"

#include <filesystem>
#include <string>
#include <vector>

namespace veltocam::platform {
class IniDatei;
}

namespace veltocam::print {

inline constexpr const char* VoreinstellungAutomatisch = "Automatisch";

struct TDruckSchrift {
    std::string Name = "Courier New";
    int Charset = 1;
    std::string Color = "clBlack";
    std::string Pitch = "Default"; // "Default", "Variable" or "Fixed"
    int Size = 8;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

// "No value" of the header position keys.
inline constexpr double KopfKeinWert = -1.111;

// The four header position keys (left, right, top, bottom) anchored to the nearer page edge;
// a key the file does not hold is "no value" for right and bottom and NaN for left and top.
struct TKopfSchluessel {
    double Links = KopfKeinWert, Rechts = KopfKeinWert, Oben = KopfKeinWert, Unten = KopfKeinWert;
};
TKopfSchluessel KopfSchluesselSchreiben(double X, double Y, double Width, double Length, bool Senkrecht);
// Back to the header's left and top on the page S; a key holding "no value" gives way to its
// partner, a missing left gives the left margin, a missing top the top margin less the header's
// thickness and 1.5 mm.
void KopfAusSchluesseln(const TKopfSchluessel& K, const TSeite& S, double KopfDicke, double& X, double& Y);

struct TDruckVoreinstellung {
    // [Druck-Einrichten-Drucker]
    std::string Drucker;
    std::string Papierformat = "Auto"; // "Hoch", "Quer", "Auto"
    int Kopien = 1;
    double RandLinks = 10, RandOben = 10, RandRechts = 10, RandUnten = 10;
    int Seitenformat = -1; // paper code, -1 none
    int Papierquelle = -1; // bin number, -1 none
    double SeiteHoehe = 297, SeiteBreite = 210;
    bool Sortieren = true;
    // [Druck-Einrichten-Textformat]
    TDruckSchrift Dokument;
    std::string DokumentAusrichtung = "Links"; // "Links", "Mittig", "Rechts"
    int Laufweite = 0; // 0.1 mm per character
    int Laufhoehe = 0; // 0.1 mm per line
    bool KopfAktiv = true;
    TDruckSchrift Kopf{"Arial"};
    std::string KopfAusrichtung = "Links";
    std::string KopfText = "&f     Gedruckt: &d &t   Seite &s   Datei: &n";
    int KopfDrehen = 0; // 0..3 for "0", "90", "180", "270"
    // [Druck-Einrichten-Dokument]
    bool Seitenverhaeltnis = false;
    bool Rahmen = false;
    TAusrichtungen Ausrichtungen{true};
    double Zoom = 100;
    bool Optimiert = true;
    int BildDrehenWinkel = 0;
    int Objektqualitaet = 0;
    double Links = 10, Oben = 10; // document box on the page
    bool LinksGesetzt = false;    // the file holds them
    bool ObenGesetzt = false;
    bool HintergrundbildAktiv = false;
    std::string Hintergrundbild;
    TKopfSchluessel KopfPos;
};

// Writes the preset (picture keys only for a picture) as one save; a failed save throws
// platform::IniDateiFehler.
void SichereVoreinstellung(platform::IniDatei& Ini, const TDruckVoreinstellung& V, TDokArt Art);

// What the window has now: the defaults of the keys whose default is "as it is".
struct TVoreinstellungsStand {
    std::string SystemDrucker;
    double SeiteHoehe = 297, SeiteBreite = 210;
    bool Rahmen = false;
    TAusrichtungen Ausrichtungen{true};
    int BildDrehenWinkel = 0;
};

// Reads a preset; a missing file, section or key or an invalid number gives the default.
TDruckVoreinstellung LeseVoreinstellung(const platform::IniDatei& Ini, TDokArt Art, const TVoreinstellungsStand& Stand);

// The document box after a preset on the page S: the stickies are applied, the stored zoom when
// "zoom 100 %" is not sticky, and the stored position where no sticky alignment of that
// direction is set (without a stored position a text starts at the margins, a picture is
// centred in the printable area).
void PlatziereNachVoreinstellung(const TDruckVoreinstellung& V, TDokArt Art, const TSeite& S, TMmBox& Dok,
                                 TAusrichtungen& A, double& Zoom, double Ratio);

// The file of a preset in a folder.
std::filesystem::path VoreinstellungsDatei(const std::filesystem::path& Ordner, const std::string& Name);

// The presets of a folder, sorted without regard to case, with "Automatisch" first.
std::vector<std::string> VoreinstellungsNamen(const std::filesystem::path& Ordner);

// Whether a name may be saved: "Automatisch" (any case) and empty names may not, nor names with
// a character forbidden in file names or a ".". Fehler takes the message of a forbidden character.
enum class TNamensPruefung { Gut, Leer, Automatisch, Verboten };
TNamensPruefung PruefeVoreinstellungsName(const std::string& Name, std::string* Fehler = nullptr);

} // namespace veltocam::print

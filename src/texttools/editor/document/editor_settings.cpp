#include "texttools/editor/document/editor_settings.h"

#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/utilities.h"

namespace veltocam::editor {

TNotizOptionen LeseNotizOptionen(const platform::IniDatei& ini)
{
    const char* b = NotizOptionenBereich;
    TNotizOptionen o;
    o.FensterBreite = ini.ReadInteger(b, "Fenster-Breite", 790);
    o.FensterHoehe = ini.ReadInteger(b, "Fenster-Hoehe", 520);
    TNotizS& s = o.Seite;
    s.BlattFormat = ini.ReadString(b, "B-Format", "A4 297*210 mm");
    s.Laenge = platform::StrToFloatSicher(ini.ReadString(b, "B-Hoehe", "297"));
    s.Breite = platform::StrToFloatSicher(ini.ReadString(b, "B-Breite", "210"));
    s.Quer = !ini.ReadBool(b, "B-HochFormat", true);
    s.Links = ini.ReadInteger(b, "Links", 15);
    s.Rechts = ini.ReadInteger(b, "Rechts", 15);
    s.Oben = ini.ReadInteger(b, "Oben", 10);
    s.Unten = ini.ReadInteger(b, "Unten", 10);
    s.Drucker = ini.ReadInteger(b, "Druck-Drucker", -1);
    s.Kopien = ini.ReadInteger(b, "Druck-Kopien", 1);
    // Only the exact text "Hoch" is portrait.
    s.DruckerQuer = ini.ReadString(b, "Druck-HochQuer", "Hoch") != "Hoch";
    s.Duplex = ini.ReadBool(b, "Druck-Duplex", false);
    o.Rechnung = ini.ReadBool(b, "Rechnung", true);
    o.Zeilenumbruch = ini.ReadBool(b, "Zeilenumbruch", true);
    o.EMail = ini.ReadBool(b, "E-Mail", true);
    o.ZuHaenden = ini.ReadString(b, "ZuHaenden", "z.Hd.");
    return o;
}

void SchreibeSeitenStandard(platform::IniDatei& ini, const TNotizS& s)
{
    const char* b = NotizOptionenBereich;
    platform::IniGesammeltSchreiben(ini, [&] {
        ini.WriteString(b, "B-Format", s.BlattFormat);
        ini.WriteString(b, "B-Hoehe", platform::RealZuText(s.Laenge));
        ini.WriteString(b, "B-Breite", platform::RealZuText(s.Breite));
        ini.WriteBool(b, "B-HochFormat", !s.Quer);
        ini.WriteInteger(b, "Links", static_cast<std::int64_t>(s.Links));
        ini.WriteInteger(b, "Rechts", static_cast<std::int64_t>(s.Rechts));
        ini.WriteInteger(b, "Oben", static_cast<std::int64_t>(s.Oben));
        ini.WriteInteger(b, "Unten", static_cast<std::int64_t>(s.Unten));
        ini.WriteInteger(b, "Druck-Drucker", s.Drucker);
        ini.WriteInteger(b, "Druck-Kopien", s.Kopien);
        ini.WriteString(b, "Druck-HochQuer", s.DruckerQuer ? "Quer" : "Hoch");
        ini.WriteBool(b, "Druck-Duplex", s.Duplex);
    });
}

void SchreibeNotizOptionen(platform::IniDatei& ini, const TNotizOptionen& o)
{
    const char* b = NotizOptionenBereich;
    platform::IniGesammeltSchreiben(ini, [&] {
        ini.WriteBool(b, "Rechnung", o.Rechnung);
        ini.WriteBool(b, "Zeilenumbruch", o.Zeilenumbruch);
        ini.WriteBool(b, "E-Mail", o.EMail);
        ini.WriteString(b, "ZuHaenden", o.ZuHaenden);
    });
}

void SchreibeFensterGroesse(platform::IniDatei& ini, int breite, int hoehe)
{
    platform::IniGesammeltSchreiben(ini, [&] {
        ini.WriteInteger(NotizOptionenBereich, "Fenster-Breite", breite);
        ini.WriteInteger(NotizOptionenBereich, "Fenster-Hoehe", hoehe);
    });
}

bool NotizFontVorhanden(const platform::IniDatei& ini)
{
    return ini.ReadString(NotizFontBereich, "Name", "Error") != "Error";
}

TNotizFont LeseNotizFont(const platform::IniDatei& ini)
{
    const char* b = NotizFontBereich;
    TNotizFont f;
    f.Name = ini.ReadString(b, "Name", f.Name);
    f.Charset = ini.ReadInteger(b, "Charset", f.Charset);
    f.Color = ini.ReadInteger(b, "Color", f.Color);
    f.Height = ini.ReadInteger(b, "Height", f.Height);
    f.Size = ini.ReadInteger(b, "Size", f.Size);
    f.Bold = ini.ReadBool(b, "Bold", false);
    f.Italic = ini.ReadBool(b, "Italic", false);
    f.Underline = ini.ReadBool(b, "Underline", false);
    f.StrikeOut = ini.ReadBool(b, "StrikeOut", false);
    return f;
}

void SchreibeNotizFont(platform::IniDatei& ini, const TNotizFont& f)
{
    const char* b = NotizFontBereich;
    platform::IniGesammeltSchreiben(ini, [&] {
        ini.WriteInteger(b, "Charset", f.Charset);
        ini.WriteInteger(b, "Color", f.Color);
        ini.WriteInteger(b, "Height", f.Height);
        ini.WriteInteger(b, "Size", f.Size);
        ini.WriteString(b, "Name", f.Name);
        ini.WriteBool(b, "Bold", f.Bold);
        ini.WriteBool(b, "Italic", f.Italic);
        ini.WriteBool(b, "Underline", f.Underline);
        ini.WriteBool(b, "StrikeOut", f.StrikeOut);
    });
}

} // namespace veltocam::editor

#include "contour/dialogs/object_tools_settings.h"

namespace veltocam::contour {

std::optional<std::filesystem::path> WerkzeugDialogVariantenDatei(const std::filesystem::path& Vorlagen,
                                                                  const std::string& Name)
{
    if (Name.empty() || Name == "." || Name == "..")
        return std::nullopt;
    for (const char c : Name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':')
            return std::nullopt;
    }
    return Vorlagen / (Name + ".CFK");
}

void LeseWerkzeugDialogMitte(const platform::IniDatei& Ini, TMitteEingaben& W)
{
    const auto s = WerkzeugDialogMitteSektion;
    if (!Ini.SectionExists(s))
        return;
    W.VerlaengernStart = Ini.ReadFloat(s, "VerlaengernStart", 0);
    W.VerlaengernEnde = Ini.ReadFloat(s, "VerlaengernEnde", 0);
    W.OffsetBeide = Ini.ReadFloat(s, "Offset", 0);
    W.Zwischen = Ini.ReadInteger(s, "DurchZwischen", 0) == 1;
    W.Um180 = Ini.ReadBool(s, "Um180drehen", false);
    W.UForm = Ini.ReadBool(s, "UForm", false);
    W.AlsBogen = Ini.ReadBool(s, "AlsBogen", false);
}

void SchreibeWerkzeugDialogMitte(platform::IniDatei& Ini, const TMitteEingaben& W)
{
    const auto s = WerkzeugDialogMitteSektion;
    Ini.WriteFloat(s, "VerlaengernStart", W.VerlaengernStart);
    Ini.WriteFloat(s, "VerlaengernEnde", W.VerlaengernEnde);
    Ini.WriteFloat(s, "Offset", W.OffsetBeide);
    Ini.WriteInteger(s, "DurchZwischen", W.Zwischen ? 1 : 0);
    Ini.WriteBool(s, "Um180drehen", W.Um180);
    Ini.WriteBool(s, "UForm", W.UForm);
    Ini.WriteBool(s, "AlsBogen", W.AlsBogen);
}

void LeseWerkzeugDialogBohr(const platform::IniDatei& Ini, TBohrEingaben& W)
{
    const auto s = WerkzeugDialogBohrSektion;
    if (!Ini.SectionExists(s))
        return;
    W.Offset = Ini.ReadFloat(s, "BohrOffset", 0);
    switch (Ini.ReadInteger(s, "DurchZwischen", 0)) {
    case 1:
        W.Modus = BohrModus::Durch;
        break;
    case 2:
        W.Modus = BohrModus::Zwischen;
        break;
    default:
        W.Modus = BohrModus::Maus;
        break;
    }
}

void SchreibeWerkzeugDialogBohr(platform::IniDatei& Ini, const TBohrEingaben& W)
{
    const auto s = WerkzeugDialogBohrSektion;
    Ini.WriteFloat(s, "BohrOffset", W.Offset);
    Ini.WriteInteger(s, "DurchZwischen", W.Modus == BohrModus::Durch ? 1 : W.Modus == BohrModus::Zwischen ? 2 : 0);
}

} // namespace veltocam::contour

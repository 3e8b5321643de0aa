/*
 * Stores the contour window's view state in the user's ini file by groups and reads it back,
 * fitted to the space now available. One flag, AufStandardZurueksetzen, links the functions: the
 * reset command sets it, the next load then applies defaults and saves them, and that save clears
 * it. Menu clicks either flip a switch or save the group that belongs to the item. The variant
 * choice is restored under the list's Tag guard, so that it loads no variant.
 */
#include "contour/project/view_settings.h"

#include <algorithm>

#include "platform/language_texts.h"
#include "platform/utilities.h"

namespace veltocam::contour {

namespace {

std::string AnsichtText(int Nummer, std::string_view Deutsch)
{
    return platform::GetSprachTextName("VELTOKontur", Nummer, Deutsch);
}

void SchreibeLage(platform::IniDatei& Ini, const char* Abschnitt, const TFensterLage& L)
{
    Ini.WriteInteger(Abschnitt, "Top", L.Top);
    Ini.WriteInteger(Abschnitt, "Left", L.Left);
    Ini.WriteInteger(Abschnitt, "Width", L.Width);
    Ini.WriteInteger(Abschnitt, "Height", L.Height);
    Ini.WriteString(Abschnitt, "WindowState", L.WindowState);
}

} // namespace

// Enters every option with its default, so the state is complete before anything is loaded.
TAnsichtZustand::TAnsichtZustand()
{
    for (const auto& o : AnsichtOptionen)
        Optionen[o.Schluessel] = o.Vorgabe;
}

// Leaves BreitePixelGesetzt alone; a caller must set it to say whether the pixel width counts.
void TAnsichtZustand::SetzeDefaultPanelSaveWerte()
{
    PageControlHauptHeightSave = PageControlHauptWidthSave = PanelPVT1HorHeightSave = PanelErgVorWidthSave = 50;
    PageControlHauptWidthSavePixel = 445;
}

void SichereAnsichtEinstellungen(platform::IniDatei& UserIni, TAnsichtGruppe Gruppe, const TAnsichtZustand& Z,
                                 IAnsichtFenster& F)
{
    // Switches off immediate writing while the keys are collected; the caller's mode is put back
    // at the end and the file is updated once.
    const bool sofort = UserIni.SofortSchreiben();
    UserIni.SetSofortSchreiben(false);
    const bool alles = Gruppe == TAnsichtGruppe::Alles;
    const char* k = AnsichtAbschnittKontur;
    // The main window's place is saved just for its own group; Alles leaves it out.
    if (Gruppe == TAnsichtGruppe::HauptFenster)
        SchreibeLage(UserIni, AnsichtAbschnittHaupt, Z.HauptFenster);
    if (alles || Gruppe == TAnsichtGruppe::Fenster) {
        // Clears the reset request. Without it the next load would take the default branch again
        // and discard the place saved here. Saving one of the other groups leaves the flag as it
        // is.
        UserIni.WriteBool(k, "AufStandardZurueksetzen", false);
        SchreibeLage(UserIni, k, Z.Fenster);
    }
    // The layout is stored only while the pages are visible, even for Alles; otherwise the earlier
    // values stay in the file.
    if ((alles || Gruppe == TAnsichtGruppe::Aufteilung) && Z.SeitenSichtbar) {
        UserIni.WriteFloat(k, "PageControlHauptHeightSave", Z.PageControlHauptHeightSave);
        UserIni.WriteFloat(k, "PageControlHauptWidthSave", Z.PageControlHauptWidthSave);
        // An unset pixel width is not written, so a value already in the file remains.
        if (Z.BreitePixelGesetzt)
            UserIni.WriteInteger(k, "PageControlHauptWidthSavePixel", Z.PageControlHauptWidthSavePixel);
        UserIni.WriteFloat(k, "PanelPVT1HorHeightSave", Z.PanelPVT1HorHeightSave);
        UserIni.WriteFloat(k, "PanelErgVorWidthSave", Z.PanelErgVorWidthSave);
        UserIni.WriteBool(k, "ToolButtonHorz", Z.ToolButtonHorz);
    }
    if (alles || Gruppe == TAnsichtGruppe::Pfad)
        UserIni.WriteString(k, "PathExplorerVT1AktFolderPARSING", Z.AktOrdnerParsing);
    if (alles || Gruppe == TAnsichtGruppe::Grafik) {
        for (const auto& o : AnsichtOptionen) {
            // An option missing from the map is written with its default, so the file gets a value
            // for each option.
            const auto it = Z.Optionen.find(o.Schluessel);
            UserIni.WriteBool(k, o.Schluessel, it == Z.Optionen.end() ? o.Vorgabe : it->second);
        }
        UserIni.WriteBool(k, "CheckBoxFAutoPos", Z.CheckBoxFAutoPos);
        UserIni.WriteInteger(k, "Verzoegerungszeit", Z.Verzoegerungszeit);
        UserIni.WriteBool(k, "ImageBlackOnWhite", Z.ImageBlackOnWhite);
        UserIni.WriteBool(k, "CheckBoxSelektionSperren", Z.CheckBoxSelektionSperren);
    }
    if (alles || Gruppe == TAnsichtGruppe::Variante)
        UserIni.WriteString(k, "ComboBoxVariante", F.VariantenAuswahl().Text());
    // The browser groups write no keys here themselves; the window does it, and for a single group
    // only if it reports that the browser options are here.
    if (alles)
        F.DateiListeSichern(0);
    else if (Gruppe == TAnsichtGruppe::VTSonstige && F.BrowserOptionenHier())
        F.DateiListeSichern(1);
    else if (Gruppe == TAnsichtGruppe::VTFilter && F.BrowserOptionenHier())
        F.DateiListeSichern(2);
    UserIni.SetSofortSchreiben(sofort);
    UserIni.UpdateFile();
}

void LeseAnsichtEinstellungen(platform::IniDatei& UserIni, TAnsichtZustand& Z, IAnsichtFenster& F)
{
    const char* k = AnsichtAbschnittKontur;
    // A missing flag counts as true, so a user file without it starts with defaults.
    if (UserIni.ReadBool(k, "AufStandardZurueksetzen", true)) {
        Z.Fenster.Top = 0;
        Z.Fenster.Left = 0;
        // The full work area is used on a large screen unless minimised, otherwise the standard
        // size. Both are then limited to the work area where its size is known.
        const bool gross = Z.GrosserBildschirm && !Z.Minimiert;
        Z.Fenster.Width = gross ? Z.MaxClientBreite : Z.StandardBreite;
        Z.Fenster.Height = gross ? Z.MaxClientHoehe : Z.StandardHoehe;
        if (Z.MaxClientBreite > 0)
            Z.Fenster.Width = std::min(Z.Fenster.Width, Z.MaxClientBreite);
        if (Z.MaxClientHoehe > 0)
            Z.Fenster.Height = std::min(Z.Fenster.Height, Z.MaxClientHoehe);
        Z.SetzeDefaultPanelSaveWerte();
        // Set before the save below, so that the default pixel width is written too.
        Z.BreitePixelGesetzt = true;
        Z.AktOrdnerParsing.clear();
        // This save clears the flag, so the next load reads stored values. The file list section
        // is erased afterwards because the save also calls DateiListeSichern, and whatever that
        // puts there should go as well.
        SichereAnsichtEinstellungen(UserIni, TAnsichtGruppe::Alles, Z, F);
        UserIni.EraseSection(F.DateiListeAbschnitt());
        F.VariantenListeFuellen();
        return;
    }
    Z.Fenster.Top = UserIni.ReadInteger(k, "Top", Z.Fenster.Top);
    Z.Fenster.Left = UserIni.ReadInteger(k, "Left", Z.Fenster.Left);
    Z.Fenster.Width = std::min(UserIni.ReadInteger(k, "Width", Z.MaxClientBreite), Z.MaxClientBreite);
    Z.Fenster.Height = std::min(UserIni.ReadInteger(k, "Height", Z.MaxClientHoehe), Z.MaxClientHoehe);
    const std::string zustand = UserIni.ReadString(k, "WindowState", "");
    // An unknown or missing state keeps the one already held.
    if (zustand == "wsNormal" || zustand == "wsMinimized" || zustand == "wsMaximized")
        Z.Fenster.WindowState = zustand;
    // The whole window inside the main window's work area: a stored place that would push
    // its right or bottom edge out moves back (a second window opened at the first one's
    // place, a main window smaller than before).
    if (Z.MaxClientBreite > 0)
        Z.Fenster.Left = std::max(0, std::min(Z.Fenster.Left, Z.MaxClientBreite - Z.Fenster.Width));
    // Needs the height limited above. With a work area of 800 and a height of 600, a stored top of
    // 300 becomes 200, and a negative one becomes 0.
    if (Z.MaxClientHoehe > 0)
        Z.Fenster.Top = std::max(0, std::min(Z.Fenster.Top, Z.MaxClientHoehe - Z.Fenster.Height));

    // Puts the defaults in place first, because the reads below use the current values as
    // fallback.
    Z.SetzeDefaultPanelSaveWerte();
    Z.PageControlHauptHeightSave =
        static_cast<double>(UserIni.ReadFloat(k, "PageControlHauptHeightSave", Z.PageControlHauptHeightSave));
    Z.PageControlHauptWidthSave =
        static_cast<double>(UserIni.ReadFloat(k, "PageControlHauptWidthSave", Z.PageControlHauptWidthSave));
    Z.PanelPVT1HorHeightSave = static_cast<double>(UserIni.ReadFloat(k, "PanelPVT1HorHeightSave", Z.PanelPVT1HorHeightSave));
    Z.PanelErgVorWidthSave = static_cast<double>(UserIni.ReadFloat(k, "PanelErgVorWidthSave", Z.PanelErgVorWidthSave));
    // -1 marks a missing key. Values below 2 count as not set, and the default pixel width then
    // stays in the state without being saved again.
    const int pixel = UserIni.ReadInteger(k, "PageControlHauptWidthSavePixel", -1);
    Z.BreitePixelGesetzt = pixel >= 2;
    if (Z.BreitePixelGesetzt)
        Z.PageControlHauptWidthSavePixel = pixel;
    Z.ToolButtonHorz = UserIni.ReadBool(k, "ToolButtonHorz", false);

    TVariantenListe& v = F.VariantenAuswahl();
    v.Tag = 1;
    F.VariantenListeFuellen();
    // Set again because a refill like TVarianten::NeuFuellen ends with Tag 0, and the choice below
    // would then no longer be guarded.
    v.Tag = 1;
    const std::string variante = UserIni.ReadString(k, "ComboBoxVariante", v.Text());
    // An empty name keeps what the refill chose; a name no longer in the list leaves nothing
    // chosen.
    if (!variante.empty())
        v.Waehle(variante);
    v.Tag = 0;

    for (const auto& o : AnsichtOptionen) {
        bool vorgabe = o.Vorgabe;
        const std::string schluessel = o.Schluessel;
        // A line option without a stored value follows its contour option of the same suffix; 35
        // is the length of the prefix tested here. The contour option must come earlier in
        // AnsichtOptionen, or its value from before this load is used.
        if (schluessel.rfind("CheckBoxWerkzeugKonturLinieanzeigen", 0) == 0)
            vorgabe = Z.Optionen["CheckBoxWerkzeugKonturanzeigen" + schluessel.substr(35)];
        Z.Optionen[schluessel] = UserIni.ReadBool(k, schluessel, vorgabe);
    }
    Z.CheckBoxFAutoPos = UserIni.ReadBool(k, "CheckBoxFAutoPos", true);
    // Forces the delay into 1 to 10000: a stored 0 becomes 1, and 20000 becomes 10000.
    Z.Verzoegerungszeit = std::clamp(UserIni.ReadInteger(k, "Verzoegerungszeit", Z.Verzoegerungszeit), 1, 10000);
    Z.ImageBlackOnWhite = UserIni.ReadBool(k, "ImageBlackOnWhite", Z.ImageBlackOnWhite);
    Z.CheckBoxSelektionSperren = UserIni.ReadBool(k, "CheckBoxSelektionSperren", false);
}

void Ansichtzurcksetzen1Click(platform::IniDatei& UserIni, IAnsichtFenster& F)
{
    // The literals are split after \xFC because a hex escape takes in every hex digit that
    // follows, and the "c" of "cksetzen" is one.
    const std::string frage = platform::FormatSicher(
        AnsichtText(232, "Einstellungen zur\xFC" "cksetzen: %salle Einstellungen zur\xFC" "cksetzen?"), {std::string("\r\r")});
    if (!F.Bestaetigung(frage, AnsichtText(233, "Zur\xFC" "cks."), AnsichtText(4, "Abbrechen")))
        return;
    // Just the request is stored; the defaults take effect when the view is next loaded. Saving
    // the group Alles or Fenster before that withdraws it.
    UserIni.WriteBool(AnsichtAbschnittKontur, "AufStandardZurueksetzen", true);
    UserIni.UpdateFile();
    F.Information(AnsichtText(
        234, "Damit die Standard Einstellung wieder aktiv wird, m\xFCssen Sie das Programm/Fenster neu \xF6" "ffnen!"));
}

// Returns true only when a click on the left strip flipped a switch; saving, cancelling and the
// two special items return false.
bool AnsichtSichernClick(TAnsichtMenuePunkt Punkt, int MausX, TAnsichtSchalter& Schalter,
                         platform::IniDatei& UserIni, const TAnsichtZustand& Z, IAnsichtFenster& F)
{
    // These two items flip wherever they are clicked and have no group in the table below, so they
    // must be handled before it is indexed.
    if (Punkt == TAnsichtMenuePunkt::ExplorerAusblenden || Punkt == TAnsichtMenuePunkt::DialogVariantenauswahl) {
        Schalter.An[Punkt] = !Schalter.An[Punkt];
        UserIni.UpdateFile();
        return false;
    }
    // Positions 6 to 20 flip the item's switch; a click elsewhere saves.
    if (MausX > 5 && MausX < 21) {
        Schalter.An[Punkt] = !Schalter.An[Punkt];
        return true;
    }
    if (Punkt == TAnsichtMenuePunkt::Alles) {
        const std::string frage = platform::FormatSicher(
            AnsichtText(231, "Einstellungen sichern: %salle aktuellen Einstellungen sichern?"), {std::string("\r\r")});
        if (!F.Bestaetigung(frage, AnsichtText(214, "Sichern"), AnsichtText(4, "Abbrechen")))
            return false;
    }
    // Indexed by the numeric value of the menu item: 0 gives HauptFenster, 1 Alles and 6 Variante.
    // The order must match the enum, and a new item needs an entry here or an earlier return.
    static constexpr TAnsichtGruppe gruppen[] = {TAnsichtGruppe::HauptFenster, TAnsichtGruppe::Alles,
                                                 TAnsichtGruppe::Fenster,      TAnsichtGruppe::Aufteilung,
                                                 TAnsichtGruppe::Pfad,         TAnsichtGruppe::Grafik,
                                                 TAnsichtGruppe::Variante};
    SichereAnsichtEinstellungen(UserIni, gruppen[static_cast<int>(Punkt)], Z, F);
    return false;
}

} // namespace veltocam::contour

/*
 * Checks how window position, layout and options travel between an INI file and the view state. A
 * case writes raw INI text, calls the read or save function and compares both the state and the
 * stored keys. The fixture opens its INI object before a case writes the file, so the tests rely
 * on the content being read only when it is asked for. A fake window supplies the variant list,
 * counts refills and answers confirmations from a queue.
 */
#include <gtest/gtest.h>

#include <deque>

#include "contour/project/view_settings.h"
#include "test_folders.h"

namespace veltocam::contour {
namespace {

using testing::TempFolder;

struct TTestAnsichtFenster : IAnsichtFenster {
    TVariantenListe Auswahl;
    std::vector<int> DateiListeTeile;
    int Fuellungen = 0;
    std::deque<bool> Antworten;
    std::vector<std::string> Infos;

    void DateiListeSichern(int Teil) override { DateiListeTeile.push_back(Teil); }
    std::string DateiListeAbschnitt() const override { return "OrdnerExplorerVT1"; }
    void VariantenListeFuellen() override
    {
        ++Fuellungen;
        Auswahl.Eintraege = {"STANDARD", "FRAES"};
        // Filling leaves nothing selected, so a selection found later must have been made by the
        // code under test.
        Auswahl.ItemIndex = -1;
    }
    TVariantenListe& VariantenAuswahl() override { return Auswahl; }
    bool Bestaetigung(const std::string&, const std::string&, const std::string&) override
    {
        // As the queue is read unchecked, an answer must be waiting whenever a confirmation is
        // expected.
        const bool a = Antworten.front();
        Antworten.pop_front();
        return a;
    }
    void Information(const std::string& Text) override { Infos.push_back(Text); }
};

struct TAnsichtFall {
    TempFolder Ordner{"ini"};
    // Ini needs the folder path and therefore has to be declared after Ordner.
    platform::IniDatei Ini{Ordner.path() / "VELTOCAMUSER.INI"};
    TTestAnsichtFenster F;
    TAnsichtZustand Z;

    std::string Lies(const std::string& Schluessel) const
    {
        // The marker tells a missing key from one stored with an empty value; both would otherwise
        // read as "".
        return Ini.ReadString(AnsichtAbschnittKontur, Schluessel, "<fehlt>");
    }
};

TEST(AnsichtEinstellungen, FirstOpeningResetsAndWritesEverything)
{
    // Two starts lead to the same reset: no section at all, and a section whose flag is 1. The
    // stored Top=77 of the second must be ignored.
    for (const char* vorher : {"", "[Einstellungen-KonvFKontur]\r\nAufStandardZurueksetzen=1\r\nTop=77\r\n"}) {
        TAnsichtFall a;
        // This is the section named by DateiListeAbschnitt; the reset has to remove it, whatever
        // it holds.
        a.Ordner.write("VELTOCAMUSER.INI", std::string(vorher) + "[OrdnerExplorerVT1]\r\nX=1\r\n");
        // The starting values differ from the defaults, so a field the reset forgot would show up
        // below.
        a.Z.Fenster = {40, 50, 300, 200, "wsNormal"};
        a.Z.PanelErgVorWidthSave = 20;
        a.Z.Optionen["CheckBoxAblaufV"] = true;
        LeseAnsichtEinstellungen(a.Ini, a.Z, a.F);
        EXPECT_EQ(a.Z.Fenster.Top, 0);
        EXPECT_EQ(a.Z.Fenster.Left, 0);
        EXPECT_EQ(a.Z.Fenster.Width, a.Z.StandardBreite);
        EXPECT_EQ(a.Z.PanelErgVorWidthSave, 50);
        EXPECT_EQ(a.Z.PageControlHauptWidthSavePixel, 445);
        EXPECT_TRUE(a.Z.BreitePixelGesetzt);
        // The flag is written back as 0, otherwise the next opening would reset again.
        EXPECT_EQ(a.Lies("AufStandardZurueksetzen"), "0");
        EXPECT_EQ(a.Lies("Top"), "0");
        EXPECT_EQ(a.Lies("PageControlHauptWidthSavePixel"), "445");
        EXPECT_EQ(a.Lies("CheckBoxAblaufV"), "1");
        // The key is present but empty, because the freshly filled list has no selection.
        EXPECT_EQ(a.Lies("ComboBoxVariante"), "");
        EXPECT_FALSE(a.Ini.SectionExists("OrdnerExplorerVT1"));
        EXPECT_EQ(a.F.DateiListeTeile, std::vector<int>{0});
        EXPECT_EQ(a.F.Fuellungen, 1);
    }
}

TEST(AnsichtEinstellungen, StoredValuesAreReadCappedAndDefaulted)
{
    struct Fall {
        const char* Pixel;
        bool Gesetzt;
        int Breite;
    };
    // 2 is the smallest width taken from the file. With 1, or with text that is no number, the
    // width falls back to 445 and does not count as set.
    const Fall faelle[] = {{"1", false, 445}, {"2", true, 2}, {"600", true, 600}, {"abc", false, 445}};
    for (const auto& f : faelle) {
        TAnsichtFall a;
        a.Ordner.write("VELTOCAMUSER.INI",
                       std::string("[Einstellungen-KonvFKontur]\r\nAufStandardZurueksetzen=0\r\nWidth=5000\r\n"
                                   "Height=100\r\nWindowState=wsIrgendwas\r\nPageControlHauptWidthSavePixel=") +
                           f.Pixel +
                           "\r\nPanelErgVorWidthSave=33.5\r\nCheckBoxWerkzeugKonturanzeigen=0\r\n"
                           "ComboBoxVariante=FRAES\r\nVerzoegerungszeit=0\r\n");
        // The stored state wsIrgendwas is unknown, so the value set here has to survive the read.
        a.Z.Fenster.WindowState = "wsMaximized";
        LeseAnsichtEinstellungen(a.Ini, a.Z, a.F);
        EXPECT_EQ(a.Z.BreitePixelGesetzt, f.Gesetzt) << f.Pixel;
        EXPECT_EQ(a.Z.PageControlHauptWidthSavePixel, f.Breite) << f.Pixel;
        // The stored 5000 is cut to the largest client width, while the 100 for the height is
        // within range and kept.
        EXPECT_EQ(a.Z.Fenster.Width, a.Z.MaxClientBreite);
        EXPECT_EQ(a.Z.Fenster.Height, 100);
        EXPECT_EQ(a.Z.Fenster.WindowState, "wsMaximized");
        EXPECT_EQ(a.Z.PanelErgVorWidthSave, 33.5);
        // The centre line follows the band of its own view when it is missing.
        EXPECT_FALSE(a.Z.Optionen["CheckBoxWerkzeugKonturLinieanzeigen"]);
        // The second view has no stored band value either, so its line keeps the default of true
        // instead of following the first view.
        EXPECT_TRUE(a.Z.Optionen["CheckBoxWerkzeugKonturLinieanzeigen2"]);
        EXPECT_EQ(a.F.Auswahl.Text(), "FRAES");
        EXPECT_EQ(a.F.Auswahl.Tag, 0);
        // A stored delay of 0 is raised to 1.
        EXPECT_EQ(a.Z.Verzoegerungszeit, 1);
        // Without a reset, reading does not write defaults back for missing keys.
        EXPECT_FALSE(a.Ini.ValueExists(AnsichtAbschnittKontur, "Top"));
    }
}

TEST(AnsichtEinstellungen, TheWindowStaysInsideTheWorkArea)
{
    struct Fall {
        const char* Gespeichert;
        int MaxBreite, MaxHoehe;
        TFensterLage Erwartet; // Top, Left, Width, Height
    };
    // The size is capped first, then the position is moved back. In the first row 5000 becomes
    // 1000, which leaves 1000 - 1000 = 0 for Left. In the second, 300 + 800 exceeds 1000, so Left
    // becomes 200, and 500 + 400 exceeds 700, so Top becomes 300. The third row fits and stays as
    // stored.
    const Fall faelle[] = {
        {"Left=600\r\nTop=20\r\nWidth=5000\r\nHeight=300\r\n", 1000, 700, {20, 0, 1000, 300, ""}},
        {"Left=300\r\nTop=500\r\nWidth=800\r\nHeight=400\r\n", 1000, 700, {300, 200, 800, 400, ""}},
        {"Left=100\r\nTop=50\r\nWidth=800\r\nHeight=400\r\n", 1000, 700, {50, 100, 800, 400, ""}},
        // reset to the defaults on a work area smaller than the default size
        {"AufStandardZurueksetzen=1\r\n", 700, 500, {0, 0, 700, 500, ""}},
    };
    for (const Fall& f : faelle) {
        TAnsichtFall a;
        a.Ordner.write("VELTOCAMUSER.INI", std::string("[Einstellungen-KonvFKontur]\r\nAufStandardZurueksetzen=0\r\n") +
                                               f.Gespeichert);
        // The limits must be in the state before the read, because the read applies them.
        a.Z.MaxClientBreite = f.MaxBreite;
        a.Z.MaxClientHoehe = f.MaxHoehe;
        a.Z.GrosserBildschirm = false;
        LeseAnsichtEinstellungen(a.Ini, a.Z, a.F);
        EXPECT_EQ(a.Z.Fenster.Left, f.Erwartet.Left) << f.Gespeichert;
        EXPECT_EQ(a.Z.Fenster.Top, f.Erwartet.Top) << f.Gespeichert;
        EXPECT_EQ(a.Z.Fenster.Width, f.Erwartet.Width) << f.Gespeichert;
        EXPECT_EQ(a.Z.Fenster.Height, f.Erwartet.Height) << f.Gespeichert;
    }
}

TEST(AnsichtEinstellungen, LayoutOfAHiddenPageAreaIsNotWritten)
{
    TAnsichtFall a;
    a.Z.SeitenSichtbar = false;
    SichereAnsichtEinstellungen(a.Ini, TAnsichtGruppe::Aufteilung, a.Z, a.F);
    // Not even an empty section may be left behind.
    EXPECT_FALSE(a.Ini.SectionExists(AnsichtAbschnittKontur));
    a.Z.SeitenSichtbar = true;
    SichereAnsichtEinstellungen(a.Ini, TAnsichtGruppe::Aufteilung, a.Z, a.F);
    EXPECT_EQ(a.Lies("PageControlHauptHeightSave"), "50");
    // Saving one group leaves other keys alone: Top is not part of the layout group, and this
    // state, which was never read from a file, stores no pixel width.
    EXPECT_EQ(a.Lies("PageControlHauptWidthSavePixel"), "<fehlt>");
    EXPECT_EQ(a.Lies("Top"), "<fehlt>");
}

TEST(AnsichtEinstellungen, MenuCheckMarkColumnAndConfirmations)
{
    TAnsichtFall a;
    TAnsichtSchalter s;
    // The check-mark column only flips the switch and reopens the menu.
    EXPECT_TRUE(AnsichtSichernClick(TAnsichtMenuePunkt::Grafik, 10, s, a.Ini, a.Z, a.F));
    EXPECT_TRUE(s.An[TAnsichtMenuePunkt::Grafik]);
    EXPECT_FALSE(a.Ini.SectionExists(AnsichtAbschnittKontur));
    // A click on the text saves this one group and lets the menu close, so the graphics options
    // are stored but no window position.
    EXPECT_FALSE(AnsichtSichernClick(TAnsichtMenuePunkt::Grafik, 40, s, a.Ini, a.Z, a.F));
    EXPECT_EQ(a.Lies("CheckBoxXYZAchsen2"), "1");
    EXPECT_EQ(a.Lies("Top"), "<fehlt>");
    // "Ansicht alles sichern" answered with "Abbrechen" writes nothing more.
    a.F.Antworten = {false};
    AnsichtSichernClick(TAnsichtMenuePunkt::Alles, 40, s, a.Ini, a.Z, a.F);
    EXPECT_EQ(a.Lies("Top"), "<fehlt>");
    // Reset asks, then only sets the flag for the next opening.
    a.F.Antworten = {false, true};
    Ansichtzurcksetzen1Click(a.Ini, a.F);
    EXPECT_EQ(a.Lies("AufStandardZurueksetzen"), "<fehlt>");
    Ansichtzurcksetzen1Click(a.Ini, a.F);
    EXPECT_EQ(a.Lies("AufStandardZurueksetzen"), "1");
    // One message in total: the saves and the declined questions before it show none.
    EXPECT_EQ(a.F.Infos.size(), 1u);
}

} // namespace
} // namespace veltocam::contour

/*
 * Checks how a file finds its way into the converter: which loader its extension selects, which
 * output names are derived from it, what an empty new contour holds, and when the loading command
 * asks, cancels or carries on after an error. The free functions are tested directly. The command
 * is driven through TKonturLader::BitBtn9Click against a scripted window that reads no files and
 * appends each call to one log. Tests queue answers first, run the command, then compare the log
 * and the shared Zustand, so both the order of steps and the resulting state are pinned.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "contour/document/contour_loading.h"
#include "test_folders.h"

using namespace veltocam;
using namespace veltocam::contour;

// A window that answers from a script and records what the loading command did, in order.
class SkriptFenster : public ILadeFenster {
public:
    std::deque<int> Antworten;           // pressed buttons; empty: the default
    std::deque<TVariantenWahl> Auswahlen; // variant dialog results; empty: cancelled
    // Each Fehler entry is joined as number, place and message with "|" between them, so a test
    // can compare a whole report as one string. Ablauf mixes dialogs, variant switches, resets and
    // loads in call order.
    std::vector<std::string> Fragen, Meldungen, Fehler, Ablauf;
    std::vector<std::vector<std::string>> Knoepfe;
    std::string WirftBei; // the hand-over of this name throws

    // Text and buttons are stored at the same index of Fragen and Knoepfe. The returned number is
    // an index into the buttons: with {"Laden", "Abbrechen"}, 0 loads and 1 cancels.
    int Frage(const std::string& Text, const std::vector<std::string>& K, int Standard) override
    {
        Fragen.push_back(Text);
        Knoepfe.push_back(K);
        if (Antworten.empty())
            return Standard;
        const int a = Antworten.front();
        Antworten.pop_front();
        return a;
    }
    void Meldung(const std::string& Text) override { Meldungen.push_back(Text); }
    TVariantenWahl VariantenAuswahl(const std::vector<std::string>&, int Index, bool AlsText) override
    {
        // Logged before the answer is looked up, so a cancelled dialog still shows in Ablauf. The
        // suffix " Text" tells that the dialog also offered loading as text.
        Ablauf.push_back("Auswahl " + std::to_string(Index) + (AlsText ? " Text" : ""));
        if (Auswahlen.empty())
            return {};
        const TVariantenWahl w = Auswahlen.front();
        Auswahlen.pop_front();
        return w;
    }
    void SetzeVariante(int Index, bool Laden) override
    {
        // The suffix " laden" separates a switch made with Laden set from a plain one; the tests
        // rely on the two looking different.
        Ablauf.push_back("Variante " + std::to_string(Index) + (Laden ? " laden" : ""));
    }
    void FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung) override
    {
        Fehler.push_back(std::to_string(Nummer) + "|" + Ort + "|" + Meldung);
    }
    void VorschauZuruecksetzen() override { Schritt("Reset"); }
    void DXFLaden(const std::string& D) override { Schritt("DXF " + D); }
    void SELLaden(const std::string& D) override { Schritt("SEL " + D); }
    void NeueKontur(const std::string& D) override { Schritt("NEU " + D); }
    void NCLaden(const std::string& D) override { Schritt("NC " + D); }
    void TextLaden(const std::string& D) override { Schritt("Text " + D); }

private:
    // Shared by the reset and the five loads, which makes these the steps that can be scripted to
    // fail. WirftBei is compared as a prefix: "DXF" matches "DXF /w/kaputt.dxf". The step is
    // logged before the throw, so a failed one still appears in Ablauf.
    void Schritt(const std::string& S)
    {
        Ablauf.push_back(S);
        if (!WirftBei.empty() && S.rfind(WirftBei, 0) == 0)
            throw std::runtime_error("kaputt");
    }
};

// Lader is declared last because it is built from the three members above it. The constructor body
// fills Vorgaben after Lader already exists, and tests change it later still, so the loader has to
// work on these very objects and not on copies.
struct KonturLaden : ::testing::Test {
    SkriptFenster Fenster;
    TLadeZustand Zustand;
    TLadeVorgaben Vorgaben;
    TKonturLader Lader{Fenster, Zustand, Vorgaben};

    KonturLaden()
    {
        Vorgaben.Varianten = {"STANDARD", "HEIDENHAIN"};
        Vorgaben.VariantenEndungen = {".NC", ".H"};
        Vorgaben.VariantenEndungenText = "*.NC;*.H;";
    }
    // Drops the resets so that a test can state just the dialogs, switches and loads. Tests that
    // must prove no reset happened compare Fenster.Ablauf directly.
    std::vector<std::string> Geladen() const
    {
        std::vector<std::string> g;
        for (const auto& s : Fenster.Ablauf)
            if (s != "Reset")
                g.push_back(s);
        return g;
    }
};

TEST(LadeWegNachEndung, ErsterTreffer)
{
    TLadeVorgaben v;
    v.VariantenEndungen = {".NC", ".H"};
    v.VariantenEndungenText = "*.NC;*.H;";
    struct Fall {
        const char* Datei;
        bool Neu;
        TLadeWeg Weg;
        int Variante;
    };
    // The less obvious rows: ".nc" is also listed by variant 0, yet the CNC way wins and the
    // variant stays -1; a dot in the folder name "/w.dxf" is not an extension; and the new flag
    // outranks the ".SEL" ending of NONAME.SEL.
    const Fall faelle[] = {
        {"/w/teil.dxf", false, TLadeWeg::DXF, -1},   {"/w/teil.Sel", false, TLadeWeg::SEL, -1},
        {"/w/teil.nc", false, TLadeWeg::CNC, -1},    {"/w/teil.h", false, TLadeWeg::Variante, 1},
        {"/w/teil", false, TLadeWeg::Unbekannt, -1}, {"/w.dxf/teil", false, TLadeWeg::Unbekannt, -1},
        {"/w/teil.txt", false, TLadeWeg::Unbekannt, -1}, {"/w/NONAME.SEL", true, TLadeWeg::NeueKontur, -1},
    };
    for (const Fall& f : faelle) {
        const TLadeEntscheidung e = LadeWeg(f.Datei, f.Neu, v);
        EXPECT_EQ(e.Weg, f.Weg) << f.Datei;
        EXPECT_EQ(e.Variante, f.Variante) << f.Datei;
    }
}

// The variant list as the variants read it: each extension with its point and ";", an empty
// extension as ".;". A file without extension belongs to a filter or variant listing ".;".
TEST(LadeWegNachEndung, VariantenlisteUndDateiOhneEndung)
{
    TLadeVorgaben v;
    v.VariantenEndungen = {".NC;", ".h;", ".;"};
    v.VariantenEndungenText = ".NC;.H;.;";
    // Upper and lower case are treated alike: ".H" finds the entry ".h;" at index 1.
    EXPECT_EQ(LadeWeg("/w/teil.H", false, v).Variante, 1);
    EXPECT_EQ(LadeWeg("/w/teil", false, v).Variante, 2);
    // Once the CNC filter itself lists "*.;", it takes precedence over variant 2, which matched
    // the same file just before.
    v.CNCFilter = "Alle (*.)|*.;";
    EXPECT_EQ(LadeWeg("/w/teil", false, v).Weg, TLadeWeg::CNC);
    EXPECT_EQ(LadeWeg("/w.x/teil", false, v).Weg, TLadeWeg::CNC);
}

TEST(AbgeleiteteDateinamen, OrtVorsatzUndEndung)
{
    veltocam::testing::TempFolder ablage("ablage");
    TLadeVorgaben v;
    EXPECT_EQ(GetCNCPfadundDateiname("/w/teil.dxf", v), "/w/teil.NC");
    EXPECT_EQ(GetSELPfadundDateiname("/w/teil.dxf", v), "/w/teil.SEL");
    EXPECT_EQ(NeueKonturDateiName("/w", v), "/w/NONAME.SEL");

    v.EditBVorsatz = "P_";
    v.EditBSpeicherOrt = ablage.path().string();
    EXPECT_EQ(GetCNCPfadundDateiname("/w/teil.dxf", v), (ablage.path() / "P_teil.NC").string());
    // The SEL file follows the storage folder only when asked, and never takes the prefix.
    EXPECT_EQ(GetSELPfadundDateiname("/w/teil.dxf", v), "/w/teil.SEL");
    v.CheckBoxBSELimCNCOrtSpeichern = true;
    EXPECT_EQ(GetSELPfadundDateiname("/w/teil.dxf", v), (ablage.path() / "teil.SEL").string());
    EXPECT_EQ(NeueKonturDateiName("/w", v), (ablage.path() / "NONAME.SEL").string());

    // This folder is never created. A storage place that does not exist is ignored and the source
    // folder is used instead, while the prefix "P_" still applies.
    v.EditBSpeicherOrt = (ablage.path() / "fehlt").string();
    EXPECT_EQ(GetCNCPfadundDateiname("/w/teil.dxf", v), "/w/P_teil.NC");

    // The extension comes from the pattern part after "|", not from the description: "*.NC;*.TAP;"
    // gives ".NC". The pattern "*." gives an empty string, so the derived name below ends without
    // a point.
    EXPECT_EQ(FilterErsteEndung("CNC (*.NC,*.TAP)|*.NC;*.TAP;"), ".NC");
    EXPECT_EQ(FilterErsteEndung("Alle (*.)|*.;"), "");
    v.CNCFilter = "Alle (*.)|*.;";
    EXPECT_EQ(GetCNCPfadundDateiname("/w/teil.dxf", v), "/w/P_teil");
}

TEST(NeueKontur, LeereZeichnungMitGrenzenVonMinus100Bis100)
{
    drawing::TDxf z;
    // An element is put in beforehand to show that the old content is removed. Afterwards the
    // drawing has no elements but still must not count as empty.
    z.Elemente.push_back(drawing::NeueDxfEntity(drawing::entity_art::Linie));
    NeueKonturZeichnung(z, "Arial");
    EXPECT_TRUE(z.Elemente.empty());
    EXPECT_FALSE(z.GetEmpty());
    ASSERT_EQ(z.Layer.size(), 1u);
    EXPECT_EQ(z.Layer[0]->Name, "DefaultLayer");
    ASSERT_EQ(z.Styles.size(), 1u);
    EXPECT_EQ(z.Styles[0]->Name, "Default");
    EXPECT_EQ(z.Styles[0]->Schrift, "ARIAL");
    EXPECT_EQ(z.LinienTypen.size(), 1u);
    EXPECT_EQ(z.Rand, 20);
    // The current and the original limits must agree, and Z runs from 0 to 1 rather than over the
    // range of X and Y.
    for (const auto* p : {&z.GrenzeMin, &z.GrenzeMinOriginal}) {
        EXPECT_EQ(p->X, -100);
        EXPECT_EQ(p->Y, -100);
        EXPECT_EQ(p->Z, 0);
    }
    for (const auto* p : {&z.GrenzeMax, &z.GrenzeMaxOriginal}) {
        EXPECT_EQ(p->X, 100);
        EXPECT_EQ(p->Y, 100);
        EXPECT_EQ(p->Z, 1);
    }
}

TEST_F(KonturLaden, NeuGibtNonameSelUndFragtVorDemUeberschreiben)
{
    EXPECT_TRUE(Lader.BitBtn9Click("", true, "/w/teile"));
    EXPECT_EQ(Geladen(), (std::vector<std::string>{"NEU /w/teile/NONAME.SEL"}));
    EXPECT_EQ(Zustand.SELDateiName, "/w/teile/NONAME.SEL");
    EXPECT_EQ(Zustand.GeladeneArt, geladene_art::SEL);
    EXPECT_TRUE(Zustand.ZeichnungGeladen);
    EXPECT_EQ(Zustand.GroupBoxVor, "Kontur Neu erstellen");
    EXPECT_TRUE(Zustand.UeberschreibenFragen);
}

TEST_F(KonturLaden, UeberschreibenFragenNachZeichnungNichtNachNC)
{
    struct Fall {
        const char* Datei;
        int Art;
        bool Fragen;
    };
    // The three loads share one Zustand, so the last one also shows that an NC file clears the
    // flag the drawings before it had set.
    for (const Fall& f : {Fall{"/w/a.dxf", geladene_art::DXF, true}, Fall{"/w/a.sel", geladene_art::SEL, true},
                          Fall{"/w/a.nc", geladene_art::CNC, false}}) {
        EXPECT_TRUE(Lader.BitBtn9Click(f.Datei, false, "/w"));
        EXPECT_EQ(Zustand.GeladeneArt, f.Art) << f.Datei;
        EXPECT_EQ(Zustand.UeberschreibenFragen, f.Fragen) << f.Datei;
    }
    EXPECT_EQ(Zustand.Memo1NCPDatei, "/w/a.nc");
    EXPECT_TRUE(Zustand.CNCBildAktiv);
}

TEST_F(KonturLaden, DateiAb11MBFragt)
{
    veltocam::testing::TempFolder ordner("gross");
    const auto gross = ordner.write("gross.dxf", "");
    // The limit is inclusive: 11 * 1024 * 1024 = 11534336 bytes asks, one byte less loads without
    // a question. Resizing sets the length without the test having to write that much data.
    std::filesystem::resize_file(gross, 11ull * 1024 * 1024);
    const auto knapp = ordner.write("knapp.dxf", "");
    std::filesystem::resize_file(knapp, 11ull * 1024 * 1024 - 1);

    Fenster.Antworten = {1}; // "Abbrechen"
    EXPECT_FALSE(Lader.BitBtn9Click(gross.string(), false, ""));
    ASSERT_EQ(Fenster.Fragen.size(), 1u);
    // Umlauts and sharp s are single Latin-1 bytes here (\xDF, \xE4), not UTF-8 sequences, so the
    // expected text holds whatever encoding the source file has.
    EXPECT_EQ(Fenster.Fragen[0], "Datei in Konverter Laden: \r\rDie Datei gross.dxf ist 11 MB gro\xDF.\r\r"
                                 "Das anzeigen kann deshalb etwas l\xE4nger dauern!");
    EXPECT_EQ(Fenster.Knoepfe[0], (std::vector<std::string>{"Laden", "Abbrechen"}));
    EXPECT_TRUE(Geladen().empty());
    EXPECT_EQ(Zustand.GroupBoxVor, "Keine Daten geladen");
    EXPECT_EQ(Zustand.GeladeneArt, geladene_art::Keine);

    EXPECT_TRUE(Lader.BitBtn9Click(knapp.string(), false, ""));
    EXPECT_EQ(Fenster.Fragen.size(), 1u);
    EXPECT_EQ(Geladen(), (std::vector<std::string>{"DXF " + knapp.string()}));
}

TEST_F(KonturLaden, DateiOhneEndungBietetVariantenUndText)
{
    Fenster.Auswahlen = {{TVariantenErgebnis::AlsText, -1}};
    EXPECT_TRUE(Lader.BitBtn9Click("/w/LIESMICH", false, ""));
    ASSERT_EQ(Fenster.Meldungen.size(), 1u);
    // Compares just the beginning of the message; rfind with position 0 returns 0 exactly when the
    // text starts with it.
    EXPECT_EQ(Fenster.Meldungen[0].rfind("Das Dateiformat (Dateiendung) wurde nicht als DXF erkannt!\r\r", 0), 0u);
    EXPECT_EQ(Geladen(), (std::vector<std::string>{"Auswahl 0 Text", "Text /w/LIESMICH"}));
    EXPECT_EQ(Zustand.GeladeneArt, geladene_art::Text);

    Fenster.Ablauf.clear();
    Fenster.Auswahlen = {{TVariantenErgebnis::Ok, 1}};
    EXPECT_TRUE(Lader.BitBtn9Click("/w/PROG", false, ""));
    EXPECT_EQ(Geladen(), (std::vector<std::string>{"Auswahl 0 Text", "Variante 1 laden", "NC /w/PROG"}));
    EXPECT_EQ(Zustand.GeladeneArt, geladene_art::CNC);

    Fenster.Ablauf.clear();
    EXPECT_FALSE(Lader.BitBtn9Click("/w/NICHTS", false, "")); // dialog cancelled
    // The dialog now opens on index 1 because the variant chosen for PROG became the current one.
    // Both scripted results are used up, so this call gets the cancelled default.
    EXPECT_EQ(Geladen(), (std::vector<std::string>{"Auswahl 1 Text"}));
    EXPECT_EQ(Zustand.GeladeneArt, geladene_art::Keine);
    EXPECT_EQ(Zustand.GroupBoxVor, "Keine Daten geladen");
}

TEST_F(KonturLaden, NCDateiEinerAnderenVarianteWechseltZuerstDieVariante)
{
    EXPECT_TRUE(Lader.BitBtn9Click("/w/prog.h", false, ""));
    // The switch has to come before the load, so that the file is handed over with its own variant
    // already current.
    EXPECT_EQ(Geladen(), (std::vector<std::string>{"Variante 1 laden", "NC /w/prog.h"}));
    EXPECT_EQ(Vorgaben.AktVariante, 1);
}

TEST_F(KonturLaden, GeaenderterNCTextFragtVorDemLaden)
{
    Zustand.AktDateiName = "/w/alt.nc";
    Zustand.Memo1NCPDatei = "/w/alt.nc";
    Zustand.Memo1NCPGeaendert = true;
    // No answer is queued, so the window returns the default button, which must be the one that
    // keeps the changed text.
    EXPECT_FALSE(Lader.BitBtn9Click("/w/neu.dxf", false, "")); // default "Abbrechen"
    ASSERT_EQ(Fenster.Fragen.size(), 1u);
    EXPECT_EQ(Fenster.Fragen[0], "Datei in Konverter Laden: \r\rDie Datei \"alt.nc\" wurde ver\xE4ndert/erstellt!\r\r"
                                 "Wenn Sie jetzt nicht abbrechen, gehen diese \xC4nderungen verloren!");
    // Nothing changed, not even a reset.
    EXPECT_TRUE(Fenster.Ablauf.empty());
    EXPECT_EQ(Zustand.AktDateiName, "/w/alt.nc");
    EXPECT_TRUE(Zustand.Memo1NCPGeaendert);

    Fenster.Antworten = {0}; // "Laden"
    EXPECT_TRUE(Lader.BitBtn9Click("/w/neu.dxf", false, ""));
    EXPECT_EQ(Geladen(), (std::vector<std::string>{"DXF /w/neu.dxf"}));
    EXPECT_FALSE(Zustand.Memo1NCPGeaendert);
}

TEST_F(KonturLaden, VariantenwahlVorDemLadenAusserBeiSel)
{
    Vorgaben.DialogVariantenauswahlvordemLaden = true;
    Zustand.AktDateiName = "/w/vorher.dxf";
    EXPECT_FALSE(Lader.BitBtn9Click("", true, "/w")); // cancelled: the previous load stays
    // Compared with the unfiltered log: cancelling must come before any reset, or the previous
    // load would be lost. A new contour does get the dialog, although its file ends in .SEL.
    EXPECT_EQ(Fenster.Ablauf, (std::vector<std::string>{"Auswahl 0"}));
    EXPECT_EQ(Zustand.AktDateiName, "/w/vorher.dxf");

    Fenster.Ablauf.clear();
    Fenster.Auswahlen = {{TVariantenErgebnis::Ok, 1}};
    EXPECT_TRUE(Lader.BitBtn9Click("/w/teil.dxf", false, ""));
    // "Variante 1" without " laden": here the choice is made ahead of loading a drawing, unlike
    // the switch that an NC file's extension causes.
    EXPECT_EQ(Geladen(), (std::vector<std::string>{"Auswahl 0", "Variante 1", "DXF /w/teil.dxf"}));

    Fenster.Ablauf.clear();
    // The queue is empty, so a dialog would count as cancelled and return false; success shows
    // that a SEL file skips it.
    EXPECT_TRUE(Lader.BitBtn9Click("/w/teil.SEL", false, ""));
    EXPECT_EQ(Geladen(), (std::vector<std::string>{"SEL /w/teil.SEL"}));
}

TEST_F(KonturLaden, LesefehlerWirdGemeldetUndDasLadenGehtWeiter)
{
    Fenster.WirftBei = "DXF";
    // A reader that throws does not make the command fail. The exception text is appended to the
    // report after "\r\n", and the state and the names derived from the file are set as after a
    // good load.
    EXPECT_TRUE(Lader.BitBtn9Click("/w/kaputt.dxf", false, ""));
    ASSERT_EQ(Fenster.Fehler.size(), 1u);
    EXPECT_EQ(Fenster.Fehler[0], "1000|DXF Datei laden|Datei /w/kaputt.dxf konnte nicht geladen werden!\r\nkaputt");
    EXPECT_TRUE(Zustand.ZeichnungGeladen);
    EXPECT_EQ(Zustand.Memo1DXFDatei, "/w/kaputt-Info.TXT");
    EXPECT_EQ(Zustand.Memo1NCPDatei, "/w/kaputt.NC");
}

TEST_F(KonturLaden, ZuruecksetzenMeldetFehlerUndSetztZustand)
{
    // Values that differ from the expected ones are set first, so each check below proves an
    // actual change. The selection counter restarts at 1, not 0.
    Zustand.SelektionsZaehler = 7;
    Zustand.GeladeneArt = geladene_art::DXF;
    Zustand.ZeichnungGeladen = true;
    Zustand.Memo1NCPGeaendert = true;
    // The window's reset throws, yet the loader must still put its own state back and report the
    // error instead of passing the exception on.
    Fenster.WirftBei = "Reset";
    Lader.SetzeVorschauZurueck();
    EXPECT_EQ(Zustand.SelektionsZaehler, 1);
    EXPECT_EQ(Zustand.GeladeneArt, geladene_art::Keine);
    EXPECT_FALSE(Zustand.ZeichnungGeladen);
    EXPECT_FALSE(Zustand.Memo1NCPGeaendert);
    EXPECT_EQ(Zustand.Memo1NCPDatei, "NONAME.TXT");
    EXPECT_EQ(Zustand.GroupBoxVor, "Keine Daten geladen");
    ASSERT_EQ(Fenster.Fehler.size(), 1u);
    // The literals are split after \xFC because a hex escape takes in all hex digits that follow,
    // and the "c" of "ck" would be read as one.
    EXPECT_EQ(Fenster.Fehler[0], "0|Konverter zum Laden zur\xFC" "ck setzen|Unerwarteter Fehler beim zur\xFC"
                                 "cksetzen der Datenstruktur! \r\rBitte noch mal neu Laden \r\nkaputt");
}

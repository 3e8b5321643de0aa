/*
 * Sends the settings of a window through a project file, using TSelEinstellungen with its model,
 * tool table, variant list and templates. Much depends on whether the variant named in entry 903
 * is at hand: if it is not, the settings of section 800 apply in full, and if it is, only the
 * lead-in and lead-out values do. Tools, engraving items and templates follow rules of their own.
 * The files are saved from a changed TFenster or written by hand with just the sections needed. E
 * and the project share one warning list, so the messages of both stand together.
 */
#include <gtest/gtest.h>

#include "contour/project/sel_settings.h"
#include "test_folders.h"

namespace veltocam::contour {
namespace {

using namespace drawing;
using testing::TempFolder;

// A window: settings model, tool table, variant list and templates, with a project around them.
struct TFenster {
    TKonturEinstellungsModell Modell;
    TWerkzeugTabelle Werkzeuge;
    TVariantenListe Varianten;
    TVorlagenMemos Masterlayout;
    // Works directly on the four members above, which therefore have to be declared before it:
    // members are initialised in the order of their declaration.
    TSelEinstellungen E{Modell, Werkzeuge, Varianten, Masterlayout};
    TDxf Z;
    TEbenenListe Ebenen;
    TSelProjekt P;
    std::vector<std::string> Geladen, Fehler;

    // The choice takes effect only if Liste holds STANDARD. With an empty list the variant text
    // stays empty, which one test relies on.
    explicit TFenster(std::vector<std::string> Liste = {"STANDARD", "FRAES"})
    {
        Varianten.Eintraege = std::move(Liste);
        Varianten.Waehle("STANDARD");
        // The table already has a row 0, so T1, T2 and T3 land in rows 1, 2 and 3, and the tests
        // address them by these indices.
        Werkzeuge.StringGridW.push_back({"Schaft", "T1", "6", "18000", "300", "1200", "2", "2"});
        Werkzeuge.StringGridW.push_back({"Frei", "T2", "3", "20000", "200", "900", "1", "2"});
        Werkzeuge.StringGridW.push_back({"Kugel", "T3", "8", "16000", "250", "1000", "2", "3"});
        E.StringGridB = {"a", "b", "c"};
        E.Ebenen = &Ebenen;
        E.WarnungsListe = &P.WarnungsListe;
        // Only notes the name and leaves the model alone, so a test sees which variant was asked
        // for without needing its file. Set to nullptr, the files in VorlagenOrdner are read
        // instead.
        E.VarianteLaden = [this](const std::string& N) { Geladen.push_back(N); };
        P.Zeichnung = &Z;
        P.Ebenen = &Ebenen;
        P.Fenster = &E;
        P.FehlerProtokollSchreiben = [this](const std::string&, const std::string& W) { Fehler.push_back(W); };
    }
};

bool Enthaelt(const std::vector<std::string>& L, const std::string& T)
{
    return std::any_of(L.begin(), L.end(), [&](const std::string& s) { return s.find(T) != std::string::npos; });
}

// Moves the window away from its defaults with values that are awkward to store: a lone blank,
// line breaks, a very small number and one with endless decimals.
void Aendere(TFenster& f)
{
    f.Modell.SetText("EditBG0", "G00");
    f.Modell.SetText("EditBTZ", " ");
    f.Modell.SetReal("ZEditBEinAbR", 0.00005L);
    f.Modell.SetReal("ZEditBEinAbX", 1.0L / 3);
    f.Modell.SetBool("CheckBoxVorschubKomma", false);
    f.Modell.SetText("EditZText", "Zeile 1\r\nZeile 2");
    f.Modell.SetText("MemoWBem", "Bem\r\nerkung");
    f.Modell.SetReal("ZEditZSH", 5);
    f.Modell.SetReal("ZEditZOben", 2.5L);
    // Together with the box below and the level, this uses T1 and T3 but not T2, so the T2 row
    // must be absent from a saved file.
    f.Modell.SetText("ComboBoxW1", "T1");
    f.Modell.SetText("ComboBoxW6", "T3");
    f.Modell.SetBool("CheckBoxNCPBKomma", true);
    f.Modell.Beschriftungen = {{"Eins\r\nzwei", "P1"}, {"Drei", "P2"}};
    f.E.SpinEditW = {2, 3, 4, 5};
    f.E.StringGridB = {"x\r\ny", "", "z"};
    MasterlayoutMemo(f.Masterlayout, 0).Text = "%KOPF%\r\nN10";
    // Marks the template as changed in this job. This is what lets the text in the file win over
    // that of a variant on loading.
    MasterlayoutMemo(f.Masterlayout, 0).Modified = true;
    f.Ebenen.push_back(NeueEbeneData());
    f.Ebenen.back()->Werkzeug[2] = "T3";
}

// The window changed (Aendere) with that variant chosen, saved to the file.
void SichereGeaendert(TFenster& f, const char* Variante, const std::filesystem::path& Datei)
{
    Aendere(f);
    f.Varianten.Waehle(Variante);
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(DateiSichernSelektion(f.P, Datei));
}

// ALTVARIANTE is known only to the window that saves. The one that loads adds and chooses the
// name, reads nothing for it and takes its values from the file.
TEST(SelEinstellungen, AMissingVariantTakesEverySettingOfTheFile)
{
    TempFolder ordner("sel");
    TFenster alt;
    Aendere(alt);
    alt.Varianten.Eintraege.push_back("ALTVARIANTE");
    alt.Varianten.Waehle("ALTVARIANTE");
    const auto datei = ordner.path() / "job.SEL";
    ASSERT_TRUE(DateiSichernSelektion(alt.P, datei));

    TFenster neu;
    ASSERT_TRUE(DateiLadenSelektion(neu.P, datei)) << neu.Fehler.front();
    EXPECT_TRUE(neu.Geladen.empty());
    EXPECT_EQ(neu.Varianten.Text(), "ALTVARIANTE");
    EXPECT_TRUE(Enthaelt(neu.P.WarnungsListe, "Die Original Variante wurde nicht mehr gefunden!"));
    // Goes through the whole key table and not a selection, so a key added there is compared
    // without a change here.
    for (const auto& k : EinstellungsSchluessel())
        EXPECT_EQ(neu.Modell.GetWertText(k.Name), alt.Modell.GetWertText(k.Name)) << k.Name;
    EXPECT_EQ(neu.Modell.Beschriftungen, alt.Modell.Beschriftungen);
    EXPECT_EQ(neu.E.SpinEditW, alt.E.SpinEditW);
    EXPECT_EQ(neu.E.StringGridB, alt.E.StringGridB);
    for (int n = 0; n < MasterlayoutAnzahl; ++n)
        EXPECT_EQ(MasterlayoutMemo(neu.Masterlayout, n).Text, MasterlayoutMemo(alt.Masterlayout, n).Text);
    // False, although the flag was true on saving. With the variant at hand the same change comes
    // back as true, as a test further down shows.
    EXPECT_FALSE(MasterlayoutMemo(neu.Masterlayout, 0).Modified);
    // Only tool rows in use are written: T1 (defaults page) and T3 (a level).
    const std::string bytes = testing::readBytes(datei);
    EXPECT_NE(bytes.find(" -2 1\r\n  0 Schaft\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("  0 Frei\r\n"), std::string::npos);
    // The marker carries the row's index in the table, 3 for T3, so leaving out T2 does not shift
    // the rows behind it.
    EXPECT_NE(bytes.find(" -2 3\r\n"), std::string::npos);
    // Pins the form of the numbers: 0.00005 becomes 5E-5, and a third is written with 15 digits.
    EXPECT_NE(bytes.find(" 39 5E-5\r\n 40 0.333333333333333\r\n"), std::string::npos);
    EXPECT_NE(bytes.find(" 30  \r\n"), std::string::npos); // EditBTZ keeps its blank
    // Aendere sets no 7.5 anywhere; it is the sum of ZEditZSH 5 and ZEditZOben 2.5.
    EXPECT_NE(bytes.find("  9 7.5\r\n"), std::string::npos);
}

// An empty variant text is saved as VonSelektionGeladen. On loading, this name is not treated as a
// lost variant: there is no warning, no new list entry and no change of the choice, yet the
// settings are taken in full.
TEST(SelEinstellungen, AProjectSavedWithoutAVariantLoadsQuietlyWithItsSettings)
{
    TempFolder ordner("sel");
    TFenster alt(std::vector<std::string>{});
    Aendere(alt);
    ASSERT_EQ(alt.Varianten.Text(), "");
    const auto datei = ordner.path() / "ohne.SEL";
    ASSERT_TRUE(DateiSichernSelektion(alt.P, datei));
    EXPECT_NE(testing::readBytes(datei).find("903 VonSelektionGeladen\r\n"), std::string::npos);

    TFenster neu;
    ASSERT_TRUE(DateiLadenSelektion(neu.P, datei));
    EXPECT_FALSE(Enthaelt(neu.P.WarnungsListe, "Variante")) << neu.P.WarnungsListe.front();
    EXPECT_TRUE(neu.Geladen.empty());
    EXPECT_EQ(neu.Varianten.Eintraege, (std::vector<std::string>{"STANDARD", "FRAES"}));
    EXPECT_EQ(neu.Varianten.Text(), "STANDARD");
    for (const auto& k : EinstellungsSchluessel())
        EXPECT_EQ(neu.Modell.GetWertText(k.Name), alt.Modell.GetWertText(k.Name)) << k.Name;
}

TEST(SelEinstellungen, AVariantWhoseFileIsGoneIsNotReadAndTheProjectKeepsItsSettings)
{
    TempFolder ordner("sel");
    TempFolder vorlagen("vorlagen"); // holds no FRAES.CFK
    // This file would set EditBG0 to G77. The saved project has G00, so the comparison of the keys
    // also shows that STANDARD was not read in place of FRAES.
    vorlagen.write("STANDARD.CFK", "[Einstellungen-KonvFKontur]\r\nEditBG0=G77\r\n");
    TFenster alt;
    const auto datei = ordner.path() / "job.SEL";
    ASSERT_NO_FATAL_FAILURE(SichereGeaendert(alt, "FRAES", datei));

    TFenster neu;
    // The folder brings in the check for the variant's file. Without one, as in the next test,
    // FRAES counts as present.
    neu.E.VorlagenOrdner = vorlagen.path();
    ASSERT_TRUE(DateiLadenSelektion(neu.P, datei));
    EXPECT_TRUE(neu.Geladen.empty());
    // Exactly one: the changed template in the file adds no message here, unlike with the variant
    // present.
    ASSERT_EQ(neu.P.WarnungsListe.size(), 1u);
    EXPECT_NE(neu.P.WarnungsListe[0].find("Die Original Variante wurde nicht mehr gefunden!"), std::string::npos);
    EXPECT_NE(neu.P.WarnungsListe[0].find("Variante Alt: FRAES"), std::string::npos);
    EXPECT_EQ(neu.Varianten.Eintraege, (std::vector<std::string>{"STANDARD", "FRAES"}));
    EXPECT_EQ(neu.Varianten.Text(), "FRAES");
    for (const auto& k : EinstellungsSchluessel())
        EXPECT_EQ(neu.Modell.GetWertText(k.Name), alt.Modell.GetWertText(k.Name)) << k.Name;
    EXPECT_EQ(neu.E.StringGridB, alt.E.StringGridB);

    // The variant whose file is there is still read (the name in another case included).
    EXPECT_TRUE(neu.E.VarianteDateiVorhanden("STANDARD"));
    EXPECT_TRUE(neu.E.VarianteDateiVorhanden("standard"));
    EXPECT_FALSE(neu.E.VarianteDateiVorhanden("FRAES"));
}

TEST(SelEinstellungen, WithTheVariantPresentOnlyLeadInAndLeadOutApply)
{
    TempFolder ordner("sel");
    TFenster alt;
    const auto datei = ordner.path() / "job.SEL";
    ASSERT_NO_FATAL_FAILURE(SichereGeaendert(alt, "FRAES", datei));

    TFenster neu;
    ASSERT_TRUE(DateiLadenSelektion(neu.P, datei));
    // The new window stands on STANDARD, so FRAES has to be chosen and read, and that only once.
    EXPECT_EQ(neu.Geladen, std::vector<std::string>{"FRAES"});
    EXPECT_EQ(neu.P.WarnungsListe,
              std::vector<std::string>{"Der Masterlayout Bereich (Kopf- Vorlage) wurde durch dem in der SEL-Datei ersetzt!\r\n"});
    // VarianteLaden has only noted the name, so the default of an untouched model is what must
    // remain; the G00 in the file is not taken.
    EXPECT_EQ(neu.Modell.GetText("EditBG0"), TKonturEinstellungsModell().GetText("EditBG0"));
    EXPECT_EQ(neu.Modell.GetReal("ZEditBEinAbR"), 0.00005L);
    // The file holds 15 digits, so the decimal comes back and not 1.0L / 3.
    EXPECT_EQ(neu.Modell.GetReal("ZEditBEinAbX"), 0.333333333333333L);
    // Sections 801-831 apply whatever the variant.
    EXPECT_TRUE(neu.Modell.GetBool("CheckBoxNCPBKomma"));
    EXPECT_EQ(neu.Modell.GetText("EditZText"), "Zeile 1\r\nZeile 2");
    EXPECT_EQ(neu.Modell.GetReal("ZEditZOben"), 2.5L);
    EXPECT_EQ(neu.Modell.Beschriftungen, alt.Modell.Beschriftungen);
    // A template changed in the job wins, with message 100.
    EXPECT_EQ(MasterlayoutMemo(neu.Masterlayout, 0).Text, "%KOPF%\r\nN10");
    EXPECT_TRUE(MasterlayoutMemo(neu.Masterlayout, 0).Modified);
}

TEST(SelEinstellungen, AnEmptyToolOfTheDefaultsPageStaysEmpty)
{
    // Every tool box of the defaults page left empty, also the one whose default is a tool:
    // read into a window with the defaults, saved again, the same bytes.
    TempFolder ordner("sel");
    TFenster alt;
    for (const char* box : {"ComboBoxW1", "ComboBoxW2", "ComboBoxW3", "ComboBoxW4", "ComboBoxW5", "ComboBoxW6"})
        alt.Modell.SetText(box, "");
    // Without a level the load would add one, and the second file would differ from the first.
    alt.Ebenen.push_back(NeueEbeneData());
    const auto datei = ordner.path() / "leer.SEL";
    ASSERT_TRUE(DateiSichernSelektion(alt.P, datei));
    TFenster neu;
    // Makes sure the new window starts with T6. If the load skipped empty values, T6 would remain
    // and the next check would fail.
    ASSERT_EQ(neu.Modell.GetText("ComboBoxW6"), "T6");
    ASSERT_TRUE(DateiLadenSelektion(neu.P, datei));
    EXPECT_EQ(neu.Modell.GetText("ComboBoxW6"), "");
    const auto wieder = ordner.path() / "wieder.SEL";
    ASSERT_TRUE(DateiSichernSelektion(neu.P, wieder));
    EXPECT_EQ(testing::readBytes(wieder), testing::readBytes(datei));
}

TEST(SelEinstellungen, AToolTheTableNoLongerHoldsIsSavedEmpty)
{
    // The defaults page still names T6 (its default) and T2, but the tool table holds no T6 and
    // its T2 row was emptied: the boxes show nothing, and so the file names no tool there. Read
    // back and saved again, the same bytes.
    TempFolder ordner("sel");
    TFenster alt;
    // The row is emptied and not removed, so T3 keeps its index 3.
    alt.Werkzeuge.StringGridW[2] = {"", "", "", "", "", "", "", ""}; // the T2 row
    alt.Modell.SetText("ComboBoxW1", "T1");
    alt.Modell.SetText("ComboBoxW2", "T2");
    ASSERT_EQ(alt.Modell.GetText("ComboBoxW6"), "T6");
    alt.Ebenen.push_back(NeueEbeneData());
    const auto datei = ordner.path() / "fehlt.SEL";
    ASSERT_TRUE(DateiSichernSelektion(alt.P, datei));
    const std::string bytes = testing::readBytes(datei);
    // Codes 6, 9 and 22 belong to the boxes W1, W2 and W6. The line end in front ties the search
    // to the start of a line.
    EXPECT_NE(bytes.find("\r\n  6 T1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n  9 \r\n"), std::string::npos) << "T2 is gone";
    EXPECT_NE(bytes.find("\r\n 22 \r\n"), std::string::npos) << "T6 is not in the table";
    TFenster neu;
    // Gives both windows the same tools; with the fixture's own table T2 would still exist in the
    // new one.
    neu.Werkzeuge = alt.Werkzeuge;
    ASSERT_TRUE(DateiLadenSelektion(neu.P, datei));
    const auto wieder = ordner.path() / "wieder.SEL";
    ASSERT_TRUE(DateiSichernSelektion(neu.P, wieder));
    EXPECT_EQ(testing::readBytes(wieder), bytes);
}

// The flags are first set to the opposite of what is expected, true, false, false, so none can
// pass by being left alone. WEG is not in the list, so section 800 applies in full.
TEST(SelEinstellungen, FlagsThatAreNoIntegerReadAsTheirDefault)
{
    TempFolder ordner("sel");
    TFenster f({"STANDARD"});
    f.Modell.SetBool("CheckBoxZKopfInfo", true);
    f.Modell.SetBool("CheckBoxVorschubKomma", false);
    f.Modell.SetBool("CheckBoxSchriftinBoegen", false);
    const auto datei = ordner.write("x.SEL", "903 WEG\r\n800  \r\n  0 x\r\n 91 x\r\n820  \r\n 14 x\r\n");
    ASSERT_TRUE(DateiLadenSelektion(f.P, datei));
    EXPECT_FALSE(f.Modell.GetBool("CheckBoxZKopfInfo"));
    EXPECT_TRUE(f.Modell.GetBool("CheckBoxVorschubKomma"));
    EXPECT_TRUE(f.Modell.GetBool("CheckBoxSchriftinBoegen"));
}

TEST(SelEinstellungen, ToolRowsThatDifferFromTheVariant)
{
    struct Fall {
        const char* Variante;
        const char* Nummer;
        bool Meldung;
    };
    // The file changes column 2 of row 1 from 6 to 10 in every case. That is reported for T1 with
    // the variant present, not for a number that begins with a blank, and not for a missing
    // variant, which leaves nothing to compare with.
    const Fall faelle[] = {{"STANDARD", "T1", true}, {"STANDARD", " T1", false}, {"WEG", "T1", false}};
    TempFolder ordner("sel");
    for (const auto& f : faelle) {
        TFenster w;
        // Gives the table the same number as the file, so the rows differ in column 2 only.
        if (std::string(f.Nummer)[0] == ' ')
            w.Werkzeuge.StringGridW[1][1] = f.Nummer;
        const auto datei = ordner.write("w.SEL", std::string("903 ") + f.Variante + "\r\n810  \r\n -2 1\r\n  1 " +
                                                     f.Nummer + "\r\n  2 10\r\n -3  \r\n -2 5000\r\n  2 1\r\n -3  \r\n811  \r\n");
        int comboBoxen = 0;
        // The callback runs inside the load. WerkzeugEditSpalte is 0 during the call and -1
        // afterwards, and the boxes are set once, not once for each row.
        w.E.WerkzeugeComboBoxenSetzen = [&] {
            EXPECT_EQ(w.E.WerkzeugEditSpalte, 0);
            ++comboBoxen;
        };
        ASSERT_TRUE(DateiLadenSelektion(w.P, datei));
        EXPECT_EQ(Enthaelt(w.P.WarnungsListe, "Die Werkzeugliste der Variante ist in Zeile 1 nicht Identisch"), f.Meldung)
            << f.Variante << f.Nummer;
        // The value from the file is taken in each case, whether or not a warning was given.
        EXPECT_EQ(w.Werkzeuge.StringGridW[1][2], "10");
        EXPECT_EQ(w.Werkzeuge.StringGridW.size(), 4u); // row 5000 refused
        EXPECT_TRUE(Enthaelt(w.P.WarnungsListe, "Werkzeugzeile 5000"));
        EXPECT_EQ(comboBoxen, 1);
        EXPECT_EQ(w.E.WerkzeugEditSpalte, -1);
    }
}

TEST(SelEinstellungen, MasterlayoutTexts)
{
    TempFolder ordner("sel");
    TFenster f;
    for (int n = 0; n < 4; ++n)
        MasterlayoutMemo(f.Masterlayout, n).Text = "variante";
    // Set beforehand so that the load has something to clear: the texts are equal, and so the flag
    // goes to false although the file says 1.
    MasterlayoutMemo(f.Masterlayout, 0).Modified = true;
    // 0 equal, 1 changed in the job, 2 not changed: the variant's text stays.
    const auto datei = ordner.write("m.SEL", "903 STANDARD\r\n840  \r\n  0 1\r\n  1 1\r\n  2 0\r\n"
                                             " 20 variante\r\n 21 datei\r\n 22 datei\r\n780  \r\n-30  \r\n"
                                             " 33 0\r\n");
    ASSERT_TRUE(DateiLadenSelektion(f.P, datei));
    EXPECT_FALSE(MasterlayoutMemo(f.Masterlayout, 0).Modified);
    EXPECT_EQ(f.Masterlayout.Memo1KopfAktuell.Text, "datei");
    EXPECT_TRUE(f.Masterlayout.Memo1KopfAktuell.Modified);
    EXPECT_EQ(f.Masterlayout.Vorlagen[vorlage::Haupt].Text, "variante");
    // One message for three templates, as the equal one and the unchanged one are silent. The
    // level with its entry 33 keeps a warning about an early end out of the list.
    EXPECT_EQ(f.P.WarnungsListe,
              std::vector<std::string>{"Der Masterlayout Bereich (Kopf- Aktuell) wurde durch dem in der SEL-Datei ersetzt!\r\n"});
}

TEST(SelEinstellungen, EngravingItemsAreReplacedOnlyWhenTheFileCountsSome)
{
    TempFolder ordner("sel");
    struct Fall {
        const char* Text;
        std::size_t Anzahl;
    };
    // The window starts with a and b. A count of 1 replaces them, leaving 1 item; a count of 0
    // keeps them and puts neu behind, making 3; a count of 2 without a section 821 changes
    // nothing.
    const Fall faelle[] = {{"820  \r\n 11 1\r\n821  \r\n -2  \r\n  0 neu\r\n822  \r\n", 1},
                           {"820  \r\n 11 0\r\n821  \r\n -2  \r\n  0 neu\r\n822  \r\n", 3},
                           {"820  \r\n 11 2\r\n", 2}};
    for (const auto& f : faelle) {
        TFenster w;
        w.Modell.Beschriftungen = {{"a", ""}, {"b", ""}};
        ASSERT_TRUE(DateiLadenSelektion(w.P, ordner.write("b.SEL", f.Text)));
        EXPECT_EQ(w.Modell.Beschriftungen.size(), f.Anzahl) << f.Text;
        // A size of 2 occurs only where no item was read, so b is still the last one there.
        EXPECT_EQ(w.Modell.Beschriftungen.back().Text, f.Anzahl == 2 ? "b" : "neu");
    }
}

} // namespace
} // namespace veltocam::contour

namespace veltocam::contour {
namespace {

TEST(SelEinstellungen, AnExistingVariantIsReadFromTheTemplateFolder)
{
    TempFolder vorlagen("vorlagen");
    // The variant says G77 and section 800 of the job says G99. The variant is present, so its
    // value is the one that stays.
    vorlagen.write("fraes.cfk", "[Einstellungen-KonvFKontur]\r\nEditBG0=G77\r\n");
    // Asks VorlagenDatei for the name the load will look for. Only the file name is passed on,
    // because write puts it into the folder itself.
    const auto kopf = VorlagenDatei(vorlagen.path(), "fraes", vorlage::Kopf);
    vorlagen.write(kopf.filename().string(), "%KOPF AUS VARIANTE%\r\n");
    TFenster f({"STANDARD", "fraes"});
    f.E.VarianteLaden = nullptr;
    f.E.VorlagenOrdner = vorlagen.path();
    const auto datei = vorlagen.write("job.SEL", "903 fraes\r\n800  \r\n  2 G99\r\n");
    ASSERT_TRUE(DateiLadenSelektion(f.P, datei));
    EXPECT_EQ(f.Modell.GetText("EditBG0"), "G77");
    // Compares the start only, so the line end behind the text does not matter.
    EXPECT_EQ(f.Masterlayout.Vorlagen[vorlage::Kopf].Text.rfind("%KOPF AUS VARIANTE%", 0), 0u);
}

} // namespace
} // namespace veltocam::contour

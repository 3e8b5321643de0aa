/*
 * Saves contour projects to SEL files, loads them back and checks what arrives, with the settings
 * window replaced by a scripted one. A test writes a file by hand or through
 * DateiSichernSelektion, loads it into a new TProjektFall and looks at the drawing, the levels,
 * the warnings in P.WarnungsListe and the errors in Fehler. A load ends quietly, with warnings but
 * still true, or false with an error, and what was read up to an error stays. In the file each
 * line is a code and a value; negative codes mark records such as levels and elements, and codes
 * like 720, 780 and 800 open sections.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <tuple>

#include "contour/project/sel_project.h"
#include "platform/date_utilities.h"
#include "platform/path_utilities.h"
#include "test_folders.h"

namespace veltocam::contour {
namespace {

using namespace drawing;
using testing::TempFolder;

// The window's side, scripted: a variant list and a record of the settings lines.
struct TTestFenster : ISelFenster {
    // The second entry gives a file a variant that is offered but not the chosen one, so the load
    // has a reason to read it.
    std::vector<std::string> Liste{"STANDARD", "FRAES"};
    // Variants still offered whose file has gone.
    std::vector<std::string> OhneDatei;
    // Starts on a listed name: a file that names STANDARD finds it already chosen, and Gelesen
    // stays empty.
    std::string Text = "STANDARD";
    // Names in the order of the calls. No variant file is opened, so this records the load's
    // decision to read and nothing else.
    std::vector<std::string> Gelesen;
    // Section, code, raw value and the flag for a missing variant, in the order in which the load
    // delivered them.
    std::vector<std::tuple<int, int, std::string, bool>> Einstellungen;
    std::vector<int> Marken;
    int NachLadenAufrufe = 0;

    std::string VarianteText() const override { return Text; }
    // Takes an exact, case-sensitive match only. For a name that is not in Liste the old choice
    // stays and the result is false.
    bool VarianteWaehlen(const std::string& Name) override
    {
        for (const auto& n : Liste)
            if (n == Name) {
                Text = Name;
                return true;
            }
        return false;
    }
    // Appends without looking for a duplicate, so counting a name in Liste shows whether the load
    // added one that was there already.
    void VarianteHinzufuegen(const std::string& Name) override
    {
        Liste.push_back(Name);
        Text = Name;
    }
    void VarianteLesen(const std::string& Name) override { Gelesen.push_back(Name); }
    // Goes by OhneDatei alone: a name that is not in Liste counts as having a file too.
    bool VarianteDateiVorhanden(const std::string& Name) const override
    {
        return std::find(OhneDatei.begin(), OhneDatei.end(), Name) == OhneDatei.end();
    }
    // Writes a small fixed block, two markers with a text and a real between them, which the round
    // trip expects back value by value.
    void SchreibeEinstellungen(TSelSchreiber& S) override
    {
        S.Marke(800);
        S.Zeile(2, "G0");
        S.Real(39, 2.5L);
        S.Marke(840);
    }
    // Markers arrive here and values through LeseEinstellung. 840 has no value behind it, so it
    // shows up in Marken but not in Einstellungen.
    void EinstellungsMarke(int Code) override { Marken.push_back(Code); }
    void LeseEinstellung(int Abschnitt, int Code, const std::string& Wert, std::size_t ZeilenNr,
                         bool VarianteFehlt) override
    {
        // The result of SelReal is dropped; the call is there because it can fail. A line "39 abc"
        // makes the whole load return false, which a window that only records could not bring
        // about.
        if (Code == 39)
            SelReal(Wert, ZeilenNr);
        Einstellungen.emplace_back(Abschnitt, Code, Wert, VarianteFehlt);
    }
    // Counted, not flagged, so that a test can tell one call from two, and from none when a
    // drawing is only appended.
    void NachLaden() override { ++NachLadenAufrufe; }
};

// A project together with everything it points to. P keeps the addresses of the members before it
// and the callback captures this, so an instance must stay where it was built and is handed on by
// reference only. Each case builds its own and so starts with empty lists.
struct TProjektFall {
    TDxf Z;
    TEbenenListe Ebenen;
    TTestFenster Fenster;
    TSelProjekt P;
    std::vector<std::string> Fehler;

    TProjektFall()
    {
        P.Zeichnung = &Z;
        P.Ebenen = &Ebenen;
        P.Fenster = &Fenster;
        // Keeps the message text and drops the first argument. The size of Fehler is then the
        // number of errors reported.
        P.FehlerProtokollSchreiben = [this](const std::string&, const std::string& Was) { Fehler.push_back(Was); };
    }
};

// Looks for Teil inside each entry, because the messages carry file names and line numbers around
// the part a test knows. An empty list gives false.
bool EnthaeltText(const std::vector<std::string>& Liste, const std::string& Teil)
{
    for (const auto& t : Liste)
        if (t.find(Teil) != std::string::npos)
            return true;
    return false;
}

// Saves one project, loads it into another and saves that one again. The field checks name what
// must come back; the comparison of the bytes at the end also catches a loss in a field that no
// check names.
TEST(SelProjekt, SavedJobReadsBackIntoAFreshWindow)
{
    TempFolder ordner("sel");
    TProjektFall alt;
    // There is no such file, so the load has no file date to hold against entry 902 and the
    // warning list can stay empty.
    alt.P.DXFDateiName = "/nirgends/teil.dxf";
    alt.P.DXFDateiDatum = "01.02.2026 10:00:00";
    alt.P.ZEditOffsetX = "12.5";
    // A single blank is a value of its own and must come back as a blank, neither trimmed nor
    // taken for an empty field.
    alt.P.ZEditOffsetZ = " ";
    // In range only because two levels are added below. An index beyond the levels would come back
    // as 0, with a warning.
    alt.P.AktEbene = 1;
    auto linie = NeueDxfEntity(entity_art::Linie);
    linie->P2 = {10, 0, 0};
    alt.Z.Elemente.push_back(std::move(linie));
    for (int i = 0; i < 2; ++i) {
        alt.Ebenen.push_back(NeueEbeneData());
        alt.Ebenen.back()->Selektionen.push_back(NeueSelectListData());
        // 7 and 8 come back as 1 and 2: the load numbers the selections anew, running on from
        // level to level. The second file still has the same bytes, so the number leaves no trace
        // in it.
        alt.Ebenen.back()->Selektionen.back()->Laufnummer = 7 + i;
    }
    const auto datei = ordner.path() / "teil.SEL";
    ASSERT_TRUE(DateiSichernSelektion(alt.P, datei));
    const std::string bytes = testing::readBytes(datei);
    // rfind from position 0 can match only at the start, so this is a prefix test. It pins the
    // order 900, 901, 902, 903 and the CR LF line ends.
    EXPECT_EQ(bytes.rfind("900 2\r\n901 /nirgends/teil.dxf\r\n902 01.02.2026 10:00:00\r\n903 STANDARD\r\n", 0), 0u);

    TProjektFall neu;
    ASSERT_TRUE(DateiLadenSelektion(neu.P, datei));
    EXPECT_TRUE(neu.Fehler.empty());
    EXPECT_TRUE(neu.P.WarnungsListe.empty());
    EXPECT_EQ(neu.P.DXFDateiName, "/nirgends/teil.dxf");
    EXPECT_EQ(neu.P.SELVariante, "STANDARD");
    EXPECT_EQ(neu.P.ZEditOffsetX, "12.5");
    EXPECT_EQ(neu.P.ZEditOffsetZ, " ");
    EXPECT_TRUE(neu.P.OffsetAusSEL);
    EXPECT_EQ(neu.P.AktEbene, 1);
    ASSERT_EQ(neu.Ebenen.size(), 2u);
    EXPECT_EQ(neu.Ebenen[0]->Selektionen[0]->Laufnummer, 1);
    EXPECT_EQ(neu.Ebenen[1]->Selektionen[0]->Laufnummer, 2);
    ASSERT_EQ(neu.Z.Elemente.size(), 1u);
    EXPECT_EQ(neu.Z.Elemente[0]->P2.X, 10);
    // The real 2.5L was written as the text 2.5 and is handed over as that text. The flag is false
    // because STANDARD was found.
    EXPECT_EQ(neu.Fenster.Einstellungen,
              (std::vector<std::tuple<int, int, std::string, bool>>{{800, 2, "G0", false}, {800, 39, "2.5", false}}));
    EXPECT_EQ(neu.Fenster.Marken, (std::vector<int>{800, 840}));
    EXPECT_EQ(neu.Fenster.NachLadenAufrufe, 1);
    // Written again, the same file.
    const auto wieder = ordner.path() / "wieder.SEL";
    ASSERT_TRUE(DateiSichernSelektion(neu.P, wieder));
    EXPECT_EQ(testing::readBytes(wieder), bytes);
}

// Each row is a file that names one variant and brings one setting. Missing does not mean left out
// of the list: ALT is added and chosen but not read, while a name with a path in it and the empty
// name are not added at all.
TEST(SelProjekt, VariantOfLine903)
{
    struct Fall {
        const char* Name;
        bool Fehlt;      // message 102 and settings in full
        bool InListe;    // offered in the list afterwards
        bool Gelesen;    // the variant file was read
    };
    const Fall faelle[] = {
        {"STANDARD", false, true, false}, // the window's own variant: nothing happens
        {"FRAES", false, true, true},
        {"ALT", true, true, false},
        {"WEG", true, true, false}, // offered, but its file is missing: not read
        {"../../etc/x", true, false, false},
        {"sub/x", true, false, false},
        {"", true, false, false},
    };
    TempFolder ordner("sel");
    for (const auto& f : faelle) {
        const auto datei = ordner.write("v.SEL", std::string("900 2\r\n903 ") + f.Name + "\r\n800  \r\n  2 G9\r\n");
        TProjektFall p;
        // WEG is the case where choosing succeeds and reading must still not happen. ALT differs
        // from it in not being offered beforehand.
        p.Fenster.Liste.push_back("WEG");
        p.Fenster.OhneDatei = {"WEG"};
        ASSERT_TRUE(DateiLadenSelektion(p.P, datei)) << f.Name;
        EXPECT_EQ(EnthaeltText(p.P.WarnungsListe, "Die Original Variante wurde nicht mehr gefunden!"), f.Fehlt) << f.Name;
        // Exactly one also for ALT and WEG: the first was added once, the second not a second
        // time.
        EXPECT_EQ(std::count(p.Fenster.Liste.begin(), p.Fenster.Liste.end(), f.Name), f.InListe ? 1 : 0) << f.Name;
        if (f.InListe) {
            EXPECT_EQ(p.Fenster.Text, f.Name);
        }
        // Counts every warning that speaks of a Variante, not just the expected one, so a second
        // message for the same cause would fail here.
        EXPECT_EQ(std::count_if(p.P.WarnungsListe.begin(), p.P.WarnungsListe.end(),
                                [](const std::string& t) { return t.find("Variante") != std::string::npos; }),
                  f.Fehlt ? 1 : 0)
            << f.Name;
        EXPECT_EQ(p.Fenster.Gelesen.size(), f.Gelesen ? 1u : 0u) << f.Name;
        ASSERT_EQ(p.Fenster.Einstellungen.size(), 1u);
        // The flag goes along with the setting itself, so the window can decide at each value
        // whether the file or the variant has the say.
        EXPECT_EQ(std::get<3>(p.Fenster.Einstellungen[0]), f.Fehlt) << f.Name;
        // A name that was not taken into the list is replaced by VonSelektionGeladen, so neither a
        // path nor the empty name stays in the project.
        EXPECT_EQ(p.P.SELVariante, f.InListe ? f.Name : "VonSelektionGeladen") << f.Name;
    }
}

// Entry 902 holds the date of the DXF file as the project knew it. The file on disk is given the
// present time, so a row's age is the difference the load finds: two hours are reported, one
// minute is not. A text that is no date is reported as well.
TEST(SelProjekt, ChangedDxfFileIsReported)
{
    TempFolder ordner("sel");
    const auto dxf = ordner.write("teil.dxf", "0\nEOF\n");
    const std::time_t jetzt = std::time(nullptr);
    // Uses the file clock, whose epoch need not be that of the clock behind std::time. Both are
    // read within moments of each other, so the ages in the rows hold.
    std::filesystem::last_write_time(
        dxf, std::filesystem::file_time_type::clock::now() -
                 std::chrono::duration_cast<std::filesystem::file_time_type::duration>(std::chrono::seconds(0)));
    const std::string name = dxf.string();
    struct Fall {
        std::string Datum;
        bool Meldung;
    };
    const Fall faelle[] = {{platform::DatumZeitText(jetzt - 2 * 3600), true},
                           {platform::DatumZeitText(jetzt - 60), false},
                           {"kein Datum", true}};
    for (const auto& f : faelle) {
        const auto sel = ordner.write("t.SEL", "901 " + name + "\r\n902 " + f.Datum + "\r\n");
        TProjektFall p;
        ASSERT_TRUE(DateiLadenSelektion(p.P, sel));
        // The umlaut is the single byte E4, as in Latin-1; typed into a UTF-8 source it would be
        // two bytes and would not match. The escape ends by itself because the n after it is no
        // hex digit.
        EXPECT_EQ(EnthaeltText(p.P.WarnungsListe, "Die Original DXF Datei wurde zwischenzeitlich ver\xE4ndert!"),
                  f.Meldung)
            << f.Datum;
        // The text from the file is kept as it stands, even when it is no date, and is not
        // replaced by the date found on disk.
        EXPECT_EQ(p.P.DXFDateiDatum, f.Datum);
    }
    // A DXF file that is gone: no check, no message.
    const auto sel = ordner.write("t.SEL", "901 /weg/teil.dxf\r\n902 01.01.2000\r\n780  \r\n-30  \r\n 33 0\r\n");
    // The file has 780 and a level up to its entry 33, so no early end is reported either, and the
    // empty list really speaks for the date check.
    TProjektFall p;
    ASSERT_TRUE(DateiLadenSelektion(p.P, sel));
    EXPECT_TRUE(p.P.WarnungsListe.empty());
}

// A failed load is not rolled back. The entry 906 and both levels begun before the bad value stay,
// while the level after it is not reached.
TEST(SelProjekt, NoNumberStopsWithText115AndKeepsWhatWasRead)
{
    TempFolder ordner("sel");
    const auto datei = ordner.write("f.SEL", "906 1\r\n780  \r\n-30  \r\n-30  \r\n  0 abc\r\n-30  \r\n");
    TProjektFall p;
    EXPECT_FALSE(DateiLadenSelektion(p.P, datei));
    ASSERT_EQ(p.Fehler.size(), 1u);
    EXPECT_EQ(p.Fehler[0].rfind("Fehler (101) beim Laden der Selektionen! (" + datei.string() + ") \r\nZeile 5", 0), 0u)
        << p.Fehler[0];
    EXPECT_EQ(p.Ebenen.size(), 2u);
    EXPECT_EQ(p.P.AktEbene, 1);
    // NachLaden comes once even though the load failed, since the project has changed by then.
    EXPECT_EQ(p.Fenster.NachLadenAufrufe, 1);

    // The same in a settings section, and a file that cannot be read.
    TProjektFall q;
    EXPECT_FALSE(DateiLadenSelektion(q.P, ordner.write("g.SEL", "800  \r\n 39 abc\r\n")));
    // The file broke off before any 780 section. The one level was supplied by the load because
    // the list was empty.
    EXPECT_EQ(q.Ebenen.size(), 1u);
    TProjektFall r;
    // Put in so that the check below means something: the old drawing is cleared even when the
    // file cannot be read.
    r.Z.Elemente.push_back(NeueDxfEntity(0));
    EXPECT_FALSE(DateiLadenSelektion(r.P, ordner.path() / "fehlt.SEL"));
    EXPECT_TRUE(r.Z.Elemente.empty());
    EXPECT_EQ(r.Ebenen.size(), 1u);
}

TEST(SelProjekt, FileEndingAfterTheSettingsGivesAnEmptyDrawingAndOneLevel)
{
    TempFolder ordner("sel");
    const auto datei = ordner.write("k.SEL", "900 2\r\n903 STANDARD\r\n906 3\r\n800  \r\n 39 1\r\n840  \r\n");
    TProjektFall p;
    p.Z.Elemente.push_back(NeueDxfEntity(0));
    p.Ebenen.push_back(NeueEbeneData());
    p.Ebenen.push_back(NeueEbeneData());
    ASSERT_TRUE(DateiLadenSelektion(p.P, datei));
    EXPECT_TRUE(p.Z.Elemente.empty());
    // GetEmpty is false although Elemente is empty, so it must not be used as a test for a drawing
    // without elements.
    EXPECT_FALSE(p.Z.GetEmpty());
    ASSERT_EQ(p.Ebenen.size(), 2u); // no 780: the levels stay as they were
    // The level index beyond the levels is reported and not used.
    EXPECT_EQ(p.P.AktEbene, 0);
    // 906 stands in the third line of the file. With two levels only 0 and 1 could be used, so 3
    // is refused, yet the load still returns true.
    EXPECT_TRUE(EnthaeltText(p.P.WarnungsListe, "Zeile 3:"));

    // The same file in a window without levels: here there is nothing to keep, and the load adds
    // one empty level.
    TProjektFall leer;
    ASSERT_TRUE(DateiLadenSelektion(leer.P, datei));
    EXPECT_EQ(leer.Ebenen.size(), 1u);
    EXPECT_TRUE(leer.Ebenen[0]->Selektionen.empty());
}

// A file that ends early still counts as loaded and gives a warning. Only a file without any
// content is an error.
TEST(SelProjekt, AFileCutOffOrEmptyIsToldAndKeepsWhatWasRead)
{
    TempFolder ordner("sel");
    TProjektFall alt;
    for (int i = 0; i < 3; ++i) {
        auto linie = NeueDxfEntity(entity_art::Linie);
        linie->P2 = {10.0L * (i + 1), 0, 0};
        alt.Z.Elemente.push_back(std::move(linie));
        alt.Ebenen.push_back(NeueEbeneData());
        alt.Ebenen.back()->Selektionen.push_back(NeueSelectListData());
    }
    const auto ganz = ordner.path() / "ganz.SEL";
    ASSERT_TRUE(DateiSichernSelektion(alt.P, ganz));
    const std::string bytes = testing::readBytes(ganz);
    // Where the levels begin. The row that cuts here damages no line, so the loss shows only in
    // the lack of a 780 section.
    const std::size_t ebenen = bytes.find("780  \r\n");
    ASSERT_NE(ebenen, std::string::npos);
    const struct {
        const char* Fall;
        std::string Inhalt;
        bool Geladen;
        const char* Meldung; // in the warnings, or in the load error when not loaded; nullptr: none
    } faelle[] = {
        {"whole file", bytes, true, nullptr},
        {"cut in the middle of a line of the levels", bytes.substr(0, bytes.size() - 5), true, "endet vorzeitig"},
        {"cut to its first third", bytes.substr(0, bytes.size() / 3), true, "endet vorzeitig"},
        {"cut at a line end before the levels", bytes.substr(0, ebenen), true, "endet vorzeitig"},
        {"empty file", "", false, "Die Datei ist leer"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        TProjektFall p;
        EXPECT_EQ(DateiLadenSelektion(p.P, ordner.write("t.SEL", f.Inhalt)), f.Geladen);
        if (!f.Meldung) {
            EXPECT_TRUE(p.P.WarnungsListe.empty());
            EXPECT_TRUE(p.Fehler.empty());
        } else if (f.Geladen) {
            EXPECT_TRUE(EnthaeltText(p.P.WarnungsListe, f.Meldung));
            EXPECT_TRUE(p.Fehler.empty());
        } else {
            EXPECT_TRUE(EnthaeltText(p.Fehler, f.Meldung));
        }
        EXPECT_GE(p.Ebenen.size(), 1u);  // what was read stays, and there is always a level
    }
}

// A job of fourteen levels as the window saves it: bare levels and levels with one or two
// selections linked to the drawing, with a pocket list, tool bands (one of them empty), CNC
// lists, a text and elements with entries written only where they differ from a line. The
// last level's last list ends in a plain line.
void VierzehnEbenen(TProjektFall& P)
{
    // Appends a line-shaped entity, 10 long from X, Y to the right, and returns it for further
    // changes. The list holds owning pointers, so the reference stays valid when the list grows.
    auto element = [](TEntityListe& Liste, std::uint8_t Art, long double X, long double Y) -> TIntDxfEntity& {
        auto e = NeueDxfEntity(Art);
        e->P1 = {X, Y, 0};
        e->P2 = {X + 10, Y, 0};
        Liste.push_back(std::move(e));
        return *Liste.back();
    };
    // The selections link to index j + k, which is at most 1 + 1 = 2, so the fourth line stays
    // without a link.
    for (int i = 0; i < 4; ++i)
        element(P.Z.Elemente, entity_art::Linie, 10.0L * i, 0);
    for (int i = 0; i < 14; ++i) {
        auto ebene = NeueEbeneData();
        ebene->StartZ = 10;
        ebene->EndZ = -i;
        ebene->Beschreibung = "Ebene " + std::to_string(i + 1);
        // The first tool carries the number of its level, T1 to T14, so a test can tell whether a
        // level got its own record and not a neighbour's.
        ebene->Werkzeug = {"T" + std::to_string(i + 1), "T6", "T9"};
        ebene->WerkzeugAktiv = {1, 1, 0};
        // Gives 0, 1 and 2 in turn: five bare levels, five with one selection and four with two.
        // The last level, i = 13, has one.
        const int selektionen = i % 3;
        for (int k = 0; k < selektionen; ++k) {
            auto s = NeueSelectListData();
            s->Texte[0] = "Kontur " + std::to_string(k + 1);
            for (int j = 0; j < 2; ++j)
                element(*s->EntryListe, entity_art::Linie, j, k).Verweis =
                    P.Z.Elemente[static_cast<std::size_t>(j + k)].get();
            // The first selection brings the pocket list and uses slot 0 of the tool bands and CNC
            // lists. The second uses slot 1 and leaves its tool band empty, so both slots and an
            // empty list get written.
            if (k == 0) {
                s->TaschenListe = std::make_unique<TEntityListe>();
                element(*s->TaschenListe, entity_art::Linie, 1, 1).Z3 = -2;
                s->WerkzeugBahnen[0] = std::make_unique<TEntityListe>();
                TIntDxfEntity& text = element(*s->WerkzeugBahnen[0], entity_art::Text, 2, 2);
                text.Text = "A";
                text.TextHoehe = 5;
                element(*s->WerkzeugBahnen[0], entity_art::Bogen, 3, 3).Richtung = richtung::Uhrzeiger;
                s->CNCListe[0] = std::make_unique<EntryListCNC>();
                element(*s->CNCListe[0], entity_art::Linie, 4, 4).StyleIndex = 3;
                element(*s->CNCListe[0], entity_art::Linie, 5, 5);
            } else {
                s->WerkzeugBahnen[1] = std::make_unique<TEntityListe>();
                s->CNCListe[1] = std::make_unique<EntryListCNC>();
                element(*s->CNCListe[1], entity_art::Linie, 6, 6);
            }
            ebene->Selektionen.push_back(std::move(s));
        }
        // Points to the last selection, and is -1 for a level that has none.
        ebene->AktSelektion = selektionen - 1;
        P.Ebenen.push_back(std::move(ebene));
    }
}

// Joins the first Anzahl lines and puts Ende behind each, the last one included. Anzahl must not
// exceed the number of lines, as the access is not checked.
std::string MitZeilenende(const std::vector<std::string>& Zeilen, std::size_t Anzahl, const char* Ende = "\r\n")
{
    std::string text;
    for (std::size_t i = 0; i < Anzahl; ++i)
        text += Zeilen[i] + Ende;
    return text;
}

// Cuts a saved project after each line from the 780 marker on and loads every piece. The loop
// keeps its own count of levels begun and levels completed, from the code of the last line kept,
// and holds the result of the load against it.
TEST(SelProjekt, AProjectCutInsideItsLevelsIsToldAndKeepsWhatWasRead)
{
    TempFolder ordner("sel");
    TProjektFall alt;
    VierzehnEbenen(alt);
    const auto ganz = ordner.path() / "ganz.SEL";
    ASSERT_TRUE(DateiSichernSelektion(alt.P, ganz));
    const std::vector<std::string> zeilen = SelZeilenTeilen(testing::readBytes(ganz));
    // The lines are split without their line ends but keep their blanks, so the marker has to be
    // looked for with both of them.
    const auto kopf = std::find(zeilen.begin(), zeilen.end(), "780  ");
    ASSERT_NE(kopf, zeilen.end());
    // Line numbers count from 1: the cut after line n keeps lines 1 to n.
    const std::size_t ebenenKopf = static_cast<std::size_t>(kopf - zeilen.begin()) + 1;
    // Makes sure that enough lines follow the marker; otherwise the loop could pass with hardly a
    // cut made.
    ASSERT_GT(zeilen.size(), ebenenKopf + 500);
    std::size_t ebenenGelesen = 0;
    std::size_t ebenenGanz = 0; // level records read up to their last entry, 33
    // True while the latest marker is -30, that is, among the level's own entries. A 33 that
    // stands under another marker must not count as the end of a level.
    bool inEbene = false;
    // The uncut file is left out, because zeilen[n], the first line cut off, is needed below. The
    // last line kept is zeilen[n - 1].
    for (std::size_t n = ebenenKopf; n < zeilen.size(); ++n) {
        SCOPED_TRACE("cut after line " + std::to_string(n) + " of " + std::to_string(zeilen.size()));
        const int letzte = SelZeileLesen(zeilen[n - 1]).Code;
        if (letzte < 0)
            inEbene = letzte == -30;
        ebenenGelesen += letzte == -30 ? 1 : 0;
        // ebenenGelesen goes up at -30 and ebenenGanz only at 33, so between the two the first is
        // one ahead and the tools of the newest level are not checked.
        ebenenGanz += inEbene && letzte == 33 ? 1 : 0;
        TProjektFall p;
        // A file of its own for each cut: rewriting one file over and over waits on the disk.
        const auto datei = ordner.write("t" + std::to_string(n) + ".SEL", MitZeilenende(zeilen, n));
        ASSERT_TRUE(DateiLadenSelektion(p.P, datei));
        EXPECT_TRUE(p.Fehler.empty());
        // What was read stays: every level begun, the whole ones with their tools.
        ASSERT_EQ(p.Ebenen.size(), std::max<std::size_t>(ebenenGelesen, 1));
        for (std::size_t i = 0; i < ebenenGanz; ++i)
            EXPECT_EQ(p.Ebenen[i]->Werkzeug[0], "T" + std::to_string(i + 1));
        // A cut where the next line would begin a level, a selection, a list or an element, or
        // add an entry an element carries only where it differs from a line, leaves a smaller
        // whole project: nothing in the file tells it from one saved so. Every other cut ends
        // inside a record, and so does one that leaves the levels without a level: the window
        // always has one to save.
        const int naechste = SelZeileLesen(zeilen[n]).Code;
        const bool amDatensatzEnde = naechste == -30 || naechste == -12 || naechste == -2 ||
                                     (naechste <= -14 && naechste >= -20) || (naechste >= 50 && naechste <= 53);
        // After 780 alone the next code is -30, which looks like the end of a record. The second
        // condition still demands the warning there, because no level came in.
        if (!amDatensatzEnde || ebenenGelesen == 0) {
            EXPECT_TRUE(EnthaeltText(p.P.WarnungsListe, "Die Datei endet vorzeitig in Zeile " + std::to_string(n) +
                                                            ": gelesen wurde bis 780, der Rest des Projekts fehlt!"))
                << (p.P.WarnungsListe.empty() ? std::string("no warning") : p.P.WarnungsListe[0]);
        }
    }
    // A check on the loop itself: a smaller count would mean that the cuts had passed over levels.
    EXPECT_EQ(ebenenGelesen, 14u);
}

// The counterpart to the cuts: files that are complete but end in an unusual line, use other line
// ends or have an older form must not be taken for cut off.
TEST(SelProjekt, WholeProjectsLoadWithoutAWord)
{
    TempFolder ordner("sel");
    // Returns the bytes as a copy, so the next call can overwrite w.SEL.
    auto geschrieben = [&](TProjektFall& Fall) {
        const auto datei = ordner.path() / "w.SEL";
        EXPECT_TRUE(DateiSichernSelektion(Fall.P, datei));
        return testing::readBytes(datei);
    };
    TProjektFall vierzehn;
    VierzehnEbenen(vierzehn);
    const std::string ganz = geschrieben(vierzehn);
    const std::vector<std::string> zeilen = SelZeilenTeilen(ganz);

    // The last level without selections: the file ends with the level's last entry.
    TProjektFall kahl;
    VierzehnEbenen(kahl);
    kahl.Ebenen.back()->Selektionen.clear();
    // The last level had one selection and therefore index 0, which points nowhere once the list
    // is empty.
    kahl.Ebenen.back()->AktSelektion = -1;
    // The last selection without tool bands: the file ends with its element list's last element,
    // or with the marker of an empty element list.
    TProjektFall ohneBahnen;
    VierzehnEbenen(ohneBahnen);
    // The new selection is built from the old one while the list still owns it; only the
    // assignment afterwards releases the old one.
    ohneBahnen.Ebenen.back()->Selektionen.back() = NeueSelectListData(ohneBahnen.Ebenen.back()->Selektionen.back().get());
    ohneBahnen.Ebenen.back()->Selektionen.back()->EntryListe = std::make_unique<TEntityListe>();
    ohneBahnen.Ebenen.back()->Selektionen.back()->EntryListe->push_back(NeueDxfEntity(entity_art::Punkt));
    TProjektFall leereListe;
    VierzehnEbenen(leereListe);
    leereListe.Ebenen.back()->Selektionen.back() = NeueSelectListData();
    // A new window's job: one level without anything in it.
    TProjektFall eineEbene;
    eineEbene.Ebenen.push_back(NeueEbeneData());
    // A file of an older version: format version 1, no diameter (level code 8).
    std::vector<std::string> aelter;
    bool inEbene = false;
    for (const auto& z : zeilen) {
        const int code = SelZeileLesen(z).Code;
        if (code < 0)
            inEbene = code == -30;
        // Code 8 is dropped only among a level's own entries. Under another marker it is a
        // different entry and has to stay.
        if (!(inEbene && code == 8))
            aelter.push_back(z == "900 2" ? "900 1" : z);
    }
    // Had no line been dropped, the row for the older version would not test what it says.
    ASSERT_LT(aelter.size(), zeilen.size());

    const struct {
        const char* Fall;
        std::string Inhalt;
        std::size_t Ebenen;
    } faelle[] = {
        {"fourteen levels", ganz, 14},
        {"fourteen levels, lines ended by LF", MitZeilenende(zeilen, zeilen.size(), "\n"), 14},
        {"fourteen levels, lines ended by CR", MitZeilenende(zeilen, zeilen.size(), "\r"), 14},
        {"last level without selections", geschrieben(kahl), 14},
        {"last selection without tool bands", geschrieben(ohneBahnen), 14},
        {"last selection with an empty element list", geschrieben(leereListe), 14},
        {"one bare level", geschrieben(eineEbene), 1},
        {"older version without the diameter", MitZeilenende(aelter, aelter.size()), 14},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        TProjektFall p;
        ASSERT_TRUE(DateiLadenSelektion(p.P, ordner.write("t.SEL", f.Inhalt)));
        EXPECT_TRUE(p.Fehler.empty());
        // The streamed text is evaluated only when the check fails, and then the list has an entry
        // 0.
        EXPECT_TRUE(p.P.WarnungsListe.empty()) << p.P.WarnungsListe[0];
        EXPECT_EQ(p.Ebenen.size(), f.Ebenen);
    }
}

// The file offers something for every part: a DXF name, an unlisted variant, a setting, an element
// and a level. Only the element gets in, which makes 1 + 1 = 2, and NachLaden is not called.
TEST(SelProjekt, AppendingTakesOnlyTheDrawing)
{
    TempFolder ordner("sel");
    const auto datei = ordner.write("a.SEL", "900 2\r\n901 /x.dxf\r\n903 ALT\r\n800  \r\n 39 1\r\n"
                                             "720  \r\n -2  \r\n  0 0\r\n780  \r\n-30  \r\n");
    TProjektFall p;
    p.Z.Elemente.push_back(NeueDxfEntity(0));
    p.Ebenen.push_back(NeueEbeneData());
    p.Ebenen.back()->Selektionen.push_back(NeueSelectListData());
    // Has to be set before the load. Without it the element added above would be cleared, as an
    // ordinary load does.
    p.Z.Anhaengen = 1;
    ASSERT_TRUE(DateiLadenSelektion(p.P, datei));
    EXPECT_EQ(p.Z.Elemente.size(), 2u);
    ASSERT_EQ(p.Ebenen.size(), 1u);
    EXPECT_EQ(p.Ebenen[0]->Selektionen.size(), 1u);
    EXPECT_TRUE(p.P.DXFDateiName.empty());
    EXPECT_TRUE(p.Fenster.Einstellungen.empty());
    EXPECT_EQ(p.Fenster.Liste.size(), 2u);
    EXPECT_EQ(p.Fenster.NachLadenAufrufe, 0);
}

TEST(SelProjekt, StoredPathsGoThroughThePlaceholders)
{
    TempFolder ordner("sel");
    TProjektFall p;
    ASSERT_TRUE(DateiLadenSelektion(p.P, ordner.write("p.SEL", "901 %PFAD9%/etc/teil.dxf\r\n")));
    // Compared with what the platform itself makes of the text, so no particular folder is
    // assumed. The search for a percent sign then rules out that the text was merely handed back.
    EXPECT_EQ(p.P.DXFDateiName, platform::PfadPlatzhalterAufloesen("%PFAD9%/etc/teil.dxf"));
    EXPECT_EQ(p.P.DXFDateiName.find('%'), std::string::npos);
}

TEST(SelProjekt, AFailedSaveReportsText99AndKeepsTheOldFile)
{
    TempFolder ordner("sel");
    // A plain file that the first save uses as if it were a folder, so nothing can be created
    // below it.
    const auto datei = ordner.write("kein_ordner", "alt");
    TProjektFall p;
    EXPECT_FALSE(DateiSichernSelektion(p.P, datei / "teil.SEL"));
    ASSERT_EQ(p.Fehler.size(), 1u);
    EXPECT_EQ(p.Fehler[0].rfind("Fehler (104) beim Sichern der Selektionen! (", 0), 0u);
    EXPECT_EQ(testing::readBytes(datei), "alt");

    // A write-protected project file is refused, not replaced.
    std::filesystem::permissions(datei, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_FALSE(DateiSichernSelektion(p.P, datei));
    // Two, because the same fixture still holds the error of the first save.
    EXPECT_EQ(p.Fehler.size(), 2u);
    EXPECT_EQ(testing::readBytes(datei), "alt");
}

TEST(SelProjekt, DateDifferenceInDays)
{
    // A date without a time counts as midnight, so from noon to the next day it is half a day.
    EXPECT_DOUBLE_EQ(DatumZeitDifferenzTage("01.01.2026 12:00:00", "02.01.2026"), 0.5);
    // 2024 has a 29 February: one hour of the 28th, 24 hours of the 29th and one hour of 1 March
    // make 26.
    EXPECT_NEAR(DatumZeitDifferenzTage("28.02.2024 23:00", "01.03.2024 01:00"), 26.0 / 24, 1e-9);
    // There is no month 13. A date that cannot be read gives 1, a whole day, which fits the report
    // for "kein Datum" above.
    EXPECT_EQ(DatumZeitDifferenzTage("31.13.2026", "01.01.2026"), 1);
}

} // namespace
} // namespace veltocam::contour

/*
 * Drives TBohrDokument from start to finish: small R12 drawings, variants and templates are
 * written to temporary folders, loaded with Lade, turned into a drilling program with Erzeuge, and
 * checked in memory, on disk and in the program picture. The fixture sets the program folder and
 * holds the scripted answers the document gets to its questions. Order matters: a load resets the
 * settings, so a test changes them after Lade or saves them in the variant before it. Later tests
 * send a written program back through a small reader of their own or a second document, and follow
 * labels into and out of a program.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <array>
#include <string>
#include <system_error>
#include <vector>

#include "drill/drill_document.h"
#include "drill/drill_templates.h"
#include "drill_test_support.h"
#include "platform/codepage.h"
#include "platform/program_paths.h"
#include "test_folders.h"

namespace veltocam::drill {
namespace {

using namespace testhilfe;
using Zeilen = std::vector<std::string>;
namespace fs = std::filesystem;

// A drawing as a free CAD program writes it in R12: circles (x, y, r) and points (x, y).
std::string r12Zeichnung(const std::vector<std::array<double, 3>>& Kreise, const std::vector<std::array<double, 2>>& Punkte)
{
    // DXF text is pairs of lines, a group code and then its value. The ENTITIES section opened
    // here stays open until the return statement closes it, so the loops may only append whole
    // entities.
    std::string s = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    const auto zahl = [](double v) {
        // std::to_string writes six decimals, so a radius of 0.5 goes into the file as "0.500000".
        std::string t = std::to_string(v);
        return t;
    };
    // Code 40 carries the radius, not the diameter: {1, 2, 0.5} is a hole of 1 mm at (1, 2).
    for (const auto& k : Kreise)
        s += "  0\nCIRCLE\n  8\n0\n 10\n" + zahl(k[0]) + "\n 20\n" + zahl(k[1]) + "\n 30\n0.0\n 40\n" + zahl(k[2]) + "\n";
    // A point has a position but no size, so its hole takes the current drill diameter.
    for (const auto& p : Punkte)
        s += "  0\nPOINT\n  8\n0\n 10\n" + zahl(p[0]) + "\n 20\n" + zahl(p[1]) + "\n 30\n0.0\n";
    return s + "  0\nENDSEC\n  0\nEOF\n";
}

// Each test gets its own program folder, data folder and answers, so no file or answer is left
// over from another test. The documents are created in the tests and must not outlive r, which
// they keep using for their questions.
class DrillDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Variants and templates are looked up below the program folder, so it has to point at the
        // temporary one before a test creates a document.
        platform::SetzeProgrammOrdner(ordner.programFolder());
        vorlagen = ordner.programFolder() / "VORLAGEN";
        fs::create_directories(vorlagen);
    }
    void schreibeVariante(const std::string& Name, const std::string& Schluessel)
    {
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // a test selects the variant. Binary mode keeps the \r\n of the keys as written.
        std::ofstream(vorlagen / (Name + ".CFG"), std::ios::binary) << "[Einstellungen-KonvF]\r\n" << Schluessel;
    }
    // Call this after Lade: a load puts its own values into the comment texts and would undo
    // these.
    void setzeBefehleAufEntwurf(TBohrDokument& D)
    {
        // "NXX " is the placeholder for the step number: "NXX (Kopf)" becomes "N10 (Kopf)". A line
        // without it stays unnumbered.
        D.Einstellungen.SetText("EditBSchrittD", "NXX ");
        D.Einstellungen.SetText("EditBBegin", "NXX (");
        D.Einstellungen.SetText("EditBEnde", ")");
        D.Einstellungen.SetText("EditBVorsatz", "P");
    }

    testing::TestFolders ordner;
    // Drawings go here, apart from the program folder. Programs and information texts are written
    // next to the drawing and so land here too.
    testing::TempFolder daten{"bohren"};
    fs::path vorlagen;
    // Collects question texts, buttons and errors, and answers with the numbers in Antworten, each
    // being the index of a button: with "Laden" and "Abbrechen", 0 loads and 1 cancels.
    SkriptFragen r;
};

TEST_F(DrillDocument, ExampleProgramAfterALoad)
{
    // Two circles of 1 mm and one point, so the program must hold three holes, the circles first
    // and the point last.
    const auto datei = daten.write("beispiel.dxf", r12Zeichnung({{1, 2, 0.5}, {3, 2, 0.5}}, {{5, 0}}));
    TBohrDokument d(r);
    ASSERT_EQ(d.Lade(datei), TLadeErgebnis::Geladen);
    // The reset took the fixed defaults of a load.
    EXPECT_EQ(d.Einstellungen.GetText("EditBBegin"), "; ");
    EXPECT_EQ(d.Einstellungen.GetText("EditBSchrittD"), "");
    setzeBefehleAufEntwurf(d);
    d.Einstellungen.SetBool("CheckBoxZKopfInfo", false);
    d.Einstellungen.SetText("Memo1KopfAktuell", "NXX (Kopf)");
    // The line "(Programmdurchlauf 1)" marks the place of the holes. It does not appear in the
    // result; the hole lines stand there instead.
    d.Einstellungen.SetText("Memo1Haupt", "NXX T1 M16\r\nNXX (Programmdurchlauf 1)");
    d.Einstellungen.SetText("Memo1Fuss", "M30");
    d.Erzeuge();
    // The numbers run on in tens over header, main part and holes. "(Fuss Beginn)" is added by
    // Erzeuge and built from EditBBegin and EditBEnde, while "M30" has no "NXX " in its template
    // and therefore no number.
    EXPECT_EQ(d.ProgrammZeilen, (Zeilen{"N10 (Kopf)", "N20 T1 M16", "N30 G0 X1.000 Y2.000", "N40 G0 X3.000 Y2.000",
                                        "N50 G0 X5.000 Y0.000", "N60 (Fuss Beginn)", "M30"}));
    EXPECT_TRUE(d.ProgrammGeaendert);
    EXPECT_TRUE(d.NCPNeuErstellt);
    // Without a variant the extension is the first of the program's NC filter.
    EXPECT_EQ(d.ProgrammDatei, (daten.path() / "Pbeispiel.CNC").string());
    EXPECT_TRUE(r.Fehler.empty());
}

TEST_F(DrillDocument, StartBuildsThePictureOfItsHolesWithThePositioningLine)
{
    const auto datei = daten.write("beispiel.dxf", r12Zeichnung({{1, 2, 0.5}, {3, 2, 0.5}}, {{5, 0}}));
    TBohrDokument d(r);
    ASSERT_EQ(d.Lade(datei), TLadeErgebnis::Geladen);
    setzeBefehleAufEntwurf(d);
    // With a positioning command set, the holes are written as "G1 X... Y..." instead of "G0 X...
    // Y...", and the picture must still recognise them as holes.
    d.Einstellungen.SetText("EditBPos", "G1");
    d.Einstellungen.SetText("Memo1KopfAktuell", "NXX (Kopf)");
    d.Einstellungen.SetText("Memo1Haupt", "NXX T1 M16\r\nNXX G1 X Y\r\nNXX (Programmdurchlauf 1)");
    d.Einstellungen.SetText("Memo1Fuss", "M30");
    // Replaces the 1 mm that the load took from the circles, so the picture can show which of the
    // two diameters it uses.
    d.SetzeDurchmesserAktuell(0.8L);
    d.Erzeuge();
    // Counted in tens from N10, 130 is the thirteenth numbered line. A change that adds or drops a
    // line before the first hole makes this search fail, and the whole program is then printed.
    ASSERT_NE(std::find(d.ProgrammZeilen.begin(), d.ProgrammZeilen.end(), "N130 G1 X1.000 Y2.000"), d.ProgrammZeilen.end())
        << ::testing::PrintToString(d.ProgrammZeilen);
    std::vector<std::array<double, 3>> bild;
    // In a circle entity P1 is the centre and P2.X the radius.
    for (const auto& e : d.ProgrammBild->Elemente)
        bild.push_back({static_cast<double>(e->P1.X), static_cast<double>(e->P1.Y), static_cast<double>(e->P2.X)});
    // The radius is 0.8 / 2 = 0.4 for the circles and for the point alike. A picture copied from
    // the drawing would show 0.5 for the circles.
    EXPECT_EQ(bild, (std::vector<std::array<double, 3>>{{1, 2, 0.4}, {3, 2, 0.4}, {5, 0, 0.4}}));
    EXPECT_TRUE(r.Fehler.empty());
}

TEST_F(DrillDocument, TargetNameSizeQuestionAndModifiedProgram)
{
    // The prefix and the extension make the target name: TEIL.DXF gives PTEIL.CNC in the folder of
    // the drawing. The information file takes neither and is called TEIL-Info.TXT.
    schreibeVariante("Bohren", "EditBVorsatz=P\r\nEditBExt=CNC\r\n");
    const auto teil = daten.write("TEIL.DXF", r12Zeichnung({{1, 2, 0.5}}, {}));
    TBohrDokument d(r);
    d.WaehleVariante("Bohren");
    ASSERT_EQ(d.Lade(teil), TLadeErgebnis::Geladen);
    EXPECT_EQ(d.Art, TGeladeneArt::Zeichnung);
    EXPECT_EQ(d.ProgrammDatei, (daten.path() / "PTEIL.CNC").string());
    EXPECT_EQ(d.DXFDatei, (daten.path() / "TEIL-Info.TXT").string());
    d.SetzeNCEndung("NC");
    EXPECT_EQ(d.ProgrammDatei, (daten.path() / "PTEIL.NC").string());
    // Puts the extension back, because the question about the modified program further down names
    // PTEIL.CNC.
    d.SetzeNCEndung("CNC");

    // 10 MB plus 1023 KB loads without a question; 11 MB asks, and "Abbrechen" leaves it empty.
    const auto fast = daten.write("fast.txt", "");
    // resize_file sets the size without writing megabytes of content. The size counts in whole
    // megabytes: 10 MB and 1023 KB is still 10, and one more KB would make it 11.
    fs::resize_file(fast, 10u * 1024 * 1024 + 1023u * 1024);
    EXPECT_EQ(d.Lade(fast), TLadeErgebnis::Geladen);
    EXPECT_EQ(d.Art, TGeladeneArt::Sonstige);
    EXPECT_TRUE(r.Texte.empty());
    const auto gross = daten.write("gross.txt", "");
    fs::resize_file(gross, 11u * 1024 * 1024);
    r.Antworten = {1};
    // Cancelling the size question ends in Leer, not Abgebrochen: the document loaded before is
    // already gone, which the Art of Keine confirms.
    EXPECT_EQ(d.Lade(gross), TLadeErgebnis::Leer);
    ASSERT_EQ(r.Texte.size(), 1u);
    EXPECT_EQ(r.Texte[0], "Datei in Konverter Laden:\r\rDie Datei gross.txt ist 11 MB gro\xDF.\r\rDas anzeigen kann "
                          "deshalb etwas l\xE4nger dauern!");
    EXPECT_EQ(r.Knoepfe[0], (Zeilen{"Laden", "Abbrechen"}));
    EXPECT_EQ(d.Art, TGeladeneArt::Keine);

    // A modified program asks; "Abbrechen" keeps program, drawing and settings.
    ASSERT_EQ(d.Lade(teil), TLadeErgebnis::Geladen);
    // Only a modified program triggers the question, so one has to be created first. The load has
    // reset the templates, hence they are set again here.
    d.Einstellungen.SetText("Memo1Haupt", "T1 M16\r\n(Programmdurchlauf 1)");
    d.Einstellungen.SetText("Memo1Fuss", "M30");
    d.Erzeuge();
    const Zeilen programm = d.ProgrammZeilen;
    const TBohrEinstellungen einstellungen = d.Einstellungen;
    // Kept only to compare addresses: a cancelled load must leave the same drawing object in
    // place, not an equal one read anew.
    const drawing::TDxf* zeichnung = d.Zeichnung.get();
    r.Texte.clear();
    r.Antworten = {1};
    // fast.txt is below the size limit, so the single question recorded here can only be the one
    // about the modified program. It comes before anything is discarded, which is why cancelling
    // gives Abgebrochen and leaves the document whole.
    EXPECT_EQ(d.Lade(fast), TLadeErgebnis::Abgebrochen);
    ASSERT_EQ(r.Texte.size(), 1u);
    EXPECT_EQ(r.Texte[0], "Datei in Konverter Laden: \r\rDie Datei \"" + (daten.path() / "PTEIL.CNC").string() +
                              "\" wurde ver\xE4ndert!\r\rWenn Sie jetzt nicht abbrechen, gehen diese \xC4nderungen "
                              "verloren!");
    EXPECT_EQ(d.ProgrammZeilen, programm);
    EXPECT_EQ(d.Einstellungen, einstellungen);
    EXPECT_EQ(d.Zeichnung.get(), zeichnung);
    EXPECT_EQ(d.GeladeneDatei, teil.string());
    EXPECT_TRUE(d.ProgrammGeaendert);
    // "Laden" goes on.
    r.Antworten = {0};
    EXPECT_EQ(d.Lade(fast), TLadeErgebnis::Geladen);
    // Once the loss is accepted, the old program is dropped although the new file is no program
    // itself.
    EXPECT_TRUE(d.ProgrammZeilen.empty());

    // Without an extension in the variant the target has none.
    d.Einstellungen.SetText("EditBExt", "");
    // The change has to be written into the variant, since the next load reads the settings from
    // there again and would bring back CNC.
    d.SichereVariante("Bohren");
    ASSERT_EQ(d.Lade(teil), TLadeErgebnis::Geladen);
    EXPECT_EQ(d.ProgrammDatei, (daten.path() / "PTEIL").string());
}

TEST_F(DrillDocument, ProgramOfAnotherVariantAndOtherFiles)
{
    schreibeVariante("Bohren", "EditBExt=CNC\r\n");
    // The value 4 is a marker: it shows below that the settings of this variant were really read
    // and not just its name taken over.
    schreibeVariante("Fraesen", "EditBExt=NC\r\nSpinEditProgD=4\r\n");
    TBohrDokument d(r);
    d.WaehleVariante("Bohren");
    const auto nc = daten.write("TEIL.NC", "N10 G0 X1 Y2\r\nM30\r\n");
    // The chosen variant writes CNC files, but the loaded file ends in NC. The load therefore
    // changes to the variant with that extension and treats the file as its program.
    ASSERT_EQ(d.Lade(nc), TLadeErgebnis::Geladen);
    EXPECT_EQ(d.Variante, "Fraesen");
    EXPECT_EQ(d.Art, TGeladeneArt::Programm);
    EXPECT_EQ(d.ProgrammZeilen, (Zeilen{"N10 G0 X1 Y2", "M30"}));
    EXPECT_EQ(d.Einstellungen.GetInteger("SpinEditProgD"), 4);
    // A name without an extension belongs to no variant and is no drawing, so its content is only
    // shown as text.
    const auto ohne = daten.write("LIESMICH", "Text");
    ASSERT_EQ(d.Lade(ohne), TLadeErgebnis::Geladen);
    EXPECT_EQ(d.Art, TGeladeneArt::Sonstige);
    EXPECT_EQ(d.DXFZeilen, Zeilen{"Text"});
}

TEST_F(DrillDocument, ConcentricCirclesGiveDiameterAndZeroPoint)
{
    // Radii 5 and 3 share the centre (20, 30), and two circles of radius 0.5 lie elsewhere. The
    // smallest circles give the drill, 2 * 0.5 = 1 mm, and the shared centre gives the zero point.
    const auto datei =
        daten.write("ring.dxf", r12Zeichnung({{20, 30, 5}, {20, 30, 3}, {1, 1, 0.5}, {40, 1, 0.5}}, {}));
    TBohrDokument d(r);
    ASSERT_EQ(d.Lade(datei), TLadeErgebnis::Geladen);
    EXPECT_EQ(d.Einstellungen.GetReal("ZEditDurchmesserAktuell"), 1);
    // The inner of the two concentric circles measures 2 * 3 = 6 mm, as the information text says
    // further down; the setting is 1 above that.
    EXPECT_EQ(d.Einstellungen.GetReal("ZEditNPK"), 7);
    EXPECT_EQ(d.Einstellungen.GetReal("ZEditOffsetX"), 20);
    EXPECT_EQ(d.Einstellungen.GetReal("ZEditOffsetY"), 30);
    const Zeilen& info = d.DXFZeilen;
    // The literal is split after \xFC because a hex escape takes every hex digit that follows, and
    // the "b" and "e" of "ber" are hex digits.
    EXPECT_EQ(info.at(0), "Informationen \xFC" "ber die Datei:");
    // Compares whole lines, so the column widths count as well: a number padded by one blank more
    // or less is not found.
    const auto hat = [&](const std::string& z) { return std::find(info.begin(), info.end(), z) != info.end(); };
    EXPECT_TRUE(hat("  Kreise:     2  mit   \xD8=   1.00 mm   Z=  0.00 mm"));
    EXPECT_TRUE(hat("Bohrdurchmesser:   \xD8=    1.00 mm"));
    EXPECT_TRUE(hat("Mittelpunkt Kreis: \xD8=    6.00 mm"));
    EXPECT_TRUE(hat("Mittelpunkt Offset X:   20.00 mm"));
    EXPECT_TRUE(hat("Mittelpunkt Offset Y:   30.00 mm"));

    // One circle size only: the diameter, no zero point.
    const auto eine = daten.write("eine.dxf", r12Zeichnung({{5, 5, 1.5}, {9, 5, 1.5}}, {}));
    // The same document is used again, so the zero offset below also shows that the 20 of the ring
    // drawing does not survive a load.
    ASSERT_EQ(d.Lade(eine), TLadeErgebnis::Geladen);
    EXPECT_EQ(d.Einstellungen.GetReal("ZEditDurchmesserAktuell"), 3);
    EXPECT_EQ(d.Einstellungen.GetReal("ZEditOffsetX"), 0);
}

TEST_F(DrillDocument, TemplatesHeaderAndSaves)
{
    daten.write("VORLAGEN-Ersatz", "");
    std::ofstream(vorlagen / KopfVorlageDatei, std::ios::binary)
        << "%\r\n(Programmnummer: alt)\r\n(Bohrdurchmesser: 5 mm)\r\n";
    std::ofstream(vorlagen / HauptVorlageDatei, std::ios::binary) << "T1 M16\r\n";
    // %PFAD4% is replaced by the template folder, as the path from VorlagenDatei shows. The
    // variant names no foot template, which the checks on TVorlage::Fuss depend on.
    schreibeVariante("Bohren", "EditKopf=%PFAD4%Kopf-Vorlage.TXT\r\nEditHaupt=%PFAD4%Haupt-Vorlage.TXT\r\n"
                               "EditBVorsatz=P\r\nEditBEnde=)\r\nEditBExt=CNC\r\n");
    const auto teil = daten.write("teil.dxf", r12Zeichnung({{1, 2, 0.5}}, {}));
    TBohrDokument d(r);
    d.WaehleVariante("Bohren");
    ASSERT_EQ(d.Lade(teil), TLadeErgebnis::Geladen);
    // Memo1Kopf keeps the template as it was read, old values included, and Memo1KopfAktuell is
    // the copy with the values filled in. Refilling from the untouched template works any number
    // of times.
    EXPECT_EQ(d.Einstellungen.GetText("Memo1Kopf"), "%\r\n(Programmnummer: alt)\r\n(Bohrdurchmesser: 5 mm)");
    // The values after the two known captions are replaced and closed with EditBEnde. The program
    // number is in capitals, though the target file keeps the spelling of the drawing and is
    // called Pteil.CNC.
    EXPECT_EQ(d.Einstellungen.GetText("Memo1KopfAktuell"),
              "%\r\n(Programmnummer: PTEIL)\r\n(Bohrdurchmesser: 1.00 mm)");
    // Changing the diameter has to fill the header again at once, otherwise the program would name
    // the old drill.
    d.SetzeDurchmesserAktuell(3);
    EXPECT_EQ(TextZeilen(d.Einstellungen.GetText("Memo1KopfAktuell")).at(2), "(Bohrdurchmesser: 3.00 mm)");
    EXPECT_EQ(d.VorlagenDatei(TVorlage::Kopf), (vorlagen / KopfVorlageDatei).string());
    EXPECT_EQ(d.VorlagenDatei(TVorlage::Fuss), KeineDatei);

    // A template load button: the file becomes the template and the header is filled again.
    const auto kopf2 = daten.write("Kopf2.TXT", "(Kopf 2)\r\n(Programmnummer:)\r\n");
    d.LadeVorlage(TVorlage::Kopf, kopf2);
    EXPECT_EQ(d.Einstellungen.GetText("EditKopf"), kopf2.string());
    // An empty "(Programmnummer:)" is filled just like one with an old value. The new template has
    // no diameter line, and none is added.
    EXPECT_EQ(d.Einstellungen.GetText("Memo1KopfAktuell"), "(Kopf 2)\r\n(Programmnummer: PTEIL)");
    EXPECT_THROW(d.LadeVorlage(TVorlage::Fuss, daten.path() / "fehlt.TXT"), std::runtime_error);

    // The drawing information is saved to its own file.
    ASSERT_TRUE(d.SpeichereDXFText());
    // Compared line by line, so the check does not depend on how the last line ends.
    EXPECT_EQ(TextZeilen(testing::readBytes(daten.path() / "teil-Info.TXT")), d.DXFZeilen);

    // A template saved under a new name becomes the template's path of the variant.
    d.Einstellungen.SetText("Memo1Haupt", "T2 M16\r\n(Programmdurchlauf 1)");
    const auto neu = daten.path() / "Haupt-Neu.TXT";
    d.SpeichereVorlageAls(TVorlage::Haupt, neu);
    // The memo text has no line break at its end, the saved file has one.
    EXPECT_EQ(testing::readBytes(neu), "T2 M16\r\n(Programmdurchlauf 1)\r\n");
    EXPECT_EQ(d.Einstellungen.GetText("EditHaupt"), neu.string());
    // No foot template is known, so there is no path to save to. That is reported as false and not
    // as an exception.
    EXPECT_FALSE(d.SpeichereVorlage(TVorlage::Fuss));

    // A new program asks before it overwrites an existing target, once.
    d.Erzeuge();
    // The target does not exist yet, so this save needs no answer, and the list of questions stays
    // empty.
    ASSERT_TRUE(d.SpeichereProgramm());
    const fs::path ziel = d.ProgrammDatei;
    EXPECT_EQ(ziel, daten.path() / "Pteil.CNC");
    EXPECT_TRUE(r.Texte.empty());
    // Creating the program again marks it as new, and by now the target exists: both together
    // bring up the question.
    d.Erzeuge();
    r.Antworten = {1};
    EXPECT_FALSE(d.SpeichereProgramm());
    EXPECT_EQ(r.Texte.back(), "Datei sichern:\r\rDie Datei \"" + ziel.string() + "\" existiert bereits!");
    // A refused save must leave the mark set, or the next attempt would overwrite the file without
    // asking.
    EXPECT_TRUE(d.NCPNeuErstellt);
    r.Antworten = {0};
    EXPECT_TRUE(d.SpeichereProgramm());
    EXPECT_TRUE(d.SpeichereProgramm()) << "no second question";
    // One question was refused and one accepted. The save after that asks nothing, because a
    // successful save ends the state of being new.
    EXPECT_EQ(r.Texte.size(), 2u);
    EXPECT_EQ(TextZeilen(testing::readBytes(ziel)), d.ProgrammZeilen);

    // A read-only target is refused and stays as it was.
    const std::string vorher = testing::readBytes(ziel);
    // Takes the write permission from owner, group and others, so that no class of user keeps it.
    fs::permissions(ziel, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    d.SetzeProgrammText({"M30"});
    EXPECT_THROW(d.SpeichereProgramm(), std::system_error);
    EXPECT_EQ(testing::readBytes(ziel), vorher);
    // After a failed save the program still counts as modified, so a later load will warn about
    // losing it.
    EXPECT_TRUE(d.ProgrammGeaendert);
}

// A small reader of drilling programs: the hole lines ("G0 X... Y...") between the header and
// the foot comment, as (X, Y) in 1/1000 mm.
struct GelesenesProgramm {
    // Whole thousandths can be compared exactly, which decimal fractions in a double could not.
    std::vector<std::pair<long, long>> Bohrungen;
    // Both flags are set again at each hole line, so in the end they describe the last hole:
    // whether the header came before it and whether no foot had come yet. Without a hole both stay
    // false.
    bool KopfVorBohrungen = false;
    bool FussNachBohrungen = false;
};

long leseTausendstel(const std::string& Text)
{
    const auto punkt = Text.find('.');
    EXPECT_NE(punkt, std::string::npos) << Text;
    // The sign is taken apart from the number, because the whole part of "-0.300" is 0 and would
    // lose it. "-19.700" gives -(19 * 1000 + 700) = -19700.
    const bool negativ = Text[0] == '-';
    const long ganz = std::stol(Text.substr(negativ ? 1 : 0, punkt - (negativ ? 1 : 0)));
    const long teil = std::stol(Text.substr(punkt + 1));
    // Exactly three decimals are required: the digits after the point are taken as thousandths, so
    // "0.5" would count as 5 instead of 500.
    EXPECT_EQ(Text.size() - punkt - 1, 3u) << Text;
    return (negativ ? -1 : 1) * (ganz * 1000 + teil);
}

GelesenesProgramm leseProgramm(const std::string& Bytes)
{
    GelesenesProgramm p;
    bool kopf = false, fuss = false;
    for (const auto& z : TextZeilen(Bytes)) {
        if (z.find("(KOPF)") != std::string::npos)
            kopf = true;
        if (z.find("(Fuss Beginn)") != std::string::npos)
            fuss = true;
        // The blank in front means that a step number precedes the command. In "N30 G0 X-15.000
        // Y0.000" the match is at 3 and " Y" at 15, so X is the 7 characters from 8 on and Y
        // starts at 17.
        const auto g = z.find(" G0 X");
        if (g == std::string::npos)
            continue;
        const auto y = z.find(" Y", g);
        p.Bohrungen.emplace_back(leseTausendstel(z.substr(g + 5, y - g - 5)), leseTausendstel(z.substr(y + 2)));
        p.KopfVorBohrungen = kopf;
        p.FussNachBohrungen = !fuss;
    }
    return p;
}

TEST_F(DrillDocument, DefaultTemplatePaths)
{
    std::ofstream(vorlagen / HauptVorlageDatei, std::ios::binary) << "T1\r\n";
    // The file name constant is in code page 1252 and contains a letter outside ASCII, so it is
    // converted before it becomes a path.
    std::ofstream(vorlagen / platform::cp1252ZuUtf8(FussVorlageDatei), std::ios::binary) << "M30\r\n";
    TBohrDokument d(r);
    d.SetzeStandardVorlagenPfade();
    // No header template was created, and a default path is entered only for a template that
    // exists.
    EXPECT_EQ(d.Einstellungen.GetText("EditKopf"), "");
    EXPECT_EQ(fs::path(d.Einstellungen.GetText("EditHaupt")), vorlagen / HauptVorlageDatei);
    // Settings hold text in code page 1252. The folder is therefore converted back, while the file
    // name constant already has that form; joining with "" adds the separator at the end.
    EXPECT_EQ(d.Einstellungen.GetText("EditFuss"), platform::utf8ZuCp1252((vorlagen / "").string()) + FussVorlageDatei);
    d.LadeMemoTexte("");
    EXPECT_EQ(d.Einstellungen.GetText("Memo1Fuss"), "M30");
    EXPECT_EQ(d.Einstellungen.GetText("Memo1Kopf"), "");
}

TEST_F(DrillDocument, EndToEndWithADrawingOfAFreeCadProgram)
{
    // "%" carries no "NXX " and must stay the bare first line, so the numbering starts with N10 on
    // the second line.
    std::ofstream(vorlagen / KopfVorlageDatei, std::ios::binary) << "%\r\nNXX (KOPF)\r\nNXX (Programmnummer: alt)\r\n";
    std::ofstream(vorlagen / HauptVorlageDatei, std::ios::binary)
        << "NXX T1 M16\r\nNXX (Programmdurchlauf 1)\r\n";
    std::ofstream(vorlagen / platform::cp1252ZuUtf8(FussVorlageDatei), std::ios::binary) << "NXX M30\r\n";
    schreibeVariante("Bohrplatte", "CheckBoxDRILLSort=1\r\nCheckBoxDRILLSortYV=1\r\nEditBExt=CNC\r\n"
                                   "EditBVorsatz=P\r\nEditBBegin=LEHRNXX (LEHR\r\nEditBEnde=)\r\nEditBSchrittD=LEHRNXX LEHR\r\n"
                                   "EditKopf=%PFAD4%Kopf-Vorlage.TXT\r\nEditHaupt=%PFAD4%Haupt-Vorlage.TXT\r\n"
                                   "EditFuss=%PFAD4%Fu\xDF-Vorlage.TXT\r\n");
    const auto datei = daten.path() / "BOHRPLATTE.DXF";
    // The program is written beside its drawing, so the fixture is copied first and its own folder
    // stays untouched.
    fs::copy_file(testing::fixturePath("drill/BOHRPLATTE.DXF"), datei);

    TBohrDokument d(r);
    d.WaehleVariante("Bohrplatte");
    ASSERT_EQ(d.Lade(datei), TLadeErgebnis::Geladen);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(r.Fehler.empty()) << r.Fehler.front();
    // The smallest circles (0.8) set the drill; the largest circle the zero point.
    EXPECT_NEAR(static_cast<double>(d.Einstellungen.GetReal("ZEditDurchmesserAktuell")), 0.8, 1e-12);
    EXPECT_EQ(d.Einstellungen.GetReal("ZEditOffsetX"), 70);
    EXPECT_EQ(d.Einstellungen.GetReal("ZEditOffsetY"), 40);
    // The user drills with 1 mm.
    d.SetzeDurchmesserAktuell(1);
    d.Erzeuge();
    ASSERT_TRUE(d.SpeichereProgramm());
    EXPECT_EQ(d.ProgrammDatei, (daten.path() / "PBOHRPLATTE.CNC").string());

    const GelesenesProgramm p = leseProgramm(testing::readBytes(d.ProgrammDatei));
    EXPECT_TRUE(p.KopfVorBohrungen);
    EXPECT_TRUE(p.FussNachBohrungen);
    // Every hole of at most 1.2 mm once (the two half arcs as one), relative to the zero point
    // (70, 40), in rows from the top down, meandering: the large circles are left out.
    const std::vector<std::pair<long, long>> erwartet = {
        {-15000, 0},                                       // row 1: (55, 40)
        {-45000, -5000}, {-55000, -5000},                  // row 2 right to left: (25, 35), (15, 35)
        {-30000, -10000},                                  // row 3: the half arcs at (40, 30)
        {-40000, -20000}, {-50000, -19700}, {-60000, -20000}, // row 4 right to left, 20.3 within 0.6 of 20
        {-60000, -30000}, {-50000, -30000}, {-40000, -30000}, {-25000, -30000}, // row 5
    };
    // The order is compared too. Each value is the drawing's position minus the zero point: (55,
    // 40) gives (-15, 0), and (20, 20.3) gives (-50, -19.7), keeping its own Y although it is
    // sorted into the row of 20.
    EXPECT_EQ(p.Bohrungen, erwartet);
    const auto zeilen = TextZeilen(testing::readBytes(d.ProgrammDatei));
    EXPECT_EQ(zeilen.at(0), "%");
    EXPECT_EQ(zeilen.at(1), "N10 (KOPF)");
    EXPECT_EQ(zeilen.at(2), "N20 (Programmnummer: PBOHRPLATTE)");
    // "%" is the one line without a number, so a program of 20 lines ends in N190.
    EXPECT_EQ(zeilen.back(), "N" + std::to_string(10 * (zeilen.size() - 1)) + " M30");

    // The program picture holds exactly the chosen holes, drawn with the drill's radius, both
    // right after "Start" and when the saved program is loaded again.
    const auto bildBohrungen = [](const drawing::TDxf& Bild) {
        std::vector<std::pair<long, long>> b;
        for (const auto& e : Bild.Elemente) {
            EXPECT_EQ(e->Art, drawing::entity_art::Kreis);
            EXPECT_NEAR(static_cast<double>(e->P2.X), 0.5, 1e-12);
            // lround is needed because a product such as -19.7 * 1000 may fall just short of the
            // whole number, and a plain cast would then cut it to -19699.
            b.emplace_back(std::lround(static_cast<double>(e->P1.X) * 1000), std::lround(static_cast<double>(e->P1.Y) * 1000));
        }
        return b;
    };
    EXPECT_EQ(bildBohrungen(*d.ProgrammBild), erwartet);
    const std::string programmDatei = d.ProgrammDatei;
    // A fresh document knows nothing of the drawing, so its picture can come only from the text of
    // the saved program.
    TBohrDokument geladen(r);
    geladen.WaehleVariante("Bohrplatte");
    ASSERT_EQ(geladen.Lade(programmDatei), TLadeErgebnis::Geladen);
    ASSERT_EQ(geladen.Art, TGeladeneArt::Programm);
    EXPECT_EQ(bildBohrungen(*geladen.ProgrammBild), erwartet);
}

} // namespace
} // namespace veltocam::drill

namespace veltocam::drill {
namespace {

TEST_F(DrillDocument, LabelsReadBackFromTheDrawingsProgramAndReplaced)
{
    schreibeVariante("Bohren", "EditBVorsatz=P\r\nEditBExt=CNC\r\n");
    const auto teil = daten.write("TEIL.DXF", r12Zeichnung({{1, 2, 0.5}}, {}));
    // Lies next to the drawing under the name of its target. Each label is a numbered comment
    // followed by its parameters, and both labels stand between one pair of begin and end
    // comments.
    daten.write("PTEIL.CNC", "; (Beschriftung Beginn)\r\n; (Beschriftung Nr. 1)\r\n; (Parameter1:A)\r\n"
                             "; (Parameter2:4.00 #BV:0 #ZA:0 #QA:1 #LD:3)\r\n; (Parameter3:Tamo-SingleLineSmall)\r\n"
                             "; (Parameter4:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00)\r\n; (Parameter5:100 #V2:200 #RO:0 #BI:0 #XX:)\r\n"
                             "; (Beschriftung Nr. 2)\r\n; (Parameter1:B)\r\n; (Parameter2:5.00 #BV:0 #ZA:0 #QA:1 #LD:3)\r\n"
                             "; (Parameter3:Arial)\r\n; (Parameter4:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00)\r\n"
                             "; (Parameter5:100 #V2:200 #RO:0 #BI:0 #XX:)\r\n; (Beschriftung Ende)\r\nM30\r\n");
    TBohrDokument d(r);
    d.WaehleVariante("Bohren");
    d.Einstellungen.SetText("EditBBegin", "; (");
    d.Einstellungen.SetText("EditBEnde", ")");
    ASSERT_EQ(d.Lade(teil), TLadeErgebnis::Geladen);
    // The reset read the comment texts of the variant again: "; " and "".
    d.Einstellungen.SetText("EditBBegin", "; (");
    d.Einstellungen.SetText("EditBEnde", ")");
    // The comments in the file start with "; (", so the begin text must match this exactly before
    // the search, bracket included.
    ASSERT_TRUE(d.SucheBeschriftungInCNCDatei(daten.path() / "PTEIL.CNC"));
    ASSERT_EQ(d.Beschriftungen.size(), 2u);
    EXPECT_EQ(d.Beschriftungen[1].Text, "B");
    // The caption "Parameter2:" is removed on reading, so the joined parameter text starts
    // directly with the height.
    EXPECT_EQ(d.Beschriftungen[1].Parameter.rfind("5.00 #BV:", 0), 0u);
    EXPECT_FALSE(d.SucheBeschriftungInCNCDatei(daten.path() / "FEHLT.CNC"));
    // When the file is missing, the labels found before are kept.
    EXPECT_EQ(d.Beschriftungen.size(), 2u);
}

TEST_F(DrillDocument, StartMillsTheLabelsAfterTheHolesAndBeforeTheFoot)
{
    const auto teil = daten.write("TEIL.DXF", r12Zeichnung({{1, 2, 0.5}, {5, 2, 0.5}}, {}));
    TBohrDokument d(r);
    ASSERT_EQ(d.Lade(teil), TLadeErgebnis::Geladen);
    d.Einstellungen.SetText("EditBBegin", "; (");
    d.Einstellungen.SetText("EditBEnde", ")");
    d.Einstellungen.SetText("Memo1Haupt", "T1 M16\r\n(Programmdurchlauf 1)");
    d.Einstellungen.SetText("Memo1Fuss", "M30");
    TBohrBeschriftungsWerte w;
    w.Links = 10;
    w.Oben = 20;
    d.Beschriftungen = {{"AB", BeschriftungsParameterText(w)}, {"C", BeschriftungsParameterText(w)}};
    d.Erzeuge();
    const auto& z = d.ProgrammZeilen;
    // Gives the index of the first line containing the text, or z.size() if there is none. As fuss
    // is checked against the size and the other positions must be smaller, a missing line cannot
    // pass.
    const auto finde = [&z](const std::string& t) {
        return static_cast<std::size_t>(std::find_if(z.begin(), z.end(), [&t](const std::string& l) {
                                            return l.find(t) != std::string::npos;
                                        }) - z.begin());
    };
    const std::size_t letzteBohrung = finde("X5.000");
    const std::size_t beginn = finde("(Beschriftung Beginn)");
    const std::size_t ende = finde("(Beschriftung Ende)");
    const std::size_t fuss = finde("(Fuss Beginn)");
    ASSERT_LT(letzteBohrung, z.size());
    EXPECT_LT(letzteBohrung, beginn);
    EXPECT_LT(beginn, ende);
    EXPECT_LT(ende, fuss);
    ASSERT_LT(fuss, z.size());
    // The block between holes and foot reads back as exactly the two labels.
    std::vector<TBohrBeschriftung> gelesen;
    // The whole program is handed over, not just the block: the reader has to find the begin and
    // end comments itself.
    ASSERT_TRUE(LeseBeschriftungsBlock(z, d.Einstellungen, gelesen));
    ASSERT_EQ(gelesen.size(), 2u);
    EXPECT_EQ(gelesen[0].Text, "AB");
    EXPECT_EQ(gelesen[1].Text, "C");
    EXPECT_EQ(gelesen[1].Parameter, d.Beschriftungen[1].Parameter);
}

TEST_F(DrillDocument, LoadedProgramBecomesThePictureWithItsLabels)
{
    schreibeVariante("Bohren", "EditBExt=CNC\r\n");
    // After the reset of a load the comments begin with "; " and end with nothing, no step text.
    const auto datei = daten.write("TEIL.CNC", "; Bohrdurchmesser: 3.00 mm\r\nG0 X1.000 Y2.000\r\n"
                                               "; Beschriftung Beginn\r\n; Beschriftung Nr. 1\r\n; Parameter1:A\r\n"
                                               "; Parameter2:4.00 #BV:0 #ZA:0 #QA:1 #LD:3\r\n; Parameter3:Arial\r\n"
                                               "; Parameter4:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00\r\n"
                                               "; Parameter5:100 #V2:200 #RO:0 #BI:0 #XX:\r\n"
                                               "G0 X10.000 Y10.000\r\nG1 X11.000 Y10.000\r\nG0 Z1.000\r\n"
                                               "; Beschriftung Nr. 2\r\n; Parameter1:B\r\n"
                                               "; Parameter2:5.00 #BV:0 #ZA:0 #QA:1 #LD:3\r\n; Parameter3:Arial\r\n"
                                               "; Parameter4:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00\r\n"
                                               "; Parameter5:100 #V2:200 #RO:0 #BI:0 #XX:\r\n"
                                               "; Beschriftung Ende\r\nG0 X3000 Y4000\r\nM30\r\n");
    // The text above mixes the cases on purpose: a hole before the label block, moves inside it
    // that are strokes and not holes, a second label without strokes, and a hole after the end
    // comment.
    TBohrDokument d(r);
    d.WaehleVariante("Bohren");
    ASSERT_EQ(d.Lade(datei), TLadeErgebnis::Geladen);
    ASSERT_EQ(d.Art, TGeladeneArt::Programm);
    ASSERT_EQ(d.Beschriftungen.size(), 2u);
    EXPECT_EQ(d.Beschriftungen[0].Text, "A");
    EXPECT_EQ(d.Beschriftungen[1].Text, "B");
    const auto& el = d.ProgrammBild->Elemente;
    // One circle, one stroke, one circle: the "G0 X10.000 Y10.000" inside the block only leads to
    // the start of the stroke and must not count as a hole.
    ASSERT_EQ(el.size(), 3u);
    EXPECT_EQ(el[0]->Art, drawing::entity_art::Kreis);
    EXPECT_EQ(el[0]->P1.X, 1);
    // The diameter comes from the comment in the program's first line: 3.00 / 2 = 1.5.
    EXPECT_EQ(el[0]->P2.X, 1.5L);
    EXPECT_EQ(el[1]->Art, drawing::entity_art::Linie);
    // The line width is the #LD value of the label in tenths: 3 gives 0.3 mm.
    EXPECT_NEAR(static_cast<double>(el[1]->LinienBreite), 0.3, 1e-12);
    // Coordinates without a decimal point are thousandths, so X3000 Y4000 is the hole at (3, 4).
    EXPECT_EQ(el[2]->P1.X, 3);
    EXPECT_EQ(el[2]->P1.Y, 4);

    // The next load empties the picture.
    ASSERT_EQ(d.Lade(daten.write("NOTIZ.TXT", "Text\r\n")), TLadeErgebnis::Geladen);
    EXPECT_TRUE(d.ProgrammBild->Elemente.empty());
}

} // namespace
} // namespace veltocam::drill

/*
 * Drives the variant list against a temporary template folder, with a scripted window in place of
 * the dialogs. The fixture writes variant files and fills the list once; a case then chooses an
 * entry, calls a handler and checks what the window recorded and which files remain. Confirmations
 * are answered from a queue, which has to be filled before the handler that asks. The last case
 * needs no fixture, since it checks two free functions on plain strings.
 */
#include <gtest/gtest.h>

#include <deque>

#include "contour/project/variants.h"
#include "test_folders.h"

namespace veltocam::contour {
namespace {

using testing::TempFolder;

struct TTestVariantenFenster : IVariantenFenster {
    bool Admin = true;
    std::deque<bool> Antworten;
    std::optional<std::filesystem::path> Dialog;
    std::vector<std::string> Fragen, Gelesen, Gesichert;

    bool AdminRechteOK() override { return Admin; }
    bool Bestaetigung(const std::string& Text, const std::string&, const std::string&) override
    {
        Fragen.push_back(Text);
        // front() on an empty deque is undefined, so a case must queue an answer for each question
        // it expects.
        const bool a = Antworten.front();
        Antworten.pop_front();
        return a;
    }
    std::optional<std::filesystem::path> SpeichernDialog(const std::string&, const std::filesystem::path&) override
    {
        return Dialog;
    }
    // Keeps only the file name, so that expectations do not depend on the temporary folder.
    void LeseKonverterEinstelungen(const std::filesystem::path& D) override { Gelesen.push_back(D.filename().string()); }
    void SichereKonverterEinstelungen(const std::filesystem::path& D, const std::string& Name) override
    {
        // Path and name are joined so that one comparison checks both.
        Gesichert.push_back(D.string() + "|" + Name);
    }
};

struct TVariantenFall {
    TempFolder Vorlagen{"vorlagen"};
    TTestVariantenFenster F;
    TVariantenListe A;
    // Members are initialised in declaration order. V takes the folder path and references to F
    // and A, so it has to stay last.
    TVarianten V{Vorlagen.path(), F, A, "CNC"};

    TVariantenFall()
    {
        Vorlagen.write("STANDARD.CFK", "[Einstellungen-KonvFKontur]\r\nEditBExt=NC\r\n");
        // The lower-case name and extension check that neither the file filter nor the sorting
        // depends on case. X.CFK has no EditBExt entry, and Y.TXT must not be listed.
        Vorlagen.write("h.cfk", "[Einstellungen-KonvFKontur]\r\nEditBExt=H\r\n");
        Vorlagen.write("X.CFK", "[Einstellungen-KonvFKontur]\r\n");
        Vorlagen.write("Y.TXT", "");
        V.ComboBoxVarianteDropDown();
    }
};

TEST(Varianten, ListAndExtensionsOfAllVariants)
{
    TVariantenFall f;
    // Sorting by plain character codes would put "h" last, behind "X".
    EXPECT_EQ(f.A.Eintraege, (std::vector<std::string>{"h", "STANDARD", "X"}));
    // The order follows the list: H from h.cfk, NC from STANDARD.CFK. X.CFK names no extension,
    // and the third entry is the "CNC" given to the constructor.
    EXPECT_EQ(f.V.VariantenEndungenText, ".H;.NC;.CNC;");
    EXPECT_EQ(f.A.ItemIndex, -1);
    EXPECT_EQ(f.A.Tag, 0);
    // Choosing reads the variant file; a refill keeps the choice while its file exists.
    f.A.Waehle("STANDARD");
    f.V.ComboBoxVarianteChange();
    EXPECT_EQ(f.F.Gelesen, std::vector<std::string>{"STANDARD.CFK"});
    f.V.ComboBoxVarianteDropDown();
    EXPECT_EQ(f.A.Text(), "STANDARD");
    std::filesystem::remove(f.Vorlagen.path() / "STANDARD.CFK");
    f.V.ComboBoxVarianteDropDown();
    EXPECT_EQ(f.A.ItemIndex, -1);
    EXPECT_EQ(f.A.Eintraege.size(), 2u);
}

TEST(Varianten, SavingAndDeletingAskForAdministratorRights)
{
    TVariantenFall f;
    f.A.Waehle("X");
    f.F.Admin = false;
    // A file is offered here so that a cancelled dialog cannot be the reason why nothing is saved.
    f.F.Dialog = f.Vorlagen.path() / "NEU.CFK";
    f.V.VarianteSpeichern1Click();
    f.V.VarianteSpeichernUnterClick();
    f.V.VarianteLoeschen1Click();
    EXPECT_TRUE(f.F.Gesichert.empty());
    EXPECT_TRUE(f.F.Fragen.empty());
    EXPECT_TRUE(std::filesystem::exists(f.Vorlagen.path() / "X.CFK"));
}

TEST(Varianten, SaveAskFirstAndSaveAsGoesIntoTheTemplateFolder)
{
    TVariantenFall f;
    f.A.Waehle("X");
    // Each click takes one answer: the first save is declined, the second confirmed.
    f.F.Antworten = {false, true};
    f.V.VarianteSpeichern1Click();
    EXPECT_TRUE(f.F.Gesichert.empty());
    f.V.VarianteSpeichern1Click();
    EXPECT_EQ(f.F.Fragen[0], "Variante sichern: \r\rDie Variante X mit aktuellen Einstellungen/Daten sichern?");
    EXPECT_EQ(f.F.Gesichert, std::vector<std::string>{(f.Vorlagen.path() / "X.CFK").string() + "|X"});

    // An empty name saves as; a file chosen elsewhere is stored in the template folder.
    TempFolder anders("anders");
    // Both answers are used up by now, so saving under a new name has to work without a question.
    f.A.ItemIndex = -1;
    f.F.Gesichert.clear();
    f.F.Dialog = anders.path() / "Fraes2.cfk";
    f.V.VarianteSpeichern1Click();
    // Only the stem of the chosen file survives: Fraes2.cfk becomes Fraes2.CFK in the template
    // folder, with Fraes2 as the variant name.
    EXPECT_EQ(f.F.Gesichert, std::vector<std::string>{(f.Vorlagen.path() / "Fraes2.CFK").string() + "|Fraes2"});
}

TEST(Varianten, DeletingRemovesTheFileAndItsTemplatesButNotTheDirectionChangeOnes)
{
    TVariantenFall f;
    for (const char* v : {"X Kopf-Vorlage.TXT", "X Hauptteil-Vorlage.TXT", "X Fuß-Vorlage.TXT", "X VorRX-Vorlage.TXT"})
        f.Vorlagen.write(v, "v");
    f.A.Waehle("X");
    f.F.Antworten = {true};
    f.V.VarianteLoeschen1Click();
    // \xF6 is the single Windows-1252 byte for o umlaut, so the text is compared in that encoding,
    // not in UTF-8.
    EXPECT_EQ(f.F.Fragen[0], "Variante l\xF6schen: \r\rDie Variante X mit aktuellen Einstellungen/Daten l\xF6schen?");
    EXPECT_FALSE(std::filesystem::exists(f.Vorlagen.path() / "X.CFK"));
    EXPECT_FALSE(std::filesystem::exists(f.Vorlagen.path() / "X Kopf-Vorlage.TXT"));
    EXPECT_FALSE(std::filesystem::exists(f.Vorlagen.path() / "X Fuß-Vorlage.TXT"));
    EXPECT_TRUE(std::filesystem::exists(f.Vorlagen.path() / "X VorRX-Vorlage.TXT"));
    // The handler refills the list itself; no drop-down call is needed before the deleted entry is
    // gone.
    EXPECT_EQ(f.A.Eintraege, (std::vector<std::string>{"h", "STANDARD"}));
    EXPECT_EQ(f.A.ItemIndex, -1);
}

TEST(Varianten, ExtensionAndStorageFolderFields)
{
    // An empty extension strips the old one, but a NONAME file keeps its name unchanged.
    EXPECT_EQ(EditBExtExit("", "STD", "/w/PART.NC").NCDateiName, "/w/PART");
    EXPECT_EQ(EditBExtExit("", "STD", "/w/NONAME.NC").NCDateiName, "/w/NONAME.NC");
    // The dot in the folder w.x must not be mistaken for the start of the extension.
    const auto e = EditBExtExit("H", "STD", "/w.x/PART.NC");
    EXPECT_EQ(e.NCDateiName, "/w.x/PART.H");
    EXPECT_EQ(e.CNCFilter, "STD-Dateien (*.H)|*.H;");
    EXPECT_EQ(EditBExtExit("", "STD", "/w/P").CNCFilter, "STD-Dateien+ (*.)|*.;");
    // An empty folder stays empty; a separator alone would point to the root directory.
    EXPECT_EQ(SpeicherOrtMitTrenner(""), "");
    EXPECT_EQ(SpeicherOrtMitTrenner("/nc"), "/nc/");
}

} // namespace
} // namespace veltocam::contour

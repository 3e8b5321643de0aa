#include <gtest/gtest.h>

#include <deque>

#include "contour/project/save_commands.h"
#include "test_folders.h"

namespace veltocam::contour {
namespace {

// The window, scripted: dialog answers are queued, every save is recorded.
struct TTestSpeicherFenster : ISpeicherFenster {
    TSpeicherSeite Seite = TSpeicherSeite::Konvertierung;
    std::deque<std::optional<std::string>> DialogAntworten;
    std::vector<std::string> DialogFilter;
    std::deque<bool> Bestaetigungen;
    TDreiWegAntwort Antwort3 = TDreiWegAntwort::Ja;
    bool Selektionen = false;
    std::string DxfMemo = "/a/NONAME.TXT", NcpMemo = "/a/NONAME.NC";
    std::vector<std::string> Meldungen, Gesichert, Fragen;

    bool SeitenSichtbar() const override { return true; }
    TSpeicherSeite AktSeite() const override { return Seite; }
    std::optional<std::string> SpeichernDialog(const std::string& Filter, const std::string&) override
    {
        DialogFilter.push_back(Filter);
        auto a = DialogAntworten.front();
        DialogAntworten.pop_front();
        return a;
    }
    void Fehlermeldung(const std::string& Text) override { Meldungen.push_back(Text); }
    bool Bestaetigung(const std::string& Text, const std::string&, const std::string&) override
    {
        Fragen.push_back(Text);
        const bool a = Bestaetigungen.front();
        Bestaetigungen.pop_front();
        return a;
    }
    TDreiWegAntwort FrageJaNeinAbbrechen(const std::string& Text) override
    {
        Fragen.push_back(Text);
        return Antwort3;
    }
    std::string MemoDateiName(TSpeicherMemo M) const override { return M == TSpeicherMemo::DXF ? DxfMemo : NcpMemo; }
    void SetzeMemoDateiName(TSpeicherMemo M, const std::string& N) override
    {
        (M == TSpeicherMemo::DXF ? DxfMemo : NcpMemo) = N;
    }
    void MemoSichern(TSpeicherMemo M, const std::string& D, const std::string&) override
    {
        Gesichert.push_back((M == TSpeicherMemo::DXF ? "memo " : "nc ") + D);
    }
    void MemoUnveraendert(TSpeicherMemo) override {}
    void HurcoSichern(const std::string& D) override { Gesichert.push_back("hurco " + D); }
    bool ProjektSichern(const std::string& D) override
    {
        Gesichert.push_back("sel " + D);
        return true;
    }
    void DxfSichern(const std::string& D, bool CNC, bool Sel, bool Beschr) override
    {
        Gesichert.push_back("dxf " + D + (CNC ? " cnc" : "") + (Sel ? " sel" : "") + (Beschr ? " beschr" : ""));
    }
    bool SindSelektionenVorhanden() const override { return Selektionen; }
    std::string CNCDateiNameZuSEL(const std::string& S) const override { return S + ".cnc"; }
};

struct TSpeicherFall {
    TTestSpeicherFenster F;
    TSpeicherZustand Z;
    TSpeicherBefehle B{F, Z};
};

TEST(SpeicherBefehle, SaveAsOnTheCncPageAppendsTheVariantsExtension)
{
    struct Fall {
        const char* Ext;
        const char* Gewaehlt;
        const char* Datei;
    };
    const Fall faelle[] = {{"NC", "/w/teil", "/w/teil.NC"}, {".NC", "/w/teil", "/w/teil.NC"}, {"", "/w/teil", "/w/teil"},
                           {"NC", "/w/teil.H", "/w/teil.H"}, {"NC", "/w/a.b/teil", "/w/a.b/teil.NC"}};
    for (const auto& f : faelle) {
        TSpeicherFall s;
        s.F.Seite = TSpeicherSeite::CNC;
        s.Z.EditBExt = f.Ext;
        s.Z.GeladeneArt = 3;
        s.Z.UeberschreibenFragen = true;
        s.F.DialogAntworten.push_back(std::string(f.Gewaehlt));
        s.B.VorschauSichernAlsClick();
        EXPECT_EQ(s.F.Gesichert, std::vector<std::string>{std::string("nc ") + f.Datei}) << f.Ext << " " << f.Gewaehlt;
        EXPECT_EQ(s.F.NcpMemo, f.Datei);
        EXPECT_EQ(s.Z.AktDateiName, f.Datei);
        EXPECT_FALSE(s.Z.UeberschreibenFragen);
    }
}

TEST(SpeicherBefehle, NonameNamesAreRefusedOnEveryCommand)
{
    for (auto seite : {TSpeicherSeite::DXF, TSpeicherSeite::Konvertierung, TSpeicherSeite::CNC}) {
        for (int befehl = 0; befehl < 2; ++befehl) {
            TSpeicherFall s;
            s.F.Seite = seite;
            s.F.DialogAntworten.push_back(std::string("/w/NONAME.X"));
            befehl == 0 ? s.B.VorschauSichernAlsClick() : s.B.AlsDXFSichernClick();
            EXPECT_TRUE(s.F.Gesichert.empty());
            EXPECT_EQ(s.F.Meldungen,
                      std::vector<std::string>{"Im Dateinamen ist \"NONAME\" nicht erlaubt, das Sichern wurde abgebrochen!"});
        }
    }
    // "Sichern" of a document without file runs "Sichern als"; cancelled, nothing is saved.
    TSpeicherFall s;
    s.Z.SELDateiName = "/w/NONAME.SEL";
    s.F.DialogAntworten.push_back(std::nullopt);
    s.B.VorschauSichernClick();
    EXPECT_EQ(s.F.DialogFilter.size(), 1u);
    EXPECT_TRUE(s.F.Gesichert.empty());
}

TEST(SpeicherBefehle, SaveAsOnTheConversionPageWritesTheProjectWithTheSelExtension)
{
    TSpeicherFall s;
    s.Z.SELDateiName = "/w/NONAME.SEL";
    s.F.DialogAntworten.push_back(std::string("/w/job"));
    s.B.VorschauSichernAlsClick();
    EXPECT_EQ(s.F.Gesichert, std::vector<std::string>{"sel /w/job.SEL"});
    EXPECT_EQ(s.Z.SELDateiName, "/w/job.SEL");
    EXPECT_EQ(s.Z.AktDateiName, "/w/job.SEL");
    EXPECT_EQ(s.F.NcpMemo, "/w/job.SEL.cnc");
    EXPECT_EQ(SELEndung("SEL-Dateien (*.SEL)|*.SEL;"), ".SEL");
}

TEST(SpeicherBefehle, OverwriteQuestionOnTheCncPage)
{
    testing::TempFolder ordner("nc");
    const std::string datei = ordner.write("P1.NC", "alt").string();
    TSpeicherFall s;
    s.F.Seite = TSpeicherSeite::CNC;
    s.F.NcpMemo = datei;
    s.Z.UeberschreibenFragen = true;
    s.F.Bestaetigungen = {false, true};
    s.B.VorschauSichernClick();
    EXPECT_TRUE(s.F.Gesichert.empty());
    EXPECT_TRUE(s.Z.UeberschreibenFragen);
    s.B.VorschauSichernClick();
    s.B.VorschauSichernClick();
    EXPECT_EQ(s.F.Fragen.size(), 2u);
    EXPECT_EQ(s.F.Fragen[0], "Datei sichern: \r\rDie Datei \"" + datei + "\" existiert bereits!");
    EXPECT_EQ(s.F.Gesichert, (std::vector<std::string>{"nc " + datei, "nc " + datei}));
}

TEST(SpeicherBefehle, NcSaveWithAutomaticProjectSaveAndHurco)
{
    TSpeicherFall s;
    s.F.Seite = TSpeicherSeite::CNC;
    s.Z.GeladeneArt = 1;
    s.Z.SELDateiName = "/b/teil.SEL";
    s.Z.CheckBoxBSELAutoSpeichern = true;
    s.Z.EditBZeilenumbruch = "$0A";
    s.F.DialogAntworten.push_back(std::string("/a/P1.NC"));
    s.B.VorschauSichernAlsClick();
    EXPECT_EQ(s.F.Gesichert, (std::vector<std::string>{"nc /a/P1.NC", "sel /b/P1.SEL"}));
    EXPECT_EQ(s.Z.AktDateiName, "/b/P1.SEL");
    EXPECT_EQ(s.Z.ZeilenumbruchCNC, "\n");

    TSpeicherFall h;
    h.F.Seite = TSpeicherSeite::CNC;
    h.F.NcpMemo = "/a/P2.NC";
    h.Z.ComboBoxPostprozessorTyp = 2;
    h.B.VorschauSichernClick();
    EXPECT_EQ(h.F.Gesichert, std::vector<std::string>{"hurco /a/P2.NC"});
}

TEST(SpeicherBefehle, DxfExportAsksForSelectionsOnlyWhenThereAreSome)
{
    struct Fall {
        TSpeicherSeite Seite;
        bool Selektionen;
        TDreiWegAntwort Antwort;
        std::vector<std::string> Gesichert;
        std::size_t Fragen;
    };
    const Fall faelle[] = {
        {TSpeicherSeite::Konvertierung, false, TDreiWegAntwort::Ja, {"dxf /w/t.DXF beschr"}, 0},
        {TSpeicherSeite::Konvertierung, true, TDreiWegAntwort::Ja, {"dxf /w/t.DXF sel beschr"}, 1},
        {TSpeicherSeite::Konvertierung, true, TDreiWegAntwort::Nein, {"dxf /w/t.DXF beschr"}, 1},
        {TSpeicherSeite::Konvertierung, true, TDreiWegAntwort::Abbrechen, {}, 1},
        {TSpeicherSeite::CNC, true, TDreiWegAntwort::Ja, {"dxf /w/t.DXF cnc"}, 0},
        {TSpeicherSeite::DXF, true, TDreiWegAntwort::Ja, {"dxf /w/t.DXF"}, 0},
    };
    for (const auto& f : faelle) {
        TSpeicherFall s;
        s.F.Seite = f.Seite;
        s.F.Selektionen = f.Selektionen;
        s.F.Antwort3 = f.Antwort;
        s.F.DialogAntworten.push_back(std::string("/w/t"));
        s.B.AlsDXFSichernClick();
        EXPECT_EQ(s.F.Gesichert, f.Gesichert);
        EXPECT_EQ(s.F.Fragen.size(), f.Fragen);
        EXPECT_EQ(s.Z.DXFExportDateiName, "/w/t.DXF");
    }
}

} // namespace
} // namespace veltocam::contour

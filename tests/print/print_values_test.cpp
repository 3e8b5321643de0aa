// The print set-up's values without a window: the header line's placeholders, the export's
// file names and the print presets written and read back.

#include "platform/ini_file.h"
#include "print/canvas/document_formats.h"
#include "print/canvas/export_names.h"
#include "print/canvas/paper_sources.h"
#include "print/canvas/print_document.h"
#include "print/canvas/print_header.h"
#include "print/canvas/print_presets.h"
#include "worksheet_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace veltocam;
using namespace veltocam::print;

namespace druckwerte_test {

TKopfWerte beispielWerte()
{
    TKopfWerte w;
    w.Datum = "15.12.2026";
    w.Uhrzeit = "01:02:03";
    w.Seite = 3;
    w.Datei = "Plan&n.dxf";
    w.Pfad = "/home/werk/Plan&n.dxf";
    w.Firma = "Werkstatt &d";
    w.Benutzer = std::string(300, 'u');
    w.Rechner = "wks";
    return w;
}

struct PresetOrdner : ::testing::Test {
    std::filesystem::path ordner;
    void SetUp() override
    {
        ordner = std::filesystem::temp_directory_path() /
                 ("veltocam_dru_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
    }
    void TearDown() override { std::filesystem::remove_all(ordner); }
};

} // namespace druckwerte_test

using namespace druckwerte_test;

TEST(DruckKopfzeile, PlaceholdersAreReplacedInOrderAndOnce)
{
    const TKopfWerte w = beispielWerte();
    struct Fall {
        const char* Text;
        bool Aktiv;
        std::string Erwartet;
    } faelle[] = {
        {"Seite &s von &s", true, "Seite 3 von 3"},
        // The "&n" inside the inserted name is not replaced again; the "&d" inside the company
        // name comes after the date's turn and stays too.
        {"&n|&p", true, "Plan&n.dxf|/home/werk/Plan&n.dxf"},
        {"&f", true, "Werkstatt &d"},
        {"&d &t &r", true, "15.12.2026 01:02:03 wks"},
        {"ohne Platzhalter & so", true, "ohne Platzhalter & so"},
        {"&s", false, ""},
        {KopfzeileVorgabe, true, "Werkstatt &d     Gedruckt: 15.12.2026 01:02:03   Seite 3   Datei: Plan&n.dxf"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KopfzeileFormatiert(f.Text, f.Aktiv, w), f.Erwartet) << f.Text;
    EXPECT_EQ(KopfzeileFormatiert("&u", true, w).size(), 255u);
    TKopfWerte null = w;
    null.Seite = 0;
    EXPECT_EQ(KopfzeileFormatiert("&s", true, null), "1");
    EXPECT_EQ(DateiTeil("C:\\a\\b.dxf"), "b.dxf");
    EXPECT_EQ(DateiTeil("/a/b.dxf"), "b.dxf");
}

TEST(DruckExport, NamesExtensionsAndFormats)
{
    struct Fall {
        const char* Name;
        int Filter;
        const char* Geschrieben;
        TExportArt Art;
    } faelle[] = {
        {"Plan", 16, "Plan.CSV", TExportArt::Csv},
        {"Plan", 1, "Plan.PDF", TExportArt::Pdf},
        {"Plan", 10, "Plan.WB2", TExportArt::Lotus},
        {"Plan", 17, "Plan", TExportArt::Keine},
        {"Plan.htm", 5, "Plan.htm", TExportArt::Xhtml},
        {"Plan.htm", 17, "Plan.htm", TExportArt::Xhtml},
        {"Plan.htm", 18, "Plan.htm", TExportArt::Xhtml},
        {"Plan.htm", 4, "Plan.htm", TExportArt::Html},
        {"Plan.xyz", 1, "Plan.xyz", TExportArt::Keine},
        {"/tmp/a.b/Plan", 12, "/tmp/a.b/Plan.BMP", TExportArt::Bmp},
        {"plan.jpg", 18, "plan.jpg", TExportArt::Jpeg},
        {"plan.Wk2", 18, "plan.Wk2", TExportArt::Lotus},
    };
    for (const Fall& f : faelle) {
        const std::string name = ExportNameMitEndung(f.Name, f.Filter);
        EXPECT_EQ(name, f.Geschrieben) << f.Name;
        EXPECT_EQ(ExportArtNachEndung(GrossEndung(name), f.Filter), f.Art) << f.Name;
    }
    EXPECT_EQ(GrossEndung("Plan.xyz"), ".XYZ");
    EXPECT_EQ(ExportSeitenName("/d/Plan.BMP", 1), "/d/Plan.BMP");
    EXPECT_EQ(ExportSeitenName("/d/Plan.BMP", 2), "/d/Plan2.BMP");
    EXPECT_EQ(ExportSeitenName("/d/Plan.BMP", 3), "/d/Plan3.BMP");
    EXPECT_TRUE(ExportSeitenweise(TExportArt::Bmp));
    EXPECT_FALSE(ExportSeitenweise(TExportArt::Pdf));
    EXPECT_EQ(ExportVorschlag("/home/w.x/Plan.nc.dxf"), "/home/w.x/Plan");
    // Sixteen formats, each filter entry's extension leading to a format.
    for (int i = 1; i <= 16; ++i)
        EXPECT_NE(ExportArtNachEndung(ExportFilter()[static_cast<std::size_t>(i - 1)].Endung, i), TExportArt::Keine) << i;
}

TEST_F(PresetOrdner, RoundTripAndAutomaticDefaults)
{
    const TVoreinstellungsStand stand{"PDF", 297, 210, false, TAusrichtungen{true}, 0};
    // "Automatisch": no file, every default.
    platform::IniDatei leer(VoreinstellungsDatei(ordner, VoreinstellungAutomatisch));
    const TDruckVoreinstellung a = LeseVoreinstellung(leer, TDokArt::Text, stand);
    EXPECT_EQ(a.Dokument.Name, "Courier New");
    EXPECT_EQ(a.Dokument.Size, 8);
    EXPECT_EQ(a.Kopf.Name, "Arial");
    EXPECT_EQ(a.Kopf.Size, 8);
    EXPECT_EQ(a.KopfText, KopfzeileVorgabe);
    EXPECT_EQ(a.Papierformat, "Auto");
    EXPECT_EQ(a.Drucker, "PDF");
    EXPECT_DOUBLE_EQ(a.RandLinks, 10);
    EXPECT_DOUBLE_EQ(a.RandUnten, 10);
    EXPECT_FALSE(a.Seitenverhaeltnis);
    EXPECT_TRUE(LeseVoreinstellung(leer, TDokArt::Bild, stand).Seitenverhaeltnis);
    EXPECT_FALSE(std::filesystem::exists(leer.FileName()));
    // Applied to a text on A4 with 10 mm margins the box fills the printable area.
    TSeite s;
    TMmBox dok{0, 0, 50, 50};
    TAusrichtungen al;
    double zoom = 30;
    PlatziereNachVoreinstellung(a, TDokArt::Text, s, dok, al, zoom, 1);
    EXPECT_DOUBLE_EQ(zoom, 100);
    EXPECT_DOUBLE_EQ(dok.Breite, 190);
    EXPECT_DOUBLE_EQ(dok.Hoehe, 277);
    EXPECT_DOUBLE_EQ(dok.Links, 10);
    EXPECT_DOUBLE_EQ(dok.Oben, 10);

    TDruckVoreinstellung v;
    v.Drucker = "CUPS-PDF";
    v.Papierformat = "Quer";
    v.Kopien = 3;
    v.RandLinks = 12.5;
    v.RandOben = 7;
    v.RandRechts = 20;
    v.RandUnten = 0.25;
    v.Seitenformat = 9;
    v.Papierquelle = 15;
    v.Sortieren = false;
    v.Dokument = {"DejaVu Sans Mono", 0, "clRed", "Fixed", 11, true, false, true, false};
    v.DokumentAusrichtung = "Rechts";
    v.Laufweite = 3;
    v.Laufhoehe = -2;
    v.KopfAktiv = false;
    v.KopfText = "Kopf &s = \"x\"";
    v.KopfDrehen = 1;
    v.KopfPos = KopfSchluesselSchreiben(200, 40, 210, 297, true);
    v.Seitenverhaeltnis = true;
    v.Rahmen = true;
    v.Ausrichtungen = TAusrichtungen{false, false, true, false, true, false, false};
    v.Zoom = 42.5;
    v.Optimiert = false;
    v.BildDrehenWinkel = 270;
    v.Objektqualitaet = 3;
    v.Links = 30;
    v.Oben = 44.25;
    v.Hintergrundbild = "/b/hinter grund.png";
    v.HintergrundbildAktiv = true;
    {
        platform::IniDatei ini(VoreinstellungsDatei(ordner, "Mein Plan"));
        SichereVoreinstellung(ini, v, TDokArt::Bild);
    }
    // The ö of "Laufhöhe" is the single byte F6 in the file.
    std::ifstream datei(VoreinstellungsDatei(ordner, "Mein Plan"), std::ios::binary);
    const std::string roh((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    EXPECT_NE(roh.find("Dokument-Laufh\xF6he=-2"), std::string::npos);
    EXPECT_EQ(roh.find("Dokument-Lauf\xF6he"), std::string::npos);
    EXPECT_NE(roh.find("[Druck-Einrichten-Drucker]"), std::string::npos);
    EXPECT_NE(roh.find("LastZommOptimal=0"), std::string::npos);

    platform::IniDatei ini(VoreinstellungsDatei(ordner, "Mein Plan"));
    const TDruckVoreinstellung r = LeseVoreinstellung(ini, TDokArt::Bild, stand);
    EXPECT_EQ(r.Drucker, v.Drucker);
    EXPECT_EQ(r.Papierformat, "Quer");
    EXPECT_EQ(r.Kopien, 3);
    EXPECT_DOUBLE_EQ(r.RandLinks, 12.5);
    EXPECT_DOUBLE_EQ(r.RandUnten, 0.25);
    EXPECT_EQ(r.Seitenformat, 9);
    EXPECT_EQ(r.Papierquelle, 15);
    EXPECT_FALSE(r.Sortieren);
    EXPECT_EQ(r.Dokument.Name, "DejaVu Sans Mono");
    EXPECT_EQ(r.Dokument.Size, 11);
    EXPECT_TRUE(r.Dokument.Bold);
    EXPECT_TRUE(r.Dokument.Underline);
    EXPECT_EQ(r.Dokument.Pitch, "Fixed");
    EXPECT_EQ(r.DokumentAusrichtung, "Rechts");
    EXPECT_EQ(r.Laufhoehe, -2);
    EXPECT_FALSE(r.KopfAktiv);
    EXPECT_EQ(r.KopfText, v.KopfText);
    EXPECT_EQ(r.KopfDrehen, 1);
    EXPECT_TRUE(r.Seitenverhaeltnis);
    EXPECT_TRUE(r.Rahmen);
    EXPECT_TRUE(r.Ausrichtungen.YZentriert);
    EXPECT_TRUE(r.Ausrichtungen.RBuendig);
    EXPECT_FALSE(r.Ausrichtungen.ZoomOptimal);
    EXPECT_DOUBLE_EQ(r.Zoom, 42.5);
    EXPECT_FALSE(r.Optimiert);
    EXPECT_EQ(r.BildDrehenWinkel, 270);
    EXPECT_EQ(r.Objektqualitaet, 3);
    EXPECT_TRUE(r.LinksGesetzt);
    EXPECT_DOUBLE_EQ(r.Oben, 44.25);
    EXPECT_EQ(r.Hintergrundbild, v.Hintergrundbild);
    EXPECT_TRUE(r.HintergrundbildAktiv);
    // A vertical header in the right half keeps its distance from the right edge on a wider page.
    TSeite quer;
    quer.Width = 297;
    quer.Length = 210;
    double x = 0, y = 0;
    KopfAusSchluesseln(r.KopfPos, quer, 3, x, y);
    EXPECT_DOUBLE_EQ(x, 287);
    EXPECT_DOUBLE_EQ(y, 40);

    // A file written with the key misspelt (no "h" before the ö) still gives its line spacing;
    // where both keys stand, the right one holds.
    {
        platform::IniDatei alt(VoreinstellungsDatei(ordner, "Alt"));
        alt.WriteInteger("Druck-Einrichten-Textformat", "Dokument-Lauf\xF6he", 7);
    }
    platform::IniDatei alt(VoreinstellungsDatei(ordner, "Alt"));
    EXPECT_EQ(LeseVoreinstellung(alt, TDokArt::Text, stand).Laufhoehe, 7);
    alt.WriteInteger("Druck-Einrichten-Textformat", "Dokument-Laufh\xF6he", 4);
    EXPECT_EQ(LeseVoreinstellung(alt, TDokArt::Text, stand).Laufhoehe, 4);
}

TEST(DruckVoreinstellung, StickyAlignmentsWinOverTheStoredPosition)
{
    // Saved right-aligned at zoom 50 on A4 portrait; applied on A4 landscape it is right-aligned
    // again, while the vertical position (no vertical sticky) is the stored one.
    TDruckVoreinstellung v;
    v.Ausrichtungen = TAusrichtungen{false, false, false, false, true, false, false};
    v.Zoom = 50;
    v.Links = 100;
    v.LinksGesetzt = true;
    v.Oben = 33;
    v.ObenGesetzt = true;
    TSeite s;
    s.Width = 297;
    s.Length = 210;
    TMmBox dok{0, 0, 10, 10};
    TAusrichtungen a;
    double zoom = 100;
    PlatziereNachVoreinstellung(v, TDokArt::Bild, s, dok, a, zoom, 2.0);
    EXPECT_TRUE(a.RBuendig);
    EXPECT_DOUBLE_EQ(zoom, 50);
    EXPECT_NEAR(dok.Links + dok.Breite, 297 - 10, 1e-9);
    EXPECT_DOUBLE_EQ(dok.Oben, 33);
    // A picture without stored position is centred; a text starts at the margins.
    TDruckVoreinstellung ohne;
    ohne.Ausrichtungen = TAusrichtungen{};
    TMmBox b{0, 0, 10, 10};
    PlatziereNachVoreinstellung(ohne, TDokArt::Bild, s, b, a, zoom, 1.0);
    EXPECT_NEAR(b.Links + b.Breite / 2, 297 / 2.0, 1e-9);
    EXPECT_NEAR(b.Oben + b.Hoehe / 2, 210 / 2.0, 1e-9);
}

TEST(DruckVoreinstellung, HeaderPositionKeysAnchorToTheNearerEdge)
{
    struct Fall {
        double X, Y;
        bool Senkrecht;
        TKopfSchluessel K;
    } faelle[] = {
        {10, 280, false, {10, KopfKeinWert, KopfKeinWert, 17}},
        {10, 5, false, {10, KopfKeinWert, 5, KopfKeinWert}},
        {200, 40, true, {KopfKeinWert, 10, 40, KopfKeinWert}},
        {3, 40, true, {3, KopfKeinWert, 40, KopfKeinWert}},
    };
    TSeite lang;
    lang.Length = 420; // a longer page: a header near the bottom keeps its distance to it
    for (const Fall& f : faelle) {
        const TKopfSchluessel k = KopfSchluesselSchreiben(f.X, f.Y, 210, 297, f.Senkrecht);
        EXPECT_DOUBLE_EQ(k.Links, f.K.Links);
        EXPECT_DOUBLE_EQ(k.Rechts, f.K.Rechts);
        EXPECT_DOUBLE_EQ(k.Oben, f.K.Oben);
        EXPECT_DOUBLE_EQ(k.Unten, f.K.Unten);
    }
    double x = 0, y = 0;
    KopfAusSchluesseln(KopfSchluesselSchreiben(10, 280, 210, 297, false), lang, 3, x, y);
    EXPECT_DOUBLE_EQ(y, 420 - 17);
    // Missing keys: the left margin, and the top margin less the header and 1.5 mm.
    TKopfSchluessel fehlt;
    fehlt.Links = fehlt.Oben = std::nan("");
    KopfAusSchluesseln(fehlt, TSeite{}, 3, x, y);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, 5.5);
}

TEST_F(PresetOrdner, NamesListedSortedAndCheckedBeforeSaving)
{
    for (const char* n : {"zeta.DRU", "Alpha.dru", "beta.DRU", "kein.txt"})
        std::ofstream(ordner / n) << "[x]\n";
    const auto namen = VoreinstellungsNamen(ordner);
    ASSERT_EQ(namen.size(), 4u);
    EXPECT_EQ(namen[0], "Automatisch");
    EXPECT_EQ(namen[1], "Alpha");
    EXPECT_EQ(namen[2], "beta");
    EXPECT_EQ(namen[3], "zeta");
    EXPECT_EQ(VoreinstellungsNamen(ordner / "fehlt").size(), 1u);

    struct Fall {
        const char* Name;
        TNamensPruefung Ergebnis;
    } faelle[] = {
        {"Werkstatt A4", TNamensPruefung::Gut}, {"", TNamensPruefung::Leer},
        {"automatisch", TNamensPruefung::Automatisch}, {"AUTOMATISCH", TNamensPruefung::Automatisch},
        {"a.b", TNamensPruefung::Verboten}, {"a/b", TNamensPruefung::Verboten},
        {"a:b", TNamensPruefung::Verboten},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PruefeVoreinstellungsName(f.Name), f.Ergebnis) << f.Name;
    std::string fehler;
    PruefeVoreinstellungsName("a/b", &fehler);
    EXPECT_FALSE(fehler.empty());
}

namespace druckwerte_test {

// The records of a file of the Lotus or Excel family: type and data, in file order.
std::vector<std::pair<int, std::string>> Saetze(const std::string& d)
{
    std::vector<std::pair<int, std::string>> s;
    for (std::size_t i = 0; i + 4 <= d.size();) {
        const int typ = static_cast<unsigned char>(d[i]) | (static_cast<unsigned char>(d[i + 1]) << 8);
        const std::size_t n = static_cast<unsigned char>(d[i + 2]) | (static_cast<unsigned char>(d[i + 3]) << 8);
        s.emplace_back(typ, d.substr(i + 4, n));
        i += 4 + n;
    }
    return s;
}

std::uint32_t Wort32(const std::string& d, std::size_t i)
{
    return static_cast<unsigned char>(d[i]) | (static_cast<unsigned char>(d[i + 1]) << 8) |
           (static_cast<unsigned char>(d[i + 2]) << 16) | (static_cast<std::uint32_t>(static_cast<unsigned char>(d[i + 3])) << 24);
}

// The print document without a window: the centrings each move one direction and stay set
// when the page changes; the header line goes where its position is typed; a turned picture
// keeps its angle through a preset.
TEST(DruckDokument, CentringsHeaderPositionAndTheAngleThroughAPreset)
{
    TDruckDokument d;
    d.SetzeBild(nullptr, 400, 200);
    d.Anfang();
    d.Dok = {30, 40, 100, 50};
    d.Ausr = TAusrichtungen{}; // no zoom 100 % either: the box keeps its size
    d.Ausrichten(TAusrichten::ZentrierenX);
    EXPECT_DOUBLE_EQ(d.Dok.Links, (190 - 100) / 2.0 + 10);
    EXPECT_DOUBLE_EQ(d.Dok.Oben, 40) << "across only";
    EXPECT_TRUE(d.Ausr.XZentriert);
    EXPECT_FALSE(d.Ausr.YZentriert);
    d.Ausrichten(TAusrichten::ZentrierenY);
    EXPECT_DOUBLE_EQ(d.Dok.Oben, (277 - 50) / 2.0 + 10);
    EXPECT_DOUBLE_EQ(d.Dok.Links, 55);
    // A wider left margin: the box is centred across again, not down.
    d.SetzeRandWert(TRand::Links, 30);
    EXPECT_DOUBLE_EQ(d.Dok.Links, (170 - 100) / 2.0 + 30);
    d.Ausrichten(TAusrichten::Links);
    EXPECT_FALSE(d.Ausr.XZentriert);
    EXPECT_TRUE(d.Ausr.YZentriert);

    d.SetzeKopfPosition(40, 120);
    EXPECT_DOUBLE_EQ(d.Kopf.Box.Links, 40);
    EXPECT_DOUBLE_EQ(d.Kopf.Box.Oben, 120);
    EXPECT_DOUBLE_EQ(d.Kopf.Box.Links + d.Kopf.Box.Breite, 210 - d.Seite.RightMargin) << "it reaches the right margin";

    d.Drehen(false);
    EXPECT_EQ(d.Winkel, 90);
    EXPECT_EQ(d.BildBreite, 200);
    const TDruckVoreinstellung v = d.AlsVoreinstellung();
    EXPECT_EQ(v.BildDrehenWinkel, 90);
    TDruckDokument neu;
    neu.SetzeBild(nullptr, 400, 200);
    neu.Anfang();
    neu.Dok = {10, 10, 100, 50};
    neu.WendeAn(v);
    EXPECT_EQ(neu.Winkel, 90);
    EXPECT_EQ(neu.BildBreite, 200) << "the picture's sides cross with the stored angle";
    EXPECT_DOUBLE_EQ(neu.Seite.LeftMargin, 30);
    EXPECT_DOUBLE_EQ(neu.Kopf.Box.Oben, 120);
}

} // namespace druckwerte_test

TEST(DruckExport, WorksheetsHoldOneLabelPerLine)
{
    const std::vector<std::string> zeilen = {"N10 G1 X1", "", "Stra\xDF" "e"};
    const auto xls = Saetze(Biff4Tabelle(zeilen));
    ASSERT_EQ(xls.size(), 5u);
    EXPECT_EQ(xls.front().first, 0x0409);
    EXPECT_EQ(xls.back().first, 0x000A);
    EXPECT_EQ(xls[3].first, 0x0204);
    EXPECT_EQ(xls[3].second.substr(8), "Stra\xDF" "e");
    EXPECT_EQ(xls[3].second[0], 2) << "row 3";
    for (std::uint16_t version : {LotusVersion, QuattroVersion}) {
        const auto wk = Saetze(LotusTabelle(zeilen, version));
        ASSERT_EQ(wk.size(), 5u);
        EXPECT_EQ(wk.front().second, std::string({static_cast<char>(version & 0xFF), static_cast<char>(version >> 8)}));
        EXPECT_EQ(wk[1].first, 0x000F);
        EXPECT_EQ(wk[1].second.substr(5), std::string("'N10 G1 X1") + '\0');
        EXPECT_EQ(wk.back().first, 0x0001);
    }
}

// A picture in the Excel worksheet: the text cells stay, the picture object sits on the cells
// its box covers and is followed by the bitmap, run on over CONTINUE records, whose pixels are
// the picture's.
TEST(DruckExport, TheExcelWorksheetHoldsThePictureAnchoredToItsCells)
{
    constexpr int breite = 50;
    constexpr int hoehe = 40;
    std::vector<std::uint8_t> pixel(breite * hoehe * 4);
    auto farbe = [](int x, int y) { return std::uint32_t((x * 5) << 16 | (y * 6) << 8 | ((x + y) & 0xFF)); };
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            std::uint8_t* p = &pixel[(y * breite + x) * 4];
            const std::uint32_t f = farbe(x, y);
            p[0] = f & 0xFF;
            p[1] = (f >> 8) & 0xFF;
            p[2] = (f >> 16) & 0xFF;
            p[3] = 0xFF;
        }
    TTabellenBild bild;
    bild.Pixel = {pixel.data(), breite, hoehe, breite * 4};
    bild.Links = 10;                     // column A, 10 of its 64 pixels
    bild.Oben = Biff4ZeilePx + 5;         // row 2, 5 of its 17 pixels
    bild.Breite = 150;                   // to column C, 32 pixels in
    bild.Hoehe = 40;                     // to row 4, 11 pixels in
    bild.Rahmen = true;
    const auto b = print_test::LiesBlatt(Biff4Tabelle({"Kopf Seite 1"}, &bild));
    EXPECT_TRUE(b.Anfang);
    EXPECT_TRUE(b.Ende);
    ASSERT_EQ(b.Zellen.size(), 1u);
    EXPECT_EQ(b.Zellen[0], (std::pair<int, std::string>{0, "Kopf Seite 1"}));
    EXPECT_EQ(b.StandardZeileTwips, Biff4ZeilePx * 15);
    EXPECT_EQ(b.SpaltenBreite, 2158) << "8.43 characters";
    EXPECT_EQ(b.Objekte, 1);
    EXPECT_EQ(b.ObjektTyp, 8) << "picture";
    EXPECT_EQ(b.Anker, (std::array<int, 8>{0, 10 * 1024 / 64, 1, 75, 2, 32 * 1024 / 64, 3, 166}));
    EXPECT_EQ(b.LinienArt, 0) << "a solid frame";
    EXPECT_EQ(b.ObjektFormat, 9);
    EXPECT_TRUE(b.DatenFolgen);
    EXPECT_EQ(b.DatenFormat, 9) << "Windows bitmap";
    EXPECT_EQ(b.Umgebung, 1);
    EXPECT_LE(b.LaengsterSatz, Biff4SatzGrenze);
    const std::size_t zeile = (breite * 3 + 3) / 4 * 4;
    EXPECT_EQ(b.DatenGroesse, 12 + zeile * hoehe);
    EXPECT_EQ(b.DatenGelesen, b.DatenGroesse) << "IMDATA and its CONTINUE records hold all the data";
    EXPECT_EQ(b.Fortsetzungen, 2);
    EXPECT_EQ(b.KopfGroesse, 12) << "BITMAPCOREHEADER";
    EXPECT_EQ(b.Ebenen, 1);
    EXPECT_EQ(b.Bits, 24);
    ASSERT_EQ(b.Breite, breite);
    ASSERT_EQ(b.Hoehe, hoehe);
    ASSERT_EQ(b.Pixel.size(), std::size_t(breite * hoehe));
    int falsch = 0;
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            falsch += b.Pixel[y * breite + x] != farbe(x, y);
    EXPECT_EQ(falsch, 0);

    // Without a frame the line is none; a picture beyond the bitmap header's sides and no
    // picture at all leave the text cells alone.
    bild.Rahmen = false;
    EXPECT_EQ(print_test::LiesBlatt(Biff4Tabelle({"K"}, &bild)).LinienArt, 255);
    bild.Pixel.Breite = 70000;
    const auto zuBreit = print_test::LiesBlatt(Biff4Tabelle({"K"}, &bild));
    EXPECT_EQ(zuBreit.Objekte, 0);
    EXPECT_EQ(zuBreit.Zellen.size(), 1u);
    EXPECT_EQ(Biff4Tabelle({"K"}, nullptr), Biff4Tabelle({"K"}));
}

TEST(DruckExport, MetafilesCarryThePagePictureAndTheirSizes)
{
    // 3 x 2 pixels: the bitmap rows run from the bottom and are padded to four bytes.
    std::vector<std::uint8_t> pixel(3 * 2 * 4, 0xFF);
    pixel[0] = 0x11; // blue of the top left pixel
    const TSeitenPixel bild{pixel.data(), 3, 2, 12};
    const std::string emf = EmfBild(bild, 210, 297);
    EXPECT_EQ(Wort32(emf, 0), 1u);
    EXPECT_EQ(Wort32(emf, 40), 0x464D4520u);
    EXPECT_EQ(Wort32(emf, 48), emf.size()) << "the header's size is the file's";
    EXPECT_EQ(Wort32(emf, 88), 81u) << "the picture record follows the header";
    EXPECT_EQ(Wort32(emf, emf.size() - 20), 14u) << "the end record closes it";
    const std::size_t bits = 88 + 80 + 40;
    EXPECT_EQ(static_cast<unsigned char>(emf[bits + 12]), 0x11) << "top row stored last";
    const std::string wmf = WmfBild(bild, 96);
    EXPECT_EQ(Wort32(wmf, 0), 0x9AC6CDD7u);
    std::uint16_t summe = 0;
    for (std::size_t i = 0; i < 22; i += 2)
        summe ^= static_cast<std::uint16_t>(static_cast<unsigned char>(wmf[i]) | (static_cast<unsigned char>(wmf[i + 1]) << 8));
    EXPECT_EQ(summe, 0) << "the checksum makes the placeable header's words cancel";
    EXPECT_EQ(Wort32(wmf, 22 + 6) * 2, wmf.size() - 22) << "size in words";
    EXPECT_TRUE(WmfBild({pixel.data(), 40000, 2, 12}, 96).empty());
}

TEST(DruckPapierquellen, InputSlotChoicesWithTheDefaultMarked)
{
    struct Fall {
        const char* ausgabe;
        const char* bezeichnung;
        std::vector<std::string> codes;
        int vorgabe; // index of the starred one, -1 for none
    };
    const Fall faelle[] = {
        // Other options around it, CRLF and tabs; only InputSlot counts.
        {"PageSize/Page Size: Letter *A4\r\nInputSlot/Media Source: *Auto Tray1\tTray2 Manual\r\nDuplex/2-Sided: *None\n",
         "Media Source", {"Auto", "Tray1", "Tray2", "Manual"}, 0},
        {"InputSlot: Upper *Lower", "", {"Upper", "Lower"}, 1},
        // A printer without bins (the CUPS-PDF queue), an empty listing, a look-alike option.
        {"PageSize/Page Size: *A4 A5\nResolution/Output Resolution: *300dpi\n", "", {}, -1},
        {"", "", {}, -1},
        {"InputSlotX/Other: A B\n", "", {}, -1},
    };
    for (const Fall& f : faelle) {
        const TPapierquellen q = LesePapierquellen(f.ausgabe);
        EXPECT_EQ(q.Bezeichnung, f.bezeichnung) << f.ausgabe;
        std::vector<std::string> codes;
        int vorgabe = -1;
        for (std::size_t i = 0; i < q.Quellen.size(); ++i) {
            codes.push_back(q.Quellen[i].Code);
            if (q.Quellen[i].Vorgabe)
                vorgabe = static_cast<int>(i);
        }
        EXPECT_EQ(codes, f.codes) << f.ausgabe;
        EXPECT_EQ(vorgabe, f.vorgabe) << f.ausgabe;
    }
}

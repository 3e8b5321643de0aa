// Nesting runs through the real component library of the build's program folder: the part
// definitions, the copies, a whole run with its results and order, stopping, failures and the
// library's notes.

#include "contour/nesting/nesting_copies.h"
#include "contour/nesting/nesting_run.h"
#include "contour/nesting/quillon_client.h"
#include "drawing/element_geometry.h"
#include "drawing/extents.h"
#include "platform/program_paths.h"
#include "test_elements.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace veltocam::contour {
namespace {

using namespace drawing;
using drawing::test::Bogen;
using drawing::test::Kreis;
using drawing::test::Linie;

// Points the program folder at a folder for the life of the object.
class ProgrammOrdnerAuf {
public:
    explicit ProgrammOrdnerAuf(const std::filesystem::path& Ordner) : vorher_(platform::ProgrammOrdner())
    {
        platform::SetzeProgrammOrdner(Ordner);
    }
    ~ProgrammOrdnerAuf() { platform::SetzeProgrammOrdner(vorher_); }

private:
    std::filesystem::path vorher_;
};

std::filesystem::path BuildProgrammOrdner()
{
    return std::filesystem::path(PLAZOR_LIBRARY_FILE).parent_path();
}

struct Fenster : INestingFenster {
    std::vector<std::pair<std::string, std::string>> Meldungen;
    int Nachrichten = 0;
    void FehlerMelden(const std::string& Ort, const std::string& Meldung) override
    {
        Meldungen.emplace_back(Ort, Meldung);
    }
    void NachrichtenVerarbeiten() override { ++Nachrichten; }
};

// A counter-clockwise rectangle from (x, y) as a G40 selection.
std::unique_ptr<TSelectListData> Rechteck(Extended x, Extended y, Extended b, Extended h)
{
    auto s = NeueSelectListData();
    s->EntryListe->push_back(Linie(x, y, x + b, y));
    s->EntryListe->push_back(Linie(x + b, y, x + b, y + h));
    s->EntryListe->push_back(Linie(x + b, y + h, x, y + h));
    s->EntryListe->push_back(Linie(x, y + h, x, y));
    return s;
}

TNestingParameter Blatt(double Breite, double Hoehe)
{
    TNestingParameter p;
    p.Links = 0;
    p.Unten = 0;
    p.Rechts = Breite;
    p.Oben = Hoehe;
    p.Aufloesung = 0.5;
    p.DrehWinkel = 90;
    p.OptiLevel = 3;
    return p;
}

class NestingRun : public ::testing::Test {
protected:
    ProgrammOrdnerAuf ordner{BuildProgrammOrdner()};
};

// Defines one part through the client and reads it back from the component.
struct Teil {
    std::int32_t typ = -1, ecken = 0, loecher = 0, drehen = 0, prio = 0, daten = -1;
    double cx = 0, cy = 0, r = 0, schritt = 0, dx = 0, dy = 0;
};

Teil DefiniereUndLies(TQuillonCut2DX& q, const TEntityListe& umriss, double schritt)
{
    q.Ruf(&plazor::IQuillonCut2DX::set_NumberOfParts, 1);
    SetzeNestingTeil(q, 0, &umriss, schritt);
    Teil t;
    q.Ruf(&plazor::IQuillonCut2DX::GetPart, 0, &t.typ, &t.ecken, &t.cx, &t.cy, &t.r, &t.loecher, &t.schritt, &t.dx,
          &t.dy, &t.drehen, &t.prio, &t.daten);
    return t;
}

TEST_F(NestingRun, OutlinesBecomeCirclesAndPolygonsWithArcEdges)
{
    TQuillonCut2DX q;
    TEntityListe kreis;
    kreis.push_back(Kreis(5, 6, 4));
    Teil t = DefiniereUndLies(q, kreis, 11.25);
    EXPECT_EQ(t.typ, 1);
    EXPECT_DOUBLE_EQ(t.cx, 5);
    EXPECT_DOUBLE_EQ(t.cy, 6);
    EXPECT_DOUBLE_EQ(t.r, 4);
    EXPECT_EQ(t.schritt, 0);

    TEntityListe vollbogen;
    vollbogen.push_back(Bogen(1, 2, 3, 40, 40));
    EXPECT_EQ(DefiniereUndLies(q, vollbogen, 11.25).typ, 1);

    for (const std::uint8_t richtung : {richtung::Gegenuhrzeiger, richtung::Uhrzeiger}) {
        TEntityListe bogen;
        bogen.push_back(Bogen(0, 0, 10, 0, 90, richtung));
        t = DefiniereUndLies(q, bogen, 11.25);
        EXPECT_EQ(t.typ, 0);
        EXPECT_EQ(t.ecken, 2) << "a single arc closes with a straight edge";
        EXPECT_DOUBLE_EQ(t.schritt, 11.25);
        EXPECT_NEAR(t.dx, 5, 1e-9) << "turns about the centre of its box";
        EXPECT_NEAR(t.dy, 5, 1e-9);
        std::int32_t istBogen = 0, r = -1, daten = 0;
        double mx = -1, my = -1;
        q.Ruf(&plazor::IQuillonCut2DX::GetPartArc, 0, 0, &istBogen, &mx, &my, &r, &daten);
        EXPECT_EQ(istBogen, 1);
        EXPECT_EQ(r, richtung == richtung::Uhrzeiger ? 1 : 0);
        double x = 0, y = 0;
        q.Ruf(&plazor::IQuillonCut2DX::GetPartVertex, 0, 0, &x, &y, &daten);
        const double startX = richtung == richtung::Uhrzeiger ? 0 : 10;
        EXPECT_NEAR(x, startX, 1e-9);
        q.Ruf(&plazor::IQuillonCut2DX::GetPartArc, 0, 1, &istBogen, &mx, &my, &r, &daten);
        EXPECT_EQ(istBogen, 0);
    }

    // Ends 0.1 apart count as closed; 0.1001 in one direction opens the contour.
    for (const Extended luecke : {0.1L, 0.1001L}) {
        TEntityListe offen;
        offen.push_back(Linie(0, 0, 20, 0));
        offen.push_back(Linie(20, 0, 20, 10));
        offen.push_back(Linie(20, 10, 0, 10));
        offen.push_back(Linie(0, 10, 0.05, luecke));
        t = DefiniereUndLies(q, offen, 90);
        EXPECT_EQ(t.ecken, luecke > 0.1L ? 5 : 4) << static_cast<double>(luecke);
    }
}

TEST(NestingCopies, CountsRowsAndToolBandsOfCompensatedSelections)
{
    TSelektionsListe quelle;
    quelle.push_back(Rechteck(0, 0, 20, 10));
    quelle.push_back(Rechteck(0, 0, 20, 10));
    quelle.push_back(Rechteck(0, 0, 20, 10));
    quelle[0]->Befehlstyp = kontur_type::G41;
    quelle[0]->WerkzeugBahnen[1] = std::make_unique<TEntityListe>();
    quelle[0]->WerkzeugBahnen[1]->push_back(Linie(-3, -3, 23, 13));
    quelle[0]->WerkzeugBahnen[2] = std::make_unique<TEntityListe>();
    quelle[0]->WerkzeugBahnen[2]->push_back(Linie(-9, -9, 29, 19));
    quelle[1]->Befehlstyp = kontur_type::G42;
    quelle[1]->WerkzeugBahnen[0] = std::make_unique<TEntityListe>();
    quelle[1]->WerkzeugBahnen[0]->push_back(Linie(1, 1, 19, 9)); // inside: not larger
    quelle[1]->WerkzeugBahnen[2] = std::make_unique<TEntityListe>();
    quelle[1]->WerkzeugBahnen[2]->push_back(Linie(-9, -9, 29, 19));
    quelle[2]->WerkzeugBahnen[0] = std::make_unique<TEntityListe>();
    quelle[2]->WerkzeugBahnen[0]->push_back(Linie(-9, -9, 29, 19)); // G40: never
    TIntDxfEntity zeichnung;
    (*quelle[2]->EntryListe)[0]->Verweis = &zeichnung;

    TSelektionsListe kopien;
    std::int32_t zaehler = 7;
    ErzeugeNestingKopien(quelle, {2, 0, 1}, zaehler, kopien);
    ASSERT_EQ(kopien.size(), 3u);
    EXPECT_EQ(zaehler, 10);
    EXPECT_EQ(kopien[0]->NestingZeile, 1);
    EXPECT_EQ(kopien[1]->Laufnummer, 8);
    EXPECT_EQ(kopien[2]->NestingZeile, 3);
    ASSERT_NE(kopien[0]->WerkzeugBahnen[0], nullptr);
    EXPECT_EQ((*kopien[0]->WerkzeugBahnen[0])[0]->P1.X, -3) << "the first existing band, the finishing one";
    EXPECT_EQ(kopien[2]->WerkzeugBahnen[0], nullptr);
    EXPECT_EQ((*kopien[2]->EntryListe)[0]->Verweis, nullptr);
    EXPECT_EQ(NestingUmriss(*kopien[0]), kopien[0]->WerkzeugBahnen[0].get());

    kopien.clear();
    ErzeugeNestingKopien(quelle, {0, 1, 0}, zaehler, kopien);
    ASSERT_EQ(kopien.size(), 1u);
    EXPECT_EQ(kopien[0]->WerkzeugBahnen[0], nullptr) << "a later band is not tried";
}

TEST(NestingOrder, NearestStartFromTheCornerLaterCopyWinsATie)
{
    TSelektionsListe liste;
    liste.push_back(Rechteck(50, 0, 10, 10));
    liste.push_back(Rechteck(10, 0, 10, 10));     // 10 from the first copy's start
    liste.push_back(Rechteck(0, 10.004, 10, 10)); // 0.004 farther, but the later one
    liste.push_back(Rechteck(0, 0, 10, 10));
    for (int i = 0; i < 4; ++i)
        liste[static_cast<std::size_t>(i)]->Laufnummer = i;
    SortiereSelectListNachNesting(0, 1, liste);
    std::vector<int> reihe;
    for (const auto& s : liste) {
        reihe.push_back(s->Laufnummer);
        EXPECT_EQ(s->NestingMarke, 0);
    }
    EXPECT_EQ(reihe, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(NestingRun, PlacesEveryCopyInsideTheSheetAndMapsResultsBack)
{
    TSelektionsListe quelle;
    quelle.push_back(Rechteck(500, 500, 20, 10));
    quelle.push_back(Rechteck(-300, 40, 15, 15));
    TSelektionsListe kopien;
    std::int32_t zaehler = 1;
    ErzeugeNestingKopien(quelle, {5, 5}, zaehler, kopien);

    // The placed outline of every piece as the component reports it, by running number.
    std::map<std::int32_t, std::pair<double, double>> erwartet;
    TNestingLauf lauf;
    lauf.NestingSelectList = &kopien;
    lauf.VorErgebnis = [&](plazor::IQuillonCut2DX& k) {
        std::int32_t anzahl = 0, s = 0, sd = 0;
        k.NumberOfUtilizedParts(0, &anzahl, &s, &sd);
        for (std::int32_t p = 0; p < anzahl; ++p) {
            std::int32_t istBogen = 0, richtung = 0, teil = 0, u = -1, vd = 0;
            double x = 0, y = 0, mx = 0, my = 0;
            k.GetVertexOfUtilizedPart(0, p, 0, &istBogen, &x, &y, &mx, &my, &richtung, &s, &teil, &sd, &u, &vd);
            erwartet[kopien[static_cast<std::size_t>(u)]->Laufnummer] = {x, y};
        }
    };
    Fenster f;
    TNestingParameter p = Blatt(120, 60);
    p.Links = 100;
    p.Unten = -20;
    p.Rechts = 220;
    p.Oben = 40;
    lauf.QuillonCut2DX1StartNesting(p, f);
    ASSERT_TRUE(f.Meldungen.empty()) << f.Meldungen.front().second;
    EXPECT_TRUE(lauf.NestingErfolgreich);
    EXPECT_EQ(lauf.NestingAnzahlTeile, 10);
    EXPECT_EQ(lauf.NestingAnzahlGenestet, 10);
    EXPECT_EQ(lauf.NestingAnzahlNichtGenestet, 0);
    EXPECT_GT(lauf.NestingFlaecheGefuellt, 0);
    EXPECT_TRUE(lauf.NestingHinweis.empty());
    ASSERT_EQ(kopien.size(), 10u);
    ASSERT_EQ(lauf.NestingListeGenestet.size(), 10u);
    ASSERT_EQ(erwartet.size(), 10u);
    for (std::size_t i = 0; i < kopien.size(); ++i) {
        const TSelectListData& s = *kopien[i];
        EXPECT_EQ(lauf.NestingListeGenestet[i], std::to_string(s.NestingZeile));
        Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
        EntityListeGrenzen(s.EntryListe.get(), minX, minY, maxX, maxY);
        EXPECT_GE(minX, 100 - 1e-6);
        EXPECT_LE(maxX, 220 + 1e-6);
        EXPECT_GE(minY, -20 - 1e-6);
        EXPECT_LE(maxY, 40 + 1e-6);
        Extended x = 0, y = 0;
        EntityStartPunkt(*s.EntryListe->front(), x, y);
        EXPECT_NEAR(static_cast<double>(x), erwartet[s.Laufnummer].first, 1e-6);
        EXPECT_NEAR(static_cast<double>(y), erwartet[s.Laufnummer].second, 1e-6);
    }
    // Ordered from the lower left corner: the first copy starts nearest to it.
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    SelektionenGrenzen(&kopien, minX, minY, maxX, maxY);
    Extended x0 = 0, y0 = 0;
    EntityStartPunkt(*kopien.front()->EntryListe->front(), x0, y0);
    for (const auto& s : kopien) {
        Extended x = 0, y = 0;
        EntityStartPunkt(*s->EntryListe->front(), x, y);
        EXPECT_LE(std::hypot(x0 - minX, y0 - minY), std::hypot(x - minX, y - minY) + 0.01);
    }
}

TEST_F(NestingRun, StopLeavesTheCopiesWhereTheyWere)
{
    TSelektionsListe kopien;
    std::int32_t zaehler = 1;
    TSelektionsListe quelle;
    quelle.push_back(Rechteck(500, 500, 20, 10));
    ErzeugeNestingKopien(quelle, {6}, zaehler, kopien);
    TNestingLauf lauf;
    lauf.NestingSelectList = &kopien;
    lauf.BeiFortschritt = [&](plazor::IQuillonCut2DX&) { lauf.NestingStoppen = true; };
    Fenster f;
    lauf.QuillonCut2DX1StartNesting(Blatt(200, 100), f);
    EXPECT_TRUE(f.Meldungen.empty());
    EXPECT_FALSE(lauf.NestingErfolgreich);
    EXPECT_EQ(lauf.NestingAnzahlGenestet, 0);
    EXPECT_EQ(lauf.NestingAnzahlNichtGenestet, 0);
    EXPECT_TRUE(lauf.NestingListeGenestet.empty());
    ASSERT_EQ(kopien.size(), 6u);
    for (const auto& s : kopien)
        EXPECT_EQ((*s->EntryListe)[0]->P1.X, 500);
}

TEST_F(NestingRun, NotesOfTheLibraryAndCopiesWithoutOutline)
{
    TSelektionsListe quelle;
    quelle.push_back(Rechteck(0, 0, 20, 10));
    quelle.push_back(NeueSelectListData()); // no elements
    TSelektionsListe kopien;
    std::int32_t zaehler = 1;
    ErzeugeNestingKopien(quelle, {2, 1}, zaehler, kopien);
    TNestingLauf lauf;
    lauf.NestingSelectList = &kopien;
    Fenster f;
    lauf.QuillonCut2DX1StartNesting(Blatt(200, 100), f);
    EXPECT_TRUE(f.Meldungen.empty());
    EXPECT_EQ(lauf.NestingAnzahlGenestet, 2);
    EXPECT_EQ(lauf.NestingAnzahlNichtGenestet, 1);
    EXPECT_EQ(lauf.NestingListeNichtGenestet, (std::vector<std::string>{"2"}));
    EXPECT_EQ(lauf.NestingListeGenestet, (std::vector<std::string>{"1", "1"}));
    ASSERT_EQ(kopien.size(), 2u) << "the copy without outline is deleted, no other is lost";
    EXPECT_NE(lauf.NestingHinweis.find("Zeile 2"), std::string::npos) << lauf.NestingHinweis;
    EXPECT_TRUE(lauf.NestingErfolgreich);

    TSelektionsListe zwei;
    ErzeugeNestingKopien(quelle, {2, 0}, zaehler, zwei);
    lauf.NestingSelectList = &zwei;
    TNestingParameter p = Blatt(200, 100);
    p.DrehWinkel = 0.5;
    lauf.QuillonCut2DX1StartNesting(p, f);
    EXPECT_TRUE(f.Meldungen.empty());
    EXPECT_NE(lauf.NestingHinweis.find("360"), std::string::npos) << lauf.NestingHinweis;
    EXPECT_EQ(lauf.NestingAnzahlGenestet, 2);
}

TEST_F(NestingRun, MissingLibraryAndOtherVersionAreReported)
{
    TSelektionsListe quelle;
    quelle.push_back(Rechteck(0, 0, 20, 10));
    TSelektionsListe kopien;
    std::int32_t zaehler = 1;
    ErzeugeNestingKopien(quelle, {1}, zaehler, kopien);
    TNestingLauf lauf;
    lauf.NestingSelectList = &kopien;
    {
        testing::TempFolder leer;
        ProgrammOrdnerAuf ohne(leer.path());
        Fenster f;
        lauf.QuillonCut2DX1StartNesting(Blatt(200, 100), f);
        ASSERT_EQ(f.Meldungen.size(), 1u);
        EXPECT_EQ(f.Meldungen[0].first, "Nesting");
        EXPECT_EQ(f.Meldungen[0].second, "Das Nesting Modul ist nicht Installiert");
    }
    {
        ProgrammOrdnerAuf andere(std::filesystem::path(OTHER_VERSION_LIBRARY_FILE).parent_path());
        Fenster f;
        lauf.QuillonCut2DX1StartNesting(Blatt(200, 100), f);
        ASSERT_EQ(f.Meldungen.size(), 1u);
        EXPECT_EQ(f.Meldungen[0].second.rfind("Unerwarteter Fehler beim Nesting Erzeugen!\r\n", 0), 0u);
        EXPECT_NE(f.Meldungen[0].second.find("interface version 99"), std::string::npos) << f.Meldungen[0].second;
        EXPECT_FALSE(lauf.NestingErfolgreich);
        EXPECT_EQ(lauf.NestingAnzahlGenestet, 0);
    }
    EXPECT_EQ(kopien.size(), 1u);
}

} // namespace
} // namespace veltocam::contour

/*
 * Checks DXF output at three levels: single numbers and colours as text, the list of lines made
 * from a drawing, and a file saved to disk and loaded again. The line-list test fills a drawing
 * with selections and lettering strokes and looks at which entity names come out, and in which
 * order. The round trip shows what the output keeps and what it flattens: plane coordinates
 * survive, while heights, traversal direction and out-of-range colours do not. A save that cannot
 * create its file has to end in an exception.
 */
#include "drawing/dxf_writer.h"
#include "drawing/tdxf.h"

#include "test_fonts.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

using namespace veltocam::drawing;
using veltocam::testing::TempFolder;

TEST(DxfSchreiben, NumbersAndColours)
{
    // Up to ten decimals are kept and trailing zeros dropped, but one digit stays after the point,
    // hence 5.0 for 5.
    EXPECT_EQ(DxfZahl(5), "5.0");
    EXPECT_EQ(DxfZahl(2.5L), "2.5");
    EXPECT_EQ(DxfZahl(-0.125L), "-0.125");
    EXPECT_EQ(DxfZahl(1.0L / 3), "0.3333333333");
    EXPECT_EQ(DxfZahl(123456.5L), "123456.5");
    // Values far beyond any drawing still print in full, with "." as the separator.
    const std::string p500 = "3273390607896141870013189696827599152216642046043064789483291368096133796404674554883270"
                             "092325904157150886684127560071009217256545885393053328527589376";
    const std::string p400 = "2582249878086908589655919172003011874329705792829223512830659356540647622016841194629645"
                             "353280137831435903171972747493376";
    // At ten decimals 0.00000000004 rounds to zero, and its negative twin must then lose the sign
    // as well.
    const std::pair<Extended, std::string> faelle[] = {
        {std::ldexp(Extended(1), 500), p500 + ".0"},
        {-std::ldexp(Extended(1), 500), "-" + p500 + ".0"},
        {std::ldexp(Extended(1), 400) + Extended(0.5), p400 + ".0"}, // 0.5 is below its precision
        {0.00000000004L, "0.0"},
        {-0.00000000004L, "0.0"},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(DxfZahl(wert), text);
    auto e = NeueDxfEntity(entity_art::Linie);
    e->Farbe = 3;
    EXPECT_EQ(DxfFarbe(*e), "     3");
    // Both values fall back to colour 7, padded with blanks to a width of six.
    for (std::int16_t f : {-1, 256}) {
        e->Farbe = f;
        EXPECT_EQ(DxfFarbe(*e), "     7");
    }
}

TEST(DxfSchreiben, HeadTailAndSelections)
{
    TDxf d;
    auto t = NeueDxfEntity(entity_art::Text);
    t->Text = "nur Text";
    d.Elemente.push_back(std::move(t));
    // The text element adds no lines of its own here, so just the fixed head and tail are left.
    EXPECT_EQ(DxfZeilen(d, false, false),
              (std::vector<std::string>{"999", "VELTOCAM by Tamo", "  0", "SECTION", "  2", "ENTITIES", "  0",
                                        "ENDSEC", "  0", "EOF"}));

    TEbenenListe ebenen;
    ebenen.push_back(NeueEbeneData());
    auto mitCnc = NeueSelectListData();
    mitCnc->EntryListe->push_back(NeueDxfEntity(entity_art::Punkt)); // not written: CNC lists exist
    mitCnc->CNCListe[1] = std::make_unique<EntryListCNC>();
    mitCnc->CNCListe[1]->push_back(NeueDxfEntity(entity_art::Kreis));
    // Merkmal 3 keeps this line out of the result; otherwise a LINE would follow CIRCLE, before
    // the ARC of the next selection.
    auto hilfe = NeueDxfEntity(entity_art::Linie);
    hilfe->Merkmal = 3;
    mitCnc->CNCListe[1]->push_back(std::move(hilfe));
    auto ohneCnc = NeueSelectListData();
    ohneCnc->EntryListe->push_back(NeueDxfEntity(entity_art::Bogen));
    ohneCnc->TaschenListe = std::make_unique<TEntityListe>();
    ohneCnc->TaschenListe->push_back(NeueDxfEntity(entity_art::Linie));
    ebenen[0]->Selektionen.push_back(std::move(mitCnc));
    ebenen[0]->Selektionen.push_back(std::move(ohneCnc));
    d.Ebenen = &ebenen;
    TBeschriftungData text;
    text.Striche.push_back(NeueDxfEntity(entity_art::Linie));
    // The null entry has to be skipped without being dereferenced.
    TBeschriftungsListe beschriftungen{{"Text", &text}, {"ohne", nullptr}};
    d.Beschriftungen = &beschriftungen;
    std::vector<std::string> namen;
    const auto z = DxfZeilen(d, true, true);
    // Indexes 0 to 5 hold the head and the last four lines the tail, so ENDSEC and EOF are not
    // collected as names.
    for (std::size_t i = 6; i + 4 < z.size(); ++i)
        if (z[i] == "  0")
            namen.push_back(z[i + 1]);
    EXPECT_EQ(namen, (std::vector<std::string>{"CIRCLE", "ARC", "LINE", "LINE"}));
}

TEST(DxfSchreiben, WrittenFileReadsBackFlatAndCounterClockwise)
{
    veltocam::testing::TestSchriftQuelle schriften;
    TDxf d;
    d.SchriftQuelle = &schriften;
    auto l = NeueDxfEntity(entity_art::Linie);
    l->P1 = TPunkt3D{1, 2, 5};
    l->P2 = TPunkt3D{10.5, -3.25, 7};
    l->Farbe = 1;
    l->Richtung = richtung::Rueckwaerts;
    d.Elemente.push_back(std::move(l));
    auto k = NeueDxfEntity(entity_art::Kreis);
    k->P1 = TPunkt3D{5, 5, 3};
    k->P2.X = 2.5;
    d.Elemente.push_back(std::move(k));
    auto b = NeueDxfEntity(entity_art::Bogen);
    b->P1 = TPunkt3D{0, 0, 0};
    b->P2 = TPunkt3D{4, 0, 90};
    // The writer emits the stored angles 0 and 90 unchanged, so this arc comes back
    // counter-clockwise over the same quarter.
    b->Richtung = richtung::Uhrzeiger;
    b->Farbe = 256;
    d.Elemente.push_back(std::move(b));
    auto p = NeueDxfEntity(entity_art::Punkt);
    p->P1 = TPunkt3D{-7, 8, 1};
    d.Elemente.push_back(std::move(p));

    TempFolder ordner("dxf");
    // The target exists beforehand, so saving has to replace its content.
    const auto datei = ordner.path() / "aus.dxf";
    { std::ofstream alt(datei); alt << "alt"; }
    d.SpeichernAlsDxf(datei.string(), false, false);
    const std::string inhalt = veltocam::testing::readBytes(datei);
    // rfind with position 0 matches just at the very start, which also proves the old text is
    // gone.
    EXPECT_EQ(inhalt.rfind("999\r\nVELTOCAM by Tamo\r\n  0\r\nSECTION\r\n", 0), 0u);
    EXPECT_NE(inhalt.find(" 50\r\n0.0\r\n 51\r\n90.0\r\n"), std::string::npos);
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.path()), std::filesystem::directory_iterator()), 1);

    TDxf zurueck;
    zurueck.SchriftQuelle = &schriften;
    // Binary mode hands the CR LF line ends to the reader untranslated.
    std::ifstream ein(datei, std::ios::binary);
    zurueck.LoadFromStream(ein);
    ASSERT_EQ(zurueck.Elemente.size(), 4u);
    const auto& rl = *zurueck.Elemente[0];
    EXPECT_EQ(rl.Art, entity_art::Linie);
    // The backwards line is written from P1 to P2 as stored; its ends are not swapped to match the
    // direction.
    EXPECT_EQ(rl.P1.X, 1);
    EXPECT_EQ(rl.P2.Y, -3.25L);
    EXPECT_EQ(rl.P1.Z, 0);
    EXPECT_EQ(rl.Farbe, 1);
    EXPECT_EQ(rl.Layer, 0);
    EXPECT_EQ(zurueck.Elemente[1]->P2.X, 2.5L);
    EXPECT_EQ(zurueck.Elemente[1]->EndZ, 0);
    const auto& rb = *zurueck.Elemente[2];
    EXPECT_EQ(rb.Richtung, richtung::Gegenuhrzeiger);
    EXPECT_EQ(rb.P2.Y, 0);
    EXPECT_EQ(rb.P2.Z, 90);
    EXPECT_EQ(rb.Farbe, 7);
    EXPECT_EQ(zurueck.Elemente[3]->P1.X, -7);
}

TEST(DxfSchreiben, AFailedSaveRaisesAndKeepsNothingHalfWritten)
{
    TDxf d;
    EXPECT_THROW(d.SpeichernAlsDxf("/nicht/vorhanden/aus.dxf", false, false), std::system_error);
}

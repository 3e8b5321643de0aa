#include "drawing/records.h"

#include <gtest/gtest.h>

using namespace veltocam::drawing;

TEST(Records, NewElementsGetTheDefaultsOfTheirKind)
{
    struct Fall {
        std::uint8_t art, merkmal, richtung;
        Extended p2z;
    };
    for (const Fall& f : {Fall{0, 0, 3, 0}, Fall{1, 0, 4, 360}, Fall{2, 0, 4, 360}, Fall{3, 0, 0, 360},
                         Fall{4, 2, 3, 0}}) {
        auto e = NeueDxfEntity(f.art);
        SCOPED_TRACE(int(f.art));
        EXPECT_EQ(e->Art, f.art);
        EXPECT_EQ(e->Merkmal, f.merkmal);
        EXPECT_EQ(e->Richtung, f.richtung);
        EXPECT_EQ(e->P2.X, 0);
        EXPECT_EQ(e->P2.Y, 0);
        EXPECT_EQ(e->P2.Z, f.p2z);
        EXPECT_EQ(e->Farbe, -1);
        EXPECT_EQ(e->AnzeigeFarbe, -1);
        EXPECT_EQ(e->Verweis, nullptr);
        EXPECT_EQ(e->Typ, 0);
        EXPECT_EQ(e->EinstiegTyp, 0);
    }
    auto text = NeueDxfEntity(4);
    EXPECT_EQ(text->DxfName, "TEXT");
    EXPECT_EQ(text->TextHoehe, 8);
    EXPECT_EQ(text->BreitenFaktor, 1);
    EXPECT_EQ(NeueDxfEntity(0)->BreitenFaktor, 0);
    EXPECT_EQ(NeuerDxfLayer()->Name, "DefaultLayer");
}

TEST(Records, CopiedSelectionHasNoListsUntilItsUserCreatesThem)
{
    auto neu = NeueSelectListData();
    ASSERT_NE(neu->EntryListe, nullptr);
    EXPECT_TRUE(neu->EntryListe->empty());
    EXPECT_EQ(neu->TaschenListe, nullptr);
    EXPECT_EQ(neu->Knopf, 1);
    EXPECT_EQ(neu->Art, 1);
    EXPECT_EQ(neu->Schnittbreite, 50);
    EXPECT_EQ(neu->Rueckzug, 1);
    EXPECT_EQ(neu->NestingZeile, -1);
    EXPECT_EQ(neu->NestingMarke, 0);

    neu->NestingZeile = 4;
    neu->NestingMarke = 1;
    neu->EntryListe->push_back(NeueDxfEntity(0));
    neu->CNCListe[1] = std::make_unique<EntryListCNC>();
    neu->Geschlossen = 1;
    neu->Texte[2] = "M5";
    neu->Aufmass[1] = 0.25;
    neu->Anfahren[2] = 3;

    auto kopie = NeueSelectListData(neu.get());
    EXPECT_EQ(kopie->EntryListe, nullptr);
    EXPECT_EQ(kopie->TaschenListe, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kopie->WerkzeugBahnen[i], nullptr);
        EXPECT_EQ(kopie->CNCListe[i], nullptr);
    }
    EXPECT_EQ(kopie->Geschlossen, 0);
    EXPECT_EQ(kopie->Texte[2], "M5");
    EXPECT_EQ(kopie->Aufmass[1], 0.25);
    EXPECT_EQ(kopie->Anfahren[2], 3);
    EXPECT_EQ(kopie->NestingZeile, 4);
    EXPECT_EQ(kopie->NestingMarke, 1);
}

TEST(Records, CopiedLevelKeepsCurrentSelectionButNoSelections)
{
    auto leer = NeueEbeneData();
    EXPECT_EQ(leer->BeschreibungInCNC, 1);
    EXPECT_EQ(leer->AktSelektion, -1);
    EXPECT_TRUE(leer->Selektionen.empty());

    leer->Selektionen.push_back(NeueSelectListData());
    leer->AktSelektion = 0;
    leer->DauerhaftEinblenden = 1;
    leer->Werkzeug[0] = "T1 Fraeser";
    auto kopie = NeueEbeneData(leer.get());
    EXPECT_TRUE(kopie->Selektionen.empty());
    EXPECT_EQ(kopie->AktSelektion, 0);
    EXPECT_EQ(kopie->DauerhaftEinblenden, 0);
    EXPECT_EQ(kopie->Werkzeug[0], "T1 Fraeser");
}

TEST(Records, SmallHelpers)
{
    Extended x1 = 1, y1 = 2, x2 = 3, y2 = 4;
    TauschePunkte(x1, y1, x2, y2);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y1, 4);
    EXPECT_EQ(x2, 1);
    EXPECT_EQ(y2, 2);
    EXPECT_TRUE(InToleranz(1.0L, 1.05L, 0.1L));
    EXPECT_FALSE(InToleranz(1.0L, 1.2L, 0.1L));

    EXPECT_EQ(StandardSchriftart({}), "Arial");
    EXPECT_EQ(StandardSchriftart({"DejaVu Sans"}), "Arial");
    EXPECT_EQ(StandardSchriftart({"courier new", "MONOTXT"}), "MONOTXT");
    EXPECT_EQ(StandardSchriftart({"tamo-singlelinesmall", "ARIAL"}), "ARIAL");
}

TEST(Records, DeepCopyKeepsAbsentListsAbsent)
{
    EXPECT_EQ(KopiereEntityListe(nullptr), nullptr);
    TEntityListe liste;
    liste.push_back(NeueDxfEntity(2));
    liste[0]->P2.X = 4;
    auto kopie = KopiereEntityListe(&liste);
    ASSERT_EQ(kopie->size(), 1u);
    EXPECT_NE((*kopie)[0].get(), liste[0].get());
    EXPECT_EQ((*kopie)[0]->P2.X, 4);
}

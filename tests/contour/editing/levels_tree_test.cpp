#include <gtest/gtest.h>

#include "contour/editing/levels_tree.h"
#include "job_host.h"

using namespace veltocam;
using namespace veltocam::contour;
using namespace veltocam::contour::test;
using drawing::TEntityListe;

namespace {

TEntityListe Linien(int Anzahl)
{
    TEntityListe l;
    for (int i = 0; i < Anzahl; ++i)
        l.push_back(toolpath::test::Linie(i, 0, i + 1, 0));
    return l;
}

drawing::TEntityListePtr ListeVon(int Anzahl)
{
    auto l = std::make_unique<TEntityListe>(Linien(Anzahl));
    return l;
}

std::vector<int> KinderArten(const TBaumZeile& Z)
{
    std::vector<int> arten;
    for (const TBaumZeile& k : Z.Kinder)
        arten.push_back(k.Pos.Art);
    return arten;
}

} // namespace

// A selection with roughing and finishing lists and a pocket shows three rows below it; the
// counts add up the element lists.
TEST(EbenenBaum, ZeilenUndAnzahlen)
{
    TestAuftrag t;
    drawing::TEbeneData& e = t.Ebene(0);
    e.StartZ = 10;
    e.EndZ = -2.5;
    e.Werkzeug = {"Schrupp", "Schlicht", "Fase"};
    e.WerkzeugAktiv = {1, 0, 1};
    drawing::TSelectListData& s = Haenge(e, drawing::kontur_type::G41, 1, Linien(12));
    s.CNCListe[0] = ListeVon(20);
    s.CNCListe[1] = ListeVon(20);
    s.TaschenListe = ListeVon(17);
    Haenge(e, drawing::kontur_type::G40, 1, Linien(3));

    const std::vector<TBaumZeile> baum = BaueEbenenBaum(t.Auftrag.EbenenList);
    ASSERT_EQ(baum.size(), 1u);
    ASSERT_EQ(baum[0].Kinder.size(), 2u);
    EXPECT_EQ(KinderArten(baum[0].Kinder[0]),
              (std::vector<int>{baum_art::Schruppen, baum_art::Schlichten, baum_art::Tasche}));
    EXPECT_TRUE(baum[0].Kinder[1].Kinder.empty());

    const auto ebene = EbenenBaumTexte(t.Auftrag.EbenenList, baum[0].Pos);
    EXPECT_EQ(ebene, (std::array<std::string, 7>{"", "10.000", "-2.500", "Schrupp", "", "Fase", "2"}));
    EXPECT_EQ(EbenenBaumTexte(t.Auftrag.EbenenList, baum[0].Kinder[0].Pos)[6], "12 (57)");
    EXPECT_EQ(EbenenBaumTexte(t.Auftrag.EbenenList, baum[0].Kinder[1].Pos)[6], "3 (0)");
    EXPECT_EQ(EbenenBaumTexte(t.Auftrag.EbenenList, baum[0].Kinder[0].Kinder[2].Pos)[6], "17");
    EXPECT_EQ(EbenenBaumTexte(t.Auftrag.EbenenList, baum[0].Kinder[0].Kinder[1].Pos)[1], "");

    // Icons follow the button that made the selection.
    struct Fall {
        drawing::KonturType Befehl;
        int Art;
        std::uint8_t Tasche, Option7;
        int Icon;
    };
    namespace art = toolpath::selektion_art;
    const Fall faelle[] = {{drawing::kontur_type::Bohren, art::Kontur, 0, 0, 11},
                           {drawing::kontur_type::G41, art::Kontur, 1, 0, 19},
                           {drawing::kontur_type::G41, art::Kontur, 2, 0, 39},
                           {drawing::kontur_type::G41, art::Weiter, 0, 4, 47},
                           {drawing::kontur_type::G41, art::Weiter, 0, 8, 48},
                           {drawing::kontur_type::G40, art::Rahmen, 0, 0, 63},
                           {drawing::kontur_type::G40, art::Mark, 0, 0, -1}};
    for (const Fall& f : faelle) {
        s.Befehlstyp = f.Befehl;
        s.Art = f.Art;
        s.TascheBerechnet = f.Tasche;
        s.Option7 = f.Option7;
        EXPECT_EQ(EbenenBaumIcon(t.Auftrag.EbenenList, baum[0].Kinder[0].Pos), f.Icon) << f.Art;
    }
    EXPECT_EQ(EbenenBaumIcon(t.Auftrag.EbenenList, baum[0].Pos), 43);
    EXPECT_EQ(EbenenBaumIcon(t.Auftrag.EbenenList, baum[0].Kinder[0].Kinder[0].Pos), -1);
}

TEST(EbenenBaum, ZiehenNurUnterGeschwistern)
{
    const TBaumPos s0{baum_art::Selektion, 0, 0}, s1{baum_art::Selektion, 0, 1}, s2{baum_art::Selektion, 0, 2};
    const TBaumPos andere{baum_art::Selektion, 1, 0}, e0{baum_art::Ebene, 0, -1}, e1{baum_art::Ebene, 1, -1};
    const TBaumPos tasche{baum_art::Tasche, 0, 0};
    struct Fall {
        TBaumPos Gezogen, Ziel;
        TAblegeArt Art;
        bool Erlaubt;
    };
    const Fall faelle[] = {
        {s0, s1, TAblegeArt::Unten, true},
        {s0, s2, TAblegeArt::Oben, true},
        {s0, s1, TAblegeArt::Oben, false}, // right above itself: nothing would move
        {s0, s1, TAblegeArt::Auf, false},  // on its own successor
        {s1, s0, TAblegeArt::Unten, false},
        {s0, s0, TAblegeArt::Auf, false},
        {s0, andere, TAblegeArt::Oben, false}, // another level
        {s0, e1, TAblegeArt::Oben, false},
        {e0, e1, TAblegeArt::Unten, true},
        {tasche, s1, TAblegeArt::Oben, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DarfAblegen(f.Gezogen, f.Ziel, f.Art), f.Erlaubt)
            << f.Gezogen.Art << f.Gezogen.Ebene << f.Gezogen.Selektion << " -> " << f.Ziel.Art << f.Ziel.Ebene
            << f.Ziel.Selektion << " " << static_cast<int>(f.Art);
}

TEST(EbenenBaum, AblegenVerschiebtUndMachtAktuell)
{
    TestAuftrag t;
    drawing::TEbeneData& e = t.Ebene(0);
    Haenge(e, drawing::kontur_type::G40, 1, Linien(1));
    Haenge(e, drawing::kontur_type::G40, 1, Linien(2));
    drawing::TSelectListData* erste = e.Selektionen[0].get();
    e.AktSelektion = 1;

    // Selection 0 below selection 1 moves to index 1 and becomes current.
    const TBaumPos s0{baum_art::Selektion, 0, 0}, s1{baum_art::Selektion, 0, 1};
    EXPECT_TRUE(EbenenBaumAblegen(t.Auftrag, s0, &s1, TAblegeArt::Unten, false));
    EXPECT_EQ(e.Selektionen[1].get(), erste);
    EXPECT_EQ(e.AktSelektion, 1);

    // Across levels the drop is refused and nothing moves.
    t.Auftrag.ToolButtonE1Click(false);
    ASSERT_EQ(t.Auftrag.EbenenList.size(), 2u);
    const TBaumPos fremd{baum_art::Selektion, 1, 0};
    Haenge(t.Ebene(1), drawing::kontur_type::G40, 1, Linien(1));
    EXPECT_FALSE(EbenenBaumAblegen(t.Auftrag, s0, &fremd, TAblegeArt::Oben, false));
    EXPECT_EQ(e.Selektionen[1].get(), erste);
    EXPECT_EQ(t.Ebene(1).Selektionen.size(), 1u);

    // Dropped on no row: below the header goes to the end, above it to the front.
    EXPECT_TRUE(EbenenBaumAblegen(t.Auftrag, s1, nullptr, TAblegeArt::Irgendwo, false));
    EXPECT_EQ(e.Selektionen[0].get(), erste);
    EXPECT_TRUE(EbenenBaumAblegen(t.Auftrag, s0, nullptr, TAblegeArt::Irgendwo, true));
    EXPECT_EQ(e.Selektionen[1].get(), erste);

    // A dragged level (not the current one) becomes current and its fields are shown; the
    // former current level keeps the values its fields held.
    t.Auftrag.EbenenList[0]->Beschreibung = "oben";
    t.Auftrag.EbenenList[1]->Beschreibung = "unten";
    t.Auftrag.Umgebung.Einstellungen.SpinButtonAktEbene = 1;
    t.Auftrag.SetzeFeldernVonEbenenDaten(1);
    t.Auftrag.Felder.CComboBoxEBeschr = "unten geaendert";
    drawing::TEbeneData* gezogen = t.Auftrag.EbenenList[0].get();
    const TBaumPos e0{baum_art::Ebene, 0, -1}, e1{baum_art::Ebene, 1, -1};
    EXPECT_TRUE(EbenenBaumAblegen(t.Auftrag, e0, &e1, TAblegeArt::Unten, false));
    EXPECT_EQ(t.Auftrag.EbenenList[1].get(), gezogen);
    EXPECT_EQ(t.Auftrag.AktEbeneIndex(), 1);
    EXPECT_EQ(t.Auftrag.EbenenList[0]->Beschreibung, "unten geaendert");
    EXPECT_EQ(t.Auftrag.Felder.CComboBoxEBeschr, "oben");
}

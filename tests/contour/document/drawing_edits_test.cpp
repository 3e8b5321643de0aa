#include "contour/document/drawing_edits.h"
#include "contour/document/object_commands.h"

#include "../../toolpath/tool_path_host.h"
#include "contour/editing/object_shapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace kontur_zeichnungs_befehle_test {

namespace tt = veltocam::toolpath::test;
namespace drawing = veltocam::drawing;
using namespace veltocam::contour;

long Tausendstel(drawing::Extended v)
{
    return std::lround(static_cast<double>(v) * 1000);
}

// The drawing as text: kind, end points (rounded to 1/1000) and mark of every element.
std::string Bild(const TKonturDokument& d)
{
    std::ostringstream s;
    for (const auto& e : d.Zeichnung().Elemente)
        s << int(e->Art) << ':' << Tausendstel(e->P1.X) << ',' << Tausendstel(e->P1.Y) << ','
          << Tausendstel(e->P2.X) << ',' << Tausendstel(e->P2.Y) << ',' << e->Kennung << ';';
    return s.str();
}

// The end points of a line as a sorted pair of (x, y) in thousandths.
std::vector<std::pair<long, long>> Enden(const drawing::TIntDxfEntity& e)
{
    std::vector<std::pair<long, long>> p{{Tausendstel(e.P1.X), Tausendstel(e.P1.Y)},
                                         {Tausendstel(e.P2.X), Tausendstel(e.P2.Y)}};
    std::sort(p.begin(), p.end());
    return p;
}

// Undo gives back the drawing before, redo the drawing after, twice over.
void ZurueckUndWieder(TKonturDokument& d, const std::string& vorher, const std::string& nachher)
{
    for (int runde = 0; runde < 2; ++runde) {
        VerlaufSchritt(d, true);
        EXPECT_EQ(Bild(d), vorher) << runde;
        VerlaufSchritt(d, false);
        EXPECT_EQ(Bild(d), nachher) << runde;
    }
}

struct TTransformFall {
    const char* Name;
    TObjektTransform T;
    std::vector<std::pair<long, long>> Enden; // of row 0 afterwards
};

TObjektTransform Transform(decltype(TObjektTransform::Art) Art, drawing::Extended A, drawing::Extended B = 0, bool InX = true)
{
    TObjektTransform t;
    t.Art = Art;
    t.Winkel = A;
    t.DX = A;
    t.DY = B;
    t.Faktor = A;
    t.InX = InX;
    return t;
}

} // namespace kontur_zeichnungs_befehle_test

using namespace kontur_zeichnungs_befehle_test;

// Each transform changes the marked line only (about the centre of its box), cuts the links a
// selection holds to it, and is one undo step; the focus stays on a marked row.
TEST(KonturDokumentZeichnung, TransformsChangeTheMarkedRowsAsOneUndoStep)
{
    const TTransformFall faelle[] = {
        {"drehen", Transform(TObjektTransform::Drehen, 90), {{3000, 7000}, {7000, -3000}}},
        {"verschieben", Transform(TObjektTransform::Verschieben, 5, -2), {{5000, -2000}, {15000, 2000}}},
        {"spiegeln X", Transform(TObjektTransform::Spiegeln, 0, 0, true), {{0, 4000}, {10000, 0}}},
        {"spiegeln Y", Transform(TObjektTransform::Spiegeln, 0, 0, false), {{0, 4000}, {10000, 0}}},
        {"dehnen", Transform(TObjektTransform::Dehnen, 2), {{-5000, -2000}, {15000, 6000}}},
    };
    for (const TTransformFall& f : faelle) {
        SCOPED_TRACE(f.Name);
        TKonturDokument d;
        auto& l = d.Zeichnung().Elemente;
        l.push_back(tt::Linie(0, 0, 10, 4));
        l.push_back(tt::Linie(20, 0, 20, 10));
        // A selection of the first level holds a link to row 0.
        auto sel = drawing::NeueSelectListData();
        sel->EntryListe->push_back(drawing::KopiereDxfEntity(*l[0]));
        sel->EntryListe->back()->Verweis = l[0].get();
        const drawing::TIntDxfEntity* kopie = sel->EntryListe->back().get();
        d.Auftrag().EbenenList.front()->Selektionen.push_back(std::move(sel));
        const std::string vorher = Bild(d);
        const std::string zeile1 = Bild(d).substr(Bild(d).find(';') + 1);

        const TDokumentErgebnis r = ObjekteTransformieren(d, {0, 7}, 1, f.T, "transform");
        EXPECT_TRUE(r.Hat(dokument_aenderung::Zeichnung));
        EXPECT_TRUE(r.Hat(dokument_aenderung::Verlauf));
        EXPECT_EQ(r.Markiert, std::vector<int>{0});
        EXPECT_EQ(r.Fokus, 0);
        EXPECT_EQ(Enden(*l[0]), f.Enden);
        EXPECT_EQ(Bild(d).substr(Bild(d).find(';') + 1), zeile1);
        EXPECT_EQ(kopie->Verweis, nullptr);
        EXPECT_TRUE(d.Laden.ZeichnungGeaendert);
        ASSERT_EQ(d.Verlauf().Zurueck().size(), 1u);
        EXPECT_EQ(d.Verlauf().Zurueck().back().Text, "transform");
        ZurueckUndWieder(d, vorher, Bild(d));
    }
}

// Without a marked row that names an object nothing changes and the window beeps.
TEST(KonturDokumentZeichnung, EditsWithoutMarkedRowsChangeNothing)
{
    TKonturDokument d;
    d.Zeichnung().Elemente.push_back(tt::Linie(0, 0, 10, 0));
    const std::string vorher = Bild(d);
    EXPECT_TRUE(ObjekteTransformieren(d, {}, -1, Transform(TObjektTransform::Verschieben, 1), "t").Signalton);
    EXPECT_TRUE(ObjekteTransformieren(d, {3}, 3, Transform(TObjektTransform::Verschieben, 1), "t").Signalton);
    EXPECT_TRUE(ObjekteSchliessen(d, {}, -1, "s").Signalton);
    const TDokumentErgebnis leer = ObjekteHinzufuegen(d, {}, 0, "n");
    EXPECT_FALSE(leer.Hat(dokument_aenderung::Zeichnung));
    EXPECT_EQ(Bild(d), vorher);
    EXPECT_TRUE(d.Verlauf().Zurueck().empty());
    EXPECT_FALSE(d.Laden.ZeichnungGeaendert);
}

// Closing an open corner of two lines inserts the closing line, marks it with the two and
// keeps the focused object focused; one undo step takes the line back.
TEST(KonturDokumentZeichnung, ClosingOpenEndsIsOneUndoStep)
{
    TKonturDokument d;
    auto& l = d.Zeichnung().Elemente;
    l.push_back(tt::Kreis(50, 50, 3));
    l.push_back(tt::Linie(0, 0, 10, 0));
    l.push_back(tt::Linie(10, 0, 10, 10));
    const drawing::TIntDxfEntity* fokusElement = l[2].get();
    const std::string vorher = Bild(d);

    const TDokumentErgebnis r = ObjekteSchliessen(d, {1, 2}, 2, "schliessen");
    ASSERT_EQ(l.size(), 4u);
    ASSERT_TRUE(r.Hat(dokument_aenderung::Zeichnung));
    EXPECT_EQ(r.Markiert.size(), 3u);
    ASSERT_GE(r.Fokus, 0);
    EXPECT_EQ(l[static_cast<std::size_t>(r.Fokus)].get(), fokusElement);
    // The new line joins the two free ends (0, 0) and (10, 10).
    int neu = -1;
    for (int z : r.Markiert)
        if (l[static_cast<std::size_t>(z)].get() != fokusElement && Enden(*l[static_cast<std::size_t>(z)]) ==
                                                                            std::vector<std::pair<long, long>>{
                                                                                {0, 0}, {10000, 10000}})
            neu = z;
    EXPECT_GE(neu, 0);
    ZurueckUndWieder(d, vorher, Bild(d));

    // Closed already: nothing to add, nothing recorded.
    TKonturDokument g;
    g.Zeichnung().Elemente.push_back(tt::Kreis(0, 0, 5));
    const TDokumentErgebnis k = ObjekteSchliessen(g, {0}, 0, "schliessen");
    EXPECT_FALSE(k.Hat(dokument_aenderung::Zeichnung));
    EXPECT_EQ(g.Zeichnung().Elemente.size(), 1u);
    EXPECT_TRUE(g.Verlauf().Zurueck().empty());
}

// New objects come in at the row (kept within the list), marked as new, the first focused;
// one undo step takes them all back.
TEST(KonturDokumentZeichnung, NewObjectsAreInsertedMarkedAndUndoneTogether)
{
    const std::pair<int, int> faelle[] = {{1, 1}, {99, 2}, {-4, 0}}; // asked, inserted at
    for (const auto& [position, ziel] : faelle) {
        SCOPED_TRACE(position);
        TKonturDokument d;
        auto& l = d.Zeichnung().Elemente;
        l.push_back(tt::Linie(0, 0, 1, 0));
        l.push_back(tt::Linie(0, 1, 1, 1));
        const std::string vorher = Bild(d);
        drawing::TEntityListe neue;
        neue.push_back(tt::Linie(5, 5, 6, 5));
        neue.push_back(nullptr); // left out
        neue.push_back(tt::Kreis(7, 7, 1));
        const TDokumentErgebnis r = ObjekteHinzufuegen(d, std::move(neue), position, "neu");
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(r.Markiert, (std::vector<int>{ziel, ziel + 1}));
        EXPECT_EQ(r.Fokus, ziel);
        EXPECT_EQ(l[static_cast<std::size_t>(ziel)]->P1.X, 5);
        EXPECT_EQ(l[static_cast<std::size_t>(ziel + 1)]->Art, drawing::entity_art::Kreis);
        for (int z : r.Markiert) {
            EXPECT_EQ(l[static_cast<std::size_t>(z)]->Kennung, FormNeuKennung);
            EXPECT_EQ(l[static_cast<std::size_t>(z)]->AnzeigeFarbe, FormNeuFarbe);
        }
        EXPECT_TRUE(d.Laden.ZeichnungGeaendert);
        ZurueckUndWieder(d, vorher, Bild(d));
    }
}

// "Dupliz": the sets of copies of the marked rows go in after the last marked one, each set
// shifted further along the direction; one undo step. Incomplete values change nothing.
TEST(KonturDokumentZeichnung, DuplicatesFollowTheMarkedRowsAsOneUndoStep)
{
    struct TFall {
        drawing::Extended Richtung;
        long DX, DY; // thousandths per shift of 10
    };
    for (const TFall& f : {TFall{0, 10000, 0}, TFall{90, 0, 10000}, TFall{180, -10000, 0}}) {
        SCOPED_TRACE(static_cast<double>(f.Richtung));
        TKonturDokument d;
        auto& l = d.Zeichnung().Elemente;
        l.push_back(tt::Linie(0, 0, 5, 0));
        l.push_back(tt::Kreis(50, 50, 2));
        l.push_back(tt::Linie(0, 5, 5, 5));
        const std::string vorher = Bild(d);
        TDuplizierWerte w;
        w.Erste = 10;
        w.Weitere = 20;
        w.Richtung = f.Richtung;
        w.Anzahl = 2;
        const TDokumentErgebnis r = ObjekteDuplizieren(d, {0, 2}, w, "dupliz");
        ASSERT_EQ(l.size(), 7u);
        EXPECT_EQ(r.Markiert, (std::vector<int>{3, 4, 5, 6}));
        EXPECT_EQ(r.Fokus, 3);
        // Sets in order: shifted by Erste, then by Erste + Weitere.
        const long schritte[] = {1, 1, 3, 3};
        const drawing::TIntDxfEntity* quelle[] = {l[0].get(), l[2].get(), l[0].get(), l[2].get()};
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& k = *l[3 + i];
            EXPECT_EQ(Tausendstel(k.P1.X) - Tausendstel(quelle[i]->P1.X), f.DX * schritte[i]) << i;
            EXPECT_EQ(Tausendstel(k.P1.Y) - Tausendstel(quelle[i]->P1.Y), f.DY * schritte[i]) << i;
            EXPECT_EQ(k.Kennung, FormNeuKennung);
        }
        ZurueckUndWieder(d, vorher, Bild(d));
    }
    TKonturDokument d;
    d.Zeichnung().Elemente.push_back(tt::Linie(0, 0, 5, 0));
    TDuplizierWerte unvollstaendig;
    unvollstaendig.Anzahl = 3; // no shift
    EXPECT_FALSE(ObjekteDuplizieren(d, {0}, unvollstaendig, "d").Hat(dokument_aenderung::Zeichnung));
    EXPECT_TRUE(ObjekteDuplizieren(d, {}, unvollstaendig, "d").Signalton);
    EXPECT_EQ(d.Zeichnung().Elemente.size(), 1u);
    EXPECT_TRUE(d.Verlauf().Zurueck().empty());
}

// A drawn object goes in after the last marked row (else at the focus, else at the top) as a
// new object, alone marked and focused; one undo step.
TEST(KonturDokumentZeichnung, ADrawnObjectGoesInAtTheNewObjectRow)
{
    struct TFall {
        std::vector<int> Markiert;
        int Fokus;
        int Zeile;
    };
    const TFall faelle[] = {{{0}, 0, 1}, {{}, 1, 1}, {{}, -1, 0}};
    for (const TFall& f : faelle) {
        TKonturDokument d;
        auto& l = d.Zeichnung().Elemente;
        l.push_back(tt::Linie(0, 0, 5, 0));
        l.push_back(tt::Linie(0, 5, 5, 5));
        const std::string vorher = Bild(d);
        const auto objekt = tt::Kreis(3, 4, 1);
        const TDokumentErgebnis r = NeuesObjekt(d, *objekt, f.Markiert, f.Fokus, "neu");
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(r.Markiert, std::vector<int>{f.Zeile});
        EXPECT_EQ(r.Fokus, f.Zeile);
        const auto& neu = *l[static_cast<std::size_t>(f.Zeile)];
        EXPECT_EQ(neu.Art, drawing::entity_art::Kreis);
        EXPECT_NE(&neu, objekt.get());
        EXPECT_TRUE(d.Laden.ZeichnungGeaendert);
        ZurueckUndWieder(d, vorher, Bild(d));
    }
}

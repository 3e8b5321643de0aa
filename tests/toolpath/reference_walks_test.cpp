// Two walks over a selection's list are fast on lists of many thousands of elements and must give
// exactly the results of the walks as first written (reference_walks.h), here run side by side
// on copies of the same lists:
// - the removal of short elements compacts the list once instead of erasing each element where it
//   stands: the same elements in the same order, every field equal, the same drawing elements
//   unlinked; over random curves of short and long lines and arcs (gaps, arcs of one circle,
//   nearly collinear lines, drilling positions, circles), curves drawn as thousands of short lines
//   and every fixture drawing, with the parameters each caller passes and with minimum counts
//   that stop the walk half-way;
// - the chain order finds the element that goes on through a grid of the elements' points instead
//   of scanning all: the same order and marks, over the same curves stored in order, rotated (as
//   the backward pass of a pick leaves them), reversed and shuffled, with rings and gaps.

#include <gtest/gtest.h>

#include <cctype>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "reference_walks.h"
#include "drawing/tdxf.h"
#include "test_folders.h"
#include "toolpath/chain_order.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath_test_support.h"

namespace veltocam::toolpath {
namespace {

using namespace testing;
using drawing::Extended;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;
namespace art = drawing::entity_art;

constexpr double Pi = 3.14159265358979323846;

// A list of elements with the drawing elements they refer to: element i of the list and element
// i of the drawing point at each other, the drawing element marked i + 1 (the first -1).
struct TVerknuepft {
    TEntityListe Liste;
    TEntityListe Zeichnung;
};

TVerknuepft Verknuepfen(const TEntityListe& Quelle)
{
    TVerknuepft v;
    for (std::size_t i = 0; i < Quelle.size(); ++i) {
        v.Liste.push_back(drawing::KopiereDxfEntity(*Quelle[i]));
        v.Zeichnung.push_back(drawing::KopiereDxfEntity(*Quelle[i]));
        const std::int32_t marke = i == 0 ? -1 : static_cast<std::int32_t>(i + 1);
        v.Liste[i]->Marke = marke;
        v.Zeichnung[i]->Marke = marke;
        v.Liste[i]->Verweis = v.Zeichnung[i].get();
        v.Zeichnung[i]->Verweis = v.Liste[i].get();
    }
    return v;
}

// The positions of the elements of a list; Stelle gives -1 for no element, -2 for one not in it.
struct TStellen {
    std::unordered_map<const TIntDxfEntity*, long> Index;
    explicit TStellen(const TEntityListe& L)
    {
        for (std::size_t i = 0; i < L.size(); ++i)
            Index[L[i].get()] = static_cast<long>(i);
    }
    long Stelle(const TIntDxfEntity* E) const
    {
        if (E == nullptr)
            return -1;
        const auto i = Index.find(E);
        return i == Index.end() ? -2 : i->second;
    }
};

bool Gleich(Extended A, Extended B)
{
    return (A == B && std::signbit(A) == std::signbit(B)) || (std::isnan(A) && std::isnan(B));
}

// Every field of two elements, links compared by the position they point to.
std::string Unterschied(const TIntDxfEntity& A, const TIntDxfEntity& B, long VerweisA, long VerweisB)
{
    std::string u;
    const auto zahl = [&](const char* Name, Extended X, Extended Y) {
        if (!Gleich(X, Y))
            u += std::string(Name) + " " + std::to_string(static_cast<double>(X)) + " != " +
                 std::to_string(static_cast<double>(Y)) + "; ";
    };
    const auto ganz = [&](const char* Name, long X, long Y) {
        if (X != Y)
            u += std::string(Name) + " " + std::to_string(X) + " != " + std::to_string(Y) + "; ";
    };
    zahl("P1.X", A.P1.X, B.P1.X);
    zahl("P1.Y", A.P1.Y, B.P1.Y);
    zahl("P1.Z", A.P1.Z, B.P1.Z);
    zahl("P2.X", A.P2.X, B.P2.X);
    zahl("P2.Y", A.P2.Y, B.P2.Y);
    zahl("P2.Z", A.P2.Z, B.P2.Z);
    zahl("EndZ", A.EndZ, B.EndZ);
    zahl("Z2", A.Z2, B.Z2);
    zahl("Z3", A.Z3, B.Z3);
    zahl("LinienBreite", A.LinienBreite, B.LinienBreite);
    zahl("WerkzeugBreite", A.WerkzeugBreite, B.WerkzeugBreite);
    zahl("TextHoehe", A.TextHoehe, B.TextHoehe);
    zahl("BreitenFaktor", A.BreitenFaktor, B.BreitenFaktor);
    zahl("Drehung", A.Drehung, B.Drehung);
    zahl("Wert4", A.Wert4, B.Wert4);
    ganz("Art", A.Art, B.Art);
    ganz("Typ", A.Typ, B.Typ);
    ganz("Richtung", A.Richtung, B.Richtung);
    ganz("EinstiegTyp", A.EinstiegTyp, B.EinstiegTyp);
    ganz("Flags", A.Flags, B.Flags);
    ganz("Zyklus", A.Zyklus, B.Zyklus);
    ganz("Merkmal", A.Merkmal, B.Merkmal);
    ganz("Marke", A.Marke, B.Marke);
    ganz("Layer", A.Layer, B.Layer);
    ganz("Farbe", A.Farbe, B.Farbe);
    ganz("AnzeigeFarbe", A.AnzeigeFarbe, B.AnzeigeFarbe);
    ganz("Kennung", A.Kennung, B.Kennung);
    ganz("LinienTyp", A.LinienTyp, B.LinienTyp);
    ganz("StyleIndex", A.StyleIndex, B.StyleIndex);
    ganz("Ausrichtung", A.Ausrichtung, B.Ausrichtung);
    ganz("Ordnung", A.Ordnung, B.Ordnung);
    ganz("Verweis", VerweisA, VerweisB);
    if (A.Text != B.Text || A.Text2 != B.Text2 || A.DxfName != B.DxfName || A.Text4 != B.Text4)
        u += "texts; ";
    return u;
}

struct TParameter {
    std::uint8_t VerweisLoesen;
    int MindestAnzahl; // below 0: the list's count plus this
    Extended T;
    Extended Lmin;
    bool Satzoptimierung;
};

// The parameters the callers pass (picking, the tool band, pocket passes, the nesting), merging
// with wider and narrower tolerances, and minimum counts that stop the walk.
const std::vector<TParameter>& Parameter()
{
    static const std::vector<TParameter> p = {
        {1, 2, -1, 0.1L, true},  {1, 2, -1, 0.5L, true},  {1, 2, -1, 0, true},    {0, 3, -1, 0.1L, true},
        {0, 3, 0.2L, 0.2L, true}, {0, 3, 0.1L, 0.2L, false}, {0, 3, 0.1L, 0.2L, true}, {0, 2, 1, 0.05L, true},
        {0, 2, 0.2L, 0, true},   {1, 0, 5, 1, true},      {1, -3, 0.2L, 0.3L, true}, {0, -1, 2, 0.5L, true},
        {1, -20, 0.2L, 2, true},
    };
    return p;
}

// Runs both walks on linked copies of Quelle with every parameter set and compares them.
void Vergleiche(const TEntityListe& Quelle, const std::string& Name)
{
    for (std::size_t k = 0; k < Parameter().size(); ++k) {
        for (const bool verbunden : {false, true}) {
            const TParameter& p = Parameter()[k];
            SCOPED_TRACE(Name + ", parameter set " + std::to_string(k) + (verbunden ? ", joints snapped" : ""));
            TKonturEinstellungen einstellungen;
            einstellungen.CheckBoxSOTI = p.Satzoptimierung;
            const int mindest =
                p.MindestAnzahl >= 0 ? p.MindestAnzahl : static_cast<int>(Quelle.size()) + p.MindestAnzahl;
            TVerknuepft neu = Verknuepfen(Quelle);
            TVerknuepft alt = Verknuepfen(Quelle);
            if (verbunden) {
                KonturStartEndePunkteGenauVerbinden(&neu.Liste);
                KonturStartEndePunkteGenauVerbinden(&alt.Liste);
            }
            KonturZuKleineObjekteLoeschen(einstellungen, &neu.Liste, p.VerweisLoesen, mindest, p.T, p.Lmin);
            KonturZuKleineObjekteLoeschenEinzeln(einstellungen, &alt.Liste, p.VerweisLoesen, mindest, p.T, p.Lmin);
            ASSERT_EQ(neu.Liste.size(), alt.Liste.size());
            const TStellen neuListe(neu.Liste), altListe(alt.Liste);
            const TStellen neuZeichnung(neu.Zeichnung), altZeichnung(alt.Zeichnung);
            for (std::size_t i = 0; i < neu.Liste.size(); ++i) {
                ASSERT_NE(neu.Liste[i], nullptr) << "element " << i;
                const std::string u =
                    Unterschied(*neu.Liste[i], *alt.Liste[i], neuZeichnung.Stelle(neu.Liste[i]->Verweis),
                                altZeichnung.Stelle(alt.Liste[i]->Verweis));
                ASSERT_TRUE(u.empty()) << "element " << i << ": " << u;
            }
            for (std::size_t i = 0; i < neu.Zeichnung.size(); ++i) {
                const std::string u =
                    Unterschied(*neu.Zeichnung[i], *alt.Zeichnung[i], neuListe.Stelle(neu.Zeichnung[i]->Verweis),
                                altListe.Stelle(alt.Zeichnung[i]->Verweis));
                ASSERT_TRUE(u.empty()) << "drawing element " << i << ": " << u;
            }
        }
    }
}

// A random curve of N elements walked from the origin: lines of every length from a thousandth
// to 20 turning a little or much, arcs (some followed by further arcs of the same circle, some
// nearly closed), now and then a circle or a drilling position, some joints left open by up to
// 0.15, lines and arcs in either traversal direction; every other curve closed by a line.
TEntityListe ZufallsKurve(std::mt19937& Zufall, int N)
{
    std::uniform_real_distribution<double> eins(0, 1);
    const auto zwischen = [&](double A, double B) { return A + (B - A) * eins(Zufall); };
    const auto laenge = [&]() {
        const double w = eins(Zufall);
        return w < 0.5 ? zwischen(0.001, 0.12) : w < 0.8 ? zwischen(0.12, 2) : zwischen(2, 20);
    };
    TEntityListe l;
    double x = 0, y = 0, richtung = zwischen(0, 360);
    const drawing::CNCEntityType linienTyp = static_cast<drawing::CNCEntityType>(1 + Zufall() % 3);
    while (static_cast<int>(l.size()) < N) {
        if (eins(Zufall) < 0.1) {
            const double w = zwischen(0, 2 * Pi), d = zwischen(0, 0.15);
            x += d * std::cos(w);
            y += d * std::sin(w);
        }
        const double wahl = eins(Zufall);
        if (wahl < 0.55) {
            richtung += eins(Zufall) < 0.7 ? zwischen(-3, 3) : zwischen(-120, 120);
            const double s = laenge();
            const double nx = x + s * std::cos(richtung * Pi / 180), ny = y + s * std::sin(richtung * Pi / 180);
            auto e = eins(Zufall) < 0.5 ? Linie(x, y, nx, ny) : Linie(nx, ny, x, y);
            if (e->P1.X != x || e->P1.Y != y)
                e->Richtung = drawing::richtung::Rueckwaerts;
            e->Typ = eins(Zufall) < 0.9 ? linienTyp : static_cast<drawing::CNCEntityType>(1 + Zufall() % 3);
            l.push_back(std::move(e));
            x = nx;
            y = ny;
        } else if (wahl < 0.92) {
            const bool ccw = eins(Zufall) < 0.5;
            const double r = eins(Zufall) < 0.5 ? zwischen(0.02, 1) : zwischen(1, 20);
            const double seite = ccw ? 90 : -90;
            const double cx = x + r * std::cos((richtung + seite) * Pi / 180);
            const double cy = y + r * std::sin((richtung + seite) * Pi / 180);
            double a = std::atan2(y - cy, x - cx) * 180 / Pi;
            const int stuecke = eins(Zufall) < 0.4 ? 1 + static_cast<int>(Zufall() % 4) : 1;
            const double rr = r * (eins(Zufall) < 0.5 ? 1 : 1 + zwischen(-1e-3, 1e-3));
            for (int k = 0; k < stuecke && static_cast<int>(l.size()) < N; ++k) {
                const double sweep = eins(Zufall) < 0.05  ? 359.99
                                     : eins(Zufall) < 0.5 ? zwischen(0.01, 5)
                                                          : zwischen(5, 120);
                const double b = ccw ? a + sweep : a - sweep;
                l.push_back(Bogen(cx, cy, k == 0 ? r : rr, a, b, ccw));
                a = b;
            }
            x = cx + r * std::cos(a * Pi / 180);
            y = cy + r * std::sin(a * Pi / 180);
            richtung = a + (ccw ? 90 : -90);
        } else if (wahl < 0.96) {
            l.push_back(Kreis(x, y, zwischen(0, 3)));
        } else {
            auto e = Linie(x, y, x, y);
            e->Typ = cnc_entity_type::Bohrung;
            l.push_back(std::move(e));
        }
    }
    // Every other curve is closed by a line back to its start.
    if (Zufall() % 2 == 0)
        l.push_back(Linie(x, y, 0, 0));
    return l;
}

// A closed curve about (30, 30) drawn as N lines through the points of r(w) (w in radians).
template <typename Radius>
TEntityListe KurzeLinien(int N, Radius R)
{
    TEntityListe l;
    const auto punkt = [&](int k) {
        const double w = 2 * Pi * k / N;
        return std::pair<double, double>{30 + R(w) * std::cos(w), 30 + R(w) * std::sin(w)};
    };
    for (int k = 0; k < N; ++k) {
        const auto a = punkt(k);
        const auto b = punkt((k + 1) % N);
        l.push_back(Linie(a.first, a.second, b.first, b.second));
    }
    return l;
}

// Every fixture drawing's elements in the order the drawing holds them.
std::vector<std::pair<std::string, TEntityListe>> FixtureZeichnungen()
{
    std::vector<std::pair<std::string, TEntityListe>> z;
    for (const char* ordner : {"dxf", "drill"}) {
        for (const auto& datei : std::filesystem::directory_iterator(veltocam::testing::fixturePath(ordner))) {
            std::string endung = datei.path().extension().string();
            for (char& c : endung)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (endung != ".dxf")
                continue;
            drawing::TDxf d;
            std::ifstream f(datei.path(), std::ios::binary);
            d.LoadFromStream(f);
            z.emplace_back(datei.path().filename().string(), Kopie(d.Elemente));
        }
    }
    std::sort(z.begin(), z.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    return z;
}

// Orders copies of the list as a selection of the given kind both ways and compares the orders
// (each element by its place in Quelle), the marks and the entry types.
void VergleicheKettenfolge(const TEntityListe& Quelle, int Art, int Knopf, KonturType Befehlstyp,
                           const std::string& Name)
{
    SCOPED_TRACE(Name + ", selection type " + std::to_string(Art) + ", button " + std::to_string(Knopf) +
                 ", command type " + std::to_string(int(Befehlstyp)));
    std::unique_ptr<drawing::TSelectListData> s[2];
    for (auto& t : s) {
        t = drawing::NeueSelectListData();
        t->Art = Art;
        t->Knopf = Knopf;
        t->Befehlstyp = Befehlstyp;
        for (std::size_t i = 0; i < Quelle.size(); ++i) {
            t->EntryListe->push_back(drawing::KopiereDxfEntity(*Quelle[i]));
            t->EntryListe->back()->Kennung = static_cast<std::int32_t>(i);
            t->EntryListe->back()->Marke = i == 0 ? -3 : static_cast<std::int32_t>(i % 5);
        }
    }
    OptimiereSelektionEntryList(*s[0]);
    OptimiereSelektionEntryListAbsuchend(*s[1]);
    const TEntityListe& neu = *s[0]->EntryListe;
    const TEntityListe& alt = *s[1]->EntryListe;
    ASSERT_EQ(neu.size(), alt.size());
    for (std::size_t i = 0; i < neu.size(); ++i) {
        ASSERT_EQ(neu[i]->Kennung, alt[i]->Kennung) << "place " << i;
        ASSERT_EQ(neu[i]->Marke, alt[i]->Marke) << "place " << i;
        ASSERT_EQ(neu[i]->EinstiegTyp, alt[i]->EinstiegTyp) << "place " << i;
    }
}

// The list in four orders: as it is, rotated at Dreh, its order reversed, and shuffled.
std::vector<std::pair<std::string, TEntityListe>> Folgen(const TEntityListe& L, std::size_t Dreh, std::mt19937& Zufall)
{
    std::vector<std::pair<std::string, TEntityListe>> f;
    f.emplace_back("in order", Kopie(L));
    f.emplace_back("rotated", Gedreht(L, static_cast<int>(L.empty() ? 0 : Dreh % L.size())));
    TEntityListe r = Kopie(L);
    std::reverse(r.begin(), r.end());
    f.emplace_back("order reversed", std::move(r));
    TEntityListe m = Kopie(L);
    std::shuffle(m.begin(), m.end(), Zufall);
    f.emplace_back("shuffled", std::move(m));
    return f;
}

void VergleicheKettenfolgen(const TEntityListe& L, const std::string& Name, std::mt19937& Zufall)
{
    for (auto& [folge, liste] : Folgen(L, Zufall(), Zufall)) {
        VergleicheKettenfolge(liste, selektion_art::Kontur, knopf::G41M, kontur_type::G41, Name + ", " + folge);
        VergleicheKettenfolge(liste, selektion_art::Rahmen, knopf::G40, kontur_type::G40, Name + ", " + folge);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(ChainOrder, FindingTheNextElementThroughAGridGivesTheOrderOfScanningAll)
{
    std::mt19937 zufall(7041);
    for (int fall = 0; fall < 150; ++fall) {
        const int n = fall < 30 ? 1 + fall % 6 : 2 + static_cast<int>(zufall() % 300);
        VergleicheKettenfolgen(ZufallsKurve(zufall, n), "random curve " + std::to_string(fall), zufall);
        if (HasFatalFailure())
            return;
    }
    // Curves of lines shorter than the join tolerance, where several starts join each end.
    VergleicheKettenfolgen(KurzeLinien(1500, [](double) { return 7.9; }), "round pocket of 0.03 lines", zufall);
    VergleicheKettenfolgen(KurzeLinien(1500, [](double W) { return 2 + 0.1 * std::sin(9 * W); }),
                           "wave of 0.009 lines", zufall);
    // A ring the first element leads into, rings of their own, and selections that keep their
    // order (closed, slant, drilling).
    TEntityListe ring;
    ring.push_back(Linie(-10, 0, 0, 0));
    ring.push_back(Linie(0, 0, 10, 0));
    ring.push_back(Linie(10, 0, 0, 0));
    ring.push_back(Linie(20, 0, 30, 0));
    ring.push_back(Linie(30, 0, 20, 0));
    VergleicheKettenfolgen(ring, "rings", zufall);
    // Starts farther than the search bound of 999999 from every end, and points that are not numbers.
    TEntityListe weit;
    weit.push_back(Linie(0, 0, 10, 0));
    weit.push_back(Linie(3e6, 0, 3e6 + 10, 0));
    weit.push_back(Linie(-2e6, 5, -2e6 + 10, 5));
    weit.push_back(Linie(std::nan(""), 0, 10, 0));
    weit.push_back(Linie(5e6, 1, 5e6 + 10, 1));
    weit.push_back(Linie(10, 0, 20, 0));
    VergleicheKettenfolgen(weit, "far apart", zufall);
    const TEntityListe kurve = ZufallsKurve(zufall, 50);
    VergleicheKettenfolge(kurve, selektion_art::Schraeg, knopf::G40, kontur_type::G40, "slant");
    VergleicheKettenfolge(kurve, selektion_art::Weiter, knopf::G1, kontur_type::Bohren, "drilling");
    for (const auto& [name, elemente] : FixtureZeichnungen())
        VergleicheKettenfolgen(elemente, name, zufall);
}

TEST(ContourSmallObjects, CompactingGivesTheResultsOfErasingOneAtATimeOnRandomCurves)
{
    std::mt19937 zufall(20240611);
    for (int fall = 0; fall < 200; ++fall) {
        const int n = fall < 40 ? 1 + fall % 8 : 2 + static_cast<int>(zufall() % 400);
        Vergleiche(ZufallsKurve(zufall, n), "random curve " + std::to_string(fall) + " of " + std::to_string(n));
        if (HasFatalFailure())
            return;
    }
    for (int fall = 0; fall < 2; ++fall) {
        const int n = 2000 + static_cast<int>(zufall() % 2000);
        Vergleiche(ZufallsKurve(zufall, n), "long random curve of " + std::to_string(n));
        if (HasFatalFailure())
            return;
    }
}

TEST(ContourSmallObjects, CompactingGivesTheResultsOfErasingOneAtATimeOnCurvesOfShortLines)
{
    // A round pocket of lines 0.05 long, the same of lines 0.0025 long, a wave whose lines are
    // 0.02 to 0.1 long, and the pocket drawn as lines of every other length around 0.1.
    Vergleiche(KurzeLinien(1000, [](double) { return 7.9; }), "round pocket of 0.05 lines");
    Vergleiche(KurzeLinien(3000, [](double) { return 1.2; }), "round pocket of 0.0025 lines");
    Vergleiche(KurzeLinien(3000, [](double W) { return 20 + 2 * std::sin(25 * W); }), "wave of short lines");
    Vergleiche(KurzeLinien(1200, [](double W) { return 20 + 0.05 * std::sin(600 * W); }), "pocket of lines about 0.1");
}

TEST(ContourSmallObjects, CompactingGivesTheResultsOfErasingOneAtATimeOnTheFixtureDrawings)
{
    const auto zeichnungen = FixtureZeichnungen();
    EXPECT_GT(zeichnungen.size(), 20u);
    for (const auto& [name, elemente] : zeichnungen) {
        Vergleiche(elemente, name);
        Vergleiche(Umgekehrt(elemente), name + " reversed");
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace veltocam::toolpath

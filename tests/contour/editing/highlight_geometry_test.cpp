/*
 * Checks which elements the highlight of a free contour consists of, in what order, colour and
 * depth, and that the drawing's own elements stay untouched. Linie and Rund build the input
 * entities, a list of TErwartet spells out the result, and Vergleiche compares the two position by
 * position. Two tests go through FreieKonturHervorhebung, without and with face milling; the last
 * one calls RadiusLinien directly. Each test builds its own entities, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contour/editing/highlight_geometry.h"

// A named namespace: the unity build includes this file.
namespace hervorhebung_test {

namespace drawing = veltocam::drawing;
using drawing::Extended;
using drawing::TIntDxfEntity;
using namespace veltocam::contour;
namespace art = drawing::entity_art;

std::unique_ptr<TIntDxfEntity> Linie(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended Z)
{
    auto e = drawing::NeueDxfEntity(art::Linie);
    e->P1 = drawing::Punkt3D(X1, Y1, Z);
    e->P2 = drawing::Punkt3D(X2, Y2, Z);
    e->EndZ = Z;
    // A known start colour lets the face milling test see afterwards that the source line was not
    // recoloured.
    e->AnzeigeFarbe = 7;
    return e;
}

// An arc or a circle at (X, Y, Z), counter-clockwise from angle W1 to W2.
std::unique_ptr<TIntDxfEntity> Rund(std::uint8_t Art, Extended X, Extended Y, Extended Z, Extended R, Extended W1,
                                    Extended W2)
{
    auto e = drawing::NeueDxfEntity(Art);
    e->P1 = drawing::Punkt3D(X, Y, Z);
    // For a round element P2 is not a point: X holds the radius, Y and Z the start and end angle
    // in degrees. P(5, 0, 90) in an expected list therefore means radius 5 from 0 to 90 degrees.
    e->P2 = drawing::Punkt3D(R, W1, W2);
    e->EndZ = Z;
    e->Richtung = drawing::richtung::Gegenuhrzeiger;
    return e;
}

// What one element of the highlight must be.
struct TErwartet {
    std::uint8_t Art;
    drawing::TColor Farbe;
    std::uint8_t LinienTyp;
    std::int32_t Marke;
    drawing::TPunkt3D P1, P2;
    Extended EndZ;
};

void Vergleiche(const drawing::TEntityListe& Ist, const std::vector<TErwartet>& Soll)
{
    // A wrong count leaves this function before Ist[i] can run past the end. ASSERT_EQ returns
    // only from here, so the caller goes on with its next case.
    ASSERT_EQ(Ist.size(), Soll.size());
    for (std::size_t i = 0; i < Soll.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        const TIntDxfEntity& e = *Ist[i];
        const TErwartet& s = Soll[i];
        EXPECT_EQ(e.Art, s.Art);
        EXPECT_EQ(e.AnzeigeFarbe, s.Farbe);
        EXPECT_EQ(e.LinienTyp, s.LinienTyp);
        EXPECT_EQ(e.Marke, s.Marke);
        // EXPECT_NEAR takes doubles, hence the casts from Extended; the tolerance absorbs rounding
        // in computed end points such as 14.9.
        EXPECT_NEAR(static_cast<double>(e.P1.X), static_cast<double>(s.P1.X), 1e-9);
        EXPECT_NEAR(static_cast<double>(e.P1.Y), static_cast<double>(s.P1.Y), 1e-9);
        EXPECT_NEAR(static_cast<double>(e.P1.Z), static_cast<double>(s.P1.Z), 1e-9);
        EXPECT_NEAR(static_cast<double>(e.P2.X), static_cast<double>(s.P2.X), 1e-9);
        EXPECT_NEAR(static_cast<double>(e.P2.Y), static_cast<double>(s.P2.Y), 1e-9);
        EXPECT_NEAR(static_cast<double>(e.P2.Z), static_cast<double>(s.P2.Z), 1e-9);
        EXPECT_NEAR(static_cast<double>(e.EndZ), static_cast<double>(s.EndZ), 1e-9);
    }
}

constexpr auto Grau = FarbeRadiusLinie;
constexpr auto Magenta = FarbeHervorhebung;
constexpr auto Mark = drawing::MarkeMarkerFarbe1;

drawing::TPunkt3D P(Extended X, Extended Y, Extended Z) { return drawing::Punkt3D(X, Y, Z); }

// The elements before and after the point; the editor's marker depth is 2 and the elements lie at Z -3.
TEST(FreieKonturHervorhebung, ElementeMitRadiuslinienUndTiefer)
{
    const auto bogen = Rund(art::Bogen, 10, 20, -3, 5, 0, 90);
    const auto kreis = Rund(art::Kreis, 1, 1, -3, 0.05L, 0, 360);
    const auto linie = Linie(15, 20, 40, 20, -3);
    struct Fall {
        const char* Name;
        // Borrowed from the unique_ptrs above, which outlive the table; null means there is no
        // element on that side.
        const TIntDxfEntity* Zuvor;
        const TIntDxfEntity* Danach;
        std::vector<TErwartet> Soll;
    };
    // The arc starts at X 10 + 5 = 15, so its first radius line stops at 14.9, and the second at Y
    // 24.9. For the circle 0.05 - 0.1 would be negative, so the full radius is used, and 0 and 360
    // degrees give the same line twice. Radius lines come before their round element.
    const Fall faelle[] = {
        {"arc then line: radius lines 0.1 short, to the start and the end",
         bogen.get(),
         linie.get(),
         {{art::Linie, Grau, 2, 0, P(10, 20, -5), P(14.9L, 20, -5), -5},
          {art::Linie, Grau, 2, 0, P(10, 20, -5), P(10, 24.9L, -5), -5},
          {art::Bogen, Magenta, 0, 0, P(10, 20, -5), P(5, 0, 90), -5},
          {art::Linie, Magenta, 0, 0, P(15, 20, -5), P(40, 20, -5), -5}}},
        {"a circle of radius 0.05 keeps its radius",
         nullptr,
         kreis.get(),
         {{art::Linie, Grau, 2, 0, P(1, 1, -5), P(1.05L, 1, -5), -5},
          {art::Linie, Grau, 2, 0, P(1, 1, -5), P(1.05L, 1, -5), -5},
          {art::Kreis, Magenta, 0, 0, P(1, 1, -5), P(0.05L, 0, 360), -5}}},
        {"a line alone", linie.get(), nullptr, {{art::Linie, Magenta, 0, 0, P(15, 20, -5), P(40, 20, -5), -5}}},
        {"no element", nullptr, nullptr, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        // The depth is subtracted from the element's own Z: -3 - 2 = -5.
        Vergleiche(FreieKonturHervorhebung(f.Zuvor, f.Danach, false, 2), f.Soll);
    }
}

// Face milling: the element before (else after) and the rectangle it spans, its sides marked.
TEST(FreieKonturHervorhebung, PlanenZeigtDasRechteck)
{
    // The end points are opposite corners, so the sides span X 0 to 100 and Y 0 to 50. They are
    // expected as a closed loop that starts and ends at P1.
    const auto diagonale = Linie(0, 50, 100, 0, 0);
    // Must leave no trace in the result, because the element before takes precedence.
    const auto andere = Linie(7, 7, 8, 8, 0);
    const std::vector<TErwartet> soll = {
        {art::Linie, Magenta, 0, 0, P(0, 50, -1.5L), P(100, 0, -1.5L), -1.5L},
        {art::Linie, Magenta, 0, Mark, P(0, 50, -1.5L), P(100, 50, -1.5L), -1.5L},
        {art::Linie, Magenta, 0, Mark, P(100, 50, -1.5L), P(100, 0, -1.5L), -1.5L},
        {art::Linie, Magenta, 0, Mark, P(100, 0, -1.5L), P(0, 0, -1.5L), -1.5L},
        {art::Linie, Magenta, 0, Mark, P(0, 0, -1.5L), P(0, 50, -1.5L), -1.5L},
    };
    {
        SCOPED_TRACE("element before");
        Vergleiche(FreieKonturHervorhebung(diagonale.get(), andere.get(), true, 1.5L), soll);
    }
    {
        SCOPED_TRACE("only an element after");
        Vergleiche(FreieKonturHervorhebung(nullptr, diagonale.get(), true, 1.5L), soll);
    }
    // The drawing's own element is left as it was.
    EXPECT_EQ(diagonale->P1.Z, 0);
    EXPECT_EQ(diagonale->AnzeigeFarbe, 7);
}

// The radius lines of a clockwise arc run to its start (the end angle) and its end point.
TEST(RadiusLinien, RundeElementeGebenZweiLinienAndereKeine)
{
    auto bogen = Rund(art::Bogen, 0, 0, 4, 10, 0, 90);
    bogen->Richtung = drawing::richtung::Uhrzeiger;
    // Z stays 4, as no marker depth is applied at this stage.
    Vergleiche(RadiusLinien(*bogen), {{art::Linie, Grau, 2, 0, P(0, 0, 4), P(0, 9.9L, 4), 4},
                                      {art::Linie, Grau, 2, 0, P(0, 0, 4), P(9.9L, 0, 4), 4}});
    EXPECT_TRUE(RadiusLinien(*Linie(0, 0, 1, 1, 0)).empty());
}

} // namespace hervorhebung_test

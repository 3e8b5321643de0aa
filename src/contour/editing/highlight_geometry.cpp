/*
 * Builds the temporary elements that highlight the contour elements before and after a point. In
 * the normal case each given element contributes a recoloured copy, preceded by its radius lines
 * if it is a circle or arc. In face milling a single element stands for the rectangle it spans.
 * Everything is first built at the height of its source element and then lowered by the marker
 * depth in one final pass.
 */
#include "contour/editing/highlight_geometry.h"

#include "drawing/element_geometry.h"

#include <cmath>

namespace veltocam::contour {

using drawing::Extended;
using drawing::TIntDxfEntity;
namespace entity_art = drawing::entity_art;

namespace {

std::unique_ptr<TIntDxfEntity> HervorhebungsLinie(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended Z)
{
    auto l = drawing::NeueDxfEntity(entity_art::Linie);
    l->P1 = drawing::Punkt3D(X1, Y1, Z);
    l->P2 = drawing::Punkt3D(X2, Y2, Z);
    l->EndZ = Z;
    l->AnzeigeFarbe = FarbeHervorhebung;
    l->Marke = drawing::MarkeMarkerFarbe1;
    return l;
}

bool HervorhebungRund(const TIntDxfEntity& E) { return E.Art == entity_art::Kreis || E.Art == entity_art::Bogen; }

// Moves a highlight element down by Z; the P2 of a circle or an arc holds radius and angles.
void HervorhebungSenken(TIntDxfEntity& E, Extended Z)
{
    E.P1.Z -= Z;
    E.EndZ -= Z;
    if (!HervorhebungRund(E))
        E.P2.Z -= Z;
}

} // namespace

drawing::TEntityListe RadiusLinien(const TIntDxfEntity& E)
{
    drawing::TEntityListe linien;
    if (!HervorhebungRund(E))
        return linien;
    const Extended r = E.P2.X > 0.1L ? E.P2.X - 0.1L : E.P2.X;
    Extended px[2] = {0, 0}, py[2] = {0, 0};
    drawing::EntityStartPunkt(E, px[0], py[0]);
    drawing::EntityEndPunkt(E, px[1], py[1]);
    for (int i = 0; i < 2; ++i) {
        auto linie = drawing::NeueDxfEntity(entity_art::Linie);
        // The direction comes from the computed end point, so the angles stored in P2 need no
        // decoding here.
        const Extended w = std::atan2(py[i] - E.P1.Y, px[i] - E.P1.X);
        linie->P1 = E.P1;
        linie->P2 = drawing::Punkt3D(E.P1.X + r * std::cos(w), E.P1.Y + r * std::sin(w), E.P1.Z);
        linie->EndZ = E.P1.Z;
        linie->LinienTyp = 2;
        linie->Layer = 0;
        linie->Marke = 0;
        linie->AnzeigeFarbe = FarbeRadiusLinie;
        linien.push_back(std::move(linie));
    }
    return linien;
}

drawing::TEntityListe FreieKonturHervorhebung(const TIntDxfEntity* Zuvor, const TIntDxfEntity* Danach, bool Planen,
                                              Extended MarkerZ)
{
    drawing::TEntityListe h;
    if (Planen) {
        // Zuvor wins when both are given; with neither, the list stays empty.
        if (const TIntDxfEntity* e = Zuvor != nullptr ? Zuvor : Danach) {
            // Recolouring and lowering act on a copy, leaving the contour element unchanged.
            auto k = drawing::KopiereDxfEntity(*e);
            k->AnzeigeFarbe = FarbeHervorhebung;
            Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            drawing::EntityStartPunkt(*e, x1, y1);
            drawing::EntityEndPunkt(*e, x2, y2);
            const Extended z = e->P1.Z;
            h.push_back(std::move(k));
            // The element's ends are opposite corners: (0,0) and (100,50) give sides through
            // (100,0), (100,50), (0,50) and back to (0,0).
            h.push_back(HervorhebungsLinie(x1, y1, x2, y1, z));
            h.push_back(HervorhebungsLinie(x2, y1, x2, y2, z));
            h.push_back(HervorhebungsLinie(x2, y2, x1, y2, z));
            h.push_back(HervorhebungsLinie(x1, y2, x1, y1, z));
        }
    } else {
        for (const TIntDxfEntity* e : {Zuvor, Danach}) {
            if (e == nullptr)
                continue;
            for (auto& l : RadiusLinien(*e))
                h.push_back(std::move(l));
            auto k = drawing::KopiereDxfEntity(*e);
            k->AnzeigeFarbe = FarbeHervorhebung;
            h.push_back(std::move(k));
        }
    }
    for (auto& e : h)
        HervorhebungSenken(*e, MarkerZ);
    return h;
}

} // namespace veltocam::contour

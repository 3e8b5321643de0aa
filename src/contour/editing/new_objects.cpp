/*
 * Creates new drawing elements by two routes and collects existing ones inside a frame. A button
 * route builds a complete element in one call to NeuesObjektSofort. The mouse route starts with
 * ObjektNeuStartElement, then passes the same element to ObjektNeuFolgen for each pointer
 * position. FuegeNeuesObjektEin copies a finished element into the list and records the undo
 * entry. Arcs and circles keep their centre in P1, their radius in P2.X and their start and end
 * angles in degrees in P2.Y and P2.Z; other kinds use P1 and P2 as points.
 */
#include "contour/editing/new_objects.h"

#include "drawing/element_geometry.h"
#include "drawing/extents.h"
#include "drawing/geometry_points.h"
#include "platform/utilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace veltocam::contour {

using drawing::TIntDxfEntity;
namespace art = drawing::entity_art;
namespace ri = drawing::richtung;

std::uint8_t NeuElementArt(TNeuArt Art) noexcept
{
    switch (Art) {
    case TNeuArt::Punkt: return art::Punkt;
    case TNeuArt::Text: return art::Text;
    case TNeuArt::Bogen: return art::Bogen;
    case TNeuArt::Kreis: return art::Kreis;
    default: return art::Linie;
    }
}

int NeuObjektPosition(const std::vector<int>& Markiert, int Fokus, int Anzahl) noexcept
{
    int p = 0;
    // Marked rows 2 and 5 give position 6, behind the last of them. The focused row gives its own
    // index, so there the new object goes in front of it.
    if (!Markiert.empty())
        p = *std::max_element(Markiert.begin(), Markiert.end()) + 1;
    else if (Fokus >= 0)
        p = Fokus;
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds
    // in order.
    return std::clamp(p, 0, std::max(Anzahl, 0));
}

namespace {

// An arc of radius 10 that leaves (X, Y) in direction T and turns through 90 degrees (left,
// or right when Uhrzeiger).
void SetzeAnschlussBogen(TIntDxfEntity& E, Extended T, Extended X, Extended Y, bool Uhrzeiger) noexcept
{
    // The stored angles run counter-clockwise for both directions; a clockwise arc starts at its
    // stored end angle. With T = 0 a left turn has its centre at (X, Y + 10) and the angles 270 to
    // 0, a right turn its centre at (X, Y - 10) and the angles 0 to 90. Both begin at (X, Y).
    E.Richtung = Uhrzeiger ? ri::Uhrzeiger : ri::Gegenuhrzeiger;
    E.P2.X = 10;
    E.P2.Y = drawing::NormiereWinkel(Uhrzeiger ? T : T - 90);
    E.P2.Z = drawing::NormiereWinkel(Uhrzeiger ? T + 90 : T);
    drawing::PolarPunkt(Uhrzeiger ? T - 90 : T + 90, 10, X, Y, E.P1.X, E.P1.Y);
}

} // namespace

std::unique_ptr<TIntDxfEntity> NeuesObjektSofort(TNeuArt Art, const TIntDxfEntity* Akt, Extended OX, Extended OY,
                                                 bool Shift)
{
    auto e = drawing::NeueDxfEntity(NeuElementArt(Art));
    if (!Akt) {
        switch (Art) {
        case TNeuArt::Gerade:
            e->P1 = drawing::Punkt3D(OX, OY, 0);
            e->P2 = drawing::Punkt3D(OX + (Shift ? -10 : 10), OY, 0);
            break;
        case TNeuArt::Punkt:
            e->P1 = drawing::Punkt3D(OX, OY, 0);
            break;
        case TNeuArt::Text:
            e->P1 = e->P2 = drawing::Punkt3D(OX, OY, 0);
            break;
        case TNeuArt::Bogen:
            // The centre lies 10 above the offset point, so either arc begins at that point:
            // counter-clockwise at the stored start 270, clockwise at the stored end 270.
            e->P1 = drawing::Punkt3D(OX, OY + 10, 0);
            e->P2 = Shift ? drawing::Punkt3D(10, 180, 270) : drawing::Punkt3D(10, 270, 0);
            e->Richtung = Shift ? ri::Uhrzeiger : ri::Gegenuhrzeiger;
            break;
        case TNeuArt::Kreis:
            e->P1 = drawing::Punkt3D(OX, OY, 0);
            e->P2 = drawing::Punkt3D(10, 0, 360);
            break;
        }
        return e;
    }
    // The heading T at the joint.
    Extended t = 0;
    if (Akt->Art == art::Kreis || Akt->Art == art::Bogen) {
        // The angle read here points from the centre to the arc's end. The heading is the tangent
        // there, a quarter turn further in the running direction: a counter-clockwise arc ending
        // at 0 leaves with heading 90.
        drawing::EntityWinkelEnde(*Akt, t);
        t += Akt->Richtung == ri::Uhrzeiger ? -90 : 90;
    } else {
        // After a straight element an arc or a circle carries on in its direction. A new line
        // stands at right angles to it, to the left or, with Shift, to the right.
        drawing::EntityWinkelStart(*Akt, t);
        if (Art != TNeuArt::Bogen && Art != TNeuArt::Kreis)
            t += Shift ? -90 : 90;
    }
    t = drawing::NormiereWinkel(t);
    Extended x = 0, y = 0;
    // A text is placed at the start of the current object, the other kinds at its end.
    if (Art == TNeuArt::Text)
        drawing::EntityStartPunkt(*Akt, x, y);
    else
        drawing::EntityEndPunkt(*Akt, x, y);
    switch (Art) {
    case TNeuArt::Gerade:
        e->P1 = drawing::Punkt3D(x, y, 0);
        e->P2 = drawing::Punkt3D(x + 10, y, 0);
        drawing::SetzeEntityWinkelStart(*e, t);
        break;
    case TNeuArt::Punkt:
        e->P1 = drawing::Punkt3D(x, y, 0);
        break;
    case TNeuArt::Text:
        e->P1 = e->P2 = drawing::Punkt3D(x, y, 0);
        break;
    case TNeuArt::Bogen:
        SetzeAnschlussBogen(*e, t, x, y, Shift);
        break;
    case TNeuArt::Kreis:
        // The centre lies one radius along the heading, so the new circle passes through the
        // joint.
        drawing::PolarPunkt(t, 10, x, y, e->P1.X, e->P1.Y);
        e->P2 = drawing::Punkt3D(10, 0, 360);
        break;
    }
    return e;
}

void RasterPunkt(Extended Schritt, Extended& X, Extended& Y) noexcept
{
    X = platform::RundeAufRaster(Schritt, X);
    Y = platform::RundeAufRaster(Schritt, Y);
}

std::unique_ptr<TIntDxfEntity> ObjektNeuStartElement(TNeuArt Art, Extended X, Extended Y, bool Shift)
{
    auto e = drawing::NeueDxfEntity(NeuElementArt(Art));
    e->P1 = drawing::Punkt3D(X, Y, 0);
    switch (Art) {
    case TNeuArt::Text:
    case TNeuArt::Gerade:
        e->P2 = e->P1;
        break;
    case TNeuArt::Kreis:
        e->P2 = drawing::Punkt3D(0, 0, 360);
        break;
    case TNeuArt::Bogen:
        // Radius 0 with a half circle from 0 to 180 fits ObjektNeuFolgen, which treats the
        // distance to the pointer as the arc's diameter.
        e->P2 = drawing::Punkt3D(0, 0, 180);
        e->Richtung = Shift ? ri::Uhrzeiger : ri::Gegenuhrzeiger;
        break;
    case TNeuArt::Punkt:
        break;
    }
    return e;
}

void ObjektNeuStartPunkt(const TIntDxfEntity& E, TNeuArt Art, Extended& X, Extended& Y) noexcept
{
    // A circle is drawn from its centre, so that is its start. An arc answers with its running
    // start, which ObjektNeuFolgen holds fixed as one end of the diameter.
    if (Art == TNeuArt::Kreis) {
        X = E.P1.X;
        Y = E.P1.Y;
    } else
        drawing::EntityStartPunkt(E, X, Y);
}

std::string InfoZahl(Extended Wert)
{
    char puffer[64];
    // Infinity and NaN are shown as 0, so no "inf" or "nan" reaches the info text.
    const double w = std::isfinite(static_cast<double>(Wert)) ? static_cast<double>(Wert) : 0.0;
    // to_chars ignores the locale and so writes "." everywhere. A number too long for the buffer,
    // such as 1e70, reports an error and falls back to "0.000".
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, w, std::chars_format::fixed, 3);
    std::string s = fehler == std::errc() ? std::string(puffer, ende) : std::string("0.000");
    if (s.size() < 4)
        s.insert(0, 4 - s.size(), ' ');
    return s;
}

std::string ObjektNeuGetInfoText(const std::string& Praefix, Extended X, Extended Y)
{
    return Praefix + " X:" + InfoZahl(X) + " Y:" + InfoZahl(Y);
}

std::string ObjektNeuFolgen(TIntDxfEntity& E, TNeuArt Art, Extended& QX, Extended& QY, bool Raster, Extended Schritt,
                            Extended OX, Extended OY)
{
    Extended sx = 0, sy = 0;
    // The start comes in drawing coordinates while QX and QY are relative, hence the subtraction
    // of the offset below.
    ObjektNeuStartPunkt(E, Art, sx, sy);
    if (Raster) {
        if (Art == TNeuArt::Kreis) {
            // For a circle the pointer's direction is kept and only its distance is rounded: with
            // a raster of 5, a pointer 12 away from the centre gives radius 10.
            const Extended w = drawing::RichtungsWinkel(QX, QY, sx - OX, sy - OY);
            const Extended r = platform::RundeAufRaster(Schritt, drawing::Abstand(sx - OX, sy - OY, QX, QY));
            drawing::PolarPunkt(w, r, sx - OX, sy - OY, QX, QY);
        } else
            RasterPunkt(Schritt, QX, QY);
    }
    // The offset is added after rounding, so the raster is counted from the offset point and not
    // from the drawing's origin.
    const Extended qx = QX + OX, qy = QY + OY;
    const Extended d = drawing::Abstand(sx, sy, qx, qy);
    // RichtungsWinkel takes the far point first: this is the direction from the start to the
    // pointer.
    const Extended w = drawing::RichtungsWinkel(qx, qy, sx, sy);
    switch (Art) {
    case TNeuArt::Punkt:
        E.P1.X = qx;
        E.P1.Y = qy;
        return {};
    case TNeuArt::Gerade:
        drawing::SetzeEntityEndPunkt(E, qx, qy);
        return " L:" + InfoZahl(d) + " W:" + InfoZahl(w);
    case TNeuArt::Text:
        drawing::SetzeEntityWinkelStart(E, w);
        return " W:" + InfoZahl(w);
    case TNeuArt::Kreis:
        E.P2.X = d;
        return " R:" + InfoZahl(d) + " D:" + InfoZahl(2 * d);
    case TNeuArt::Bogen:
        // With the pointer on the start there is no diameter to lay the arc on, so the element
        // keeps its last shape while the text shows zeros for the radius and the diameter.
        if (d > 0) {
            // Start (0, 0) and pointer (10, 0) give centre (5, 0) and radius 5. Centre and radius
            // are written before the two end points are put back on the arc.
            E.P1.X = (sx + qx) / 2;
            E.P1.Y = (sy + qy) / 2;
            E.P2.X = d / 2;
            drawing::SetzeEntityStartPunkt(E, sx, sy);
            drawing::SetzeEntityEndPunkt(E, qx, qy);
        }
        return " R:" + InfoZahl(d / 2) + " D:" + InfoZahl(d) + " W:" + InfoZahl(w);
    }
    return {};
}

TIntDxfEntity* FuegeNeuesObjektEin(drawing::TEntityListe& Liste, TVerlaufListen& Verlauf, const TIntDxfEntity& Objekt,
                                   int Position, std::string Text)
{
    auto kopie = KopiereElement(Objekt);
    kopie->Kennung = KennungNeuesObjekt;
    kopie->AnzeigeFarbe = FarbeNeuesObjekt;
    const int p = std::clamp(Position, 0, static_cast<int>(Liste.size()));
    // The pointer is taken before the move empties kopie. It refers to an element owned by Liste
    // and is valid only as long as the element stays there.
    TIntDxfEntity* neu = kopie.get();
    Liste.insert(Liste.begin() + p, std::move(kopie));
    // The entry records the limited position p, where the element really stands, not the requested
    // one.
    Verlauf.VerlaufZurueckAdd(std::move(Text), verlauf_art::Hinzugefuegt, true, 0, p, nullptr, std::nullopt);
    return neu;
}

std::vector<int> ElementeImRahmen(const drawing::TEntityListe& Liste, Extended X1, Extended X2, Extended Y1,
                                  Extended Y2, const std::function<bool()>& Escape)
{
    std::vector<int> gefunden;
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        if (i % 1000 == 0 && Escape && Escape())
            break;
        // The frame is passed as two opposite corners, smaller X with larger Y and larger X with
        // smaller Y. Empty slots are skipped but still count in the row numbers.
        if (Liste[i] && drawing::EntityImRechteck(*Liste[i], X1, Y2, X2, Y1))
            gefunden.push_back(static_cast<int>(i));
    }
    return gefunden;
}

bool RahmenSelektionUebergehen(const TIntDxfEntity& E, bool Mehrfach, bool DuebelSymbole) noexcept
{
    // Mehrfach lifts only the test of Marke; the tests of kind and colour apply either way.
    return (E.Marke != 0 && !Mehrfach) || E.Merkmal == 1 || E.Merkmal == 2 ||
           (E.AnzeigeFarbe == FarbeDuebelSymbol && DuebelSymbole) || E.AnzeigeFarbe == FarbeMittelMarke ||
           E.AnzeigeFarbe == FarbeAusgeschaltet;
}

drawing::TEntityListe RahmenSelektionKopien(const drawing::TEntityListe& Liste, Extended X1, Extended X2, Extended Y1,
                                            Extended Y2, bool Mehrfach, bool DuebelSymbole,
                                            const std::function<bool()>& Escape)
{
    drawing::TEntityListe kopien;
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        if (!Liste[i] || RahmenSelektionUebergehen(*Liste[i], Mehrfach, DuebelSymbole))
            continue;
        if (i % 1000 == 0 && Escape && Escape())
            break;
        if (!drawing::EntityImRechteck(*Liste[i], X1, Y2, X2, Y1))
            continue;
        auto k = KopiereElement(*Liste[i]);
        k->Ausrichtung = 0;
        // Ordnung holds the row in Liste, not the place among the copies, and so leads back to the
        // source: hits in rows 3 and 7 become copies 0 and 1 with Ordnung 3 and 7.
        k->Ordnung = static_cast<std::int32_t>(i);
        kopien.push_back(std::move(k));
    }
    return kopien;
}

} // namespace veltocam::contour

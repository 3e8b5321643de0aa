// One frame of a drawing object: view set-up, workpiece, crosshairs, elements, tool bands, tool
// paths, engraving, overlay lists, axis symbols and the rubber band.

#include "drawing/render/dxf_renderer.h"
#include "drawing/render/render_detail.h"
#include "drawing/render/gl_batch.h"

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace veltocam::drawing::render {

namespace scene_detail {

// Folds W into the running hash H and returns the new value. The shifted copies of H make the
// result depend on the order of the calls, so the same values mixed in another sequence give
// another key. Unsigned overflow wraps and is relied upon here.
std::uint64_t Mische(std::uint64_t H, std::uint64_t W)
{
    return (H ^ (W + 0x9e3779b97f4a7c15ULL + (H << 6) + (H >> 2))) * 0x100000001b3ULL;
}

// Narrows to double first, so two values that differ only beyond double precision give the same
// bits. The bits are copied with memcpy because reading a double through an integer pointer would
// break the aliasing rules. The comparison is exact: the smallest change of a double yields a
// different key.
std::uint64_t Bits(Extended W)
{
    const double d = static_cast<double>(W);
    std::uint64_t u = 0;
    static_assert(sizeof(d) == sizeof(u));
    std::memcpy(&u, &d, sizeof(u));
    return u;
}

// The test is exact and knows just these two angles; any other multiple of a full turn, such as
// 720, counts as turned and merely costs a rotation that changes nothing.
bool Gedreht(Extended W) { return W != 0 && W != 360; }

// Visits the levels of a drawing: every level that shows, the current one last (when asked).
void FuerEbenen(drawing::TDxf& Z, bool AktuelleZuletzt,
                const std::function<void(const drawing::TEbeneData&, bool)>& Aktion)
{
    // Without a level list there is nothing to visit. The flag handed to Aktion tells whether the
    // level is the current one. The current level is visited even when neither AlleEbenen nor
    // DauerhaftEinblenden would show it.
    if (!Z.Ebenen)
        return;
    for (const auto& e : *Z.Ebenen) {
        const bool akt = e.get() == Z.AktEbene;
        if (akt && AktuelleZuletzt)
            continue;
        if (akt || Z.AlleEbenen || e->DauerhaftEinblenden)
            Aktion(*e, akt);
    }
    // The current level was passed over above and is caught up here, so that it is drawn on top.
    // It is looked up in the list instead of being used straight from the pointer, so an AktEbene
    // that isn't in the list leads to no call.
    if (AktuelleZuletzt && Z.AktEbene)
        for (const auto& e : *Z.Ebenen)
            if (e.get() == Z.AktEbene)
                Aktion(*e, true);
}

} // namespace scene_detail

using namespace scene_detail;
using namespace detail;
using drawing::entity_art::Bogen;
using drawing::entity_art::Kreis;
using drawing::entity_art::Linie;
using drawing::entity_art::Punkt;
using drawing::entity_art::Text;

// GL is bound to the member Muster_, so each call through GL in this class passes through that
// wrapper before it reaches the real target.
TDxfRenderer::TDxfRenderer(TDxf& Zeichnung) : Z(Zeichnung), GL(&Muster_) {}

TDxfRenderer::~TDxfRenderer() = default;

// Display-list names mean something only in the context that created them. They are therefore
// forgotten and not deleted: a delete call could hit lists of the same number in the next context.
// With CacheListe_ at 0, ZeichneElemente requests a new name on its next cached pass.
void TDxfRenderer::KontextVerloren()
{
    CacheListe_ = 0;
    CacheGueltig_ = false;
    ElementeBild_.Vergessen();
    BandListen_ = {};
    BahnListen_ = {};
    Muster_.Vergessen();
    for (auto& f : Z.Schriften)
        f.ListenBasis = 0;
}

// Resets the record of which colour and line pattern are set. It is needed after a display list
// has been played: the list changes the GL state without the record following, and a later stage
// could otherwise take an outdated entry for the current one.
void TDxfRenderer::VergissFarbzustand()
{
    Z.LetzteFarbe = -1;
    Z.HauptfarbeAktiv = 0;
    Z.ZwillingAktiv = 0;
    Z.AktLinienmuster = 5;
}

// Prepares viewport, visible box, clearing, rotation and smoothing. It also fills Z.Ortho, which
// BerechneFensterecken and the arrow size in ZeichneSzene read, so it has to run before
// ZeichneSzene for the same view.
void TDxfRenderer::SetzeAnsicht(int Links, int Oben, int Breite, int Hoehe)
{
    Z.ZeichenSchritt = 57;
    Z.StiftPosition = {};
    GL->Viewport(Links, Oben, Breite, Hoehe);
    GL->MatrixMode(GL_PROJECTION);
    GL->LoadIdentity();
    SammleGLFehler();
    // The box is the window's size in millimetres around the view centre. If 800 pixels come to
    // 200 mm and the centre lies at X = 50, Links becomes -50 and Rechts 150.
    const Extended b = Z.PixelZuMm(Breite), h = Z.PixelZuMm(Hoehe);
    auto& o = Z.Ortho;
    o.Breite = b;
    o.Hoehe = h;
    o.Links = Z.AnsichtMitteX - b / 2;
    o.Rechts = Z.AnsichtMitteX + b / 2;
    o.Oben = Z.AnsichtMitteY + h / 2;
    o.Unten = Z.AnsichtMitteY - h / 2;
    const auto& r = Z.AnsichtsRahmen;
    const Extended mx = r.Links + r.Breite / 2, my = r.Unten + r.Hoehe / 2;
    // The depth range must hold the drawing in any rotation about the view centre, so it adds the
    // frame's diagonal, its depth and the distance between view centre and frame centre. A
    // diagonal of 100, a depth of 20 and a distance of 30 give Fern = 150 and Nah = -150.
    o.Fern = r.Diagonale + std::fabs(r.Tiefe) + std::hypot(Z.AnsichtMitteX - mx, Z.AnsichtMitteY - my);
    // Written as a negated comparison so that NaN is caught as well as zero. Equal near and far
    // planes would make the Ortho call fail with a GL error and leave the matrix unscaled.
    if (!(o.Fern > 0))
        o.Fern = 1;
    o.Nah = -o.Fern;
    // From here on the modelview matrix is current, and the Ortho call below multiplies onto it as
    // well; the projection matrix stays the identity. Ortho must come before the rotations so that
    // it is applied to the already turned points.
    GL->MatrixMode(GL_MODELVIEW);
    GL->LoadIdentity();
    if (Z.PufferLoeschen) {
        SetzeLoeschfarbe(Z.WeisserHintergrund ? 0xFFFFFF : 0x000000);
        GL->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    GL->LineWidth(1);
    GL->Ortho(static_cast<double>(o.Links), static_cast<double>(o.Rechts), static_cast<double>(o.Unten),
              static_cast<double>(o.Oben), static_cast<double>(o.Nah), static_cast<double>(o.Fern));
    SammleGLFehler();
    Z.Nur2D = Z.WinkelX == 0 && Z.WinkelY == 0 ? 1 : 0;
    // GL applies the last call first: a point is moved so that the view centre lies at the origin,
    // turned about Y, then X, then Z, and moved back. The view centre therefore stays put on the
    // screen whatever the angles are. Swapping two of the rotations would change the picture once
    // two angles are set, and ZeichneAchse relies on this order for its letters.
    GL->Translatef(F(Z.AnsichtMitteX), F(Z.AnsichtMitteY), 0);
    if (Gedreht(Z.WinkelZ))
        GL->Rotatef(F(Z.WinkelZ), 0, 0, 1);
    if (Gedreht(Z.WinkelX))
        GL->Rotatef(F(Z.WinkelX), 1, 0, 0);
    if (Gedreht(Z.WinkelY))
        GL->Rotatef(F(Z.WinkelY), 0, 1, 0);
    GL->Translatef(F(-Z.AnsichtMitteX), F(-Z.AnsichtMitteY), 0);
    // GL line smoothing works through alpha coverage, so it has a visible effect only together
    // with blending; the three switches belong together. A running animation delay turns them off.
    // The else branch is needed because GL keeps these states from one frame to the next.
    if (Z.LinienGlaetten && Z.AnimationVerzoegerung == 0) {
        GL->Enable(GL_BLEND);
        GL->Enable(GL_LINE_SMOOTH);
        GL->Enable(GL_POLYGON_SMOOTH);
    } else {
        GL->Disable(GL_BLEND);
        GL->Disable(GL_LINE_SMOOTH);
        GL->Disable(GL_POLYGON_SMOOTH);
    }
}

// Needs Z.Ortho from SetzeAnsicht. The result order is top left, bottom left, top right, bottom
// right. Only WinkelZ enters the calculation; WinkelX and WinkelY are not taken into account.
void TDxfRenderer::BerechneFensterecken()
{
    // The drawing points under the client rectangle's corners on the plane Z = 0; in the plain
    // top view these are the ortho box's corners turned back about the view centre.
    const auto& o = Z.Ortho;
    // The sign is reversed because the view turns the drawing by WinkelZ and this undoes it. With
    // WinkelZ = 90 and the centre at the origin, the box corner (100, 50) becomes the drawing
    // point (50, -100), which the view turns back to (100, 50).
    const Extended w = -Z.WinkelZ * Pi / 180;
    const Extended c = std::cos(w), s = std::sin(w);
    auto ecke = [&](Extended X, Extended Y) {
        const Extended dx = X - Z.AnsichtMitteX, dy = Y - Z.AnsichtMitteY;
        return drawing::Punkt3D(Z.AnsichtMitteX + dx * c - dy * s, Z.AnsichtMitteY + dx * s + dy * c, 0);
    };
    Z.Fensterecken = {ecke(o.Links, o.Oben), ecke(o.Links, o.Unten), ecke(o.Rechts, o.Oben), ecke(o.Rechts, o.Unten)};
}

// Draws the box between the Z limits, first bottom and sides, then the top face. It is the one
// stage here that uses the depth test and face culling, and it switches both off again before it
// returns.
void TDxfRenderer::Werkstueck()
{
    Z.ZeichenSchritt = 109;
    const Extended oben = Z.GrenzeMax.Z - Z.Plattenstaerke;
    const Extended unten = Z.GrenzeMin.Z - Z.Plattenstaerke;
    Z.ZOben = oben;
    Z.ZStart = Z.ZEnde = unten;
    SetzeLinienMuster(0);
    GL->Enable(GL_DEPTH_TEST);
    GL->PolygonMode(GL_FRONT, GL_FILL);
    // Culling makes the vertex order significant. Under GL's default winding the bottom runs
    // clockwise as seen from above and so faces down, while the top runs counter-clockwise and
    // faces up. Reversing an order would make that face vanish from its outer side.
    GL->Enable(GL_CULL_FACE);
    GL->CullFace(GL_BACK);
    const TColor hintergrund = Z.WeisserHintergrund ? 0xFFFFFF : 0x000000;
    // With the workpiece switched off the box is drawn all the same, in the background colour. The
    // twin colour is then set equal to the main one, so that the sides show no gradient against
    // the background.
    auto farbe = [&](TColor Werkstueckfarbe) {
        SetzeFarbe(Z.Werkstueck ? Werkstueckfarbe : hintergrund);
        if (!Z.Werkstueck) {
            Z.AktFarbeZwilling = Z.AktFarbe;
            Z.ZwillingRGB = Z.FarbeRGB;
        }
    };
    const auto& r = Z.AnsichtsRahmenOriginal;
    const float l = F(r.Links), re = F(r.Rechts), o = F(r.Oben), u = F(r.Unten);
    farbe(Z.FarbeWerkstueckSeiten);
    // A workpiece without height has neither bottom nor sides to show; its top face alone is drawn
    // further down.
    if (oben != unten) {
        const float zo = F(oben), zu = F(unten);
        GL->Begin(GL_QUADS);
        Zwillingsfarbe(); // bottom, seen from below
        GL->Vertex3f(l, u, zu);
        GL->Vertex3f(l, o, zu);
        GL->Vertex3f(re, o, zu);
        GL->Vertex3f(re, u, zu);
        // sides: twin at the top edge, main colour at the bottom edge
        const float ecken[5][2] = {{l, u}, {re, u}, {re, o}, {l, o}, {l, u}};
        // The first corner is repeated as the fifth entry, so side i can use corner i + 1 without
        // wrapping the index. Changing the colour between two vertices of one quad makes GL blend
        // it from the bottom edge to the top edge.
        for (int i = 0; i < 4; ++i) {
            Hauptfarbe();
            GL->Vertex3f(ecken[i][0], ecken[i][1], zu);
            GL->Vertex3f(ecken[i + 1][0], ecken[i + 1][1], zu);
            Zwillingsfarbe();
            GL->Vertex3f(ecken[i + 1][0], ecken[i + 1][1], zo);
            GL->Vertex3f(ecken[i][0], ecken[i][1], zo);
        }
        GL->End();
    }
    farbe(Z.FarbeWerkstueckOben);
    Hauptfarbe();
    GL->Begin(GL_QUADS);
    GL->Vertex3f(l, u, F(oben));
    GL->Vertex3f(re, u, F(oben));
    GL->Vertex3f(re, o, F(oben));
    GL->Vertex3f(l, o, F(oben));
    GL->End();
    // The later stages expect outline mode and no depth test. From here on plain drawing order
    // decides what covers what, which is why the sequence of stages in ZeichneSzene matters.
    GL->PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    GL->Disable(GL_CULL_FACE);
    GL->Disable(GL_DEPTH_TEST);
}

// Draws up to two crosses: a green one through the origin and a red one through Z.Nullpunkt. The
// lines reach beyond the frame on both sides, so that they remain visible when the view is moved a
// little.
void TDxfRenderer::Fadenkreuz()
{
    Z.ZeichenSchritt = 110;
    if (!Z.Fadenkreuz)
        return;
    SetzeLinienMuster(3);
    const auto& r = Z.AnsichtsRahmen;
    const Extended L = r.Links, R = r.Rechts, T = r.Oben, B = r.Unten, W = r.Breite, H = r.Hoehe;
    if (Z.FadenkreuzOriginal) {
        SetzeFarbe(0x008000);
        // With Links = 10, Rechts = 110 and Breite = 100 the horizontal line runs from -90 to 210,
        // a full frame width past either edge.
        ZeichneLinie(3, false, 0, 0, 0, -std::fabs(W - std::min(L, R)), 0, std::fabs(std::max(L, R) + W), 0);
        ZeichneLinie(3, false, 0, 0, 0, 0, -std::fabs(H - std::min(T, B)), 0, std::fabs(std::max(T, B) + H));
    }
    const Extended x0 = Z.Nullpunkt.X, y0 = Z.Nullpunkt.Y;
    // At the origin this cross would fall onto the first one, so it is left out there. A negative
    // zero point stretches the line further left, a positive one further right: with the numbers
    // above and x0 = -50 it starts at -140 and still ends at 210.
    if (Z.FadenkreuzNullpunkt && (x0 != 0 || y0 != 0)) {
        SetzeFarbe(0x0000FF);
        ZeichneLinie(3, false, 0, 0, 0, std::min<Extended>(x0, 0) - std::fabs(W - std::min(L, R)), y0,
                     std::fabs(std::max(L, R) + W) + std::max<Extended>(x0, 0), y0);
        ZeichneLinie(3, false, 0, 0, 0, x0, std::min<Extended>(y0, 0) - std::fabs(H - std::min(T, B)), x0,
                     std::fabs(std::max(T, B) + H) + std::max<Extended>(y0, 0));
    }
}

// Chooses the colour by a fixed precedence in which the first matching rule ends the search:
// greyed layer, contrast only, the element's own colour, layer palette, colour by kind, and last
// grey or contrast by Merkmal. The method can set Z.GefuellterKreis but does not clear it, so the
// caller has to reset it before each element.
void TDxfRenderer::ElementFarbe(const TIntDxfEntity& E, bool Breitstufe, std::int16_t MaxStatus)
{
    // Applies to the wide-band stage alone. The stage with the normal lines passes false, because
    // elements on such layers are drawn grey or skipped there by other code.
    if (Breitstufe && MaxStatus > 0 && Z.GetLayerStatus(E.Layer) > 0) {
        SetzeFarbe(Z.WeisserHintergrund ? 0xC0C0C0 : 0x5F5F5F);
        return;
    }
    if (Z.NurKontrastfarbe) {
        SetzeFarbe(Kontrast_);
        return;
    }
    if (E.AnzeigeFarbe != -1) {
        SetzeFarbe(E.AnzeigeFarbe);
        // P2.X is the radius here. The fixed limit of 5 holds even if MaxBohrRadius is smaller:
        // with MaxBohrRadius = 3 a radius of 4.9 is filled, and with MaxBohrRadius = 8 a radius of
        // 6 is filled but 9 is not. Only elements with a colour of their own get this far.
        if (Z.KreiseFuellen && (E.Art == Kreis || E.Art == Bogen) && (E.P2.X < 5 || E.P2.X <= Z.MaxBohrRadius))
            Z.GefuellterKreis = 1;
        return;
    }
    if (Z.FarbeNachLayer) {
        SetzeFarbe(Z.PaletteFarbe(E.Farbe));
        return;
    }
    if (Z.FarbigNachArt) {
        if (E.Merkmal == 1)
            SetzeFarbe(0x7F7F7F);
        else if (E.Art == Kreis)
            SetzeFarbe(Z.FarbeKreise);
        else if (E.Art == Bogen)
            SetzeFarbe(Z.FarbeBoegen);
        else if (E.Art <= Text)
            SetzeFarbe(Z.FarbeLinien);
        return;
    }
    SetzeFarbe(E.Merkmal == 1 ? 0x7F7F7F : Kontrast_);
}

// Condenses the settings that shape the recorded elements into one number, by which
// ZeichneElemente decides whether its display list still fits. A new setting that changes how
// elements are drawn has to be added here, or the old picture would be replayed. The view centre
// is left out on purpose, since moving the view leaves the list's content as it is.
std::uint64_t TDxfRenderer::CacheSchluessel() const
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    // The elements enter by their number and the addresses of the first and last one; an empty
    // list contributes null for both, which also avoids calling front() or back() on it.
    h = Mische(h, Z.Elemente.size());
    h = Mische(h, reinterpret_cast<std::uintptr_t>(Z.Elemente.empty() ? nullptr : Z.Elemente.front().get()));
    h = Mische(h, reinterpret_cast<std::uintptr_t>(Z.Elemente.empty() ? nullptr : Z.Elemente.back().get()));
    for (Extended w : {Z.Zoom, Z.MaxBohrRadius, Z.AktPfeilgroesse, Z.ZVersatz, Z.WinkelX, Z.WinkelY, Z.WinkelZ,
                       Z.Plattenstaerke})
        h = Mische(h, Bits(w));
    for (int w : {int(Z.WeisserHintergrund), int(Z.NurKontrastfarbe), int(Z.FarbeNachLayer), int(Z.FarbigNachArt),
                  int(Z.KreiseFuellen), int(Z.AblaufPfeile), int(Z.AblaufVerbindungen), int(Z.Ebenen != nullptr),
                  int(Z.Hilfselemente), int(Z.Bohrbild), int(Z.Tiefe3D), int(Z.Nur2D), Z.FarbeKreise, Z.FarbeBoegen,
                  Z.FarbeLinien, Z.FarbePfeil, Z.FarbeVerbindung})
        h = Mische(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)));
    for (const auto& l : Z.Layer)
        h = Mische(h, static_cast<std::uint64_t>(l->Status + 7));
    return h;
}

// Draws the elements as lines without width, with arrows and links where wanted. Returns false
// once an animation frame has drawn its red element, which tells ZeichneSzene to end the frame
// there; true means the list was run through.
bool TDxfRenderer::ZeichneElementListe(std::int16_t MaxStatus)
{
    const bool anim = Animation();
    for (std::size_t i = 0; i < Z.Elemente.size(); ++i) {
        const TIntDxfEntity& e = *Z.Elemente[i];
        // AnimationsIndex can move during the loop. If it stands at 4 and element 4 is hidden, it
        // becomes 5, and element 5 is drawn red in the same frame. A hidden element thus costs no
        // frame of its own.
        const bool jetzt = anim && static_cast<std::int32_t>(i) == Z.AnimationsIndex;
        if (MaxStatus > 0 && Z.GetLayerStatus(e.Layer) != 0) {
            if (jetzt)
                ++Z.AnimationsIndex; // a hidden element's turn only moves the animation on
            continue;
        }
        SetzeLinienMuster(e.LinienTyp);
        Z.GefuellterKreis = 0;
        ElementFarbe(e, false, MaxStatus);
        SetzeElementZ(e);
        // Comes after ElementFarbe so that red replaces whatever colour the rules have chosen.
        if (jetzt)
            SetzeFarbe(0x0000FF);
        // Drawing the element moves the pen. An arrow or link starts where the pen stood before,
        // so that position is kept, put back for ZeichnePfeil, and the position reached is passed
        // along as the target.
        const auto vorher = Z.StiftPosition;
        AktElement = &e;
        ZeichneElement(true, Z.Hilfselemente, SeiteAusTyp(e), 0);
        if (jetzt) {
            ++Z.AnimationsIndex;
            return false; // the animation frame ends with its red element
        }
        const bool marke = e.Marke == drawing::MarkeMarkerFarbe1;
        const bool verbindung = Z.AblaufVerbindungen && !Z.Ebenen;
        if (Z.AblaufPfeile || verbindung || marke) {
            const auto nachher = Z.StiftPosition;
            Z.StiftPosition = vorher;
            ZeichnePfeil(Z.AblaufPfeile || marke, verbindung, 0, nachher.X, nachher.Y, nachher.Z, Z.FarbePfeil,
                         static_cast<int>(i), &e, e.Typ == drawing::cnc_entity_type::Bohrung);
        }
        // For a hole the path leads from centre to centre, not from the point where the circle was
        // closed. The pen is moved accordingly so that the next link starts in the middle.
        if ((e.Art == Kreis || e.Art == Bogen) && (e.Typ == drawing::cnc_entity_type::Bohrung || Z.Bohrbild))
            SetzeStift(e.P1.X, e.P1.Y, Z.ZEnde);
    }
    return true;
}

// Draws greyed layers first and then the visible elements, the latter from a display list if
// possible. The grey part is drawn directly in every frame and is not part of the list. The result
// is false only for an animation frame that is finished.
bool TDxfRenderer::ZeichneElemente(std::int16_t MaxStatus)
{
    Z.ZeichenSchritt = 113;
    const auto& r = Z.AnsichtsRahmenOriginal;
    SetzeStift(r.Links, r.Unten, 0);
    const bool anim = Animation();
    // From a highest status of 2 on, every element on a layer with a nonzero status appears as a
    // grey backdrop. With a highest status of 1 those elements aren't drawn in this stage at all,
    // because ZeichneElementListe skips them too. An animation shows only those whose turn has
    // passed.
    if (MaxStatus >= 2) {
        const auto stift = Z.StiftPosition;
        for (std::size_t i = 0; i < Z.Elemente.size(); ++i) {
            const TIntDxfEntity& e = *Z.Elemente[i];
            if (Z.GetLayerStatus(e.Layer) == 0 || (anim && static_cast<std::int32_t>(i) >= Z.AnimationsIndex))
                continue;
            SetzeLinienMuster(e.LinienTyp);
            SetzeFarbe(Z.WeisserHintergrund ? 0xC0C0C0 : 0x5F5F5F);
            SetzeElementZ(e);
            AktElement = &e;
            ZeichneElement(true, Z.Hilfselemente, SeiteAusTyp(e), 0);
        }
        // Puts the pen back to the frame's corner, so that the first link does not start at the
        // last grey element.
        Z.StiftPosition = stift;
    }
    // An animation frame differs from the one before and changes AnimationsIndex while drawing, so
    // it is not recorded.
    if (anim || !ListenCache)
        return ZeichneElementListe(MaxStatus);
    // The stage is the same picture for every position of the view at one scale: kept in a
    // display list and recorded without the window test.
    const std::uint64_t schluessel = CacheSchluessel();
    if (CacheListe_ == 0) {
        CacheListe_ = GL->GenLists(1);
        CacheGueltig_ = false;
    }
    // GenLists returns 0 if it can't supply a name. The elements are then drawn directly, and the
    // next frame tries again.
    if (CacheListe_ == 0) {
        ZeichneElementListe(MaxStatus);
        return true;
    }
    if (CacheGueltig_ && schluessel == CacheSchluessel_) {
        // Into a context the list's picture is laid over the frame (made anew when the view
        // moved); a recorder gets the list.
        if (&Muster_.Ziel() != &Direkt_ || !ElementeBild_.Zeichne(CacheListe_, CacheSchluessel_))
            GL->CallList(CacheListe_);
        // The played list has set colours and patterns that Z knows nothing of.
        VergissFarbzustand();
        // The later stages go on from where drawing the elements left off.
        SetzeStufenStand(CacheNachher_);
        return true;
    }
    // Texts need their font lists before the recording starts (lists cannot nest).
    for (const auto& e : Z.Elemente)
        if (e->Art == Text && !e->Text.empty())
            ErstelleSchriftListen(Z.SchriftIndex(e->StyleIndex, true));
    // Invalid until the recording has finished, so a failed one is recorded again next time.
    CacheGueltig_ = false;
    ElementeBild_.Ungueltig();
    ListeAufnehmen(CacheListe_, [&] { ZeichneElementListe(MaxStatus); });
    // Recording has moved the pen and changed the other drawing values. They are saved so that a
    // later replay, which runs none of this code, can hand the same state on to the next stages.
    CacheNachher_ = StufenStand();
    CacheGueltig_ = true;
    CacheSchluessel_ = schluessel;
    return true;
}

// Draws a whole frame from back to front; with the depth test off, later stages cover earlier
// ones. An empty drawing leaves the window as SetzeAnsicht left it. An animation frame ends early
// after its red element and keeps AnimationsIndex for the next call.
void TDxfRenderer::ZeichneSzene(int Breite, int Hoehe)
{
    if (Z.GetEmpty())
        return;
    Z.GefuellterKreis = 0;
    Z.InPrimitiv = 0;
    Z.AktLinienmuster = 5;
    ErstesLoch_ = true;
    ++BildNummer_;
    Muster_.Vergessen();
    Quadrik_ = GL->NeueQuadrik();
    // Frees the quadric through a destructor because the method has more than one exit: the
    // animation return in the middle and the normal end. The pointer is nulled so that nothing can
    // use it between frames.
    struct QuadrikFrei {
        TDxfRenderer& R;
        ~QuadrikFrei()
        {
            R.GL->LoescheQuadrik(R.Quadrik_);
            R.Quadrik_ = nullptr;
        }
    } quadrikFrei{*this};
    Kontrast_ = Kontrastfarbe();
    (void)Breite;
    (void)Hoehe;

    // Arrow size.
    Z.AktPfeilgroesse = Z.Pfeilgroesse;
    // Zoom is a percentage. Dividing by it keeps the arrow the same size on the screen: a size of
    // 28 becomes 14 at 200 percent. If the whole drawing is in view with sequence arrows on, fixed
    // steps apply below 200: at 80 percent 28 is divided by 1.4 and gives 20 instead of 35, so
    // that the many arrows don't cover the picture.
    if (!Z.FestePfeilgroesse && Z.Zoom != 0) {
        const bool teilweise = Z.Ortho.Breite < Z.AnsichtsRahmen.Breite || Z.Ortho.Hoehe < Z.AnsichtsRahmen.Hoehe;
        if (!Z.AblaufPfeile || teilweise || Z.Zoom >= 200)
            Z.AktPfeilgroesse = Z.Pfeilgroesse / Z.Zoom * 100;
        else if (Z.Zoom < 50)
            Z.AktPfeilgroesse = Z.Pfeilgroesse / 1.1L;
        else if (Z.Zoom < 100)
            Z.AktPfeilgroesse = Z.Pfeilgroesse / 1.4L;
        else
            Z.AktPfeilgroesse = Z.Pfeilgroesse / 1.8L;
    }

    Werkstueck();
    BerechneFensterecken();
    Fadenkreuz();

    const std::int16_t maxStatus = Z.GetMaxLayerStatus();
    // Wide drawing elements first, as bands.
    Z.ZeichenSchritt = 111;
    {
        // The bands are an extra layer beneath the normal lines: ZeichneElemente draws the same
        // elements again with width 0 on top. The pen is saved and restored so that this pass
        // leaves no trace in the path of the links.
        const auto stift = Z.StiftPosition;
        for (std::size_t i = 0; i < Z.Elemente.size(); ++i) {
            const TIntDxfEntity& e = *Z.Elemente[i];
            if (e.LinienBreite == 0 || (Animation() && static_cast<std::int32_t>(i) >= Z.AnimationsIndex))
                continue;
            SetzeLinienMuster(e.LinienTyp);
            Z.GefuellterKreis = 0;
            ElementFarbe(e, true, maxStatus);
            SetzeElementZ(e);
            AktElement = &e;
            ZeichneElement(true, Z.Hilfselemente, SeiteAusTyp(e), e.LinienBreite);
        }
        Z.StiftPosition = stift;
    }
    // Comes before the elements so that the broad bands don't hide their lines.
    if (Z.Ebenen && !Animation())
        ZeichneWerkzeugbaender();
    if (!ZeichneElemente(maxStatus))
        return; // an animation frame ends with its red element
    ZeichneBahnen();
    ZeichneBeschriftungen();
    ZeichneZusatzliste(Z.Zusatzliste, 2);
    ZeichneZusatzliste(Z.Markenliste, 3);
    // Stage 5 comes before stage 4, so the elements of Hervorhebung lie on top of those of
    // Markierungen.
    ZeichneZusatzliste(Z.Markierungen, 5);
    ZeichneZusatzliste(Z.Hervorhebung, 4);
    ZeichneAchsen();
    Z.ZeichenSchritt = 121;
    if (Z.Auswahlrahmen.An) {
        Z.ZOben = Z.ZStart = Z.ZEnde = 0;
        SetzeRahmenMuster();
        SetzeFarbe(0x0000FF);
        const auto& a = Z.Auswahlrahmen;
        ZeichneLinie(3, false, 0, 0, 0, a.X1, a.Y1, a.X2, a.Y1);
        ZeichneLinie(3, false, 0, 0, 0, a.X2, a.Y1, a.X2, a.Y2);
        ZeichneLinie(3, false, 0, 0, 0, a.X2, a.Y2, a.X1, a.Y2);
        ZeichneLinie(3, false, 0, 0, 0, a.X1, a.Y2, a.X1, a.Y1);
    }
    // Reached in normal frames and by an animation that has run past its last element; the next
    // animation then starts again from the first.
    Z.AnimationsIndex = 0;
}

// ---- levels and selections ----

bool TDxfRenderer::WerkzeugBenannt(int W) const
{
    // W must be 0, 1 or 2 and is not checked. A slot counts only if it is both active and has a
    // nonempty name. Outside a level walk Ebene_ is null and the answer is false.
    return Ebene_ && Ebene_->WerkzeugAktiv[static_cast<std::size_t>(W)] != 0 &&
           !Ebene_->Werkzeug[static_cast<std::size_t>(W)].empty();
}

// Tells whether tool W enters the material by itself. Slot 0 does, slot 2 does not. Slot 1 does
// unless slot 0 has already worked: with slot 0 named, Zustellungen[0] = 1 and Eintauchen = 3 the
// answer for slot 1 is false, with Eintauchen = 5 it is true.
bool TDxfRenderer::Eintauchend(int W) const
{
    if (W == 0)
        return true;
    if (W == 2 || !Ebene_ || !Selektion_)
        return false;
    return !(WerkzeugBenannt(0) && Ebene_->Zustellungen[0] != 0 && Selektion_->Eintauchen != 5 &&
             Selektion_->Eintauchen != 6);
}

bool TDxfRenderer::Bohrselektion() const
{
    return Selektion_ && Selektion_->Befehlstyp == drawing::kontur_type::Bohren;
}

Extended TDxfRenderer::WerkzeugRadius(int W) const
{
    if (!Ebene_)
        return 0;
    if (W == 2)
        return Bohrselektion() ? Ebene_->Durchmesser : Ebene_->WerkzeugRadius[2];
    return Ebene_->WerkzeugRadius[static_cast<std::size_t>(W)];
}

// Gives the lead-in or lead-out element a sloping Z when Eintauchen is 5 or 6. On false the three
// values are left untouched, and the callers rely on that: they fill in their defaults first and
// use them if no rule applies.
bool TDxfRenderer::HelixKonturRegel(const drawing::TEntityListe& Liste, std::size_t Index, int Anfahren,
                                    bool Plunging, Extended& Oben, Extended& Start, Extended& Ende) const
{
    if (!Plunging || !Selektion_ || !Ebene_ || (Selektion_->Eintauchen != 5 && Selektion_->Eintauchen != 6))
        return false;
    const TIntDxfEntity& e = *Liste[Index];
    const Extended t = EbeneOben_, g = Z.ZOffsetG0;
    const bool eng = Anfahren == 0 || Anfahren == 2;
    // Working downwards, the lead-in sinks from the clearance height to the upper level: with
    // EbeneOben_ = 0 and ZOffsetG0 = 2 it runs from 2 to 0. For Anfahren 0 or 2 the very first
    // element stays at 2 throughout, and the descent is left to the following lead-in elements.
    if (Ebene_->StartZ >= Ebene_->EndZ) {
        if (!(e.Flags & drawing::entity_flags::Einstieg))
            return false;
        Oben = Start = t + g;
        Ende = Index == 0 && eng ? t + g : t;
        return true;
    }
    // Working upwards mirrors this at the other end: the lead-out rises from the upper level to
    // the clearance height, and for Anfahren 0 or 2 the last element of the list is already level
    // at the top.
    if (!(e.Flags & drawing::entity_flags::Ausstieg))
        return false;
    if (Index + 1 == Liste.size() && eng) {
        Oben = Start = Ende = t + g;
        return true;
    }
    Oben = Start = t;
    Ende = t + g;
    return true;
}

// Paints the area the tool sweeps along the list, as a band twice the tool radius wide. The Z
// values set by the caller are the base, to which each element's own offsets are added. The pen is
// restored at the end, so the band does not affect later links.
void TDxfRenderer::ZeichneWerkzeugband(const drawing::TEntityListe* Liste, std::uint8_t Befehl, int Anfahren,
                                       TColor Farbe, Extended Prozent, bool Plunging, int Eintauchen,
                                       Extended Radius)
{
    Z.ZeichenSchritt = 106;
    if (!Liste || Liste->empty())
        return;
    SetzeLinienMuster(0);
    SetzeFarbe(IstAktSelektion_ ? FarbeHelligkeit(Farbe, Z.WeisserHintergrund ? -10 : 10) : Farbe);
    const auto stift = Z.StiftPosition;
    const Extended zo0 = Z.ZOben, zs0 = Z.ZStart, ze0 = Z.ZEnde;
    std::size_t von = 0, bis = Liste->size();
    // In this mode the three elements at each end are left out. Of 10 elements those with index 3
    // to 6 are drawn; with 5 elements von is 3 and bis is 2, so the loop does not run. The check
    // on bis keeps the unsigned subtraction from wrapping.
    if (Anfahren == 3 && (Befehl == drawing::kontur_type::G41 || Befehl == drawing::kontur_type::G42)) {
        von = 3;
        bis = bis >= 3 ? bis - 3 : 0;
    }
    const bool helix = Plunging && (Eintauchen == 3 || Eintauchen == 4) && !Bohrselektion();
    for (std::size_t i = von; i < bis; ++i) {
        const TIntDxfEntity& e = *(*Liste)[i];
        if (e.Art != Linie && e.Art != Bogen && e.Art != Kreis)
            continue;
        Extended zo = zo0 + e.Z2, zs = zs0 + e.Z2, ze = ze0 + e.Z3;
        // HelixKonturRegel is called first because it writes the Z values itself; the hole rule in
        // the rest of the condition is tried only if it has returned false.
        if (!HelixKonturRegel(*Liste, i, Anfahren, Plunging, zo, zs, ze) && e.Art != Linie &&
            e.Typ == drawing::cnc_entity_type::Bohrung && Plunging && Befehl == drawing::kontur_type::G41)
            zs = zs0 + e.Z3;
        const Extended b = 2 * Radius;
        if (e.Art == Linie)
            ZeichneBreiteLinie(e.Richtung, false, zo, zs, ze, e.P1.X, e.P1.Y, e.P2.X, e.P2.Y, b);
        else
            ZeichneBreitenBogen(e.Richtung, false, zo, zs, ze, e.P1.X, e.P1.Y, e.P2.X, e.P2.Y, e.P2.Z, b, true);
        // The spiral into the material is shown once, as a flat ring around the start of the first
        // element drawn. The two kinds of Eintauchen differ in the ring's direction, and a helix
        // radius of 0 gives no ring.
        if (i == von && helix) {
            const Extended hr = HelixRadius(Anfahren, b, Prozent);
            if (hr != 0) {
                Extended sx = 0, sy = 0;
                drawing::EntityStartPunkt(e, sx, sy);
                ZeichneBreitenBogen(Eintauchen == 3 ? 2 : 4, false, zo, zs, zs, sx, sy, hr, 0, 360, b, true);
            }
        }
    }
    Z.StiftPosition = stift;
}

// Marks with a circle where the tool enters: either at the start of each chain in a pocket list or
// at a single place on a contour. Pen and line pattern are put back afterwards.
void TDxfRenderer::ZeichneEintauchKreis(const drawing::TEntityListe* Liste, std::uint8_t Befehl, int Anfahren,
                                        Extended Prozent, bool Plunging, int Eintauchen, Extended Radius,
                                        bool Taschenstarts)
{
    Z.ZeichenSchritt = Taschenstarts ? 108 : 107;
    if (!Liste || Liste->empty() || Radius == 0 || Eintauchen == 0)
        return;
    // In a spiral entry the tool also travels around the helix, so the circle covers both: a tool
    // radius of 4 and a helix radius of 2 give 6.
    Extended r = Radius;
    if (Plunging && (Eintauchen == 3 || Eintauchen == 4) && !Bohrselektion())
        r += HelixRadius(Anfahren, 2 * Radius, Prozent);
    const bool helixKontur = Plunging && (Eintauchen == 5 || Eintauchen == 6) && Ebene_;
    const auto stift = Z.StiftPosition;
    auto kreis = [&](const TIntDxfEntity& e) {
        if (e.Art == Text)
            return;
        Extended x = e.P1.X, y = e.P1.Y;
        // Points and holes are entered at P1 itself; other elements are entered at their start
        // point, which has to be computed for arcs.
        if (!(e.Art == Punkt || (e.Art == Kreis && e.Typ == drawing::cnc_entity_type::Bohrung)))
            drawing::EntityStartPunkt(e, x, y);
        Extended z;
        // In this mode the entry lies at the clearance height above the upper level when working
        // downwards. Working upwards, it is at the lower level, plus the clearance for pockets.
        // Otherwise the element's own start height applies, and for a line run backwards that is
        // Z3, since its ends are exchanged.
        if (helixKontur) {
            const bool abwaerts = Ebene_->StartZ >= Ebene_->EndZ;
            if (Taschenstarts)
                z = abwaerts ? EbeneOben_ + Z.ZOffsetG0 : EbeneUnten_ + Z.ZOffsetG0;
            else
                z = abwaerts ? EbeneOben_ + Z.ZOffsetG0 : EbeneUnten_;
        } else
            z = Z.ZStart + (e.Art == Linie && e.Richtung == drawing::richtung::Rueckwaerts ? e.Z3 : e.Z2);
        SetzeLinienMuster(2);
        SetzeFarbe(IstAktSelektion_ ? Z.FarbeAktBahn : Z.FarbeBahn);
        ZeichneBogen(4, false, 0, z, z, z, x, y, r, 0, 360);
    };
    if (Taschenstarts) {
        // A negative Marke denotes the start of a chain, and a pocket list can hold several of
        // them.
        for (const auto& e : *Liste)
            if (e->Marke < 0)
                kreis(*e);
    } else {
        std::size_t i = 0;
        // Index 3 is the same element with which ZeichneWerkzeugband begins in this mode, so
        // circle and band start at one place. A list with three or fewer elements gets no circle.
        if (Anfahren == 3 && (Befehl == drawing::kontur_type::G41 || Befehl == drawing::kontur_type::G42))
            i = 3;
        if (i < Liste->size())
            kreis(*(*Liste)[i]);
    }
    SetzeLinienMuster(0);
    Z.StiftPosition = stift;
}

void TDxfRenderer::ZeichneSelektionsliste(const drawing::TEntityListe* Liste, std::uint8_t Befehl, int Anfahren,
                                          bool Plunging, int)
{
    Z.ZeichenSchritt = 105;
    if (!Liste)
        return;
    const auto stift = Z.StiftPosition;
    // The heights are kept because the loop overwrites Z.ZOben, Z.ZStart and Z.ZEnde for each
    // element. Each one is computed from these saved values, so the offsets don't add up along the
    // list.
    const Extended zo0 = Z.ZOben, zs0 = Z.ZStart, ze0 = Z.ZEnde;
    for (std::size_t i = 0; i < Liste->size(); ++i) {
        const TIntDxfEntity& e = *(*Liste)[i];
        SetzeLinienMuster(2);
        // Marke carries the role: 0 is an unmarked element, a negative value the start of a chain,
        // a positive one an ordinary selected element.
        if (e.Marke == 0)
            SetzeFarbe(Kontrast_);
        else if (IstAktSelektion_)
            SetzeFarbe(e.Marke < 0 ? Z.FarbeAktSelektionStart : Z.FarbeAktSelektion);
        else
            SetzeFarbe(e.Marke < 0 ? Z.FarbeSelektionStart : Z.FarbeSelektion);
        Extended zo = zo0 + e.Z2, zs = zs0 + e.Z2, ze = ze0 + e.Z3;
        HelixKonturRegel(*Liste, i, Anfahren, Plunging, zo, zs, ze);
        Z.ZOben = zo;
        Z.ZStart = zs;
        Z.ZEnde = ze;
        const auto vorher = Z.StiftPosition;
        AktElement = &e;
        ZeichneElement(false, Z.Hilfselemente, Befehl, e.LinienBreite);
        SetzeLinienMuster(0);
        const bool pfeil = (Z.AblaufPfeile || (Z.PfeileMarkiert && e.Marke != 0) || (Z.PfeileKettenstart && e.Marke < 0)) &&
                           !Bohrselektion();
        if (pfeil) {
            const auto nachher = Z.StiftPosition;
            Z.StiftPosition = vorher;
            ZeichnePfeil(true, false, 0, nachher.X, nachher.Y, nachher.Z,
                         IstAktSelektion_ ? Z.FarbeAktPfeil : Z.FarbePfeil, static_cast<int>(i), &e, false);
        }
        if (Bohrselektion() && (e.Art == Kreis || e.Art == Bogen))
            SetzeStift(e.P1.X, e.P1.Y, Z.ZEnde);
    }
    Z.ZOben = zo0;
    Z.ZStart = zs0;
    Z.ZEnde = ze0;
    Z.StiftPosition = stift;
}

// Draws the whole path or one part of it: Teil 1 is the lead-in, 2 the machining path, 3 the
// lead-out, and 0 everything. For each element it works out a height, a colour, arrows and, at the
// ends of the part, the tool circles.
void TDxfRenderer::ZeichneBahnliste(const drawing::TEntityListe* Liste, std::uint8_t Befehl, bool Kontrast,
                                    Extended Prozent, bool Plunging, int Eintauchen, int Anfahren, int Werkzeug,
                                    int Teil, bool Mit3D, bool MitEndKreisen, bool MitStartKreisen, Extended R1,
                                    Extended R2, Extended R3)
{
    using drawing::entity_flags::Ausstieg;
    using drawing::entity_flags::Einstieg;
    Z.ZeichenSchritt = 104;
    if (!Liste || Liste->empty())
        return;
    // A radius of 0 means that this tool isn't concerned here. It must stay 0, or the helix
    // addition would turn it into a circle.
    if (Plunging && (Eintauchen == 3 || Eintauchen == 4) && !Bohrselektion()) {
        if (R1 != 0)
            R1 += HelixRadius(Anfahren, 2 * R1, Prozent);
        if (R2 != 0)
            R2 += HelixRadius(Anfahren, 2 * R2, Prozent);
        if (R3 != 0)
            R3 += HelixRadius(Anfahren, 2 * R3, Prozent);
    }
    // The matching indices are collected beforehand so that the loop can recognise the first and
    // last element of the part. For a list with two lead-in, two plain and one lead-out element,
    // Teil 1 yields 0 and 1, Teil 2 yields 2 and 3, Teil 3 yields 4. Teil 1 stops at the first
    // element without the flag, so later ones that carry it are not included.
    std::vector<std::size_t> auswahl;
    for (std::size_t i = 0; i < Liste->size(); ++i) {
        const auto f = (*Liste)[i]->Flags;
        if (Teil == 1) {
            if (!(f & Einstieg))
                break;
            auswahl.push_back(i);
        } else if (Teil == 2) {
            if (!(f & (Einstieg | Ausstieg)))
                auswahl.push_back(i);
        } else if (Teil == 3) {
            if (f & Ausstieg)
                auswahl.push_back(i);
        } else
            auswahl.push_back(i);
    }
    const bool schraeg = Selektion_ && Selektion_->Art == 4;
    const Extended pl = Z.Plattenstaerke;
    const bool kreise = Z.PfeileKettenstart && !Z.WerkzeugbahnZeigen && !Bohrselektion();
    for (std::size_t k = 0; k < auswahl.size(); ++k) {
        const std::size_t i = auswahl[k];
        const TIntDxfEntity& e = *(*Liste)[i];
        Extended zo = Z.ZOben, zs = Z.ZStart, ze = Z.ZEnde;
        Extended kreisStart, kreisEnde;
        if (schraeg && Teil != 0 && Ebene_) {
            // On a slope the path itself runs from StartZ to EndZ, and a line run backwards has
            // the two exchanged. Lead-in and lead-out stay level, at the upper and lower level or,
            // for Anfahren 3, at the safe height.
            if (Teil == 2) {
                zs = Ebene_->StartZ - pl;
                ze = Ebene_->EndZ - pl;
                if (e.Art == Linie && e.Richtung == drawing::richtung::Rueckwaerts)
                    std::swap(zs, ze);
            } else {
                const Extended z = Anfahren == 3 ? Z.SichererZOffset : (Teil == 1 ? EbeneOben_ : EbeneUnten_);
                zs = ze = z;
            }
            const bool rueck = Teil != 2 && (e.Richtung == 1 || e.Richtung == 2);
            kreisStart = rueck ? EbeneUnten_ : EbeneOben_;
            kreisEnde = rueck ? EbeneOben_ : EbeneUnten_;
        } else if ((Teil == 1 || Teil == 3) && HelixKonturRegel(*Liste, i, Anfahren, Plunging, zo, zs, ze)) {
            Z.ZOben = zo; // a top Z so changed stays for the following parts
            kreisStart = zs;
            kreisEnde = ze;
        } else if ((Teil == 1 || Teil == 3) && Anfahren == 3) {
            // The approach is drawn at the safe height, while the tool circles show the depth at
            // which the tool works.
            zs = ze = Z.SichererZOffset;
            kreisStart = kreisEnde = Werkzeug == 3 ? EbeneOben_ : EbeneUnten_;
        } else {
            // Werkzeug counts from 1, so 3 is slot 2, which works at the upper level; the other
            // two work at the lower one.
            zs = ze = Werkzeug == 3 ? EbeneOben_ : EbeneUnten_;
            kreisStart = zs;
            kreisEnde = ze;
        }
        if (Kontrast || e.Marke == 0)
            SetzeFarbe(Passfarbe_);
        else if (IstAktSelektion_)
            SetzeFarbe(e.Marke < 0 ? Z.FarbeAktSelektionStart : Z.FarbeAktSelektion);
        else
            SetzeFarbe(e.Marke < 0 ? Z.FarbeSelektionStart : Z.FarbeSelektion);
        // ZeichneElement takes its heights from Z, so they are exchanged for this element and put
        // back at the end of the loop body, after the circles and the pen move that also need
        // them.
        const Extended zs0 = Z.ZStart, ze0 = Z.ZEnde;
        Z.ZStart = zs;
        Z.ZEnde = ze;
        const auto vorher = Z.StiftPosition;
        AktElement = &e;
        ZeichneElement(Mit3D, Z.Hilfselemente, Befehl, e.LinienBreite);
        const bool pfeil = (Z.AblaufPfeile || (Z.PfeileMarkiert && e.Marke != 0) || (Z.PfeileKettenstart && e.Marke < 0)) &&
                           !Bohrselektion();
        if (pfeil || Z.AblaufVerbindungen) {
            const auto nachher = Z.StiftPosition;
            Z.StiftPosition = vorher;
            ZeichnePfeil(pfeil, Z.AblaufVerbindungen, Teil, nachher.X, nachher.Y, nachher.Z,
                         IstAktSelektion_ ? Z.FarbeAktPfeil : Z.FarbePfeil, static_cast<int>(i), &e, false);
        }
        if (kreise) {
            const TColor farbe = IstAktSelektion_ ? Z.FarbeAktBahn : Z.FarbeBahn;
            // Start circles belong to the first element of the part, end circles to the last; with
            // a single element both apply. The height set here lasts only until the end of this
            // pass.
            if (k == 0 && MitStartKreisen && Eintauchen != 0 && Anfahren != 3) {
                SetzeLinienMuster(2);
                SetzeFarbe(farbe);
                Z.ZStart = kreisStart;
                ZeichneStartKreise(&e, R1, R2, R3);
                SetzeLinienMuster(0);
            }
            if (k + 1 == auswahl.size() && MitEndKreisen) {
                SetzeLinienMuster(2);
                SetzeFarbe(farbe);
                Z.ZEnde = kreisEnde;
                ZeichneEndKreise(&e, R1, R2, R3);
                SetzeLinienMuster(0);
            }
        }
        if ((Bohrselektion() || Befehl == drawing::kontur_type::Bohren) && (e.Art == Kreis || e.Art == Bogen))
            SetzeStift(e.P1.X, e.P1.Y, Z.ZEnde);
        Z.ZStart = zs0;
        Z.ZEnde = ze0;
    }
}

void TDxfRenderer::FuerEbenenDerSelektionen(bool AktuelleZuletzt,
                                            const std::function<void(const drawing::TEbeneData&, bool)>& Aktion)
{
    FuerEbenen(Z, AktuelleZuletzt, [&](const drawing::TEbeneData& Ebene, bool Akt) {
        // These members hold the context for the helpers, such as WerkzeugRadius and
        // HelixKonturRegel. Upper and lower level are sorted by height, not by working direction:
        // StartZ = 18, EndZ = 0 and Plattenstaerke = 18 give 0 and -18, and so do the exchanged
        // values.
        Ebene_ = &Ebene;
        IstAktEbene_ = Akt;
        EbeneOben_ = std::max(Ebene.StartZ, Ebene.EndZ) - Z.Plattenstaerke;
        EbeneUnten_ = std::min(Ebene.StartZ, Ebene.EndZ) - Z.Plattenstaerke;
        Aktion(Ebene, Akt);
    });
    // After the walk the pointers must not linger, since the level may be gone by the next call.
    // With null the helpers give their neutral answers, false or 0.
    Selektion_ = nullptr;
    Ebene_ = nullptr;
    IstAktSelektion_ = IstAktEbene_ = false;
}

// Calls Aktion once for each selection of the levels visited, with Selektion_ and IstAktSelektion_
// set. If wanted, the current selection of the current level comes at the very end, so that
// nothing else covers it; in other levels the list order is kept.
void TDxfRenderer::FuerSelektionen(bool AktuelleZuletzt, const std::function<void()>& Aktion)
{
    FuerEbenenDerSelektionen(AktuelleZuletzt, [&](const drawing::TEbeneData& Ebene, bool Akt) {
        const auto n = Ebene.Selektionen.size();
        const bool zuletzt = AktuelleZuletzt && Akt;
        auto besuche = [&](std::size_t i) {
            Selektion_ = Ebene.Selektionen[i].get();
            IstAktSelektion_ = Akt && static_cast<std::int32_t>(i) == Ebene.AktSelektion;
            Aktion();
        };
        for (std::size_t i = 0; i < n; ++i)
            if (!(zuletzt && static_cast<std::int32_t>(i) == Ebene.AktSelektion))
                besuche(i);
        // AktSelektion is signed and may lie outside the list. The sign is tested before the
        // conversion, because a negative number would become a huge index.
        if (zuletzt && Ebene.AktSelektion >= 0 && static_cast<std::size_t>(Ebene.AktSelektion) < n)
            besuche(static_cast<std::size_t>(Ebene.AktSelektion));
    });
}

// Shows the area covered by the tools and in pockets. StufenSchluessel_ is set before the
// selections are drawn, with a different argument from the one in ZeichneBahnen, as each stage
// keeps its own set of lists.
void TDxfRenderer::ZeichneWerkzeugbaender()
{
    Z.ZeichenSchritt = 112;
    const auto& r = Z.AnsichtsRahmenOriginal;
    SetzeStift(r.Links, r.Unten, 0);
    StufenSchluessel_ = StufenSchluessel(1);
    // The function receives no arguments; it reads the selection and level from Selektion_ and
    // Ebene_, which must be set when it runs.
    SelektionenAusListen(BandListen_, [this] {
        const drawing::TSelectListData& s = *Selektion_;
        if (Z.WerkzeugbahnZeigen) {
            const TColor farben[3] = {Z.FarbeBahnSchruppen, Z.FarbeBahnSchlichten, Z.FarbeBahnEntgraten};
            for (int w = 0; w < 3; ++w) {
                const auto& liste = s.WerkzeugBahnen[static_cast<std::size_t>(w)];
                if (!WerkzeugBenannt(w) || !liste)
                    continue;
                Z.ZOben = Z.ZStart = Z.ZEnde = w == 2 ? EbeneOben_ : EbeneUnten_;
                ZeichneWerkzeugband(liste.get(), s.Befehlstyp, s.Anfahren[static_cast<std::size_t>(w)],
                                    farben[w], s.Helix, Eintauchend(w), s.Eintauchen, WerkzeugRadius(w));
            }
        }
        if (Z.TaschenbahnZeigen && s.TaschenListe && !Bohrselektion()) {
            // A pocket is cleared with slot 0, or with slot 1 if slot 0 isn't in use. The 5 passed
            // as Anfahren differs from 3, so neither call below cuts elements off the ends of the
            // pocket list.
            const int w = WerkzeugBenannt(0) ? 0 : 1;
            Z.ZOben = Z.ZStart = Z.ZEnde = EbeneUnten_;
            ZeichneWerkzeugband(s.TaschenListe.get(), s.Befehlstyp2, 5, Z.FarbeTasche, s.Helix, Eintauchend(w),
                                s.Eintauchen, WerkzeugRadius(w));
            ZeichneEintauchKreis(s.TaschenListe.get(), s.Befehlstyp2, 5, s.Helix, Eintauchend(w), s.Eintauchen,
                                 WerkzeugRadius(w), true);
        }
    });
    AlteSelektionsListenLoeschen(BandListen_);
}

// Draws the tool centre paths of each selection. If CNC lists exist, they are drawn in parts
// through the helper teil; otherwise only the entry list is shown. The order of the parts depends
// on whether links are wanted.
void TDxfRenderer::ZeichneBahnen()
{
    Z.ZeichenSchritt = 114;
    if (!Z.Ebenen)
        return;
    const auto& r = Z.AnsichtsRahmenOriginal;
    SetzeStift(r.Links, r.Unten, 0);
    const bool anim = Animation();
    StufenSchluessel_ = StufenSchluessel(2);
    SelektionenAusListen(BahnListen_, [this, anim] {
        const drawing::TSelectListData& s = *Selektion_;
        Z.ZOben = EbeneOben_;
        Z.ZStart = Z.ZEnde = EbeneUnten_;
        bool mitCNC = false;
        for (const auto& l : s.CNCListe)
            if (l && !l->empty())
                mitCNC = true;
        const TColor passfarbe =
            Z.BahnKontrastfarbe ? Kontrast_ : (IstAktSelektion_ ? Z.FarbeAktBahn : Z.FarbeBahn);
        // With no CNC path computed, the entry list stands in for it, as a whole and without tool
        // circles. The return ends the work on this selection only.
        if (!mitCNC) {
            if (s.EntryListe && !s.EntryListe->empty()) {
                Passfarbe_ = Kontrast_;
                ZeichneBahnliste(s.EntryListe.get(), s.Befehlstyp, Z.BahnKontrastfarbe, s.Helix, true,
                                 s.Eintauchen, s.Anfahren[0], 1, 0, true, false, false, 0, 0, 0);
            }
            return;
        }
        // Exactly one radius is set to the tool in question and the others are 0, by which
        // ZeichneBahnliste knows whose circle to draw.
        auto radien = [&](int w, Extended& R1, Extended& R2, Extended& R3) {
            R1 = w == 0 ? WerkzeugRadius(0) : 0;
            R2 = w == 1 ? WerkzeugRadius(1) : 0;
            R3 = w == 2 ? WerkzeugRadius(2) : 0;
        };
        // Start circles appear on just one lead-in per selection. If slots 0 and 1 both have one,
        // slot 0 uses up the chance and slot 1 gets none, even when Eintauchen lies outside 1 to 4
        // and no circle was drawn.
        bool ersteEinfahrt = true;
        auto teil = [&](int w, int Teil) {
            const auto* l = s.CNCListe[static_cast<std::size_t>(w)].get();
            if (!l || l->empty())
                return;
            if (Teil == 1 && !BeginntMitEinfahrt(l))
                return;
            if (Teil == 3 && !EndetMitAusfahrt(l))
                return;
            Extended R1, R2, R3;
            radien(w, R1, R2, R3);
            const int anfahren = s.Anfahren[static_cast<std::size_t>(w)];
            const bool plunging = Eintauchend(w);
            // The machining path carries a start circle only if no lead-in precedes it and an end
            // circle only if no lead-out follows; otherwise they would sit in the middle of the
            // complete path.
            if (Teil == 2) {
                Passfarbe_ = Kontrast_;
                ZeichneBahnliste(l, s.Befehlstyp, Z.BahnKontrastfarbe, s.Helix, plunging, s.Eintauchen, anfahren,
                                 w + 1, 2, true, !EndetMitAusfahrt(l), !BeginntMitEinfahrt(l), R1, R2, R3);
            } else {
                Passfarbe_ = passfarbe;
                bool start = false;
                if (Teil == 1 && !anim && w != 2 && ersteEinfahrt) {
                    start = s.Eintauchen >= 1 && s.Eintauchen <= 4;
                    ersteEinfahrt = false;
                }
                ZeichneBahnliste(l, s.Befehlstyp, true, s.Helix, plunging, s.Eintauchen, anfahren, w + 1, Teil,
                                 false, false, start, R1, R2, R3);
            }
        };
        // An animation shows the tools one after another in working order and leaves out selection
        // lines and pockets.
        if (anim) {
            for (int w = 0; w < 3; ++w) {
                teil(w, 1);
                teil(w, 2);
                teil(w, 3);
            }
            return;
        }
        if (Z.BahnlinieZeigen)
            for (int w = 0; w < 3; ++w) {
                const auto& liste = s.WerkzeugBahnen[static_cast<std::size_t>(w)];
                if (!WerkzeugBenannt(w) || !liste)
                    continue;
                Z.ZOben = Z.ZStart = Z.ZEnde = w == 2 ? EbeneOben_ : EbeneUnten_;
                const int anfahren = s.Anfahren[static_cast<std::size_t>(w)];
                if (s.Befehlstyp != drawing::kontur_type::G40)
                    ZeichneSelektionsliste(liste.get(), s.Befehlstyp, anfahren, Eintauchend(w), s.Eintauchen);
                // Slot 2 has no plunge circle, in keeping with Eintauchend, which denies it a
                // plunge.
                if (w < 2)
                    ZeichneEintauchKreis(liste.get(), s.Befehlstyp, anfahren, s.Helix, Eintauchend(w),
                                         s.Eintauchen, WerkzeugRadius(w), false);
            }
        // The loop above has left the heights of the last tool in Z, so the level's own are set
        // again for the pocket and the parts.
        Z.ZOben = EbeneOben_;
        Z.ZStart = Z.ZEnde = EbeneUnten_;
        if (s.TaschenListe && !s.TaschenListe->empty()) {
            const int w = WerkzeugBenannt(0) ? 0 : 1;
            Extended R1, R2, R3;
            radien(w, R1, R2, R3);
            Passfarbe_ = Kontrast_;
            ZeichneBahnliste(s.TaschenListe.get(), s.Befehlstyp2, false, s.Helix, Eintauchend(w), s.Eintauchen,
                             s.Anfahren[static_cast<std::size_t>(w)], w + 1, 0, false, !Bohrselektion(), true,
                             R1, R2, R3);
        }
        // A link starts where the pen stopped, so with links on each tool has to be drawn in the
        // order lead-in, path, lead-out. Without links all lead-ins and lead-outs come first and
        // the paths are laid over them.
        if (Z.AblaufVerbindungen) {
            for (int w = 0; w < 3; ++w) {
                teil(w, 1);
                teil(w, 2);
                teil(w, 3);
            }
        } else {
            for (int w = 0; w < 3; ++w) {
                teil(w, 1);
                teil(w, 3);
            }
            for (int w = 0; w < 3; ++w)
                teil(w, 2);
        }
    });
    AlteSelektionsListenLoeschen(BahnListen_);
}

// Draws engraved texts as strokes. Every label brings its own heights and starting point, and
// entries without an object or without strokes are passed over.
void TDxfRenderer::ZeichneBeschriftungen()
{
    Z.ZeichenSchritt = 115;
    if (!Z.Beschriftungen)
        return;
    for (const auto& eintrag : *Z.Beschriftungen) {
        const drawing::TBeschriftungData* b = eintrag.Objekt;
        if (!b || b->Striche.empty())
            continue;
        SetzeLinienMuster(0);
        Z.ZOben = b->Werte[5] - Z.Plattenstaerke;
        Z.ZStart = Z.ZEnde = b->Werte[6] - Z.Plattenstaerke;
        // Sets the pen to the label's origin at the upper height, so that the first arrow starts
        // there and not at the previous label.
        SetzeStift(b->Werte[0], b->Werte[1], Z.ZOben);
        for (std::size_t i = 0; i < b->Striche.size(); ++i) {
            const TIntDxfEntity& e = *b->Striche[i];
            // Set anew for each stroke because an arrow drawn after the previous one has changed
            // the colour.
            SetzeFarbe(b->Farbe);
            const auto vorher = Z.StiftPosition;
            AktElement = &e;
            ZeichneElement(true, Z.Hilfselemente, SeiteAusTyp(e), e.LinienBreite);
            if (Z.AblaufPfeile || e.Marke == drawing::MarkeMarkerFarbe1) {
                const auto nachher = Z.StiftPosition;
                Z.StiftPosition = vorher;
                ZeichnePfeil(true, false, 0, nachher.X, nachher.Y, nachher.Z, Z.FarbePfeil, static_cast<int>(i), &e,
                             false);
            }
        }
    }
}

// Draws one of the overlay lists. Stage 2 works in drawing units with sequence arrows, stages 3
// and 4 take line widths in pixels, and stage 5 draws bare elements without arrows. Elements
// without a colour of their own get the contrast colour.
void TDxfRenderer::ZeichneZusatzliste(drawing::TEntityListe& Liste, int Stufe)
{
    Z.ZeichenSchritt = Stufe == 2 ? 116 : Stufe == 3 ? 117 : Stufe == 5 ? 118 : 119;
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        TIntDxfEntity& e = *Liste[i];
        if (Z.Bohrbild && Stufe != 5)
            ErstesLoch_ = true; // each element starts a new pass of holes
        const bool pixelListe = Stufe == 3 || Stufe == 4;
        if (Stufe == 3)
            SetzeLinienMuster(0);
        else
            SetzeLinienMuster(e.LinienTyp);
        Z.GefuellterKreis = 0;
        if (e.AnzeigeFarbe != -1) {
            SetzeFarbe(e.AnzeigeFarbe);
            if (Stufe != 5 && Z.KreiseFuellen && (e.Art == Kreis || e.Art == Bogen) &&
                (e.P2.X < 5 || e.P2.X <= Z.MaxBohrRadius))
                Z.GefuellterKreis = 1;
        } else
            SetzeFarbe(Kontrast_);
        SetzeElementZ(e);
        const Extended breite = e.LinienBreite;
        const Extended radius = e.P2.X;
        Extended b = breite;
        if (pixelListe) {
            b = Z.PixelZuMm(breite);
            // Such a circle keeps its size on the screen when zoomed in. With 0.25 mm per pixel a
            // radius of 2 is 8 pixels; if 8 pixels now measure 1 mm, it is drawn with radius 1.
            // The value is written into the element itself, hence the list that isn't const.
            if ((e.Art == Kreis) && e.Kennung == drawing::KennungFesteBildschirmGroesse && Z.ZoomKehrwert < 1)
                e.P2.X = Z.PixelZuMm(radius / drawing::MmProPixel());
        }
        const auto vorher = Z.StiftPosition;
        AktElement = &e;
        if (Stufe == 5)
            ZeichneElement(false, false, SeiteAusTyp(e), b);
        else
            ZeichneElement(true, true, SeiteAusTyp(e), b);
        // Restores the stored radius before the next step can read it; without this the circle
        // would be scaled again in each frame.
        e.P2.X = radius;
        if (Stufe == 5)
            continue;
        bool pfeil = false;
        TColor farbe = Z.FarbePfeil;
        // In stage 2 the general arrow setting counts too, and a marked element passes its own
        // colour on to its arrow. In stages 3 and 4 only the two marks bring an arrow, and just
        // the second of them uses the element's colour.
        if (Stufe == 2) {
            pfeil = Z.AblaufPfeile || e.Marke == drawing::MarkeMarkerFarbe1;
            if (e.Marke == drawing::MarkeMarkerFarbe1 && e.AnzeigeFarbe != -1)
                farbe = e.AnzeigeFarbe;
            if (pfeil && e.LinienTyp != 0)
                SetzeLinienMuster(0);
        } else {
            if (e.Marke == drawing::MarkeMarkerFarbe1)
                pfeil = true;
            else if (e.Marke == drawing::MarkeMarkerFarbe2) {
                pfeil = true;
                farbe = e.AnzeigeFarbe != -1 ? e.AnzeigeFarbe : Kontrast_;
            }
        }
        if (pfeil) {
            const auto nachher = Z.StiftPosition;
            Z.StiftPosition = vorher;
            ZeichnePfeil(true, false, 0, nachher.X, nachher.Y, nachher.Z, farbe, static_cast<int>(i), &e, false);
        }
    }
}

// Draws one axis as a line, a cone and a letter. The sizes are given in pixels and converted, so
// the symbol looks the same at every zoom: the line is 50 pixels long and the letter's centre lies
// 74 pixels from the origin. A negative axis only reverses the sign.
void TDxfRenderer::ZeichneAchse(int Achse, Extended OX, Extended OY, Extended OZ)
{
    Z.ZeichenSchritt = 100 + Achse;
    const bool negativ = Achse == 0 ? Z.XAchseNegativ : Achse == 1 ? Z.YAchseNegativ : Z.ZAchseNegativ;
    const TColor farbe = Achse == 0 ? 0x0000FF : Achse == 1 ? 0x008000 : 0xFFFF00;
    const Extended laenge = Z.PixelZuMm(50) * (negativ ? -1 : 1);
    Extended dx = 0, dy = 0, dz = 0;
    (Achse == 0 ? dx : Achse == 1 ? dy : dz) = laenge;
    SetzeFarbe(farbe);
    Hauptfarbe();
    GL->Begin(GL_LINES);
    GL->Vertex3f(F(OX), F(OY), F(OZ));
    GL->Vertex3f(F(OX + dx), F(OY + dy), F(OZ + dz));
    GL->End();
    // In the plain top view the Z axis points straight at the viewer and its cone would cover the
    // origin, so it is left out.
    const bool kegel = Achse != 2 || Gedreht(Z.WinkelX) || Gedreht(Z.WinkelY);
    if (kegel) {
        GL->PushMatrix();
        GL->Translatef(F(OX + dx), F(OY + dy), F(OZ + dz));
        // the cylinder runs along +Z: turn it onto the axis
        if (Achse == 0)
            GL->Rotatef(negativ ? -90 : 90, 0, 1, 0);
        else if (Achse == 1)
            GL->Rotatef(negativ ? 90 : -90, 1, 0, 0);
        else if (negativ)
            GL->Rotatef(180, 1, 0, 0);
        // A cylinder whose second radius is 0 is a cone: 4 pixels at the base, 12 pixels high. The
        // tip points away from the origin because +Z has been turned onto the axis direction
        // beforehand.
        GL->Cylinder(Quadrik_, static_cast<double>(Z.PixelZuMm(4)), 0, static_cast<double>(Z.PixelZuMm(12)), 8, 1);
        GL->PopMatrix();
    }
    // the letter, 24 pixels beyond the tip, facing the viewer
    const Extended weiter = Z.PixelZuMm(24) * (negativ ? -1 : 1);
    Extended lx = OX + dx, ly = OY + dy, lz = OZ + dz;
    (Achse == 0 ? lx : Achse == 1 ? ly : lz) += weiter;
    SetzeFarbe(FarbeHelligkeit(farbe, 40));
    Hauptfarbe();
    GL->PushMatrix();
    GL->Translatef(F(lx), F(ly), F(lz));
    // Undoes the tilt in the reverse order of SetzeAnsicht, which turns by X and then by Y. The
    // turn about Z is not undone, so the letter rotates with the drawing in its plane.
    if (Gedreht(Z.WinkelY))
        GL->Rotatef(F(-Z.WinkelY), 0, 1, 0);
    if (Gedreht(Z.WinkelX))
        GL->Rotatef(F(-Z.WinkelX), 1, 0, 0);
    const float b = F(Z.PixelZuMm(6)) / 2;
    // Both values are half sizes, because the strokes are laid around the letter's centre. Z is a
    // little lower than X and Y.
    const float h = F(Z.PixelZuMm(Achse == 2 ? 8 : 10)) / 2;
    GL->Begin(GL_LINES);
    if (Achse == 0) {
        GL->Vertex3f(-b, -h, 0); GL->Vertex3f(b, h, 0);
        GL->Vertex3f(-b, h, 0); GL->Vertex3f(b, -h, 0);
    } else if (Achse == 1) {
        GL->Vertex3f(-b, h, 0); GL->Vertex3f(0, 0, 0);
        GL->Vertex3f(b, h, 0); GL->Vertex3f(-b, -h, 0);
    } else {
        GL->Vertex3f(-b, h, 0); GL->Vertex3f(b, h, 0);
        GL->Vertex3f(b, h, 0); GL->Vertex3f(-b, -h, 0);
        GL->Vertex3f(-b, -h, 0); GL->Vertex3f(b, -h, 0);
    }
    GL->End();
    GL->PopMatrix();
}

// Places the symbol beside the workpiece and draws the three axes. It needs the quadric that
// ZeichneSzene creates for the frame. Filled mode is required for the cones and is set back to
// outline at the end.
void TDxfRenderer::ZeichneAchsen()
{
    Z.ZeichenSchritt = 120;
    if (!Z.Achsen)
        return;
    GL->PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    GL->QuadrikStil(Quadrik_, GLU_FILL);
    GL->QuadrikTextur(Quadrik_, true);
    SetzeLinienMuster(0);
    const auto& r = Z.AnsichtsRahmenOriginal;
    const Extended abstand = Z.PixelZuMm(10);
    // The origin sits 10 pixels outside the corner from which the axes run along the workpiece:
    // for a normal X axis to the left of it, for a negative one to the right, and likewise for Y.
    const Extended ox = Z.XAchseNegativ ? r.Rechts + abstand : r.Links - abstand;
    const Extended oy = Z.YAchseNegativ ? r.Oben + abstand : r.Unten - abstand;
    const Extended oz = Z.GrenzeMax.Z - Z.Plattenstaerke;
    // Without a depth test the axis drawn last lies on top, so the order follows the tilt. A
    // WinkelX between 0 and 180 gives X, Z, Y; failing that, a WinkelY between 180 and 360 gives
    // Y, Z, X; otherwise it stays X, Y, Z.
    int folge[3] = {0, 1, 2};
    if (Z.WinkelX > 0 && Z.WinkelX < 180) {
        folge[1] = 2;
        folge[2] = 1;
    } else if (Z.WinkelY > 180 && Z.WinkelY < 360) {
        folge[0] = 1;
        folge[1] = 2;
        folge[2] = 0;
    }
    for (int a : folge)
        ZeichneAchse(a, ox, oy, oz);
    GL->PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

} // namespace veltocam::drawing::render

#include "drawing/dxf_reader.h"

#include "drawing/dxf_entities.h"
#include "drawing/dxf_groups.h"
#include "drawing/dxf_text.h"
#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/extents.h"
#include "drawing/geometry_points.h"
#include "drawing/spline.h"
#include "drawing/tdxf.h"
#include "drawing/text_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace veltocam::drawing {

using namespace std::string_view_literals;

void BulgeZuBogen(TIntDxfEntity& E, Extended Bulge)
{
    if (E.Art != entity_art::Linie)
        return;
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    EntityStartPunkt(E, sx, sy);
    EntityEndPunkt(E, ex, ey);
    // A bow no machine can tell from the straight side (a bulge of rounding noise) stays a line.
    constexpr Extended KleinsteBogenhoehe = 1e-9L;
    if (std::fabs(Bulge) * Abstand(sx, sy, ex, ey) / 2 < KleinsteBogenhoehe)
        return;
    const Extended w = 4.0L * std::atan(std::fabs(Bulge)) * 180.0L / 3.14159265358979323846L;
    Extended r = 0, mx = 0, my = 0;
    // The centre construction puts the centre on the right of its first point towards its
    // second (for sweeps up to 180 degrees): a counter-clockwise arc from S to E has it on the
    // left of S->E, so it is taken from E to S; a clockwise one from S to E.
    bool gefunden;
    if (Bulge >= 0)
        gefunden = MittelpunktAusOeffnungswinkel(r, mx, my, ex, ey, sx, sy, w);
    else
        gefunden = MittelpunktAusOeffnungswinkel(r, mx, my, sx, sy, ex, ey, w);
    if (!gefunden) {
        mx = (sx + ex) / 2;
        my = (sy + ey) / 2;
        r = Abstand(sx, sy, ex, ey);
    }
    E.Art = entity_art::Bogen;
    E.Richtung = Bulge >= 0 ? richtung::Gegenuhrzeiger : richtung::Uhrzeiger;
    E.EndZ = E.P2.Z;
    E.P1.X = mx;
    E.P1.Y = my;
    E.P2 = TPunkt3D{r, 0, 360};
    SetzeEntityStartPunkt(E, sx, sy);
    SetzeEntityEndPunkt(E, ex, ey);
}

namespace dxf_reader_detail {

// A ratio of minor to major axis below this is a flat ellipse: its axis segment.
constexpr Extended FlacheEllipse = 1e-9L;

// Appends the arcs of an ellipse (parameters in radians as the file gives them). A flat ellipse
// gives the segment(s) of its major axis that the range covers. False when the ellipse collapses
// to a point (nothing appended).
bool EllipsenBoegen(TEntityListe& Liste, Extended XM, Extended YM, Extended XA, Extended YA, Extended Verhaeltnis,
                    Extended Roh0, Extended Roh1)
{
    // The file's parameters run counter-clockwise from start to end and may pass through 0
    // (end below start); the approximation wants 0 <= start < end within one turn.
    constexpr Extended pi = 3.14159265358979323846L;
    constexpr Extended zweiPi = 2 * pi;
    if (!std::isfinite(Roh0) || !std::isfinite(Roh1) || !std::isfinite(XA) || !std::isfinite(YA) ||
        !std::isfinite(Verhaeltnis))
        return true;
    auto inEinerUmdrehung = [](Extended T) {
        const Extended r = std::fmod(T, zweiPi);
        return r < 0 ? r + zweiPi : r;
    };
    const Extended t0 = inEinerUmdrehung(Roh0);
    Extended t1 = inEinerUmdrehung(Roh1);
    if (std::fabs(Roh1 - Roh0) >= zweiPi - 1e-9L)
        t1 = t0 + zweiPi; // a full ellipse
    else if (t1 <= t0)
        t1 += zweiPi; // passing through parameter 0
    const Extended a = std::hypot(XA, YA);
    if (!(a > 1e-9L))
        return false;
    const std::size_t anfang = Liste.size();
    if (std::fabs(Verhaeltnis) < FlacheEllipse) {
        // The point of t is C + A cos t: one segment for each half turn the range passes.
        auto punkt = [&](Extended T, TPunkt3D& P) {
            P = TPunkt3D{XM + XA * std::cos(T), YM + YA * std::cos(T), 0};
        };
        Extended ta = t0;
        while (ta < t1 - 1e-12L) {
            const Extended tb = std::min(t1, (std::floor(ta / pi + 1e-12L) + 1) * pi);
            auto l = NeueDxfEntity(entity_art::Linie);
            punkt(ta, l->P1);
            punkt(tb, l->P2);
            if (Abstand(l->P1.X, l->P1.Y, l->P2.X, l->P2.Y) > 1e-9L)
                Liste.push_back(std::move(l));
            ta = tb;
        }
        return Liste.size() > anfang;
    }
    auto bogen = [&](Extended A, Extended B) {
        EllipseZuBoegen(&Liste, 50, true, XM, YM, A, B, XA, YA, Verhaeltnis, 0.1L, true);
    };
    if (t1 > zweiPi && t0 > 0) {
        bogen(t0, zweiPi);
        bogen(0, t1 - zweiPi);
    } else {
        bogen(t0, t1);
    }
    return true;
}

bool UngleicheSkalierung(const TPunkt3D& S)
{
    const Extended x = std::fabs(S.X), y = std::fabs(S.Y);
    return std::fabs(x - y) > 1e-9L * std::max(x, y);
}

// An ELLIPSE of a block as its arcs were made from it: the first and last of its arcs in the
// block's list, their number and the ellipse itself (centre, major axis, ratio, parameters).
struct DxfBlockEllipse {
    Extended XM = 0, YM = 0, XA = 0, YA = 0, Verhaeltnis = 0, T0 = 0, T1 = 0;
    std::size_t Anzahl = 0;
    const TIntDxfEntity* Letzter = nullptr;
};

// Appends the arcs of the image of the curve C + U cos w + V sin w, w from A over Sweep (radians),
// under turn(Drehung) . scale(S), which is an ellipse again. The pieces take the attributes of
// Vorlage (ImUhrzeiger: Vorlage runs towards falling w). False when the image is a point.
bool KurveAlsEllipse(TEntityListe& Ziel, const TIntDxfEntity& Vorlage, Extended CX, Extended CY, Extended UX,
                     Extended UY, Extended VX, Extended VY, Extended A, Extended Sweep, bool ImUhrzeiger,
                     const TPunkt3D& S, Extended Drehung)
{
    constexpr Extended pi = 3.14159265358979323846L;
    const Extended d = Drehung * pi / 180;
    const Extended c = std::cos(d), sn = std::sin(d);
    auto abbild = [&](Extended X, Extended Y, Extended& AX, Extended& AY) {
        const Extended x = X * S.X, y = Y * S.Y;
        AX = x * c - y * sn;
        AY = x * sn + y * c;
    };
    Extended mx = 0, my = 0, ux = 0, uy = 0, vx = 0, vy = 0;
    abbild(CX, CY, mx, my);
    abbild(UX, UY, ux, uy);
    abbild(VX, VY, vx, vy);
    // The image C' + u cos w + v sin w has its axes where u cos w + v sin w is longest and
    // shortest: at w = t0 with tan 2 t0 = 2 u.v / (u.u - v.v), giving the perpendicular
    // a1 = u cos t0 + v sin t0 and a2 = v cos t0 - u sin t0, C' + a1 cos(w - t0) + a2 sin(w - t0).
    const Extended t0 = std::atan2(2 * (ux * vx + uy * vy), (ux * ux + uy * uy) - (vx * vx + vy * vy)) / 2;
    const Extended c0 = std::cos(t0), s0 = std::sin(t0);
    const Extended a1x = ux * c0 + vx * s0, a1y = uy * c0 + vy * s0;
    const Extended a2x = vx * c0 - ux * s0, a2y = vy * c0 - uy * s0;
    const Extended l1 = std::hypot(a1x, a1y), l2 = std::hypot(a2x, a2y);
    if (!std::isfinite(l1) || !std::isfinite(l2))
        return true;
    // On the ellipse with the longer axis as major axis, the point of w has the parameter
    // s (w - w0): w0 = t0 (or 90 degrees on), s = -1 when the image is mirrored. A zero scale
    // factor leaves a flat ellipse (its axis segment) or a point.
    const bool grossA1 = l1 >= l2;
    const Extended w0 = grossA1 ? t0 : t0 + pi / 2;
    const Extended sgn = ux * vy - uy * vx < 0 ? -1 : 1;
    const Extended p0 = sgn > 0 ? A - w0 : -(A + Sweep - w0);
    const Extended gross = grossA1 ? l1 : l2, klein = grossA1 ? l2 : l1;
    const std::size_t anfang = Ziel.size();
    if (!EllipsenBoegen(Ziel, mx, my, grossA1 ? a1x : a2x, grossA1 ? a1y : a2y, gross > 0 ? klein / gross : 0, p0,
                        p0 + Sweep))
        return false;
    const bool imUhrzeiger = ImUhrzeiger != (sgn < 0);
    for (std::size_t i = anfang; i < Ziel.size(); ++i) {
        auto e = KopiereDxfEntity(Vorlage);
        const TIntDxfEntity& b = *Ziel[i];
        e->Art = b.Art;
        e->P1.X = b.P1.X;
        e->P1.Y = b.P1.Y;
        e->P1.Z = Vorlage.P1.Z * S.Z;
        e->EndZ = Vorlage.EndZ * S.Z;
        if (b.Art == entity_art::Linie) {
            // A chord or an axis segment.
            e->P2 = TPunkt3D{b.P2.X, b.P2.Y, e->P1.Z};
            e->Richtung = richtung::Vorwaerts;
            if (imUhrzeiger)
                std::swap(e->P1, e->P2);
        } else {
            e->P2 = b.P2;
            e->Richtung = imUhrzeiger ? richtung::Uhrzeiger : richtung::Gegenuhrzeiger;
        }
        if (e->LinienBreite != 0)
            e->LinienBreite *= std::max(std::fabs(S.X), std::fabs(S.Y));
        Ziel[i] = std::move(e);
    }
    if (imUhrzeiger)
        std::reverse(Ziel.begin() + static_cast<std::ptrdiff_t>(anfang), Ziel.end());
    return true;
}

// A circle or arc under unequal scale factors: the ellipse of its image.
bool KreisAlsEllipse(TEntityListe& Ziel, const TIntDxfEntity& K, const TPunkt3D& S, Extended Drehung)
{
    constexpr Extended pi = 3.14159265358979323846L;
    const Extended r = K.P2.X;
    Extended a = 0, sweep = 2 * pi;
    if (K.Art == entity_art::Bogen) {
        a = K.P2.Y * pi / 180;
        sweep = BogenOeffnungswinkel(K.P2.Y, K.P2.Z) * pi / 180;
    }
    return KurveAlsEllipse(Ziel, K, K.P1.X, K.P1.Y, r, 0, 0, r, a, sweep, K.Richtung == richtung::Uhrzeiger, S, Drehung);
}

// A block's ELLIPSE under unequal scale factors, made from the ellipse itself (not from its arcs,
// which would add a second approximation). DX, DY: the move of the block's base point.
bool BlockEllipseAbbilden(TEntityListe& Ziel, const TIntDxfEntity& Vorlage, const DxfBlockEllipse& El, Extended DX,
                          Extended DY, const TPunkt3D& S, Extended Drehung)
{
    constexpr Extended zweiPi = 2 * 3.14159265358979323846L;
    Extended sweep = std::fmod(El.T1 - El.T0, zweiPi);
    if (sweep <= 0)
        sweep += zweiPi;
    if (std::fabs(El.T1 - El.T0) >= zweiPi - 1e-9L)
        sweep = zweiPi;
    // The minor axis: ratio times the major axis turned by 90 degrees.
    return KurveAlsEllipse(Ziel, Vorlage, El.XM + DX, El.YM + DY, El.XA, El.YA, -El.YA * El.Verhaeltnis,
                    El.XA * El.Verhaeltnis, El.T0, sweep, false, S, Drehung);
}

// A text of a block under the scale factors S (negative for a mirrored axis): it runs along the
// image of its baseline (a mirrored text reads backwards, as CAD programs draw it).
void TextRichtungAbbilden(TIntDxfEntity& T, const TPunkt3D& S)
{
    if (T.DxfName == "MTEXT"sv && T.Marke == MarkeMTextRichtung && T.Drehung == 0) {
        // The direction vector still stands for the rotation.
        T.P2.X *= S.X;
        T.P2.Y *= S.Y;
        return;
    }
    constexpr Extended pi = 3.14159265358979323846L;
    const Extended a = T.Drehung * pi / 180;
    const Extended x = S.X * std::cos(a), y = S.Y * std::sin(a);
    if (x == 0 && y == 0)
        return;
    Extended w = std::atan2(y, x) * 180 / pi;
    if (w < 0)
        w += 360;
    if (std::fabs(w - 360) < 1e-9L || std::fabs(w) < 1e-9L)
        w = 0;
    T.Drehung = w;
}

bool IstBlockPlatzhalter(const std::unique_ptr<TIntDxfEntity>& E)
{
    return E->Kennung == KennungBlockPlatzhalter && E->DxfName == "BLOCKS"sv;
}

// The placeholder of an insertion inside a block that is expanded once all blocks are read.
std::unique_ptr<TIntDxfEntity> Platzhalter(const TIntDxfBlocks& F, const std::string& EntityName)
{
    auto p = NeueDxfEntity(entity_art::Linie);
    p->Kennung = KennungBlockPlatzhalter;
    p->Farbe = F.Farbe;
    p->Text = F.Name;
    p->Text2 = EntityName;
    p->DxfName = "BLOCKS";
    p->P1 = F.Basis;
    p->P2 = F.Skalierung;
    p->Drehung = F.Drehung;
    return p;
}

// The model building of one read.
bool ElementImZahlenbereich(const TIntDxfEntity& E);

class DxfLeser {
public:
    DxfLeser(TDxf& Z, std::istream& Quelle, const std::string& StandardSchrift)
        : Z_(Z), Datei_(Quelle, Z.Masseinheit), Objekte_(Datei_)
    {
        K_.StandardSchrift = StandardSchrift;
    }

    void Lies();
    const TPunkt3D& Ucs() const { return K_.Ucs; }

private:
    TEntityListe& Ziel();
    void BeendeItem(const std::string& NeuerName);
    void FuegeElementHinzu(std::unique_ptr<TIntDxfEntity> E, bool& Hinzugefuegt, bool MTextVonUnten = false);
    void SchliessePolylinie(const TIntDxfEntity* Vorlage, TEntityListe& Liste);
    void LWPolylinieAbschliessen(DxfItem& It, TEntityListe& Liste);
    void LeaderAbschliessen(DxfItem& It, TEntityListe& Liste);
    void EllipseAbschliessen(DxfItem& It, TEntityListe& Liste);
    void SolidAbschliessen(DxfItem& It, TEntityListe& Liste);
    void BlockEinfuegen(const TIntDxfBlocks& F, const std::string& EntityName, TEntityListe& Liste, std::size_t Position,
                        bool ImBlock);
    void BlockVerweiseAufloesen();
    void MerkeFehlendenBlock(const std::string& Name);
    void TextAnhaengen(TEntityListe& Liste, std::size_t Index, Extended ReferenzBreite, bool Gespiegelt = false);
    std::size_t ZielGroesse() const;
    void LasseUnvollstaendigesElementAus(bool PolylinieVorKopf, const std::string& Kopf);
    void LassePolylinieAus();
    // An object begins (its head in line Zeile) and ends: around the item, numbers beyond the
    // range of a double and elements whose values leave it are kept out of the drawing.
    void BeginneItem(std::int32_t Code, const std::string& Name, std::int32_t Zeile);
    void ItemBeenden(const std::string& NeuerName);
    void ZahlenNotieren(const std::string& Wirkung);
    // Leaves out the elements from Ab on that Behalten refuses; their number.
    std::size_t EntferneAusserhalb(TEntityListe& Liste, std::size_t Ab,
                                   bool (*Behalten)(const TIntDxfEntity&) = ElementImZahlenbereich);
    void EntferneAlleAusserhalb();

    TDxf& Z_;
    TIntDxfFile Datei_;
    DxfObjektLeser Objekte_;
    DxfTextDekodierer Dekodierer_;
    DxfKontext K_;
    DxfDekodierKontext Dk_{K_, Z_, Dekodierer_, {}, {}, {}};
    DxfItem It_;
    std::unique_ptr<TIntDxfBlocks> Block_;
    bool PolylinieOffen_ = false;
    bool ErsterVertex_ = false;
    bool Geschlossen_ = false;
    Extended OffenerBulge_ = 0;
    TPunkt3D ErsterPunkt_;
    std::size_t PolylinienAnfang_ = 0; // the open POLYLINE's first segment in the target list
    bool VerweiseAufgeloest_ = false;
    bool ErsterDateiLayer_ = true;
    std::size_t BlockKopien_ = 0;
    // Texts that an insertion has copied and finished already (inside blocks, for nested
    // insertions): a further copy only gets its direction point again, no second layout.
    std::unordered_set<const TIntDxfEntity*> FertigeTexte_;
    // MTEXTs of blocks seen from below (extrusion 0,0,-1): their layout is the mirror image.
    std::unordered_set<const TIntDxfEntity*> MTexteVonUnten_;
    // The ELLIPSE entities of the blocks of this read, by the first of their arcs (for insertions
    // with unequal scale factors).
    std::unordered_map<const TIntDxfEntity*, DxfBlockEllipse> BlockEllipsen_;
    // For the load report: insertions of blocks the file lacks (by name as first written, with
    // their count), the blocks the file defines without elements (their insertions give nothing
    // and need no note), ellipses and inserted elements that collapse to a point.
    std::map<std::string, std::pair<std::string, std::size_t>> FehlendeBloecke_; // by upper-case name
    std::unordered_set<std::string> LeereBloecke_;
    std::size_t PunktEllipsen_ = 0;
    std::map<std::string, std::size_t> PunktEinfuegungen_;
    // For the note of a cut-off file: the entity the file stops in (left out), the last section
    // that ended and whether the ENTITIES section ended.
    std::string Unvollstaendig_;
    std::string LetzterAbschnitt_;
    bool EntitiesGelesen_ = false;
    // The object being read: the line of its head, the numbers refused before it, its target
    // list (the block being built, or the drawing) and that list's length when it began.
    std::int32_t ItemZeile_ = 0;
    std::size_t ItemVerworfen_ = 0;
    const TIntDxfBlocks* ItemBlock_ = nullptr;
    std::size_t ItemAnfang_ = 0;
    bool PolylinieMitZahl_ = false; // the open POLYLINE holds a refused number: it is left out
    // For the load report: the numbers noted one by one, those beyond, and the elements left
    // out at the end because their values left the range.
    std::size_t ZahlHinweise_ = 0;
    std::size_t WeitereZahlen_ = 0;
    std::size_t AusserhalbElemente_ = 0;
    // The elements of the drawing left out at the end because no machine travels to them.
    std::size_t UnerreichbareElemente_ = 0;
    void SchreibeLadeHinweise();
};

// Every value of an element within the range of a double (see ImZahlenbereich).
bool ElementImZahlenbereich(const TIntDxfEntity& E)
{
    for (const Extended w : {E.P1.X, E.P1.Y, E.P1.Z, E.P2.X, E.P2.Y, E.P2.Z, E.EndZ, E.Z2, E.Z3, E.LinienBreite,
                             E.WerkzeugBreite, E.TextHoehe, E.BreitenFaktor, E.Drehung, E.Wert4})
        if (!ImZahlenbereich(w))
            return false;
    return true;
}

// The part of the notes about elements left out because no machine travels to them.
std::string UnerreichbarText()
{
    return " weiter als " + std::to_string(static_cast<long long>(GroessterMaschinenweg / 1000)) +
           " m vom Nullpunkt (so weit verf\xE4hrt keine Maschine)";
}

// The points of an element within GroessterMaschinenweg of the origin: of an arc or circle the
// points of its line (its box), wherever its centre lies and however large its radius (a side
// drawn with the slightest bow is an arc of a huge radius).
bool ElementImMaschinenbereich(const TIntDxfEntity& E)
{
    const bool rund = E.Art == entity_art::Kreis || E.Art == entity_art::Bogen;
    if (!rund) {
        for (const Extended w : {E.P1.X, E.P1.Y, E.P1.Z, E.P2.X, E.P2.Y, E.P2.Z, E.EndZ})
            if (!ImMaschinenbereich(w))
                return false;
        return true;
    }
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    EntityMinPunkt(E, minX, minY);
    EntityMaxPunkt(E, maxX, maxY);
    for (const Extended w : {minX, minY, maxX, maxY, E.P1.Z, E.EndZ})
        if (!ImMaschinenbereich(w))
            return false;
    return true;
}

std::size_t DxfLeser::EntferneAusserhalb(TEntityListe& Liste, std::size_t Ab, bool (*Behalten)(const TIntDxfEntity&))
{
    if (Ab >= Liste.size())
        return 0;
    const auto ausserhalb = [Behalten](const std::unique_ptr<TIntDxfEntity>& E) { return !Behalten(*E); };
    const auto anfang = Liste.begin() + static_cast<std::ptrdiff_t>(Ab);
    if (std::none_of(anfang, Liste.end(), ausserhalb))
        return 0;
    // What the read still keeps about the elements that go.
    std::unordered_set<const TIntDxfEntity*> weg;
    for (auto it = anfang; it != Liste.end(); ++it)
        if (ausserhalb(*it))
            weg.insert(it->get());
    for (const TIntDxfEntity* e : weg) {
        FertigeTexte_.erase(e);
        MTexteVonUnten_.erase(e);
    }
    for (auto it = BlockEllipsen_.begin(); it != BlockEllipsen_.end();) {
        if (weg.count(it->first) != 0 || weg.count(it->second.Letzter) != 0)
            it = BlockEllipsen_.erase(it);
        else
            ++it;
    }
    const std::size_t vorher = Liste.size();
    Liste.erase(std::remove_if(anfang, Liste.end(), ausserhalb), Liste.end());
    return vorher - Liste.size();
}

void DxfLeser::EntferneAlleAusserhalb()
{
    const auto ab = static_cast<std::size_t>(std::max(0, Z_.AnzahlVorLaden));
    std::size_t n = EntferneAusserhalb(Z_.Elemente, ab);
    n += EntferneAusserhalb(Z_.Zusatzelemente, 0);
    for (const auto& b : Z_.Bloecke)
        if (b->Elemente)
            n += EntferneAusserhalb(*b->Elemente, 0);
    AusserhalbElemente_ += n;
    UnerreichbareElemente_ += EntferneAusserhalb(Z_.Elemente, ab, ElementImMaschinenbereich);
}

void DxfLeser::BeginneItem(std::int32_t Code, const std::string& Name, std::int32_t Zeile)
{
    ItemZeile_ = Zeile;
    ItemVerworfen_ = Datei_.AnzahlVerworfeneZahlen;
    Datei_.VerworfeneZahlen.clear();
    ItemBlock_ = K_.Abschnitt == "BLOCKS"sv ? Block_.get() : nullptr;
    ItemAnfang_ = ZielGroesse();
    BeginneDxfItem(It_, Code, Name, K_);
}

void DxfLeser::ItemBeenden(const std::string& NeuerName)
{
    // A number refused in the object: an entity is left out whole (a POLYLINE with all its
    // vertices, once it ends), a header value is not taken; elsewhere the number reads as 0.
    std::string wirkung;
    if (Datei_.AnzahlVerworfeneZahlen > ItemVerworfen_) {
        switch (It_.Art) {
        case DxfItemArt::Element:
        case DxfItemArt::LWPolylinie:
        case DxfItemArt::Leader:
        case DxfItemArt::Ellipse:
        case DxfItemArt::Spline:
        case DxfItemArt::Solid:
        case DxfItemArt::Einfuegung:
            wirkung = ", das Element " + It_.Name + " wurde ausgelassen";
            It_.Art = DxfItemArt::Nichts;
            break;
        case DxfItemArt::Polylinie:
        case DxfItemArt::Vertex:
            wirkung = ", das Element POLYLINE wurde ausgelassen";
            PolylinieMitZahl_ = true;
            break;
        case DxfItemArt::Kopf:
            wirkung = ", der Wert " + It_.Name + " wurde nicht \xFC" "bernommen";
            It_.Art = DxfItemArt::Nichts;
            break;
        case DxfItemArt::Nichts:
        case DxfItemArt::Abschnitt:
        case DxfItemArt::Tabelle:
            break; // the object's values are not used
        default:
            wirkung = " und wurde als 0 gelesen";
            break;
        }
    }
    BeendeItem(NeuerName);
    ZahlenNotieren(wirkung);
    if (PolylinieMitZahl_ && !PolylinieOffen_) {
        PolylinieMitZahl_ = false;
        if (ZielGroesse() > PolylinienAnfang_) {
            TEntityListe& liste = Ziel();
            liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(PolylinienAnfang_), liste.end());
        }
        --Z_.AnzahlPolylinien;
    }
    // Finite values may still leave the range together (a large insertion scale times a large
    // coordinate): the elements the object made are checked while its line is known.
    const TIntDxfBlocks* block = K_.Abschnitt == "BLOCKS"sv ? Block_.get() : nullptr;
    TEntityListe* liste = block != nullptr ? block->Elemente.get() : &Z_.Elemente;
    if (block == ItemBlock_ && liste != nullptr) {
        const std::size_t n = EntferneAusserhalb(*liste, ItemAnfang_);
        if (n > 0)
            Z_.LadeHinweise.push_back("Zeile " + std::to_string(ItemZeile_) + ": das Element " + It_.Name +
                                      " ergibt Werte au\xDF" "erhalb des Zahlenbereichs, " + std::to_string(n) +
                                      (n == 1 ? " Element" : " Elemente") + " ausgelassen");
        // An element of the drawing farther out than any machine travels (a stray line to a
        // coordinate of 2147483647, say) cannot be machined: it is left out, and the note names it.
        const std::size_t m = block == nullptr ? EntferneAusserhalb(*liste, ItemAnfang_, ElementImMaschinenbereich) : 0;
        if (m > 0)
            Z_.LadeHinweise.push_back("Zeile " + std::to_string(ItemZeile_) + ": das Element " + It_.Name +
                                      " liegt" + UnerreichbarText() + ", " + std::to_string(m) +
                                      (m == 1 ? " Element" : " Elemente") + " ausgelassen");
    }
}

void DxfLeser::ZahlenNotieren(const std::string& Wirkung)
{
    const std::size_t anzahl = Datei_.AnzahlVerworfeneZahlen - ItemVerworfen_;
    if (anzahl == 0)
        return;
    ItemVerworfen_ = Datei_.AnzahlVerworfeneZahlen;
    if (Wirkung.empty()) {
        Datei_.VerworfeneZahlen.clear();
        return;
    }
    constexpr std::size_t einzeln = 20; // notes one by one; the rest are counted
    std::size_t genannt = 0;
    for (const auto& z : Datei_.VerworfeneZahlen) {
        if (ZahlHinweise_ >= einzeln)
            break;
        const std::string text = z.Text.size() > 30 ? z.Text.substr(0, 27) + "..." : z.Text;
        Z_.LadeHinweise.push_back("Zeile " + std::to_string(z.Zeile) + ": die Zahl " + text +
                                  " liegt au\xDF" "erhalb des Zahlenbereichs" + Wirkung);
        ++ZahlHinweise_;
        ++genannt;
    }
    WeitereZahlen_ += anzahl - genannt;
    Datei_.VerworfeneZahlen.clear();
}

std::size_t DxfLeser::ZielGroesse() const
{
    if (K_.Abschnitt == "BLOCKS"sv && Block_)
        return Block_->Elemente ? Block_->Elemente->size() : 0;
    return Z_.Elemente.size();
}

TEntityListe& DxfLeser::Ziel()
{
    if (K_.Abschnitt == "BLOCKS"sv && Block_) {
        if (!Block_->Elemente)
            Block_->Elemente = std::make_unique<TEntityListe>();
        return *Block_->Elemente;
    }
    return Z_.Elemente;
}

void DxfLeser::TextAnhaengen(TEntityListe& Liste, std::size_t Index, Extended ReferenzBreite, bool Gespiegelt)
{
    TextAbschliessen(Z_, Liste, Index, ReferenzBreite, Gespiegelt);
}

void DxfLeser::SchliessePolylinie(const TIntDxfEntity* Vorlage, TEntityListe& Liste)
{
    if (!Vorlage && !Liste.empty())
        Vorlage = Liste.back().get();
    if (Geschlossen_ && Abstand(ErsterPunkt_.X, ErsterPunkt_.Y, K_.LetzterPunkt.X, K_.LetzterPunkt.Y) > 0.05L) {
        auto l = NeueDxfEntity(entity_art::Linie);
        l->P1 = K_.LetzterPunkt;
        l->P2 = ErsterPunkt_;
        if (Vorlage) {
            l->Farbe = Vorlage->Farbe;
            l->LinienTyp = Vorlage->LinienTyp;
            l->Layer = Vorlage->Layer;
            l->LinienBreite = Vorlage->LinienBreite;
        }
        if (OffenerBulge_ != 0)
            BulgeZuBogen(*l, OffenerBulge_);
        Liste.push_back(std::move(l));
    }
    OffenerBulge_ = 0;
    Geschlossen_ = false;
}

void DxfLeser::FuegeElementHinzu(std::unique_ptr<TIntDxfEntity> E, bool& Hinzugefuegt, bool MTextVonUnten)
{
    Hinzugefuegt = false;
    TEntityListe& liste = Ziel();
    switch (E->Art) {
    case entity_art::Linie:
        if (Abstand(E->P1.X, E->P1.Y, E->P2.X, E->P2.Y) < 0.01L)
            return;
        break;
    case entity_art::Kreis:
    case entity_art::Bogen:
        if (E->P2.X < 0.01L)
            return;
        break;
    case entity_art::Text:
        if (E->Text.empty())
            return;
        break;
    default:
        break;
    }
    const bool text = E->Art == entity_art::Text;
    const Extended referenz = E->BreitenFaktor;
    liste.push_back(std::move(E));
    Hinzugefuegt = true;
    if (text && K_.Abschnitt == "ENTITIES"sv)
        TextAnhaengen(liste, liste.size() - 1, referenz, MTextVonUnten);
    else if (text && MTextVonUnten && K_.Abschnitt == "BLOCKS"sv && Block_)
        MTexteVonUnten_.insert(liste.back().get()); // laid out mirrored on each insertion
}

void DxfLeser::LWPolylinieAbschliessen(DxfItem& It, TEntityListe& Liste)
{
    auto& v = It.Vertices;
    if (v.size() > 1) {
        ++Z_.AnzahlLWPolylinien;
        auto segment = [&](const DxfVertex& A, const DxfVertex& B) {
            auto l = KopiereDxfEntity(*It.E);
            l->Art = entity_art::Linie;
            l->Richtung = richtung::Vorwaerts;
            l->P1 = TPunkt3D{A.X, A.Y, It.E->P1.Z};
            l->P2 = TPunkt3D{B.X, B.Y, It.E->P1.Z};
            if (A.W != 0)
                BulgeZuBogen(*l, A.W);
            Liste.push_back(std::move(l));
        };
        for (std::size_t i = 1; i < v.size(); ++i)
            segment(v[i - 1], v[i]);
        if (It.Geschlossen && Abstand(v.back().X, v.back().Y, v.front().X, v.front().Y) > 0.1L)
            segment(v.back(), v.front());
    }
}

void DxfLeser::LeaderAbschliessen(DxfItem& It, TEntityListe& Liste)
{
    auto& v = It.Vertices;
    if (v.size() <= 1)
        return;
    const std::size_t anfang = Liste.size();
    for (std::size_t i = 1; i < v.size(); ++i) {
        auto l = KopiereDxfEntity(*It.E);
        l->Art = entity_art::Linie;
        l->Merkmal = 1;
        l->P1 = TPunkt3D{v[i - 1].X, v[i - 1].Y, v[i - 1].W};
        l->P2 = TPunkt3D{v[i].X, v[i].Y, v[i].W};
        Liste.push_back(std::move(l));
    }
    if (It.Haken == 1 && It.AnmerkungsBreite > 0) {
        auto& l = *Liste.back();
        VerlaengereStrecke(l.P1.X, l.P1.Y, l.P2.X, l.P2.Y, 0, It.AnmerkungsBreite);
    }
    if (It.Pfeil) {
        const TIntDxfEntity& erste = *Liste[anfang];
        const Extended b = RichtungsWinkel(v[1].X, v[1].Y, v[0].X, v[0].Y);
        Extended qx = 0, qy = 0, lx = 0, ly = 0, rx = 0, ry = 0;
        PolarPunkt(b, 3.5L, v[0].X, v[0].Y, qx, qy);
        PolarPunkt(WinkelSumme(b, 90), 0.5L, qx, qy, lx, ly);
        PolarPunkt(WinkelDifferenz(b, 90), 0.5L, qx, qy, rx, ry);
        auto pfeil = [&](Extended X1, Extended Y1, Extended X2, Extended Y2) {
            auto l = KopiereDxfEntity(erste);
            l->P1 = TPunkt3D{X1, Y1, v[0].W};
            l->P2 = TPunkt3D{X2, Y2, v[0].W};
            Liste.push_back(std::move(l));
        };
        pfeil(v[0].X, v[0].Y, lx, ly);
        pfeil(lx, ly, rx, ry);
        pfeil(rx, ry, v[0].X, v[0].Y);
    }
}

void DxfLeser::EllipseAbschliessen(DxfItem& It, TEntityListe& Liste)
{
    const std::size_t anfang = Liste.size();
    if (!EllipsenBoegen(Liste, It.E->P1.X, It.E->P1.Y, It.AchseX, It.AchseY, It.Verhaeltnis, It.E->P2.Y,
                        It.E->P2.Z))
        ++PunktEllipsen_;
    for (std::size_t i = anfang; i < Liste.size(); ++i) {
        Liste[i]->Layer = It.E->Layer;
        Liste[i]->Farbe = It.E->Farbe;
        Liste[i]->LinienTyp = It.E->LinienTyp;
    }
    if (K_.Abschnitt == "BLOCKS"sv && Block_ && Liste.size() > anfang) {
        DxfBlockEllipse el;
        el.XM = It.E->P1.X;
        el.YM = It.E->P1.Y;
        el.XA = It.AchseX;
        el.YA = It.AchseY;
        el.Verhaeltnis = It.Verhaeltnis;
        el.T0 = It.E->P2.Y;
        el.T1 = It.E->P2.Z;
        el.Anzahl = Liste.size() - anfang;
        el.Letzter = Liste.back().get();
        BlockEllipsen_[Liste[anfang].get()] = el;
    }
    ++Z_.AnzahlEllipsen;
}

void DxfLeser::SolidAbschliessen(DxfItem& It, TEntityListe& Liste)
{
    const auto& p = It.Ecken;
    const auto& g = It.EckeGegeben;
    auto kante = [&](const TPunkt3D& A, const TPunkt3D& B) {
        auto l = KopiereDxfEntity(*It.E);
        l->P1 = A;
        l->P2 = B;
        Liste.push_back(std::move(l));
    };
    if (!g[1])
        return; // a single corner makes no edge
    kante(p[0], p[1]);
    if (!g[2])
        return;
    kante(p[1], p[2]);
    const bool vierteGleich = g[3] && std::fabs(p[3].X - p[2].X) <= 0.001L && std::fabs(p[3].Y - p[2].Y) <= 0.001L &&
                              std::fabs(p[3].Z - p[2].Z) <= 0.001L;
    if (!g[3] || vierteGleich) {
        kante(p[2], p[0]);
        return;
    }
    kante(p[2], p[3]);
    kante(p[3], p[0]);
}

void DxfLeser::BlockEinfuegen(const TIntDxfBlocks& F, const std::string& EntityName, TEntityListe& Liste,
                              std::size_t Position, bool ImBlock)
{
    const bool dowel = F.Name.find("DOWELSYMBOL") != std::string::npos;
    const bool mitte = F.Name.find("CENTERMARKSYMBOL") != std::string::npos;
    const bool bemassung = EntityName == "DIMENSION"sv;
    const std::int32_t bi = Z_.BlockIndex(F.Name);
    if (bi < 0) {
        if (ImBlock)
            Liste.insert(Liste.begin() + static_cast<std::ptrdiff_t>(Position), Platzhalter(F, EntityName));
        else if (!bemassung)
            MerkeFehlendenBlock(F.Name); // a dimension without its block is common and no loss
        return;
    }
    const TIntDxfBlocks& block = *Z_.Bloecke[static_cast<std::size_t>(bi)];
    if (!block.Elemente || block.Elemente->empty())
        return;
    if (ImBlock && std::any_of(block.Elemente->begin(), block.Elemente->end(), IstBlockPlatzhalter)) {
        // The block still waits for a block defined later: this insertion waits with it (a copy
        // now would lose what the later block brings).
        Liste.insert(Liste.begin() + static_cast<std::ptrdiff_t>(Position), Platzhalter(F, EntityName));
        return;
    }
    // Copy from a snapshot of the block: the target may be the block's own list.
    TEntityListe kopien;
    const std::size_t anzahl = block.Elemente->size();
    if (BlockKopien_ + anzahl > Z_.MaxBlockElemente)
        throw DxfBlockFehler(DxfZuVieleBlockElemente);
    kopien.reserve(anzahl);
    const bool verschieben = !bemassung;
    const TPunkt3D& S = F.Skalierung;
    const TPunkt3D& B = block.Basis;
    const bool ellipsen = verschieben && UngleicheSkalierung(S);
    std::vector<char> fertig; // 1 for pieces already scaled and turned (only with ellipses)
    std::size_t punkte = 0;   // elements a zero scale factor collapses to a point
    for (std::size_t i = 0; i < anzahl; ++i) {
        const TIntDxfEntity& q = *(*block.Elemente)[i];
        if (q.Kennung == KennungBlockPlatzhalter && q.DxfName == "BLOCKS"sv)
            continue; // an unresolved insertion inside the block is no element
        auto k = KopiereDxfEntity(q);
        if (verschieben && (B.X != 0 || B.Y != 0 || B.Z != 0)) {
            // The block's base point goes to the insertion point.
            VerschiebeEntity(*k, -B.X, -B.Y);
            if (k->Art == entity_art::Linie || k->Art == entity_art::Text) {
                k->P1.Z -= B.Z;
                k->P2.Z -= B.Z;
            } else {
                k->P1.Z -= B.Z;
                k->EndZ -= B.Z;
            }
        }
        if (ellipsen && (k->Art == entity_art::Kreis || k->Art == entity_art::Bogen) &&
            k->Typ != cnc_entity_type::Bohrung) {
            // Unequal scale factors stretch circles, arcs and ellipses into ellipses: these pieces
            // are made scaled and turned already.
            const std::size_t vorher = kopien.size();
            const auto el = BlockEllipsen_.find(&q);
            if (el != BlockEllipsen_.end() && i + el->second.Anzahl <= anzahl &&
                (*block.Elemente)[i + el->second.Anzahl - 1].get() == el->second.Letzter) {
                if (!BlockEllipseAbbilden(kopien, *k, el->second, -B.X, -B.Y, S, F.Drehung))
                    ++punkte;
                i += el->second.Anzahl - 1; // the ellipse's further arcs
            } else if (!KreisAlsEllipse(kopien, *k, S, F.Drehung)) {
                ++punkte;
            }
            fertig.resize(vorher, 0);
            fertig.resize(kopien.size(), 1);
            continue;
        }
        if (k->Art == entity_art::Text) {
            if (verschieben) {
                k->P1.X *= S.X;
                k->P1.Y *= S.Y;
                k->P1.Z *= S.Z;
                k->TextHoehe *= std::fabs(S.Y);
                if (S.X < 0 || S.Y < 0 || ellipsen)
                    TextRichtungAbbilden(*k, S);
            }
            if (FertigeTexte_.count(&q) != 0) {
                TextRichtungspunkt(Z_, *k);
                kopien.push_back(std::move(k));
                continue;
            }
            TEntityListe stueck;
            const Extended referenz = k->BreitenFaktor * (verschieben ? std::fabs(S.X) : 1);
            // One negative scale factor mirrors the MTEXT's layout (both make a half turn); an
            // MTEXT seen from below is mirrored already, and mirrored again it is plain.
            const bool gespiegelt = (verschieben && (S.X < 0) != (S.Y < 0)) != (MTexteVonUnten_.count(&q) != 0);
            stueck.push_back(std::move(k));
            TextAnhaengen(stueck, 0, referenz, gespiegelt);
            for (auto& s : stueck)
                kopien.push_back(std::move(s));
        } else {
            kopien.push_back(std::move(k));
        }
    }
    BlockKopien_ += kopien.size();
    if (BlockKopien_ > Z_.MaxBlockElemente)
        throw DxfBlockFehler(DxfZuVieleBlockElemente);
    if (verschieben) {
        auto transformiere = [&](TEntityListe& L) {
            if (S.X != 1 || S.Y != 1 || S.Z != 1)
                DehneEntityListe(&L, S, false, true);
            if (F.Drehung != 0)
                DreheEntityListe(&L, 0, 0, F.Drehung);
        };
        if (std::find(fertig.begin(), fertig.end(), 1) == fertig.end()) {
            transformiere(kopien);
        } else {
            fertig.resize(kopien.size(), 0);
            TEntityListe eins(1);
            for (std::size_t i = 0; i < kopien.size(); ++i) {
                if (fertig[i])
                    continue;
                eins.front() = std::move(kopien[i]);
                transformiere(eins);
                kopien[i] = std::move(eins.front());
            }
        }
    }
    if (verschieben && (S.X == 0 || S.Y == 0)) {
        // A zero scale factor flattens the block: what collapses to a point is left out.
        const auto punkt = [](const std::unique_ptr<TIntDxfEntity>& E) {
            switch (E->Art) {
            case entity_art::Linie:
                return Abstand(E->P1.X, E->P1.Y, E->P2.X, E->P2.Y) < 1e-9L;
            case entity_art::Kreis:
            case entity_art::Bogen:
                return !(E->P2.X >= 1e-9L);
            case entity_art::Text:
                return !(E->TextHoehe > 0);
            default:
                return false;
            }
        };
        const std::size_t vorher = kopien.size();
        kopien.erase(std::remove_if(kopien.begin(), kopien.end(), punkt), kopien.end());
        punkte += vorher - kopien.size();
    }
    if (punkte > 0)
        PunktEinfuegungen_[F.Name] += punkte;
    const TPunkt3D& I = F.Basis;
    bool ersterKreis = true;
    std::size_t pos = Position;
    for (auto& k : kopien) {
        if (k->Farbe < 1 && F.Farbe > 0)
            k->Farbe = F.Farbe;
        if (verschieben) {
            if (k->Art == entity_art::Linie || k->Art == entity_art::Text) {
                k->P1.X += I.X; k->P1.Y += I.Y; k->P1.Z += I.Z;
                k->P2.X += I.X; k->P2.Y += I.Y; k->P2.Z += I.Z;
            } else if (k->Art <= entity_art::Punkt) {
                k->P1.X += I.X; k->P1.Y += I.Y; k->P1.Z += I.Z;
                k->EndZ += I.Z;
            }
        }
        if (bemassung)
            k->Merkmal = 1;
        if (dowel) {
            k->AnzeigeFarbe = 0x007F00;
            if (ersterKreis && k->Art == entity_art::Kreis) {
                ersterKreis = false;
                Z_.Zusatzelemente.push_back(KopiereDxfEntity(*k));
            }
        }
        if (mitte)
            k->AnzeigeFarbe = 0x7F7F7F;
        if (k->Art == entity_art::Text)
            FertigeTexte_.insert(k.get());
        Liste.insert(Liste.begin() + static_cast<std::ptrdiff_t>(pos), std::move(k));
        ++pos;
    }
}

void DxfLeser::BlockVerweiseAufloesen()
{
    // A block is rebuilt after every block its placeholders name (found depth first, without
    // recursion), so that each copy it takes is complete. Each block with placeholders gets its
    // list built anew in one pass: elements move over, placeholders are expanded where they stand
    // (inserting into the middle of the list for each copy would make forward references
    // quadratic). A placeholder of a block that is still being resolved (a block inserting itself,
    // directly or through others: no finite content) is left out.
    const std::size_t n = Z_.Bloecke.size();
    auto ziel = [&](const TIntDxfEntity& P) -> std::size_t {
        const std::int32_t i = Z_.BlockIndex(P.Text);
        return i >= 0 ? static_cast<std::size_t>(i) : n;
    };
    std::vector<char> besucht(n, 0), fertig(n, 0);
    std::vector<std::size_t> reihenfolge;
    std::vector<std::pair<std::size_t, std::size_t>> stapel; // block, next element to look at
    for (std::size_t start = 0; start < n; ++start) {
        if (besucht[start])
            continue;
        besucht[start] = 1;
        stapel.emplace_back(start, 0);
        while (!stapel.empty()) {
            auto& [b, i] = stapel.back();
            const TEntityListe* liste = Z_.Bloecke[b]->Elemente.get();
            std::size_t weiter = n;
            while (liste && i < liste->size() && weiter == n) {
                const auto& e = (*liste)[i++];
                if (IstBlockPlatzhalter(e)) {
                    const std::size_t c = ziel(*e);
                    if (c < n && !besucht[c])
                        weiter = c;
                }
            }
            if (weiter < n) {
                besucht[weiter] = 1;
                stapel.emplace_back(weiter, 0);
            } else {
                reihenfolge.push_back(b);
                stapel.pop_back();
            }
        }
    }
    for (const std::size_t b : reihenfolge) {
        TIntDxfBlocks& block = *Z_.Bloecke[b];
        fertig[b] = 1;
        if (!block.Elemente || std::none_of(block.Elemente->begin(), block.Elemente->end(), IstBlockPlatzhalter))
            continue;
        fertig[b] = 0;
        TEntityListe alt = std::move(*block.Elemente);
        block.Elemente->clear();
        TEntityListe neu;
        neu.reserve(alt.size());
        for (auto& e : alt) {
            if (!IstBlockPlatzhalter(e)) {
                neu.push_back(std::move(e));
                continue;
            }
            const std::size_t c = ziel(*e);
            if (c < n && !fertig[c])
                continue;
            TIntDxfBlocks f;
            f.Name = e->Text;
            f.Farbe = e->Farbe;
            f.Basis = e->P1;
            f.Skalierung = e->P2;
            f.Drehung = e->Drehung;
            BlockEinfuegen(f, e->Text2, neu, neu.size(), false);
        }
        *block.Elemente = std::move(neu);
        fertig[b] = 1;
    }
}

void DxfLeser::BeendeItem(const std::string& NeuerName)
{
    DxfItem& it = It_;
    // A layer the table lacks joins it on first use, with the defaults of a table entry.
    if (it.E && !it.FehlenderLayer.empty()) {
        std::int32_t i = Z_.GefundenerLayerIndex(it.FehlenderLayer);
        if (i < 0) {
            auto l = NeuerDxfLayer();
            l->Name = std::move(it.FehlenderLayer);
            l->Farbe = 7;
            const std::int32_t t = Z_.LinienTypIndex("CONTINUOUS");
            l->LinienTyp = static_cast<std::int16_t>(t >= 0 && t <= 32767 ? t : 0);
            i = static_cast<std::int32_t>(Z_.Layer.size());
            Z_.Layer.push_back(std::move(l));
        }
        it.E->Layer = static_cast<std::int16_t>(i <= 32767 ? i : 0);
        it.FehlenderLayer.clear();
    }
    // 1. Colour by layer.
    if (it.E && it.E->Farbe < 0 && it.E->Layer >= 0 && it.E->Layer < static_cast<std::int32_t>(Z_.Layer.size()))
        it.E->Farbe = Z_.Layer[static_cast<std::size_t>(it.E->Layer)]->Farbe;

    if (it.Art == DxfItemArt::Vertex && PolylinieOffen_) {
        TEntityListe& liste = Ziel();
        if (it.Verworfen) {
            // 4. A dropped vertex may still end a closed polyline.
            if (NeuerName != "VERTEX"sv) {
                SchliessePolylinie(nullptr, liste);
                PolylinieOffen_ = false;
            }
            return;
        }
        // 2. Pending bulge.
        if (OffenerBulge_ != 0 && !ErsterVertex_) {
            K_.LetzterPunkt = it.E->P2;
            BulgeZuBogen(*it.E, OffenerBulge_);
        }
        OffenerBulge_ = it.Bulge;
        // 3. First vertex.
        if (ErsterVertex_) {
            ErsterVertex_ = false;
            ErsterPunkt_ = it.E->P2;
            K_.LetzterPunkt = it.E->P2;
            if (NeuerName != "VERTEX"sv) {
                SchliessePolylinie(nullptr, liste);
                PolylinieOffen_ = false;
            }
            return;
        }
        // 5. The segment.
        if (it.E->Art == entity_art::Linie)
            K_.LetzterPunkt = it.E->P2;
        bool hinzu = false;
        FuegeElementHinzu(std::move(it.E), hinzu);
        if (NeuerName != "VERTEX"sv) {
            SchliessePolylinie(hinzu ? liste.back().get() : nullptr, liste);
            PolylinieOffen_ = false;
        }
        return;
    }

    switch (it.Art) {
    case DxfItemArt::Element: {
        if (it.E->Art == entity_art::Linie)
            K_.LetzterPunkt = it.E->P2;
        if (it.Unsichtbar)
            break; // an attribute that is not shown
        if (it.E->Art == entity_art::Text && !it.MText)
            TextAusrichten(Z_, *it.E, it.Ausrichtung);
        bool hinzu = false;
        FuegeElementHinzu(std::move(it.E), hinzu, it.MText && it.Extrusion);
        break;
    }
    case DxfItemArt::Polylinie:
        ++Z_.AnzahlPolylinien;
        PolylinienAnfang_ = ZielGroesse();
        PolylinieOffen_ = true;
        ErsterVertex_ = true;
        Geschlossen_ = it.Geschlossen;
        OffenerBulge_ = 0;
        K_.PolyFarbe = it.PolyFarbe;
        K_.PolyLinienTyp = it.PolyLinienTyp;
        K_.PolyBreite = it.PolyBreite;
        K_.PolyGespiegelt = it.Extrusion && !it.Polylinie3D;
        break;
    case DxfItemArt::LWPolylinie:
        LWPolylinieAbschliessen(it, Ziel());
        break;
    case DxfItemArt::Leader:
        LeaderAbschliessen(it, Ziel());
        break;
    case DxfItemArt::Ellipse:
        EllipseAbschliessen(it, Ziel());
        break;
    case DxfItemArt::Spline:
        if (it.Kontrollpunkte.size() > 1) {
            ++Z_.AnzahlSplines;
            TSplineDaten d;
            d.Kontrollpunkte = std::move(it.Kontrollpunkte);
            d.Knoten = std::move(it.Knoten);
            d.Gewichte = std::move(it.Gewichte);
            d.Grad = it.Grad;
            d.Flags = it.SplineFlags;
            SplineAbschliessen(Ziel(), d, *it.E);
        } else if (!it.Fitpunkte.empty() || !it.Kontrollpunkte.empty()) {
            // Only fit points (as several writers store a spline): the curve through them.
            TSplineDaten d;
            if (SplineDurchFitpunkte(it.Fitpunkte, it.HatStartTangente ? &it.StartTangente : nullptr,
                                     it.HatEndTangente ? &it.EndTangente : nullptr, (it.SplineFlags & 1) != 0,
                                     d)) {
                ++Z_.AnzahlSplines;
                d.Flags = it.SplineFlags & 1;
                SplineAbschliessen(Ziel(), d, *it.E);
            } else {
                MeldeSplineFehler(); // the spline is skipped: too few points or no curve through them
            }
        }
        break;
    case DxfItemArt::Solid:
        SolidAbschliessen(it, Ziel());
        break;
    case DxfItemArt::LinienTyp:
        Z_.LinienTypen.push_back(std::move(it.LinienTyp));
        break;
    case DxfItemArt::Style:
        Z_.Styles.push_back(std::move(it.Style));
        break;
    case DxfItemArt::Layer:
        if (ErsterDateiLayer_) {
            ErsterDateiLayer_ = false;
            if (Z_.Layer.size() == 1 && Z_.Layer.front()->Name == "DefaultLayer"sv)
                Z_.Layer.clear();
        }
        Z_.Layer.push_back(std::move(it.Layer));
        break;
    case DxfItemArt::Einfuegung: {
        const bool imBlock = K_.Abschnitt == "BLOCKS"sv && Block_;
        TEntityListe& liste = Ziel();
        BlockEinfuegen(*it.Einfuegung, it.Name, liste, liste.size(), imBlock);
        break;
    }
    case DxfItemArt::Block:
        Block_ = std::move(it.Block);
        K_.BlockOffen = true;
        K_.BlockFarbe = Block_->Farbe;
        break;
    case DxfItemArt::Abschnitt:
        K_.Abschnitt = it.AbschnittName;
        break;
    case DxfItemArt::Tabelle:
        K_.Tabelle = it.AbschnittName;
        break;
    case DxfItemArt::Kopf:
        if (it.Name == "$ANGBASE"sv) {
            Z_.AngBase = it.KopfWert;
            Z_.AngBaseFlag = it.KopfFlag;
        } else if (it.Name == "$EXTMAX"sv) {
            Z_.ExtMax = it.Punkt;
        } else if (it.Name == "$EXTMIN"sv) {
            Z_.ExtMin = it.Punkt;
        } else if (it.Name == "$UCSORG"sv) {
            K_.Ucs = it.Punkt;
        }
        break;
    default:
        break;
    }
    if (PolylinieOffen_ && it.Art != DxfItemArt::Polylinie && it.Art != DxfItemArt::Vertex) {
        // A polyline without (further) vertices ends here.
        PolylinieOffen_ = false;
        Geschlossen_ = false;
        OffenerBulge_ = 0;
    }
}

void DxfLeser::Lies()
{
    DxfObjekt objekt;
    bool sectionGesehen = false;
    bool eofGesehen = false;
    for (;;) {
        if (!Objekte_.LeseKopf(objekt)) {
            ItemBeenden("");
            break;
        }
        // the head's two lines are read
        const std::int32_t kopfZeile = Datei_.Zeile - 2;
        if (Datei_.Utf8)
            Dekodierer_.Utf8 = true;
        if (!sectionGesehen) {
            if (objekt.Code != 0 || objekt.Name != "SECTION"sv) {
                Objekte_.UeberspringeGruppen(objekt);
                if (objekt.Ende)
                    break;
                continue;
            }
            sectionGesehen = true;
            // numbers of what came before the first section are not read
            ItemVerworfen_ = Datei_.AnzahlVerworfeneZahlen;
            Datei_.VerworfeneZahlen.clear();
        }
        // The item in progress ends at every group 0 or 9.
        const bool polylinieVorKopf = PolylinieOffen_;
        ItemBeenden(objekt.Name);
        if (objekt.Code == 0) {
            if (objekt.Name == "EOF"sv) {
                eofGesehen = true;
                break;
            }
            if (objekt.Name == "ENDSEC"sv) {
                if (K_.Abschnitt == "ENTITIES"sv)
                    EntitiesGelesen_ = true;
                if (!K_.Abschnitt.empty())
                    LetzterAbschnitt_ = K_.Abschnitt;
                K_.Abschnitt.clear();
            }
            else if (objekt.Name == "ENDTAB"sv)
                K_.Tabelle.clear();
            else if (objekt.Name == "ENDBLK"sv) {
                if (Block_ && Block_->Elemente)
                    Z_.Bloecke.push_back(std::move(Block_));
                else if (Block_)
                    LeereBloecke_.insert(GrossBuchstaben(Block_->Name));
                Block_.reset();
                K_.BlockOffen = false;
                K_.BlockFarbe = -1;
            } else if (objekt.Name == "BLOCK"sv) {
                if (Block_ && Block_->Elemente)
                    for (const auto& e : *Block_->Elemente) {
                        FertigeTexte_.erase(e.get());
                        MTexteVonUnten_.erase(e.get());
                        BlockEllipsen_.erase(e.get());
                    }
                Block_.reset();
                K_.BlockOffen = false;
                K_.BlockFarbe = -1;
            }
            if (K_.Abschnitt == "ENTITIES"sv && !VerweiseAufgeloest_) {
                // Insertions of blocks defined later in BLOCKS, once per read (appending too).
                VerweiseAufgeloest_ = true;
                BlockVerweiseAufloesen();
                // before the ENTITIES copy them: the blocks hold no value beyond the range
                EntferneAlleAusserhalb();
            }
        }
        const std::uint32_t dxflib = Objekte_.DxflibVersion();
        K_.MTextImBogenmass = dxflib != 0 && dxflib <= DxflibMTextBogenmassBis;
        // The object's groups go straight to the decoder of its kind.
        BeginneItem(objekt.Code, objekt.Name, kopfZeile);
        if (It_.Gruppe) {
            while (Objekte_.NaechsteGruppe(objekt)) {
                if (Datei_.Code == 101) {
                    // An embedded object (written since the 2018 format: an MTEXT's X direction,
                    // insertion point and column data once more, under the same group codes) runs
                    // to the end of the object: the entity's own groups end here.
                    Objekte_.UeberspringeGruppen(objekt);
                    break;
                }
                It_.Gruppe(It_, Datei_, Dk_);
            }
        } else {
            Objekte_.UeberspringeGruppen(objekt);
        }
        SchliesseDxfItem(It_, K_);
        if (objekt.Ende) {
            // The file stops inside this object: an entity whose groups broke off is not added
            // with defaults for what never came.
            LasseUnvollstaendigesElementAus(polylinieVorKopf, objekt.Name);
            ItemBeenden("");
            BeginneDxfItem(It_, 0, "", K_);
            break;
        }
    }
    Z_.Utf8 = Dekodierer_.Utf8 ? 1 : 0;
    // What block insertions made after their objects ended and the dowel marks: no value beyond
    // the range of a double stays in the drawing.
    EntferneAlleAusserhalb();
    SchreibeLadeHinweise();
    // A file that stops before its "0 EOF" inside a section, or before its ENTITIES ended, was cut
    // off (a copy or a download that broke off): what was read stays, and the report says how far
    // it got and which entity it left out.
    if (!eofGesehen) {
        const std::size_t elemente = Z_.Elemente.size() - std::min<std::size_t>(Z_.Elemente.size(),
                                                                               static_cast<std::size_t>(std::max(0, Z_.AnzahlVorLaden)));
        if (Datei_.Gelesen == 0)
            Z_.LadeHinweise.push_back("Die Datei ist leer");
        else if (!sectionGesehen)
            Z_.LadeHinweise.push_back("Die Datei enth\xE4lt keinen DXF-Abschnitt");
        else if (!K_.Abschnitt.empty() || !EntitiesGelesen_) {
            // Inside a section, or between sections before the ENTITIES ended (after ENDSEC or
            // after "0 SECTION"). A file that stops after the ENTITIES section has lost nothing
            // this reader keeps.
            std::string hinweis = "Die Datei endet vorzeitig nach Zeile " + std::to_string(Datei_.Zeile - 1);
            if (!K_.Abschnitt.empty()) {
                hinweis += " im Abschnitt " + K_.Abschnitt;
            } else {
                if (!LetzterAbschnitt_.empty())
                    hinweis += " hinter dem Abschnitt " + LetzterAbschnitt_ + ",";
                hinweis += " vor dem Abschnitt ENTITIES";
            }
            hinweis += ": " + std::to_string(elemente) + (elemente == 1 ? " Element" : " Elemente") + " gelesen";
            if (!Unvollstaendig_.empty())
                hinweis += ", das unvollst\xE4ndige Element " + Unvollstaendig_ + " ausgelassen";
            Z_.LadeHinweise.push_back(std::move(hinweis));
        }
    }
}

void DxfLeser::LassePolylinieAus()
{
    // Its segments are the last of the target list.
    Unvollstaendig_ = "POLYLINE";
    if (ZielGroesse() > PolylinienAnfang_) {
        TEntityListe& liste = Ziel();
        liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(PolylinienAnfang_), liste.end());
    }
    --Z_.AnzahlPolylinien;
    PolylinieOffen_ = false;
    PolylinieMitZahl_ = false;
    Geschlossen_ = false;
    OffenerBulge_ = 0;
}

void DxfLeser::LasseUnvollstaendigesElementAus(bool PolylinieVorKopf, const std::string& Kopf)
{
    switch (It_.Art) {
    case DxfItemArt::Element:
    case DxfItemArt::LWPolylinie:
    case DxfItemArt::Leader:
    case DxfItemArt::Ellipse:
    case DxfItemArt::Spline:
    case DxfItemArt::Solid:
    case DxfItemArt::Einfuegung:
    case DxfItemArt::Polylinie:
        Unvollstaendig_ = It_.Name;
        break;
    case DxfItemArt::Vertex:
        if (!PolylinieOffen_) {
            Unvollstaendig_ = It_.Name;
            break;
        }
        // The POLYLINE breaks off with this vertex: the segments of its earlier vertices go too
        // (a half outline, closed over the missing vertices, would be a contour of its own).
        LassePolylinieAus();
        break;
    case DxfItemArt::Nichts: {
        // A POLYLINE is complete once its SEQEND begins. A head cut short after its vertices
        // ("SEQ", "VERT" or no name at all) may have been either: the POLYLINE's end never came.
        const auto gekuerzt = [&Kopf](std::string_view Name) {
            return Kopf.size() < Name.size() && Name.compare(0, Kopf.size(), Kopf) == 0;
        };
        if ((PolylinieVorKopf || PolylinieOffen_) && (gekuerzt("SEQEND"sv) || gekuerzt("VERTEX"sv)))
            LassePolylinieAus();
        return;
    }
    default:
        return; // a table record, a block head, a header value: kept as read
    }
    BeginneDxfItem(It_, 0, "", K_);
}

void DxfLeser::MerkeFehlendenBlock(const std::string& Name)
{
    std::string schluessel = GrossBuchstaben(Name);
    if (LeereBloecke_.count(schluessel) != 0)
        return; // the block is there but holds nothing this reader keeps
    auto& eintrag = FehlendeBloecke_[std::move(schluessel)];
    if (eintrag.second++ == 0)
        eintrag.first = Name;
}

void DxfLeser::SchreibeLadeHinweise()
{
    auto anzahl = [](std::size_t N, const char* Eins, const char* Mehr) {
        return std::to_string(N) + " " + (N == 1 ? Eins : Mehr);
    };
    for (const auto& [schluessel, eintrag] : FehlendeBloecke_)
        Z_.LadeHinweise.push_back("Block \"" + eintrag.first + "\" fehlt: " +
                                  anzahl(eintrag.second, "Einf\xFCgung", "Einf\xFCgungen") + " ausgelassen");
    for (const auto& [name, n] : PunktEinfuegungen_)
        Z_.LadeHinweise.push_back("Block \"" + name + "\" mit Skalierung 0 eingef\xFCgt: " +
                                  anzahl(n, "Element f\xE4llt", "Elemente fallen") +
                                  " auf einen Punkt zusammen und wurden ausgelassen");
    if (PunktEllipsen_ > 0)
        Z_.LadeHinweise.push_back(anzahl(PunktEllipsen_, "Ellipse f\xE4llt", "Ellipsen fallen") +
                                  " auf einen Punkt zusammen und wurden ausgelassen");
    if (WeitereZahlen_ > 0)
        Z_.LadeHinweise.push_back(anzahl(WeitereZahlen_, "weitere Zahl liegt", "weitere Zahlen liegen") +
                                  " au\xDF" "erhalb des Zahlenbereichs");
    if (AusserhalbElemente_ > 0)
        Z_.LadeHinweise.push_back(anzahl(AusserhalbElemente_, "Element ergibt", "Elemente ergeben") +
                                  " aus Block-Einf\xFCgungen Werte au\xDF" "erhalb des Zahlenbereichs und " +
                                  (AusserhalbElemente_ == 1 ? "wurde" : "wurden") + " ausgelassen");
    if (UnerreichbareElemente_ > 0)
        Z_.LadeHinweise.push_back(anzahl(UnerreichbareElemente_, "Element aus Block-Einf\xFCgungen liegt",
                                         "Elemente aus Block-Einf\xFCgungen liegen") +
                                  UnerreichbarText() + " und " + (UnerreichbareElemente_ == 1 ? "wurde" : "wurden") +
                                  " ausgelassen");
}

} // namespace dxf_reader_detail

std::string TDxf::DekodiereText(const std::string& Text)
{
    DxfTextDekodierer d;
    d.Utf8 = Utf8 != 0;
    std::string r = d.Dekodiere(Text);
    Utf8 = d.Utf8 ? 1 : 0;
    return r;
}

void TDxf::LoadFromStream(std::istream& Strom)
{
    Strom.clear();
    Strom.seekg(0);
    FehlendeSchriften.clear();
    LadeHinweise.clear();
    const bool anhaengen = Anhaengen != 0;
    struct AnhaengenZurueck {
        std::uint8_t& A;
        ~AnhaengenZurueck() { A = 0; }
    } zurueck{Anhaengen};
    // The elements change whether the read ends or fails half-way.
    struct ElementeMelden {
        TDxf& Z;
        ~ElementeMelden() { Z.ElementeGeaendert(); }
    } melden{*this};
    if (!anhaengen) {
        GrenzeMax = GrenzeMaxOriginal = ExtMax = TPunkt3D{1, 1, 1};
        GrenzeMin = GrenzeMinOriginal = ExtMin = Nullpunkt = TPunkt3D{0, 0, 0};
        Clear();
        auto b = std::make_unique<TIntDxfBlocks>();
        b->Name = "Default";
        b->Skalierung = TPunkt3D{1, 1, 1};
        b->Elemente = std::make_unique<TEntityListe>();
        Bloecke.push_back(std::move(b));
        auto lt = std::make_unique<TIntDxfLineType>();
        lt->Name = "Default";
        LinienTypen.push_back(std::move(lt));
        auto st = std::make_unique<TIntDxfStyle>();
        st->Name = "Default";
        st->Schrift = GrossBuchstaben(StandardSchriftartVon(this->Quelle()));
        Styles.push_back(std::move(st));
        Layer.push_back(NeuerDxfLayer());
    }
    AnzahlVorLaden = static_cast<std::int32_t>(Elemente.size());
    AngBase = 0;
    AngBaseFlag = 0;
    // Each read decides for itself about the byte-order mark and UTF-8.
    ErsteZeile = 1;
    Utf8 = 0;

    TPunkt3D ucs;
    {
        dxf_reader_detail::DxfLeser leser(*this, Strom, GrossBuchstaben(StandardSchriftartVon(this->Quelle())));
        leser.Lies();
        ucs = leser.Ucs();
    }
    if (!anhaengen) {
        ExtMax.X -= ucs.X; ExtMax.Y -= ucs.Y; ExtMax.Z -= ucs.Z;
        ExtMin.X -= ucs.X; ExtMin.Y -= ucs.Y; ExtMin.Z -= ucs.Z;
        bool imBereich = true;
        for (const Extended w : {ExtMin.X, ExtMin.Y, ExtMin.Z, ExtMax.X, ExtMax.Y, ExtMax.Z})
            imBereich = imBereich && ImZahlenbereich(w);
        if (!imBereich) {
            // the extents the file names, less its UCS origin, leave the range: as if it named none
            ExtMax = TPunkt3D{1, 1, 1};
            ExtMin = TPunkt3D{0, 0, 0};
            LadeHinweise.push_back("Die Zeichnungsgrenzen ($EXTMIN, $EXTMAX) liegen au\xDF" "erhalb des "
                                   "Zahlenbereichs und wurden nicht \xFC" "bernommen");
        }
        GrenzeMin = ExtMin;
        GrenzeMax = ExtMax;
        GrenzeMaxOriginal = GrenzeMax;
        GrenzeMinOriginal = GrenzeMin;
        Rand = 0;
        BerechneAnsichtsRahmen(false);
        Leer = 0;
        AktualisiereGroesse();
    }
    if (!FehlendeSchriften.empty() && OnSchriftFehlt) {
        const std::string ersatz = anhaengen ? std::string() : GrossBuchstaben(StandardSchriftartVon(this->Quelle()));
        OnSchriftFehlt(*this, ersatz, FehlendeSchriften);
    }
    FehlendeSchriften.clear();
}

} // namespace veltocam::drawing

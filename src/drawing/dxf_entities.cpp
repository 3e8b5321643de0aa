#include "drawing/dxf_entities.h"

#include "drawing/geometry_points.h"
#include "drawing/tdxf.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace veltocam::drawing {

using namespace std::string_view_literals;

bool DxfObjektLeser::LeseKopf(DxfObjekt& O)
{
    O.Ende = false;
    auto& D = Datei_;
    if (!HatVorschau_) {
        // Skip to the first group 0 or 9.
        for (;;) {
            if (D.Ende) {
                O.Ende = true;
                return false;
            }
            LeseGruppe(D);
            if (D.KeineGruppe) {
                O.Ende = true;
                return false;
            }
            if (D.Code == 0 || D.Code == 9)
                break;
            if (D.Code == 999)
                Kommentar(D.Text);
        }
    }
    HatVorschau_ = false;
    O.Code = D.Code;
    O.Name.assign(D.Text);
    return true;
}

bool DxfObjektLeser::NaechsteGruppe(DxfObjekt& O)
{
    auto& D = Datei_;
    if (D.Ende) {
        O.Ende = true;
        return false;
    }
    LeseGruppe(D);
    if (D.KeineGruppe) {
        O.Ende = true;
        return false;
    }
    if (D.Code == 0 || D.Code == 9) {
        HatVorschau_ = true;
        return false;
    }
    if (D.Code == 999)
        Kommentar(D.Text);
    return true;
}

void DxfObjektLeser::UeberspringeGruppen(DxfObjekt& O)
{
    while (NaechsteGruppe(O)) {
    }
}

void DxfObjektLeser::Kommentar(const std::string& Text)
{
    // "dxflib 2.0.2.0": up to four numbers of 0..255 joined by points.
    constexpr std::string_view kennung = "dxflib ";
    if (Text.compare(0, kennung.size(), kennung) != 0)
        return;
    std::uint32_t version = 0;
    std::size_t p = kennung.size();
    for (int teil = 0; teil < 4; ++teil) {
        std::uint32_t zahl = 0;
        const std::size_t anfang = p;
        while (p < Text.size() && Text[p] >= '0' && Text[p] <= '9' && p - anfang < 3)
            zahl = zahl * 10 + static_cast<std::uint32_t>(Text[p++] - '0');
        version = (version << 8) | std::min<std::uint32_t>(zahl, 255);
        if (p < Text.size() && Text[p] == '.')
            ++p;
    }
    DxflibVersion_ = version;
}

namespace dxf_entities_detail {

constexpr Extended EntitiesPi = 3.14159265358979323846L;

// A table index as the 16-bit field of a record holds it; an index beyond its range reads as 0.
std::int16_t Index16(std::int32_t Index)
{
    return Index >= 0 && Index <= 32767 ? static_cast<std::int16_t>(Index) : std::int16_t{0};
}

// The decoded name of a group's text and its index in a table (through the cache of the last name).
template <class Suche>
const DxfNamensCache& NameNachschlagen(DxfNamensCache& C, const std::string& Roh, std::size_t Tabelle,
                                       DxfTextDekodierer& Dek, Suche&& Suchen)
{
    if (!C.Gueltig || C.Tabelle != Tabelle || C.Utf8 != Dek.Utf8 || C.Roh != Roh) {
        C.Roh.assign(Roh);
        C.Name = Dek.Dekodiere(Roh);
        C.Index = Suchen(C.Name);
        C.Tabelle = Tabelle;
        C.Utf8 = Dek.Utf8;
        C.Gueltig = true;
    }
    return C;
}

std::uint8_t MusterVonName(DxfDekodierKontext& D, const std::string& Roh)
{
    const TDxf& Z = D.Z;
    const auto& c = NameNachschlagen(D.LinienTyp, Roh, Z.LinienTypen.size(), D.Dek,
                                     [&Z](const std::string& N) { return Z.LinienTypIndex(N); });
    if (c.Index >= 0 && c.Index < static_cast<std::int32_t>(Z.LinienTypen.size()))
        return Z.LinienTypen[static_cast<std::size_t>(c.Index)]->Muster;
    return 0;
}

// Groups every element kind shares: layer (8), line type (6, for kinds with their own attributes),
// colour (62) and extrusion (230). True when the group was one of them.
inline bool ElementGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D, bool EigeneAttribute)
{
    TIntDxfEntity& e = *It.E;
    switch (G.Code) {
    case 8: {
        // Every entity takes the layer it names (LWPOLYLINE, SPLINE and LEADER included).
        const TDxf& Z = D.Z;
        const auto& c = NameNachschlagen(D.Layer, G.Text, Z.Layer.size(), D.Dek,
                                         [&Z](const std::string& N) { return Z.GefundenerLayerIndex(N); });
        if (c.Index < 0) {
            It.FehlenderLayer = c.Name;
            e.Layer = 0;
        } else {
            It.FehlenderLayer.clear();
            e.Layer = Index16(c.Index);
        }
        return true;
    }
    case 6:
        if (!EigeneAttribute)
            return false;
        e.LinienTyp = MusterVonName(D, G.Text);
        return true;
    case 62:
        if (G.IntWert >= 1 && G.IntWert <= 255 &&
            (EigeneAttribute || It.Art == DxfItemArt::LWPolylinie || It.Art == DxfItemArt::Leader))
            e.Farbe = static_cast<std::int16_t>(G.IntWert);
        else if (G.IntWert == 0 && D.K.Abschnitt == "BLOCKS"sv)
            e.Farbe = D.K.BlockFarbe > 0 ? D.K.BlockFarbe : 0;
        return true;
    case 230:
        if (G.RealWert == -1 && It.Art != DxfItemArt::Spline)
            It.Extrusion = true;
        return true;
    default:
        return false;
    }
}

// ---- the decoders of the element kinds ----

void LinieGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    if (ElementGruppe(It, G, D, true))
        return;
    TIntDxfEntity& e = *It.E;
    const TPunkt3D& u = D.K.Ucs;
    switch (G.Code) {
    case 10: e.P1.X = G.MmWert - u.X; break;
    case 20: e.P1.Y = G.MmWert - u.Y; break;
    case 30: e.P1.Z = G.MmWert - u.Z; break;
    case 11: e.P2.X = G.MmWert - u.X; break;
    case 21: e.P2.Y = G.MmWert - u.Y; break;
    case 31: e.P2.Z = G.MmWert - u.Z; break;
    default: break;
    }
}

// Groups 10, 20 and 30 of a point, circle, arc or ellipse: its centre (Z also in EndZ).
inline bool MittelpunktGruppe(TIntDxfEntity& e, const TIntDxfFile& G, const TPunkt3D& u)
{
    switch (G.Code) {
    case 10: e.P1.X = G.MmWert - u.X; return true;
    case 20: e.P1.Y = G.MmWert - u.Y; return true;
    case 30: e.P1.Z = G.MmWert - u.Z; e.EndZ = e.P1.Z; return true;
    default: return false;
    }
}

// POINT, CIRCLE and ARC.
void RundGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    TIntDxfEntity& e = *It.E;
    if (ElementGruppe(It, G, D, true) || MittelpunktGruppe(e, G, D.K.Ucs))
        return;
    switch (G.Code) {
    case 40: e.P2.X = G.MmWert; break;
    case 50: if (e.Art == entity_art::Bogen) e.P2.Y = NormiereWinkel(G.RealWert); break;
    case 51: if (e.Art == entity_art::Bogen) e.P2.Z = NormiereWinkel(G.RealWert); break;
    default: break;
    }
}

// TEXT, ATTRIB and MTEXT.
void TextGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    if (ElementGruppe(It, G, D, true))
        return;
    TIntDxfEntity& e = *It.E;
    const TPunkt3D& u = D.K.Ucs;
    const bool mtext = It.MText;
    switch (G.Code) {
    case 1:
    case 3:
        // Text and Text2 both collect the source; appending to each keeps a long MTEXT of many
        // group 3 chunks linear.
        if (G.Code == 1 || mtext) {
            const std::string stueck = D.Dek.Dekodiere(G.Text);
            e.Text2 += stueck;
            e.Text += stueck;
        }
        break;
    case 7: {
        const TDxf& Z = D.Z;
        e.StyleIndex = NameNachschlagen(D.Style, G.Text, Z.Styles.size(), D.Dek,
                                        [&Z](const std::string& N) { return Z.StyleIndex(N); })
                           .Index;
        break;
    }
    case 10: e.P1.X = G.MmWert - u.X; e.P2.X = e.P1.X + 1; break;
    case 20: e.P1.Y = G.MmWert - u.Y; e.P2.Y = e.P1.Y; break;
    case 30: e.P1.Z = G.MmWert - u.Z; e.P2.Z = e.P1.Z; break;
    case 11:
        e.P2.X = G.MmWert;
        if (mtext) {
            // The direction vector and group 50 both give an MTEXT's rotation: the one given
            // last holds.
            e.Marke = MarkeMTextRichtung;
            e.Drehung = 0;
        } else {
            It.Ausrichtung.Punkt.X = G.MmWert - u.X;
            It.Ausrichtung.PunktGegeben = true;
        }
        break;
    case 21:
        e.P2.Y = G.MmWert;
        if (!mtext)
            It.Ausrichtung.Punkt.Y = G.MmWert - u.Y;
        break;
    case 31:
        e.P2.Z = G.MmWert;
        if (!mtext)
            It.Ausrichtung.Punkt.Z = G.MmWert - u.Z;
        break;
    case 70:
        if (It.Name == "ATTRIB"sv)
            It.Unsichtbar = (G.IntWert & 1) != 0;
        break;
    case 72: if (!mtext) It.Ausrichtung.Horizontal = G.IntWert; break;
    case 73: if (It.Name == "TEXT"sv) It.Ausrichtung.Vertikal = G.IntWert; break;
    case 74: if (It.Name == "ATTRIB"sv) It.Ausrichtung.Vertikal = G.IntWert; break;
    case 40: e.TextHoehe = G.MmWert; break;
    case 41: e.BreitenFaktor = mtext ? G.MmWert : G.RealWert; break;
    case 44: if (mtext) e.EndZ = G.RealWert; break;
    case 50:
        // Degrees, MTEXT included, but for the MTEXT of writers that stored radians.
        e.Drehung = mtext && D.K.MTextImBogenmass ? G.RealWert * 180 / EntitiesPi : G.RealWert;
        if (e.Marke == MarkeMTextRichtung)
            e.Marke = 0;
        break;
    case 71: if (mtext) e.Ausrichtung = G.IntWert; break;
    default: break;
    }
}

void VertexGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    if (ElementGruppe(It, G, D, true))
        return;
    TIntDxfEntity& e = *It.E;
    const TPunkt3D& u = D.K.Ucs;
    switch (G.Code) {
    case 10: e.P2.X = G.MmWert - u.X; break;
    case 20: e.P2.Y = G.MmWert - u.Y; break;
    case 30: e.P2.Z = G.MmWert - u.Z; break;
    case 40: case 41: e.LinienBreite = G.MmWert; break;
    case 42: It.Bulge = G.RealWert; break;
    case 70: It.Verworfen = (G.IntWert & (16 | 128)) != 0; break;
    default: break;
    }
}

// Groups 10 and 20 of LWPOLYLINE and LEADER: 10 starts a vertex, 20 gives its Y.
inline bool VertexPunktGruppe(std::vector<DxfVertex>& V, const TIntDxfFile& G, const TPunkt3D& U)
{
    if (G.Code == 10) {
        V.push_back({G.MmWert - U.X, 0, 0});
        return true;
    }
    if (G.Code == 20) {
        if (!V.empty())
            V.back().Y = G.MmWert - U.Y;
        return true;
    }
    return false;
}

void LWPolylinieGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    auto& v = It.Vertices;
    if (ElementGruppe(It, G, D, false) || VertexPunktGruppe(v, G, D.K.Ucs))
        return;
    switch (G.Code) {
    case 42: if (!v.empty()) v.back().W = G.RealWert; break;
    case 40: case 41: case 43: It.E->LinienBreite = G.MmWert; break;
    case 70: It.Geschlossen = (G.IntWert & (1 | 32 | 64)) != 0; break;
    case 90:
        // The vertex count: room for them at once.
        if (G.IntWert > 0 && v.empty())
            v.reserve(static_cast<std::size_t>(std::min(G.IntWert, 1 << 18)));
        break;
    default: break;
    }
}

void LeaderGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    auto& v = It.Vertices;
    if (ElementGruppe(It, G, D, false) || VertexPunktGruppe(v, G, D.K.Ucs))
        return;
    switch (G.Code) {
    case 30: if (!v.empty()) v.back().W = G.MmWert - D.K.Ucs.Z; break;
    case 41: It.AnmerkungsBreite = G.MmWert; break;
    case 71: It.Pfeil = G.IntWert == 1; break;
    case 75: It.Haken = G.IntWert; break;
    default: break;
    }
}

void EllipseGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    TIntDxfEntity& e = *It.E;
    if (ElementGruppe(It, G, D, true) || MittelpunktGruppe(e, G, D.K.Ucs))
        return;
    switch (G.Code) {
    case 11: It.AchseX = G.MmWert; break;
    case 21: It.AchseY = G.MmWert; break;
    case 40: It.Verhaeltnis = G.RealWert; break;
    case 41: e.P2.Y = G.RealWert; break;
    case 42: e.P2.Z = G.RealWert; break;
    default: break;
    }
}

void SplineGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    if (ElementGruppe(It, G, D, false))
        return;
    const TPunkt3D& u = D.K.Ucs;
    auto& k = It.Kontrollpunkte;
    auto& f = It.Fitpunkte;
    const int c = G.Code;
    switch (c) {
    case 10: k.push_back({G.MmWert - u.X, 0, 0}); break;
    case 20: if (!k.empty()) k.back().Y = G.MmWert - u.Y; break;
    case 30: if (!k.empty()) k.back().Z = G.MmWert - u.Z; break;
    case 11: f.push_back({G.MmWert - u.X, 0, 0}); break;
    case 21: if (!f.empty()) f.back().Y = G.MmWert - u.Y; break;
    case 31: if (!f.empty()) f.back().Z = G.MmWert - u.Z; break;
    case 12: It.StartTangente.X = G.RealWert; It.HatStartTangente = true; break;
    case 22: It.StartTangente.Y = G.RealWert; It.HatStartTangente = true; break;
    case 32: It.StartTangente.Z = G.RealWert; It.HatStartTangente = true; break;
    case 13: It.EndTangente.X = G.RealWert; It.HatEndTangente = true; break;
    case 23: It.EndTangente.Y = G.RealWert; It.HatEndTangente = true; break;
    case 33: It.EndTangente.Z = G.RealWert; It.HatEndTangente = true; break;
    case 40: It.Knoten.push_back(G.MmWert); break;
    case 41: It.Gewichte.push_back(G.RealWert); break;
    case 42: case 43: case 44: It.SplineToleranzen[static_cast<std::size_t>(c - 42)] = G.RealWert; break;
    case 70: It.SplineFlags = G.IntWert; break;
    case 71: It.Grad = G.IntWert; break;
    case 72: case 73: case 74: It.SplineAnzahlen[static_cast<std::size_t>(c - 72)] = G.IntWert; break;
    default: break;
    }
}

// SOLID and TRACE: corners 10..13 with their Y (20..23) and Z (30..33).
void SolidGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    if (ElementGruppe(It, G, D, true))
        return;
    const int ecke = G.Code % 10;
    const int achse = G.Code / 10;
    if (ecke <= 3 && achse >= 1 && achse <= 3) {
        const TPunkt3D& u = D.K.Ucs;
        TPunkt3D& p = It.Ecken[static_cast<std::size_t>(ecke)];
        (achse == 1 ? p.X : achse == 2 ? p.Y : p.Z) = G.MmWert - (achse == 1 ? u.X : achse == 2 ? u.Y : u.Z);
        It.EckeGegeben[static_cast<std::size_t>(ecke)] = true;
    }
}

// ---- the decoders of the other items ----

// The colour of a polyline or an insertion: 1..255, or 0 (by block) inside a block with a colour.
void TraegerFarbe(std::int16_t& Farbe, const TIntDxfFile& G, const DxfKontext& K)
{
    if (G.IntWert >= 1 && G.IntWert <= 255)
        Farbe = static_cast<std::int16_t>(G.IntWert);
    else if (G.IntWert == 0 && K.Abschnitt == "BLOCKS"sv && K.BlockOffen && K.BlockFarbe > 0)
        Farbe = K.BlockFarbe;
}

void PolylinieGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    switch (G.Code) {
    case 6: It.PolyLinienTyp = MusterVonName(D, G.Text); break;
    case 40: case 41: It.PolyBreite = G.MmWert; break;
    case 62: TraegerFarbe(It.PolyFarbe, G, D.K); break;
    case 70:
        It.Geschlossen = (G.IntWert & (1 | 32 | 64)) != 0;
        It.Polylinie3D = (G.IntWert & (8 | 16 | 64)) != 0;
        break;
    case 230: if (G.RealWert == -1) It.Extrusion = true; break;
    default: break;
    }
}

// INSERT and DIMENSION (a dimension takes no scale or rotation).
void EinfuegungGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    auto& f = *It.Einfuegung;
    const TPunkt3D& u = D.K.Ucs;
    const bool insert = It.Name == "INSERT"sv;
    switch (G.Code) {
    case 2: f.Name = D.Dek.Dekodiere(G.Text); break;
    case 10: f.Basis.X = G.MmWert - u.X; break;
    case 20: f.Basis.Y = G.MmWert - u.Y; break;
    case 30: f.Basis.Z = G.MmWert - u.Z; break;
    case 41: if (insert) f.Skalierung.X = G.RealWert; break;
    case 42: if (insert) f.Skalierung.Y = G.RealWert; break;
    case 43: if (insert) f.Skalierung.Z = G.RealWert; break;
    case 50: if (insert) f.Drehung = G.RealWert; break;
    case 62: TraegerFarbe(f.Farbe, G, D.K); break;
    case 230: if (G.RealWert == -1) It.Extrusion = true; break;
    default: break;
    }
}

void BlockGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    auto& b = *It.Block;
    const TPunkt3D& u = D.K.Ucs;
    switch (G.Code) {
    case 2: b.Name = D.Dek.Dekodiere(G.Text); break;
    case 10: b.Basis.X = G.MmWert - u.X; break;
    case 20: b.Basis.Y = G.MmWert - u.Y; break;
    case 30: b.Basis.Z = G.MmWert - u.Z; break;
    case 62: b.Farbe = static_cast<std::int16_t>(G.IntWert); break;
    default: break;
    }
}

// SECTION and TABLE: their name.
void AbschnittGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext&)
{
    if (G.Code == 2)
        It.AbschnittName.assign(G.Text);
}

void KopfGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext&)
{
    const int c = G.Code;
    if (It.Name == "$ANGBASE"sv) {
        if (c == 50)
            It.KopfWert = G.RealWert;
        else if (c == 70)
            It.KopfFlag = static_cast<std::int16_t>(G.IntWert);
    } else if (c == 10 || c == 20 || c == 30) {
        (c == 10 ? It.Punkt.X : c == 20 ? It.Punkt.Y : It.Punkt.Z) = G.MmWert;
        It.PunktGegeben = true;
    }
}

void LinienTypGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    if (G.Code == 2 && D.K.Tabelle == "LTYPE"sv) {
        It.LinienTyp->Name = D.Dek.Dekodiere(G.Text);
    } else if (G.Code == 73) {
        const std::int32_t n = G.IntWert;
        It.LinienTyp->Muster = n == 0 ? 0 : n == 2 ? 1 : n == 4 ? 3 : n == 6 ? 4 : 2;
    }
}

void StyleGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    auto& st = *It.Style;
    switch (G.Code) {
    case 2:
        if (D.K.Tabelle == "STYLE"sv)
            st.Name = D.Dek.Dekodiere(G.Text);
        break;
    case 3: {
        std::string f = D.Dek.Dekodiere(G.Text);
        if (IstFormSchriftDatei(f))
            st.Flags |= StyleFlagFormSchrift;
        else
            st.Flags &= ~StyleFlagFormSchrift;
        f = f.substr(0, f.find('.'));
        f = f.substr(0, f.find('_'));
        st.Schrift = GrossBuchstaben(EntferneLeerzeichen(f));
        break;
    }
    case 40: st.Hoehe = G.MmWert; break;
    case 41: st.BreitenFaktor = G.RealWert; break;
    case 70: st.Flags = (G.IntWert & ~StyleFlagFormSchrift) | (st.Flags & StyleFlagFormSchrift); break;
    case 71: st.Generierung = G.IntWert; break;
    default: break;
    }
}

void LayerGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    auto& l = *It.Layer;
    if (G.Code == 2 && D.K.Tabelle == "LAYER"sv)
        l.Name = D.Dek.Dekodiere(G.Text);
    else if (G.Code == 6)
        l.LinienTyp = Index16(D.Z.LinienTypIndex(D.Dek.Dekodiere(G.Text)));
    else if (G.Code == 62)
        l.Farbe = static_cast<std::int16_t>(G.IntWert);
}

// ---- starting the items ----

std::unique_ptr<TIntDxfEntity> LinieVomLetztenPunkt(const DxfKontext& K)
{
    auto e = NeueDxfEntity(entity_art::Linie);
    e->P1 = K.LetzterPunkt;
    return e;
}

void BeginneElement(DxfItem& It, const DxfKontext&, std::uint8_t Art)
{
    It.E = NeueDxfEntity(Art);
}
void BeginneLinie(DxfItem& It, const DxfKontext& K) { BeginneElement(It, K, entity_art::Linie); }
void BeginnePunkt(DxfItem& It, const DxfKontext& K) { BeginneElement(It, K, entity_art::Punkt); }
void BeginneKreis(DxfItem& It, const DxfKontext& K) { BeginneElement(It, K, entity_art::Kreis); }
void BeginneBogen(DxfItem& It, const DxfKontext& K) { BeginneElement(It, K, entity_art::Bogen); }

// The vertex list of LWPOLYLINE and LEADER, empty; a long polyline's room goes with it.
void LeereVertices(DxfItem& It)
{
    if (It.Vertices.capacity() > 4096)
        std::vector<DxfVertex>().swap(It.Vertices);
    It.Vertices.clear();
}

void BeginneVertex(DxfItem& It, const DxfKontext& K)
{
    It.Bulge = 0;
    It.Verworfen = false;
    It.E = LinieVomLetztenPunkt(K);
    It.E->P2 = TPunkt3D{};
    It.E->Farbe = K.PolyFarbe;
    It.E->LinienTyp = K.PolyLinienTyp;
    It.E->LinienBreite = K.PolyBreite;
}

void BeginneLWPolylinie(DxfItem& It, const DxfKontext& K)
{
    LeereVertices(It);
    It.Geschlossen = false;
    It.E = LinieVomLetztenPunkt(K);
}

void BeginneLeader(DxfItem& It, const DxfKontext& K)
{
    LeereVertices(It);
    It.Pfeil = true;
    It.Haken = 0;
    It.AnmerkungsBreite = 0;
    It.E = LinieVomLetztenPunkt(K);
    It.E->Merkmal = 1;
}

void BeginnePolylinie(DxfItem& It, const DxfKontext&)
{
    It.Geschlossen = false;
    It.Polylinie3D = false;
    It.PolyFarbe = -1;
    It.PolyLinienTyp = 0;
    It.PolyBreite = 0;
}

void BeginneEllipse(DxfItem& It, const DxfKontext&)
{
    It.AchseX = It.AchseY = It.Verhaeltnis = 0;
    It.E = NeueDxfEntity(entity_art::Bogen);
}

void BeginneSpline(DxfItem& It, const DxfKontext&)
{
    It.Kontrollpunkte.clear();
    It.Knoten.clear();
    It.Gewichte.clear();
    It.Fitpunkte.clear();
    It.Grad = 1;
    It.SplineFlags = 0;
    It.SplineAnzahlen = {};
    It.SplineToleranzen = {};
    It.StartTangente = It.EndTangente = TPunkt3D{};
    It.HatStartTangente = It.HatEndTangente = false;
    It.E = NeueDxfEntity(entity_art::Bogen);
}

void BeginneSolid(DxfItem& It, const DxfKontext&)
{
    It.Ecken = {};
    It.EckeGegeben = {};
    It.E = NeueDxfEntity(entity_art::Linie);
}

void BeginneText(DxfItem& It, const DxfKontext&)
{
    It.E = NeueDxfEntity(entity_art::Text);
    It.E->DxfName = It.Name;
}

void BeginneMText(DxfItem& It, const DxfKontext&)
{
    It.MText = true;
    It.E = NeueDxfEntity(entity_art::Text);
    It.E->DxfName = "MTEXT";
    It.E->Ausrichtung = 7;
    It.E->BreitenFaktor = 0;
    It.E->EndZ = 1;
}

void BeginneBlock(DxfItem& It, const DxfKontext&)
{
    It.Block = std::make_unique<TIntDxfBlocks>();
    It.Block->Skalierung = TPunkt3D{1, 1, 1};
}

void BeginneEinfuegung(DxfItem& It, const DxfKontext&)
{
    It.Einfuegung = std::make_unique<TIntDxfBlocks>();
    It.Einfuegung->Skalierung = TPunkt3D{1, 1, 1};
}

// The entity kinds of ENTITIES and BLOCKS: name, item kind, start and group decoder.
struct DxfEntityArt {
    std::string_view Name;
    DxfItemArt Art;
    void (*Beginne)(DxfItem&, const DxfKontext&);
    DxfGruppenDekodierer Gruppe;
};

constexpr DxfEntityArt EntityArten[] = {
    {"LINE", DxfItemArt::Element, BeginneLinie, LinieGruppe},
    {"VERTEX", DxfItemArt::Vertex, BeginneVertex, VertexGruppe},
    {"ARC", DxfItemArt::Element, BeginneBogen, RundGruppe},
    {"CIRCLE", DxfItemArt::Element, BeginneKreis, RundGruppe},
    {"LWPOLYLINE", DxfItemArt::LWPolylinie, BeginneLWPolylinie, LWPolylinieGruppe},
    {"TEXT", DxfItemArt::Element, BeginneText, TextGruppe},
    {"INSERT", DxfItemArt::Einfuegung, BeginneEinfuegung, EinfuegungGruppe},
    {"POLYLINE", DxfItemArt::Polylinie, BeginnePolylinie, PolylinieGruppe},
    {"POINT", DxfItemArt::Element, BeginnePunkt, RundGruppe},
    {"MTEXT", DxfItemArt::Element, BeginneMText, TextGruppe},
    {"ATTRIB", DxfItemArt::Element, BeginneText, TextGruppe},
    {"ELLIPSE", DxfItemArt::Ellipse, BeginneEllipse, EllipseGruppe},
    {"SPLINE", DxfItemArt::Spline, BeginneSpline, SplineGruppe},
    {"SOLID", DxfItemArt::Solid, BeginneSolid, SolidGruppe},
    {"TRACE", DxfItemArt::Solid, BeginneSolid, SolidGruppe},
    {"LEADER", DxfItemArt::Leader, BeginneLeader, LeaderGruppe},
    {"BLOCK", DxfItemArt::Block, BeginneBlock, BlockGruppe},
    {"DIMENSION", DxfItemArt::Einfuegung, BeginneEinfuegung, EinfuegungGruppe},
};

const DxfEntityArt* FindeEntityArt(const std::string& Name)
{
    if (Name.empty())
        return nullptr;
    for (const DxfEntityArt& a : EntityArten)
        if (a.Name.size() == Name.size() && a.Name[0] == Name[0] && a.Name == Name)
            return &a;
    return nullptr;
}

} // namespace dxf_entities_detail

void BeginneDxfItem(DxfItem& It, std::int32_t Code, const std::string& N, const DxfKontext& K)
{
    using namespace dxf_entities_detail;
    // What every item uses; the fields of one kind are set anew when an item of that kind begins.
    It.Art = DxfItemArt::Nichts;
    It.Gruppe = nullptr;
    It.MText = false;
    It.E.reset();
    It.Extrusion = false;
    It.Ausrichtung = TTextAusrichtung{};
    It.Unsichtbar = false;
    It.FehlenderLayer.clear();
    if (It.Block)
        It.Block.reset();
    if (It.Einfuegung)
        It.Einfuegung.reset();
    if (It.LinienTyp)
        It.LinienTyp.reset();
    if (It.Style)
        It.Style.reset();
    if (It.Layer)
        It.Layer.reset();
    It.Name.assign(N);

    if (Code == 0 && N == "SECTION"sv) {
        It.Art = DxfItemArt::Abschnitt;
        It.Gruppe = AbschnittGruppe;
        It.AbschnittName.clear();
    } else if (Code == 0 && N == "TABLE"sv) {
        It.Art = DxfItemArt::Tabelle;
        It.Gruppe = AbschnittGruppe;
        It.AbschnittName.clear();
    } else if (Code == 9) {
        if (K.Abschnitt == "HEADER"sv &&
            (N == "$EXTMAX"sv || N == "$EXTMIN"sv || N == "$UCSORG"sv || N == "$ANGBASE"sv)) {
            It.Art = DxfItemArt::Kopf;
            It.Punkt = TPunkt3D{};
            It.PunktGegeben = false;
            It.KopfWert = 0;
            It.KopfFlag = 0;
            It.Gruppe = KopfGruppe;
        }
    } else if (K.Abschnitt == "ENTITIES"sv || K.Abschnitt == "BLOCKS"sv) {
        if (const DxfEntityArt* a = FindeEntityArt(N)) {
            It.Art = a->Art;
            It.Gruppe = a->Gruppe;
            a->Beginne(It, K);
        }
    } else if (K.Abschnitt == "TABLES"sv) {
        if (N == "LTYPE"sv) {
            It.Art = DxfItemArt::LinienTyp;
            It.Gruppe = LinienTypGruppe;
            It.LinienTyp = std::make_unique<TIntDxfLineType>();
        } else if (N == "STYLE"sv) {
            It.Art = DxfItemArt::Style;
            It.Gruppe = StyleGruppe;
            It.Style = std::make_unique<TIntDxfStyle>();
            It.Style->Schrift = K.StandardSchrift;
        } else if (N == "LAYER"sv) {
            It.Art = DxfItemArt::Layer;
            It.Gruppe = LayerGruppe;
            It.Layer = NeuerDxfLayer();
            It.Layer->Name.clear();
        }
    }
}

void SchliesseDxfItem(DxfItem& It, const DxfKontext& K)
{
    if (It.Art == DxfItemArt::Vertex && K.PolyGespiegelt) {
        It.E->P2.X = -It.E->P2.X;
        It.Bulge = -It.Bulge;
    }
    if (!It.Extrusion)
        return;
    // Extrusion direction (0, 0, -1): the entity is seen from below. Its own (object) coordinate
    // system then has X pointing the other way: what the file gives in object coordinates is
    // mirrored in X; world coordinates (LINE, POINT, ELLIPSE, MTEXT's point) stay as they are.
    TIntDxfEntity* e = It.E.get();
    switch (It.Art) {
    case DxfItemArt::Element:
        if (e->Art == entity_art::Kreis || e->Art == entity_art::Bogen) {
            e->P1.X = -e->P1.X;
            if (e->Art == entity_art::Bogen) {
                // Seen from below the arc runs the other way: mirror its angles as well, so that
                // it keeps covering the same points.
                const Extended start = e->P2.Y;
                e->P2.Y = NormiereWinkel(180 - e->P2.Z);
                e->P2.Z = NormiereWinkel(180 - start);
            }
        } else if (e->Art == entity_art::Text && !It.MText) {
            // Seen from below the text runs mirrored: its glyphs read backwards.
            e->P1.X = -e->P1.X;
            e->P2.X = -e->P2.X;
            e->Drehung = NormiereWinkel(180 - e->Drehung);
        } else if (e->Art == entity_art::Text && It.MText && e->Marke != MarkeMTextRichtung) {
            // An MTEXT's point and direction vector are world coordinates, but its angle is one
            // of the object coordinates: it runs mirrored too. Its layout is mirrored when it is
            // added (the lines of a mirrored MTEXT follow each other upwards).
            e->Drehung = NormiereWinkel(180 - e->Drehung);
        }
        break;
    case DxfItemArt::Ellipse: {
        // Centre and major axis are world coordinates; the minor axis lies on the other side
        // (normal x major axis), so the point of parameter t is the point of -t of the same
        // ellipse seen from above: the range from start to end becomes -end .. -start.
        constexpr Extended zweiPi = 2 * dxf_entities_detail::EntitiesPi;
        const Extended start = e->P2.Y;
        e->P2.Y = zweiPi - e->P2.Z;
        e->P2.Z = zweiPi - start;
        break;
    }
    case DxfItemArt::LWPolylinie:
        // Mirroring turns each bulge's arc round as well.
        for (auto& v : It.Vertices) {
            v.X = -v.X;
            v.W = -v.W;
        }
        break;
    case DxfItemArt::Solid:
        for (auto& p : It.Ecken)
            p.X = -p.X;
        break;
    case DxfItemArt::Einfuegung: {
        if (It.Name != "INSERT"sv)
            break; // a dimension's block stays where it is
        // The insertion point is an object coordinate and the whole content mirrors with it:
        // mirror(move(I) . turn(R) . scale(SX, SY)) = move(mirror I) . turn(-R) . scale(-SX, SY).
        auto& f = *It.Einfuegung;
        f.Basis.X = -f.Basis.X;
        f.Drehung = -f.Drehung;
        f.Skalierung.X = -f.Skalierung.X;
        break;
    }
    default:
        break;
    }
}

} // namespace veltocam::drawing

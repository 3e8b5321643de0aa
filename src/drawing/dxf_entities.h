#pragma once

// The middle step of the DXF reader: groups are collected into objects (everything from one
// group 0 or 9 to the next) and each object is decoded into an item: an element or an element
// template with its vertex lists, a table record, a block, an insertion or a header value. The
// model building (dxf_reader.cpp) then finishes the items into the drawing.

#include "drawing/dxf_groups.h"
#include "drawing/dxf_text.h"
#include "drawing/records.h"
#include "drawing/text_layout.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace veltocam::drawing {

class TDxf;

// The head of one object: the group 0 or 9 that starts it (everything up to the next such group
// belongs to it).
struct DxfObjekt {
    std::int32_t Code = 0;
    std::string Name;
    bool Ende = false; // the stream ended (no further object)
};

// Reads the objects group by group: the head, then each further group of the object in the group
// reader's fields (TIntDxfFile: Code, IntWert, RealWert, MmWert, Text), without storing them.
class DxfObjektLeser {
public:
    explicit DxfObjektLeser(TIntDxfFile& Datei) : Datei_(Datei) {}
    // The group 0 or 9 that starts the next object (groups before the first one are skipped);
    // false when the stream holds none.
    bool LeseKopf(DxfObjekt& Objekt);
    // The next group of the object in the group reader; false at the next head or at the end of
    // the stream (Objekt.Ende).
    bool NaechsteGruppe(DxfObjekt& Objekt);
    // Skips the rest of the object.
    void UeberspringeGruppen(DxfObjekt& Objekt);
    // The version of dxflib that wrote the file, from its 999 comment ("dxflib 2.0.2.0" gives
    // 0x02000200); 0 when no such comment was read.
    std::uint32_t DxflibVersion() const { return DxflibVersion_; }

private:
    void Kommentar(const std::string& Text);
    TIntDxfFile& Datei_;
    bool HatVorschau_ = false;
    std::uint32_t DxflibVersion_ = 0;
};

// dxflib up to this version (2.0.2.0) wrote an MTEXT's rotation in radians.
inline constexpr std::uint32_t DxflibMTextBogenmassBis = 0x02000200;

// A vertex of LWPOLYLINE or LEADER: X, Y and bulge (LWPOLYLINE) or Z (LEADER).
struct DxfVertex {
    Extended X = 0, Y = 0, W = 0;
};

enum class DxfItemArt {
    Nichts,
    Element,     // LINE, POINT, CIRCLE, ARC, TEXT, ATTRIB, MTEXT
    Vertex,      // VERTEX segment of a POLYLINE
    Polylinie,   // POLYLINE head
    LWPolylinie,
    Leader,
    Ellipse,
    Spline,
    Solid,       // SOLID, TRACE
    Block,
    Einfuegung,  // INSERT, DIMENSION
    LinienTyp,
    Style,
    Layer,
    Abschnitt,   // SECTION
    Tabelle,     // TABLE
    Kopf         // a header variable ($EXTMAX, $EXTMIN, $UCSORG, $ANGBASE)
};

// State of the reader that decoding needs.
struct DxfKontext {
    std::string Abschnitt;   // current section name
    std::string Tabelle;     // current table name
    bool BlockOffen = false; // a block is being built (inside BLOCKS)
    std::int16_t BlockFarbe = -1;
    TPunkt3D Ucs;
    TPunkt3D LetzterPunkt;
    std::int16_t PolyFarbe = -1;
    std::uint8_t PolyLinienTyp = 0;
    Extended PolyBreite = 0;
    std::string StandardSchrift; // upper case, for new style records
    bool PolyGespiegelt = false; // the open 2D POLYLINE is seen from below (its vertices mirror)
    bool MTextImBogenmass = false; // the file's writer stored MTEXT rotations in radians
};

struct DxfDekodierKontext;
struct DxfItem;
// The decoder of one group of an item of a kind.
using DxfGruppenDekodierer = void (*)(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D);

// What one object decodes to. The reader keeps one item and starts it anew for every object.
struct DxfItem {
    DxfItemArt Art = DxfItemArt::Nichts;
    DxfGruppenDekodierer Gruppe = nullptr; // null: the object's groups are ignored
    bool MText = false;
    std::string Name; // the entity, table or header name that started the item
    std::unique_ptr<TIntDxfEntity> E;
    std::vector<DxfVertex> Vertices;
    bool Geschlossen = false;
    Extended Bulge = 0;        // VERTEX
    bool Verworfen = false;    // VERTEX dropped by its flags
    std::int16_t PolyFarbe = -1;
    std::uint8_t PolyLinienTyp = 0;
    Extended PolyBreite = 0;
    bool Pfeil = true;         // LEADER
    std::int32_t Haken = 0;
    Extended AnmerkungsBreite = 0;
    Extended AchseX = 0, AchseY = 0, Verhaeltnis = 0; // ELLIPSE
    // SPLINE
    std::vector<TPunkt3D> Kontrollpunkte;
    std::vector<Extended> Knoten;
    std::vector<Extended> Gewichte;
    std::vector<TPunkt3D> Fitpunkte;
    std::int32_t Grad = 1;
    std::int32_t SplineFlags = 0;
    std::array<std::int32_t, 3> SplineAnzahlen{};
    std::array<Extended, 3> SplineToleranzen{};
    // SOLID, TRACE: corners 1..4 and how many were given
    std::array<TPunkt3D, 4> Ecken{};
    std::array<bool, 4> EckeGegeben{};
    std::unique_ptr<TIntDxfBlocks> Block;
    std::unique_ptr<TIntDxfBlocks> Einfuegung;
    std::unique_ptr<TIntDxfLineType> LinienTyp;
    std::unique_ptr<TIntDxfStyle> Style;
    std::unique_ptr<TIntDxfLayer> Layer;
    std::string AbschnittName; // group 2 of SECTION / TABLE
    TPunkt3D Punkt;            // header point
    bool PunktGegeben = false;
    Extended KopfWert = 0;
    std::int16_t KopfFlag = 0;
    bool Extrusion = false; // group 230 of -1: seen from below
    bool Polylinie3D = false; // POLYLINE flag 8: vertices in world coordinates
    std::string FehlenderLayer; // group 8 names a layer the table lacks (added on first use)
    // SPLINE start and end tangents (groups 12 and 13)
    TPunkt3D StartTangente, EndTangente;
    bool HatStartTangente = false, HatEndTangente = false;
    // TEXT and ATTRIB: horizontal (72) and vertical justification (73 of TEXT, 74 of ATTRIB),
    // the second alignment point (11, 21, 31) and an invisible attribute (70 bit 1).
    TTextAusrichtung Ausrichtung;
    bool Unsichtbar = false;
};

// A symbol name as the last group named it, decoded and looked up (most entities of a drawing
// name the layer of the one before).
struct DxfNamensCache {
    std::string Roh;       // the group's text
    std::string Name;      // decoded
    std::int32_t Index = -1;
    std::size_t Tabelle = static_cast<std::size_t>(-1); // entries of the table at the lookup
    bool Utf8 = false;
    bool Gueltig = false;
};

// What decoding the groups needs besides the item: the reader state, the drawing's tables and
// the text decoder of the read.
struct DxfDekodierKontext {
    const DxfKontext& K;
    const TDxf& Z;
    DxfTextDekodierer& Dek;
    DxfNamensCache Layer, LinienTyp, Style;
};

// Starts the item of an object head (by the current section and the name): sets its kind, its
// group decoder and its template; everything of the item before is reset.
void BeginneDxfItem(DxfItem& It, std::int32_t Code, const std::string& Name, const DxfKontext& K);
// One further group of the item.
inline void DekodiereDxfGruppe(DxfItem& It, const TIntDxfFile& G, DxfDekodierKontext& D)
{
    if (It.Gruppe)
        It.Gruppe(It, G, D);
}
// After the item's last group: what needs all of its groups (the view from below of an entity
// with extrusion direction 0, 0, -1). Nothing for entities that need no transform.
void SchliesseDxfItem(DxfItem& It, const DxfKontext& K);

} // namespace veltocam::drawing

#pragma once

// The plain records that the whole program passes around: a 3D point, the drawing element
// (drawing geometry and tool-path element alike), the tables of a drawing, the machining level
// and the selection of the contour window, and the text-engraving item.
//
// Ownership: a list that owns its records holds std::unique_ptr. A list that may be absent as
// well as empty (a copied selection has no element lists until its user creates them) is held
// as a nullable std::unique_ptr to the list; every reader accepts absent and empty alike.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltocam::drawing {

// Lengths (millimetres) and angles (degrees) of the drawing and tool-path records.
using Extended = long double;

struct TPunkt3D {
    Extended X = 0;
    Extended Y = 0;
    Extended Z = 0;
};

TPunkt3D Punkt3D(Extended X, Extended Y, Extended Z) noexcept;

// Element kinds (TIntDxfEntity::Art).
namespace entity_art {
inline constexpr std::uint8_t Linie = 0;
inline constexpr std::uint8_t Kreis = 1;
inline constexpr std::uint8_t Bogen = 2;
inline constexpr std::uint8_t Punkt = 3;
inline constexpr std::uint8_t Text = 4;
} // namespace entity_art

// Traversal direction (TIntDxfEntity::Richtung).
namespace richtung {
inline constexpr std::uint8_t Keine = 0;        // point
inline constexpr std::uint8_t Rueckwaerts = 1;  // line traversed from P2 to P1
inline constexpr std::uint8_t Uhrzeiger = 2;    // arc traversed clockwise
inline constexpr std::uint8_t Vorwaerts = 3;    // line or text traversed from P1 to P2
inline constexpr std::uint8_t Gegenuhrzeiger = 4; // arc traversed counter-clockwise
} // namespace richtung

// Command type of a selection and side of an offset (TSelectListData::Befehlstyp).
using KonturType = std::uint8_t;
namespace kontur_type {
inline constexpr KonturType G40 = 0;   // tool centre on the contour
inline constexpr KonturType G41 = 1;   // tool left of the contour
inline constexpr KonturType G42 = 2;   // tool right of the contour
inline constexpr KonturType Bohren = 3; // every element is a drilling position
} // namespace kontur_type

// Type of a tool-path element (TIntDxfEntity::Typ). Groups of three carry the compensation in
// the order G40, G41, G42.
using CNCEntityType = std::uint8_t;
namespace cnc_entity_type {
inline constexpr CNCEntityType Zeichnung = 0;   // plain drawing element
inline constexpr CNCEntityType LinieG40 = 1;    // 1..3 line (G1)
inline constexpr CNCEntityType LinieG41 = 2;
inline constexpr CNCEntityType LinieG42 = 3;
inline constexpr CNCEntityType BogenG2G40 = 4;  // 4..6 clockwise arc (G2)
inline constexpr CNCEntityType BogenG2G41 = 5;
inline constexpr CNCEntityType BogenG2G42 = 6;
inline constexpr CNCEntityType BogenG3G40 = 7;  // 7..9 counter-clockwise arc (G3)
inline constexpr CNCEntityType BogenG3G41 = 8;
inline constexpr CNCEntityType BogenG3G42 = 9;
inline constexpr CNCEntityType Bohrung = 10;    // drilling position
inline constexpr CNCEntityType EilgangG40 = 11; // 11..13 rapid traverse of the NC interpreter
inline constexpr CNCEntityType EilgangG41 = 12;
inline constexpr CNCEntityType EilgangG42 = 13;
inline constexpr CNCEntityType EilgangM1 = 14;  // rapid traverse of a block with "M1"
} // namespace cnc_entity_type

// Lead-in method of a selection per tool (TSelectListData::Anfahren).
using Einschwenkverfahren = std::uint8_t;
// Plunge method of a selection (TSelectListData::Eintauchen).
using Eintauchverfahren = std::uint8_t;

// Bits of TIntDxfEntity::Flags.
namespace entity_flags {
inline constexpr std::uint8_t Eckbogen = 1;  // corner arc inserted by the offset contour
inline constexpr std::uint8_t Einstieg = 2;  // lead-in element of a CNC entry list
inline constexpr std::uint8_t Ausstieg = 4;  // lead-out element of a CNC entry list
} // namespace entity_flags

// Special values of TIntDxfEntity::Marke and ::Kennung.
inline constexpr std::int32_t MarkeMarkerFarbe1 = -99998765;
inline constexpr std::int32_t MarkeMarkerFarbe2 = -99998766;
inline constexpr std::int32_t MarkeMTextRichtung = -99;
inline constexpr std::int32_t KennungBlockPlatzhalter = -9987;
inline constexpr std::int32_t KennungFesteBildschirmGroesse = -99998775;

// One element. For circles and arcs P1 is the centre and P2 holds radius (X), start angle (Y)
// and end angle (Z) in degrees; the arc covers the angles counter-clockwise from start to end.
struct TIntDxfEntity {
    Extended EndZ = 0;
    Extended Z2 = 0;
    Extended Z3 = 0;
    Extended LinienBreite = 0;
    Extended WerkzeugBreite = 0;
    CNCEntityType Typ = 0;
    std::uint8_t Richtung = richtung::Vorwaerts;
    std::uint8_t EinstiegTyp = 0;
    std::uint8_t Flags = 0;
    std::uint8_t Zyklus = 0;
    std::uint8_t Merkmal = 0;
    TIntDxfEntity* Verweis = nullptr; // refers only; never owned
    std::int32_t Marke = 0;
    std::int16_t Layer = 0;
    std::int16_t Farbe = -1;
    std::int32_t AnzeigeFarbe = -1;
    std::int32_t Kennung = 0;
    std::uint8_t LinienTyp = 0;
    Extended TextHoehe = 0;
    Extended BreitenFaktor = 0;
    Extended Drehung = 0;
    Extended Wert4 = 0;
    std::int32_t StyleIndex = 0;
    std::int32_t Ausrichtung = 0;
    std::int32_t Ordnung = 0;
    std::string Text;
    std::string Text2;
    std::string DxfName;
    std::string Text4;
    std::uint8_t Art = entity_art::Linie;
    TPunkt3D P1;
    TPunkt3D P2;

    // Elements live in fixed-size slots of a pool (drawing/element_pool.h), which keeps large
    // drawings fast to read; new/delete and std::unique_ptr work as usual.
    static void* operator new(std::size_t Groesse);
    static void operator delete(void* Zeiger) noexcept;
    static void operator delete(void* Zeiger, std::size_t Groesse) noexcept;
};

// Asks the processor for the parts of an element that passes over whole drawings read (type,
// colour, kind, points) while it still works on the elements before it. A drawing of 100,000
// elements is far larger than the caches, and such a pass otherwise waits for every element.
inline void ElementVorausLaden(const TIntDxfEntity* E) noexcept
{
#if defined(__GNUC__)
    if (!E)
        return;
    __builtin_prefetch(&E->Typ);
    __builtin_prefetch(&E->AnzeigeFarbe);
    __builtin_prefetch(&E->Art);
    __builtin_prefetch(&E->P1);
    __builtin_prefetch(&E->P2);
    __builtin_prefetch(&E->P2.Z);
#else
    (void)E;
#endif
}
// How many elements ahead a pass asks for them.
inline constexpr std::size_t VorausLadenAbstand = 8;

// An ordered element list that owns its elements.
using TEntityListe = std::vector<std::unique_ptr<TIntDxfEntity>>;
// A nullable owning element list: absent (nullptr) and empty stay distinguishable.
using TEntityListePtr = std::unique_ptr<TEntityListe>;
// The tool-path list of one selection for one tool (lead-in, contour, lead-out).
using EntryListCNC = TEntityListe;

struct TIntDxfLayer {
    std::string Name;
    std::int16_t Farbe = 0;     // negative: the layer is switched off in the file
    std::int16_t LinienTyp = 0;
    std::int16_t Status = 0;    // 0 shown, 1 hidden, 2 hidden but drawn in grey
};

struct TIntDxfLineType {
    std::string Name;
    std::uint8_t Muster = 0; // stipple pattern 0..4, 0 continuous
};

struct TIntDxfBlocks {
    std::string Name;
    std::int16_t Farbe = -1;
    TPunkt3D Basis;
    TPunkt3D Skalierung;
    Extended Drehung = 0;
    TEntityListePtr Elemente; // absent until the block gets its first element
};

// A style flag of this program (beyond the file's group 70 bits): the file names a shape font
// (".SHX"), which is drawn with the single-line font when no font of that name is installed.
inline constexpr std::int32_t StyleFlagFormSchrift = 0x10000;

struct TIntDxfStyle {
    std::string Name;
    std::string Schrift; // font name, upper case, without extension
    std::int32_t Flags = 0;
    std::int32_t Generierung = 0;
    Extended Hoehe = 0;
    Extended BreitenFaktor = 1;
};

// One text-engraving item. Werte[0] is value 1 ... Werte[8] value 9 (values 1 and 2: pen start
// X and Y; values 6 and 7: the heights).
struct TBeschriftungData {
    std::string Text;
    std::string Parameter;
    std::array<Extended, 9> Werte{};
    std::int32_t Farbe = 0;
    TEntityListe Striche;
};

// Tool slots of a level and of a selection.
namespace werkzeug_index {
inline constexpr int Schruppen = 0;
inline constexpr int Schlichten = 1;
inline constexpr int Entgraten = 2;
} // namespace werkzeug_index

// One selection of a machining level.
struct TSelectListData {
    KonturType Befehlstyp = kontur_type::G40;
    std::uint8_t Befehlstyp2 = kontur_type::G40;
    std::uint8_t TascheBerechnet = 0;
    std::int32_t Knopf = 1;
    std::int32_t Art = 1;
    TEntityListePtr EntryListe;
    TEntityListePtr TaschenListe;
    std::array<TEntityListePtr, 3> WerkzeugBahnen;
    std::array<std::unique_ptr<EntryListCNC>, 3> CNCListe;
    double Schnittbreite = 50;
    double Rueckzug = 1;
    double Helix = 0;
    std::array<double, 3> Aufmass{};
    double Verweilzeit = 0;
    std::array<std::string, 3> Texte; // description, commands before, commands after
    Eintauchverfahren Eintauchen = 0;
    std::array<Einschwenkverfahren, 3> Anfahren{};
    std::uint8_t Zyklus = 0;
    std::uint8_t Option7 = 0;
    std::uint8_t Markiert = 0; // made just now by the duplication dialog
    std::uint8_t Geschlossen = 0;
    std::uint8_t HelixEinmal = 0;
    std::uint8_t AlsG40 = 0;
    std::int32_t Laufnummer = 0;
    std::int32_t NestingZeile = -1; // 1-based row of the nesting dialog a copy was made from
    std::uint8_t NestingMarke = 0;  // transient mark of the nesting order
};

using TSelektionsListe = std::vector<std::unique_ptr<TSelectListData>>;

// One machining level.
struct TEbeneData {
    double StartZ = 0;
    double EndZ = 0;
    std::array<double, 3> ZustellTiefe{};
    std::string Beschreibung;
    std::array<std::string, 3> Werkzeug;
    std::array<std::int32_t, 2> Zustellungen{};
    std::array<std::uint8_t, 3> WerkzeugAktiv{};
    std::uint8_t BeschreibungInCNC = 1;
    std::uint8_t DauerhaftEinblenden = 0;
    std::array<double, 3> WerkzeugRadius{};
    double Durchmesser = 0;
    TSelektionsListe Selektionen;
    std::int32_t AktSelektion = -1;
};

using TEbenenListe = std::vector<std::unique_ptr<TEbeneData>>;

// A new element of kind Art (0 line, 1 circle, 2 arc, 3 point, 4 text) with its defaults.
std::unique_ptr<TIntDxfEntity> NeueDxfEntity(std::uint8_t Art);
// A copy of an element (its Verweis still refers to the same element).
std::unique_ptr<TIntDxfEntity> KopiereDxfEntity(const TIntDxfEntity& E);
// A deep copy of a whole list; nullptr for an absent list.
TEntityListePtr KopiereEntityListe(const TEntityListe* Liste);
std::unique_ptr<TIntDxfLayer> NeuerDxfLayer();
// With a template: a copy of its numbers and strings with an empty selection list and
// DauerhaftEinblenden 0 (AktSelektion kept). Without: the defaults of a new level.
std::unique_ptr<TEbeneData> NeueEbeneData(const TEbeneData* Vorlage = nullptr);
// With a template: a copy of its numbers and strings with all eight lists absent and
// Geschlossen 0. Without: the defaults with an empty EntryListe and the other lists absent.
std::unique_ptr<TSelectListData> NeueSelectListData(const TSelectListData* Vorlage = nullptr);

void TauschePunkte(Extended& X1, Extended& Y1, Extended& X2, Extended& Y2) noexcept;
bool InToleranz(Extended A, Extended B, Extended Toleranz) noexcept;

// The default text font: the first of "Arial", "Txt", "Monotxt", "Courier New" and
// "Tamo-SingleLineSmall" found (without regard to case) in the installed font names, spelt as
// the list spells it; "Arial" when none is installed.
std::string StandardSchriftart(const std::vector<std::string>& InstallierteSchriften);

} // namespace veltocam::drawing

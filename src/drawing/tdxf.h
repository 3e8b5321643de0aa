#pragma once

// The drawing object: the drawing's element lists and tables, the references to the contour
// window's machining levels and engraving items, every display option, colour, view angle and
// extent the renderer needs. A widget hosts it; its events are plain callbacks.

#include "drawing/font_table.h"
#include "drawing/box_tree.h"
#include "drawing/endpoint_index.h"
#include "drawing/records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <istream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace veltocam::drawing {

// Colour value $00BBGGRR.
using TColor = std::int32_t;

// Millimetres per screen pixel of the whole program: 25.4 / the screen's pixels per inch, set once
// at start-up (0.26458 for 96 pixels per inch).
Extended MmProPixel() noexcept;
void SetzeMmProPixel(Extended Wert) noexcept;

// The contour window's engraving list: strings with a TBeschriftungData object each (not owned).
struct TBeschriftungsEintrag {
    std::string Text;
    TBeschriftungData* Objekt = nullptr;
};
using TBeschriftungsListe = std::vector<TBeschriftungsEintrag>;

// The general error kind of the drawing object (refusals, Assign from another class).
class TDxfFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// View frame: left, right, top, bottom, height, width, depth, diagonal.
struct TAnsichtsRahmen {
    Extended Links = 0, Rechts = 0, Oben = 0, Unten = 0, Hoehe = 0, Breite = 0, Tiefe = 0, Diagonale = 0;
};

struct TAuswahlrahmen {
    Extended X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::uint8_t An = 0;
};

struct TOrtho {
    Extended Links = 0, Rechts = 0, Unten = 0, Oben = 0, Breite = 0, Hoehe = 0, Nah = 0, Fern = 0;
};

struct TRGB {
    std::uint8_t R = 0, G = 0, B = 0;
};

using TPalette = std::array<TColor, 256>;
// The fixed palettes of the white and the black background.
const TPalette& PaletteWeiss();
const TPalette& PaletteSchwarz();

class TDxf {
public:
    TDxf();
    virtual ~TDxf();
    TDxf(const TDxf&) = delete;
    TDxf& operator=(const TDxf&) = delete;

    // ---- life cycle (drawing object) ----
    // Deep copy from another drawing object; a pointer to any other picture class raises
    // "TDxf.Assign geht nur mit einen anderen TDxf's".
    void Assign(const TDxf& Quelle);
    void Clear();
    void Setze3D(bool An) { Tiefe3D = An ? 1 : 0; }

    // ---- picture-class slots ----
    bool GetEmpty() const { return Leer != 0; }
    std::int32_t GetHeight() const { return PixelHoehe; }
    std::int32_t GetWidth() const { return PixelBreite; }
    void SetWidth(std::int32_t Breite);
    void SetHeight(std::int32_t Hoehe);
    [[noreturn]] void SaveToStream(std::ostream& Ziel) const;
    [[noreturn]] void SaveToClipboardFormat() const;
    [[noreturn]] void LoadFromClipboardFormat();

    // ---- reading and writing ----
    // Reads an ASCII DXF drawing (see dxf_reader.h). Raises DxfLeseFehler
    // "Fehlerhafte DXF Datei" or any other error it meets.
    void LoadFromStream(std::istream& Quelle);
    // Decodes a DXF text value with the drawing's UTF-8 state (see DxfTextDekodierer); the state
    // is that of the last read and is decided anew by every read.
    std::string DekodiereText(const std::string& Text);
    // Writes the reduced DXF file through a temporary file and a rename (see dxf_writer.h).
    void SpeichernAlsDxf(const std::string& DateiName, bool MitSelektionen, bool MitBeschriftungen) const;

    // ---- tables and lookups ----
    // Names are compared without regard to case (as DXF symbol names are), blanks count; the
    // last entry of a name wins; a miss gives 0 (-1 for blocks).
    // The lookups keep a hash index of each table that follows appends by itself; code that
    // renames table entries in place calls TabellenGeaendert afterwards.
    void TabellenGeaendert();
    std::int32_t LayerIndex(const std::string& Name) const;
    // As LayerIndex, but -1 for a name the layer table lacks.
    std::int32_t GefundenerLayerIndex(const std::string& Name) const;
    std::int32_t LinienTypIndex(const std::string& Name) const;
    std::int32_t StyleIndex(const std::string& Name) const;
    std::int32_t BlockIndex(const std::string& Name) const;
    std::int16_t GetLayerStatus(std::int32_t Index) const;
    void SetLayerStatus(std::int32_t Index, std::int16_t Status);
    std::int16_t GetMaxLayerStatus() const;
    Extended StyleBreitenFaktor(std::int32_t Index) const;
    std::int32_t StyleIndexNachSchrift(const std::string& Schrift, bool Wiederverwenden);
    std::int32_t FreierExStyle();
    Extended TextBreite(TIntDxfEntity& E);

    // ---- font table ----
    std::int32_t SchriftIndex(std::int32_t StyleIndexWert, bool MitListen);
    void ErstelleSchrift(std::int32_t Index);
    void GebeSchriftenFrei();

    // ---- text finishing ----
    void MTextZerlegen(TEntityListe& Liste, std::size_t Index, Extended ReferenzBreite, bool Gespiegelt = false);

    // ---- view scale, zoom, colour schemes ----
    void SetZoom(Extended Wert);
    Extended GetZoom() const { return Zoom; }
    void AktualisiereGroesse();
    void ZoomAufFenster(std::int32_t Breite, std::int32_t Hoehe);
    TColor PaletteFarbe(std::int16_t Index) const;
    void SetzeFarbschema(bool Weiss);
    bool KreisImFenster(Extended X, Extended Y, Extended R) const;
    bool RechteckImFenster(Extended X1, Extended Y1, Extended X2, Extended Y2) const;
    Extended PixelZuMm(Extended P) const;
    Extended MmZuPixel(Extended L) const;
    void BerechneAnsichtsRahmen(bool MitGroesse);
    void VerschiebePunktGedreht(Extended& X, Extended& Y, Extended DX, Extended DY) const;

    // ---- extents and transforms of the whole drawing ----
    void BerechneGrenzen(std::int32_t RandWert, bool MitHilfselementen, bool MitWerkzeugbreite);
    void DreheZeichnung(bool Negativ, Extended Winkel);
    void DehneZeichnung(Extended ProzentX, Extended ProzentY, Extended ProzentZ);
    void SpiegeleZeichnung(const TPunkt3D& Punkt, bool InX);

    // ---- end points of the elements (chain following) ----
    // Every change of the element list Elemente (elements added, removed, moved, turned or
    // replaced) calls ElementeGeaendert; the index is built anew at its next use.
    void ElementeGeaendert() { ++ElementStand_; }
    std::uint64_t ElementStand() const { return ElementStand_; }
    // The end-point index of Elemente, built when missing or stale. With InhaltPruefen the
    // elements' coordinates are compared with those the index was built from as well, so that a
    // change nobody announced is found too (costs one pass over the list without any trigonometry).
    const TEndpunktIndex& Endpunkte(bool InhaltPruefen) const;
    // The tree of the boxes of Elemente (crossing search), built and checked as the end-point
    // index is.
    const TBoxBaum& Boxen(bool InhaltPruefen) const;

    // ---- fields ----
    std::uint8_t Zeichnet = 0;
    std::uint8_t Utf8 = 0;
    std::uint8_t ErsteZeile = 1;
    std::uint8_t PufferLoeschen = 0;
    std::uint8_t FadenkreuzOriginal = 0;
    std::uint8_t FadenkreuzNullpunkt = 0;
    std::uint8_t Achsen = 0;
    std::uint8_t InPrimitiv = 0;
    std::uint8_t Werkstueck = 0;
    std::uint8_t Fadenkreuz = 1;
    std::uint8_t Bohrbild = 0;
    std::uint8_t KreiseFuellen = 0;
    Extended MaxBohrRadius = 0;
    TColor FarbeSelektion = 0;
    TColor FarbeSelektionStart = 0;
    TColor FarbeAktSelektion = 0;
    TColor FarbeAktSelektionStart = 0;
    std::uint8_t WeisserHintergrund = 1;
    std::uint8_t AblaufVerbindungen = 0;
    std::uint8_t Hilfselemente = 1;
    std::uint8_t AblaufPfeile = 0;
    std::uint8_t PfeileMarkiert = 0;
    std::uint8_t PfeileKettenstart = 0;
    std::uint8_t WerkzeugbahnZeigen = 1;
    std::uint8_t BahnlinieZeigen = 1;
    std::uint8_t TaschenbahnZeigen = 1;
    TColor FarbeBahn = 0;
    TColor FarbeAktBahn = 0;
    std::uint8_t BahnKontrastfarbe = 0;
    std::uint8_t FestePfeilgroesse = 0;
    TEbeneData* AktEbene = nullptr; // refers only
    std::uint8_t AlleEbenen = 0;
    TColor FarbePfeil = 0;
    TColor FarbeAktPfeil = 0;
    TColor FarbeVerbindung = 0;
    TColor FarbeTasche = 0;
    TColor FarbeBahnSchruppen = 0;
    TColor FarbeBahnSchlichten = 0;
    TColor FarbeBahnEntgraten = 0;
    Extended Pfeilgroesse = 2.5L;
    Extended AktPfeilgroesse = 0;
    TColor FarbeLinien = 0;
    TColor FarbeBoegen = 0;
    TColor FarbeKreise = 0;
    std::uint8_t FarbigNachArt = 0;
    std::uint8_t FarbeNachLayer = 0;
    std::uint8_t NurKontrastfarbe = 0;
    std::uint8_t LinienGlaetten = 1;
    TPunkt3D StiftPosition;
    std::uint8_t XAchseNegativ = 0;
    std::uint8_t YAchseNegativ = 0;
    std::uint8_t ZAchseNegativ = 0;
    std::uint8_t Tiefe3D = 0;
    Extended ZVersatz = 0;
    Extended Plattenstaerke = 0;
    Extended ZOben = 0;
    Extended ZStart = 0;
    Extended ZEnde = 0;
    std::uint8_t GefuellterKreis = 0;
    std::function<void(TDxf&)> OnNachZeichnen;
    std::function<void(TDxf&)> OnAenderung;
    // (Sender, replacement font, the missing-font lines)
    std::function<void(TDxf&, const std::string&, const std::string&)> OnSchriftFehlt;
    TColor AktFarbe = 0;
    TColor AktFarbeZwilling = 0;
    std::int32_t LetzteFarbe = -1;
    TRGB FarbeRGB;
    TRGB ZwillingRGB;
    TColor FarbeWerkstueckOben = 0;
    TColor FarbeWerkstueckSeiten = 0;
    std::uint8_t HauptfarbeAktiv = 0;
    std::uint8_t ZwillingAktiv = 0;
    std::uint8_t KontextAktiv = 0;
    std::string GLFehlerText;
    std::string FehlendeSchriften;
    // Notes of the last DXF read for the drawing's load report, one line each: insertions of
    // blocks the file lacks, ellipses and insertions that collapse to a point.
    std::vector<std::string> LadeHinweise;
    Extended Zoom = 100;
    Extended ZoomKehrwert = 1;
    std::int32_t AnimationsIndex = 0;
    std::uint8_t AktLinienmuster = 5;
    std::int32_t Masseinheit = 0;
    TPalette Palette{};
    std::int32_t PixelHoehe = 0;
    Extended PixelProMm = 0;
    std::int32_t PixelBreite = 0;
    std::int32_t AnimationVerzoegerung = 0;
    std::int16_t AngBaseFlag = 0;
    std::int32_t ZeichenSchritt = 0;
    Extended AngBase = 0;
    TEntityListe Elemente;       // list 1
    TEntityListe Zusatzliste;    // list 2
    TEntityListe Markenliste;    // list 3
    TEntityListe Hervorhebung;   // list 4
    TEntityListe Markierungen;   // list 5
    std::vector<std::unique_ptr<TIntDxfLineType>> LinienTypen;
    std::vector<std::unique_ptr<TIntDxfLayer>> Layer;
    std::vector<std::unique_ptr<TIntDxfBlocks>> Bloecke;
    std::vector<std::unique_ptr<TIntDxfStyle>> Styles;
    TEbenenListe* Ebenen = nullptr;               // refers only
    TEntityListe Zusatzelemente;                  // list 6
    TBeschriftungsListe* Beschriftungen = nullptr; // refers only
    Extended HelixProzent = 0;
    TPunkt3D GrenzeMax;
    TPunkt3D GrenzeMin;
    TPunkt3D GrenzeMaxOriginal;
    TPunkt3D GrenzeMinOriginal;
    TPunkt3D ExtMax;
    TPunkt3D ExtMin;
    TPunkt3D Nullpunkt;
    Extended SichererZOffset = 0;
    Extended ZOffsetG0 = 0;
    std::int32_t Rand = 0;
    TAnsichtsRahmen AnsichtsRahmen;
    TAnsichtsRahmen AnsichtsRahmenOriginal;
    std::uint8_t Leer = 1;
    std::int32_t AnzahlEllipsen = 0;
    std::int32_t AnzahlPolylinien = 0;
    std::int32_t AnzahlLWPolylinien = 0;
    std::int32_t AnzahlSplines = 0;
    std::uint8_t Anhaengen = 0;
    std::int32_t AnzahlVorLaden = 0;
    std::uint8_t Nur2D = 1;
    Extended WinkelX = 0;
    Extended WinkelY = 0;
    Extended WinkelZ = 0;
    Extended AnsichtMitteX = 0;
    Extended AnsichtMitteY = 0;
    TAuswahlrahmen Auswahlrahmen;
    std::int32_t Zeichenzeit = 0;
    std::array<TPunkt3D, 4> Fensterecken{}; // top-left, bottom-left, top-right, bottom-right
    std::vector<TTextFont> Schriften;
    std::uint8_t KontextLoesen = 0;
    TOrtho Ortho;

    // The most elements that block insertions may create in one read; a
    // file whose blocks insert each other beyond it ends the read with an error.
    std::size_t MaxBlockElemente = 1000000;

    // The source of installed font families and font files; the system's fontconfig by default.
    // Tests and previews may put another one in.
    TSchriftQuelle* SchriftQuelle = nullptr;

    // The font source in use (SchriftQuelle or the system's).
    TSchriftQuelle& Quelle();

    // A hash index of one table's names (the last entry of a name wins). It follows appends
    // by itself, is rebuilt when the count, the first or the last entry changed, and is
    // forgotten by Clear; an entry replaced or renamed in the middle needs TabellenGeaendert.
    struct TNamensIndex {
        std::unordered_map<std::string, std::int32_t> Namen; // by the upper-case name
        std::string Schluessel; // the key of the last lookup (its capacity is kept)
        std::size_t Anzahl = 0;
        const void* Erster = nullptr;
        const void* Letzter = nullptr;
    };

private:
    std::uint64_t ElementStand_ = 0;
    mutable TEndpunktIndex Endpunkte_;
    mutable TBoxBaum Boxen_;
    template <class T>
    static std::int32_t SucheIndex(const std::vector<std::unique_ptr<T>>& Liste, TNamensIndex& Index,
                                   const std::string& Name, std::int32_t Fehlt);
    mutable TNamensIndex LayerNamen_;
    mutable TNamensIndex LinienTypNamen_;
    mutable TNamensIndex StyleNamen_;
    mutable TNamensIndex BlockNamen_;
};

// Frees the element records of one block and its list; nothing for a null block.
void GebeBlockElementeFrei(TIntDxfBlocks* Block);

} // namespace veltocam::drawing

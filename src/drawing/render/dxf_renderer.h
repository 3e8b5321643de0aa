#pragma once

// The OpenGL renderer of a drawing object: the primitives (colour and its twin, stipples, lines,
// points, arcs, bands, texts, arrows, circles), the font display lists, the scene of one frame
// (workpiece, crosshairs, elements, tool bands, tool paths, engraving, overlays, axes, rubber
// band) and the view set-up. Every OpenGL call goes through a TGLAufrufe, so a recorder can
// stand in for the context.

#include "drawing/render/elements_picture.h"
#include "drawing/render/gl_calls.h"
#include "drawing/render/gl_stipple.h"
#include "drawing/tdxf.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace veltocam::drawing::render {

using drawing::Extended;
using drawing::TColor;
using drawing::TDxf;
using drawing::TIntDxfEntity;

// The colour moved by Schritte luminance steps on the 0..240 hue-luminance-saturation scale
// (hue and saturation kept, luminance clamped to the scale).
TColor FarbeHelligkeit(TColor Farbe, int Schritte);

// Stipple pattern of a pattern number (0 solid .. 4, 6 rubber band); 0 for unknown numbers.
std::uint16_t LinienMusterBits(int Nummer);

// Segments of an arc (or a band of outer radius Radius) on screen: the segment angle follows the
// zoomed circumference (about 1.2 units per segment) between MinWinkel and 60 degrees.
Extended BogenSegmentWinkel(Extended Radius, Extended ZoomKehrwert, Extended MinWinkel);
int BogenSegmentAnzahl(Extended Oeffnung, Extended SegmentWinkel);

// The element kinds' side byte for the primitives: 1 and 2 for the compensated CNC types, 3 for a
// drilling position, 0 otherwise.
std::uint8_t SeiteAusTyp(const TIntDxfEntity& E);
bool BeginntMitEinfahrt(const drawing::TEntityListe* Liste);
bool EndetMitAusfahrt(const drawing::TEntityListe* Liste);

class TDxfRenderer {
public:
    explicit TDxfRenderer(TDxf& Zeichnung);
    ~TDxfRenderer();
    TDxfRenderer(const TDxfRenderer&) = delete;
    TDxfRenderer& operator=(const TDxfRenderer&) = delete;

    TDxf& Z;
    // The calls go here; the direct OpenGL calls unless a recorder is put in. Patterned lines go
    // to either as the pieces of their "on" runs (when it draws into a context).
    void SetzeGL(TGLAufrufe* Aufrufe) { Muster_.SetzeZiel(Aufrufe ? *Aufrufe : Direkt_); }
    TGLAufrufe* GL;

    // ---- colour, pattern, width ----
    void SetzeFarbe(TColor Farbe);
    void Hauptfarbe();
    void Zwillingsfarbe();
    void SetzeLoeschfarbe(TColor Farbe);
    void SetzeLinienbreite(Extended Breite);
    void SetzeLinienMuster(int Nummer);
    void SetzeRahmenMuster();

    // ---- pen and elements ----
    void SetzeStift(Extended X, Extended Y, Extended ZWert);
    void LinieZu(bool Mit3D, Extended X, Extended Y, Extended ZWert);
    void ZeichneLinie(std::uint8_t Richtung, bool Mit3D, Extended ZOben, Extended ZStart, Extended ZEnde,
                      Extended X1, Extended Y1, Extended X2, Extended Y2);
    void ZeichnePunkt(bool Mit3D, Extended ZOben, Extended ZStart, Extended ZEnde, Extended X, Extended Y);
    void ZeichneBogen(std::uint8_t Richtung, bool Mit3D, std::uint8_t Seite, Extended ZOben, Extended ZStart,
                      Extended ZEnde, Extended MX, Extended MY, Extended Radius, Extended StartWinkel,
                      Extended EndWinkel);
    void ZeichneBreiteLinie(std::uint8_t Richtung, bool Mit3D, Extended ZOben, Extended ZStart, Extended ZEnde,
                            Extended X1, Extended Y1, Extended X2, Extended Y2, Extended Breite);
    void ZeichneBreitenBogen(std::uint8_t Richtung, bool Mit3D, Extended ZOben, Extended ZStart, Extended ZEnde,
                             Extended MX, Extended MY, Extended Radius, Extended StartWinkel,
                             Extended EndWinkel, Extended Breite, bool MitKappen);
    void ZeichneText(const TIntDxfEntity* Element, std::uint8_t Richtung, Extended ZOben, Extended ZStart,
                     Extended ZEnde, Extended X1, Extended Y1, Extended X2, Extended Y2, bool Mit3D);
    void ZeichnePfeil(bool MitPfeil, bool MitVerbindung, int Teil, Extended StiftX, Extended StiftY,
                      Extended StiftZ, TColor Farbe, int Index, const TIntDxfEntity* Element, bool AlsBohrung);
    void ZeichneStartKreise(const TIntDxfEntity* Element, Extended R1, Extended R2, Extended R3);
    void ZeichneEndKreise(const TIntDxfEntity* Element, Extended R1, Extended R2, Extended R3);
    Extended HelixRadius(int Anfahren, Extended Durchmesser, Extended Prozent) const;
    void SetzeElementZ(const TIntDxfEntity& E);
    // Draws the current element (AktElement).
    void ZeichneElement(bool Mit3D, bool MitHilfselementen, std::uint8_t Seite, Extended Breite);
    const TIntDxfEntity* AktElement = nullptr;

    // ---- fonts ----
    // Builds the 256 display lists of a font of the table (outlines of its glyphs).
    void ErstelleSchriftListen(std::int32_t Index);
    // Deletes the display lists of every font (the table itself stays).
    void GebeSchriftListenFrei();

    // ---- errors ----
    void SammleGLFehler();

    // ---- frame ----
    // View set-up: viewport, projection, model-view, clearing, smoothing.
    void SetzeAnsicht(int Links, int Oben, int Breite, int Hoehe);
    // One frame into the current context (Rechteck: the client rectangle in pixels).
    void ZeichneSzene(int Breite, int Hoehe);

    // The drawing elements' stage is kept in a display list while neither the drawing nor the
    // view's scale changes (panning redraws from the list). Windows call ZeichnungGeaendert after
    // every change of the elements, their layers or colours.
    bool ListenCache = true;
    void ZeichnungGeaendert() { CacheGueltig_ = false; }
    // Forgets every display list without deleting it (the context that held them is gone).
    void KontextVerloren();

    // The frame's contrast colour (black on white, white on black).
    TColor Kontrastfarbe() const;

private:
    TGLAufrufe Direkt_;
    TGLStrichmuster Muster_{Direkt_};
    bool OhneFenstertest_ = false; // while the elements' stage is recorded into its list
    // Frame values of the scene.
    TColor Kontrast_ = 0;
    TColor Passfarbe_ = 0;
    const drawing::TEbeneData* Ebene_ = nullptr;
    const drawing::TSelectListData* Selektion_ = nullptr;
    bool IstAktEbene_ = false;
    bool IstAktSelektion_ = false;
    Extended EbeneOben_ = 0;
    Extended EbeneUnten_ = 0;
    bool Animation() const { return Z.AnimationVerzoegerung > 0; }
    bool WerkzeugBenannt(int Werkzeug) const;
    bool Eintauchend(int Werkzeug) const;
    Extended WerkzeugRadius(int Werkzeug) const;
    bool Bohrselektion() const;
    bool HelixKonturRegel(const drawing::TEntityListe& Liste, std::size_t Index, int Anfahren, bool Plunging,
                          Extended& Oben, Extended& Start, Extended& Ende) const;
    void ElementFarbe(const TIntDxfEntity& E, bool Breitstufe, std::int16_t MaxStatus);
    void Werkstueck();
    void Fadenkreuz();
    void BerechneFensterecken();
    bool ZeichneElemente(std::int16_t MaxStatus);
    // The drawing elements in list order; false when an animation frame ended at its element.
    bool ZeichneElementListe(std::int16_t MaxStatus);
    // Visits the selections of the levels that show (the current ones last when asked), with
    // the level and selection values set.
    void FuerSelektionen(bool AktuelleZuletzt, const std::function<void()>& Aktion);
    // Visits the levels that show (the current one last when asked) with the level values set.
    void FuerEbenenDerSelektionen(bool AktuelleZuletzt,
                                  const std::function<void(const drawing::TEbeneData&, bool)>& Aktion);
    void ZeichneWerkzeugbaender();
    void ZeichneBahnen();
    void ZeichneBeschriftungen();
    void ZeichneZusatzliste(drawing::TEntityListe& Liste, int Stufe);
    void ZeichneAchsen();
    void ZeichneAchse(int Achse, Extended OX, Extended OY, Extended OZ);
    void ZeichneSelektionsliste(const drawing::TEntityListe* Liste, std::uint8_t Befehl, int Anfahren,
                                bool Plunging, int Eintauchen);
    void ZeichneBahnliste(const drawing::TEntityListe* Liste, std::uint8_t Befehl, bool Kontrast, Extended Prozent,
                          bool Plunging, int Eintauchen, int Anfahren, int Werkzeug, int Teil, bool Mit3D,
                          bool MitEndKreisen, bool MitStartKreisen, Extended R1, Extended R2, Extended R3);
    void ZeichneWerkzeugband(const drawing::TEntityListe* Liste, std::uint8_t Befehl, int Anfahren, TColor Farbe,
                             Extended Prozent, bool Plunging, int Eintauchen, Extended Radius);
    void ZeichneEintauchKreis(const drawing::TEntityListe* Liste, std::uint8_t Befehl, int Anfahren,
                              Extended Prozent, bool Plunging, int Eintauchen, Extended Radius, bool Taschenstarts);
    void VergissFarbzustand();
    void* Quadrik_ = nullptr;
    std::vector<std::pair<double, double>> Richtungen_; // the vertex directions of the band being drawn
    bool ErstesLoch_ = true;
    // Cache of the elements' stage: its display list, and the list's picture at the view's
    // scale and position (drawn only into a context, not into a recorder).
    TElementeBild ElementeBild_;
    unsigned CacheListe_ = 0;
    bool CacheGueltig_ = false;
    Extended CacheZoom_ = -1;
    std::size_t CacheAnzahl_ = 0;
    std::uint64_t CacheSchluessel_ = 0;
    // The working values the elements' stage leaves behind, restored when it is replayed.
    struct TStufenEnde {
        drawing::TPunkt3D Stift;
        bool ErstesLoch = true;
        std::uint8_t GefuellterKreis = 0;
        Extended Oben = 0, Start = 0, Ende = 0;
    } CacheNachher_;
    std::uint64_t CacheSchluessel() const;
    // Display lists of the selections' tool bands (stage 1) and tool paths (stage 2): a
    // selection's list is recorded when the selection or anything its picture depends on changed
    // (its key), and replayed otherwise, so that a click redraws the other selections from
    // their lists. Lists of selections no longer drawn are deleted after the stage.
    struct TSelektionsListe {
        unsigned Liste = 0;
        std::uint64_t Schluessel = 0;
        bool Gueltig = false;
        std::uint64_t Bild = 0; // the last frame that drew it
        TStufenEnde Nachher;
    };
    using TSelektionsListen = std::unordered_map<const drawing::TSelectListData*, TSelektionsListe>;
    // The other selections of a level are drawn in blocks: up to BlockGroesse selections in
    // list order (the current one left out) share one list, so that a frame replays a few lists
    // whatever the number of selections, and a pick records again the block it changed and the
    // current selection's own lists only. A block's key joins the selections' keys.
    static constexpr std::size_t BlockGroesse = 64;
    struct TBlockNummer {
        const drawing::TEbeneData* Ebene;
        std::size_t Block;
        bool operator==(const TBlockNummer&) const = default;
    };
    struct TBlockNummerHash {
        std::size_t operator()(const TBlockNummer& B) const
        {
            return std::hash<const void*>()(B.Ebene) ^ (B.Block * 0x9e3779b97f4a7c15ULL);
        }
    };
    using TBlockListen = std::unordered_map<TBlockNummer, TSelektionsListe, TBlockNummerHash>;
    struct TStufenListen {
        TSelektionsListen Einzeln; // the current selections', and those with texts
        TBlockListen Bloecke;
    };
    TStufenListen BandListen_, BahnListen_;
    std::uint64_t BildNummer_ = 0;
    std::uint64_t StufenSchluessel_ = 0; // the frame's values every selection's picture depends on
    std::uint64_t StufenSchluessel(int Stufe) const;
    // What a selection's picture depends on apart from where the stage stands (the pen and
    // the depths the selection before it left); MitText is set when one of its lists holds a text.
    std::uint64_t SelektionsInhalt(bool& MitText) const;
    // Where the stage stands before the next selection.
    std::uint64_t StufenZustand() const;
    // Visits the selections of the levels that show as FuerSelektionen(true, ...) does, the
    // current selection with its own lists and the others in blocks.
    void SelektionenAusListen(TStufenListen& Listen, const std::function<void()>& Zeichnen);
    void SelektionsBlock(TStufenListen& Listen, const drawing::TEbeneData& Ebene, std::size_t Block,
                         const std::vector<std::size_t>& Indizes, const std::function<void()>& Zeichnen);
    void SelektionAusListe(TSelektionsListen& Listen, const std::function<void()>& Zeichnen);
    // Replays the list when its key is Schluessel, records Zeichnen into it otherwise.
    void AusListe(TSelektionsListe& L, std::uint64_t Schluessel, const std::function<void()>& Zeichnen);
    void AlteSelektionsListenLoeschen(TStufenListen& Listen);
    // Records Zeichnen into the list (joining small primitives) and replays it.
    void ListeAufnehmen(unsigned Liste, const std::function<void()>& Zeichnen);
    TStufenEnde StufenStand() const;
    void SetzeStufenStand(const TStufenEnde& Stand);
    void WandStreifen(Extended MX, Extended MY, Extended Radius, Extended Start, Extended Schritt, int Anzahl,
                      Extended Z1, Extended Z2, bool Umgekehrt);
    void Bogenstreifen(Extended MX, Extended MY, Extended Radius, Extended Start, Extended Schritt, int Anzahl,
                       Extended Z1, Extended Z2);
    void Pfeilspitze(Extended TX, Extended TY, Extended TZ, Extended Fluegel1, Extended Fluegel2, Extended Schaft);
};

} // namespace veltocam::drawing::render

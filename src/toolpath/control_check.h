#pragma once

// The last check of a written contour: its blocks run as a compensating control runs them, and
// the tool measured against every contour picked in the job.
//
// The control (modelled on LinuxCNC's interpreter) moves the tool centre one radius beside every
// compensated move. It starts compensation with a straight move to the end point of that move
// offset across it, joins the offsets of two moves at a turn away from the tool with an arc about
// the programmed point, and at a turn towards the tool runs both offsets only up to their
// crossing. A turn of less than 0.05 radians either way gets neither arc nor crossing: the next
// move runs on from where the last one ended (an arc then starts there, a little off its circle,
// and where its end is moved later the control measures its sweep from there). At a turn and where compensation ends the control
// measures the move before against its programmed direction: where nothing of it is left (its
// end, moved back to the crossing, or its start, moved on to the last one, lies behind the other,
// or on it), it cannot be followed, and the control refuses the program; where the next move runs
// on without a corner, a move left running backwards is followed. It ends compensation with a
// straight move from the last offset point to the programmed end. A Z move while
// compensation is on happens where the control holds the tool: at the offset end point as joined
// with the next move.
//
// A picked closed contour cut with compensation (G41/G42, also "als G40") keeps the part on one of
// its sides. A tool whose centre comes nearer than its radius (less a small play) to such a
// contour reaches across it onto that side: it cuts into the part. A tool standing on the kept side
// without coming near the contour (a pocket inside a part) does not cross it. Open contours,
// contours cut without compensation and texts are no obstacle.

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/box_tree.h"
#include "drawing/records.h"
#include "toolpath/contour_index.h"
#include "toolpath/contour_inside.h"
#include "toolpath/engine_settings.h"
#include "toolpath/offset_slices.h"

namespace veltocam::toolpath {

// One block of a program as the control reads it, in the drawing's millimetres.
struct TSteuerungsSatz {
    enum class TArt : std::uint8_t { Eilgang, Gerade, Bogen };
    TArt Art = TArt::Gerade;
    // A move in Z alone (its X and Y are not used).
    bool NurZ = false;
    // The compensation in force for this block: 0 G40, 1 G41, 2 G42. A block that switches
    // compensation on is the move that starts it, one that switches it off the move that ends it.
    std::uint8_t Korrektur = 0;
    drawing::Extended X = 0, Y = 0, Z = 0; // end point
    drawing::Extended MX = 0, MY = 0;      // centre of an arc
    bool Uhrzeiger = false;                // G2
    int Quelle = -1;                       // the caller's mark (the writer: the element written)
    // An arc written with its centre: its distances from its start and from its end point as the
    // program's words give them (both 0 where not known, or for an arc given by its radius).
    drawing::Extended RadiusAnfang = 0, RadiusEnde = 0;
};

// Why the control refuses a program.
enum class TSteuerungsFehler : std::uint8_t {
    Keiner,
    Innenecke,       // the tool cannot reach into a corner: a move cut back to nothing or less
    Einfahrt,        // the move that starts compensation is not longer than the tool radius
    BogenOhneRadius, // an arc whose offset keeps no radius (a concave arc not wider than the tool)
    KorrekturBogen,  // compensation switched on or off on an arc
    BogenRadien,     // an arc whose written end lies too far off the circle about its written centre
};

// Whether a control takes an arc whose centre is written with it, from its distances to the
// start and to the end point (in mm): it runs a small difference as a spiral and stops the
// program at one of more than 0.0283 mm that is also more than 0.1 % of the radius, and at any of
// more than 2.83 mm (LinuxCNC's limits, the strictest of the controls we write for). In a program
// in inches (Zoll) the limits are 0.00283 and 0.283 inches.
bool BogenRadienAngenommen(drawing::Extended Anfang, drawing::Extended Ende, bool Zoll = false);

// One piece of the tool centre's path, with its heights at start and end.
struct TBahnStueck {
    detail::TOffsetStueck S;
    drawing::Extended Z0 = 0, Z1 = 0;
    int Satz = -1; // the block it comes from
};

struct TSteuerungsBahn {
    std::vector<TBahnStueck> Stuecke;
    TSteuerungsFehler Fehler = TSteuerungsFehler::Keiner;
    // Where the control stops: the programmed point of the refused move, and its height.
    drawing::Extended FehlerX = 0, FehlerY = 0, FehlerZ = 0;
    int FehlerSatz = -1;
};

// The tool centre's path of the blocks with a tool of radius Radius. The tool stands at height
// StartZ, somewhere in X and Y: the first move in X and Y only brings it to its end point.
// A refused move ends the path there. Zoll: the program's numbers are inches (the blocks still in
// millimetres), and the control's limits are those of an inch program.
TSteuerungsBahn SteuerungsBahn(const std::vector<TSteuerungsSatz>& Saetze, drawing::Extended Radius,
                               drawing::Extended StartZ, bool Zoll = false);

// What a contour that must stay standing is to the job. A contour picked with compensation on a
// level that cuts it: a section cutting into it is left out. A contour picked with compensation on a
// level that cuts nothing (no active tool), a circle picked for drilling (the drill must keep within
// it) and a closed contour drawn and picked by nobody: a cut into them is warned about.
enum class THindernisArt : std::uint8_t { Geschnitten, Gewaehlt, Bohrung, Gezeichnet };

// Where a tool cuts into the part: the point of its centre, the height there, how far it reaches
// across the contour (from the contour's line: the tool's radius less the centre's distance from the
// line where the centre stands outside the part, more where it stands inside), and which contour that
// is (1-based level and selection numbers and the duplication copy, as given to THindernisse::Hinzu;
// Kontur its index in the obstacles). Satz: the block of the path there.
struct TSchnittInsTeil {
    bool Gefunden = false;
    drawing::Extended X = 0, Y = 0, Z = 0;
    drawing::Extended Tiefe = 0;
    int Ebene = 0, Selektion = 0, Kopie = 0;
    int Kontur = -1;
    int Satz = -1;
    THindernisArt Art = THindernisArt::Geschnitten;
};

namespace steuerung_detail {
// A piece's ends in double precision, for quick tests; Linie false for an arc.
struct TLinieD {
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Linie = false;
};
inline TLinieD RLinieD(const detail::TOffsetStueck& S)
{
    return {double(S.A.X), double(S.A.Y), double(S.B.X), double(S.B.Y), !S.Bogen};
}
} // namespace steuerung_detail

// The contours of a job that must stay standing, with the drawing's box tree over their elements to
// find those near a move, and what stands of the finished part at every height.
//
// Every closed contour has a region: its inside less the contours lying directly inside it (the same
// outline picked on several levels is one region). A contour picked with its tool outside (a part)
// says its region is material from its level's top; one picked with its tool inside (a pocket, a
// hole, a drilled circle) says the region round it is, and its own region is the material round it.
// A contour drawn and picked by nobody is material where the region round it is not: inside a part
// it is a hole, anywhere else a part or an island. Each pick of a level that cuts frees the side its
// tool works on down to its level's depth: a pocket, hole or drill its own region, a part the region
// it stands in. Outside every contour nothing stands, but the wall a pocket or hole keeps there.
// What stands in a region is its material lowered to the deepest depth any pick frees there.
//
// A tool cuts into the part where, at its height, it reaches across a contour's line into a side
// that stands higher than it (counted from that line: the radius less the centre's distance from
// it, or the radius and the distance where the centre stands on that side), or stands in a region
// whose material does (that region's contour, counted from the region's nearest line).
class THindernisse {
public:
    // A picked closed contour: its lines, arcs and circles (other kinds are left out). Oben: the
    // height from which its cut goes down (a tool higher up cuts nothing of it); Unten the lowest its
    // level cuts to; Spiel: how far a tool may reach across it before that counts as a cut (at least
    // 0.01 mm; more where the contour's own cut is offset into the part). A contour whose first and
    // last point lie more than 0.1 mm apart is open and no obstacle. Kopie, DX, DY: the duplication
    // copy the contour stands in and how far that copy is moved. Seite: the side of its travel its
    // tool cuts on (1 left, -1 right, 0 not known), which tells a pocket or hole (the tool inside)
    // from a part (the tool outside); without it only a tool coming near the line counts.
    void Hinzu(const drawing::TEntityListe& Kontur, drawing::Extended Oben, drawing::Extended Spiel, int Ebene,
               int Selektion, int Kopie = 0, drawing::Extended DX = 0, drawing::Extended DY = 0, int Seite = 0,
               THindernisArt Art = THindernisArt::Geschnitten, drawing::Extended Unten = -1e300L);
    // Lines, arcs and circles that close up among themselves in any order (a drawn contour nobody
    // picked; Selektion names its first object). Its side follows from the contours round it: inside
    // a part it is a hole, inside a pocket or hole, or inside nothing, it is a part.
    void HinzuElemente(const std::vector<const drawing::TIntDxfEntity*>& Elemente, drawing::Extended Oben,
                       drawing::Extended Spiel, int Ebene, int Selektion,
                       THindernisArt Art = THindernisArt::Gezeichnet);
    // Builds the index, the outlines and which contour stands inside which; contours added later are
    // not seen until it is built again.
    void Fertig();
    bool Leer() const { return Stuecke_.empty(); }

    // The first place along the path (in its order) where the tool of radius Radius cuts into one of
    // the contours picked on levels that cut them, below its height, at the point of that piece where
    // it reaches farthest. The contour of level OhneEbene and selection OhneSelektion (1-based) is
    // passed over when given.
    TSchnittInsTeil Pruefe(const TSteuerungsBahn& Bahn, drawing::Extended Radius, int OhneEbene = 0,
                           int OhneSelektion = 0) const;
    // The same passing over the contours whose index is marked in Ohne (one mark per contour, or
    // none at all).
    TSchnittInsTeil Pruefe(const TSteuerungsBahn& Bahn, drawing::Extended Radius,
                           const std::vector<char>& Ohne) const;
    // Every contour of any kind the path's pieces reach across, each once (an outline picked on
    // several levels once), at the place it reaches deepest. Pieces whose block is marked in Ohne are
    // passed over (Ohne may be shorter than the blocks).
    std::vector<TSchnittInsTeil> Reichweiten(const TSteuerungsBahn& Bahn, drawing::Extended Radius,
                                             const std::vector<char>& Ohne = {}) const;

    int Anzahl() const { return static_cast<int>(Konturen_.size()); }
    // A pocket or hole: its material lies outside.
    bool Innen(int K) const { return Konturen_[static_cast<std::size_t>(K)].Innen; }
    // The contour K stands in (-1: none).
    int Eltern(int K) const { return Konturen_[static_cast<std::size_t>(K)].Eltern; }
    // The contour that level Ebene, selection Selektion has in copy Kopie; -1 when it is none.
    int KonturVon(int Ebene, int Selektion, int Kopie) const;
    // The height down to which material stands in the region of contour K, and in the region round
    // it (about -1e300: none).
    drawing::Extended Steht(int K) const { return Konturen_[static_cast<std::size_t>(K)].Steht; }
    drawing::Extended StehtAussen(int K) const { return Konturen_[static_cast<std::size_t>(K)].StehtAussen; }

private:
    struct THerkunft {
        drawing::Extended Oben = 0, Unten = -1e300L, Spiel = 0.01L;
        int Ebene = 0, Selektion = 0, Kopie = 0;
        THindernisArt Art = THindernisArt::Geschnitten;
        bool Innen = false;           // a pocket or hole: its tool cuts inside it
        bool SeiteBekannt = false;    // Innen was given, not to be found from the contours round it
        bool NurLinie = false;        // a picked contour whose side is not known: only its line counts
        int Eltern = -1;              // the contour it stands inside (the first of its outline)
        int Gleich = -1;              // the first contour of the same outline (itself when it is that)
        int NaechsteGleiche = -1;     // the next contour of the same outline
        bool Teil = false;            // its region is a part's: material inside, not round it
        drawing::Extended Steht = -1e300L, StehtAussen = -1e300L;
        std::size_t Von = 0, Bis = 0; // its pieces in Stuecke_
        TKonturBox Box;
    };
    void Aufnehmen(const std::vector<const drawing::TIntDxfEntity*>& Elemente, THerkunft H, drawing::Extended DX,
                   drawing::Extended DY, int Seite);
    void Verschachteln();
    // The same outlines found, and what stands in every region.
    void GleicheFinden();
    void StandBestimmen();
    // Whether the point lies in the region of contour K: inside it and inside none of the contours
    // standing directly inside it.
    bool ImBereich(int K, const detail::TPunkt2& P) const;
    TSchnittInsTeil PruefeMit(const TSteuerungsBahn& Bahn, drawing::Extended Radius, int OhneEbene,
                              int OhneSelektion, const std::vector<char>* Ohne) const;
    // The distance from the point to the nearest piece, within Box, of the contours Zaehlt takes
    // (about 1e300 where none is found).
    template <class F>
    drawing::Extended NaechsterAbstand(const detail::TPunkt2& P, const TKonturBox& Box, const F& Zaehlt) const;
    // The distance from the point to the line of contour K.
    drawing::Extended AbstandZuKontur(int K, const detail::TPunkt2& P) const;
    // The distance from the point to the nearest line round the region of contour N: its own line
    // and those of the contours directly inside it.
    drawing::Extended AbstandZuBereich(int N, const detail::TPunkt2& P) const;
    // What is measured along a piece: the tool reaching across the line of a contour (Kontur >= 0), or
    // standing in the material of a contour's region (Bereich >= 0).
    struct TMessung {
        int Kontur = -1, Bereich = -1;
        bool operator==(const TMessung&) const = default;
    };
    // How far the tool at the point reaches at height Z, and into which contour (Genannt); below 0:
    // not at all. Across a line it reaches the radius less its distance into a side that stands
    // higher than it; standing in a region's material, or on the material's side near a line, the
    // radius and its distance from that line.
    drawing::Extended Reichweite(const TMessung& M, const detail::TPunkt2& P, drawing::Extended Z,
                                 drawing::Extended Radius, int& Genannt) const;
    // Where along the piece the tool reaches farthest, and how far; false where it does not. Only
    // contours Zaehlt takes are named.
    template <class F>
    bool TiefsteStelle(const TMessung& M, const TBahnStueck& B, drawing::Extended Radius, TSchnittInsTeil& Schnitt,
                       const F& Zaehlt) const;
    // The higher of what stands on either side of contour K's line.
    drawing::Extended HoechsterStand(int K) const;
    // What to measure along piece B: the contours it comes near and the regions it stands in, below
    // their height.
    void KonturenBei(const TBahnStueck& B, drawing::Extended Radius, std::vector<TMessung>& Messungen) const;

    drawing::TEntityListe Stuecke_;          // the obstacles' lines and arcs (circles as full arcs)
    std::vector<int> Herkunft_;              // per element: index into Konturen_
    std::vector<detail::TOffsetStueck> Teile_; // per element: its piece
    std::vector<TKonturBox> Boxen_;          // per element: its exact box
    std::vector<steuerung_detail::TLinieD> LinienD_;           // per element: its ends in double precision
    std::vector<THerkunft> Konturen_;
    std::vector<TUmriss> Umrisse_;           // per contour: its outline for inside tests
    drawing::TBoxBaum Baum_;
    drawing::TEntityListe KonturBoxen_;      // per contour a line across its box, for the box tree below
    drawing::TBoxBaum KonturBaum_;
    std::uint64_t Stand_ = 0;
    drawing::Extended HoechstesOben_ = -1e300L;
    mutable std::vector<int> Kandidaten_;
    mutable std::vector<int> BereichKandidaten_;
};

namespace steuerung_detail {
// The exact box of a piece, and how far apart two boxes lie (0 where they meet).
TKonturBox SStueckBox(const detail::TOffsetStueck& S);
drawing::Extended SBoxAbstand(const TKonturBox& A, const TKonturBox& B);
} // namespace steuerung_detail

// The contour part of a path (its elements without the lead-in and lead-out flags), copied.
drawing::TEntityListe KonturTeilKopie(const drawing::TEntityListe& Bahn);

// The picked contours of a job that must stay standing. For every level whose tool cuts and every
// G41/G42 selection of it with a closed contour, that contour (its stepped copy where the steps are
// on; Geschnitten). Spiel 0.01 mm, or more for a selection whose allowance lies inside the part.
// Where the user chose to adjust the contour's small concave arcs to the tool ("Anpassen"), the
// contour as its tools cut it (the adjusted path of its widest tool). Every circle picked for drilling
// (Bohrung), and the G41/G42 contours of levels that cut nothing (Gewaehlt, from the plate's top
// down, where they are drawn).
// Kopien: how far each duplication copy of the selections is moved (copy 0 first); every contour
// of a level that cuts stands in each of them. None: only where it is drawn. The caller finishes
// the set (THindernisse::Fertig), once every contour is in.
struct TKopieVersatz {
    drawing::Extended X = 0, Y = 0;
};
void SammleHindernisse(const drawing::TEbenenListe& Ebenen, const TKonturEinstellungen& Einstellungen,
                       THindernisse& Hindernisse, const std::vector<TKopieVersatz>& Kopien = {});

} // namespace veltocam::toolpath

#pragma once

// Picking contours in the drawing view: a click on the "Selektion" page turns drawing
// elements into selections of the current machining level. In the contour mode the chain of
// connected elements is followed from the picked one in both directions; the user is asked at
// junctions and at an open end. Clicking an element that is already selected removes its
// selection or only that element. Questions go through the job's question interface, marker
// circles and highlights through its view; the window only forwards the click.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "job/machining_job.h"
#include "drawing/endpoint_index.h"
#include "drawing/records.h"
#include "drawing/tdxf.h"

namespace veltocam::contour {

// Highlight colours of the questions (Windows colour values $00BBGGRR).
namespace auswahl_farbe {
inline constexpr std::int32_t Orange = 0x3C9DFF;
inline constexpr std::int32_t Gruen = 0x56F866;
inline constexpr std::int32_t Blau = 0xFF0000;
inline constexpr std::int32_t Rot = 255;
} // namespace auswahl_farbe

// The display colour of the centre-mark symbol and of a dowel symbol.
inline constexpr std::int32_t FarbeZentriermarke = 0x7F7F7F;
inline constexpr std::int32_t FarbeDowelSymbol = 0x007F00;

// Result codes of the continuation search besides a found index.
namespace ketten_index {
inline constexpr int Keiner = -1;
inline constexpr int Fertig = -2;
inline constexpr int Abbrechen = -3;
} // namespace ketten_index

// Answers of the junction question.
namespace kreuzung_antwort {
inline constexpr int Anderen = 0, Orange = 1, Gruen = 2, Fertig = 3, Abbrechen = 4;
}

// A found element: its index in the searched list (or a ketten_index code), the copy with its
// CNC type and direction (none when no copy was asked for or nothing was found) and the point
// where the chain goes on.
struct TKettenFund {
    int Index = ketten_index::Keiner;
    std::unique_ptr<drawing::TIntDxfEntity> Kopie;
    drawing::Extended X = 0;
    drawing::Extended Y = 0;
};

// The end point (angle Ende) and start point (angle Start) of an arc, whatever its direction.
void GetArcPunkte(const drawing::TIntDxfEntity& Bogen, drawing::Extended& EndeX, drawing::Extended& EndeY,
                  drawing::Extended& StartX, drawing::Extended& StartY);

class TKettenAuswahl {
public:
    explicit TKettenAuswahl(TKonturAuftrag& Auftrag) : A_(Auftrag) {}

    // "Mehrfach": elements may belong to several selections; cleared by every finished pick.
    bool Mehrfach = false;
    // "Sperren": clicks never remove selections.
    bool Sperren = false;
    // The drawing report found dowel-symbol circles; their colour is then not pickable.
    bool DowelSymbolErkannt = false;
    // Catch radius of a click in screen pixels.
    int FangPixel = 35;
    // The continuation search on the drawing's element list looks only at the elements the
    // drawing's end-point index names near the chain point, the crossing search only at those
    // its box tree names near the current element (same results as the pass over all).
    bool MitIndex = true;

    // Whether an element of the drawing's main list may be picked.
    bool IstWaehlbar(const drawing::TIntDxfEntity& E, bool GrauAkzeptieren, bool AlleElemente) const;

    // The element nearest to the point within the catch radius; the point becomes the end of the
    // element in its chosen traversal direction.
    TKettenFund GetDXFEntityAtPointKuerzesterNaeheMitEndpunkt(const drawing::TEntityListe& Liste, drawing::Extended X,
                                                        drawing::Extended Y, bool AlleElemente, bool MitKopie,
                                                        bool NurUnselektiert, bool GrauAkzeptieren) const;
    int GetDXFEntityAtPointKuerzesterNaehe(const drawing::TEntityListe& Liste, drawing::Extended X,
                                           drawing::Extended Y, bool NurUnselektiert, bool GrauAkzeptieren) const;

    // The element that continues a chain at the point. Index names the element just added
    // (skipped when NurUnselektiert is off). Junctions are asked through the question
    // interface; "Fertig" and "Abbrechen" come back as ketten_index codes.
    TKettenFund GetDXFEntityAtPointMitStartOderEndpunkt(const drawing::TEntityListe& Liste, drawing::Extended X,
                                                  drawing::Extended Y, drawing::Extended Toleranz,
                                                  bool NurUnselektiert, bool Vorwaerts, int Index);

    // The continuation at a crossing of the current chain element Aktuell (the element at main
    // list index Index): every crossing is offered nearest first; a chosen part of the
    // crossing element continues the chain and Aktuell is cut at the crossing. X, Y become the
    // new chain point.
    TKettenFund GetDXFEntityAtSchnittpunktMitStartOderEndpunkt(const drawing::TEntityListe& Liste, drawing::Extended X,
                                                         drawing::Extended Y, drawing::Extended Toleranz,
                                                         bool NurUnselektiert, bool Vorwaerts, int Index,
                                                         drawing::TIntDxfEntity& Aktuell);
    // The crossing question; 0 next crossing, 1 part A, 2 part B, 3 "Fertig", 4 "Abbrechen".
    int AbfrageSchnittpunktSelection(const drawing::TIntDxfEntity& Aktuell, const drawing::TIntDxfEntity* TeilA,
                                     drawing::Extended X, drawing::Extended Y, const drawing::TIntDxfEntity* TeilB);

    // The junction question; a kreuzung_antwort value.
    int AbfrageKreuzungSelection(const drawing::TIntDxfEntity& Erstes, const drawing::TIntDxfEntity& Zweites,
                                 drawing::Extended X, drawing::Extended Y);

    // A left click into the drawing at (X, Y) on the "Selektion" page. Exceptions are reported
    // through the error report; the selections keep the state they reached.
    void Klick(drawing::Extended X, drawing::Extended Y, bool Shift);
    // The drawing element the last click found under its point; none when it found nothing.
    // Valid until the drawing's elements change.
    const drawing::TIntDxfEntity* GetroffenesElement() const { return Getroffen_; }

private:
    // Where a chain being followed stands towards the end it has to come back to (its start in
    // the forward pass, its far end in the backward pass). The chain is closed when its moving end
    // lies on that end, or within the chain tolerance of it once the chain has left the
    // tolerance circle there (or holds an element longer than the tolerance) and came back with
    // an element longer than the tolerance. Coming back with a shorter element, the chain is
    // near its end: only elements shorter than the tolerance continue it there, up to that end.
    // A chain that has never left the tolerance circle of its start is not closed: a curve drawn
    // as many lines shorter than the tolerance is followed on.
    enum class TKettenSchluss { Offen, Nahe, Geschlossen };
    struct TKettenStand {
        bool Verlassen = false;   // farther than the tolerance from the other end once, or a long element
        bool LetztesKurz = false; // the element taken last is no longer than the tolerance
        // Notes the element taken at the moving end (X, Y); (ZX, ZY) is the other end.
        void Nimm(const drawing::TIntDxfEntity& E, drawing::Extended X, drawing::Extended Y, drawing::Extended ZX,
                  drawing::Extended ZY);
        TKettenSchluss Schluss(drawing::Extended X, drawing::Extended Y, drawing::Extended ZX,
                               drawing::Extended ZY) const;
    };

    TKonturAuftrag& A_;
    bool Shift_ = false; // the click was made with Shift: crossings are offered too
    bool IndexGeprueft_ = false; // within a click, after the index was checked against the drawing
    std::vector<int> Kandidaten_; // the elements near the chain point (kept for its capacity)
    // While a chain is followed: per element of the drawing's list, whether it belongs to the
    // chain. A short element of the chain is never taken again, not even with "Mehrfach".
    std::vector<char> Glieder_;
    const drawing::TIntDxfEntity* Getroffen_ = nullptr;
    // While the backward pass runs: each element it finds goes in front of those it found before,
    // at one place of the selection's list (Stelle). They are appended at the end instead and put
    // in that order whenever the list is shown or asked about (a question, the end of the pass);
    // the first Geordnet elements at Stelle are in order already.
    struct TRueckwaertsFolge {
        drawing::TEntityListe* Liste = nullptr;
        std::size_t Stelle = 0;
        std::size_t Geordnet = 0;
    };
    TRueckwaertsFolge Folge_;
    void FolgeOrdnen();

    // The continuation search; with NurKurze only lines and arcs with both ends within the
    // tolerance of the point are looked at (near the end of a chain of such elements).
    TKettenFund Fortsetzung(const drawing::TEntityListe& Liste, drawing::Extended X, drawing::Extended Y,
                            drawing::Extended Toleranz, bool NurUnselektiert, bool Vorwaerts, int Index,
                            bool NurKurze);
    bool IstGlied(const drawing::TEntityListe& Liste, std::size_t I) const;
    void MerkeGlied(int I);

    void KlickAusfuehren(drawing::Extended X, drawing::Extended Y, bool Shift);
    void Entfernen(drawing::TEbeneData& Ebene, drawing::TIntDxfEntity& Element, int Typ);
    // The drawing element whose copy in a selection of Ebene took the place of Element, which the
    // pick dropped as shorter than the minimum length of a picked element (a curve of many short
    // lines): a click on Element is a click on that pick. Null where Element is no such element.
    drawing::TIntDxfEntity* AnStelleGewaehlt(const drawing::TEbeneData& Ebene, const drawing::TIntDxfEntity& Element) const;
    drawing::TSelectListData& NeueSelektion(drawing::TEbeneData& Ebene);
    // Follows the chain of S; false when the user cancelled (the selection is then gone).
    bool KetteVerfolgen(drawing::TEbeneData& Ebene, drawing::TSelectListData& S, int StartIndex,
                        const drawing::TIntDxfEntity* Ziel, bool& ZielErreicht);
    // The passes give the index code that ended them; Geschlossen tells whether the chain closed.
    int Vorwaertslauf(drawing::TSelectListData& S, int Index, std::int32_t Marke, drawing::Extended& PX,
                      drawing::Extended& PY, drawing::Extended P0X, drawing::Extended P0Y,
                      const drawing::TIntDxfEntity* Ziel, bool& ZielErreicht, TKettenStand& Stand,
                      bool& Geschlossen);
    int Rueckwaertslauf(drawing::TSelectListData& S, int Index, std::int32_t Marke, drawing::Extended& P0X,
                        drawing::Extended& P0Y, drawing::Extended PX, drawing::Extended PY, TKettenStand& Stand,
                        bool& Geschlossen);
    int EndeFrage(bool MitRichtung, drawing::Extended P0X, drawing::Extended P0Y, drawing::Extended PX,
                  drawing::Extended PY);
    void Berechne(drawing::TEbeneData& Ebene, drawing::TSelectListData& S);
    int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe);
    void LoescheSonderEbene(bool Neuzeichnen) const;
    void RoterKreis(drawing::Extended X, drawing::Extended Y, drawing::Extended Radius) const;
    void Neuzeichnen() const;
    std::string Text(int Nummer, const std::string& Deutsch) const { return A_.Umgebung.SprachText(Nummer, Deutsch); }
};

} // namespace veltocam::contour

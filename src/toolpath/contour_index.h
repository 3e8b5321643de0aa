#pragma once

// A uniform grid over the elements of a contour (only its occupied cells are stored, so its size
// follows the number of elements, not the extent of the drawing). The proximity tests ask it for the contour
// elements whose box comes near a tested element and visit only those, in the same order as a
// full scan would; elements far away can neither hit nor shorten the tested element, so the
// results stay exactly those of the full scan.

#include <cstdint>
#include <utility>
#include <vector>

#include "drawing/records.h"

namespace veltocam::toolpath {

struct TKonturBox {
    drawing::Extended MinX = 0;
    drawing::Extended MinY = 0;
    drawing::Extended MaxX = 0;
    drawing::Extended MaxY = 0;
};

// The exact box of a line, circle or arc; false for other kinds.
bool ElementBox(const drawing::TIntDxfEntity& E, TKonturBox& Box);

class TKonturRaster {
public:
    TKonturRaster() = default;
    explicit TKonturRaster(const drawing::TEntityListe& Kontur) { Aufbauen(Kontur); }
    // GrobeStufen false: only the fine grid, as for a query box that covers few of its cells (the
    // candidates are the same; used by tests that compare both).
    TKonturRaster(const drawing::TEntityListe& Kontur, bool GrobeStufen) : grobeStufen_(GrobeStufen)
    {
        Aufbauen(Kontur);
    }

    // Indexes the lines, circles and arcs of the contour by their position in the list. The
    // raster must be rebuilt whenever the list is reordered or its elements move.
    void Aufbauen(const drawing::TEntityListe& Kontur);
    // The same for elements given by their boxes alone (element i by Boxen[i]).
    void Aufbauen(const std::vector<TKonturBox>& Boxen);
    // The number of elements of the list it was built from.
    std::size_t Anzahl() const { return anzahl_; }
    // The indices (ascending, each once) of the elements whose box meets the given box.
    void Kandidaten(const TKonturBox& Box, std::vector<int>& Indizes) const;
    // The same for the elements whose box comes within Abstand of the given box (a negative
    // Abstand: those whose box meets it).
    void Kandidaten(const TKonturBox& Box, drawing::Extended Abstand, std::vector<int>& Indizes) const;

private:
    std::size_t anzahl_ = 0;
    drawing::Extended x0_ = 0;
    drawing::Extended y0_ = 0;
    drawing::Extended breite_ = 0; // the extent of the elements' boxes
    drawing::Extended hoehe_ = 0;
    struct TBoxD {
        double MinX, MinY, MaxX, MaxY;
    };
    bool leer_ = true;
    bool grobeStufen_ = true;
    std::vector<TBoxD> boxen_; // widened by a rounding margin when narrowed to double
    // Open addressing over the occupied cells: key and the range of its entries in Zellen (a free
    // slot has the key -1); a power of two in size.
    struct TZellenEintrag {
        std::int64_t Schluessel = -1;
        std::uint32_t Anfang = 0;
        std::uint32_t Ende = 0;
    };
    // One grid: cells of edge Zelle from (x0_, y0_); (cell key, element index) sorted by key: the
    // elements whose box meets that cell; MaxX and MaxY the highest cell an element reaches.
    struct TStufe {
        drawing::Extended Zelle = 1;
        std::int64_t MaxX = 0;
        std::int64_t MaxY = 0;
        std::vector<std::pair<std::int64_t, int>> Zellen;
        std::vector<TZellenEintrag> Tabelle;
    };
    // The first grid has cells about twice the median element; a query box that covers many of
    // its cells (a dense contour of tiny elements) looks in a grid eight, 64, ... times coarser,
    // built when first needed, the coarsest spanning the extent in a few cells. Elements that span
    // many cells of the first grid are in none: they are always candidates (gross_).
    mutable std::vector<TStufe> stufen_;
    std::vector<int> platziert_; // the elements filed in the grids
    // Element i's box, false for one that is no line, circle or arc.
    template <class FBox>
    void AufbauenMit(std::size_t Anzahl, const FBox& Box);
    void StufeFuellen(TStufe& Stufe) const;
    const TStufe* GrobereStufe(std::size_t K) const;
    static const TZellenEintrag* Zelle(const TStufe& Stufe, std::int64_t Schluessel);
    std::vector<int> gross_; // elements spanning too many cells, always candidates
    // The query that last took each element (an element lies in several cells).
    mutable std::vector<std::uint32_t> stempel_;
    mutable std::uint32_t abfrage_ = 0;
    // A bit per element, all clear between queries: puts many candidates in order.
    mutable std::vector<std::uint64_t> bits_;
    void Ordnen(std::vector<int>& Indizes) const;
};

} // namespace veltocam::toolpath

#pragma once

// Lines to arcs: finds chains of short, connected, gently bending lines in an element list and
// replaces each chain by a few circular arcs (or straight lines) that follow it within a
// sagitta limit. The object-tools page and the engraving's arc merge share this unit; it keeps
// no user interface of its own.

#include <string>
#include <vector>

#include "drawing/records.h"

namespace veltocam::nc {

using drawing::Extended;
using drawing::TEntityListe;

// Default limits of the page.
inline constexpr Extended GeradenMaxLaengeStandard = 5.0L;
inline constexpr Extended GeradenMinKruemmungStandard = 0.2L;
inline constexpr Extended GeradenMaxWinkelStandard = 45.0L;

class TGeradenInBoegen {
public:
    // The source elements (owned by the caller); their Ordnung takes the chain numbers
    // (1 = first chain, 0 = in no chain).
    TEntityListe* QuellListe = nullptr;
    // One list per chain with copies of its lines, and one list per chain with its converted
    // elements (a copy of the chain's lines until it is converted).
    std::vector<TEntityListe> GefundeneGeraden;
    std::vector<TEntityListe> UmgewandelteBoegen;
    // Per chain: the last conversion's outcome (0 not tried, 1 converted, -1 not possible).
    std::vector<int> Umgewandelt;
    drawing::TEntityListePtr ErgebnisListe;

    // The chains of the list (each of at least two lines); numbers the list's lines.
    static std::vector<TEntityListe> SucheGeradenKonturenFuerBoegen(TEntityListe& Liste, Extended MaxWinkel,
                                                                    Extended MaxLaenge);
    // Converts one chain into the empty target list. False when a computation failed or
    // nothing came out: the target then holds copies of the chain's lines.
    static bool ErstelleBoegenAusGeradenKontur(const TEntityListe& Kontur, TEntityListe* Ziel, bool Ueberlappung,
                                               Extended MinKruemmung);

    // Searches the source list; the converted lists start as copies of the chains.
    void KonturenSuchen(Extended MaxWinkel, Extended MaxLaenge);
    // Converts chain Index (every chain for -1); false when one could not be converted.
    bool Umwandeln(int Index, bool Ueberlappung, Extended MinKruemmung);
    // The list-box line of a chain: "0: Geraden=12", after a conversion " -> 3 Bögen" or
    // " -> Nicht möglich" follows (texts 6, 7, 8 given in the active language).
    std::string ListenZeile(int Index, const std::string& Geraden = "Geraden", const std::string& Boegen = "B\xF6gen",
                            const std::string& NichtMoeglich = "Nicht m\xF6glich") const;
    // "Objekte zuvor:" and "Objekte aktuell:".
    int AnzahlZuvor() const;
    int AnzahlAktuell() const;
    // The result: the source with every chain replaced by its converted elements; with Reset
    // only the chain numbers are cleared.
    void ErstelleDxfEntryListGeradenInBoegenErgebnis(bool Reset);
};

// The arc merge of an element list (in place): chains with the given limits become arcs,
// everything else stays in order. The list stays as it was when anything fails.
void GeradenVerrundungEntityListDXF(TEntityListe* Liste, bool Ueberlappung, Extended MinKruemmung, Extended MaxWinkel,
                                    Extended MaxLaenge);

} // namespace veltocam::nc

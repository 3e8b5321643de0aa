#pragma once

// The block table as a plain tree model over the block tree: three columns ("Zeile", "Daten",
// "Bemerkung"), rows by parent and position, the cell texts and a static text per row. The
// window's view sits on it; its column titles can be replaced (language switch).

#include <array>
#include <string>

#include "nc/hurco/hurco_program.h"

namespace veltocam::nc {

class THurcoTabellenModell {
public:
    enum Spalte { SpalteZeile = 0, SpalteDaten = 1, SpalteBemerkung = 2 };

    explicit THurcoTabellenModell(const THurcoBaum& Baum_) : Baum(Baum_) {}

    int SpaltenAnzahl() const { return 3; }
    const std::string& Kopf(int Spalte) const;
    // False for a column that does not exist.
    bool SetzeKopf(int Spalte, std::string Text);

    // Children of a row (the top level for none).
    std::size_t ZeilenAnzahl(const THurcoKnoten* Vater) const;
    const THurcoKnoten* Zeile(const THurcoKnoten* Vater, std::size_t Position) const;
    const THurcoKnoten* Vater(const THurcoKnoten& Knoten) const { return Knoten.Vater(); }

    std::string Text(const THurcoKnoten& Knoten, int Spalte) const;
    // The grey text after column "Daten": the field name or caption.
    const std::string& StatischerText(const THurcoKnoten& Knoten) const { return Knoten.Daten.FeldName; }

private:
    const THurcoBaum& Baum;
    std::array<std::string, 3> Koepfe{"Zeile", "Daten", "Bemerkung"};
};

} // namespace veltocam::nc

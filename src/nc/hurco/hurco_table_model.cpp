/*
 * Supplies the headings, row counts, nodes and cell texts of a three-column view of the block
 * tree. Rows and cells are read from the tree on each call, a null parent meaning the top level.
 */
#include "nc/hurco/hurco_table_model.h"

namespace veltocam::nc {

const std::string& THurcoTabellenModell::Kopf(int Spalte) const
{
    static const std::string leer;
    // The static empty string keeps the returned reference valid for a column outside 0 to 2.
    return Spalte >= 0 && Spalte < 3 ? Koepfe[static_cast<std::size_t>(Spalte)] : leer;
}

bool THurcoTabellenModell::SetzeKopf(int Spalte, std::string Text)
{
    if (Spalte < 0 || Spalte >= 3)
        return false;
    Koepfe[static_cast<std::size_t>(Spalte)] = std::move(Text);
    return true;
}

std::size_t THurcoTabellenModell::ZeilenAnzahl(const THurcoKnoten* Vater) const
{
    return Vater ? Vater->KinderAnzahl() : Baum.Anzahl();
}

const THurcoKnoten* THurcoTabellenModell::Zeile(const THurcoKnoten* Vater, std::size_t Position) const
{
    if (Vater)
        return Vater->Kind(Position);
    return Position < Baum.Anzahl() ? Baum.Oben()[Position].get() : nullptr;
}

std::string THurcoTabellenModell::Text(const THurcoKnoten& Knoten, int Spalte) const
{
    const TMySatzH& d = Knoten.Daten;
    const bool schlicht = d.SatzTyp == -1;
    const std::string k = std::to_string(Knoten.Position() + 1);
    switch (Spalte) {
    case SpalteDaten:
        return d.Art == HurcoWert ? d.Wert : d.Bezeichnung;
    case SpalteBemerkung:
        // Blocks swap the columns: name as data, type line here in parentheses, unless the type is
        // -1.
        return d.Art == HurcoWert || schlicht ? d.Bezeichnung : "(" + d.Wert + ")";
    case SpalteZeile: {
        // A value of type -1 below a block fails the parent test and gets the dotted number.
        if (d.Art == HurcoSatz || (d.Art == HurcoWert && schlicht && !Knoten.Vater()))
            return k + "      ";
        // Padding aligns one and two digits: position 0 gives ". 1", position 9 gives ".10".
        const std::string wert = (Knoten.Position() + 1 <= 9 ? ". " : ".") + k;
        return d.Art == HurcoUntersatz ? wert + "   " : wert;
    }
    default:
        return {};
    }
}

} // namespace veltocam::nc

/*
 * Keeps visited folders in two lists: zurueck_ starts with the current folder, vor_ with the next
 * one forward. Moving takes entries off the front of one list and puts them in reverse order on
 * the front of the other, so the way can be walked again in both directions.
 */
#include "components/filebrowser/address_history.h"

namespace veltocam::components {

bool istGleichOderDarunter(const QString& pfad, const QString& ordner)
{
    if (pfad == ordner)
        return true;
    // The added slash keeps "/a/bc" from counting as below "/a/b"; a root that ends in one gets no
    // second.
    const QString basis = ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
    return pfad.startsWith(basis);
}

void OrdnerVerlauf::besucht(const QString& ordner)
{
    vor_.clear();
    zurueck_.prepend(ordner);
    while (zurueck_.size() > maxEintraege)
        zurueck_.removeLast();
}

std::optional<QString> OrdnerVerlauf::zurueck(int i)
{
    if (i < 0 || i >= zurueck_.size())
        return std::nullopt;
    // With zurueck_ C, B, A and i = 2, vor_ becomes B, C and A is current.
    for (int k = 0; k < i; ++k)
        vor_.prepend(zurueck_.at(k));
    zurueck_.remove(0, i);
    return zurueck_.first();
}

std::optional<QString> OrdnerVerlauf::vor(int i)
{
    if (i < 0 || i >= vor_.size())
        return std::nullopt;
    for (int k = 0; k <= i; ++k)
        zurueck_.prepend(vor_.at(k));
    vor_.remove(0, i + 1);
    while (zurueck_.size() > maxEintraege)
        zurueck_.removeLast();
    return zurueck_.first();
}

void OrdnerVerlauf::entferne(const QString& ordner)
{
    auto weg = [&](const QString& eintrag) { return istGleichOderDarunter(eintrag, ordner); };
    zurueck_.removeIf(weg);
    vor_.removeIf(weg);
}

void OrdnerVerlauf::benannt(const QString& alt, const QString& neu)
{
    for (QStringList* liste : {&zurueck_, &vor_}) {
        for (QString& eintrag : *liste) {
            if (istGleichOderDarunter(eintrag, alt))
                eintrag = neu + eintrag.mid(alt.size());
        }
    }
}

} // namespace veltocam::components

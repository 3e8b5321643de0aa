#pragma once

// The back and forward history of the folder tree. Entries are folder paths (the tree's
// nodes are found by path); entry 0 of the back list is the current folder.

#include <QString>
#include <QStringList>

#include <optional>

namespace veltocam::components {

class OrdnerVerlauf {
public:
    static constexpr int maxEintraege = 20;

    // A new current folder chosen by the user, the host or the address box: the forward
    // list empties, the folder goes to the front of the back list, at most 20 stay.
    void besucht(const QString& ordner);

    // Goes back to entry i of the back list; the entries before it go to the forward list
    // (the one just after the new current folder first). None for a position outside.
    std::optional<QString> zurueck(int i);
    // Goes forward to entry i of the forward list; entries 0 to i go to the back list.
    std::optional<QString> vor(int i);

    // A folder that left the tree: it and everything below it leave both lists.
    void entferne(const QString& ordner);
    // A folder got a new name: it and everything below it follow in both lists.
    void benannt(const QString& alt, const QString& neu);

    const QStringList& zurueckListe() const { return zurueck_; }
    const QStringList& vorListe() const { return vor_; }

private:
    QStringList zurueck_;
    QStringList vor_;
};

// True when `pfad` is `ordner` or lies below it.
bool istGleichOderDarunter(const QString& pfad, const QString& ordner);

} // namespace veltocam::components

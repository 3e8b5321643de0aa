#pragma once

// The rings of input fields that arrow up, arrow down and Enter walk through. A field joins
// its ring where it is made; the walking itself (TKonturTexte) follows the window's tab order
// and only asks the ring for its ends.

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace veltocam::contour {

// Where a field sits in its ring: any field, the first one, the last one, or the field that is
// the last while the last one is hidden.
enum class TRingPlatz { Feld, Erstes, Letztes, LetztesErsatz };

// One ring: down from its last field goes to its first, up from its first to its last.
class TFeldRing {
public:
    // Joins the field (again: its place changes; nullptr: nothing).
    void Aufnehmen(QWidget* feld, TRingPlatz platz = TRingPlatz::Feld);
    bool Enthaelt(const QWidget* feld) const;
    QWidget* Erstes() const { return erstes_; }
    // The last field shown in the window; while it is hidden, its stand-in (if shown).
    QWidget* Letztes(const QWidget* fenster) const;

private:
    std::vector<QPointer<QWidget>> felder_;
    QPointer<QWidget> erstes_, letztes_, ersatz_;
};

// The rings of the window's own pages; each object panel keeps its rings itself.
enum class TFeldRingArt {
    Vorgaben,       // the defaults page
    Selektion,      // the selection's parameters
    Ebene,          // the level panel
    Transformieren, // turn and move of the object page with the mouse options
    FreieKontur,    // the free contour panel
    GravurVorgaben, // the engraving defaults on the engraving page
    Befehle,        // the "Kon&fig" page
};
inline constexpr std::size_t FeldRingArten = 7;

// The ring and place of a control bound to a settings key, for the keys whose fields walk.
std::optional<std::pair<TFeldRingArt, TRingPlatz>> RingVonSchluessel(std::string_view schluessel);

class TFeldRinge {
public:
    TFeldRing& Ring(TFeldRingArt art) { return ringe_[static_cast<std::size_t>(art)]; }
    // A ring that a part keeps itself (the engraving page's, the object panels'); it counts while
    // its owner lives.
    void Einhaengen(const QObject& besitzer, const TFeldRing& ring);
    // The ring the field walks in; nullptr when it walks in none.
    const TFeldRing* RingVon(const QWidget* feld) const;

private:
    std::array<TFeldRing, FeldRingArten> ringe_;
    std::vector<std::pair<QPointer<const QObject>, const TFeldRing*>> eingehaengt_;
};

} // namespace veltocam::contour

#pragma once

// The object editor's history: every edit of the drawing's main element list records one entry
// holding what is needed to take it back; "Rück" takes back the newest edit, "Wied" the newest
// undo. The newest 50 edits can be taken back. Entries refer to elements only by their position
// in the list, so every change of the list must record itself or empty the history.

#include "drawing/records.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltocam::contour {

// Kinds of edit.
namespace verlauf_art {
inline constexpr std::uint8_t Geaendert = 0;           // one element changed
inline constexpr std::uint8_t MehrereGeaendert = 1;    // several elements changed
inline constexpr std::uint8_t Hinzugefuegt = 2;        // one element added
inline constexpr std::uint8_t Geloescht = 3;           // elements deleted
inline constexpr std::uint8_t Ausgeschnitten = 4;      // elements cut
inline constexpr std::uint8_t MehrereHinzugefuegt = 5; // several elements added
} // namespace verlauf_art

inline constexpr std::size_t MaxVerlaufEintraege = 50;

struct TVerlaufPaar {
    std::unique_ptr<drawing::TIntDxfEntity> Kopie; // none for added elements
    std::int32_t Index = 0;
};

// One history entry.
struct TVerlauf {
    std::string Text; // what was done, in the active language
    std::uint8_t Art = verlauf_art::Geaendert;
    // Kinds 1, 3, 4, 5: one pair per element; deletions highest index first.
    std::optional<std::vector<TVerlaufPaar>> Paare;
    std::unique_ptr<drawing::TIntDxfEntity> Kopie; // kinds 0 and 2
    // The element's position (kinds 0, 2), else the object that was current at the edit.
    std::int32_t Index = 0;
    // Further entries undone together with this one (the second entry of a corner run: 1).
    std::int32_t Gruppe = 0;
    bool NeuBerechnen = false; // recompute the drawing extents after undo or redo
};

// A whole-record copy of an element.
std::unique_ptr<drawing::TIntDxfEntity> KopiereElement(const drawing::TIntDxfEntity& Element);

// An entry as an edit records it (Gruppe 0: a section groups entries, see TVerlaufAbschnitt).
TVerlauf VerlaufEintrag(std::string Text, std::uint8_t Art, bool NeuBerechnen, std::int32_t Index,
                        std::unique_ptr<drawing::TIntDxfEntity> Kopie, std::optional<std::vector<TVerlaufPaar>> Paare);

// The entry that records the state that undoing or redoing P is about to overwrite.
TVerlauf KopierePVerlaufMitAktData(const TVerlauf& P, const drawing::TEntityListe& Liste);

// How the object table is to show the result of an undo or redo: the rows to mark (in the
// order they are marked) and the focused row, -1 none.
struct TVerlaufErgebnis {
    std::vector<int> Markiert;
    int Fokus = -1;
    bool NeuBerechnen = false; // of the last entry applied
    bool ListeLeer = false;    // the main list is empty now: clear the current object and highlight
    int Angewendet = 0;        // entries applied (0: nothing to do)
};

class TVerlaufListen {
public:
    // Called for a drawing element before it is overwritten or removed, so that the window can
    // cut the links selections hold to it.
    std::function<void(drawing::TIntDxfEntity*)> VorAenderung;

    // Records an edit made to the list: empties the redo list and drops the oldest entries
    // beyond 50. Within a section the entry joins the section's earlier ones: one "Rück" takes
    // them all back.
    void VerlaufZurueckAdd(TVerlauf Eintrag);
    void VerlaufZurueckAdd(std::string Text, std::uint8_t Art, bool NeuBerechnen, std::int32_t Gruppe,
                           std::int32_t Index, std::unique_ptr<drawing::TIntDxfEntity> Kopie,
                           std::optional<std::vector<TVerlaufPaar>> Paare);

    TVerlaufErgebnis Rueckgaengig(drawing::TEntityListe& Liste);
    TVerlaufErgebnis Wiederholen(drawing::TEntityListe& Liste);

    // Empties both lists (another file loaded, sorting, objects from texts or a free contour).
    void Leeren() noexcept;

    const std::deque<TVerlauf>& Zurueck() const noexcept { return zurueck_; }
    const std::deque<TVerlauf>& Wieder() const noexcept { return wieder_; }

    // A section of several edits that undo as one step (TVerlaufAbschnitt opens and closes it).
    // Sections nest; the outermost one groups everything recorded while it is open. Emptying
    // the lists, undo and redo end the grouping of what came before.
    void AbschnittBeginnen() noexcept;
    void AbschnittBeenden() noexcept;

private:
    TVerlaufErgebnis anwenden(std::deque<TVerlauf>& von, std::deque<TVerlauf>& nach, drawing::TEntityListe& Liste,
                              bool rueckgaengig);
    std::deque<TVerlauf> zurueck_; // newest first
    std::deque<TVerlauf> wieder_;  // newest first
    int abschnittTiefe_ = 0;
    // Entries below the newest that belong to the open section's group; -1: none recorded yet.
    std::int32_t abschnittReichweite_ = -1;
};

// Keeps a section of the history open while it lives: every entry recorded meanwhile goes
// back with one "Rück" and comes again with one "Wied", also when the action ends early.
class TVerlaufAbschnitt {
public:
    explicit TVerlaufAbschnitt(TVerlaufListen& Verlauf) noexcept : verlauf_(Verlauf) { verlauf_.AbschnittBeginnen(); }
    ~TVerlaufAbschnitt() { verlauf_.AbschnittBeenden(); }
    TVerlaufAbschnitt(const TVerlaufAbschnitt&) = delete;
    TVerlaufAbschnitt& operator=(const TVerlaufAbschnitt&) = delete;

private:
    TVerlaufListen& verlauf_;
};

} // namespace veltocam::contour

#pragma once

// Shifted copies of a selection of a level or of marked drawing objects along one direction:
// the width the copies take up with the tool, the count from a typed width, and the two
// previews (copies of objects into a list, copies of a selection into its level).

#include "drawing/records.h"

#include <vector>

namespace veltocam::contour {

using drawing::Extended;

struct TDuplizierWerte {
    Extended Erste = 0;   // first shift E
    Extended Weitere = 0; // every further shift W
    Extended Richtung = 180;
    int Anzahl = 0;
    bool OriginalLoeschen = false;
    bool Gruppe = false;
};

// The width of all copies with the tool of diameter D.
Extended DuplizierBreite(const TDuplizierWerte& W, Extended D) noexcept;
// Count and further shift from a typed width B; LetzteSchrittweite is the last further shift
// the user gave (0 none). Halves round to the even neighbour.
void DuplizierAnzahlAusBreite(TDuplizierWerte& W, Extended B, Extended D, Extended LetzteSchrittweite) noexcept;
// The state of Ja.
bool DuplizierEingabenVollstaendig(const TDuplizierWerte& W) noexcept;

// Objects mode: Vorschau is emptied and, when the inputs are complete, filled with Anzahl sets of
// copies of the objects (texts move with the set). False when nothing was made.
bool ErstelleDuplizierungObjekte(const std::vector<const drawing::TIntDxfEntity*>& Objekte,
                                 drawing::TEntityListe& Vorschau, const TDuplizierWerte& W);

// Selection mode. While the preview runs the source selection is taken out of its level and
// its index holds a copy without lists where the source is not to show; preview copies carry
// TSelectListData::Markiert.
class TDuplizierungSelektion {
public:
    // Ebene.Selektionen[Ebene.AktSelektion] is the selection to copy.
    explicit TDuplizierungSelektion(drawing::TEbeneData& Ebene);
    ~TDuplizierungSelektion();
    TDuplizierungSelektion(const TDuplizierungSelektion&) = delete;
    TDuplizierungSelektion& operator=(const TDuplizierungSelektion&) = delete;

    const drawing::TSelectListData* Quelle() const noexcept { return Quelle_; }
    // Removes the earlier copies and makes the copies for W (none when W is incomplete).
    void Vorschau(const TDuplizierWerte& W);
    // OK: the source is back at its index, every copy takes a new running number from
    // Laufnummer (which grows) and loses its mark. Returns whether the source selection is to
    // be deleted now (deleted by the caller's delete command).
    bool Uebernehmen(const TDuplizierWerte& W, std::int32_t& Laufnummer);
    // Cancel: removes every copy and puts the source back.
    void Verwerfen();

private:
    void EntferneKopien();
    void QuelleZurueck();

    drawing::TEbeneData& Ebene_;
    int Index_ = -1;
    drawing::TSelectListData* Quelle_ = nullptr;
    std::unique_ptr<drawing::TSelectListData> Ausgelagert_; // the source while it is hidden
    std::unique_ptr<drawing::TSelectListData> Leer_;        // shows in its place meanwhile
    bool Abgeschlossen_ = false;
};

} // namespace veltocam::contour
